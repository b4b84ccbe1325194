/*
 * Simulates a fixed pool of particles and draws the living ones as quads or points. Setup sizes
 * the pool, the index lists and the scratch arrays; Update moves the particles, rebuilds the live
 * and free lists and calls Emit for births; Render then reads the pool through the live list.
 * Setup empties both lists, so nothing is drawn until the next Update. Step and Emit run while
 * Update holds references into the pool, so an override must not resize it.
 */
#include "game/engine/videodevice/ekglobParticle.h"

#include <algorithm>
#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobMaterial.h"

namespace {

// Reserved room is rounded up to whole blocks: 100 particles reserve (100 + 63) / 64 * 64 = 128
// records.
constexpr int kPoolBlock = 64;

// One draw of [0, 1].
float R() { return float(MorvRand()) / float(MORV_RAND_MAX); }
float Pick(const float pair[2], float r) { return pair[0] + (pair[1] - pair[0]) * r; }
// The weight runs the other way from Pick: r = 1 gives a, r = 0 gives b. One r serves all three
// components, so a blended colour lies on the line between the two.
void Blend(float out[3], const float a[3], const float b[3], float r) {
    for (int i = 0; i < 3; ++i) out[i] = r * a[i] + (1 - r) * b[i];
}
int Power(int p) { return std::clamp(p, 0, kParticleAtlasPowerMax); }
// Powers 3 and 2 give 8 x 4 = 32 cells, powers 0 and 0 a single one.
int Cells(int columnPower, int rowPower) { return (1 << Power(columnPower)) * (1 << Power(rowPower)); }

// Row vectors: p' = p M, the translation in the last row.
void TransformPoint(const float m[16], const float in[3], float out[3]) {
    for (int j = 0; j < 3; ++j) out[j] = in[0] * m[j] + in[1] * m[4 + j] + in[2] * m[8 + j] + m[12 + j];
}

}  // namespace

ekglobAtlasCell ekglobAtlasLookUp(float& frame, int columnPower, int rowPower) {
    ekglobAtlasCell c;
    if (Power(columnPower) == 0 || Power(rowPower) == 0) return c;
    const int cols = 1 << Power(columnPower), rows = 1 << Power(rowPower), cells = cols * rows;
    if (!(frame >= 0)) frame = 0;  // a negative (or not a number) frame shows the first cell
    // With 4 x 2 cells a frame of 13.5 becomes 13.5 - 8 = 5.5: cell 5, column 1, row 1, hence left
    // 0.25, right 0.5, top 0.5 and bottom 1.
    if (frame >= float(cells)) frame -= float(cells) * std::floor(frame / float(cells));
    c.cell = std::min(int(frame), cells - 1);
    const int column = c.cell % cols, row = c.cell / cols;
    c.left = float(column) / float(cols);
    c.right = c.left + 1.0f / float(cols);
    c.top = float(row) / float(rows);
    c.bottom = c.top + 1.0f / float(rows);
    return c;
}

ekglobParticle::ekglobParticle() { Setup(0, kParticlePoints); }

void ekglobParticle::DrawPlaceAndVelocity(ekglobParticleRecord& p) {
    // Drawn in the order x, z, y; another order would give other places for the same seed. x and y
    // fall in -50 to 50, z in 10 to 50.
    const float x = R(), z = R(), y = R();
    p.position[0] = 100 * x - 50, p.position[2] = 40 * z + 10, p.position[1] = 100 * y - 50;
    // The x and z speeds fall in -3 to 3, the y speed in -10 to 0.
    const float vx = R(), vz = R(), vy = R();
    p.velocity[0] = 6 * vx - 3, p.velocity[2] = 6 * vz - 3, p.velocity[1] = 10 * vy - 10;
}

// The order of the draws decides what a seeded run yields: nine for the values, then six for place
// and velocity. The alive mark is left to Update, which sets it after this returns.
void ekglobParticle::Emit(ekglobParticleRecord& p, double, double) {
    Blend(p.colour, colourA, colourB, R());
    Blend(p.size, sizeA, sizeB, R());
    Blend(p.sizeRate, sizeRateA, sizeRateB, R());
    p.fade = Pick(fadeStart, R());
    p.fadeRate = Pick(fadeRate, R());
    p.further = Pick(further, R());
    p.life = Pick(life, R());
    p.atlasRate = Pick(atlasRate, R());
    p.atlasFrame = float(Cells(atlasColumns, atlasRows) - 1) * R();
    for (float& f : p.fourth) f = 0;
    DrawPlaceAndVelocity(p);
}

void ekglobParticleDefault::Emit(ekglobParticleRecord& p, double time, double elapsed) {
    ekglobParticle::Emit(p, time, elapsed);
    // Six more draws replace the base's place and velocity, so a birth here uses 21 random
    // numbers.
    DrawPlaceAndVelocity(p);
}

void ekglobParticleBox::Emit(ekglobParticleRecord& p, double time, double elapsed) {
    // The base's place and velocity are overwritten below but still use up their six numbers; with
    // the seven drawn here a birth takes 22.
    ekglobParticle::Emit(p, time, elapsed);
    float place[3], velocity[3];
    for (int i = 0; i < 3; ++i) place[i] = positionMin[i] + (positionMax[i] - positionMin[i]) * R();
    for (int i = 0; i < 3; ++i) velocity[i] = velocityMin[i] + (velocityMax[i] - velocityMin[i]) * R();
    TransformPoint(placement, place, p.position);
    static constexpr float kOrigin[3] = {0, 0, 0};
    float turned[3], origin[3];
    TransformPoint(placement, velocity, turned);
    TransformPoint(placement, kOrigin, origin);
    const float factor = Pick(speed, R());
    // Taking off the transformed origin removes the translation: under a placement moved by 10
    // along x, velocity (1, 0, 0) gives 11 - 10 = 1 before the factor.
    for (int i = 0; i < 3; ++i) p.velocity[i] = (turned[i] - origin[i]) * factor;
}

void ekglobParticle::Setup(int n, int m) {
    n = std::max(n, 0);
    drawMode = m;
    // Shrinking keeps the first n living records and fills up with dead ones; growing appends dead
    // records; an equal size leaves the pool as it is.
    if (n < int(pool.size())) {
        std::vector<ekglobParticleRecord> kept;
        kept.reserve(size_t((n + kPoolBlock - 1) / kPoolBlock * kPoolBlock));
        for (const ekglobParticleRecord& p : pool)
            if (p.alive && int(kept.size()) < n) kept.push_back(p);
        kept.resize(size_t(n));
        pool = std::move(kept);
    } else if (n > int(pool.size())) {
        pool.reserve(size_t((n + kPoolBlock - 1) / kPoolBlock * kPoolBlock));
        pool.resize(size_t(n));
    }

    const bool quads = m == kParticleQuads;
    ekglMeshArrays desc;
    desc.position = tk_xyzz;
    desc.normal = quads ? tk_nils : tk_xyzz;
    if (quads) *desc.texCoords.Grow(1) = tk_xyyy.value;
    *desc.colours.Grow(1) = tk_rgba.value;
    desc.capacity = quads ? 6 * n : n;
    desc.word = 1024;
    // Compared first, so that a repeated Setup with the same layout and size does not mark the
    // buffer as changed.
    if (!(port.desc == desc)) {
        port.desc = desc;
        port.changed = 1;
    }
    described = desc;

    // Sized for a wholly living pool, because Update and RenderQuads write by index and do not
    // grow these arrays.
    live.assign(size_t(n), 0);
    free.assign(size_t(n), 0);
    liveCount = freeCount = 0;
    centres.assign(size_t(n) * 3, 0.0f);
    corners.assign(size_t(n) * 3, 0.0f);
    colours.assign(size_t(n) * 4, 0.0f);
}

void ekglobParticle::Update(double time, double elapsed) {
    liveCount = freeCount = 0;
    if (pool.empty()) return;
    const float dt = float(elapsed);
    float g[3];
    for (int i = 0; i < 3; ++i) g[i] = acceleration[i] * dt;
    // Births due in this step: 50 a second over 0.1 s make 5.
    const double budget = emissionRate * elapsed;

    for (int i = 0; i < int(pool.size()); ++i) {
        ekglobParticleRecord& p = pool[size_t(i)];
        if (!p.alive) {
            free[size_t(freeCount++)] = i;
            continue;
        }
        Step(p, time, elapsed);
        // The place moves by the old velocity before the acceleration changes it: velocity 2,
        // acceleration -10 and 0.1 s move it by 0.2 and leave velocity 1.
        for (int k = 0; k < 3; ++k) p.position[k] += p.velocity[k] * dt, p.velocity[k] += g[k];
        p.atlasFrame += dt * p.atlasRate;
        bool alive = false;
        // Life is tested before it is lowered: at 0.05 a step of 0.1 s takes it to -0.05, yet the
        // particle survives this step and dies in the next. Fade and the x and y sizes are tested
        // after their change and end it at once.
        if (p.life > 0) {
            p.life -= dt;
            p.fade -= dt * p.fadeRate;
            if (p.fade > 0) {
                for (int k = 0; k < 3; ++k) p.size[k] += p.sizeRate[k] * dt;
                alive = p.size[0] > 0 && p.size[1] > 0;
            }
        }
        if (alive) {
            live[size_t(liveCount++)] = i;
        } else {
            // Listed as free at once, so the record can be reborn further down in the same Update.
            p.alive = 0;
            free[size_t(freeCount++)] = i;
        }
    }

    if (budget > 0) {
        const int k = int(std::clamp(std::trunc(budget), 1.0, double(freeCount)));
        for (int j = 0; j < k; ++j) {
            const int index = free[size_t(j)];
            Emit(pool[size_t(index)], time, elapsed);
            pool[size_t(index)].alive = 1;
            // Births join the end of the live list, so they are drawn this frame without having
            // been moved or aged.
            live[size_t(liveCount++)] = index;
        }
        // The born ones are no longer free.
        free.erase(free.begin(), free.begin() + k);
        // The erase shortened the list by k; it goes back to pool size because the next Update
        // writes up to that many entries by index.
        free.resize(pool.size(), 0);
        freeCount -= k;
    }
}

void ekglobParticle::Colour(const ekglobParticleRecord& p, float out[4]) const {
    // With premultiply a red of 0.8 at fade 0.5 goes out as 0.4 with alpha 0.5; without it red
    // stays 0.8.
    const float f = premultiply ? p.fade : 1.0f;
    out[0] = p.colour[0] * f, out[1] = p.colour[1] * f, out[2] = p.colour[2] * f, out[3] = p.fade;
}

void ekglobParticle::Render(CeKGLDevice& ctx) {
    if (liveCount == 0) return;
    if (drawMode == kParticleQuads)
        RenderQuads(ctx);
    else if (drawMode == kParticlePoints)
        RenderPoints(ctx);
}

void ekglobParticle::RenderQuads(CeKGLDevice& ctx) {
    const int n = liveCount;
    const bool atlas = Power(atlasColumns) != 0 && Power(atlasRows) != 0;
    cells.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ekglobParticleRecord& p = pool[size_t(live[size_t(i)])];
        for (int k = 0; k < 3; ++k) centres[size_t(3 * i + k)] = p.position[k];
        // Half sizes, since the corners lie on both sides of the centre: a 2 by 1 particle gives 1
        // and 0.5.
        corners[size_t(3 * i)] = p.size[0] / 2, corners[size_t(3 * i + 1)] = p.size[1] / 2, corners[size_t(3 * i + 2)] = 0;
        Colour(p, &colours[size_t(4 * i)]);
        // Stores the wrapped frame back into the pool record, so with an atlas the frame does not
        // keep growing.
        cells[size_t(i)] = ekglobAtlasLookUp(p.atlasFrame, atlasColumns, atlasRows);
    }
    // Into view space only: the quads are laid around the centres there, facing the camera, and
    // the device projects them when it draws.
    if (ctx.driver) ctx.driver->TransformPoints(ctx, kTransformWorld | kTransformView | kTransformNoProjection, centres.data(), n);

    ekglSlotBinding vertices = ctx.BindVertexSlot();
    // A buffer described anew (first draw, another layout, a changed mark) has no texture
    // coordinates yet; otherwise they are written only when an atlas moves them.
    if (!(port.desc == described)) {
        port.desc = described;
        port.changed = 1;
    }
    // Select answers whether the buffer is new or changed; a reused one is drawn all the same.
    bool fresh = false;
    port.Select(vertices, &fresh);
    ekglHandle* h = vertices.Slot();
    if (!h || !h->owner) return;
    h->owner->SetVertexCount(*h, 4 * n);
    // The corners (x, y, z, 1) and each corner's colour, that of its particle, written a
    // component at a time.
    quad.resize(size_t(16) * size_t(n));
    // Colours exist once per particle, so corners 4 to 7 point at entry 1. The table depends on
    // the count alone and is rebuilt when that changes.
    if (cornerParticle.size() != size_t(4) * size_t(n)) {
        cornerParticle.resize(size_t(4) * size_t(n));
        for (size_t k = 0; k < cornerParticle.size(); ++k) cornerParticle[k] = uint32_t(k / 4);
    }
    for (int i = 0; i < n; ++i) {
        const float x = centres[size_t(3 * i)], y = centres[size_t(3 * i + 1)], z = centres[size_t(3 * i + 2)];
        const float hx = corners[size_t(3 * i)], hy = corners[size_t(3 * i + 1)];
        // The texture coordinates and the six indices below rely on this corner order: (-, -), (+,
        // -), (-, +), (+, +).
        const float four[16] = {x - hx, y - hy, z, 1, x + hx, y - hy, z, 1, x - hx, y + hy, z, 1, x + hx, y + hy, z, 1};
        std::copy(four, four + 16, quad.data() + 16 * size_t(i));
    }
    ekglSourceArray source;
    source.data = quad.data(), source.count = 4 * n, source.components = 4, source.stride = 4;
    h->owner->WriteComponent(*h, tk_pprt, 0, 0, source);
    // Count, components and stride carry over from the positions, as a colour has four floats too.
    source.data = colours.data(), source.index = cornerParticle.data();
    h->owner->WriteComponent(*h, tk_rgba, 0, 0, source);
    if ((atlas || fresh) && h->owner->LockComponent(*h, tk_pabu, 0)) {
        for (int i = 0; i < n; ++i) {
            const ekglobAtlasCell& c = cells[size_t(i)];
            h->owner->WriteElement(*h, 4 * i, c.left, c.bottom, 0, 0);
            h->owner->WriteElement(*h, 4 * i + 1, c.right, c.bottom, 0, 0);
            h->owner->WriteElement(*h, 4 * i + 2, c.left, c.top, 0, 0);
            h->owner->WriteElement(*h, 4 * i + 3, c.right, c.top, 0, 0);
        }
        h->owner->UnlockComponent(*h);
    }
    aSharedArray<uint32_t> indices;
    indices.Create(6 * n);
    uint32_t* d = indices.Data();
    for (int i = 0; i < n; ++i) {
        const uint32_t b = uint32_t(4 * i);
        // Two triangles with the same winding share the edge between corners 1 and 2; the second
        // particle gives 4, 5, 6, 6, 5, 7.
        const uint32_t six[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
        std::copy(six, six + 6, d + 6 * i);
    }
    // The corners are in view space already, so both matrices become identity; any other would
    // move them a second time. Nothing here sets the earlier matrices again.
    ekglMatrix identity;
    ekglMatrix::Identity(identity);
    ekglSlotBinding view = ctx.BindViewSlot();
    if (ekglHandle* v = view.Slot(); v && v->owner) {
        v->owner->SetState(*v, tk_mxwr, 0, identity.m);
        v->owner->SetState(*v, tk_mxvw, -1, identity.m);
    }
    ctx.SetDrawList(indices);
    ctx.Flush();
    indices.Release();
}

// Unlike the quads, points go out with their pool positions and no matrix is set here, so the
// matrices in force at the call apply to them.
void ekglobParticle::RenderPoints(CeKGLDevice& ctx) {
    const int n = liveCount;
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    port.Select(vertices, nullptr);
    ekglHandle* h = vertices.Slot();
    if (!h || !h->owner) return;
    h->owner->SetVertexCount(*h, n);
    struct Channel {
        ekglToken token;
        int which;
    };
    // Each component is locked, written for the living particles and unlocked before the next; a
    // failed lock skips that component alone.
    for (const Channel ch : {Channel{tk_pprt, 0}, Channel{tk_pnor, 1}, Channel{tk_rgba, 2}}) {
        if (!h->owner->LockComponent(*h, ch.token, 0)) continue;
        for (int i = 0; i < n; ++i) {
            const ekglobParticleRecord& p = pool[size_t(live[size_t(i)])];
            float c[4] = {0, 0, 0, 0};
            if (ch.which == 0) c[0] = p.position[0], c[1] = p.position[1], c[2] = p.position[2];
            if (ch.which == 1) c[0] = p.fourth[0], c[1] = p.fourth[1], c[2] = p.fourth[2];
            if (ch.which == 2) Colour(p, c);
            h->owner->WriteElement(*h, i, c[0], c[1], c[2], c[3]);
        }
        h->owner->UnlockComponent(*h);
    }
    aSharedArray<uint32_t> indices;
    indices.Create(n);
    for (int i = 0; i < n; ++i) indices.Data()[i] = uint32_t(i);
    ctx.SetDrawList(indices);
    ctx.Flush();
    indices.Release();
}

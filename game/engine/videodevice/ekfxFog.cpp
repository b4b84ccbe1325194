/*
 * Splits the fog into a filling step and a drawing step that meet in the vertex buffer. The
 * constructor fixes the grid, the noise and the ripple sources. Update stores the clock, Draw3D
 * cuts the band out of the plane in view space and writes the vertices, and Render draws what
 * Draw3D last wrote. A grid below 2 x 2 makes both Draw3D and Render return at once. Both change
 * the context's viewport and put it back before they return.
 */
#include "game/engine/videodevice/ekfxFog.h"

#include <algorithm>
#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobImage.h"

namespace {

float Draw() { return float(MorvRand()) / 32767.0f; }

struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector comes back unchanged instead of being divided by its length.
V3 Normalised(V3 a) {
    const float l = std::sqrt(Dot(a, a));
    return l != 0 ? a * (1.0f / l) : a;
}

// Points through the driver: world (identity) and view into view space, view space into screen
// coordinates, and screen coordinates back into view space.
V3 Through(CeKGLDevice& ctx, uint32_t flags, V3 p) {
    float f[3] = {p.x, p.y, p.z};
    if (ctx.driver) ctx.driver->TransformPoints(ctx, flags, f, 1);
    return {f[0], f[1], f[2]};
}
// World and view are applied but not the projection, so the results are view-space positions and
// can be used for plane geometry.
constexpr uint32_t kToView = kTransformWorld | kTransformView | kTransformNoProjection;
constexpr uint32_t kToScreen = 0;
constexpr uint32_t kFromScreen = kTransformBackward;

}  // namespace

// With both bounds 0.3 the walk goes 0.3, 0.6, then by chance 0.3 or 0.9, and from 0.9 it must go
// down to 0.6. A rise ends below 1, but a forced fall can reach 1 - 2s, so the values stay in 0 to
// 1 only while steps are between 0 and 0.5.
std::vector<float> ekfxFogWalk(int count, float minStep, float maxStep) {
    std::vector<float> out;
    float v = 0;
    for (int i = 0; i < count; ++i) {
        const float s = minStep + (maxStep - minStep) * Draw();
        if (v < 1 - s) {
            // The second random number is drawn only when the step fits below the value, so the
            // count of numbers used per walk varies.
            if (s < v && Draw() > 0.5f)
                v -= s;
            else
                v += s;
        } else {
            v -= s;
        }
        out.push_back(v);
    }
    return out;
}

void ekfxFogTexCoords(float n, float q, float& first, float& second) {
    // Wraps n into 0.01 to 1 from either side: 1.2 gives 0.21 and -0.1 gives 0.89. The second
    // coordinate is clamped instead: q 0.5 with n 1 gives 0.75.
    first = n >= 0.01f ? 0.01f + std::fmod(n - 0.01f, 0.99f) : 1 - std::fmod(0.01f - n, 0.99f);
    second = std::clamp(q + (n - 0.5f) * 0.5f, 0.01f, 0.99f);
}

ekfxFog::ekfxFog(const ekfxFogData& d) : data(d) {
    ekglMatrix::Zero(camera);
    preset.handle = ekglHandle(ekglCurrentDriver());
    grid.columns = d.columns;
    grid.rows = d.rows;
    // An undrawable grid gets no indices and a vertex count of 0.
    grid.vertexCount = d.Drawable() ? BuildGridIndices(grid.indices, d.columns, d.rows) : 0;

    ekglRenderState block;
    block.combine = tk_tmap;
    block.depthCompare = 3;
    block.blendMode = 11;
    block.depthWrite = 0;
    block.primitive = tk_tria;
    block.stageCount = 1;
    block.stages[0].colourOp = 3;
    block.stages[0].addressU = block.stages[0].addressV = 4;
    block.stages[0].minFilter = block.stages[0].magFilter = tk_flin;
    block.dither = 1;
    block.stippledAlpha = 1;
    preset.SetState(block);

    texture = ekglobImage::Find(data.texture.Text(), 1);

    ekglMeshArrays desc;
    grid.Describe(desc);
    *desc.colours.Grow(1) = tk_rgba.value;
    *desc.texCoords.Grow(1) = tk_xyyy.value;
    if (!(buffer.desc == desc)) {
        buffer.desc = desc;
        buffer.changed = 1;
    }

    // The bounds are scaled in copies, so data keeps the original speeds: 50 percent turns bounds
    // of 2 and 4 into 1 and 2.
    ekfxRipple lo = d.rippleMin, hi = d.rippleMax;
    lo.speed *= d.speedPercent * 0.01f;
    hi.speed *= d.speedPercent * 0.01f;
    ripples.sources = ekfxDrawRipples(lo, hi, d.rippleCount);
    ripples.clock = 0;
    // Unit scale, zero base and no blend make Evaluate return the plain sum of the ripples.
    ripples.scale = ekfxVec3{1, 1, 1};
    ripples.base = ekfxVec3{0, 0, 0};
    ripples.blend = 0;

    if (d.Drawable()) {
        // Two walks, one per axis, are averaged for each vertex. Neighbours therefore differ by at
        // most half a step, which keeps the noise smooth over the grid.
        const std::vector<float> across = ekfxFogWalk(d.columns, d.minStep, d.maxStep);
        const std::vector<float> down = ekfxFogWalk(d.rows, d.minStep, d.maxStep);
        noise.resize(size_t(d.columns) * size_t(d.rows));
        for (int j = 0; j < d.rows; ++j)
            for (int i = 0; i < d.columns; ++i) noise[size_t(j) * size_t(d.columns) + size_t(i)] = (across[size_t(i)] + down[size_t(j)]) * 0.5f;
    }
}

ekfxFog::~ekfxFog() { grid.indices.Release(); }

void ekfxFog::Update(float time, float) { ripples.clock = time; }

// Runs after Draw3D's size check, which keeps both divisors at 1 or more. Only the x channel of
// the ripples is used. The sources are evaluated at the stored clock, so this is where the drift
// enters the picture.
void ekfxFog::WriteTexCoords(ekglSlotBinding& vertices) {
    ekglHandle* h = vertices.Slot();
    if (!h || !h->owner || !h->owner->LockComponent(*h, tk_pabu, 0)) return;
    const int c = data.columns, r = data.rows;
    for (int j = 0; j < r; ++j)
        for (int i = 0; i < c; ++i) {
            const int k = j * c + i;
            const ekfxVec3 q = ripples.Evaluate(float(i) / float(c - 1), float(j) / float(r - 1));
            float first = 0, second = 0;
            ekfxFogTexCoords(noise[size_t(k)], q.x, first, second);
            h->owner->WriteElement(*h, k, first, second, 0, 1.0f);
        }
    h->owner->UnlockComponent(*h);
}

// Draws nothing itself. The driver's transforms are borrowed to do the geometry, so viewport and
// matrices must be set before the first call to Through and restored after the last.
void ekfxFog::Draw3D(CeKGLDevice& ctx) {
    if (!data.Drawable()) return;
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding texSlot = ctx.BindTextureSlot(0);
    ekglSlotBinding state = ctx.BindStateSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    // The band is measured in clip coordinates over the whole port.
    const ekglViewport saved = ctx.viewport;
    ctx.viewport.SpanWholePort({-1, 1}, {1, -1});
    ctx.viewport.nearZ = 0, ctx.viewport.farZ = 1;
    const bool drawing = ctx.IsValid();
    if (drawing) {
        ctx.driver->ViewportChanged(ctx);
        ctx.driver->PushViewState(ctx);
    }
    ekglMatrix identity;
    ekglMatrix::Identity(identity);
    // The camera goes in as the view matrix with an identity world, so that world points on the
    // plane come out in the camera's space.
    if (ekglHandle* v = view.Slot(); v && v->owner) {
        v->owner->SetState(*v, tk_mxvw, -1, camera.m);
        v->owner->SetState(*v, tk_mxwr, 0, identity.m);
    }

    // The far edge of the band: the plane's height seen at the fog distance.
    V3 far = Through(ctx, kToView, {0, data.height, 0});
    // Only the height survives from the first transform. The depth is replaced by the fog
    // distance, and of the projected point just y and z are read.
    far.x = 0.5f, far.z = data.distance;
    far = Through(ctx, kToScreen, far);
    const float Y = far.y, Z = far.z;

    // The corner order is the patch's own: u runs left to right and v from the far edge at Y down
    // to the bottom of the screen, so row 0 of the grid is the far edge.
    const V3 farCorners[4] = {{-1, Y, Z}, {1, Y, Z}, {-1, -1, Z}, {1, -1, Z}};
    const V3 nearCorners[4] = {{-1, Y, 0}, {1, Y, 0}, {-1, -1, 0}, {1, -1, 0}};
    // W is a point on the plane, and U and V are two directions in it, all in view space.
    const V3 W = Through(ctx, kToView, {1, data.height, 1});
    const V3 U = Normalised(Through(ctx, kToView, {-1, data.height, 1}) - W);
    const V3 V = Normalised(Through(ctx, kToView, {1, data.height, -1}) - W);

    ekfxFogPatch patch;
    for (int k = 0; k < 4; ++k) {
        const V3 Q = Through(ctx, kFromScreen, nearCorners[k]);
        const V3 R = Through(ctx, kFromScreen, farCorners[k]) - Q;
        // a U + b V + t R = Q - W, solved for t by Cramer's rule on the rows U, V, R.
        const float det = Dot(U, Cross(V, R));
        V3 cut = Q + R;
        // The cut is Q - tR. If Q lies 2 above the plane and R drops by 8, t is -0.25 and the cut
        // lies a quarter of the way along R. A zero determinant means the ray runs parallel to the
        // plane, and the far point is taken instead.
        if (det != 0) {
            const float t = Dot(Q - W, Cross(U, V)) / det;
            cut = Q - R * t;
        }
        patch.corners[k] = ekfxVec3{cut.x, cut.y, cut.z};
    }

    if (buffer.Select(vertices, nullptr)) {
        ekglHandle* h = vertices.Slot();
        if (h && h->owner) {
            h->owner->SetVertexCount(*h, grid.vertexCount);
            if (h->owner->LockComponent(*h, tk_pprt, 0)) {
                ekfxGrid::FillComponent(vertices, grid.columns, grid.rows, patch, false);
                h->owner->UnlockComponent(*h);
            }
            if (h->owner->LockComponent(*h, tk_rgba, 0)) {
                for (int k = 0; k < grid.vertexCount; ++k)
                    h->owner->WriteElement(*h, k, data.colour[0], data.colour[1], data.colour[2], data.colour[3]);
                h->owner->UnlockComponent(*h);
            }
        }
    }
    // Stands outside the Select test because the ripples move with the clock, while positions and
    // colours are written only when Select returns true.
    WriteTexCoords(vertices);

    if (drawing) ctx.driver->PopViewState(ctx);
    ctx.viewport = saved;
    if (ctx.driver) ctx.driver->ViewportChanged(ctx);
}

void ekfxFog::Render(CeKGLDevice& ctx) {
    if (!data.Drawable()) return;
    ekglSlotBinding vertices = ctx.BindVertexSlot();
    ekglSlotBinding view = ctx.BindViewSlot();
    ekglSlotBinding state = ctx.BindStateSlot();
    ekglSlotBinding texSlot = ctx.BindTextureSlot(0);
    // Clip coordinates over the whole port, seen through the current port area.
    const ekglViewport saved = ctx.viewport;
    ctx.viewport.SpanWholePort({-1, 1}, {1, -1});
    const bool drawing = ctx.IsValid();
    if (ctx.driver) ctx.driver->ViewportChanged(ctx);
    if (drawing) ctx.driver->PushViewState(ctx);
    ekglMatrix identity;
    ekglMatrix::Identity(identity);
    // The vertices are already in view space, so view and world are both identity here. Setting
    // the camera again would transform them twice.
    if (ekglHandle* v = view.Slot(); v && v->owner) {
        v->owner->SetState(*v, tk_cmat, -1, nullptr);
        v->owner->SetState(*v, tk_mxvw, -1, identity.m);
        v->owner->SetState(*v, tk_mxwr, 0, identity.m);
    }
    if (texture) texture->Bind(texSlot);
    buffer.Select(vertices, nullptr);
    preset.Select(state, nullptr);
    ctx.SetDrawList(grid.indices);
    ctx.Flush();
    if (drawing) ctx.driver->PopViewState(ctx);
    ctx.viewport = saved;
    if (ctx.driver) ctx.driver->ViewportChanged(ctx);
}

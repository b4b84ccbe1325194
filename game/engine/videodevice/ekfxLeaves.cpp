/*
 * Moves a fixed set of leaves through a small state machine and passes them on for drawing. Render
 * prepares the system on its first call, then runs the steps that are due and draws. In each step
 * StepLeaf changes a leaf's motion and only returns its next state; Move then writes that state,
 * so the counts and the ground list stay in line with the leaves. PlaceLeaf puts a leaf into a
 * random spawn box, both at the start and whenever a faded or sunken leaf is born again.
 */
#include "game/engine/videodevice/ekfxLeaves.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/globals/random.h"
#include "game/engine/3d/character/CollisionWrap.h"
#include "game/engine/3d/character/Effects.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "platform/kernel/time.h"

namespace {

// Both ends are reachable, so T(R() * n) can yield n itself, and code that indexes with it has to
// allow for that.
float R() { return float(MorvRand()) / 32767.0f; }
int T(float x) { return int(x); }  // toward zero

// The result lies in (-180, 180]: 190 becomes -170 and -180 becomes 180. A value that is not
// finite becomes 0, so it cannot spread through the later steps.
float Wrap(float a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 360.0f);
    if (a >= 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

// -180 maps to entry 0 and 0 to entry 180; the clamp brings 180 back to the last entry, 359.
int TableIndex(float angle) { return std::clamp(T(angle + 180), 0, 359); }

// Tilt angles beyond 9 degrees are brought back by 5; true when one was.
bool Correct(Leaf& l) {
    // One call takes off a single 5, so a tilt of 20 needs three calls: 15, 10, 5.
    bool corrected = false;
    for (float* a : {&l.angleA, &l.angleB}) {
        if (*a > 9) *a -= 5, corrected = true;
        else if (*a < -9) *a += 5, corrected = true;
    }
    return corrected;
}

}  // namespace

// With r = 0.5 and n = 3 the pick is box 1; r = 1 would give 3 and is clamped to 2. Without boxes
// the result is -1, which PlaceLeaf takes as "leave the leaf alone".
int LeafSystem::PickBox(float r, int n) {
    if (n <= 0) return -1;
    return std::clamp(T(r * float(n)), 0, n - 1);
}

void LeafSystem::PlaceLeaf(Leaf& l, const LeavesParams& p, int s) {
    const int k = PickBox(R(), int(p.boxes.size()));
    if (k < 0) return;  // no box to be born in
    const LeafBox& b = p.boxes[size_t(k)];
    // Offsets are cut to whole units, and the generator is read in the order z, y, x; reordering
    // these draws changes the sequence for everything after them.
    const int dz = T(R() * b.size[2]), dy = T(R() * b.size[1]), dx = T(R() * b.size[0]);
    l.position[0] = b.origin[0] + float(dx);
    l.position[1] = b.origin[1] + float(dy);
    l.position[2] = b.origin[2] + float(dz);
    l.position[3] = b.origin[3];
    // May be 8 when the draw is exactly 1, hence the modulo on the drawing side.
    l.variant = uint8_t(T(R() * 8));
    const int state = s < 0 ? l.state : s;
    // A falling leaf ignores the height drawn above and starts anywhere between the ground and the
    // top of its box: ground 0, origin 10 and size 4 give 0 to 14.
    if (state == kLeafFalling) l.position[1] = p.ground + float(T(R() * (b.origin[1] + b.size[1] - p.ground)));
    else if (state == kLeafGround) l.position[1] = p.ground;
}

// A negative n counts as 0. Fresh leaves have state 0, which belongs to no count, so all counts
// start at zero until Start moves the leaves into their states.
void LeafSystem::Allocate(int n) {
    leaves.clear();
    ground.clear();
    n = std::max(n, 0);
    count = n;
    inUse = 1;
    newCount = fallingCount = groundCount = 0;
    for (int i = 0; i < n; ++i) leaves.push_back(std::make_unique<Leaf>());
    ground.reserve(size_t(n));
}

// Every change of a leaf's state has to pass through here while l.state still holds the old one.
// Floating and fading leaves are in no count.
void LeafSystem::Move(int i, uint8_t to) {
    Leaf& l = *leaves[size_t(i)];
    switch (l.state) {
        case kLeafNew: --newCount; break;
        case kLeafFalling: --fallingCount; break;
        case kLeafGround: {
            --groundCount;
            // The last entry fills the gap, so removal shifts nothing but the list keeps no order.
            auto at = std::find(ground.begin(), ground.end(), i);
            if (at != ground.end()) {
                *at = ground.back();
                ground.pop_back();
            }
            break;
        }
        default: break;
    }
    switch (to) {
        case kLeafNew: ++newCount; break;
        case kLeafFalling: ++fallingCount; break;
        case kLeafGround:
            ++groundCount;
            ground.push_back(i);
            break;
        default: break;
    }
    l.state = to;
}

// With 200 leaves, Start(20, 75) makes 20 new, 75 falling and 105 lying; with 50 leaves it makes
// 20 new and 30 falling. Without params the states are set but no leaf is placed.
void LeafSystem::Start(float g1, float g2) {
    group1 = float(T(g1)), group2 = float(T(g2));
    const int a = T(g1), b = T(g2);
    for (int i = 0; i < count && i < int(leaves.size()); ++i) {
        const uint8_t s = i < a ? kLeafNew : i < a + b ? kLeafFalling : kLeafGround;
        Move(i, s);
        if (params) PlaceLeaf(*leaves[size_t(i)], *params, s);
    }
}

int LeafSystem::Update() { return Update(timeGetTime()); }

int LeafSystem::Update(uint32_t now) {
    if (!params) return 0;
    // The unsigned difference survives the wrap of the millisecond clock, and the cast makes a
    // backward jump negative. Below 20 ms lastStep stays put, so short frames add up; 50 ms gives
    // 2 steps.
    int steps = int32_t(now - lastStep) / int32_t(kStepMs);
    if (steps == 0) return 0;
    lastStep = now;
    if (steps < 0) return 0;
    steps = std::min(steps, kMaxSteps);
    // Applied after the cap, so a warm-up of 500 runs 500 steps in one call.
    if (pending > 0) steps = pending, pending = 0;
    for (int s = 0; s < steps; ++s)
        for (int i = 0; i < int(leaves.size()); ++i) {
            const uint8_t next = StepLeaf(*leaves[size_t(i)], *params);
            if (next != leaves[size_t(i)]->state) Move(i, next);
        }
    return steps;
}

// Does not write l.state: Update compares the returned state with it and lets Move do the change.
// The sines and cosines belong to the tilts at the start of the step, even if a bounce below
// changes the angles.
uint8_t LeafSystem::StepLeaf(Leaf& l, const LeavesParams& p) {
    const float sinA = ekfxSinTable[TableIndex(l.angleA)], sinB = ekfxSinTable[TableIndex(l.angleB)];
    const float cosA = ekfxCosTable[TableIndex(l.angleA)], cosB = ekfxCosTable[TableIndex(l.angleB)];
    switch (l.state) {
        case kLeafNew: return kLeafFalling;
        case kLeafFading:
            // From full alpha this takes about 200 steps, or four seconds at 20 ms each.
            l.alpha -= 0.005f;
            if (l.alpha < 0) {
                l.alpha = 1.0f;
                PlaceLeaf(l, p, kLeafNew);
                return kLeafNew;
            }
            return kLeafFading;
        // Here velocity holds the centre of the circle, so lowering velocity[1] lowers the leaf.
        // It sinks while its tilt is being levelled, and on every step from counter 60 on; after
        // 80 it also fades from 0.6, which ends near counter 140.
        case kLeafFloating: {
            const bool corrected = Correct(l);
            ++l.counter;
            // The centre sinks; the leaf circles around it.
            if (corrected) l.velocity[1] -= 0.1f;
            if (l.counter >= 60) {
                l.colour = (64u << 16) | (64u << 8) | 128u;
                l.velocity[1] -= 0.1f;
                if (l.counter > 80) l.alpha -= 0.01f;
            } else {
                l.alpha = 0.6f;
            }
            std::memcpy(l.position, l.velocity, sizeof l.position);
            l.position[0] += std::cos(l.phase) * l.radiusX;
            l.position[2] += std::sin(l.phase) * l.radiusZ;
            // Advances by 0.03 to 0.07 radians, so the circling is slightly uneven.
            l.phase += 0.05f + 0.001f * float(T(40 * R()) - 20);
            if (l.alpha < 0) {
                l.colour = 0;
                PlaceLeaf(l, p, kLeafNew);
                return kLeafNew;
            }
            return kLeafFloating;
        }
        case kLeafGround: {
            // Drawn on every step: a chance of 0.001 means a lie of about 1000 steps on average,
            // or 20 seconds.
            if (R() < p.fadeChance) return kLeafFading;
            const bool corrected = Correct(l);
            for (int i = 0; i < 4; ++i) l.position[i] += l.velocity[i];
            if (corrected) l.position[1] -= 0.1f;
            if (l.position[1] < p.ground) l.position[1] = l.velocity[1] = std::fabs(l.velocity[1]);
            const float speed = std::sqrt(l.velocity[0] * l.velocity[0] + l.velocity[1] * l.velocity[1] + l.velocity[2] * l.velocity[2]);
            // Only a fast leaf takes off again, with its vertical speed turned upward; a slower
            // one loses half its velocity each step and soon lies still.
            if (speed > 5) {
                l.velocity[1] = std::fabs(l.velocity[1]);
                return kLeafFalling;
            }
            for (float& v : l.velocity) v *= 0.5f;
            return kLeafGround;
        }
        case kLeafFalling: break;
        default: return l.state;
    }

    // Tested before the ray, so a leaf already below the ground level stops without a collision
    // query.
    if (l.position[1] < p.ground) {
        std::fill(std::begin(l.velocity), std::end(l.velocity), 0.0f);
        return kLeafGround;
    }
    CollisionWrap ray;
    const TVector direction(l.velocity[0], l.velocity[1], l.velocity[2], 0);
    if (ray.SetSpace(pCollisionDirector->GetCurrentSpace()) &&
        ray.RayCollision(TVector(l.position[0], l.position[1] + 1, l.position[2], 1), direction, 1.1f, 0) > 0 &&
        !(ray.hits[0].colliderFlags & 2)) {
        const CollisionWrapHit& hit = ray.hits[0];
        float n[3] = {hit.normal.x, hit.normal.y, hit.normal.z};
        if (n[0] * direction.x + n[1] * direction.y + n[2] * direction.z > 0) n[0] = -n[0], n[1] = -n[1], n[2] = -n[2];
        // For a unit normal this means a surface within about 53 degrees of horizontal; steeper
        // ones are treated as walls.
        if (std::fabs(n[1]) > 0.6f) {
            // Picks owners whose last four digits are 500 to 599: 20512 % 10000 is 512, and 512 /
            // 100 is 5.
            if ((hit.ownerId % 10000) / 100 == 5) {
                l.velocity[1] = 0;
                l.counter = 0;
                // From here on velocity is the floating centre, fixed at the point of contact; the
                // radii are drawn from 0.2 to 1.7.
                std::memcpy(l.velocity, l.position, sizeof l.velocity);
                l.radiusX = 0.2f + 0.01f * float(T(150 * R()));
                l.radiusZ = 0.2f + 0.01f * float(T(150 * R()));
                return kLeafFloating;
            }
            l.velocity[1] = 0;
            for (float& v : l.velocity) v *= 0.3f;
            return kLeafGround;
        }
        const float dot = l.velocity[0] * n[0] + l.velocity[1] * n[1] + l.velocity[2] * n[2];
        // Mirrors the velocity at the wall and halves it: (4, -2, 0) against the normal (-1, 0, 0)
        // has dot -4 and becomes (-2, -1, 0).
        for (int i = 0; i < 3; ++i) l.velocity[i] = (l.velocity[i] - 2 * dot * n[i]) * 0.5f;
        l.velocity[3] *= 0.5f;
        l.spinA = 0.01f * float(T(400 * R()) - 200);
        l.spinB = 0.01f * float(T(400 * R()) - 200);
        l.rateA = 0.01f * float(T(2000 * R()) - 1000);
        l.rateB = 0.01f * float(T(2000 * R()) - 1000);
        l.angleA = Wrap(l.angleA + 0.1f * float(T(900 * R()) - 450));
        l.angleB = Wrap(l.angleB + 0.1f * float(T(900 * R()) - 450));
    }
    // Random noise drives spin, spin drives rate and rate drives the angle. The clamps bound the
    // walk: a rate of at most 5 turns a tilt by at most 2.5 degrees a step.
    l.spinA = std::clamp(l.spinA - 0.5f * sinA + 0.005f * float(T(200 * R()) - 100), -2.0f, 2.0f);
    l.spinB = std::clamp(l.spinB - 0.5f * sinB + 0.005f * float(T(200 * R()) - 100), -2.0f, 2.0f);
    l.rateA = std::clamp(l.rateA + 0.5f * l.spinA + 0.01f * float(T(200 * R()) - 100), -5.0f, 5.0f);
    l.rateB = std::clamp(l.rateB + 0.5f * l.spinB + 0.01f * float(T(200 * R()) - 100), -5.0f, 5.0f);
    for (float& v : l.velocity) v *= 0.5f;
    // There is no gravity term. Spin is pulled against the sine above, so this product tends to be
    // negative and the leaf sinks.
    l.velocity[1] += 0.5f * (l.spinA * sinA + l.spinB * sinB);
    l.velocity[0] += cosA * l.spinA;
    l.velocity[2] += cosB * l.spinB;
    l.angleA = Wrap(l.angleA + 0.5f * l.rateA);
    l.angleB = Wrap(l.angleB + 0.5f * l.rateB);
    for (int i = 0; i < 4; ++i) l.position[i] += 0.1f * l.velocity[i];
    // Added after the move, so wind acts from the next step. The halving above limits it: a steady
    // wind of 3 alone builds up to 6.
    if (p.wind) {
        for (int i = 0; i < 4; ++i) l.velocity[i] += p.windVelocity[i];
        l.spinA += p.windSpin;
        l.spinB += p.windSpin;
    }
    return kLeafFalling;
}

// Keeps only a pointer, so the data has to outlive the effect.
ekfxLeaves::ekfxLeaves(ekfxLeavesData& d) : data(&d) { ekglMatrix::Zero(camera); }

ekfxLeaves::~ekfxLeaves() { draw.indices.Release(); }

void ekfxLeaves::Render(CeKGLDevice& ctx) {
    LeafSystem& system = data->system;
    // setUp belongs to this effect but restart to the data, so another effect made on the same
    // data carries on with the leaves already there.
    if (setUp) {
        setUp = 0;
        const int n = std::max(data->leafCount, 0);
        system.inUse = 1;
        draw.first = 0;
        work.assign(size_t(n) * 6 * 4, 0.0f);
        // Counts vertices, not floats: 100 leaves give 600 here and 2400 floats in work.
        workSize = n * 6;
        if (data->restart) {
            system.pending = data->warmup;
            data->restart = 0;
            // The source is longer than the name, so at most 63 characters are taken and the
            // terminator is set by hand.
            std::memcpy(system.name, data->source, sizeof system.name - 1);
            system.name[sizeof system.name - 1] = 0;
            // Has to precede Start, which places leaves only when params is set; Allocate has to
            // come first too, as Start runs over its leaves.
            system.params = &data->params;
            system.Allocate(n);
            system.Start(20.0f, 75.0f);
        }
    }
    float view[16];
    aScene::SetIdentity(view);
    if (gCurrentMainLocation) std::memcpy(view, gCurrentMainLocation->scene.view, sizeof view);
    system.Update();
    Effects::DrawLeaves(ctx, draw, system, view);
}

/*
 * Moves a swarm of butterflies in fixed 40 ms steps, with each step beating the wings and then
 * acting on the butterfly's state. StartPath turns a target and a control offset into a curved
 * path and sets state 1; FollowPath advances along it and sets state 2 at its end; Step returns to
 * state 0 once the flutter has calmed. The flutter in P, V and A runs apart from the path in
 * position, so neither disturbs the other. Scare can replace a running path at any moment.
 */
#include "game/engine/3d/model/ButterFly.h"

#include <algorithm>
#include <cmath>

#include "engine3d/globals/random.h"
#include "platform/kernel/time.h"

namespace {

// trunc(n x rand / 32767).
int K(float n) { return int(n * float(MorvRand()) / 32767.0f); }

float Length3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Normalised over x, y and z; a zero vector stays zero.
void Normalise3(float* v) {
    const float l = Length3(v);
    if (l > 0 && std::isfinite(l))
        for (int i = 0; i < 3; ++i) v[i] /= l;
}

}  // namespace

void Butterfly::FlapWings() {
    float& r = wingRate;
    if (state == 0) {
        if (std::fabs(r) > 4) r *= 0.5f;
        if (std::fabs(r) < 0.1f) r *= 1.1f;
        r += float(K(100) - 50) * 0.01f;
    } else {
        // The three tests run in turn on the changed value: a rate of 60 drops to 18, grows to
        // 21.6 and then escapes the doubling, while 10 becomes 12 and then 24.
        if (std::fabs(r) > 50) r *= 0.3f;
        if (std::fabs(r) < 30) r *= 1.2f;
        if (std::fabs(r) < 20) r *= 2;
        r += float(K(400) - 200) * 0.01f;
    }
    wingAngle += r;
    if (wingAngle < -360) wingAngle += 360;
    if (wingAngle > 360) wingAngle -= 360;
}

void Butterfly::Wander(float radius) {
    // The offset moves by the old velocity and the velocity by the old acceleration, so this order
    // decides the motion.
    for (int i = 0; i < 4; ++i) P[i] += 0.8f * V[i];
    for (int i = 0; i < 4; ++i) V[i] += 0.8f * A[i];
    for (int i = 0; i < 3; ++i) A[i] += float(K(100) - 50) * 0.01f;
    if (Length3(V) > 5)
        for (float& v : V) v *= 0.5f;
    if (Length3(A) > 2)
        for (float& a : A) a *= 0.2f;
    // The radius is no hard limit: outside it the acceleration gains a pull of a tenth of the
    // offset, so P = (2, 0, 0) with radius 1 takes 0.2 from A[0].
    if (Length3(P) > radius)
        for (int i = 0; i < 4; ++i) A[i] -= 0.1f * P[i];
}

void Butterfly::StartPath(const float target[4], const float control[4], float arc) {
    state = 1;
    std::copy(position, position + 4, origin);
    for (int i = 0; i < 4; ++i) D[i] = target[i] - position[i];
    std::copy(control, control + 4, B);
    h = arc;
    t = 0;
    // S and E are normalised copies, because B and D must keep their full length for c and d
    // below.
    std::copy(B, B + 4, S);
    std::copy(D, D + 4, E);
    Normalise3(S);
    Normalise3(E);
    for (int i = 0; i < 4; ++i) ES[i] = E[i] - S[i];
    c = Length3(B);
    d = Length3(D);
    const float diff[3] = {B[0] - D[0], B[1] - D[1], B[2] - D[2]};
    const float L = 4 * Length3(diff);
    // Longer paths take smaller steps: L = 200 gives dt = 0.005, about 200 steps. When control and
    // target offsets nearly coincide, dt would blow up, so the butterfly stays at rest.
    if (std::fabs(L) >= 0.01f)
        dt = 1 / L;
    else
        state = 0;
}

void Butterfly::FollowPath() {
    if (t >= 1) {
        state = 2;
        return;
    }
    float u[4];
    for (int i = 0; i < 4; ++i) u[i] = S[i] + t * ES[i];
    Normalise3(u);
    // Direction and length are blended separately, then scaled by t, so the path leaves the origin
    // along S and approaches D. With c = 100, d = 50 and t = 0.5 the length is 75 x 0.5 = 37.5.
    const float len = c + (d - c) * t;
    float v[4];
    for (int i = 0; i < 4; ++i) v[i] = u[i] * len * t;
    float q[4] = {v[1], -v[0], u[2], 0};
    Normalise3(q);
    // The sine is zero at both ends, so the sideways arc changes neither start nor target; the
    // sign of h picks the side.
    const float lift = h * std::sin(3.14159265f * t);
    for (int i = 0; i < 4; ++i) position[i] = origin[i] + v[i] + lift * q[i];
    t += dt;
}

bool Butterfly::RandomTarget(float target[4]) const {
    if (!swarm || swarm->boxes.empty()) return false;
    const int n = int(swarm->boxes.size());
    // A draw of 32767 makes K(n) equal n, one past the last box, hence the clamp.
    const ButterflyBox& b = swarm->boxes[size_t(std::clamp(K(float(n)), 0, n - 1))];
    target[0] = std::trunc(b.min[0] + float(K(b.max[0] - b.min[0])));
    target[1] = b.min[1];
    target[2] = std::trunc(b.min[2] + float(K(b.max[2] - b.min[2])));
    target[3] = 0;
    return true;
}

bool Butterfly::FlyToRandomBox(const float control[4]) {
    float target[4];
    if (!RandomTarget(target)) return false;
    const float arc = float(K(10) - 5);
    StartPath(target, control, arc);
    return true;
}

void Butterfly::Step() {
    if (coolDown > 0) --coolDown;
    FlapWings();
    switch (state) {
        case 0: {
            // A higher restFactor means longer rests: at 0.5 the draw must exceed 5000, and at 1
            // even a draw of 32767 gives only 10000 and starts nothing.
            if (!swarm || float(K(10000)) <= 10000 * swarm->restFactor) break;
            const float a = float(K(50) - 100), b = float(K(50) - 100);
            const float control[4] = {b, position[1] + 100, a, 0};
            FlyToRandomBox(control);
            break;
        }
        case 1:
            Wander(wanderRadius);
            FollowPath();
            break;
        case 2:
            Wander(restRadius);
            if (Length3(P) < restRadius) state = 0;
            break;
        default: break;
    }
}

int ButterflySwarm::Update() { return Update(timeGetTime()); }

int ButterflySwarm::Update(uint32_t now) {
    // The unsigned difference read as signed survives the clock's wrap: from 0xFFFFFFF0 to 0x20 is
    // 48 ms, one step.
    const int n = int32_t(now - lastStep) / int32_t(kStepMs);
    // lastStep stays put here, so frames shorter than 40 ms add up until a step is due.
    if (n == 0) return 0;
    lastStep = now;
    if (n < 0) return 0;
    const int steps = std::min(n, kMaxSteps);
    for (int s = 0; s < steps; ++s)
        for (Butterfly& b : butterflies) {
            b.swarm = this;
            b.Step();
        }
    return steps;
}

void ButterflySwarm::Scare(const TVector& q, float radius) {
    const float point[4] = {q.x, q.y, q.z, q.w};
    for (Butterfly& b : butterflies) {
        b.swarm = this;
        float w[4];
        for (int i = 0; i < 4; ++i) w[i] = b.position[i] - point[i];
        w[1] += heightOffset;
        // Written as a negation so that a NaN distance is skipped as well.
        if (!(Length3(w) < radius)) continue;
        if (b.coolDown == 0) {
            // Counted down once per step, so 100 means about 4 seconds before another scare can
            // start a new path.
            b.coolDown = 100;
            float target[4];
            // Without a landing box there is nowhere to flee to; the push below still applies.
            if (b.RandomTarget(target)) {
                // The division is between integers: K(100) = 57 gives 2, so f is 2.8.
                const float f = float(K(100) / 20) + 0.8f;
                const float control[4] = {f * w[0], f * w[1] + 100, f * w[2], f * w[3]};
                const float arc = float(K(10) - 5);
                b.StartPath(target, control, arc);
                std::copy(control, control + 4, w);
            }
        }
        float n[4] = {w[0], w[1], w[2], 0};
        Normalise3(n);
        for (int i = 0; i < 3; ++i) b.A[i] -= 0.1f * n[i];
        b.A[3] -= 0.1f * w[3];
    }
}

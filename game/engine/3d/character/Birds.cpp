/*
 * Runs a flock of birds in fixed time steps: BirdFlock::Update turns frame time into steps and
 * calls the function of each bird's state. On the ground a bird alternates between looking and
 * walking, until StepWalk calls TakeOff, which makes perched neighbours its followers. In the air
 * a follower steers for a place beside its leader, while a leaderless bird circles and in time
 * picks an area with room and lands, releasing its followers on the way down. Leaders are stored
 * as indexes into the flock's bird list, so a bird's index must match its place there. Waits are
 * measured from stateClock, which is often set into the future.
 */
#include "game/engine/3d/character/Birds.h"

#include <algorithm>
#include <cmath>

#include "engine3d/globals/random.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/system/timer.h"

namespace {

// Negative when a draw of fRandom(1) is at least 0.5.
float RandomSign() { return fRandom(1) >= 0.5f ? -1.0f : 1.0f; }

TVector Clamp3(TVector v, float lo, float hi) {
    v.x = std::clamp(v.x, lo, hi), v.y = std::clamp(v.y, lo, hi), v.z = std::clamp(v.z, lo, hi);
    return v;
}

// Leaves w alone and returns a zero or non-finite vector unchanged, which avoids a division by
// zero. (3, 0, 4) scaled to 1 becomes (0.6, 0, 0.8).
TVector Scaled3(TVector v, float length) {
    const float l = std::sqrt(v.Slength());
    if (l > 0 && std::isfinite(l)) v.x *= length / l, v.y *= length / l, v.z *= length / l;
    return v;
}

}  // namespace

// A point needs one box that holds it and no exclusion that does; an area without boxes accepts
// nothing.
bool BirdPerchArea::Accepts(const TVector& p) const {
    bool inside = false;
    for (const BirdBox& b : boxes) inside = inside || b.Holds(p);
    if (!inside) return false;
    for (const BirdBox& b : exclusions)
        if (b.Holds(p)) return false;
    return true;
}

// Draws points on the top face of a random box until one is accepted. After kLandingTries draws
// the last one is returned as it is, and without boxes the result is the origin.
TVector BirdPerchArea::RandomLandingPoint() const {
    if (boxes.empty()) return TVector(0, 0, 0, 1);
    const int n = int(boxes.size());
    TVector p(0, 0, 0, 1);
    for (int attempt = 0; attempt < kLandingTries; ++attempt) {
        const BirdBox& b = boxes[size_t(std::clamp(Random(n), 0, n - 1))];
        p = TVector(b.min.x + fRandomf(b.max.x - b.min.x), b.max.y, b.min.z + fRandomf(b.max.z - b.min.z), 1);
        if (Accepts(p)) break;
    }
    return p;
}

float BirdFlock::Now() const { return pTimer ? pTimer->time : 0.0f; }

// Draws the axes separately. With minDistance 10.5 and distanceRange 20 the bounds are cut to 10
// and 30, and an axis gets 10 plus fRandom(20) with a random sign.
TVector BirdFlock::RandomOffset() const {
    const float a = std::trunc(minDistance), b = std::trunc(minDistance + distanceRange);
    TVector o(0, 0, 0, 1);
    o.x = (a + fRandom(int(b - a))) * RandomSign();
    o.y = (a + fRandom(int(b - a))) * RandomSign();
    o.z = (a + fRandom(int(b - a))) * RandomSign();
    return o;
}

// Marks at most one bird per call, the first in list order that qualifies, and returns its index
// or -1. Inside nearRadius it is certain, between the radii it takes a rare draw. The mark is
// acted on while a bird looks or walks.
int BirdFlock::Scare(const TVector& point, float nearRadius, float farRadius) {
    for (Bird* b : birds) {
        if (!b) continue;
        const TVector p = b->Position();
        const float dx = p.x - point.x, dy = p.y - point.y, dz = p.z - point.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        if (d2 < nearRadius * nearRadius || (d2 < farRadius * farRadius && fRandom(10) < 0.001f)) {
            b->scared = 1;
            return b->index;
        }
    }
    return -1;
}

// Visits each pair once and pushes both birds 0.1 apart horizontally when they are closer than the
// root of 6, about 2.45 units. Positions are read afresh per pair, so later pairs see earlier
// pushes.
void BirdFlock::Separate() {
    for (size_t i = 0; i < birds.size(); ++i)
        for (size_t j = i + 1; j < birds.size(); ++j) {
            Bird* a = birds[i];
            Bird* b = birds[j];
            if (!a || !b || !a->frame || !b->frame || a->area != b->area) continue;
            const TVector pa = a->Position(), pb = b->Position();
            const float dx = pa.x - pb.x, dy = pa.y - pb.y, dz = pa.z - pb.z;
            if (!(dx * dx + dy * dy + dz * dz < 6.0f)) continue;
            // Birds standing on the same spot are parted along x.
            TVector push(dx, 0, dz, 0);
            push = push.Slength() > 0 ? Scaled3(push, 0.1f) : TVector(0.1f, 0, 0, 0);
            a->frame->SetPos(nullptr, TVector(pa.x + push.x, pa.y, pa.z + push.z, 1));
            b->frame->SetPos(nullptr, TVector(pb.x - push.x, pb.y, pb.z - push.z, 1));
        }
}

int BirdFlock::Update(float dt) {
    dt = std::min(dt, kMaxDelta);
    // The remainder carries over to the next frame. With a step of 1/30 s, a frame of 0.05 s runs
    // one step and keeps 0.0167, and the next such frame runs two.
    accumulator += dt;
    int steps = 0;
    // Single-precision sums of thirds fall just short of a whole step: a frame at the 0.1 s cap
    // must still run its three steps.
    while (accumulator > kStep - 1e-6f) {
        accumulator -= kStep;
        ++steps;
        for (Bird* b : birds) {
            // The step functions use frame without testing it, and StepFly changes the occupancy
            // of area, so this test has to stay in front of them.
            if (!b || !b->area || !b->frame) continue;
            b->flock = this;
            switch (b->state) {
                case kBirdLooking: b->StepLookAround(kStep); break;
                case kBirdWalking: b->StepWalk(kStep); break;
                case kBirdFlying: b->StepFly(kStep); break;
                case kBirdLanding: b->StepLand(kStep); break;
                default: break;
            }
        }
        if (!(flags & kFlockNoLanding)) Separate();
    }
    return steps;
}

TVector Bird::Position() const { return frame ? frame->GetPos() : TVector(0, 0, 0, 1); }

// Bit value 2 is cleared on the wanted pose and set on the other; the remaining bits are kept, and
// either pose may be missing.
void Bird::ShowFlying(bool flyingPose) {
    if (flying) flying->flags = flyingPose ? (flying->flags & ~2) : (flying->flags | 2);
    if (perched) perched->flags = flyingPose ? (perched->flags | 2) : (perched->flags & ~2);
}

void Bird::StepLookAround(float) {
    const float now = flock ? flock->Now() : 0;
    const float e = now - stateClock;
    // The nod is a random walk on its rate, changed per step and not scaled by time; the angle
    // itself stays between -5 and 30 degrees.
    angleRates.x += (fRandomf(40) - 20) * 0.1f;
    angleRates = Clamp3(angleRates, -10, 10);
    angles.x = std::clamp(angles.x + angleRates.x, -5.0f, 30.0f);
    if (head) head->SetAngleOrientation(head->parent, angles.x, 0, 0);
    // A second after stateClock the head is drawn back towards level, and the bird walks once the
    // angle is below 2. A scared bird skips the wait.
    if (e > 1 || scared) {
        angles.x *= 0.95f;
        if (std::fabs(angles.x) < 2 || scared) {
            angleRates.x = angles.x = 0;
            if (head) head->SetAngleOrientation(head->parent, 0, 0, 0);
            stateClock = now + fRandom(4);
            state = kBirdWalking;
        }
    }
}

void Bird::StepWalk(float h) {
    const float now = flock ? flock->Now() : 0;
    const float e = now - stateClock;
    // The absolute value keeps the rate from turning negative, so a bird does not walk backwards.
    walkRates.z = std::fabs(walkRates.z + (fRandomf(20) - 10) * 0.1f);
    walkRates = Clamp3(walkRates, -2, 2);
    velocity.z += walkRates.z * h;
    velocity = Clamp3(velocity, -0.1f, 0.1f);
    angleRates.y += (fRandomf(40) - 20) * 0.1f;
    angleRates = Clamp3(angleRates, -5, 5);
    angles.y += angleRates.y * h * 30;
    // The position is given relative to the bird's own frame, so velocity is an offset along its
    // heading. It is applied once per step: the cap of 0.1 means 3 units per second at 30 steps.
    frame->SetPos(frame, TVector(velocity.x, velocity.y, velocity.z, 1));
    const TVector p = Position();
    // A step that leaves the area is taken back to the last accepted point. The heading still
    // changes below, so the bird finds another way.
    if (area && area->Accepts(p))
        lastValid = p;
    else
        frame->SetPos(nullptr, TVector(lastValid.x, lastValid.y, lastValid.z, 1));
    frame->SetAngleOrientation(frame->parent, 0, angles.y, 0);
    // A follower leaves at its first walking step, a scared bird when the wait set on entering the
    // walk is over.
    const bool pushed = leader >= 0 || (scared && e > 0);
    if ((e > 2 && fRandom(100) < 5) || pushed) {
        state = kBirdLooking;
        stateClock = now + fRandom(2);
        velocity = TVector(0, 0, 0, 1);
        // TakeOff must come last, since it overwrites the state, clock and velocity just set for
        // looking. Without it the bird simply looks around again.
        if (fRandom(1000) < 5 || pushed) TakeOff();
    }
}

void Bird::TakeOff() {
    const float now = flock ? flock->Now() : 0;
    scared = 0;
    stateClock = now;
    velocity = TVector(0, 0, 0, 1);
    walkRates = TVector(0, 0, 0, 1);
    state = kBirdFlying;
    ShowFlying(true);
    TVector forward = frame->world.GetRow(2);
    // Replaces the climb of the heading by 0.2 to 0.4 before scaling to length 1, so a start
    // always goes upwards.
    forward.y = 0.2f + fRandomf(0.2f);
    velocity = Scaled3(TVector(forward.x, forward.y, forward.z, 1), 1);
    const TVector p = Position();
    const TVector o = flock ? flock->RandomOffset() : TVector(0, 0, 0, 1);
    target = TVector(p.x + o.x, p.y + o.y, p.z + o.z, 1);
    if (leader >= 0) {
        formation = TVector((2 + fRandom(8)) * RandomSign(), (2 + fRandom(8)) * RandomSign(), (2 + fRandom(8)) * RandomSign(), 1);
        formation.y *= 0.5f;
    } else {
        formation = TVector(0, 0, 0, 1);
    }
    if (!flock) return;
    for (Bird* other : flock->birds) {
        if (!other || other == this || !other->frame || (other->state != kBirdLooking && other->state != kBirdWalking)) continue;
        const TVector q = other->Position();
        const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
        // alarm scales a squared distance: with alarm 1 the limit is 400, that is 20 units.
        // Followers run through this code at their own start, so the alarm can spread from bird to
        // bird.
        if (dx * dx + dy * dy + dz * dz < alarm * 400) {
            other->leader = index;
            other->scared = 0;
            other->stateClock = now + fRandom(1);
        }
    }
}

void Bird::Steer(float speed, const TVector& D, float fraction) {
    velocity = Scaled3(velocity, speed);
    const TVector p = Position();
    frame->SetPos(nullptr, TVector(p.x + 2 * velocity.x, p.y + 2 * velocity.y, p.z + 2 * velocity.z, 1));
    velocity = Scaled3(velocity, 1);
    if (velocity.Slength() > 0) frame->SetOrientation(nullptr, TVector(velocity.x, velocity.y, velocity.z, 0), TVector(0, 1, 0, 0));
    TQuaternion v{0, velocity.x, velocity.y, velocity.z}, d{0, D.x, D.y, D.z};
    v.Normalize();
    d.Normalize();
    const TQuaternion lv = v.Log();
    const TQuaternion turned = (lv + (d.Log() - lv) * fraction).Exp();
    // A direction without length, as when the bird is exactly at its target, can give a non-finite
    // result; the old velocity is then kept.
    if (std::isfinite(turned.x) && std::isfinite(turned.y) && std::isfinite(turned.z))
        velocity = TVector(turned.x, turned.y, turned.z, velocity.w);
}

void Bird::StepFly(float h) {
    const float now = flock ? flock->Now() : 0;
    const float e = now - stateClock;
    if (leader >= 0 && flock && leader < int(flock->birds.size()) && flock->birds[size_t(leader)] && flock->birds[size_t(leader)]->frame) {
        const Bird& l = *flock->birds[size_t(leader)];
        TMatrix turn = l.frame->world;
        // Clearing the translation leaves the leader's rotation, so the formation offset turns
        // with the leader before its position is added.
        turn.SetRow(3, TVector(0, 0, 0, 1));
        const TVector o = turn.VectorTransform(TVector(formation.x, formation.y, formation.z, 1));
        const TVector lp = l.Position();
        target = TVector(lp.x + o.x, lp.y + o.y, lp.z + o.z, 1);
    } else if (area && !area->boxes.empty()) {
        const BirdBox& b = area->boxes[0];
        const float cx = (b.min.x + b.max.x) * 0.5f, cz = (b.min.z + b.max.z) * 0.5f;
        const float y0 = std::clamp(target.y, flock ? flock->minAltitude : target.y, flock ? flock->maxAltitude : target.y);
        // 0.5 to 1.5 degrees per step, in radians; at one degree a full circle takes 360 steps, or
        // 12 s.
        const float a = (0.5f + fRandom(1)) * 0.017453292f;
        const float x = target.x - cx, z = target.z - cz;
        target.x = cx + x * std::cos(a) - z * std::sin(a);
        target.z = cz + x * std::sin(a) + z * std::cos(a);
        target.y = y0;
    }
    const TVector p = Position();
    const TVector D(target.x - p.x, target.y - p.y, target.z - p.z, 0);
    // The turn sharpens with time in the air: 0.05 after 5 s, at most 0.2 from 20 s on.
    Steer(0.3f + fRandomf(0.2f), D, std::min(std::fabs(e * 0.01f), 0.2f));
    wingPhase += h;
    FlapWings();
    if (flock && !(flock->flags & kFlockNoLanding) && area && !area->boxes.empty() && Position().y > area->boxes[0].max.y + 30 &&
        e > 10 && leader < 0) {
        std::vector<BirdPerchArea*> open;
        for (BirdPerchArea& a : flock->areas)
            if (a.occupancy < a.capacity) open.push_back(&a);
        // Every area full: keep circling until one has room.
        if (open.empty()) return;
        BirdPerchArea* chosen = open[size_t(std::clamp(Random(int(open.size())), 0, int(open.size()) - 1))];
        target = chosen->RandomLandingPoint();
        walkRates = TVector(0, 0, 0, 1);
        state = kBirdLanding;
        // The place is moved when the descent begins, not at touchdown, so birds choosing later
        // already see it taken. Choosing the same area leaves its count unchanged.
        --area->occupancy;
        ++chosen->occupancy;
        area = chosen;
        velocity = frame->world.GetRow(2);
    }
}

void Bird::StepLand(float h) {
    const TVector p = Position();
    const TVector D(target.x - p.x, target.y - p.y, target.z - p.z, 0);
    const float d2 = D.Slength();
    // Slows the approach inside a squared distance of 30: at 15 the factor is 0.6, at 6 it is 0.3.
    const float f = d2 < 30 ? d2 * (1.0f / 30.0f) + 0.1f : 1.0f;
    Steer((0.2f + fRandomf(0.2f)) * f, D, 0.1f);
    wingPhase += h;
    FlapWings();
    // Within about 70 units of the ground target the followers are let go with scattered targets,
    // shifted upwards. Being leaderless, they can then circle and land by themselves.
    if (d2 < 5000 && flock)
        for (Bird* other : flock->birds)
            if (other && other->leader == index) {
                other->leader = -1;
                TVector o = flock->RandomOffset();
                o.y = std::fabs(o.y);
                other->target = TVector(other->target.x + o.x, other->target.y + o.y, other->target.z + o.z, 1);
            }
    if (d2 < 6) {
        frame->SetPos(nullptr, TVector(target.x, target.y, target.z, 1));
        state = kBirdWalking;
        stateClock = (flock ? flock->Now() : 0) + fRandom(3);
        ShowFlying(false);
        // Takes the heading in degrees from velocity, so it must come before velocity is cleared;
        // a flight along +x gives 90.
        angles = TVector(0, std::atan2(velocity.x, velocity.z) * 57.29578f, 0, 1);
        angleRates = TVector(0, 0, 0, 1);
        velocity = TVector(0, 0, 0, 1);
        // A leader index left here would make StepWalk take off again at once.
        leader = -1;
        lastValid = target;
    }
}

void Bird::FlapWings() {
    // The wing tips and inner wing are vertices 0 to 9 of the flying pose.
    if (!wings || !wings->vertices || wings->vertexCount < 10) return;
    // The beat follows the climb: level flight gives rate 0 and still wings, and climbing doubles
    // it. Full amplitude needs a rate above 20, a velocity.y above one third.
    float rate = velocity.y * 30;
    if (velocity.y > 0) rate *= 2;
    const float amplitude = rate > 20 ? 1.0f : 0.5f;
    const float s = std::sin(rate * wingPhase);
    // At full amplitude these four swing from -1.6 to 1.0 and the next four from 0.1 to 0.7;
    // vertices 4 and 5 stay put.
    for (int i : {0, 1, 8, 9}) wings->vertices[i].position.y = (1.3f * s - 0.3f) * amplitude;
    for (int i : {2, 3, 6, 7}) wings->vertices[i].position.y = (0.3f * s + 0.4f) * amplitude;
    wings->flags |= 8;
}

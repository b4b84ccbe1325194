/*
 * Slides frames along straight lines by stepping a fraction t between 0 and 1 for each record.
 * Update does nothing until Start has drawn the first delays; it then passes one clock reading to
 * Step for every record and sets the next departure when Step reports an arrival. Clock, frame
 * time and random source can each be replaced by a function pointer.
 */
#include "game/engine/behaviorobject/ObjectMover.h"

#include <cmath>

#include "engine3d/globals/random.h"
#include "engine3d/model/frame.h"
#include "engine3d/system/timer.h"

float ObjectMover::Random(float x) const { return random ? random(x) : fRandomf(x); }

float ObjectMover::Now() const { return now ? now() : pTimer->time; }

void ObjectMover::Place(const Record& r) const {
    if (r.frame) r.frame->SetPos(nullptr, r.start + r.way * r.t);
}

void ObjectMover::AddObject(const TVector& start, const TVector& end, int32_t state, TFrame* frame, float speed) {
    Record r{};
    r.state = state < 0 || state > 3 ? 0 : state;
    r.frame = frame;
    r.start = start;
    r.way = end - start;
    r.t = r.state == 0 ? 0.0f : r.state == 2 ? 1.0f : Random(1.0f);
    // An infinite or NaN speed would spoil t and the frame's position; with 0 a moving record
    // stays where it is.
    r.speed = std::isfinite(speed) ? speed : 0.0f;
    // A waiting record added after Start keeps this 0 and leaves as soon as an Update sees a clock
    // above it.
    r.resume = 0.0f;
    // The list grows to twice its size plus four when full.
    if (records.size() == records.capacity()) records.reserve(records.size() * 2 + 4);
    records.push_back(r);
    Place(records.back());
}

void ObjectMover::Start() {
    const float t = Now();
    for (Record& r : records) r.resume = t + Random(firstDelay);
    started = 1;
}

bool ObjectMover::Step(Record& r, float seconds, float t) {
    switch (r.state) {
        case 0:
        case 2:
            // Leaving takes up this whole step; the movement begins with the next one.
            if (t > r.resume) r.state += 1;
            return false;
        case 1:
            r.t += seconds * r.speed;
            // At speed 0.5 a step of 0.1 seconds adds 0.05, so 0.98 becomes 1.03 and is set back
            // to 1, placing the frame exactly on its end.
            if (r.t > 1.0f) {
                r.t = 1.0f, r.state = 2;
                Place(r);
                return true;
            }
            Place(r);
            return false;
        case 3:
            r.t -= seconds * r.speed;
            if (r.t < 0.0f) {
                r.t = 0.0f, r.state = 0;
                Place(r);
                return true;
            }
            Place(r);
            return false;
        default:
            return false;
    }
}

void ObjectMover::Update() {
    if (!started) return;
    const float dt = frameTime ? frameTime() : pTimer->delta;
    const float t = Now();
    // With the default pauses, an arrival at time 10 departs between 12 and 14.
    for (Record& r : records)
        if (Step(r, dt, t)) r.resume = t + pause + Random(extraPause);
}

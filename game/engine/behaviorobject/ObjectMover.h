// Moves engine frames back and forth between two points: each record waits at its start, moves
// to its end at its speed, waits there, moves back, and so on, with random pauses at the ends.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/globals/math.h"

class TFrame;

class ObjectMover {
public:
    struct Record {
        int32_t state;       // 0 waiting at the start, 1 going to the end, 2 waiting at the end, 3 going back
        TFrame* frame;
        TVector start;
        TVector way;         // end minus start
        float t;             // 0 at the start, 1 at the end
        float speed;         // of t per second
        float resume;        // the time a waiting record moves on
    };

    ObjectMover() = default;

    // Appends a record: t is 0 for state 0, 1 for state 2 and random in 0..1 for states 1 and 3;
    // the frame is placed at once.
    void AddObject(const TVector& start, const TVector& end, int32_t state, TFrame* frame, float speed);
    // Every record waits a random time up to the first-start delay, then the mover runs.
    void Start();
    // Once per frame: steps every record by the frame's time; a record that reached an end waits
    // there for the pause and a random extra.
    void Update();
    // One record's step; true when it reached an end.
    bool Step(Record& r, float seconds, float now);

    std::vector<Record> records;
    uint8_t started = 0;
    float firstDelay = 5.0f;   // the first-start delay range
    float pause = 2.0f;        // at each end
    float extraPause = 2.0f;   // random range added to the pause
    // A random value 0..x (the engine's generator unless replaced).
    float (*random)(float x) = nullptr;
    // The clock: now and the frame's time step (the engine timer's unless replaced).
    float (*now)() = nullptr;
    float (*frameTime)() = nullptr;

private:
    float Random(float x) const;
    float Now() const;
    void Place(const Record& r) const;
};

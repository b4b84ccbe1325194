// A swarm of butterflies: each rests on one of a few landing boxes beating its wings slowly, now
// and then takes off along a curved path to another box, flutters about it and settles again;
// something coming close makes the butterflies near it flee. Paced at 40 ms a step by the
// multimedia clock, at most 30 steps at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/globals/math.h"

struct ButterflySwarm;

struct Butterfly {
    float S[4] = {}, E[4] = {}, ES[4] = {};  // path start and end directions, their difference
    float c = 0, d = 0;                      // start and end lengths
    ButterflySwarm* swarm = nullptr;
    int32_t state = 0;  // 0 resting, 1 on a path, 2 returning to rest
    float position[4] = {0, 0, 0, 1};
    int32_t variant = 0;  // the drawing takes it modulo 8
    float wingAngle = 0, wingRate = 0;
    float origin[4] = {}, B[4] = {}, D[4] = {};
    float t = 0, dt = 0, h = 0;
    int32_t coolDown = 0;
    float P[4] = {}, V[4] = {}, A[4] = {};  // wander offset, velocity, acceleration
    float wanderRadius = 1, restRadius = 0.5f;
    float scratch = 0;
    float scale = 1;  // the drawing places it at position + scale x P

    void Step();
    void FlapWings();
    void Wander(float radius);
    void FollowPath();
    void StartPath(const float target[4], const float control[4], float arc);
    // Starts a path to a random point of a random landing box; nothing without boxes.
    bool FlyToRandomBox(const float control[4]);
    // A random target in a random landing box; false without boxes.
    bool RandomTarget(float target[4]) const;
};

struct ButterflyBox {
    float min[4] = {}, max[4] = {};
};

struct ButterflySwarm {
    static constexpr uint32_t kStepMs = 40;
    static constexpr int kMaxSteps = 30;

    // Runs the steps due by the multimedia clock.
    int Update();
    // Runs the steps due at `now` (ms): one per 40 ms since the last step, at most 30; a clock
    // that went backwards only takes the time. Returns the steps run.
    int Update(uint32_t now);
    // Every butterfly closer than radius to the point (the height offset added) flees.
    void Scare(const TVector& point, float radius);

    uint32_t lastStep = 0;
    float heightOffset = 0;
    float restFactor = 0.5f;
    int32_t refill = 0;
    std::vector<Butterfly> butterflies;
    std::vector<ButterflyBox> boxes;
};

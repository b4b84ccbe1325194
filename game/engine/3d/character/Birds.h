// A flock of pigeons: birds sit on perch areas, look around, walk about on the perch, take off
// when something comes near, fly to a point some distance away, circle, and land again on a
// perch area with room. Advanced in fixed steps of 1/30 s, a state machine per bird; the birds
// are engine frames with a perched and a flying pose.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/globals/math.h"

class TFrame;
class TMesh;
struct BirdFlock;

struct BirdBox {
    TVector min = TVector(0, 0, 0, 1);
    TVector max = TVector(0, 0, 0, 1);
    // x and z within the box, edges included.
    bool Holds(const TVector& p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }
};

struct BirdPerchArea {
    static constexpr int kLandingTries = 64;

    std::vector<BirdBox> boxes;
    std::vector<BirdBox> exclusions;
    int32_t occupancy = 0;
    int32_t capacity = 0;

    // Within some box and within no exclusion box (x and z).
    bool Accepts(const TVector& p) const;
    // A random point on top of a random box that the area accepts; (0, 0, 0, 1) without boxes.
    // When exclusions cover everything drawn, the last draw after kLandingTries is taken.
    TVector RandomLandingPoint() const;
};

inline constexpr int kBirdLooking = 0, kBirdWalking = 1, kBirdFlying = 4, kBirdLanding = 5;
inline constexpr int32_t kFlockNoLanding = 0x80;

struct Bird {
    TMesh* wings = nullptr;  // the flying pose's mesh; no bending without it
    float wingPhase = 0;
    int32_t index = 0;
    TVector angleRates = TVector(0, 0, 0, 1);
    TVector angles = TVector(0, 0, 0, 1);  // head pitch, heading, third
    TVector velocity = TVector(0, 0, 0, 1);
    TVector walkRates = TVector(0, 0, 0, 1);
    int32_t leader = -1;
    int32_t scared = 0;
    float alarm = 1;
    float stateClock = 0;
    TVector lastValid = TVector(0, 0, 0, 1);
    TVector target = TVector(0, 0, 0, 1);
    TVector formation = TVector(0, 0, 0, 1);
    BirdPerchArea* area = nullptr;
    BirdFlock* flock = nullptr;
    TFrame* frame = nullptr;
    TFrame* head = nullptr;
    TFrame* perched = nullptr;
    TFrame* flying = nullptr;
    int32_t state = kBirdLooking;

    TVector Position() const;
    void StepLookAround(float h);
    void StepWalk(float h);
    void StepFly(float h);
    void StepLand(float h);
    void FlapWings();
    void TakeOff();

private:
    void Steer(float speed, const TVector& toTarget, float fraction);
    void ShowFlying(bool flyingPose);
};

struct BirdFlock {
    static constexpr float kStep = 1.0f / 30.0f;
    static constexpr float kMaxDelta = 0.1f;

    // Advances by dt seconds (at most 0.1) in whole steps of 1/30 s; returns the steps run.
    int Update(float dt);
    // Marks at most one bird as scared: the first within the near radius, or within the far
    // radius by a small chance. Returns the bird's index, or -1.
    int Scare(const TVector& point, float nearRadius, float farRadius);
    // The engine time the steps count from.
    float Now() const;
    // Two birds on the same area closer than sqrt(6) are pushed apart by 0.1 each.
    void Separate();
    // A random offset for a flight target (each axis between the flight distances, random sign).
    TVector RandomOffset() const;

    float accumulator = 0;
    int32_t flags = 0;
    float minAltitude = 0, maxAltitude = 100;
    float minDistance = 10, distanceRange = 10;
    std::vector<Bird*> birds;
    std::vector<BirdPerchArea> areas;
    char frameName[64] = {};
};

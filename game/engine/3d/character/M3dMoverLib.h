// The mover library's shared values: the six tuning values of the character movement, the
// playback speed factors of the movement animations and the camera position of the current
// main location.
#pragma once

class M3dMoverLib {
public:
    // Tuning slots.
    static constexpr int kWalkFactor = 0;      // times the base walking speed
    static constexpr int kBackFactor = 1;      // times the base speed when walking backwards
    static constexpr int kRunFactor = 2;       // times the base walking speed when running
    static constexpr int kTurnRate = 3;        // radians per second of a turn on the spot
    static constexpr int kFallRate = 4;        // metres per second squared of a fall
    static constexpr int kArriveDistance = 5;  // a target this near (in units) is reached

    // Speed factors of the animations: walk, turn, run and the rest.
    static constexpr int kWalkAnimation = 0;
    static constexpr int kTurnAnimation = 1;
    static constexpr int kRunAnimation = 2;
    static constexpr int kOtherAnimation = 3;

    // Sets the tuning to 1.0, 1.0, 3.0, 1.75, 8.0 and 2.5 (every chapter change does).
    static void ResetTuning();

    static inline float tuning[6] = {1.0f, 1.0f, 3.0f, 1.75f, 8.0f, 2.5f};
    static inline float animationSpeed[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Set by a location entry to the translation of the new main location's camera.
    static inline float cameraPosition[3] = {0, 0, 0};

    // Base walking speed in scene units per second: a person's walk in a world of ten units a
    // metre (a person is about 18 units tall).
    static constexpr float kWalkSpeed = 14.0f;
    static constexpr float kUnitsPerMetre = 10.0f;
};

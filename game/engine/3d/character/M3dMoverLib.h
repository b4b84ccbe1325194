// Stand-in for the mover library's globals.
#pragma once

class M3dMoverLib {
public:
    static void ResetTuning() {
        static const float kStart[6] = {1.0f, 1.0f, 3.0f, 1.75f, 8.0f, 2.5f};
        for (int i = 0; i < 6; ++i) tuning[i] = kStart[i];
    }
    static inline float tuning[6] = {1.0f, 1.0f, 3.0f, 1.75f, 8.0f, 2.5f};
    // Set by a location entry to the translation of the new main location's camera.
    static inline float cameraPosition[3] = {0, 0, 0};
};

/*
 * Puts the six movement tuning values back to their starting numbers; animation speeds and camera
 * position stay as they are.
 */
#include "game/engine/3d/character/M3dMoverLib.h"

void M3dMoverLib::ResetTuning() {
    static const float kStart[6] = {1.0f, 1.0f, 3.0f, 1.75f, 8.0f, 2.5f};
    for (int i = 0; i < 6; ++i) tuning[i] = kStart[i];
}

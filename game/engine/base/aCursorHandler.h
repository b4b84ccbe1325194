// Stand-in for the cursor handler.
#pragma once

#include "game/engine/application/aEvent.h"

class aCursorHandler {
public:
    // 8 bytes: the current cursor index and its flag.
    int LoadSave(aFileIo* file, int mode, int) { return aLoadSaveInts(file, mode, &current, 2) ? 1 : 0; }
    int32_t current = 0;
    int32_t flag = 0;
};

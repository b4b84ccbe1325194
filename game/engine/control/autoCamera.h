// Stand-in for the automatic camera handler.
#pragma once

#include "game/engine/application/aEvent.h"

class autoCamera {
public:
    void Update() {}
    void Release() {}
    bool Clear() {
        currentChoice = 0;
        return true;
    }
    // The current choice.
    bool LoadSave(aFileIo* file, int mode, int) { return aLoadSaveInts(file, mode, &currentChoice, 1); }
    int32_t currentChoice = 0;  // a location entry sets it to 0
};

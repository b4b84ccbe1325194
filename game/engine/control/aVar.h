// Stand-in for the story variables: six typed arrays, here of plain words.
#pragma once

#include <vector>

#include "game/engine/application/aEvent.h"

class aVar {
public:
    int LoadSave(aFileIo* file, int mode, int) {
        for (auto& list : arrays)
            if (!aLoadSaveIntList(file, mode, list)) return 0;
        return 1;
    }
    std::vector<int32_t> arrays[6];
};

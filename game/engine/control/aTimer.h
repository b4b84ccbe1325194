// Stand-in for the script timers.
#pragma once

#include <algorithm>
#include <vector>

#include "game/engine/application/aEvent.h"

class aTimer {
public:
    // The framework counts the ticks of each timer after its callbacks ran.
    bool CountExecution(int) {
        ++executions;
        return false;
    }
    // The ids of the running timers.
    bool LoadSave(aFileIo* file, int mode, int, int) { return aLoadSaveIntList(file, mode, running); }
    int StopAll() {
        running.clear();
        return 1;
    }
    int executions = 0;  // ticks counted so far, whatever the timer
    std::vector<int32_t> running;
};

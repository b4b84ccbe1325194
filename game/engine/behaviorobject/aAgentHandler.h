// Stand-in for the agent handler.
#pragma once

#include <vector>

#include "game/engine/application/aEvent.h"

class aAgentHandler {
public:
    void Update() {}
    int Translate(aEvent*) { return 0; }
    int LoadSave(aFileIo* file, int mode, int) { return aLoadSaveIntList(file, mode, agents) ? 1 : 0; }
    // Deletes every agent.
    int Reset() {
        agents.clear();
        return 1;
    }
    std::vector<int32_t> agents;  // agent ids
};

// Stand-in for the behaviour handler.
#pragma once

#include <vector>

#include "game/engine/application/aEvent.h"

class aBehaviorHandler {
public:
    void Update() {}
    int Translate(aEvent* e) {
        if (e) given.push_back(*e);
        return 0;
    }
    // Deletes every behaviour object.
    int Reset() {
        given.clear();
        ++resets;
        return 1;
    }
    std::vector<aEvent> given;  // the events handed over so far
    int resets = 0;
};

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
    std::vector<aEvent> given;  // the events handed over so far
};

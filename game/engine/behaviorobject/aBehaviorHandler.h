// Stand-in for the behaviour handler.
#pragma once

class aEvent;

class aBehaviorHandler {
public:
    void Update() {}
    int Translate(aEvent*) { return 0; }
};

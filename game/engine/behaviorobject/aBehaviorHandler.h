// Stand-ins for the behaviour, agent and waypoint handlers.
#pragma once

class aEvent;

class aBehaviorHandler {
public:
    void Update() {}
    int Translate(aEvent*) { return 0; }
};

class aAgentHandler {
public:
    void Update() {}
    int Translate(aEvent*) { return 0; }
};

class aWayHandler {};

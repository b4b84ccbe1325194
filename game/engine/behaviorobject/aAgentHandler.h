// Stand-in for the agent handler.
#pragma once

class aEvent;

class aAgentHandler {
public:
    void Update() {}
    int Translate(aEvent*) { return 0; }
};

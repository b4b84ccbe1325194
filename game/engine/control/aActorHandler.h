// Stand-in for the actor handler.
#pragma once

class aActorHandler {
public:
    int Init() { return 1; }
};

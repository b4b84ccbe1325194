// Stand-in for the collision handler.
#pragma once

class aCollisionHandler {
public:
    int Init() { return 1; }
};

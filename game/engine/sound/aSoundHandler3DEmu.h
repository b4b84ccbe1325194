// Stand-in for the 3D sound placement.
#pragma once

class aSoundHandler3DEmu {
public:
    virtual ~aSoundHandler3DEmu() = default;
    virtual void Update(int) {}
};

// Stand-in for the location sound handler.
#pragma once

class aSoundHandler {
public:
    virtual ~aSoundHandler() = default;
    virtual void Update(int) {}
};

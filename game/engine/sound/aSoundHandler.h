// Stand-ins for the sound layer: the handlers and the sound functions the framework calls.
#pragma once

#include "platform/windef.h"

class aSoundHandler {
public:
    virtual ~aSoundHandler() = default;
    virtual void Update(int) {}
};

class aSoundHandler3DEmu {
public:
    virtual ~aSoundHandler3DEmu() = default;
    virtual void Update(int) {}
};

inline void NoiceInit(HWND) {}
inline void NoicePoll() {}
inline int NoiceIdPlay(int, int, int) { return 0; }
inline void NoiceRelease() {}

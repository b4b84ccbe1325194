// Stand-ins for the sound functions the framework calls.
#pragma once

#include "platform/windef.h"

inline void NoiceInit(HWND) {}
inline void NoicePoll() {}
inline int NoiceIdPlay(int, int, int) { return 0; }
inline void NoiceRelease() {}

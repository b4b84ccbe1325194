// The engine library's entry routine. Every engine service is a static object of the library,
// built when it is loaded and destroyed when it is unloaded; the routine itself has nothing to do.
#pragma once

#include "platform/windef.h"

// Returns TRUE for every reason (attach, detach, thread attach and detach).
BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

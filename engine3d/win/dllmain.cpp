// Library entry routine.
#include "engine3d/win/dllmain.h"

BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

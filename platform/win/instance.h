// One running copy per program: a lock held for the life of the process in the user's runtime
// folder (XDG_RUNTIME_DIR, else /tmp), named after the window class. It stands for the check
// that a window of that class exists.
#pragma once

#include "platform/windef.h"

// TRUE when this process now holds the lock of that name (or already held it); FALSE when
// another running process holds it. A lock that cannot be made at all does not stop the program.
BOOL AcquireInstanceLock(LPCSTR name);
// One running copy per folder as well, whatever runtime folder each copy has: a lock on the
// current folder itself (nothing is written into it). TRUE when this process now holds it (or
// already held it), FALSE when another running process holds it; a folder that cannot be
// opened does not stop the program.
BOOL AcquireFolderInstanceLock();
// Gives both locks up (also done by the end of the process).
void ReleaseInstanceLock();

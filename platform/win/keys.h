// The one key table: each host key with its Windows virtual-key code, its set-1 scan code and
// its DirectInput key code. Key files store these numbers, so they keep the documented values.
#pragma once

#include "platform/windef.h"

struct KeyCode {
  int hostKey;        // SDL scancode
  BYTE vk;            // virtual key sent in WM_KEYDOWN / WM_KEYUP (VK_SHIFT for both shifts)
  BYTE vkSided;       // left/right virtual key (VK_LSHIFT...), or the same as vk
  BYTE scan;          // set-1 scan code (bits 16-23 of the key message's lParam)
  BOOL extended;      // the E0 prefix (bit 24 of lParam)
  BYTE dik;           // DirectInput key code (index into the 256-byte keyboard state)
};

// The row of a host key, or null for keys the table does not know.
const KeyCode* KeyFromHostKey(int hostKey);
// The first row with that virtual key (plain or sided), or null.
const KeyCode* KeyFromVirtualKey(UINT vk);
// The row with that DirectInput key code, or null.
const KeyCode* KeyFromDik(UINT dik);
// Every row, for iteration.
const KeyCode* KeyTable(int* count);

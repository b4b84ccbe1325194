// Keyboard accelerator tables: a key (with Shift, Control and Alt as given) that stands for a
// menu command. The host program's tables are registered under its instance and a number, as
// resources are in a program file, and found again by LoadAcceleratorsA.
#pragma once

#include <cstdint>

#include "platform/win/window.h"

inline constexpr uint8_t FVIRTKEY = 0x01, FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10;

struct ACCEL {
  uint8_t fVirt;  // FVIRTKEY: key is a virtual-key code; else a character
  WORD key;
  WORD cmd;
};

struct HACCEL__;
using HACCEL = HACCEL__*;

// Keeps a copy of the table under (instance, id); a second registration replaces the first.
// A null instance is the program itself.
BOOL RegisterAcceleratorTable(HINSTANCE instance, uintptr_t id, const ACCEL* entries, int count);
// The table registered under (instance, the number in name); null when there is none.
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
// A key-down (or system key-down) message with a virtual-key entry whose key and modifiers
// match, or a character message with a character entry, is sent to hwnd as WM_COMMAND with the
// entry's command in the low word and 1 in the high word; returns 1 then, else 0.
int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg);

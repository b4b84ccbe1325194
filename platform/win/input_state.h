// Shared between platform/win and platform/dinput: the SDL event pump and the input state it
// keeps. Not for code above the platform layer.
#pragma once

#include "platform/win/keys.h"
#include "platform/windef.h"

// Starts SDL's video and event subsystems once; false when SDL cannot start.
bool WinEnsureVideo();
// Moves every waiting SDL event into the message queue (keys, mouse, focus, close).
void WinPumpEvents();
// The key is held now: the live host keyboard, or a state set by a test.
bool WinKeyDown(const KeyCode& key);
// Mouse movement (x, y in pixels, z in wheel units of 120 a notch) since the last call.
void WinTakeMouseMotion(LONG* dx, LONG* dy, LONG* dz);
// Mouse button i (0 left, 1 right, 2 middle, 3 fourth) is held.
bool WinMouseButtonDown(int i);

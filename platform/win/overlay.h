// What the window layer draws over a window's frame: the open pop-ups of its menu loop (and its
// menu bar while that is open) and its open dialog boxes. Presentation calls it on the picture it
// is about to show, in client pixels.
#pragma once

#include <cstdint>

#include "platform/win/window.h"

// Nothing is open over any window (cheap; safe from any thread).
bool WinNothingOpen();
// Draws what is open over the top-level window onto a width x height picture of 0xAARRGGBB
// pixels, rows pitch bytes apart. Window thread only.
void WinDrawOverlays(HWND hwnd, uint32_t* pixels, int width, int height, int pitch);

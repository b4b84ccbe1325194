// Icons: pictures the program registers under its instance and a number, as resources are kept
// in a program file, found again by LoadIconA. A window class's icon becomes its window's icon.
#pragma once

#include <cstdint>

#include "platform/win/window.h"

// Keeps a copy of a width x height picture (0xAARRGGBB, rows from the top) under (instance, id);
// a second registration replaces the picture. A null instance is the program itself.
BOOL RegisterIconResource(HINSTANCE instance, uintptr_t id, int width, int height, const uint32_t* argb);
// The icon registered under (instance, the number in name); null when there is none. Every load
// of one resource gives the same icon, which lives as long as the program.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// Icons from resources are shared: TRUE, and the icon stays usable.
BOOL DestroyIcon(HICON icon);
// The picture of an icon; false for a null icon.
bool GetIconPicture(HICON icon, int* width, int* height, const uint32_t** argb);

// Class values of a window (GCLP_HICON only): the icon its class was registered with.
inline constexpr int GCLP_HICON = -14;
uintptr_t GetClassLongPtrA(HWND hwnd, int index);

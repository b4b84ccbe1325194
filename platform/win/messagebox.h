// Message boxes: a real box when a display is available, else the text on standard error.
#pragma once

#include "platform/windef.h"

// Buttons (low four bits of the type).
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_YESNO = 0x00000004;
// Icons.
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows text under caption (null: "Error") and waits for a button. Without a display (no
// DISPLAY or WAYLAND_DISPLAY, or SDL's dummy video driver) the box is written to standard error
// as "<caption>: <text>" and the first button's result is returned. The owner is ignored.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

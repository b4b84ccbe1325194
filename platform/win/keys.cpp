// The key table and its look-ups.
#include "platform/win/keys.h"

#include <SDL.h>

#include "platform/win/window.h"

namespace {

// DirectInput codes equal the set-1 scan code, with 0x80 added for the E0-prefixed keys; Pause is
// the exception (scan 0x45 like Num Lock, DirectInput code 0xC5).
constexpr KeyCode K(int host, UINT vk, UINT scan, bool ext = false, UINT sided = 0, int dik = -1) {
  // Left Ctrl, scan 0x1D and not extended, keeps 0x1D as its DirectInput code; right Ctrl is
  // extended and gets 0x1D | 0x80 = 0x9D. A dik of 0 or more overrides this rule. With sided left
  // at 0, vkSided repeats vk, so a key without a left or right form matches the same number in
  // both fields.
  return KeyCode{host, static_cast<BYTE>(vk), static_cast<BYTE>(sided ? sided : vk),
                 static_cast<BYTE>(scan), ext ? TRUE : FALSE,
                 static_cast<BYTE>(dik >= 0 ? dik : (ext ? (scan | 0x80) : scan))};
}

// Row order matters, because the look-ups return the first match: VK_SHIFT, VK_CONTROL and VK_MENU
// find the left key, and VK_RETURN finds the main Enter before the keypad's. Scan codes repeat
// (both Enters have 0x1C) and only the extended flag tells such rows apart, while each DirectInput
// code occurs once. Num Lock is extended yet passes its code 0x45 explicitly; the rule in K would
// give 0xC5, which is Pause's code. Keypad digits have their VK_NUMPAD codes here whatever the
// state of Num Lock.
constexpr KeyCode kTable[] = {
    K(SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01),
    K(SDL_SCANCODE_1, '1', 0x02), K(SDL_SCANCODE_2, '2', 0x03), K(SDL_SCANCODE_3, '3', 0x04),
    K(SDL_SCANCODE_4, '4', 0x05), K(SDL_SCANCODE_5, '5', 0x06), K(SDL_SCANCODE_6, '6', 0x07),
    K(SDL_SCANCODE_7, '7', 0x08), K(SDL_SCANCODE_8, '8', 0x09), K(SDL_SCANCODE_9, '9', 0x0A),
    K(SDL_SCANCODE_0, '0', 0x0B),
    K(SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C), K(SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D),
    K(SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E), K(SDL_SCANCODE_TAB, VK_TAB, 0x0F),
    K(SDL_SCANCODE_Q, 'Q', 0x10), K(SDL_SCANCODE_W, 'W', 0x11), K(SDL_SCANCODE_E, 'E', 0x12),
    K(SDL_SCANCODE_R, 'R', 0x13), K(SDL_SCANCODE_T, 'T', 0x14), K(SDL_SCANCODE_Y, 'Y', 0x15),
    K(SDL_SCANCODE_U, 'U', 0x16), K(SDL_SCANCODE_I, 'I', 0x17), K(SDL_SCANCODE_O, 'O', 0x18),
    K(SDL_SCANCODE_P, 'P', 0x19),
    K(SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A), K(SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B),
    K(SDL_SCANCODE_RETURN, VK_RETURN, 0x1C),
    K(SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, false, VK_LCONTROL),
    K(SDL_SCANCODE_A, 'A', 0x1E), K(SDL_SCANCODE_S, 'S', 0x1F), K(SDL_SCANCODE_D, 'D', 0x20),
    K(SDL_SCANCODE_F, 'F', 0x21), K(SDL_SCANCODE_G, 'G', 0x22), K(SDL_SCANCODE_H, 'H', 0x23),
    K(SDL_SCANCODE_J, 'J', 0x24), K(SDL_SCANCODE_K, 'K', 0x25), K(SDL_SCANCODE_L, 'L', 0x26),
    K(SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27), K(SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28),
    K(SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29),
    K(SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false, VK_LSHIFT),
    K(SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B),
    K(SDL_SCANCODE_Z, 'Z', 0x2C), K(SDL_SCANCODE_X, 'X', 0x2D), K(SDL_SCANCODE_C, 'C', 0x2E),
    K(SDL_SCANCODE_V, 'V', 0x2F), K(SDL_SCANCODE_B, 'B', 0x30), K(SDL_SCANCODE_N, 'N', 0x31),
    K(SDL_SCANCODE_M, 'M', 0x32),
    K(SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33), K(SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34),
    K(SDL_SCANCODE_SLASH, VK_OEM_2, 0x35),
    K(SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, false, VK_RSHIFT),
    K(SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37),
    K(SDL_SCANCODE_LALT, VK_MENU, 0x38, false, VK_LMENU),
    K(SDL_SCANCODE_SPACE, VK_SPACE, 0x39), K(SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A),
    K(SDL_SCANCODE_F1, VK_F1 + 0, 0x3B), K(SDL_SCANCODE_F2, VK_F1 + 1, 0x3C),
    K(SDL_SCANCODE_F3, VK_F1 + 2, 0x3D), K(SDL_SCANCODE_F4, VK_F1 + 3, 0x3E),
    K(SDL_SCANCODE_F5, VK_F1 + 4, 0x3F), K(SDL_SCANCODE_F6, VK_F1 + 5, 0x40),
    K(SDL_SCANCODE_F7, VK_F1 + 6, 0x41), K(SDL_SCANCODE_F8, VK_F1 + 7, 0x42),
    K(SDL_SCANCODE_F9, VK_F1 + 8, 0x43), K(SDL_SCANCODE_F10, VK_F10, 0x44),
    K(SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, true, 0, 0x45),
    K(SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46),
    K(SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, 0x47), K(SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, 0x48),
    K(SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, 0x49), K(SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A),
    K(SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, 0x4B), K(SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, 0x4C),
    K(SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, 0x4D), K(SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E),
    K(SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, 0x4F), K(SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, 0x50),
    K(SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, 0x51), K(SDL_SCANCODE_KP_0, VK_NUMPAD0 + 0, 0x52),
    K(SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53),
    K(SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56),
    K(SDL_SCANCODE_F11, VK_F11, 0x57), K(SDL_SCANCODE_F12, VK_F12, 0x58),
    K(SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true),
    K(SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true, VK_RCONTROL),
    K(SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, true),
    K(SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, true),
    K(SDL_SCANCODE_RALT, VK_MENU, 0x38, true, VK_RMENU),
    K(SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, false, 0, 0xC5),
    K(SDL_SCANCODE_HOME, VK_HOME, 0x47, true), K(SDL_SCANCODE_UP, VK_UP, 0x48, true),
    K(SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, true), K(SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true),
    K(SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, true), K(SDL_SCANCODE_END, VK_END, 0x4F, true),
    K(SDL_SCANCODE_DOWN, VK_DOWN, 0x50, true), K(SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, true),
    K(SDL_SCANCODE_INSERT, VK_INSERT, 0x52, true), K(SDL_SCANCODE_DELETE, VK_DELETE, 0x53, true),
    K(SDL_SCANCODE_LGUI, VK_LWIN, 0x5B, true), K(SDL_SCANCODE_RGUI, VK_RWIN, 0x5C, true),
    K(SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D, true),
};
// Taken from the array itself, so adding a row needs no second change.
constexpr int kCount = static_cast<int>(sizeof(kTable) / sizeof(kTable[0]));

}  // namespace

// A linear search over the static table. The returned row lives as long as the program and must
// not be freed.
const KeyCode* KeyFromHostKey(int hostKey) {
  for (const KeyCode& k : kTable)
    if (k.hostKey == hostKey) return &k;
  return nullptr;
}

// Either field may match. VK_RSHIFT passes over the left shift's row, which holds VK_SHIFT and
// VK_LSHIFT, and stops at the right one. Plain VK_SHIFT stops at the left shift, so the row found
// describes that one physical key; code that needs both sides has to ask for each sided code or
// walk KeyTable.
const KeyCode* KeyFromVirtualKey(UINT vk) {
  for (const KeyCode& k : kTable)
    if (k.vk == vk || k.vkSided == vk) return &k;
  return nullptr;
}

// The whole UINT is compared with a byte, so a value above 0xFF finds nothing instead of wrapping
// round to another key.
const KeyCode* KeyFromDik(UINT dik) {
  for (const KeyCode& k : kTable)
    if (k.dik == dik) return &k;
  return nullptr;
}

// The count is optional. Rows come in table order, the same order in which the look-ups search.
const KeyCode* KeyTable(int* count) {
  if (count) *count = kCount;
  return kTable;
}

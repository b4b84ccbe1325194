// DirectInput 7 keyboard and mouse devices over the host keyboard and mouse state
// (platform/win pumps the host events). Immediate state only: buffered data is never read.
#pragma once

#include "platform/windef.h"

// DirectInput key codes: index into the 256-byte keyboard state (bit 0x80 = held).
inline constexpr BYTE DIK_ESCAPE = 0x01, DIK_1 = 0x02, DIK_2 = 0x03, DIK_3 = 0x04, DIK_4 = 0x05;
inline constexpr BYTE DIK_5 = 0x06, DIK_6 = 0x07, DIK_7 = 0x08, DIK_8 = 0x09, DIK_9 = 0x0A;
// The digits run 1 to 9 and then 0, so digits 1 to 9 have code digit + 1 but 0 has 0x0B.
inline constexpr BYTE DIK_0 = 0x0B, DIK_MINUS = 0x0C, DIK_EQUALS = 0x0D, DIK_BACK = 0x0E;
// Letters follow the rows of the keyboard, not the alphabet, so a code can't be computed from a
// character.
inline constexpr BYTE DIK_TAB = 0x0F, DIK_Q = 0x10, DIK_W = 0x11, DIK_E = 0x12, DIK_R = 0x13;
inline constexpr BYTE DIK_T = 0x14, DIK_Y = 0x15, DIK_U = 0x16, DIK_I = 0x17, DIK_O = 0x18;
inline constexpr BYTE DIK_P = 0x19, DIK_LBRACKET = 0x1A, DIK_RBRACKET = 0x1B, DIK_RETURN = 0x1C;
inline constexpr BYTE DIK_LCONTROL = 0x1D, DIK_A = 0x1E, DIK_S = 0x1F, DIK_D = 0x20, DIK_F = 0x21;
inline constexpr BYTE DIK_G = 0x22, DIK_H = 0x23, DIK_J = 0x24, DIK_K = 0x25, DIK_L = 0x26;
inline constexpr BYTE DIK_SEMICOLON = 0x27, DIK_APOSTROPHE = 0x28, DIK_GRAVE = 0x29;
inline constexpr BYTE DIK_LSHIFT = 0x2A, DIK_BACKSLASH = 0x2B, DIK_Z = 0x2C, DIK_X = 0x2D;
inline constexpr BYTE DIK_C = 0x2E, DIK_V = 0x2F, DIK_B = 0x30, DIK_N = 0x31, DIK_M = 0x32;
inline constexpr BYTE DIK_COMMA = 0x33, DIK_PERIOD = 0x34, DIK_SLASH = 0x35, DIK_RSHIFT = 0x36;
inline constexpr BYTE DIK_MULTIPLY = 0x37, DIK_LMENU = 0x38, DIK_SPACE = 0x39, DIK_CAPITAL = 0x3A;
inline constexpr BYTE DIK_F1 = 0x3B, DIK_F2 = 0x3C, DIK_F3 = 0x3D, DIK_F4 = 0x3E, DIK_F5 = 0x3F;
inline constexpr BYTE DIK_F6 = 0x40, DIK_F7 = 0x41, DIK_F8 = 0x42, DIK_F9 = 0x43, DIK_F10 = 0x44;
// Keypad codes also go by position (7 8 9, 4 5 6, 1 2 3, 0), so adding a digit to DIK_NUMPAD0
// gives the wrong key.
inline constexpr BYTE DIK_NUMLOCK = 0x45, DIK_SCROLL = 0x46, DIK_NUMPAD7 = 0x47, DIK_NUMPAD8 = 0x48;
inline constexpr BYTE DIK_NUMPAD9 = 0x49, DIK_SUBTRACT = 0x4A, DIK_NUMPAD4 = 0x4B;
inline constexpr BYTE DIK_NUMPAD5 = 0x4C, DIK_NUMPAD6 = 0x4D, DIK_ADD = 0x4E, DIK_NUMPAD1 = 0x4F;
inline constexpr BYTE DIK_NUMPAD2 = 0x50, DIK_NUMPAD3 = 0x51, DIK_NUMPAD0 = 0x52;
// F11 and F12 don't continue from F10 at 0x44, so a loop over the function keys needs two ranges.
inline constexpr BYTE DIK_DECIMAL = 0x53, DIK_OEM_102 = 0x56, DIK_F11 = 0x57, DIK_F12 = 0x58;
// Many codes from here on are another key's code with 0x80 added: DIK_RETURN 0x1C gives
// DIK_NUMPADENTER 0x9C, and DIK_NUMPAD8 0x48 gives DIK_UP 0xC8. That bit belongs to the index and
// is unrelated to the 0x80 stored in a held key's byte.
inline constexpr BYTE DIK_NUMPADENTER = 0x9C, DIK_RCONTROL = 0x9D, DIK_DIVIDE = 0xB5;
inline constexpr BYTE DIK_SYSRQ = 0xB7, DIK_RMENU = 0xB8, DIK_PAUSE = 0xC5, DIK_HOME = 0xC7;
inline constexpr BYTE DIK_UP = 0xC8, DIK_PRIOR = 0xC9, DIK_LEFT = 0xCB, DIK_RIGHT = 0xCD;
inline constexpr BYTE DIK_END = 0xCF, DIK_DOWN = 0xD0, DIK_NEXT = 0xD1, DIK_INSERT = 0xD2;
inline constexpr BYTE DIK_DELETE = 0xD3, DIK_LWIN = 0xDB, DIK_RWIN = 0xDC, DIK_APPS = 0xDD;

// Result codes that callers test.
inline constexpr HRESULT DI_OK = S_OK;
// A success code: SUCCEEDED accepts it, but a comparison with DI_OK does not. Acquire and
// Unacquire return it when the device is already in the requested state.
inline constexpr HRESULT DI_NOEFFECT = S_FALSE;
// Returned by the read that discovers the loss of the foreground; the device is then unacquired
// and needs a new Acquire.
inline constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
inline constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
inline constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);
inline constexpr HRESULT DIERR_NOTINITIALIZED = static_cast<HRESULT>(0x80070015u);
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);

// Cooperative levels.
inline constexpr DWORD DISCL_EXCLUSIVE = 0x1, DISCL_NONEXCLUSIVE = 0x2;
// SetCooperativeLevel wants one flag from this pair and one from the pair above.
inline constexpr DWORD DISCL_FOREGROUND = 0x4, DISCL_BACKGROUND = 0x8;

inline constexpr DWORD DIRECTINPUT_VERSION = 0x0700;

// SetDataFormat reads only dwDataSize, which must equal the byte count of the device's state.
struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;
  DWORD dwDataSize;
  DWORD dwNumObjs;
  const void* rgodf;
};
// The standard formats: 256 key bytes; three 32-bit axes and four button bytes.
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIMouse;

// 16 bytes, the same as dwDataSize in c_dfDIMouse; GetDeviceState refuses any other size for a
// mouse. The axes carry movement, not a position, and a held button is 0x80.
struct DIMOUSESTATE {
  LONG lX, lY, lZ;
  BYTE rgbButtons[4];
};

// dwHeaderSize is the size of this struct (16 bytes), while dwSize is that of the whole property
// struct holding it (20 for DIPROPDWORD). SetProperty checks both before it reads past the header.
struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj;
  DWORD dwHow;
};
struct DIPROPDWORD {
  // Must stay the first member: SetProperty receives a pointer to it and casts that back to
  // DIPROPDWORD.
  DIPROPHEADER diph;
  DWORD dwData;
};
inline constexpr DWORD DIPH_DEVICE = 0;
// Property ids are small numbers passed where a GUID reference is expected.
using REFDIPROP = const GUID&;
extern const GUID& DIPROP_BUFFERSIZE;

extern const GUID GUID_SysMouse;
extern const GUID GUID_SysKeyboard;

// The expected order is SetDataFormat, SetCooperativeLevel, Acquire, then repeated GetDeviceState.
// The format can't be changed while the device is acquired, and Acquire fails until one is set.
class IDirectInputDevice7 : public IUnknown {
 public:
  virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
  virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD flags) = 0;
  virtual HRESULT SetProperty(REFDIPROP property, const DIPROPHEADER* header) = 0;
  virtual HRESULT Acquire() = 0;
  virtual HRESULT Unacquire() = 0;
  virtual HRESULT GetDeviceState(DWORD size, LPVOID data) = 0;
};
using IDirectInputDevice7A = IDirectInputDevice7;
using LPDIRECTINPUTDEVICE7 = IDirectInputDevice7*;

class IDirectInput7 : public IUnknown {
 public:
  // On success out receives an object holding one reference, which the caller must release; for an
  // unknown GUID it is set to null.
  virtual HRESULT CreateDevice(REFGUID device, IDirectInputDevice7** out, IUnknown* outer) = 0;
};
using IDirectInput7A = IDirectInput7;
using LPDIRECTINPUT7 = IDirectInput7*;

// Fails with DIERR_NOTINITIALIZED when version is above DIRECTINPUT_VERSION; lower versions are
// accepted.
HRESULT DirectInputCreateA(HINSTANCE instance, DWORD version, IDirectInput7** out,
                           IUnknown* outer);

// The keyboard state as DirectInput reports it, without a device (0x80 per held key).
void DinputReadKeyboard(BYTE state[256]);

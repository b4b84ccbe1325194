// DirectInput devices reading the host state kept by platform/win.
#include "platform/dinput/dinput.h"

#include <atomic>
#include <cstring>

#include "platform/win/input_state.h"
#include "platform/win/keys.h"
#include "platform/win/window.h"

// Serves DirectInput keyboard and mouse calls by polling host state at the moment of each read.
// DirectInputCreateA makes an Input, whose CreateDevice makes a Device for one of two GUIDs, and a
// keyboard flag set at construction steers that Device's checks and reads. A caller sets the data
// format, then acquires, then polls GetDeviceState; a foreground device drops its acquisition when
// a read finds another window active. Objects start with one reference and delete themselves when
// the last is released.
const DIDATAFORMAT c_dfDIKeyboard{sizeof(DIDATAFORMAT), 16, 0x2, 256, 256, nullptr};
const DIDATAFORMAT c_dfDIMouse{sizeof(DIDATAFORMAT), 16, 0x2, 16, 7, nullptr};

const GUID GUID_SysMouse{0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0}};
const GUID GUID_SysKeyboard{0x6F1D2B61, 0xD5A0, 0x11CF,
                            {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0}};
static const GUID kPropBufferSize{1, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const GUID& DIPROP_BUFFERSIZE = kPropBufferSize;

void DinputReadKeyboard(BYTE state[256]) {
  WinPumpEvents();
  // Cleared first because the loop only sets held keys; if two table entries share a dik, either
  // one held marks it.
  std::memset(state, 0, 256);
  int n = 0;
  const KeyCode* table = KeyTable(&n);
  for (int i = 0; i < n; ++i)
    if (WinKeyDown(table[i])) state[table[i].dik] = 0x80;
}

namespace {

template <class Base>
class RefCounted : public Base {
 public:
  HRESULT QueryInterface(REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

class Device final : public RefCounted<IDirectInputDevice7> {
 public:
  explicit Device(bool keyboard) : keyboard_(keyboard) {}

  HRESULT SetDataFormat(const DIDATAFORMAT* format) override {
    if (!format) return DIERR_INVALIDPARAM;
    if (acquired_) return DIERR_INVALIDPARAM;
    // The size alone identifies the format: 256 key bytes, or 16 bytes of three 4-byte axes and
    // four buttons.
    DWORD want = keyboard_ ? 256u : 16u;
    if (format->dwDataSize != want) return DIERR_INVALIDPARAM;
    formatSet_ = true;
    return DI_OK;
  }

  HRESULT SetCooperativeLevel(HWND hwnd, DWORD flags) override {
    bool exclusive = flags & DISCL_EXCLUSIVE, shared = flags & DISCL_NONEXCLUSIVE;
    bool fore = flags & DISCL_FOREGROUND, back = flags & DISCL_BACKGROUND;
    // Exactly one flag of each pair is required: 0x5 (exclusive, foreground) passes, while 0x7
    // fails because both sharing flags are set.
    if (exclusive == shared || fore == back) return DIERR_INVALIDPARAM;
    if (!IsWindow(hwnd)) return E_HANDLE;
    level_ = flags;
    hwnd_ = hwnd;
    return DI_OK;
  }

  HRESULT SetProperty(REFDIPROP property, const DIPROPHEADER* header) override {
    if (!header || header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
    if (!IsEqualGUID(property, DIPROP_BUFFERSIZE) || header->dwSize != sizeof(DIPROPDWORD))
      return DIERR_INVALIDPARAM;
    bufferSize_ = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
    return DI_OK;
  }

  HRESULT Acquire() override {
    if (!formatSet_) return DIERR_INVALIDPARAM;
    // Tested before the already-acquired case, so a foreground device that is still acquired gets
    // this error, not DI_NOEFFECT, while its window is inactive.
    if ((level_ & DISCL_FOREGROUND) && GetActiveWindow() != hwnd_) return DIERR_OTHERAPPHASPRIO;
    if (acquired_) return DI_NOEFFECT;
    acquired_ = true;
    if (!keyboard_) {
      LONG dx, dy, dz;
      WinTakeMouseMotion(&dx, &dy, &dz);  // movement before the acquisition is not reported
    }
    return DI_OK;
  }

  HRESULT Unacquire() override {
    if (!acquired_) return DI_NOEFFECT;
    acquired_ = false;
    return DI_OK;
  }

  HRESULT GetDeviceState(DWORD size, LPVOID data) override {
    if (!data) return DIERR_INVALIDPARAM;
    if (!acquired_) return DIERR_NOTACQUIRED;
    if ((level_ & DISCL_FOREGROUND) && GetActiveWindow() != hwnd_) {
      // Only the first read after losing the foreground returns DIERR_INPUTLOST; later ones return
      // DIERR_NOTACQUIRED until Acquire succeeds.
      acquired_ = false;
      return DIERR_INPUTLOST;
    }
    if (keyboard_) {
      if (size != 256) return DIERR_INVALIDPARAM;
      DinputReadKeyboard(static_cast<BYTE*>(data));
      return DI_OK;
    }
    if (size != sizeof(DIMOUSESTATE)) return DIERR_INVALIDPARAM;
    // Events are pumped before the motion and buttons are read, so the state includes input still
    // waiting in the host queue.
    WinPumpEvents();
    DIMOUSESTATE state{};
    WinTakeMouseMotion(&state.lX, &state.lY, &state.lZ);
    for (int i = 0; i < 4; ++i) state.rgbButtons[i] = WinMouseButtonDown(i) ? 0x80 : 0;
    std::memcpy(data, &state, sizeof state);
    return DI_OK;
  }

 private:
  bool keyboard_;
  bool formatSet_ = false;
  bool acquired_ = false;
  // Stays 0 until SetCooperativeLevel succeeds, and with 0 the foreground checks are skipped.
  DWORD level_ = 0;
  HWND hwnd_ = nullptr;
  DWORD bufferSize_ = 0;
};

class Input final : public RefCounted<IDirectInput7> {
 public:
  HRESULT CreateDevice(REFGUID which, IDirectInputDevice7** out, IUnknown*) override {
    if (!out) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (IsEqualGUID(which, GUID_SysKeyboard))
      *out = new Device(true);
    else if (IsEqualGUID(which, GUID_SysMouse))
      *out = new Device(false);
    else
      return DIERR_INVALIDPARAM;
    return DI_OK;
  }
};

}  // namespace

HRESULT DirectInputCreateA(HINSTANCE, DWORD version, IDirectInput7** out, IUnknown*) {
  if (!out) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (version > DIRECTINPUT_VERSION) return DIERR_NOTINITIALIZED;
  WinEnsureVideo();
  *out = new Input;
  return DI_OK;
}

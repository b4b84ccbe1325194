// DirectInput keyboard and mouse.
#include "engine3d/win/dxinput.h"

#include <cstring>

#include "engine3d/system/log.h"
#include "platform/dinput/dinput.h"

namespace {

// One set of devices for the whole library, whatever the number of input objects.
struct SharedInput {
  IDirectInput7* input = nullptr;
  IDirectInputDevice7* mouse = nullptr;
  IDirectInputDevice7* keyboard = nullptr;
  // Init stores this before SetUp runs, because DirectInputCreateA needs it.
  HINSTANCE instance = nullptr;
  int acquire = 1;
  DIMOUSESTATE mouseState{};
  BYTE keys[256] = {};
};
SharedInput shared;

// Takes the pointer by reference so that it ends up null, and a second call then does nothing. The
// device is unacquired before its reference is dropped.
void ReleaseDevice(IDirectInputDevice7*& device) {
  if (!device) return;
  device->Unacquire();
  device->Release();
  device = nullptr;
}

// Logs the text of a failed set-up step and passes its result on.
HRESULT Step(HRESULT result, const char* failure) {
  if (FAILED(result)) pLog->Add("%s", failure);
  return result;
}

// Creates each object only when it is missing, so a later mode change reuses the devices and just
// sets format and level again. The first failure ends the sequence and keeps what was made, and
// the next call carries on from there. DirectInput refuses a new format or level on an acquired
// device.
HRESULT SetUp(HWND window, DWORD level) {
  HRESULT r = S_OK;
  if (!shared.input &&
      FAILED(r = Step(DirectInputCreateA(shared.instance, DIRECTINPUT_VERSION, &shared.input, nullptr),
                      "InitDirectInput mouse error: DirectInput register failed.")))
    return r;
  if (!shared.mouse &&
      FAILED(r = Step(shared.input->CreateDevice(GUID_SysMouse, &shared.mouse, nullptr),
                      "InitDirectInput mouse error: Unable to obtain system device interface.")))
    return r;
  if (FAILED(r = Step(shared.mouse->SetDataFormat(&c_dfDIMouse), "InitDirectInput mouse error: Unable to set data format.")))
    return r;
  if (FAILED(r = Step(shared.mouse->SetCooperativeLevel(window, level),
                      "InitDirectInput mouse error: Unable to set cooperative level.")))
    return r;
  if (!shared.keyboard &&
      FAILED(r = Step(shared.input->CreateDevice(GUID_SysKeyboard, &shared.keyboard, nullptr),
                      "InitDirectInput keyboard error: Unable to obtain system device interface.")))
    return r;
  // This format gives one byte per key code, 256 in all, which is why the key tables have that
  // size.
  if (FAILED(r = Step(shared.keyboard->SetDataFormat(&c_dfDIKeyboard),
                      "InitDirectInput keyboard error: Unable to set data format.")))
    return r;
  return Step(shared.keyboard->SetCooperativeLevel(window, level),
              "InitDirectInput keyboard error: Unable to set cooperative level.");
}

}  // namespace

TDxControls::~TDxControls() { analogs.DeleteAll(); }

int TDxControls::IsKey(int code) {
  if (code < 0 || code > 255) return 0;  // no such key: never read beside the table
  // A held key gives 128, not 1, so callers test for nonzero.
  return keys[code] & 0x80;
}

TDxInput::TDxInput() {
  controls = new TDxControls;
  controls->mouse.scale = 0.002f;
}

TDxInput::~TDxInput() {
  // Both devices go before the DirectInput object that created them. The set is shared, so
  // destroying one input object takes the devices from any other.
  ReleaseDevice(shared.mouse);
  ReleaseDevice(shared.keyboard);
  if (shared.input) shared.input->Release(), shared.input = nullptr;
  shared = SharedInput();  // the states read go with the devices
  delete static_cast<TDxControls*>(controls);
  controls = nullptr;
}

int TDxInput::Init(HWND hwnd, HINSTANCE instance) {
  window = hwnd;
  shared.instance = instance;
  // Nothing is acquired here. SetState(1) starts the mouse, since Update reacquires it only after
  // lost input.
  return SetMode(imImmediate);
}

int TDxInput::SetState(int acquire) {
  shared.acquire = acquire;
  // SetUp creates the keyboard only after the mouse, so without a mouse there is no keyboard to
  // switch either.
  if (!shared.mouse) return 1;
  acquire ? shared.mouse->Acquire() : shared.mouse->Unacquire();
  if (!shared.keyboard) return 1;
  acquire ? shared.keyboard->Acquire() : shared.keyboard->Unacquire();
  // Zero means that both devices exist; the results of the acquire calls are not passed on.
  return 0;
}

// The mouse counts as one analog beside the list, so an empty list gives 1.
int TDxInput::GetAnalogCount() { return static_cast<TDxControls*>(controls)->analogs.Count() + 1; }

TAnalog* TDxInput::GetAnalog(int index) { return index == 0 ? &controls->mouse : nullptr; }

int TDxInput::SetMode(TInputMode newMode) {
  // A mode outside the range keeps the old mode and buffer size, and DirectInput rejects level 0.
  DWORD level = 0;
  if (newMode >= imBuffered && newMode <= imExclusive) {
    // Exclusive access is tied to the foreground, so it is lost with the focus. The other modes
    // keep reading in the background.
    level = newMode == imExclusive ? (DISCL_EXCLUSIVE | DISCL_FOREGROUND) : (DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    mode = newMode;
    controls->keyboardBufferSize = newMode == imBuffered ? 32 : 0;
  }
  HRESULT result = SetUp(window, level);
  HRESULT property = S_OK;
  // SetUp may have failed before it made the keyboard, in which case its own result is the one
  // that reports the error.
  if (shared.keyboard) {
    DIPROPDWORD size{};
    size.diph.dwSize = sizeof(DIPROPDWORD);
    size.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    size.diph.dwObj = 0;
    size.diph.dwHow = DIPH_DEVICE;
    size.dwData = static_cast<DWORD>(controls->keyboardBufferSize);
    property = shared.keyboard->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
  }
  // S_OK is 0, so the result is 0 only if both parts succeeded. A failure keeps its sign bit
  // through the OR, but two failures may mix into a code that is neither.
  return result | property;
}

int TDxInput::Update() {
  if (shared.mouse) {
    // Read into a local, so a failed call leaves the last good state untouched.
    DIMOUSESTATE state;
    HRESULT r = shared.mouse->GetDeviceState(sizeof state, &state);
    if (SUCCEEDED(r))
      shared.mouseState = state;
    else if (r == DIERR_INPUTLOST)
      shared.mouse->Acquire();  // read again next frame
  }
  if (shared.keyboard) {
    BYTE keys[256];
    if (SUCCEEDED(shared.keyboard->GetDeviceState(sizeof keys, keys))) {
      std::memcpy(shared.keys, keys, sizeof keys);
    } else {
      // Bounded, so that a device that keeps answering "lost" cannot hang the frame.
      for (int tries = 0; tries < 64 && shared.keyboard->Acquire() == DIERR_INPUTLOST; ++tries) {
      }
    }
  }
  TAnalog& m = controls->mouse;
  // Mouse axes are relative by default: lX is the movement since the last read, not a position. At
  // scale 0.002, 50 counts give 0.1.
  m.x = static_cast<float>(shared.mouseState.lX) * m.scale;
  m.y = static_cast<float>(shared.mouseState.lY) * m.scale;
  m.z = static_cast<float>(shared.mouseState.lZ) * m.scale;
  std::memcpy(m.buttons, shared.mouseState.rgbButtons, 4);
  std::memcpy(controls->keys, shared.keys, sizeof shared.keys);
  return 0;
}

namespace {
// Lower priorities are constructed first, so this object comes after the mesh (2011), material
// (2013) and shader (2016) managers and is destroyed before them.
__attribute__((init_priority(2018))) TDxInput aInput;
}
TInput* const pInputMng = &aInput;

// Keyboard and mouse through DirectInput on the host's window, behind pInputMng.
#pragma once

#include "engine3d/globals/tarray.h"
#include "engine3d/system/input.h"
#include "platform/windef.h"

class TDxAnalog : public TAnalog {
 public:
  int FeedBack(float, float, float) override { return 0; }
};

class TDxControls : public TControls {
 public:
  TDxControls() = default;
  TDxControls(const TDxControls&) = delete;  // owns its extra analogs
  TDxControls& operator=(const TDxControls&) = delete;
  ~TDxControls() override;
  int IsKey(int code) override;  // the key byte & 0x80

  TArray<TAnalog*> analogs;  // extra analogs; nothing adds to it
};

class TDxInput : public TInput {
 public:
  TDxInput();  // controls made with all keys up, mouse scale 0.002
  TDxInput(const TDxInput&) = delete;
  TDxInput& operator=(const TDxInput&) = delete;
  ~TDxInput();  // releases the devices and the DirectInput object

  // Stores the window and the instance, then SetMode(imImmediate).
  int Init(HWND window, HINSTANCE instance);
  // Acquires (nonzero) or unacquires both devices; 1 when a device is missing.
  int SetState(int acquire);

  int GetAnalogCount() override;
  TAnalog* GetAnalog(int index) override;
  int SetMode(TInputMode mode) override;
  int Update() override;

  HWND window = nullptr;
};

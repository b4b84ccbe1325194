// Abstract input: the controls record (key states by DirectInput key code, the mouse analog)
// that the host fills once per frame through pInputMng's Update.
#pragma once

#include <cstdint>

class TAnalog {
 public:
  TAnalog() = default;
  TAnalog(const TAnalog&) = default;
  TAnalog& operator=(const TAnalog&) = default;
  virtual ~TAnalog() = default;
  virtual int FeedBack(float, float, float) { return 0; }  // no force feedback

  int32_t state = 0;
  float x = 0.0f, y = 0.0f, z = 0.0f;  // movement since the previous Update, scaled
  float scale = 1.0f;                  // factor applied to the raw counts
  uint8_t buttons[16] = {};            // 0x80 = down; 0-3 are the mouse's buttons
};

class TControls {
 public:
  TControls() = default;
  TControls(const TControls&) = default;
  TControls& operator=(const TControls&) = default;
  virtual ~TControls() = default;
  // Nonzero when the key (0-255) was down at the last Update.
  virtual int IsKey(int code) = 0;

  int32_t state = 0;
  uint8_t keys[256] = {};
  int32_t keyboardBufferSize = 0;  // 32 in imBuffered, else 0
  TAnalog mouse;
};

enum TInputMode : int32_t { imBuffered = 0, imImmediate = 1, imExclusive = 2 };

class TInput {
 public:
  TInput() = default;
  TInput(const TInput&) = default;
  TInput& operator=(const TInput&) = default;
  virtual int GetAnalogCount() = 0;
  virtual TAnalog* GetAnalog(int index) = 0;
  virtual int SetMode(TInputMode mode) = 0;  // 0 or a negative DirectInput error
  virtual int Update() = 0;                  // always 0

  int IsKey(int code) { return controls->IsKey(code); }

  TInputMode mode = imBuffered;
  TControls* controls = nullptr;

 protected:
  ~TInput() = default;
};

extern TInput* const pInputMng;

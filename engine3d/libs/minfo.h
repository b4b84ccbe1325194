// Engine information for a host's debug display: a frame-rate line and a statistics page in the
// Info window, the debug keys, the set-up and drawing of the five text windows, and text reports
// of what the managers hold.
#pragma once

#include <cstdint>

#include "platform/windef.h"

class TWatch;
class TCollisionMng;
class TColliderMng;

// The five on-screen text windows, by role; a null window is passed over.
struct TMinfoWindows {
  TWatch* watch = nullptr;
  TWatch* console = nullptr;
  TWatch* info = nullptr;
  TWatch* debug = nullptr;
  TWatch* debug2 = nullptr;
};

// The input manager as the debug keys use it: key states as of the last Update, by key code.
class TMinfoInput {
 public:
  virtual void Update() = 0;
  virtual int IsKey(int code) = 0;
  virtual int GetMode() = 0;
  // 0 when the devices accepted the mode, else their error code.
  virtual int SetMode(int mode) = 0;

 protected:
  ~TMinfoInput() = default;
};

inline constexpr int kInputImmediate = 1;
inline constexpr int kInputExclusive = 2;

// Debug key codes.
inline constexpr int kKeyF4 = 0x3E;
inline constexpr int kKeyF5 = 0x3F;
inline constexpr int kKeyF7 = 0x41;
inline constexpr int kKeyF8 = 0x42;
inline constexpr int kKeyLeftCtrl = 0x1D;
inline constexpr int kKeyS = 0x1F;
inline constexpr int kKeyL = 0x26;
inline constexpr int kKeyF11 = 0x57;
inline constexpr int kKeyF12 = 0x58;
inline constexpr int kKeySysRq = 0xB7;

// A key held down longer than this no longer holds up the frame.
inline constexpr DWORD kMinfoKeyWaitMs = 5000;

using TMinfoSink = int (*)(const char* line);

class Minfo {
 public:
  Minfo() = delete;

  // The windows and the input the functions use; by default (and after a set of no windows or
  // a null input) the engine's own five windows and its input manager.
  static void SetWindows(const TMinfoWindows& windows);
  static void SetInput(TMinfoInput* input);

  // Counts a frame; once more than a second of engine time has passed since the last rate, the
  // rate is the frames since then over that time. Adds the frame-rate line to the Info window.
  static void CalculateFrameRate(int width, int height, int bits);
  // Adds the 17 lines of the statistics page to the Info window.
  static void ShowEngineInfo();
  // F4 default camera, F5 next camera, F11 Console/Info cycle, F12 Debug/Debug2/Watch cycle, the
  // input mode that the Console needs, F7 first model, F8 next model, Left Ctrl with S or L
  // saves or loads the model state in modelFile, SysRq screenshot.
  static void DefaultInput(const char* modelFile);
  // Names the five windows and hides them.
  static void WatchWindowsInit();
  // Draws Watch, Console, Info, Debug and Debug2 in this order.
  static void WatchWindowsRender();

  // Reports; the int argument has no effect.
  static void FrameManagerInfo(TMinfoSink sink, int flag);
  static void MeshManagerInfo(TMinfoSink sink, int flag);
  static void TextureManagerInfo(TMinfoSink sink, int flag);
  static void MaterialManagerInfo(TMinfoSink sink, int flag);
  // Shared mesh collisions, mesh collision instances and hashed objects of the given manager.
  static void CollisionManagerInfo(TCollisionMng* manager, TMinfoSink sink, int flag);
  static void ColliderManagerInfo(TColliderMng* manager, TMinfoSink sink, int flag);
  static void ModelManagerInfo(TMinfoSink sink, int flag);
  // The frame, mesh, texture, material, collision, collider and model reports in this order.
  static void ManagersInfo(TMinfoSink sink, int flag);

  static int framesSinceRate;
  static int framesCounted;
  static float lastRateTime;
  static float frameRate;
  static int screenshotNumber;
};

// Watch windows drawn with the window skin: a frame, the latest lines gliding smoothly towards
// the newest and, in input mode, the line being typed. Adding lines and drawing take one lock,
// so that a loading screen may draw on its own thread while the main thread adds lines.
#pragma once

#include <mutex>

#include "engine3d/system/watch.h"

class TGuiWatch : public TSysWatch {
 public:
  TGuiWatch() = default;
  TGuiWatch(const TGuiWatch&) = delete;
  TGuiWatch& operator=(const TGuiWatch&) = delete;

  void Add(int value, const char* format, ...) override MORV_WATCH_PRINTF(3, 4);
  void Add(const char* format, ...) override MORV_WATCH_PRINTF(2, 3);
  void Clear() override;
  int InputKey(const char* keys) override;
  void Prepare() override;  // restores the skin's textures
  void Render() override;

  // Moves the scroll one frame's step towards the first of the newest visible lines; returns
  // the number of lines the window shows.
  int Glide();

  static constexpr int kLineHeight = 15;  // on screen, whatever the skin's font says

 private:
  std::recursive_mutex lock;
};

extern TWatch* const pWatch;
extern TWatch* const pConsole;
extern TWatch* const pInfo;
extern TWatch* const pDebug;
extern TWatch* const pDebug2;

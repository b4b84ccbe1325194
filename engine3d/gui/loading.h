// Loading screen: while the main thread loads, a thread of its own clears the device, draws a
// watch window (shown and named "Loading...") and presents, at a fixed rate. Done gives the
// watch back its flags and name. The main thread must not draw or present in between.
#pragma once

#include <atomic>

#include "platform/windef.h"

class TWatch;
class TMainFrame;

class TLoading {
 public:
  TLoading() = default;
  TLoading(const TLoading&) = delete;
  TLoading& operator=(const TLoading&) = delete;
  virtual ~TLoading();  // Done

  virtual int CustomRender() { return 0; }  // drawn after the watch in every redraw
  // Presents the drawn picture through the frame's ShowSurface; without a frame nothing is shown.
  virtual void ShowSurface();

  void Init(TWatch* watch, TMainFrame* frame, float redrawsPerSecond);
  void Done();

  int savedFlags = 0;
  char savedName[64] = {};
  HANDLE thread = nullptr;
  float interval = 0.0f;
  std::atomic<int> stop{0};
  TWatch* watch = nullptr;
  TMainFrame* frame = nullptr;
  int drawWatch = 1;

 private:
  static DWORD Run(LPVOID self);
};

// The engine's ready host frame: hands its 3D device to the engine's managers, starts input,
// sets the default render states, drives the managers once per frame and renders the frame.
// An application derives from it and fills in the hooks (each returns 0 and does nothing).
#pragma once

#include "engine3d/win/appframe.h"

enum TRenderDevice : int32_t { rdSoftware = 0, rdHardware = 1, rdHardwareTnL = 2, rdGiven = 3 };

class TMorvFrame : public TMainFrame {
 public:
  TMorvFrame();
  // Releases a 3D environment still standing and takes the device back from the engine, which
  // would otherwise read it through this object after it is gone.
  ~TMorvFrame() override;

  long MsgProcBefore(HWND w, UINT m, WPARAM wp, LPARAM lp) override { return BeforeMessage(w, m, wp, lp); }
  long MsgProcAfter(HWND w, UINT m, WPARAM wp, LPARAM lp) override { return AfterMessage(w, m, wp, lp); }
  int OnKeyPress(char) override { return 0; }
  long OneTimeSceneInit() override { return Create(); }
  long InitDeviceObjects() override { return CreateDevice(); }
  long DeleteDeviceObjects() override { return CloseDevice(); }
  long MRender() override { return Render(); }
  long FrameMove(float) override;
  long FinalCleanup() override { return Close(); }

  virtual int OnResize();
  virtual int Create() { return 0; }
  virtual int OnCreate() { return 0; }
  virtual int CreateDevice();
  virtual int OnCreateDevice() { return 0; }
  virtual int Render();
  virtual int BeforeRender() { return 0; }
  virtual int OnRender() { return 0; }
  virtual int OnRenderInterface() { return 0; }
  virtual int AfterRender() { return 0; }
  virtual int Close();
  virtual int OnClose() { return 0; }
  virtual int CloseDevice();
  virtual int OnCloseDevice() { return 0; }
  virtual int UpdateManagers();
  virtual int OnUpdateManagers() { return 0; }
  virtual int Frame() { return 0; }
  virtual int OnFrame() { return 0; }
  virtual int Restore() { return 0; }
  virtual int OnRestore() { return 0; }
  virtual int BeforeMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
  virtual int AfterMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void SetWindowName(const char* name);
  // New window size; with client nonzero and the device active the size is that of the drawn
  // area, the border (the stored size less the viewport's) added. The window keeps its top-left
  // corner and rebuilds its buffers for the new size before this returns.
  void SetWindowSize(int width, int height, int client);
  // Full screen (nonzero) or windowed; 0 when done or nothing to change, 1 when the rebuild failed.
  int SetFullScreen(int full);
  // Chooses the device and the full-screen mode the next environment change uses (the mode is
  // not switched here); 0, or kFrameNoCompatibleDevice when no device has the mode.
  int SetFullScreenMode(int width, int height, int bits, TRenderDevice kind, const GUID* deviceId, int unused);
  int SetWindowedMode(TRenderDevice, const GUID*) { return 0; }
};

// The engine's own application frame: a window of its own, a 3D device of its own built over
// an in-memory render target and Z buffer, the message loop, frame timing and the hooks a
// derived host fills in. The game has its own framework; only engine hosts use this one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/ddraw/ddraw.h"
#include "platform/win/window.h"

// The chosen device: its description record (the pointer at byte offset 40 points to the
// device type GUID, as the engine's device object reads it), the type, and the mode flags.
struct TFrameMode {
  int32_t width = 0, height = 0, bits = 0;
  int32_t desktopCompatible = 0, hardware = 0;
};

struct TFrameDeviceInfo {
  uint8_t record[48] = {};
  const char* description = "";
  std::vector<TFrameMode> modes;  // sorted by width, height, bits
  TFrameMode fullScreenMode{640, 480, 16, 0, 0};
  int32_t currentMode = 0;
  GUID guid{};
  int32_t windowed = 1;
  int32_t hardware = 1;
  int32_t stereo = 0;
};


// Framework error codes (DisplayFrameworkError).
inline constexpr HRESULT kFrameNoCompatibleDevices = static_cast<HRESULT>(0x81000003u);
inline constexpr HRESULT kFrameNoCompatibleDevice = static_cast<HRESULT>(0x81000004u);
inline constexpr HRESULT kFrameGenericInit = static_cast<HRESULT>(0x82000000u);
inline constexpr HRESULT kFrameNoDirectDraw = static_cast<HRESULT>(0x82000001u);
inline constexpr HRESULT kFrameNoDirect3D = static_cast<HRESULT>(0x82000003u);
inline constexpr HRESULT kFrameNoDevice = static_cast<HRESULT>(0x82000004u);
inline constexpr HRESULT kFrameNoZBuffer = static_cast<HRESULT>(0x82000005u);
inline constexpr HRESULT kFrameNoRenderTarget = static_cast<HRESULT>(0x8200000Du);

class TFrameFramework;

// Controls of the host's device-change dialog (resource 144): the device and full-screen mode
// combo boxes and the windowed and full-screen radio buttons, with OK and Cancel.
inline constexpr int kFrameDeviceCombo = 1000;
inline constexpr int kFrameModeCombo = 1001;
inline constexpr int kFrameWindowedRadio = 1002;
inline constexpr int kFrameFullScreenRadio = 1003;

class TMainFrame {
 public:
  TMainFrame();  // becomes the library's current frame
  TMainFrame(const TMainFrame&) = delete;
  TMainFrame& operator=(const TMainFrame&) = delete;
  virtual ~TMainFrame();

  virtual long MsgProcBefore(HWND, UINT, WPARAM, LPARAM) { return 1; }
  virtual long MsgProcAfter(HWND, UINT, WPARAM, LPARAM) { return 1; }
  virtual int OnKeyDown(char) { return 1; }
  virtual int OnKeyUp(char) { return 1; }
  virtual int OnKeyPress(char) { return 1; }
  virtual long OneTimeSceneInit() { return 0; }
  virtual long InitDeviceObjects() { return 0; }
  virtual long DeleteDeviceObjects() { return 0; }
  virtual long MRender() { return 0; }
  virtual long FrameMove(float) { return 0; }
  virtual long MRestoreSurfaces() { return 0; }
  virtual long FinalCleanup() { return 0; }
  virtual long OnQuerySuspend(DWORD) { Pause(1); return 1; }
  virtual long OnResumeSuspend(DWORD) { Pause(0); return 1; }
  virtual long MainCreate(HINSTANCE instance, char* commandLine);
  virtual int Run();
  virtual long MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual void Pause(int pause);

  void ShowSurface();
  void ShowStats();
  void SetAppLeftViewMatrix(const D3DMATRIX& m) { leftView = m; }
  void SetAppRightViewMatrix(const D3DMATRIX& m) { rightView = m; }
  void SetAppViewMatrix(const D3DMATRIX& m) { view = m; }
  // Left and right eye views offset sideways by eyeDistance from the centre view at eye.
  void SetViewParams(const D3DVECTOR* eye, const D3DVECTOR* at, const D3DVECTOR* up, float eyeDistance);
  // Text in yellow onto the render target (magenta onto a left target when there is one).
  void OutputText(int x, int y, const char* text);

  // The devices the host's confirm callback accepts, in enumeration order.
  std::vector<TFrameDeviceInfo*> EnumeratedDevices();

  HRESULT Initialize3DEnvironment();
  HRESULT Change3DEnvironment();
  HRESULT Render3DEnvironment();
  void Cleanup3DEnvironment();
  // Shows the framework error in a message box captioned with the title; kind 1 the program
  // ends, kind 2 the frame falls back to the software device.
  void DisplayFrameworkError(HRESULT code, int kind);

  // The current frame (the one the window procedure forwards to), and the shared pause count.
  static TMainFrame* Current();
  static int PauseCount();

  HINSTANCE instance = nullptr;
  HWND windowCopy = nullptr;
  TFrameFramework* framework = nullptr;
  int32_t active = 0;
  int32_t ready = 0;
  int32_t frameMoving = 1;
  int32_t singleStep = 0;
  int32_t baseTime = 0;
  int32_t stopTime = 0;
  int32_t width = 800, height = 600;
  HWND window = nullptr;
  TFrameDeviceInfo* deviceInfo = nullptr;
  IDirectDraw7* directDraw = nullptr;
  IDirect3D7* direct3D = nullptr;
  IDirect3DDevice7* device = nullptr;
  IDirectDrawSurface7* renderTarget = nullptr;
  IDirectDrawSurface7* leftRenderTarget = nullptr;
  DDSURFACEDESC2 renderTargetDesc{};
  const char* title = "Whatever";
  int32_t useZBuffer = 0, useStereo = 0, showStats = 0;
  // Asked about each device (a TFrameDeviceInfo) when the frame chooses one; a failure code
  // leaves the device out.
  HRESULT (*confirmDevice)(const void* caps) = nullptr;
  D3DMATRIX leftView{}, rightView{}, view{};

  // The client position the framework was last told of (WM_MOVE).
  POINT clientPosition{0, 0};

  // The devices in enumeration order: hardware with transform and lighting (the default),
  // plain hardware, and the software device the frame falls back to.
  TFrameDeviceInfo tnlDevice, hardwareDevice, softwareDevice;
  // The device-change dialog (resource 144): true when the user picked another device, mode or
  // window state, which then is the frame's device.
  bool ChooseDevice(HWND owner);

  // Test hook: the next initialisation of a hardware device fails with this code (0: none).
  HRESULT failHardwareInit = 0;
};

// A left-handed view matrix looking from eye to at with the up vector (row vectors).
D3DMATRIX FrameViewMatrix(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up);

// The message text DisplayFrameworkError shows for a code and a kind.
const char* FrameworkErrorText(HRESULT code, int kind, char* buffer, int size);

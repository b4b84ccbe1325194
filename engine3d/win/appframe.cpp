/*
 * Runs a Direct3D 7 application window: it picks a device, builds the DirectDraw objects for the
 * client area and draws whenever the message queue is empty. MainCreate comes first, then Run,
 * which dispatches messages to MsgProc and otherwise calls Render3DEnvironment. Size, device and
 * full-screen changes go through Change3DEnvironment, which tears the objects down and builds them
 * again, falling back to software when hardware fails. Run draws only while active and ready are
 * both set. Scene time is the clock minus baseTime, and time spent halted is added to baseTime so
 * that the scene does not jump.
 */
#include "engine3d/win/appframe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/ddraw/objects.h"
#include "platform/gdi/gdi.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/present.h"
#include "platform/kernel/time.h"
#include "platform/win/accelerators.h"
#include "platform/win/dialog.h"
#include "platform/win/icon.h"
#include "platform/win/menu.h"
#include "platform/win/display_modes.h"
#include "platform/win/messagebox.h"

namespace {

TMainFrame* gCurrent = nullptr;
// Pauses nest: drawing resumes when the count is back at 0.
int gPauseCount = 0;
// The windowed flag of the last environment change, shared by all frames (windowed at load),
// and the window style and rectangle kept while a frame runs full screen.
int gLastWindowed = 1;
LONG gSavedStyle = 0;
RECT gSavedRect{};

// Window-size query answer of the frame: the smallest size the user may drag the window to.
struct FrameMinMaxInfo {
  // The member order matches MINMAXINFO, because the lParam of WM_GETMINMAXINFO is cast to this
  // type.
  POINT reserved, maxSize, maxPosition, minTrackSize, maxTrackSize;
};

constexpr UINT kPowerBroadcast = 0x0218;
constexpr WPARAM kQuerySuspend = 0x0000, kResumeSuspend = 0x0007;
constexpr WPARAM kSysSize = 0xF000, kSysMove = 0xF010, kSysMaximize = 0xF030, kSysMonitorPower = 0xF170;

int Now() { return static_cast<int>(timeGetTime()); }

D3DVECTOR Sub(const D3DVECTOR& a, const D3DVECTOR& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3DVECTOR Cross(const D3DVECTOR& a, const D3DVECTOR& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const D3DVECTOR& a, const D3DVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3DVECTOR Normal(const D3DVECTOR& a) {
  float l = std::sqrt(Dot(a, a));
  return l > 0.0f ? D3DVECTOR{a.x / l, a.y / l, a.z / l} : a;
}

// A null surface is skipped quietly, which OutputText relies on when there is no left target. A
// successful GetDC must be matched by ReleaseDC, as the surface stays locked in between.
void TextOnto(IDirectDrawSurface7* s, int x, int y, const char* text, COLORREF colour) {
  HDC dc = nullptr;
  if (!s || !text || s->GetDC(&dc) != DD_OK) return;
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
  s->ReleaseDC(dc);
}

// Messages already arrive while CreateWindowA is running, before the frame has stored its window
// handle. With no frame alive they get the default handling.
LRESULT FrameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (gCurrent) return gCurrent->MsgProc(hwnd, message, wParam, lParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Both devices draw in memory, so every host display size is offered at 16 and 32 bits, and
// 640 x 480 always.
void SetDeviceRecord(TFrameDeviceInfo& info, const char* description, const GUID& guid, int hardware) {
  info.description = description;
  info.guid = guid;
  info.hardware = hardware;
  std::vector<platform::HostDisplay> displays;
  std::vector<std::pair<int, int>> sizes{{640, 480}};
  if (platform::EnumerateHostDisplays(displays) && !displays.empty())
    for (const platform::HostDisplayMode& m : displays[0].modes) sizes.emplace_back(m.width, m.height);
  // unique only drops neighbours, so the sizes must be sorted first. Sizes 640 x 480 and 800 x 600
  // give four modes: index 0 is 640 x 480 x 16, index 1 is 640 x 480 x 32 and index 3 is 800 x 600
  // x 32.
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  info.modes.clear();
  for (const auto& [w, h] : sizes)
    for (int bits : {16, 32}) info.modes.push_back(TFrameMode{w, h, bits, bits == 32, hardware});
  const GUID* p = &info.guid;
  // The record holds the address of this object's own guid, so a copied TFrameDeviceInfo would
  // still point at the guid of its source.
  std::memcpy(info.record + 40, &p, sizeof p);
}

// The host's about box (resource 143): OK and Cancel end it.
INT_PTR AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && ((wParam & 0xFFFF) == IDOK || (wParam & 0xFFFF) == IDCANCEL)) {
    EndDialog(dialog, static_cast<INT_PTR>(wParam & 0xFFFF));
    return TRUE;
  }
  return FALSE;
}

// What the device-change dialog shows and what the user picks in it.
struct DeviceChoice {
  // device indexes devices, and mode indexes the modes of that device. DeviceProc writes them back
  // on OK only, so a cancelled dialog leaves them as they were.
  std::vector<TFrameDeviceInfo*> devices;
  int device = 0;
  int mode = 0;
  int windowed = 1;
};
DeviceChoice* gChoice = nullptr;  // the open dialog's (one modal dialog at a time)

void FillModes(HWND dialog, const TFrameDeviceInfo& d, int selected) {
  SendDlgItemMessageA(dialog, kFrameModeCombo, CB_RESETCONTENT, 0, 0);
  for (const TFrameMode& m : d.modes) {
    char text[48];
    std::snprintf(text, sizeof text, "%d x %d x %d", m.width, m.height, m.bits);
    SendDlgItemMessageA(dialog, kFrameModeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  SendDlgItemMessageA(dialog, kFrameModeCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void ShowWindowState(HWND dialog, int windowed) {
  CheckRadioButton(dialog, kFrameWindowedRadio, kFrameFullScreenRadio,
                   windowed ? kFrameWindowedRadio : kFrameFullScreenRadio);
  // The mode applies to full screen only.
  EnableWindow(GetDlgItem(dialog, kFrameModeCombo), windowed ? FALSE : TRUE);
}

// Changes stay in the controls until OK copies them into gChoice. The combo position is used
// directly as the device index, so the device combo must keep insertion order and not sort.
INT_PTR DeviceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DeviceChoice* c = gChoice;
  if (!c) return FALSE;
  if (message == WM_INITDIALOG) {
    for (size_t k = 0; k < c->devices.size(); ++k) {
      SendDlgItemMessageA(dialog, kFrameDeviceCombo, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(c->devices[k]->description));
      SendDlgItemMessageA(dialog, kFrameDeviceCombo, CB_SETITEMDATA, k, static_cast<LPARAM>(k));
    }
    SendDlgItemMessageA(dialog, kFrameDeviceCombo, CB_SETCURSEL, static_cast<WPARAM>(c->device), 0);
    FillModes(dialog, *c->devices[c->device], c->mode);
    ShowWindowState(dialog, c->windowed);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = static_cast<int>(wParam & 0xFFFF), code = static_cast<int>((wParam >> 16) & 0xFFFF);
  switch (id) {
    case kFrameDeviceCombo:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, kFrameDeviceCombo, CB_GETCURSEL, 0, 0);
        if (at >= 0 && at < static_cast<LRESULT>(c->devices.size())) {
          const TFrameDeviceInfo& d = *c->devices[static_cast<size_t>(at)];
          // Each device keeps its own current mode, so switching device selects that one and not
          // the mode last shown.
          FillModes(dialog, d, d.currentMode);
        }
      }
      return TRUE;
    case kFrameWindowedRadio:
    case kFrameFullScreenRadio:
      ShowWindowState(dialog, id == kFrameWindowedRadio);
      return TRUE;
    case IDOK: {
      const LRESULT device = SendDlgItemMessageA(dialog, kFrameDeviceCombo, CB_GETCURSEL, 0, 0);
      const LRESULT mode = SendDlgItemMessageA(dialog, kFrameModeCombo, CB_GETCURSEL, 0, 0);
      if (device >= 0 && device < static_cast<LRESULT>(c->devices.size())) c->device = static_cast<int>(device);
      if (mode >= 0) c->mode = static_cast<int>(mode);
      c->windowed = IsDlgButtonChecked(dialog, kFrameWindowedRadio) == BST_CHECKED;
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

// The DirectDraw and Direct3D objects of the frame: a render target of the client size, an
// optional Z buffer attached to it, and the device drawing into them; shown in the window.
class TFrameFramework {
 public:
  ~TFrameFramework() { Destroy(); }

  // Starts with Destroy, so it can be called again on a live framework. Objects made before a
  // failing step stay in the members until the next Destroy. Of the flag bits only 4, the Z
  // buffer, is read here.
  HRESULT Initialize(HWND hwnd, const GUID& deviceType, int w, int h, DWORD flags) {
    Destroy();
    void* p = nullptr;
    if (DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr) != DD_OK || !p) return kFrameNoDirectDraw;
    dd = static_cast<IDirectDraw7*>(p);
    target = MakeSurface(w, h, ddraw::PixelFormat::X8R8G8B8, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY);
    if (!target) return kFrameNoRenderTarget;
    if (flags & 4) {
      z = MakeSurface(w, h, ddraw::PixelFormat::Z24S8, DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY);
      // The Z buffer has to be attached before CreateDevice, which takes the target with its
      // attachments as they are then.
      if (!z || target->AddAttachedSurface(z) != DD_OK) return kFrameNoZBuffer;
    }
    if (Direct3DCreateForDirectDraw(dd, &d3d) != S_OK || !d3d) return kFrameNoDirect3D;
    if (d3d->CreateDevice(deviceType, target, &dev) != D3D_OK || !dev) return kFrameNoDevice;
    window = hwnd;
    return S_OK;
  }

  // Releases users before what they use: the device first, the DirectDraw object last. The
  // pointers are nulled, so a second call does nothing.
  void Destroy() {
    if (dev) dev->Release();
    if (d3d) d3d->Release();
    if (z) z->Release();
    if (target) target->Release();
    if (dd) dd->Release();
    dev = nullptr, d3d = nullptr, z = nullptr, target = nullptr, dd = nullptr;
  }

  HRESULT Show() {
    if (!target) return DDERR_SURFACELOST;
    if (target->IsLost() != DD_OK) return DDERR_SURFACELOST;
    return presenter.Present(window, ddraw::as_surface(target));
  }
  HRESULT RestoreSurfaces() { return target ? target->Restore() : DDERR_SURFACELOST; }
  // Shows the window system's surface (its menus and dialog boxes over the last frame).
  void FlipToGDISurface() {
    if (dd) dd->FlipToGDISurface();
    Show();
  }
  void Move(int x, int y) { position = POINT{x, y}; }
  POINT position{0, 0};

  IDirectDraw7* dd = nullptr;
  IDirect3D7* d3d = nullptr;
  IDirect3DDevice7* dev = nullptr;
  IDirectDrawSurface7* target = nullptr;
  IDirectDrawSurface7* z = nullptr;
  HWND window = nullptr;
  ddraw::Presenter presenter;

 private:
  IDirectDrawSurface7* MakeSurface(int w, int h, ddraw::PixelFormat f, DWORD caps) {
    DDSURFACEDESC2 d = ddraw::surface_desc(static_cast<DWORD>(w), static_cast<DWORD>(h), f, caps);
    IDirectDrawSurface7* s = nullptr;
    if (dd->CreateSurface(&d, &s, nullptr) != DD_OK) return nullptr;
    return s;
  }
};

TMainFrame::TMainFrame() {
  SetDeviceRecord(tnlDevice, "Direct3D T&L HAL", IID_IDirect3DTnLHalDevice, 1);
  SetDeviceRecord(hardwareDevice, "Direct3D HAL", IID_IDirect3DHALDevice, 1);
  SetDeviceRecord(softwareDevice, "Software rasterizer", IID_IDirect3DHALDevice, 0);
  gCurrent = this;
}

// Cleanup3DEnvironment may have deleted the framework already; it nulls the pointer, so this
// delete then does nothing. gCurrent is cleared only if no later frame has taken it over.
TMainFrame::~TMainFrame() {
  delete framework;
  framework = nullptr;
  if (gCurrent == this) gCurrent = nullptr;
}

TMainFrame* TMainFrame::Current() { return gCurrent; }
int TMainFrame::PauseCount() { return gPauseCount; }

// Returns true only when the choice differs from the current state, so the caller rebuilds the
// environment just then. Device, mode and windowed state are written after OK alone; a dialog that
// fails to open counts as no answer.
bool TMainFrame::ChooseDevice(HWND owner) {
  DeviceChoice choice;
  choice.devices = EnumeratedDevices();
  if (choice.devices.empty()) return false;
  for (size_t k = 0; k < choice.devices.size(); ++k)
    if (choice.devices[k] == deviceInfo) choice.device = static_cast<int>(k);
  TFrameDeviceInfo* before = choice.devices[static_cast<size_t>(choice.device)];
  choice.mode = before->currentMode;
  choice.windowed = before->windowed;
  DeviceChoice* outer = gChoice;
  gChoice = &choice;
  const INT_PTR answer = DialogBoxA(instance, MAKEINTRESOURCEA(144), owner, DeviceProc);
  gChoice = outer;
  if (answer != IDOK) return false;
  TFrameDeviceInfo* picked = choice.devices[static_cast<size_t>(choice.device)];
  const bool modeValid = choice.mode >= 0 && choice.mode < static_cast<int>(picked->modes.size());
  if (picked == before && choice.windowed == before->windowed && (!modeValid || choice.mode == before->currentMode))
    return false;
  if (modeValid) {
    picked->currentMode = choice.mode;
    picked->fullScreenMode = picked->modes[static_cast<size_t>(choice.mode)];
  }
  picked->windowed = choice.windowed;
  deviceInfo = picked;
  return true;
}

// The order is the order of preference, as MainCreate takes the front entry. The pointers lead
// into this frame's own members and last as long as it does.
std::vector<TFrameDeviceInfo*> TMainFrame::EnumeratedDevices() {
  std::vector<TFrameDeviceInfo*> out;
  for (TFrameDeviceInfo* d : {&tnlDevice, &hardwareDevice, &softwareDevice})
    if (!confirmDevice || confirmDevice(d) >= 0) out.push_back(d);
  return out;
}

long TMainFrame::MainCreate(HINSTANCE inst, char*) {
  // The first device the host's confirm callback accepts, hardware first.
  if (!deviceInfo) {
    std::vector<TFrameDeviceInfo*> devices = EnumeratedDevices();
    if (!devices.empty()) deviceInfo = devices.front();
    if (!deviceInfo) {
      DisplayFrameworkError(kFrameNoCompatibleDevices, 1);
      return kFrameNoCompatibleDevices;
    }
  }
  framework = new TFrameFramework;
  WNDCLASSA wc{};
  wc.lpfnWndProc = FrameWindowProc;
  wc.hInstance = inst;
  wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA(101));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = "D3D Window";
  RegisterClassA(&wc);
  window = CreateWindowA("D3D Window", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                         CW_USEDEFAULT, width, height, nullptr, LoadMenuA(inst, MAKEINTRESOURCEA(141)), inst,
                         nullptr);
  if (!window) {
    DisplayFrameworkError(kFrameGenericInit, 1);
    return kFrameGenericInit;
  }
  // Sends WM_PAINT at once, before any surface exists; Show, if reached from there, finds no
  // target and returns without drawing.
  UpdateWindow(window);
  instance = inst;
  windowCopy = window;
  HRESULT hr = Initialize3DEnvironment();
  if (hr < 0) {
    DisplayFrameworkError(hr, 1);
    Cleanup3DEnvironment();
    return E_FAIL;
  }
  hr = OneTimeSceneInit();
  if (hr < 0) {
    DisplayFrameworkError(hr, 1);
    return hr;
  }
  // Taken after all loading, so scene time starts near 0. ready and active come last because Run
  // draws once both are set.
  baseTime = Now();
  ready = 1;
  active = 1;
  return 0;
}

// Goes round at most twice: a failing hardware device is reported and replaced by softwareDevice,
// and a failing software device returns its error. A nonzero failHardwareInit is used as the
// result in place of trying hardware.
HRESULT TMainFrame::Initialize3DEnvironment() {
  for (;;) {
    DWORD flags = (deviceInfo->windowed ? 0 : 1) | (deviceInfo->stereo ? 2 : 0) | (useZBuffer ? 4 : 0);
    RECT rc{};
    GetClientRect(window, &rc);
    // A minimised window has an empty client area; width and height then stand in, so the surfaces
    // are not asked for with size 0.
    int w = rc.right - rc.left > 0 ? rc.right - rc.left : width;
    int h = rc.bottom - rc.top > 0 ? rc.bottom - rc.top : height;
    HRESULT hr = deviceInfo->hardware && failHardwareInit ? failHardwareInit
                                                          : framework->Initialize(window, deviceInfo->guid, w, h, flags);
    if (hr >= 0) {
      directDraw = framework->dd;
      direct3D = framework->d3d;
      device = framework->dev;
      renderTarget = framework->target;
      leftRenderTarget = nullptr;
      renderTargetDesc = DDSURFACEDESC2{};
      renderTargetDesc.dwSize = sizeof renderTargetDesc;
      renderTarget->GetSurfaceDesc(&renderTargetDesc);
      hr = InitDeviceObjects();
      if (hr >= 0) return 0;
      // InitDeviceObjects may have stopped halfway, so DeleteDeviceObjects must cope with objects
      // that were never made, and with being called again from Cleanup3DEnvironment.
      DeleteDeviceObjects();
      framework->Destroy();
    }
    if (!deviceInfo->hardware) return hr;
    DisplayFrameworkError(hr, 2);
    deviceInfo = &softwareDevice;
  }
}

HRESULT TMainFrame::Change3DEnvironment() {
  DeleteDeviceObjects();
  framework->Destroy();
  directDraw = nullptr, direct3D = nullptr, device = nullptr, renderTarget = nullptr;
  // Full screen takes a pop-up window without a frame; back in a window the old style and
  // place return.
  if (deviceInfo && (deviceInfo->windowed != 0) != (gLastWindowed != 0)) {
    if (!deviceInfo->windowed) {
      gSavedStyle = GetWindowLongA(window, GWL_STYLE);
      GetWindowRect(window, &gSavedRect);
      SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_VISIBLE | WS_SYSMENU));
    } else {
      SetWindowLongA(window, GWL_STYLE, gSavedStyle);
      SetWindowPos(window, HWND_NOTOPMOST, gSavedRect.left, gSavedRect.top, gSavedRect.right - gSavedRect.left,
                   gSavedRect.bottom - gSavedRect.top, SWP_SHOWWINDOW);
    }
    gLastWindowed = deviceInfo->windowed;
  }
  HRESULT hr = Initialize3DEnvironment();
  if (hr < 0) {
    DisplayFrameworkError(hr, 1);
    // SendMessageA returns only after WM_CLOSE has destroyed the window and Cleanup3DEnvironment
    // has deleted the framework, so nothing here may touch it after this line.
    SendMessageA(window, WM_CLOSE, 0, 0);
    return hr;
  }
  // A halted scene still needs one redraw on the new device, at the same scene time. With baseTime
  // 1000, stopTime 5000 and the clock at 9000, baseTime becomes 5000 and scene time stays at 4
  // seconds.
  if (!frameMoving) {
    singleStep = 1;
    baseTime += Now() - stopTime;
    stopTime = Now();
  }
  return 0;
}

// A negative result makes Run destroy the window, so passing states return 0: a screen held by
// another program skips the frame, and a lost surface is restored for the next one.
HRESULT TMainFrame::Render3DEnvironment() {
  if (!framework || !device) return 0;
  HRESULT level = directDraw->TestCooperativeLevel();
  if (level == DDERR_NOEXCLUSIVEMODE || level == DDERR_EXCLUSIVEMODEALREADYSET) return 0;  // screen owned elsewhere
  // The display mode changed under a window, so the surfaces are built again. In full screen the
  // same code falls through to normal drawing.
  if (level == DDERR_WRONGMODE && deviceInfo->windowed) return Change3DEnvironment();
  if (level < 0 && level != DDERR_WRONGMODE) return level;
  if (frameMoving || singleStep) {
    HRESULT hr = FrameMove(static_cast<float>(Now() - baseTime) * 0.001f);
    if (hr < 0) return hr;
    singleStep = 0;
  }
  // Stereo modes do not exist here: one pass with the centre view.
  HRESULT hr = MRender();
  if (hr < 0) return hr;
  if (showStats) ShowStats();
  hr = framework->Show();
  if (hr == DDERR_SURFACELOST) {
    framework->RestoreSurfaces();
    MRestoreSurfaces();
  } else if (hr < 0) {
    return hr;
  }
  return 0;
}

void TMainFrame::ShowSurface() {
  if (framework && framework->Show() == DDERR_SURFACELOST) {
    framework->RestoreSurfaces();
    MRestoreSurfaces();
  }
}

void TMainFrame::ShowStats() {
  static float frameRate = 0.0f;
  static int frames = 0;
  static int last = 0;
  ++frames;
  int now = Now();
  if (now - last > 1000) {
    frameRate = static_cast<float>(frames) * 1000.0f / static_cast<float>(now - last);
    last = now;
    frames = 0;
  }
  (void)frameRate;
}

// The body runs once: the null framework makes a later call, such as the one from WM_DESTROY after
// a failed start, skip FinalCleanup.
void TMainFrame::Cleanup3DEnvironment() {
  active = 0;
  ready = 0;
  if (framework) {
    DeleteDeviceObjects();
    framework->Destroy();
    delete framework;
    framework = nullptr;
    directDraw = nullptr, direct3D = nullptr, device = nullptr, renderTarget = nullptr;
    FinalCleanup();
  }
}

int TMainFrame::Run() {
  HACCEL accelerators = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(113));
  MSG msg{};
  // The peek makes sure the thread has a message queue. It may also fill msg without removing
  // anything, so the message is reset before the loop tests it.
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  msg.message = WM_NULL;
  while (msg.message != WM_QUIT) {
    // An active frame polls, so idle time goes to drawing; an inactive one sleeps in GetMessageA
    // until a message comes.
    BOOL got = active ? PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) : GetMessageA(&msg, nullptr, 0, 0);
    if (!active && !got) break;  // GetMessageA ends the loop on WM_QUIT
    if (got) {
      if (msg.message == WM_QUIT) break;
      // A translated accelerator has already been sent on as WM_COMMAND, so it must not be
      // dispatched as a key as well.
      if (!TranslateAcceleratorA(window, accelerators, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    } else if (active && ready) {
      if (Render3DEnvironment() < 0) DestroyWindow(window);
    }
  }
  return static_cast<int>(msg.wParam);
}

void TMainFrame::Pause(int pause) {
  // An unmatched resume leaves the count at rest and does not move time.
  const int before = gPauseCount;
  gPauseCount = pause ? gPauseCount + 1 : (gPauseCount > 0 ? gPauseCount - 1 : 0);
  ready = gPauseCount == 0;
  // Only the outermost pause records stopTime and only its matching resume moves baseTime, so
  // nested pauses count once. Paused at 5000, again at 6000 and fully resumed at 9000, baseTime
  // grows by 4000.
  if (pause && gPauseCount == 1) {
    // Menus and dialog boxes show over the frame from now on.
    if (framework) framework->FlipToGDISurface();
    DrawMenuBar(window);
    if (frameMoving) stopTime = Now();
  }
  if (!pause && before == 1 && frameMoving) baseTime += Now() - stopTime;
}

// A case that breaks goes on to MsgProcAfter and DefWindowProcA; one that returns ends the
// handling there, so a new case has to choose between the two.
long TMainFrame::MsgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MsgProcBefore(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      Cleanup3DEnvironment();
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      active = !(wParam == SIZE_MAXHIDE || wParam == SIZE_MINIMIZED);
      if (active && ready && deviceInfo && deviceInfo->windowed) {
        // With ready at 0, a size message sent during the rebuild cannot start a second one. After
        // a failure it stays 0, as the window has been closed by then.
        ready = 0;
        if (Change3DEnvironment() < 0) return 0;
        ready = 1;
      }
      break;
    case WM_PAINT:
      if (framework && !ready) {
        if (deviceInfo && !deviceInfo->windowed) framework->FlipToGDISurface();
        else framework->Show();
      }
      break;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETCURSOR:
      if (active && ready && deviceInfo && !deviceInfo->windowed) {
        SetCursor(nullptr);
        return 1;
      }
      break;
    case WM_NCHITTEST:
      // 1 is HTCLIENT: the whole window counts as client area, so no border or caption can be
      // grabbed.
      if (deviceInfo && !deviceInfo->windowed) return 1;
      break;
    case WM_MOVE:
      if (framework && active && ready && deviceInfo && deviceInfo->windowed) {
        // The casts to int16_t keep the sign: 0xFFF6 is -10, a window left of or above the primary
        // screen.
        clientPosition = POINT{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
        framework->Move(clientPosition.x, clientPosition.y);
      }
      break;
    case WM_CONTEXTMENU:
      if (HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(142))) {
        TrackPopupMenu(GetSubMenu(menu, 0), TPM_VERTICAL, static_cast<int16_t>(lParam & 0xFFFF),
                       static_cast<int16_t>((lParam >> 16) & 0xFFFF), 0, hwnd, nullptr);
        DestroyMenu(menu);
      }
      break;
    case WM_GETMINMAXINFO:
      if (lParam) {
        auto* info = reinterpret_cast<FrameMinMaxInfo*>(lParam);
        info->minTrackSize = POINT{100, 100};
      }
      break;
    case WM_SYSCOMMAND:
      // Full screen: no sizing, moving, maximising or monitor power-down.
      if (deviceInfo && !deviceInfo->windowed) {
        // The system uses the low four bits itself: 0xF012 must still match kSysMove, 0xF010.
        const WPARAM command = wParam & 0xFFF0;
        if (command == kSysSize || command == kSysMove || command == kSysMaximize || command == kSysMonitorPower)
          return 1;
      }
      break;
    case kPowerBroadcast:
      if (wParam == kQuerySuspend) return OnQuerySuspend(static_cast<DWORD>(lParam));
      if (wParam == kResumeSuspend) return OnResumeSuspend(static_cast<DWORD>(lParam));
      break;
    case WM_KEYDOWN:
      // A zero from the key hooks means the key was used up: MsgProcAfter and the default handling
      // are skipped.
      if (!OnKeyDown(static_cast<char>(wParam))) return 0;
      break;
    case WM_KEYUP:
      if (!OnKeyUp(static_cast<char>(wParam))) return 0;
      break;
    case WM_CHAR:
      if (!OnKeyPress(static_cast<char>(wParam))) return 0;
      break;
    case WM_COMMAND:
      switch (wParam & 0xFFFF) {
        case 40001:
          Pause(1);
          DialogBoxA(instance, MAKEINTRESOURCEA(143), hwnd, AboutProc);
          Pause(0);
          return 0;
        case 40002:
          if (active && ready) {
            Pause(1);
            if (ChooseDevice(hwnd) && Change3DEnvironment() < 0) return 0;
            Pause(0);
          }
          MsgProcAfter(hwnd, message, wParam, lParam);
          return 0;
        case 40003:
          if (active && ready && deviceInfo) {
            ready = 0;
            deviceInfo->windowed = !deviceInfo->windowed;
            if (Change3DEnvironment() >= 0) ready = 1;
          }
          return 0;
        case 40004:
          // stopTime marks when the scene halted; starting again adds the halted span to baseTime,
          // so the scene goes on from where it stopped.
          frameMoving = !frameMoving;
          if (frameMoving) baseTime += Now() - stopTime;
          else stopTime = Now();
          break;
        case 40005:
          // Moves a halted scene on by 100 ms: with baseTime 1000, stopTime 5000 and the clock at
          // 9000, baseTime becomes 4900 and scene time goes from 4.0 to 4.1 seconds. A running
          // scene is halted and drawn once more.
          if (!frameMoving) baseTime += Now() - (stopTime + 100);
          stopTime = Now();
          frameMoving = 0;
          singleStep = 1;
          break;
        case 40006:
          SendMessageA(hwnd, WM_CLOSE, 0, 0);
          return 0;
        default:
          break;
      }
      break;
    case WM_ENTERMENULOOP:
      Pause(1);
      break;
    case WM_EXITMENULOOP:
      Pause(0);
      break;
    case WM_ENTERSIZEMOVE:
      // Dragging runs its own message loop inside DefWindowProcA, so Run draws nothing meanwhile
      // and the span is taken out of scene time.
      if (frameMoving) stopTime = Now();
      break;
    case WM_EXITSIZEMOVE:
      if (frameMoving) baseTime += Now() - stopTime;
      break;
    default:
      break;
  }
  MsgProcAfter(hwnd, message, wParam, lParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// kind 1 is a fatal error and announces the exit, kind 2 announces the switch to software, and
// other kinds add no tail. Text that does not fit in size is cut off, and the returned pointer is
// buffer itself.
const char* FrameworkErrorText(HRESULT code, int kind, char* buffer, int size) {
  const char* text;
  switch (static_cast<uint32_t>(code)) {
    case 0x8007000Eu: text = "Not enough memory!"; break;
    case 0x81000001u: text = "Could not create DirectDraw!"; break;
    case 0x81000002u: text = "Enumeration failed. Your system may be in an\nunstable state and need to be rebooted"; break;
    case 0x81000003u: text = "Could not find any compatible devices.\n\nTry enabling the reference rasterizer using\nEnableRefRast.reg."; break;
    case 0x81000004u: text = "Could not find any compatible Direct3D\ndevices."; break;
    case 0x82000000u: text = "Generic initialization error.\n\nEnable debug output for detailed information."; break;
    case 0x82000001u: text = "No DirectDraw"; break;
    case 0x82000002u: text = "Could not set Cooperative Level"; break;
    case 0x82000003u: text = "No Direct3D"; break;
    case 0x82000004u: text = "Could not create the Direct3DDevice object."; break;
    case 0x82000005u: text = "No ZBuffer"; break;
    case 0x82000006u: text = "Invalid Z-buffer depth. Try switching modes\nfrom 16- to 32-bit (or vice versa)"; break;
    case 0x82000007u: text = "No Viewport"; break;
    case 0x82000008u: text = "No primary"; break;
    case 0x82000009u: text = "No Clipper"; break;
    case 0x8200000Au: text = "Bad display mode"; break;
    case 0x8200000Bu: text = "No backbuffer"; break;
    case 0x8200000Cu: text = "A DDraw object has a non-zero reference\ncount (meaning it was not properly cleaned up)."; break;
    case 0x8200000Du: text = "No MRender target"; break;
    case 0x8200000Eu: text = "This sample requires a 16-bit (or higher) display mode\nto run in a window.\n\nPlease switch your desktop settings accordingly."; break;
    default:
      text = code == DDERR_OUTOFVIDEOMEMORY
                 ? "There was insufficient video memory to use the\nhardware device."
                 : "Generic application error.\n\nEnable debug output for detailed information.";
      break;
  }
  const char* hardware = kind == 2 && static_cast<uint32_t>(code) == 0x82000004u
                             ? "\nThe 3D hardware chipset may not support\nrendering in the current display mode."
                             : "";
  const char* tail = kind == 1 ? "\n\nThis sample will now exit." : kind == 2 ? "\n\nSwitching to software rasterizer." : "";
  std::snprintf(buffer, static_cast<size_t>(size), "%s%s%s", text, hardware, tail);
  return buffer;
}

void TMainFrame::DisplayFrameworkError(HRESULT code, int kind) {
  char text[512];
  FrameworkErrorText(code, kind, text, sizeof text);
  MessageBoxA(window, text, title, kind == 1 ? MB_ICONERROR : MB_ICONWARNING);
}

// Builds a left-handed view matrix for row vectors. For eye (0, 0, -5), at (0, 0, 0) and up (0, 1,
// 0), the axes are the world axes and _43 is 5, so the origin lies at depth 5. up must not be
// parallel to the viewing direction, or x and y collapse to zero.
D3DMATRIX FrameViewMatrix(const D3DVECTOR& eye, const D3DVECTOR& at, const D3DVECTOR& up) {
  D3DVECTOR z = Normal(Sub(at, eye));
  D3DVECTOR x = Normal(Cross(up, z));
  D3DVECTOR y = Cross(z, x);
  D3DMATRIX m{};
  m._11 = x.x, m._12 = y.x, m._13 = z.x;
  m._21 = x.y, m._22 = y.y, m._23 = z.y;
  m._31 = x.z, m._32 = y.z, m._33 = z.z;
  m._41 = -Dot(x, eye), m._42 = -Dot(y, eye), m._43 = -Dot(z, eye), m._44 = 1.0f;
  return m;
}

// Each eye moves by the full eyeDistance, so the two are twice that apart, and both still look at
// the same point. Looking along +z with up +y, side is (-1, 0, 0), which is why the left eye adds
// the offset.
void TMainFrame::SetViewParams(const D3DVECTOR* eye, const D3DVECTOR* at, const D3DVECTOR* up, float eyeDistance) {
  D3DVECTOR side = Normal(Cross(Sub(*at, *eye), *up));
  D3DVECTOR offset{side.x * eyeDistance, side.y * eyeDistance, side.z * eyeDistance};
  leftView = FrameViewMatrix({eye->x + offset.x, eye->y + offset.y, eye->z + offset.z}, *at, *up);
  rightView = FrameViewMatrix({eye->x - offset.x, eye->y - offset.y, eye->z - offset.z}, *at, *up);
  view = FrameViewMatrix(*eye, *at, *up);
}

void TMainFrame::OutputText(int x, int y, const char* text) {
  TextOnto(renderTarget, x, y, text, RGB(255, 255, 0));
  TextOnto(leftRenderTarget, x, y, text, RGB(255, 0, 255));
}

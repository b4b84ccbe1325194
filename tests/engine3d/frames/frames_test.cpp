// The engine's host frames: window and device made headless, the per-frame order of the
// managers and hooks, pause nesting, message routing and the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/animation/animation.h"
#include "engine3d/animation/morphing.h"
#include "engine3d/animation/skeleton.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/model/mesh.h"
#include "engine3d/system/input.h"
#include "engine3d/system/timer.h"
#include "engine3d/win/dxdevice.h"
#include "engine3d/win/engineframe.h"
#include "platform/kernel/time.h"
#include "platform/win/accelerators.h"
#include "platform/testing.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

namespace pt = platform::testing;

// A host that records its hooks in order.
class RecordingFrame : public TMorvFrame {
 public:
  std::vector<std::string> calls;
  int failDevice = 0;          // CreateDevice answers E_FAIL
  int infoAtRender = -1;       // render counters seen inside the scene
  float timeAtUpdate = -1.0f;  // engine clock seen by OnUpdateManagers

  int CreateDevice() override {
    calls.push_back("CreateDevice");
    return failDevice ? E_FAIL : TMorvFrame::CreateDevice();
  }
  int Create() override { return Note("Create"); }
  int OnCreateDevice() override { return Note("OnCreateDevice"); }
  int OnUpdateManagers() override {
    timeAtUpdate = pTimer->time;
    return Note("OnUpdateManagers");
  }
  int Frame() override { return Note("Frame"); }
  int BeforeRender() override {
    pInfoMng->render.all.frames = 7;
    return Note("BeforeRender");
  }
  int OnRender() override {
    infoAtRender = pInfoMng->render.all.frames;
    return Note("OnRender");
  }
  int OnRenderInterface() override { return Note("OnRenderInterface"); }
  int AfterRender() override { return Note("AfterRender"); }
  int OnCloseDevice() override { return Note("OnCloseDevice"); }
  int OnClose() override { return Note("OnClose"); }
  long MRestoreSurfaces() override { return Note("MRestoreSurfaces"); }
  int AfterMessage(HWND w, UINT m, WPARAM wp, LPARAM lp) override {
    if (m == WM_KEYDOWN || m == WM_CHAR) calls.push_back("After" + std::to_string(m));
    return TMorvFrame::AfterMessage(w, m, wp, lp);
  }

 private:
  int Note(const char* s) {
    calls.push_back(s);
    return 0;
  }
};

class Frames : public ::testing::Test {
 protected:
  void SetUp() override {
    pt::ResetWindows();
    pt::UseManualClock(true, 1000);
  }
  void TearDown() override {
    if (frame.window && IsWindow(frame.window)) DestroyWindow(frame.window);
    pt::ResetWindows();
    pt::UseManualClock(false);
  }
  RecordingFrame frame;
};

uint32_t Pixel(IDirectDrawSurface7* s, int x, int y) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  EXPECT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
  uint32_t v = 0;
  std::memcpy(&v, static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch + x * 4, 4);
  s->Unlock(nullptr);
  return v & 0xFFFFFF;
}

TEST_F(Frames, CreatesWindowAndDeviceThenRendersAndCleansUp) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  ASSERT_NE(frame.window, nullptr);
  EXPECT_EQ(frame.window, frame.windowCopy);
  EXPECT_EQ(frame.ready, 1);
  ASSERT_NE(frame.device, nullptr);
  EXPECT_EQ(frame.renderTargetDesc.dwWidth, 800u);
  EXPECT_EQ(frame.renderTargetDesc.dwHeight, 600u);
  EXPECT_EQ(D3DDevice(), frame.device);  // handed to the engine's device object
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"CreateDevice", "OnCreateDevice", "Create"}));
  struct {
    TWatch* watch;
    float x;
  } placed[] = {{pInfo, 10}, {pConsole, 10}, {pWatch, 490}, {pDebug, 490}, {pDebug2, 490}};
  for (const auto& p : placed) {
    EXPECT_EQ(p.watch->x, p.x) << p.watch->GetName();
    EXPECT_EQ(p.watch->y, 10);
    EXPECT_EQ(p.watch->width, 300);
    EXPECT_EQ(p.watch->height, 580);
  }

  DWORD v = 0;
  frame.device->GetRenderState(D3DRENDERSTATE_ZENABLE, &v);
  EXPECT_EQ(v, 1u);
  frame.device->GetRenderState(D3DRENDERSTATE_SHADEMODE, &v);
  EXPECT_EQ(v, static_cast<DWORD>(D3DSHADE_GOURAUD));
  frame.device->GetTextureStageState(1, D3DTSS_MIPFILTER, &v);
  EXPECT_EQ(v, static_cast<DWORD>(D3DTFP_LINEAR));

  frame.calls.clear();
  pt::AdvanceClock(250);
  ASSERT_EQ(frame.Render3DEnvironment(), 0);
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"OnUpdateManagers", "Frame", "BeforeRender", "OnRender",
                                                    "OnRenderInterface", "AfterRender"}));
  EXPECT_EQ(frame.infoAtRender, 0);  // counters reset before the scene
  EXPECT_EQ(Pixel(frame.renderTarget, 400, 300), 0x606060u);

  // A lost surface is restored and the host told.
  frame.calls.clear();
  pt::LoseSurfaces();
  EXPECT_EQ(frame.Render3DEnvironment(), 0);
  EXPECT_EQ(frame.calls.back(), "MRestoreSurfaces");

  frame.calls.clear();
  DestroyWindow(frame.window);
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"OnCloseDevice", "OnClose"}));
  EXPECT_EQ(frame.device, nullptr);
  EXPECT_EQ(frame.ready, 0);
  EXPECT_EQ(frame.Render3DEnvironment(), 0);  // nothing to draw into: no crash
}

TEST_F(Frames, EachFrameAdvancesSkeletonsAndMorphsByTheFrameTime) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  TSkeleton* skeleton = pSkeletonMng->CreateSkeleton();
  skeleton->joints.SetCapacity(1);
  skeleton->joints.count = 1;
  std::strcpy(skeleton->joints[0].name, "root");
  TAnimationData* turn = pAnimationDataMng->CreateAnimation();
  turn->Resize(1000, 1);
  std::strcpy(turn->joints[0].name, "root");
  turn->framesPerSecond = 10.0f;
  pAnimationChannelMng->CreateChannel(skeleton)->Play(0, turn, 1, 1.0f, 0.0f);
  TMesh* mesh = pMeshMng->CreateMesh("morphed");
  mesh->Init(1, 0, 0);
  mesh->vertices[0].position = TVector(0, 0, 0, 1);
  TMeshMorphing* target = pMorphingMng->CreateMeshMorphing();
  target->targets.Add(TVector(0, 8, 0, 1));
  TMorphing* morph = pMorphingMng->AddMorphing(mesh, target, 100.0f);

  // The first frame after earlier tests of the program may see no time pass: add up a few.
  float delta = 0.0f;
  for (int i = 0; i < 3; ++i) {
    pt::AdvanceClock(250);
    ASSERT_EQ(frame.Render3DEnvironment(), 0);
    delta += pTimer->delta;
  }
  ASSERT_GT(delta, 0.0f);
  EXPECT_NEAR(skeleton->channel->Layer(0).frame, delta * 10.0f, 1e-4f);
  EXPECT_NEAR(morph->elapsed, delta, 1e-6f);
  EXPECT_NEAR(mesh->vertices[0].position.y, 8.0f * delta / 100.0f, 1e-6f);
  EXPECT_EQ(mesh->flags & kMeshMorphed, 0);

  for (int i = 0; i < pMorphingMng->morphs.count; ++i)
    if (pMorphingMng->morphs[i] == morph) pMorphingMng->morphs[i] = pMorphingMng->morphs[--pMorphingMng->morphs.count];
  delete morph;
  delete skeleton;
  pAnimationDataMng->Delete(turn);
}

TEST_F(Frames, PausesNestAndTimeSkipsThePause) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  const int base = frame.baseTime;
  struct Step {
    int pause;
    int ready;
    int count;
  } steps[] = {{1, 0, 1}, {1, 0, 2}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
  for (const Step& s : steps) {
    pt::AdvanceClock(100);
    frame.Pause(s.pause);
    EXPECT_EQ(frame.ready, s.ready);
    EXPECT_EQ(TMainFrame::PauseCount(), s.count);
  }
  // Paused from the first to the fourth step (300 ms) and for the last step (100 ms); the
  // unmatched resume in between neither unbalances the count nor moves time.
  EXPECT_EQ(frame.baseTime - base, 400);

  // Menus pause the same way.
  SendMessageA(frame.window, WM_ENTERMENULOOP, 0, 0);
  EXPECT_EQ(frame.ready, 0);
  SendMessageA(frame.window, WM_EXITMENULOOP, 0, 0);
  EXPECT_EQ(frame.ready, 1);
}

TEST_F(Frames, StoppedTimeAndSingleStep) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  const int base = frame.baseTime;
  SendMessageA(frame.window, WM_COMMAND, 40004, 0);  // stop
  EXPECT_EQ(frame.frameMoving, 0);
  pt::AdvanceClock(500);
  frame.calls.clear();
  frame.Render3DEnvironment();
  EXPECT_EQ(frame.calls.front(), "BeforeRender");  // no frame move while stopped
  SendMessageA(frame.window, WM_COMMAND, 40005, 0);  // one step
  frame.calls.clear();
  frame.Render3DEnvironment();
  EXPECT_EQ(frame.calls.front(), "OnUpdateManagers");
  frame.calls.clear();
  frame.Render3DEnvironment();
  EXPECT_EQ(frame.calls.front(), "BeforeRender");
  SendMessageA(frame.window, WM_COMMAND, 40004, 0);  // run again: the stop does not count
  EXPECT_EQ(frame.frameMoving, 1);
  EXPECT_EQ(frame.baseTime - base, 400);  // 500 stopped, less the 100 ms step
}

TEST_F(Frames, CharactersStopBeforeTheAfterHookAndDefaultProcedure) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  pt::LogProcCalls(true);
  frame.calls.clear();
  EXPECT_EQ(SendMessageA(frame.window, WM_CHAR, 'a', 0), 0);
  EXPECT_TRUE(frame.calls.empty());
  EXPECT_TRUE(pt::DefaultProcCalls().empty());
  SendMessageA(frame.window, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"After" + std::to_string(WM_KEYDOWN)}));
  EXPECT_EQ(pt::DefaultProcCalls().size(), 1u);
  pt::LogProcCalls(false);
  // Already windowed: nothing to change, the device stays.
  IDirect3DDevice7* dev = frame.device;
  EXPECT_EQ(frame.SetFullScreen(0), 0);
  EXPECT_EQ(frame.device, dev);
}

TEST_F(Frames, WindowSizeRebuildsTheBuffersAndKeepsTheCorner) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  WINDOWPLACEMENT before{};
  ASSERT_TRUE(GetWindowPlacement(frame.window, &before));
  struct {
    int w, h, client;
  } sizes[] = {{640, 480, 0}, {320, 200, 1}, {512, 384, 1}};
  for (const auto& c : sizes) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    frame.SetWindowSize(c.w, c.h, c.client);
    EXPECT_EQ(frame.width, c.w);  // the drawn area is the whole window here: no border
    EXPECT_EQ(frame.height, c.h);
    EXPECT_EQ(frame.renderTargetDesc.dwWidth, static_cast<DWORD>(c.w));
    EXPECT_EQ(frame.renderTargetDesc.dwHeight, static_cast<DWORD>(c.h));
    EXPECT_EQ(frame.ready, 1);
    WINDOWPLACEMENT now{};
    ASSERT_TRUE(GetWindowPlacement(frame.window, &now));
    EXPECT_EQ(now.rcNormalPosition.left, before.rcNormalPosition.left);
    EXPECT_EQ(now.rcNormalPosition.top, before.rcNormalPosition.top);
    EXPECT_EQ(now.rcNormalPosition.right - now.rcNormalPosition.left, c.w);
  }
  // Not ready (a pause): the size still rebuilds the buffers, and ready stays as it was.
  frame.Pause(1);
  frame.SetWindowSize(400, 300, 0);
  EXPECT_EQ(frame.renderTargetDesc.dwWidth, 400u);
  EXPECT_EQ(frame.ready, 0);
  frame.Pause(0);
}

TEST_F(Frames, TheConfirmCallbackLeavesDevicesOut) {
  frame.confirmDevice = [](const void* caps) -> HRESULT {
    return static_cast<const TFrameDeviceInfo*>(caps)->hardware ? E_FAIL : S_OK;
  };
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  EXPECT_EQ(frame.deviceInfo, &frame.softwareDevice);
  DestroyWindow(frame.window);

  RecordingFrame none;
  none.confirmDevice = [](const void*) -> HRESULT { return E_FAIL; };
  EXPECT_EQ(none.MainCreate(nullptr, nullptr), kFrameNoCompatibleDevices);
  EXPECT_EQ(none.window, nullptr);
  EXPECT_EQ(none.deviceInfo, nullptr);
  char text[256];
  EXPECT_STREQ(FrameworkErrorText(kFrameNoCompatibleDevices, 1, text, sizeof text),
               "Could not find any compatible devices.\n\nTry enabling the reference rasterizer using\n"
               "EnableRefRast.reg.\n\nThis sample will now exit.");
}

TEST_F(Frames, FullScreenTakesAPopUpStyleAndTheWindowComesBack) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  const LONG windowed = GetWindowLongA(frame.window, GWL_STYLE);
  SendMessageA(frame.window, WM_COMMAND, 40003, 0);
  ASSERT_EQ(frame.deviceInfo->windowed, 0);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(frame.window, GWL_STYLE)), WS_POPUP | WS_VISIBLE | WS_SYSMENU);
  EXPECT_EQ(frame.ready, 1);
  // Full screen: sizing, moving, maximising and monitor power-down are answered by the frame.
  for (WPARAM command : {0xF000u, 0xF010u, 0xF030u, 0xF170u})
    EXPECT_EQ(SendMessageA(frame.window, WM_SYSCOMMAND, command, 0), 1) << std::hex << command;
  SendMessageA(frame.window, WM_COMMAND, 40003, 0);
  EXPECT_EQ(frame.deviceInfo->windowed, 1);
  EXPECT_EQ(GetWindowLongA(frame.window, GWL_STYLE), windowed);
  EXPECT_EQ(SendMessageA(frame.window, WM_SYSCOMMAND, 0xF010, 0), 0);  // windowed: the default answer

  // The smallest size the window may be dragged to, and suspend requests pausing the frame.
  struct {
    POINT reserved, maxSize, maxPosition, minTrackSize, maxTrackSize;
  } limits{};
  SendMessageA(frame.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.minTrackSize.x, 100);
  EXPECT_EQ(limits.minTrackSize.y, 100);
  EXPECT_EQ(SendMessageA(frame.window, 0x0218, 0x0000, 0), 1);  // query suspend
  EXPECT_EQ(frame.ready, 0);
  EXPECT_EQ(SendMessageA(frame.window, 0x0218, 0x0007, 0), 1);  // resume
  EXPECT_EQ(frame.ready, 1);
}

TEST_F(Frames, DeactivationReleasesInput) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  const int kKeyA = 0x1E;
  pt::SetKeyState('A', true);
  pInputMng->Update();
  pInputMng->Update();
  ASSERT_NE(pInputMng->IsKey(kKeyA), 0);
  SendMessageA(frame.window, WM_ACTIVATE, 0, 0);
  pt::SetKeyState('A', false);
  pInputMng->Update();  // the keyboard is not acquired: nothing is read
  EXPECT_NE(pInputMng->IsKey(kKeyA), 0);
  SendMessageA(frame.window, WM_ACTIVATE, 1, 0);
  pInputMng->Update();
  EXPECT_EQ(pInputMng->IsKey(kKeyA), 0);
}

TEST_F(Frames, FailingHardwareFallsBackToSoftware) {
  frame.failHardwareInit = kFrameNoDevice;
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  EXPECT_EQ(frame.deviceInfo, &frame.softwareDevice);
  EXPECT_NE(frame.device, nullptr);
  ASSERT_NE(DxDevice()->DeviceGuid(), nullptr);
  EXPECT_EQ(std::memcmp(DxDevice()->DeviceGuid(), &IID_IDirect3DHALDevice, sizeof(GUID)), 0);
}

TEST_F(Frames, DeviceThatCannotBeMadeFailsCleanly) {
  frame.failDevice = 1;
  EXPECT_EQ(frame.MainCreate(nullptr, nullptr), E_FAIL);
  EXPECT_EQ(frame.ready, 0);
  EXPECT_EQ(frame.framework, nullptr);
  EXPECT_EQ(frame.device, nullptr);
  // Hardware tried, then software, then the clean-up; the scene is never set up.
  EXPECT_EQ(frame.calls, (std::vector<std::string>{"CreateDevice", "OnCloseDevice", "CreateDevice",
                                                    "OnCloseDevice", "OnCloseDevice", "OnClose"}));
  EXPECT_EQ(frame.Render3DEnvironment(), 0);
}

// A host that asks to quit from its third frame, the way its menu command would.
class QuittingFrame : public RecordingFrame {
 public:
  int frames = 0;
  int Frame() override {
    if (++frames == 3) PostMessageA(window, WM_COMMAND, 40006, 0);
    return 0;
  }
};

TEST(FrameLoop, TheProgramsAcceleratorsBecomeMenuCommands) {
  pt::ResetWindows();
  pt::UseManualClock(true, 0);
  // The host's table 113: Escape is the close command, F2 the stop-time command.
  const ACCEL table[] = {{FVIRTKEY, static_cast<WORD>(VK_ESCAPE), 40006}, {FVIRTKEY, 0x71, 40004}};
  ASSERT_TRUE(RegisterAcceleratorTable(nullptr, 113, table, 2));
  {
    RecordingFrame f;
    ASSERT_EQ(f.MainCreate(nullptr, nullptr), 0);
    PostMessageA(f.window, WM_KEYDOWN, 0x71, 0);
    PostMessageA(f.window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(f.Run(), 0);
    EXPECT_EQ(f.frameMoving, 0) << "F2 stopped the time";
    EXPECT_FALSE(IsWindow(f.window)) << "Escape closed the window";
    // The keys went to the commands, not to the key hooks.
    EXPECT_EQ(std::count(f.calls.begin(), f.calls.end(), "After" + std::to_string(WM_KEYDOWN)), 0);
  }
  RegisterAcceleratorTable(nullptr, 113, nullptr, 0);
  pt::ResetWindows();
  pt::UseManualClock(false);
}

TEST(FrameLoop, RunsFramesUntilTheWindowCloses) {
  pt::ResetWindows();
  pt::UseManualClock(true, 0);
  {
    QuittingFrame q;
    ASSERT_EQ(q.MainCreate(nullptr, nullptr), 0);
    EXPECT_EQ(TMainFrame::Current(), &q);
    EXPECT_EQ(q.Run(), 0);
    EXPECT_EQ(q.frames, 3);
    EXPECT_FALSE(IsWindow(q.window));
    EXPECT_EQ(q.calls.back(), "OnClose");
  }
  EXPECT_EQ(TMainFrame::Current(), nullptr);
  pt::ResetWindows();
  pt::UseManualClock(false);
}

TEST(FrameLoop, AFrameGoneTakesItsDeviceFromTheEngine) {
  pt::ResetWindows();
  {
    RecordingFrame f;
    ASSERT_EQ(f.MainCreate(nullptr, nullptr), 0);
    ASSERT_NE(D3DDevice(), nullptr);
  }
  EXPECT_EQ(DxDevice()->device, nullptr);
  EXPECT_EQ(D3DDevice(), nullptr);
  EXPECT_EQ(DxDevice()->IsActive(), 0);
  pt::ResetWindows();
}

TEST_F(Frames, FullScreenModeChoosesTheDeviceByKind) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  for (TFrameDeviceInfo* d : {&frame.tnlDevice, &frame.hardwareDevice, &frame.softwareDevice})
    d->modes = {{640, 480, 16, 0, d->hardware}, {640, 480, 32, 1, d->hardware}, {800, 600, 16, 0, d->hardware}};
  frame.tnlDevice.modes.erase(frame.tnlDevice.modes.begin());  // the T&L device lacks 640 x 480 x 16
  struct Case {
    int w, h, bits;
    TRenderDevice kind;
    const GUID* id;
    TFrameDeviceInfo* chosen;
    int mode;
  } cases[] = {
      {640, 480, 16, rdHardware, nullptr, &frame.hardwareDevice, 0},
      {640, 480, 16, rdSoftware, nullptr, &frame.softwareDevice, 0},
      {640, 480, 16, rdHardwareTnL, nullptr, &frame.hardwareDevice, 0},  // no T&L candidate
      {800, 600, 16, rdHardwareTnL, nullptr, &frame.tnlDevice, 1},
      {800, 600, 16, rdGiven, &IID_IDirect3DTnLHalDevice, &frame.tnlDevice, 1},
  };
  for (const Case& c : cases) {
    frame.deviceInfo = nullptr;
    EXPECT_EQ(frame.SetFullScreenMode(c.w, c.h, c.bits, c.kind, c.id, 0), 0) << c.w << " " << c.kind;
    EXPECT_EQ(frame.deviceInfo, c.chosen) << c.w << " " << c.kind;
    ASSERT_NE(frame.deviceInfo, nullptr);
    EXPECT_EQ(frame.deviceInfo->currentMode, c.mode);
    EXPECT_EQ(frame.deviceInfo->fullScreenMode.width, c.w);
    EXPECT_EQ(frame.deviceInfo->fullScreenMode.bits, c.bits);
  }
  TFrameDeviceInfo* before = frame.deviceInfo;
  EXPECT_EQ(frame.SetFullScreenMode(123, 45, 16, rdHardware, nullptr, 0), kFrameNoCompatibleDevice);
  EXPECT_EQ(frame.deviceInfo, before);
  const std::string text = log.Text();
  EXPECT_NE(text.find("D3D Device Direct3D T&L HAL {f5049e78-11d24861-a00007a4-a82906c9}"), std::string::npos);
  EXPECT_NE(text.find("   640x480x32  dc=1 hw=0"), std::string::npos);
}

TEST_F(Frames, FullScreenModeChoosesOnlyAmongConfirmedDevices) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  frame.confirmDevice = [](const void* caps) -> HRESULT {
    return static_cast<const TFrameDeviceInfo*>(caps)->hardware ? E_FAIL : S_OK;
  };
  EXPECT_EQ(frame.SetFullScreenMode(640, 480, 16, rdHardwareTnL, nullptr, 0), 0);
  EXPECT_EQ(frame.deviceInfo, &frame.softwareDevice);  // the refused hardware is no candidate
  EXPECT_EQ(log.Text().find("Direct3D HAL"), std::string::npos) << "refused devices are not listed";
  frame.confirmDevice = [](const void*) -> HRESULT { return E_FAIL; };
  EXPECT_EQ(frame.SetFullScreenMode(640, 480, 16, rdSoftware, nullptr, 0), kFrameNoCompatibleDevice);
}

TEST_F(Frames, TextAndViewsOfTheFrame) {
  ASSERT_EQ(frame.MainCreate(nullptr, nullptr), 0);
  frame.Render3DEnvironment();
  frame.OutputText(20, 20, "Hello");
  int yellow = 0;
  for (int y = 15; y < 60; ++y)
    for (int x = 15; x < 120; ++x) yellow += Pixel(frame.renderTarget, x, y) == 0xFFFF00u;
  EXPECT_GT(yellow, 10);

  // Looking down +z from the origin: the centre view is the identity, the eyes sit 0.5 either side.
  D3DVECTOR eye{0, 0, 0}, at{0, 0, 10}, up{0, 1, 0};
  frame.SetViewParams(&eye, &at, &up, 0.5f);
  EXPECT_FLOAT_EQ(frame.view._11, 1.0f);
  EXPECT_FLOAT_EQ(frame.view._22, 1.0f);
  EXPECT_FLOAT_EQ(frame.view._33, 1.0f);
  EXPECT_FLOAT_EQ(frame.view._41, 0.0f);
  EXPECT_FLOAT_EQ(frame.leftView._41 + frame.rightView._41, 0.0f);
  EXPECT_NEAR(std::fabs(frame.leftView._41), 0.5f, 1e-3f);
}

TEST(FrameErrors, TextsByCodeAndKind) {
  struct Case {
    HRESULT code;
    int kind;
    const char* text;
  } cases[] = {
      {E_OUTOFMEMORY, 0, "Not enough memory!"},
      {kFrameNoZBuffer, 1, "No ZBuffer\n\nThis sample will now exit."},
      {kFrameNoDevice, 2,
       "Could not create the Direct3DDevice object.\nThe 3D hardware chipset may not support\nrendering in "
       "the current display mode.\n\nSwitching to software rasterizer."},
      {kFrameNoDirect3D, 2, "No Direct3D\n\nSwitching to software rasterizer."},
      {DDERR_OUTOFVIDEOMEMORY, 0, "There was insufficient video memory to use the\nhardware device."},
      {static_cast<HRESULT>(0x80001234u), 3, "Generic application error.\n\nEnable debug output for detailed information."},
  };
  for (const Case& c : cases) {
    char buf[512];
    EXPECT_STREQ(FrameworkErrorText(c.code, c.kind, buf, sizeof buf), c.text) << std::hex << c.code;
  }
}

}  // namespace

// The application frame's menus and dialog boxes: the program's icon and menu bar on its window,
// the context menu, the about box and the device-change box, answered through posted messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine3d/win/appframe.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/dialog.h"
#include "platform/win/icon.h"
#include "platform/win/menu.h"

namespace {

namespace pt = platform::testing;

// Only a key: most of the resources below are registered under this handle, and MainCreate
// receives the same one to find them. The tests never read through it.
HINSTANCE const kHost = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7700));

// A host recording the pause count whenever a pop-up opens and running a probe on WM_USER.
class Host : public TMainFrame {
 public:
  std::vector<int> pausesAtPopup;
  std::function<void()> probe;
  int deletes = 0;
  long MsgProcBefore(HWND, UINT m, WPARAM, LPARAM) override {
    if (m == WM_INITMENUPOPUP) pausesAtPopup.push_back(PauseCount());
    if (m == WM_USER && probe) probe();
    // After a return of 1 the frame still carries out its own handling, which the command tests
    // depend on.
    return 1;
  }
  long DeleteDeviceObjects() override {
    // Counts device rebuilds: the device box test expects one call when the device changes and
    // none otherwise.
    ++deletes;
    return 0;
  }
  long MRender() override {
    // A plain grey background, so that a pixel outside a dialog box has a known colour,
    // 0xFF606060.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0x606060, 1.0f, 0);
    return 0;
  }
};

// The items form a flat list in which MF_END closes a level: the first entry is the only one on
// the bar, and the two after it fill its pop-up. So 40006 is at position 1 of submenu 0.
const MENURESOURCEITEM kBar[] = {{MF_POPUP | MF_END, 0, "&File"}, {MF_STRING, 40004, "&Stop"},
                                 {MF_END, 40006, "E&xit"}};
const MENURESOURCEITEM kContext[] = {{MF_POPUP | MF_END, 0, "Context"}, {MF_STRING, 40004, "&Stop time"},
                                     {MF_END, 40006, "E&xit"}};
// OK is the default button, which lets a posted Return close the box.
const DLGITEMRESOURCE kAbout[] = {{"STATIC", "Engine host", 1, 0, 10, 10, 180, 16},
                                  {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON, 65, 70, 70, 24}};
// WS_GROUP on the first radio button and again on OK bounds the group, so that choosing one of the
// two radio buttons clears the other and touches nothing else.
const DLGITEMRESOURCE kDevices[] = {
    {"COMBOBOX", "", kFrameDeviceCombo, 0, 10, 10, 260, 20},
    {"COMBOBOX", "", kFrameModeCombo, 0, 10, 40, 260, 20},
    {"BUTTON", "Windowed", kFrameWindowedRadio, BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 120, 20},
    {"BUTTON", "Full screen", kFrameFullScreenRadio, BS_AUTORADIOBUTTON, 140, 70, 120, 20},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP, 60, 110, 70, 24},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON, 150, 110, 70, 24},
};

class FrameMenus : public ::testing::Test {
 protected:
  // Resources have to be registered before MainCreate, which gives the window its icon and menu
  // bar. The last number of each menu and dialog call is the length of its array and must change
  // with it.
  void SetUp() override {
    pt::ResetWindows();
    pt::UseManualClock(true, 1000);
    const uint32_t icon[4] = {0xFF102030u, 0xFF102030u, 0xFF102030u, 0xFF102030u};
    ASSERT_TRUE(RegisterIconResource(kHost, 101, 2, 2, icon));
    ASSERT_TRUE(RegisterMenuResource(kHost, 141, kBar, 3));
    ASSERT_TRUE(RegisterMenuResource(nullptr, 142, kContext, 3));
    ASSERT_TRUE(RegisterDialogResource(kHost, 143, "About", 200, 100, kAbout, 2));
    ASSERT_TRUE(RegisterDialogResource(kHost, 144, "Change device", 280, 140, kDevices, 6));
    ASSERT_EQ(host.MainCreate(kHost, nullptr), 0);
  }
  void TearDown() override {
    // The hook goes first: it captures locals of the test body by reference, and these are gone by
    // now, while destroying the window could still wait for messages.
    pt::SetWaitHook(nullptr);
    pt::CapturePresentedFrames(false);
    // The exit command test has already closed its window, hence the IsWindow check.
    if (host.window && IsWindow(host.window)) DestroyWindow(host.window);
    pt::ResetWindows();
    pt::UseManualClock(false);
  }
  // Runs until the queue is empty, so messages posted by a handler along the way are delivered
  // too.
  void Drain() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  Host host;
};

TEST_F(FrameMenus, TheWindowHasTheProgramsIconAndMenuBar) {
  EXPECT_EQ(GetClassLongPtrA(host.window, GCLP_HICON), reinterpret_cast<uintptr_t>(LoadIconA(kHost, MAKEINTRESOURCEA(101))));
  HMENU bar = GetMenu(host.window);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 1), 40006u);
  // Alt+F, X: the menu bar's exit command closes the window; the frame was paused meanwhile.
  PostMessageA(host.window, WM_SYSKEYDOWN, 'F', 1 << 29);
  PostMessageA(host.window, WM_KEYDOWN, 'X', 0);
  Drain();
  EXPECT_EQ(host.pausesAtPopup, (std::vector<int>{1}));
  EXPECT_FALSE(IsWindow(host.window));
}

TEST_F(FrameMenus, TheContextMenuGivesItsCommandsAndPausesMeanwhile) {
  // The keys are posted ahead because the send below returns only once the menu has closed. Down
  // highlights the first item, Stop time, and Return picks it.
  PostMessageA(host.window, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(host.window, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(host.window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.window), MAKELONG(30, 40));
  EXPECT_EQ(host.pausesAtPopup, (std::vector<int>{1}));
  EXPECT_EQ(TMainFrame::PauseCount(), 0);
  EXPECT_EQ(host.ready, 1);
  EXPECT_EQ(host.frameMoving, 1) << "the command comes as a posted message";
  // The chosen command is still in the queue here; delivering it is what turns frameMoving from 1
  // to 0.
  Drain();
  EXPECT_EQ(host.frameMoving, 0) << "Stop time chosen";
}

TEST_F(FrameMenus, TheAboutBoxShowsOverTheLastFrameUntilOk) {
  // The box needs a finished frame beneath it, so one is rendered before capturing starts.
  ASSERT_EQ(host.Render3DEnvironment(), 0);
  pt::CapturePresentedFrames(true);
  // Neither the zero colours nor the -1 meets the expectations below, so a probe that never ran,
  // or found no 800 x 600 frame, fails the test.
  uint32_t inside = 0, outside = 0;
  int pauses = -1;
  host.probe = [&] {
    pauses = TMainFrame::PauseCount();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!pt::PresentedFrame(&pixels, &w, &h) || w != 800 || h != 600) return;
    // Centred in 800 x 600, the box covers x 300 to 500 and y 250 to 350, so (400, 335) is inside
    // it and (100, 100) well outside.
    inside = pixels[static_cast<size_t>(300 + 35) * w + 400];  // the box: 200 x 100 about the centre
    outside = pixels[static_cast<size_t>(100) * w + 100];
  };
  // Both messages wait until the box runs its own loop. WM_USER has to come first, so that the
  // probe looks while the box is still open.
  PostMessageA(host.window, WM_USER, 0, 0);
  PostMessageA(host.window, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(SendMessageA(host.window, WM_COMMAND, 40001, 0), 0);
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(inside, 0xFFD4D0C8u) << std::hex << inside;
  EXPECT_EQ(outside, 0xFF606060u) << std::hex << outside;
  EXPECT_EQ(TMainFrame::PauseCount(), 0);
  EXPECT_EQ(host.ready, 1);
}

TEST_F(FrameMenus, TheDeviceBoxChangesTheDeviceOnlyWhenAnotherIsPicked) {
  struct Case {
    const char* name;
    int device;  // index in the device box, -1 to leave it
    bool fullScreen;
    int button;
    TFrameDeviceInfo* expected;
    int windowed;
    int rebuilds;
  } cases[] = {
      {"cancel", 2, true, IDCANCEL, &host.tnlDevice, 1, 0},
      {"ok with nothing changed", -1, false, IDOK, &host.tnlDevice, 1, 0},
      {"software in full screen", 2, true, IDOK, &host.softwareDevice, 0, 1},
  };
  // The cases run on one host and build on each other: the first two must leave the T&L device in
  // place, and the one that switches device comes last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.deletes = 0;
    std::vector<std::string> seenDevices;
    bool posted = false;
    // The box exists only while the WM_COMMAND send below is running, so it is answered from the
    // hook, called as its loop waits. The hook may be called repeatedly; posted makes it answer
    // once, and only after the box has appeared.
    pt::SetWaitHook([&] {
      HWND box = FindWindowA("#32770", nullptr);
      if (!box || posted) return;
      posted = true;
      for (LRESULT k = 0; k < SendDlgItemMessageA(box, kFrameDeviceCombo, CB_GETCOUNT, 0, 0); ++k) {
        char text[64] = {};
        SendDlgItemMessageA(box, kFrameDeviceCombo, CB_GETLBTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(text));
        seenDevices.push_back(text);
      }
      if (c.device >= 0) {
        PostMessageA(GetDlgItem(box, kFrameDeviceCombo), CB_SETCURSEL, static_cast<WPARAM>(c.device), 0);
        // Setting the selection by message does not notify the dialog, so the change notice a
        // user's pick would cause is posted as well.
        PostMessageA(box, WM_COMMAND, kFrameDeviceCombo | (CBN_SELCHANGE << 16), 0);
      }
      if (c.fullScreen) PostMessageA(GetDlgItem(box, kFrameFullScreenRadio), BM_CLICK, 0, 0);
      // Posted last, so the box has handled the device and mode choices before it closes.
      PostMessageA(GetDlgItem(box, c.button), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(SendMessageA(host.window, WM_COMMAND, 40002, 0), 0);
    EXPECT_TRUE(posted);
    // The order matters as well as the names: index 2 in the cases stands for the software
    // rasterizer.
    EXPECT_EQ(seenDevices, (std::vector<std::string>{"Direct3D T&L HAL", "Direct3D HAL", "Software rasterizer"}));
    EXPECT_EQ(host.deviceInfo, c.expected);
    EXPECT_EQ(host.deviceInfo->windowed, c.windowed);
    EXPECT_EQ(host.deletes, c.rebuilds);
    EXPECT_EQ(TMainFrame::PauseCount(), 0);
    EXPECT_EQ(host.ready, 1);
  }
  // The last case left the host in full screen, where the window has a bare pop-up style without
  // caption or border.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(host.window, GWL_STYLE)), WS_POPUP | WS_VISIBLE | WS_SYSMENU);
  // The host's confirm callback also keeps devices out of the box.
  host.confirmDevice = [](const void* caps) -> HRESULT {
    return static_cast<const TFrameDeviceInfo*>(caps)->hardware ? E_FAIL : S_OK;
  };
  // Stays -1 if the hook never finds the box, which fails the check on the count.
  LRESULT count = -1;
  pt::SetWaitHook([&] {
    HWND box = FindWindowA("#32770", nullptr);
    if (!box) return;
    count = SendDlgItemMessageA(box, kFrameDeviceCombo, CB_GETCOUNT, 0, 0);
    PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  SendMessageA(host.window, WM_COMMAND, 40002, 0);
  EXPECT_EQ(count, 1);
  // Back to a window: the last window state is shared by every frame of the program.
  SendMessageA(host.window, WM_COMMAND, 40003, 0);
  EXPECT_EQ(host.deviceInfo->windowed, 1);
}

}  // namespace

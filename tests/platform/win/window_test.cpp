// Windows, the message queue, timers, cursor and keys over the headless video driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/keys.h"
#include "platform/win/accelerators.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

// Message numbers in the order Proc received them, including those sent directly, which never
// appear in the queue.
std::vector<UINT> gSeen;
LRESULT gSetCursorAnswer = -1;  // -1: pass to DefWindowProcA

// With an answer of 0 or more, WM_SETCURSOR hides the cursor and never reaches DefWindowProcA,
// which would put the class cursor back.
LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  gSeen.push_back(msg);
  if (msg == WM_SETCURSOR && gSetCursorAnswer >= 0) {
    SetCursor(nullptr);
    return gSetCursorAnswer;
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

// The window is created without WS_VISIBLE, so a test decides itself when it is shown and first
// activated. The clock moves only by hand, which makes timer results exact.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the registration: a class name registers once, so one left over from an
    // earlier test would make it fail.
    pt::ResetWindows();
    pt::UseManualClock(true, 1000);
    gSeen.clear();
    gSetCursorAnswer = -1;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "Brackwood 1.0";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    hwnd = CreateWindowExA(WS_EX_APPWINDOW, "Brackwood 1.0", "Brackwood 1.0",
                           WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 800, 600, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
  }
  void TearDown() override {
    pt::ResetWindows();
    pt::UseManualClock(false);
  }

  // Every message waiting now, taken and dispatched.
  std::vector<MSG> Drain() {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      out.push_back(m);
      // WM_QUIT belongs to no window, so it is collected but not dispatched.
      if (m.message != WM_QUIT) DispatchMessageA(&m);
    }
    return out;
  }

  HWND hwnd = nullptr;
};

TEST_F(WindowTest, AcceleratorsMatchTheirKeyAndExactlyTheirModifiers) {
  // An entry is flags, key and command. Control+S gives 7 and S alone gives 8, both as virtual
  // keys; the 'x' entry has no FVIRTKEY and so matches a character message instead.
  const ACCEL table[] = {{FVIRTKEY | FCONTROL, 'S', 7}, {FVIRTKEY, 'S', 8}, {0, 'x', 9}};
  HINSTANCE program = reinterpret_cast<HINSTANCE>(uintptr_t{0x40});
  ASSERT_TRUE(RegisterAcceleratorTable(program, 5, table, 3));
  // A table is found by module and number together; the right number under another module, as in
  // the next line, finds nothing.
  EXPECT_EQ(LoadAcceleratorsA(program, MAKEINTRESOURCEA(6)), nullptr);
  EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(5)), nullptr);
  HACCEL accel = LoadAcceleratorsA(program, MAKEINTRESOURCEA(5));
  ASSERT_NE(accel, nullptr);
  // State 3 is Shift with Control: it is too much for the Control+S entry and for the plain one,
  // so nothing matches. The last two rows swap the kinds of message, an 'x' key press and an 'S'
  // character, and also match nothing.
  struct Case {
    UINT message;
    WPARAM key;
    DWORD keyState;  // Shift 1, Control 2, Alt 4
    int command;     // 0: not an accelerator
  } cases[] = {{WM_KEYDOWN, 'S', 2, 7},  {WM_KEYDOWN, 'S', 0, 8}, {WM_KEYDOWN, 'S', 3, 0},
               {WM_SYSKEYDOWN, 'S', 0, 8}, {WM_KEYUP, 'S', 0, 0},  {WM_CHAR, 'x', 0, 9},
               {WM_KEYDOWN, 'x', 0, 0},  {WM_CHAR, 'S', 0, 0}};
  for (const Case& c : cases) {
    gSeen.clear();
    // The modifiers come from the message's last field, so no key has to be pressed for a case.
    MSG m{hwnd, c.message, c.key, 0, 0, {}, c.keyState};
    EXPECT_EQ(TranslateAcceleratorA(hwnd, accel, &m), c.command ? 1 : 0) << c.message << " " << c.key;
    // The command is sent straight to the procedure, not posted, so it is already recorded without
    // draining the queue.
    const bool sent = std::find(gSeen.begin(), gSeen.end(), WM_COMMAND) != gSeen.end();
    EXPECT_EQ(sent, c.command != 0) << c.message << " " << c.key;
  }
  EXPECT_EQ(TranslateAcceleratorA(hwnd, nullptr, nullptr), 0);
}

TEST_F(WindowTest, WindowHasTheRequestedClientAreaAndIsFoundByClass) {
  RECT r;
  ASSERT_TRUE(GetClientRect(hwnd, &r));
  // The 800 by 600 given at creation is the client area itself, although the window has a caption.
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  EXPECT_EQ(FindWindowA("Brackwood 1.0", nullptr), hwnd);
  EXPECT_EQ(FindWindowA("brackwood 1.0", nullptr), hwnd);  // class names ignore case
  EXPECT_EQ(FindWindowA("Other", nullptr), nullptr);
  EXPECT_NE(GetSdlWindow(hwnd), nullptr);
  EXPECT_EQ(RegisterClassA(nullptr), 0);
  WNDCLASSA again{};
  again.lpfnWndProc = Proc;
  again.lpszClassName = "Brackwood 1.0";
  EXPECT_EQ(RegisterClassA(&again), 0) << "a class registers once";
}

TEST_F(WindowTest, ShowingActivatesOnceAndFocusChangesReachTheProcedure) {
  pt::LogProcCalls(true);
  ShowWindow(hwnd, SW_SHOWDEFAULT);
  ShowWindow(hwnd, SW_SHOW);
  // Two calls to ShowWindow give one activation, because the second finds the program already
  // active.
  ASSERT_EQ(pt::ProcCalls().size(), 1u);
  EXPECT_EQ(pt::ProcCalls()[0].message, WM_ACTIVATEAPP);
  EXPECT_EQ(pt::ProcCalls()[0].wParam, 1u);
  pt::PushFocus(hwnd, false);
  pt::PushFocus(hwnd, false);
  pt::PushFocus(hwnd, true);
  Drain();
  // The activation from showing, one loss and one gain: the repeated loss changes nothing and must
  // not be reported.
  ASSERT_EQ(pt::ProcCalls().size(), 3u);
  EXPECT_EQ(pt::ProcCalls()[1].wParam, 0u);
  EXPECT_EQ(pt::ProcCalls()[2].wParam, 1u);
}

TEST_F(WindowTest, GettingTheFocusBackEndsAWaitForMessages) {
  // The activation reaches the procedure at once, not through the queue; a loop that waits for
  // messages while inactive must wake up for it.
  ShowWindow(hwnd, SW_SHOW);
  pt::PushFocus(hwnd, false);
  Drain();
  ASSERT_FALSE(pt::AppActive());
  // Counts how often the wait really blocks. From the second time on, the hook posts a message, so
  // a wait that misses the activation fails the test instead of hanging it.
  int blocked = 0;
  pt::SetWaitHook([&] {
    if (++blocked > 1) PostMessageA(hwnd, WM_NULL, 0, 0);
  });
  pt::PushFocus(hwnd, true);
  // The focus change is already pending when the wait begins. Since it leaves no message in the
  // queue, the wait must take the activation itself as a reason to return.
  WaitMessage();
  EXPECT_TRUE(pt::AppActive());
  EXPECT_EQ(blocked, 0) << "the wait went on after the activation";
  pt::SetWaitHook(nullptr);
}

TEST_F(WindowTest, CloseDestroysTheWindowWithDestroyThenNcDestroy) {
  ShowWindow(hwnd, SW_SHOW);
  // Drops the messages from showing the window, so the list below can be compared exactly.
  gSeen.clear();
  pt::PushWindowClose(hwnd);
  Drain();
  EXPECT_EQ(gSeen, (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(FindWindowA("Brackwood 1.0", nullptr), nullptr);
  // The handle is dead from here on: posting to it and destroying it again both report failure.
  EXPECT_FALSE(PostMessageA(hwnd, WM_USER, 0, 0));
  EXPECT_FALSE(DestroyWindow(hwnd));
}

TEST_F(WindowTest, QuitComesAfterPostedMessagesAndCarriesItsCode) {
  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  // The quit is held back until the posted messages are gone, so WM_USER + 2, posted after it,
  // still arrives first.
  PostQuitMessage(3);
  PostMessageA(hwnd, WM_USER + 2, 0, 0);
  MSG m;
  // PM_NOREMOVE leaves the message in place, which is why the drain below still returns three.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, WM_USER + 1u);
  EXPECT_EQ(got[1].message, WM_USER + 2u);
  EXPECT_EQ(got[2].message, WM_QUIT);
  EXPECT_EQ(got[2].wParam, 3u);
  // The quit is delivered once; taking it clears the request.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, TimersTickOnTheClockAndStopWhenKilled) {
  EXPECT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7u);
  MSG m;
  // A 100 ms timer stays silent at 99 ms and is due one millisecond later.
  pt::AdvanceClock(99);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  pt::AdvanceClock(1);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_EQ(m.hwnd, hwnd);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) << "one tick per interval";
  // WaitMessage returns once the clock reaches the next tick.
  int waits = 0;
  // Runs when the wait would block, and moves the clock on 10 ms. The next tick is 100 ms away, so
  // the wait must block exactly 10 times.
  pt::SetWaitHook([&] {
    ++waits;
    pt::AdvanceClock(10);
  });
  WaitMessage();
  EXPECT_EQ(waits, 10);
  EXPECT_TRUE(KillTimer(hwnd, 7));
  EXPECT_FALSE(KillTimer(hwnd, 7));
  pt::AdvanceClock(500);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, MouseMoveAsksForTheCursorThenReportsClientCoordinates) {
  ShowWindow(hwnd, SW_SHOW);
  pt::LogProcCalls(true);
  // Makes Proc answer WM_SETCURSOR itself and hide the cursor.
  gSetCursorAnswer = TRUE;
  pt::PushMouseMove(hwnd, 123, 456);
  Drain();
  const auto& calls = pt::ProcCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].message, WM_SETCURSOR);
  // The low word of WM_SETCURSOR's lParam is the hit-test code, here the client area.
  EXPECT_EQ(LOWORD(calls[0].lParam), HTCLIENT);
  EXPECT_EQ(calls[1].message, WM_MOUSEMOVE);
  // Client coordinates are signed 16-bit values, so the words are cast to SHORT before comparing.
  EXPECT_EQ(static_cast<SHORT>(LOWORD(calls[1].lParam)), 123);
  EXPECT_EQ(static_cast<SHORT>(HIWORD(calls[1].lParam)), 456);
  EXPECT_FALSE(pt::CursorVisible()) << "SetCursor(NULL) hides the system cursor";
  POINT p;
  GetCursorPos(&p);
  // GetCursorPos answers in screen coordinates; converting them back must give the client point
  // that was pushed.
  ScreenToClient(hwnd, &p);
  EXPECT_EQ(p.x, 123);
  EXPECT_EQ(p.y, 456);
  // Answered without DefWindowProcA: the class cursor is not put back.
  for (const auto& c : pt::DefaultProcCalls()) EXPECT_NE(c.message, WM_SETCURSOR);

  pt::PushMouseButton(hwnd, 0, true);
  pt::PushMouseButton(hwnd, 1, true);
  pt::PushMouseButton(hwnd, 1, false);
  pt::PushMouseButton(hwnd, 0, false);
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[1].message, WM_RBUTTONDOWN);
  // On a button message wParam lists the buttons held at that moment; the left one is still down
  // when the right one goes down.
  EXPECT_EQ(got[1].wParam & (MK_LBUTTON | MK_RBUTTON), MK_LBUTTON | MK_RBUTTON);
  EXPECT_EQ(got[2].message, WM_RBUTTONUP);
  EXPECT_EQ(got[3].message, WM_LBUTTONUP);
}

TEST_F(WindowTest, ShowCursorCountsAndSetCursorReplaces) {
  EXPECT_TRUE(pt::CursorVisible());
  // ShowCursor returns a counter that starts at 0, and the cursor is hidden while it is below 0.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_FALSE(pt::CursorVisible());
  EXPECT_EQ(ShowCursor(TRUE), 0);
  EXPECT_TRUE(pt::CursorVisible());
  // A null cursor hides the pointer without touching the counter. The call returns the cursor it
  // replaces, so setting the arrow again returns null.
  HCURSOR arrow = SetCursor(nullptr);
  EXPECT_NE(arrow, nullptr);
  EXPECT_FALSE(pt::CursorVisible());
  EXPECT_EQ(SetCursor(arrow), nullptr);
  // The result is the window that held the capture before, and there was none.
  EXPECT_EQ(SetCapture(hwnd), nullptr);
  EXPECT_EQ(GetCapture(), hwnd);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, SetCursorPosMovesTheReportedPosition) {
  ShowWindow(hwnd, SW_SHOW);
  // The point is converted from client coordinates, so the test does not depend on where the
  // window stands on the desktop.
  POINT p{400, 300};
  ClientToScreen(hwnd, &p);
  SetCursorPos(p.x, p.y);
  POINT q;
  GetCursorPos(&q);
  EXPECT_EQ(q.x, p.x);
  EXPECT_EQ(q.y, p.y);
}

struct KeyMessageCase {
  std::vector<std::pair<UINT, bool>> keys;  // (virtual key, down) pushed in order
  std::vector<UINT> messages;               // what arrives
};

TEST_F(WindowTest, AltF10AndAltCombinationsArriveAsSystemKeys) {
  ShowWindow(hwnd, SW_SHOW);
  // A key pressed with Alt, Alt alone and F10 arrive as system keys. With Control held as well,
  // the same keys arrive as plain ones. The last case is F9, a neighbour of F10 that gets no
  // special treatment. The cases release all they press, so no modifier carries over into the
  // next.
  const KeyMessageCase cases[] = {
      {{{'A', true}, {'A', false}}, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}},
      {{{VK_F10, true}, {VK_F10, false}}, {WM_SYSKEYDOWN, WM_SYSKEYUP}},
      {{{VK_LMENU, true}, {VK_LMENU, false}}, {WM_SYSKEYDOWN, WM_SYSKEYUP}},
      {{{VK_LMENU, true}, {'X', true}, {'X', false}, {VK_LMENU, false}},
       {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP}},
      {{{VK_LCONTROL, true}, {VK_LMENU, true}, {'X', true}, {'X', false}, {VK_LMENU, false},
        {VK_LCONTROL, false}},
       {WM_KEYDOWN, WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP, WM_KEYUP}},
      {{{VK_F1 + 8, true}, {VK_F1 + 8, false}}, {WM_KEYDOWN, WM_KEYUP}},
  };
  for (const auto& c : cases) {
    for (auto [vk, down] : c.keys) pt::PushKey(vk, down);
    std::vector<UINT> got;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      got.push_back(m.message);
      // Translation puts WM_CHAR ahead of the waiting key release, which gives 'A' its order of
      // down, character, up. The message is not dispatched, since only the order of arrival
      // matters here.
      TranslateMessage(&m);
    }
    EXPECT_EQ(got, c.messages) << "first key " << c.keys[0].first;
  }
}

TEST_F(WindowTest, KeyMessagesCarryVirtualKeyAndScanCode) {
  ShowWindow(hwnd, SW_SHOW);
  // A pushed left or right key is reported under its common virtual key. Left and right Shift then
  // differ by scan code, 0x2A and 0x36, while right Control is marked by the extended bit.
  struct Case {
    UINT pushed;
    UINT vk;
    UINT scan;
    bool extended;
  };
  const Case cases[] = {
      {VK_ESCAPE, VK_ESCAPE, 0x01, false}, {'W', 'W', 0x11, false},
      {VK_LSHIFT, VK_SHIFT, 0x2A, false},  {VK_RSHIFT, VK_SHIFT, 0x36, false},
      {VK_UP, VK_UP, 0x48, true},          {VK_RCONTROL, VK_CONTROL, 0x1D, true},
      {VK_SPACE, VK_SPACE, 0x39, false},   {VK_NUMPAD0 + 7, VK_NUMPAD0 + 7, 0x47, false},
  };
  for (const Case& c : cases) {
    pt::PushKey(c.pushed, true);
    pt::PushKey(c.pushed, false);
    MSG down, up;
    // The filter takes just the key press, and the next line just the release.
    ASSERT_TRUE(PeekMessageA(&down, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&up, nullptr, WM_KEYUP, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(down.wParam, c.vk);
    // In lParam the low 16 bits are the repeat count, bits 16 to 23 the scan code, bit 24 the
    // extended flag and bit 31 the release flag.
    EXPECT_EQ((down.lParam >> 16) & 0xFF, static_cast<LPARAM>(c.scan));
    EXPECT_EQ(((down.lParam >> 24) & 1) != 0, c.extended);
    EXPECT_EQ(down.lParam & 0xFFFF, 1);
    EXPECT_NE(static_cast<uint32_t>(up.lParam) & (1u << 31), 0u) << "transition bit on key up";
  }
}

TEST_F(WindowTest, AsyncKeyStateAnswersWithoutMessages) {
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  pt::SetKeyState(VK_RSHIFT, true);
  // The general Shift key counts as held when either side is; the left and right keys answer for
  // themselves.
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_NE(GetAsyncKeyState(VK_RSHIFT) & 0x8000, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT) & 0x8000, 0);
  EXPECT_EQ(pt::QueuedMessageCount(), 0u) << "a held key is not a message";
  pt::SetMouseButtonState(0, true);
  EXPECT_NE(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST(KeyTable, DocumentedCodes) {
  struct Case {
    UINT vk;
    BYTE scan;
    // Equals the scan code for ordinary keys and has the high bit added for extended ones: Left is
    // 0x4B and 0xCB. This is what separates numpad multiply, 0x37, from Print Screen, 0xB7.
    BYTE dik;
  };
  const Case cases[] = {
      {VK_ESCAPE, 0x01, 0x01}, {VK_LSHIFT, 0x2A, 0x2A},  {VK_RSHIFT, 0x36, 0x36},
      {VK_LEFT, 0x4B, 0xCB},   {VK_RIGHT, 0x4D, 0xCD},   {VK_UP, 0x48, 0xC8},
      {VK_DOWN, 0x50, 0xD0},   {VK_RCONTROL, 0x1D, 0x9D}, {VK_RMENU, 0x38, 0xB8},
      {VK_APPS, 0x5D, 0xDD},   {VK_SNAPSHOT, 0x37, 0xB7}, {VK_OEM_3, 0x29, 0x29},
      {VK_MULTIPLY, 0x37, 0x37}, {VK_DECIMAL, 0x53, 0x53}, {VK_OEM_PLUS, 0x0D, 0x0D},
      {VK_PAUSE, 0x45, 0xC5},  {VK_SPACE, 0x39, 0x39},   {VK_NUMLOCK, 0x45, 0x45},
      {VK_NUMPAD0, 0x52, 0x52}, {VK_NUMPAD0 + 7, 0x47, 0x47}, {VK_F10, 0x44, 0x44},
      {VK_F12, 0x58, 0x58},    {'A', 0x1E, 0x1E},        {'0', 0x0B, 0x0B},
  };
  for (const Case& c : cases) {
    const KeyCode* k = KeyFromVirtualKey(c.vk);
    ASSERT_NE(k, nullptr) << c.vk;
    EXPECT_EQ(k->scan, c.scan) << c.vk;
    EXPECT_EQ(k->dik, c.dik) << c.vk;
    // Compares pointers, not contents: looking up by DirectInput code or by host key must lead to
    // the very entry that the virtual key found.
    EXPECT_EQ(KeyFromDik(c.dik), k) << c.vk;
    EXPECT_EQ(KeyFromHostKey(k->hostKey), k);
  }
  // Every DirectInput code and every host key appears once.
  int n = 0;
  // Scan codes are left out of the uniqueness check because keys may share one, as numpad multiply
  // and Print Screen share 0x37.
  const KeyCode* table = KeyTable(&n);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      EXPECT_NE(table[i].dik, table[j].dik) << i << " " << j;
      EXPECT_NE(table[i].hostKey, table[j].hostKey) << i << " " << j;
    }
}

}  // namespace

namespace {

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// Uses no fixture, so it resets the windows itself before and after.
TEST(FullScreenWindow, ClientAreaIsScaledIntoTheDesktopAndMouseMapsBack) {
  pt::ResetWindows();
  WNDCLASSA wc{};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "full";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND hwnd = CreateWindowExA(WS_EX_APPWINDOW, "full", "full", WS_POPUP, 0, 0, 800, 600, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  RECT client, shown;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 800) << "the client area keeps the requested size";
  EXPECT_EQ(client.bottom, 600);
  ASSERT_TRUE(GetWindowPresentRect(hwnd, &shown));
  const int w = shown.right - shown.left, h = shown.bottom - shown.top;
  // Cross-multiplied to compare the ratios exactly in integers: an area of 1024 by 768 would give
  // 614400 on both sides.
  EXPECT_EQ(w * 600, h * 800) << "the aspect ratio is kept";
  pt::LogProcCalls(true);
  // The point is scaled to the desktop and mapped back on arrival, so the checks below allow one
  // pixel of rounding.
  pt::PushMouseMove(hwnd, 400, 300);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  // Without this flag the test would pass even if no move arrived and the loop compared nothing.
  bool moved = false;
  for (const auto& c : pt::ProcCalls()) {
    if (c.message != WM_MOUSEMOVE) continue;
    moved = true;
    EXPECT_NEAR(static_cast<SHORT>(LOWORD(c.lParam)), 400, 1);
    EXPECT_NEAR(static_cast<SHORT>(HIWORD(c.lParam)), 300, 1);
  }
  EXPECT_TRUE(moved);
  pt::ResetWindows();
}

}  // namespace

// Menus, the modal menu loop, dialog boxes and their controls, driven the way a user would:
// keys and clicks posted before (or while) the modal loop runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/dialog.h"
#include "platform/win/icon.h"
#include "platform/win/menu.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

// Everything that reached Proc, in order and with its parameters, so a test can read a command's
// identifier as well as the message number. Tests clear it before the step they measure.
std::vector<MSG> gSeen;

// Records a message before default handling, so anything sent from inside DefWindowProcA is listed
// after the message that caused it. WM_USER + 1 becomes a quit request with code 3 when it is
// dispatched, which lets a test raise a quit from inside a modal loop.
LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  gSeen.push_back(MSG{hwnd, msg, w, l, 0, {}, 0});
  if (msg == WM_USER + 1) PostQuitMessage(3);
  return DefWindowProcA(hwnd, msg, w, l);
}

// Resources are registered and looked up under this handle, so both sides must pass the same
// value. The tests never read through it.
HINSTANCE const kProgram = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x5150));

// File: Open (10), a separator, Exit (11, greyed), a check item (12). View: a pop-up Zoom with
// In (30) and Out (31), then Pause (20).
const MENURESOURCEITEM kMenu[] = {
    {MF_POPUP, 0, "&File"},        {MF_STRING, 10, "&Open"},          {MF_SEPARATOR, 0, nullptr},
    {MF_GRAYED, 11, "E&xit"},      {MF_CHECKED | MF_END, 12, "&Sound"}, {MF_POPUP | MF_END, 0, "&View"},
    {MF_POPUP, 0, "&Zoom"},        {MF_STRING, 30, "&In"},           {MF_END, 31, "O&ut"},
    {MF_END, 20, "&Pause"},
};

// Gives a test a fresh visible host window at (0, 0), a clock that moves by hand, and the menu
// above registered as resource 141.
class MenuDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pt::ResetWindows();
    pt::UseManualClock(true, 1000);
    gSeen.clear();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "menu host";
    ASSERT_NE(RegisterClassA(&wc), 0);
    hwnd = CreateWindowA("menu host", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                         nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    // The flat table is read depth first: a pop-up's items follow its own entry, and MF_END marks
    // the last item of a level. "&Sound" ends File, so "&View" is again on the bar, and its own
    // MF_END makes it the bar's last entry. "O&ut" ends Zoom, and "&Pause" then ends View.
    ASSERT_TRUE(RegisterMenuResource(kProgram, 141, kMenu, static_cast<int>(std::size(kMenu))));
  }
  void TearDown() override {
    pt::SetWaitHook(nullptr);
    pt::ResetWindows();
    pt::UseManualClock(false);
  }

  // A key press as the host's keyboard makes it: to the focused window.
  void Key(UINT vk) { PostMessageA(hwnd, WM_KEYDOWN, vk, 0); }

  std::vector<UINT> Messages() const {
    std::vector<UINT> out;
    for (const MSG& m : gSeen) out.push_back(m.message);
    return out;
  }

  HWND hwnd = nullptr;
};

TEST_F(MenuDialogTest, AMenuResourceBuildsNestedPopups) {
  HMENU bar = LoadMenuA(kProgram, MAKEINTRESOURCEA(141));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(LoadMenuA(kProgram, MAKEINTRESOURCEA(999)), nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  HMENU file = GetSubMenu(bar, 0), view = GetSubMenu(bar, 1);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(view, nullptr);
  // The separator counts as an item: Open, separator, Exit and Sound.
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemCount(view), 2);
  EXPECT_EQ(GetMenuItemID(file, 0), 10u);
  EXPECT_EQ(GetMenuItemID(view, 0), static_cast<UINT>(-1));  // a pop-up
  EXPECT_EQ(GetMenuItemID(view, 1), 20u);
  char text[32];
  EXPECT_EQ(GetMenuStringA(bar, 31, text, sizeof text, MF_BYCOMMAND), 4);  // found two levels down
  EXPECT_STREQ(text, "O&ut");
  EXPECT_EQ(GetMenuState(bar, 11, MF_BYCOMMAND), MF_GRAYED);
  // The answer is the state before the change. The item is reached from the bar by its command,
  // and the next line reads it by position in File to show that the same item changed.
  EXPECT_EQ(CheckMenuItem(bar, 12, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), 0u);
  EXPECT_EQ(GetMenuState(bar, 77, MF_BYCOMMAND), static_cast<UINT>(-1));

  // Every load is a menu of its own; destroying a menu destroys its pop-ups.
  HMENU again = LoadMenuA(kProgram, MAKEINTRESOURCEA(141));
  EXPECT_NE(again, bar);
  // The check was removed in the first menu only, so the second load still has the one from the
  // resource.
  EXPECT_EQ(GetMenuState(again, 12, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_TRUE(DestroyMenu(bar));
  // The pop-up handle was never destroyed by itself; it goes with the bar that owned it, while the
  // second load's pop-ups live on.
  EXPECT_FALSE(IsMenu(file));
  EXPECT_TRUE(IsMenu(GetSubMenu(again, 0)));
  DestroyMenu(again);
}

TEST_F(MenuDialogTest, ThePopupLoopTakesKeysAndAnswersTheChoice) {
  HMENU bar = LoadMenuA(kProgram, MAKEINTRESOURCEA(141));
  // Keys are used in order, and a chosen value of 0 means the loop closed without a choice. In the
  // separator case the second Down lands on the greyed Exit, Return does nothing there, and Escape
  // is needed to end the loop. In the nested case Right opens Zoom, and the two Downs after it
  // must end on Out, 31. In the last case Z opens Zoom, Escape leaves View open, and P still finds
  // Pause, 20.
  struct Case {
    const char* name;
    HMENU menu;
    std::vector<UINT> keys;
    UINT chosen;
  } cases[] = {
      {"first item", GetSubMenu(bar, 0), {VK_DOWN, VK_RETURN}, 10},
      {"the separator is stepped over, a greyed item is not chosen", GetSubMenu(bar, 0),
       {VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
      {"up from nothing wraps to the last", GetSubMenu(bar, 0), {VK_UP, VK_RETURN}, 12},
      {"mnemonic letter", GetSubMenu(bar, 0), {'S'}, 12},
      {"escape closes", GetSubMenu(bar, 0), {VK_ESCAPE}, 0},
      {"into a pop-up and down", GetSubMenu(bar, 1), {VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, 31},
      {"escape closes only the inner pop-up", GetSubMenu(bar, 1), {'Z', VK_ESCAPE, 'P'}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSeen.clear();
    // The keys must be queued before the call, because TrackPopupMenu does not return until its
    // loop has ended.
    for (UINT k : c.keys) Key(k);
    EXPECT_EQ(static_cast<UINT>(TrackPopupMenu(c.menu, TPM_RETURNCMD, 50, 60, 0, hwnd, nullptr)), c.chosen);
    // The loop took the keys; the owner saw the loop open and close.
    const std::vector<UINT> seen = Messages();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), WM_ENTERMENULOOP);
    EXPECT_EQ(seen.back(), WM_EXITMENULOOP);
    for (UINT m : seen) EXPECT_NE(m, WM_KEYDOWN);
    // An empty queue shows that the loop used up the whole key list; a leftover key would spill
    // into the next case.
    EXPECT_EQ(pt::QueuedMessageCount(), 0u);
  }
  DestroyMenu(bar);
}

TEST_F(MenuDialogTest, AChoiceIsPostedAsACommandAndClicksChoose) {
  HMENU bar = LoadMenuA(kProgram, MAKEINTRESOURCEA(141));
  HMENU file = GetSubMenu(bar, 0);
  // Pop-up at (100, 100): its items start 2 pixels down, 20 pixels each.
  PostMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELONG(110, 125));
  // The first item covers y 102 to 121, so a release at 105 picks Open. The move before it was to
  // 125, over the separator, so the choice has to follow the place of the release, not of the last
  // move.
  PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELONG(110, 105));
  // Without TPM_RETURNCMD the result only says that the call worked; the choice itself arrives as
  // a posted WM_COMMAND.
  EXPECT_TRUE(TrackPopupMenu(file, 0, 100, 100, 0, hwnd, nullptr));
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, hwnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_COMMAND);
  EXPECT_EQ(m.wParam, 10u);

  // A press outside every pop-up closes the loop without a choice.
  PostMessageA(hwnd, WM_LBUTTONDOWN, 0, MAKELONG(400, 400));
  // Closing without a choice still counts as success, so the missing WM_COMMAND is what tells the
  // two outcomes apart.
  EXPECT_TRUE(TrackPopupMenu(file, 0, 100, 100, 0, hwnd, nullptr));
  EXPECT_FALSE(PeekMessageA(&m, hwnd, 0, 0, PM_REMOVE));
  DestroyMenu(bar);
}

TEST_F(MenuDialogTest, TheMenuBarOpensFromTheKeyboard) {
  HMENU bar = LoadMenuA(kProgram, MAKEINTRESOURCEA(141));
  ASSERT_TRUE(SetMenu(hwnd, bar));
  // The first message opens the bar and the rest steer it. For the second case, F10 opens File,
  // Right moves to View, Up wraps to its last item, Pause, and Return gives 20. For the third,
  // Left from File, the first entry, wraps to View, where P picks Pause.
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, UINT>> messages;  // (message, key)
    UINT command;
  } cases[] = {
      {"Alt and a mnemonic opens that pop-up", {{WM_SYSKEYDOWN, 'V'}, {WM_KEYDOWN, 'P'}}, 20},
      {"F10 opens the first, right moves along the bar",
       {{WM_SYSKEYDOWN, VK_F10}, {WM_KEYDOWN, VK_RIGHT}, {WM_KEYDOWN, VK_UP}, {WM_KEYDOWN, VK_RETURN}}, 20},
      {"left wraps round the bar", {{WM_SYSKEYDOWN, VK_F10}, {WM_KEYDOWN, VK_LEFT}, {WM_KEYDOWN, 'P'}}, 20},
      {"escape gives no command", {{WM_SYSKEYDOWN, VK_F10}, {WM_KEYDOWN, VK_ESCAPE}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gSeen.clear();
    // Bit 29 of a key message's lParam says that Alt is held. F10 is a system key without Alt, so
    // it is posted with the bit clear.
    for (auto [message, key] : c.messages)
      PostMessageA(hwnd, message, key, message == WM_SYSKEYDOWN && key != VK_F10 ? (1 << 29) : 0);
    // Dispatching the opening key enters the menu loop inside DefWindowProcA, and that loop takes
    // the remaining keys from the queue. The outer loop then finds the resulting WM_COMMAND and
    // hands it to Proc, which records it.
    MSG m{};
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    UINT command = 0;
    for (const MSG& s : gSeen)
      if (s.message == WM_COMMAND) command = static_cast<UINT>(s.wParam);
    EXPECT_EQ(command, c.command);
    const std::vector<UINT> seen = Messages();
    // Escape expects command 0, which a menu that never opened would give too; the exit message
    // proves that the loop ran.
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_EXITMENULOOP), seen.end());
  }
  // Without a menu bar the keys stay plain system keys.
  SetMenu(hwnd, nullptr);
  // Cleared after the bar is taken off, so the comparison below covers the F10 message alone.
  gSeen.clear();
  SendMessageA(hwnd, WM_SYSKEYDOWN, VK_F10, 0);
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_SYSKEYDOWN}));
  EXPECT_TRUE(IsMenu(bar)) << "a menu bar taken off is the caller's";
  DestroyMenu(bar);
}

TEST_F(MenuDialogTest, AQuitRequestEndsTheLoopAndStaysPending) {
  HMENU bar = LoadMenuA(kProgram, MAKEINTRESOURCEA(141));
  // Open is already selected when the quit arrives, so the expected 0 shows that a quit does not
  // count as choosing the selected item.
  Key(VK_DOWN);
  PostMessageA(hwnd, WM_USER + 1, 0, 0);  // its procedure asks to quit
  EXPECT_EQ(TrackPopupMenu(GetSubMenu(bar, 0), TPM_RETURNCMD, 0, 0, 0, hwnd, nullptr), 0);
  MSG m{};
  // The modal loop must leave the quit for the program's own loop, with its code 3 intact;
  // otherwise the program would go on running after the menu closed.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
  DestroyMenu(bar);
}

// ---- dialogs ----

enum { kCombo = 100, kRadioA = 101, kRadioB = 102, kCheck = 103, kLabel = 104 };

// Positions are pixels inside the box. WS_GROUP on radio A starts a group and WS_GROUP on the
// check box ends it, so A and B exclude each other and the later buttons stay out of it.
const DLGITEMRESOURCE kBox[] = {
    {"STATIC", "Pick one", kLabel, 0, 10, 10, 200, 16},
    {"COMBOBOX", "", kCombo, 0, 10, 30, 200, 20},
    {"BUTTON", "A", kRadioA, BS_AUTORADIOBUTTON | WS_GROUP, 10, 60, 80, 20},
    {"BUTTON", "B", kRadioB, BS_AUTORADIOBUTTON, 100, 60, 80, 20},
    {"BUTTON", "Loud", kCheck, BS_AUTOCHECKBOX | WS_GROUP, 10, 90, 80, 20},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP, 40, 130, 70, 24},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON, 130, 130, 70, 24},
};

// What the box's procedure saw when it ended, and what it does once it is built.
struct BoxRun {
  // Called last in WM_INITDIALOG, when the controls exist and hold their starting values, so
  // whatever it does comes on top of them.
  std::function<void(HWND)> onInit;
  // The starting combo and check values cannot come from the controls, so a box that ended without
  // storing its state fails the comparisons.
  int combo = -2, radio = 0, check = -1;
  std::string label;
  // Starts as the opposite of what the test expects, so a box that was never built is noticed.
  bool ownerEnabledInside = true;
  HWND owner = nullptr;
};
// Carries the current run into BoxProc, which has no other way to reach it. It must be set before
// the box is opened and point to a run that outlives the call.
BoxRun* gRun = nullptr;

// TRUE marks a message as handled, and FALSE leaves it to the dialog's default handling. That
// default is what turns WM_CLOSE and Escape into the IDCANCEL command treated below.
INT_PTR BoxProc(HWND d, UINT msg, WPARAM w, LPARAM) {
  if (msg == WM_INITDIALOG) {
    for (const char* s : {"Low", "Middle", "High"})
      SendDlgItemMessageA(d, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    // Selects "Middle" and, below, radio A. A case that touches no control therefore ends with
    // combo 1, kRadioA and check 0.
    SendDlgItemMessageA(d, kCombo, CB_SETCURSEL, 1, 0);
    CheckDlgButton(d, kRadioA, BST_CHECKED);
    SetDlgItemTextA(d, kLabel, "Pick a level");
    gRun->ownerEnabledInside = IsWindowEnabled(gRun->owner);
    if (gRun->onInit) gRun->onInit(d);
    return TRUE;
  }
  // The low word of wParam is the control's identifier; the high word holds a notification code
  // and has to be masked off.
  if (msg == WM_COMMAND && ((w & 0xFFFF) == IDOK || (w & 0xFFFF) == IDCANCEL)) {
    // The controls are read before EndDialog, while they still exist.
    gRun->combo = static_cast<int>(SendDlgItemMessageA(d, kCombo, CB_GETCURSEL, 0, 0));
    gRun->radio = IsDlgButtonChecked(d, kRadioA) ? kRadioA : IsDlgButtonChecked(d, kRadioB) ? kRadioB : 0;
    gRun->check = static_cast<int>(IsDlgButtonChecked(d, kCheck));
    char text[32];
    GetDlgItemTextA(d, kLabel, text, sizeof text);
    gRun->label = text;
    // 42 and 7 differ from IDOK and IDCANCEL, so the result seen by the caller must be the value
    // given here and not the button's identifier.
    EndDialog(d, (w & 0xFFFF) == IDOK ? 42 : 7);
    return TRUE;
  }
  return FALSE;
}

TEST_F(MenuDialogTest, ADialogRunsUntilItsProcedureEndsIt) {
  ASSERT_TRUE(RegisterDialogResource(kProgram, 143, "Level", 240, 170, kBox, static_cast<int>(std::size(kBox))));
  // The box is centred over the 640 x 480 window at (0, 0): its top-left corner at (200, 155).
  auto post = [](int id, UINT msg, WPARAM w = 0, LPARAM l = 0) {
    // An id of 0 aims at the box itself. The control is looked up when the action runs, because
    // its handle does not exist before the box is built.
    return [=](HWND d) { PostMessageA(id ? GetDlgItem(d, id) : d, msg, w, l); };
  };
  struct Case {
    const char* name;
    std::vector<std::function<void(HWND)>> actions;
    std::vector<UINT> keys;
    // Subtracting the corner (200, 155) gives the place inside the box. (215, 255) becomes (15,
    // 100) in the check box, (310, 225) becomes (110, 70) in radio B, (250, 195) becomes (50, 40)
    // in the combo box, and (340, 295) becomes (140, 140) in Cancel. The combo click moves the
    // selection from 1 to 2.
    std::vector<POINT> clicks;  // owner client pixels
    INT_PTR result;
    int combo, radio, check;
  } cases[] = {
      {"Return is the default button", {}, {VK_RETURN}, {}, 42, 1, kRadioA, 0},
      {"Escape cancels", {}, {VK_ESCAPE}, {}, 7, 1, kRadioA, 0},
      {"closing the box cancels", {post(0, WM_CLOSE)}, {}, {}, 7, 1, kRadioA, 0},
      {"controls clicked, then OK",
       {post(kRadioB, BM_CLICK), post(kCombo, CB_SETCURSEL, 2), post(kCheck, BM_CLICK), post(IDOK, BM_CLICK)},
       {}, {}, 42, 2, kRadioB, 1},
      {"mouse clicks: the check box, radio B, the combo box steps on, then Cancel", {}, {},
       {{215, 255}, {310, 225}, {250, 195}, {340, 295}}, 7, 2, kRadioB, 1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxRun run;
    run.owner = hwnd;
    run.onInit = [&](HWND d) {
      for (auto& a : c.actions) a(d);
    };
    gRun = &run;
    gSeen.clear();
    PostMessageA(hwnd, WM_USER + 7, 0, 0);  // not input: reaches the owner during the box
    // Keys and clicks are addressed to the owner, and the box's loop has to redirect them to the
    // box and its controls.
    for (UINT k : c.keys) Key(k);
    for (POINT p : c.clicks)
      PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
    // Returns after BoxProc has called EndDialog, so the run is complete when it is checked.
    EXPECT_EQ(DialogBoxParamA(kProgram, MAKEINTRESOURCEA(143), hwnd, BoxProc, 0), c.result);
    EXPECT_EQ(run.combo, c.combo);
    EXPECT_EQ(run.radio, c.radio);
    EXPECT_EQ(run.check, c.check);
    EXPECT_EQ(run.label, "Pick a level");
    EXPECT_FALSE(run.ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    // "#32770" is the class name Windows uses for dialog boxes.
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr) << "the box is gone";
    // The owner got its own messages but none of the input meant for the box.
    const std::vector<UINT> seen = Messages();
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_USER + 7), seen.end());
    for (UINT m : seen) {
      EXPECT_NE(m, WM_KEYDOWN);
      EXPECT_NE(m, WM_LBUTTONDOWN);
    }
  }
  // The runs were locals of the loop, so the pointer must not outlive them.
  gRun = nullptr;
}

TEST_F(MenuDialogTest, DialogEdges) {
  BoxRun run;
  run.owner = hwnd;
  gRun = &run;
  EXPECT_EQ(DialogBoxParamA(kProgram, MAKEINTRESOURCEA(777), hwnd, BoxProc, 0), -1) << "no such template";
  ASSERT_TRUE(RegisterDialogResource(kProgram, 143, "Level", 240, 170, kBox, static_cast<int>(std::size(kBox))));
  // Ended while it is built: no loop at all.
  run.onInit = [](HWND d) { EndDialog(d, 5); };
  // EndDialog during WM_INITDIALOG must still deliver its value, here 5, as the result.
  EXPECT_EQ(DialogBoxParamA(kProgram, MAKEINTRESOURCEA(143), hwnd, BoxProc, 0), 5);
  EXPECT_EQ(pt::QueuedMessageCount(), 0u);
  // A quit request ends the box and stays for the program's own loop.
  run.onInit = [this](HWND) { PostMessageA(hwnd, WM_USER + 1, 0, 0); };
  // The box's loop dispatches the posted message to the owner, whose procedure asks to quit. No
  // EndDialog supplies a value, so the result is 0.
  EXPECT_EQ(DialogBoxParamA(kProgram, MAKEINTRESOURCEA(143), hwnd, BoxProc, 0), 0);
  MSG m{};
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  gRun = nullptr;
}

TEST_F(MenuDialogTest, AClassIconBecomesTheWindowsIcon) {
  const uint32_t picture[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  ASSERT_TRUE(RegisterIconResource(kProgram, 101, 2, 2, picture));
  HICON icon = LoadIconA(kProgram, MAKEINTRESOURCEA(101));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconA(kProgram, MAKEINTRESOURCEA(102)), nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.hIcon = icon;
  wc.lpszClassName = "with icon";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND w = CreateWindowA("with icon", "", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr, kProgram, nullptr);
  // The class keeps the very handle it was registered with; the host's class was registered
  // without an icon and answers 0 below.
  EXPECT_EQ(GetClassLongPtrA(w, GCLP_HICON), reinterpret_cast<uintptr_t>(icon));
  EXPECT_EQ(GetClassLongPtrA(hwnd, GCLP_HICON), 0u);
  int width = 0, height = 0;
  const uint32_t* pixels = nullptr;
  ASSERT_TRUE(GetIconPicture(icon, &width, &height, &pixels));
  EXPECT_EQ(width, 2);
  // In a picture two pixels wide, index 2 is the start of the second row, so this also checks that
  // the pixel order survived.
  EXPECT_EQ(pixels[2], 0xFF0000FFu);
}

}  // namespace

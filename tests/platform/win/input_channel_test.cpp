// The input channel: lines of a file become host events that reach the window as a person's
// input does, in order, held back by waits and pictures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dinput/dinput.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/input_channel.h"
#include "platform/win/window.h"

namespace pt = platform::testing;
namespace fs = std::filesystem;

namespace {

LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

class InputChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pt::ResetWindows();
    pt::UseManualClock(true, 1000);
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "channel";
    ASSERT_NE(RegisterClassA(&wc), 0);
    hwnd = CreateWindowExA(0, "channel", "channel", WS_CAPTION, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOW);
    folder = fs::temp_directory_path() / ("bw-channel-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    input = folder / "input";
    std::ofstream(input).close();
    platform::InputChannelUse(input.string());
  }
  void TearDown() override {
    platform::InputChannelUse("");
    pt::ResetWindows();
    pt::UseManualClock(false);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  void Write(const std::string& text) { std::ofstream(input, std::ios::app) << text; }

  // The messages waiting now, taken and dispatched.
  std::vector<MSG> Drain() {
    std::vector<MSG> out;
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_CHAR) continue;
      out.push_back(m);
      DispatchMessageA(&m);
    }
    return out;
  }
  std::vector<UINT> Messages() {
    std::vector<UINT> out;
    for (const MSG& m : Drain()) out.push_back(m.message);
    return out;
  }

  HWND hwnd = nullptr;
  fs::path folder, input;
};

TEST_F(InputChannelTest, LinesArriveAsTheMessagesOfThoseEventsInOrder) {
  Write("# a comment, then a blank line\n\nmove 100 200\nbutton down left\nbutton up left\n"
        "key down Left\nkey up Left\nbutton down right\nbutton up right\n");
  const std::vector<MSG> got = Drain();
  const std::vector<UINT> expected = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN,
                                      WM_KEYUP,     WM_RBUTTONDOWN, WM_RBUTTONUP};
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].message, expected[i]) << i;
  for (int i : {0, 1, 2, 5}) {
    EXPECT_EQ(static_cast<SHORT>(LOWORD(got[i].lParam)), 100) << "the button goes down where the pointer moved";
    EXPECT_EQ(static_cast<SHORT>(HIWORD(got[i].lParam)), 200) << i;
  }
  EXPECT_EQ(got[3].wParam, VK_LEFT);
  EXPECT_EQ((got[3].lParam >> 16) & 0xFF, 0x4B) << "the key's scan code, as from the keyboard";
}

TEST_F(InputChannelTest, AKeyHeldThroughTheChannelIsHeldForKeyStatesAndDirectInput) {
  Write("key down Left Shift\nkey down Up\n");
  Drain();
  BYTE state[256];
  DinputReadKeyboard(state);
  EXPECT_EQ(state[0x2A], 0x80) << "left shift";
  EXPECT_EQ(state[0xC8], 0x80) << "up";
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  Write("key up Up\n");
  Drain();
  DinputReadKeyboard(state);
  EXPECT_EQ(state[0xC8], 0);
  EXPECT_EQ(state[0x2A], 0x80);
}

TEST_F(InputChannelTest, WaitHoldsTheLinesAfterItForThatManyPresentedFrames) {
  Write("key down A\nwait 2\nkey up A\n");
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYDOWN});
  platform::InputChannelPresented(nullptr, 0, 0);
  EXPECT_TRUE(Messages().empty());
  platform::InputChannelPresented(nullptr, 0, 0);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYUP});
}

// A program that waits in a loop of its own for a key to be let go polls the key state without
// presenting a frame: a wait before that key's release ends after a second of such polling. A
// slow frame (few pumps) holds it, and so does a busy second within frames.
TEST_F(InputChannelTest, AWaitEndsWhenTheProgramPollsTheKeysForASecondWithoutAFrame) {
  Write("key down Escape\nwait 3\nkey up Escape\n");
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYDOWN});
  for (int step = 0; step < 20; ++step) {
    pt::AdvanceClock(100);
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0) << "a slow frame: " << step;
  }
  platform::InputChannelPresented(nullptr, 0, 0);
  for (int poll = 0; poll < 20000; ++poll) GetAsyncKeyState(VK_ESCAPE);
  EXPECT_NE(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0) << "polled within the frame's first second";
  pt::AdvanceClock(1000);
  bool released = false;
  for (int poll = 0; poll < 20000 && !released; ++poll) released = (GetAsyncKeyState(VK_ESCAPE) & 0x8000) == 0;
  EXPECT_TRUE(released) << "let go after a second of polling";
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYUP});
}

TEST_F(InputChannelTest, SleepHoldsTheLinesAfterItForThatLong) {
  Write("sleep 500\nclose\n");
  EXPECT_TRUE(Messages().empty());
  for (int step = 0; step < 4; ++step) {
    pt::AdvanceClock(100);
    EXPECT_TRUE(Messages().empty());
  }
  pt::AdvanceClock(99);
  EXPECT_TRUE(Messages().empty());
  pt::AdvanceClock(1);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_CLOSE});
}

// A frame that takes longer than the world's longest step (a loaded machine) counts as that
// step only, as the figure walks and turns no farther in it.
TEST_F(InputChannelTest, ASleepCountsASlowFrameAsTheWorldsLongestStep) {
  Write("sleep 250\nclose\n");
  EXPECT_TRUE(Messages().empty());
  pt::AdvanceClock(1000);
  EXPECT_TRUE(Messages().empty());
  pt::AdvanceClock(1000);
  EXPECT_TRUE(Messages().empty());
  pt::AdvanceClock(50);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_CLOSE});
}

// A slow frame in which the program pumps several times (the message loop, the keyboard's and
// the mouse's states) moves the world one longest step only, and so counts as no more; once
// frames stop coming for a second, the pumps count on their own again.
TEST_F(InputChannelTest, ASleepCountsTheGapsWithinOneFrameTogetherAsTheWorldsLongestStepAtMost) {
  platform::InputChannelPresented(nullptr, 0, 0);
  Write("sleep 250\nkey down B\n");
  EXPECT_TRUE(Messages().empty());
  for (int frame = 0; frame < 2; ++frame) {
    for (int pump = 0; pump < 3; ++pump) {
      pt::AdvanceClock(90);
      EXPECT_TRUE(Messages().empty()) << "frame " << frame << ", pump " << pump;
    }
    platform::InputChannelPresented(nullptr, 0, 0);
  }
  pt::AdvanceClock(49);
  EXPECT_TRUE(Messages().empty()) << "249 ms of the world";
  pt::AdvanceClock(1);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYDOWN});

  // 50 ms of this frame's step are counted; the sleep read now takes the other 50 of it.
  Write("sleep 150\nkey up B\n");
  EXPECT_TRUE(Messages().empty());
  pt::AdvanceClock(90);
  EXPECT_TRUE(Messages().empty());
  pt::AdvanceClock(800);
  EXPECT_TRUE(Messages().empty()) << "the frame's step is spent";
  pt::AdvanceClock(100);
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYUP}) << "no frame for a second: each pump counts";
}

TEST_F(InputChannelTest, LinesWrittenLaterAreReadAndAHalfLineWaitsForItsEnd) {
  Write("key down B\n");
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYDOWN});
  Write("key u");
  EXPECT_TRUE(Messages().empty());
  Write("p B\n");
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYUP});
}

TEST_F(InputChannelTest, APictureIsTheNextPresentedFrameAndHoldsTheLinesAfterIt) {
  const fs::path picture = folder / "shown.bmp";
  Write("picture " + picture.string() + "\nkey down C\n");
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(platform::InputChannelWantsPicture());
  EXPECT_FALSE(fs::exists(picture));
  const std::vector<uint32_t> pixels = {0xFF010203, 0xFF040506};
  platform::InputChannelPresented(&pixels, 2, 1);
  ASSERT_TRUE(fs::exists(picture));
  EXPECT_EQ(fs::file_size(picture), 54u + 2 * 4);
  EXPECT_FALSE(platform::InputChannelWantsPicture());
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYDOWN});
}

TEST_F(InputChannelTest, FocusAndCloseReachTheWindowAsTheWindowManagerSendsThem) {
  pt::LogProcCalls(true);
  Write("focus lost\nfocus gained\nclose\n");
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_CLOSE});
  std::vector<WPARAM> activations;
  for (const auto& c : pt::ProcCalls())
    if (c.message == WM_ACTIVATEAPP) activations.push_back(c.wParam);
  EXPECT_EQ(activations, (std::vector<WPARAM>{0, 1}));
}

TEST_F(InputChannelTest, AFaultyLineIsSkippedAndTheNextOnesRun) {
  const char* faulty[] = {"key down NoSuchKey", "key sideways A", "move 1", "button down fourth",
                          "wait -3", "focus maybe", "jump", "picture"};
  for (const char* line : faulty) Write(std::string(line) + "\n");
  Write("key down D\n");
  EXPECT_EQ(Messages(), std::vector<UINT>{WM_KEYDOWN});
}

TEST(InputChannel, AFileThatIsNotThereIsLookedForAgain) {
  pt::ResetWindows();
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "late";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND hwnd = CreateWindowExA(0, "late", "late", WS_CAPTION, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  const fs::path late = fs::temp_directory_path() / ("bw-channel-late-" + std::to_string(::getpid()));
  fs::remove(late);
  platform::InputChannelUse(late.string());
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  std::ofstream(late) << "close\n";
  EXPECT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_CLOSE);
  platform::InputChannelUse("");
  fs::remove(late);
  pt::ResetWindows();
}

}  // namespace

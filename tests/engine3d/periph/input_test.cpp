// Keyboard and mouse through the DirectInput devices of the platform layer.
#include <gtest/gtest.h>

#include "engine3d/win/dxinput.h"
#include "platform/dinput/dinput.h"
#include "platform/testing.h"
#include "platform/win/window.h"
#include "tests/engine3d/engine_test_support.h"

namespace pt = platform::testing;

namespace {

// Runs a TDxInput against simulated keys and mouse motion and checks what it reports. Most tests
// set a key or push motion through pt, call Update, and then look at IsKey or at controls, because
// the simulated state reaches the object through Update. Init has to come first: before it Update
// returns 0 and leaves the key table clear. The simulated windows are reset around each fixture
// test, and a fresh window supplies the handle that Init needs.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pt::ResetWindows();
    hwnd = pt::MakePlainWindow("periph-input", "input", WS_CAPTION, 64, 64, true);
    ASSERT_NE(hwnd, nullptr);
  }
  void TearDown() override { pt::ResetWindows(); }

  int HeldKeys(TDxInput& input) {
    int n = 0;
    for (int code = 0; code < 256; ++code) n += input.IsKey(code) != 0;
    return n;
  }

  enginetest::TempFolder folder;
  enginetest::LogCapture log{folder};
  HWND hwnd = nullptr;
};

TEST_F(InputTest, NothingIsReadBeforeInit) {
  TDxInput input;
  pt::SetKeyState(VK_SPACE, true);
  EXPECT_EQ(HeldKeys(input), 0);
  EXPECT_EQ(input.Update(), 0);
  EXPECT_EQ(HeldKeys(input), 0);
  EXPECT_EQ(input.controls->mouse.x, 0.0f);
  EXPECT_EQ(input.controls->mouse.scale, 0.002f);
  // Both ends of the table are filled by hand so that the zeros for -1 and 256 come from the range
  // check and not from empty entries.
  input.controls->keys[0] = input.controls->keys[255] = 0x80;
  EXPECT_EQ(input.IsKey(-1), 0);
  EXPECT_EQ(input.IsKey(256), 0);
  EXPECT_EQ(input.IsKey(255), 0x80);
  input.controls->keys[0] = input.controls->keys[255] = 0;
  EXPECT_EQ(input.SetState(1), 1) << "no mouse device yet";
  EXPECT_EQ(input.GetAnalogCount(), 1);
  EXPECT_EQ(input.GetAnalog(0), &input.controls->mouse);
  EXPECT_EQ(input.GetAnalog(1), nullptr);
}

TEST_F(InputTest, FirstUpdateAfterInitAloneReadsNothingThenKeysAreHeld) {
  TDxInput input;
  ASSERT_EQ(input.Init(hwnd, nullptr), 0);
  EXPECT_EQ(input.mode, imImmediate);
  EXPECT_EQ(input.controls->keyboardBufferSize, 0);
  // The key is set by its virtual-key code and read back by its DIK code, so the platform layer
  // has to translate between the two.
  pt::SetKeyState(VK_LEFT, true);
  input.Update();  // acquires the keyboard
  EXPECT_EQ(HeldKeys(input), 0);
  for (int frame = 0; frame < 3; ++frame) {
    input.Update();
    EXPECT_EQ(input.IsKey(DIK_LEFT), 0x80) << "frame " << frame;
    EXPECT_EQ(HeldKeys(input), 1);
  }
  pt::SetKeyState(VK_LEFT, false);
  input.Update();
  EXPECT_EQ(input.IsKey(DIK_LEFT), 0);
}

TEST_F(InputTest, MouseCountsAreScaled) {
  TDxInput input;
  input.SetState(0);
  ASSERT_EQ(input.Init(hwnd, nullptr), 0);
  ASSERT_EQ(input.SetState(1), 0);
  struct Case {
    int dx, dy, notches;
    float x, y;
  };
  // With the scale of 0.002, 100 counts give 0.2, -50 give -0.1 and 25 give 0.05. The last case
  // pushes nothing and expects 0, so motion from the previous Update must not linger.
  for (const Case& c : {Case{100, 0, 0, 0.2f, 0.0f}, Case{-50, 25, 0, -0.1f, 0.05f}, Case{0, 0, 0, 0.0f, 0.0f}}) {
    if (c.dx || c.dy) {
      ASSERT_TRUE(pt::PushMouseMotion(c.dx, c.dy, c.notches));
    }
    input.Update();
    EXPECT_FLOAT_EQ(input.controls->mouse.x, c.x) << c.dx;
    EXPECT_FLOAT_EQ(input.controls->mouse.y, c.y) << c.dy;
  }
  pt::SetMouseButtonState(1, true);
  input.Update();
  EXPECT_EQ(input.controls->mouse.buttons[1], 0x80);
  EXPECT_EQ(input.controls->mouse.buttons[0], 0);
  input.SetState(0);
}

TEST_F(InputTest, ModesAndRepeatedInit) {
  TDxInput input;
  ASSERT_EQ(input.Init(hwnd, nullptr), 0);
  EXPECT_EQ(input.Init(hwnd, nullptr), 0) << "devices are made once, levels applied again";
  EXPECT_EQ(input.SetMode(imBuffered), 0);
  EXPECT_EQ(input.controls->keyboardBufferSize, 32);
  // A mode outside the enumeration gives a negative result and must leave both the mode and the
  // buffer size of 32 as they were.
  EXPECT_LT(input.SetMode(static_cast<TInputMode>(7)), 0);
  EXPECT_EQ(input.mode, imBuffered);
  EXPECT_EQ(input.controls->keyboardBufferSize, 32);
  // Both Init calls returned 0, yet this message is in the log, so the mouse error has to be
  // looked for there and not in Init's result.
  EXPECT_TRUE(log.Contains("InitDirectInput mouse error: Unable to set cooperative level."));
}

TEST(InputManager, IsTheDirectInputObject) {
  EXPECT_NE(dynamic_cast<TDxInput*>(pInputMng), nullptr);
  EXPECT_EQ(pInputMng->GetAnalogCount(), 1);
  pt::SetKeyState(VK_RETURN, true);
  EXPECT_EQ(pInputMng->Update(), 0) << "no devices before Init: nothing is read";
  for (int code = 0; code < 256; ++code) ASSERT_EQ(pInputMng->IsKey(code), 0) << code;
  pt::SetKeyState(VK_RETURN, false);
}

}  // namespace

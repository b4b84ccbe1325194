// DirectInput devices over the host keyboard and mouse state.
#include <gtest/gtest.h>

#include "platform/dinput/dinput.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

// Windows are reset before and after each test because the host state is shared. TearDown also
// runs when SetUp stops at a failed assertion, so di may still be null there.
class DinputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pt::ResetWindows();
    hwnd = pt::MakePlainWindow("input", "input", WS_CAPTION, 64, 64, true);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_EQ(DirectInputCreateA(nullptr, DIRECTINPUT_VERSION, &di, nullptr), DI_OK);
  }
  void TearDown() override {
    if (di) di->Release();
    pt::ResetWindows();
  }
  HWND hwnd = nullptr;
  IDirectInput7* di = nullptr;
};

// Follows the order a device needs: data format, cooperative level, then Acquire. Reading the
// state fails before Acquire and again after Unacquire.
TEST_F(DinputTest, KeyboardReportsHeldKeysOnlyWhileAcquired) {
  IDirectInputDevice7* kb = nullptr;
  ASSERT_EQ(di->CreateDevice(GUID_SysKeyboard, &kb, nullptr), DI_OK);
  EXPECT_EQ(kb->SetDataFormat(&c_dfDIMouse), DIERR_INVALIDPARAM);
  ASSERT_EQ(kb->SetDataFormat(&c_dfDIKeyboard), DI_OK);
  EXPECT_LT(kb->SetCooperativeLevel(hwnd, 0), 0) << "level 0 names no mode";
  // Exclusive and non-exclusive contradict each other, so adding a valid background flag doesn't
  // help.
  EXPECT_LT(kb->SetCooperativeLevel(hwnd, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | 8), 0);
  ASSERT_EQ(kb->SetCooperativeLevel(hwnd, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
  DIPROPDWORD prop{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 32};
  EXPECT_EQ(kb->SetProperty(DIPROP_BUFFERSIZE, &prop.diph), DI_OK);
  BYTE keys[256];
  EXPECT_EQ(kb->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
  EXPECT_EQ(kb->Acquire(), DI_OK);
  // A repeated Acquire is reported as having no effect, which is not an error.
  EXPECT_EQ(kb->Acquire(), DI_NOEFFECT);
  pt::SetKeyState(VK_LSHIFT, true);
  pt::SetKeyState(VK_LEFT, true);
  ASSERT_EQ(kb->GetDeviceState(256, keys), DI_OK);
  EXPECT_EQ(keys[DIK_LSHIFT], 0x80);
  EXPECT_EQ(keys[DIK_LEFT], 0x80);
  EXPECT_EQ(keys[DIK_RSHIFT], 0);
  int held = 0;
  for (BYTE b : keys) held += b != 0;
  // Exactly two bytes may be set: a left shift that also marked the right one, or an arrow that
  // also marked another key, would raise the count.
  EXPECT_EQ(held, 2);
  EXPECT_EQ(kb->Unacquire(), DI_OK);
  EXPECT_EQ(kb->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
  kb->Release();
}

TEST_F(DinputTest, MouseReportsMovementSinceTheLastRead) {
  IDirectInputDevice7* mouse = nullptr;
  ASSERT_EQ(di->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
  ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
  ASSERT_EQ(mouse->SetCooperativeLevel(hwnd, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  ASSERT_EQ(mouse->Acquire(), DI_OK);
  pt::PushMouseMotion(100, -5, 1);
  pt::SetMouseButtonState(1, true);
  DIMOUSESTATE st{};
  ASSERT_EQ(mouse->GetDeviceState(sizeof st, &st), DI_OK);
  EXPECT_EQ(st.lX, 100);
  EXPECT_EQ(st.lY, -5);
  // One wheel step is reported as 120 units, the usual WHEEL_DELTA.
  EXPECT_EQ(st.lZ, 120);
  EXPECT_EQ(st.rgbButtons[0], 0);
  EXPECT_EQ(st.rgbButtons[1], 0x80);
  ASSERT_EQ(mouse->GetDeviceState(sizeof st, &st), DI_OK);
  // Movement is relative and reading consumes it, so a second read with no new motion gives 0.
  EXPECT_EQ(st.lX, 0);
  // A foreground device loses its input when the window is deactivated.
  pt::PushFocus(hwnd, false);
  // The loss of focus arrives through the message queue, so the messages must be dispatched before
  // the device can notice it.
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_EQ(mouse->GetDeviceState(sizeof st, &st), DIERR_INPUTLOST);
  // With its window inactive, a foreground device can't be acquired again either.
  EXPECT_EQ(mouse->Acquire(), DIERR_OTHERAPPHASPRIO);
  mouse->Release();
}

}  // namespace

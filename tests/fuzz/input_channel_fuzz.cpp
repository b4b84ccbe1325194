// The input channel: the input is the file of lines. Every line is run against a window of its
// own, frames are counted as presented (without pixels, so no picture is written anywhere) and
// the messages are taken, until nothing is held back but a long sleep.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/input_channel.h"
#include "platform/win/window.h"

namespace {
LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace pt = platform::testing;
  const std::string file = fuzz::Scratch::Get().Put("input", data, size);
  pt::ResetWindows();
  pt::UseManualClock(true, 1000);
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "fuzz";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "fuzz", "fuzz", WS_CAPTION, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  platform::InputChannelUse(file);
  for (int round = 0; round < 64; ++round) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    platform::InputChannelPresented(nullptr, 0, 0);
    pt::AdvanceClock(50);
  }
  platform::InputChannelUse("");
  pt::ResetWindows();
  pt::UseManualClock(false);
  return 0;
}

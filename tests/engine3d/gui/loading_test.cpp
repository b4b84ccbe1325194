/*
 * Runs the loading screen's redraw thread on a manual clock and checks that the borrowed watch
 * gets its name and flags back. RecordSleep replaces the engine's sleep and moves the clock by the
 * time asked for, while only 200 microseconds really pass. The hooks go in before Init and come
 * out after the last Done, so no redraw thread runs without them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine3d/gui/guiwatch.h"
#include "engine3d/gui/loading.h"
#include "platform/kernel/time.h"

namespace {

std::atomic<int> gSleeps{0};
std::atomic<int> gOtherSleeps{0};

void RecordSleep(DWORD ms) {
  // 10 redraws per second make a wait of 100 ms. Another length does not move the clock and is
  // counted apart.
  if (ms == 100) {
    ++gSleeps;
    platform::testing::AdvanceClock(ms);
  } else {
    ++gOtherSleeps;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(200));
}

class CountingLoading : public TLoading {
 public:
  int CustomRender() override { return ++renders, 0; }
  void ShowSurface() override { ++presents; }
  // Atomic, because the drawing thread counts while the test thread reads.
  std::atomic<int> renders{0}, presents{0};
};

TEST(Loading, RedrawsAtTheIntervalAndGivesTheWatchBack) {
  platform::testing::UseManualClock(true, 0);
  platform::testing::SetSleep(&RecordSleep);
  gSleeps = 0;
  gOtherSleeps = 0;
  {
    TGuiWatch w;
    w.SetName("Console");
    w.flags = TWatch::kTakesKeys;  // hidden
    CountingLoading loading;
    loading.Init(&w, nullptr, 10.0f);
    EXPECT_FLOAT_EQ(loading.interval, 0.1f);
    EXPECT_STREQ(w.GetName(), "Loading...");
    EXPECT_EQ(w.flags, TWatch::kTakesKeys | TWatch::kShown);
    for (int i = 0; i < 40; ++i) w.Add("Loading library '%d'.", i);  // while the thread draws
    while (gSleeps < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    loading.Done();
    // Read after Done, when nothing counts any more, so the totals can be compared for equality.
    const int renders = loading.renders;
    EXPECT_GE(renders, 5);
    EXPECT_EQ(loading.presents.load(), renders);
    EXPECT_EQ(gSleeps.load(), renders);  // one 100 ms sleep after every redraw
    EXPECT_EQ(gOtherSleeps.load(), 0);
    EXPECT_EQ(timeGetTime(), static_cast<DWORD>(renders) * 100);
    EXPECT_STREQ(w.GetName(), "Console");
    EXPECT_EQ(w.flags, TWatch::kTakesKeys);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(loading.renders.load(), renders);  // the thread has ended

    // Again after Done; a Done right after Init still ends the thread.
    loading.Init(&w, nullptr, 10.0f);
    loading.Done();
    EXPECT_STREQ(w.GetName(), "Console");
    loading.Done();  // nothing more to end
  }
  platform::testing::SetSleep(nullptr);
  platform::testing::UseManualClock(false);
}

}  // namespace

// The engine clock over the manual test clock.
#include <gtest/gtest.h>

#include "engine3d/win/dxtimer.h"
#include "platform/kernel/time.h"

namespace pt = platform::testing;

namespace {

// Checks the time and delta of TWinTimer on a manual clock that starts at 5000 milliseconds and
// moves when a test advances it. The clock is switched on before a timer is built, and each Update
// then measures the time since the one before.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override { pt::UseManualClock(true, 5000); }
  void TearDown() override { pt::UseManualClock(false); }
};

TEST_F(TimerTest, HighResolutionTimeAndDelta) {
  TWinTimer timer;
  EXPECT_EQ(timer.highResolution, 1);
  // Ten million counts per second, so one count is 1.0e-7 seconds.
  EXPECT_FLOAT_EQ(timer.frequency, 1.0e7f);
  EXPECT_DOUBLE_EQ(timer.period, 1.0e-7);
  EXPECT_EQ(timer.time, 0.0f);
  EXPECT_EQ(timer.delta, 0.0f);

  timer.Update();  // the first delta is the whole counter time
  EXPECT_FLOAT_EQ(timer.time, 5.0f);
  EXPECT_FLOAT_EQ(timer.delta, 5.0f);

  pt::AdvanceClock(16);
  timer.Update();
  EXPECT_FLOAT_EQ(timer.time, 5.016f);
  EXPECT_NEAR(timer.delta, 0.016f, 1e-6f);

  timer.Update();  // no time passed
  EXPECT_EQ(timer.delta, 0.0f);

  timer.delta = 0.5f;  // written from outside: seen until the next Update
  pt::AdvanceClock(250);
  timer.Update();
  EXPECT_NEAR(timer.delta, 0.25f, 1e-6f);
}

TEST_F(TimerTest, MillisecondClockWithoutCounter) {
  TWinTimer timer;
  // Clearing the flag sends Update down the millisecond path, where 5000 milliseconds must give
  // the same 5.0 seconds.
  timer.highResolution = 0;
  timer.Update();
  EXPECT_FLOAT_EQ(timer.time, 5.0f);
  EXPECT_FLOAT_EQ(timer.delta, 5.0f);
  pt::AdvanceClock(1);
  timer.Update();
  EXPECT_NEAR(timer.delta, 0.001f, 1e-6f);
  EXPECT_EQ(timer.last, 0.0) << "only the counter path keeps the double copy";
}

TEST(EngineClock, BehindTheExportedPointer) {
  EXPECT_NE(dynamic_cast<TWinTimer*>(pTimer), nullptr);
}

}  // namespace

/*
 * Checks the random helpers by long runs and by replay: values must stay in range and reach both
 * ends, and equal seeds must give equal sequences. The generator state belongs to the thread and
 * is shared by the helpers, so a test seeds it right before the draws it compares. The last test
 * is separate and checks that a reset zeroes the frame counters.
 */
#include "engine3d/globals/random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine3d/system/timer.h"

namespace {

TEST(Random, GeneratorRangeAndSharedSeed) {
  MorvSrand(12345);
  int lo = MORV_RAND_MAX, hi = 0;
  // The seed is fixed, so reaching both ends within a million draws is repeatable and not luck.
  for (int i = 0; i < 1000000; ++i) {
    int r = MorvRand();
    lo = std::min(lo, r), hi = std::max(hi, r);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, MORV_RAND_MAX);

  std::vector<int> first, second;
  Randomize(77.9f);  // truncated to 77
  for (int i = 0; i < 20; ++i) first.push_back(Random(1000));
  MorvSrand(77);
  for (int i = 0; i < 20; ++i) second.push_back(Random(1000));
  EXPECT_EQ(first, second);

  // Each thread has its own state, starting as if seeded with 1.
  std::vector<int> fresh, seededOne;
  std::thread([&] { for (int i = 0; i < 5; ++i) fresh.push_back(MorvRand()); }).join();
  MorvSrand(1);
  for (int i = 0; i < 5; ++i) seededOne.push_back(MorvRand());
  EXPECT_EQ(fresh, seededOne);
}

TEST(Random, ScaledRanges) {
  struct Case {
    int n, lo, hi;
  } cases[] = {{10, 0, 10}, {0, 0, 0}, {-5, -5, 0}, {100000, 0, 100000}, {2000000000, 0, 2000000000}};
  for (const Case& c : cases) {
    MorvSrand(3);
    for (int i = 0; i < 200000; ++i) {
      int v = Random(c.n);
      ASSERT_GE(v, c.lo) << c.n;
      ASSERT_LE(v, c.hi) << c.n;
    }
  }
  // Random(10) gives 10 exactly when the generator gives its largest value.
  MorvSrand(99);
  std::vector<int> raw;
  for (int i = 0; i < 300000; ++i) raw.push_back(MorvRand());
  MorvSrand(99);
  int tens = 0, tops = 0;
  for (int r : raw) {
    // The comparison relies on Random taking one draw per call, which keeps it in step with raw.
    tens += Random(10) == 10;
    tops += r == MORV_RAND_MAX;
  }
  EXPECT_EQ(tens, tops);
  EXPECT_GT(tops, 0);
  for (int i = 0; i < 1000; ++i) {
    float f = fRandomf(2.5f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 2.5f);
    ASSERT_LE(fRandom(3), 3.0f);
  }
}

TEST(Random, RandomizeFromTheClockRepeatsWithinOneSecond) {
  pTimer->time = 41.7f;
  // A negative seed takes the clock instead. 41.7 and 41.2 both truncate to 41, so the same value
  // follows.
  Randomize(-1.0f);
  int a = MorvRand();
  pTimer->time = 41.2f;
  Randomize(-1.0f);
  EXPECT_EQ(MorvRand(), a);
}

TEST(FrameStatistics, ResetClearsEveryCounter) {
  pInfoMng->render.all = {3, 1, 12, 8, 1};
  pInfoMng->portal.checks = 5;
  pInfoMng->Reset();
  // The object is read as 19 words in a row, so the counters must stay at its very start.
  const auto* words = reinterpret_cast<const int32_t*>(pInfoMng);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(words[i], 0) << i;
}

}  // namespace

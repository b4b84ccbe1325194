// Script coroutines: yields and resumes, pauses on the engine clock, replay after the end, slice
// limit and many coroutines at once.
#include "engine3d/script/stack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine3d/engine_test_support.h"
#include "engine3d/script/scriptbase.h"
#include "engine3d/system/timer.h"

namespace {

class Counting : public TScript {
 public:
  int ThreeYields() {
    int local = 100;
    where = &local;
    ++starts;
    for (int i = 0; i < 3; ++i) {
      SaveAndBailOut();
      ++local;
      seen.push_back(*where);
    }
    ++ends;
    return 7;
  }
  int NoYield() {
    ++starts;
    return 1;
  }
  int TwoSteps() {
    ++starts;
    SaveAndBailOut();
    ++afterFirst;
    SaveAndBailOut();
    ++afterLast;
    return 0;
  }
  int Pausing() {
    ++starts;
    Pause(pause);
    ++ends;
    return 0;
  }
  int Deep() {
    volatile char big[4096];
    for (size_t i = 0; i < sizeof big; i += 64) big[i] = static_cast<char>(i);
    ++starts;
    (yielder ? yielder : this)->SaveAndBailOut();
    ++ends;
    return big[64];
  }

  int* where = nullptr;
  std::vector<int> seen;
  int starts = 0, ends = 0, afterFirst = 0, afterLast = 0;
  float pause = 0.0f;
  TStackHandler* yielder = nullptr;  // the handler that runs Deep, when not the script itself
};

int Step(Counting& s, int (Counting::*f)()) { return s.RestoreAndContinue(&s, static_cast<TScriptFunction>(f)); }

struct ClockGuard {
  ClockGuard() : saved(pTimer->time) {}
  ~ClockGuard() { pTimer->time = saved; }
  float saved;
};

TEST(StackHandler, YieldsThreeTimesThenReturnsWithItsFramesIntact) {
  Counting s;
  EXPECT_EQ(s.saved, 0);
  std::vector<int> results;
  for (int i = 0; i < 4; ++i) results.push_back(Step(s, &Counting::ThreeYields));
  EXPECT_EQ(results, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(s.starts, 1);
  EXPECT_EQ(s.ends, 1);
  EXPECT_EQ(s.seen, (std::vector<int>{101, 102, 103}));  // the pointer into the frame stayed valid
  EXPECT_EQ(s.saved, 1);
}

TEST(StackHandler, AFunctionThatNeverYieldsRunsWhole) {
  Counting s;
  EXPECT_EQ(Step(s, &Counting::NoYield), 0);
  EXPECT_EQ(Step(s, &Counting::NoYield), 0);
  EXPECT_EQ(s.starts, 2);
  EXPECT_EQ(s.saved, 0);
}

TEST(StackHandler, AfterTheEndARunContinuesAfterTheLastYieldUnlessRestarted) {
  Counting s;
  EXPECT_EQ(Step(s, &Counting::TwoSteps), 1);
  EXPECT_EQ(Step(s, &Counting::TwoSteps), 1);
  EXPECT_EQ(Step(s, &Counting::TwoSteps), 0);
  EXPECT_EQ(s.afterLast, 1);
  // Without Restart: once more from the last yield.
  EXPECT_EQ(Step(s, &Counting::TwoSteps), 0);
  EXPECT_EQ(s.afterLast, 2);
  EXPECT_EQ(s.afterFirst, 1);
  EXPECT_EQ(s.starts, 1);
  // With Restart: from the beginning.
  s.Restart();
  EXPECT_EQ(Step(s, &Counting::TwoSteps), 1);
  EXPECT_EQ(s.starts, 2);
}

TEST(StackHandler, RestartDropsASuspendedRun) {
  Counting s;
  EXPECT_EQ(Step(s, &Counting::ThreeYields), 1);
  s.Restart();
  EXPECT_EQ(Step(s, &Counting::ThreeYields), 1);
  EXPECT_EQ(s.starts, 2);
  EXPECT_TRUE(s.seen.empty());
}

TEST(StackHandler, PauseYieldsOncePerRunUntilTheClockReachesTheEnd) {
  ClockGuard guard;
  struct Case {
    float seconds;
    std::vector<int> results;
  };
  const Case cases[] = {
      {0.0f, {0}},
      {-1.0f, {0}},
      {std::nanf(""), {0}},
      {2.0f, {1, 1, 1, 1, 0}},  // runs at 0, 0.5, 1.0, 1.5 yield; the run at 2.0 goes on
      {0.4f, {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Counting s;
    s.pause = c.seconds;
    pTimer->time = 0.0f;
    std::vector<int> results;
    for (size_t i = 0; i < c.results.size(); ++i) {
      results.push_back(Step(s, &Counting::Pausing));
      pTimer->time += 0.5f;
    }
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(s.ends, 1);
  }
}

TEST(StackHandler, ASliceOverTheLimitIsReportedAndTheRunGoesOn) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  Counting s;
  EXPECT_EQ(Step(s, &Counting::Deep), 1);
  EXPECT_NE(log.Text().find("TStackHandler::SaveAndBailOut() error: Stack oversized "), std::string::npos);
  EXPECT_NE(log.Text().find(" (max=1024)."), std::string::npos);
  EXPECT_EQ(Step(s, &Counting::Deep), 0);
  EXPECT_EQ(s.ends, 1);
  // No slice was kept: the next run starts afresh.
  EXPECT_EQ(Step(s, &Counting::Deep), 1);
  EXPECT_EQ(s.starts, 2);
}

TEST(StackHandler, ALargerHandlerKeepsALargerSlice) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  TStackHandler wide(16384);  // a limit that holds the frame
  Counting s;
  s.yielder = &wide;
  EXPECT_EQ(wide.RestoreAndContinue(&s, static_cast<TScriptFunction>(&Counting::Deep)), 1);
  EXPECT_GT(wide.size, 4096);
  EXPECT_LE(wide.size, 16384);
  EXPECT_EQ(wide.RestoreAndContinue(&s, static_cast<TScriptFunction>(&Counting::Deep)), 0);
  EXPECT_EQ(wide.RestoreAndContinue(&s, static_cast<TScriptFunction>(&Counting::Deep)), 0);  // replayed
  EXPECT_EQ(s.ends, 2);
  EXPECT_EQ(s.starts, 1);
  EXPECT_EQ(log.Text().find("oversized"), std::string::npos);
}

TEST(StackHandler, TheLimitIsInclusive) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  Counting s;
  TStackHandler probe(16384);
  s.yielder = &probe;
  ASSERT_EQ(probe.RestoreAndContinue(&s, static_cast<TScriptFunction>(&Counting::Deep)), 1);
  const int slice = probe.size;  // every run of Deep uses the same stack
  TStackHandler exact(slice), short1(slice - 1);
  s.yielder = &exact;
  EXPECT_EQ(exact.RestoreAndContinue(&s, static_cast<TScriptFunction>(&Counting::Deep)), 1);
  EXPECT_EQ(exact.size, slice);
  EXPECT_EQ(log.Text().find("oversized"), std::string::npos);
  s.yielder = &short1;
  EXPECT_EQ(short1.RestoreAndContinue(&s, static_cast<TScriptFunction>(&Counting::Deep)), 1);
  EXPECT_TRUE(log.Contains("TStackHandler::SaveAndBailOut() error: Stack oversized " + std::to_string(slice) +
                           " (max=" + std::to_string(slice - 1) + ")."));
}

TEST(StackHandler, APausingScriptFitsTheDefaultSlice) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  ClockGuard guard;
  pTimer->time = 0.0f;
  Counting s;
  s.pause = 1.0f;
  EXPECT_EQ(Step(s, &Counting::Pausing), 1);
  EXPECT_GT(s.size, 0);
  EXPECT_LE(s.size, 1024);
  EXPECT_EQ(log.Text().find("oversized"), std::string::npos);
}

TEST(StackHandler, AYieldOutsideARunDoesNothing) {
  Counting s;
  s.SaveAndBailOut();
  EXPECT_EQ(s.saved, 0);
  EXPECT_EQ(Step(s, &Counting::NoYield), 0);
}

TEST(StackHandler, ManyCoroutinesInterleaveWithTheirOwnState) {
  constexpr int kCount = 300;
  std::vector<Counting*> scripts;
  for (int i = 0; i < kCount; ++i) scripts.push_back(new Counting);
  for (int round = 0; round < 4; ++round)
    for (int i = 0; i < kCount; ++i)
      EXPECT_EQ(Step(*scripts[i], &Counting::ThreeYields), round < 3 ? 1 : 0);
  for (Counting* s : scripts) {
    EXPECT_EQ(s->seen, (std::vector<int>{101, 102, 103}));
    delete s;
  }
}

}  // namespace

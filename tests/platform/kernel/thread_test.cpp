/*
 * Checks events, threads, processes, locks and clocks by making the calls and comparing their
 * results. Events, threads and processes are all waited for with WaitForSingleObject: an event
 * answers by its reset mode, a thread or process once it has ended. The thread test and its worker
 * share a struct on the test's stack and hand over through two events. The clock test swaps the
 * time source and the sleep function, and puts both back before it ends.
 */
#include "platform/kernel/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/kernel/time.h"

namespace {

using Clock = std::chrono::steady_clock;

long ElapsedMs(Clock::time_point since) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

TEST(Events, AutoResetReleasesOneWaitManualResetStays) {
  // The second argument selects manual reset and the third the starting state, so both events
  // begin signalled.
  HANDLE autoEvent = CreateEventA(nullptr, FALSE, TRUE, nullptr);
  HANDLE manualEvent = CreateEventA(nullptr, TRUE, TRUE, "ignored name");
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(ResetEvent(manualEvent));
  auto start = Clock::now();
  EXPECT_EQ(WaitForSingleObject(manualEvent, 30), WAIT_TIMEOUT);
  // The measured time is cut down to whole milliseconds, so 29 is accepted for a wait of 30.
  EXPECT_GE(ElapsedMs(start), 29);
  EXPECT_TRUE(CloseHandle(autoEvent));
  EXPECT_TRUE(CloseHandle(manualEvent));
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_FAILED);
  EXPECT_FALSE(SetEvent(autoEvent));
}

TEST(Events, WaitForMultipleObjectsPicksTheLowestSignalledOrWaitsForAll) {
  HANDLE e[3] = {CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, FALSE, FALSE, nullptr),
                 CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 10), WAIT_TIMEOUT);
  SetEvent(e[2]);
  SetEvent(e[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, e, FALSE, 0), WAIT_OBJECT_0 + 2);  // e[1] was consumed
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 10), WAIT_TIMEOUT);       // e[0] not set
  // With e[2] still set, these two complete the set. The successful wait for all then consumes
  // both auto-reset events together.
  SetEvent(e[0]);
  SetEvent(e[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, e, TRUE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(e[0], 0), WAIT_TIMEOUT);       // auto-reset consumed
  EXPECT_EQ(WaitForSingleObject(e[2], 0), WAIT_OBJECT_0);      // manual stays set
  for (HANDLE h : e) CloseHandle(h);
}

struct Shared {
  HANDLE go;
  HANDLE done;
  std::atomic<int> seen{0};
};

DWORD Worker(LPVOID p) {
  auto* s = static_cast<Shared*>(p);
  // The time limit keeps the thread from hanging if go is never set. It then ends with 1, so an
  // exit code of 42 proves that the whole path ran.
  if (WaitForSingleObject(s->go, 5000) != WAIT_OBJECT_0) return 1;
  s->seen = 1;
  SetEvent(s->done);
  return 42;
}

TEST(Threads, RunSignalAndReportTheirExitCode) {
  Shared s;
  s.go = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  s.done = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE t = CreateThread(nullptr, 0, Worker, &s, 0, &id);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  DWORD code = 0;
  // The worker cannot get past its wait until go is set below, so the thread must still count as
  // running here and the 20 ms wait must time out.
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(t, 20), WAIT_TIMEOUT);
  SetEvent(s.go);
  EXPECT_EQ(WaitForSingleObject(s.done, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0);  // a thread stays signalled
  EXPECT_TRUE(GetExitCodeThread(t, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_EQ(s.seen.load(), 1);
  CloseHandle(t);
  CloseHandle(s.go);
  CloseHandle(s.done);
}

TEST(Processes, StartWithoutAShellAndWait) {
  HANDLE ok = platform::StartProcess({"/bin/true"});
  HANDLE bad = platform::StartProcess({"/bin/false", "ignored"});
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(WaitForSingleObject(ok, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(bad, 10000), WAIT_OBJECT_0);
  // Starts at 7, which neither program returns, so the 0 and the 1 must have been written by the
  // calls.
  DWORD code = 7;
  EXPECT_TRUE(GetExitCodeProcess(ok, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(GetExitCodeProcess(bad, &code));
  EXPECT_EQ(code, 1u);
  CloseHandle(ok);
  CloseHandle(bad);
  // A command line is not interpreted: this names a program that does not exist.
  EXPECT_EQ(platform::StartProcess({"/bin/true; touch /tmp/x"}), nullptr);
  EXPECT_EQ(platform::StartProcess({}), nullptr);
}

TEST(CriticalSections, AreRecursive) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  // Two entries by the same thread need two leaves before the section may be deleted.
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
  volatile LONG v = 0;
  EXPECT_EQ(InterlockedExchange(&v, 1), 0);
  EXPECT_EQ(InterlockedExchange(&v, 0), 1);
}

TEST(Clocks, ManualClockDrivesEveryTimeSource) {
  platform::testing::UseManualClock(true, 1000);
  LARGE_INTEGER f, c;
  ASSERT_TRUE(QueryPerformanceFrequency(&f));
  ASSERT_TRUE(QueryPerformanceCounter(&c));
  // Multiplying before dividing keeps the milliseconds exact in integer arithmetic, whatever the
  // counter's frequency.
  EXPECT_EQ(c.QuadPart * 1000 / f.QuadPart, 1000);
  EXPECT_EQ(GetTickCount(), 1000u);
  platform::testing::AdvanceClock(16);
  EXPECT_EQ(timeGetTime(), 1016u);
  platform::testing::UseManualClock(false);
  DWORD a = GetTickCount();
  Sleep(20);
  EXPECT_GE(GetTickCount() - a, 19u);
  // Static, so that the lambda can add to it without a capture.
  static DWORD slept = 0;
  platform::testing::SetSleep([](DWORD ms) { slept += ms; });
  Sleep(7);
  platform::testing::SetSleep(nullptr);
  EXPECT_EQ(slept, 7u);
}

}  // namespace

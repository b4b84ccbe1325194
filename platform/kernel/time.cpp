/*
 * Derives the counter and both millisecond clocks from NowNs, so they share one origin and one
 * replaceable source. Sleep has its own hook: a manual clock alone neither shortens a Sleep nor
 * moves forward because of it.
 */
#include "platform/kernel/time.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using SteadyClock = std::chrono::steady_clock;

// A local static, so that a call from another file's initialiser still finds the origin set.
const SteadyClock::time_point& ProgramStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}
// Take the origin while the program loads.
[[maybe_unused]] const auto& startAtLoad = ProgramStart();

std::atomic<platform::testing::ClockFunction> clockHook{nullptr};
std::atomic<platform::testing::SleepFunction> sleepHook{nullptr};
std::atomic<int64_t> manualNs{0};

int64_t ManualNow() { return manualNs.load(); }

int64_t NowNs() {
  if (auto hook = clockHook.load()) return hook();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - ProgramStart()).count();
}

// The cast to 32 bits makes the count wrap after about 49.7 days.
DWORD NowMs() { return static_cast<DWORD>(static_cast<uint64_t>(NowNs() / 1000000)); }

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) return FALSE;
  // One tick is 100 ns, so 1.5 s gives 15000000, matching the frequency below.
  count->QuadPart = NowNs() / 100;
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) return FALSE;
  frequency->QuadPart = 10000000;
  return TRUE;
}

DWORD GetTickCount() { return NowMs(); }
DWORD timeGetTime() { return NowMs(); }

void Sleep(DWORD milliseconds) {
  if (auto hook = sleepHook.load()) {
    hook(milliseconds);
    return;
  }
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace platform::testing {

void SetClock(ClockFunction nowNanoseconds) { clockHook.store(nowNanoseconds); }

void UseManualClock(bool on, int64_t startMs) {
  // The time is stored before the hook, so a reader switching from the real clock does not see an
  // old manual time.
  manualNs.store(startMs * 1000000);
  clockHook.store(on ? &ManualNow : nullptr);
}

void AdvanceClock(int64_t milliseconds) { manualNs.fetch_add(milliseconds * 1000000); }

void SetSleep(SleepFunction sleep) { sleepHook.store(sleep); }

}  // namespace platform::testing

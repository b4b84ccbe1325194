// Clocks and Sleep. All clocks count from the start of the program (not from boot), so the
// float seconds that the engine derives from them keep millisecond resolution for days.
// The performance counter runs at 10 MHz.
#pragma once

#include "platform/windef.h"

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Milliseconds since program start, wrapping at 2^32 like the Windows calls.
DWORD GetTickCount();
DWORD timeGetTime();
void Sleep(DWORD milliseconds);

namespace platform::testing {

// Replaces the clock behind every call above: the function returns nanoseconds since any fixed
// origin. nullptr returns to the real clock.
using ClockFunction = int64_t (*)();
void SetClock(ClockFunction nowNanoseconds);

// A ready-made manual clock: UseManualClock(true) freezes time at `startMs` milliseconds;
// AdvanceClock moves it forward. UseManualClock(false) returns to the real clock.
void UseManualClock(bool on, int64_t startMs = 0);
void AdvanceClock(int64_t milliseconds);

// Replaces what Sleep does (for example, record the request and advance the manual clock).
// nullptr returns to really sleeping.
using SleepFunction = void (*)(DWORD milliseconds);
void SetSleep(SleepFunction sleep);

}  // namespace platform::testing

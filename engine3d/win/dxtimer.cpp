// Engine clock.
#include "engine3d/win/dxtimer.h"

#include "platform/kernel/time.h"

TWinTimer::TWinTimer() {
  LARGE_INTEGER f;
  if (QueryPerformanceFrequency(&f) && f.QuadPart > 0) {
    highResolution = 1;
    frequency = static_cast<float>(f.QuadPart);
    // Seconds are a tick count times this factor: with 10,000,000 ticks per second, a count of
    // 25,000,000 becomes 2.5 s.
    period = 1.0 / static_cast<double>(f.QuadPart);
  }
}

void TWinTimer::Update() {
  if (highResolution) {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const double t = static_cast<double>(count.QuadPart) * period;
    // The subtraction is done in double before narrowing, because a large float time could no
    // longer resolve one short frame.
    delta = static_cast<float>(t - last);
    last = t;
    time = static_cast<float>(t);
  } else {
    const double t = static_cast<double>(timeGetTime()) * 0.001;
    delta = static_cast<float>(t - time);
    time = static_cast<float>(t);
  }
}

namespace {
__attribute__((init_priority(2021))) TWinTimer aTimer;
}
TTimer* const pTimer = &aTimer;

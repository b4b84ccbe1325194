// Stand-in engine clock.
#include "engine3d/win/standin_timer.h"

#include "platform/kernel/time.h"

// If the counter cannot be read, all values keep their last state. The difference is taken in
// double: near 1,000,000 seconds a float moves in steps of 0.0625.
void TStandInTimer::Update() {
  LARGE_INTEGER count, frequency;
  if (!QueryPerformanceFrequency(&frequency) || !QueryPerformanceCounter(&count) || frequency.QuadPart == 0) return;
  const double t = static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
  delta = static_cast<float>(t - last_);
  last_ = t;
  time = static_cast<float>(t);
}

namespace {
__attribute__((init_priority(2021))) TStandInTimer aTimer;
}
TTimer* const pTimer = &aTimer;

// The engine clock behind pTimer: seconds from the performance counter (or the millisecond
// system time when there is none). One Update per frame defines "now".
#pragma once

#include <cstdint>

#include "engine3d/system/timer.h"

class TWinTimer : public TTimer {
 public:
  TWinTimer();  // asks the counter frequency
  TWinTimer(const TWinTimer&) = default;
  TWinTimer& operator=(const TWinTimer&) = default;
  void Update() override;

  int32_t highResolution = 0;  // 1 with a performance counter
  float frequency = 0.0f;      // counter ticks per second
  double period = 0.0;         // seconds per tick
  double last = 0.0;           // seconds at the last Update (high resolution only)
};

// Stand-in for the engine's system clock until the Windows clock class lands here: seconds from
// the high-resolution counter, delta between two Updates.
#pragma once

#include "engine3d/system/timer.h"

class TStandInTimer : public TTimer {
 public:
  void Update() override;

 private:
  double last_ = 0.0;
};

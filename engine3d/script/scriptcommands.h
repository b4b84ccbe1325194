// Script commands built on the coroutine handler.
#pragma once

#include "engine3d/script/stack.h"

class TScriptCommands : public TStackHandler {
 public:
  TScriptCommands() = default;

  // Waits seconds of engine time, yielding once per run: returns in the first run in which the
  // engine clock has reached the end time. Nothing for seconds <= 0 or not a number.
  void Pause(float seconds);
  // The next run starts the function afresh; the saved slice is dropped.
  void Restart() { saved = 0; }
};

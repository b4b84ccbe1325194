// Script commands.
#include "engine3d/script/scriptcommands.h"

#include "engine3d/system/timer.h"

// Yields until the engine clock reaches a fixed end time; returns at once when seconds is too
// small to change the float sum.
void TScriptCommands::Pause(float seconds) {
  if (!(seconds > 0.0f)) return;
  float now = pTimer->time;
  const float sum = now + seconds;
  const float end = sum;
  if (!(sum > now)) return;
  do {
    SaveAndBailOut();
    now = pTimer->time;
  } while (end > now);
}

// Console command callback.
#include "engine3d/gui/console.h"

#include <cstring>

// Answers a console line by adding a reply to its watch; without a watch nothing happens.
int TConsole::Command(const char* line, TWatch* watch) {
  if (!watch) return 0;
  if (line && std::strcmp(line, "quessa") == 0)
    watch->Add("%s", "Command callback quessa.");
  else
    watch->Add("%s", "Command callback.");
  return 0;
}

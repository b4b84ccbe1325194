// The console's command callback: answers every finished input line of its watch.
#pragma once

#include "engine3d/system/watch.h"

class TConsole final : public TWatchCallback {
 public:
  int Command(const char* line, TWatch* watch) override;
};

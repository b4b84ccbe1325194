// Frame statistics object.
#include "engine3d/system/timer.h"

namespace {
__attribute__((init_priority(2006))) TInfoMng aInfoMng;
}
// This is a constant address, so it holds before any constructor runs.
TInfoMng* const pInfoMng = &aInfoMng;

// Frame statistics object.
#include "engine3d/system/timer.h"

namespace {
TInfoMng aInfoMng;
}
TInfoMng* const pInfoMng = &aInfoMng;

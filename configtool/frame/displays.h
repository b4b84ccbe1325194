// Enumeration of the displays and their modes, as the host reports them.
#pragma once

#include "configtool/model/display_list.h"

namespace config {

// Fills `list` with one device per display; false when there is none or no default device.
bool EnumerateDisplays(DisplayList& list);

}  // namespace config

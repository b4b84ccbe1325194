// The displays and modes that the host reports, one device record per display.
#include "configtool/frame/displays.h"

#include "platform/win/display_modes.h"

namespace config {

bool EnumerateDisplays(DisplayList& list) {
  list = DisplayList{};
  std::vector<platform::HostDisplay> displays;
  if (!platform::EnumerateHostDisplays(displays)) return false;
  for (auto& display : displays) {
    std::vector<DisplayMode> modes;
    for (const auto& mode : display.modes) modes.push_back({mode.width, mode.height, mode.bitsPerPixel});
    list.devices.push_back(MakeDisplayDevice(display.name.c_str(), true, std::move(modes)));
  }
  return SelectDefaultDevice(list);
}

}  // namespace config

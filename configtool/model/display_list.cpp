// Building the display device list.
#include "configtool/model/display_list.h"

#include <algorithm>
#include <tuple>

namespace config {

// Turns a driver's raw mode list into a device record and picks the default device. Modes are
// filtered by depth and sorted before duplicates go, because std::unique removes only neighbours.
// Descriptions are cut to the length limit.
DisplayDevice MakeDisplayDevice(const std::string& description, bool hardware,
                                std::vector<DisplayMode> driverModes) {
  DisplayDevice device;
  device.description = description.substr(0, kDescriptionLength);
  device.hardware = hardware;
  std::erase_if(driverModes, [](const DisplayMode& m) { return m.bits != 16 && m.bits != 24 && m.bits != 32; });
  std::sort(driverModes.begin(), driverModes.end(), [](const DisplayMode& a, const DisplayMode& b) {
    return std::tie(a.width, a.height, a.bits) < std::tie(b.width, b.height, b.bits);
  });
  // Modes that differ only in refresh rate count once.
  driverModes.erase(std::unique(driverModes.begin(), driverModes.end()), driverModes.end());
  device.modes = std::move(driverModes);
  const auto vga = std::find(device.modes.begin(), device.modes.end(), DisplayMode{640, 480, 16});
  // Without 640 x 480 x 16 the index is 0, the smallest mode, and also 0 when no mode is left.
  device.currentMode = vga == device.modes.end() ? 0 : static_cast<int>(vga - device.modes.begin());
  return device;
}

bool SelectDefaultDevice(DisplayList& list) {
  list.selected = -1;
  // Two passes, hardware first: a software device at 0 and a hardware one at 1 select 1.
  for (bool hardware : {true, false}) {
    for (size_t i = 0; i < list.devices.size() && list.selected < 0; ++i) {
      if (list.devices[i].hardware == hardware) list.selected = static_cast<int>(i);
    }
  }
  if (list.selected < 0) return false;
  list.devices[static_cast<size_t>(list.selected)].windowed = true;
  return true;
}

}  // namespace config

// The list of display devices and their modes that config collects when its configuration
// dialog opens. The dialog shows none of it; it is kept for the next opening.
#pragma once

#include <string>
#include <vector>

namespace config {

struct DisplayMode {
  int width = 0, height = 0, bits = 0;
  bool operator==(const DisplayMode&) const = default;
};

struct DisplayDevice {
  std::string description;  // at most kDescriptionLength characters
  bool hardware = false;
  std::vector<DisplayMode> modes;  // by width, height, then depth, all ascending
  int currentMode = 0;             // 640 x 480 x 16 when the device has it
  bool windowed = false;
};

inline constexpr size_t kDescriptionLength = 39;

// A device record from a driver's modes: the modes the device renders to (16, 24 or 32 bits
// per pixel), sorted, each once, with the current mode chosen.
DisplayDevice MakeDisplayDevice(const std::string& description, bool hardware,
                                std::vector<DisplayMode> driverModes);

struct DisplayList {
  std::vector<DisplayDevice> devices;
  int selected = -1;  // the default device, marked windowed
};

// Chooses the default device, a hardware one first; false when there is none (an empty list).
bool SelectDefaultDevice(DisplayList& list);

}  // namespace config

// The host's displays and their modes, as the window system reports them.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct HostDisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

struct HostDisplay {
  std::string name;
  std::vector<HostDisplayMode> modes;
};

// Fills `displays` with every display and its modes; false when the video system cannot start.
bool EnumerateHostDisplays(std::vector<HostDisplay>& displays);

}  // namespace platform

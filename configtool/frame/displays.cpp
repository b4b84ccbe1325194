// The displays and modes that SDL reports, one device record per display.
#include "configtool/frame/displays.h"

#include <SDL.h>

namespace config {

bool EnumerateDisplays(DisplayList& list) {
  list = DisplayList{};
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const int displays = SDL_GetNumVideoDisplays();
  for (int d = 0; d < displays; ++d) {
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(d);
    for (int m = 0; m < count; ++m) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(d, m, &mode) == 0)
        modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
    }
    const char* name = SDL_GetDisplayName(d);
    list.devices.push_back(MakeDisplayDevice(name ? name : "Display", true, std::move(modes)));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return SelectDefaultDevice(list);
}

}  // namespace config

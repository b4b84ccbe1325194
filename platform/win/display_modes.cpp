/*
 * Starts SDL's video subsystem just long enough to copy each display's name and modes into plain
 * structs, then gives it back.
 */
#include "platform/win/display_modes.h"

#include <SDL.h>

#include "platform/win/headless.h"

namespace platform {

bool EnumerateHostDisplays(std::vector<HostDisplay>& displays) {
  displays.clear();
  // SDL reads the driver hint while video starts, so this has to come first.
  ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // A negative count, SDL's failure value, skips the loop and gives true with an empty list.
  const int count = SDL_GetNumVideoDisplays();
  for (int d = 0; d < count; ++d) {
    HostDisplay display;
    const char* name = SDL_GetDisplayName(d);
    display.name = name ? name : "Display";
    const int modes = SDL_GetNumDisplayModes(d);
    for (int m = 0; m < modes; ++m) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(d, m, &mode) == 0)
        display.modes.push_back({mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format))});
    }
    displays.push_back(std::move(display));
  }
  // SDL counts subsystem starts, so this undoes only the start above and leaves video up for other
  // users.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

}  // namespace platform

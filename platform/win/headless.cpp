/*
 * Points SDL at its dummy video or audio driver when the environment shows no desktop or no sound
 * output. Both choosers only set a hint, so each must run before its SDL subsystem starts, and a
 * driver named in the environment wins.
 */
#include "platform/win/headless.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

// A variable set to the empty string counts as unset.
bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

bool Exists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0;
}

bool HaveSoundOutput() {
  if (Set("PULSE_SERVER") || Exists("/dev/snd")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) {
    const std::string dir = runtime;
    if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
  }
  return false;
}

}  // namespace

void ChooseVideoDriver() {
  if (Set("SDL_VIDEODRIVER")) return;
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

void ChooseAudioDriver() {
  if (Set("SDL_AUDIODRIVER")) return;
  if (!HaveSoundOutput()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

}  // namespace platform

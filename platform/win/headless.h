// Choosing SDL's drivers on a machine without a desktop or a sound server.
#pragma once

namespace platform {

// True when a desktop can show windows: DISPLAY or WAYLAND_DISPLAY is set and SDL is not told
// to use its dummy or offscreen video driver.
bool HaveDisplay();

// Before SDL's video starts: without a desktop and without an SDL_VIDEODRIVER of the caller's,
// SDL is pointed at its dummy video driver, so the game runs headless by itself.
void ChooseVideoDriver();

// Before SDL's audio starts: without SDL_AUDIODRIVER of the caller's, and with neither a sound
// server's socket nor a sound card, SDL is pointed at its dummy audio driver, so no driver probes
// (and writes its errors) on a machine that has nothing to play on.
void ChooseAudioDriver();

}  // namespace platform

// Message boxes over SDL, with standard error as the headless fallback. SDL's box is looked up
// in the running program rather than linked, so that a console tool built from the platform's
// file and text code alone (without its windows, and without SDL) still has its boxes, on
// standard error.
#include "platform/win/messagebox.h"

#include "platform/win/headless.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

bool HaveDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace platform

namespace {

using ShowBoxFn = int (*)(const SDL_MessageBoxData*, int*);

// SDL's message box when SDL is part of the program; null otherwise.
ShowBoxFn ShowBox() {
  static const ShowBoxFn fn = reinterpret_cast<ShowBoxFn>(dlsym(RTLD_DEFAULT, "SDL_ShowMessageBox"));
  return fn;
}

Uint32 IconFlags(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  if (!text) text = "";
  if (!caption) caption = "Error";
  const UINT buttons = type & 0x0F;
  const int first = buttons == MB_YESNO ? IDYES : IDOK;
  if (platform::HaveDisplay() && ShowBox()) {
    SDL_MessageBoxButtonData data[2];
    int count = 1;
    if (buttons == MB_YESNO) {
      data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"};
      data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"};
      count = 2;
    } else if (buttons == MB_OKCANCEL) {
      data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"};
      data[1] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"};
      count = 2;
    } else {
      data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"};
    }
    SDL_MessageBoxData box{};
    box.flags = IconFlags(type);
    box.title = caption;
    box.message = text;
    box.numbuttons = count;
    box.buttons = data;
    int chosen = -1;
    if (ShowBox()(&box, &chosen) == 0) return chosen < 0 ? (count == 2 ? data[1].buttonid : IDOK) : chosen;
  }
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  return first;
}

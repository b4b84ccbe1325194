/*
 * Keeps a process-wide table of ARGB pictures keyed by instance and number, and hands out pointers
 * to its entries as icon handles. RegisterIconResource fills an entry and LoadIconA finds it; the
 * other functions work from the handle alone.
 */
#include "platform/win/icon.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win/window_internal.h"

struct HICON__ {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};

namespace {

std::mutex gLock;

std::map<std::pair<HINSTANCE, uintptr_t>, std::unique_ptr<HICON__>>& Icons() {
  static std::map<std::pair<HINSTANCE, uintptr_t>, std::unique_ptr<HICON__>> icons;
  return icons;
}

}  // namespace

BOOL RegisterIconResource(HINSTANCE instance, uintptr_t id, int width, int height, const uint32_t* argb) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || !argb) return FALSE;
  std::lock_guard<std::mutex> hold(gLock);
  auto& slot = Icons()[{instance, id}];
  // An existing entry is refilled in place, so handles loaded earlier stay valid and show the new
  // picture.
  if (!slot) slot = std::make_unique<HICON__>();
  slot->width = width;
  slot->height = height;
  slot->pixels.assign(argb, argb + static_cast<size_t>(width) * height);
  return TRUE;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  std::lock_guard<std::mutex> hold(gLock);
  // The pointer's value is the resource number; it is not read as text.
  auto it = Icons().find({instance, reinterpret_cast<uintptr_t>(name)});
  return it == Icons().end() ? nullptr : it->second.get();
}

BOOL DestroyIcon(HICON) { return TRUE; }

// The pixels still belong to the icon, and registering its key again may move them.
bool GetIconPicture(HICON icon, int* width, int* height, const uint32_t** argb) {
  if (!icon) return false;
  if (width) *width = icon->width;
  if (height) *height = icon->height;
  if (argb) *argb = icon->pixels.data();
  return true;
}

uintptr_t GetClassLongPtrA(HWND hwnd, int index) {
  if (!win_internal::IsLive(hwnd) || index != GCLP_HICON) return 0;
  return reinterpret_cast<uintptr_t>(hwnd->classIcon);
}

void WinApplyIcon(SDL_Window* window, HICON icon) {
  if (!window || !icon) return;
  // The surface borrows the icon's pixels, at 4 bytes each: a 32-pixel row is 128 bytes. SDL keeps
  // its own copy for the window, so the surface can be freed right after.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32,
                                                            icon->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return;
  SDL_SetWindowIcon(window, picture);
  SDL_FreeSurface(picture);
}

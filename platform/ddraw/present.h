// Showing a surface in a window: one conversion into a streaming texture of the window's
// renderer, drawn into the window's presentation rectangle keeping the surface's aspect.
#pragma once

#include <cstdint>

#include "platform/ddraw/ddraw.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace ddraw {

class Surface;

class Presenter {
 public:
  Presenter() = default;
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  HRESULT Present(HWND hwnd, Surface* surface);

 private:
  void Drop(bool destroy);

  SDL_Window* window_ = nullptr;
  uint32_t window_id_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  uint32_t texture_format_ = 0;
  // What the texture and the window show: the surface and its generation at the last present
  // (none when unknown), so that a present takes only the rows that changed since.
  const Surface* shown_surface_ = nullptr;
  uint64_t shown_generation_ = 0;
  int shown_dst_[4] = {0, 0, 0, 0};  // x, y, w, h
  int shown_output_w_ = 0, shown_output_h_ = 0;
  const void* shown_window_surface_ = nullptr;  // the software renderer's picture of the window
};

}  // namespace ddraw

#include "platform/ddraw/present.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/ddraw/d3dx.h"
#include "platform/ddraw/objects.h"
#include "platform/testing.h"
#include "platform/win/input_channel.h"
#include "platform/win/overlay.h"
#include "platform/win/window.h"

namespace ddraw {
namespace {

std::atomic<PresentFilter> g_filter{PresentFilter::Linear};

struct Capture {
  std::mutex mutex;
  bool on = false;
  bool have = false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
};
Capture& capture() {
  static Capture c;
  return c;
}

// The largest rectangle of the surface's aspect centred in the area (black bars around it).
SDL_Rect letterbox(int area_x, int area_y, int area_w, int area_h, uint32_t w, uint32_t h) {
  SDL_Rect r{area_x, area_y, area_w, area_h};
  if (w == 0 || h == 0 || area_w <= 0 || area_h <= 0) return r;
  const int64_t lhs = static_cast<int64_t>(area_w) * h, rhs = static_cast<int64_t>(area_h) * w;
  if (lhs > rhs) {
    r.w = static_cast<int>(rhs / h);
    r.x = area_x + (area_w - r.w) / 2;
  } else if (lhs < rhs) {
    r.h = static_cast<int>(lhs / w);
    r.y = area_y + (area_h - r.h) / 2;
  }
  return r;
}

}  // namespace

void set_present_filter(PresentFilter filter) { g_filter = filter; }

Presenter::~Presenter() { Drop(true); }

void Presenter::Drop(bool destroy) {
  // The renderer lives with its window: touch it only while that window still exists.
  if (destroy && window_ && SDL_GetWindowFromID(window_id_) == window_) {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  window_ = nullptr;
  window_id_ = 0;
  renderer_ = nullptr;
  texture_ = nullptr;
  texture_width_ = texture_height_ = 0;
  texture_format_ = 0;
  shown_surface_ = nullptr;
  shown_generation_ = 0;
  shown_window_surface_ = nullptr;
}

HRESULT Presenter::Present(HWND hwnd, Surface* surface) {
  if (!surface) return DDERR_INVALIDPARAMS;
  if (surface->lost()) return DDERR_SURFACELOST;
  SDL_Window* window = GetSdlWindow(hwnd);
  if (!window) return DDERR_INVALIDPARAMS;
  if (window != window_ || SDL_GetWindowFromID(window_id_) != window_) {
    Drop(window_ && SDL_GetWindowFromID(window_id_) == window_);
    window_ = window;
    window_id_ = SDL_GetWindowID(window);
    renderer_ = SDL_GetRenderer(window);
    // The frame is drawn in memory already: SDL's software renderer copies it to the window
    // surface with nothing in between, where a GL renderer without a GPU (llvmpipe) spends a
    // core and a dozen threads on the same copy. A renderer named in SDL_RENDER_DRIVER wins.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!renderer_ && chosen && *chosen) renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!renderer_) {
      // The software renderer writes into the window's framebuffer, which SDL would otherwise
      // back with a GL texture on X11: plain X images instead (an SDL_FRAMEBUFFER_ACCELERATION
      // of the caller's wins).
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (!renderer_) {
      Drop(false);
      return DDERR_GENERIC;
    }
  }
  const FormatInfo& f = surface->format();
  const bool wide = f.bytes == 4 && !f.depth;
  // The texture takes the window's own format when that has the frame's memory layout (the
  // alpha byte unused): the renderer then copies it to the window as it is, instead of
  // converting every pixel of every present.
  const uint32_t format =
      SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  const int w = static_cast<int>(surface->width()), h = static_cast<int>(surface->height());
  if (!texture_ || texture_width_ != w || texture_height_ != h || texture_format_ != format) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) return DDERR_OUTOFVIDEOMEMORY;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    texture_width_ = w;
    texture_height_ = h;
    texture_format_ = format;
    shown_surface_ = nullptr;
  }
  SDL_SetTextureScaleMode(texture_, g_filter == PresentFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

  // Where the client area shows in the window, in renderer pixels.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  RECT area{0, 0, ww, wh};
  GetWindowPresentRect(hwnd, &area);
  const double sx = ww > 0 ? static_cast<double>(ow) / ww : 1.0, sy = wh > 0 ? static_cast<double>(oh) / wh : 1.0;
  SDL_Rect dst = letterbox(static_cast<int>(area.left * sx), static_cast<int>(area.top * sy),
                           static_cast<int>((area.right - area.left) * sx),
                           static_cast<int>((area.bottom - area.top) * sy), surface->width(), surface->height());
  const bool bars = dst.x > 0 || dst.y > 0 || dst.w < ow || dst.h < oh;

  // The rows that changed since the last present of this surface, when that is known; the rest
  // of the texture holds them already. Menus and dialog boxes drawn over the frame, a window
  // of another size, or a renderer that does not keep the window's picture between presents
  // take the whole frame.
  const bool overlays = !WinNothingOpen();
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer draws into the window's surface, which keeps its picture until SDL
  // makes it anew (then its address changes).
  const void* windowSurface = software ? SDL_GetWindowSurface(window) : nullptr;
  const bool keeps = software && windowSurface && windowSurface == shown_window_surface_;
  SDL_Rect rows{0, 0, w, h};
  bool partial = false;
  RECT changed;
  if (shown_surface_ == surface && !overlays && shown_output_w_ == ow && shown_output_h_ == oh &&
      shown_dst_[0] == dst.x && shown_dst_[1] == dst.y && shown_dst_[2] == dst.w && shown_dst_[3] == dst.h && surface->ChangedSince(shown_generation_, &changed)) {
    partial = true;
    rows = changed.left < changed.right ? SDL_Rect{0, static_cast<int>(changed.top), w, static_cast<int>(changed.bottom - changed.top)}
                                        : SDL_Rect{0, 0, w, 0};
  }

  // The one conversion of the frame: surface rows straight into the texture.
  if (rows.h > 0) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rows, &pixels, &pitch) != 0) return DDERR_GENERIC;
    const FormatInfo& argb = format_info(PixelFormat::A8R8G8B8);
    for (int y = 0; y < rows.h; ++y) {
      const uint8_t* src = surface->bits() + static_cast<ptrdiff_t>(rows.y + y) * surface->pitch();
      uint8_t* dst_row = static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch;
      if (wide)
        std::memcpy(dst_row, src, static_cast<size_t>(w) * 4);
      else
        convert_row(argb, dst_row, f, src, static_cast<uint32_t>(w));
    }
    // Menus and dialog boxes open over the window show on top of its frame.
    if (overlays) WinDrawOverlays(hwnd, static_cast<uint32_t*>(pixels), w, h, pitch);
    SDL_UnlockTexture(texture_);
  }
  const uint64_t generation = surface->generation().load(std::memory_order_relaxed);
  shown_surface_ = overlays || generation == 0 ? nullptr : surface;
  shown_generation_ = generation;
  shown_dst_[0] = dst.x, shown_dst_[1] = dst.y, shown_dst_[2] = dst.w, shown_dst_[3] = dst.h;
  shown_output_w_ = ow;
  shown_output_h_ = oh;
  shown_window_surface_ = windowSurface;

  if (partial && keeps && dst.w == w && dst.h == h) {
    // The window keeps its picture: only the changed rows are drawn again.
    if (rows.h > 0) {
      const SDL_Rect to{dst.x, dst.y + rows.y, w, rows.h};
      SDL_RenderCopy(renderer_, texture_, &rows, &to);
    }
  } else {
    // Black bars where the frame does not cover the window.
    if (bars) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }

  // The frame as the window shows it, when a test or the input channel asks for it.
  Capture& c = capture();
  const bool picture = platform::InputChannelWantsPicture();
  std::vector<uint32_t> shown;
  bool haveShown = false;
  {
    std::lock_guard lock(c.mutex);
    if ((c.on || picture) && ow > 0 && oh > 0) {
      shown.assign(static_cast<size_t>(ow) * oh, 0);
      if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), ow * 4) == 0) {
        for (uint32_t& p : shown) p |= 0xFF000000u;
        haveShown = true;
      }
    }
    if (c.on && haveShown) {
      c.pixels = shown;
      c.width = ow;
      c.height = oh;
      c.have = true;
    }
  }
  SDL_RenderPresent(renderer_);
  platform::InputChannelPresented(haveShown ? &shown : nullptr, ow, oh);
  return DD_OK;
}

}  // namespace ddraw

namespace platform::testing {

void CapturePresentedFrames(bool on) {
  auto& c = ddraw::capture();
  std::lock_guard lock(c.mutex);
  c.on = on;
  c.have = false;
  c.pixels.clear();
}

bool PresentedFrame(std::vector<uint32_t>* pixels, int* width, int* height) {
  auto& c = ddraw::capture();
  std::lock_guard lock(c.mutex);
  if (!c.have) return false;
  if (pixels) *pixels = c.pixels;
  if (width) *width = c.width;
  if (height) *height = c.height;
  return true;
}

}  // namespace platform::testing

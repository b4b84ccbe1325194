// The objects behind the DirectDraw interfaces (internal to platform/ddraw and platform/gdi).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"

namespace ddraw {

class DirectDraw;

// Reference counting and the interface query of one interface: the object starts with one
// reference and deletes itself with the last.
template <class Interface>
class Counted : public Interface {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }

 protected:
  HRESULT Query(REFIID riid, const GUID& own, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!IsEqualGUID(riid, own)) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<Interface*>(this);
    return S_OK;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

class Palette final : public Counted<IDirectDrawPalette> {
 public:
  Palette(DWORD caps, const PALETTEENTRY* entries);
  HRESULT QueryInterface(REFIID riid, void** out) override { return Query(riid, IID_IDirectDrawPalette, out); }
  HRESULT GetCaps(DWORD* caps) override;
  HRESULT GetEntries(DWORD flags, DWORD base, DWORD count, PALETTEENTRY* entries) override;
  HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) override;

  const uint32_t* argb() const { return argb_; }

 private:
  DWORD caps_;
  PALETTEENTRY entries_[256];
  uint32_t argb_[256];
};

class Surface final : public Counted<IDirectDrawSurface7> {
 public:
  // Memory is zeroed. Sizes are checked by the caller.
  static Surface* Make(DirectDraw* dd, uint32_t width, uint32_t height, PixelFormat format, DWORD caps,
                       DWORD caps2);

  HRESULT QueryInterface(REFIID riid, void** out) override { return Query(riid, IID_IDirectDrawSurface7, out); }
  HRESULT AddAttachedSurface(IDirectDrawSurface7* attached) override;
  HRESULT DeleteAttachedSurface(DWORD flags, IDirectDrawSurface7* attached) override;
  HRESULT GetAttachedSurface(DDSCAPS2* caps, IDirectDrawSurface7** out) override;
  HRESULT Blt(RECT* dest_rect, IDirectDrawSurface7* src, RECT* src_rect, DWORD flags, DDBLTFX* fx) override;
  HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface7* src, RECT* src_rect, DWORD trans) override;
  HRESULT Flip(IDirectDrawSurface7* target_override, DWORD flags) override;
  HRESULT GetCaps(DDSCAPS2* caps) override;
  HRESULT GetDC(HDC* out) override;
  HRESULT ReleaseDC(HDC dc) override;
  HRESULT GetPalette(IDirectDrawPalette** out) override;
  HRESULT SetPalette(IDirectDrawPalette* palette) override;
  HRESULT GetPixelFormat(DDPIXELFORMAT* out) override;
  HRESULT GetSurfaceDesc(DDSURFACEDESC2* out) override;
  HRESULT IsLost() override;
  HRESULT Restore() override;
  HRESULT Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) override;
  HRESULT Unlock(RECT* rect) override;
  HRESULT GetDDInterface(LPVOID* out) override;

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  LONG pitch() const { return pitch_; }
  uint8_t* bits() const { return bits_; }
  const FormatInfo& format() const { return *format_; }
  DWORD caps() const { return caps_; }
  bool lost() const { return lost_; }
  void set_lost(bool lost) {
    lost_ = lost;
    Changed();
  }
  DirectDraw* directdraw() const { return dd_; }
  Surface* z() const { return z_; }
  Surface* next_mip() const { return next_mip_; }
  Palette* palette() const { return palette_; }

  // Chains built at creation: the next mip level, the back buffer of a primary.
  void set_next_mip(Surface* s) { next_mip_ = s; }
  void set_back_buffer(Surface* s) { back_ = s; }

  void set_dc_hook(DcHook hook, void* owner) {
    hook_ = hook;
    hook_owner_ = owner;
  }

  // See SurfaceMemory::generation. Changed takes a new one (0 while open); given a rectangle,
  // the pixels changed lie inside it (clipped to the surface), else anywhere.
  const std::atomic<uint64_t>& generation() const { return generation_; }
  void Changed();
  void Changed(const RECT& rect);
  // The smallest rectangle holding every pixel that may have changed since the surface had the
  // generation `since` (empty when none did); false when that is not known (`since` is not one
  // of its recent generations, or it is open).
  bool ChangedSince(uint64_t since, RECT* out) const;

 private:
  Surface() = default;
  ~Surface() override;

  DirectDraw* dd_ = nullptr;  // one reference held
  uint32_t width_ = 0, height_ = 0;
  LONG pitch_ = 0;
  const FormatInfo* format_ = nullptr;
  DWORD caps_ = 0, caps2_ = 0;
  DWORD mip_count_ = 1;  // levels from this one down
  std::unique_ptr<uint8_t[]> memory_;
  uint8_t* bits_ = nullptr;
  Surface* z_ = nullptr;         // reference held
  Surface* next_mip_ = nullptr;  // reference held
  Surface* back_ = nullptr;      // reference held
  Palette* palette_ = nullptr;   // reference held
  int locks_ = 0;
  HDC dc_ = nullptr;
  bool lost_ = false;
  DcHook hook_ = nullptr;
  void* hook_owner_ = nullptr;
  std::atomic<uint64_t> generation_{0};
  // The latest changes, oldest overwritten first: each from one generation to the next.
  struct Change {
    uint64_t before = 0, after = 0;
    RECT rect{};
  };
  static constexpr int kChanges = 32;
  Change changes_[kChanges];
  int next_change_ = 0;
  mutable std::mutex changes_mutex_;
  // The last copy of the same size into this surface (Blt): this surface's rectangle `at` held
  // the source's rectangle `from` when the source had src_generation and this surface
  // own_generation. A copy of the same again needs only what changed in either since.
  struct Mirror {
    const Surface* src = nullptr;
    uint64_t src_generation = 0, own_generation = 0;
    RECT from{}, at{};
  };
  Mirror mirror_;

  friend class DirectDraw;
};

class DirectDraw final : public Counted<IDirectDraw7> {
 public:
  DirectDraw();
  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) override;
  HRESULT CreatePalette(DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** out, IUnknown* outer) override;
  HRESULT SetCooperativeLevel(HWND hwnd, DWORD flags) override;
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh, DWORD flags) override;
  HRESULT RestoreDisplayMode() override;
  HRESULT GetDisplayMode(DDSURFACEDESC2* out) override;
  HRESULT RestoreAllSurfaces() override;
  HRESULT TestCooperativeLevel() override;
  HRESULT WaitForVerticalBlank(DWORD flags, HANDLE event) override;
  HRESULT FlipToGDISurface() override;

  HWND window() const { return hwnd_; }
  // The format of surfaces created without one (the display's): set by SetDisplayMode, and by a
  // display context to the format of its back buffer.
  void set_display_format(PixelFormat f) { display_ = f; }

 private:
  ~DirectDraw() override;
  HWND hwnd_ = nullptr;
  DWORD coop_ = 0;
  DWORD mode_width_ = 640, mode_height_ = 480;
  PixelFormat display_ = PixelFormat::X8R8G8B8;
};

// Every live surface (for simulated loss and RestoreAllSurfaces).
void lose_all_surfaces();
void restore_surfaces_of(DirectDraw* dd);

// A surface of this layer behind an interface pointer (all surfaces are); null stays null.
inline Surface* as_surface(IDirectDrawSurface7* s) { return static_cast<Surface*>(s); }

}  // namespace ddraw

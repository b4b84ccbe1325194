// The DirectDraw object: surface and palette creation, cooperative level and display mode.
#include <cstring>
#include <new>

#include "platform/ddraw/d3d_link.h"
#include "platform/ddraw/objects.h"

// The extern declarations in ddraw.h give these constants external linkage; without them in view,
// const would keep each one private to this source file.
const GUID IID_IDirectDraw7 = {0x6B1D3A01, 0x2C4E, 0x4F10, {0x9A, 0x51, 0x20, 0x61, 0x44, 0x3D, 0x70, 0x07}};
const GUID IID_IDirectDrawSurface7 = {0x6B1D3A02, 0x2C4E, 0x4F10, {0x9A, 0x51, 0x20, 0x61, 0x44, 0x3D, 0x70, 0x07}};
const GUID IID_IDirectDrawPalette = {0x6B1D3A03, 0x2C4E, 0x4F10, {0x9A, 0x51, 0x20, 0x61, 0x44, 0x3D, 0x70, 0x07}};

namespace ddraw {
namespace {

// Bounds each side of a surface and of the display mode. At 4 bytes per pixel the largest has
// 16384 x 16384 x 4 = 2^30 bytes of pixels, which still fits 32 bits.
constexpr uint32_t kMaxSide = 16384;

// Reported memory kind: system memory only when asked; otherwise video memory.
DWORD memory_caps(DWORD caps) {
  // System memory wins when both kinds are asked for, so the result never names both.
  if (caps & DDSCAPS_SYSTEMMEMORY) return (caps & ~(DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM));
  return caps | DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
}

}  // namespace

// The member initialisers set a 640 x 480 X8R8G8B8 mode, which a primary surface uses if
// SetDisplayMode was not called.
DirectDraw::DirectDraw() = default;
DirectDraw::~DirectDraw() = default;

HRESULT DirectDraw::QueryInterface(REFIID riid, void** out) {
  if (IsEqualGUID(riid, IID_IDirectDraw7)) return Query(riid, IID_IDirectDraw7, out);
  return query_direct3d(this, riid, out);
}

// Settles size, format, caps and level count before allocating, then builds the mip chain and the
// back buffer. The caller receives the one reference the top surface starts with; *out stays null
// on any later failure.
HRESULT DirectDraw::CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** out, IUnknown* outer) {
  if (!desc || !out || outer) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  // ddsCaps counts only when its flag is set; otherwise the caller may have left it unfilled.
  DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
  DWORD caps2 = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps2 : 0;
  const bool primary = caps & DDSCAPS_PRIMARYSURFACE;
  const bool zbuffer = caps & DDSCAPS_ZBUFFER;
  uint32_t w = 0, h = 0;
  if (primary) {
    if (desc->dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
    w = mode_width_;
    h = mode_height_;
  } else {
    if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
    w = desc->dwWidth;
    h = desc->dwHeight;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return DDERR_INVALIDPARAMS;
  }
  PixelFormat format;
  if (desc->dwFlags & DDSD_PIXELFORMAT) {
    format = identify(desc->ddpfPixelFormat);
    if (format == PixelFormat::Unknown) return DDERR_INVALIDPIXELFORMAT;
  } else if (zbuffer) {
    // A Z buffer must name its format, since the fallback below is the display's colour format.
    return DDERR_INVALIDPIXELFORMAT;
  } else {
    format = display_;
  }
  // Refuses both mismatches: a Z buffer with a colour format, and a depth format without
  // DDSCAPS_ZBUFFER.
  if (zbuffer != format_info(format).depth) return DDERR_INVALIDPIXELFORMAT;
  if (!(caps & (DDSCAPS_TEXTURE | DDSCAPS_ZBUFFER | DDSCAPS_OVERLAY | DDSCAPS_PRIMARYSURFACE |
                DDSCAPS_BACKBUFFER | DDSCAPS_3DDEVICE)))
    caps |= DDSCAPS_OFFSCREENPLAIN;
  caps = memory_caps(caps);

  // Mip chain: the asked number of levels, or every level down to 1 x 1.
  DWORD levels = 1;
  if ((caps & DDSCAPS_MIPMAP) && (caps & DDSCAPS_COMPLEX)) {
    DWORD full = 1;
    // Counts levels by halving each side until both are 1: 8 x 2, 4 x 1, 2 x 1, 1 x 1 gives 4.
    for (uint32_t a = w, b = h; a > 1 || b > 1; a = a > 1 ? a / 2 : 1, b = b > 1 ? b / 2 : 1) ++full;
    levels = (desc->dwFlags & DDSD_MIPMAPCOUNT) ? desc->dwMipMapCount : full;
    if (levels == 0 || levels > full) return DDERR_INVALIDPARAMS;
  } else {
    // Without both caps there is a single level, so the surface must not report itself as a mip
    // map.
    caps &= ~DDSCAPS_MIPMAP;
  }
  const HRESULT no_memory = (caps & DDSCAPS_VIDEOMEMORY) ? DDERR_OUTOFVIDEOMEMORY : DDERR_OUTOFMEMORY;

  Surface* top = Surface::Make(this, w, h, format, caps, caps2);
  if (!top) return no_memory;
  top->mip_count_ = levels;
  Surface* prev = top;
  for (DWORD i = 1; i < levels; ++i) {
    // Matches the halving above: for 8 x 2, level 2 is 2 wide, and its height 2 >> 2 = 0 is raised
    // to 1.
    uint32_t lw = std::max<uint32_t>(1, w >> i), lh = std::max<uint32_t>(1, h >> i);
    Surface* level = Surface::Make(this, lw, lh, format, caps, caps2 | DDSCAPS2_MIPMAPSUBLEVEL);
    if (!level) {
      // The levels linked so far are held through top, so only top is released here.
      top->Release();
      return no_memory;
    }
    level->mip_count_ = levels - i;
    // set_next_mip stores the pointer without AddRef: the reference from Make passes to the level
    // above, and level must not be released here.
    prev->set_next_mip(level);
    prev = level;
  }
  // A primary with back buffers: the first back buffer is attached to it (flip chain).
  if (primary && (desc->dwFlags & DDSD_BACKBUFFERCOUNT) && desc->dwBackBufferCount > 0) {
    // top already exists at this point, so refusing the count has to release it.
    if (desc->dwBackBufferCount > 3) {
      top->Release();
      return DDERR_INVALIDPARAMS;
    }
    // Starts from the primary's final caps, so the back buffer reports the same memory kind.
    DWORD bcaps = (caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)) | DDSCAPS_BACKBUFFER;
    Surface* back = Surface::Make(this, w, h, format, bcaps, caps2);
    if (!back) {
      top->Release();
      return no_memory;
    }
    top->set_back_buffer(back);
  }
  *out = top;
  return DD_OK;
}

HRESULT DirectDraw::CreatePalette(DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** out, IUnknown* outer) {
  if (!entries || !out || outer) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (!(flags & DDPCAPS_8BIT)) return DDERR_UNSUPPORTED;
  // The nothrow form yields null, which becomes a result code instead of an exception crossing the
  // interface.
  auto* p = new (std::nothrow) Palette(flags, entries);
  if (!p) return DDERR_OUTOFMEMORY;
  *out = p;
  return DD_OK;
}

HRESULT DirectDraw::SetCooperativeLevel(HWND hwnd, DWORD flags) {
  // Only exclusive mode needs a window; otherwise null is accepted and replaces the stored one.
  if ((flags & DDSCL_EXCLUSIVE) && !hwnd) return DDERR_INVALIDPARAMS;
  hwnd_ = hwnd;
  coop_ = flags;
  return DD_OK;
}

// Checks everything before storing, so a refused call keeps the old mode. The new mode affects
// later primaries and surfaces created without a format; existing surfaces are not touched.
HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD, DWORD) {
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return DDERR_INVALIDPARAMS;
  if (bpp != 16 && bpp != 32) return DDERR_UNSUPPORTED;
  mode_width_ = width;
  mode_height_ = height;
  display_ = bpp == 16 ? PixelFormat::R5G6B5 : PixelFormat::X8R8G8B8;
  return DD_OK;
}

HRESULT DirectDraw::RestoreDisplayMode() { return DD_OK; }

HRESULT DirectDraw::GetDisplayMode(DDSURFACEDESC2* out) {
  if (!out) return DDERR_INVALIDPARAMS;
  // Clears and fills the whole structure without looking at the caller's dwSize, so out must point
  // to a full DDSURFACEDESC2.
  std::memset(out, 0, sizeof(*out));
  out->dwSize = sizeof(DDSURFACEDESC2);
  out->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH;
  out->dwWidth = mode_width_;
  out->dwHeight = mode_height_;
  out->ddpfPixelFormat = format_info(display_).ddpf;
  // This is the packed row size, 640 x 4 = 2560 for the starting mode. Surface rows are padded, so
  // take their pitch from the surface itself.
  out->lPitch = static_cast<LONG>(mode_width_ * format_info(display_).bytes);
  return DD_OK;
}

HRESULT DirectDraw::RestoreAllSurfaces() {
  restore_surfaces_of(this);
  return DD_OK;
}

HRESULT DirectDraw::TestCooperativeLevel() { return DD_OK; }
// Returns at once and does not signal the event.
HRESULT DirectDraw::WaitForVerticalBlank(DWORD, HANDLE) { return DD_OK; }
HRESULT DirectDraw::FlipToGDISurface() { return DD_OK; }

}  // namespace ddraw

HRESULT DirectDrawCreateEx(GUID* guid, LPVOID* out, REFIID iid, IUnknown* outer) {
  if (!out || outer) return DDERR_INVALIDPARAMS;
  *out = nullptr;
  if (guid) return DDERR_INVALIDPARAMS;
  if (!IsEqualGUID(iid, IID_IDirectDraw7)) return E_NOINTERFACE;
  // The new object's first reference goes to the caller. The cast to IDirectDraw7* below matters
  // because out is untyped: the caller will read the pointer back as that interface.
  auto* dd = new (std::nothrow) ddraw::DirectDraw();
  if (!dd) return DDERR_OUTOFMEMORY;
  *out = static_cast<IDirectDraw7*>(dd);
  return DD_OK;
}

// The pixel formats of the DirectDraw layer: one table with the masks callers read, the order in
// which texture and depth formats are offered, and packing of colours and depths.
//
// Texture formats are enumerated in this fixed order (the order searches of the game and the
// engine walk, taking the first format that fits):
//   A8R8G8B8, X8R8G8B8, R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5, A4R4G4B4, P8
// Depth formats are listed in this order: Z16, Z32, S8Z24, Z24S8 (the last stencil format listed
// is Z24S8, the one a context with a stencil buffer gets).
//
// Depth layouts (bit 31 first): Z16 = 16 bits of depth; Z32 = 32 bits of depth; Z24S8 = depth in
// bits 31..8, stencil in bits 7..0; S8Z24 = stencil in bits 31..24, depth in bits 23..0.
#pragma once

#include <cstdint>
#include <span>

#include "platform/ddraw/ddraw.h"

namespace ddraw {

enum class PixelFormat : uint8_t {
  Unknown,
  X8R8G8B8,
  A8R8G8B8,
  R8G8B8,
  R5G6B5,
  X1R5G5B5,
  A1R5G5B5,
  A4R4G4B4,
  P8,
  Z16,
  Z32,
  Z24S8,
  S8Z24,
};
inline constexpr int kPixelFormatCount = 13;

struct Channel {
  uint8_t shift;  // position of the lowest bit
  uint8_t bits;   // 0 when the format has no such channel
  constexpr uint32_t mask() const { return bits ? ((bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u)) << shift) : 0u; }
};

struct FormatInfo {
  PixelFormat id;
  const char* name;
  uint32_t bytes;  // bytes per pixel
  Channel r, g, b, a;  // colour channels
  Channel z, s;        // depth and stencil
  bool depth;          // a depth format
  bool palette;        // P8: one byte index into a palette
  DDPIXELFORMAT ddpf;  // as GetPixelFormat reports it
};

const FormatInfo& format_info(PixelFormat id);
// The table entry matching a description (flags, bit count and masks); Unknown when none does.
PixelFormat identify(const DDPIXELFORMAT& ddpf);

std::span<const PixelFormat> texture_formats();
std::span<const PixelFormat> depth_formats();

// Colour of a pixel as 0xAARRGGBB; channels are widened by repeating their top bits, a format
// without alpha gives alpha 0xFF. Not for P8 or depth formats (those give 0).
uint32_t unpack_argb(const FormatInfo& f, uint32_t raw);
// Raw pixel value of a colour: each channel keeps its top bits. Not for P8 or depth formats.
uint32_t pack_argb(const FormatInfo& f, uint32_t argb);

// Raw depth value of a depth in 0..1 (rounded to the nearest step, clamped) and a stencil value.
uint32_t pack_depth(const FormatInfo& f, double z, uint32_t stencil);
double unpack_depth(const FormatInfo& f, uint32_t raw);
uint32_t unpack_stencil(const FormatInfo& f, uint32_t raw);

// Raw pixel access for 1 to 4 bytes per pixel (little-endian).
inline uint32_t read_pixel(const uint8_t* p, uint32_t bytes) {
  switch (bytes) {
    case 1: return p[0];
    case 2: return static_cast<uint32_t>(p[0] | (p[1] << 8));
    case 3: return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    default: return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                    (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
}
inline void write_pixel(uint8_t* p, uint32_t bytes, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  if (bytes > 1) p[1] = static_cast<uint8_t>(v >> 8);
  if (bytes > 2) p[2] = static_cast<uint8_t>(v >> 16);
  if (bytes > 3) p[3] = static_cast<uint8_t>(v >> 24);
}

// Converts count pixels of one row between two colour formats (not P8 or depth formats).
// Fast paths for 8888 <-> 565 and 8888 <-> 8888; other pairs go through 0xAARRGGBB.
void convert_row(const FormatInfo& dst_format, uint8_t* dst, const FormatInfo& src_format,
                 const uint8_t* src, uint32_t count);

// The description that asks CreateSurface for a w x h surface of the format and caps; with
// `mips` above 0 a mipmap chain of that many levels.
inline DDSURFACEDESC2 surface_desc(DWORD w, DWORD h, PixelFormat f, DWORD caps, DWORD mips = 0) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof d;
  d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  d.dwWidth = w;
  d.dwHeight = h;
  d.ddpfPixelFormat = format_info(f).ddpf;
  d.ddsCaps.dwCaps = caps;
  if (mips) {
    d.dwFlags |= DDSD_MIPMAPCOUNT;
    d.dwMipMapCount = mips;
    d.ddsCaps.dwCaps |= DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
  }
  return d;
}

}  // namespace ddraw

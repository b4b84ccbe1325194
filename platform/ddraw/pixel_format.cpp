/*
 * A table with one entry per format holds bit positions, sizes and DirectDraw masks, and the rest
 * of the code is driven by it. Lookup goes both ways: format_info turns an id into its entry, and
 * identify turns a caller's description back into an id. Colours travel through 0xAARRGGBB, with
 * take and put moving single channels in and out, while depth and stencil have their own pack and
 * unpack functions. convert_row applies this to whole rows and uses direct loops for the 32-bit
 * and R5G6B5 pairs. Nothing here keeps mutable state, so calls need no particular order.
 */
#include "platform/ddraw/pixel_format.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ddraw {
namespace {

// Fields not passed in stay zero through the empty initialiser, and identify relies on that: an
// entry without alpha has an alpha mask of 0 to compare against.
constexpr DDPIXELFORMAT rgb(DWORD flags, DWORD bits, DWORD r, DWORD g, DWORD b, DWORD a) {
  DDPIXELFORMAT f{};
  f.dwSize = sizeof(DDPIXELFORMAT);
  f.dwFlags = flags;
  f.dwRGBBitCount = bits;
  f.dwRBitMask = r;
  f.dwGBitMask = g;
  f.dwBBitMask = b;
  f.dwRGBAlphaBitMask = a;
  return f;
}

constexpr DDPIXELFORMAT depth(DWORD bits, DWORD zmask, DWORD stencil_bits, DWORD smask) {
  DDPIXELFORMAT f{};
  f.dwSize = sizeof(DDPIXELFORMAT);
  f.dwFlags = DDPF_ZBUFFER | (stencil_bits ? DDPF_STENCILBUFFER : 0);
  // The bit count covers depth and stencil together: Z24S8 and S8Z24 both pass 32 here with 8
  // stencil bits, and identify compares this total.
  f.dwZBufferBitDepth = bits;
  f.dwStencilBitDepth = stencil_bits;
  f.dwZBitMask = zmask;
  f.dwStencilBitMask = smask;
  return f;
}

constexpr Channel ch(uint8_t shift, uint8_t bits) { return Channel{shift, bits}; }
constexpr Channel none{0, 0};

// Entries must stand in the order of the PixelFormat enum, because format_info uses the id as the
// index. Each entry states its layout twice, as shift and width and as DirectDraw masks, and the
// two must agree: green of R5G6B5 is ch(5, 6), which is 0x3F << 5 = 0x07E0.
const FormatInfo kFormats[kPixelFormatCount] = {
    {PixelFormat::Unknown, "unknown", 0, none, none, none, none, none, none, false, false, DDPIXELFORMAT{}},
    {PixelFormat::X8R8G8B8, "X8R8G8B8", 4, ch(16, 8), ch(8, 8), ch(0, 8), none, none, none, false, false,
     rgb(DDPF_RGB, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)},
    {PixelFormat::A8R8G8B8, "A8R8G8B8", 4, ch(16, 8), ch(8, 8), ch(0, 8), ch(24, 8), none, none, false, false,
     rgb(DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)},
    {PixelFormat::R8G8B8, "R8G8B8", 3, ch(16, 8), ch(8, 8), ch(0, 8), none, none, none, false, false,
     rgb(DDPF_RGB, 24, 0x00FF0000, 0x0000FF00, 0x000000FF, 0)},
    {PixelFormat::R5G6B5, "R5G6B5", 2, ch(11, 5), ch(5, 6), ch(0, 5), none, none, none, false, false,
     rgb(DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0)},
    {PixelFormat::X1R5G5B5, "X1R5G5B5", 2, ch(10, 5), ch(5, 5), ch(0, 5), none, none, none, false, false,
     rgb(DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F, 0)},
    {PixelFormat::A1R5G5B5, "A1R5G5B5", 2, ch(10, 5), ch(5, 5), ch(0, 5), ch(15, 1), none, none, false, false,
     rgb(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x03E0, 0x001F, 0x8000)},
    {PixelFormat::A4R4G4B4, "A4R4G4B4", 2, ch(8, 4), ch(4, 4), ch(0, 4), ch(12, 4), none, none, false, false,
     rgb(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x0F00, 0x00F0, 0x000F, 0xF000)},
    {PixelFormat::P8, "P8", 1, none, none, none, none, none, none, false, true,
     rgb(DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0, 0)},
    {PixelFormat::Z16, "Z16", 2, none, none, none, none, ch(0, 16), none, true, false, depth(16, 0xFFFF, 0, 0)},
    {PixelFormat::Z32, "Z32", 4, none, none, none, none, ch(0, 32), none, true, false,
     depth(32, 0xFFFFFFFF, 0, 0)},
    {PixelFormat::Z24S8, "Z24S8", 4, none, none, none, none, ch(8, 24), ch(0, 8), true, false,
     depth(32, 0xFFFFFF00, 8, 0x000000FF)},
    {PixelFormat::S8Z24, "S8Z24", 4, none, none, none, none, ch(0, 24), ch(24, 8), true, false,
     depth(32, 0x00FFFFFF, 8, 0xFF000000)},
};

// A format in kFormats is enumerated only if it also stands in this list or in kDepthOrder.
const PixelFormat kTextureOrder[] = {
    PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::R8G8B8,   PixelFormat::R5G6B5,
    PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5, PixelFormat::A4R4G4B4, PixelFormat::P8,
};
const PixelFormat kDepthOrder[] = {PixelFormat::Z16, PixelFormat::Z32, PixelFormat::S8Z24, PixelFormat::Z24S8};

// Widens an n-bit value to 8 bits by repeating its top bits (so the maximum stays 0xFF).
inline uint32_t widen(uint32_t v, uint32_t bits) {
  // Eight bits pass through unchanged. A width of 0 must not get here, since the loop below would
  // then never advance; take checks for it.
  if (bits >= 8) return v >> (bits - 8);
  uint32_t out = v << (8 - bits);
  // Each pass copies the filled bits further down. For 5 bits, 10101 becomes 0xA8 and one pass
  // gives 0xA8 | 0x05 = 0xAD; a single alpha bit needs seven passes to turn 0x80 into 0xFF.
  for (uint32_t have = bits; have < 8; have += bits) out |= out >> bits;
  return out & 0xFF;
}

inline uint32_t take(uint32_t raw, Channel c) {
  return c.bits ? widen((raw >> c.shift) & ((1u << c.bits) - 1u), c.bits) : 0;
}
// The value must already be within 0..255, or its upper bits would spill into the neighbouring
// channel. A channel of width 0 contributes nothing.
inline uint32_t put(uint32_t byte, Channel c) {
  return c.bits ? ((byte >> (8 - c.bits)) << c.shift) : 0;
}

// 8888 -> 565 and 565 -> 8888 (top bits repeated into the low ones), four or eight pixels at a
// time where the machine has SSE2.
void pack_565(uint8_t* dst, const uint8_t* src, uint32_t count) {
  uint32_t i = 0;
#if defined(__SSE2__)
  const __m128i mr = _mm_set1_epi32(0xF800), mg = _mm_set1_epi32(0x07E0), mb = _mm_set1_epi32(0x001F);
  for (; i + 8 <= count; i += 8) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i + 16));
    auto pack = [&](__m128i v) {
      // The shifts bring the top bits of each channel straight to their place: red from bits
      // 23..19 to 15..11, green from 15..10 to 10..5, blue from 7..3 to 4..0.
      __m128i o = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 8), mr),
                               _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 5), mg), _mm_and_si128(_mm_srli_epi32(v, 3), mb)));
      // _mm_packs_epi32 saturates to the signed 16-bit range, so a plain 0xF800 (63488) would come
      // out as 0x7FFF. As the negative number -2048 it fits and keeps its bits.
      return _mm_srai_epi32(_mm_slli_epi32(o, 16), 16);  // sign-extend so that packing keeps the bits
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 2 * i), _mm_packs_epi32(pack(a), pack(b)));
  }
#endif
  // Handles the up to seven pixels left over, or the whole row without SSE2, and must give the
  // same result as the vector loop. For example, 0xFF8040C0 becomes 0x8000 | 0x0200 | 0x0018 =
  // 0x8218.
  for (; i < count; ++i) {
    uint32_t v;
    std::memcpy(&v, src + 4 * i, 4);
    auto o = static_cast<uint16_t>(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
    std::memcpy(dst + 2 * i, &o, 2);
  }
}

inline uint32_t widen_565(uint32_t v) {
  // Each channel is placed at the top of its byte and its highest bits are added again below:
  // three for red and blue, two for green. 0x8218 gives red 0x80 | 0x04, green 0x40 | 0x01 and
  // blue 0xC0 | 0x06, so 0xFF8441C6.
  return 0xFF000000u | ((v & 0xF800) << 8) | ((v & 0xE000) << 3) | ((v & 0x07E0) << 5) | ((v & 0x0600) >> 1) |
         ((v & 0x001F) << 3) | ((v & 0x001C) >> 2);
}

void unpack_565(uint8_t* dst, const uint8_t* src, uint32_t count) {
  uint32_t i = 0;
#if defined(__SSE2__)
  // Eight pixels in 16-bit lanes: v * 0x21 >> 2 repeats the top bits of a 5-bit channel below
  // it, v * 0x41 >> 4 those of a 6-bit one.
  const __m128i m5 = _mm_set1_epi16(0x1F), m6 = _mm_set1_epi16(0x3F), m21 = _mm_set1_epi16(0x21),
                m41 = _mm_set1_epi16(0x41), alpha = _mm_set1_epi16(static_cast<short>(0xFF00));
  for (; i + 8 <= count; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * i));
    // Red needs no mask because the logical shift clears the bits above it. The products fit a
    // 16-bit lane: 0x1F * 0x21 = 0x3FF, and >> 2 gives 0xFF.
    __m128i r = _mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(v, 11), m21), 2);
    __m128i g = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(v, 5), m6), m41), 4);
    __m128i b = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(v, m5), m21), 2);
    // Green over blue in one lane and alpha over red in the other, so that interleaving the lanes
    // yields the bytes B, G, R, A of a little-endian 0xAARRGGBB.
    __m128i bg = _mm_or_si128(b, _mm_slli_epi16(g, 8));
    __m128i ar = _mm_or_si128(r, alpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), _mm_unpacklo_epi16(bg, ar));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i + 16), _mm_unpackhi_epi16(bg, ar));
  }
#endif
  for (; i < count; ++i) {
    uint16_t v;
    std::memcpy(&v, src + 2 * i, 2);
    uint32_t o = widen_565(v);
    std::memcpy(dst + 4 * i, &o, 4);
  }
}

}  // namespace

// An id outside the table gives the Unknown entry, whose size is 0 bytes. The reference points
// into a static table, so callers may keep it, as surfaces do.
const FormatInfo& format_info(PixelFormat id) {
  auto i = static_cast<unsigned>(id);
  return kFormats[i < kPixelFormatCount ? i : 0];
}

PixelFormat identify(const DDPIXELFORMAT& p) {
  for (int i = 1; i < kPixelFormatCount; ++i) {
    const DDPIXELFORMAT& f = kFormats[i].ddpf;
    if (f.dwFlags & DDPF_ZBUFFER) {
      if (!(p.dwFlags & DDPF_ZBUFFER)) continue;
      // The stencil mask counts only when its flag is set. A 32-bit description with depth mask
      // 0x00FFFFFF and no stencil flag therefore matches nothing, since S8Z24 wants 0xFF000000 as
      // well.
      DWORD stencil = (p.dwFlags & DDPF_STENCILBUFFER) ? p.dwStencilBitMask : 0;
      if (p.dwZBitMask == f.dwZBitMask && stencil == f.dwStencilBitMask &&
          p.dwZBufferBitDepth == f.dwZBufferBitDepth)
        return kFormats[i].id;
      continue;
    }
    if (p.dwFlags & (DDPF_ZBUFFER | DDPF_FOURCC | DDPF_YUV | DDPF_LUMINANCE | DDPF_BUMPDUDV |
                     DDPF_BUMPLUMINANCE | DDPF_ALPHA))
      continue;
    if (f.dwFlags & DDPF_PALETTEINDEXED8) {
      if ((p.dwFlags & DDPF_PALETTEINDEXED8) && p.dwRGBBitCount == 8) return kFormats[i].id;
      continue;
    }
    if (!(p.dwFlags & DDPF_RGB) || (p.dwFlags & DDPF_PALETTEINDEXED8)) continue;
    // X8R8G8B8 and A8R8G8B8 differ only in this value. A description that fills in an alpha mask
    // without DDPF_ALPHAPIXELS is taken as the format without alpha.
    DWORD alpha = (p.dwFlags & DDPF_ALPHAPIXELS) ? p.dwRGBAlphaBitMask : 0;
    if (p.dwRGBBitCount == f.dwRGBBitCount && p.dwRBitMask == f.dwRBitMask && p.dwGBitMask == f.dwGBitMask &&
        p.dwBBitMask == f.dwBBitMask && alpha == f.dwRGBAlphaBitMask)
      return kFormats[i].id;
  }
  return PixelFormat::Unknown;
}

std::span<const PixelFormat> texture_formats() { return kTextureOrder; }
std::span<const PixelFormat> depth_formats() { return kDepthOrder; }

uint32_t unpack_argb(const FormatInfo& f, uint32_t raw) {
  if (f.depth || f.palette || f.bytes == 0) return 0;
  uint32_t a = f.a.bits ? take(raw, f.a) : 0xFF;
  return (a << 24) | (take(raw, f.r) << 16) | (take(raw, f.g) << 8) | take(raw, f.b);
}

uint32_t pack_argb(const FormatInfo& f, uint32_t argb) {
  if (f.depth || f.palette || f.bytes == 0) return 0;
  // Unused bits of X formats come out as 0. With one alpha bit the threshold is 0x80: 0x7F >> 7 is
  // 0, 0x80 >> 7 is 1.
  return put(argb >> 24, f.a) | put((argb >> 16) & 0xFF, f.r) | put((argb >> 8) & 0xFF, f.g) |
         put(argb & 0xFF, f.b);
}

uint32_t pack_depth(const FormatInfo& f, double z, uint32_t stencil) {
  if (!f.depth) return 0;
  // A double holds every 32-bit step exactly. In float, 2^32 - 1 would round up to 2^32 and a
  // depth of 1.0 would no longer fit the conversion below.
  double max = std::ldexp(1.0, f.z.bits) - 1.0;
  if (!(z > 0.0)) z = 0.0;  // also catches NaN
  if (z > 1.0) z = 1.0;
  auto zi = static_cast<uint32_t>(z * max + 0.5);
  uint32_t raw = f.z.bits == 32 ? zi : (zi << f.z.shift);
  if (f.s.bits) raw |= (stencil & ((1u << f.s.bits) - 1u)) << f.s.shift;
  return raw;
}

double unpack_depth(const FormatInfo& f, uint32_t raw) {
  if (!f.depth) return 0.0;
  double max = std::ldexp(1.0, f.z.bits) - 1.0;
  // Shifting a 32-bit one by 32 is undefined, so Z32 takes the raw value without a mask.
  uint32_t zi = f.z.bits == 32 ? raw : ((raw >> f.z.shift) & ((1u << f.z.bits) - 1u));
  return zi / max;
}

uint32_t unpack_stencil(const FormatInfo& f, uint32_t raw) {
  if (!f.depth || !f.s.bits) return 0;
  return (raw >> f.s.shift) & ((1u << f.s.bits) - 1u);
}

void convert_row(const FormatInfo& df, uint8_t* dst, const FormatInfo& sf, const uint8_t* src, uint32_t count) {
  const PixelFormat d = df.id, s = sf.id;
  const bool d32 = d == PixelFormat::X8R8G8B8 || d == PixelFormat::A8R8G8B8;
  const bool s32 = s == PixelFormat::X8R8G8B8 || s == PixelFormat::A8R8G8B8;
  if (d32 && s32) {
    // The top byte of an X8 pixel carries no meaning, so it is set to opaque when the target reads
    // it as alpha. The other three pairs are copied byte for byte.
    if (d == PixelFormat::A8R8G8B8 && s == PixelFormat::X8R8G8B8) {
      for (uint32_t i = 0; i < count; ++i) {
        uint32_t v;
        std::memcpy(&v, src + 4 * i, 4);
        v |= 0xFF000000u;
        std::memcpy(dst + 4 * i, &v, 4);
      }
    } else {
      std::memcpy(dst, src, size_t{count} * 4);
    }
    return;
  }
  if (d == PixelFormat::R5G6B5 && s32) {
    pack_565(dst, src, count);
    return;
  }
  if (d32 && s == PixelFormat::R5G6B5) {
    unpack_565(dst, src, count);
    return;
  }
  // Pairs that cannot be converted leave the destination row untouched, and the caller gets no
  // sign of it.
  if (df.depth || df.palette || sf.depth || sf.palette || !df.bytes || !sf.bytes) return;
  for (uint32_t i = 0; i < count; ++i)
    write_pixel(dst + i * df.bytes, df.bytes, pack_argb(df, unpack_argb(sf, read_pixel(src + i * sf.bytes, sf.bytes))));
}

}  // namespace ddraw

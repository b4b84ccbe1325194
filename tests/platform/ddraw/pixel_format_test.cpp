/*
 * Checks the pixel format table and the conversions built on it. Descriptions must be recognised
 * as their own format and near misses as none, and packing and unpacking must undo each other for
 * colour, depth and stencil. The per-pixel functions then serve as the reference for convert_row,
 * so a fault in them can surface in both places. Random input comes from fixed seeds, so a failing
 * value turns up again on the next run.
 */
#include "platform/ddraw/pixel_format.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace ddraw;

namespace {

// P8 is missing from the list because its pixels are palette indices, with no colour channels to
// pack.
const PixelFormat kColourFormats[] = {PixelFormat::X8R8G8B8, PixelFormat::A8R8G8B8, PixelFormat::R8G8B8,
                                      PixelFormat::R5G6B5,   PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5,
                                      PixelFormat::A4R4G4B4};
const PixelFormat kDepthFormats[] = {PixelFormat::Z16, PixelFormat::Z32, PixelFormat::Z24S8, PixelFormat::S8Z24};

// Bits outside these masks carry nothing: for X8R8G8B8 the result is 0x00FFFFFF.
uint32_t used_bits(const FormatInfo& f) { return f.r.mask() | f.g.mask() | f.b.mask() | f.a.mask(); }

}  // namespace

TEST(PixelFormat, EnumerationOrderIsFixed) {
  const std::vector<PixelFormat> textures(texture_formats().begin(), texture_formats().end());
  // The comparison covers order as well as content, because callers that enumerate formats may
  // pick by position.
  EXPECT_EQ(textures, (std::vector<PixelFormat>{PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::R8G8B8,
                                                PixelFormat::R5G6B5, PixelFormat::X1R5G5B5, PixelFormat::A1R5G5B5,
                                                PixelFormat::A4R4G4B4, PixelFormat::P8}));
  const std::vector<PixelFormat> depths(depth_formats().begin(), depth_formats().end());
  // The last stencil format listed is Z24S8: the one a stencil search ending on the last takes.
  EXPECT_EQ(depths,
            (std::vector<PixelFormat>{PixelFormat::Z16, PixelFormat::Z32, PixelFormat::S8Z24, PixelFormat::Z24S8}));
}

TEST(PixelFormat, TableDescriptionsIdentifyThemselves) {
  for (int i = 1; i < kPixelFormatCount; ++i) {
    const FormatInfo& f = format_info(static_cast<PixelFormat>(i));
    SCOPED_TRACE(f.name);
    EXPECT_EQ(identify(f.ddpf), f.id);
    EXPECT_EQ(f.ddpf.dwSize, 32u);
    // In a depth description the same union member holds the depth bit count, so the RGB rule is
    // checked for the other formats only.
    if (!f.depth) {
      EXPECT_EQ(f.ddpf.dwRGBBitCount, f.bytes * 8);
    }
  }
}

TEST(PixelFormat, MasksCallersRelyOn) {
  // The game's texture search rejects exactly this alpha mask; the depth layouts decide where
  // raw depth copies put the stencil bits.
  EXPECT_EQ(format_info(PixelFormat::A4R4G4B4).ddpf.dwRGBAlphaBitMask, 0xF000u);
  EXPECT_EQ(format_info(PixelFormat::A1R5G5B5).ddpf.dwRGBAlphaBitMask, 0x8000u);
  EXPECT_EQ(format_info(PixelFormat::R5G6B5).ddpf.dwGBitMask, 0x07E0u);
  EXPECT_EQ(format_info(PixelFormat::Z24S8).ddpf.dwZBitMask, 0xFFFFFF00u);
  EXPECT_EQ(format_info(PixelFormat::Z24S8).ddpf.dwStencilBitMask, 0x000000FFu);
  EXPECT_EQ(format_info(PixelFormat::S8Z24).ddpf.dwZBitMask, 0x00FFFFFFu);
  EXPECT_EQ(format_info(PixelFormat::S8Z24).ddpf.dwStencilBitMask, 0xFF000000u);
  EXPECT_TRUE(format_info(PixelFormat::P8).ddpf.dwFlags & DDPF_PALETTEINDEXED8);
}

// Most of these differ from a known format in one respect: an extra FOURCC flag, red and blue
// exchanged, or a 24-bit depth without stencil. A match on bit count or flags alone would let some
// of them through.
TEST(PixelFormat, UnknownDescriptionsAreNotMatched) {
  DDPIXELFORMAT lum{};
  lum.dwSize = 32;
  lum.dwFlags = DDPF_LUMINANCE;
  lum.dwLuminanceBitCount = 8;
  lum.dwLuminanceBitMask = 0xFF;
  DDPIXELFORMAT fourcc = format_info(PixelFormat::X8R8G8B8).ddpf;
  fourcc.dwFlags |= DDPF_FOURCC;
  DDPIXELFORMAT swapped = format_info(PixelFormat::X8R8G8B8).ddpf;
  std::swap(swapped.dwRBitMask, swapped.dwBBitMask);
  DDPIXELFORMAT z24 = format_info(PixelFormat::Z32).ddpf;
  z24.dwZBufferBitDepth = 24;
  z24.dwZBitMask = 0xFFFFFF;
  for (const DDPIXELFORMAT& p : {lum, fourcc, swapped, z24, DDPIXELFORMAT{}}) EXPECT_EQ(identify(p), PixelFormat::Unknown);
}

TEST(PixelFormat, ColourRoundTripsEveryFormat) {
  std::mt19937 rng(7);
  for (PixelFormat id : kColourFormats) {
    const FormatInfo& f = format_info(id);
    SCOPED_TRACE(f.name);
    const uint32_t used = used_bits(f);
    // Every raw value of 16-bit formats, a sample of the wider ones: raw -> colour -> raw.
    const uint32_t n = f.bytes == 2 ? 65536 : 200000;
    for (uint32_t i = 0; i < n; ++i) {
      // Unused bits are cleared first, since packing can't bring them back and the round trip
      // would fail on them.
      uint32_t raw = (f.bytes == 2 ? i : rng()) & used;
      ASSERT_EQ(pack_argb(f, unpack_argb(f, raw)), raw) << std::hex << raw;
    }
    // Full channels widen to 0xFF, and a colour keeps its top bits.
    EXPECT_EQ(unpack_argb(f, used), 0xFFFFFFFFu);
    // A format without alpha bits reads as opaque, so even raw 0 gives 0xFF000000.
    EXPECT_EQ(unpack_argb(f, 0), f.a.bits ? 0u : 0xFF000000u);
    const uint32_t c = 0xC0A05030u;
    uint32_t back = unpack_argb(f, pack_argb(f, c));
    for (int shift : {0, 8, 16}) {
      const Channel& ch = shift == 16 ? f.r : shift == 8 ? f.g : f.b;
      // Selects the top bits that the channel can store. Five bits give 0xF8 and six give 0xFC;
      // the lower bits may change in the round trip.
      uint32_t keep = (0xFFu << (8 - ch.bits)) & 0xFF;
      EXPECT_EQ((back >> shift) & keep, (c >> shift) & keep);
    }
  }
}

TEST(PixelFormat, DepthRoundTripsEveryFormat) {
  for (PixelFormat id : kDepthFormats) {
    const FormatInfo& f = format_info(id);
    SCOPED_TRACE(f.name);
    // The distance between neighbouring depth values, 1/65535 for a 16-bit buffer.
    const double step = 1.0 / (std::ldexp(1.0, f.z.bits) - 1.0);
    for (double z : {0.0, step, 0.25, 0.5, 0.99999, 1.0}) {
      for (uint32_t s : {0u, 1u, 0x80u, 0xFFu}) {
        uint32_t raw = pack_depth(f, z, s);
        // Rounding to the nearest value is off by half a step at most. The extra 1e-12 absorbs
        // floating-point error, which matters with 32 bits, where half a step is only about
        // 1.2e-10.
        EXPECT_NEAR(unpack_depth(f, raw), z, step / 2 + 1e-12);
        EXPECT_EQ(unpack_stencil(f, raw), f.s.bits ? s : 0u);
        // Packing what was just read must give the same bits, so repeated reading and writing
        // doesn't make depth drift.
        EXPECT_EQ(pack_depth(f, unpack_depth(f, raw), unpack_stencil(f, raw)), raw);
      }
    }
    EXPECT_EQ(pack_depth(f, 1.0, 0) & ~f.s.mask(), f.z.mask());
    // Depth outside 0 to 1 is clamped; wrapping round would turn a far pixel into a near one.
    EXPECT_EQ(pack_depth(f, 2.0, 0), pack_depth(f, 1.0, 0));
    EXPECT_EQ(pack_depth(f, -1.0, 0), pack_depth(f, 0.0, 0));
  }
  // The stencil byte of Z24S8 is the low byte; of S8Z24 the high byte.
  EXPECT_EQ(pack_depth(format_info(PixelFormat::Z24S8), 0.0, 0xAB), 0x000000ABu);
  EXPECT_EQ(pack_depth(format_info(PixelFormat::S8Z24), 0.0, 0xAB), 0xAB000000u);
}

TEST(PixelFormat, RowConvertersAgreeWithChannelPacking) {
  // The fast paths must give what per-pixel packing gives.
  const FormatInfo& x8 = format_info(PixelFormat::X8R8G8B8);
  const FormatInfo& a8 = format_info(PixelFormat::A8R8G8B8);
  const FormatInfo& r565 = format_info(PixelFormat::R5G6B5);
  const FormatInfo& x555 = format_info(PixelFormat::X1R5G5B5);
  // All 65536 values of the 16-bit source go through in one row, so the widening path is checked
  // without gaps.
  std::vector<uint16_t> all565(65536);
  for (uint32_t i = 0; i < 65536; ++i) all565[i] = static_cast<uint16_t>(i);
  std::vector<uint32_t> wide(65536);
  convert_row(a8, reinterpret_cast<uint8_t*>(wide.data()), r565, reinterpret_cast<uint8_t*>(all565.data()), 65536);
  for (uint32_t i = 0; i < 65536; ++i) ASSERT_EQ(wide[i], unpack_argb(r565, i)) << i;

  std::mt19937 rng(3);
  std::vector<uint32_t> src(4096);
  // The top byte is random too. It is unused in X8R8G8B8, so it must not affect the narrowed
  // pixels, and the last check expects it to be replaced by 0xFF.
  for (uint32_t& v : src) v = rng();
  std::vector<uint16_t> narrow(4096);
  convert_row(r565, reinterpret_cast<uint8_t*>(narrow.data()), x8, reinterpret_cast<uint8_t*>(src.data()), 4096);
  for (size_t i = 0; i < src.size(); ++i) ASSERT_EQ(narrow[i], pack_argb(r565, unpack_argb(x8, src[i])));
  convert_row(x555, reinterpret_cast<uint8_t*>(narrow.data()), x8, reinterpret_cast<uint8_t*>(src.data()), 4096);
  for (size_t i = 0; i < src.size(); ++i) ASSERT_EQ(narrow[i], pack_argb(x555, unpack_argb(x8, src[i])));
  // X8R8G8B8 into A8R8G8B8 makes the pixels opaque.
  std::vector<uint32_t> out(4096);
  convert_row(a8, reinterpret_cast<uint8_t*>(out.data()), x8, reinterpret_cast<uint8_t*>(src.data()), 4096);
  for (size_t i = 0; i < src.size(); ++i) ASSERT_EQ(out[i], src[i] | 0xFF000000u);
}

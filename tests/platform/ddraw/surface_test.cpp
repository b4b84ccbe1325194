/*
 * Exercises a DirectDraw 7 implementation through its COM interfaces, and through the ddraw::
 * functions that expose a surface's memory directly. The tests on the fixture start from a fresh
 * DirectDraw object, create small surfaces, fill them with a pattern computed from x and y, run
 * one operation and compare raw pixels or result codes. ReadRaw and WriteRaw go through Lock,
 * which counts as a change to the surface; the later copy tests therefore read through Peek and
 * Generation, which leave the change tracking undisturbed. Surfaces are held in Ref, so an
 * assertion that leaves a test early still releases them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/surface_memory.h"
#include "platform/gdi/gdi.h"
#include "platform/testing.h"
#include "platform/ddraw/surface_helpers.h"

using namespace ddtest;
using ddraw::PixelFormat;

namespace {

// GoogleTest builds a new fixture for each test, so no surface, palette or loss state carries
// over. Surfaces held by Refs inside a test body are released before this member, as locals die
// before the fixture does.
class SurfaceTest : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> dd{MakeDirectDraw()};
};

// Differs in its top bits from the 0x001xxxxx source pixels of the clipping test, so an untouched
// pixel can't be mistaken for a copied one.
constexpr uint32_t kCanary = 0xDEADBEEF;

}  // namespace

// Each description is spoiled in one respect, so the expected code can be tied to that fault:
// sizes and counts give DDERR_INVALIDPARAMS, while formats that are missing, unknown or at odds
// with the caps give DDERR_INVALIDPIXELFORMAT.
TEST_F(SurfaceTest, CreationRefusesBadDescriptions) {
  struct Case {
    const char* what;
    DDSURFACEDESC2 desc;
    HRESULT expected;
  };
  DDSURFACEDESC2 no_width = Desc(8, 8, PixelFormat::X8R8G8B8, 0);
  // The width field still holds 8; only the flag that declares it valid is gone, so the flag has
  // to be checked and not just the number.
  no_width.dwFlags &= ~DDSD_WIDTH;
  DDSURFACEDESC2 zero = Desc(0, 8, PixelFormat::X8R8G8B8, 0);
  DDSURFACEDESC2 huge = Desc(100000, 8, PixelFormat::X8R8G8B8, 0);
  DDSURFACEDESC2 unknown = Desc(8, 8, PixelFormat::X8R8G8B8, 0);
  // Replaces the flags altogether, so the colour masks left in the structure no longer count as an
  // RGB format.
  unknown.ddpfPixelFormat.dwFlags = DDPF_FOURCC;
  DDSURFACEDESC2 z_colour = Desc(8, 8, PixelFormat::X8R8G8B8, DDSCAPS_ZBUFFER);
  DDSURFACEDESC2 colour_z = Desc(8, 8, PixelFormat::Z16, DDSCAPS_TEXTURE);
  DDSURFACEDESC2 z_no_format = Desc(8, 8, PixelFormat::Z16, DDSCAPS_ZBUFFER);
  z_no_format.dwFlags &= ~DDSD_PIXELFORMAT;
  DDSURFACEDESC2 too_many_mips = Desc(8, 8, PixelFormat::R5G6B5, DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX);
  too_many_mips.dwFlags |= DDSD_MIPMAPCOUNT;
  // An 8x8 surface halves to 4x4, 2x2 and 1x1, which makes four levels with the top one; five is
  // the first count that can't be met.
  too_many_mips.dwMipMapCount = 5;
  const Case cases[] = {
      {"no width", no_width, DDERR_INVALIDPARAMS},
      {"zero width", zero, DDERR_INVALIDPARAMS},
      {"huge", huge, DDERR_INVALIDPARAMS},
      {"unknown format", unknown, DDERR_INVALIDPIXELFORMAT},
      {"Z buffer in a colour format", z_colour, DDERR_INVALIDPIXELFORMAT},
      {"texture in a depth format", colour_z, DDERR_INVALIDPIXELFORMAT},
      {"Z buffer without format", z_no_format, DDERR_INVALIDPIXELFORMAT},
      {"more mip levels than halvings", too_many_mips, DDERR_INVALIDPARAMS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DDSURFACEDESC2 d = c.desc;
    // Starts as a non-null value that is never dereferenced, so the null check below proves that a
    // failed CreateSurface cleared the output itself.
    IDirectDrawSurface7* s = reinterpret_cast<IDirectDrawSurface7*>(1);
    EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), c.expected);
    EXPECT_EQ(s, nullptr);
  }
  IDirectDrawSurface7* s = nullptr;
  EXPECT_EQ(dd->CreateSurface(nullptr, &s, nullptr), DDERR_INVALIDPARAMS);
  DDSURFACEDESC2 ok = Desc(8, 8, PixelFormat::X8R8G8B8, 0);
  EXPECT_EQ(dd->CreateSurface(&ok, nullptr, nullptr), DDERR_INVALIDPARAMS);
}

// The caps read back may hold more than was asked for, so each case names bits that must all be
// set and bits that must all be clear. A 3D target with no memory named must report video memory.
TEST_F(SurfaceTest, CapabilitiesReportTheMemoryAsked) {
  struct Case {
    DWORD asked;
    DWORD present;
    DWORD absent;
  };
  const Case cases[] = {
      {DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY, DDSCAPS_VIDEOMEMORY},
      {DDSCAPS_TEXTURE | DDSCAPS_VIDEOMEMORY, DDSCAPS_TEXTURE | DDSCAPS_VIDEOMEMORY, DDSCAPS_SYSTEMMEMORY},
      {DDSCAPS_3DDEVICE, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY, DDSCAPS_SYSTEMMEMORY},
      // Neither texture, Z buffer nor overlay: an off-screen plain surface.
      {DDSCAPS_SYSTEMMEMORY, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY, DDSCAPS_VIDEOMEMORY},
  };
  for (const Case& c : cases) {
    Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 16, 8, PixelFormat::R5G6B5, c.asked)};
    DDSURFACEDESC2 d{};
    ASSERT_EQ(s->GetSurfaceDesc(&d), DD_OK);
    // Comparing with the whole mask requires all the bits in it; a plain non-zero test would pass
    // with just one of them.
    EXPECT_EQ(d.ddsCaps.dwCaps & c.present, c.present) << std::hex << c.asked;
    EXPECT_EQ(d.ddsCaps.dwCaps & c.absent, 0u) << std::hex << c.asked;
    EXPECT_EQ(d.dwWidth, 16u);
    EXPECT_EQ(d.dwHeight, 8u);
    EXPECT_EQ(ddraw::identify(d.ddpfPixelFormat), PixelFormat::R5G6B5);
    DDPIXELFORMAT pf{};
    ASSERT_EQ(s->GetPixelFormat(&pf), DD_OK);
    // Green in R5G6B5 is the six bits 5 to 10, hence 0x07E0; a 5-5-5 format would give 0x03E0
    // here.
    EXPECT_EQ(pf.dwGBitMask, 0x07E0u);
  }
}

// Code that steps from row to row by width times pixel size would go wrong on these surfaces,
// because the pitch must be strictly larger than the row in all four pixel sizes tested.
TEST_F(SurfaceTest, LockPitchIsWiderThanTheRowAndHonoured) {
  for (PixelFormat f : {PixelFormat::X8R8G8B8, PixelFormat::R8G8B8, PixelFormat::R5G6B5, PixelFormat::P8}) {
    const ddraw::FormatInfo& info = ddraw::format_info(f);
    SCOPED_TRACE(info.name);
    Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 64, 4, f)};
    DDSURFACEDESC2 d{};
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    // The rows take 256, 192, 128 and 64 bytes for the four formats in turn; a pitch equal to the
    // row would fail.
    EXPECT_GT(d.lPitch, static_cast<LONG>(64 * info.bytes));
    EXPECT_TRUE(d.dwFlags & DDSD_LPSURFACE);
    // Mark the first pixel of each row through the pitch; a sub-rectangle lock points inside.
    for (DWORD y = 0; y < 4; ++y) static_cast<uint8_t*>(d.lpSurface)[y * d.lPitch] = static_cast<uint8_t>(y + 1);
    ASSERT_EQ(s->Unlock(nullptr), DD_OK);
    // Left 2, top 1: the locked pointer must lie one pitch plus two pixels into the surface, for
    // R5G6B5 pitch + 4 bytes. The returned pointer is compared with the one from the earlier lock,
    // so the memory must not move between locks.
    RECT r{2, 1, 10, 3};
    DDSURFACEDESC2 sub{};
    ASSERT_EQ(s->Lock(&r, &sub, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(static_cast<uint8_t*>(sub.lpSurface),
              static_cast<uint8_t*>(d.lpSurface) + 1 * d.lPitch + 2 * info.bytes);
    ASSERT_EQ(s->Unlock(&r), DD_OK);
    std::vector<uint32_t> raw = ReadRaw(s.get());
    // Only one byte per row was written, so the mask drops the other bytes of wider pixels.
    // ReadRaw packs rows without padding, which puts the first pixel of row y at index y * 64.
    for (DWORD y = 0; y < 4; ++y) EXPECT_EQ(raw[y * 64] & 0xFF, y + 1);
    // The device's view of the memory is the same.
    ddraw::SurfaceMemory m;
    ASSERT_TRUE(ddraw::get_surface_memory(s.get(), &m));
    EXPECT_EQ(m.bits, d.lpSurface);
    EXPECT_EQ(m.pitch, d.lPitch);
  }
}

TEST_F(SurfaceTest, LockRefusesBadArguments) {
  Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8)};
  DDSURFACEDESC2 d{};
  EXPECT_EQ(s->Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
  // In turn: one column past the right edge, a negative left edge, zero width, and right and
  // bottom before left and top. Lock refuses a rectangle that reaches outside, whereas Blt clips
  // one that still overlaps.
  for (RECT r : {RECT{0, 0, 9, 8}, RECT{-1, 0, 4, 4}, RECT{4, 4, 4, 6}, RECT{5, 5, 2, 2}})
    EXPECT_EQ(s->Lock(&r, &d, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
  // None of the refused calls above may leave the surface marked as locked.
  EXPECT_EQ(s->Unlock(nullptr), DDERR_NOTLOCKED);
}

// Depth surfaces must be copied as plain 32-bit values: a copy that converted or masked them would
// lose the stencil part.
TEST_F(SurfaceTest, BltFastOfDepthCopiesRawBitsWithStencil) {
  const DWORD zcaps = DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY;
  Ref<IDirectDrawSurface7> stored{MakeSurface(dd.get(), 40, 30, PixelFormat::Z24S8, zcaps)};
  Ref<IDirectDrawSurface7> z{MakeSurface(dd.get(), 40, 30, PixelFormat::Z24S8, zcaps)};
  // The two multipliers make all four bytes of a pixel vary over the surface, so dropping or
  // shifting any byte shows up in the comparison.
  WriteRaw(stored.get(), [](DWORD x, DWORD y) { return (x * 0x01020301u) ^ (y * 0x10203011u); });
  RECT all{0, 0, 40, 30};
  ASSERT_EQ(z->BltFast(0, 0, stored.get(), &all, DDBLTFAST_WAIT | DDBLTFAST_NOCOLORKEY), DD_OK);
  EXPECT_EQ(ReadRaw(z.get()), ReadRaw(stored.get()));
  // A depth fill writes the raw value, stencil bits included.
  DDBLTFX fx{};
  fx.dwSize = sizeof(fx);
  fx.dwFillDepth = 0x123456AB;
  ASSERT_EQ(z->Blt(nullptr, nullptr, nullptr, DDBLT_DEPTHFILL | DDBLT_WAIT, &fx), DD_OK);
  for (uint32_t v : ReadRaw(z.get())) ASSERT_EQ(v, 0x123456ABu);
  // Depth into colour is refused.
  Ref<IDirectDrawSurface7> colour{MakeSurface(dd.get(), 40, 30, PixelFormat::X8R8G8B8)};
  // The sizes match and the null rectangle means the whole source, so the format is the only
  // ground for refusal.
  EXPECT_EQ(colour->BltFast(0, 0, z.get(), nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPIXELFORMAT);
}

// For each case the source gets recognisable pixels and the target canaries, then one blit runs
// and the whole target is checked, padding included. The target is 20x12 and the source 16x10. In
// the first case the 10x8 rectangle at (14, 8) can reach only columns 14 to 19 and rows 8 to 11.
TEST_F(SurfaceTest, ClippedBlitsNeverWriteOutsideTheDestination) {
  // Every destination pixel outside the (clipped) rectangle keeps its canary value, and so do
  // the padding bytes at the end of each row.
  struct Case {
    const char* what;
    RECT dest;  // may reach outside the destination
    RECT src;   // may reach outside the source
    // Selects BltFast, which takes a position instead of a rectangle; right and bottom of dest are
    // then ignored and may be zero.
    bool fast;
  };
  // The scaled case stretches 5x3 to 20x12, four times each way, and clips it to columns 0 to 15
  // and rows 6 to 11. The fast case asks for 12 rows of a 10-row source, so both the source and
  // the target limit it.
  const Case cases[] = {
      {"right and bottom", {14, 8, 24, 16}, {0, 0, 10, 8}, false},
      {"left and top", {-5, -3, 5, 5}, {0, 0, 10, 8}, false},
      {"source beyond its right edge", {2, 2, 12, 6}, {10, 0, 20, 4}, false},
      {"scaled and clipped", {-4, 6, 16, 18}, {0, 0, 5, 3}, false},
      {"fast at the corner", {15, 9, 0, 0}, {0, 0, 12, 12}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<IDirectDrawSurface7> src{MakeSurface(dd.get(), 16, 10, PixelFormat::X8R8G8B8)};
    Ref<IDirectDrawSurface7> dst{MakeSurface(dd.get(), 20, 12, PixelFormat::X8R8G8B8)};
    WriteRaw(src.get(), [](DWORD x, DWORD y) { return 0x00100000u + y * 256 + x; });
    WriteRaw(dst.get(), [](DWORD, DWORD) { return kCanary; });
    // Canary bytes in the row padding and after the last row must survive as well.
    ddraw::SurfaceMemory m;
    // The padding isn't reachable through ReadRaw or WriteRaw, which stop at the width, so it is
    // marked and checked through the memory pointer. With 20 pixels of 4 bytes it begins at byte
    // 80 of each row.
    ASSERT_TRUE(ddraw::get_surface_memory(dst.get(), &m));
    for (uint32_t y = 0; y < m.height; ++y)
      for (LONG b = static_cast<LONG>(m.width * 4); b < m.pitch; ++b) m.bits[y * m.pitch + b] = 0xA5;
    RECT dest = c.dest, srcr = c.src;
    HRESULT hr = c.fast ? dst->BltFast(static_cast<DWORD>(dest.left), static_cast<DWORD>(dest.top), src.get(), &srcr,
                                       DDBLTFAST_WAIT)
                        : dst->Blt(&dest, src.get(), &srcr, DDBLT_WAIT, nullptr);
    ASSERT_EQ(hr, DD_OK);
    // BltFast never scales, so the reach follows from the source size: (15, 9) plus 12x12 gives 15
    // to 27 and 9 to 21. It needn't be clipped here, since the loops below visit only pixels
    // inside the target.
    RECT reach = c.fast ? RECT{dest.left, dest.top, dest.left + (srcr.right - srcr.left),
                               dest.top + (srcr.bottom - srcr.top)}
                        : dest;
    std::vector<uint32_t> raw = ReadRaw(dst.get());
    int written = 0;
    for (LONG y = 0; y < 12; ++y)
      for (LONG x = 0; x < 20; ++x) {
        uint32_t v = raw[y * 20 + x];
        bool inside = x >= reach.left && x < reach.right && y >= reach.top && y < reach.bottom;
        if (!inside) {
          ASSERT_EQ(v, kCanary) << x << "," << y;
        }
        // A pixel inside the reach may keep its canary, as happens where the source rectangle runs
        // out; only changed pixels have to look like source pixels.
        if (v != kCanary) {
          ++written;
          // Source values run from 0x00100000 to 0x0010090F, so the top twelve bits identify them
          // without fixing which source pixel was taken.
          EXPECT_EQ(v & 0xFFF00000u, 0x00100000u);  // a source pixel
        }
      }
    // Without this a blit that did nothing would pass all the other checks.
    EXPECT_GT(written, 0);
    for (uint32_t y = 0; y < m.height; ++y)
      for (LONG b = static_cast<LONG>(m.width * 4); b < m.pitch; ++b) ASSERT_EQ(m.bits[y * m.pitch + b], 0xA5);
  }
}

// Complements the clipping test: it checks which source pixel lands where, not just that the
// writes stay inside.
TEST_F(SurfaceTest, SameSizeBltCopiesTheRightPixels) {
  Ref<IDirectDrawSurface7> src{MakeSurface(dd.get(), 16, 10, PixelFormat::R5G6B5)};
  Ref<IDirectDrawSurface7> dst{MakeSurface(dd.get(), 16, 10, PixelFormat::R5G6B5)};
  WriteRaw(src.get(), [](DWORD x, DWORD y) { return y * 16 + x; });
  // Both rectangles are 8x4. Cutting two columns off the left of the target must move the source
  // start from column 4 to column 6, so target (0, 3) takes source (6, 1), value 1 * 16 + 6 = 22.
  RECT d{-2, 3, 6, 7}, s{4, 1, 12, 5};
  ASSERT_EQ(dst->Blt(&d, src.get(), &s, DDBLT_WAIT, nullptr), DD_OK);
  std::vector<uint32_t> raw = ReadRaw(dst.get());
  for (LONG y = 3; y < 7; ++y)
    for (LONG x = 0; x < 6; ++x) EXPECT_EQ(raw[y * 16 + x], static_cast<uint32_t>((y - 2) * 16 + (x + 6)));
  // Overlapping copy within one surface moves the block intact.
  ASSERT_EQ(src->BltFast(2, 1, src.get(), nullptr, DDBLTFAST_WAIT), DD_OK);
  // The copy moved the surface two columns right and one row down onto itself. (2, 1) must now
  // hold the old (0, 0), and (15, 9) the old (13, 8), which is 141. A plain top-down copy would
  // overwrite rows before reading them and repeat the first one.
  raw = ReadRaw(src.get());
  for (LONG y = 1; y < 10; ++y)
    for (LONG x = 2; x < 16; ++x) ASSERT_EQ(raw[y * 16 + x], static_cast<uint32_t>((y - 1) * 16 + (x - 2)));
}

// The pixels outside the fill are expected to be 0, so this also relies on a newly created surface
// being cleared.
TEST_F(SurfaceTest, ColourFillIsClippedToTheSurface) {
  Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 8, 6, PixelFormat::R5G6B5)};
  DDBLTFX fx{};
  fx.dwSize = sizeof(fx);
  // A fill colour is a raw value in the surface's own format, here full red and blue in 5-6-5, and
  // not a 32-bit colour to be converted.
  fx.dwFillColor = 0xF81F;
  // Clips to columns 5 to 7 and rows 0 to 2, nine pixels in all.
  RECT r{5, -2, 20, 3};
  ASSERT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
  std::vector<uint32_t> raw = ReadRaw(s.get());
  for (LONG y = 0; y < 6; ++y)
    for (LONG x = 0; x < 8; ++x) EXPECT_EQ(raw[y * 8 + x], (x >= 5 && y < 3) ? 0xF81Fu : 0u) << x << "," << y;
}

TEST_F(SurfaceTest, BlitsRefuseBadArguments) {
  Ref<IDirectDrawSurface7> a{MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8)};
  Ref<IDirectDrawSurface7> b{MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8)};
  Ref<IDirectDrawSurface7> other{MakeSurface(dd.get(), 8, 8, PixelFormat::R5G6B5)};
  // outside shares no pixel with an 8x8 surface. Partial overlap is clipped and succeeds in the
  // tests above, but no overlap at all is an error, as is a rectangle with its edges reversed.
  RECT outside{10, 10, 20, 20}, inverted{6, 6, 2, 2}, fine{0, 0, 4, 4};
  EXPECT_EQ(a->Blt(nullptr, nullptr, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(a->BltFast(0, 0, nullptr, nullptr, DDBLTFAST_WAIT), DDERR_INVALIDPARAMS);
  EXPECT_EQ(a->Blt(&outside, b.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  EXPECT_EQ(a->Blt(&inverted, b.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  EXPECT_EQ(a->Blt(&fine, b.get(), &outside, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  EXPECT_EQ(a->BltFast(0, 0, b.get(), &inverted, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
  // Column 8 is the first one past the right edge, so nothing of the source could land on the
  // target.
  EXPECT_EQ(a->BltFast(8, 0, b.get(), nullptr, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
  EXPECT_EQ(a->Blt(nullptr, other.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPIXELFORMAT);
  // A fill takes its value from the DDBLTFX structure, so a null one must be refused for both
  // kinds of fill.
  EXPECT_EQ(a->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(a->Blt(nullptr, nullptr, nullptr, DDBLT_DEPTHFILL, nullptr), DDERR_INVALIDPARAMS);
}

// Follows one Z buffer through refusal, attachment, a move to a second target and a count of its
// references. An attachment needs a depth surface of matching size: the 16x16 one and the colour
// target are both turned down.
TEST_F(SurfaceTest, ZBufferAttachMoveAndDetach) {
  Ref<IDirectDrawSurface7> target{MakeSurface(dd.get(), 32, 16, PixelFormat::X8R8G8B8, DDSCAPS_3DDEVICE)};
  Ref<IDirectDrawSurface7> other{MakeSurface(dd.get(), 32, 16, PixelFormat::X8R8G8B8, DDSCAPS_3DDEVICE)};
  Ref<IDirectDrawSurface7> z{MakeSurface(dd.get(), 32, 16, PixelFormat::Z16, DDSCAPS_ZBUFFER)};
  Ref<IDirectDrawSurface7> small{MakeSurface(dd.get(), 16, 16, PixelFormat::Z16, DDSCAPS_ZBUFFER)};
  DDSCAPS2 zcaps{DDSCAPS_ZBUFFER, 0, 0, 0};
  IDirectDrawSurface7* got = nullptr;
  EXPECT_EQ(target->GetAttachedSurface(&zcaps, &got), DDERR_NOTFOUND);
  // Pins the number behind the name, for callers that compare with the literal value.
  EXPECT_EQ(DDERR_NOTFOUND, static_cast<HRESULT>(0x887600FFu));
  EXPECT_EQ(target->AddAttachedSurface(small.get()), DDERR_CANNOTATTACHSURFACE);
  EXPECT_EQ(target->AddAttachedSurface(other.get()), DDERR_CANNOTATTACHSURFACE);
  EXPECT_EQ(target->AddAttachedSurface(nullptr), DDERR_INVALIDPARAMS);
  ASSERT_EQ(target->AddAttachedSurface(z.get()), DD_OK);
  EXPECT_EQ(target->AddAttachedSurface(z.get()), DDERR_SURFACEALREADYATTACHED);
  EXPECT_EQ(ddraw::attached_z(target.get()), z.get());
  // Moving the Z buffer to another target, as a render-target change does.
  ASSERT_EQ(target->GetAttachedSurface(&zcaps, &got), DD_OK);
  // GetAttachedSurface returned its own reference in got. It is used for the move and then given
  // back, and the count at the end of the test comes out right only if that happens.
  EXPECT_EQ(got, z.get());
  EXPECT_EQ(target->DeleteAttachedSurface(0, small.get()), DDERR_SURFACENOTATTACHED);
  // Detaching comes before attaching, so the buffer belongs to one target at a time; got keeps it
  // alive in between.
  ASSERT_EQ(target->DeleteAttachedSurface(0, got), DD_OK);
  ASSERT_EQ(other->AddAttachedSurface(got), DD_OK);
  got->Release();
  EXPECT_EQ(target->GetAttachedSurface(&zcaps, &got), DDERR_NOTFOUND);
  EXPECT_EQ(ddraw::attached_z(other.get()), z.get());
  // References: the attachment holds one, so releasing ours leaves the buffer alive.
  z->AddRef();
  // AddRef makes three: the Ref, the attachment to other and the extra one. A detach that kept its
  // reference, or an attach that took none, would change the 2.
  EXPECT_EQ(z->Release(), 2u);  // ours + the attachment
}

// Walks the chain in two ways, by asking each level for its attached mipmap and by index through
// mip_level, and requires both to give the same interface pointer.
TEST_F(SurfaceTest, MipChainHalvesEachLevel) {
  DDSURFACEDESC2 d = Desc(64, 16, PixelFormat::A1R5G5B5, DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX);
  d.dwFlags |= DDSD_MIPMAPCOUNT;
  d.dwMipMapCount = 4;
  Ref<IDirectDrawSurface7> top;
  ASSERT_EQ(dd->CreateSurface(&d, top.out(), nullptr), DD_OK);
  DDSURFACEDESC2 got{};
  top->GetSurfaceDesc(&got);
  EXPECT_EQ(got.dwMipMapCount, 4u);
  const DWORD widths[] = {64, 32, 16, 8}, heights[] = {16, 8, 4, 2};
  IDirectDrawSurface7* level = top.get();
  // The loop releases each level it leaves, so the top one needs a reference of its own besides
  // the one Ref holds.
  level->AddRef();
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(level, nullptr);
    DDSURFACEDESC2 ld{};
    level->GetSurfaceDesc(&ld);
    EXPECT_EQ(ld.dwWidth, widths[i]);
    EXPECT_EQ(ld.dwHeight, heights[i]);
    EXPECT_EQ(ddraw::mip_level(top.get(), i), level);
    DDSCAPS2 caps{DDSCAPS_TEXTURE | DDSCAPS_MIPMAP, 0, 0, 0};
    // Stays null when the last level reports DDERR_NOTFOUND, so level ends as null and nothing is
    // left to release.
    IDirectDrawSurface7* next = nullptr;
    HRESULT hr = level->GetAttachedSurface(&caps, &next);
    EXPECT_EQ(hr, i < 3 ? DD_OK : DDERR_NOTFOUND);
    level->Release();
    level = next;
  }
  // Four levels have the indices 0 to 3, so 4 is the first one past the end.
  EXPECT_EQ(ddraw::mip_level(top.get(), 4), nullptr);
}

// Palette entries are given as red, green, blue and flags, and exposed as 0xAARRGGBB. The same
// entry is read through a palette with the alpha capability and one without it, to show when the
// flags byte counts as alpha.
TEST_F(SurfaceTest, PalettesGiveColoursToP8Surfaces) {
  PALETTEENTRY entries[256] = {};
  entries[3] = PALETTEENTRY{0x10, 0x20, 0x30, 0x80};
  Ref<IDirectDrawPalette> opaque, alpha;
  ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, opaque.out(), nullptr), DD_OK);
  ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALPHA, entries, alpha.out(), nullptr), DD_OK);
  Ref<IDirectDrawSurface7> p8{MakeSurface(dd.get(), 8, 8, PixelFormat::P8, DDSCAPS_TEXTURE)};
  Ref<IDirectDrawSurface7> rgb{MakeSurface(dd.get(), 8, 8, PixelFormat::R5G6B5, DDSCAPS_TEXTURE)};
  IDirectDrawPalette* none = nullptr;
  EXPECT_EQ(p8->GetPalette(&none), DDERR_NOPALETTEATTACHED);
  EXPECT_EQ(rgb->SetPalette(opaque.get()), DDERR_INVALIDPIXELFORMAT);
  ddraw::SurfaceMemory m;
  ASSERT_EQ(p8->SetPalette(opaque.get()), DD_OK);
  ASSERT_TRUE(ddraw::get_surface_memory(p8.get(), &m));
  // The flags byte 0x80 is ignored without DDPCAPS_ALPHA and the colour is opaque.
  EXPECT_EQ(m.palette[3], 0xFF102030u);
  ASSERT_EQ(p8->SetPalette(alpha.get()), DD_OK);
  ASSERT_TRUE(ddraw::get_surface_memory(p8.get(), &m));
  EXPECT_EQ(m.palette[3], 0x80102030u);
  PALETTEENTRY blue{0, 0, 0xFF, 0xFF};
  ASSERT_EQ(alpha->SetEntries(0, 3, 1, &blue), DD_OK);
  // m wasn't fetched again after SetEntries, so its palette must refer to the live table and not
  // to a snapshot.
  EXPECT_EQ(m.palette[3], 0xFF0000FFu);
  // Starting at 255, two entries would reach index 256, one past the table.
  EXPECT_EQ(alpha->SetEntries(0, 255, 2, entries), DDERR_INVALIDPARAMS);
  EXPECT_EQ(dd->CreatePalette(DDPCAPS_8BIT, nullptr, &none, nullptr), DDERR_INVALIDPARAMS);
}

// Uses two surfaces to tell the two ways back apart: Restore brings back just the surface it is
// called on, and RestoreAllSurfaces also the other. While a surface is lost, each route to its
// pixels tried here must fail.
TEST_F(SurfaceTest, LossIsReportedUntilRestored) {
  Ref<IDirectDrawSurface7> a{MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8, DDSCAPS_TEXTURE)};
  Ref<IDirectDrawSurface7> b{MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8, DDSCAPS_TEXTURE)};
  EXPECT_EQ(a->IsLost(), DD_OK);
  platform::testing::LoseSurfaces();
  DDSURFACEDESC2 d{};
  HDC dc = nullptr;
  ddraw::SurfaceMemory m;
  EXPECT_EQ(a->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(a->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(a->Blt(nullptr, b.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(a->GetDC(&dc), DDERR_SURFACELOST);
  EXPECT_FALSE(ddraw::get_surface_memory(a.get(), &m));
  EXPECT_EQ(a->Restore(), DD_OK);
  EXPECT_EQ(a->IsLost(), DD_OK);
  // Still lost, although a has been restored.
  EXPECT_EQ(b->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(dd->RestoreAllSurfaces(), DD_OK);
  EXPECT_EQ(b->IsLost(), DD_OK);
  EXPECT_EQ(dd->TestCooperativeLevel(), DD_OK);
}

TEST_F(SurfaceTest, ReferencesKeepWhatIsInUseAlive) {
  // Held as a raw pointer because the test counts its references down to zero itself; a Ref would
  // release it once more.
  IDirectDrawSurface7* s = MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8);
  void* from_surface = nullptr;
  ASSERT_EQ(s->GetDDInterface(&from_surface), DD_OK);
  EXPECT_EQ(from_surface, static_cast<void*>(dd.get()));
  // The surface holds the DirectDraw object: ours, the surface's and the one just returned.
  EXPECT_EQ(static_cast<IDirectDraw7*>(from_surface)->Release(), 2u);
  EXPECT_EQ(s->AddRef(), 2u);
  EXPECT_EQ(s->Release(), 1u);
  void* q = nullptr;
  EXPECT_EQ(s->QueryInterface(IID_IDirectDraw7, &q), E_NOINTERFACE);
  // A successful query adds a reference, which the next line gives back. The refused one above
  // must add none, or the final Release would not return 0.
  EXPECT_EQ(s->QueryInterface(IID_IDirectDrawSurface7, &q), S_OK);
  static_cast<IDirectDrawSurface7*>(q)->Release();
  EXPECT_EQ(s->Release(), 0u);
}

// A render target may have a scene open when a device context is requested, so a hook gets the
// chance to end it first. Only one context can be out at a time, and ReleaseDC accepts just that
// one, once.
TEST_F(SurfaceTest, GetDcEndsTheSceneFirstAndIsExclusive) {
  Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8, DDSCAPS_3DDEVICE)};
  Ref<IDirectDrawSurface7> z{MakeSurface(dd.get(), 8, 8, PixelFormat::Z16, DDSCAPS_ZBUFFER)};
  struct Scene {
    bool open = true;
    int calls = 0;
  } scene;
  // The hook is a plain function pointer, so the lambda can't capture; scene reaches it through
  // the owner argument.
  ddraw::set_dc_hook(
      s.get(),
      [](void* owner, IDirectDrawSurface7*) {
        auto* sc = static_cast<Scene*>(owner);
        sc->open = false;
        ++sc->calls;
      },
      &scene);
  HDC dc = nullptr, second = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  EXPECT_FALSE(scene.open);
  EXPECT_EQ(scene.calls, 1);
  EXPECT_NE(dc, nullptr);
  EXPECT_EQ(s->GetDC(&second), DDERR_DCALREADYCREATED);
  // Any address will do as a handle that isn't the current context. The refusal must leave the
  // real one in place, since it is released successfully next.
  EXPECT_EQ(s->ReleaseDC(reinterpret_cast<HDC>(&scene)), DDERR_INVALIDPARAMS);
  EXPECT_EQ(s->ReleaseDC(dc), DD_OK);
  EXPECT_EQ(s->ReleaseDC(dc), DDERR_INVALIDPARAMS);
  EXPECT_EQ(z->GetDC(&dc), DDERR_CANTCREATEDC);
  EXPECT_EQ(s->GetDC(nullptr), DDERR_INVALIDPARAMS);
  // scene is declared after s and so is destroyed before it; clearing the hook keeps the surface
  // from holding a pointer to a dead object.
  ddraw::set_dc_hook(s.get(), nullptr, nullptr);
}

// Doesn't use the fixture, as it tests the creation call itself. The GUID is an arbitrary non-null
// device, which is refused: the accepted calls pass null there.
TEST(DirectDraw, CreationArguments) {
  void* dd = nullptr;
  GUID some{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(DirectDrawCreateEx(nullptr, nullptr, IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(DirectDrawCreateEx(&some, &dd, IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &dd, IID_IDirectDrawSurface7, nullptr), E_NOINTERFACE);
  EXPECT_EQ(dd, nullptr);
}

namespace {

// A surface's pixels read without locking it (a lock would count as a change).
std::vector<uint32_t> Peek(IDirectDrawSurface7* s) {
  ddraw::SurfaceMemory m;
  std::vector<uint32_t> out;
  // A surface whose memory can't be read gives an empty vector.
  if (!ddraw::read_surface_memory(s, &m)) return out;
  for (uint32_t y = 0; y < m.height; ++y)
    for (uint32_t x = 0; x < m.width; ++x)
      out.push_back(ddraw::read_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes));
  return out;
}

uint64_t Generation(IDirectDrawSurface7* s) {
  ddraw::SurfaceMemory m;
  // The && binds before the ?:, so an unreadable surface or one without a counter gives 0. Only
  // equality between two readings is used, so the size of a step doesn't matter.
  return ddraw::read_surface_memory(s, &m) && m.generation ? m.generation->load() : 0;
}

// Locks just the rectangle, which makes the route tested a partial change. The pointer already
// stands at its corner, so the loops count from 0. The fixed 4 bytes per pixel limit it to 32-bit
// formats, and adding x makes neighbouring columns differ.
void WriteRect(IDirectDrawSurface7* s, RECT r, uint32_t value) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof(d);
  ASSERT_EQ(s->Lock(&r, &d, DDLOCK_WAIT, nullptr), DD_OK);
  for (LONG y = 0; y < r.bottom - r.top; ++y)
    for (LONG x = 0; x < r.right - r.left; ++x)
      ddraw::write_pixel(static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch + x * 4, 4, value + uint32_t(x));
  s->Unlock(&r);
}

void Fill(IDirectDrawSurface7* s, RECT r, uint32_t value) {
  DDBLTFX fx{};
  fx.dwSize = sizeof(fx);
  fx.dwFillColor = value;
  ASSERT_EQ(s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
}

}  // namespace

// A copy made again takes only what changed since in either surface: whatever route changed
// them, the target ends equal to the source; when neither changed, the target is not touched.
TEST_F(SurfaceTest, ACopyMadeAgainBringsEveryChangeSinceAndTouchesNothingElse) {
  struct Case {
    const char* what;
    // Alters one or both surfaces between the two copies. A function pointer is enough because the
    // lambdas need nothing but their arguments.
    void (*change)(IDirectDrawSurface7* src, IDirectDrawSurface7* dst);
  };
  const Case cases[] = {
      {"nothing", [](IDirectDrawSurface7*, IDirectDrawSurface7*) {}},
      {"target written through a lock of a rectangle",
       [](IDirectDrawSurface7*, IDirectDrawSurface7* dst) { WriteRect(dst, RECT{3, 2, 9, 5}, 0x00123456); }},
      {"target filled in two places",
       [](IDirectDrawSurface7*, IDirectDrawSurface7* dst) {
         Fill(dst, RECT{0, 0, 2, 2}, 0x00FF0000);
         Fill(dst, RECT{20, 10, 24, 12}, 0x0000FF00);
       }},
      {"target written through its memory, told where",
       [](IDirectDrawSurface7*, IDirectDrawSurface7* dst) {
         // read_surface_memory doesn't count as a change, so the write must be reported through
         // surface_written; otherwise the second copy would have no way to know that pixel (11, 7)
         // differs.
         ddraw::SurfaceMemory m;
         ASSERT_TRUE(ddraw::read_surface_memory(dst, &m));
         ddraw::write_pixel(m.bits + 7 * m.pitch + 11 * 4, 4, 0x00ABCDEF);
         ddraw::surface_written(dst, RECT{11, 7, 12, 8});
       }},
      {"target written through its memory for writing",
       [](IDirectDrawSurface7*, IDirectDrawSurface7* dst) {
         // Asking for the memory with get_surface_memory counts as a change by itself, so no place
         // is reported afterwards.
         ddraw::SurfaceMemory m;
         ASSERT_TRUE(ddraw::get_surface_memory(dst, &m));
         ddraw::write_pixel(m.bits + 13 * m.pitch + 22 * 4, 4, 0x00FEDCBA);
       }},
      {"source written through a lock of a rectangle",
       [](IDirectDrawSurface7* src, IDirectDrawSurface7*) { WriteRect(src, RECT{10, 8, 20, 14}, 0x00654321); }},
      {"both changed, more times than the surfaces keep apart",
       [](IDirectDrawSurface7* src, IDirectDrawSurface7* dst) {
         // The pairs i % 24 and i % 16 repeat only after 48 steps, so these are 40 different
         // single pixels, spread along diagonals and all inside the 24x16 surface.
         for (int i = 0; i < 40; ++i) Fill(dst, RECT{i % 24, i % 16, i % 24 + 1, i % 16 + 1}, 0x00FFFFFF);
         Fill(src, RECT{1, 12, 5, 16}, 0x000000FF);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<IDirectDrawSurface7> src{MakeSurface(dd.get(), 24, 16, PixelFormat::X8R8G8B8)};
    Ref<IDirectDrawSurface7> dst{MakeSurface(dd.get(), 24, 16, PixelFormat::X8R8G8B8)};
    WriteRaw(src.get(), [](DWORD x, DWORD y) { return y * 1000 + x; });
    RECT whole{0, 0, 24, 16};
    ASSERT_EQ(dst->BltFast(0, 0, src.get(), &whole, DDBLTFAST_WAIT), DD_OK);
    // Compared through Peek, since reading with ReadRaw would lock both surfaces, count as a
    // change and spoil the case where nothing happens.
    ASSERT_EQ(Peek(dst.get()), Peek(src.get()));
    c.change(src.get(), dst.get());
    // Taken after the change and before the second copy, so any difference later on comes from the
    // copy alone.
    const uint64_t before = Generation(dst.get());
    // Tied to the text of the first case, so renaming that case means changing this string too.
    const bool changed = std::string(c.what) != "nothing";
    ASSERT_EQ(dst->BltFast(0, 0, src.get(), &whole, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(Peek(dst.get()), Peek(src.get()));
    // Equal pixels alone wouldn't show that the copy was skipped, because rewriting the same
    // values looks identical; the unchanged counter does.
    if (!changed) { EXPECT_EQ(Generation(dst.get()), before); }
    else EXPECT_NE(Generation(dst.get()), before);
  }
}

// Text drawn through a device context over a copy is taken away by the same copy made again.
TEST_F(SurfaceTest, TextOverACopyIsUndoneByTheCopyAgain) {
  Ref<IDirectDrawSurface7> src{MakeSurface(dd.get(), 64, 32, PixelFormat::X8R8G8B8)};
  Ref<IDirectDrawSurface7> dst{MakeSurface(dd.get(), 64, 32, PixelFormat::X8R8G8B8)};
  WriteRaw(src.get(), [](DWORD x, DWORD y) { return 0x00202020u + y * 256 + x; });
  ASSERT_EQ(dst->BltFast(0, 0, src.get(), nullptr, DDBLTFAST_WAIT), DD_OK);
  HDC dc = nullptr;
  ASSERT_EQ(dst->GetDC(&dc), DD_OK);
  SetTextColor(dc, RGB(255, 255, 255));
  // Only the glyph pixels change, so what the second copy has to repair is the drawn text and not
  // a filled box.
  SetBkMode(dc, TRANSPARENT);
  ASSERT_TRUE(TextOutA(dc, 30, 10, "Wg", 2));
  ASSERT_EQ(dst->ReleaseDC(dc), DD_OK);
  // Makes sure the text really altered the target; otherwise the last comparison would hold
  // without the second copy doing anything.
  ASSERT_NE(Peek(dst.get()), Peek(src.get()));
  ASSERT_EQ(dst->BltFast(0, 0, src.get(), nullptr, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(Peek(dst.get()), Peek(src.get()));
}

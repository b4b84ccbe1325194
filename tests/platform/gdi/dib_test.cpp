/*
 * Draws small generated DIBs onto DirectDraw surfaces with StretchDIBits and compares the surface
 * memory pixel by pixel, then registers font files from a temporary game folder. Fill writes the
 * colours of Expected into a Dib, and the checks ask Expected again for the matching surface
 * position, so picture and check share one formula. The tests that look at pixels release the DC
 * before they call ReadRaw. The font test changes the game folder, which is state of the whole
 * process, and sets it back to empty at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/ddraw/surface_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/path.h"

using namespace ddtest;
using ddraw::PixelFormat;

namespace {

// A DIB with its header and colour table in one block, rows padded to 32 bits.
struct Dib {
  std::vector<uint8_t> info;
  std::vector<uint8_t> bits;
  int stride = 0;
  Dib(int w, int h, int bpp, bool bottom_up) {
    // Room for 256 colour entries is reserved at every depth, so any 8-bit index stays inside the
    // block.
    info.assign(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    // A positive biHeight says that the first row in memory is the bottom of the picture, a
    // negative one that it is the top.
    hdr->biHeight = bottom_up ? h : -h;
    hdr->biPlanes = 1;
    hdr->biBitCount = static_cast<WORD>(bpp);
    hdr->biCompression = BI_RGB;
    // Rounds the bits of a row up to whole 32-bit words. 5 pixels of 24 bits are 120 bits: (120 +
    // 31) / 32 = 4 words, 16 bytes. At 8 bits, 40 bits give 2 words, 8 bytes.
    stride = ((w * bpp + 31) / 32) * 4;
    bits.assign(static_cast<size_t>(stride) * h, 0);
  }
  const BITMAPINFO* bmi() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
  RGBQUAD* colours() { return reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER)); }
  // Counts rows in memory order; turning a picture row into a memory row is left to Fill.
  uint8_t* row(int memory_row) { return bits.data() + static_cast<size_t>(memory_row) * stride; }
};

// The colour of the DIB's pixel (x, y) counted from the top of the picture.
uint32_t Expected(int x, int y) { return 0xFF000000u | (static_cast<uint32_t>(x * 40) << 16) | (y * 60u << 8) | 0x11; }

// Expects the w, h, bpp and bottom_up the Dib was built with, since nothing is checked against its
// header. A depth other than 32, 24 or 8 leaves the bits zero.
void Fill(Dib& dib, int w, int h, int bpp, bool bottom_up) {
  for (int y = 0; y < h; ++y) {
    // With h = 4, picture row 0 of a bottom-up DIB goes to memory row 3 and picture row 3 to
    // memory row 0.
    uint8_t* r = dib.row(bottom_up ? h - 1 - y : y);
    for (int x = 0; x < w; ++x) {
      uint32_t c = Expected(x, y);
      if (bpp == 32) std::memcpy(r + 4 * x, &c, 4);
      if (bpp == 24) {
        // Blue, green, red: the lowest byte of the colour comes first in memory.
        r[3 * x] = static_cast<uint8_t>(c);
        r[3 * x + 1] = static_cast<uint8_t>(c >> 8);
        r[3 * x + 2] = static_cast<uint8_t>(c >> 16);
      }
      if (bpp == 8) {
        // Each pixel gets a colour entry of its own, so w * h must not exceed 256, or later pixels
        // would replace the colours of earlier ones. In a 5 x 4 picture the pixel (2, 1) uses
        // entry 7.
        auto i = static_cast<uint8_t>(y * w + x);
        r[x] = i;
        dib.colours()[i] = RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
      }
    }
  }
}

}  // namespace

TEST(StretchDIBits, BottomUpAndTopDownDibsLandTheRightWayUp) {
  Ref<IDirectDraw7> dd{MakeDirectDraw()};
  struct Case {
    int bpp;
    bool bottom_up;
    PixelFormat target;
  };
  const Case cases[] = {{32, true, PixelFormat::X8R8G8B8}, {24, true, PixelFormat::X8R8G8B8},
                        {8, true, PixelFormat::X8R8G8B8},  {32, false, PixelFormat::X8R8G8B8},
                        {32, true, PixelFormat::R5G6B5},   {24, false, PixelFormat::X1R5G5B5}};
  // The size keeps x * 40 and y * 60 within one byte (at most 160 and 180), and a width of 5 gives
  // the 24-bit and 8-bit rows padding, so a wrong stride would shift the picture.
  const int w = 5, h = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " bits, bottom-up " << c.bottom_up << ", "
                                    << ddraw::format_info(c.target).name);
    Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 12, 9, c.target)};
    Dib dib(w, h, c.bpp, c.bottom_up);
    Fill(dib, w, h, c.bpp, c.bottom_up);
    HDC dc = nullptr;
    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    EXPECT_EQ(StretchDIBits(dc, 3, 2, w, h, 0, 0, w, h, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY), h);
    s->ReleaseDC(dc);
    const ddraw::FormatInfo& f = ddraw::format_info(c.target);
    std::vector<uint32_t> raw = ReadRaw(s.get());
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 12; ++x) {
        // The surface is larger than the picture on all four sides, so a draw that is shifted or
        // too large shows up outside this rectangle.
        bool inside = x >= 3 && x < 3 + w && y >= 2 && y < 2 + h;
        uint32_t want = inside ? ddraw::pack_argb(f, Expected(x - 3, y - 2)) : 0;
        // White with alpha 0, packed for the target format, serves as the mask, so both sides are
        // compared on the bits the colour channels occupy.
        ASSERT_EQ(raw[y * 12 + x] & ddraw::pack_argb(f, 0x00FFFFFF), want & ddraw::pack_argb(f, 0x00FFFFFF))
            << x << "," << y;
      }
  }
}

// The return value counts the two lines that reach the surface, not the four that were asked for.
TEST(StretchDIBits, ScalesAndClipsToTheSurface) {
  Ref<IDirectDraw7> dd{MakeDirectDraw()};
  Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 8, 6, PixelFormat::X8R8G8B8)};
  // A filler other than zero shows whether the pixels outside the drawn corner keep their old
  // contents.
  WriteRaw(s.get(), [](DWORD, DWORD) { return 0xDEADBEEFu; });
  Dib dib(2, 2, 32, true);
  Fill(dib, 2, 2, 32, true);
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  // 2 x 2 doubled to 4 x 4 at (6, 4): only a 2 x 2 corner is on the surface.
  EXPECT_EQ(StretchDIBits(dc, 6, 4, 4, 4, 0, 0, 2, 2, dib.bits.data(), dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 2);
  s->ReleaseDC(dc);
  std::vector<uint32_t> raw = ReadRaw(s.get());
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      // Doubling spreads source pixel (0, 0) over columns 6 to 7 and rows 4 to 5, which is the
      // whole visible part, so no other source colour may appear.
      uint32_t want = (x >= 6 && y >= 4) ? ddraw::pack_argb(ddraw::format_info(PixelFormat::X8R8G8B8), Expected(0, 0))
                                         : 0xDEADBEEFu;
      EXPECT_EQ(raw[y * 8 + x], want) << x << "," << y;
    }
}

// Each call spoils one aspect of a plain 4 x 4 copy and expects 0 lines in return.
TEST(StretchDIBits, RefusesBadArguments) {
  Ref<IDirectDraw7> dd{MakeDirectDraw()};
  Ref<IDirectDrawSurface7> s{MakeSurface(dd.get(), 8, 8, PixelFormat::X8R8G8B8)};
  Dib dib(4, 4, 32, true);
  HDC dc = nullptr;
  ASSERT_EQ(s->GetDC(&dc), DD_OK);
  const void* bits = dib.bits.data();
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 4, 4, 0, 0, 4, 4, bits, dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, nullptr, dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, bits, nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
  // Asks for 5 source columns of a DIB that has 4.
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 5, 4, bits, dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
  // The size fits the DIB but the start does not: from (2, 2) the source would reach to 6 in both
  // directions.
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 2, 2, 4, 4, bits, dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
  // A raster operation other than SRCCOPY is refused.
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, bits, dib.bmi(), DIB_RGB_COLORS, 0x00EE0086), 0);
  auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(dib.info.data());
  hdr->biBitCount = 4;
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, bits, dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
  // The depth goes back to 32 before the compression changes, so that the next refusal can only
  // come from the compression.
  hdr->biBitCount = 32;
  hdr->biCompression = 1;  // run-length encoded
  EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, 4, bits, dib.bmi(), DIB_RGB_COLORS, SRCCOPY), 0);
  s->ReleaseDC(dc);
}

TEST(FontResources, AddsAFontFileOfTheGameFolder) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/gdi_fonts_XXXXXX";
  // mkdtemp writes the final name over the X characters, which is why the template is a writable
  // array and not a pointer to a literal.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  fs::path dir(tmpl);
  // Any TrueType file of the machine stands in for the game's font file.
  HFONT probe = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  ASSERT_NE(probe, nullptr);
  DeleteObject(probe);
  const char* candidates[] = {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                              "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"};
  fs::path source;
  // If both files exist the later one is taken; if neither does, source stays empty and the test
  // is skipped.
  for (const char* c : candidates)
    if (fs::exists(c)) source = c;
  if (source.empty()) GTEST_SKIP() << "no TrueType file to copy";
  fs::copy_file(source, dir / "Game.TTF");
  // The font calls below give bare file names, which are looked up in this folder.
  platform::SetGameFolder(dir.string());
  EXPECT_GE(AddFontResourceA("game.ttf"), 1);  // found without regard to case
  EXPECT_EQ(AddFontResourceA("missing.ttf"), 0);
  EXPECT_EQ(AddFontResourceA(""), 0);
  EXPECT_EQ(AddFontResourceA(nullptr), 0);
  EXPECT_TRUE(RemoveFontResourceA("game.ttf"));

  // A font file replaced by a link leading outside the game folder after the folder was listed
  // is not read (the faces are read through the path layer's open, not by name).
  char outsideTmpl[] = "/tmp/gdi_fonts_outside_XXXXXX";
  ASSERT_NE(mkdtemp(outsideTmpl), nullptr);
  const fs::path outside(outsideTmpl);
  fs::copy_file(source, outside / "other.ttf");
  fs::copy_file(source, dir / "Second.ttf");
  ASSERT_TRUE(platform::TranslatePath("second.ttf").ok);  // lists the folder
  // The order matters: the name is looked up while it is still a plain file, and only then does a
  // link take its place.
  fs::remove(dir / "Second.ttf");
  fs::create_symlink(outside / "other.ttf", dir / "Second.ttf");
  // The link leads to a usable font file, so the 0 comes from refusing the link and not from
  // unreadable data.
  EXPECT_EQ(AddFontResourceA("second.ttf"), 0);
  // Resets the folder before it is deleted, so that later tests do not look for files in a folder
  // that is gone.
  platform::SetGameFolder("");
  fs::remove_all(dir);
  fs::remove_all(outside);
}

/*
 * Checks the GDI text calls by drawing onto a small DirectDraw surface and measuring which pixels
 * changed. The Draw method of TextTest clears the surface, draws and measures a text in one DC,
 * releases that DC and lets InkOf find the box around the changed pixels. The tests compare such
 * boxes with each other and with the reported extent instead of with stored pictures. Font lookup,
 * the code page and a DC without a surface are checked by direct calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ddraw/surface_memory.h"
#include "platform/ddraw/surface_helpers.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

using namespace ddtest;
using ddraw::PixelFormat;

namespace {

// InkOf compares all 32 bits with this value, top byte included, so clearing and comparing have to
// use the same constant.
constexpr uint32_t kBackground = 0x00000000;

// A positive height asks for the cell height, a negative one for the em height. The caller owns
// the font and gives it back with DeleteObject.
HFONT MakeFont(int height, int weight = FW_DONTCARE, bool italic = false, bool underline = false,
               const char* face = "Arial") {
  return CreateFontA(height, 0, 0, 0, weight, italic, underline, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// Bounds of the pixels that differ from the background.
struct Ink {
  // The starting edges are inside out, so the first differing pixel sets all four. Right and
  // bottom are exclusive. Without ink the count is 0, left stays at 1 << 30 and right at -1, so
  // the edges mean something only when count is above 0.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
// The rectangle must lie within the picture, as the index is not checked. A single differing pixel
// at (10, 7) gives left 10, right 11, top 7, bottom 8 and count 1.
Ink InkOf(const std::vector<uint32_t>& raw, int w, uint32_t background, RECT within) {
  Ink ink;
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x)
      if (raw[y * w + x] != background) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y + 1);
        ++ink.count;
      }
  return ink;
}

class TextTest : public ::testing::Test {
 protected:
  static constexpr int W = 320, H = 80;
  void SetUp() override {
    surface.p = MakeSurface(dd.get(), W, H, PixelFormat::X8R8G8B8);
    Clear();
  }
  void Clear() {
    WriteRaw(surface.get(), [](DWORD, DWORD) { return kBackground; });
  }
  std::vector<uint32_t> Pixels() { return ReadRaw(surface.get()); }
  // Draws with a font and returns the ink and the extent the same context reports.
  Ink Draw(HFONT font, const char* text, int x, int y, SIZE* extent, int mode = TRANSPARENT) {
    // Wipes the previous drawing, so that the ink belongs to this call alone.
    Clear();
    HDC dc = nullptr;
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns Ink.
    EXPECT_EQ(surface->GetDC(&dc), DD_OK);
    EXPECT_NE(SelectObject(dc, font), nullptr);
    SetTextColor(dc, RGB(255, 255, 255));
    // Shows only in OPAQUE mode. It differs from kBackground, so a filled box counts as ink.
    SetBkColor(dc, RGB(0, 0, 255));
    SetBkMode(dc, mode);
    EXPECT_TRUE(TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text))));
    // Measured while the font is still selected, so the extent belongs to the text just drawn.
    EXPECT_TRUE(GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), extent));
    EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
    return InkOf(Pixels(), W, kBackground, RECT{0, 0, W, H});
  }

  // Members are destroyed in reverse order, so the surface reference goes before the DirectDraw
  // object it was made from.
  Ref<IDirectDraw7> dd{MakeDirectDraw()};
  Ref<IDirectDrawSurface7> surface;
};

}  // namespace

TEST(Fonts, ArialResolvesToAMetricCompatibleFace) {
  LOGFONTA lf{};
  lf.lfHeight = -16;
  std::strcpy(lf.lfFaceName, "Arial");
  auto font = gdi::Font::Create(lf);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->file().find("LiberationSans"), std::string::npos) << font->file();
  // Only the weight changes, yet the result has to come from a different file, one with Bold in
  // its name.
  lf.lfWeight = FW_BOLD;
  auto bold = gdi::Font::Create(lf);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(bold->file().find("Bold"), std::string::npos) << bold->file();
}

TEST_F(TextTest, HeightSignSelectsCharacterOrCellHeight) {
  // At 1.117 em, -16 gives 17.9 and so a cell of 18, and -22 gives 24.6 and so 25. The last two
  // cases show that huge heights are limited to 1000: as a cell that is 1000, as an em it is 1117.
  // INT32_MIN also has no positive counterpart in an int, so a plain negation would overflow.
  struct Case {
    int height;
    int cell;  // expected cy
  };
  // A positive height is the cell; a negative one the em, whose cell is larger (Liberation Sans:
  // ascent + descent = 1.117 em).
  const Case cases[] = {{16, 16}, {14, 14}, {-16, 18}, {-22, 25}, {1 << 30, 1000}, {INT32_MIN, 1117}};
  int width_pos16 = 0, width_neg16 = 0;
  for (const Case& c : cases) {
    HFONT f = MakeFont(c.height);
    ASSERT_NE(f, nullptr);
    SIZE extent{};
    Draw(f, "Hamburgefonstiv", 4, 4, &extent);
    EXPECT_EQ(extent.cy, c.cell) << c.height;
    if (c.height == 16) width_pos16 = extent.cx;
    if (c.height == -16) width_neg16 = extent.cx;
    DeleteObject(f);
  }
  // For a cell of 16 the em is only about 14.3 (16 / 1.117), so the same text comes out narrower
  // than with an em of 16.
  EXPECT_LT(width_pos16, width_neg16);
}

TEST_F(TextTest, ExtentEqualsTheDrawnBox) {
  for (int height : {-16, 14, -22}) {
    SCOPED_TRACE(height);
    HFONT f = MakeFont(height);
    SIZE extent{};
    // OPAQUE fills exactly the extent with the background colour.
    Ink box = Draw(f, "Wxyz 123, AV!", 10, 7, &extent, OPAQUE);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right - box.left, extent.cx);
    EXPECT_EQ(box.bottom - box.top, extent.cy);
    // Transparent text lies inside that box.
    Ink ink = Draw(f, "Wxyz 123, AV!", 10, 7, &extent, TRANSPARENT);
    // Without this check an empty drawing would pass the four comparisons below, because the
    // starting edges of Ink satisfy them all.
    EXPECT_GT(ink.count, 0);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + extent.cx);
    EXPECT_GE(ink.top, 7);
    EXPECT_LE(ink.bottom, 7 + extent.cy);
    DeleteObject(f);
  }
}

TEST_F(TextTest, WeightItalicAndUnderlineChangeTheText) {
  SIZE e{};
  HFONT plain = MakeFont(-16), bold = MakeFont(-16, FW_BOLD), italic = MakeFont(-16, FW_NORMAL, true),
        under = MakeFont(-16, FW_NORMAL, false, true);
  Ink p = Draw(plain, "Mmmm", 4, 4, &e);
  // Each Draw overwrites e, so the plain width is saved before the bold text is measured.
  const int plain_width = e.cx;
  Ink b = Draw(bold, "Mmmm", 4, 4, &e);
  EXPECT_GT(b.count, p.count);
  EXPECT_GT(e.cx, plain_width);
  // The comma operator runs Draw first and then reads the pixels, which stay on the surface until
  // the next Draw clears it.
  std::vector<uint32_t> plain_pixels = (Draw(plain, "lll", 4, 4, &e), Pixels());
  Draw(italic, "lll", 4, 4, &e);
  // Whole pictures are compared, since a slant need not change the width or the amount of ink.
  EXPECT_NE(Pixels(), plain_pixels);
  // Underline: one more run of ink below the baseline, as wide as the text.
  Ink u = Draw(under, "Mmmm", 4, 4, &e);
  // The letters of "Mmmm" have no descenders, so ink below the plain text can only come from the
  // line.
  EXPECT_GT(u.bottom, p.bottom);
  // Letters may leave a little space at either side of their advance; the line has to cover the
  // full extent.
  EXPECT_EQ(u.left, 4);
  EXPECT_EQ(u.right, 4 + e.cx);
  for (HFONT f : {plain, bold, italic, under}) EXPECT_TRUE(DeleteObject(f));
}

TEST_F(TextTest, ClippedTextStaysInsideItsRectangle) {
  HFONT f = MakeFont(-22);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  SelectObject(dc, f);
  SetTextColor(dc, RGB(255, 255, 0));
  SetBkMode(dc, TRANSPARENT);
  // The text starts at (5, 5), left of and above this rectangle. Its cell of 25 rows ends at row
  // 30, below the rectangle's 22, and eight wide letters run past column 60, so there is plenty to
  // cut.
  RECT clip{20, 10, 60, 22};
  ASSERT_TRUE(ExtTextOutA(dc, 5, 5, ETO_CLIPPED, &clip, "WWWWWWWW", 8, nullptr));
  // Text reaching beyond the surface edges is cut there.
  ASSERT_TRUE(ExtTextOutA(dc, W - 12, H - 10, 0, nullptr, "WWWW", 4, nullptr));
  // Starts left of column 0, and from row 72 its cell runs past the last row, 79.
  ASSERT_TRUE(ExtTextOutA(dc, -30, H - 8, 0, nullptr, "WWWW", 4, nullptr));
  surface->ReleaseDC(dc);
  std::vector<uint32_t> px = Pixels();
  Ink inside = InkOf(px, W, kBackground, clip);
  EXPECT_GT(inside.count, 0);
  // Leaves out the right 40 columns and the bottom 30 rows, where the two texts that cross the
  // surface edges lie. What remains can only be ink of the clipped call.
  Ink middle = InkOf(px, W, kBackground, RECT{0, 0, W - 40, H - 30});
  EXPECT_GE(middle.left, clip.left);
  EXPECT_LE(middle.right, clip.right);
  EXPECT_GE(middle.top, clip.top);
  EXPECT_LE(middle.bottom, clip.bottom);
  // ETO_OPAQUE fills the rectangle with the background colour.
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  SetBkColor(dc, RGB(0, 0, 255));
  RECT fill{100, 30, 110, 40};
  // There are no characters to draw, so the fill is the only thing this call can change.
  ASSERT_TRUE(ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &fill, "", 0, nullptr));
  surface->ReleaseDC(dc);
  px = Pixels();
  // RGB(0, 0, 255) keeps blue in its third byte, while the surface keeps it in the lowest. Without
  // the conversion the pixel would read 0xFF0000.
  EXPECT_EQ(px[35 * W + 105] & 0xFFFFFF, 0x0000FFu);
  // Column 110 is the exclusive right edge of the rectangle and stays untouched.
  EXPECT_EQ(px[35 * W + 110] & 0xFFFFFF, kBackground);
  DeleteObject(f);
}

TEST_F(TextTest, BytesAreWindows1250) {
  // The first three bytes are Š, ą and č. In Windows-1252 0xB9 and 0xE8 are other characters, so
  // these two tell the code pages apart; 0x8A is Š in both.
  EXPECT_EQ(gdi::cp1250_to_unicode(0x8A), 0x0160u);
  EXPECT_EQ(gdi::cp1250_to_unicode(0xB9), 0x0105u);
  EXPECT_EQ(gdi::cp1250_to_unicode(0xE8), 0x010Du);
  // The code page assigns no character to 0x81, which is reported as 0.
  EXPECT_EQ(gdi::cp1250_to_unicode(0x81), 0u);
  HFONT f = MakeFont(-22);
  SIZE e{};
  // "Š" and "S" differ only by the caron above: same advance, more ink, higher top.
  Ink caron = Draw(f, "\x8A", 10, 10, &e);
  const int caron_width = e.cx;
  Ink plain = Draw(f, "S", 10, 10, &e);
  EXPECT_EQ(caron_width, e.cx);
  EXPECT_GT(caron.count, plain.count);
  EXPECT_LT(caron.top, plain.top);
  DeleteObject(f);
}

TEST_F(TextTest, TextOnOtherFormatsUsesTheirChannels) {
  Ref<IDirectDrawSurface7> s565{MakeSurface(dd.get(), 64, 32, PixelFormat::R5G6B5)};
  HFONT f = MakeFont(-20, FW_BOLD);
  HDC dc = nullptr;
  ASSERT_EQ(s565->GetDC(&dc), DD_OK);
  SelectObject(dc, f);
  SetTextColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 2, 2, "I", 1);
  s565->ReleaseDC(dc);
  bool solid_red = false;
  for (uint32_t v : ReadRaw(s565.get())) {
    // The mask covers the green and blue bits of R5G6B5. Partly covered edge pixels are held to it
    // as well, so blending must not spill into other channels.
    EXPECT_EQ(v & 0x07FF, 0u);  // only red
    // 0xF800 is red with all five bits set. One such pixel is enough, and the stem of a bold "I"
    // is wide enough to cover some completely.
    solid_red |= v == 0xF800;
  }
  EXPECT_TRUE(solid_red);
  DeleteObject(f);
}

TEST_F(TextTest, BadArgumentsFailQuietly) {
  HFONT f = MakeFont(-16);
  SIZE e{};
  // Not null, but not a handle that GDI gave out either, so a test for null alone would not refuse
  // it.
  auto bogus = reinterpret_cast<HDC>(&e);
  EXPECT_FALSE(TextOutA(nullptr, 0, 0, "x", 1));
  EXPECT_FALSE(TextOutA(bogus, 0, 0, "x", 1));
  EXPECT_FALSE(GetTextExtentPoint32A(bogus, "x", 1, &e));
  EXPECT_EQ(SelectObject(bogus, f), nullptr);
  // Failure values differ by call: 0 for the background mode, CLR_INVALID for the text colour,
  // null for SelectObject.
  EXPECT_EQ(SetBkMode(bogus, OPAQUE), 0);
  EXPECT_EQ(SetTextColor(bogus, 0), CLR_INVALID);
  EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(&e)));
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
  HDC dc = nullptr;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(&e)), nullptr);
  EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOutA(dc, 0, 0, "x", -1));
  EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", 1, nullptr));
  // A font deleted while selected keeps drawing in that context.
  HGDIOBJ previous = SelectObject(dc, f);
  // A DC starts with a default font selected, so there is something to put back later.
  EXPECT_NE(previous, nullptr);
  EXPECT_TRUE(DeleteObject(f));
  EXPECT_TRUE(GetTextExtentPoint32A(dc, "abc", 3, &e));
  // 18 is the cell of the -16 font, which shows that the deleted font is still the one being
  // measured.
  EXPECT_EQ(e.cy, 18);
  EXPECT_TRUE(TextOutA(dc, 0, 0, "abc", 3));
  // The default font comes back.
  EXPECT_NE(SelectObject(dc, previous), nullptr);
  surface->ReleaseDC(dc);
  EXPECT_FALSE(TextOutA(dc, 0, 0, "x", 1));  // released
}

// The DC of GetDC(nullptr) has no surface behind it: fonts can be selected and texts measured, but
// TextOutA reports failure.
TEST(WindowDc, MeasuresButDoesNotDraw) {
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  LOGFONTA lf{};
  lf.lfHeight = 14;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "Arial");
  HFONT f = CreateFontIndirectA(&lf);
  ASSERT_NE(f, nullptr);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE e{};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "Hello", 5, &e));
  EXPECT_EQ(e.cy, 14);
  EXPECT_GT(e.cx, 20);
  SIZE none{};
  // An empty text is a valid request and has no width.
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "", 0, &none));
  EXPECT_EQ(none.cx, 0);
  EXPECT_FALSE(TextOutA(dc, 0, 0, "Hello", 5));
  SelectObject(dc, old);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  // The first release ended the handle, so a second one reports 0.
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
  DeleteObject(f);
}

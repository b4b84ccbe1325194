// The pre-rendered glyph sets: advance tables, and what each drawing writes (and leaves alone).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "game/engine/base/aRenderedFont.h"
#include "game/engine/base/aRenderedFontTables.h"

namespace {

namespace t = aRenderedFontTables;
using DrawFn = uint8_t* (*)(uint8_t*, int32_t, int32_t);
using AdvanceFn = int32_t (*)(int32_t);

struct SetCase {
    const char* name;
    DrawFn draw;
    AdvanceFn advance;
    const aRenderedFontData::Set* data;
    int rows;
    int codeLimit;  // codes at or above this have no glyph
};

const SetCase kSets[] = {
    {"1000005", aRenderedFont::Glyph1000005, aRenderedFont::Advance1000005, &aRenderedFontData::k1000005, 19, 256},
    {"1000006", aRenderedFont1::Glyph1000006, aRenderedFont::Advance1000006, &aRenderedFontData::k1000006, 33,
     t::kWideLimit},
    {"1000007", aRenderedFont1::Glyph1000007, aRenderedFont::Advance1000007, &aRenderedFontData::k1000007, 21, 256},
};

// A buffer of 33 rows plus a margin on every side, filled with a canary word; the glyph is drawn
// at (kMargin, kMargin). Drawing twice with two canaries tells every written word apart, even
// one that happens to equal a canary.
constexpr int kMargin = 4;
constexpr int kCols = 40 + 2 * kMargin;
constexpr int kRows = 33 + 2 * kMargin;

struct Drawn {
    uint8_t* result = nullptr;       // what the drawing returned, rebased to buffer a
    std::vector<uint32_t> a, b;      // buffers after drawing on canary A and canary B
    uint8_t* origin = nullptr;

    bool Written(int row, int col) const {
        const size_t i = size_t((row + kMargin) * kCols + col + kMargin);
        return a[i] != 0xA5A5A5A5u || b[i] != 0x5A5A5A5Au;
    }
    uint32_t Value(int row, int col) const { return a[size_t((row + kMargin) * kCols + col + kMargin)]; }
};

Drawn DrawOn(DrawFn draw, int32_t code, int pitchWords = kCols) {
    Drawn d;
    d.a.assign(size_t(kCols * kRows), 0xA5A5A5A5u);
    d.b.assign(size_t(kCols * kRows), 0x5A5A5A5Au);
    uint8_t* pa = reinterpret_cast<uint8_t*>(d.a.data() + kMargin * kCols + kMargin);
    uint8_t* pb = reinterpret_cast<uint8_t*>(d.b.data() + kMargin * kCols + kMargin);
    d.result = draw(pa, pitchWords * 4, code);
    draw(pb, pitchWords * 4, code);
    d.origin = pa;
    return d;
}

TEST(GlyphAdvances, KnownValuesInBytes) {
    struct Case { AdvanceFn f; int32_t code; int32_t bytes; };
    const Case cases[] = {
        {aRenderedFont::Advance1000005, 32, 16},  {aRenderedFont::Advance1000005, 160, 4},
        {aRenderedFont::Advance1000005, 65, 36},  {aRenderedFont::Advance1000005, 137, 56},
        {aRenderedFont::Advance1000005, 255, 28}, {aRenderedFont::Advance1000005, 31, 0},
        {aRenderedFont::Advance1000006, 32, 24},  {aRenderedFont::Advance1000006, 65, 76},
        {aRenderedFont::Advance1000006, 77, 100}, {aRenderedFont::Advance1000006, 198, 100},
        {aRenderedFont::Advance1000006, 97, 0},   {aRenderedFont::Advance1000006, 268, 68},
        {aRenderedFont::Advance1000006, 1064, 108}, {aRenderedFont::Advance1000006, 1037, 0},
        {aRenderedFont::Advance1000007, 32, 16},  {aRenderedFont::Advance1000007, 65, 48},
        {aRenderedFont::Advance1000007, 97, 0},   {aRenderedFont::Advance1000007, 198, 64},
        {aRenderedFont::Advance1000007, 46, 12},  {aRenderedFont::Advance1000007, 192, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(c.code), c.bytes) << "code " << c.code;
    for (const SetCase& s : kSets)
        for (int32_t code : {0, -1, -1000, 256 * 1000, 65535}) EXPECT_EQ(s.advance(code), 0) << s.name << " " << code;
}

TEST(GlyphAdvances, RepertoireOfEachSet) {
    int with5 = 0, with6 = 0, with7 = 0, wide6 = 0;
    for (int c = 0; c < 256; ++c) {
        with5 += aRenderedFont::Advance1000005(c) != 0;
        with6 += aRenderedFont::Advance1000006(c) != 0;
        with7 += aRenderedFont::Advance1000007(c) != 0;
        // Sets 1000006 and 1000007 have the same byte codes.
        EXPECT_EQ(aRenderedFont::Advance1000006(c) != 0, aRenderedFont::Advance1000007(c) != 0) << c;
        EXPECT_EQ(aRenderedFont::Advance1000005(c) != 0, c >= 32) << c;
    }
    for (int c = 256; c < 2000; ++c) wide6 += aRenderedFont::Advance1000006(c) != 0;
    EXPECT_EQ(with5, 224);
    EXPECT_EQ(with6, 90);
    EXPECT_EQ(with7, 90);
    EXPECT_EQ(wide6, 51);
    for (int c = 'a'; c <= 'z'; ++c) EXPECT_EQ(aRenderedFont::Advance1000006(c), 0);
}

// Every code of every set: the drawing moves by exactly the advance lookup, writes only inside
// its cell (rows of the set, columns below the advance), writes the words of its data, and a
// code without a glyph writes nothing.
TEST(GlyphDrawing, EveryCodeStaysInItsCellAndMovesByItsAdvance) {
    for (const SetCase& s : kSets) {
        int glyphs = 0;
        for (int32_t code = -2; code < s.codeLimit + 2; ++code) {
            const Drawn d = DrawOn(s.draw, code);
            const int32_t advance = s.advance(code);
            ASSERT_EQ(d.result - d.origin, advance) << s.name << " code " << code;
            glyphs += advance != 0;
            int written = 0;
            for (int r = -kMargin; r < kRows - kMargin; ++r)
                for (int c = -kMargin; c < kCols - kMargin; ++c) {
                    if (!d.Written(r, c)) continue;
                    ++written;
                    ASSERT_TRUE(r >= 0 && r < s.rows && c >= 0 && c < advance / 4)
                        << s.name << " code " << code << " wrote row " << r << " col " << c;
                    EXPECT_NE(d.Value(r, c), 0u);
                }
            if (advance == 0) {
                EXPECT_EQ(written, 0) << s.name << " " << code;
            }
        }
        EXPECT_EQ(glyphs, s.data->glyphCount) << s.name;
    }
}

TEST(GlyphDrawing, WordsAreTheGlyphDataAtThePitch) {
    // Code 65 of set 1000006 at the line image pitch and at a narrow pitch: the same words at
    // row * pitch + 4 * column, and each position of the data occurs once.
    const aRenderedFontData::Set& set = aRenderedFontData::k1000006;
    const aRenderedFontData::Glyph* a = nullptr;
    for (int i = 0; i < set.glyphCount; ++i)
        if (set.glyphs[i].code == 65) a = &set.glyphs[i];
    ASSERT_NE(a, nullptr);
    ASSERT_GT(a->count, 100u);
    std::vector<uint32_t> line(800 * 33 + 16, 0xEEEEEEEEu);
    uint8_t* start = reinterpret_cast<uint8_t*>(line.data());
    EXPECT_EQ(aRenderedFont1::Glyph1000006(start, 3200, 65), start + 76);
    std::set<int> positions;
    for (uint32_t i = 0; i < a->count; ++i) {
        const aRenderedFontData::Pixel& p = set.pixels[a->first + i];
        EXPECT_TRUE(positions.insert(p.row * 100 + p.column).second);
        EXPECT_EQ(line[size_t(p.row) * 800 + p.column], p.value);
    }
    size_t changed = 0;
    for (uint32_t w : line) changed += w != 0xEEEEEEEEu;
    EXPECT_EQ(changed, size_t(a->count));

    const Drawn narrow = DrawOn(aRenderedFont1::Glyph1000006, 65);
    for (uint32_t i = 0; i < a->count; ++i) {
        const aRenderedFontData::Pixel& p = set.pixels[a->first + i];
        EXPECT_EQ(narrow.Value(p.row, p.column), p.value);
    }
}

TEST(GlyphDrawing, Set1000006UsesItsRowsAndFullWidth) {
    for (const t::RowSpan& span : t::kRows1000006)
        for (int code = span.lo; code <= span.hi; ++code) {
            const Drawn d = DrawOn(aRenderedFont1::Glyph1000006, code);
            const int width = aRenderedFont::Advance1000006(code) / 4;
            int top = 99, bottom = -1, left = 99, right = -1;
            for (int r = 0; r < 33; ++r)
                for (int c = 0; c < width; ++c)
                    if (d.Written(r, c)) {
                        top = std::min(top, r); bottom = std::max(bottom, r);
                        left = std::min(left, c); right = std::max(right, c);
                    }
            EXPECT_EQ(top, span.first) << code;
            EXPECT_EQ(bottom, span.last) << code;
            EXPECT_EQ(left, 0) << code;
            EXPECT_EQ(right, width - 1) << code;
        }
    // The space moves without writing; 200 and 268 share an advance but not a picture.
    const Drawn space = DrawOn(aRenderedFont1::Glyph1000006, 32);
    EXPECT_EQ(space.result - space.origin, 24);
    EXPECT_NE(DrawOn(aRenderedFont1::Glyph1000006, 200).a, DrawOn(aRenderedFont1::Glyph1000006, 268).a);
}

TEST(GlyphDrawing, PixelStyles) {
    // Set 1000005: grey levels with alpha 1..255; sets 1000006 and 1000007 never write 0 and
    // lean to blue (blue at least red) wherever they are coloured.
    const aRenderedFontData::Set& s5 = aRenderedFontData::k1000005;
    for (int i = 0; i < s5.pixelCount; ++i) {
        const uint32_t v = s5.pixels[i].value;
        ASSERT_NE(v >> 24, 0u);
        ASSERT_EQ(v & 0xFF, (v >> 8) & 0xFF);
        ASSERT_EQ(v & 0xFF, (v >> 16) & 0xFF);
    }
    for (const aRenderedFontData::Set* s : {&aRenderedFontData::k1000006, &aRenderedFontData::k1000007})
        for (int i = 0; i < s->pixelCount; ++i) {
            const uint32_t v = s->pixels[i].value;
            ASSERT_NE(v, 0u);
            ASSERT_GE(v & 0xFF, (v >> 16) & 0xFF);
        }
    // Codes 128 and 144 of the subtitle set show the same box; drawing twice changes nothing.
    EXPECT_EQ(DrawOn(aRenderedFont::Glyph1000005, 128).a, DrawOn(aRenderedFont::Glyph1000005, 144).a);
    std::vector<uint32_t> once(800 * 33, 0), twice(800 * 33, 0);
    aRenderedFont1::Glyph1000006(reinterpret_cast<uint8_t*>(once.data()), 3200, 'Q');
    aRenderedFont1::Glyph1000006(reinterpret_cast<uint8_t*>(twice.data()), 3200, 'Q');
    aRenderedFont1::Glyph1000006(reinterpret_cast<uint8_t*>(twice.data()), 3200, 'Q');
    EXPECT_EQ(once, twice);
}

}  // namespace

namespace {

// Capitals of the subtitle set and of set 1000007 stand on their rows, accents reach higher.
TEST(GlyphDrawing, CapitalsAndAccentsStandOnTheirRows) {
    struct Case { DrawFn draw; int32_t code; int top, bottom, right, pixels; };
    const Case cases[] = {
        {aRenderedFont::Glyph1000005, 65, 4, 15, 8, -1},
        {aRenderedFont::Glyph1000005, 193, 1, 15, 8, -1},
        {aRenderedFont::Glyph1000005, 95, 14, 18, 9, 50},  // the low line: a full bar
        {aRenderedFont1::Glyph1000007, 65, 4, 17, 11, -1},
        {aRenderedFont1::Glyph1000007, 193, 0, 17, 12, -1},
        {aRenderedFont1::Glyph1000007, 95, 16, 20, 9, 50},
    };
    for (const Case& c : cases) {
        const Drawn d = DrawOn(c.draw, c.code);
        int top = 99, bottom = -1, left = 99, right = -1, written = 0;
        for (int r = 0; r < 33; ++r)
            for (int col = 0; col < 40; ++col)
                if (d.Written(r, col)) {
                    ++written;
                    top = std::min(top, r); bottom = std::max(bottom, r);
                    left = std::min(left, col); right = std::max(right, col);
                }
        EXPECT_EQ(top, c.top) << c.code;
        EXPECT_EQ(bottom, c.bottom) << c.code;
        EXPECT_EQ(left, 0) << c.code;
        EXPECT_EQ(right, c.right) << c.code;
        if (c.pixels >= 0) {
            EXPECT_EQ(written, c.pixels) << c.code;
        }
    }
}

}  // namespace

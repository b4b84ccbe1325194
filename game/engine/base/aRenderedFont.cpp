/*
 * Looks up advances and draws glyphs for three fixed glyph sets held in constant tables. The
 * advance functions read a table of pixel widths, while the drawing functions find a glyph through
 * an index by code and store its listed pixels. Codes outside a table or without a glyph advance
 * by 0 or draw nothing.
 */
#include "game/engine/base/aRenderedFont.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "game/engine/base/aRenderedFontTables.h"

namespace {

using aRenderedFontData::Set;
namespace tables = aRenderedFontTables;

// The tables hold pixels and callers want bytes, so an entry of 9 gives 36.
template <size_t n>
int32_t AdvanceBytes(const std::array<uint8_t, n>& table, int32_t code) {
    return code >= 0 && size_t(code) < n ? 4 * table[size_t(code)] : 0;
}

// Code -> index of its glyph in the set, -1 without one.
template <int limit>
struct Index {
    // The glyph list is sparse, so every code starts at -1; if a code occurred twice, the later
    // entry would win.
    explicit Index(const Set& set) {
        slot.fill(-1);
        for (int i = 0; i < set.glyphCount; ++i)
            if (set.glyphs[i].code >= 0 && set.glyphs[i].code < limit) slot[size_t(set.glyphs[i].code)] = int16_t(i);
    }
    std::array<int16_t, limit> slot;
};

// One index per set: the set is a template argument so that each drawing has its own.
template <int limit, const Set& set>
uint8_t* Draw(uint8_t* pixels, int32_t pitch, int32_t code) {
    // Built on the first draw from this set and kept for the rest of the run.
    static const Index<limit> index(set);
    if (code < 0 || code >= limit || index.slot[size_t(code)] < 0) return pixels;
    const aRenderedFontData::Glyph& g = set.glyphs[index.slot[size_t(code)]];
    const aRenderedFontData::Pixel* p = set.pixels + g.first;
    const aRenderedFontData::Pixel* end = p + g.count;
    // Nothing here checks the image bounds, so the caller must have room for the whole glyph or
    // draw into a scratch cell. With a pitch of 3200, a pixel at row 2, column 3 lands at byte
    // 6412. Pixels not listed keep what the image held.
    for (; p != end; ++p)
        std::memcpy(pixels + std::ptrdiff_t(p->row) * pitch + 4 * std::ptrdiff_t(p->column), &p->value, 4);
    return pixels + 4 * std::ptrdiff_t(g.advance);
}

}  // namespace

namespace aRenderedFont {

int32_t Advance1000005(int32_t code) { return AdvanceBytes(tables::kAdvance1000005, code); }
int32_t Advance1000006(int32_t code) { return AdvanceBytes(tables::kAdvance1000006, code); }
int32_t Advance1000007(int32_t code) { return AdvanceBytes(tables::kAdvance1000007, code); }

uint8_t* Glyph1000005(uint8_t* pixels, int32_t pitch, int32_t code) {
    return Draw<256, aRenderedFontData::k1000005>(pixels, pitch, code);
}

}  // namespace aRenderedFont

namespace aRenderedFont1 {

uint8_t* Glyph1000006(uint8_t* pixels, int32_t pitch, int32_t code) {
    return Draw<tables::kWideLimit, aRenderedFontData::k1000006>(pixels, pitch, code);
}

uint8_t* Glyph1000007(uint8_t* pixels, int32_t pitch, int32_t code) {
    return Draw<256, aRenderedFontData::k1000007>(pixels, pitch, code);
}

}  // namespace aRenderedFont1

#include "game/engine/base/aFontImageCode.h"

#include <cstddef>
#include <cstring>

#include "game/engine/base/aErr.h"
#include "game/engine/base/aRenderedFont.h"
#include "game/engine/base/aRenderedFontTables.h"

namespace {

struct GlyphSet {
    int32_t (*advance)(int32_t code);
    uint8_t* (*draw)(uint8_t* pixels, int32_t pitch, int32_t code);
    int32_t rows;
};

const GlyphSet* SetOf(int32_t id) {
    namespace t = aRenderedFontTables;
    static const GlyphSet k5{aRenderedFont::Advance1000005, aRenderedFont::Glyph1000005, t::kRowCount1000005};
    static const GlyphSet k6{aRenderedFont::Advance1000006, aRenderedFont1::Glyph1000006, t::kRowCount1000006};
    static const GlyphSet k7{aRenderedFont::Advance1000007, aRenderedFont1::Glyph1000007, t::kRowCount1000007};
    switch (id) {
        case 1000005: return &k5;
        case 1000006: return &k6;
        case 1000007: return &k7;
        default: return nullptr;
    }
}

// Widest glyph of any set plus a margin, in pixels.
constexpr int kScratchColumns = 32;

// Draws one glyph whose box reaches outside the line image: into a cleared scratch cell first,
// then copies the words it wrote (glyph words are never 0) that fall inside the image.
void DrawClipped(const GlyphSet& set, uint8_t* start, std::ptrdiff_t penBytes, int32_t lineHeight, int32_t code) {
    uint32_t scratch[33][kScratchColumns] = {};
    set.draw(reinterpret_cast<uint8_t*>(&scratch[0][0]), kScratchColumns * 4, code);
    const std::ptrdiff_t penColumn = penBytes / 4;
    for (int r = 0; r < set.rows && r < lineHeight; ++r)
        for (int c = 0; c < kScratchColumns; ++c) {
            const std::ptrdiff_t column = penColumn + c;
            if (scratch[r][c] == 0 || column < 0 || column >= aFontImageCode::kLineWidth) continue;
            std::memcpy(start + std::ptrdiff_t(r) * aFontImageCode::kPitch + 4 * column, &scratch[r][c], 4);
        }
}

}  // namespace

bool aFontImageCode::Init(int32_t fontId, int32_t height, int32_t gap) {
    id = fontId;
    lineHeight = height;
    spacing = gap;
    kind = kKindImage;
    ready = 1;
    return true;
}

bool aFontImageCode::DeInit() {
    ready = 0;
    lineHeight = 0;
    return true;
}

aFontSize aFontImageCode::GetTextExtent(const char* text) {
    aFontSize size;
    const GlyphSet* set = SetOf(id);
    if (!text || !set) return size;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        size.width += set->advance(*p) / 4 + spacing;
    size.height = lineHeight;
    return size;
}

bool aFontImageCode::RenderImage(const char* text, uint8_t* pixels) {
    if (!text || !pixels) {
        aErr::Log1(0, "aFontImageCode::RenderImage -> tx or b == NULL -> ", text ? text : "TXT IS NULL");
        return false;
    }
    const GlyphSet* set = SetOf(id);
    if (!set) return true;
    // The pen is kept as a byte offset from the first pixel, so that a negative spacing may move
    // it left of the image without forming a pointer outside it.
    std::ptrdiff_t pen = 0;
    const bool rowsFit = set->rows <= lineHeight;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const int32_t code = *p;
        const int32_t advance = set->advance(code);
        if (advance != 0) {
            if (rowsFit && pen >= 0)
                set->draw(pixels + pen, kPitch, code);
            else
                DrawClipped(*set, pixels, pen, lineHeight, code);
        }
        pen += advance + 4 * std::ptrdiff_t(spacing);
        if (pen >= kStopBytes) break;
    }
    return true;
}

// The pre-rendered glyph sets 1000005, 1000006 and 1000007: fixed advances and fixed 32-bit
// 0xAARRGGBB pictures, drawn by plain stores (never read, never blended) at
// pointer + row * pitch + 4 * column.
#pragma once

#include <cstdint>

namespace aRenderedFont {

// Advance of a code's glyph in bytes (4 per pixel); 0 for a code without a glyph.
int32_t Advance1000005(int32_t code);
int32_t Advance1000006(int32_t code);
int32_t Advance1000007(int32_t code);

// Draws the glyph of code; returns pixels advanced by its advance (unchanged without a glyph).
uint8_t* Glyph1000005(uint8_t* pixels, int32_t pitch, int32_t code);

}  // namespace aRenderedFont

namespace aRenderedFont1 {

uint8_t* Glyph1000006(uint8_t* pixels, int32_t pitch, int32_t code);
uint8_t* Glyph1000007(uint8_t* pixels, int32_t pitch, int32_t code);

}  // namespace aRenderedFont1

// The glyph pictures, as built by tools/glyphgen: per set, an entry per code with a glyph and
// the pixels of all glyphs in code order.
namespace aRenderedFontData {

struct Pixel {
    uint8_t row, column;
    uint32_t value;
};

struct Glyph {
    int16_t code;
    uint8_t advance;  // pixels
    uint32_t first;   // index of the first pixel
    uint32_t count;
};

struct Set {
    const Glyph* glyphs;
    int glyphCount;
    const Pixel* pixels;
    int pixelCount;
};

extern const Set k1000005;
extern const Set k1000006;
extern const Set k1000007;

}  // namespace aRenderedFontData

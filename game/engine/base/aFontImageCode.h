// An image-coded font: measures by adding up the fixed advances of its glyph set (chosen by the
// font's id) and draws a text into an 800-pixel-wide 32-bit line image with its glyphs.
#pragma once

#include "game/engine/base/aFont.h"

class aFontImageCode : public aFont {
public:
    static constexpr int32_t kLineWidth = 800;          // pixels of a line image row
    static constexpr int32_t kPitch = 4 * kLineWidth;   // bytes from one row to the next
    static constexpr int32_t kStopBytes = 3000;         // drawing ends once the pen is this far

    aFontImageCode() = default;
    ~aFontImageCode() override { aFontImageCode::DeInit(); }

    // Stores the three values and makes the font ready; checks none of them.
    bool Init(int32_t id, int32_t lineHeight, int32_t spacing);

    bool Reserved(int, int, int) override { return true; }
    bool DeInit() override;
    bool IsReady() override { return ready != 0; }
    int32_t GetTextWidth(const char* text) override { return GetTextExtent(text).width; }
    int32_t GetTextHeight(const char* text) override { return GetTextExtent(text).height; }
    aFontSize GetTextExtent(const char* text) override;

    // Draws text from the top-left pixel of a cleared line image of lineHeight rows. Stores only
    // inside that image (a glyph reaching past it is clipped). False without text or pixels.
    bool RenderImage(const char* text, uint8_t* pixels);

    int32_t ready = 0;
    int32_t lineHeight = 0;
    int32_t spacing = 0;
};

// The abstract font: every font of the game is reached by its numeric id through the font
// handler and measures a one-line text through this interface.
#pragma once

#include <cstdint>

// A text extent in pixels.
struct aFontSize {
    int32_t width = 0;
    int32_t height = 0;
};

class aFont {
public:
    static constexpr int32_t kKindNone = 0;
    static constexpr int32_t kKindGdi = 1;
    static constexpr int32_t kKindImage = 2;

    aFont() = default;
    virtual ~aFont() { id = kind = 0; }
    aFont(const aFont&) = delete;
    aFont& operator=(const aFont&) = delete;

    // Kept for the class layout; nothing calls it. Does nothing.
    virtual bool Reserved(int, int, int) = 0;
    virtual bool DeInit() = 0;
    virtual bool IsReady() = 0;
    virtual int32_t GetTextWidth(const char* text) = 0;
    virtual int32_t GetTextHeight(const char* text) = 0;
    virtual aFontSize GetTextExtent(const char* text) = 0;

    int32_t id = 0;
    int32_t kind = kKindNone;
};

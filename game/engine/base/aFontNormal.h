// A GDI font made from a face name, a height and a few flags; measured on the game window's
// device context, drawn by the text presentation with its handle.
#pragma once

#include "game/engine/base/aFont.h"
#include "platform/gdi/gdi.h"

class aFontNormal : public aFont {
public:
    aFontNormal() = default;
    ~aFontNormal() override;

    // Flags turn an attribute on only with the value 1; weight flag 1 is normal, anything else
    // bold; charset -1 keeps charset 0. True when the font was created.
    bool Init(int32_t id, const char* face, int32_t height, int32_t weight, int32_t underline,
              int32_t italic, int32_t strikeOut, int32_t charset);

    bool Reserved(int, int, int) override { return true; }
    bool DeInit() override;
    bool IsReady() override { return handle != nullptr; }
    int32_t GetTextWidth(const char* text) override { return GetTextExtent(text).width; }
    int32_t GetTextHeight(const char* text) override { return GetTextExtent(text).height; }
    aFontSize GetTextExtent(const char* text) override;

    HFONT handle = nullptr;
    LOGFONTA description{};
};

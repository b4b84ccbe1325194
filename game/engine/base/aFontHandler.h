// The font handler as the framework uses it: created and initialised by the application object,
// asked for text sizes. Fonts themselves come with the font subsystem.
#pragma once

#include "game/engine/base/aRooObj.h"

class aFontHandler : public aBaseObject {
public:
    aFontHandler() = default;
    ~aFontHandler() override = default;
    int Init() { return 1; }
    // Width and height of text in the font with that id; (0, 0) when the font is missing.
    void GetTextSize(int fontId, const char* text, int* width, int* height) const;

    static constexpr int kSlots = 10;
};

inline void aFontHandler::GetTextSize(int, const char*, int* width, int* height) const {
    if (width) *width = 0;
    if (height) *height = 0;
}

// The application's font handler: owns every font by id (GDI fonts and image-coded fonts),
// measures texts, hands out GDI font handles, renders texts of image-coded fonts into line
// images, and keeps the font files it installed until it is destroyed.
#pragma once

#include <cstdint>

#include "game/engine/base/aDynArray.h"
#include "game/engine/base/aFont.h"
#include "game/engine/base/aRooObj.h"
#include "platform/windef.h"

class aString;

class aFontHandler : public aBaseObject {
public:
    static constexpr int kSlots = 10;

    aFontHandler();
    ~aFontHandler() override;
    aFontHandler(const aFontHandler&) = delete;
    aFontHandler& operator=(const aFontHandler&) = delete;

    int Init() { return 1; }

    // Installs a font file for the run of the game; true when the system took it.
    bool AddResource(const char* path);
    bool RemoveAllResources();

    // A GDI font (arguments as aFontNormal::Init) and an image-coded font (as
    // aFontImageCode::Init); false for an id already present, whatever its kind.
    bool Add(int32_t id, const char* face, int32_t height, int32_t weight, int32_t underline,
             int32_t italic, int32_t strikeOut, int32_t charset);
    bool AddImageFont(int32_t id, int32_t lineHeight, int32_t spacing);

    aFont* GetFontPtr(int32_t id) const;
    HFONT GetFontHandler(int32_t id) const;
    // (0, 0) when no font has the id.
    aFontSize GetTextSize(int32_t id, const char* text) const;
    bool RenderImage(int32_t id, const char* text, uint8_t* pixels) const;

    aDynArray<aFont>* fonts = nullptr;
    aDynArray<aString>* resources = nullptr;
};

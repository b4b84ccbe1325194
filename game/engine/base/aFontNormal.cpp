/*
 * Creates, measures with and deletes one GDI font. Init fills the LOGFONTA and makes the handle
 * from it, GetTextExtent selects that handle into the window's device context to measure, and
 * DeInit ends its life. Without a handle or a device context a text measures (0, 0).
 */
#include "game/engine/base/aFontNormal.h"

#include <cstring>

#include "game/engine/base/aErr.h"
#include "game/engine/proj/ekglEngine.h"

aFontNormal::~aFontNormal() { DeInit(); }

bool aFontNormal::Init(int32_t fontId, const char* face, int32_t height, int32_t weight,
                       int32_t underline, int32_t italic, int32_t strikeOut, int32_t charset) {
    id = fontId;
    kind = kKindGdi;
    // The zero fill supplies the terminator of the face name and leaves the fields not set below
    // at 0.
    std::memset(&description, 0, sizeof description);
    if (face) {
        // Longer names are cut to the field, which keeps its terminating zero.
        const size_t n = strnlen(face, LF_FACESIZE - 1);
        std::memcpy(description.lfFaceName, face, n);
    }
    description.lfWeight = weight == 1 ? FW_NORMAL : FW_BOLD;
    description.lfHeight = height;
    description.lfUnderline = underline == 1 ? 1 : 0;
    description.lfItalic = italic == 1 ? 1 : 0;
    description.lfStrikeOut = strikeOut == 1 ? 1 : 0;
    if (charset != -1) description.lfCharSet = static_cast<BYTE>(charset & 0xFF);
    handle = CreateFontIndirectA(&description);
    return handle != nullptr;
}

bool aFontNormal::DeInit() {
    if (handle) DeleteObject(handle);
    // A null handle makes a second call harmless, as when the destructor follows an explicit
    // DeInit.
    handle = nullptr;
    return true;
}

aFontSize aFontNormal::GetTextExtent(const char* text) {
    aFontSize result;
    if (!text) return result;
    HWND window = EngineGetWindow();
    HDC dc = GetDC(window);
    if (handle && dc) {
        HGDIOBJ previous = SelectObject(dc, handle);
        SIZE size{};
        if (GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size)) {
            result.width = size.cx;
            result.height = size.cy;
        }
        // GDI does not delete a font still selected into a device context, so the former one goes
        // back before the release.
        if (previous) SelectObject(dc, previous);
    } else {
        aErr::Log1(0, "aText::SetText -> Get Font Size FAILED -> ", text);
    }
    if (dc) ReleaseDC(window, dc);
    return result;
}

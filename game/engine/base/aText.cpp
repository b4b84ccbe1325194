/*
 * Keeps a display string beside the pixel size it had in the font set when it was stored. The font
 * id must be set before the text, because only SetText measures.
 */
#include "game/engine/base/aText.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/base/aString.h"

void aText::Clear() {
    delete text;
    text = nullptr;
    fontId = 0;
    unused[0] = unused[1] = 0;
    colour = width = height = noShadow = shadowColour = 0;
}

bool aText::SetText(const char* source) {
    delete text;
    text = nullptr;
    width = height = 0;
    const aFontHandler* fonts = gApplication ? gApplication->GetFontHandler() : nullptr;
    if (fonts && source) { const aFontSize size = fonts->GetTextSize(fontId, source); width = size.width; height = size.height; }
    // By now a null source has dropped the old text and zeroed the size, so false still means a
    // changed record.
    if (source == nullptr) return false;
    text = new aString(source);
    return true;
}

const char* aText::GetText() const { return text ? text->Text() : ""; }

int aText::GetLength() const { return text ? text->Length() : 0; }

bool aText::SetValue(int id) {
    fontId = id;
    return true;
}

bool aText::SetColour(int red, int green, int blue) {
    colour = Pack(red, green, blue);
    return true;
}

bool aText::SetShadow(int red, int green, int blue) {
    // Only three times -1 turns the shadow off; -1, 0, 0 packs to 255, a full red shadow.
    if (red == -1 && green == -1 && blue == -1) {
        noShadow = 1;
        shadowColour = 0;
    } else {
        noShadow = 0;
        shadowColour = Pack(red, green, blue);
    }
    return true;
}

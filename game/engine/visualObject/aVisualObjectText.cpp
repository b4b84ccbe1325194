/*
 * Draws one string on the device surface with GDI. Init creates the text record that the setters
 * fill in and Render reads; before Init the setters do nothing and the sizes read 0. Render
 * allocates on demand, scales the position from design to surface coordinates, then borrows a
 * device context for the drawing.
 */
#include "game/engine/visualObject/aVisualObjectText.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"

aTextDeviceCalls gTextDeviceCalls;

aVisualObjectText::~aVisualObjectText() { Free(); }

bool aVisualObjectText::LoadSave(aFileIo*, int, int) { return true; }

int aVisualObjectText::Alloc() { return AllocWith(nullptr); }

// Only clears the flag: the text record with its string, font and colours stays, and the next
// visible Render calls Alloc again.
int aVisualObjectText::Free() {
    allocated = 0;
    return 1;
}

// The first argument is ignored; the zone comes from aCurrentZoneId().
int aVisualObjectText::Init(int, int root, int from, int l) {
    text = std::make_unique<aText>();
    InitBase(aCurrentZoneId(), root, from, l, 1, kVisualText, 0);
    return 1;
}

int aVisualObjectText::SetText(const char* t) {
    if (text) text->SetText(t ? t : "");
    return 1;
}

void aVisualObjectText::SetFont(int fontId) {
    if (text) text->SetValue(fontId);
}

int aVisualObjectText::GetTextWidth() { return text ? text->width : 0; }
int aVisualObjectText::GetTextHeight() { return text ? text->height : 0; }

void aVisualObjectText::SetColor(int r, int g, int b) {
    if (text) text->SetColour(r, g, b);
}

void aVisualObjectText::SetBkColor(int r, int g, int b) {
    if (text) text->SetShadow(r, g, b);
}

int aVisualObjectText::Render(CeKGLDevice* context) {
    if (!shown || !IsActive()) return 0;
    if (!allocated && !Alloc()) return 0;
    if (!context || !context->driver || !text) return 1;
    ekglDriver* driver = context->driver;
    int surfaceWidth = 0, surfaceHeight = 0;
    driver->GetPortSize(*context, &surfaceWidth, &surfaceHeight);
    const float designWidth = gApplication && gApplication->designWidth ? float(gApplication->designWidth) : 800.0f;
    const float designHeight = gApplication && gApplication->designHeight ? float(gApplication->designHeight) : 600.0f;
    // Only the position is scaled, not the glyphs: x + originX = 400 in a design width of 800
    // lands at 512 on a surface 1024 wide. The cast drops the fraction.
    const int px = int(float(x + originX) / designWidth * float(surfaceWidth));
    const int py = int(float(y + originY) / designHeight * float(surfaceHeight));
    HDC dc = nullptr;
    driver->GetDeviceContext(*context, &dc);
    if (!dc) return 1;
    if (text->noShadow) {
        gTextDeviceCalls.setBkMode(dc, TRANSPARENT);
    } else {
        // In OPAQUE mode GDI fills the background behind the characters, so the shadow colour
        // appears as a solid box, not as an offset copy.
        gTextDeviceCalls.setBkMode(dc, OPAQUE);
        gTextDeviceCalls.setBkColor(dc, COLORREF(text->shadowColour));
    }
    gTextDeviceCalls.setTextColor(dc, COLORREF(text->colour));
    // Font id 0 keeps whatever font the context already has. A failed lookup or selection is
    // logged and the text is still drawn.
    if (text->fontId != 0) {
        aFontHandler* fonts = gApplication ? gApplication->GetFontHandler() : nullptr;
        HFONT font = fonts ? fonts->GetFontHandler(text->fontId) : nullptr;
        if (font) {
            if (!gTextDeviceCalls.selectObject(dc, font)) {
                aErr::Log1(0, "Selecting Object Font failed: ", text->fontId);
                aErr::Log1(0, "Selecting Object Font failed: ", text->GetText());
            }
        } else {
            aErr::Log1(0, "Can not find FONT -> ", text->fontId);
        }
    }
    gTextDeviceCalls.textOut(dc, px, py, text->GetText(), text->GetLength());
    // Pairs with GetDeviceContext above; a return added between the two must release the context
    // as well.
    driver->ReleaseDeviceContext(*context, &dc);
    return 1;
}

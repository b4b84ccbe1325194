// The text visual (type 9): one line of text drawn with a GDI font straight onto the back
// surface of the render context, at its position scaled from the 800 x 600 design screen to the
// surface. It saves nothing; the scripts set their texts again after a load.
#pragma once

#include <memory>

#include "game/engine/base/aText.h"
#include "game/engine/visualObject/aVisualObject.h"
#include "platform/gdi/gdi.h"

// The device-context calls the text visual makes; a test can put recording ones in their place.
struct aTextDeviceCalls {
    int (*setBkMode)(HDC, int) = ::SetBkMode;
    COLORREF (*setBkColor)(HDC, COLORREF) = ::SetBkColor;
    COLORREF (*setTextColor)(HDC, COLORREF) = ::SetTextColor;
    HGDIOBJ (*selectObject)(HDC, HGDIOBJ) = ::SelectObject;
    BOOL (*textOut)(HDC, int, int, LPCSTR, int) = ::TextOutA;
};
extern aTextDeviceCalls gTextDeviceCalls;

class aVisualObjectText : public aVisualObject {
public:
    aVisualObjectText() = default;
    ~aVisualObjectText() override;

    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Render(CeKGLDevice* context) override;
    int SetText(const char* text) override;
    void SetFont(int fontId) override;
    int GetTextWidth() override;
    int GetTextHeight() override;
    void SetColor(int red, int green, int blue) override;
    void SetBkColor(int red, int green, int blue) override;
    int Init(int zone, int rootKind, int loadFrom, int layer) override;

    const char* GetText() const { return text ? text->GetText() : ""; }

    std::unique_ptr<aText> text;
};

// The text image visual (type 17): one line of text rendered once with an image-coded font into
// an image 800 pixels wide and one font line high, then drawn like an image visual. The widget
// forms use it for their labels and edit fields and read the text back.
#pragma once

#include <memory>
#include <string>

#include "game/engine/visualObject/aVisualObject.h"

class aVisualObjectImage;

class aVisualObjectTextImage : public aVisualObject {
public:
    static constexpr int kLineWidth = 800;

    aVisualObjectTextImage();
    ~aVisualObjectTextImage() override;

    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Render(CeKGLDevice* context) override;
    int GetImageType() override { return imageType; }
    int SetText(const char* text) override;
    void SetFont(int fontId) override;
    int GetTextWidth() override;
    int GetTextHeight() override;
    void SetColor(int, int, int) override {}
    void SetBkColor(int, int, int) override {}
    int Init(int zone, int rootKind, int loadFrom, int layer) override;

    // The text, or null without one.
    const char* GetText() const { return text ? text->Text() : nullptr; }
    // The value with 0 to 3 decimals (any other count: the plain "%f" form) as the text.
    int SetFloat(float value, int decimals);
    void GetTextSize(int* width, int* height);
    // The image that holds the rendered line (null before the first draw).
    aVisualObjectImage* Picture() const { return picture.get(); }

    // The last size any text image measured.
    static int lastWidth;
    static int lastHeight;

    std::unique_ptr<aVisualObjectImage> picture;  // draws the rendered image
    uint8_t redraw = 1;
    int frameNumber = 0;
    int imageType = 0;
    std::unique_ptr<aString> text;
    int fontId = 0;

private:
    void Measure();
};

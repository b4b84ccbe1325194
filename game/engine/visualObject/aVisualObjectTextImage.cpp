/*
 * Turns one line of text into a pixel image and leaves the drawing to an inner image visual.
 * Changing the text drops the rendered picture, and the next Render builds it again through Alloc,
 * so several changes between two frames cost one rendering. Measuring asks the font handler and
 * needs no picture. Its result lands in two statics shared by all text images, so the values
 * belong to whichever object measured last.
 */
#include "game/engine/visualObject/aVisualObjectTextImage.h"

#include <cstdio>

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFontHandler.h"
#include "game/engine/base/aFontImageCode.h"
#include "game/engine/image/aImg.h"
#include "game/engine/visualObject/aSaveRecord.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

int aVisualObjectTextImage::lastWidth = 0;
int aVisualObjectTextImage::lastHeight = 0;

namespace {
// Null while there is no application; callers then measure a zero size or end up without an image.
aFontHandler* Fonts() { return gApplication ? gApplication->GetFontHandler() : nullptr; }
}  // namespace

aVisualObjectTextImage::aVisualObjectTextImage() = default;

aVisualObjectTextImage::~aVisualObjectTextImage() { Free(); }

// Setting the empty text last matters: LoadSave refuses an object whose text pointer is null.
int aVisualObjectTextImage::Init(int z, int root, int from, int l) {
    Free();
    SetNumber(0);
    InitBase(z, root, from, l, 4, kVisualTextImage, 0);
    redraw = 0;
    SetText("");
    return 1;
}

// A null text is refused and the old text and picture stay. The text image keeps its widget-side
// position, so an aligned owner has to place it again.
int aVisualObjectTextImage::SetText(const char* t) {
    if (!t) {
        aErr::Log(0, "aVisualObjectTextImage::GetText -> txt = NULL -> ");
        return 0;
    }
    text = std::make_unique<aString>(t);
    Free();
    return 1;
}

void aVisualObjectTextImage::SetFont(int id_) {
    if (fontId) Free();
    fontId = id_;
}

// Without a font handler or a text the statics become 0 x 0 instead of keeping an older result.
void aVisualObjectTextImage::Measure() {
    aFontHandler* fh = Fonts();
    const aFontSize s = fh && text ? fh->GetTextSize(fontId, text->Text()) : aFontSize{};
    lastWidth = s.width;
    lastHeight = s.height;
}

int aVisualObjectTextImage::GetTextWidth() {
    if (!text) return 0;
    Measure();
    return lastWidth;
}

int aVisualObjectTextImage::GetTextHeight() {
    if (!text) return 0;
    Measure();
    return lastHeight;
}

// Either pointer may be null. Without a text both results are 0, whatever the statics still hold
// from another object.
void aVisualObjectTextImage::GetTextSize(int* w, int* h) {
    if (text) Measure();
    if (w) *w = text ? lastWidth : 0;
    if (h) *h = text ? lastHeight : 0;
}

// The largest float has 39 digits before the point, so even "%f" with sign, point and six decimals
// needs 47 characters and fits the buffer.
int aVisualObjectTextImage::SetFloat(float value, int decimals) {
    static const char* const kForms[] = {"%.0f", "%.1f", "%.2f", "%.3f"};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, decimals >= 0 && decimals <= 3 ? kForms[decimals] : "%f", double(value));
    SetText(buffer);
    return 1;
}

int aVisualObjectTextImage::Alloc() {
    if (!shown) return 0;
    if (allocated) return 1;
    auto image = std::make_unique<aImage>();
    aFontHandler* fh = Fonts();
    aFont* font = fh ? fh->GetFontPtr(fontId) : nullptr;
    // The cast holds only for image-coded fonts, so the kind is tested first; other fonts give
    // height 0, which makes created false.
    const int lineHeight = font && font->kind == aFont::kKindImage ? static_cast<aFontImageCode*>(font)->lineHeight : 0;
    const bool created = lineHeight > 0 && image->Create(32, 2, kLineWidth, lineHeight, 0);
    if (created) {
        image->format = 6;
        if (text && text->Length() > 0 && image->pixels) {
            fh->RenderImage(fontId, text->Text(), image->pixels);
            uint8_t* p = image->pixels;
            for (int i = 0; i < kLineWidth * lineHeight; ++i, p += 4) std::swap(p[0], p[2]);
            image->Changed();
        }
    } else {
        aErr::Log1(0, "aVisualObjectTextImage::Alloc -> Create FAILED -> ", GetText() ? GetText() : "");
    }
    if (!picture) picture = std::make_unique<aVisualObjectImage>();
    picture->x = x, picture->y = y, picture->originX = originX, picture->originY = originY;
    picture->width = width, picture->height = height, picture->fixedSize = fixedSize;
    picture->flags = flags, picture->redraw = redraw;
    if (created) {
        picture->AdoptImage(std::move(image));
        if (!fixedSize) width = picture->width, height = picture->height;
    }
    // Set even when the image could not be created, so Render does not retry and log on each
    // frame; the next Free allows a new attempt.
    allocated = 1;
    return 1;
}

int aVisualObjectTextImage::Free() {
    if (picture) picture->Free();
    allocated = 0;
    return 1;
}

int aVisualObjectTextImage::Render(CeKGLDevice* context) {
    if (!shown || !IsActive()) return 1;
    if (!allocated && !Alloc()) return 1;
    // A text that could not be rendered (a GDI font, an unknown id) draws nothing.
    aImage* image = picture ? picture->GetImage() : nullptr;
    if (!image || !image->HasPixels()) return 1;
    // Copied on each draw, so moving the text needs no new rendering.
    picture->x = x, picture->y = y, picture->originX = originX, picture->originY = originY;
    picture->flags = flags, picture->redraw = redraw;
    picture->shown = 1;
    picture->SetActive();
    return picture->Render(context);
}

bool aVisualObjectTextImage::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        aErr::Log1(0, "aVisualObjectTextImage::LoadSave -> Base FAILED -> ", GetNameText());
        return false;
    }
    if (!file) {
        aErr::Log1(0, "aVisualObjectTextImage::LoadSave -> fp == NULL -> ", GetNameText());
        return false;
    }
    if (!text) {
        aErr::Log1(0, "aVisualObjectTextImage::LoadSave -> txt == NULL -> ", GetNameText());
        return false;
    }
    if (!text->LoadSave(file, mode, tick)) {
        aErr::Log1(0, "aVisualObjectTextImage::LoadSave -> ani FAILED -> ", GetNameText());
        return false;
    }
    int32_t word = fontId;
    if (mode == 1) {
        if (!aReadWords(file, &word, 1)) {
            aErr::Log1(0, "aVisualObjectTextImage::LoadSave -> Reading error - Unpossible OPERATION -> ", GetNameText());
            return false;
        }
        // The text was loaded straight into the string object, past SetText, so the picture of the
        // old text has to be dropped here.
        Free();
        fontId = word;
        return true;
    }
    if (!aWriteWords(file, &word, 1)) {
        aErr::Log1(0, "aVisualObjectTextImage::LoadSave -> Writing error -> ", GetNameText());
        return false;
    }
    return true;
}

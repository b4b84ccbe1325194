/*
 * Shows a sequence of numbered images as one animation. Init names the resource and InitFrames
 * then builds the images and the control from that name, zone and layer, so the two must run in
 * this order. Update only moves currentFrame on; Render compares it with drawnFrame and switches
 * the image when they differ. Free releases what the images have loaded but keeps the image
 * objects, so a later Render can load them again.
 */
#include "game/engine/visualObject/aVisualObjectAni.h"

#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/engine/visualObject/aSaveRecord.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

aVisualObjectAni::aVisualObjectAni() = default;

aVisualObjectAni::~aVisualObjectAni() { Free(); }

// Frame 1 is frames[0]; 0, negative numbers and numbers past the end give null, which the callers
// test for.
aVisualObjectImage* aVisualObjectAni::GetFrame(int number) const {
    return number >= 1 && size_t(number) <= frames.size() ? frames[size_t(number) - 1].get() : nullptr;
}

int aVisualObjectAni::Init(int number, const char* n, int z, int root, int from, int l) {
    if (!n) {
        aErr::Log(0, "aVisualObjectAni::Init -> strName == NULL");
        return 0;
    }
    if (*n) {
        if (!SetName(n)) {
            aErr::Log1(0, "aVisualObjectAni::Init -> Can not SetName -> ", n);
            return 0;
        }
    } else {
        SetNumber(number);
    }
    InitBase(z, root, from, l, 1, kVisualAnimation, 0);
    id = number;
    for (auto& f : frames) f->fixedSize = 1, f->x = f->y = 0;
    return 1;
}

int aVisualObjectAni::InitFrames(int px, int py, int imageType, int f, int frameCount, float fps, int playMode,
                                 int startFrame) {
    flags = f;
    for (auto& image : frames) image->fixedSize = 1, image->x = px, image->y = py;
    fixedSize = 1;
    x = px, y = py;
    for (int i = 1; i <= frameCount; ++i) {
        auto image = std::make_unique<aVisualObjectImage>();
        if (!image->Init(resourceNumber, GetNameText(), zone, rootKind, loadFrom, flags, layer)) {
            aErr::Log1(0, "aVisualObjectAni::Init -> actImg INIT FAILED -> ", GetNameText());
            return 0;
        }
        image->imageType = imageType;
        image->frameNumber = i;
        image->fixedSize = 1;
        image->x = px, image->y = py;
        frames.push_back(std::move(image));
    }
    control = std::make_unique<aAnimation>();
    if (!control->Init(frameCount, fps, startFrame, playMode, layer)) {
        aErr::Log1(0, "aVisualObjectAni::Init -> Ani Init FAILED -> ", GetNameText());
        return 0;
    }
    control->ownerId = id;
    // This points into frames and owns nothing; it is null when startFrame is outside 1 to
    // frameCount. A drawnFrame of -1 matches no real frame, so the first Render that gets as far
    // as drawing picks its image afresh.
    currentImage = GetFrame(startFrame);
    drawnFrame = -1;
    currentFrame = startFrame;
    return 1;
}

int aVisualObjectAni::Alloc() { return AllocWith(nullptr); }

int aVisualObjectAni::Free() {
    allocated = 0;
    // The count comes from the control, so before InitFrames there is nothing to release; GetFrame
    // guards against a count larger than the list.
    const int n = control ? control->frameCount : 0;
    for (int i = 1; i <= n; ++i)
        if (aVisualObjectImage* f = GetFrame(i)) f->Free();
    return 1;
}

void aVisualObjectAni::Start(uint32_t tick) {
    if (control) control->Start(tick, flags & kVisualFlagFullRedraw);
}

void aVisualObjectAni::Stop() {
    if (control) control->Stop(0);
}

bool aVisualObjectAni::Update(uint32_t tick) {
    const bool world = gApplication ? gApplication->IsWorldRunning() : true;
    // With no application the world counts as running. When any condition fails currentFrame stays
    // as it is, so the animation resumes from the same picture.
    if (!(world || id == kAlwaysRunningId) || !control || !control->IsPlaying()) return false;
    const int before = currentFrame;
    // Only the number changes here. If it goes from 3 to 4 to 5 between two draws, Render switches
    // once, straight to 5.
    currentFrame = control->UpdateAt(tick);
    return currentFrame != before;
}

void aVisualObjectAni::SetPos(int px, int py) {
    for (auto& f : frames) f->fixedSize = 1, f->x = px, f->y = py;
    fixedSize = 1;
    x = px, y = py;
}

int aVisualObjectAni::Render(CeKGLDevice* context) {
    if (!shown || !IsActive()) return 0;
    if (!allocated && !Alloc()) return 0;
    if (!control || !control->IsPlaying()) return 1;
    // A paused or holding animation is drawn only when holdByte is set; otherwise nothing appears,
    // though the result is still 1.
    if ((control->paused || control->IsHolding()) && !control->holdByte) return 1;
    if (currentFrame != drawnFrame) {
        currentImage = GetFrame(currentFrame);
        if (currentImage) currentImage->SetChanged();
        drawnFrame = currentFrame;
    }
    if (!currentImage) return 1;
    // The frame takes the animation's place in its location.
    currentImage->originX = originX, currentImage->originY = originY;
    currentImage->Render(context);
    return 1;
}

bool aVisualObjectAni::LoadSave(aFileIo* file, int mode, int tick) {
    if (!aVisualObject::LoadSave(file, mode, tick)) {
        aErr::Log1(0, "aVisualObjectAni::LoadSave -> Base FAILED -> ", GetNameText());
        return false;
    }
    if (!file) {
        aErr::Log1(0, "aVisualObjectAni::LoadSave -> fp == NULL -> ", GetNameText());
        return false;
    }
    // The record does not create the control, so InitFrames must have run before a save is read.
    if (!control) {
        aErr::Log1(0, "aVisualObjectAni::LoadSave -> ani == NULL -> ", GetNameText());
        return false;
    }
    if (!control->LoadSave(file, mode, uint32_t(tick))) {
        aErr::Log1(0, "aVisualObjectAni::LoadSave -> ani FAILED -> ", GetNameText());
        return false;
    }
    // These two words follow the base record and the control's record; changing their order breaks
    // reading of existing saves.
    int32_t r[2] = {drawnFrame, currentFrame};
    if (mode == 1) {
        if (!aReadWords(file, r, 2)) {
            aErr::Log1(0, "aVisualObjectAni::LoadSave -> Reading error - Unpossible OPERATION -> ", GetNameText());
            return false;
        }
        // Free also clears the allocated flag, so the next Render that draws allocates again.
        Free();
        drawnFrame = r[0], currentFrame = r[1];
        return true;
    }
    if (!aWriteWords(file, r, 2)) {
        aErr::Log1(0, "aVisualObjectAni::LoadSave -> Writing error -> ", GetNameText());
        return false;
    }
    return true;
}

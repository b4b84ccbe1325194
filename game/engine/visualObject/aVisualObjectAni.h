// The frame-animation visual (type 4): a sequence of numbered image files shown as an
// animation. It owns one image visual per frame, loaded lazily when that frame is first drawn,
// and a frame-animation control that decides from the tick count which frame is current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/control/aAnimation.h"
#include "game/engine/visualObject/aVisualObject.h"

class aVisualObjectImage;

class aVisualObjectAni : public aVisualObject {
public:
    // The animation with this id (the edit fields' caret) advances while the world is stopped.
    static constexpr int kAlwaysRunningId = 900000000;

    aVisualObjectAni();
    ~aVisualObjectAni() override;

    // First set-up step: the resource (a null name fails, an empty one names it by number).
    int Init(int number, const char* name, int zone, int rootKind, int loadFrom, int layer);
    using aVisualObject::Init;
    // Second step: one image visual per frame and the control.
    int InitFrames(int x, int y, int imageType, int flags, int frameCount, float framesPerSecond, int playMode,
                   int startFrame);

    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Render(CeKGLDevice* context) override;

    void Start(uint32_t tick);
    void Stop();
    // The per-frame step; true when the current frame changed.
    bool Update(uint32_t tick);
    void SetPos(int x, int y);

    aAnimation* GetControl() const { return control.get(); }
    int FrameCount() const { return int(frames.size()); }
    aVisualObjectImage* GetFrame(int number) const;  // frame numbers from 1; null outside

    std::vector<std::unique_ptr<aVisualObjectImage>> frames;
    aVisualObjectImage* currentImage = nullptr;  // not owned
    std::unique_ptr<aAnimation> control;
    int drawnFrame = -1;
    int currentFrame = 0;
};

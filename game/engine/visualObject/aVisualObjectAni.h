// Stand-in for the frame-animation visual (type 4): only what the framework calls until the
// frame animation is built.
#pragma once

#include <cstdint>

#include "game/engine/visualObject/aVisualObject.h"

// The frame-animation player of an animation visual.
class aAnimation {
public:
    uint8_t frameEvents = 0;  // set up with frame events
    uint8_t paused = 0;
    int32_t state[3] = {0, 0, 0};
};

class aVisualObjectAni : public aVisualObject {
public:
    aVisualObjectAni() { type = kVisualAnimation; }
    bool LoadSave(aFileIo* file, int mode, int tick) override { return aVisualObject::LoadSave(file, mode, tick); }
    int Alloc() override { return allocated = 1; }
    int Free() override { return allocated = 0, 1; }
    int Render(CeKGLDevice*) override { return 1; }
    virtual void Start(unsigned tick) { started = int(tick), stopped = 0; }
    virtual void Stop() { stopped = 1; }
    // Advances to the tick; true when the frame changed.
    virtual bool Update(unsigned) { return false; }
    aAnimation* player = nullptr;
    int stopped = 0;
    int started = 0;
};

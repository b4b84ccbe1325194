// The generic menu visual (type 14): a holder for one child visual, to which it hands its
// drawing, its resource loading and freeing, and the key events that reach it. Nothing in the
// game attaches a child, so the holder the global space places draws nothing and takes no input.
#pragma once

#include <memory>

#include "game/engine/visualObject/aVisualObject.h"

class aVisualObjectGenMen : public aVisualObject {
public:
    aVisualObjectGenMen() { type = kVisualGenericMenu; }
    ~aVisualObjectGenMen() override;

    int OnKeyPress(aEvent* e) override;
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Render(CeKGLDevice* context) override;
    int Init(int zone, int rootKind, int loadFrom, int layer) override;

    std::unique_ptr<aVisualObject> child;
};

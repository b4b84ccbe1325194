// Stand-in for the choice-sequence visual (presentation 0 of object 5014): only what the
// framework calls until the choice sequences are built.
#pragma once

#include "game/engine/visualObject/aVisualObject.h"

class aVisualObjectSeduction : public aVisualObject {
public:
    aVisualObjectSeduction() {
        type = kVisualChoiceSequence;
        shown = 0;
        running = 0;
    }
    bool LoadSave(aFileIo* file, int mode, int tick) override { return aVisualObject::LoadSave(file, mode, tick); }
    int Alloc() override { return 1; }
    int Free() override {
        freed = 1;
        return 1;
    }
    int Render(CeKGLDevice*) override { return 1; }
    void Deactivate() { active = 0; }
    void Start(int id) { started = id; }
    int sequenceId = 0;
    int freed = 0;
    int started = 0;  // the sequence id of the last Start
};

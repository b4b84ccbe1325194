// Stand-in for the character visual (type 8): its character (null until loaded), the
// player-control word and the look-at target given to the character's mover.
#pragma once

#include "game/engine/visualObject/aVisualObject3D.h"

class M3dAgent;

class aVisualObjectBejba : public aVisualObject3DBase {
public:
    aVisualObjectBejba() { type = kVisualCharacter; }
    bool LoadSave(aFileIo* file, int mode, int tick) override { return aVisualObject::LoadSave(file, mode, tick); }
    int Alloc() override { return 1; }
    int Free() override { return 1; }
    int Render(CeKGLDevice*) override { return 1; }
    int Load3D() override {
        if (!character) character = pending;
        return character != nullptr;
    }
    void LookAt(float x, float y, float z) {
        if (!shown || !Load3D()) return;
        lookAt = 1, target[0] = x, target[1] = y, target[2] = z;
    }
    void LookRelease() {
        if (!shown || !Load3D()) return;
        lookAt = 0;
    }
    // The character's random mouth animation (dialogue lines switch it on for the speaker).
    void SetTalking(int on) { talking = on ? 1 : 0; }
    M3dAgent* character = nullptr;
    M3dAgent* pending = nullptr;  // what Load3D makes the character
    int playerControl = 0;
    int options[2] = {0, 0};
    int lookAt = 0;
    int talking = 0;
    float target[3] = {0, 0, 0};
};

// Stand-in for the visual objects: only what the framework calls until the visual-object
// classes are built.
#pragma once

#include <cstdint>

class M3dAgent;
class aEvent;
class CeKGLDevice;

// Type codes the framework tests.
inline constexpr int kVisualAnimation = 4;
inline constexpr int kVisualCharacter = 8;
inline constexpr int kVisualChoiceSequence = 12;

class aVisualObject {
public:
    virtual ~aVisualObject() = default;
    virtual int OnEvent(aEvent*) { return 0; }
    int GetType() const { return type; }
    int type = 0;
};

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
    virtual void Stop() { stopped = 1; }
    aAnimation* player = nullptr;
    int stopped = 0;
};

class aVisualObject3DBase : public aVisualObject {
public:
    static void InitGlobals(CeKGLDevice*, const int32_t* /*VideoQuality words*/) {}
};

// The character visual: its character (null until loaded), the player-control word and the
// look-at target given to the character's mover.
class aVisualObjectBejba : public aVisualObject {
public:
    aVisualObjectBejba() { type = kVisualCharacter; }
    int Load3D() {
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
    int shown = 1;
    M3dAgent* character = nullptr;
    M3dAgent* pending = nullptr;  // what Load3D makes the character
    int playerControl = 0;
    int options[2] = {0, 0};
    int lookAt = 0;
    float target[3] = {0, 0, 0};
};

// The choice-sequence visual (presentation 0 of object 5014).
class aVisualObjectSeduction : public aVisualObject {
public:
    aVisualObjectSeduction() { type = kVisualChoiceSequence; }
    void Free() { freed = 1; }
    void Deactivate() { active = 0; }
    void Start(int id) { started = id; }
    int shown = 0;
    int running = 0;
    int sequenceId = 0;
    int freed = 0;
    int active = 1;
    int started = 0;  // the sequence id of the last Start
};

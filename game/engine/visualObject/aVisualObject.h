// Stand-in for the visual objects: only what the framework calls until the visual-object
// classes are built.
#pragma once

#include <cstdint>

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

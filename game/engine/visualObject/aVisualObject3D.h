// The 3D visual base: for now the render-quality block that the 3D visuals and the effects read;
// the model instance, its passes and its saved record are still a stand-in.
#pragma once

#include <cstdint>

#include "game/engine/visualObject/aVisualObject.h"

// Words of the render-quality block.
enum aRenderQualityWord {
    kRqTexture = 0,
    kRqCharacter = 1,
    kRqReflections = 2,
    kRqShadows = 3,
    kRqIllumination = 4,
    kRqParticles = 5,  // 0 low, 1 medium, 2 high
    kRqSky = 6,
    kRqWater = 7,
    kRqCrowd = 8,
    kRqWords = 19,
};

class M3dInstance;

class aVisualObject3DBase : public aVisualObject {
public:
    // The model instance the visual holds while it is loaded (not owned), or null.
    M3dInstance* instance = nullptr;

    // Fills the render-quality block once the device exists: words 0-8 are the settings limited
    // by what the device can do (reflections and shadows only with the first capability byte),
    // words 9-18 are copied; the 3D layer's character detail follows word 1. `settings` holds at
    // least 17 words.
    static void InitGlobals(CeKGLDevice* context, const int32_t* settings);
    // The render-quality block (19 words).
    static int32_t* GetGlobalParams();
};

// Stand-in for the 3D visual base: only what the framework calls until the 3D visuals are built.
#pragma once

#include <cstdint>

#include "game/engine/visualObject/aVisualObject.h"

class aVisualObject3DBase : public aVisualObject {
public:
    static void InitGlobals(CeKGLDevice*, const int32_t* /*VideoQuality words*/) {}
};

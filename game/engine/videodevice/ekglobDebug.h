// Debug drawing: single white line segments in 3D through the render context, with or without
// the depth test, from one vertex buffer and two state presets that live for the whole program.
#pragma once

#include <cstdint>

#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekglVertexBuffer.h"

class CeKGLDevice;

class ekglobDebug {
public:
    // Configures the vertex buffer and the two presets (for every new render context).
    static void InitStates();
    // Draws the segment between the x, y, z of two four-float points with the context's view.
    static void DrawLine(CeKGLDevice* context, const float* from, const float* to, uint8_t depthTest);
    // Releases their driver objects (at exit).
    static void Release();

    static ekglVertexBuffer buffer;
    static ekglStatePreset linePreset;       // no depth test
    static ekglStatePreset depthLinePreset;  // depth compare "less"
};

// The butterflies effect: keeps a swarm alive in a 3D location, lets the characters walking
// through it scare the butterflies near them and draws it. Drawn in render pass 3.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/3d/model/ButterFly.h"
#include "game/engine/videodevice/ekfxIllumination.h"

// The parameter data of the butterflies.
struct ekfxButterFlyData {
    int32_t word = 0;
    ButterflySwarm swarm;
};

// The draw record of the butterflies: the vertex buffer the wings go into and its index list.
struct ekfxButterFlyDraw {
    int32_t first = 0;
    ekglVertexBuffer buffer;
    ekglStatePreset preset;
    aSharedArray<uint32_t> indices;
    int32_t capacity = 1024;
    int32_t built = 0;
};

class ekfxButterFly : public aVisObjFXHandler {
public:
    explicit ekfxButterFly(ekfxButterFlyData* d) : data(d) { ekglMatrix::Zero(camera); }
    ~ekfxButterFly() override { draw.indices.Release(); }
    void Render(CeKGLDevice& ctx) override;

    static constexpr float kScareRadius = 10.0f;

    uint8_t setUp = 1;
    ekfxButterFlyData* data;
    ekfxButterFlyDraw draw;
    int32_t workSize = 0;
    std::vector<float> work;  // twelve vertices of four floats per butterfly
};

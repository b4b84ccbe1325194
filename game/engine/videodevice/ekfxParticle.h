// The particle effect: a particle system built from a particle template, kept in step with the
// effect visual's placement and the frame time, pre-warmed at once, and drawn in render pass 5
// with the template's texture and render state. Particles live in world coordinates: the box
// emitter places them through the placement, the default emitter around the world origin.
#pragma once

#include <cstdint>
#include <memory>

#include "game/engine/videodevice/ekfxIllumination.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/videodevice/ekglobParticle.h"

class ekfxParticle : public aVisObjFXHandler {
public:
    ekfxParticle(const ekfxParticleTemplate& t, const float* placement);
    ~ekfxParticle() override;
    ekfxParticle(const ekfxParticle&) = delete;
    ekfxParticle& operator=(const ekfxParticle&) = delete;

    // The birth colours of the particles born from now on: the first three components of each.
    void SetColors(const float* first, const float* second) override;
    void SetTransform(const float* placement) override;
    void Update(float time, float elapsed) override;
    void Render(CeKGLDevice& ctx) override;

    ekglStatePreset state;
    ekglobImage* texture = nullptr;
    std::unique_ptr<ekglobParticle> system;
    float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint8_t cameraFlag = 1;
    int32_t prewarmed = 0;  // pre-warm steps run at construction
};

// The birds effect: feeds the characters and objects of the location being drawn to the flock
// as scare points, advances the flock by the engine's frame time and draws its frame through
// the engine's render manager with a camera of its own that sees what the location's camera
// sees. Drawn in render pass 3.
#pragma once

#include "game/engine/3d/character/Birds.h"
#include "game/engine/videodevice/ekfxIllumination.h"

// The parameter data of the birds: the flock to run and draw (not owned).
struct ekfxBirdsData {
    BirdFlock* flock = nullptr;
};

class ekfxBirds : public aVisObjFXHandler {
public:
    static constexpr int kScaringId = 1000;  // visuals with ids from here on scare the birds
    static constexpr float kNearRadius = 30.0f, kFarRadius = 50.0f;

    explicit ekfxBirds(ekfxBirdsData* d) : data(d) { ekglMatrix::Zero(camera); }
    void Render(CeKGLDevice& ctx) override;
    // The scares and the flock's advance of one frame; false without a location or a flock.
    bool Advance(float dt);

    ekfxBirdsData* data;
};

// Three thin effects over drawings of the 3D layer: water (the surface with the location's
// reflection container of group 5, pass 3), the environment (sprites moved by a slowly swaying
// offset, pass 5) and the animated model (keeps its data, draws nothing, pass 3).
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekfxIllumination.h"

// The water surface as the water drawing reads it: a quad of four corners (x, y, z) tinted by a
// colour, drawn over the reflection of the mirror geometry.
struct ekfxWaterRecord {
    float corners[4][3] = {};
    float colour[4] = {0.2f, 0.35f, 0.45f, 0.6f};
    int32_t words[40] = {};  // the fortieth-first word after the handles is the effect's parameter
};

// The parameter data of the water: two shared buffers and the record.
struct ekfxWaterData {
    aSharedArray<float> waves;
    aSharedArray<float> heights;
    ekfxWaterRecord record;
};

class ekfxWater : public aVisObjFXHandler {
public:
    explicit ekfxWater(const ekfxWaterData& d) : data(d) { ekglMatrix::Zero(camera); }
    ~ekfxWater() override {
        data.waves.Release();
        data.heights.Release();
    }
    void SetParam(int32_t value) override { data.record.words[39] = value; }
    void Render(CeKGLDevice& ctx) override;

    ekfxWaterData data;  // the copy holds a reference to each buffer
};

// Sprites drawn around a position: offsets from it, one square each of the given size.
struct ekfxSpriteSet {
    std::vector<float> offsets;  // three floats a sprite
    float size = 0.5f;
    float colour[4] = {1, 1, 1, 0.8f};
};

// The parameter data of the environment.
struct ekfxEnvironmentData {
    ekfxSpriteSet* sprites = nullptr;
    float swayRate = 0;   // degrees a frame, kept in [-1, 1]
    float swayAngle = 0;  // degrees, kept in [-20, 20]
    float radius = 1;
    float sway[4] = {0, 0, 0, 0};
    float base[4] = {0, 0, 0, 0};

    // One frame's sway with the draw u in [0, 1]: the rate is clamped, then moved by
    // (2u - 1) / 30; the angle moves by the rate and is clamped; the offset follows the angle.
    void Sway(float u);
};

class ekfxEnvironment : public aVisObjFXHandler {
public:
    explicit ekfxEnvironment(ekfxEnvironmentData* d) : data(d) { ekglMatrix::Zero(camera); }
    void Render(CeKGLDevice& ctx) override;

    ekfxEnvironmentData* data;
};

// The parameter data of the animated model: 36 words, the fourth of which stands for the model
// record that several effects may share (`model`, at least six floats).
struct ekfxAnimationData {
    int32_t words[36] = {};
    float* model = nullptr;

    // A model whose position is still unset (-1, -1, -1 in its third to fifth floats, with the
    // second word 1) takes the placement's translation there, and its sixth float becomes 0:
    // later builds sharing the record keep that position.
    void PlaceOnce(const float* placement);
};

// The animated model: a copy of its 36 words; it draws nothing.
class ekfxAnimation : public aVisObjFXHandler {
public:
    explicit ekfxAnimation(const int32_t* words) {
        ekglMatrix::Zero(camera);
        for (int i = 0; i < 36; ++i) data[i] = words ? words[i] : 0;
    }
    void Render(CeKGLDevice&) override {}

    int32_t data[36] = {};
};

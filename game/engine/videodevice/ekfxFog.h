// The fog effect: a band of ground fog over a pre-rendered background, laid on the horizontal
// plane y = height from the bottom of the screen to a given view distance. Its texture
// coordinates are warped by a field of random circular ripples that move with time and by a
// fixed random noise grid, so that the fog seems to drift. Drawn in render pass 5.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekfxIllumination.h"

class ekglobImage;

// The parameter data of the fog.
struct ekfxFogData {
    float distance = 100;  // view distance of the far edge
    int32_t columns = 2;
    int32_t rows = 2;
    ekfxRipple rippleMin, rippleMax;
    int32_t rippleCount = 0;
    float height = 0;
    aSharedString texture;
    float colour[4] = {1, 1, 1, 1};
    float speedPercent = 100;  // the ripples' speed bounds are scaled by this x 0.01
    float minStep = 0;
    float maxStep = 0;

    // The fog needs at least 2 x 2 vertices: its grid coordinates divide by columns - 1 and rows - 1.
    bool Drawable() const { return columns >= 2 && rows >= 2; }
};

// The noise walk: count values that start from 0 and move by random steps between the two
// bounds, turning down near 1 and, by chance, while a step fits below the value.
std::vector<float> ekfxFogWalk(int count, float minStep, float maxStep);

// The texture coordinates of a fog vertex from its noise value n and its ripple value q.
void ekfxFogTexCoords(float n, float q, float& first, float& second);

class ekfxFog : public aVisObjFXHandler {
public:
    explicit ekfxFog(const ekfxFogData& data);
    ~ekfxFog() override;
    ekfxFog(const ekfxFog&) = delete;
    ekfxFog& operator=(const ekfxFog&) = delete;

    // Lays the band in front of the camera and writes positions, colours and texture coordinates.
    void Draw3D(CeKGLDevice& ctx) override;
    void Update(float time, float elapsed) override;
    void Render(CeKGLDevice& ctx) override;

    ekglVertexBuffer buffer;
    ekglStatePreset preset;
    ekfxFogData data;
    ekglobImage* texture = nullptr;
    ekfxWaveColorPart ripples;
    ekfxGrid grid;
    std::vector<float> noise;  // columns x rows values in [0, 1], row by row

private:
    void WriteTexCoords(ekglSlotBinding& vertices);
};

// Texture-stage shaders: a render-state block with up to eight stages, one texture image and
// one animated texture transform per stage, a blend mode and a switch for the material. A shader
// draws whatever the render context already holds (vertex slot and draw lists set by the
// caller): it supplies textures, texture matrices, material handling and the rasterizer state,
// and restores the context's view state afterwards.
#pragma once

#include <cstdint>

#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekglobMaterial.h"

class CeKGLDevice;
class ekglobImage;
class xStream;

// base + (target - base) x (sin(pi t / period) + w + 1) / 2 with w = 0.3 cos(pi t / rate) when
// there is a period; base + rate x t with only a rate; base otherwise.
struct ekglAnimatedValue {
    float base = 0, target = 0, rate = 0, period = 0;
    double At(double t) const;
};

struct ekglobShaderStage {
    ekglobImage* image = nullptr;
    ekglAnimatedValue rotation;
    ekglAnimatedValue scale[2] = {{1, 1, 0, 0}, {1, 1, 0, 0}};
    ekglAnimatedValue offset[2];
    ekglMatrix matrix;

    ekglobShaderStage() { ekglMatrix::Identity(matrix); }
};

class ekglobShader {
public:
    static constexpr int kMaxStages = 8;

    explicit ekglobShader(int id);

    void SetMode(int mode);
    // A new stage with the texture image of that name (shader namespace); false when the
    // shader already has eight stages.
    bool AddImage(const char* name);
    // The colour operation and the filters of the last added stage (nothing without a stage).
    void SetStageOp(int operation);
    void SetFilter(uint8_t linear);
    // The shader's statements are complete: texture-mapped triangles, depth tested and written.
    void Commit();
    // Recomputes the texture matrices of the stages for the time in seconds.
    void Update(double seconds);
    // Draws the context's current geometry with the shader.
    void Draw(CeKGLDevice& ctx, const ekglobMaterial* material, ekglobImage* image, ekglobImage** images, int count);

    int StageCount() const { return block.stageCount; }

    ekglRenderState block;
    ekglStatePreset preset;
    ekglobShaderStage stages[kMaxStages];
    uint8_t materialOn = 0;
    int32_t mode = 0;
    int32_t id = 0;
};

// A reference to a shader in another object's saved state: the shader's id (-1 for none) and
// the enabled byte.
struct ekglobShaderRef {
    ekglobShader* shader = nullptr;
    uint8_t enabled = 0;

    bool Write(xStream& stream) const;
    bool Read(xStream& stream);

    // The story interface's lookup of a shader by id (null: no shaders known).
    static ekglobShader* (*find)(int id);
};


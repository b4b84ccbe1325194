// The effect visual (type 10): puts one animated effect into the locations of its presentation.
// It holds a parameter holder that says which effect to build from what, the effect itself
// (built on the first draw that can build it) and a placement matrix into the location's 3D
// space. The location drives it once per frame (Render3D) and in its render passes (Render);
// the effect draws only in the pass of its kind.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/visualObject/aVisualObject3D.h"

class aVisObjFXHandler;
struct ekfxFogData;
struct ekfxIlluminationData;
struct ekfxLightDescription;
struct ekfxLeavesData;
struct ekfxLeafModelData;
struct ekfxButterFlyData;
struct ekfxBirdsData;
struct ekfxWaterData;
struct ekfxEnvironmentData;
struct ekfxAnimationData;
class aVisualObjectFX;

// The effect visual whose effect is being built (the illumination reads its presentation).
inline aVisualObjectFX* gEffectBuilding = nullptr;

// Effect kinds.
inline constexpr int kFxIllumination = 0, kFxWater = 1, kFxFog = 2, kFxMagic = 3, kFxParticles = 4,
                     kFxEnvironment = 5, kFxLeafModel = 6, kFxLeaves = 7, kFxButterflies = 8,
                     kFxAnimation = 9, kFxBirds = 10;

// What an effect visual builds its effect from: the kind and the kind's own data.
struct aVisObjFXParams {
    explicit aVisObjFXParams(int kind);
    // Kind 3 with a copy of the record.
    explicit aVisObjFXParams(const aVisObjFXRecord& record);
    ~aVisObjFXParams();
    aVisObjFXParams(const aVisObjFXParams&) = delete;
    aVisObjFXParams& operator=(const aVisObjFXParams&) = delete;

    // Whether the render-quality settings let an effect of the kind be built.
    static bool Allowed(int kind);
    // The render pass in which an effect of the kind draws (3 for an unknown kind).
    static int PassOf(int kind);
    // The factory: the kind's effect, or null (no data, the quality switch is off, or a kind
    // whose effect this program does not build).
    std::unique_ptr<aVisObjFXHandler> CreateEffect(const float* placement) const;
    // The light map of the location being drawn (read from its cache or computed), then the effect.
    std::unique_ptr<aVisObjFXHandler> CreateIllumination(const float* placement) const;

    int32_t kind;
    std::unique_ptr<aVisObjFXRecord> record;          // kind 3
    std::unique_ptr<ekfxParticleTemplate> particles;  // kind 4
    std::unique_ptr<ekfxFogData> fog;                 // kind 2
    std::unique_ptr<ekfxIlluminationData> illumination;  // kind 0, with its light
    std::unique_ptr<ekfxLightDescription> light;
    std::unique_ptr<ekfxLeavesData> leaves;          // kind 7
    std::unique_ptr<ekfxLeafModelData> leafModel;    // kind 6
    std::unique_ptr<ekfxButterFlyData> butterflies;  // kind 8
    std::unique_ptr<ekfxBirdsData> birds;            // kind 10
    std::unique_ptr<ekfxWaterData> water;            // kind 1
    std::unique_ptr<ekfxEnvironmentData> environment;  // kind 5
    std::unique_ptr<ekfxAnimationData> animation;    // kind 9
};

class aVisualObjectFX : public aVisualObject {
public:
    aVisualObjectFX();
    ~aVisualObjectFX() override;

    int Init(int zone, int rootKind, int loadFrom, int layer) override;
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    int Alloc() override;
    int Free() override;
    int Render3D(CeKGLDevice* context, const float* cameraMatrix) override;
    int Render(CeKGLDevice* context) override;
    void SetPosition(TVector position) override;
    void SetRotateX(float degrees) override { Rotate(1, 0, 0, degrees); }
    void SetRotateY(float degrees) override { Rotate(0, 1, 0, degrees); }
    void SetRotateZ(float degrees) override { Rotate(0, 0, 1, degrees); }
    void SetScaleXYZ(float sx, float sy, float sz) override;
    // Takes the holder over; the effect is built again from it on the next draw.
    int SetParams(std::unique_ptr<aVisObjFXParams> holder);

    std::unique_ptr<aVisObjFXHandler> effect;
    std::unique_ptr<aVisObjFXParams> params;
    float placement[16] = {};

private:
    void Rotate(float x, float y, float z, float degrees);
};

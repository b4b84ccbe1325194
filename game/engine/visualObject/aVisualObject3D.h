// The 3D visual base: one model instance of the 3D layer, named by its instance id, locked while
// loaded, placed and turned, with per-material shaders. It takes part in the location's 3D
// passes (visibility, planar shadows from the scene point lights, a reflection near the camera,
// the main draw), and keeps its placement while unloaded. The unit also owns the render-quality
// block that the 3D visuals and the effects read.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/videodevice/ekglobMaterial.h"
#include "game/engine/videodevice/ekglobShader.h"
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
class M3dModel;

class aVisualObject3DBase : public aVisualObject {
public:
    static constexpr int kSavedRecord = 184;

    aVisualObject3DBase();
    ~aVisualObject3DBase() override;

    // Fills the render-quality block once the device exists: words 0-8 are the settings limited
    // by what the device can do (reflections and shadows only with the first capability byte),
    // words 9-18 are copied; the 3D layer's character detail follows word 1. `settings` holds at
    // least 17 words.
    static void InitGlobals(CeKGLDevice* context, const int32_t* settings);
    // The render-quality block (19 words).
    static int32_t* GetGlobalParams();

    int Init(int instanceId, int zone, int rootKind, int loadFrom, int flags, int layer);
    using aVisualObject::Init;
    int Load3D() override;
    int Free3D() override;
    int Alloc() override;
    int Free() override;
    int Prepare() override;
    int Render(CeKGLDevice* context) override;
    bool LoadSave(aFileIo* file, int mode, int tick) override;
    void GetPosition(TVector* out) override;
    void GetOri(float* out) override;
    void SetPosition(TVector p) override { SetPosition(p.x, p.y, p.z); }
    void SetPosition(float x, float y, float z);
    void SetOri(float degrees) override;

    void SetParams(const float viewMatrix[16], const float projectionMatrix[16]);
    void SetDetailLevel(int level);
    void SetScale(float factor);
    void SetShader(int shaderId);
    void ClearShader();
    void SetMaterialShader(int materialIndex, int shaderId);
    int FreeAll() { return Free(); }
    // With detail switching on: mesh level 1 beyond the detail distance from the camera, else 0.
    void SwitchDetail(const float cameraPosition[3]);
    // The state word of the character's mover (0 for other instances); the near reflection and
    // its tint follow it.
    virtual int StateWord() { return 0; }

    // The model instance the visual holds while it is loaded (not owned), or null.
    M3dInstance* instance = nullptr;
    int32_t instanceId = 0;
    std::vector<ekglobShaderRef> materialShaders;
    ekglobShaderRef shader{nullptr, 1};
    uint8_t drawFlag = 1;
    uint8_t detail = 0;
    uint8_t materialsMade = 0;
    ekglobMaterial material;
    int32_t setupWords[2] = {0, 0};
    float view[16] = {};
    float projection[16] = {};
    float headingDegrees = 0;
    float position[4] = {0, 0, 0, 0};
    int32_t visible = 0;
    int32_t instanceMatrix = 1;
    int32_t detailSwitching = 1;
    int32_t loaded = 0;
    float detailDistance = 100.0f;

private:
    M3dModel* Model() const;
    bool Held();
    void DrawShadows(CeKGLDevice& ctx, M3dModel& model, const float* world, const float p[3]);
    void DrawReflection(CeKGLDevice& ctx, M3dModel& model, const float* world, const float p[3]);
};

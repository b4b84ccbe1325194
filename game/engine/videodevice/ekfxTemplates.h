// The data effects are built from, and a few tables the effects share: the effect parameter
// record (a light or glow description that scripts fill and hand to an effect visual), the
// particle template (with the built-in flame and sphere templates), the one-degree sine and
// cosine tables and the planar-projection settings of the 3D visuals' near reflection.
//
// Both the record and the template are saved field by field, little-endian; their saved sizes
// are fixed and checked here at compile time.
#pragma once

#include <cstdint>
#include <cstring>

#include "game/engine/base/aSharedArray.h"

class xStream;

inline constexpr int kLightPoint = 0, kLightDirectional = 1, kLightSpot = 2;

// The effect parameter record: 92 bytes, also the saved form of a magic effect's parameters.
// The 80 bytes from colour1 to mode are the light block that a light hands to the render device.
struct aVisObjFXRecord {
    uint8_t light = 1;     // 1 light mode, 0 glow mode
    uint8_t listed = 0;    // 1: the light goes into the scene point-light list
    uint8_t reserved[2] = {0, 0};
    float colour1[4] = {1, 1, 1, 1};  // the diffuse colour of a light
    float colour2[4] = {0, 0, 0, 0};  // the ambient colour of a light
    float colour3[4] = {1, 1, 1, 1};
    // The content's three attenuation values (constant, linear, quadratic); the device gets them
    // as the light's spot record.
    float attenuation[3] = {1, 0, 0};
    float range = -1;  // negative: none given
    // Three further values the device gets as its falloff record, in reverse order.
    float scale[3] = {1, 1, 1};
    int32_t mode = 0;  // 0 point, 1 directional, 2 spot
    int32_t gridX = 8;
    int32_t gridY = 8;

    static constexpr int kSavedSize = 92;
    // Every field to its default; the mode follows the kind (6 point, 7 directional, 8 spot,
    // any other kind 0). Returns the record.
    static aVisObjFXRecord* SetDefaults(aVisObjFXRecord* record, int kind);
    bool Write(xStream& out) const;
    bool Read(xStream& in);
};
static_assert(sizeof(aVisObjFXRecord) == aVisObjFXRecord::kSavedSize, "the record's saved layout is fixed");

struct ekfxRange {
    float min = 0, max = 0;
};
struct ekfxVec3f {
    float x = 0, y = 0, z = 0;
};

// The parameter data of the particle effect.
struct ekfxParticleTemplate {
    int32_t emitterKind = 0;      // 1 box emitter, other: default emitter
    int32_t drawMode = 1;         // 1 points, other: quads
    uint8_t premultiply = 1;      // colours multiplied by the fade value
    double emissionRate = 1.0;    // particles per second
    int32_t capacity = 5000;
    int32_t stateWord = 11;       // the ninth word of the effect's render-state block
    uint8_t cameraFlag = 1;       // 0: drawn with an identity view matrix
    ekfxVec3f acceleration;
    ekfxVec3f colourA{1, 1, 1}, colourB{1, 1, 1};
    ekfxRange fadeStart{0.1f, 1.0f};
    ekfxRange fadeRate{0.1f, 0.1f};
    ekfxRange further;            // copied into each particle, not simulated
    ekfxVec3f sizeA{0.1f, 0.1f, 0.1f}, sizeB{1, 1, 1};
    ekfxVec3f spare[2];
    ekfxRange life{1000, 1000};
    ekfxRange atlasRate{0, 1.0f};
    ekfxVec3f positionMin, positionMax;
    ekfxVec3f velocityMin{1, 1, 1}, velocityMax{1, 1, 1};
    ekfxRange speed{1.0f, 1.0f};
    aSharedString name;
    int32_t atlasColumns = 0;     // powers of two; 0: no atlas
    int32_t atlasRows = 0;
    int32_t prewarmSteps = 0;
    float prewarmStep = 0.04f;

    // Bytes saved before the name, and after it.
    static constexpr int kSavedHead = 206;
    static constexpr int kSavedTail = 16;
    // The longest name a saved template may carry.
    static constexpr int32_t kMaxNameLength = 1024;

    // The common values, then the flame's (variant 0) or the sphere's (variants 1 to 6).
    static ekfxParticleTemplate* Build(ekfxParticleTemplate* t, int variant);
    void ReleaseData() { name.Release(); }
    // The saved form: 206 bytes, the name's length and bytes, 16 bytes. A read stops at the first
    // failure (a name longer than kMaxNameLength is one).
    bool Write(xStream& out) const;
    bool Read(xStream& in);
    int SavedSize() const { return kSavedHead + 4 + int(std::strlen(name.Text())) + kSavedTail; }
};

// sin and cos of the whole degrees -180 to 179: entry i is the angle i - 180.
extern float ekfxSinTable[360];
extern float ekfxCosTable[360];

// One record of the planar-projection settings (twelve 32-bit words).
struct ekfxPlanarSetting {
    float colour[4] = {1, 1, 1, 1};
    float intensity = 1.0f;
    uint8_t selector = 1;  // which of the material's two colours the tint goes to
    uint8_t enable = 0;
    uint8_t reserved[2] = {0, 0};
    float values[4] = {0, 0, 0, 0};
    float last = 1.0f;
    uint8_t closing = 1;
    uint8_t reserved2[3] = {0, 0, 0};
};
static_assert(sizeof(ekfxPlanarSetting) == 48);
inline constexpr int kPlanarSettings = 100;
extern ekfxPlanarSetting ekfxPlanarSettings[kPlanarSettings];

class ekfxTemplates {
public:
    // Fills the sine and cosine tables.
    static void InitTrigTables();
    // Every planar-projection record back to its start values, then the first one set for the
    // game: colour (0, 0.5, 1), intensity 0.6, selector 0, enabled.
    static void ResetGlobals();
};

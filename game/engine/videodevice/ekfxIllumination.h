// The illumination effect: a light map laid over the whole port as the texture of a grid of
// vertices, each vertex coloured by an animated wave colour field, texture modulated by vertex
// colour and added to the frame (or multiplied into it), without depth test.
//
// The grid, the evaluating parts, the light map and the effects' view preset are the pieces of
// the visual objects' effect layer that this effect draws with.
#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekglVertexBuffer.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/videodevice/ekglobMaterial.h"

class CeKGLDevice;
class aImage;

struct ekfxVec3 {
    float x = 0, y = 0, z = 0;
};

class ekfxMagicPart;

// A grid of columns x rows vertices, two triangles per cell.
struct ekfxGrid {
    aSharedArray<uint32_t> indices;
    int32_t vertexCount = 0;
    int32_t columns = 0;
    int32_t rows = 0;

    // Position "xyzz", capacity = the vertex count, nothing else.
    void Describe(ekglMeshArrays& out) const;
    // Writes part(j / (c - 1), i / (r - 1)) into element i c + j of the component locked on
    // the binding's buffer; w is the average of the three values with `average`, else 1.
    static void FillComponent(ekglSlotBinding& vertices, int columns, int rows, const ekfxMagicPart& part,
                              bool average);
};

// Makes the index list of a grid of columns x rows vertices (none without cells) and returns
// the vertex count columns x rows.
int32_t BuildGridIndices(aSharedArray<uint32_t>& indices, int32_t columns, int32_t rows);

// Something evaluated at grid coordinates (u, v).
class ekfxMagicPart {
public:
    virtual ~ekfxMagicPart() = default;
    virtual ekfxVec3 Evaluate(float u, float v) const = 0;
};

// Bilinear between four corners, plus an optional second part times a scale.
class ekfxFogPatch : public ekfxMagicPart {
public:
    ekfxVec3 Evaluate(float u, float v) const override;
    ekfxVec3 corners[4];
    ekfxVec3 scale{1, 1, 1};
    const ekfxMagicPart* second = nullptr;
};

struct ekfxWaveSource {
    float x = 0, y = 0, k = 0, radius = 0, w = 0;
    ekfxVec3 amplitude, offset;
};

// Circular waves spreading from their sources, fading to their radius.
class ekfxWaveColorPart : public ekfxMagicPart {
public:
    ekfxVec3 Evaluate(float u, float v) const override;
    std::vector<ekfxWaveSource> sources;
    float clock = 0;
    ekfxVec3 scale{1, 0, 0};
    ekfxVec3 base;
    uint8_t blend = 0;
};

// One ripple as effect data gives it (eleven floats): centre, frequency, radius, speed,
// amplitude colour and base colour.
struct ekfxRipple {
    float u = 0, v = 0, frequency = 0, radius = 0, speed = 0;
    float amplitude[3] = {0, 0, 0};
    float base[3] = {0, 0, 0};

    float& Field(int i);
    float Field(int i) const { return const_cast<ekfxRipple*>(this)->Field(i); }
};

// count ripples, each of the eleven fields drawn on its own, in field order, uniformly between
// the two bound records (one draw of the 15-bit generator per field).
std::vector<ekfxWaveSource> ekfxDrawRipples(const ekfxRipple& minimum, const ekfxRipple& maximum, int count);

// The light an illumination effect adds (twelve 32-bit words); the position is in the camera's
// view space once the factory has placed it.
struct ekfxLightDescription {
    int32_t word0 = 0;
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};
    float inner = 0;  // full strength up to this distance
    float outer = 0;  // falling to nothing at this distance
    int32_t rest[3] = {0, 0, 0};
};
static_assert(sizeof(ekfxLightDescription) == 48);

// The depth picture a light map is computed from: 16-bit depths (0 near .. 65535 far), row by row.
struct ekfxDepthView {
    int width = 0, height = 0;
    double nearZ = 0, farZ = 1;
    const uint8_t* depth = nullptr;
    int rowBytes = 0;

    uint16_t At(int x, int y) const;
};

// One light value per pixel (0 .. 255), row by row: the Lambert term of the light on the surface
// the depths describe, times the falloff between its inner and outer radius.
std::vector<uint8_t> ekfxLightValues(const ekfxDepthView& depth, const ekfxLightDescription& light);
// The light values blurred over 9 x 9 pixels into an RGBA buffer (all four bytes the value); the
// four-pixel border stays black.
std::vector<uint8_t> ekfxBlurLight(const std::vector<uint8_t>& values, int width, int height);
// A cache's bytes as a light map of width x height: only a buffer of exactly w x h x 4 bytes is
// taken (any other size is a stale or damaged cache, and the map is computed again).
bool ekfxReadLightCache(const uint8_t* data, size_t size, int width, int height, std::vector<uint8_t>& out);

// The 32-bit light map and its texture.
struct ekfxLightMap {
    ekglImageDesc desc;
    int32_t words[2] = {0, 0};
    ekglTextureRecord texture;
    std::vector<uint8_t> pixels;
    double nearZ = 0, farZ = 1;
    bool computed = false;  // computed from the depths, rather than read from the cache

    // A light map of width x height pixels (format code 1), all zero.
    ekfxLightMap(int width, int height);
    // The light map of a background's depths: read from the cache file when it holds exactly
    // this map, else computed and written to it (a cache that cannot be written is ignored).
    ekfxLightMap(const ekfxDepthView& depth, const ekfxLightDescription& light, const char* cacheName);
    // The depths of a background picture (none when it has no 16-bit depth buffer).
    static ekfxDepthView DepthOf(const aImage& background);

private:
    void Describe(int width, int height);
};

// What the effect is made from.
struct ekfxIlluminationData {
    ekfxLightMap* lightMap = nullptr;  // handed over to the effect
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<ekfxWaveSource> sources;
    ekfxVec3 scale{1, 0, 0};
    ekfxVec3 base;
    uint8_t colourBlend = 0;
    uint8_t multiply = 0;  // the blend byte: multiply the frame instead of adding
    double region[4] = {0, 0, 1, 1};
    // Ripples drawn by the effect between these bounds, after any given ones.
    ekfxRipple rippleMin, rippleMax;
    int32_t rippleCount = 0;
};

// The effects' view preset (default view: identity projection).
ekglViewPreset& ekfxViewPreset();

// The base of the visual objects' effects. Each frame the visual calls SetTransform with its
// placement, Update with the previous frame's time stamp and the last frame's length (seconds),
// then Draw3D after copying the location's camera matrix into `camera`; Render draws in the
// effect's pass. SetColors and SetParam belong to the interface without a caller in the game.
class aVisObjFXHandler {
public:
    virtual ~aVisObjFXHandler() = default;
    virtual void SetColors(const float*, const float*) {}
    virtual void SetParam(int32_t) {}
    virtual void SetTransform(const float*) {}
    virtual void Draw3D(CeKGLDevice&) {}
    virtual void Update(float, float) {}
    virtual void Render(CeKGLDevice&) {}

    uint8_t enabled = 1;  // no call reaches an effect whose flag is clear
    ekglMatrix camera;
};

class ekfxIllumination : public aVisObjFXHandler {
public:
    static constexpr float kDepth = 0.99999f;

    explicit ekfxIllumination(const ekfxIlluminationData& record);
    ~ekfxIllumination() override;
    ekfxIllumination(const ekfxIllumination&) = delete;
    ekfxIllumination& operator=(const ekfxIllumination&) = delete;

    // Base colour := first; scale colour := second (second - first with the blend flag).
    void SetColors(const float* first, const float* second) override;
    void Update(float frameStart, float frameTime) override;
    void Render(CeKGLDevice& ctx) override;

    ekglVertexBuffer buffer;
    ekglStatePreset preset;
    ekfxWaveColorPart colours;
    ekfxLightMap* lightMap = nullptr;
    ekfxGrid grid;
};

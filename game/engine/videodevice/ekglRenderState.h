// Render-state blocks and view descriptions, and the presets that cache the driver objects made
// from them (a rasterizer, a view state) for as long as the driver accepts them.
#pragma once

#include <cstdint>
#include <type_traits>

#include "game/engine/base/aSharedArray.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglToken.h"

// One texture stage of a render-state block (19 words).
struct ekglStageState {
    int32_t colourOp = 0;     // 1 add, 2 subtract, 3 modulate, 11 premultiplied, 12 by alpha, 15 signed add, 16 off
    int32_t arg1 = 0;         // 0 texture, 1 current, 3 diffuse, other: leave
    int32_t arg2 = 1;
    int32_t word3 = 0;
    int32_t word4 = 1;
    int32_t word5 = 0;
    int32_t word6 = 0;
    int32_t alphaSource = 2;  // of operation 12: 1 current, 2 factor, 3 diffuse, other texture
    int32_t colourSource = 2;
    int32_t colourScale = 0;  // 0 x1, 1 x2, other x4
    int32_t alphaScale = 0;
    int32_t addressV = 2;     // 2 wrap, 3 mirror, 4 clamp with cylindrical wrap, other clamp
    int32_t addressU = 2;
    int32_t word13 = 2;
    int32_t word14 = 2;
    ekglToken minFilter = tk_fthr;  // "flin" linear, "fani" anisotropic, other point
    ekglToken magFilter = tk_fthr;
    ekglToken mipFilter = tk_nils;  // "flin" linear, "fthr" point, other none
    ekglToken word18 = tk_nils;
};
static_assert(sizeof(ekglStageState) == 19 * 4);

// The render-state block: compared and copied as a whole.
struct ekglRenderState {
    int32_t reserved = 0;  // must be 0, else no rasterizer is made
    ekglToken combine = tk_copy;  // "copy" or "tmap"
    int32_t depthCompare = 0;     // 1 eq, 2 ne, 3 lt, 4 le, 5 gt, 6 ge, other always
    int32_t stencilCompare = 0;
    int32_t alphaCompare = 0;     // outside 1-6: alpha test off
    int32_t stencilPass = 0;      // 1 zero, 2 replace, 3 incsat, 4 decsat, 5 inc, 6 dec, 7 invert, other keep
    int32_t stencilFail = 0;
    int32_t stencilDepthFail = 0;
    int32_t blendMode = 0;        // 1 add, 3 multiply, 4, 5, 11 premultiplied, 12 alpha, other none
    int32_t field10 = 2;
    int32_t field11 = 1;
    uint8_t depthWrite = 1;
    uint8_t field13 = 1;
    uint8_t colourWrite = 1;
    uint8_t field15 = 1;
    uint8_t stencilEnable = 0;
    uint8_t pad0[3] = {0, 0, 0};
    ekglToken primitive = tk_blit;
    int32_t stageCount = 0;
    ekglStageState stages[8];
    ekglToken perspective = tk_plin;  // "pper" perspective-correct
    uint8_t gouraud = 1;
    uint8_t field22 = 0;
    uint8_t dither = 0;
    uint8_t stippledAlpha = 0;
    int32_t field25 = 0;
    ekglToken cull = tk_nils;  // "0101" clockwise, "0105" counter-clockwise
    ekglToken field27 = tk_nils;
    uint8_t wireframe = 0;
    uint8_t pad1[3] = {0, 0, 0};

    bool operator==(const ekglRenderState& o) const;
    // The defaults turned into texture mapping of a primitive: perspective "plin", no culling,
    // no dither, stipple or wireframe, the given shading.
    static ekglRenderState Mapping(ekglToken primitive, uint8_t gouraud);
};
static_assert(std::has_unique_object_representations_v<ekglRenderState>);

// A render-state block with its cached rasterizer.
class ekglStatePreset : public ekglCachedObject {
public:
    // Copies the block in and marks the preset changed when it differs.
    void SetState(const ekglRenderState& block);
    // Puts the rasterizer into a state binding (made or reused).
    bool Select(ekglSlotBinding& binding, bool* created);

    ekglRenderState state;
};

// What a view state is made from.
struct ekglViewDesc {
    ekglToken kind = tk_0116;  // "0122" perspective, "0104" orthographic, other identity
    int32_t unused = 0;
    double p1 = 1.5, p2 = 1.0, p3 = 1.0, p4 = 1000.0;  // fov/width, aspect/height, near, far
    aSharedString name;
    uint8_t bytes[8] = {0, 0, 0, 0, 1, 0, 1, 0};

    uint8_t LocalViewer() const { return bytes[4]; }
    uint8_t NormalizeNormals() const { return bytes[5]; }
    uint8_t Lighting() const { return bytes[6]; }
    uint8_t AspectFromViewport() const { return bytes[7]; }

    // All fields; the names compare by header.
    bool operator==(const ekglViewDesc& o) const;
};

class ekglViewPreset : public ekglCachedObject {
public:
    void SetView(const ekglViewDesc& desc);
    bool Select(ekglSlotBinding& binding, bool* created);

    ekglViewDesc view;
};

// The shared presets of the game's 2D and 3D drawing.
extern ekglStatePreset gGeneralStatePreset;
extern ekglViewPreset gSharedViewPreset;
// Configures the shared presets (the application's one-time initialisation does it).
void ConfigureSharedPresets();
// The image preset of a blend kind (4 alpha, 32 multiply, 64 additive, other none).
ekglStatePreset& ImageStatePreset(int blendKind);
bool SelectImageStatePreset(ekglSlotBinding& binding, int blendKind);
// Releases the driver objects of the shared presets (at exit).
void ReleaseSharedPresets();

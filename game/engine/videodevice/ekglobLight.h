// Light sources: a light described by an effect parameter record handed to the render device,
// and the scene's point-light list, which magic effects in light mode fill in the first render
// pass and the 3D visuals read to draw planar shadows near each light.
#pragma once

#include <cstdint>

struct aVisObjFXRecord;
class ekglSlotBinding;

class ekglobLight {
public:
    // Hands the record's light to the device at the placement (4 x 4 floats, row vectors): its
    // colours with token 'clic' (index -2), then its position, range, direction and the rest
    // with 'cldi' (mode 1), 'clsp' (mode 2) or 'clpn' (any other mode), index -1.
    static void Set(const aVisObjFXRecord& light, ekglSlotBinding& view, const float* placement);
};

// One entry of the point-light list: ten 32-bit words.
struct ekfxPointLight {
    float x = 0, y = 0, z = 0;
    float unused = 0;
    float range = 0;
    float intensity = 0;
    float red = 0, green = 0, blue = 0;
    float one = 1.0f;
};
static_assert(sizeof(ekfxPointLight) == 40);

struct ekfxPointLightList {
    static constexpr int kCapacity = 64;
    int32_t count = 0;
    ekfxPointLight entries[kCapacity];

    void Reset() { count = 0; }
    // Lists the record's light at the placement's translation: range 80 when the record gives
    // none, intensity the mean of colour 1. A light beyond the 64th is dropped (false).
    bool Append(const aVisObjFXRecord& light, const float* placement);
};

// The one list of the program, emptied at the start of every frame's location drawing.
extern ekfxPointLightList gScenePointLights;

// The effect parameter record that scripts fill and hand to ObjPreSetFX, and the particle
// emitter settings' globals.
#pragma once

#include <cstdint>

// A light or glow description: 92 bytes in this field order (also the saved layout of a magic
// effect's parameters).
struct aVisObjFXRecord {
    uint8_t light = 1;     // 1 light mode, 0 glow mode
    uint8_t listed = 0;    // 1: entered into the scene's point-light list
    uint8_t reserved[2] = {0, 0};
    float colour1[4] = {1, 1, 1, 1};  // the diffuse colour of a light
    float colour2[4] = {0, 0, 0, 0};  // the ambient colour of a light
    float colour3[4] = {1, 1, 1, 1};
    float attenuation[3] = {1, 0, 0};
    float range = -1;  // negative: none given
    float scale[3] = {1, 1, 1};
    int32_t mode = 0;  // 0 point, 1 directional, 2 spot
    int32_t gridX = 8;
    int32_t gridY = 8;

    // Every field to its default; the mode follows the kind (6 point, 7 directional, 8 spot,
    // any other kind 0).
    static aVisObjFXRecord* SetDefaults(aVisObjFXRecord* record, int kind) {
        *record = aVisObjFXRecord{};
        record->mode = kind == 7 ? 1 : kind == 8 ? 2 : 0;
        return record;
    }
};
static_assert(sizeof(aVisObjFXRecord) == 92, "the record's layout is fixed");

class ekfxTemplates {
public:
    static void ResetGlobals() {}
};

// The lights of space 10: presentations 1-25 of the light object 105018, one point light each,
// and the single light of 105026 in the eighth churchyard view. Every light is written into the
// Init unit's record and handed over as a copy, so a colour written red, green and blue only
// keeps the fourth component that the light before it left.
#include "game/script/10/aGameZone_10.h"
#include "game/script/aZoneLights.h"

namespace space10 {
namespace {

constexpr int L = kLightObject;
// Each light shines in one range of locations and in the further locations after it.
const aLightRow kLights[] = {
    {L, kAll, {0.02f}, kAll, {0.35f}, {1, 0, 0}, 400, {789, 146, -82}, {{100001, 100007}}, true, {}},
    {L, kAll, {0.09f}, kRgb, {0.17f, 0.15f, 0.16f}, {1, 0.01f, 0}, 88, {977, 166, 102}, {{100001, 100007}}, true, {}},
    {L, kAll, {0.4f}, kAll, {0.35f}, {1, 0.008f, 0}, 141, {816, 209, -41}, {{100001, 100007}}, true, {}},
    {L, kRgb, {0.04f, 0.03f, 0.03f}, kRgb, {0.25f, 0.24f, 0.24f}, {1, 0.001f, 0}, 300, {1086, 272, 27}, {{100201, 100205}}, true, {{100207, 100209}}},
    {L, kAll, {0.1f}, kRgb, {0.19f, 0.17f, 0.17f}, {1, 0.01f, 0.0087f}, 25, {1147, 150, 47}, {{100201, 100201}}, true, {}},
    {L, kAll, {0.1f}, kRgb, {0.19f, 0.17f, 0.17f}, {1, 0.01f, 0.01f}, 15, {1049, 164, 7}, {{100201, 100201}}, true, {}},
    {L, kRgb, {0.12f, 0.11f, 0.11f}, kRgb, {0.21f, 0.19f, 0.19f}, {1, 0.03f, 0.01f}, 14, {1087, 162, 22}, {{100201, 100202}}, true, {{100205, 100205}}},
    {L, kRgb, {0.12f, 0.11f, 0.11f}, kRgb, {0.28f, 0.25f, 0.24f}, {1, 0.01f, 0.012f}, 17, {1087, 166, -4}, {{100201, 100202}}, true, {{100205, 100205}}},
    {L, kAll, {0}, kRgb, {0.16f, 0.14f, 0.14f}, {1, 0.039f, 0}, 9, {1129, 163, 25}, {{100202, 100202}}, true, {}},
    {L, kAll, {0}, kRgb, {0.13f, 0.11f, 0.11f}, {1, 0.039f, 0}, 9, {1120, 164, -10}, {{100202, 100202}}, true, {{100205, 100205}}},
    {L, kAll, {0}, kRgb, {0.13f, 0.11f, 0.11f}, {1, 0.005f, 0.0042f}, 19, {1160, 162, 52}, {{100202, 100202}}, true, {{100207, 100207}}},
    {L, kAll, {0.22f}, kRgb, {0.41f, 0.41f, 0.45f}, {0.48f, 0.045f, 0}, 30, {1286, 185, 28}, {{100202, 100204}}, true, {{100207, 100207}}},
    {L, kAll, {0.06f}, kAll, {0.69f}, {1, 0.063f, 0.0081f}, 45, {1227, 191, 25}, {{100202, 100204}}, true, {{100207, 100207}}},
    {L, kAll, {0.14f}, kRgb, {0.35f, 0.32f, 0.3f}, {0.56f, 0.022f, 0.0066f}, 60, {1190, 202, 72}, {{100208, 100208}}, true, {}},
    {L, kAll, {0.24f}, kRgb, {0.23f, 0.2f, 0.19f}, {0.8f, 0.022f, 0.00036f}, 60, {1033, 206, 28}, {{100209, 100209}}, true, {{100207, 100207}, {100201, 100201}}},
    {L, kAll, {0.18f}, kRgb, {0.97f, 0.96f, 0.96f}, {1, 0.045f, 0}, 106, {1278, 193, -84}, {{100401, 100403}}, true, {}},
    {L, kAll, {0.04f}, kAll, {0.13f}, {1, 0.021f, 0.0035f}, 22, {1279, 160, -80}, {{100401, 100403}}, true, {}},
    {L, kAll, {0.03f}, kRgb, {0.18f, 0.18f, 0.17f}, {0.75f, 0.02f, 0.0011f}, 35, {1162, 166, 110}, {{100301, 100305}}, true, {}},
    {L, kAll, {0.03f}, kRgb, {0.18f, 0.18f, 0.17f}, {0.7f, 0.0032f, 0}, 160, {1285, 194, 100}, {{100301, 100305}}, true, {}},
    {L, kAll, {0.008f}, kAll, {0.16f}, {1, 0.0027f, 0}, 17, {1187, 223, 104}, {{100301, 100305}}, true, {}},
    {L, kAll, {0.008f}, kAll, {0.16f}, {1, 0.0027f, 0}, 17, {1187, 288, 104}, {{100301, 100305}}, true, {}},
    {L, kAll, {0.02f}, kAll, {0.35f}, {1, 0.0005f, 0}, 200, {1116, 146, 185}, {{100101, 100109}}, true, {{100004, 100004}, {100501, 100501}, {100504, 100504}}},
    {L, kAll, {0.015f}, kRgb, {0.19f, 0.19f, 0.19f}, {0.79f, 0.0014f, 0.0008f}, 116, {1177, 166, 323}, {{100101, 100109}}, true, {{100004, 100004}, {100501, 100501}, {100504, 100504}}},
    {L, kAll, {0.1f}, kRgb, {0.24f, 0.23f, 0.22f}, {0.89f, 0.0085f, 0.0008f}, 119, {1000, 165, 235}, {{100101, 100109}}, true, {{100004, 100004}, {100501, 100501}, {100504, 100504}}},
    {L, kRgb, {0.12f, 0.11f, 0.11f}, kRgb, {0.28f, 0.25f, 0.24f}, {1, 0.01f, 0.012f}, 22, {1092, 169, -17}, {{100701, 100701}}, true, {}},
};

// The light of the eighth churchyard view.
const aLightRow kViewLight[] = {
    {105026, kAll, {0}, kAll, {0.55f}, {1, 0, 0}, -1, {700, 180, -537}, {{100008, 100008}}},
};

}  // namespace

void DeclareLights(aStoryApi& s) {
    // Presentation 0 of the light object is the panel's working light.
    DeclareLightRows(s, InitLightRecord(), kLights, 1);
    DeclareLightRows(s, InitLightRecord(), kViewLight);
}

}  // namespace space10

// The set-up of space 2: GameInit and the constant tables it walks. Every declaration goes
// through the story interface; GameInit ignores their answers, so a refused one loses only that
// one thing.
#include <iterator>

#include "game/script/02/aGameZone_02.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneAreas.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace space02 {
namespace {

constexpr int kFirst = 20000, kLastShown = 29599, kLast = 29999;
constexpr int kPagesFirst = 29600;  // the pages and underwater views
constexpr int kLayer = 10000;

// Pages without a picture: the ends of the ranges the space binds its things through, in
// declaration order.
constexpr int kEmptyPages[] = {kFirst, kPagesFirst, kLastShown, kLast};

// The camera views, then the three underwater views at the hatch (one camera, three pictures).
const aViewRow kViews[] = {
    {20001, "a02s00c01.eki", "a02s00c01"}, {20002, "a02s00c02.eki", "a02s00c02"},
    {20003, "a02s00c03.eki", "a02s00c03"}, {20004, "a02s00c04.eki", "a02s00c04"},
    {20005, "a02s00c05.eki", "a02s00c05"}, {20006, "a02s00c06.eki", "a02s00c06"},
    {20007, "a02s00c07.eki", "a02s00c07"}, {20008, "a02s00c08.eki", "a02s00c08"},
    {20009, "a02s00c09.eki", "a02s00c09"}, {20101, "a02s01c01.eki", "a02s01c01"},
    {20102, "a02s01c02.eki", "a02s01c02"}, {20103, "a02s01c03.eki", "a02s01c03"},
    {20104, "a02s01c04.eki", "a02s01c04"}, {20301, "a02s03c01.eki", "a02s03c01"},
    {20302, "a02s03c02.eki", "a02s03c02"}, {20303, "a02s03c03.eki", "a02s03c03"},
    {20304, "a02s03c04.eki", "a02s03c04"}, {20305, "a02s03c05.eki", "a02s03c05"},
    {29606, "a02s03p01.eki", "a02s03p01"}, {29607, "a02s03p01l01.eki", "a02s03p01"},
    {29608, "a02s03p01l02.eki", "a02s03p01"},
};

// The close-ups: the grill door, the fishing equipment with and without it, the metal box
// (closed, open, its papers: the pictures over the one background come from object 25009).
const aPageRow kPages[] = {
    {29601, "A02S00C10.bmp"},    {29604, "a02s01p01.bmp"},    {29605, "a02s01p01l01.bmp"},
    {29609, "a02s03c04bgr.bmp"}, {29610, "a02s03c04bgr.bmp"}, {29611, "a02s03c04bgr.bmp"},
};

// The objects of the pages and views, each with its hot spots then its presentations; every
// presentation starts hidden.
const aObjStep kObjectSteps[] = {
    {kAddObj, AOBJ_A02_BackStrip, 0, nullptr, {0}, {}},
    {kAcc, AOBJ_A02_BackStrip, 0, nullptr, {0, 530, 799, 599, 1, 8, 0, 10000, kPagesFirst, kLast}, {}},
    {kAccKey, AOBJ_A02_BackStrip, 0, nullptr, {-2}, {}},  // the ACTION key
    {kAddObj, AOBJ_A02_Fishing, 0, nullptr, {0}, {}},
    {kAcc, AOBJ_A02_Fishing, 0, nullptr, {343, 211, 691, 540, 1, 10, 0, 10000, 29604, 29604}, {}},
    {kAddObj, AOBJ_A02_GrillDoor, 0, nullptr, {0}, {}},
    {kAcc, AOBJ_A02_GrillDoor, 0, nullptr, {343, 139, 399, 191, 1, 7, 0, 10000, 29601, 29601}, {}},
    {kAcc, AOBJ_A02_GrillDoor, 0, nullptr, {327, 230, 411, 278, 0, 10, 0, 10000, 29601, 29601}, {}},
    {kAddPre, AOBJ_A02_GrillDoor, 0, nullptr, {}, {}},
    {kImg, AOBJ_A02_GrillDoor, 0, "a02s00c10l01_01.bmp", {9, 348, 146, kLayer, 29601, 29601}, {}},
    {kAddPre, AOBJ_A02_GrillDoor, 0, nullptr, {}, {}},
    {kImg, AOBJ_A02_GrillDoor, 1, "a02s00c10l02_01.bmp", {9, 330, 237, kLayer, 29601, 29601}, {}},
    {kAddPre, AOBJ_A02_GrillDoor, 0, nullptr, {}, {}},
    {kAni, AOBJ_A02_GrillDoor, 2, "a02s00c10s02", {0, 1, 588, 0, 10001, 9, 8, 6, 1, 29601, 29601}, {25.0f}},
    {kImg, AOBJ_A02_GrillDoor, 2, "a02s00c10s02.bmp", {9, 588, 0, kLayer, 29601, 29601}, {}},
    // The open grill door in the views that see it.
    {kImg, AOBJ_A02_GrillDoor, 2, "a02s00c01l01_01.eki", {9, 728, 361, kLayer, 20001, 20001}, {}},
    {kImg, AOBJ_A02_GrillDoor, 2, "a02s00c06l03_01.eki", {9, 614, 330, kLayer, 20006, 20006}, {}},
    {kImg, AOBJ_A02_GrillDoor, 2, "a02s00c06l03_02.eki", {9, 543, 326, kLayer, 20006, 20006}, {}},
    {kImg, AOBJ_A02_GrillDoor, 2, "a02s01c01l01_02.eki", {9, 674, 210, kLayer, 20101, 20101}, {}},
    {kImg, AOBJ_A02_GrillDoor, 2, "a02s01c02l01.eki", {9, 647, 266, kLayer, 20102, 20102}, {}},
    {kImg, AOBJ_A02_GrillDoor, 2, "a02s01c03l01.eki", {9, 352, 240, kLayer, 20103, 20103}, {}},
    {kAddObj, AOBJ_A02_Door, 0, nullptr, {0}, {}},
    {kAddPre, AOBJ_A02_Door, 0, nullptr, {}, {}},
    {kAni, AOBJ_A02_Door, 0, "a02s00c02s01", {0, 7, 390, 265, 10001, 9, 16, 6, 1, 20002, 20002}, {25.0f}},
    {kImg, AOBJ_A02_Door, 0, "a02s00c02s01.eki", {9, 390, 265, kLayer, 20002, 20002}, {}},
    {kAddPre, AOBJ_A02_Door, 0, nullptr, {}, {}},
    {kImg, AOBJ_A02_Door, 1, "a02s00c02s01.eki", {9, 390, 265, kLayer, 20002, 20002}, {}},
    {kAddObj, AOBJ_A02_Box, 0, nullptr, {0}, {}},
    {kAcc, AOBJ_A02_Box, 0, nullptr, {370, 336, 594, 478, 1, 11, 0, 10000, 29606, 29606}, {}},
    {kAcc, AOBJ_A02_Box, 0, nullptr, {316, 199, 596, 445, 1, 10, 1, 10000, 29607, 29607}, {}},
    {kAcc, AOBJ_A02_Box, 0, nullptr, {172, 401, 612, 515, 1, 11, 2, 10000, 29609, 29609}, {}},
    {kAcc, AOBJ_A02_Box, 0, nullptr, {366, 190, 518, 348, 1, 10, 3, 10000, 29610, 29610}, {}},
    {kAcc, AOBJ_A02_Box, 0, nullptr, {212, 60, 596, 518, 1, 12, 4, 10000, 29611, 29611}, {}},
    {kAddPre, AOBJ_A02_Box, 0, nullptr, {}, {}},
    {kImg, AOBJ_A02_Box, 0, "a02s03p02.tga", {4, 0, 0, kLayer, 29609, 29609}, {}},
    {kImg, AOBJ_A02_Box, 0, "a02s03p02l01.tga", {4, 0, 0, kLayer, 29610, 29610}, {}},
    {kImg, AOBJ_A02_Box, 0, "a02s03p02l02.tga", {4, 0, 0, kLayer, 29611, 29611}, {}},
};

// The player's door sequence: the turn to the door, the hand on it, the walk in.
const aSeqStep kSteps[] = {
    {kPlayer, 2001, kTurn, {180, 0, 0}},
    {kPlayer, 2002, kAnim, {0, 0, 0}, 0x31000097},
    {kPlayer, 2003, kGoTo, {-1594.54f, 248.0f, -107.185f}},
};

// The colliders in declaration order (20004 and 20005 start off).
const aAreaRow kColliders[] = {
    {20001, kBox, 1, 2, {-2014.1f, 201.46f, 61.07f}, {64, 20, 52}, -30, false, false, {}},  // arrival
    {20002, kBox, 1, 1, {-2030.1f, 201.46f, 33.07f}, {64, 20, 8}, -31, false, false, {}},
    {20003, kBox, 3, 2, {-1596, 259, -73}, {8, 23, 7}, 0, false, false, {}},  // the door
    {20004, kBox, 1, 1, {-1596, 259, -78}, {14, 23, 2}, 0, true, false, {}},
    {20006, kBox, 1, 1, {-1443.93f, 228.51f, -16.03f}, {3, 20, 15}, 0, false, false, {}},  // grill door closed
    {20005, kBox, 1, 2, {-1443.93f, 228.51f, -15.03f}, {3, 20, 15}, 0, true, false, {}},   // and open
    {20007, kBox, 3, 2, {-1597, 256, -39}, {18, 30, 17}, 0, false, false, {}},  // camera changes
    {20008, kBox, 3, 2, {-1560, 259, -80}, {18, 22, 47}, 0, false, false, {}},
    {20009, kBox, 3, 2, {-1511, 243, -41}, {21, 32, 40}, 0, false, false, {}},
    {20010, kBox, 3, 2, {-1531, 252, -367}, {35, 22, 71}, 0, false, false, {}},
    {20011, kBox, 3, 2, {-1708, 255, -18}, {20, 30, 24}, 0, false, false, {}},
    {20012, kBox, 7, 2, {-1479, 232, -72}, {19, 26, 17}, 40, false, false, {}},
    {20013, kBox, 3, 2, {-1472, 235, -279}, {17, 34, 22}, -34, false, false, {}},
    {20014, kBox, 3, 2, {-1537, 252, -181}, {8, 22, 25}, -63, false, false, {}},
    {20015, kBox, 7, 2, {-1730, 204, 58}, {23, 25, 21}, 13, false, true, {-1719.4f, 201, 49}},  // fishing
    {20016, kSphere, 17, 2, {-1720.96f, 209.76f, 52.45f}, {1, 0, 0}, 0, false, false, {}},
    {20017, kBox, 7, 2, {-1449.12f, 228.51f, -16.1f}, {15, 20, 18}, 0, false, false, {}},  // grill door
    {20018, kSphere, 17, 2, {-1449.12f, 236.51f, -16.1f}, {1, 0, 0}, 0, false, false, {}},
    {20022, kBox, 3, 2, {-1378.38f, 229.37f, -218.93f}, {130, 20, 250}, -1, false, false, {}},  // the water
    {20023, kBox, 1, 2, {-1370.43f, 210.37f, -187.64f}, {10, 20, 10}, 0, false, false, {}},     // the hatch
    {20024, kBox, 1, 1, {-1728.33f, 201.46f, 36.63f}, {20, 20, 20}, 13, false, false, {}},
};

// The lights after the first (which takes the shared light values): light objects 25010,
// 25002, 25004 and 25003, one presentation a row.
const aLightRow kLights[] = {
    {25010, kAll, {0.01f}, kRgb, {0.21f, 0.21f, 0.221f}, {0.76f, 0, 0}, -1, {-1590, 260, -70}, {{20001, 20007}, {20301, 20305}}},
    {25010, kAll, {0.01f}, kRgb, {0.31f, 0.31f, 0.315f}, {0.36f, 0, 0}, -1, {-1590, 260, -70}, {{20103, 20104}}},
    {25010, kAll, {0.01f}, kRgb, {0.21f, 0.21f, 0.215f}, {0.6f, 0, 0}, -1, {-1590, 260, -70}, {{20101, 20102}}},
    {25010, kRgb, {0.06f, 0.05f, 0.07f}, kRgb, {0.13f, 0.13f, 0.14f}, {0.6f, 0, 0}, 159, {-1710, 195.77f, 110.6f}, {{20101, 20102}}},
    {25002, kAll, {0.02f}, kRgb, {0.2f, 0.2f, 0.209f}, {0.24f, 0.008f, 0}, 112, {-1698.7f, 254.37f, 17.2f}, {{20001, 20003}}},
    {25002, kAll, {0.11f}, kRgb, {0.26f, 0.25f, 0.27f}, {0.69f, 0, 0.0032f}, 689, {-1538.8f, 263.45f, -60.38f}, {{20001, 20002}, {20005, 20006}}},
    {25002, kRgb, {0.21f, 0.21f, 0.22f}, kRgb, {0.67f, 0.67f, 0.69f}, {0.21f, 0.0165f, 0}, 205, {-1768.63f, 292.55f, -274.01f}, {{20003, 20004}}},
    {25002, kAll, {0.06f}, kAll, {0.46f}, {0.49f, 0.012f, 0.0001f}, 140, {-1538.09f, 258.55f, -497.83f}, {{20003, 20004}}},
    {25002, kAll, {0.04f}, kAll, {0.18f}, {0.99f, 0.001f, 0.0005f}, 43, {-1507.11f, 255.55f, -450.73f}, {{20007, 20008}}},
    {25002, kAll, {0.04f}, kAll, {0.18f}, {0.99f, 0, 0.0009f}, 56, {-1556.16f, 263.55f, -475.75f}, {{20007, 20008}}},
    {25002, kAll, {0.02f}, kRgb, {0.14f, 0.138f, 0.142f}, {0.32f, 0.023f, 0}, 200, {-1455.39f, 248.55f, -222.33f}, {{20007, 20008}, {20302, 20303}}},
    {25002, kAll, {0.01f}, kAll, {0.11f}, {1.0f, 0.015f, 0.0014f}, 28, {-1596, 250.55f, -192.74f}, {{20007, 20007}, {20304, 20304}}},
    {25002, kAll, {0.02f}, kRgb, {0.23f, 0.23f, 0.234f}, {0.58f, 0.055f, 0.00016f}, 74, {-1486.55f, 246.72f, -24.6f}, {{20006, 20006}, {20009, 20009}}},
    {25002, kAll, {0.03f}, kAll, {0}, {0.59f, 0, 0.0006f}, 24, {-1457.72f, 236.82f, -1.49f}, {{20006, 20006}, {20009, 20009}}},
    {25004, kAll, {0.1f}, kRgb, {0.31f, 0.31f, 0.34f}, {0.96f, 0.005f, 0}, 192, {-1232.6f, 234.73f, -190.2f}, {{20301, 20304}}},
    {25004, kAll, {0.1f}, kRgb, {0.3f, 0.3f, 0.31f}, {1.0f, 0, 0.0002f}, 24, {-1411.67f, 233.73f, -312.19f}, {{20302, 20303}}},
    {25004, kAll, {0.01f}, kAll, {0.15f}, {1.0f, 0, 0.0002f}, 46, {-1391.24f, 234.73f, -126.67f}, {{20301, 20303}}},
    {25004, kAll, {0.02f}, kAll, {0.12f}, {1.0f, 0, 0.0039f}, 55, {-1343.87f, 230.63f, -243.09f}, {{20301, 20302}}},
    // A light kept out of every view: no effect visual, never shown.
    {25004, kAll, {0.02f}, kAll, {0.09f}, {0.81f, 0, 0.0016f}, 80, {-1453.1f, 246.79f, -282.94f}, {}, false},
    {25004, kAll, {0}, kAll, {0.1f}, {0.99f, 0, 0.0016f}, 20, {-1453.2f, 224.79f, -232.24f}, {{20304, 20304}}},
    {25003, kAll, {0.08f}, kRgb, {0.23f, 0.23f, 0.237f}, {0.41f, 0.003f, 0}, 151, {-1703.1f, 209.77f, 163.29f}, {{20101, 20102}}},
    {25003, kAll, {0.02f}, kRgb, {0.176f, 0.176f, 0.188f}, {0.71f, 0.006f, 0.0016f}, 38, {-1730.38f, 243.29f, -31.83f}, {{20101, 20102}}},
};
constexpr int kFirstLight = 25010;
constexpr float kFirstLightAt[3] = {-1596, 256, -282};

// Sounds of the space: the two door effects, then two voice lines.
const aSoundRow kDoorSounds[] = {{25001, "A02_DoorClose.wav"}, {25002, "A02_DoorOpen.wav"}};
const aSoundRow kVoiceLines[] = {{20001, "E01_Jos_007.mp3"}, {20002, "A02_Sub_01.mp3"}};
constexpr int kDoorOpens = 25002, kDoorOpensVolume = 90;

// Location sound items of the global space's sounds 198 (birds), 216 (under water) and 214
// (seagulls), in declaration order.
const aLocSoundRun kLocationSounds[] = {
    {198, 20001, 20004, 100}, {198, 20005, 20005, 98},  {198, 20006, 20006, 95}, {198, 20007, 20008, 93},
    {198, 20009, 20009, 95},  {198, 20101, 20104, 100}, {198, 20301, 20301, 95}, {198, 20302, 20304, 93},
    {198, 29601, 29601, 95},  {198, 29604, 29605, 100}, {216, 20305, 20305, 100}, {216, 29606, 29608, 100},
    {214, 20004, 20004, 80},  {214, 20006, 20009, 80},  {214, 20301, 20301, 90}, {214, 20302, 20304, 93},
    {214, 29601, 29601, 80},
};

// Only 20001 and 20005 are used by the rules; the others are kept for the saved games' layout.
const aVarRow kVariables[] = {
    {20001, 20001, kByte, 0},     {20002, 20002, kByte, 1},  {20003, 20003, kDword, 20002},
    {20004, 20005, kDword, 0},    {20006, 20007, kDword, 20001}, {20008, 20013, kDword, 0},
};

// The light-tuning panel's own record: the point-light defaults, changed only by the panel.
aVisObjFXRecord gPanelRecord = LightTemplate();

void BindGlobalThings(aStoryApi& s) {
    s.AccAddLoc(kKeyObject, 0, 10000, kFirst, kLast);
    s.ObjPreAddLoc(kTextLine, 0, kFirst, kLast, 0xFFFF);
    for (int p = 0; p < 3; ++p) s.ObjPreAddLoc(5024, p, kFirst, kLast, 0xFFFF);
    s.LocAddGloSed(kFirst, kLast, 65555);
    s.LocAddGloBej(kFirst, kPagesFirst, kLayer);
    s.LocAddGlo3D(kFirst, kLastShown, kLayer);
}

// The light values that the panel tunes and the first light, lit with them.
void DeclareLights(aStoryApi& s) {
    dMag.x = kFirstLightAt[0], dMag.y = kFirstLightAt[1], dMag.z = kFirstLightAt[2];
    dMag.Attenuation[0] = 0.5f;
    dMag.targetObject = kFirstLight;
    dMag.targetPresentation = 0;
    dMag.Range = 10.0f;
    const aLightRow first = {kFirstLight, kAll, {dMag.ColorDiffuse[DCBlue]}, kAll, {dMag.ColorAmbient[DCBlue]},
                             {dMag.Attenuation[0], dMag.Attenuation[1], dMag.Attenuation[2]}, dMag.Range,
                             {kFirstLightAt[0], kFirstLightAt[1], kFirstLightAt[2]}, {{kFirst, kLastShown}}};
    aLightCounts made;
    DeclareLightRows(s, gSharedLightRecord, &first, 1, made);
    DeclareLightRows(s, gSharedLightRecord, kLights, made);
}

}  // namespace

aLightPanel& LightPanel() {
    static aLightPanel panel({AOBJ_A02_PanelRows, 25013, 25012, kFirst, 0, true, false}, &gPanelRecord);
    return panel;
}

}  // namespace space02

int aGameZone_02::GameInit() {
    using namespace space02;
    for (int id : kEmptyPages) AddPuz(id, "", 1, 0, 0, kZoneWidth, kZoneHeight, kZonePriority);
    DeclareViewRows(*this, kViews, std::size(kViews));
    DeclarePageRows(*this, kPages, std::size(kPages));
    for (const aObjStep& t : kObjectSteps) RunObjectStep(*this, t);
    BindGlobalThings(*this);
    LightPanel().Build(*this);
    DeclareSequenceSteps(*this, kSteps, std::size(kSteps));
    DeclareAreas(*this, kColliders, true);
    LocAddGloAni(kFirst, kLastShown, kLayer);
    DeclareLights(*this);
    LightPanel().BuildMarker(*this);
    DeclareSoundRows(*this, kDoorSounds, std::size(kDoorSounds), kEffect, 9);
    SouSetVol(kDoorOpens, kDoorOpensVolume);
    DeclareSoundRows(*this, kVoiceLines, std::size(kVoiceLines), kDialogue, 9);
    DeclareLocationSounds(*this, kLocationSounds, std::size(kLocationSounds));
    DeclareVariableRows(*this, kVariables, std::size(kVariables));
    return 1;
}

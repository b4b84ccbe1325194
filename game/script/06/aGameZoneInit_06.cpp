// The set-up of space 6, the sound stage: GameInit and the constant tables it walks. Every
// declaration goes through the story interface; GameInit ignores their answers.
#include <cstdio>

#include "game/script/06/aGameZone_06.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneAreas.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace space06 {
namespace {

constexpr int kWidth = 800, kHeight = 600, kPriority = 10000;
constexpr int kMask = 0x3FC00000;
constexpr int kFirst = 60000, kLastShown = 69599, kLast = 69999;
constexpr int kTunedLight = 65012, kPanelText = 65010, kPanelRows = 65011, kPanelMarker = 65013;

// The zone's own record: the tuned light's. Its other lights use the shared working record.
aVisObjFXRecord gTunedRecord = LightTemplate();
aVisObjFXRecord gPanelRecord = LightTemplate();

// ---- pages and views, in declaration order: scene 1, its page, scene 2, its pages, scene 3, its pages

struct aPlace {
    int id;
    const char* page;  // null: a camera view
};
const aPlace kPlaces[] = {
    {60101, nullptr}, {60103, nullptr}, {60104, nullptr}, {60105, nullptr}, {60106, nullptr},
    {60107, nullptr}, {60108, nullptr}, {69601, "a06s01p01.bmp"},
    {60201, nullptr}, {60202, nullptr}, {60203, nullptr},
    {69602, "a06s02p01.bmp"}, {69603, "a06s02p01l02.bmp"}, {69604, "a06s02p02l01.bmp"},
    {69605, "a06s02p02l02.bmp"}, {69606, "a06s02p03.bmp"}, {69607, "a06s02p04l01.bmp"},
    {69608, "a06s02p04l02.bmp"},
    {60301, nullptr}, {60302, nullptr}, {60303, nullptr}, {60304, nullptr}, {60305, nullptr},
    {60306, nullptr}, {69609, "a06s03p01.bmp"}, {69610, "a06s03p01l01.bmp"},
};

// ---- colliders: the three made before the sequences, then the others

const aAreaRow kFirstAreas[] = {
    {60002, kBox, 3, 2, {-129.14f, 141.17f, -196.25f}, {10, 20, 7}, 0, false, false, {}},  // the door to space 11
    {60001, kBox, 1, 1, {-128.31f, 140.5f, -201.42f}, {20, 20, 2}, 0, true, false, {}},
    {60004, kBox, 3, 2, {-126.87f, 140.93f, 82.57f}, {6, 20, 4}, 0, false, false, {}},     // the stage door
};
const aAreaRow kAreas[] = {
    {60005, kBox, 7, 2, {-97.31f, 140.96f, 66.85f}, {30, 20, 28}, 90, true, false, {}},   // beside the companion
    {60006, kSphere, 7, 2, {-100, 140, 26}, {10}, 0, true, true, {-100, 151, 26}},          // the talk after the dummy
    {60007, kBox, 7, 2, {-100.43f, 146.88f, 21.78f}, {50, 30, 50}, 0, true, false, {}},    // the stage area
    {60024, kBox, 7, 2, {-95.31f, 141.96f, 41.85f}, {13, 20, 28}, 81, true, false, {}},
    {60009, kSphere, 5, 2, {-113.34f, 140, 17.48f}, {8}, 0, true, false, {}},               // the dummy
    {60010, kSphere, 5, 2, {-96.53f, 140, 19.8f}, {8}, 0, true, false, {}},                 // a spot on the stage
    {60011, kBox, 7, 2, {-131.31f, 140.96f, 78.85f}, {12, 20, 36}, 90, false, false, {}},  // view by heading
    {60012, kSphere, 7, 2, {-146.33f, 140, -56.59f}, {8}, 0, true, true, {-146.33f, 147, -56.59f}},
    {60013, kSphere, 7, 2, {-109.43f, 140, -42.11f}, {8}, 0, true, true, {-109.43f, 150, -42.11f}},  // car door
    {60014, kSphere, 7, 2, {-83.14f, 140, -53}, {8}, 0, true, true, {-83.14f, 150, -53}},            // the trunk
    {60017, kBox, 7, 2, {-100.67f, 140.96f, -126.12f}, {10, 20, 10}, 0, false, false, {}},  // the wicker trunk
    {60018, kSphere, 17, 2, {-97.55f, 147.04f, -131.74f}, {1}, 0, false, false, {}},
    {60019, kSphere, 17, 2, {-100, 150, 26}, {1}, 0, true, false, {}},
    {60020, kSphere, 17, 2, {-106.35f, 150, 53}, {1}, 0, true, false, {}},
    {60021, kSphere, 17, 2, {-87.8f, 150, 65}, {1}, 0, true, false, {}},
    {60022, kSphere, 17, 2, {-113.34f, 150, 17.48f}, {1}, 0, true, false, {}},
    {60023, kSphere, 17, 2, {-96.53f, 149, 19.8f}, {1}, 0, true, false, {}},
    {60015, kBox, 7, 2, {-136.51f, 140.96f, -107.04f}, {7, 20, 6}, 0, false, false, {}},   // the scenes' door, scene 3 side
    {60016, kBox, 7, 2, {-136.43f, 140.96f, -98.43f}, {7, 20, 6}, 0, false, false, {}},    // the same door, scene 2 side
    {60025, kSphere, 17, 2, {-146.33f, 150, -56.59f}, {1}, 0, true, false, {}},
    {60026, kSphere, 17, 2, {-109.43f, 153, -42.11f}, {1}, 0, true, false, {}},
    {60027, kSphere, 17, 2, {-83.14f, 152, -53}, {1}, 0, true, false, {}},
};
// Walls and the closed door: they only block and carry no player data.
const aAreaRow kWalls[] = {
    {60028, kBox, 8, 1, {-144.85f, 140.96f, -8.85f}, {10, 20, 1}, 0, false, false, {}},
    {60029, kBox, 8, 1, {-136.06f, 141.34f, -102.84f}, {10, 20, 1}, 0, false, false, {}},
    {60030, kBox, 8, 1, {-128.46f, 140.49f, 86.31f}, {10, 20, 1}, 0, false, false, {}},
};
const aAreaRow kDummyBody = {60031, kSphere, 1, 1, {-112.313f, 145.8f, 17.2232f}, {4}, 0, false, false, {}};

// ---- actor sequences of the player

constexpr int kReport = 2;
enum aStepKind { kWalk, kTurn, kTurnTo, kAnimation };
struct aStep {
    int sequence;
    aStepKind kind;
    float v[3];
    bool report;
    bool opens = true;
};
const aStep kSteps[] = {
    {61, kWalk, {-93.8f, 132.3f, 69.4f}, true},
    {61, kTurn, {-136.3f}, false, false},
    {62, kTurnTo, {-100, 151, 26}, true},
    {6301, kWalk, {-129.332f, 131.17f, -211.042f}, true},
    {6302, kTurn, {180}, true},
    {6121, kWalk, {-136.497f, 131.96f, -93.0404f}, true},
    {6122, kTurn, {0}, true},
    {6123, kAnimation, {}, true},
    {6211, kWalk, {-136.586f, 131.96f, -113.368f}, true},
    {6212, kTurn, {180}, true},
    {6213, kAnimation, {}, true},
};
constexpr int kDoorAnimation = 0x31000097;

void DeclareSequences(aStoryApi& s) {
    for (const aStep& t : kSteps) {
        if (t.opens) s.ActorAddWeiSeq(kPlayer, t.sequence);
        const int flag = t.report ? kReport : 0;
        const float* v = t.v;
        switch (t.kind) {
            case kWalk: s.ActorSeqAddGoTo(kPlayer, t.sequence, v[0], v[1], v[2], 1, flag); break;
            case kTurn: s.ActorSeqAddTurn(kPlayer, t.sequence, v[0], flag); break;
            case kTurnTo: s.ActorSeqAddTurnTo(kPlayer, t.sequence, v[0], v[1], v[2], flag); break;
            case kAnimation: s.ActorSeqAddAnimation(kPlayer, t.sequence, 0, kDoorAnimation, 0, flag); break;
        }
    }
}

// ---- lights, through the shared working record

const aLightRow kLights[] = {
    {65016, kRgb, {0.048f, 0.048f, 0.055f}, kRgb, {0.48f, 0.48f, 0.52f}, {0.87f, 0.011f, 0.00015f}, -1, {-102.21f, 148.08f, 29.7f}, {{60101, 60108}}},
    {65016, kRgb, {0.05f, 0.05f, 0.056f}, kRgb, {0.05f, 0.05f, 0.056f}, {1, 0, 0.0004f}, -1, {-138.46f, 145.27f, 52.42f}, {{60101, 60101}}},
    {65016, kRgb, {0.03f, 0.03f, 0.03f}, kRgb, {0.27f, 0.27f, 0.27f}, {0.7f, 0.011f, 0.0026f}, 50, {-145.07f, 141.27f, 82.2f}, {{60101, 60101}, {60104, 60108}}},
    {65016, kRgb, {0.062f, 0.062f, 0.07f}, kRgb, {0.27f, 0.27f, 0.275f}, {1, 0.001f, 0.00058f}, 39, {-115.48f, 147.13f, 21.8f}, {{60101, 60108}}},
    {65016, kRgb, {0.05f, 0.05f, 0.057f}, kRgb, {0.28f, 0.28f, 0.29f}, {1, 0.002f, 0.0049f}, -1, {-148.62f, 147.27f, 41.16f}, {{60101, 60108}}},
    {65016, kRgb, {0.1f, 0.1f, 0.11f}, kRgb, {0.2f, 0.2f, 0.21f}, {1, 0.002f, 0.0049f}, 28, {-113.6f, 148.08f, 17.1f}, {{60101, 60108}}},
    {65017, kRgb, {0.093f, 0.093f, 0.1f}, kRgb, {0.48f, 0.48f, 0.51f}, {1, 0.018f, 0}, -1, {-129.26f, 152.27f, -68.8f}, {{60201, 60203}}},
    {65017, kRgb, {0.01f, 0.01f, 0.01f}, kRgb, {0.48f, 0.48f, 0.51f}, {0.28f, 0.031f, 0.0024f}, -1, {-105.97f, 155.5f, -62.15f}, {{60201, 60203}}},
    {65017, kRgb, {0.01f, 0.01f, 0.01f}, kRgb, {0.048f, 0.048f, 0.049f}, {0.6f, 0.002f, 0}, 60, {-105.97f, 155.5f, -62.15f}, {{60201, 60203}}},
    {65017, kRgb, {0.105f, 0.105f, 0.11f}, kRgb, {0.165f, 0.165f, 0.17f}, {0.74f, 0.033f, 0}, 88, {-99.61f, 152.33f, -47.62f}, {{60201, 60203}}},
    {65017, kRgb, {0.105f, 0.105f, 0.12f}, kRgb, {0.075f, 0.075f, 0.08f}, {0.64f, 0, 0.0039f}, 37, {-107.39f, 149.4f, -14.89f}, {{60201, 60203}}},
    {65017, kRgb, {0.02f, 0.02f, 0.021f}, kRgb, {0.17f, 0.17f, 0.18f}, {0.98f, 0, 0.0014f}, 80, {-119.12f, 145.27f, -92.92f}, {{60201, 60203}}},
    {65018, kRgb, {0, 0, 0}, kRgb, {0.48f, 0.48f, 0.49f}, {0.99f, 0.012f, 0}, -1, {-109.08f, 153.27f, -164.26f}, {{60301, 60306}}},
    {65018, kRgb, {0.04f, 0.04f, 0.045f}, kRgb, {0.2f, 0.2f, 0.23f}, {0.99f, 0.012f, 0.00022f}, -1, {-111.42f, 148.27f, -167.62f}, {{60301, 60306}}},
    {65018, kRgb, {0.11f, 0.11f, 0.12f}, kRgb, {0.1f, 0.1f, 0.11f}, {1, 0.002f, 0.003f}, -1, {-116.42f, 146.27f, -143.62f}, {{60302, 60302}, {60304, 60306}}},
    {65018, kRgb, {0.01f, 0.01f, 0.03f}, kRgb, {0.13f, 0.13f, 0.13f}, {1, 0, 0.0036f}, 47, {-124.89f, 147.27f, -130.99f}, {{60301, 60301}, {60303, 60304}}},
    {65018, kRgb, {0.03f, 0.03f, 0.03f}, kRgb, {0.13f, 0.13f, 0.13f}, {1, 0.001f, 0.0034f}, 52, {-123.89f, 147.27f, -156.99f}, {{60302, 60302}, {60305, 60305}}},
    {65018, kRgb, {0.03f, 0.03f, 0.03f}, kRgb, {0.13f, 0.13f, 0.13f}, {1, 0, 0.0015f}, 39, {-125.19f, 148.27f, -131.09f}, {{60302, 60302}, {60305, 60305}}},
    // Only its colours (all four components) and range: the attenuations stay those of the light before.
    {65018, kAll, {0}, kAll, {0.1f}, {1, 0, 0.0015f}, 39, {-118.54f, 145.27f, -165.39f}, {{60301, 60301}}},
    {65018, kRgb, {0.02f, 0.02f, 0.02f}, kRgb, {0.11f, 0.11f, 0.11f}, {1, 0, 0.0092f}, 52, {-126.36f, 148.27f, -121.03f}, {{60302, 60302}, {60306, 60306}}},
};

// ---- objects

void Image(aStoryApi& s, int o, int p, const char* file, int flags, int x, int y, int layer, int location) {
    s.ObjPreAddImg(o, p, file, flags, x, y, layer, location, location);
}
void HotSpot(aStoryApi& s, int o, int l, int t, int r, int b, int cursor, int param, int page) {
    s.ObjAddAcc(o, kMask, l, t, r, b, 1, cursor, param, 0, 10000, page, page);
}

void DeclareObjects(aStoryApi& s) {
    // The strip along the bottom of the pages, also the mapped ACTION control.
    s.AddObj(65014, 1);
    s.ObjAddAcc(65014, kMask, 0, 530, 799, 599, 1, 8, 0, 0, 10000, 69600, kLast);
    s.ObjAccSetKey(65014, 0, -2);
    // The open door between scenes 2 and 3, seen in 60202.
    s.AddObj(65007, 0);
    s.ObjAddPre(65007);
    Image(s, 65007, 0, "A06S02C02S01_01.0026.EKI", 9, 116, 300, 10000, 60202);
    // The dummy and its body.
    s.AddObj(65002, 0);
    s.ObjAddPre(65002);
    s.ObjPreAdd3D(65002, 0, 0x32000020, 10000, kFirst, kLastShown);
    s.ObjPreSetPos(65002, 0, -112.313f, 145.8f, 17.2232f);
    DeclareArea(s, kDummyBody, true);
    // The car: airbag, glove compartment, card half, door.
    s.AddObj(65003, 0);
    HotSpot(s, 65003, 180, 404, 244, 468, 6, 0, 69603);
    HotSpot(s, 65003, 426, 194, 510, 282, 11, 1, 69603);
    HotSpot(s, 65003, 336, 252, 424, 333, 11, 2, 69607);
    HotSpot(s, 65003, 296, 297, 608, 552, 7, 3, 69602);
    s.ObjAddPre(65003);
    Image(s, 65003, 0, "a06s02p01l01.bmp", 9, 297, 150, 10000, 69602);
    s.ObjAddPre(65003);
    Image(s, 65003, 1, "a06s02p01l03.bmp", 9, 306, 240, 10000, 69603);
    // The lens over the trunk: the lens, two big pictures (pixel sources only), an empty one.
    s.AddObj(65004, 0);
    HotSpot(s, 65004, 0, 0, 800, 530, 1, 0, 69604);
    HotSpot(s, 65004, 365, 360, 445, 436, 11, 1, 69604);
    for (int k = 0; k < 4; ++k) s.ObjAddPre(65004);
    Image(s, 65004, 0, "lens.tga", 4, 0, 0, 65535, 69604);
    Image(s, 65004, 1, "a06s02p02l01_big.bmp", 1, 801, 601, 0, 69604);
    Image(s, 65004, 2, "a06s02p02l02_big.bmp", 1, 801, 601, 0, 69604);
    Image(s, 65004, 2, "a06s02p02l02_01.BMP", 9, 360, 367, 0, 69604);
    // The lens over the wicker trunk.
    s.AddObj(65006, 0);
    HotSpot(s, 65006, 0, 0, 800, 530, 1, 0, 69610);
    HotSpot(s, 65006, -1, -1, 0, 0, 11, 1, 69610);
    for (int k = 0; k < 3; ++k) s.ObjAddPre(65006);
    Image(s, 65006, 0, "lens.tga", 4, 0, 0, 65535, 69610);
    Image(s, 65006, 1, "a06s03p01l01_big.bmp", 1, 801, 601, 0, 69610);
}

// ---- voice lines, location sounds, variables

struct aLineRange {
    int first, last;
    const char* speaker;
    int number;  // the file number of the first line
};
const aLineRange kLines[] = {
    {60001, 60017, "Jac", 1},    {60018, 60030, "Jac", 19},  {60031, 60035, "Jac", 36},
    {60036, 60037, "Jac", 43},   {60038, 60044, "Jac", 46},  {60045, 60045, "Jac", 1023},
    {60046, 60046, "Jac", 1048}, {60047, 60050, "Jos", 8},   {60051, 60063, "Jos", 13},
    {60064, 60075, "Jos", 27},   {60076, 60079, "Jos", 44},  {60080, 60080, "Jos", 1010},
    {60081, 60081, "Jos", 1044},
};
struct aSpan {
    int first, last;
};
const aSpan kMusicPlaces[] = {{60101, 60101}, {60103, 60108}, {60201, 60203}, {60301, 60306},
                              {69601, 69603}, {69606, 69609}};

void DeclareSounds(aStoryApi& s) {
    for (const aLineRange& r : kLines)
        for (int id = r.first; id <= r.last; ++id) {
            char file[32];
            std::snprintf(file, sizeof file, "E01_%s_%03d.mp3", r.speaker, r.number + id - r.first);
            s.SouAdd(id, file, 5, 2, 2, 9);
        }
    for (const aSpan& p : kMusicPlaces)
        for (int l = p.first; l <= p.last; ++l) s.AddSouLoc(l, 433, 2, 100, 0, 0, 0, 0);
}

void DeclareVariables(aStoryApi& s) {
    s.VarDefByte(AVAR_BYTE_06_Stage, 0);
    s.VarDefByte(AVAR_BYTE_06_Step, 0);
    s.VarDefByte(AVAR_BYTE_06_Carried, 0);
    s.VarDefByte(AVAR_BYTE_06_Lens, 1);
    s.VarDefDwrd(AVAR_DWRD_06_LastView, 0);
    s.VarDefByte(AVAR_BYTE_06_DoorSide, 0);
}

}  // namespace

aLightPanel& LightPanel() {
    static aLightPanel panel({kPanelRows, kPanelText, kPanelMarker, kFirst, 16, true, false, kLastShown},
                             &gPanelRecord);
    return panel;
}

}  // namespace space06

int aGameZone_06::GameInit() {
    using namespace space06;
    dMag.targetObject = kTunedLight;
    dMag.targetPresentation = 0;
    SetColSpa(2);
    for (int id : {kFirst, 69600, kLastShown, kLast}) AddPuz(id, "", 1, 0, 0, kWidth, kHeight, kPriority);
    for (const aPlace& p : kPlaces) {
        if (p.page) {
            AddPuz(p.id, p.page, 1, 0, 0, kWidth, kHeight, kPriority);
            continue;
        }
        DeclareCameraView(*this, p.id, 6, (p.id - 60000) / 100, p.id % 100);
    }
    ObjPreAddLoc(kTextLine, 0, kFirst, kLast, 65535);
    AccAddLoc(kKeyObject, 0, 10000, kFirst, kLast);
    LocAddGloSed(kFirst, kLast, 65555);
    LocAddGloBej(kFirst, kLastShown, 10000);
    for (int p = 0; p < 3; ++p) ObjPreAddLoc(5024, p, kFirst, kLast, 65535);
    LocAddGlo3D(kFirst, kLastShown, 10000);
    DeclareAreas(*this, kFirstAreas, true);
    DeclareSequences(*this);
    DeclareAreas(*this, kAreas, true);
    DeclareAreas(*this, kWalls, false);
    DeclarePanelMarker(*this, kPanelMarker, kFirst, kLastShown);
    LocAddGloAni(kFirst, kLastShown, 10000);
    DeclareTunedLight(*this, gTunedRecord, kTunedLight, kFirst, kLast, false, true);
    DeclareLightRows(*this, gSharedLightRecord, kLights);
    LightPanel().Build(*this);
    DeclareObjects(*this);
    DeclareSounds(*this);
    DeclareVariables(*this);
    return 1;
}

// The set-up of space 4, the sets with the crane: GameInit and the constant tables it walks.
// Every declaration goes through the story interface; GameInit ignores their answers.
#include <cstdio>

#include "game/script/04/aGameZone_04.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneAreas.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace space04 {
namespace {

// Width and height are those of the full page: pages are placed at 0, 0, and the bottom strip's
// rectangle ends at the same 800, 600.
constexpr int kWidth = 800, kHeight = 600, kPriority = 10000;
constexpr int kHotSpotMask = 0x3FC00000;
constexpr int kCollisionSpace = 2;
constexpr int kImageFlags = 9;
constexpr int kLayer = 10000;

// The zone's two light records, both with the point-light defaults: the first is the tuned
// light's, the second the working record of every other light.
aVisObjFXRecord gTunedRecord = LightTemplate();
// Each record is filled by its own LightTemplate call, so they are separate objects. GameInit
// hands this one to DeclareLightRows for the whole of kLights, and gTunedRecord to
// DeclareTunedLight.
aVisObjFXRecord gLightRecord = LightTemplate();
// The panel's copy of the tuned light's record, taken at program start.
aVisObjFXRecord gPanelRecord = LightTemplate();

// ---- pages and views

constexpr int kEmptyPages[] = {40000, 49599, 49999};
// The views of scene 01: 40000 + the camera number.
constexpr int kViews[] = {40001, 40002, 40003, 40004, 40005, 40007, 40008, 40009, 40010,
                          40011, 40012, 40013, 40014, 40015, 40016, 40017, 40018, 40019,
                          40020, 40021, 40025, 40026, 40027, 40028, 40029};
struct aPageRow {
    int id;
    const char* picture;
};
const aPageRow kPages[] = {
    {49600, "a04s01p01.eki"},  // a still page no rule opens
    {49601, "a04s01c06.bmp"},  // the crane lever from close by
};

// ---- actor sequences

constexpr int kEvent = 2;
// The animation that every kAnimation row plays. DeclareSequences passes it directly, so such a
// row's v and event have no effect.
constexpr int kPointing = 0x3100004A;
enum aStepKind { kTurn, kTurnTo, kWalk, kRun, kAnimation };
// One step of an actor's sequence. A sequence is identified by actor and number together: 4000
// exists for 5030, 5031 and kPlayer, each with its own steps.
struct aStep {
    int actor, sequence;
    aStepKind kind;
    // Read according to kind: for kTurn only v[0] counts, as the angle, while kTurnTo, kWalk and
    // kRun take all three as a point.
    float v[3];
    bool event;
    // True makes DeclareSequences create the sequence before adding the step, so it has to be
    // false in the second and later rows of one sequence.
    bool opens = true;  // the sequence's first step
};
// Rows are added in table order, which becomes the order of steps inside a sequence. For the
// player's 4000 the turn row creates the sequence and the walk row, with opens false, is added
// behind it; swapping the two would add a step to a sequence not yet created.
const aStep kSteps[] = {
    {5030, 4000, kTurn, {82, 0, 0}, false},
    {5030, 4000, kWalk, {174, 119, -109}, true, false},
    {5031, 4000, kRun, {274, 120, -134}, true},
    {kPlayer, 4000, kTurn, {-90, 0, 0}, false},
    {kPlayer, 4000, kWalk, {201.5f, 131.5f, -35.5f}, true, false},
    {kPlayer, 4011, kTurnTo, {207, 181, -35.7f}, true},
    {kPlayer, 4030, kWalk, {207, 120.5f, -160.5f}, false},
    {kPlayer, 4035, kWalk, {209.9f, 119, -175.5f}, false},
    {kPlayer, 4035, kTurn, {-50.8f, 0, 0}, true, false},
    {kPlayer, 4036, kAnimation, {0, 0, 0}, false},
    {kPlayer, 4040, kTurnTo, {206.02f, 188.54f, -41.92f}, true},
    {kPlayer, 4041, kAnimation, {0, 0, 0}, false},
    {kPlayer, 4050, kTurnTo, {640.42f, 132.05f, -131.46f}, true},
    {kPlayer, 4051, kAnimation, {0, 0, 0}, false},
    {kPlayer, 4052, kWalk, {658, 118, -126}, true},
    {kPlayer, 4055, kTurnTo, {640.42f, 132.05f, -131.46f}, true},
    {kPlayer, 4056, kAnimation, {0, 0, 0}, false},
    {kPlayer, 4057, kWalk, {628.8f, 120, -124}, true},
    {kPlayer, 4070, kRun, {168, 119, -61}, true},
    {kPlayer, 4071, kRun, {185, 120, -130}, true},
};

// ---- objects

struct aImageRow {
    const char* file;
    // x and y place the picture on the screen; location is the one page or view on which it
    // appears.
    int x, y, location;
    // Only 45008 gives its own value, 10001, one above the default.
    int layer = kLayer;
};
// Places left out of images get a null file, which stops DeclareImageObject. Objects 45005 and
// 45006 fill all eight places and end with the array instead, so a ninth view for either needs a
// larger array.
struct aImageObject {
    int id;
    aImageRow images[8];  // file null ends the list
};
// Each row is the object's picture as one view needs it. 45004, 45005 and 45006 cover much the
// same views at different heights: on 40001 their y is 254, 202 and 225, while on 40002 all three
// use the same picture.
const aImageObject kScenery[] = {
    {45002, {{"a04s01c02l02.eki", 149, 382, 40002}, {"a04s01c03l01.eki", 486, 374, 40003},
             {"a04s01c04l02.eki", 0, 285, 40004}, {"a04s01c05l03.eki", 0, 404, 40005},
             {"a04s01c09l01.eki", 20, 324, 40009}, {"a04s01c26l02.eki", 202, 302, 40026}}},
    {45004, {{"a04s01c01l01.eki", 157, 254, 40001}, {"a04s01c02l01.eki", 524, 248, 40002},
             {"a04s01c04l01.eki", 152, 118, 40004}, {"a04s01c05l01.eki", 124, 365, 40005},
             {"a04s01c07l01.eki", 0, 0, 40007}, {"a04s01c08l01.eki", 636, 257, 40008},
             {"a04s01c26l01.eki", 302, 193, 40026}}},
    {45005, {{"a04s01c01l04.eki", 152, 202, 40001}, {"a04s01c02l01.eki", 524, 248, 40002},
             {"a04s01c04l04.eki", 154, 54, 40004}, {"a04s01c05l05.eki", 123, 264, 40005},
             {"a04s01c06l02.bmp", 139, 160, 49601}, {"a04s01c07l03.eki", 0, 0, 40007},
             {"a04s01c08l01.eki", 632, 247, 40008}, {"a04s01c26l04.eki", 300, 195, 40026}}},
    {45006, {{"a04s01c01l03.eki", 154, 225, 40001}, {"a04s01c02l01.eki", 524, 248, 40002},
             {"a04s01c04l03.eki", 148, 84, 40004}, {"a04s01c05l04.eki", 122, 319, 40005},
             {"a04s01c06l01.bmp", 137, 203, 49601}, {"a04s01c07l02.eki", 0, 0, 40007},
             {"a04s01c08l01.eki", 632, 247, 40008}, {"a04s01c26l03.eki", 300, 190, 40026}}},
    {45008, {{"a04s01c05l02.eki", 407, 147, 40005, 10001}}},
};
const aImageObject kOpenDoor = {45010, {{"a04s01c18l01.eki", 52, 142, 40018}}};

// All pictures go into presentation 0 of the object, so showing or hiding that presentation covers
// all its views at once. The location is passed twice because the call takes a first and a last
// page, and each picture belongs to just one.
void DeclareImageObject(aStoryApi& s, const aImageObject& o) {
    s.AddObj(o.id, 0);
    s.ObjAddPre(o.id);
    for (const aImageRow& r : o.images) {
        if (!r.file) break;
        s.ObjPreAddImg(o.id, 0, r.file, kImageFlags, r.x, r.y, r.layer, r.location, r.location);
    }
}

// ---- lights

const aLightRow kLights[] = {
    {45019, kRgb, {0.02f, 0.02f, 0.02f}, kRgb, {0.3f, 0.291f, 0.3f}, {0.72f, 0, 0}, -1, {255.12f, 130.99f, -312.46f}, {{40002, 40003}, {40008, 40017}}},
    {45018, kRgb, {0.02f, 0.02f, 0.02f}, kRgb, {0.3f, 0.297f, 0.3f}, {0.42f, 0, 0}, -1, {255.12f, 130.99f, -312.46f}, {{40001, 40001}}, true, {{40004, 40007}, {40018, 40021}, {40026, 40029}}},
    {45019, kRgb, {0.04f, 0.04f, 0.04f}, kRgb, {0.29f, 0.285f, 0.29f}, {1, 0.0002f, 0}, 197, {364.83f, 124.97f, -25.28f}, {{40012, 40014}}},
    {45019, kRgb, {0.04f, 0.04f, 0.04f}, kRgb, {0.29f, 0.285f, 0.29f}, {1, 0.00023f, 0}, 44, {287.31f, 119.99f, -247.41f}, {{40004, 40005}, {40010, 40010}}, true, {{40002, 40002}}},
    {45019, kRgb, {0.06f, 0.06f, 0.06f}, kRgb, {0.11f, 0.11f, 0.11f}, {0.65f, 0.004f, 0.0003f}, 43.5f, {569.93f, 127.89f, -201.54f}, {{40011, 40018}}, true, {{40008, 40008}}},
    {45019, kRgb, {0.02f, 0.019f, 0.02f}, kRgb, {0.19f, 0.185f, 0.19f}, {0.45f, 0.0012f, 0}, -1, {111.47f, 124.99f, -287.65f}, {{40002, 40002}}},
    {45019, kRgb, {0.07f, 0.07f, 0.07f}, kRgb, {0.23f, 0.23f, 0.23f}, {1, 0.013f, 0.0011f}, 33, {535.07f, 136.23f, -256.7f}, {{40011, 40016}}, true, {{40008, 40008}}},
    {45019, kRgb, {0.01f, 0.01f, 0.01f}, kRgb, {0.37f, 0.37f, 0.37f}, {0.14f, 0.047f, 0.0001f}, 110, {579.28f, 141.67f, -119.87f}, {{40016, 40018}}, true, {{40014, 40014}, {40012, 40012}}},
    {45019, kRgb, {0.02f, 0.019f, 0.02f}, kRgb, {0.03f, 0.03f, 0.03f}, {1, 0, 0.0002f}, 94, {181.3f, 123.99f, -199}, {{40003, 40003}}},
    {45019, kRgb, {0, 0, 0}, kRgb, {0.25f, 0.245f, 0.25f}, {1, 0, 0.0036f}, 25, {552.88f, 130.99f, -223.38f}, {{40011, 40016}}},
    {45019, kRgb, {0, 0, 0}, kRgb, {0.16f, 0.16f, 0.16f}, {1, 0, 0.0036f}, 16, {309.77f, 129.99f, -301.2f}, {{40009, 40010}}},
    {45019, kRgb, {0, 0, 0}, kRgb, {0.16f, 0.16f, 0.16f}, {1, 0, 0.004f}, 91, {173.9f, 130.99f, -411.75f}, {{40003, 40003}}},
    {45019, kRgb, {0, 0, 0}, kRgb, {0.16f, 0.16f, 0.16f}, {1, 0, 0.004f}, 17, {239.27f, 126.99f, -247.97f}, {{40001, 40004}}},
    {45019, kRgb, {0.05f, 0.05f, 0.05f}, kRgb, {0.22f, 0.22f, 0.22f}, {1, 0, 0.0028f}, 10, {331.28f, 133.23f, -252.17f}, {{40008, 40008}}, false},
    {45019, kRgb, {0.14f, 0.14f, 0.17f}, kRgb, {0.145f, 0.145f, 0.16f}, {1, 0.057f, 0.0042f}, 17, {210.24f, 195.11f, -39.75f}, {{40001, 40007}}},
    {45019, kRgb, {0, 0, 0}, kRgb, {0.13f, 0.13f, 0.13f}, {1, 0.04f, 0.001f}, 30, {634.71f, 133.99f, -176}, {{40012, 40012}}, true, {{40014, 40014}, {40016, 40016}}},
    {45019, kRgb, {0, 0, 0}, kRgb, {0.3f, 0.3f, 0.3f}, {1, 0, 0.0002f}, 104, {85.56f, 127.46f, -110.1f}, {{40001, 40002}}, false},
    {45019, kRgb, {0.04f, 0.04f, 0.04f}, kRgb, {0.29f, 0.285f, 0.29f}, {1, 0.00023f, 0}, 43, {287.31f, 119.99f, -247.41f}, {{40008, 40008}}, false},
    {45019, kRgb, {0.04f, 0.04f, 0.04f}, kRgb, {0.259f, 0.255f, 0.259f}, {1, 0, 0.0017f}, 39, {553.5f, 128.67f, -146.09f}, {{40016, 40017}}},
    {45021, kRgb, {0.03f, 0.03f, 0.03f}, kRgb, {0.33f, 0.33f, 0.33f}, {1, 0, 0.0018f}, 39, {406.76f, 137.77f, -138.77f}, {{40012, 40012}}},
    {45021, kRgb, {0, 0, 0}, kRgb, {0.32f, 0.32f, 0.32f}, {1, 0, 0}, 117, {318.25f, 121.99f, -148.42f}, {{40009, 40009}}},
    {45021, kRgb, {0, 0, 0}, kRgb, {0.2f, 0.2f, 0.2f}, {1, 0, 0.0012f}, 39, {620.97f, 136.67f, -157.02f}, {{40012, 40012}}, true, {{40014, 40014}, {40016, 40016}}},
    {45020, kRgb, {0.04f, 0.04f, 0.04f}, kRgb, {0.279f, 0.275f, 0.279f}, {1, 0, 0.0009f}, 32, {512.55f, 138.67f, -179.96f}, {{40016, 40016}}, true, {{40014, 40014}}},
    {45020, kRgb, {0.04f, 0.04f, 0.04f}, kRgb, {0.4f, 0.4f, 0.4f}, {1, 0, 0}, 113, {299.8f, 117.99f, -168.1f}, {{40011, 40011}}, true, {{40008, 40008}}},
    {45020, kRgb, {0.09f, 0.09f, 0.09f}, kRgb, {0.5f, 0.495f, 0.5f}, {1, 0, 0.0009f}, 64, {192.09f, 123.99f, -369.42f}, {{40003, 40003}}, true, {{40001, 40001}}},
    {45020, kRgb, {0.04f, 0.04f, 0.04f}, kRgb, {0.51f, 0.5f, 0.52f}, {1, 0, 0}, 26, {299.49f, 135.89f, -274.1f}, {{40008, 40008}}},
    {45020, kRgb, {0, 0, 0}, kRgb, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, 51, {457.63f, 133.67f, -142.94f}, {{40008, 40008}}},
    {45020, kRgb, {0.02f, 0.019f, 0.02f}, kRgb, {0.19f, 0.185f, 0.19f}, {1, 0, 0}, 107, {112.02f, 123.89f, -246.98f}, {{40003, 40003}}},
    {45020, kRgb, {0.02f, 0.019f, 0.02f}, kRgb, {0.19f, 0.185f, 0.19f}, {1, 0, 0.0005f}, 126, {182.43f, 121.99f, -475.75f}, {{40003, 40003}}},
    {45020, kRgb, {0.02f, 0.019f, 0.02f}, kRgb, {0.17f, 0.17f, 0.17f}, {1, 0, 0.0037f}, 25, {334.23f, 131.77f, -144.31f}, {{40012, 40012}}},
    {45020, kRgb, {0.02f, 0.019f, 0.02f}, kRgb, {0.17f, 0.17f, 0.17f}, {0.86f, 0, 0.0042f}, 38, {599.2f, 133.77f, -160.12f}, {{40012, 40012}}, true, {{40014, 40014}, {40016, 40016}}},
    {45020, kRgb, {0.02f, 0.019f, 0.02f}, kRgb, {0.19f, 0.19f, 0.19f}, {0.86f, 0, 0.0029f}, 24, {515.84f, 136.67f, -133.54f}, {{40012, 40012}}, true, {{40014, 40014}, {40016, 40016}}},
    {45020, kRgb, {0.02f, 0.02f, 0.02f}, kRgb, {0.35f, 0.35f, 0.35f}, {1, 0, 0}, 400, {789, 146, -82}, {{40025, 40025}}},
    {45020, kRgb, {0.09f, 0.09f, 0.09f}, kRgb, {0.17f, 0.15f, 0.16f}, {1, 0.01f, 0}, 88, {977, 166, 102}, {{40025, 40025}}},
    {45020, kRgb, {0.4f, 0.4f, 0.4f}, kRgb, {0.35f, 0.35f, 0.35f}, {1, 0.008f, 0}, 141, {816, 209, -41}, {{40025, 40025}}},
};

// GameInit names this light as the dMag target and declares it apart from kLights, whose rows use
// the ids 45018 to 45021.
constexpr int kTunedLight = 45015;
constexpr int kPanelText = 45013, kPanelRows = 45014, kPanelMarker = 45016;

// ---- colliders

const aAreaRow kColliders[] = {
    {40026, kBox, 3, 2, {137.04f, 126.68f, -354.77f}, {3, 18, 29}, 4, false, false, {}},         // exit to space 11
    {40027, kBox, 3, 2, {122.08f, 132.68f, 120.2f}, {107, 27, 3}, 37, false, false, {}},         // exit to space 11
    {40029, kBox, 3, 2, {673.84f, 127, -118.47f}, {2, 19, 74}, -4, false, false, {}},            // exit to space 10
    {40028, kBox, 3, 2, {406, 132, -139}, {25, 25, 1}, 0, false, false, {}},                     // exit to space 9
    {40030, kBox, 3, 2, {496, 131.31f, -270.36f}, {120, 30, 1}, 0, false, false, {}},            // exit to space 8
    {40013, kBox, 7, 2, {334.37f, 129.46f, -137.46f}, {9, 19, 10}, 0, true, false, {}},   // to space 7 by the action control
    {40014, kBox, 7, 2, {199.72f, 188.8f, -45.99f}, {13, 18, 13}, 0, true, false, {}},    // up on the crane
    {40015, kBox, 1, 2, {200.37f, 175.32f, -35.4f}, {11, 3, 12}, 0, false, false, {}},           // arrival up on the crane
    {40016, kBox, 7, 2, {200.74f, 132.59f, -35.1f}, {12, 8, 10}, 0, false, false, {}},           // foot of the crane
    {40003, kBox, 3, 2, {287.46f, 127.28f, -354.16f}, {89, 19, 63}, 0, false, false, {}},        // view 40010
    {40004, kBox, 3, 1, {323.46f, 127.28f, -319.16f}, {10, 19, 6}, 0, false, false, {}},
    {40005, kBox, 7, 2, {514.99f, 136, -387.27f}, {21, 19, 35}, 0, false, false, {}},
    {40006, kBox, 7, 2, {449.9f, 129.13f, -266.5f}, {26, 19, 26}, 0, false, false, {}},
    {40007, kBox, 7, 2, {572.69f, 129.46f, -158.88f}, {130, 19, 129}, -2, false, false, {}},     // view 40016
    {40008, kBox, 7, 2, {621.51f, 129.46f, -120.15f}, {33, 19, 33}, 0, false, false, {}},        // view 40018
    {40009, kBox, 7, 2, {596.09f, 129.02f, -243.24f}, {77, 19, 42}, -2, false, false, {}},       // view 40015
    {40010, kBox, 3, 2, {202.96f, 136.87f, -45.47f}, {65, 33, 63}, 0, false, false, {}},         // view 40004
    {40011, kBox, 3, 1, {200.61f, 187.8f, -39}, {12, 18, 0}, 0, false, false, {}},
    {40017, kBox, 3, 2, {302, 127.68f, -185.52f}, {10, 19, 110}, 0, true, false, {}},     // barrier
    {40018, kBox, 3, 2, {202.62f, 127.68f, -245.28f}, {190, 19, 10}, 0, true, false, {}}, // barrier
    {40019, kBox, 3, 2, {162.08f, 132.68f, -7.8f}, {107, 27, 3}, 4, true, false, {}},     // barrier
    {40012, kBox, 3, 2, {195.66f, 129.46f, -102.25f}, {60, 20, 47}, 0, false, false, {}},        // view 40001
    {40020, kSphere, 17, 2, {203.85f, 193.8f, -34.01f}, {1, 0, 0}, 0, false, false, {}},             // the act icon at 40014
    {40021, kSphere, 17, 2, {212.8f, 191.8f, -47.54f}, {1, 0, 0}, 0, false, false, {}},              // the open icon at 40014
    {40024, kBox, 3, 1, {640.44f, 129, -126.78f}, {2.5f, 19, 18}, -3, false, false, {}},         // the closed door
    {40022, kBox, 7, 2, {636.07f, 129.46f, -126.79f}, {6, 19, 13}, 0, false, false, {}},         // the door, outer side
    {40023, kBox, 7, 2, {645.07f, 127.46f, -126.79f}, {6, 19, 13}, 0, false, false, {}},         // the door, inner side
    {40031, kBox, 3, 2, {211.49f, 126.68f, -169.74f}, {24, 17, 18}, 0, false, false, {}},        // the pointing spot
};

// ---- sounds and variables

struct aLocationVolume {
    int location, volume;
};
// The volume depends on the view: 100 in 40005 and on the lever page 49601, down to 80 in 40003. A
// view without a row here is not tied to the engine sound by DeclareSounds.
const aLocationVolume kEngineRooms[] = {{40001, 90}, {40002, 85}, {40003, 80}, {40004, 90}, {40005, 100},
                                        {49601, 100}, {40007, 90}, {40019, 90}, {40026, 90}};
struct aSoundRow {
    int id;
    const char* file;
};
const aSoundRow kVoiceLines[] = {
    {40002, "E03_Rob_003.mp3"}, {40003, "E03_Jos_011.mp3"}, {40004, "E03_Rob_004.mp3"},
    {40005, "E03_Jos_012.mp3"}, {40006, "E03_Rob_005.mp3"}, {40007, "E03_Rob_001.mp3"},
    {40008, "E03_Rob_002.mp3"}, {40009, "E03_Rob_1000.mp3"},
};
constexpr int kCraneEngine = 40013;
// Only tied to pages here: DeclareSounds makes no SouAdd call for it, so the id has to exist
// already.
constexpr int kAmbience = 198;  // the global space's ambience

struct aVariableRow {
    int id;
    // Chooses between VarDefDwrd and VarDefByte; a value above 255 needs the former.
    bool dword;
};
const aVariableRow kVariables[] = {
    {AVAR_BYTE_04_ReturnView, false}, {AVAR_BYTE_04_Lever, false}, {AVAR_BYTE_04_Timer409, false},
    {AVAR_BYTE_04_OnLadder, false},   {AVAR_DWRD_04_Watch, true},  {AVAR_BYTE_04_Chase, false},
};

void DeclarePages(aStoryApi& s) {
    for (int id : kEmptyPages) s.AddPuz(id, "", 1, 0, 0, kWidth, kHeight, kPriority);
}

void DeclareViews(aStoryApi& s) {
    // The camera number is taken from the id, so view 40025 uses camera 25. The ids have gaps,
    // 40006 and 40022 to 40024, and a new view must be entered in kViews to get both its camera
    // here and the ambience in DeclareSounds.
    for (int id : kViews) DeclareCameraView(s, id, 4, 1, id - 40000);
    for (const aPageRow& p : kPages) s.AddPuz(p.id, p.picture, 1, 0, 0, kWidth, kHeight, kPriority);
}

// Ties things known by id to this space's range of pages. The last call stops at 49599 and so
// leaves out the still pages 49600 and 49601, which the other three include.
void BindGlobalThings(aStoryApi& s) {
    s.AccAddLoc(kKeyObject, 0, 10000, 40000, 49999);
    s.LocAddGloSed(40000, 49999, 65555);
    s.ObjPreAddLoc(kTextLine, 0, 40000, 49999, 65535);
    s.LocAddGloBej(40000, 49599, 10000);
}

void DeclareSequences(aStoryApi& s) {
    for (const aStep& t : kSteps) {
        if (t.opens) s.ActorAddWeiSeq(t.actor, t.sequence);
        // The row's event reaches turns and movements as the value 2 or 0. The animation call
        // below does not take it and ends in a fixed 1.
        const int flag = t.event ? kEvent : 0;
        switch (t.kind) {
            case kTurn: s.ActorSeqAddTurn(t.actor, t.sequence, t.v[0], flag); break;
            case kTurnTo: s.ActorSeqAddTurnTo(t.actor, t.sequence, t.v[0], t.v[1], t.v[2], flag); break;
            // Walking and running are the same call and differ only in the argument before the
            // flag, 1 here and 2 for kRun.
            case kWalk: s.ActorSeqAddGoTo(t.actor, t.sequence, t.v[0], t.v[1], t.v[2], 1, flag); break;
            case kRun: s.ActorSeqAddGoTo(t.actor, t.sequence, t.v[0], t.v[1], t.v[2], 2, flag); break;
            case kAnimation: s.ActorSeqAddAnimation(t.actor, t.sequence, 0, kPointing, 0, 1); break;
        }
    }
    s.LocAddGloAni(40000, 49599, 10000);
}

void DeclareObjects(aStoryApi& s) {
    // The strip along the bottom of the pages, also answering the mapped ACTION control.
    s.AddObj(45017, 1);
    // The strip is the lowest 60 pixels of the 600 high page, y 540 to 600. Its range of 49599 to
    // 49999 takes in the still pages 49600 and 49601 but none of the camera views.
    s.ObjAddAcc(45017, kHotSpotMask, 0, 540, 800, 600, 1, 8, 0, 0, 10000, 49599, 49999);
    s.ObjAccSetKey(45017, 0, -2);
    for (const aImageObject& o : kScenery) DeclareImageObject(s, o);
    // The crane lever on page 49601.
    s.AddObj(45001, 1);
    // The clickable area is 64 by 58 pixels, from 187, 439 to 251, 497, and belongs to page 49601
    // alone.
    s.ObjAddAcc(45001, kHotSpotMask, 187, 439, 251, 497, 0, 6, 0, 0, 10000, 49601, 49601);
    s.ObjSetAccOn(45001);
    s.ObjAddPre(45001);
    s.ObjPreAddImg(45001, 0, "a04s01c06l03.bmp", kImageFlags, 195, 438, kLayer, 49601, 49601);
    // The lever being pulled; its frame events carry the id 40001.
    s.AddObj(45009, 0);
    // The lever's still picture (45001) and its movement (45009) are two objects, each with a
    // presentation 0 of its own, so one can be shown while the other is hidden.
    s.ObjAddPre(45009);
    s.ObjPreAddAni(45009, 0, 40001, "a04s01c06s01", 1, 154, 86, 10001, kImageFlags, 19, 12.5f, 2, 1, 49601,
                   49601);
    DeclareImageObject(s, kOpenDoor);
}

void DeclareColliders(aStoryApi& s) { DeclareAreas(s, kColliders, true); }

void DeclareSounds(aStoryApi& s) {
    s.SouAdd(kCraneEngine, "A04_crane_engine.wav", 2, 2, 2, 1);
    for (const aLocationVolume& r : kEngineRooms) s.AddSouLoc(r.location, kCraneEngine, 2, r.volume, 1, 0, 0, 0);
    for (const aSoundRow& r : kVoiceLines) s.SouAdd(r.id, r.file, 5, 2, 2, 9);
    // Every view gets the ambience at 100. The lever page is not in kViews and so needs its own
    // call, with 85; page 49600 is given none.
    for (int id : kViews) s.AddSouLoc(id, kAmbience, 2, 100, 0, 0, 0, 0);
    s.AddSouLoc(49601, kAmbience, 2, 85, 0, 0, 0, 0);
}

// Each variable starts at 0, in the width chosen by its row.
void DeclareVariables(aStoryApi& s) {
    for (const aVariableRow& v : kVariables) {
        if (v.dword) s.VarDefDwrd(v.id, 0);
        else s.VarDefByte(v.id, 0);
    }
}

}  // namespace

// The panel is built on the first call, and the same one is returned from then on. It is given the
// address of gPanelRecord, which lives as long as the program, so that pointer stays valid between
// calls.
aLightPanel& LightPanel() {
    static aLightPanel panel({kPanelRows, kPanelText, kPanelMarker, 40000, 16, true, false, 49599}, &gPanelRecord);
    return panel;
}

}  // namespace space04

// Builds the whole space in one fixed run and returns 1 in every case. Pages and views are
// declared before the objects, colliders and sounds, whose rows refer to them by id.
int aGameZone_04::GameInit() {
    using namespace space04;
    dMag.targetObject = kTunedLight;
    dMag.targetPresentation = 0;
    DeclarePages(*this);
    SetColSpa(kCollisionSpace);
    // These four calls fix the state of four layers in collision space 2, three off and 40110 on;
    // they say nothing about other layers.
    ColSetLayOff(kCollisionSpace, 40130);
    ColSetLayOff(kCollisionSpace, 40120);
    ColSetLayOff(kCollisionSpace, 40111);
    ColSetLayOn(kCollisionSpace, 40110);
    DeclareViews(*this);
    BindGlobalThings(*this);
    DeclareSequences(*this);
    DeclareObjects(*this);
    DeclareTunedLight(*this, gTunedRecord, kTunedLight, 40000, 49999, false, true);
    // The rows get the working record, not the tuned light's, so gTunedRecord is not handed to the
    // code that walks kLights.
    DeclareLightRows(*this, gLightRecord, kLights);
    // The panel is built once the tuned light has been declared; its marker, 45016, is declared
    // separately after the colliders.
    LightPanel().Build(*this);
    DeclareColliders(*this);
    DeclarePanelMarker(*this, kPanelMarker, 40000, 49599);
    DeclareSounds(*this);
    DeclareVariables(*this);
    return 1;
}

// The set-up of space 11: GameInit and the constant tables it walks. Every declaration goes
// through the story interface; GameInit ignores their answers, so a refused one loses only that
// one thing.
#include <cstdio>
#include <iterator>

#include "game/script/11/aGameZone_11.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneAreas.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace space11 {
namespace {

// Of these four bounds, kFirst to kLastShown takes in every view in kViews (110101 to 110905) but
// none of the close-ups, which start at 119611, while kFirst to kLast takes in both. The back
// strip's hot spot is bound from kLastShown to kPagesLast, and page 119814 lies numerically past
// that end. A new location's number therefore decides which of the range calls in GameInit apply
// to it.
constexpr int kFirst = 110000, kLastShown = 119600, kPagesLast = 119800, kLast = 119999;
// The common priority of the still pictures and of the range calls in GameInit. The prop
// animations use 10001, one more than this, to lie above their stills, so raising this value alone
// would upset that order.
constexpr int kLayer = 10000;
// The dials' pictures, the third dial's hot spot, the page row and one location sound are all
// bound to this one number, so they move together if it changes.
constexpr int kDialsPage = 119613;

// Pages without a picture: the ends of the ranges the space binds its things through.
constexpr int kEmptyPages[] = {kFirst, kPagesLast, kLastShown, kLast};

// The locations in declaration order: scene 9 shows space 6's scene 0 (camera n - 1 for
// location camera n), scene 1 has three pictures of camera 3 and a second of camera 7.
const aViewRow kViews[] = {
    {110902, "a06s00c01.eki", "a06s00c01"},    {110903, "a06s00c02.eki", "a06s00c02"},
    {110904, "a06s00c03.eki", "a06s00c03"},    {110905, "a06s00c04.eki", "a06s00c04"},
    {110101, "a11s01c01.eki", "a11s01c01"},    {110102, "a11s01c02.eki", "a11s01c02"},
    {110103, "a11s01c03.eki", "a11s01c03"},    {110113, "a11s01c03l01.eki", "a11s01c03"},
    {110123, "a11s01c03l02.eki", "a11s01c03"}, {110133, "a11s01c03l03.eki", "a11s01c03"},
    {110104, "a11s01c04.eki", "a11s01c04"},    {110105, "a11s01c05.eki", "a11s01c05"},
    {110106, "a11s01c06.eki", "a11s01c06"},    {110107, "a11s01c07.eki", "a11s01c07"},
    {110117, "a11s01c07l01.eki", "a11s01c07"}, {110201, "a11s02c01.eki", "a11s02c01"},
    {110202, "a11s02c02.eki", "a11s02c02"},    {110203, "a11s02c03.eki", "a11s02c03"},
    {110204, "a11s02c04.eki", "a11s02c04"},    {110205, "a11s02c05.eki", "a11s02c05"},
    {110206, "a11s02c06.eki", "a11s02c06"},    {110207, "a11s02c07.eki", "a11s02c07"},
    {110208, "a11s02c08.eki", "a11s02c08"},    {110209, "a11s02c09.eki", "a11s02c09"},
    {110301, "a11s03c01.eki", "a11s03c01"},    {110302, "a11s03c02.eki", "a11s03c02"},
    {110303, "a11s03c03.eki", "a11s03c03"},    {110304, "a11s03c04.eki", "a11s03c04"},
    {110305, "a11s03c05.eki", "a11s03c05"},    {110306, "a11s03c06.eki", "a11s03c06"},
    {110307, "a11s03c07.eki", "a11s03c07"},    {110308, "a11s03c08.eki", "a11s03c08"},
    {110309, "a11s03c09.eki", "a11s03c09"},    {110311, "a11s03p01.eki", "a11s03p01"},
    {110401, "a11s04c01.eki", "a11s04c01"},    {110402, "a11s04c02.eki", "a11s04c02"},
    {110403, "a11s04c03.eki", "a11s04c03"},    {110404, "a11s04c04.eki", "a11s04c04"},
    {110405, "a11s04c05.eki", "a11s04c05"},    {110406, "a11s04c06.eki", "a11s04c06"},
    {110407, "a11s04c07.eki", "a11s04c07"},    {110408, "a11s04c08.eki", "a11s04c08"},
};

// The close-ups: the cover, the diving mask with and without it, the way to the dials, the
// magnifier, a page of sounds only, the dials, and the two items of the sawn shed.
const aPageRow kPages[] = {
    {119611, "a11s01p01.bmp"}, {119612, "a11s01p02.bmp"}, {119692, "a11s01p02l01.bmp"},
    {119814, "a11s01p04.bmp"}, {119615, "a11s01p05.bmp"}, {119616, "a11s01p06.bmp"},
    {kDialsPage, "a11s01p03.bmp"}, {119641, "a11s04p01.bmp"},
};

// The objects before the dials. Hot spots whose priority no page fixes take the usual 10000.
const aObjStep kObjectSteps[] = {
    {kAddObj, AOBJ_A11_BackStrip, 0, nullptr, {1}, {}},
    {kAcc, AOBJ_A11_BackStrip, 0, nullptr, {0, 530, 799, 599, 1, 8, 0, 65536, kLastShown, kPagesLast}, {}},
    {kAccKey, AOBJ_A11_BackStrip, 0, nullptr, {-2}, {}},  // the ACTION key
    {kAddObj, AOBJ_A11_Mask, 0, nullptr, {0}, {}},
    {kAcc, AOBJ_A11_Mask, 0, nullptr, {211, 375, 679, 535, 1, 10, 0, 10000, 119612, 119612}, {}},
    {kAddObj, AOBJ_A11_DialsSpot, 0, nullptr, {0}, {}},
    {kAddPre, AOBJ_A11_DialsSpot, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_DialsSpot, 0, "a11s01c03l02_01.eki", {9, 352, 418, kLayer, 110103, 110103}, {}},
    {kImg, AOBJ_A11_DialsSpot, 0, "a11s01c03l02_02.eki", {9, 314, 473, kLayer, 110103, 110103}, {}},
    {kAcc, AOBJ_A11_DialsSpot, 0, nullptr, {356, 279, 416, 353, 1, 11, 1, 10000, 119814, 119814}, {}},
    {kAddObj, AOBJ_A11_Cover, 0, nullptr, {0}, {}},
    {kAddPre, AOBJ_A11_Cover, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Cover, 0, "a11s01c03l01_02.eki", {9, 387, 298, kLayer, 110103, 110103}, {}},
    {kImg, AOBJ_A11_Cover, 0, "a11s01p01l01_01.bmp", {9, 234, 143, kLayer, 119611, 119611}, {}},
    {kAddPre, AOBJ_A11_Cover, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Cover, 1, "a11s01c03l03_01.eki", {9, 352, 417, kLayer, 110103, 110103}, {}},
    {kAddPre, AOBJ_A11_Cover, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Cover, 2, "a11s01p01l11_01.bmp", {9, 380, 411, kLayer, 119611, 119611}, {}},
    {kAddPre, AOBJ_A11_Cover, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Cover, 3, "a11s01p01l02.tga", {4, 0, 0, 65535, 119611, 119611}, {}},
    {kAcc, AOBJ_A11_Cover, 0, nullptr, {244, 119, 692, 306, 1, 10, 0, 10000, 119611, 119611}, {}},
    // The magnifier: the lens, the page three times enlarged off screen (its pixel source only),
    // and an empty presentation.
    {kAddObj, AOBJ_A11_Magnifier, 0, nullptr, {0}, {}},
    {kAddPre, AOBJ_A11_Magnifier, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Magnifier, 0, "lens.tga", {4, 0, 0, 65535, 119615, 119615}, {}},
    {kAddPre, AOBJ_A11_Magnifier, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Magnifier, 1, "a11s01p05_big.bmp", {1, 801, 601, 0, 119615, 119615}, {}},
    {kAddPre, AOBJ_A11_Magnifier, 0, nullptr, {}, {}},
    {kAcc, AOBJ_A11_Magnifier, 0, nullptr, {0, 0, 800, 530, 1, 1, 0, 10000, 119615, 119615}, {}},
    {kAcc, AOBJ_A11_Magnifier, 0, nullptr, {-1, -1, 0, 0, 0, 11, 1, 10000, 119615, 119615}, {}},
    {kAcc, AOBJ_A11_Magnifier, 0, nullptr, {495, 205, 551, 244, 1, 10, 2, 10000, 119615, 119615}, {}},
};

// The three number dials: ten pictures each (presentation n the digit n); the first two show
// their fixed digits, the third starts at 0 and is the one turned.
struct aDialRow {
    // Each dial is an object of its own, so showing another digit on one leaves the other two as
    // they are.
    int object;
    // A printf format that must hold exactly one integer conversion, because DeclareDials passes
    // it a single int. The compiler cannot check it there, since the format is not a literal at
    // the call.
    const char* pattern;
    // One position serves all ten pictures of a dial, so the digit changes in place.
    int x, y;
    // The presentation shown at the start. It must lie in 0 to 9, as DeclareDials makes just those
    // ten.
    int shown;
};
// The picture series do not follow the order of the dials: dial 1 uses series 03, dial 2 series 01
// and dial 3 series 02. The start is 3, 5, 0, so only the third digit is short of the solution 3,
// 5, 2. That 0 agrees with the 0 which kVariables gives the space's float variables.
const aDialRow kDials[] = {
    {AOBJ_A11_Dial1, "a11s01p03s01_03.00%02d.bmp", 289, 223, 3},
    {AOBJ_A11_Dial2, "a11s01p03s01_01.00%02d.bmp", 343, 206, 5},
    {AOBJ_A11_Dial3, "a11s01p03s01_02.00%02d.bmp", 407, 189, 0},
};

// The objects after the dials.
const aObjStep kLaterObjectSteps[] = {
    {kAddObj, AOBJ_A11_SawnScenery, 0, nullptr, {0}, {}},
    {kAddPre, AOBJ_A11_SawnScenery, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_SawnScenery, 0, "A11S04C03L01.eki", {9, 57, 271, kLayer, 110403, 110403}, {}},
    {kImg, AOBJ_A11_SawnScenery, 0, "A11S04C04L01.eki", {9, 9, 323, kLayer, 110404, 110404}, {}},
    {kImg, AOBJ_A11_SawnScenery, 0, "A11S04C05L01_01.eki", {9, 64, 150, kLayer, 110405, 110405}, {}},
    {kImg, AOBJ_A11_SawnScenery, 0, "A11S04C06L01_01.eki", {9, 150, 121, kLayer, 110406, 110406}, {}},
    // The two items of page 119641: presentation 2 shows both, 1 only the lower, 0 only the upper.
    {kAddObj, AOBJ_A11_ArmAndMachine, 0, nullptr, {0}, {}},
    {kAddPre, AOBJ_A11_ArmAndMachine, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_ArmAndMachine, 0, "A11S04P01L01_01.bmp", {9, 571, 20, kLayer, 119641, 119641}, {}},
    {kAddPre, AOBJ_A11_ArmAndMachine, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_ArmAndMachine, 1, "A11S04P01L02_01.bmp", {9, 548, 26, kLayer, 119641, 119641}, {}},
    {kAddPre, AOBJ_A11_ArmAndMachine, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_ArmAndMachine, 2, "A11S04P01L03_01.bmp", {9, 585, 26, kLayer, 119641, 119641}, {}},
    {kAcc, AOBJ_A11_ArmAndMachine, 0, nullptr, {607, 36, 759, 144, 1, 10, 0, 10000, 119641, 119641}, {}},
    {kAcc, AOBJ_A11_ArmAndMachine, 0, nullptr, {607, 36, 759, 144, 0, 10, 0, 10000, 119641, 119641}, {}},
    {kAcc, AOBJ_A11_ArmAndMachine, 0, nullptr, {603, 149, 707, 245, 1, 10, 0, 10000, 119641, 119641}, {}},
    {kAcc, AOBJ_A11_ArmAndMachine, 0, nullptr, {603, 149, 707, 245, 0, 10, 0, 10000, 119641, 119641}, {}},
    {kShow, AOBJ_A11_ArmAndMachine, 2, nullptr, {}, {}},
    {kAddObj, 115014, 0, nullptr, {0}, {}},
    {kAddPre, 115014, 0, nullptr, {}, {}},
    {kImg, 115014, 0, "A11S03C08L01_01.eki", {9, 589, 282, kLayer, 110308, 110308}, {}},
    {kImg, 115014, 0, "A11S03C09L01_01.eki", {9, 465, 274, kLayer, 110309, 110309}, {}},
    {kAddPre, 115014, 0, nullptr, {}, {}},
    {kImg, 115014, 1, "A11S03C09L02_02.eki", {9, 374, 326, kLayer, 110309, 110309}, {}},
    // The scene props: each animation above its still picture.
    {kAddObj, AOBJ_A11_Props, 0, nullptr, {0}, {}},
    {kAddPre, AOBJ_A11_Props, 0, nullptr, {}, {}},
    {kAni, AOBJ_A11_Props, 0, "a06s00c01s01", {0, 7, 547, 280, 10001, 9, 16, 6, 1, 110902, 110902}, {25.0f}},
    {kImg, AOBJ_A11_Props, 0, "A06S00C01L01.eki", {9, 547, 280, kLayer, 110902, 110902}, {}},
    {kAddPre, AOBJ_A11_Props, 0, nullptr, {}, {}},
    {kAni, AOBJ_A11_Props, 1, "a06s00c04s01", {0, 7, 387, 359, 10001, 9, 16, 6, 1, 110905, 110905}, {25.0f}},
    {kImg, AOBJ_A11_Props, 1, "A06S00C04L01.eki", {9, 387, 359, kLayer, 110905, 110905}, {}},
    {kAddPre, AOBJ_A11_Props, 0, nullptr, {}, {}},
    {kAni, AOBJ_A11_Props, 2, "a11s03p01s01", {0, 7, 248, 195, 10001, 9, 16, 6, 1, 110311, 110311}, {25.0f}},
    {kImg, AOBJ_A11_Props, 2, "a11s03p01s01.eki", {9, 248, 195, kLayer, 110311, 110311}, {}},
    {kAddPre, AOBJ_A11_Props, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Props, 3, "a11s03p01s01.eki", {9, 248, 195, kLayer, 110311, 110311}, {}},
    {kAddPre, AOBJ_A11_Props, 0, nullptr, {}, {}},
    {kImg, AOBJ_A11_Props, 4, "A06S00C04L01.eki", {9, 387, 359, kLayer, 110905, 110905}, {}},
};

// The player's move sequences.
const aSeqStep kSteps[] = {
    {kPlayer, 3201, kGoTo, {-642.458f, 145.965f, 82.5676f}},
    {kPlayer, 6001, kGoTo, {-128.381f, 132.879f, 94.6038f}},
    {kPlayer, 6002, kTurn, {0, 0, 0}},
    {kPlayer, 11001, kAnim, {0, 0, 0}, 0x3100005E},
    {kPlayer, 11101, kTurn, {0, 0, 0}, 0, true, 1},
    {kPlayer, 11101, kAnim, {0, 0, 0}, 0x31000057, false},
    {kPlayer, 11061, kTurn, {180, 0, 0}},
    {kPlayer, 11062, kAnim, {0, 0, 0}, 0x31000097},
    {kPlayer, 11063, kGoTo, {-130.423f, 131.96f, 69.8562f}},
    {kPlayer, 11161, kTurn, {0, 0, 0}},
    {kPlayer, 11162, kAnim, {0, 0, 0}, 0x3100004A},
    {kPlayer, 11163, kGoTo, {-128.061f, 131.96f, -184.454f}},
    {kPlayer, 11301, kTurn, {180, 0, 0}},
    {kPlayer, 11302, kAnim, {0, 0, 0}, 0x3100004A},
    {kPlayer, 11303, kGoTo, {-642.516f, 146.003f, 46.9394f}},
};

// The colliders made after the move sequences (110026 starts off).
const aAreaRow kColliders[] = {
    {110001, kBox, 1, 2, {-1447.93f, 228.51f, -15.03f}, {3, 20, 20}, 0, false, false, {}},
    {110006, kBox, 1, 1, {-641.63f, 154.96f, 69.8f}, {20, 20, 2}, 0, false, false, {}},
    {110005, kBox, 7, 2, {-642.1f, 155.72f, 74.53f}, {10, 20, 7}, 0, false, false, {}},
    {110002, kBox, 3, 2, {-642.07f, 154, 62.44f}, {15, 20, 2}, 0, false, false, {}},
    {110003, kBox, 3, 2, {-801.31f, 148.17f, -215.1f}, {23, 20, 4}, 0, false, false, {}},
    {110004, kBox, 3, 2, {-794.18f, 148.09f, 9.15f}, {40, 20, 4}, 0, false, false, {}},
    {110010, kBox, 3, 2, {141.04f, 126.68f, -354.77f}, {3, 18, 29}, 4, false, false, {}},
    {110011, kBox, 3, 2, {142.08f, 132.68f, 96.2f}, {107, 27, 3}, 16, false, false, {}},
    {110007, kBox, 3, 2, {-363.5f, 152.29f, -383.42f}, {61, 19, 3}, 0, false, false, {}},
    {110008, kBox, 3, 2, {-471.23f, 149.32f, -458.72f}, {32, 42, 33}, 0, false, false, {}},
    {110014, kBox, 1, 1, {-128.31f, 140.5f, -202.42f}, {20, 20, 2}, 0, false, false, {}},
    {110015, kBox, 7, 2, {-128.14f, 140.17f, -206.25f}, {7, 20, 5}, 0, false, false, {}},
    {110013, kBox, 7, 2, {-126.87f, 140.93f, 89.57f}, {6, 20, 4}, 0, false, false, {}},
    {110012, kBox, 8, 1, {-128.46f, 140.49f, 86.31f}, {10, 20, 1}, 0, false, false, {}},
    {110016, kBox, 1, 2, {-326.18f, 41.21f, -859.19f}, {16, 20, 2}, 0, false, false, {}},
    {110017, kBox, 1, 2, {-326.18f, 41.21f, -856.19f}, {17, 20, 2}, 0, false, false, {}},
    {110018, kBox, 1, 2, {-349.33f, 12.44f, -1065.41f}, {17, 20, 2}, 0, false, false, {}},
    {110019, kBox, 1, 2, {-349.33f, 12.44f, -1062.41f}, {17, 20, 2}, 0, false, false, {}},
    {110020, kBox, 1, 2, {-423.7f, 1.95f, -1169.42f}, {48, 20, 2}, 90, false, false, {}},
    {110021, kBox, 1, 2, {-420.7f, 1.95f, -1169.42f}, {48, 20, 2}, 90, false, false, {}},
    {110022, kBox, 1, 2, {-266.46f, 20.74f, -1013.62f}, {17, 20, 2}, 0, false, false, {}},
    {110023, kBox, 1, 2, {-266.46f, 20.74f, -1010.62f}, {17, 20, 2}, 0, false, false, {}},
    {110024, kBox, 1, 1, {73.36f, 147.96f, -375.44f}, {34, 20, 2}, -7, false, false, {}},
    {110025, kBox, 1, 1, {759.78f, 135.07f, -472.48f}, {34, 20, 2}, -7, false, false, {}},
    {110026, kBox, 1, 1, {-1246.16f, 10.32f, -993.41f}, {15, 15, 5}, -1, true, false, {}},
};
// The colliders made after the lights (110028 and 110039 start off). 110040 reacts to the
// global space's character 5028 instead of the player.
constexpr int kCharacterArea = 110040;
// Area 110028 has the size and angle of 110029 and lies one unit beside it, but it starts off;
// DialsSolved switches it on by its number. Renumbering that row means changing the call there as
// well.
const aAreaRow kLaterColliders[] = {
    {110041, kBox, 7, 2, {-640.98f, 153.96f, 74.93f}, {21, 30, 19}, 0, false, false, {}},
    {110030, kBox, 7, 2, {-1271.59f, 19.07f, -933.73f}, {15, 20, 15}, 10, false, false, {}},
    {110029, kBox, 3, 2, {-1248.89f, 10, -1002.55f}, {15, 20, 10}, 13, false, false, {}},
    {110028, kBox, 7, 2, {-1247.89f, 10, -1002.55f}, {15, 20, 10}, 13, true, true, {-1249.37f, 3.36f, -994.5f}},
    {110031, kBox, 8, 1, {-1229.54f, -44, -1093.99f}, {300, 2, 300}, 13, false, false, {}},
    {110032, kBox, 1, 2, {-1273.59f, 19.07f, -901.73f}, {20, 20, 3}, 0, false, false, {}},
    {110033, kBox, 1, 2, {-1273.59f, 19.07f, -895.73f}, {20, 20, 3}, 0, false, false, {}},
    {110034, kBox, 3, 2, {-1268.59f, 13.07f, -994.73f}, {20, 20, 19}, 17, false, false, {}},
    {110035, kBox, 1, 2, {-1187.84f, 9.1f, -1167.44f}, {20, 20, 34}, 35, false, true, {-1182.29f, 1.0f, -1196.68f}},
    {110036, kBox, 1, 2, {-1196.84f, -31.9f, -1185.44f}, {20, 20, 20}, 34, false, false, {}},
    {110037, kBox, 1, 1, {-1225.84f, -39.9f, -1156.44f}, {90, 60, 90}, 20, false, false, {}},
    {110038, kBox, 3, 2, {-450.34f, 17.84f, -1178.23f}, {10, 20, 10}, -16, false, false, {}},
    {kCharacterArea, kBox, 8, 1, {-215.58f, -12, -1166.2f}, {10, 1, 10}, -16, false, false, {}},
    {110039, kBox, 3, 2, {-193.43f, 10.33f, -1161.43f}, {15, 20, 15}, 19, true, false, {}},
    {110042, kBox, 1, 2, {-182.25f, -5, -1163.54f}, {300, 10, 300}, 0, false, false, {}},
};

// The lights through the shared record after the tuned one: 115016's four, then 115002,
// 115003 and 115004's first twelve. Lights of range -1 without a place keep their visuals' own.
const aLightRow kLights[] = {
    {AOBJ_A11_Light, kAll, {0}, kRgb, {0.181f, 0.179f, 0.181f}, {0.456f, 0, 0}, -1, {}, {{110101, 110102}, {110206, 110206}, {110208, 110208}}, true, {}, false},
    {AOBJ_A11_Light, kAll, {0}, kRgb, {0.181f, 0.179f, 0.181f}, {0.36f, 0, 0}, -1, {}, {{110103, 110103}, {110201, 110202}, {110301, 110302}}, true, {}, false},
    {AOBJ_A11_Light, kAll, {0}, kRgb, {0.26f, 0.25f, 0.26f}, {0.32f, 0, 0}, -1, {}, {{110104, 110104}, {110107, 110107}, {110203, 110205}, {110207, 110207}, {110209, 110209}, {110303, 110303}}, true, {}, false},
    {AOBJ_A11_Light, kAll, {0}, kRgb, {0.181f, 0.179f, 0.181f}, {0.41f, 0, 0}, -1, {}, {{110304, 110309}, {110311, 110311}}, true, {}, false},
    {115002, kAll, {0.04f}, kRgb, {0.21f, 0.21f, 0.214f}, {0.7f, 0, 0}, 91, {-1166.22f, 152.79f, -305.21f}, {{110101, 110102}, {110201, 110201}}},
    {115002, kAll, {0.01f}, kRgb, {0.03f, 0.03f, 0.03f}, {0.99f, 0, 0}, 35, {-1214.94f, 148.69f, -337.45f}, {{110101, 110101}}},
    {115002, kAll, {0}, kRgb, {0.12f, 0.12f, 0.121f}, {0.415f, 0, 0}, 137, {-1090.16f, 108.52f, -435.21f}, {{110201, 110202}}},
    {115002, kAll, {0}, kRgb, {0.122f, 0.12f, 0.122f}, {0.3f, 0, 0}, 137, {-1090.16f, 108.52f, -435.21f}, {{110102, 110102}}},
    {115002, kAll, {0}, kRgb, {0.332f, 0.33f, 0.332f}, {0.84f, 0, 0}, 173, {-1182.42f, 117.53f, -694.21f}, {{110102, 110102}, {110202, 110202}}},
    {115002, kAll, {0.07f}, kRgb, {0.16f, 0.158f, 0.16f}, {0.4f, 0, 0}, 168, {-1275.11f, 26.25f, -820.38f}, {{110103, 110103}}},
    {115002, kRgb, {0.09f, 0.09f, 0.095f}, kRgb, {0.158f, 0.158f, 0.164f}, {0.4f, 0.001f, 0}, 76, {-1228.49f, -0.22f, -1045.29f}, {{110103, 110103}}},
    {115002, kRgb, {0.09f, 0.09f, 0.09f}, kRgb, {0.187f, 0.187f, 0.19f}, {0.4f, 0.001f, 0}, -1, {-1213.76f, 141.31f, -1182.99f}, {{110105, 110106}}},
    {115002, kAll, {0.01f}, kAll, {0.28f}, {1, 0, 0}, 39, {-1182.48f, 129.62f, -399.63f}, {{110101, 110101}}},
    {115003, kAll, {0.05f}, kRgb, {0.19f, 0.184f, 0.19f}, {1, 0, 0}, 44, {-1260.67f, 174.35f, -7.39f}, {{110201, 110201}}},
    {115003, kAll, {0.03f}, kRgb, {0.16f, 0.15f, 0.16f}, {0.6f, 0, 0}, 51, {-1216.71f, 155.69f, -306.45f}, {{110201, 110202}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.6f, 0, 0}, 62, {-434.72f, 162.44f, -361.18f}, {{110206, 110206}, {110208, 110208}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.4f, 0, 0}, 266, {-47.49f, 165.26f, -341.04f}, {{110206, 110206}, {110208, 110208}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.6f, 0, 0}, 28, {-335.57f, 146.51f, -323.71f}, {{110206, 110206}, {110208, 110208}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.8f, 0, 0}, 42, {-366.57f, 149.51f, -335.71f}, {{110206, 110206}, {110208, 110208}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.8f, 0, 0}, 11, {-357.94f, 146.51f, -343.31f}, {{110206, 110206}, {110208, 110208}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.8f, 0, 0}, 106, {-560.76f, 141.34f, -423.24f}, {{110206, 110206}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.8f, 0, 0.0022f}, 57, {-388.27f, 147.43f, -330.82f}, {{110208, 110208}}},
    {115003, kRgb, {0.028f, 0.028f, 0.0031f}, kRgb, {0.2f, 0.19f, 0.2f}, {0.8f, 0, 0.0016f}, 57, {-521.27f, 147.43f, -340.82f}, {{110206, 110206}}},
    {115004, kAll, {0.05f}, kAll, {0.14f}, {1, 0, 0}, 362, {-1064, 144.4f, 139}, {{110301, 110302}}},
    {115004, kAll, {0.05f}, kAll, {0.14f}, {1, 0, 0}, 362, {-1186.2f, 166.94f, 182.67f}, {{110302, 110302}}, false},
    {115004, kAll, {0.05f}, kAll, {0.17f}, {0.72f, 0, 0}, 211, {-942.44f, 147.37f, 224.51f}, {{110304, 110304}}},
    {115004, kAll, {0.04f}, kAll, {0.23f}, {1, 0, 0}, 17, {-696.66f, 150.37f, 155.67f}, {{110304, 110305}}},
    {115004, kAll, {0.04f}, kAll, {0.25f}, {0.94f, 0, 0}, 19, {113.18f, 141.73f, -1.85f}, {{110304, 110310}}},
    {115004, kAll, {0.04f}, kAll, {0.25f}, {0.94f, 0, 0}, 116, {-249.33f, 141.73f, 149.24f}, {{110304, 110310}}},
    {115004, kAll, {0.04f}, kAll, {0.25f}, {0.94f, 0, 0}, 17, {-116.31f, 145.86f, 161.2f}, {{110306, 110306}, {110308, 110308}}},
    {115004, kAll, {0.04f}, kAll, {0.25f}, {0.94f, 0, 0}, 43, {-16.36f, 133.67f, 199.3f}, {{110305, 110306}, {110308, 110309}}},
    {115004, kAll, {0.04f}, kAll, {0.25f}, {0.94f, 0, 0}, 169, {-105.67f, 160.48f, -30.82f}, {{110308, 110309}}},
    {115004, kAll, {0}, kAll, {0.17f}, {0.36f, 0, 0.002f}, 20, {-161.52f, 136.98f, 104.61f}, {{110902, 110902}, {110904, 110904}}},
    {115004, kAll, {0}, kAll, {0.22f}, {0.36f, 0, 0.002f}, 37, {-35.33f, 134.48f, -200.84f}, {{110904, 110904}}},
    {115004, kAll, {0}, kAll, {0.22f}, {0.36f, 0, 0.002f}, 183, {-295.8f, 138.48f, -26.05f}, {{110902, 110902}, {110904, 110904}}},
};
// Two lights of a record of their own (the point-light defaults, then these fields).
const aLightRow kOwnRecordLights[] = {
    {115006, kAll, {0.07f}, kAll, {0.1f}, {1, 0, 0}, 83, {-118.6f, 138.38f, -224.53f}, {{110905, 110905}}},
    {115006, kAll, {0.07f}, kAll, {0.12f}, {1, 0, 0}, 20.1f, {-173.17f, 143.48f, 68.3f}, {{110902, 110902}}},
};
// The rest of 115004, and 115005, through the shared record again.
const aLightRow kLaterLights[] = {
    {115004, kAll, {0}, kRgb, {0.18f, 0.18f, 0.185f}, {0.36f, 0, 0}, -1, {}, {{110902, 110902}, {110904, 110904}}, true, {}, false},
    {115004, kAll, {0}, kRgb, {0.25f, 0.245f, 0.252f}, {0.32f, 0, 0}, -1, {}, {{110903, 110903}, {110905, 110905}}, true, {}, false},
    {115004, kAll, {0}, kAll, {0.35f}, {0.97f, 0, 0}, 18, {-152.25f, 141.58f, 140.7f}, {{110902, 110902}}, false},
    {115004, kAll, {0}, kAll, {0.25f}, {1, 0, 0}, 100, {-180.51f, 134.48f, -27.95f}, {{110308, 110308}}},
    {115004, kAll, {0.05f}, kAll, {0.37f}, {1, 0, 0}, 286, {221.28f, 123.27f, -12.12f}, {{110304, 110309}}},
    {115005, kRgb, {0.068f, 0.068f, 0.07f}, kRgb, {0.27f, 0.27f, 0.28f}, {0.37f, 0, 0}, -1, {-331.35f, 57.64f, -739.22f}, {{110401, 110402}}},
    {115005, kRgb, {0.048f, 0.048f, 0.049f}, kRgb, {0.159f, 0.16f, 0.162f}, {0.71f, 0, 0.0023f}, 73, {-503.65f, 122.99f, -549.7f}, {{110401, 110401}}},
    {115005, kRgb, {0.048f, 0.048f, 0.049f}, kRgb, {0.159f, 0.16f, 0.162f}, {0.71f, 0, 0.0023f}, 73, {-476.65f, 83.99f, -741.7f}, {{110402, 110402}}},
    {115005, kRgb, {0.082f, 0.082f, 0.083f}, kRgb, {0.41f, 0.42f, 0.44f}, {0.75f, 0, 0}, -1, {-364.79f, 45.63f, -819.72f}, {{110403, 110408}}},
    {115005, kRgb, {0.02f, 0.02f, 0.02f}, kRgb, {0.16f, 0.159f, 0.161f}, {1, 0.033f, 0}, 120, {-337.32f, 50.53f, -827}, {{110403, 110404}}},
    {115005, kRgb, {0.19f, 0.19f, 0.191f}, kRgb, {0.16f, 0.168f, 0.16f}, {1, 0.033f, 0.0005f}, 40, {-453.45f, 27.93f, -1186.6f}, {{110404, 110406}}},
    {115005, kRgb, {0.01f, 0.008f, 0.01f}, kRgb, {0.11f, 0.108f, 0.11f}, {0.98f, 0.011f, 0.0001f}, 80, {-350.24f, 19.04f, -1073.54f}, {{110403, 110405}}},
    {115005, kRgb, {0.18f, 0.16f, 0.18f}, kRgb, {0.18f, 0.16f, 0.18f}, {0.98f, 0.027f, 0}, 2300, {-249.24f, 5.04f, -1131.54f}, {{110403, 110404}, {110407, 110408}}},
};

// These ids overlap those of the colliders and of the variables: 110001 is a voice line here, a
// box in kColliders and a byte in kVariables. What a number means depends on the call it is given
// to, so a search for the number alone finds unrelated things.
const aSoundRow kVoiceLines[] = {
    {110001, "A11_Sub_01.mp3"},  {110002, "E02_Jos_007.mp3"}, {110003, "E05_Myn_032.mp3"},
    {110004, "E05_Jos_004.mp3"}, {110005, "E05_Zef_001.mp3"}, {110006, "E05_Jos_005.mp3"},
    {110007, "E05_Zef_002.mp3"}, {110008, "E05_Jos_006.mp3"}, {110009, "E05_Zef_003.mp3"},
    {110010, "E05_Jos_007.mp3"}, {110011, "E05_Zef_004.mp3"}, {110012, "E05_Jos_008.mp3"},
    {110013, "E05_Zef_005.mp3"},
};

// Location sound items of the global space's sounds 198 (birds), 214 (seagulls), 213 (the sea
// on the roof) and 216 (under water), in declaration order.
constexpr aLocSoundRun kLocationSounds[] = {
    {198, 110902, 110905, 100}, {198, 110101, 110104, 100}, {198, 110107, 110107, 100},
    {198, 110201, 110209, 100}, {198, 110301, 110311, 100}, {198, 110401, 110408, 100},
    {198, 119611, 119612, 100}, {198, 119615, 119616, 100}, {198, 119641, 119641, 100},
    {214, 110401, 110401, 85},  {214, 110402, 110402, 88},  {214, 110403, 110403, 93},
    {214, 110404, 110408, 95},  {214, 119641, 119641, 95},  {213, 110401, 110401, 85},
    {213, 110402, 110402, 88},  {213, 110403, 110403, 93},  {213, 110404, 110408, 95},
    {213, 119641, 119641, 95},  {216, 110106, 110106, 100}, {216, kDialsPage, kDialsPage, 100},
    {216, 119814, 119814, 100},
};

// 110006, 110007, 110009, 110011 and 110012-110019 are kept for the saved games' layout; no
// rule reads them.
const aVarRow kVariables[] = {
    {110001, 110005, kByte, 0},  {110006, 110008, kFloat, 0},     {110009, 110011, kDword, 0},
    {110012, 110013, kDword, 110101}, {110014, 110019, kDword, 0},
};

// The space's own light record and its panel record: the point-light defaults at start.
aVisObjFXRecord gOwnRecord = LightTemplate();
// LightPanel hands the address of this record to the panel, so it has to live as long as the panel
// does; at namespace scope it does. The tuned light is declared through gOwnRecord, a separate
// object, so writing the fields of one does not change the other.
aVisObjFXRecord gPanelRecord = LightTemplate();

// Builds each dial in a fixed order: the object, its ten digit pictures, for the third dial a hot
// spot, and last the digit to show. The drag code depends on the numbering made here, because
// ShowDial turns the dial's value straight into a presentation number.
void DeclareDials(aStoryApi& s) {
    // The rows differ only in their data, apart from the hot spot that the third dial gets below.
    for (const aDialRow& d : kDials) {
        s.AddObj(d.object, 4);
        // ObjAddPre takes no number, so the presentations count up in the order they are added.
        // Going from 0 to 9 makes presentation n carry digit n; any other order would show a wrong
        // digit for a dial value.
        for (int n = 0; n < 10; ++n) {
            // The expanded names are 24 characters long, 25 with the closing zero, so 64 leaves
            // ample room. A much longer pattern would be cut short by snprintf and name the wrong
            // picture rather than write past the buffer.
            char name[64];
            // The two-digit field pads with a zero: for dial 2 and n = 7 the name becomes
            // a11s01p03s01_01.0007.bmp.
            std::snprintf(name, sizeof name, d.pattern, n);
            // The presentation has to exist before the next call can put picture n into it.
            s.ObjAddPre(d.object);
            // The first and the last location are the same page, so the digits belong to the
            // dials' page alone.
            s.ObjPreAddImg(d.object, n, name, 9, d.x, d.y, kLayer, kDialsPage, kDialsPage);
        }
        // Only this dial gets a hot spot, which is why dials 1 and 2 stay on their digits. The
        // rectangle starts four pixels left of and above the picture at 407, 189, and it nearly
        // equals the one that GameMouseLeftDrag gives to DraSetRec, which begins one pixel further
        // left at 402. If the dial moves, both rectangles and the position in kDials have to move
        // with it.
        if (d.object == AOBJ_A11_Dial3) s.ObjAddAcc(d.object, kAllInput, 403, 185, 470, 274, 1, 4, 0, 0, 10000, kDialsPage, kDialsPage);
        // Comes after the loop because the digit to show must already have its presentation: dial
        // 2 shows number 5, the sixth one made.
        s.ObjPreSho(d.object, d.shown);
    }
}

// The tuned light: the panel's light set to 115016, lit through the space's own record with the
// panel's values; then the other lights.
void DeclareLights(aStoryApi& s) {
    // dMag is the panel's global light set, not a local copy, so these assignments stay in force
    // after this method returns. They must come before the row below is built, since the row takes
    // its values from the set at that moment.
    dMag.targetObject = AOBJ_A11_Light;
    dMag.targetPresentation = 0;
    // This range reaches the tuned light through the row below, which reads it back from the set,
    // so the panel and the declared light start from the same 10.
    dMag.Range = 10.0f;
    dMag.ColorDiffuse[DCLevel] = 0.02f;
    // The row is a snapshot: later changes to dMag do not alter it. The attenuation and the
    // position are not set in this method and come from whatever the set already holds. The single
    // location range, kFirst to kLast, spans the whole space, unlike the other rows for this
    // object, which name particular views.
    const aLightRow tuned = {AOBJ_A11_Light, kAll, {dMag.ColorDiffuse[DCBlue]}, kAll, {dMag.ColorAmbient[DCBlue]},
                             {dMag.Attenuation[0], dMag.Attenuation[1], dMag.Attenuation[2]}, dMag.Range,
                             {dMag.x, dMag.y, dMag.z}, {{kFirst, kLast}}};
    // One set of counts goes through all four runs below. That matters for objects whose lights
    // are spread over several tables: 115016 has the tuned row and four in kLights, and 115004 has
    // twelve rows in kLights and five more in kLaterLights. Giving each run its own counts would
    // start such an object afresh halfway.
    aLightCounts made;
    // The tuned row goes first, ahead of the four rows for the same object in kLights, in keeping
    // with the target presentation 0 set above. It is a single row and not an array, hence the
    // pointer with a count of 1.
    DeclareLightRows(s, gOwnRecord, &tuned, 1, made);
    // This run and the last one pass the same global record, while the runs for the tuned light
    // and for 115006 use other ones. Moving a row to another table therefore also changes the
    // record it is declared through.
    DeclareLightRows(s, gSharedLightRecord, kLights, made);
    // Starts from the template's defaults on every call, so the two lights of 115006 take over
    // nothing from the rows declared before them.
    aVisObjFXRecord fresh = LightTemplate();
    DeclareLightRows(s, fresh, kOwnRecordLights, made);
    // Stays behind the kLights run, so that 115004's last five lights follow its first twelve.
    DeclareLightRows(s, gSharedLightRecord, kLaterLights, made);
}

// The panel's text object gets four empty presentations and a second, empty text line on its
// first four (black on white, at the top left and lower down).
void DeclareLateTexts(aStoryApi& s) {
    // Adds the presentations at the end of those the panel's text object already has, so the panel
    // must have been built before this method runs.
    for (int k = 0; k < 4; ++k) s.ObjAddPre(AOBJ_A11_PanelTexts);
    // The second coordinate is 10, 20 and 30 for presentations 0 to 2, ten apart, and then jumps
    // to 500 for presentation 3. The new lines are bound to the whole range from kFirst to kLast,
    // close-ups included.
    for (int p = 0; p < 4; ++p)
        s.ObjPreAddTxt(AOBJ_A11_PanelTexts, p, "", 50, p < 3 ? 10 + 10 * p : 500, 1000001, 0, 0, 0, 255, 255, 255,
                       65535, kFirst, kLast);
}

}  // namespace

// Gives GameInit and GameMouseLeftDrag the same panel, so a drag works on the rows that GameInit
// built. The panel is made on the first call and kept until the program ends; a second run of
// GameInit would build on the same object, not on a new one.
aLightPanel& LightPanel() {
    // The last number is a distance and not a location: 119600 - 110000 = 9600, counted from the
    // kFirst given earlier in the list. Changing either bound changes it too.
    static aLightPanel panel({AOBJ_A11_PanelRows, AOBJ_A11_PanelTexts, AOBJ_A11_Marker, kFirst, 0, false, false, 0,
                              kLastShown - kFirst},
                             &gPanelRecord);
    // A reference and not a copy, so whatever a caller does to the panel is seen by the next
    // caller.
    return panel;
}

}  // namespace space11

// Declares the space from the ground up: locations first, then the objects, areas and lights that
// refer to them by number, and last the sounds, late texts and variables. Within the objects the
// order also fixes the presentation numbers which the mouse code uses. A new declaration belongs
// after everything it names.
int aGameZone_11::GameInit() {
    using namespace space11;
    // The range ends come before everything else, because nearly every later step names at least
    // one of them as the first or last location it applies to.
    for (int id : kEmptyPages) AddPuz(id, "", 1, 0, 0, kZoneWidth, kZoneHeight, kZonePriority);
    // The collision space is chosen before the first box is declared further down.
    SetColSpa(kCollisionSpace);
    // The count is taken from the array itself, so a row can be added to the table without a
    // change here.
    DeclareViewRows(*this, kViews, std::size(kViews));
    // The close-ups have to be known before the object steps below, whose pictures and hot spots
    // are bound to them.
    DeclarePageRows(*this, kPages, std::size(kPages));
    // The key object is not made in this space; it only gets its access 0 bound to the space's
    // whole range, so the keys work on views and close-ups alike.
    AccAddLoc(kKeyObject, 0, 10000, kFirst, kLast);
    // Makes the panel's objects ahead of the space's own. DeclareLateTexts and BuildMarker further
    // down both build on this step.
    LightPanel().Build(*this);
    LocAddGloSed(kFirst, kLast, 65555);
    // The steps run strictly in table order, and each kAddPre opens the next presentation of its
    // object. The cover has four such rows, which its pictures then address as 0 to 3; swapping or
    // dropping one would shift the numbers behind it.
    for (const aObjStep& t : kObjectSteps) RunObjectStep(*this, t);
    // Runs between the two step tables because the dials come from a loop over kDials instead of
    // from step rows.
    DeclareDials(*this);
    // The same numbering rule holds here. The props have five presentations, where 3 repeats the
    // still picture of 2, and 4 that of 1, both without the animation. The kShow row for
    // 115-series item object 2 of page 119641 works only after its three kAddPre rows.
    for (const aObjStep& t : kLaterObjectSteps) RunObjectStep(*this, t);
    // This call and the two like it for 3D and animations stop at kLastShown, so they cover the
    // views but not the close-ups from 119611 on.
    LocAddGloBej(kFirst, kLastShown, kLayer);
    LocAddGlo3D(kFirst, kLastShown, kLayer);
    // The text line, in contrast, is bound up to kLast so that it also appears on close-ups, and
    // its priority 65535 is far above the 10000 of the ordinary pictures.
    ObjPreAddLoc(kTextLine, 0, kFirst, kLast, 65535);
    // Sequence 11101 has two rows, a turn and then an animation, so the order of the table is part
    // of its meaning.
    DeclareSequenceSteps(*this, kSteps, std::size(kSteps));
    // The flag is true for the whole table: all these areas react to the player. The later table
    // needs a choice for each row and so has its own loop.
    DeclareAreas(*this, kColliders, true);
    LocAddGloAni(kFirst, kLastShown, kLayer);
    // Sets the target of dMag as well as declaring the lights, so it comes before the panel's
    // marker is built.
    DeclareLights(*this);
    // Kept apart from Build because by now the light set points at the tuned light and holds its
    // starting range.
    LightPanel().BuildMarker(*this);
    for (const aAreaRow& a : kLaterColliders) {
        // The comparison gives true for fourteen of the fifteen rows and false for 110040, which
        // must not react to the player.
        DeclareArea(*this, a, a.id != kCharacterArea);
        // The area has to exist before the character can be attached to it, so this follows the
        // declaration within the same pass. Without it, 110040 would react neither to the player
        // nor to the character.
        if (a.id == kCharacterArea) AccAddDat(a.id, 5028, 0);
    }
    // All thirteen lines share one sound kind and the same last argument, so a sound of another
    // kind needs a call of its own.
    DeclareSoundRows(*this, kVoiceLines, std::size(kVoiceLines), kDialogue, 9);
    // A row covers a run of locations. Sounds 213 and 214 step through 85, 88, 93 and 95 from
    // 110401 to 110404 and then stay at 95. The bird runs 119611 to 119612 and 119615 to 119616
    // leave out 119613, the dials' page, which has the underwater sound instead; joining them
    // would give that page both.
    DeclareLocationSounds(*this, kLocationSounds, std::size(kLocationSounds));
    // Can only run after the panel's Build, which makes the text object that these lines are added
    // to.
    DeclareLateTexts(*this);
    // Rows are ranges as well: 110001 to 110005 gives five bytes, and the five rows together make
    // nineteen variables without a gap. The pair 110012 and 110013 starts at 110101, the number of
    // a view, and all the others at 0.
    DeclareVariableRows(*this, kVariables, std::size(kVariables));
    // The result is the same on every path, so a caller cannot tell from it whether some
    // declaration was refused.
    return 1;
}

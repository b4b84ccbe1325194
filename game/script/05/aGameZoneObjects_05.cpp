// The objects, hot spots, colliders and move sequences of space 5, each kind one table walked
// in declaration order.
#include <iterator>

#include "game/script/05/aGameZone_05.h"
#include "game/script/aZoneAreas.h"
#include "game/script/aZoneTables.h"

namespace space05 {
namespace {

// ---- objects

// Object 55007: spots in the 3D views that only set the cursor; no rule reads or switches them.
const aObjStep kEarlySteps[] = {
    {kAddObj, 55007, 0, nullptr, {1}},
    {kAcc, 55007, 0, nullptr, {299, 335, 486, 379, 0, 2, 2, 10000, 50001, 50001}},
    {kAcc, 55007, 0, nullptr, {319, 459, 435, 576, 0, 2, 2, 10000, 50002, 50002}},
    {kAcc, 55007, 0, nullptr, {93, 344, 193, 381, 1, 2, 3, 10000, 50003, 50003}},
    {kAcc, 55007, 0, nullptr, {287, 342, 419, 380, 1, 2, 5, 10000, 50003, 50003}},
    {kAcc, 55007, 0, nullptr, {435, 330, 531, 361, 1, 2, 4, 10000, 50003, 50003}},
    {kAcc, 55007, 0, nullptr, {604, 196, 696, 255, 0, 2, 1, 10000, 50004, 50004}},
    {kAcc, 55007, 0, nullptr, {248, 382, 268, 522, 0, 2, 7, 10000, 50006, 50006}},
    {kAcc, 55007, 0, nullptr, {192, 316, 248, 351, 0, 2, 10, 10000, 50006, 50006}},
    {kAcc, 55007, 0, nullptr, {511, 372, 551, 405, 0, 2, 6, 10000, 50006, 50006}},
    {kAcc, 55007, 0, nullptr, {685, 387, 797, 458, 0, 2, 6, 10000, 50007, 50007}},
    {kAcc, 55007, 0, nullptr, {377, 432, 437, 466, 0, 2, 9, 10000, 50007, 50007}},
    {kAcc, 55007, 0, nullptr, {345, 281, 381, 314, 0, 2, 8, 10000, 50008, 50008}},
    {kAcc, 55007, 0, nullptr, {474, 418, 562, 592, 0, 2, 7, 10000, 50008, 50008}},
    {kAcc, 55007, 0, nullptr, {699, 238, 775, 358, 1, 2, 101, 10000, 50001, 50001}},
    {kAcc, 55007, 0, nullptr, {25, 206, 85, 591, 1, 2, 104, 10000, 50001, 50001}},
    {kAcc, 55007, 0, nullptr, {170, 279, 210, 407, 1, 2, 101, 10000, 50002, 50002}},
    {kAcc, 55007, 0, nullptr, {635, 334, 739, 398, 1, 2, 102, 10000, 50002, 50002}},
    {kAcc, 55007, 0, nullptr, {250, 306, 542, 388, 1, 2, 103, 10000, 50002, 50002}},
    {kAcc, 55007, 0, nullptr, {247, 213, 395, 531, 1, 2, 101, 10000, 50005, 50005}},
    {kAcc, 55007, 0, nullptr, {161, 190, 317, 549, 1, 2, 105, 10000, 50008, 50008}},
};

// Page objects: a dark and a lit page of the same close-up each carry the same spot.
#define TWIN_SPOTS(object, l, t, r, b, on, cursor, param, priority, dark, lit)             \
    {kAcc, object, 0, nullptr, {l, t, r, b, on, cursor, param, priority, dark, dark}}, \
    {kAcc, object, 0, nullptr, {l, t, r, b, on, cursor, param, priority, lit, lit}}
// A thing on a page: an object with one live spot (cursor 6) and no picture.
#define PAGE_THING(object, l, t, r, b, page) \
    {kAddObj, object, 0, nullptr, {1}}, {kAcc, object, 0, nullptr, {l, t, r, b, 1, 6, 0, 10000, page, page}}
// A new presentation of the object holding one picture.
#define PICTURE(object, p, file, flags, x, y, layer, first, last) \
    {kAddPre, object}, {kImg, object, p, file, {flags, x, y, layer, first, last}}
// One presentation's picture on a dark and on a lit page (or view) of the same place.
#define TWIN_IMAGES(object, p, layer, dark, dx, dy, darkFile, lit, lx, ly, litFile) \
    {kImg, object, p, darkFile, {9, dx, dy, layer, dark, dark}},                   \
    {kImg, object, p, litFile, {9, lx, ly, layer, lit, lit}}
// The knife's five spots on one drawer page.
#define KNIFE(page)                                                \
    {kAcc, 5131, 0, nullptr, {107, 234, 187, 269, 0, 10, 0, 10001, page, page}}, \
    {kAcc, 5131, 0, nullptr, {138, 218, 214, 247, 0, 10, 0, 10001, page, page}}, \
    {kAcc, 5131, 0, nullptr, {161, 204, 237, 229, 0, 10, 0, 10001, page, page}}, \
    {kAcc, 5131, 0, nullptr, {206, 179, 282, 207, 0, 10, 0, 10001, page, page}}, \
    {kAcc, 5131, 0, nullptr, {250, 153, 330, 178, 0, 10, 0, 10001, page, page}}
// A lens page: the lens picture over the page and the enlarged page below it.
#define LENS(object, page, big)                                                          \
    {kAddObj, object, 0, nullptr, {0}}, {kAddPre, object},                              \
    {kImg, object, 0, "lens.tga", {4, 0, 0, 65535, page, page}}, {kAddPre, object},    \
    {kImg, object, 1, big, {1, 801, 601, 0, page, page}}

const aObjStep kSteps[] = {
    {kAddObj, 55008, 0, nullptr, {0}},
    PICTURE(55008, 0, "movie.bmp", 9, 250, 300, 10010, 50000, 59999),
    // The strip along the bottom of every page that leaves it, also by the ACTION key.
    {kAddObj, 55006, 0, nullptr, {1}},
    {kAcc, 55006, 0, nullptr, {0, 540, 800, 600, 1, 8, 0, 10000, 59599, 59999}},
    {kAccKey, 55006, 0, nullptr, {-2}},
    {kAddObj, 55009, 0, nullptr, {0}},
    {kAcc, 55009, 0, nullptr, {0, 0, 800, 600, 1, 1, 0, 9999, 59599, 59999}},
    // The lever outside.
    {kAddObj, 55010, 0, nullptr, {1}},
    PICTURE(55010, 0, "a05s00p01l01.bmp", 9, 511, 248, 10000, 59600, 59600),
    {kAcc, 55010, 0, nullptr, {518, 259, 622, 325, 0, 6, 0, 10000, 59600, 59600}},
    // The rope that holds the bag.
    {kAddObj, 55011, 0, nullptr, {1}},
    PICTURE(55011, 0, "a05s00p02l01.bmp", 9, 139, 227, 10000, 59601, 59601),
    {kImg, 55011, 0, "a05s00c02l01.eki", {9, 446, 168, 10000, 50010, 50010}},
    {kAcc, 55011, 0, nullptr, {122, 233, 198, 301, 1, 7, 0, 10000, 59601, 59601}},
    // The painting: moved aside with the key behind it, moved aside without it.
    {kAddObj, 55012, 0, nullptr, {1}},
    PICTURE(55012, 0, "a05s01p01l01.bmp", 9, 420, 0, 10000, 59602, 59602),
    PICTURE(55012, 1, "a05s01p01l02.bmp", 9, 420, 0, 10000, 59602, 59602),
    {kAcc, 55012, 0, nullptr, {502, 66, 774, 286, 1, 6, 0, 10000, 59602, 59602}},
    {kAcc, 55012, 0, nullptr, {461, 35, 651, 294, 0, 6, 1, 10000, 59602, 59602}},
    // The kitchen key behind the painting (an object of the global space).
    {kAcc, 5055, 0, nullptr, {699, 223, 772, 292, 0, 10, 0, 10000, 59602, 59602}},
    // Pictures that play clips, and the telephone.
    PAGE_THING(55014, 210, 241, 278, 274, 59606),
    PAGE_THING(55015, 365, 305, 397, 355, 59605),
    PAGE_THING(55016, 526, 297, 566, 334, 59604),
    PAGE_THING(55017, 357, 325, 425, 370, 59604),
    PAGE_THING(55020, 368, 265, 616, 475, 59603),
    // The kitchen drawer: open with both items, without the knife, without the tape, empty.
    {kAddObj, 55023, 0, nullptr, {1}},
    {kAddPre, 55023},
    TWIN_IMAGES(55023, 0, 10000, 59607, 0, 0, "a05s02p01l01.bmp", 59613, 0, 0, "a05s02p01l06.bmp"),
    {kAddPre, 55023},
    TWIN_IMAGES(55023, 1, 10000, 59607, 0, 0, "a05s02p01l02.bmp", 59613, 0, 0, "a05s02p01l07.bmp"),
    {kAddPre, 55023},
    TWIN_IMAGES(55023, 2, 10000, 59607, 0, 0, "a05s02p01l03.bmp", 59613, 0, 0, "a05s02p01l08.bmp"),
    {kAddPre, 55023},
    TWIN_IMAGES(55023, 3, 10000, 59607, 0, 0, "a05s02p01l04.bmp", 59613, 0, 0, "a05s02p01l09.bmp"),
    TWIN_SPOTS(55023, 207, 129, 439, 273, 1, 6, 0, 10000, 59607, 59613),
    TWIN_SPOTS(55023, 14, 295, 122, 393, 0, 6, 1, 10000, 59607, 59613),
    // The knife in the drawer (global): five spots on the dark page, the same five on the lit one.
    KNIFE(59607),
    KNIFE(59613),
    // The adhesive tape (global).
    TWIN_SPOTS(5132, 134, 271, 202, 326, 0, 10, 0, 10002, 59607, 59613),
    // The oven: the turned switch (also in the kitchen views), the open door, a picture unused.
    {kAddObj, 55024, 0, nullptr, {1}},
    {kAddPre, 55024},
    TWIN_IMAGES(55024, 0, 10000, 59608, 266, 308, "a05s02p02l01.bmp", 59614, 272, 309, "a05s02p02l05.bmp"),
    TWIN_IMAGES(55024, 0, 10000, 50008, 463, 415, "a05s02c03l04.eki", 50018, 467, 417, "a05s02c03l05.eki"),
    {kAddPre, 55024},
    TWIN_IMAGES(55024, 1, 10001, 59608, 215, 349, "a05s02p02l02.bmp", 59614, 218, 346, "a05s02p02l06.bmp"),
    {kAddPre, 55024},
    TWIN_IMAGES(55024, 2, 10001, 59608, 216, 350, "a05s02p02l03.bmp", 59614, 209, 347, "a05s02p02l07.bmp"),
    TWIN_SPOTS(55024, 271, 310, 315, 347, 1, 6, 0, 10000, 59608, 59614),
    TWIN_SPOTS(55024, 289, 365, 581, 452, 1, 6, 1, 10001, 59608, 59614),
    TWIN_SPOTS(55024, 235, 520, 642, 600, 0, 6, 2, 10001, 59608, 59614),
    // An item in the oven.
    {kAddObj, 55025, 0, nullptr, {1}},
    TWIN_SPOTS(55025, 398, 384, 497, 479, 1, 6, 0, 10000, 59608, 59614),
    // The microwave: open with the pie, open and empty, closed after the pie was taken.
    {kAddObj, 55026, 0, nullptr, {1}},
    PICTURE(55026, 0, "a05s02p05l05.bmp", 9, 0, 246, 10000, 59617, 59617),
    PICTURE(55026, 1, "a05s02p05l06.bmp", 9, 0, 246, 10000, 59617, 59617),
    PICTURE(55026, 2, "a05s02p05l07.bmp", 9, 156, 297, 10000, 59617, 59617),
    TWIN_SPOTS(55026, 138, 306, 382, 440, 1, 6, 0, 10000, 59611, 59617),
    TWIN_SPOTS(55026, 162, 439, 421, 483, 0, 6, 1, 10000, 59611, 59617),
    // The bag on the lit kitchen's floor: lying there, cut open.
    {kAddObj, 55027, 0, nullptr, {0}},
    {kAddPre, 55027},
    TWIN_IMAGES(55027, 0, 10000, 50016, 285, 0, "a05s02c01l03.eki", 50017, 190, 401, "a05s02c02l03.eki"),
    {kAddPre, 55027},
    TWIN_IMAGES(55027, 1, 10000, 50016, 310, 0, "a05s02c01l04.eki", 50017, 194, 402, "a05s02c02l04.eki"),
    // The four lens pages over the opened bag; the first lens answers on all four.
    LENS(55028, 59630, "a05s02p06_big.bmp"),
    {kAcc, 55028, 0, nullptr, {0, 0, 800, 530, 1, 1, 0, 10000, 59630, 59633}},
    LENS(55029, 59631, "a05s02p06l01_big.bmp"),
    LENS(55030, 59632, "a05s02p06l02_big.bmp"),
    LENS(55031, 59633, "a05s02p06l03_big.bmp"),
    // The lens's movement area (600 wide and 800 high, as the page has it).
    {kAddObj, 55032, 0, nullptr, {1}},
    {kAcc, 55032, 0, nullptr, {0, 0, 600, 800, 1, 1, 0, 65535, 59630, 59630}},
    // The room key and the incomplete audio tape in the bag, and a detail that draws a remark.
    {kAddObj, 55033, 0, nullptr, {1}},
    {kAcc, 55033, 0, nullptr, {376, 460, 411, 477, 1, 10, 0, 10000, 59630, 59630}},
    {kAcc, 55033, 0, nullptr, {376, 460, 411, 477, 1, 10, 1, 10000, 59632, 59632}},
    {kAddObj, 55034, 0, nullptr, {1}},
    {kAcc, 55034, 0, nullptr, {481, 276, 526, 309, 1, 10, 0, 10000, 59630, 59630}},
    {kAcc, 55034, 0, nullptr, {481, 276, 526, 309, 1, 10, 1, 10000, 59631, 59631}},
    {kAddObj, 55035, 0, nullptr, {1}},
    {kAcc, 55035, 0, nullptr, {641, 287, 668, 342, 1, 6, 0, 10000, 59630, 59633}},
    // The kick bar and the kitchen door shaking under a kick.
    {kAddObj, 55036, 0, nullptr, {0}},
    PICTURE(55036, 0, "bar_1.tga", 4, 50, 500, 65535, 50016, 50018),
    PICTURE(55036, 1, "bar_2.tga", 4, 50, 500, 65535, 50016, 50018),
    PICTURE(55036, 2, "bar_3.tga", 4, 50, 500, 65535, 50016, 50018),
    PICTURE(55036, 3, "bar_4.tga", 4, 50, 500, 65535, 50016, 50018),
    {kAddObj, 55037, 0, nullptr, {0}},
    PICTURE(55037, 0, "a05s02c03l03.eki", 9, 133, 154, 10000, 50018, 50018),
    // The knife and the scissors in the player's hand.
    {kAddObj, 55021, 0, nullptr, {1}},
    {kAddPre, 55021},
    {k3D, 55021, 0, nullptr, {0x3200002C, 10000, 50017, 50017}},
    {kAddObj, 55022, 0, nullptr, {1}},
    {kAddPre, 55022},
    {k3D, 55022, 0, nullptr, {0x3200002F, 10000, 50017, 50017}},
    // The apple pie in the microwave (global).
    TWIN_SPOTS(5150, 176, 307, 301, 353, 0, 10, 0, 10000, 59611, 59617),
    // The main room once the kitchen light is on; the open front door; the open kitchen door
    // from the main room (one picture per story state) and from the kitchen.
    {kAddObj, 55019, 0, nullptr, {0}},
    PICTURE(55019, 0, "a05s01c05l05.eki", 9, 270, 240, 10000, 50005, 50005),
    {kAddObj, 55044, 0, nullptr, {0}},
    PICTURE(55044, 0, "a05s00c01l01.eki", 9, 358, 257, 10000, 50009, 50009),
    {kAddObj, 55040, 0, nullptr, {0}},
    PICTURE(55040, 0, "a05s01c05l01.eki", 9, 238, 205, 10001, 50005, 50005),
    PICTURE(55040, 1, "a05s01c05l02.eki", 9, 232, 199, 10001, 50005, 50005),
    PICTURE(55040, 2, "a05s01c05l03.eki", 9, 234, 204, 10001, 50005, 50005),
    PICTURE(55040, 3, "a05s01c05l04.eki", 9, 234, 204, 10001, 50005, 50005),
    {kAddObj, 55042, 0, nullptr, {0}},
    PICTURE(55042, 0, "a05s02c03l01.eki", 9, 131, 157, 10000, 50008, 50008),
    PICTURE(55042, 1, "a05s02c03l02.eki", 9, 131, 160, 10000, 50018, 50018),
};

#undef TWIN_SPOTS
#undef TWIN_IMAGES
#undef KNIFE
#undef PAGE_THING
#undef PICTURE
#undef LENS


// ---- colliders

// The areas in the order of their declaration (50019 is switched off and on again at once).
const aAreaRow kColliders[] = {
    {50007, kMoveBox, 1, 0, {-440.21f, 141.81f, -423.42f}, {1, 19, 77}, 61, false, false, {0, 0, 0}, {50009}, 50010},
    {50008, kMoveBox, 1, 0, {-431.19f, 141.72f, -422.87f}, {1, 19, 77}, 61, false, false, {0, 0, 0}, {50010}, 50009},
    {50009, kMoveBox, 1, 0, {-422.01f, 153.0f, -459.33f}, {1, 19, 19}, 0, true, false, {0, 0, 0}, {50018}, 50017},
    {50010, kMoveBox, 1, 0, {-418.01f, 153.0f, -459.33f}, {1, 19, 19}, 0, true, false, {0, 0, 0}, {50017}, 50018},
    {50001, kBox, 7, 2, {-360.54f, 153.0f, -417.09f}, {19, 19, 35}, 0, false, false, {0, 0, 0}, {}},
    {50002, kBox, 7, 2, {-407.95f, 154.0f, -460.12f}, {36, 21, 21}, 0, false, false, {0, 0, 0}, {}},
    {50003, kBox, 3, 2, {-363.64f, 154.15f, -499.71f}, {44, 21, 41}, 0, false, false, {0, 0, 0}, {}},
    {50004, kBox, 3, 2, {-344.2f, 153.0f, -462.22f}, {16, 21, 34}, 0, false, false, {0, 0, 0}, {}},
    {50005, kBox, 1, 1, {-380.6f, 155.0f, -406.46f}, {8, 23, 9}, 0, false, false, {0, 0, 0}, {}},
    {50006, kBox, 7, 2, {-381.45f, 153.0f, -460.66f}, {16, 19, 27}, 0, false, false, {0, 0, 0}, {}},
    {50047, kBox, 3, 2, {-466.88f, 131.32f, -450.86f}, {6, 8, 5}, 0, false, false, {0, 0, 0}, {50010}},
    {50037, kBox, 1, 1, {-436.24f, 148.0f, -459.93f}, {8, 8, 6}, 0, true, false, {0, 0, 0}, {}},
    {50049, kBox, 3, 2, {-362.5f, 152.29f, -379.42f}, {61, 19, 3}, 0, false, false, {0, 0, 0}, {}},
    {50050, kBox, 3, 2, {-471.23f, 149.32f, -458.72f}, {32, 42, 33}, 0, false, false, {0, 0, 0}, {}},
    {50011, kBox, 7, 2, {-463.66f, 137.95f, -466.71f}, {10, 18, 11}, 0, true, true, {-458, 133, -469}, {50010}},
    {50012, kBox, 7, 2, {-463.76f, 159.82f, -451.54f}, {19, 4, 18}, 0, false, false, {0, 0, 0}, {}},
    {50013, kBox, 7, 2, {-347.8f, 153.0f, -450.17f}, {8, 19, 15}, 0, false, true, {-337, 161, -450}, {}},
    {50014, kBox, 7, 2, {-373.02f, 153.0f, -414.53f}, {19, 19, 12}, 0, true, true, {-372, 154, -412}, {}},
    {50015, kBox, 7, 2, {-380.13f, 154.5f, -508.86f}, {13, 19, 21}, 0, false, true, {-382, 154, -506}, {}},
    {50016, kBox, 7, 2, {-349.06f, 154.15f, -511.67f}, {17, 19, 17}, 0, false, true, {-345, 154, -516}, {}},
    {50017, kBox, 7, 2, {-366.13f, 152.15f, -492.7f}, {16, 19, 12}, 0, false, true, {-361, 154, -499}, {}},
    {50018, kBox, 7, 2, {-418.95f, 153.0f, -464.55f}, {11, 19, 9}, 0, true, true, {-419, 154, -468}, {}},
    {50019, kBox, 7, 2, {-412.86f, 153.0f, -454.32f}, {11, 19, 8}, 0, true, true, {-413, 150, -450}, {50006, 50016}},
    {50020, kBox, 7, 2, {-394.35f, 153.0f, -454.16f}, {7, 19, 9}, 0, true, true, {-390, 157, -451}, {}},
    {50021, kBox, 7, 2, {-441.95f, 153.0f, -464.55f}, {11, 19, 9}, 0, true, true, {-446, 154, -466}, {}},
    {50022, kBox, 7, 2, {-424.44f, 153.0f, -453.79f}, {10, 19, 9}, 0, true, true, {-423, 154, -451}, {}},
    {50023, kBox, 7, 2, {-431.44f, 153.0f, -458.79f}, {9, 19, 13}, 0, true, false, {0, 0, 0}, {50017}},
    {50024, kSphere, 17, 2, {-458.64f, 143.22f, -469.29f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50025, kSphere, 17, 2, {-460.0f, 170.0f, -460.0f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50026, kSphere, 17, 2, {-337.0f, 160.0f, -450.0f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50027, kSphere, 17, 2, {-372.0f, 160.0f, -412.0f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50028, kSphere, 17, 2, {-382.0f, 160.0f, -506.0f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50030, kSphere, 17, 2, {-361.0f, 160.0f, -499.0f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50029, kSphere, 17, 2, {-345.6f, 160.0f, -516.0f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50031, kSphere, 17, 2, {-419.17f, 160.3f, -468.41f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50032, kSphere, 17, 2, {-413.08f, 160.0f, -450.81f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50033, kSphere, 17, 2, {-388.68f, 160.05f, -452.0f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50034, kSphere, 17, 2, {-446.12f, 160.0f, -466.09f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50035, kSphere, 17, 2, {-423.65f, 160.24f, -451.06f}, {1, 0, 0}, 0, false, false, {0, 0, 0}, {}},
    {50038, kBox, 7, 2, {-386.08f, 153.0f, -457.41f}, {4, 19, 8}, 0, false, false, {0, 0, 0}, {50005}},
    {50039, kBox, 3, 2, {-393.08f, 153.0f, -457.41f}, {4, 19, 8}, 0, false, false, {0, 0, 0}, {50008, 50018}},
    {50040, kBox, 3, 1, {-389.62f, 153.0f, -459.43f}, {2, 19, 10}, 0, false, false, {0, 0, 0}, {}},
    {50041, kBox, 7, 2, {-362.88f, 151.29f, -395.19f}, {10, 18, 5}, 0, false, false, {0, 0, 0}, {50009}},
    {50042, kBox, 7, 2, {-363.15f, 152.0f, -404.0f}, {10, 18, 5}, 0, false, false, {0, 0, 0}, {50001}},
    {50043, kSphere, 8, 1, {-363.14f, 155.0f, -399.5f}, {4, 0, 0}, 0, false, false, {0, 0, 0}, {50009, 50001}},
    {50044, kBox, 7, 2, {-400.08f, 153.0f, -459.41f}, {18, 19, 12}, 0, true, false, {0, 0, 0}, {}},
    {50045, kBox, 7, 2, {-403.21f, 153.0f, -461.39f}, {33, 19, 35}, 0, true, false, {0, 0, 0}, {}},
    {50046, kBox, 1, 2, {-360.3f, 151.0f, -430.26f}, {19, 16, 4}, 0, false, false, {0, 0, 0}, {}},
};

// ---- move sequences of the player

constexpr int kRaiseEvent = 2, kNoEvent = 0;
constexpr int kPointing = 0x3100004A;  // data/anim/PointingDown.a3a: the hand on the door handle

// The player's sequences, step by step; a sequence is made at its first step.
const aSeqStep kSequences[] = {
    {kPlayer, 5000, kTurnTo, {-366.0f, 155.0f, -400.5f}, 0, true, kRaiseEvent},
    {kPlayer, 5001, kAnim, {0, 0, 0}, kPointing, true, kNoEvent},
    {kPlayer, 5002, kGoTo, {-362.8f, 144.0f, -408.5f}, 0, true, kRaiseEvent},
    {kPlayer, 5003, kTurnTo, {-366.0f, 155.0f, -400.5f}, 0, true, kRaiseEvent},
    {kPlayer, 5004, kAnim, {0, 0, 0}, kPointing, true, kNoEvent},
    {kPlayer, 5005, kGoTo, {-362.8f, 144.0f, -387.0f}, 0, true, kRaiseEvent},
    {kPlayer, 5009, kTurn, {-90}, 0, true, kRaiseEvent},
    {kPlayer, 5010, kTurn, {50}, 0, true, kRaiseEvent},
    {kPlayer, 5011, kAnim, {0, 0, 0}, kPointing, true, kNoEvent},
    {kPlayer, 5012, kGoTo, {-396.0f, 144.0f, -460.0f}, 0, true, kRaiseEvent},
    {kPlayer, 5020, kTurn, {-67}, 0, true, kRaiseEvent},
    {kPlayer, 5021, kAnim, {0, 0, 0}, kPointing, true, kNoEvent},
    {kPlayer, 5022, kGoTo, {-382.0f, 144.0f, -460.0f}, 0, true, kRaiseEvent},
    {kPlayer, 5030, kTurn, {-67}, 0, true, kRaiseEvent},
    {kPlayer, 5031, kAnim, {0, 0, 0}, kPointing, true, kNoEvent},
    {kPlayer, 5040, kAnim, {0, 0, 0}, 0x31000057, true, kNoEvent},  // kneeling down
    {kPlayer, 5041, kAnim, {0, 0, 0}, 0x31000058, true, kNoEvent},  // standing up from kneeling
    {kPlayer, 5043, kTurnTo, {-435.7f, 144.0f, -459.0f}, 0, true, kRaiseEvent},
    {kPlayer, 5044, kAnim, {0, 0, 0}, 0x310000CF, true, kRaiseEvent},   // cutting
    {kPlayer, 5050, kTurn, {-96}, 0, true, kNoEvent},
    {kPlayer, 5050, kAnim, {0, 0, 0}, 0x3100004E, false, kRaiseEvent},
    {kPlayer, 5051, kTurn, {85}, 0, true, kNoEvent},
    {kPlayer, 5051, kAnim, {0, 0, 0}, 0x310000A2, false, kRaiseEvent},
    {kPlayer, 5097, kGoTo, {-405.0f, 144.0f, -460.0f}, 0, true, kNoEvent},
    {kPlayer, 5097, kTurn, {0}, 0, false, kNoEvent},
    {kPlayer, 5097, kAnim, {0, 0, 0}, 0x3100005C, false, kRaiseEvent},
    {kPlayer, 5099, kGoTo, {-400.0f, 144.0f, -460.0f}, 0, true, kRaiseEvent},
    {kPlayer, 5099, kTurn, {0}, 0, false, kNoEvent},
    {kPlayer, 5099, kAnim, {0, 0, 0}, 0x3100005D, false, kNoEvent},
    {kPlayer, 5100, kTurnTo, {-390.7f, 157.0f, -453.5f}, 0, true, kRaiseEvent},
    {kPlayer, 5101, kAnim, {0, 0, 0}, 0x3100007D, true, kRaiseEvent},   // reaching for the switch
    {kPlayer, 5105, kTurn, {150}, 0, true, kRaiseEvent},
    {kPlayer, 5106, kGoTo, {-408.0f, 144.0f, -459.0f}, 0, true, kRaiseEvent},
    {kPlayer, 5120, kAnim, {0, 0, 0}, 0x310000D0, true, kRaiseEvent},   // suffocation
    {kPlayer, 5130, kTurnTo, {-365.5f, 157.5f, -425.6f}, 0, true, kRaiseEvent},
    {kPlayer, 5131, kGoTo, {-362.0f, 144.0f, -425.6f}, 0, true, kRaiseEvent},
};

}  // namespace

void DeclareEarlyObjects(aStoryApi& s) {
    for (const aObjStep& t : kEarlySteps) RunObjectStep(s, t);
}

void DeclareObjects(aStoryApi& s) {
    for (const aObjStep& t : kSteps) RunObjectStep(s, t);
}

void DeclareColliders(aStoryApi& s) {
    DeclareAreas(s, kColliders, true);
    s.AccSetOn(50019);
}

void DeclareSequences(aStoryApi& s) { DeclareSequenceSteps(s, kSequences, std::size(kSequences)); }

}  // namespace space05

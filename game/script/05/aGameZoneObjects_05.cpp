// The objects, hot spots, colliders and move sequences of space 5, each kind one table walked
// in declaration order.
#include <map>

#include "game/script/05/aGameZone_05.h"
#include "game/script/aZoneAreas.h"

namespace space05 {
namespace {

constexpr int kAllInput = 0x3FC00000;  // every hot spot answers every input event

// ---- objects

enum aObjKind {
    kObject,  // v: flag
    kImage,   // v: presentation, flag word, x, y, layer, first, last location (file)
    kModel,   // v: presentation, model instance, layer, first, last location
    kSpot,    // v: left, top, right, bottom, on, cursor, parameter, priority, first, last location
    kKey,     // v: hot spot, key
};
struct aObjStep {
    aObjKind kind;
    int object;
    int v[10];
    const char* file = nullptr;
};

// Object 55007: spots in the 3D views that only set the cursor; no rule reads or switches them.
const aObjStep kEarlySteps[] = {
    {kObject, 55007, {1}},
    {kSpot, 55007, {299, 335, 486, 379, 0, 2, 2, 10000, 50001, 50001}},
    {kSpot, 55007, {319, 459, 435, 576, 0, 2, 2, 10000, 50002, 50002}},
    {kSpot, 55007, {93, 344, 193, 381, 1, 2, 3, 10000, 50003, 50003}},
    {kSpot, 55007, {287, 342, 419, 380, 1, 2, 5, 10000, 50003, 50003}},
    {kSpot, 55007, {435, 330, 531, 361, 1, 2, 4, 10000, 50003, 50003}},
    {kSpot, 55007, {604, 196, 696, 255, 0, 2, 1, 10000, 50004, 50004}},
    {kSpot, 55007, {248, 382, 268, 522, 0, 2, 7, 10000, 50006, 50006}},
    {kSpot, 55007, {192, 316, 248, 351, 0, 2, 10, 10000, 50006, 50006}},
    {kSpot, 55007, {511, 372, 551, 405, 0, 2, 6, 10000, 50006, 50006}},
    {kSpot, 55007, {685, 387, 797, 458, 0, 2, 6, 10000, 50007, 50007}},
    {kSpot, 55007, {377, 432, 437, 466, 0, 2, 9, 10000, 50007, 50007}},
    {kSpot, 55007, {345, 281, 381, 314, 0, 2, 8, 10000, 50008, 50008}},
    {kSpot, 55007, {474, 418, 562, 592, 0, 2, 7, 10000, 50008, 50008}},
    {kSpot, 55007, {699, 238, 775, 358, 1, 2, 101, 10000, 50001, 50001}},
    {kSpot, 55007, {25, 206, 85, 591, 1, 2, 104, 10000, 50001, 50001}},
    {kSpot, 55007, {170, 279, 210, 407, 1, 2, 101, 10000, 50002, 50002}},
    {kSpot, 55007, {635, 334, 739, 398, 1, 2, 102, 10000, 50002, 50002}},
    {kSpot, 55007, {250, 306, 542, 388, 1, 2, 103, 10000, 50002, 50002}},
    {kSpot, 55007, {247, 213, 395, 531, 1, 2, 101, 10000, 50005, 50005}},
    {kSpot, 55007, {161, 190, 317, 549, 1, 2, 105, 10000, 50008, 50008}},
};

// Page objects: a dark and a lit page of the same close-up each carry the same spot.
#define TWIN_SPOTS(object, l, t, r, b, on, cursor, param, priority, dark, lit)   \
    {kSpot, object, {l, t, r, b, on, cursor, param, priority, dark, dark}},       \
    {kSpot, object, {l, t, r, b, on, cursor, param, priority, lit, lit}}
// A thing on a page: an object with one live spot (cursor 6) and no picture.
#define PAGE_THING(object, l, t, r, b, page) \
    {kObject, object, {1}}, {kSpot, object, {l, t, r, b, 1, 6, 0, 10000, page, page}}
// One presentation's picture on a dark and on a lit page (or view) of the same place.
#define TWIN_IMAGES(object, p, layer, dark, dx, dy, darkFile, lit, lx, ly, litFile) \
    {kImage, object, {p, 9, dx, dy, layer, dark, dark}, darkFile},                 \
    {kImage, object, {p, 9, lx, ly, layer, lit, lit}, litFile}
// The knife's five spots on one drawer page.
#define KNIFE(page)                                                \
    {kSpot, 5131, {107, 234, 187, 269, 0, 10, 0, 10001, page, page}}, \
    {kSpot, 5131, {138, 218, 214, 247, 0, 10, 0, 10001, page, page}}, \
    {kSpot, 5131, {161, 204, 237, 229, 0, 10, 0, 10001, page, page}}, \
    {kSpot, 5131, {206, 179, 282, 207, 0, 10, 0, 10001, page, page}}, \
    {kSpot, 5131, {250, 153, 330, 178, 0, 10, 0, 10001, page, page}}
// A lens page: the lens picture over the page and the enlarged page below it.
#define LENS(object, page, big)                                        \
    {kObject, object, {0}},                                            \
    {kImage, object, {0, 4, 0, 0, 65535, page, page}, "lens.tga"},     \
    {kImage, object, {1, 1, 801, 601, 0, page, page}, big}

const aObjStep kSteps[] = {
    {kObject, 55008, {0}},
    {kImage, 55008, {0, 9, 250, 300, 10010, 50000, 59999}, "movie.bmp"},
    // The strip along the bottom of every page that leaves it, also by the ACTION key.
    {kObject, 55006, {1}},
    {kSpot, 55006, {0, 540, 800, 600, 1, 8, 0, 10000, 59599, 59999}},
    {kKey, 55006, {0, -2}},
    {kObject, 55009, {0}},
    {kSpot, 55009, {0, 0, 800, 600, 1, 1, 0, 9999, 59599, 59999}},
    // The lever outside.
    {kObject, 55010, {1}},
    {kImage, 55010, {0, 9, 511, 248, 10000, 59600, 59600}, "a05s00p01l01.bmp"},
    {kSpot, 55010, {518, 259, 622, 325, 0, 6, 0, 10000, 59600, 59600}},
    // The rope that holds the bag.
    {kObject, 55011, {1}},
    {kImage, 55011, {0, 9, 139, 227, 10000, 59601, 59601}, "a05s00p02l01.bmp"},
    {kImage, 55011, {0, 9, 446, 168, 10000, 50010, 50010}, "a05s00c02l01.eki"},
    {kSpot, 55011, {122, 233, 198, 301, 1, 7, 0, 10000, 59601, 59601}},
    // The painting: moved aside with the key behind it, moved aside without it.
    {kObject, 55012, {1}},
    {kImage, 55012, {0, 9, 420, 0, 10000, 59602, 59602}, "a05s01p01l01.bmp"},
    {kImage, 55012, {1, 9, 420, 0, 10000, 59602, 59602}, "a05s01p01l02.bmp"},
    {kSpot, 55012, {502, 66, 774, 286, 1, 6, 0, 10000, 59602, 59602}},
    {kSpot, 55012, {461, 35, 651, 294, 0, 6, 1, 10000, 59602, 59602}},
    // The kitchen key behind the painting (an object of the global space).
    {kSpot, 5055, {699, 223, 772, 292, 0, 10, 0, 10000, 59602, 59602}},
    // Pictures that play clips, and the telephone.
    PAGE_THING(55014, 210, 241, 278, 274, 59606),
    PAGE_THING(55015, 365, 305, 397, 355, 59605),
    PAGE_THING(55016, 526, 297, 566, 334, 59604),
    PAGE_THING(55017, 357, 325, 425, 370, 59604),
    PAGE_THING(55020, 368, 265, 616, 475, 59603),
    // The kitchen drawer: open with both items, without the knife, without the tape, empty.
    {kObject, 55023, {1}},
    TWIN_IMAGES(55023, 0, 10000, 59607, 0, 0, "a05s02p01l01.bmp", 59613, 0, 0, "a05s02p01l06.bmp"),
    TWIN_IMAGES(55023, 1, 10000, 59607, 0, 0, "a05s02p01l02.bmp", 59613, 0, 0, "a05s02p01l07.bmp"),
    TWIN_IMAGES(55023, 2, 10000, 59607, 0, 0, "a05s02p01l03.bmp", 59613, 0, 0, "a05s02p01l08.bmp"),
    TWIN_IMAGES(55023, 3, 10000, 59607, 0, 0, "a05s02p01l04.bmp", 59613, 0, 0, "a05s02p01l09.bmp"),
    TWIN_SPOTS(55023, 207, 129, 439, 273, 1, 6, 0, 10000, 59607, 59613),
    TWIN_SPOTS(55023, 14, 295, 122, 393, 0, 6, 1, 10000, 59607, 59613),
    // The knife in the drawer (global): five spots on the dark page, the same five on the lit one.
    KNIFE(59607),
    KNIFE(59613),
    // The adhesive tape (global).
    TWIN_SPOTS(5132, 134, 271, 202, 326, 0, 10, 0, 10002, 59607, 59613),
    // The oven: the turned switch (also in the kitchen views), the open door, a picture unused.
    {kObject, 55024, {1}},
    TWIN_IMAGES(55024, 0, 10000, 59608, 266, 308, "a05s02p02l01.bmp", 59614, 272, 309, "a05s02p02l05.bmp"),
    TWIN_IMAGES(55024, 0, 10000, 50008, 463, 415, "a05s02c03l04.eki", 50018, 467, 417, "a05s02c03l05.eki"),
    TWIN_IMAGES(55024, 1, 10001, 59608, 215, 349, "a05s02p02l02.bmp", 59614, 218, 346, "a05s02p02l06.bmp"),
    TWIN_IMAGES(55024, 2, 10001, 59608, 216, 350, "a05s02p02l03.bmp", 59614, 209, 347, "a05s02p02l07.bmp"),
    TWIN_SPOTS(55024, 271, 310, 315, 347, 1, 6, 0, 10000, 59608, 59614),
    TWIN_SPOTS(55024, 289, 365, 581, 452, 1, 6, 1, 10001, 59608, 59614),
    TWIN_SPOTS(55024, 235, 520, 642, 600, 0, 6, 2, 10001, 59608, 59614),
    // An item in the oven.
    {kObject, 55025, {1}},
    TWIN_SPOTS(55025, 398, 384, 497, 479, 1, 6, 0, 10000, 59608, 59614),
    // The microwave: open with the pie, open and empty, closed after the pie was taken.
    {kObject, 55026, {1}},
    {kImage, 55026, {0, 9, 0, 246, 10000, 59617, 59617}, "a05s02p05l05.bmp"},
    {kImage, 55026, {1, 9, 0, 246, 10000, 59617, 59617}, "a05s02p05l06.bmp"},
    {kImage, 55026, {2, 9, 156, 297, 10000, 59617, 59617}, "a05s02p05l07.bmp"},
    TWIN_SPOTS(55026, 138, 306, 382, 440, 1, 6, 0, 10000, 59611, 59617),
    TWIN_SPOTS(55026, 162, 439, 421, 483, 0, 6, 1, 10000, 59611, 59617),
    // The bag on the lit kitchen's floor: lying there, cut open.
    {kObject, 55027, {0}},
    TWIN_IMAGES(55027, 0, 10000, 50016, 285, 0, "a05s02c01l03.eki", 50017, 190, 401, "a05s02c02l03.eki"),
    TWIN_IMAGES(55027, 1, 10000, 50016, 310, 0, "a05s02c01l04.eki", 50017, 194, 402, "a05s02c02l04.eki"),
    // The four lens pages over the opened bag; the first lens answers on all four.
    LENS(55028, 59630, "a05s02p06_big.bmp"),
    {kSpot, 55028, {0, 0, 800, 530, 1, 1, 0, 10000, 59630, 59633}},
    LENS(55029, 59631, "a05s02p06l01_big.bmp"),
    LENS(55030, 59632, "a05s02p06l02_big.bmp"),
    LENS(55031, 59633, "a05s02p06l03_big.bmp"),
    // The lens's movement area (600 wide and 800 high, as the page has it).
    {kObject, 55032, {1}},
    {kSpot, 55032, {0, 0, 600, 800, 1, 1, 0, 65535, 59630, 59630}},
    // The room key and the incomplete audio tape in the bag, and a detail that draws a remark.
    {kObject, 55033, {1}},
    {kSpot, 55033, {376, 460, 411, 477, 1, 10, 0, 10000, 59630, 59630}},
    {kSpot, 55033, {376, 460, 411, 477, 1, 10, 1, 10000, 59632, 59632}},
    {kObject, 55034, {1}},
    {kSpot, 55034, {481, 276, 526, 309, 1, 10, 0, 10000, 59630, 59630}},
    {kSpot, 55034, {481, 276, 526, 309, 1, 10, 1, 10000, 59631, 59631}},
    {kObject, 55035, {1}},
    {kSpot, 55035, {641, 287, 668, 342, 1, 6, 0, 10000, 59630, 59633}},
    // The kick bar and the kitchen door shaking under a kick.
    {kObject, 55036, {0}},
    {kImage, 55036, {0, 4, 50, 500, 65535, 50016, 50018}, "bar_1.tga"},
    {kImage, 55036, {1, 4, 50, 500, 65535, 50016, 50018}, "bar_2.tga"},
    {kImage, 55036, {2, 4, 50, 500, 65535, 50016, 50018}, "bar_3.tga"},
    {kImage, 55036, {3, 4, 50, 500, 65535, 50016, 50018}, "bar_4.tga"},
    {kObject, 55037, {0}},
    {kImage, 55037, {0, 9, 133, 154, 10000, 50018, 50018}, "a05s02c03l03.eki"},
    // The knife and the scissors in the player's hand.
    {kObject, 55021, {1}},
    {kModel, 55021, {0, 0x3200002C, 10000, 50017, 50017}},
    {kObject, 55022, {1}},
    {kModel, 55022, {0, 0x3200002F, 10000, 50017, 50017}},
    // The apple pie in the microwave (global).
    TWIN_SPOTS(5150, 176, 307, 301, 353, 0, 10, 0, 10000, 59611, 59617),
    // The main room once the kitchen light is on; the open front door; the open kitchen door
    // from the main room (one picture per story state) and from the kitchen.
    {kObject, 55019, {0}},
    {kImage, 55019, {0, 9, 270, 240, 10000, 50005, 50005}, "a05s01c05l05.eki"},
    {kObject, 55044, {0}},
    {kImage, 55044, {0, 9, 358, 257, 10000, 50009, 50009}, "a05s00c01l01.eki"},
    {kObject, 55040, {0}},
    {kImage, 55040, {0, 9, 238, 205, 10001, 50005, 50005}, "a05s01c05l01.eki"},
    {kImage, 55040, {1, 9, 232, 199, 10001, 50005, 50005}, "a05s01c05l02.eki"},
    {kImage, 55040, {2, 9, 234, 204, 10001, 50005, 50005}, "a05s01c05l03.eki"},
    {kImage, 55040, {3, 9, 234, 204, 10001, 50005, 50005}, "a05s01c05l04.eki"},
    {kObject, 55042, {0}},
    {kImage, 55042, {0, 9, 131, 157, 10000, 50008, 50008}, "a05s02c03l01.eki"},
    {kImage, 55042, {1, 9, 131, 160, 10000, 50018, 50018}, "a05s02c03l02.eki"},
};

#undef TWIN_SPOTS
#undef TWIN_IMAGES
#undef KNIFE
#undef PAGE_THING
#undef LENS

// Walks the steps; an image or model step for the next presentation of its object appends it.
template <std::size_t N>
void RunObjectSteps(aStoryApi& s, const aObjStep (&steps)[N]) {
    std::map<int, int> presentations;
    for (const aObjStep& t : steps) {
        const int o = t.object;
        const int* v = t.v;
        if (t.kind == kImage || t.kind == kModel)
            for (int& made = presentations[o]; made <= v[0]; ++made) s.ObjAddPre(o);
        switch (t.kind) {
            case kObject: s.AddObj(o, v[0]); break;
            case kImage: s.ObjPreAddImg(o, v[0], t.file, v[1], v[2], v[3], v[4], v[5], v[6]); break;
            case kModel: s.ObjPreAdd3D(o, v[0], v[1], v[2], v[3], v[4]); break;
            case kSpot:
                s.ObjAddAcc(o, kAllInput, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0, v[7], v[8], v[9]);
                break;
            case kKey: s.ObjAccSetKey(o, v[0], v[1]); break;
        }
    }
}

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

constexpr int kRaiseEvent = 2;
constexpr int kWalk = 1;
constexpr int kPointing = 0x3100004A;  // data/anim/PointingDown.a3a: the hand on the door handle

enum aSeqKind { kEnd, kGoTo, kTurn, kTurnTo, kAnim };
struct aSeqStep {
    aSeqKind kind;
    float value[3];  // the point of a walk or a turn-to, the heading of a turn
    int source;      // the animation of an animation step
    bool event;      // its end raises the actor event
};
struct aSequenceRow {
    int sequence;
    aSeqStep steps[3];
};

const aSequenceRow kSequences[] = {
    {5000, {{kTurnTo, {-366.0f, 155.0f, -400.5f}, 0, true}}},
    {5001, {{kAnim, {}, kPointing, false}}},
    {5002, {{kGoTo, {-362.8f, 144.0f, -408.5f}, 0, true}}},
    {5003, {{kTurnTo, {-366.0f, 155.0f, -400.5f}, 0, true}}},
    {5004, {{kAnim, {}, kPointing, false}}},
    {5005, {{kGoTo, {-362.8f, 144.0f, -387.0f}, 0, true}}},
    {5009, {{kTurn, {-90}, 0, true}}},
    {5010, {{kTurn, {50}, 0, true}}},
    {5011, {{kAnim, {}, kPointing, false}}},
    {5012, {{kGoTo, {-396.0f, 144.0f, -460.0f}, 0, true}}},
    {5020, {{kTurn, {-67}, 0, true}}},
    {5021, {{kAnim, {}, kPointing, false}}},
    {5022, {{kGoTo, {-382.0f, 144.0f, -460.0f}, 0, true}}},
    {5030, {{kTurn, {-67}, 0, true}}},
    {5031, {{kAnim, {}, kPointing, false}}},
    {5040, {{kAnim, {}, 0x31000057, false}}},  // kneeling down
    {5041, {{kAnim, {}, 0x31000058, false}}},  // standing up from kneeling
    {5043, {{kTurnTo, {-435.7f, 144.0f, -459.0f}, 0, true}}},
    {5044, {{kAnim, {}, 0x310000CF, true}}},   // cutting
    {5050, {{kTurn, {-96}, 0, false}, {kAnim, {}, 0x3100004E, true}}},
    {5051, {{kTurn, {85}, 0, false}, {kAnim, {}, 0x310000A2, true}}},
    {5097, {{kGoTo, {-405.0f, 144.0f, -460.0f}, 0, false}, {kTurn, {0}, 0, false}, {kAnim, {}, 0x3100005C, true}}},
    {5099, {{kGoTo, {-400.0f, 144.0f, -460.0f}, 0, true}, {kTurn, {0}, 0, false}, {kAnim, {}, 0x3100005D, false}}},
    {5100, {{kTurnTo, {-390.7f, 157.0f, -453.5f}, 0, true}}},
    {5101, {{kAnim, {}, 0x3100007D, true}}},   // reaching for the switch
    {5105, {{kTurn, {150}, 0, true}}},
    {5106, {{kGoTo, {-408.0f, 144.0f, -459.0f}, 0, true}}},
    {5120, {{kAnim, {}, 0x310000D0, true}}},   // suffocation
    {5130, {{kTurnTo, {-365.5f, 157.5f, -425.6f}, 0, true}}},
    {5131, {{kGoTo, {-362.0f, 144.0f, -425.6f}, 0, true}}},
};

}  // namespace

void DeclareEarlyObjects(aStoryApi& s) { RunObjectSteps(s, kEarlySteps); }

void DeclareObjects(aStoryApi& s) { RunObjectSteps(s, kSteps); }

void DeclareColliders(aStoryApi& s) {
    DeclareAreas(s, kColliders, true);
    s.AccSetOn(50019);
}

void DeclareSequences(aStoryApi& s) {
    for (const aSequenceRow& row : kSequences) {
        const int q = row.sequence;
        s.ActorAddWeiSeq(kPlayer, q);
        for (const aSeqStep& t : row.steps) {
            const float* v = t.value;
            const int flag = t.event ? kRaiseEvent : 0;
            switch (t.kind) {
                case kEnd: break;
                case kGoTo: s.ActorSeqAddGoTo(kPlayer, q, v[0], v[1], v[2], kWalk, flag); break;
                case kTurn: s.ActorSeqAddTurn(kPlayer, q, v[0], flag); break;
                case kTurnTo: s.ActorSeqAddTurnTo(kPlayer, q, v[0], v[1], v[2], flag); break;
                case kAnim: s.ActorSeqAddAnimation(kPlayer, q, 0, t.source, 0, flag); break;
            }
        }
    }
}

}  // namespace space05

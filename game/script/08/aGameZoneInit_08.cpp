// The set-up of space 8: GameInit and the constant tables it walks. Every declaration goes
// through the story interface; GameInit ignores their answers, so a refused one loses only that
// one thing.
#include <cstdio>

#include "game/script/08/aGameZone_08.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneAreas.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace space08 {
namespace {

// Page rectangle and priority for every AddPuz call in DeclarePlaces, so all pages cover the same
// 800 by 600 area. Hot spots do not use kPriority: each row of kSpots has its own value.
constexpr int kWidth = 800, kHeight = 600, kPriority = 10000;
constexpr int kMask = 0x3FC00000;
// Defaults for a still image. aVisualRow takes them when a row stops after its location, and the
// digits and wheels use them directly. The rows with .tga pictures override the flags with 4.
constexpr int kImageFlags = 9, kLayer = 10000;
// The last argument of the sequence calls: kRaiseEvent for a step whose event field is set,
// kNoEvent for the others.
constexpr int kRaiseEvent = 2, kNoEvent = 1;

// One record serves both light calls of GameInit, the tuned light first and kLightRows later. It
// lives as long as the program, so whatever one call leaves in it is there for the next, even on a
// second GameInit. Space 7 builds a local record instead.
aVisObjFXRecord gLightRecord = LightTemplate();

// ---- locations and pages

// The three cameras of the approach and the seven of the interior.
constexpr int kLocations[] = {80001, 80002, 80003, 80101, 80102, 80103, 80104, 80105, 80106, 80107};

struct aPageRow {
    int id;
    const char* picture;
    int type;  // 1 a whole page, 2 an overlay over the page under it
};
// The pages after the locations, in declaration order.
const aPageRow kPages[] = {
    {89601, "a08s01p01.bmp", 1},    {89602, "a08s01p02.bmp", 1},    {89600, "a08s01p09.bmp", 1},
    {89618, "a08s01p02l01.bmp", 1}, {89603, "a08s01p03.bmp", 1},    {89604, "a08s01p04.bmp", 1},
    {89605, "a08s01p05.bmp", 1},    {89606, "a08s01p07.bmp", 1},    {89607, "a08s01p08.bmp", 1},
    {89608, "a08s01p04l01.bmp", 1}, {89609, "a08s01p04l03.bmp", 1}, {89610, "", 2},
    {89611, "", 2},                 {89612, "", 2},                 {89613, "", 2},
    {89614, "", 2},                 {89619, "", 2},                 {89620, "", 2},
    {89622, "", 2},                 {89623, "", 2},                 {89624, "", 2},
    {89615, "a08s01c03.bmp", 1},    {89621, "a08s01p04.bmp", 1},    {89616, "a08s01p03.bmp", 1},
};

// Makes the places that everything later refers to by number, which is why GameInit calls it
// before any object, light or collider is declared.
void DeclarePlaces(aStoryApi& s) {
    // These three pages have no picture. Their numbers return as the bounds of the location ranges
    // further down: 80000 to 89599, 80000 to 89999 and 89599 to 89999.
    for (int page : {80000, 89599, 89999}) s.AddPuz(page, "", 1, 0, 0, kWidth, kHeight, kPriority);
    s.SetColSpa(kCollisionSpace);
    // The scene and camera numbers are cut out of the id: 80103 gives 801 % 100 = 1 and 103 % 100
    // = 3, while 80002 gives 0 and 2. A new location must follow the same pattern of digits.
    for (int id : kLocations) DeclareCameraView(s, id, 8, id / 100 % 100, id % 100);
    for (const aPageRow& p : kPages) s.AddPuz(p.id, p.picture, p.type, 0, 0, kWidth, kHeight, kPriority);
}

// ---- objects

struct aSpotRow {
    // DeclareFromTables finds an object's rows by this field, so they need not be adjacent. Their
    // order still counts, because hot spots are added in table order and calls such as
    // ObjAccSetKey address them by index.
    int object;
    int left, top, right, bottom;
    // 1 if the hot spot is active from the start, 0 if it has to be switched on later, as with the
    // outside door.
    int on;
    int cursor;
    int param;  // the rules tell an object's hot spots apart by it
    // The background spot covers the whole page and so overlaps the others. It has 9999, and every
    // other row has at least 10000; keep a new spot above the background's value.
    int priority;
    // First and last location where the spot exists, both included. Most rows name one page twice;
    // the background and the leave strip span 89599 to 89999.
    int first, last;
};
// The hot spots, in declaration order within each object.
const aSpotRow kSpots[] = {
    {kPageBackground, 0, 0, 800, 600, 1, 1, 0, 9999, 89599, 89999},
    {kOutsideDoor, 434, 282, 518, 360, 0, 2, 0, 10000, 80003, 80003},
    {kLeaveStrip, 0, 530, 799, 599, 1, 8, 0, 65535, 89599, 89999},
    {kBook, 273, 130, 305, 229, 1, 10, 0, 10001, 89603, 89603},
    {kBook, 118, 113, 146, 267, 0, 10, 1, 10001, 89603, 89603},
    {kBook, 0, 5, 178, 120, 1, 12, 2, 65535, 89603, 89603},
    {kBook, 205, 1, 421, 86, 1, 12, 3, 65535, 89603, 89603},
    {kBook, 3, 128, 187, 246, 0, 12, 4, 65535, 89603, 89603},
    {kBook, 218, 119, 422, 205, 1, 12, 5, 65535, 89603, 89603},
    {kBook, 0, 287, 196, 387, 1, 12, 6, 65535, 89603, 89603},
    {85226, 297, 212, 449, 371, 1, 1, 0, 10002, 89603, 89603},
    {kBookPages, 450, 17, 600, 532, 1, 6, 0, 10001, 89610, 89610},
    {kBookPages, 16, 17, 148, 532, 1, 6, 1, 10001, 89611, 89611},
    {kBookPages, 614, 17, 746, 532, 1, 6, 2, 10001, 89611, 89611},
    {kBookPages, 16, 17, 148, 532, 1, 6, 3, 10001, 89612, 89612},
    {kBookPages, 614, 17, 746, 532, 1, 6, 4, 10001, 89612, 89612},
    {kBookPages, 16, 17, 148, 532, 1, 6, 5, 10001, 89613, 89613},
    {kBookPages, 344, 49, 512, 178, 1, 12, 6, 65535, 89610, 89610},
    {kBookPages, 189, 208, 417, 393, 1, 12, 7, 65535, 89611, 89611},
    {kBookPages, 496, 168, 644, 397, 1, 12, 8, 65535, 89611, 89611},
    {kBookPages, 203, 235, 403, 390, 1, 12, 9, 65535, 89612, 89612},
    {kBookPages, 466, 116, 606, 306, 1, 12, 10, 65535, 89612, 89612},
    {kBookPages, 199, 186, 603, 389, 1, 12, 11, 65535, 89613, 89613},
    {kClock, 286, 347, 542, 509, 1, 6, 0, 10000, 89601, 89601},
    {kClock, 286, 347, 542, 509, 0, 12, 1, 65535, 89601, 89601},
    {kMarker, 320, 241, 463, 273, 0, 11, 0, 10002, 89603, 89603},
    {kMarker, 500, 17, 575, 532, 0, 6, 1, 10000, 89622, 89622},
    {kMarker, 389, 45, 509, 413, 0, 10, 2, 10000, 89623, 89623},
    {kPurse, 63, 278, 379, 550, 1, 6, 0, 10000, 89605, 89605},
    {kPurseItem, 310, 312, 434, 403, 1, 6, 0, 10000, 89614, 89614},
    {kShelfBox, 459, 412, 683, 505, 1, 6, 0, 10000, 89602, 89602},
    {AOBJ_08_ControlPanel, 200, 97, 512, 438, 1, 1, 0, 10000, 89604, 89604},
    {AOBJ_08_ControlPanel, 201, 269, 249, 332, 0, 7, 1, 10000, 89621, 89621},
    {AOBJ_08_ControlPanel, 276, 198, 448, 373, 0, 7, 2, 10000, 89621, 89621},
    {AOBJ_08_ControlPanel, 311, 332, 355, 391, 0, 7, 3, 10000, 89608, 89608},
    {AOBJ_08_ControlPanel, 311, 332, 355, 391, 0, 7, 4, 10000, 89609, 89609},
    {AOBJ_08_ControlPanel, 311, 332, 355, 391, 0, 7, 5, 10000, 89609, 89609},
    {kBoxKey, 422, 264, 538, 328, 1, 10, 0, 10000, 89607, 89607},
    {kFireplaceTools, 722, 354, 770, 592, 1, 6, 0, 10000, 80102, 80102},
    {kCardSlot, 525, 350, 600, 375, 0, 6, 0, 10000, 89602, 89602},
    {kCardSlot, 164, 108, 700, 453, 0, 12, 1, 65535, 89620, 89620},
    {kDetail, 382, 60, 406, 214, 1, 11, 0, 10001, 89606, 89606},
    {kDetail, 300, 80, 525, 190, 1, 12, 1, 65535, 89619, 89619},
    {AOBJ_08_LockBox_L, 536, 439, 576, 503, 1, 4, 0, 10000, 89600, 89600},
    {kLockBoxMiddle, 592, 440, 628, 517, 1, 4, 0, 10000, 89600, 89600},
    {AOBJ_08_LockBox_R, 641, 442, 681, 523, 1, 4, 0, 10000, 89600, 89600},
};

enum aVisualKind { kImage, kFrames };
// The fields from flags on have defaults, so a still image needs only the first six values. Rows
// are filled by position: a new field belongs at the end, with a default, or the existing rows
// would shift.
struct aVisualRow {
    // Several rows may name the same presentation, which then has one image for each place.
    // Presentation 0 of kCardSlot has five, on two pages and in three views, so a single show or
    // hide covers them all.
    int object, presentation;
    const char* name;
    int x, y;
    int location;  // the one location or page it belongs to
    int flags = kImageFlags;
    int layer = kLayer;
    aVisualKind kind = kImage;
    // Read only for kFrames rows, as are timing and mode; DeclareFromTables ignores all three for
    // a still image.
    int animation = 0;  // a frame animation's visual id
    float timing = 0;
    int mode = 0;
};
// One count for all frame-animation rows. An animation of another length would need a field of its
// own in aVisualRow.
constexpr int kFrameCount = 15;
// The image and frame-animation visuals, in declaration order within each object.
const aVisualRow kVisuals[] = {
    {kOutsideDoor, 0, "a08s00c03s01", 476, 119, 80003, 9, 10001, kFrames, 85001, 12.5f, 6},
    {kOutsideDoor, 0, "a08s00c03s01.0016.eki", 476, 119, 80003},
    {kOutsideDoor, 1, "a08s00c03s01", 476, 119, 80003, 9, 10001, kFrames, 85002, 12.5f, 10},
    {kOutsideDoor, 1, "a08s00c03s01.0001.eki", 476, 119, 80003},
    {kOutsideDoor, 2, "a08s00c03s01.0016.eki", 476, 119, 80003},
    {kInsideDoor, 0, "a08s01c01s02", 473, 240, 80101, 9, 10001, kFrames, 85003, 10.0f, 6},
    {kInsideDoor, 0, "a08s01c01s02.0016.eki", 473, 240, 80101},
    {kInsideDoor, 1, "a08s01c01s02", 473, 240, 80101, 9, 10000, kFrames, 85003, 10.0f, 10},
    {kInsideDoor, 2, "a08s01c01s02", 473, 240, 80101, 9, 10000, kFrames, 85004, 10.0f, 18},
    {kBook, 0, "a08s01p03l01a.bmp", 274, 137, 89603},
    {kBookPages, 0, "a08s01p03l03.tga", 0, 0, 89610, 4, 10001},
    {kBookPages, 1, "a08s01p03l04.tga", 0, 0, 89611, 4, 10001},
    {kBookPages, 2, "a08s01p03l05.tga", 0, 0, 89612, 4, 10001},
    {kBookPages, 3, "a08s01p03l06.tga", 0, 0, 89613, 4, 10001},
    {kClock, 0, "a08s01p01l01.bmp", 152, 0, 89601},
    {kMarker, 0, "a08s01p01l02.bmp", 0, 524, 89601},
    {kMarker, 0, "a08s01p02l05.bmp", 629, 57, 89602},
    {kMarker, 0, "a08s01p03l02.bmp", 320, 229, 89603},
    {kMarker, 0, "a08s01p05l05.bmp", 550, 104, 89605},
    {kMarker, 0, "a08s01c02l03.eki", 365, 315, 80102},
    {kMarker, 0, "a08s01p03l01.bmp", 112, 122, 89603},
    {kMarker, 1, "a08s01p03l07.tga", 0, 0, 89622, 4},
    {kMarker, 2, "a08s01p03l09.tga", 0, 0, 89624, 4},
    {kPurse, 0, "a08s01p05l01.bmp", 72, 260, 89605},
    {kPurse, 1, "a08s01p05l02.bmp", 43, 229, 89605},
    {kPurse, 2, "a08s01p05l04.tga", 0, 0, 89614, 4, 10001},
    {kShelfBox, 0, "a08s01p02l01.bmp", 442, 247, 89602},
    {AOBJ_08_ControlPanel, 0, "a08s01p04l01.bmp", 0, 0, 89604},
    {AOBJ_08_ControlPanel, 1, "a08s01p04l02.bmp", 329, 348, 89608, 9, 10001},
    {kMarkerOverlay, 0, "a08s01p03l08.tga", 0, 0, 89623, 4},
    {kBoxKey, 0, "a08s01p08l01.bmp", 439, 277, 89607, 9, 10001},
    {kFireplaceTools, 0, "a08s01c01l02.eki", 727, 475, 80101},
    {kFireplaceTools, 0, "a08s01c02l01.eki", 696, 353, 80102},
    {kBrokenGlass, 0, "a08s01c01l01.eki", 274, 151, 80101},
    {kBrokenGlass, 0, "a08s01c03l01.eki", 270, 61, 80103},
    {kBrokenGlass, 0, "a08s01c04l01.eki", 656, 128, 80104},
    {kBrokenGlass, 1, "a08s01p04l04.bmp", 329, 348, 89609, 9, 10001},
    {kCardSlot, 0, "a08s01p02l03.bmp", 509, 337, 89602},
    {kCardSlot, 0, "a08s01p05l02.bmp", 31, 248, 89605},
    {kCardSlot, 0, "a08s01c01l03.eki", 509, 410, 80101},
    {kCardSlot, 0, "a08s01c02l02.eki", 306, 479, 80102},
    {kCardSlot, 0, "a08s01c04l02.eki", 729, 400, 80104},
    {kCardSlot, 1, "a08s01p02l02.bmp", 509, 337, 89602},
    {kCardSlot, 2, "a08s01p02l04.tga", 0, 0, 89620, 4, 10001},
    {85222, 0, "a08s01c01l04.eki", 365, 303, 80101},
    {85222, 0, "a08s01c03l02.eki", 416, 334, 80103},
    {85222, 0, "a08s01p05l06.bmp", 0, 18, 89605},
    {kDetail, 0, "a08s01p07l01.bmp", 388, 69, 89606},
    {kDetail, 1, "a08s01p07l02.tga", 0, 0, 89619, 4, 10001},
};

// The range includes both ends: 0 to 3 for kBookPages takes in its four pictures. The digits and
// wheels have no row here, so none of their values shows until something selects one.
struct aShownRow {
    int object, first, last;
};
// The presentations shown at the start; every other one starts hidden.
constexpr aShownRow kShown[] = {
    {kBookPages, 0, 3}, {kMarker, 1, 2}, {kPurse, 2, 2},  {kMarkerOverlay, 0, 0},
    {kCardSlot, 2, 2},  {85222, 0, 0},   {kDetail, 1, 1},
};

// A countdown digit: one presentation per value, each an image on each of the three panel pages.
struct aDigitRow {
    int object;
    char letter;  // the digit's place in the picture names
    // How many values the digit can take, counted from 0. With 10, 6, 10 and 2 in kDigits the
    // display can reach 19:59 and no further.
    int values;
    // Indexed like kPages3 and kSeries in DeclareDigit, so the three arrays must keep the same
    // page order.
    int x[3], y[3];  // on 89621, 89608, 89609
};
constexpr aDigitRow kDigits[] = {
    {kSeconds, 'd', 10, {367, 366, 366}, {140, 135, 140}},
    {kTensOfSeconds, 'c', 6, {337, 337, 337}, {140, 127, 140}},
    {kMinutes, 'b', 10, {316, 316, 316}, {140, 135, 140}},
    {kTensOfMinutes, 'a', 2, {285, 285, 286}, {140, 126, 140}},
};

// Presentation v stands for the value v, so a caller can show a digit by its number. All three
// panel pages hang on that one presentation, and the countdown stays the same when the player
// moves between them.
void DeclareDigit(aStoryApi& s, const aDigitRow& d) {
    constexpr int kPages3[3] = {89621, 89608, 89609};
    // Picks the pictures by page, not by digit. For kSeconds with v = 7 on page 89608, k is 1, the
    // series is 1 and the name becomes a08s01p04s01d.0008.bmp, placed at 366, 135.
    constexpr int kSeries[3] = {2, 1, 3};  // the picture series of each page
    for (int v = 0; v < d.values; ++v) {
        // Added once per value, before the loop over the pages: the three images below join this
        // presentation by its index v, so it has to exist first.
        s.ObjAddPre(d.object);
        for (int k = 0; k < 3; ++k) {
            char name[40];
            std::snprintf(name, sizeof name, "a08s01p04s%02d%c.%04d.bmp", kSeries[k], d.letter, v + 1);
            // Only the seconds of page 89621 lie in layer 10001.
            const int layer = d.object == kSeconds && k == 0 ? 10001 : kLayer;
            // The same page is passed as first and last, which confines each image to its own
            // panel page.
            s.ObjPreAddImg(d.object, v, name, kImageFlags, d.x[k], d.y[k], layer, kPages3[k], kPages3[k]);
        }
    }
}

struct aWheelRow {
    int object;
    char letter;
    int x, y;
};
// The letter selects the picture set, the coordinates the place on page 89600. The hot spots of
// the same three objects are in kSpots and have to be moved along with the pictures.
constexpr aWheelRow kWheels[] = {
    {AOBJ_08_LockBox_L, 'a', 542, 441}, {kLockBoxMiddle, 'b', 597, 446}, {AOBJ_08_LockBox_R, 'c', 648, 451}};

// Gives a wheel eleven presentations, 0 to 10, with one picture each. Picture numbers start at 1,
// so presentation 10 of the left wheel uses a08s01p09s01a.0011.bmp.
void DeclareWheel(aStoryApi& s, const aWheelRow& w) {
    for (int v = 0; v < 11; ++v) {
        char name[40];
        std::snprintf(name, sizeof name, "a08s01p09s01%c.%04d.bmp", w.letter, v + 1);
        s.ObjAddPre(w.object);
        s.ObjPreAddImg(w.object, v, name, kImageFlags, w.x, w.y, kLayer, 89600, 89600);
    }
}

// Hot spots and visuals of the tables, then the start shows.
void DeclareFromTables(aStoryApi& s, int object) {
    // Goes through the whole table for each object, so the order of calls follows kObjects first
    // and the rows of kSpots second.
    for (const aSpotRow& h : kSpots)
        if (h.object == object)
            s.ObjAddAcc(object, kMask, h.left, h.top, h.right, h.bottom, h.on, h.cursor, h.param, 0, h.priority,
                        h.first, h.last);
    // Has to follow the loop above, because the key is tied to hot spot 0 of the strip, which that
    // loop adds.
    if (object == kLeaveStrip) s.ObjAccSetKey(kLeaveStrip, 0, -2);
    // Counts the presentations added here, starting from none. An object that already got some
    // from DeclareDigit or DeclareWheel must therefore have no rows in kVisuals: the count would
    // start again at 0 and the images would land on the digit's or wheel's own presentations.
    int presentations = 0;
    // A presentation is added when a row first needs it, and any skipped numbers are added too.
    // For kCardSlot the five rows with 0 add one presentation, then the rows with 1 and 2 add one
    // each, three in all.
    for (const aVisualRow& v : kVisuals) {
        if (v.object != object) continue;
        while (presentations <= v.presentation) s.ObjAddPre(object), ++presentations;
        // A frame animation passes its name without frame number or extension, plus the shared
        // frame count; a still image passes a complete file name. Both are limited to the row's
        // single location.
        if (v.kind == kFrames)
            s.ObjPreAddAni(object, v.presentation, v.animation, v.name, 7, v.x, v.y, v.layer, v.flags, kFrameCount,
                           v.timing, v.mode, 1, v.location, v.location);
        else
            s.ObjPreAddImg(object, v.presentation, v.name, v.flags, v.x, v.y, v.layer, v.location, v.location);
    }
    // Comes last, when every presentation named in kShown has been added.
    for (const aShownRow& r : kShown)
        if (r.object == object) s.ObjPreSho(object, r.first, r.last);
}

// This list decides what gets declared. A row in kSpots, kVisuals, kShown, kDigits or kWheels
// whose object is absent here is never reached, and nothing reports it.
struct aObjectRow {
    int id, flag;
};
// The objects after the lights and the panel, in declaration order.
constexpr aObjectRow kObjects[] = {
    {kPageBackground, 1}, {kOutsideDoor, 1},    {kInsideDoor, 1},     {kLeaveStrip, 1},
    {kBook, 1},           {85226, 1},           {kBookPages, 1},      {kClock, 1},
    {kMarker, 1},         {kPurse, 1},          {kPurseItem, 1},      {kShelfBox, 1},
    {AOBJ_08_ControlPanel, 1}, {kMarkerOverlay, 1}, {kBoxKey, 1},     {kFireplaceTools, 1},
    {kSeconds, 0},        {kTensOfSeconds, 0},  {kMinutes, 0},        {kTensOfMinutes, 0},
    {kBrokenGlass, 0},    {kCardSlot, 1},       {85222, 1},           {kLadder, 0},
    {kDetail, 1},         {AOBJ_08_LockBox_L, 5}, {kLockBoxMiddle, 5}, {AOBJ_08_LockBox_R, 5},
};

// Adds each object, then its contents: digit or wheel pictures if it has any, then hot spots,
// visuals and the start state from the tables. The object must exist before anything is attached
// to it.
void DeclareObjects(aStoryApi& s) {
    for (const aObjectRow& o : kObjects) {
        s.AddObj(o.id, o.flag);
        // The ladder is a 3D model placed in the world and is written out by hand. The continue
        // skips the tables, so rows added for it there would have no effect.
        if (o.id == kLadder) {
            s.ObjAddPre(kLadder);
            s.ObjPreAdd3D(kLadder, 0, 0x32000012, kLayer, 80000, 89999);
            s.ObjPreSetPos(kLadder, 0, 534, 128, -423);
            s.ObjPreSetOri(kLadder, 0, 180);
            s.ObjPreSho(kLadder, 0);
            continue;
        }
        for (const aDigitRow& d : kDigits)
            if (d.object == o.id) DeclareDigit(s, d);
        for (const aWheelRow& w : kWheels)
            if (w.object == o.id) DeclareWheel(s, w);
        DeclareFromTables(s, o.id);
    }
}

// The model that marks the tuned light, left hidden.
void DeclarePanelMarker(aStoryApi& s) {
    // Unlike the ladder it gets no ObjPreSho. Its position repeats the x, y and z that GameInit
    // puts into dMag, as separate literals, so a change to one start position calls for the same
    // change to the other.
    s.AddObj(kPanelMarker, 0);
    s.ObjAddPre(kPanelMarker);
    s.ObjPreAdd3D(kPanelMarker, 0, 0x32000005, kLayer, 80000, 89599);
    s.ObjPreSetPos(kPanelMarker, 0, 535, 128, -384);
}

// Four empty text lines, shown.
void DeclareTexts(aStoryApi& s) {
    constexpr int kTexts = 85002;
    s.AddObj(kTexts, 0);
    // The first three lines are placed at 10, 20 and 30 and the fourth, k = 3, at 500, away from
    // the others. All four can appear in any location of the space, since their range is 80000 to
    // 89999.
    for (int k = 0; k < 4; ++k) {
        s.ObjAddPre(kTexts);
        s.ObjPreAddTxt(kTexts, k, "", 50, k < 3 ? 10 + 10 * k : 500, 1000001, 0, 0, 0, 255, 255, 255, 65535, 80000,
                       89999);
    }
    s.ObjPreSho(kTexts);
}

// ---- lights

// Lights 1 to 7 of object 85004 (light 0 is the tuned one); each colour is written whole.
const aLightRow kLightRows[] = {
    {kLights, kRgba, {0.16f, 0.16f, 0.2f, 0.1f}, kRgba, {0.58f, 0.52f, 0.52f, 0.5f}, {0.9f, 0.01f, 0.001f}, 87, {558, 144, -391}, {{80101, 80107}}},
    {kLights, kRgba, {0.13f, 0.11f, 0.2f, 0.43f}, kRgba, {0.08f, 0.11f, 0.14f, 0.14f}, {0.87f, 0.01f, 0.0027f}, 44, {561, 148, -390}, {{80101, 80107}}},
    {kLights, kAll, {0.1f}, kAll, {0.12f}, {0.72f, 0.0018f, 0}, 140, {561, 141, -378}, {{80001, 80003}}},
    {kLights, kRgba, {0.74f, 0.69f, 0.74f, 0.1f}, kRgba, {0.6f, 0.6f, 0.68f, 0.12f}, {0.28f, 0.1f, 0.0004f}, 140, {491, 152, -380}, {{80003, 80003}}},
    {kLights, kRgba, {0.2f, 0.2f, 0.23f, 0.1f}, kAll, {0.46f}, {1, 0.00098f, 0.0003f}, 250, {434, 151, -226}, {{80002, 80003}}},
    {kLights, kAll, {0.02f}, kAll, {0.16f}, {1, 0.002f, 0}, 220, {491, 120, -276}, {{80001, 80001}}},
    {kLights, kAll, {0.1f}, kAll, {0.3f}, {0.7f, 0, 0}, 220, {491, 120, -276}, {{80002, 80002}}},
};

// Light 0 carries the light-tuning values as they stand, hidden.
void DeclareTunedLight(aStoryApi& s) {
    // Reads dMag at the moment of the call, so GameInit has to set position and range beforehand;
    // the colours and attenuation are taken as they already stand.
    const aLightTuning& v = dMag;
    // The colour components are picked by the DC indices, and not copied as a block, so the order
    // in the row does not depend on the order inside aLightTuning. The closing false is what
    // leaves this light hidden.
    const aLightRow tuned[] = {{kLights,
                                kRgba,
                                {v.ColorDiffuse[DCRed], v.ColorDiffuse[DCGreen], v.ColorDiffuse[DCBlue], v.ColorDiffuse[DCLevel]},
                                kRgba,
                                {v.ColorAmbient[DCRed], v.ColorAmbient[DCGreen], v.ColorAmbient[DCBlue], v.ColorAmbient[DCLevel]},
                                {v.Attenuation[0], v.Attenuation[1], v.Attenuation[2]},
                                v.Range,
                                {v.x, v.y, v.z},
                                {{80000, 89599}},
                                false}};
    // Called without a start number, while the call for kLightRows passes 1. This light is number
    // 0, the one dMag.targetPresentation names.
    DeclareLightRows(s, gLightRecord, tuned);
}

// ---- colliders

// The movement boxes, then the action boxes, in declaration order.
const aAreaRow kAreas[] = {
    {80012, kMoveBox, 1, 2, {515.22f, 137, -433.28f}, {18, 20, 0}, 0, false, false, {}, {80003}, 80002},
    {80013, kMoveBox, 1, 2, {515.22f, 137, -420.28f}, {18, 20, 0}, 0, false, false, {}, {80002}, 80003},
    {80016, kMoveBox, 1, 2, {516.09f, 137, -366.17f}, {18, 20, 0}, 0, false, false, {}, {80001}, 80003},
    {80017, kMoveBox, 1, 2, {516.09f, 137, -361.17f}, {18, 20, 0}, 0, false, false, {}, {80003}, 80001},
    {80036, kBox, 3, 2, {496, 131.31f, -266.36f}, {120, 30, 1}, 0, false, false, {}},
    {80014, kBox, 3, 2, {530, 137.31f, -384.36f}, {7, 20, 10}, 0, false, false, {}},
    {80015, kBox, 3, 2, {522, 137.31f, -384.36f}, {3, 20, 8}, 0, false, false, {}},
    {80026, kBox, 1, 2, {569.55f, 128, -415.38f}, {4, 40, 8}, 45, false, false, {}},
    {80028, kBox, 1, 2, {555, 128, -405.5f}, {8.5f, 40, 9}, 51, false, false, {}},
    {80018, kBox, 3, 2, {552.52f, 128, -348.03f}, {48, 20, 15}, 0, false, false, {}},
    {80019, kBox, 3, 2, {538.44f, 128, -408.37f}, {16, 20, 35}, 0, false, false, {}},
    {80020, kBox, 3, 2, {564.85f, 128, -400.9f}, {28, 20, 55}, 0, false, false, {}},
    {80027, kBox, 3, 2, {564.85f, 128, -400.9f}, {30, 20, 64}, 0, false, true, {552, 150, -428}},
    {80021, kBox, 3, 2, {553.35f, 135, -363}, {46, 20, 10}, 0, false, false, {}},
    {80022, kBox, 7, 2, {541, 135, -380}, {19, 20, 17}, 0, false, false, {}},
    {80037, kBox, 3, 2, {540, 135, -380}, {18, 20, 16}, 0, false, false, {}},
    // The fireplace spot acts only in the view of the fireplace.
    {80031, kBox, 3, 2, {566.85f, 128, -379}, {7, 20, 7}, 0, false, true, {571, 135, -378}, {80102}},
    {80023, kBox, 1, 2, {551, 130, -424}, {15, 25, 15}, 0, false, true, {552, 152, -428}},
    {80900, kBox, 3, 2, {553.22f, 134, -377.02f}, {13, 15, 9}, 20, false, true, {556, 137, -394}},
    {80902, kBox, 3, 2, {553.22f, 134, -377.02f}, {12, 15, 6}, 20, false, true, {556, 137, -394}},
    {80903, kBox, 3, 2, {565.52f, 135, -421.5f}, {10, 20, 10}, 0, false, true, {570, 140, -423}},
    {80904, kBox, 3, 2, {532.52f, 132, -394.5f}, {8, 20, 8}, 0, false, true, {507, 157, -400}},
    {80038, kBox, 3, 2, {565.52f, 135, -421.5f}, {8, 20, 8}, 0, false, false, {}},
    {80035, kBox, 3, 2, {532.52f, 132, -396.5f}, {10, 30, 12}, 0, false, true, {507, 157, -400}},
    {80905, kBox, 3, 2, {540.3f, 132.37f, -360.71f}, {9, 9, 10.5f}, 5, false, true, {537, 142, -360}},
    {80901, kBox, 3, 2, {566.52f, 135, -398.5f}, {10, 20, 18}, 0, false, true, {577, 143, -404}},
    {80906, kBox, 3, 2, {531.5f, 135, -414}, {10, 30, 13}, 0, false, true, {533, 150, -426.8f}},
    {80029, kBox, 3, 2, {530.5f, 140, -425.81f}, {9, 30, 10}, 0, false, true, {535, 140, -426.8f}},
    {80030, kBox, 3, 2, {530.5f, 140, -425.81f}, {9, 30, 10}, 0, false, true, {535, 140, -426.8f}},
    {80032, kBox, 3, 2, {530.5f, 135, -415.81f}, {12, 30, 12}, 0, false, true, {533, 150, -426.8f}},
    {80033, kBox, 3, 2, {533.5f, 128, -397.81f}, {10, 30, 10}, 0, false, true, {533, 140, -397.8f}},
    {80034, kBox, 3, 2, {533.5f, 128, -397.81f}, {12, 30, 12}, 0, false, true, {533, 160, -397.8f}},
    {80952, kBox, 8, 1, {543, 135, -380}, {15, 20, 16}, 0, false, false, {}},
    {80953, kBox, 8, 1, {526.5f, 137.31f, -383.5f}, {5, 20, 10}, 0, false, false, {}},
    {80955, kBox, 8, 1, {549, 130, -422}, {15, 25, 15}, 0, true, false, {}},
};

void DeclareColliders(aStoryApi& s) {
    // The second actor is attached by box id once DeclareArea has made the box. If 80026 or 80028
    // is renumbered in kAreas, the test below must change too, or Muvellina silently loses her
    // reaction.
    for (const aAreaRow& a : kAreas) {
        DeclareArea(s, a, true);
        // Two boxes react to Muvellina too.
        if (a.id == 80026 || a.id == 80028) s.AccAddDat(a.id, AOBJ_Muvellina, 0);
    }
}

// ---- sounds

struct aSoundRow {
    int id;
    const char* file;
    int kind, chunk;
};
const aSoundRow kEffects[] = {
    {87001, "A08_thatwas1.wav", 3, 9},      {87002, "gun1.wav", 3, 9},
    {87003, "gun2.wav", 3, 9},              {87004, "gun5.wav", 3, 9},
    {87005, "bop.wav", 3, 9},               {87006, "A08_BigBang.wav", 3, 9},
    {87007, "A08_ClockTick.wav", 3, 9},     {87008, "A08_SuspenseFull.wav", 3, 9},
    {87009, "A08_SuspenseHalf.wav", 3, 9},  {87010, "A08_SuspenseBells.wav", 3, 9},
    {87011, "A08_SuspenseClick.wav", 3, 9}, {87012, "A08_SuspenseStrike.wav", 3, 9},
    {87013, "A08_SuspenseIntense.wav", 3, 9}, {87014, "A08_EFE_Door_Open.wav", 3, 1},
    {87015, "A08_EFE_Door_Closed.wav", 3, 1}, {87016, "A08_EFE_Door_Close.wav", 3, 1},
    {87017, "A08_EFE_Door_locked.wav", 3, 1},
};
// Voice lines numbered in runs: ids first..last play "<prefix><number>.wav" from `number` on.
struct aLineRun {
    // Both ends are included, and a run may consist of a single id.
    int first, last;
    const char* prefix;
    // The number in the file name for the first id; it rises by one with each id. In the run from
    // 80055 to 80082, which starts at 47, sound 80082 plays E03_Jos_074.wav.
    int number;
    int chunk;
};
constexpr aLineRun kLineRuns[] = {
    {80001, 80039, "E03_Muv_", 1, 9},   {80040, 80052, "E03_Jos_", 33, 9}, {80053, 80054, "E03_Jos_", 46, 9},
    {80055, 80082, "E03_Jos_", 47, 9},  {80083, 80083, "E03_Jos_", 991, 9}, {80084, 80084, "E03_Jos_", 999, 9},
    {80085, 80085, "E03_Jos_", 9, 9},   {80086, 80086, "E05_Jos_", 3, 9},   {89001, 89001, "A08_Sub_", 1, 1},
    {89002, 89005, "A08_Sub_", 3, 1},   {89007, 89011, "A08_Sub_", 921, 1}, {89006, 89006, "A08_Sub_", 906, 1},
    {89012, 89017, "A08_Sub_", 931, 1},
};

void DeclareSounds(aStoryApi& s) {
    // Effects are added with the kind of their row, 3 throughout, and voice lines with 5. PickUp
    // in space 7 stops sounds of kind 5 as a group, so the kind matters beyond this table.
    for (const aSoundRow& r : kEffects) s.SouAdd(r.id, r.file, r.kind, 2, 2, r.chunk);
    for (const aLineRun& run : kLineRuns) {
        // Composes each file name from prefix and number, so the names never appear whole in the
        // source; search for the prefix to find a line.
        for (int id = run.first; id <= run.last; ++id) {
            // Sounds 80053 and 80054 play the same line.
            const int number = run.first == 80053 ? run.number : run.number + id - run.first;
            char file[32];
            std::snprintf(file, sizeof file, "%s%03d.wav", run.prefix, number);
            // Names starting with A use at least two digits in place of three, so the text just
            // written is replaced: 89002 becomes A08_Sub_03.wav. The width is only a minimum, and
            // 89007 still becomes A08_Sub_921.wav. The test looks at the first letter alone, so a
            // new prefix with A gets this form too.
            if (run.prefix[0] == 'A') std::snprintf(file, sizeof file, "%s%02d.wav", run.prefix, number);
            s.SouAdd(id, file, 5, 2, 2, run.chunk);
        }
    }
    // Sound 198 with the same settings as in the booth of space 7, here for the three approach
    // cameras and not for the interior ones.
    for (int location : {80001, 80002, 80003}) s.AddSouLoc(location, 198, 2, 100, 0, 0, 0, 0);
}

// ---- story variables

void DeclareVariables(aStoryApi& s) {
    // Defined on its own ahead of the rest with the value 1; the loop skips this id so that it is
    // not defined a second time with 0.
    s.VarDefByte(80028, 1);
    for (int id = 80001; id <= 80062; ++id) {
        if (id == 80028) continue;
        const bool one = id == 80046 || id == 80052 || id == 80056;
        // kStoryState starts at 3, the three ids picked out above at 1, and the remaining ones at
        // 0. A variable with another start value needs its own case here.
        s.VarDefByte(id, static_cast<uint8_t>(id == kStoryState ? 3 : one ? 1 : 0));
    }
    // Four-byte variables, all 0 except the actor sequence, which starts at 8329. That number is
    // no sequence of kSteps; it lies just below 8330, where the player's run of animations begins.
    for (int id : {80063, 80064, 80065, AVAR_DWRD_08_ActorSeq, 80075, 80076, 80077, 80078})
        s.VarDefDwrd(id, id == AVAR_DWRD_08_ActorSeq ? 8329 : 0);
    s.VarDefVec(kMuvellinaTarget, 0, 0, 0);
    s.VarDefVec(kPlayerTarget, 0, 0, 0);
}

// ---- actor sequences

enum aStepKind { kWalk, kGoToSix, kTurn, kTurnTo, kWait, kAnim, kLoop, kWalkBack, kEmpty };
// One step of an actor's sequence. The kind decides which fields count: a walk reads a, b and c as
// a point, a turn only a as an angle, a wait only a as a time, an animation a as the channel and
// source as the animation.
struct aSeqStep {
    int actor, sequence;
    aStepKind kind;
    float a = 0, b = 0, c = 0;  // a point, an angle or a time; for an animation the channel
    int source = 0;             // an animation's source, or the walk-back animation (b: its value)
    // Usually set on the last step, so that the rules hear once that the sequence is through. 8203
    // sets it on both its steps, and 8015 and 8038 on none, so nothing should wait for an event
    // from those two.
    bool event = false;
};
constexpr int M = AOBJ_Muvellina, P = kPlayer;
constexpr float kY = 128.3f;  // the floor of the interior where the player's walks give no height
const aSeqStep kSteps[] = {
    {M, 8100, kLoop, 0, 0, 0, 0x31000071, true},
    {M, 8000, kWalk, 553, 127.99f, -424, 0, true},
    {M, 8001, kTurn, -40, 0, 0, 0, true},
    {M, 8002, kWalk, 558.01f, 127.99f, -420.98f, 0, true},
    {M, 8003, kWalk, 564.51f, 127.99f, -418.4f, 0, true},
    {M, 8004, kWalk, 568.33f, 127.99f, -415.57f, 0, true},
    {M, 8005, kTurn, 0, 0, 0, 0, true},
    {M, 8011, kWalk, 567, 128.3f, -402.3f, 0, true},
    {M, 8012, kTurn, 33, 0, 0, 0, true},
    {M, 8013, kWalk, 560.2f, 128.3f, -412.2f, 0, true},
    {M, 8014, kTurn, -175, 0, 0, 0, true},
    {M, 8015, kTurn, 7},
    {M, 8016, kWalkBack, 0, 20, 0, 0x31000062},
    {M, 8016, kWait, 5000, 0, 0, 0, true},
    {M, 8017, kTurn, 74.4f, 0, 0, 0, true},
    {M, 8031, kAnim, 0, 0, 0, 0x31000076, true},
    {M, 8032, kTurn, 50},
    {M, 8032, kAnim, 0, 0, 0, 0x31000076, true},
    {M, 8033, kAnim, 0, 0, 0, 0x3100006C, true},
    {M, 8034, kAnim, 0, 0, 0, 0x31000076, true},
    {M, 8035, kWalk, 569.2f, 128.3f, -382.2f},
    {M, 8035, kAnim, 0, 0, 0, 0x31000076, true},
    {M, 8036, kTurn, 54.3f},
    {M, 8036, kAnim, 0, 0, 0, 0x3100006C, true},
    {M, 8037, kTurnTo, 564.2f, 128.3f, -400.2f},
    {M, 8037, kWalk, 571.2f, 128.3f, -385.2f},
    {M, 8037, kWalk, 568.2f, 128.3f, -388.2f},
    {M, 8037, kWalk, 564.2f, 128.3f, -400.2f},
    {M, 8037, kAnim, 0, 0, 0, 0x3100006F, true},
    {M, 8038, kTurn, 15},
    {M, 8039, kAnim, 0, 0, 0, 0x31000073},
    {M, 8039, kWalk, 568.2f, 128.3f, -386.5f, 0, true},
    {M, 8040, kTurn, 54.3f},
    {M, 8040, kAnim, 0, 0, 0, 0x31000076, true},
    {M, 8041, kAnim, 0, 0, 0, 0x3100006F, true},
    {M, 8042, kTurn, 20},
    {M, 8042, kAnim, 0, 0, 0, 0x31000076, true},
    {M, 8043, kTurn, 0},
    {M, 8043, kAnim, 1, 0, 0, 0x31000072, true},
    {M, 8044, kTurn, 50},
    {M, 8044, kLoop, 0, 0, 0, 0x31000071, true},
    {M, 8045, kTurn, 102, 0, 0, 0, true},
    {P, 8200, kWalk, 520, 128.5f, -383},
    {P, 8200, kTurn, -130, 0, 0, 0, true},
    {P, 8201, kWalk, 522, 137, -383, 0, true},
    {P, 8202, kAnim, 0, 0, 0, 0x3100004A, true},
    {P, 8203, kWalk, 534, 137, -386.5f, 0, true},
    {P, 8203, kTurn, -106, 0, 0, 0, true},
    {P, 8210, kTurn, 127, 0, 0, 0, true},
    {P, 8211, kWalk, 532, 128.5f, -384, 0, true},
    {P, 8212, kAnim, 0, 0, 0, 0x3100004A, true},
    {P, 8213, kWalk, 516, 128.2f, -384, 0, true},
    {P, 8214, kTurn, 50, 0, 0, 0, true},
    {P, 8220, kTurnTo, 572, 128.5f, -381, 0, true},
    {P, 8221, kWalk, 570, 128.5f, -381, 0, true},
    {P, 8222, kAnim, 0, 0, 0, 0x3100007C, true},
    {P, 8223, kTurn, 46, 0, 0, 0, true},
    {P, 8224, kWalk, 561, 128, -372, 0, true},
    {P, 8228, kTurnTo, 531, 128, -423},
    {P, 8228, kAnim, 0, 0, 0, 0x3100004E, true},
    {P, 8229, kTurnTo, 531, 128, -425},
    {P, 8229, kAnim, 0, 0, 0, 0x3100007E, true},
    {P, 8230, kTurn, 173},
    {P, 8230, kWalk, 533, 128, -412, 0, true},
    {P, 8232, kTurnTo, 534, 128, -395},
    {P, 8232, kWalk, 534, 128, -395, 0, true},
    {P, 8235, kTurnTo, 531, 128, -421, 0, true},
    {P, 8236, kWalk, 531, 128, -415, 0, true},
    {P, 8238, kTurn, -133},
    {P, 8238, kTurn, -86},
    {P, 8238, kTurn, -5},
    {P, 8238, kWalk, 535, 128, -402, 0, true},
    {P, 8240, kTurnTo, 534, 128, -395},
    {P, 8240, kGoToSix, 534, 128, -395},
    {P, 8240, kAnim, 0, 0, 0, 0x3100004E, true},
    {P, 8241, kTurnTo, 534, 150, -392},
    {P, 8241, kAnim, 0, 0, 0, 0x3100007D, true},
    {P, 8309, kWalk, 535.2f, kY, -400.2f},
    {P, 8309, kWalk, 535.2f, kY, -415.2f, 0, true},
    {P, 8310, kWalk, 550.2f, kY, -420.2f},
    {P, 8310, kWalk, 566.2f, kY, -421.2f},
    {P, 8310, kWalk, 566.2f, kY, -415.2f, 0, true},
    {P, 8311, kWalk, 567.2f, kY, -398.2f},
    {P, 8311, kWalk, 566.2f, kY, -400.2f, 0, true},
    {P, 8312, kWalk, 538.2f, kY, -384.2f, 0, true},
    {P, 8313, kEmpty},
    {P, 8314, kWalk, 546.2f, kY, -381.2f, 0, true},
    {P, 8315, kWalk, 550.2f, kY, -384.2f, 0, true},
    {P, 8316, kWalk, 550.2f, kY, -375.2f, 0, true},
    {P, 8317, kWalk, 555.2f, kY, -401.2f, 0, true},
    {P, 8318, kWalk, 566.2f, kY, -373.2f, 0, true},
    {P, 8319, kWalk, 566.2f, kY, -398.2f},
    {P, 8319, kWalk, 567.2f, kY, -400.2f},
    {P, 8319, kWalk, 566.2f, kY, -421.2f, 0, true},
    {P, 8320, kAnim, 0, 0, 0, 0x3100006B, true},
    {P, 8321, kWalk, 559.2f, kY, -422.2f},
    {P, 8321, kTurn, 28.5f, 0, 0, 0, true},
    {P, 8330, kAnim, 0, 0, 0, 0x31000070, true},
    {P, 8331, kAnim, 0, 0, 0, 0x3100006B, true},
    {P, 8332, kAnim, 0, 0, 0, 0x3100006D, true},
    {P, 8333, kAnim, 0, 0, 0, 0x3100006E, true},
    {P, 8334, kTurn, 12},
    {P, 8334, kAnim, 0, 0, 0, 0x31000070, true},
    {P, 8335, kAnim, 0, 0, 0, 0x3100006B, true},
    {P, 8336, kTurn, -125},
    {P, 8336, kAnim, 0, 0, 0, 0x3100006D, true},
    {P, 8337, kWalk, 546.2f, kY, -373.2f},
    {P, 8337, kTurn, -108},
    {P, 8337, kAnim, 0, 0, 0, 0x3100006E, true},
    {P, 8338, kTurn, -30},
    {P, 8338, kAnim, 0, 0, 0, 0x31000070, true},
    {P, 8339, kEmpty},
    {P, 8340, kTurn, -134.3f},
    {P, 8340, kAnim, 0, 0, 0, 0x3100006E, true},
    {P, 8341, kAnim, 0, 0, 0, 0x31000070, true},
    {P, 8342, kTurn, -150, 0, 0, 0, true},
    {P, 8344, kTurnTo, 552.2f, kY, -374.2f},
    {P, 8344, kWalk, 552.2f, kY, -374.2f},
    {P, 8344, kAnim, 0, 0, 0, 0x3100006B, true},
    {P, 8345, kTurnTo, 571.2f, kY, -382.2f, 0, true},
    {P, 8346, kTurn, -140},
    {P, 8346, kAnim, 3, 0, 0, 0x31000096, true},
    {P, 8347, kTurn, -120, 0, 0, 0, true},
    {P, 8348, kTurn, 12, 0, 0, 0, true},
    {P, 8349, kTurn, -115, 0, 0, 0, true},
};

// Turns the flat list of steps into sequences. Steps are appended in table order, which is also
// the order within the sequence.
void DeclareSequences(aStoryApi& s) {
    // No row has actor 0 and sequence 0, so the first row always opens a sequence.
    int actor = 0, sequence = 0;
    for (const aSeqStep& t : kSteps) {
        // A new sequence is opened whenever the pair changes from the row before. The rows of one
        // sequence must therefore stay together: a stray row further down would call
        // ActorAddWeiSeq for the same sequence again.
        if (t.actor != actor || t.sequence != sequence) {
            actor = t.actor, sequence = t.sequence;
            s.ActorAddWeiSeq(actor, sequence);
        }
        const int flag = t.event ? kRaiseEvent : kNoEvent;
        switch (t.kind) {
            case kWalk: s.ActorSeqAddGoTo(actor, sequence, t.a, t.b, t.c, 1, flag); break;
            // Differs from a plain walk only in the argument 6 where kWalk passes 1; sequence 8240
            // is the one that uses it.
            case kGoToSix: s.ActorSeqAddGoTo(actor, sequence, t.a, t.b, t.c, 6, flag); break;
            case kTurn: s.ActorSeqAddTurn(actor, sequence, t.a, flag); break;
            case kTurnTo: s.ActorSeqAddTurnTo(actor, sequence, t.a, t.b, t.c, flag); break;
            case kWait: s.ActorSeqAddWait(actor, sequence, static_cast<int>(t.a), flag); break;
            case kAnim:
            case kLoop:
                s.ActorSeqAddAnimation(actor, sequence, static_cast<int>(t.a), t.source, t.kind == kLoop ? 1 : 0, flag);
                break;
            // This call takes no event flag, so an event set on such a row would be lost. Sequence
            // 8016 gets its event from the wait that follows.
            case kWalkBack: s.ActorSeqAddWalkBack(actor, sequence, t.source, static_cast<int>(t.b)); break;
            // The row adds no step, but it has already opened its sequence above, so 8313 and 8339
            // exist and can be named like the others.
            case kEmpty: break;
        }
    }
    s.ActorSetMoveAnis(AOBJ_Muvellina, 0x3100009E, 0x31000008, 0x31000009, 0x3100000A);
    s.ActorTransformBone(AOBJ_Muvellina, 0.9f, 0.75f);
}

}  // namespace

}  // namespace space08

// Sets the tuning values, then declares places, the tuned light with its panel, objects, shared
// things, sequences, colliders, the remaining lights, sounds, texts, waypoints and variables. The
// order carries meaning: dMag is read by DeclareTunedLight, and places come before whatever is put
// in them.
int aGameZone_08::GameInit() {
    using namespace space08;
    // The light-tuning panel's working values for this space.
    dMag.x = 535, dMag.y = 128, dMag.z = -384;
    // Points the tuning at presentation 0 of the lights object, the light DeclareTunedLight
    // creates a few calls later. dMag is shared with code outside this space, so the values of an
    // earlier space are overwritten here.
    dMag.targetObject = kLights;
    dMag.targetPresentation = 0;
    dMag.Range = 10.0f;
    DeclarePlaces(*this);
    DeclareTunedLight(*this);
    LightPanel().Build(*this);
    DeclareObjects(*this);
    // Extends things declared elsewhere, 5010 and 5026 among them, to this space's locations. Some
    // ranges stop at 89599 and others run to 89999, so the close-up pages from 89600 on are left
    // out of the former.
    AccAddLoc(5010, 0, 10000, 80000, 89999);
    ObjPreAddLoc(5026, 0, 80000, 89999, 65535);
    LocAddGloSed(80000, 89999, 65535);
    LocAddGloBej(80000, 89599, 10000);
    DeclareSequences(*this);
    DeclarePanelMarker(*this);
    LocAddGlo3D(80000, 89999, 10000);
    DeclareColliders(*this);
    LocAddGloAni(80000, 89599, 10000);
    // The 1 is the number of the first light: row 0 of kLightRows becomes light 1 and row 6 light
    // 7. Light 0 is already taken by the tuned one.
    DeclareLightRows(*this, gLightRecord, kLightRows, 1);
    DeclareSounds(*this);
    DeclareTexts(*this);
    // The path file is registered under number 81, and SetWaypoints selects it by that number, so
    // the two must agree.
    AddWaypoints(81, ".\\data\\08\\Muvellina1.WYP");
    SetWaypoints(81);
    AddAgent(AOBJ_Muvellina);
    // The story variables are defined last, so no declaration above may rely on reading one of
    // them.
    DeclareVariables(*this);
    return 1;
}

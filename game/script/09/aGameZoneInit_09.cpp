// The set-up of space 9, the production office: GameInit, its name tables and the tables it
// walks. Every declaration goes through the story interface; GameInit ignores their answers.
#include <cstdio>

#include "game/script/09/aGameZone_09.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneAreas.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace space09 {
namespace {

constexpr int kWidth = 800, kHeight = 600, kPriority = 10000;
constexpr int kMask = 0x3FC00000;  // every input event
constexpr int kImageFlags = 9;
constexpr int kLayer = 10000;
// Ids from 90000 to 99599 hold the camera views; the pages, 99602 to 99614, lie above kLastShown.
// A range ending at kLastShown therefore leaves the pages out, and one ending at kLast takes them
// in.
constexpr int kFirst = 90000, kLastShown = 99599, kLast = 99999;

// Rows are fixed arrays of 64 characters, so a name may have 63 at most. Row k here and row k of
// kModelRows carry the same stem, for example a09s02c01_p in row 5, and both have to be kept in
// step.
const char kImageRows[9][64] = {"",          "a09s01c01.eki", "a09s01c01_p.eki", "a09s01c02.eki", "a09s02c01.eki",
                                "a09s02c01_p.eki", "a09s02c02.eki", "a09s02c02_p.eki", ""};
const char kModelRows[9][64] = {"", "a09s01c01", "a09s01c01_p", "a09s01c02", "a09s02c01", "a09s02c01_p", "a09s02c02",
                                "a09s02c02_p", ""};

// The space's own light record, used for all its lights.
aVisObjFXRecord gLightRecord = LightTemplate();

// ---- pages and views

constexpr int kViews[] = {90001, 90101, 90102, 90103, 90201, 90202, 90203};
// Only 99614 states a type, 2; the other pages rely on the default of 1.
struct aPageRow {
    int id;
    const char* picture;
    int type = 1;
};
// The ids 99610 to 99613 must stay consecutive and keep their pictures in the order l01, l04, l03,
// l02, because DeclareObjects computes the page as 99610 + k and takes the big picture from a list
// in that same order.
const aPageRow kPages[] = {
    {99610, "a09s02p01l01.bmp"}, {99611, "a09s02p01l04.bmp"},  // the four lens views
    {99612, "a09s02p01l03.bmp"}, {99613, "a09s02p01l02.bmp"},
    {99602, "a09s02p02.eki"},      // the projection room seen close
    {99604, "a09s02p02l01.eki"},   // the screen page
    {99603, "a09s02p03_new.bmp"},  // the page where 95020 opens
    {99605, "a09s02p01.bmp"},
    {99614, "", 2},                // the remote control's close-up
};

// ---- lights: sixteen presentations of 95004; the seventh is the tuned light

constexpr int kLights = 95004;
// The tuned light shows what the first numbers are: c1 receives its diffuse colour, c2 its ambient
// colour, a0 to a2 its attenuation. A span is a first and a last view, so {90103, 90103} means
// that one view; up to three separate spans fit, and those left out stay empty.
aLightRow Light(float c1, float c2, float a0, float a1, float a2, float range, float x, float y, float z,
                aLightSpan first, aLightSpan second = {}, aLightSpan third = {}) {
    return {kLights, kAll, {c1}, kAll, {c2}, {a0, a1, a2}, range, {x, y, z}, {first, second, third}};
}

void DeclareLights(aStoryApi& s) {
    // Built anew on each call because the seventh row reads dMag at run time; as a static table it
    // would keep the values of the first set-up. The position of a row matters: a row inserted
    // before the seventh would shift the tuned light.
    const aLightRow rows[] = {
        Light(0.19f, 0.72f, 0.89f, 0.012f, 0.00038f, 88, 434, 150, -103, {90103, 90103}, {90102, 90102}, {90101, 90101}),
        Light(0.15f, 0.22f, 1, 0.015f, 0.0048f, 88, 399, 144, -102, {90101, 90101}, {90102, 90102}, {90103, 90103}),
        Light(0.58f, 0.49f, 1.7f, 0.11f, 0.0028f, 17, 373, 139, -78, {90103, 90103}, {90102, 90102}, {90101, 90101}),
        Light(0.33f, 0.78f, 1.33f, 0.01f, 0.0056f, 69, 396, 127, -85, {90103, 90103}, {90102, 90102}, {90101, 90101}),
        Light(0.2f, 0.3f, 1, 0.01f, 0.00011f, 68, 370, 156, -124, {90001, 90001}),
        Light(0.38f, 0.2f, 1.5f, 0.01f, 0.0021f, 150, 430, 140, -154, {90001, 90001}),
        Light(dMag.ColorDiffuse[DCLevel], dMag.ColorAmbient[DCLevel], dMag.Attenuation[0], dMag.Attenuation[1],
              dMag.Attenuation[2], dMag.Range, dMag.x, dMag.y, dMag.z, {90101, 90101}, {90001, 90001}, {90203, 90203}),
        Light(0.36f, 0.41f, 1.49f, 0.01f, 0.0018f, 45, 408, 153, -39, {90201, 90201}),
        Light(0.345f, 0.385f, 1.49f, 0.07f, 0.00032f, 45, 408, 128, -38, {90201, 90201}, {90202, 90202}),
        Light(0.36f, 0.41f, 1.49f, 0.01f, 0.00038f, 45, 408, 153, -39, {90202, 90202}),
        Light(0.36f, 0.41f, 1.49f, 0.01f, 0.00039f, 45, 408, 153, -30, {90203, 90203}),
        Light(0.29f, 0.76f, 1.96f, 0.017f, 0.0153f, 49, 405, 127, -22, {90203, 90203}, {90202, 90202}, {90201, 90201}),
        Light(0.18f, 0.78f, 1.5f, 0.04f, 0.0001f, 69, 379, 138, -187, {90001, 90001}),
        Light(1.0f, 0.2f, 1.5f, 0.16f, 0.0001f, 61, 368, 140, -187, {90001, 90001}),
        Light(0.57f, 0.36f, 1.5f, 0.2f, 0.02f, 76, 378, 136, -128, {90001, 90001}),
        Light(0.51f, 0.92f, 0.02f, 0.016f, 0.0044f, 155, 400, 133, -188, {90001, 90001}),
    };
    DeclareLightRows(s, gLightRecord, rows);
}

// ---- objects

struct aObjects {
    // Holds only a reference, so it must not outlive the interface it was made from.
    // DeclareObjects uses it as a local helper that fills in the arguments most calls share.
    aStoryApi& s;
    void Image(int o, int p, const char* file, int x, int y, int first, int last = 0, int layer = kLayer,
               int flags = kImageFlags) const {
        // A last location of 0 means the first one alone: 95030 with 99604 and no last shows from
        // 99604 to 99604. To pass a layer, the 0 for last has to be written out as well.
        s.ObjPreAddImg(o, p, file, flags, x, y, layer, first, last ? last : first);
    }
    void Animation(int o, int p, int visual, const char* base, int type, int x, int y, int layer, int frames,
                   float timing, int mode, int location) const {
        // The location goes in twice, as first and last, so an animation belongs to a single view
        // or page.
        s.ObjPreAddAni(o, p, visual, base, type, x, y, layer, kImageFlags, frames, timing, mode, 1, location,
                       location);
    }
    void HotSpot(int o, int left, int top, int right, int bottom, bool on, int cursor, int param, int first,
                 int last = 0, int priority = 10000) const {
        // The same fallback for last as in Image. The second spot of 95014 passes 99602, 0, 65540:
        // the 0 falls back to 99602 and only serves to reach the priority behind it.
        s.ObjAddAcc(o, kMask, left, top, right, bottom, on ? 1 : 0, cursor, param, 0, priority, first,
                    last ? last : first);
    }
    void Presentations(int o, int count) const {
        // Presentations are numbered from 0 in the order they are added, so this has to run before
        // an Image or Animation names one. With a count of 3, the numbers 0 to 2 may be used.
        for (int k = 0; k < count; ++k) s.ObjAddPre(o);
    }
};

void DeclareObjects(aStoryApi& s) {
    const aObjects d{s};
    s.AddObj(95022, 0);
    d.Presentations(95022, 1);
    d.Image(95022, 0, "BlackScreen.bmp", 0, 0, 90001, 0, 65535);

    // The strip that leaves a page, also on the mapped ACTION control.
    s.AddObj(95010, 1);
    // Covers the bottom 70 rows of the 600, from 530 to 599, on all ids from 99599 up, and so on
    // each page of kPages without a spot of its own there.
    d.HotSpot(95010, 0, 530, 799, 599, true, 8, 0, 99599, 99999, 65534);
    s.ObjAccSetKey(95010, 0, -2);

    // The projection screen of the office, lowered.
    s.AddObj(95007, 1);
    // One presentation per view of the same screen: 0 for 90103, 1 for 90101, 2 for 90102. Only
    // the first has an animation.
    d.Presentations(95007, 3);
    d.Animation(95007, 0, 95011, "a09s01c03s01", 7, 532, 63, 10001, 25, 30, 6, 90103);
    d.Image(95007, 0, "a09s01c03l01.eki", 532, 63, 90103);
    d.Image(95007, 1, "a09s01c01l01.eki", 151, 151, 90101, 0, 0);
    d.Image(95007, 2, "a09s01c02l01.eki", 656, 96, 90102, 0, 0);

    // The entrance door of 90001: closed, opening, closing.
    s.AddObj(95011, 1);
    d.Presentations(95011, 3);
    d.Image(95011, 0, "a09s00c01l01.eki", 416, 264, 90001);
    // The third argument numbers the animation, not an object, and the two can coincide: 95011 is
    // this door, but also the animation of object 95007. Both runs of the door use the same base
    // and differ in number, layer, timing and mode.
    d.Animation(95011, 0, 95001, "a09s00c01s01", 7, 416, 264, 10000, 15, 15, 6, 90001);
    d.Animation(95011, 1, 95002, "a09s00c01s01", 7, 416, 264, 10001, 15, 12, 10, 90001);
    d.Image(95011, 1, "a09s00c01l02.eki", 416, 264, 90001);
    d.Image(95011, 2, "a09s00c01l02.eki", 416, 264, 90001);

    // The inner door, seen from 90101.
    s.AddObj(95013, 1);
    d.Presentations(95013, 3);
    d.Image(95013, 0, "a09s01c01l03.eki", 346, 204, 90101);
    // Presentation 1 has an animation but no still picture, unlike presentation 1 of the entrance
    // door.
    d.Animation(95013, 0, 95003, "a09s01c01s01", 7, 346, 204, 10000, 15, 15, 6, 90101);
    d.Animation(95013, 1, 95004, "a09s01c01s01", 7, 346, 204, 10001, 15, 15, 10, 90101);
    d.Image(95013, 2, "a09s01c01l02.eki", 346, 204, 90101);

    s.AddObj(95030, 0);
    d.Presentations(95030, 1);
    d.Image(95030, 0, "a09s02p02l01.eki", 0, 0, 99604);

    // The projection screen of the back room and its page.
    s.AddObj(95014, 1);
    d.HotSpot(95014, 343, 99, 603, 325, true, 7, 0, 99602);
    // The rectangle reaches down to 593 and so overlaps the leave strip, which starts at 530. Its
    // priority of 65540 lies above the strip's 65534, so that a click in the shared rows can go to
    // this spot instead of leaving the page.
    d.HotSpot(95014, 138, 479, 310, 593, true, 11, 1, 99602, 0, 65540);
    d.Presentations(95014, 6);
    // The hot spots above sit on page 99602, but the presentations appear on 99604. Numbers 0 and
    // 1 share the base s01, 2 and 3 share s02, each pair once with mode 6 and once with mode 10.
    d.Animation(95014, 0, 95005, "a09s02p02s01", 7, 348, 97, 10001, 15, 10, 6, 99604);
    d.Image(95014, 0, "a09s02p02l05.eki", 348, 97, 99604);
    d.Animation(95014, 1, 95006, "a09s02p02s01", 7, 348, 97, 10001, 15, 10, 10, 99604);
    d.Image(95014, 1, "a09s02p02l04.eki", 348, 97, 99604);
    d.Animation(95014, 2, 95007, "a09s02p02s02", 7, 334, 93, 10001, 15, 10, 6, 99604);
    d.Image(95014, 2, "a09s02p02l07.eki", 334, 93, 99604);
    d.Animation(95014, 3, 95008, "a09s02p02s02", 7, 334, 93, 10001, 15, 10, 10, 99604);
    d.Image(95014, 3, "a09s02p02l06.eki", 334, 93, 99604);
    d.Animation(95014, 4, 95012, "a09s02p02s04", 1, 342, 98, 10001, 61, 10, 6, 99604);
    d.Animation(95014, 5, 95013, "a09s02p02s03", 1, 342, 96, 10001, 89, 10, 6, 99604);

    // The lens views of the body: the lens and the big picture of each page.
    const char* const kBig[4] = {"a09s02p01l01_big.bmp", "a09s02p01l04_big.bmp", "a09s02p01l03_big.bmp",
                                 "a09s02p01l02_big.bmp"};
    for (int k = 0; k < 4; ++k) {
        // Object, page and big picture advance together: k = 2 gives object 95025, page 99612 and
        // a09s02p01l03_big.bmp.
        const int o = 95023 + k, page = 99610 + k;
        s.AddObj(o, 0);
        // The first of the four objects carries the hot spots for all the lens pages; the other
        // three have pictures only. Code that switches these spots must therefore address 95023
        // whichever page is up.
        if (k == 0) {
            d.HotSpot(o, 25, 25, 775, 500, true, 1, 0, 99610, 99613);
            // This rectangle lies inside the large one above, which spans all four pages at
            // priority 10000. The 10002 raises it over that one.
            d.HotSpot(o, 439, 353, 555, 409, true, 7, 1, 99610, 0, 10002);
            d.HotSpot(o, 320, 385, 420, 460, true, 11, 2, 99610, 0, 10002);
            d.HotSpot(o, 320, 385, 420, 460, true, 11, 3, 99611);
            d.HotSpot(o, 439, 353, 555, 409, true, 7, 4, 99612);
            d.HotSpot(o, 25, 25, 775, 500, false, 11, 5, 99610);
        }
        d.Presentations(o, 2);
        d.Image(o, 0, "lens.tga", 0, 0, page, 0, 65535, 4);
        // At 801, 601 the picture begins just outside the 800 by 600 page, so it isn't visible at
        // the place where it is declared.
        d.Image(o, 1, kBig[k], 801, 601, page, 0, 0, 1);
    }

    // The remote control's close-up: the main button's four hot spots share one rectangle.
    s.AddObj(95029, 1);
    d.Presentations(95029, 1);
    d.Image(95029, 0, "remote.tga", 0, 300, 99614, 0, 65535, 4);
    // Of the spots sharing this rectangle, only this one starts switched on. They differ in their
    // param, 0, 1, 5 and 6, so the same button can report different things depending on which spot
    // is open; two open at once would compete for one click.
    d.HotSpot(95029, 81, 335, 101, 353, true, 6, 0, 99614);
    d.HotSpot(95029, 81, 335, 101, 353, false, 6, 1, 99614);
    d.HotSpot(95029, 17, 382, 37, 402, false, 6, 2, 99614);
    d.HotSpot(95029, 51, 382, 71, 403, false, 6, 3, 99614);
    d.HotSpot(95029, 82, 383, 102, 403, false, 6, 4, 99614);
    d.HotSpot(95029, 81, 335, 101, 353, false, 6, 5, 99614);
    d.HotSpot(95029, 81, 335, 101, 353, false, 6, 6, 99614);
    // Lies exactly over the leave strip with a priority one higher, 65535 against 65534. It starts
    // switched off, so the strip works normally until this spot is opened. Its param 6 repeats
    // that of the spot before it.
    d.HotSpot(95029, 0, 530, 799, 599, false, 6, 6, 99614, 0, 65535);

    // The remote's lit buttons.
    s.AddObj(95031, 0);
    d.Presentations(95031, 3);
    d.Image(95031, 0, "remote_l01.bmp", 46, 355, 99614, 0, 65535, 4);
    d.Image(95031, 1, "remote_l02.bmp", 61, 388, 99614, 0, 65535, 4);
    d.Image(95031, 2, "remote_l03.bmp", 81, 419, 99614, 0, 65535, 4);

    s.AddObj(95015, 1);
    d.Presentations(95015, 1);
    // One presentation holds a picture for page 99603 and another for view 90201, so showing or
    // hiding it acts on both places at once.
    d.Image(95015, 0, "a09s02p03l03.bmp", 331, 0, 99603);
    d.Image(95015, 0, "a09s02c01l02.eki", 454, 362, 90201, 0, 10001);
    d.HotSpot(95015, 451, 367, 547, 400, false, 6, 0, 99610);
    // This spot and the next three form a column on page 99602, from y 316 to 488, without
    // overlapping. They all pass param 0, so the param alone doesn't tell which of them was used.
    d.HotSpot(95015, 418, 316, 458, 352, false, 6, 0, 99602);
    d.HotSpot(95015, 421, 364, 457, 395, false, 6, 0, 99602);
    d.HotSpot(95015, 419, 409, 455, 440, false, 6, 0, 99602);
    d.HotSpot(95015, 419, 457, 455, 488, false, 6, 0, 99602);
    d.HotSpot(95015, 331, 0, 431, 100, true, 6, 5, 99603);

    s.AddObj(95018, 0);
    d.Presentations(95018, 1);
    d.Image(95018, 0, "a09s02c01l01.eki", 313, 315, 90201);
    d.Image(95018, 0, "a09s02c02l01.eki", 497, 273, 90202);
    d.Image(95018, 0, "a09s02c03l01.eki", 523, 318, 90203);

    s.AddObj(95020, 1);
    d.HotSpot(95020, 407, 198, 559, 330, true, 7, 0, 99603);
    d.Presentations(95020, 2);
    d.Image(95020, 0, "a09s02p03.bmp", 0, 0, 99603);
    d.Image(95020, 0, "a09s02p03l01.bmp", 356, 1, 99603);
    // Presentation 1 has pictures on six locations: the three views 90201 to 90203 and the pages
    // 99602, 99603 and 99604. Showing it changes all of them together; presentation 0 touches page
    // 99603 only.
    d.Image(95020, 1, "a09s02p03l02.bmp", 150, 154, 99603, 0, 10001);
    d.Image(95020, 1, "a09s02c01l03.eki", 389, 357, 90201);
    d.Image(95020, 1, "a09s02p02l02.bmp", 155, 484, 99602, 0, 10001);
    d.Image(95020, 1, "a09s02p02l03.bmp", 135, 481, 99604, 0, 10001);
    d.Image(95020, 1, "a09s02c03l02.eki", 536, 347, 90203, 0, 10001);
    d.Image(95020, 1, "a09s02c02l02.eki", 598, 313, 90202);
}

// ---- actor sequences of the player

constexpr int kReport = 2;
enum aStepKind { kWalk, kTurnTo, kTurn, kAnimation };
// One row is one step, and a sequence may take several rows. The first must leave opens at true,
// since that creates the sequence, and the following ones set it to false. A silent step gives no
// report, which lets a sequence of two steps report only when its last one ends.
struct aStep {
    int sequence;
    aStepKind kind;
    // A turn reads only the first number, and an animation step reads none of them and takes its
    // source instead.
    float v[3];  // the point of a walk or a turn towards it; the heading of a turn
    bool silent = false;
    bool opens = true;
    int source = 0;  // the animation of an animation step
};
constexpr int kInspect = 0x31000084, kPointing = 0x3100004A;
// Sequence 9001 shows the pattern for two steps: the walk opens it and stays silent, then the turn
// adds to it and reports. A sequence with one step, such as 9010, needs neither flag.
const aStep kSteps[] = {
    {9001, kWalk, {416.5f, 123, -69.5f}, true},
    {9001, kTurnTo, {425, 123.3f, -69}, false, false},
    {9002, kAnimation, {}, false, true, kInspect},
    {9003, kWalk, {429.5f, 123, -69.5f}, true},
    {9003, kTurnTo, {419, 123.3f, -69}, false, false},
    {9004, kAnimation, {}, false, true, kInspect},
    {9010, kTurnTo, {404, 123.3f, -95}},
    {9011, kAnimation, {}, false, true, kPointing},
    {9012, kWalk, {406, 123, -94}},
    {9020, kTurnTo, {402, 123.3f, -104}},
    {9021, kAnimation, {}, false, true, kPointing},
    {9022, kWalk, {406, 123, -124}},
    {9100, kTurn, {20}},
    {9101, kWalk, {406, 123, -68}},
    {9102, kAnimation, {}, false, true, kPointing},
    {9103, kWalk, {406, 123, -60}, true},
    {9103, kWalk, {404, 123, -52}, false, false},
    {9104, kWalk, {404, 123, -49}},
    {9200, kTurn, {-150}},
    {9201, kWalk, {405, 123, -58}},
    {9202, kAnimation, {}, false, true, kPointing},
    {9203, kWalk, {407, 123, -73.5f}},
};

void DeclareSequences(aStoryApi& s) {
    for (const aStep& t : kSteps) {
        // Must come before the step is added, as the calls below name the sequence by its number.
        if (t.opens) s.ActorAddWeiSeq(kPlayer, t.sequence);
        const int flag = t.silent ? 0 : kReport;
        const float* v = t.v;
        switch (t.kind) {
            case kWalk: s.ActorSeqAddGoTo(kPlayer, t.sequence, v[0], v[1], v[2], 1, flag); break;
            case kTurnTo: s.ActorSeqAddTurnTo(kPlayer, t.sequence, v[0], v[1], v[2], flag); break;
            case kTurn: s.ActorSeqAddTurn(kPlayer, t.sequence, v[0], flag); break;
            case kAnimation:
                s.ActorSeqAddAnimation(kPlayer, t.sequence, 3, t.source, 0, flag);
                break;
        }
    }
}

// ---- colliders

const aAreaRow kAreas[] = {
    {90005, kMoveBox, 1, 2, {420.54f, 132, -44.35f}, {0, 20, 25}, 75, false, false, {}, {90201}, 90202},
    {90006, kMoveBox, 1, 2, {419.54f, 132, -48.35f}, {0, 20, 25}, 75, false, false, {}, {90202}, 90201},
    {90026, kMoveBox, 1, 2, {420.54f, 132, -44.35f}, {0, 20, 25}, 75, false, false, {}, {90203}, 90202},
    {90025, kBox, 3, 2, {407, 132, -110}, {10, 20, 4}, -1, true, false, {}, {90001}},
    {90024, kBox, 3, 2, {406, 132, -102}, {10, 20, 4}, -1, true, false, {}, {90102}},
    {90023, kBox, 8, 1, {407, 132, -106}, {10, 20, 4.5f}, -1, false, false, {}},
    {90022, kBox, 3, 2, {400, 132, -160}, {150, 25, 1}, 0, false, false, {}},
    {90505, kBox, 3, 2, {430, 132, -150}, {1, 25, 20}, 0, false, false, {}},
    {90506, kBox, 3, 2, {374, 132, -145}, {1, 25, 20}, 0, false, false, {}},
    {90034, kSphere, 3, 2, {405.73f, 132, -106.3f}, {9}, 0, false, true, {403, 136.33f, -102}},
    {90035, kSphere, 3, 2, {405, 132, -63.33f}, {9}, 0, false, true, {403, 136.33f, -64}},
    {90018, kBox, 3, 2, {402, 132, -70}, {10, 20, 7}, -1, false, true, {408, 135, -68}, {90102}},
    {90019, kBox, 3, 2, {402, 132, -70}, {10, 20, 7}, -1, true, true, {402, 140, -64}, {90101}},
    {90020, kBox, 8, 1, {404.54f, 132, -63.5f}, {8, 20, 3.5f}, -1, false, false, {}},
    {90021, kBox, 3, 2, {402, 132, -60}, {8, 20, 4}, -1, true, false, {}, {90203}},
    {90033, kBox, 3, 2, {402, 132, -60}, {8, 20, 4}, -1, true, false, {}, {90201}},
    {90016, kBox, 3, 2, {406.54f, 132, -50}, {10, 20, 10}, -1, false, false, {}, {90203}},
    {90017, kBox, 3, 2, {406.54f, 132, -50}, {10, 20, 10}, -1, false, false, {}, {90202}},
    {90009, kBox, 3, 2, {407, 132, -97}, {10, 20, 10}, 0, false, false, {}},
    {90008, kBox, 3, 2, {406, 132, -71}, {8, 20, 10}, 0, false, false, {}, {90103}},
    {90010, kBox, 3, 2, {424.54f, 132, -97}, {23, 20, 11}, 0, false, true, {432, 135, -98}},
    {90011, kBox, 3, 2, {424.54f, 132, -87}, {22, 20, 7}, 0, false, true, {436, 140, -80}},
    {90031, kBox, 3, 2, {429.54f, 132, -69}, {9, 20, 8}, 0, false, true, {424, 153, -55}},
    {90032, kBox, 3, 2, {418.82f, 132, -70.32f}, {10, 20, 9}, 0, false, true, {424, 153, -55}},
    {90029, kBox, 3, 2, {424.54f, 132, -74}, {25, 20, 16}, 0, false, true, {424, 153, -55}},
    {91001, kBox, 3, 2, {424.54f, 132, -71}, {22, 20, 12}, 0, true, false, {}},
    {91002, kBox, 3, 2, {400, 123, -26}, {7, 20, 11}, -1, false, true, {410, 135, -29}},
    {91005, kBox, 3, 2, {400, 123, -26}, {7, 20, 11}, -1, true, true, {420, 138, -60}},
    {91003, kBox, 3, 2, {392, 132, -33}, {4, 20, 10}, 0, true, false, {}},
    {90014, kBox, 3, 2, {390, 132, -50}, {8, 20, 25}, 0, false, true, {410, 135, -29}},
    {90015, kBox, 3, 2, {398, 132, -55}, {6, 20, 15}, 0, false, false, {}},
    {90013, kBox, 3, 2, {408, 132, -55}, {12, 20, 10}, 0, true, false, {}},
    {90504, kBox, 8, 1, {383, 132, -101}, {5, 20, 2}, 0, false, false, {}, {90102}},
    {90502, kBox, 8, 1, {406.54f, 132, -62}, {10, 20, 2}, -1, true, false, {}},
    {90503, kBox, 8, 1, {424.54f, 132, -65}, {15, 20, 3.5f}, 0, false, false, {}},
};

// ---- sounds and variables

struct aSoundRow {
    // SouAdd gets kind and chunk from the row, while the two arguments between them are 2 for
    // every sound. Kind is 3 in all rows but the last, which has 5.
    int id;
    const char* file;
    int kind, chunk;
};
const aSoundRow kSounds[] = {
    {90001, "A09_EFE_running.wav", 3, 1},
    {90002, "A09_EFE_Door_Open.wav", 3, 1},
    {90003, "A09_EFE_Door_Closed.wav", 3, 1},
    {90004, "A09_EFE_Door_Close.wav", 3, 1},
    {90005, "A09_EFE_Door_locked.wav", 3, 1},
    {90006, "A09_SuspenseFull.wav", 3, 1},
    {90007, "A09_SuspenseHalf.wav", 3, 1},
    {90008, "A09_SuspenseBells.wav", 3, 1},
    {90009, "A09_SuspenseClick.wav", 3, 1},
    {90010, "A09_SuspenseStrike.wav", 3, 1},
    {90011, "A09_Suspense.wav", 3, 9},
    {90012, "A09_AMB_DetectionMode.wav", 3, 9},
    {90013, "A09_AMB_DetectionGrimmoth.wav", 3, 9},
    {90014, "603846_electricityhum.wav", 3, 2},
    {90015, "603283_projectiondown.wav", 3, 1},
    {90016, "602914_resdaybirdswindSHORT.wav", 3, 2},
    {90017, "E03_Jos_013.wav", 5, 1},
};

// Numbers are shared between kinds of things: 90001 is a view, a sound and a byte variable at
// once, and the call it is passed to decides which is meant. Bytes take 90001 to 90022, dwords
// 90023 to 90028, so a new variable should not reuse one of these.
constexpr int kByteVariables[] = {90001, 90002, 90003, 90004, 90005, 90006, 90007, 90008, 90009, 90010, 90011,
                                  90012, 90013, 90016, 90015, 90014, 90017, 90018, 90019, 90020, 90021, 90022};
constexpr int kDwordVariables[] = {90023, 90024, 90026, 90025, 90027, 90028};

void DeclareViews(aStoryApi& s) {
    // These three carry no picture; they are the ends of the ranges that GameInit uses later.
    for (int id : {kFirst, kLastShown, kLast}) s.AddPuz(id, "", 1, 0, 0, kWidth, kHeight, kPriority);
    s.SetColSpa(2);
    // The scene and camera numbers are read out of the id: 90203 gives 203 / 100 = 2 and 90203 %
    // 100 = 3, and 90001 gives 0 and 1. A view must therefore keep the pattern 90000 + 100 * scene
    // + camera.
    for (int id : kViews) DeclareCameraView(s, id, 9, (id - 90000) / 100, id % 100);
    for (const aPageRow& p : kPages) s.AddPuz(p.id, p.picture, p.type, 0, 0, kWidth, kHeight, kPriority);
}

void DeclareSounds(aStoryApi& s) {
    // The sounds are added before the loops below tie some of them to locations by number.
    for (const aSoundRow& r : kSounds) s.SouAdd(r.id, r.file, r.kind, 2, 2, r.chunk);
    for (int l : {90101, 90102, 90103}) s.AddSouLoc(l, 90014, 2, 90, 2, 0, 0, 0);
    s.AddSouLoc(90001, 90016, 2, 100, 2, 0, 0, 0);
    // 198, like 429 and 430 below, is no row of kSounds; here these sounds are only tied to
    // locations.
    s.AddSouLoc(90001, 198, 2, 100, 0, 0, 0, 0);
    for (int l : kMusicLocations) s.AddSouLoc(l, 429, 2, 95, 0, 0, 0, 0);
    // The same locations receive 429 and 430, the first with 95 and the second with 0 in the
    // fourth argument.
    for (int l : kMusicLocations) s.AddSouLoc(l, 430, 2, 0, 0, 0, 0, 0);
}

}  // namespace

aLightPanel& LightPanel() {
    // Created on the first call and kept until the program ends, so each caller shares one panel.
    // A second GameInit builds on this same object and does not construct another.
    static aLightPanel panel({95003, 95002, 0, kFirst, 16, false, false, kLastShown}, nullptr);
    return panel;
}

}  // namespace space09

const aZoneNameTable& aGameZone_09::ImageNames() const {
    // The 9 repeats the row count of the array and has to change with it. The table is static
    // because a reference to it is returned; the same holds for ModelNames.
    static const aZoneNameTable table{space09::kImageRows, 9};
    return table;
}

const aZoneNameTable& aGameZone_09::ModelNames() const {
    static const aZoneNameTable table{space09::kModelRows, 9};
    return table;
}

// The order matters in several places: views and pages come first because the later steps place
// things on them, the light values are set before the lights are declared, and the panel is built
// before text is added to its object.
int aGameZone_09::GameInit() {
    using namespace space09;
    entryPause = {};  // a chapter set up again or a game loaded: no earlier entry waits any more
    dMag.targetObject = kLights;
    dMag.targetPresentation = 0;
    // The seventh light row copies this position when DeclareLights runs, so these values must be
    // set before that call. Attenuation, range and colours are not set here and are taken from
    // dMag as they stand.
    dMag.x = 400, dMag.y = 123, dMag.z = -85;
    DeclareViews(*this);
    DeclareLights(*this);
    LightPanel().Build(*this);
    // Reaches to kLast, so the key object is present on the pages as well as in the views. The two
    // text declarations and LocAddGloSed below use the same full range.
    AccAddLoc(kKeyObject, 0, 10000, kFirst, kLast);
    ObjPreAddLoc(kTextLine, 0, kFirst, kLast, 65535);
    ObjPreAddLoc(5018, 1, kFirst, kLast, 65635);
    LocAddGloSed(kFirst, kLast, 65555);
    DeclareObjects(*this);
    // Ends at kLastShown and so leaves out the pages from 99602 on, as do the 3D and animation
    // ranges further down.
    LocAddGloBej(kFirst, kLastShown, 10000);
    DeclareSequences(*this);
    // The screen of the back room, a model placed where it hangs.
    AddObj(95032, 0);
    ObjAddPre(95032);
    ObjPreAdd3D(95032, 0, 0x32000024, 10000, kFirst, kLast);
    ObjPreSetPos(95032, 0, 425.0095f, 138.6283f, -55.1917f);
    LocAddGlo3D(kFirst, kLastShown, 10000);
    // Rows are told apart by number, not by place: 90018 and 90019 have the same centre and size
    // but differ in their flags and in the view they name, 90102 and 90101. Moving one of them
    // leaves the other where it was.
    DeclareAreas(*this, kAreas, true);
    LocAddGloAni(kFirst, kLastShown, 10000);
    DeclareSounds(*this);
    // Three empty lines below the panel's texts; the object exists already, so the add is refused.
    AddObj(95002, 0);
    for (int k = 0; k < 3; ++k) {
        ObjAddPre(95002);
        // The numbers run from 8 to 10 and the heights from 10 to 30 in steps of 10. They match
        // the presentations just added only if LightPanel().Build has left eight on 95002,
        // numbered 0 to 7; a change to the panel's count has to be followed here.
        ObjPreAddTxt(95002, 8 + k, "", 50, 10 + 10 * k, 1000001, 0, 0, 0, 255, 255, 255, 0xFFFF, kFirst, kLast);
    }
    for (int id : kByteVariables) VarDefByte(id, 0);
    for (int id : kDwordVariables) VarDefDwrd(id, 0);
    return 1;
}

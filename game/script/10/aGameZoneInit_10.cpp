// The set-up of space 10: GameInit and the tables of its locations, pages and panel objects.
// Every declaration goes through the story interface; GameInit ignores the answers, so a
// refused one loses only that one thing.
#include <cstdio>
#include <iterator>

#include "game/script/10/aGameZone_10.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneTables.h"

namespace space10 {
namespace {

constexpr int kPriority = kZonePriority;
constexpr int kLastShown = 109599;  // the end of the range of what the 3D locations and pages show
constexpr int kLastPage = 109900;   // the end of the space's range for the global things
constexpr int kFont = 1000001;

// The camera locations in declaration order (scene 7 before scene 5): id, background, camera.
const aViewRow kLocations[] = {
    {100001, "a10s00c01.eki", "a10s00c01"}, {100002, "a10s00c02.eki", "a10s00c02"},
    {100003, "a10s00c03.eki", "a10s00c03"}, {100004, "a10s00c04.eki", "a10s00c04"},
    {100005, "a10s00c05.eki", "a10s00c05"}, {100006, "a10s00c06.eki", "a10s00c06"},
    {100007, "a10s00c07.eki", "a10s00c07"}, {100008, "a10s00c08.eki", "a10s00c08"},
    {100101, "a10s01c01.eki", "a10s01c01"}, {100102, "a10s01c02.eki", "a10s01c02"},
    {100103, "a10s01c03.eki", "a10s01c03"}, {100104, "a10s01c04.eki", "a10s01c04"},
    {100105, "a10s01c04l01.eki", "a10s01c04l01"}, {100109, "a10s01c05.eki", "a10s01c05"},
    {100106, "a10s01c06.eki", "a10s01c06"}, {100107, "a10s01c07.eki", "a10s01c07"},
    {100108, "a10s01c08.eki", "a10s01c08"}, {100201, "a10s02c01.eki", "a10s02c01"},
    {100202, "a10s02c02.eki", "a10s02c02"}, {100203, "a10s02c03.eki", "a10s02c03"},
    {100204, "a10s02c04.eki", "a10s02c04"}, {100205, "a10s02c05.eki", "a10s02c05"},
    {100207, "a10s02c07.eki", "a10s02c07"}, {100208, "a10s02c08.eki", "a10s02c08"},
    {100209, "a10s02c09.eki", "a10s02c09"}, {100301, "a10s03c01.eki", "a10s03c01"},
    {100302, "a10s03c02.eki", "a10s03c02"}, {100303, "a10s03c03.eki", "a10s03c03"},
    {100304, "a10s03c04.eki", "a10s03c04"}, {100305, "a10s03c05.eki", "a10s03c05"},
    {100401, "a10s04c01.eki", "a10s04c01"}, {100402, "a10s04c02.eki", "a10s04c02"},
    {100403, "a10s04c03.eki", "a10s04c03"}, {100701, "a10s02p02.eki", "a10s02p02"},
    {100501, "a10s05c01.eki", "a10s05c01"}, {100504, "a10s05c01l02.eki", "a10s05c01"},
};

struct aTypedPageRow {
    int id;
    const char* picture;  // "" for none
    int type;             // 1 a page, 2 a close-up overlay
    int priority;
};
// The pages after the three boundary pages, in declaration order.
const aTypedPageRow kPages[] = {
    {109601, "a10s02p01.eki", 1, kPriority},
    {109603, "a10s02p03.bmp", 1, kPriority}, {109604, "a10s02p04.bmp", 1, kPriority},
    {109605, "a10s02p05.bmp", 1, kPriority}, {109606, "a10s02p06.bmp", 1, kPriority},
    {109607, "a10s02p07.bmp", 1, kPriority}, {109608, "a10s02p08.bmp", 1, kPriority},
    {109609, "a10s02p09.bmp", 1, kPriority},
    {109618, "a10s02p10.bmp", 1, kPriority}, {109617, "a10s02p10.bmp", 1, kPriority},
    {109640, "a10s02p05l02.bmp", 1, kPriority}, {109641, "a10s02p05l03.bmp", 1, kPriority},
    {109642, "a10s02p05l06.bmp", 1, kPriority}, {109643, "a10s02p10l04.bmp", 1, kPriority},
    {109901, "", 2, kPriority}, {109902, "", 2, kPriority}, {109906, "", 2, kPriority},
    {109905, "", 2, kPriority}, {109910, "", 2, kPriority},
    {109638, "a10s03c07.eki", 1, kPriority},
    {109610, "a10s04p01.bmp", 1, kPriority}, {109611, "a10s04p02.bmp", 1, kPriority},
    {109612, "a10s04p03.bmp", 1, kPriority}, {109615, "a10s04p03l03.bmp", 1, kPriority},
    {109907, "", 2, kPriority}, {109908, "", 2, kPriority}, {109909, "", 2, kPriority},
    {109613, "a10s05c02.eki", 1, kPriority}, {109614, "a10s05c03.eki", 1, kPriority},
    {109903, "", 2, 65535}, {109904, "", 2, 65535},
    {109630, "a10s01p07.bmp", 1, kPriority}, {109631, "a10s01p07.bmp", 1, kPriority},
    {109632, "a10s01p07.bmp", 1, kPriority}, {109633, "a10s01p07.bmp", 1, kPriority},
    {109634, "a10s01p07.bmp", 1, kPriority}, {109635, "a10s01p07.bmp", 1, kPriority},
    {109636, "a10s01p07.bmp", 1, kPriority}, {109637, "a10s01p07.bmp", 1, kPriority},
    {109621, "a10s01p01.bmp", 1, kPriority}, {109622, "a10s01p02.bmp", 1, kPriority},
    {109623, "a10s01p03.bmp", 1, kPriority}, {109624, "a10s01p04.bmp", 1, kPriority},
    {109625, "a10s01p05.bmp", 1, kPriority}, {109626, "a10s01p06.bmp", 1, kPriority},
};

// The pages without a picture that end the space's ranges.
constexpr int kBoundaryPages[] = {kSpaceBase, kLastShown, kLastPage};

// Text lines of the panel, one ">" each, on no background.
void PanelTexts(aStoryApi& s, int object, int count, int y0, int dy, int red, int green, int blue) {
    s.AddObj(object, 0);
    for (int k = 0; k < count; ++k) {
        s.ObjAddPre(object);
        s.ObjPreAddTxt(object, k, ">", 10, y0 + dy * k, kFont, red, green, blue, -1, -1, -1, 65535, kSpaceBase,
                       kLastShown);
    }
}

}  // namespace

aVisObjFXRecord& InitLightRecord() {
    static aVisObjFXRecord record = LightTemplate();
    return record;
}

void DeclareLocations(aStoryApi& s) { DeclareViewRows(s, kLocations, std::size(kLocations)); }

void DeclarePages(aStoryApi& s) {
    for (const aTypedPageRow& p : kPages) s.AddPuz(p.id, p.picture, p.type, 0, 0, kZoneWidth, kZoneHeight, p.priority);
}

void DeclareWorkingLight(aStoryApi& s) {
    // The panel's colours go into the record as red, green and blue, the level as the fourth.
    DeclareTunedLight(s, InitLightRecord(), kLightObject, kSpaceBase, kLastShown, true, true);
}

void DeclarePanelObjects(aStoryApi& s) {
    // 105015: one empty text line on white.
    s.AddObj(105015, 0);
    s.ObjAddPre(105015);
    s.ObjPreAddTxt(105015, 0, "", 50, 500, kFont, 0, 0, 0, 255, 255, 255, 65535, kSpaceBase, kLastPage);
    // 105014 (the eight read-out lines) and 105017 (the sixteen rows, their hot spots off).
    LightPanel().Build(s);
    // 105016: fourteen further lines.
    PanelTexts(s, 105016, 14, 75, 15, 255, 0, 255);
}

}  // namespace space10

int aGameZone_10::GameInit() {
    using namespace space10;
    dMag.targetObject = kLightObject;
    dMag.targetPresentation = 0;
    dMag.x = 1092.0f, dMag.y = 169.0f, dMag.z = -17.0f;
    dMag.Range = 22.0f;
    for (int page : kBoundaryPages) AddPuz(page, "", 1, 0, 0, kZoneWidth, kZoneHeight, kPriority);
    SetColSpa(kCollisionSpace);
    DeclareLocations(*this);
    DeclarePages(*this);
    DeclareWorkingLight(*this);
    DeclarePanelObjects(*this);
    DeclarePageObjects(*this);
    AccAddLoc(kKeyObject, 0, kPriority, kSpaceBase, kLastPage);
    LocAddGloSed(kSpaceBase, kLastPage, 65555);
    DeclareObjects(*this);
    LocAddGloBej(kSpaceBase, kLastShown, 10000);
    ObjPreAddLoc(kPlayer, 0, kSpaceBase, kLastPage, 10000);
    DeclareSequences(*this);
    DeclareProps(*this);
    LocAddGlo3D(kSpaceBase, kLastShown, 10000);
    DeclareColliders(*this);
    LocAddGloAni(kSpaceBase, kLastPage, 10000);
    DeclareLights(*this);
    DeclareVoiceLines(*this);
    DeclareLocationSounds(*this);
    ObjPreAddLoc(kTextLine, 0, kSpaceBase, kLastPage, 65535);
    DeclareVariables(*this);
    return 1;
}

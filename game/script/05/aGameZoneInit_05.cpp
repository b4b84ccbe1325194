// The set-up of space 5: GameInit and the tables of its locations, pages, lights, sounds and
// story variables. Every declaration goes through the story interface; GameInit ignores their
// answers, so a refused one loses only that one thing.
#include <cstdint>
#include <iterator>

#include "game/script/05/aGameZone_05.h"
#include "game/script/aLightTuning.h"
#include "game/script/aZoneLights.h"
#include "game/script/aZoneTables.h"

namespace space05 {
namespace {

constexpr int kLayer = 10000;
constexpr int kTopLayer = 65535;
constexpr int kFont = 1000001;

// ---- locations and pages

// Outside (two views), the main room (five), the dark kitchen and the lit kitchen (three each).
const aViewRow kViews[] = {
    {50009, "a05s00c01.eki", "a05s00c01"},
    {50010, "a05s00c02.eki", "a05s00c02"},
    {50001, "a05s01c01.eki", "a05s01c01"},
    {50002, "a05s01c02.eki", "a05s01c02"},
    {50003, "a05s01c03.eki", "a05s01c03"},
    {50004, "a05s01c04.eki", "a05s01c04"},
    {50005, "a05s01c05.eki", "a05s01c05"},
    {50006, "a05s02c01.eki", "a05s02c01"},
    {50007, "a05s02c02.eki", "a05s02c02"},
    {50008, "a05s02c03.eki", "a05s02c03"},
    {50016, "a05s02c01light.eki", "a05s02c01light"},
    {50017, "a05s02c02light.eki", "a05s02c02light"},
    {50018, "a05s02c03light.eki", "a05s02c03light"},
};

// The blank pages at the ends of the space's ranges.
constexpr int kRangePages[] = {50000, 59599, 59999};

// The close-ups, in the order of their declaration; there is no page 59612.
const aPageRow kPages[] = {
    {59600, "a05s00p01.bmp"},    {59601, "a05s00p02.bmp"},    {59602, "a05s01p01.bmp"},
    {59603, "a05s01p02.bmp"},    {59604, "a05s01p03.bmp"},    {59605, "a05s01p04.bmp"},
    {59606, "a05s01p05.bmp"},    {59607, "a05s02p01.bmp"},    {59608, "a05s02p02.bmp"},
    {59609, "a05s02p03.bmp"},    {59610, "a05s02p04.bmp"},    {59611, "a05s02p05.bmp"},
    {59630, "a05s02p06.bmp"},    {59631, "a05s02p06.bmp"},    {59632, "a05s02p06.bmp"},
    {59633, "a05s02p06.bmp"},    {59613, "a05s02p01l05.bmp"}, {59614, "a05s02p02l04.bmp"},
    {59615, "a05s02p03.bmp"},    {59616, "a05s02p04l02.bmp"}, {59617, "a05s02p05l04.bmp"},
};

// ---- light-tuning panel and lights

constexpr int kLightObject = 55004;  // presentation 0 the panel's working light, 1-17 the zone lights
constexpr int kPanelText = 55001;
constexpr int kPanelRows = 55003;
constexpr int kPanelMarker = 55005;
constexpr int kMarkerModel = 0x32000005;
constexpr int kSpareLight = 55002;

// The space's own light record: the point-light defaults until GameInit fills it from dMag.
aVisObjFXRecord gOwnLight = LightTemplate();

// The zone lights, in the shared record; a field a row leaves out keeps what the row before it
// (or whatever edited the record earlier) left there.
const aLightRow kZoneLights[] = {
    {kLightObject, kRgba, {0.75f, 0.75f, 0.75f, 0.36f}, kRgb, {0.29f, 0.29f, 0.28f}, {0.45f, 0.029f, 0.001f}, 227.0f, {-438.0f, 179.0f, -429.0f}, {{50001, 50005}}},
    {kLightObject, kAll, {0.12f}, kRgb, {0.22f, 0.22f, 0.218f}, {0.39f, 0.008f, 0.00016f}, 227.0f, {-347.0f, 169.0f, -400.0f}, {{50001, 50005}}},
    {kLightObject, kRgba, {0.15f, 0.13f, 0.14f, 0.39f}, kRgb, {0.51f, 0.5f, 0.5f}, {1.0f, 0.05f, 0.0029f}, 38.0f, {-320.0f, 169.0f, -507.0f}, {{50002, 50005}}},
    {kLightObject, kAll, {0.22f}, kAll, {0.36f}, {1.0f, 0.12f, 0.0068f}, 11.0f, {-364.0f, 140.0f, -499.0f}, {{50002, 50002}}, true, {{50003, 50003}, {50005, 50005}}},
    {kLightObject, kAll, {0.3f}, kAll, {0.47f}, {0.3f, 0.1f, 0.0028f}, 67.0f, {-366.0f, 151.0f, -547.0f}, {{50002, 50005}}},
    {kLightObject, kAll, {0.48f}, kAll, {0.25f}, {0.56f, 0.1f, 0.003f}, 120.0f, {-389.0f, 166.0f, -428.0f}, {{50001, 50005}}},
    {kLightObject, kAll, {0.25f}, kAll, {0.5f}, {1.4f, 0.014f, 0.0028f}, 130.0f, {-381.0f, 177.0f, -482.0f}, {{50001, 50005}}},
    {kLightObject, kRgb, {0.285f, 0.281f, 0.285f}, kRgb, {0.56f, 0.55f, 0.54f}, {1.0f, 0.05f, 0.0027f}, 70.0f, {-324.0f, 162.0f, -445.0f}, {{50001, 50005}}},
    {kLightObject, kRgba, {0.41f, 0.61f, 0.58f, 0.39f}, kRgba, {0.63f, 0.74f, 0.8f, 0.63f}, {1.0f, 0.04f, 0.0011f}, 70.0f, {-410.0f, 160.0f, -443.0f}, {{50006, 50008}}},
    {kLightObject, kAll, {0.0f}, kAll, {0.36f}, {0.61f, 0.01f, 0.00001f}, 51.0f, {-420.0f, 174.0f, -455.0f}, {{50016, 50018}}},
    {kLightObject, kAll, {0.04f}, kAll, {0.24f}, {0.98f, 0.02f, 0.00465f}, 56.0f, {-406.0f, 168.0f, -472.0f}, {{50016, 50018}}},
    {kLightObject, kAll, {0.22f}, kAll, {0.165f}, {0.4f, 0.0f, 0.0052f}, 32.0f, {-406.0f, 163.0f, -443.0f}, {{50016, 50018}}},
    {kLightObject, kAll, {0.01f}, kAll, {0.49f}, {0.76f, 0.015f, 0.0f}, 280.0f, {-384.0f, 188.0f, -391.0f}, {{50009, 50009}}},
    {kLightObject, kAll, {0.12f}, kAll, {0.168f}, {0.74f, 0.0f, 0.0f}, 89.0f, {-438.0f, 176.0f, -415.0f}, {{50009, 50009}}},
    // A range from 50009 down to 50005: the light is in no location.
    {kLightObject, kAll, {0.13f}, kRgb, {0.94f, 0.055f, 0.55f}, {0.13f, 0.001f, 0.0005f}, 45.0f, {-362.0f, 159.0f, -503.0f}, {{50009, 50005}}},
    {kLightObject, kAll, {0.03f}, kRgb, {0.4f, 0.39f, 0.39f}, {0.38f, 0.01f, 0.0f}, 92.0f, {-524.0f, 152.0f, -486.0f}, {{50010, 50010}}},
    {kLightObject, kAll, {0.02f}, kAll, {0.38f}, {0.57f, 0.013f, 0.0f}, 315.0f, {-390.0f, 166.0f, -429.0f}, {{50010, 50010}}},
};
// A further light that nothing shows.
const aLightRow kSpareLights[] = {
    {kSpareLight, kRgb, {1.5f, 1.0f, 0.5f}, kAll, {0.5f}, {0.0f, 0.01f, 0.0f}, 1500.0f, {-358.0f, 144.0f, -426.0f}, {{50000, 59599}}, false},
};

aLightPanel& Panel() {
    // Only the first row's hot spot is live, and no drag rule reads the rows in this space.
    static aLightPanel panel({kPanelRows, kPanelText, kPanelMarker, 50000, 1, false, false, 59599}, &gOwnLight);
    return panel;
}

void SetTuningValues() {
    dMag.targetObject = kLightObject;
    dMag.targetPresentation = 0;
    dMag.x = -475.53f, dMag.y = 129.45f, dMag.z = -453.85f;
    dMag.Range = 50.0f;
    const float diffuse[4] = {0.0f, 0.82f, 0.59f, 0.11f};
    const float ambient[4] = {0.0f, 0.11f, 0.07f, 0.0f};
    for (int k = 0; k < 4; ++k) dMag.ColorDiffuse[k] = diffuse[k], dMag.ColorAmbient[k] = ambient[k];
    dMag.Attenuation[0] = 0.0f, dMag.Attenuation[1] = 0.01f, dMag.Attenuation[2] = 0.0f;
}

// The panel's working light from the tuning values: the blue components fill the colours.
void DeclareWorkingLight(aStoryApi& s) {
    const aLightRow row{kLightObject, kAll, {dMag.ColorDiffuse[DCBlue]}, kAll, {dMag.ColorAmbient[DCBlue]},
                        {dMag.Attenuation[0], dMag.Attenuation[1], dMag.Attenuation[2]}, dMag.Range,
                        {dMag.x, dMag.y, dMag.z}, {{50000, 59599}}};
    DeclareLightRows(s, gOwnLight, &row, 1);
}

void DeclareMarker(aStoryApi& s) {
    s.AddObj(kPanelMarker, 0);
    s.ObjAddPre(kPanelMarker);
    s.ObjPreAdd3D(kPanelMarker, 0, kMarkerModel, kLayer, 50000, 59599);
    s.ObjPreSetPos(kPanelMarker, 0, dMag.x, dMag.y, dMag.z);
}

// ---- sounds

const aSoundRow kVoiceLines[] = {
    {50001, "E01_Jos_040.mp3"},  {50002, "E01_Jos_049.mp3"},  {50005, "E01_Jos_039.mp3"},  {50003, "E01_Jos_041.mp3"},
    {50006, "E01_Jos_1050.mp3"}, {50007, "E01_Jos_1051.mp3"}, {50008, "E01_Jos_1052.mp3"}, {50009, "E05_Myn_003.mp3"},
    {50010, "E05_Myn_007.mp3"},  {50011, "E01_Jos_1053.mp3"}, {50016, "a05_sub_01.mp3"},
};
// The doors; all but the first are played at full volume.
const aSoundRow kDoorSounds[] = {
    {50012, "A05_DoorClosed.wav"}, {50013, "A05_door_locked.wav"}, {50014, "A05_door_locking.wav"}, {50015, "A05_running.wav"},
};

// The birds outside and the search music inside, in each location of the runs.
constexpr int kBirds = 198, kSearchMusic = 421;
const aLocSoundRun kLocationSounds[] = {
    {kBirds, 50009, 50010, 100},        {kBirds, 59600, 59601, 100},        {kSearchMusic, 50001, 50008, 89},
    {kSearchMusic, 50016, 50018, 89},   {kSearchMusic, 59602, 59611, 89},   {kSearchMusic, 59613, 59617, 89},
    {kSearchMusic, 59630, 59633, 89},
};

// ---- story variables

// The bytes in the order of their definition; every one starts at 0.
constexpr int kBytes[] = {50003, 50002, 50004, 50005, 50007, 50006, 50008, 50009, 50010, 50011, 50012, 50013,
                          50017, 50018, 50014, 50015, 50020, 50019, 50022, 50023, 50026, 50027, 50028, 50021,
                          50029, 50024, 50034, 50016, 50035, 50025, 50031, 50032, 50033, 50036, 50037, 50030,
                          50038, 50039, 50040, 50041, 50042, 50043};
struct aPointRow {
    int id;
    float x, y, z;
};
const aPointRow kLookPoints[] = {
    {kLookSwitchPoint, -458.6f, 165.0f, -460.0f},
    {kLookApproachPoint, -365.5f, 157.0f, -421.6f},
    {kLookBagPoint, -436.0f, 144.0f, -460.0f},
};

void DeclareVariables(aStoryApi& s) {
    s.VarDefWord(AVAR_WORD_05_DoorStep, 0);
    for (int id : kBytes) s.VarDefByte(id, 0);
    for (const aPointRow& p : kLookPoints) s.VarDefVec(p.id, p.x, p.y, p.z);
}

}  // namespace

aLightPanel& LightPanel() { return Panel(); }

}  // namespace space05

int aGameZone_05::GameInit() {
    using namespace space05;
    SetTuningValues();
    for (int id : kRangePages) AddPuz(id, "", 1, 0, 0, kZoneWidth, kZoneHeight, kZonePriority);
    SetColSpa(kCollisionSpace);
    DeclareViewRows(*this, kViews, std::size(kViews));
    DeclarePageRows(*this, kPages, std::size(kPages));
    DeclareWorkingLight(*this);
    Panel().Build(*this);
    DeclareEarlyObjects(*this);
    ObjPreAddLoc(5026, 0, 50000, 59999, kTopLayer);
    AccAddLoc(5010, 0, kZonePriority, 50000, 59999);
    LocAddGloSed(50000, 59999, kLayer);
    DeclareSequences(*this);
    LocAddGloBej(50000, 59599, kLayer);
    LocAddGlo3D(50000, 59599, kLayer);
    DeclareMarker(*this);
    LocAddGloAni(50000, 59599, kLayer);
    DeclareObjects(*this);
    DeclareLightRows(*this, gSharedLightRecord, kZoneLights, 1);  // after the working light
    DeclareLightRows(*this, gSharedLightRecord, kSpareLights);
    DeclareColliders(*this);
    DeclareSoundRows(*this, kVoiceLines, std::size(kVoiceLines), kDialogue, 9);
    DeclareSoundRows(*this, kDoorSounds, std::size(kDoorSounds), kEffect, 2);
    for (const aSoundRow& r : kDoorSounds)
        if (r.id != 50012) SouSetVol(r.id, 100);
    DeclareLocationSounds(*this, kLocationSounds, std::size(kLocationSounds));
    AddWaypoints(0, ".\\data\\05\\Tolvo1.WYP");
    SetWaypoints(0);
    AddAgent(kPlayer);
    // The read-out object gets a ninth, empty presentation, and its first one an empty text
    // line (the object exists already, so it is not made again).
    ObjAddPre(kPanelText);
    ObjPreAddTxt(kPanelText, 0, "", 50, 500, kFont, 0, 0, 0, 255, 255, 255, kTopLayer, 50000, 59999);
    ObjPreAddLoc(5026, 0, 50000, 59999, kTopLayer);
    DeclareVariables(*this);
    return 1;
}

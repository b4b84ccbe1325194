// Light-tuning values, the shared light template and the light-tuning panel.
#include "game/script/aLightTuning.h"

#include <cstdio>

#include "game/engine/base/aErr.h"

// The one set of values being tuned. The panel edits it in place, and DeclareTunedLight and
// DeclarePanelMarker read it when they are called, so what they declare depends on the edits made
// before.
aLightTuning dMag;

aVisObjFXRecord LightTemplate() {
    aVisObjFXRecord record;
    aVisObjFXRecord::SetDefaults(&record, 6);
    return record;
}

// Filled by a function call during static initialisation, so static initialisers in other source
// files must not rely on it being ready.
aVisObjFXRecord gSharedLightRecord = LightTemplate();

namespace {

constexpr int kPanelMask = 0x3FC00000;
constexpr int kPanelPriority = 10000;
constexpr int kPanelLayer = 10000;
constexpr int kPanelImageFlags = 4;
constexpr int kPanelFont = 1000001;
constexpr int kMarkerModel = 0x32000005;
// The last row holds no value: RowValue gives null for it, Drag leaves it out and LeftUp reacts to
// it alone.
constexpr int kPrintRow = 15;
constexpr float kBaseStep = 0.01f;

// The value a row edits.
float* RowValue(aLightTuning& v, int row) {
    // The case numbers are the row indices of kLightPanelRows, and Step relies on the same
    // grouping: 0 to 3 diffuse, 4 to 7 ambient, 8 to 10 attenuation, 11 range, 12 to 14 position.
    // Reordering rows means changing all three.
    switch (row) {
        case 0: return &v.ColorDiffuse[DCRed];
        case 1: return &v.ColorDiffuse[DCGreen];
        case 2: return &v.ColorDiffuse[DCBlue];
        case 3: return &v.ColorDiffuse[DCLevel];
        case 4: return &v.ColorAmbient[DCRed];
        case 5: return &v.ColorAmbient[DCGreen];
        case 6: return &v.ColorAmbient[DCBlue];
        case 7: return &v.ColorAmbient[DCLevel];
        case 8: case 9: case 10: return &v.Attenuation[row - 8];
        case 11: return &v.Range;
        case 12: return &v.x;
        case 13: return &v.y;
        case 14: return &v.z;
        default: return nullptr;
    }
}

}  // namespace

// Each row gives its image, the image's place, the step, the upper bound and whether the bounds
// apply. The steps are multiples of 0.01: 0.001 for at1, 0.0001 for at2, 1 for the range and the
// coordinates. The coordinates are unbounded, so they may go below zero. The places must agree
// with the areas computed in Build and Drag.
const aLightPanelRow kLightPanelRows[16] = {
    {"cdr.tga", 600, 50, kBaseStep, 1, true},          {"cdg.tga", 600, 90, kBaseStep, 1, true},
    {"cdb.tga", 600, 130, kBaseStep, 1, true},         {"cd.tga", 600, 170, kBaseStep, 1, true},
    {"car.tga", 600, 210, kBaseStep, 1, true},         {"cag.tga", 600, 250, kBaseStep, 1, true},
    {"cab.tga", 600, 290, kBaseStep, 1, true},         {"ca.tga", 600, 330, kBaseStep, 1, true},
    {"at0.tga", 600, 370, kBaseStep, 1, true},         {"at1.tga", 600, 410, kBaseStep * 0.1f, 1, true},
    {"at2.tga", 600, 450, kBaseStep * 0.01f, 1, true}, {"range.tga", 600, 490, kBaseStep * 100, 1000, true},
    {"xs.tga", 100, 410, kBaseStep * 100, 0, false},   {"ys.tga", 100, 450, kBaseStep * 100, 0, false},
    {"zs.tga", 100, 490, kBaseStep * 100, 0, false},   {"print.tga", 600, 530, 0, 0, false},
};

// Fills exactly eight lines, matching the eight text presentations that Build adds and
// RefreshTexts rewrites. Longer text is cut at 127 characters.
void LightPanelTexts(const aLightTuning& v, char lines[8][128]) {
    std::snprintf(lines[0], 128, "> cdr: %f, cdg: %f, cdb: %f", v.ColorDiffuse[DCRed],
                  v.ColorDiffuse[DCGreen], v.ColorDiffuse[DCBlue]);
    std::snprintf(lines[1], 128, "> cd: %f", v.ColorDiffuse[DCLevel]);
    std::snprintf(lines[2], 128, "> car: %f, cag: %f, cab: %f", v.ColorAmbient[DCRed],
                  v.ColorAmbient[DCGreen], v.ColorAmbient[DCBlue]);
    std::snprintf(lines[3], 128, "> ca: %f", v.ColorAmbient[DCLevel]);
    std::snprintf(lines[4], 128, "> at0: %f, at1: %f, at2: %f", v.Attenuation[0], v.Attenuation[1],
                  v.Attenuation[2]);
    std::snprintf(lines[5], 128, "> range: %f", v.Range);
    std::snprintf(lines[6], 128, "> x: %f, y: %f, z: %f", v.x, v.y, v.z);
    std::snprintf(lines[7], 128, "> Object: %d, pres: %d", v.targetObject, v.targetPresentation);
}

void aLightPanel::Build(aStoryApi& story) {
    const int base = config_.spaceBase;
    const int text = config_.textObject;
    const int rows = config_.rowsObject;
    // A text object of 0 means a panel without texts; the rows are built either way.
    if (text) {
        story.AddObj(text, 0);
        for (int line = 0; line < 8; ++line) {
            story.ObjAddPre(text);
            story.ObjPreAddTxt(text, line, ">", 10, 70 + 20 * line, kPanelFont, 0, 255, 0, -1, -1, -1,
                               0xFFFF, base, config_.textLast ? config_.textLast : base + 9999);
        }
        story.ObjPreSho(text);
    }
    story.AddObj(rows, 1);
    for (int k = 0; k < 16; ++k) {
        // Twelve rows on the right, three on the left, then the print row.
        int left = 600, top = 50 + 40 * k;
        // Row 13, for instance, lands at left 100, top 410 + 40 = 450. The print row would come
        // out at 650 and is put at 530 below, right under row 11 at 490.
        if (k >= 12 && k < 15) left = 100, top = 410 + 40 * (k - 12);
        if (k == kPrintRow) top = 530;
        // With liveRows at 1 only the first row is created enabled. In all other cases the rows
        // start disabled, and 16 switches the whole object on further down.
        const int enabled = config_.liveRows == 1 && k == 0 ? 1 : 0;
        story.ObjAddAcc(rows, kPanelMask, left, top, left + 100, top + 30, enabled, config_.rowsCursor, 0, 0,
                        kPanelPriority, base, base + config_.rowsLast);
    }
    for (int k = 0; k < 16; ++k) {
        story.ObjAddPre(rows);
        story.ObjPreAddImg(rows, k, kLightPanelRows[k].image, kPanelImageFlags, kLightPanelRows[k].x,
                           kLightPanelRows[k].y, kPanelLayer, base, base + config_.rowsLast);
    }
    story.ObjPreSho(rows);
    if (config_.liveRows == 16) story.ObjSetAccOn(rows);
    else if (config_.liveRows == 0) story.ObjSetAccOff(rows);
    // The finished panel is left hidden, rows and texts alike, so building it shows nothing to the
    // player but the marker, if there is one.
    story.ObjPreHid(rows);
    if (text) story.ObjPreHid(text);
    if (config_.buildsMarker) BuildMarker(story);
}

void aLightPanel::BuildMarker(aStoryApi& story) {
    const int marker = config_.markerObject;
    if (marker) DeclarePanelMarker(story, marker, config_.spaceBase, config_.spaceBase + 9999);
}

// Moves one value by one step in the direction of the drag, changes dMag first and then passes the
// new value on to the light. The print row and a drag that is neither left nor right change
// nothing.
void aLightPanel::Step(aStoryApi& story, int row) {
    float* value = RowValue(dMag, row);
    if (!value) return;
    const aLightPanelRow& r = kLightPanelRows[row];
    // The old coordinates are copied now because value points into dMag, so the step below
    // overwrites one of them.
    const float before = *value, beforeX = dMag.x, beforeY = dMag.y, beforeZ = dMag.z;
    // The bound is tested before the step, so one step may cross it.
    if (story.DraMovLeft()) {
        // With a step of 0.01, a value of 0.005 still passes, becomes -0.005, and is then refused.
        // The upper side works alike: a range of 999.5 goes to 1000.5 and stops there.
        if (r.bounded && !(*value > 0)) return;
        *value -= r.step;
    } else if (story.DraMovRight()) {
        if (r.bounded && !(*value < r.upper)) return;
        *value += r.step;
    } else {
        return;
    }
    // Position rows end inside this branch: the position is set on the presentations directly and
    // is not part of the light record.
    if (row >= 12) {
        // The move is framed in the diagnostic log by the coordinates before and after.
        static const char* const kBefore[3][2] = {
            {"-----------------------------evo zacetek---------x--------", "------------2222222----------------evo zacetek------x-----------"},
            {"-----------------------------evo zacetek---------y--------", "------------2222222----------------evo zacetek------y-----------"},
            {"-----------------------------evo zacetek---------z--------", "------------2222222----------------evo zacetek------z-----------"}};
        static const char* const kAfter[3][2] = {
            {"-----------------------------evo konec---------x--------", "--------------22222222---------------evo konec-------x----------"},
            {"-----------------------------evo konec---------y--------", "--------------22222222---------------evo konec-------y----------"},
            {"-----------------------------evo konec----------z-------", "--------------22222222---------------evo konec-------z----------"}};
        const int axis = row - 12, right = *value > before ? 1 : 0;
        aErr::Format(111, "%s %f %f %f", kBefore[axis][right], beforeX, beforeY, beforeZ);
        story.ObjPreSetPos(dMag.targetObject, dMag.targetPresentation, dMag.x, dMag.y, dMag.z);
        // The marker follows the light, so it keeps showing where the light stands.
        if (config_.markerObject) story.ObjPreSetPos(config_.markerObject, 0, dMag.x, dMag.y, dMag.z);
        aErr::Format(112, "%s %f %f %f", kAfter[axis][right], dMag.x, dMag.y, dMag.z);
        return;
    }
    // Without a record the edit stays in dMag, and the light on screen is not updated.
    if (!record_) return;
    // A level row writes its value over every component of the record's colour but leaves dMag's
    // single channels alone. With red at 0.4, a level of 0.7 puts 0.7 in the record's red; the
    // next step right on the red row puts 0.41 there, counted from dMag.
    if (row < 3) record_->colour1[row] = *value;
    else if (row == 3) for (float& c : record_->colour1) c = *value;
    else if (row < 7) record_->colour2[row - 4] = *value;
    else if (row == 7) for (float& c : record_->colour2) c = *value;
    else if (row < 11) record_->attenuation[row - 8] = *value;
    else record_->range = *value;
    story.ObjPreSetFX(dMag.targetObject, dMag.targetPresentation, record_);
}

void aLightPanel::RefreshTexts(aStoryApi& story) {
    // Both settings are needed: the refresh switch and a text object to write to.
    if (!config_.textRefresh || !config_.textObject) return;
    char lines[8][128];
    LightPanelTexts(dMag, lines);
    for (int line = 0; line < 8; ++line) story.ObjPreSetTxt(config_.textObject, line, 0, lines[line]);
}

// Phase 1 fixes the rectangle of the drag, phase 3 makes the step, and other phases only rewrite
// the texts. The result is true for every drag on the rows object, the print row included, so the
// caller can stop there.
bool aLightPanel::Drag(aStoryApi& story, int objectId, int row, int phase) {
    if (objectId != config_.rowsObject) return false;
    if (row >= 0 && row < kPrintRow) {
        if (phase == 1) {
            // Repeats the geometry of Build and must change with it: row 13 gives 100, 450 to 200,
            // 480.
            int left = 600, top = 50 + 40 * row;
            if (row >= 12) left = 100, top = 410 + 40 * (row - 12);
            story.DraSetMod(2);
            story.DraSetRec(left, top, left + 100, top + 30);
        } else if (phase == 3) {
            Step(story, row);
        }
    }
    RefreshTexts(story);
    return true;
}

// Writes the current values to the log and alters none of them. A click on any other row returns
// false and is left to the caller.
bool aLightPanel::LeftUp(int objectId, int row) {
    if (objectId != config_.rowsObject || row != kPrintRow) return false;
    const aLightTuning& v = dMag;
    constexpr int kLevel = 738;
    // Each value under its field's name, the names padded to one column.
    aErr::Format(kLevel, "dMag.Light.ColorDiffuse[DCRed]  = %f", v.ColorDiffuse[DCRed]);
    aErr::Format(kLevel, "dMag.Light.ColorDiffuse[DCGreen]= %f", v.ColorDiffuse[DCGreen]);
    aErr::Format(kLevel, "dMag.Light.ColorDiffuse[DCBlue] = %f", v.ColorDiffuse[DCBlue]);
    aErr::Format(kLevel, "dMag.Light.ColorDiffuse[DCLevel]= %f", v.ColorDiffuse[DCLevel]);
    aErr::Format(kLevel, "dMag.Light.ColorAmbient[DCRed]  = %f", v.ColorAmbient[DCRed]);
    aErr::Format(kLevel, "dMag.Light.ColorAmbient[DCGreen]= %f", v.ColorAmbient[DCGreen]);
    aErr::Format(kLevel, "dMag.Light.ColorAmbient[DCBlue] = %f", v.ColorAmbient[DCBlue]);
    aErr::Format(kLevel, "dMag.Light.ColorAmbient[DCLevel]= %f", v.ColorAmbient[DCLevel]);
    aErr::Format(kLevel, "dMag.Light.Attenuation[0]       = %f", v.Attenuation[0]);
    aErr::Format(kLevel, "dMag.Light.Attenuation[1]       = %f", v.Attenuation[1]);
    aErr::Format(kLevel, "dMag.Light.Attenuation[2]       = %f", v.Attenuation[2]);
    // This coefficient moves in steps of 0.0001, and %f prints six decimals, so the scaled line
    // keeps digits the plain one rounds away: 0.0025 appears as 2.500000.
    aErr::Format(kLevel, "Attenuation: at2*1000 %f", v.Attenuation[2] * 1000);
    aErr::Format(kLevel, "dMag.Light.Range\t\t\t\t   = %f", v.Range);
    aErr::Format(kLevel, "Object, pre      %d %d", v.targetObject, v.targetPresentation);
    aErr::Format(kLevel, "Position: x, y, z %f %f %f", v.x, v.y, v.z);
    return true;
}

// Overwrites the caller's record with the tuned values and then declares the light from it, so the
// record still holds those values afterwards.
void DeclareTunedLight(aStoryApi& s, aVisObjFXRecord& r, int object, int first, int last, bool withRgb,
                       bool show) {
    // The levels go into all four components first; withRgb then replaces the first three and
    // leaves the fourth at the level. The other order would wipe out the channels. Adding k to
    // DCRed needs red, green and blue to be consecutive indices.
    for (int k = 0; k < 4; ++k) r.colour1[k] = dMag.ColorDiffuse[DCLevel], r.colour2[k] = dMag.ColorAmbient[DCLevel];
    if (withRgb)
        for (int k = 0; k < 3; ++k) r.colour1[k] = dMag.ColorDiffuse[DCRed + k], r.colour2[k] = dMag.ColorAmbient[DCRed + k];
    for (int k = 0; k < 3; ++k) r.attenuation[k] = dMag.Attenuation[k];
    r.range = dMag.Range;
    // The object and its presentation must exist before the effect is added, and the effect before
    // its record is set.
    s.AddObj(object, 0);
    s.ObjAddPre(object);
    s.ObjPreAddFX(object, 0, 0, first, last, 0);
    s.ObjPreSetFX(object, 0, &r);
    s.ObjPreSetPos(object, 0, dMag.x, dMag.y, dMag.z);
    // Without show the light is fully declared but not shown, and the caller shows it when it is
    // wanted.
    if (show) s.ObjPreSho(object, 0);
}

// Puts the marker model at dMag's position as it is now and shows it at once. Later moves come
// from Step, which addresses the same presentation 0.
void DeclarePanelMarker(aStoryApi& s, int marker, int first, int last) {
    s.AddObj(marker, 0);
    s.ObjAddPre(marker);
    s.ObjPreAdd3D(marker, 0, kMarkerModel, kPanelLayer, first, last);
    s.ObjPreSetPos(marker, 0, dMag.x, dMag.y, dMag.z);
    s.ObjPreSho(marker, 0);
}

// Space 8's entry, its light-tuning panel with the panel's working light record, and the small
// steps its rule families share.
#include "game/script/08/aGameZone_08.h"
#include "game/script/aLightTuning.h"

namespace space08 {
namespace {

// The panel's working record: the point-light template, as the space's own record starts.
aVisObjFXRecord gPanelRecord = LightTemplate();

constexpr int kLookColliders[] = {80900, 80901, 80903, 80904, 80905, 80906};

}  // namespace

aVisObjFXRecord& PanelRecord() { return gPanelRecord; }

aLightPanel& LightPanel() {
    // Rows 85003 and the marker 85005 (declared by the set-up itself); no text lines, no live rows.
    static aLightPanel panel({kPanelRows, 0, kPanelMarker, 80000, 0, false, false}, &gPanelRecord);
    return panel;
}

void EitherSound(aStoryApi& s, int first) { Sound(s, first + s.GetRandom(2)); }

void Movie(aStoryApi& s, const char* name) {
    SoundNow(s, 359);
    s.MoviePlay(name, 0, 0);
}

void CollidersOn(aStoryApi& s, std::initializer_list<int> ids) {
    for (int id : ids) s.AccSetOn(id);
}

void CollidersOff(aStoryApi& s, std::initializer_list<int> ids) {
    for (int id : ids) s.AccSetOff(id);
}

void LookCollidersOn(aStoryApi& s) {
    for (int id : kLookColliders) s.AccSetOn(id);
}

void LookCollidersOff(aStoryApi& s) {
    for (int id : kLookColliders) s.AccSetOff(id);
}

void UpperLayers(aStoryApi& s, bool on) {
    for (int layer : {80111, 80112, 80113})
        on ? s.ColSetLayOn(kCollisionSpace, layer) : s.ColSetLayOff(kCollisionSpace, layer);
}

void LowerLayers(aStoryApi& s, bool on) {
    for (int layer : {80121, 80122, 80123})
        on ? s.ColSetLayOn(kCollisionSpace, layer) : s.ColSetLayOff(kCollisionSpace, layer);
}

void PlayerLooksAt(aStoryApi& s, float x, float y, float z) { s.ActorSetLookAtPos(kPlayer, aVarVec4{x, y, z, 0}); }

void Place(aStoryApi& s, int actor, float x, float y, float z, float heading) {
    s.ObjPreSetPos(actor, 0, x, y, z);
    s.ObjPreSetOri(actor, 0, heading);
}

void LadderPutDown(aStoryApi& s, int carryChannel, float x, float y, float z) {
    ActionIconHide();
    KeyFocusOff(s);
    s.AccSetOff(80033);
    s.ActorFilterChannel(kPlayer, 3, 0, nullptr);
    s.ActorFilterChannel(kPlayer, carryChannel, 0, nullptr);
    s.ActorStopAnimation(kPlayer, carryChannel);
    s.Object3dSetParent(kLadder);
    Place(s, kLadder, x, y, z, 0);
    s.ActorSetColHands(kPlayer, 0);
    UpperLayers(s, false);
    LowerLayers(s, true);
}

int PanelPage(aStoryApi& s) {
    switch (Byte(s, AVAR_BYTE_08_ControlPanel_Click)) {
        case 1: return 89608;
        case 2: return 89609;
        default: return 89621;
    }
}

void ChoiceDisplayPlaced(aStoryApi& s) { s.SedSetPos(0, 185); }

}  // namespace space08

int aGameZone_08::GameSetSpace(int argument) {
    using namespace space08;
    ActorSetColFlag(kPlayer, kCollisionSpace);
    ActorSetColFlag(AOBJ_Muvellina, kCollisionSpace);
    SouPla(415, 2);
    SouSetVol(415, 90);
    if (argument == 0) return 1;
    ClearLocationCache();
    LocSetDeAct(9604);
    // The light-tuning values of this space, written into the panel's record (no light is
    // handed it here).
    dMag.x = 535, dMag.y = 128, dMag.z = -384;
    dMag.targetObject = kLights;
    dMag.targetPresentation = 0;
    dMag.Range = 10.0f;
    for (int c : {DCRed, DCGreen, DCBlue}) dMag.ColorDiffuse[c] = dMag.ColorAmbient[c] = 0.5f;
    dMag.Attenuation[0] = 1.0f;
    aVisObjFXRecord& r = PanelRecord();
    for (int k = 0; k < 3; ++k) {
        r.colour1[k] = dMag.ColorDiffuse[k + 1];
        r.colour2[k] = dMag.ColorAmbient[k + 1];
        r.attenuation[k] = dMag.Attenuation[k];
    }
    r.colour1[3] = dMag.ColorDiffuse[DCLevel];
    r.range = dMag.Range;
    return 0;
}

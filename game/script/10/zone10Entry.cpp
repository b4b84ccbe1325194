// Space 10's entry: the space becoming the active one, and every location change inside it,
// which keeps the last location, the lights and the camera set of the area in step.
#include "game/script/10/zone10Rules.h"
#include "game/script/aLightTuning.h"

namespace space10 {
namespace {

// Byte that SteepleVisit raises at each entry to 100301 or 100305.
constexpr int kSteepleVisits = 100009;

// Puts the tuning values in dMag and the panel's own light record back to the same starting
// colours, range and first attenuation. The record is a static that outlives a visit, so both have
// to be written.
void ResetPanel() {
    dMag.targetObject = kLightObject;
    dMag.targetPresentation = 0;
    for (int c : {DCRed, DCGreen, DCBlue}) dMag.ColorDiffuse[c] = 0.2f, dMag.ColorAmbient[c] = 0.4f;
    dMag.ColorDiffuse[DCLevel] = 0.3f;
    dMag.ColorAmbient[DCLevel] = 0.4f;
    dMag.Attenuation[0] = 0.5f;
    dMag.Range = 10.0f;
    // These go to the array whose headings and position the panel rows in zone10Drag.cpp step, and
    // which PanelReadOut prints.
    const float own[6] = {0, 0, 126, 1186, 321, 106};
    for (int k = 0; k < 6; ++k) dMag.further[k] = own[k];
    aVisObjFXRecord& r = PanelRecord();
    for (int k = 0; k < 3; ++k) r.colour1[k] = 0.2f, r.colour2[k] = 0.4f;
    r.colour1[3] = 0.3f;
    r.attenuation[0] = 0.5f;
    // Just the first attenuation has a starting value; the other two are taken over from whatever
    // dMag holds now.
    r.attenuation[1] = dMag.Attenuation[1];
    r.attenuation[2] = dMag.Attenuation[2];
    r.range = 10.0f;
}

// The graveyard's camera file: the graves' set once the tombstone puzzle has begun.
void GraveyardCameras(aStoryApi& s) { Cameras(s, Byte(s, kTombPuzzle) >= 1 ? kGravesCameras : kGraveyardCameras); }

// The five light ranges share no number and together run from 1 to 24, so a light added to one
// area shifts or splits the range of its neighbour.
void ChurchyardLights(aStoryApi& s) { Lights(s, 1, 3); }
void ChurchLights(aStoryApi& s) { Lights(s, 4, 15); }
void SteepleLights(aStoryApi& s) { Lights(s, 18, 21); }
void VestryLights(aStoryApi& s) { Lights(s, 16, 17); }
void GraveyardLights(aStoryApi& s) { Lights(s, 22, 24); }

// Companion 5031 runs on towards the steeple when the player comes into the nave after the ambush.
void SteepleRun(aStoryApi& s) {
    // The companion was hidden below the scene at the end of 10201, so the old animation is
    // cleared and the place and heading are set before the figure is shown and 10214 starts.
    s.ActorStopAnimation(kMuvellina);
    s.ActorReset(kMuvellina);
    s.ObjPreSetPos(kMuvellina, 0, 1152.2f, 150.2f, 65.7f);
    s.ObjPreSetOri(kMuvellina, 0, -90.8f);
    s.ObjPreSho(kMuvellina);
    s.ActorSeqPlay(kMuvellina, 10214);
    // With 3 here, a later entry to 100202 no longer matches the test for 2 and the run is not
    // repeated.
    SetByte(s, kSteepleApproach, 3);
    for (int c : {100217, 100202, 100203, 100209, 100236, 100901, 100902}) s.AccSetOff(c);
}

void SteepleVisit(aStoryApi& s) {
    SetByte(s, kSteepleVisits, Byte(s, kSteepleVisits) + 1);
    // The count is raised first, so the first visit reads 1; later visits leave both sounds alone.
    if (Byte(s, kSteepleVisits) == 1) {
        s.SouPla(440, 2);
        s.SouSto(418, 4096);
    }
}

// A location that sets only lights or only cameras keeps the other from the place before: 100102
// changes the camera set and leaves the lights as they are. Unlisted locations change neither.
void Enter(aStoryApi& s, int location) {
    switch (location) {
        case 100001: case 100002: case 100003: case 100005: case 100006:
            Remember(s);
            ChurchyardLights(s);
            Cameras(s, kChurchyardCameras);
            break;
        case 100004:
            Remember(s);
            ChurchyardLights(s);
            break;
        case 100007:
            Remember(s);
            Cameras(s, kChurchyardCameras);
            ChurchyardLights(s);
            break;
        case 100008:
            Remember(s);
            s.ObjPreSho(105026, 0);
            Cameras(s, kChurchyardCameras);
            break;
        case 100101:
            Remember(s);
            GraveyardLights(s);
            GraveyardCameras(s);
            // Moving the byte on to 21 makes this call a single one for progress 20, however often
            // the player returns.
            if (Byte(s, kProgress) == 20) {
                SetByte(s, kProgress, 21);
                s.EpiUseCal(3, 71001007);
            }
            break;
        case 100102: case 100103: case 100104: GraveyardCameras(s); break;
        case 100201: case 100205: case 100207: case 100208: case 100209: case 100701:
            s.ObjPreSho(kLightObject, 25);
            ChurchLights(s);
            Cameras(s, kMainCameras);
            break;
        case 100202:
            Cameras(s, kMainCameras);
            ChurchLights(s);
            if (Byte(s, kSteepleApproach) == 2) SteepleRun(s);
            break;
        case 100203: case 100204:
            Cameras(s, kMainCameras);
            ChurchLights(s);
            break;
        case 100302:
            Cameras(s, kSteepleCameras);
            SteepleLights(s);
            break;
        case 100305:
            Cameras(s, kSteepleCameras);
            SteepleLights(s);
            SteepleVisit(s);
            break;
        case 100301: SteepleVisit(s); break;
        case 100401: case 100402: case 100403: case 109610: VestryLights(s); break;
        case 100501: case 100504:
            if (Byte(s, kTombPuzzle) >= 1) Cameras(s, kGravesCameras);
            Cameras(s, kMainCameras);
            GraveyardLights(s);
            break;
        default: break;
    }
}

}  // namespace

}  // namespace space10

int aGameZone_10::GameSetSpace(int argument) {
    using namespace space10;
    // The collision flags are set before the argument is tested, so a call with 0 still sets them
    // and then returns 1 without resetting the panel or placing the player.
    for (int actor : {kPlayer, kZefira, kMuvellina, kJack}) ActorSetColFlag(actor, kCollisionSpace);
    if (argument == 0) return 1;
    ClearLocationCache();
    ResetPanel();
    // The read-out prints from dMag, so it has to follow ResetPanel to show the starting values.
    PanelReadOut(*this);
    ObjSetAccOff(105017);
    SetAutoCamerasOff();
    LocSetDeAct(9604);
    SetAutoCameras(kMainCameras, 0);
    SetAutoCamerasOff();
    LocSetAct(100105, 0);
    ObjPreSetPos(kPlayer, 0, 1075, 150, 262);
    ObjPreSetOri(kPlayer, 0, 0);
    return 0;
}

int aGameZone_10::GameLocationeEnter(aEvent e) {
    space10::Enter(*this, e.p1);
    return 0;
}

// The location entry and exit rules of space 1: the return location of the close-up pages, the
// slide viewer closed on every entry, the twin spots swapped as certain pages open and close,
// arrival hints cleared, and the scene played on the first arrival in the drawing room.
#include "game/script/01/aGameZone_01.h"
#include "game/script/01/zone01Steps.h"
#include "game/script/aGameDef.h"

namespace {

constexpr int kReturnLocation = 10079;  // where closing a close-up page goes back to
constexpr int kViewerOpen = 10025;
constexpr int kViewerOverlay = 15094;
constexpr int kCompanionPlaced = 10026;
constexpr int kArrivalScene = 10062;  // > 0 pending, 0 not yet armed, -100 played
constexpr int kArrivalHint = 1;       // a group of locations where a hint line waits
constexpr int kSceneDone = -100;
constexpr int kCompanion = 5028;

bool In(int value, int first, int last) { return value >= first && value <= last; }

// Collider 10096 goes off once the slide viewer and the green slide are both in the bag.
void ShutPassageWhenViewerFound(aStoryApi& s) {
    if (s.BagIsIn(5114) && s.BagIsIn(5117)) s.AccSetOff(10096);
}

void ArrivalScene(aStoryApi& s) {
    const int state = s.VarGetDwrd(kArrivalScene);
    if (state < 0) {
        ShutPassageWhenViewerFound(s);
        return;
    }
    if (state == 0) return;
    s.VarSetDwrd(kArrivalScene, kSceneDone);
    s.MoviePlay("E08A01S08An01", 0, 0);  // a movie that cannot play leaves the rest to run
    s.ObjPreSetOri(kPlayer, 0, 0.0f);
    ShutPassageWhenViewerFound(s);
    s.ObjPreSho(kCompanion, 0);
    space01::Place(s, kCompanion, -1536.3f, 248.0189f, -118.2f, 160.0f);
    s.ActorAddDefaultMove(kCompanion, 0x3100006A, 229);
    s.ActorSetLookAtChar(kPlayer, 0x32000006);
    s.ActorSetLookAtChar(kCompanion, 0x32000001);
    s.SedSta(10317);
}

// An arrival hint waiting for this group of locations is dropped, with its line when it has one.
void ClearHint(aStoryApi& s, int hint, int line) {
    if (s.VarGetByte(kArrivalHint) != hint) return;
    s.VarSetByte(kArrivalHint, 0);
    if (line) s.SouPla(line, 1);
}

// The first row that names the location.
void EntryRow(aStoryApi& s, int location) {
    if (location == 12099) {
        s.VarSetDwrd(kReturnLocation, 11101);
    } else if (location == 12098) {
        s.AccSetOff(10132);
        s.AccSetOff(10133);
        s.AccSetOn(10140);
        s.AccSetOn(10141);
    } else if (location == 12109) {
        s.AccSetOn(10132);
        s.AccSetOn(10133);
        s.AccSetOff(10140);
        s.AccSetOff(10141);
    } else if (location == 12014 || location == 12010) {
        s.VarSetDwrd(kReturnLocation, 10302);
    } else if (location == 10801) {
        ArrivalScene(s);
    } else if (location == 12044 || location == 12051 || location == 12052) {
        s.VarSetDwrd(kReturnLocation, 10801);
    } else if (location == 12058) {
        s.VarSetDwrd(kReturnLocation, 10802);
    } else if (location == 12059) {
        s.VarSetDwrd(kReturnLocation, 12058);
    } else if (location == 12001) {
        s.VarSetDwrd(kReturnLocation, 10201);
        s.ObjPreSet3DAni(5032, 0, 0x310000C3 + s.GetRandom(4), 1.0f);
        ShowGameCursor();
    } else if (In(location, 12063, 12072)) {
        s.VarSetDwrd(kReturnLocation, 10905);
    } else if (location == 12111) {
        s.VarSetDwrd(kReturnLocation, 11201);
    } else if (In(location, 10401, 10407)) {
        ClearHint(s, 4, 10575);
    } else if (In(location, 11001, 11103)) {
        ClearHint(s, 10, 10576);
    } else if (In(location, 10201, 10204)) {
        ClearHint(s, 2, 0);
    }
}

}  // namespace

int aGameZone_01::GameLocationeEnter(aEvent e) {
    const int location = e.p1;
    if ((location == 10603 || location == 10604) && VarGetByte(kCompanionPlaced) < 2) SetAutoCamerasOn(0);
    if (location == 12028) VarSetDwrd(kReturnLocation, 10604);
    if (location == 12085 || location == 12086) VarSetDwrd(kReturnLocation, 11001);
    if (location > 10000 && location < 19999 && VarGetByte(kViewerOpen) == 1) {
        ObjSetAccOff(kViewerOverlay);
        ObjPreHid(kViewerOverlay);
        VarSetByte(kViewerOpen, 0);
    }
    if (location > 10000 && location < 12000) VarSetDwrd(kReturnLocation, location);
    EntryRow(*this, location);
    return 0;
}

int aGameZone_01::GameLocationeExit(aEvent e) {
    // Closing page 12010 leaves the player on twin spot 10058, closing 12014 on 10056.
    if (e.p1 == 12010) space01::SwapTwinSpot(*this, 10056, 10058);
    else if (e.p1 == 12014) space01::SwapTwinSpot(*this, 10058, 10056);
    return 0;
}

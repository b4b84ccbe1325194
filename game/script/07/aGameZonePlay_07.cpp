// The rules of space 7: the telephone's handset, buttons and items, and the way out.
#include "game/script/07/aGameZone_07.h"
#include "game/script/aGameDef.h"

namespace {

constexpr int kTelephone = 75002, kLeaveStrip = 75003;
constexpr int kHandset = 6, kGlue = 4, kCardHalf = 5;
constexpr int kStop = 1024;
constexpr int kLineReady = 400, kPickUp = 402, kHangUp = 404, kRingingStart = 405, kBusy = 409, kRingingLoop = 410,
              kDialling = 444, kRingingLine = 179;
// The line each button rings (global variable 47).
constexpr int kLines[4] = {1, 4, 3, 2};

void ButtonsOn(aStoryApi& s, bool on) { on ? s.ObjSetAccOn(kTelephone, 0, 3) : s.ObjSetAccOff(kTelephone, 0, 3); }

void StopRingingLine(aStoryApi& s) {
    if (s.SouIsPla(kRingingLine)) s.SouSto(kRingingLine, 4608);
}

// The handset lifted: whatever the line did is stopped and it is ready to dial.
void PickUp(aStoryApi& s) {
    s.SedSto();
    StopRingingLine(s);
    s.SouStoKin(5, kStop);
    for (int sound : {kRingingStart, kRingingLoop, kLineReady, kBusy, kDialling}) s.SouSto(sound, kStop);
    s.SouPla(kHangUp, 1);
    s.VarSetByte(kTelephoneByte, 0);
    s.SouPla(kPickUp, 1);
    s.SouPla(kLineReady, 2);
    ButtonsOn(s, true);
}

// A button: its line rings unless one rings or is busy already. Every picture goes, the items'
// too, and their hot spots with them, so that an item no longer shown cannot be taken.
void Dial(aStoryApi& s, int button) {
    s.ObjPreHid(kTelephone);
    s.ObjSetAccOff(kTelephone, kGlue, kCardHalf);
    if (s.SouIsPla(kBusy) || s.SouIsPla(kRingingStart)) return;
    s.SouSto(kLineReady, kStop);
    s.SouSto(kBusy, kStop);
    s.SouPla(kRingingStart, 1);
    s.VarSetByte(kTelephoneByte, static_cast<uint8_t>(kLines[button]));
    ButtonsOn(s, false);
}

void TakeItem(aStoryApi& s, int spot, int item) {
    s.ObjPreHid(kTelephone, spot);
    s.ObjSetAccOff(kTelephone, spot, spot);
    if (spot == kCardHalf) ButtonsOn(s, true);
    s.BagAdd(item, 1);
}

}  // namespace

int aGameZone_07::GameSetSpace(int argument) {
    ActorSetColFlag(kPlayer, 2);
    if (argument != 0) {
        SetAutoCamerasOff();
        LocSetAct(70101, 0);
        LocSetAct(79601);
    }
    return 0;
}

int aGameZone_07::GameMouseLeftDown(void* object, void* access, void*, aEvent) {
    // The pressed button's picture (the handset has none).
    if (FirstWord(object) == kTelephone) ObjPreSho(kTelephone, HotSpotIndex(access));
    return 0;
}

int aGameZone_07::GameMouseLeftUp(void* object, void* access, void*, aEvent) {
    const int id = FirstWord(object), spot = HotSpotIndex(access);
    if (id == kLeaveStrip) {
        StopRingingLine(*this);
        SedSto();
        EpiUseCal(1, 4);      // to space 4,
        EpiUseCal(1, 10402);  // at the sets' location 40012
    } else if (id == kTelephone) {
        if (spot == kHandset) PickUp(*this);
        else if (spot >= 0 && spot <= 3) Dial(*this, spot);
        else if (spot == kGlue) TakeItem(*this, spot, 5149);
        else if (spot == kCardHalf) TakeItem(*this, spot, 5038);
    }
    return 0;
}

// The control panel of space 8 with the bomb: the key opens its door, the shovel breaks its
// glass, the scissors or the knife cut the wire behind either; and the ten-minute countdown on
// its display, stopped by the cut or ended by the story clock.
#include "game/script/08/aGameZone_08.h"

namespace space08 {
namespace {

constexpr int kSecondsValue = 80045, kTensValue = 80048, kMinutesValue = 80047;
constexpr int kDoorOpened = 1, kGlassBroken = 2, kCutBehindDoor = 3;

bool Holding(aStoryApi& s, int object) { return s.ObjIsTakFroBag() && s.BagGetObj() == object; }

void OpenDoor(aStoryApi& s) {
    s.LocSetDeAct(89604);
    s.LocSetAct(89608, 0);
    SetByte(s, AVAR_BYTE_08_ControlPanel_Click, kDoorOpened);
    Sound(s, 233);
    s.ObjSetAccOff(AOBJ_08_ControlPanel, 0, 5);
    SpotOn(s, AOBJ_08_ControlPanel, 3);
    if (Byte(s, kToolsHeld) == 1) SpotOn(s, AOBJ_08_ControlPanel, 2);
}

void BreakGlass(aStoryApi& s) {
    s.ObjSetAccOff(AOBJ_08_ControlPanel, 0, 5);
    SpotOn(s, AOBJ_08_ControlPanel, 4);
    s.LocSetAct(89609, 0);
    SetByte(s, AVAR_BYTE_08_ControlPanel_Click, kGlassBroken);
    s.ObjPreSho(kBrokenGlass, 0);
    Sound(s, 228);
    s.LocSetDeAct(89621);
    SetByte(s, kToolsHeld, 0);
}

// The wire cut behind the open door or behind the broken glass: the countdown stops, and the
// player steps back down while Muvellina comes in (timer 815).
void CutWire(aStoryApi& s, bool behindGlass) {
    SetByte(s, 80018, 1);
    s.ObjSetAccOff(AOBJ_08_ControlPanel, 0, 5);
    if (behindGlass) {
        s.ObjPreSho(kBrokenGlass, 1);
        Sound(s, 239);
        s.TimSto(ATIMER_08_FOURTEEN);
    } else {
        Sound(s, 239);
        s.ObjPreSho(AOBJ_08_ControlPanel, 1);
        s.TimSto(ATIMER_08_FOURTEEN);
        s.LocSetAct(89621, 0);
        SetByte(s, AVAR_BYTE_08_ControlPanel_Click, kCutBehindDoor);
        Sound(s, 233);
    }
    DefusedMusic(s);
    s.BagResObj();
    if (!behindGlass) IncByte(s, 80015);
    s.ObjPreSetPos(kPlayer, 0, 534, 128, -393);
    s.LocSetAct(80103, 0);
    s.ActorSeqPlay(kPlayer, 8320);
    s.TimSta(815, 1000);
    if (behindGlass) IncByte(s, 80015);
}

// A digit of the display from one value to another.
void ShowDigit(aStoryApi& s, int object, int variable, int value) {
    s.ObjPreHid(object, Byte(s, variable));
    SetByte(s, variable, value);
    s.ObjPreSho(object, value);
}

// One second down, carrying into the tens of seconds and the minutes.
void CountDown(aStoryApi& s) {
    const int seconds = Byte(s, kSecondsValue);
    if (seconds >= 1 && seconds <= 9) {
        ShowDigit(s, kSeconds, kSecondsValue, seconds - 1);
        return;
    }
    if (seconds != 0) return;
    ShowDigit(s, kSeconds, kSecondsValue, 9);
    const int tens = Byte(s, kTensValue);
    if (tens >= 1 && tens <= 5) {
        ShowDigit(s, kTensOfSeconds, kTensValue, tens - 1);
        return;
    }
    if (tens != 0) return;
    ShowDigit(s, kTensOfSeconds, kTensValue, 5);
    const int minutes = Byte(s, kMinutesValue);
    if (minutes == 0) ShowDigit(s, kMinutes, kMinutesValue, 9);
    else if (minutes <= 9) ShowDigit(s, kMinutes, kMinutesValue, minutes - 1);
}

}  // namespace

void DefusedMusic(aStoryApi& s) {
    SoundNow(s, 417);
    s.SouPla(415, 2);
    StopSound(s, 416);
}

bool PanelClick(aStoryApi& s, int object, int spot) {
    if (object != AOBJ_08_ControlPanel) return false;
    ActionIconHide();
    switch (spot) {
        case 1:  // the keyhole
            if (Byte(s, kKeyTaken) == 1 && Holding(s, kPanelKey)) OpenDoor(s);
            break;
        case 2:  // the glass
            if (Holding(s, kShovel)) BreakGlass(s);
            break;
        case 3:  // the wire behind the door
        case 4:  // the wire behind the glass
            if (Holding(s, kScissors) || Holding(s, kKnife)) CutWire(s, spot == 4);
            break;
        default: break;
    }
    return true;
}

bool CountdownTimer(aStoryApi& s, int timer) {
    if (timer != ATIMER_08_FOURTEEN) return false;
    const int ticks = s.TimGetNumOfExe(ATIMER_08_FOURTEEN);
    const int elapsed = s.TimGetEla(ATIMER_08_FOURTEEN);
    if (ticks == 0) {
        s.ObjPreHid(kTensOfMinutes, 1);
        s.ObjPreSho(kTensOfMinutes, 0);
        s.ObjPreHid(kTensOfSeconds, 0);
    }
    // Ten seconds before the end the panel is forced open; at the end the view goes back.
    if (elapsed >= 590000) s.LocSetAct(89621, 0);
    if (elapsed >= 600000) {
        s.SetAutoCamerasOff();
        s.LocSetAct(80101, 0);
        s.TimSto(ATIMER_08_FOURTEEN);
    }
    CountDown(s);
    return true;
}

// The story clock and the countdown stopped.
void StopTheClocks(aStoryApi& s) {
    s.TimSto(kStoryClock);
    s.TimSto(ATIMER_08_FOURTEEN);
}

void TimeUpOnEntry(aStoryApi& s) {
    if (Byte(s, kScene) != 0 || Byte(s, kLookingOrActing) != 0) return;
    if (s.TimGetNumOfExe(kStoryClock) < 9 && s.TimGetEla(kStoryClock) < 600000) return;
    StopTheClocks(s);
    for (int digit : {kSeconds, kTensOfSeconds, kMinutes}) {
        s.ObjPreHid(digit);
        s.ObjPreSho(digit, 0);
    }
    s.LocSetAct(PanelPage(s), 0);
    PlayerLooksAt(s, 537, 157, -418);
    DefusedMusic(s);
    s.SedReSta(84000);
    ChoiceDisplayPlaced(s);
    CollidersOff(s, {80900, 80901, 80903, 80904, 80905, 80906, 80031, 80032});
}

bool TimeUpOnTick(aStoryApi& s) {
    if (Byte(s, kTalk83Done) != 1 || Byte(s, kScene) != 0 || Byte(s, kLookingOrActing) != 0) return false;
    if (s.TimGetNumOfExe(kStoryClock) != 10) return false;
    StopTheClocks(s);
    s.LocSetAct(80101, 0);
    s.SedReSta(84000);
    KeyFocusOff(s);
    ChoiceDisplayPlaced(s);
    CollidersOff(s, {80900, 80901, 80903, 80904, 80905, 80906, 80032});
    return true;
}

}  // namespace space08

// The sound-end and timer rules of space 1: chains of lines that go on when a line ends by
// itself, the story steps a line announces, and the script timers 100-113 (a returning sound,
// delayed page changes, step-by-step reveals, a cycling shader and the doors the player passes).
#include "game/engine/proj/ekWinMain.h"
#include "game/script/01/aGameZoneRules_01.h"
#include "game/script/01/zone01Steps.h"
#include "game/script/aGameDef.h"

namespace {

using space01::aOp;
using space01::aStepRow;

constexpr int kStopReason = 1024;
constexpr float kFade = 0.5f;

// ---- sound ends

// Lines followed by the next line of their chain and nothing else.
struct aChainRow {
    int ended, next;
};
// Chains may run through several rows: 10260 leads to 10261, then to 10307, which has a case in
// the switch below. A sound with a row here never reaches that switch, so a line with further
// effects needs a case there and no row.
constexpr aChainRow kChains[] = {
    {10110, 10111}, {10260, 10261}, {10261, 10307}, {10395, 10396}, {10507, 10515}, {10514, 10507}, {10645, 10626},
};

// After the lines 10341 and 10366: the player back in view 10104, free to move.
void PlayerBackIn10104(aStoryApi& s) {
    s.VarSetByte(41, 0);
    // Timer 100 plays its returning sound only while variable 42 is above 0, so this silences it.
    s.VarSetByte(42, 0);
    // Position, cameras and view are all changed between the fade-out and the fade-in, so the jump
    // itself is hidden.
    GameFadeOut(kFade);
    space01::Place(s, kPlayer, -1611.4f, 282.3f, -169.6f, -90.0f);
    s.ActorBlocked(kPlayer, 0);
    s.SetAutoCameras(".\\data\\cameras\\01_camera01.a3d", 0);
    s.SetAutoCamerasOn(0);
    s.LocSetAct(10104, 0);
    GameFadeIn(kFade);
    space01::DoorSound(s, false);
}

// The chain table is tried first and a match ends the call. A sound with neither a row nor a case
// does nothing.
void SoundEnded(aStoryApi& s, int sound) {
    for (const aChainRow& row : kChains)
        if (row.ended == sound) {
            s.SouPla(row.next, 1);
            return;
        }
    switch (sound) {
        case 309:
            // Only the step from 2 to 3 is made here, so a later end of sound 309 changes nothing.
            if (s.VarGetByte(10026) == 2) {
                s.VarSetByte(10026, 3);
                s.SouSetVol(309, 100);
            }
            break;
        case 10144:
            s.SouPla(10145, 1);
            if (s.BagIsIn(5096)) {
                ActionIconHide();
                s.SetAutoCamerasOff();
                s.VarSetByte(10064, 1);
                s.ActorSetLookAtChar(kPlayer, 0x3200000E);
                s.ActorSetLookAtChar(5036, 0x32000001);
                s.SouPla(10158, 1);
                s.ActorSeqPlay(kPlayer, 1111);
            }
            break;
        case 10172:
            GameFadeOut(kFade);
            GameFadeIn(kFade);
            s.BagAdd(5096, 1);
            s.SouPla(10173, 1);
            break;
        case 10307:
            // The view is changed before the black goes, so the old view does not show again.
            s.LocSetAct(10801, 0);
            GameFadeIn(0.0f);  // the black screen goes at once
            s.EpiUseCal(1, 8010809);
            break;
        case 10308:
            s.ObjPreSho(15092, 2);
            s.ObjSetAccOn(15092, 4, 4);
            break;
        case 10309:
            s.ObjPreHid(15092, 2);
            s.ObjPreSho(15092, 3);
            AddTopic(1400401);
            break;
        case 10310:
            s.ObjSetAccOn(15125);
            s.ObjSetAccOn(15093);
            s.ObjPreHid(15093, 0);
            // Asks timer 105 to go over to the shaders from 900 on. It obeys only when its step is
            // back at 0, so the running cycle is finished first.
            s.VarSetByte(37, 1);
            break;
        case 10341:
        case 10366: PlayerBackIn10104(s); break;
        case 10396: s.ObjPreHid(15103, 1); break;
        case 10397: s.LocSetAct(12084, 0); break;
        case 10415: ActionIconShow(6); break;
        case 10416:
            s.ObjPreSet3DAni(5032, 0, 0x310000CA, 1.0f);
            ActorPoseHold(kPlayer);
            s.BagResObj();
            s.VarSetByte(10063, 1);
            break;
        case 10442:
        case 10444:
        case 10462:
        case 10463: s.SedSta(10439); break;
        case 10443:
        case 10445:
        case 10464:
            // The answer-order conversation goes on after a right answer and starts again after a
            // wrong one.
            if (space01::answerStep >= 0) {
                s.SedSta(10171);
            } else {
                // A negative step stands for a wrong answer. It goes back to 0 before the
                // conversation restarts, so that the old mistake is not counted again.
                space01::answerStep = 0;
                s.SedReSta(10171);
            }
            break;
        case 10468: s.SedSta(10473); break;
        case 10487:
            s.ObjPreSetOri(5033, 0, 60.0f);
            s.ActorSetLookAtChar(5033, 0x3200000A);
            break;
        case 10515:
            s.SouPla(10508, 1);
            ActionIconShow(6);
            s.VarSetByte(10065, 2);
            break;
        case 10560:
            GameFadeOut(kFade);
            s.ObjPreHid(15106);
            s.ObjSetAccOff(15106);
            s.VarSetByte(10065, 9);
            // Variable 42 and timer 100 belong together: the timer started below finds the
            // variable set and can play sound 10354 in view 10104.
            s.VarSetByte(42, 1);
            s.EpiUseCal(1, 4100100);
            s.LocSetAct(10104, 0);
            space01::Place(s, kPlayer, -1591.7854f, 281.9613f, -109.742f, 90.0f);
            s.TimSta(100, 1000);
            GameFadeIn(kFade);
            s.ActorBlocked(kPlayer, 0);
            AddTopic(1400511);
            break;
        case 10591:
            if (s.LocIsAct(12061) && s.VarGetDwrd(40) == 100000) {
                s.VarSetByte(kProgressByte, 1);
                s.SouPla(10310, 1);
                s.ObjPreSho(15093, 0);
            }
            break;
        default: break;
    }
}

// ---- timers

// Timer 102: the page 12010 shows the stage that variable 10027 names.
void ShowStage(aStoryApi& s) {
    const int stage = s.VarGetByte(10027);
    // This must come before the page change, and it also keeps the index into kShown within the
    // array.
    if (stage < 1 || stage > 4) return;
    s.SouPla(10584, 1);
    s.LocSetAct(12010, 0);
    s.VarSetByte(10046, 1);
    s.ObjSetAccOff(15043);
    // The presentation of object 15043 by stage: stage 2 shows 3 and stage 4 shows 12. Entry 0 is
    // only a filler, as stages start at 1.
    static const int kShown[5] = {0, 0, 3, 9, 12};
    switch (stage) {
        case 1: s.ObjSetAccOn(15042, 0, 0); break;
        case 2:
            if (s.BagIsIn(5076)) {
                // Presentation 4 is not among those hidden below, so it stays visible together
                // with presentation 3.
                s.ObjPreSho(15043, 4);
                s.ObjSetAccOn(15042, 4, 5);
            } else {
                s.ObjSetAccOn(15042, 3, 3);
            }
            break;
        case 3: s.ObjSetAccOn(15042, 10, 10); break;
        case 4: s.ObjSetAccOn(15042, 13, 13); break;
    }
    // Every stage's presentation is hidden first, so going from stage 2 to stage 3 leaves 9
    // visible without 3 behind it.
    for (int p : {0, 3, 9, 12}) s.ObjPreHid(15043, p);
    s.ObjPreSho(15043, kShown[stage]);
    if (stage == 4) {
        s.ObjPreHid(15047);
        s.ObjSetAccOff(15047, 2, 2);
        s.ObjSetAccOn(15047, 1, 2);
    }
}

// Timers 104 and 106: one more presentation of the object each firing, the first few with an
// object for the bag, until the last one is shown.
struct aReveal {
    // The field things is the highest counter value that still gives an object, not a count: 4
    // covers the values 0 to 4, five objects. The field last is the presentation after which the
    // timer stops.
    int timer, firstThing, things, sound, object, last;
};
// From a counter of 0, timer 104 fires eight times and gives 5104 to 5108 on the first five; timer
// 106 fires five times and gives 5109 to 5113, one on each.
constexpr aReveal kReveals[] = {
    {104, 5104, 4, 219, 15048, 8},
    {106, 5109, 4, 10586, 15046, 5},
};

void Reveal(aStoryApi& s, const aReveal& r) {
    // Both reveals count with this one variable, so one must finish before the other starts. The
    // object is taken before the counter goes up and the presentation after it: the first firing
    // of timer 104 adds 5104 and shows presentation 1.
    int& c = space01::gHandOut;
    if (c <= r.things) s.BagAdd(r.firstThing + c, 1);
    ++c;
    s.SouPla(r.sound, 1);
    s.ObjPreSho(r.object, c);
    if (c >= r.last) {
        s.TimSto(r.timer);
        // The next reveal, of either timer, relies on starting from 0.
        c = 0;
        s.ObjSetAccOn(15125);
    }
}

// Timer 105: object 15117 takes the shaders from variable 38 on, one a firing, over variable 39
// of them; when variable 37 asks for it, the cycle starts again over the shaders 900 to 902.
void CycleShaders(aStoryApi& s) {
    int& step = space01::shaderStep;
    const int base = s.VarGetDwrd(38), count = s.VarGetDwrd(39);
    // The test of count also keeps the remainder below from dividing by zero. With base 900 and
    // count 3, step 2 wraps to 0 and shows shader 900.
    if (base > 0 && count > 0) {  // no shaders to cycle over: the step stays
        step = (step + 1) % count;
        s.ObjPreSet3DSha(15117, 0, base + step);
    }
    // Tested after the step has moved on, so a request waits for the end of the cycle: with a
    // count of 10 and the step at 4, the sixth firing from then makes the change. Clearing
    // variable 37 makes each request count once. The step stays 0, so the next firing shows shader
    // 901.
    if (s.VarGetByte(37) == 1 && step == 0) {
        s.TimSto(105);
        step = 0;
        s.VarSetDwrd(38, 900);
        s.VarSetDwrd(39, 3);
        s.VarSetByte(37, 0);
        s.TimSta(105, 66);
    }
}

// Timer 109, by the door being passed: the door opens; for a walk-through the approach stops,
// the next room shows and the walk through the door begins.
constexpr aStepRow kDoorOpenings[] = {
    {1, {{aOp::kShow, 15005, 0}, {aOp::kOpenSound}}},
    {2,
     {{aOp::kStop, kPlayer, 1086}, {aOp::kOpenSound}, {aOp::kView, 10101}, {aOp::kOff, 10013}, {aOp::kOff, 10012},
      {aOp::kPlay, kPlayer, 1083}}},
    {3, {{aOp::kShow, 15003, 0}, {aOp::kOff, 10008}, {aOp::kOff, 10009}, {aOp::kOpenSound}}},
    {4,
     {{aOp::kCamerasOff}, {aOp::kStop, kPlayer, 1045}, {aOp::kView, 10102}, {aOp::kOff, 10008}, {aOp::kOff, 10007},
      {aOp::kOpenSound}, {aOp::kPlay, kPlayer, 1046}}},
    {5, {{aOp::kShow, 15007, 0}, {aOp::kOff, 10019}, {aOp::kOff, 10020}, {aOp::kOpenSound}}},
    {6,
     {{aOp::kCamerasOff}, {aOp::kStop, kPlayer, 1105}, {aOp::kStop, 5033, 1995}, {aOp::kView, 10104},
      {aOp::kShow, 15007, 0}, {aOp::kOff, 10019}, {aOp::kOff, 10018}, {aOp::kOpenSound}, {aOp::kPlay, kPlayer, 1106},
      {aOp::kPlay, 5033, 1996}}},
    {7, {{aOp::kOpenSound}, {aOp::kOff, 10010}, {aOp::kShow, 15004, 0}}},
    {8,
     {{aOp::kCamerasOff}, {aOp::kShow, 15002, 0}, {aOp::kOff, 10005}, {aOp::kOff, 10006}, {aOp::kOpenSound},
      {aOp::kPlay, kPlayer, 1023}}},
    {9,
     {{aOp::kCamerasOff}, {aOp::kStop, kPlayer, 1025}, {aOp::kView, 10101}, {aOp::kShow, 15002, 0}, {aOp::kOff, 10005},
      {aOp::kOff, 10004}, {aOp::kOpenSound}, {aOp::kPlay, kPlayer, 1026}}},
    {10, {{aOp::kShow, 15006, 0}, {aOp::kOff, 10016}, {aOp::kOff, 10017}, {aOp::kOpenSound}}},
    {11,
     {{aOp::kCamerasOff}, {aOp::kStop, kPlayer, 1095}, {aOp::kView, 10103}, {aOp::kShow, 15006, 0}, {aOp::kOff, 10016},
      {aOp::kOff, 10015}, {aOp::kOpenSound}, {aOp::kPlay, kPlayer, 1096}}},
    {12, {{aOp::kShow, 15008, 0}, {aOp::kOff, 10022}, {aOp::kOff, 10023}, {aOp::kOpenSound}}},
    {13,
     {{aOp::kCamerasOff}, {aOp::kStop, kPlayer, 1115}, {aOp::kView, 10104}, {aOp::kShow, 15008, 0}, {aOp::kOff, 10022},
      {aOp::kOff, 10021}, {aOp::kOpenSound}, {aOp::kPlay, kPlayer, 1116}}},
    {14, {{aOp::kShow, 15009, 0}, {aOp::kOff, 10025}, {aOp::kOff, 10026}, {aOp::kOpenSound}}},
    {15,
     {{aOp::kCamerasOff}, {aOp::kStop, kPlayer, 1125}, {aOp::kView, 10103}, {aOp::kShow, 15009, 0}, {aOp::kOff, 10025},
      {aOp::kOff, 10024}, {aOp::kOpenSound}, {aOp::kPlay, kPlayer, 1126}}},
    {16, {{aOp::kShow, 15011, 0}, {aOp::kOff, 10031}, {aOp::kOff, 10032}, {aOp::kOpenSound}}},
    {17,
     {{aOp::kStop, kPlayer, 7035}, {aOp::kView, 10710}, {aOp::kShow, 15011, 0}, {aOp::kOff, 10031}, {aOp::kOff, 10030},
      {aOp::kOpenSound}, {aOp::kPlay, kPlayer, 7036}}},
};

void StopSoundMachine(aStoryApi& s) {
    // The Escape key rule of space 1 lists the same four effects, so a change here is needed there
    // too.
    for (int effect : {376, 391, 385, 374}) s.SouSto(effect, kStopReason);
}

// Timers 111 and 112 end the same way.
void FinishObject15038(aStoryApi& s) {
    s.ObjPreHid(15038, 15);
    s.ObjPreSho(15038, 16);
    // The variable takes the number of the presentation just shown; the two must change together.
    s.VarSetByte(10011, 16);
    s.ObjSetAccOn(15038, 7, 7);
    s.ObjPreHid(15038, 10);
    // Sound 10626 is the one the chain table starts after 10645.
    s.SouSto(10626, kStopReason);
}

// Timers 104, 105 and 106 keep firing until their own functions stop them; the other cases stop
// their timer first and so run once per start. The stop comes before the work so that it cannot
// cancel a new start made by that work, as in timer 100.
void TimerFired(aStoryApi& s, int timer) {
    switch (timer) {
        case 100:
            // A sound that comes back every 15 to 25 seconds in two views once variable 42 is set.
            s.TimSto(100);
            if ((s.LocIsAct(10104) || s.LocIsAct(10103)) && s.VarGetByte(42) > 0) {
                s.SouSetVol(10354, 90);
                s.SouPla(10354, 1);
            }
            // Started again even when nothing was played, so the sound can return once the player
            // is back in one of the two views.
            s.TimSta(100, 15000 + s.GetRandom(10000));
            break;
        case 101:
            s.TimSto(101);
            // The change to the view in variable 10077 is dropped if the player has meanwhile left
            // the view in variable 10078.
            if (s.GetLocAct() == s.VarGetDwrd(10078)) s.LocSetAct(s.VarGetDwrd(10077), 0);
            break;
        case 102:
            s.TimSto(102);
            ShowStage(s);
            break;
        case 104: Reveal(s, kReveals[0]); break;
        case 105: CycleShaders(s); break;
        case 106: Reveal(s, kReveals[1]); break;
        case 107:
            s.TimSto(107);
            // One timer serves several views. The pointer rule uses 15069 as the lens of page
            // 12027 and 15071 as that of page 12029; the last branch does not test its view and
            // runs for whatever the first two leave.
            if (s.LocIsAct(12027)) {
                s.ObjSetAccOn(15069);
                s.ObjPreSho(15069);
            } else if (s.LocIsAct(10501)) {
                ScreenFadeOut(255, 255, 255, 0.1f, 1);
                // The twelve objects appear between the two white fades, so they are all there
                // when the picture returns.
                for (int object = 15057; object <= 15068; ++object) s.ObjPreSho(object);
                ScreenFadeIn(255, 255, 255, 0.5f, 1);
                s.SedSta(10175);
            } else {
                s.ObjSetAccOn(15071);
                s.ObjPreSho(15071);
            }
            break;
        case 108:
            // The pointer rule may stop this timer before it fires, when the pointer moves onto
            // object 15124 or 15125 with no document open.
            s.TimSto(108);
            if (s.VarGetByte(10044) == 3) {
                s.ObjPreHid(15109);
                s.ObjPreSho(15109, 1);
                s.SouPlaSub(10031, 1);
            }
            break;
        case 109:
            s.TimSto(space01::kDoorTimer);
            // Door 4, for example, stops the approach 1045, shows view 10102 and starts sequence
            // 1046. A door number without a row opens nothing.
            if (const aStepRow* row = space01::FindRow(kDoorOpenings, s.VarGetDwrd(space01::kDoorBeingPassed)))
                space01::RunSteps(s, row->steps);
            break;
        case 110:
            s.TimSto(110);
            s.LocSetAct(12009, 0);
            break;
        case 111:
            s.TimSto(111);
            FinishObject15038(s);
            break;
        case 112:
            s.TimSto(112);
            // Timer 111 has the same ending, so it is stopped as well and cannot repeat it after
            // this one.
            s.TimSto(111);
            FinishObject15038(s);
            break;
        case 113:
            s.TimSto(113);
            StopSoundMachine(s);
            break;
        default: break;
    }
}

}  // namespace

int aGameZone_01::GameSoundEnd(aEvent e) {
    // Without this test, stopping a line on purpose could start the next line of its chain or a
    // story step that belongs to its natural end.
    if (SoundEndedByItself(e.p3)) SoundEnded(*this, e.p1);
    return 0;
}

int aGameZone_01::GameTimer(aEvent e) {
    TimerFired(*this, e.p1);
    return 0;
}

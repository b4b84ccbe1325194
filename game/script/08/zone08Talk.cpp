// Muvellina's scene in space 8: the timed talks during the countdown, her entrance after the
// defusal, the long conversation of sequence 86000 whose choices and voice lines move both
// characters, and the timers of the scene. The story clock is timer 800 (one tick a minute).
#include "game/script/08/aGameZone_08.h"

namespace space08 {
namespace {

constexpr int M = AOBJ_Muvellina;
constexpr int kTalkSequence = 86000, kTalkGroup = 80019;
constexpr int kMuvellinaIdle = 0x310000BD;
// Dword variable in which GameSeduction notes the number of a reported line before handling it.
// Timer 808 reads it back: a value still at 80060 means that no later line was reported within
// that second.
constexpr int kLastLine = 80077;

void Offer(aStoryApi& s, int element) { s.ChoSetAct(kTalkSequence, kTalkGroup, element); }
void Talk(aStoryApi& s) { s.SedSta(kTalkSequence); }
// The talk goes on with the element offered among its choices.
void OfferAndTalk(aStoryApi& s, int element) {
    // The element is switched on before the sequence starts, so that 86000 already finds it among
    // its choices. Cases that call Offer and Talk separately put other steps between the two but
    // keep this order.
    Offer(s, element);
    Talk(s);
}
using zonerules::View;
void PlayerSeq(aStoryApi& s, int sequence) { s.ActorSeqPlay(kPlayer, sequence); }
void MuvellinaSeq(aStoryApi& s, int sequence) { s.ActorSeqPlay(M, sequence); }
void ResetPlayer(aStoryApi& s) { s.ActorReset(kPlayer); }
void MuvellinaIdle(aStoryApi& s) { s.ActorAddDefaultMove(M, kMuvellinaIdle, 0); }
void Expression(aStoryApi& s, int expression) { s.ActorSetExpression(kPlayer, expression); }
// An animation of the player's upper body (channel 1), once; with an event value its end is reported.
void Gesture(aStoryApi& s, int source, int eventValue = 0) {
    s.ActorPlayAnimation(kPlayer, source, 1, 1.0f, 0, eventValue ? 17 : 0, 0, eventValue ? kPlayer : 0, eventValue);
}
// The control panel's and the leave strip's hot spots.
void PanelUsable(aStoryApi& s, bool on) {
    // The casts bring both entries to one type, which a braced list in a range-for needs before it
    // compiles.
    for (int object : {static_cast<int>(AOBJ_08_ControlPanel), static_cast<int>(kLeaveStrip)})
        on ? s.ObjSetAccOn(object) : s.ObjSetAccOff(object);
}
// The panel page comes up with the player looking at it.
void LookAtPanel(aStoryApi& s) { PlayerLooksAt(s, 537, 157, -418); }
// To the panel's page, the player looking at it; the panel's and the leave strip's hot spots close.
void ToThePanel(aStoryApi& s) {
    PanelUsable(s, false);
    View(s, 89621);
    LookAtPanel(s);
}
// Back in the hall with the panel page put away and the panel's hot spots open.
void BackFromThePanel(aStoryApi& s) {
    View(s, 80102);
    s.LocSetDeAct(89621);
    PanelUsable(s, true);
}

// A timed talk begins: the player stops, the look and ladder spots close. On entering a room
// the player stops before the talk starts; at the clock's minute the talk starts first.
void StartTimedTalk(aStoryApi& s, int sequence, bool stopFirst = true) {
    if (stopFirst) KeyFocusOff(s);
    s.SedSta(sequence);
    if (!stopFirst) KeyFocusOff(s);
    ChoiceDisplayPlaced(s);
    LookCollidersOff(s);
    CollidersOff(s, {80031, 80032});
}

// The spots of the rooms open again after a talk; the ladder's only while it can be taken.
void RoomsOpenAgain(aStoryApi& s, bool whileLadderStands) {
    LookCollidersOn(s);
    if (Byte(s, kToolsHeld) == 0) s.AccSetOn(80031);
    if ((Byte(s, kKeyTaken) == 1 || Byte(s, kToolsHeld) == 1) && (!whileLadderStands || Byte(s, 80057) == 0)) {
        s.AccSetOn(80032);
        CollidersOff(s, {80030, 80906});
    }
    KeyFocusOn(s);
}

int ClockTicks(aStoryApi& s) { return s.TimGetNumOfExe(kStoryClock); }

// Whether a timed talk may begin: the player free, in one of the four rooms.
bool TalkMayBegin(aStoryApi& s) {
    // The range keeps a talk from starting over a page such as 89621 or in the later views 80105
    // and 80106, which all lie outside 80101 to 80104.
    const int at = s.GetLocAct();
    return Byte(s, kLookingOrActing) == 0 && at >= 80101 && at <= 80104;
}

void Choice(aStoryApi& s, int choice) {
    switch (choice) {
        case 80020:
            OfferAndTalk(s, 1);
            ResetPlayer(s);
            PlayerSeq(s, 8336);
            MuvellinaIdle(s);
            s.ActorSetDefaultMoveTime(M, 0);
            s.ActorAddDefaultMove(M, 0, 0x31000071, 1.0f, 100.0f, 0);
            View(s, 80101);
            break;
        case 80025:
            Offer(s, 4);
            MuvellinaIdle(s);
            PlayerSeq(s, 8338);
            Talk(s);
            break;
        case 80027:
            OfferAndTalk(s, 6);
            View(s, 80103);
            break;
        case 80028:
            Offer(s, 7);
            PlayerSeq(s, 8332);
            View(s, 80102);
            Talk(s);
            break;
        case 80029:
            Offer(s, 8);
            PlayerSeq(s, 8340);
            MuvellinaIdle(s);
            Talk(s);
            View(s, 80101);
            break;
        case 80031:
            Offer(s, 9);
            PlayerSeq(s, 8334);
            Talk(s);
            View(s, 80102);
            break;
        case 80032:
            Offer(s, 10);
            PlayerSeq(s, 8335);
            MuvellinaIdle(s);
            Talk(s);
            View(s, 80101);
            break;
        case 80039:
            Offer(s, 2);
            PlayerSeq(s, 8337);
            Talk(s);
            break;
        // This choice neither offers an element nor starts the sequence; 80055 and 80063 below
        // don't either. For those two the lines of the same number in ConversationLine call Talk.
        case 80040:
            ChoiceDisplayPlaced(s);
            View(s, 80101);
            break;
        case 80055: PlayerSeq(s, 8335); break;
        case 80059:
            OfferAndTalk(s, 3);
            PlayerSeq(s, 8346);
            break;
        case 80061:
            OfferAndTalk(s, 5);
            View(s, 80102);
            break;
        case 80063: PlayerSeq(s, 8332); break;
        // These three lead to the same elements as 80029, 80031 and 80032, namely 8, 9 and 10, but
        // without a player sequence or a change of view. 80067 takes the last arm of the
        // expression, so a label added here would get 10 unless it has its own test.
        case 80064: case 80065: case 80067:
            OfferAndTalk(s, choice == 80064 ? 8 : choice == 80065 ? 9 : 10);
            break;
        default: break;
    }
}

// Lines of the first scene and of the two timed talks.
bool CountdownLine(aStoryApi& s, int line) {
    // The answer tells GameSeduction whether the line was handled. On true ConversationLine isn't
    // called, so a number given a case here hides a case of the same number there; at present the
    // two switches share none.
    switch (line) {
        case 80001:
            s.VarSetDwrd(AVAR_DWRD_08_BackTo, s.GetLocAct());
            PlayerLooksAt(s, 555, 155, -430);
            s.ActorTransformBone(kPlayer, 0.9f, 0.9f);
            LookCollidersOff(s);
            break;
        case 80002:
            PlayerSeq(s, 8309);
            PlayerLooksAt(s, 555, 128, -415);
            break;
        case 80003:
            ResetPlayer(s);
            View(s, s.VarGetDwrd(AVAR_DWRD_08_BackTo));
            Expression(s, 1);
            PlayerSeq(s, 8318);
            break;
        case 80004:  // the "defuse" music
            BackFromThePanel(s);
            s.SouSetVol(416, 90);
            s.SouPlaImm(416, 2);
            StopSound(s, 415);
            PlayerLooksAt(s, 507, 157, -400);
            Expression(s, 2);
            break;
        case 80006:
            Gesture(s, 0x3100009B);
            View(s, 80102);
            PlayerLooksAt(s, 566, 143, -418);
            Expression(s, 1);
            break;
        case 80008:
            s.ActorSetLookAtOff(kPlayer);
            Gesture(s, 0x3100009C, 801);
            PlayerLooksAt(s, 548, 143, -425);
            Expression(s, 0);
            break;
        case 80009:  // the end of the first scene
            SetByte(s, AVAR_BYTE_08_Smoke_Dialog, 2);
            CollidersOn(s, {80905, 80020, 80019});
            CollidersOff(s, {80952, 80027});
            s.AccSetLookAtOff(80027);
            s.SetAutoCamerasOff();
            View(s, 80101);
            ResetPlayer(s);
            s.ActorSetLookAtOff(kPlayer);
            s.AccSetLookAtOff(80023);
            LookCollidersOn(s);
            CollidersOn(s, {80031, 80038});
            KeyFocusOn(s);
            // At 6 the next tick would be 7, past the window of 3 to 6 in which the clock starts
            // 82000, so the talk begins here at once and the key focus just given is taken back.
            // At 3 or 4 nothing happens here, as a later tick or a room entered can still bring
            // it.
            if (ClockTicks(s) == 5 || ClockTicks(s) == 6) {
                KeyFocusOff(s);
                s.SedSta(82000);
            }
            break;
        case 80011:
            ActionIconHide();
            LookAtPanel(s);
            break;
        case 80012:
            LookAtPanel(s);
            BackFromThePanel(s);
            break;
        // Timer 821 gives the player control again after a second: key focus on, the block lifted,
        // the actor reset.
        case 80013: s.TimSta(821, 1000); break;
        case 80014:  // the second talk opens the panel
            ActionIconHide();
            ChoiceDisplayPlaced(s);
            LookCollidersOff(s);
            s.AccSetOff(80031);
            ToThePanel(s);
            // This mark is what TimedTalksOnEntry tests, so entering another room doesn't begin
            // 83000 a second time.
            SetByte(s, kTalk83Done, 1);
            break;
        case 80043:
            KeyFocusOff(s);
            PlayerLooksAt(s, 555, 128, -415);
            break;
        case 80044:
            ResetPlayer(s);
            PlayerSeq(s, 8310);
            break;
        case 80045:
            ToThePanel(s);
            break;
        case 80046:
            PlayerLooksAt(s, 540, 140, -344);
            PlayerSeq(s, 8319);
            break;
        case 80047:
        case 80048:
            if (Byte(s, 80040) == 1) Gesture(s, line == 80047 ? 0x31000096 : 0x31000090);
            else ResetPlayer(s);
            if (line == 80048) PlayerLooksAt(s, 540, 140, -344);
            break;
        case 80051:
            PanelUsable(s, false);
            View(s, 89621);
            s.ActorSetLookAtOff(kPlayer);
            break;
        case 80053:  // time is up
            SoundNow(s, 443);
            s.MoviePlay("A08_Dax_E01", 0, 0);
            s.GameOver(801);
            break;
        case 80085:  // the end of the first timed talk
            s.ActorSetLookAtOff(kPlayer);
            SetByte(s, kTalk82Done, 1);
            RoomsOpenAgain(s, true);
            // Byte 80057 at 1 is the case in which RoomsOpenAgain has just held back 80032; 80035
            // opens in its place.
            if (Byte(s, 80057) == 1) s.AccSetOn(80035);
            break;
        case 80086:
            BackFromThePanel(s);
            RoomsOpenAgain(s, false);
            break;
        default: return false;
    }
    return true;
}

// Muvellina's eyes on a point: her own look ended first.
void MuvellinaLooksAt(aStoryApi& s, float x, float y, float z) {
    s.ActorSetLookAtOff(M);
    s.ActorSetLookAtPos(M, aVarVec4{x, y, z, 0});
}

// Lines of the conversation after the defusal.
void ConversationLine(aStoryApi& s, int line) {
    switch (line) {
        case 80005: case 80007: case 80019: case 80049: case 80050: ResetPlayer(s); break;
        case 80015:  // Muvellina comes in
            ActionIconHide();
            View(s, 80102);
            CollidersOff(s, {80900, 80901, 80903, 80904, 80905, 80033, 80906, 80032});
            // First link of a chain of timers. AtTheDoor runs after 1000, Entrance 1500 later and
            // again 2000 after that, so about 4.5 seconds pass before the conversation restarts.
            // Byte 80026, set below, makes that last step choose 86000.
            s.TimSta(815, 1000);
            SetByte(s, AVAR_BYTE_08_Muvellina, 0);
            SetByte(s, 80026, 1);
            break;
        case 80016:
            ActionIconHide();
            LookCollidersOff(s);
            s.AccSetOff(80032);
            Gesture(s, 0x3100009A);
            View(s, 80103);
            SetByte(s, kScene, 1);
            break;
        case 80020:
            OfferAndTalk(s, 1);
            PlayerSeq(s, 8336);
            MuvellinaIdle(s);
            View(s, 80101);
            break;
        case 80021:
            ResetPlayer(s);
            PlayerSeq(s, 8344);
            View(s, 80102);
            break;
        case 80025:
            Offer(s, 4);
            ResetPlayer(s);
            PlayerSeq(s, 8338);
            Talk(s);
            break;
        case 80026:
            Talk(s);
            ResetPlayer(s);
            PlayerSeq(s, 8338);
            break;
        case 80027:
            s.ActorReset(M);
            OfferAndTalk(s, 6);
            PlayerSeq(s, 8347);
            break;
        case 80028:
            Offer(s, 7);
            ResetPlayer(s);
            Talk(s);
            break;
        case 80029:
            Offer(s, 8);
            s.ActorReset(M);
            ResetPlayer(s);
            PlayerSeq(s, 8340);
            Talk(s);
            View(s, 80101);
            break;
        case 80031:
            Offer(s, 9);
            ResetPlayer(s);
            PlayerSeq(s, 8334);
            Talk(s);
            break;
        case 80032:
            Offer(s, 10);
            ResetPlayer(s);
            Talk(s);
            View(s, 80101);
            break;
        case 80036: case 80069: case 80079: View(s, 80102); break;
        case 80037:
            s.AgentAddGoAt(M, 1, 0, 1);
            s.AgentStart(M);
            View(s, 80106);
            KeyFocusOn(s);
            SetByte(s, kScene, 3);
            break;
        case 80039:
            s.ActorReset(M);
            OfferAndTalk(s, 2);
            break;
        case 80040:
            ActionIconHide();
            SetByte(s, kScene, 2);
            CollidersOff(s, {80900, 80901, 80903, 80904, 80905, 80029, 80906, 80032});
            View(s, 80101);
            // AtTheDoor shows presentation 0 of the door and Entrance swaps it for 1, so both have
            // to be hidden here to leave neither standing.
            s.ObjPreHid(kInsideDoor, 0);
            s.ObjPreHid(kInsideDoor, 1);
            break;
        case 80041:
            // Element 0 is switched off before Talk, so that the sequence no longer offers it when
            // it runs on. The elements switched on by Offer are not switched off anywhere in these
            // cases.
            s.ChoSetDeAct(kTalkSequence, kTalkGroup, 0);
            MuvellinaSeq(s, 8033);
            Talk(s);
            View(s, 80102);
            ResetPlayer(s);
            break;
        case 80052:
            PlayerSeq(s, 8320);
            View(s, 80102);
            s.SedReSta(kTalkSequence);
            break;
        case 80055:
            MuvellinaSeq(s, 8035);
            s.ActorSetLookAtOff(M);
            Talk(s);
            break;
        case 80058:
            MuvellinaSeq(s, 8044);
            View(s, 80102);
            break;
        // The braces are needed because of the constant declared inside: without them the jumps to
        // later case labels would cross its initialization.
        case 80059: {
            View(s, 80102);
            MuvellinaSeq(s, 8043);
            s.ActorSetLookAtOff(kPlayer);
            const aVarVec4 at = s.ActorGetPosition(M);
            s.VarSetVec(kMuvellinaTarget, at.x, at.y + 12, at.z);
            s.ActorSetLookAtPos(kPlayer, s.VarGetVec(kMuvellinaTarget));
            break;
        }
        case 80060:
            View(s, 80102);
            s.TimSta(808, 1000);
            Talk(s);
            break;
        case 80061:
            OfferAndTalk(s, 5);
            View(s, 80102);
            break;
        case 80062:
            View(s, 80102);
            s.ActorSetLookAtOff(M);
            s.ActorSetLookAtOff(kPlayer);
            MuvellinaSeq(s, 8037);
            View(s, 80102);
            Talk(s);
            break;
        case 80063:
            MuvellinaSeq(s, 8038);
            Talk(s);
            break;
        case 80064:
            MuvellinaSeq(s, 8039);
            Talk(s);
            View(s, 80102);
            break;
        case 80066:
            View(s, 80102);
            MuvellinaLooksAt(s, 575, 155, -370);
            break;
        case 80067:
            s.ActorReset(M);
            MuvellinaSeq(s, 8041);
            Talk(s);
            break;
        case 80068:
            MuvellinaSeq(s, 8042);
            Talk(s);
            break;
        case 80070: View(s, 80105); break;
        case 80071:
            View(s, 80105);
            s.TimSta(820, 2000);
            break;
        case 80072:
            s.ActorAddTurn(M, 122);
            s.ActorSetLookAtChar(M, kPlayerCharacter);
            View(s, 80105);
            PlayerSeq(s, 8349);
            s.ActorSetLookAtChar(kPlayer, kMuvellinaCharacter);
            break;
        case 80073:  // she leaves; the story goes on
            // She stays visible for another 1.5 seconds; Gone then hides her model and clears the
            // player's look.
            s.TimSta(810, 1500);
            SetByte(s, AVAR_PROGRESS, 9);
            StartChapterOrHint(6);
            s.AccSetOn(80014);
            CollidersOff(s, {80955, 80952});
            // Only part of what the scene closed comes back here: 80900, 80902 and 80904 are not
            // in the list.
            CollidersOn(s, {80901, 80903, 80905, 80906});
            Expression(s, 0);
            break;
        case 80082:
            MuvellinaSeq(s, 8034);
            Talk(s);
            break;
        default: break;
    }
}

// Timer 803: Muvellina walks in through her agent, then the conversation begins.
void Entrance(aStoryApi& s) {
    // The byte counts the steps of the entrance. Step 0 sets her walking and moves it to 1; step 1
    // starts the talk and arms no further timer, which ends the chain. With another value the
    // timer does nothing.
    const int step = Byte(s, AVAR_BYTE_08_Muvellina);
    if (step == 0) {
        SetByte(s, AVAR_BYTE_08_Muvellina, 1);
        s.AccSetOff(80020);
        s.TimSta(ATIMER_08_THREE, 2000);
        s.ActorSetSmoothMovement(M);
        s.ActorSetMoveAnis(M, 0x310000A0, 0x31000008, 0x31000009, 0x3100000A);
        s.ActorSetMoverMode(M, 1);
        s.AgentAddGoAt(M, 7, 0, 1);
        s.AgentStart(M);
        CollidersOff(s, {80900, 80901, 80902, 80903, 80904, 80905, 80906});
    } else if (step == 1) {
        s.ObjPreHid(kInsideDoor, 0);
        s.ObjPreSho(kInsideDoor, 1);
        View(s, 80102);
        s.SedReSta(Byte(s, 80026) == 1 ? kTalkSequence : 85000);
        s.AccSetOff(80035);
        KeyFocusOff(s);
    }
}

// Timer 810: she has gone.
void Gone(aStoryApi& s) {
    s.ObjPreHid(M, 0);
    // Hidden first, then moved to a height of -90, far below the 127.99 at which AtTheDoor places
    // her.
    s.ObjPreSetPos(M, 0, 0, -90, 0);
    EitherSound(s, 318);
    s.ActorSetLookAtOff(kPlayer);
    s.ActorStopAnimation(kPlayer);
    ResetPlayer(s);
    AddDBase("CS", 15);
    View(s, 80102);
    SpotOn(s, kLeaveStrip, 0);
}

// Timer 815: she stands at the door of the hall.
void AtTheDoor(aStoryApi& s) {
    s.ObjPreSho(kInsideDoor, 0);
    View(s, 80101);
    s.ObjPreSho(M, 0);
    Place(s, M, 553, 127.99f, -430, 0);
    s.ActorSetLookAtChar(M, kPlayerCharacter);
    s.TimSta(ATIMER_08_THREE, 1500);
    // Entrance must find 0 when the timer started above fires, or it would skip her walk and go
    // straight to the talk.
    SetByte(s, AVAR_BYTE_08_Muvellina, 0);
    KeyFocusOff(s);
}

// The story clock's minute: the timed talks, the film between them, and the end.
void StoryClockTick(aStoryApi& s) {
    // One branch runs per tick. Tick 4 starts 82000 if that talk wasn't held and plays the film if
    // it was; tick 7 starts 83000, provided 82000 was held. In the other cases, such as a busy
    // player, kScene above 0 or tick 9, TimeUpOnTick gets the tick.
    const int ticks = ClockTicks(s);
    const bool early = ticks >= 3 && ticks <= 6, late = ticks == 7 || ticks == 8;
    const bool free = Byte(s, kScene) == 0 && TalkMayBegin(s);
    if (free && Byte(s, kTalk82Done) == 0 && early) {
        StartTimedTalk(s, 82000, false);
    } else if (free && Byte(s, kTalk82Done) == 1 && early) {
        LookCollidersOff(s);
        s.MoviePlay("E03A06S02AN02_CAR", 0, 0);
    } else if (free && Byte(s, kTalk82Done) == 1 && late) {
        KeyFocusOff(s);
        s.SedSta(83000);
        ChoiceDisplayPlaced(s);
        LookCollidersOff(s);
    } else {
        TimeUpOnTick(s);
    }
}

}  // namespace

void TimedTalksOnEntry(aStoryApi& s) {
    const int ticks = ClockTicks(s);
    // Unlike the clock, 83000 depends here on its own mark and not on kTalk82Done. A player who
    // enters at tick 7 without having had 82000 still gets 83000, while StoryClockTick would pass
    // that tick to TimeUpOnTick.
    const bool free = Byte(s, kScene) == 0 && Byte(s, kLookingOrActing) == 0;
    if (free && Byte(s, kTalk82Done) == 0 && ticks >= 3 && ticks <= 6) StartTimedTalk(s, 82000);
    if (free && Byte(s, kTalk83Done) == 0 && ticks >= 6 && ticks <= 8) StartTimedTalk(s, 83000);
}

bool TalkTimer(aStoryApi& s, int timer) {
    // The clock is not stopped, since its count of ticks drives the talks. The timers below are
    // stopped as they fire and so act once per start. False means that the timer belongs to none
    // of these cases.
    if (timer == kStoryClock) {
        StoryClockTick(s);
        return true;
    }
    switch (timer) {
        case ATIMER_08_THREE:
            // Stopped before Entrance runs, because its first step starts this same timer again.
            // With the two lines swapped, the stop would cancel that start and the second step
            // would not come.
            s.TimSto(timer);
            Entrance(s);
            break;
        case 808:
            s.TimSto(timer);
            // One second after line 80060, unless another line has ended since.
            if (s.VarGetDwrd(kLastLine) == 80060) MuvellinaSeq(s, 8036);
            break;
        case 810:
            s.TimSto(timer);
            Gone(s);
            break;
        case 815:
            s.TimSto(timer);
            AtTheDoor(s);
            break;
        case 820:
            s.TimSto(timer);
            MuvellinaSeq(s, 8045);
            break;
        case 821:
            s.TimSto(timer);
            KeyFocusOn(s);
            s.ActorBlocked(kPlayer, 0);
            ResetPlayer(s);
            break;
        default: return false;
    }
    return true;
}

}  // namespace space08

using namespace space08;

int aGameZone_08::GameSeduction(aEvent e) {
    switch (e.p1) {
        case 1: TimSta(821, 500); break;  // a sequence ended: the player free again soon
        case 8: Choice(*this, e.p3); break;
        case 16:
            // Stored before the handlers run, so the variable already names the current line while
            // they work and when timer 808 later compares it.
            VarSetDwrd(kLastLine, e.p3);
            if (!CountdownLine(*this, e.p3)) ConversationLine(*this, e.p3);
            break;
        default: break;
    }
    return 0;
}

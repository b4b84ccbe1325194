// Space 10's tombstone puzzle and Joseph's grave: the player carries eight tombstones from the
// workbench to their graves in order, then digs Joseph's grave open with the shovel. The rules
// of every callback the puzzle uses are gathered here.
#include "game/engine/application/aApplication.h"
#include "game/script/10/zone10Families.h"
#include "game/script/aGameDef.h"

namespace space10 {
namespace {

// StoneLaid raises this once a stone is in its grave, so during a carry it is still the number of
// the stone in hand. At 8 it equals no grave number from 0 to 7, and LayStone refuses whatever
// page is open.
constexpr int kNextStone = 100069;   // TombinHands: the next stone to carry, 0 .. 8
constexpr int kOpenGrave = 100070;   // coffin: the grave whose page is open, 0 .. 7
constexpr int kLaid = 100072;        // TombonGrave: stones laid
// Stages: 1 once the eighth stone is laid, 2 and 3 as the dig deepens, 4 when GraveDug has run, 5
// on user code 1007. TombCollider tests it with >= 3, so the order of the numbers matters.
constexpr int kJosephGrave = 100073; // AVAR_BYTE_10_JosephGrave
// 3 while TombFrame watches the lift for the moment to cut it, 1 once the stone is taken, 0 after
// the last stone is laid. TombFrame does nothing below 2.
constexpr int kLiftWatch = 100076;
constexpr int kSceneFlag = 13;       // a global byte raised during the graveyard scene
constexpr int kTombstone = 100049, kShovel = 100050, kWorkbench = 100046, kDugGrave = 100043;
constexpr int kGraveSpots = 100950, kSecondSpots = 100940;
// Both are bases for sound numbers. The next stone's number is added to the first and the open
// grave's to the second, so grave lines run from 100825 to 100832 and stay clear of the stone
// lines from 100835.
constexpr int kStoneLines = 100835, kGraveLines = 100825;
constexpr int kCarryIdle = 0x310000a4, kJackIdle = 0x310000be, kLift = 0x31000085, kDig = 0x31000079;
constexpr int kPlayerCharacter = 0x32000001, kJackCharacter = 0x32000007;

void Grunt(aStoryApi& s) { Sound(s, 364 + s.GetRandom(3)); }

// The one who looks is named by object, the one looked at by character number, so the two kinds of
// id must not be swapped.
void LookAtEachOther(aStoryApi& s) {
    s.ActorSetLookAtChar(kJack, kPlayerCharacter);
    s.ActorSetLookAtChar(kPlayer, kJackCharacter);
}

// Companion 5029 put back in the graveyard, idle, at the place and heading given.
void PlaceJack(aStoryApi& s, float x, float y, float z, float heading) {
    s.ActorStopAnimation(kJack);
    s.ActorReset(kJack);
    s.ObjPreSho(kJack);
    s.ActorSetMoverMode(kJack, 4);
    s.ActorTransformBone(kJack, 1, 1);
    s.ActorAddDefaultMove(kJack, kJackIdle, 0);
    s.ObjPreSetPos(kJack, 0, x, y, z);
    s.ActorAdvance(kJack);
    s.ActorBlendingBreak(kJack);
    s.ObjPreSetOri(kJack, 0, heading);
}

// The player's normal moves back after carrying (run, jump and turns allowed again).
void FreeMoves(aStoryApi& s) {
    // Run and jump undo what CarrySetUp turned off. LayStone calls this for each stone accepted,
    // and GraveDug calls it again after the digging.
    s.ActorSetRun(kPlayer, 1);
    s.ActorSetJump(kPlayer, 1);
    s.ActorSetTurnLeft(kPlayer, 1);
    s.ActorSetTurnRight(kPlayer, 1);
}

// kTombPuzzle must be 1 for the scene to be set up. It then goes to 10 when the opening line ends,
// to 3 when stone 0 is taken, and to 2 at each later lift, so entering again after that does no
// more than the first two calls.
void EnterGraveyard(aStoryApi& s) {
    Remember(s);
    Go(s, 100504);
    if (Byte(s, kTombPuzzle) != 1) return;
    ZoneFlag(false);
    s.ActorStopAnimation(kJack);
    s.ActorReset(kJack);
    s.ActorAddDefaultMove(kJack, kJackIdle, 0);
    s.ObjPreSho(kJack);
    s.ActorSetMoverMode(kJack, 4);
    ActorPoseStart(kJack);
    ActorPoseDefaultMove(kJack);
    s.ActorStopAnimation(kPlayer);
    s.ActorReset(kPlayer);
    ActionIconShow(4);
    s.ActorBlocked(kPlayer, 1);
    s.ObjPreSetPos(kPlayer, 0, 1087.52f, 149.3f, 125.943f);
    s.ActorAdvance(kPlayer);
    s.ActorBlendingBreak(kPlayer);
    s.ObjPreSetOri(kPlayer, 0, 180);
}

// The locations whose graveyard music is raised when the scene starts.
constexpr int kGraveyardMusicPlaces[][2] = {{100501, 100501}, {100504, 100504}, {109613, 109614},
                                           {100001, 100008}, {100101, 100105}, {100109, 100109},
                                           {100106, 100108}};

// Sound 100007 drives what follows: its end reaches TombSoundEnd, which moves the puzzle on to 10.
// Timer 1011 merely changes the view while the line is spoken.
void OpeningLine(aStoryApi& s) {
    ActionIconHide();
    LookAtEachOther(s);
    s.ObjPreSetAsyKeyFocOff(kPlayer, 0);
    s.ActorSeqPlay(kPlayer, 10070);
    ActorPoseStart(kPlayer);
    ActorPoseDefaultMove(kPlayer);
    SetByte(s, kSceneFlag, 1);
    Sound(s, 100007);
    if (!s.SouIsPla(437)) {
        // Each pair is a first and last location, both included: {109613, 109614} covers two
        // locations, {100504, 100504} just one.
        for (const auto& r : kGraveyardMusicPlaces)
            for (int location = r[0]; location <= r[1]; ++location) s.SetSouLoc(location, 437, 2, 100, 0, 0, 0, 0);
        StopIfPlaying(s, 418);
        s.SouPlaImm(437, 2);
    }
    s.TimSta(1011, 1000);
}

// Sequence 10071 starts a chain that TombActor continues through 10072, 10073 and 10074, and the
// stone is taken during the last of them.
void FirstLift(aStoryApi& s) {
    ActionIconHide();
    LookAtEachOther(s);
    s.ObjPreSetAsyKeyFocOff(kPlayer, 0);
    s.ActorSeqPlay(kPlayer, 10071);
}

// Stones 1 to 7 join the lift chain at 10072. The step skipped, the end of 10071, blocks the
// player, and StoneLaid has already done that after the stone before.
void LaterLift(aStoryApi& s) {
    ActionIconHide();
    Go(s, 100504);
    s.ActorStopAnimation(kPlayer);
    s.ActorReset(kPlayer);
    s.ActorSetLookAtOff(kPlayer);
    if (ActorInPose(kPlayer)) {
        ActorPoseHold(kPlayer);
        s.BagResObj();
    }
    ActorPoseDefaultMove(kJack);
    SetByte(s, kTombPuzzle, 2);
    s.AccSetOff(100105);
    s.ActorSeqPlay(kPlayer, 10072);
    SayUnlessPlaying(s, kStoneLines + Byte(s, kNextStone));
}

// These settings last until LayStone accepts the stone and puts back the normal moves. A new
// restriction added here needs its reversal there or in FreeMoves.
void CarrySetUp(aStoryApi& s) {
    s.ActorAddDefaultMove(kPlayer, kCarryIdle, 2);
    s.ActorSetMoveAnis(kPlayer, kCarryIdle, 0x310000aa, 0x310000ab, 0x310000ac);
    s.ActorSetAniPair(kPlayer, 0x310000ad, 0x310000ae);
    s.ActorSetRun(kPlayer, 0);
    s.ActorSetJump(kPlayer, 0);
}

// The stone is up: the workbench shows one stone fewer, and the player stands before the graves.
void StoneTakenEnd(aStoryApi& s, int n) {
    SpotOn(s, kStrip, 0);
    // LaterLift has already started this line for stones 1 to 7, so it is not begun again if it is
    // still playing. FirstLift says nothing, so stone 0 gets its line here.
    SayUnlessPlaying(s, kStoneLines + n);
    // Presentation n gives way to n + 1: taking stone 0 swaps 0 for 1, and taking stone 7 swaps 7
    // for 8.
    s.ObjPreHid(kWorkbench, n, n);
    s.ObjPreSho(kWorkbench, n + 1, n + 1);
    SetByte(s, kLiftWatch, 1);
    CamerasOff(s);
    s.AccSetOff(100101);
    PlaceJack(s, 1075, 150, 255, 0);
    if (n == 7) {
        s.ObjPreSetOri(kJack, 0, -5);
    } else {
        // This has to follow PlaceJack, which sets the same bone transform back to 1, 1.
        s.ActorTransformBone(kJack, 0.9f, 0.9f);
        s.ActorSeqPlay(kJack, 10500);
    }
    s.ObjPreSetPos(kPlayer, 0, 1075, 150, 258);
    s.ObjPreSetOri(kPlayer, 0, 0);
    s.ActorSetLookAtChar(kJack, kPlayerCharacter);
    s.AccSetOff(100105);
    Go(s, 100004);
    s.ObjPreSetAsyKeyFocOn(kPlayer);
    // Releases the block set at the end of sequence 10071 or by StoneLaid, so the player can walk
    // the stone to a grave.
    s.ActorBlocked(kPlayer, 0);
    FadeIn(0.25f, 1);
}

void StoneTaken(aStoryApi& s) {
    Sound(s, 299);
    Grunt(s);
    const int n = Byte(s, kNextStone);
    // The tombstone object is fastened to the player once, at stone 0, and stays fastened until
    // LayStone detaches it at stone 7. In between it is just hidden when laid and shown again when
    // the next is lifted.
    if (n == 0) {
        s.ActorAddDefaultMove(kPlayer);
        s.Object3dSetParent(kTombstone, kPlayer, 24, 0, 0, 45, 0, 5, 0, 0, 0);
        CamerasOff(s);
        Grunt(s);
        s.ObjPreSho(kTombstone);
        for (int c : {100984, 100985, 100986}) s.AccSetOn(c);
        s.ActorSetColHands(kPlayer, 1);
        CarrySetUp(s);
        StoneTakenEnd(s, n);
        s.ActorSetLookAtChar(kPlayer, kJackCharacter);
        SetByte(s, kTombPuzzle, 3);
    } else if (n <= 7) {
        CarrySetUp(s);
        Grunt(s);
        s.ObjPreSho(kTombstone);
        StoneTakenEnd(s, n);
    }
}

void OpenGravePage(aStoryApi& s, int k) {
    s.AccSetOff(kGraveSpots + k);
    ActionIconHide();
    // The stone's own line is cut short so that it does not run over the grave's line started
    // below.
    StopIfPlaying(s, kStoneLines + Byte(s, kNextStone));
    SetByte(s, kBackCamera, 4);
    SetByte(s, kBackScene, 0);
    SetByte(s, kOpenGrave, k);
    s.ObjPreSho(100016, k);
    Sound(s, 215);
    s.LocSetAct(109630 + k);
    Remember(s);
    SayUnlessPlaying(s, kGraveLines + k);
}

void LayStone(aStoryApi& s) {
    const int n = Byte(s, kNextStone);
    // Stones go in order, and each fits the grave of its own number. With stone 3 in hand and page
    // 5 open, the refusal returns before anything is put down, so the player still carries stone
    // 3.
    if (n != Byte(s, kOpenGrave)) {
        Sound(s, 100017 + s.GetRandom(5));  // a refusal
        s.AccSetOn(100105);
        return;
    }
    Grunt(s);
    Sound(s, 299);
    s.ObjPreSho(100048, n);
    if (n == 7) {
        Sound(s, 100008);
        // The counters do not move yet. Timer 1031 calls StoneLaid after 4 seconds here, leaving
        // time for sound 100008, and after 1 second for the other stones.
        s.TimSta(1031, 4000);
        s.Object3dSetParent(kTombstone);
        s.ActorSetColHands(kPlayer, 0);
        s.ColSetLayOff(2, 120);
        s.ObjPreHid(kTombstone, 0);
        SetByte(s, kLiftWatch, 0);
    } else {
        s.TimSta(1031, 1000);
    }
    SpotOff(s, kStrip, 0);
    s.ObjPreHid(kTombstone, 0);
    s.ActorAddDefaultMove(kPlayer);
    s.ActorSetMoveAnis(kPlayer, 0x31000007, 0x31000008, 0x31000009, 0x3100000a);
    s.ActorResetAniPair(kPlayer);
    s.ActorTransformBone(kPlayer, 1, 1);
    FreeMoves(s);
}

// The numbers are read before they are raised, since the presentations and colliders below belong
// to the stone just laid.
void StoneLaid(aStoryApi& s) {
    const int n = Byte(s, kNextStone), c = Byte(s, kOpenGrave), g = Byte(s, kLaid);
    // Timers repeat until stopped, as the run count of 1011 shows. Without this the next tick
    // would count another stone.
    s.TimSto(1031);
    CamerasOff(s);
    s.ObjPreSho(105024, c);
    Go(s, 100105);
    FadeOut(0.25f, 1);
    s.AccSetOn(100105);
    s.AccSetOff(kGraveSpots + c);
    // Must come before the test below, which uses this byte to choose between Joseph's grave and a
    // return for the next stone.
    if (n == 7) SetByte(s, kJosephGrave, 1);
    s.ObjPreSho(100048, g);
    s.ObjPreSho(100016, c);
    s.ObjPreSho(105023, 0);
    SetByte(s, kNextStone, n + 1);
    SetByte(s, kLaid, g + 1);
    s.AccSetOff(kGraveSpots + c);
    s.AccSetOff(kSecondSpots + c);
    if (Byte(s, kJosephGrave) == 1) {
        // The eighth stone: on to Joseph's grave.
        s.ObjPreHid(kDugGrave);
        s.ObjPreSetPos(kPlayer, 0, 1045, 150, 185);
        s.ObjPreSetOri(kPlayer, 0, -160);
        LookAtEachOther(s);
        CamerasOff(s);
        PlaceJack(s, 1080, 150, 180.1f, 90);
        Go(s, 100106);
        FadeIn(0.25f, 1);
    } else {
        s.ObjPreSetPos(kPlayer, 0, 1096, 150, 115);
        s.ObjPreSetOri(kPlayer, 0, -160);
        ActionIconShow(6);
        CamerasOff(s);
        Go(s, 100504);
        // The player is held until the next lift is done, when StoneTakenEnd lets go.
        s.ActorBlocked(kPlayer, 1);
        FadeIn(0.25f, 1);
        ActionIconShow(6);
    }
}

// The code comes back through TombActorUser when the animation is done, and that is how one dig
// leads to the next.
void Dig(aStoryApi& s, int code) { s.ActorPlayAnimation(kPlayer, kDig, 1, 1.0f, 0, 17, 0, kPlayer, code); }

void EnterJosephGrave(aStoryApi& s) {
    Remember(s);
    // The digging starts at stage 1 and no other, so entering the collider again once the first
    // digs have raised the stage does not restart it.
    if (Byte(s, kJosephGrave) != 1) return;
    CamerasOff(s);
    Go(s, 100106);
    s.ActorAddDefaultMove(kPlayer);
    s.Object3dSetParent(kShovel, kPlayer, 24, 198, 113, 145, 0, -5.5f, 0, 0, 0);
    s.ActorSetColHands(kPlayer, 1);
    s.ActorTransformBone(kPlayer, 1, 1);
    s.ObjPreSho(kShovel);
    s.ActorBlocked(kPlayer, 1);
    Sound(s, 100009);
    ActorPoseStart(kJack);
    ActorPoseDefaultMove(kJack);
    // Four digs follow one another, with codes 1003 to 1006, and the last one leads to GraveDug.
    Dig(s, 1003);
    s.AccSetOff(100102);
    s.AccSetOff(100111);
}

void GraveDug(aStoryApi& s) {
    SetByte(s, kJosephGrave, 4);
    s.ObjPreSho(kDugGrave, 2);
    // When this ends TombActor plays 10550, whose end shows icon 6. That icon is what lets the
    // player's action reach LeaveGrave.
    s.ActorSeqPlay(kJack, 10230);
    Go(s, 100108);
    ActorPoseStart(kJack);
    ActorPoseDefaultMove(kJack);
    s.ObjPreSetPos(kPlayer, 0, 1028, 150, 185.1f);
    s.ObjPreSetOri(kPlayer, 0, -160);
    s.ActorStopAnimation(kPlayer);
    s.ActorReset(kPlayer);
    LookAtEachOther(s);
    FreeMoves(s);
    s.ActorSetLookAtOff(kPlayer);
    s.ActorStopAnimation(kPlayer);
    // With no parent named the shovel is detached from the player, undoing the fastening in
    // EnterJosephGrave.
    s.Object3dSetParent(kShovel);
    s.ObjPreHid(kShovel, 0);
    s.ActorSetColHands(kPlayer, 0);
    s.ColSetLayOff(2, 120);
    s.AccSetOff(100984);
    s.AccSetOn(100985);
    s.AccSetOn(100986);
    if (!s.SouIsPla(438)) {
        s.SouPla(438, 2);
        StopIfPlaying(s, 418);
        StopIfPlaying(s, 437);
    }
}

void LeaveGrave(aStoryApi& s) {
    ZoneFlag(true);
    ActionIconHide();
    if (!s.SouIsPla(100016)) Sound(s, 100016);
    CamerasOff(s);
    // Both actors are cleared before sequence 10401 is started, because a reset after it would
    // undo it.
    for (int actor : {kPlayer, kJack}) {
        s.ActorStopAnimation(actor);
        s.ActorReset(actor);
    }
    Go(s, 100107);
    s.ActorSeqPlay(kPlayer, 10401);
    s.ActorBlocked(kPlayer, 0);
    s.ObjPreSetAsyKeyFocOn(kPlayer);
    SetByte(s, kSceneFlag, 0);
    FadeOut(2, 1);
    LeaveSpace(s, 7010900);
}

}  // namespace

// The phase is part of the first test, so leaving 100101 falls through and returns false, while
// 100114 and the eight grave spots return true in any phase.
bool TombCollider(aStoryApi& s, int collider, int phase) {
    if (collider == 100101 && phase == kColliderEnter) {
        EnterGraveyard(s);
    } else if (collider == 100114) {
        if (phase == kColliderEnter) {
            EnterJosephGrave(s);
        } else if (phase == kColliderLeave && Byte(s, kJosephGrave) >= 3) {
            // EnterJosephGrave switched 100102 and 100111 off for the digging; they come back on
            // here once stage 3 is reached.
            s.AccSetOff(100984);
            for (int c : {100985, 100986, 100102, 100111}) s.AccSetOn(c);
        }
    } else if (collider >= kGraveSpots && collider <= kGraveSpots + 7) {
        // The spot's icon comes from the action spots' common step; leaving opens it again.
        if (phase == kColliderLeave) s.AccSetOn(collider);
    } else {
        return false;
    }
    return true;
}

bool TombAction(aStoryApi& s, int collider) {
    if (collider == 100101) {
        // Icon and puzzle byte must both fit. OpeningLine hides the icon but leaves the byte at 1,
        // so it is the icon test that keeps the line from being started twice.
        const int icon = ActionIconType(), puzzle = Byte(s, kTombPuzzle);
        if (icon == 4 && puzzle == 1) OpeningLine(s);
        else if (icon == 6 && puzzle == 10) FirstLift(s);
    } else if (collider == 100921) {
        LaterLift(s);
    } else if (collider >= kGraveSpots && collider <= kGraveSpots + 7) {
        OpenGravePage(s, collider - kGraveSpots);
    } else if (collider == 100114) {
        if (ActionIconType() != 0) LeaveGrave(s);
    } else {
        return false;
    }
    return true;
}

bool TombTimer(aStoryApi& s, int timer) {
    if (timer == 1011) {
        // The timer runs once a second, so the view changes about 13 seconds into the line and
        // returns at about 17, unless TombSoundEnd stops the timer first.
        const int count = s.TimGetNumOfExe(1011);
        if (count == 13) {
            Go(s, 100105);
            s.ActorSetLookAtOff(kPlayer);
            s.ActorAddLookAt(kPlayer, 1075, 150, 255);
        } else if (count == 17) {
            Go(s, 100504);
            ActorPoseHold(kPlayer);
            s.ActorSetLookAtOff(kPlayer);
            s.TimSto(1011);
        }
    } else if (timer == 1031) {
        StoneLaid(s);
    } else {
        return false;
    }
    return true;
}

bool TombSoundEnd(aStoryApi& s, int sound) {
    if (sound != 100007) return false;
    s.ObjPreSetAsyKeyFocOn(kPlayer, 0);
    SetByte(s, kTombPuzzle, 10);
    s.TimSto(1011);
    // The line may end between counts 13 and 17, with the other view still up and the pose not yet
    // held, so both are checked here rather than assumed.
    if (!Active(s, 100504)) Go(s, 100504);
    if (ActorInPose(kPlayer)) ActorPoseHold(kPlayer);
    s.ActorSetLookAtOff(kPlayer);
    ActionIconShow(6);
    return true;
}

bool TombActor(aStoryApi& s, int actor, int sequence) {
    if (actor == kPlayer) {
        switch (sequence) {
            case 10071:
                s.ActorBlocked(kPlayer, 1);
                s.ActorSeqPlay(kPlayer, 10072);
                return true;
            case 10072: s.ActorSeqPlay(kPlayer, 10073); return true;
            case 10073:
                // Set before 10074 starts, so that TombFrame is already watching when the lift
                // animation begins.
                SetByte(s, kLiftWatch, 3);
                s.ActorSeqPlay(kPlayer, 10074);
                return true;
            case 10074: StoneTaken(s); return true;
            default: return false;
        }
    }
    if (actor != kJack) return false;
    switch (sequence) {
        case 10230: s.ActorSeqPlay(kJack, 10550); return true;
        case 10500: ActorPoseDefaultMove(kJack); return true;
        case 10550:
            Sound(s, 100010);
            ActionIconShow(6);
            return true;
        default: return false;
    }
}

bool TombActorUser(aStoryApi& s, int actor, int code) {
    if (actor != kPlayer) return false;
    switch (code) {
        case 1003: Dig(s, 1004); return true;
        // Code 1004 gives stage 2, presentation 0 and a dig with code 1005; code 1005 gives stage
        // 3, presentation 1 and a dig with code 1006. GraveDug then shows presentation 2.
        case 1004: case 1005:
            SetByte(s, kJosephGrave, code == 1004 ? 2 : 3);
            s.ObjPreSho(kDugGrave, code - 1004);
            Dig(s, code + 1);
            return true;
        case 1006: GraveDug(s); return true;
        case 1007: SetByte(s, kJosephGrave, 5); return true;
        default: return false;
    }
}

void TombFrame(aStoryApi& s) {
    if (Byte(s, kLiftWatch) < 2) return;
    int animation = 0, value = 0;
    s.ActorGetAnimationState(kPlayer, 0, 1, &animation, &value);
    // The animation is checked as well as its value, since another one may still be playing when
    // the watch begins. Using >= catches a value that jumps past 80, say from 78 to 83.
    if (Byte(s, kLiftWatch) == 3 && animation == kLift && value >= 80) {
        SetByte(s, kLiftWatch, 1);
        FadeOut(0.5f, 1);
        s.ActorSeqStop(kPlayer, 10074);
        // The stopped lift raises no end of its own: the stone is taken from here.
        StoneTaken(s);
    }
}

bool TombClick(aStoryApi& s, const aHit& h) {
    if (h.object != 100048) return false;
    // The index just has to be in range. The grave comes from kOpenGrave, not from the spot
    // clicked.
    if (h.index >= 0 && h.index <= 7) LayStone(s);
    return true;
}

}  // namespace space10

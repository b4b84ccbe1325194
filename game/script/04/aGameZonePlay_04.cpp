// The event rules of space 4: the camera views of the sets, the exits to spaces 7 to 11, the
// barriers, the crane with its ladder and lever page, the door, the pointing scenes and the
// chase. Every callback answers 0, so the global space sees every event as well.
#include "game/script/04/aGameZone_04.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

namespace space04 {

// Event callbacks route engine events into switch rules keyed by numeric ids. Longer actions are
// chains across events: a button or collider starts a player sequence, GameActor passes its end to
// PlayerSequenceEnd, and that may store a number in the Watch variable and play a pointing
// sequence, which GameFrameProcess polls until the animation is far enough along to act. Colliders
// are switched off when used, so a later link of the chain has to switch them on again. Story
// variables carry the state between links; the two integers here carry the rest.
int probe = 0;
unsigned lastTick = 0;

// Both integers live as long as the program, so they keep their last values until this is called.
void ResetScriptWords() {
    probe = 0;
    lastTick = 0;
}

namespace {

constexpr int kCharacter = 5030;  // the one who points the way and leaves
constexpr int kRunner = 5031;     // the one who runs off at the chase
constexpr int kPointing = 0x3100004A;
constexpr int kClimbUp = 0x31000057;
constexpr int kStripBack = 45017, kLever = 45001, kLeverAnimation = 45009, kLeverDetail = 45008;
constexpr int kSceneryBefore = 45006, kSceneryAfter = 45005, kSceneryLater = 45004, kOpenDoor = 45010;
constexpr int kLeverPage = 49601;

void Play(aStoryApi& s, int sound) { s.SouPla(sound, 1); }
using zonerules::View;
void On(aStoryApi& s, std::initializer_list<int> colliders) {
    for (int c : colliders) s.AccSetOn(c);
}
void Off(aStoryApi& s, std::initializer_list<int> colliders) {
    for (int c : colliders) s.AccSetOff(c);
}
void ViewUnlessShown(aStoryApi& s, int location, int shown) {
    if (shown != location) View(s, location);
}
// Starts a chain in GameTimer: timer 400 plays sequence 4030 and starts timer 401, which stops
// that sequence and switches all three barrier colliders on again. Callers switch the touched
// barrier off first, so it cannot restart the chain meanwhile.
void Barrier(aStoryApi& s) {
    Play(s, 40007);
    s.TimSta(400, 1000);
}

// The probe spheres tell which icon the spot on top of the crane shows.
void ProbeIcon() {
    // Comparing the current type first avoids showing the same icon again on every inside report.
    if (probe == 1) {
        if (ActionIconType() != 6) ActionIconShow(6);
    } else if (probe == 2) {
        if (ActionIconType() != 1) ActionIconShow(1);
    } else {
        ActionIconHide();
    }
}

// The leave rules test the view shown at the time of the report: if a neighbouring collider has
// already set its own view, automatic cameras stay off. Leaving 40007 while 40018 is shown
// therefore changes nothing.
void PlayerCollider(aStoryApi& s, int shown, int collider, int phase) {
    const bool enter = phase == kColliderEnter, leave = phase == kColliderLeave;
    switch (collider) {
        case 40003:
            if (enter) s.SetAutoCamerasOff(), View(s, 40010);
            if (leave) s.SetAutoCamerasOn(0);
            break;
        case 40007:
            if (enter) s.SetAutoCamerasOff(), View(s, 40016);
            if (leave && shown != 40018 && shown != 40015) s.SetAutoCamerasOn(0);
            break;
        // Entering takes the view over from 40007 and silences that collider. It comes back only
        // when the player leaves with x below 641: at 640 view 40016 returns, at 641 nothing
        // changes.
        case 40008:
            if (enter) View(s, 40018), s.SetAutoCamerasOff(), Off(s, {40007});
            if (leave && s.ActorGetPosition(kPlayer).x < 641) View(s, 40016), On(s, {40007});
            break;
        case 40009:
            if (enter) View(s, 40015), s.SetAutoCamerasOff();
            if (leave && shown != 40016) s.SetAutoCamerasOn(0);
            break;
        case 40010:
            if (enter) s.SetAutoCamerasOff(), View(s, 40004);
            // The height test keeps the fixed view for a player up on the crane, who is placed at
            // y 163 or 181.5 by other rules here.
            if (leave && shown != 40005 && shown != 40001 && s.ActorGetPosition(kPlayer).y < 146)
                s.SetAutoCamerasOn(0);
            break;
        case 40012:
            if (enter && s.VarGetByte(AVAR_BYTE_04_Lever) != 2) s.SetAutoCamerasOff(), ViewUnlessShown(s, 40001, shown);
            if (leave && shown != 40004) s.SetAutoCamerasOn(0);
            break;
        case 40013:
            if (enter) ActionIconShow(6), s.SetAutoCamerasOff();
            if (leave) ActionIconHide(), s.SetAutoCamerasOn(0);
            break;
        case 40014:
            // The probe is used up by each inside report. Unless 40020 or 40021 sets it again
            // before the next one, ProbeIcon sees 0 and hides the icon.
            if (phase == kColliderInside) ProbeIcon(), probe = 0;
            if (leave) ActionIconHide();
            break;
        case 40015:
            if (!enter) break;
            s.ObjPreSetPos(kPlayer, 0, 201.5f, 181.5f, -43.6f);
            s.ObjPreSetOri(kPlayer, 0, -20);
            s.SetAutoCamerasOff();
            View(s, 40005);
            s.ActorStackAnimation(kPlayer, 0x31000058, 2, 1.0f, 1.0f, 0);
            GameFadeIn(1.0f);
            // The action button switched 40016 off when the climb began. With OnLadder at 1, the
            // next entry takes the first branch of that case instead of offering the icon.
            On(s, {40016});
            break;
        case 40016:
            if (enter && s.VarGetByte(AVAR_BYTE_04_OnLadder) == 1) {
                Off(s, {40016});
                s.VarSetByte(AVAR_BYTE_04_OnLadder, 0);
                s.ActorStackAnimation(kPlayer, 0x31000008, 2, 1.0f, 1.0f, 401);
            } else if (enter) {
                ActionIconShow(6);
            }
            if (leave) ActionIconHide();
            break;
        case 40017:
        case 40018:
            // The two go off as a pair, so crossing the second cannot start another barrier chain
            // while the first one runs.
            if (enter) Off(s, {40017, 40018}), Barrier(s);
            break;
        case 40019:
            if (enter) Off(s, {40019}), Barrier(s);
            break;
        case 40020: probe = 1; break;
        case 40021: probe = 2; break;
        case 40022:
        case 40023:
            if (enter) ActionIconShow(1);
            if (leave) ActionIconHide();
            break;
        case 40026:
        case 40027: s.EpiUseCal(1, 11); break;
        case 40028: s.EpiUseCal(1, 9); break;
        case 40029:
            s.EpiUseCal(1, 10);
            s.EpiUseCal(1, 11002);
            break;
        case 40030: s.EpiUseCal(1, 8); break;
        case 40031:
            if (enter) ActionIconShow(6), s.SetAutoCamerasOff(), ViewUnlessShown(s, 40007, shown);
            // At lever state 2 the pointing scene has chosen its own view, and switching automatic
            // cameras on here would take it away.
            if (leave && s.VarGetByte(AVAR_BYTE_04_Lever) != 2) ActionIconHide(), s.SetAutoCamerasOn(0);
            break;
        default: break;
    }
}

// The end of one of the player's sequences.
void PlayerSequenceEnd(aStoryApi& s, int sequence) {
    switch (sequence) {
        case 4000:
            s.VarSetByte(AVAR_BYTE_04_OnLadder, 1);
            s.ActorStackAnimation(kPlayer, 0x31000012, 7, 1.0f, 1.0f, 401);
            break;
        case 4011:
            // This 4050 is a Watch value, not sequence 4050. Being above 4000, it selects the
            // climb branch of GameFrameProcess.
            s.VarSetDwrd(AVAR_DWRD_04_Watch, 4050);
            s.ActorStackAnimation(kPlayer, kClimbUp, 7, 1.0f, 1.0f, 0);
            break;
        case 4035: s.VarSetDwrd(AVAR_DWRD_04_Watch, 1), s.ActorSeqPlay(kPlayer, 4036); break;
        case 4040: s.VarSetDwrd(AVAR_DWRD_04_Watch, 20), s.ActorSeqPlay(kPlayer, 4041); break;
        case 4050: s.VarSetDwrd(AVAR_DWRD_04_Watch, 10), s.ActorSeqPlay(kPlayer, 4051); break;
        case 4055: s.VarSetDwrd(AVAR_DWRD_04_Watch, 11), s.ActorSeqPlay(kPlayer, 4056); break;
        // Only this direction changes the view at the end of the walk; for 4057 DoorOpens already
        // changed it at the start.
        case 4052:
            View(s, 40025);
            [[fallthrough]];
        case 4057:  // the door closes behind the player
            s.ObjPreHid(kOpenDoor);
            Play(s, 318 + s.GetRandom(2));
            // Undoes the switching-off done by the action button for the near side and by
            // DoorOpens for the other two.
            On(s, {40024, 40022, 40023});
            break;
        case 4070: s.ActorSeqPlay(kPlayer, 4071); break;
        case 4071:
            s.SetAutoCamerasOn(0);
            On(s, {40017, 40018, 40019});
            break;
        default: break;
    }
}

// The pointing scene: the lever is pulled, the movie plays and the character stands beside the player.
void PointingScene(aStoryApi& s) {
    s.ActorSeqStop(kPlayer, 4036);
    // Clearing Watch ends the wait, so the next frame does not run the scene again.
    s.VarSetDwrd(AVAR_DWRD_04_Watch, 0);
    Play(s, 343);
    s.ObjPreHid(kSceneryAfter);
    s.VarSetByte(AVAR_BYTE_04_Lever, 2);
    s.MoviePlay("E03A04S01AN10", 0, 0.0f);
    Off(s, {40031, 40012});
    s.SetAutoCamerasOff();
    s.ObjPreSho(kSceneryLater);
    s.SouSto(436, 1024);
    s.ObjPreSho(kCharacter);
    s.ObjPreSetPos(kCharacter, 0, 198, 120, -100.6f);
    s.ObjPreSetOri(kCharacter, 0, -178);
    s.ObjPreSetPos(kPlayer, 0, 204, 121, -112);
    s.ObjPreSetOri(kPlayer, 0, 31);
    // Stays off until the character's sequence 4000 ends, when GameActor switches it on again.
    s.ObjPreSetAsyKeyFocOff(kPlayer);
    View(s, 40029);
    s.ActorSetLookAtChar(kPlayer, 0x32000008);
    s.ActorSetLookAtChar(kCharacter, 0x32000001);
    s.SedReSta(4010);
    s.EpiUseCal(1, 3040003);
}

// The door opens when the hand reaches the handle; the player walks through.
void DoorOpens(aStoryApi& s, int pointing, int walk, int otherSide) {
    Play(s, 316 + s.GetRandom(2));
    s.ActorSeqStop(kPlayer, pointing);
    // The far side's collider would otherwise show the door icon as the player walks into it.
    // PlayerSequenceEnd restores it after the walk.
    Off(s, {otherSide, 40024});
    if (walk == 4057) View(s, 40018);
    s.ObjPreSho(kOpenDoor);
    s.ActorSeqPlay(kPlayer, walk);
    s.VarSetDwrd(AVAR_DWRD_04_Watch, 0);
}

}  // namespace
}  // namespace space04

using namespace space04;

int aGameZone_04::GameSetSpace(int) {
    ActorSetColFlag(kPlayer, 2);
    ActorSetColFlag(kCharacter, 2);
    ActorSetColFlag(kRunner, 2);
    return 0;
}

int aGameZone_04::GameMouseLeftUp(void* object, void* access, void* location, aEvent) {
    const int id = FirstWord(object);
    // The state test makes the pull happen once. Both hot spots go off while the lever animation
    // runs; Game2DAnimation then hides the still lever and makes the strip clickable again.
    if (id == kLever && VarGetByte(AVAR_BYTE_04_Lever) == 0) {
        ObjSetAccOff(kLever);
        ObjSetAccOff(kStripBack);
        ObjPreSho(kLever);
        ObjPreSho(kLeverAnimation);
        ObjPreSho(kSceneryAfter);
        ObjPreHid(kSceneryBefore);
        VarSetByte(AVAR_BYTE_04_Lever, 1);
        Play(*this, 343);
    } else if (id == 45014) {
        LightPanel().LeftUp(id, HotSpotIndex(access));
    } else if (id == kStripBack) {
        if (FirstWord(location) == kLeverPage) {
            Play(*this, 344);
            ObjPreSetOri(kPlayer, 0, 65);
        }
        // The byte is read as signed: 5 gives view 40005, but 200 would count as -56 and give
        // 39944, so stored offsets must stay at 127 or below.
        View(*this, 40000 + static_cast<int8_t>(VarGetByte(AVAR_BYTE_04_ReturnView)));
    }
    return 0;
}

int aGameZone_04::GameMouseLeftDrag(void* object, void* access, int phase, void*, aEvent) {
    LightPanel().Drag(*this, FirstWord(object), HotSpotIndex(access), phase);
    return 0;
}

// The event carries the shown view in p1, the collider in p2, who touched it in p3 and the phase
// in p5.
int aGameZone_04::GameCollider(aEvent e) {
    if (InsideReportTooSoon(e.p5, lastTick)) return 0;
    if (e.p3 == kPlayer) PlayerCollider(*this, e.p1, e.p2, e.p5);
    return 0;
}

int aGameZone_04::GameLocationeEnter(aEvent e) {
    // Progress must be exactly 7. Once GameActor has moved it to 8 the chase can no longer start,
    // even if it never ran.
    if (e.p1 != 40026 || VarGetByte(AVAR_BYTE_04_Chase) != 0 || VarGetByte(AVAR_PROGRESS) != 7) return 0;
    SetAutoCamerasOff();
    VarSetByte(AVAR_BYTE_04_Chase, 1);
    Play(*this, 40009);
    On(*this, {40017, 40018, 40019});
    Play(*this, 436);
    SetAutoCamerasOff();
    ObjPreSet3DMatSha(kRunner, 0, 1, 17);
    ObjPreSetPos(kRunner, 0, 238, 120, -137);
    ObjPreSetOri(kRunner, 0, -171);
    ActorSeqPlay(kRunner, 4000);
    // Automatic cameras stay off through 4070 and 4071; the end of 4071 switches them on again.
    ActorSeqPlay(kPlayer, 4070);
    return 0;
}

int aGameZone_04::GameActionButton(aEvent e) {
    if (e.p3 != kPlayer) return 0;
    switch (e.p2) {
        case 40013: EpiUseCal(1, 7); break;
        case 40014: {
            const float heading = ActorGetOri(kPlayer);
            // The heading decides between two actions on one spot. At -100, the heading set after
            // the climb, 4040 plays and leads to the lever page; at 0, 4011 plays. At -57, between
            // the ranges, nothing happens and the collider stays on.
            if (heading > -156 && heading < -66) Off(*this, {40014}), ActorSeqPlay(kPlayer, 4040);
            else if (heading > -48 && heading < 35) Off(*this, {40014}), ActorSeqPlay(kPlayer, 4011);
            break;
        }
        case 40016: Off(*this, {40016}), ActorSeqPlay(kPlayer, 4000); break;
        case 40022: Off(*this, {40022}), ActionIconHide(), ActorSeqPlay(kPlayer, 4050); break;
        case 40023: Off(*this, {40023}), ActionIconHide(), ActorSeqPlay(kPlayer, 4055); break;
        case 40031:
            // Lever state 1 means the lever was pulled on its page but the pointing scene has not
            // run; any other state just plays 40008.
            if (VarGetByte(AVAR_BYTE_04_Lever) == 1) Off(*this, {40031}), ActorSeqPlay(kPlayer, 4035);
            else Play(*this, 40008);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_04::GameSoundEnd(aEvent) { return 0; }

int aGameZone_04::GameTimer(aEvent e) {
    switch (e.p1) {
        case 400:
            // Each case stops its own timer before acting, so one start gives one step.
            TimSto(400);
            ActorSeqPlay(kPlayer, 4030);
            TimSta(401, 4000);
            break;
        case 401:
            TimSto(401);
            ActorSeqStop(kPlayer, 4030);
            On(*this, {40017, 40018, 40019});
            break;
        case 409: {
            TimSto(409);
            const int what = VarGetByte(AVAR_BYTE_04_Timer409);
            if (what == 1) {
                // Leaving the lever page will return to 40000 + 5. Collider 40014 is switched on
                // again here because the button turned it off before sequence 4040.
                VarSetByte(AVAR_BYTE_04_ReturnView, 5);
                ActionIconHide();
                On(*this, {40014});
                LocSetAct(kLeverPage);
                ObjPreHid(kLeverDetail);
            } else if (what == 2) {
                Play(*this, 40009);
            }
            break;
        }
        default: break;
    }
    return 0;
}

int aGameZone_04::Game2DAnimation(aEvent e) {
    if (e.p1 == 40001 && e.p4 == e.p5) {
        ObjPreHid(kLever);
        ObjSetAccOn(kStripBack);
    }
    return 0;
}

int aGameZone_04::GameActor(aEvent e) {
    // The sequence number sits above the low 16 bits: 4000 * 65536 + 7 still gives 4000. The
    // player's range test below adds 65535 at its upper end so that every low part of 4071 is
    // accepted.
    const int sequence = e.p3 / 65536;
    if (e.p2 == kCharacter && sequence == 4000) {
        ObjPreHid(kCharacter);
        ObjPreSetPos(kCharacter, 0, 0, -90, 0);
        ObjPreSetAsyKeyFocOn(kPlayer);
        Off(*this, {40017, 40018, 40019});
        On(*this, {40027});
        VarSetByte(AVAR_BYTE_04_Lever, 3);
        VarSetByte(AVAR_PROGRESS, 8);
        StartChapterOrHint(5);
        VarSetByte(13, 0);
        SetAutoCameras(".\\data\\cameras\\04_cameras.A3D", 0);
        EpiUseCal(2, 30340);
    } else if (e.p2 == kRunner && sequence == 4000) {
        ObjPreSet3DShaOff(kRunner, 0);
        ObjPreHid(kRunner);
        ObjPreSetPos(kRunner, 0, 0, -90, 0);
    } else if (e.p2 == kPlayer && e.p3 >= 4000 * 65536 && e.p3 <= 4071 * 65536 + 65535) {
        PlayerSequenceEnd(*this, sequence);
    }
    return 0;
}

int aGameZone_04::GameSeduction(aEvent e) {
    if (e.p1 != 16) return 0;
    if (e.p3 == 40003 || e.p3 == 40005) {
        View(*this, 40028);
    } else if (e.p3 == 40006) {
        View(*this, 40007);
        On(*this, {40012});
        // The end of this sequence comes back to GameActor, which hides the character and moves
        // progress to 8.
        ActorSeqPlay(kCharacter, 4000);
        AddDBase("RM", 5);
        ActorSetLookAtOff(kPlayer);
        ActorSetLookAtOff(kCharacter);
    }
    return 0;
}

int aGameZone_04::GameActorUser(aEvent e) {
    if (e.p2 == kPlayer && e.p3 == 401) {
        SetAutoCamerasOff();
        View(*this, 40004);
        // Once the lever has been pulled, 40016 is not offered again from here.
        if (VarGetByte(AVAR_BYTE_04_Lever) == 0) On(*this, {40016});
    }
    return 0;
}

int aGameZone_04::GameFrameProcess(aEvent) {
    int animation = 0, value = 0;
    // Watch has three bands: above 4000 waits for the climb, small positive numbers wait for the
    // pointing animation, and 0 waits for nothing. Every branch that acts sets it to 0, so each
    // wait fires once.
    if (VarGetDwrd(AVAR_DWRD_04_Watch) > 4000) {
        ActorGetAnimationState(kPlayer, 3, 1, &animation, &value);
        if (VarGetDwrd(AVAR_DWRD_04_Watch) == 4050 && animation == kClimbUp && value >= 90) {
            GameFadeIn(1.0f);
            ObjPreSetPos(kPlayer, 0, 201.4f, 163, -35.5f);
            ObjPreSetOri(kPlayer, 0, -100);
            On(*this, {40014});
            View(*this, 40004);
            VarSetDwrd(AVAR_DWRD_04_Watch, 0);
        }
    }
    if (VarGetDwrd(AVAR_DWRD_04_Watch) <= 0) return 0;
    ActorGetAnimationState(kPlayer, 0, 1, &animation, &value);
    if (animation != kPointing) return 0;
    // The thresholds use >= because a frame may step past the exact value.
    if (VarGetDwrd(AVAR_DWRD_04_Watch) == 1 && value >= 120) PointingScene(*this);
    if (VarGetDwrd(AVAR_DWRD_04_Watch) == 10 && value >= 66) DoorOpens(*this, 4051, 4052, 40023);
    if (VarGetDwrd(AVAR_DWRD_04_Watch) == 11 && value >= 66) DoorOpens(*this, 4056, 4057, 40022);
    if (VarGetDwrd(AVAR_DWRD_04_Watch) == 20 && value >= 66) {
        Play(*this, 344);
        ActorSeqStop(kPlayer, 4041);
        ObjPreSho(kLeverDetail);
        // Timer 409 reads this byte when it fires, so it is set before the timer starts.
        VarSetByte(AVAR_BYTE_04_Timer409, 1);
        TimSta(409, 700);
        VarSetDwrd(AVAR_DWRD_04_Watch, 0);
    }
    return 0;
}

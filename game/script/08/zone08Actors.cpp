// Space 8's move-sequence chains: the front door from outside and from inside, the fireplace
// tools, the ladder carried to the control panel and climbed, the look at the detail, and the
// characters' moves in Muvellina's conversation; the ends of animations and of her walk; the
// tools handed over; and the frame checks that cut the door and ladder animations short.
#include "game/script/08/aGameZone_08.h"

namespace space08 {
namespace {

constexpr int M = AOBJ_Muvellina;
constexpr int kHandOnDoor = 0x3100004A, kLooking = 0x3100007E, kClimbing = 0x3100004E;

void Play(aStoryApi& s, int sequence) { s.ActorSeqPlay(kPlayer, sequence); }

void MutualLook(aStoryApi& s) {
    s.ActorSetLookAtChar(M, kPlayerCharacter);
    s.ActorSetLookAtChar(kPlayer, kMuvellinaCharacter);
}

// Each looks at a point of the other: Muvellina at the player's target, the player at hers, each
// the other's position moved by an offset.
void LookAtEachOther(aStoryApi& s, const float (&atPlayer)[3], const float (&atMuvellina)[3]) {
    const aVarVec4 player = s.ActorGetPosition(kPlayer), muvellina = s.ActorGetPosition(M);
    s.VarSetVec(kPlayerTarget, player.x + atPlayer[0], player.y + atPlayer[1], player.z + atPlayer[2]);
    s.VarSetVec(kMuvellinaTarget, muvellina.x + atMuvellina[0], muvellina.y + atMuvellina[1], muvellina.z + atMuvellina[2]);
    s.ActorSetLookAtPos(M, s.VarGetVec(kPlayerTarget));
    s.ActorSetLookAtPos(kPlayer, s.VarGetVec(kMuvellinaTarget));
}

// In through the front door: on the bomb visit the first scene with Muvellina starts.
void InsideTheHall(aStoryApi& s) {
    s.LocSetAct(80101, 0);
    EitherSound(s, 318);
    s.ObjPreHid(kOutsideDoor, 0);
    CollidersOn(s, {80015, 80953});
    KeyFocusOn(s);
    const bool bombVisit = Byte(s, kStoryState) == 3;
    if (bombVisit && Byte(s, AVAR_PROGRESS) < 9) s.AccSetOff(80014);
    else s.AccSetOn(80014);
    if (!bombVisit || Byte(s, AVAR_BYTE_08_Smoke_Dialog) != 0 || Byte(s, kTalk82Done) != 0 || Byte(s, kScene) != 0)
        return;
    if (Byte(s, 80016) == 0) {
        Movie(s, "A08_Dax_E01");
        SetByte(s, 80016, 1);
    }
    s.SedSta(81000);
    s.SetAutoCamerasOff();
    SetByte(s, AVAR_BYTE_08_Smoke_Dialog, 1);
    CollidersOff(s, {80900, 80901, 80902, 80903, 80904, 80905, 80029, 80031, 80906});
}

void OutOfTheHall(aStoryApi& s) {
    KeyFocusOn(s);
    CollidersOn(s, {80015, 80953, 80014});
    const int progress = Byte(s, AVAR_PROGRESS);
    if (progress >= 11) StartChapterOrHint(11);
    else if (progress == 9) StartChapterOrHint(104);
}

// The ladder taken up: held in the hand, carried with the upper body.
void PickUpLadder(aStoryApi& s) {
    static const int kLegs[21] = {0, 1, 2, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
    static const int kUpperBody[22] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    s.ActorSetDefaultMoveTime(kPlayer, -1);
    // The last two attachment values are not used by this attachment: 0.
    s.Object3dSetParent(kLadder, kPlayer, 24, -79.5f, 155, 5, 3.45f, -8, 2.52f, 0, 0);
    s.ObjPreSho(kLadder);
    UpperLayers(s, false);
    s.ActorSetColHands(kPlayer, 1);
    s.ActorFilterChannel(kPlayer, 3, 21, kLegs);
    s.ActorFilterChannel(kPlayer, 1, 22, kUpperBody);
    s.ActorPlayAnimation(kPlayer, 0x310000A9, 1, 1.0f, 1, 0, 0, 0, 0);
    Play(s, 8238);
}

void PutLadderAgainstThePanel(aStoryApi& s) {
    LadderPutDown(s, 1, 530.914f, 127.956f, -396.128f);
    SetByte(s, 80057, 1);
    Play(s, 8240);
    GameFadeOut(0.25f);
}

// Up the ladder: the panel's page for its state.
void AtThePanel(aStoryApi& s) {
    SpotOff(s, kLeaveStrip, 0);
    s.LocSetAct(PanelPage(s), 0);
    GameFadeIn(0.25f);
    s.VarSetDwrd(AVAR_DWRD_08_BackTo, 80103);
    s.VarSetDwrd(kPageToOpen, 89621);
    s.AccSetOn(80955);
}

void PlayerSequenceEnded(aStoryApi& s, int sequence) {
    constexpr float kNear[3] = {-5, 15, -5}, kAt[3] = {0, 0, 0};
    switch (sequence) {
        case 8200: Play(s, 8201); break;
        case 8201: Play(s, 8202); break;
        case 8202: Play(s, 8203); break;
        case 8203: InsideTheHall(s); break;
        case 8210: Play(s, 8212); break;
        case 8212:
            s.ActorReset(kPlayer);
            s.ObjPreSho(kOutsideDoor, 2);
            s.LocSetAct(80003, 0);
            Play(s, 8213);
            break;
        case 8213:
            Play(s, 8214);
            s.ObjPreHid(kOutsideDoor);
            s.ObjPreSho(kOutsideDoor, 1);
            break;
        case 8214: OutOfTheHall(s); break;
        case 8220: Play(s, 8221); break;
        case 8221:
            Play(s, 8222);
            s.TimSta(ATIMER_08_FIVE, 300);
            break;
        case 8222:
            Play(s, 8223);
            if (Byte(s, 80013) == 1) {
                s.AccSetOn(80032);
                CollidersOff(s, {80030, 80906});
            }
            break;
        case 8223:
            Play(s, 8224);
            s.AccSetOff(80031);
            break;
        case 8235: Play(s, 8236); break;
        case 8236: PickUpLadder(s); break;
        case 8238: PutLadderAgainstThePanel(s); break;
        case 8240: AtThePanel(s); break;
        case 8310: Play(s, 8311); break;
        case 8337: case 8340:
            MutualLook(s);
            s.LocSetAct(80101, 0);
            break;
        case 8335: MutualLook(s); break;
        case 8334: case 8336: case 8338: LookAtEachOther(s, kNear, kAt); break;
        default: break;
    }
}

void MuvellinaSequenceEnded(aStoryApi& s, int sequence) {
    constexpr float kAt[3] = {0, 0, 0}, kAbove[3] = {5, 10, 5};
    switch (sequence) {
        case 8033: case 8037: case 8039: case 8041: MutualLook(s); break;
        case 8034: case 8036: case 8042: LookAtEachOther(s, kAt, kAbove); break;
        case 8035: s.ActorSetLookAtOff(M); break;
        case 8043:
            MutualLook(s);
            s.LocSetAct(80102, 0);
            s.ChoSetAct(86000, 80019, 3);
            s.SedSta(86000);
            break;
        default: break;
    }
}

// The player's animation on channel 0 (its source and frame).
struct aPlaying {
    int source = 0, frame = 0;
};
aPlaying PlayerChannel0(aStoryApi& s) {
    aPlaying p;
    s.ActorGetAnimationState(kPlayer, 0, 1, &p.source, &p.frame);
    return p;
}

// A sequence stopped early (by its frame check or by the tools' timer) raises no end event, so
// the chain goes on from here as its end would have taken it (and the check is done with it).
void GoOnAfterCut(aStoryApi& s, int sequence) {
    s.VarSetDwrd(AVAR_DWRD_08_ActorSeq, 0);
    PlayerSequenceEnded(s, sequence);
}

}  // namespace

bool ActorTimer(aStoryApi& s, int timer) {
    if (timer != ATIMER_08_FIVE) return false;
    s.TimSto(ATIMER_08_FIVE);
    // The tools are handed over only while the player still reaches for them.
    if (s.VarGetDwrd(AVAR_DWRD_08_ActorSeq) != 8221) return true;
    s.ActorSeqStop(kPlayer, 8222);
    s.ObjPreSho(kFireplaceTools, 0);
    Sound(s, 315);
    SpotOn(s, AOBJ_08_ControlPanel, 2);
    s.BagAdd(kShovel, 1);
    s.BagAdd(kScissors, 1);
    SetByte(s, kToolsHeld, 1);
    // The take is cut short: the player turns away and steps back from the fireplace.
    GoOnAfterCut(s, 8222);
    return true;
}

void ActorFrame(aStoryApi& s) {
    if (s.VarGetDwrd(kDoorOpening) > 0) {
        const aPlaying p = PlayerChannel0(s);
        const bool doorReached = p.source == kHandOnDoor && p.frame >= 80;
        if (s.VarGetDwrd(kDoorOpening) == 80101 && doorReached) {
            EitherSound(s, 316);
            s.ActorSeqStop(kPlayer, 8212);
            s.VarSetDwrd(kDoorOpening, 0);
            GoOnAfterCut(s, 8212);
        }
        if (s.VarGetDwrd(kDoorOpening) == 80003 && doorReached) {
            EitherSound(s, 316);
            s.ObjPreSho(kOutsideDoor, 0);
            s.ActorSeqStop(kPlayer, 8202);
            s.VarSetDwrd(kDoorOpening, 0);
            GoOnAfterCut(s, 8202);
        }
    }
    if (s.VarGetDwrd(AVAR_DWRD_08_ActorSeq) == 8229) {
        const aPlaying p = PlayerChannel0(s);
        if (s.VarGetDwrd(AVAR_DWRD_08_ActorSeq) == 8229 && p.source == kLooking && p.frame >= 50) {
            s.LocSetAct(89606, 0);
            s.VarSetDwrd(kPageToOpen, 89606);
            s.AccSetOn(80030);
            KeyFocusOn(s);
            s.VarSetDwrd(AVAR_DWRD_08_ActorSeq, 0);
        }
    }
    if (s.VarGetDwrd(AVAR_DWRD_08_ActorSeq) == 8240) {
        const aPlaying p = PlayerChannel0(s);
        if (p.source == kClimbing && p.frame >= 25) {
            s.ActorSeqStop(kPlayer, 8240);
            GoOnAfterCut(s, 8240);
        }
    }
}

}  // namespace space08

using namespace space08;

int aGameZone_08::GameActor(aEvent e) {
    const aActorStep step = DecodeActorStep(e.p3);
    const int sequence = step.sequence;
    VarSetDwrd(AVAR_DWRD_08_ActorSeq, sequence);
    // 8203 reports after its walk and after its turn: the door closes behind the player once.
    if (e.p2 == kPlayer && ReportBeforeEnd(step, 8203, 1)) return 0;
    if (e.p2 == kPlayer) PlayerSequenceEnded(*this, sequence);
    else if (e.p2 == AOBJ_Muvellina) MuvellinaSequenceEnded(*this, sequence);
    return 0;
}

int aGameZone_08::GameActorUser(aEvent e) {
    // The player's gesture of line 80008 ended; Muvellina's agent reached waypoint 7.
    if (e.p2 == kPlayer && e.p3 == 801) ActorSeqPlay(kPlayer, 8321);
    else if (e.p1 == AOBJ_Muvellina && e.p2 == 7) ActorSeqPlay(AOBJ_Muvellina, 8015);
    return 0;
}

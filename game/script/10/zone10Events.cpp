// Space 10's timers, sound ends and frame watches, handed to the rule family that owns them.
#include "game/script/10/zone10Families.h"
#include "game/script/aGameDef.h"

namespace space10 {
namespace {

// The confessional's door animation on page 109601, a frame every 500 ms from the fourth tick.
void ConfessionalTimer(aStoryApi& s) {
    constexpr int kDoor = 100037, kFrame = 100083;
    const int count = s.TimGetNumOfExe(1007);
    if (count == 0) {
        s.ObjPreSho(100038, 3);
    } else if (count == 3) {
        s.LocSetAct(109601);
        s.ObjPreSho(kDoor, Byte(s, kFrame));
        Sound(s, 369);
    } else if (count >= 4 && count <= 7) {
        Sound(s, 215);
        s.ObjPreHid(kDoor, Byte(s, kFrame));
        s.ObjPreSho(kDoor, Byte(s, kFrame) + 1);
        SetByte(s, kFrame, Byte(s, kFrame) + 1);
    } else if (count == 8) {
        s.TimSto(1007);
        Go(s, 100701);
        if (!s.SouIsPla(100014)) s.SouPlaImm(100014, 1);
    }
}

// Timer 1002 goes on with the door sequence that started it.
void DoorTimer(aStoryApi& s) {
    s.TimSto(1002);
    switch (Dword(s, kSequence)) {
        case 10002: s.ActorSeqPlay(kPlayer, 10004); break;
        case 10003: Go(s, 100201); break;
        case 10022: s.ActorSeqPlay(kPlayer, 10023); break;
        case 10032:
            Sound(s, 370 + s.GetRandom(2));
            Go(s, 100204);
            s.ObjPreSho(100036, 1);
            s.ActorSeqPlay(kPlayer, 10033);
            break;
        default: break;
    }
}

// Timer 1023 opens what its page's click started: the wardrobe's book or the purse's lining.
void OpeningTimer(aStoryApi& s) {
    const int page = Dword(s, kTimerLocation);
    if (page == 9612) {
        s.TimSto(1023);
        s.ObjPreSho(100045, 1);
        Sound(s, 265);
        s.LocSetDeAct(109612);
        s.LocSetAct(109908);
    } else if (page == 9643) {
        s.TimSto(1023);
        s.ObjPreSho(100001, 4);
        SpotOn(s, 100001, 4);
        SpotOn(s, 100001, 6);
    }
}

}  // namespace

void DoorCut(aStoryApi& s, int state, int value, int sequence) {
    constexpr int kDoorCut = 100105;
    if (Byte(s, kDoorCut) < 1) return;
    int animation = 0, at = 0;
    s.ActorGetAnimationState(kPlayer, 0, 1, &animation, &at);
    if (Byte(s, kDoorCut) == state && animation == 0x3100004a && at >= value) {
        s.ActorSeqStop(kPlayer, sequence);
        SetByte(s, kDoorCut, 0);
        // A stopped sequence raises no end of its own: the chain goes on from here.
        ChainActor(s, kPlayer, sequence);
    }
}

void LeaveSpace(aStoryApi& s, int code) {
    s.TimSto(1023);
    s.EpiUseCal(1, code);
}

bool SceneTimer(aStoryApi& s, int timer) {
    switch (timer) {
        case 1002: DoorTimer(s); break;
        case 1007: ConfessionalTimer(s); break;
        case 1012:
            // After the ambush companion 5031 and the player look at each other.
            s.TimSto(1012);
            s.ActorAddDefaultMove(kMuvellina);
            s.ActorSetLookAtChar(kMuvellina, 0x32000001);
            s.ActorSetLookAtChar(kPlayer, 0x32000009);
            ActorPoseStart(kPlayer);
            break;
        case 1023: OpeningTimer(s); break;
        default: return false;
    }
    return true;
}

}  // namespace space10

int aGameZone_10::GameSoundEnd(aEvent e) {
    if (!SoundEndedByItself(e.p3)) return 0;
    if (e.p1 == 297) ObjSetAccOn(100011);  // the candle box takes coins again
    else if (e.p1 == 100009) LocSetAct(100004, 0);
    else space10::TombSoundEnd(*this, e.p1);
    return 0;
}

int aGameZone_10::GameTimer(aEvent e) {
    using namespace space10;
    (void)(SlotTimer(*this, e.p1) || TombTimer(*this, e.p1) || SteepleTimer(*this, e.p1) || SceneTimer(*this, e.p1));
    return 0;
}

int aGameZone_10::GameFrameProcess(aEvent) {
    using namespace space10;
    SteepleFrame(*this);
    switch (GetLocAct()) {
        case 100504: TombFrame(*this); break;
        case 100205: DoorCut(*this, 2, 80, 10052); break;
        case 100701: DoorCut(*this, 3, 70, 10062); break;
        case 109611: SlotFrame(*this); break;
        default: break;
    }
    return 0;
}

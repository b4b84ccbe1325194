// Space 5's chains: the end of a move sequence, a timer, the end of a sound or a user code of
// the player starts the next link. The two doors with their keys, the climb to the rope, the
// light switch, the approach in the main room, and the gas trap that follows the cutting of
// the bag.
#include <cstdint>

#include "game/script/05/aGameZone_05.h"

namespace space05 {
namespace {

constexpr int kDoorTimer = 509;
constexpr int kGasTimer = 505;
constexpr int kRestaurantKey = 5054, kKitchenKey = 5055;
constexpr int kMynah = 5032;
constexpr int kClimb = 0x31000012;  // data/Mover/cl01a03m.a3a
constexpr int AVAR_BYTE_05_FirstEntry = 50010;
constexpr int kGlobalClip = 4;  // global byte: the bag's clip was seen

// A door step: the hand on the handle, then timer 509 finishes the step it is told.
void DoorStep(aStoryApi& s, int sequence, int step) {
    Play(s, sequence);
    s.VarSetWord(AVAR_WORD_05_DoorStep, static_cast<int16_t>(step));
    s.TimSta(kDoorTimer, 1000);
}

// The player is through a door: the door's colliders back, the door closes, the player is free.
void ThroughDoor(aStoryApi& s, std::initializer_list<int> colliders, int view, int openPicture) {
    Colliders(s, colliders, true);
    if (view) View(s, view);
    // The kitchen door's picture goes before its sound, the front door's after it.
    const bool front = openPicture == 55044;
    if (!front) s.ObjPreHid(openPicture);
    DoorSound(s, false);
    if (front) s.ObjPreHid(openPicture);
    FocusOn(s);
}

void FrontDoorFromOutside(aStoryApi& s) {
    s.ActorSeqStop(kPlayer, 5001);
    if (s.BagIsInSedSta(kRestaurantKey)) {
        if (Byte(s, AVAR_BYTE_05_FirstEntry) == 0) {
            s.EpiUseCal(1, 1060109);
            SetByte(s, AVAR_BYTE_05_FirstEntry, 1);
        }
        Colliders(s, {50042, 50043, 50001}, false);
        DoorSound(s, true);
        s.ObjPreSho(55044);
        Play(s, 5002);
    } else {
        s.AccSetOn(50041);
        Sound(s, 50012);
        FocusOn(s);
    }
}

void KitchenDoorFromMainRoom(aStoryApi& s) {
    s.ActorSeqStop(kPlayer, 5011);
    if (s.BagIsInSedSta(kKitchenKey)) {
        DoorSound(s, true);
        const int picture = Byte(s, AVAR_BYTE_05_DoorPicture);
        if (picture >= 0 && picture <= 3) s.ObjPreSho(55040, picture);
        s.AccSetOff(50040);
        Play(s, 5012);
    } else {
        Sound(s, 50013);
        Colliders(s, {50039, 50040, 50002, 50038}, true);
        FocusOn(s);
    }
}

void DoorTimer(aStoryApi& s) {
    switch (s.VarGetWord(AVAR_WORD_05_DoorStep)) {
        case 1: FrontDoorFromOutside(s); break;
        case 4:  // the front door from inside: no key needed
            s.ActorSeqStop(kPlayer, 5004);
            Colliders(s, {50041, 50043}, false);
            DoorSound(s, true);
            s.ObjPreSho(55044);
            View(s, 50009);
            Play(s, 5005);
            break;
        case 11: KitchenDoorFromMainRoom(s); break;
        case 21:  // the kitchen door from the kitchen
            DoorSound(s, true);
            s.ActorSeqStop(kPlayer, 5021);
            Play(s, 5022);
            s.ObjPreSho(55042);
            break;
        case 31:  // the kitchen door locked by the trap: the first try
            Sound(s, 50013);
            Sound(s, 50011);
            s.ActorSeqStop(kPlayer, 5031);
            s.AccSetOn(50044);
            ActionIconShow(6);
            break;
        default: break;
    }
}

}  // namespace
}  // namespace space05

int aGameZone_05::GameTimer(aEvent e) {
    using namespace space05;
    const int timer = e.p1;
    switch (timer) {
        case 500: {  // the kitchen timer's remark, once, in the dark kitchen or on its pages
            TimSto(timer);
            const int where = GetLocAct();
            if (Byte(*this, AVAR_BYTE_05_KitchenTimer) == 0 && (where == 50006 || where == 50007 || where >= 59608) &&
                Byte(*this, AVAR_BYTE_05_SwitchUsed) == 0) {
                SetByte(*this, AVAR_BYTE_05_KitchenTimer, 1);
                Sound(*this, 50008);
            }
            break;
        }
        case 501:  // the bag is open: the door locks and the lever outside becomes usable
            TimSto(timer);
            if (Byte(*this, AVAR_BYTE_05_LensWaits) == 1) {
                ObjSetAccOn(55006);
                SetByte(*this, AVAR_BYTE_05_LensWaits, 0);
                ObjSetAccOn(55010);
                SetByte(*this, AVAR_BYTE_05_Trap, 2);
                Sound(*this, 325);
            }
            break;
        case 502:
            TimSto(timer);
            Play(*this, 5131);
            break;
        case 503:  // the bird leaves the microwave
            TimSto(timer);
            ObjSetAccOff(55026);
            ObjPreHid(kMynah);
            ObjPreSetPos(kMynah, 0, 0.0f, -90.0f, 0.0f);
            break;
        case kGasTimer:  // the gas wins
            TimSto(timer);
            FocusOff(*this);
            SetByte(*this, AVAR_BYTE_05_Frame, 33);
            Play(*this, 5120);
            break;
        case kDoorTimer:
            TimSto(timer);
            DoorTimer(*this);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_05::GameSoundEnd(aEvent e) {
    using namespace space05;
    if (!SoundEndedByItself(e.p3)) return 0;
    switch (e.p1) {
        case 325:  // the door locked: the kitchen closes and the player stands up
            Sound(*this, 338);
            Colliders(*this, {50002, 50018, 50019, 50020, 50022, 50023, 50039}, false);
            Colliders(*this, {50044, 50009, 50010, 50045}, true);
            SetByte(*this, AVAR_BYTE_05_Frame, 5);
            Play(*this, 5041);
            View(*this, 50017);
            ObjSetAccOff(55032);
            break;
        case 338:  // the gas leaks
            SouPla(326, 2);
            SouPla(420, 2);
            Sound(*this, 50002);
            TimSta(kGasTimer, 30000);
            break;
        case 50007:  // the remark at the bag
            SetByte(*this, AVAR_BYTE_05_Frame, 5);
            Play(*this, 5041);
            AccSetOn(50023);
            ActionIconShow(6);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_05::GameActor(aEvent e) {
    using namespace space05;
    if (e.p2 != kPlayer) return 0;
    const int sequence = static_cast<int>((static_cast<uint32_t>(e.p3) >> 16) & 0xFFFF);
    switch (sequence) {
        case 5000: DoorStep(*this, 5001, 1); break;
        case 5002: ThroughDoor(*this, {50041, 50042, 50043, 50001}, 50001, 55044); break;
        case 5003:
            AccSetOff(50001);
            DoorStep(*this, 5004, 4);
            break;
        case 5005: ThroughDoor(*this, {50041, 50042, 50043, 50001}, 0, 55044); break;
        case 5009:
            ActorStackAnimation(kPlayer, kClimb, 7, 2.0f, 1.0f, 0);
            SetByte(*this, AVAR_BYTE_05_Climbing, 1);
            break;
        case 5010:
            Colliders(*this, {50039, 50002}, false);
            DoorStep(*this, 5011, 11);
            break;
        case 5012: ThroughDoor(*this, {50038, 50039, 50040, 50002}, 50006 + Kitchen(*this), 55040); break;
        case 5020:
            Colliders(*this, {50038, 50040, 50006}, false);
            SetAutoCamerasOff();
            DoorStep(*this, 5021, 21);
            break;
        case 5022: ThroughDoor(*this, {50038, 50039, 50040, 50006}, 50005, 55042); break;
        case 5030: DoorStep(*this, 5031, 31); break;
        case 5043:
            SetByte(*this, AVAR_BYTE_05_Frame, 4);
            Play(*this, 5040);
            break;
        case 5044:  // the bag is cut: its clip, then the lens over it
            SouPlaImm(359, 1);
            MoviePlay("A05_ZUL_E04", 0, 0.0f);
            VarSetByte(kGlobalClip, 1);
            View(*this, 59630);
            ObjPreSho(55028);
            Sound(*this, 419);
            ObjSetAccOff(55006);
            SetByte(*this, AVAR_BYTE_05_LensWaits, 1);
            TimSta(501, 2000);
            break;
        case 5097: ActionIconShow(6); break;
        case 5100:
            SetByte(*this, AVAR_BYTE_05_Frame, 30);
            Play(*this, 5101);
            break;
        case 5101: Play(*this, 5105); break;
        case 5105:
            LookAt(*this, kLookSwitchPoint);
            Sound(*this, 50006);
            Play(*this, 5106);
            break;
        case 5106:
            View(*this, 59609);
            ActorSetLookAtOff(kPlayer);
            break;
        case 5120:  // suffocated
            FocusOff(*this);
            ZoneFlag(true);
            GameOver(500);
            break;
        case 5130: TimSta(502, 1000); break;
        case 5131:
            AddDBase("SB", 2);
            ActorSetLookAtOff(kPlayer);
            FocusOn(*this);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_05::GameActorUser(aEvent e) {
    using namespace space05;
    if (e.p2 == kPlayer && e.p3 == 501) AccSetOn(50012);  // down from the rope
    return 0;
}

// The event rules of space 11: the back strip and the scene at 110107, the mask and the cover,
// the items of the sawn shed, the colliders that lead to the other spaces, switch the cameras and
// offer the action icon, the action button's scenes, the timer of the bird, the chains of the
// player's move sequences with their frame watch, the final conversation and the mask used.
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/script/11/aGameZone_11.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

using namespace space11;

namespace {

constexpr int kLocked = 325, kStoneSlab = 291;  // global sounds
constexpr int kMagnifierLine = 110001, kCoverLine = 110002, kBirdLine = 110003, kArmLine = 110004;
constexpr int kBirdTimer = 1101;
constexpr int kFinalTalk = 110005;
constexpr int kBird = 5032, kDiver = 5034, kCompanion = 5035;
constexpr int kHandOnDoor = 0x31000097;

void DoorOpens(aStoryApi& s) { s.SouPla(316 + s.GetRandom(2), 1); }
void DoorCloses(aStoryApi& s) { s.SouPla(318 + s.GetRandom(2), 1); }
using zonerules::Byte;
using zonerules::SetByte;

// The two items of page 119641 (the wooden arm above, the machine below): presentation 2
// shows both, 1 the machine only, 0 the arm only. Hot spots 0 and 2 serve while both are there,
// 1 and 3 once the other one is gone.
void ShedItem(aStoryApi& s, int index) {
    auto spot = [&](int i, bool on) { on ? s.ObjSetAccOn(AOBJ_A11_ArmAndMachine, i, i) : s.ObjSetAccOff(AOBJ_A11_ArmAndMachine, i, i); };
    switch (index) {
        case 0:
            spot(0, false), spot(2, false);
            s.ObjPreHid(AOBJ_A11_ArmAndMachine, 2);
            s.ObjPreSho(AOBJ_A11_ArmAndMachine, 1);
            spot(3, true);
            s.BagAdd(AOBJ_WoodenArm, 1);
            break;
        case 1:
            spot(1, false);
            s.ObjPreHid(AOBJ_A11_ArmAndMachine, 0);
            s.BagAdd(AOBJ_WoodenArm, 1);
            break;
        case 2:
            spot(0, false), spot(2, false);
            s.ObjPreHid(AOBJ_A11_ArmAndMachine, 2);
            s.ObjPreSho(AOBJ_A11_ArmAndMachine, 0);
            spot(1, true);
            s.BagAdd(AOBJ_GulvoMachine, 1);
            AddDBase("AS", 6);
            break;
        case 3:
            spot(3, false);
            s.ObjPreHid(AOBJ_A11_ArmAndMachine, 1);
            s.BagAdd(AOBJ_GulvoMachine, 1);
            AddDBase("AS", 6);
            break;
        default: break;
    }
}

// Back from a close-up; after the mask was taken, the scene at the water follows.
void BackStrip(aStoryApi& s) {
    const int back = s.VarGetDwrd(AVAR_DWRD_11_Return);
    if (back <= 0) return;
    s.LocSetAct(back, 0);
    s.ActorAddDefaultMove(kPlayer);
    if (Byte(s, AVAR_BYTE_11_MaskTaken) != 1) return;
    ActionIconHide();
    s.MoviePlay("E02A11S01AN07", 0, 0);
    ZoneFlag(false);
    s.ActorSetMoverMode(kPlayer, 0);
    s.LocSetAct(110107, 0);
    s.ActorAddDefaultMove(kPlayer, 0x3100005F, 1);
    s.ObjPreSetPos(kPlayer, 0, -1179.69f, 0.4294f, -1181.8f);
    s.ActorAdvance(kPlayer);
    s.ActorBlendingBreak(kPlayer);
    s.ObjPreSetOri(kPlayer, 0, 156.5f);
    s.ActorBlocked(kPlayer, 1);
    SetByte(s, AVAR_BYTE_11_MaskTaken, 0);
}

// The player kneels at the cover's place (sequence 11101).
void Kneel(aStoryApi& s) {
    s.ObjPreSetPos(kPlayer, 0, -1247.7f, 0.6f, -1005.3f);
    s.ActorAddDefaultMove(kPlayer, 0x31000057, 94);
    s.ActorSeqPlay(kPlayer, 11101);
}

// The colliders whose entry offers the action icon, and the icon each offers.
int EntryIcon(aStoryApi& s, int collider) {
    switch (collider) {
        case 110005: case 110013: case 110015: return 1;
        case 110028: return s.BagIsIn(AOBJ_DigitalTape) ? 6 : 3;
        case 110029: return 3;
        case 110030: return Byte(s, AVAR_BYTE_11_CoverTaken) == 0 ? 2 : 0;
        case 110034: return s.BagIsIn(AOBJ_FishingEquipment) && Byte(s, kDialsOpened) == 0 ? 6 : 0;
        case 110038: case 110039: return 6;
        default: return -1;  // not an icon collider
    }
}

void ActionAtSaw(aStoryApi& s) {
    if (s.BagGetObj() == AOBJ_Saw) {
        ActionIconHide();
        s.SouPla(kStoneSlab, 1);
        s.LocSetAct(119641);
        s.SetAutoCamerasOff();
        s.ObjPreSho(AOBJ_A11_SawnScenery);
        SetByte(s, AVAR_BYTE_11_SawUsed, 1);
    } else if (Byte(s, AVAR_BYTE_11_SawUsed) > 0) {
        ActionIconHide();
        s.LocSetAct(119641);
        s.SetAutoCamerasOff();
    } else if (Byte(s, AVAR_PROGRESS) > 11) {
        AddDBase("AS", 10);
    }
    s.BagResObj();
}

// The wooden arm given: the final scene with the companion and its conversation.
void ActionWithArm(aStoryApi& s) {
    if (s.BagGetObj() != AOBJ_WoodenArm) {
        s.SouPla(kArmLine, 1);
        return;
    }
    ActionIconHide();
    s.TimSto(kBirdTimer);
    s.BagRem(AOBJ_WoodenArm);
    s.BagResObj();
    s.AccSetOff(110039);
    s.ObjPreSetPos(kCompanion, 0, -194.578f, 1.3053f, -1164.85f);
    s.ObjPreSetOri(kCompanion, 0, 40);
    s.ObjPreSetPos(kPlayer, 0, -194.539f, 1.3781f, -1158.42f);
    s.ObjPreSetOri(kPlayer, 0, -180);
    s.ActorSetLookAtChar(kCompanion, 0x32000001);
    s.ActorSetLookAtChar(kPlayer, 0x3200000D);
    s.ActorBlocked(kPlayer, 1);
    s.MoviePlay("E05A11S04An02", 0, 0);
    s.SetAutoCamerasOff();
    s.LocSetAct(110407, 0);
    s.SedSta(kFinalTalk);
}

}  // namespace

int aGameZone_11::GameSetSpace(int argument) {
    ActorSetColFlag(kPlayer, kCollisionSpace);
    ActorSetColFlag(kCompanion, kCollisionSpace);
    if (argument != 0) ClearLocationCache();
    return 0;
}

int aGameZone_11::GameMouseLeftUp(void* object, void* access, void* location, aEvent e) {
    (void)location, (void)e;
    const int index = HotSpotIndex(access);
    switch (FirstWord(object)) {
        case AOBJ_A11_Mask:
            LocSetAct(119692);
            SetByte(*this, AVAR_BYTE_11_MaskTaken, 1);
            BagAdd(AOBJ_DivingMask, 1);
            AccSetOff(110029);
            break;
        case AOBJ_A11_Cover:
            ObjPreSho(AOBJ_A11_Cover, 0);
            ObjPreSho(AOBJ_A11_Cover, 2, 3);
            SetByte(*this, AVAR_BYTE_11_CoverTaken, 1);
            BagAdd(AOBJ_CoverItem, 1);
            ObjSetAccOff(AOBJ_A11_Cover);
            break;
        case AOBJ_A11_BackStrip: BackStrip(*this); break;
        case AOBJ_A11_DialsSpot:
            VarSetDwrd(AVAR_DWRD_11_Return, 119814);
            SetByte(*this, kDialsOpened, 1);
            LocSetAct(119613);
            AddDBase("CJ", 1);
            break;
        case AOBJ_A11_ArmAndMachine: ShedItem(*this, index); break;
        case AOBJ_A11_Magnifier:  // the digital tape under the lens
            if (index == 2) {
                ObjSetAccOff(AOBJ_A11_Magnifier, 2, 2);
                BagAdd(AOBJ_DigitalTape, 1);
            }
            break;
        case AOBJ_A11_PanelRows: LightPanel().LeftUp(AOBJ_A11_PanelRows, index); break;
        default: break;
    }
    return 0;
}

int aGameZone_11::GameCollider(aEvent e) {
    const int at = e.p1, collider = e.p2, phase = e.p5;
    const bool enter = phase == kColliderEnter, leave = phase == kColliderLeave;
    if (const int icon = EntryIcon(*this, collider); icon >= 0) {
        if (enter && icon > 0) ActionIconShow(icon);
        if (leave) ActionIconHide();
    }
    switch (collider) {
        case 110001: EpiUseCal(1, 2); break;  // the ways to the other spaces
        case 110003: case 110004: if (enter) EpiUseCal(1, 3); break;
        case 110007: if (enter) EpiUseCal(1, 5); break;
        case 110008: if (enter) EpiUseCal(1, 51); break;
        case 110010: case 110011: EpiUseCal(1, 4); break;
        case 110030:  // passing the cover's place after the dials
            if (enter && (Byte(*this, AVAR_BYTE_11_Cover) == 1 || Byte(*this, AVAR_BYTE_11_Cover) == 2)) {
                SetByte(*this, AVAR_BYTE_11_Cover, 3);
                SouPla(kCoverLine, 1);
            }
            break;
        case 110016: case 110019: case 110023:
            SetAutoCamerasOff();
            if (at != 110404) LocSetAct(110404, 0);
            break;
        case 110017: case 110018: case 110022: case 110033: SetAutoCamerasOn(0); break;
        case 110032:
            SetAutoCamerasOff();
            LocSetAct(110103, 0);
            break;
        case 110036:  // under water at the cover's place: the way to the dials
            AccSetOff(110036);
            AccSetOn(110026);
            SwitchToActor(*this, kPlayer, 2);
            ActorSetRun(kPlayer, 1);
            ObjPreSetPos(kPlayer, 0, -1247.7f, 0.6f, -1005.3f);
            ActorAddDefaultMove(kPlayer);
            LocSetAct(119814);
            ZoneFlag(true);
            break;
        case 110042:  // the end of the space: the global space's collider rules do not run
            ObjPreSetPos(kPlayer, 0, 0, -90, 0);
            GameOver(1101);
            return kEventHandled;
        default: break;
    }
    if (leave) ActIcoHid(e.p3, collider);
    return 0;
}

int aGameZone_11::GameLocationeEnter(aEvent e) {
    if (e.p1 > 110000 && e.p1 < 119600) VarSetDwrd(AVAR_DWRD_11_Return, e.p1);
    if (LocIsAct(110107)) ActionIconShow(6);
    return 0;
}

int aGameZone_11::GameLocationeExit(aEvent e) {
    switch (e.p1) {
        case 119641: SetAutoCamerasOn(0); break;
        case 119615: SouSto(kMagnifierLine, 1024); break;
        case 119611: ObjPreHid(AOBJ_A11_Cover, 3); break;
        default: break;
    }
    return 0;
}

int aGameZone_11::GameActionButton(aEvent e) {
    const int icon = ActionIconType();
    switch (e.p2) {
        case 110005:  // the door of the shed, opened with the card
            if (icon == 0) break;
            if (BagIsInSedSta(AOBJ_PelvikCard)) {
                ActionIconHide();
                ActorSeqPlay(kPlayer, 11301);
            } else {
                SouPla(kLocked, 1);
                ActionIconHide();
            }
            break;
        case 110013:
            ActionIconHide();
            ActorSeqPlay(kPlayer, 11061);
            break;
        case 110015:  // the door opened with the sound key
            if (BagIsInSedSta(AOBJ_SoundKey)) ActorSeqPlay(kPlayer, 11161);
            else SouPla(kLocked, 1);
            ActionIconHide();
            break;
        case 110028:  // the cover's place: the cover put back once the dials are open and the tape is taken
            if (icon == 0) break;
            ActionIconHide();
            if (Byte(*this, kDialsOpened) > 0 && BagIsIn(AOBJ_DigitalTape)) {
                if (BagGetObj() == AOBJ_CoverItem) {
                    ObjPreSho(AOBJ_A11_Cover, 1);
                    BagRem(AOBJ_CoverItem);
                    AccSetOff(110028);
                    SetByte(*this, AVAR_BYTE_11_Cover, 4);
                }
            } else {
                Kneel(*this);
            }
            BagResObj();
            break;
        case 110029:
            if (icon != 3) break;
            ActionIconHide();
            Kneel(*this);
            break;
        case 110030:
            if (icon != 2) break;
            ActionIconHide();
            LocSetAct(119611);
            break;
        case 110034:  // the dive, with the fishing equipment
            if (!BagIsInSedSta(AOBJ_FishingEquipment)) break;
            ActionIconHide();
            MoviePlay("E02A11S01AN00", 0, 0);
            AccSetOff(110034);
            break;
        case 110038:
            if (icon != 0) ActionAtSaw(*this);
            break;
        case 110039: ActionWithArm(*this); break;
        default: break;
    }
    return 0;
}

int aGameZone_11::GameSoundEnd(aEvent e) {
    aErr::Format(0, "sound end %d %d %d", e.p1, e.p2, e.p3);  // a diagnostic, discarded
    return 0;
}

int aGameZone_11::GameTimer(aEvent e) {
    // The bird repeats its line and its flap at every tick until the arm is given.
    if (e.p1 == kBirdTimer) {
        SouPla(kBirdLine, 1);
        ObjPreSet3DAni(kBird, 0, 0x310000C2, 1.0f);
    }
    return 0;
}

int aGameZone_11::GameActor(aEvent e) {
    switch (DecodeActorStep(e.p3).sequence) {
        case 3200:
            DoorOpens(*this);
            ActorSeqPlay(kPlayer, 3201);
            EpiUseCal(1, 113);
            break;
        case 3201:
            DoorCloses(*this);
            ObjPreHid(AOBJ_A11_Props, 3);
            ObjPreHid(AOBJ_A11_Props, 2);
            EpiUseCal(1, 111);
            break;
        case 6001:
            DoorCloses(*this);
            EpiUseCal(1, 9906022);
            ObjPreHid(AOBJ_A11_Props, 0);
            break;
        case 6002: ActorSeqPlay(kPlayer, 6001); break;
        case 6301:
            DoorCloses(*this);
            EpiUseCal(1, 9906022);
            ObjPreHid(AOBJ_A11_Props, 1);
            if (Byte(*this, AVAR_PROGRESS) == 7) {
                SetByte(*this, AVAR_PROGRESS, 8);
                EpiUseCal(1, 3040002);
            }
            break;
        case 11061:  // facing the door: the hand on it, watched frame by frame
            SetByte(*this, kDoorWatch, 40);
            SetByte(*this, AVAR_BYTE_11_WatchArmed, 1);
            ActorSeqPlay(kPlayer, 11062);
            ActorSetColHands(kPlayer, 0);
            break;
        case 11101:  // knelt at the cover's place
            if (Byte(*this, AVAR_BYTE_11_Cover) == 0) LocSetAct(119612);
            else if (Byte(*this, AVAR_BYTE_11_Cover) < 4) LocSetAct(119615);
            break;
        case 11161: ActorSeqPlay(kPlayer, 11162); break;
        case 11162:  // through the door into space 6, where the walk 11163 ends
            EpiUseCal(1, 9906021);
            EpiUseCal(1, 61);
            ActorSeqPlay(kPlayer, 11163);
            break;
        case 11301:
            ActorSeqPlay(kPlayer, 11302);
            EpiUseCal(1, 112);
            break;
        case 11302:
            DoorOpens(*this);
            ObjPreSho(AOBJ_A11_Props, 2);
            ActorSeqPlay(kPlayer, 11303);
            EpiUseCal(1, 3);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_11::GameSeduction(aEvent e) {
    if (e.p1 == 1 && e.p2 == kFinalTalk) {
        SetByte(*this, AVAR_PROGRESS, 16);
        aErr::Format(0, "progress %d", 16);  // a diagnostic, discarded
        GameFadeOut(0.5f);
        EpiUseCal(1, 5011101);
    } else if (e.p1 == 2 && (e.p3 == 11040199 || e.p3 == 11040299)) {
        LocSetAct(e.p3 == 11040199 ? 110408 : 110407, 0);
        SedSta(kFinalTalk);
    }
    return 0;
}

int aGameZone_11::GameFrameProcess(aEvent e) {
    (void)e;
    const int passed = WatchDoorFrames(*this, kPlayer, kDoorWatch, kHandOnDoor);
    const bool armed = passed != 0 && Byte(*this, AVAR_BYTE_11_WatchArmed) == 1;
    if (passed == 1) {  // the door opens
        if (armed) {
            EpiUseCal(1, 9906021);
            ObjPreSho(AOBJ_A11_Props, 0);
        }
        DoorOpens(*this);
    } else if (passed == 2 && armed) {  // through it into space 6, where the walk 11063 ends
        ActorSeqStop(kPlayer, 11062);
        ActorSeqPlay(kPlayer, 11063);
        EpiUseCal(1, 6);
    }
    return 0;
}

int aGameZone_11::GameBag(aEvent e) {
    // The mask used at the water: the diver goes down.
    if (e.p1 == AOBJ_DivingMask && LocIsAct(110107)) {
        ActionIconHide();
        BagResObj();
        LocSetAct(110106, 0);
        ActorSetMoverMode(kPlayer, 4);
        SwitchToActor(*this, kDiver, 6);
        ActorSetRun(kDiver, 0);
        ObjPreSetPos(kDiver, 0, -1253.76f, -20, -1182.99f);
    }
    return 0;
}

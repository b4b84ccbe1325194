// The event rules of space 6: the arrival and the talks with the companion, the dummy, the car and
// the trunk with their close-up pages and lenses, the door between scenes 2 and 3, the wicker
// trunk, the exits to space 11, and the stage steps (a state machine over the step variable).
// Every callback answers 0, so the global space sees every event as well.
#include "game/engine/application/aApplication.h"
#include "game/script/06/aGameZone_06.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

namespace space06 {

int camerasWereOn = 1;

void ResetScriptWords() { camerasWereOn = 1; }

namespace {

constexpr int kCompanion = 5029;
constexpr int kCompanionModel = 0x32000007, kPlayerModel = 0x32000001;
constexpr int kDoorAnimation = 0x31000097;
constexpr int kGun = 5118;
constexpr int kCar = 65003, kTrunkLens = 65004, kWickerLens = 65006, kStrip = 65014, kOpenDoor = 65007;
constexpr int kDummy = 65002;

using zonerules::Byte;
using zonerules::SetByte;
int Step(aStoryApi& s) { return Byte(s, AVAR_BYTE_06_Step); }
void SetStep(aStoryApi& s, int step) { SetByte(s, AVAR_BYTE_06_Step, step); }
int Stage(aStoryApi& s) { return Byte(s, AVAR_BYTE_06_Stage); }
bool Faces(aStoryApi& s, int probe) { return s.ActorIsInCol(kPlayer, probe); }
void DoorSound(aStoryApi& s, int first) { s.SouPla(first + s.GetRandom(2), 1); }
void LookAtCompanion(aStoryApi& s) { s.ActorSetLookAtChar(kPlayer, kCompanionModel); }
void Movie(aStoryApi& s, const char* name) {
    s.SouPlaImm(359, 1);
    s.MoviePlay(name, 0, 0.0f);
}
void PoseAgain(aStoryApi&) {
    ActorPoseStart(kPlayer);
    ActorPoseDefaultMove(kPlayer);
}

// ---- the stage steps

// One step per still-inside report of the stage area while the stage steps run.
void StageAreaStep(aStoryApi& s) {
    const int step = Step(s), mover = s.ActorGetMoverState(kPlayer);
    switch (step) {
        case 0: if (mover == 2) SetStep(s, 1); break;
        case 1: if (mover == 0) s.SouPla(60029, 1), SetStep(s, 2); break;
        case 2: if (mover == 4) SetStep(s, 3); break;
        case 3: if (mover == 0) s.SouPla(60030, 1), SetStep(s, 4); break;
        case 4: if (mover == 9) s.SouPla(60031, 1), SetStep(s, 5); break;
        case 6: if (Faces(s, 60023)) SetStep(s, 7); break;
        case 7: ActionIconShow(6), s.SouPla(60033, 1), SetStep(s, 8); break;
        case 9: ActionIconShow(6), s.SouPla(60034, 1), SetStep(s, 10); break;
        case 11: s.SouPla(60035, 1), SetStep(s, 12); break;
        case 13: s.SouPla(60022, 1), SetStep(s, 14); break;
        case 14: SetStep(s, 15); break;
        case 20: SetStep(s, 21); break;
        default: break;
    }
}

// The still-inside rule of the dummy: take it at the start, the pose beside it later.
void DummyInside(aStoryApi& s) {
    const int step = Step(s);
    if (Faces(s, 60022)) {
        if (step == 0) ActionIconShow(5);
    } else if ((step == 14 || step == 15) && ActorInPose(kPlayer)) {
        if (!Faces(s, 60023)) return;
        ActionIconHide();
        s.ObjPreSetOri(kPlayer, 0, -90);
        s.SedSta(60045);
        s.ActorStopAnimation(kPlayer);
        s.ActorReset(kPlayer);
        s.ActorBlocked(kPlayer, 1);
        SetStep(s, 20);
    } else if (step > 20 && ActorInPose(kPlayer)) {
        SetStep(s, 22);
    } else {
        ActionIconHide();
    }
}

void GunClicked(aStoryApi& s) {
    switch (Step(s)) {
        case 5:
            s.SouPla(60032, 1);
            s.AccSetOff(60023);
            PoseAgain(s);
            SetStep(s, 6);
            break;
        case 12:
            ActorPoseHold(kPlayer);
            s.BagResObj();
            SetStep(s, 13);
            break;
        case 15:
            s.AccSetOn(60023);
            PoseAgain(s);
            break;
        default: break;
    }
}

// ---- colliders

// A look spot shows the look icon while the player faces its probe.
void LookSpotInside(aStoryApi& s, int probe, bool onlyWithoutIcon) {
    if (!Faces(s, probe)) ActionIconHide();
    else if (!onlyWithoutIcon || ActionIconType() == 0) ActionIconShow(2);
}

void Collider(aStoryApi& s, int collider, int phase) {
    const bool enter = phase == kColliderEnter, leave = phase == kColliderLeave, inside = phase == kColliderInside;
    switch (collider) {
        case 60002:
        case 60015:
        case 60016:
            if (enter) ActionIconShow(1);
            if (leave) ActionIconHide();
            break;
        case 60004:
            if (enter) s.LocSetAct(60101, 0), ActionIconShow(1);
            if (leave) ActionIconHide();
            break;
        case 60005:
            if (enter) s.SetAutoCamerasOff(), s.LocSetAct(60104, 0);
            if (leave) ActionIconHide(), s.SetAutoCamerasOn(0);
            if (inside && !Faces(s, 60020)) {
                const int stage = Stage(s);
                if (!Faces(s, 60021)) ActionIconHide();
                else if (stage == 1 || stage == 2 || stage == 7 || stage == 8) ActionIconShow(4);
            }
            break;
        case 60006:
            if (enter && Stage(s) == 3) s.AccSetLookAtOn(60006), ActionIconShow(4);
            if (leave) ActionIconHide(), s.AccSetLookAtOff(60006);
            break;
        case 60007:
            if (enter) {
                s.SetAutoCamerasOff();
                if (Stage(s) == 3) s.AccSetLookAtOn(60022);
                s.LocSetAct(60103, 0);
            }
            if (leave) {
                s.SetAutoCamerasOn(0);
                if (Byte(s, AVAR_BYTE_06_Carried) > 0) {
                    // The dummy is put down.
                    ActionIconHide();
                    s.SouPla(354, 1);
                    s.Object3dSetParent(kDummy);
                    SetByte(s, AVAR_BYTE_06_Carried, 0);
                    s.ObjPreSetPos(kDummy, 0, -134.24f, 143.9f, 4);
                    s.AccSetOn(60019);
                    s.AccSetOn(60006);
                } else if (Stage(s) > 3 && Stage(s) < 7 && s.SedGetAct() == 0) {
                    s.SouPla(60027, 1);
                }
            }
            if (inside && Stage(s) == 6) StageAreaStep(s);
            break;
        case 60009:
            if (leave) ActionIconHide();
            if (inside) DummyInside(s);
            break;
        case 60010:
            if (leave) ActionIconHide();
            if (inside && Faces(s, 60023)) {
                if (ActionIconType() == 0) ActionIconShow(5);
            } else if (inside) {
                ActionIconHide();
            }
            break;
        case 60011:
            if (enter) s.SetAutoCamerasOff();
            if (leave) s.SetAutoCamerasOn(0);
            if (inside) {
                const float h = s.ActorGetOri(kPlayer);
                if (h > -125 && h < 80) s.LocSetAct(60101, 0);
                else if (h < -145 || h > 100) s.LocSetAct(60105, 0);
            }
            break;
        case 60012:
        case 60013:
        case 60014:
            if (leave) ActionIconHide();
            if (inside) LookSpotInside(s, collider + 13, true);  // probes 60025, 60026, 60027
            break;
        case 60017:
            if (leave) ActionIconHide();
            if (inside) LookSpotInside(s, 60018, false);
            break;
        default: break;
    }
}

// ---- the action button

void Action(aStoryApi& s, int collider) {
    const int icon = ActionIconType();
    switch (collider) {
        case 60002:
            ActionIconHide();
            s.ActorSeqPlay(kPlayer, 6302);
            break;
        case 60004:
            ActionIconHide();
            if (Step(s) > 20) {
                s.SedSto();
                DoorSound(s, 316);
                s.EpiUseCal(1, 9906021);
                s.EpiUseCal(1, 11);
                s.EpiUseCal(1, 9906023);
            } else {
                s.SouPla(325, 1);
            }
            break;
        case 60005: {
            const int stage = Stage(s);
            if (stage == 1 && icon == 4) {
                LookAtCompanion(s);
                s.ActorSetLookAtChar(kCompanion, kPlayerModel);
                ActionIconHide();
                s.AccSetOff(60021);
            } else if (stage == 2 && icon == 4) {
                s.ActorSetLookAtChar(kCompanion, kPlayerModel);
                s.AccSetOff(60021);
                ActionIconHide();
                s.SouPla(60017, 1);
            } else if (stage == 3 && icon == 2) {
                s.LocSetAct(69601);
                ActionIconHide();
            } else if ((stage == 7 || stage == 8) && icon == 4) {
                ActionIconHide();
                s.AccSetOff(60021);
                s.SedSta(stage == 7 ? 6010299 : 6010199);
            }
            break;
        }
        case 60006:
            if (icon != 4) break;
            ZoneFlag(false);
            s.ActorSeqPlay(kPlayer, 62);
            s.AccSetOff(60019);
            ActionIconHide();
            s.SedSta(60016);
            break;
        case 60007:
            if (Step(s) == 8 || Step(s) == 10) {
                ActionIconHide();
                ActorPoseEnd(kPlayer);
                SetStep(s, Step(s) + 1);
            }
            break;
        case 60009:
            if (icon != 5 || Step(s) != 0) break;
            // The dummy is taken and carried on the player's bone 0.
            s.SouPla(355, 1);
            s.AccSetOff(60022);
            s.AccSetOff(60009);
            s.AccSetOff(60010);
            ActionIconHide();
            s.Object3dSetParent(kDummy, kPlayer, 0, 0, 0, 0, -2.3f, 11.7f, 8.3f, 0, 0);
            s.AccSetOff(60031);
            SetByte(s, AVAR_BYTE_06_Stage, 3);
            SetByte(s, AVAR_BYTE_06_Carried, 1);
            break;
        case 60010:
            if (icon != 5) break;
            s.AccSetOff(60023);
            ActionIconHide();
            s.SouPla(60044, 1);
            break;
        case 60012:
            if (icon != 2) break;
            s.AccSetOff(60025);
            Movie(s, "E03A06S02AN02");
            AddDBase("Rg", 16);
            ActionIconHide();
            break;
        case 60013:
            if (icon != 2) break;
            ActionIconHide();
            s.LocSetAct(69602);
            break;
        case 60014:
            if (icon != 2) break;
            s.SouPla(349, 1);
            ActionIconHide();
            s.LocSetAct(69604);
            s.SouPla(422, 1);
            s.VarSetByte(8, 1);
            s.ObjPreSho(kTrunkLens, 0);
            s.ObjPreSho(kTrunkLens, 1);
            break;
        case 60015:
            if (s.BagIsInSedSta(5061)) {
                ActionIconHide();
                s.ActorSeqPlay(kPlayer, 6122);
            } else {
                s.SouPlaImm(217, 1);
                Movie(s, "A06_Wez_E01");
            }
            break;
        case 60016:
            ActionIconHide();
            s.ActorSeqPlay(kPlayer, 6212);
            break;
        case 60017:
            if (icon != 2) break;
            ActionIconHide();
            Movie(s, "A06_Kir_E01");
            s.SouPla(356, 1);
            s.VarSetByte(7, 1);
            s.ObjPreSho(kWickerLens);
            s.LocSetAct(69610);
            s.SouPla(424, 1);
            break;
        default: break;
    }
}

// ---- pages

void CarClick(aStoryApi& s, int param) {
    switch (param) {
        case 0:
            s.SouPla(352, 1);
            s.ObjPreSho(kCar, 1);
            s.TimSta(603, 1000);
            break;
        case 1:
            s.SouPla(353, 1);
            s.LocSetAct(s.BagIsIn(5037) || s.BagIsIn(5039) ? 69608 : 69607);
            break;
        case 2:
            s.LocSetAct(69608);
            s.BagAdd(5037, 1);
            break;
        case 3:
            if (s.ObjIsTakFroBag()) {
                s.SouPla(346, 1);
                if (s.BagGetObj() == 5140) s.ObjPreSho(kCar, 0);
                s.BagResObj();
            } else {
                s.SouPla(348, 1);
                s.LocSetAct(69603);
            }
            break;
        default: break;
    }
}

void TrunkFind(aStoryApi& s) {
    s.BagAdd(5147, 0);
    s.ObjPreSho(kTrunkLens, 2);
    SetByte(s, AVAR_BYTE_06_Lens, 2);
    s.ObjPreHid(kTrunkLens, 1);
    s.ObjPreSho(kTrunkLens, 3);
    SetByte(s, AVAR_PROGRESS, 7);
    s.EpiUseCal(1, 3040001);
    Movie(s, "A06_Zul_E01");
    AddDBase("SB", 9);
    AddDBase("CS", 5);
}

void StripBack(aStoryApi& s) {
    // The page being left is still the active one when the sounds are chosen.
    const bool trunk = s.LocIsAct(69604), car = s.LocIsAct(69602) || s.LocIsAct(69603);
    s.LocSetAct(s.VarGetDwrd(AVAR_DWRD_06_LastView), 0);
    if (trunk) s.SouPla(350, 1);
    if (car) s.SouPla(347, 1);
}

// ---- the end of a sequence step

void SequenceEnd(aStoryApi& s, int sequence) {
    switch (sequence) {
        case 6121:
        case 6211:
            DoorSound(s, 318);
            s.ObjPreHid(kOpenDoor, 0);
            s.AccSetOn(60029);
            s.LocSetAct(sequence == 6121 ? 60202 : 60302, 0);
            s.SetAutoCameras(sequence == 6121 ? ".\\data\\cameras\\06_camera02.A3D" : ".\\data\\cameras\\06_camera03.A3D", 0);
            break;
        case 6122:
        case 6212:
            if (sequence == 6212) s.AccSetOff(60029);
            s.VarSetByte(kDoorWatch, 40);
            SetByte(s, AVAR_BYTE_06_DoorSide, sequence == 6122 ? 1 : 2);
            s.ActorSeqPlay(kPlayer, sequence + 1);
            break;
        case 6302:
            DoorSound(s, 316);
            s.EpiUseCal(1, 9906021);
            s.ActorSeqPlay(kPlayer, 6301);
            s.EpiUseCal(1, 11);
            break;
        case 11063:
            s.SouPla(351, 1);
            s.EpiUseCal(1, 9906022);
            if (Stage(s) == 0) {
                SetByte(s, AVAR_BYTE_06_Stage, 1);
                s.TimSta(600, 10);
            } else {
                s.EpiUseCal(1, 1060109);
            }
            break;
        case 11163:
            s.SetAutoCameras(".\\data\\cameras\\06_camera03.a3d", 0);
            s.SetAutoCamerasOn(0);
            s.LocSetAct(60301, 0);
            s.SouPla(351, 1);
            s.EpiUseCal(1, 9906022);
            break;
        default: break;
    }
}

void SequenceOver(aStoryApi& s, int sequence) {
    switch (sequence) {
        case 60001: s.SedSta(60050); break;
        case 60050: s.SedSta(60064); break;
        case 60064: s.SedSta(60074); break;
        case 60074:  // the first talk is over
            SetByte(s, AVAR_BYTE_06_Stage, 2);
            s.AccSetOn(60021);
            s.ActorSetLookAtOff(kCompanion);
            s.ActorSetLookAtOff(kPlayer);
            for (int c : {60022, 60023, 60009, 60010}) s.AccSetOn(c);
            AddDBase("JA", 0);
            s.BagAdd(5054, 1);
            break;
        case 60016:  // the stage steps begin
            s.ActorSetLookAtOff(kPlayer);
            s.ActorSetLookAtOff(kCompanion);
            s.AccSetOff(60006);
            s.AccSetOff(60019);
            SetByte(s, AVAR_BYTE_06_Stage, 6);
            s.SouPla(60028, 1);
            break;
        case 60045: s.SedSta(60024); break;
        case 60024: s.SouPla(60073, 1); break;
        case 6010299:
            SetByte(s, AVAR_BYTE_06_Stage, 8);
            s.SedSta(6010199);
            break;
        case 6010199: SetByte(s, AVAR_BYTE_06_Stage, 99); break;
        default: break;
    }
}

}  // namespace
}  // namespace space06

using namespace space06;

int aGameZone_06::GameSetSpace(int argument) {
    ActorSetColFlag(kPlayer, 2);
    ActorSetColFlag(kCompanion, 2);
    if (argument != 0) ClearLocationCache();
    return 0;
}

int aGameZone_06::GameMouseLeftUp(void* object, void* access, void*, aEvent) {
    switch (FirstWord(object)) {
        case kCar: CarClick(*this, HotSpotParam(access)); break;
        case kTrunkLens:
            if (HotSpotIndex(access) == 1) TrunkFind(*this);
            break;
        case 65011: LightPanel().LeftUp(65011, HotSpotIndex(access)); break;
        case kStrip: StripBack(*this); break;
        default: break;
    }
    return 0;
}

int aGameZone_06::GameMouseLeftMove(void* object, void*, void*, aEvent e) {
    const int id = FirstWord(object);
    if (LocIsAct(69610) && (id == kWickerLens || id == kStrip)) MoveLens(*this, kWickerLens, e.p1, e.p2, 136, 3);
    if (LocIsAct(69604) && (id == kTrunkLens || id == kStrip))
        MoveLens(*this, kTrunkLens, e.p1, e.p2, 136, 3, VarGetByte(AVAR_BYTE_06_Lens));
    return 0;
}

int aGameZone_06::GameMouseLeftDrag(void* object, void* access, int phase, void*, aEvent) {
    LightPanel().Drag(*this, FirstWord(object), HotSpotIndex(access), phase);
    return 0;
}

int aGameZone_06::GameCollider(aEvent e) {
    Collider(*this, e.p2, e.p5);
    return 0;
}

int aGameZone_06::GameLocationeEnter(aEvent e) {
    const int id = e.p1;
    if (id > 69600) {
        camerasWereOn = GetAutoCameras();
        SetAutoCamerasOff();
    }
    if (id > 60000 && id < 69600) VarSetDwrd(AVAR_DWRD_06_LastView, id);
    if (id == 69601) {
        SetAutoCamerasOff();
        VarSetDwrd(AVAR_DWRD_06_LastView, 60104);
    }
    return 0;
}

int aGameZone_06::GameLocationeExit(aEvent e) {
    if (e.p1 > 69600 && camerasWereOn) SetAutoCamerasOn(0);
    return 0;
}

int aGameZone_06::GameActionButton(aEvent e) {
    Action(*this, e.p2);
    return 0;
}

int aGameZone_06::GameSoundEnd(aEvent e) {
    if (!SoundEndedByItself(e.p3)) return 0;
    switch (e.p1) {
        case 60017: ActorSetLookAtOff(kCompanion); break;
        case 60022: AccSetOn(60009); break;
        case 60032: AccSetOn(60023); break;
        case 60073:
            if (VarGetByte(AVAR_BYTE_06_Step) == 22) {
                ActorPoseEnd(kPlayer);
                for (int c : {60023, 60022, 60009}) AccSetOff(c);
                TimSta(602, 1000);
            } else {
                SouPla(60036, 1);
            }
            break;
        case 60036: SouPla(60073, 1); break;
        case 60037:  // the end of the stage steps
            ActorPoseHold(kPlayer);
            ActorBlocked(kPlayer, 0);
            BagResObj();
            if (VarGetByte(AVAR_PROGRESS) == 3) ChoSetIdActOn(6010299, 60079);
            LookAtCompanion(*this);
            AccSetOn(60005);
            AccSetOn(60021);
            ZoneFlag(true);
            VarSetByte(AVAR_BYTE_06_Stage, 7);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_06::GameTimer(aEvent e) {
    switch (e.p1) {
        case 600:  // the first talk
            TimSto(600);
            ActorSetLookAtChar(kCompanion, kPlayerModel);
            LookAtCompanion(*this);
            SetAutoCamerasOff();
            LocSetAct(60104, 0);
            ActorSeqPlay(kPlayer, 61);
            SedSta(60001);
            TimSta(601, 1000);
            break;
        case 601:
            TimSto(601);
            LookAtCompanion(*this);
            break;
        case 602:
            TimSto(602);
            SouPla(60037, 1);
            break;
        case 603:  // after the airbag
            TimSto(603);
            Movie(*this, "E03A06S02AN02");
            break;
        default: break;
    }
    return 0;
}

int aGameZone_06::GameActor(aEvent e) {
    SequenceEnd(*this, e.p3 / 65536);
    return 0;
}

int aGameZone_06::GameSeduction(aEvent e) {
    switch (e.p1) {
        case 1: SequenceOver(*this, e.p2); break;
        case 2:
            if (e.p4 == 27) {
                AccSetOn(60021);
            } else if (e.p2 == 60007) {
                AccSetOn(60021);
                AddDBase("AS", 2);
            }
            break;
        case 8:
            if (e.p3 == 60002) ActorSetLookAtOff(kPlayer), LookAtCompanion(*this);
            else if (e.p3 == 60023 || e.p3 == 60024) LookAtCompanion(*this);
            else if (e.p3 == 60026 || e.p3 == 60045) ActorSetLookAtOff(kPlayer);
            else if (e.p3 == 60047) ActorSetLookAtPos(kPlayer, aVarVec4{-96.6129f, 146.56f, 23.6989f, 0});
            break;
        case 16:
            if (e.p3 == 60049 || e.p3 == 60080) LocSetAct(60104, 0);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_06::GameFrameProcess(aEvent) {
    const int watch = VarGetByte(kDoorWatch);
    if (watch <= 0) return 0;
    int source = 0, frame = 0;
    ActorGetAnimationState(kPlayer, 0, 1, &source, &frame);
    if (frame <= watch || source != kDoorAnimation) return 0;
    const int side = VarGetByte(AVAR_BYTE_06_DoorSide);
    if (watch == 40) {  // the door opens
        VarSetByte(kDoorWatch, 70);
        if (side == 1) {
            DoorSound(*this, 316);
            LocSetAct(60202, 0);
            ObjPreSho(kOpenDoor, 0);
            AccSetOff(60029);
        } else if (side == 2) {
            DoorSound(*this, 316);
            AccSetOff(60029);
            ObjPreSho(kOpenDoor, 0);
        }
    } else {  // the player walks through
        VarSetByte(kDoorWatch, 0);
        if (side == 1) ActorSeqStop(kPlayer, 6123), ActorSeqPlay(kPlayer, 6121);
        else if (side == 2) ActorSeqStop(kPlayer, 6213), ActorSeqPlay(kPlayer, 6211);
    }
    return 0;
}

int aGameZone_06::GameBag(aEvent e) {
    if (e.p1 == kGun) GunClicked(*this);
    return 0;
}

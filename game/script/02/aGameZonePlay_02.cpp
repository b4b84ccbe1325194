// The event rules of space 2: the arrival, the door of the house, the grill door opened with the
// stopper, the fishing equipment, the dive to the sunken metal box and its papers, the camera
// choices along the paths and the way back from every page.
#include "game/engine/application/aApplication.h"
#include "game/engine/base/aErr.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/02/aGameZone_02.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"

using namespace space02;

namespace {

// Sounds of the global space.
constexpr int kTakeEquipment = 392, kInsertStopper = 393, kOpenGrill = 394, kOpenHatch = 395;
constexpr int kTakeBox = 396, kOpenBox = 397, kPutBox = 398, kJumpIn = 399, kPageTurn = 234;
constexpr int kUnderwater = 216;
// Sounds of the space.
constexpr int kDoorCloses = 25001, kDoorOpens = 25002, kArrivalLine = 20001, kBoxLine = 20002;

constexpr int kDoorTurn = 2001, kDoorHand = 2002, kDoorWalk = 2003;
constexpr int kManorWalkIn = 1001;  // the walk through space 1's front door
constexpr int kHandOnDoor = 0x31000097;

constexpr int kDialogueKind = 5, kStopReason = 1024;

// Pages and views.
inline bool IsPage(int location) { return location > 29599 && location < 29999; }
inline bool IsView(int location) { return location > 20000 && location < 29600; }

// The player's (or the diver's) control taken over for a placed pose.
void TakeOver(aStoryApi& s, int actor, int stackState, float x, float y, float z) {
    SwitchToActor(s, actor, stackState);
    s.ObjPreSetPos(actor, 0, x, y, z);
}

void GoTo(aStoryApi& s, int current, int location) {
    if (current != location) s.LocSetAct(location, 0);
}
float PlayerZ(aStoryApi& s) { return s.ActorGetPosition(kPlayer).z; }

void GrillDoor(aStoryApi& s, int index) {
    if (index == 0) {
        if (!s.ObjIsTakFroBag() || s.BagGetObj() != AOBJ_A02_Stopper) return;
        s.SouPla(kInsertStopper, 1);
        s.BagRem(AOBJ_A02_Stopper);
        s.ObjPreSho(AOBJ_A02_GrillDoor, 0);
        s.ObjPreSho(AOBJ_A02_GrillDoor, 1);
        s.ObjSetAccOff(AOBJ_A02_GrillDoor);
        s.ObjSetAccOn(AOBJ_A02_GrillDoor, 1, 1);
        s.EpiUseCal(1, 1010209);
        return;
    }
    // The card behind the open door is taken: the open door's collider takes over.
    s.SouPla(kOpenGrill, 1);
    s.ObjPreHid(AOBJ_A02_GrillDoor, 1);
    s.ObjPreSho(AOBJ_A02_GrillDoor, 2);
    s.ObjSetAccOff(AOBJ_A02_GrillDoor);
    s.BagAdd(AOBJ_A02_PelvikCard, 1);
    s.AccSetOff(20006);
    s.AccSetOn(20005);
    StartChapterOrHint(0);
    s.VarSetByte(AVAR_PROGRESS, 2);
}

void Box(aStoryApi& s, int index) {
    switch (index) {
        case 0:  // the hatch under water
            s.SouPla(kOpenHatch, 1);
            s.LocSetAct(29607);
            break;
        case 1:  // the box is taken: the player is back on the shore
            ZoneFlag(true);
            s.SouPla(kTakeBox, 1);
            s.AccSetOff(20022);
            TakeOver(s, kPlayer, 2, -1425.107f, 219.4226f, -113.1394f);
            s.VarSetDwrd(AVAR_DWRD_02_LastLocation, 29609);
            s.LocSetAct(29608);
            break;
        case 2:
            s.SouPla(kOpenBox, 1);
            s.LocSetAct(29610);
            break;
        case 3:  // the papers: new topics for the conversation
            s.SouPla(kPageTurn, 1);
            s.VarSetDwrd(AVAR_DWRD_02_LastLocation, 20301);
            s.LocSetAct(29611);
            AddDBase("RM", 12);
            AddDBase("JA", 3);
            AddDBase("JA", 99);
            AddDBase("WS", 3);
            AddDBase("WS", 99);
            s.VarSetByte(kBoxTopics, 1);
            break;
        default: break;
    }
}

}  // namespace


int aGameZone_02::GameSetSpace(int argument) {
    ActorSetColFlag(kPlayer, kCollisionSpace);
    if (argument != 0) ClearLocationCache();
    return 0;
}

int aGameZone_02::GameMouseLeftUp(void* object, void* access, void* location, aEvent e) {
    (void)location, (void)e;
    const int index = HotSpotIndex(access);
    switch (FirstWord(object)) {
        case AOBJ_A02_BackStrip: LocSetAct(VarGetDwrd(AVAR_DWRD_02_LastLocation), 0); break;
        case AOBJ_A02_Fishing:
            SouPla(kTakeEquipment, 1);
            LocSetAct(29605);
            BagAdd(AOBJ_A02_Equipment, 1);
            break;
        case AOBJ_A02_GrillDoor: GrillDoor(*this, index); break;
        case AOBJ_A02_Box: Box(*this, index); break;
        case AOBJ_A02_PanelRows: LightPanel().LeftUp(AOBJ_A02_PanelRows, index); break;
        default: break;
    }
    BagResObj();  // a held bag item goes back
    return 0;
}

int aGameZone_02::GameMouseLeftMove(void* object, void* access, void* location, aEvent e) {
    (void)location, (void)e;
    const int o = FirstWord(object);
    if (o == AOBJ_A02_BackStrip) SouStoKin(kDialogueKind, kStopReason);  // the line in play stops
    else if (o == AOBJ_A02_Box && HotSpotIndex(access) == 4 && !SouIsPla(kBoxLine)) SouPlaSubImm(kBoxLine, 1);
    return 0;
}

int aGameZone_02::GameMouseLeftDrag(void* object, void* access, int phase, void* location, aEvent e) {
    (void)location, (void)e;
    LightPanel().Drag(*this, FirstWord(object), HotSpotIndex(access), phase);
    return 0;
}

int aGameZone_02::GameCollider(aEvent e) {
    const int at = e.p1, phase = e.p5;
    const bool enter = phase == kColliderEnter;
    switch (e.p2) {
        case 20001:  // the arrival talk
            SouPla(kArrivalLine, 1);
            SedSta(1000);
            break;
        case 20003:  // the door
            if (enter) ActionIconShow(1);
            else if (phase == kColliderLeave) ActionIconHide();
            break;
        case 20005: EpiUseCal(1, 11); break;  // through the open grill door
        case 20007:
            if (enter) SetAutoCamerasOff(), GoTo(*this, at, 20002);
            else if (PlayerZ(*this) > -40) SetAutoCamerasOn(1);
            break;
        case 20008: enter ? GoTo(*this, at, 20005) : (void)LocSetAct(20002, 0); break;
        case 20009:
            if (enter) SetAutoCamerasOff(), GoTo(*this, at, 20006);
            else SetAutoCamerasOn(0);
            break;
        case 20010:
            if (enter) {
                SetAutoCamerasOff();
                LocSetAct(PlayerZ(*this) < -370 ? 20007 : 20008, 0);
            } else if (PlayerZ(*this) < -370) {
                SetAutoCamerasOn(0);
            } else {
                GoTo(*this, at, 20007);
            }
            break;
        case 20011:
            if (enter) SetAutoCamerasOff(), GoTo(*this, at, 20101);
            else SetAutoCamerasOn(0);
            break;
        case 20012:  // the camera by the player's heading
            if (enter) {
                SetAutoCamerasOff();
            } else if (phase == kColliderLeave) {
                SetAutoCamerasOn(0);
            } else if (phase == kColliderInside) {
                const float heading = ActorGetOri(kPlayer);
                GoTo(*this, at, heading > 10 && heading < 130 ? 20006 : 20301);
            }
            break;
        case 20013:
            if (enter) SetAutoCamerasOff(), GoTo(*this, at, 20303);
            else if (PlayerZ(*this) < -281) LocSetAct(20007, 0);
            else SetAutoCamerasOn(0);
            break;
        case 20014:
            if (enter) SetAutoCamerasOff(), LocSetAct(20304, 0);
            else GoTo(*this, at, 20007);
            break;
        case 20015:  // the fishing place: the view icon while the player stands at its spot
            if (phase == kColliderLeave) ActionIconHide();
            else if (phase == kColliderInside) ActorIsInCol(kPlayer, 20016) ? ActionIconShow(2) : ActionIconHide();
            break;
        case 20017:  // before the grill door
            if (enter && !BagIsIn(AOBJ_A02_PelvikCard)) ActionIconShow(1);
            else if (phase == kColliderLeave) ActionIconHide();
            break;
        case 20022:  // the water: the dive once the story has come so far
            if (enter && VarGetByte(AVAR_PROGRESS) == 18) ActionIconShow(6);
            else if (phase == kColliderLeave) ActionIconHide();
            break;
        case 20023:  // the hatch under water
            LocSetAct(29606, 0);
            ObjPreSho(AOBJ_A02_Box, 0);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_02::GameLocationeEnter(aEvent e) {
    const int entered = e.p1;
    if (entered == 20301) {
        if (VarGetByte(kBoxCondition) > 0 && VarGetByte(kBoxTopics) > 0 && VarGetByte(AVAR_PROGRESS) == 18) {
            VarSetByte(kChapterScene, 1);
            StartChapterOrHint(105);
        }
        VarSetDwrd(AVAR_DWRD_02_LastLocation, 20301);
        return 0;
    }
    if ((entered == 20006 || entered == 20302) && VarGetByte(AVAR_PROGRESS) == 18 &&
        VarGetByte(kChapterShown) == 105) {
        VarSetByte(AVAR_PROGRESS, 19);
        EpiUseCal(1, 1);
        EpiUseCal(1, 6011101);
        VarSetByte(kChapterScene, 0);
    }
    if (IsPage(entered)) {
        ShowGameCursor();
        ActionIconHide();
        SetAutoCamerasOff();
    }
    if (IsView(entered)) VarSetDwrd(AVAR_DWRD_02_LastLocation, entered);
    if (entered == 20006 && e.p2 == 20017 && !BagIsIn(AOBJ_A02_PelvikCard)) ActionIconShow(1);
    if (entered == 29609) SouPla(kPutBox, 1);
    return 0;
}

int aGameZone_02::GameLocationeExit(aEvent e) {
    if (IsPage(e.p1) && VarGetDwrd(AVAR_DWRD_02_LastLocation) != 20305) SetAutoCamerasOn(0);
    return 0;
}

int aGameZone_02::GameActionButton(aEvent e) {
    if (ActionIconType() != 0) {
        switch (e.p2) {
            case 20003:  // the door sequence
                ActionIconHide();
                ActorSeqPlay(kPlayer, kDoorTurn);
                break;
            case 20015:
                ActionIconHide();
                LocSetAct(BagIsIn(AOBJ_A02_Equipment) ? 29605 : 29604);
                break;
            case 20017: LocSetAct(29601); break;
            case 20022:  // the diver takes the player's place under water
                SouPla(kJumpIn, 1);
                ZoneFlag(false);
                SouSetVol(kUnderwater, 100);
                TakeOver(*this, AOBJ_Diver, 6, -1400.707f, 218.3696f, -146.6371f);
                ObjPreSetOri(AOBJ_Diver, 0, 0);
                SetAutoCamerasOff();
                LocSetAct(20305, 0);
                break;
            default: break;
        }
    }
    BagResObj();
    return 0;
}

int aGameZone_02::GameSoundEnd(aEvent e) {
    aErr::Format(0, "sound end %d %d %d", e.p1, e.p2, e.p3);  // a diagnostic, discarded
    return 0;
}

int aGameZone_02::GameActor(aEvent e) {
    switch (DecodeActorStep(e.p3).sequence) {
        case kManorWalkIn:  // the player is through space 1's front door: it closes behind him
            EpiUseCal(1, 9901022);
            ObjPreHid(AOBJ_A02_Door);
            SouPla(kDoorCloses, 1);
            break;
        case kDoorTurn:  // facing the door: the hand on it, and the frame watch starts
            ActorSeqPlay(kPlayer, kDoorHand);
            VarSetByte(AVAR_BYTE_02_DoorStarted, 1);
            VarSetByte(kDoorWatch, 40);
            EpiUseCal(1, 9901021);
            break;
        default: break;
    }
    return 0;
}

int aGameZone_02::GameFrameProcess(aEvent e) {
    (void)e;
    switch (WatchDoorFrames(*this, kPlayer, kDoorWatch, kHandOnDoor, kDoorHand)) {
        case 1:  // the door opens
            ObjPreSho(AOBJ_A02_Door);
            SouPla(kDoorOpens, 1);
            break;
        case 2:  // the hand's sequence stopped, the player walks in
            ActorSeqPlay(kPlayer, kDoorWalk);
            EpiUseCal(1, 1);
            break;
        default: break;
    }
    return 0;
}

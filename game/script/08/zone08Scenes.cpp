// The rules of space 8's 3D scenes: entering locations, walking into and out of colliders, the
// action button inside them, the door animation's sound, the gun from the bag, the key trace
// and the player's idle remark. Look colliders arm a page that the action button then opens.
#include <cstdio>

#include "game/engine/base/aErr.h"
#include "game/script/08/aGameZone_08.h"
#include "platform/kernel/time.h"

namespace space08 {

uint32_t gLastInside = 0;

namespace {

constexpr int kOpenIcon = 1, kLookIcon = 3, kActIcon = 6;
constexpr uint32_t kInsideGap = 250;  // ms between two "still inside" reports let through

void SwitchTo(aStoryApi& s, int location) {
    if (s.GetLocAct() != location) s.LocSetAct(location, 0);
}

// The look colliders 80900 to 80905: entering one arms its page, leaving it disarms it.
void LookCollider(aStoryApi& s, int id, int kind) {
    if (kind == kColliderEnter && id != 80904) {
        if (id == 80900 || id == 80901) SwitchTo(s, 80102);
        ActionIconShow(kLookIcon);
        SetByte(s, kLookingOrActing, 1);
        s.VarSetDwrd(kPageToOpen, id + 8700);
        s.VarSetDwrd(80065, id);
        s.AccSetLookAtOn(id);
        IncByte(s, kLookCount);
    } else if (kind == kColliderLeave) {
        s.VarSetDwrd(kPageToOpen, 0);
        ActionIconHide();
        s.VarSetDwrd(80065, id);
        s.AccSetLookAtOff(id);
        s.ActorSetLookAtOff(kPlayer);
        SetByte(s, kLookingOrActing, 0);
        if (id == 80900) s.LocSetAct(80101, 0);
        // Wandering through many without opening a page earns a remark.
        if (Byte(s, kLookCount) > 9) s.TimSta(kRemarkTimer, 250);
    }
}

// The first look at the control panel plays its movie and makes the panel usable.
void FirstPanelLook(aStoryApi& s) {
    s.AccSetLookAtOn(80904);
    if (Byte(s, 80016) != 0) return;
    s.ObjSetAccOff(AOBJ_08_ControlPanel, 0, 5);
    Movie(s, "A08_Dax_E01");
    SetByte(s, 80016, 1);
    SetByte(s, 80004, 1);
    SpotOn(s, AOBJ_08_ControlPanel, 0);
    if (Byte(s, kToolsHeld) == 1) SpotOn(s, AOBJ_08_ControlPanel, 2);
    if (Byte(s, kKeyTaken) == 1) SpotOn(s, AOBJ_08_ControlPanel, 1);
}

void IconWhileInside(int kind, int icon) {
    if (kind == kColliderEnter) ActionIconShow(icon);
    else if (kind == kColliderLeave) ActionIconHide();
}

// A camera zone: entering it chooses the view (0: none), leaving it hands the view back to the
// automatic cameras.
void CameraZone(aStoryApi& s, int kind, int view) {
    if (kind == kColliderEnter && view != 0) {
        s.SetAutoCamerasOff();
        s.LocSetAct(view, 0);
    } else if (kind == kColliderLeave) {
        s.SetAutoCamerasOn(0);
    }
}

void ColliderRule(aStoryApi& s, int id, int kind) {
    switch (id) {
        case 80904:
            if (kind == kColliderEnter) FirstPanelLook(s);
            break;
        case 80014: IconWhileInside(kind, kOpenIcon); break;
        case 80015:
            if (kind == kColliderEnter) SwitchTo(s, 80003);
            IconWhileInside(kind, kOpenIcon);
            break;
        case 80018: CameraZone(s, kind, 0); break;
        case 80019: CameraZone(s, kind, 80103); break;
        case 80020:
            CameraZone(s, kind, 80102);
            if (kind == kColliderLeave) SetByte(s, 80038, 1);
            break;
        case 80021:
            if (kind == kColliderEnter) {
                s.SetAutoCamerasOff();
                SwitchTo(s, 80101);
            } else {
                CameraZone(s, kind, 0);
            }
            break;
        case 80022:
            if (kind != kColliderEnter) CameraZone(s, kind, 0);
            else if (s.LocIsAct(80103) || s.LocIsAct(80102)) CameraZone(s, kind, 80101);
            break;
        case 80030: case 80031: case 80034: case 80035:
            IconWhileInside(kind, kActIcon);
            if (kind == kColliderEnter || kind == kColliderLeave) SetByte(s, kLookingOrActing, kind == kColliderEnter);
            break;
        case 80032:
            // Leaving the ladder spot keeps the timed scenes held back.
            if (kind == kColliderEnter && Byte(s, kScene) == 0) {
                ActionIconShow(kActIcon);
                SetByte(s, kLookingOrActing, 1);
            } else if (kind == kColliderLeave) {
                ActionIconHide();
                SetByte(s, kLookingOrActing, 1);
            }
            break;
        case 80036:  // the way out to space 4, on any report
            s.ActorSetDefaultMoveTime(kPlayer, 5000);
            s.EpiUseCal(1, 4);
            break;
        case 80037:  // ACLD_08_BombTimer_trig: the countdown starts once
            if (kind == kColliderEnter) {
                s.LocSetAct(80101, 0);
                s.TimSto(ATIMER_08_FOURTEEN);
                s.TimSta(ATIMER_08_FOURTEEN, 1000);
            } else if (kind == kColliderLeave) {
                s.AccSetOff(80037);
            }
            break;
        case 80038:
            if (kind == kColliderEnter) {
                SetByte(s, 80040, 1);
            } else if (kind == kColliderLeave) {
                SetByte(s, 80040, 0);
                if (Byte(s, AVAR_BYTE_08_Smoke_Dialog) == 2) {
                    s.AccSetOff(80038);
                    s.AccSetOn(80903);
                }
            }
            break;
        case 80906: IconWhileInside(kind, kLookIcon); break;
        default: break;
    }
}

// The page the action button opens from a 3D location, or the location it goes back to from a page.
void OpenOrGoBack(aStoryApi& s) {
    const int page = s.VarGetDwrd(kPageToOpen);
    if (page <= 0) return;
    const int at = s.GetLocAct();
    if (at == 89599) return;
    if (at < 89599) {
        s.SetAutoCamerasOff();
        s.VarSetDwrd(AVAR_DWRD_08_BackTo, at);
        s.LocSetAct(page, 0);
    } else {
        s.LocSetAct(s.VarGetDwrd(AVAR_DWRD_08_BackTo), 0);
    }
    SetByte(s, kLookCount, 0);
    ActionIconHide();
}

void FrontDoorFromInside(aStoryApi& s) {
    ActionIconHide();
    CollidersOff(s, {80015, 80014, 80953});
    UpperLayers(s, false);
    LowerLayers(s, false);
    KeyFocusOff(s);
    s.ActorStopAnimation(kPlayer);
    s.ActorReset(kPlayer);
    s.ActorTransformBone(kPlayer, 1.0f, 1.0f);
    s.ActorSetRun(kPlayer, 1);
    s.ActorSetStackState(kPlayer, 2);
    s.ActorSeqPlay(kPlayer, 8210);
    s.VarSetDwrd(kDoorOpening, 80101);
}

void FrontDoorFromOutside(aStoryApi& s) {
    if (!s.BagIsIn(kCard)) {
        Sound(s, 217);  // locked
        ActionIconHide();
        return;
    }
    ActionIconHide();
    s.VarSetDwrd(kDoorOpening, 80003);
    CollidersOff(s, {80015, 80014, 80953});
    s.EpiUseCal(3, 30802003);
    KeyFocusOff(s);
    UpperLayers(s, true);
    LowerLayers(s, false);
    s.ActorSeqPlay(kPlayer, 8200);
}

// The ladder put down at the control panel, and the climb.
void PutLadderDown(aStoryApi& s) {
    LadderPutDown(s, 2, 534, 128, -395);
    s.ActorSeqPlay(kPlayer, 8240);
    s.VarSetDwrd(AVAR_DWRD_08_ActorSeq, 8240);
}

void ActionRule(aStoryApi& s, int id) {
    switch (id) {
        case 80014:
            if (ActionIconType() == kOpenIcon) FrontDoorFromInside(s);
            break;
        case 80015:
            if (ActionIconType() == kOpenIcon) FrontDoorFromOutside(s);
            break;
        case 80030:
            ActionIconHide();
            Place(s, kPlayer, 530, 127.7f, -413, 0);
            break;
        case 80031:
            s.ActorSeqPlay(kPlayer, 8220);  // to the fireplace tools
            ActionIconHide();
            break;
        case 80032:
            ActionIconHide();
            s.ActorSeqPlay(kPlayer, 8235);
            s.AccSetOn(80033);
            s.AccSetOff(80032);
            break;
        case 80033: PutLadderDown(s); break;
        case 80035:
            ActionIconHide();
            s.ActorSeqPlay(kPlayer, 8240);
            break;
        case 80900:
            s.SetAutoCamerasOff();
            s.LocSetAct(89600, 0);
            break;
        case 80906:
            ActionIconHide();
            KeyFocusOff(s);
            s.VarSetDwrd(AVAR_DWRD_08_ActorSeq, 8229);
            s.ActorSeqPlay(kPlayer, 8229);
            UpperLayers(s, true);
            s.AccSetOff(80906);
            break;
        default:
            if ((id >= 80901 && id <= 80905) || (id >= 80907 && id <= 80949)) OpenOrGoBack(s);
            break;
    }
}

}  // namespace

bool SceneTimer(aStoryApi& s, int timer) {
    if (timer != kRemarkTimer) return false;
    s.TimSto(kRemarkTimer);
    const int remark = 117 + s.GetRandom(7);
    Sound(s, remark);
    s.SouSetVol(remark, 30);
    return true;
}

}  // namespace space08

using namespace space08;

int aGameZone_08::GameLocationeEnter(aEvent e) {
    const int id = e.p1;
    if (id > 80000 && id < 89599) VarSetDwrd(AVAR_DWRD_08_BackTo, GetLocAct());
    if (id == 80101 && Byte(*this, kStoryState) == 3) {
        IncByte(*this, AVAR_BYTE_08_Entrance_Counter);
        if (Byte(*this, AVAR_BYTE_08_Entrance_Counter) == 1) TimSta(kStoryClock, 60000);
    }
    if (id >= 80102 && id <= 80104) {
        TimedTalksOnEntry(*this);
        TimeUpOnEntry(*this);
    }
    return 0;
}

int aGameZone_08::GameLocationeExit(aEvent) { return 0; }

int aGameZone_08::GameSoundEnd(aEvent) { return 0; }

int aGameZone_08::GameCollider(aEvent e) {
    const int id = e.p2, kind = e.p5;
    if (kind == kColliderInside) {
        // Reports while inside come every frame: one in 250 ms is enough.
        if (GetTickCount() - gLastInside < kInsideGap) return 0;
        gLastInside = GetTickCount();
    }
    if (id >= 80900 && id <= 80905) LookCollider(*this, id, kind);
    if (kind == kColliderEnter || kind == kColliderLeave || id == 80036) ColliderRule(*this, id, kind);
    return 0;
}

int aGameZone_08::GameActionButton(aEvent e) {
    ActionRule(*this, e.p2);
    return 0;
}

int aGameZone_08::Game2DAnimation(aEvent e) {
    // The outside door closing: its sound at the second frame.
    if (e.p1 == 85002 && e.p4 == 2) EitherSound(*this, 318);
    return 0;
}

int aGameZone_08::GameBag(aEvent e) {
    if (e.p1 == kGun) {
        if (ActorInPose(kPlayer)) ActorPoseHold(kPlayer);
        else ActorPoseStart(kPlayer);
    }
    return 0;
}

int aGameZone_08::GameKeyPress(void* object, void* access, void* location, aEvent e) {
    char line[256];
    std::snprintf(line, sizeof line, "KEY: %d %d %d LOC: %d OBJ: %d %d\n", e.p3, e.p4, e.p5, FirstWord(location),
                  FirstWord(object), FirstWord(access));
    aErr::Log(0, line);
    return 0;
}

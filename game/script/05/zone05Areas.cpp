// Space 5's collider, location and action-button rules: the camera view chosen by where the
// player stands and faces in the main room and the kitchen, the viewing spots that show the
// action icon and open their close-up pages, the doors, the climb to the rope, the bag and the
// exits to space 11.
#include "game/script/05/aGameZone_05.h"

namespace space05 {
namespace {

constexpr int kActIcon = 2, kOpenIcon = 1, kActionIcon = 6;
constexpr int kWalkOn = 0x31000008;  // data/Mover/WA51A00M.a3a: down from the climb

struct aPlace {
    aStoryApi& s;
    int location;
    float Heading() const { return s.ActorGetOri(kPlayer); }
    aVarVec4 Position() const { return s.ActorGetPosition(kPlayer); }
};

void CamerasOff(aStoryApi& s) { s.SetAutoCamerasOff(); }
void CamerasOn(aStoryApi& s) { s.SetAutoCamerasOn(0); }
bool Between(float low, float value, float high) { return low < value && value < high; }

// The main room's entrance: facing the room shows view 1, facing the door from deep inside view 2.
void EntranceArea(const aPlace& p, int phase) {
    aStoryApi& s = p.s;
    if (phase == kColliderEnter) {
        CamerasOff(s);
        View(s, 50001);
    } else if (phase == kColliderInside) {
        const float h = p.Heading();
        if (p.location != 50001 && Between(-90, h, 90)) {
            CamerasOff(s);
            View(s, 50001);
        } else if (p.Position().z < -418 && p.location != 50002 && (h > 90 || h < -90)) {
            View(s, 50002);
        }
    } else if (phase == kColliderLeave && p.Position().z < -430) {
        CamerasOn(s);
    }
}

// The kitchen door's area on both sides.
void KitchenDoorArea(const aPlace& p, int phase) {
    aStoryApi& s = p.s;
    const int v13 = Kitchen(s);
    if (phase == kColliderInside) {
        if (p.location == 50006 + v13) {
            if (Between(-160, p.Heading(), 0) && p.Position().x > -410) {
                if (ActionIconType() != 0) ActionIconHide();
                View(s, 50008 + v13);
            }
        } else if (p.location == 50008 + v13) {
            if (Between(0, p.Heading(), 160)) View(s, 50006 + v13);
            else if (p.Position().x > -388) View(s, 50005);
        }
    } else if (phase == kColliderEnter) {
        CamerasOff(s);
        if (p.location == 50007 + v13) View(s, 50006 + v13);
        else if (p.location == 50002) View(s, 50005);
        else if (p.location == 50005) View(s, 50006 + v13);
    } else if (phase == kColliderLeave) {
        if (p.location != 50005 && Byte(s, AVAR_BYTE_05_AtOven) == 0 && p.Position().x < -394.4f) CamerasOn(s);
    }
}

// The two areas at the back of the main room, each with its own view; between them the view
// stays.
void BackArea(const aPlace& p, int phase, int view, int other) {
    if (phase == kColliderEnter) {
        CamerasOff(p.s);
        View(p.s, view);
    } else if (phase == kColliderLeave && p.location != other) {
        CamerasOn(p.s);
    }
}

// The main room's side by the kitchen door.
void SideArea(const aPlace& p, int phase) {
    aStoryApi& s = p.s;
    const int v13 = Kitchen(s);
    if (phase == kColliderInside) {
        const float h = p.Heading();
        if (p.location != 50005 && Between(40, h, 140)) View(s, 50005);
        else if (p.location != 50002 && p.Position().x > -381.8f && (h < 40 || h > 140)) View(s, 50002);
    } else if (phase == kColliderEnter) {
        if (p.location == 50008 + v13) View(s, 50005);
        else CamerasOff(s);
    } else if (phase == kColliderLeave) {
        if (p.location != 50006 + v13 && p.Position().x > -388.6f) CamerasOn(s);
    }
}

// In front of the oven the kitchen door's area is off and the first kitchen view shows.
void OvenSpotArea(const aPlace& p, int phase) {
    aStoryApi& s = p.s;
    if (phase == kColliderEnter) {
        SetByte(s, AVAR_BYTE_05_AtOven, 1);
        s.AccSetOff(50002);
        View(s, 50006 + Kitchen(s));
    } else if (phase == kColliderLeave) {
        SetByte(s, AVAR_BYTE_05_AtOven, 0);
        s.AccSetOn(50002);
        if (p.Position().x < -425.95f) View(s, 50007 + Kitchen(s));
        ActionIconHide();
        ActionIconHide();
    }
}

bool ViewingSpot(int collider) { return collider == 50011 || (collider >= 50013 && collider <= 50022); }

// Standing in a viewing spot and looking at its sphere offers the spot's page.
void ViewingSpotInside(aStoryApi& s, int spot) {
    if (s.ActorIsInCol(kPlayer, spot + 13)) {
        ActionIconShow(spot == 50020 ? kActionIcon : kActIcon);
        SetByte(s, AVAR_BYTE_05_Spot, spot - 50010);
    } else {
        SetByte(s, AVAR_BYTE_05_Spot, 0);
        ActionIconHide();
    }
}

void ClimbSpotEntered(aStoryApi& s) {
    const int climbing = Byte(s, AVAR_BYTE_05_Climbing);
    if (climbing == 0) {
        ActionIconShow(kActionIcon);
    } else if (climbing == 1) {
        s.ActorStackAnimation(kPlayer, kWalkOn, 2, 1.0f, 1.0f, 0);
        SetByte(s, AVAR_BYTE_05_Climbing, 0);
        if (Byte(s, AVAR_BYTE_05_RopeCut) == 1) s.AccSetOff(50047);
    }
}

void PlayerInArea(aStoryApi& s, const aPlace& p, int collider, int phase) {
    if (ViewingSpot(collider) && phase == kColliderInside) ViewingSpotInside(s, collider);
    switch (collider) {
        case 50001: EntranceArea(p, phase); return;
        case 50002: KitchenDoorArea(p, phase); return;
        case 50003: BackArea(p, phase, 50003, 50004); return;
        case 50004: BackArea(p, phase, 50004, 50003); return;
        case 50006: SideArea(p, phase); return;
        case 50019:
        case 50022: OvenSpotArea(p, phase); return;
        case 50012:  // the top of the climb
            if (phase == kColliderEnter) {
                s.AccSetOff(50012);
                View(s, 59601);
            }
            return;
        case 50023:  // in front of the bag
            if (phase == kColliderEnter) {
                ActionIconShow(kActionIcon);
                LookAt(s, kLookBagPoint);
            } else if (phase == kColliderLeave) {
                ActionIconHide();
                s.ActorSetLookAtOff(kPlayer);
            }
            return;
        case 50038:
        case 50039:
        case 50041:
        case 50042:  // the doors
            if (phase == kColliderEnter || (phase == kColliderInside && ActionIconType() == 0))
                ActionIconShow(kOpenIcon);
            else if (phase == kColliderLeave) ActionIconHide();
            return;
        case 50044:  // the locked kitchen door
            if (phase == kColliderEnter) ActionIconShow(Byte(s, AVAR_BYTE_05_DoorTried) != 0 ? kActionIcon : kOpenIcon);
            else if (phase == kColliderLeave) ActionIconHide();
            return;
        case 50046:  // the approach in the main room
            if (phase == kColliderEnter) {
                s.AccSetOff(50046);
                FocusOff(s);
                LookAt(s, kLookApproachPoint);
                Play(s, 5130);
            }
            return;
        case 50047:  // the climbing spot outside
            if (phase == kColliderEnter) ClimbSpotEntered(s);
            else if (phase == kColliderLeave) ActionIconHide();
            return;
        case 50049:
            if (phase == kColliderEnter) s.EpiUseCal(1, 11);
            return;
        case 50050:
            if (phase == kColliderLeave) s.EpiUseCal(1, 11);
            return;
        default:
            if (ViewingSpot(collider) && phase == kColliderLeave) ActionIconHide();
            return;
    }
}

// The action button in a viewing spot opens the page of the spot looked at.
void OpenViewedPage(aStoryApi& s, int location, int collider) {
    const int spot = Byte(s, AVAR_BYTE_05_Spot);
    if (spot <= 0) return;
    if (location > 59599) {
        BackToLastView(s, 0);
    } else if (collider >= 50011 && collider <= 50023) {
        if (s.GetAutoCameras()) {
            SetByte(s, AVAR_BYTE_05_CamerasWereOn, 1);
            s.SetAutoCamerasOff();
        }
        ActionIconHide();
        SetByte(s, AVAR_BYTE_05_LastView, s.GetLocAct() - 50000);
        const bool litPage = Kitchen(s) != 0 && collider >= 50018 && collider <= 50022;
        s.LocSetAct((litPage ? 59605 : 59599) + spot);
    }
}

// A door's collider off, the player held, the icon gone, then its first sequence.
void StartDoor(aStoryApi& s, int collider, int sequence) {
    s.AccSetOff(collider);
    FocusOff(s);
    ActionIconHide();
    if (sequence) Play(s, sequence);
}

void KickDoor(aStoryApi& s) {
    if (ActionIconType() == 0) return;
    ActionIconHide();
    const int kicks = Byte(s, AVAR_BYTE_05_Kicks);
    if (kicks == 4) {
        FocusOff(s);
        Play(s, 5099);
        SetByte(s, AVAR_BYTE_05_Frame, 2);
    } else if (kicks != 0) {
        FocusOff(s);
        Play(s, 5097);
        SetByte(s, AVAR_BYTE_05_Frame, 11);
        SetByte(s, AVAR_BYTE_05_Kicks, kicks + 1);
    } else {
        s.AccSetOff(50044);
        SetByte(s, AVAR_BYTE_05_Kicks, 1);
        Play(s, 5030);
        SetByte(s, AVAR_BYTE_05_DoorTried, 1);
    }
}

}  // namespace
}  // namespace space05

int aGameZone_05::GameCollider(aEvent e) {
    using namespace space05;
    TraceColliderReport(e);
    if (e.p3 != kPlayer) return 0;
    PlayerInArea(*this, aPlace{*this, e.p1}, e.p2, e.p5);
    return 0;
}

int aGameZone_05::GameLocationeEnter(aEvent e) {
    using namespace space05;
    const int location = e.p1;
    if (location > 50000 && location < 59599) SetByte(*this, AVAR_BYTE_05_LastView, location - 50000);
    auto mynah = [&] { return Byte(*this, AVAR_BYTE_05_Mynah) == 1; };
    switch (location) {
        case 50006:
            AccSetOff(50039);
            if (Byte(*this, AVAR_BYTE_05_KitchenTimer) == 0) TimSta(500, 5000);
            break;
        case 50008: AccSetOff(50039); break;
        case 50016:
            if (mynah()) ObjPreHid(5032);
            break;
        case 50018:
            if (mynah()) {
                ObjPreSho(5032);
                ObjPreSet3DAni(5032, 0, 0x310000C2 + GetRandom(5), 1.0f);
                const int line = GetRandom(1);
                Sound(*this, 50009 + line);
            }
            break;
        default: break;
    }
    return 0;
}

int aGameZone_05::GameActionButton(aEvent e) {
    using namespace space05;
    const int collider = e.p2;
    switch (collider) {
        case 50020:  // the light switch
            if (Byte(*this, AVAR_BYTE_05_Spot) > 0) {
                AccSetLookAtOff(50020);
                AccSetOff(50020);
                Play(*this, 5100);
                SetByte(*this, AVAR_BYTE_05_SwitchUsed, 1);
            }
            break;
        case 50023:  // the bag
            FocusOff(*this);
            AccSetOff(50023);
            Play(*this, 5043);
            break;
        case 50038:  // the kitchen door from the main room
            StartDoor(*this, 50038, 0);
            if (Kitchen(*this) == 0) AccSetOn(50020);
            if (Byte(*this, AVAR_BYTE_05_Trap) == 2) {
                Sound(*this, 50003);
                AccSetOn(50038);
                FocusOn(*this);
            } else {
                Play(*this, 5010);
            }
            break;
        case 50039: StartDoor(*this, 50039, 5020); break;
        case 50041:
            StartDoor(*this, 50041, 5000);
            if (Kitchen(*this) == 10) LitKitchenCameras(*this);
            break;
        case 50042: StartDoor(*this, 50042, 5003); break;
        case 50044: KickDoor(*this); break;
        case 50047:
            if (Byte(*this, AVAR_BYTE_05_Climbing) == 0) Play(*this, 5009);
            break;
        default: OpenViewedPage(*this, e.p1, collider); break;
    }
    return 0;
}

// The area rules of space 1: the player walking into, through and out of its colliders. Door
// areas offer the "open" icon, the areas around action spots the "view" icon while the player
// touches the spot, camera areas pick the view of a room from the player's heading, entry
// triggers show the room being entered, and a few triggers start story steps.
#include "game/script/01/aGameZone_01.h"
#include "game/script/01/zone01Steps.h"
#include "game/script/aGameDef.h"
#include "platform/kernel/time.h"

namespace {

using space01::selection;

constexpr int kOpenIcon = 1, kViewIcon = 2;
constexpr int kFirstCollider = 10001, kLastCollider = 10180;
constexpr int kCompanion = 5028;
constexpr int kPlayerCharacter = 0x32000001;
constexpr int kOutsideDoorways = 10043;  // 1 while the player is outside the two doorway areas
constexpr int kCompanionPlaced = 10026;
constexpr int kMachineState = 10063;
constexpr const char* kCameras01 = ".\\data\\cameras\\01_camera01.A3D";
constexpr const char* kCameras06 = ".\\data\\cameras\\01_camera06.A3D";

// The location change of a rule, left out when that location is the one shown already.
void SwitchTo(aStoryApi& s, int shown, int location) {
    if (shown != location) s.LocSetAct(location, 0);
}

// The "view" icon while the player touches the spot, none otherwise.
void IconBySpot(aStoryApi& s, int spot) {
    if (s.ActorIsInCol(kPlayer, spot)) ActionIconShow(kViewIcon);
    else ActionIconHide();
}

// ---- door areas: the "open" icon while the player stands at the door

constexpr int kDoorAreas[] = {10001, 10004, 10006, 10007, 10009, 10010, 10012, 10014, 10015,
                              10017, 10018, 10020, 10021, 10023, 10024, 10026, 10030, 10032};

bool DoorArea(aStoryApi& s, int area, int phase) {
    for (int door : kDoorAreas) {
        if (door != area) continue;
        if (phase == kColliderEnter) {
            s.ActorSetLookAtOff(kPlayer);
            if (s.SedGetAct() == 0) ActionIconShow(kOpenIcon);
        } else if (phase == kColliderLeave) {
            ActionIconHide();
        }
        return true;
    }
    return false;
}

// ---- action-spot areas: the "view" icon while the player touches the spot inside

struct aSpotRow {
    int area, spot;
};
constexpr aSpotRow kSpotAreas[] = {
    {10049, 10050}, {10051, 10052}, {10056, 10057}, {10058, 10059}, {10060, 10061}, {10068, 10069},
    {10082, 10083}, {10084, 10085}, {10086, 10087}, {10088, 10089}, {10090, 10091}, {10094, 10095},
    {10096, 10097}, {10098, 10099}, {10100, 10101}, {10102, 10103}, {10104, 10105}, {10106, 10107},
    {10109, 10116}, {10112, 10113}, {10114, 10115}, {10117, 10123}, {10118, 10124}, {10119, 10125},
    {10120, 10126}, {10121, 10127}, {10122, 10128}, {10133, 10132}, {10135, 10136}, {10137, 10136},
    {10139, 10138}, {10141, 10140}, {10145, 10147}, {10146, 10148}, {10159, 10041}, {10160, 10041},
    {10161, 10042},
};

bool IsTwin(int area) {
    return area == 10056 || area == 10058 || area == 10133 || area == 10141 || area == 10159 || area == 10160;
}

// What an action-spot area does on first contact, before the common part of the other phases.
void SpotEntered(aStoryApi& s, int area, int shown) {
    switch (area) {
        case 10060: SwitchTo(s, shown, 10302); break;
        case 10106: s.LocSetAct(10804, 0); break;
        case 10109: SwitchTo(s, shown, 10902); break;
        case 10112: SwitchTo(s, shown, 10905); break;
        case 10133:
            s.AccSetLookAtOff(10141);
            s.AccSetLookAtOn(10133);
            break;
        case 10141:
            s.AccSetLookAtOff(10133);
            s.AccSetLookAtOn(10141);
            break;
        case 10139:
            // The machine greets every entry with one of seven animations and its sound until it
            // has been dealt with.
            if (s.VarGetByte(kMachineState) == 0) {
                s.ObjPreSet3DAni(5032, 0, 0x310000C2 + s.GetRandom(7), 1.0f);
                s.SouPla(10415, 1);
            }
            break;
        case 10159:
        case 10160:
        case 10161:
            for (int twin : {10159, 10160, 10161})
                if (twin != area) s.AccSetLookAtOff(twin);
            s.AccSetLookAtOn(area);
            break;
        default: break;
    }
}

bool SpotArea(aStoryApi& s, int area, int phase, int shown) {
    for (const aSpotRow& row : kSpotAreas) {
        if (row.area != area) continue;
        if (phase == kColliderEnter) {
            SpotEntered(s, area, shown);
        } else if (phase == kColliderInside) {
            if ((area == 10104 || area == 10106) && s.VarGetByte(kProgressByte) != 0) return true;
            if (area == 10139 && s.VarGetByte(kMachineState) == 0) return true;
            if (IsTwin(area)) selection = area;
            IconBySpot(s, row.spot);
        } else if (phase == kColliderLeave) {
            if (area != 10159) ActionIconHide();  // leaving 10159 keeps the icon for the twin
            if (IsTwin(area)) selection = 0;
            if (area == 10051) s.LocSetAct(10201, 0);
            if (area == 10106) s.LocSetAct(10801, 0);
        }
        return true;
    }
    return false;
}

// ---- camera areas: the view of the room from the player's heading

struct aCameraRow {
    int area;
    float firstLow, firstHigh;  // first band: low < heading < high
    int firstView;
    float secondLow, secondHigh;  // second band: heading < low or heading > high
    int secondView;
};
constexpr float kNone = -1000.0f;  // a bound no heading reaches
constexpr aCameraRow kCameraAreas[] = {
    {10167, -80, 80, 10105, -100, 100, 10101},   {10171, -80, 80, 10106, -100, 100, 10104},
    {10046, -80, 80, 10204, -100, 100, 10201},   {10151, -135, -45, 10403, -155, -25, 10401},
    {10153, 0, 135, 10402, -20, 155, 10401},     {10155, -80, 80, 10405, kNone, 80, 10401},
    {10162, -35, 35, 11003, -55, 45, 11001},     {10073, -125, 35, 10701, -145, 55, 10702},
    {10074, -80, 80, 10706, -100, 100, 10703},   {10093, -35, 35, 10806, -55, 45, 10801},
};

// 1 when the heading lies in the first band, 2 in the second, 0 in the dead band between.
int Band(const aCameraRow& row, float heading) {
    if (heading > row.firstLow && heading < row.firstHigh) return 1;
    // Area 10155 takes 80 itself into its second band.
    if (row.area == 10155) return heading >= row.secondHigh ? 2 : 0;
    return heading < row.secondLow || heading > row.secondHigh ? 2 : 0;
}

// Area 10162 looks at the heading only in alternate tenths of a second.
bool EvenTenth() { return (GetTickCount() / 100) % 2 == 0; }

void CameraInside(aStoryApi& s, const aCameraRow& row, int shown) {
    if (row.area == 10162 && !EvenTenth()) return;
    const int band = Band(row, s.ActorGetOri(kPlayer));
    const int view = band == 1 ? row.firstView : band == 2 ? row.secondView : 0;
    if (view) {
        if (row.area == 10093) s.LocSetAct(view, 0);
        else SwitchTo(s, shown, view);
        if (row.area == 10153 && band == 2) ActionIconHide();
    }
    if (row.area == 10151) IconBySpot(s, 10040);
}

bool CameraArea(aStoryApi& s, int area, int phase, int shown) {
    for (const aCameraRow& row : kCameraAreas) {
        if (row.area != area) continue;
        if (area == 10074 && s.VarGetByte(kOutsideDoorways) == 0) return true;
        const bool quietEntry = area == 10073 || area == 10074 || area == 10093;
        if (phase == kColliderEnter && !quietEntry) {
            s.SetAutoCamerasOff();
        } else if (phase == kColliderLeave) {
            switch (area) {
                case 10073:
                case 10162: break;
                case 10074:
                    if (shown == 10706) s.LocSetAct(10702, 0);
                    break;
                case 10093: SwitchTo(s, shown, 10801); break;
                case 10151:
                    ActionIconHide();
                    s.SetAutoCamerasOn(0);
                    break;
                case 10153:
                    s.SetAutoCamerasOn(0);
                    s.LocSetAct(10401, 0);
                    break;
                default: s.SetAutoCamerasOn(0); break;
            }
        } else if (phase == kColliderInside) {
            CameraInside(s, row, shown);
        }
        return true;
    }
    return false;
}

// ---- entry triggers: the view of the room being entered

struct aEntryRow {
    int collider, view;
    bool camerasOff;  // the automatic camera choice is switched off first
};
constexpr aEntryRow kEntries[] = {
    {10053, 10301, false}, {10054, 10302, false}, {10055, 10303, false}, {10075, 10703, false},
    {10078, 10711, false}, {10079, 10710, false}, {10108, 10901, false}, {10110, 10905, false},
    {10129, 11102, false}, {10130, 11103, false}, {10131, 11101, false}, {10142, 11202, false},
    {10143, 11203, false}, {10144, 11201, false}, {10149, 10102, true},  {10163, 11002, true},
    {10164, 11001, true},  {10156, 10407, true},  {10092, 10802, false}, {10076, 10709, false},
    {10077, 10706, false},
};

bool EntryTrigger(aStoryApi& s, int collider, int phase, int shown) {
    for (const aEntryRow& row : kEntries) {
        if (row.collider != collider) continue;
        const bool doorway = collider == 10076 || collider == 10077;
        if (phase == kColliderEnter) {
            if (row.camerasOff) s.SetAutoCamerasOff();
            if (doorway) s.VarSetByte(kOutsideDoorways, 0);
            SwitchTo(s, shown, row.view);
        } else if (phase == kColliderLeave) {
            if (doorway) s.VarSetByte(kOutsideDoorways, 1);
            if (collider == 10156) {
                s.SetAutoCamerasOn(0);
                SwitchTo(s, shown, 10401);
            }
            if (collider == 10092) SwitchTo(s, shown, 10801);
        }
        return true;
    }
    return false;
}

// ---- story triggers

// The companion appears in the hall the first time the player comes near the stairs.
void PlaceCompanion(aStoryApi& s) {
    if (s.VarGetByte(kCompanionPlaced) == 0) {
        s.VarSetByte(kCompanionPlaced, 1);
        space01::Place(s, kCompanion, -1557.3878f, 229.2822f, -201.6432f, 180.0f);
        s.ActorAddDefaultMove(kCompanion);
        s.ActorSeqPlay(kCompanion, 1600);
        s.ActorSetLookAtChar(kCompanion, kPlayerCharacter);
    }
    ActionIconShow(kViewIcon);
}

bool StoryTrigger(aStoryApi& s, int collider, int phase, int shown) {
    switch (collider) {
        // These have only the first-contact flag: whatever comes, they act.
        case 10157:
            s.SetAutoCamerasOff();
            s.LocSetAct(10401, 0);
            return true;
        case 10158:
            s.SetAutoCamerasOff();
            s.LocSetAct(10406, 0);
            return true;
        case 10150:
            SwitchTo(s, shown, 10101);
            s.SetAutoCameras(kCameras01, 0);
            s.SetAutoCamerasOn(0);
            return true;
        default: break;
    }
    if (phase != kColliderEnter) return collider == 10071 || collider == 10180 || collider == 10072;
    switch (collider) {
        case 10071:
            s.SetAutoCameras(kCameras06, 0);
            s.SetAutoCamerasOn(1);
            s.AccSetOn(10180);
            return true;
        case 10180:
            // Fires once until 10071 is entered again.
            s.AccSetOff(10180);
            s.LocSetAct(10801, 0);
            return true;
        case 10072: PlaceCompanion(s); return true;
        default: return false;
    }
}

}  // namespace

int aGameZone_01::GameCollider(aEvent e) {
    const int shown = e.p1, collider = e.p2, phase = e.p5;
    if (collider < kFirstCollider || collider > kLastCollider) return 0;
    if (collider == 10045) {  // a "view" icon without a spot of its own
        if (phase == kColliderEnter) ActionIconShow(kViewIcon);
        else if (phase == kColliderLeave) ActionIconHide();
        return 0;
    }
    DoorArea(*this, collider, phase) || SpotArea(*this, collider, phase, shown) ||
        CameraArea(*this, collider, phase, shown) || EntryTrigger(*this, collider, phase, shown) ||
        StoryTrigger(*this, collider, phase, shown);
    return 0;
}

// The action-button rules of space 1: what the action key does where the area rules showed the
// action icon. At a door with the "open" icon the player walks through (an actor sequence whose
// end events carry the passage on) or finds it locked; at an action spot the close-up page of
// the thing opens; a few spots start story steps.
#include "game/engine/application/aApplication.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/aGameDef.h"

namespace {

// The three kinds of spot test the icon differently: a door wants kOpenIcon exactly, a close-up
// page takes anything but kNoIcon, and area 10070 wants kActIcon.
constexpr int kNoIcon = 0, kOpenIcon = 1, kActIcon = 6;
constexpr int kLockedSound = 325;
constexpr int kMachineState = 10063;
constexpr int kDoorVisit = 10064;
constexpr int kMachineStage = 10065;
constexpr int kViewState = 10046;

// Starts one step of the sequence table, not the whole passage. Walk(s, 1111) only turns the
// player to -135; the end event of that step is what lets the actor rules go on to the reach
// (1112) and the walk (1113).
void Walk(aStoryApi& s, int sequence) { s.ActorSeqPlay(kPlayer, sequence); }

void Locked(aStoryApi& s) {
    s.SouPla(kLockedSound, 1);
    ActionIconHide();
}

int Progress(aStoryApi& s) { return s.VarGetByte(kProgressByte); }

// ---- doors

// Door 10021 answers by the story's progress: open, knocked at, or locked.
void Door10021(aStoryApi& s) {
    switch (Progress(s)) {
        case 10:
            ActionIconHide();
            s.SetAutoCamerasOff();
            if (s.VarGetByte(kMachineState) == 0) s.EpiUseCal(1, 4011106);
            Walk(s, 1111);
            return;
        case 19:
            ActionIconHide();
            s.SetAutoCamerasOff();
            Walk(s, 1111);
            return;
        // At progress 16 the door is knocked at only while kDoorVisit is 0. With another value the
        // case breaks out of the switch and ends in Locked, like every progress other than 10 and
        // 19.
        case 16:
            if (s.VarGetByte(kDoorVisit) == 0) {
                s.SouPla(380 + s.GetRandom(2), 1);  // knocking
                s.SouPla(10144, 1);
                return;  // the icon stays
            }
            break;
        default: break;
    }
    Locked(s);
}

// Door 10023 is quiet while a conversation runs; the thing 5032 leaves the room whatever the icon.
void Door10023(aStoryApi& s) {
    // Door sends area 10023 here before its own icon test, so this function has to check the icon
    // itself.
    if (s.SedGetAct() != 0) return;
    if (ActionIconType() == kOpenIcon) {
        if (s.VarGetByte(kDoorVisit) == 1) {
            s.SouPla(10157, 1);
        } else {
            ActionIconHide();
            // The stage moves from 1 to 2 only when the player really passes; the answer with
            // sound 10157 leaves both the stage and the icon alone.
            if (s.VarGetByte(kMachineStage) == 1) s.VarSetByte(kMachineStage, 2);
            Walk(s, 1114);
        }
    }
    // Stands outside the icon test on purpose of the rule above: a press without the open icon
    // still moves 5032 once the machine state is above 0. Only a running conversation prevents it.
    if (s.VarGetByte(kMachineState) > 0) s.ObjPreSetPos(5032, 0, 0.0f, -90.0f, 0.0f);
}

// Progress decides: 10 to 15 walks through, 16 with kDoorVisit at 2 only plays a sound, and 17
// changes the location and starts conversation 10485 with no walk. The rest is locked, including
// 16 with another visit value.
void Door10024(aStoryApi& s) {
    const int progress = Progress(s);
    if (progress >= 10 && progress <= 15) {
        ActionIconHide();
        s.SetAutoCamerasOff();
        s.LocSetAct(10103, 0);
        Walk(s, 1121);
    } else if (progress == 16 && s.VarGetByte(kDoorVisit) == 2) {
        s.SouPla(10110, 1);  // the icon stays
    } else if (progress == 17) {
        ActionIconHide();
        s.SetAutoCamerasOff();
        s.LocSetAct(10103, 0);
        s.SedSta(10485);
    } else {
        Locked(s);
    }
}

// A door with the "open" icon; false for an area that is no door.
bool Door(aStoryApi& s, int area) {
    auto through = [&](int sequence) {
        ActionIconHide();
        Walk(s, sequence);
    };
    // This first switch only tells doors from other areas. False lets the press go on to the pages
    // and story steps, while a door without its icon still answers true and uses the press up. A
    // new door must be listed in both switches: left out here it is no door, left out below it
    // does nothing.
    switch (area) {
        case 10001:
        case 10004:
        case 10006:
        case 10007:
        case 10009:
        case 10010:
        case 10012:
        case 10014:
        case 10015:
        case 10017:
        case 10018:
        case 10020:
        case 10021:
        case 10024:
        case 10026:
        case 10030:
        case 10032: break;
        case 10023: Door10023(s); return true;
        default: return false;
    }
    if (ActionIconType() != kOpenIcon) return true;
    switch (area) {
        case 10001:
            s.SetAutoCamerasOff();
            s.LocSetAct(10105, 0);
            through(1002);
            break;
        case 10004:
            if (Progress(s) > 0) through(1021);
            else Locked(s);
            break;
        case 10006: through(1024); break;
        case 10007:
            // Taking out object 5062 also ends a running conversation and starts the one about it.
            if (!s.BagIsInSedSta(5062)) {
                Locked(s);
                break;
            }
            through(1041);
            // Progress is only ever raised here: 10 becomes 11 and both episode calls run, while
            // 14 stays 14 and neither does. Reaching 11 also changes other doors: 10021 no longer
            // opens as it did at 10, and 10024 stays open through 15.
            if (Progress(s) < 11) {
                s.VarSetByte(kProgressByte, 11);
                s.EpiUseCal(1, 4080100);
                s.EpiUseCal(1, 4100100);
            }
            break;
        case 10009: through(1044); break;
        case 10010:
            ActionIconHide();
            s.AccSetOff(10010);
            s.AccSetOff(10073);
            s.SetAutoCamerasOff();
            Walk(s, 1072);
            s.LocSetAct(10102, 0);
            break;
        case 10012: through(1082); break;
        case 10014: through(1084); break;
        case 10015:
            // One of the three bytes being 1 is enough to open the door.
            if (s.VarGetByte(41) != 1 && s.VarGetByte(42) != 1 && s.VarGetByte(43) != 1) {
                Locked(s);
                break;
            }
            if (s.VarGetByte(11) == 0) {
                s.EpiUseCal(1, 4010901);
                s.ActorSetLookAtChar(kPlayer, 0x32000008);
                s.ActorSetLookAtChar(5030, 0x32000001);
            }
            ActionIconHide();
            s.SetAutoCamerasOff();
            s.LocSetAct(10103, 0);
            Walk(s, 1091);
            break;
        case 10017: through(1094); break;
        case 10018:
            if (Progress(s) > 9) through(1101);
            else Locked(s);
            break;
        case 10020:
            ActionIconHide();
            s.AccSetOff(10162);
            s.LocSetAct(11001, 0);
            Walk(s, 1104);
            // Steps 1994 to 1996 repeat the angle and target of the player's 1104 to 1106 for
            // actor 5033. The separate numbers keep the end events of the two walkers apart.
            s.ActorSeqPlay(5033, 1994);
            break;
        case 10021: Door10021(s); break;
        case 10024: Door10024(s); break;
        case 10026: through(1124); break;
        case 10030:
            if (!s.BagIsInSedSta(5063)) {
                Locked(s);
                break;
            }
            ActionIconHide();
            s.SetAutoCamerasOff();
            Walk(s, 7031);
            break;
        case 10032: through(7034); break;
        default: break;
    }
    return true;
}

// ---- close-up pages

struct aPageRow {
    int area, page;
};
// Searched from the top by area, so the order is free as long as an area has one row.
// GameActionButton drops areas above 10161 before this table is read.
constexpr aPageRow kPages[] = {
    {10045, 12001}, {10049, 12003}, {10051, 12004}, {10056, 12010}, {10058, 12014}, {10060, 12011},
    {10068, 12022}, {10151, 12023}, {10159, 12025}, {10160, 12024}, {10161, 12026}, {10072, 12028},
    {10082, 12030}, {10084, 12039}, {10086, 12040}, {10088, 12041}, {10090, 12042}, {10094, 12044},
    {10096, 12051}, {10098, 12056}, {10100, 12057}, {10102, 12058}, {10104, 12061}, {10106, 12062},
    {10109, 12074}, {10112, 12063}, {10114, 12080}, {10117, 12082}, {10118, 12083}, {10119, 12084},
    {10120, 12085}, {10121, 12086}, {10122, 12087}, {10133, 12098}, {10135, 12104}, {10137, 12105},
    {10139, 12106}, {10141, 12109}, {10145, 12110}, {10146, 12111},
};

// What a page's area does after the icon is hidden and before the page opens.
void BeforePage(aStoryApi& s, int area) {
    switch (area) {
        case 10058: s.SouPla(223, 1); break;
        case 10160: s.SouPla(10582, 1); break;
        case 10072: s.SetAutoCamerasOff(); break;
        case 10096:
            // Both hot spots go off first so that exactly one is on when the page opens: spot 1 if
            // object 5052 is in the bag, otherwise spot 0.
            s.ObjSetAccOff(15089, 0, 1);
            if (s.BagIsIn(5052)) s.ObjSetAccOn(15089, 1, 1);
            else s.ObjSetAccOn(15089, 0, 0);
            break;
        default: break;
    }
}

void AfterPage(aStoryApi& s, int area) {
    switch (area) {
        case 10159:
            // Areas 10159 and 10160 are twins: opening the page of one switches its spot off and
            // the other's on, so the two pages take turns.
            space01::SwapTwinSpot(s, 10159, 10160);
            s.VarSetByte(kViewState, 0);
            AddTopic(1400507);
            break;
        case 10160:
            s.VarSetByte(kViewState, 10);
            space01::SwapTwinSpot(s, 10160, 10159);
            break;
        case 10072:
            ZoneFlag(false);
            s.EpiUseCal(1, 8010604);
            break;
        case 10082: s.ObjSetAccOn(15076); break;
        case 10084:
        case 10086:
            AddTopic(1400102);
            AddTopic(1400201);
            break;
        case 10088: AddTopic(1400101); break;
        case 10090: AddTopic(1400202); break;
        case 10135: AddTopic(1400504); break;
        default: break;
    }
}

// True means the area belongs to a page, even if no page opened. For area 10058 the order is: hide
// the icon, play sound 223, open page 12014; AfterPage has nothing to add.
bool ClosePage(aStoryApi& s, int area) {
    for (const aPageRow& row : kPages) {
        if (row.area != area) continue;
        if (ActionIconType() == kNoIcon) return true;
        ActionIconHide();
        // Tested after the icon is hidden, so with the machine state at 0 a press at 10139 takes
        // the icon away and opens nothing.
        if (area == 10139 && s.VarGetByte(kMachineState) <= 0) return true;
        BeforePage(s, area);
        s.LocSetAct(row.page, 0);
        AfterPage(s, area);
        return true;
    }
    return false;
}

// ---- story steps

bool StoryStep(aStoryApi& s, int area) {
    switch (area) {
        case 10070:
            if (ActionIconType() != kActIcon) return true;
            ActionIconHide();
            ActorPoseEnd(5030);
            ActorPoseStart(kPlayer);
            return true;
        case 10043:  // no icon asked for
            // Switching the area off makes this a single event until something switches it on
            // again. The page is the same 12004 that area 10051 opens, here with hot spot 0 of
            // 15038 turned off.
            s.AccSetOff(10043);
            s.LocSetAct(12004, 0);
            s.ObjSetAccOff(15038, 0, 0);
            return true;
        case 10044:
            s.AccSetOff(10044);
            s.LocSetAct(12003, 0);
            s.ObjSetAccOn(15040, 2, 2);
            return true;
        default: return false;
    }
}

}  // namespace

int aGameZone_01::GameActionButton(aEvent e) {
    const int area = e.p2;
    // The bounds are the lowest door and the highest page area; widen them when adding an area
    // outside.
    if (area < 10001 || area > 10161) return 0;
    // The || chain is used for its control flow: the first handler that answers true stops the
    // others, and the result is dropped. The three handlers share no area, so a press reaches one
    // rule at most.
    Door(*this, area) || ClosePage(*this, area) || StoryStep(*this, area);
    return 0;
}

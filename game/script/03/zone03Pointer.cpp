// The motel's pointer-rest and action-key rules. Resting the pointer on a look hot spot of a
// close-up lets the heroine comment on it (once, not restarted while it plays; the page's bare
// background stops it); two pages move a magnifying lens; a held colour piece follows the
// pointer. The action key opens doors, climbs, uses held objects, calls the lift and opens the
// close-up page of what the player looks at.
#include <initializer_list>

#include "game/script/03/aGameZoneRules_03.h"

namespace space03 {
namespace {

// Turns pointer movement and the action key into the motel's reactions. A move is read once into a
// hit, which then drives the held piece, the lens and the spoken comments in turn. The action key
// works on a view and an area: the door and set-down tables are searched first, a switch handles
// single areas, and what is left goes to the look target. A door press only starts the turn; the
// door rules carry on from that sequence. Story bytes carry state between presses, such as the
// view to return to and whether the cameras were running.
constexpr int kAnyParam = -1;
constexpr int kPageCatcher = 35010;

// A comment row: resting on the object (with that parameter) stops the hushed lines and says one.
struct aComment {
    // A param of kAnyParam fits every hit on the object, and a say of 0 makes the row one that
    // only silences.
    int object, param;
    std::initializer_list<int> hush;
    int say;
};
// Several rows may fit one hit and all of them run, in this order. Object 35127 with parameter 1
// first stops 30131 through its general row, then says 30132 through its own.
const aComment kComments[] = {
    {35040, kAnyParam, {30104}, 30105}, {35041, kAnyParam, {30105}, 30104}, {35059, 1, {}, 30108},
    {35062, kAnyParam, {}, 30107},      {35067, kAnyParam, {30107}, 0},     {35068, 1, {}, 30112},
    {35070, 1, {}, 30110},              {35071, 1, {}, 30111},              {35073, kAnyParam, {}, 30109},
    {35077, 0, {}, 30115},              {35077, 1, {}, 30116},              {35077, 2, {}, 30114},
    {35079, kAnyParam, {}, 30113},      {35084, 1, {}, 30124},              {35089, kAnyParam, {}, 30118},
    {35090, kAnyParam, {}, 30119},      {35098, kAnyParam, {30117}, 0},     {35099, kAnyParam, {}, 30117},
    {35100, kAnyParam, {}, 30120},      {35101, kAnyParam, {30121}, 30122}, {35102, kAnyParam, {30122}, 30121},
    {35103, 1, {}, 30123},              {35108, 1, {}, 30127},              {35108, 0, {30125}, 0},
    {35109, 2, {}, 30126},              {35110, 1, {}, 30128},              {35113, kAnyParam, {}, 30125},
    {35120, 1, {}, 30133},              {35120, 2, {}, 30134},              {35122, 1, {}, 30135},
    {35126, 1, {}, 30130},              {35124, kAnyParam, {}, 30131},      {35127, kAnyParam, {30131}, 0},
    {35127, 1, {}, 30132},              {35137, kAnyParam, {30138, 30139}, 0}, {35138, 0, {}, 30138},
    {35138, 1, {}, 30140},              {35139, 0, {}, 30139},              {35139, 1, {}, 30141},
    {35140, kAnyParam, {}, 30142},      {35142, kAnyParam, {}, 30137},      {35151, kAnyParam, {}, 30143},
    {35141, 1, {}, 30136},              {35146, 1, {}, 30144},              {35143, kAnyParam, {30137}, 0},
};
// The lines the bare background of each page stops.
struct aPageLines {
    int page;
    std::initializer_list<int> lines;
};
// Used only when the hit is on the page catcher. Page 39720 has no row because Comment handles it
// and returns before this table is searched.
const aPageLines kPageLines[] = {
    {39605, {30104, 30105}}, {39612, {30109}}, {39616, {30137}}, {39617, {30138, 30139}}, {39621, {30107}},
    {39630, {30113}}, {39632, {30114, 30116, 30115}}, {39642, {30131}}, {39650, {30125}}, {39655, {30119}},
    {39662, {30120, 30121, 30122}}, {39668, {30143}}, {39750, {30108}}, {39761, {30110}}, {39762, {30111}},
    {39764, {30112}}, {39781, {30118}}, {39782, {30117}}, {39788, {30123}}, {39790, {30126}}, {39791, {30128}},
    {39792, {30127}}, {39801, {30130}}, {39802, {30132}}, {39805, {30133, 30134}}, {39806, {30135}},
    {39810, {30136}}, {39811, {30140}}, {39812, {30141}}, {39813, {30142}}, {39820, {30144}},
};
constexpr int kReadingPage = 39720, kFirstReadingLine = 30096, kReadingLines = 8;

// Pointer moves arrive again and again over the same spot; without the test each would start the
// line anew.
void Say(aStoryApi& s, int line) {
    if (!s.SouIsPla(line)) s.SouPlaSubImm(line, 1);
}
void Hush(aStoryApi& s, int line) {
    if (s.SouIsPla(line)) s.SouSto(line, 1024);
}

void Comment(aStoryApi& s, const aHit& h) {
    // The parameter picks the line: 3 gives 30096 + 3 = 30099. The range test keeps other
    // parameters from reaching lines outside the eight.
    if (h.object == 35033 && h.param >= 0 && h.param < kReadingLines) Say(s, kFirstReadingLine + h.param);
    if (h.object == 35035 && h.index == 1) Say(s, 30154);
    for (const aComment& c : kComments) {
        if (c.object != h.object || (c.param != kAnyParam && c.param != h.param)) continue;
        // The old lines are stopped before the new one starts, so neighbouring hot spots don't
        // talk over each other.
        for (int line : c.hush) Hush(s, line);
        if (c.say) Say(s, c.say);
    }
    if (h.object != kPageCatcher) return;
    if (h.location == kReadingPage) {
        // The loop leaves at the first line found playing, so one move stops at most one reading
        // line.
        for (int line = kFirstReadingLine; line < kFirstReadingLine + kReadingLines; ++line)
            if (s.SouIsPla(line)) {
                s.SouSto(line, 1024);
                break;
            }
        return;
    }
    for (const aPageLines& p : kPageLines)
        if (p.page == h.location)
            for (int line : p.lines) Hush(s, line);
}

// The magnifiers: the lens follows the pointer over its page and shows the big picture.
void Magnifier(aStoryApi& s, const aHit& h) {
    // The lens object counts as a hit too; otherwise it would stop following as soon as it lay
    // under the pointer. The two tests ask for different pages, so they can't both hold.
    const bool first = h.location == 39674 && (h.object == 35026 || h.object == kBackStrip);
    const bool second = h.location == 39608 && (h.object == 35045 || h.object == kBackStrip || h.object == 35046);
    if (first || second) MoveLens(s, first ? 35026 : 35045, h.x, h.y, 136, 3);
}

// ---- the action key

constexpr int kLookTarget = 30002, kCamerasWereOn = 30005, kLadder = 30009;

void KeysOff(aStoryApi& s) { s.ObjPreSetAsyKeyFocOff(kPlayer); }
void Play(aStoryApi& s, int sequence) { s.ActorSeqPlay(kPlayer, sequence); }
// The byte is written only when the cameras are running; if they are already off it keeps its
// value. LookTarget reads it on the way back from a page.
void CameraBookkeeping(aStoryApi& s) {
    if (!s.GetAutoCameras()) return;
    SetByte(s, kCamerasWereOn, 1);
    s.SetAutoCamerasOff();
}

// The door sides: the area, the turn sequence, and an area also switched off.
struct aDoorSideArea {
    int area, sequence, alsoOff;
};
// Each sequence must equal a turn in the door rules' table, because they find the door by that
// number. Area 30232 starts 3041, whose handle code is 42, the animated door's first side. An
// alsoOff of 0 means no second area.
constexpr aDoorSideArea kDoorSides[] = {
    {30226, 3010, 30016}, {30227, 3013, 0}, {30228, 3020, 0}, {30229, 3023, 0}, {30230, 3030, 0},
    {30231, 3033, 0},     {30232, 3041, 0}, {30233, 3044, 30004}, {30234, 3050, 0}, {30235, 3053, 0},
    {30236, 3060, 0},     {30237, 3063, 0}, {30238, 3070, 30003}, {30239, 3073, 0}, {30240, 3080, 30002},
    {30241, 3083, 0},     {30242, 3090, 30033}, {30243, 3093, 0}, {30244, 3100, 30035}, {30245, 3103, 0},
    {30246, 3110, 0},     {30247, 3113, 0}, {30248, 3120, 0}, {30249, 3123, 0}, {30250, 3130, 0}, {30251, 3133, 0},
};
// The spots that set the player down in a view.
struct aSetDown {
    int area;
    float x, y, z;
    int view;
};
// No sequence is played for these: the player is put at the position at once and the view follows.
constexpr aSetDown kSetDowns[] = {
    {30283, -580.0f, 181.0f, -187.0f, 30048}, {30284, -584.0f, 145.0f, -180.0f, 30043},
    {30285, -595.0f, 279.0f, -186.0f, 30051}, {30286, -600.0f, 245.0f, -190.0f, 30050},
};

void DoorSide(aStoryApi& s, const aDoorSideArea& d) {
    // Only a byte still at 0 is raised to 1, so a later value survives another use of this door.
    if (d.area == 30230 && Byte(s, 30013) == 0) SetByte(s, 30013, 1);
    // The door rules put this byte back to 0 when the door opens and also when it stays locked.
    if (d.area == 30238) SetByte(s, 30104, 1);
    s.AccSetOff(d.area);
    // Area 30238 takes two others with it, 30003 from its row and 30040 here. The door rules
    // switch both on again after a failed try or when the door closes.
    if (d.alsoOff) s.AccSetOff(d.alsoOff);
    if (d.area == 30238) s.AccSetOff(30040);
    // The keys stay off through the turn and the walk; the door rules give them back when the door
    // has closed or proved locked.
    KeysOff(s);
    ActionIconHide();
    Play(s, d.sequence);
}

// The look target in reach: from a view its close-up page opens; on a page it leads back.
void LookTarget(aStoryApi& s, int view, int area) {
    const int target = Byte(s, kLookTarget);
    // With no target in reach the key does nothing, on a page as well, so the way back also needs
    // a target above 0.
    if (target <= 0) return;
    // Areas with a case of their own in ActionKey never get here, even if their number lies in
    // this range.
    if (view < 39599 && area >= 30048 && area <= 30123) {
        CameraBookkeeping(s);
        ActionIconHide();
        KeepReturnView(s);
        // Pages are numbered from 39599 upwards: target 5 opens 39604.
        s.LocSetAct(39599 + target);
    } else if (view > 39599) {
        // The location rules store a view as its number less 30000, so 43 leads back to 30043.
        // Pages lie above the range they store and don't overwrite it.
        s.LocSetAct(30000 + Byte(s, kReturnView), 0);
        // The byte is cleared as it is used, so the cameras come back once for each time it was
        // set.
        if (Byte(s, kCamerasWereOn) == 1) {
            SetByte(s, kCamerasWereOn, 0);
            s.SetAutoCamerasOn(0);
        }
    }
}

// Setting the byte blocks areas 30274, 30277 and 30280, which act only while it is 0.
void Stack(aStoryApi& s, int source, int value) {
    s.ActorStackAnimation(kPlayer, source, 7, 1.0f, 1.0f, value);
    SetByte(s, kLadder, 1);
}

void UseAtTheEdge(aStoryApi& s) {
    const int held = Held(s);
    if (held == 5142) {
        ActionIconHide();
        Play(s, 3595);
        s.Object3dSetParent(35002, kPlayer, 16, 0.0f, -90.0f, 45.0f, 0.0f, 0.4f, 0.0f, 0.0f, 0.0f);
    } else if (held == 5144) {
        ActionIconHide();
        s.Object3dSetParent(35001, kPlayer, 16, 120.0f, 0.0f, -100.0f, -1.2f, 0.0f, 0.5f, 0.0f, 0.0f);
        Play(s, 3591);
        SetByte(s, kSniper, 10);
    }
    // Any held object reaches this call, including one that has no use here; an empty hand skips
    // it.
    if (held != 0) s.BagResObj();
}

void CallTheLift(aStoryApi& s) {
    ActionIconHide();
    // Switching off the area that was just used keeps a second press there from calling the lift
    // again.
    s.AccSetOff(30300);
    s.AccSetOn(30299);
    KeysOff(s);
    s.FrameAccMove("__rb17", -496.67f, 304.4f, -114.3f, 1.0f, -609.6f, 304.4f, -113.7f, 1.0f, 10.0f, 1.0f);
    s.LocSetAct(30057, 0);
}

void TheCompanionsRoom(aStoryApi& s, int view) {
    if (view != 30012) return;
    // This is the byte the dialogue rules set to 1 at code 30019 and to 2 at code 30074. At 0 the
    // key has no effect in this room.
    const int left = Byte(s, 30008);
    if (left == 1) {
        s.AccSetOff(30201);
        s.SedSto();
        ActionIconHide();
        // From now on dialogue code 30041 no longer starts 3020, which is started just below
        // instead.
        SetByte(s, 30020, 1);
        Play(s, 3531);
        KeysOff(s);
        s.AccSetOff(30051);
        s.SedSta(3020);
        ActionIconHide();
    } else if (left == 2) {
        Sound(s, 30106);
    }
}

void ActionKey(aStoryApi& s, int view, int area) {
    // The tables come before the switch, so a case added below for an area listed in either of
    // them would never run.
    for (const aDoorSideArea& d : kDoorSides)
        if (d.area == area) return DoorSide(s, d);
    for (const aSetDown& d : kSetDowns)
        if (d.area == area) {
            s.SetAutoCamerasOff();
            s.ObjPreSetPos(kPlayer, 0, d.x, d.y, d.z);
            s.LocSetAct(d.view, 0);
            return;
        }
    const float facing = s.ActorGetOri(kPlayer);
    switch (area) {
        case 30042: UseAtTheEdge(s); return;
        case 30050:
            // Without object 5058 the same sound plays as at a locked door.
            if (s.BagIsInSedSta(5058)) Play(s, 3520);
            else Sound(s, 325);
            return;
        case 30051:
            s.LocSetAct(30083, 0);
            KeysOff(s);
            return;
        case 30056:
            // At version 0 a sequence plays; at any other the target's page opens directly.
            if (Byte(s, kSceneVersion) == 0) Play(s, 3540);
            else s.LocSetAct(39599 + Byte(s, kLookTarget));
            return;
        case 30067: Play(s, 3610); return;
        case 30079: Play(s, 3570); return;
        case 30085: Play(s, 3600); return;
        case 30104: Play(s, 3580); return;
        case 30068:
            SetCode(s, 52);
            Play(s, 3552);
            return;
        case 30071:
            CameraBookkeeping(s);
            s.LocSetAct(39623);
            return;
        case 30074:
            // An empty hand leaves before the cameras are touched. Object 5144 alone has a
            // sequence here; other objects only reach the BagResObj call.
            if (Held(s) == 0) return;
            CameraBookkeeping(s);
            if (Held(s) == 5144) Play(s, 3554);
            s.BagResObj();
            return;
        case 30076:
            SetCode(s, 50);
            Play(s, 3550);
            return;
        case 30122:
            SetCode(s, 15);
            Play(s, 3517);
            return;
        case 30123: s.LocSetAct(39675); return;
        case 30202: TheCompanionsRoom(s, view); return;
        case 30203: case 30205: case 30207: case 30209: case 30211:
            // Five areas share one call, made only while the icon type is not 0.
            if (ActionIconType() != 0) {
                ActionIconHide();
                s.EpiUseCal(1, 666666);
            }
            return;
        case 30252: Play(s, 3630); return;
        case 30271:
            s.AccSetOff(30271);
            ActionIconHide();
            s.EpiUseCal(1, 112);
            s.EpiUseCal(1, 11);
            Play(s, 3200);
            return;
        case 30274:
            // Both conditions come before any change, so a refused press leaves area 30274 on and
            // can be tried again.
            if (!s.BagIsIn(5056) || Byte(s, kLadder) != 0) return;
            s.AccSetOff(30274);
            s.SetAutoCamerasOff();
            ActionIconHide();
            Play(s, 3500);
            return;
        case 30276:
            SetCode(s, 3001);
            Stack(s, 0x31000057, 0);
            return;
        case 30277:
            // The allowed directions lie around the half turn, where the angle changes sign, hence
            // the two open ranges: 170 and -170 pass, 100 doesn't.
            if (!(facing > 140 || facing < -150) || Byte(s, kLadder) != 0) return;
            s.AccSetOff(30277);
            ActionIconHide();
            Play(s, 3501);
            return;
        case 30279: Stack(s, 0x31000057, 304); return;
        case 30280:
            // Here the range spans zero, so both bounds must hold: -59 and 39 pass, 40 doesn't.
            if (!(facing > -60 && facing < 40) || Byte(s, kLadder) != 0) return;
            s.AccSetOff(30280);
            Stack(s, 0x31000012, 307);
            return;
        case 30282:
            s.AccSetOff(30282);
            Play(s, 3515);
            ActionIconHide();
            return;
        case 30300: CallTheLift(s); return;
        // Areas without a case, and pages where the key should lead back, end up here.
        default: LookTarget(s, view, area); return;
    }
}

}  // namespace
}  // namespace space03

int aGameZone_03::GameMouseLeftMove(void* object, void* access, void* location, aEvent e) {
    using namespace space03;
    // The hit is read once, so the piece, the lens and the comments all work from the same object
    // and position.
    const aHit h = ReadHit(object, access, location, e);
    HeldPieceFollows(*this, h.x, h.y);
    Magnifier(*this, h);
    Comment(*this, h);
    return 0;
}

int aGameZone_03::GameActionButton(aEvent e) {
    // The event brings the view first and the area second; swapped, the table searches and the
    // switch would be comparing view numbers.
    space03::ActionKey(*this, e.p1, e.p2);
    return 0;
}

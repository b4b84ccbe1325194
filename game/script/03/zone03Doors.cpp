// The motel's thirteen door passages. From either side: the turn to the door ends, the player
// reaches for the handle and the handle timer starts; when it fires the door opens (its picture
// over the view, the walk through) or stays locked (a lock sound, the player moves again); the
// end of the walk closes the door behind him. Ten doors need a key from one side, two the
// story's progress. Door 4, the animated door of scene 13, hands its walk to its opening
// animation (the 2D-animation rules).
#include "game/script/03/aGameZoneRules_03.h"
#include "game/script/aGameDef.h"

namespace space03 {
namespace {

enum class aDoorOp {
    kOn,           // a collider on
    kOff,          // a collider off
    kView,         // a view entered
    kLookView,     // view a with the first look of scene 13, b with the second
    kCamerasOff,
    kCamerasOn,    // flag 0
    kCameraFile,   // the automatic-camera file of variant a read
    kCameraFileOn, // read and switched on
    kByte,         // story byte a := b
    kCompanion,    // actor 5030 shown at the door of the companions' room
    kLeaveAgain,   // with story byte 30008 still 0 the player walks on into the next scene
    kHint,         // hint a marked
};
struct aDoorStep {
    aDoorOp op;
    int a = 0, b = 0;
};
using aDoorSteps = std::initializer_list<aDoorStep>;

enum class aDoorTest {
    kFree,
    kKey,       // the key in the bag: the key's choice sequence runs and the door opens
    kInBag,     // the object in the bag, no choice sequence
    kProgress5, // the story at progress 5 and byte 30021 still 0
    kProgress3, // the story at progress 3 or beyond
};

struct aDoorSide {
    int turn;        // the turn sequence; the handle follows it, then the walk
    int doorObject;  // shown while the door stands open; 0 for none
    int delay;       // ms to the handle
    aDoorTest test;
    int key;
    aDoorSteps atTurn, opening, locked, closed, after;
};

constexpr int kDoorLock = 325;
constexpr int kCompanionsDoorByte = 30021;
constexpr int kLeftTheRoom = 30008;

using O = aDoorOp;
using T = aDoorTest;
// First sides (turn b) and second sides (turn b + 3).
const aDoorSide kSides[] = {
    {3010, 35177, 700, T::kFree, 0, {}, {{O::kOff, 30213}, {O::kOff, 30227}, {O::kView, 30045}}, {},
     {{O::kOn, 30213}, {O::kOn, 30226}, {O::kOn, 30227}, {O::kOn, 30016}}, {}},
    {3020, 35178, 700, T::kProgress5, 0, {{O::kOff, 30229}}, {{O::kOff, 30214}, {O::kCompanion}},
     {{O::kOn, 30214}, {O::kOn, 30228}, {O::kOn, 30229}},
     {{O::kOn, 30214}, {O::kOn, 30228}, {O::kOn, 30229}, {O::kView, 30011}}, {{O::kLeaveAgain}}},
    {3030, 35179, 700, T::kKey, 5057, {{O::kOff, 30231}}, {{O::kOff, 30215}},
     {{O::kOn, 30215}, {O::kOn, 30230}, {O::kOn, 30231}},
     {{O::kOn, 30215}, {O::kOn, 30230}, {O::kOn, 30231}, {O::kLookView, 30018, 30077}, {O::kCameraFile, 13}}, {}},
    {3041, 35181, 700, T::kFree, 0, {}, {}, {}, {{O::kOn, 30216}, {O::kOn, 30233}, {O::kView, 30016}}, {}},
    {3050, 35182, 900, T::kKey, 5045, {}, {{O::kOff, 30217}, {O::kOff, 30235}, {O::kOff, 30030}}, {{O::kOn, 30234}},
     {{O::kOn, 30217}, {O::kOn, 30234}, {O::kOn, 30235}, {O::kOn, 30030}}, {}},
    {3060, 35183, 900, T::kKey, 5047, {{O::kOff, 30237}}, {{O::kOff, 30218}},
     {{O::kOn, 30218}, {O::kOn, 30236}, {O::kOn, 30237}, {O::kOn, 30004}},
     {{O::kOn, 30236}, {O::kOn, 30237}, {O::kOn, 30004}, {O::kOn, 30218}, {O::kView, 30022}, {O::kCameraFile, 11}}, {}},
    {3070, 35184, 700, T::kInBag, 5044, {{O::kOff, 30239}}, {{O::kByte, 30104, 0}, {O::kOff, 30219}, {O::kCamerasOff}},
     {{O::kByte, 30104, 0}, {O::kOn, 30219}, {O::kOn, 30238}, {O::kOn, 30239}, {O::kOn, 30003}, {O::kOn, 30040}},
     {{O::kOn, 30219}, {O::kOn, 30238}, {O::kOn, 30239}, {O::kOn, 30003}, {O::kOn, 30040}, {O::kView, 30037}}, {}},
    {3080, 35185, 700, T::kKey, 5043, {}, {{O::kOff, 30220}, {O::kOff, 30241}, {O::kCamerasOff}},
     {{O::kOn, 30240}, {O::kOn, 30002}}, {{O::kOn, 30220}, {O::kOn, 30240}, {O::kOn, 30241}, {O::kView, 30031}}, {}},
    {3090, 35186, 700, T::kKey, 5046, {}, {{O::kOff, 30221}, {O::kOff, 30243}}, {{O::kOn, 30242}, {O::kOn, 30033}},
     {{O::kOn, 30221}, {O::kOn, 30242}, {O::kOn, 30243}, {O::kOn, 30033}, {O::kView, 30025}}, {}},
    {3100, 35187, 700, T::kKey, 5049, {}, {{O::kOff, 30222}, {O::kOff, 30245}}, {{O::kOn, 30244}},
     {{O::kOn, 30222}, {O::kOn, 30244}, {O::kOn, 30245}, {O::kOn, 30035}, {O::kView, 30028}}, {}},
    {3110, 35188, 700, T::kProgress3, 0, {{O::kOff, 30247}, {O::kCamerasOff}}, {{O::kOff, 30223}},
     {{O::kOn, 30223}, {O::kOn, 30246}, {O::kOn, 30247}},
     {{O::kOn, 30223}, {O::kOn, 30246}, {O::kOn, 30247}, {O::kView, 30053}}, {}},
    {3120, 35189, 700, T::kKey, 5048, {{O::kCamerasOff}}, {{O::kOff, 30224}, {O::kOff, 30249}}, {{O::kOn, 30248}},
     {{O::kOn, 30224}, {O::kOn, 30248}, {O::kOn, 30249}, {O::kView, 30070}, {O::kCamerasOn}}, {}},
    {3130, 35190, 700, T::kKey, 5042, {}, {{O::kOff, 30225}, {O::kOff, 30251}}, {{O::kOn, 30250}},
     {{O::kOn, 30225}, {O::kOn, 30250}, {O::kOn, 30251}, {O::kView, 30073}}, {}},

    {3013, 35177, 700, T::kKey, 5040, {}, {{O::kOff, 30213}, {O::kOff, 30226}, {O::kOff, 30016}, {O::kCamerasOff}},
     {{O::kOn, 30227}}, {{O::kOn, 30213}, {O::kOn, 30226}, {O::kOn, 30227}, {O::kOn, 30016}, {O::kView, 30003}}, {}},
    {3023, 35178, 700, T::kFree, 0, {{O::kOff, 30214}, {O::kOff, 30228}}, {{O::kView, 30008}, {O::kCamerasOff}}, {},
     {{O::kOn, 30214}, {O::kOn, 30228}, {O::kOn, 30229}}, {{O::kHint, 4}}},
    {3033, 35179, 700, T::kFree, 0, {{O::kOff, 30215}, {O::kOff, 30230}},
     {{O::kOff, 30215}, {O::kOff, 30230}, {O::kView, 30041}, {O::kCameraFileOn, 0}}, {},
     {{O::kOn, 30215}, {O::kOn, 30230}, {O::kOn, 30231}}, {}},
    {3044, 0, 700, T::kFree, 0, {}, {{O::kOff, 30216}, {O::kOff, 30232}, {O::kCamerasOff}, {O::kLookView, 30017, 30076}},
     {}, {}, {}},
    {3053, 35182, 900, T::kFree, 0, {}, {{O::kOff, 30217}, {O::kOff, 30234}, {O::kOff, 30030}, {O::kView, 30045}}, {},
     {{O::kOn, 30217}, {O::kOn, 30234}, {O::kOn, 30235}, {O::kOn, 30030}, {O::kCameraFile, 0}}, {}},
    {3063, 35183, 900, T::kFree, 0, {{O::kOff, 30218}, {O::kOff, 30236}}, {{O::kView, 30043}, {O::kCamerasOff}}, {},
     {{O::kOn, 30218}, {O::kOn, 30236}, {O::kOn, 30237}, {O::kCameraFile, 0}}, {}},
    {3073, 35184, 700, T::kFree, 0, {{O::kOff, 30219}, {O::kOff, 30238}},
     {{O::kByte, 30104, 0}, {O::kView, 30043}, {O::kCamerasOff}}, {}, {{O::kOn, 30219}, {O::kOn, 30238}, {O::kOn, 30239}},
     {}},
    {3083, 35185, 700, T::kFree, 0, {{O::kOff, 30002}}, {{O::kOff, 30220}, {O::kOff, 30240}, {O::kView, 30042}}, {},
     {{O::kOn, 30220}, {O::kOn, 30240}, {O::kOn, 30241}, {O::kOn, 30002}}, {}},
    {3093, 35186, 700, T::kFree, 0, {}, {{O::kOff, 30221}, {O::kOff, 30242}, {O::kView, 30048}}, {},
     {{O::kOn, 30221}, {O::kOn, 30242}, {O::kOn, 30243}}, {}},
    {3103, 35187, 700, T::kFree, 0, {}, {{O::kOff, 30222}, {O::kOff, 30244}, {O::kView, 30049}}, {},
     {{O::kOn, 30222}, {O::kOn, 30244}, {O::kOn, 30245}}, {}},
    {3113, 35188, 700, T::kFree, 0, {{O::kOff, 30223}, {O::kOff, 30246}, {O::kCamerasOff}}, {{O::kView, 30007}}, {},
     {{O::kOn, 30223}, {O::kOn, 30246}, {O::kOn, 30247}, {O::kCamerasOn}}, {}},
    {3123, 35189, 700, T::kFree, 0, {{O::kCamerasOff}}, {{O::kOff, 30224}, {O::kOff, 30248}, {O::kView, 30049}}, {},
     {{O::kOn, 30224}, {O::kOn, 30248}, {O::kOn, 30249}}, {}},
    {3133, 35190, 700, T::kFree, 0, {}, {{O::kOff, 30225}, {O::kOff, 30250}, {O::kView, 30048}}, {},
     {{O::kOn, 30225}, {O::kOn, 30250}, {O::kOn, 30251}}, {}},
};

// Door 4: its turn from the second side shows the door's still picture, its first side opens
// by animation and the end of the walk from the second side closes it by animation.
constexpr int kAnimatedDoor = 35180, kDoorStill = 35181;
constexpr int kAnimatedFirstCode = 42, kAnimatedSecondTurn = 3044, kAnimatedSecondWalk = 3046;

int Handle(const aDoorSide& d) { return d.turn + 1; }
int Walk(const aDoorSide& d) { return d.turn + 2; }
int Code(const aDoorSide& d) { return d.turn + 1 - 3000; }

void DoorSound(aStoryApi& s, bool opening) { SoundOfTwo(s, opening ? 316 : 318); }

void Step(aStoryApi& s, const aDoorStep& t) {
    switch (t.op) {
        case O::kOn: s.AccSetOn(t.a); break;
        case O::kOff: s.AccSetOff(t.a); break;
        case O::kView: s.LocSetAct(t.a, 0); break;
        case O::kLookView: s.LocSetAct(Byte(s, kSecondLook) == 1 ? t.b : t.a, 0); break;
        case O::kCamerasOff: s.SetAutoCamerasOff(); break;
        case O::kCamerasOn: s.SetAutoCamerasOn(0); break;
        case O::kCameraFile: s.SetAutoCameras(CameraFile(t.a), 0); break;
        case O::kCameraFileOn:
            s.SetAutoCameras(CameraFile(t.a), 0);
            s.SetAutoCamerasOn(0);
            break;
        case O::kByte: SetByte(s, t.a, t.b); break;
        case O::kCompanion:
            s.ObjPreSho(kCompanion);
            Place(s, kCompanion, -660.0f, 182.0f, -24.6f, -6.0f);
            break;
        case O::kLeaveAgain:
            if (Byte(s, kLeftTheRoom) == 0) {
                s.ObjPreSetAsyKeyFocOff(kPlayer);
                s.ActorSeqPlay(kPlayer, 3530);
            }
            break;
        case O::kHint: StartChapterOrHint(t.a); break;
    }
}

void Run(aStoryApi& s, aDoorSteps steps) {
    for (const aDoorStep& t : steps) Step(s, t);
}

// A passage's column around its door object: the column's colliders, the door object shown
// (opening) or hidden (closing), then the rest of the column (its view, cameras and the like).
void Pass(aStoryApi& s, aDoorSteps steps, int doorObject, bool open) {
    const auto collider = [](const aDoorStep& t) { return t.op == O::kOn || t.op == O::kOff; };
    for (const aDoorStep& t : steps)
        if (collider(t)) Step(s, t);
    if (doorObject) open ? s.ObjPreSho(doorObject) : s.ObjPreHid(doorObject);
    for (const aDoorStep& t : steps)
        if (!collider(t)) Step(s, t);
}

bool Opens(aStoryApi& s, const aDoorSide& d) {
    switch (d.test) {
        case T::kFree: return true;
        case T::kKey: return s.BagIsInSedSta(d.key);
        case T::kInBag: return s.BagIsIn(d.key);
        case T::kProgress5: return Byte(s, kProgress) == 5 && Byte(s, kCompanionsDoorByte) == 0;
        case T::kProgress3: return static_cast<int8_t>(Byte(s, kProgress)) >= 3;
    }
    return false;
}

// 0 or 1: which look of scene 13 is on; -1 for another value (nothing shown).
int Look(aStoryApi& s) {
    const int look = Byte(s, kSceneVersion);
    return look == 0 || look == 1 ? look : -1;
}

void StartHandle(aStoryApi& s, int handle, int code, int delay) {
    s.ActorSeqPlay(kPlayer, handle);
    s.VarSetWord(kDoorCode, static_cast<int16_t>(code));
    s.TimSta(kDoorTimer, delay);
}

void OpenAnimatedDoor(aStoryApi& s) {
    s.AccSetOff(30216);
    s.AccSetOff(30233);
    if (const int look = Look(s); look >= 0) {
        s.ObjPreSho(kDoorStill, look);
        s.ObjPreSho(kAnimatedDoor, look);
    }
    DoorSound(s, true);
    s.ActorSeqStop(kPlayer, 3042);
}

}  // namespace

bool DoorActor(aStoryApi& s, int sequence) {
    if (sequence == kAnimatedSecondTurn) {
        if (const int look = Look(s); look >= 0) s.ObjPreSho(kDoorStill, look);
        StartHandle(s, 3045, 45, 700);
        return true;
    }
    if (sequence == kAnimatedSecondWalk) {
        s.AccSetOn(30216);
        s.AccSetOn(30232);
        if (const int look = Look(s); look >= 0) s.ObjPreSho(kAnimatedDoor, 2 + look);
        s.ObjPreHid(kDoorStill);
        s.ObjPreSetAsyKeyFocOn(kPlayer);
        return true;
    }
    for (const aDoorSide& d : kSides) {
        if (sequence == d.turn) {
            Run(s, d.atTurn);
            StartHandle(s, Handle(d), Code(d), d.delay);
            return true;
        }
        if (sequence == Walk(d)) {
            DoorSound(s, false);
            Pass(s, d.closed, d.doorObject, false);
            s.ObjPreSetAsyKeyFocOn(kPlayer);
            Run(s, d.after);
            return true;
        }
    }
    return false;
}

void DoorTimer(aStoryApi& s) {
    s.TimSto(kDoorTimer);
    const int code = s.VarGetWord(kDoorCode);
    if (code == kAnimatedFirstCode) {
        OpenAnimatedDoor(s);
        return;
    }
    for (const aDoorSide& d : kSides) {
        if (code != Code(d)) continue;
        s.ActorSeqStop(kPlayer, Handle(d));
        if (Opens(s, d)) {
            DoorSound(s, true);
            Pass(s, d.opening, d.doorObject, true);
            s.ActorSeqPlay(kPlayer, Walk(d));
        } else {
            Run(s, d.locked);
            s.SouPla(kDoorLock, 1);
            s.ObjPreSetAsyKeyFocOn(kPlayer);
        }
        return;
    }
}

}  // namespace space03

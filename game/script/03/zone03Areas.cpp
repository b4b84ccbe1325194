// The motel's area rules: the player walking into, through and out of its areas picks the fixed
// camera views and switches automatic cameras off and on, shows the action icon for what the
// action key would do, follows what the player looks at, carries the player on the lift, and
// sets off the fall, the ladders, a clip and the way to another space.
#include <chrono>
#include <cmath>
#include <initializer_list>

#include "engine3d/model/frame.h"
#include "game/engine/application/aApplication.h"
#include "game/script/03/aGameZoneRules_03.h"

namespace space03 {

namespace {
// Counts on a clock that is never set back, cut down to unsigned. The cut value starts again from
// 0 when the type is full (after about 49.7 days with 32 bits); the unsigned subtraction in
// GameCollider allows for that.
unsigned SteadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<unsigned>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

unsigned (*gAreaClock)() = SteadyMilliseconds;
// These words carry facts from one report to a later one, often of another area, so their meaning
// depends on the order in which reports arrive. Each reader clears what it has used up.
aAreaWords gAreaWords;

namespace {

constexpr unsigned kInsideReportGap = 125;  // ms between two handled inside reports
// kLookTarget holds a look area minus 30047, or 0 for none. kLadder is 1 while a ladder move waits
// for an end area to finish it. kLiftBefore with all three parts 0 means that no earlier lift
// position is known.
constexpr int kLookTarget = 30002, kLadder = 30009, kLiftMayCarry = 30110, kLiftBefore = 30111, kLiftNow = 30112;
// A look area and its marker lie 77 apart: 30048 has marker 30125 and 30119 has 30196. A new look
// area needs a marker at the same distance, inside the range that Marker tests.
constexpr int kMarkerOffset = 77;
constexpr int kLookIcon = 2, kActIcon = 6, kOpenIcon = 1, kTalkIcon = 4;
constexpr int kStep = 0x31000008, kClimb = 0x31000058;  // the stacked step and climb animations
constexpr float kLiftLeap = 10.0f;  // a lift step longer than this is a reset, not a ride

// ---- camera areas

enum class aCam {
    kOff, kOn, kSet, kView, kLookView,
    // conditions: when false the next n steps are skipped (n 0: all the rest)
    kXAbove, kXBelow, kXAtMost, kYBelow, kZAbove, kZBelow, kZAtLeast, kByteIs, kByteIsNot, kNotAt, kNotActive,
    // Ends the list at once. It closes the steps for a true condition, so that the steps behind it
    // can serve as the "else" part.
    kSkip,
};
struct aCamStep {
    aCam op;
    // One float serves for coordinates and for ids. The ids survive the cast back to int
    // unchanged, since a float holds whole numbers of this size exactly.
    float v = 0;  // the bound of a position test, the view, the variant or the variable
    int n = 0;
    int b = 0;   // the value of a byte test, the second view of kLookView
};
using aCamSteps = std::initializer_list<aCamStep>;
// Must stay a plain aggregate: the braces in the table then give the step arrays the table's own
// lifetime. A constructor taking the lists, or a row built from temporary lists, would leave them
// pointing at dead arrays.
struct aCameraArea {
    int area;
    aCamSteps entered, left;
};
using C = aCam;
// Example, leaving 30014: at z 50 the test "above 46" holds, so the cameras go off, view 30006 is
// set and kSkip ends the list. At z 40 the next three steps are passed over, kSkip among them, and
// the automatic cameras come on unless the report's view is 30008.
const aCameraArea kCameraAreas[] = {
    {30001, {{C::kOff}, {C::kNotAt, 30041, 1}, {C::kView, 30041}}, {{C::kXAbove, -736.4f}, {C::kView, 30040}}},
    {30002, {{C::kOff}, {C::kNotAt, 30042, 1}, {C::kView, 30042}}, {{C::kOn}}},
    {30003, {{C::kOff}, {C::kNotAt, 30043, 1}, {C::kView, 30043}},
     {{C::kNotAt, 30034}, {C::kNotAt, 30048}, {C::kYBelow, 161}, {C::kByteIsNot, 30104, 0, 1}, {C::kOn}}},
    {30004, {{C::kOff}, {C::kNotAt, 30043, 1}, {C::kView, 30043}}, {{C::kNotAt, 30022}, {C::kOn}}},
    {30005, {{C::kOff}, {C::kNotAt, 30045, 1}, {C::kView, 30045}}, {{C::kXBelow, -568.5f}, {C::kZBelow, -27}, {C::kOn}}},
    {30006, {{C::kOff}, {C::kNotAt, 30045, 1}, {C::kView, 30045}}, {{C::kNotAt, 30003}, {C::kZBelow, 0.5f}, {C::kOn}}},
    {30007, {{C::kOff}, {C::kNotAt, 30039, 1}, {C::kView, 30039}}, {{C::kOn}}},
    {30009, {{C::kOff}, {C::kView, 30040}}, {}},
    {30010, {{C::kView, 30039}, {C::kOn}}, {}},
    {30011, {{C::kOff}, {C::kView, 30009}}, {{C::kView, 30002}}},
    {30012, {{C::kOff}, {C::kView, 30004}}, {{C::kNotAt, 30003}, {C::kOn}}},
    {30013, {{C::kOff}, {C::kView, 30008}}, {{C::kNotAt, 30007}, {C::kOn}}},
    {30014, {{C::kOff}, {C::kView, 30007}},
     {{C::kZAbove, 46, 3}, {C::kOff}, {C::kView, 30006}, {C::kSkip}, {C::kNotAt, 30008}, {C::kOn}}},
    {30015, {{C::kNotActive, 30002}, {C::kOff}, {C::kView, 30002}}, {{C::kXAbove, -682}, {C::kOn}}},
    {30016, {{C::kOff}},
     {{C::kZAbove, 50, 2}, {C::kView, 30006}, {C::kSkip}, {C::kZAtLeast, 3.3f}, {C::kNotAt, 30004}, {C::kOn}}},
    {30017, {{C::kOff}, {C::kView, 30010}}, {{C::kOn}}},
    {30022, {{C::kByteIs, 30022, 0, 0}, {C::kOff}, {C::kView, 30014}}, {{C::kZBelow, -10, 2}, {C::kView, 30012}, {C::kSkip}, {C::kOn}}},
    {30023, {{C::kOff}, {C::kNotAt, 30012, 1}, {C::kView, 30012}}, {{C::kNotAt, 30015}, {C::kXBelow, -662}, {C::kOn}}},
    {30024, {{C::kOff}, {C::kView, 30015}}, {{C::kNotAt, 30012}, {C::kOn}}},
    {30025, {{C::kOff}, {C::kLookView, 30017, 0, 30076}}, {{C::kXBelow, -730}, {C::kLookView, 30018, 0, 30077}}},
    {30030, {{C::kOff}, {C::kSet, 6}, {C::kView, 30020}}, {{C::kXAbove, -565.3f, 2}, {C::kOn}, {C::kSkip}, {C::kSet, 0}, {C::kOn}}},
    {30031, {{C::kOff}, {C::kView, 30023}}, {{C::kOn}}},
    {30032, {{C::kOff}, {C::kView, 30024}}, {{C::kOn}}},
    {30033, {{C::kSet, 5}, {C::kOff}, {C::kView, 30025}}, {{C::kXAtMost, -619.4f, 2}, {C::kOn}, {C::kSkip}, {C::kSet, 0}}},
    {30034, {{C::kOff}, {C::kView, 30026}}, {{C::kOn}}},
    {30035, {{C::kSet, 7}, {C::kOff}, {C::kView, 30028}}, {{C::kXAtMost, -618, 2}, {C::kOn}, {C::kSkip}, {C::kSet, 0}}},
    {30036, {{C::kOff}, {C::kView, 30029}}, {{C::kOn}}},
    {30037, {{C::kOff}, {C::kView, 30071}}, {{C::kOn}}},
    {30038, {{C::kOff}, {C::kView, 30072}}, {{C::kOn}}},
    {30039, {{C::kOff}, {C::kView, 30036}}, {{C::kNotAt, 30035}, {C::kOn}}},
    {30040, {{C::kSet, 9}, {C::kOff}, {C::kView, 30037}},
     {{C::kXBelow, -566.7f, 3}, {C::kSet, 0}, {C::kOn}, {C::kSkip}, {C::kNotAt, 30036}, {C::kOn}}},
    {30041, {{C::kOff}, {C::kView, 30035}}, {{C::kOn}}},
    {30043, {{C::kOff}, {C::kView, 30032}}, {{C::kOn}}},
    {30044, {{C::kOff}, {C::kView, 30033}}, {{C::kOn}}},
    {30046, {{C::kView, 30075}}, {{C::kView, 30073}}},
    {30047, {{C::kView, 30074}}, {{C::kView, 30073}}},
};

struct aReport {
    int view, area, phase;
};

aVarVec4 Position(aStoryApi& s) { return s.ActorGetPosition(kPlayer); }

bool Holds(aStoryApi& s, const aCamStep& t, const aReport& r) {
    switch (t.op) {
        case C::kXAbove: return Position(s).x > t.v;
        case C::kXBelow: return Position(s).x < t.v;
        case C::kXAtMost: return Position(s).x <= t.v;
        case C::kYBelow: return Position(s).y < t.v;
        case C::kZAbove: return Position(s).z > t.v;
        case C::kZBelow: return Position(s).z < t.v;
        case C::kZAtLeast: return Position(s).z >= t.v;
        case C::kByteIs: return Byte(s, static_cast<int>(t.v)) == t.b;
        case C::kByteIsNot: return Byte(s, static_cast<int>(t.v)) != t.b;
        // Compares with the view named in the report, which stays the same while the list runs.
        // kNotActive below asks for the view that is active at this moment, so an earlier kView
        // step in the same list can change its answer.
        case C::kNotAt: return r.view != static_cast<int>(t.v);
        case C::kNotActive: return !s.LocIsAct(static_cast<int>(t.v));
        default: return true;
    }
}

// Runs the steps in order. A failed condition does not stop the list by itself; it sets a count of
// steps to pass over, and passed steps are not evaluated at all.
void RunCameras(aStoryApi& s, aCamSteps steps, const aReport& r) {
    size_t skip = 0;
    for (const aCamStep& t : steps) {
        if (skip) {
            --skip;
            continue;
        }
        const int v = static_cast<int>(t.v);
        switch (t.op) {
            case C::kOff: s.SetAutoCamerasOff(); break;
            case C::kOn: s.SetAutoCamerasOn(0); break;
            case C::kSet: s.SetAutoCameras(CameraFile(v), 0); break;
            case C::kView: s.LocSetAct(v, 0); break;
            // The same area exists in two looks of the scene: the second view is taken once
            // kSecondLook is 1, the first one for any other value.
            case C::kLookView: s.LocSetAct(Byte(s, kSecondLook) == 1 ? t.b : v, 0); break;
            case C::kSkip: skip = steps.size(); break;
            default:
                // With n 0 the count is the whole list's length, more than what is left, so
                // nothing further runs. Several such conditions in a row therefore act as a
                // logical "and".
                if (!Holds(s, t, r)) skip = t.n == 0 ? steps.size() : static_cast<size_t>(t.n);
                break;
        }
    }
}

bool CameraArea(aStoryApi& s, const aReport& r) {
    // Inside this area the view follows the player across z 25: 30005 above, 30003 below. At
    // exactly 25 nothing changes, and the active-view tests keep a view from being set again on
    // every report. Entering and leaving still go through the table.
    if (r.area == 30016 && r.phase == kColliderInside) {
        const float z = Position(s).z;
        if (!s.LocIsAct(30005) && z > 25) {
            s.SetAutoCamerasOff();
            s.LocSetAct(30005, 0);
        } else if (!s.LocIsAct(30003) && z < 25) {
            s.LocSetAct(30003, 0);
        }
        return true;
    }
    for (const aCameraArea& a : kCameraAreas) {
        if (a.area != r.area) continue;
        if (r.phase == kColliderEnter) RunCameras(s, a.entered, r);
        else if (r.phase == kColliderLeave) RunCameras(s, a.left, r);
        // The area counts as handled even for an inside report or an empty step list, so the look
        // and action rules do not see it.
        return true;
    }
    return false;
}

// ---- look areas

constexpr int kPlainLooks[] = {30048, 30053, 30056, 30057, 30058, 30059, 30060, 30061, 30062, 30063, 30064, 30065,
                               30066, 30067, 30070, 30071, 30074, 30075, 30076, 30078, 30079, 30080, 30081, 30083,
                               30085, 30087, 30088, 30089, 30090, 30092, 30095, 30096, 30097, 30098, 30101, 30103,
                               30104, 30105, 30110, 30113, 30114, 30115, 30116, 30119, 30051};
constexpr int kPairedLooks[] = {30049, 30050, 30055, 30068, 30069};

template <size_t N>
bool Among(int area, const int (&list)[N]) {
    for (int a : list)
        if (a == area) return true;
    return false;
}

void Looking(aStoryApi& s, int area, int icon) {
    ActionIconShow(icon);
    // The offset makes the area fit a byte: 30074 is stored as 27. Zero stays free to mean "no
    // target", since the lowest look area, 30048, gives 1.
    SetByte(s, kLookTarget, area - 30047);
}
void NotLooking(aStoryApi& s) {
    ActionIconHide();
    SetByte(s, kLookTarget, 0);
}

// The look test of the paired areas.
void LookTest(aStoryApi& s, int area) {
    if (gAreaWords.lookedAt == area) Looking(s, area, kLookIcon);
    else NotLooking(s);
    // A marker report counts for one test. To keep the icon up, the marker has to be reported
    // again before the next inside report of this area.
    gAreaWords.lookedAt = 0;
}

void Swap(aStoryApi& s, int off, int on) {
    s.AccSetOff(off);
    s.AccSetOn(on);
    // Drops a marker seen before the change, so it cannot confirm a look in the half of the pair
    // that is now off.
    gAreaWords.lookedAt = 0;
}

// Inside one of a pair: the player's facing picks which of the two is on.
void PairInside(aStoryApi& s, int area) {
    const float facing = s.ActorGetOri(kPlayer);
    const float x = Position(s).x;
    switch (area) {
        case 30049:
            // Facing 0 hands over to 30050 and facing 100 hands back to 30049. At exactly -125 or
            // 64 neither side swaps, so the two cannot toggle each other there.
            if (facing > -125 && facing < 64) Swap(s, 30049, 30050);
            else LookTest(s, area);
            break;
        case 30050:
            if (facing < -125 || facing > 64) Swap(s, 30050, 30049);
            else LookTest(s, area);
            break;
        case 30055:
            // The partner 30233 is not a look area; its way back is in LookDoorSide, with the
            // opposite bounds on x and facing.
            if (x < -718.5f && facing > 50) Swap(s, 30055, 30233);
            else LookTest(s, area);
            break;
        case 30069:
            // The two ranges leave gaps on purpose of stability: 30069 gives way between 50 and
            // 130, 30068 above 144 or below -137. At 137 whichever area is on stays on, so small
            // turns do not flip the pair.
            if (facing > 50 && facing < 130) {
                Swap(s, 30069, 30068);
                s.ActorSetLookAtPos(kPlayer, s.VarGetVec(30109));
            } else {
                LookTest(s, area);
            }
            break;
        case 30068:
            if (facing > 144 || facing < -137) {
                Swap(s, 30068, 30069);
                s.ActorSetLookAtPos(kPlayer, s.VarGetVec(30108));
            } else {
                LookTest(s, area);
            }
            break;
        default: break;
    }
}

bool LookArea(aStoryApi& s, const aReport& r) {
    const int a = r.area;
    const bool plain = Among(a, kPlainLooks), paired = Among(a, kPairedLooks);
    if (!plain && !paired) return false;
    if (r.phase == kColliderEnter) {
        if (a == 30051) s.AccSetOff(30202);
        // The marker is on just while the player is in its look area. Without this no marker
        // report could arrive and the look test would fail.
        s.AccSetOn(a + kMarkerOffset);
    } else if (r.phase == kColliderLeave) {
        if (a == 30051) s.AccSetOn(30202);
        s.AccSetOff(a + kMarkerOffset);
        NotLooking(s);
    } else if (r.phase == kColliderInside) {
        if (paired) {
            PairInside(s, a);
        } else if (gAreaWords.lookedAt == a) {
            // Unlike the paired areas, a plain one leaves a look icon that is already up alone.
            // Areas 30074 and 30076 offer an action instead of a remark, hence the other icon.
            if (ActionIconType() != kLookIcon) Looking(s, a, a == 30074 || a == 30076 ? kActIcon : kLookIcon);
            gAreaWords.lookedAt = 0;
        } else {
            // The icon's type is checked first so that one put up by another rule is not taken
            // down here.
            if (ActionIconType() == kLookIcon) NotLooking(s);
            gAreaWords.lookedAt = 0;
        }
    }
    return true;
}

// The second area of the 30055 pair is a door side that turns back into the first; the look
// target reported meanwhile stays for the first one's next inside report.
void LookDoorSide(aStoryApi& s, const aReport& r) {
    if (r.phase == kColliderEnter) ActionIconShow(kOpenIcon);
    else if (r.phase == kColliderLeave) ActionIconHide();
    else if (r.phase == kColliderInside) {
        ActionIconShow(kOpenIcon);
        const float facing = s.ActorGetOri(kPlayer);
        if (Position(s).x > -718.5f || facing < 50) {
            s.AccSetOff(30233);
            s.AccSetOn(30055);
        }
    }
}

// ---- the lift

void RideTheLift(aStoryApi& s) {
    // Needs the player on the lift area, the variable that permits carrying, and the frame
    // manager. The leave report clears onLift before calling this, so it ends here.
    if (!gAreaWords.onLift || Byte(s, kLiftMayCarry) == 0 || !pFrameMng) return;
    TFrame* lift = pFrameMng->FrameFind(nullptr, "__rb17", 1, 0);
    if (!lift) return;
    const TVector now = lift->GetPos(nullptr);
    s.VarSetVec(kLiftNow, now.x, now.y, now.z);
    const aVarVec4 before = s.VarGetVec(kLiftBefore);
    // The first report after a reset has nothing to measure from; it just records the lift's
    // position and leaves the player alone.
    if (before.x != 0.0f || before.y != 0.0f || before.z != 0.0f) {
        const float d[3] = {now.x - before.x, now.y - before.y, now.z - before.z};
        aVarVec4 at = Position(s);
        // The player moves by the lift's own step since the last handled report. From y 100 to
        // 100.5 the player rises 0.5; from 100 to 181 the step is over 10 and is left out. One
        // axis over the limit cancels all three.
        if (std::abs(d[0]) <= kLiftLeap && std::abs(d[1]) <= kLiftLeap && std::abs(d[2]) <= kLiftLeap)
            at.x += d[0], at.y += d[1], at.z += d[2];
        s.ObjPreSetPos(kPlayer, 0, at.x, at.y, at.z);
    }
    // Stored even after a leap, so the next step is measured from the new place and carrying
    // resumes.
    s.VarSetVec(kLiftBefore, now.x, now.y, now.z);
}

// ---- action areas

void Stack(aStoryApi& s, int source, int value) { s.ActorStackAnimation(kPlayer, source, 2, 1.0f, 1.0f, value); }

// The player set down at a ladder's end and climbing on in the view of it.
struct aStand {
    float x, y, z, heading;
};
// From the top of the ladder the scripted scene of the climb ends.
void Climb(aStoryApi& s, const aStand& at, int view, int value, bool sceneEnds) {
    // The player is set to a fixed stand first, so the climb animation begins at the same spot
    // however the area was reached.
    Place(s, kPlayer, at.x, at.y, at.z, at.heading);
    if (sceneEnds) ZoneFlag(false);
    s.SetAutoCamerasOff();
    s.LocSetAct(view, 0);
    // The value comes back through GameActorUser when the animation ends; 305 there sets view
    // 30052 and starts sequence 3510, while 0 has no case and starts nothing.
    Stack(s, kClimb, value);
    SetByte(s, kLadder, 0);
}

void IconWhileFacing(aStoryApi& s, bool facing) {
    // No icon while a ladder move is pending, so the key is not offered again halfway.
    if (facing && Byte(s, kLadder) == 0) ActionIconShow(kActIcon);
    else ActionIconHide();
}

// The area of the scaffolding's edge: leaving it unguarded draws the sniper's aim.
void Edge(aStoryApi& s, int phase) {
    if (phase == kColliderEnter || phase == kColliderInside) {
        ActionIconShow(kActIcon);
        const int state = Byte(s, kSniper);
        // Being back in the area takes an armed sniper to 0. State 10 is final here and 0 needs no
        // write.
        if (state != 10 && state != 0) SetByte(s, kSniper, 0);
        return;
    }
    if (phase != kColliderLeave || Byte(s, kSniper) == 10) return;
    // The keys stay off during the step; its end value 301 brings them back in GameActorUser. A
    // stacked step with another value would leave the player without control.
    s.ObjPreSetAsyKeyFocOff(kPlayer);
    Stack(s, kStep, 301);
    if (!s.Object3dHasParent(kPlayer)) Sound(s, 30129);
    SetByte(s, kSniper, 1);
    s.TimSta(303, 3500);
    ActionIconHide();
    // Area 30293 is switched on here for a single clip; its own rule switches it off again on the
    // first report.
    s.AccSetOn(30293);
}

// Answers 500001 for the fall, else 0.
int ActionArea(aStoryApi& s, const aReport& r) {
    const int a = r.area, phase = r.phase;
    const bool enter = phase == kColliderEnter, leave = phase == kColliderLeave, inside = phase == kColliderInside;
    const float facing = s.ActorGetOri(kPlayer);
    switch (a) {
        case 30201:
            if (enter) s.AccSetOn(30202);
            if (inside) {
                // 30202 sets the talking word on each of its reports and this one clears it. If no
                // 30202 report came in between, the player has left the talk spot and the icon
                // goes.
                if (ActionIconType() != 0 && !gAreaWords.talking) ActionIconHide();
                gAreaWords.talking = false;
            }
            if (leave) {
                s.AccSetOff(30202);
                ActionIconHide();
            }
            return 0;
        case 30202:
            gAreaWords.talking = true;
            if (ActionIconType() == 0) ActionIconShow(kTalkIcon);
            return 0;
        case 30203: case 30205: case 30207: case 30209: case 30211:
            if (enter) ActionIconShow(kActIcon);
            if (leave) {
                ActionIconHide();
                SetByte(s, 30003, 0);
            }
            return 0;
        case 30238:
            if (enter || inside) ActionIconShow(kOpenIcon);
            if (leave) ActionIconHide();
            return 0;
        case 30233: LookDoorSide(s, r); return 0;
        case 30252: case 30276: case 30279: case 30300:
            if (enter) ActionIconShow(kActIcon);
            if (leave) ActionIconHide();
            return 0;
        case 30271:
            if (enter) ActionIconShow(kOpenIcon);
            if (leave) ActionIconHide();
            return 0;
        case 30282:
            if (inside && ActionIconType() == 0) ActionIconShow(kActIcon);
            if (leave) ActionIconHide();
            return 0;
        case 30042: Edge(s, phase); return 0;
        case 30293:
            s.AccSetOff(30293);
            s.MoviePlay("A03_QEV_E03_2", 0, 0.0f);
            return 0;
        case 30269:
            if (!enter) return 0;
            // The view at the time of the report picks the ending: below 30057 it is 300,
            // otherwise 301. The non-zero answer tells the caller that the event is finished.
            s.GameOver(r.view < 30057 ? 300 : 301);
            return kEventHandled;
        case 30265:
            if (enter && r.view != 30059) s.LocSetAct(30059, 0);
            return 0;
        case 30266:
            if (!enter) return 0;
            // Off before the sequence starts, so that walking through again does not restart it.
            // The end of 3512 leads on to 3513 and 3514 through the chain table of the actor
            // rules.
            s.AccSetOff(30266);
            s.ActorSeqPlay(kPlayer, 3512);
            return 0;
        case 30272: case 30273: s.EpiUseCal(1, 11); return 0;
        case 30301:
            if (!enter) return 0;
            s.ObjPreSetAsyKeyFocOn(kPlayer);
            s.AccSetOff(30301);
            return 0;
        case 30274:
            if (enter) {
                // Three cases on entry: a pending ladder move is finished with a step; otherwise
                // object 5056 in the bag offers the action; without it there is just a sound.
                if (Byte(s, kLadder) == 1) {
                    s.SetAutoCamerasOff();
                    Stack(s, kStep, 0);
                    SetByte(s, kLadder, 0);
                } else if (s.BagIsIn(5056)) {
                    ActionIconShow(kActIcon);
                } else {
                    Sound(s, 30094);
                }
            }
            if (leave) ActionIconHide();
            return 0;
        case 30275:
            if (!enter) return 0;
            s.BagIsInSedSta(5056);
            Sound(s, 266);
            Climb(s, {-584.0f, 181.0f, -188.0f, -99.0f}, 30048, 0, false);
            return 0;
        case 30277:
        case 30280: {
            const bool foot = a == 30277;
            if (enter && Byte(s, kLadder) == 1) {
                // Switched off so that the step away cannot trigger the area again. For the foot,
                // end value 306 turns 30277 back on in GameActorUser.
                s.AccSetOff(a);
                if (!foot) ZoneFlag(true);
                Stack(s, kStep, foot ? 306 : 307);
                SetByte(s, kLadder, 0);
            }
            // The foot's range runs across the half turn, where the heading changes sign: 170 and
            // -170 both count, so the test joins two halves with "or". The other end's range lies
            // around 0 and uses "and".
            if (inside) IconWhileFacing(s, foot ? (facing > 140 || facing < -150) : (facing > -60 && facing < 40));
            if (leave) ActionIconHide();
            return 0;
        }
        case 30278:
            if (!enter) return 0;
            Climb(s, {-599.0f, 278.0f, -189.0f, 99.0f}, 30051, 305, true);
            return 0;
        case 30299:
            if (enter) gAreaWords.onLift = true;
            if (leave) {
                gAreaWords.onLift = false;
                ActionIconHide();
            }
            // Called for each report, after the enter case has set onLift, so the entering report
            // already records or follows the lift's position.
            RideTheLift(s);
            return 0;
        default: break;
    }
    // 30233 and 30238 lie in this range too but have returned from the switch above with rules of
    // their own.
    if (a >= 30226 && a <= 30251) {  // the door sides
        if (enter) ActionIconShow(kOpenIcon);
        if (leave) ActionIconHide();
        if (inside && a == 30250 && ActionIconType() == 0) ActionIconShow(kOpenIcon);
    }
    return 0;
}

// The fixed look targets without a marker.
bool FixedLook(aStoryApi& s, const aReport& r) {
    const bool enter = r.phase == kColliderEnter, leave = r.phase == kColliderLeave;
    switch (r.area) {
        case 30054:
            if (enter) {
                ActionIconShow(kLookIcon);
                // The same offset as in Looking: 30054 minus 30047 is 7, and 30117 further down
                // gives 70.
                SetByte(s, kLookTarget, 7);
            }
            if (leave) ActionIconHide();
            return true;
        case 30117:
            if (enter) {
                ActionIconShow(kLookIcon);
                SetByte(s, kLookTarget, 70);
            }
            if (leave) NotLooking(s);
            return true;
        case 30122:
            if (enter) ActionIconShow(kLookIcon);
            if (leave) ActionIconHide();
            return true;
        case 30123:
            if (enter) {
                s.SetAutoCamerasOff();
                s.LocSetAct(30042, 0);
                ActionIconShow(kLookIcon);
            }
            if (leave) {
                ActionIconHide();
                s.SetAutoCamerasOn(0);
            }
            return true;
        default: return false;
    }
}

// The markers of the look areas: areas 30125 to 30199 whose look area is one.
bool Marker(int area) {
    const int look = area - kMarkerOffset;
    return area >= 30125 && area <= 30199 && (Among(look, kPlainLooks) || Among(look, kPairedLooks));
}

}  // namespace
}  // namespace space03

int aGameZone_03::GameCollider(aEvent e) {
    using namespace space03;
    const aReport r{e.p1, e.p2, e.p5};
    if (r.phase == kColliderInside) {
        const unsigned now = gAreaClock();
        // One stamp serves all areas: after a report handled at 1000, one at 1100 is dropped and
        // one at 1125 passes. Enter and leave reports are not limited, since losing one would
        // leave icons or cameras in the wrong state. insideSeen lets the first report through
        // whatever the clock reads.
        if (gAreaWords.insideSeen && now - gAreaWords.insideStamp < kInsideReportGap) return 0;
        gAreaWords.insideSeen = true;
        gAreaWords.insideStamp = now;
    }
    TraceColliderReport(e);
    if (e.p3 != kPlayer) return 0;
    // A marker report changes nothing visible; it leaves a note for the next inside report of its
    // look area.
    if (Marker(r.area)) {
        gAreaWords.lookedAt = r.area - kMarkerOffset;
        return 0;
    }
    // The first family that knows the area ends the search. ActionArea comes last because its
    // answer, which can end the game, must reach the caller.
    if (CameraArea(*this, r) || LookArea(*this, r) || FixedLook(*this, r)) return 0;
    return ActionArea(*this, r);
}

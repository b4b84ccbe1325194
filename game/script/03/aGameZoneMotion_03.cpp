// Scripted motion of the motel: the player's short sequences (walk up, turn, point, kneel, step
// back), the lift that rides on the scene's frame "__rb17" with its area, and the five spotlights
// swept back and forth by the unit's object mover, each carrying an area of its own.
#include <cstdio>

#include "engine3d/model/frame.h"
#include "game/script/03/aGameZone_03.h"

namespace space03 {
namespace {

// ---- actor sequences

constexpr int kPoint = 0x3100004A;  // pointing down
constexpr int kKneel = 0x31000057, kRise = 0x31000058;
constexpr int kReach = 0x3100007D;
constexpr int kWalk = 1, kRun = 2;
constexpr int kQuiet = 1, kRaise = 2;  // event flags: 2 raises the actor event when the step ends

struct aPoint {
    float x = 0, y = 0, z = 0;
};
// Point-and-step-back: b turns to the thing, b+1 points, b+2 steps back to the first stand
// point, b+3 to b+5 the same towards the second one.
struct aPointGroup {
    int base;
    aPoint target;
    aPoint first[2];  // a second point (y != 0) is a second walk; the first walk then raises nothing
    aPoint second[2];
    int firstPointFlag = kQuiet;
};
constexpr aPointGroup kPointGroups[] = {
    {3010, {-590.0f, 156.0f, 1.0f}, {{-591.0f, 146.0f, -8.0f}}, {{-593.0f, 146.0f, 8.4f}}},
    {3020, {-633.8f, 193.8f, 16.0f}, {{-633.0f, 182.0f, 8.0f}}, {{-631.0f, 182.0f, 25.0f}}},
    {3030, {-750.7f, 182.0f, -157.7f}, {{-749.0f, 171.8f, -165.7f}}, {{-747.0f, 171.8f, -150.4f}}},
    {3041, {-727.0f, 182.0f, -167.5f}, {{-716.0f, 171.5f, -170.0f}}, {{-734.0f, 171.9f, -169.3f}}, kRaise},
    {3050, {-569.0f, 151.0f, -73.0f}, {{-561.0f, 141.0f, -74.0f}}, {{-577.7f, 140.0f, -74.0f}}, kRaise},
    {3060, {-517.6f, 154.0f, -155.4f}, {{-507.0f, 143.0f, -158.0f}}, {{-525.8f, 144.0f, -154.8f}}},
    {3070, {-569.0f, 154.0f, -188.5f}, {{-558.6f, 145.0f, -188.0f}}, {{-575.8f, 145.0f, -186.0f}}},
    {3080, {-668.5f, 155.0f, -173.0f}, {{-674.0f, 145.0f, -180.0f}}, {{-672.6f, 145.0f, -163.0f}}},
    {3090, {-618.0f, 194.0f, -188.6f}, {{-617.0f, 181.0f, -184.7f}, {-625.0f, 181.0f, -185.0f}},
     {{-617.0f, 181.0f, -184.7f}, {-609.0f, 181.0f, -190.0f}}},
    {3100, {-618.0f, 226.0f, -188.6f}, {{-626.0f, 213.0f, -185.0f}},
     {{-617.0f, 213.0f, -184.7f}, {-609.0f, 213.0f, -190.0f}}},
    {3110, {-595.0f, 190.0f, 1.5f}, {{-592.0f, 182.0f, -5.0f}}, {{-592.0f, 182.0f, 10.0f}}},
    {3120, {-570.0f, 225.0f, -188.6f}, {{-558.0f, 213.0f, -187.0f}}, {{-577.0f, 213.0f, -186.0f}}},
    {3130, {-570.0f, 194.0f, -188.6f}, {{-558.0f, 181.0f, -187.0f}}, {{-577.0f, 181.0f, -186.0f}}},
};

enum aStepKind { kWalkTo, kRunTo, kTurnTo, kTurnBy, kAnimation };
struct aSeqStep {
    int sequence;
    aStepKind kind;
    aPoint at;        // a turn by an angle keeps it in x
    int source = 0;
    int flag = kRaise;
    bool opens = true;  // the first step of its sequence
    int actor = kPlayer;
};
// The other sequences, in declaration order.
constexpr aSeqStep kSteps[] = {
    {3200, kTurnBy, {-50}},
    {3201, kWalkTo, {-642.4575f, 145.9653f, 82.56762f}},
    {3500, kTurnBy, {-170}},
    {3501, kTurnBy, {169}},
    {3510, kTurnBy, {0}},
    {3511, kRunTo, {-597.5f, 281.7f, -167.1f}},
    {3512, kWalkTo, {-590.0f, 279.0f, -4.7f}},
    {3513, kTurnTo, {-590.0f, 290.0f, -1.0f}},
    {3514, kAnimation, {}, kReach},
    {3515, kTurnTo, {-578.6f, 278.9f, -4.8f}},
    {3516, kWalkTo, {-606.0f, 140.0f, -47.0f}},
    {3517, kAnimation, {}, kKneel},
    {3518, kWalkTo, {-582.0f, 140.0f, -111.0f}},
    {3520, kTurnTo, {-635.0f, 157.0f, 2.0f}},
    {3521, kAnimation, {}, 0x31000090},
    {3530, kWalkTo, {-668.0f, 181.0f, -3.0f}, 0, kQuiet},
    {3530, kWalkTo, {-670.0f, 181.0f, -16.5f}, 0, kRaise, false},
    {3538, kTurnTo, {-662.0f, 181.0f, -25.0f}},
    {3539, kAnimation, {}, 0x31000081},
    {3531, kTurnTo, {-667.0f, 181.0f, -10.0f}},
    {3532, kWalkTo, {-667.0f, 181.0f, -10.0f}, 0, kQuiet},
    {3532, kWalkTo, {-661.0f, 181.0f, -10.0f}, 0, kRaise, false},
    {3533, kTurnBy, {-178}},
    {3535, kTurnTo, {-672.0f, 181.0f, -9.7f}},
    {3536, kWalkTo, {-672.0f, 181.0f, -9.7f}},
    {3537, kTurnTo, {-662.0f, 181.0f, -28.0f}},
    {3540, kTurnBy, {-60}},
    {3541, kAnimation, {}, kReach},
    {3550, kAnimation, {}, kReach},
    {3554, kTurnBy, {45}},
    {3551, kAnimation, {}, 0x3100008A},
    {3552, kAnimation, {}, kKneel, kQuiet},
    {3553, kAnimation, {}, kRise},
    {3570, kTurnTo, {-619.0f, 224.0f, -205.0f}},
    {3571, kAnimation, {}, kReach},
    {3580, kTurnTo, {-566.0f, 224.0f, -206.0f}},
    {3581, kAnimation, {}, kReach},
    {3590, kAnimation, {}, 0x3100008E, kQuiet},
    {3591, kWalkTo, {-545.5f, 145.0f, -177.0f}},
    {3592, kTurnBy, {40}},
    {3593, kAnimation, {}, 0x31000099},
    {3595, kWalkTo, {-550.6f, 145.0f, -179.0f}},
    {3596, kTurnBy, {0}},
    {3597, kWalkTo, {-520.0f, 145.0f, -196.0f}, 0, kQuiet},
    {3597, kWalkTo, {-521.0f, 145.0f, -211.0f}, 0, kRaise, false},
    {3600, kTurnTo, {-618.5f, 156.0f, -197.0f}},
    {3601, kAnimation, {}, kReach},
    {3610, kTurnTo, {-484.0f, 156.0f, -111.0f}},
    {3611, kAnimation, {}, kReach},
    {3630, kTurnTo, {-755.52f, 184.12f, -159.04f}},
    {3631, kAnimation, {}, kReach},
    {3900, kWalkTo, {-678.0f, 181.0f, -21.0f}, 0, kRaise, true, kCompanion},
};

void AddStep(aStoryApi& s, const aSeqStep& t) {
    if (t.opens) s.ActorAddWeiSeq(t.actor, t.sequence);
    const aPoint& p = t.at;
    switch (t.kind) {
        case kWalkTo: s.ActorSeqAddGoTo(t.actor, t.sequence, p.x, p.y, p.z, kWalk, t.flag); break;
        case kRunTo: s.ActorSeqAddGoTo(t.actor, t.sequence, p.x, p.y, p.z, kRun, t.flag); break;
        case kTurnTo: s.ActorSeqAddTurnTo(t.actor, t.sequence, p.x, p.y, p.z, t.flag); break;
        case kTurnBy: s.ActorSeqAddTurn(t.actor, t.sequence, p.x, t.flag); break;
        case kAnimation: s.ActorSeqAddAnimation(t.actor, t.sequence, 0, t.source, 0, t.flag); break;
    }
}

// One stand point of a group: one walk, or two with the first raising nothing.
void AddStandPoint(aStoryApi& s, int sequence, const aPoint (&at)[2]) {
    const bool two = at[1].y != 0.0f;
    AddStep(s, {sequence, kWalkTo, at[0], 0, two ? kQuiet : kRaise});
    if (two) AddStep(s, {sequence, kWalkTo, at[1], 0, kRaise, false});
}

// ---- the lift

constexpr const char* kLiftFrame = "__rb17";
constexpr const char* kLiftAreaFrame = "Lift_Collider";
constexpr int kLiftObject = 35196, kLiftModel = 0x3200002A, kLiftArea = 30299;
constexpr float kLiftStart[3] = {-496.67f, 304.4f, -114.3f};
constexpr int kLiftMayCarry = 30110, kLiftBefore = 30111, kLiftNow = 30112;

// ---- the spotlights

constexpr int kSpotlights = 5;
constexpr int kFirstSpotlight = 35191, kFirstSpotlightModel = 0x32000025, kFirstSpotlightArea = 30294;
struct aSweep {
    TVector start, end;
    int state;  // 0 waiting at the start, 2 waiting at the end
};
const aSweep kSweeps[kSpotlights] = {
    {{-586.348f, 306.554f, -160.016f, 1.0f}, {-586.049f, 306.554f, -122.6f, 1.0f}, 0},
    {{-532.123f, 304.8f, -151.96f, 1.0f}, {-555.4f, 304.8f, -131.8f, 1.0f}, 2},
    {{-563.8f, 305.1f, -101.2f, 1.0f}, {-523.047f, 305.144f, -101.2f, 1.0f}, 2},
    {{-564.6f, 305.5f, -75.03f, 1.0f}, {-529.939f, 305.525f, -60.239f, 1.0f}, 2},
    {{-606.5f, 304.9f, -49.4f, 1.0f}, {-572.8f, 305.3f, -49.4f, 1.0f}, 2},
};
constexpr float kSweepSpeed = 0.2f;  // a fifth of the way per second
constexpr float kFirstDelay = 2.0f, kEndPause = 2.0f, kExtraPause = 5.0f;

ObjectMover gSpotlightMover;
TFrame* gSpotlightFrames[kSpotlights] = {};

void SpotlightNames(int k, char (&frame)[32], char (&area)[32]) {
    std::snprintf(frame, sizeof frame, "E03Reflektor%d", k);
    std::snprintf(area, sizeof area, "E03ReflektorColHolder%d", k);
}

// The spotlight frame of that name, made under the root when the scene has none yet. The search
// starts at depth 1, which keeps the engine from logging the miss that is expected here.
TFrame* SpotlightFrame(const char* name) {
    if (!pFrameMng) return nullptr;
    if (TFrame* found = pFrameMng->FrameFind(nullptr, name, 1, 1)) return found;
    TFrame* made = pFrameMng->CreateFrame(name);
    if (made && pFrameMng->root) pFrameMng->root->AddChild(made);
    return made;
}

}  // namespace

ObjectMover& SpotlightMover() { return gSpotlightMover; }

void DeclareSequences(aStoryApi& s) {
    s.ActorSetWatchArea(kPlayer, 30.0f, 45.0f);
    for (const aPointGroup& g : kPointGroups) {
        const aPoint& p = g.target;
        AddStep(s, {g.base, kTurnTo, p});
        AddStep(s, {g.base + 1, kAnimation, {}, kPoint, g.firstPointFlag});
        AddStandPoint(s, g.base + 2, g.first);
        AddStep(s, {g.base + 3, kTurnTo, p});
        AddStep(s, {g.base + 4, kAnimation, {}, kPoint, kQuiet});
        AddStandPoint(s, g.base + 5, g.second);
    }
    for (const aSeqStep& t : kSteps) AddStep(s, t);
}

void ResetFrameLinks(aStoryApi& s) {
    s.FrameLinkInit();
    gSpotlightMover.records.clear();
}

void DeclareLiftVariables(aStoryApi& s) {
    s.VarDefVec(kLiftBefore, 0.0f, 0.0f, 0.0f);
    s.VarDefVec(kLiftNow, 0.0f, 0.0f, 0.0f);
    s.VarDefByte(kLiftMayCarry, 1);
}

void DeclareLift(aStoryApi& s) {
    s.AddObj(kLiftObject, 0);
    s.ObjAddPre(kLiftObject);
    s.ObjPreAdd3D(kLiftObject, 0, kLiftModel, 10000, 30000, 39599);
    s.ObjPreSho(kLiftObject);
    s.AddAccBoxMoveable(kLiftArea, kLiftAreaFrame, 7, 2, 12.0f, -12.0f, 1.0f, 22.0f, 10.0f, 9.0f, 0.0f);
    s.AccSetOff(kLiftArea);
}

void DeclareSpotlights(aStoryApi& s) {
    for (int k = 0; k < kSpotlights; ++k) {
        const int object = kFirstSpotlight + k;
        s.AddObj(object, 0);
        s.ObjAddPre(object);
        s.ObjPreAdd3D(object, 0, kFirstSpotlightModel + k, 10000, 30000, 39599);
        s.ObjPreSho(object);
        s.ObjPreSetPos(object, 0, 0.0f, 0.0f, 0.0f);
        char frame[32], area[32];
        SpotlightNames(k, frame, area);
        s.AddAccBoxMoveable(kFirstSpotlightArea + k, area, 1, 1, 0.0f, 0.0f, 0.0f, 5.0f, 44.0f, 5.0f, 0.0f);
        gSpotlightFrames[k] = SpotlightFrame(frame);
        s.FrameLink(frame, object, 0);
        s.FrameLink(frame, area);
    }
}

void DeclareSpotlightMover() {
    for (int k = 0; k < kSpotlights; ++k)
        gSpotlightMover.AddObject(kSweeps[k].start, kSweeps[k].end, kSweeps[k].state, gSpotlightFrames[k], kSweepSpeed);
    gSpotlightMover.firstDelay = kFirstDelay;
    gSpotlightMover.pause = kEndPause;
    gSpotlightMover.extraPause = kExtraPause;
}

}  // namespace space03

int aGameZone_03::GameAfterLoad() {
    using namespace space03;
    FrameLink(kLiftFrame, kLiftObject, 0);
    FrameSetPos(kLiftFrame, kLiftStart[0], kLiftStart[1], kLiftStart[2], 1.0f);
    FrameLink(kLiftFrame, kLiftAreaFrame);
    VarSetVec(kLiftBefore, 0.0f, 0.0f, 0.0f);
    VarSetVec(kLiftNow, 0.0f, 0.0f, 0.0f);
    VarSetByte(kLiftMayCarry, 1);
    return 1;
}

int aGameZone_03::GameBeforeLoad() {
    FrameLink("$root", space03::kLiftAreaFrame);
    return 1;
}

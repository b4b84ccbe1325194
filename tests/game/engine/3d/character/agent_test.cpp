#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/model/frame.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dAgent.h"
#include "game/engine/3d/character/M3dCollider.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/3d/character/M3dMoverLib.h"
#include "game/engine/application/aEvent.h"

namespace {

std::vector<aEvent> gRaised;
void Sink(const aEvent& e) { gRaised.push_back(e); }
int32_t Location() { return 100; }

std::vector<int> Words(const aEvent& e) { return {e.cause, e.p1, e.p2, e.p3, e.p4, e.p5, e.p6, e.p7}; }

class Characters : public ::testing::Test {
protected:
    void SetUp() override {
        W3dEventSink = Sink;
        ModelMover::mainLocation = Location;
        gRaised.clear();
        M3dMoverLib::ResetTuning();
        pCollisionDirector->AddSpace(7);
        pCollisionDirector->SetCurrentSpace(7);
    }
    void TearDown() override {
        W3dEventSink = nullptr;
        ModelMover::mainLocation = ModelMover::ApplicationMainLocation;
        pCollisionDirector->SetCurrentSpace(-1);
        pCollisionDirector->DeleteSpace(7);
    }
    // Steps the agent until its queue and move are done, at most the frames given.
    int Run(M3dAgent& a, int frames) {
        int n = 0;
        for (a.Step(0.05f); a.IsBusy() && n < frames; ++n) a.Step(0.05f);
        return n;
    }
};

TEST_F(Characters, TuningResetsToItsSixValues) {
    for (float& t : M3dMoverLib::tuning) t = 0;
    M3dMoverLib::ResetTuning();
    const float expected[6] = {1.0f, 1.0f, 3.0f, 1.75f, 8.0f, 2.5f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(M3dMoverLib::tuning[i], expected[i]) << i;
}

TEST_F(Characters, WaitsGoToTheTailOrTheHead) {
    struct Case {
        int head;
        std::vector<int> kinds;
    } cases[] = {{0, {kCommandWalk, kCommandRun, kCommandWait}}, {1, {kCommandWait, kCommandWalk, kCommandRun}}};
    for (const Case& c : cases) {
        M3dAgent a;
        a.AddWalk(1, 0, 1, 0);
        a.AddRun(2, 0, 2, 0);
        a.insertAtHead = c.head;
        a.AddWait(1, 2.0f, 0, 0, 0);
        a.insertAtHead = 0;
        std::vector<int> kinds;
        for (const auto& q : a.queue) kinds.push_back(q.kind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(a.GetCurrentCommand(), c.kinds[0]);
    }
    M3dAgent locked;
    locked.locked = 1;
    locked.AddWait(0, 1.0f, 0, 0, 0);
    EXPECT_TRUE(locked.queue.empty()) << "a locked queue takes nothing";
    locked.locked = 0;
    locked.AddWait(0, 1.0f, 0, 0, 0);
    locked.locked = 1;
    locked.Clear();
    EXPECT_EQ(locked.queue.size(), 1u) << "nor is it cleared";
    EXPECT_EQ(M3dAgent().GetCurrentCommand(), 0);
}

TEST_F(Characters, QueuedCommandsRunInOrderAndRaiseTheirEvents) {
    M3dMover mover;
    mover.Create(5001);
    M3dAgent a;
    a.mover = &mover, a.objectId = 5001;
    a.AddEvent(40, 1, 0, 0, 0, 0, 0);
    a.AddWalk(0, 0, 30, 7);
    a.AddEvent(40, 2, 0, 0, 0, 0, 0);
    a.AddTurn(90);
    a.AddWait(0, 0.5f, 0, 0, 0);
    a.AddLookAt(1, 2, 3);
    a.AddRun(0, 0, 0, 8);
    a.AddEvent(40, 3, 9, 8, 7, 6, 5);
    EXPECT_EQ(a.IsBusy(), 1);
    Run(a, 400);
    EXPECT_EQ(a.IsBusy(), 0);
    std::vector<std::vector<int>> got;
    for (const aEvent& e : gRaised) got.push_back(Words(e));
    const std::vector<std::vector<int>> want = {{40, 1, 0, 0, 0, 0, 0, 0},
                                                {15, 5001, kCommandWalk, 7, 0, 0, 0, 0},
                                                {40, 2, 0, 0, 0, 0, 0, 0},
                                                {15, 5001, kCommandRun, 8, 0, 0, 0, 0},
                                                {40, 3, 9, 8, 7, 6, 5, 0}};
    EXPECT_EQ(got, want);
    EXPECT_NEAR(std::hypot(mover.position[0], mover.position[2]), 0, 2.6f) << "back at the start";
    EXPECT_EQ(mover.headLook.on, 1);
    EXPECT_EQ(mover.lookTarget[1], 2.0f);
    EXPECT_EQ(mover.state, kMoverIdle);
}

TEST_F(Characters, WalkReachesItsTargetAtTheTunedSpeed) {
    struct Case {
        int kind;
        float seconds;  // the walk of 60 units at 14 units a second, three times as fast running
    } cases[] = {{kCommandWalk, 60.0f / 14.0f}, {kCommandRun, 60.0f / 42.0f}};
    for (const Case& c : cases) {
        M3dMover mover;
        mover.Create(5001);
        M3dAgent a;
        a.mover = &mover;
        if (c.kind == kCommandWalk) a.AddWalk(0, 0, 62.5f, 0);
        else a.AddRun(0, 0, 62.5f, 0);
        const int frames = Run(a, 1000);
        EXPECT_NEAR(frames * 0.05f, c.seconds, 0.11f);
        EXPECT_NEAR(mover.position[2], 60, 0.02f) << "stops at the arrival distance";
        EXPECT_NEAR(mover.heading, 0, 0.01f);
    }
}

TEST_F(Characters, DirectMovesAreRefusedWhileBusyOrHeld) {
    M3dMover mover;
    mover.Create(1);
    M3dAgent a;
    a.mover = &mover;
    EXPECT_TRUE(a.SetDirectMove(kMoveTurnTo, 0, 0, 0, 90, 1, 0, 0, 0, 0, 0, 0));
    a.Step(0.05f);
    EXPECT_EQ(a.movementState, kMoverTurning);
    EXPECT_FALSE(a.SetDirectMove(kMoveTurnTo, 0, 0, 0, 180, 1, 0, 0, 0, 0, 0, 0)) << "a move runs";
    Run(a, 100);
    EXPECT_NEAR(mover.heading, 90, 0.01f);
    a.held = 1;
    EXPECT_FALSE(a.SetDirectMove(kMoveTurnTo, 0, 0, 0, 180, 1, 0, 0, 0, 0, 0, 0));
    a.held = 0;
    a.AddWait(0, 1, 0, 0, 0);
    EXPECT_FALSE(a.SetDirectMove(kMoveTurnTo, 0, 0, 0, 180, 1, 0, 0, 0, 0, 0, 0)) << "a command waits";
    a.Reset();
    EXPECT_TRUE(a.queue.empty());
    EXPECT_FALSE(mover.Busy());
}

TEST_F(Characters, ATurnGoesToTheHeadingGivenTheShorterWay) {
    struct Case {
        float from, to, first;  // the first step turns from `from` towards `first`
        float end;
    } cases[] = {{350, -40, 340, 320}, {10, 350, 0, 350}, {90, 180, 100, 180}, {0, 360, 0, 0}, {45, 45, 45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        M3dMover mover;
        mover.Create(1);
        mover.SetHeading(c.from);
        M3dAgent a;
        a.mover = &mover;
        a.AddTurn(c.to);
        a.Step(0.05f);
        if (c.first != c.from) {
            EXPECT_LT(std::fabs(mover.heading - c.first), std::fabs(c.from - c.first) + 0.01f);
        }
        const int frames = Run(a, 200);
        EXPECT_NEAR(mover.heading, c.end, 0.01f);
        if (c.from == c.end || c.to == c.from + 360) {
            EXPECT_EQ(frames, 0) << "already facing that way";
        }
    }
}

TEST_F(Characters, HeadingsWrap) {
    M3dMover m;
    struct Case {
        float in, out;
    } cases[] = {{370, 10}, {-90, 270}, {720, 0}, {359.5f, 359.5f}, {NAN, 0}};
    for (const Case& c : cases) {
        m.SetHeading(c.in);
        EXPECT_NEAR(m.heading, c.out, 1e-3f) << c.in;
    }
    m.SetHeading(90);
    EXPECT_NEAR(m.GetHeadingRadians(), 1.5707963f, 1e-5f);
}

// A solid wall from x0 to x1 and z0 to z1 (a box collider of the engine).
TCollider* Wall(float x0, float x1, float z0, float z1) {
    TBox box;
    box.min = TVector(x0, -10, z0);
    box.max = TVector(x1, 40, z1);
    TCollider* c = pColliderMng->CreateBoxCollider(box);
    c->flags |= kColliderSolid;
    TFrame* f = pFrameMng->CreateFrame("wall");
    pFrameMng->root->AddChild(f);
    f->AddObject(c);
    f->UpdateWorld();
    pCollisionDirector->GetCurrentSpace()->AddCollider(c, nullptr, 0);
    return c;
}

TEST_F(Characters, WalkSlidesAlongAWallAndStopsInACorner) {
    TCollider* wall = Wall(10, 14, -100, 100);
    M3dMover mover;
    mover.Create(5001);
    M3dAgent a;
    a.mover = &mover;
    a.AddWalk(40, 0, 30, 0);  // through the wall, at an angle
    Run(a, 80);
    EXPECT_LE(mover.position[0], 10 - M3dMover::kRadius + 0.1f) << "kept out of the wall";
    EXPECT_GT(mover.position[2], 10.0f) << "slid along it";
    EXPECT_EQ(a.blocked, 1);
    for (float v : mover.position) EXPECT_TRUE(std::isfinite(v));

    TCollider* side = Wall(-20, 14, 40, 44);  // closes the corner at z = 40
    a.Reset();
    a.AddWalk(40, 0, 90, 0);
    int frames = 0;
    for (a.Step(0.05f); mover.state != kMoverBlocked && a.IsBusy() && frames < 200; ++frames) a.Step(0.05f);
    EXPECT_EQ(mover.state, kMoverBlocked) << "walking on the spot in the corner";
    EXPECT_TRUE(a.IsBusy());
    // Held there, the walk is over after a moment.
    EXPECT_LE(Run(a, 200) * 0.05f, M3dMover::kHeldSeconds + 0.1f);
    EXPECT_FALSE(a.IsBusy());
    EXPECT_EQ(mover.state, kMoverIdle);
    EXPECT_LE(mover.position[2], 40 - M3dMover::kRadius + 0.1f) << "stopped in the corner";
    EXPECT_LE(mover.position[0], 10 - M3dMover::kRadius + 0.1f);
    pFrameMng->DeleteFrame(wall->frame, 1);
    pFrameMng->DeleteFrame(side->frame, 1);
}

// A wall across the way from the start to the target, at x 10 to 14: the figure walks up to
// it and, held there, its walk is over within a moment of game time at any frame length and
// from any heading, where it stands, and the walk's command is done (its event raised).
TEST_F(Characters, AWalkHeldShortOfItsTargetIsOverWithinAMoment) {
    TCollider* wall = Wall(10, 14, -100, 100);
    struct Case {
        int kind;
        float frame, heading;
    } cases[] = {{kCommandWalk, 0.05f, 0},  {kCommandWalk, 1 / 60.0f, 0}, {kCommandWalk, 0.1f, 0},
                 {kCommandWalk, 0.05f, 180}, {kCommandRun, 0.05f, 0},      {kCommandRun, 0.1f, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " frame " << c.frame << " heading " << c.heading);
        gRaised.clear();
        M3dMover mover;
        mover.Create(5001);
        mover.SetHeading(c.heading);
        M3dAgent a;
        a.mover = &mover;
        a.objectId = 5001;
        if (c.kind == kCommandWalk) a.AddWalk(40, 0, 0, 7);
        else a.AddRun(40, 0, 0, 7);
        int frames = 0;
        for (a.Step(c.frame); a.IsBusy() && frames < 400; ++frames) a.Step(c.frame);
        // The way to the wall (6 units), a half turn and the moment held there, with a frame
        // to spare.
        EXPECT_LE(frames * c.frame, 6.0f / 14.0f + 0.6f + M3dMover::kHeldSeconds + c.frame);
        EXPECT_FALSE(a.IsBusy());
        EXPECT_EQ(mover.state, kMoverIdle);
        EXPECT_NEAR(mover.position[0], 10 - M3dMover::kRadius, 0.2f) << "up at the wall";
        EXPECT_NEAR(mover.position[2], 0, 0.01f);
        std::vector<std::vector<int>> got;
        for (const aEvent& e : gRaised)
            if (e.cause == kCauseCommandDone) got.push_back(Words(e));
        EXPECT_EQ(got, (std::vector<std::vector<int>>{{kCauseCommandDone, 5001, c.kind, 7, 0, 0, 0, 0}}));
    }
    pFrameMng->DeleteFrame(wall->frame, 1);
}

// Walks that get on slowly still arrive: sliding along a wall round its end (at a steep and a
// shallow angle to it), a run along it, and a walk at a twentieth of the speed.
TEST_F(Characters, AWalkThatGetsOnArrives) {
    TCollider* wall = Wall(10, 14, -100, 20);
    struct Case {
        const char* what;
        int32_t kind;
        float target[3];
        float speed;
    } cases[] = {
        {"along the wall and round its end", kMoveWalk, {30, 0, 40}, 1.0f},
        {"along the wall almost straight at it", kMoveWalk, {40, 0, 26}, 1.0f},
        {"running along it", kMoveRun, {40, 0, 26}, 1.0f},
        {"slowly, in the open", kMoveWalk, {-10, 0, -3}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M3dMover mover;
        mover.Create(5001);
        const float parameters[4] = {c.speed, 0, 0, 0};
        mover.SetMoveRequest(c.kind, c.target, 0, parameters);
        int frames = 0;
        while (!mover.Step(0.05f) && frames < 2000) ++frames;
        EXPECT_LT(frames, 2000);
        const float arrive = M3dMoverLib::tuning[M3dMoverLib::kArriveDistance];
        EXPECT_LE(std::hypot(c.target[0] - mover.position[0], c.target[2] - mover.position[2]), arrive + 0.01f) << "arrived";
    }
    pFrameMng->DeleteFrame(wall->frame, 1);
}

// A walk along x meets one collider across its way at x 20: the story's solid panels
// stop the figure; passable areas, switched-off panels and another character's collider
// (met through that character's mover) let it through.
TEST_F(Characters, AWalkIsStoppedOnlyBySolidPanels) {
    struct Case {
        const char* what;
        int32_t classWord;
        bool character, off, stops;
    } cases[] = {
        {"solid panel", kColliderClassMovable, false, false, true},
        {"passable area", 2, false, false, false},
        {"doorway area", 256, false, false, false},
        {"switched-off panel", kColliderClassMovable, false, true, false},
        {"a character's collider", kColliderClassMovable, true, false, false},
    };
    for (const Case& c : cases) {
        M3dCollisionSpace colliders;
        colliders.Init(2);
        auto panel = std::make_unique<M3dCollider>(10002, 20, 10, 0, 2, 20, 16, 0, c.classWord);
        panel->character = c.character ? 1 : 0;
        ASSERT_EQ(colliders.AddCollider(std::move(panel), "panel"), 1) << c.what;
        M3dCollider* added = colliders.FindCollider(10002);
        if (c.character) added = nullptr;
        if (c.off) {
            pCollisionDirector->GetCurrentSpace()->FindCollider(added->engine)->flags |= kItemColliderOff;
            added->on = 0;
        }
        M3dMover mover;
        mover.Create(5001);
        M3dAgent a;
        a.mover = &mover;
        a.AddWalk(60, 0, 0, 0);
        Run(a, 200);
        if (c.stops) {
            EXPECT_LE(mover.position[0], 19 - M3dMover::kRadius + 0.1f) << c.what;
            EXPECT_EQ(a.blocked, 1) << c.what;
        } else {
            EXPECT_GT(mover.position[0], 50.0f) << c.what;
        }
        EXPECT_NEAR(mover.position[2], 0.0f, 0.01f) << c.what << ": no sideways push";
    }
}

TEST_F(Characters, ContactsGiveTheirSevenWordsByKind) {
    M3dMover player, agent;
    player.Create(5001);
    agent.Create(5030);
    agent.kind = kMoverAgent;
    M3dCollisionSpace colliders;
    colliders.owner = 7;
    auto box = std::make_unique<M3dCollider>(60001, 0, 0, 0, 10, 10, 10, 0, 0);
    box->SetUserWord(5001, 77);
    ASSERT_EQ(colliders.AddCollider(std::move(box), "box"), 1);
    colliders.AddCollider(M3dCollider::Sphere(60002, 0, 0, 0, 5, 0), "ball");
    M3dCollider* elsewhere = colliders.FindCollider(60002);
    struct Case {
        const TCollider* touched;
        std::vector<int> words;
    } cases[] = {
        {colliders.FindCollider(60001)->engine, {3, 100, 60001, 5001, 77, 0, ModelMover::kContactBox, 7}},
        {elsewhere->engine, {3, 100, 60002, 5001, 0, 0, ModelMover::kContactSphere, 7}},
        {agent.model->body, {3, 100, 5030, 5001, 0, 0, ModelMover::kContactAgent, 7}},
        {agent.watch, {3, 100, 5030, 5001, 0, 0, ModelMover::kContactPrism, 7}},
    };
    for (const Case& c : cases) {
        gRaised.clear();
        ASSERT_TRUE(ModelMover::FilterPair(player, *c.touched));
        ASSERT_EQ(gRaised.size(), 1u);
        EXPECT_EQ(Words(gRaised[0]), c.words);
    }
    gRaised.clear();
    ASSERT_TRUE(ModelMover::FilterPair(agent, *player.model->body));
    EXPECT_EQ(Words(gRaised[0]), (std::vector<int>{3, 100, 5001, 5030, 0, 0, ModelMover::kContactPlayer, 7}));

    // Refused: a collider switched off, one listed for other locations, no main location.
    elsewhere->AddLocation(200);
    EXPECT_FALSE(ModelMover::FilterPair(player, *elsewhere->engine));
    elsewhere->AddLocation(100);
    EXPECT_TRUE(ModelMover::FilterPair(player, *elsewhere->engine));
    elsewhere->on = 0;
    EXPECT_FALSE(ModelMover::FilterPair(player, *elsewhere->engine));
    ModelMover::mainLocation = [] { return 0; };
    EXPECT_FALSE(ModelMover::FilterPair(player, *agent.model->body));
    EXPECT_FALSE(ModelMover::FilterPair(player, *player.model->body)) << "never itself";
}

TEST_F(Characters, WalkingIntoATriggerReportsIt) {
    M3dCollisionSpace colliders;
    colliders.AddCollider(std::make_unique<M3dCollider>(60010, 0, 5, 20, 10, 10, 10, 0, 0), "door");
    M3dMover mover;
    mover.Create(5001);
    M3dAgent a;
    a.mover = &mover;
    a.AddWalk(0, 0, 40, 0);
    Run(a, 200);
    EXPECT_NEAR(mover.position[2], 37.5f, 0.02f) << "a trigger does not stop the walk";
    int contacts = 0;
    for (const aEvent& e : gRaised) contacts += e.cause == 3 && e.p2 == 60010 ? 1 : 0;
    EXPECT_GT(contacts, 2) << "reported while touching";
    EXPECT_EQ(mover.model->TouchTest(colliders.FindCollider(60010)->engine), 0) << "no longer touching";
}

// A character that stays inside a trigger goes on reporting it every frame, whatever it does
// there; one that stands outside it, or whose collision is off, reports nothing.
TEST_F(Characters, StandingInATriggerReportsItEveryFrame) {
    M3dCollisionSpace colliders;
    colliders.AddCollider(std::make_unique<M3dCollider>(60011, 0, 5, 20, 10, 10, 10, 0, 0), "area");
    const TCollider* area = colliders.FindCollider(60011)->engine;
    const float none[3] = {0, 0, 0};
    struct Case {
        const char* what;
        float z;
        int32_t move;  // the move request while it stands there
        bool collision;
        int contacts;  // in ten frames
    } cases[] = {
        {"standing inside", 20, kMoveNone, true, 10},
        {"turning inside", 20, kMoveTurnTo, true, 10},
        {"standing at its edge, within reach", 12, kMoveNone, true, 10},
        {"standing outside", -20, kMoveNone, true, 0},
        {"collision off", 20, kMoveNone, false, 0},
    };
    for (const Case& c : cases) {
        M3dMover mover;
        mover.Create(5001);
        mover.SetPosition(0, 0, c.z);
        mover.model->SetCollisionGeometry(c.collision ? 1 : 0);
        mover.SetMoveRequest(c.move, none, 180.0f, nullptr);
        gRaised.clear();
        for (int frame = 0; frame < 10; ++frame) mover.Step(0.01f);
        int contacts = 0;
        for (const aEvent& e : gRaised) contacts += e.cause == 3 && e.p2 == 60011 && e.p3 == 5001 ? 1 : 0;
        EXPECT_EQ(contacts, c.contacts) << c.what;
        EXPECT_EQ(mover.model->TouchTest(area), c.contacts > 0 ? 1 : 0) << c.what;
    }

    // Two characters standing against each other are met only as one of them moves.
    M3dMover player, other;
    player.Create(5001);
    other.Create(5030);
    player.SetPosition(40, 0, 0);
    other.SetPosition(45, 0, 0);
    gRaised.clear();
    for (int frame = 0; frame < 10; ++frame) player.Step(0.01f), other.Step(0.01f);
    EXPECT_TRUE(gRaised.empty());
    const float ahead[3] = {60, 0, 0};
    player.SetMoveRequest(kMoveWalk, ahead, 0.0f, nullptr);
    for (int frame = 0; frame < 10; ++frame) player.Step(0.05f);
    ASSERT_FALSE(gRaised.empty());
    EXPECT_EQ(gRaised[0].p2, 5030) << "the walk meets the other";
}

// Two thin areas across a way, 3 deep and 6 apart, the southern one made first; standing
// between them the figure touches both. Walking on from there, its first step reports them in
// the order the walk entered them: the one behind it first. A story that switches something on
// in the first area and off in the second (or back) sees the switch the walk's way round also
// when the contacts start again within the two, as they do after a change of view.
TEST_F(Characters, AStepThatStartsInTwoAreasReportsThemInTheOrderTheWalkEnteredThem) {
    M3dCollisionSpace colliders;
    colliders.AddCollider(std::make_unique<M3dCollider>(60031, 0, 5, -6, 20, 10, 3, 0, 0), "south");
    colliders.AddCollider(std::make_unique<M3dCollider>(60030, 0, 5, 0, 20, 10, 3, 0, 0), "north");
    struct Case {
        const char* what;
        float heading, targetZ;
        std::vector<int> order;
    } cases[] = {
        {"walking south", 180.0f, -40.0f, {60030, 60031}},
        {"walking north", 0.0f, 40.0f, {60031, 60030}},
    };
    for (const Case& c : cases) {
        M3dMover mover;
        mover.Create(5001);
        mover.SetPosition(0, 0, -3);
        mover.SetHeading(c.heading);
        const float target[3] = {0, 0, c.targetZ};
        mover.SetMoveRequest(kMoveWalk, target, c.heading, nullptr);
        gRaised.clear();
        mover.Step(0.05f);
        std::vector<int> order;
        for (const aEvent& e : gRaised)
            if (e.cause == 3 && std::find(order.begin(), order.end(), e.p2) == order.end()) order.push_back(e.p2);
        EXPECT_EQ(order, c.order) << c.what;
        EXPECT_LT(std::fabs(mover.position[2] + 3.0f), 1.0f) << c.what << ": one short step";
    }
}

TEST_F(Characters, TheWatchAreaAheadOfTheEyesSeesTheSpheresWhoseCentresLieInIt) {
    // The character stands at (100, 20, 50); its eyes are 16 higher. The watch area as made:
    // 45 degrees to either side, 30 up and down, reaching about 21 ahead.
    M3dCollisionSpace colliders;
    M3dMover mover;
    mover.Create(5001);
    mover.SetPosition(100, 20, 50);
    struct Case {
        const char* what;
        float heading;
        float x, y, z, radius;
        int seen;
    } cases[] = {
        {"ahead at eye height", -90, 110, 36, 50, 1, 1},
        {"ahead, a little below the eyes", -90, 110, 32, 51, 1, 1},
        {"ahead the other way", 90, 90, 36, 50, 1, 1},
        {"ahead along z", 0, 100, 37, 62, 1, 1},
        {"ahead at the feet", -90, 110, 20, 50, 1, 0},
        {"behind", -90, 90, 36, 50, 1, 0},
        {"beyond its reach", -90, 125, 36, 50, 1, 0},
        {"beside it", -90, 105, 36, 60, 1, 0},
        {"a large sphere reaching in, its centre outside", -90, 110, 50, 50, 10, 0},
    };
    int id = 60100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mover.SetHeading(c.heading);
        ASSERT_EQ(colliders.AddCollider(M3dCollider::Sphere(++id, c.x, c.y, c.z, c.radius, 0), "probe"), 1);
        EXPECT_EQ(mover.model->TouchTest(colliders.FindCollider(id)->engine), c.seen);
    }
    // A probe switched off is not seen; a box is seen only by touching it.
    mover.SetHeading(-90);
    ASSERT_EQ(colliders.AddCollider(M3dCollider::Sphere(60200, 110, 36, 50, 1, 0), "probe"), 1);
    M3dCollider* off = colliders.FindCollider(60200);
    pCollisionDirector->GetCurrentSpace()->FindCollider(off->engine)->flags |= kItemColliderOff;
    off->on = 0;
    EXPECT_EQ(mover.model->TouchTest(off->engine), 0) << "switched off";
    ASSERT_EQ(colliders.AddCollider(std::make_unique<M3dCollider>(60201, 110, 36, 50, 2, 2, 2, 0, 0), "box"), 1);
    EXPECT_EQ(mover.model->TouchTest(colliders.FindCollider(60201)->engine), 0) << "a box in view";
}

// Up on the crane the rules act by the player's heading (facing between -156 and -66 he points
// at the lever, between -48 and 35 he climbs down) and show the action's icon by which of two
// probes his watch area sees: standing where the rules put him, he sees each probe when his
// heading lies in the band of its action, and neither when he faces the mirror image of a band.
TEST_F(Characters, OnTheCranesTopTheWatchAreaSeesTheProbeOfTheActionItsHeadingAllows) {
    M3dCollisionSpace colliders;
    ASSERT_EQ(colliders.AddCollider(M3dCollider::Sphere(40020, 203.85f, 193.8f, -34.01f, 1, 0), "probe"), 1);
    ASSERT_EQ(colliders.AddCollider(M3dCollider::Sphere(40021, 212.8f, 191.8f, -47.54f, 1, 0), "probe"), 1);
    M3dMover mover;
    mover.Create(5001);
    mover.SetPosition(201.5f, 181.5f, -43.6f);
    const struct Case {
        const char* what;
        float heading;
        int climbProbe, leverProbe;  // 40020, 40021 seen
    } cases[] = {
        {"towards the climb's probe (in the climb's band)", -13.8f, 1, 0},
        {"towards the lever's probe (in the lever's band)", -109.2f, 0, 1},
        {"between the bands, turned away from both", 60.0f, 0, 0},
        {"the mirror image of the lever's heading", 109.2f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mover.SetHeading(c.heading);
        EXPECT_EQ(mover.model->TouchTest(colliders.FindCollider(40020)->engine), c.climbProbe);
        EXPECT_EQ(mover.model->TouchTest(colliders.FindCollider(40021)->engine), c.leverProbe);
    }
}

// The watch area reports what it sees of the story's colliders that ask for such contacts
// (trigger flag 16): a sphere whose centre lies in it, once a frame, as a contact of kind 16.
TEST_F(Characters, TheWatchAreaReportsTheSpheresItSeesThatAskForSuchContacts) {
    // The character stands at (100, 20, 50) facing +x; its eyes are 16 higher.
    struct Case {
        const char* what;
        float x, y, z;
        int32_t triggers;
        bool on;
        int32_t location;  // the one it is reported in, 0 any
        int contacts;      // of kind 16, in ten frames
    } cases[] = {
        {"ahead at eye height", 110, 36, 50, 17, true, 0, 10},
        {"ahead, asking only for kind-16 contacts", 110, 36, 50, 16, true, 0, 10},
        {"ahead, reported in this location", 110, 36, 50, 17, true, 100, 10},
        {"ahead, reported in another location", 110, 36, 50, 17, true, 200, 0},
        {"ahead, not asking for them", 110, 36, 50, 3, true, 0, 0},
        {"ahead, switched off", 110, 36, 50, 17, false, 0, 0},
        {"behind", 90, 36, 50, 17, true, 0, 0},
        {"beyond its reach", 125, 36, 50, 17, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M3dCollisionSpace colliders;
        auto sphere = M3dCollider::Sphere(60300, c.x, c.y, c.z, 1, 0);
        sphere->triggerFlags = c.triggers;
        if (c.location) sphere->AddLocation(c.location);
        ASSERT_EQ(colliders.AddCollider(std::move(sphere), "probe"), 1);
        M3dCollider* probe = colliders.FindCollider(60300);
        if (!c.on) {
            probe->on = 0;
            pCollisionDirector->GetCurrentSpace()->FindCollider(probe->engine)->flags |= kItemColliderOff;
        }
        M3dMover mover;
        mover.Create(5001);
        mover.SetPosition(100, 20, 50);
        mover.SetHeading(-90);
        gRaised.clear();
        for (int frame = 0; frame < 10; ++frame) mover.Step(0.01f);
        int seen = 0, other = 0;
        for (const aEvent& e : gRaised)
            if (e.cause == 3 && e.p2 == 60300) {
                if (e.p6 == ModelMover::kContactPrism) {
                    ++seen;
                    EXPECT_EQ(Words(e), (std::vector<int>{3, 100, 60300, 5001, 0, 0, ModelMover::kContactPrism, 7}));
                } else {
                    ++other;
                }
            }
        EXPECT_EQ(seen, c.contacts);
        EXPECT_EQ(other, 0) << "the body touches nothing there";
    }
}

TEST_F(Characters, ColliderListsOwnTheirColliders) {
    M3dCollisionSpace s;
    s.Init(4);
    auto a = std::make_unique<M3dCollider>(1, 0, 0, 0, -4, 6, 8, 30, kColliderClassMovable);
    EXPECT_EQ(a->halfSize[0], 2.0f);
    EXPECT_EQ(a->on, 1);
    a->ownerZone = 3;
    auto b = std::make_unique<M3dCollider>(2, 0, 0, 0, 1, 1, 1, 0, 0);
    b->ownerZone = 3, b->persistent = 1;
    auto c = std::make_unique<M3dCollider>(3, 0, 0, 0, 1, 1, 1, 0, 0);
    c->ownerZone = 4;
    s.AddCollider(std::move(a), "a"), s.AddCollider(std::move(b), "b"), s.AddCollider(std::move(c), "c");
    TCollisionSpace* engine = pCollisionDirector->GetCurrentSpace();
    TCollisionColliderItem* item = engine->FindGameCollider(s.FindCollider(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->movable, 1);
    const void* removed = item->gameCollider;  // the item itself goes with the collider
    s.RemoveOwnedBy(3);
    EXPECT_EQ(s.FindCollider(1), nullptr);
    EXPECT_NE(s.FindCollider(2), nullptr) << "persistent";
    EXPECT_EQ(engine->FindGameCollider(removed), nullptr) << "the engine item went with it";
    s.RemoveTemporary();
    EXPECT_EQ(s.Count(), 1);
    s.DeleteCollider(s.FindCollider(2));
    EXPECT_EQ(s.Count(), 0);
}

}  // namespace

namespace {

TEST_F(Characters, CharacterModelCarriesItsFramesAndCollisionSwitch) {
    M3dMover m;
    ASSERT_TRUE(m.Create(5001));
    for (const char* name : {"Head", "Body", "LegR2", "LegL2"})
        EXPECT_NE(pFrameMng->FrameFind(m.model->root, name, 1, 0), nullptr) << name;
    // Naming its collision body keeps the frames the automatic camera looks for.
    EXPECT_EQ(m.model->LoadCollisionGeometry("player"), 1);
    EXPECT_EQ(m.model->collisionModel, "player");
    EXPECT_EQ(pFrameMng->FrameFind(m.model->root, "Body", 1, 0), m.model->body->frame);
    EXPECT_EQ(m.watch->GetColliderType(), ctPrizm);
    EXPECT_EQ(pModelMng->IndexOf(m.model) >= 0, true) << "updated with the engine's models";
    m.SetPosition(0, 0, 0);
    TCollisionColliderItem* item = pCollisionDirector->GetCurrentSpace()->FindCollider(m.model->body);
    ASSERT_NE(item, nullptr) << "the body is in the current space";
    m.model->SetCollisionGeometry(0);
    EXPECT_TRUE(item->Off());
    m.model->SetCollisionGeometry(1);
    EXPECT_FALSE(item->Off());
}

}  // namespace

#include "engine3d/model/mesh.h"

namespace {

// A floor of 10 x 10 quads 10 units wide from (-50, 0) to (50, 100), rising by slope per unit
// of z and by across per unit of x, in the current collision space.
TFrame* Floor(float slope, float across = 0.0f) {
    constexpr int n = 10;
    TMesh* mesh = pMeshMng->CreateMesh("floor");
    mesh->Init((n + 1) * (n + 1), 2 * n * n, 0);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const float x = -50.0f + 10.0f * float(i), z = 10.0f * float(j);
            mesh->vertices[i * (n + 1) + j].position = TVector(x, z * slope + x * across, z, 1);
        }
    int f = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const uint16_t a = uint16_t(i * (n + 1) + j), b = uint16_t(a + n + 1);
            mesh->faces[f++] = TFace{a, b, uint16_t(b + 1)};
            mesh->faces[f++] = TFace{a, uint16_t(b + 1), uint16_t(a + 1)};
        }
    TFrame* frame = pFrameMng->CreateFrame("floor");
    pFrameMng->root->AddChild(frame);
    frame->AddObject(pMeshMng->CreateMeshInstance(mesh));
    frame->UpdateWorld();
    pCollisionDirector->GetCurrentSpace()->AddMesh(pCollisionMng->CreateMeshCollision(frame, 16), -1);
    return frame;
}

// A block from (-50, 0, z0) to (50, top, 100) in the current collision space: a floor higher
// than the one around it, its edge facing -z.
TFrame* Block(float top, float z0) {
    TMesh* mesh = pMeshMng->CreateMesh("block");
    mesh->Init(8, 12, 0);
    for (int i = 0; i < 8; ++i)
        mesh->vertices[i].position = TVector(i & 1 ? 50.0f : -50.0f, i & 2 ? top : 0.0f, i & 4 ? 100.0f : z0, 1);
    // Each side as two triangles whose corners run counter-clockwise seen from outside.
    const uint16_t sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    int f = 0;
    for (const auto& q : sides) {
        mesh->faces[f++] = TFace{q[0], q[1], q[2]};
        mesh->faces[f++] = TFace{q[0], q[2], q[3]};
    }
    TFrame* frame = pFrameMng->CreateFrame("block");
    pFrameMng->root->AddChild(frame);
    frame->AddObject(pMeshMng->CreateMeshInstance(mesh));
    frame->UpdateWorld();
    pCollisionDirector->GetCurrentSpace()->AddMesh(pCollisionMng->CreateMeshCollision(frame, 16), -1);
    return frame;
}

// Walked forward into the edge of a higher floor, the figure steps up onto it when the edge is
// no higher than a step (four units), by the keys as by a walk command; a higher edge holds it.
TEST_F(Characters, AWalkStepsUpOntoAFloorNoHigherThanAStep) {
    struct Case {
        float top;
        bool up;
    } cases[] = {{0.8f, true}, {1.2f, true}, {2.5f, true}, {3.8f, true}, {6.0f, false}, {12.0f, false}};
    for (const Case& c : cases) {
        for (const bool keys : {true, false}) {
            TFrame* floor = Floor(0.0f);
            TFrame* block = Block(c.top, 40.0f);
            M3dMover m;
            m.Create(5001);
            m.SetPosition(0, 0, 20);
            m.SetHeading(0);
            m.Step(0.0f);
            M3dAgent a;
            a.mover = &m;
            if (!keys) a.AddWalk(0, 0, 70, 0);
            const float forward[4] = {1, 0, 1, 0};
            for (int f = 0; f < 200; ++f) {
                if (keys) {
                    m.SetMoveRequest(kMoveSteer, m.position, m.heading, forward);
                    m.Step(0.02f);
                } else if (a.IsBusy()) {
                    a.Step(0.02f);
                }
            }
            const std::string what = std::string(keys ? "the keys" : "a walk") + " into an edge " + std::to_string(c.top) + " high";
            if (c.up) {
                EXPECT_NEAR(m.position[1], c.top, 0.05f) << what << ": on the higher floor";
                EXPECT_GT(m.position[2], 50.0f) << what << ": well past the edge";
            } else {
                EXPECT_NEAR(m.position[1], 0.0f, 0.05f) << what << ": still below";
                EXPECT_LT(m.position[2], 40.0f) << what << ": held at the edge";
            }
            pFrameMng->DeleteFrame(block, 1);
            pFrameMng->DeleteFrame(floor, 1);
        }
    }
}

TEST_F(Characters, WalkersFollowTheFloorAndJumpsComeDown) {
    TFrame* ramp = Floor(0.1f);
    M3dMover m;
    m.Create(5001);
    m.SetPosition(0, 0, 5);
    M3dAgent a;
    a.mover = &m;
    a.AddWalk(0, 0, 80, 0);
    float highest = 0;
    for (int f = 0; f < 400 && a.IsBusy(); ++f) {
        a.Step(0.05f);
        EXPECT_NEAR(m.position[1], m.position[2] * 0.1f, 0.1f) << "on the slope at z " << m.position[2];
    }
    EXPECT_NEAR(m.position[2], 77.5f, 0.1f);
    pFrameMng->DeleteFrame(ramp, 1);

    TFrame* flat = Floor(0.0f);
    m.SetPosition(0, 0, 50);
    const float up[4] = {1, 0, 0, 0};
    m.SetMoveRequest(kMoveJump, m.position, 0, up);
    int frames = 0;
    bool landed = false;
    for (; frames < 200 && !landed; ++frames) {
        landed = m.Step(0.01f);
        highest = std::max(highest, m.position[1]);
        if (!landed) {
            EXPECT_EQ(m.state, kMoverJumping);
        }
    }
    EXPECT_TRUE(landed);
    // Up at 35 units a second, falling at 8 metres (80 units) a second squared.
    EXPECT_NEAR(highest, 35.0f * 35.0f / (2 * 80.0f), 0.4f) << "v² / 2g";
    EXPECT_NEAR(frames * 0.01f, 2 * 35.0f / 80.0f, 0.03f);
    EXPECT_EQ(m.position[1], 0.0f) << "back on the floor";
    EXPECT_EQ(m.airborne, 0);
    pFrameMng->DeleteFrame(flat, 1);
}

// The keys held for the same time walk the figure as far at long frames as at short ones, on a
// ramp as on the flat: up it, down it and across it, where it does not slide downhill sideways.
TEST_F(Characters, AHeldWalkOnARampCoversTheSameGroundAtShortAndLongFrames) {
    struct Case {
        const char* name;
        float slope, across;  // the floor's rise per unit of z and of x (the kit's ramps rise 0.25)
        float heading;        // degrees; 0 walks towards +z
    } cases[] = {
        {"flat", 0, 0, 0}, {"up the ramp", 0.25f, 0, 0}, {"down the ramp", 0.25f, 0, 180}, {"across the ramp", 0, 0.25f, 0},
    };
    for (const Case& c : cases) {
        TFrame* floor = Floor(c.slope, c.across);
        float ends[2][3];
        const float frames[2] = {0.01f, 0.08f};
        for (int k = 0; k < 2; ++k) {
            M3dMover m;
            m.Create(5001);
            const float z0 = c.heading == 0 ? 20.0f : 80.0f;
            m.SetPosition(0, z0 * c.slope, z0);
            m.SetHeading(c.heading);
            m.Step(0.0f);  // standing on the floor first
            // The keyboard's walk forward, asked again every frame for 0.96 seconds.
            const float forward[4] = {1, 0, 1, 0};
            for (int f = 0; f < int(std::lround(0.96f / frames[k])); ++f) {
                m.SetMoveRequest(kMoveSteer, m.position, m.heading, forward);
                m.Step(frames[k]);
            }
            for (int i = 0; i < 3; ++i) ends[k][i] = m.position[i];
            EXPECT_NEAR(m.position[0], 0.0f, 0.05f) << c.name << ", frames of " << frames[k] << " s: no sideways slide";
            EXPECT_NEAR(m.position[1], m.position[2] * c.slope + m.position[0] * c.across, 0.05f) << c.name << ": on the floor";
            EXPECT_GT(std::fabs(m.position[2] - z0), 0.9f * 0.96f * 14.0f) << c.name << ": most of a walk's 14 units a second";
        }
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(ends[0][i], ends[1][i], 0.05f) << c.name << ": the same end at 10 and 80 ms frames, axis " << i;
        pFrameMng->DeleteFrame(floor, 1);
    }
}

}  // namespace

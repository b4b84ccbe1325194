// The actors' story operations over real character visuals of the 3D tables: what the two
// lookups do with missing objects, presentations and hidden actors, the queued commands and the
// events they raise, the mover and control settings, the switch of the controlled actor, the
// watch area, the animation query, 3D models on an actor's bones and the effect visuals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/dynamics/collision.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObject3DModel.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "tests/game/engine/3d/head_animation.h"

namespace {

// These tests call story operations by object id and then look straight into the actor's body, at
// its agent, its mover and the mover's channels, to see what arrived there. The fixture sets up
// three standing cases: a shown actor, a hidden one, and an object with no presentation. Nothing
// moves by itself: a test steps the agent, the mover or a single channel with a time of its own
// choice. Events land in one shared list, which tests clear before they count. The 3D tables and
// the event sink are global and are put back after each test.
constexpr int kPlayer = 5001, kOther = 5028, kBare = 5090, kProp = 7001;
constexpr int32_t kHero = kW3dInstanceBase + 1, kFriend = kW3dInstanceBase + 2, kBox = kW3dInstanceBase + 3,
                  kThird = kW3dInstanceBase + 4;

// Collects each raised event in order. SetUp empties it, and a test that counts the events of one
// action clears it again just before.
std::vector<aEvent> gRaised;
void Sink(const aEvent& e) { gRaised.push_back(e); }

constexpr int32_t kWave = kW3dSourceBase + 0x10;
// The first of five consecutive source ids, one for each row of kRootCases. The id between this
// one and kWave is left without a source, which a test uses as a missing animation.
constexpr int32_t kClimb = kW3dSourceBase + 0x12;

// An animation of the head joint, 11 frames at 10 a second, whose root goes from the origin to
// (right, up, ahead) at its last frame, evenly.
std::string RootAnimation(float right, float up, float ahead) {
    loadertest::Bytes a;
    // One joint and 11 frames at 10 a second: the last frame, number 10, is reached after 1.0
    // second.
    a.Raw("ANI0").Zero(4).Name("climb", 16).I32(0).F32(10.0f).I32(11).I32(1).I32(0).I32(0).I32(0).Zero(16);
    a.Name("Head", 16).I32(-1);
    for (int f = 0; f <= 10; ++f) {
        // The share of the way covered at this frame: for a climb of 40, frame 5 stands at 20 and
        // frame 10 at 40.
        const float t = float(f) / 10.0f;
        a.Vector(right * t, up * t, ahead * t).Vector(0, 0, 0);
        uint8_t bytes[6];
        // The rotation is the same in each frame, so only the root moves.
        M3dEncodeKey(TQuaternion(), bytes);
        for (uint8_t k : bytes) a.U8(k);
    }
    return a.s;
}

// The head animation with every key the zero quaternion.
std::string WaveAnimation() {
    return loadertest::HeadAnimation([](int) { return TQuaternion(); });
}

// Stacked animations whose root moves, from the actor at (10, 5, 20) facing the heading: where
// each leaves him.
struct RootCase {
    const char* what;
    // The movement in the actor's own directions, and the heading in degrees he starts with.
    float right, up, ahead, heading;
    // The world position expected at the end.
    float x, y, z;
};
// The index of a row gives both its source id and its file name, so the order ties the table to
// SetUp. Heading -90 faces +x: 6 ahead from x 10 ends at x 16, while the same 6 at heading 0
// changes z from 20 to 26.
const RootCase kRootCases[] = {
    {"a climb", 0, 40, 0, 0, 10, 45, 20},
    {"ahead, facing +z", 0, 0, 6, 0, 10, 5, 26},
    {"ahead, facing +x", 0, 0, 6, -90, 16, 5, 20},
    {"to the right, facing +z", 6, 0, 0, 0, 16, 5, 20},
    {"in place", 0, 0, 0, 0, 10, 5, 20},
};

// Looks only at the latest report, so it has to be asked before another operation reports
// something.
bool LastReportHas(const char* text) { return std::string(aErr::LastText()).find(text) != std::string::npos; }

class ActorOpsTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        const std::string wave = WaveAnimation();
        WriteBytes("wave.a3a", std::vector<uint8_t>(wave.begin(), wave.end()));
        std::vector<W3dSourceRow> sources = {{kWave, kW3dKindAnimation, "wave.a3a"}};
        for (const RootCase& c : kRootCases) {
            const std::string climb = RootAnimation(c.right, c.up, c.ahead);
            // c refers to the element in the array itself, so the pointer difference is its index.
            const std::string name = "climb" + std::to_string(&c - kRootCases) + ".a3a";
            WriteBytes(name, std::vector<uint8_t>(climb.begin(), climb.end()));
            sources.push_back({kClimb + int32_t(&c - kRootCases), kW3dKindAnimation, name});
        }
        // The animation files are written and their rows complete before the tables are set.
        W3dSetTables(sources, {{kHero, kW3dKindCharacter, kW3dSourceBase + 1, "hero"},
                          {kFriend, kW3dKindCharacter, kW3dSourceBase + 1, "friend"},
                          {kBox, 1, kW3dSourceBase + 2, "box"},
                          {kThird, kW3dKindCharacter, kW3dSourceBase + 1, "third"}});
        W3dEventSink = Sink;
        gRaised.clear();
        // Both actors are built alike, each with one presentation and a character visual on layer
        // 10000.
        for (auto [object, instance] : {std::pair{kPlayer, kHero}, std::pair{kOther, kFriend}}) {
            ASSERT_EQ(story.AddObj(object, 0), 1);
            ASSERT_EQ(story.ObjAddPre(object), 1);
            ASSERT_EQ(story.ObjPreAdd3DAni(object, 0, instance, 10000, 0, 0), 1);
        }
        // No ObjAddPre follows: this object exists but has no presentation and so no actor.
        ASSERT_EQ(story.AddObj(kBare, 0), 1);
        // Only kPlayer is shown; kOther stays hidden and serves as the hidden actor of the tests.
        ASSERT_EQ(story.ObjPreSho(kPlayer, 0), 1);
    }
    void TearDown() override {
        // The sink is taken off before the base class tears down, so nothing raised on the way
        // reaches the list. The default tables come back last, for the tests that follow.
        W3dEventSink = nullptr;
        SpineTest::TearDown();
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
    }
    aVisualObjectBejba* Actor(int id) { return story.GetVisObjBejPtr(id); }
    M3dCharacterBody& Body(int id) {
        aVisualObjectBejba* v = Actor(id);
        EXPECT_NE(v, nullptr);
        // The body is reached through Load3D, so that it can be inspected for a hidden actor too.
        EXPECT_TRUE(v->Load3D());
        return *v->body;
    }
    aStoryApi story;
};

// The result alone does not tell whether a command was queued: 1 also comes back for a hidden
// actor and for an object without presentation. Only an unknown object gives 0 and a report, so
// the queue itself has to be checked.
TEST_F(ActorOpsTest, QueuedActionsNeedAShownActorAndTreatAnObjectWithoutPresentationAsDone) {
    EXPECT_EQ(story.ActorAddWalk(kBare, 1, 2, 3), 1) << "no presentation: done, nothing queued";
    EXPECT_EQ(story.ActorAddWalk(4242, 1, 2, 3), 0);
    EXPECT_TRUE(LastReportHas("aStoryApi::ActorAddWalk -> Object with that ID does not exsist ->"));
    EXPECT_EQ(story.ActorAddWalk(kOther, 1, 2, 3), 1) << "hidden: nothing queued";
    EXPECT_TRUE(Body(kOther).agent.queue.empty());

    M3dAgent& agent = Body(kPlayer).agent;
    EXPECT_EQ(story.ActorAddWalk(kPlayer, 1, 2, 3), 1);
    EXPECT_EQ(story.ActorAddRun(kPlayer, 4, 5, 6), 1);
    EXPECT_EQ(story.ActorAddTurnTo(kPlayer, 7, 8, 9), 1);
    EXPECT_EQ(story.ActorAddTurn(kPlayer, 45.0f), 1);
    EXPECT_EQ(story.ActorAddWait(kPlayer, 1500), 1);
    EXPECT_EQ(story.ActorAddLookAt(kPlayer, 1, 1, 1), 1);
    EXPECT_EQ(story.ActorAddWalkBack(kPlayer, 0, 20), 1);
    EXPECT_EQ(story.ActorAddAnimation(kPlayer, 1, 0x31000071, 1), 1);
    const int kinds[] = {kCommandWalk, kCommandRun, kCommandTurnTo, kCommandTurn,
                         kCommandWait, kCommandLookAt, kCommandWalkBack, kCommandAnimation};
    // An assertion, because the checks below index the queue up to its eighth entry.
    ASSERT_EQ(agent.queue.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(agent.queue[i].kind, kinds[i]) << i;
    // Point 2 of the run command is its z, the last of 4, 5, 6.
    EXPECT_EQ(agent.queue[1].point[2], 6.0f);
    EXPECT_FLOAT_EQ(agent.queue[4].seconds, 1.5f) << "the wait is given in milliseconds";
    EXPECT_EQ(agent.queue[6].words[0], 0x31000006) << "source 0 walks back with the default animation";
    EXPECT_EQ(agent.queue[7].animation.item[0], -1) << "looped";
    EXPECT_EQ(story.ActorReset(kPlayer), 1);
    EXPECT_TRUE(agent.queue.empty());
}

// The character visual's own actor operations: a hidden character takes no queued action
// and no default move, while the mover and agent options apply whatever the visibility; the
// animation operations answer channels outside 0-3 with 0.
TEST_F(ActorOpsTest, TheCharacterVisualQueuesOnlyWhileShownAndChecksItsChannels) {
    aVisualObjectBejba* hidden = Actor(kOther);
    M3dCharacterBody& body = Body(kOther);
    hidden->AddWalk(1, 2, 3);
    hidden->AddRun(1, 2, 3);
    hidden->AddWait(100);
    hidden->AddTurn(10);
    hidden->AddEvent(17, 1, 0);
    hidden->AddAnimation(0, kWave, 1);
    hidden->AddWalkBack(0, 2);
    EXPECT_TRUE(body.agent.queue.empty());
    hidden->SetDefaultMove(3, kWave, 1.0f, 1.0f, 0);
    EXPECT_EQ(body.mover.defaultMoves[3].source, 0) << "hidden: the default moves stay";
    EXPECT_EQ(hidden->TransformBone(0.5f, 2.0f), 1);
    EXPECT_EQ(body.agent.boneTransform[0], 0.5f);
    EXPECT_EQ(body.agent.boneTransform[1], 2.0f);
    EXPECT_EQ(hidden->SetSmoothMovement(0), 1);
    EXPECT_EQ(body.mover.smoothMovement, 0);

    aVisualObjectBejba* shown = Actor(kPlayer);
    // Takes the channel numbers on both sides of each limit: -1 and 4 just outside, 0 and 3 just
    // inside.
    for (int channel : {-1, 0, 3, 4}) {
        const int expected = channel >= 0 && channel <= 3 ? 1 : 0;
        EXPECT_EQ(shown->PlayAnimation(kWave, channel, 1.0f, 1, 0, 0, 0, 0), expected) << channel;
        EXPECT_EQ(shown->FilterChannel(channel, 0, nullptr), expected) << channel;
        EXPECT_EQ(shown->StopAnimation(channel), expected) << channel;
    }
    shown->AddWalk(1, 2, 3);
    shown->AddAnimation(1, kWave, 0);
    // Only the walk and the added animation are in the queue; PlayAnimation in the loop above went
    // straight to a channel.
    EXPECT_EQ(Body(kPlayer).agent.queue.size(), 2u);
}

// AddActor alone does what the fixture does in several calls: object, presentation, character
// visual on layer 10000, and showing it.
TEST_F(ActorOpsTest, ANewActorIsShownWithItsCharacterAndTakesCommandsAtOnce) {
    ASSERT_EQ(story.AddActor(5033, kThird), 1);
    aVisualObjectBejba* v = Actor(5033);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->instanceId, kThird);
    EXPECT_EQ(v->layer, 10000);
    EXPECT_EQ(v->shown, 1);
    EXPECT_EQ(story.ActorAddWalk(5033, 1, 0, 1), 1);
    EXPECT_EQ(Body(5033).agent.queue.size(), 1u);
}

TEST_F(ActorOpsTest, QueuedEventsAndAnimationEndsCarryTheActorAndTheValue) {
    M3dAgent& agent = Body(kPlayer).agent;
    // New commands go behind the queued ones, so the event stands at index 0 and the animation at
    // index 1.
    agent.insertAtHead = 0;
    ASSERT_EQ(story.ActorAddEvent(kPlayer, 15, 3 * 65536 + 1, 0), 1);
    ASSERT_EQ(story.ActorAddAnimation(kPlayer, 2, 0x31000071, 0, 15, 3 * 65536 + 2 * 256 + 6, 0.0f), 1);
    ASSERT_EQ(agent.queue.size(), 2u);
    // The end event is filled in when the animation is queued: the cause and value come from the
    // call, and p2 is the actor's object id.
    const aEvent& end = agent.queue[1].animation.endEvent;
    EXPECT_EQ(end.cause, 15);
    EXPECT_EQ(end.p2, kPlayer);
    EXPECT_EQ(end.p3, 3 * 65536 + 2 * 256 + 6);
    EXPECT_EQ(agent.queue[1].animation.item[1], 1) << "a single play holds the queue until it ends";
    // A step of no time is enough: the event takes none, and the animation behind it is finished
    // as soon as it is reached.
    agent.Step(0.0f);
    ASSERT_EQ(gRaised.size(), 2u) << "the animation's source is missing: it is over at once";
    EXPECT_EQ(gRaised[0].cause, 15);
    EXPECT_EQ(gRaised[0].p1, 0);
    EXPECT_EQ(gRaised[0].p2, kPlayer);
    EXPECT_EQ(gRaised[0].p3, 3 * 65536 + 1);
    EXPECT_EQ(gRaised[1].p3, 3 * 65536 + 2 * 256 + 6);
    EXPECT_TRUE(agent.queue.empty());
}

TEST_F(ActorOpsTest, AMarkedAnimationStepRaisesItsEventWhenTheAnimationEnds) {
    ASSERT_EQ(story.ActorAddWeiSeq(kPlayer, 10043), 1);
    ASSERT_EQ(story.ActorSeqAddAnimation(kPlayer, 10043, 1, kWave, 0, 2), 1);
    ASSERT_EQ(story.ActorSeqAddWait(kPlayer, 10043, 100, 2), 1);
    ASSERT_EQ(story.ActorSeqPlay(kPlayer, 10043), 1);
    M3dCharacterBody& b = Body(kPlayer);
    std::vector<int> words;
    // The agent works through the sequence while channel 1 plays the animation, so both have to be
    // advanced. The list is emptied each round so that no event is counted twice, and 40 rounds
    // are the limit if the second event never comes.
    for (int frame = 0; frame < 40 && words.size() < 2; ++frame) {
        b.agent.Step(0.1f);
        b.mover.channels[1].Update(0.1f);
        for (const aEvent& e : gRaised) words.push_back(e.p3);
        gRaised.clear();
    }
    // The high 16 bits of the value hold the sequence id. Below them the first step, an animation,
    // gives 6, and the second, a wait, gives 256 + 3 = 259.
    const int seq = 10043 << 16;
    EXPECT_EQ(words, (std::vector<int>{seq + 6, seq + 256 + 3})) << "the wait follows the animation's end";
}

TEST_F(ActorOpsTest, TheDefaultMoveTimeIsAtLeast100AndNegativeSwitchesItOff) {
    // Values from 0 to 99 are raised to 100, larger ones are kept, and -1 is stored as it is and
    // not raised.
    struct Case {
        int given, stored;
    } cases[] = {{0, 100}, {50, 100}, {100, 100}, {101, 101}, {5000, 5000}, {-1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(story.ActorSetDefaultMoveTime(kPlayer, c.given), 1);
        EXPECT_EQ(Body(kPlayer).mover.defaultMoveTime, c.stored) << c.given;
    }
    EXPECT_EQ(story.ActorSetDefaultMoveTime(kBare, 10), 0) << "no actor";
}

TEST_F(ActorOpsTest, DefaultMovesFillSixteenSlotsAndTheIdleFormsSetThePose) {
    M3dMover& mover = Body(kPlayer).mover;
    // The valid slots are 0 to 15. The two refused ones come last, so that the report checked
    // after the loop is theirs.
    for (auto [slot, result] : {std::pair{0, 1}, {15, 1}, {16, 0}, {-1, 0}}) {
        EXPECT_EQ(story.ActorAddDefaultMove(kPlayer, slot, 0x310000d2, 1.0f, 100.0f, 7), result) << slot;
        if (result) {
            EXPECT_EQ(mover.defaultMoves[slot].source, 0x310000d2);
        }
    }
    EXPECT_TRUE(LastReportHas("Wrong index value (has to between 0 and 15)"));
    EXPECT_EQ(mover.defaultMoves[15].weight, 100.0f);
    // The short form, with a source and a frame, sets the idle pose and takes the weight of layer
    // 2 down to 0; the form without arguments below brings it back to 1.
    EXPECT_EQ(story.ActorAddDefaultMove(kPlayer, 0x310000be, 3), 1);
    EXPECT_EQ(mover.idleSource, 0x310000be);
    EXPECT_EQ(mover.idleFrame, 3);
    EXPECT_EQ(mover.layerWeights[2], 0.0f);
    EXPECT_EQ(story.ActorAddDefaultMove(kPlayer), 1);
    EXPECT_EQ(mover.idleSource, 0x31000006) << "the reset form goes back to the standard idle";
    EXPECT_EQ(mover.idleFrame, 0);
    EXPECT_EQ(mover.layerWeights[2], 1.0f);
}

TEST_F(ActorOpsTest, ControlSettingsWriteTheirPermissionAndTheMover) {
    aVisualObjectBejba* v = Actor(kPlayer);
    struct Case {
        // The four setters share one signature, so a member pointer lets one loop check each
        // against its own permission entry.
        int (aStoryApi::*op)(int, int);
        int permission;
    } cases[] = {{&aStoryApi::ActorSetTurnLeft, aVisualObjectBejba::kTurnLeft},
                 {&aStoryApi::ActorSetTurnRight, aVisualObjectBejba::kTurnRight},
                 {&aStoryApi::ActorSetJump, aVisualObjectBejba::kJump},
                 {&aStoryApi::ActorSetRun, aVisualObjectBejba::kRun}};
    for (const Case& c : cases) {
        EXPECT_EQ((story.*c.op)(kPlayer, 0), 1);
        EXPECT_EQ(v->permissions[c.permission], 0);
        // Any value other than 0 is expected to be stored as 1, as with the 5 here.
        EXPECT_EQ((story.*c.op)(kPlayer, 5), 1);
        EXPECT_EQ(v->permissions[c.permission], 1);
        EXPECT_EQ((story.*c.op)(kBare, 1), 0);
    }
    M3dCharacterBody& b = Body(kPlayer);
    EXPECT_EQ(story.ActorSetMoverMode(kPlayer, 3), 1);
    EXPECT_EQ(b.mover.modes[0], 3);
    EXPECT_EQ(b.mover.modes[1], 3);
    // Mode 5 is refused, and the mode set before stays in force.
    EXPECT_EQ(story.ActorSetMoverMode(kPlayer, 5), 0);
    EXPECT_EQ(b.mover.modes[0], 3);
    EXPECT_EQ(story.ActorSetMoveAnis(kPlayer, 1, 2, 3, 4), 1);
    EXPECT_EQ(b.mover.moveAnimations[3], 4);
    EXPECT_EQ(story.ActorResetAniPair(kPlayer), 1);
    EXPECT_EQ(b.mover.animationPair[0], 0x3100000b);
    EXPECT_EQ(b.mover.animationPair[1], 0x3100000c);
    EXPECT_EQ(story.ActorBlocked(kPlayer, 1), 1);
    EXPECT_EQ(b.agent.held, 1);
    // While held is 1 the agent refuses a direct move; it is released again below, since the later
    // checks need a free agent.
    EXPECT_FALSE(b.agent.SetDirectMove(2, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0)) << "a blocked agent takes no direct move";
    EXPECT_EQ(story.ActorBlocked(kPlayer, 0), 1);
    EXPECT_EQ(b.agent.held, 0);
    // Returns 0 although the values are applied, as ActorFilterChannel does below; the visual's
    // own TransformBone answers 1.
    EXPECT_EQ(story.ActorTransformBone(kPlayer, 0.9f, 0.75f), 0);
    EXPECT_EQ(b.agent.boneTransform[0], 0.9f);
    EXPECT_EQ(b.agent.boneTransform[1], 0.75f);
    EXPECT_EQ(story.ActorSetStackState(kPlayer, 2), 1);
    EXPECT_EQ(b.agent.stackState, 2);
    // The wait fills the queue, which keeps the stack state at 2 although the call still returns
    // 1. The Reset below empties the queue again.
    b.agent.AddWait(1, 1.0f, 0, 0, 0);
    EXPECT_EQ(story.ActorSetStackState(kPlayer, 6), 1);
    EXPECT_EQ(b.agent.stackState, 2) << "not while a command waits";
    b.agent.Reset();
    const int arm[] = {7, 8, 9};
    EXPECT_EQ(story.ActorFilterChannel(kPlayer, 1, 3, arm), 0);
    ASSERT_EQ(b.mover.channels[1].boneMask.Count(), 3);
    EXPECT_EQ(b.mover.channels[1].boneMask.Data()[2], 9);
    // A count of 0 removes the mask entirely, which means something different from a mask that
    // names no bones.
    EXPECT_EQ(story.ActorFilterChannel(kPlayer, 1, 0, nullptr), 0);
    EXPECT_TRUE(b.mover.channels[1].boneMask.IsNull()) << "the whole body again";
    EXPECT_EQ(story.ActorSetColHands(kPlayer, 1), 1);
    EXPECT_EQ(b.mover.model->handCollision, 1);
    // -1 stands for no actor here, where most of the other operations give 0.
    EXPECT_EQ(story.ActorGetMoverState(kBare), -1);
    b.mover.state = kMoverWalking;
    EXPECT_EQ(story.ActorGetMoverState(kPlayer), kMoverWalking);
    EXPECT_EQ(story.ActorSetReactionAngle(kPlayer, 180.0f), 1);
    // The angle is given in degrees and stored in radians: 180 becomes 3.14159.
    EXPECT_NEAR(v->reactionAngle, 3.14159f, 1e-4f);
    EXPECT_EQ(story.ActorSetReactionAngle(kOther, 90.0f), 1) << "hidden: kept as it was";
    // The hidden actor still has a full circle, 2 pi, and not the 90 degrees just given.
    EXPECT_NEAR(Actor(kOther)->reactionAngle, 6.2831853f, 1e-5f);
}

// The heading the rules read lies from -180 to 180, however far round the figure has turned.
TEST_F(ActorOpsTest, TheHeadingReadsFromMinus180To180) {
    const struct {
        // Whole turns are taken off or added: 271 - 360 = -89, -450 + 360 = -90, 720.5 - 720 =
        // 0.5. The lower end is not reached itself: -180 and 540 both read as 180.
        float set, read;
    } cases[] = {{0, 0}, {90, 90}, {180, 180}, {-45, -45}, {271, -89}, {359.5f, -0.5f},
                 {190, -170}, {-190, 170}, {-180, 180}, {540, 180}, {-450, -90}, {720.5f, 0.5f}};
    for (const auto& c : cases) {
        ASSERT_EQ(story.ObjPreSetOri(kPlayer, 0, c.set), 1);
        EXPECT_NEAR(story.ActorGetOri(kPlayer), c.read, 1e-3f) << c.set;
    }
}

TEST_F(ActorOpsTest, SwitchingTheControlledActorCanHandOverPlaceAndHeading) {
    // kPlayer has to be the controlled actor first, because the switch with the copy flag takes
    // place and heading from whoever is controlled at that moment.
    ASSERT_EQ(story.SwitchAutoActor(kPlayer, 0), 1);
    EXPECT_EQ(app->controlledActor, kPlayer);
    ASSERT_EQ(story.ObjPreSetPos(kPlayer, 0, 10, 0, 20), 1);
    ASSERT_EQ(story.ObjPreSetOri(kPlayer, 0, 90), 1);
    ASSERT_EQ(story.SwitchAutoActor(kOther, 1), 1);
    EXPECT_EQ(app->controlledActor, kOther);
    // The new actor takes over the old one's place and is shown although it was hidden before.
    const aVarVec4 now = story.ActorGetPosition(kOther);
    EXPECT_EQ(now.x, 10.0f);
    EXPECT_EQ(now.z, 20.0f);
    EXPECT_FLOAT_EQ(story.ActorGetOri(kOther), 90.0f);
    EXPECT_EQ(Actor(kOther)->shown, 1);
    EXPECT_EQ(Actor(kOther)->keyFocus, 1);
    aVisualObjectBejba* old = Actor(kPlayer);
    EXPECT_EQ(old->shown, 0);
    EXPECT_EQ(old->keyFocus, 0);
    // The actor who handed over is left hidden, without key focus, at the origin.
    const aVarVec4 origin = story.ActorGetPosition(kPlayer);
    EXPECT_EQ(origin.x, 0.0f);
    EXPECT_EQ(origin.z, 0.0f);

    ASSERT_EQ(story.ObjPreSetPos(kPlayer, 0, 50, 0, 50), 1);
    ASSERT_EQ(story.SwitchAutoActor(kPlayer, 0), 1) << "without the copy flag it stays where it is";
    EXPECT_EQ(story.ActorGetPosition(kPlayer).x, 50.0f);
    // Id 0 stands for nobody: the actor controlled so far is hidden and no other takes his place,
    // even with the copy flag set.
    ASSERT_EQ(story.SwitchAutoActor(0, 1), 1);
    EXPECT_EQ(app->controlledActor, 0);
    EXPECT_EQ(Actor(kPlayer)->shown, 0);
}

TEST_F(ActorOpsTest, AStackedAnimationPlaysOnChannelThreeOnlyOnAFreeAgentAndEndsWithTheUserEvent) {
    M3dCharacterBody& b = Body(kPlayer);
    ASSERT_EQ(story.ActorBlocked(kPlayer, 1), 1);
    // Each of the three refusals has one cause only: the hold is lifted and the queue emptied
    // before the next is tried.
    EXPECT_EQ(story.ActorStackAnimation(kPlayer, kWave, 2, 1.0f, 0.5f, 301), 0) << "held";
    ASSERT_EQ(story.ActorBlocked(kPlayer, 0), 1);
    b.agent.AddWait(1, 1.0f, 0, 0, 0);
    EXPECT_EQ(story.ActorStackAnimation(kPlayer, kWave, 2, 1.0f, 0.5f, 301), 0) << "a command waits";
    b.agent.Reset();
    EXPECT_EQ(story.ActorStackAnimation(kPlayer, kW3dSourceBase + 0x11, 2, 1.0f, 0.5f, 301), 0) << "no such source";
    // Speed 2 goes to the channel, 0.5 to the weight of layer 3, and 301 is the value the end
    // event will carry.
    ASSERT_EQ(story.ActorStackAnimation(kPlayer, kWave, 2, 2.0f, 0.5f, 301), 1);
    const M3dAnimationPlayer& channel = b.mover.channels[3];
    EXPECT_EQ(channel.source, kWave);
    EXPECT_EQ(channel.speed, 2.0f);
    EXPECT_EQ(b.mover.layerWeights[3], 0.5f);
    int animation = 0, value = 0;
    ASSERT_EQ(story.ActorGetAnimationState(kPlayer, 3, 1, &animation, &value), 1);
    EXPECT_EQ(animation, kWave);
    EXPECT_EQ(value, 0) << "mode 1: the current frame";
    // 0.2 s at speed 2 are 0.4 s of the source, which is frame 4. The next 0.2 s lead to 0.8 s and
    // frame 8.
    b.mover.channels[3].Update(0.2f);
    ASSERT_EQ(story.ActorGetAnimationState(kPlayer, 3, 1, &animation, &value), 1);
    EXPECT_EQ(value, 4) << "two frames a tenth of a second at speed 2";
    b.mover.channels[3].Update(0.2f);
    // Mode 1 answers with the frame; modes 0, 2 and 7 give 1 at the same moment.
    for (auto [mode, expected] : {std::pair{1, 8}, {0, 1}, {2, 1}, {7, 1}}) {
        ASSERT_EQ(story.ActorGetAnimationState(kPlayer, 3, mode, &animation, &value), 1);
        EXPECT_EQ(value, expected) << "mode " << mode << ": 0.8 s into the source";
    }
    gRaised.clear();
    // channel refers to the live player, so its playing flag ends the loop as soon as the source
    // is over; 20 steps are the limit.
    for (int i = 0; i < 20 && channel.playing; ++i) b.mover.channels[3].Update(0.1f);
    // Exactly one event is expected for the whole play, raised at the end and not by the updates
    // before.
    ASSERT_EQ(gRaised.size(), 1u);
    EXPECT_EQ(gRaised[0].cause, kCauseActorUser);
    EXPECT_EQ(gRaised[0].p2, kPlayer);
    EXPECT_EQ(gRaised[0].p3, 301);
}

// A stacked animation whose root moves carries the actor with it, the way he faces (a climb up
// a ladder lifts him), and holds him up while it plays: with no floor under him the end leaves
// him where it took him. One whose root stays where it is leaves him standing.
TEST_F(ActorOpsTest, AStackedAnimationWhoseRootMovesCarriesTheActorTheWayHeFaces) {
    for (const RootCase& c : kRootCases) {
        // The row's index picks the source that SetUp registered for it.
        const int32_t source = kClimb + int32_t(&c - kRootCases);
        M3dCharacterBody& b = Body(kPlayer);
        ASSERT_EQ(story.ObjPreSetPos(kPlayer, 0, 10, 5, 20), 1);
        ASSERT_EQ(story.ObjPreSetOri(kPlayer, 0, c.heading), 1);
        ASSERT_EQ(story.ActorStackAnimation(kPlayer, source, 7, 1.0f, 1.0f, 0), 1) << c.what;
        // 0.8 s of the 1.0 s animation, so it is still playing at the check that follows.
        for (int step = 0; step < 8; ++step) b.mover.Step(0.1f);
        // Points into the mover, so later checks through it read the position after further steps.
        const float* at = b.mover.position;
        EXPECT_GT(at[1], c.up > 0 ? 5.0f : 4.9f) << c.what << ": held up while it plays";
        // 1.8 s in all, well past the end: he has to stay where the root took him, with nothing
        // more added after the last frame.
        for (int step = 0; step < 10; ++step) b.mover.Step(0.1f);
        EXPECT_FALSE(b.mover.channels[3].playing) << c.what;
        EXPECT_NEAR(at[0], c.x, 0.01f) << c.what;
        EXPECT_NEAR(at[1], c.y, 0.01f) << c.what;
        EXPECT_NEAR(at[2], c.z, 0.01f) << c.what;
        // The same animation stacked again starts from its first frame: no jump back.
        ASSERT_EQ(story.ActorStackAnimation(kPlayer, source, 7, 1.0f, 1.0f, 0), 1) << c.what;
        b.mover.Step(0.05f);
        EXPECT_NEAR(at[1], c.y, 0.01f) << c.what << ": again from its start";
        // The queue and channel 3 are cleared and one step is taken, so that the next row starts
        // without a stacked animation that would still carry him.
        b.agent.Reset();
        b.mover.channels[3].Clear();
        b.mover.Step(0.1f);
    }
    // The animation of the other tests moves no root: stacked, it leaves him where he stands.
    M3dCharacterBody& b = Body(kPlayer);
    ASSERT_EQ(story.ObjPreSetPos(kPlayer, 0, 1, 2, 3), 1);
    ASSERT_EQ(story.ActorStackAnimation(kPlayer, kWave, 2, 1.0f, 1.0f, 0), 1);
    // 1.5 s of stepping with a root that stands still; x and z are compared, the height is not.
    for (int step = 0; step < 15; ++step) b.mover.Step(0.1f);
    EXPECT_NEAR(b.mover.position[0], 1, 1e-4f);
    EXPECT_NEAR(b.mover.position[2], 3, 1e-4f);
}

// The same animation stacked again backwards (the way down a ladder climbed up) carries him back
// along its root to where it took him from, and its end raises the actor-user event.
TEST_F(ActorOpsTest, AStackedAnimationPlayedBackwardsCarriesTheActorBackAlongItsRoot) {
    for (const RootCase& c : kRootCases) {
        const int32_t source = kClimb + int32_t(&c - kRootCases);
        M3dCharacterBody& b = Body(kPlayer);
        ASSERT_EQ(story.ObjPreSetPos(kPlayer, 0, 10, 5, 20), 1);
        ASSERT_EQ(story.ObjPreSetOri(kPlayer, 0, c.heading), 1);
        // At speed 2 the one-second animation is over after about 0.5 s, inside the limit of ten
        // steps.
        ASSERT_EQ(story.ActorStackAnimation(kPlayer, source, 7, 2.0f, 1.0f, 0), 1) << c.what;
        for (int step = 0; step < 10 && b.mover.channels[3].playing; ++step) b.mover.Step(0.1f);
        const float* at = b.mover.position;
        ASSERT_NEAR(at[1], c.y, 0.01f) << c.what << ": up";
        // Drops what the way up raised, so that the single event counted below belongs to the way
        // back.
        gRaised.clear();
        // The negative speed plays from the last frame to the first. It is stacked right after the
        // way up, from where that left him, with no reset in between.
        ASSERT_EQ(story.ActorStackAnimation(kPlayer, source, 7, -2.0f, 1.0f, 501), 1) << c.what;
        for (int step = 0; step < 3; ++step) b.mover.Step(0.1f);
        // Only the climb changes the height. After 0.3 s at speed 2 he should have come well below
        // the top at 45.
        if (c.up > 0) {
            EXPECT_LT(at[1], c.y - 1.0f) << c.what << ": on his way down while it plays";
        }
        for (int step = 0; step < 10 && b.mover.channels[3].playing; ++step) b.mover.Step(0.1f);
        EXPECT_FALSE(b.mover.channels[3].playing) << c.what;
        // Whichever way the root led, playing it back has to end at the start, (10, 5, 20).
        EXPECT_NEAR(at[0], 10, 0.01f) << c.what;
        EXPECT_NEAR(at[1], 5, 0.01f) << c.what;
        EXPECT_NEAR(at[2], 20, 0.01f) << c.what;
        // The end is raised also when the animation ends at its first frame, and for the row whose
        // root does not move.
        ASSERT_EQ(gRaised.size(), 1u) << c.what;
        EXPECT_EQ(gRaised[0].cause, kCauseActorUser);
        EXPECT_EQ(gRaised[0].p3, 501);
        b.agent.Reset();
        b.mover.channels[3].Clear();
        b.mover.Step(0.1f);
    }
}

TEST_F(ActorOpsTest, TheHeadLooksAtAPointOrAtWhereACharacterStands) {
    aVisualObjectBejba* v = Actor(kPlayer);
    ASSERT_EQ(story.ObjPreSetPos(kOther, 0, 30, 0, -40), 1);
    // The character is named by its 3D instance id, not by its object id. That kOther is hidden
    // does not matter: its position is still found.
    EXPECT_EQ(story.ActorSetLookAtChar(kPlayer, kFriend), 1);
    EXPECT_EQ(v->lookAt, 1);
    EXPECT_EQ(v->target[0], 30.0f);
    EXPECT_EQ(v->target[2], -40.0f);
    // A second target replaces the first without the head being released in between.
    EXPECT_EQ(story.ActorSetLookAtPos(kPlayer, aVarVec4{1, 2, 3, 0}), 1);
    EXPECT_EQ(v->target[1], 2.0f);
    EXPECT_EQ(story.ActorSetLookAtOff(kPlayer), 1);
    EXPECT_EQ(v->lookAt, 0);
    EXPECT_EQ(story.ActorSetLookAtChar(kPlayer, kW3dInstanceBase + 40), 1);
    EXPECT_EQ(v->lookAt, 0) << "no character with that id: the head is released";
    EXPECT_EQ(story.ActorSetLookAtChar(kBare, kFriend), 0);
}

TEST_F(ActorOpsTest, TheWatchAreaReshapesAPrismAndRefusesAnyOtherCollider) {
    M3dMover& mover = Body(kPlayer).mover;
    ASSERT_NE(mover.watch, nullptr);
    ASSERT_EQ(mover.watch->GetColliderType(), ctPrizm);
    const float first = mover.watch->prizm.extent1, second = mover.watch->prizm.extent2;
    EXPECT_EQ(story.ActorSetWatchArea(kPlayer, 40.0f, 30.0f), 1);
    // Only the two angles change; the extents of the prism have to stay as they were, so both are
    // noted beforehand.
    EXPECT_EQ(mover.watch->prizm.extent1, first);
    EXPECT_EQ(mover.watch->prizm.extent2, second);
    EXPECT_EQ(mover.watch->prizm.angle1, 40.0f);
    EXPECT_EQ(mover.watch->prizm.angle2, 30.0f);

    // A box takes the place of the watch collider to reach the refusal, which answers 100, apart
    // from the 0 for a missing actor.
    TCollider box(ctBox);
    TCollider* prism = mover.watch;
    mover.watch = &box;
    EXPECT_EQ(story.ActorSetWatchArea(kPlayer, 10.0f, 10.0f), 100);
    EXPECT_TRUE(LastReportHas("aStoryApi::ActorSetWatchArea - ctPrizm expected!"));
    // The real collider has to go back before the test ends: the box is a local, and the mover
    // would be left pointing at it.
    mover.watch = prism;
    EXPECT_EQ(prism->prizm.angle1, 40.0f) << "unchanged";
    EXPECT_EQ(story.ActorSetWatchArea(kBare, 1, 1), 0);
}

TEST_F(ActorOpsTest, TheAnimationQueryAnswersAnIdleChannelWithZeros) {
    // Both start at 9, so the zeros below must have been written by the call.
    int animation = 9, value = 9;
    EXPECT_EQ(story.ActorGetAnimationState(kPlayer, 1, 1, &animation, &value), 1);
    EXPECT_EQ(animation, 0);
    EXPECT_EQ(value, 0);
    // Channels outside 0 to 3 are refused by the query, and channel 4 also by play and stop
    // further down.
    EXPECT_EQ(story.ActorGetAnimationState(kPlayer, 4, 1, &animation, &value), 0);
    EXPECT_EQ(story.ActorGetAnimationState(kPlayer, -1, 1, &animation, &value), 0);
    EXPECT_EQ(story.ActorGetAnimationState(kBare, 0, 1, &animation, &value), 0);
    EXPECT_EQ(story.ActorPlayAnimation(kPlayer, 0x31000071, 4, 1.0f, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(story.ActorStopAnimation(kPlayer, 4), 0);
}

TEST_F(ActorOpsTest, ModelsAttachToAnActorAndDetach) {
    // One call makes the object together with its presentation and the 3D model in it.
    ASSERT_EQ(story.AddObj3D(kProp, kBox), 1);
    aObject* prop = app->GetObjectHandler()->GetObjectPtr(kProp);
    ASSERT_NE(prop, nullptr);
    aVisualObject* v = prop->GetPresentation(0)->GetVisual(0);
    ASSERT_NE(v, nullptr) << "type 5 is made by the 3D factory";
    ASSERT_EQ(v->GetType(), kVisual3D);
    // The cast is valid only because the type was asserted just before.
    auto* model = static_cast<aVisualObject3D*>(v);
    EXPECT_EQ(model->instanceId, kBox);
    EXPECT_EQ(model->flags, 16);
    EXPECT_EQ(model->fixedSize, 1);

    EXPECT_EQ(story.Object3dHasParent(kProp), 0);
    EXPECT_EQ(story.Object3dSetParent(kProp, 4242, 3, 0, 90, 0, 1, 2, 3, 0, 1), 0);
    EXPECT_TRUE(LastReportHas("Object(Parent) with that ID does not exsist"));
    // The object to attach has to be a 3D model itself; a character cannot take that part, though
    // it can be the parent.
    EXPECT_EQ(story.Object3dSetParent(kPlayer, kPlayer, 3, 0, 0, 0, 0, 0, 0, 0, 1), 0) << "not a 3D model";
    ASSERT_EQ(story.Object3dSetParent(kProp, kPlayer, 3, 0, 90, 0, 1, 2, 3, 0, 1), 1);
    EXPECT_EQ(story.Object3dHasParent(kProp), 1);
    EXPECT_EQ(model->parentId, kPlayer);
    EXPECT_EQ(model->bone, 3);
    // The attachment holds the three angles first and the offset after them: 0, 90, 0, 1, 2, 3, so
    // entry 4 is the offset's y.
    EXPECT_EQ(model->attach[4], 2.0f);
    // Without a parent the call detaches: the bone goes back to -1 and the offset is cleared.
    ASSERT_EQ(story.Object3dSetParent(kProp), 1);
    EXPECT_EQ(story.Object3dHasParent(kProp), 0);
    EXPECT_EQ(model->bone, -1);
    EXPECT_EQ(model->attach[4], 0.0f);
}

TEST_F(ActorOpsTest, GlobalCharactersAndChoiceSequencesJoinTheLocationsOfARange) {
    aLocationHandler* lh = app->GetLocationHandler();
    for (int id : {10001, 10002, 20001}) ASSERT_EQ(lh->AddLocation(id, 1, 0, 0, 800, 600, 10000, 1), 1);
    aObjectHandler* oh = app->GetObjectHandler();
    // The operations under test pick only the objects of the global zone, so the two actors, and
    // later the chooser, are moved there by hand.
    for (int id : {kPlayer, kOther}) oh->GetObjectPtr(id)->zone = kGlobalZoneId;
    ASSERT_EQ(story.AddObj(5014, 0), 1);
    ASSERT_EQ(story.ObjAddPre(5014), 1);
    aObject* chooser = oh->GetObjectPtr(5014);
    chooser->zone = kGlobalZoneId;
    auto* sequence = new aVisualObjectSeduction;
    chooser->GetPresentation(0)->AddVisual(sequence);

    // Both ends of the range belong to it. 10000 to 19999 takes in locations 10001 and 10002 but
    // not 20001, and 10002 to 10002 below is that single location.
    EXPECT_EQ(story.LocAddGloBej(10000, 19999, 10000), 1);
    EXPECT_EQ(story.LocAddGloSed(10002, 10002, 65555), 1);
    for (int id : {10001, 10002}) {
        EXPECT_TRUE(lh->GetLocationPtr(id)->IsVisObjObLoc(Actor(kPlayer))) << id;
        // The hidden actor joins as well; being shown is no condition.
        EXPECT_TRUE(lh->GetLocationPtr(id)->IsVisObjObLoc(Actor(kOther))) << id;
    }
    EXPECT_FALSE(lh->GetLocationPtr(20001)->IsVisObjObLoc(Actor(kPlayer)));
    EXPECT_TRUE(lh->GetLocationPtr(10002)->IsVisObjObLoc(sequence));
    // Location 10001 has the characters but not the sequence: each call adds only its own kind of
    // visual.
    EXPECT_FALSE(lh->GetLocationPtr(10001)->IsVisObjObLoc(sequence));
}

TEST_F(ActorOpsTest, AnEffectVisualIsAddedAndEntersTheLocationsOfItsRange) {
    aLocationHandler* lh = app->GetLocationHandler();
    for (int id : {20001, 20002}) ASSERT_EQ(lh->AddLocation(id, 1, 0, 0, 800, 600, 10000, 1), 1);
    ASSERT_EQ(story.AddObj(25005, 0), 1);
    ASSERT_EQ(story.ObjAddPre(25005), 1);
    // The range need not match existing locations at its ends: of 20000 to 29599 only 20001 and
    // 20002 exist, and both get the effect.
    EXPECT_EQ(story.ObjPreAddFX(25005, 0, 0, 20000, 29599, 0), 1);
    EXPECT_EQ(story.ObjPreAddFX(25005, 0, 0, 20002, 20001, 0), 1) << "an empty range: made, in no location";
    aPresentation* pres = app->GetObjectHandler()->GetObjectPtr(25005)->GetPresentation(0);
    // The count is asserted before the visuals are fetched by index: 0 is the one with the wide
    // range, 1 the one whose range has its start above its end.
    ASSERT_EQ(pres->GetVisualCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(pres->GetVisual(i)->GetType(), kVisualEffect);
    for (int id : {20001, 20002}) {
        EXPECT_TRUE(lh->GetLocationPtr(id)->IsVisObjObLoc(pres->GetVisual(0))) << id;
        EXPECT_FALSE(lh->GetLocationPtr(id)->IsVisObjObLoc(pres->GetVisual(1))) << id;
    }
    EXPECT_EQ(story.ObjPreAddFX(4242, 0, 0, 1, 1, 0), 0);
    EXPECT_TRUE(LastReportHas("aStoryApi::ObjPreAddFX -> Object with that ID does not exsist -> "));
    // The object has only presentation 0, so index 3 is refused and no third visual is made.
    EXPECT_EQ(story.ObjPreAddFX(25005, 3, 0, 1, 1, 0), 0) << "no such presentation";
}

}  // namespace

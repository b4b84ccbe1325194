// The character visual over a character instance of the 3D tables: made by the 3D factory, its
// character and mover taken on load, the mover's state word, health limits and the saved record;
// its per-frame update (keyboard steering, death, aim marker, facing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine3d/system/input.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aErr.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/control/aObjectHandler.h"

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/visualObject/aVisualFactory.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/videodevice/effects/recording_driver.h"
#include "world_fixture.h"

namespace {

// Both ids are offsets from the instance base of the 3D tables and exist only while the fixture's
// own tables are set. A visual made for kHero finds its character by this id, and so does the
// behaviour agent added for it.
constexpr int32_t kHero = kW3dInstanceBase + 1;
constexpr int32_t kMarkerModel = kW3dInstanceBase + 2;

// Swaps in a two-entry instance table and offers the steps the tests chain: Make or Player for a
// visual, Hold for the action table, Frame for one update. What the tests change outside the
// visual is global, so it has to be undone between them.
class CharacterVisualTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The source list stays empty, so both instances name source ids without an entry of their
        // own. The tests still expect loading to succeed, so none of them needs model files.
        W3dSetTables({}, {{kHero, kW3dKindCharacter, kW3dSourceBase + 1, "hero"},
                          {kMarkerModel, kW3dKindModel, kW3dSourceBase + 2, "marker"}});
    }
    void TearDown() override {
        // The sink, action table, key byte and 3D tables outlive a test, so a held key or the
        // static Sink would act in the next one. They are restored before the base fixture takes
        // the world down, while pInputMng can still be used.
        W3dEventSink = nullptr;
        ResetActionTable();
        if (pInputMng->controls) pInputMng->controls->keys[aVisualObjectBejba::kLeftControl] = 0;
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
        WorldTest::TearDown();
    }
    static void Sink(const aEvent& e) { raised.push_back(e); }
    // Shared by all tests of the fixture, because the sink is a plain function without an object.
    // A test that counts events must clear it first.
    static inline std::vector<aEvent> raised;
    // The list is the complete set of held actions, not an addition to the earlier one, since the
    // table is reset first. Hold({}) therefore releases everything.
    static void Hold(const std::vector<int>& actions) {
        ResetActionTable();
        for (int a : actions) aKeyboardMapper::FindAction(a)->state = 1;
    }
    // A loaded character with the key focus, facing +z at the origin.
    std::unique_ptr<aVisualObjectBejba> Player() {
        auto v = Make();
        // The id is set before loading, because loading hands it to the mover. It also comes back
        // as p2 of the death event.
        v->objectId = 5001;
        // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which does not
        // compile in a function returning a pointer.
        EXPECT_TRUE(v->Load3D());
        v->SetKeyFocus();
        return v;
    }
    // One update of the visual, then one frame step of its character.
    static void Frame(aVisualObjectBejba& v) {
        // Prepare turns the held actions into the mover's request and Step carries it out. In the
        // reverse order the movement would lag one frame behind the keys, and the tests that look
        // at the result of a single Frame would fail.
        v.Prepare();
        v.body->agent.Step(0.1f);
    }
    static std::unique_ptr<aVisualObjectBejba> Make() {
        aVisualObject* v = aNewVisual3D(kVisualCharacter, kHero, 5, -1, -1, 3);
        // The factory returns the base type and the caller owns the object. The cast relies on
        // kVisualCharacter giving exactly this class. A null result stays null through it, which
        // the first test checks.
        return std::unique_ptr<aVisualObjectBejba>(static_cast<aVisualObjectBejba*>(v));
    }
};

TEST_F(CharacterVisualTest, TheFactoryMakesItAndLoadingTakesTheCharacterWithItsPlacement) {
    auto v = Make();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetType(), kVisualCharacter);
    EXPECT_EQ(v->flags, 16);
    EXPECT_EQ(v->layer, 3);
    EXPECT_EQ(v->colliderKind, 3);
    EXPECT_EQ(v->instanceId, kHero);
    v->objectId = 600;
    // Position and heading are given before there is a character. The checks on the mover after
    // Load3D show that the visual remembers them and applies them on loading.
    v->SetPosition(10, 20, 30);  // kept while unloaded
    v->SetOri(90);
    EXPECT_EQ(v->character, nullptr);
    ASSERT_TRUE(v->Load3D());
    M3dCharacter* c = W3dGetCharacter(kHero);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(v->instance, c) << "the character is the visual's instance";
    ASSERT_NE(v->body, nullptr);
    // The character pointer refers to a member inside body and is not an object of its own, so it
    // has to become null again when the 3D part is freed.
    EXPECT_EQ(v->character, &v->body->agent);
    EXPECT_EQ(v->body->mover.objectId, 600);
    EXPECT_EQ(v->body->mover.position[0], 10.0f);
    EXPECT_EQ(v->body->mover.position[2], 30.0f);
    EXPECT_EQ(v->body->mover.heading, 90.0f);
    v->SetPosition(-5, 0, 7);
    EXPECT_EQ(v->body->mover.position[0], -5.0f) << "placing it moves the mover";
    // Free3D tells two outcomes apart: 1 when it released something and -1 when there was nothing
    // to release. Calling it twice is therefore allowed.
    EXPECT_EQ(v->Free3D(), 1);
    EXPECT_EQ(v->character, nullptr);
    EXPECT_EQ(v->instance, nullptr);
    EXPECT_EQ(v->Free3D(), -1) << "nothing loaded";
}

TEST_F(CharacterVisualTest, TheStateWordIsTheMoversAndZeroWithoutCharacter) {
    auto v = Make();
    EXPECT_EQ(v->StateWord(), 0);
    ASSERT_TRUE(v->Load3D());
    // The values are written straight into the mover and must come back unchanged through both
    // getters, so neither keeps a copy or translates the word.
    for (int32_t state : {0, 5, 203}) {
        v->body->mover.state = state;
        EXPECT_EQ(v->StateWord(), state);
        EXPECT_EQ(v->GetMoverState(), state);
    }
    aVisualObjectBejba bare;  // no instance of the tables
    EXPECT_EQ(bare.GetMoverState(), 0);
}

TEST_F(CharacterVisualTest, HealthIsKeptWithinItsRangeAndTheReactionAngleTurnsToRadians) {
    auto v = Make();
    // Pairs of given and kept health: -4 is raised to 0, 250 is lowered to 100, and 42.5 lies
    // inside the range and stays. healthSet is cleared each round to prove that every call sets
    // it, also when the value was clamped.
    for (auto [in, out] : {std::pair{-4.0f, 0.0f}, {250.0f, 100.0f}, {42.5f, 42.5f}}) {
        v->healthSet = 0;
        v->SetHealth(in, 7);
        EXPECT_EQ(v->health, out) << in;
        EXPECT_EQ(v->healthSet, 1);
        EXPECT_EQ(v->deathEventValue, 7);
    }
    v->SetReactionAngle(90);
    // 90 degrees is pi / 2, about 1.5708.
    EXPECT_NEAR(v->reactionAngle, 1.5708f, 1e-4f);
    v->SetHeadLook(10, 120, 0);
    // Only the second angle is checked against limits here, from -30 to 80: 120 becomes 80 and -60
    // becomes -30. The last check shows that the clamped angle, not the given one, reaches the
    // mover, even though this test never calls Load3D.
    EXPECT_EQ(v->headLook[1], 80.0f);
    v->SetHeadLook(10, -60, 0);
    EXPECT_EQ(v->headLook[1], -30.0f);
    EXPECT_EQ(v->body->mover.headLook.angles[1], -30.0f);
}

TEST_F(CharacterVisualTest, TheSavedRecordFollowsTheBaseRecordAndReadsBack) {
    std::filesystem::create_directories(dir_ / "DATA");
    // A plain base visual is written first to measure its record. The expected size of the
    // character's file then follows from it and stays right if the base record grows.
    aVisualObject3DBase base;
    ASSERT_NE(Open("DATA/base.sav", 2), nullptr);
    // The second argument selects the direction and matches the mode given to Open: 2 writes, 1
    // reads.
    ASSERT_TRUE(base.LoadSave(&file, 2, 0));
    file.Close();
    // Taken only after the file is closed, so that no buffered bytes are missing from the size.
    const auto baseSize = std::filesystem::file_size(dir_ / "DATA/base.sav");

    auto v = Make();
    v->SetHealth(55, 3);
    v->deathAnimation = 0x31000030;
    // Fields are set to values that differ from those of a new visual, so a field that is skipped
    // on writing or reading shows up. The first and last elements of facing are used to catch a
    // shortened array.
    v->facing[0] = 0.5f, v->facing[3] = 1;
    v->reactionAngle = 1.25f;
    v->currentSpace = v->previousSpace = 12;
    v->moved = 1;
    v->aiming = 1;
    v->beamStrength = 0.7f;
    v->permissions[aVisualObjectBejba::kJump] = 0;
    v->permissions[aVisualObjectBejba::kTurnWhileMoving] = 0;
    v->savedFloats2[1] = 0.3f;
    v->savedWordA = 9;
    ASSERT_NE(Open("DATA/hero.sav", 2), nullptr);
    ASSERT_TRUE(v->LoadSave(&file, 2, 0));
    file.Close();
    // The character part must add exactly kCharacterRecord bytes. A field added to only one of the
    // two directions, or written with another width, would shift everything read after it.
    EXPECT_EQ(std::filesystem::file_size(dir_ / "DATA/hero.sav"),
              baseSize + uintmax_t(aVisualObjectBejba::kCharacterRecord));

    // Reading goes into a default-constructed visual that never passed through the factory, so the
    // values checked below can only come from the file or from its defaults.
    aVisualObjectBejba back;
    ASSERT_NE(Open("DATA/hero.sav", 1), nullptr);
    ASSERT_TRUE(back.LoadSave(&file, 1, 0));
    file.Close();
    EXPECT_EQ(back.colliderKind, 3);
    EXPECT_EQ(back.health, 55.0f);
    EXPECT_EQ(back.deathEventValue, 3);
    EXPECT_EQ(back.deathAnimation, 0x31000030);
    // This test never sets the word, so -1 is its untouched default.
    EXPECT_EQ(back.savedWord, -1);
    EXPECT_EQ(back.facing[0], 0.5f);
    EXPECT_EQ(back.facing[3], 1.0f);
    EXPECT_EQ(back.reactionAngle, 1.25f);
    EXPECT_EQ(back.currentSpace, 12);
    // Written as 12 together with currentSpace, but only currentSpace survives reading.
    EXPECT_EQ(back.previousSpace, 0) << "cleared on reading";
    EXPECT_EQ(back.moved, 1);
    EXPECT_EQ(back.aiming, 1);
    EXPECT_EQ(back.beamStrength, 0.7f);
    EXPECT_EQ(back.permissions[aVisualObjectBejba::kJump], 0);
    // Not changed above: permissions start as allowed, and forbidding one must not spill into its
    // neighbours.
    EXPECT_EQ(back.permissions[aVisualObjectBejba::kRun], 1);
    EXPECT_EQ(back.permissions[aVisualObjectBejba::kTurnWhileMoving], 0);
    EXPECT_EQ(back.savedFloats2[1], 0.3f);
    EXPECT_EQ(back.savedWordA, 9);

    // Builds a file that ends right after the base record. The base part reads well, then the
    // character part finds no data, and LoadSave has to report that instead of leaving a
    // half-filled visual as a success.
    ASSERT_NE(Open("DATA/short.sav", 2), nullptr);
    ASSERT_TRUE(base.LoadSave(&file, 2, 0));
    file.Close();
    aVisualObjectBejba cut;
    ASSERT_NE(Open("DATA/short.sav", 1), nullptr);
    EXPECT_FALSE(cut.LoadSave(&file, 1, 0)) << "a record without the character part fails";
    file.Close();
}

// Needs no fixture, since BuildSteering is static and gets all it depends on as arguments: the
// permission array and a function telling whether an action is held.
TEST(CharacterSteering, TheKeyboardRequestFollowsTheActionsAndThePermissions) {
    using V = aVisualObjectBejba;
    struct Case {
        const char* what;
        std::vector<int> on;
        std::vector<int> forbidden;
        // Codes as the rows use them: kind 0 is no request, 2 walk, 4 run, 5 turn on the spot, 9
        // jump. Direction 1 is forward, 2 back, 3 left, 4 right. Turn 3 is left and 4 right.
        int kind, direction, turn;
    };
    // When actions compete, one wins instead of both cancelling: backward beats forward, right
    // beats left. Jump replaces the kind but keeps the direction, so forward with jump gives 9 and
    // 1. A forbidden turn still passes while walking forward if kTurnWhileMoving is allowed;
    // walking backward does not open that way.
    const Case cases[] = {
        {"nothing held", {}, {}, 0, 0, 0},
        {"forward walks", {kActForward}, {}, 2, 1, 0},
        {"forward with run runs", {kActForward, kActRun}, {}, 4, 1, 0},
        {"run forbidden walks", {kActForward, kActRun}, {V::kRun}, 2, 1, 0},
        {"forward forbidden", {kActForward}, {V::kForward}, 0, 0, 0},
        {"backward overrides forward", {kActForward, kActBackward}, {}, 2, 2, 0},
        {"strafe right last", {kActStrafeLeft, kActStrafeRight}, {}, 2, 4, 0},
        {"strafe left", {kActStrafeLeft}, {}, 2, 3, 0},
        {"jump overrides", {kActForward, kActJump}, {}, 9, 1, 0},
        {"jump forbidden", {kActJump}, {V::kJump}, 0, 0, 0},
        {"turn alone", {kActTurnLeft}, {}, 5, 0, 3},
        {"right turn overrides left", {kActTurnLeft, kActTurnRight}, {}, 5, 0, 4},
        {"turn while walking", {kActForward, kActTurnRight}, {}, 2, 1, 4},
        {"turn forbidden alone", {kActTurnLeft}, {V::kTurnLeft}, 0, 0, 0},
        {"turn forbidden, allowed while moving", {kActForward, kActTurnLeft}, {V::kTurnLeft}, 2, 1, 3},
        {"turn forbidden, backward is no forward", {kActBackward, kActTurnLeft}, {V::kTurnLeft}, 2, 2, 0},
        {"turn forbidden and not while moving", {kActForward, kActTurnLeft}, {V::kTurnLeft, V::kTurnWhileMoving}, 2, 1, 0},
    };
    // Static so that the lambda below can use it without a capture, which keeps the lambda
    // convertible to a plain function pointer.
    static std::vector<int> held;
    for (const Case& c : cases) {
        // Everything is allowed at first, and each case then takes away only the permissions it
        // lists.
        int32_t perm[V::kPermissions] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        for (int f : c.forbidden) perm[f] = 0;
        held = c.on;
        const aSteering s = V::BuildSteering(perm, [](int a) { return std::find(held.begin(), held.end(), a) != held.end(); });
        EXPECT_EQ(s.kind, c.kind) << c.what;
        EXPECT_EQ(s.direction, c.direction) << c.what;
        EXPECT_EQ(s.turn, c.turn) << c.what;
        // The factors are checked only where a direction or turn was requested; for the other
        // cases the test leaves their values open.
        if (c.direction) {
            EXPECT_EQ(s.factors[0], 1.0f) << c.what;
        }
        if (c.turn) {
            EXPECT_EQ(s.turnFactors[1], 1.0f) << c.what;
        }
    }
}

TEST_F(CharacterVisualTest, TheKeyboardSteersTheCharacterOnlyWhileItMayBeSteered) {
    ASSERT_NE(pInputMng->controls, nullptr);
    struct Case {
        const char* what;
        std::vector<int> held;
        bool focus, control, sequence;
        // 1 forward (+z), 2 back, 3 to his left, 4 to his right, 0 stays. The views show the world
        // right-handed: facing +z, his left is +x.
        int moves;
        float turned;  // sign of the heading change
    };
    const Case cases[] = {
        {"forward", {kActForward}, true, false, true, 1, 0},
        {"back", {kActBackward}, true, false, true, 2, 0},
        {"strafe left", {kActStrafeLeft}, true, false, true, 3, 0},
        {"strafe right", {kActStrafeRight}, true, false, true, 4, 0},
        {"turn right", {kActTurnRight}, true, false, true, 0, 1},
        {"turn left", {kActTurnLeft}, true, false, true, 0, -1},
        {"left control held", {kActForward}, true, true, false, 0, 0},
        {"no key focus", {kActForward}, false, false, true, 0, 0},
        {"a sequence holds the input", {kActForward}, true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case loads a new visual, so movement and turning are measured from the origin and
        // heading 0, without a rest from the case before.
        auto v = Player();
        v->SetOri(0);
        // Player has already given the focus, so this case takes it away again.
        if (!c.focus) v->keyFocus = 0;
        pInputMng->controls->keys[aVisualObjectBejba::kLeftControl] = c.control ? 0x80 : 0;
        // Steering needs this word to be 1. The first and last rows differ in nothing else, and
        // the character walks in the first and stays in the last.
        app->sequenceRunning = c.sequence ? 1 : 0;
        Hold(c.held);
        // Three frames are enough for a walk to pass the threshold of 1 unit used below.
        for (int i = 0; i < 3; ++i) Frame(*v);
        const float* p = v->body->mover.position;
        const float h = v->body->mover.heading;
        switch (c.moves) {
            case 0: EXPECT_NEAR(std::hypot(p[0], p[2]), 0, 1e-3f) << c.what; break;
            case 1: EXPECT_GT(p[2], 1) << c.what; break;
            case 2: EXPECT_LT(p[2], -1) << c.what; break;
            case 3: EXPECT_GT(p[0], 1) << c.what; break;
            case 4: EXPECT_LT(p[0], -1) << c.what; break;
        }
        // The heading wraps within a full circle, and turning right increases it. A left turn from
        // 0 thus ends just below 360, not at a negative value, which is why it is expected between
        // 180 and 359.
        if (c.turned > 0) { EXPECT_TRUE(h > 1 && h < 180) << c.what << " " << h; }
        else if (c.turned < 0) EXPECT_TRUE(h > 180 && h < 359) << c.what << " " << h;
        else EXPECT_NEAR(std::fabs(h - 180) , 180, 1e-3f) << c.what;
        if (c.moves) {
            EXPECT_EQ(v->body->mover.state, kMoverWalking) << c.what;
            // The request is not kept from one frame to the next: with nothing held, a single
            // frame brings the mover from walking back to idle.
            Hold({});
            Frame(*v);
            EXPECT_EQ(v->body->mover.state, kMoverIdle) << c.what << ": letting go stops the walk";
        }
    }
    // Puts back the value that lets characters be steered, since the last case left it at 0.
    app->sequenceRunning = 1;
}

TEST_F(CharacterVisualTest, RunningIsFasterThanWalking) {
    auto walker = Player();
    Hold({kActForward});
    Frame(*walker);
    const float walked = walker->body->mover.position[2];
    // The walker goes before the runner is made, because both use the instance kHero. The distance
    // was copied out beforehand, as the mover cannot be read after this.
    walker.reset();
    auto runner = Player();
    Hold({kActForward, kActRun});
    Frame(*runner);
    EXPECT_EQ(runner->body->mover.state, kMoverRunning);
    // Both cover one equal frame from the origin, so the distances compare directly as speeds.
    EXPECT_GT(runner->body->mover.position[2], walked * 1.2f);
}

TEST_F(CharacterVisualTest, ZeroHealthPlaysTheDeathOnceAndRaisesItsEvent) {
    W3dEventSink = Sink;
    raised.clear();
    auto v = Player();
    app->GetAgentHandler()->Reset();
    // The agent is added after the visual was loaded; Behaviour must still find it through the
    // instance id.
    Agent* agent = app->GetAgentHandler()->AddAgentFor(kHero);
    ASSERT_NE(agent, nullptr);
    ASSERT_EQ(v->Behaviour(), agent);

    // The health is clamped to 0, which counts as dead, and 77 is only stored here. The event goes
    // out with the next update, carrying 77 as p1.
    v->SetHealth(-5, 77);
    EXPECT_EQ(v->health, 0.0f);
    // Forward stays held through the death, so the later position check proves that steering is
    // refused and not merely absent.
    Hold({kActForward});
    // Only the update runs, without a frame step, so the request can be examined before the
    // character has worked on it.
    v->Prepare();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].cause, aVisualObjectBejba::kCauseDeath);
    EXPECT_EQ(raised[0].p1, 77);
    EXPECT_EQ(raised[0].p2, 5001);
    EXPECT_EQ(v->body->mover.model->collisionOn, 0) << "the body leaves the collision";
    EXPECT_EQ(agent->state, Agent::kStateDead);
    EXPECT_EQ(agent->dead, 1);
    EXPECT_EQ(v->body->mover.request.kind, kMoveAnimation);
    // The test has set no death animation so far, so this is the one the visual starts with.
    EXPECT_EQ(v->body->mover.request.source, 0x3100002a);
    for (int i = 0; i < 5; ++i) Frame(*v);
    EXPECT_EQ(raised.size(), 1u) << "raised once for each death";
    EXPECT_NEAR(v->body->mover.position[2], 0, 1e-3f) << "a dead character is not steered";

    Hold({});
    v->SetHealth(30, 0);
    // The update has to see the character alive once. That is what allows the next fall to zero to
    // count as a new death.
    v->Prepare();
    v->SetHealth(0, 78);
    // Zero means that no animation is requested; the event is raised all the same.
    v->deathAnimation = 0;
    v->Prepare();
    ASSERT_EQ(raised.size(), 2u) << "a new death raises it again";
    EXPECT_EQ(raised[1].p1, 78);
    EXPECT_EQ(v->body->mover.request.kind, kMoveNone) << "no death animation set";
    app->GetAgentHandler()->Reset();
}

TEST_F(CharacterVisualTest, TheAimMarkerShowsWhileAimingAtATargetAndStandsAtIt) {
    aObjectHandler* objects = app->GetObjectHandler();
    ASSERT_EQ(objects->AddObject(aVisualObjectBejba::kMarkerObject, 0, "marker", "marker", 2), 1);
    aObject* marker = objects->GetObjectPtr(aVisualObjectBejba::kMarkerObject);
    ASSERT_EQ(marker->AddPresentation(), 1);
    aPresentation* shown = marker->GetPresentation(0);
    auto v = Player();
    v->SetPosition(0, 0, 0);
    app->GetAgentHandler()->Reset();
    Agent* agent = app->GetAgentHandler()->AddAgentFor(kHero);
    ASSERT_NE(agent, nullptr);

    v->Prepare();
    EXPECT_EQ(v->aiming, 0);
    EXPECT_EQ(shown->shown, 0);
    // Aiming is not set directly but read from the animation: the update looks for kAimSource
    // playing on a channel. This test uses channel 1 and the marker model test channel 0, and
    // either one counts.
    M3dAnimationPlayer& channel = v->body->mover.channels[1];
    channel.source = aVisualObjectBejba::kAimSource, channel.playing = 1;
    v->Prepare();
    EXPECT_EQ(v->aiming, 1);
    EXPECT_EQ(shown->shown, 0) << "no target";
    // A target that cannot be found does not cancel the aiming. The target point is then put
    // kAimReach ahead along the facing.
    agent->aiming = 1, agent->target = 0x7777;  // no such instance: the line runs ahead
    v->Prepare();
    EXPECT_EQ(shown->shown, 1);
    // aimPoints holds three points of four floats each: the gun at 0, the target at 4 and the
    // width point at 8. Index 1 is therefore the gun's height, 6 the target's z and 9 the height
    // of the width point.
    EXPECT_EQ(v->aimPoints[1], Agent::kGunHeight);
    EXPECT_NEAR(v->aimPoints[6], Agent::kAimReach, 1e-3f) << "target point straight ahead (+z)";
    EXPECT_NEAR(v->aimPoints[9], Agent::kGunHeight + Agent::kBeamRise, 1e-4f) << "the width point above the gun";
    channel.playing = 0;
    v->Prepare();
    EXPECT_EQ(v->aiming, 0);
    EXPECT_EQ(shown->shown, 0) << "hidden when the aiming ends";
    app->GetAgentHandler()->Reset();
}

TEST_F(CharacterVisualTest, TheUpdateRecomputesTheFacingAndClearsTheMovedWord) {
    auto v = Player();
    // Facing is (-sin, cos) of the heading in x and z: 90 degrees gives x = -1 and z = 0. The
    // tolerance takes up the rounding of sine and cosine.
    for (auto [degrees, x, z] : {std::tuple{0.0f, 0.0f, 1.0f}, {90.0f, -1.0f, 0.0f}, {180.0f, 0.0f, -1.0f}}) {
        v->SetOri(degrees);
        v->moved = 1;
        v->Prepare();
        EXPECT_NEAR(v->facing[0], x, 1e-5f) << degrees;
        EXPECT_NEAR(v->facing[2], z, 1e-5f) << degrees;
        EXPECT_EQ(v->moved, 0);
    }
}

TEST_F(CharacterVisualTest, PointerMovesAndKeysStopAtAVisualWaitingForItsCharacter) {
    struct Case {
        const char* what;
        bool shown, running, loaded;
        int answer;
    };
    // The answer is 1 only if the visual is shown and running but has no character yet. Each
    // further row changes one of these three conditions and must give 0. Releasing the left button
    // and pressing the right one answer 0 in every row.
    const Case cases[] = {
        {"waiting", true, true, false, 1},
        {"loaded", true, true, true, 0},
        {"hidden", false, true, false, 0},
        {"not running", true, false, false, 0},
    };
    for (const Case& c : cases) {
        auto v = Make();
        if (c.loaded) {
            ASSERT_TRUE(v->Load3D());
        }
        v->shown = c.shown, v->running = c.running;
        aEvent e(kInputMouseFree);
        EXPECT_EQ(v->OnMouseMove(&e), c.answer) << c.what;
        EXPECT_EQ(v->OnKeyPress(&e), c.answer) << c.what;
        EXPECT_EQ(v->OnMouseLeftUp(&e), 0) << c.what;
        EXPECT_EQ(v->OnMouseRightDown(&e), 0) << c.what;
    }
}

TEST_F(CharacterVisualTest, ActivityWithoutAMarkerObjectReportsNothing) {
    auto v = Make();
    // Leaves a known text as the last entry. If looking for the missing marker object logged
    // anything, the comparison at the end would find another text.
    aErr::Log(0, "before the activity");
    v->SetInactive();
    v->SetActive();
    EXPECT_EQ(v->IsActive(), 1);
    EXPECT_STREQ(aErr::LastText(), "before the activity") << "a game without the marker has nothing to show";
}

TEST_F(CharacterVisualTest, ActivityShowsAndHidesTheAimMarkerObject) {
    aObjectHandler* objects = app->GetObjectHandler();
    ASSERT_EQ(objects->AddObject(aVisualObjectBejba::kMarkerObject, 0, "marker", "marker", 2), 1);
    aObject* marker = objects->GetObjectPtr(aVisualObjectBejba::kMarkerObject);
    ASSERT_EQ(marker->AddPresentation(), 1);
    // A second presentation shows that activity switches all presentations of the marker and not
    // just the first.
    ASSERT_EQ(marker->AddPresentation(), 1);
    auto v = Make();
    EXPECT_EQ(v->IsActive(), 1) << "set up active";
    EXPECT_EQ(marker->GetPresentation(1)->shown, 1);
    v->SetInactive();
    EXPECT_EQ(v->IsActive(), 0);
    EXPECT_EQ(marker->GetPresentation(0)->shown, 0);
    EXPECT_EQ(marker->GetPresentation(1)->shown, 0);
    v->SetActive();
    EXPECT_EQ(v->IsActive(), 1);
    EXPECT_EQ(marker->GetPresentation(0)->shown, 1);
    v->SetKeyFocus();
    EXPECT_EQ(v->keyFocus, 1);
    ASSERT_TRUE(v->Load3D());
    v->Prepare();
    // SetActive shows the marker regardless of aiming, and the next update decides anew from the
    // aiming state.
    EXPECT_EQ(marker->GetPresentation(0)->shown, 0) << "not aiming: the update hides it again";
    v->SetActive();
    // Aiming has not changed since the last update, yet the marker was shown again in between. The
    // update must therefore hide it every time and not only when the aiming ends.
    v->Prepare();
    EXPECT_EQ(marker->GetPresentation(0)->shown, 0) << "also after a second activation";
}

TEST_F(CharacterVisualTest, TheBehaviourAgentKnowsItsVisualAndCharacterAndFollowsTheSavedRecord) {
    aAgentHandler* agents = app->GetAgentHandler();
    agents->Reset();
    Agent* agent = agents->AddAgentFor(kHero);
    ASSERT_NE(agent, nullptr);
    // Cleared so that the check after Load3D proves that loading fills it in.
    agent->character = nullptr;
    {
        // The inner scope destroys the visual while the agent lives on. The agent's pointer back
        // has to be cleared then, or it would point to freed memory.
        auto v = Make();
        ASSERT_TRUE(v->Load3D());
        EXPECT_EQ(agent->visual, v.get());
        EXPECT_EQ(agent->character, v->model3d);
        v->SetCollisionSpace(4);
        EXPECT_EQ(agent->spaceId, 4);

        std::filesystem::create_directories(dir_ / "DATA");
        ASSERT_NE(Open("DATA/with.sav", 2), nullptr);
        ASSERT_TRUE(v->LoadSave(&file, 2, 0));
        file.Close();
    }
    EXPECT_EQ(agent->visual, nullptr) << "a deleted visual leaves its agent";

    // Removes the agent, so the one found after reading can only have been created from the
    // record.
    agents->Reset();
    auto back = Make();  // the set-up made the visual again, without its agent
    ASSERT_NE(Open("DATA/with.sav", 1), nullptr);
    ASSERT_TRUE(back->LoadSave(&file, 1, 0));
    file.Close();
    Agent* made = agents->FindAgent(kHero);
    ASSERT_NE(made, nullptr) << "the record had an agent";
    EXPECT_EQ(made->visual, back.get());

    auto lone = Make();
    // Emptied before saving, so this record notes that there was no agent.
    agents->Reset();
    ASSERT_NE(Open("DATA/without.sav", 2), nullptr);
    ASSERT_TRUE(lone->LoadSave(&file, 2, 0));
    file.Close();
    // An agent exists again before reading. Loading must bring the agents in line with the record,
    // which here means removing this one.
    agents->AddAgentFor(kHero);
    ASSERT_NE(Open("DATA/without.sav", 1), nullptr);
    ASSERT_TRUE(back->LoadSave(&file, 1, 0));
    file.Close();
    EXPECT_EQ(agents->FindAgent(kHero), nullptr) << "the record had none";
}

TEST_F(CharacterVisualTest, TheAimBeamIsDrawnInTheMainPassWhileAimingAndActive) {
    RecordingDriver& driver = RecordingDriver::Get();
    CeKGLDevice ctx{ekglPrimaryPortDesc()};
    auto v = Player();
    // Gun at height 120, target 500 ahead at the same height, and the width point 0.07 above the
    // gun. They are written directly and no update runs in this test, because Prepare would
    // compute them afresh.
    const float points[12] = {0, 120, 0, 1, 0, 120, 500, 1, 0, 120.07f, 0, 1};
    std::copy(points, points + 12, v->aimPoints);
    v->beamStrength = 0.6f;
    struct Case {
        const char* what;
        int pass, aiming, active;
        bool beam;
    };
    const Case cases[] = {
        {"main pass", 3, 1, 1, true},
        {"visibility pass", 0, 1, 1, false},
        {"effects pass", 5, 1, 1, false},
        {"not aiming", 3, 0, 1, false},
        {"inactive", 3, 1, 0, false},
    };
    for (const Case& c : cases) {
        driver.Clear();
        gRenderPass = c.pass;
        v->aiming = c.aiming, v->active = c.active;
        // Render answers 1 in every pass and without a beam too, as the character itself is still
        // there to draw.
        EXPECT_EQ(v->Render(&ctx), 1) << c.what;
        const auto& colours = driver.elements[tk_rgba.value];
        // The model's own draw may hand over vertex colours too (its debug segment): without a
        // beam no vertex carries the beam's colour.
        const auto beamColoured = [](const std::vector<float>& e) {
            // The first of the five floats is left out of the comparison; the other four all carry
            // the beam strength of 0.6.
            return e.size() == 5 && e[1] == 0.6f && e[2] == 0.6f && e[3] == 0.6f && e[4] == 0.6f;
        };
        if (!c.beam) {
            EXPECT_TRUE(std::none_of(colours.begin(), colours.end(), beamColoured)) << c.what;
            continue;
        }
        ASSERT_EQ(colours.size(), 6u) << c.what;
        for (const auto& e : colours) EXPECT_EQ(e, (std::vector<float>{e[0], 0.6f, 0.6f, 0.6f, 0.6f}));
        const auto& corners = driver.elements[tk_pprt.value];
        ASSERT_EQ(corners.size(), 6u);
        // The extremes start far outside the scene so that the first corner replaces them. In each
        // entry, e[1] is x and e[3] is z, since the first float is not a coordinate.
        float low = 1e9f, high = -1e9f, near = 1e9f, far = -1e9f;
        for (const auto& e : corners) low = std::min(low, e[1]), high = std::max(high, e[1]), near = std::min(near, e[3]), far = std::max(far, e[3]);
        EXPECT_NEAR(high - low, 5.0f, 1e-3f) << "500 units long, raised 0.07: 500 x 0.07 / 7 wide";
        EXPECT_NEAR(low, -2.5f, 1e-3f) << "centred on the line";
        EXPECT_EQ(near, 0.0f);
        EXPECT_EQ(far, 500.0f);
        EXPECT_EQ(driver.elements[tk_pabu.value].size(), 6u) << "textured";
    }
    // The pass is global and would otherwise stay at the last case's value for later tests.
    gRenderPass = 0;
    v->shown = 0;
    EXPECT_EQ(v->Render(&ctx), 0) << "hidden";
    aVisualObjectBejba bare;
    bare.shown = 1;
    EXPECT_EQ(bare.Render(&ctx), 0) << "no character";
}

TEST_F(CharacterVisualTest, TheMarkerModelStandsAtTheTargetPoint) {
    aObjectHandler* objects = app->GetObjectHandler();
    ASSERT_EQ(objects->AddObject(aVisualObjectBejba::kMarkerObject, 0, "marker", "marker", 2), 1);
    aObject* marker = objects->GetObjectPtr(aVisualObjectBejba::kMarkerObject);
    ASSERT_EQ(marker->AddPresentation(), 1);
    ASSERT_EQ(marker->AddVisual3D(0, kMarkerModel, 3, -1, -1, kVisual3D), 1);
    auto* model = static_cast<aVisualObject3DBase*>(marker->GetPresentation(0)->GetVisual(0));
    // The marker needs its own loaded instance, as the update writes the target point into that
    // instance's world matrix.
    ASSERT_TRUE(model->Load3D());
    auto v = Player();
    app->GetAgentHandler()->Reset();
    Agent* agent = app->GetAgentHandler()->AddAgentFor(kHero);
    ASSERT_NE(agent, nullptr);
    v->SetPosition(40, 0, -10);
    v->SetOri(-90);  // facing +x
    agent->aiming = 1, agent->target = 0x7777;
    M3dAnimationPlayer& channel = v->body->mover.channels[0];
    channel.source = aVisualObjectBejba::kAimSource, channel.playing = 1;
    v->Prepare();
    ASSERT_EQ(marker->GetPresentation(0)->shown, 1);
    // Elements 12 to 14 hold the translation. From x = 40 and facing +x, the marker stands
    // kAimReach further along x, at gun height and at the unchanged z of -10.
    EXPECT_NEAR(model->instance->world.m[12], 40 + Agent::kAimReach, 1e-3f);
    EXPECT_NEAR(model->instance->world.m[13], Agent::kGunHeight, 1e-3f);
    EXPECT_NEAR(model->instance->world.m[14], -10, 1e-3f);
    app->GetAgentHandler()->Reset();
}

TEST_F(CharacterVisualTest, TheHeadLookFollowsTheAgentsTargetWithinItsPitchLimits) {
    auto v = Player();
    app->GetAgentHandler()->Reset();
    Agent* agent = app->GetAgentHandler()->AddAgentFor(kHero);
    ASSERT_NE(agent, nullptr);
    M3dMover::HeadLook& look = v->body->mover.headLook;
    // Written to the fields directly, bypassing SetHeadLook and its limits. The 95 therefore stays
    // in the visual, and the update has to clamp what it hands to the mover.
    v->headLook[0] = 20, v->headLook[1] = 95, v->headLook[2] = 5;
    v->Prepare();
    EXPECT_EQ(look.on, 0) << "no target";
    agent->target = 0x7777;
    for (auto [pitch, used] : {std::pair{95.0f, 80.0f}, {-45.0f, -30.0f}, {12.0f, 12.0f}}) {
        v->headLook[1] = pitch;
        v->Prepare();
        EXPECT_EQ(look.on, 1) << pitch;
        EXPECT_EQ(look.angles[0], 20.0f) << pitch;
        EXPECT_EQ(look.angles[1], used) << pitch;
        EXPECT_EQ(look.angles[2], 5.0f) << pitch;
    }
    // Cleared by hand, because it is still 1 from the loop. If it stays 0 after the update,
    // nothing was handed over, although the agent still has a target.
    look.on = 0;
    v->headLook[0] = v->headLook[1] = v->headLook[2] = 0;
    v->Prepare();
    EXPECT_EQ(look.on, 0) << "a head look of all zero is not handed over";
    app->GetAgentHandler()->Reset();
}

}  // namespace

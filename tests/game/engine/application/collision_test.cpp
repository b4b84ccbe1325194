// Contacts with trigger volumes: enter, every contact, kind-16 contacts and exit by flags;
// the reversed collider type; the ACTION key; the agent bump; look-at; saved contacts.
#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/behaviorobject/aBehaviorHandler.h"

namespace {

using Log = std::vector<std::string>;

class CollisionTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ActiveZoneAndGlobalSpace();
        Location(mainLocation, 1, true);
        app->controlledActor = kActor;
        recorder = static_cast<Recorder*>(app->GetBehaviorHandler()->Add(std::make_unique<Recorder>()));
    }
    // A behaviour object that keeps every event handed to the behaviours.
    struct Recorder : aBehaviorObject {
        std::vector<aEvent> given;
        int Translate(aEvent* e) override {
            given.push_back(*e);
            return 0;
        }
    };
    Recorder* recorder = nullptr;
    // The p5 words GameCollider saw, in order.
    std::vector<int> ColliderKinds() const {
        std::vector<int> kinds;
        for (const std::string& line : Slot("GameCollider")) kinds.push_back(std::stoi(line.substr(line.rfind(':') + 1)));
        return kinds;
    }
    std::vector<int> BehaviorCauses() const {
        std::vector<int> causes;
        for (const aEvent& e : recorder->given) causes.push_back(e.cause);
        return causes;
    }
};

TEST_F(CollisionTest, TriggerFlagsOverThreeFramesOfContactThenNone) {
    struct Case {
        int flags;
        int kind;
        std::vector<int> colliderKinds;
        std::vector<int> behaviorCauses;
        bool recordWhileTouching;
    };
    const Case cases[] = {
        {kTriggerEnter | kTriggerExit, 4, {1, 2}, {19, 21}, true},
        {kTriggerEnter | kTriggerEvery, 4, {1, 4, 4}, {19, 20, 20}, true},
        {kTriggerEvery, 4, {4, 4, 4}, {20, 20, 20}, false},
        {kTriggerEnter | kTriggerExit | kTriggerKind16, 16, {1, 16, 16, 2}, {19, 21}, true},
        {kTriggerEnter | kTriggerExit | kTriggerKind16, 4, {1, 2}, {19, 21}, true},  // kind 16 only
        {kTriggerIgnore | kTriggerEnter | kTriggerExit | kTriggerEvery, 4, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags * 100 + c.kind);
        gFrameworkLog.clear();
        recorder->given.clear();
        ClearColliders();
        Events()->Reset();
        Collider(40, kColliderContact, c.flags);
        for (int f = 0; f < 3; ++f) Frame({{40, kActor, c.kind}});
        Frame();
        EXPECT_EQ(Events()->cldExi->GetTop() == 1, c.recordWhileTouching);
        for (int f = 0; f < 4; ++f) Frame();
        EXPECT_EQ(ColliderKinds(), c.colliderKinds);
        EXPECT_EQ(BehaviorCauses(), c.behaviorCauses);
        EXPECT_EQ(Events()->cldExi->GetTop(), 0);
        for (const std::string& line : Slot("GameCollider"))  // p1 the main location, p2 the collider, p3 the actor
            EXPECT_EQ(line.substr(0, line.rfind(':')), "5:GameCollider:100:40:5001");
    }
}

// An automatic camera's choice is carried out by the dispatch after the frame's events and those
// queued for the next one have run. Carried out, it starts the contacts again on its view (the
// areas of fixed views enter again and put their view back). When the story has turned the
// choice off and shown a view of its own by then (in the choice's frame, or in the next one), no
// change comes: a contact that goes on neither ends nor enters again, and one that stops there
// ends once.
TEST_F(CollisionTest, ContactGoesOnThroughACameraChoiceThatTheStoryOvertook) {
    enum { kNot, kInItsFrame, kInTheNextFrame };
    struct Case {
        int flags;
        int overtaken;
        bool touchAfter;
        std::vector<int> colliderKinds;
        int shown;
    };
    const Case cases[] = {
        {kTriggerEnter, kNot, true, {1, 1}, 200},
        {kTriggerEnter | kTriggerExit, kNot, true, {1, 2, 1, 2}, 200},
        {kTriggerEnter, kInItsFrame, true, {1}, 300},
        {kTriggerEnter | kTriggerExit, kInItsFrame, true, {1, 2}, 300},
        {kTriggerEnter, kInTheNextFrame, true, {1}, 300},
        {kTriggerEnter | kTriggerExit, kInTheNextFrame, true, {1, 2}, 300},
        {kTriggerEnter | kTriggerEvery, kInItsFrame, true, {1, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 300},
        {kTriggerEnter | kTriggerExit, kInItsFrame, false, {1, 2}, 300},
        {kTriggerEnter | kTriggerExit, kInTheNextFrame, false, {1, 2}, 300},
    };
    Location(200, 1);
    Location(300, 1);
    autoCamera* cameras = app->GetCameraHandler();
    // The story's rule (a timer here): the choice off and its own view shown.
    auto* zone = static_cast<ScriptZone*>(app->GetZoneHandler()->GetActiveZone());
    zone->onTimer = [&](const aEvent&) {
        cameras->Disable();
        Events()->LocSetAct(300, 0);
    };
    const std::vector<Contact> touch = {{40, kActor, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags * 100 + c.overtaken * 10 + c.touchAfter);
        gFrameworkLog.clear();
        ClearColliders();
        Events()->Reset();
        cameras->Enable(0);
        ASSERT_EQ(Events()->LocSetAct(100, 0), 1);
        mainLocation = 100;
        Collider(40, kColliderContact, c.flags);
        for (int f = 0; f < 3; ++f) Frame(touch);
        // The choice, as the cameras make it after the movement.
        Events()->Trigger(kCauseLocation, 200, 0, 0, 0);
        cameras->queuedLocation = 200, cameras->queuedFrom = 100;
        if (c.overtaken == kInItsFrame) Events()->Trigger(kCauseTimer, 0, 0, 0, 0);
        Frame(touch);
        if (c.overtaken == kInTheNextFrame) Events()->Trigger(kCauseTimer, 0, 0, 0, 0);
        Frame(c.touchAfter ? touch : std::vector<Contact>{});  // its dispatch
        ASSERT_EQ(Locations()->GetActiveMainLocation()->id, c.shown);
        mainLocation = c.shown;
        for (int f = 0; c.touchAfter && f < 5; ++f) {
            if (c.overtaken != kNot) {
                EXPECT_EQ(Events()->cldExi->GetTop(), 1) << "frame " << f << " after the choice's dispatch";
            }
            Frame(touch);
        }
        for (int f = 0; f < 4; ++f) Frame();
        EXPECT_EQ(ColliderKinds(), c.colliderKinds);
        EXPECT_EQ(Events()->cldExi->GetTop(), 0);
    }
    zone->onTimer = nullptr;
}

// Two spaces' hand-over areas that the player touches at once, each handing him over to the
// other space on its enter (a gate between two yards that share their ground): the first enter
// hands him over, and while he stands where it left him the other space's area enters nothing;
// once he moves on, its enter hands him back. A hand-over that places him elsewhere has him
// enter the new space's areas at once.
TEST_F(CollisionTest, AHandOverAreaDoesNotHandBackWhileHeStandsWhereTheOtherLeftHim) {
    struct Case {
        bool placed;  // the hand-over puts him somewhere else
        std::vector<int> spaces;
    };
    // A frame's contacts are answered in the next frame's dispatch, and a change of space drops
    // the contacts queued behind it.
    const Case cases[] = {{false, {5, 6, 6, 6, 6, 6, 5}}, {true, {5, 6, 6, 5, 5, 6, 6}}};
    ScriptZone* five = static_cast<ScriptZone*>(app->GetZoneHandler()->GetZonePtr(5));
    ScriptZone* six = Zone(6);
    six->answer = kEventHandled;
    aVisualObjectBejba* player = Character(kActor, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        float x = 10;
        player->SetPosition(x, 0, 0);
        app->GetZoneHandler()->SetZone(5);
        const auto handOver = [&](int to) {
            return [&, to](const aEvent&) {
                Events()->GameSetSpace(aEvent(kCauseSpace, to, 0, 0));
                if (c.placed) player->SetPosition(x += 1, 0, 0);
            };
        };
        five->onCollider = handOver(6);
        six->onCollider = handOver(5);
        ClearColliders();
        Events()->Reset();
        Collider(40, kColliderContact, kTriggerEnter);
        Collider(41, kColliderContact, kTriggerEnter);
        std::vector<int> spaces;
        for (int f = 0; f < 6; ++f) {
            Frame({{40, kActor, 4}, {41, kActor, 4}});
            spaces.push_back(app->GetZoneHandler()->activeZoneId);
        }
        player->SetPosition(x + 0.5f, 0, 0);  // a step on
        Frame({{40, kActor, 4}, {41, kActor, 4}});
        spaces.push_back(app->GetZoneHandler()->activeZoneId);
        EXPECT_EQ(spaces, c.spaces);
    }
    five->onCollider = six->onCollider = nullptr;
}

TEST_F(CollisionTest, ReversedTypeGivesTheZoneTheActorAsSecondWord) {
    Collider(40, kColliderContactReversed, kTriggerEnter | kTriggerExit);
    Frame({{40, kActor, 4}});
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(Slot("GameCollider"), (Log{"5:GameCollider:100:5001:40:1", "5:GameCollider:100:5001:40:2"}));
}

TEST_F(CollisionTest, NoMainLocationOrUnknownColliderChangesNothing) {
    Collider(40, kColliderContact, kTriggerEnter | kTriggerExit);
    Locations()->SetAllInActive();
    Frame({{40, kActor, 4}});
    Frame();
    EXPECT_EQ(Events()->cldExi->GetTop(), 0);
    Location(300, 1, true);
    mainLocation = 300;
    Frame({{41, kActor, 4}});  // no collider 41: reported, ignored
    Frame();
    EXPECT_STREQ(aErr::LastText(), "aEventHandler::Translate -> Not recognized collide type -> 0");
    EXPECT_TRUE(gFrameworkLog.empty());
}

TEST_F(CollisionTest, ActionPressRaisesOneEventPerPairAndNoneWhileHeld) {
    Collider(40, kColliderContact, kTriggerEnter);
    Collider(41, kColliderContact, kTriggerEnter);
    Character(kActor, 1);
    // Key: up, down (both colliders touched, one of them twice in the frame), held, held, up, down.
    const bool keys[] = {false, true, true, true, false, true, false, false};
    for (bool down : keys) Frame({{40, kActor, 4}, {41, kActor, 4}, {40, kActor, 4}}, down);
    EXPECT_EQ(Slot("GameActionButton"), (Log{"5:GameActionButton:100:40:5001:0", "5:GameActionButton:100:41:5001:0",
                                             "5:GameActionButton:100:40:5001:0", "5:GameActionButton:100:41:5001:0"}));
}

TEST_F(CollisionTest, ActionPressRaisesNothingWithoutControlOnAPageOrForAnotherActor) {
    struct Case {
        int playerControl;
        int page;
        int actor;
        int hold5;
        bool recorded;
    };
    const Case cases[] = {
        {0, 0, kActor, 0, true},   // the actor is not steered by the player
        {1, 1, kActor, 0, true},   // full-screen page: the record is still made
        {1, 0, kActor, 1, true},   // a choice sequence holds the cursor
        {1, 0, 6000, 0, false},    // not the controlled actor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerControl * 1000 + c.page * 100 + c.hold5);
        gFrameworkLog.clear();
        app->GetObjectHandler()->objects.DeleteAll();
        ClearColliders();
        Events()->Reset();
        Collider(40, kColliderContact, kTriggerEnter);
        Character(kActor, c.playerControl);
        Locations()->GetLocationPtr(mainLocation)->puzzle = c.page;
        app->cursorHolds[4] = c.hold5;
        aKeyboardMapper::FindAction(kActionAction)->state = 1;
        Events()->Trigger(kCauseCollision, mainLocation, 40, c.actor, 0, 0, 4, kSpace);
        Events()->DispatchLoop();
        Events()->actionLatch = 1;  // the key went down in the frame that handles the contact
        Events()->DispatchLoop();
        EXPECT_EQ(Events()->cldAction->GetTop() == 1, c.recorded);
        Events()->DispatchLoop();  // would handle an action-button event
        EXPECT_TRUE(Slot("GameActionButton").empty());
    }
    Locations()->GetLocationPtr(mainLocation)->puzzle = 0;
    app->cursorHolds[4] = 0;
}

TEST_F(CollisionTest, IgnoredColliderRaisesNoActionEvent) {
    Collider(40, kColliderContact, kTriggerIgnore);
    Character(kActor, 1);
    Frame({{40, kActor, 4}}, false);
    Frame({{40, kActor, 4}}, true);
    Frame();
    Frame();
    EXPECT_TRUE(gFrameworkLog.empty());
}

TEST_F(CollisionTest, AgentWalkingIntoThePlayerWaitsTwoSeconds) {
    struct Case {
        int command;
        int kind;
        bool bump;
    };
    const Case cases[] = {{kCommandWalk, 2, true}, {kCommandRun, 2, true}, {kCommandWait, 2, false},
                          {kCommandWalk, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command * 10 + c.kind);
        gFrameworkLog.clear();
        app->GetObjectHandler()->objects.DeleteAll();
        ClearColliders();
        Events()->Reset();
        Collider(600, kColliderContact, kTriggerEnter);
        Character(kActor, 1);
        M3dAgent agent;
        agent.queue.push_back({c.command, 0, 0});
        Character(600, 0)->pending = &agent;  // loaded on demand
        Frame({{600, kActor, c.kind}});
        Frame();
        ASSERT_FALSE(agent.queue.empty());
        if (c.bump) {
            EXPECT_EQ(agent.queue.front().kind, kCommandWait);
            EXPECT_EQ(agent.queue.front().mode, 1);
            EXPECT_FLOAT_EQ(agent.queue.front().seconds, 2.0f);
            EXPECT_EQ(agent.queue.size(), 2u);
            EXPECT_EQ(agent.insertAtHead, 0);
            EXPECT_EQ(Slot("GameAgentBump"), (Log{"5:GameAgentBump:100:600:5001:1"}));
        } else {
            EXPECT_EQ(agent.queue.size(), 1u);
            EXPECT_TRUE(Slot("GameAgentBump").empty());
        }
        app->GetObjectHandler()->objects.DeleteAll();
    }
}

TEST_F(CollisionTest, LookAtPointHoldsWhileInContact) {
    M3dCollider* c = Collider(40, kColliderContact, kTriggerEnter);
    c->lookAtOn = 1;
    c->lookAt[0] = 1.5f, c->lookAt[1] = -2.0f, c->lookAt[2] = 3.0f;
    aVisualObjectBejba* actor = Character(kActor, 1);
    M3dAgent character;
    actor->pending = &character;
    Frame({{40, kActor, 4}});
    Frame({{40, kActor, 4}});
    EXPECT_EQ(actor->lookAt, 1);
    EXPECT_FLOAT_EQ(actor->target[0], 1.5f);
    EXPECT_FLOAT_EQ(actor->target[1], -2.0f);
    EXPECT_FLOAT_EQ(actor->target[2], 3.0f);
    for (int f = 0; f < 4; ++f) Frame();
    // The collider reports no exit, but the look-at ends with the contact.
    EXPECT_EQ(actor->lookAt, 0);
}

TEST_F(CollisionTest, SavedContactsReloadAndEndAtTheFirstHeartbeat) {
    M3dCollider* first = Collider(40, kColliderContact, kTriggerEnter | kTriggerExit);
    M3dCollider* second = Collider(41, kColliderContact, kTriggerEnter | kTriggerExit);
    Frame({{40, kActor, 4}, {41, kActor, 4}});
    Frame({{40, kActor, 4}, {41, kActor, 4}});
    ASSERT_EQ(Events()->cldExi->GetTop(), 2);
    {
        aFileIo out;
        ASSERT_TRUE(out.Open("contacts.bin", GENERIC_WRITE));
        ASSERT_TRUE(Events()->LoadSave(&out, 2, 0));
        out.Close();
    }
    Events()->Reset();
    {
        aFileIo in;
        ASSERT_TRUE(in.Open("contacts.bin", GENERIC_READ));
        ASSERT_TRUE(Events()->LoadSave(&in, 1, 0));
    }
    ASSERT_EQ(Events()->cldExi->GetTop(), 2);
    EXPECT_EQ(Events()->cldExi->Get(0)->collider, first);
    EXPECT_EQ(Events()->cldExi->Get(1)->collider, second);
    EXPECT_EQ(Events()->cldExi->Get(1)->colliderId, 41);
    EXPECT_EQ(Events()->cldExi->Get(1)->otherId, kActor);
    EXPECT_EQ(Events()->cldExi->Get(1)->collisionSpace, kSpace);
    gFrameworkLog.clear();
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(Slot("GameCollider"), (Log{"5:GameCollider:100:40:5001:2", "5:GameCollider:100:41:5001:2"}));
    EXPECT_EQ(Events()->cldExi->GetTop(), 0);
}

TEST_F(CollisionTest, ActiveColliderRecordsMatchByIdsAndLocation) {
    aDynArray<aActiveCollider> list;
    aLocation* there = Locations()->GetLocationPtr(mainLocation);
    ASSERT_TRUE(aEventHandler::AddActiveCollider(&list, nullptr, 40, 1, 5, 1, nullptr, 0, kSpace));
    ASSERT_TRUE(aEventHandler::AddActiveCollider(&list, there, 41, 1, 5, 1, nullptr, 0, kSpace));
    EXPECT_EQ(aEventHandler::GetActiveColliderIndex(&list, 0, 40, 1), 0);
    EXPECT_EQ(aEventHandler::GetActiveColliderIndex(&list, 999, 40, 1), 0);  // a null location is any
    EXPECT_EQ(aEventHandler::GetActiveColliderIndex(&list, 100, 41, 1), 1);
    EXPECT_EQ(aEventHandler::GetActiveColliderIndex(&list, 999, 41, 1), -1);
    EXPECT_EQ(aEventHandler::GetActiveColliderIndex(&list, 0, 40, 2), -1);
    EXPECT_EQ(aEventHandler::GetActiveColliderIndex(nullptr, 0, 40, 1), -1);
    EXPECT_EQ(aEventHandler::GetActiveColliderPtr(nullptr, 0, 40, 1), nullptr);
    EXPECT_FALSE(aEventHandler::AddActiveCollider(nullptr, nullptr, 40, 1, 5, 1, nullptr, 0, kSpace));
    list.DeleteAll();
}

}  // namespace

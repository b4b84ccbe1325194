// A whole save of a running game with objects, the bag, story variables, timers and colliders,
// read back by a fresh application whose scripts made the same records again, and saved once
// more: the second file is the first, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework_fixture.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/character/M3dMoverLib.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/application/aGame.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/control/aVar.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace {

namespace pt = platform::testing;

class WorldSaveTest : public FrameworkTest {
protected:
    void SetUp() override {
        pt::UseManualClock(true, 20000);
        FrameworkTest::SetUp();
        std::filesystem::create_directories(dir_ / "DATA" / "SAVE");
        Spaces();
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        pt::UseManualClock(false);
    }
    // The chapter with the global space and space 5, space 5 current.
    void Spaces() {
        Zone(21);
        space5 = Zone(5);
        Zone(22);
        Chapter(3, {5, 22});
        ASSERT_EQ(Events()->GameSetEpizode(aEvent(kCauseChapter, 3)), 1);
        app->GetZoneHandler()->SetZone(5);
    }
    // A fresh application over the same game folder, in the same chapter and space.
    void Restart() {
        delete app;
        app = new aApplication;
        gApplication = app;
        ASSERT_TRUE(app->Init(800, 600));
        gEventHandler = app->GetEventHandler();
        Spaces();
    }
    // What the scripts' set-up makes, the same records every time.
    void Build() {
        aGame* g = app->GetGame();
        aCollisionHandler* ch = app->GetCollisionHandler();
        ASSERT_EQ(ch->AddCollisionSpace(5, ""), 1);
        ch->SetActiveSpace(5, 0);
        ASSERT_TRUE(g->AddAccSph(50001, 1, 0, 1, 2, 3, 4));
        ASSERT_TRUE(g->AddAccBox(50002, 2, 1, 0, 0, 0, 2, 2, 2, 45));
        ASSERT_TRUE(g->VarDefByte(50010, 1));
        ASSERT_TRUE(g->VarDefWord(50011, -2));
        ASSERT_TRUE(g->VarDefDwrd(50012, 3));
        ASSERT_TRUE(g->VarDefFloa(50013, 4.5f));
        ASSERT_TRUE(g->VarDefStrg(50014, "abc"));
        ASSERT_TRUE(g->VarDefVec(50015, 1, 2, 3));
        aObjectHandler* oh = app->GetObjectHandler();
        ASSERT_EQ(oh->AddObject(kBagObject, 0, "bag", "bag", 2), 1);
        ASSERT_EQ(oh->GetObjectPtr(kBagObject)->AddPresentation(), 1);
        ASSERT_TRUE(g->ObjPreAddBag(kBagObject, 0, 0, 0, -1));
        for (int id : {55001, 55002, 55003}) ASSERT_EQ(oh->AddObject(id, 1, "thing", "ico", 2), 1);
        ASSERT_TRUE(g->TimSta(50020, 100));
        ASSERT_TRUE(g->TimSta(50021, 250));
    }
    // What the running game changes.
    void Play() {
        aGame* g = app->GetGame();
        ASSERT_TRUE(g->AccSetOff(50002));
        ASSERT_TRUE(g->AccAddLookAtPoint(50001, 7, 8, 9));
        ASSERT_TRUE(g->ColSetLayOff(5, 3));
        ASSERT_TRUE(g->VarSetByte(50010, 9));
        ASSERT_TRUE(g->VarSetWord(50011, 300));
        ASSERT_TRUE(g->VarSetDwrd(50012, -70000));
        ASSERT_TRUE(g->VarSetFloa(50013, 0.25f));
        ASSERT_TRUE(g->VarSetStrg(50014, "a longer text"));
        ASSERT_TRUE(g->VarSetVec(50015, 4, 5, 6, 7));
        ASSERT_TRUE(g->BagAdd(55002, 0));
        ASSERT_TRUE(g->BagAdd(55001, 0));
        ASSERT_TRUE(g->BagSetObjCli(55002));
        for (int frame = 0; frame < 4; ++frame) {
            pt::AdvanceClock(120);
            PumpMessages();
            Events()->DispatchLoop();
        }
    }
    // The player's character (object 5001), shown, made on first use.
    static constexpr int32_t kHero = kW3dInstanceBase + 1;
    aVisualObjectBejba* Hero() {
        aObjectHandler* oh = app->GetObjectHandler();
        if (!oh->GetObjectPtr(5001)) {
            EXPECT_EQ(oh->AddObject(5001, 0, "hero", "hero", 2), 1);
            aObject* o = oh->GetObjectPtr(5001);
            EXPECT_EQ(o->AddPresentation(), 1);
            EXPECT_EQ(o->AddVisual3D(0, kHero, 3, -1, -1, kVisualCharacter), 1);
            o->ShowAllPresentations();
        }
        return app->GetGame()->GetVisObjBejPtr(5001);
    }
    ScriptZone* space5 = nullptr;
    std::vector<uint8_t> Slot(const char* name) const { return ReadBytes(std::string("DATA/SAVE/") + name + ".vsv"); }
};

TEST_F(WorldSaveTest, AReloadedGameSavesTheSameFileAgain) {
    Build();
    Play();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    const std::vector<uint8_t> first = Slot("save1");
    ASSERT_FALSE(first.empty());
    EXPECT_GT(app->GetTimerHandler()->GetNumOfExe(50020), 0);

    // A fresh application: the scripts set the same records up again, then the game is read.
    Restart();
    Build();
    pt::AdvanceClock(5000);
    ASSERT_TRUE(app->LoadSave("save1", 1));
    EXPECT_EQ(app->GetVariableHandler()->VarGetDwrd(50012), -70000);
    EXPECT_STREQ(app->GetVariableHandler()->VarGetStrg(50014), "a longer text");
    EXPECT_EQ(app->GetGame()->BagGetObj(), 55002);
    EXPECT_FALSE(app->GetGame()->BagIsIn(55003));
    EXPECT_EQ(app->GetCollisionHandler()->GetColliderSpace()->GetCollider(5, 50002)->on, 0);
    ASSERT_TRUE(app->LoadSave("save2", 2));
    EXPECT_EQ(Slot("save2"), first);
}

// A load asked for by an event's handler (a row of the game menu) waits for the end of the
// dispatch: the handler still sees the world it runs in, and the frame update's point after the
// dispatch loads the slot, once. A slot without a save is refused at once.
TEST_F(WorldSaveTest, ALoadAskedForByAnEventsHandlerRunsAfterTheDispatch) {
    Build();
    aGame* g = app->GetGame();
    ASSERT_TRUE(g->GameSave(3));
    ASSERT_TRUE(g->VarSetByte(50010, 9));
    int answer = -1, seen = -1;
    space5->onTimer = [&](const aEvent&) {
        answer = g->GameLoad(3);
        seen = app->GetVariableHandler()->VarGetByte(50010);
    };
    // A timer's event, queued for the next dispatch, and that dispatch.
    auto dispatchTimer = [this] {
        Events()->Trigger(kCauseTimer, 50099, 0, 0, 0);
        Events()->DispatchLoop();
        Events()->DispatchLoop();
    };
    dispatchTimer();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(seen, 9) << "the handler's world is not replaced under it";
    EXPECT_EQ(app->GetVariableHandler()->VarGetByte(50010), 9) << "nothing loaded during the dispatch";
    EXPECT_EQ(app->RunPendingLoad(), 1);
    EXPECT_EQ(app->GetVariableHandler()->VarGetByte(50010), 1) << "the slot's state";
    EXPECT_EQ(app->RunPendingLoad(), -1) << "loaded once";

    for (const int slot : {4, 0, 11}) {
        SCOPED_TRACE(slot);
        space5->onTimer = [&](const aEvent&) { answer = g->GameLoad(slot); };
        dispatchTimer();
        EXPECT_EQ(answer, 0) << "no save in that slot";
        EXPECT_EQ(app->RunPendingLoad(), -1);
    }
    // Outside a dispatch it loads at once.
    ASSERT_TRUE(g->VarSetByte(50010, 7));
    EXPECT_EQ(g->GameLoad(3), 1);
    EXPECT_EQ(app->GetVariableHandler()->VarGetByte(50010), 1);
}

// The player's character shown in the collision space, hurt, turned and moved: its record and
// its place in the collision space come back, and its collider stays out of the space's record.
TEST_F(WorldSaveTest, AReloadedCharacterSavesTheSameFileAgain) {
    W3dSetTables({}, {{kHero, kW3dKindCharacter, kW3dSourceBase + 1, "hero"}});
    auto hero = [this] { return Hero(); };
    Build();
    aVisualObjectBejba* v = hero();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->body, nullptr);
    v->SetPosition(120, 0, -40);
    v->SetOri(135);
    v->SetHealth(40, 6);
    v->permissions[aVisualObjectBejba::kRun] = 0;
    Play();
    ASSERT_TRUE(app->LoadSave("save1", 2));
    const std::vector<uint8_t> first = Slot("save1");

    Restart();
    Build();
    hero();
    pt::AdvanceClock(5000);
    ASSERT_TRUE(app->LoadSave("save1", 1));
    v = hero();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->health, 40.0f);
    EXPECT_EQ(v->deathEventValue, 6);
    EXPECT_EQ(v->permissions[aVisualObjectBejba::kRun], 0);
    EXPECT_EQ(v->currentSpace, 5);
    ASSERT_NE(v->Collider(), nullptr);
    EXPECT_EQ(v->Collider()->position[0], 120.0f);
    ASSERT_TRUE(app->LoadSave("save2", 2));
    EXPECT_EQ(Slot("save2"), first);
    W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
}

// A rule's sequence (walk, then turn with a marked step) saved half-way through the walk and
// loaded by a fresh game: the figure walks on to the walk's target, turns to the turn's heading
// and the marked step's actor event is raised, so that the rule's story goes on.
TEST_F(WorldSaveTest, ASequenceSavedHalfWayGoesOnAfterTheLoadToItsEndAndItsEvent) {
    W3dSetTables({}, {{kHero, kW3dKindCharacter, kW3dSourceBase + 1, "hero"}});
    Build();
    aVisualObjectBejba* v = Hero();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->body, nullptr);
    v->SetPosition(0, 0, 0);
    v->SetOri(0);
    aGame* g = app->GetGame();
    ASSERT_TRUE(g->ActorAddWeiSeq(5001, 1000));
    ASSERT_TRUE(g->ActorSeqAddGoTo(5001, 1000, 0, 0, 50, 1, 0));
    ASSERT_TRUE(g->ActorSeqAddTurn(5001, 1000, 90, 2));
    ASSERT_TRUE(g->ActorSeqPlay(5001, 1000));
    for (int frame = 0; frame < 10; ++frame) v->body->agent.Step(0.1f);
    ASSERT_EQ(v->body->agent.GetCurrentCommand(), kCommandWalk);
    ASSERT_GT(v->body->mover.position[2], 5.0f);
    ASSERT_LT(v->body->mover.position[2], 40.0f) << "half-way";
    ASSERT_TRUE(app->LoadSave("save1", 2));

    Restart();
    Build();
    Hero();
    ASSERT_TRUE(app->LoadSave("save1", 1));
    v = Hero();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->body, nullptr);
    M3dAgent& agent = v->body->agent;
    EXPECT_EQ(agent.GetCurrentCommand(), kCommandWalk) << "the walk is still under way";
    int frames = 0;
    while (agent.IsBusy() && frames < 300) agent.Step(0.1f), ++frames;
    EXPECT_LT(frames, 300);
    EXPECT_NEAR(v->body->mover.position[2], 50.0f, M3dMoverLib::tuning[M3dMoverLib::kArriveDistance] + 0.01f);
    EXPECT_NEAR(v->body->mover.heading, 90.0f, 0.01f);
    aEvent marked;
    ASSERT_EQ(Events()->PeekEvent(marked, kCauseCommandDone, 0, nullptr), 1) << "the marked step's event";
    EXPECT_EQ(marked.p3, (1000 << 16) + (1 << 8) + 5) << "sequence 1000, its second step, a turn";
    W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
}

}  // namespace

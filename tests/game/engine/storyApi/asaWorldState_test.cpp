// Story operations of the chapters and spaces, the timers and the story variables, over the
// application with recording zones; a backend records the calls that one family makes of
// another (sounds, timers, loading progress).
#include <gtest/gtest.h>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aTimer.h"
#include "game/engine/control/aVar.h"
#include "game/engine/storyApi/aStoryApi.h"

namespace {

using Log = std::vector<std::string>;

// Passes every operation to the real bodies and notes the cross-family ones.
class NotingBackend : public aStoryBackend {
public:
    // The call is noted before the real body runs, so the log shows the order in which the
    // operations were entered, nested ones after their caller.
    int SouStoAll(int reason) override {
        calls.push_back("SouStoAll:" + std::to_string(reason));
        return aStoryBackend::SouStoAll(reason);
    }
    // Forwarding matters here: the timers really stop, so a test can check both the logged call
    // and its effect.
    bool TimStoAll() override {
        calls.push_back("TimStoAll");
        return aStoryBackend::TimStoAll();
    }
    // The entry holds both arguments, kind first and then space: "LoaProAddKin:0:3" is kind 0 in
    // space 3.
    int LoaProAddKin(int kind, int space) override {
        calls.push_back("LoaProAddKin:" + std::to_string(kind) + ":" + std::to_string(space));
        return aStoryBackend::LoaProAddKin(kind, space);
    }
    Log calls;
};

// The backend is a member of the fixture and is installed by address, so it has to be taken out
// again before the fixture object is destroyed.
class StoryWorldTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        aStoryBackend::Install(&backend);
        game = app->GetGame();
    }
    void TearDown() override {
        aStoryBackend::Install(nullptr);
        SpineTest::TearDown();
    }
    // The chapter is registered directly in the zone handler's list, bypassing the factories that
    // AddEpizode goes through; this lets a test use any id. The list receives the raw pointer and
    // nothing here deletes it.
    RecordingChapter* AddChapter(int id) {
        auto* chapter = new RecordingChapter;
        chapter->Init(id, "chapter", 1);
        app->GetZoneHandler()->chapters.Add(chapter);
        return chapter;
    }
    NotingBackend backend;
    aGame* game = nullptr;
};

// Both arguments travel in the event: the chapter id becomes p1 and the second argument p2, so
// SetEpizode(3, 44) gives 3, 44, 0. The change itself waits for a dispatch.
TEST_F(StoryWorldTest, SetEpizodeStopsSoundsAndTimersAndQueuesTheChangeOnTheActiveQueue) {
    AddZone(21, 0, true);
    AddChapter(3);
    ASSERT_TRUE(game->TimSta(210001, 100));
    EXPECT_TRUE(game->SetEpizode(3, 44));
    // The whole log is compared, which fixes the order (sounds, then timers), the reason 8 and the
    // absence of further noted calls.
    EXPECT_EQ(backend.calls, (Log{"SouStoAll:8", "TimStoAll"}));
    EXPECT_FALSE(game->TimIsAct(210001));
    ASSERT_EQ(Events()->queueAct->GetTop(), 1);
    const aEvent* e = Events()->queueAct->Get(0);
    EXPECT_EQ((std::vector<int>{e->cause, e->p1, e->p2, e->p3}), (std::vector<int>{kCauseChapter, 3, 44, 0}));
    EXPECT_EQ(Events()->queuePas->GetTop(), 0);

    // A chapter that is not registered stops nothing.
    backend.calls.clear();
    // The id can be started again because the first change stopped it. The queue still holds one
    // event afterwards, the one from the accepted call, as nothing has been dispatched in between.
    ASSERT_TRUE(game->TimSta(210001, 100));
    EXPECT_FALSE(game->SetEpizode(9, 1));
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_TRUE(game->TimIsAct(210001));
    EXPECT_EQ(Events()->queueAct->GetTop(), 1);
}

// The request is queued while DispatchLoop is running. It goes to the active queue, which the loop
// still works through before it returns, so a single call is enough to make chapter 3 active.
TEST_F(StoryWorldTest, SetEpizodeFromACallbackTakesEffectInTheSameDispatch) {
    RecordingZone* zone = AddZone(21, kEventHandled, true);
    AddChapter(3);
    // Only the timer event asks for the change; other events that reach this zone must not queue
    // another one.
    zone->during = [](RecordingZone&, const aEvent& e) {
        if (e.cause == kCauseTimer) gApplication->GetGame()->SetEpizode(3, 0);
    };
    Events()->TriggerActive(aEvent(kCauseTimer, 1));
    Events()->DispatchLoop();
    EXPECT_EQ(app->GetZoneHandler()->activeEpizodeId, 3);
}

TEST_F(StoryWorldTest, SetSpaceHandsTheChangeOverAtOnceWithoutQueuing) {
    // The same result is expected whether space 21 is active beforehand or merely registered.
    for (const bool anActiveSpace : {false, true}) {
        SCOPED_TRACE(anActiveSpace);
        gScriptLog.clear();
        aZoneHandler* zh = app->GetZoneHandler();
        // Both passes share one fixture, so the zones, the active zone and the log are reset by
        // hand. Otherwise the second pass would start with space 5 active and with the first
        // pass's entries in the log.
        zh->zones.DeleteAll();
        zh->zones.Grow(10);
        zh->activeZone = nullptr;
        zh->activeZoneId = 0;
        AddZone(21, 0, anActiveSpace);
        AddZone(5, 0);
        // A pending event gives the change something to throw away; with empty queues the check
        // for zero below would prove nothing.
        Events()->TriggerActive(aEvent(kCauseRta, 1));
        EXPECT_TRUE(game->SetSpace(5, 77));
        // The space's callback, then the global space's (5 did not answer "handled").
        EXPECT_EQ(gScriptLog, (Log{"5:GameSetSpace:11:77", "21:GameSetSpace:11:77"}));
        EXPECT_EQ(zh->activeZoneId, 5);
        EXPECT_EQ(Events()->queueAct->GetTop() + Events()->queuePas->GetTop(), 0)
            << "the change empties the queues and queues nothing";
    }
}

// The log entry appears without any dispatch, and both queues stay empty, so the chapter is called
// directly. The unknown id 6 adds no entry.
TEST_F(StoryWorldTest, EpiUseCalCallsTheChapterAtOnceAndIgnoresUnknownChapters) {
    AddChapter(2);
    game->EpiUseCal(2, 105);
    game->EpiUseCal(6, 105);
    EXPECT_EQ(gScriptLog, (Log{"chapter 2:2"}));
    EXPECT_EQ(Events()->queueAct->GetTop() + Events()->queuePas->GetTop(), 0);
}

// Each refusal has its own cause: an id already registered, an id the factory has no chapter for,
// a space already in the chapter, an unknown chapter (5) and an unknown space (6).
TEST_F(StoryWorldTest, ChaptersAndSpacesRegisterThroughTheFactories) {
    EXPECT_TRUE(game->AddEpizode(2, "Two", 3));
    EXPECT_FALSE(game->AddEpizode(2, "Again", 3));
    EXPECT_FALSE(game->AddEpizode(99, "No such chapter", 1));
    EXPECT_TRUE(game->AddSpace(4, "Four", "04", 101, 1));
    EXPECT_FALSE(game->AddSpace(4, "Four", "04", 101, 1));
    EXPECT_EQ(game->GetEpizodeCD(2), 3);
    EXPECT_EQ(game->GetEpizodeCD(7), 0);
    EXPECT_TRUE(game->EpiAddSpa(2, 4));
    EXPECT_FALSE(game->EpiAddSpa(2, 4)) << "a space is in a chapter once";
    EXPECT_FALSE(game->EpiAddSpa(5, 4));
    EXPECT_FALSE(game->EpiAddSpa(2, 6));
    // The refused EpiAddSpa calls must leave the chapter unchanged, so it still holds one space.
    EXPECT_EQ(app->GetZoneHandler()->GetEpizodePtr(2)->GetZoneCount(), 1);
    EXPECT_TRUE(game->SetEpizodeId(2));
    EXPECT_TRUE(game->SetZone(4));
    EXPECT_EQ(game->GetEpizode(), 2);
    EXPECT_EQ(game->GetSpace(), 4);
}

TEST_F(StoryWorldTest, TimerOperationsForwardAndReportWithoutAHandler) {
    EXPECT_TRUE(game->TimSta(10001, 100));
    EXPECT_FALSE(game->TimSta(10001, 50)) << "the id runs";
    // No dispatch has run since the start, so the timer has not been executed yet.
    EXPECT_EQ(game->TimGetNumOfExe(10001), 0);
    EXPECT_TRUE(game->TimIsAct(10001));
    EXPECT_TRUE(game->TimSto(10001));
    EXPECT_FALSE(game->TimSto(10001));
    EXPECT_FALSE(game->TimIsAct(10001));

    // The handler is set aside and put back at the end for the tear-down. Only EXPECT checks may
    // stand in between, because a failing ASSERT would leave the test before the pointer is
    // restored.
    aTimer* timers = app->timerHandler;
    app->timerHandler = nullptr;
    EXPECT_FALSE(game->TimSta(10002, 100));
    EXPECT_STREQ(aErr::LastText(), "aStoryApi::TimSta -> app->GetTimerHandler() == NULL");
    EXPECT_EQ(game->TimGetEla(10002), 0);
    EXPECT_FALSE(game->TimStoAll());
    EXPECT_STREQ(aErr::LastText(), "aStoryApi::TimStoAll -> app->GetTimerHandler() == NULL");
    // The count is taken after the reports provoked above, so the comparison covers TimIsAct
    // alone.
    const unsigned reports = aErr::ReportCount();
    EXPECT_FALSE(game->TimIsAct(10002));
    EXPECT_EQ(aErr::ReportCount(), reports) << "TimIsAct reports nothing";
    app->timerHandler = timers;
}

// Three definitions are made and the second is refused, yet three progress entries appear, each
// for kind 0 and the active space 3.
TEST_F(StoryWorldTest, VariableDefinitionsCountTowardsTheLoadingProgressEvenWhenRefused) {
    AddZone(21, 0);
    AddZone(3, 0, true);
    EXPECT_TRUE(game->VarDefByte(30001, 4));
    EXPECT_FALSE(game->VarDefByte(30001, 9));
    // Ids are checked per type: 30001 is already a byte variable, and a vector of the same id is
    // still accepted. The byte keeps its own value beside it.
    EXPECT_TRUE(game->VarDefVec(30001, 1, 2, 3));
    EXPECT_TRUE(game->VarSetByte(30001, 6));
    EXPECT_EQ(game->VarGetByte(30001), 6);
    EXPECT_EQ(backend.calls, (Log{"LoaProAddKin:0:3", "LoaProAddKin:0:3", "LoaProAddKin:0:3"}))
        << "setting and reading do not count";
    EXPECT_TRUE(game->VarSetVec(30001, 4, 5, 6, 7));
    // The form with three values leaves w alone: after 4, 5, 6, 7 and then 8, 9, 10 the vector
    // reads 8, 9, 10, 7.
    EXPECT_TRUE(game->VarSetVec(30001, 8, 9, 10));
    const aVarVec4 v = game->VarGetVec(30001);
    EXPECT_EQ((std::vector<float>{v.x, v.y, v.z, v.w}), (std::vector<float>{8, 9, 10, 7}));
    const aVarVec4 unknown = game->VarGetVec(30002);
    EXPECT_EQ((std::vector<float>{unknown.x, unknown.y, unknown.z, unknown.w}), (std::vector<float>{0, 0, 0, 0}));
    // An unknown string id gives a null pointer, while a missing handler gives an empty string
    // below; callers have to cope with both.
    EXPECT_EQ(game->VarGetStrg(30002), nullptr);

    // Without the handler: neutral values and no progress.
    aVar* vars = app->variableHandler;
    // As with the timers, only EXPECT checks follow until the handler is back in place.
    app->variableHandler = nullptr;
    backend.calls.clear();
    EXPECT_FALSE(game->VarDefDwrd(30003, 1));
    EXPECT_STREQ(game->VarGetStrg(30001), "");
    EXPECT_EQ(game->VarGetFloa(30001), 0.0f);
    EXPECT_TRUE(backend.calls.empty());
    app->variableHandler = vars;
}

}  // namespace

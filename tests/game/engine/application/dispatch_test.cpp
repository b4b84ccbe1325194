// The event queues and the dispatch: trigger kinds, the frame boundary, quit, the fall-back to
// the global space, text commands, timer events.
#include <gtest/gtest.h>

#include "game/engine/application/aGame.h"
#include "game/engine/base/aFilIO.h"
#include "platform/kernel/file.h"
#include "game/engine/control/aTimer.h"
#include "platform/win/window.h"
#include "spine_fixture.h"

namespace {

using Log = std::vector<std::string>;

class DispatchTest : public SpineTest {};

// A dispatch drains the active queue and then swaps it with the passive one. Trigger fills the
// passive queue, so its events run one DispatchLoop later; TriggerActive fills the queue being
// drained.
TEST_F(DispatchTest, PassiveEventsWaitForTheNextFrameActiveOnesRunInThisOne) {
    RecordingZone* zone = AddZone(21, kEventHandled, true);
    // Runs in the middle of the drain. Timer 200 joins the active queue behind timer 2, which is
    // already waiting there, so the order is 1, 2, 200; timer 100 has to wait for the next swap.
    zone->during = [](RecordingZone&, const aEvent& e) {
        if (e.p1 == 1) {
            gEventHandler->Trigger(kCauseTimer, 100, 0, 0, 0);
            gEventHandler->TriggerActive(aEvent(kCauseTimer, 200));
        }
    };
    Events()->Trigger(kCauseTimer, 1, 0, 0, 0);
    Events()->Trigger(kCauseTimer, 2, 0, 0, 0);
    Events()->DispatchLoop();  // the frame that queued them: nothing yet
    EXPECT_TRUE(gScriptLog.empty());
    Events()->DispatchLoop();
    EXPECT_EQ(gScriptLog, (Log{"21:GameTimer:2:1", "21:GameTimer:2:2", "21:GameTimer:2:200"}));
    gScriptLog.clear();
    Events()->DispatchLoop();
    EXPECT_EQ(gScriptLog, (Log{"21:GameTimer:2:100"}));
}

TEST_F(DispatchTest, ANestedFrameInsideACallbackLeavesTheQueuesToTheOuterDispatch) {
    RecordingZone* zone = AddZone(21, kEventHandled, true);
    // Timer 1's callback waits: its nested frames run the dispatch again.
    zone->during = [](RecordingZone&, const aEvent& e) {
        if (e.p1 == 1) {
            gEventHandler->Trigger(kCauseTimer, 100, 0, 0, 0);
            // These calls must neither drain nor swap. If they did, the first would run timer 2
            // and swap, and the second would run timer 100, which would then show up in the first
            // log checked below.
            for (int frame = 0; frame < 3; ++frame) gEventHandler->DispatchLoop();
        }
    };
    Events()->Trigger(kCauseTimer, 1, 0, 0, 0);
    Events()->Trigger(kCauseTimer, 2, 0, 0, 0);
    Events()->DispatchLoop();
    Events()->DispatchLoop();
    EXPECT_EQ(gScriptLog, (Log{"21:GameTimer:2:1", "21:GameTimer:2:2"})) << "each once, in order";
    gScriptLog.clear();
    Events()->DispatchLoop();
    EXPECT_EQ(gScriptLog, (Log{"21:GameTimer:2:100"})) << "what the wait queued comes in the next frame";
}

TEST_F(DispatchTest, QuitStopsTheDispatchWithTheQueuesUnswapped) {
    AddZone(21, kEventHandled, true);
    Events()->TriggerActive(aEvent(kCauseTimer, 1));
    Events()->TriggerActive(aEvent(kCauseQuit));
    Events()->TriggerActive(aEvent(kCauseTimer, 2));
    Events()->Trigger(kCauseTimer, 3, 0, 0, 0);
    // Kept to detect a swap: after one, queueAct would point to the other array.
    aDynArray<aEvent>* active = Events()->queueAct;
    Events()->DispatchLoop();
    EXPECT_EQ(gScriptLog, (Log{"21:GameTimer:2:1"}));
    EXPECT_EQ(Events()->queueAct, active);
    // Timer 1 and the quit event have left the queue. Timer 2, which stood behind the quit, stays
    // unrun, and timer 3 is still in the passive queue.
    ASSERT_EQ(active->GetTop(), 1);
    EXPECT_EQ(active->Get(0)->p1, 2);
    EXPECT_EQ(Events()->queuePas->GetTop(), 1);
    MSG m;
    // PM_REMOVE takes the quit message out of the thread's message queue, so a later test that
    // peeks does not find it. Its wParam is the exit code, here 0.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 0u);
}

// The answer kEventHandled ends the search; any other value, whether 0, positive or negative,
// passes the event on to zone 21. Log entries read zone, callback, cause and then a word of the
// event.
TEST_F(DispatchTest, UnhandledZoneCallbacksFallBackToTheGlobalSpace) {
    struct Case {
        int activeId;
        int answer;
        Log seen;
    };
    const Case cases[] = {
        {3, kEventHandled, {"3:GameRta:5:9"}},
        {3, 0, {"3:GameRta:5:9", "21:GameRta:5:9"}},
        {3, 1, {"3:GameRta:5:9", "21:GameRta:5:9"}},
        {3, -7, {"3:GameRta:5:9", "21:GameRta:5:9"}},
        {21, 0, {"21:GameRta:5:9", "21:GameRta:5:9"}},  // the global space runs twice
    };
    for (const Case& c : cases) {
        gScriptLog.clear();
        aZoneHandler* zh = app->GetZoneHandler();
        // Zone 21 is added again in each case, so the zones of the case before have to go first.
        zh->zones.DeleteAll();
        zh->zones.Grow(10);
        // When the active zone handles the event, zone 21 gets a different answer, so a result of
        // kEventHandled can come from the active zone alone. In the other cases both zones answer
        // alike, and the result does not show whose answer was returned.
        AddZone(21, c.answer == kEventHandled ? 0 : c.answer);
        if (c.activeId != 21) AddZone(c.activeId, c.answer);
        zh->SetZone(c.activeId);
        aEvent e(kCauseRta, 9);
        const int result = Events()->Translate(e);
        EXPECT_EQ(gScriptLog, c.seen) << c.activeId << " answers " << c.answer;
        EXPECT_EQ(result, c.answer == kEventHandled ? kEventHandled : c.answer);
    }
}

// Zone 4 is active and answers handled, so zone 21 is not asked. The count of executions must
// still go from 0 to 1, which means it cannot depend on the fall-back being reached.
TEST_F(DispatchTest, AHandledTimerTickStillCountsItsExecution) {
    AddZone(21, 0);
    AddZone(4, kEventHandled, true);
    ASSERT_EQ(app->GetTimerHandler()->StartTimer(7, 100), 1);
    aEvent tick(kCauseTimer, 7);
    EXPECT_EQ(Events()->Translate(tick), kEventHandled);
    EXPECT_EQ(gScriptLog, (Log{"4:GameTimer:2:7"}));
    EXPECT_EQ(app->GetTimerHandler()->GetNumOfExe(7), 1);
}

TEST_F(DispatchTest, TextCommandLocSetActRunsTheLocationChangeSteps) {
    // A script queues a marker for the next frame; a location change in this dispatch drains
    // the swapped queue too, so the marker then runs at once.
    struct Case {
        std::vector<const char*> texts;
        bool changePending;
    };
    // The command name is matched with its case and needs a number after it. The request is judged
    // once the drain is over, so the last text command decides: "Other 1" behind a valid LocSetAct
    // leaves no change pending.
    const Case cases[] = {
        {{"LocSetAct 30512"}, true},
        {{"locsetact 30512"}, false},
        {{"LocSetAct"}, false},
        {{"Other 30512"}, false},
        {{"LocSetAct 30512", "Other 1"}, false},  // a later command clears the request
        {{}, false},
    };
    for (const Case& c : cases) {
        gScriptLog.clear();
        // Where no change is pending, the marker timer 2 is still queued when the case ends;
        // without the reset it would run in the next case.
        Events()->Reset();
        app->GetZoneHandler()->zones.DeleteAll();
        app->GetZoneHandler()->zones.Grow(10);
        RecordingZone* zone = AddZone(21, kEventHandled, true);
        zone->during = [](RecordingZone&, const aEvent& e) {
            if (e.p1 == 1) gEventHandler->Trigger(kCauseTimer, 2, 0, 0, 0);
        };
        // Timer 1 must stand ahead of the commands so that its callback has queued the marker
        // before the drain ends. The marker in the log is the sign that the change steps ran; the
        // location itself is not checked.
        Events()->TriggerActive(aEvent(kCauseTimer, 1));
        for (const char* t : c.texts) {
            aEvent command(kCauseTextCommand);
            command.text.Assign(t);
            Events()->TriggerActive(command);
        }
        Events()->DispatchLoop();
        const Log expected = c.changePending ? Log{"21:GameTimer:2:1", "21:GameTimer:2:2"}
                                             : Log{"21:GameTimer:2:1"};
        EXPECT_EQ(gScriptLog, expected) << (c.texts.empty() ? "(none)" : c.texts[0]);
    }
}

// The same marker as in the text command test: timer 2 is queued for the next frame and runs in
// this dispatch because the location event makes it drain the swapped queue as well.
TEST_F(DispatchTest, ALocationEventMakesTheDispatchRunTheChangeSteps) {
    RecordingZone* zone = AddZone(21, kEventHandled, true);
    zone->during = [](RecordingZone&, const aEvent& e) {
        if (e.p1 == 1) gEventHandler->Trigger(kCauseTimer, 2, 0, 0, 0);
    };
    Events()->TriggerActive(aEvent(kCauseTimer, 1));
    Events()->TriggerActive(aEvent(kCauseLocation, 0));
    Events()->DispatchLoop();
    EXPECT_EQ(gScriptLog, (Log{"21:GameTimer:2:1", "21:GameTimer:2:2"}));
}

TEST_F(DispatchTest, ASpaceChangeIsCarriedOutAfterTheDrain) {
    AddZone(21, 0, true);
    AddZone(5, 0);
    // The space event is queued ahead of the timer, yet the timer still goes to zone 21, once as
    // the active zone and once as the global space. A change made at once would have logged the
    // timer for zone 5.
    Events()->TriggerActive(aEvent(kCauseSpace, 5, 0, 33));
    Events()->TriggerActive(aEvent(kCauseTimer, 1));
    Events()->DispatchLoop();
    // Zone 5 does not answer "handled": the global space's GameSetSpace runs after it.
    EXPECT_EQ(gScriptLog, (Log{"21:GameTimer:2:1", "21:GameTimer:2:1", "5:GameSetSpace:11:33",
                               "21:GameSetSpace:11:33"}));
    EXPECT_EQ(app->GetZoneHandler()->activeZoneId, 5);
}

TEST_F(DispatchTest, RemoveTimerEventsKeepsOtherTimersAndOtherTicks) {
    Events()->TriggerActive(aEvent(kCauseTimer, 7));
    Events()->TriggerActive(aEvent(kCauseTimer, 8));
    Events()->TriggerActive(aEvent(kCauseTimer, 7, 1));  // p2 set: not a plain tick
    Events()->Trigger(kCauseTimer, 7, 0, 0, 0);
    Events()->Trigger(kCauseRta, 7, 0, 0, 0);
    Events()->Trigger(kCauseTimer, 7, 0, 0, 0, 0, 0, 5);  // p7 set
    // Two plain ticks of timer 7 are removed, one from each queue, yet the result is 1, so it is
    // not a count of removed events. The remaining events keep their order.
    EXPECT_EQ(Events()->RemoveTimerEvents(7), 1);
    auto causes = [](aDynArray<aEvent>* q) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < q->GetTop(); ++i) out.push_back({q->Get(i)->cause, q->Get(i)->p1});
        return out;
    };
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(causes(Events()->queueAct), (V{{2, 8}, {2, 7}}));
    EXPECT_EQ(causes(Events()->queuePas), (V{{5, 7}, {2, 7}}));
}

// Zone 21 is active and answers 0, so a result of -1 cannot be a zone's answer, and the empty log
// shows that no callback ran.
TEST_F(DispatchTest, CausesOutsideTheTableAreDroppedWithMinusOne) {
    AddZone(21, 0, true);
    for (int cause : {0, 19, 20, 27, 33, 35, 99, 0x40000000}) {
        aEvent e(cause, 1);
        EXPECT_EQ(Events()->Translate(e), -1) << cause;
    }
    EXPECT_TRUE(gScriptLog.empty());
}

// The first word selects the chapter by its id, and the chapter's answer, 7, comes back unchanged.
// An unknown id gives 0. Zone 21 is active but sees neither call, so there is no fall-back here.
TEST_F(DispatchTest, ChapterCallsGoToTheChapterOnly) {
    AddZone(21, 0, true);
    auto* chapter = new RecordingChapter;
    chapter->Init(3, "three", 1);
    app->GetZoneHandler()->chapters.Add(chapter);
    aEvent call(kCauseChapterCall, 3);
    EXPECT_EQ(Events()->Translate(call), 7);
    aEvent missing(kCauseChapterCall, 4);
    EXPECT_EQ(Events()->Translate(missing), 0);
    EXPECT_EQ(gScriptLog, (Log{"chapter 3:3"}));
}

TEST_F(DispatchTest, EventCopiesShareTheirText) {
    aEvent a(kCauseTextCommand, 1, 2, 3, 4, 5, 6, 7, 8);
    a.text.Assign("hello");
    {
        // The copy adds a reference instead of duplicating the characters, and its end at the
        // close of the block gives the reference back.
        aEvent b = a;
        EXPECT_EQ(a.text.RefCount(), 2);
        EXPECT_EQ(b.p8, 8);
        EXPECT_STREQ(b.text.Text(), "hello");
    }
    EXPECT_EQ(a.text.RefCount(), 1);
    Events()->Trigger(a);
    EXPECT_EQ(a.text.RefCount(), 2) << "the queued copy shares the text";
    // Emptying the queue destroys the queued copy, which must release its share of the text.
    Events()->Reset();
    EXPECT_EQ(a.text.RefCount(), 1);
    EXPECT_EQ(Events()->Trigger(kCauseWidget, 1, 2, 3, 4, 5, 6, 99, 8), 1);
    EXPECT_EQ(Events()->queuePas->Get(0)->p7, 0) << "the widget form drops the seventh word";
    EXPECT_EQ(Events()->queuePas->Get(0)->p8, 8);
}

// The third argument decides whether the found event is removed (1) or left in place (0). Event 2
// is queued first but found second, since the active queue is searched before the passive one. The
// peek with 0 leaves it for the next call, and after that nothing is left.
TEST_F(DispatchTest, PeekEventFindsInActiveThenPassiveQueue) {
    Events()->Trigger(kCauseSoundEnd, 2, 0, 0, 0);
    Events()->TriggerActive(aEvent(kCauseSoundEnd, 1));
    aEvent out;
    EXPECT_EQ(Events()->PeekEvent(out, kCauseSoundEnd, 1, nullptr), 1);
    EXPECT_EQ(out.p1, 1);
    EXPECT_EQ(Events()->PeekEvent(out, kCauseSoundEnd, 0, nullptr), 1);
    EXPECT_EQ(out.p1, 2);
    EXPECT_EQ(Events()->PeekEvent(out, kCauseSoundEnd, 1, nullptr), 1);
    EXPECT_EQ(Events()->PeekEvent(out, kCauseSoundEnd, 1, nullptr), 0);
}

}  // namespace

namespace {

class EventSaveTest : public SpineTest {};

// LoadSave writes with mode 2 and reads with mode 1. The passive queue is stored before the active
// one.
TEST_F(EventSaveTest, TheHandlerBlockReloadsItsQueuesInOrder) {
    aEventHandler& saved = *Events();
    saved.Trigger(kCauseTimer, 1, 2, 3, 4, 5, 6, 7);
    aEvent withText(kCauseTextCommand, 9);
    withText.text.Assign("LocSetAct 30512");
    saved.Trigger(withText);
    // A negative last word checks that the sign survives the file.
    saved.TriggerActive(aEvent(kCauseRta, 5, 0, 0, 0, 0, 0, 0, -8));
    saved.actionHeld = 1;
    saved.locationLeft = 30100;
    {
        aFileIo out;
        ASSERT_TRUE(out.Open("events.sav", GENERIC_WRITE));
        ASSERT_TRUE(saved.LoadSave(&out, 2, 0));
    }
    // 4 + 2 x (36 + 4 + text + 1), 4 + (36 + 4 + 1), two empty collider lists, four words.
    EXPECT_EQ(ReadBytes("events.sav").size(), 4u + (41 + 56) + 4 + 41 + 4 + 4 + 16);

    aEventHandler loaded;
    loaded.Init();
    // The load has to empty the queues before filling them; otherwise this event would make the
    // passive queue hold three events instead of two.
    loaded.Trigger(kCauseQuit, 0, 0, 0, 0);  // replaced by the load
    {
        aFileIo in;
        ASSERT_TRUE(in.Open("events.sav", GENERIC_READ));
        ASSERT_TRUE(loaded.LoadSave(&in, 1, 0));
    }
    ASSERT_EQ(loaded.queuePas->GetTop(), 2);
    ASSERT_EQ(loaded.queueAct->GetTop(), 1);
    const aEvent* first = loaded.queuePas->Get(0);
    EXPECT_EQ(first->cause, kCauseTimer);
    EXPECT_EQ(first->p7, 7);
    EXPECT_FALSE(first->text.IsNull()) << "a loaded event always has a text";
    EXPECT_STREQ(first->text.Text(), "");
    EXPECT_STREQ(loaded.queuePas->Get(1)->text.Text(), "LocSetAct 30512");
    EXPECT_EQ(loaded.queueAct->Get(0)->p8, -8);
    EXPECT_EQ(loaded.actionHeld, 1);
    EXPECT_EQ(loaded.locationLeft, 30100);
    // Nothing in this test sets bumpSwitch, so this is its value in an untouched handler, and it
    // must still be 1 after the load.
    EXPECT_EQ(loaded.bumpSwitch, 1);
}

TEST_F(EventSaveTest, ACutBlockFailsTheLoad) {
    Events()->Trigger(kCauseTimer, 1, 0, 0, 0);
    {
        aFileIo out;
        ASSERT_TRUE(out.Open("events.sav", GENERIC_WRITE));
        ASSERT_TRUE(Events()->LoadSave(&out, 2, 0));
    }
    std::vector<uint8_t> bytes = ReadBytes("events.sav");
    // The full block starts with a 4-byte count and the 36 bytes of the event's words. Cutting at
    // 20 leaves a count that promises one event and just 16 bytes of it, so the load runs out of
    // data inside the record and must report failure.
    bytes.resize(20);
    WriteBytes("cut.sav", bytes);
    aEventHandler loaded;
    loaded.Init();
    aFileIo in;
    ASSERT_TRUE(in.Open("cut.sav", GENERIC_READ));
    EXPECT_FALSE(loaded.LoadSave(&in, 1, 0));
    // A null file is refused with the same false result, even on a handler that is in use.
    EXPECT_FALSE(Events()->LoadSave(nullptr, 1, 0));
}

}  // namespace

// Script timers: window timers on the main window delivered through the message pump, the
// removal of a stopped timer's queued events, refused starts, and the save section.
#include <gtest/gtest.h>

#include "game/engine/control/aTimer.h"
#include "game/engine/proj/ekglEngine.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "section_fixture.h"

namespace pt = platform::testing;

namespace {

using Log = std::vector<std::string>;

class ScriptTimerTest : public SectionTest {
protected:
    void SetUp() override {
        pt::UseManualClock(true, 10000);
        SectionTest::SetUp();
        AddZone(21, 0);
        AddZone(4, kEventHandled, true);
    }
    void TearDown() override {
        SectionTest::TearDown();
        pt::UseManualClock(false);
    }
    aTimer* Timers() { return app->GetTimerHandler(); }
    // The clock moves on and the pump turns due timers into events on the passive queue; the
    // dispatch of the next frame hands them to the zones.
    void Frame(int ms) {
        pt::AdvanceClock(ms);
        PumpMessages();
        Events()->DispatchLoop();
        Events()->DispatchLoop();
    }
    std::vector<int> Queued() {
        std::vector<int> ids;
        for (aDynArray<aEvent>* q : {Events()->queueAct, Events()->queuePas})
            for (int i = 0; i < q->GetTop(); ++i)
                if (q->Get(i)->cause == kCauseTimer) ids.push_back(q->Get(i)->p1);
        return ids;
    }
    std::function<int(aFileIo*, int)> Section(int restart) {
        return [this, restart](aFileIo* f, int mode) {
            return Timers()->LoadSave(f, mode, int(GetTickCount()), restart);
        };
    }
};

TEST_F(ScriptTimerTest, TicksArriveThroughThePumpAtMostOnePendingPerTimer) {
    ASSERT_EQ(Timers()->StartTimer(5, 100), 1);
    ASSERT_EQ(Timers()->StartTimer(6, 30), 1);
    pt::AdvanceClock(99);
    PumpMessages();
    EXPECT_EQ(Queued(), (std::vector<int>{6})) << "only the due timer ticks";
    Frame(0);
    gScriptLog.clear();
    // A long frame: several periods have passed, one tick of each is delivered.
    Frame(1000);
    EXPECT_EQ(gScriptLog, (Log{"4:GameTimer:2:5", "4:GameTimer:2:6"}));
    EXPECT_EQ(Timers()->GetNumOfExe(5), 1);
    EXPECT_EQ(Timers()->GetNumOfExe(6), 2);
    EXPECT_EQ(Timers()->GetElapsedTime(5), 1099u);
}

TEST_F(ScriptTimerTest, StoppingATimerRemovesItsQueuedTicksAndKeepsTheOthers) {
    ASSERT_EQ(Timers()->StartTimer(5, 100), 1);
    ASSERT_EQ(Timers()->StartTimer(6, 100), 1);
    pt::AdvanceClock(100);
    PumpMessages();
    ASSERT_EQ(Queued(), (std::vector<int>{5, 6}));
    EXPECT_EQ(Timers()->StopTimer(5), 1);
    EXPECT_EQ(Queued(), (std::vector<int>{6}));
    Frame(0);
    Frame(500);
    EXPECT_EQ(gScriptLog, (Log{"4:GameTimer:2:6", "4:GameTimer:2:6"})) << "no callback for 5 afterwards";
    EXPECT_EQ(Timers()->StopTimer(5), 0);
    EXPECT_EQ(Timers()->IsRunning(5), 0);
    // Started again, it counts from 0 and measures from the new start.
    ASSERT_EQ(Timers()->StartTimer(5, 100), 1);
    EXPECT_EQ(Timers()->GetNumOfExe(5), 0);
    EXPECT_EQ(Timers()->GetElapsedTime(5), 0u);
    EXPECT_EQ(Timers()->StopAll(), 1);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Timers()->timers.GetTop(), 0);
}

TEST_F(ScriptTimerTest, ADuplicateOrImpossibleStartIsRefusedAndLeavesNoRecord) {
    ASSERT_EQ(Timers()->StartTimer(5, 100), 1);
    Frame(100);
    pt::AdvanceClock(30);
    EXPECT_EQ(Timers()->StartTimer(5, 10), 0);
    EXPECT_EQ(Timers()->GetElapsedTime(5), 130u) << "the running timer keeps its start";
    EXPECT_EQ(Timers()->GetNumOfExe(5), 1);
    Frame(60);
    EXPECT_EQ(Timers()->GetNumOfExe(5), 1) << "and its period";

    // Without the main window there is nothing to tick on.
    HWND window = gEngineLoop.window;
    gEngineLoop.window = nullptr;
    EXPECT_EQ(Timers()->StartTimer(8, 100), 0);
    gEngineLoop.window = window;
    EXPECT_EQ(Timers()->IsRunning(8), 0);
    EXPECT_EQ(Timers()->timers.GetTop(), 1);
    EXPECT_EQ(Timers()->GetElapsedTime(8), 0u);
    EXPECT_EQ(Timers()->GetNumOfExe(8), 0);
    EXPECT_EQ(Timers()->CountExecution(8), 0);
}

TEST_F(ScriptTimerTest, SavedTimersGoOnFromTheirElapsedTimeAfterALoad) {
    ASSERT_EQ(Timers()->StartTimer(5, 100), 1);
    pt::AdvanceClock(250);
    ASSERT_EQ(Timers()->StartTimer(6, 40), 1);
    Frame(0);  // timer 5 ticks, 6 is not due yet
    pt::AdvanceClock(50);
    const Bytes saved = Save(Section(0));
    Bytes expected;
    PutWords(expected, {2, 5, 300, 1, 100, 6, 50, 0, 40});
    EXPECT_EQ(saved, expected);

    // A fresh start: nothing runs; the load starts both and they continue.
    Timers()->StopAll();
    pt::AdvanceClock(5000);
    ASSERT_EQ(Load(saved, Section(1)), 1);
    EXPECT_EQ(Timers()->GetElapsedTime(5), 300u);
    EXPECT_EQ(Timers()->GetNumOfExe(5), 1);
    EXPECT_EQ(Timers()->GetElapsedTime(6), 50u);
    EXPECT_EQ(Save(Section(0)), saved) << "saving the loaded state gives the same section";
    Frame(40);
    EXPECT_EQ(Timers()->GetNumOfExe(6), 1) << "the restarted window timer ticks";
    EXPECT_EQ(Timers()->GetElapsedTime(6), 90u);
}

TEST_F(ScriptTimerTest, ALoadFailsForAMissingTimerOrACutSection) {
    ASSERT_EQ(Timers()->StartTimer(5, 100), 1);
    ASSERT_EQ(Timers()->StartTimer(6, 100), 1);
    const Bytes saved = Save(Section(0));
    Timers()->StopTimer(6);
    EXPECT_EQ(Load(saved, Section(0)), 0) << "without restart, timer 6 must exist";
    for (size_t n = 0; n < saved.size(); ++n) {
        SCOPED_TRACE(n);
        Timers()->StopAll();
        EXPECT_EQ(Load(Bytes(saved.begin(), saved.begin() + long(n)), Section(1)), 0);
    }
    Bytes negative = saved;
    negative[3] = 0x80;
    EXPECT_EQ(Load(negative, Section(1)), 0);
}

}  // namespace

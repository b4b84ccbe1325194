// The frame-animation control: play modes, the frame clock, the frame events, stopping and the
// saved record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/control/aAnimation.h"

namespace {

// Puts its own event handler in gEventHandler, so the frame events a control sends wait in a queue
// that the test reads itself.
class AnimationTest : public TempGameFolder {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        events.Init();
        saved = gEventHandler;
        gEventHandler = &events;
    }
    void TearDown() override {
        // The handler is a member of the fixture, so the global pointer must go back before it is
        // destroyed, or it would dangle into the next test.
        gEventHandler = saved;
        TempGameFolder::TearDown();
    }
    // The frame numbers of the queued frame events, taken off the queue.
    std::vector<int> TakeFrames(std::vector<int>* redrawWords = nullptr) {
        // p4 carries the frame number and p3 the redraw word. Each call empties the queue, so the
        // next one gives only events queued since; some tests call it just for that.
        std::vector<int> frames;
        aDynArray<aEvent>* q = events.queuePas;
        for (int i = 0; i < q->GetTop(); ++i) {
            const aEvent* e = q->Get(i);
            EXPECT_EQ(e->cause, kCause2DAnimation);
            EXPECT_EQ(e->p2, 8);
            frames.push_back(e->p4);
            if (redrawWords) redrawWords->push_back(e->p3);
        }
        q->DeleteAll();
        return frames;
    }
    aEventHandler events;
    aEventHandler* saved = nullptr;
};

// Frame numbers returned by the first `calls` updates, 100 ms apart, of a control started at 0.
std::vector<int> PlayFor(aAnimation& a, int calls) {
    // The first update has the same tick as Start, so it gives the starting frame. The later 100
    // ms gaps each outlast an 80 ms interval.
    std::vector<int> frames;
    a.Start(0, 0);
    for (int i = 0; i < calls; ++i) frames.push_back(a.UpdateAt(uint32_t(100 * i)));
    return frames;
}

TEST_F(AnimationTest, PlayModes) {
    struct Case {
        const char* name;
        int flags;
        int startFrame;
        std::vector<int> frames;
        bool playingAfter;
    };
    // Frames count from 1 and the start frame bounds the loop: with 5 frames and start 3, forward
    // goes 3, 4, 5, 3. Bits 4, 8, 16 and 32 pick the mode, and 2 ends play after one pass. Back
    // and forth shows the frame at each turn twice, as in 4, 5, 5, 4.
    const Case cases[] = {
        // The first update only reports; each later one steps one frame.
        {"forward from 3 loops to 3", 4, 3, {3, 4, 5, 3, 4, 5, 3}, true},
        {"forward, one pass: wraps to 3 and stops", 4 | 2, 3, {3, 4, 5, 3, 3, 3}, false},
        {"backward from the last down to the start", 8, 2, {5, 4, 3, 2, 5, 4}, true},
        {"back and forth", 16, 1, {1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 1, 2}, true},
        {"back and forth, one pass: stops at the start", 16 | 2, 1, {1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 1, 1}, false},
        {"back and forth starting backward", 32, 1, {5, 4, 3, 2, 1, 1, 2}, true},
        {"no mode bit plays forward", 0, 1, {1, 2, 3, 4, 5, 1}, true},
    };
    for (const Case& c : cases) {
        aAnimation a;
        ASSERT_TRUE(a.Init(5, 12.5f, c.startFrame, c.flags, 0)) << c.name;
        EXPECT_EQ(PlayFor(a, int(c.frames.size())), c.frames) << c.name;
        EXPECT_EQ(a.IsPlaying(), c.playingAfter) << c.name;
        TakeFrames();
    }
}

TEST_F(AnimationTest, StartFrameOutsideTheFramesFails) {
    // Start frames run from 1 to the frame count, here 5; with no frames at all even 1 is refused.
    for (int start : {0, 6, -1}) {
        aAnimation a;
        EXPECT_FALSE(a.Init(5, 10, start, 4, 0)) << start;
    }
    aAnimation none;
    EXPECT_FALSE(none.Init(0, 10, 1, 4, 0));
}

TEST_F(AnimationTest, FrameClock) {
    aAnimation a;
    ASSERT_TRUE(a.Init(5, 12.5f, 1, 4, 0));
    // 1000 ms / 12.5 frames per second = 80 ms.
    EXPECT_EQ(a.interval, 80u);
    a.Start(1000, 0);
    EXPECT_EQ(a.UpdateAt(1000), 1);
    EXPECT_EQ(a.UpdateAt(1080), 1);  // not more than 80 ms yet
    EXPECT_EQ(a.UpdateAt(1081), 2);
    // The last step was at 1081, so 7919 ms have passed, enough for 98 intervals; the late call
    // still moves only from 2 to 3.
    EXPECT_EQ(a.UpdateAt(9000), 3);  // never more than one frame per call
    // Frame events only for changes; the stopped control reports nothing.
    EXPECT_EQ(TakeFrames(), (std::vector<int>{1, 2, 3}));
    a.paused = 1;
    // A paused control goes on returning its frame, without stepping or queuing an event.
    EXPECT_EQ(a.UpdateAt(20000), 3);
    a.UnPause();
    a.Stop(0);
    EXPECT_EQ(a.UpdateAt(30000), 3);
    EXPECT_TRUE(TakeFrames().empty());
    // Speed 0 never steps (and does not divide by zero).
    aAnimation still;
    ASSERT_TRUE(still.Init(5, 0.0f, 2, 4, 0));
    EXPECT_EQ(PlayFor(still, 5), (std::vector<int>{2, 2, 2, 2, 2}));
}

TEST_F(AnimationTest, StopReportsTheFramesAnUnfinishedPassSkipped) {
    struct Case {
        const char* name;
        int mode;
        int redrawOwner;
        int request;
        std::vector<int> frames;
        int redrawWord;
    };
    // At speed 10 the interval is 100 ms, so the update at 200 makes one step: forward from 1 to
    // 2, backward from 5 to 4. Stop then queues the rest of the pass in play order. The redraw
    // word is 1 only when Start got 8 and Stop got a request; either alone gives 0.
    const Case cases[] = {
        {"forward at 2 of 5", 4, 0, 0, {3, 4, 5}, 0},
        {"forward, full-redraw owner and a request", 4, 8, 1, {3, 4, 5}, 1},
        {"forward, full-redraw owner without request", 4, 8, 0, {3, 4, 5}, 0},
        {"backward at 4 of 5", 8, 0, 1, {3, 2, 1}, 0},
    };
    for (const Case& c : cases) {
        aAnimation a;
        ASSERT_TRUE(a.Init(5, 10, 1, c.mode | 2, 0));
        a.Start(0, c.redrawOwner);
        a.UpdateAt(0);
        a.UpdateAt(200);
        TakeFrames();
        a.Stop(c.request);
        std::vector<int> words;
        EXPECT_EQ(TakeFrames(&words), c.frames) << c.name;
        for (int w : words) EXPECT_EQ(w, c.redrawWord) << c.name;
    }
    // Without the one-pass flag nothing is reported.
    aAnimation plain;
    ASSERT_TRUE(plain.Init(5, 10, 1, 4, 0));
    PlayFor(plain, 2);
    TakeFrames();
    plain.Stop(1);
    EXPECT_TRUE(TakeFrames().empty());
}

TEST_F(AnimationTest, SavedRecordKeepsAgesRelativeToTheTick) {
    aAnimation a;
    ASSERT_TRUE(a.Init(6, 12.5f, 2, 16 | 2, 7));
    a.Start(5000, 8);
    a.UpdateAt(5000);
    a.UpdateAt(5100);  // last step at 5100
    a.paused = 1;
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("anim.sav", GENERIC_WRITE));
        // Argument 2 writes and 1 reads. The record keeps the age of the last step, 5300 - 5100 =
        // 200 ms, so loading at tick 100000 puts that step at 99800 and the frame clock goes on
        // where it was.
        ASSERT_TRUE(a.LoadSave(&f, 2, 5300));  // saved 200 ms after the step
        f.Close();
    }
    EXPECT_EQ(ReadBytes("anim.sav").size(), size_t(aAnimation::kRecordSize));
    aAnimation b;
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("anim.sav", GENERIC_READ));
        ASSERT_TRUE(b.LoadSave(&f, 1, 100000));
    }
    EXPECT_EQ(b.lastStep, 100000u - 200u);
    EXPECT_EQ(b.frameCount, 6);
    EXPECT_FLOAT_EQ(b.speed, 12.5f);
    // Start frame 2 is held as a zero-based index.
    EXPECT_EQ(b.startIndex, 1);
    // The one-pass bit is not kept in the mode: Init got 16 | 2.
    EXPECT_EQ(b.mode, 16);
    EXPECT_EQ(b.ownerLayer, 7);
    EXPECT_EQ(b.current, a.current);
    EXPECT_EQ(b.paused, 1);
    EXPECT_EQ(b.events, 1);
    EXPECT_EQ(b.interval, 80u);
    EXPECT_EQ(b.direction, 1);
    EXPECT_EQ(b.redrawOnStop, 8);
    EXPECT_EQ(b.holdCycleDivisor, 1);
    // A record cut short is refused and changes nothing.
    std::vector<uint8_t> bytes = ReadBytes("anim.sav");
    bytes.resize(100);
    WriteBytes("short.sav", bytes);
    aAnimation c;
    aFileIo f;
    ASSERT_TRUE(f.Open("short.sav", GENERIC_READ));
    EXPECT_FALSE(c.LoadSave(&f, 1, 0));
    EXPECT_EQ(c.frameCount, 0);
    EXPECT_FALSE(c.LoadSave(nullptr, 1, 0));
}

}  // namespace

/*
 * Drives ObjectMover with a fixed random function, a hand-set clock and a constant frame time, so
 * that each delay and position can be worked out beforehand. The fixture hangs four frames under
 * the root of the frame manager; a test hands them to AddObject, calls Start, and then advances
 * the clock and Update together.
 */
#include <gtest/gtest.h>

#include "engine3d/model/frame.h"
#include "game/engine/behaviorobject/ObjectMover.h"

namespace {

float gNow = 0.0f;
float Half(float x) { return x * 0.5f; }
float Now() { return gNow; }
float Tenth() { return 0.1f; }

class ObjectMoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        mover.random = Half, mover.now = Now, mover.frameTime = Tenth;
        gNow = 100.0f;
        for (TFrame*& f : frames) {
            f = pFrameMng->CreateFrame("moved");
            pFrameMng->root->AddChild(f);
        }
    }
    void TearDown() override {
        for (TFrame* f : frames) pFrameMng->DeleteFrame(f, 1);
    }
    ObjectMover mover;
    TFrame* frames[4];
};

TEST_F(ObjectMoverTest, RecordsStartWhereTheirStateSays) {
    struct Case {
        int state;
        // The frame's x follows t along the way: 0 + 0.5 * 10 = 5 for the two moving states, and 0
        // or 10 at the ends.
        float t, x;
    } cases[] = {{0, 0, 0}, {1, 0.5f, 5}, {2, 1, 10}, {3, 0.5f, 5}};
    for (int i = 0; i < 4; ++i) {
        mover.AddObject(TVector(0, 1, 0), TVector(10, 1, 0), cases[i].state, frames[i], 0.5f);
        EXPECT_EQ(mover.records[size_t(i)].t, cases[i].t) << i;
        EXPECT_FLOAT_EQ(frames[i]->GetPos(nullptr).x, cases[i].x) << "placed at once";
        EXPECT_EQ(mover.records[size_t(i)].way.x, 10.0f);
    }
    EXPECT_GE(mover.records.capacity(), 4u);
    EXPECT_EQ(ObjectMover().firstDelay, 5.0f);
    EXPECT_EQ(ObjectMover().pause, 2.0f);
    EXPECT_EQ(ObjectMover().extraPause, 2.0f);
}

TEST_F(ObjectMoverTest, GoesToTheEndWaitsAndComesBack) {
    mover.AddObject(TVector(0, 0, 0), TVector(10, 0, 0), 0, frames[0], 2.5f);  // 0.4 s one way
    mover.Update();
    EXPECT_EQ(mover.records[0].state, 0) << "nothing before Start";
    mover.Start();
    EXPECT_FLOAT_EQ(mover.records[0].resume, 102.5f) << "now + half the first delay";
    std::vector<int> states;
    for (int frame = 0; frame < 120; ++frame) {
        // The clock advances by the same 0.1 s that Tenth reports, so waits and moves run at one
        // speed.
        gNow += 0.1f;
        const int before = mover.records[0].state;
        mover.Update();
        const int after = mover.records[0].state;
        if (states.empty() || states.back() != after) states.push_back(after);
        if ((before == 1 && after == 2) || (before == 3 && after == 0)) {
            EXPECT_FLOAT_EQ(frames[0]->GetPos(nullptr).x, after == 2 ? 10.0f : 0.0f);
            EXPECT_NEAR(mover.records[0].resume, gNow + 2.0f + 1.0f, 1e-3f) << "pause + half the extra";
        }
    }
    // In 12 s: leaves at 2.5, arrives at 2.9, returns from 5.9 to 6.3, leaves again at 9.3 and
    // arrives at 9.7. The next wait ends after the loop, so the list stops at 2.
    EXPECT_EQ(states, (std::vector<int>{0, 1, 2, 3, 0, 1, 2})) << "2.5 s delay, 0.4 s moves, 3 s pauses";
}

}  // namespace

// The butterfly swarm's pacing, take-offs, scares and paths, and the effect that drives and
// draws it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/videodevice/ekfxButterFly.h"
#include "recording_driver.h"

namespace {

// Box i spans x from 20i to 20i + 10, with a gap of 10 to the next, y from 1 to 2 and z from 0 to
// 10. Butterfly i stands at x = i on the boxes' lower face, so up to eleven of them start within
// the first box. A box count of 0 gives a swarm with nowhere to land.
ButterflySwarm Swarm(int count, float restFactor, int boxes = 2) {
    ButterflySwarm s;
    s.restFactor = restFactor;
    for (int i = 0; i < boxes; ++i) {
        ButterflyBox b;
        b.min[0] = float(20 * i), b.min[1] = 1, b.min[2] = 0;
        b.max[0] = float(20 * i + 10), b.max[1] = 2, b.max[2] = 10;
        s.boxes.push_back(b);
    }
    for (int i = 0; i < count; ++i) {
        Butterfly b;
        b.position[0] = float(i), b.position[1] = 1, b.position[2] = 5;
        b.variant = i;
        s.butterflies.push_back(b);
    }
    return s;
}

// Looks at all four components of each vector, since a division by a zero length turns up as NaN
// or infinity in any of them and then spreads from step to step.
bool Finite(const Butterfly& b) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(b.position[i]) || !std::isfinite(b.A[i]) || !std::isfinite(b.V[i]) || !std::isfinite(b.P[i])) return false;
    return true;
}

}  // namespace

TEST(ButterflySwarm, StepsArePacedByTheClockAndCapped) {
    struct Case {
        uint32_t last, now;
        int steps;
        uint32_t lastAfter;
    };
    // The clock counts milliseconds and a step takes 40. 5000 / 40 = 125 steps are cut to 30 and
    // lastStep still moves up to now, so the other 95 are dropped, not owed. The times are
    // unsigned: 900 - 1000 as a plain difference would wrap to a huge value, so a clock that runs
    // backwards needs its own case.
    const Case cases[] = {
        {1000, 1039, 0, 1000},  // less than a step: the remainder still counts later
        {1000, 1040, 1, 1040},
        {1000, 6000, 30, 6000},  // 5 s: 30 steps, not 125
        {1000, 900, 0, 900},     // backwards: the time is taken, no step
    };
    for (const Case& c : cases) {
        ButterflySwarm s = Swarm(2, 1.0f);
        s.lastStep = c.last;
        EXPECT_EQ(s.Update(c.now), c.steps) << c.last << " -> " << c.now;
        EXPECT_EQ(s.lastStep, c.lastAfter);
    }
    ButterflySwarm s = Swarm(1, 1.0f);
    s.lastStep = 1000;
    EXPECT_EQ(s.Update(1039), 0);
    // The first call left lastStep at 1000, so this one sees 41 ms; had it moved to 1039, only 2
    // ms would count.
    EXPECT_EQ(s.Update(1041), 1) << "two short frames add up";
}

TEST(ButterflySwarm, ARestFactorOfOneKeepsThemRestingAndZeroSendsThemOff) {
    MorvSrand(9);
    ButterflySwarm resting = Swarm(6, 1.0f);
    // 40 x 30 = 1200 ms is the most that one update works off, so twenty calls make 600 steps.
    for (int i = 0; i < 20; ++i) resting.Update(resting.lastStep + 40 * 30);
    for (const Butterfly& b : resting.butterflies) EXPECT_EQ(b.state, 0);

    ButterflySwarm restless = Swarm(6, 0.0f);
    restless.Update(40);
    int flying = 0;
    for (const Butterfly& b : restless.butterflies) flying += b.state == 1;
    // Take-offs are drawn at random, so the test asks for at least one flight and not for all six.
    EXPECT_GT(flying, 0);

    ButterflySwarm boxless = Swarm(6, 0.0f, 0);
    for (int i = 0; i < 5; ++i) boxless.Update(boxless.lastStep + 40 * 30);
    for (const Butterfly& b : boxless.butterflies) {
        EXPECT_EQ(b.state, 0) << "no landing box, no take-off";
        EXPECT_TRUE(Finite(b));
    }
}

TEST(ButterflySwarm, AScareStartsAFlightOncePerCoolDownAndOtherwisePushes) {
    MorvSrand(4);
    ButterflySwarm s = Swarm(1, 1.0f);
    s.heightOffset = 0;
    Butterfly& b = s.butterflies[0];
    // The point is a copy taken before the scare, so it stays put when the butterfly moves. It
    // lies 3 away, within the radius of 10.
    const TVector near(b.position[0] + 3, b.position[1], b.position[2], 1);
    s.Scare(near, 10);
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.coolDown, 100);
    // Only the state is put back; the cool-down still stands at 100 and keeps the second scare
    // from starting another flight.
    b.state = 0;
    // The first scare may have left a value here, so the push is measured as a difference.
    const float pushed = b.A[0];
    s.Scare(near, 10);
    EXPECT_EQ(b.state, 0) << "within the cool-down a scare only pushes";
    EXPECT_NEAR(b.A[0] - pushed, 0.1f, 1e-5f) << "a push of 0.1 along the line between the point and the butterfly";

    ButterflySwarm far = Swarm(1, 1.0f);
    // 11 away with a radius of 10 is just out of reach.
    far.Scare(TVector(far.butterflies[0].position[0] + 11, 1, 5, 1), 10);
    EXPECT_EQ(far.butterflies[0].state, 0);
    // The height offset counts in the distance.
    far.heightOffset = 20;
    // The point is the butterfly's own spot, yet the offset of 20 puts it 20 away in height,
    // beyond the radius of 10.
    far.Scare(TVector(far.butterflies[0].position[0], 1, 5, 1), 10);
    EXPECT_EQ(far.butterflies[0].state, 0);

    ButterflySwarm same = Swarm(1, 1.0f, 0);
    same.Scare(TVector(same.butterflies[0].position[0], 1, 5, 1), 10);
    EXPECT_TRUE(Finite(same.butterflies[0])) << "a scare at its own point, without boxes";
    EXPECT_EQ(same.butterflies[0].state, 0);
}

TEST(Butterfly, APathEndsAtItsTargetAndAZeroPathLandsAtOnce) {
    Butterfly b;
    b.position[0] = 0, b.position[1] = 0, b.position[2] = 0;
    const float target[4] = {10, 0, 0, 0}, control[4] = {0, 5, 0, 0};
    b.StartPath(target, control, 0);
    ASSERT_EQ(b.state, 1);
    // State 1 means on the path and 2 that its end was reached. The bound of 1000 keeps a path
    // that never ends from hanging the test.
    for (int i = 0; i < 1000 && b.state == 1; ++i) b.FollowPath();
    EXPECT_EQ(b.state, 2);
    // The path advances in finite steps and may stop a little off the target, hence the wide
    // tolerance.
    EXPECT_NEAR(b.position[0], 10, 0.5f);

    Butterfly still;
    const float same[4] = {3, 0, 0, 0};
    still.StartPath(same, same, 2);
    // Control and target are both 3 long, which leaves a step of zero. Such a path would never get
    // anywhere, so the butterfly goes back to rest at once.
    EXPECT_EQ(still.state, 0) << "a control as long as the path: no step";
    Butterfly zero;
    const float origin[4] = {0, 0, 0, 0};
    zero.StartPath(origin, origin, 0);
    EXPECT_EQ(zero.state, 0);
    // A path of length zero must not be divided by.
    EXPECT_TRUE(Finite(zero));
}

TEST(ButterfliesEffect, DrawsTwelveVerticesEachAndTextureCoordinatesOnlyOnRefill) {
    RecordingDriver::Get().Clear();
    auto ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
    ekfxButterFlyData data;
    data.swarm = Swarm(5, 1.0f);
    ekfxButterFly fx(&data);
    fx.Render(*ctx);
    EXPECT_EQ(fx.workSize, 60);
    // The first frame uses up the refill, so the second one writes positions again but no texture
    // coordinates.
    EXPECT_EQ(data.swarm.refill, 0);
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pprt.value].size(), 60u);
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pabu.value].size(), 60u);
    EXPECT_EQ(RecordingDriver::Get().draws.size(), 1u);
    // Each butterfly's twelve vertices share its colour; the texture's columns split between its
    // two wings, the same for every butterfly.
    const auto &rgba = RecordingDriver::Get().elements[tk_rgba.value], &uv = RecordingDriver::Get().elements[tk_pabu.value];
    ASSERT_EQ(rgba.size(), 60u);
    for (size_t k = 0; k < 60; ++k) {
        SCOPED_TRACE(k);
        // Entry 0 of a recorded element is its vertex index; the values follow from entry 1.
        EXPECT_EQ(rgba[k][0], float(k));
        EXPECT_EQ(uv[k][0], float(k));
        // k - k % 12 is the first vertex of the same butterfly: for k = 29 that is 24. The texture
        // check below uses k % 12 = 5, the same corner of butterfly 0.
        for (int i = 1; i < 5; ++i) EXPECT_EQ(rgba[k][i], rgba[k - k % 12][i]);
        for (int i = 1; i < 5; ++i) EXPECT_EQ(uv[k][i], uv[k % 12][i]);
        EXPECT_TRUE(k % 12 < 6 ? uv[k][1] <= 0.5f : uv[k][1] >= 0.5f);
    }
    // The driver keeps adding to its lists, so they are emptied to count the second frame alone.
    RecordingDriver::Get().Clear();
    fx.Render(*ctx);
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pprt.value].size(), 60u);
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pabu.value].size(), 0u);
}

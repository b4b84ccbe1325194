// The bird flock: fixed steps, scares, separation, the perch test and landing points, and the
// scares the birds effect feeds it from the location's visuals.
#include <gtest/gtest.h>

#include <memory>

#include "engine3d/globals/random.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/system/timer.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/videodevice/ekfxBirds.h"
#include "game/engine/visualObject/aVisualObjectImage.h"

namespace {

// A flock of birds standing on one perch area, each an engine frame under a root.
class FlockTest : public ::testing::Test {
protected:
    // The perch is one box, 20 by 20 in x and z, with its top at y = 2. Add sets its birds at that
    // height, and the landing test expects its points there too.
    void SetUp() override {
        BirdPerchArea area;
        BirdBox box;
        box.min = TVector(0, 0, 0, 1), box.max = TVector(20, 2, 20, 1);
        area.boxes.push_back(box);
        area.capacity = 10;
        flock.areas.push_back(area);
    }
    // The fixture's two vectors own the frame and the bird, while the root and the flock get plain
    // pointers. Each bird is its own heap object, so a returned reference stays good when later
    // calls grow the vectors. The index is read before the push and so equals the bird's place in
    // flock.birds. The area pointer leads into flock.areas, so adding an area after a bird could
    // leave it dangling.
    Bird& Add(float x, float z) {
        auto frame = std::make_unique<TSysFrame>();
        root.AddChild(frame.get());
        frame->SetPos(nullptr, TVector(x, 2, z, 1));
        auto bird = std::make_unique<Bird>();
        bird->frame = frame.get();
        bird->area = &flock.areas[0];
        bird->flock = &flock;
        bird->index = int(flock.birds.size());
        bird->lastValid = TVector(x, 2, z, 1);
        flock.birds.push_back(bird.get());
        frames.push_back(std::move(frame));
        birds.push_back(std::move(bird));
        return *birds.back();
    }
    // Members are destroyed in reverse order, the frames before the root. Without this loop the
    // root would still list children that are already gone.
    void TearDown() override {
        for (auto& f : frames) root.DeleteChild(f.get());
    }
    TSysFrame root;
    BirdFlock flock;
    std::vector<std::unique_ptr<TSysFrame>> frames;
    std::vector<std::unique_ptr<Bird>> birds;
};

// A mesh that only holds vertices.
class WingMesh : public TMesh {
public:
    void Render(TMatrix*) override {}
};

}  // namespace

TEST_F(FlockTest, TheFlockAdvancesInStepsOfAThirtiethWithTheDeltaCapped) {
    struct Case {
        float dt;
        int steps;
    };
    // A step is 1/30 s. A delta of 0.5 is cut to 0.1, which gives three steps and leaves about
    // nothing; 0.05 gives one step and leaves 0.0167; 0.02 is less than a step and stays whole in
    // the accumulator.
    for (const Case c : {Case{0.5f, 3}, Case{0.1f, 3}, Case{0.05f, 1}, Case{0.02f, 0}, Case{0, 0}}) {
        BirdFlock f;
        EXPECT_EQ(f.Update(c.dt), c.steps) << c.dt;
        EXPECT_NEAR(f.accumulator, std::min(c.dt, 0.1f) - float(c.steps) / 30.0f, 1e-5f) << c.dt;
    }
    BirdFlock f;
    f.Update(0.02f);
    // 0.02 + 0.02 = 0.04 passes one step of 0.0333, though neither delta does so alone.
    EXPECT_EQ(f.Update(0.02f), 1) << "the remainder is kept";
}

TEST_F(FlockTest, AScareMarksOnlyTheFirstBirdWithinTheNearRadius) {
    // From the scare's point the birds are 60, 20 and 25 away. Two lie within the near radius of
    // 30, but only the first in flock order is marked, and its index is the result.
    Add(60, 0), Add(20, 0), Add(25, 0);
    EXPECT_EQ(flock.Scare(TVector(0, 2, 0, 1), 30, 50), 1);
    EXPECT_EQ(birds[0]->scared, 0);
    EXPECT_EQ(birds[1]->scared, 1);
    EXPECT_EQ(birds[2]->scared, 0);
    // With no bird near enough the result is -1, which cannot be mistaken for index 0.
    EXPECT_EQ(flock.Scare(TVector(500, 2, 0, 1), 30, 50), -1);
}

TEST_F(FlockTest, OnlyVisualsFromIdOneThousandScare) {
    Add(5, 5);
    ekfxBirdsData data{&flock};
    ekfxBirds fx(&data);
    aLocation location;
    aVisualObjectImage visual;
    visual.x = 0, visual.y = 0;
    location.PlainList().InsertAt(&visual, 0);
    // The global points at a local object, so it has to be cleared before the test ends or later
    // code would follow a dead pointer.
    gCurrentMainLocation = &location;
    struct Case {
        int id, scared;
    };
    for (const Case c : {Case{999, 0}, Case{1000, 1}, Case{123456, 1}}) {
        birds[0]->scared = 0;
        birds[0]->state = 99;  // no behaviour: the scare stays visible
        visual.id = c.id;
        // A delta of 0 makes no flock step, so the scare must come from the effect's look at the
        // visuals and does not wait for a step.
        EXPECT_TRUE(fx.Advance(0));
        EXPECT_EQ(birds[0]->scared, c.scared) << c.id;
    }
    gCurrentMainLocation = nullptr;
    EXPECT_FALSE(fx.Advance(0.5f)) << "no location: nothing is done";
    // The half second never reached the flock; otherwise the accumulator would hold a remainder or
    // the flock would have stepped.
    EXPECT_EQ(flock.accumulator, 0);
    location.PlainList().RemoveAt(0, 0);
}

TEST_F(FlockTest, CloseBirdsArePushedApartUnlessTheFlagSaysNo) {
    Bird& a = Add(5, 5);
    Bird& b = Add(5.5f, 5);
    Bird& c = Add(12, 12);
    Bird& d = Add(12, 12);  // on the very same spot
    // State 99 has no behaviour of its own, so whatever moves these birds is the separation.
    for (Bird* x : {&a, &b, &c, &d}) x->state = 99;
    flock.flags = kFlockNoLanding;
    ASSERT_EQ(flock.Update(0.04f), 1);
    EXPECT_FLOAT_EQ(a.Position().x, 5);
    EXPECT_FLOAT_EQ(d.Position().x, 12);
    flock.flags = 0;
    // The first update left 0.04 - 0.0333 = 0.0067 behind; clearing it starts both runs alike.
    flock.accumulator = 0;
    ASSERT_EQ(flock.Update(0.04f), 1);
    // The pair stands 0.5 apart and each bird gives way by 0.1 in one step: 5 becomes 4.9 and 5.5
    // becomes 5.6.
    EXPECT_NEAR(a.Position().x, 4.9f, 1e-4f);
    EXPECT_NEAR(b.Position().x, 5.6f, 1e-4f);
    // Two birds on one spot have no direction between them, and normalising that zero vector would
    // give NaN, which would then stay in their positions.
    EXPECT_TRUE(std::isfinite(c.Position().x) && std::isfinite(d.Position().x));
    EXPECT_NE(c.Position().x, d.Position().x) << "coincident birds are parted too";
}

TEST_F(FlockTest, AStepOntoAnExclusionIsPutBack) {
    Bird& b = Add(5, 5);
    BirdBox hole;
    hole.min = TVector(0, 0, 0, 1), hole.max = TVector(20, 2, 20, 1);
    hole.min.x = 5.0001f;  // everything ahead of the bird along x, and behind it along z
    flock.areas[0].exclusions.push_back(hole);
    BirdBox hole2;
    hole2.min = TVector(0, 0, 5.0001f, 1), hole2.max = TVector(20, 2, 20, 1);
    flock.areas[0].exclusions.push_back(hole2);
    MorvSrand(2);
    b.state = kBirdWalking;
    // The velocity points along both x and z, straight at the two exclusions that begin 0.0001
    // away, so an unchecked first step would already end inside them.
    b.velocity = TVector(0.1f, 0, 0.1f, 1);
    // The loop also ends when the bird leaves the walking state, since the rule under test belongs
    // to StepWalk.
    for (int i = 0; i < 20 && b.state == kBirdWalking; ++i) {
        b.StepWalk(1.0f / 30.0f);
        const TVector p = b.Position();
        EXPECT_TRUE(flock.areas[0].Accepts(p)) << "step " << i << " at " << p.x << ", " << p.z;
    }
}

TEST_F(FlockTest, LandingPointsAvoidExclusionsAndStopWhenThereIsNoRoom) {
    BirdPerchArea& area = flock.areas[0];
    BirdBox hole;
    hole.min = TVector(0, 0, 0, 1), hole.max = TVector(10, 2, 20, 1);
    area.exclusions.push_back(hole);
    MorvSrand(8);
    // The exclusion covers half of the box, so a draw without the check would land at x below 10
    // about every second time; fifty draws make a miss very unlikely.
    for (int i = 0; i < 50; ++i) {
        const TVector p = area.RandomLandingPoint();
        EXPECT_GT(p.x, 10);
        EXPECT_EQ(p.y, 2);
    }
    hole.max.x = 20;
    area.exclusions.push_back(hole);
    const TVector p = area.RandomLandingPoint();  // everything excluded: the draws end
    EXPECT_EQ(p.y, 2);
    // An area without boxes has nothing to draw from and gives the zero point.
    BirdPerchArea empty;
    const TVector none = empty.RandomLandingPoint();
    EXPECT_TRUE(none.x == 0 && none.y == 0 && none.z == 0);
}

TEST_F(FlockTest, WingsBendOnlyAMeshWithItsTenVertices) {
    Bird& b = Add(5, 5);
    std::vector<TVertex> few(6), enough(12);
    WingMesh small, big;
    small.vertices = few.data(), small.vertexCount = 6;
    big.vertices = enough.data(), big.vertexCount = 12;
    b.velocity = TVector(0, 0.5f, 1, 1);
    b.wingPhase = 0.3f;
    b.wings = &small;
    b.FlapWings();
    // Bit 8 of the flags is set when the wings were bent; here it must stay clear, as six vertices
    // are too few to write to.
    EXPECT_EQ(small.flags & 8, 0);
    b.wings = &big;
    b.FlapWings();
    EXPECT_NE(big.flags & 8, 0);
    // The phase of 0.3 gives sin(9) = 0.412, so vertex 0 goes to 1.3 x 0.412 - 0.3 = 0.236 and
    // vertex 6 to 0.3 x 0.412 + 0.4 = 0.524.
    const float s = std::sin(30.0f * 0.3f);
    EXPECT_NEAR(enough[0].position.y, 1.3f * s - 0.3f, 1e-5f);
    EXPECT_NEAR(enough[6].position.y, 0.3f * s + 0.4f, 1e-5f);
    EXPECT_EQ(enough[4].position.y, 0) << "the body stays";
    // The vectors own the vertices, so the meshes let go of them before they are destroyed.
    small.vertices = nullptr, big.vertices = nullptr;
}

TEST_F(FlockTest, AScaredBirdWalksOffTakesOffAndItsNeighboursFollow) {
    ASSERT_NE(pTimer, nullptr);
    // The timer is shared by the whole program, so its time is put back at the end.
    const float saved = pTimer->time;
    Bird& a = Add(5, 5);
    Bird& near = Add(10, 5);   // within sqrt(1 x 400) = 20
    Bird& far = Add(5, 19.9f);
    // From (5, 5) to (40, 40) is about 49.5, well past the reach of 20, so this bird must not get
    // a leader.
    far.frame->SetPos(nullptr, TVector(40, 2, 40, 1));
    a.scared = 1;
    a.StepLookAround(1.0f / 30);
    EXPECT_EQ(a.state, kBirdWalking);
    pTimer->time += 5;  // the walk's state clock has passed
    // Taking off clears the scare and writes this bird's index as leader into the neighbours in
    // reach; they do not change state until their own step.
    a.StepWalk(1.0f / 30);
    EXPECT_EQ(a.state, kBirdFlying);
    EXPECT_EQ(a.scared, 0);
    EXPECT_EQ(near.leader, a.index);
    EXPECT_EQ(far.leader, -1);
    // The leader is acted on in StepWalk, so the follower is set walking first.
    near.state = kBirdWalking;
    pTimer->time += 2;
    near.StepWalk(1.0f / 30);
    EXPECT_EQ(near.state, kBirdFlying) << "a follower takes off at its next walking step";
    pTimer->time = saved;
}

/*
 * Checks the layer that hands out model, character and animation instances by id: locking and
 * deletion, placement, saving and loading, the frame step, and the end event of animations. An
 * instance is made at the first request for its id and lives in a global registry, where a lock
 * protects it from being freed. The fixture installs rows whose files do not exist, so these tests
 * need no model data, and collects raised events in a global list. The last two tests need no
 * fixture and check the game's default tables.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine3d/model/frame.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

constexpr int32_t kModelInstance = kW3dInstanceBase + 1;
constexpr int32_t kCharacterInstance = kW3dInstanceBase + 2;
constexpr int32_t kAnimationInstance = kW3dInstanceBase + 3;

// Sink cannot reach the fixture, so the events are kept at file scope. The list outlives each test
// and has to be cleared in SetUp.
std::vector<std::tuple<int, int, int>> gEvents;  // raised by the layer
void Sink(const aEvent& e) { gEvents.emplace_back(e.cause, e.p1, e.p2); }

// Sources without files: instances exist and keep their placement without them.
class W3dTables : public ::testing::Test {
protected:
    void SetUp() override {
        W3dSetTables({{kW3dSourceBase + 1, kW3dKindModel, "none.a3m"}, {kW3dSourceBase + 2, kW3dKindAnimation, "none.a3a"}},
                     {{kModelInstance, kW3dKindModel, kW3dSourceBase + 1, "model"},
                      {kCharacterInstance, kW3dKindCharacter, kW3dSourceBase + 1, "hero"},
                      {kAnimationInstance, kW3dKindAnimation, kW3dSourceBase + 2, "swing"}});
        W3dEventSink = Sink;
        gEvents.clear();
    }
    void TearDown() override {
        // The sink goes first, so that nothing raised while the default tables are put back is
        // recorded.
        W3dEventSink = nullptr;
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
    }
    enginetest::TempFolder folder;
};

TEST_F(W3dTables, LocksCountAndTheLastUnlockDeletes) {
    M3dModel* m = W3dLockInstance(kModelInstance);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(W3dLockInstance(kModelInstance), m) << "the same instance, one lock more";
    EXPECT_EQ(m->locks, 2);
    EXPECT_TRUE(m->active);
    W3dUnlockInstance(kModelInstance);
    EXPECT_EQ(W3dFindInstance(kModelInstance), m);
    // One lock is left at this point, which is enough to keep the instance through a general free.
    W3dFreeInstances();
    EXPECT_EQ(W3dFindInstance(kModelInstance), m) << "a locked instance is not freed";
    // This drops the last lock and deletes the instance at once, so m must not be used after it.
    W3dUnlockInstance(kModelInstance);
    EXPECT_EQ(W3dFindInstance(kModelInstance), nullptr);
    EXPECT_EQ(W3dInstanceCount(), 0);
}

TEST_F(W3dTables, KindsAndUnknownIds) {
    EXPECT_NE(W3dGetCharacter(kCharacterInstance), nullptr);
    EXPECT_EQ(W3dGetCharacter(kModelInstance), nullptr) << "a plain model is no character";
    EXPECT_EQ(W3dGetAnimation(kCharacterInstance), nullptr);
    EXPECT_NE(W3dGetAnimation(kAnimationInstance), nullptr);
    // This is the only lock taken in the test, as W3dGetCharacter and W3dGetAnimation make
    // instances without locking them. That is why the character alone survives the reset below.
    EXPECT_NE(W3dLockInstance(kCharacterInstance), nullptr) << "a character is a model";
    // The ids are one in the instance range without a row, zero and a negative one. All three fail
    // with the same message.
    for (int32_t bad : {kW3dInstanceBase + 40, 0, -1}) {
        EXPECT_EQ(W3dLockInstance(bad), nullptr);
        EXPECT_NE(W3dLastError().find("Invalid instance"), std::string::npos) << W3dLastError();
        EXPECT_EQ(W3dGetCharacter(bad), nullptr);
    }
    W3dReset();
    EXPECT_EQ(W3dInstanceIds(), (std::vector<int32_t>{kCharacterInstance})) << "only the locked one stays";
}

TEST_F(W3dTables, PlacementBuildsTheWorldMatrix) {
    M3dModel* m = W3dLockInstance(kModelInstance);
    m->SetScale(2, 1, 1);
    m->SetYaw(90);
    m->SetPosition(10, 20, 30);
    // The setters only mark the matrix as out of date; UpdateMatrix does the work once for all
    // three.
    EXPECT_EQ(m->matrixClean, 0);
    m->UpdateMatrix();
    EXPECT_EQ(m->matrixClean, 1);
    // Scale comes first, then yaw, then position: (1, 0, 0) becomes (2, 0, 0), turns onto (0, 0,
    // -2) and moves to (10, 20, 28).
    const TVector p = m->world.VectorTransform(TVector(1, 0, 0));
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.z, 28, 1e-4f) << "x scaled by 2, turned onto -z";
    float at[4];
    m->GetPosition(at);
    EXPECT_EQ(at[1], 20.0f);
    EXPECT_EQ(m->GetYaw(), 90.0f);
    TMatrix f;
    m->frame->GetMatrix(nullptr, f);
    EXPECT_NEAR(f.at(3, 2), 30, 1e-4f) << "the engine frame follows";
    EXPECT_NE(W3dFindRenderEntry(m->frame), nullptr);
}

TEST_F(W3dTables, SavedInstancesRoundTripByteForByte) {
    W3dLockInstance(kModelInstance)->SetPosition(1, 2, 3);
    M3dCharacter* c = W3dGetCharacter(kCharacterInstance);
    c->SetYaw(45), c->SetTalking(1), c->SetDetailLevel(1);
    W3dGetAnimation(kAnimationInstance)->Play(1, 0.5f);
    xMemoryStream saved;
    ASSERT_EQ(W3dSaveInstances(&saved), 1);

    // The model still holds the lock taken while it was placed. Without this unlock it would
    // survive the reset, and the load would not start from an empty registry.
    W3dUnlockInstance(kModelInstance);
    W3dReset();
    EXPECT_EQ(W3dInstanceCount(), 0);
    xMemoryStream in(saved.bytes.data(), saved.bytes.size());
    ASSERT_EQ(W3dLoadInstances(&in), 1) << W3dLastError();
    EXPECT_EQ(W3dInstanceIds(), (std::vector<int32_t>{kModelInstance, kCharacterInstance, kAnimationInstance}));
    EXPECT_EQ(W3dGetCharacter(kCharacterInstance)->talking, 1);
    xMemoryStream again;
    ASSERT_EQ(W3dSaveInstances(&again), 1);
    // Comparing the bytes of a second save also covers what is not checked singly, such as
    // position, yaw, detail level and the animation's state.
    EXPECT_EQ(again.bytes, saved.bytes);
}

TEST_F(W3dTables, DamagedSectionsFailWithAReason) {
    W3dGetCharacter(kCharacterInstance)->SetPosition(4, 5, 6);
    xMemoryStream saved;
    ASSERT_EQ(W3dSaveInstances(&saved), 1);
    const std::vector<uint8_t> good = saved.bytes;
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    // The cuts fall before the version, inside the count, after the first id, after the first
    // record's kind word, and one byte before the end.
    for (size_t n : {size_t(0), size_t(6), size_t(12), size_t(20), good.size() - 1})
        cases.push_back({std::vector<uint8_t>(good.begin(), good.begin() + long(n)), "cut short"});
    // Each case below starts again from the good bytes, so it has a single fault. The section
    // opens with a 4-byte version and a 4-byte count; then each record has its id at offset 8, its
    // length at 12 and its data from 16.
    std::vector<uint8_t> b = good;
    b[0] = 9;
    cases.push_back({b, "version"});
    // Byte 7 is the highest byte of the little-endian count, so 0x80 makes the count negative or,
    // read as unsigned, over two billion.
    b = good, b[7] = 0x80;
    cases.push_back({b, "count"});
    b = good, b[8] = 0x77;
    cases.push_back({b, "Invalid instance"});
    b = good, b[12] = 2;  // a record length shorter than the record
    cases.push_back({b, "damaged"});
    // Byte 13 counts in steps of 256, so the length now reaches past the end of the data. That is
    // reported as cut short, while a length too small for its record is reported as damaged.
    b = good, b[13] = 1;  // one longer than the section
    cases.push_back({b, "cut short"});
    b = good, b[16] = 1;  // the record's kind word
    cases.push_back({b, "damaged"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        // Instances made by the case before are dropped, so each load starts from none.
        W3dReset();
        xMemoryStream in(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(W3dLoadInstances(&in), 0);
        EXPECT_NE(W3dLastError().find(c.reason), std::string::npos) << W3dLastError();
    }
}

TEST_F(W3dTables, FrameStepClampsAndRaisesLocationExtras) {
    struct Extra : W3dExtra {
        std::vector<float> steps;
        void Advance(float s) override { steps.push_back(s); }
    } extra;
    W3dAddExtra(&extra);
    W3dUpdate(250);
    EXPECT_FLOAT_EQ(W3dFrameSeconds, 0.1f) << "clamped to 100 ms";
    ASSERT_EQ(extra.steps.size(), 1u);
    // W3dUpdate uses this flag up: it gives the extras one additional step, then clears it. The
    // list then holds 0.1 from the first update, the settling step, and 0.04 at index 2.
    W3dLocationEntered = 1;
    W3dUpdate(40);
    EXPECT_EQ(W3dLocationEntered, 0);
    ASSERT_EQ(extra.steps.size(), 3u) << "one settling step, then the frame's";
    EXPECT_FLOAT_EQ(extra.steps[2], 0.04f);
    // The extra is a local object and the layer holds a pointer to it, so it must be taken out
    // before the test returns.
    W3dRemoveExtra(&extra);
    W3dUpdate(10);
    EXPECT_EQ(extra.steps.size(), 3u);
}

TEST_F(W3dTables, AnimationStopRaisesTheEndEventOnlyWhenAsked) {
    M3dAnimation* a = W3dGetAnimation(kAnimationInstance);
    a->Play(0, 1.0f);
    // The argument decides about the event: with 0 the animation ends silently, with 1 the sink
    // gets one event carrying the instance id.
    a->Stop(0);
    EXPECT_TRUE(gEvents.empty());
    a->Play(0, 1.0f);
    a->Stop(1);
    ASSERT_EQ(gEvents.size(), 1u);
    EXPECT_EQ(gEvents[0], std::make_tuple(5, kAnimationInstance, 2));
    EXPECT_EQ(a->state.playing, 0);
}

}  // namespace

#include "engine3d/dynamics/collisionspace.h"

namespace {

TEST_F(W3dTables, FrameStepClearsTheLastFramesTouchesAndRehashesMovers) {
    TCollisionSpace* space = pCollisionDirector->AddSpace(77);
    pCollisionDirector->SetCurrentSpace(77);
    TCollider* c = pColliderMng->CreateSphereCollider(5);
    TFrame* f = pFrameMng->CreateFrame("mover");
    pFrameMng->root->AddChild(f);
    f->AddObject(c);
    f->UpdateWorld();
    space->AddCollider(c, nullptr, 1);
    // These two values stand for what an earlier frame left behind; the update must reset both to
    // zero.
    c->collided = 1;
    pCollisionMng->rayTests = 9;
    // The collider was added while its frame stood at the origin. Moving the frame does not touch
    // the space, which takes up the new place during W3dUpdate.
    f->SetPos(nullptr, TVector(300, 0, 0));
    f->UpdateWorld();
    W3dUpdate(20);
    EXPECT_EQ(c->collided, 0);
    EXPECT_EQ(pCollisionMng->rayTests, 0);
    TCollisionHit hit;
    // The ray starts 50 above the moved centre and points straight down, so it meets the sphere of
    // radius 5 after 45, well within its length of 100. A space still holding the old place at x 0
    // would miss.
    EXPECT_TRUE(space->RayCollision(TVector(300, 50, 0), TVector(0, -1, 0, 0), 100, kQueryColliders, hit))
        << "found where its frame moved";
    pFrameMng->DeleteFrame(f, 1);
    // The current space is unset before it is deleted, so that the director is not left with a
    // deleted space as its current one.
    pCollisionDirector->SetCurrentSpace(-1);
    pCollisionDirector->DeleteSpace(77);
}

// The animations the spaces' rules hand to their characters (the idle, the mover's four
// moves and its pair, the step off a ladder, the climb up one, the pointing, the kneeling and
// standing up) are animation rows of the game's table, not models; every instance's model
// source is a model row.
TEST(W3dDefaultTables, TheAnimationsTheSpacesHandToTheirCharactersAreAnimationRows) {
    const std::vector<W3dSourceRow>& sources = W3dDefaultSources();
    // Returns the first row with the id, or null. The pointer leads into the table itself, so
    // nothing is copied.
    const auto row = [&](int32_t id) -> const W3dSourceRow* {
        for (const W3dSourceRow& r : sources)
            if (r.id == id) return &r;
        return nullptr;
    };
    for (int n : {0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x12, 0x4a, 0x57, 0x58}) {
        const W3dSourceRow* r = row(kW3dSourceBase + n);
        // This has to be an ASSERT: an id without a row would otherwise be dereferenced in the
        // next check.
        ASSERT_NE(r, nullptr) << std::hex << n;
        EXPECT_EQ(r->kind, kW3dKindAnimation) << std::hex << n << " " << r->path;
    }
    // Each instance names its source by id, so this also proves that no default instance refers to
    // a source without a row.
    for (const W3dInstanceRow& i : W3dDefaultInstances()) {
        const W3dSourceRow* r = row(i.source);
        ASSERT_NE(r, nullptr) << i.name;
        EXPECT_EQ(r->kind, kW3dKindModel) << i.name << " " << r->path;
    }
}

// The instances the spaces make actors of and steer, walk or hand the player's control to (the
// player, the companions, the diver at the shore, whom the mask used at the water makes the one
// the keys move) are characters: a plain model has no mover, and the keys would move nothing.
TEST(W3dDefaultTables, TheActorsTheRulesMoveAreCharacters) {
    for (int n : {0x01, 0x07, 0x08, 0x09, 0x0b, 0x0d}) {
        const W3dInstanceRow* found = nullptr;
        // The search runs on after a match, so if an id appeared twice the last row would be the
        // one checked.
        for (const W3dInstanceRow& i : W3dDefaultInstances())
            if (i.id == kW3dInstanceBase + n) found = &i;
        ASSERT_NE(found, nullptr) << std::hex << n;
        EXPECT_EQ(found->kind, kW3dKindCharacter) << std::hex << n << " " << found->name;
    }
}

}  // namespace

/*
 * Checks the helpers that characters lean on: ray queries against colliders, bone positions in the
 * world, the fast random table and the pushes that shift movers. The tests share a fixture that
 * makes collision space 41 current and takes it away again. Instance tables, pushes and the random
 * generator are global state, so a test sets what it needs before it measures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/globals/random.h"
#include "engine3d/model/frame.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/CollisionWrap.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"

namespace {

class Helpers : public ::testing::Test {
protected:
    void SetUp() override {
        space = pCollisionDirector->AddSpace(41);
        pCollisionDirector->SetCurrentSpace(41);
    }
    void TearDown() override {
        // Frames go first, while the space their colliders were added to still exists. The push
        // list is static and would otherwise carry into the next test, and the space is deselected
        // before it is deleted.
        for (TFrame* f : frames) pFrameMng->DeleteFrame(f, 1);
        TCollisionMover::pushes.clear();
        pCollisionDirector->SetCurrentSpace(-1);
        pCollisionDirector->DeleteSpace(41);
    }
    // A collider placed at z along the +z ray from the origin.
    TCollider* Place(TCollider* c, float z, int32_t id, int32_t flags) {
        c->id = id;
        c->flags = flags;
        TFrame* f = pFrameMng->CreateFrame("target");
        pFrameMng->root->AddChild(f);
        f->SetPos(nullptr, TVector(0, 0, z));
        f->AddObject(c);
        // The world transform is refreshed after the position is set, so the collider is at z when
        // a ray is cast.
        f->UpdateWorld();
        frames.push_back(f);
        space->AddCollider(c, nullptr, 0);
        return c;
    }
    TCollisionSpace* space = nullptr;
    std::vector<TFrame*> frames;
};

TEST_F(Helpers, RayFindsTheNearestColliderWithItsOwnerAndFlags) {
    CollisionWrap wrap;
    EXPECT_FALSE(wrap.SetSpace(nullptr));
    EXPECT_FALSE(wrap.SetSpace(999)) << "no such space";
    ASSERT_TRUE(wrap.SetSpace(41));
    TBox box;
    box.min = TVector(-5, -5, -5), box.max = TVector(5, 5, 5);
    Place(pColliderMng->CreateBoxCollider(box), 100, 7001, 1);
    Place(pColliderMng->CreateSphereCollider(10), 60, 7002, 5);
    // The sphere at 60 with radius 10 spans 50 to 70, so a ray from 0 meets it at 50. A ray from
    // 80 starts beyond it and meets the box, 100 - 5 = 95. Both normals point back at the start.
    struct Case {
        float startZ;
        int32_t owner, flags;
        float hitZ, normalZ;
    } cases[] = {{0, 7002, 5, 50, -1}, {80, 7001, 1, 95, -1}};
    for (const Case& c : cases) {
        // The direction has length 2, yet the hit must still be at its true place and the normal
        // must have length 1.
        ASSERT_EQ(wrap.RayCollision(TVector(0, 0, c.startZ), TVector(0, 0, 2), 500, 0), 1) << c.startZ;
        ASSERT_EQ(wrap.hits.size(), 1u);
        EXPECT_EQ(wrap.hits[0].ownerId, c.owner);
        EXPECT_EQ(wrap.hits[0].colliderFlags, c.flags);
        EXPECT_NEAR(wrap.hits[0].point.z, c.hitZ, 1e-3f);
        EXPECT_NEAR(wrap.hits[0].normal.z, c.normalZ, 1e-3f);
    }
    EXPECT_EQ(wrap.RayCollision(TVector(0, 0, 0), TVector(0, 0, -1), 500, 0), 0) << "nothing behind";
    // A miss also empties the hits left by the query before it.
    EXPECT_TRUE(wrap.hits.empty());
    EXPECT_EQ(wrap.RayCollision(TVector(0, 0, 0), TVector(0, 0, 0), 500, 0), 0) << "no direction, no NaN";
    // The nearest surface is at 50, beyond the ray's length of 30.
    EXPECT_EQ(wrap.RayCollision(TVector(0, 0, 0), TVector(0, 0, 1), 30, 0), 0) << "too short";
}

TEST_F(Helpers, BonePositionsAreInWorldSpace) {
    W3dSetTables({}, {{kW3dInstanceBase + 1, kW3dKindCharacter, kW3dSourceBase + 1, "hero"}});
    M3dCharacter* c = W3dGetCharacter(kW3dInstanceBase + 1);
    ASSERT_NE(c, nullptr);
    // Eight bones make 0 to 7 valid, so index 40 below is one the character lacks. Row 3 of a
    // bone's matrix holds its translation.
    c->bones.resize(8);
    c->bones[7].matrix.at(3, 1) = 170;  // the head, 170 above the feet
    c->bones[3].matrix.at(3, 2) = 10;
    c->SetPosition(100, 0, 50);
    c->SetYaw(90);
    float at[4];
    aUtility::GetBonePosition(at, c, 7);
    EXPECT_NEAR(at[0], 100, 1e-3f);
    EXPECT_NEAR(at[1], 170, 1e-3f);
    EXPECT_EQ(at[3], 1.0f);
    // The bone's offset of 10 along +z turns onto +x at yaw 90, which gives 100 + 10 = 110.
    aUtility::GetBonePosition(at, c, 3);
    EXPECT_NEAR(at[0], 110, 1e-3f) << "turned a quarter: forward is +x";
    aUtility::GetBonePosition(at, c, 40);
    EXPECT_NEAR(at[2], 50, 1e-3f) << "a bone it lacks gives its position";
    W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
}

TEST_F(Helpers, FastRandomTableComesFromTheEngineGenerator) {
    MorvSrand(5);
    Fastrnd::Fill();
    // The same seed replays the numbers Fill() drew, so each entry can be compared exactly and in
    // order.
    MorvSrand(5);
    for (int i = 0; i < Fastrnd::kSize; ++i) {
        const float expected = float(MorvRand()) / 32767.0f;
        ASSERT_EQ(Fastrnd::table[i], expected) << i;
        ASSERT_GE(Fastrnd::table[i], 0.0f);
        ASSERT_LE(Fastrnd::table[i], 1.0f);
    }
    // Indices wrap at both ends: kSize + 3 reads entry 3, and -1 reads the last entry instead of
    // one before the table.
    EXPECT_EQ(Fastrnd::Get(Fastrnd::kSize + 3), Fastrnd::table[3]);
    EXPECT_EQ(Fastrnd::Get(-1), Fastrnd::table[Fastrnd::kSize - 1]);
}

TEST_F(Helpers, PushesMoveCharactersAsideForOneFrame) {
    M3dMover m;
    m.Create(5001);
    m.SetPosition(10, 0, 0);
    TCollisionMover::AddPush(TVector(0, 0, 0), 100, 50);
    TCollisionMover::AddPush(TVector(500, 0, 0), 100, 50);  // out of reach
    TCollisionMover::AddPush(TVector(10, 0, 0), 100, 0);    // no radius: refused
    // The distant push is stored although it moves nothing here; the one without a radius is not
    // stored.
    EXPECT_EQ(TCollisionMover::pushes.size(), 2u);
    m.Step(0.1f);
    EXPECT_NEAR(m.position[0], 18, 1e-3f) << "100 x (1 - 10/50) x 0.1 away from the centre";
    EXPECT_EQ(m.position[2], 0.0f);
    TCollisionMover::EndFrame(0.1f);
    // Had the push survived, this step would have added 100 x (1 - 18/50) x 0.1 = 6.4.
    m.Step(0.1f);
    EXPECT_NEAR(m.position[0], 18, 1e-3f) << "cleared at the frame's end";
    const TVector none = TCollisionMover::Displacement(TVector(0, 0, 0), 1.0f);
    EXPECT_EQ(none.Length(), 0.0f);
}

}  // namespace

// The character visual over a character instance of the 3D tables: made by the 3D factory, its
// character and mover taken on load, the mover's state word, health limits and the saved record.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/visualObject/aVisualFactory.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "world_fixture.h"

namespace {

constexpr int32_t kHero = kW3dInstanceBase + 1;

class CharacterVisualTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        W3dSetTables({}, {{kHero, kW3dKindCharacter, kW3dSourceBase + 1, "hero"}});
    }
    void TearDown() override {
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
        WorldTest::TearDown();
    }
    static std::unique_ptr<aVisualObjectBejba> Make() {
        aVisualObject* v = aNewVisual3D(kVisualCharacter, kHero, 5, -1, -1, 3);
        return std::unique_ptr<aVisualObjectBejba>(static_cast<aVisualObjectBejba*>(v));
    }
};

TEST_F(CharacterVisualTest, TheFactoryMakesItAndLoadingTakesTheCharacterWithItsPlacement) {
    auto v = Make();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetType(), kVisualCharacter);
    EXPECT_EQ(v->flags, 16);
    EXPECT_EQ(v->layer, 3);
    EXPECT_EQ(v->colliderKind, 3);
    EXPECT_EQ(v->instanceId, kHero);
    v->objectId = 600;
    v->SetPosition(10, 20, 30);  // kept while unloaded
    v->SetOri(90);
    EXPECT_EQ(v->character, nullptr);
    ASSERT_TRUE(v->Load3D());
    M3dCharacter* c = W3dGetCharacter(kHero);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(v->instance, c) << "the character is the visual's instance";
    ASSERT_NE(v->body, nullptr);
    EXPECT_EQ(v->character, &v->body->agent);
    EXPECT_EQ(v->body->mover.objectId, 600);
    EXPECT_EQ(v->body->mover.position[0], 10.0f);
    EXPECT_EQ(v->body->mover.position[2], 30.0f);
    EXPECT_EQ(v->body->mover.heading, 90.0f);
    v->SetPosition(-5, 0, 7);
    EXPECT_EQ(v->body->mover.position[0], -5.0f) << "placing it moves the mover";
    EXPECT_EQ(v->Free3D(), 1);
    EXPECT_EQ(v->character, nullptr);
    EXPECT_EQ(v->instance, nullptr);
    EXPECT_EQ(v->Free3D(), -1) << "nothing loaded";
}

TEST_F(CharacterVisualTest, TheStateWordIsTheMoversAndZeroWithoutCharacter) {
    auto v = Make();
    EXPECT_EQ(v->StateWord(), 0);
    ASSERT_TRUE(v->Load3D());
    for (int32_t state : {0, 5, 203}) {
        v->body->mover.state = state;
        EXPECT_EQ(v->StateWord(), state);
        EXPECT_EQ(v->GetMoverState(), state);
    }
    aVisualObjectBejba bare;  // no instance of the tables
    EXPECT_EQ(bare.GetMoverState(), 0);
}

TEST_F(CharacterVisualTest, HealthIsKeptWithinItsRangeAndTheReactionAngleTurnsToRadians) {
    auto v = Make();
    for (auto [in, out] : {std::pair{-4.0f, 0.0f}, {250.0f, 100.0f}, {42.5f, 42.5f}}) {
        v->healthSet = 0;
        v->SetHealth(in, 7);
        EXPECT_EQ(v->health, out) << in;
        EXPECT_EQ(v->healthSet, 1);
        EXPECT_EQ(v->deathEventValue, 7);
    }
    v->SetReactionAngle(90);
    EXPECT_NEAR(v->reactionAngle, 1.5708f, 1e-4f);
    v->SetHeadLook(10, 120, 0);
    EXPECT_EQ(v->headLook[1], 80.0f);
    v->SetHeadLook(10, -60, 0);
    EXPECT_EQ(v->headLook[1], -30.0f);
    EXPECT_EQ(v->body->mover.headLook.angles[1], -30.0f);
}

TEST_F(CharacterVisualTest, TheSavedRecordFollowsTheBaseRecordAndReadsBack) {
    std::filesystem::create_directories(dir_ / "DATA");
    aVisualObject3DBase base;
    ASSERT_NE(Open("DATA/base.sav", 2), nullptr);
    ASSERT_TRUE(base.LoadSave(&file, 2, 0));
    file.Close();
    const auto baseSize = std::filesystem::file_size(dir_ / "DATA/base.sav");

    auto v = Make();
    v->SetHealth(55, 3);
    v->deathAnimation = 0x31000030;
    v->facing[0] = 0.5f, v->facing[3] = 1;
    v->reactionAngle = 1.25f;
    v->currentSpace = v->previousSpace = 12;
    v->moved = 1;
    v->aiming = 1;
    v->beamStrength = 0.7f;
    v->permissions[aVisualObjectBejba::kJump] = 0;
    v->permissions[aVisualObjectBejba::kTurnWhileMoving] = 0;
    v->savedFloats2[1] = 0.3f;
    v->savedWordA = 9;
    ASSERT_NE(Open("DATA/hero.sav", 2), nullptr);
    ASSERT_TRUE(v->LoadSave(&file, 2, 0));
    file.Close();
    EXPECT_EQ(std::filesystem::file_size(dir_ / "DATA/hero.sav"),
              baseSize + uintmax_t(aVisualObjectBejba::kCharacterRecord));

    aVisualObjectBejba back;
    ASSERT_NE(Open("DATA/hero.sav", 1), nullptr);
    ASSERT_TRUE(back.LoadSave(&file, 1, 0));
    file.Close();
    EXPECT_EQ(back.colliderKind, 3);
    EXPECT_EQ(back.health, 55.0f);
    EXPECT_EQ(back.deathEventValue, 3);
    EXPECT_EQ(back.deathAnimation, 0x31000030);
    EXPECT_EQ(back.savedWord, -1);
    EXPECT_EQ(back.facing[0], 0.5f);
    EXPECT_EQ(back.facing[3], 1.0f);
    EXPECT_EQ(back.reactionAngle, 1.25f);
    EXPECT_EQ(back.currentSpace, 12);
    EXPECT_EQ(back.previousSpace, 0) << "cleared on reading";
    EXPECT_EQ(back.moved, 1);
    EXPECT_EQ(back.aiming, 1);
    EXPECT_EQ(back.beamStrength, 0.7f);
    EXPECT_EQ(back.permissions[aVisualObjectBejba::kJump], 0);
    EXPECT_EQ(back.permissions[aVisualObjectBejba::kRun], 1);
    EXPECT_EQ(back.permissions[aVisualObjectBejba::kTurnWhileMoving], 0);
    EXPECT_EQ(back.savedFloats2[1], 0.3f);
    EXPECT_EQ(back.savedWordA, 9);

    ASSERT_NE(Open("DATA/short.sav", 2), nullptr);
    ASSERT_TRUE(base.LoadSave(&file, 2, 0));
    file.Close();
    aVisualObjectBejba cut;
    ASSERT_NE(Open("DATA/short.sav", 1), nullptr);
    EXPECT_FALSE(cut.LoadSave(&file, 1, 0)) << "a record without the character part fails";
    file.Close();
}

}  // namespace

// Collision spaces and colliders: the class-word rules, refused creations, layer states that
// wait for the model, the current space with and without exclusive loading, switching colliders
// with their engine items, and the save section; with the location-collider and collision-space
// operations of the story interface that drive them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/application/aGame.h"
#include "game/engine/control/aCollisionHandler.h"
#include "section_fixture.h"

namespace {

class CollidersTest : public SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        AddZone(21, 0);
        AddZone(3, 0, true);
        game = app->GetGame();
    }
    void TearDown() override {
        delete app->collisionHandler;
        app->collisionHandler = nullptr;
        for (int id : {1, 2, 3, 4}) pCollisionDirector->DeleteSpace(id);
        SectionTest::TearDown();
    }
    aCollisionHandler* Handler() { return app->GetCollisionHandler(); }
    aColliderSpace* Colliders() { return Handler()->GetColliderSpace(); }
    // A collision space with a model name, made current (not exclusively).
    aCollisionSpace* Space(int id, const char* model = "model") {
        EXPECT_EQ(Handler()->AddCollisionSpace(id, model), 1);
        Handler()->SetActiveSpace(id, 0);
        return Handler()->GetCollisionSpace(id);
    }
    // A mesh item of the layer in the engine space (the engine's model items stand in for it).
    TCollisionMeshItem* MeshItem(int space, int layer) {
        auto* item = new TCollisionMeshItem;
        item->layer = layer;
        pCollisionDirector->FindSpace(space)->meshItems.Add(item);
        return item;
    }
    std::function<int(aFileIo*, int)> Section() {
        return [this](aFileIo* f, int mode) { return Handler()->LoadSave(f, mode, 0) ? 1 : 0; };
    }
    aGame* game = nullptr;
};

TEST_F(CollidersTest, ClassWordsFollowMovabilityThenUserType) {
    Space(1);
    struct Case {
        int movable, userType, classWord;
    };
    const Case cases[] = {{1, 1, 4}, {1, 2, 4}, {1, 4, 4}, {0, 1, 256}, {2, 1, 256}, {0, 2, 2}, {0, 4, 2}, {2, 2, 2}};
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        ASSERT_EQ(Colliders()->AddColliderSphere(id, 0, c.movable, 0, 0, 0, 1, c.userType, "s"), 1);
        EXPECT_EQ(Colliders()->GetCollider(1, id)->classWord, c.classWord);
        ASSERT_EQ(Colliders()->AddColliderBox(id + 50, 0, c.movable, 0, 0, 0, 1, 1, 1, 0, c.userType, "b"), 1);
        EXPECT_EQ(Colliders()->GetCollider(1, id + 50)->classWord, c.classWord);
        ++id;
    }
}

TEST_F(CollidersTest, CollidersTakeTheirShapeZoneAndAnEngineItemInTheCurrentSpace) {
    Space(1);
    ASSERT_TRUE(game->AddAccSph(10, 5, 0, 1, 2, 3, 12));
    ASSERT_TRUE(game->AddAccBox(11, 1, 1, 4, 5, 6, -2, 4, 6, 90));
    const M3dCollider* sphere = Colliders()->GetCollider(1, 10);
    const M3dCollider* box = Colliders()->GetCollider(1, 11);
    ASSERT_TRUE(sphere && box);
    EXPECT_EQ(sphere->radius, 12.0f);
    EXPECT_EQ(sphere->radiusSquared, 144.0f);
    EXPECT_EQ((std::vector<float>{box->halfSize[0], box->halfSize[1], box->halfSize[2]}), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>{sphere->userType, sphere->triggerFlags, sphere->ownerZone, sphere->on}),
              (std::vector<int>{2, 5, 3, 1}));
    EXPECT_EQ(Colliders()->GetColliderTriggerFlag(1, 11), 1);
    EXPECT_EQ(Colliders()->GetColliderUserType(2, 11), 0) << "another collision space";
    // Each has its engine collider at its place; the movable box is re-hashed as it moves.
    TCollisionColliderItem* sphereItem = aColliderEngineItem(1, 10);
    TCollisionColliderItem* boxItem = aColliderEngineItem(1, 11);
    ASSERT_TRUE(sphereItem && boxItem);
    EXPECT_EQ(sphereItem->movable, 0);
    EXPECT_EQ(boxItem->movable, 1);
    EXPECT_TRUE(sphereItem->collider->ContainsPoint(TVector(1, 2, 14.5f, 1)));
    EXPECT_FALSE(sphereItem->collider->ContainsPoint(TVector(1, 2, 15.5f, 1)));
    // Deleting the zone's colliders deletes their engine colliders too.
    EXPECT_EQ(Handler()->RemoveZoneSpaces(3), 1);
    EXPECT_EQ(Handler()->GetCollisionSpace(1)->colliders.Count(), 0);
    EXPECT_EQ(pCollisionDirector->FindSpace(1)->colliderItems.count, 0);
}

TEST_F(CollidersTest, RefusedCreationsAndAdditionsChangeNothing) {
    EXPECT_FALSE(game->AddAccSph(10, 0, 0, 0, 0, 0, 1)) << "no active collision space";
    Space(1);
    ASSERT_TRUE(game->AddAccSph(10, 0, 0, 0, 0, 0, 1));
    EXPECT_FALSE(game->AddAccBox(10, 0, 0, 0, 0, 0, 1, 1, 1, 0)) << "the id is taken";
    EXPECT_EQ(Handler()->GetCollisionSpace(1)->colliders.Count(), 1);
    EXPECT_EQ(pCollisionDirector->FindSpace(1)->colliderItems.count, 1);
    EXPECT_TRUE(game->AccAddLoc(10, 100));
    EXPECT_FALSE(game->AccAddLoc(10, 100)) << "a location is listed once";
    EXPECT_FALSE(game->AccAddLoc(11, 100));
    EXPECT_FALSE(game->MovAddDat(11, 1, 1));
    EXPECT_FALSE(game->AccAddLookAtPoint(11, 1, 1, 1));
    EXPECT_FALSE(game->LocAddAccSph(10, 200, 0, 0, 0, 0, 0, 1));
    const M3dCollider* c = Colliders()->GetCollider(1, 10);
    EXPECT_EQ((std::vector<int>{c->locations[0][0], c->locations[0][1], c->locations[1][0]}), (std::vector<int>{100, 0, 0}));
}

// Colliders are found by id through every change of a space's list: colliders added behind the
// ones looked up, removed from the middle (the others' places move), a collider that becomes a
// character's (the next one of its id is found), and a list emptied from outside and filled again.
TEST_F(CollidersTest, CollidersAreFoundByIdThroughEveryChangeOfTheList) {
    Space(1);
    M3dCollisionSpace& list = Handler()->GetCollisionSpace(1)->colliders;
    const auto present = [&](std::initializer_list<int> ids, std::initializer_list<int> gone) {
        for (int id : ids) {
            const M3dCollider* c = list.FindCollider(id);
            ASSERT_NE(c, nullptr) << id;
            EXPECT_EQ(c->id, id);
            EXPECT_FALSE(c->character) << id;
        }
        for (int id : gone) EXPECT_EQ(list.FindCollider(id), nullptr) << id;
    };
    for (int id = 10; id < 16; ++id) ASSERT_TRUE(game->AddAccSph(id, 0, 0, id, 0, 0, 1)) << id;
    present({10, 12, 15}, {9, 16});
    ASSERT_TRUE(game->AddAccSph(16, 0, 0, 0, 0, 0, 1));
    present({16, 10}, {17});
    list.DeleteCollider(list.FindCollider(11));
    present({10, 12, 13, 14, 15, 16}, {11});
    ASSERT_TRUE(game->AddAccSph(11, 0, 0, 0, 0, 0, 1)) << "the id is free again";
    present({11, 16}, {});
    // A character's collider of an id is not the story's: the next one of the id is.
    auto second = M3dCollider::Sphere(13, 0, 0, 0, 1, 0);
    M3dCollider* next = second.get();
    list.AddCollider(std::move(second), "second");
    M3dCollider* first = list.FindCollider(13);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, next) << "the first of the id";
    first->character = 1;
    EXPECT_EQ(list.FindCollider(13), next);
    next->character = 1;
    EXPECT_EQ(list.FindCollider(13), nullptr);
    // Emptied from outside, then filled with others.
    list.colliders.clear();
    present({}, {10, 11, 12, 13, 14, 15, 16});
    ASSERT_TRUE(game->AddAccSph(20, 0, 0, 0, 0, 0, 1));
    present({20}, {10, 16});
}

// A list changed in place from outside keeps its length: the colliders it holds then are the
// ones found, also the new ones looked for before (a miss) and those made where a destroyed one
// stood.
TEST_F(CollidersTest, CollidersAreFoundByIdAfterTheListIsChangedInPlace) {
    using Colliders = std::vector<std::unique_ptr<M3dCollider>>;
    const struct Case {
        const char* what;
        std::function<void(Colliders&)> change;
        std::vector<int> present, gone;
    } cases[] = {
        {"one replaced by a new one", [](Colliders& l) { l[1] = M3dCollider::Sphere(30, 0, 0, 0, 1, 0); }, {10, 30, 12}, {11}},
        {"one destroyed, then a new one put in its place",
         [](Colliders& l) {
             l[2].reset();
             l[2] = M3dCollider::Sphere(31, 0, 0, 0, 1, 0);
         },
         {10, 11, 31}, {12}},
        {"emptied and filled again as long",
         [](Colliders& l) {
             l.clear();
             for (int id : {40, 41, 42}) l.push_back(M3dCollider::Sphere(id, 0, 0, 0, 1, 0));
         },
         {40, 41, 42}, {10, 11, 12}},
    };
    Space(1);
    M3dCollisionSpace& list = Handler()->GetCollisionSpace(1)->colliders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.Init(0);
        for (int id : {10, 11, 12}) ASSERT_TRUE(game->AddAccSph(id, 0, 0, id, 0, 0, 1)) << id;
        // Looked up before the change, each of them (hits and misses).
        for (int id : {10, 11, 12, 30, 31, 40, 41, 42}) list.FindCollider(id);
        c.change(list.colliders);
        ASSERT_EQ(list.colliders.size(), 3u);
        for (int id : c.present) {
            const M3dCollider* found = list.FindCollider(id);
            ASSERT_NE(found, nullptr) << id;
            EXPECT_EQ(found->id, id);
        }
        for (int id : c.gone) EXPECT_EQ(list.FindCollider(id), nullptr) << id;
    }
}

TEST_F(CollidersTest, UserDataForThePlayerAlsoGoesToItsPartners) {
    Space(1);
    ASSERT_TRUE(game->LocAddMovBox(10, 100, 0, 0, 0, 2, 2, 2, 0));
    const M3dCollider* box = Colliders()->GetCollider(1, 10);
    EXPECT_EQ((std::vector<int>{box->userType, box->triggerFlags, box->classWord}), (std::vector<int>{1, 1, 256}));
    EXPECT_TRUE(game->AccAddDat(10, 5001, 7));
    EXPECT_TRUE(game->MovAddDat(10, 9, 8));
    std::vector<std::pair<int, int>> pairs;
    for (const auto& u : box->userData)
        if (u[0]) pairs.emplace_back(u[0], u[1]);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{5034, 7}, {5033, 7}, {5001, 7}, {9, 8}}));
    EXPECT_EQ(Colliders()->GetColliderUserData(1, 10, 5033), 7);
    EXPECT_EQ(Colliders()->GetColliderUserData(1, 10, 5002), 0);
}

TEST_F(CollidersTest, LayerStatesWaitForTheModelAndAreAppliedWhenItLoads) {
    Space(1);
    TCollisionMeshItem* roof = MeshItem(1, 4);
    TCollisionMeshItem* wall = MeshItem(1, 5);
    EXPECT_TRUE(game->ColSetLayOff(1, 4));
    EXPECT_TRUE(game->ColSetLayOff(1, 9)) << "a layer the model lacks is still recorded";
    EXPECT_FALSE(game->ColSetLayOff(6, 4)) << "no such collision space";
    EXPECT_EQ(roof->flags, 0) << "not loaded: only recorded";
    ASSERT_TRUE(game->SetColSpaExc(1));
    EXPECT_EQ(Handler()->GetCollisionSpace(1)->loaded, 1);
    EXPECT_EQ(roof->flags, kItemOff);
    EXPECT_EQ(wall->flags, 0);
    // Loaded: a change applies at once.
    EXPECT_TRUE(game->ColSetLayOn(1, 4));
    EXPECT_EQ(roof->flags, 0);
    EXPECT_EQ(Handler()->GetCollisionSpace(1)->layerStates,
              (std::vector<std::pair<int32_t, int32_t>>{{4, 1}, {9, 2}}));
    EXPECT_EQ(Handler()->GetCollisionSpace(1)->ApplyLayerState(9, 2), 0) << "no item has the layer";
    EXPECT_EQ(game->ColGetLay(4), 0);
}

TEST_F(CollidersTest, OnlyAnExclusiveChangeOfSpaceDropsTheLoadedModels) {
    Space(1);
    Space(2);
    auto loaded = [this] {
        return std::vector<int>{Handler()->GetCollisionSpace(1)->loaded, Handler()->GetCollisionSpace(2)->loaded};
    };
    ASSERT_TRUE(game->SetColSpaExc(1));
    EXPECT_EQ(loaded(), (std::vector<int>{1, 0}));
    ASSERT_TRUE(game->SetColSpa(2));
    EXPECT_EQ(loaded(), (std::vector<int>{1, 0})) << "not exclusive: nothing loads, nothing drops";
    EXPECT_EQ(pCollisionDirector->GetCurrentSpace(), pCollisionDirector->FindSpace(2));
    ASSERT_TRUE(game->SetColSpaExc(2));
    EXPECT_EQ(loaded(), (std::vector<int>{1, 1})) << "the same id: the other model stays";
    ASSERT_TRUE(game->SetColSpaExc(2));
    EXPECT_EQ(loaded(), (std::vector<int>{1, 1}));
    ASSERT_TRUE(game->SetColSpaExc(1));
    EXPECT_EQ(loaded(), (std::vector<int>{1, 0})) << "a new id: every model dropped, the new one loaded";
    ASSERT_TRUE(game->SetColSpaExc(4));
    EXPECT_EQ(loaded(), (std::vector<int>{0, 0})) << "a space without a collision space loads nothing";
    EXPECT_EQ(pCollisionDirector->GetCurrentSpace(), nullptr);
}

TEST_F(CollidersTest, SwitchingOffAndOnSetsAndRestoresBothEngineBits) {
    Space(3);
    Space(1);
    ASSERT_TRUE(game->AddAccSph(10, 0, 0, 0, 0, 0, 1));
    TCollisionColliderItem* item = aColliderEngineItem(1, 10);
    TCollisionColliderItem linked;
    item->linked = &linked;
    EXPECT_TRUE(game->AccSetOff(10));
    EXPECT_EQ(Colliders()->GetCollider(1, 10)->on, 0);
    EXPECT_EQ(item->flags, kItemColliderOff);
    EXPECT_EQ(linked.flags, kItemOff);
    EXPECT_TRUE(item->Off());
    EXPECT_TRUE(game->AccSetOn(1, 10));
    EXPECT_EQ(Colliders()->GetCollider(1, 10)->on, 1);
    EXPECT_EQ(item->flags, 0);
    EXPECT_EQ(linked.flags, 0);
    item->linked = nullptr;
    // A collider only in space 3 while space 1 is current is not found by the short form.
    Handler()->SetActiveSpace(3, 0);
    ASSERT_TRUE(game->AddAccSph(30, 0, 0, 0, 0, 0, 1));
    Handler()->SetActiveSpace(1, 0);
    EXPECT_FALSE(game->AccSetOff(30));
    EXPECT_EQ(Colliders()->GetCollider(3, 30)->on, 1);
    EXPECT_FALSE(game->AccSetOff(5, 10)) << "no collision space 5";
    EXPECT_FALSE(game->AccSetOff(1, 11)) << "no collider 11";
}

TEST_F(CollidersTest, TheSectionKeepsOnStatesLookAtPointsAndLayerStates) {
    Space(1);
    ASSERT_TRUE(game->AddAccSph(10, 0, 0, 0, 0, 0, 1));
    ASSERT_TRUE(game->AddAccSph(11, 0, 0, 0, 0, 0, 1));
    Space(2, "");
    ASSERT_TRUE(game->ColSetLayOff(1, 6));
    ASSERT_TRUE(game->AccSetOff(1, 11));
    EXPECT_FALSE(game->AccAddLookAtPoint(10, 1.5f, 2, 3)) << "space 2 is active: no collider 10 there";
    Handler()->SetActiveSpace(1, 0);
    ASSERT_TRUE(game->AccAddLookAtPoint(10, 1.5f, 2, 3));
    Colliders()->GetCollider(1, 10)->lookAt[3] = 9;  // the fourth component is saved, never read
    Bytes expected;
    PutWords(expected, {1, 6, 2, 2});  // space 1: one layer, two colliders
    PutWords(expected, {10, 1, FloatBits(1.5f), FloatBits(2), FloatBits(3), FloatBits(9), 1});
    PutWords(expected, {11, 0, 0, 0, 0, 0, 0});
    PutWords(expected, {0, 0});  // space 2: nothing
    PutWords(expected, {1});     // the current space
    const Bytes saved = Save(Section());
    EXPECT_EQ(saved, expected);

    // The set-up made the colliders again, in its own state.
    ASSERT_TRUE(game->AccSetOn(1, 11));
    M3dCollider* ten = Colliders()->GetCollider(1, 10);
    ten->lookAtOn = 0, ten->lookAt[0] = 0;
    Handler()->GetCollisionSpace(1)->layerStates.clear();
    Handler()->SetActiveSpace(2, 0);
    ASSERT_EQ(Load(saved, Section()), 1);
    EXPECT_EQ(Colliders()->GetCollider(1, 11)->on, 0);
    EXPECT_EQ(aColliderEngineItem(1, 11)->flags, kItemColliderOff);
    EXPECT_EQ((std::vector<float>{ten->lookAt[0], ten->lookAt[1], ten->lookAt[2], ten->lookAt[3]}),
              (std::vector<float>{1.5f, 2, 3, 0}));
    EXPECT_EQ(ten->lookAtOn, 1);
    EXPECT_EQ(Handler()->GetCollisionSpace(1)->layerStates, (std::vector<std::pair<int32_t, int32_t>>{{6, 2}}));
    EXPECT_EQ(Handler()->activeSpace, 1);
    EXPECT_EQ(Handler()->GetCollisionSpace(1)->loaded, 1) << "the current space's model is loaded";
    EXPECT_EQ(pCollisionDirector->GetCurrentSpace(), pCollisionDirector->FindSpace(1));
}

// A load of many colliders switches each as the searches by id did: the collider is the first
// of its id that is not a character's, and the engine item switched is the first item of the
// engine space whose game collider has the id, even a character's collider listed before it.
TEST_F(CollidersTest, ALoadSwitchesTheCollidersAndItemsTheSearchesById) {
    aCollisionSpace* cs = Space(1);
    auto body = M3dCollider::Sphere(12, 0, 0, 0, 1, kColliderClassMovable);  // a character's, id 12
    body->character = 1;
    M3dCollider* character = body.get();
    cs->colliders.AddCollider(std::move(body), "KeshCollider");
    std::vector<int> ids;
    for (int id = 10; id < 60; ++id) {
        ASSERT_TRUE(game->AddAccSph(id, 0, 0, 0, 0, 0, 1));
        ids.push_back(id);
    }
    for (int id : {11, 12, 30, 59}) ASSERT_TRUE(game->AccSetOff(1, id));
    const Bytes saved = Save(Section());
    for (int id : ids) ASSERT_TRUE(game->AccSetOn(1, id));
    TCollisionSpace* engine = pCollisionDirector->FindSpace(1);
    for (int i = 0; i < engine->colliderItems.count; ++i) engine->colliderItems[i]->flags = 0;
    character->on = 1;

    ASSERT_EQ(Load(saved, Section()), 1);
    for (int id : ids) {
        const bool off = id == 11 || id == 12 || id == 30 || id == 59;
        EXPECT_EQ(Colliders()->GetCollider(1, id)->on, off ? 0 : 1) << id;
        EXPECT_EQ(aColliderEngineItem(1, id)->flags, off ? kItemColliderOff : 0) << id;
    }
    EXPECT_EQ(character->on, 1) << "the character's collider is not the story's to switch";
    EXPECT_EQ(aColliderEngineItem(1, 12)->gameCollider, character) << "its item comes first in the engine space";
    EXPECT_EQ(engine->FindGameCollider(Colliders()->GetCollider(1, 12))->flags, 0);
    cs->colliders.DeleteCollider(character);
}

TEST_F(CollidersTest, ALoadFailsOnACutSectionOrCollidersThatDoNotMatch) {
    Space(1);
    ASSERT_TRUE(game->AddAccSph(10, 0, 0, 0, 0, 0, 1));
    const Bytes good = Save(Section());
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Load(Bytes(good.begin(), good.begin() + long(n)), Section()), 0);
    }
    Bytes otherId = good;
    otherId[8] = 11;
    EXPECT_EQ(Load(otherId, Section()), 0);
    Bytes hugeLayers = good;
    hugeLayers[3] = 0x7F;
    EXPECT_EQ(Load(hugeLayers, Section()), 0);
    ASSERT_TRUE(game->AddAccSph(11, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(Load(good, Section()), 0) << "two colliders made, one saved";
}

}  // namespace

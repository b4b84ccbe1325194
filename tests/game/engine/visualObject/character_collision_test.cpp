// A character's place in the collision spaces: its collider ("KeshCollider") in its space's
// list and engine space, moved with the character and from space to space, switched with its
// collision body when its presentation is shown or hidden, left out of the space's saved
// record, and the touch test of the story interface that asks whether an actor touches a
// collider.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/loader/model_writer.h"
#include "engine3d/model/frame.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/application/aGame.h"
#include "game/engine/behaviorobject/aAgentHandler.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/proj/ekWinMainMORV.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"
#include "world_fixture.h"

namespace {

// Follows a character through the collision spaces. A loaded character has two colliders in its
// engine space: the listed one, which carries its object's id, and the body of its mover's model.
// Both must change space and switch on and off together. The tests create actors through Actor,
// move them directly or by queued walks that W3dUpdate carries out, and then look at the handler's
// records, the engine spaces and the story's touch test. The spaces, tables and event hooks are
// global, so each fixture puts them back.
constexpr int32_t kHero = kW3dInstanceBase + 1;
constexpr int32_t kGuard = kW3dInstanceBase + 2;
// Object ids also serve as the ids of the characters' colliders; the instance ids above name the
// 3D models.
constexpr int kHeroObject = 5001, kGuardObject = 5002;

class CharacterCollisionTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Both instances share one source, so hero and guard are two characters of the same model.
        W3dSetTables({}, {{kHero, kW3dKindCharacter, kW3dSourceBase + 1, "hero"},
                          {kGuard, kW3dKindCharacter, kW3dSourceBase + 1, "guard"}});
        Handler()->AddCollisionSpace(2, "");
        Handler()->AddCollisionSpace(3, "");
        // Made current before an actor is created, because a character enters the current space
        // when it is loaded.
        Handler()->SetActiveSpace(2, 0);
    }
    // The objects go first, while the spaces that list their colliders still exist. The engine
    // spaces belong to the global director and are deleted by id, apart from the handler; a test
    // that adds another space must delete it itself.
    void TearDown() override {
        app->GetObjectHandler()->objects.DeleteAll();
        app->GetAgentHandler()->Reset();
        delete app->collisionHandler;
        app->collisionHandler = new aCollisionHandler;
        for (int id : {2, 3}) pCollisionDirector->DeleteSpace(id);
        W3dSetTables(W3dDefaultSources(), W3dDefaultInstances());
        WorldTest::TearDown();
    }
    aCollisionHandler* Handler() { return app->GetCollisionHandler(); }
    static TCollisionSpace* Engine(int id) { return pCollisionDirector->FindSpace(id); }
    // An object whose presentation 0 holds a character visual of the instance, shown.
    aVisualObjectBejba* Actor(int objectId, int32_t instance) {
        // The visual is added with 3 as its collider kind, and after showing, its body is loaded.
        // The cast at the end relies on kVisualCharacter: a visual of another kind must not be
        // fetched this way.
        aObjectHandler* objects = app->GetObjectHandler();
        EXPECT_EQ(objects->AddObject(objectId, 0, "actor", "actor", 2), 1);
        aObject* o = objects->GetObjectPtr(objectId);
        EXPECT_EQ(o->AddPresentation(), 1);
        EXPECT_EQ(o->AddVisual3D(0, instance, 3, -1, -1, kVisualCharacter), 1);
        o->ShowAllPresentations();
        return static_cast<aVisualObjectBejba*>(o->GetPresentation(0)->GetVisual(0));
    }
    // Looks for characters' colliders only, since a story collider may have the same id. Returns
    // null when there is none; the space keeps ownership of the collider.
    static M3dCollider* Listed(aCollisionSpace* cs, int id) {
        for (const auto& c : cs->colliders.colliders)
            if (c->id == id && c->character) return c.get();
        return nullptr;
    }
};

TEST_F(CharacterCollisionTest, ALoadedCharacterStandsInItsCollisionSpaceWithItsCollider) {
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    ASSERT_NE(hero->body, nullptr);
    EXPECT_EQ(hero->currentSpace, 2);
    M3dCollider* c = Listed(Handler()->GetCollisionSpace(2), kHeroObject);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(hero->Collider(), c);
    EXPECT_STREQ(c->frame->name, "KeshCollider");
    EXPECT_EQ(c->userType, 3) << "the visual's collider kind";
    EXPECT_EQ(c->shape, M3dCollider::kSphere);
    EXPECT_EQ(c->persistent, 1);
    EXPECT_NE(Engine(2)->FindCollider(c->engine), nullptr);
    // The second collider, the model's body, has to be in the same engine space as the listed one.
    EXPECT_NE(Engine(2)->FindCollider(hero->body->mover.model->body), nullptr);
    EXPECT_EQ(hero->body->mover.spaceId, 2);
    EXPECT_EQ(Handler()->GetCollisionSpace(2)->colliders.FindCollider(kHeroObject), nullptr)
        << "the story's lookups pass it over";
    // The story can add a sphere under the hero's own id, because the lookup for the story skips
    // characters' colliders.
    EXPECT_EQ(Game()->AddAccSph(kHeroObject, 1, 0, 0, 0, 300, 20), 1) << "its id is free for the story";

    hero->SetPosition(100, 0, 50);
    EXPECT_EQ(c->position[0], 100.0f);
    EXPECT_EQ(c->position[2], 50.0f);
    EXPECT_NEAR(c->frame->world.m[12], 100.0f, 1e-4f) << "the collider stands where the character does";

    EXPECT_EQ(hero->Free3D(), 1);
    EXPECT_EQ(Listed(Handler()->GetCollisionSpace(2), kHeroObject), nullptr) << "unloading takes it out";
}

TEST_F(CharacterCollisionTest, ChangingTheSpaceMovesColliderBodyAndAgentIntoTheNewOne) {
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    // Agents are found by the instance id, not by the object id.
    Agent* agent = app->GetAgentHandler()->AddAgentFor(kHero);
    ASSERT_NE(agent, nullptr);
    TCollider* body = hero->body->mover.model->body;
    EXPECT_EQ(hero->SetCollisionSpace(3), 1);  // not the current space
    EXPECT_EQ(hero->currentSpace, 3);
    // The setter stores the new space as the previous one too; it does not keep the 2 the hero
    // came from.
    EXPECT_EQ(hero->previousSpace, 3);
    EXPECT_EQ(Listed(Handler()->GetCollisionSpace(2), kHeroObject), nullptr);
    M3dCollider* c = Listed(Handler()->GetCollisionSpace(3), kHeroObject);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(Engine(3)->FindCollider(c->engine), nullptr) << "in the space's own engine space";
    EXPECT_EQ(Engine(2)->FindCollider(c->engine), nullptr);
    EXPECT_NE(Engine(3)->FindCollider(body), nullptr);
    EXPECT_EQ(Engine(2)->FindCollider(body), nullptr);
    // Moving must use the mover's own space. The current space is still 2, and taking that one
    // would bring the body back there.
    hero->SetPosition(10, 0, 10);
    EXPECT_EQ(Engine(2)->FindCollider(body), nullptr) << "moving keeps it in its own space";
    EXPECT_EQ(hero->body->mover.spaceId, 3);
    EXPECT_EQ(agent->spaceId, 3);

    // The call still succeeds: the hero leaves space 3 and has no collider until it is put into a
    // space that has a record.
    EXPECT_EQ(hero->SetCollisionSpace(7), 1) << "a space without a record";
    EXPECT_EQ(Listed(Handler()->GetCollisionSpace(3), kHeroObject), nullptr);
    EXPECT_EQ(hero->Collider(), nullptr);
}

TEST_F(CharacterCollisionTest, HidingSwitchesTheCharactersCollisionOffAndShowingOnAgain) {
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    aObject* o = app->GetObjectHandler()->GetObjectPtr(kHeroObject);
    TCollider* body = hero->body->mover.model->body;
    // Queued once, before the first hide. Hiding must empty the queue, and showing must not bring
    // the walk back.
    hero->body->agent.AddWalk(500, 0, 500, 0);
    // Begins with hiding because Actor leaves the object shown; the second round shows that the
    // switch can be repeated.
    for (int shown : {0, 1, 0, 1}) {
        if (shown) o->ShowAllPresentations();
        else o->HideAllPresentations();
        // Hiding only sets the off flag. The collider stays listed, so showing needs no new one.
        M3dCollider* c = hero->Collider();
        ASSERT_NE(c, nullptr) << shown;
        EXPECT_EQ(hero->body->mover.model->collisionOn, shown);
        EXPECT_EQ(c->on, shown);
        EXPECT_EQ(Engine(2)->FindCollider(c->engine)->flags & kItemColliderOff, shown ? 0 : kItemColliderOff);
        EXPECT_EQ(Engine(2)->FindCollider(body)->flags & kItemColliderOff, shown ? 0 : kItemColliderOff);
        EXPECT_TRUE(hero->body->agent.queue.empty()) << "its commands are reset";
    }
}

TEST_F(CharacterCollisionTest, TheSpacesSavedRecordLeavesTheCharactersColliderOut) {
    std::filesystem::create_directories(dir_ / "DATA");
    ASSERT_EQ(Game()->AddAccSph(700, 1, 0, 0, 0, 0, 20), 1);
    Actor(kHeroObject, kHero);
    // Count includes the character's collider, unlike the story's lookup: the sphere 700 and the
    // hero make 2.
    ASSERT_EQ(Handler()->GetCollisionSpace(2)->colliders.Count(), 2);
    ASSERT_NE(Open("DATA/col.sav", 2), nullptr);
    ASSERT_TRUE(Handler()->LoadSave(&file, 2, 0));
    file.Close();

    // A fresh set-up made the story's collider again, and the character is not there yet.
    app->GetObjectHandler()->objects.DeleteAll();
    ASSERT_EQ(Handler()->GetCollisionSpace(2)->colliders.Count(), 1);
    ASSERT_NE(Open("DATA/col.sav", 1), nullptr);
    // Reading succeeds with the story's sphere alone in the space, so the record does not depend
    // on the character being loaded.
    EXPECT_TRUE(Handler()->LoadSave(&file, 1, 0));
    file.Close();
}

TEST_F(CharacterCollisionTest, AReadRecordPutsTheLoadedCharacterIntoItsSavedSpace) {
    std::filesystem::create_directories(dir_ / "DATA");
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    hero->SetCollisionSpace(3);
    ASSERT_NE(Open("DATA/hero.sav", 2), nullptr);
    ASSERT_TRUE(hero->LoadSave(&file, 2, 0));
    file.Close();
    // Moves the hero away from the saved space, so that reading has to carry it from 2 to 3 and
    // not just leave it there.
    hero->SetCollisionSpace(2);
    ASSERT_NE(Open("DATA/hero.sav", 1), nullptr);
    ASSERT_TRUE(hero->LoadSave(&file, 1, 0));
    file.Close();
    EXPECT_EQ(hero->currentSpace, 3);
    // Reading clears the previous space, whereas SetCollisionSpace sets it to the new one.
    EXPECT_EQ(hero->previousSpace, 0);
    EXPECT_EQ(Listed(Handler()->GetCollisionSpace(2), kHeroObject), nullptr) << "no collider left behind";
    EXPECT_NE(Listed(Handler()->GetCollisionSpace(3), kHeroObject), nullptr);
    EXPECT_EQ(hero->body->mover.spaceId, 3);
}

TEST_F(CharacterCollisionTest, TheWorldStepLoadsTheCurrentSpacesModelWhoseFloorAndWallHoldTheCharacter) {
    // A floor whose top is y = 0 and a wall across the way at z = 20. The space is made current
    // without loading its model, as the spaces' set-ups do.
    modelwriter::Out o;
    // The 2 in the header matches the two boxes written after it, and both are expected as mesh
    // items once the model is loaded.
    o.Raw("modelPCK").Raw("OBS0").I32(2);
    // Each box is a centre and half sizes. The floor's centre at y -1 with half height 1 puts its
    // top at 0; the wall reaches from z 19 to 21.
    const float floorAt[3] = {0, -1, 0}, floorHalf[3] = {30, 1, 30}, wallAt[3] = {0, 10, 20}, wallHalf[3] = {30, 10, 1};
    modelwriter::Box(o, "floor", floorAt, floorHalf, modelwriter::kCollision);
    modelwriter::Box(o, "wall", wallAt, wallHalf, modelwriter::kCollision);
    std::filesystem::create_directories(Host("data/collision"));
    std::ofstream(Host("data/collision/hall.m"), std::ios::binary).write(reinterpret_cast<const char*>(o.b.data()), std::streamsize(o.b.size()));
    MorvDeleteCollisionFrame();
    ASSERT_EQ(Handler()->AddCollisionSpace(4, "hall"), 1);
    Handler()->SetActiveSpace(4, 0);
    EXPECT_EQ(Handler()->GetCollisionSpace(4)->loaded, 0);
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    // Starts 3 above the floor, so a final height near 0 shows that the hero came down and was
    // held there.
    hero->SetPosition(0, 3, 0);
    // The goal at z 40 lies beyond the wall; without the wall the walk would go past z 20.
    hero->body->agent.AddWalk(0, 0, 40, 0);
    for (int frame = 0; frame < 120; ++frame) W3dUpdate(50);
    EXPECT_EQ(Handler()->GetCollisionSpace(4)->loaded, 1);
    EXPECT_EQ(Engine(4)->meshItems.count, 2);
    const float* at = hero->body->mover.position;
    EXPECT_NEAR(at[1], 0, 0.05f) << "standing on the floor";
    EXPECT_GT(at[2], 10) << "it walked";
    // The limit is taken from the wall's centre, not its near face at 19, which leaves some room
    // for the contact.
    EXPECT_LT(at[2], 20 - M3dMover::kRadius + 0.1f) << "the wall stops it";
    // Loaded once: the world step does not load the model again.
    for (int frame = 0; frame < 3; ++frame) W3dUpdate(50);
    // A second load would add the floor and wall again and raise the count above 2.
    EXPECT_EQ(Engine(4)->meshItems.count, 2);
    // Space 4 is this test's own, so it is removed here, after the objects that stand in it.
    app->GetObjectHandler()->objects.DeleteAll();
    MorvDeleteCollisionFrame();
    pCollisionDirector->DeleteSpace(4);
}

// Adds the event side to the collision fixture: a fixed main location, and a sink that keeps every
// event. The list is static so that the sink, which captures nothing, can reach it. Both hooks are
// global and are put back before the base fixture is torn down.
class CharacterContactTest : public CharacterCollisionTest {
protected:
    void SetUp() override {
        CharacterCollisionTest::SetUp();
        ModelMover::mainLocation = [] { return int32_t(40); };
        W3dEventSink = [](const aEvent& e) { contacts.push_back(e); };
        contacts.clear();
    }
    void TearDown() override {
        W3dEventSink = nullptr;
        ModelMover::mainLocation = ModelMover::ApplicationMainLocation;
        CharacterCollisionTest::TearDown();
    }
    static inline std::vector<aEvent> contacts;
};

TEST_F(CharacterContactTest, AnActorTouchesTheCollidersOnItsWay) {
    // A sphere of radius 4 around z 15, so it covers z 11 to 19 on the hero's way from 0 to 40.
    ASSERT_EQ(Game()->AddAccSph(700, 1, 0, 0, 0, 15, 4), 1);
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    EXPECT_EQ(Game()->ActorIsInCol(kHeroObject, 700), 0) << "not there yet";
    hero->body->agent.AddWalk(0, 0, 40, 0);
    int touched = 0;
    // Ends at the first touch, since the walk goes on through the sphere and a later question
    // could find the hero past it.
    for (int frame = 0; frame < 80 && !touched; ++frame) {
        W3dUpdate(50);
        touched = Game()->ActorIsInCol(kHeroObject, 700);
    }
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(Game()->ActorIsInCol(kHeroObject, 701), 0) << "no such collider";
    EXPECT_EQ(Game()->ActorIsInCol(4444, 700), 0) << "no such actor";

    // An object whose first visual is no character.
    aObjectHandler* objects = app->GetObjectHandler();
    // The prop first has a presentation without a visual, then one with a plain 3D model. The
    // touch test must answer 0 for both and not take the visual for a character.
    ASSERT_EQ(objects->AddObject(5100, 0, "prop", "prop", 2), 1);
    ASSERT_EQ(objects->GetObjectPtr(5100)->AddPresentation(), 1);
    EXPECT_EQ(Game()->ActorIsInCol(5100, 700), 0) << "no visual";
    ASSERT_EQ(objects->GetObjectPtr(5100)->AddVisual3D(0, kGuard, 3, -1, -1, kVisual3D), 1);
    EXPECT_EQ(Game()->ActorIsInCol(5100, 700), 0) << "a 3D model, no character";

    // The hero stays in space 2 where the sphere is; only the current space changes.
    Handler()->SetActiveSpace(3, 0);
    EXPECT_EQ(Game()->ActorIsInCol(kHeroObject, 700), 0) << "only the current space's colliders count";
}

TEST_F(CharacterContactTest, AnActorIsInAProbeThatItsEyesFace) {
    // Probes are small spheres about head height (the figure is 18 tall, its eyes 16 up); the
    // body reaches 8 up from the feet and never touches them.
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    hero->SetPosition(0, 0, 0);
    ASSERT_EQ(Game()->ActorSetWatchArea(kHeroObject, 40.0f, 40.0f), 1);
    // From eyes at height 16, this probe is 2 down and 8 ahead, about 14 degrees below level. The
    // next is 14 down and 9 ahead, about 57 degrees, and must not count as seen.
    ASSERT_EQ(Game()->AddAccSph(710, 17, 2, 0, 14, 8, 1), 1);  // ahead, a little below the eyes
    ASSERT_EQ(Game()->AddAccSph(711, 17, 2, 0, 2, 9, 1), 1);   // ahead, at the feet
    struct Case {
        float heading;
        // Heading 0 looks along positive z, where both probes lie, so 90 and 180 turn the eyes
        // away from 710.
        int collider, in;
    } cases[] = {{0, 710, 1}, {0, 711, 0}, {180, 710, 0}, {90, 710, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(Game()->ObjPreSetOri(kHeroObject, 0, c.heading), 1);
        EXPECT_EQ(Game()->ActorIsInCol(kHeroObject, c.collider), c.in) << c.collider << " facing " << c.heading;
    }
    const TMatrix eyes = hero->body->mover.watch->World();
    EXPECT_NEAR(eyes.m[13], M3dMover::kHeadHeight, 1e-4f) << "the watch area starts at the eyes";
    // The last case left the hero facing 90, where the probe is out of view anyway. Turning back
    // makes the switch the only reason for the 0 below.
    ASSERT_EQ(Game()->ObjPreSetOri(kHeroObject, 0, 0), 1);
    Game()->AccSetOff(710);
    EXPECT_EQ(Game()->ActorIsInCol(kHeroObject, 710), 0) << "a probe switched off";
}

// A probe that asks for contacts of kind 16 (trigger 17) reports itself every frame while the
// eyes face it, though the body never touches it; one that does not ask, or is behind, none.
TEST_F(CharacterContactTest, AProbeThatTheEyesFaceReportsItselfEveryFrame) {
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    hero->SetPosition(0, 0, 0);
    ASSERT_EQ(Game()->AddAccSph(720, 17, 2, 0, 14, 8, 1), 1);  // ahead, a little below the eyes
    // Its trigger 3 is 2 + 1, without the 16 that 17 contains. Being 1 to the side it is still in
    // view, so only the trigger keeps it silent.
    ASSERT_EQ(Game()->AddAccSph(721, 3, 2, 1, 14, 8, 1), 1);   // beside it, asking for no such contact
    struct Case {
        float heading;
        int probe, reports;  // in five frames
    } cases[] = {{0, 720, 5}, {0, 721, 0}, {180, 720, 0}};
    // Five frames must give five reports: the contact is repeated while it lasts, not just
    // reported when it begins.
    for (const Case& c : cases) {
        ASSERT_EQ(Game()->ObjPreSetOri(kHeroObject, 0, c.heading), 1);
        contacts.clear();
        for (int frame = 0; frame < 5; ++frame) W3dUpdate(50);
        int reports = 0;
        // In these events p2 is the collider met and p3 the actor that met it; events of other
        // causes are passed over.
        for (const aEvent& e : contacts)
            if (e.cause == kCauseCollision && e.p2 == c.probe && e.p3 == kHeroObject) {
                ++reports;
                EXPECT_EQ(e.p6, ModelMover::kContactPrism);
            }
        EXPECT_EQ(reports, c.reports) << c.probe << " facing " << c.heading;
    }
}

TEST_F(CharacterContactTest, ACharacterMetIsOneContactAndItsColliderAnswersTheTouchTest) {
    aVisualObjectBejba* hero = Actor(kHeroObject, kHero);
    aVisualObjectBejba* guard = Actor(kGuardObject, kGuard);
    // The guard walks from z -20 to 20, straight through the hero, who stands at the origin.
    guard->SetPosition(0, 0, -20);
    guard->body->agent.AddWalk(0, 0, 20, 0);
    int met = 0;
    for (int frame = 0; frame < 80; ++frame) {
        // Cleared before each step so that ofHero counts one frame only; met adds up the frames.
        contacts.clear();
        W3dUpdate(50);
        int ofHero = 0;
        for (const aEvent& e : contacts)
            if (e.cause == kCauseCollision && e.p2 == kHeroObject && e.p3 == kGuardObject) ++ofHero;
        // The hero has two colliders on the guard's way, yet meeting them must give at most one
        // event in a frame.
        EXPECT_LE(ofHero, 1) << "frame " << frame;
        met += ofHero;
        // Stops while the two touch, so that the checks after the loop see that moment and not the
        // guard beyond the hero.
        if (Game()->ActorIsInCol(kGuardObject, kHeroObject)) break;
    }
    EXPECT_GT(met, 0);
    EXPECT_EQ(Game()->ActorIsInCol(kGuardObject, kHeroObject), 1) << "the guard touches the hero's collider";
    // The hero's own collider surrounds its body, so the touch test has to leave it out.
    EXPECT_EQ(Game()->ActorIsInCol(kHeroObject, kHeroObject), 0) << "a character does not touch itself";
    (void)hero;
}

}  // namespace

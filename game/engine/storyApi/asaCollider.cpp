// Story interface: action colliders of the locations and the collision spaces. Colliders are
// created in the active collision space through the collision handler's collider space; every
// one is named "DefaultCollider" unless the caller names it, and has user type 2 (action
// collider), except the movement box (user type 1). An actor's touch of a collider is the
// character collision's own answer.
#include <string>

#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/3d/character/M3dCharacterBody.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectBejba.h"

namespace asa {
namespace {

constexpr const char* kDefaultName = "DefaultCollider";
constexpr int kUserAction = 2;
constexpr int kUserMovement = 1;
// These two are creation kinds for the loading progress, numbered as for LoadingCost; they are not
// user types.
constexpr int kProgressBox = 4;
constexpr int kProgressSphere = 5;
constexpr int kPlayer = 5001;
constexpr int kPlayerPartners[] = {5034, 5033};
constexpr int kFallbackSpace = 2;

// Looked up anew on each call and null without an application, so callers must test it.
aCollisionHandler* Handler() { return gApplication ? gApplication->GetCollisionHandler() : nullptr; }

// The collider space, or null after "aStoryApi::<name> -> Collider Space does not exist -> ".
aColliderSpace* Colliders(const char* name, int id) {
    // A missing handler is logged under the caller's operation name. A handler that has no
    // collider space gives null without a log line, so callers test the pointer and don't rely on
    // the log.
    aCollisionHandler* ch = Handler();
    if (!ch) aErr::Log1(0, ("aStoryApi::" + std::string(name) + " -> Collider Space does not exist -> ").c_str(), id);
    return ch ? ch->GetColliderSpace() : nullptr;
}

// Adds one creation of this kind to the loading progress, booked on the current zone. Without a
// running game nothing is counted.
void Progress(int kind) {
    if (aGame* game = aCurrentGame()) game->LoaProAddKin(kind, aCurrentZoneId());
}

// The location filter after a creation; a failed creation reports `failed` and gives 0.
bool ThenLocation(bool created, const char* name, int id, int locationId, const char* failed) {
    // The filter is attached to a collider id, so the creation has to succeed first.
    if (!created) {
        aErr::Log1(0, failed, id);
        return false;
    }
    // False here means that the filter was not added; the collider was created before and nothing
    // in this function removes it.
    aColliderSpace* cs = Colliders(name, id);
    return cs && cs->AddLocationFilter(id, locationId, 0);
}

// The collision space of the current space when it holds the collider, else space 2 when it
// does; 0 when neither holds it.
int SpaceHolding(int id) {
    aCollisionHandler* ch = Handler();
    if (!ch) return 0;
    // The active space comes first, so an id present in both spaces resolves to the active one.
    // With space 3 active and the collider held by space 2 alone, the loop misses 3 and returns 2.
    // The cast gives both list entries the same type, which the braced list needs.
    for (int candidate : {int(ch->activeSpace), kFallbackSpace}) {
        aCollisionSpace* cs = ch->GetCollisionSpace(candidate);
        if (cs && cs->colliders.FindCollider(id)) return candidate;
    }
    // 0 is the "not found" answer, which AccSetOn(id) and AccSetOff(id) test before they go on.
    return 0;
}

// Shared body of the switches that name their space. It works on that space directly, without the
// current game, and needs no active zone.
bool Switch(int space, int id, bool on) {
    const char* const noSpace = on ? "aStoryApi::AccSetOn -> Collision Space does not exist -> "
                                   : "aStoryApi::AccSetOff -> Collision Space does not exist -> ";
    const char* const noCollider = on ? "aStoryApi::AccSetOn -> Collider with that ID does not exist -> "
                                      : "aStoryApi::AccSetOff -> Collider with that ID does not exist -> ";
    aCollisionHandler* ch = Handler();
    aCollisionSpace* cs = ch ? ch->GetCollisionSpace(space) : nullptr;
    // A missing collision handler ends here too and is reported as a missing space.
    if (!cs) {
        aErr::Log1(0, noSpace, space);
        return false;
    }
    if (!cs->SetColliderOn(id, on)) {
        aErr::Log1(0, noCollider, id);
        return false;
    }
    return true;
}

// Unlike Switch, a missing space gives false without a log line.
bool Layer(int space, int layer, int state) {
    aCollisionHandler* ch = Handler();
    aCollisionSpace* cs = ch ? ch->GetCollisionSpace(space) : nullptr;
    if (!cs) return false;
    cs->SetLayerState(layer, state);
    return true;
}

}  // namespace

bool AddAccSph(int id, int triggerFlags, int movable, float x, float y, float z, int radius) {
    aColliderSpace* cs = Colliders("AddAccSph", id);
    if (!cs) return false;
    // Counted before the creation is tried, so a collider that fails to be created still moves the
    // loading progress on.
    Progress(kProgressSphere);
    return cs->AddColliderSphere(id, triggerFlags, movable, x, y, z, radius, kUserAction, kDefaultName) != 0;
}

bool LocAddAccSph(int id, int locationId, int triggerFlags, int movable, float x, float y, float z, int radius) {
    // Tested here first so that a missing handler is logged once under this operation's name;
    // otherwise AddAccSph would log it and ThenLocation would add its own failure line.
    if (!Colliders("LocAddAccSph", id)) return false;
    return ThenLocation(AddAccSph(id, triggerFlags, movable, x, y, z, radius), "LocAddAccSph", id, locationId,
                        "aStoryApi::LocAddAccSph -> AddAccSph FAILED ");
}

bool AddAccBox(int id, int triggerFlags, int movable, float x, float y, float z, float sizeX, float sizeY,
               float sizeZ, float rotation) {
    aColliderSpace* cs = Colliders("AddAccBox", id);
    if (!cs) return false;
    Progress(kProgressBox);
    return cs->AddColliderBox(id, triggerFlags, movable, x, y, z, sizeX, sizeY, sizeZ, rotation, kUserAction,
                              kDefaultName) != 0;
}

// Differs from AddAccBox in two ways: the caller may name the collider, with null giving the
// default name, and the creation is not counted in the loading progress.
bool AddAccBoxMoveable(int id, const char* name, int triggerFlags, int movable, float x, float y, float z,
                       float sizeX, float sizeY, float sizeZ, float rotation) {
    aColliderSpace* cs = Colliders("AddAccBoxMoveable", id);
    return cs && cs->AddColliderBox(id, triggerFlags, movable, x, y, z, sizeX, sizeY, sizeZ, rotation, kUserAction,
                                    name ? name : kDefaultName) != 0;
}

bool LocAddAccBox(int id, int locationId, int triggerFlags, int movable, float x, float y, float z, float sizeX,
                  float sizeY, float sizeZ, float rotation) {
    // The same early test as in LocAddAccSph, for the same reason. The progress is counted inside
    // AddAccBox and must not be counted here again.
    if (!Colliders("LocAddAccBox", id)) return false;
    return ThenLocation(AddAccBox(id, triggerFlags, movable, x, y, z, sizeX, sizeY, sizeZ, rotation), "LocAddAccBox",
                        id, locationId, "aStoryApi::LocAddAccBox -> AddAccBox FAILED ");
}

// A movement box: trigger flags 1, movable word 2, user type 1.
bool LocAddMovBox(int id, int locationId, float x, float y, float z, float sizeX, float sizeY, float sizeZ,
                  float rotation) {
    aColliderSpace* cs = Colliders("AddMovBox", id);
    if (!cs) return false;
    Progress(kProgressBox);
    // Created directly and not through AddAccBox, because that one fixes the user type to action
    // collider.
    const bool created =
        cs->AddColliderBox(id, 1, 2, x, y, z, sizeX, sizeY, sizeZ, rotation, kUserMovement, kDefaultName) != 0;
    return ThenLocation(created, "LocAddMovBox", id, locationId, "aStoryApi::LocAddMovBox -> AddMovBox FAILED ");
}

// Adds a location to an existing collider; the LocAdd operations attach their first location with
// the same call.
bool AccAddLoc(int id, int locationId) {
    aColliderSpace* cs = Colliders("AccAddLoc", id);
    return cs && cs->AddLocationFilter(id, locationId, 0);
}

// For the player character the two partner ids get the value first.
bool AccAddDat(int id, int objectId, int value) {
    aColliderSpace* cs = Colliders("AccAddDat", id);
    if (!cs) return false;
    // For object 5001 the value is added for 5034, then 5033, then 5001. The results for the
    // partners are dropped, so the return value speaks for objectId alone.
    if (objectId == kPlayer)
        for (int partner : kPlayerPartners) cs->Add(id, partner, value);
    return cs->Add(id, objectId, value) != 0;
}

// The key is passed on as it is, without the partner handling of AccAddDat.
bool MovAddDat(int id, int key, int value) {
    aColliderSpace* cs = Colliders("MovAddDat", id);
    return cs && cs->Add(id, key, value) != 0;
}

bool AccAddLookAtPoint(int id, float x, float y, float z) {
    aColliderSpace* cs = Colliders("AccAddLookAtPoint", id);
    return cs && cs->AddLookAtPoint(id, x, y, z) != 0;
}

bool AccSetLookAtOn(int id) {
    aColliderSpace* cs = Colliders("AccSetLookAtOn", id);
    if (!cs) return false;
    // Switching on counts as done when the result is exactly 1, while AccSetLookAtOff accepts any
    // result but 0.
    if (cs->SetLookAtPoint(0, id, 0, 1) != 1) {
        aErr::Log1(0, "aStoryApi::AccSetLookAtOn -> SetLookAtPointAct FAILED -> ", id);
        return false;
    }
    return true;
}

bool AccSetLookAtOff(int id) {
    aColliderSpace* cs = Colliders("AccSetLookAtOff", id);
    if (!cs) return false;
    if (cs->SetLookAtPoint(0, id, 0, 0) == 0) {
        aErr::Log1(0, "aStoryApi::AccSetLookAtOff -> SetLookAtPointAct FAILED -> ", id);
        return false;
    }
    return true;
}

// With a space given, the collider is switched in that space even when another one is active.
bool AccSetOn(int collisionSpaceId, int id) { return Switch(collisionSpaceId, id, true); }
bool AccSetOff(int collisionSpaceId, int id) { return Switch(collisionSpaceId, id, false); }

// Without a space, the holding space is searched first and the switch goes through the current
// game instead of Switch. A collider held by neither space, or no running game, gives false
// without a log line here.
bool AccSetOn(int id) {
    const int space = SpaceHolding(id);
    aGame* game = aCurrentGame();
    return space != 0 && game && game->AccSetOn(space, id);
}

bool AccSetOff(int id) {
    const int space = SpaceHolding(id);
    aGame* game = aCurrentGame();
    return space != 0 && game && game->AccSetOff(space, id);
}

// The model is the current zone's collision model of that index.
bool AddColSpa(int, int modelIndex, int collisionSpaceId) {
    // The first argument is ignored. Without an active zone the handler is still asked, with an
    // empty model name, and its answer decides the result.
    aCollisionHandler* ch = Handler();
    aZoneHandler* zh = gApplication ? gApplication->GetZoneHandler() : nullptr;
    aZone* zone = zh ? zh->GetActiveZone() : nullptr;
    const char* model = zone ? zone->Get3DName(modelIndex) : "";
    if (!ch || !ch->AddCollisionSpace(collisionSpaceId, model)) {
        aErr::Log1(0, "aStoryApi::AddColSpa -> AddCollisionSpace FAILED -> ", collisionSpaceId);
        return false;
    }
    return true;
}

// Makes the space active with second argument 0; SetColSpaExc differs from it in passing 1. Any
// result other than 1 counts as failure.
bool SetColSpa(int collisionSpaceId) {
    aCollisionHandler* ch = Handler();
    return ch && ch->SetActiveSpace(collisionSpaceId, 0) == 1;
}

bool SetColSpaExc(int collisionSpaceId) {
    aCollisionHandler* ch = Handler();
    return ch && ch->SetActiveSpace(collisionSpaceId, 1) == 1;
}

bool ColSetLayOn(int collisionSpaceId, int layerId) { return Layer(collisionSpaceId, layerId, kLayerOn); }
bool ColSetLayOff(int collisionSpaceId, int layerId) { return Layer(collisionSpaceId, layerId, kLayerOff); }

// Kept callable but without a look-up: it logs and answers 0 whatever the layer's state.
int ColGetLay(int) {
    aErr::Log(0, "aStoryApi::ColGetLay -> OBSOLETE");
    return 0;
}

int ActorIsInCol(int actorId, int colliderId) {
    aVisualObjectBejba* actor = GetVisObjBejPtr(actorId);
    if (!actor) return 0;
    // Must come before the body is read, since the character model is reached through it. If there
    // is still no body or model afterwards, the answer is 0.
    actor->Load3D();
    TModelCharacter* model = actor->body ? actor->body->mover.model : nullptr;
    TCollisionSpace* space = pCollisionDirector->GetCurrentSpace();
    if (!model || !space) return 0;
    // The first engine item of the current space whose game collider has the id decides.
    for (int i = 0; i < space->colliderItems.count; ++i) {
        const TCollisionColliderItem* item = space->colliderItems[i];
        // The cast below is valid for an M3dCollider alone, so items whose game collider is of
        // another kind are skipped first.
        if (!M3dCollider::IsCollider(item->gameCollider)) continue;
        // The loop ends at the first match even when the touch test gives 0; a later item with the
        // same id is not tried.
        if (static_cast<const M3dCollider*>(item->gameCollider)->id == colliderId) return model->TouchTest(item->collider);
    }
    return 0;
}

}  // namespace asa

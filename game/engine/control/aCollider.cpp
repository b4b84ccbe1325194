// Game colliders and the collider list of a collision space, with their engine colliders.
#include "game/engine/control/aCollider.h"

#include <cmath>
#include <unordered_set>

#include "engine3d/dynamics/collision.h"
#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/model/frame.h"

namespace {

// The game colliders that lists hold: an engine item's game collider is read as one of ours
// only when it is listed here (other layers add engine colliders of their own).
std::unordered_set<const aCollider*>& Live() {
    // Holds addresses alone: AddCollider inserts one and DeleteCollider erases it. A pointer taken
    // from an engine item can so be looked up here before anything reads through it.
    static std::unordered_set<const aCollider*> live;
    return live;
}

// The engine collider of a game collider, wherever its item is (a space can lose its items
// when the scene is freed).
TCollisionColliderItem* FindItem(const aCollider* collider, TCollisionSpace** in) {
    // Goes through all the engine spaces, because a game collider doesn't record which space was
    // current when it was added.
    for (int i = 0; i < pCollisionDirector->spaces.count; ++i) {
        TCollisionSpace* space = pCollisionDirector->spaces[i];
        if (TCollisionColliderItem* item = space->FindGameCollider(collider)) {
            if (in) *in = space;
            return item;
        }
    }
    return nullptr;
}

// Finding no item is a normal case: the collider was added while no space was current, or its item
// went with the scene.
void DeleteEngineCollider(const aCollider* collider) {
    TCollisionSpace* space = nullptr;
    TCollisionColliderItem* item = FindItem(collider, &space);
    if (!item) return;
    TCollider* engine = item->collider;
    // The engine pointer is copied out of the item first, so the item isn't read after this call.
    // The space must let go before the frame is deleted, or it would list a collider that no
    // longer exists.
    space->RemoveCollider(engine);
    if (engine && engine->frame)
        pFrameMng->DeleteFrame(engine->frame, 1);  // the collider goes with its frame
}

}  // namespace

aCollider* aCollider::Box(int id, float x, float y, float z, float sizeX, float sizeY, float sizeZ, float rotation,
                          int classWord) {
    auto* c = new aCollider;
    c->id = id;
    c->shape = kBox;
    c->position[0] = x, c->position[1] = y, c->position[2] = z;
    // The sign of a size is dropped, which keeps min below max when AddCollider builds the box: a
    // sizeX of -4 gives a half-size of 2, from x - 2 to x + 2.
    c->halfSize[0] = std::fabs(sizeX) / 2, c->halfSize[1] = std::fabs(sizeY) / 2, c->halfSize[2] = std::fabs(sizeZ) / 2;
    c->rotation = rotation;
    c->classWord = classWord;
    return c;
}

aCollider* aCollider::Sphere(int id, float x, float y, float z, int radius, int classWord) {
    auto* c = new aCollider;
    c->id = id;
    c->shape = kSphere;
    c->position[0] = x, c->position[1] = y, c->position[2] = z;
    c->radius = float(radius);
    // Derived from the radius (5 gives 25), so code that changes one must change the other.
    c->radiusSquared = c->radius * c->radius;
    c->classWord = classWord;
    return c;
}

// Movable wins over doorway: (1, 1) gives 4, (0, 1) gives 256 and (0, 2) gives 2. Only the exact
// value 1 counts as movable.
int aCollider::ClassWordFor(int movable, int userType) {
    if (movable == 1) return kClassMovable;
    return userType == 1 ? kClassDoorway : kClassStatic;
}

// A stored 0 and a missing key look the same to the caller.
int aCollider::UserData(int key) const {
    for (const auto& [k, v] : userData)
        if (k == key) return v;
    return 0;
}

bool aCollider::HasLocation(int locationId) const {
    for (const auto& [l, v] : locationFilter)
        if (l == locationId) return true;
    return false;
}

// ---- the list ----

aColliderList::~aColliderList() { DeleteAll(); }

// With no current engine space the collider is still listed and owned, but has no engine item. Ids
// aren't compared here; with two equal ids FindCollider returns the one added first.
int aColliderList::AddCollider(aCollider* collider, const char* name) {
    if (!collider) return 0;
    if (TCollisionSpace* space = pCollisionDirector->GetCurrentSpace()) {
        TFrame* frame = pFrameMng->CreateFrame(name ? name : "");
        pFrameMng->root->AddChild(frame);
        frame->SetPos(nullptr, TVector(collider->position[0], collider->position[1], collider->position[2], 1));
        TCollider* engine = nullptr;
        if (collider->shape == aCollider::kSphere) {
            engine = pColliderMng->CreateSphereCollider(collider->radius);
        } else {
            frame->SetAngleOrientation(nullptr, 0, collider->rotation, 0);
            const float* h = collider->halfSize;
            TBox box;
            // The corners are relative to the frame, which carries position and rotation: sizes 4,
            // 2, 6 give (-2, -1, -3) to (2, 1, 3).
            box.min = TVector(-h[0], -h[1], -h[2], 1);
            box.max = TVector(h[0], h[1], h[2], 1);
            engine = pColliderMng->CreateBoxCollider(box);
        }
        engine->id = collider->id;
        frame->AddObject(engine);
        // Brings the frame's world placement up to date before the space receives the collider.
        frame->UpdateWorld();
        space->AddCollider(engine, collider, (collider->classWord & kClassMovable) != 0);
    }
    colliders.Add(collider);
    Live().insert(collider);
    return 1;
}

aCollider* aColliderList::FindCollider(int id) const {
    for (int i = 0; i < colliders.GetTop(); ++i)
        if (colliders.Get(i)->id == id) return colliders.Get(i);
    return nullptr;
}

// A collider that isn't in this list is left alone. The engine side goes first, since it is found
// by the game collider's address, and the address leaves the live set before the list drops the
// object.
void aColliderList::DeleteCollider(aCollider* collider) {
    for (int i = 0; i < colliders.GetTop(); ++i) {
        if (colliders.Get(i) != collider) continue;
        DeleteEngineCollider(collider);
        Live().erase(collider);
        colliders.RemoveAt(i, 1);
        return;
    }
}

// Runs from the end because each removal shifts the later entries down; going forward would skip
// the one after a removed collider.
void aColliderList::RemoveTemporary() {
    for (int i = colliders.GetTop() - 1; i >= 0; --i)
        if (!colliders.Get(i)->persistent) DeleteCollider(colliders.Get(i));
}

void aColliderList::RemoveOwnedBy(int zone) {
    for (int i = colliders.GetTop() - 1; i >= 0; --i) {
        aCollider* c = colliders.Get(i);
        if (!c->persistent && c->ownerZone == zone) DeleteCollider(c);
    }
}

// Takes persistent colliders too.
void aColliderList::DeleteAll() {
    while (colliders.GetTop() > 0) DeleteCollider(colliders.Get(colliders.GetTop() - 1));
}

TCollisionColliderItem* aColliderList::EngineItem(int engineSpaceId, int colliderId) {
    TCollisionSpace* space = pCollisionDirector->FindSpace(engineSpaceId);
    for (int i = 0; space && i < space->colliderItems.count; ++i) {
        const auto* game = static_cast<const aCollider*>(space->colliderItems[i]->gameCollider);
        // The live test must come before the id is read, as the item may belong to another layer
        // and point to some other type.
        if (Live().count(game) && game->id == colliderId) return space->colliderItems[i];
    }
    return nullptr;
}

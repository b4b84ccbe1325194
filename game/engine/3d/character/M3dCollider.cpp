/*
 * Keeps the colliders of a space and links each to an engine collider hung on its own frame. The
 * shape and class of a collider have to be set before it is added, because the engine side is
 * built from them at that moment. The space owns its colliders, and destroying one also releases
 * its frame. A registry of live colliders and two global counters span all spaces.
 */
#include "game/engine/3d/character/M3dCollider.h"

#include <algorithm>
#include <cmath>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/model/frame.h"

namespace {
// The first counts creations and destructions together, the second destructions only; neither is
// ever reset here.
uint64_t generation = 0, destroyed = 0;
}  // namespace

// Sizes are full extents and may be negative: a width of -4 gives a half size of 2, so the box
// built later keeps its minimum below its maximum.
M3dCollider::M3dCollider(int32_t id, float x, float y, float z, float sx, float sy, float sz, float deg, int32_t cls)
    : id(id), position{x, y, z}, halfSize{std::fabs(sx) / 2, std::fabs(sy) / 2, std::fabs(sz) / 2}, degrees(deg), classWord(cls) {
    All().insert(this);
    ++generation;
}

std::unordered_set<const void*>& M3dCollider::All() {
    // Never destroyed: colliders owned by statics leave it at exit, after the statics made
    // later than it are gone.
    static auto* all = new std::unordered_set<const void*>;
    return *all;
}

// The pointer is compared but not dereferenced, so a stale one can be asked about; it matches only
// if a live collider now has that address.
bool M3dCollider::IsCollider(const void* p) { return p && All().count(p) != 0; }

uint64_t M3dCollider::Generation() { return generation; }
uint64_t M3dCollider::Destroyed() { return destroyed; }

std::unique_ptr<M3dCollider> M3dCollider::Sphere(int32_t id, float x, float y, float z, float r, int32_t cls) {
    auto c = std::make_unique<M3dCollider>(id, x, y, z, 0.0f, 0.0f, 0.0f, 0.0f, cls);
    c->shape = kSphere;
    c->radius = std::fabs(r);
    c->radiusSquared = c->radius * c->radius;
    return c;
}

// The engine collider leaves its collision spaces when its frame releases it.
M3dCollider::~M3dCollider() {
    All().erase(this);
    ++generation;
    ++destroyed;
    // There is no frame when the collider was never placed in an engine space.
    if (frame) pFrameMng->DeleteFrame(frame, 1);
}

// Key 0 marks a free slot, so asking for it finds nothing.
int32_t M3dCollider::UserWord(int32_t other) const {
    for (const auto& u : userData)
        if (u[0] == other && other != 0) return u[1];
    return 0;
}

// All slots are searched for the key before a free one is taken, so an existing entry is updated
// and not doubled. False means that every slot holds another key.
bool M3dCollider::SetUserWord(int32_t other, int32_t word) {
    for (auto& u : userData)
        if (u[0] == other) return u[1] = word, true;
    for (auto& u : userData)
        if (u[0] == 0) return u[0] = other, u[1] = word, true;
    return false;
}

bool M3dCollider::InLocation(int32_t location) const {
    bool any = false;
    for (const auto& l : locations) {
        if (l[0] == 0) continue;
        any = true;
        if (l[0] == location) return true;
    }
    // No locations at all means everywhere. With 3 and 7 listed, 7 is accepted and 4 refused; with
    // only zeros, both are accepted.
    return !any;
}

// One pass handles both cases while slots fill from the front: a location already listed is met
// before the first free slot.
bool M3dCollider::AddLocation(int32_t location) {
    for (auto& l : locations)
        if (l[0] == 0 || l[0] == location) return l[0] = location, true;
    return false;
}

M3dCollisionSpace::~M3dCollisionSpace() { colliders.clear(); }

void M3dCollisionSpace::Init(int slots) {
    ForgetIndex();
    colliders.clear();
    colliders.reserve(size_t(std::max(0, slots)));
}

int M3dCollisionSpace::AddCollider(std::unique_ptr<M3dCollider> c, const char* name, TCollisionSpace* into) {
    if (!c) return 0;
    // Taken before the move, which leaves the owning pointer empty.
    M3dCollider* p = c.get();
    colliders.push_back(std::move(c));
    TCollisionSpace* space = into ? into : pCollisionDirector->GetCurrentSpace();
    // Without a space the collider stays in the list, but has no frame or engine collider.
    if (!space) return 0;
    p->frame = pFrameMng->CreateFrame(name ? name : "");
    pFrameMng->root->AddChild(p->frame);
    p->frame->SetAngleOrientation(nullptr, 0.0f, p->degrees, 0.0f);
    p->frame->SetPos(nullptr, TVector(p->position[0], p->position[1], p->position[2]));
    if (p->shape == M3dCollider::kSphere) {
        p->engine = pColliderMng->CreateSphereCollider(p->radius);
    } else {
        TBox box;
        box.min = TVector(-p->halfSize[0], -p->halfSize[1], -p->halfSize[2]);
        box.max = TVector(p->halfSize[0], p->halfSize[1], p->halfSize[2]);
        p->engine = pColliderMng->CreateBoxCollider(box);
    }
    p->engine->id = p->id;
    p->engine->owner = p;
    // The story's solid colliders (door panels, walls, blocks) stop a character's movement;
    // its passable areas only report contacts. A character's own body is met through its mover.
    if ((p->classWord & kColliderClassMovable) && !p->character) p->engine->flags |= kColliderSolid;
    p->frame->AddObject(p->engine);
    p->frame->UpdateWorld();
    p->space = space;
    // The movable mark passed here ignores whether a character is attached, unlike the solid flag
    // above.
    space->AddCollider(p->engine, p, (p->classWord & kColliderClassMovable) ? 1 : 0);
    return 1;
}

void M3dCollisionSpace::ForgetIndex() const { index_.Forget(); }

// Colliders attached to a character are filtered out, so an id they share does not return them.
M3dCollider* M3dCollisionSpace::FindCollider(int32_t id) const {
    return index_.Find(
        id, colliders.size(), [this](size_t i) { return colliders[i].get(); },
        [](const M3dCollider& c) { return !c.character; }, M3dCollider::Destroyed());
}

// Erasing destroys the collider, so the caller's pointer is dead afterwards. The index is dropped
// first because the entries behind the erased one shift.
void M3dCollisionSpace::DeleteCollider(M3dCollider* c) {
    ForgetIndex();
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == c; }),
                    colliders.end());
}

void M3dCollisionSpace::RemoveTemporary() {
    ForgetIndex();
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const auto& p) { return !p->persistent; }),
                    colliders.end());
}

// A persistent collider survives even when the zone owns it.
void M3dCollisionSpace::RemoveOwnedBy(int32_t zone) {
    ForgetIndex();
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                   [&](const auto& p) { return !p->persistent && p->ownerZone == zone; }),
                    colliders.end());
}

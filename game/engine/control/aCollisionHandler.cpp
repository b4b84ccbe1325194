// Collision spaces, the collider space and the collision handler with its save section.
#include "game/engine/control/aCollisionHandler.h"

#include <bit>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aEvent.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aCurrentZone.h"
#include "game/engine/proj/ekWinMainMORV.h"

namespace {

// Every other mode value is treated as writing.
constexpr int kModeRead = 1;
// Upper bound for the layer count of a save record, checked before the count sizes a vector: 65536
// passes, 65537 is refused.
constexpr int32_t kMaxLayers = 1 << 16;

// Four numbers are passed whatever the format uses; surplus ones are ignored, so a message with
// three places gets a 0 as the last. Text beyond 159 characters is cut off.
void Report(const char* format, int a, int b, int c, int d) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    aErr::Log(0, text);
}

// One call for both directions, so that reading and writing can't drift apart in the order of
// their words.
bool Words(aFileIo* file, int mode, int32_t* words, int n) {
    return mode == kModeRead ? aReadInts(file, words, n) : aWriteInts(file, words, n);
}

}  // namespace

// Movable is tested first, so a movable doorway (1, 1) gets the movable class and not the doorway
// one.
int aColliderClassWord(int movable, int userType) {
    if (movable == 1) return kClassMovable;
    return userType == 1 ? kClassDoorway : kClassStatic;
}

// Scans the items in engine order and returns the first match, or null when the space or the id is
// unknown. IsCollider has to pass before the cast, since an item's game pointer is untyped.
TCollisionColliderItem* aColliderEngineItem(int engineSpaceId, int colliderId) {
    TCollisionSpace* space = pCollisionDirector->FindSpace(engineSpaceId);
    for (int i = 0; space && i < space->colliderItems.count; ++i) {
        const void* game = space->colliderItems[i]->gameCollider;
        if (M3dCollider::IsCollider(game) && static_cast<const M3dCollider*>(game)->id == colliderId)
            return space->colliderItems[i];
    }
    return nullptr;
}

// ---- aCollisionSpace ----

// Holds while nothing makes or destroys a game collider and neither list changes length (the
// record's switches and look-at points change neither); otherwise the searches answer.
struct aCollisionSpace::LoadIndex {
    // Takes a snapshot of both lists together with the values that Holds compares later. emplace
    // doesn't overwrite, so of two entries with id 7 the earlier one stays, which is the one a
    // scan from the front would reach first.
    LoadIndex(const aCollisionSpace& cs)
        : space(pCollisionDirector->FindSpace(cs.engineSpaceId)), generation(M3dCollider::Generation()),
          colliderCount(cs.colliders.colliders.size()), itemCount(space ? space->colliderItems.count : 0) {
        // The first of each id, as the searches find them.
        for (const auto& c : cs.colliders.colliders)
            if (!c->character) colliders.emplace(c->id, c.get());
        for (int i = 0; i < itemCount; ++i) {
            const void* game = space->colliderItems[i]->gameCollider;
            if (M3dCollider::IsCollider(game))
                items.emplace(static_cast<const M3dCollider*>(game)->id, space->colliderItems[i]);
        }
    }
    // Compares a few numbers and one pointer instead of the lists' contents. Once it fails, the
    // callers go back to scanning; the index isn't rebuilt.
    bool Holds(const aCollisionSpace& cs) const {
        return generation == M3dCollider::Generation() && colliderCount == cs.colliders.colliders.size() &&
               space == pCollisionDirector->FindSpace(cs.engineSpaceId) && (!space || itemCount == space->colliderItems.count);
    }

    TCollisionSpace* space;
    uint64_t generation;
    size_t colliderCount;
    int itemCount;
    // Both maps hold plain pointers they don't own, so they may be used only after Holds has said
    // yes.
    std::unordered_map<int32_t, M3dCollider*> colliders;
    std::unordered_map<int32_t, TCollisionColliderItem*> items;
};

// loading is set only while LoadSave reads. An id absent from a valid index is answered with null
// at once, with no second search.
M3dCollider* aCollisionSpace::FindCollider(int colliderId) const {
    if (loading && loading->Holds(*this)) {
        const auto it = loading->colliders.find(colliderId);
        return it == loading->colliders.end() ? nullptr : it->second;
    }
    return colliders.FindCollider(colliderId);
}

// Works as FindCollider does, but for the engine item: by the index while it holds, otherwise by a
// scan of the engine space.
TCollisionColliderItem* aCollisionSpace::EngineItem(int colliderId) const {
    if (loading && loading->Holds(*this)) {
        const auto it = loading->items.find(colliderId);
        return it == loading->items.end() ? nullptr : it->second;
    }
    return aColliderEngineItem(engineSpaceId, colliderId);
}

// The engine space gets the same id as the game space. A null model becomes an empty name, which
// LoadGeometry takes as nothing to load.
aCollisionSpace::aCollisionSpace(int spaceId, const char* model)
    : spaceId(spaceId), engineSpaceId(spaceId), modelName(model ? model : "") {
    colliders.Init(8);
    colliders.owner = spaceId;
}

// The state is recorded first, so that it outlives the geometry and LoadGeometry can apply it
// again. A layer already known is overwritten, not listed twice. Before loading the result is the
// state itself, afterwards the 1 or 0 of ApplyLayerState.
int aCollisionSpace::SetLayerState(int layer, int state) {
    bool recorded = false;
    for (auto& [id, s] : layerStates)
        if (id == layer) s = state, recorded = true;
    if (!recorded) layerStates.emplace_back(layer, state);
    return loaded ? ApplyLayerState(layer, state) : state;
}

// Switches all mesh items of the layer, not just the first; several matches give a warning but
// still count as success. A missing engine space ends as "Layer not found", because nothing
// matched.
int aCollisionSpace::ApplyLayerState(int layer, int state) {
    TCollisionSpace* space = pCollisionDirector->FindSpace(engineSpaceId);
    int matched = 0;
    for (int i = 0; space && i < space->meshItems.count; ++i) {
        TCollisionMeshItem* item = space->meshItems[i];
        if (item->layer != layer) continue;
        // Any state other than kLayerOff switches the mesh on. Only the one bit changes; the
        // item's other flags stay.
        if (state == kLayerOff)
            item->flags |= kItemOff;
        else
            item->flags &= ~kItemOff;
        ++matched;
    }
    if (matched > 1)
        Report("BOOLEAN aCollision::setLayerState(%d,%d,%d) warning: Multiple layer with this id (%d).", spaceId, layer,
               state, layer);
    if (matched == 0) {
        Report("BOOLEAN aCollision::setLayerState(%d,%d,%d) error: Layer not found.", spaceId, layer, state, 0);
        return 0;
    }
    return 1;
}

// Returns 1 on every path, even when there was nothing to do. If the engine space doesn't exist
// yet, loaded stays 0 and a later call can try again.
int aCollisionSpace::LoadGeometry() {
    if (loaded || modelName.empty()) return 1;
    TCollisionSpace* space = pCollisionDirector->FindSpace(engineSpaceId);
    if (!space) return 1;
    loaded = 1;
    TCollisionSpace::AddGeometry(space, modelName.c_str());
    // Newly added geometry knows nothing of earlier switches, so the recorded states are applied
    // now. Negative layer ids are passed over.
    for (const auto& [layer, state] : layerStates)
        if (layer >= 0) ApplyLayerState(layer, state);
    return 1;
}

// Keeps the game switch and the engine flags in step. Without an engine item only the game switch
// changes, and that still counts as success; 0 means that the id is unknown.
int aCollisionSpace::SetColliderOn(int colliderId, bool on) {
    M3dCollider* collider = FindCollider(colliderId);
    if (!collider) return 0;
    collider->on = on ? 1 : 0;
    if (TCollisionColliderItem* item = EngineItem(colliderId)) {
        if (on) {
            item->flags &= ~kItemColliderOff;
            // The collider item and its linked item are switched by different bits,
            // kItemColliderOff on the first and kItemOff on the second, and both have to change
            // together.
            if (item->linked) item->linked->flags &= ~kItemOff;
        } else {
            item->flags |= kItemColliderOff;
            if (item->linked) item->linked->flags |= kItemOff;
        }
    }
    return 1;
}

// Record order: layer count, a (layer, state) pair per layer, collider count, seven words per
// collider. Two layers and three colliders make 1 + 4 + 1 + 21 = 27 words. A failure returns 0 at
// once, and whatever was restored before it stays.
int aCollisionSpace::LoadSave(aFileIo* file, int mode, int tick) {
    const bool reading = mode == kModeRead;
    int32_t layerCount = int32_t(layerStates.size());
    if (!Words(file, mode, &layerCount, 1) || layerCount < 0 || layerCount > kMaxLayers) {
        aErr::Log(0, reading ? "aCollisionHandler::LoadSave -> Reading error " : "aCollisionHandler:LoadSave -> Writing error");
        return 0;
    }
    // Reading fills a fresh list of the announced length, writing goes through a copy of the
    // present one.
    std::vector<std::pair<int32_t, int32_t>> layers = reading ? decltype(layerStates)(size_t(layerCount)) : layerStates;
    for (auto& [layer, state] : layers) {
        int32_t pair[2] = {layer, state};
        if (!Words(file, mode, pair, 2)) {
            aErr::Log(0, reading ? "aCollisionHandler::LoadSave -> Reading error " : "aCollisionHandler:LoadSave -> Writing error");
            return 0;
        }
        layer = pair[0], state = pair[1];
    }
    // Replaced only after all pairs have arrived, so a file that ends early leaves the old states
    // in place.
    if (reading) layerStates = layers;

    // The characters' colliders come and go with their visuals and are not part of the record.
    std::vector<M3dCollider*> saved;
    for (const auto& c : colliders.colliders)
        if (!c->character) saved.push_back(c.get());
    int32_t count = int32_t(saved.size());
    if (!Words(file, mode, &count, 1)) {
        aErr::Log(0, reading ? "aCollisionSpace::LoadSave -> Number of Colliders Read FAILED -> "
                             : "aCollisionSpace::LoadSave -> Number of Colliders Write FAILED -> ");
        return 0;
    }
    // The record restores colliders but creates none, so set-up must already have made as many as
    // were saved. This check also keeps saved[i] within bounds in the loop below.
    if (reading && count != int32_t(saved.size())) {
        aErr::Log1(0, "aCollisionSpace::LoadSave -> Number of Colliders Read FAILED -> ", count);
        return 0;
    }
    std::optional<LoadIndex> index;
    // Each record needs look-ups by id; the index answers them without scanning both lists every
    // time.
    if (reading) index.emplace(*this), loading = &*index;
    // Resets loading on every way out, the error returns included. It is declared after the index
    // and so destroyed before it, which means loading never points to a dead index.
    struct Done {
        const LoadIndex*& loading;
        ~Done() { loading = nullptr; }
    } done{loading};
    for (int i = 0; i < count; ++i) {
        const M3dCollider* c = saved[size_t(i)];
        // When writing, this is the output; when reading, the values are overwritten. Floats
        // travel as their bit pattern, so 1.0 is stored as 1065353216 and comes back exact.
        int32_t record[7] = {c->id,
                             c->on,
                             int32_t(std::bit_cast<uint32_t>(c->lookAt[0])),
                             int32_t(std::bit_cast<uint32_t>(c->lookAt[1])),
                             int32_t(std::bit_cast<uint32_t>(c->lookAt[2])),
                             int32_t(std::bit_cast<uint32_t>(c->lookAt[3])),
                             c->lookAtOn};
        if (!Words(file, mode, record, 7)) {
            aErr::Log(0, reading ? "aCollisionSpace::LoadSave -> Colliders -> Read FAILED -> "
                                 : "aCollisionSpace::LoadSave -> Colliders Write FAILED -> ");
            return 0;
        }
        if (!reading) continue;
        // The colliders exist already (the set-up made them); each is found by its id (the
        // first that is not a character's, as in the list saved), its look-at point too.
        M3dCollider* target = FindCollider(record[0]);
        aGame* game = aCurrentGame();
        if (!target) {
            aErr::Log1(0, "aCollisionSpace::LoadSave -> Colliders -> Read FAILED -> ", record[0]);
            return 0;
        }
        // With a game running the switch goes through the game's own calls, otherwise straight to
        // this space. The target was looked up before and is used again below, so switching must
        // not destroy the collider.
        if (game)
            record[1] ? game->AccSetOn(engineSpaceId, record[0]) : game->AccSetOff(engineSpaceId, record[0]);
        else
            SetColliderOn(record[0], record[1] != 0);
        // A record whose look-at is off leaves the target's point and switch untouched. The fourth
        // component is in the record but is set to 0 here, as AddLookAtPoint does.
        if (record[6]) {
            for (int k = 0; k < 3; ++k) target->lookAt[k] = std::bit_cast<float>(uint32_t(record[2 + k]));
            target->lookAt[3] = 0;
            target->lookAtOn = 1;
        }
    }
    (void)tick;
    return 1;
}

// ---- aColliderSpace ----

M3dCollider* aColliderSpace::ActiveCollider(int id, const char* failure) const {
    // A missing active space and an unknown id both give null, and both are logged with the
    // caller's text and the id.
    aCollisionSpace* cs = handler->GetActiveCollisionSpace();
    M3dCollider* c = cs ? cs->colliders.FindCollider(id) : nullptr;
    if (!c) aErr::Log1(0, failure, id);
    return c;
}

// Owns the collider from the call on, so a refused one is destroyed on return. The id must be free
// in the active space only; another space may use the same one.
int aColliderSpace::AddCollider(std::unique_ptr<M3dCollider> collider, const char* name, const char* noSpace,
                                const char* taken, int triggerFlags, int userType) {
    const int zone = aCurrentZoneId();
    aCollisionSpace* cs = handler->GetActiveCollisionSpace();
    const char* failure = !cs ? noSpace : cs->colliders.FindCollider(collider->id) ? taken : nullptr;
    if (failure) {
        aErr::Log1(0, failure, collider->id);
        return 0;
    }
    // These fields are filled before the move, after which the pointer is empty. The owner zone is
    // what RemoveZoneSpaces later goes by.
    collider->userType = userType;
    collider->triggerFlags = triggerFlags;
    collider->ownerZone = zone;
    return cs->colliders.AddCollider(std::move(collider), name);
}

int aColliderSpace::AddColliderSphere(int id, int triggerFlags, int movable, float x, float y, float z, int radius,
                                      int userType, const char* name) {
    // The two texts are handed down so that the shared AddCollider logs the failure under this
    // method's name.
    return AddCollider(M3dCollider::Sphere(id, x, y, z, float(radius), aColliderClassWord(movable, userType)), name,
                       "aColliderSpace::AddColliderSphere -> cs = NULL -> ",
                       "aColliderSpace::AddColliderSphere -> Collider with that ID already exist -> ", triggerFlags,
                       userType);
}

int aColliderSpace::AddColliderBox(int id, int triggerFlags, int movable, float x, float y, float z, float sizeX,
                                   float sizeY, float sizeZ, float rotation, int userType, const char* name) {
    // The same route as for a sphere: the class word is worked out here, and the shared
    // AddCollider does the checks and the stamping.
    return AddCollider(
        std::make_unique<M3dCollider>(id, x, y, z, sizeX, sizeY, sizeZ, rotation, aColliderClassWord(movable, userType)),
        name,
        "aColliderSpace::AddColliderBox -> cs = NULL -> ",
        "aColliderSpace::AddColliderBox -> Collider with that ID already exist -> ", triggerFlags, userType);
}

// Reaches colliders of the active space only, so that space must be made active first. A refusal
// by SetUserWord is reported as lack of room.
int aColliderSpace::Add(int id, int key, int value) {
    M3dCollider* c = ActiveCollider(id, "aColliderSpace::Add -> ID Movability does not exist -> ");
    if (!c) return 0;
    if (!c->SetUserWord(key, value)) {
        aErr::Log1(0, "aColliderSpace::Add -> No room for user data -> ", id);
        return 0;
    }
    return 1;
}

// Setting a point also switches it on; no separate SetLookAtPoint call is needed.
int aColliderSpace::AddLookAtPoint(int id, float x, float y, float z) {
    M3dCollider* c = ActiveCollider(id, "aColliderSpace::AddLookAtPoint -> Collider does not exist -> ");
    if (!c) return 0;
    c->lookAt[0] = x, c->lookAt[1] = y, c->lookAt[2] = z, c->lookAt[3] = 0;
    c->lookAtOn = 1;
    return 1;
}

int aColliderSpace::AddLocationFilter(int id, int locationId, int value) {
    M3dCollider* c = ActiveCollider(id, "aColliderSpace::AddLocationFilter -> Collider does not exist -> ");
    if (!c) return 0;
    // The whole table is checked for the id before a slot is taken, so a refused call changes
    // nothing.
    for (const auto& l : c->locations)
        if (l[0] == locationId) {
            aErr::Log1(0, "aColliderSpace::AddLocationFilter -> Collider ID already has location ID -> ", locationId);
            return 0;
        }
    // A slot with id 0 is free, so location 0 can't be stored: the loop above finds the free slot
    // and refuses it as a duplicate. With slots {5, 8, 0}, location 9 goes into the third.
    for (auto& l : c->locations)
        if (l[0] == 0) {
            l[0] = locationId, l[1] = value;
            return 1;
        }
    aErr::Log1(0, "aColliderSpace::AddLocationFilter -> No room for the location -> ", locationId);
    return 0;
}

// Looks in the space of the given id, active or not. The getters below turn its null into 0, so an
// unknown collider can't be told from one whose value is 0.
M3dCollider* aColliderSpace::GetCollider(int space, int id) const {
    aCollisionSpace* cs = handler->GetCollisionSpace(space);
    return cs ? cs->colliders.FindCollider(id) : nullptr;
}

int aColliderSpace::GetColliderUserType(int space, int id) const {
    const M3dCollider* c = GetCollider(space, id);
    return c ? c->userType : 0;
}

int aColliderSpace::GetColliderTriggerFlag(int space, int id) const {
    const M3dCollider* c = GetCollider(space, id);
    return c ? c->triggerFlags : 0;
}

// All four components are written in any case; an unknown collider gives zeros.
void aColliderSpace::GetColliderLookAtPoint(float out[4], int space, int id) const {
    const M3dCollider* c = GetCollider(space, id);
    for (int k = 0; k < 4; ++k) out[k] = c ? c->lookAt[k] : 0;
}

int aColliderSpace::IsLookAtPoint(int space, int id) const {
    const M3dCollider* c = GetCollider(space, id);
    return c ? c->lookAtOn : 0;
}

// Here space 0 stands for the active space, whereas GetCollider searches for a space with the id
// 0. The switch is stored first and applies whether or not anything is in contact.
int aColliderSpace::SetLookAtPoint(int space, int id, int object, int on) {
    aCollisionSpace* cs = space == 0 ? handler->GetActiveCollisionSpace() : handler->GetCollisionSpace(space);
    M3dCollider* c = cs ? cs->colliders.FindCollider(id) : nullptr;
    if (!c) return 0;
    c->lookAtOn = on;
    aEventHandler* events = gApplication ? gApplication->GetEventHandler() : nullptr;
    // An object already touching the collider has to react now: on == 1 turns the actor to the
    // point, any other value ends its look. Object 0, or no application, leaves it at the switch.
    const bool inContact = object != 0 && events && aEventHandler::GetActiveColliderPtr(events->cldExi, 0, id, object);
    if (inContact && on == 1) aEventHandler::ActorLookAt(object, c->lookAt[0], c->lookAt[1], c->lookAt[2]);
    if (inContact && on != 1) aEventHandler::ActorLookAtOff(object);
    return 1;
}

// Key 0 never matches. A missing collider and a missing key end in the same log line and the same
// 0.
int aColliderSpace::GetColliderUserData(int space, int id, int key) const {
    const M3dCollider* c = GetCollider(space, id);
    if (c)
        for (const auto& u : c->userData)
            if (u[0] == key && key != 0) return u[1];
    aErr::Log1(0, "aColliderSpace::GetColliderUserData -> ud == NULL -> ", id);
    return 0;
}

// ---- aCollisionHandler ----

aCollisionHandler::aCollisionHandler() : colliderSpace(this) {}

// The lists drop their temporary colliders while all the spaces still exist; the spaces themselves
// are deleted afterwards.
aCollisionHandler::~aCollisionHandler() {
    for (int i = 0; i < spaces.GetTop(); ++i) spaces.Get(i)->colliders.RemoveTemporary();
    spaces.DeleteAll();
}

// Makes the game space and an engine space under one id, which is how later calls find the engine
// side again. The geometry isn't loaded here but on exclusive activation or when a save is read.
int aCollisionHandler::AddCollisionSpace(int spaceId, const char* modelName) {
    if (GetCollisionSpace(spaceId)) {
        aErr::Log1(0, "aCollisionHandler::AddCollisionSpace -> CollisonSpace already exist for that SPACE ->  ", spaceId);
        return 0;
    }
    auto* space = new aCollisionSpace(spaceId, modelName);
    space->colliderSpace = &colliderSpace;
    pCollisionDirector->AddSpace(spaceId);
    spaces.Add(space);
    return 1;
}

// AddCollisionSpace refuses a second space with the same id, so at most one can match.
aCollisionSpace* aCollisionHandler::GetCollisionSpace(int spaceId) const {
    for (int i = 0; i < spaces.GetTop(); ++i)
        if (spaces.Get(i)->spaceId == spaceId) return spaces.Get(i);
    return nullptr;
}

// An exclusive change from space 3 to 5 deletes the collision frame, marks all spaces as not
// loaded, makes 5 active and loads its geometry. Without exclusive only the current space changes.
int aCollisionHandler::SetActiveSpace(int spaceId, int exclusive) {
    pCollisionDirector->SetCurrentSpace(spaceId);
    if (spaceId != activeSpace) {
        // From space 0 no exclusive space was active before, so the frame and the loaded marks are
        // left alone.
        if (exclusive && activeSpace != 0) {
            MorvDeleteCollisionFrame();
            for (int i = 0; i < spaces.GetTop(); ++i) spaces.Get(i)->loaded = 0;
        }
        activeSpace = spaceId;
    }
    // Also runs when the space was active already; the loaded mark then keeps the geometry from
    // being added twice.
    if (exclusive)
        if (aCollisionSpace* cs = GetCollisionSpace(activeSpace)) cs->LoadGeometry();
    return 1;
}

// Clears the loaded mark of every space, also of those where the zone owned nothing, so the next
// LoadGeometry adds the geometry anew.
int aCollisionHandler::RemoveZoneSpaces(int zone) {
    for (int i = 0; i < spaces.GetTop(); ++i) {
        spaces.Get(i)->colliders.RemoveOwnedBy(zone);
        spaces.Get(i)->loaded = 0;
    }
    return 1;
}

// Writes the record of each space in list order, then the active space id. Neither the number of
// spaces nor their ids are stored, so reading needs the same spaces, added in the same order.
bool aCollisionHandler::LoadSave(aFileIo* file, int mode, int tick) {
    if (!file) {
        aErr::Log(0, "aCollisionHandler::LoadSave -> fp == NULL");
        return false;
    }
    const bool reading = mode == kModeRead;
    if (reading) MorvDeleteCollisionFrame();
    for (int i = 0; i < spaces.GetTop(); ++i) {
        aCollisionSpace* cs = spaces.Get(i);
        // Must be cleared before the record is read, so that LoadGeometry doesn't take the
        // geometry deleted above for present.
        if (reading) cs->loaded = 0;
        if (!cs->LoadSave(file, mode, tick)) return false;
    }
    // Read into a local, so a failed read leaves activeSpace as it was.
    int32_t current = activeSpace;
    if (!Words(file, mode, &current, 1)) {
        aErr::Log(0, reading ? "aCollisionHandler::LoadSave -> Reading error " : "aCollisionHandler:LoadSave -> Writing error");
        return false;
    }
    // Comes after all records, so that LoadGeometry applies the layer states just restored. Only
    // the active space is loaded; the id 0 stands for none.
    if (reading) {
        activeSpace = current;
        if (current != 0)
            if (aCollisionSpace* cs = GetCollisionSpace(current)) cs->LoadGeometry();
        pCollisionDirector->SetCurrentSpace(current);
    }
    return true;
}

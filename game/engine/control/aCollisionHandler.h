// The collision handler: one collision space per story space that has 3D collision (the name
// of its collision model, its colliders' on/off state and its layer states), the id of the
// current one, and the collider space that creates and answers questions about the colliders.
// Locations bind the collision space of the space that creates them.
//
// The collider records and the save block below are still the event handler's stand-in until
// the colliders are built in full.
#pragma once

#include <string>

#include "game/engine/base/aDynArray.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/engine/application/aEvent.h"

// Collider types and trigger flags.
inline constexpr int kColliderDoorway = 1;
inline constexpr int kColliderContact = 2;
inline constexpr int kColliderContactReversed = 4;
inline constexpr int kTriggerEnter = 1;
inline constexpr int kTriggerExit = 2;
inline constexpr int kTriggerEvery = 4;
inline constexpr int kTriggerIgnore = 8;
inline constexpr int kTriggerKind16 = 16;

class aCollider {
public:
    int space = 0;  // collision space id
    int id = 0;     // collider id within the space
    int key = 0;    // found again by this key in its space after a load
    int type = 0;
    int triggerFlags = 0;
    int userType = 0;
    int lookAt = 0;
    float lookAtPoint[3] = {0, 0, 0};
    std::vector<int> locations;                 // empty: every location
    std::vector<std::pair<int, int>> userData;  // (other id, user word)
};

class aColliderSpace {
public:
    aCollider* GetCollider(int space, int colliderId) const {
        for (const auto& c : colliders)
            if (c->space == space && c->id == colliderId) return c.get();
        return nullptr;
    }
    aCollider* GetColliderByKey(int space, int key) const {
        for (const auto& c : colliders)
            if (c->space == space && c->key == key) return c.get();
        return nullptr;
    }
    int GetColliderTriggerFlag(int space, int colliderId) const {
        const aCollider* c = GetCollider(space, colliderId);
        return c ? c->triggerFlags : 0;
    }
    int GetColliderUserData(int space, int colliderId, int otherId) const {
        if (const aCollider* c = GetCollider(space, colliderId))
            for (const auto& [other, word] : c->userData)
                if (other == otherId) return word;
        return 0;
    }
    int GetColliderUserType(int space, int colliderId) const {
        const aCollider* c = GetCollider(space, colliderId);
        return c ? c->userType : 0;
    }
    bool IsLookAtPoint(int space, int colliderId) const {
        const aCollider* c = GetCollider(space, colliderId);
        return c && c->lookAt;
    }
    void GetColliderLookAtPoint(int space, int colliderId, float& x, float& y, float& z) const {
        const aCollider* c = GetCollider(space, colliderId);
        x = c ? c->lookAtPoint[0] : 0, y = c ? c->lookAtPoint[1] : 0, z = c ? c->lookAtPoint[2] : 0;
    }
    aCollider* Add(int space, int id, int type, int flags) {
        colliders.push_back(std::make_unique<aCollider>());
        aCollider* c = colliders.back().get();
        c->space = space, c->id = id, c->key = id, c->type = type, c->triggerFlags = flags;
        return c;
    }
    std::vector<std::unique_ptr<aCollider>> colliders;
};

// The collision space of one story space.
class aCollisionSpace {
public:
    aCollisionSpace(int spaceId, const char* model)
        : spaceId(spaceId), engineSpaceId(spaceId), modelName(model ? model : "") {}
    int GetId() const { return spaceId; }
    aColliderSpace* GetColliderSpace() const { return colliderSpace; }

    int spaceId;
    int engineSpaceId;         // the engine collision space made with the same id
    std::string modelName;     // the collision model file
    std::vector<std::pair<int32_t, int32_t>> layerStates;  // (layer id, state)
    int loaded = 0;
    aColliderSpace* colliderSpace = nullptr;  // the handler's, not owned
};

class aCollisionHandler {
public:
    ~aCollisionHandler() { spaces.DeleteAll(); }
    // Creates the collision-space list; 1.
    int Init() { return 1; }
    // Fails for an id that has a collision space already.
    int AddCollisionSpace(int spaceId, const char* modelName) {
        if (GetCollisionSpace(spaceId)) {
            aErr::Log1(0, "aCollisionHandler::AddCollisionSpace -> CollisonSpace already exist for that SPACE ->  ",
                       spaceId);
            return 0;
        }
        auto* space = new aCollisionSpace(spaceId, modelName);
        space->colliderSpace = &colliderSpace;
        spaces.Add(space);
        return 1;
    }
    aCollisionSpace* GetCollisionSpace(int spaceId) const {
        for (int i = 0; i < spaces.GetTop(); ++i)
            if (spaces.Get(i)->spaceId == spaceId) return spaces.Get(i);
        return nullptr;
    }
    aCollisionSpace* GetActiveCollisionSpace() const { return GetCollisionSpace(activeSpace); }
    aColliderSpace* GetColliderSpace() { return &colliderSpace; }
    // The active space id; the collision spaces themselves come with the collision layer.
    bool LoadSave(aFileIo* file, int mode, int) { return aLoadSaveInts(file, mode, &activeSpace, 1); }
    aDynArray<aCollisionSpace> spaces;  // owned, in creation order
    aColliderSpace colliderSpace;
    int32_t activeSpace = 0;  // the current collision space's id, 0 for none
};

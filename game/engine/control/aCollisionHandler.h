// Stand-in for the collision handler and its collider space: the collider records the event
// handler looks up by (collision space, collider id), and the handler's save block.
#pragma once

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

class aCollisionHandler {
public:
    int Init() { return 1; }
    aColliderSpace* GetColliderSpace() { return &colliderSpace; }
    // The active space id; the collision spaces themselves come with the collision layer.
    bool LoadSave(aFileIo* file, int mode, int) { return aLoadSaveInts(file, mode, &activeSpace, 1); }
    aColliderSpace colliderSpace;
    int32_t activeSpace = 0;
};

// Game colliders and the collider lists of the collision spaces. A game collider is a box or a
// sphere placed in a location; its engine collider sits in the engine collision space where the
// character movement meets it. The per-space list owns the game colliders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/engine/base/aIdIndex.h"

class TCollider;
class TFrame;
class TCollisionSpace;

inline constexpr int kColliderSlots = 8;
inline constexpr int32_t kColliderClassMovable = 4;  // class-word bit: re-hashed as it moves

class M3dCollider {
public:
    enum Shape : int32_t { kBox = 1, kSphere = 2 };

    // A box collider: half-sizes |size| / 2, turned about the vertical axis by degrees.
    M3dCollider(int32_t id, float x, float y, float z, float sx, float sy, float sz, float degrees, int32_t classWord);
    // A sphere collider with the same common part.
    static std::unique_ptr<M3dCollider> Sphere(int32_t id, float x, float y, float z, float radius, int32_t classWord);
    ~M3dCollider();
    M3dCollider(const M3dCollider&) = delete;
    M3dCollider& operator=(const M3dCollider&) = delete;

    // The user word for another object (0 when none).
    int32_t UserWord(int32_t otherId) const;
    bool SetUserWord(int32_t otherId, int32_t word);
    // True when the location list is empty or holds the location.
    bool InLocation(int32_t locationId) const;
    bool AddLocation(int32_t locationId);

    int32_t id;
    int32_t shape = kBox;
    float position[3];
    float halfSize[3] = {0, 0, 0};
    float radius = 0.0f, radiusSquared = 0.0f;
    float degrees = 0.0f;
    int32_t classWord;
    int32_t userType = 0;
    int32_t triggerFlags = 0;
    int32_t on = 1;
    int32_t persistent = 0;
    int32_t character = 0;  // stands for a character's body (its visual adds and removes it; not saved)
    int32_t ownerZone = 0;
    float lookAt[4] = {0, 0, 0, 0};
    int32_t lookAtOn = 0;
    int32_t userData[kColliderSlots][2] = {};  // (other id, word); other id 0: free
    int32_t locations[kColliderSlots][2] = {};  // (location id, word); location 0: free

    // Every live game collider (the character collision tells them from other engine owners).
    static std::unordered_set<const void*>& All();
    static bool IsCollider(const void* p);
    // Changes each time a game collider is made or destroyed.
    static uint64_t Generation();
    // How many game colliders were ever destroyed.
    static uint64_t Destroyed();

    TFrame* frame = nullptr;        // made by the collision space
    TCollider* engine = nullptr;    // owned by the frame
    TCollisionSpace* space = nullptr;
};

class M3dCollisionSpace {
public:
    ~M3dCollisionSpace();
    // Room for count colliders.
    void Init(int slotCount);
    // Makes the engine collider for the game collider under a frame of the name, adds it to the
    // engine collision space given, else the current one (movable ones to its movable list too)
    // and takes the collider. 1 done; 0 without an engine space (the collider is still kept).
    int AddCollider(std::unique_ptr<M3dCollider> collider, const char* name, TCollisionSpace* into = nullptr);
    // The same, taking a collider made with new.
    int AddCollider(M3dCollider* collider, const char* name) { return AddCollider(std::unique_ptr<M3dCollider>(collider), name); }
    // The first collider of the id that is not a character's (those are not the story's to find).
    M3dCollider* FindCollider(int32_t id) const;
    void DeleteCollider(M3dCollider* collider);
    void RemoveTemporary();
    void RemoveOwnedBy(int32_t zone);
    int Count() const { return int(colliders.size()); }

    int32_t owner = 0;  // the collision space's id
    std::vector<std::unique_ptr<M3dCollider>> colliders;

private:
    void Release(M3dCollider& collider);
    // The place in colliders of the first collider of each id that is not a character's;
    // forgotten after a removal.
    void ForgetIndex() const;
    mutable aIdIndex<M3dCollider> index_;
};

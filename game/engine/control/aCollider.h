// The game's colliders: invisible spheres and boxes of a collision space that the player's
// character can touch. A game collider carries what the story attaches to it (user type,
// trigger flags, user data, location filter, look-at point); the collider list of a collision
// space owns its game colliders and gives each one an engine collider (on a frame of its own
// below the root) in the engine collision space that is current when it is added.
//
// A game collider never keeps a pointer to its engine collider: the engine's frames can go
// (a chapter change frees the scene), so the engine item is found again by the game collider.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/engine/base/aDynArray.h"

struct TCollisionColliderItem;

// User types the event translation knows.
inline constexpr int kColliderDoorway = 1;
inline constexpr int kColliderContact = 2;
inline constexpr int kColliderContactReversed = 4;
// Trigger flags.
inline constexpr int kTriggerEnter = 1;
inline constexpr int kTriggerExit = 2;
inline constexpr int kTriggerEvery = 4;
inline constexpr int kTriggerIgnore = 8;
inline constexpr int kTriggerKind16 = 16;
// Class words of the engine collider.
inline constexpr int kClassMovable = 4;
inline constexpr int kClassDoorway = 256;
inline constexpr int kClassStatic = 2;

class aCollider {
public:
    enum Shape { kBox, kSphere };
    using Pairs = std::vector<std::pair<int32_t, int32_t>>;

    // A box: half-sizes |size| / 2, rotated about the vertical axis.
    static aCollider* Box(int id, float x, float y, float z, float sizeX, float sizeY, float sizeZ, float rotation,
                          int classWord);
    // A sphere of the (whole-unit) radius around the centre.
    static aCollider* Sphere(int id, float x, float y, float z, int radius, int classWord);
    // 4 for a movable collider, else 256 for user type 1, else 2.
    static int ClassWordFor(int movable, int userType);

    // The value of the first user-data pair with the key; 0 when none.
    int UserData(int key) const;
    bool HasLocation(int locationId) const;

    int32_t id = 0;
    int32_t userType = 0;
    int32_t triggerFlags = 0;
    int32_t on = 1;
    Pairs userData;        // (key, value), the key an object id in all story calls
    Pairs locationFilter;  // (location id, value)
    int32_t ownerZone = 0;
    float lookAt[4] = {0, 0, 0, 0};
    int32_t lookAtOn = 0;
    int32_t classWord = 0;
    int32_t persistent = 0;  // survives the tear-down of its zone

    Shape shape = kBox;
    float position[3] = {0, 0, 0};  // box position, sphere centre
    float halfSize[3] = {0, 0, 0};
    float rotation = 0;  // degrees about the vertical axis
    float radius = 0;
    float radiusSquared = 0;
};

// The colliders of one collision space, in the order added; its owner word is the space id.
class aColliderList {
public:
    aColliderList() = default;
    ~aColliderList();
    aColliderList(const aColliderList&) = delete;
    aColliderList& operator=(const aColliderList&) = delete;

    void Init(int owner) { this->owner = owner; }
    // Takes the collider: makes its engine collider under the name in the current engine
    // collision space (a movable one also re-hashed as it moves) and appends it; 1.
    int AddCollider(aCollider* collider, const char* name);
    aCollider* FindCollider(int id) const;
    // Deletes the collider and its engine collider.
    void DeleteCollider(aCollider* collider);
    // Deletes every collider that is not persistent / of those, the ones the zone made.
    void RemoveTemporary();
    void RemoveOwnedBy(int zone);
    void DeleteAll();
    int GetCount() const { return colliders.GetTop(); }
    aCollider* Get(int index) const { return colliders.Get(index); }

    // The first item of the engine space of that id whose game collider has the id (null when
    // none).
    static TCollisionColliderItem* EngineItem(int engineSpaceId, int colliderId);

    int32_t owner = 0;
    aDynArray<aCollider> colliders;
};

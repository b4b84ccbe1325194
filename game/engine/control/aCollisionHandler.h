// The collision handler: one collision space per story space that has 3D collision (the name
// of its collision model, its game colliders and the on/off states of the model's collision
// layers), the id of the current one, and the collider space that creates the colliders of the
// current collision space and answers questions about colliders. It tells the engine's
// collision director which space is current, loads a space's collision model on demand, tears
// down the colliders a space's set-up made, and saves the whole state with the game.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/engine/base/aDynArray.h"
#include "game/engine/3d/character/M3dCollider.h"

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
inline constexpr int kClassMovable = kColliderClassMovable;
inline constexpr int kClassDoorway = 256;
inline constexpr int kClassStatic = 2;

// 4 for a movable collider, else 256 for user type 1, else 2.
int aColliderClassWord(int movable, int userType);
// The first item of the engine space of that id whose game collider has the id (null when
// none).
TCollisionColliderItem* aColliderEngineItem(int engineSpaceId, int colliderId);

class aFileIo;
class aColliderSpace;
class aCollisionHandler;

// Layer states.
inline constexpr int kLayerOn = 1;
inline constexpr int kLayerOff = 2;

// The collision space of one story space.
class aCollisionSpace {
public:
    aCollisionSpace(int spaceId, const char* model);
    int GetId() const { return spaceId; }
    aColliderSpace* GetColliderSpace() const { return colliderSpace; }

    // Records the state of the layer (1 on, 2 off); applies it at once when the model is
    // loaded. The state, or the result of applying it.
    int SetLayerState(int layer, int state);
    // Switches every mesh item of the layer in the engine space off (state 2) or on; 0 when
    // no item has the layer.
    int ApplyLayerState(int layer, int state);
    // Loads the collision model into the engine space (once) and applies the recorded layer
    // states again.
    int LoadGeometry();
    // Switches a collider on or off: its on word, and the bits of its engine item (value 1)
    // and of the item linked to it (value 2). 0 when the collider is unknown.
    int SetColliderOn(int colliderId, bool on);

    // The layer states, then per collider id, on, look-at point and look-at on. Reading
    // replaces the layer states and switches and points the colliders the set-up made again.
    int LoadSave(aFileIo* file, int mode, int tick);

    M3dCollisionSpace colliders;  // the game colliders, owner word the space id
    int spaceId;
    int engineSpaceId;         // the engine collision space made with the same id
    std::string modelName;     // the collision model file
    std::vector<std::pair<int32_t, int32_t>> layerStates;  // (layer id, state) in first-set order
    int loaded = 0;
    aColliderSpace* colliderSpace = nullptr;  // the handler's, not owned

private:
    // While a save's collider records are read: the colliders and their engine items by id,
    // found once for the whole record instead of by a search for each collider.
    struct LoadIndex;
    const LoadIndex* loading = nullptr;
    M3dCollider* FindCollider(int colliderId) const;
    TCollisionColliderItem* EngineItem(int colliderId) const;
};

// Creates the colliders of the handler's active collision space and answers about the
// colliders of any collision space (named by its id).
class aColliderSpace {
public:
    explicit aColliderSpace(aCollisionHandler* handler) : handler(handler) {}

    int AddColliderSphere(int id, int triggerFlags, int movable, float x, float y, float z, int radius, int userType,
                          const char* name);
    int AddColliderBox(int id, int triggerFlags, int movable, float x, float y, float z, float sizeX, float sizeY,
                       float sizeZ, float rotation, int userType, const char* name);
    // On a collider of the active collision space.
    int Add(int id, int key, int value);
    int AddLookAtPoint(int id, float x, float y, float z);
    int AddLocationFilter(int id, int locationId, int value);

    M3dCollider* GetCollider(int space, int id) const;
    int GetColliderUserType(int space, int id) const;
    int GetColliderTriggerFlag(int space, int id) const;
    void GetColliderLookAtPoint(float out[4], int space, int id) const;
    int IsLookAtPoint(int space, int id) const;
    // space 0: the active collision space; object 0: none. Switching on makes an object in
    // contact with the collider look at its point at once, switching off ends its look.
    int SetLookAtPoint(int space, int id, int object, int on);
    int GetColliderUserData(int space, int id, int key) const;

private:
    M3dCollider* ActiveCollider(int id, const char* failure) const;
    int AddCollider(std::unique_ptr<M3dCollider> collider, const char* name, const char* noSpace, const char* taken, int triggerFlags,
                    int userType);
    aCollisionHandler* handler;
};

class aCollisionHandler {
public:
    aCollisionHandler();
    ~aCollisionHandler();
    aCollisionHandler(const aCollisionHandler&) = delete;
    aCollisionHandler& operator=(const aCollisionHandler&) = delete;

    int Init() { return 1; }
    // Fails for an id that has a collision space already; else makes it and the engine
    // collision space of the same id.
    int AddCollisionSpace(int spaceId, const char* modelName);
    aCollisionSpace* GetCollisionSpace(int spaceId) const;
    aCollisionSpace* GetActiveCollisionSpace() const { return GetCollisionSpace(activeSpace); }
    aColliderSpace* GetColliderSpace() { return &colliderSpace; }
    // Makes the space current in the engine. Exclusive: a change of space drops every loaded
    // model first, and the current space's model is loaded. 1.
    int SetActiveSpace(int spaceId, int exclusive);
    // Deletes the zone's colliders in every space and marks every model not loaded. 1.
    int RemoveZoneSpaces(int zone);
    // Each space's record in creation order, then the current space id.
    bool LoadSave(aFileIo* file, int mode, int tick);

    aDynArray<aCollisionSpace> spaces;  // owned, in creation order
    aColliderSpace colliderSpace;
    int32_t activeSpace = 0;  // the current collision space's id, 0 for none
};

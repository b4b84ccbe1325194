// Collision spaces: the world's collision meshes and colliders sorted into a spatial hash, with
// the ray, sphere and sphere-sweep queries that characters and the game's collision handling
// run against them; and the collision director, which keeps the spaces by id and knows the
// current one.
#pragma once

#include <cstdint>

#include "engine3d/dynamics/collision.h"

// Mesh item and collider item flag bits.
inline constexpr int32_t kItemColliderOff = 1;  // collider item: switched off
inline constexpr int32_t kItemOff = 2;          // mesh item: layer switched off; linked item: off

// Query flag bits.
inline constexpr int kQueryMeshes = 1;
inline constexpr int kQueryColliders = 2;
inline constexpr int kQueryAll = kQueryMeshes | kQueryColliders;

struct TCollisionMeshItem {
  TMeshCollisionInstance* instance = nullptr;
  int32_t layer = -1;  // collision layer id; -1 none
  int32_t flags = 0;
  THCSObject* hcs = nullptr;
};

struct TCollisionColliderItem {
  TCollider* collider = nullptr;
  void* gameCollider = nullptr;  // the game's collider that made this item
  int32_t flags = 0;
  int32_t movable = 0;  // re-hashed by UpdateMovable
  TCollisionColliderItem* linked = nullptr;
  THCSObject* hcs = nullptr;

  // Off by its own bit 1 or by bit 2 of the item linked to it.
  bool Off() const { return (flags & kItemColliderOff) || (linked && (linked->flags & kItemOff)); }
};

// The result of a sphere sweep.
struct TSweepResult {
  TVector position = TVector(0, 0, 0, 1);  // where the sphere ended
  int32_t blocked = 0;                      // the way was stopped or turned by something solid
  TVector normal = TVector(0, 1, 0, 1);     // of the last blocking contact
  TArray<TCollider*> touched;               // colliders met on the way, each once, in order met
};

inline constexpr int kSweepMaxSteps = 64;  // a longer sweep moves in fewer, longer steps
inline constexpr int kSweepIterations = 4;  // push-out passes per step

class TCollisionSpace {
 public:
  TCollisionSpace(int spaceId, int capacity, const TVector& extent, const TVector& cell);
  TCollisionSpace(const TCollisionSpace&) = delete;
  TCollisionSpace& operator=(const TCollisionSpace&) = delete;
  ~TCollisionSpace();  // frees its items; the meshes and colliders stay their frames'

  // Loads a collision model under the frame "GlobalCollision" (made below the root, hidden, when
  // missing) and registers each of its meshes with the space; the layer id of a mesh is the
  // first number in its frame's name (-1 when it has none). A name with a folder in it is the
  // file's path; a bare name is looked for in COLLISIONDIR; a name without an extension gets
  // MODELSEXT. 1 done, 0 when the file cannot be opened or is damaged (logged).
  static int AddGeometry(TCollisionSpace* space, const char* modelName);

  TCollisionMeshItem* AddMesh(TMeshCollisionInstance* instance, int layer);
  TCollisionColliderItem* AddCollider(TCollider* collider, void* gameCollider, int movable);
  TCollisionColliderItem* FindCollider(const TCollider* collider);
  TCollisionColliderItem* FindGameCollider(const void* gameCollider);
  void RemoveCollider(TCollider* collider);
  // Items naming the object are dropped (its frame is going).
  void Forget(TCollider* collider);
  void Forget(TMeshCollisionInstance* instance);
  // Every item is freed and both lists are emptied.
  void ClearItems();
  // Moves the hashed boxes of the movable colliders to where their frames are now.
  void UpdateMovable();
  // Re-hashes every item from its frame's current place.
  void Rehash();

  // In the three queries, colliders whose owner is ignoreOwner (when not null) are passed over: a
  // character's own collider does not stop or report it.
  // Nearest hit of the ray among the items that are on.
  bool RayCollision(const TVector& start, const TVector& direction, float length, int flags, TCollisionHit& hit,
                    const void* ignoreOwner = nullptr);
  // Every item that is on and touches the sphere: one hit each (the deepest contact of a mesh).
  int SphereCollision(const TSphere& sphere, int flags, TArray<TCollisionHit>& hits, const void* ignoreOwner = nullptr);
  // Moves a sphere from start to end, pushed out of meshes and solid colliders so that it slides
  // along walls and stops in corners; every collider touched on the way is listed.
  void SweepSphere(const TVector& start, const TVector& end, float radius, TSweepResult& result,
                   const void* ignoreOwner = nullptr);

  int32_t id;
  int32_t mark = 0;  // per-frame mark, cleared when a space becomes current
  THCS hcs;
  TArray<TCollisionMeshItem*> meshItems;
  TArray<TCollisionColliderItem*> colliderItems;

 private:
  void Candidates(const TBox& box, int flags, TArray<THCSObject*>& found, const void* ignoreOwner);
};

// Where AddGeometry looks for collision models.
extern char COLLISIONDIR[64];

class TCollisionDirector {
 public:
  TCollisionDirector() = default;
  TCollisionDirector(const TCollisionDirector&) = delete;
  TCollisionDirector& operator=(const TCollisionDirector&) = delete;
  ~TCollisionDirector();  // deletes every space

  // A new space with the id (its hash made with the director's defaults); an existing space of
  // that id is returned as it is.
  TCollisionSpace* AddSpace(int id);
  TCollisionSpace* FindSpace(int id);
  // The space of that id becomes current (null when there is none); every space's mark is cleared.
  void SetCurrentSpace(int id);
  TCollisionSpace* GetCurrentSpace() { return current; }
  void DeleteSpace(int id);
  // Every space's item lists emptied (their frames are about to go).
  void ClearItems();

  int32_t hashCapacity = 256;
  TVector extent = TVector(200, 200, 200, 1);
  TVector cell = TVector(4, 4, 4, 1);
  TArray<TCollisionSpace*> spaces;
  TCollisionSpace* current = nullptr;
};

extern TCollisionDirector* const pCollisionDirector;

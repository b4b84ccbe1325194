// Collision of the engine library: colliders (box, sphere, prism) owned by frames and listed by
// the collider manager behind pColliderMng; mesh collisions (a bounding-volume BSP over a mesh's
// triangles, shared by every frame that shows the mesh) and their per-frame instances, listed by
// the collision manager behind pCollisionMng; the spatial hash (THashSpace, THCS, THCSObject)
// that collision spaces sort their items into; and the ray and sphere tests they all answer.
//
// All queries take world coordinates. A ray is start + t * direction with t in [0, length]; its
// direction need not be unit length (it is normalised) and a zero direction hits nothing.
// Degenerate triangles and coincident points never produce a NaN: they are skipped.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"

class TMesh;
class TCollider;
class TColliderMng;
class TMeshCollisionInstance;
class TCollisionSpace;
class TStream;

// ---- small geometry shared by the collision code ----------------------------------------------

// The general (affine) inverse of a row-vector transform; a singular matrix gives the identity.
TMatrix AffineInverse(const TMatrix& m);
// p transformed as a point (w = 1) and d as a direction (no translation).
TVector TransformPoint(const TVector& p, const TMatrix& m);
TVector TransformDirection(const TVector& d, const TMatrix& m);
// Ray against a triangle: the parameter t >= 0 of the hit, false for a miss or a degenerate one.
bool RayTriangle(const TVector& o, const TVector& d, const TVector& a, const TVector& b, const TVector& c, float& t);
// The point of triangle abc nearest to p (a degenerate triangle answers its nearest vertex).
TVector ClosestPointOnTriangle(const TVector& p, const TVector& a, const TVector& b, const TVector& c);
// Ray against an axis-aligned box: the entry parameter (0 when the start lies inside) and the
// normal of the face entered.
bool RayBox(const TVector& minimum, const TVector& maximum, const TVector& o, const TVector& d, float maxT, float& t,
            TVector& normal);

// ---- hits -------------------------------------------------------------------------------------

// What a ray or sphere test found. The owner id and flags are those of the collider (or of the
// mesh collision instance) that was hit.
struct TCollisionHit {
  TVector point = TVector(0, 0, 0, 1);
  TVector normal = TVector(0, 1, 0, 1);
  float distance = 0.0f;  // along the ray; for sphere tests the penetration depth
  TCollider* collider = nullptr;
  TMeshCollisionInstance* mesh = nullptr;
  int32_t face = -1;
  int32_t ownerId = 0;
  int32_t flags = 0;
  void* owner = nullptr;
};

// ---- colliders --------------------------------------------------------------------------------

enum TColliderType : int32_t { ctNone = 0, ctBox = 1, ctSphere = 2, ctPrizm = 3 };

// A prism along the frame's z axis: the region between the distances first extent and second
// extent, opening at the first angle to either side in x and at the second angle in y.
struct TPrizm {
  float extent1 = 0.0f, extent2 = 0.0f;
  float angle1 = 0.0f, angle2 = 0.0f;  // degrees
  TVector side1 = TVector(0, 0, 1, 1);  // (sin a1, 0, cos a1): direction of the x side planes
  TVector side2 = TVector(0, 0, 1, 1);  // (0, sin a2, cos a2): direction of the y side planes

  // Stores the four values and derives the two side-plane directions.
  void SetPrizm(float first, float second, float firstAngle, float secondAngle);
  // p in the prism's own coordinates.
  bool Contains(const TVector& p) const;
  // The box spanned by the rectangle at one extent: (-e sin a1, -e sin a2, e cos a1) to
  // (e sin a1, e sin a2, e cos a1).
  TBox Rectangle(float extent) const;
};

// Collider flag bits.
inline constexpr int32_t kColliderSolid = 1;  // sphere sweeps are stopped by it, not only told

class TCollider : public TFrameObject {
 public:
  explicit TCollider(TColliderType type);
  TCollider(const TCollider& other);
  TCollider& operator=(const TCollider&) = delete;
  ~TCollider() override;  // leaves its manager and every collision space
  TFrameObject* Duplicate() override;
  TFrameObjectType GetType() override { return ftCollider; }
  void GetBounds(TBox* box) override;

  TColliderType GetColliderType() const { return type; }
  // The frame's world matrix (the identity without a frame).
  TMatrix World() const;
  // Box that encloses the collider in world space.
  TBox WorldBox() const;
  bool ContainsPoint(const TVector& worldPoint) const;
  // Nearest hit along the ray within length; fills hit (point, normal, distance, this collider).
  bool RayTest(const TVector& start, const TVector& direction, float length, TCollisionHit& hit) const;
  // Whether the world sphere touches the collider; on a touch, hit.normal points from the collider
  // to the sphere's centre and hit.distance is the depth. Sets the collided flag.
  bool SphereTest(const TSphere& sphere, TCollisionHit& hit);
  // How a solid box that the world sphere's centre lies inside holds it: a box wider than the
  // sphere on every axis is a room to it, whose faces stop it from within as from without
  // (a character placed in such a block stays in it). kShellNone: the centre is not inside such
  // a box (SphereTest's push out applies); kShellClear: inside, clear of every face; kShellFace:
  // inside and reaching through a face, normal (inwards) and depth set.
  enum ShellContact { kShellNone, kShellClear, kShellFace };
  ShellContact ShellTest(const TSphere& sphere, TVector& normal, float& depth) const;

  TColliderType type;
  TBox box;  // box collider, in the frame's space
  float radius = 0.0f;  // sphere collider, centred on the frame
  TPrizm prizm;
  int32_t collided = 0;  // touched since the manager's last Update
  int32_t flags = 0;
  int32_t id = 0;  // the owner's identifier, reported with hits
  void* owner = nullptr;
  TColliderMng* manager = nullptr;
};

class TColliderMng {
 public:
  TColliderMng() = default;
  TColliderMng(const TColliderMng&) = delete;
  TColliderMng& operator=(const TColliderMng&) = delete;
  ~TColliderMng();  // forgets the colliders (their frames own them) and frees the list

  // New colliders listed by this manager; the caller attaches them to a frame with AddObject.
  TCollider* CreateCollider(TColliderType type);
  TCollider* CreateBoxCollider(const TBox& box);
  TCollider* CreateSphereCollider(float radius);
  TCollider* CreatePrizmCollider(float first, float second, float firstAngle, float secondAngle);
  void Add(TCollider* collider);
  void Remove(TCollider* collider);
  int GetCount() const { return colliders.count; }
  TCollider* GetCollider(int i) { return colliders[i]; }
  // Clears every collider's collided flag.
  void Update();
  // Nearest hit of every listed collider.
  bool RayCollision(const TVector& start, const TVector& direction, float length, TCollisionHit& hit);

  TArray<TCollider*> colliders;
};

// ---- mesh collisions --------------------------------------------------------------------------

// A node of a mesh collision's tree: the box of its faces, two children (either may be null) and,
// in a leaf, the range of its faces in the collision's face order.
class TBspTree {
 public:
  TBspTree() = default;
  TBspTree(const TBspTree&) = delete;
  TBspTree& operator=(const TBspTree&) = delete;
  ~TBspTree();  // releases both children

  int Depth() const;
  int NodeCount() const;

  TBox box;
  TBspTree* child[2] = {nullptr, nullptr};
  int32_t first = 0, count = 0;  // faces of a leaf
};

inline constexpr int kBspMaxDepth = 32;   // a deeper split is left a leaf
inline constexpr int kBspLeafFaces = 8;   // leaves hold at most this many faces when they can

// The collision data of one mesh: its triangles in mesh space, their centres and the tree.
class TMeshCollision {
 public:
  TMeshCollision() = default;
  TMeshCollision(const TMeshCollision&) = delete;
  TMeshCollision& operator=(const TMeshCollision&) = delete;
  // Releases the tree and the mesh by the owner rule and frees the face centres.
  ~TMeshCollision();

  // Copies the mesh's triangles (skipping degenerate ones) and builds the tree; holds one owner
  // of the mesh.
  void Build(TMesh* source);
  // The tree and triangles as a byte record (version word first), and back. Read refuses a
  // record that does not match the mesh's triangle count or is damaged: false, nothing changed.
  void Write(TStream& out) const;
  bool Read(const uint8_t* data, int64_t size);

  // Mesh-space queries; faces are indices into the triangle list. The counters of pCollisionMng
  // count the boxes and faces tested.
  bool Ray(const TVector& o, const TVector& d, float maxT, float& t, int& face) const;
  // Faces whose triangles may meet the box.
  void FacesInBox(const TBox& box, TArray<int32_t>& faces) const;
  void Triangle(int face, TVector& a, TVector& b, TVector& c) const;

  TMesh* mesh = nullptr;
  TBspTree* tree = nullptr;
  TVector* centres = nullptr;  // one per face
  TArray<TVector> points;      // three per face
  int32_t faceCount = 0;
  uint32_t checksum = 0;  // of the triangles as the mesh gave them
  TBox box;
};

// The collision cache "cache\collision.con" is opened when a tree is first built; this closes
// it (committing its directory) so that the next build opens it again.
void CollisionCacheClose();

// Mesh collision instance flag bits.
inline constexpr int32_t kMeshCollisionOff = 2;

// A frame's use of a mesh collision; frame object of type 5.
class TMeshCollisionInstance : public TFrameObject {
 public:
  explicit TMeshCollisionInstance(TMeshCollision* shared);  // takes one owner of shared
  TMeshCollisionInstance(const TMeshCollisionInstance&) = delete;
  TMeshCollisionInstance& operator=(const TMeshCollisionInstance&) = delete;
  ~TMeshCollisionInstance() override;  // leaves the manager and the spaces, drops its owner
  TFrameObject* Duplicate() override;
  TFrameObjectType GetType() override { return ftMeshCollisionInstance; }
  void GetBounds(TBox* box) override;

  TMatrix World() const;
  TBox WorldBox() const;
  bool RayTest(const TVector& start, const TVector& direction, float length, TCollisionHit& hit) const;
  // Deepest contact of the world sphere with the mesh; hit.normal points out of the surface.
  bool SphereTest(const TSphere& sphere, TCollisionHit& hit) const;

  TMeshCollision* collision;
  int32_t flags = 0;
  int32_t id = 0;
};

// ---- spatial hash -----------------------------------------------------------------------------

class THCSObject;

// The objects of a hash cell, indexed and counted as a TArray: most cells hold one, kept in the
// cell itself, so that they need no block of their own; the others follow in an array.
struct THashCellObjects {
  THCSObject* first = nullptr;
  TArray<THCSObject*> more;  // objects 1 .. count - 1 (its own count may run ahead after removals)
  int count = 0;

  THCSObject*& operator[](int i) { return i == 0 ? first : more.data[i - 1]; }
  THCSObject* const& operator[](int i) const { return i == 0 ? first : more.data[i - 1]; }
  int Add(THCSObject* o) {
    if (count == 0) {
      first = o;
    } else {
      more.count = count - 1;
      more.Add(o);
    }
    return count++;
  }
};

struct THashCell {
  TBox box;
  int32_t x = 0, y = 0, z = 0;
  THashCell* nextInBucket = nullptr;
  uint32_t hash = 0;  // of the cell's middle, before the mask: the table regrows without hashing again
  THashCellObjects objects;
};

class THashSpace {
 public:
  THashSpace() = default;
  THashSpace(const THashSpace&) = delete;
  THashSpace& operator=(const THashSpace&) = delete;
  ~THashSpace();  // frees every cell

  // capacity is rounded up to a power of two (at least 16); cell sizes of 0 or less become 1.
  void Init(int capacity, const TVector& extent, const TVector& cell);
  void Clear();
  // The bucket index of the cell that contains the point.
  int CreateValue(const TVector& point) const;
  void CellCoordinates(const TVector& point, int32_t& x, int32_t& y, int32_t& z) const;
  // The cell of those coordinates; with create, made when missing (the table of buckets
  // doubles as the cells outgrow it, so that a lookup stays short however many there are).
  THashCell* FindCell(int32_t x, int32_t y, int32_t z, bool create);
  static constexpr int kMaxBuckets = 1 << 20;

  TArray<THashCell*> cells;    // allocated cells, in order of allocation
  TArray<THashCell*> buckets;  // chains by bucket index
  int32_t mask = 0;
  TVector extent = TVector(0, 0, 0, 1);
  TVector cellSize = TVector(1, 1, 1, 1);
  TVector inverse = TVector(1, 1, 1, 1);

 private:
  uint32_t HashOf(const TVector& point) const;
  uint32_t CellHash(int32_t x, int32_t y, int32_t z) const;
  void Grow();

  // Cells are made a block at a time (blocks grow with the table, up to 1024 cells), rather
  // than each on its own: a large collider makes hundreds.
  TArray<THashCell*> blocks;
  THashCell* nextCell = nullptr;
  int blockFree = 0;
};

// What a hashed object stands for.
enum THCSKind : int32_t { hkMesh = 1, hkCollider = 2 };

class THCSObject {
 public:
  THCSObject(TFrame* owner, THCSKind kind, void* item);  // counted by pCollisionMng
  THCSObject(const THCSObject&) = delete;
  THCSObject& operator=(const THCSObject&) = delete;
  ~THCSObject();

  TFrame* frame;
  THCSKind kind;
  void* item;
  TBox box;  // world box when last hashed
  TArray<THashCell*> cells;
  int32_t stamp = 0;
  int32_t oversize = 0;  // covers too many cells: kept in the space's oversize list
};

// A spatial-hash collision space: objects sorted into the cells their world boxes cover.
class THCS {
 public:
  THCS() = default;
  THCS(const THCS&) = delete;
  THCS& operator=(const THCS&) = delete;
  ~THCS();  // takes every object out (the objects are their owners')

  void Init(int capacity, const TVector& extent, const TVector& cell) { hash.Init(capacity, extent, cell); }
  void Insert(THCSObject* object, const TBox& worldBox);
  void Remove(THCSObject* object);
  // Hashes the object again for its new box; one whose box still covers the same cells (or
  // that stays too large for cells) keeps its places and takes the new box alone.
  void Move(THCSObject* object, const TBox& worldBox);
  void Clear();
  // The distinct objects whose cells meet the box (each once), in no particular order.
  void Query(const TBox& worldBox, TArray<THCSObject*>& found);

  THashSpace hash;
  TArray<THCSObject*> objects;
  TArray<THCSObject*> oversized;
  int32_t stamp = 0;
};

inline constexpr int kHcsMaxCellsPerObject = 512;  // beyond: the object is checked by every query
inline constexpr int kHcsMaxCellsPerQuery = 4096;  // beyond: the query checks every object

// ---- the collision manager --------------------------------------------------------------------

class TCollisionMng {
 public:
  TCollisionMng() = default;
  TCollisionMng(const TCollisionMng&) = delete;
  TCollisionMng& operator=(const TCollisionMng&) = delete;
  ~TCollisionMng();  // drops its owners of the shared mesh collisions; instances are their frames'

  // Gives the frame's mesh a mesh collision instance (sharing the mesh's collision data when the
  // mesh already has one) and attaches it to the frame; null when the frame shows no mesh.
  TMeshCollisionInstance* CreateMeshCollision(TFrame* frame, int flags);
  TMeshCollisionInstance* FindInstance(const TFrame* frame) const;
  TMeshCollision* FindMeshCollision(const TMesh* mesh) const;
  void RemoveInstance(TMeshCollisionInstance* instance);
  // Nearest hit among every mesh collision instance that is not switched off.
  bool RayCollision(const TVector& start, const TVector& direction, float length, TCollisionHit& hit);
  // Resets the test counters.
  void Update();

  // Items of every collision space that name this object are dropped.
  void Forget(TCollider* collider);
  void Forget(TMeshCollisionInstance* instance);

  int GetMeshCount() const { return meshes.count; }
  int GetInstanceCount() const { return instances.count; }

  TArray<TMeshCollision*> meshes;  // one owner each
  TArray<TMeshCollisionInstance*> instances;
  TArray<TCollisionSpace*> spaces;  // every live collision space, whoever made it
  int32_t hcsObjects = 0;
  int32_t rayTests = 0, objectTests = 0, boxTests = 0, faceTests = 0;
};

extern TCollisionMng* const pCollisionMng;
extern TColliderMng* const pColliderMng;

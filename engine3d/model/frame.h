// Scene graph: named frames with child frames, owned frame objects and attached links, kept by
// the frame manager behind pFrameMng. The field order and the order of the virtual operations
// are part of the library's interface: the game reads and writes several fields directly.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"

class TFrame;

enum TFrameObjectType : int32_t {
  ftAll = 0,  // every kind, for GetObjectCount
  ftMeshInstance = 1,
  ftCamera = 2,
  ftLight = 3,
  ftSkeleton = 4,
  ftMeshCollisionInstance = 5,
  ftCollider = 6,
  ftPortal = 7,
  ftParticles = 8,
};

// Frame flag bits.
inline constexpr int32_t kFrameReached = 1;     // reached and not culled by the last walk
inline constexpr int32_t kFrameHidden = 2;      // the walk skips the frame and its subtree
inline constexpr int32_t kFrameNeverCulled = 4; // the subtree is enumerated without the box test

// Base of everything a frame owns (mesh instances, cameras, lights, portals...). The nodes of one
// frame form a doubly linked chain that starts at the frame's objects field.
class TFrameObject {
 public:
  TFrameObject() = default;
  TFrameObject(const TFrameObject&) = default;
  TFrameObject& operator=(const TFrameObject&) = default;
  virtual ~TFrameObject();  // unlinks the node
  virtual TFrameObject* Duplicate() = 0;
  virtual TFrameObjectType GetType() = 0;
  // Writes the object's box in its frame's coordinates into the corners of box.
  virtual void GetBounds(TBox* box) = 0;

  // Appends node after the last node of the chain that starts here; whatever followed node is cut off.
  void AddObject(TFrameObject* node);
  // Unlinks this node (and, when alsoFollowing is nonzero, every node after it).
  void DeleteObject(int alsoFollowing);
  // Unlinks node when it is in the chain that starts here.
  void DeleteObject(TFrameObject* node, int alsoFollowing);
  TFrameObject* GetObject(int n);
  TFrameObject* GetObject(TFrameObjectType type, int n);
  int GetObjectCount(TFrameObjectType type, int start);
  // A new chain of the duplicates of this node and of every following node.
  TFrameObject* DuplicateObject();

  TFrame* frame = nullptr;
  TFrameObject* next = nullptr;
  TFrameObject* prev = nullptr;
};

// Base of everything attached to a frame without being owned by it (models, render-stage
// registrations, sounds...).
class TFrameLink {
 public:
  TFrameLink() = default;
  TFrameLink(const TFrameLink&) = default;
  TFrameLink& operator=(const TFrameLink&) = default;
  virtual ~TFrameLink();  // unlinks the node
  virtual TFrameLink* Duplicate() { return nullptr; }

  void AddLink(TFrameLink* node);
  void DeleteLink();
  void DeleteLink(TFrameLink* node);
  TFrameLink* GetLink(int n);
  int GetLinkCount(int start);
  // A new chain of the duplicates of this link and of every following one. A link without a
  // duplicate is left out: one link object can stand in one chain only.
  TFrameLink* DuplicateLink();

  TFrame* frame = nullptr;
  TFrameLink* next = nullptr;
  TFrameLink* prev = nullptr;
};

// A coordinate system of the scene. Every frame is made by the frame manager as a TSysFrame.
// In every operation with a ref argument, ref null means the root frame.
class TFrame {
 public:
  TFrame();
  TFrame(const TFrame&) = default;
  TFrame& operator=(const TFrame&) = default;

  virtual void AddChild(TFrame* child);
  virtual void DeleteChild(TFrame* child);
  virtual void AddObject(TFrameObject* object);
  virtual void DeleteObject(TFrameObject* object);
  virtual TFrameObject* GetObject(TFrameObjectType type, int index);
  virtual TFrameObject* GetObject(int index);
  virtual int GetObjectCount(TFrameObjectType type);
  virtual void AddLink(TFrameLink* link);
  virtual void DeleteLink(TFrameLink* link);
  virtual TFrameLink* GetLink(int index);
  virtual int GetLinkCount();
  virtual TVector GetPos();
  virtual TVector GetPos(TFrame* ref);
  virtual void SetPos(TVector position);
  virtual void SetPos(TFrame* ref, TVector position);
  virtual void GetOrientation(TVector& direction, TVector& up);
  virtual void GetOrientation(TFrame* ref, TVector& direction, TVector& up);
  virtual void SetOrientation(TVector direction, TVector up);
  virtual void SetOrientation(TFrame* ref, TVector direction, TVector up);
  virtual void SetAngleOrientation(const TVector& angles);
  virtual void SetAngleOrientation(TFrame* ref, const TVector& angles);
  virtual void SetAngleOrientation(float ax, float ay, float az);
  virtual void SetAngleOrientation(TFrame* ref, float ax, float ay, float az);
  virtual void GetMatrix(TFrame* ref, TMatrix& out);
  virtual void SetMatrix(TFrame* ref, const TMatrix& m);
  // Turns the frame a tenth of the way towards looking at target; amount is not used.
  virtual void LookAt(TVector target, float amount);
  virtual void UpdateToRoot() = 0;
  virtual void UserHook() = 0;

  // Releases every object and link; neither detaches the frame nor touches its children.
  ~TFrame();

  // world = local x parent's world for this frame and its whole subtree, parents first.
  void UpdateWorld();
  // Box of the objects and child subtrees in the frame's own coordinates.
  void UpdateBounds();
  TBox GetBox() const;
  void SetBox(const TVector& minimum, const TVector& maximum);
  void SetName(const char* text);
  // True when frame is this frame or one of its ancestors.
  bool IsSelfOrAncestor(const TFrame* frame) const;

  int32_t flags = 0;
  char name[64] = {};
  TFrameObject* objects = nullptr;
  TFrameLink* links = nullptr;
  TMatrix world;
  TMatrix local;
  TVector boxMin;
  TVector boxMax;
  int32_t childCount = 0;
  TFrame* firstChild = nullptr;
  TFrame* next = nullptr;
  TFrame* prev = nullptr;
  TFrame* parent = nullptr;
};

// The concrete frame: UpdateToRoot recomputes the bounds of this frame and of each ancestor
// below the root; UserHook does nothing.
class TSysFrame final : public TFrame {
 public:
  void UpdateToRoot() override;
  void UserHook() override {}
};

// What the visible-frame walk passes to its callback.
struct TEnumData {
  TFrame* frame;
  TFrame* camera;
};

class TEnumFrames {
 public:
  TEnumFrames() = default;
  TEnumFrames(const TEnumFrames&) = default;
  TEnumFrames& operator=(const TEnumFrames&) = default;
  // 0 stops the walk.
  virtual int EnumCallback(TEnumData& data) = 0;

 protected:
  ~TEnumFrames() = default;
};

class TFrameMng {
 public:
  TFrameMng() = default;
  TFrameMng(const TFrameMng&) = default;
  TFrameMng& operator=(const TFrameMng&) = default;

  virtual TFrame* CreateFrame(const char* name) = 0;
  virtual void DeleteFrame(TFrame* frame, int withChildren) = 0;
  virtual TFrame* FrameFind(TFrame* start, const char* name, int recursive, int depth) = 0;
  virtual void EnumVisibleFrames(TFrame* camera, TFrame* start, TEnumFrames* callback, int cull) = 0;
  virtual int GetFrameCount() = 0;
  virtual TFrame* GetFrame(int index) = 0;

  // dst takes duplicates of src's objects and links (dst's own are forgotten, not detached).
  void FrameDuplicate(TFrame* dst, TFrame* src);
  // Deep copy of src's subtree under parent; the copies of the children end in reverse order.
  TFrame* FrameCopy(TFrame* src, TFrame* parent);
  // dst (null: the root) takes src's local matrix, objects, links and copies of its children.
  void DuplicateFrameTree(TFrame* src, TFrame* dst);

  TFrame* root = nullptr;

 protected:
  ~TFrameMng() = default;
};

class TSysFrameMng final : public TFrameMng {
 public:
  TSysFrameMng();  // creates the root frame "$root"
  TSysFrameMng(const TSysFrameMng&) = delete;
  TSysFrameMng& operator=(const TSysFrameMng&) = delete;
  ~TSysFrameMng();  // releases every frame still listed

  TFrame* CreateFrame(const char* name) override;
  void DeleteFrame(TFrame* frame, int withChildren) override;
  TFrame* FrameFind(TFrame* start, const char* name, int recursive, int depth) override;
  void EnumVisibleFrames(TFrame* camera, TFrame* start, TEnumFrames* callback, int cull) override;
  int GetFrameCount() override { return frames.count; }
  TFrame* GetFrame(int index) override { return frames[index]; }

  int IndexOf(const TFrame* frame) const;

  TArray<TFrame*> frames;
};

// Bounds given to every root frame: nothing recomputes them.
inline constexpr float kRootExtent = 100000.0f;

extern TFrameMng* const pFrameMng;

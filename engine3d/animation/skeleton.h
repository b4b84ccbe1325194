// Skeletons: frame objects (type 4) holding a joint hierarchy in their frame's space. Each joint
// has a rest transform relative to its parent (the first matrix) and its skin offset, the
// inverse of its rest transform in skeleton space (the second matrix). An animation channel gives
// joints a rotation (and the root a position); the skeleton manager's Update runs the channels
// and recomputes every joint's skeleton-space matrix and skin matrix (skin offset x joint matrix),
// which skinned meshes multiply their bound vertices by.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"

class TAnimationChannel;

struct TSkeletonJoint {
  TSkeletonJoint() = default;

  // As read from the model file.
  int32_t parent = -1;  // index of the parent joint; negative (or not below this one): a root
  int32_t word = 0;
  char name[17] = {};
  TMatrix first = TMatrix(1.0f);   // rest transform relative to the parent
  TMatrix second = TMatrix(1.0f);  // skin offset
  void* pointer = nullptr;

  // The pose.
  TQuaternion rotation = TQuaternion(1.0f);  // relative to the parent, when posed
  TVector position = TVector(0, 0, 0, 1);    // relative to the parent, when posed
  int32_t posed = 0;                         // bit 1 rotation, bit 2 position set by the channel
  TMatrix local = TMatrix(1.0f);
  TMatrix matrix = TMatrix(1.0f);  // skeleton space
  TMatrix skin = TMatrix(1.0f);
};

inline constexpr int32_t kJointRotated = 1;
inline constexpr int32_t kJointPlaced = 2;

class TSkeleton : public TFrameObject {
 public:
  using THook = void (*)(TSkeleton* skeleton, void* data);

  // An empty skeleton: no joints, no channel, the box (-0.1, -0.1, -0.1) .. (0.1, 0.1, 0.1).
  TSkeleton();
  TSkeleton(const TSkeleton&) = delete;
  TSkeleton& operator=(const TSkeleton&) = delete;
  ~TSkeleton() override;  // deletes its channel and leaves the skeleton manager
  // A skeleton of the same joints, listed by the skeleton manager, without a channel.
  TFrameObject* Duplicate() override;
  TFrameObjectType GetType() override { return ftSkeleton; }
  void GetBounds(TBox* out) override { out->min = box.min, out->max = box.max; }

  // Joint matrices from the rest transforms and the pose, parents before children (a parent
  // index that does not come before its joint counts as none), then the skin matrices; the box
  // encloses the joints.
  void Recompute();
  int FindJoint(const char* jointName) const;
  // The joint's position in world space (through the frame's world matrix).
  TVector JointWorldPosition(int joint) const;
  void ClearPose();

  TArray<TSkeletonJoint> joints;
  TAnimationChannel* channel = nullptr;
  THook beforeUpdate = nullptr;
  THook afterUpdate = nullptr;
  void* hookData = nullptr;
  TBox box;
};

class TSkeletonMng {
 public:
  TSkeletonMng() = default;
  TSkeletonMng(const TSkeletonMng&) = delete;
  TSkeletonMng& operator=(const TSkeletonMng&) = delete;
  ~TSkeletonMng() { skeletons.Free(); }  // skeletons are their frames'

  // A new, empty skeleton appended to the list; the caller attaches it to a frame.
  TSkeleton* CreateSkeleton();
  void Remove(TSkeleton* skeleton);
  // For each skeleton in list order: with a channel, the before hook, the channel's Update and
  // the after hook; then its matrices are recomputed.
  void Update(float delta);
  int GetCount() const { return skeletons.count; }

  TArray<TSkeleton*> skeletons;
};

extern TSkeletonMng aSkeletonMng;
extern TSkeletonMng* const pSkeletonMng;

/*
 * Turns rest transforms and poses into skeleton-space and skin matrices, and keeps the list of
 * skeletons. In each update a channel poses the joints first, and Recompute then derives the
 * matrices and the box from the result. The manager doesn't delete the skeletons it lists; a
 * skeleton takes itself off the list in its destructor.
 */
#include "engine3d/animation/skeleton.h"

#include <algorithm>
#include <cstring>

#include "engine3d/animation/animation.h"

namespace {
TBox EmptySkeletonBox() {
  TBox b;
  b.min = TVector(-0.1f, -0.1f, -0.1f, 1.0f);
  b.max = TVector(0.1f, 0.1f, 0.1f, 1.0f);
  return b;
}
}  // namespace

TSkeleton::TSkeleton() : box(EmptySkeletonBox()) {}

TSkeleton::~TSkeleton() {
  delete channel;
  channel = nullptr;
  pSkeletonMng->Remove(this);
  joints.Free();
}

TFrameObject* TSkeleton::Duplicate() {
  TSkeleton* copy = pSkeletonMng->CreateSkeleton();
  copy->joints = joints;
  // Needed for a skeleton without joints, whose box Recompute leaves as it is.
  copy->box = box;
  copy->ClearPose();
  copy->Recompute();
  return copy;
}

void TSkeleton::ClearPose() {
  // Clearing the bits is enough: Recompute ignores the stored rotation and position without them.
  for (int j = 0; j < joints.count; ++j) joints[j].posed = 0;
}

int TSkeleton::FindJoint(const char* jointName) const {
  if (!jointName) return -1;
  for (int j = 0; j < joints.count; ++j)
    if (std::strcmp(joints[j].name, jointName) == 0) return j;
  return -1;
}

void TSkeleton::Recompute() {
  for (int j = 0; j < joints.count; ++j) {
    TSkeletonJoint& joint = joints[j];
    if (joint.posed & kJointRotated) {
      joint.rotation.ToMatrix(joint.local);
      // The rotation replaces the whole rest matrix, so the rest offset from the parent is put
      // back in row 3; a placed joint overrides it below.
      joint.local.SetRow(3, joint.first.GetRow(3));
    } else {
      joint.local = joint.first;
    }
    if (joint.posed & kJointPlaced) joint.local.SetRow(3, TVector(joint.position.x, joint.position.y, joint.position.z, 1.0f));
    // Parents come first in the file; a parent at or after its joint would make a loop.
    if (joint.parent >= 0 && joint.parent < j)
      joint.matrix.Multiply(joint.local, joints[joint.parent].matrix);
    else
      joint.matrix = joint.local;
    // Vectors are rows, so the skin offset applies first and the joint matrix second. In the rest
    // pose the two cancel out and bound vertices stay where they were modelled.
    joint.skin.Multiply(joint.second, joint.matrix);
  }
  if (joints.count == 0) return;
  TBox b;
  for (int j = 0; j < joints.count; ++j) {
    const TVector p = joints[j].matrix.GetRow(3);
    // The margin gives even a single joint a box with volume: a joint at x = 3 spans 2.9 to 3.1.
    const TVector lo(p.x - 0.1f, p.y - 0.1f, p.z - 0.1f, 1.0f), hi(p.x + 0.1f, p.y + 0.1f, p.z + 0.1f, 1.0f);
    if (j == 0)
      b.min = lo, b.max = hi;
    else
      b += lo, b += hi;
  }
  box = b;
}

TVector TSkeleton::JointWorldPosition(int joint) const {
  if (joint < 0 || joint >= joints.count) return frame ? frame->world.GetRow(3) : TVector(0, 0, 0, 1);
  const TVector p = joints[joint].matrix.GetRow(3);
  if (!frame) return TVector(p.x, p.y, p.z, 1.0f);
  const TMatrix& w = frame->world;
  return TVector(p.x * w.at(0, 0) + p.y * w.at(1, 0) + p.z * w.at(2, 0) + w.at(3, 0),
                 p.x * w.at(0, 1) + p.y * w.at(1, 1) + p.z * w.at(2, 1) + w.at(3, 1),
                 p.x * w.at(0, 2) + p.y * w.at(1, 2) + p.z * w.at(2, 2) + w.at(3, 2), 1.0f);
}

TSkeleton* TSkeletonMng::CreateSkeleton() {
  auto* s = new TSkeleton;
  skeletons.Add(s);
  return s;
}

void TSkeletonMng::Remove(TSkeleton* skeleton) {
  for (int i = 0; i < skeletons.count; ++i)
    if (skeletons[i] == skeleton) {
      // Shifting down, rather than moving the last one in, keeps the order in which Update visits
      // the skeletons.
      for (int k = i + 1; k < skeletons.count; ++k) skeletons[k - 1] = skeletons[k];
      skeletons.count--;
      return;
    }
}

void TSkeletonMng::Update(float delta) {
  for (int i = 0; i < skeletons.count; ++i) {
    TSkeleton* s = skeletons[i];
    if (s->channel) {
      if (s->beforeUpdate) s->beforeUpdate(s, s->hookData);
      s->channel->Update(delta);
      if (s->afterUpdate) s->afterUpdate(s, s->hookData);
    }
    // Runs after the hooks, so pose changes made in afterUpdate reach the matrices in the same
    // update.
    s->Recompute();
  }
}

__attribute__((init_priority(2038))) TSkeletonMng aSkeletonMng;
TSkeletonMng* const pSkeletonMng = &aSkeletonMng;

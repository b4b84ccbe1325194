// Scene helpers for the dynamics tests: frames under the root that go away with the fixture, and
// meshes built from corner lists.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine3d/dynamics/collision.h"
#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/engine_test_support.h"

namespace dyntest {

inline TVector P(float x, float y, float z) { return TVector(x, y, z, 1.0f); }

// A mesh of the given triangles (three points each).
inline TMesh* MakeMesh(const char* name, const std::vector<TVector>& corners) {
  TMesh* mesh = pMeshMng->CreateMesh(name);
  const int n = static_cast<int>(corners.size());
  mesh->Init(n, n / 3, 0);
  for (int i = 0; i < n; ++i) {
    mesh->vertices[i].position = corners[static_cast<size_t>(i)];
    mesh->vertices[i].normal = P(0, 1, 0);
  }
  for (int i = 0; i < n / 3; ++i)
    mesh->faces[i] = TFace{uint16_t(3 * i), uint16_t(3 * i + 1), uint16_t(3 * i + 2)};
  return mesh;
}

// The inside of the box (lo .. hi): four walls, floor and ceiling, two triangles each.
inline std::vector<TVector> RoomTriangles(const TVector& lo, const TVector& hi) {
  std::vector<TVector> t;
  const auto quad = [&](TVector a, TVector b, TVector c, TVector d) {
    t.insert(t.end(), {a, b, c, a, c, d});
  };
  quad(P(lo.x, lo.y, lo.z), P(hi.x, lo.y, lo.z), P(hi.x, lo.y, hi.z), P(lo.x, lo.y, hi.z));  // floor
  quad(P(lo.x, hi.y, lo.z), P(lo.x, hi.y, hi.z), P(hi.x, hi.y, hi.z), P(hi.x, hi.y, lo.z));  // ceiling
  quad(P(lo.x, lo.y, lo.z), P(lo.x, hi.y, lo.z), P(lo.x, hi.y, hi.z), P(lo.x, lo.y, hi.z));  // x = lo
  quad(P(hi.x, lo.y, lo.z), P(hi.x, lo.y, hi.z), P(hi.x, hi.y, hi.z), P(hi.x, hi.y, lo.z));  // x = hi
  quad(P(lo.x, lo.y, lo.z), P(hi.x, lo.y, lo.z), P(hi.x, hi.y, lo.z), P(lo.x, hi.y, lo.z));  // z = lo
  quad(P(lo.x, lo.y, hi.z), P(lo.x, hi.y, hi.z), P(hi.x, hi.y, hi.z), P(hi.x, lo.y, hi.z));  // z = hi
  return t;
}

// A grid of floor triangles over (0..n) x (0..n) at height y: 2 n^2 faces.
inline std::vector<TVector> FloorGrid(int n, float y) {
  std::vector<TVector> t;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float x0 = float(i), z0 = float(j), x1 = x0 + 1, z1 = z0 + 1;
      t.insert(t.end(), {P(x0, y, z0), P(x1, y, z0), P(x1, y, z1), P(x0, y, z0), P(x1, y, z1), P(x0, y, z1)});
    }
  return t;
}

// Frames made through it go when the test ends; the game folder (where the collision cache makes
// its "cache" folder) is a temporary one.
class SceneFixture : public ::testing::Test {
 protected:
  ~SceneFixture() override {
    for (TFrame* f : frames_) pFrameMng->DeleteFrame(f, 1);
    CollisionCacheClose();
    pCollisionMng->Update();
    pColliderMng->Update();
  }

  // A frame below the root, placed at pos.
  TFrame* Frame(const char* name, const TVector& pos = P(0, 0, 0)) {
    TFrame* f = pFrameMng->CreateFrame(name);
    pFrameMng->root->AddChild(f);
    f->SetPos(nullptr, pos);
    frames_.push_back(f);
    return f;
  }
  // A frame showing the mesh, with its mesh collision.
  TMeshCollisionInstance* MeshFrame(const char* name, TMesh* mesh, const TVector& pos = P(0, 0, 0)) {
    TFrame* f = Frame(name, pos);
    f->AddObject(pMeshMng->CreateMeshInstance(mesh));
    return pCollisionMng->CreateMeshCollision(f, 16);
  }
  TCollider* ColliderFrame(TCollider* c, const TVector& pos, int id) {
    Frame("collider", pos)->AddObject(c);
    c->id = id;
    return c;
  }

  enginetest::TempFolder folder_;
  std::vector<TFrame*> frames_;
};

}  // namespace dyntest

// One frame of the world's dynamics: eight characters walking through a room of 20,000 triangles
// with 200 colliders (one sphere sweep each against meshes and colliders through the spatial
// hash and the mesh's tree), and eight skeletons of 43 bones animated by two blended layers.
// Beside it, the plain walk: the same sphere tested against every triangle of the room with no
// tree and no hash. The frame's target is under 1 ms on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine3d/animation/animation.h"
#include "engine3d/animation/skeleton.h"
#include "engine3d/dynamics/collision.h"
#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/globals/random.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "bench/common/floor_room.h"

namespace {

constexpr int kGrid = 100;  // 2 x 100 x 100 = 20,000 floor triangles
constexpr int kColliders = 200;
constexpr int kCharacters = 8;
constexpr int kBones = 43;
constexpr float kRadius = 0.4f;

struct World {
  World() {
    // A gently uneven floor, so that the sweep meets triangles at every step.
    TMesh* mesh = nullptr;
    room = benchroom::MakeFloorRoom(kGrid, 1.0f, 0.05f, &mesh);
    space = new TCollisionSpace(1, 256, TVector(200, 200, 200, 1), TVector(4, 4, 4, 1));
    space->AddMesh(pCollisionMng->CreateMeshCollision(room, 16), -1);
    MorvSrand(3);
    for (int k = 0; k < kColliders; ++k) {
      TFrame* f2 = pFrameMng->CreateFrame("benchcollider");
      pFrameMng->root->AddChild(f2);
      f2->SetPos(nullptr, TVector(fRandomf(100), 0.5f, fRandomf(100), 1));
      TCollider* c = k % 2 ? pColliderMng->CreateSphereCollider(0.5f) : pColliderMng->CreateBoxCollider(TBox());
      if (k % 4 == 0) c->flags |= kColliderSolid;
      f2->AddObject(c);
      space->AddCollider(c, nullptr, 0);
    }
    mesh_ = mesh;

    // Skeletons: a spine of 43 bones, two looping animations on two layers.
    walk = Animation("benchwalk", 0.5f);
    wave = Animation("benchwave", -0.8f);
    for (int c = 0; c < kCharacters; ++c) {
      TSkeleton* s = pSkeletonMng->CreateSkeleton();
      s->joints.SetCapacity(kBones);
      s->joints.count = kBones;
      for (int b = 0; b < kBones; ++b) {
        std::snprintf(s->joints[b].name, sizeof s->joints[b].name, "bone%02d", b);
        s->joints[b].parent = b - 1;
        s->joints[b].first.SetRow(3, TVector(0, 0.1f, 0, 1));
      }
      TAnimationChannel* ch = pAnimationChannelMng->CreateChannel(s);
      ch->Play(0, walk, 1, 1.0f, 0);
      ch->Play(1, wave, 1, 1.3f, 0);
      ch->SetWeight(1, 0.5f);
      skeletons.push_back(s);
      positions.push_back(TVector(5.0f + 10.0f * float(c), 0.5f, 5.0f, 1));
    }
  }

  TAnimationData* Animation(const char* name, float turn) {
    TAnimationData* a = pAnimationDataMng->CreateAnimation();
    std::snprintf(a->name, sizeof a->name, "%s", name);
    a->framesPerSecond = 30;
    a->Resize(60, kBones);
    for (int b = 0; b < kBones; ++b) std::snprintf(a->joints[b].name, 17, "bone%02d", b);
    for (int f = 0; f < 60; ++f)
      for (int b = 0; b < kBones; ++b) {
        TQuaternion q;
        q.FromAngleAxis(turn * std::sin(float(f) * 0.1f + float(b)), TVector(0, 0, 1, 1));
        a->keys[a->frames[f].firstKey + b] = EncodeKey(q);
      }
    return a;
  }

  // Every character takes one step of 5 cm along a slow curve.
  void Step() {
    for (int c = 0; c < kCharacters; ++c) {
      TVector& p = positions[size_t(c)];
      const float heading = 0.01f * float(steps) + float(c);
      TVector to(p.x + 0.05f * std::cos(heading), 0.3f, p.z + 0.05f * std::sin(heading), 1);
      if (to.x < 1 || to.x > 99 || to.z < 1 || to.z > 99) to = TVector(50, 0.3f, 50, 1);
      TSweepResult r;
      space->SweepSphere(TVector(p.x, 0.3f, p.z, 1), to, kRadius, r);
      p = r.position;
    }
    ++steps;
  }

  void Animate() { pSkeletonMng->Update(1.0f / 60.0f); }

  // The plain walk: the sphere against every triangle.
  int PlainStep() {
    int touching = 0;
    for (int c = 0; c < kCharacters; ++c) {
      const TVector p(positions[size_t(c)].x, 0.3f, positions[size_t(c)].z, 1);
      for (int f = 0; f < mesh_->faceCount; ++f) {
        const TFace& face = mesh_->faces[f];
        const TVector q = ClosestPointOnTriangle(p, mesh_->vertices[face.a].position, mesh_->vertices[face.b].position,
                                                 mesh_->vertices[face.c].position);
        touching += (q - p).Slength() <= kRadius * kRadius;
      }
    }
    return touching;
  }

  TFrame* room;
  TMesh* mesh_;
  TCollisionSpace* space;
  TAnimationData* walk;
  TAnimationData* wave;
  std::vector<TSkeleton*> skeletons;
  std::vector<TVector> positions;
  int steps = 0;
};

World& TheWorld() {
  static World* world = new World;  // lives to the end of the program
  return *world;
}

void CollisionStep(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) w.Step();
  state.SetItemsProcessed(state.iterations() * kCharacters);
}

void SkinnedCharacters(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) w.Animate();
  state.SetItemsProcessed(state.iterations() * kCharacters);
}

void WholeFrame(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    w.Step();
    w.Animate();
  }
  state.counters["target_us"] = 1000;
}

void PlainWalkReference(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(w.PlainStep());
  state.SetItemsProcessed(state.iterations() * kCharacters);
}

}  // namespace

BENCHMARK(CollisionStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkinnedCharacters)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWalkReference)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

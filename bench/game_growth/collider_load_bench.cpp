// Reading the colliders' part of a saved game: one collision space of n colliders (every third
// one switched off, every fifth with a look-at point), saved once and read back again and again.
// Before the change the read was about cubic in the colliders (figures from one core: each
// record searched the space's engine items, and each of those the list of every game
// collider); the target is linear, 1,000 colliders in under 1 ms.
#include <benchmark/benchmark.h>

#include "bench/common/growth.h"
#include "bench/common/scratch_folder.h"
#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aCollisionHandler.h"

namespace {

constexpr bench::GrowthSize kSizes[] = {{100, 0.14}, {300, 2.0}, {1000, 47.5}};
constexpr double kTopTargetMs = 1.0, kTopColliders = 1000;

void ColliderLoad(benchmark::State& state) {
  bench::EnterScratchFolder("collider_load_bench");
  const bench::GrowthSize& size = kSizes[state.range(0)];
  const int space = 100 + int(state.range(0));
  aCollisionHandler handler;
  handler.AddCollisionSpace(space, "");
  handler.SetActiveSpace(space, 0);
  aColliderSpace* colliders = handler.GetColliderSpace();
  for (int i = 0; i < size.n; ++i) {
    const int id = 1000 + i;
    colliders->AddColliderSphere(id, 0, 0, float(i), 0, 0, 1, 2, "bench");
    if (i % 5 == 0) colliders->AddLookAtPoint(id, 1, 2, 3);
    if (i % 3 == 0) handler.GetCollisionSpace(space)->SetColliderOn(id, false);
  }
  {
    aFileIo out;
    if (!out.Open("colliders.sav", GENERIC_WRITE) || !handler.LoadSave(&out, 2, 0)) std::abort();
  }
  bench::MeasureGrowth(state, "reading the colliders of a save", "colliders", size.n, bench::Allowed::kLinear,
                       size.beforeMs,
                       bench::ScaledTarget(kTopTargetMs, kTopColliders, size.n, bench::Allowed::kLinear), [&] {
                         aFileIo in;
                         if (!in.Open("colliders.sav", GENERIC_READ)) std::abort();
                         bool read = false;
                         const double s = bench::Seconds([&] { read = handler.LoadSave(&in, 1, 0); });
                         if (!read) std::abort();
                         return s;
                       });
  for (int i = 0; i < handler.spaces.GetTop(); ++i) handler.spaces.Get(i)->colliders.RemoveTemporary();
  pCollisionDirector->DeleteSpace(space);
}

}  // namespace

BENCHMARK(ColliderLoad)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::GrowthMain(argc, argv); }

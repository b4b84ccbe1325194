// Building the collision of a mesh: the triangles are copied, the tree is built and its record
// is written to the collision cache (a new cache each time, so that nothing is read back). The
// figures before the change (one core) grew with the square of the triangles, the record's
// buffer growing to its exact new size at every field; the target is 40,000 triangles in under
// 0.3 s, growing at most as n log n.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/common/floor_room.h"
#include "bench/common/growth.h"
#include "bench/common/scratch_folder.h"
#include "engine3d/dynamics/collision.h"

namespace {

constexpr bench::GrowthSize kSizes[] = {{50, 1300}, {100, 18300}, {141, 67800}};  // n: the grid, 2 n n triangles
constexpr double kTopTargetMs = 300, kTopTriangles = 40000;

void MeshCollisionBuild(benchmark::State& state) {
  bench::EnterScratchFolder("mesh_build_bench", [] { CollisionCacheClose(); });
  const bench::GrowthSize& size = kSizes[state.range(0)];
  TMesh* mesh = nullptr;
  benchroom::MakeFloorRoom(size.n, 1.0f, 0.05f, &mesh);
  const double n = 2.0 * size.n * size.n;
  bench::MeasureGrowth(state, "mesh collision build", "triangles", n, bench::Allowed::kNLogN, size.beforeMs,
                       bench::ScaledTarget(kTopTargetMs, kTopTriangles, n, bench::Allowed::kNLogN), [&] {
                         CollisionCacheClose();
                         std::error_code ec;
                         std::filesystem::remove_all("cache", ec);
                         auto* c = new TMeshCollision;
                         const double s = bench::Seconds([&] { c->Build(mesh); });
                         delete c;
                         return s;
                       });
}

}  // namespace

BENCHMARK(MeshCollisionBuild)->DenseRange(0, 2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::GrowthMain(argc, argv); }

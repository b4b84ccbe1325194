// Building the collision of a mesh: the triangles are copied, the tree is built and its record
// is written to the collision cache (a new cache each time, so that nothing is read back). The
// figures before the change (one core) grew with the square of the triangles, the record's
// buffer growing to its exact new size at every field; the target is 40,000 triangles in under
// 0.3 s, growing at most as n log n.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/common/floor_room.h"
#include "bench/common/growth.h"
#include "engine3d/dynamics/collision.h"

namespace {

struct Size {
  int grid;          // 2 x grid x grid triangles
  double beforeMs;   // measured before the change
};
constexpr Size kSizes[] = {{50, 1300}, {100, 18300}, {141, 67800}};
constexpr double kTopTargetMs = 300, kTopTriangles = 40000;

// The benchmark works in a folder of its own (the cache is made in the current folder).
void EnterScratchFolder() {
  static bool done = false;
  if (done) return;
  done = true;
  char path[] = "/tmp/mesh_build_bench.XXXXXX";
  if (!mkdtemp(path) || chdir(path) != 0) std::abort();
  static std::string folder = path;
  std::atexit([] {
    CollisionCacheClose();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
}

void MeshCollisionBuild(benchmark::State& state) {
  EnterScratchFolder();
  const Size& size = kSizes[state.range(0)];
  TMesh* mesh = nullptr;
  benchroom::MakeFloorRoom(size.grid, 1.0f, 0.05f, &mesh);
  const double n = 2.0 * size.grid * size.grid;
  bench::MeasureGrowth(state, "mesh collision build", "triangles", n, bench::Allowed::kNLogN, size.beforeMs,
                       bench::ScaledTarget(kTopTargetMs, kTopTriangles, n, bench::Allowed::kNLogN), [&] {
                         CollisionCacheClose();
                         std::error_code ec;
                         std::filesystem::remove_all("cache", ec);
                         auto* c = new TMeshCollision;
                         const auto t0 = std::chrono::steady_clock::now();
                         c->Build(mesh);
                         const auto t1 = std::chrono::steady_clock::now();
                         delete c;
                         return std::chrono::duration<double>(t1 - t0).count();
                       });
}

}  // namespace

BENCHMARK(MeshCollisionBuild)->DenseRange(0, 2)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::GrowthMain(argc, argv); }

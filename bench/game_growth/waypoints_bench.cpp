// One shortest-way search over a waypoint graph read from a file: vertices along a winding
// corridor, each joined to the next two (about two edges a vertex), from the first to the last.
// Before the change the search was cubic in the file's size (figures from one core); the target
// is growth at most E log V, with 1,200 points within 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/common/growth.h"
#include "game/engine/behaviorobject/aWayHandler.h"

namespace {

constexpr bench::GrowthSize kSizes[] = {{300, 34}, {600, 270}, {1200, 1500}};
constexpr double kTopTargetMs = 1.0, kTopPoints = 1200;

aWaypoints Corridor(int points) {
  std::string text;
  for (int v = 1; v <= points; ++v)
    text += "VERTEX " + std::to_string(v) + " " + std::to_string(100.0 * v) + " 0 " +
            std::to_string(300.0 * std::sin(0.1 * v)) + " 30\n";
  for (int v = 1; v < points; ++v) {
    text += "EDGE " + std::to_string(2 * v) + " FROM " + std::to_string(v) + " TO " + std::to_string(v + 1) + " RANGE 50\n";
    if (v + 2 <= points)
      text += "EDGE " + std::to_string(2 * v + 1) + " FROM " + std::to_string(v) + " TO " + std::to_string(v + 2) +
              " RANGE 50\n";
  }
  aWaypoints g;
  std::string error;
  if (!g.Read(text.data(), text.size(), &error)) std::abort();
  return g;
}

void WaypointWay(benchmark::State& state) {
  const bench::GrowthSize& size = kSizes[state.range(0)];
  const aWaypoints g = Corridor(size.n);
  size_t steps = 0;
  bench::MeasureGrowth(state, "shortest way, first to last point", "points", size.n, bench::Allowed::kNLogN,
                       size.beforeMs, bench::ScaledTarget(kTopTargetMs, kTopPoints, size.n, bench::Allowed::kNLogN),
                       [&] {
                         std::vector<int32_t> way;
                         const double s = bench::Seconds([&] { way = g.Way(1, size.n); });
                         steps = way.size();
                         return s;
                       });
  state.counters["way_points"] = double(steps);
}

}  // namespace

BENCHMARK(WaypointWay)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return bench::GrowthMain(argc, argv); }

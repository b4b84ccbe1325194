// A cost measured at several sizes of its input, to show how it grows. Each size's benchmark
// keeps the median of its timed runs beside the figure measured before the change and the
// target for that size; GrowthMain then prints, per family, a table of the medians with the
// growth from one size to the next against the growth the target allows.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// How a cost may grow with its size n.
enum class Allowed { kLinear, kNLogN };

inline double AllowedRatio(Allowed a, double from, double to) {
  return a == Allowed::kLinear ? to / from : (to * std::log2(to)) / (from * std::log2(from));
}

// The target at size n, from the target at the size topN.
inline double ScaledTarget(double topTarget, double topN, double n, Allowed a) {
  return topTarget / AllowedRatio(a, n, topN);
}

// One size of a growth benchmark: its measure (triangles, points, lines, ...) and the figure
// measured at it before the change (0 when none was).
struct GrowthSize {
  int n;
  double beforeMs;
};

struct GrowthRow {
  double n, medianMs, beforeMs, targetMs;
};
struct GrowthFamily {
  const char* unit = "";
  Allowed allowed = Allowed::kLinear;
  std::map<double, GrowthRow> rows;  // by size; the benchmark's last (longest) run of a size
};
inline std::map<std::string, GrowthFamily>& GrowthFamilies() {
  static std::map<std::string, GrowthFamily> f;
  return f;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

// The seconds that f() takes.
template <class F>
double Seconds(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Runs timed() once an iteration: it does the work and returns the seconds of the part that is
// measured (set-up and clearing up around it are not). Register with UseManualTime. beforeMs is
// the figure measured before the change at this size (0 when none was).
template <class Timed>
void MeasureGrowth(benchmark::State& state, const char* family, const char* unit, double n, Allowed allowed,
                   double beforeMs, double targetMs, Timed&& timed) {
  std::vector<double> ms;
  for (auto _ : state) {
    const double s = timed();
    state.SetIterationTime(s);
    ms.push_back(s * 1e3);
  }
  const double median = Median(ms);
  state.counters["median_ms"] = median;
  if (beforeMs > 0) state.counters["before_ms"] = beforeMs;
  state.counters["target_ms"] = targetMs;
  state.counters["x_target"] = targetMs > 0 ? median / targetMs : 0;
  GrowthFamily& f = GrowthFamilies()[family];
  f.unit = unit, f.allowed = allowed;
  f.rows[n] = {n, median, beforeMs, targetMs};
}

// Runs the benchmarks and prints each family's table.
inline int GrowthMain(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  for (auto& [name, f] : GrowthFamilies()) {
    std::printf("\n%s (medians; growth allowed: %s)\n", name.c_str(), f.allowed == Allowed::kLinear ? "linear" : "n log n");
    std::printf("%12s %12s %12s %12s %8s %10s %10s\n", f.unit, "ms", "before ms", "target ms", "", "growth",
                "allowed");
    const GrowthRow* last = nullptr;
    for (const auto& [n, r] : f.rows) {
      char before[32] = "-", growth[32] = "-", allowed[32] = "-";
      if (r.beforeMs > 0) std::snprintf(before, sizeof before, "%.3f", r.beforeMs);
      if (last && last->medianMs > 0) {
        std::snprintf(growth, sizeof growth, "%.2fx", r.medianMs / last->medianMs);
        std::snprintf(allowed, sizeof allowed, "%.2fx", AllowedRatio(f.allowed, last->n, r.n));
      }
      last = &r;
      std::printf("%12.0f %12.3f %12s %12.3f %8s %10s %10s\n", r.n, r.medianMs, before, r.targetMs,
                  r.medianMs <= r.targetMs ? "met" : "MISSED", growth, allowed);
    }
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

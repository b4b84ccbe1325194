// An operation and its reference measured the same way in one benchmark run: each iteration
// times one call of the operation and then one call of the reference, so that both see the
// same machine load and the same warm caches, and the best time of each is kept (or, with
// Statistic::kMedian, the median, for work whose time varies from call to call). The
// benchmark's own time is the operation's (register it with UseManualTime); the counters give
// both times and their ratio, and the label says whether the reference is only a floor
// (a lower bound no implementation can beat, such as copying the output once) or an
// implementation of the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

enum class Reference { kFloor, kSameWork };
enum class Statistic { kBest, kMedian };

template <class Op, class Ref>
void SideBySide(benchmark::State& state, const char* referenceName, Reference kind, Op&& op, Ref&& ref,
                Statistic statistic = Statistic::kBest) {
  using Clock = std::chrono::steady_clock;
  double ours = 1e300, theirs = 1e300;
  std::vector<double> oursAll, theirsAll;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    op();
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    ref();
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    const double a = std::chrono::duration<double>(t1 - t0).count();
    const double b = std::chrono::duration<double>(t2 - t1).count();
    ours = std::min(ours, a);
    theirs = std::min(theirs, b);
    if (statistic == Statistic::kMedian) oursAll.push_back(a), theirsAll.push_back(b);
    state.SetIterationTime(a);
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  };
  if (statistic == Statistic::kMedian) ours = median(oursAll), theirs = median(theirsAll);
  // Averaged over the threads of a threaded run.
  const auto avg = benchmark::Counter::kAvgThreads;
  const char* const names[2][3] = {{"best_us", "ref_us", "x_ref"}, {"median_us", "ref_median_us", "x_ref_median"}};
  const auto* name = names[statistic == Statistic::kMedian];
  state.counters[name[0]] = benchmark::Counter(ours * 1e6, avg);
  state.counters[name[1]] = benchmark::Counter(theirs * 1e6, avg);
  state.counters[name[2]] = benchmark::Counter(theirs > 0 ? ours / theirs : 0, avg);
  state.SetLabel(std::string("reference: ") + referenceName +
                 (kind == Reference::kFloor ? " (a floor, not the same work)" : " (the same work)"));
}

}  // namespace bench

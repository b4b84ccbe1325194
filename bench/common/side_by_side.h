// An operation and its reference measured the same way in one benchmark run: each iteration
// times one call of the operation and then one call of the reference, so that both see the
// same machine load and the same warm caches, and the best time of each is kept. The
// benchmark's own time is the operation's (register it with UseManualTime); the counters give
// both best times and their ratio, and the label says whether the reference is only a floor
// (a lower bound no implementation can beat, such as copying the output once) or an
// implementation of the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace bench {

enum class Reference { kFloor, kSameWork };

template <class Op, class Ref>
void SideBySide(benchmark::State& state, const char* referenceName, Reference kind, Op&& op, Ref&& ref) {
  using Clock = std::chrono::steady_clock;
  double ours = 1e300, theirs = 1e300;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    op();
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    ref();
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    const double a = std::chrono::duration<double>(t1 - t0).count();
    ours = std::min(ours, a);
    theirs = std::min(theirs, std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(a);
  }
  // Averaged over the threads of a threaded run.
  const auto avg = benchmark::Counter::kAvgThreads;
  state.counters["best_us"] = benchmark::Counter(ours * 1e6, avg);
  state.counters["ref_us"] = benchmark::Counter(theirs * 1e6, avg);
  state.counters["x_ref"] = benchmark::Counter(theirs > 0 ? ours / theirs : 0, avg);
  state.SetLabel(std::string("reference: ") + referenceName +
                 (kind == Reference::kFloor ? " (a floor, not the same work)" : " (the same work)"));
}

}  // namespace bench

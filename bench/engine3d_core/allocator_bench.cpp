// The tracked allocator against the C library heap it sits on: allocate and release blocks of
// a few sizes, on one thread and on several at once (each thread has its own block table).
// Each batch of the tracked allocator is timed in turns with the same batch through calloc (which
// zero-fills as the tracked allocator must; the heap blocks ask for the 16 header bytes too), on
// every thread of the run, so that the machine's load falls on both alike, and the medians are
// compared; plain malloc is shown as a row of its own.
// The batches hold 64, 1,024 and 16,384 live blocks, released in a random order, on one thread
// and on eight at once; the larger ones go past the processor's caches of the block table and of
// the blocks. The target is at most 1.3 times calloc and free (x_ref_median; run with
// --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians of N runs). Blocks of 4096 bytes are beyond the sizes the allocator keeps for reuse: each
// is written twice (zeroed when made, filled with 0xFE when released) against once by calloc.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "bench/common/side_by_side.h"
#include "engine3d/globals/memory.h"

namespace {

// The heap keeps the memory freed at its top instead of giving it back to the system after
// every batch: otherwise a batch of calloc pays page faults for memory that the tracked
// allocator's kept blocks do not need, and the reference would look slower than the heap is.
const bool kHeapKeepsItsTop = mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;

void TrackedNewDelete(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  const size_t live = static_cast<size_t>(state.range(1));
  // The releases come in a random order, another on each thread.
  std::vector<size_t> order(live);
  std::iota(order.begin(), order.end(), size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(live + state.thread_index())));
  std::vector<void*> blocks(live);
  bench::SideBySide(
      state, "calloc and free of the same blocks", bench::Reference::kSameWork,
      [&] {
        for (void*& b : blocks) b = __new__(size);
        for (size_t i : order) __delete__(blocks[i]);
      },
      [&] {
        for (void*& b : blocks) {
          b = std::calloc(1, size + 16);
          benchmark::DoNotOptimize(b);
        }
        for (size_t i : order) std::free(blocks[i]);
      },
      bench::Statistic::kMedian);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(live));
  state.counters["target_x_ref"] = benchmark::Counter(1.3, benchmark::Counter::kAvgThreads);
}

void HeapMallocFree(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  std::vector<void*> blocks(static_cast<size_t>(state.range(1)));
  for (auto _ : state) {
    for (void*& b : blocks) {
      b = std::malloc(size + 16);
      benchmark::DoNotOptimize(b);
    }
    for (void* b : blocks) std::free(b);
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

}  // namespace

BENCHMARK(TrackedNewDelete)
    ->ArgNames({"size", "live"})
    ->ArgsProduct({{16, 256, 4096}, {64}})
    ->ThreadRange(1, 8)
    ->UseManualTime();
BENCHMARK(TrackedNewDelete)
    ->ArgNames({"size", "live"})
    ->ArgsProduct({{16, 256, 4096}, {1024, 16384}})
    ->Threads(1)
    ->Threads(8)
    ->UseManualTime();
BENCHMARK(HeapMallocFree)->ArgNames({"size", "live"})->ArgsProduct({{16, 256, 4096}, {64}})->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_MAIN();

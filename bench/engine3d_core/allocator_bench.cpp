// The tracked allocator against the C library heap it sits on: allocate and release blocks of
// a few sizes, on one thread and on several at once (each thread has its own block table).
// Each batch of the tracked allocator is timed in turns with the same batch through calloc (which
// zero-fills as the tracked allocator must; the heap blocks ask for the 16 header bytes too), on
// every thread of the run, so that the machine's load falls on both alike; plain malloc is shown
// as a row of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/common/side_by_side.h"
#include "engine3d/globals/memory.h"

namespace {

constexpr int kBatch = 64;

void TrackedNewDelete(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  void* blocks[kBatch];
  bench::SideBySide(
      state, "calloc and free of the same blocks", bench::Reference::kSameWork,
      [&] {
        for (void*& b : blocks) b = __new__(size);
        for (void* b : blocks) __delete__(b);
      },
      [&] {
        for (void*& b : blocks) {
          b = std::calloc(1, size + 16);
          benchmark::DoNotOptimize(b);
        }
        for (void* b : blocks) std::free(b);
      });
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void HeapMallocFree(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  void* blocks[kBatch];
  for (auto _ : state) {
    for (void*& b : blocks) {
      b = std::malloc(size + 16);
      benchmark::DoNotOptimize(b);
    }
    for (void* b : blocks) std::free(b);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

}  // namespace

BENCHMARK(TrackedNewDelete)->Arg(16)->Arg(256)->Arg(4096)->ThreadRange(1, 8)->UseManualTime();
BENCHMARK(HeapMallocFree)->Arg(16)->Arg(256)->Arg(4096)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK_MAIN();

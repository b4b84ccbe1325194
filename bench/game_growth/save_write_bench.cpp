// Writing a save of n KB as the game does: records of a few bytes each (4-byte words, every
// 64th a run of 40 bytes) through the game's file object into a temporary file, put on the disc
// and renamed over the slot. Before the change every record was a call of the system (a save of
// 481 KB took 35,000-45,000 calls, 118 ms at the median in the game); the reference is the
// floor of the same bytes handed over in one call, synced and renamed, measured beside it, and
// the target is within twice the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/growth.h"
#include "bench/common/scratch_folder.h"
#include "game/engine/base/aFilIO.h"

namespace {

constexpr bench::GrowthSize kSizes[] = {{120, 56}, {480, 160}, {1920, 564}};  // before: measured here

// The bytes of a save of about that size: words, and every 64th record a run of 40 bytes.
std::vector<uint8_t> SaveBytes(int kilobytes) {
  std::vector<uint8_t> b(size_t(kilobytes) * 1024);
  for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 2654435761u >> 24);
  return b;
}

bool WriteSave(const std::vector<uint8_t>& bytes, bool inRecords) {
  aFileIo f;
  if (!f.Open("slot.tmp", GENERIC_WRITE)) return false;
  bool ok = true;
  if (!inRecords) {
    ok = f.Write(bytes.data(), int(bytes.size()));
  } else {
    for (size_t at = 0, record = 0; ok && at < bytes.size(); ++record) {
      const size_t n = std::min(record % 64 == 63 ? size_t(40) : size_t(4), bytes.size() - at);
      ok = f.Write(bytes.data() + at, int(n));
      at += n;
    }
  }
  ok = ok && f.Sync();
  f.Close();
  return ok && MoveFileExA("slot.tmp", "slot.vsv", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void SaveWrite(benchmark::State& state) {
  bench::EnterScratchFolder("save_write_bench");
  const bench::GrowthSize& size = kSizes[state.range(0)];
  const std::vector<uint8_t> bytes = SaveBytes(size.n);
  std::vector<double> floors;
  for (int i = 0; i < 9; ++i)
    floors.push_back(bench::Seconds([&] {
                       if (!WriteSave(bytes, false)) std::abort();
                     }) *
                     1e3);
  const double floorMs = bench::Median(floors);
  bench::MeasureGrowth(state, "a save written record by record", "KB", size.n, bench::Allowed::kLinear,
                       size.beforeMs, 2 * floorMs, [&] {
                         bool ok = false;
                         const double s = bench::Seconds([&] { ok = WriteSave(bytes, true); });
                         if (!ok) std::abort();
                         return s;
                       });
  state.counters["floor_ms"] = floorMs;
}

}  // namespace

BENCHMARK(SaveWrite)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::GrowthMain(argc, argv); }

// Reading a group of 20 keys from a settings file of n lines (the keys after n filler lines of
// their section), as the game's start reads its video settings one key at a time. Before the
// change every read parsed the whole file again (figures measured before the change on one
// core); the target is one parse of the file for the group: the reads within twice the time of
// one parse (the reference, measured beside them), growing linearly with the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>
#include <thread>
#include <chrono>

#include "bench/common/growth.h"
#include "bench/common/scratch_folder.h"
#include "platform/kernel/profile.h"

namespace {

constexpr bench::GrowthSize kSizes[] = {{50000, 268}, {100000, 525}, {200000, 1123}};
constexpr int kKeys = 20;

std::string SettingsFile(int lines) {
  std::string text = "[Settings]\r\n";
  for (int i = 0; i < lines; ++i) text += "FILLER " + std::to_string(i) + "=" + std::to_string(i % 7) + "\r\n";
  for (int k = 0; k < kKeys; ++k) text += "KEY " + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
  return text;
}

void ProfileKeys(benchmark::State& state) {
  bench::EnterScratchFolder("profile_bench");
  const bench::GrowthSize& size = kSizes[state.range(0)];
  const std::string text = SettingsFile(size.n);
  // Copies of the file in turns, more than the reader keeps parsed, so that each group starts
  // with a file that has to be parsed, as at a start.
  std::vector<std::string> names;
  for (int copy = 0; copy < 5; ++copy) {
    names.push_back("video" + std::to_string(state.range(0)) + "-" + std::to_string(copy) + ".cfg");
    FILE* f = std::fopen(names.back().c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) std::abort();
  }
  // Files written a while ago, as at a start: a file that has just changed is compared byte by
  // byte at each read.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  size_t turn = 0;
  std::vector<double> parses;
  for (int i = 0; i < 5; ++i)
    parses.push_back(bench::Seconds([&] { benchmark::DoNotOptimize(platform::IniDocument::Parse(text)); }) * 1e3);
  const double parseMs = bench::Median(parses);
  long sum = 0;
  bench::MeasureGrowth(state, "20 keys read from a settings file", "lines", size.n, bench::Allowed::kLinear,
                       size.beforeMs, 2 * parseMs, [&] {
                         const std::string& name = names[turn++ % names.size()];
                         return bench::Seconds([&] {
                           for (int k = 0; k < kKeys; ++k)
                             sum += GetPrivateProfileIntA("Settings", ("KEY " + std::to_string(k)).c_str(), -1,
                                                          name.c_str());
                         });
                       });
  state.counters["parse_ms"] = parseMs;
  if (sum != long(state.iterations()) * (kKeys * (kKeys - 1) / 2)) state.SkipWithError("a key was read wrong");
}

}  // namespace

BENCHMARK(ProfileKeys)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::GrowthMain(argc, argv); }

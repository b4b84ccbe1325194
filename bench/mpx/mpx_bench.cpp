// Decode speed of TMpxCompressor against libmpg123 on the same files (10 s of 128 kbit/s
// stereo and of 64 kbit/s mono Layer III at 44.1 kHz, encoded here with lame, and of 192 kbit/s
// stereo Layer II, encoded with twolame), both from memory on one core, and the memory one open
// stream holds beyond its input buffers; and the start-up of the decode tool (mp3dec, a whole
// process decoding a tenth of a second) beside that of the mpg123 program on the same file,
// when both are there.
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine3d/compression/mpx/mpxcompressor.h"
#include "engine3d/globals/memory.h"
#include "engine3d/compression/mpx_support.h"

namespace {

using namespace mpxtest;

struct Fixture {
  const char* name;
  double seconds;
  std::vector<uint8_t> bytes;
};

std::vector<Fixture>& Files() {
  static std::vector<Fixture> files;
  return files;
}

size_t DecodeOurs(const std::vector<uint8_t>& bytes) {
  static std::vector<uint8_t> out(65536);
  TMemoryStream in;
  Fill(in, bytes);
  TMpxCompressor codec;
  if (codec.AssignInputStream(&in) != 0) return 0;
  size_t total = 0;
  for (;;) {
    const int n = codec.Decompress(static_cast<int>(out.size()), out.data());
    if (n <= 0) break;
    total += static_cast<size_t>(n);
  }
  return total;
}

size_t DecodeReference(const std::vector<uint8_t>& bytes) {
  static std::vector<unsigned char> out(65536);
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  mpg123_param(h, MPG123_FLAGS, 0, 0);
  mpg123_open_feed(h);
  mpg123_feed(h, bytes.data(), bytes.size());
  size_t total = 0;
  for (;;) {
    size_t done = 0;
    const int r = mpg123_read(h, out.data(), out.size(), &done);
    total += done;
    if (r == MPG123_NEW_FORMAT) continue;
    if (r != MPG123_OK) break;
  }
  mpg123_delete(h);
  return total;
}

void BM_Ours(benchmark::State& state) {
  const Fixture& f = Files()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(DecodeOurs(f.bytes));
  state.SetLabel(f.name);
}

void BM_Libmpg123(benchmark::State& state) {
  const Fixture& f = Files()[static_cast<size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(DecodeReference(f.bytes));
  state.SetLabel(f.name);
}

template <typename F>
double Seconds(F&& decode, const std::vector<uint8_t>& bytes) {
  const auto t0 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(decode(bytes));
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  mpg123_init();
  TempDir dir;
  Files().push_back({"128 kbit/s stereo", 10.0,
                     MakeFile(dir, "lame", "--quiet -b 128", 44100, 2, 10.0, Noise(5))});
  Files().push_back({"64 kbit/s mono", 10.0, MakeFile(dir, "lame", "--quiet -m m -b 64", 44100, 1, 10.0, Sweep())});
  Files().push_back({"L2 192 kbit/s st.", 10.0, MakeFile(dir, "twolame", "--quiet -b 192", 44100, 2, 10.0, Noise(7))});
  for (const Fixture& f : Files()) {
    if (f.bytes.empty()) {
      std::printf("lame or twolame is not installed: no files to decode\n");
      return 0;
    }
  }
  for (int i = 0; i < static_cast<int>(Files().size()); ++i) {
    benchmark::RegisterBenchmark("mpx/TMpxCompressor", BM_Ours)->Arg(i)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("mpx/libmpg123", BM_Libmpg123)->Arg(i)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  std::printf("\n%-20s %12s %12s %8s %14s\n", "file (10 s)", "ours ms", "libmpg123 ms", "ratio", "x real time");
  for (const Fixture& f : Files()) {
    // the two decoders take turns, so that a change in the machine's load hits both; the best
    // of the turns counts
    double ours = 1e9, ref = 1e9;
    for (int i = 0; i < 15; ++i) {
      ours = std::min(ours, Seconds(DecodeOurs, f.bytes));
      ref = std::min(ref, Seconds(DecodeReference, f.bytes));
    }
    std::printf("%-20s %12.2f %12.2f %8.2f %14.0f\n", f.name, ours * 1e3, ref * 1e3, ours / ref, f.seconds / ours);
  }
#ifdef BW_MP3DEC
  // start-up: whole processes on a tenth of a second, in turns, best of the turns
  if (HaveProgram("mpg123")) {
    const std::vector<uint8_t> tiny = MakeFile(dir, "lame", "--quiet -b 128", 44100, 2, 0.1, Sweep());
    const std::string in = dir.File("tiny.mp3"), out = dir.File("tiny.pcm");
    WriteFile(in, tiny);
    const std::string ours = std::string("'") + BW_MP3DEC + "' '" + in + "' '" + out + "' >/dev/null 2>&1";
    const std::string ref = "mpg123 -q -s '" + in + "' >/dev/null 2>&1";
    auto run = [](const std::string& cmd) {
      const auto t0 = std::chrono::steady_clock::now();
      const int rc = std::system(cmd.c_str());
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      return rc == 0 ? s : 1e9;
    };
    double a = 1e9, b = 1e9;
    for (int i = 0; i < 20; ++i) {
      a = std::min(a, run(ours));
      b = std::min(b, run(ref));
    }
    std::printf("\nstart-up and decode of 0.1 s as a process: mp3dec %.2f ms, mpg123 %.2f ms, ratio %.2f "
                "(target at most 2; both through the shell)\n", a * 1e3, b * 1e3, a / b);
  }
#endif
  // memory of one open stream: what the object holds, and what the allocator counts for it
  {
    TMemoryStream in;
    Fill(in, Files()[0].bytes);
    std::vector<uint8_t> out(65536);
    const int64_t before = memallocated;
    TMpxCompressor codec;
    codec.AssignInputStream(&in);
    codec.Decompress(static_cast<int>(out.size()), out.data());
    const int64_t tracked = memallocated - before;
    const int64_t input = 3 * TMpxCompressor::kInputRingSize + kMpegFrameSlack;
    std::printf("\nper open stream: %lld bytes in all (allocator: %lld), %lld beyond the input buffers "
                "(input ring, read and staging areas: %lld); decoder context %zu\n",
                static_cast<long long>(codec.MemoryInUse()), static_cast<long long>(tracked),
                static_cast<long long>(codec.MemoryInUse() - input), static_cast<long long>(input),
                sizeof(MpegAudioContext));
  }
  return 0;
}

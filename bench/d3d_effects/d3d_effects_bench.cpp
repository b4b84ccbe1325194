// The full-screen passes the effects draw, at 800 x 600 on the software 3D device on one thread:
// a light map added to the frame (1024 x 1024 and 800 x 600 textures, bilinear, clamped, a grid
// of 4 x 4 vertices with varying colours; texel for pixel, and a 1024 x 1024 map stretched over
// the screen as the illumination draws it, lit or half black), and a fog layer blended as
// premultiplied alpha over a depth-tested frame (16 x 16 texture, bilinear, clamped, cylindrical
// wrapping, 6 x 5 vertices; and one texel row magnified along slanted columns, as the fog effect
// draws it).
// Each pass is timed on the device's one-pass spans and on its chunked per-pixel path (the same
// pixels), and printed beside the budget of all the effects together: 3 ms a frame on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench/d3d_effects/passes.h"
#include "platform/d3d/raster.h"

namespace {

using effectpass::Blending;
using effectpass::Pass;

constexpr double kBudgetMs = 3.0;

struct Named {
  const char* name;
  Pass pass;
};

Pass Light(int w, int h) {
  Pass p;
  p.blending = Blending::Add;
  p.tex_width = w, p.tex_height = h;
  p.u1 = 800.0f / static_cast<float>(w), p.v1 = 600.0f / static_cast<float>(h);
  return p;
}
Pass Fog() {
  Pass p;
  p.blending = Blending::Premultiplied;
  p.zfunc = D3DCMP_LESS;
  p.wrap_flags = true;
  p.columns = 6, p.rows = 5;
  p.u1 = 3, p.v1 = 2;
  return p;
}
Pass Stretched(bool dark_half) {
  Pass p = Light(1024, 1024);
  p.u1 = p.v1 = 1;
  p.dark_half = dark_half;
  return p;
}
Pass FogRow() {
  Pass p = Fog();
  p.address = D3DTADDRESS_CLAMP;
  p.wrap_flags = false;
  p.u0 = 0.2f, p.u1 = 0.6f, p.v0 = p.v1 = 0.01f;
  p.shear = 40;
  return p;
}
const Named kPasses[] = {
    {"light map 1024x1024, additive", Light(1024, 1024)},
    {"light map 800x600, additive", Light(800, 600)},
    {"light map 1024x1024 stretched", Stretched(false)},
    {"the same, half black", Stretched(true)},
    {"fog layer 16x16, premultiplied", Fog()},
    {"fog layer, one texel row", FogRow()},
};
constexpr int kPassCount = static_cast<int>(sizeof kPasses / sizeof kPasses[0]);

std::map<std::pair<int, int>, double>& Results() {
  static std::map<std::pair<int, int>, double> r;
  return r;
}

void BM_Pass(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  const bool chunked = state.range(1) != 0;
  const int saved = d3dsw::RasterThreads();
  d3dsw::SetRasterThreads(1);
  {
    effectpass::PassScene scene(800, 600);
    scene.Prepare(kPasses[which].pass, chunked);
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
      state.PauseTiming();
      scene.Reset();
      state.ResumeTiming();
      const auto t0 = std::chrono::steady_clock::now();
      scene.Draw();
      total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      ++n;
    }
    const double ms = n ? total / static_cast<double>(n) : 0;
    state.SetLabel(std::string(kPasses[which].name) + (chunked ? ", chunked" : ", one-pass"));
    state.counters["pass_ms"] = ms;
    state.counters["budget_ms"] = kBudgetMs;
    Results()[{which, chunked ? 1 : 0}] = ms;
  }
  d3dsw::SetRasterThreads(saved);
}
BENCHMARK(BM_Pass)->ArgsProduct({benchmark::CreateDenseRange(0, kPassCount - 1, 1), {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nOne pass over 800 x 600 on one thread (ms; the machine may be shared, so take the figures as rough):\n");
  std::printf("  %-34s %10s %10s\n", "pass", "one-pass", "chunked");
  for (int i = 0; i < kPassCount; ++i) {
    auto get = [&](int c) {
      auto it = Results().find({i, c});
      return it == Results().end() ? -1.0 : it->second;
    };
    std::printf("  %-34s %10.3f %10.3f\n", kPasses[i].name, get(0), get(1));
  }
  std::printf("  %-34s %10.3f ms a frame at most, for all the effects together\n", "reference", kBudgetMs);
  return 0;
}

// One whole frame of the game (update, the location's drawing on the software 3D device at
// 800 x 600, the present) with one effect in the location, with every effect together (fog,
// illumination, leaves, butterflies, birds, water and two particle effects of 500 particles),
// and without effects. Each case prints its frame time and what the effects add to the frame
// without them, beside the budget: all effects together add at most 3 ms a frame on one core.
// The birds are a flock of 20, each an engine frame holding a small box. The device draws on one
// thread (one core); a frame's time is the processor time of that thread, and a case's the median
// of its frames, which other work on a shared machine moves less than the mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/engine/videodevice/ekfxIllumination.h"
#include "game/engine/visualObject/effect_stage.h"
#include "platform/d3d/raster.h"

namespace {

namespace es = effectstage;

constexpr double kBudgetMs = 3.0;
constexpr int kWarmUpFrames = 5;

// A temporary game folder for the whole run, removed at exit.
const std::filesystem::path& Folder() {
    static const struct Temp {
        std::filesystem::path path;
        Temp() {
            std::random_device rd;
            path = std::filesystem::temp_directory_path() / ("bw-effects-bench-" + std::to_string(rd()));
            std::filesystem::create_directories(path);
        }
        ~Temp() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    } temp;
    return temp.path;
}

enum Case { kNone, kFog, kIllumination, kLeaves, kButterflies, kBirds, kWater, kParticles, kAll };
const char* const kNames[] = {"none", "fog", "illumination", "leaves", "butterflies", "birds", "water",
                              "two particle effects of 500", "all"};

// The camera of every case: 40 units in front of the origin, 10 above it.
constexpr float kEye[4] = {0, 10, -40, 1};

// The illumination's light, as a location's lights stand: some way in front of the background
// (which lies at the far plane, 10000 units away), lighting a wide disc of it fully at its
// centre and fading to nothing 5000 units from the light, so that most of the light map is lit
// and the frame draws the light map's lit texels rather than skipping black ones.
constexpr float kLightZ = 8700, kLightInner = 1500, kLightOuter = 5000;

// Starts the game with the case's effects; false when something failed.
bool SetUp(es::Stage& stage, int c) {
    if (!stage.Start("hall", kEye)) return false;
    auto want = [c](int k) { return c == k || c == kAll; };
    if (want(kFog)) stage.Add(es::Fog());
    if (want(kIllumination)) stage.Add(es::Illumination(kLightZ, kLightInner, kLightOuter));
    if (want(kLeaves)) stage.Add(es::Leaves());
    if (want(kButterflies)) stage.Add(es::Butterflies());
    if (want(kBirds)) {
        BirdFlock* flock = stage.Flock(20);
        if (!flock) return false;
        stage.Add(es::Birds(flock));
    }
    if (want(kWater)) stage.Add(es::Water());
    if (want(kParticles)) {
        stage.Add(es::Sparks(), 5);
        stage.Add(es::Sparks(), 6);
    }
    stage.RunFrames(kWarmUpFrames);
    for (const auto& e : stage.effects)
        if (!e->effect) return false;
    return true;
}

// The time the calling thread (which draws the frame) spends on one frame of the case, in
// milliseconds: its processor time, which other work on a shared machine does not add to.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}
double FrameMs(es::Stage& stage) {
    const double t0 = ThreadMs();
    stage.RunFrames(1);
    return ThreadMs() - t0;
}

// The share of the illumination's light-map texels that are lit (0 without an illumination).
double LitShare(const es::Stage& stage) {
    for (const auto& e : stage.effects)
        if (const auto* lit = dynamic_cast<const ekfxIllumination*>(e->effect.get()); lit && lit->lightMap) {
            const std::vector<uint8_t>& px = lit->lightMap->pixels;
            size_t on = 0;
            for (size_t i = 0; i + 3 < px.size(); i += 4) on += (px[i] | px[i + 1] | px[i + 2]) != 0;
            return px.empty() ? 0.0 : double(on) * 4 / double(px.size());
        }
    return 0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// What each case added to the frame without effects, by case.
std::map<int, double>& Results() {
    static std::map<int, double> r;
    return r;
}

// The frame without effects, measured once for the whole run.
double BaselineMs() {
    static const double ms = [] {
        es::Stage stage(Folder());
        if (!SetUp(stage, kNone)) return 0.0;
        std::vector<double> frames;
        for (int i = 0; i < 200; ++i) frames.push_back(FrameMs(stage));
        return Median(frames);
    }();
    return ms;
}

void BM_EffectFrame(benchmark::State& state) {
    const int c = int(state.range(0));
    const double baseline = BaselineMs();
    std::vector<double> frames;
    double lit = 0;
    {
        es::Stage stage(Folder());
        if (!SetUp(stage, c)) {
            state.SkipWithError("the location with the effects could not be set up");
            return;
        }
        lit = LitShare(stage);
        for (auto _ : state) frames.push_back(FrameMs(stage));
        stage.Stop();
    }
    const double median = Median(frames);
    state.SetLabel(kNames[c]);
    state.counters["frame_ms"] = median;
    state.counters["added_ms"] = median - baseline;
    state.counters["budget_ms"] = kBudgetMs;
    if (lit > 0) state.counters["light_map_lit"] = lit;
    Results()[c] = median - baseline;  // the last call is the measured one
}
BENCHMARK(BM_EffectFrame)->DenseRange(kNone, kAll)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    d3dsw::SetRasterThreads(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nWhat the effects add to a frame of %.3f ms without them (800 x 600, software 3D device, one thread;\n"
                "medians of the frames' processor time):\n",
                BaselineMs());
    for (const auto& [c, added] : Results())
        if (c != kNone) std::printf("  %-30s %+8.3f ms\n", kNames[c], added);
    std::printf("  %-30s %+8.3f ms at most, for all of them together\n", "reference", kBudgetMs);
    return 0;
}

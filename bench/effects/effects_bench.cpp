// One whole frame of the game (update, the location's drawing on the software 3D device at
// 800 x 600, the present) with one effect in the location, with every effect together (fog,
// illumination, leaves, butterflies, birds, water and two particle effects of 500 particles),
// and without effects. Each case prints its frame time and what the effects add to the frame
// without them, beside the budget: all effects together add at most 3 ms a frame on one core.
// The fog drifts everywhere in its band and the illumination's colours shimmer over the whole
// light map, so that the texture coordinates of the one and the colours of the other change from
// frame to frame. The birds are a flock of 20, each an engine frame holding a small box. The
// device draws on one thread (one core); a frame's time is the processor time of that thread.
// A case is measured in rounds, each a block of frames without effects and then a block of the
// case's frames, both on freshly started games (one game runs at a time), so that the two see the
// same load of a shared machine: what the case adds is the median over the rounds of the
// difference of the blocks' medians, and its frame time the median of its blocks. (Counting
// instructions: the frames without effects and those of the case are run by NoneFrameMs and
// CaseFrameMs, which a call tree tells apart; --rounds=N sets the number of rounds, 9 by default.)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/engine/videodevice/ekfxFog.h"
#include "game/engine/videodevice/ekfxIllumination.h"
#include "game/engine/visualObject/effect_stage.h"
#include "platform/d3d/raster.h"

namespace {

namespace es = effectstage;

constexpr double kBudgetMs = 3.0;
constexpr int kWarmUpFrames = 5;
int gRounds = 9;
constexpr int kBlockFrames = 24;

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

// The fog drifts over its whole band, as a location's fog does: its ripples reach every cell of
// the grid and move its texture coordinates every frame, so that none of its samples are the
// same from one frame to the next.
std::unique_ptr<aVisObjFXParams> DriftingFog() {
    std::unique_ptr<aVisObjFXParams> p = es::Fog();
    ekfxFogData& d = *p->fog;
    for (ekfxRipple* r : {&d.rippleMin, &d.rippleMax}) {
        r->radius = 1.5f;  // beyond the grid's diagonal
        r->amplitude[0] = r->amplitude[1] = r->amplitude[2] = 0.1f;
        r->base[0] = r->base[1] = r->base[2] = 0.25f;  // the band's coordinates away from the clamp
    }
    d.rippleMin.speed = 0.5f;
    d.rippleMin.frequency = 2;
    return p;
}

// The illumination's colours shimmer over the whole map, as a location's do: two ripples that
// reach every cell of the grid change its vertices' colours every frame (between 0.6 and 1).
std::unique_ptr<aVisObjFXParams> ShimmeringIllumination() {
    std::unique_ptr<aVisObjFXParams> p = es::Illumination(kLightZ, kLightInner, kLightOuter);
    ekfxIlluminationData& d = *p->illumination;
    d.base = ekfxVec3{0.6f, 0.6f, 0.6f};
    d.scale = ekfxVec3{0.4f, 0.4f, 0.4f};
    d.rippleCount = 2;
    for (ekfxRipple* r : {&d.rippleMin, &d.rippleMax}) {
        r->radius = 1.5f;
        r->amplitude[0] = r->amplitude[1] = r->amplitude[2] = 0.25f;
        r->base[0] = r->base[1] = r->base[2] = 0.25f;
    }
    d.rippleMin.speed = 0.5f, d.rippleMax.speed = 1;
    d.rippleMin.frequency = 2, d.rippleMax.frequency = 4;
    d.rippleMax.u = d.rippleMax.v = 1;
    return p;
}

// Starts the game with the case's effects; false when something failed.
bool SetUp(es::Stage& stage, int c) {
    if (!stage.Start("hall", kEye)) return false;
    auto want = [c](int k) { return c == k || c == kAll; };
    if (want(kFog)) stage.Add(DriftingFog());
    if (want(kIllumination)) stage.Add(ShimmeringIllumination());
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
[[gnu::noipa]] double NoneFrameMs(es::Stage& stage) { return FrameMs(stage); }
[[gnu::noipa]] double CaseFrameMs(es::Stage& stage) { return FrameMs(stage); }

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

// The median of a block of frames of the case on a freshly started game; negative when the
// location with its effects could not be set up. lit, when given, takes the lit share of the
// illumination's light map.
double BlockMs(int c, double* lit = nullptr) {
    es::Stage stage(Folder());
    if (!SetUp(stage, c)) return -1;
    if (lit) *lit = LitShare(stage);
    std::vector<double> frames;
    for (int i = 0; i < kBlockFrames; ++i) frames.push_back(c == kNone ? NoneFrameMs(stage) : CaseFrameMs(stage));
    stage.Stop();
    return Median(frames);
}

// By case, what it added to the frame without effects; and the medians of every block without
// effects of the run.
std::map<int, double>& Results() {
    static std::map<int, double> r;
    return r;
}
std::vector<double>& NoneBlocks() {
    static std::vector<double> v;
    return v;
}

void BM_EffectFrame(benchmark::State& state) {
    const int c = int(state.range(0));
    std::vector<double> blocks, added;
    double lit = 0;
    for (auto _ : state) {
        const double none = BlockMs(kNone), with = c == kNone ? none : BlockMs(c, &lit);
        if (none < 0 || with < 0) {
            state.SkipWithError("the location with the effects could not be set up");
            return;
        }
        NoneBlocks().push_back(none);
        blocks.push_back(with);
        added.push_back(with - none);
    }
    state.SetLabel(kNames[c]);
    state.counters["frame_ms"] = Median(blocks);
    state.counters["added_ms"] = Median(added);
    state.counters["budget_ms"] = kBudgetMs;
    if (lit > 0) state.counters["light_map_lit"] = lit;
    Results()[c] = Median(added);
}

}  // namespace

int main(int argc, char** argv) {
    // --rounds=N (at least 1) is the benchmark's own and taken out of the arguments.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) gRounds = std::max(1, std::atoi(argv[i] + 9));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::RegisterBenchmark("BM_EffectFrame", BM_EffectFrame)
        ->DenseRange(kNone, kAll)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(gRounds);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    d3dsw::SetRasterThreads(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nWhat the effects add to a frame of %.3f ms without them (800 x 600, software 3D device, one thread;\n"
                "medians of the frames' processor time, each case beside frames without effects):\n",
                Median(NoneBlocks()));
    for (const auto& [c, added] : Results())
        if (c != kNone) std::printf("  %-30s %+8.3f ms\n", kNames[c], added);
    std::printf("  %-30s %+8.3f ms at most, for all of them together\n", "reference", kBudgetMs);
    return 0;
}

// Each operation on an 800 x 600 image, through the library and through the portable
// reference kernels (the library's own portable source, compiled into this program with the
// library's build type and no extra flags), next to a memcpy of the same image; a table at the
// end puts the three side by side with the targets (copy within 1.2x of memcpy, every blend -
// add, alpha and its preparation, colour key, lighting - at least 4x the reference). The table
// times the three in turns, so that the machine's load falls on all of them alike; the memcpy
// is a floor, the reference kernels the same work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "imageops/vecPaint.h"
#include "imageops/vecpaint_kernels.h"

namespace {

constexpr int kW = 800, kH = 600;

constexpr uint32_t kKey = 0x00FF00FFu, kLight = 0x80C0FF40u;

// Random pixels; in the source, half of the picture is the key colour, in 16 x 16 blocks as
// the transparent areas of a colour-keyed picture come in runs.
struct Images {
    std::vector<unsigned char> src, dst;
    Images() : src(size_t(kW) * kH * 4 * 2), dst(size_t(kW) * kH * 4 * 2) {
        std::mt19937 rng(5);
        for (auto& b : src) b = uint8_t(rng());
        for (auto& b : dst) b = uint8_t(rng());
        for (int y = 0; y < 2 * kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((x / 16 + y / 16) % 2 == 0) std::memcpy(&src[(size_t(y) * kW + x) * 4], &kKey, 4);
    }
    CvecPaintContext Src(int pitch = kW * 4) { return {src.data(), pitch}; }
    CvecPaintContext Dst(int pitch = kW * 4) { return {dst.data(), pitch}; }
};

Images& Shared() {
    static Images images;
    return images;
}

using Run = std::function<void(Images&)>;

struct Op {
    const char* name;
    bool blend;
    Run lib, ref;
};

namespace r = vecpaint::scalar;

// Halving reads an 800 x 600 source into 400 x 300; doubling writes 800 x 600 from 400 x 300.
const Op kOps[] = {
    {"Copy", false, [](Images& i) { vecPaint32Copy(i.Dst(), i.Src(), kW, kH); },
     [](Images& i) { r::Copy(i.Dst(), i.Src(), kW, kH); }},
    {"CopyAdd", true, [](Images& i) { vecPaint32CopyAdd(i.Dst(), i.Src(), kW, kH); },
     [](Images& i) { r::CopyAdd(i.Dst(), i.Src(), kW, kH); }},
    {"PreAlpha", true, [](Images& i) { vecPaint32PreAlpha(i.Dst(), kW, kH); },
     [](Images& i) { r::PreAlpha(i.Dst(), kW, kH); }},
    {"CopyAlpha", true, [](Images& i) { vecPaint32CopyAlpha(i.Dst(), i.Src(), kW, kH); },
     [](Images& i) { r::CopyAlpha(i.Dst(), i.Src(), kW, kH); }},
    {"CopyKey", true, [](Images& i) { vecPaint32CopyKey(i.Dst(), i.Src(), kW, kH, kKey); },
     [](Images& i) { r::CopyKey(i.Dst(), i.Src(), kW, kH, kKey); }},
    {"CopyLit", true, [](Images& i) { vecPaint32CopyLit(i.Dst(), i.Src(), kW, kH, kLight); },
     [](Images& i) { r::CopyLit(i.Dst(), i.Src(), kW, kH, kLight); }},
    {"CopyLitKey", true, [](Images& i) { vecPaint32CopyLitKey(i.Dst(), i.Src(), kW, kH, kLight, kKey); },
     [](Images& i) { r::CopyLitKey(i.Dst(), i.Src(), kW, kH, kLight, kKey); }},
    {"ScaleXhalfSmooth", false, [](Images& i) { vecPaint128ScaleXhalfSmooth(i.Dst(kW * 2), i.Src(), kW / 4, kH / 2); },
     [](Images& i) { r::ScaleHalf(i.Dst(kW * 2), i.Src(), kW / 4, kH / 2); }},
    {"ScaleX2Smooth", false, [](Images& i) { vecPaint32ScaleX2Smooth(i.Dst(), i.Src(kW * 2), kW, kH); },
     [](Images& i) { r::ScaleX2(i.Dst(), i.Src(kW * 2), kW, kH, false); }},
    {"ScaleX2SmoothAdd", false, [](Images& i) { vecPaint32ScaleX2SmoothAdd(i.Dst(), i.Src(kW * 2), kW, kH); },
     [](Images& i) { r::ScaleX2(i.Dst(), i.Src(kW * 2), kW, kH, true); }},
    {"BlurHeavy", false, [](Images& i) { vecPaint32BlurHeavy(i.Dst(), i.Src(), kW, kH); },
     [](Images& i) { r::BlurHeavy(i.Dst(), i.Src(), kW, kH); }},
    {"BlurLight", false, [](Images& i) { vecPaint32BlurLight(i.Dst(), i.Src(), kW, kH); },
     [](Images& i) { r::BlurLight(i.Dst(), i.Src(), kW, kH); }},
};

void Bench(benchmark::State& state, const Run& run) {
    Images& images = Shared();
    for (auto _ : state) {
        run(images);
        benchmark::DoNotOptimize(images.dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

void Memcpy(benchmark::State& state) {
    Images& images = Shared();
    for (auto _ : state) {
        std::memcpy(images.dst.data(), images.src.data(), size_t(kW) * kH * 4);
        benchmark::DoNotOptimize(images.dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
}

// Best times in microseconds of the library, the reference and a memcpy of the image, called
// in turns.
struct Turns {
    double lib = 1e300, ref = 1e300, mem = 1e300;
};
Turns TimeInTurns(const Op& op) {
    using Clock = std::chrono::steady_clock;
    Images& images = Shared();
    auto once = [](auto&& f) {
        const auto t0 = Clock::now();
        f();
        benchmark::ClobberMemory();
        return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    };
    Turns t;
    for (int turn = 0; turn < 30; ++turn) {
        t.mem = std::min(t.mem, once([&] {
            std::memcpy(images.dst.data(), images.src.data(), size_t(kW) * kH * 4);
            benchmark::DoNotOptimize(images.dst.data());
        }));
        t.lib = std::min(t.lib, once([&] { op.lib(images); }));
        t.ref = std::min(t.ref, once([&] { op.ref(images); }));
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("memcpy", Memcpy);
    for (const Op& op : kOps) {
        benchmark::RegisterBenchmark((std::string(op.name) + "/vecPaint").c_str(),
                                     [&op](benchmark::State& s) { Bench(s, op.lib); });
        benchmark::RegisterBenchmark((std::string(op.name) + "/reference").c_str(),
                                     [&op](benchmark::State& s) { Bench(s, op.ref); });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    std::printf("\n%-18s %12s %12s %12s %10s %10s  %s\n", "operation (800x600)", "vecPaint us", "reference us",
                "memcpy us", "x faster", "/ memcpy", "target");
    for (const Op& op : kOps) {
        const Turns t = TimeInTurns(op);
        const double speedup = t.ref / t.lib, vsMem = t.lib / t.mem;
        std::string target = "-";
        if (std::string(op.name) == "Copy") target = vsMem <= 1.2 ? "within 1.2x of memcpy: met" : "within 1.2x of memcpy: MISSED";
        else if (op.blend) target = speedup >= 4 ? "4x the reference: met" : "4x the reference: MISSED";
        std::printf("%-18s %12.1f %12.1f %12.1f %10.2f %10.2f  %s\n", op.name, t.lib, t.ref, t.mem, speedup, vsMem,
                    target.c_str());
    }
    std::printf("(best of 30 turns of the three; the memcpy is a floor, the reference the same work)\n");
    benchmark::Shutdown();
    return 0;
}

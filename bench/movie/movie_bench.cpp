// Decoding speed of 800 x 600 movie frames: the index decoding and painting alone (frames in
// memory), timed in turns with a memcpy of the same output bytes, and whole frames read from a
// movie file through the movie reader; and a 640 x 480 frame decoded, painted and drawn onto a
// display surface as the player draws it, against its budget of 1 ms, in turns with a memcpy of
// its output. Frames per second are the items per second. The memcpy is only a floor: no
// decoder can beat copying its output once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "movieplayer/aImage.h"
#include "movieplayer/aImageFileVexora.h"
#include "bench/common/side_by_side.h"
#include "movieplayer/movie_writer.h"
#include "platform/ddraw/ddraw.h"
#include "platform/gdi/gdi.h"

using namespace moviewriter;

namespace {

constexpr int kW = 800, kH = 600, kPpv = 4, kMaxIndex = 4095, kFrames = 8;

// Index maps that move like a picture: runs copied from the row above, kept blocks, new ones.
std::vector<uint16_t> MovingMap(uint32_t seed, int width = kW, int height = kH) {
    std::mt19937 rng(seed);
    const int W = width / kPpv;
    std::vector<uint16_t> map(size_t(W) * height);
    for (size_t i = 0; i < map.size(); ++i) {
        const uint32_t r = rng() % 10;
        if (i >= size_t(W) && r < 5)
            map[i] = map[i - W];
        else if (r < 7)
            map[i] = 0;
        else
            map[i] = uint16_t(1 + rng() % kMaxIndex);
    }
    return map;
}

struct BenchMovie {
    std::vector<Entry> codebook = RandomCodebook(kMaxIndex, 1);
    std::vector<std::vector<uint8_t>> frames;  // blocks with their letters
    BenchMovie(int width, int height) {
        for (int k = 0; k < kFrames; ++k) {
            Frame f{width, height, kPpv, kMaxIndex, 2500, 'S', MovingMap(uint32_t(k + 1), width, height),
                    k == 0 ? codebook : std::vector<Entry>{}};
            frames.push_back(FrameBlock(f));
        }
    }
};

const BenchMovie& Fixture() {
    static BenchMovie m(kW, kH);
    return m;
}

const BenchMovie& Fixture640() {
    static BenchMovie m(640, 480);
    return m;
}

void BM_IndexDecodeAndPaint(benchmark::State& state) {
    auto d = std::make_unique<aVexoraCompression>();
    std::vector<uint8_t> cor = EncodeCodebook(Fixture().codebook, kPpv);
    d->DecompressCor(cor.data(), uint32_t(cor.size()), 16, kMaxIndex);
    d->AllocBuffer(kW * kH + 128);
    std::vector<uint8_t> pixels(size_t(kW) * kH * 4), copy(pixels.size());
    size_t k = 0;
    bench::SideBySide(
        state, "memcpy of the frame's bytes", bench::Reference::kFloor,
        [&] {
            const std::vector<uint8_t>& block = Fixture().frames[k++ % kFrames];
            std::memcpy(d->sHeader, block.data() + 1, 47);
            const uint32_t seqBytes = block[5] | block[6] << 8 | block[7] << 16;
            if (!d->DecompressSeq(pixels.data(), block.data() + 48, seqBytes)) state.SkipWithError("frame refused");
            benchmark::DoNotOptimize(pixels.data());
        },
        [&] {
            std::memcpy(copy.data(), pixels.data(), pixels.size());
            benchmark::DoNotOptimize(copy.data());
        });
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}
BENCHMARK(BM_IndexDecodeAndPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FramesFromMovieFile(benchmark::State& state) {
    Movie m;
    m.width = kW, m.height = kH, m.frames = kFrames;
    m.blocks = Fixture().frames;
    // A name relative to the current folder, as the reader takes the system's own paths.
    const std::filesystem::path path = "movie_bench.vxm";
    const std::vector<uint8_t> bytes = Build(m);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    aImageFileVexora reader;
    if (!reader.Init(path.c_str(), aVexoraCompression::kModeFile, 0, 1)) {
        state.SkipWithError("movie did not open");
        return;
    }
    aImage image;
    int shown = 0;
    for (auto _ : state) {
        char letter = 0;
        if (shown % kFrames == 0 && shown) reader.pVexCom->artFil->Seek(int(reader.FirstBlock()), 0);
        if (!reader.pVexCom->Read(&letter, 1) || !reader.ReadImage(&image, 32, 1)) {
            state.SkipWithError("frame refused");
            break;
        }
        ++shown;
        benchmark::DoNotOptimize(image.pixels);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetBytesProcessed(int64_t(state.iterations()) * kW * kH * 4);
    reader.Close();
    std::filesystem::remove(path);
}
BENCHMARK(BM_FramesFromMovieFile)->Unit(benchmark::kMillisecond);

// A 640 x 480 frame as the player shows it: decoded and painted into its picture, then drawn
// onto a 32-bit display surface through the picture's device-independent bitmap call.
void BM_Frame640DecodedPaintedAndDrawn(benchmark::State& state) {
    constexpr int w = 640, h = 480;
    auto d = std::make_unique<aVexoraCompression>();
    std::vector<uint8_t> cor = EncodeCodebook(Fixture640().codebook, kPpv);
    d->DecompressCor(cor.data(), uint32_t(cor.size()), 16, kMaxIndex);
    d->AllocBuffer(w * h + 128);
    aImage picture;
    if (!picture.Create(32, 2, w, h)) {
        state.SkipWithError("no picture");
        return;
    }
    void* made = nullptr;
    IDirectDraw7* dd = nullptr;
    if (DirectDrawCreateEx(nullptr, &made, IID_IDirectDraw7, nullptr) != DD_OK) {
        state.SkipWithError("no DirectDraw");
        return;
    }
    dd = static_cast<IDirectDraw7*>(made);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = w;
    desc.dwHeight = h;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface7* back = nullptr;
    if (dd->CreateSurface(&desc, &back, nullptr) != DD_OK) {
        state.SkipWithError("no surface");
        dd->Release();
        return;
    }
    size_t k = 0;
    std::vector<uint8_t> copy(size_t(w) * h * 4);
    bench::SideBySide(
        state, "memcpy of the frame's bytes", bench::Reference::kFloor,
        [&] {
            const std::vector<uint8_t>& block = Fixture640().frames[k++ % kFrames];
            std::memcpy(d->sHeader, block.data() + 1, 47);
            const uint32_t seqBytes = block[5] | block[6] << 8 | block[7] << 16;
            if (!d->DecompressSeq(picture.pixels, block.data() + 48, seqBytes)) state.SkipWithError("frame refused");
            HDC dc = nullptr;
            if (back->GetDC(&dc) != DD_OK || !picture.Display1(dc, 0, 0)) state.SkipWithError("not drawn");
            back->ReleaseDC(dc);
        },
        [&] {
            std::memcpy(copy.data(), picture.pixels, copy.size());
            benchmark::DoNotOptimize(copy.data());
        });
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["budget_ms"] = 1.0;
    back->Release();
    dd->Release();
}
BENCHMARK(BM_Frame640DecodedPaintedAndDrawn)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

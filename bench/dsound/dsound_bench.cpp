// The mixer's cost: 32 stereo 16-bit buffers playing at once (looping, each with its own volume
// and pan, half of them at another rate so that they are resampled), mixed into one second of
// 44.1 kHz stereo output; beside it, in turns within the same run, a memcpy of the same output
// bytes (176,400): a floor, since the mixer must at least write its output once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/common/side_by_side.h"
#include "platform/dsound/dsound.h"
#include "platform/testing.h"

namespace {

constexpr DWORD kRate = 44100;
constexpr size_t kOutputBytes = kRate * 4;  // one second of 16-bit stereo

struct Scene {
  IDirectSound* ds = nullptr;
  std::vector<IDirectSoundBuffer*> buffers;

  explicit Scene(bool resample) {
    platform::testing::UseManualAudio(true, kRate);
    DirectSoundCreate(nullptr, &ds, nullptr);
    for (int i = 0; i < 32; ++i) {
      const DWORD rate = resample && i % 2 ? 22050 : kRate;
      WAVEFORMATEX f{WAVE_FORMAT_PCM, 2, rate, rate * 4, 4, 16, 0};
      DSBUFFERDESC desc;
      desc.dwSize = DSBUFFERDESC_SIZE;
      desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
      desc.dwBufferBytes = rate * 4 / 2;  // half a second, so that every buffer loops
      desc.lpwfxFormat = &f;
      IDirectSoundBuffer* b = nullptr;
      if (ds->CreateSoundBuffer(&desc, &b, nullptr) != DS_OK) continue;
      LPVOID p = nullptr;
      DWORD n = 0;
      b->Lock(0, 0, &p, &n, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
      int16_t* s = static_cast<int16_t*>(p);
      for (DWORD k = 0; k < n / 2; ++k) s[k] = static_cast<int16_t>((k * (97 + i)) % 20000 - 10000);
      b->Unlock(p, n, nullptr, 0);
      b->SetVolume(-100 * (i % 10));
      b->SetPan(-5000 + 300 * i);
      b->Play(0, 0, DSBPLAY_LOOPING);
      buffers.push_back(b);
    }
  }
  ~Scene() {
    for (auto* b : buffers) b->Release();
    if (ds) ds->Release();
    platform::testing::UseManualAudio(false);
  }
};

void MixOneSecond(benchmark::State& state, bool resample) {
  Scene scene(resample);
  static std::vector<char> from(kOutputBytes, 1), to(kOutputBytes);
  bench::SideBySide(state, "memcpy of the output bytes", bench::Reference::kFloor,
                    [] { platform::testing::StepAudio(kRate); },
                    [] {
                      std::memcpy(to.data(), from.data(), kOutputBytes);
                      benchmark::DoNotOptimize(to.data());
                    });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kOutputBytes);
  state.counters["buffers"] = static_cast<double>(scene.buffers.size());
  state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Mix32Stereo16_SameRate(benchmark::State& state) { MixOneSecond(state, false); }
void BM_Mix32Stereo16_HalfResampled(benchmark::State& state) { MixOneSecond(state, true); }

BENCHMARK(BM_Mix32Stereo16_SameRate)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_Mix32Stereo16_HalfResampled)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

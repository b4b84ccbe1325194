// The mixer: playing buffers summed into 16-bit stereo, pulled by the SDL audio device's thread
// (or by a test). Nothing is allocated while mixing.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/dsound/objects.h"
#include "platform/win/headless.h"
#include "platform/testing.h"

namespace platform::dsound {

double AttenuationGain(LONG hundredthsDb) {
  if (hundredthsDb <= DSBVOLUME_MIN) return 0.0;
  if (hundredthsDb >= 0) return 1.0;
  return std::pow(10.0, static_cast<double>(hundredthsDb) / 2000.0);
}

Mixer& Mixer::Get() {
  static Mixer mixer;
  return mixer;
}

Mixer::Mixer() { playing_.reserve(256); }

void Mixer::StartPlaying(Buffer* buffer) {
  if (std::find(playing_.begin(), playing_.end(), buffer) == playing_.end()) playing_.push_back(buffer);
}

void Mixer::StopPlaying(Buffer* buffer) {
  auto it = std::find(playing_.begin(), playing_.end(), buffer);
  if (it != playing_.end()) playing_.erase(it);
}

void Mixer::Render(int16_t* out, size_t frames) {
  while (frames > 0) {
    const size_t n = std::min(frames, kChunkFrames);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      std::fill(accumulator_.begin(), accumulator_.begin() + 2 * n, 0);
      size_t kept = 0;
      for (size_t i = 0; i < playing_.size(); ++i) {
        Buffer* b = playing_[i];
        if (b->MixInto(accumulator_.data(), n, outputRate_)) playing_[kept++] = b;
      }
      playing_.resize(kept);  // shrinking never allocates
      for (size_t i = 0; i < 2 * n; ++i)
        out[i] = static_cast<int16_t>(std::clamp<int32_t>(accumulator_[i], -32768, 32767));
    }
    out += 2 * n;
    frames -= n;
  }
}

namespace {

void AudioCallback(void*, Uint8* stream, int length) {
  Mixer::Get().Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 4);
}

}  // namespace

namespace {

// Starts SDL's audio and opens the default output; false (with audio stopped) when either fails.
SDL_AudioDeviceID OpenOutput(const SDL_AudioSpec& want, SDL_AudioSpec* have) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return id;
}

}  // namespace

bool Mixer::OpenDevice() {
  platform::ChooseAudioDriver();
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  // About 6 ms per period: notifications reach the streaming workers well within the smallest
  // quarter they refill (23 ms of 44.1 kHz stereo).
  want.samples = static_cast<Uint16>(kChunkFrames);
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  SDL_AudioDeviceID id = OpenOutput(want, &have);
  if (id == 0) {
    // No usable output: play into SDL's dummy driver, which keeps the clock and the mixing going.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    id = OpenOutput(want, &have);
    if (id == 0) return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    outputRate_ = have.freq > 0 ? static_cast<DWORD>(have.freq) : 44100;
  }
  device_ = id;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void Mixer::CloseDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for a running callback; the mixer lock is not held here
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::AcquireOutput() {
  std::lock_guard<std::mutex> lock(outputMutex_);
  if (refused_) return false;
  if (users_ == 0 && !manual_ && !OpenDevice()) return false;
  ++users_;
  return true;
}

void Mixer::ReleaseOutput() {
  std::lock_guard<std::mutex> lock(outputMutex_);
  if (users_ > 0 && --users_ == 0) CloseDevice();
}

void Mixer::UseManual(bool on, DWORD rate) {
  std::lock_guard<std::mutex> lock(outputMutex_);
  if (on) {
    CloseDevice();
    std::lock_guard<std::mutex> mix(mutex_);
    outputRate_ = rate > 0 ? rate : 44100;
  } else if (manual_ && users_ > 0) {
    manual_ = false;
    OpenDevice();
  }
  manual_ = on;
}

}  // namespace platform::dsound

namespace platform::testing {

void UseManualAudio(bool on, DWORD outputRate) { dsound::Mixer::Get().UseManual(on, outputRate); }

void MixAudio(size_t frames, std::vector<int16_t>* samples) {
  samples->assign(frames * 2, 0);
  dsound::Mixer::Get().Render(samples->data(), frames);
}

void StepAudio(size_t frames) {
  std::array<int16_t, dsound::Mixer::kChunkFrames * 2> scratch;
  while (frames > 0) {
    size_t n = std::min(frames, dsound::Mixer::kChunkFrames);
    dsound::Mixer::Get().Render(scratch.data(), n);
    frames -= n;
  }
}

void RefuseSoundDevice(bool refused) { dsound::Mixer::Get().Refuse(refused); }

}  // namespace platform::testing

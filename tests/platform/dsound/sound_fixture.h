// A device object over the hand-run mixer, and helpers to make and fill buffers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"
#include "platform/testing.h"

// Gives each test a fresh device on a mixer that runs only by hand, and cleans up after it. Make
// and Event record what they create, and TearDown releases it, so tests can use raw pointers and
// handles freely. Samples go in through Write and Write16, and Mix returns the output produced
// next.
inline constexpr DWORD kOutputRate = 44100;
inline constexpr DWORD kAllControls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY |
                                      DSBCAPS_CTRLPOSITIONNOTIFY | DSBCAPS_GETCURRENTPOSITION2;

inline WAVEFORMATEX Pcm(WORD channels, WORD bits, DWORD rate) {
  // Two 16-bit channels give 2 * 16 / 8 = 4 bytes a frame. Nothing is checked, so tests can also
  // build formats the device refuses.
  const WORD align = static_cast<WORD>(channels * bits / 8);
  return WAVEFORMATEX{WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

// Creates a secondary buffer of the format, size and flags on the device.
inline HRESULT CreateBuffer(IDirectSound* ds, const WAVEFORMATEX& format, DWORD bytes, DWORD flags,
                            IDirectSoundBuffer** out) {
  WAVEFORMATEX f = format;
  DSBUFFERDESC desc;
  desc.dwSize = DSBUFFERDESC_SIZE;
  desc.dwFlags = flags;
  desc.dwBufferBytes = bytes;
  desc.lpwfxFormat = &f;
  return ds->CreateSoundBuffer(&desc, out, nullptr);
}

// Releases an interface at the end of a scope.
template <typename T>
struct Held {
  T* p = nullptr;
  Held() = default;
  explicit Held(T* q) : p(q) {}
  // Two holders of one pointer would release the same reference twice.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  // Lets a holder serve as an out argument. The old pointer is not released, so use it while the
  // holder is empty.
  T** operator&() { return &p; }
  T* get() const { return p; }
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the device is created, so that the device runs on the manual mixer.
    platform::testing::UseManualAudio(true, kOutputRate);
    ASSERT_EQ(DirectSoundCreate(nullptr, &ds_, nullptr), DS_OK);
    ASSERT_EQ(ds_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
  }
  void TearDown() override {
    // Buffers go before the events, because their notifications may still refer to them.
    for (IDirectSoundBuffer* b : buffers_) b->Release();
    for (HANDLE e : events_) CloseHandle(e);
    if (ds_) ds_->Release();
    platform::testing::UseManualAudio(false);
  }

  // A secondary buffer owned by the fixture; fails the test when it cannot be made.
  IDirectSoundBuffer* Make(const WAVEFORMATEX& format, DWORD bytes, DWORD flags = kAllControls) {
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(CreateBuffer(ds_, format, bytes, flags, &b), DS_OK);
    // A test that releases such a buffer itself must also remove it from this list.
    if (b) buffers_.push_back(b);
    return b;
  }

  // Writes bytes at the start of a buffer through Lock/Unlock.
  static void Write(IDirectSoundBuffer* b, const void* bytes, DWORD size, DWORD offset = 0) {
    LPVOID p1 = nullptr, p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(offset, size, &p1, &n1, &p2, &n2, 0), DS_OK);
    std::memcpy(p1, bytes, n1);
    // The second part exists when the lock wraps, and takes the bytes the first had no room for.
    if (p2) std::memcpy(p2, static_cast<const char*>(bytes) + n1, n2);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  }
  static void Write16(IDirectSoundBuffer* b, const std::vector<int16_t>& samples, DWORD offset = 0) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
      // Low byte first, the order of 16-bit PCM; the offset is in bytes.
      bytes.push_back(static_cast<uint8_t>(s & 0xFF));
      bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    Write(b, bytes.data(), static_cast<DWORD>(bytes.size()), offset);
  }

  HANDLE Event() {
    // Auto-reset and initially clear, so one successful wait uses up the signal.
    HANDLE e = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    events_.push_back(e);
    return e;
  }
  // Polls without waiting and consumes the signal, so a second call tells whether it fired again.
  static bool Signalled(HANDLE e) { return WaitForSingleObject(e, 0) == WAIT_OBJECT_0; }

  static std::vector<int16_t> Mix(size_t frames) {
    std::vector<int16_t> out;
    platform::testing::MixAudio(frames, &out);
    return out;
  }
  static DWORD Cursor(IDirectSoundBuffer* b) {
    DWORD play = 0, write = 0;
    EXPECT_EQ(b->GetCurrentPosition(&play, &write), DS_OK);
    return play;
  }
  static DWORD Status(IDirectSoundBuffer* b) {
    // Starts at a marker value, so a status that was never written does not pass for stopped.
    DWORD s = 0xDEAD;
    EXPECT_EQ(b->GetStatus(&s), DS_OK);
    return s;
  }

  IDirectSound* ds_ = nullptr;
  std::vector<IDirectSoundBuffer*> buffers_;
  std::vector<HANDLE> events_;
};

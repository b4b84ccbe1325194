// The sound objects behind the interfaces of platform/dsound/dsound.h and the mixer they play in.
// Every field marked "mixer lock" is read and written only while Mixer::Mutex() is held.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/dsound/dsound.h"

namespace platform::dsound {

class Device;

// Sample bytes of a buffer, shared by its duplicates. A lock hands out the staging copy of the
// locked bytes, which its unlock writes back under the mixer's lock, so that a writer on another
// thread never touches the bytes the mixer is reading.
struct SampleMemory {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> staging;
};

// 3D settings of a buffer or the listener: what applies now, and what waits for a commit.
struct Source3D {
  float x = 0, y = 0, z = 0;
  float minDistance = DS3D_DEFAULTMINDISTANCE;
  float maxDistance = DS3D_DEFAULTMAXDISTANCE;
  DWORD mode = DS3DMODE_NORMAL;
};
struct Listener3D {
  float x = 0, y = 0, z = 0;
  float frontX = 0, frontY = 0, frontZ = 1;
  float topX = 0, topY = 1, topZ = 0;
  float rolloff = 1.0f;
};

// Linear gain of a DirectSound attenuation in hundredths of a decibel (0 at -10000 and below).
double AttenuationGain(LONG hundredthsDb);

// A format the mixer plays: PCM, 1 or 2 channels, 8 or 16 bits, 100 to 200000 samples per second,
// block alignment channels x bits / 8.
bool PlayableFormat(const WAVEFORMATEX& format);

inline constexpr GUID kUnknownId = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Reference counting of the layer's objects: the last Release deletes the object.
template <typename Interface>
class Counted : public Interface {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> refs_{1};
};

class Buffer final : public Counted<IDirectSoundBuffer> {
 public:
  Buffer(Device* device, DWORD flags, const WAVEFORMATEX& format, DWORD bytes, std::shared_ptr<SampleMemory> memory);

  HRESULT QueryInterface(REFIID riid, void** out) override;

  HRESULT GetCaps(DSBCAPS* caps) override;
  HRESULT GetCurrentPosition(DWORD* play, DWORD* write) override;
  HRESULT GetFormat(LPWAVEFORMATEX format, DWORD sizeAllocated, DWORD* written) override;
  HRESULT GetVolume(LONG* volume) override;
  HRESULT GetPan(LONG* pan) override;
  HRESULT GetFrequency(DWORD* frequency) override;
  HRESULT GetStatus(DWORD* status) override;
  HRESULT Initialize(IDirectSound* device, LPCDSBUFFERDESC desc) override;
  HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1, LPVOID* part2, DWORD* bytes2,
               DWORD flags) override;
  HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) override;
  HRESULT SetCurrentPosition(DWORD position) override;
  HRESULT SetFormat(const WAVEFORMATEX* format) override;
  HRESULT SetVolume(LONG volume) override;
  HRESULT SetPan(LONG pan) override;
  HRESULT SetFrequency(DWORD frequency) override;
  HRESULT Stop() override;
  HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) override;
  HRESULT Restore() override;

  bool Primary() const { return (flags_ & DSBCAPS_PRIMARYBUFFER) != 0; }
  DWORD Flags() const { return flags_; }
  const WAVEFORMATEX& Format() const { return format_; }
  DWORD Size() const { return size_; }
  const std::shared_ptr<SampleMemory>& Memory() const { return memory_; }
  Device* Owner() const { return device_; }

  // Mixes `frames` output frames at `outputRate` into the stereo accumulator, advances the play
  // cursor and signals the notifications passed. False when the buffer stopped at its end.
  // Mixer lock.
  bool MixInto(int32_t* accumulator, size_t frames, DWORD outputRate);
  // Takes the 3D gains computed from the applied settings. Mixer lock.
  void Set3DGains(double left, double right);
  // The applied 3D settings, for the listener's placement. Mixer lock.
  const Source3D& Applied3D() const { return applied3d_; }
  // Moves the deferred 3D settings into the applied ones. Mixer lock.
  void CommitDeferred3D() { applied3d_ = deferred3d_; }
  // Copies volume, pan and frequency from another buffer. Mixer lock.
  void CopyControls(const Buffer& from);

 private:
  ~Buffer() override;

  class Notify final : public IDirectSoundNotify {
   public:
    explicit Notify(Buffer* outer) : outer_(outer) {}
    HRESULT QueryInterface(REFIID riid, void** out) override { return outer_->QueryInterface(riid, out); }
    ULONG AddRef() override { return outer_->AddRef(); }
    ULONG Release() override { return outer_->Release(); }
    HRESULT SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) override;

   private:
    Buffer* outer_;
  };
  class Buffer3D final : public IDirectSound3DBuffer {
   public:
    explicit Buffer3D(Buffer* outer) : outer_(outer) {}
    HRESULT QueryInterface(REFIID riid, void** out) override { return outer_->QueryInterface(riid, out); }
    ULONG AddRef() override { return outer_->AddRef(); }
    ULONG Release() override { return outer_->Release(); }
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetMinDistance(D3DVALUE distance, DWORD apply) override;
    HRESULT SetMaxDistance(D3DVALUE distance, DWORD apply) override;
    HRESULT SetMode(DWORD mode, DWORD apply) override;
    HRESULT GetMode(DWORD* mode) override;

   private:
    template <typename Change>
    HRESULT Apply(bool valid, DWORD apply, Change change);
    Buffer* outer_;
  };
  class Listener final : public IDirectSound3DListener {
   public:
    explicit Listener(Buffer* outer) : outer_(outer) {}
    HRESULT QueryInterface(REFIID riid, void** out) override { return outer_->QueryInterface(riid, out); }
    ULONG AddRef() override { return outer_->AddRef(); }
    ULONG Release() override { return outer_->Release(); }
    HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) override;
    HRESULT SetOrientation(D3DVALUE frontX, D3DVALUE frontY, D3DVALUE frontZ, D3DVALUE topX, D3DVALUE topY,
                           D3DVALUE topZ, DWORD apply) override;
    HRESULT SetDistanceFactor(D3DVALUE factor, DWORD apply) override;
    HRESULT SetRolloffFactor(D3DVALUE factor, DWORD apply) override;
    HRESULT SetDopplerFactor(D3DVALUE factor, DWORD apply) override;
    HRESULT CommitDeferredSettings() override;

   private:
    template <typename Change>
    HRESULT Apply(bool valid, DWORD apply, Change change);
    Buffer* outer_;
  };

  void UpdateGains();  // mixer lock
  void SignalStop();   // mixer lock
  void SignalPassed(uint64_t fromByte, uint64_t toByte);  // mixer lock
  DWORD PlayCursor() const;  // mixer lock

  Device* device_;
  const DWORD flags_;
  WAVEFORMATEX format_;
  const DWORD size_;
  std::shared_ptr<SampleMemory> memory_;
  Notify notify_{this};
  Buffer3D buffer3d_{this};
  Listener listener_{this};

  // Mixer lock from here on.
  bool playing_ = false;
  bool looping_ = false;
  uint64_t position_ = 0;  // frames, 32.32 fixed point
  LONG volume_ = 0;
  LONG pan_ = 0;
  DWORD frequency_ = 0;
  int32_t gainLeft_ = 65536;  // 16.16 fixed point, volume, pan and 3D together
  int32_t gainRight_ = 65536;
  double gain3dLeft_ = 1.0;
  double gain3dRight_ = 1.0;
  std::vector<DSBPOSITIONNOTIFY> positions_;  // sorted by offset, stop entries excluded
  std::vector<HANDLE> stopEvents_;
  Source3D applied3d_;
  Source3D deferred3d_;
};

class Device final : public Counted<IDirectSound> {
 public:
  Device();

  HRESULT QueryInterface(REFIID riid, void** out) override;
  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, IDirectSoundBuffer** buffer, IUnknown* outer) override;
  HRESULT GetCaps(DSCAPS* caps) override;
  HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) override;
  HRESULT SetCooperativeLevel(HWND window, DWORD level) override;
  HRESULT Compact() override;
  HRESULT Initialize(const GUID* device) override;

  DWORD Level() const { return level_; }
  // Buffers of this device with 3D controls (mixer lock), for the listener's placement.
  void Add3D(Buffer* buffer);
  void Remove3D(Buffer* buffer);
  void ForgetPrimary(Buffer* primary);
  // The listener's CommitDeferredSettings: every 3D buffer's deferred settings apply (mixer lock).
  void CommitDeferred3D();
  // The listener's settings (mixer lock).
  Listener3D& AppliedListener() { return appliedListener_; }
  Listener3D& DeferredListener() { return deferredListener_; }
  // Recomputes the 3D gains of every 3D buffer from the applied settings (mixer lock).
  void Place3D();
  void Place3D(Buffer* buffer);

 private:
  ~Device() override;
  DWORD level_ = 0;
  Buffer* primary_ = nullptr;  // mixer lock; the primary buffer holds the device
  std::vector<Buffer*> buffers3d_;
  Listener3D appliedListener_;
  Listener3D deferredListener_;
};

// The one mixer of the process: the list of playing buffers and the audio output.
class Mixer {
 public:
  static constexpr size_t kChunkFrames = 256;

  static Mixer& Get();
  std::mutex& Mutex() { return mutex_; }

  // Mixer lock.
  void StartPlaying(Buffer* buffer);
  void StopPlaying(Buffer* buffer);
  DWORD OutputRate() const { return outputRate_; }

  // Mixes interleaved stereo 16-bit output; takes the lock chunk by chunk.
  void Render(int16_t* out, size_t frames);

  // Audio output, counted per device object. False when no output can be opened.
  bool AcquireOutput();
  void ReleaseOutput();

  void UseManual(bool on, DWORD rate);
  void Refuse(bool on) { refused_ = on; }

 private:
  Mixer();
  bool OpenDevice();
  void CloseDevice();

  std::mutex mutex_;
  std::vector<Buffer*> playing_;
  std::array<int32_t, kChunkFrames * 2> accumulator_{};
  DWORD outputRate_ = 44100;
  uint32_t device_ = 0;  // the SDL audio device, 0 when none is open
  int users_ = 0;        // device objects holding the output
  bool manual_ = false;
  bool refused_ = false;
  std::mutex outputMutex_;  // guards device_, users_, manual_ against each other
};

}  // namespace platform::dsound

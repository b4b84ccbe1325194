// The engine's sound layer over DirectSound: PCM data in memory (from wave files or silent of a
// given format), sounds played through static secondary buffers in 2D or at a frame's place,
// and the manager that owns the DirectSound object (created only by Init).
#pragma once

#include "engine3d/globals/math.h"
#include "engine3d/system/sound.h"
#include "platform/dsound/dsound.h"

class TDxSoundData : public TSoundData {
 public:
  TDxSoundData() = default;
  TDxSoundData(const TDxSoundData&) = delete;  // owns its samples
  TDxSoundData& operator=(const TDxSoundData&) = delete;
  ~TDxSoundData() override;

  int GetSize() override { return size; }
  void SetSize(int bytes) override;  // zeroed samples; nothing while locked
  void* LockBuffer() override;
  void Unlock() override { locked = 0; }

  int32_t locked = 0;
  uint8_t* samples = nullptr;
  int32_t size = 0;
  WAVEFORMATEX format{};
};

// Result codes of ReadWave besides 0.
inline constexpr int kWaveOpenFailed = -1;
inline constexpr int kWaveNotRiff = 1;
inline constexpr int kWaveNotWave = 2;
inline constexpr int kWaveIncomplete = 3;  // "fmt " or "data" missing, or the file ends early
inline constexpr int kWaveLockFailed = 4;
// A "fmt " chunk below 14 bytes gives E_FAIL.

// Reads a RIFF wave file into data: 0 or one of the codes above.
int ReadWave(const char* file, TDxSoundData* data);

class TDxSoundDataManager : public TSoundDataManager {
 public:
  // Loads a wave file; on error logs the file and the code and returns null.
  TSoundData* CreateSound(const char* file, const char* name) override;
  // Silent PCM data of the requested format and size.
  TSoundData* CreateSound(const char* name, TSoundInfo& info, int bytes) override;
};

class TDxSound : public TSound {
 public:
  TDxSound() { flags = kFlagForget; }
  TDxSound(const TDxSound&) = delete;  // owns its buffers
  TDxSound& operator=(const TDxSound&) = delete;
  ~TDxSound() override;

  void AssignSound(TSoundData* data) override;
  void Play(int loop) override;
  void Stop() override;
  void Pause() override;
  void UnPause() override;
  TSoundStatus GetStatus() override { return status; }
  void SetPosition(int bytes) override;
  int GetPosition() override;
  void SetTimePosition(float seconds) override;
  float GetTimePosition() override;
  int GetProperty(TSoundProperty, TArray<float>&) override { return 0; }
  int SetProperty(TSoundProperty, TArray<float>&) override { return 0; }
  TSoundLock Lock(int offset, int bytes) override;
  TSoundLock Lock() override;
  void Unlock(TSoundLock& lock) override;
  TSoundType GetSoundType() override { return data ? data->type : stNone; }
  void Update() override;

  // Makes the secondary buffer (3D with is3d): 0, -1 without DirectSound, -2 when refused.
  int BufferCreate(IDirectSound* sound, int is3d);
  // Copies the data's samples into the buffer: 0, 1 without buffer, 2 without data, 3 lock failed.
  int BufferUpload();

  TSoundStatus status = ssNone;
  int32_t savedPosition = 0;
  int32_t loop = 0;
  TVector lastPosition = TVector(0, 0, 0, 0);
  TSoundData* data = nullptr;
  IDirectSoundBuffer* buffer = nullptr;
  IDirectSound3DBuffer* buffer3d = nullptr;
  IDirectSound3DListener* listener = nullptr;

 private:
  int BytesPerSecond() const;
};

class TDxSoundManager : public TSoundManager {
 public:
  TDxSoundManager() = default;
  ~TDxSoundManager() override;  // logs "DirectSound released.", clears, releases DirectSound

  // Creates DirectSound on the default device: 0, 1 when it cannot be created, 2 when the
  // cooperative level is refused.
  int Init(HWND window);

  TSound* CreateSound(TSoundData* data) override;
  TSound* Create3dSound(TSoundData* data, TFrame* frame) override;
  void SetVolume(float) override {}
  float GetVolume() override { return 0.0f; }

  IDirectSound* sound = nullptr;
  // The listener of the primary buffer: secondary buffers have none of their own, so 3D sounds
  // commit their deferred settings through this one.
  IDirectSound3DListener* listener = nullptr;

  // Releases the listener and the DirectSound object.
  void ReleaseDevice();

 private:
  TDxSound* Make(TSoundData* data, int32_t soundFlags, int is3d);
  static void ReleaseBeforeTheMixer();
};

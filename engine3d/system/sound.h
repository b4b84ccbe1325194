// The engine's own sound layer: sound data (PCM samples with their format), sounds (playable
// instances, optionally heard at the place of a scene frame) and their two managers behind
// pSoundDataMng and pSoundMng. The DirectSound classes in engine3d/win/dxsound.h do the rest.
//
// Managers hold one owner of every object in their lists; releasing follows the allocator's
// shared-ownership rule (the last owner destroys).
#pragma once

#include <cstdint>

#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"

struct TSoundInfo {
  int32_t channels = 1;
  int32_t bits = 8;
  int32_t samplesPerSecond = 22000;
  int32_t type = 1;

  int BytesPerSecond() const { return (samplesPerSecond * bits * channels) >> 3; }
  int Time2Size(float seconds) const { return static_cast<int>(static_cast<float>(BytesPerSecond()) * seconds); }
  float Size2Time(int bytes) const { return static_cast<float>(bytes) / static_cast<float>(BytesPerSecond()); }
};

enum TSoundType : int32_t { stNone = 0, stMemory = 1, stWave = 2 };

class TSoundData {
 public:
  TSoundData() = default;
  TSoundData(const TSoundData&) = default;
  TSoundData& operator=(const TSoundData&) = default;
  virtual ~TSoundData() = default;
  virtual int GetSize() = 0;
  virtual void SetSize(int bytes) = 0;
  virtual void* LockBuffer() = 0;  // null when already locked
  virtual void Unlock() = 0;

  // Copies text (at most 31 characters) into the name.
  void SetName(const char* text);

  char name[32];  // not touched by the constructor
  int32_t channels = 1;
  int32_t bits = 8;
  int32_t samplesPerSecond = 22000;
  TSoundType type = stMemory;
};

class TSoundDataManager {
 public:
  TSoundDataManager() = default;
  TSoundDataManager(const TSoundDataManager&) = delete;
  TSoundDataManager& operator=(const TSoundDataManager&) = delete;

  virtual TSoundData* CreateSound(const char* name, TSoundInfo& info, int bytes) = 0;
  virtual TSoundData* CreateSound(const char* file, const char* name) = 0;
  virtual void DeleteSound(TSoundData* data);
  virtual TSoundData* FindSound(const char* name);
  virtual int GetSoundCount() { return list.Count(); }
  virtual TSoundData* GetSound(int index) { return list[index]; }

  TArray<TSoundData*> list;

 protected:
  ~TSoundDataManager();  // releases every item
};

// Callbacks for the end of a sound; nothing calls them.
class TSoundMethods {
 public:
  virtual void OnSoundEnd() {}
  virtual void OnSoundStop() {}

 protected:
  ~TSoundMethods() = default;
};

enum TSoundStatus : int32_t { ssNone = 0, ssReady = 1, ssPlaying = 2, ssPaused = 3, ssStopped = 4 };
enum TSoundProperty : int32_t { spNone = 0 };

struct TSoundLock {
  uint32_t words[3];
  void* region1;
  int32_t bytes1;
  void* region2;
  int32_t bytes2;
};

class TSoundManager;

class TSound : public TFrameLink {
 public:
  static constexpr int32_t kFlag3d = 0x08;
  static constexpr int32_t kFlagForget = 0x10;  // deleted by the manager's Update once stopped

  TSound() = default;
  TSound(const TSound&) = default;
  TSound& operator=(const TSound&) = default;
  ~TSound() override;  // leaves its manager's list

  virtual void AssignSound(TSoundData* data) = 0;
  virtual void Play(int loop) = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void UnPause() = 0;
  virtual TSoundStatus GetStatus() = 0;
  virtual void SetPosition(int bytes) = 0;
  virtual int GetPosition() = 0;
  virtual void SetTimePosition(float seconds) = 0;
  virtual float GetTimePosition() = 0;
  virtual int GetProperty(TSoundProperty property, TArray<float>& values) = 0;
  virtual int SetProperty(TSoundProperty property, TArray<float>& values) = 0;
  virtual TSoundLock Lock(int offset, int bytes) = 0;
  virtual TSoundLock Lock() = 0;
  virtual void Unlock(TSoundLock& lock) = 0;
  virtual TSoundType GetSoundType() = 0;
  virtual void Update() = 0;

  int32_t flags = 0;
  char name[32] = {};
  uint32_t word = 0;
  // The manager whose list holds the sound. A frame that releases its links may destroy a 3D
  // sound; the sound then takes itself out of this list so that no dangling pointer stays.
  TSoundManager* manager = nullptr;
};

class TSoundManager {
 public:
  static constexpr int32_t kRunning = 2;
  static constexpr int32_t kPaused = 3;

  TSoundManager() = default;
  TSoundManager(const TSoundManager&) = delete;
  TSoundManager& operator=(const TSoundManager&) = delete;
  virtual ~TSoundManager();  // Clear, then frees the list

  virtual TSound* CreateSound(const char* name);
  virtual TSound* CreateSound(TSoundData* data) = 0;
  virtual TSound* Create3dSound(const char* name, TFrame* frame);
  virtual TSound* Create3dSound(TSoundData* data, TFrame* frame) = 0;
  virtual TSound* PlaySound(const char* name);
  virtual TSound* PlaySound(TSoundData* data);
  virtual TSound* Play3dSound(const char* name, TFrame* frame);
  virtual TSound* Play3dSound(TSoundData* data, TFrame* frame);
  virtual void DeleteSound(TSound* sound);
  virtual void DeleteSound(const char* name);
  virtual TSound* FindSound(const char* name);
  virtual int GetSoundCount() { return list.Count(); }
  virtual TSound* GetSound(int index) { return list[index]; }
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() = 0;
  virtual void Pause();
  virtual void UnPause();
  virtual void Clear();
  virtual void Update();

  // Appends a new sound (the list takes its owner).
  void Adopt(TSound* sound);
  // Takes the sound out of the list without releasing it; false when it is not listed.
  bool Forget(TSound* sound);

  TArray<TSound*> list;
  int32_t state = kRunning;
};

extern TSoundDataManager* const pSoundDataMng;
extern TSoundManager* const pSoundMng;

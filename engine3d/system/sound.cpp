// Sound data and sound managers: the operations common to every implementation.
#include "engine3d/system/sound.h"

#include <cstring>

namespace {

template <class T>
int IndexOf(const TArray<T*>& list, const T* item) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i] == item) return i;
  return -1;
}

template <class T>
T* FindByName(const TArray<T*>& list, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < list.Count(); ++i)
    if (std::strcmp(list[i]->name, name) == 0) return list[i];
  return nullptr;
}

// Takes the item at index out of the list: the last item moves into its place.
template <class T>
T* TakeAt(TArray<T*>& list, int index) {
  T* item = list[index];
  list[index] = list[list.Count() - 1];
  --list.count;
  return item;
}

// Plays once (not looping); Update deletes the sound when it has stopped.
TSound* PlayAndForget(TSound* sound) {
  if (sound) {
    sound->flags |= TSound::kFlagForget;
    sound->Play(0);
  }
  return sound;
}

}  // namespace

void TSoundData::SetName(const char* text) {
  std::memset(name, 0, sizeof name);
  if (text) std::strncpy(name, text, sizeof name - 1);
}

void TSoundDataManager::DeleteSound(TSoundData* data) {
  const int i = IndexOf(list, data);
  if (i >= 0) ReleaseOwnedItem(TakeAt(list, i));
}

TSoundData* TSoundDataManager::FindSound(const char* name) { return FindByName(list, name); }

TSoundDataManager::~TSoundDataManager() { list.DeleteAll(); }

TSound::~TSound() {
  if (manager) manager->Forget(this);
}

TSoundManager::~TSoundManager() {
  Clear();
  list.Free();
}

TSound* TSoundManager::CreateSound(const char* name) {
  TSoundData* data = pSoundDataMng->FindSound(name);
  return data ? CreateSound(data) : nullptr;
}

TSound* TSoundManager::Create3dSound(const char* name, TFrame* frame) {
  TSoundData* data = pSoundDataMng->FindSound(name);
  return data ? Create3dSound(data, frame) : nullptr;
}

TSound* TSoundManager::PlaySound(TSoundData* data) { return PlayAndForget(CreateSound(data)); }

TSound* TSoundManager::PlaySound(const char* name) { return PlaySound(pSoundDataMng->FindSound(name)); }

TSound* TSoundManager::Play3dSound(TSoundData* data, TFrame* frame) {
  return PlayAndForget(Create3dSound(data, frame));
}

TSound* TSoundManager::Play3dSound(const char* name, TFrame* frame) {
  return Play3dSound(pSoundDataMng->FindSound(name), frame);
}

void TSoundManager::DeleteSound(TSound* sound) {
  if (!Forget(sound)) return;
  sound->manager = nullptr;
  ReleaseOwnedItem(sound);
}

void TSoundManager::DeleteSound(const char* name) { DeleteSound(FindSound(name)); }

TSound* TSoundManager::FindSound(const char* name) { return FindByName(list, name); }

void TSoundManager::Pause() {
  if (state != kRunning) return;
  state = kPaused;
  for (int i = 0; i < list.Count(); ++i) list[i]->Pause();
}

void TSoundManager::UnPause() {
  if (state != kPaused) return;
  state = kRunning;
  for (int i = 0; i < list.Count(); ++i) list[i]->UnPause();
}

void TSoundManager::Clear() {
  // The sounds leave the list before they are released, so their destructors find nothing to
  // take out; the array keeps its capacity.
  TArray<TSound*> released = list;
  list.count = 0;
  for (int i = 0; i < released.Count(); ++i) {
    released[i]->manager = nullptr;
    ReleaseOwnedItem(released[i]);
  }
}

void TSoundManager::Update() {
  for (int i = 0; i < list.Count();) {
    TSound* sound = list[i];
    sound->Update();
    if ((sound->flags & TSound::kFlagForget) && sound->GetStatus() == ssStopped)
      DeleteSound(sound);  // the former last sound now stands at i
    else
      ++i;
  }
}

void TSoundManager::Adopt(TSound* sound) {
  sound->manager = this;
  list.Add(sound);
}

bool TSoundManager::Forget(TSound* sound) {
  const int i = IndexOf(list, sound);
  if (i < 0) return false;
  TakeAt(list, i);
  return true;
}

// DirectSound sounds and wave files.
#include "engine3d/win/dxsound.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine3d/gui/guiwatch.h"
#include "engine3d/model/camera.h"
#include "engine3d/stream/stream.h"
#include "engine3d/system/log.h"
#include "engine3d/system/timer.h"

// ---- sound data ----

TDxSoundData::~TDxSoundData() {
  if (samples) __delete__(samples);
}

void TDxSoundData::SetSize(int bytes) {
  // While a lock is held the caller may still be using the pointer from LockBuffer, so neither the
  // size nor the samples change until Unlock.
  if (locked) return;
  if (samples) __delete__(samples);
  samples = nullptr;
  // A zero or negative request ends with null samples and size 0, and so does a failed allocation,
  // which keeps size from promising bytes that are not there.
  size = bytes > 0 ? bytes : 0;
  if (size) {
    samples = static_cast<uint8_t*>(__new__(static_cast<size_t>(size)));
    if (!samples) size = 0;
  }
}

// The lock is a flag, not a count: a second call before Unlock gets null. Empty data also gives
// null, but then the flag is set and Unlock is still due.
void* TDxSoundData::LockBuffer() {
  if (locked) return nullptr;
  locked = 1;
  return samples;
}

// ---- wave files ----

namespace {

// Puts the first character in the lowest byte, so that a tag compares directly with Le32 of the
// file's bytes: "RIFF" becomes 0x46464952.
constexpr uint32_t Tag(const char (&t)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(t[0])) | static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(t[3])) << 24;
}

// Built byte by byte, so the result depends neither on the alignment of b nor on the byte order of
// the host.
uint32_t Le32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}
uint16_t Le16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

// Reads n bytes; false when the file ends first.
bool ReadAll(TFileStream& in, void* out, int n) { return n == 0 || in.Read(out, n) == n; }

// Walks the chunks in file order and returns 0 as soon as both "fmt " and "data" have been read,
// whichever came first. The data object is filled on the way, so after an error it may hold a
// format without samples or the reverse.
int ReadChunks(TFileStream& in, TDxSoundData* data) {
  data->SetSize(0);
  uint8_t head[12] = {};
  // The count is not checked here: bytes that were not read stay zero and fail one of the two tag
  // tests below.
  in.Read(head, 12);
  if (Le32(head) != Tag("RIFF")) return kWaveNotRiff;
  if (Le32(head + 8) != Tag("WAVE")) return kWaveNotWave;
  const int32_t riffLength = static_cast<int32_t>(Le32(head + 4));
  const int64_t fileSize = in.GetSize();
  bool haveFormat = false, haveData = false;
  for (int32_t p = 0; p < riffLength;) {
    uint8_t chunk[8];
    if (!ReadAll(in, chunk, 8)) return kWaveIncomplete;
    p += 8;
    const uint32_t tag = Le32(chunk), length = Le32(chunk + 4);
    // A length past the end of the file is damage: never allocate or seek on it.
    const int64_t remaining = fileSize - in.GetPos();
    if (tag == Tag("fmt ")) {
      // The first 14 bytes reach up to nBlockAlign. The fields after it are optional: f starts
      // zeroed, so a 16-byte chunk gives cbSize 0 and a 14-byte chunk also gives wBitsPerSample 0.
      if (length < 14) return E_FAIL;
      if (length > remaining) return kWaveIncomplete;
      uint8_t f[18] = {};
      const int kept = static_cast<int>(std::min<uint32_t>(length, 18));
      if (!ReadAll(in, f, kept)) return kWaveIncomplete;
      // Skips what the structure has no room for, so that the next read starts at a chunk header:
      // a 40-byte chunk keeps 18 bytes and seeks over 22.
      if (length > 18 && in.Seek(static_cast<int>(length - 18), SEEK_CUR) != 0) return kWaveIncomplete;
      WAVEFORMATEX& w = data->format;
      w.wFormatTag = Le16(f), w.nChannels = Le16(f + 2), w.nSamplesPerSec = Le32(f + 4);
      w.nAvgBytesPerSec = Le32(f + 8), w.nBlockAlign = Le16(f + 12), w.wBitsPerSample = Le16(f + 14);
      w.cbSize = Le16(f + 16);
      data->channels = w.nChannels, data->samplesPerSecond = static_cast<int32_t>(w.nSamplesPerSec);
      data->bits = w.wBitsPerSample;
      haveFormat = true;
      p += static_cast<int32_t>(length);
      if (haveData) return 0;
    } else if (tag == Tag("data")) {
      if (length > remaining) return kWaveIncomplete;
      data->SetSize(static_cast<int>(length));
      void* samples = data->LockBuffer();
      // Null is fine for an empty chunk. For a chunk with bytes it means that the allocation
      // failed, or that the caller passed data that was already locked.
      if (!samples && length) return kWaveLockFailed;
      const bool complete = ReadAll(in, samples, static_cast<int>(length));
      // Unlocked before the result is tested, so that the early return leaves no lock behind.
      data->Unlock();
      if (!complete) return kWaveIncomplete;
      haveData = true;
      p += static_cast<int32_t>(length);
      if (haveFormat) return 0;
    } else {
      if (length > remaining) return kWaveIncomplete;
      if (length && in.Seek(static_cast<int>(length), SEEK_CUR) != 0) return kWaveIncomplete;
      p += static_cast<int32_t>(length);
    }
  }
  return kWaveIncomplete;
}

}  // namespace

// ReadChunks returns from many places; the stream is closed here once for all of them.
int ReadWave(const char* file, TDxSoundData* data) {
  TFileStream in;
  if (in.Open(file, smRead) != 0) return kWaveOpenFailed;
  const int result = ReadChunks(in, data);
  in.Close();
  return result;
}

// ---- data manager ----

TSoundData* TDxSoundDataManager::CreateSound(const char* file, const char* name) {
  pWatch->Add("Loading sound '%s'.", file ? file : "");
  auto* data = new TDxSoundData;
  const int error = ReadWave(file, data);
  if (error != 0) {
    pLog->Add("TDxSoundDataManager::CreateSound error: Error loading wave file '%s' (error %d).", file ? file : "",
              error);
    // The data has not joined the list yet, so it has to be released here.
    ReleaseOwnedItem(data);
    return nullptr;
  }
  data->type = stWave;
  data->SetName(name ? name : file);
  list.Add(data);
  return data;
}

TSoundData* TDxSoundDataManager::CreateSound(const char* name, TSoundInfo& info, int bytes) {
  auto* data = new TDxSoundData;
  data->SetSize(bytes);
  data->channels = info.channels, data->bits = info.bits, data->samplesPerSecond = info.samplesPerSecond;
  data->type = stMemory;
  // The derived fields follow from the three given ones: 2 channels of 16 bits at 44100 samples
  // per second give a block of 4 bytes and 176400 bytes per second.
  WAVEFORMATEX& w = data->format;
  w.wFormatTag = WAVE_FORMAT_PCM;
  w.nChannels = static_cast<WORD>(info.channels);
  w.nSamplesPerSec = static_cast<DWORD>(info.samplesPerSecond);
  w.wBitsPerSample = static_cast<WORD>(info.bits);
  w.nBlockAlign = static_cast<WORD>((info.channels * info.bits) >> 3);
  w.nAvgBytesPerSec = static_cast<DWORD>(w.nBlockAlign) * w.nSamplesPerSec;
  w.cbSize = 0;
  data->SetName(name);
  list.Add(data);
  return data;
}

// ---- sounds ----

namespace {

// Clears the pointer as well, so a second call on the same member does nothing.
template <class I>
void ReleaseInterface(I*& p) {
  if (p) p->Release();
  p = nullptr;
}

TSoundLock NoLock() {
  TSoundLock l{};
  return l;
}

}  // namespace

TDxSound::~TDxSound() {
  ReleaseOwnedItem(data);
  data = nullptr;
  status = ssNone;
  ReleaseInterface(listener);
  ReleaseInterface(buffer3d);
  ReleaseInterface(buffer);
}

// The __instance__ call pairs with ReleaseOwnedItem in the destructor.
void TDxSound::AssignSound(TSoundData* newData) {
  data = newData;
  if (data) __instance__(data);
}

// Gives 0 without data, so callers that divide by it must check first, as GetTimePosition does.
int TDxSound::BytesPerSecond() const {
  return data ? (data->samplesPerSecond * data->bits * data->channels) / 8 : 0;
}

void TDxSound::Play(int loopFlag) {
  loop = loopFlag;
  // The status is ssNone until BufferUpload has filled the buffer. The loop flag is stored before
  // this test, so it is remembered even when nothing starts.
  if (!buffer || status == ssNone) return;
  status = ssPlaying;
  buffer->Play(0, 0, loopFlag ? DSBPLAY_LOOPING : 0);
}

void TDxSound::Stop() {
  if (buffer) buffer->Stop();
  status = ssStopped;
}

void TDxSound::Pause() {
  if (status != ssPlaying) return;
  // The position is read before the buffer stops, and the status is written after Stop, which
  // would otherwise overwrite it with ssStopped.
  savedPosition = GetPosition();
  Stop();
  status = ssPaused;
}

void TDxSound::UnPause() {
  if (status != ssPaused) return;
  // Play sets the status back to ssPlaying and reuses the loop flag of the interrupted call; the
  // saved position is applied right after it.
  Play(loop);
  SetPosition(savedPosition);
  savedPosition = 0;
}

void TDxSound::SetPosition(int bytes) {
  if (buffer) buffer->SetCurrentPosition(static_cast<DWORD>(bytes));
}

int TDxSound::GetPosition() {
  if (!buffer) return -1;
  DWORD play = 0, write = 0;
  buffer->GetCurrentPosition(&play, &write);
  return static_cast<int>(play);
}

void TDxSound::SetTimePosition(float seconds) {
  // Half a second at 176400 bytes per second is byte 88200.
  if (buffer) SetPosition(static_cast<int>(static_cast<float>(BytesPerSecond()) * seconds));
}

float TDxSound::GetTimePosition() {
  if (!buffer) return -1.0f;
  const int rate = BytesPerSecond();
  return rate > 0 ? static_cast<float>(GetPosition()) / static_cast<float>(rate) : 0.0f;
}

// The buffer is circular, so a range that runs past its end comes back in two regions: 200 bytes
// from offset 900 of a 1000-byte buffer give 100 bytes there and 100 at the start. On failure both
// regions are null with 0 bytes. Unlock needs the same pointers back.
TSoundLock TDxSound::Lock(int offset, int bytes) {
  TSoundLock l = NoLock();
  if (!buffer) return l;
  void *a = nullptr, *b = nullptr;
  DWORD na = 0, nb = 0;
  if (FAILED(buffer->Lock(static_cast<DWORD>(offset), static_cast<DWORD>(bytes), &a, &na, &b, &nb, 0))) return l;
  l.region1 = a, l.bytes1 = static_cast<int32_t>(na), l.region2 = b, l.bytes2 = static_cast<int32_t>(nb);
  return l;
}

TSoundLock TDxSound::Lock() { return Lock(0, data ? data->GetSize() : 0); }

void TDxSound::Unlock(TSoundLock& l) {
  if (buffer) buffer->Unlock(l.region1, static_cast<DWORD>(l.bytes1), l.region2, static_cast<DWORD>(l.bytes2));
}

int TDxSound::BufferCreate(IDirectSound* device, int is3d) {
  status = ssNone;
  if (!device) return -1;
  auto* dx = dynamic_cast<TDxSoundData*>(data);
  DSBUFFERDESC desc{};
  desc.dwSize = DSBUFFERDESC_SIZE;
  desc.dwFlags = is3d ? 0x1F2 : 0x1E2;
  desc.dwBufferBytes = static_cast<DWORD>(data ? data->GetSize() : 0);
  // Sound data of another class has no WAVEFORMATEX to offer and leaves the format zeroed. The
  // description points at this local copy, which therefore has to live until CreateSoundBuffer
  // returns.
  WAVEFORMATEX format = dx ? dx->format : WAVEFORMATEX{};
  desc.lpwfxFormat = &format;
  // The old interfaces go first because the create call overwrites the pointer. If DirectSound
  // then refuses, the sound is left without a buffer.
  ReleaseInterface(listener);
  ReleaseInterface(buffer3d);
  ReleaseInterface(buffer);
  if (FAILED(device->CreateSoundBuffer(&desc, &buffer, nullptr)) || !buffer) {
    buffer = nullptr;
    return -2;
  }
  // A missing 3D interface is no error: the result stays 0 and Update skips what is null. Make
  // supplies the manager's listener when this query gives none.
  if (is3d) {
    if (FAILED(buffer->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&buffer3d))))
      buffer3d = nullptr;
    else if (FAILED(buffer->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(&listener))))
      listener = nullptr;
  }
  return 0;
}

int TDxSound::BufferUpload() {
  status = ssNone;
  if (!buffer) return 1;
  if (!data) return 2;
  const int size = data->GetSize();
  void *a = nullptr, *b = nullptr;
  DWORD na = 0, nb = 0;
  if (FAILED(buffer->Lock(0, static_cast<DWORD>(size), &a, &na, &b, &nb, 0))) return 3;
  const auto* samples = static_cast<const uint8_t*>(data->LockBuffer());
  if (samples) {
    // Both copies are bounded by the region and by the data: with 1000 bytes of data and a first
    // region of 600, the second takes at most 400.
    const DWORD first = std::min<DWORD>(na, static_cast<DWORD>(size));
    std::memcpy(a, samples, first);
    if (b) std::memcpy(b, samples + first, std::min<DWORD>(nb, static_cast<DWORD>(size) - first));
  }
  data->Unlock();
  buffer->Unlock(a, na, b, nb);
  status = ssReady;
  return 0;
}

void TDxSound::Update() {
  if (status != ssPlaying) return;
  DWORD flagsNow = 0;
  if (buffer) buffer->GetStatus(&flagsNow);
  // The end of a sound that does not loop is noticed here, by polling. A lost buffer is tested
  // second and wins: ssNone keeps Play from starting it until BufferUpload succeeds again.
  if (!(flagsNow & DSBSTATUS_PLAYING)) status = ssStopped;
  if (flagsNow & DSBSTATUS_BUFFERLOST) status = ssNone;
  if (!buffer3d || !frame) return;
  const TMatrix& w = frame->world;
  const TVector at = w.GetRow(3), axisZ = w.GetRow(2);
  // Deferred values wait for CommitDeferredSettings below, so place, cone and velocity change
  // together.
  buffer3d->SetPosition(at.x, at.y, at.z, DS3D_DEFERRED);
  buffer3d->SetConeOrientation(axisZ.x, axisZ.y, axisZ.z, DS3D_DEFERRED);
  // A frame without elapsed time has no measurable speed.
  const float delta = pTimer->delta;
  const float inverse = delta > 0.0f ? 1.0f / delta : 0.0f;
  // Velocity is the way since the last update over the time: 0.5 units in 0.02 seconds give 25
  // units per second.
  buffer3d->SetVelocity((at.x - lastPosition.x) * inverse, (at.y - lastPosition.y) * inverse,
                        (at.z - lastPosition.z) * inverse, DS3D_DEFERRED);
  lastPosition = at;
  if (!listener) return;
  TCamera* camera = pCameraMng->activeCamera;
  // Without an active camera the listener keeps its last place, but the commit still runs for the
  // sound's own settings.
  if (camera && camera->frame) {
    const TMatrix& c = camera->frame->world;
    const TVector eye = c.GetRow(3), front = c.GetRow(2), top = c.GetRow(1);
    listener->SetPosition(eye.x, eye.y, eye.z, DS3D_DEFERRED);
    listener->SetOrientation(front.x, front.y, front.z, top.x, top.y, top.z, DS3D_DEFERRED);
  }
  listener->CommitDeferredSettings();
}

// ---- manager ----

TDxSoundManager::~TDxSoundManager() {
  pLog->Add("DirectSound released.");
  Clear();
  ReleaseDevice();
}

// Runs from Init, the exit handler and the destructor; after the first release the pointers are
// null and a repeat does nothing.
void TDxSoundManager::ReleaseDevice() {
  ReleaseInterface(listener);
  ReleaseInterface(sound);
}

int TDxSoundManager::Init(HWND window) {
  ReleaseDevice();
  if (FAILED(DirectSoundCreate(nullptr, &sound, nullptr)) || !sound) {
    sound = nullptr;
    pLog->Add("InitDirectSound error: Unable to create DirectSound interface.");
    return 1;
  }
  if (FAILED(sound->SetCooperativeLevel(window, DSSCL_NORMAL))) {
    // With the pointer cleared, sounds made later get -1 from BufferCreate and stay silent.
    ReleaseInterface(sound);
    pLog->Add("InitDirectSound error: Unable to set cooperative level.");
    return 2;
  }
  // The primary buffer is needed just to reach the listener, which holds its own reference, so the
  // buffer can be released at once. Init succeeds even without a listener.
  DSBUFFERDESC primary{};
  primary.dwSize = DSBUFFERDESC_SIZE;
  primary.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
  IDirectSoundBuffer* buffer = nullptr;
  if (SUCCEEDED(sound->CreateSoundBuffer(&primary, &buffer, nullptr)) && buffer) {
    if (FAILED(buffer->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(&listener))))
      listener = nullptr;
    buffer->Release();
  }
  // The exit handler works on the library's own manager, so other instances do not register it.
  if (this == pSoundMng) ReleaseBeforeTheMixer();
  pLog->Add("DirectSound initialized.");
  return 0;
}

namespace {
void ReleaseLibrarySounds();
}

// The mixer behind the buffers is made on the first device and ends with the program; the
// library's manager outlives it unless its sounds and device go first, from a handler that
// runs before the mixer ends (handlers run in the reverse order of registration).
void TDxSoundManager::ReleaseBeforeTheMixer() {
  // A local static is initialised once, so repeated Init calls register one handler.
  static const bool registered = std::atexit(ReleaseLibrarySounds) == 0;
  (void)registered;
}

// Gives null just for null data. When the buffer cannot be made or filled, the sound is still
// returned, with status ssNone, and Play does nothing.
TDxSound* TDxSoundManager::Make(TSoundData* data, int32_t soundFlags, int is3d) {
  if (!data) {
    pLog->Add("TDxSoundManager::CreateSound(TSoundData) error: TSoundData=NULL.");
    return nullptr;
  }
  auto* s = new TDxSound;
  s->flags = soundFlags;
  s->AssignSound(data);
  s->BufferCreate(sound, is3d);
  if (is3d && s->buffer3d && !s->listener && listener) {
    // The sound's destructor releases its listener, so it needs a reference of its own.
    listener->AddRef();
    s->listener = listener;
  }
  s->BufferUpload();
  Adopt(s);
  return s;
}

TSound* TDxSoundManager::CreateSound(TSoundData* data) { return Make(data, 0, 0); }

TSound* TDxSoundManager::Create3dSound(TSoundData* data, TFrame* frame) {
  TDxSound* s = Make(data, TSound::kFlag3d, 1);
  if (s && frame) frame->AddLink(s);
  return s;
}

namespace {
// The lower priority number is constructed first and destroyed last, so the sound data manager
// outlives the manager whose sounds use its data.
__attribute__((init_priority(2022))) TDxSoundDataManager aSoundDataMng;
__attribute__((init_priority(2023))) TDxSoundManager aSoundMng;

void ReleaseLibrarySounds() {
  aSoundMng.Clear();
  aSoundMng.ReleaseDevice();
}
}  // namespace
TSoundDataManager* const pSoundDataMng = &aSoundDataMng;
TSoundManager* const pSoundMng = &aSoundMng;

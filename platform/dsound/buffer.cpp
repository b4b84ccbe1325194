// Sound buffers: controls, cursor, Lock/Unlock, notifications, the mixing of one buffer, and its
// 3D settings.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "platform/dsound/objects.h"
#include "platform/kernel/thread.h"

namespace platform::dsound {

namespace {


// Implements sound buffers, from the sample bytes an application writes to the scaled frames added
// into a shared accumulator. Lock hands out a staging copy, Unlock publishes it to the played
// bytes, Play registers the buffer with the Mixer, and MixInto resamples from the cursor, advances
// it and signals the events it passed. Volume, pan and 3D placement are folded by UpdateGains into
// two fixed-point gains used by the mixing loop. The Mixer's mutex guards this state; helpers such
// as UpdateGains, PlayCursor and MixInto take no lock themselves. A primary buffer mixes nothing
// and gives access to the output format and the 3D listener.
template <int Bits>
inline int32_t SampleAt(const uint8_t* data, size_t index) {
  if constexpr (Bits == 8) {
    // 8-bit samples are unsigned around 128 and are widened to the 16-bit range: 0 gives -32768,
    // 128 gives 0 and 255 gives 32512.
    return (static_cast<int32_t>(data[index]) - 128) * 256;
  } else {
    const uint8_t* p = data + 2 * index;
    // Built byte by byte as little-endian, so data needs no alignment; the int16_t cast restores
    // the sign, turning 0x8000 into -32768.
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
  }
}

// Mixes up to `frames` output frames from `position` (32.32 frames), linear interpolation
// between neighbouring frames. Returns the frames produced: fewer than asked when a buffer
// played without looping reached its end. `laps` counts the wraps of a looping buffer.
template <int Bits, int Channels>
size_t MixFrames(const uint8_t* data, uint32_t frameCount, bool looping, uint64_t& position, uint64_t step,
                 int32_t* acc, size_t frames, int32_t gainLeft, int32_t gainRight, uint64_t& laps) {
  const uint64_t end = static_cast<uint64_t>(frameCount) << 32;
  for (size_t i = 0; i < frames; ++i) {
    const uint32_t index = static_cast<uint32_t>(position >> 32);
    // The top 16 bits of the fraction are enough for blending: position 0x280000000 is index 2
    // with frac 0x8000, halfway between frames 2 and 3.
    const int32_t frac = static_cast<int32_t>((position >> 16) & 0xFFFF);
    int32_t left = SampleAt<Bits>(data, static_cast<size_t>(index) * Channels);
    int32_t right = Channels == 2 ? SampleAt<Bits>(data, static_cast<size_t>(index) * Channels + 1) : left;
    if (frac != 0) {
      uint32_t next = index + 1;
      // The frame after the last one is the first when looping; otherwise the last frame is held,
      // so nothing past the data is read.
      if (next >= frameCount) next = looping ? 0 : index;
      const int32_t nextLeft = SampleAt<Bits>(data, static_cast<size_t>(next) * Channels);
      // The product needs 64 bits, since a difference of up to 65535 times frac overflows 32. With
      // left 1000, next 3000 and frac 0x8000 the result is 2000.
      left += static_cast<int32_t>((static_cast<int64_t>(nextLeft - left) * frac) >> 16);
      if constexpr (Channels == 2) {
        const int32_t nextRight = SampleAt<Bits>(data, static_cast<size_t>(next) * Channels + 1);
        right += static_cast<int32_t>((static_cast<int64_t>(nextRight - right) * frac) >> 16);
      } else {
        right = left;
      }
    }
    // Added, not stored, so several buffers can share one accumulator. A gain of 65536 is unity;
    // at that limit even -32768 times the gain still fits in 32 bits, which a larger gain would
    // break.
    acc[2 * i] += (left * gainLeft) >> 16;
    acc[2 * i + 1] += (right * gainRight) >> 16;
    position += step;
    if (position >= end) {
      // The position stays at or past the end here; MixInto resets it.
      if (!looping) return i + 1;
      // One step can cross several laps of a tiny buffer: at position 9.5 of 4 frames, laps grows
      // by 2 and the position becomes 1.5.
      laps += position / end;
      position %= end;
    }
  }
  return frames;
}

using MixFunction = size_t (*)(const uint8_t*, uint32_t, bool, uint64_t&, uint64_t, int32_t*, size_t, int32_t,
                               int32_t, uint64_t&);

// Picks the loop once per call, so sample size and channel count aren't tested for every frame.
// Any depth other than 8 is read as 16 bits, and any channel count other than 2 as mono.
MixFunction MixFor(const WAVEFORMATEX& format) {
  if (format.wBitsPerSample == 8) return format.nChannels == 2 ? MixFrames<8, 2> : MixFrames<8, 1>;
  return format.nChannels == 2 ? MixFrames<16, 2> : MixFrames<16, 1>;
}

// Converts a gain to 16.16 fixed point, so 0.5 becomes 32768. The clamp to 1.0 keeps the 32-bit
// products in MixFrames from overflowing.
int32_t ToFixed(double gain) { return static_cast<int32_t>(std::lround(std::clamp(gain, 0.0, 1.0) * 65536.0)); }

}  // namespace

// The sample memory is held through a shared pointer, so more than one buffer can play the same
// bytes. The reference taken on the device keeps it alive until this buffer's destructor.
Buffer::Buffer(Device* device, DWORD flags, const WAVEFORMATEX& format, DWORD bytes,
               std::shared_ptr<SampleMemory> memory)
    : device_(device), flags_(flags), format_(format), size_(bytes), memory_(std::move(memory)) {
  device_->AddRef();
  frequency_ = format_.nSamplesPerSec;
}

Buffer::~Buffer() {
  {
    // The buffer leaves the mixer and the device's lists under the lock, so no mixing pass holding
    // it can meet a half-destroyed buffer. The scope ends before the device is released, as that
    // may drop its last reference.
    std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
    Mixer::Get().StopPlaying(this);
    if (flags_ & DSBCAPS_CTRL3D) device_->Remove3D(this);
    if (Primary()) device_->ForgetPrimary(this);
  }
  device_->Release();
}

HRESULT Buffer::QueryInterface(REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (IsEqualGUID(riid, kUnknownId) || IsEqualGUID(riid, IID_IDirectSoundBuffer)) {
    *out = static_cast<IDirectSoundBuffer*>(this);
  } else if (IsEqualGUID(riid, IID_IDirectSoundNotify) && !Primary() && (flags_ & DSBCAPS_CTRLPOSITIONNOTIFY)) {
    *out = static_cast<IDirectSoundNotify*>(&notify_);
  } else if (IsEqualGUID(riid, IID_IDirectSound3DBuffer) && !Primary() && (flags_ & DSBCAPS_CTRL3D)) {
    *out = static_cast<IDirectSound3DBuffer*>(&buffer3d_);
  } else if (IsEqualGUID(riid, IID_IDirectSound3DListener) && Primary() && (flags_ & DSBCAPS_CTRL3D)) {
    *out = static_cast<IDirectSound3DListener*>(&listener_);
  } else {
    return E_NOINTERFACE;
  }
  // The notify, 3D and listener interfaces are members of this buffer, so the reference is counted
  // on the buffer whichever one is handed out.
  AddRef();
  return S_OK;
}

HRESULT Buffer::GetCaps(DSBCAPS* caps) {
  if (caps == nullptr || caps->dwSize != sizeof(DSBCAPS)) return DSERR_INVALIDPARAM;
  caps->dwFlags = flags_ | DSBCAPS_LOCSOFTWARE;
  caps->dwBufferBytes = size_;
  caps->dwUnlockTransferRate = 0;
  caps->dwPlayCpuOverhead = 0;
  return DS_OK;
}

// Gives the cursor in bytes, rounded down to a whole frame: position 2.5 with 4-byte frames gives
// 8. The caller must hold the mixer's mutex while other threads may move the cursor.
DWORD Buffer::PlayCursor() const {
  return static_cast<DWORD>(position_ >> 32) * format_.nBlockAlign;
}

HRESULT Buffer::GetCurrentPosition(DWORD* play, DWORD* write) {
  if (play == nullptr && write == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  const DWORD cursor = Primary() ? 0 : PlayCursor();
  if (play) *play = cursor;
  if (write) {
    DWORD lead = 0;
    if (playing_ && !Primary()) {
      // One mixing period of this buffer's frames ahead of the play cursor.
      const uint64_t frames = static_cast<uint64_t>(frequency_) * Mixer::kChunkFrames / Mixer::Get().OutputRate() + 1;
      // Capped one frame short of the whole buffer, so the write cursor can't wrap onto the play
      // cursor: 1000 bytes with 4-byte frames allow a lead of at most 996.
      lead = static_cast<DWORD>(std::min<uint64_t>(frames * format_.nBlockAlign, size_ - format_.nBlockAlign));
    }
    *write = Primary() ? 0 : (cursor + lead) % size_;
  }
  return DS_OK;
}

HRESULT Buffer::GetFormat(LPWAVEFORMATEX format, DWORD sizeAllocated, DWORD* written) {
  // A null format is a query for the size needed, so written is then required.
  if (format == nullptr) {
    if (written == nullptr) return DSERR_INVALIDPARAM;
    *written = sizeof(WAVEFORMATEX);
    return DS_OK;
  }
  if (sizeAllocated < sizeof(WAVEFORMATEX)) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  *format = format_;
  if (written) *written = sizeof(WAVEFORMATEX);
  return DS_OK;
}

HRESULT Buffer::GetVolume(LONG* volume) {
  if (volume == nullptr) return DSERR_INVALIDPARAM;
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  *volume = volume_;
  return DS_OK;
}

HRESULT Buffer::GetPan(LONG* pan) {
  if (pan == nullptr) return DSERR_INVALIDPARAM;
  if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  *pan = pan_;
  return DS_OK;
}

HRESULT Buffer::GetFrequency(DWORD* frequency) {
  if (frequency == nullptr) return DSERR_INVALIDPARAM;
  if (!(flags_ & DSBCAPS_CTRLFREQUENCY) || Primary()) return DSERR_CONTROLUNAVAIL;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  *frequency = frequency_;
  return DS_OK;
}

HRESULT Buffer::GetStatus(DWORD* status) {
  if (status == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  *status = 0;
  // A stopped buffer reports 0 even if it last played looping.
  if (playing_) *status = DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
  return DS_OK;
}

HRESULT Buffer::Initialize(IDirectSound*, LPCDSBUFFERDESC) { return DSERR_ALREADYINITIALIZED; }

HRESULT Buffer::Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1, LPVOID* part2, DWORD* bytes2,
                     DWORD flags) {
  if (Primary()) return DSERR_PRIOLEVELNEEDED;
  if (part1 == nullptr || bytes1 == nullptr) return DSERR_INVALIDPARAM;
  *part1 = nullptr;
  *bytes1 = 0;
  // The outputs are cleared before the remaining checks, so a failed call leaves no stale pointers
  // in them.
  if (part2) *part2 = nullptr;
  if (bytes2) *bytes2 = 0;
  if (flags & DSBLOCK_ENTIREBUFFER) {
    bytes = size_;
  } else if (bytes == 0 || bytes > size_) {
    return DSERR_INVALIDPARAM;
  }
  if (flags & DSBLOCK_FROMWRITECURSOR) {
    DWORD play = 0;
    // Replaces the caller's offset with the write cursor. GetCurrentPosition takes the mixer's
    // mutex, which is not recursive, so this must come before the lock below.
    GetCurrentPosition(&play, &offset);
  }
  // Overrides the write cursor too: locking the entire buffer starts at 0 and yields a single
  // part.
  if (flags & DSBLOCK_ENTIREBUFFER) offset = 0;
  if (offset >= size_) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  SampleMemory& m = *memory_;
  // Allocated by the first Lock; while the sizes match it isn't resized, so pointers from earlier
  // Locks stay valid.
  if (m.staging.size() != m.bytes.size()) m.staging.resize(m.bytes.size());
  // A region past the end wraps: in a 1000-byte buffer, offset 900 with 300 bytes gives 100 bytes
  // at 900 and 200 at the start.
  const DWORD first = std::min(bytes, size_ - offset);
  // Staging is refreshed with the current samples, so a caller that writes only part of the region
  // doesn't publish old staging content on Unlock.
  std::memcpy(m.staging.data() + offset, m.bytes.data() + offset, first);
  *part1 = m.staging.data() + offset;
  *bytes1 = first;
  if (first < bytes && part2 != nullptr && bytes2 != nullptr) {
    std::memcpy(m.staging.data(), m.bytes.data(), bytes - first);
    *part2 = m.staging.data();
    *bytes2 = bytes - first;
  }
  return DS_OK;
}

HRESULT Buffer::Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) {
  if (Primary()) return DSERR_INVALIDCALL;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  SampleMemory& m = *memory_;
  uint8_t* data = m.staging.data();
  const uint8_t* p1 = static_cast<const uint8_t*>(part1);
  // The first part must lie wholly inside staging. Testing the staging size first also rejects an
  // Unlock with no Lock before it, and the pointer tests must precede the subtraction that bounds
  // bytes1.
  if (m.staging.size() < size_ || p1 == nullptr || p1 < data || p1 >= data + size_ ||
      bytes1 > static_cast<size_t>(data + size_ - p1))
    return DSERR_INVALIDPARAM;
  // Lock only ever places the second part at the start of staging, so any other address is
  // refused.
  if (part2 != nullptr && (part2 != data || bytes2 > size_)) return DSERR_INVALIDPARAM;
  const size_t at = static_cast<size_t>(p1 - data);
  // Only now can the mixer hear the new samples; the copy runs under its mutex, so a mixing pass
  // sees all of it or none.
  std::memcpy(m.bytes.data() + at, p1, bytes1);
  if (part2 != nullptr) std::memcpy(m.bytes.data(), data, bytes2);
  return DS_OK;
}

HRESULT Buffer::Play(DWORD reserved, DWORD, DWORD flags) {
  if (reserved != 0) return DSERR_INVALIDPARAM;
  if (Primary() && !(flags & DSBPLAY_LOOPING)) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  // Set even when already playing, so a second Play can switch looping on or off without moving
  // the cursor.
  looping_ = (flags & DSBPLAY_LOOPING) != 0;
  if (Primary()) {
    playing_ = true;  // the primary buffer only reports its state; it mixes nothing itself
    return DS_OK;
  }
  // Registers the buffer with the mixer only on the change from stopped to playing. The cursor is
  // left alone, so playback resumes where Stop left it.
  if (!playing_) {
    playing_ = true;
    Mixer::Get().StartPlaying(this);
  }
  return DS_OK;
}

HRESULT Buffer::SetCurrentPosition(DWORD position) {
  if (Primary()) return DSERR_INVALIDCALL;
  if (position >= size_) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  // Rounds down to a frame start, so that samples and channels stay aligned: byte 10 with 4-byte
  // frames becomes frame 2, byte 8.
  const uint64_t frame = position / format_.nBlockAlign;
  position_ = frame << 32;
  return DS_OK;
}

HRESULT Buffer::SetFormat(const WAVEFORMATEX* format) {
  if (!Primary()) return DSERR_INVALIDCALL;
  if (format == nullptr) return DSERR_INVALIDPARAM;
  if (device_->Level() < DSSCL_PRIORITY) return DSERR_PRIOLEVELNEEDED;
  const WAVEFORMATEX f = *format;
  if (!PlayableFormat(f)) return DSERR_BADFORMAT;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  format_ = f;
  // Derived here instead of taken from the caller: 44100 frames of 4 bytes give 176400.
  format_.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
  format_.cbSize = 0;
  return DS_OK;
}

// A positive pan attenuates only the left side and a negative one only the right, so at pan 0 both
// keep the full volume. AttenuationGain is given zero or a negative value, hence the sign change.
// Must run after a change to volume, pan or 3D gains, with the mixer's mutex held.
void Buffer::UpdateGains() {
  const double volume = AttenuationGain(volume_);
  const double left = volume * (pan_ > 0 ? AttenuationGain(-pan_) : 1.0) * gain3dLeft_;
  const double right = volume * (pan_ < 0 ? AttenuationGain(pan_) : 1.0) * gain3dRight_;
  gainLeft_ = ToFixed(left);
  gainRight_ = ToFixed(right);
}

HRESULT Buffer::SetVolume(LONG volume) {
  if (!(flags_ & DSBCAPS_CTRLVOLUME)) return DSERR_CONTROLUNAVAIL;
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  volume_ = volume;
  UpdateGains();
  return DS_OK;
}

HRESULT Buffer::SetPan(LONG pan) {
  if (!(flags_ & DSBCAPS_CTRLPAN)) return DSERR_CONTROLUNAVAIL;
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  pan_ = pan;
  UpdateGains();
  return DS_OK;
}

HRESULT Buffer::SetFrequency(DWORD frequency) {
  if (!(flags_ & DSBCAPS_CTRLFREQUENCY) || Primary()) return DSERR_CONTROLUNAVAIL;
  // Replaced before the range check, so the special value is never judged as a rate.
  if (frequency == DSBFREQUENCY_ORIGINAL) frequency = format_.nSamplesPerSec;
  if (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  // Takes effect at the next MixInto, which computes its step from this value.
  frequency_ = frequency;
  return DS_OK;
}

void Buffer::SignalStop() {
  for (HANDLE event : stopEvents_) SetEvent(event);
}

HRESULT Buffer::Stop() {
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  // Stopping an idle buffer signals nothing, so stop events fire once per playback. The cursor
  // stays where it is.
  if (!playing_) return DS_OK;
  playing_ = false;
  if (!Primary()) {
    Mixer::Get().StopPlaying(this);
    SignalStop();
  }
  return DS_OK;
}

HRESULT Buffer::Restore() { return DS_OK; }

// Takes no lock, so the caller must keep both buffers from changing. The 3D gains are not copied;
// UpdateGains combines the copied controls with this buffer's own.
void Buffer::CopyControls(const Buffer& from) {
  volume_ = from.volume_;
  pan_ = from.pan_;
  frequency_ = from.frequency_;
  UpdateGains();
}

void Buffer::Set3DGains(double left, double right) {
  gain3dLeft_ = left;
  gain3dRight_ = right;
  UpdateGains();
}

// Signals every notification whose offset the cursor reached or passed moving from byte
// `fromByte` to `toByte` (counted without wrapping from the start of the current lap).
void Buffer::SignalPassed(uint64_t fromByte, uint64_t toByte) {
  if (positions_.empty() || toByte <= fromByte) return;
  // A lap counts whole frames only, as the mixing does: 10 bytes with 4-byte frames make a lap of
  // 8.
  const uint64_t lap = static_cast<uint64_t>(size_ / format_.nBlockAlign) * format_.nBlockAlign;
  constexpr int kMaxLaps = 64;  // a tiny buffer played very fast: signal a bounded number of laps
  int laps = 0;
  // Walks the laps from the start. With a lap of 1000, offsets 100 and 600 and a move from 500 to
  // 1200, it signals 600 and then 1100, and stops at 1600.
  for (uint64_t base = 0; base <= toByte && laps < kMaxLaps; base += lap, ++laps) {
    for (const DSBPOSITIONNOTIFY& n : positions_) {
      // An offset in a trailing partial frame would never be reached, so it counts as the end of
      // the lap.
      const uint64_t at = base + std::min<uint64_t>(n.dwOffset, lap);
      // Ending here relies on positions_ being sorted by offset, which SetNotificationPositions
      // ensures.
      if (at > toByte) return;
      // The start is excluded and the end included, so an offset exactly between two mixing passes
      // is signalled by just one of them.
      if (at > fromByte) SetEvent(n.hEventNotify);
    }
  }
}

bool Buffer::MixInto(int32_t* accumulator, size_t frames, DWORD outputRate) {
  const uint32_t frameCount = size_ / format_.nBlockAlign;
  // Source frames per output frame in 32.32: 22050 Hz into 44100 Hz gives 0x80000000, half a
  // frame.
  const uint64_t step = (static_cast<uint64_t>(frequency_) << 32) / outputRate;
  // Must be read before mixing, which advances position_.
  const uint64_t fromByte = PlayCursor();
  uint64_t laps = 0;
  const size_t made = MixFor(format_)(memory_->bytes.data(), frameCount, looping_, position_, step, accumulator,
                                      frames, gainLeft_, gainRight_, laps);
  const uint64_t lap = static_cast<uint64_t>(frameCount) * format_.nBlockAlign;
  // The second test catches a buffer that ends exactly on the last requested frame: made then
  // equals frames although the position has reached the end.
  if (made < frames || (!looping_ && position_ >= (static_cast<uint64_t>(frameCount) << 32))) {
    // Played to its end without looping: the cursor returns to the start and the buffer stops.
    SignalPassed(fromByte, lap);
    position_ = 0;
    playing_ = false;
    SignalStop();
    // False tells the caller that the buffer has ended; playing_ is already cleared, but
    // StopPlaying is not called here.
    return false;
  }
  // Adding the laps undoes the wrap: from byte 900 of a 1000-byte lap to cursor 100 after one
  // wrap, the move is 900 to 1100.
  SignalPassed(fromByte, laps * lap + PlayCursor());
  return true;
}

// ---- notifications ----

HRESULT Buffer::Notify::SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) {
  if (count > 0 && positions == nullptr) return DSERR_INVALIDPARAM;
  // All entries are checked before anything changes, so a bad one leaves the earlier notifications
  // in place.
  for (DWORD i = 0; i < count; ++i) {
    if (positions[i].hEventNotify == nullptr) return DSERR_INVALIDPARAM;
    if (positions[i].dwOffset != DSBPN_OFFSETSTOP && positions[i].dwOffset >= outer_->size_) return DSERR_INVALIDPARAM;
  }
  // Stop events have no place in the buffer, so they go to a list of their own, which SignalStop
  // uses.
  std::vector<DSBPOSITIONNOTIFY> offsets;
  std::vector<HANDLE> stops;
  for (DWORD i = 0; i < count; ++i) {
    if (positions[i].dwOffset == DSBPN_OFFSETSTOP) stops.push_back(positions[i].hEventNotify);
    else offsets.push_back(positions[i]);
  }
  // SignalPassed needs ascending offsets; the stable sort keeps entries with equal offsets in the
  // caller's order.
  std::stable_sort(offsets.begin(), offsets.end(),
                   [](const DSBPOSITIONNOTIFY& a, const DSBPOSITIONNOTIFY& b) { return a.dwOffset < b.dwOffset; });
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  // The lists can't be replaced during playback. A count of 0 on a stopped buffer clears both.
  if (outer_->playing_) return DSERR_INVALIDCALL;
  // Swapping keeps the locked section short: the old lists are freed with the locals, after the
  // lock is released.
  outer_->positions_.swap(offsets);
  outer_->stopEvents_.swap(stops);
  return DS_OK;
}

// ---- 3D buffer and listener ----

namespace {

bool Finite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// One 3D setting: the values are checked, the deferred settings change, and with DS3D_IMMEDIATE
// the applied ones too, followed by a new placement.
template <typename State, typename Change, typename Place>
HRESULT ApplySetting(bool valid, DWORD apply, State& deferred, State& applied, Change change, Place place) {
  if (!valid || (apply != DS3D_IMMEDIATE && apply != DS3D_DEFERRED)) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  // An immediate change goes into the deferred settings too; otherwise the next commit would put
  // the old value back.
  change(deferred);
  if (apply == DS3D_IMMEDIATE) {
    change(applied);
    // Runs with the mixer's mutex held, so place must not lock it again.
    place();
  }
  return DS_OK;
}

}  // namespace

template <typename Change>
HRESULT Buffer::Buffer3D::Apply(bool valid, DWORD apply, Change change) {
  // Only this buffer is placed again, since its own settings affect no other.
  return ApplySetting(valid, apply, outer_->deferred3d_, outer_->applied3d_, change,
                      [this] { outer_->device_->Place3D(outer_); });
}

HRESULT Buffer::Buffer3D::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) {
  return Apply(Finite({x, y, z}), apply, [&](Source3D& s) {
    s.x = x;
    s.y = y;
    s.z = z;
  });
}

// Velocity and cone orientation take no part in the placement (no Doppler shift, no cones).
HRESULT Buffer::Buffer3D::SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) {
  return Apply(Finite({x, y, z}), apply, [](Source3D&) {});
}

HRESULT Buffer::Buffer3D::SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) {
  return Apply(Finite({x, y, z}), apply, [](Source3D&) {});
}

HRESULT Buffer::Buffer3D::SetMinDistance(D3DVALUE distance, DWORD apply) {
  // Zero is refused as well as negative and non-finite distances.
  return Apply(Finite({distance}) && distance > 0.0f, apply, [&](Source3D& s) { s.minDistance = distance; });
}

HRESULT Buffer::Buffer3D::SetMaxDistance(D3DVALUE distance, DWORD apply) {
  return Apply(Finite({distance}) && distance > 0.0f, apply, [&](Source3D& s) { s.maxDistance = distance; });
}

HRESULT Buffer::Buffer3D::SetMode(DWORD mode, DWORD apply) {
  return Apply(mode <= DS3DMODE_DISABLE, apply, [&](Source3D& s) { s.mode = mode; });
}

HRESULT Buffer::Buffer3D::GetMode(DWORD* mode) {
  if (mode == nullptr) return DSERR_INVALIDPARAM;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  *mode = outer_->applied3d_.mode;
  return DS_OK;
}

template <typename Change>
HRESULT Buffer::Listener::Apply(bool valid, DWORD apply, Change change) {
  Device* device = outer_->device_;
  // The listener's settings live in the device, and Place3D is called without naming a buffer
  // because they bear on more than one.
  return ApplySetting(valid, apply, device->DeferredListener(), device->AppliedListener(), change,
                      [device] { device->Place3D(); });
}

HRESULT Buffer::Listener::SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) {
  return Apply(Finite({x, y, z}), apply, [&](Listener3D& l) {
    l.x = x;
    l.y = y;
    l.z = z;
  });
}

HRESULT Buffer::Listener::SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) {
  return Apply(Finite({x, y, z}), apply, [](Listener3D&) {});
}

HRESULT Buffer::Listener::SetOrientation(D3DVALUE frontX, D3DVALUE frontY, D3DVALUE frontZ, D3DVALUE topX,
                                         D3DVALUE topY, D3DVALUE topZ, DWORD apply) {
  return Apply(Finite({frontX, frontY, frontZ, topX, topY, topZ}), apply, [&](Listener3D& l) {
    l.frontX = frontX;
    l.frontY = frontY;
    l.frontZ = frontZ;
    l.topX = topX;
    l.topY = topY;
    l.topZ = topZ;
  });
}

HRESULT Buffer::Listener::SetDistanceFactor(D3DVALUE factor, DWORD apply) {
  // The factor is checked, but no setting changes; an immediate call still runs the placement.
  return Apply(Finite({factor}) && factor > 0.0f, apply, [](Listener3D&) {});
}

HRESULT Buffer::Listener::SetRolloffFactor(D3DVALUE factor, DWORD apply) {
  // NaN fails both comparisons and infinity the upper one, so no separate finite check is needed.
  return Apply(factor >= 0.0f && factor <= 10.0f, apply, [&](Listener3D& l) { l.rolloff = factor; });
}

HRESULT Buffer::Listener::SetDopplerFactor(D3DVALUE factor, DWORD apply) {
  return Apply(factor >= 0.0f && factor <= 10.0f, apply, [](Listener3D&) {});
}

HRESULT Buffer::Listener::CommitDeferredSettings() {
  // One lock spans the whole commit, so mixing under the same mutex never sees the new listener
  // with old buffer settings.
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  Device* device = outer_->device_;
  // Copied first, so the applied listener is already the new one when CommitDeferred3D runs.
  device->AppliedListener() = device->DeferredListener();
  device->CommitDeferred3D();
  return DS_OK;
}

}  // namespace platform::dsound

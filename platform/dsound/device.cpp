// The device object: buffer creation and duplication, capabilities, cooperative level, and the
// placement of 3D buffers around the listener.
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/dsound/objects.h"

namespace platform::dsound {

namespace {

// Creates sound buffers over shared sample memory and turns the positions of 3D sources into left
// and right gains. DirectSoundCreate acquires the mixer's output before it makes a device, and the
// device's destructor gives it back. Creating or duplicating a buffer checks the request,
// allocates, then registers a 3D buffer in buffers3d_ and places it before the caller sees it.
// That list and primary_ are plain pointers without references of their own, and creation touches
// them under the mixer's mutex.
bool ValidSize(DWORD size) {
  return size == DSBUFFERDESC_SIZE || size == DSBUFFERDESC1_SIZE || size == sizeof(DSBUFFERDESC) ||
         size == sizeof(DSBUFFERDESC1);
}

// The silence of a format: 0x80 for 8-bit samples, 0 for 16-bit ones.
uint8_t SilenceByte(const WAVEFORMATEX& f) { return f.wBitsPerSample == 8 ? 0x80 : 0x00; }

}  // namespace

// The block alignment must agree with the other fields: 16-bit stereo needs 2 x 16 / 8 = 4. The
// average byte rate is not looked at.
bool PlayableFormat(const WAVEFORMATEX& f) {
  return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
         (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= DSBFREQUENCY_MIN &&
         f.nSamplesPerSec <= DSBFREQUENCY_MAX && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

Device::Device() = default;

// Balances the AcquireOutput that DirectSoundCreate made for this object.
Device::~Device() { Mixer::Get().ReleaseOutput(); }

HRESULT Device::QueryInterface(REFIID riid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (!IsEqualGUID(riid, kUnknownId) && !IsEqualGUID(riid, IID_IDirectSound)) return E_NOINTERFACE;
  *out = static_cast<IDirectSound*>(this);
  AddRef();
  return S_OK;
}

HRESULT Device::CreateSoundBuffer(LPCDSBUFFERDESC desc, IDirectSoundBuffer** buffer, IUnknown* outer) {
  if (buffer == nullptr) return DSERR_INVALIDPARAM;
  *buffer = nullptr;
  if (outer != nullptr) return DSERR_NOAGGREGATION;
  if (desc == nullptr || !ValidSize(desc->dwSize)) return DSERR_INVALIDPARAM;
  const DWORD flags = desc->dwFlags;
  if (flags & DSBCAPS_PRIMARYBUFFER) {
    if (desc->dwBufferBytes != 0 || desc->lpwfxFormat != nullptr) return DSERR_INVALIDPARAM;
    // Held from the test of primary_ to its assignment, so two threads cannot both create a
    // primary buffer.
    std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
    // A repeated request shares the existing buffer; its flags then have no effect.
    if (primary_ != nullptr) {
      primary_->AddRef();
      *buffer = primary_;
      return DS_OK;
    }
    // The mixer's default output format until SetFormat: 22050 Hz, 8 bits, stereo.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 22050, 44100, 2, 8, 0};
    Buffer* made = new (std::nothrow) Buffer(this, flags, format, 0, std::make_shared<SampleMemory>());
    if (made == nullptr) return DSERR_OUTOFMEMORY;
    primary_ = made;
    *buffer = made;
    return DS_OK;
  }
  if (desc->lpwfxFormat == nullptr) return DSERR_INVALIDPARAM;
  const WAVEFORMATEX format = *desc->lpwfxFormat;
  if (!PlayableFormat(format)) return DSERR_BADFORMAT;
  const DWORD bytes = desc->dwBufferBytes;
  if (bytes < DSBSIZE_MIN || bytes > DSBSIZE_MAX || bytes < format.nBlockAlign) return DSERR_INVALIDPARAM;
  std::shared_ptr<SampleMemory> memory;
  // The allocation can approach 256 MB, so its failure is turned into a result code rather than
  // leaving as an exception.
  try {
    memory = std::make_shared<SampleMemory>();
    // Filled with silence, so playing a buffer before writing to it makes no noise.
    memory->bytes.assign(bytes, SilenceByte(format));
  } catch (const std::bad_alloc&) {
    return DSERR_OUTOFMEMORY;
  }
  Buffer* made = new (std::nothrow) Buffer(this, flags, format, bytes, std::move(memory));
  if (made == nullptr) return DSERR_OUTOFMEMORY;
  if (flags & DSBCAPS_CTRL3D) {
    std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
    Add3D(made);
    Place3D(made);
  }
  *buffer = made;
  return DS_OK;
}

HRESULT Device::GetCaps(DSCAPS* caps) {
  if (caps == nullptr || caps->dwSize != sizeof(DSCAPS)) return DSERR_INVALIDPARAM;
  // Kept aside because the reset below clears dwSize too; the hardware counts and memory sizes
  // stay 0.
  const DWORD size = caps->dwSize;
  *caps = DSCAPS{};
  caps->dwSize = size;
  caps->dwFlags = DSCAPS_PRIMARYMONO | DSCAPS_PRIMARYSTEREO | DSCAPS_PRIMARY8BIT | DSCAPS_PRIMARY16BIT |
                  DSCAPS_CONTINUOUSRATE | DSCAPS_EMULDRIVER | DSCAPS_SECONDARYMONO | DSCAPS_SECONDARYSTEREO |
                  DSCAPS_SECONDARY8BIT | DSCAPS_SECONDARY16BIT;
  caps->dwMinSecondarySampleRate = DSBFREQUENCY_MIN;
  caps->dwMaxSecondarySampleRate = DSBFREQUENCY_MAX;
  caps->dwPrimaryBuffers = 1;
  return DS_OK;
}

HRESULT Device::DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) {
  if (duplicate == nullptr) return DSERR_INVALIDPARAM;
  *duplicate = nullptr;
  if (original == nullptr) return DSERR_INVALIDPARAM;
  // Every buffer interface of this layer is one of ours.
  Buffer* from = static_cast<Buffer*>(original);
  if (from->Primary()) return DSERR_INVALIDCALL;
  // Passes on the original's memory instead of copying it, so samples written through either
  // buffer are heard in both.
  Buffer* made = new (std::nothrow) Buffer(this, from->Flags(), from->Format(), from->Size(), from->Memory());
  if (made == nullptr) return DSERR_OUTOFMEMORY;
  std::lock_guard<std::mutex> lock(Mixer::Get().Mutex());
  made->CopyControls(*from);
  if (made->Flags() & DSBCAPS_CTRL3D) {
    Add3D(made);
    Place3D(made);
  }
  *duplicate = made;
  return DS_OK;
}

HRESULT Device::SetCooperativeLevel(HWND, DWORD level) {
  if (level < DSSCL_NORMAL || level > DSSCL_WRITEPRIMARY) return DSERR_INVALIDPARAM;
  level_ = level;
  return DS_OK;
}

HRESULT Device::Compact() { return DS_OK; }

HRESULT Device::Initialize(const GUID*) { return DSERR_ALREADYINITIALIZED; }

void Device::Add3D(Buffer* buffer) { buffers3d_.push_back(buffer); }

// A buffer that was never added is simply not found, and the list stays as it is.
void Device::Remove3D(Buffer* buffer) {
  buffers3d_.erase(std::remove(buffers3d_.begin(), buffers3d_.end(), buffer), buffers3d_.end());
}

// Once primary_ is cleared, the next primary request builds a new buffer. A pointer other than the
// current primary changes nothing.
void Device::ForgetPrimary(Buffer* primary) {
  if (primary_ == primary) primary_ = nullptr;
}

// Commits every source before placing any. The listener settings are only read here, so new ones
// must already be in appliedListener_.
void Device::CommitDeferred3D() {
  for (Buffer* b : buffers3d_) b->CommitDeferred3D();
  Place3D();
}

void Device::Place3D() {
  for (Buffer* b : buffers3d_) Place3D(b);
}

// Distance attenuation: full gain within the minimum distance, then min / (min + rolloff x
// (d - min)), the distance held at the maximum distance. A mono source beside the listener is
// heard up to 10 dB softer on the far side. Stereo sources are attenuated only.
void Device::Place3D(Buffer* buffer) {
  const Source3D& s = buffer->Applied3D();
  if (s.mode == DS3DMODE_DISABLE) {
    buffer->Set3DGains(1.0, 1.0);
    return;
  }
  const Listener3D& l = appliedListener_;
  double dx = s.x, dy = s.y, dz = s.z;
  // Head-relative coordinates already have the listener at the origin, so x itself is the sideways
  // offset.
  double side = dx;
  if (s.mode == DS3DMODE_NORMAL) {
    dx -= l.x;
    dy -= l.y;
    dz -= l.z;
    // The cross product top x front points to the listener's right: top (0,1,0) and front (0,0,1)
    // give (1,0,0).
    const double rx = static_cast<double>(l.topY) * l.frontZ - static_cast<double>(l.topZ) * l.frontY;
    const double ry = static_cast<double>(l.topZ) * l.frontX - static_cast<double>(l.topX) * l.frontZ;
    const double rz = static_cast<double>(l.topX) * l.frontY - static_cast<double>(l.topY) * l.frontX;
    const double length = std::sqrt(rx * rx + ry * ry + rz * rz);
    // Projects the offset onto the right vector. Parallel or zero orientation vectors have no
    // right side, so the source is centred.
    side = length > 0.0 ? (dx * rx + dy * ry + dz * rz) / length : 0.0;
  }
  const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  const double minimum = s.minDistance;
  // A maximum below the minimum counts as the minimum, which leaves full gain at any distance.
  const double held = std::min(distance, static_cast<double>(std::max(s.maxDistance, s.minDistance)));
  double gain = 1.0;
  // With minimum 1 and rolloff 1, a source at distance 4 gets 1 / (1 + 3) = 0.25; a maximum of 3
  // would hold it at 1/3.
  if (held > minimum) gain = minimum / (minimum + static_cast<double>(l.rolloff) * (held - minimum));
  double left = gain, right = gain;
  // A source exactly at the listener has no direction, and skipping it avoids dividing by zero.
  if (buffer->Format().nChannels == 1 && distance > 0.0) {
    const double across = std::clamp(side / distance, -1.0, 1.0);
    // Hundredths of a decibel: a source with across = 0.5 gives -500, so the far side drops by 5
    // dB.
    const double far = AttenuationGain(static_cast<LONG>(std::lround(-std::fabs(across) * 1000.0)));
    if (across > 0) left *= far;
    else right *= far;
  }
  buffer->Set3DGains(left, right);
}

}  // namespace platform::dsound

HRESULT DirectSoundCreate(const GUID* device, IDirectSound** object, IUnknown* outer) {
  if (object == nullptr) return DSERR_INVALIDPARAM;
  *object = nullptr;
  if (outer != nullptr) return DSERR_NOAGGREGATION;
  if (device != nullptr) return DSERR_NODRIVER;
  using platform::dsound::Device;
  using platform::dsound::Mixer;
  if (!Mixer::Get().AcquireOutput()) return DSERR_NODRIVER;
  Device* made = new (std::nothrow) Device;
  if (made == nullptr) {
    // No Device exists whose destructor could release the output, so it is given back here.
    Mixer::Get().ReleaseOutput();
    return DSERR_OUTOFMEMORY;
  }
  *object = made;
  return DS_OK;
}

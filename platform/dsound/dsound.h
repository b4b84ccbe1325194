// Sound buffers mixed in software into the audio device: the device object, secondary buffers
// (8 or 16-bit PCM, mono or stereo, any rate) with volume, pan, frequency, looping, play
// cursor, Lock/Unlock, duplicates, position notifications, the primary buffer (its format), and
// 3D buffers with a listener.
//
// Each buffer is resampled to the output rate (linear interpolation between neighbouring frames),
// scaled by its volume and pan, and the sum is clipped to 16 bits.
// Mixing runs on the audio device's thread. Every call on a buffer is serialised with the mixer
// by one short lock, so that a game thread and a streaming worker may use the same buffer at the
// same time. Buffer memory handed out by Lock is the buffer itself: writes count at once, and
// locking while the buffer plays is allowed. Buffers are never lost. Releasing a playing buffer
// stops it without signalling its stop events.
#pragma once

#include "platform/mmio/mmio.h"
#include "platform/windef.h"

// ---- result codes ----
constexpr HRESULT MakeDsError(uint32_t code) { return static_cast<HRESULT>(0x88780000u | code); }
inline constexpr HRESULT DS_OK = S_OK;
inline constexpr HRESULT DSERR_GENERIC = E_FAIL;
inline constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
inline constexpr HRESULT DSERR_NOINTERFACE = E_NOINTERFACE;
inline constexpr HRESULT DSERR_UNSUPPORTED = E_NOTIMPL;
inline constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
inline constexpr HRESULT DSERR_ALLOCATED = MakeDsError(10);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = MakeDsError(30);
inline constexpr HRESULT DSERR_INVALIDCALL = MakeDsError(50);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = MakeDsError(70);
inline constexpr HRESULT DSERR_BADFORMAT = MakeDsError(100);
inline constexpr HRESULT DSERR_NODRIVER = MakeDsError(120);
inline constexpr HRESULT DSERR_ALREADYINITIALIZED = MakeDsError(130);
inline constexpr HRESULT DSERR_BUFFERLOST = MakeDsError(150);
inline constexpr HRESULT DSERR_UNINITIALIZED = MakeDsError(170);

// ---- cooperative levels ----
inline constexpr DWORD DSSCL_NORMAL = 1;
inline constexpr DWORD DSSCL_PRIORITY = 2;
inline constexpr DWORD DSSCL_EXCLUSIVE = 3;
inline constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// ---- buffer capabilities (DSBUFFERDESC::dwFlags) ----
inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x1;
inline constexpr DWORD DSBCAPS_STATIC = 0x2;
inline constexpr DWORD DSBCAPS_LOCHARDWARE = 0x4;
inline constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x8;
inline constexpr DWORD DSBCAPS_CTRL3D = 0x10;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x40;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x100;
inline constexpr DWORD DSBCAPS_STICKYFOCUS = 0x4000;
inline constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x8000;
inline constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x10000;
inline constexpr DWORD DSBCAPS_MUTE3DATMAXDISTANCE = 0x20000;

inline constexpr DWORD DSBPLAY_LOOPING = 0x1;

inline constexpr DWORD DSBSTATUS_PLAYING = 0x1;
inline constexpr DWORD DSBSTATUS_BUFFERLOST = 0x2;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x4;

inline constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x1;
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x2;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;
inline constexpr LONG DSBPAN_LEFT = -10000;
inline constexpr LONG DSBPAN_CENTER = 0;
inline constexpr LONG DSBPAN_RIGHT = 10000;
inline constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
inline constexpr DWORD DSBFREQUENCY_MIN = 100;
inline constexpr DWORD DSBFREQUENCY_MAX = 200000;
inline constexpr DWORD DSBSIZE_MIN = 4;
inline constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

inline constexpr DWORD DSBPN_OFFSETSTOP = 0xFFFFFFFFu;

// ---- 3D ----
using D3DVALUE = float;
inline constexpr DWORD DS3D_IMMEDIATE = 0;
inline constexpr DWORD DS3D_DEFERRED = 1;
inline constexpr DWORD DS3DMODE_NORMAL = 0;
inline constexpr DWORD DS3DMODE_HEADRELATIVE = 1;
inline constexpr DWORD DS3DMODE_DISABLE = 2;
inline constexpr D3DVALUE DS3D_DEFAULTMINDISTANCE = 1.0f;
inline constexpr D3DVALUE DS3D_DEFAULTMAXDISTANCE = 1000000000.0f;

// ---- records ----
// dwSize is 36 (with guid3DAlgorithm) or 20 (without), the sizes the callers write; the sizes of
// these two structures on this host are accepted as well.
struct DSBUFFERDESC {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  DWORD dwBufferBytes = 0;
  DWORD dwReserved = 0;
  LPWAVEFORMATEX lpwfxFormat = nullptr;
  GUID guid3DAlgorithm{};
};
struct DSBUFFERDESC1 {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  DWORD dwBufferBytes = 0;
  DWORD dwReserved = 0;
  LPWAVEFORMATEX lpwfxFormat = nullptr;
};
inline constexpr DWORD DSBUFFERDESC_SIZE = 36;
inline constexpr DWORD DSBUFFERDESC1_SIZE = 20;
using LPDSBUFFERDESC = DSBUFFERDESC*;
using LPCDSBUFFERDESC = const DSBUFFERDESC*;

inline constexpr DWORD DSCAPS_PRIMARYMONO = 0x1;
inline constexpr DWORD DSCAPS_PRIMARYSTEREO = 0x2;
inline constexpr DWORD DSCAPS_PRIMARY8BIT = 0x4;
inline constexpr DWORD DSCAPS_PRIMARY16BIT = 0x8;
inline constexpr DWORD DSCAPS_CONTINUOUSRATE = 0x10;
inline constexpr DWORD DSCAPS_EMULDRIVER = 0x20;
inline constexpr DWORD DSCAPS_SECONDARYMONO = 0x100;
inline constexpr DWORD DSCAPS_SECONDARYSTEREO = 0x200;
inline constexpr DWORD DSCAPS_SECONDARY8BIT = 0x400;
inline constexpr DWORD DSCAPS_SECONDARY16BIT = 0x800;

// dwSize must be sizeof(DSCAPS) / sizeof(DSBCAPS).
struct DSCAPS {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  DWORD dwMinSecondarySampleRate = 0;
  DWORD dwMaxSecondarySampleRate = 0;
  DWORD dwPrimaryBuffers = 0;
  DWORD dwMaxHwMixingAllBuffers = 0;
  DWORD dwFreeHwMixingAllBuffers = 0;
  DWORD dwMaxHw3DAllBuffers = 0;
  DWORD dwFreeHw3DAllBuffers = 0;
  DWORD dwTotalHwMemBytes = 0;
  DWORD dwFreeHwMemBytes = 0;
};
struct DSBCAPS {
  DWORD dwSize = 0;
  DWORD dwFlags = 0;
  DWORD dwBufferBytes = 0;
  DWORD dwUnlockTransferRate = 0;
  DWORD dwPlayCpuOverhead = 0;
};

struct DSBPOSITIONNOTIFY {
  DWORD dwOffset = 0;
  HANDLE hEventNotify = nullptr;
};

// ---- interface identifiers ----
inline constexpr GUID IID_IDirectSound = {0x279AFA83, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IDirectSoundBuffer = {0x279AFA85, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IDirectSound3DListener = {0x279AFA84, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IDirectSound3DBuffer = {0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IDirectSoundNotify = {0xB0210783, 0x89CD, 0x11D0, {0xAF, 0x08, 0x00, 0xA0, 0xC9, 0x25, 0xCD, 0x16}};

class IDirectSoundBuffer;

// ---- interfaces ----
class IDirectSound : public IUnknown {
 public:
  // A secondary buffer needs a PCM format (tag 1, 1 or 2 channels, 8 or 16 bits, 100 to 200000
  // samples per second, block alignment channels x bits / 8) and DSBSIZE_MIN..DSBSIZE_MAX bytes,
  // at least one block. DSBCAPS_PRIMARYBUFFER (0 bytes, no format) gives the one primary buffer.
  virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC desc, IDirectSoundBuffer** buffer, IUnknown* outer) = 0;
  virtual HRESULT GetCaps(DSCAPS* caps) = 0;
  // A new secondary buffer over the same sample memory, stopped at position 0, with the original's
  // format, controls, volume, pan and frequency, and no notifications.
  virtual HRESULT DuplicateSoundBuffer(IDirectSoundBuffer* original, IDirectSoundBuffer** duplicate) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
  virtual HRESULT Compact() = 0;
  virtual HRESULT Initialize(const GUID* device) = 0;
};
using LPDIRECTSOUND = IDirectSound*;

class IDirectSoundBuffer : public IUnknown {
 public:
  virtual HRESULT GetCaps(DSBCAPS* caps) = 0;
  // The play cursor: the byte of the buffer that plays next, moving with the mixed time. The
  // write cursor lies a little ahead of it while the buffer plays, on it while it is stopped.
  virtual HRESULT GetCurrentPosition(DWORD* play, DWORD* write) = 0;
  // With a null format, *written receives the bytes needed (18).
  virtual HRESULT GetFormat(LPWAVEFORMATEX format, DWORD sizeAllocated, DWORD* written) = 0;
  virtual HRESULT GetVolume(LONG* volume) = 0;
  virtual HRESULT GetPan(LONG* pan) = 0;
  virtual HRESULT GetFrequency(DWORD* frequency) = 0;
  virtual HRESULT GetStatus(DWORD* status) = 0;
  virtual HRESULT Initialize(IDirectSound* device, LPCDSBUFFERDESC desc) = 0;
  // Locks `bytes` from `offset` (from the write cursor with DSBLOCK_FROMWRITECURSOR, the whole
  // buffer with DSBLOCK_ENTIREBUFFER). A range past the end wraps: the first part runs to the end
  // of the buffer, the second starts at its beginning. Without room for the second part the lock
  // stops at the end of the buffer.
  virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* part1, DWORD* bytes1, LPVOID* part2, DWORD* bytes2,
                       DWORD flags) = 0;
  // Plays from the current position; a buffer without DSBPLAY_LOOPING stops by itself at its end
  // (its position then returns to 0). reserved must be 0. The primary buffer needs the looping flag.
  virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
  virtual HRESULT SetCurrentPosition(DWORD position) = 0;
  // The primary buffer's format (the mixer's; needs DSSCL_PRIORITY or above). Secondary buffers
  // answer DSERR_INVALIDCALL.
  virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;
  // Hundredths of a decibel: 0 full, -10000 silent. Needs DSBCAPS_CTRLVOLUME.
  virtual HRESULT SetVolume(LONG volume) = 0;
  // -10000..10000: a positive pan attenuates the left side by pan/100 dB, a negative one the right
  // side. Needs DSBCAPS_CTRLPAN.
  virtual HRESULT SetPan(LONG pan) = 0;
  // Samples per second to play at (DSBFREQUENCY_ORIGINAL: the format's). Needs DSBCAPS_CTRLFREQUENCY.
  virtual HRESULT SetFrequency(DWORD frequency) = 0;
  // Stops and keeps the position. Stopping a playing buffer signals its DSBPN_OFFSETSTOP events;
  // stopping a stopped one signals nothing.
  virtual HRESULT Stop() = 0;
  virtual HRESULT Unlock(LPVOID part1, DWORD bytes1, LPVOID part2, DWORD bytes2) = 0;
  virtual HRESULT Restore() = 0;
};
using LPDIRECTSOUNDBUFFER = IDirectSoundBuffer*;

// From a secondary buffer made with DSBCAPS_CTRLPOSITIONNOTIFY. Each event is signalled every
// time the play cursor reaches or passes its offset (on every lap of a looping buffer, in the
// order the offsets are passed); DSBPN_OFFSETSTOP events when the buffer stops (Stop of a playing
// buffer, or the end of a buffer played without looping, after the offsets passed on the way).
// Positions can be set only while the buffer is stopped; count 0 removes them.
class IDirectSoundNotify : public IUnknown {
 public:
  virtual HRESULT SetNotificationPositions(DWORD count, const DSBPOSITIONNOTIFY* positions) = 0;
};
using LPDIRECTSOUNDNOTIFY = IDirectSoundNotify*;

// From a secondary buffer made with DSBCAPS_CTRL3D (mono formats are placed; stereo ones keep
// their own channels and are attenuated only). DS3D_DEFERRED settings wait for the listener's
// CommitDeferredSettings.
class IDirectSound3DBuffer : public IUnknown {
 public:
  virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
  virtual HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
  virtual HRESULT SetConeOrientation(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
  virtual HRESULT SetMinDistance(D3DVALUE distance, DWORD apply) = 0;
  virtual HRESULT SetMaxDistance(D3DVALUE distance, DWORD apply) = 0;
  virtual HRESULT SetMode(DWORD mode, DWORD apply) = 0;
  virtual HRESULT GetMode(DWORD* mode) = 0;
};
using LPDIRECTSOUND3DBUFFER = IDirectSound3DBuffer*;

// From the primary buffer made with DSBCAPS_CTRL3D. Secondary buffers have none.
class IDirectSound3DListener : public IUnknown {
 public:
  virtual HRESULT SetPosition(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
  virtual HRESULT SetVelocity(D3DVALUE x, D3DVALUE y, D3DVALUE z, DWORD apply) = 0;
  virtual HRESULT SetOrientation(D3DVALUE frontX, D3DVALUE frontY, D3DVALUE frontZ, D3DVALUE topX, D3DVALUE topY,
                                 D3DVALUE topZ, DWORD apply) = 0;
  virtual HRESULT SetDistanceFactor(D3DVALUE factor, DWORD apply) = 0;
  virtual HRESULT SetRolloffFactor(D3DVALUE factor, DWORD apply) = 0;
  virtual HRESULT SetDopplerFactor(D3DVALUE factor, DWORD apply) = 0;
  virtual HRESULT CommitDeferredSettings() = 0;
};
using LPDIRECTSOUND3DLISTENER = IDirectSound3DListener*;

// Creates the device object on the default device (device must be null). Opens the audio output
// (SDL audio, initialised here) with the first object; DSERR_NODRIVER and a null object when
// there is no output. outer must be null.
HRESULT DirectSoundCreate(const GUID* device, IDirectSound** object, IUnknown* outer);

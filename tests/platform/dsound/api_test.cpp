// The calls' contracts: refused arguments answer their error codes, Lock wraps in two parts,
// the primary buffer keeps the output format, 3D settings place a sound, and the real audio
// device (SDL's dummy output when headless) moves the play cursor by itself.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/dsound/sound_fixture.h"
#include "platform/kernel/time.h"

namespace {

// Checks what the calls promise at their edges, in two groups. The SoundTest cases work on the
// fixture's device, whose mixer is run by hand, so samples and cursors can be compared with exact
// numbers. Two of them loop over a table of cases and name the row in a failure. The SoundDevice
// cases make their own device, wait in real time for the audio output and release what they made
// themselves. They check events, cursors and orderly shutdown across threads rather than sample
// values.
struct DescCase {
  const char* name;
  DWORD size;
  DWORD flags;
  DWORD bytes;
  // False passes a null format pointer, and the format member is then ignored.
  bool withFormat;
  WAVEFORMATEX format;
  HRESULT expected;
};

TEST_F(SoundTest, BufferDescriptionsAreChecked) {
  const WAVEFORMATEX good = Pcm(2, 16, 22050);
  WAVEFORMATEX adpcm = good;
  // Differs from the good format in its tag alone, so a refusal comes from the tag check.
  adpcm.wFormatTag = 2;
  WAVEFORMATEX misaligned = good;
  // Two 16-bit channels need 4 bytes a frame, so 2 contradicts the other members.
  misaligned.nBlockAlign = 2;
  // Refused rows expect DSERR_BADFORMAT when the format itself is unusable, and DSERR_INVALIDPARAM
  // when the size, the byte count or the presence of a format is wrong. Pcm derives matching
  // alignments, for example 2 * 24 / 8 = 6 for the 24-bit row, so that row does not fail for its
  // alignment instead.
  const std::vector<DescCase> cases = {
      {"full description", DSBUFFERDESC_SIZE, 0x101C0, 4096, true, good, DS_OK},
      {"short description", DSBUFFERDESC1_SIZE, 0x101E0, 16384, true, good, DS_OK},
      {"static 3D", DSBUFFERDESC_SIZE, 0x1F2, 400, true, Pcm(1, 8, 11025), DS_OK},
      {"host size", sizeof(DSBUFFERDESC), 0, 64, true, good, DS_OK},
      {"bad size", 28, 0, 64, true, good, DSERR_INVALIDPARAM},
      {"no format", DSBUFFERDESC_SIZE, 0, 64, false, good, DSERR_INVALIDPARAM},
      {"not PCM", DSBUFFERDESC_SIZE, 0, 64, true, adpcm, DSERR_BADFORMAT},
      {"24 bits", DSBUFFERDESC_SIZE, 0, 64, true, Pcm(2, 24, 22050), DSERR_BADFORMAT},
      {"three channels", DSBUFFERDESC_SIZE, 0, 64, true, Pcm(3, 16, 22050), DSERR_BADFORMAT},
      {"rate too low", DSBUFFERDESC_SIZE, 0, 64, true, Pcm(2, 16, 50), DSERR_BADFORMAT},
      {"block alignment", DSBUFFERDESC_SIZE, 0, 64, true, misaligned, DSERR_BADFORMAT},
      {"no bytes", DSBUFFERDESC_SIZE, 0, 0, true, good, DSERR_INVALIDPARAM},
      {"below one frame", DSBUFFERDESC_SIZE, 0, 2, true, Pcm(1, 16, 22050), DSERR_INVALIDPARAM},
      {"too large", DSBUFFERDESC_SIZE, 0, DSBSIZE_MAX + 1, true, good, DSERR_INVALIDPARAM},
      {"primary with bytes", DSBUFFERDESC_SIZE, DSBCAPS_PRIMARYBUFFER, 64, false, good, DSERR_INVALIDPARAM},
      {"primary with format", DSBUFFERDESC_SIZE, DSBCAPS_PRIMARYBUFFER, 0, true, good, DSERR_INVALIDPARAM},
  };
  for (const DescCase& c : cases) {
    SCOPED_TRACE(c.name);
    WAVEFORMATEX f = c.format;
    DSBUFFERDESC desc;
    desc.dwSize = c.size;
    desc.dwFlags = c.flags;
    desc.dwBufferBytes = c.bytes;
    desc.lpwfxFormat = c.withFormat ? &f : nullptr;
    // Starts non-null so that the check below proves a refused call writes null into the out
    // pointer.
    IDirectSoundBuffer* b = reinterpret_cast<IDirectSoundBuffer*>(1);
    EXPECT_EQ(ds_->CreateSoundBuffer(&desc, &b, nullptr), c.expected);
    EXPECT_EQ(b != nullptr, c.expected == DS_OK);
    if (b) b->Release();
  }
  IDirectSoundBuffer* b = nullptr;
  EXPECT_EQ(ds_->CreateSoundBuffer(nullptr, &b, nullptr), DSERR_INVALIDPARAM);
  EXPECT_EQ(ds_->CreateSoundBuffer(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
  EXPECT_EQ(ds_->DuplicateSoundBuffer(nullptr, &b), DSERR_INVALIDPARAM);
  // A null window is accepted elsewhere with a real level, so it is the level 0 that is refused
  // here.
  EXPECT_EQ(ds_->SetCooperativeLevel(nullptr, 0), DSERR_INVALIDPARAM);
  // SetUp passes the same two null arguments beside a valid out pointer and succeeds, which leaves
  // the missing out pointer as the reason.
  EXPECT_EQ(DirectSoundCreate(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
}

// One call that must be refused and its error. The rows run on the same buffer one after another,
// so a row that changed it would disturb the later rows and the final state checks.
struct CallCase {
  const char* name;
  // Some rows capture the test's locals by reference, so those locals must live as long as the
  // table is used.
  std::function<HRESULT(IDirectSoundBuffer*)> call;
  HRESULT expected;
};

TEST_F(SoundTest, BufferCallsRefuseBadArguments) {
  IDirectSoundBuffer* b = Make(Pcm(2, 16, 22050), 1000);
  // Made with flags 0, without the volume, pan and frequency controls that the other buffer has.
  IDirectSoundBuffer* bare = Make(Pcm(2, 16, 22050), 1000, 0);
  DWORD d = 0;
  LONG l = 0;
  LPVOID p = nullptr;
  // Serves two rows: as a format, where the answer must be about the kind of buffer and not about
  // the zeroed contents, and as memory that does not belong to the buffer, for Unlock.
  WAVEFORMATEX f{};
  // The numeric rows lie just outside a limit. Offsets in the 1000-byte buffer run from 0 to 999,
  // so position 1000 and a lock at 1000 are refused, and so is a lock of 1001 bytes, although a
  // lock may wrap. The format row offers 16 bytes where 18 are needed.
  const std::vector<CallCase> cases = {
      {"volume above 0", [](auto* x) { return x->SetVolume(1); }, DSERR_INVALIDPARAM},
      {"volume below -10000", [](auto* x) { return x->SetVolume(-10001); }, DSERR_INVALIDPARAM},
      {"pan beyond right", [](auto* x) { return x->SetPan(10001); }, DSERR_INVALIDPARAM},
      {"frequency too low", [](auto* x) { return x->SetFrequency(99); }, DSERR_INVALIDPARAM},
      {"frequency too high", [](auto* x) { return x->SetFrequency(200001); }, DSERR_INVALIDPARAM},
      {"position past the end", [](auto* x) { return x->SetCurrentPosition(1000); }, DSERR_INVALIDPARAM},
      {"play reserved", [](auto* x) { return x->Play(1, 0, 0); }, DSERR_INVALIDPARAM},
      {"format of a secondary", [&](auto* x) { return x->SetFormat(&f); }, DSERR_INVALIDCALL},
      {"format too small", [&](auto* x) { return x->GetFormat(&f, 16, &d); }, DSERR_INVALIDPARAM},
      {"no status out", [](auto* x) { return x->GetStatus(nullptr); }, DSERR_INVALIDPARAM},
      {"no cursor out", [](auto* x) { return x->GetCurrentPosition(nullptr, nullptr); }, DSERR_INVALIDPARAM},
      {"caps size", [](auto* x) { DSBCAPS c; c.dwSize = 4; return x->GetCaps(&c); }, DSERR_INVALIDPARAM},
      {"lock nothing", [&](auto* x) { return x->Lock(0, 0, &p, &d, nullptr, nullptr, 0); }, DSERR_INVALIDPARAM},
      {"lock too much", [&](auto* x) { return x->Lock(0, 1001, &p, &d, nullptr, nullptr, 0); }, DSERR_INVALIDPARAM},
      {"lock past the end", [&](auto* x) { return x->Lock(1000, 4, &p, &d, nullptr, nullptr, 0); }, DSERR_INVALIDPARAM},
      {"lock without out", [](auto* x) { return x->Lock(0, 4, nullptr, nullptr, nullptr, nullptr, 0); }, DSERR_INVALIDPARAM},
      {"unlock foreign memory", [&](auto* x) { return x->Unlock(&f, 4, nullptr, 0); }, DSERR_INVALIDPARAM},
      {"unlock null", [](auto* x) { return x->Unlock(nullptr, 0, nullptr, 0); }, DSERR_INVALIDPARAM},
      {"query without out", [](auto* x) { return x->QueryInterface(IID_IDirectSound3DBuffer, nullptr); }, E_POINTER},
      {"no 3D controls", [&](auto* x) { return x->QueryInterface(IID_IDirectSound3DBuffer, &p); }, E_NOINTERFACE},
      {"no listener on a secondary", [&](auto* x) { return x->QueryInterface(IID_IDirectSound3DListener, &p); }, E_NOINTERFACE},
  };
  for (const CallCase& c : cases) EXPECT_EQ(c.call(b), c.expected) << c.name;
  // The values sent to this buffer are within range, so the missing control flag is the reason for
  // the refusal. Reading the volume needs the flag as well.
  EXPECT_EQ(bare->SetVolume(-100), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(bare->SetPan(100), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(bare->SetFrequency(11025), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(bare->GetVolume(&l), DSERR_CONTROLUNAVAIL);
  // Nothing refused changed the buffer.
  EXPECT_EQ(Status(b), 0u);
  // Still 0, so neither the refused position nor the refused Play moved the cursor.
  EXPECT_EQ(Cursor(b), 0u);
  b->GetVolume(&l);
  EXPECT_EQ(l, 0);
}

// The first lock yields the address of the buffer's start, and the later parts are compared with
// it.
TEST_F(SoundTest, LockAcrossTheEndReturnsTwoParts) {
  IDirectSoundBuffer* b = Make(Pcm(2, 16, kOutputRate), 1000);
  LPVOID base = nullptr, p1 = nullptr, p2 = nullptr;
  DWORD n0 = 0, n1 = 0, n2 = 0;
  // With the entire-buffer flag the size argument of 0 does not count; without the flag a lock of
  // 0 bytes is refused.
  ASSERT_EQ(b->Lock(0, 0, &base, &n0, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
  EXPECT_EQ(n0, 1000u);
  b->Unlock(base, n0, nullptr, 0);
  // 800 + 400 runs 200 bytes past the end of 1000, so 200 bytes lie before the end and 200
  // continue at the start.
  ASSERT_EQ(b->Lock(800, 400, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(p1, static_cast<char*>(base) + 800);
  EXPECT_EQ(n1, 200u);
  EXPECT_EQ(p2, base);
  EXPECT_EQ(n2, 200u);
  EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  // The lock succeeds but covers fewer bytes than asked for, so a caller must write by the
  // returned count.
  ASSERT_EQ(b->Lock(800, 400, &p1, &n1, nullptr, nullptr, 0), DS_OK);  // no room for a second part
  EXPECT_EQ(n1, 200u);
  // The second pair still holds the values of the wrapped lock above, so the checks below show
  // that they are reset.
  ASSERT_EQ(b->Lock(100, 400, &p1, &n1, &p2, &n2, 0), DS_OK);  // no wrap: no second part
  EXPECT_EQ(n1, 400u);
  EXPECT_EQ(p2, nullptr);
  EXPECT_EQ(n2, 0u);
  // From the write cursor: at the play cursor while stopped.
  b->SetCurrentPosition(500);
  // The offset argument of 0 is not used. From byte 500 there are 500 bytes to the end, so 100 of
  // the 600 wrap.
  ASSERT_EQ(b->Lock(0, 600, &p1, &n1, &p2, &n2, DSBLOCK_FROMWRITECURSOR), DS_OK);
  EXPECT_EQ(p1, static_cast<char*>(base) + 500);
  EXPECT_EQ(n2, 100u);
  // Writes through a lock while playing are heard from the unlock on, not before: the mixer
  // never reads bytes another thread is writing.
  Write16(b, {0, 0, 0, 0});
  b->SetCurrentPosition(0);
  b->Play(0, 0, DSBPLAY_LOOPING);
  ASSERT_EQ(b->Lock(4, 4, &p1, &n1, nullptr, nullptr, 0), DS_OK);
  // Byte 4 is the start of frame 1, so this left sample appears at index 2 of two mixed stereo
  // frames.
  static_cast<int16_t*>(p1)[0] = 1234;
  EXPECT_EQ(Mix(2)[2], 0);
  ASSERT_EQ(b->Unlock(p1, n1, nullptr, 0), DS_OK);
  // The mix above has already gone past frame 1; rewinding lets the next one play it again.
  b->SetCurrentPosition(0);
  EXPECT_EQ(Mix(2)[2], 1234);
}

// Relies on the priority level that SetUp chose, since SetFormat is refused once the level drops
// to normal near the end.
TEST_F(SoundTest, PrimaryBufferHoldsTheOutputFormat) {
  DSBUFFERDESC desc;
  desc.dwSize = DSBUFFERDESC_SIZE;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
  Held<IDirectSoundBuffer> primary, again;
  ASSERT_EQ(ds_->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
  ASSERT_EQ(ds_->CreateSoundBuffer(&desc, &again, nullptr), DS_OK);
  // Both creations answer the same object, yet each holder releases a reference of its own.
  EXPECT_EQ(primary.get(), again.get());
  // The primary buffer accepts Play with the looping flag and refuses it without.
  EXPECT_EQ(primary->Play(0, 0, 0), DSERR_INVALIDPARAM);
  ASSERT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  WAVEFORMATEX wanted = Pcm(2, 16, 22050);
  ASSERT_EQ(primary->SetFormat(&wanted), DS_OK);
  WAVEFORMATEX got{};
  DWORD written = 0;
  // A null format with size 0 asks how many bytes are needed.
  ASSERT_EQ(primary->GetFormat(nullptr, 0, &written), DS_OK);
  EXPECT_EQ(written, 18u);
  ASSERT_EQ(primary->GetFormat(&got, sizeof got, &written), DS_OK);
  EXPECT_EQ(got.nSamplesPerSec, 22050u);
  // 22050 frames a second of 4 bytes each.
  EXPECT_EQ(got.nAvgBytesPerSec, 88200u);
  EXPECT_EQ(got.nBlockAlign, 4);
  WAVEFORMATEX bad = Pcm(2, 12, 22050);
  EXPECT_EQ(primary->SetFormat(&bad), DSERR_BADFORMAT);
  LPVOID p = nullptr;
  DWORD n = 0;
  EXPECT_NE(primary->Lock(0, 4, &p, &n, nullptr, nullptr, 0), DS_OK);
  IDirectSoundBuffer* copy = nullptr;
  EXPECT_EQ(ds_->DuplicateSoundBuffer(primary.get(), &copy), DSERR_INVALIDCALL);
  EXPECT_EQ(copy, nullptr);

  ASSERT_EQ(ds_->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
  EXPECT_EQ(primary->SetFormat(&wanted), DSERR_PRIOLEVELNEEDED);
  DSCAPS caps;
  // The caller states the structure's size before the call; the buffer's GetCaps above refuses a
  // wrong one.
  caps.dwSize = sizeof caps;
  ASSERT_EQ(ds_->GetCaps(&caps), DS_OK);
  EXPECT_TRUE(caps.dwFlags & DSCAPS_SECONDARY16BIT);
  EXPECT_EQ(caps.dwMaxSecondarySampleRate, DSBFREQUENCY_MAX);
}

TEST_F(SoundTest, NoSoundDeviceLeavesNoObject) {
  // The switch outlives this test, so it must be turned off again or later tests could not create
  // a device. The fixture's own device was made before it was set.
  platform::testing::RefuseSoundDevice(true);
  IDirectSound* none = reinterpret_cast<IDirectSound*>(1);
  // Expectations, not assertions, are used here, so that a failure still reaches the line that
  // turns the refusal off.
  EXPECT_EQ(DirectSoundCreate(nullptr, &none, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(none, nullptr);
  platform::testing::RefuseSoundDevice(false);
}

// A constant level plays in a loop, so each mixed frame shows directly the gain that the current
// placement gives to either side.
TEST_F(SoundTest, ThreeDimensionalPlacement) {
  DSBUFFERDESC desc;
  desc.dwSize = DSBUFFERDESC_SIZE;
  desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
  Held<IDirectSoundBuffer> primary;
  ASSERT_EQ(ds_->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
  Held<IDirectSound3DListener> listener;
  ASSERT_EQ(primary->QueryInterface(IID_IDirectSound3DListener, reinterpret_cast<void**>(&listener)), DS_OK);

  // Mono at the output rate, 8 bytes or 4 frames long; the flags are those of the static 3D row in
  // the description table.
  IDirectSoundBuffer* b = Make(Pcm(1, 16, kOutputRate), 8, 0x1F2);
  Write16(b, {20000, 20000, 20000, 20000});
  Held<IDirectSound3DBuffer> b3d;
  ASSERT_EQ(b->QueryInterface(IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&b3d)), DS_OK);
  b->Play(0, 0, DSBPLAY_LOOPING);
  auto heard = [] {
    std::vector<int16_t> out = Mix(1);
    return std::pair<int, int>(out[0], out[1]);
  };
  EXPECT_EQ(heard(), std::make_pair(20000, 20000));  // at the listener
  // Deferred settings wait for the listener's commit, so the next frame must still have the old
  // gains.
  ASSERT_EQ(b3d->SetPosition(0, 0, 4, DS3D_DEFERRED), DS_OK);
  EXPECT_EQ(heard(), std::make_pair(20000, 20000));  // not yet committed
  ASSERT_EQ(listener->CommitDeferredSettings(), DS_OK);
  EXPECT_NEAR(heard().first, 5000, 1);  // 4 units ahead: a quarter
  // At 2 units the level is 20000 / 2 = 10000, and the far side gets 10000 * 10^(-10/20), about
  // 3162.
  ASSERT_EQ(b3d->SetPosition(2, 0, 0, DS3D_IMMEDIATE), DS_OK);  // to the right: left 10 dB softer
  auto [left, right] = heard();
  EXPECT_NEAR(right, 10000, 1);
  EXPECT_NEAR(left, 10000 * std::pow(10.0, -0.5), 1);
  // Front points along negative z with the top unchanged, so the source at positive x is now on
  // the left, which gets the full 10000.
  ASSERT_EQ(listener->SetOrientation(0, 0, -1, 0, 1, 0, DS3D_IMMEDIATE), DS_OK);  // turned round
  EXPECT_NEAR(heard().first, 10000, 1);
  // With 3D processing disabled the position no longer counts and the full level returns.
  ASSERT_EQ(b3d->SetMode(DS3DMODE_DISABLE, DS3D_IMMEDIATE), DS_OK);
  EXPECT_EQ(heard(), std::make_pair(20000, 20000));
  EXPECT_EQ(b3d->SetPosition(NAN, 0, 0, DS3D_IMMEDIATE), DSERR_INVALIDPARAM);
  EXPECT_EQ(b3d->SetMinDistance(0, DS3D_IMMEDIATE), DSERR_INVALIDPARAM);
  EXPECT_EQ(b3d->SetMode(7, DS3D_IMMEDIATE), DSERR_INVALIDPARAM);
  // The last argument is neither the immediate nor the deferred constant.
  EXPECT_EQ(b3d->SetPosition(0, 0, 0, 5), DSERR_INVALIDPARAM);
}

TEST(SoundDevice, TheAudioOutputMovesThePlayCursor) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // headless unless a driver was chosen
  IDirectSound* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
  IDirectSoundBuffer* b = nullptr;
  // 88200 bytes last one second at 22050 Hz in 4-byte frames, so the cursor is still on its first
  // lap when it is read soon after the mark.
  ASSERT_EQ(CreateBuffer(ds, Pcm(2, 16, 22050), 88200, kAllControls, &b), DS_OK);
  HANDLE mark = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  DSBPOSITIONNOTIFY at[1] = {{2000, mark}};
  IDirectSoundNotify* notify = nullptr;
  ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
  // Must come before Play, because positions cannot be changed while the buffer plays.
  ASSERT_EQ(notify->SetNotificationPositions(1, at), DS_OK);
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(WaitForSingleObject(mark, 3000), WAIT_OBJECT_0);  // 23 ms of sound in
  DWORD play = 0, write = 0;
  b->GetCurrentPosition(&play, &write);
  EXPECT_GE(play, 2000u);
  EXPECT_NE(play, write);  // the write cursor runs ahead while playing
  b->Stop();
  notify->Release();
  b->Release();
  ds->Release();
  // Closed last, when the buffer that signals the event has been stopped and released.
  CloseHandle(mark);
}

// The game thread changes and replaces buffers while a worker locks and reads cursors, all
// while the audio thread mixes: nothing may be used after it is freed (run under the sanitizers).
TEST(SoundDevice, CallsFromSeveralThreadsWhileTheOutputMixes) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  IDirectSound* ds = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
  // 4096 bytes are 1024 frames, about 23 ms, so a buffer released after the short sleep below has
  // usually not reached its end.
  auto make = [ds] {
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(CreateBuffer(ds, Pcm(2, 16, 44100), 4096, kAllControls, &b), DS_OK);
    return b;
  };
  IDirectSoundBuffer* shared = make();
  shared->Play(0, 0, DSBPLAY_LOOPING);
  // The worker locks the playing buffer without writing into it (its memory is the mixer's
  // while it plays) and writes through the locks of a buffer of its own that does not play.
  IDirectSoundBuffer* own = make();
  struct Ctx {
    IDirectSoundBuffer* buffer;
    IDirectSoundBuffer* own;
    // Atomic because this thread sets it while the worker reads it.
    std::atomic<bool> stop{false};
  } ctx{shared, own};
  // The lambda captures nothing, so that it converts to a plain thread function, and its state
  // arrives through the pointer. That state is on this test's stack, so the worker must end before
  // the test returns.
  HANDLE worker = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        Ctx* c = static_cast<Ctx*>(p);
        while (!c->stop) {
          LPVOID p1 = nullptr, p2 = nullptr;
          DWORD n1 = 0, n2 = 0, play = 0, write = 0;
          if (c->buffer->Lock(1024, 2048, &p1, &n1, &p2, &n2, 0) == DS_OK) c->buffer->Unlock(p1, n1, p2, n2);
          if (c->own->Lock(1024, 2048, &p1, &n1, &p2, &n2, 0) == DS_OK) {
            // Bytes 1024 to 3071 lie inside the 4096-byte buffer, so there is no second part to
            // fill.
            std::memset(p1, 1, n1);
            c->own->Unlock(p1, n1, p2, n2);
          }
          c->buffer->GetCurrentPosition(&play, &write);
        }
        return 0;
      },
      &ctx, 0, nullptr);
  const DWORD end = GetTickCount() + 200;
  for (int i = 0; GetTickCount() < end; ++i) {
    IDirectSoundBuffer* b = make();
    b->Play(0, 0, i % 2 ? DSBPLAY_LOOPING : 0);
    // Volumes run from 0 to -990 and pans from -1000 to 1000, all within the accepted ranges.
    shared->SetVolume(-(i % 100) * 10);
    shared->SetPan((i % 21 - 10) * 100);
    if (i % 3 == 0) {
      shared->Stop();
      shared->Play(0, 0, DSBPLAY_LOOPING);
    }
    Sleep(1);
    b->Release();  // often while it plays
  }
  // The worker must see this and finish before the buffers it uses are released below.
  ctx.stop = true;
  EXPECT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
  CloseHandle(worker);
  own->Release();
  shared->Release();
  ds->Release();
}

}  // namespace

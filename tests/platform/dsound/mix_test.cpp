// What the mixer makes of a buffer: samples as written, volume and pan, looping and one-shot
// ends, resampling, shared data of duplicates, and no allocation while mixing.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/dsound/sound_fixture.h"

namespace {

// Writes known samples into buffers, runs the mixer by hand and compares the output. Output frames
// are interleaved, so index 2 * i is the left sample of frame i and 2 * i + 1 the right one. Where
// a buffer has the output rate and its frequency is unchanged, one of its frames makes one output
// frame, so cursors can be worked out by hand. The global new and delete are replaced for the
// whole program this is linked into, and these two atomics let the last test count allocations
// made on any thread during a chosen stretch.
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};

}  // namespace

void* operator new(size_t size) {
  if (countAllocations) ++allocations;
  // malloc(0) may return null, which would look like a failure, so an empty request asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single form, so an array allocation is counted once.
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (countAllocations) ++allocations;
  // Failure is reported as null here, since this form must not throw.
  return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// The replaced forms of new take their memory from malloc, so these forms of delete must return it
// with free. Frees are not counted.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

struct FormatCase {
  const char* name;
  WORD channels;
  WORD bits;
  std::vector<uint8_t> bytes;     // whole frames
  std::vector<int16_t> expected;  // the frames as stereo output
};

TEST_F(SoundTest, SamplesComeOutAsWritten) {
  // 16-bit samples are stored low byte first, so 0x34 0x12 is 0x1234. 8-bit samples are unsigned
  // around 0x80 and scaled by 256: 0xFF gives 127 * 256 and 0x40 gives -64 * 256. A mono sample
  // appears on both sides.
  const std::vector<FormatCase> cases = {
      {"16-bit stereo", 2, 16, {0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F, 0xFF, 0xFF}, {0x1234, -32768, 32767, -1}},
      {"16-bit mono", 1, 16, {0x10, 0x00, 0x00, 0xC0}, {16, 16, -16384, -16384}},
      {"8-bit mono", 1, 8, {0x00, 0xFF, 0x80, 0x81}, {-32768, -32768, 127 * 256, 127 * 256, 0, 0, 256, 256}},
      {"8-bit stereo", 2, 8, {0x80, 0x81, 0x7F, 0x40}, {0, 256, -256, -64 * 256}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectSoundBuffer* b = Make(Pcm(c.channels, c.bits, kOutputRate), static_cast<DWORD>(c.bytes.size()));
    ASSERT_NE(b, nullptr);
    Write(b, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
    const size_t frames = c.expected.size() / 2;
    // Two frames more than the buffer holds, to show that silence follows the end.
    std::vector<int16_t> out = Mix(frames + 2);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 2 * frames), c.expected);
    EXPECT_EQ(std::vector<int16_t>(out.begin() + 2 * frames, out.end()), std::vector<int16_t>(4, 0));  // ended
    EXPECT_EQ(Status(b), 0u);
  }
}

// Silence is 0x80 in an 8-bit buffer but 0 in a 16-bit one; a zero-filled 8-bit buffer would play
// as -32768.
TEST_F(SoundTest, NewBuffersHoldSilence) {
  IDirectSoundBuffer* b8 = Make(Pcm(1, 8, kOutputRate), 16);
  IDirectSoundBuffer* b16 = Make(Pcm(1, 16, kOutputRate), 16);
  LPVOID p = nullptr;
  DWORD n = 0;
  ASSERT_EQ(b8->Lock(0, 16, &p, &n, nullptr, nullptr, 0), DS_OK);
  EXPECT_EQ(static_cast<uint8_t*>(p)[5], 0x80);
  b8->Unlock(p, n, nullptr, 0);
  b8->Play(0, 0, DSBPLAY_LOOPING);
  b16->Play(0, 0, DSBPLAY_LOOPING);
  EXPECT_EQ(Mix(8), std::vector<int16_t>(16, 0));
}

// A setting v in hundredths of a decibel is a gain of 10^(v / 2000), so -600 gives 10^-0.3, about
// 0.501.
struct GainCase {
  LONG volume;
  LONG pan;
  double left;  // expected gains
  double right;
};

TEST_F(SoundTest, VolumeAndPanInHundredthsOfADecibel) {
  // Volume and pan multiply: in the last row the volume gives 0.1 on both sides and the pan
  // another 0.1 on the left, so 0.01 and 0.1. The extreme settings of 10000 are expected as
  // silence.
  const std::vector<GainCase> cases = {
      {0, 0, 1.0, 1.0},
      {-600, 0, 0.501187, 0.501187},
      {-2000, 0, 0.1, 0.1},
      {-5000, 0, 0.0031623, 0.0031623},  // the game's volume 50 of 100
      {-10000, 0, 0.0, 0.0},
      {0, 1000, 0.316228, 1.0},   // right: the left side loses 10 dB
      {0, -2000, 1.0, 0.1},       // left: the right side loses 20 dB
      {0, 10000, 0.0, 1.0},
      {0, -10000, 1.0, 0.0},
      {-2000, 2000, 0.01, 0.1},
  };
  // A high level makes small gain errors visible against the tolerance of one sample step.
  constexpr int16_t kLevel = 30000;
  IDirectSoundBuffer* b = Make(Pcm(1, 16, kOutputRate), 64);
  Write16(b, std::vector<int16_t>(32, kLevel));
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  for (const GainCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " / " << c.pan);
    ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(b->SetPan(c.pan), DS_OK);
    std::vector<int16_t> out = Mix(4);
    // Indices 6 and 7 are the two sides of the fourth mixed frame.
    EXPECT_NEAR(out[6], kLevel * c.left, 1.0);
    EXPECT_NEAR(out[7], kLevel * c.right, 1.0);
    // Starts at 1, which no row uses, so a getter that wrote nothing would be noticed.
    LONG volume = 1, pan = 1;
    b->GetVolume(&volume);
    b->GetPan(&pan);
    EXPECT_EQ(volume, c.volume);
    EXPECT_EQ(pan, c.pan);
  }
}

TEST_F(SoundTest, StereoPanAttenuatesOneChannelAndMixesAddAndClip) {
  IDirectSoundBuffer* a = Make(Pcm(2, 16, kOutputRate), 8);
  IDirectSoundBuffer* b = Make(Pcm(2, 16, kOutputRate), 8);
  Write16(a, {20000, 1000, 20000, 1000});
  Write16(b, {20000, -3000, 20000, -3000});
  // Leaves the left side at full level, so the left sum is 20000 + 20000, while the right side is
  // left to the other buffer's -3000.
  a->SetPan(-10000);  // right side silent
  a->Play(0, 0, DSBPLAY_LOOPING);
  b->Play(0, 0, DSBPLAY_LOOPING);
  std::vector<int16_t> out = Mix(2);
  EXPECT_EQ(out[0], 32767);  // 40000 clipped
  EXPECT_EQ(out[1], -3000);
}

TEST_F(SoundTest, LoopingWrapsAndOneShotStops) {
  std::vector<int16_t> ramp(100);
  // Each frame has its own value, so a sample tells which frame was played.
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<int16_t>(i * 10);
  IDirectSoundBuffer* loop = Make(Pcm(1, 16, kOutputRate), 200);
  Write16(loop, ramp);
  ASSERT_EQ(loop->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  std::vector<int16_t> out = Mix(250);
  for (int i = 0; i < 250; ++i) ASSERT_EQ(out[2 * i], ramp[i % 100]) << i;
  EXPECT_EQ(Cursor(loop), 100u);  // frame 50 of the third lap
  EXPECT_EQ(Status(loop), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // Otherwise this buffer would go on sounding in the output checked for the one-shot buffer.
  loop->Stop();

  IDirectSoundBuffer* once = Make(Pcm(1, 16, kOutputRate), 200);
  Write16(once, ramp);
  ASSERT_EQ(once->SetCurrentPosition(120), DS_OK);  // frame 60
  ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Status(once), DSBSTATUS_PLAYING);
  // 40 frames remain from frame 60, so the last 10 of these 50 must be silent.
  out = Mix(50);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(out[2 * i], ramp[60 + i]);
  for (int i = 40; i < 50; ++i) ASSERT_EQ(out[2 * i], 0);
  EXPECT_EQ(Status(once), 0u);
  EXPECT_EQ(Cursor(once), 0u);  // back at the start, so that a new Play plays it all
  ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Mix(1)[0], ramp[0]);
}

TEST_F(SoundTest, StopKeepsThePositionAndPlayResumesThere) {
  std::vector<int16_t> ramp(50);
  // Starts at 1 so that no sample can be taken for silence.
  for (int i = 0; i < 50; ++i) ramp[i] = static_cast<int16_t>(i + 1);
  IDirectSoundBuffer* b = Make(Pcm(1, 16, kOutputRate), 100);
  Write16(b, ramp);
  b->Play(0, 0, 0);
  Mix(10);
  b->Stop();
  // 10 mono frames of 2 bytes.
  EXPECT_EQ(Cursor(b), 20u);
  EXPECT_EQ(Mix(3), std::vector<int16_t>(6, 0));
  b->Play(0, 0, 0);
  // Frame 10 holds 11, so neither the stop nor the silent mix in between moved the position.
  EXPECT_EQ(Mix(1)[0], 11);
}

TEST_F(SoundTest, FrequencyChangeResamples) {
  std::vector<int16_t> ramp(400);
  // Steps of 16 keep midpoints whole: output frame 3 at half speed is (16 + 32) / 2 = 24.
  for (int i = 0; i < 400; ++i) ramp[i] = static_cast<int16_t>(i * 16);
  IDirectSoundBuffer* b = Make(Pcm(1, 16, kOutputRate), 800);
  Write16(b, ramp);
  b->Play(0, 0, DSBPLAY_LOOPING);

  ASSERT_EQ(b->SetFrequency(2 * kOutputRate), DS_OK);  // twice as fast: every other frame
  std::vector<int16_t> out = Mix(50);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(out[2 * i], ramp[2 * i]) << i;
  // 50 output frames at double speed use 100 buffer frames of 2 bytes.
  EXPECT_EQ(Cursor(b), 200u);

  b->SetCurrentPosition(0);
  ASSERT_EQ(b->SetFrequency(kOutputRate / 2), DS_OK);  // half speed: frames and their midpoints
  out = Mix(50);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(out[2 * i], (i % 2) ? (ramp[i / 2] + ramp[i / 2 + 1]) / 2 : ramp[i / 2]) << i;
  // 50 output frames at half speed use 25 buffer frames of 2 bytes.
  EXPECT_EQ(Cursor(b), 50u);

  DWORD frequency = 0;
  // Restores the rate of the buffer's format, and GetFrequency then reports that rate rather than
  // the constant.
  ASSERT_EQ(b->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  b->GetFrequency(&frequency);
  EXPECT_EQ(frequency, kOutputRate);

  // A buffer recorded at 22050 Hz advances half a frame per output frame.
  IDirectSoundBuffer* slow = Make(Pcm(2, 16, 22050), 4 * 1000);
  slow->Play(0, 0, DSBPLAY_LOOPING);
  // Only the cursor matters here, so the mixer is stepped without collecting its output.
  platform::testing::StepAudio(882);
  EXPECT_EQ(Cursor(slow), 441u * 4);
}

TEST_F(SoundTest, DuplicatesShareDataButNotState) {
  IDirectSoundBuffer* original = Make(Pcm(1, 16, kOutputRate), 8);
  Held<IDirectSoundBuffer> copy;
  ASSERT_EQ(ds_->DuplicateSoundBuffer(original, &copy), DS_OK);
  Write16(original, {100, 200, 300, 400});  // written after the duplication
  // The silent volume belongs to the original alone; the copy is heard at full level below.
  original->SetVolume(-10000);
  original->Play(0, 0, DSBPLAY_LOOPING);
  Mix(1);
  EXPECT_EQ(Status(copy.get()), 0u);
  EXPECT_EQ(Cursor(copy.get()), 0u);
  copy->Play(0, 0, 0);
  // The original is the first buffer the fixture recorded. It must leave the list before it is
  // released by hand, or TearDown would release it a second time.
  buffers_.erase(buffers_.begin());
  original->Release();  // the duplicate keeps the sample memory
  EXPECT_EQ(Mix(5), (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 400, 400, 0, 0}));

  LONG volume = 0;
  Held<IDirectSoundBuffer> second;
  ASSERT_EQ(ds_->DuplicateSoundBuffer(copy.get(), &second), DS_OK);
  copy->SetVolume(-1234);
  second->GetVolume(&volume);
  EXPECT_EQ(volume, 0);
}

TEST_F(SoundTest, MixingAllocatesNothing) {
  for (int i = 0; i < 8; ++i) {
    // Varies channels, sample size and rate, so that several conversion paths run while
    // allocations are counted.
    IDirectSoundBuffer* b = Make(Pcm(static_cast<WORD>(1 + i % 2), static_cast<WORD>(i < 4 ? 16 : 8), 11025 * (1 + i % 4)), 4000);
    DSBPOSITIONNOTIFY at[2] = {{1000, Event()}, {DSBPN_OFFSETSTOP, Event()}};
    Held<IDirectSoundNotify> notify;
    ASSERT_EQ(b->QueryInterface(IID_IDirectSoundNotify, reinterpret_cast<void**>(&notify)), DS_OK);
    ASSERT_EQ(notify->SetNotificationPositions(2, at), DS_OK);
    b->SetVolume(-300 * i);
    // Buffers 0, 3 and 6 play once. Number 0 holds 2000 frames at 11025 Hz, which last 8000 output
    // frames, so its end and stop event fall in the counted stretch.
    b->Play(0, 0, i % 3 ? DSBPLAY_LOOPING : 0);
  }
  platform::testing::StepAudio(2000);  // first signals: the kernel's one-time set-up of its wait lock
  allocations = 0;
  countAllocations = true;
  // Stepping is used because Mix would build a vector and be counted itself.
  platform::testing::StepAudio(kOutputRate);
  // Turned off before the check, so that allocations by the test framework do not count.
  countAllocations = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace

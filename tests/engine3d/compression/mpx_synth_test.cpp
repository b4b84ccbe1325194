// Subband synthesis: the DCT forms against their formula, the window's rounding, clipping and
// layouts, ring handling, and the whole filterbank against the standard's direct definition.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "engine3d/compression/mpx/mpxcompressor.h"
#include "engine3d/compression/mpx/mpxdecoder.h"
#include "engine3d/compression/mpx/mpxwide.h"
#include "mpx_support.h"

namespace {

// The reset follows the initialisation, and a fresh context starts with its ring at index 0. Tests
// that compare several outputs take one context for each, because the ring keeps earlier slots and
// would mix them into the next output.
std::unique_ptr<MpegAudioContext> NewContext() {
  auto c = std::make_unique<MpegAudioContext>();
  MpegContextInit(c.get());
  MpegSynthesisReset(c.get());
  return c;
}

using DctFn = void (*)(const MpegAudioContext*, const float*, float*);

// Compares each fast transform with the plain sum of x[n] * cos(pi * (2n + 1) * m / 2N), worked in
// double. The inputs reach 1000 in size, so the float results are held to an absolute 0.05.
TEST(MpxSynthesis, DctFormsMatchTheirFormula) {
  struct Case { DctFn fn; int n; int form; };  // form 0 consecutive, 1 every second, 2 pair mean
  const Case cases[] = {{MpegDct32, 32, 0}, {MpegDct32Dual, 32, 1}, {MpegDct32DualMono, 32, 2},
                        {MpegDct16, 16, 0}, {MpegDct16Dual, 16, 1}, {MpegDct16DualMono, 16, 2},
                        {MpegDct8, 8, 0},   {MpegDct8Dual, 8, 1},   {MpegDct8DualMono, 8, 2}};
  auto c = NewContext();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> d(-1000, 1000);
  for (const Case& k : cases) {
    for (int trial = 0; trial < 5; ++trial) {
      // The paired forms read two floats per point: with 32 points the last pair is in[62] and
      // in[63].
      float in[64], out[32];
      for (float& v : in) v = d(rng);
      k.fn(c.get(), in, out);
      for (int m = 0; m < k.n; ++m) {
        double s = 0;
        // the 16-point form leaves out subband 15
        for (int n = 0; n < (k.n == 16 ? 15 : k.n); ++n) {
          // With in = {4, 2, ...} the first term is 4 for forms 0 and 1, and (4 + 2) / 2 = 3 for
          // form 2.
          const double x = k.form == 0 ? in[n] : k.form == 1 ? in[2 * n] : 0.5 * (in[2 * n] + in[2 * n + 1]);
          s += x * std::cos(M_PI * (2 * n + 1) * m / (2.0 * k.n));
        }
        ASSERT_NEAR(out[m], s, 0.05) << "N " << k.n << " form " << k.form << " k " << m;
      }
    }
  }
  // impulse: cos(pi k / 64)
  float in[32] = {1.0f}, out[32];
  // With in[0] alone set, the sum keeps just its n = 0 term, for example cos(pi / 4) = 0.7071 at k
  // = 16. Input of size 1 allows a much tighter bound than above.
  MpegDct32(c.get(), in, out);
  for (int k = 0; k < 32; ++k) EXPECT_NEAR(out[k], std::cos(M_PI * k / 64), 1e-6);
}

// The table lies in rows of 16 coefficients: w[16] opens the row of sample 1, and w[256] opens row
// 16, whose eighth entry is w[263]. Signs are part of the stored values, so a flipped sign fails
// here too.
TEST(MpxSynthesis, WindowCoefficientsAreTheStandardWindow) {
  const float* w = MpegWindowCoefficients();
  const float row0[16] = {0, 0.000442505f, -0.003250122f, 0.007003784f, -0.031082153f, 0.078628540f,
                          -0.100311279f, 0.572036743f, -1.144989014f, -0.572036743f, -0.100311279f,
                          -0.078628540f, -0.031082153f, -0.007003784f, -0.003250122f, -0.000442505f};
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(w[k], row0[k], 1e-9) << k;
  EXPECT_NEAR(w[16], 0.000015259f, 1e-9);
  EXPECT_NEAR(w[17], 0.000473022f, 1e-9);
  EXPECT_NEAR(w[24], -1.144287109f, 1e-9);
  EXPECT_NEAR(w[256], -0.001586914f, 1e-9);
  EXPECT_NEAR(w[263], 0.000076294f, 1e-9);
}

// One window routine and the layout it writes: n samples per call, 8-bit or 16-bit. A dual form
// writes every second slot, which leaves the slots between for the other channel.
struct WindowForm {
  MpegWindowRoutine fn;
  int n;
  bool byte;
  bool dual;
};
const WindowForm kForms[] = {
    {MpegWindow32, 32, false, false},     {MpegWindow32Dual, 32, false, true},
    {MpegWindow16, 16, false, false},     {MpegWindow16Dual, 16, false, true},
    {MpegWindow8, 8, false, false},       {MpegWindow8Dual, 8, false, true},
    {MpegWindow32Byte, 32, true, false},  {MpegWindow32ByteDual, 32, true, true},
    {MpegWindow16Byte, 16, true, false},  {MpegWindow16ByteDual, 16, true, true},
    {MpegWindow8Byte, 8, true, false},    {MpegWindow8ByteDual, 8, true, true},
};

TEST(MpxSynthesis, SilentRingGivesSilenceAndDualFormsKeepTheOtherSlots) {
  const float ring[512] = {};
  for (const WindowForm& f : kForms) {
    // 128 bytes hold the largest form, 32 samples of 2 bytes with a gap of the same size after
    // each. The fill of 0xA5 differs from both kinds of silence, so a slot that was wrongly
    // written or wrongly skipped shows.
    uint8_t out[128];
    std::memset(out, 0xA5, sizeof out);
    f.fn(ring, 0, out);
    for (int k = 0; k < f.n; ++k) {
      const int slot = f.dual ? 2 * k : k;
      if (f.byte) {
        EXPECT_EQ(out[slot], 128);
        if (f.dual) {
          EXPECT_EQ(out[slot + 1], 0xA5);
        }
      } else {
        int16_t v;
        std::memcpy(&v, out + 2 * slot, 2);
        EXPECT_EQ(v, 0);
        if (f.dual) {
          EXPECT_EQ(out[2 * slot + 2], 0xA5);
        }
      }
    }
  }
}

TEST(MpxSynthesis, RoundingAndClipping) {
  // Sample 1 of the full-rate window sees only ring[b + 17] through W[16] = 2^-16, so a value of
  // -x * 65536 there makes the sum exactly x.
  struct Case { double sum; int pcm16; int pcm8; };
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Sums beyond 16 bits are clipped,
  // not wrapped. The byte value is the 16-bit one divided by 256, rounded down, plus 128: -129
  // gives -1 + 128 = 127, 255 gives 0 + 128 and 256 gives 129. Rounding towards zero there would
  // turn -1 into 128.
  const Case cases[] = {{2.5, 2, 128},        {3.5, 4, 128},         {-2.5, -2, 127}, {-1, -1, 127},
                        {40000.6, 32767, 255}, {-40000, -32768, 0},  {-129, -129, 127},
                        {255, 255, 128},       {256, 256, 129},      {0, 0, 128}};
  for (const Case& c : cases) {
    float ring[512] = {};
    ring[17] = static_cast<float>(-c.sum * 65536.0);
    int16_t out16[32];
    uint8_t out8[32];
    MpegWindow32(ring, 0, out16);
    MpegWindow32Byte(ring, 0, out8);
    EXPECT_EQ(out16[1], c.pcm16) << c.sum;
    EXPECT_EQ(out8[1], c.pcm8) << c.sum;
  }
}

TEST(MpxSynthesis, RingIndexWrapsLikeRotatedData) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> d(-3000, 3000);
  float ring[512], rotated[512];
  for (float& v : ring) v = d(rng);
  // Element 480 of the ring becomes element 0 of the copy, so both calls should see the same
  // history in the same order. From 480 on, offsets of 32 and more run past 511 and must come
  // round to element 0.
  for (int i = 0; i < 512; ++i) rotated[i] = ring[(i + 480) % 512];
  int16_t a[32], b[32];
  MpegWindow32(ring, 480, a);
  MpegWindow32(rotated, 0, b);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(a[k], b[k]);
}

TEST(MpxSynthesis, RingIndexAfterFrames) {
  struct Case { int reduction; int slots; int expected; };
  // The expected values fit an index that falls by 32 per slot modulo 512 and is halved in both
  // with each reduction step. 36 slots give -1152 modulo 512 = 384, then -576 modulo 256 = 192,
  // then -288 modulo 128 = 96.
  const Case cases[] = {{0, 36, 384}, {0, 12, 128}, {1, 36, 192}, {2, 36, 96}};
  for (const Case& k : cases) {
    auto c = NewContext();
    std::vector<float> samples(64 * 36, 0.0f);
    std::vector<int16_t> pcm(64 * 36);
    MpegSbtSelect(0, k.reduction, 0)(c.get(), samples.data(), pcm.data(), k.slots);
    EXPECT_EQ(c->ringIndex[0], k.expected) << k.reduction << " " << k.slots;
  }
}

TEST(MpxSynthesis, ChannelFormsOfTwoChannelSamples) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(-500, 500);
  // mix of opposite channels: silence
  {
    auto c = NewContext();
    std::vector<float> s(64 * 36);
    // Even elements are the left channel and odd ones the right, 64 floats to a slot.
    for (int i = 0; i < 64 * 36; ++i) s[i] = (i % 2) ? -1000.0f : 1000.0f;
    // Zero is the expected output, so the fill of 7 exposes samples that were not written.
    std::vector<int16_t> pcm(32 * 36, 7);
    MpegSbtSelect(0, 0, 2)(c.get(), s.data(), pcm.data(), 36);
    for (int16_t v : pcm) ASSERT_EQ(v, 0);
  }
  // left alone of a stream with a silent right channel equals single-channel decoding of the left,
  // and the right alone of it is silent; both channels interleave the two
  std::vector<float> stereo(64 * 36, 0.0f), mono(64 * 36, 0.0f);
  // Single-channel slots also start 64 floats apart, with the upper half unused, so mono is filled
  // at 64 * t and not at 32 * t.
  for (int t = 0; t < 36; ++t)
    for (int sb = 0; sb < 32; ++sb) stereo[64 * t + 2 * sb] = mono[64 * t + sb] = d(rng);
  auto c1 = NewContext(), c2 = NewContext(), c3 = NewContext(), c4 = NewContext();
  std::vector<int16_t> left(32 * 36), single(32 * 36), right(32 * 36), both(64 * 36);
  // The last argument of MpegSbtSelect picks the channel form: 0 one channel, 1 both interleaved,
  // 2 their mix, 3 left alone, 4 right alone.
  MpegSbtSelect(0, 0, 3)(c1.get(), stereo.data(), left.data(), 36);
  MpegSbtSelect(0, 0, 0)(c2.get(), mono.data(), single.data(), 36);
  MpegSbtSelect(0, 0, 4)(c3.get(), stereo.data(), right.data(), 36);
  MpegSbtSelect(0, 0, 1)(c4.get(), stereo.data(), both.data(), 36);
  EXPECT_EQ(left, single);
  for (size_t i = 0; i < right.size(); ++i) {
    ASSERT_EQ(right[i], 0);
    ASSERT_EQ(both[2 * i], single[i]);
    ASSERT_EQ(both[2 * i + 1], 0);
  }
}

TEST(MpxSynthesis, FullRateOutputIsTheStandardSynthesis) {
  auto c = NewContext();
  mpxtest::DirectSynthesis ref;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> d(-600, 600);
  for (int slot = 0; slot < 60; ++slot) {
    float s[64] = {};
    for (int i = 0; i < 32; ++i) s[i] = d(rng);
    int16_t out[32];
    double expect[32];
    // One slot per call makes the result depend on the ring and its index lasting between calls.
    // Sixty slots of 32 go round the 512-element ring more than three times.
    MpegSbtSelect(0, 0, 0)(c.get(), s, out, 1);
    ref.Slot(s, expect);
    for (int j = 0; j < 32; ++j) ASSERT_NEAR(out[j], expect[j], 1.0) << "slot " << slot << " sample " << j;
  }
}

}  // namespace

namespace {

// A steady value in the lowest subband is a steady level of the same sign in the output: the
// standard's synthesis keeps the polarity of its input, and so must every output form.
TEST(MpxSynthesis, ALowSubbandLevelKeepsItsSign) {
  for (float level : {500.0f, -500.0f}) {
    auto c = NewContext();
    int16_t out[32] = {};
    // Sixteen slots of 32 fill the ring, so after 40 the silence it started with is gone and out
    // holds the settled level.
    for (int slot = 0; slot < 40; ++slot) {
      float s[64] = {};
      s[0] = level;
      MpegSbtSelect(0, 0, 0)(c.get(), s, out, 1);
    }
    for (int j = 0; j < 32; ++j) {
      EXPECT_EQ(out[j] > 0, level > 0) << "level " << level << " sample " << j;
      EXPECT_NE(out[j], 0) << "sample " << j;
    }
  }
}

// The eight-wide loops (where the processor has them) and the four-wide ones give the same
// samples to the bit on whole files of every layout the wide code has a form for.
TEST(MpxSynthesis, WideAndNarrowLoopsDecodeTheSameSamples) {
  struct File { const char* encoder; const char* args; int channels; };
  const File files[] = {{"lame", "--quiet -b 128", 2},
                        {"lame", "--quiet -m m -b 64", 1},
                        {"lame", "--quiet -m s -b 32 --resample 22.05", 2},
                        {"twolame", "--quiet -b 192", 2},
                        {"twolame", "--quiet -m m -b 96", 1}};
  // The switch outlasts this test, so a destructor turns the wide loops back on even when a failed
  // ASSERT returns early.
  struct Restore {
    ~Restore() { MpegUseWideVectors(true); }
  } restore;
  int decoded = 0;
  for (const File& f : files) {
    mpxtest::TempDir dir;
    const std::vector<uint8_t> bytes = mpxtest::MakeFile(dir, f.encoder, f.args, 44100, f.channels, 1.0,
                                                         mpxtest::Noise(3));
    if (bytes.empty()) continue;
    std::vector<uint8_t> pcm[2];
    // Pass 0 uses the narrow loops and pass 1 the wide ones. Each has its own stream and codec, so
    // no position or synthesis history carries over.
    for (int wide = 0; wide < 2; ++wide) {
      MpegUseWideVectors(wide != 0);
      TMemoryStream in;
      mpxtest::Fill(in, bytes);
      TMpxCompressor codec;
      ASSERT_EQ(codec.AssignInputStream(&in), 0) << f.encoder << " " << f.args;
      pcm[wide] = mpxtest::Drain(codec, 4096);
    }
    // Two empty outputs would compare equal, so a minimum length is asked for first.
    ASSERT_GT(pcm[0].size(), 44100u) << f.encoder << " " << f.args;
    EXPECT_TRUE(pcm[0] == pcm[1]) << f.encoder << " " << f.args;
    ++decoded;
  }
  if (!decoded) GTEST_SKIP() << "lame and twolame are not installed; no files to decode";
}

}  // namespace

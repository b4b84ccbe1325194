// Whole files encoded by lame (Layer III) and twolame (Layer II) from signals made here,
// decoded through TMpxCompressor and compared with libmpg123: RMS difference below
// 2^-15 / sqrt(12) of full scale and no sample more than 1 off, aligned for the decoder delay.
#include <gtest/gtest.h>

#include "mpx_support.h"

#ifdef MPX_HAVE_REFERENCE
#include <mpg123.h>

namespace {

using namespace mpxtest;

struct Reference {
  long rate = 0;
  int channels = 0;
  std::vector<int16_t> pcm;
};

Reference DecodeReference(const std::string& path) {
  Reference r;
  mpg123_init();
  int err = 0;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) return r;
  mpg123_param(h, MPG123_FLAGS, 0, 0);  // no gapless trimming: every decoded sample
  if (mpg123_open(h, path.c_str()) != MPG123_OK) {
    mpg123_delete(h);
    return r;
  }
  int enc = 0;
  mpg123_getformat(h, &r.rate, &r.channels, &enc);
  mpg123_format_none(h);
  mpg123_format(h, r.rate, r.channels, MPG123_ENC_SIGNED_16);
  std::vector<unsigned char> buf(65536);
  for (;;) {
    size_t done = 0;
    const int res = mpg123_read(h, buf.data(), buf.size(), &done);
    const size_t n = done / 2;
    const size_t at = r.pcm.size();
    r.pcm.resize(at + n);
    std::memcpy(r.pcm.data() + at, buf.data(), n * 2);
    if (res != MPG123_OK && res != MPG123_NEW_FORMAT) break;
  }
  mpg123_close(h);
  mpg123_delete(h);
  return r;
}

struct Case {
  const char* name;
  const char* encoder;
  const char* args;
  int rate;
  int channels;
  int signal;  // 0 sines, 1 sweep, 2 noise, 3 silence
};

// Listed by name, not as the bytes of the record.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"L3_44k_joint_128", "lame", "--quiet -b 128", 44100, 2, 0},
    {"L3_44k_stereo_160_noise", "lame", "--quiet -m s -b 160", 44100, 2, 2},
    {"L3_48k_joint_96_sweep", "lame", "--quiet -m j -b 96 --resample 48", 48000, 2, 1},
    {"L3_32k_mono_64_noise", "lame", "--quiet -m m -b 64", 32000, 1, 2},
    {"L3_44k_vbr_noise", "lame", "--quiet -V 2", 44100, 2, 2},
    {"L3_44k_silence", "lame", "--quiet -b 128", 44100, 2, 3},
    {"L3_mpeg2_22k_mono_sweep", "lame", "--quiet -m m -b 64 --lowpass 8", 22050, 1, 1},
    {"L3_mpeg2_24k_joint_noise", "lame", "--quiet -m j -b 48 --lowpass 9 --resample 24", 24000, 2, 2},
    {"L3_mpeg2_16k_mono_sines", "lame", "--quiet -m m -b 32 --lowpass 6", 16000, 1, 0},
    {"L3_mpeg25_11k_mono_sweep", "lame", "--quiet -m m -b 24 --lowpass 4", 11025, 1, 1},
    {"L3_mpeg25_12k_stereo_sines", "lame", "--quiet -m s -b 32 --lowpass 4.4 --resample 12", 12000, 2, 0},
    {"L3_mpeg25_8k_mono_noise", "lame", "--quiet -m m -b 16 --lowpass 3.2", 8000, 1, 2},
    {"L2_44k_stereo_192", "twolame", "--quiet -b 192", 44100, 2, 0},
    {"L2_48k_mono_64_noise", "twolame", "--quiet -m m -b 64", 48000, 1, 2},
    {"L2_32k_joint_sweep", "twolame", "--quiet -m j -b 128", 32000, 2, 1},
    {"L2_mpeg2_22k_stereo_noise", "twolame", "--quiet -b 64", 22050, 2, 2},
};

class ReferenceDecode : public ::testing::TestWithParam<Case> {};

TEST_P(ReferenceDecode, MatchesLibmpg123) {
  const Case& c = GetParam();
  if (!HaveProgram(c.encoder)) GTEST_SKIP() << c.encoder << " is not installed; cannot make the fixture";
  TempDir dir;
  const std::string wav = dir.File("in.wav");
  const std::string mp = dir.File("in.mpa");
  Signal s = c.signal == 0 ? Sines() : c.signal == 1 ? Sweep() : c.signal == 2 ? Noise(7) : Silence();
  WriteWave(wav, c.rate, c.channels, 1.5, s);
  ASSERT_TRUE(Encode(c.encoder, c.args, wav, mp)) << "encoder failed for " << c.name;

  const Decoded ours = DecodeFile("in.mpa");
  ASSERT_EQ(ours.result, 0);
  EXPECT_EQ(ours.rate, c.rate);
  EXPECT_EQ(ours.channels, c.channels);
  EXPECT_EQ(ours.bits, 16);
  EXPECT_TRUE(ours.eos);
  const Reference ref = DecodeReference(mp);
  ASSERT_EQ(ref.rate, c.rate);
  ASSERT_EQ(ref.channels, c.channels);
  ASSERT_GT(ref.pcm.size(), static_cast<size_t>(c.rate / 2));

  if (c.signal == 3) {
    // nothing to align on: all silent, and as long as the reference
    for (int16_t v : ours.pcm) ASSERT_EQ(v, 0);
    EXPECT_EQ(ours.pcm.size(), ref.pcm.size());
    return;
  }
  const Comparison cmp = Compare(ours.pcm, ref.pcm, c.channels);
  // sample for sample from the first: the encoder's information frame gives no sound
  EXPECT_EQ(cmp.offset, 0);
  EXPECT_GE(cmp.compared, ref.pcm.size() * 9 / 10);
  EXPECT_LT(cmp.rms, 1.0 / std::sqrt(12.0)) << c.name;
  EXPECT_LE(cmp.maxDiff, 1) << c.name;
  // nothing left out at the end beyond what the reference itself holds
  EXPECT_EQ(ours.pcm.size() / c.channels, ref.pcm.size() / c.channels + static_cast<size_t>(cmp.offset));
}

INSTANTIATE_TEST_SUITE_P(Files, ReferenceDecode, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace

#endif

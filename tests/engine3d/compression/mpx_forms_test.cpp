// Output forms of the decoder: mix, left, right, 8-bit samples and reduced rates, checked
// against the plain stereo decode of the same stream.
#include <gtest/gtest.h>

#include <memory>

#include "mpx_support.h"

namespace {

using namespace mpxtest;

struct Raw {
  MpegStreamInfo info{};
  std::vector<uint8_t> pcm;
};

// Decodes frame by frame straight through the decoder interface.
Raw DecodeRaw(const std::vector<uint8_t>& file, int reduction, int convert) {
  Raw out;
  auto c = std::make_unique<MpegAudioContext>();
  MpegContextInit(c.get());
  MpegFrameHeader h{};
  int rate = 0, offset = 0;
  const int count = static_cast<int>(std::min<size_t>(file.size(), 4096));
  const int len = MpegFindHeader(file.data(), count, &h, &rate, &offset);
  if (len <= 0 || MpegDecodeInit(c.get(), &h, len, reduction, 0, convert, 24000) != 1) return out;
  MpegGetInfo(c.get(), &out.info);
  std::vector<uint8_t> frame, pcm(kMpegMaxFrameOutput);
  size_t pos = static_cast<size_t>(offset);
  while (pos < file.size()) {
    const int held = static_cast<int>(std::min<size_t>(file.size() - pos, 128));
    const int l = MpegFindHeader(file.data() + pos, held, &h, &rate, &offset);
    if (l <= 0 || pos + static_cast<size_t>(offset + l) > file.size()) break;
    pos += static_cast<size_t>(offset);
    frame.assign(static_cast<size_t>(l + kMpegFrameSlack), 0);
    std::copy(file.begin() + static_cast<long>(pos),
              file.begin() + static_cast<long>(std::min(file.size(), pos + frame.size())), frame.begin());
    const MpegDecodeResult r = MpegDecodeFrame(c.get(), frame.data(), frame.size(), pcm.data());
    if (r.inBytes == 0) break;
    pos += r.inBytes;
    out.pcm.insert(out.pcm.end(), pcm.begin(), pcm.begin() + r.outBytes);
  }
  return out;
}

int16_t Sample(const std::vector<uint8_t>& pcm, size_t i) {
  return static_cast<int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
}

class MpxForms : public ::testing::TestWithParam<const char*> {};

TEST_P(MpxForms, ChannelFormsAndSampleSizes) {
  const std::string encoder = GetParam();
  TempDir dir;
  // left and right differ, with bursts that make the encoder switch block types
  Signal s = [](double t, int c) {
    const double burst = (static_cast<int>(t * 8) % 3 == 0) ? 0.4 * std::sin(2 * M_PI * 7000 * t * t) : 0.0;
    return 0.3 * std::sin(2 * M_PI * (c ? 550.0 : 330.0) * t) + (c ? burst : 0.0);
  };
  const std::vector<uint8_t> file = MakeFile(dir, encoder.c_str(), "--quiet -m s -b 192", 44100, 2, 1.0, s);
  if (file.empty()) GTEST_SKIP() << encoder << " is not installed; cannot make the fixture";
  const Raw both = DecodeRaw(file, 0, 0);
  ASSERT_EQ(both.info.channels, 2);
  const size_t frames = both.pcm.size() / 4;
  ASSERT_GT(frames, 30000u);
  const Raw mix = DecodeRaw(file, 0, 1), left = DecodeRaw(file, 0, 2), right = DecodeRaw(file, 0, 3);
  const Raw bytes = DecodeRaw(file, 0, 8), mixBytes = DecodeRaw(file, 0, 9);
  for (const Raw* r : {&mix, &left, &right, &mixBytes}) ASSERT_EQ(r->info.channels, 1);
  EXPECT_EQ(bytes.info.bitsPerSample, 8);
  ASSERT_EQ(mix.pcm.size(), frames * 2);
  ASSERT_EQ(bytes.pcm.size(), frames * 2);
  int worstMix = 0;
  for (size_t i = 0; i < frames; ++i) {
    const int l = Sample(both.pcm, 2 * i), r = Sample(both.pcm, 2 * i + 1);
    ASSERT_EQ(Sample(left.pcm, i), l) << i;
    ASSERT_EQ(Sample(right.pcm, i), r) << i;
    // 8-bit: the 16-bit value shifted down with the top bit inverted
    ASSERT_EQ(bytes.pcm[2 * i], static_cast<uint8_t>(((l >> 8) & 0xFF) ^ 0x80)) << i;
    ASSERT_EQ(bytes.pcm[2 * i + 1], static_cast<uint8_t>(((r >> 8) & 0xFF) ^ 0x80)) << i;
    // the mix is the mean of both channels, formed before the synthesis
    worstMix = std::max(worstMix, std::abs(2 * Sample(mix.pcm, i) - (l + r)));
  }
  EXPECT_LE(worstMix, 3);
  // reduced rates: half and a quarter of the samples, at half and a quarter of the rate
  const Raw half = DecodeRaw(file, 1, 0), quarter = DecodeRaw(file, 2, 0);
  EXPECT_EQ(half.info.sampleRate, 22050);
  EXPECT_EQ(quarter.info.sampleRate, 11025);
  EXPECT_EQ(half.pcm.size(), both.pcm.size() / 2);
  EXPECT_EQ(quarter.pcm.size(), both.pcm.size() / 4);
}

INSTANTIATE_TEST_SUITE_P(Encoders, MpxForms, ::testing::Values("lame", "twolame"));

}  // namespace

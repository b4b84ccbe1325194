// Layer I and II: stream configuration, frames built here with known allocations and scale
// factors against the standard's synthesis of the expected subband samples, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine3d/compression/mpx/mpxdecoder.h"
#include "mpx_support.h"

namespace {

using mpxtest::BitWriter;

MpegFrameHeader Header(const std::vector<uint8_t>& b) {
  MpegFrameHeader h{};
  MpegParseHeader(b.data(), static_cast<int>(b.size()), &h);
  return h;
}

std::unique_ptr<MpegAudioContext> Init(const MpegFrameHeader& h, int length, int reduction, int convert, int limit,
                                       int* result) {
  auto c = std::make_unique<MpegAudioContext>();
  MpegContextInit(c.get());
  *result = MpegDecodeInit(c.get(), &h, length, reduction, 0, convert, limit);
  return c;
}

TEST(MpxLayer12, StreamInfoByOutputChoice) {
  struct Case {
    std::vector<uint8_t> header;
    int reduction, convert, limit;
    MpegStreamInfo info;
    int slotLimit;
    int outBytes;
  };
  const std::vector<uint8_t> l2js = {0xFF, 0xFD, 0x90, 0x40};     // L2 joint stereo 128k 44.1k
  const std::vector<uint8_t> l2mono = {0xFF, 0xFD, 0x90, 0xC0};
  const std::vector<uint8_t> l1 = {0xFF, 0xFF, 0x90, 0x00};       // L1 stereo 44.1k
  const std::vector<uint8_t> l1hi = {0xFF, 0xFF, 0xC8, 0x00};     // L1 384k 32k stereo
  const Case cases[] = {
      {l2js, 0, 0, 24000, {2, 2304, 44100, 16, 417, 0}, 54, 4608},
      {l2js, 0, 1, 24000, {1, 1152, 44100, 16, 417, 0}, 54, 2304},
      {l2js, 0, 9, 24000, {1, 1152, 44100, 8, 417, 0}, 54, 1152},
      {l2js, 1, 0, 24000, {2, 1152, 22050, 16, 417, 0}, 30, 2304},
      {l2js, 0, 0, 8000, {2, 2304, 44100, 16, 417, 0}, 24, 4608},
      {l2mono, 0, 2, 24000, {1, 1152, 44100, 16, 417, 0}, 30, 2304},
      {l2mono, 0, 3, 24000, {1, 1152, 44100, 16, 417, 0}, 30, 2304},
      {l1, 0, 0, 24000, {2, 768, 44100, 16, 416, 0}, 62, 1536},
      {l1, 0, 0, 21000, {2, 768, 44100, 16, 416, 0}, 60, 1536},
      {l1, 0, 0, 8000, {2, 768, 44100, 16, 416, 0}, 24, 1536},
      {l1hi, 0, 0, 24000, {2, 768, 32000, 16, 1536, 0}, 62, 1536},
  };
  for (const Case& k : cases) {
    const MpegFrameHeader h = Header(k.header);
    int ok = 0;
    auto c = Init(h, k.info.frameLength, k.reduction, k.convert, k.limit, &ok);
    ASSERT_EQ(ok, 1);
    MpegStreamInfo i;
    MpegGetInfo(c.get(), &i);
    SCOPED_TRACE(::testing::Message() << "layer " << h.layer << " convert " << k.convert << " reduction " << k.reduction);
    EXPECT_EQ(i.channels, k.info.channels);
    EXPECT_EQ(i.valuesPerFrame, k.info.valuesPerFrame);
    EXPECT_EQ(i.sampleRate, k.info.sampleRate);
    EXPECT_EQ(i.bitsPerSample, k.info.bitsPerSample);
    EXPECT_EQ(i.frameLength, k.info.frameLength);
    EXPECT_EQ(i.type, 0);
    EXPECT_EQ(c->l12.slotLimit, k.slotLimit);
    EXPECT_EQ(c->outBytesPerFrame, k.outBytes);
  }
}

TEST(MpxLayer12, RefusedConfigurations) {
  const std::vector<uint8_t> refused[] = {
      {0xFF, 0xF9, 0x90, 0x00},  // layer code 0
      {0xFF, 0xFD, 0x9C, 0x00},  // Layer II, reserved sample rate
      {0xFF, 0xFD, 0x20, 0x00},  // Layer II two channels at 48 kbit/s: no allocation table
  };
  for (const auto& b : refused) {
    MpegFrameHeader h{};
    h.syncKind = 1; h.id = (b[1] >> 3) & 1; h.layer = (b[1] >> 1) & 3; h.bitrateIndex = b[2] >> 4;
    h.sampleRateIndex = (b[2] >> 2) & 3; h.mode = b[3] >> 6;
    int ok = -1;
    Init(h, 100, 0, 0, 24000, &ok);
    EXPECT_EQ(ok, 0) << std::hex << int(b[1]) << " " << int(b[2]);
  }
  // the same rate with a single channel has the small table of 8 subbands
  int ok = 0;
  auto c = Init(Header({0xFF, 0xFD, 0x20, 0xC0}), 144, 0, 0, 24000, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(c->l12.maxSlots, 8);
  // an MPEG-2.5 Layer II header sets up, but its frames are refused
  std::vector<uint8_t> frame(600, 0);
  frame[0] = 0xFF; frame[1] = 0xE5; frame[2] = 0x80; frame[3] = 0xC0;
  MpegFrameHeader h{};
  MpegParseHeader(frame.data(), 4, &h);
  auto c25 = Init(h, 300, 0, 0, 24000, &ok);
  EXPECT_EQ(ok, 1);
  std::vector<int16_t> pcm(1152 * 2);
  const MpegDecodeResult r = MpegDecodeFrame(c25.get(), frame.data(), frame.size(), pcm.data());
  EXPECT_EQ(r.inBytes, 0u);
  EXPECT_EQ(r.outBytes, 0u);
}

TEST(MpxLayer12, SilentLayer2FrameUsesItsLengthAndPadding) {
  for (int padding = 0; padding < 2; ++padding) {
    std::vector<uint8_t> frame(418 + 64, 0);
    frame[0] = 0xFF; frame[1] = 0xFD; frame[2] = static_cast<uint8_t>(0x90 | (padding << 1)); frame[3] = 0x40;
    int ok = 0;
    auto c = Init(Header(frame), 417, 0, 0, 24000, &ok);
    ASSERT_EQ(ok, 1);
    std::vector<int16_t> pcm(2304, 99);
    const MpegDecodeResult r = MpegDecodeFrame(c.get(), frame.data(), frame.size(), pcm.data());
    EXPECT_EQ(r.inBytes, 417u + padding);
    EXPECT_EQ(r.outBytes, 4608u);
    for (int16_t v : pcm) ASSERT_EQ(v, 0);
  }
}

// Layer I frame: per subband and channel an allocation (bits per sample - 1, 0 none), a scale
// factor index and 12 codes.
struct Layer1Frame {
  int mode = 3;   // 3 single channel, 0 stereo, 1 joint stereo
  int ext = 0;
  int alloc[2][32] = {};
  int scale[2][32] = {};
  int code[12][2][32] = {};

  std::vector<uint8_t> Build(int length) const {
    BitWriter w;
    w.Put(0xFFF, 12);
    w.Put(1, 1);  // id
    w.Put(3, 2);  // Layer I
    w.Put(1, 1);  // no check word
    w.Put(12, 4);  // 384 kbit/s
    w.Put(0, 2);   // 44.1 kHz
    w.Put(0, 1);
    w.Put(0, 1);
    w.Put(static_cast<uint32_t>(mode), 2);
    w.Put(static_cast<uint32_t>(ext), 2);
    w.Put(0, 4);
    const int nch = mode == 3 ? 1 : 2;
    const int bound = mode == 1 ? (ext + 1) * 4 : 32;
    for (int sb = 0; sb < 32; ++sb)
      for (int ch = 0; ch < (sb < bound ? nch : 1); ++ch) w.Put(static_cast<uint32_t>(alloc[ch][sb]), 4);
    for (int sb = 0; sb < 32; ++sb)
      for (int ch = 0; ch < nch; ++ch)
        if (alloc[sb < bound ? ch : 0][sb]) w.Put(static_cast<uint32_t>(scale[ch][sb]), 6);
    for (int t = 0; t < 12; ++t)
      for (int sb = 0; sb < 32; ++sb)
        for (int ch = 0; ch < (sb < bound ? nch : 1); ++ch)
          if (alloc[ch][sb]) w.Put(static_cast<uint32_t>(code[t][ch][sb]), alloc[ch][sb] + 1);
    w.PadTo(static_cast<size_t>(length + 64));
    return w.Bytes();
  }
  // Expected subband value in 16-bit units.
  double Sample(int t, int ch, int sb) const {
    const int a = alloc[mode == 1 && sb >= (ext + 1) * 4 ? 0 : ch][sb];
    if (!a) return 0.0;
    const int k = a + 1;
    const int code_ = code[t][mode == 1 && sb >= (ext + 1) * 4 ? 0 : ch][sb];
    return (code_ - ((1 << (k - 1)) - 1)) * 2.0 / ((1 << k) - 1) * 65536.0 * std::pow(2.0, -scale[ch][sb] / 3.0);
  }
};

void CheckLayer1(const Layer1Frame& f, int frames) {
  const std::vector<uint8_t> bytes = f.Build(416);
  int ok = 0;
  auto c = Init(Header(bytes), 416, 0, 0, 24000, &ok);
  ASSERT_EQ(ok, 1);
  const int nch = f.mode == 3 ? 1 : 2;
  mpxtest::DirectSynthesis ref[2];
  for (int n = 0; n < frames; ++n) {
    std::vector<int16_t> pcm(384 * nch);
    const MpegDecodeResult r = MpegDecodeFrame(c.get(), bytes.data(), bytes.size(), pcm.data());
    ASSERT_EQ(r.inBytes, 416u);
    ASSERT_EQ(r.outBytes, 768u * nch);
    for (int t = 0; t < 12; ++t) {
      for (int ch = 0; ch < nch; ++ch) {
        float s[32];
        for (int sb = 0; sb < 32; ++sb) s[sb] = static_cast<float>(sb < 31 ? f.Sample(t, ch, sb) : 0.0);
        double expect[32];
        ref[ch].Slot(s, expect);
        for (int j = 0; j < 32; ++j)
          ASSERT_NEAR(pcm[(32 * t + j) * nch + ch], std::max(-32768.0, std::min(32767.0, expect[j])), 1.0)
              << "frame " << n << " slot " << t << " channel " << ch << " sample " << j;
      }
    }
  }
}

TEST(MpxLayer12, Layer1FramesGiveTheirKnownOutput) {
  Layer1Frame mono;
  for (int sb = 0; sb < 31; sb += 3) {
    mono.alloc[0][sb] = 1 + sb % 14;
    mono.scale[0][sb] = 4 + sb;
    for (int t = 0; t < 12; ++t) mono.code[t][0][sb] = (t * 7 + sb * 3) % ((1 << (mono.alloc[0][sb] + 1)) - 1);
  }
  CheckLayer1(mono, 3);

  Layer1Frame joint;
  joint.mode = 1;
  joint.ext = 1;  // subbands 0-7 coded apart, 8 on shared codes with each channel's scale factor
  for (int sb = 0; sb < 20; ++sb) {
    for (int ch = 0; ch < 2; ++ch) {
      joint.alloc[ch][sb] = sb < 8 ? 2 + (sb + ch) % 6 : 3;
      joint.scale[ch][sb] = 6 + sb + 5 * ch;
      for (int t = 0; t < 12; ++t) joint.code[t][ch][sb] = (t * 5 + sb + ch * 3) % ((1 << (joint.alloc[ch][sb] + 1)) - 1);
    }
  }
  CheckLayer1(joint, 2);

  // the top subband is never reconstructed at full rate
  Layer1Frame top;
  top.alloc[0][31] = 7;
  for (int t = 0; t < 12; ++t) top.code[t][0][31] = 200;
  CheckLayer1(top, 1);
}

TEST(MpxLayer12, DamagedFramesStayInsideTheFrame) {
  // Allocations of 15 everywhere ask for far more bits than the frame holds: the reader gives
  // zeros past the end, and the decode finishes without touching bytes behind the buffer.
  Layer1Frame f;
  f.mode = 0;
  for (int sb = 0; sb < 32; ++sb) f.alloc[0][sb] = f.alloc[1][sb] = 15;
  std::vector<uint8_t> bytes = f.Build(416);
  bytes.resize(416 + 64);
  int ok = 0;
  auto c = Init(Header(bytes), 416, 0, 0, 24000, &ok);
  ASSERT_EQ(ok, 1);
  std::vector<int16_t> pcm(768);
  EXPECT_EQ(MpegDecodeFrame(c.get(), bytes.data(), bytes.size(), pcm.data()).inBytes, 416u);
  // a wrong sync refuses the frame and leaves the context usable
  std::vector<uint8_t> bad = bytes;
  bad[1] = 0xEF;
  EXPECT_EQ(MpegDecodeFrame(c.get(), bad.data(), bad.size(), pcm.data()).inBytes, 0u);
  EXPECT_EQ(MpegDecodeFrame(c.get(), bytes.data(), bytes.size(), pcm.data()).inBytes, 416u);
}

TEST(MpxLayer12, AFrameShorterThanItsLengthIsReadOnlyAsFarAsItIsHeld) {
  // The context measured 416 bytes from the first header; a frame handed in with fewer bytes
  // (the end of a file) is read up to its last byte only, as if zeros followed. Each copy is
  // exactly as long as the bytes held, so the sanitizer build catches a read behind them.
  Layer1Frame f;
  f.mode = 0;
  for (int sb = 0; sb < 32; ++sb) f.alloc[0][sb] = f.alloc[1][sb] = 15;
  const std::vector<uint8_t> full = f.Build(416);
  int ok = 0;
  auto c = Init(Header(full), 416, 0, 0, 24000, &ok);
  ASSERT_EQ(ok, 1);
  for (size_t held : {size_t(4), size_t(40), size_t(300), size_t(415)}) {
    const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(held));
    std::vector<uint8_t> zeroed = full;
    std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(held), zeroed.end(), uint8_t(0));
    auto z = Init(Header(full), 416, 0, 0, 24000, &ok);
    auto d = Init(Header(full), 416, 0, 0, 24000, &ok);
    std::vector<int16_t> fromCut(768), fromZeros(768);
    const MpegDecodeResult r = MpegDecodeFrame(d.get(), cut.data(), cut.size(), fromCut.data());
    EXPECT_EQ(r.inBytes, held) << held;
    EXPECT_EQ(MpegDecodeFrame(z.get(), zeroed.data(), zeroed.size(), fromZeros.data()).inBytes, 416u);
    EXPECT_EQ(fromCut, fromZeros) << held;
  }
  std::vector<int16_t> pcm(768);
  EXPECT_EQ(MpegDecodeFrame(c.get(), full.data(), 3, pcm.data()).inBytes, 0u) << "not even a header";
}

}  // namespace

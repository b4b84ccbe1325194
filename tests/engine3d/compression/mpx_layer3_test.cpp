// Layer III: Huffman table corners, the inverse transforms against their formulas, the hybrid
// filter bank, stereo processing, mixed blocks, and frames built here for the reservoir.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine3d/compression/mpx/mpxdecoder.h"
#include "engine3d/compression/mpx/mpxhuffman.h"
#include "mpx_support.h"

namespace {

using mpxtest::BitWriter;

const int kLinbits[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          1, 2, 3, 4, 6, 8, 10, 13, 4, 5, 6, 7, 8, 9, 11, 13};

// Writes one big-value pair as coded: Huffman code, then for x and y the linbits and sign.
void PutPair(BitWriter& w, int table, int x, int y) {
  const int src = table >= 24 ? 24 : table >= 16 ? 16 : table;
  const MpegHuffmanCodes& c = kMpegHuffmanCodes[src];
  const int ax = std::min(std::abs(x), 15), ay = std::min(std::abs(y), 15);
  const int i = ax * c.size + ay;
  w.Put(c.code[i], c.len[i]);
  for (int v : {x, y}) {
    const int a = std::abs(v);
    if (a >= 15 && kLinbits[table]) w.Put(static_cast<uint32_t>(a - 15), kLinbits[table]);
    if (a) w.Put(v < 0 ? 1 : 0, 1);
  }
}

struct Reader {
  std::vector<uint8_t> bytes;
  MpegL3BitReader r{};
  explicit Reader(const BitWriter& w) : bytes(w.Bytes()) {
    bytes.resize(bytes.size() + 8, 0);
    MpegL3BitStart(&r, bytes.data(), bytes.data() + bytes.size() - 8);
  }
};

TEST(MpxLayer3Huffman, PairsRoundTripEveryTable) {
  std::mt19937 rng(21);
  for (int table = 0; table < 32; ++table) {
    if (table == 0 || table == 4 || table == 14) continue;
    const int size = kMpegHuffmanCodes[table >= 24 ? 24 : table >= 16 ? 16 : table].size;
    const int maxValue = kLinbits[table] ? 15 + (1 << kLinbits[table]) - 1 : size - 1;
    std::uniform_int_distribution<int> d(-maxValue, maxValue);
    std::vector<int> values(200);
    for (int& v : values) v = d(rng);
    values[0] = maxValue;  // the largest escape value
    values[1] = -maxValue;
    BitWriter w;
    for (size_t i = 0; i < values.size(); i += 2) PutPair(w, table, values[i], values[i + 1]);
    Reader rd(w);
    std::vector<MpegL3Cell> out(values.size());
    MpegLayer3HuffmanPairs(&rd.r, out.data(), static_cast<int>(out.size()), table);
    for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(out[i].i, values[i]) << "table " << table << " value " << i;
    EXPECT_EQ(MpegL3BitsUsed(&rd.r), static_cast<int>(w.Bits())) << table;
  }
}

TEST(MpxLayer3Huffman, LinbitsAndEmptyTables) {
  // table 24, x = 15 with the four linbits 1010: 25 before the sign
  BitWriter w;
  const MpegHuffmanCodes& c = kMpegHuffmanCodes[24];
  w.Put(c.code[15 * 16 + 0], c.len[15 * 16 + 0]);
  w.Put(0xA, 4);
  w.Put(1, 1);  // negative
  Reader rd(w);
  MpegL3Cell out[2];
  MpegLayer3HuffmanPairs(&rd.r, out, 2, 24);
  EXPECT_EQ(out[0].i, -25);
  EXPECT_EQ(out[1].i, 0);
  // tables 0, 4 and 14 have no codes: zeros, no bits read
  for (int table : {0, 4, 14}) {
    BitWriter ones;
    ones.Put(0xFFFFFF, 24);
    Reader r2(ones);
    MpegL3Cell v[8];
    for (auto& x : v) x.i = 5;
    MpegLayer3HuffmanPairs(&r2.r, v, 8, table);
    for (auto& x : v) EXPECT_EQ(x.i, 0);
    EXPECT_EQ(MpegL3BitsUsed(&r2.r), 0);
  }
}

TEST(MpxLayer3Huffman, Count1Quadruples) {
  // table B is the inverted 4-bit pattern; signs follow for each set bit in the order v w x y
  {
    BitWriter w;
    w.Put(~0x5u & 15, 4);  // 0101: w and y set
    w.Put(1, 1);           // w negative
    w.Put(0, 1);           // y positive
    w.Put(~0x8u & 15, 4);  // 1000: v set
    w.Put(0, 1);
    Reader rd(w);
    MpegL3Cell v[8] = {};
    const int n = MpegLayer3HuffmanQuads(&rd.r, v, 8, static_cast<int>(w.Bits()), 1);
    EXPECT_EQ(v[0].i, 0); EXPECT_EQ(v[1].i, -1); EXPECT_EQ(v[2].i, 0); EXPECT_EQ(v[3].i, 1);
    EXPECT_EQ(v[4].i, 1); EXPECT_EQ(v[5].i, 0); EXPECT_EQ(v[6].i, 0); EXPECT_EQ(v[7].i, 0);
    EXPECT_EQ(n, 6);  // last non-zero quadruple has only v or w set: 4 x 1 + 2
  }
  {
    // table B with 3 bits left decodes nothing
    BitWriter w;
    w.Put(0, 8);
    Reader rd(w);
    MpegL3Cell v[4] = {};
    EXPECT_EQ(MpegLayer3HuffmanQuads(&rd.r, v, 4, 3, 1), 0);
    EXPECT_EQ(MpegL3BitsUsed(&rd.r), 0);
  }
  {
    // table A: a code that runs past the part's bits has its quadruple cleared
    const MpegHuffmanCodes& a = kMpegHuffmanCodes[32];
    BitWriter w;
    w.Put(a.code[0xF], a.len[0xF]);  // all four set
    for (int i = 0; i < 4; ++i) w.Put(0, 1);
    Reader rd(w);
    MpegL3Cell v[8] = {};
    const int bits = static_cast<int>(w.Bits()) - 2;
    EXPECT_EQ(MpegLayer3HuffmanQuads(&rd.r, v, 8, bits, 0), 0);
    for (auto& x : v) EXPECT_EQ(x.i, 0);
  }
}

TEST(MpxLayer3Transform, InverseTransformsMatchTheirFormulas) {
  std::mt19937 rng(4);
  std::uniform_real_distribution<float> d(-1000, 1000);
  auto longWin = [](int bt, int i) {
    const double s36 = std::sin(M_PI / 36 * (i + 0.5));
    switch (bt) {
      case 1: return i < 18 ? s36 : i < 24 ? 1.0 : i < 30 ? std::sin(M_PI / 12 * (i - 18 + 0.5)) : 0.0;
      case 3: return i < 6 ? 0.0 : i < 12 ? std::sin(M_PI / 12 * (i - 6 + 0.5)) : i < 18 ? 1.0 : s36;
      default: return s36;
    }
  };
  for (int bt : {0, 1, 3}) {
    float x[18], y[36];
    for (float& v : x) v = d(rng);
    MpegLayer3Imdct36(x, y, bt);
    for (int i = 0; i < 36; ++i) {
      double s = 0;
      for (int k = 0; k < 18; ++k) s += x[k] * std::cos(M_PI / 72 * (2 * i + 19) * (2 * k + 1));
      ASSERT_NEAR(y[i], s * longWin(bt, i), 0.05) << "block type " << bt << " i " << i;
    }
  }
  float x[18], y[36];
  for (float& v : x) v = d(rng);
  MpegLayer3Imdct12x3(x, y);
  double expect[36] = {};
  for (int w = 0; w < 3; ++w)
    for (int i = 0; i < 12; ++i) {
      double s = 0;
      for (int k = 0; k < 6; ++k) s += x[3 * k + w] * std::cos(M_PI / 24 * (2 * i + 7) * (2 * k + 1));
      expect[6 + 6 * w + i] += s * std::sin(M_PI / 12 * (i + 0.5));
    }
  for (int i = 0; i < 36; ++i) ASSERT_NEAR(y[i], expect[i], 0.05) << i;
}

TEST(MpxLayer3Transform, HybridOverlapAndFrequencyInversion) {
  std::vector<MpegL3Cell> values(576), overlap(576);
  for (auto& v : values) v.f = 0.0f;
  for (auto& v : overlap) v.f = 0.0f;
  values[0].f = 32768.0f;
  std::vector<float> out(576, 123.0f);
  const int n = MpegLayer3Hybrid(values.data(), overlap.data(), out.data(), 0, 1, 1, 0, 31);
  EXPECT_EQ(n, 18);
  for (int t = 0; t < 36; ++t) {
    const double y = 32768.0 * std::cos(M_PI / 72 * (2 * t + 19)) * std::sin(M_PI / 36 * (t + 0.5));
    if (t < 18) { EXPECT_NEAR(out[t * 32], y, 0.02) << t; }
    else EXPECT_NEAR(values[t - 18].f, y, 0.02) << t;
  }
  for (int t = 0; t < 18; ++t) {
    for (int sb = 1; sb < 31; ++sb) EXPECT_EQ(out[t * 32 + sb], 0.0f);
    EXPECT_EQ(out[t * 32 + 31], 123.0f);  // beyond the subband count: not written
  }
  // overlap only: the previous granule's tail comes out unchanged
  for (auto& v : values) v.f = 0.0f;
  for (int i = 0; i < 36; ++i) overlap[i].f = static_cast<float>(i + 1);
  EXPECT_EQ(MpegLayer3Hybrid(values.data(), overlap.data(), out.data(), 0, 0, 0, 36, 31), 36);
  for (int t = 0; t < 18; ++t) {
    EXPECT_EQ(out[t * 32], t + 1.0f);
    EXPECT_EQ(out[t * 32 + 1], t + 19.0f);
  }
  // inversion: count 18 changes nothing, 36 only the odd slots of subband 1
  std::vector<float> a(576, 1.0f);
  MpegLayer3FreqInvert(a.data(), 18);
  for (float v : a) ASSERT_EQ(v, 1.0f);
  MpegLayer3FreqInvert(a.data(), 36);
  for (int t = 0; t < 18; ++t)
    for (int sb = 0; sb < 32; ++sb) ASSERT_EQ(a[t * 32 + sb], (sb == 1 && t % 2) ? -1.0f : 1.0f);
}

// A context set up for MPEG-1 joint stereo at 44.1 kHz, with granule 0 ready to fill.
std::unique_ptr<MpegAudioContext> JointStereoContext() {
  auto c = std::make_unique<MpegAudioContext>();
  MpegContextInit(c.get());
  const uint8_t b[4] = {0xFF, 0xFB, 0x90, 0x64};
  MpegFrameHeader h{};
  EXPECT_EQ(MpegParseHeader(b, 4, &h), 417);
  EXPECT_EQ(MpegDecodeInit(c.get(), &h, 417, 0, 0, 0, 24000), 1);
  MpegLayer3State& s = c->l3;
  s.id = 1;
  s.channels = 2;
  s.mode = 1;
  for (int ch = 0; ch < 2; ++ch) {
    s.gr[0][ch] = MpegL3GranuleInfo{};
    s.gr[0][ch].globalGain = 210;
    std::memset(&s.sf[0][ch], 0, sizeof s.sf[0][ch]);
    for (auto& v : s.spectrum[ch][0]) v.i = 0;
  }
  return c;
}

TEST(MpxLayer3Stereo, MidSideAndIntensity) {
  // middle/side alone: left = m + s, right = m - s over the larger count
  {
    auto c = JointStereoContext();
    MpegLayer3State& s = c->l3;
    s.msStereo = 1; s.intensity = 0; s.modeExtension = 2;
    s.spectrum[0][0][0].i = 1; s.spectrum[1][0][0].i = 1;   // m 32768, s 32768
    s.spectrum[0][0][10].i = 2;                             // s absent
    s.nonZero[0][0] = 11; s.nonZero[0][1] = 1;
    MpegLayer3StereoProcess(c.get(), 0);
    EXPECT_FLOAT_EQ(s.spectrum[0][0][0].f, 65536.0f);
    EXPECT_FLOAT_EQ(s.spectrum[1][0][0].f, 0.0f);
    const float two = static_cast<float>(32768.0 * std::cbrt(2.0) * 2.0);
    EXPECT_NEAR(s.spectrum[0][0][10].f, two, 0.1);
    EXPECT_NEAR(s.spectrum[1][0][10].f, two, 0.1);
    EXPECT_EQ(s.nonZero[0][0], 11);
    EXPECT_EQ(s.nonZero[0][1], 11);
  }
  // intensity with a silent right channel: band 0 keeps its left values, later bands are split
  // by the right channel's positions
  {
    auto c = JointStereoContext();
    MpegLayer3State& s = c->l3;
    s.msStereo = 0; s.intensity = 1; s.modeExtension = 1;
    for (int i = 0; i < 40; ++i) s.spectrum[0][0][i].i = 1;
    s.nonZero[0][0] = 40; s.nonZero[0][1] = 0;
    s.sf[0][1].l[1] = 2;   // position 2: tan(pi/6)
    s.sf[0][1].l[5] = 7;   // illegal position: left as it is, right silent
    MpegLayer3StereoProcess(c.get(), 0);
    EXPECT_FLOAT_EQ(s.spectrum[0][0][0].f, 32768.0f);
    EXPECT_FLOAT_EQ(s.spectrum[1][0][0].f, 0.0f);
    const double r = std::tan(M_PI / 6);
    for (int i = 4; i < 8; ++i) {  // band 1
      EXPECT_NEAR(s.spectrum[0][0][i].f, 32768.0 * r / (1 + r), 0.05);
      EXPECT_NEAR(s.spectrum[1][0][i].f, 32768.0 / (1 + r), 0.05);
    }
    for (int i = 8; i < 20; ++i) {  // bands 2-4: position 0, all right
      EXPECT_NEAR(s.spectrum[0][0][i].f, 0.0, 0.05);
      EXPECT_NEAR(s.spectrum[1][0][i].f, 32768.0, 0.05);
    }
    for (int i = 20; i < 24; ++i) {  // band 5
      EXPECT_NEAR(s.spectrum[0][0][i].f, 32768.0, 0.05);
      EXPECT_NEAR(s.spectrum[1][0][i].f, 0.0, 0.05);
    }
  }
  // both: middle/side stops at the band after the right channel's last non-zero band
  {
    auto c = JointStereoContext();
    MpegLayer3State& s = c->l3;
    s.msStereo = 1; s.intensity = 1; s.modeExtension = 3;
    for (int i = 0; i < 40; ++i) s.spectrum[0][0][i].i = 1;
    s.spectrum[1][0][5].i = 1;  // band 1
    s.nonZero[0][0] = 40; s.nonZero[0][1] = 6;
    for (int b = 2; b < 21; ++b) s.sf[0][1].l[b] = 7;  // no intensity anywhere
    MpegLayer3StereoProcess(c.get(), 0);
    // band 1 ends at 8: middle/side up to there, intensity (illegal, middle/side variant) beyond
    EXPECT_FLOAT_EQ(s.spectrum[0][0][5].f, 65536.0f);
    EXPECT_FLOAT_EQ(s.spectrum[1][0][5].f, 0.0f);
    EXPECT_FLOAT_EQ(s.spectrum[0][0][7].f, 32768.0f);
    EXPECT_FLOAT_EQ(s.spectrum[1][0][7].f, 32768.0f);
    EXPECT_FLOAT_EQ(s.spectrum[0][0][9].f, 32768.0f);
    EXPECT_FLOAT_EQ(s.spectrum[1][0][9].f, 32768.0f);
  }
}

TEST(MpxLayer3Stereo, MixedBlockRequantisesLongThenReorderedShortBands) {
  auto c = JointStereoContext();
  MpegL3GranuleInfo g{};
  g.globalGain = 210;
  g.windowSwitching = 1;
  g.blockType = 2;
  g.mixedBlock = 1;
  g.subblockGain[1] = 1;  // window 1 a quarter
  MpegL3ScaleFactors sf{};
  MpegL3Cell v[576];
  for (auto& x : v) x.i = 0;
  v[35].i = 1;               // last value of long band 7
  // short band 3 (starts at 12, width 4): coded window after window from 36
  v[36].i = 1;               // window 0, k 0
  v[40 + 1].i = 1;           // window 1, k 1
  v[44 + 3].i = -1;          // window 2, k 3
  int32_t nz = 48;
  MpegL3BandSummary sum{};
  MpegLayer3Requantize(c.get(), v, &nz, &sf, &g, &sum, 8);
  EXPECT_FLOAT_EQ(v[35].f, 32768.0f);
  EXPECT_FLOAT_EQ(v[36 + 0].f, 32768.0f);          // 3 x 12 + 3 x 0 + 0
  EXPECT_FLOAT_EQ(v[36 + 3 + 1].f, 8192.0f);       // window 1, k 1, sub-block gain 1
  EXPECT_FLOAT_EQ(v[36 + 9 + 2].f, -32768.0f);     // window 2, k 3
  EXPECT_EQ(nz, 48);
  EXPECT_EQ(sum.shortPresent, 1);
  EXPECT_EQ(sum.longCount, 8);
  EXPECT_EQ(sum.firstShort, 3);
  EXPECT_EQ(sum.lastShort[0], 3);
  EXPECT_EQ(sum.lastBand, 3);
}

TEST(MpxLayer3Stereo, Mpeg2IntensityPositionsByPartition) {
  auto c = std::make_unique<MpegAudioContext>();
  MpegContextInit(c.get());
  const uint8_t b[4] = {0xFF, 0xF3, 0x80, 0x54};  // MPEG-2 22.05 kHz, joint stereo, intensity
  MpegFrameHeader h{};
  ASSERT_GT(MpegParseHeader(b, 4, &h), 0);
  ASSERT_EQ(MpegDecodeInit(c.get(), &h, 208, 0, 0, 0, 24000), 1);
  MpegLayer3State& s = c->l3;
  s.id = 0; s.channels = 2; s.mode = 1; s.msStereo = 0; s.intensity = 1; s.modeExtension = 1;
  for (int ch = 0; ch < 2; ++ch) {
    s.gr[0][ch] = MpegL3GranuleInfo{};
    s.gr[0][ch].globalGain = 210;
    std::memset(&s.sf[0][ch], 0, sizeof s.sf[0][ch]);
    for (auto& v : s.spectrum[ch][0]) v.i = 0;
  }
  for (int i = 0; i < 30; ++i) s.spectrum[0][0][i].i = 1;  // long bands 0-4 of 6 values each
  s.nonZero[0][0] = 30;
  s.nonZero[0][1] = 0;
  s.partition.intensityScale = 1;  // k = 2^(-1/2)
  for (int band = 0; band < 22; ++band) s.partition.longSlen[band] = 2;  // positions 0-2, 3 illegal
  const int pos[5] = {0, 1, 2, 3, 0};
  for (int band = 0; band < 5; ++band) s.sf[0][1].l[band] = pos[band];
  MpegLayer3StereoProcess(c.get(), 0);
  const double k = std::sqrt(0.5) * 32768.0, one = 32768.0;
  const double expect[5][2] = {{one, 0}, {k, one}, {one, k}, {one, 0}, {one, one}};
  for (int band = 0; band < 5; ++band)
    for (int i = 6 * band; i < 6 * band + 6; ++i) {
      EXPECT_NEAR(s.spectrum[0][0][i].f, expect[band][0], 0.01) << "band " << band;
      EXPECT_NEAR(s.spectrum[1][0][i].f, expect[band][1], 0.01) << "band " << band;
    }
}

TEST(MpxLayer3Stereo, MixedBlocksReduceAliasingAtTheFirstBoundaryOnly) {
  auto c = JointStereoContext();
  MpegLayer3State& s = c->l3;
  s.channels = 1;
  s.gr[0][0].windowSwitching = 1;
  s.gr[0][0].blockType = 2;
  s.gr[0][0].mixedBlock = 1;
  s.band[0][0].longCount = 8;
  MpegL3Cell* x = s.spectrum[0][0];
  for (int i = 0; i < 576; ++i) x[i].f = 0.0f;
  for (int i = 0; i < 8; ++i) x[18 + i].f = x[36 + i].f = 1.0f;
  s.nonZero[0][0] = 44;
  MpegLayer3AliasReduce(c.get(), 0);
  static const double ci[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
  for (int i = 0; i < 8; ++i) {
    const double sq = std::sqrt(1 + ci[i] * ci[i]);
    EXPECT_NEAR(x[17 - i].f, -ci[i] / sq, 1e-6);
    EXPECT_NEAR(x[18 + i].f, 1.0 / sq, 1e-6);
    EXPECT_EQ(x[35 - i].f, 0.0f);  // boundary between subbands 1 and 2 untouched
    EXPECT_EQ(x[36 + i].f, 1.0f);
  }
  // a mixed block's first two subbands take the long transform, the others three short ones
  std::vector<MpegL3Cell> values(576), overlap(576);
  std::mt19937 rng(8);
  std::uniform_real_distribution<float> d(-100, 100);
  for (int i = 0; i < 576; ++i) {
    values[i].f = i < 72 ? d(rng) : 0.0f;
    overlap[i].f = 0.0f;
  }
  const std::vector<MpegL3Cell> in = values;
  std::vector<float> out(576);
  MpegLayer3Hybrid(values.data(), overlap.data(), out.data(), 2, 36, 72, 0, 31);
  for (int sb = 0; sb < 4; ++sb) {
    float xs[18], y[36];
    for (int k2 = 0; k2 < 18; ++k2) xs[k2] = in[18 * sb + k2].f;
    if (sb < 2) MpegLayer3Imdct36(xs, y, 0);
    else MpegLayer3Imdct12x3(xs, y);
    for (int t = 0; t < 18; ++t) {
      EXPECT_FLOAT_EQ(out[t * 32 + sb], y[t]) << sb;
      EXPECT_FLOAT_EQ(values[18 * sb + t].f, y[18 + t]) << sb;
    }
  }
}

// MPEG-1 single-channel Layer III frames at 128 kbit/s and 44.1 kHz (417 bytes): header, 17
// bytes of side information and main data. Granules either carry a single value 1 at index 0
// (table 1) or nothing.
struct L3Frame {
  int mainDataBegin = 0;
  bool sound[2] = {false, false};
  int bigValues = 1;
};

const int kMainBytes = 417 - 4 - 17;

std::vector<uint8_t> BuildStream(const std::vector<L3Frame>& frames) {
  // granule bits of a sounding granule: the pair (1, 0) of table 1 and its sign
  const MpegHuffmanCodes& t1 = kMpegHuffmanCodes[1];
  const int pairBits = t1.len[2] + 1;
  std::vector<uint8_t> mainStream(frames.size() * kMainBytes, 0);
  std::vector<uint8_t> out;
  for (size_t f = 0; f < frames.size(); ++f) {
    BitWriter w;
    w.Put(0xFFFB90C4u, 32);
    w.Put(static_cast<uint32_t>(frames[f].mainDataBegin), 9);
    w.Put(0, 5);
    w.Put(0, 4);
    for (int gr = 0; gr < 2; ++gr) {
      const bool on = frames[f].sound[gr];
      w.Put(on ? static_cast<uint32_t>(pairBits) : 0u, 12);
      w.Put(on ? static_cast<uint32_t>(frames[f].bigValues) : 0u, 9);
      w.Put(210, 8);
      w.Put(0, 4);   // scalefac_compress 0: no scale-factor bits
      w.Put(0, 1);   // long blocks
      w.Put(1, 5); w.Put(1, 5); w.Put(1, 5);
      w.Put(0, 4); w.Put(0, 3);
      w.Put(0, 3);
    }
    // the granules' bits start main_data_begin bytes before this frame's main data
    BitWriter g;
    for (int gr = 0; gr < 2; ++gr)
      if (frames[f].sound[gr]) {
        g.Put(t1.code[2], t1.len[2]);
        g.Put(0, 1);
      }
    const long at = static_cast<long>(f * kMainBytes) - frames[f].mainDataBegin;
    for (size_t i = 0; i < g.Bytes().size(); ++i)
      if (at + static_cast<long>(i) >= 0) mainStream[static_cast<size_t>(at) + i] |= g.Bytes()[i];
    std::vector<uint8_t> bytes = w.Bytes();
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.insert(out.end(), mainStream.begin() + static_cast<long>(f * kMainBytes),
               mainStream.begin() + static_cast<long>((f + 1) * kMainBytes));
  }
  // the granule data of a frame may lie in an earlier frame: patch those bytes in afterwards
  for (size_t f = 0; f < frames.size(); ++f)
    std::memcpy(out.data() + f * 417 + 21, mainStream.data() + f * kMainBytes, kMainBytes);
  out.resize(out.size() + 64, 0);
  return out;
}

std::unique_ptr<MpegAudioContext> Mono128() {
  auto c = std::make_unique<MpegAudioContext>();
  MpegContextInit(c.get());
  const uint8_t b[4] = {0xFF, 0xFB, 0x90, 0xC4};
  MpegFrameHeader h{};
  MpegParseHeader(b, 4, &h);
  EXPECT_EQ(MpegDecodeInit(c.get(), &h, 417, 0, 0, 0, 24000), 1);
  return c;
}

bool Silent(const std::vector<int16_t>& pcm) {
  for (int16_t v : pcm)
    if (v) return false;
  return true;
}

TEST(MpxLayer3Frames, ReservoirGivesSilenceUntilItsDataIsThere) {
  // frame 0 points 300 bytes back into nothing: silence, but its main data is kept; frame 1
  // points back 300 bytes into frame 0's data and sounds.
  std::vector<L3Frame> frames(3);
  frames[0].mainDataBegin = 300;
  frames[0].sound[0] = frames[0].sound[1] = true;
  frames[1].mainDataBegin = 300;
  frames[1].sound[0] = true;
  frames[2].mainDataBegin = 0;
  const std::vector<uint8_t> stream = BuildStream(frames);
  auto c = Mono128();
  std::vector<int16_t> pcm(1152);
  MpegDecodeResult r = MpegDecodeFrame(c.get(), stream.data(), stream.size(), pcm.data());
  EXPECT_EQ(r.inBytes, 417u);
  EXPECT_EQ(r.outBytes, 2304u);
  EXPECT_TRUE(Silent(pcm));
  r = MpegDecodeFrame(c.get(), stream.data() + 417, stream.size() - 417, pcm.data());
  EXPECT_EQ(r.inBytes, 417u);
  EXPECT_FALSE(Silent(pcm));
  EXPECT_EQ(c->l3.fill, 2 * kMainBytes);
  // the third frame's first granule carries the second's overlap, then silence
  r = MpegDecodeFrame(c.get(), stream.data() + 834, stream.size() - 834, pcm.data());
  EXPECT_EQ(r.inBytes, 417u);
  EXPECT_FALSE(Silent(std::vector<int16_t>(pcm.begin(), pcm.begin() + 576)));
}

TEST(MpxLayer3Frames, RefusedFrames) {
  std::vector<L3Frame> frames(1);
  frames[0].sound[0] = true;
  frames[0].bigValues = 289;
  auto c = Mono128();
  std::vector<int16_t> pcm(1152);
  std::vector<uint8_t> big = BuildStream(frames);
  EXPECT_EQ(MpegDecodeFrame(c.get(), big.data(), big.size(), pcm.data()).inBytes, 0u);
  frames[0].bigValues = 288;
  std::vector<uint8_t> ok = BuildStream(frames);
  EXPECT_EQ(MpegDecodeFrame(c.get(), ok.data(), ok.size(), pcm.data()).inBytes, 417u);
  // an MPEG-2.5 sync is refused by the MPEG-1 frame routine
  std::vector<uint8_t> low = ok;
  low[1] = 0xE3;
  EXPECT_EQ(MpegDecodeFrame(c.get(), low.data(), low.size(), pcm.data()).inBytes, 0u);
}

TEST(MpxLayer3Frames, AFrameShorterThanItsLengthCopiesOnlyTheBytesHeld) {
  // The reservoir copy takes the main data the frame really holds and zeros for the rest; the
  // bytes used are those held. Each copy is exactly as long as the bytes held, so the sanitizer
  // build catches a read behind them.
  std::vector<L3Frame> frames(1);
  frames[0].sound[0] = true;
  std::vector<uint8_t> full = BuildStream(frames);
  ASSERT_GE(full.size(), 417u);
  full.resize(417);  // the frame alone, without the stream's slack
  for (size_t held : {size_t(4), size_t(21), size_t(36), size_t(200), size_t(416)}) {
    const std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(held));
    std::vector<uint8_t> zeroed = full;
    std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(held), zeroed.end(), uint8_t(0));
    auto d = Mono128();
    auto z = Mono128();
    std::vector<int16_t> fromCut(1152), fromZeros(1152);
    const MpegDecodeResult r = MpegDecodeFrame(d.get(), cut.data(), cut.size(), fromCut.data());
    const MpegDecodeResult rz = MpegDecodeFrame(z.get(), zeroed.data(), zeroed.size(), fromZeros.data());
    EXPECT_EQ(r.inBytes, rz.inBytes == 0 ? 0u : held) << held;
    EXPECT_EQ(fromCut, fromZeros) << held;
    EXPECT_EQ(d->l3.fill, z->l3.fill) << held;
  }
}

// Overwrites n bits at a bit offset (most significant first).
void SetBits(std::vector<uint8_t>& b, size_t at, uint32_t value, int n) {
  for (int i = 0; i < n; ++i, ++at) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> (at % 8));
    if ((value >> (n - 1 - i)) & 1) b[at / 8] |= mask;
    else b[at / 8] &= static_cast<uint8_t>(~mask);
  }
}

TEST(MpxLayer3Frames, OverrunZeroesTheGranuleOnly) {
  // Granule 0 claims 4000 bits, far more than the reservoir holds, so granule 1 (which claims
  // a value) would start past the filled reservoir: it is zeroed instead of read from beyond.
  // The result equals the same frame with granule 1 silent, and the next frame still sounds.
  std::vector<L3Frame> frames(2);
  frames[0].sound[0] = true;
  frames[1].sound[0] = true;
  std::vector<uint8_t> plain = BuildStream(frames);
  // behind granule 0's pair, ones: count1 table A reads them as silent quadruples
  plain[21] |= 0x1F;
  for (int i = 22; i < 417; ++i) plain[i] = 0xFF;
  std::vector<uint8_t> patched = plain;
  const size_t side = 32 + 18;                // granule 0's fields start here
  SetBits(patched, side, 4000, 12);           // part2_3_length of granule 0
  SetBits(patched, side + 59, 3, 12);         // granule 1: part2_3_length 3
  SetBits(patched, side + 59 + 12, 1, 9);     // and one pair
  auto a = Mono128();
  auto b = Mono128();
  std::vector<int16_t> pa(1152), pb(1152);
  ASSERT_EQ(MpegDecodeFrame(a.get(), plain.data(), plain.size(), pa.data()).inBytes, 417u);
  ASSERT_EQ(MpegDecodeFrame(b.get(), patched.data(), patched.size(), pb.data()).inBytes, 417u);
  EXPECT_FALSE(Silent(pb));
  EXPECT_EQ(pa, pb);
  ASSERT_EQ(MpegDecodeFrame(b.get(), patched.data() + 417, patched.size() - 417, pb.data()).inBytes, 417u);
  ASSERT_EQ(MpegDecodeFrame(a.get(), plain.data() + 417, plain.size() - 417, pa.data()).inBytes, 417u);
  EXPECT_EQ(pa, pb);
}

}  // namespace

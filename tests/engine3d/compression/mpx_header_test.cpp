// Frame header: field parse, frame lengths and bit rates, sync search, free-format measurement.
#include <gtest/gtest.h>

#include <vector>

#include "engine3d/compression/mpx/mpxdecoder.h"

namespace {

struct HeaderCase {
  uint8_t b[4];
  int length;
  int bitRate;
  int syncKind, id, layer, padding, mode;
};

TEST(MpxHeader, LengthsAndRatesByLayerVersionAndRate) {
  const HeaderCase cases[] = {
      {{0xFF, 0xFB, 0x90, 0x64}, 417, 128000, 1, 1, 1, 0, 1},   // MPEG-1 L3 128k 44.1k
      {{0xFF, 0xFB, 0x92, 0x64}, 417, 128000, 1, 1, 1, 1, 1},   // padding bit does not count
      {{0xFF, 0xFB, 0xE4, 0xC0}, 960, 320000, 1, 1, 1, 0, 3},   // 320k 48k
      {{0xFF, 0xF3, 0x80, 0xC0}, 208, 64000, 1, 0, 1, 0, 3},    // MPEG-2 L3 64k 22.05k: 1440 x 64 / 441
      {{0xFF, 0xE3, 0x40, 0xC0}, 208, 32000, 2, 0, 1, 0, 3},    // MPEG-2.5 L3 32k 11.025k: 2880 x 32 / 441
      {{0xFF, 0xFD, 0xB0, 0x00}, 731, 224000, 1, 1, 2, 0, 0},   // MPEG-1 L2 224k 44.1k
      {{0xFF, 0xFF, 0xE8, 0x00}, 672, 448000, 1, 1, 3, 0, 0},   // MPEG-1 L1 448k 32k: 4 x (240 x 448 / 640)
      {{0xFF, 0xFF, 0x10, 0x00}, 32, 32000, 1, 1, 3, 0, 0},     // L1 32k 44.1k: 4 x 8
      {{0xFF, 0xF5, 0x80, 0xC0}, 417, 64000, 1, 0, 2, 0, 3},    // MPEG-2 L2 64k 22.05k: 2880 x 64 / 441
  };
  for (const HeaderCase& c : cases) {
    MpegFrameHeader h{};
    int rate = -1;
    const int len = MpegParseHeaderAndRate(c.b, 4, &h, &rate);
    SCOPED_TRACE(::testing::Message() << std::hex << int(c.b[1]) << " " << int(c.b[2]) << " " << int(c.b[3]));
    EXPECT_EQ(len, c.length);
    EXPECT_EQ(rate, c.bitRate);
    EXPECT_EQ(h.syncKind, c.syncKind);
    EXPECT_EQ(h.id, c.id);
    EXPECT_EQ(h.layer, c.layer);
    EXPECT_EQ(h.padding, c.padding);
    EXPECT_EQ(h.mode, c.mode);
  }
}

TEST(MpxHeader, RefusedHeaders) {
  const uint8_t cases[][4] = {
      {0xFF, 0xF9, 0x90, 0x64},  // layer code 0
      {0xFF, 0xFB, 0xF0, 0x64},  // bit-rate index 15
      {0xFF, 0xFB, 0x9C, 0x64},  // reserved sample rate
      {0xFF, 0xEB, 0x90, 0x64},  // eleven-bit sync with the MPEG-1 bit
      {0xFF, 0x1B, 0x90, 0x64},  // no sync
      {0xFE, 0xFB, 0x90, 0x64},
  };
  for (const auto& b : cases) {
    MpegFrameHeader h{};
    int rate = -1;
    EXPECT_LE(MpegParseHeaderAndRate(b, 4, &h, &rate), 0) << std::hex << int(b[0]) << int(b[1]) << int(b[2]);
    EXPECT_EQ(rate, 0);
  }
}

TEST(MpxHeader, FindSkipsJunkAndRefusedSyncs) {
  std::vector<uint8_t> bytes = {0x00, 0xFF, 0x1F, 0x00,  // FF 1x: not a sync
                                0xFF, 0xF9, 0x90, 0x64,  // a sync with layer code 0: refused, passed over
                                0x12, 0xFF, 0xFB, 0x90, 0x64, 0, 0, 0};
  MpegFrameHeader h{};
  int rate = 0, offset = -1;
  EXPECT_EQ(MpegFindHeader(bytes.data(), static_cast<int>(bytes.size()), &h, &rate, &offset), 417);
  EXPECT_EQ(offset, 9);
  EXPECT_EQ(rate, 128000);
  // nothing found: 0 and the outputs untouched
  offset = 77;
  rate = 5;
  EXPECT_EQ(MpegFindHeader(bytes.data(), 8, &h, &rate, &offset), 0);
  EXPECT_EQ(offset, 4);  // the refused sync is reported, but no length
  const uint8_t none[6] = {1, 2, 3, 0xFF, 0xFB, 0x90};  // header cut by the count
  offset = 77;
  EXPECT_EQ(MpegFindHeader(none, 6, &h, &rate, &offset), 0);
  EXPECT_EQ(offset, 77);
}

// Free-format stream: frames of `length` bytes plus one padding byte where the header says so.
std::vector<uint8_t> FreeFormat(int layerByte, int length, int slot, const std::vector<int>& pads, uint8_t filler) {
  std::vector<uint8_t> s;
  for (int p : pads) {
    const size_t at = s.size();
    s.resize(at + static_cast<size_t>(length + p * slot), filler);
    s[at] = 0xFF;
    s[at + 1] = static_cast<uint8_t>(layerByte);
    s[at + 2] = static_cast<uint8_t>(0x00 | (p << 1));  // bit-rate index 0, 44.1 kHz
    s[at + 3] = 0xC0;
  }
  return s;
}

TEST(MpxHeader, FreeFormatLengthIsMeasuredOverTheChain) {
  struct Case { int layerByte, length, slot; std::vector<int> pads; };
  const Case cases[] = {
      {0xFB, 300, 1, {0, 1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0xFB, 300, 1, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0xFF, 200, 4, {1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> s = FreeFormat(c.layerByte, c.length, c.slot, c.pads, 0x11);
    MpegFrameHeader h{};
    int rate = 0;
    EXPECT_EQ(MpegParseHeaderAndRate(s.data(), static_cast<int>(s.size()), &h, &rate), c.length);
    EXPECT_GT(rate, 0);
  }
  // a matching byte pair by chance inside the first frame fails the chain and is passed over
  std::vector<uint8_t> s = FreeFormat(0xFB, 300, 1, std::vector<int>(34, 0), 0x11);
  s[100] = 0xFF;
  s[101] = 0xFB;
  MpegFrameHeader h{};
  EXPECT_EQ(MpegParseHeader(s.data(), static_cast<int>(s.size()), &h), 300);
  // no second frame at all: cannot be measured
  std::vector<uint8_t> lone(3000, 0x11);
  lone[0] = 0xFF; lone[1] = 0xFB; lone[2] = 0x00; lone[3] = 0xC0;
  EXPECT_EQ(MpegParseHeader(lone.data(), static_cast<int>(lone.size()), &h), 0);
}

}  // namespace

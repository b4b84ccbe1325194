// Damaged input: empty, truncated, random and broken files decode what is valid, end, and never
// read or write out of bounds; a fuzz pass over mutated and random frames (run it under the
// sanitizer build too).
#include <gtest/gtest.h>

#include <random>

#include "mpx_support.h"

namespace {

using namespace mpxtest;

struct Outcome {
  int assign = -1;
  std::vector<uint8_t> pcm;
  bool eos = false;
};

Outcome DecodeBytes(const std::vector<uint8_t>& bytes, int chunk = 6000) {
  Outcome o;
  TMemoryStream in;
  Fill(in, bytes);
  TMpxCompressor codec;
  o.assign = codec.AssignInputStream(&in);
  o.pcm = Drain(codec, chunk, 20000);
  o.eos = codec.Eos() == 1;
  return o;
}

bool IsPrefix(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

TEST(MpxDamage, EmptyAndRandomFiles) {
  const Outcome empty = DecodeBytes({});
  EXPECT_EQ(empty.assign, 1);
  EXPECT_TRUE(empty.pcm.empty());
  EXPECT_TRUE(empty.eos);
  std::mt19937 rng(17);
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<uint8_t> bytes(1000 + 3000 * trial);
    for (auto& b : bytes) b = static_cast<uint8_t>(rng());
    const Outcome o = DecodeBytes(bytes);
    EXPECT_TRUE(o.eos) << trial;
    // one frame yields at most 4608 bytes and takes at least 20 bytes of input
    EXPECT_LE(o.pcm.size(), bytes.size() / 20 * 4608 + 4608);
  }
}

TEST(MpxDamage, TruncatedAndBrokenFilesKeepTheValidPart) {
  TempDir dir;
  for (const char* enc : {"lame", "twolame"}) {
    const std::vector<uint8_t> file = MakeFile(dir, enc, "--quiet -b 128", 44100, 2, 1.0, Noise(3));
    if (file.empty()) {
      ADD_FAILURE() << enc << " missing or failed";
      continue;
    }
    const Outcome full = DecodeBytes(file);
    ASSERT_EQ(full.assign, 0);
    ASSERT_TRUE(full.eos);
    // cut inside a frame: the frames before decode as they did, the partial one does not
    // (1300 bytes: the encoder's information frame, if any, and at least two frames of sound)
    for (size_t cut : {file.size() / 3 + 100, file.size() - 50, static_cast<size_t>(1300)}) {
      const Outcome o = DecodeBytes(std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(cut)));
      EXPECT_EQ(o.assign, 0);
      EXPECT_TRUE(o.eos);
      EXPECT_TRUE(IsPrefix(o.pcm, full.pcm)) << enc << " cut " << cut;
      EXPECT_GT(o.pcm.size(), 0u);
    }
    // a header destroyed in the middle: everything before it is kept, then the stream ends or
    // picks up again without reading outside its buffers
    std::vector<uint8_t> broken = file;
    const size_t at = file.size() / 2;
    for (size_t i = at; i < at + 600; ++i) broken[i] = 0x00;
    const Outcome o = DecodeBytes(broken);
    EXPECT_TRUE(o.eos);
    const size_t keep = std::min(o.pcm.size(), full.pcm.size() / 3);
    EXPECT_TRUE(std::equal(o.pcm.begin(), o.pcm.begin() + static_cast<long>(keep), full.pcm.begin()));
  }
}

TEST(MpxDamage, FuzzMutatedAndRandomFrames) {
  TempDir dir;
  std::vector<std::vector<uint8_t>> seeds;
  for (const char* args : {"--quiet -b 128", "--quiet -m m -b 32", "--quiet -V 5"}) {
    auto f = MakeFile(dir, "lame", args, args[10] == 'm' ? 22050 : 44100, args[10] == 'm' ? 1 : 2, 0.4, Noise(1));
    if (!f.empty()) seeds.push_back(f);
  }
  auto l2 = MakeFile(dir, "twolame", "--quiet -b 160", 44100, 2, 0.4, Sweep());
  if (!l2.empty()) seeds.push_back(l2);
  // frames with valid headers of every layer and version and random bodies
  std::mt19937 rng(99);
  const uint8_t headers[][4] = {{0xFF, 0xFB, 0x90, 0x44}, {0xFF, 0xF3, 0x80, 0x00}, {0xFF, 0xE3, 0x40, 0xC0},
                                {0xFF, 0xFD, 0x90, 0x44}, {0xFF, 0xF5, 0x80, 0x00}, {0xFF, 0xFF, 0x90, 0x40},
                                {0xFF, 0xFA, 0x90, 0x44}, {0xFF, 0xFB, 0x00, 0x44}};
  for (const auto& h : headers) {
    std::vector<uint8_t> s;
    for (int f = 0; f < 40; ++f) {
      MpegFrameHeader hd{};
      int len = MpegParseHeader(h, 4, &hd);
      if (len <= 0) len = 300;
      const size_t at = s.size();
      s.resize(at + static_cast<size_t>(len));
      for (size_t i = at; i < s.size(); ++i) s[i] = static_cast<uint8_t>(rng());
      std::copy(h, h + 4, s.begin() + static_cast<long>(at));
    }
    seeds.push_back(s);
  }
  ASSERT_FALSE(seeds.empty());
  int runs = 0;
  for (const auto& seed : seeds) {
    for (int m = 0; m < 25; ++m) {
      std::vector<uint8_t> bytes = seed;
      const int flips = 1 + static_cast<int>(rng() % 40);
      for (int i = 0; i < flips; ++i) {
        const size_t p = rng() % bytes.size();
        switch (rng() % 3) {
          case 0: bytes[p] = static_cast<uint8_t>(rng()); break;
          case 1: bytes[p] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
          default: bytes[p] = 0xFF; break;
        }
      }
      if (m % 5 == 4) bytes.resize(bytes.size() * (rng() % 100) / 100);
      const Outcome o = DecodeBytes(bytes, 1 + static_cast<int>(rng() % 20000));
      EXPECT_TRUE(o.eos);
      ++runs;
    }
  }
  EXPECT_GT(runs, 100);
}

}  // namespace

// TMpxCompressor: the request table, end of stream, restart, stream checks, format members,
// leading junk and tags, output streams, no allocation per call, several decoders at once.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "engine3d/globals/memory.h"
#include "mpx_support.h"

namespace {

using namespace mpxtest;

// Encodes 1.5 s of sound before each test and decodes it once in requests of 1 MiB. The tests
// compare other ways of decoding with that result, so they show that the ways agree, not that the
// samples themselves are right.
class MpxCompressor : public ::testing::Test {
 protected:
  void SetUp() override {
    file = MakeFile(dir, "lame", "--quiet -b 128", 44100, 2, 1.5, Sines());
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests may rely
    // on file and whole being filled.
    if (file.empty()) GTEST_SKIP() << "lame is not installed; cannot make the fixture";
    TMemoryStream in;
    Fill(in, file);
    TMpxCompressor codec;
    ASSERT_EQ(codec.AssignInputStream(&in), 0);
    whole = Drain(codec, 1 << 20);
    // 1.5 s at 44100 Hz with two channels of 2 bytes is 264600 bytes; a decode that broke off
    // early falls below this bound.
    ASSERT_GT(whole.size(), 200000u);
  }
  TempDir dir;
  std::vector<uint8_t> file;
  std::vector<uint8_t> whole;  // the whole decode in one request size
};

TEST_F(MpxCompressor, RequestSizesDeliverTheSameBytes) {
  // 4608 bytes are one frame of 1152 stereo samples. 7 and 16385 are no multiples of the 4 bytes
  // of a stereo sample, so requests end inside one, and 100000 spans many frames.
  for (int chunk : {7, 4608, 16385, 100000}) {
    TMemoryStream in;
    Fill(in, file);
    TMpxCompressor codec;
    ASSERT_EQ(codec.AssignInputStream(&in), 0);
    uint8_t probe[4];
    // Empty and negative requests come before the real ones, so the comparison also shows that
    // they consume nothing.
    EXPECT_EQ(codec.Decompress(0, probe), 0);
    EXPECT_EQ(codec.Decompress(-5, probe), 0);
    EXPECT_EQ(Drain(codec, chunk), whole) << chunk;
    EXPECT_EQ(codec.Eos(), 1);
  }
}

TEST_F(MpxCompressor, EndOfStreamAndReset) {
  TMemoryStream in;
  Fill(in, file);
  TMpxCompressor codec;
  ASSERT_EQ(codec.AssignInputStream(&in), 0);
  std::vector<uint8_t> buf(whole.size() + 50000);
  // a request larger than what is left returns the remainder, then 0
  EXPECT_EQ(codec.Decompress(static_cast<int>(buf.size()), buf.data()), static_cast<int>(whole.size()));
  EXPECT_EQ(codec.Eos(), 1);
  EXPECT_EQ(codec.Decompress(1000, buf.data()), 0);
  // Reset takes back the end mark but does not rewind the input, so the next request finds nothing
  // and sets the mark again. Playing once more takes a seek and a new AssignInputStream, as in the
  // next test.
  codec.Reset();
  EXPECT_EQ(codec.Eos(), 0);
  EXPECT_EQ(codec.Decompress(1000, buf.data()), 0);
  EXPECT_EQ(codec.Eos(), 1);
}

TEST_F(MpxCompressor, RestartAfterSeekToTheStart) {
  TMemoryStream in;
  Fill(in, file);
  TMpxCompressor codec;
  ASSERT_EQ(codec.AssignInputStream(&in), 0);
  std::vector<uint8_t> buf(30000);
  // 30000 bytes are about six and a half frames, so the decoder stops with part of a frame
  // undelivered. Assigning the stream again must drop that rest, or it would come before the first
  // sample.
  ASSERT_EQ(codec.Decompress(30000, buf.data()), 30000);
  in.Seek(0, 0);
  ASSERT_EQ(codec.AssignInputStream(&in), 0);
  EXPECT_EQ(Drain(codec, 5000), whole);
}

TEST_F(MpxCompressor, StreamChecksAndFixedAnswers) {
  TMpxCompressor codec;
  EXPECT_EQ(codec.AssignInputStream(nullptr), 1);
  // Never opened, which gives an answer different from the one for a null pointer.
  TMemoryStream closed;
  EXPECT_EQ(codec.AssignInputStream(&closed), 2);
  uint8_t b[16];
  EXPECT_EQ(codec.Decompress(16, b), kCompressorNoInput);
  // The cast picks the overload for streams. Input and output are both missing here, and the
  // missing input is the one reported.
  EXPECT_EQ(codec.Decompress(16, static_cast<TStream*>(nullptr)), kCompressorNoInput);
  EXPECT_EQ(codec.Decompress(), kCompressorNoInput);
  EXPECT_EQ(codec.CanCompress(), 0);
  EXPECT_EQ(codec.CanDecompress(), 1);
  int n = 0;
  EXPECT_EQ(codec.Compress(1, b, n, b), kCompressorNotSupported);
  EXPECT_EQ(codec.Compress(), kCompressorNotSupported);
  EXPECT_EQ(codec.Decompress(1, b, n, b), kCompressorNotSupported);
  const TCompressorInfo info = codec.GetInfo();
  const int32_t expect[6] = {0, 0, 1, -1, -1, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(info.value[i], expect[i]);
  // open input but no output stream: -1 for a stream request, 0 for the whole decode
  TMemoryStream in;
  Fill(in, file);
  ASSERT_EQ(codec.AssignInputStream(&in), 0);
  EXPECT_EQ(codec.Decompress(16, static_cast<TStream*>(nullptr)), kCompressorNoOutput);
  // Neither this call nor the one before it may use up input: the full decode below runs on the
  // same codec without a new AssignInputStream.
  EXPECT_EQ(codec.Decompress(), 0);
  // with an output stream every byte arrives there
  TMemoryStream out;
  out.Open("", smWrite);
  codec.AssignOutputStream(&out);
  EXPECT_EQ(codec.Decompress(), static_cast<int>(whole.size()));
  ASSERT_EQ(out.GetSize(), static_cast<int>(whole.size()));
  EXPECT_EQ(std::vector<uint8_t>(out.GetBuffer(), out.GetBuffer() + out.GetSize()), whole);
}

TEST_F(MpxCompressor, LeadingJunkAndTags) {
  struct Case { std::vector<uint8_t> prefix; int result; };
  // The size in an ID3v2 tag has 7 bits to a byte: 0x4E * 128 + 0x10 = 9984 + 16 = 10000.
  std::vector<uint8_t> tag = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x4E, 0x10};  // 10000 bytes of tag
  std::vector<uint8_t> tagged = tag;
  // The tag is longer than the range searched for a sync, so it has to be skipped by its stated
  // size and not by searching through it.
  for (int i = 0; i < 10000; ++i) tagged.push_back(i % 3 ? 0xFF : 0xE7);  // false syncs inside
  std::vector<uint8_t> falseSync = {0xFF, 0xF9, 0x90, 0x64, 0x00};         // refused header
  const Case cases[] = {
      {std::vector<uint8_t>(1000, 0), 0},
      {std::vector<uint8_t>(5000, 0), 1},  // first sync beyond the 4096 bytes searched
      {tagged, 0},
      {falseSync, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.prefix;
    bytes.insert(bytes.end(), file.begin(), file.end());
    TMemoryStream in;
    Fill(in, bytes);
    TMpxCompressor codec;
    ASSERT_EQ(codec.AssignInputStream(&in), c.result) << c.prefix.size();
    if (c.result == 0) {
      // Equality with the whole decode shows that the prefix adds no sound and costs no frame.
      EXPECT_EQ(Drain(codec, 9000), whole) << c.prefix.size();
    } else {
      EXPECT_EQ(codec.Valid(), 0);
      uint8_t b[64];
      EXPECT_EQ(codec.Decompress(64, b), 0);  // a stream that could not be set up gives nothing
      EXPECT_EQ(codec.Eos(), 1);
    }
  }
}

TEST_F(MpxCompressor, TheEncodersInformationFrameGivesNoSound) {
  // Frames in the file; the first is the encoder's information frame.
  int frames = 0;
  bool firstIsInfo = false;
  // Walks the file frame by frame: offset is the distance from pos to the header found, len the
  // length of the frame there. A last frame that is cut short ends the walk uncounted.
  for (size_t pos = 0; pos < file.size();) {
    MpegFrameHeader h{};
    int rate = 0, offset = 0;
    const int held = static_cast<int>(std::min<size_t>(file.size() - pos, 4096));
    const int len = MpegFindHeader(file.data() + pos, held, &h, &rate, &offset);
    if (len <= 0 || pos + static_cast<size_t>(offset + len) > file.size()) break;
    if (frames == 0) firstIsInfo = MpegIsInfoFrame(file.data() + pos + offset, len, h);
    else EXPECT_FALSE(MpegIsInfoFrame(file.data() + pos + offset, len, h)) << frames;
    ++frames;
    pos += static_cast<size_t>(offset + len);
  }
  ASSERT_TRUE(firstIsInfo);
  EXPECT_EQ(whole.size(), static_cast<size_t>(frames - 1) * 1152 * 4) << "every frame but the first, 1152 stereo samples each";

  // The same test on a frame of each side-information size.
  struct Case { int id, mode, protection, at; } cases[] = {{1, 0, 1, 36}, {1, 3, 1, 21}, {0, 0, 1, 21}, {0, 3, 1, 13}, {1, 0, 0, 38}};
  // The tag follows the 4 byte header and the side information, which takes 32 bytes for MPEG-1
  // stereo, 17 for MPEG-1 mono or MPEG-2 stereo, and 9 for MPEG-2 mono. Protection 0 means a
  // checksum of 2 more bytes: 4 + 2 + 32 = 38.
  for (const Case& c : cases) {
    MpegFrameHeader h{};
    h.layer = 1, h.id = c.id, h.mode = c.mode, h.protection = c.protection;
    std::vector<uint8_t> frame(200, 0);
    std::memcpy(frame.data() + c.at, "Info", 4);
    EXPECT_TRUE(MpegIsInfoFrame(frame.data(), 200, h)) << c.at;
    // One byte short of the end of the four letters.
    EXPECT_FALSE(MpegIsInfoFrame(frame.data(), c.at + 3, h)) << "the tag must lie inside the frame";
    h.layer = 2;
    EXPECT_FALSE(MpegIsInfoFrame(frame.data(), 200, h)) << "Layer II has no information frame";
  }
}

TEST_F(MpxCompressor, FormatMembersFollowTheStream) {
  struct Case { const char* encoder; const char* args; int rate, channels; };
  // The sample rates cover MPEG-2, MPEG-1 and MPEG-2.5 in turn, and twolame makes the one Layer II
  // stream.
  const Case cases[] = {
      {"lame", "--quiet -m m -b 32", 22050, 1},
      {"twolame", "--quiet -b 192", 44100, 2},
      {"lame", "--quiet -m m -b 16", 8000, 1},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = MakeFile(dir, c.encoder, c.args, c.rate, c.channels, 0.5, Sweep());
    // A case whose file could not be made is passed over, not failed.
    if (bytes.empty()) continue;
    TMemoryStream in;
    Fill(in, bytes);
    TMpxCompressor codec;
    // Before a stream is assigned the members hold defaults, none of which fits any of the cases.
    EXPECT_EQ(codec.channels, 1);
    EXPECT_EQ(codec.bitsPerSample, 8);
    EXPECT_EQ(codec.sampleRate, 22000);
    ASSERT_EQ(codec.AssignInputStream(&in), 0);
    EXPECT_EQ(codec.channels, c.channels);
    EXPECT_EQ(codec.bitsPerSample, 16);
    EXPECT_EQ(codec.sampleRate, c.rate);
  }
}

TEST_F(MpxCompressor, NoAllocationOncePlaying) {
  TMemoryStream in;
  Fill(in, file);
  TMpxCompressor codec;
  ASSERT_EQ(codec.AssignInputStream(&in), 0);
  std::vector<uint8_t> buf(100000);
  // Taken after the stream is assigned and buf is made, so only allocations during playing count.
  const int before = newcount;
  size_t got = 0;
  for (int i = 0; i < 100; ++i) {
    // The growing requests end at ever different places within a frame; the stream runs out after
    // some twenty of them.
    const int n = codec.Decompress(3000 + 997 * i, buf.data());
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  EXPECT_EQ(newcount, before);
  // Shows that the count above covers the entire stream and not a decode that stopped early.
  EXPECT_EQ(got, whole.size());
  // per open stream beyond the input buffers (input ring, read and staging areas)
  const int64_t input = 3 * TMpxCompressor::kInputRingSize + kMpegFrameSlack;
  EXPECT_LT(codec.MemoryInUse() - input, 64 * 1024);
}

TEST_F(MpxCompressor, DecodersOnSeveralThreadsGiveTheSamePcm) {
  std::vector<std::vector<uint8_t>> results(6);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); ++t) {
    // Each thread has its own stream and codec, only reads file, and writes one element of a
    // vector that no longer grows, so no lock is needed. A difference in the results would point
    // to state shared between decoders.
    threads.emplace_back([&, t] {
      TMemoryStream in;
      Fill(in, file);
      TMpxCompressor codec;
      // A failed assignment leaves the result empty, which the comparison after the joins reports.
      if (codec.AssignInputStream(&in) == 0) results[t] = Drain(codec, 1000 + 1111 * static_cast<int>(t));
    });
  }
  for (auto& th : threads) th.join();
  for (const auto& r : results) EXPECT_EQ(r, whole);
}

}  // namespace

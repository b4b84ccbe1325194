// RIFF wave reading through the multimedia file calls, the way the sound readers use them: find
// the format chunk and the data chunk wherever they stand, and read the data through the I/O
// buffer. Damaged files must end in an error code, never a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/kernel/temp_folder.h"
#include "platform/mmio/mmio.h"

namespace {

// The size field is not kept here; Riff derives it from bytes. The id must have four characters,
// since it is written as it stands.
struct Chunk {
  std::string id;
  std::string bytes;
};

// Lowest byte first, whatever the host's byte order: Le32(4) gives 04 00 00 00.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A format chunk body: PCM unless told otherwise.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  // Bytes per sample frame: 2 channels of 16 bits give 2 * 16 / 8 = 4, and at 22050 Hz a byte rate
  // of 88200.
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  // The fields add up to 16 bytes, the least ReadWave accepts. A non-PCM caller appends the extra
  // size and the extra bytes itself.
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

// A RIFF file of the given form; each chunk padded to an even size.
std::string Riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE") {
  // The form name belongs to the body, so the outer size counts it: Riff({}) is 12 bytes long and
  // states a size of 4.
  std::string body = form;
  for (const Chunk& c : chunks) {
    // The stored size leaves out the pad byte: "abc" is written with size 3 but takes 4 bytes, and
    // the next chunk starts after the pad.
    body += c.id + Le32(static_cast<uint32_t>(c.bytes.size())) + c.bytes;
    if (c.bytes.size() % 2) body += '\0';
  }
  return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

// Apart from kOk, each value names the step at which ReadWave gave up, so a test can tell where a
// damaged file was stopped.
enum Result { kOk, kCannotOpen, kNotWave, kNoFormat, kShortFormat, kNoData, kTruncated };

// On kTruncated, data holds the bytes copied before the file ran out.
struct Wave {
  WAVEFORMATEX format{};
  std::string extra;
  std::string data;
};

// Reads a wave file as the streaming reader does: descend into RIFF/WAVE, find "fmt " and read
// it, go back behind "WAVE", find "data" and copy it through the I/O buffer.
Result ReadWave(const char* path, Wave* wave, LONG bufferSize = 0) {
  MMIOINFO open{};
  // A size of 0 passes no info struct at all, which leaves the buffer size to the library.
  open.cchBuffer = bufferSize;
  HMMIO h = mmioOpenA(path, bufferSize ? &open : nullptr, MMIO_ALLOCBUF | MMIO_READ);
  if (h == nullptr) return kCannotOpen;
  Result result = kOk;
  MMCKINFO riff{}, ck{};
  // Every return after a successful open goes through here, so the handle is closed on each path.
  auto finish = [&](Result r) {
    mmioClose(h, 0);
    return r;
  };
  // Without a parent or a search flag this enters whatever chunk stands first, so both its id and
  // its form have to be checked afterwards.
  if (mmioDescend(h, &riff, nullptr, 0) != 0 || riff.ckid != FOURCC_RIFF || riff.fccType != mmioFOURCC('W', 'A', 'V', 'E'))
    return finish(kNotWave);
  ck.ckid = mmioFOURCC('f', 'm', 't', ' ');
  if (mmioDescend(h, &ck, &riff, MMIO_FINDCHUNK) != 0) return finish(kNoFormat);
  // Reading 16 bytes from a shorter chunk would run on into the next chunk's header and take it
  // for format fields.
  if (ck.cksize < 16) return finish(kShortFormat);
  unsigned char f[16];
  if (mmioRead(h, reinterpret_cast<HPSTR>(f), 16) != 16) return finish(kShortFormat);
  auto u16 = [&](int at) { return static_cast<WORD>(f[at] | (f[at + 1] << 8)); };
  // The upper half is widened to DWORD before the shift, so a set top bit cannot overflow a signed
  // int.
  auto u32 = [&](int at) { return static_cast<DWORD>(u16(at) | (static_cast<DWORD>(u16(at + 2)) << 16)); };
  wave->format = WAVEFORMATEX{u16(0), u16(2), u32(4), u32(8), u16(12), u16(14), 0};
  // Other formats carry a 16-bit count after the first 16 bytes, then that many extra bytes. PCM
  // stops at 16 and keeps cbSize at 0.
  if (wave->format.wFormatTag != WAVE_FORMAT_PCM) {
    unsigned char size[2];
    if (mmioRead(h, reinterpret_cast<HPSTR>(size), 2) != 2) return finish(kShortFormat);
    wave->format.cbSize = static_cast<WORD>(size[0] | (size[1] << 8));
    wave->extra.resize(wave->format.cbSize);
    if (mmioRead(h, wave->extra.data(), wave->format.cbSize) != wave->format.cbSize) return finish(kShortFormat);
  }
  if (mmioAscend(h, &ck, 0) != 0) return finish(kShortFormat);
  // The search for "data" only runs forward, so it restarts at the first chunk, offset 8 + 4 = 12.
  // Without this, a data chunk standing before "fmt " would be missed.
  if (mmioSeek(h, static_cast<LONG>(riff.dwDataOffset + 4), SEEK_SET) == -1) return finish(kNoData);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(h, &data, &riff, MMIO_FINDCHUNK) != 0) return finish(kNoData);
  MMIOINFO io{};
  // From here to mmioSetInfo the position lives in io: the loop moves pchNext itself, and only
  // mmioAdvance refills the buffer.
  if (mmioGetInfo(h, &io, 0) != 0) return finish(kTruncated);
  for (DWORD i = 0; i < data.cksize; ++i) {
    if (io.pchNext == io.pchEndRead) {
      // An advance can succeed and still bring no bytes at the end of the file. The second test
      // catches that, so pchNext is never read at the end pointer.
      if (mmioAdvance(h, &io, MMIO_READ) != 0 || io.pchNext == io.pchEndRead) {
        result = kTruncated;
        break;
      }
    }
    wave->data += *io.pchNext++;
  }
  // Hands the moved position back before the close. This also runs after a truncated read.
  if (mmioSetInfo(h, &io, 0) != 0) result = kTruncated;
  return finish(result);
}

struct Case {
  const char* name;
  std::string file;
  Result expected;
  std::string data;  // expected data bytes when kOk
};

class RiffTest : public ::testing::Test {
 protected:
  TempGameFolder folder_;
};

TEST_F(RiffTest, ChunkOrdersLayoutsAndDamage) {
  const std::string pcm16 = Fmt(1, 2, 22050, 16);
  const std::string samples = "\x01\x02\x03\x04\x05\x06\x07\x08";
  const std::string odd = "\x80\x81\x82\x83\x84";  // 8-bit mono, an odd size, padded
  // 44 bytes of headers (12 for RIFF and form, 8 + 16 for the format, 8 for the data header) and
  // 40 of the 100 data bytes the header promises.
  std::string truncated = Riff({{"fmt ", pcm16}, {"data", std::string(100, 'x')}}).substr(0, 44 + 40);
  // The last two bytes of the format, the bits per sample, are cut off.
  std::string fmt14 = Riff({{"fmt ", pcm16.substr(0, 14)}, {"data", samples}});
  const std::vector<Case> cases = {
      {"canonical", Riff({{"fmt ", pcm16}, {"data", samples}}), kOk, samples},
      {"LIST between fmt and data", Riff({{"fmt ", pcm16}, {"LIST", "INFOISFT" + Le32(4) + std::string("abc\0", 4)}, {"data", samples}}), kOk, samples},
      {"data before fmt", Riff({{"data", samples}, {"fmt ", pcm16}}), kOk, samples},
      {"fact and odd junk before fmt", Riff({{"fact", Le32(2)}, {"junk", "abc"}, {"fmt ", pcm16}, {"data", samples}}), kOk, samples},
      {"odd data then another chunk", Riff({{"fmt ", Fmt(1, 1, 8000, 8)}, {"data", odd}, {"cue ", "1234"}}), kOk, odd},
      {"odd chunk before data", Riff({{"fmt ", pcm16}, {"abcd", "xyz"}, {"data", samples}}), kOk, samples},
      {"data runs past the file end", truncated, kTruncated, ""},
      {"fmt of 14 bytes", fmt14, kShortFormat, ""},
      {"no data chunk", Riff({{"fmt ", pcm16}, {"LIST", "INFO"}}), kNoData, ""},
      {"no fmt chunk", Riff({{"data", samples}}), kNoFormat, ""},
      {"another form", Riff({{"fmt ", pcm16}}, "AVI "), kNotWave, ""},
      {"not RIFF", "RIFX" + Riff({{"fmt ", pcm16}}).substr(4), kNotWave, ""},
      {"empty file", "", kNotWave, ""},
      {"header only", Riff({}), kNoFormat, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored as SOUND/test.wav but opened as sound\TEST.WAV, so each case also relies on path
    // lookup that accepts backslashes and ignores case.
    folder_.Put("SOUND/test.wav", c.file);
    for (LONG bufferSize : {0, 3, 16}) {  // the default buffer and buffers smaller than a chunk
      SCOPED_TRACE(bufferSize);
      Wave wave;
      ASSERT_EQ(ReadWave("sound\\TEST.WAV", &wave, bufferSize), c.expected);
      if (c.expected == kOk) {
        EXPECT_EQ(wave.data, c.data);
        EXPECT_EQ(wave.format.wFormatTag, 1);
      }
    }
  }
  Wave wave;
  EXPECT_EQ(ReadWave("sound\\missing.wav", &wave), kCannotOpen);
}

TEST_F(RiffTest, NonPcmFormatKeepsItsExtraBytes) {
  // A 22-byte chunk: the 16 common bytes, an extra size of 4, then "EXTR".
  std::string fmt = Fmt(2, 1, 22050, 4) + Le16(4) + "EXTR";
  folder_.Put("a.wav", Riff({{"fmt ", fmt}, {"data", "zz"}}));
  Wave wave;
  ASSERT_EQ(ReadWave("a.wav", &wave), kOk);
  EXPECT_EQ(wave.format.wFormatTag, 2);
  EXPECT_EQ(wave.format.cbSize, 4);
  EXPECT_EQ(wave.extra, "EXTR");
  EXPECT_EQ(wave.data, "zz");
}

TEST_F(RiffTest, EveryCutAndRandomDamageEndsInAResult) {
  // The data chunk comes last and has an even size, so every cut loses something ReadWave needs.
  // After an odd size the file would end in a pad byte, and losing only that could still give kOk.
  std::string good = Riff({{"fmt ", Fmt(1, 2, 44100, 16)}, {"LIST", "INFOabcd"}, {"data", std::string(64, '\x11')}});
  // The fixed seed repeats the same damage on every run.
  std::mt19937 random(7);
  for (size_t cut = 0; cut <= good.size(); ++cut) {
    folder_.Put("cut.wav", good.substr(0, cut));
    Wave wave;
    Result r = ReadWave("cut.wav", &wave, 8);
    if (cut < good.size()) {
      EXPECT_NE(r, kOk) << cut;
    } else {
      EXPECT_EQ(r, kOk);
    }
  }
  for (int round = 0; round < 300; ++round) {
    std::string bad = good;
    for (int flips = 0; flips < 4; ++flips) bad[random() % bad.size()] = static_cast<char>(random());
    folder_.Put("bad.wav", bad);
    Wave wave;
    Result r = ReadWave("bad.wav", &wave, 8);
    // Damage may hit only sample bytes or write back the same value, so kOk is allowed. Even then
    // a damaged size field must not yield more data than the file holds.
    if (r == kOk) {
      EXPECT_LE(wave.data.size(), bad.size());
    }
  }
}

TEST_F(RiffTest, SeekReadAndBufferCalls) {
  std::string bytes;
  // Each byte equals its own offset, so the value read shows the position it came from.
  for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i);
  folder_.Put("raw.bin", bytes);
  MMIOINFO info{};
  info.cchBuffer = 10;
  HMMIO h = mmioOpenA("raw.bin", &info, MMIO_ALLOCBUF | MMIO_READ);
  ASSERT_NE(h, nullptr);
  char out[30];
  EXPECT_EQ(mmioSeek(h, 95, SEEK_SET), 95);
  EXPECT_EQ(mmioRead(h, out, 30), 5);  // cut at the end of the file
  EXPECT_EQ(out[0], 95);
  EXPECT_EQ(mmioRead(h, out, 30), 0);
  // From the end 100 - 10 = 90, then from there 90 - 5 = 85.
  EXPECT_EQ(mmioSeek(h, -10, SEEK_END), 90);
  EXPECT_EQ(mmioSeek(h, -5, SEEK_CUR), 85);
  EXPECT_EQ(mmioSeek(h, -1, SEEK_SET), -1);
  EXPECT_EQ(mmioSeek(h, 0, 7), -1);
  ASSERT_EQ(mmioSeek(h, 8, SEEK_SET), 8);
  ASSERT_EQ(mmioRead(h, out, 25), 25);  // across three buffer fills
  for (int i = 0; i < 25; ++i) ASSERT_EQ(out[i], 8 + i);
  MMIOINFO io{};
  ASSERT_EQ(mmioGetInfo(h, &io, 0), 0u);
  // The buffer's file offset plus the place within it is the logical position: 8 + 25 = 33.
  EXPECT_EQ(io.lBufOffset + (io.pchNext - io.pchBuffer), 33);
  io.pchNext = io.pchEndRead + 1;  // outside the buffer's data
  EXPECT_EQ(mmioSetInfo(h, &io, 0), MMSYSERR_INVALPARAM);
  EXPECT_EQ(mmioClose(h, 0), 0u);

  // Opened without MMIO_ALLOCBUF, the handle has no buffer to advance.
  HMMIO plain = mmioOpenA("raw.bin", nullptr, MMIO_READ);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(mmioAdvance(plain, nullptr, MMIO_READ), MMIOERR_UNBUFFERED);
  mmioClose(plain, 0);

  MMIOINFO failed{};
  EXPECT_EQ(mmioOpenA("nothing.bin", &failed, MMIO_READ), nullptr);
  // The open call itself returns just null; the reason comes back in the caller's struct.
  EXPECT_EQ(failed.wErrorRet, MMIOERR_FILENOTFOUND);
  EXPECT_EQ(mmioOpenA("raw.bin", &failed, MMIO_WRITE), nullptr);
  EXPECT_EQ(mmioOpenA("..\\outside.bin", nullptr, MMIO_READ), nullptr);
  // A null handle is reported in each call's own way: -1 for a read, an error code for descend and
  // close.
  EXPECT_EQ(mmioRead(nullptr, out, 1), -1);
  MMCKINFO ck{};
  EXPECT_EQ(mmioDescend(nullptr, &ck, nullptr, 0), MMSYSERR_INVALPARAM);
  EXPECT_EQ(mmioClose(nullptr, 0), MMSYSERR_INVALHANDLE);
}

}  // namespace

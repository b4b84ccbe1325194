/*
 * Runs the decoder program through the shell and checks the file it writes, the line it prints and
 * its exit status. The expected samples come from DecodeFile inside the test process, so program
 * and in-process result are compared byte for byte. Both tests encode their input with lame and
 * are skipped when that yields nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine3d/compression/mpx_support.h"

namespace {

using namespace mpxtest;

// The PCM bytes that TMpxCompressor gives for a file of the game folder.
std::vector<uint8_t> PcmBytes(const std::string& name) {
  const Decoded d = DecodeFile(name);
  std::vector<uint8_t> bytes;
  // Low byte first on any host: sample -2 is 0xFFFE and gives FE, FF.
  for (int16_t v : d.pcm) bytes.push_back(uint8_t(v & 0xFF)), bytes.push_back(uint8_t((uint16_t(v) >> 8) & 0xFF));
  return bytes;
}

TEST(Mp3dec, OutputIsTheDecodedPcmWhateverTheFileHeldBefore) {
  TempDir dir;
  const std::vector<uint8_t> mp3 = MakeFile(dir, "lame", "--quiet -b 128", 44100, 2, 0.3, Sines());
  if (mp3.empty()) GTEST_SKIP() << "lame is not installed; cannot make the fixture";
  WriteFile(dir.File("in.mp3"), mp3);
  const std::vector<uint8_t> want = PcmBytes("in.mp3");
  // With nothing expected, a program that wrote an empty file would pass.
  ASSERT_FALSE(want.empty());
  // No file yet, a longer file (its tail must go), a shorter one.
  struct Case {
    const char* what;
    size_t before;  // bytes of the earlier file; 0: none
  } cases[] = {{"new file", 0}, {"longer file", 3 * want.size() + 7}, {"shorter file", 5}};
  for (const Case& c : cases) {
    const std::string out = dir.File("out.pcm");
    std::filesystem::remove(out);
    if (c.before) WriteFile(out, std::vector<uint8_t>(c.before, 0x55));
    const std::string log = dir.File("stdout.txt");
    const std::string cmd = std::string("'") + MP3DEC_PROGRAM + "' '" + dir.File("in.mp3") + "' '" + out + "' >'" + log + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << c.what;
    EXPECT_EQ(ReadFile(out), want) << c.what;
    const std::vector<uint8_t> text = ReadFile(log);
    // Compares the whole of stdout, so extra output fails too; rate and channels are those given
    // to MakeFile.
    EXPECT_EQ(std::string(text.begin(), text.end()), "44100 Hz, 2 channels\n") << c.what;
  }
}

TEST(Mp3dec, AnOutputThatCannotBeCreatedIsReported) {
  TempDir dir;
  const std::vector<uint8_t> mp3 = MakeFile(dir, "lame", "--quiet -b 128", 44100, 1, 0.1, Sines());
  if (mp3.empty()) GTEST_SKIP() << "lame is not installed; cannot make the fixture";
  WriteFile(dir.File("in.mp3"), mp3);
  // The input is valid, which leaves the output path as the reason to fail.
  const std::string cmd = std::string("'") + MP3DEC_PROGRAM + "' '" + dir.File("in.mp3") + "' '" + dir.File("no/such/folder.pcm") +
                          "' >/dev/null 2>&1";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace

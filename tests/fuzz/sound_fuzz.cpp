// The game's sound-file readers: the input is read as a RIFF wave file (whole, and streamed in
// pieces), and as the game's compressed ".wac" and ".was" files. The input's first byte picks
// the piece size of the streamed reads. (The engine's own wave reader is engine_wave.)
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/engine/base/aErr.h"
#include "game/engine/sound/aSecComSou.h"
#include "game/engine/sound/noiceWave.h"

namespace {

void ReadThrough(aSoundReader& reader, const std::string& path, unsigned piece) {
  WAVEFORMATEX* format = nullptr;
  if (reader.Open(path.c_str(), &format) != 0) {
    reader.Close(&format);
    return;
  }
  reader.Size();
  std::vector<uint8_t> buffer(piece);
  for (int pass = 0; pass < 2; ++pass) {
    if (reader.Rewind() != 0) break;
    for (int reads = 0; reads < 4000; ++reads) {
      unsigned count = 0;
      if (reader.Read(piece, buffer.data(), &count) != 0 || count < piece) break;
    }
  }
  reader.Close(&format);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Scratch& scratch = fuzz::Scratch::Get();
  const std::string path = scratch.Put("sound.wav", data, size);
  const unsigned piece = 1 + (size > 0 ? data[0] : 0) * 13u;

  unsigned loaded = 0;
  WAVEFORMATEX* format = nullptr;
  uint8_t* samples = nullptr;
  if (NoiceWaveLoad(path.c_str(), &loaded, nullptr, &format, &samples) == 0) {
    delete[] samples;
    NoiceWaveFreeFormat(&format);
  }
  aSoundReaderWave wave;
  ReadThrough(wave, path, piece);
  aSoundReaderSecCom wac(1);
  ReadThrough(wac, path, piece);
  aSoundReaderSecCom was(2);
  ReadThrough(was, path, piece);
  return 0;
}

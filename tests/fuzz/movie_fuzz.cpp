// The movie reader and its stream decoder: the input is opened as a movie file and its blocks
// are read in file order as the player reads them (pictures decoded, codebook blocks rebuilt,
// skipped frames passed over, sound blocks read by their counts), a bounded number of blocks.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "movieplayer/aImage.h"
#include "movieplayer/aImageFileVexora.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch::Get().Put("fuzz.vxm", data, size);
  aImageFileVexora reader;
  if (!reader.Init("fuzz.vxm", aVexoraCompression::kModeFile, 0, 1)) return 0;
  aVexoraCompression* cp = reader.pVexCom;
  aImage image;
  uint32_t imagePos = 0, soundPos = 0;
  reader.Control(0, imagePos, soundPos);
  reader.Control(int64_t(reader.ControlCount()) - 1, imagePos, soundPos);
  for (int block = 0; block < 64; ++block) {
    char letter = 0;
    if (!cp->Read(&letter, 1)) break;
    bool ok = true;
    switch (letter) {
      case 'S':
      case 'U':
        ok = reader.ReadImage(&image, 32, block % 5 == 4 ? kComposeNone : 1);
        break;
      case 'T':
        ok = cp->TControl();
        break;
      case 'X':
        ok = cp->SkipFrame() > 0;
        break;
      case 'Z':
      case 'A':
      case 'B': {
        uint8_t count[4];
        ok = cp->Read(count, 4) && int32_t(fuzz::U32(count)) >= 0 && cp->Seek(int(fuzz::U32(count))) != 0;
        break;
      }
      default:
        ok = false;
    }
    if (!ok) break;
  }
  reader.Close();
  return 0;
}

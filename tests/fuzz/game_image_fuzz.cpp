// The game's picture readers: the input is loaded as a bitmap, a TGA, an "eki3" picture and a
// compressed picture (".vx3", decoded by the stream decoder), each by its own extension.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Scratch& scratch = fuzz::Scratch::Get();
  for (const char* name : {"picture.bmp", "picture.tga", "picture.eki", "picture.vx3"}) {
    const std::string path = scratch.Put(name, data, size);
    aImage image;
    image.Load(path.c_str(), aImage::kFromDisc, 0, 0, 0);
    scratch.Remove(name);
  }
  return 0;
}

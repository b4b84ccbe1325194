// The engine's texture readers: the input is read as a TGA, a bitmap and a JPEG file.
#include <cstdint>
#include <string>

#include "engine3d/win/image_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch::Get().Put("picture", data, size);
  TImageData image;
  std::string error;
  ReadTgaImage("picture", image, error);
  TImageData bitmap;
  ReadBmpImage("picture", bitmap, error);
  TImageData photo;
  ReadJpegImage("picture", photo, error);
  return 0;
}

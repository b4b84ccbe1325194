// vecPaint's BMP loader: the input is loaded as the colour picture and as the alpha picture of
// a 64 x 64 image, and alone without alpha.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "imageops/vecPaint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Scratch::Get().Put("picture.bmp", data, size);
  constexpr int kSide = 64;
  std::vector<uint8_t> pixels(kSide * kSide * 4);
  CvecPaintContext ctx{pixels.data(), kSide * 4};
  int width = 0, height = 0;
  vecPaint32Load(&ctx, path.c_str(), path.c_str(), 2, 1, 0, kSide, kSide, &width, &height);
  vecPaint32Load(&ctx, path.c_str(), nullptr, 0, 1, 2, kSide / 2, kSide, &width, &height);
  return 0;
}

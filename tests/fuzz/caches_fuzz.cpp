// The cache files of the 3D layer and the effects, read from memory: a reflection container
// (".cnt"), a background's visibility mask (".vis") and an illumination light map (".ilu", its
// width and height less one in the next two bytes). The input's first byte picks the reader
// (2: the light map, else its lowest bit); a cache read whole is then used once, as a frame would.
#include <cstdint>
#include <vector>

#include "engine3d/globals/math.h"
#include "fuzz/fuzz_support.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/3d/Visibility.h"
#include "game/engine/base/aErr.h"
#include "game/engine/videodevice/ekfxIllumination.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] == 2) {
    if (size < 3) return 0;
    std::vector<uint8_t> map;
    if (ekfxReadLightCache(data + 3, size - 3, data[1] + 1, data[2] + 1, map)) {
      volatile uint8_t last = map.back();
      (void)last;
    }
  } else if (data[0] & 1) {
    Visibility mask;
    if (mask.ReadCache(data + 1, size - 1)) {
      const float points[6] = {0.5f, 0.5f, 2.0f, -3.0f, 100.0f, 0.0f};
      mask.TestPoints(2, points);
      mask.TestPoints2(2, points);
      mask.CellDepth(0, 0);
    }
  } else {
    Container container(1);
    if (container.ReadCache(data + 1, size - 1)) container.Build(TMatrix(1.0f), TMatrix(1.0f));
  }
  return 0;
}

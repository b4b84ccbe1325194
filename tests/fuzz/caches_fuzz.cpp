// The 3D layer's cache files, read from memory: a reflection container (".cnt") and a
// background's visibility mask (".vis"). The input's first byte picks the reader; a cache read
// whole is then used once, as a frame would use it.
#include <cstdint>

#include "engine3d/globals/math.h"
#include "fuzz/fuzz_support.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/3d/Visibility.h"
#include "game/engine/base/aErr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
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

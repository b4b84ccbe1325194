// The 3D layer's instance section of a saved game (models, characters with their movers and
// animation players, animations), read from memory into the layer as a load reads it, stepped
// for a frame and saved again.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/instance_tables.h"
#include "game/engine/3d/xStream.h"
#include "game/engine/base/aErr.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged section would only slow the run down
  fuzz::QuietEngineLog();
  fuzz::Scratch::Get();  // the game folder of the run
  fuzz::UseInstanceTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As before a load: the unlocked instances go, the sources are released.
  W3dReset();
  xMemoryStream in(data, size);
  if (W3dLoadInstances(&in)) {
    W3dUpdate(40);
    xMemoryStream out;
    W3dSaveInstances(&out);
  }
  return 0;
}

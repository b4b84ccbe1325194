// Saved records of the visual objects: the input's first byte picks the kind of visual (an
// image, a frame animation, a text image, effects without and with their parameters, a widget,
// the bag, a choice sequence, a 3D model, a character), the rest is read as that visual's
// record in a small running game, as a load reads it; a record read whole is then used and
// saved again.
#include <cstdint>

#include "fuzz/visual_records.h"
#include "fuzz/world_target.h"

namespace {
fuzz::VisualRecordWorld* gWorld = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gWorld = &fuzz::StartQuietWorld<fuzz::VisualRecordWorld>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  gWorld->Read(data[0], data + 1, size - 1);
  return 0;
}

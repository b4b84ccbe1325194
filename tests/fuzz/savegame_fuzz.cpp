// Saved games: the input is loaded as the saved game of a slot into a small running game (the
// application with the zones and chapters of the save tests), as the game loads a player's save.
#include <cstdint>

#include "fuzz/save_world.h"
#include "fuzz/world_target.h"

namespace {
fuzz::SaveWorld* gWorld = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gWorld = &fuzz::StartQuietWorld<fuzz::SaveWorld>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gWorld->Load(data, size);
  return 0;
}

// Saved games: the input is loaded as the saved game of a slot into a small running game (the
// application with the zones and chapters of the save tests), as the game loads a player's save.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "fuzz/save_world.h"
#include "game/engine/base/aErr.h"

namespace {
fuzz::SaveWorld* gWorld = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  gWorld = new fuzz::SaveWorld;
  gWorld->Start();
  std::atexit([] {
    gWorld->Finish();
    delete gWorld;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gWorld->Load(data, size);
  return 0;
}

// The small running game a fuzz target reads its inputs into: made once when the fuzzer starts,
// with the error echo and the engine log quiet (a report per damaged input would only slow the
// run down), and finished when the program ends.
#pragma once

#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/engine/base/aErr.h"

namespace fuzz {

template <class World>
World& StartQuietWorld() {
  static World* world = nullptr;
  gErr.echo = 0;
  QuietEngineLog();
  world = new World;
  world->Start();
  std::atexit([] {
    world->Finish();
    delete world;
  });
  return *world;
}

}  // namespace fuzz

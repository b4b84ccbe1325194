// The game's archives (".at3"): the input is opened as an archive and every member its
// directory lists is read, as the game hands members out.
#include <cstdint>
#include <string>

#include "engine3d/globals/memory.h"
#include "fuzz/fuzz_support.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gErr.echo = 0;  // a report per damaged file would only slow the run down
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Scratch::Get().Put("DATA/space.at3", data, size);
  aArt archive;
  if (!archive.Init(path.c_str(), 1, 0)) return 0;
  for (int i = 0; archive.directory && i < archive.directory->GetTop() && i < 300; ++i) {
    const aArtRecord* record = archive.directory->Get(i);
    if (!record) continue;
    uint8_t* member = archive.GetRec(record->name);
    if (member) __delete__(member);
  }
  uint8_t* none = archive.GetRec("no such member");
  if (none) __delete__(none);
  archive.Close();
  return 0;
}

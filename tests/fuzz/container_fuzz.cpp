// The engine's container files: the input holds a directory file and a data file (the first
// two bytes give the directory's length); the container is opened as a permanent one and as a
// cache, and every item its directory lists is read whole.
#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/stream/container.h"
#include "fuzz/fuzz_support.h"

namespace {

void ReadEveryItem(TFileStreamContainer& c) {
  std::vector<std::string> names;
  for (int b = 0; b < kContainerBuckets; ++b)
    for (int i = 0; i < c.directory[b].Count() && names.size() < 200; ++i)
      names.emplace_back(c.directory[b][i].name, strnlen(c.directory[b][i].name, sizeof c.directory[b][i].name));
  std::vector<uint8_t> buffer(4096);
  for (const std::string& name : names) {
    if (c.Open(name.c_str(), smRead) != 0) continue;
    while (!c.Eof() && c.Read(buffer.data(), int(buffer.size())) > 0) {
    }
    c.Close();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t split = std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
  const fuzz::Scratch& scratch = fuzz::Scratch::Get();
  for (TStreamContainerType type : {sctPermanent, sctCache}) {
    scratch.Put("items.con.hdr", data + 2, split);
    scratch.Put("items.con", data + 2 + split, size - 2 - split);
    TFileStreamContainer container;
    if (container.OpenContainer("items.con", 0, type) == 0) {
      ReadEveryItem(container);
      container.CloseContainer();
    }
  }
  return 0;
}

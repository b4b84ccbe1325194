// The engine's collision record of a mesh (the tree and triangles kept in "cache\collision.con"),
// read from memory against a small floor. The record's triangle count and checksum words are set
// to the floor's, so that the fuzzer's bytes reach the triangles and the tree; a record read whole
// is then queried as a frame would.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/collision_floor.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietEngineLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMeshCollision c;
  c.Build(fuzz::CollisionFloor());
  std::vector<uint8_t> record(data, data + size);
  if (record.size() >= 16) {
    const int32_t faces = c.faceCount;
    const uint32_t sum = c.checksum;
    std::memcpy(record.data() + 8, &faces, 4);
    std::memcpy(record.data() + 12, &sum, 4);
  }
  if (c.Read(record.data(), static_cast<int64_t>(record.size()))) {
    float t = 0;
    int face = -1;
    c.Ray(TVector(2, 5, 2, 1), TVector(0, -1, 0, 0), 100.0f, t, face);
    c.Ray(TVector(-1, 0.05f, 2, 1), TVector(1, 0, 0.01f, 0), 10.0f, t, face);
    TArray<int32_t> faces;
    TBox box;
    box.min = TVector(0.5f, -1, 0.5f, 1), box.max = TVector(2.5f, 1, 2.5f, 1);
    c.FacesInBox(box, faces);
  }
  return 0;
}

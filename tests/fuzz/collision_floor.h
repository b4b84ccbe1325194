// A small floor mesh (4 x 4 cells, two triangles each, no name so that no cache file is used)
// and its collision record, shared by the collision-record fuzz target and its seed writer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/dynamics/collision.h"
#include "engine3d/model/mesh.h"
#include "engine3d/stream/stream.h"

namespace fuzz {

inline TMesh* CollisionFloor() {
  static TMesh* mesh = [] {
    constexpr int kGrid = 4;
    TMesh* m = pMeshMng->CreateMesh("");
    m->Init((kGrid + 1) * (kGrid + 1), 2 * kGrid * kGrid, 0);
    for (int i = 0; i <= kGrid; ++i)
      for (int j = 0; j <= kGrid; ++j)
        m->vertices[i * (kGrid + 1) + j].position = TVector(float(i), 0.1f * float((i + j) % 3), float(j), 1);
    int f = 0;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        const uint16_t a = uint16_t(i * (kGrid + 1) + j), b = uint16_t(a + kGrid + 1);
        m->faces[f++] = TFace{a, b, uint16_t(b + 1)};
        m->faces[f++] = TFace{a, uint16_t(b + 1), uint16_t(a + 1)};
      }
    return m;
  }();
  return mesh;
}

// The floor's record as the collision cache holds it.
inline std::vector<uint8_t> CollisionFloorRecord() {
  TMeshCollision c;
  c.Build(CollisionFloor());
  TMemoryStream out;
  out.Open(nullptr, smWrite);
  c.Write(out);
  return std::vector<uint8_t>(out.GetBuffer(), out.GetBuffer() + out.GetSize());
}

}  // namespace fuzz

// A gently uneven floor of grid x grid cells (two triangles each) in a frame under the scene
// root, so that sphere sweeps meet triangles at every step. Shared by the collision benchmarks.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"

namespace benchroom {

// Returns the room's frame; *mesh receives the floor mesh. cell is the distance between grid
// lines and height the floor's largest rise, in scene units.
inline TFrame* MakeFloorRoom(int grid, float cell, float height, TMesh** mesh = nullptr) {
  TMesh* m = pMeshMng->CreateMesh("benchroom");
  m->Init((grid + 1) * (grid + 1), 2 * grid * grid, 0);
  for (int i = 0; i <= grid; ++i)
    for (int j = 0; j <= grid; ++j)
      m->vertices[i * (grid + 1) + j].position =
          TVector(float(i) * cell, height * std::sin(float(i) * 0.7f) * std::cos(float(j) * 0.3f), float(j) * cell, 1);
  int f = 0;
  for (int i = 0; i < grid; ++i)
    for (int j = 0; j < grid; ++j) {
      const uint16_t a = uint16_t(i * (grid + 1) + j), b = uint16_t(a + grid + 1);
      m->faces[f++] = TFace{a, b, uint16_t(b + 1)};
      m->faces[f++] = TFace{a, uint16_t(b + 1), uint16_t(a + 1)};
    }
  TFrame* room = pFrameMng->CreateFrame("benchroom");
  pFrameMng->root->AddChild(room);
  room->AddObject(pMeshMng->CreateMeshInstance(m));
  if (mesh) *mesh = m;
  return room;
}

}  // namespace benchroom

// View-volume test of boxes in clip space and the visible-frame walk.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"

class TFrame;
class TEnumFrames;

// Clip codes of TVisibility::BoxVisible: the first side on which the whole box lies outside.
inline constexpr int kClipInside = 0;
inline constexpr int kClipFar = 0x10000;
inline constexpr int kClipNear = 0x800;
inline constexpr int kClipRight = 1;
inline constexpr int kClipLeft = 0x80;
inline constexpr int kClipTop = 4;
inline constexpr int kClipBottom = 0x200;

struct TVisibility {
  // Keeps the addresses of both matrices (they must outlive the tests) and view x projection.
  void Init(TMatrix& viewMatrix, TMatrix& projectionMatrix);
  // Box corners in the coordinates that world maps to world space; 0 when the box may be seen.
  int BoxVisible(TBox& box, TMatrix& world);

  TMatrix* view;
  TMatrix* projection;
  TMatrix viewProjection;
  float nearestW;
  float farthestW;
};

// Walks the tree from start (null: the root) and passes every frame that the camera frame's
// camera may see to the callback; a culled or hidden frame is skipped with its subtree.
void DoEnumVisibleFrames(TFrame* camera, TFrame* start, TEnumFrames* callback, int cull);

extern TVisibility* const pVisibilityMng;

// Debug drawing of the engine's structures over the picture through the debug canvas (pCanvas):
// reference figures (axis cross, ground grid, labelled point), the frame tree with its boxes and
// the edges and normals of a mesh. The functions change nothing but the canvas's colours.
#pragma once

#include "engine3d/globals/math.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"

// Line and box colours (0xAARRGGBB) and font colours (0x00BBGGRR).
inline constexpr int kMdrawGridColour = 0x009090A0;
inline constexpr int kMdrawNormalColour = 0x00FF0000;

class TCanvas;
class THCS;
class THCSObject;
class TBspTree;
class TColliderMng;

class Mdraw {
 public:
  Mdraw() = delete;

  // The canvas drawn on: pCanvas, or another one (null: pCanvas again).
  static void SetCanvas(TCanvas* canvas);
  static TCanvas* Canvas();

  // Screen-space cross of m's rotation at origin's x and y: the x, y and z rows as lines of the
  // given length (screen y upwards), then their labels.
  static void DrawAxis(TVector& origin, TMatrix& m, float length);
  // Grid in the world's x-z plane around the world origin: cell sizes cell.x and cell.y,
  // halfCount.x and halfCount.y cells to either side; then the three axes. first and the matrix
  // are not used.
  static void DrawGrid(TVector& first, TVector& cell, TVector& halfCount, TMatrix& m);
  // Writes label at the screen position of point (model space) seen by the active camera, when it
  // lies before the far plane. Returns model x view x projection.
  static TMatrix DrawPoint(TVector point, TMatrix& model, const char* label);
  // Every allocated cell of the space's hash, coloured by its bucket index.
  static void DrawHcs(THCS& space);
  // The object's frame box (in its frame), the world box enclosing it and the cells it occupies.
  static void DrawObjectHcs(THCSObject& object);
  // The boxes of the nodes exactly level steps below node, in the current colour.
  static void DrawBsp(TBspTree* node, int level);
  // frame and its subtree, depth first: boxes and markers by the kind of each frame's first
  // object, and lines to the parents.
  static void DrawFrameBounds(TFrame* frame);
  // The manager's colliders, red when they collided since the manager's last update.
  static void DrawColliders(TColliderMng* manager);
  // flags 1: the edges of every face in colour (transformed by matrix when given); flags 2: the
  // vertex normals in red, in mesh space.
  static void DrawWireframe(TMesh* mesh, int colour, int flags, TMatrix* matrix);
};

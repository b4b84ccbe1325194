// Debug drawing.
#include "engine3d/libs/mdraw.h"

#include <algorithm>
#include <cmath>

#include "engine3d/dynamics/collision.h"
#include "engine3d/libs/engine_globals.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"

namespace {

// Turns engine structures into lines, boxes, spheres and labels on one canvas. Each public drawing
// function fetches that canvas through Canvas() at every call and draws nothing when there is
// none. Box and sphere calls carry no colour argument, so the colour goes through the canvas's
// colour field, which stays changed afterwards. The chosen canvas is the only state kept between
// calls.
TCanvas* chosenCanvas = nullptr;
constexpr int kCurrentColour = -1;
// Points a wireframe batch may pass before it goes to the canvas.
constexpr int kWireframeBatch = 512;

// Null when the canvas has neither font, so the caller tests the result.
TFont* CanvasFont(TCanvas* c) { return c->currentFont ? c->currentFont : c->defaultFont; }

// The points come by value, so callers can pass temporaries although DrawLine3D takes addresses.
void Line(TCanvas* c, TVector a, TVector b, int colour) { c->DrawLine3D(&a, &b, colour); }

void Sphere(TCanvas* c, const TVector& centre, float radius) {
  TSphere s(centre, radius);
  c->DrawSphere(&s);
}

// w = 1 lets a matrix's translation act on the point.
TVector Point(float x, float y, float z) { return TVector(x, y, z, 1.0f); }

// Only the first object decides the marker, and a frame without objects gets none. A mesh instance
// returns early and so has no line to its parent.
void DrawOneFrame(TCanvas* c, TFrame* f) {
  if (!f->objects) return;
  const TVector p = f->GetPos(nullptr);
  const TFrameObjectType type = f->objects->GetType();
  if (type == ftMeshInstance) {
    TBox box = f->GetBox();
    c->colour = 0x00008000;
    c->DrawBoundingBox(&box, &f->world);
    c->colour = 0x0000FF00;
    Sphere(c, p, 0.5f);
    // The centre is the mean of the corners: (0,0,0) and (2,4,6) give (1,2,3), which the world
    // matrix then moves.
    const TVector centre = f->world.VectorTransform((f->boxMin + f->boxMax) * 0.5f);
    Line(c, p, Point(centre.x, centre.y, centre.z), 0x0000FF00);
    return;
  }
  c->colour = type == ftCamera ? 0x00FF0000 : 0x00000000;
  Sphere(c, p, type == ftCamera ? 0.5f : 0.2f);
  if (f->parent) Line(c, p, f->parent->GetPos(nullptr), 0x0000FF00);
}

}  // namespace

// Only the pointer is kept, so the canvas must stay alive until another one, or null, is set.
void Mdraw::SetCanvas(TCanvas* canvas) { chosenCanvas = canvas; }
TCanvas* Mdraw::Canvas() { return chosenCanvas ? chosenCanvas : enginelibs::DefaultCanvas(); }

void Mdraw::DrawAxis(TVector& origin, TMatrix& m, float length) {
  TCanvas* c = Canvas();
  if (!c) return;
  static const int kLineColours[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  static const uint32_t kFontColours[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};
  static const char* const kLabels[3] = {"x", "y", "z"};
  TVector ends[3];
  for (int i = 0; i < 3; ++i) {
    const TVector r = m[i];
    // y is subtracted because screen y grows downwards. With origin (100,100), length 50 and an
    // identity matrix, x ends at (150,100), y at (100,50) and z on the origin itself.
    ends[i] = TVector(origin.x + length * r.x, origin.y - length * r.y, origin.z + length * r.z, origin.w);
  }
  for (int i = 0; i < 3; ++i) c->DrawLine(&origin.x, &ends[i].x, kLineColours[i]);
  for (int i = 0; i < 3; ++i) {
    if (TFont* font = CanvasFont(c)) font->colour = kFontColours[i];
    c->DrawText(ends[i].x, ends[i].y, kLabels[i]);
  }
}

void Mdraw::DrawGrid(TVector&, TVector& cell, TVector& halfCount, TMatrix&) {
  TCanvas* c = Canvas();
  if (!c) return;
  const float lx = cell.x * halfCount.x, lz = cell.y * halfCount.y;
  TArray<TVector> points;
  // The cast truncates towards zero: a halfCount.y of 2.5 gives lines at -2..2, while the crossing
  // lines still reach 2.5 cells out.
  for (int i = static_cast<int>(-halfCount.y); static_cast<float>(i) <= halfCount.y; ++i) {
    points.Add(Point(-lx, 0.0f, static_cast<float>(i) * cell.y));
    points.Add(Point(lx, 0.0f, static_cast<float>(i) * cell.y));
  }
  for (int j = static_cast<int>(-halfCount.x); static_cast<float>(j) <= halfCount.x; ++j) {
    points.Add(Point(static_cast<float>(j) * cell.x, 0.0f, -lz));
    points.Add(Point(static_cast<float>(j) * cell.x, 0.0f, lz));
  }
  // Each consecutive pair of points is one line; the axes follow so that they are drawn after the
  // grid.
  c->DrawLines(points, kMdrawGridColour);
  points.Free();
  Line(c, Point(0, 0, -lz), Point(0, 0, lz), 0x000000FF);
  Line(c, Point(-lx, 0, 0), Point(lx, 0, 0), 0x0000FF00);
  Line(c, Point(0, 0, 0), Point(0, lx, 0), 0x00FF0000);
}

TMatrix Mdraw::DrawPoint(TVector point, TMatrix& model, const char* label) {
  // Stays the identity without a placed camera, so the result is then the model matrix alone. The
  // camera manager itself must exist.
  TMatrix viewProjection(1.0f);
  TCamera* camera = pCameraMng->activeCamera;
  if (camera && camera->frame) {
    TMatrix view;
    // The view matrix undoes the placing of the camera's frame in the world.
    view.Inverse(camera->frame->world);
    viewProjection.Multiply(view, camera->projection);
  }
  TMatrix combined;
  combined.Multiply(model, viewProjection);
  TCanvas* c = Canvas();
  TDevice* device = enginelibs::Device();
  if (!camera || !camera->frame || !c || !device) return combined;  // nothing sees or shows the point
  const TVector v = combined.VectorTransform(Point(point.x, point.y, point.z));
  // Guards the perspective division below.
  if (v.w == 0.0f) return combined;
  const float x = v.x / v.w, y = v.y / v.w, z = v.z / v.w;
  const TViewport* viewport = device->surface ? device->surface->viewport : nullptr;
  if (z < 1.0f && viewport && label) {
    const float halfW = static_cast<float>(viewport->width / 2), halfH = static_cast<float>(viewport->height / 2);
    // Maps -1..1 to pixels and flips y: in a 640x480 viewport, (0.5, 0.5) lands at (480, 120).
    c->DrawText(halfW * (x + 1.0f), halfH - halfH * y, label);
  }
  return combined;
}

void Mdraw::DrawFrameBounds(TFrame* frame) {
  TCanvas* c = Canvas();
  if (!frame || !c) return;
  DrawOneFrame(c, frame);
  // Siblings are followed only from the first child on, so those of the frame passed in are left
  // out. Children are visited even when their parent has no objects.
  for (TFrame* child = frame->firstChild; child; child = child->next) DrawFrameBounds(child);
}

void Mdraw::DrawHcs(THCS& space) {
  TCanvas* c = Canvas();
  if (!c) return;
  c->colour = 0x80FFFFFF;
  const TArray<THashCell*>& cells = space.hash.cells;
  for (int i = 0; i < cells.count; ++i) {
    const uint32_t index = static_cast<uint32_t>(space.hash.CreateValue(cells[i]->box.min));
    // Cells in the same bucket share a colour. Index 0 gives 0x00FF0000 and index 1 gives
    // 0x00F5000A; from index 26 on the unsigned subtraction passes below zero.
    c->colour = 0x00FF0000u - index * 655350u;  // wraps around
    c->DrawBoundingBox(&cells[i]->box, nullptr);
  }
}

void Mdraw::DrawObjectHcs(THCSObject& object) {
  TCanvas* c = Canvas();
  if (!c) return;
  // An object without a frame still shows its cells, in red. The blue box turns with the frame,
  // the green one is aligned to the world axes.
  if (TFrame* f = object.frame) {
    TBox box = f->GetBox();
    c->colour = 0x000000FF;
    c->DrawBoundingBox(&box, &f->world);
    TBox world;
    world.Transform(box, f->world);
    c->colour = 0x0000FF00;
    c->DrawBoundingBox(&world, nullptr);
  }
  c->colour = 0x00FF0000;
  for (int i = 0; i < object.cells.count; ++i) c->DrawBoundingBox(&object.cells[i]->box, nullptr);
}

namespace {
// level counts down on the way: 2 draws the grandchildren of the first node. A branch that ends
// earlier draws nothing, and so does a negative level.
void DrawBspLevel(TCanvas* c, TBspTree* node, int level) {
  if (!node || level < 0) return;
  if (level == 0) {
    c->DrawBoundingBox(&node->box, nullptr);
    return;  // the nodes below are deeper than asked
  }
  DrawBspLevel(c, node->child[0], level - 1);
  DrawBspLevel(c, node->child[1], level - 1);
}
}  // namespace

void Mdraw::DrawBsp(TBspTree* node, int level) {
  if (TCanvas* c = Canvas()) DrawBspLevel(c, node, level);
}

void Mdraw::DrawColliders(TColliderMng* manager) {
  TCanvas* c = Canvas();
  if (!c || !manager) return;
  for (int i = 0; i < manager->GetCount(); ++i) {
    TCollider* k = manager->GetCollider(i);
    c->colour = k->collided ? 0x00FF0000 : 0x00202080;
    TMatrix world = k->World();
    switch (k->GetColliderType()) {
      case ctBox:
        c->DrawBoundingBox(&k->box, &world);
        break;
      case ctSphere:
        // Row 3 of the world matrix holds the translation, here the sphere's centre.
        Sphere(c, world.GetRow(3), k->radius);
        break;
      case ctPrizm: {
        // Converts degrees to radians.
        const float a = k->prizm.angle1 * 0.017453292f, b = k->prizm.angle2 * 0.017453292f;
        const auto rectangle = [&](float e) {
          TBox r;
          // p and q are opposite corners at one depth, so the box is flat. For e = 10 and both
          // angles 30, x and y span -5..5 at z = 8.66.
          const TVector p(-e * std::sin(a), -e * std::sin(b), e * std::cos(a), 1.0f), q(e * std::sin(a), e * std::sin(b), e * std::cos(a), 1.0f);
          // Sorting the corners keeps min below max even when an angle or extent is negative.
          r.min = Point(std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z));
          r.max = Point(std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z));
          return r;
        };
        TBox far = rectangle(k->prizm.extent2), near = rectangle(k->prizm.extent1);
        c->DrawBoundingBox(&far, &world);
        c->DrawBoundingBox(&near, &world);
        for (int corner = 0; corner < 4; ++corner) {
          // Bit 0 picks the x side and bit 1 the y side, so corner 2 joins the min x, max y
          // corners of both rectangles.
          const bool maxX = corner & 1, maxY = corner & 2;
          // The boxes above get the world matrix as an argument, but Line has no such parameter,
          // so its ends are transformed first.
          const TVector from = world.VectorTransform(Point(maxX ? far.max.x : far.min.x, maxY ? far.max.y : far.min.y, far.min.z));
          const TVector to = world.VectorTransform(Point(maxX ? near.max.x : near.min.x, maxY ? near.max.y : near.min.y, near.min.z));
          Line(c, Point(from.x, from.y, from.z), Point(to.x, to.y, to.z), kCurrentColour);
        }
        break;
      }
      default:
        break;
    }
  }
}

void Mdraw::DrawWireframe(TMesh* mesh, int colour, int flags, TMatrix* matrix) {
  TCanvas* c = Canvas();
  if (!mesh || !c) return;
  c->colour = static_cast<uint32_t>(colour);
  if (flags & 1) {
    const TMatrix m = matrix ? *matrix : TMatrix(1.0f);
    TArray<TVector> points;
    auto put = [&](int index) {
      const TVector p = m.VectorTransform(Point(mesh->vertices[index].position.x, mesh->vertices[index].position.y,
                                                mesh->vertices[index].position.z));
      points.Add(Point(p.x, p.y, p.z));
    };
    for (int f = 0; f < mesh->faceCount; ++f) {
      const TFace& face = mesh->faces[f];
      // A face that refers to a vertex outside the mesh is skipped, as put would read past the
      // array.
      if (face.a >= mesh->vertexCount || face.b >= mesh->vertexCount || face.c >= mesh->vertexCount) continue;
      put(face.a), put(face.b), put(face.b), put(face.c), put(face.a), put(face.c);
      // Each face adds six points, so a batch goes out after 86 faces with 516 points. Testing
      // after a whole face keeps the pairs of points together.
      if (points.count > kWireframeBatch) {
        c->DrawLines(points, kCurrentColour);
        points.count = 0;
      }
    }
    // Draws what remains after the last full batch.
    c->DrawLines(points, kCurrentColour);
    points.Free();
  }
  if (flags & 2) {
    // Replaces the edge colour, so with flags 3 the edges must be drawn first. Each normal is
    // drawn at half its length.
    c->colour = kMdrawNormalColour;
    for (int v = 0; v < mesh->vertexCount; ++v) {
      const TVertex& vertex = mesh->vertices[v];
      const TVector from = Point(vertex.position.x, vertex.position.y, vertex.position.z);
      const TVector to = Point(from.x + 0.5f * vertex.normal.x, from.y + 0.5f * vertex.normal.y,
                               from.z + 0.5f * vertex.normal.z);
      Line(c, from, to, kCurrentColour);
    }
  }
}

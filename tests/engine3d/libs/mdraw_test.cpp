// Debug drawing through a canvas that records every call.
#include "engine3d/libs/mdraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/dynamics/collision.h"
#include "engine3d/model/camera.h"
#include "engine3d/libs/engine_globals.h"
#include "engine3d/libs/libs_test_support.h"
#include "engine3d/model/device.h"

namespace {

// One recorded call. The meaning of the points depends on the kind: the ends of a line, the two
// corners of a box, or the centre of a sphere followed by its radius in x.
struct Call {
  std::string what;
  uint32_t colour;  // the colour given, or the canvas colour for boxes and spheres
  std::vector<TVector> points;
  std::string text;
};

class RecordingCanvas : public TCanvas {
 public:
  // Label colours are set through currentFont, so it must point at a font before anything is
  // drawn.
  RecordingCanvas() { currentFont = &font; }
  int BeginDraw() override { return 0; }
  int EndDraw() override { return 0; }
  int SetFont(TFont*) override { return 0; }
  int DrawText(float x, float y, const char* text) override {
    calls.push_back({"text", font.colour, {TVector(x, y, 0)}, text});
    return 0;
  }
  int DrawTextClipped(float, float, const char*, float, float, float, float) override { return 0; }
  int DrawLine3D(TVector* a, TVector* b, int c) override {
    calls.push_back({"line", Resolve(c), {*a, *b}, ""});
    return 0;
  }
  void DrawLines(TArray<TVector>& points, int c) override {
    // Copied at once, because the caller may refill or free its array after the call.
    std::vector<TVector> copy(points.data, points.data + points.count);
    calls.push_back({"lines", Resolve(c), copy, ""});
  }
  int DrawLine(float* a, float* b, int c) override {
    calls.push_back({"line2d", Resolve(c), {TVector(a[0], a[1], 0), TVector(b[0], b[1], 0)}, ""});
    return 0;
  }
  int FillRect(const TVector&, const TVector&, int) override { return 0; }
  int FillRectXY(float, float, float, float, int) override { return 0; }
  int DrawBillboard(TMatrix*, TVector*, float, float) override { return 0; }
  void DrawBoundingBox(TBox* box, TMatrix* m) override {
    // The star marks a box drawn with a matrix. Its corners are recorded as given, before the
    // matrix is applied.
    calls.push_back({m ? "box*" : "box", colour, {box->min, box->max}, ""});
  }
  void DrawSphere(TSphere* s) override {
    calls.push_back({"sphere", colour, {s->center, TVector(s->radius, 0, 0)}, ""});
  }
  // -1 means the current canvas colour, so the record holds the colour that would be seen.
  uint32_t Resolve(int c) const { return c == -1 ? colour : static_cast<uint32_t>(c); }

  struct Font : TFont {
    int Create() override { return 1; }
  } font;
  std::vector<Call> calls;
};

struct MdrawFixture : ::testing::Test {
  void SetUp() override { Mdraw::SetCanvas(&canvas); }
  // The canvas dies with the fixture, so Mdraw must not keep its pointer.
  void TearDown() override { Mdraw::SetCanvas(nullptr); }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> k;
    for (const Call& c : canvas.calls) k.push_back(c.what);
    return k;
  }
  RecordingCanvas canvas;
};

class TestMesh : public TMesh {
 public:
  // The vertices stand at x = 0, 1 and 2, so x alone tells them apart, and all faces share them.
  // The normals are 2 long, which shows that the lines drawn for them, ending at 1, do not use the
  // raw length.
  explicit TestMesh(int faceCount) {
    Init(3, faceCount, 1);
    for (int v = 0; v < 3; ++v) {
      vertices[v].position = TVector(static_cast<float>(v), 0, 0, 1);
      vertices[v].normal = TVector(0, 2, 0, 0);
    }
    for (int f = 0; f < faceCount; ++f) faces[f] = TFace{0, 1, 2};
  }
  void Render(TMatrix*) override {}
};

// Reports the type it was built with, so a test can ask for any marker without a real mesh, camera
// or light.
class Marker : public TFrameObject {
 public:
  explicit Marker(TFrameObjectType t) : type(t) {}
  TFrameObject* Duplicate() override { return new Marker(type); }
  TFrameObjectType GetType() override { return type; }
  void GetBounds(TBox* box) override {
    box->min = TVector(-1, -1, -1, 1);
    box->max = TVector(1, 1, 1, 1);
  }
  TFrameObjectType type;
};

TEST_F(MdrawFixture, GridRowsAndColumnsReachHalfTheCountEachSide) {
  // A half-width of 2.5 with cells of 1 leaves room for lines at -2 to 2. That makes five rows and
  // then five columns, with two points each.
  TVector first(0, 0, 0), cell(1, 1, 0), half(2.5f, 2.5f, 0);
  TMatrix m(1.0f);
  Mdraw::DrawGrid(first, cell, half, m);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"lines", "line", "line", "line"}));
  const Call& grid = canvas.calls[0];
  EXPECT_EQ(grid.colour, 0x009090A0u);
  ASSERT_EQ(grid.points.size(), 20u);  // five rows and five columns
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(grid.points[2 * i].x, -2.5f);
    EXPECT_EQ(grid.points[2 * i + 1].x, 2.5f);
    EXPECT_EQ(grid.points[2 * i].z, static_cast<float>(i - 2));
    EXPECT_EQ(grid.points[10 + 2 * i].x, static_cast<float>(i - 2));
    EXPECT_EQ(grid.points[10 + 2 * i].z, -2.5f);
  }
  EXPECT_EQ(canvas.calls[1].colour, 0x000000FFu);
  EXPECT_EQ(canvas.calls[2].colour, 0x0000FF00u);
  EXPECT_EQ(canvas.calls[3].colour, 0x00FF0000u);
  EXPECT_EQ(canvas.calls[3].points[1].y, 2.5f);  // the upright is as long as the half-width
}

TEST_F(MdrawFixture, WireframeBatchesOf86FacesThenTheRest) {
  struct Case {
    int faces;
    std::vector<size_t> batches;
  };
  // A batch goes out as soon as it holds 86 faces, which is 86 x 6 = 516 points. The rest goes out
  // at the end even when it is empty, so 0 faces give one empty call and 172 give two full ones
  // and an empty one.
  const Case cases[] = {{0, {0}}, {1, {6}}, {86, {516, 0}}, {87, {516, 6}}, {172, {516, 516, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faces);
    canvas.calls.clear();
    TestMesh mesh(c.faces);
    TMatrix shift(1.0f);
    // Element 12 is the shift along x, so the vertices at 0, 1 and 2 land at 10, 11 and 12.
    shift.m[12] = 10.0f;
    Mdraw::DrawWireframe(&mesh, 0x00123456, 1, &shift);
    std::vector<size_t> sizes;
    for (const Call& call : canvas.calls) {
      EXPECT_EQ(call.what, "lines");
      EXPECT_EQ(call.colour, 0x00123456u);
      sizes.push_back(call.points.size());
    }
    EXPECT_EQ(sizes, c.batches);
    if (c.faces > 0) {
      // a, b, b, c, a, c, moved by the matrix.
      const std::vector<float> xs = {10, 11, 11, 12, 10, 12};
      for (size_t i = 0; i < 6; ++i) EXPECT_EQ(canvas.calls[0].points[i].x, xs[i]);
    }
  }
}

TEST_F(MdrawFixture, NormalsAloneAreRedAndInMeshSpace) {
  TestMesh mesh(2);
  mesh.faces[1] = TFace{0, 1, 9};  // an index outside the vertices is skipped, not read
  TMatrix shift(1.0f);
  shift.m[12] = 10.0f;
  // Mode 2 draws the normals without the edges. Neither the colour nor the matrix given here
  // affects them: they start at x = 0, 1 and 2, not at 10, 11 and 12.
  Mdraw::DrawWireframe(&mesh, 0x00123456, 2, &shift);
  ASSERT_EQ(Kinds(), (std::vector<std::string>(3, "line")));
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(canvas.calls[v].colour, 0x00FF0000u);
    EXPECT_EQ(canvas.calls[v].points[0].x, static_cast<float>(v));
    EXPECT_EQ(canvas.calls[v].points[1].y, 1.0f);
  }
  // The red stays set on the canvas, so a caller that needs another colour afterwards has to set
  // it again.
  EXPECT_EQ(canvas.colour, 0x00FF0000u);
  canvas.calls.clear();
  Mdraw::DrawWireframe(&mesh, 0x00123456, 1, nullptr);
  ASSERT_EQ(canvas.calls.size(), 1u);
  // The bad index drops the whole second face, so 6 points are left instead of 12.
  EXPECT_EQ(canvas.calls[0].points.size(), 6u);
  // A null mesh draws nothing, not even the empty batch that a mesh without faces gives.
  Mdraw::DrawWireframe(nullptr, 1, 3, nullptr);
  EXPECT_EQ(canvas.calls.size(), 1u);
}

TEST_F(MdrawFixture, AxisLinesThenLabelsInTheirColours) {
  TVector origin(100, 100, 0);
  TMatrix m(1.0f);
  Mdraw::DrawAxis(origin, m, 10.0f);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"line2d", "line2d", "line2d", "text", "text", "text"}));
  EXPECT_EQ(canvas.calls[0].colour, 0x00FF0000u);
  EXPECT_EQ(canvas.calls[0].points[1].x, 110.0f);
  EXPECT_EQ(canvas.calls[1].points[1].y, 90.0f);  // screen y grows downwards
  // A label does not share the colour of its line: the x line is red and its label blue, and for z
  // it is the other way round.
  EXPECT_EQ(canvas.calls[2].colour, 0x000000FFu);
  EXPECT_EQ(canvas.calls[3].text, "x");
  EXPECT_EQ(canvas.calls[3].colour, 0x000000FFu);
  EXPECT_EQ(canvas.calls[5].text, "z");
  EXPECT_EQ(canvas.calls[5].colour, 0x00FF0000u);
  // The font keeps the colour of the last label.
  EXPECT_EQ(canvas.font.colour, 0x00FF0000u);
}

TEST_F(MdrawFixture, FrameTreeMarkersByFirstObject) {
  TFrame* top = pFrameMng->CreateFrame("draw top");
  TFrame* mesh = pFrameMng->CreateFrame("draw mesh");
  TFrame* cam = pFrameMng->CreateFrame("draw camera");
  TFrame* light = pFrameMng->CreateFrame("draw light");
  pFrameMng->root->AddChild(top);
  // A new child goes in front of the others, so the frames are added in reverse: light, camera,
  // mesh are visited as mesh, camera, light.
  top->AddChild(light);
  top->AddChild(cam);
  top->AddChild(mesh);  // the first child
  mesh->AddObject(new Marker(ftMeshInstance));
  cam->AddObject(new Marker(ftCamera));
  light->AddObject(new Marker(ftLight));
  mesh->SetBox(TVector(0, 0, 0, 1), TVector(2, 2, 2, 1));
  Mdraw::DrawFrameBounds(top);  // top has no object: only its children
  // The mesh frame gives its box, a sphere and a line. The camera and the light give a sphere and
  // a line each.
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"box*", "sphere", "line", "sphere", "line", "sphere", "line"}));
  EXPECT_EQ(canvas.calls[0].colour, 0x00008000u);
  EXPECT_EQ(canvas.calls[1].colour, 0x0000FF00u);
  EXPECT_EQ(canvas.calls[1].points[1].x, 0.5f);
  EXPECT_EQ(canvas.calls[2].points[1].x, 1.0f);  // to the box centre
  EXPECT_EQ(canvas.calls[3].colour, 0x00FF0000u);  // camera marker
  EXPECT_EQ(canvas.calls[5].colour, 0x00000000u);  // other kinds
  EXPECT_EQ(canvas.calls[5].points[1].x, 0.2f);
  for (int i : {2, 4, 6}) EXPECT_EQ(canvas.calls[i].colour, 0x0000FF00u);
  pFrameMng->DeleteFrame(top, 1);
}


TEST_F(MdrawFixture, HashCellsAreColouredByTheirBucket) {
  THCS space;
  space.Init(64, TVector(100, 100, 100, 1), TVector(2, 2, 2, 1));
  THCSObject object(nullptr, hkCollider, nullptr);
  TBox b;
  // Cells are 2 wide, so x from 0.5 to 2.5 touches the cells starting at 0 and at 2, while y and z
  // stay inside one.
  b.min = TVector(0.5f, 0.5f, 0.5f, 1), b.max = TVector(2.5f, 0.6f, 0.6f, 1);  // two cells along x
  space.Insert(&object, b);
  Mdraw::DrawHcs(space);
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"box", "box"}));
  for (int i = 0; i < 2; ++i) {
    const THashCell* cell = space.hash.cells[i];
    const uint32_t index = static_cast<uint32_t>(space.hash.CreateValue(cell->box.min));
    // The expected colour is worked out with the table's own hash: red less 655350 for each step
    // of the index. The arithmetic is unsigned, so from index 26 on it wraps around.
    EXPECT_EQ(canvas.calls[size_t(i)].colour, 0x00FF0000u - index * 655350u);
    EXPECT_EQ(canvas.calls[size_t(i)].points[0], cell->box.min);
  }
  EXPECT_EQ(canvas.calls[1].points[0].x, 2.0f);
  // Locals die in reverse order, object before space, so it is taken out while both still exist.
  space.Remove(&object);
}

TEST_F(MdrawFixture, HashedObjectShowsItsBoxesAndCells) {
  TFrame* f = pFrameMng->CreateFrame("hashed");
  pFrameMng->root->AddChild(f);
  f->SetBox(TVector(-1, -1, -1, 1), TVector(1, 1, 1, 1));
  f->SetPos(nullptr, TVector(5, 0, 0, 1));
  THCS space;
  space.Init(16, TVector(100, 100, 100, 1), TVector(4, 4, 4, 1));
  THCSObject object(f, hkCollider, nullptr);
  TBox world;
  // Insert takes world coordinates: the frame's box from -1 to 1, moved by 5 along x, spans 4 to
  // 6.
  world.min = TVector(4, -1, -1, 1), world.max = TVector(6, 1, 1, 1);
  space.Insert(&object, world);
  Mdraw::DrawObjectHcs(object);
  // The frame's own box comes first with its matrix, then the same box in world space, then one
  // box for each cell the object lies in. The cell count is read from the object and not fixed
  // here.
  std::vector<std::string> want{"box*", "box"};
  for (int i = 0; i < object.cells.count; ++i) want.push_back("box");
  ASSERT_EQ(Kinds(), want);
  EXPECT_EQ(canvas.calls[0].colour, 0x000000FFu);
  EXPECT_EQ(canvas.calls[1].colour, 0x0000FF00u);
  EXPECT_EQ(canvas.calls[1].points[0].x, 4.0f);  // the frame box placed in the world
  EXPECT_EQ(canvas.calls.back().colour, 0x00FF0000u);
  space.Remove(&object);
  pFrameMng->DeleteFrame(f, 1);
}

TEST_F(MdrawFixture, BspBoxesOfOneLevel) {
  // A tree of depth 2: root, two children, the first with two children of its own.
  auto* root = new TBspTree;
  root->child[0] = new TBspTree;
  root->child[1] = new TBspTree;
  root->child[0]->child[0] = new TBspTree;
  root->child[0]->child[1] = new TBspTree;
  // Gives this node a corner of its own, so that it can be told from its sibling.
  root->child[0]->child[1]->box.min = TVector(7, 7, 7, 1);
  // Levels count from 0 at the root. Level 2 has two boxes because only the first child has
  // children. A level below the leaves or under 0 draws nothing.
  struct Case {
    int level;
    size_t boxes;
  } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 0}, {-1, 0}};
  canvas.colour = 0x123456;
  for (const Case& c : cases) {
    canvas.calls.clear();
    Mdraw::DrawBsp(root, c.level);
    EXPECT_EQ(canvas.calls.size(), c.boxes) << c.level;
    // The boxes take the colour already set on the canvas, so the caller chooses it.
    for (const Call& call : canvas.calls) EXPECT_EQ(call.colour, 0x123456u);
  }
  Mdraw::DrawBsp(root, 2);
  EXPECT_EQ(canvas.calls.back().points[0].x, 7.0f);  // first child's children, in order
  delete root;
}

TEST_F(MdrawFixture, CollidersByTypeAndCollidedFlag) {
  TColliderMng manager;
  TFrame* f = pFrameMng->CreateFrame("colliders");
  pFrameMng->root->AddChild(f);
  f->SetPos(nullptr, TVector(0, 0, 10, 1));
  TCollider* box = manager.CreateCollider(ctBox);
  TCollider* sphere = manager.CreateSphereCollider(2);
  // Near distance 1, far distance 4 and half-angles of 30 and 60 degrees. The far rectangle has
  // half-sizes 4 sin 30 = 2 and 4 sin 60 = 3.46 at depth 4 cos 30 = 3.46. The near one is 1 sin 30
  // = 0.5 to each side.
  TCollider* prism = manager.CreatePrizmCollider(1, 4, 30, 60);
  f->AddObject(box), f->AddObject(sphere), f->AddObject(prism);
  // The flag turns the sphere red, while the box without it keeps its usual colour.
  sphere->collided = 1;
  Mdraw::DrawColliders(&manager);
  // The prism takes six calls: two boxes for its far and near rectangles and four lines that join
  // their corners.
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"box*", "sphere", "box*", "box*", "line", "line", "line", "line"}));
  EXPECT_EQ(canvas.calls[0].colour, 0x00202080u);
  EXPECT_EQ(canvas.calls[1].colour, 0x00FF0000u);
  EXPECT_EQ(canvas.calls[1].points[0].z, 10.0f);
  EXPECT_EQ(canvas.calls[1].points[1].x, 2.0f);
  // The far rectangle first: half-sizes 4 sin 30 and 4 sin 60 at 4 cos 30.
  EXPECT_NEAR(canvas.calls[2].points[1].x, 2.0f, 1e-5f);
  EXPECT_NEAR(canvas.calls[2].points[1].y, 4 * std::sin(60 * 0.017453292f), 1e-5f);
  EXPECT_NEAR(canvas.calls[2].points[1].z, 4 * std::cos(30 * 0.017453292f), 1e-5f);
  EXPECT_NEAR(canvas.calls[3].points[1].x, 0.5f, 1e-5f);
  // Edges from the far corners to the near ones, in world space.
  EXPECT_NEAR(canvas.calls[4].points[0].x, -2.0f, 1e-5f);
  EXPECT_NEAR(canvas.calls[4].points[1].x, -0.5f, 1e-5f);
  // Lines are given in world space, so the frame's z of 10 is added: 13.46 here against 3.46 for
  // the far box, which was recorded before its matrix.
  EXPECT_NEAR(canvas.calls[4].points[0].z, 10 + 4 * std::cos(30 * 0.017453292f), 1e-5f);
  EXPECT_NEAR(canvas.calls[7].points[0].y, 4 * std::sin(60 * 0.017453292f), 1e-5f);
  pFrameMng->DeleteFrame(f, 1);
  // Deleting the frame takes its colliders along and removes them from the manager, so nothing
  // here deletes them.
  EXPECT_EQ(manager.GetCount(), 0);
}

class TestViewport : public TViewport {
 public:
  // Does nothing, as the test needs only the sizes held in the viewport.
  int Apply() override { return 0; }
};

TEST_F(MdrawFixture, PointLabelsStopAtTheFarPlane) {
  TDevice* device = enginelibs::Device();
  // Leaves before any shared object is changed, so nothing has to be undone on this path.
  if (!device) GTEST_SKIP() << "no drawing device in this build";
  TFrame* eye = pFrameMng->CreateFrame("draw eye");
  pFrameMng->root->AddChild(eye);
  TCamera* camera = pCameraMng->CreateCamera();
  eye->AddObject(camera);
  ASSERT_TRUE(BuildProjection(camera->projection, 1.0f, 0.75f, 1.0f, 100.0f));
  TCamera* previousCamera = pCameraMng->activeCamera;
  pCameraMng->SetActiveCamera(camera);
  TestViewport viewport;
  viewport.Set(640, 480, 0, 1, 0, 0);
  libstest::Surface surface;
  surface.viewport = &viewport;
  // The surface is a local, so the device must get its old one back before this function returns.
  TDeviceSurface* previousSurface = device->surface;
  device->surface = &surface;

  TMatrix model(1.0f);
  const TMatrix combined = Mdraw::DrawPoint(TVector(0, 0, 10), model, "near");
  ASSERT_EQ(Kinds(), (std::vector<std::string>{"text"}));
  // A point straight ahead lands in the middle of the 640 x 480 viewport.
  EXPECT_NEAR(canvas.calls[0].points[0].x, 320.0f, 1e-3f);
  EXPECT_NEAR(canvas.calls[0].points[0].y, 240.0f, 1e-3f);
  // The camera's frame has not been moved and the model matrix is the identity, so only the
  // projection is left in the product. The comparison is bit by bit, with no tolerance.
  EXPECT_EQ(std::memcmp(&combined, &camera->projection, sizeof combined), 0);
  // The far plane is at 100, so neither 101 nor 500 gets a label and the count stays at 1.
  Mdraw::DrawPoint(TVector(0, 0, 101), model, "past the far plane");
  Mdraw::DrawPoint(TVector(0, 0, 500), model, "beyond");
  EXPECT_EQ(canvas.calls.size(), 1u);

  device->surface = previousSurface;
  // The old camera becomes active again before the frame that holds the new one is deleted, so the
  // manager is not left with a deleted camera.
  pCameraMng->SetActiveCamera(previousCamera);
  pFrameMng->DeleteFrame(eye, 1);
}

}  // namespace

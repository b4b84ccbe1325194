// Plane portals: preparation, the inside test and hiding boxes from the active camera.
#include <gtest/gtest.h>

#include "engine3d/model/portal.h"
#include "scene_test_support.h"

using scenetest::Box;

namespace {

// Follows plane portals from corner points to a hiding decision. Prepare derives the normal, edges
// and box of a polygon, the manager's Update makes the polygons of a registered portal active, and
// BoxInvisible then judges a box as seen from the active camera, so those steps must come first.
// The last test tracks how portals share polygons, using the instance count, which is 0 for a
// single owner.
void ExpectVec(const TVector& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

// The corners run so that the first two edges, +x then +y, give a normal along +z; reversing the
// order would flip it. The caller owns the polygon until a portal's plane list takes it.
TPlanePortal* Square(float size, float z) {
  auto* p = new TPlanePortal;
  p->points.Add(TVector(0, 0, z, 1));
  p->points.Add(TVector(size, 0, z, 1));
  p->points.Add(TVector(size, size, z, 1));
  p->points.Add(TVector(0, size, z, 1));
  return p;
}

TEST(PlanePortal, PrepareGivesNormalEdgesAndGrownBox) {
  TPlanePortal* p = Square(1, 0);
  p->Prepare();
  EXPECT_EQ(p->prepared, 1);
  ExpectVec(p->normal, 0, 0, 1);
  EXPECT_FLOAT_EQ(p->normal.w, 1.0f);
  ASSERT_EQ(p->edges.count, 4);
  ExpectVec(p->edges[0], 1, 0, 0);
  ExpectVec(p->edges[1], 0, 1, 0);
  ExpectVec(p->edges[2], -1, 0, 0);
  ExpectVec(p->edges[3], 0, -1, 0);
  // The box is widened by 0.05 at each side in x and y, while the flat z direction stays at 0.
  ExpectVec(p->box.min, -0.05f, -0.05f, 0);
  ExpectVec(p->box.max, 1.05f, 1.05f, 0);
  // Points on an edge or corner count as inside. The point at y = -0.01 is rejected although the
  // widened box contains it, so the box alone does not decide.
  struct {
    TVector q;
    bool inside;
  } cases[] = {{TVector(0.5f, 0.5f, 0), true}, {TVector(1, 0.5f, 0), true}, {TVector(1.5f, 0.5f, 0), false},
               {TVector(0.5f, -0.01f, 0), false}, {TVector(0, 0, 0), true}};
  for (auto& c : cases) EXPECT_EQ(p->Inside(c.q), c.inside) << c.q.x << "," << c.q.y;
  p->Prepare();  // again: the edges are rebuilt, not appended
  EXPECT_EQ(p->edges.count, 4);
  delete p;
}

class PortalTest : public scenetest::SceneTest {};

TEST_F(PortalTest, TooFewPointsOrInactiveNeverHides) {
  // Seen from the camera, this box lies straight behind the unit square, so an answer of 0 cannot
  // be due to its position.
  TBox box = Box(0.4f, 0.4f, 5, 0.6f, 0.6f, 6);
  TMatrix world(1.0f);
  MakeCamera(TVector(0.5f, 0.5f, -10, 1));
  TPlanePortal two;
  two.points.Add(TVector(0, 0, 0, 1));
  two.points.Add(TVector(1, 0, 0, 1));
  // Two points span no polygon: Prepare leaves prepared at 0, and setting active by hand does not
  // make up for it.
  two.Prepare();
  two.active = 1;
  pInfoMng->Reset();
  EXPECT_EQ(two.prepared, 0);
  EXPECT_EQ(two.BoxInvisible(box, world), 0);
  TPlanePortal* idle = Square(1, 0);
  idle->Prepare();  // prepared, never activated
  EXPECT_EQ(idle->BoxInvisible(box, world), 0);
  // Polygons that are not ready are passed over before the statistics count a check.
  EXPECT_EQ(pInfoMng->portal.checks, 0);
  delete idle;
}

TEST_F(PortalTest, BoxBehindAPolygonIsHidden) {
  TFrame* pf = MakeFrame("door");
  TPortal* portal = pPortalMng->CreatePortal();
  pf->AddObject(portal);
  portal->planes.Add(Square(10, 0));
  portal->Prepare();
  // Activation happens here, not in Prepare; until then the polygon would hide nothing.
  pPortalMng->Update();
  EXPECT_EQ(portal->planes[0]->active, 1);
  MakeCamera(TVector(5, 5, -10, 1));
  TMatrix world(1.0f);
  // Corners are projected from the camera at z = -10 onto the polygon at z = 0. In the fifth case
  // the far corners at y = 20, z = 90 land at 5 + 15 * 10 / 100 = 6.5, on the polygon; in the
  // last, z = 1 gives 5 + 15 * 10 / 11 = 18.6, off it.
  struct Case {
    const char* what;
    TBox box;
    int hidden;
  } cases[] = {
      {"behind the polygon", Box(4, 4, 5, 6, 6, 6), 1},
      {"on the camera's side", Box(4, 4, -5, 6, 6, -4), 0},
      {"behind the camera", Box(4, 4, -20, 6, 6, -19), 0},
      {"beside the polygon", Box(30, 4, 5, 32, 6, 6), 0},
      // The near corner (max x, max y, min z) projects to y = 19.3, off the polygon, but it
      // is not among the four corners tested.
      {"untested corner outside", Box(4, 4, 0.5f, 6, 20, 90), 1},
      {"a tested corner outside", Box(4, 4, 0.5f, 6, 20, 1), 0},
  };
  for (Case& c : cases) {
    pInfoMng->Reset();
    EXPECT_EQ(portal->BoxInvisible(c.box, world), c.hidden) << c.what;
    EXPECT_EQ(pInfoMng->portal.checks, 1) << c.what;
  }
  TBox b = Box(4, 4, 5, 6, 6, 6);
  // Moves the box from z 5..6 to -7..-6, between the camera and the polygon.
  world.SetRow(3, TVector(0, 0, -12, 1));  // the world matrix moves it in front of the camera
  EXPECT_EQ(portal->BoxInvisible(b, world), 0);
  EXPECT_EQ(portal->BoxVisible(b, world), 1);
  TFrame* hiddenFrame = MakeFrame("behind");
  hiddenFrame->SetPos(TVector(5, 5, 20, 1));
  EXPECT_EQ(portal->FrameInvisible(hiddenFrame), 1);
  EXPECT_EQ(portal->FrameVisible(hiddenFrame), 1);
  // A portal adds no bounds of its own: GetBounds must leave the caller's box as it was.
  TBox untouched = Box(1, 2, 3, 4, 5, 6);
  portal->GetBounds(&untouched);
  EXPECT_TRUE(untouched == Box(1, 2, 3, 4, 5, 6));
}

TEST_F(PortalTest, PortalWithoutPolygonsAndSharedPolygons) {
  TPortal* empty = pPortalMng->CreatePortal();
  TBox box = Box(0, 0, 0, 1, 1, 1);
  TMatrix world(1.0f);
  // Without polygons each of the four questions answers 0, so the visible and invisible queries
  // are not opposites.
  EXPECT_EQ(empty->BoxVisible(box, world), 0);
  EXPECT_EQ(empty->BoxInvisible(box, world), 0);
  TFrame* f = MakeFrame("f");
  EXPECT_EQ(empty->FrameVisible(f), 0);
  EXPECT_EQ(empty->FrameInvisible(f), 0);

  TPortal* src = pPortalMng->CreatePortal();
  src->portalWord = 9;
  src->vector1 = TVector(1, 2, 3, 1);
  src->planes.Add(Square(1, 0));
  src->planes.Add(Square(2, 0));
  // Counted after both portals were made, which is why the end of the test expects two fewer.
  const int before = pPortalMng->portals.count;
  auto* dup = static_cast<TPortal*>(src->Duplicate());
  EXPECT_EQ(pPortalMng->portals.count, before + 1);
  EXPECT_EQ(dup->portalWord, 9);
  EXPECT_FLOAT_EQ(dup->vector1.z, 3.0f);
  ASSERT_EQ(dup->planes.count, 2);
  // The duplicate holds the same polygon objects, not copies, and each gains an owner.
  EXPECT_EQ(dup->planes[1], src->planes[1]);
  EXPECT_EQ(__getinstancecount__(src->planes[0]), 1);
  delete dup;
  EXPECT_EQ(pPortalMng->portals.count, before);
  EXPECT_EQ(__getinstancecount__(src->planes[0]), 0);  // still there, one owner
  src->planes[0]->Prepare();
  EXPECT_EQ(src->planes[0]->prepared, 1);
  {
    // The inner block ends the copy's life before the checks that follow, which show that its
    // destructor gave back only its share.
    TPortal copy(*src);  // a plain copy shares the polygons too
    EXPECT_EQ(__getinstancecount__(src->planes[1]), 1);
  }
  EXPECT_EQ(src->planes.count, 2);
  EXPECT_EQ(__getinstancecount__(src->planes[1]), 0);
  EXPECT_EQ(src->planes[1]->points.count, 4);
  EXPECT_EQ(pPortalMng->PortalHook(nullptr), 0);
  delete src;
  delete empty;
  EXPECT_EQ(pPortalMng->portals.count, before - 2);
}

}  // namespace

/*
 * Drives the collision code from single shapes up to whole spaces and the tree cache on disk,
 * mostly with geometry whose answers can be worked out by hand. Colliders and mesh instances hang
 * on frames and are made through shared managers; a collision space takes them as items, keeps
 * them in hashed grid cells and answers ray, sphere and sweep queries. Since the managers are
 * shared state, tests compare their counts with values read beforehand, and frames that a test
 * deletes itself are taken out of the fixture's list. The cache tests close the cache before they
 * touch its files, because that puts the record on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/dynamics/dynamics_test_support.h"
#include "engine3d/loader/loader_files.h"
#include "engine3d/stream/stream.h"

using dyntest::P;

namespace {

// A NaN in a component fails too, because its difference compares as not within eps. The checks
// are non-fatal, so a loop over cases goes on after a miss.
void ExpectNear(const TVector& got, const TVector& want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

bool Finite(const TVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The fixture's frames_ lists the frames in the order the tests made them. A test that deletes a
// frame must erase its entry, and one that takes charge of another frame adds it.
class CollisionTest : public dyntest::SceneFixture {};

}  // namespace

// The side planes follow from the angles in degrees: side1 has x = sin(angle1) and z =
// cos(angle1), side2 has y = sin(angle2) and z = cos(angle2). The last case takes both ends of the
// range: angle1 = 0 gives x = 0, z = 1, and angle2 = 90 gives y = 1, z = 0.
TEST(PrizmTest, SetPrizmStoresValuesAndDerivesSidePlanes) {
  struct Case {
    float e1, e2, a1, a2;
  } cases[] = {{1, 40, 40, 40}, {2, 10, 30, 60}, {0, 5, 0, 90}};
  for (const Case& c : cases) {
    TPrizm p;
    p.SetPrizm(c.e1, c.e2, c.a1, c.a2);
    EXPECT_EQ(p.extent1, c.e1);
    EXPECT_EQ(p.extent2, c.e2);
    EXPECT_EQ(p.angle1, c.a1);
    EXPECT_EQ(p.angle2, c.a2);
    EXPECT_NEAR(p.side1.x, std::sin(c.a1 * kDegToRad), 1e-6);
    EXPECT_NEAR(p.side1.z, std::cos(c.a1 * kDegToRad), 1e-6);
    EXPECT_NEAR(p.side2.y, std::sin(c.a2 * kDegToRad), 1e-6);
    EXPECT_NEAR(p.side2.z, std::cos(c.a2 * kDegToRad), 1e-6);
  }
}

TEST(PrizmTest, ContainsTheRegionBetweenItsExtentsInsideItsAngles) {
  TPrizm p;
  // The prism opens along +z from its origin. At z = 5 it reaches 5 * tan(45) = 5 in x and 5 *
  // tan(30) = 2.89 in y, so 4.5 and 2.5 are inside while 5.5 and 3.2 are not. The point at z = 7.5
  // is outside although extent2 is 10, which fits a far face at 10 * cos(45) = 7.07.
  p.SetPrizm(1, 10, 45, 30);
  struct Case {
    TVector point;
    bool inside;
  } cases[] = {
      {P(0, 0, 5), true},   {P(4.5f, 0, 5), true}, {P(5.5f, 0, 5), false}, {P(0, 2.5f, 5), true},
      {P(0, 3.2f, 5), false}, {P(0, 0, 0.2f), false}, {P(0, 0, 7.5f), false}, {P(0, 0, -5), false},
  };
  for (const Case& c : cases) EXPECT_EQ(p.Contains(c.point), c.inside) << c.point.x << " " << c.point.y << " " << c.point.z;
}

TEST_F(CollisionTest, RayAgainstEachColliderKindHitsAndMisses) {
  TCollider* box = ColliderFrame(pColliderMng->CreateBoxCollider([] {
                                   TBox b;
                                   b.min = P(-1, -1, -1), b.max = P(1, 1, 1);
                                   return b;
                                 }()),
                                 P(0, 0, 10), 11);
  TCollider* sphere = ColliderFrame(pColliderMng->CreateSphereCollider(2), P(10, 0, 0), 12);
  TCollider* prism = ColliderFrame(pColliderMng->CreatePrizmCollider(1, 5, 45, 45), P(-10, 0, 0), 13);
  // Lengths are world distances and need no unit direction: "box side" passes (-2, 0, 0) and still
  // hits at x = 1. The box's front face is 9 away, so a length of 8.5 falls short. At z = 2 the
  // prism is 2 * tan(45) = 2 wide to each side of x = -10, hence the hit at x = -12. A zero
  // direction has to be a plain miss.
  struct Case {
    const char* what;
    TCollider* collider;
    TVector start, direction;
    float length;
    bool hit;
    TVector point, normal;
  } cases[] = {
      {"box front", box, P(0, 0, 0), P(0, 0, 1), 100, true, P(0, 0, 9), P(0, 0, -1)},
      {"box side", box, P(5, 0.5f, 10), P(-2, 0, 0), 100, true, P(1, 0.5f, 10), P(1, 0, 0)},
      {"box too short", box, P(0, 0, 0), P(0, 0, 1), 8.5f, false, {}, {}},
      {"box passes by", box, P(0, 2, 0), P(0, 0, 1), 100, false, {}, {}},
      {"box behind", box, P(0, 0, 0), P(0, 0, -1), 100, false, {}, {}},
      {"sphere", sphere, P(0, 0, 0), P(1, 0, 0), 100, true, P(8, 0, 0), P(-1, 0, 0)},
      {"sphere grazed", sphere, P(0, 2.5f, 0), P(1, 0, 0), 100, false, {}, {}},
      {"prism far face", prism, P(-10, 0, 20), P(0, 0, -1), 100, true, P(-10, 0, 5 * std::cos(45 * kDegToRad)), P(0, 0, 1)},
      {"prism beside", prism, P(-20, 0, 2), P(1, 0, 0), 100, true, P(-12, 0, 2), {}},
      {"prism before its near face", prism, P(-20, 0, 0.3f), P(1, 0, 0), 100, false, {}, {}},
      {"zero direction", box, P(0, 0, 0), P(0, 0, 0), 100, false, {}, {}},
  };
  for (const Case& c : cases) {
    TCollisionHit hit;
    const bool got = c.collider->RayTest(c.start, c.direction, c.length, hit);
    ASSERT_EQ(got, c.hit) << c.what;
    if (!got) continue;
    ExpectNear(hit.point, c.point);
    // An all-zero expected normal means the case does not check it, as with "prism beside".
    if (c.normal.x != 0 || c.normal.y != 0 || c.normal.z != 0) ExpectNear(hit.normal, c.normal);
    EXPECT_EQ(hit.collider, c.collider) << c.what;
    EXPECT_EQ(hit.ownerId, c.collider->id) << c.what;
  }
}

TEST_F(CollisionTest, ColliderTypesBoundsAndManagerList) {
  const int before = pColliderMng->GetCount();
  TCollider* box = ColliderFrame(pColliderMng->CreateCollider(ctBox), P(0, 0, 0), 1);
  TCollider* sphere = ColliderFrame(pColliderMng->CreateSphereCollider(3), P(0, 0, 0), 2);
  TCollider* prism = ColliderFrame(pColliderMng->CreatePrizmCollider(1, 2, 10, 20), P(0, 0, 0), 3);
  EXPECT_EQ(box->GetType(), ftCollider);
  EXPECT_EQ(box->GetColliderType(), 1);
  EXPECT_EQ(sphere->GetColliderType(), 2);
  EXPECT_EQ(prism->GetColliderType(), 3);
  EXPECT_EQ(pColliderMng->GetCount(), before + 3);
  TBox b;
  sphere->GetBounds(&b);
  ExpectNear(b.min, P(-3, -3, -3));
  ExpectNear(b.max, P(3, 3, 3));
  // A collider goes out of the list with its frame.
  pFrameMng->DeleteFrame(sphere->frame, 1);
  // The sphere's frame was the second one made, so its entry is at index 1. The sphere pointer
  // must not be used after the deletion.
  frames_.erase(frames_.begin() + 1);
  EXPECT_EQ(pColliderMng->GetCount(), before + 2);
}

TEST_F(CollisionTest, SphereTestSetsTheCollidedFlagUntilTheNextUpdate) {
  // The radii add up to 2: centres 3 apart miss and leave the flag at 0, centres 1.5 apart touch
  // and set it. The normal points from the collider towards the asking sphere.
  TCollider* c = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(0, 0, 0), 5);
  TCollisionHit hit;
  EXPECT_FALSE(c->SphereTest(TSphere(P(3, 0, 0), 1), hit));
  EXPECT_EQ(c->collided, 0);
  ASSERT_TRUE(c->SphereTest(TSphere(P(1.5f, 0, 0), 1), hit));
  EXPECT_EQ(c->collided, 1);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-4);
  ExpectNear(hit.normal, P(1, 0, 0));
  pColliderMng->Update();
  EXPECT_EQ(c->collided, 0);
}

TEST_F(CollisionTest, RayAgainstAMeshRoomFindsTheWallFromInside) {
  // The room is 10 x 4 x 10 around its own origin and its frame stands at x = 100, so the walls
  // are met at x = 105 and z = -5. This shows that rays are taken through the frame's position.
  TMesh* mesh = dyntest::MakeMesh("room", dyntest::RoomTriangles(P(-5, 0, -5), P(5, 4, 5)));
  TMeshCollisionInstance* room = MeshFrame("room", mesh, P(100, 0, 0));
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetType(), ftMeshCollisionInstance);
  EXPECT_EQ(room->flags, 16);
  struct Case {
    TVector start, direction;
    float length;
    bool hit;
    TVector point, normal;
  } cases[] = {
      {P(100, 1, 0), P(1, 0, 0), 50, true, P(105, 1, 0), P(-1, 0, 0)},
      {P(100, 1, 0), P(0, -1, 0), 50, true, P(100, 0, 0), P(0, 1, 0)},
      {P(100, 1, 0), P(0, 0, -3), 50, true, P(100, 1, -5), P(0, 0, 1)},
      {P(100, 1, 0), P(1, 0, 0), 4, false, {}, {}},
      {P(0, 1, 0), P(0, 0, 1), 50, false, {}, {}},  // beside the room
  };
  for (const Case& c : cases) {
    TCollisionHit hit;
    ASSERT_EQ(room->RayTest(c.start, c.direction, c.length, hit), c.hit);
    if (!c.hit) continue;
    ExpectNear(hit.point, c.point);
    ExpectNear(hit.normal, c.normal);
    EXPECT_NEAR(hit.distance, (c.point - c.start).Length(), 1e-3);
    EXPECT_EQ(hit.mesh, room);
  }
}

TEST_F(CollisionTest, FramesShowingOneMeshShareItsCollision) {
  TMesh* mesh = dyntest::MakeMesh("shared", dyntest::FloorGrid(4, 0));
  // Counts are read before the frames are made, so the test looks at the growth alone: two
  // instances but one more collision mesh.
  const int meshes = pCollisionMng->GetMeshCount(), instances = pCollisionMng->GetInstanceCount();
  TMeshCollisionInstance* a = MeshFrame("a", mesh);
  __instance__(mesh);  // the second frame's instance holds a share of its own, as a duplicate does
  TMeshCollisionInstance* b = MeshFrame("b", mesh, P(0, 5, 0));
  EXPECT_EQ(a->collision, b->collision);
  EXPECT_EQ(pCollisionMng->GetMeshCount(), meshes + 1);
  EXPECT_EQ(pCollisionMng->GetInstanceCount(), instances + 2);
  EXPECT_EQ(pCollisionMng->FindInstance(b->frame), b);
  // A frame that shows no mesh yields nullptr instead of an empty instance.
  EXPECT_EQ(pCollisionMng->CreateMeshCollision(Frame("no mesh"), 16), nullptr);
}

TEST_F(CollisionTest, BspLeavesCoverEveryFaceOnceAndDepthStaysBounded) {
  // 20 x 20 squares of two triangles give the 800 faces counted below.
  TMesh* mesh = dyntest::MakeMesh("grid", dyntest::FloorGrid(20, 0));
  TMeshCollisionInstance* floor = MeshFrame("grid", mesh);
  const TMeshCollision* c = floor->collision;
  ASSERT_EQ(c->faceCount, 800);
  std::vector<int> seen(800, 0);
  // Walks the tree with a stack of its own, and nodes may come in any order because seen only
  // counts visits.
  std::vector<const TBspTree*> stack{c->tree};
  while (!stack.empty()) {
    const TBspTree* n = stack.back();
    stack.pop_back();
    // A node either holds faces or has children, not both.
    EXPECT_TRUE(n->count == 0 || (!n->child[0] && !n->child[1]));
    EXPECT_LE(n->count, kBspLeafFaces);
    // A leaf names its faces as the range first to first + count. Each entry of seen ending at 1
    // proves that the ranges neither overlap nor leave a gap, so no face is lost or tested twice.
    for (int i = n->first; i < n->first + n->count; ++i) seen[static_cast<size_t>(i)]++;
    for (const TBspTree* k : n->child)
      if (k) {
        // A child box that stuck out of its parent's would let a ray skip the parent and miss
        // faces below it.
        EXPECT_TRUE(n->box.Contains(k->box));
        stack.push_back(k);
      }
  }
  for (int s : seen) EXPECT_EQ(s, 1);
  EXPECT_LE(c->tree->Depth(), kBspMaxDepth);
  // Every point of the floor is found straight below.
  for (float x : {0.1f, 7.5f, 19.9f}) {
    TCollisionHit hit;
    ASSERT_TRUE(floor->RayTest(P(x, 3, x), P(0, -1, 0), 10, hit));
    ExpectNear(hit.point, P(x, 0, x));
  }
}

TEST_F(CollisionTest, DegenerateTrianglesAreSkippedWithoutNaN) {
  // The first two triangles have no area and so no normal direction; building drops them, which
  // leaves a faceCount of 1. The test point x = 0.7, z = 0.2 lies within the third, whose inside
  // has z below x.
  std::vector<TVector> t = {P(0, 0, 0), P(0, 0, 0), P(1, 0, 0),  // two points coincide
                            P(0, 0, 0), P(1, 0, 0), P(2, 0, 0),  // in a line
                            P(0, 0, 0), P(1, 0, 1), P(1, 0, 0)};
  TMeshCollisionInstance* m = MeshFrame("degenerate", dyntest::MakeMesh("degenerate", t));
  EXPECT_EQ(m->collision->faceCount, 1);
  TCollisionHit hit;
  EXPECT_TRUE(m->RayTest(P(0.7f, 1, 0.2f), P(0, -1, 0), 5, hit));
  EXPECT_TRUE(Finite(hit.normal));
  EXPECT_FALSE(m->RayTest(P(0.7f, 1, 0.2f), P(0, 0, 0), 5, hit));
  // A sphere centred on the triangle gets the face normal.
  ASSERT_TRUE(m->SphereTest(TSphere(P(0.7f, 0, 0.2f), 0.5f), hit));
  // With the centre in the triangle's plane, the vector from the nearest point to the centre has
  // length zero and cannot be normalised. Both directions of the face normal are accepted, hence
  // the fabs below.
  EXPECT_TRUE(Finite(hit.normal));
  EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-5);
}

TEST_F(CollisionTest, SpaceRayFindsTheNearestOfSeveralItems) {
  // Along the x axis the ray meets the near sphere at 7, the far one at 13 and the wall at 20. The
  // steps below take away the nearest candidate and expect the next.
  TCollisionSpace space(77, 64, P(200, 200, 200), P(4, 4, 4));
  TMesh* wall = dyntest::MakeMesh("wall", {P(20, -5, -5), P(20, 5, -5), P(20, 5, 5), P(20, -5, -5), P(20, 5, 5), P(20, -5, 5)});
  space.AddMesh(MeshFrame("wall", wall), 40120);
  TCollider* near = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(8, 0, 0), 801);
  TCollider* far = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(14, 0, 0), 802);
  // The item, not the collider, carries the on and off bits of this space, so the returned pointer
  // is kept.
  TCollisionColliderItem* nearItem = space.AddCollider(near, nullptr, 0);
  space.AddCollider(far, nullptr, 0);

  TCollisionHit hit;
  ASSERT_TRUE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 100, kQueryAll, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.ownerId, 801);
  ExpectNear(hit.point, P(7, 0, 0));
  // Off by its own bit, the next one answers; only meshes asked, the wall.
  nearItem->flags |= kItemColliderOff;
  ASSERT_TRUE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 100, kQueryAll, hit));
  EXPECT_EQ(hit.ownerId, 802);
  ASSERT_TRUE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 100, kQueryMeshes, hit));
  EXPECT_NE(hit.mesh, nullptr);
  ExpectNear(hit.point, P(20, 0, 0));
  // A layer switched off lets the ray through.
  space.meshItems[0]->flags |= kItemOff;
  EXPECT_FALSE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 100, kQueryMeshes, hit));
  EXPECT_EQ(space.meshItems[0]->layer, 40120);
}

TEST_F(CollisionTest, LinkedItemSwitchesAColliderOff) {
  TCollisionSpace space(1, 16, P(200, 200, 200), P(4, 4, 4));
  TCollider* a = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(5, 0, 0), 1);
  TCollider* b = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(9, 0, 0), 2);
  TCollisionColliderItem* ia = space.AddCollider(a, nullptr, 0);
  TCollisionColliderItem* ib = space.AddCollider(b, nullptr, 0);
  // The link works from the target to the holder: kItemOff on ib silences a, whose item points at
  // ib. Collider b itself still answers, which is why the ray passes a at 5 and reports owner 2.
  // The bit that silences an item's own collider is kItemColliderOff.
  ia->linked = ib;
  ib->flags |= kItemOff;
  TCollisionHit hit;
  ASSERT_TRUE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 100, kQueryColliders, hit));
  EXPECT_EQ(hit.ownerId, 2);
  // Deleting the linked collider's frame leaves no dangling link.
  pFrameMng->DeleteFrame(b->frame, 1);
  // Frame b was made second, so it is entry 1. With its item gone and ia->linked reset, a is no
  // longer switched off and answers again.
  frames_.erase(frames_.begin() + 1);
  EXPECT_EQ(space.colliderItems.count, 1);
  EXPECT_EQ(ia->linked, nullptr);
  ASSERT_TRUE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 100, kQueryColliders, hit));
  EXPECT_EQ(hit.ownerId, 1);
}

TEST_F(CollisionTest, SphereSlidesAlongAWallAndStopsInACorner) {
  TCollisionSpace space(2, 64, P(200, 200, 200), P(4, 4, 4));
  // The layer -1 is the value that geometry without a layer number gets. The floor lies at y = 0,
  // so a sphere of radius 0.5 travelling at y = 1 does not touch it.
  space.AddMesh(MeshFrame("room", dyntest::MakeMesh("room", dyntest::RoomTriangles(P(-5, 0, -5), P(5, 4, 5)))), -1);
  const float r = 0.5f;

  // Diagonally into the wall x = 5: x stops a radius short, z goes on.
  TSweepResult slide;
  // The move aims 4 along x and 3 along z. The wall holds x at 5 - 0.5 = 4.5 and takes away just
  // the part of the move that points into it, so z still arrives at 3.
  space.SweepSphere(P(3, 1, 0), P(7, 1, 3), r, slide);
  EXPECT_EQ(slide.blocked, 1);
  EXPECT_NEAR(slide.position.x, 5 - r, 0.01);
  EXPECT_NEAR(slide.position.z, 3, 0.05);
  ExpectNear(slide.normal, P(-1, 0, 0), 1e-3f);

  // Into the corner (5, 5): held there a radius from both walls.
  TSweepResult corner;
  space.SweepSphere(P(3, 1, 3), P(9, 1, 9), r, corner);
  EXPECT_EQ(corner.blocked, 1);
  EXPECT_NEAR(corner.position.x, 5 - r, 0.01);
  EXPECT_NEAR(corner.position.z, 5 - r, 0.01);

  // In the open nothing stops it.
  TSweepResult open;
  space.SweepSphere(P(-2, 1, -2), P(2, 1, 2), r, open);
  EXPECT_EQ(open.blocked, 0);
  ExpectNear(open.position, P(2, 1, 2));
}

TEST_F(CollisionTest, SweepListsTouchedCollidersAndIsStoppedOnlyBySolidOnes) {
  TCollisionSpace space(3, 64, P(200, 200, 200), P(4, 4, 4));
  TCollider* trigger = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(5, 0, 0), 30);
  TCollider* post = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(12, 0, 0), 31);
  // Without this bit a collider is reported but does not block. The sweep therefore passes the
  // trigger at 5 and stops where centre and post are 1 + 0.5 apart, at x = 10.5.
  post->flags |= kColliderSolid;
  space.AddCollider(trigger, nullptr, 0);
  space.AddCollider(post, nullptr, 0);
  TSweepResult r;
  space.SweepSphere(P(0, 0, 0), P(20, 0, 0), 0.5f, r);
  ASSERT_EQ(r.touched.count, 2);
  // Touched colliders are listed in the order they are met along the way, which a caller that acts
  // on them in turn can rely on.
  EXPECT_EQ(r.touched[0], trigger);
  EXPECT_EQ(r.touched[1], post);
  EXPECT_NEAR(r.position.x, 12 - 1.5f, 0.01);
}

// Two thin passable boxes across the way, 2 apart, that a sphere of radius 2 between them
// touches both at once: a sweep that starts there lists them in the order its way entered them
// (the one behind it first), whichever of them the space was given first; a sweep that meets
// them one after the other lists them as it meets them.
TEST_F(CollisionTest, CollidersMetInOneStepAreListedInTheOrderTheWayEnteredThem) {
  // A sphere of radius 2 heading east touches the box at 0..1 from x = -2 on and the one at 3..4
  // from x = 1 on, so 60 comes first even when the sweep starts at 2.5 inside both. Heading west
  // it would have entered them at x = 6 and x = 3, so 61 comes first.
  struct Case {
    const char* what;
    bool nearFirst;  // the box at x 0..1 added to the space before the one at x 3..4
    float from, to;
    int first;  // the id listed first
  } cases[] = {
      {"starting in both, east, near one added first", true, 2.5f, 2.8f, 60},
      {"starting in both, east, far one added first", false, 2.5f, 2.8f, 60},
      {"starting in both, west, near one added first", true, 2.5f, 2.2f, 61},
      {"starting in both, west, far one added first", false, 2.5f, 2.2f, 61},
      {"from the west across both", false, -6.0f, 10.0f, 60},
      {"from the east across both", true, 10.0f, -6.0f, 61},
  };
  int space = 20;
  for (const Case& c : cases) {
    TCollisionSpace s(space++, 64, P(200, 200, 200), P(4, 4, 4));
    // The box itself carries the offset in x while its frame stays at the origin, and it reaches 5
    // to each side in y and z, more than the sphere's radius.
    const auto area = [this](float low, int id) {
      TBox b;
      b.min = P(low, -5, -5), b.max = P(low + 1, 5, 5);
      return ColliderFrame(pColliderMng->CreateBoxCollider(b), P(0, 0, 0), id);
    };
    TCollider* nearArea = area(0, 60);
    TCollider* farArea = area(3, 61);
    // The order of adding is varied so that an answer taken from insertion or cell order fails in
    // at least one of the paired cases.
    for (TCollider* a : c.nearFirst ? std::vector{nearArea, farArea} : std::vector{farArea, nearArea})
      s.AddCollider(a, nullptr, 0);
    TSweepResult r;
    s.SweepSphere(P(c.from, 0, 0), P(c.to, 0, 0), 2.0f, r);
    ASSERT_EQ(r.touched.count, 2) << c.what;
    EXPECT_EQ(r.touched[0]->id, c.first) << c.what;
    EXPECT_EQ(r.touched[1]->id, c.first == 60 ? 61 : 60) << c.what;
  }
}

// A solid box wider than the sphere on every axis is a room to a sphere inside it: its faces
// hold the sphere in as they keep it out, and it moves freely within them (a character placed in
// a block stays in it). A box thinner than the sphere (a door's panel) pushes a sphere whose
// centre lies in it out through its nearer face.
TEST_F(CollisionTest, ASolidBlockHoldsASphereInsideItAndKeepsOneOutsideOut) {
  const auto solidBox = [this](TVector low, TVector high, const TVector& at, int id) {
    TBox b;
    b.min = low, b.max = high;
    TCollider* c = ColliderFrame(pColliderMng->CreateBoxCollider(b), at, id);
    c->flags |= kColliderSolid;
    return c;
  };
  // The first box is 20 wide on each axis and acts as a room for the sphere of radius 1. The
  // second is 0.5 thin in z and centred at x = 40; it spans x from 35 to 45, clear of the sphere
  // that starts at 30.
  TCollisionSpace space(6, 64, P(200, 200, 200), P(4, 4, 4));
  space.AddCollider(solidBox(P(-10, -10, -10), P(10, 10, 10), P(0, 0, 0), 40), nullptr, 0);
  space.AddCollider(solidBox(P(-5, -5, -0.25f), P(5, 5, 0.25f), P(40, 0, 0), 41), nullptr, 0);
  const float r = 1;
  // Inside the block the centre stops at 10 - 1 = 9, and from outside at 10 + 1 = 11. The panel
  // case does not move at all: the centre at z = 0.1 is nearer the face at 0.25 than the one at
  // -0.25, so it ends at 0.25 + 1 = 1.25. Overlap must be resolved even for a move of length zero.
  struct Case {
    const char* what;
    TVector from, to;
    int blocked;
    TVector ends;
  } cases[] = {
      {"from inside towards +x: held a radius inside the face", P(0, 0, 0), P(20, 0, 0), 1, P(10 - r, 0, 0)},
      {"from inside down: held above the bottom", P(2, 0, 3), P(2, -30, 3), 1, P(2, -10 + r, 3)},
      {"within the block: free", P(-5, 2, -5), P(5, 2, 5), 0, P(5, 2, 5)},
      {"from outside towards -x: held a radius outside the face", P(30, 0, 0), P(0, 0, 0), 1, P(10 + r, 0, 0)},
      {"centre in the thin panel: out through its nearer face", P(40, 0, 0.1f), P(40, 0, 0.1f), 1, P(40, 0, 0.25f + r)},
  };
  for (const Case& c : cases) {
    TSweepResult result;
    space.SweepSphere(c.from, c.to, r, result);
    EXPECT_EQ(result.blocked, c.blocked) << c.what;
    ExpectNear(result.position, c.ends, 0.01f);
  }
}

TEST_F(CollisionTest, QueriesPassOverTheCollidersOfTheAskingOwner) {
  TCollisionSpace space(5, 64, P(200, 200, 200), P(4, 4, 4));
  // The two ints serve as owners through their addresses alone; their values are not used.
  int self = 0, other = 0;
  TCollider* own = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(0, 0, 0), 1);
  TCollider* theirs = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(3, 0, 0), 2);
  own->owner = &self, theirs->owner = &other;
  own->flags |= kColliderSolid, theirs->flags |= kColliderSolid;
  space.AddCollider(own, nullptr, 1);
  space.AddCollider(theirs, nullptr, 1);
  TSweepResult r;
  // The sweep starts inside its own solid collider. Passing &self leaves that one out of both
  // blocking and the touched list, so the sphere gets as far as 3 - 1.5 = 1.5.
  space.SweepSphere(P(0, 0, 0), P(2, 0, 0), 0.5f, r, &self);
  ASSERT_EQ(r.touched.count, 1);
  EXPECT_EQ(r.touched[0], theirs);
  EXPECT_NEAR(r.position.x, 3 - 1.5f, 0.01);
  TCollisionHit hit;
  ASSERT_TRUE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 10, kQueryColliders, hit, &self));
  EXPECT_EQ(hit.owner, &other);
  ASSERT_TRUE(space.RayCollision(P(0, 0, 0), P(1, 0, 0), 10, kQueryColliders, hit));
  EXPECT_EQ(hit.owner, &self);  // from inside: its own collider at distance 0
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(CollisionTest, MovableCollidersAreFoundWhereTheirFramesMoved) {
  TCollisionSpace space(4, 64, P(200, 200, 200), P(4, 4, 4));
  TCollider* c = ColliderFrame(pColliderMng->CreateSphereCollider(1), P(0, 0, 0), 9);
  // The last argument, 1, makes the item movable: UpdateMovable brings it to its frame's present
  // place.
  space.AddCollider(c, nullptr, 1);
  c->frame->SetPos(nullptr, P(40, 0, 0));
  TArray<TCollisionHit> hits;
  // Moving the frame does not by itself move the item between cells, so the query finds nothing at
  // the new place until UpdateMovable has run. The update has to come between moving frames and
  // asking.
  EXPECT_EQ(space.SphereCollision(TSphere(P(40, 0, 0), 0.5f), kQueryAll, hits), 0);
  space.UpdateMovable();
  EXPECT_EQ(space.SphereCollision(TSphere(P(40, 0, 0), 0.5f), kQueryAll, hits), 1);
}

TEST(HashSpaceTest, CellsHashToTheBucketOfTheirCorner) {
  THashSpace hash;
  hash.Init(256, P(200, 200, 200), P(4, 4, 4));
  EXPECT_EQ(hash.mask, 255);
  // The points include negative coordinates, which have to round down: with cells of 4, x = -1
  // belongs to the cell from -4 to 0, not to the one from 0 to 4. The last point lies exactly on a
  // cell corner and beyond the 200 given to Init.
  for (TVector p : {P(0, 0, 0), P(-1, 3, 7), P(101, -33, 0.5f), P(-400, 400, -400)}) {
    int32_t x, y, z;
    hash.CellCoordinates(p, x, y, z);
    // The last argument decides whether an absent cell is made. The later lookup with false must
    // return this same cell, and the four points together leave four cells.
    THashCell* cell = hash.FindCell(x, y, z, true);
    EXPECT_TRUE(cell->box.Contains(p));
    // Any point of a cell must hash like its lower corner, or an object and a query in the same
    // cell could look in different buckets.
    EXPECT_EQ(hash.CreateValue(p), hash.CreateValue(cell->box.min));
    EXPECT_EQ(hash.FindCell(x, y, z, false), cell);
    EXPECT_GE(hash.CreateValue(p), 0);
    EXPECT_LE(hash.CreateValue(p), 255);
  }
  EXPECT_EQ(hash.cells.count, 4);
}

TEST(HashSpaceTest, TheTableGrowsWithItsCellsAndEveryCellIsFoundAgain) {
  THashSpace hash;
  // Starting with 16 buckets forces the table to grow repeatedly under 8000 cells.
  hash.Init(16, P(200, 200, 200), P(4, 4, 4));
  // A block of 20 x 20 x 20 cells, as a large collider or a long fall leaves behind.
  std::vector<THashCell*> made;
  for (int32_t x = -10; x < 10; ++x)
    for (int32_t y = -10; y < 10; ++y)
      for (int32_t z = -10; z < 10; ++z) made.push_back(hash.FindCell(x, y, z, true));
  ASSERT_EQ(hash.cells.count, 8000);
  EXPECT_GE(hash.buckets.count, hash.cells.count / 2) << "chains of two cells at most on average";
  // The mask picks a bucket only if the bucket count is a power of two; 4096 is the smallest that
  // meets the bound of 4000 above.
  EXPECT_EQ(hash.mask, hash.buckets.count - 1);
  size_t i = 0;
  for (int32_t x = -10; x < 10; ++x)
    for (int32_t y = -10; y < 10; ++y)
      for (int32_t z = -10; z < 10; ++z, ++i) {
        THashCell* cell = made[i];
        // The pointers collected while the table was growing must still name the same cells:
        // growth may relink cells into new buckets but must not move them.
        ASSERT_EQ(hash.FindCell(x, y, z, false), cell) << x << " " << y << " " << z;
        EXPECT_EQ(hash.FindCell(x, y, z, true), cell) << "found, not made again";
        const TVector middle = cell->box.min + P(2, 2, 2);
        EXPECT_TRUE(cell->box.Contains(middle));
      }
  EXPECT_EQ(hash.cells.count, 8000);
  // One step outside the block there is no cell, and a lookup with false must not make one.
  EXPECT_EQ(hash.FindCell(10, 0, 0, false), nullptr);
  // Cleared, the table holds no cell; cells made again start empty.
  made[0]->objects.Add(nullptr);
  hash.Clear();
  EXPECT_EQ(hash.cells.count, 0);
  EXPECT_EQ(hash.FindCell(-10, -10, -10, false), nullptr);
  THashCell* fresh = hash.FindCell(-10, -10, -10, true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->objects.count, 0);
  EXPECT_EQ(fresh->nextInBucket, nullptr);
  EXPECT_TRUE(fresh->box.Contains(P(-38, -38, -38)));
  EXPECT_EQ(hash.cells.count, 1);
}

TEST_F(CollisionTest, HashedObjectsAreCountedAndQueriedOnce) {
  // Each THCSObject is counted by the manager while it lives, so the count rises by three here and
  // is back at its old value once the block ends.
  const int before = pCollisionMng->hcsObjects;
  {
    // The objects outlive the space, whose clearing at its end still reaches their cell lists.
    THCSObject small(nullptr, hkCollider, nullptr), wide(nullptr, hkCollider, nullptr), huge(nullptr, hkMesh, nullptr);
    THCS space;
    space.Init(64, P(100, 100, 100), P(2, 2, 2));
    EXPECT_EQ(pCollisionMng->hcsObjects, before + 3);
    TBox b;
    b.min = P(0.5f, 0.5f, 0.5f), b.max = P(1, 1, 1);
    space.Insert(&small, b);
    b.min = P(-2, -2, -2), b.max = P(3.9f, 3.9f, 3.9f);
    space.Insert(&wide, b);
    b.min = P(-1e6f, -1, -1e6f), b.max = P(1e6f, 1, 1e6f);
    space.Insert(&huge, b);
    // Cells are 2 wide. The small box from 0.5 to 1 fits in one, and the wide one from -2 to 3.9
    // covers cells -1, 0 and 1 on each axis, 3 * 3 * 3 = 27. The huge box would need far too many
    // cells and is marked oversize instead.
    EXPECT_EQ(small.cells.count, 1);
    EXPECT_EQ(wide.cells.count, 27);
    EXPECT_EQ(huge.oversize, 1);
    TArray<THCSObject*> found;
    b.min = P(0, 0, 0), b.max = P(2.5f, 2.5f, 2.5f);
    space.Query(b, found);
    // The query box covers several of the cells that hold the wide object, yet it is listed once.
    EXPECT_EQ(found.count, 3);
    found.Clear();
    b.min = P(50, 50, 50), b.max = P(51, 51, 51);
    space.Query(b, found);
    // An oversize object comes back from a query that its box does not even reach: huge ends at y
    // = 1 and the query starts at y = 50. Query gives candidates, so a caller still has to test
    // the shapes.
    ASSERT_EQ(found.count, 1);
    EXPECT_EQ(found[0], &huge);
    space.Remove(&wide);
    EXPECT_EQ(wide.cells.count, 0);
  }
  EXPECT_EQ(pCollisionMng->hcsObjects, before);
}

// Objects sharing one cell are each found there however they come and go: the cell's first
// object removed while others stay, the last one removed, and objects added again after that.
TEST_F(CollisionTest, ObjectsSharingACellAreFoundThroughEveryInsertAndRemoval) {
  THCS space;
  space.Init(64, P(100, 100, 100), P(2, 2, 2));
  // The objects are declared after the space and so are destroyed before it. They have to be
  // removed by then, which is why the test ends by removing the last two.
  THCSObject a(nullptr, hkCollider, nullptr), b(nullptr, hkCollider, nullptr), c(nullptr, hkCollider, nullptr),
      d(nullptr, hkCollider, nullptr);
  TBox box;
  box.min = P(0.2f, 0.2f, 0.2f), box.max = P(0.6f, 0.6f, 0.6f);
  // Results are sorted by address because the order within a cell is not part of what is tested.
  const auto found = [&] {
    TArray<THCSObject*> hits;
    space.Query(box, hits);
    std::vector<THCSObject*> out(hits.data, hits.data + hits.count);
    std::sort(out.begin(), out.end());
    return out;
  };
  const auto sorted = [](std::vector<THCSObject*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  space.Insert(&a, box);
  EXPECT_EQ(found(), sorted({&a}));
  space.Insert(&b, box);
  space.Insert(&c, box);
  EXPECT_EQ(found(), sorted({&a, &b, &c}));
  space.Remove(&a);  // the cell's first
  EXPECT_EQ(found(), sorted({&b, &c}));
  space.Insert(&d, box);
  EXPECT_EQ(found(), sorted({&b, &c, &d}));
  space.Remove(&c);
  space.Remove(&d);
  space.Remove(&b);
  // The cell is now empty but stays usable: the inserts that follow must be found through it
  // again.
  EXPECT_EQ(found(), sorted({}));
  space.Insert(&c, box);
  space.Insert(&a, box);
  EXPECT_EQ(found(), sorted({&a, &c}));
  space.Remove(&a);
  space.Remove(&c);
}

TEST_F(CollisionTest, AMovedObjectIsFoundWhereItsBoxNowLiesAndNowhereElse) {
  THCS space;
  space.Init(64, P(100, 100, 100), P(2, 2, 2));
  THCSObject o(nullptr, hkCollider, nullptr);
  TBox b;
  b.min = P(0.2f, 0.2f, 0.2f), b.max = P(0.6f, 0.6f, 0.6f);
  space.Insert(&o, b);
  const auto found = [&](TVector lo, TVector hi) {
    TArray<THCSObject*> hits;
    TBox q;
    q.min = lo, q.max = hi;
    space.Query(q, hits);
    return hits.count;
  };
  // With cells of 2, x from 1.2 to 1.6 stays in cell 0, 2.2 to 2.6 is cell 1, 3.5 to 4.5 covers
  // cells 1 and 2, and -3.8 to -3.5 is cell -2. The table also goes into, within and out of the
  // oversize state, where an object holds no cells.
  const struct {
    const char* what;
    TVector min, max;
    int cells;
  } moves[] = {
      {"within its cell", P(1.2f, 1.2f, 1.2f), P(1.6f, 1.6f, 1.6f), 1},
      {"into the next cell", P(2.2f, 0.2f, 0.2f), P(2.6f, 0.6f, 0.6f), 1},
      {"over two cells", P(3.5f, 0.2f, 0.2f), P(4.5f, 0.6f, 0.6f), 2},
      {"too large for cells", P(-1e6f, 0, -1e6f), P(1e6f, 1, 1e6f), 0},
      {"still too large", P(-2e6f, 0, -2e6f), P(2e6f, 1, 2e6f), 0},
      {"back into a cell", P(-3.8f, 0.2f, 0.2f), P(-3.5f, 0.6f, 0.6f), 1},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    b.min = m.min, b.max = m.max;
    space.Move(&o, b);
    EXPECT_EQ(o.cells.count, m.cells);
    EXPECT_EQ(o.oversize, m.cells == 0 ? 1 : 0);
    EXPECT_EQ(o.box.min.x, m.min.x) << "the object keeps its new box";
    EXPECT_EQ(found(m.min, m.max), 1);
    // A move must not enter the object a second time, whichever state it leaves or enters.
    EXPECT_EQ(space.objects.count, 1);
  }
  // An entry left behind in an old cell would still be found here. The two queries cover the cells
  // of the first position and of the two-cell step.
  EXPECT_EQ(found(P(0.2f, 0.2f, 0.2f), P(0.6f, 0.6f, 0.6f)), 0) << "not where it was first";
  EXPECT_EQ(found(P(3.5f, 0.2f, 0.2f), P(4.5f, 0.6f, 0.6f)), 0);
  space.Remove(&o);
}

TEST_F(CollisionTest, CountersCountTestsUntilUpdate) {
  TMeshCollisionInstance* m = MeshFrame("floor", dyntest::MakeMesh("floor", dyntest::FloorGrid(4, 0)));
  // Clears what earlier work may have counted, so that the exact value of 1 ray below holds.
  pCollisionMng->Update();
  TCollisionHit hit;
  pCollisionMng->RayCollision(P(1.5f, 2, 1.5f), P(0, -1, 0), 5, hit);
  EXPECT_EQ(pCollisionMng->rayTests, 1);
  // The work below a ray depends on the tree and the objects around, so these counters have just a
  // lower bound.
  EXPECT_GE(pCollisionMng->objectTests, 1);
  EXPECT_GE(pCollisionMng->boxTests, 1);
  EXPECT_GE(pCollisionMng->faceTests, 1);
  EXPECT_EQ(hit.mesh, m);
  pCollisionMng->Update();
  EXPECT_EQ(pCollisionMng->rayTests + pCollisionMng->objectTests + pCollisionMng->boxTests + pCollisionMng->faceTests, 0);
}

TEST_F(CollisionTest, CachedTreeRecordRoundTripsAndDamagedRecordsAreRefused) {
  TMeshCollisionInstance* m = MeshFrame("cached", dyntest::MakeMesh("cached", dyntest::FloorGrid(6, 1)));
  const TMeshCollision* c = m->collision;
  TMemoryStream out("", smWrite);
  c->Write(out);
  const std::string record(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.GetSize()));

  // The copy gets a tree of its own from the same mesh first, since Read checks a record against
  // the geometry already there. Writing it again must give the same bytes.
  TMeshCollision copy;
  copy.Build(c->mesh);
  ASSERT_TRUE(copy.Read(reinterpret_cast<const uint8_t*>(record.data()), static_cast<int64_t>(record.size())));
  EXPECT_EQ(copy.tree->NodeCount(), c->tree->NodeCount());
  TMemoryStream again("", smWrite);
  copy.Write(again);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.GetBuffer()), static_cast<size_t>(again.GetSize())), record);

  const auto damaged = [&](std::string bytes) {
    return !copy.Read(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size()));
  };
  // Returns the record with one byte replaced, so each case below differs from a valid record in a
  // single place.
  const auto with = [&](size_t at, uint8_t value) {
    std::string b = record;
    b[at] = static_cast<char>(value);
    return b;
  };
  // The header takes 20 bytes and each face 36, three corners of three floats. The 6 x 6 grid has
  // 72 faces, so the nodes start at 20 + 72 * 36 = 2612, and the cut at 200 falls among the
  // triangles.
  const size_t nodes = 20 + static_cast<size_t>(c->faceCount) * 36;  // first node record
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut in the header", record.substr(0, 10)},
      {"cut in the triangles", record.substr(0, 200)},
      {"cut in the nodes", record.substr(0, record.size() - 3)},
      {"one byte more", record + "x"},
      {"wrong tag", with(0, 'X')},
      {"unknown version", with(4, 9)},
      {"other face count", with(8, 1)},
      {"other geometry", with(12, static_cast<uint8_t>(record[12] ^ 0xFF))},
      {"child flag not 0 or 1", with(nodes, 3)},
      {"leaf beyond the faces", with(nodes + 12, 0xFF)},
  };
  for (const Case& k : cases) EXPECT_TRUE(damaged(k.bytes)) << k.what;
  // A refused record leaves the tree it had.
  TCollisionHit hit;
  EXPECT_EQ(copy.tree->NodeCount(), c->tree->NodeCount());
  float t;
  int face;
  // The floor is at height 1 and the ray starts at 3, hence t = 2. The copy has been through all
  // the refused reads by now.
  EXPECT_TRUE(copy.Ray(P(2.5f, 3, 2.5f), P(0, -1, 0), 10, t, face));
  EXPECT_NEAR(t, 2.0f, 1e-4);
}

TEST_F(CollisionTest, DamagedCacheRecordIsDiscardedAndTheTreeRebuilt) {
  enginetest::LogCapture log(folder_);
  const auto grid = dyntest::FloorGrid(5, 2);
  MeshFrame("first", dyntest::MakeMesh("cachedfloor", grid));
  CollisionCacheClose();  // the record and its directory are on disk now
  const std::string data = folder_.File("cache/collision.con");
  std::string bytes = enginetest::ReadFile(data);
  // Keeps the loop below, which writes up to byte 79, within the string.
  ASSERT_GT(bytes.size(), 100u);
  for (size_t i = 40; i < 80; ++i) bytes[i] = static_cast<char>(0xFF);  // inside the triangles
  enginetest::WriteFile(data, bytes);

  // A new mesh of the same name and shape finds the damaged record and builds its own tree.
  TMeshCollisionInstance* again = MeshFrame("second", dyntest::MakeMesh("cachedfloor", grid));
  EXPECT_TRUE(log.Contains("TMeshCollision: cached tree of mesh 'cachedfloor' is damaged; rebuilt."));
  TCollisionHit hit;
  ASSERT_TRUE(again->RayTest(P(2.5f, 5, 2.5f), P(0, -1, 0), 10, hit));
  ExpectNear(hit.point, P(2.5f, 2, 2.5f));
}

TEST_F(CollisionTest, IntactCacheRecordGivesTheSameTree) {
  enginetest::LogCapture log(folder_);
  const auto grid = dyntest::FloorGrid(7, 0);
  // With no cache folder yet, the first tree must be built from the mesh, which gives the second
  // one something independent to be compared with.
  ASSERT_FALSE(std::filesystem::exists(folder_.path() / "cache"));
  TMeshCollisionInstance* first = MeshFrame("first", dyntest::MakeMesh("floor7", grid));
  TMemoryStream built("", smWrite);
  first->collision->Write(built);
  CollisionCacheClose();
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "cache" / "collision.con"));
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "cache" / "collision.con.hdr"));
  TMeshCollisionInstance* second = MeshFrame("second", dyntest::MakeMesh("floor7", grid));
  TMemoryStream read("", smWrite);
  second->collision->Write(read);
  ASSERT_EQ(read.GetSize(), built.GetSize());
  EXPECT_EQ(std::memcmp(read.GetBuffer(), built.GetBuffer(), static_cast<size_t>(built.GetSize())), 0);
  // Without this a refused record followed by a rebuild would pass too, since the rebuilt tree has
  // the same bytes.
  EXPECT_EQ(log.Text().find("damaged"), std::string::npos);
}

namespace {

// A model file of flat square meshes (two triangles each) at the given heights, one per name.
std::string SquaresModel(const std::vector<std::pair<std::string, float>>& squares) {
  loadertest::Bytes objects;
  objects.Raw("OBS0").I32(static_cast<int32_t>(squares.size()));
  for (const auto& [name, y] : squares) {
    loadertest::Bytes r;
    // The last two vectors are the lower and upper corner of the square, which is flat because
    // both have the same y. The fields must follow one another exactly as written here, since the
    // format has no names to find them by.
    r.I32(0x10).Matrix().Vector(0, 0, 0).Vector(0, y, 0).Vector(4, y, 4);
    r.I32(-1).I32(1).I32(0).I32(0).I32(0).I32(0).Zero(26);
    // Four vertices and two faces, which must agree with the four corners and the six indices
    // written below.
    r.I32(4).I32(2).I32(0);
    const float corners[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (const auto& c : corners) {
      // Each vertex is its position, then an upward vector, then eight zero floats.
      r.Vector(c[0], y, c[1]).Vector(0, 1, 0, 0);
      for (int k = 0; k < 8; ++k) r.F32(0);
    }
    // The faces 0 1 2 and 0 2 3 share the diagonal from corner 0 to corner 2 and together cover
    // the square.
    r.U16(0).U16(1).U16(2).U16(0).U16(2).U16(3);
    objects.Append(loadertest::Entry("OBJ0", name, r));
  }
  return "modelPCK" + objects.s;
}

}  // namespace

TEST_F(CollisionTest, GeometryLoadsUnderTheCollisionFrameWithItsLayers) {
  enginetest::LogCapture log(folder_);
  std::filesystem::create_directories(folder_.path() / "data" / "collision");
  enginetest::WriteFile((folder_.path() / "data" / "collision" / "room.m").string(),
                        SquaresModel({{"floor", 0.0f}, {"lay40120", 2.0f}}));
  // This file breaks off after the object tag, before the count, so it opens but cannot be read.
  enginetest::WriteFile((folder_.path() / "data" / "collision" / "bad.m").string(), "modelPCKOBS0");
  TCollisionSpace space(6, 64, P(200, 200, 200), P(4, 4, 4));

  ASSERT_EQ(TCollisionSpace::AddGeometry(&space, "room"), 1);
  TFrame* global = pFrameMng->FrameFind(nullptr, "GlobalCollision", 1, 0);
  ASSERT_NE(global, nullptr);
  // The frame is made by AddGeometry and not by the fixture's helpers, so it is entered in the
  // list by hand.
  frames_.push_back(global);
  EXPECT_NE(global->flags & kFrameHidden, 0);
  ASSERT_EQ(space.meshItems.count, 2);
  std::vector<int> layers{space.meshItems[0]->layer, space.meshItems[1]->layer};
  // The name lay40120 gives layer 40120, and floor, which has no number, gives -1. Sorting keeps
  // the check apart from the order in which the objects were loaded.
  std::sort(layers.begin(), layers.end());
  EXPECT_EQ(layers, (std::vector<int>{-1, 40120}));

  // From above, the upper square answers until its layer is switched off.
  TCollisionHit hit;
  ASSERT_TRUE(space.RayCollision(P(1, 5, 1), P(0, -1, 0), 10, kQueryMeshes, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4);
  for (int i = 0; i < space.meshItems.count; ++i)
    if (space.meshItems[i]->layer == 40120) space.meshItems[i]->flags |= kItemOff;
  ASSERT_TRUE(space.RayCollision(P(1, 5, 1), P(0, -1, 0), 10, kQueryMeshes, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4);

  // Missing and damaged files are refused with the file named, and leave nothing behind.
  const int children = global->childCount;
  // The name gets its .m when it has none, as the logged path shows; "bad.m" below is taken as it
  // is.
  EXPECT_EQ(TCollisionSpace::AddGeometry(&space, "missing"), 0);
  EXPECT_TRUE(log.Contains("TCollisionSpace::AddGeometry error: collision model 'data/collision/missing.m' cannot be opened."));
  EXPECT_EQ(TCollisionSpace::AddGeometry(&space, "bad.m"), 0);
  EXPECT_TRUE(log.Contains(
      "TCollisionSpace::AddGeometry error: collision model 'data/collision/bad.m' has an unknown format or is damaged."));
  EXPECT_EQ(global->childCount, children);
  EXPECT_EQ(space.meshItems.count, 2);
  // Deleting the collision frame takes the items with it.
  pFrameMng->DeleteFrame(global, 1);
  // global was the last entry added, so pop_back removes exactly the frame just deleted.
  frames_.pop_back();
  EXPECT_EQ(space.meshItems.count, 0);
}

/*
 * Checks the geometry queries on one fixed triangle and on simple lines, spheres and circles whose
 * answers can be worked out by hand. Besides its return value, a query leaves extra results in the
 * shared GfxAdd, and which component holds a distance, a line parameter or a failure flag differs
 * between queries. GfxAdd is therefore read straight after the call it belongs to, before another
 * query can write it.
 */
#include "engine3d/globals/gfxadd.h"

#include <gtest/gtest.h>

namespace {

// Leaves w out, so GfxAdd can be compared as a point while its w carries a distance.
void ExpectNear(const TVector& a, const TVector& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5) << what;
  EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}

// The triangle lies in the plane z = 0, and N is the normalized (B - A) x (C - A). At y = 0 it
// spans x from -0.5 to 0.5.
const TVector A(-1, -1, 0), B(1, -1, 0), C(0, 1, 0), N(0, 0, 1);

TEST(GeometryQueries, SegmentAgainstTriangle) {
  struct Case {
    TVector from, to;
    int hit;
    float distance;
    const char* what;
  } cases[] = {
      {TVector(0, 0, 5), TVector(0, 0, -5), 1, 5.0f, "through the middle"},
      {TVector(0, 0, 5), TVector(0, 0, 1), 0, 0.0f, "ends above"},
      {TVector(0, 0, -5), TVector(0, 0, 5), 1, 5.0f, "from the back"},
      {TVector(3, 0, 5), TVector(3, 0, -5), 0, 0.0f, "beside the triangle"},
      {TVector(0, 0, 5), TVector(0, 0, 10), 0, 0.0f, "pointing away"},
      {TVector(-2, 0, 1), TVector(2, 0, 1), 0, 0.0f, "parallel above"},
      {TVector(-2, 0, 0), TVector(2, 0, 0), 1, 0.0f, "in the plane"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ray2Tri(c.from, c.to, A, B, C, N), c.hit) << c.what;
    if (c.hit && c.distance > 0) {
      EXPECT_NEAR(GfxAdd.w, c.distance, 1e-5) << c.what;
      ExpectNear(GfxAdd, TVector(0, 0, 0), c.what);
    }
    EXPECT_EQ(Ray2Tri(c.from, c.to, A, B, C), c.hit) << c.what << " (own normal)";
  }
}

TEST(GeometryQueries, ProjectionsAndLines) {
  const TVector below(0.2f, 0.1f, -3.0f);
  ExpectNear(Point2Plane(below, A, B, C), TVector(0.2f, 0.1f, 0), "three points");
  EXPECT_NEAR(GfxAdd.w, 3.0f, 1e-5);
  ExpectNear(Point2Plane(below, A, N), TVector(0.2f, 0.1f, 0), "point and normal");
  EXPECT_NEAR(GfxAdd.w, 3.0f, 1e-5);

  ExpectNear(Point2Line(TVector(5, 1, 0), TVector(0, 0, 0), TVector(2, 0, 0)), TVector(5, 0, 0), "beyond b");
  // 5 / 2 = 2.5 lengths along the line: the parameter is not clamped to the segment.
  EXPECT_NEAR(GfxAdd.x, 2.5f, 1e-5);
  EXPECT_EQ(GfxAdd.w, 0.0f);
  Point2Line(TVector(5, 1, 0), TVector(1, 1, 1), TVector(1, 1, 1));
  EXPECT_EQ(GfxAdd.w, 1.0f);

  ExpectNear(Line2Plane(TVector(0, 0, 4), TVector(0, 0, 2), A, B, C), TVector(0, 0, 0), "line meets plane");
  // Going from z = 4 to z = 2, the line reaches z = 0 at 4 / (4 - 2) = 2.
  EXPECT_NEAR(GfxAdd.x, 2.0f, 1e-5);
  EXPECT_EQ(GfxAdd.w, 0.0f);
  Line2Plane(TVector(0, 0, 4), TVector(1, 0, 4), TVector(0, 0, 0), N);
  EXPECT_EQ(GfxAdd.w, 1.0f);

  ExpectNear(Line2Line(TVector(0, 0, 0), TVector(2, 2, 0), TVector(0, 2, 0), TVector(2, 0, 0)), TVector(1, 1, 0),
             "crossing");
  // Here z is the flag, since x and y hold the parameters on the two lines.
  EXPECT_EQ(GfxAdd.z, 0.0f);
  EXPECT_NEAR(GfxAdd.x, 0.5f, 1e-5);
  EXPECT_NEAR(GfxAdd.y, 0.5f, 1e-5);
  Line2Line(TVector(0, 0, 0), TVector(1, 1, 0), TVector(0, 1, 0), TVector(1, 2, 0));
  EXPECT_EQ(GfxAdd.z, 1.0f);
}

TEST(GeometryQueries, SphereAndCircles) {
  struct Case {
    TSphere s;
    int hit;
    TVector contact;
    // Measured from the sphere's centre to the contact: for the corner, sqrt(0.5 * 0.5 + 0.5 *
    // 0.5) = 0.7071, within the radius 0.8.
    float distance;
    const char* what;
  } cases[] = {
      {TSphere(TVector(0, 0, 0.5f), 1.0f), 1, TVector(0, 0, 0), 0.5f, "over the face"},
      {TSphere(TVector(0, 0, 2.0f), 1.0f), 0, TVector(0, 0, 0), 0, "too high"},
      {TSphere(TVector(-1.5f, -1.5f, 0), 0.8f), 1, A, 0.70710678f, "touches a corner"},
      {TSphere(TVector(0, -1.5f, 0), 0.6f), 1, TVector(0, -1, 0), 0.5f, "touches an edge"},
      {TSphere(TVector(3, 3, 0), 0.5f), 0, TVector(0, 0, 0), 0, "beside"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Sphere2Tri(c.s, A, B, C, N), c.hit) << c.what;
    if (c.hit) {
      ExpectNear(GfxAdd, c.contact, c.what);
      EXPECT_NEAR(GfxAdd.w, c.distance, 1e-5) << c.what;
    }
  }
  // A degenerate triangle (two equal corners) gives no edge candidate from stale results.
  EXPECT_EQ(Sphere2Tri(TSphere(TVector(5, 5, 0), 1.0f), A, A, B, N), 0);

  TVector o1, o2;
  EXPECT_EQ(CircleInt(TSphere(TVector(0, 0, 0), 1), TSphere(TVector(2, 0, 0), 1), o1, o2), 1);
  ExpectNear(o1, TVector(1, 0, 0), "touch 1");
  ExpectNear(o2, TVector(1, 0, 0), "touch 2");
  EXPECT_EQ(CircleInt(TSphere(TVector(0, 0, 0), 1), TSphere(TVector(1, 0, 0), 1), o1, o2), 2);
  EXPECT_NEAR(o1.x, 0.5f, 1e-5);
  // The height is sqrt(1 - 0.5 * 0.5) = 0.866; fabs leaves open which of the two points comes
  // first.
  EXPECT_NEAR(std::fabs(o1.y), 0.8660254f, 1e-5);
  EXPECT_NEAR(o2.y, -o1.y, 1e-5);
  EXPECT_EQ(CircleInt(TSphere(TVector(0, 0, 0), 1), TSphere(TVector(5, 0, 0), 1), o1, o2), 0);
  EXPECT_EQ(CircleInt(TSphere(TVector(0, 0, 0), 3), TSphere(TVector(0.5f, 0, 0), 1), o1, o2), 0);
  // Coinciding circles share infinitely many points, and the count for them is 0.
  EXPECT_EQ(CircleInt(TSphere(TVector(0, 0, 0), 1), TSphere(TVector(0, 0, 0), 1), o1, o2), 0);
}

}  // namespace

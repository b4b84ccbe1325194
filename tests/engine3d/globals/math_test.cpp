/*
 * Checks vectors, matrices, quaternions and boxes, including inputs without a regular answer: zero
 * lengths, a singular matrix, vertical views and empty boxes. Conversions are tested by round
 * trips, and where several angle sets or quaternions describe one rotation, the rotation is
 * compared instead of the numbers. Matrices hold their axes in the rows r[0] to r[2] and the
 * translation in m[12] to m[14]; on vectors % is the cross product and * the dot product.
 */
#include "engine3d/globals/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectMatrixNear(const TMatrix& a, const TMatrix& b, float eps, const char* what) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], eps) << what << " element " << i;
}

bool Finite(const TVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(TVector, WRulesLengthAndIndices) {
  TVector two(2.0f);
  EXPECT_EQ(two, TVector(2, 2, 2, 1));
  EXPECT_EQ(two.w, 1.0f);
  TVector a(1, 2, 3, 0), b(4, 5, 6, 0);
  // The sum gets w = 1 even from two operands with w = 0, while += below leaves 0.
  EXPECT_EQ((a + b).w, 1.0f);
  a += b;
  EXPECT_EQ(a.w, 0.0f);
  EXPECT_EQ(TVector(0, 0, 0).Length(), 0.0f);
  TVector zero(0, 0, 0, 1);
  zero.Normalize(1.0f);
  EXPECT_TRUE(Finite(zero));
  EXPECT_EQ(zero, TVector(0.0f));
  // Ties go to the later index: x and y are both 1 here, and both 0 in the next line.
  EXPECT_EQ(TVector(1, 1, 0).MaxIdx(), 1);
  EXPECT_EQ(TVector(0, 0, 1).MinIdx(), 1);
  EXPECT_EQ(TVector(1, 0, 0) % TVector(0, 1, 0), TVector(0, 0, 1));
}

TEST(TMatrix, InverseExact) {
  TMatrix singular(1.0f);
  singular.m[0] = 0.0f;  // a zero row: no inverse
  TMatrix result;
  // Distinct values, so a reset to identity or zero would show.
  for (int i = 0; i < 16; ++i) result.m[i] = static_cast<float>(i) * 0.5f;
  const TMatrix before = result;
  result.InverseExact(singular);
  ExpectMatrixNear(result, before, 0.0f, "singular leaves this unchanged");

  TMatrix id(1.0f), x(1.0f);
  x.InverseExact(id);
  ExpectMatrixNear(x, id, 0.0f, "identity");

  TMatrix move(1.0f);
  move.m[12] = 3, move.m[13] = -4, move.m[14] = 5;
  TMatrix inv(1.0f);
  inv.InverseExact(move);
  TMatrix want(1.0f);
  want.m[12] = -3, want.m[13] = 4, want.m[14] = -5;
  ExpectMatrixNear(inv, want, 1e-6f, "translation");

  TMatrix general(1.0f);
  general.FromEuler(TVector(20, 30, 40));
  general.m[0] *= 2.0f, general.m[13] = 7.0f;  // scaled, so not rigid
  TMatrix ginv(1.0f);
  ginv.InverseExact(general);
  ExpectMatrixNear(general * ginv, TMatrix(1.0f), 1e-5f, "general");
}

TEST(TMatrix, RigidInverseAndEuler) {
  TMatrix m;
  m.FromEuler(TVector(10, -35, 60));
  m.m[12] = 1, m.m[13] = 2, m.m[14] = 3;
  TMatrix inv;
  inv.Inverse(m);
  ExpectMatrixNear(m * inv, TMatrix(1.0f), 1e-5f, "rigid inverse");
  TVector p(4, 5, 6);
  TVector back = m.VectorTransformInv(m.VectorTransform(p));
  EXPECT_NEAR(back.x, 4, 1e-4);
  EXPECT_NEAR(back.y, 5, 1e-4);
  EXPECT_NEAR(back.z, 6, 1e-4);

  struct Case {
    TVector angles;
  } cases[] = {{TVector(10, -35, 60)}, {TVector(-80, 20, -170)}, {TVector(0, 0, 0)}};
  for (const Case& c : cases) {
    TMatrix r;
    r.FromEuler(c.angles);
    TVector out(0.0f);
    r.ToEuler(out);
    EXPECT_NEAR(out.x, c.angles.x, 1e-3);
    EXPECT_NEAR(out.y, c.angles.y, 1e-3);
    EXPECT_NEAR(out.z, c.angles.z, 1e-3);
  }
  // Straight up or down: a finite answer that rebuilds the same rotation.
  for (float pitch : {90.0f, -90.0f}) {
    TMatrix r;
    r.FromEuler(TVector(30, pitch, 25));
    TVector out(0.0f);
    r.ToEuler(out);
    ASSERT_TRUE(Finite(out)) << pitch;
    // At a pitch of 90 or -90 the other two angles turn about the same axis, so just their sum or
    // difference is fixed. ToEuler may answer with other angles than 30 and 25, hence the
    // comparison of matrices.
    TMatrix again;
    again.FromEuler(out);
    ExpectMatrixNear(again, r, 1e-4f, "gimbal");
  }
}

TEST(TMatrix, OrientationsAreRotationsWithoutNaN) {
  TMatrix id;
  id.SetOrientation(TVector(0, 0, 1), TVector(0, 1, 0));
  ExpectMatrixNear(id, TMatrix(1.0f), 1e-6f, "look along z");
  struct Case {
    TVector dir, up;
  } looks[] = {{TVector(0, 1, 0), TVector(0, 1, 0)}, {TVector(0, -1, 0), TVector(0, 1, 0)},
               {TVector(0, 0, 0), TVector(0, 1, 0)}, {TVector(1, 2, 3), TVector(0, 1, 0)}};
  // A direction that is zero or parallel to up gives no side axis by cross product, yet the rows
  // must still come out finite and of unit length.
  for (const Case& c : looks) {
    TMatrix r;
    r.SetOrientation(c.dir, c.up);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Finite(r[i])) << i;
      EXPECT_NEAR(r[i].Length(), 1.0f, 1e-5);
    }
    if (c.dir.Slength() > 0) {
      TVector d = c.dir;
      d.Normalize(1.0f);
      EXPECT_NEAR(r[2] * d, 1.0f, 1e-5);
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      TVector dir(0, 0, 0, 0);
      dir[axis] = sign;
      TMatrix r;
      r.SetOrientation(axis, dir);
      TVector row = r[axis];
      EXPECT_NEAR(row[axis], sign, 1e-6) << axis;
      TVector cross = r[0] % r[1];
      // This is the determinant of the three rows: 1 for a rotation, -1 for a mirrored set of
      // axes.
      EXPECT_NEAR(cross * r[2], 1.0f, 1e-5) << "right-handed rotation, axis " << axis;
    }
  }
}

TEST(TQuaternion, MatrixRoundTripSlerpAndZero) {
  TQuaternion qs[] = {TQuaternion(0.5f, 0.5f, 0.5f, 0.5f), TQuaternion(0.0f, 1.0f, 0.0f, 0.0f),
                      TQuaternion(0.0f, 0.0f, 0.0f, 1.0f), TQuaternion(-0.3f, 0.1f, 0.9f, -0.2f)};
  for (TQuaternion q : qs) {
    q.Normalize();
    TQuaternion r;
    r.FromMatrix(q.ToMatrix());
    // q and -q are the same rotation, so the sign of the dot product is ignored.
    const float d = std::fabs(r.Dot(q));
    EXPECT_NEAR(d, 1.0f, 1e-5) << q.x << " " << q.y << " " << q.z << " " << q.w;
  }
  TQuaternion p(1.0f), q;
  q.FromAngleAxis(1.0f, TVector(0, 1, 0));
  TQuaternion s0 = TQuaternion::Slerp(0.0f, p, q), s1 = TQuaternion::Slerp(1.0f, p, q);
  EXPECT_NEAR(s0.Dot(p), 1.0f, 1e-6);
  EXPECT_NEAR(s1.Dot(q), 1.0f, 1e-6);
  TQuaternion neg = -p;  // p . q < 0: the start is -p
  EXPECT_NEAR(TQuaternion::Slerp(0.0f, neg, q).Dot(p), 1.0f, 1e-6);

  TQuaternion zero(0.0f, 0.0f, 0.0f, 0.0f);
  zero.Normalize();
  EXPECT_EQ(zero.w, 1.0f);
  EXPECT_EQ(zero.Inverse().w, 1.0f);
  TQuaternion none(0.0f, 0.0f, 0.0f, 0.0f);
  // Without Normalize, the inverse of a zero quaternion keeps w = 0; dividing by its zero length
  // would give NaN.
  EXPECT_EQ(none.Inverse().w, 0.0f);
  float angle;
  TVector axis;
  // The identity turns about no particular axis, so x is reported.
  TQuaternion(1.0f).ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, TVector(1, 0, 0));
}

TEST(TBox, EmptyGrowScaleAndTransform) {
  TBox b;
  b.Empty();
  // Empty leaves an inverted box, so the first point sets both min and max.
  b += TVector(5, 5, 5);
  EXPECT_EQ(b.min, TVector(5, 5, 5));
  EXPECT_EQ(b.max, TVector(5, 5, 5));
  TBox far;
  far.Empty();
  far += TVector(2000, 0, 0);
  EXPECT_EQ(far.min.x, 1000.0f);  // the inverted box only spans +-1000

  TBox unit;
  unit.min = TVector(-1, -1, -1), unit.max = TVector(1, 1, 1);
  TBox scaled = unit;
  scaled *= 2.0f;
  EXPECT_EQ(scaled.max, TVector(2, 2, 2));
  TMatrix turn;
  turn.FromEuler(TVector(0, 45, 0));
  turn.m[12] = 10;
  TBox moved = unit * turn;
  // Turned 45 degrees about y, the corners reach sqrt(2) from the centre along x and z, so x ends
  // at 10 + 1.414: the result is the axis-aligned box around the turned one.
  EXPECT_NEAR(moved.max.x, 10 + std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(moved.min.z, -std::sqrt(2.0f), 1e-5);
  EXPECT_TRUE(unit.Contains(TVector(0, 1, 0)));
  EXPECT_FALSE(unit.Contains(TVector(0, 1.5f, 0)));
  EXPECT_TRUE(scaled.Contains(unit));
  EXPECT_TRUE(unit.Intersects(moved) == false);
  // Touching counts: the centre is 2 - 1 = 1 from the face, equal to the radius; at 2.5 the gap is
  // 1.5.
  EXPECT_TRUE(unit.SphereCollision(TSphere(TVector(2, 0, 0), 1.0f)));
  EXPECT_FALSE(unit.SphereCollision(TSphere(TVector(2.5f, 0, 0), 1.0f)));
}

}  // namespace

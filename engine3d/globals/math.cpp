// Vector, matrix, quaternion and box operations.
#include "engine3d/globals/math.h"

#include <algorithm>

// ---- TVector ----

TVector& TVector::Normalize(float len) {
  float l = Length();
  if (l == 0.0f) return *this;  // no direction: stays the zero vector
  // One factor scales x, y and z and leaves w alone: (3, 4, 0) with len 10 has l = 5, so the
  // factor 2 gives (6, 8, 0).
  return *this *= len / l;
}

// ---- TMatrix ----

namespace {
// Length of x, y, z with the zero vector kept as is.
TVector Unit(const TVector& v) {
  TVector u = v;
  // Normalize does not touch w, so this 0 survives and lands in column 3 when the result goes
  // through SetRow.
  u.w = 0.0f;
  return u.Normalize(1.0f);
}
// Clears the translation too, so a caller that wants one must write row 3 after this, as Inverse
// does.
void SetRigidTail(TMatrix& r) {
  r.m[3] = r.m[7] = r.m[11] = 0.0f;
  r.m[12] = r.m[13] = r.m[14] = 0.0f;
  r.m[15] = 1.0f;
}
}  // namespace

TMatrix::TMatrix(const TVector& r0, const TVector& r1, const TVector& r2, const TVector& r3) {
  SetRow(0, r0), SetRow(1, r1), SetRow(2, r2), SetRow(3, r3);
}

TMatrix& TMatrix::Diagonal(float d) {
  std::fill(m, m + 16, 0.0f);
  m[0] = m[5] = m[10] = m[15] = d;
  return *this;
}

void TMatrix::SetRow(int i, const TVector& v) {
  m[4 * i] = v.x, m[4 * i + 1] = v.y, m[4 * i + 2] = v.z, m[4 * i + 3] = v.w;
}

void TMatrix::SetCol(int j, const TVector& v) { m[j] = v.x, m[4 + j] = v.y, m[8 + j] = v.z, m[12 + j] = v.w; }

TMatrix TMatrix::operator*(const TMatrix& o) const {
  TMatrix r;
  r.Multiply(*this, o);
  return r;
}

TMatrix TMatrix::operator*(float f) const {
  TMatrix r;
  for (int i = 0; i < 16; ++i) r.m[i] = m[i] * f;
  return r;
}

// Takes v.w as 1 whatever it holds, so the translation is added in full. The result's w is the
// column 3 sum, 1 for a rigid matrix; x, y and z are not divided by it.
TVector TMatrix::VectorTransform(const TVector& v) const {
  return {v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12], v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13],
          v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14], v.x * m[3] + v.y * m[7] + v.z * m[11] + m[15]};
}

// Undoes VectorTransform for x, y, z without building an inverse: takes the translation off, then
// projects on each axis row. This needs unit, perpendicular axes.
TVector TMatrix::VectorTransformInv(const TVector& v) const {
  const float dx = v.x - m[12], dy = v.y - m[13], dz = v.z - m[14];
  TVector r;
  for (int i = 0; i < 4; ++i) r[i] = dx * m[4 * i] + dy * m[4 * i + 1] + dz * m[4 * i + 2];
  return r;
}

// Row i of the result is row i of a sent through b, so for row vectors a acts first and b second.
TMatrix& TMatrix::Multiply(const TMatrix& a, const TMatrix& b) {
  TMatrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[4 * i + j] = a.m[4 * i] * b.m[j] + a.m[4 * i + 1] * b.m[4 + j] + a.m[4 * i + 2] * b.m[8 + j] +
                       a.m[4 * i + 3] * b.m[12 + j];
  return *this = r;
}

TMatrix& TMatrix::MultiplyInv(const TMatrix& a, const TMatrix& b) {
  TMatrix inv;
  inv.Inverse(b);
  return Multiply(a, inv);
}

// Transposes the upper 3 x 3 part alone; the translation of src is dropped.
TMatrix& TMatrix::Transpose(const TMatrix& src) {
  TMatrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[4 * i + j] = src.m[4 * j + i];
  SetRigidTail(r);
  return *this = r;
}

// The transpose inverts the rotation only while the axes are unit and perpendicular: an axis of
// length 2 would stay 2 where 1/2 is needed.
TMatrix& TMatrix::Inverse(const TMatrix& src) {
  TMatrix r;
  r.Transpose(src);
  const float tx = src.m[12], ty = src.m[13], tz = src.m[14];
  // From p' = p x R + t follows p = p' x Rt - t x Rt, whose last term is the new translation. It
  // must come after Transpose, which zeroes row 3.
  for (int j = 0; j < 3; ++j) r.m[12 + j] = -(tx * r.m[j] + ty * r.m[4 + j] + tz * r.m[8 + j]);
  return *this = r;
}

TMatrix& TMatrix::InverseExact(const TMatrix& src) {
  // Gauss-Jordan elimination with full pivoting on [src | this].
  float a[4][8];
  // Both halves are copied before m is written, so src may be this matrix. Set this matrix to the
  // identity first to get the plain inverse of src.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = src.m[4 * i + j], a[i][4 + j] = m[4 * i + j];
  bool rowUsed[4] = {}, colUsed[4] = {};
  int pivotRow[4], pivotCol[4];
  for (int pass = 0; pass < 4; ++pass) {
    float best = 0.0f;
    int pr = -1, pc = -1;
    for (int r = 0; r < 4; ++r) {
      if (rowUsed[r]) continue;
      for (int c = 0; c < 4; ++c) {
        if (colUsed[c]) continue;
        // Taking the largest entry left keeps the divisor big and the rounding error small.
        if (std::fabs(a[r][c]) > best) best = std::fabs(a[r][c]), pr = r, pc = c;
      }
    }
    if (best == 0.0f) return *this;  // singular: this matrix keeps its value
    const float inv = 1.0f / a[pr][pc];
    for (int j = 0; j < 8; ++j) a[pr][j] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == pr) continue;
      // Saved first, because the loop below overwrites a[r][pc] on its way.
      const float f = a[r][pc];
      if (f != 0.0f)
        for (int j = 0; j < 8; ++j) a[r][j] -= f * a[pr][j];
    }
    rowUsed[pr] = colUsed[pc] = true;
    // If a pass picks row 2 and column 0, row 2 of the right half ends up as row 0 of the result.
    pivotRow[pass] = pr, pivotCol[pass] = pc;
  }
  // The left half is now a permutation: row pivotRow holds the unknown row pivotCol.
  for (int p = 0; p < 4; ++p)
    for (int j = 0; j < 4; ++j) m[4 * pivotCol[p] + j] = a[pivotRow[p]][4 + j];
  return *this;
}

// Keeps the direction of row axis and rebuilds the other two around it: for axis 2, row 0 = row 1
// % row 2, then row 1 = row 2 % row 0. Rows axis and axis + 2 must not be parallel, or the
// products vanish. The translation stays.
TMatrix& TMatrix::Normalize(int axis) {
  const int i = axis, j = (axis + 1) % 3, k = (axis + 2) % 3;
  TVector rj = (*this)[k] % (*this)[i];
  SetRow(j, rj);
  TVector rk = (*this)[i] % (*this)[j];
  SetRow(k, rk);
  // Scaling can wait until now, since the products are perpendicular at any length. Unit also
  // clears the w of 1 they left in column 3.
  for (int r = 0; r < 3; ++r) SetRow(r, Unit((*this)[r]));
  m[15] = 1.0f;
  return *this;
}

TMatrix& TMatrix::SetOrientation(int axis, const TVector& dir) {
  // Copied before Identity overwrites the matrix, as dir may be a reference to one of its rows.
  TVector n = Unit(dir);
  Identity();
  if (n.Slength() == 0.0f) return *this;  // no direction: identity
  TVector e(0.0f, 0.0f, 0.0f, 0.0f);
  e[axis] = 1.0f;
  TVector h = Unit(e + n);
  if (h.Slength() == 0.0f) {
    // dir points exactly against the axis: half a turn about the next axis but one.
    h = TVector(0.0f, 0.0f, 0.0f, 0.0f);
    h[(axis + 1) % 3] = 1.0f;
  }
  for (int i = 0; i < 3; ++i) {
    if (i == axis) continue;
    TVector ei(0.0f, 0.0f, 0.0f, 0.0f);
    ei[i] = 1.0f;
    // Mirrors the axis in the plane across h, the half-way direction. For axis 2 and dir (1, 0,
    // 0), row 0 becomes (0, 0, -1) and row 1 stays (0, 1, 0), so the axes stay right-handed.
    TVector r = ei - h * (2.0f * (ei * h));
    r.w = 0.0f;
    SetRow(i, r);
  }
  n.w = 0.0f;
  SetRow(axis, n);
  SetRigidTail(*this);
  return *this;
}

// Row 2 takes dir, row 0 the direction of up % dir, row 1 the part of up perpendicular to dir; up
// need be neither unit nor perpendicular. The translation is cleared.
TMatrix& TMatrix::SetOrientation(const TVector& dir, const TVector& up) {
  TVector d = Unit(dir);
  if (d.Slength() == 0.0f) return Identity();  // no direction: identity
  TVector s = up % d;
  if (Unit(s).Slength() == 0.0f) {
    // Looking straight along up: take the world axis least parallel to dir as up.
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    // The smallest component cannot be the whole of a unit vector, so this product is not zero: d
    // = (0, 1, 0) picks (1, 0, 0) and s = (0, 0, 1).
    TVector alt = (ax <= ay && ax <= az) ? TVector(1, 0, 0, 0) : (ay <= az ? TVector(0, 1, 0, 0) : TVector(0, 0, 1, 0));
    s = alt % d;
  }
  SetRow(0, Unit(s));
  SetRow(1, Unit(d % s));
  SetRow(2, d);
  SetRigidTail(*this);
  return *this;
}

// The angles a and c turn in the opposite sense to x and z of FromEuler: a = 90 alone gives row 2
// = (0, -1, 0), while x = 90 gives (0, 1, 0) there.
TMatrix& TMatrix::SetAngleOrientation(float a, float b, float c) {
  const float sa = std::sin(a * kDegToRad), ca = std::cos(a * kDegToRad);
  const float sb = std::sin(b * kDegToRad), cb = std::cos(b * kDegToRad);
  const float sc = std::sin(c * kDegToRad), cc = std::cos(c * kDegToRad);
  TVector dir(ca * cc * sb + sa * sc, ca * sb * sc - sa * cc, ca * cb, 0.0f);
  TVector up(sa * sb * cc - ca * sc, sa * sb * sc + ca * cc, sa * cb, 0.0f);
  // SetOrientation clears row 3, so it is saved here, m[15] included, and put back afterwards.
  const TVector translation = (*this)[3];
  SetOrientation(dir, up);
  SetRow(3, translation);
  return *this;
}

// For row vectors the turns apply about x first, then y, then z. The translation is cleared.
TMatrix& TMatrix::FromEuler(const TVector& v) {
  const float cx = std::cos(v.x * kDegToRad), sx = std::sin(v.x * kDegToRad);
  const float cy = std::cos(v.y * kDegToRad), sy = std::sin(v.y * kDegToRad);
  const float cz = std::cos(v.z * kDegToRad), sz = std::sin(v.z * kDegToRad);
  Diagonal(1.0f);
  m[0] = cz * cy, m[1] = -cy * sz, m[2] = -sy;
  m[4] = sz * cx - cz * sx * sy, m[5] = sz * sx * sy + cz * cx, m[6] = -sx * cy;
  m[8] = cz * sy * cx + sx * sz, m[9] = sx * cz - sz * sy * cx, m[10] = cy * cx;
  return *this;
}

// Reverses FromEuler with y held to -90..90, so other triples come back as an equal rotation: (0,
// 100, 0) returns y = 80 with x and z half a turn off. The w of out is untouched.
TVector& TMatrix::ToEuler(TVector& out) const {
  // Rounding can carry the entry just past 1, where asin gives NaN.
  const float s = std::clamp(m[2], -1.0f, 1.0f);
  const float y = -std::asin(s);
  const float c = std::cos(y);
  if (c < 1e-4f) {
    // Straight up or down: x and z turn about the same axis; the whole turn goes to x.
    const float sy = -s;
    // Only the difference or sum of x and z can be told here: angles (50, 90, 20) come back as
    // (30, 90, 0).
    out.x = std::atan2(-sy * m[4], m[5]) * kRadToDeg;
    out.y = y * kRadToDeg;
    out.z = 0.0f;
    return out;
  }
  out.x = std::atan2(-m[6] / c, m[10] / c) * kRadToDeg;
  out.y = y * kRadToDeg;
  out.z = std::atan2(-m[1] / c, m[0] / c) * kRadToDeg;
  return out;
}

// ---- TQuaternion ----

TQuaternion TQuaternion::operator*(const TQuaternion& q) const {
  // The right factor turns first: for unit quaternions (p * q).ToMatrix() equals q.ToMatrix() *
  // p.ToMatrix().
  return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
          w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
}

TQuaternion& TQuaternion::Normalize() {
  const float s = Slength();
  if (s == 0.0f) return *this = TQuaternion(1.0f);  // no rotation to keep: identity
  const float inv = 1.0f / std::sqrt(s);
  x *= inv, y *= inv, z *= inv, w *= inv;
  return *this;
}

TQuaternion TQuaternion::Inverse() const {
  const float s = Slength();
  if (s == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f};
  return UnitInverse() * (1.0f / s);
}

TMatrix TQuaternion::ToMatrix() const {
  TMatrix r;
  return ToMatrix(r);
}

// Needs unit length for a pure rotation: each axis row is scaled by the squared length, so length
// 2 gives axes of length 4. A quarter turn about z has w = z = 0.7071 and row 0 = (0, 1, 0).
TMatrix& TQuaternion::ToMatrix(TMatrix& r) const {
  const float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
  r.Diagonal(1.0f);
  r.m[0] = xx + ww - yy - zz, r.m[1] = 2 * (x * y + w * z), r.m[2] = 2 * (x * z - w * y);
  r.m[4] = 2 * (x * y - w * z), r.m[5] = yy + ww - xx - zz, r.m[6] = 2 * (y * z + w * x);
  r.m[8] = 2 * (w * y + x * z), r.m[9] = 2 * (y * z - w * x), r.m[10] = zz + ww - xx - yy;
  return r;
}

TQuaternion& TQuaternion::FromMatrix(const TMatrix& mat) {
  const float t = mat.at(0, 0) + mat.at(1, 1) + mat.at(2, 2);
  float q[3], wp;
  if (t > 0.0f) {
    const float s = std::sqrt(t + 1.0f);
    wp = s / 2;
    q[0] = (mat.at(2, 1) - mat.at(1, 2)) * 0.5f / s;
    q[1] = (mat.at(0, 2) - mat.at(2, 0)) * 0.5f / s;
    q[2] = (mat.at(1, 0) - mat.at(0, 1)) * 0.5f / s;
  } else {
    int i = mat.at(1, 1) > mat.at(0, 0) ? 1 : 0;
    // Starting from the largest diagonal entry keeps the divisor s away from zero: a half turn
    // about x has diagonal (1, -1, -1), so i = 0 and s = 2.
    if (mat.at(2, 2) > mat.at(i, i)) i = 2;
    const int j = (i + 1) % 3, k = (j + 1) % 3;
    const float s = std::sqrt(std::max(0.0f, mat.at(i, i) - (mat.at(k, k) + mat.at(j, j)) + 1.0f));
    q[i] = s / 2;
    if (s == 0.0f) {  // not a rotation: no axis to recover
      q[j] = q[k] = 0.0f;
      wp = 1.0f;
    } else {
      wp = (mat.at(k, j) - mat.at(j, k)) * 0.5f / s;
      q[j] = (mat.at(j, i) + mat.at(i, j)) * 0.5f / s;
      q[k] = (mat.at(k, i) + mat.at(i, k)) * 0.5f / s;
    }
  }
  // The differences above yield the axis with its sign reversed, so w is negated to match. The
  // identity matrix gives w = -1, the same rotation as w = 1.
  x = q[0], y = q[1], z = q[2], w = -wp;
  return *this;
}

// The axis must have unit length, or the quaternion will not.
TQuaternion& TQuaternion::FromAngleAxis(float angle, const TVector& axis) {
  const float s = std::sin(angle / 2);
  w = std::cos(angle / 2), x = s * axis.x, y = s * axis.y, z = s * axis.z;
  return *this;
}

void TQuaternion::ToAngleAxis(float& angle, TVector& axis) const {
  const float l2 = x * x + y * y + z * z;
  if (l2 > 0.0f) {
    angle = 2 * std::acos(std::clamp(w, -1.0f, 1.0f));
    const float inv = 1.0f / std::sqrt(l2);
    axis = TVector(x * inv, y * inv, z * inv, 1.0f);
  } else {
    angle = 0.0f;
    axis = TVector(1.0f, 0.0f, 0.0f, 1.0f);
  }
}

// Ignores w and reads the vector part as axis times half the turning angle, the form Log gives for
// a unit quaternion.
TQuaternion TQuaternion::Exp() const {
  const float theta = std::sqrt(x * x + y * y + z * z);
  const float s = std::sin(theta);
  TQuaternion r(std::cos(theta), x, y, z);
  // At theta = 0 the quotient would be 0 / 0; near it the quotient is close to 1, so the vector
  // part can stay as it is.
  if (std::fabs(s) >= 0.001f) {
    const float f = s / theta;
    r.x *= f, r.y *= f, r.z *= f;
  }
  return r;
}

TQuaternion TQuaternion::Log() const {
  // Rounding can leave w at or past 1, where acos gives 0 or NaN; the vector part is then returned
  // unscaled.
  if (std::fabs(w) < 1.0f) {
    const float theta = std::acos(w);
    const float s = std::sin(theta);
    if (std::fabs(s) >= 0.001f) {
      const float f = theta / s;
      return {0.0f, x * f, y * f, z * f};
    }
  }
  return {0.0f, x, y, z};
}

TQuaternion TQuaternion::Slerp(float t, const TQuaternion& p, const TQuaternion& q) {
  TQuaternion r = p;
  float d = r.Dot(q);
  // q and -q are the same rotation, so flipping p takes the shorter way round; at t = 0 the result
  // is then -p.
  if (d < 0.0f) r = -p, d = -d;
  float a, b;
  // For nearly equal inputs sin(omega) tends to zero, so a linear blend replaces the division.
  if (1.0f - d > 1e-10f) {
    const float omega = std::acos(std::min(d, 1.0f));
    const float s = std::sin(omega);
    a = std::sin((1.0f - t) * omega) / s;
    b = std::sin(t * omega) / s;
  } else {
    a = 1.0f - t;
    b = t;
  }
  return r * a + q * b;
}

TQuaternion TQuaternion::Squad(float t, const TQuaternion& p, const TQuaternion& a, const TQuaternion& b,
                               const TQuaternion& q) {
  // The outer weight is 0 at t = 0 and t = 1, so the curve meets p and q; it peaks at 0.5
  // half-way, where a and b pull most.
  return Slerp(2 * t * (1 - t), Slerp(t, p, q), Slerp(t, a, b));
}

void TQuaternion::Intermediate(const TQuaternion& q0, const TQuaternion& q1, const TQuaternion& q2,
                               TQuaternion& a, TQuaternion& b) {
  // Compares the step into q1 with the step out of it, for unit inputs. Equal steps make g zero
  // and both control points q1.
  const TQuaternion g = ((q0.UnitInverse() * q1).Log() - (q1.UnitInverse() * q2).Log()) * 0.25f;
  a = q1 * g.Exp();
  b = q1 * (-g).Exp();
}

// ---- TBox ----

TBox& TBox::operator=(const TBox& b) {
  min.x = b.min.x, min.y = b.min.y, min.z = b.min.z;
  max.x = b.max.x, max.y = b.max.y, max.z = b.max.z;
  return *this;
}

TBox& TBox::operator=(const TVector& p) {
  min.x = max.x = p.x, min.y = max.y = p.y, min.z = max.z = p.z;
  return *this;
}

// This is the single point at the origin, not an empty box: a later += keeps the origin inside.
TBox& TBox::Minimize() {
  min = TVector(0.0f, 0.0f, 0.0f, 1.0f);
  max = min;
  return *this;
}

TBox& TBox::Empty() {
  min.x = min.y = min.z = 1000.0f;
  max.x = max.y = max.z = -1000.0f;
  return *this;
}

TBox& TBox::operator+=(const TVector& p) {
  min = TVector(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z), 1.0f);
  max = TVector(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z), 1.0f);
  return *this;
}

TBox& TBox::operator+=(const TBox& b) {
  min = TVector(std::min(min.x, b.min.x), std::min(min.y, b.min.y), std::min(min.z, b.min.z), 1.0f);
  max = TVector(std::max(max.x, b.max.x), std::max(max.y, b.max.y), std::max(max.z, b.max.z), 1.0f);
  return *this;
}

// Scales about the centre: 2..6 with s = 0.5 has centre 4 and half-width 1, giving 3..5. The w
// values are saved because the vector operators reset them.
TBox& TBox::operator*=(float s) {
  const TVector c = (min + max) * 0.5f;
  const TVector e = (max - min) * (s / 2);
  const float mw = min.w, xw = max.w;
  min = c - e, max = c + e;
  min.w = mw, max.w = xw;
  return *this;
}

TBox TBox::operator*(const TMatrix& m) const {
  TBox r;
  r.Transform(*this, m);
  r.min.w = r.max.w = 1.0f;
  return r;
}

// Gives the axis-aligned box round the transformed one, so under rotation it can be larger than
// the shape, and repeated calls can grow it.
TBox& TBox::Transform(const TBox& b, const TMatrix& m) {
  // The copy lets b be this box, whose corners are overwritten axis by axis.
  const TBox src = b;
  for (int j = 0; j < 3; ++j) {
    float lo = m.at(3, j), hi = m.at(3, j);
    for (int i = 0; i < 3; ++i) {
      const float f = m.at(i, j);
      // A negative factor swaps the ends: f = -2 on 1..3 adds -6 to lo and -2 to hi.
      lo += f * (f >= 0 ? src.min[i] : src.max[i]);
      hi += f * (f >= 0 ? src.max[i] : src.min[i]);
    }
    min[j] = lo, max[j] = hi;
  }
  return *this;
}

bool TBox::Contains(const TVector& p) const {
  return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
}

bool TBox::Contains(const TBox& b) const {
  return min.x <= b.min.x && min.y <= b.min.y && min.z <= b.min.z && max.x >= b.max.x && max.y >= b.max.y &&
         max.z >= b.max.z;
}

bool TBox::Intersects(const TBox& b) const {
  return max.x >= b.min.x && max.y >= b.min.y && max.z >= b.min.z && min.x <= b.max.x && min.y <= b.max.y &&
         min.z <= b.max.z;
}

// Tests the cube around the sphere, so a sphere just off an edge or corner can still count as a
// hit: box 0..1, centre (1.9, 1.9, 0.5), radius 1 gives true.
bool TBox::SphereCollision(const TSphere& s) const {
  for (int i = 0; i < 3; ++i)
    if (s.center[i] + s.radius < min[i] || s.center[i] - s.radius > max[i]) return false;
  return true;
}

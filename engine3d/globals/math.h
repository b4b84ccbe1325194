// Maths value types: vector, matrix, quaternion, box, sphere.
//
// Matrices are row-major for row vectors (p' = p x M): rows 0 to 2 are the axes, row 3 the
// translation. Euler and orientation angles are in degrees, quaternion angles in radians.
// Operations that return a new vector set w to 1; in-place operations keep w.
#pragma once

#include <cmath>

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

// Four floats in a row; the index operator here and the row access of TMatrix depend on that
// layout. Products, lengths and comparisons use x, y and z and ignore w.
struct TVector {
  float x, y, z, w;

  TVector() = default;  // members unset
  // Not explicit, so a plain float converts to a vector with that value in x, y and z.
  TVector(float v) : x(v), y(v), z(v), w(1.0f) {}
  TVector(float x_, float y_, float z_, float w_ = 1.0f) : x(x_), y(y_), z(z_), w(w_) {}

  TVector& operator=(float v) { return x = y = z = v, w = 1.0f, *this; }
  void Set(float x_, float y_, float z_, float w_) { x = x_, y = y_, z = z_, w = w_; }

  TVector& operator+=(const TVector& v) { return x += v.x, y += v.y, z += v.z, *this; }
  TVector& operator-=(const TVector& v) { return x -= v.x, y -= v.y, z -= v.z, *this; }
  TVector& operator*=(float f) { return x *= f, y *= f, z *= f, *this; }
  // Multiplies by the reciprocal without a check, so f must not be zero.
  TVector& operator/=(float f) { return *this *= 1.0f / f; }

  TVector operator+(const TVector& v) const { return {x + v.x, y + v.y, z + v.z, 1.0f}; }
  TVector operator-(const TVector& v) const { return {x - v.x, y - v.y, z - v.z, 1.0f}; }
  TVector operator-() const { return {-x, -y, -z, 1.0f}; }
  TVector operator*(float f) const { return {x * f, y * f, z * f, 1.0f}; }
  TVector operator/(float f) const { return *this * (1.0f / f); }

  float operator*(const TVector& v) const { return x * v.x + y * v.y + z * v.z; }
  float InnerProduct(const TVector& v) const { return *this * v; }
  // Cross product, so the order matters: x axis % y axis gives the z axis, and swapping the
  // operands flips the sign.
  TVector operator%(const TVector& v) const { return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x, 1.0f}; }
  TVector& OuterProduct(const TVector& a, const TVector& b) { return *this = a % b; }

  // Exact float comparison with no tolerance, so computed vectors that differ by rounding are
  // unequal.
  bool operator==(const TVector& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(const TVector& v) const { return !(*this == v); }
  bool operator==(float f) const { return x == f && y == f && z == f; }

  float Slength() const { return x * x + y * y + z * z; }
  float Length() const {
    float s = Slength();
    return s == 0.0f ? 0.0f : std::sqrt(s);
  }
  // Scales x, y, z to length len. A zero vector stays zero (no direction to keep).
  TVector& Normalize(float len = 1.0f);
  TVector& Normalize(const TVector& v, float len = 1.0f) {
    *this = v;
    // The copy brought the w of v along, and the scaling below would keep it.
    w = 1.0f;
    return Normalize(len);
  }

  TVector& Neg() { return x = -x, y = -y, z = -z, *this; }
  // Rounds down rather than towards zero: -1.5 becomes -2.
  TVector& Int() { return x = std::floor(x), y = std::floor(y), z = std::floor(z), *this; }
  TVector& MulPart(const TVector& v) { return x *= v.x, y *= v.y, z *= v.z, *this; }
  TVector& Scale(float f) { return *this *= f; }

  // On a tie the later index wins, so (1, 1, 1) gives 2 here and in MaxIdx; (3, 1, 2) gives 1 here
  // and 0 there.
  int MinIdx() const { return x >= y ? (y >= z ? 2 : 1) : (x >= z ? 2 : 0); }
  int MaxIdx() const { return x > y ? (x > z ? 0 : 2) : (y > z ? 1 : 2); }

  // Counts on from x, so i must be 0 to 3 (3 is w); there is no range check.
  float& operator[](int i) { return (&x)[i]; }
  const float& operator[](int i) const { return (&x)[i]; }
};

inline TVector operator*(float f, const TVector& v) { return v * f; }

// The first index of the storage is the row: entry (row, col) sits at m[4 * row + col], so the
// translation is m[12] to m[14].
struct TMatrix {
  float m[16];

  TMatrix() = default;  // members unset
  explicit TMatrix(float d) { Diagonal(d); }
  TMatrix(const TVector& r0, const TVector& r1, const TVector& r2, const TVector& r3);

  TMatrix& Diagonal(float d);
  TMatrix& Identity() { return Diagonal(1.0f); }

  // A live view of the row, unlike the copy from GetRow: assigning a vector here writes its w into
  // column 3, which must be 0 for an axis row. It relies on TVector being exactly four floats.
  TVector& operator[](int i) { return *reinterpret_cast<TVector*>(&m[4 * i]); }
  const TVector& operator[](int i) const { return *reinterpret_cast<const TVector*>(&m[4 * i]); }
  // Hands out the matrix's own storage, so the pointer lasts no longer than the matrix and writes
  // through it change the matrix.
  operator float*() { return m; }
  operator const float*() const { return m; }
  float& at(int row, int col) { return m[4 * row + col]; }
  float at(int row, int col) const { return m[4 * row + col]; }

  TVector GetRow(int i) const { return {m[4 * i], m[4 * i + 1], m[4 * i + 2], m[4 * i + 3]}; }
  void SetRow(int i, const TVector& v);
  TVector GetCol(int j) const { return {m[j], m[4 + j], m[8 + j], m[12 + j]}; }
  void SetCol(int j, const TVector& v);

  TMatrix operator*(const TMatrix& o) const;
  TMatrix operator*(float f) const;
  // Although the matrix stands on the left, this computes v x M, with v as a row vector.
  TVector operator*(const TVector& v) const { return VectorTransform(v); }
  TVector VectorTransform(const TVector& v) const;
  TVector VectorTransformInv(const TVector& v) const;

  // Each of these writes this matrix; the operands may be this matrix itself.
  TMatrix& Multiply(const TMatrix& a, const TMatrix& b);
  // Computes a times the inverse of b. It goes through Inverse, so b must be a rigid transform.
  TMatrix& MultiplyInv(const TMatrix& a, const TMatrix& b);
  TMatrix& Transpose(const TMatrix& src);
  TMatrix& Inverse(const TMatrix& src);       // rigid transforms
  TMatrix& InverseExact(const TMatrix& src);  // solves src x X = this; singular: unchanged
  TMatrix& Normalize(int axis);
  TMatrix& SetOrientation(int axis, const TVector& dir);
  TMatrix& SetOrientation(const TVector& dir, const TVector& up);
  TMatrix& SetAngleOrientation(float a, float b, float c);
  TMatrix& FromEuler(const TVector& angles);
  TVector& ToEuler(TVector& out) const;
};

// Stands for a rotation when its length is 1; the operators do not normalize, so rounding adds up
// over long products until Normalize is called. q and -q are the same rotation.
struct TQuaternion {
  float x, y, z, w;

  TQuaternion() = default;  // members unset
  explicit TQuaternion(float w_) : x(0), y(0), z(0), w(w_) {}
  explicit TQuaternion(const TVector& v) : x(v.x), y(v.y), z(v.z), w(0) {}
  TQuaternion(const TVector& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Takes w first although it is stored last; the brace returns in this type depend on that order.
  // The constructor from a vector and a float takes w second.
  TQuaternion(float w_, float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(w_) {}

  TQuaternion operator+(const TQuaternion& q) const { return {w + q.w, x + q.x, y + q.y, z + q.z}; }
  TQuaternion operator-(const TQuaternion& q) const { return {w - q.w, x - q.x, y - q.y, z - q.z}; }
  TQuaternion operator-() const { return {-w, -x, -y, -z}; }
  TQuaternion operator*(float f) const { return {w * f, x * f, y * f, z * f}; }
  TQuaternion& operator+=(const TQuaternion& q) { return *this = *this + q; }
  TQuaternion& operator-=(const TQuaternion& q) { return *this = *this - q; }
  TQuaternion operator*(const TQuaternion& q) const;

  // For unit quaternions this is the cosine of half the angle between the two rotations, up to
  // sign; Slerp uses that sign to choose the shorter way.
  float Dot(const TQuaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
  float Slength() const { return Dot(*this); }
  // Divides by the length; a zero quaternion becomes the identity rotation (0, 0, 0, 1).
  TQuaternion& Normalize();
  // Only flips the axis, which is the inverse at unit length alone; Inverse also divides by the
  // squared length.
  TQuaternion UnitInverse() const { return {w, -x, -y, -z}; }
  TQuaternion Inverse() const;

  TMatrix ToMatrix() const;
  TMatrix& ToMatrix(TMatrix& out) const;
  TQuaternion& FromMatrix(const TMatrix& m);
  TQuaternion& FromAngleAxis(float angle, const TVector& axis);
  void ToAngleAxis(float& angle, TVector& axis) const;

  TQuaternion Exp() const;
  TQuaternion Log() const;
  static TQuaternion Slerp(float t, const TQuaternion& p, const TQuaternion& q);
  static TQuaternion Squad(float t, const TQuaternion& p, const TQuaternion& a, const TQuaternion& b,
                           const TQuaternion& q);
  static void Intermediate(const TQuaternion& q0, const TQuaternion& q1, const TQuaternion& q2, TQuaternion& a,
                           TQuaternion& b);
};

struct TSphere {
  TVector center;
  float radius;

  TSphere() = default;  // members unset
  TSphere(const TVector& c, float r) : center(c), radius(r) {}
};

// Two opposite corners, with min at or below max on each axis unless Empty has just inverted them.
// A new box is the point at the origin, so call Empty or assign a point before gathering points
// with +=.
struct TBox {
  TVector min, max;

  TBox() { Minimize(); }
  // Copy construction takes w of both corners along, whereas assignment leaves the target's own w
  // as it was.
  TBox(const TBox&) = default;
  TBox& operator=(const TBox& b);  // x, y, z of both corners
  TBox& operator=(const TVector& p);

  TBox& Minimize();
  TBox& Empty();  // inverted box (1000 .. -1000) ready for +=
  TBox& operator+=(const TVector& p);
  TBox& operator+=(const TBox& b);
  TBox& operator*=(float s);
  TBox operator*(const TMatrix& m) const;
  TBox& Transform(const TBox& b, const TMatrix& m);

  bool operator==(const TBox& b) const { return min == b.min && max == b.max; }
  bool operator!=(const TBox& b) const { return !(*this == b); }

  // Holds the extent along each axis in x, y and z; straight after Empty these are -2000.
  TVector Width() const { return max - min; }
  TVector Center() const { return (min + max) * 0.5f; }
  bool Contains(const TVector& p) const;
  bool Contains(const TBox& b) const;
  // Boxes that only touch count as intersecting, since the comparisons include equality; Contains
  // likewise accepts points on the faces.
  bool Intersects(const TBox& b) const;
  bool SphereCollision(const TSphere& s) const;
};

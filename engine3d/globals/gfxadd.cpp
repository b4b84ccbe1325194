// Geometry queries.
#include "engine3d/globals/gfxadd.h"

#include <cmath>
#include <initializer_list>

// Each query writes only some of the fields, and a failed one may write fewer, so the others still
// hold values from earlier calls.
TVector GfxAdd;

namespace {
TVector PlaneNormal(const TVector& p0, const TVector& p1, const TVector& p2) {
  TVector n = (p1 - p0) % (p2 - p0);
  return n.Normalize(1.0f);
}
const TVector kOrigin(0.0f, 0.0f, 0.0f, 1.0f);
}  // namespace

TVector Line2Plane(const TVector& a, const TVector& b, const TVector& p0, const TVector& p1, const TVector& p2) {
  return Line2Plane(a, b, p0, PlaneNormal(p0, p1, p2));
}

TVector Line2Plane(const TVector& a, const TVector& b, const TVector& p, const TVector& n) {
  const TVector d = a - b;
  const float r = n * d;
  if (r == 0.0f) {
    GfxAdd.w = 1.0f;
    return kOrigin;
  }
  // The length of n cancels out. With the plane z = 1, a at z 4 and b at z 0, t is 3 / 4 and the
  // point lies at z 1.
  const float t = (n * a - n * p) / r;
  GfxAdd.x = t;
  GfxAdd.w = 0.0f;
  return a - d * t;
}

TVector Point2Plane(const TVector& x, const TVector& p0, const TVector& p1, const TVector& p2) {
  return Point2Plane(x, p0, PlaneNormal(p0, p1, p2));
}

TVector Point2Plane(const TVector& x, const TVector& p, const TVector& n) {
  // Signed distance along n, which holds only for a unit n; the sign picks the way back to the
  // plane.
  const float s = (x - p) * n;
  GfxAdd.w = std::fabs(s);
  return x - n * s;
}

TVector Point2Line(const TVector& x, const TVector& a, const TVector& b) {
  const TVector d = b - a;
  const float l = d * d;
  if (l == 0.0f) {
    GfxAdd.w = 1.0f;
    return kOrigin;
  }
  // Not clamped: t below 0 or above 1 means the foot lies outside the segment, which Sphere2Tri
  // uses to reject it.
  const float t = ((x - a) * d) / l;
  GfxAdd.x = t;
  GfxAdd.w = 0.0f;
  return a + d * t;
}

TVector Line2Line(const TVector& a1, const TVector& a2, const TVector& b1, const TVector& b2) {
  const TVector dA = a2 - a1, dB = b2 - b1;
  const float f = dB.x * dA.y - dA.x * dB.y;
  GfxAdd.z = 1.0f;
  if (f == 0.0f) return kOrigin;
  float t, u;
  if (dA.x != 0.0f) {
    u = (dA.x * (b1.y - a1.y) - dA.y * (b1.x - a1.x)) / f;
    t = (b1.x + dB.x * u - a1.x) / dA.x;
  } else if (dB.x != 0.0f) {
    t = (dB.x * (b1.y - a1.y) - dB.y * (b1.x - a1.x)) / f;
    u = (a1.x + dA.x * t - b1.x) / dB.x;
  } else {
    return kOrigin;
  }
  GfxAdd.x = t, GfxAdd.y = u, GfxAdd.z = 0.0f;
  return TVector(a1.x + dA.x * t, a1.y + dA.y * t, 0.0f, 1.0f);
}

// Each test asks whether p lies on the inner side of one edge; a product of 0 passes, so edges and
// corners count as inside. n must follow the winding a, b, c, or inner points are rejected, but
// its length does not matter.
int InTri(const TVector& p, const TVector& a, const TVector& b, const TVector& c, const TVector& n) {
  if (n * ((b - a) % (p - a)) < 0.0f) return 0;
  if (n * ((c - b) % (p - b)) < 0.0f) return 0;
  if (n * ((a - c) % (p - c)) < 0.0f) return 0;
  return 1;
}

int InTri(const TVector& p, const TVector& a, const TVector& b, const TVector& c) {
  return InTri(p, a, b, c, (b - a) % (c - a));
}

int Sphere2Tri(const TSphere& s, const TVector& a, const TVector& b, const TVector& c, const TVector& n) {
  const TVector& q = s.center;
  // n must have unit length, both for the comparison with the radius and for the projection below.
  const float d = n * (q - a);
  GfxAdd.w = std::fabs(d);
  if (std::fabs(d) > s.radius) return 0;
  const TVector p = q - n * d;
  if (InTri(p, a, b, c, n)) {
    GfxAdd.x = p.x, GfxAdd.y = p.y, GfxAdd.z = p.z;
    return 1;
  }
  TVector best = a;
  float bestD = (a - q).Slength();
  for (const TVector* corner : {&b, &c}) {
    const float dd = (*corner - q).Slength();
    if (dd < bestD) best = *corner, bestD = dd;
  }
  const TVector* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
  for (auto& e : edges) {
    const TVector on = Point2Line(q, *e[0], *e[1]);
    if (GfxAdd.w != 0.0f) continue;  // degenerate edge: no candidate
    const float t = GfxAdd.x;
    const float dd = (on - q).Slength();
    // Only feet strictly between the ends compete, as the corners were already measured above.
    if (t > 0.0f && t < 1.0f && dd < bestD) best = on, bestD = dd;
  }
  if (bestD > s.radius * s.radius) return 0;
  // Written last because the Point2Line calls in the loop overwrite GfxAdd.
  GfxAdd.x = best.x, GfxAdd.y = best.y, GfxAdd.z = best.z;
  GfxAdd.w = std::sqrt(bestD);
  return 1;
}

int Ray2Tri(const TVector& from, const TVector& to, const TVector& a, const TVector& b, const TVector& c,
            const TVector& n) {
  const TVector d = from - to;
  const float l = d.Length();
  const float r = d * n;
  if (r == 0.0f) {
    GfxAdd.w = 1.0f;
    const float s = n * (from - a);
    GfxAdd.w = std::fabs(s);
    return s == 0.0f ? 1 : 0;
  }
  const float t = (n * from - n * a) / r;
  const TVector p = from - d * t;
  // These values remain after a miss, so w = 0 does not mean a hit here; the return value decides.
  GfxAdd.x = t;
  GfxAdd.w = 0.0f;
  float h = (from - p).Length();
  // A negative h puts the plane behind from, and an h above l puts it beyond to; both are misses.
  if ((from - p) * (from - to) < 0.0f) h = -h;
  if (h > l || h < 0.0f || !InTri(p, a, b, c, n)) return 0;
  GfxAdd.x = p.x, GfxAdd.y = p.y, GfxAdd.z = p.z, GfxAdd.w = h;
  return 1;
}

int Ray2Tri(const TVector& from, const TVector& to, const TVector& a, const TVector& b, const TVector& c) {
  return Ray2Tri(from, to, a, b, c, (b - a) % (c - a));
}

int CircleInt(const TSphere& s1, const TSphere& s2, TVector& out1, TVector& out2) {
  const float r1 = s1.radius, r2 = s2.radius;
  const TVector d = s2.center - s1.center;
  const float e = d.Length();
  if (e > r1 + r2 || e == 0.0f) return 0;
  // With both radii 5 and centres 6 apart, k is 36, so m lies 3 from the first centre; g is 2304
  // and h is 48 / 12 = 4.
  const float k = r1 * r1 + e * e - r2 * r2;
  const float g = 4 * r1 * r1 * e * e - k * k;
  // Negative when one circle lies inside the other without touching; out1 and out2 stay untouched
  // whenever 0 is returned.
  if (g < 0.0f) return 0;
  const TVector n = d * (1.0f / e);
  const TVector m = s1.center + n * (k / (2 * e));
  const float h = std::sqrt(g) / (2 * e);
  const TVector v = TVector(n.y, -n.x, n.z) * h;
  out1 = m + v;
  if (h != 0.0f) {
    out2 = m - v;
    return 2;
  }
  out2 = out1;
  return 1;
}

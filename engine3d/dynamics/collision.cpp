/*
 * Answers ray and sphere queries against simple shapes and triangle meshes, and narrows down which
 * objects are worth testing. A collider or mesh instance takes its placement from the frame it is
 * attached to, goes through the inverse of that world matrix where its shape needs it, and reports
 * a world-space TCollisionHit. Mesh triangles sit in a tree that instances share and a disk cache
 * keeps, while a hashed grid of cells gathers candidates by box. The tests count their work in the
 * manager behind pCollisionMng, and the destructors of colliders and instances call back into it,
 * so it has to outlive them. A mesh has to go through Build before its queries can find anything.
 */
#include "engine3d/dynamics/collision.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/loader/fields.h"
#include "engine3d/model/mesh.h"
#include "engine3d/stream/container.h"
#include "engine3d/system/log.h"
#include "platform/kernel/file.h"

// ---- geometry ---------------------------------------------------------------------------------

namespace {

// Lengths and edge denominators at or below this count as zero, so the code picks a fallback
// direction or vertex instead of dividing by them.
constexpr float kEpsilon = 1e-7f;

TVector V3(float x, float y, float z) { return TVector(x, y, z, 1.0f); }

bool Finite(const TVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Unit direction of d into unit; false for a zero or non-finite one.
bool UnitDirection(const TVector& d, TVector& unit) {
  // Written as !(len > kEpsilon) so that a NaN length, which fails every comparison, is turned
  // away together with the short ones. The output stays untouched on failure.
  const float len = d.Length();
  if (!(len > kEpsilon) || !std::isfinite(len)) return false;
  unit = d / len;
  return true;
}

// Sorts the corners per axis, so callers may pass them in either order; TPrizm::Rectangle relies
// on this when an extent is negative.
TBox MakeBox(const TVector& a, const TVector& b) {
  TBox box;
  box.min = V3(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
  box.max = V3(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
  return box;
}

// The intervals are closed: boxes that merely touch overlap. A NaN in either box makes the answer
// false.
bool Overlap(const TBox& a, const TBox& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

TBox SphereBox(const TSphere& s) {
  const TVector r = V3(s.radius, s.radius, s.radius);
  return MakeBox(s.center - r, s.center + r);
}

// The world box enclosing a local box under m.
TBox TransformBox(const TBox& local, const TMatrix& m) {
  // A rotated box needs all eight corners, since its two extreme corners alone would not bound it.
  // Bits 0, 1 and 2 of i choose max or min for x, y and z. A unit cube turned 45 degrees about z
  // comes out spanning about -0.707 to 0.707 in x and y, so the result encloses the shape but is
  // not tight.
  TBox out;
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    const TVector c = V3(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                         i & 4 ? local.max.z : local.min.z);
    const TVector w = TransformPoint(c, m);
    if (first)
      out.min = out.max = w, first = false;
    else
      out.min = V3(std::min(out.min.x, w.x), std::min(out.min.y, w.y), std::min(out.min.z, w.z)),
      out.max = V3(std::max(out.max.x, w.x), std::max(out.max.y, w.y), std::max(out.max.z, w.z));
  }
  return out;
}

TFileStreamContainer* CollisionCache();

// The world matrix of the frame an object is attached to (the identity without a frame).
TMatrix FrameWorld(const TFrameObject& object) { return object.frame ? object.frame->world : TMatrix(1.0f); }

// An object's box in world space: its box in its frame's space through the frame's world matrix.
TBox WorldBoxOf(const TFrameObject& object) {
  TBox local;
  // The cast only gets past the signature: GetBounds is not const, but the overrides in this file
  // just read the object and fill the output box.
  const_cast<TFrameObject&>(object).GetBounds(&local);
  return TransformBox(local, FrameWorld(object));
}

}  // namespace

// Inverts the upper 3x3 through its cofactors, then derives the translation from it. Points are
// row vectors with the translation in row 3. With scale 2 and translation 10 in x, the inverse has
// 0.5 on the diagonal and -(10 * 0.5) = -5 in row 3, so world x 12 maps to 12 * 0.5 - 5 = 1.
TMatrix AffineInverse(const TMatrix& m) {
  const float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  const float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  const float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  TMatrix r(1.0f);
  // A singular or non-finite matrix yields the identity rather than infinities, so callers get a
  // usable matrix but no sign that the inversion failed.
  if (!(std::fabs(det) > 1e-20f) || !std::isfinite(det)) return r;
  const float k = 1.0f / det;
  r.at(0, 0) = A * k, r.at(0, 1) = -(b * i - c * h) * k, r.at(0, 2) = (b * f - c * e) * k;
  r.at(1, 0) = B * k, r.at(1, 1) = (a * i - c * g) * k, r.at(1, 2) = -(a * f - c * d) * k;
  r.at(2, 0) = C * k, r.at(2, 1) = -(a * h - b * g) * k, r.at(2, 2) = (a * e - b * d) * k;
  const TVector t = m.GetRow(3);
  for (int col = 0; col < 3; ++col)
    r.at(3, col) = -(t.x * r.at(0, col) + t.y * r.at(1, col) + t.z * r.at(2, col));
  return r;
}

TVector TransformPoint(const TVector& p, const TMatrix& m) {
  return V3(p.x * m.at(0, 0) + p.y * m.at(1, 0) + p.z * m.at(2, 0) + m.at(3, 0),
            p.x * m.at(0, 1) + p.y * m.at(1, 1) + p.z * m.at(2, 1) + m.at(3, 1),
            p.x * m.at(0, 2) + p.y * m.at(1, 2) + p.z * m.at(2, 2) + m.at(3, 2));
}

// Leaves row 3 out, because a direction must not pick up the translation. The length is not
// renormalized; the ray tests depend on that to keep their parameter in world units.
TVector TransformDirection(const TVector& d, const TMatrix& m) {
  return V3(d.x * m.at(0, 0) + d.y * m.at(1, 0) + d.z * m.at(2, 0), d.x * m.at(0, 1) + d.y * m.at(1, 1) + d.z * m.at(2, 1),
            d.x * m.at(0, 2) + d.y * m.at(1, 2) + d.z * m.at(2, 2));
}

// Solves for the barycentric pair u, v and the ray parameter with cross products (% is cross, * is
// dot). For the triangle (0,0,0), (1,0,0), (0,1,0) and a ray from (0.25, 0.25, -2) along +z, det
// is -1, u and v are 0.25 and t is 2. The parameter counts in lengths of d, which need not be a
// unit vector.
bool RayTriangle(const TVector& o, const TVector& d, const TVector& a, const TVector& b, const TVector& c, float& t) {
  const TVector e1 = b - a, e2 = c - a;
  const TVector p = d % e2;
  const float det = e1 * p;
  // The sign of det tells which side the ray comes from; taking its magnitude makes triangles hit
  // from both sides. Near zero the ray runs parallel to the plane.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const TVector s = o - a;
  const float u = (s * p) * inv;
  if (u < 0.0f || u > 1.0f) return false;
  const TVector q = s % e1;
  const float v = (d * q) * inv;
  if (v < 0.0f || u + v > 1.0f) return false;
  const float hit = (e2 * q) * inv;
  if (!(hit >= 0.0f) || !std::isfinite(hit)) return false;
  t = hit;
  return true;
}

// Finds which feature of the triangle is nearest by testing its regions in turn: vertex a, vertex
// b, edge ab, vertex c, edge ac, edge bc and finally the interior. The order matters, since later
// tests reuse the dot products of earlier ones and assume those regions are already ruled out.
TVector ClosestPointOnTriangle(const TVector& p, const TVector& a, const TVector& b, const TVector& c) {
  const TVector ab = b - a, ac = c - a, ap = p - a;
  const float d1 = ab * ap, d2 = ac * ap;
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  const TVector bp = p - b;
  const float d3 = ab * bp, d4 = ac * bp;
  if (d3 >= 0.0f && d4 <= d3) return b;
  // vc, vb and va are unnormalized barycentric weights of c, b and a. A weight at or below zero
  // means the point projects beyond the edge opposite that vertex, and the two sign tests beside
  // it confirm the projection falls between the edge's ends.
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
    const float den = d1 - d3;
    return den > kEpsilon ? a + ab * (d1 / den) : a;
  }
  const TVector cp = p - c;
  const float d5 = ab * cp, d6 = ac * cp;
  if (d6 >= 0.0f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
    const float den = d2 - d6;
    return den > kEpsilon ? a + ac * (d2 / den) : a;
  }
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
    const float den = (d4 - d3) + (d5 - d6);
    return den > kEpsilon ? b + (c - b) * ((d4 - d3) / den) : b;
  }
  const float sum = va + vb + vc;
  if (!(std::fabs(sum) > 1e-20f)) {  // degenerate: the nearest vertex
    const float da = (p - a).Slength(), db = (p - b).Slength(), dc = (p - c).Slength();
    return da <= db && da <= dc ? a : db <= dc ? b : c;
  }
  // Inside the face the weights divided by their sum give the point; a's share is implied by
  // starting from a.
  const float denom = 1.0f / sum;
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Slab test: keeps the latest entry and the earliest exit over the three axes and misses once they
// cross. A ray from (-2,0,0) along +x against a box from -0.5 to 0.5 enters at 1.5 and leaves at
// 2.5, giving t = 1.5 and normal (-1,0,0). Starting leave at maxT makes boxes beyond the limit
// miss, and starting enter at 0 drops boxes behind the origin.
bool RayBox(const TVector& minimum, const TVector& maximum, const TVector& o, const TVector& d, float maxT, float& t,
            TVector& normal) {
  float enter = 0.0f, leave = maxT;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would give infinities or NaN, so the origin has to
    // lie between them already, and the axis then adds no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < minimum[i] || o[i] > maximum[i]) return false;
      continue;
    }
    const float inv = 1.0f / d[i];
    float t0 = (minimum[i] - o[i]) * inv, t1 = (maximum[i] - o[i]) * inv;
    float s = -1.0f;  // the face entered first faces against the direction
    if (t0 > t1) std::swap(t0, t1), s = 1.0f;
    if (t0 > enter) enter = t0, axis = i, sign = s;
    if (t1 < leave) leave = t1;
    if (enter > leave) return false;
  }
  t = enter;
  normal = V3(0, 0, 0);
  if (axis >= 0)
    normal[axis] = sign;
  else
    normal = V3(-d.x, -d.y, -d.z).Normalize();  // starts inside: face the ray
  return true;
}

// ---- prism ------------------------------------------------------------------------------------

void TPrizm::SetPrizm(float first, float second, float firstAngle, float secondAngle) {
  // Angles come in degrees and are measured from the z axis to a side plane, so they are half the
  // opening. side1 and side2 hold their sine and cosine and are derived here; changing angle1 or
  // angle2 directly would leave them stale.
  extent1 = first, extent2 = second, angle1 = firstAngle, angle2 = secondAngle;
  const float a = firstAngle * kDegToRad, b = secondAngle * kDegToRad;
  side1 = V3(std::sin(a), 0.0f, std::cos(a));
  side2 = V3(0.0f, std::sin(b), std::cos(b));
}

bool TPrizm::Contains(const TVector& p) const {
  // The extents run along the slanted side, so the cosine turns them into depths along z. With a
  // first angle of 30 degrees, an extent of 10 ends at z = 8.66.
  const float nearZ = std::min(extent1, extent2) * side1.z, farZ = std::max(extent1, extent2) * side1.z;
  if (p.z < std::min(nearZ, farZ) || p.z > std::max(nearZ, farZ)) return false;
  // |x| / z <= tan a1 and |y| / z <= tan a2, written without dividing.
  return std::fabs(p.x) * side1.z <= std::fabs(p.z) * std::fabs(side1.x) + 1e-6f &&
         std::fabs(p.y) * side2.z <= std::fabs(p.z) * std::fabs(side2.y) + 1e-6f;
}

TBox TPrizm::Rectangle(float e) const {
  const float sa = side1.x, sb = side2.y, ca = side1.z;
  return MakeBox(V3(-e * sa, -e * sb, e * ca), V3(e * sa, e * sb, e * ca));
}

// ---- colliders --------------------------------------------------------------------------------

TCollider::TCollider(TColliderType t) : type(t) {
  // A new collider starts as a unit cube around its frame's origin until a box is set.
  box.min = V3(-0.5f, -0.5f, -0.5f);
  box.max = V3(0.5f, 0.5f, 0.5f);
}

// The manager is deliberately not among the copied members: TColliderMng::Add returns early for a
// collider already marked as its own, so a copied pointer would keep Duplicate from listing the
// new one.
TCollider::TCollider(const TCollider& o)
    : TFrameObject(), type(o.type), box(o.box), radius(o.radius), prizm(o.prizm), flags(o.flags), id(o.id), owner(o.owner) {}

TCollider::~TCollider() {
  // Both the manager's list and the collision spaces hold plain pointers to this collider, so it
  // has to leave them before its memory goes.
  if (manager) manager->Remove(this);
  pCollisionMng->Forget(this);
}

TFrameObject* TCollider::Duplicate() {
  auto* copy = new TCollider(*this);
  if (manager) manager->Add(copy);
  return copy;
}

void TCollider::GetBounds(TBox* out) {
  switch (type) {
    case ctBox:
      out->min = box.min, out->max = box.max;
      break;
    case ctSphere:
      out->min = V3(-radius, -radius, -radius), out->max = V3(radius, radius, radius);
      break;
    case ctPrizm: {
      // The ends of the prism are rectangles of different size, so the bounds join both. The
      // result is in the frame's space, as for the other shapes.
      TBox a = prizm.Rectangle(prizm.extent1), b = prizm.Rectangle(prizm.extent2);
      a += b;
      out->min = a.min, out->max = a.max;
      break;
    }
    default:
      out->min = out->max = V3(0, 0, 0);
  }
}

TMatrix TCollider::World() const { return FrameWorld(*this); }

TBox TCollider::WorldBox() const { return WorldBoxOf(*this); }

bool TCollider::ContainsPoint(const TVector& p) const {
  const TMatrix w = World();
  // The sphere needs no inverse: the matrix supplies the centre and radius is compared as it
  // stands, in world units.
  if (type == ctSphere) return (p - w.GetRow(3)).Slength() <= radius * radius;
  const TVector local = TransformPoint(p, AffineInverse(w));
  if (type == ctBox)
    return local.x >= box.min.x && local.x <= box.max.x && local.y >= box.min.y && local.y <= box.max.y &&
           local.z >= box.min.z && local.z <= box.max.z;
  if (type == ctPrizm) return prizm.Contains(local);
  return false;
}

// Finds where a ray first meets the shape within length. The direction may have any usable length,
// as it is normalized first, so distances are world units. A start inside the shape counts as a
// hit at distance 0. The hit is written only on success, and unlike SphereTest this does not mark
// the collider as collided.
bool TCollider::RayTest(const TVector& start, const TVector& direction, float length, TCollisionHit& hit) const {
  TVector d;
  if (!UnitDirection(direction, d) || !Finite(start) || !(length >= 0.0f)) return false;
  pCollisionMng->objectTests++;
  const TMatrix w = World();
  float t = 0.0f;
  TVector n;
  if (type == ctSphere) {
    const TVector c = w.GetRow(3);
    const TVector m = start - V3(c.x, c.y, c.z);
    // These are the terms of t*t + 2*b*t + cc = 0, with cc above 0 when the start is outside. For
    // radius 1 at the origin and a ray from (-3,0,0) along +x, b is -3, cc is 8 and disc is 1, so
    // t = 3 - 1 = 2.
    const float b = m * d, cc = m.Slength() - radius * radius;
    // Outside and heading away: the roots, if any, lie behind the start.
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // From inside, the nearer root is negative; the clamp reports the start point itself.
    t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > length) return false;
    const TVector p = start + d * t;
    n = p - V3(c.x, c.y, c.z);
    if (n.Slength() > 0.0f)
      n.Normalize();
    else
      n = -d;
  } else if (type == ctBox || type == ctPrizm) {
    const TMatrix inv = AffineInverse(w);
    // The local direction is left unnormalized, so t stays a world distance. Under scale 2, a
    // start at x = -3 becomes -1.5 and a unit direction 0.5; the face at -0.5 is reached at t = 1
    // / 0.5 = 2, which is where the world face at -1 lies.
    const TVector lo = TransformPoint(start, inv), ld = TransformDirection(d, inv);
    TVector ln;
    if (type == ctBox) {
      if (!RayBox(box.min, box.max, lo, ld, length, t, ln)) return false;
    } else {
      // Clip the ray by the six planes of the prism (a convex solid).
      const float sa = prizm.side1.x, ca = prizm.side1.z, sb = prizm.side2.y, cb = prizm.side2.z;
      const float nearZ = std::min(prizm.extent1, prizm.extent2) * ca, farZ = std::max(prizm.extent1, prizm.extent2) * ca;
      // Outward normals: the near and far ends, then the sides in x and in y. The sides pass
      // through the apex at the local origin, hence their zero offsets.
      const TVector normals[6] = {V3(0, 0, -1), V3(0, 0, 1), V3(ca, 0, -sa), V3(-ca, 0, -sa), V3(0, cb, -sb), V3(0, -cb, -sb)};
      const float offsets[6] = {-nearZ, farZ, 0, 0, 0, 0};
      float enter = 0.0f, leave = length;
      int entered = -1;
      for (int i = 0; i < 6; ++i) {
        const float dist = normals[i] * lo - offsets[i];  // > 0 outside
        const float rate = normals[i] * ld;
        if (std::fabs(rate) < 1e-12f) {
          if (dist > 0.0f) return false;
          continue;
        }
        // A negative rate crosses the plane inwards and can only raise enter; a positive one goes
        // outwards and can only lower leave. The last plane entered supplies the normal.
        const float at = -dist / rate;
        if (rate < 0.0f) {
          if (at > enter) enter = at, entered = i;
        } else if (at < leave) {
          leave = at;
        }
        if (enter > leave) return false;
      }
      t = enter;
      ln = entered >= 0 ? normals[entered] : -ld;
    }
    // Normals go back to world space by the inverse transpose.
    n = V3(ln.x * inv.at(0, 0) + ln.y * inv.at(0, 1) + ln.z * inv.at(0, 2),
           ln.x * inv.at(1, 0) + ln.y * inv.at(1, 1) + ln.z * inv.at(1, 2),
           ln.x * inv.at(2, 0) + ln.y * inv.at(2, 1) + ln.z * inv.at(2, 2));
    if (n.Slength() > 0.0f) n.Normalize();
  } else {
    return false;
  }
  hit = TCollisionHit{};
  hit.point = start + d * t;
  hit.normal = n;
  hit.distance = t;
  hit.collider = const_cast<TCollider*>(this);
  hit.ownerId = id, hit.flags = flags, hit.owner = owner;
  return true;
}

// Reports the contact of a sphere with the shape. Here hit.distance holds the penetration depth,
// not a travel distance as in RayTest, and the normal points from the collider towards the sphere.
// Success also sets collided, which stays set until TColliderMng::Update clears it.
bool TCollider::SphereTest(const TSphere& s, TCollisionHit& hit) {
  if (!Finite(s.center) || !(s.radius >= 0.0f)) return false;
  pCollisionMng->objectTests++;
  const TMatrix w = World();
  TVector closest, normal;
  float depth;
  if (type == ctSphere) {
    const TVector c = w.GetRow(3);
    const TVector centre = V3(c.x, c.y, c.z);
    const TVector d = s.center - centre;
    const float dist = d.Length(), sum = radius + s.radius;
    if (dist > sum) return false;
    // Coinciding centres have no direction between them, so up is chosen and the depth becomes the
    // full sum of the radii.
    normal = dist > kEpsilon ? d / dist : V3(0, 1, 0);
    closest = centre + normal * radius;
    depth = sum - dist;
  } else if (type == ctBox) {
    const TMatrix inv = AffineInverse(w);
    const TVector lc = TransformPoint(s.center, inv);
    // Clamping the centre to the box gives its nearest point. With an unrotated unit cube and a
    // sphere of radius 0.5 at x = 0.8, the point is at 0.5, the distance is 0.3 and the depth 0.2.
    const TVector lp = V3(std::clamp(lc.x, box.min.x, box.max.x), std::clamp(lc.y, box.min.y, box.max.y),
                          std::clamp(lc.z, box.min.z, box.max.z));
    closest = TransformPoint(lp, w);
    const TVector d = s.center - closest;
    const float dist = d.Length();
    if (dist > s.radius) return false;
    if (dist > kEpsilon) {
      normal = d / dist, depth = s.radius - dist;
    } else {  // the centre is inside: out through the nearest face
      // With the centre inside there is no offset to take a normal from. At x = 0.4 in the unit
      // cube the +x face is nearest, 0.1 away, so a sphere of radius 0.5 must move 0.5 + 0.1 = 0.6
      // to clear it. The comparisons are strict, so the face checked first wins a tie.
      float best = std::numeric_limits<float>::max();
      TVector ln = V3(0, 1, 0);
      for (int i = 0; i < 3; ++i) {
        const float lo = lc[i] - box.min[i], hi = box.max[i] - lc[i];
        if (lo < best) best = lo, ln = V3(0, 0, 0), ln[i] = -1.0f;
        if (hi < best) best = hi, ln = V3(0, 0, 0), ln[i] = 1.0f;
      }
      normal = TransformDirection(ln, w);
      if (normal.Slength() > 0.0f) normal.Normalize();
      depth = s.radius + best;
    }
  } else if (type == ctPrizm) {
    // Watch areas are told of a centre inside them.
    if (!ContainsPoint(s.center)) return false;
    // The radius plays no part in whether a prism is hit; the normal and depth only fill the
    // record and do not describe a surface.
    closest = s.center, normal = V3(0, 1, 0), depth = s.radius;
  } else {
    return false;
  }
  collided = 1;
  hit = TCollisionHit{};
  hit.point = closest, hit.normal = normal, hit.distance = depth;
  hit.collider = this, hit.ownerId = id, hit.flags = flags, hit.owner = owner;
  return true;
}

// Treats the box as a hollow room and asks whether a sphere inside presses against a wall. The
// normals point inwards, opposite to those of SphereTest. In a unit cube a sphere of radius 0.2 at
// x = -0.4 is 0.1 from the wall, giving normal +x and depth 0.1. Only the nearest wall is
// reported, and normal and depth are written only for kShellFace.
TCollider::ShellContact TCollider::ShellTest(const TSphere& s, TVector& normal, float& depth) const {
  if (type != ctBox || !Finite(s.center) || !(s.radius >= 0.0f)) return kShellNone;
  // A box no wider than the sphere on some axis cannot hold it as a room: pushing it off one wall
  // would press it into the other.
  for (int i = 0; i < 3; ++i)
    if (box.max[i] - box.min[i] <= 2.0f * s.radius) return kShellNone;
  const TMatrix w = World();
  const TVector lc = TransformPoint(s.center, AffineInverse(w));
  float best = std::numeric_limits<float>::max();
  TVector ln = V3(0, 1, 0);
  for (int i = 0; i < 3; ++i) {
    const float lo = lc[i] - box.min[i], hi = box.max[i] - lc[i];
    // The centre has to be strictly inside; on or beyond a wall this is no longer a contact from
    // within.
    if (lo <= 0.0f || hi <= 0.0f) return kShellNone;
    if (lo < best) best = lo, ln = V3(0, 0, 0), ln[i] = 1.0f;
    if (hi < best) best = hi, ln = V3(0, 0, 0), ln[i] = -1.0f;
  }
  if (best >= s.radius) return kShellClear;
  normal = TransformDirection(ln, w);
  if (normal.Slength() > 0.0f) normal.Normalize();
  depth = s.radius - best;
  return kShellFace;
}

TColliderMng::~TColliderMng() {
  // Colliders are not deleted here. Clearing their back pointers keeps their own destructors from
  // calling Remove on a manager that is gone.
  for (int i = 0; i < colliders.count; ++i) colliders[i]->manager = nullptr;
  colliders.Free();
}

TCollider* TColliderMng::CreateCollider(TColliderType type) {
  auto* c = new TCollider(type);
  Add(c);
  return c;
}

TCollider* TColliderMng::CreateBoxCollider(const TBox& b) {
  TCollider* c = CreateCollider(ctBox);
  // MakeBox sorts the corners, because ContainsPoint and the clamps in SphereTest need min at or
  // below max.
  c->box = MakeBox(b.min, b.max);
  return c;
}

TCollider* TColliderMng::CreateSphereCollider(float r) {
  TCollider* c = CreateCollider(ctSphere);
  c->radius = std::fabs(r);
  return c;
}

TCollider* TColliderMng::CreatePrizmCollider(float first, float second, float firstAngle, float secondAngle) {
  TCollider* c = CreateCollider(ctPrizm);
  c->prizm.SetPrizm(first, second, firstAngle, secondAngle);
  return c;
}

// A collider belongs to at most one manager: adding it again to the same one does nothing, and
// adding it to another takes it out of the first.
void TColliderMng::Add(TCollider* c) {
  if (!c || c->manager == this) return;
  if (c->manager) c->manager->Remove(c);
  c->manager = this;
  colliders.Add(c);
}

void TColliderMng::Remove(TCollider* c) {
  for (int i = 0; i < colliders.count; ++i) {
    if (colliders[i] != c) continue;
    // Shifts the tail down, so the remaining colliders keep their order; RayCollision lets the
    // earlier one win at equal distance.
    for (int k = i + 1; k < colliders.count; ++k) colliders[k - 1] = colliders[k];
    colliders.count--;
    c->manager = nullptr;
    return;
  }
}

void TColliderMng::Update() {
  for (int i = 0; i < colliders.count; ++i) colliders[i]->collided = 0;
}

// Returns the nearest hit in the list. Once something is found, its distance becomes the length
// for the remaining tests, so farther colliders drop out early. Without a hit the output is left
// as it was.
bool TColliderMng::RayCollision(const TVector& start, const TVector& direction, float length, TCollisionHit& hit) {
  pCollisionMng->rayTests++;
  bool found = false;
  for (int i = 0; i < colliders.count; ++i) {
    TCollisionHit h;
    if (colliders[i]->RayTest(start, direction, found ? hit.distance : length, h) && (!found || h.distance < hit.distance))
      hit = h, found = true;
  }
  return found;
}

// ---- BSP --------------------------------------------------------------------------------------

TBspTree::~TBspTree() {
  for (TBspTree*& c : child) {
    ReleaseOwnedItem(c);
    c = nullptr;
  }
}

// Counts links below this node: a lone leaf has depth 0.
int TBspTree::Depth() const {
  int d = 0;
  for (const TBspTree* c : child)
    if (c) d = std::max(d, c->Depth() + 1);
  return d;
}

// Includes this node. Write stores the total and Read demands that exactly this many nodes follow.
int TBspTree::NodeCount() const {
  int n = 1;
  for (const TBspTree* c : child)
    if (c) n += c->NodeCount();
  return n;
}

namespace {

// Builds the tree over a range of order, which it permutes in place while the points stay put.
// TMeshCollision::Build afterwards sorts the triangles by the finished order, so that a leaf's
// first and count address them directly.
struct TBspBuilder {
  const TArray<TVector>& points;
  const TVector* centres;
  std::vector<int32_t>& order;

  TBox FacesBox(int first, int count) const {
    TBox b;
    // Seeds the box from the first face, so the range must not be empty; Build checks count before
    // calling.
    b.min = b.max = points[3 * order[first]];
    for (int i = first; i < first + count; ++i)
      for (int k = 0; k < 3; ++k) {
        const TVector& p = points[3 * order[i] + k];
        b.min = V3(std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z));
        b.max = V3(std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z));
      }
    return b;
  }

  // Splits a range until it is small enough or kBspMaxDepth is reached, so a leaf at the depth
  // limit may hold more than kBspLeafFaces faces.
  TBspTree* Build(int first, int count, int depth) const {
    auto* node = new TBspTree;
    node->box = count > 0 ? FacesBox(first, count) : TBox();
    node->first = first, node->count = count;
    if (count <= kBspLeafFaces || depth >= kBspMaxDepth) return node;
    // Split at the median face centre along the box's longest side.
    const TVector w = node->box.Width();
    const int axis = w.x >= w.y && w.x >= w.z ? 0 : w.y >= w.z ? 1 : 2;
    // Splitting by count, not by position, keeps both halves filled even when the centres
    // coincide: 9 faces become 4 and 5. nth_element only partitions around the median, which is
    // all a split needs.
    const int half = count / 2;
    std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                     [&](int32_t a, int32_t b) { return centres[a][axis] < centres[b][axis]; });
    // Inner nodes own no faces. With a count left here, Ray and FacesInBox would visit the same
    // faces again in the leaves.
    node->count = 0;
    node->child[0] = Build(first, half, depth + 1);
    node->child[1] = Build(first + half, count - half, depth + 1);
    return node;
  }
};

// Read rejects records with another version, so a change to the layout written by Write needs a
// new number here to make cached trees rebuild.
constexpr int32_t kCollisionRecordVersion = 1;

// FNV-1a over the triangles' coordinates in their original order: a cached record of other
// geometry under the same name does not match.
uint32_t PointsChecksum(const TArray<TVector>& points) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < points.count; ++i)
    for (int k = 0; k < 3; ++k) {
      uint32_t u;
      std::memcpy(&u, &points[i][k], 4);
      for (int b = 0; b < 4; ++b) h = (h ^ ((u >> (8 * b)) & 0xFF)) * 16777619u;
    }
  return h;
}
constexpr char kCollisionRecordTag[4] = {'M', 'C', 'O', 'L'};

// Writes a node before its children, 40 bytes each: four integers and six floats. ReadNode follows
// the same order and learns from the two leading flags which children come next.
void WriteNode(TStream& out, const TBspTree* node) {
  StreamWriteI32(out, node->child[0] ? 1 : 0);
  StreamWriteI32(out, node->child[1] ? 1 : 0);
  StreamWriteI32(out, node->first);
  StreamWriteI32(out, node->count);
  for (int i = 0; i < 3; ++i) StreamWriteF32(out, node->box.min[i]);
  for (int i = 0; i < 3; ++i) StreamWriteF32(out, node->box.max[i]);
  for (const TBspTree* c : node->child)
    if (c) WriteNode(out, c);
}

// Reads one node and its subtree; null when the record is damaged.
TBspTree* ReadNode(TFieldReader& r, int faces, int depth, int& nodesLeft) {
  int32_t has[2], first, count;
  float box[6];
  // nodesLeft is one budget shared by the whole recursion. Together with the depth limit it stops
  // a bad record from growing the tree without end, and the caller checks that it finishes at
  // exactly zero.
  if (depth > kBspMaxDepth || --nodesLeft < 0) return nullptr;
  if (!r.I32(has[0]) || !r.I32(has[1]) || !r.I32(first) || !r.I32(count) || !r.Floats(box, 6)) return nullptr;
  // The range is summed in 64 bits because first + count could overflow an int32. Child flags
  // other than 0 and 1 are refused too.
  if (first < 0 || count < 0 || int64_t(first) + count > faces || (has[0] | has[1]) & ~1) return nullptr;
  auto* node = new TBspTree;
  node->first = first, node->count = count;
  node->box.min = V3(box[0], box[1], box[2]);
  node->box.max = V3(box[3], box[4], box[5]);
  for (int i = 0; i < 2; ++i) {
    if (!has[i]) continue;
    node->child[i] = ReadNode(r, faces, depth + 1, nodesLeft);
    if (!node->child[i]) {
      // Deleting the node also releases the first child if that one was already read, so a failure
      // deep down leaves nothing behind.
      delete node;
      return nullptr;
    }
  }
  return node;
}

}  // namespace

TMeshCollision::~TMeshCollision() {
  ReleaseOwnedItem(tree);
  tree = nullptr;
  ReleaseOwnedItem(mesh);
  mesh = nullptr;
  if (centres) __delete__(centres);
  centres = nullptr;
  points.Free();
}

// Collects the usable triangles of the mesh, then takes their tree from the cache or builds it
// anew. A null source rebuilds from the mesh already held.
void TMeshCollision::Build(TMesh* source) {
  if (source && source != mesh) {
    // The new mesh is claimed before the old one is released; the destructor gives it back with
    // ReleaseOwnedItem.
    __instance__(source);
    ReleaseOwnedItem(mesh);
    mesh = source;
  }
  points.Clear();
  if (mesh && mesh->vertices && mesh->faces) {
    points.Reserve(mesh->faceCount * 3);
    for (int i = 0; i < mesh->faceCount; ++i) {
      const TFace& f = mesh->faces[i];
      // Faces with indices out of range, non-finite corners or practically no area are skipped.
      // Face numbers in hits therefore index the stored triangles, not mesh->faces.
      if (f.a >= mesh->vertexCount || f.b >= mesh->vertexCount || f.c >= mesh->vertexCount) continue;
      const TVector a = mesh->vertices[f.a].position, b = mesh->vertices[f.b].position, c = mesh->vertices[f.c].position;
      if (!Finite(a) || !Finite(b) || !Finite(c) || ((b - a) % (c - a)).Slength() <= 1e-20f) continue;
      points.Add(V3(a.x, a.y, a.z)), points.Add(V3(b.x, b.y, b.z)), points.Add(V3(c.x, c.y, c.z));
    }
  }
  faceCount = points.count / 3;
  // Taken before the triangles are sorted, so the same mesh gives the same sum on the next run.
  // Read compares it, and it also needs faceCount and the centres array set up by then.
  checksum = PointsChecksum(points);
  if (centres) __delete__(centres);
  centres = faceCount ? static_cast<TVector*>(__new__(sizeof(TVector) * static_cast<size_t>(faceCount))) : nullptr;
  for (int i = 0; i < faceCount; ++i) centres[i] = (points[3 * i] + points[3 * i + 1] + points[3 * i + 2]) / 3.0f;

  // The cache keeps trees by mesh name and triangle count; a record that does not fit is rebuilt.
  std::string key = std::string(mesh ? mesh->name2 : "") + "/" + (mesh ? mesh->name : "") + "#" + std::to_string(faceCount);
  // Cuts from the front, keeping the end of the key, where the mesh name and the triangle count
  // stand.
  if (key.size() > 131) key = key.substr(key.size() - 131);
  TFileStreamContainer* cache = mesh && mesh->name[0] ? CollisionCache() : nullptr;
  if (cache && cache->Open(key.c_str(), smRead) == 0) {
    std::vector<uint8_t> data;
    uint8_t chunk[4096];
    for (int n; (n = cache->Read(chunk, sizeof chunk)) > 0;) data.insert(data.end(), chunk, chunk + n);
    cache->Close();
    if (Read(data.data(), static_cast<int64_t>(data.size()))) return;
    pLog->Add("TMeshCollision: cached tree of mesh '%s' is damaged; rebuilt.", mesh->name);
  }
  std::vector<int32_t> order(static_cast<size_t>(faceCount));
  for (int i = 0; i < faceCount; ++i) order[static_cast<size_t>(i)] = i;
  ReleaseOwnedItem(tree);
  tree = TBspBuilder{points, centres, order}.Build(0, faceCount, 0);
  // Leaves index the face order directly: reorder the triangles to match.
  TArray<TVector> sorted;
  sorted.Reserve(points.count);
  for (int32_t f : order) sorted.Add(points[3 * f]), sorted.Add(points[3 * f + 1]), sorted.Add(points[3 * f + 2]);
  points = sorted;
  // The centres were computed in the old order and have to follow the sorted triangles.
  for (int i = 0; i < faceCount; ++i) centres[i] = (points[3 * i] + points[3 * i + 1] + points[3 * i + 2]) / 3.0f;
  box = tree->box;
  if (cache && cache->Open(key.c_str(), smWrite) == 0) {
    TMemoryStream record("", smWrite);
    Write(record);
    cache->Write(record.GetBuffer(), record.GetSize());
    cache->Close();
  }
}

// Stores a 20-byte header, the triangles in sorted order, then the nodes. The checksum describes
// the original order, so it identifies the source mesh and cannot be recomputed from the stored
// points.
void TMeshCollision::Write(TStream& out) const {
  out.Write(kCollisionRecordTag, 4);
  StreamWriteI32(out, kCollisionRecordVersion);
  StreamWriteI32(out, faceCount);
  StreamWriteI32(out, static_cast<int32_t>(checksum));
  StreamWriteI32(out, tree ? tree->NodeCount() : 0);
  for (int i = 0; i < points.count; ++i)
    for (int k = 0; k < 3; ++k) StreamWriteF32(out, points[i][k]);
  if (tree) WriteNode(out, tree);
}

// Accepts a record only if it fits the geometry Build has just collected. Everything is read into
// locals first, so a refusal leaves the object as it was and Build can carry on from its own
// points.
bool TMeshCollision::Read(const uint8_t* data, int64_t size) {
  TFieldReader r(data, size);
  char tag[4];
  int32_t version, faces, sum, nodes;
  if (!r.Bytes(tag, 4) || std::memcmp(tag, kCollisionRecordTag, 4) != 0 || !r.I32(version) ||
      version != kCollisionRecordVersion || !r.I32(faces) || !r.I32(sum) || !r.I32(nodes))
    return false;
  // A triangle takes 9 floats, 36 bytes, and a node 40; with 2 faces and 1 node, 72 + 40 = 112
  // bytes must remain. Checking this up front lets the loop below ignore the result of Floats. A
  // mesh without faces still has its root, hence the + 1.
  if (faces != faceCount || static_cast<uint32_t>(sum) != checksum || nodes < 1 || nodes > 2 * faces + 1 || !r.Has(int64_t(faces) * 36 + int64_t(nodes) * 40)) return false;
  TArray<TVector> read;
  read.Reserve(faces * 3);
  for (int i = 0; i < faces * 3; ++i) {
    float v[3];
    r.Floats(v, 3);
    const TVector p = V3(v[0], v[1], v[2]);
    if (!Finite(p)) return false;
    read.Add(p);
  }
  int left = nodes;
  TBspTree* t = ReadNode(r, faces, 0, left);
  // Unread nodes or trailing bytes mean the counts and the contents disagree, so the record is
  // refused.
  if (!t || left != 0 || !r.AtEnd()) {
    ReleaseOwnedItem(t);
    return false;
  }
  ReleaseOwnedItem(tree);
  tree = t;
  points = read;
  for (int i = 0; i < faceCount; ++i) centres[i] = (points[3 * i] + points[3 * i + 1] + points[3 * i + 2]) / 3.0f;
  box = tree->box;
  return true;
}

void TMeshCollision::Triangle(int f, TVector& a, TVector& b, TVector& c) const {
  a = points[3 * f], b = points[3 * f + 1], c = points[3 * f + 2];
}

// Walks the tree with an explicit stack and returns the nearest triangle up to maxT. The ray is in
// the mesh's local space; t and face are written only when something is hit.
bool TMeshCollision::Ray(const TVector& o, const TVector& d, float maxT, float& t, int& face) const {
  if (!tree || faceCount == 0) return false;
  bool found = false;
  float best = maxT;
  // Popping a node pushes at most two children, so one sibling waits per level and kBspMaxDepth +
  // 1 entries are enough. Build and ReadNode both hold the depth to that limit.
  const TBspTree* stack[kBspMaxDepth * 2 + 4];
  int top = 0;
  stack[top++] = tree;
  while (top > 0) {
    const TBspTree* node = stack[--top];
    pCollisionMng->boxTests++;
    float enter;
    TVector unused;
    // Passing best as the limit prunes the walk: after a hit at 3, a node entered at 5 is skipped
    // along with its subtree.
    if (!RayBox(node->box.min, node->box.max, o, d, best, enter, unused)) continue;
    for (int i = node->first; i < node->first + node->count; ++i) {
      pCollisionMng->faceTests++;
      float h;
      if (RayTriangle(o, d, points[3 * i], points[3 * i + 1], points[3 * i + 2], h) && h <= best)
        best = h, face = i, found = true;
    }
    for (const TBspTree* c : node->child)
      if (c && top < static_cast<int>(sizeof stack / sizeof stack[0])) stack[top++] = c;
  }
  if (found) t = best;
  return found;
}

// Appends to faces without clearing it. The result is a set of candidates: whole leaves whose box
// overlaps, so single triangles may still lie outside the query. A face belongs to one leaf and is
// listed once.
void TMeshCollision::FacesInBox(const TBox& query, TArray<int32_t>& faces) const {
  if (!tree) return;
  const TBspTree* stack[kBspMaxDepth * 2 + 4];
  int top = 0;
  stack[top++] = tree;
  while (top > 0) {
    const TBspTree* node = stack[--top];
    pCollisionMng->boxTests++;
    if (!Overlap(node->box, query)) continue;
    for (int i = node->first; i < node->first + node->count; ++i) faces.Add(i);
    for (const TBspTree* c : node->child)
      if (c && top < static_cast<int>(sizeof stack / sizeof stack[0])) stack[top++] = c;
  }
}

// ---- mesh collision instances -----------------------------------------------------------------

TMeshCollisionInstance::TMeshCollisionInstance(TMeshCollision* shared) : collision(shared) {
  if (collision) __instance__(collision);
  // Instances register themselves, which is how TCollisionMng::RayCollision finds them; the
  // destructor takes them out of the list and out of the collision spaces again.
  pCollisionMng->instances.Add(this);
}

TMeshCollisionInstance::~TMeshCollisionInstance() {
  pCollisionMng->RemoveInstance(this);
  pCollisionMng->Forget(this);
  ReleaseOwnedItem(collision);
  collision = nullptr;
}

TFrameObject* TMeshCollisionInstance::Duplicate() {
  // The copy shares the triangles and the tree and only carries over flags and id; its frame is
  // not set here.
  auto* copy = new TMeshCollisionInstance(collision);
  copy->flags = flags, copy->id = id;
  return copy;
}

void TMeshCollisionInstance::GetBounds(TBox* out) {
  // With no triangles the bounds shrink to a point at the origin, so the box never reads an
  // unbuilt mesh.
  if (collision && collision->faceCount) {
    out->min = collision->box.min, out->max = collision->box.max;
  } else {
    out->min = out->max = V3(0, 0, 0);
  }
}

TMatrix TMeshCollisionInstance::World() const { return FrameWorld(*this); }

TBox TMeshCollisionInstance::WorldBox() const { return WorldBoxOf(*this); }

bool TMeshCollisionInstance::RayTest(const TVector& start, const TVector& direction, float length, TCollisionHit& hit) const {
  TVector d;
  if (!collision || !UnitDirection(direction, d) || !Finite(start) || !(length >= 0.0f)) return false;
  pCollisionMng->objectTests++;
  const TMatrix w = World();
  const TMatrix inv = AffineInverse(w);
  // The local ray keeps the world parameter: lines map to lines with the same t.
  float t;
  int face = -1;
  if (!collision->Ray(TransformPoint(start, inv), TransformDirection(d, inv), length, t, face)) return false;
  TVector a, b, c;
  collision->Triangle(face, a, b, c);
  // The normal is taken from the triangle's world corners, which stays correct under uneven
  // scaling, where a local normal would need the inverse transpose.
  a = TransformPoint(a, w), b = TransformPoint(b, w), c = TransformPoint(c, w);
  TVector n = (b - a) % (c - a);
  if (n.Slength() <= 0.0f) return false;
  n.Normalize();
  if (n * d > 0.0f) n = -n;  // facing the ray
  hit = TCollisionHit{};
  hit.point = start + d * t, hit.normal = n, hit.distance = t;
  hit.mesh = const_cast<TMeshCollisionInstance*>(this), hit.face = face, hit.ownerId = id, hit.flags = flags;
  return true;
}

// Reports the deepest contact among the triangles the sphere touches, with the penetration depth
// in hit.distance. The tree only gathers candidates in local space; the distances are measured on
// world corners, so scaling in the frame does not distort them.
bool TMeshCollisionInstance::SphereTest(const TSphere& s, TCollisionHit& hit) const {
  if (!collision || !Finite(s.center) || !(s.radius >= 0.0f)) return false;
  pCollisionMng->objectTests++;
  const TMatrix w = World();
  const TBox local = TransformBox(SphereBox(s), AffineInverse(w));
  TArray<int32_t> faces;
  collision->FacesInBox(local, faces);
  bool found = false;
  // Starts below zero so that a sphere that just touches, with depth 0, is still recorded.
  float bestDepth = -1.0f;
  for (int i = 0; i < faces.count; ++i) {
    pCollisionMng->faceTests++;
    TVector a, b, c;
    collision->Triangle(faces[i], a, b, c);
    a = TransformPoint(a, w), b = TransformPoint(b, w), c = TransformPoint(c, w);
    const TVector p = ClosestPointOnTriangle(s.center, a, b, c);
    const TVector d = s.center - p;
    const float dist = d.Length();
    if (dist > s.radius) continue;
    TVector n;
    if (dist > 1e-5f) {
      n = d / dist;
    } else {  // the centre lies on the triangle: its face normal
      n = (b - a) % (c - a);
      // Its corners may collapse to a line in world space under a flattening matrix; without a
      // normal the triangle gives no contact.
      if (n.Slength() <= 0.0f) continue;
      n.Normalize();
    }
    const float depth = s.radius - dist;
    if (depth > bestDepth) {
      bestDepth = depth, found = true;
      hit = TCollisionHit{};
      hit.point = p, hit.normal = n, hit.distance = depth;
      hit.mesh = const_cast<TMeshCollisionInstance*>(this), hit.face = faces[i], hit.ownerId = id, hit.flags = flags;
    }
  }
  return found;
}

// ---- spatial hash -----------------------------------------------------------------------------

THashSpace::~THashSpace() { Clear(); }

// Starts an empty table. Existing cells are destroyed, so objects must not hold pointers to them
// at this point; THCS::Clear empties those lists first.
void THashSpace::Init(int capacity, const TVector& ext, const TVector& cell) {
  Clear();
  // The bucket count is a power of two so that masking can replace a division: a capacity of 100
  // gives 128 buckets and a mask of 127.
  int n = 16;
  while (n < capacity && n < kMaxBuckets) n *= 2;
  buckets.SetCapacity(n);
  buckets.count = n;
  for (int i = 0; i < n; ++i) buckets[i] = nullptr;
  mask = n - 1;
  extent = ext;
  for (int i = 0; i < 3; ++i) {
    // A zero, negative or non-finite cell size would break the inverse, so such an axis gets cells
    // of size 1.
    const float c = cell[i] > 0.0f && std::isfinite(cell[i]) ? cell[i] : 1.0f;
    cellSize[i] = c, inverse[i] = 1.0f / c;
  }
}

void THashSpace::Clear() {
  // Cells are constructed in place inside raw blocks, so their destructors are called by hand
  // before the blocks are released.
  for (int i = 0; i < cells.count; ++i) cells[i]->~THashCell();
  for (int i = 0; i < blocks.count; ++i) ::operator delete(static_cast<void*>(blocks[i]));
  blocks.Free();
  nextCell = nullptr;
  blockFree = 0;
  cells.Free();
  for (int i = 0; i < buckets.count; ++i) buckets[i] = nullptr;
}

void THashSpace::CellCoordinates(const TVector& p, int32_t& x, int32_t& y, int32_t& z) const {
  // floor keeps cells even around zero: -0.3 goes to cell -1, where a plain cast would merge it
  // into cell 0. The limits come before the cast because converting a float outside int32 is
  // undefined; NaN fails the first comparison and lands on the lower limit.
  const auto coordinate = [](float v) {
    const float f = std::floor(v);
    if (!(f > -1e9f)) return int32_t(-1000000000);
    if (!(f < 1e9f)) return int32_t(1000000000);
    return static_cast<int32_t>(f);
  };
  x = coordinate(p.x * inverse.x), y = coordinate(p.y * inverse.y), z = coordinate(p.z * inverse.z);
}

uint32_t THashSpace::HashOf(const TVector& point) const {
  int32_t x, y, z;
  CellCoordinates(point, x, y, z);
  // Multiplies as unsigned, where wrapping is defined; with signed coordinates the overflow would
  // not be.
  return static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
         static_cast<uint32_t>(z) * 83492791u;
}

int THashSpace::CreateValue(const TVector& point) const {
  return static_cast<int>(HashOf(point) & static_cast<uint32_t>(mask));
}

// With cells of size 2, cell 3 covers 6 to 8 and is hashed at 7; 7 * 0.5 = 3.5 floors back to 3.
uint32_t THashSpace::CellHash(int32_t x, int32_t y, int32_t z) const {
  // The corner times the inverse may land just below an integer: hash the cell's middle.
  return HashOf(V3(x * cellSize.x, y * cellSize.y, z * cellSize.z) + cellSize * 0.5f);
}

// Doubles the table and relinks the cells by their stored hash; the cells do not move, so pointers
// held by objects stay valid. Hash 53 sits in bucket 5 of 16 and moves to bucket 21 of 32.
void THashSpace::Grow() {
  const int n = buckets.count * 2;
  buckets.SetCapacity(n);
  buckets.count = n;
  for (int i = 0; i < n; ++i) buckets[i] = nullptr;
  mask = n - 1;
  for (int i = 0; i < cells.count; ++i) {
    THashCell* c = cells[i];
    const uint32_t bucket = c->hash & static_cast<uint32_t>(mask);
    c->nextInBucket = buckets[bucket];
    buckets[bucket] = c;
  }
}

THashCell* THashSpace::FindCell(int32_t x, int32_t y, int32_t z, bool create) {
  // A table that was never set up gets its buckets on first use, with the cell size it already
  // has.
  if (buckets.count == 0) Init(16, extent, cellSize);
  const uint32_t hash = CellHash(x, y, z);
  uint32_t bucket = hash & static_cast<uint32_t>(mask);
  for (THashCell* c = buckets[bucket]; c; c = c->nextInBucket)
    if (c->x == x && c->y == y && c->z == z) return c;
  if (!create) return nullptr;
  // The chains stay short: the table doubles once it holds twice as many cells as buckets.
  if (cells.count >= 2 * buckets.count && buckets.count < kMaxBuckets) {
    Grow();
    // Grow changed the mask, so the bucket found earlier belongs to the old table.
    bucket = hash & static_cast<uint32_t>(mask);
  }
  const TVector corner = V3(x * cellSize.x, y * cellSize.y, z * cellSize.z);
  if (blockFree == 0) {
    // Blocks grow with the table: 16 cells, 16 more, then 32, 64 and so on up to 1024. Cells never
    // change address, which the pointer lists in THCSObject need.
    const int n = std::clamp(cells.count, 16, 1024);
    nextCell = static_cast<THashCell*>(::operator new(sizeof(THashCell) * size_t(n)));
    blocks.Add(nextCell);
    blockFree = n;
  }
  THashCell* cell = new (nextCell++) THashCell;
  --blockFree;
  cell->x = x, cell->y = y, cell->z = z;
  cell->hash = hash;
  cell->box.min = corner;
  cell->box.max = corner + V3(cellSize.x, cellSize.y, cellSize.z);
  cell->nextInBucket = buckets[bucket];
  buckets[bucket] = cell;
  cells.Add(cell);
  return cell;
}

THCSObject::THCSObject(TFrame* owner, THCSKind k, void* i) : frame(owner), kind(k), item(i) { pCollisionMng->hcsObjects++; }

// Frees only its own list of cells. The cells and the space still point here unless THCS::Remove
// has been called before.
THCSObject::~THCSObject() {
  pCollisionMng->hcsObjects--;
  cells.Free();
}

THCS::~THCS() { Clear(); }

namespace {
template <class List>
void RemoveFrom(List& list, THCSObject* o) {
  // Fills the gap with the last entry, which is quick but does not keep the order.
  for (int i = 0; i < list.count; ++i)
    if (list[i] == o) {
      list[i] = list[list.count - 1];
      list.count--;
      return;
    }
}

// Gives the inclusive cell range of a box and the number of cells in it: from (0,0,0) to (1,2,0)
// it is 2 * 3 * 1 = 6. An inverted box returns false.
bool CellRange(const THashSpace& hash, const TBox& b, int32_t lo[3], int32_t hi[3], int64_t& total) {
  hash.CellCoordinates(b.min, lo[0], lo[1], lo[2]);
  hash.CellCoordinates(b.max, hi[0], hi[1], hi[2]);
  total = 1;
  for (int i = 0; i < 3; ++i) {
    if (hi[i] < lo[i]) return false;
    total *= int64_t(hi[i]) - lo[i] + 1;
    if (total > (int64_t(1) << 40)) total = int64_t(1) << 40;
  }
  return true;
}
}  // namespace

// Enters the object in each cell its box touches. It must not be in the space yet, or it would be
// listed twice; Move takes it out first.
void THCS::Insert(THCSObject* o, const TBox& worldBox) {
  if (!o) return;
  o->box = worldBox;
  objects.Add(o);
  int32_t lo[3], hi[3];
  int64_t total;
  if (!Finite(worldBox.min) || !Finite(worldBox.max) || !CellRange(hash, worldBox, lo, hi, total) ||
      total > kHcsMaxCellsPerObject) {
    // Boxes that are non-finite, inverted or spread over too many cells go to a separate list,
    // which the cell walk in Query always adds.
    o->oversize = 1;
    oversized.Add(o);
    return;
  }
  o->oversize = 0;
  o->cells.Reserve(static_cast<int>(total));  // one allocation for its cells instead of a run of regrowths
  for (int32_t x = lo[0]; x <= hi[0]; ++x)
    for (int32_t y = lo[1]; y <= hi[1]; ++y)
      for (int32_t z = lo[2]; z <= hi[2]; ++z) {
        THashCell* cell = hash.FindCell(x, y, z, true);
        cell->objects.Add(o);
        o->cells.Add(cell);
      }
}

void THCS::Remove(THCSObject* o) {
  if (!o) return;
  // Emptied cells stay in the table for the next object that comes by; they are destroyed when the
  // hash is cleared.
  for (int i = 0; i < o->cells.count; ++i) RemoveFrom(o->cells[i]->objects, o);
  o->cells.Clear();
  if (o->oversize) RemoveFrom(oversized, o);
  o->oversize = 0;
  RemoveFrom(objects, o);
}

// Skips the relinking while the object covers the same cells. With cells of size 1, going from
// 0.2..0.8 to 0.3..0.9 stays in cell 0 and only updates the box. An object not in the space yet
// has no cells and is simply inserted.
void THCS::Move(THCSObject* o, const TBox& worldBox) {
  if (!o) return;
  int32_t lo[3], hi[3], oldLo[3], oldHi[3];
  int64_t total, oldTotal;
  const bool hashed = Finite(worldBox.min) && Finite(worldBox.max) && CellRange(hash, worldBox, lo, hi, total) &&
                      total <= kHcsMaxCellsPerObject;
  const bool same =
      o->oversize ? !hashed
                  : hashed && o->cells.count > 0 && CellRange(hash, o->box, oldLo, oldHi, oldTotal) &&
                        std::equal(lo, lo + 3, oldLo) && std::equal(hi, hi + 3, oldHi);
  if (same) {
    o->box = worldBox;
    return;
  }
  Remove(o);
  Insert(o, worldBox);
}

void THCS::Clear() {
  // The objects themselves are not deleted. They drop their cell pointers here, before the hash
  // destroys the cells.
  for (int i = 0; i < objects.count; ++i) objects[i]->cells.Clear(), objects[i]->oversize = 0;
  objects.Free();
  oversized.Free();
  hash.Clear();
}

// Appends candidates to found, each object at most once per call. The cell walk returns whatever
// shares a cell with the box, so an object listed may still lie apart from it; the exact test is
// left to the caller.
void THCS::Query(const TBox& b, TArray<THCSObject*>& found) {
  // An object in several cells is met several times, and the stamp marks it as taken for this
  // query. When the counter wraps to 0, old marks could match again, so they are all reset.
  if (++stamp == 0) {
    for (int i = 0; i < objects.count; ++i) objects[i]->stamp = 0;
    stamp = 1;
  }
  const auto take = [&](THCSObject* o) {
    if (o->stamp == stamp) return;
    o->stamp = stamp;
    found.Add(o);
  };
  int32_t lo[3], hi[3];
  int64_t total;
  if (!Finite(b.min) || !Finite(b.max) || !CellRange(hash, b, lo, hi, total)) return;
  if (total > kHcsMaxCellsPerQuery || total > hash.cells.count) {
    // Walking the box's cells would cost more than looking at every object.
    for (int i = 0; i < objects.count; ++i)
      if (Overlap(objects[i]->box, b)) take(objects[i]);
    return;
  }
  for (int32_t x = lo[0]; x <= hi[0]; ++x)
    for (int32_t y = lo[1]; y <= hi[1]; ++y)
      for (int32_t z = lo[2]; z <= hi[2]; ++z)
        if (THashCell* cell = hash.FindCell(x, y, z, false))
          for (int i = 0; i < cell->objects.count; ++i) take(cell->objects[i]);
  for (int i = 0; i < oversized.count; ++i) take(oversized[i]);
}

// ---- the collision manager --------------------------------------------------------------------

TCollisionMng::~TCollisionMng() {
  for (int i = 0; i < meshes.count; ++i)
    if (ReleaseOwnedItem(meshes[i])) meshes[i] = nullptr;
  meshes.Free();
  instances.Free();
  spaces.Free();
}

TMeshCollision* TCollisionMng::FindMeshCollision(const TMesh* mesh) const {
  // Matches by mesh pointer, so two meshes with equal contents get separate trees here.
  for (int i = 0; i < meshes.count; ++i)
    if (meshes[i]->mesh == mesh) return meshes[i];
  return nullptr;
}

TMeshCollisionInstance* TCollisionMng::FindInstance(const TFrame* frame) const {
  for (int i = 0; i < instances.count; ++i)
    if (instances[i]->frame == frame) return instances[i];
  return nullptr;
}

// Gives a frame collision for the first mesh instance attached to it. The triangles and tree are
// made once per mesh and shared, so a mesh whose vertices change later is not rebuilt by another
// call. Returns null when there is no frame or no mesh.
TMeshCollisionInstance* TCollisionMng::CreateMeshCollision(TFrame* frame, int flags) {
  if (!frame) return nullptr;
  auto* shown = static_cast<TMeshInstance*>(frame->GetObject(ftMeshInstance, 0));
  if (!shown || !shown->mesh) return nullptr;
  TMeshCollision* shared = FindMeshCollision(shown->mesh);
  if (!shared) {
    shared = new TMeshCollision;
    shared->Build(shown->mesh);
    meshes.Add(shared);
  }
  auto* instance = new TMeshCollisionInstance(shared);
  instance->flags = flags;
  frame->AddObject(instance);
  return instance;
}

void TCollisionMng::RemoveInstance(TMeshCollisionInstance* instance) {
  for (int i = 0; i < instances.count; ++i)
    if (instances[i] == instance) {
      for (int k = i + 1; k < instances.count; ++k) instances[k - 1] = instances[k];
      instances.count--;
      return;
    }
}

// Nearest hit over the registered instances, skipping those switched off; the length shrinks to
// the best hit so far, as in TColliderMng::RayCollision.
bool TCollisionMng::RayCollision(const TVector& start, const TVector& direction, float length, TCollisionHit& hit) {
  rayTests++;
  bool found = false;
  for (int i = 0; i < instances.count; ++i) {
    if (instances[i]->flags & kMeshCollisionOff) continue;
    TCollisionHit h;
    if (instances[i]->RayTest(start, direction, found ? hit.distance : length, h) && (!found || h.distance < hit.distance))
      hit = h, found = true;
  }
  return found;
}

// Resets the work counters only; collided marks belong to TColliderMng::Update.
void TCollisionMng::Update() { rayTests = objectTests = boxTests = faceTests = 0; }

void TCollisionMng::Forget(TCollider* collider) {
  for (int i = 0; i < spaces.count; ++i) spaces[i]->Forget(collider);
}

void TCollisionMng::Forget(TMeshCollisionInstance* instance) {
  for (int i = 0; i < spaces.count; ++i) spaces[i]->Forget(instance);
}

// ---- static objects ---------------------------------------------------------------------------

namespace {
// Lower priorities are constructed first and destroyed last, so the manager outlives the collider
// list, the cache and the collision spaces, whose teardown may still call into it.
__attribute__((init_priority(2025))) TCollisionMng aCollisionMng;
__attribute__((init_priority(2026))) TColliderMng aColliderMng;
__attribute__((init_priority(2027))) TFileStreamContainer aCollisionCache;
// The collision spaces go before the managers their items count in.
__attribute__((init_priority(2027))) TCollisionDirector aCollisionDirector;

// Limits opening to one attempt, so a cache that cannot be opened is logged once and not for each
// mesh.
bool cacheTried = false;

TFileStreamContainer* CollisionCache() {
  if (!aCollisionCache.ContainerOpened() && !cacheTried) {
    cacheTried = true;
    CreateDirectoryA("cache", nullptr);  // already there, or the open below says why not
    if (aCollisionCache.OpenContainer("cache\\collision.con", 1, sctCache) != 0)
      pLog->Add("TMeshCollision: collision cache 'cache/collision.con' cannot be opened; trees are built each time.");
  }
  return aCollisionCache.ContainerOpened() ? &aCollisionCache : nullptr;
}
}  // namespace

// These addresses are constants, so the pointers are set before any constructor runs, though the
// objects behind them are ready only once their own constructors have run.
TCollisionMng* const pCollisionMng = &aCollisionMng;
TColliderMng* const pColliderMng = &aColliderMng;
TCollisionDirector* const pCollisionDirector = &aCollisionDirector;

void CollisionCacheClose() {
  if (aCollisionCache.ContainerOpened()) aCollisionCache.CloseContainer();
  // Allows another attempt, so a mesh built after closing opens the cache again.
  cacheTried = false;
}

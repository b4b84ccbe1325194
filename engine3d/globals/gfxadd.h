// Geometry queries on points, lines, planes, triangles, spheres and circles. Secondary results
// (a line parameter, a distance, a found flag: 0.0 found, 1.0 none) are left in GfxAdd, which
// the caller reads right after the call; the queries run on one thread at a time.
#pragma once

#include "engine3d/globals/math.h"

extern TVector GfxAdd;

// Line through a and b against a plane. GfxAdd: x = parameter (0 at a, 1 at b), w = 0 found / 1 parallel.
TVector Line2Plane(const TVector& a, const TVector& b, const TVector& p0, const TVector& p1, const TVector& p2);
TVector Line2Plane(const TVector& a, const TVector& b, const TVector& p, const TVector& n);
// Foot of the perpendicular. GfxAdd: w = distance (|s| for the point-and-normal form).
TVector Point2Plane(const TVector& x, const TVector& p0, const TVector& p1, const TVector& p2);
TVector Point2Plane(const TVector& x, const TVector& p, const TVector& n);
// Nearest point on the line through a and b. GfxAdd: x = parameter, w = 0 found / 1 when a = b.
TVector Point2Line(const TVector& x, const TVector& a, const TVector& b);
// Crossing of two lines in the xy-plane. GfxAdd: x, y = parameters, z = 0 found / 1 parallel.
TVector Line2Line(const TVector& a1, const TVector& a2, const TVector& b1, const TVector& b2);
int InTri(const TVector& p, const TVector& a, const TVector& b, const TVector& c);
int InTri(const TVector& p, const TVector& a, const TVector& b, const TVector& c, const TVector& n);
// GfxAdd on contact: x, y, z = contact point, w = its distance from the centre.
int Sphere2Tri(const TSphere& s, const TVector& a, const TVector& b, const TVector& c, const TVector& n);
// Segment from..to against a triangle. GfxAdd on a hit: x, y, z = hit point, w = distance from from.
int Ray2Tri(const TVector& from, const TVector& to, const TVector& a, const TVector& b, const TVector& c,
            const TVector& n);
int Ray2Tri(const TVector& from, const TVector& to, const TVector& a, const TVector& b, const TVector& c);
// Crossing points of two circles (spheres whose centres share z): 0, 1 or 2.
int CircleInt(const TSphere& s1, const TSphere& s2, TVector& out1, TVector& out2);

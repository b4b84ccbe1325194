// Portals and their polygons.
#include "engine3d/model/portal.h"

#include "engine3d/globals/gfxadd.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/listops.h"
#include "engine3d/system/timer.h"

// ---- TPlanePortal -------------------------------------------------------------------------

void TPlanePortal::Prepare() {
  // With too few points, prepared stays as it was, and a polygon that was never prepared hides
  // nothing.
  const int n = points.count;
  if (n < 3) return;
  const TVector& p0 = points[0];
  // The cross product of the first two edges, so the first three points must not lie on one line.
  // It is not scaled to length 1; Inside needs only its direction.
  normal = (points[1] - p0) % (points[2] - points[1]);
  normal.w = 1.0f;
  edges.Clear();
  edges.Reserve(n);
  for (int i = 0; i + 1 < n; ++i) edges.Add(points[i + 1] - points[i]);
  // The closing edge, from the last point back to the first, gives one edge per point, as Inside
  // expects.
  edges.Add(p0 - points[n - 1]);
  box = p0;
  for (int i = 1; i < n; ++i) box += points[i];
  box *= 1.1f;
  prepared = 1;
}

int TPlanePortal::BoxVisible(TBox&, TMatrix&) { return 1; }

bool TPlanePortal::Inside(const TVector& q) const {
  // For each edge the sign tells the side of q. In the square (0,0), (1,0), (1,1), (0,1) the
  // normal is +z; q = (2, 0.5) gives -1 at the second edge and is outside. Reversing the point
  // order flips both normal and edges, so either winding works.
  for (int i = 0; i < points.count && i < edges.count; ++i)
    if (normal * (edges[i] % (q - points[i])) < 0.0f) return false;
  return true;
}

int TPlanePortal::BoxInvisible(TBox& b, TMatrix& world) {
  // Prepare and Update must both have run; until then the answer is 0, meaning not hidden.
  if (!prepared || !active) return 0;
  ++pInfoMng->portal.checks;
  TCamera* cam = pCameraMng->activeCamera;
  if (!cam || !cam->frame) return 0;
  const TVector eye = cam->frame->world.GetRow(3);
  TBox w;
  w.Transform(b, world);
  const TVector corners[4] = {TVector(w.min.x, w.min.y, w.min.z, 1), TVector(w.max.x, w.min.y, w.min.z, 1),
                              TVector(w.max.x, w.max.y, w.max.z, 1), TVector(w.min.x, w.max.y, w.max.z, 1)};
  TVector hit[4];
  for (int k = 0; k < 4; ++k) {
    // Line2Plane also reports through the global GfxAdd, so w and x are read before the next call
    // can overwrite them.
    hit[k] = Line2Plane(eye, corners[k], points[0], normal);
    // A line parallel to the plane meets it nowhere: the corner cannot be hidden.
    if (GfxAdd.w != 0.0f) return 0;
    // t runs from 0 at the eye to 1 at the corner. With the plane 5 away and the corner 10 away it
    // is 0.5, so the plane lies between; a corner 4 away gives 1.25 and is in front. The small
    // margin keeps a corner lying on the plane from counting as hidden.
    const float t = GfxAdd.x;
    if (t < 0.0f || t > 1.0f - 0.0001f) return 0;
  }
  for (int k = 0; k < 4; ++k)
    if (!Inside(hit[k])) return 0;
  return 1;
}

int TPlanePortal::FrameVisible(TFrame* frame) {
  TBox b = frame->GetBox();
  return BoxVisible(b, frame->world);
}

int TPlanePortal::FrameInvisible(TFrame* frame) {
  TBox b = frame->GetBox();
  return BoxInvisible(b, frame->world);
}

// ---- TPortal ------------------------------------------------------------------------------

TPortal::TPortal(const TPortal& other) : TFrameObject(other) { *this = other; }

TPortal& TPortal::operator=(const TPortal& other) {
  // Without this test, self-assignment would release the planes and then copy an empty list.
  if (this == &other) return *this;
  TFrameObject::operator=(other);
  ReleasePlanes();
  portalWord = other.portalWord;
  word2 = other.word2;
  vector1 = other.vector1;
  vector2 = other.vector2;
  for (int i = 0; i < other.planes.count; ++i) {
    // The new owner is counted before the pointer is listed, matching the one release per entry in
    // ReleasePlanes.
    if (other.planes[i]) __instance__(other.planes[i]);
    planes.Add(other.planes[i]);
  }
  return *this;
}

void TPortal::ReleasePlanes() {
  for (int i = 0; i < planes.count; ++i) {
    ReleaseOwnedItem(planes[i]);
    planes[i] = nullptr;
  }
  planes.Clear();
}

TPortal::~TPortal() {
  ReleasePlanes();
  planes.Free();
  pPortalMng->Remove(this);
}

TFrameObject* TPortal::Duplicate() {
  // CreatePortal also lists the copy with the manager. Only x, y and z of the vectors are set
  // below, so w keeps its default of 1.
  TPortal* copy = pPortalMng->CreatePortal();
  copy->portalWord = portalWord;
  copy->vector1.x = vector1.x, copy->vector1.y = vector1.y, copy->vector1.z = vector1.z;
  copy->vector2.x = vector2.x, copy->vector2.y = vector2.y, copy->vector2.z = vector2.z;
  for (int i = 0; i < planes.count; ++i) {
    if (planes[i]) __instance__(planes[i]);
    copy->planes.Add(planes[i]);
  }
  return copy;
}

void TPortal::Prepare() {
  for (int i = 0; i < planes.count; ++i) planes[i]->Prepare();
}

void TPortal::Update() {
  for (int i = 0; i < planes.count; ++i) planes[i]->active = 1;
}

namespace {
// Stops at the first plane that answers yes and gives 0 for an empty list. For BoxInvisible this
// means one polygon must hide the box by itself; two that each cover half do not add up.
template <class F>
int AnyPlane(TArray<TPlanePortal*>& planes, F ask) {
  for (int i = 0; i < planes.count; ++i)
    if (ask(planes[i])) return 1;
  return 0;
}
}  // namespace

int TPortal::BoxVisible(TBox& b, TMatrix& world) {
  return AnyPlane(planes, [&](TPlanePortal* p) { return p->BoxVisible(b, world); });
}

int TPortal::BoxInvisible(TBox& b, TMatrix& world) {
  return AnyPlane(planes, [&](TPlanePortal* p) { return p->BoxInvisible(b, world); });
}

int TPortal::FrameVisible(TFrame* frame) {
  return AnyPlane(planes, [&](TPlanePortal* p) { return p->FrameVisible(frame); });
}

int TPortal::FrameInvisible(TFrame* frame) {
  return AnyPlane(planes, [&](TPlanePortal* p) { return p->FrameInvisible(frame); });
}

// ---- TPortalMng ---------------------------------------------------------------------------

void TPortalMng::Update() {
  for (int i = 0; i < portals.count; ++i) portals[i]->Update();
}

TPortal* TPortalMng::CreatePortal() {
  auto* p = new TPortal;
  portals.Add(p);
  return p;
}

void TPortalMng::Remove(TPortal* portal) { RemoveListEntry(portals, portal); }

// A portal destroyed here calls Remove on this same list from its own destructor.
TPortalMng::~TPortalMng() { ReleaseListEntries(portals); }

namespace {
// Lower priorities are constructed first, so this manager exists before the model manager (2035).
__attribute__((init_priority(2003))) TPortalMng aPortalMng;
}
TPortalMng* const pPortalMng = &aPortalMng;

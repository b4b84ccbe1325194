// Portals: frame objects carrying flat convex polygons that hide what lies behind them as seen
// from the active camera.
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/globals/tarray.h"
#include "engine3d/model/frame.h"

class TPlanePortal {
 public:
  TPlanePortal() = default;
  TPlanePortal(const TPlanePortal&) = default;
  TPlanePortal& operator=(const TPlanePortal&) = default;
  ~TPlanePortal() = default;

  // Normal, edges and grown box from the points; nothing with fewer than three points.
  void Prepare();
  int BoxVisible(TBox& box, TMatrix& world);
  // 1 when the tested corners of the box, placed by world, lie behind the polygon from the
  // active camera.
  int BoxInvisible(TBox& box, TMatrix& world);
  int FrameVisible(TFrame* frame);
  int FrameInvisible(TFrame* frame);
  // The point lies on the polygon's inner side of every edge (an edge counts as inside).
  bool Inside(const TVector& q) const;

  TArray<TVector> edges;
  int32_t active = 0;
  int32_t prepared = 0;
  TArray<TVector> points;  // world coordinates, in order around the polygon
  TVector normal = TVector(0, 0, 0, 1);
  TBox box;
};

class TPortal : public TFrameObject {
 public:
  TPortal() = default;
  // A copy lists the same plane portals, each with one more owner, so that destroying either
  // portal leaves the other's polygons intact.
  TPortal(const TPortal& other);
  TPortal& operator=(const TPortal& other);
  ~TPortal() override;  // releases its plane portals, leaves the manager's list
  TFrameObject* Duplicate() override;
  TFrameObjectType GetType() override { return ftPortal; }
  void GetBounds(TBox*) override {}  // a portal counts as the point (0, 0, 0)

  void Prepare();
  void Update();
  void ReleasePlanes();
  int BoxVisible(TBox& box, TMatrix& world);
  int BoxInvisible(TBox& box, TMatrix& world);
  int FrameVisible(TFrame* frame);
  int FrameInvisible(TFrame* frame);

  int32_t portalWord = 0;
  int32_t word2 = 0;
  TArray<TPlanePortal*> planes;
  TVector vector1 = TVector(0, 0, 0, 1);
  TVector vector2 = TVector(0, 0, 0, 1);
};

class TPortalMng {
 public:
  TPortalMng() = default;
  TPortalMng(const TPortalMng&) = delete;
  TPortalMng& operator=(const TPortalMng&) = delete;
  virtual void Update();          // activates every plane portal of every portal
  virtual TPortal* CreatePortal();
  virtual int PortalHook(void*) { return 0; }
  ~TPortalMng();  // releases every portal still listed

  void Remove(TPortal* portal);

  TArray<TPortal*> portals;
};

extern TPortalMng* const pPortalMng;

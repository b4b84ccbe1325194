// View-volume test and the visible-frame walk.
#include "engine3d/model/visibility.h"

#include <algorithm>

#include "engine3d/model/camera.h"
#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/system/timer.h"

// Tests boxes against the camera's view volume and walks the frame tree, handing the frames that
// pass to a callback. DoEnumVisibleFrames sets up the matrices and the walk's globals, then Visit
// recurses, parent before children. Init must precede BoxVisible, and because the globals hold one
// callback and one camera, a callback must not start another walk.
void TVisibility::Init(TMatrix& viewMatrix, TMatrix& projectionMatrix) {
  view = &viewMatrix;
  projection = &projectionMatrix;
  viewProjection.Multiply(viewMatrix, projectionMatrix);
}

int TVisibility::BoxVisible(TBox& box, TMatrix& world) {
  const TMatrix m = world * viewProjection;
  float lo[4], hi[4];
  for (int c = 0; c < 4; ++c) {
    // Finds the range of each clip coordinate without transforming eight corners: the sign of f
    // tells which end of the box gives the minimum. For f = -2 and a box from 1 to 3, lo gets -6
    // and hi gets -2.
    lo[c] = hi[c] = m.at(3, c);
    for (int i = 0; i < 3; ++i) {
      const float f = m.at(i, c);
      lo[c] += f * (f >= 0 ? box.min[i] : box.max[i]);
      hi[c] += f * (f >= 0 ? box.max[i] : box.min[i]);
    }
  }
  nearestW = lo[3];
  farthestW = hi[3];
  const float wmin = lo[3], wmax = hi[3];
  if (wmin < lo[2]) return kClipFar;
  if (hi[2] < -wmax) return kClipNear;
  if (wmax < lo[0]) return kClipRight;
  if (hi[0] < -wmax) return kClipLeft;
  if (wmax < lo[1]) return kClipTop;
  if (hi[1] < -wmax) return kClipBottom;
  return kClipInside;
}

namespace {

// State of the one walk in progress.
TEnumFrames* gCallback = nullptr;
TFrame* gCamera = nullptr;
TEnumData gData = {nullptr, nullptr};

void Count(TRenderInfoRec& rec, TFrame* frame) {
  ++rec.frames;
  auto* inst = static_cast<TMeshInstance*>(frame->GetObject(ftMeshInstance, 0));
  if (inst && inst->mesh) {
    ++rec.objects;
    rec.faces += inst->mesh->faceCount;
    rec.vertices += inst->mesh->vertexCount;
  }
}

int Visit(TFrame* frame, int cull) {
  Count(pInfoMng->render.all, frame);
  if (frame->flags & kFrameHidden) {
    frame->flags &= ~kFrameReached;
    return 1;
  }
  frame->flags |= kFrameReached;
  if (frame->flags & kFrameNeverCulled) {
    // cull is passed by value, so this exempts the whole subtree from the box test, but not the
    // frame's siblings.
    cull = 0;
  } else if (cull && frame->name[0] != '$') {
    TBox box = frame->GetBox();
    // A culled frame takes its children with it untested, so its box has to enclose theirs.
    if (pVisibilityMng->BoxVisible(box, frame->world)) {
      frame->flags &= ~kFrameReached;
      return 1;
    }
  }
  Count(pInfoMng->render.visible, frame);
  gData.frame = frame;
  gData.camera = gCamera;
  // A 0 from the callback ends the whole walk, as each level passes it up.
  if (!gCallback->EnumCallback(gData)) return 0;
  for (TFrame* c = frame->firstChild; c; c = c->next)
    if (!Visit(c, cull)) return 0;
  return 1;
}

TVisibility aVisibility;

}  // namespace

TVisibility* const pVisibilityMng = &aVisibility;

void DoEnumVisibleFrames(TFrame* camera, TFrame* start, TEnumFrames* callback, int cull) {
  if (!camera || !callback) return;
  auto* cam = static_cast<TCamera*>(camera->GetObject(ftCamera, 0));
  if (!cam) return;
  TMatrix view;
  view.Inverse(camera->world);
  pVisibilityMng->Init(view, cam->projection);
  gCallback = callback;
  gCamera = camera;
  if (!start) start = pFrameMng->root;
  if (start) Visit(start, cull);
  // The view matrix lives in this call only.
  pVisibilityMng->view = nullptr;
}

// Cameras and lights.
#include "engine3d/model/camera.h"

#include <cmath>

namespace {

// dst takes every field of src after the node members; dst keeps its own place (none).
template <class T>
void CopyFields(T* dst, const T& src) {
  *dst = src;
  // The assignment also copied the source's frame and list neighbours; left in place, they would
  // tie the copy to nodes it does not belong to.
  dst->frame = nullptr;
  dst->next = dst->prev = nullptr;
}

void WriteBox(TBox* box, const TVector& minimum, const TVector& maximum) {
  if (!box) return;
  box->min = minimum;
  box->max = maximum;
}

}  // namespace

bool BuildProjection(TMatrix& out, float fov, float aspect, float nearPlane, float farPlane) {
  const float s = std::sin(fov / 2);
  if (std::fabs(farPlane - nearPlane) < 0.01f || std::fabs(s) < 0.01f) return false;
  // Depth runs from 0 at the near plane to 1 at the far one. With near 1 and far 100, q is about
  // 1.0101: z = 1 gives q - q = 0, and z = 100 gives (101.01 - 1.01) / 100 = 1. The angle is in
  // radians.
  const float c = std::cos(fov / 2) / s, q = farPlane / (farPlane - nearPlane);
  out.Diagonal(0.0f);
  out.at(0, 0) = aspect * c;
  out.at(1, 1) = c;
  out.at(2, 2) = q;
  out.at(2, 3) = 1.0f;
  out.at(3, 2) = -q * nearPlane;
  out.at(3, 3) = 0.0f;
  return true;
}

TCamera::~TCamera() { pCameraMng->DeleteCamera(this, 0); }

TFrameObject* TCamera::Duplicate() {
  TCamera* copy = pCameraMng->CreateCamera();
  // Null from the manager is passed on to the caller.
  if (copy) CopyFields<TCamera>(copy, *this);
  return copy;
}

void TCamera::GetBounds(TBox* box) { WriteBox(box, boxMin, boxMax); }

void TCamera::GetCameraMatrix(TMatrix& out) {
  if (frame)
    out.Inverse(frame->world);
  else
    out.Identity();
}

TLight::~TLight() { pLightMng->DeleteLight(this, 0); }

TFrameObject* TLight::Duplicate() {
  TLight* copy = pLightMng->CreateLight();
  if (copy) CopyFields<TLight>(copy, *this);
  return copy;
}

void TLight::GetBounds(TBox* box) { WriteBox(box, boxMin, boxMax); }

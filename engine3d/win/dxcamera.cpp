// Direct3D cameras and lights.
#include "engine3d/win/dxcamera.h"

#include <strings.h>

#include <cstring>

#include "engine3d/model/listops.h"
#include "engine3d/win/dxdevice.h"
#include "engine3d/win/dxvalues.h"

namespace {

// Creates, finds and owns the cameras and lights and turns them into Direct3D state. ApplyCamera
// sends the active camera's projection and the inverse of its frame's world matrix to the device.
// Lights work in rounds: ResetLights disables the last round and empties the active list,
// ActivateLight queues lights, and ApplyLights sends them under the index of their place in that
// list. Cameras and lights can be created before there is a device, since applying them then does
// nothing.
template <class T>
T* FindByFrameName(TArray<T*>& list, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < list.count; ++i)
    if (list[i]->frame && strcasecmp(list[i]->frame->name, name) == 0) return list[i];
  return nullptr;
}

// Lower priorities are built first and destroyed last, so the device object at 2010 exists before
// both managers and outlives them.
__attribute__((init_priority(2012))) TDxCameraMng aCameraMng;
__attribute__((init_priority(2015))) TDxLightMng aLightMng;

}  // namespace

TCameraManager* const pCameraMng = &aCameraMng;
TLightManager* const pLightMng = &aLightMng;

// ---- cameras ------------------------------------------------------------------------------

void TDxCamera::SetProjection(float fovRadians, float aspectRatio, float nearDistance, float farDistance) {
  fov = fovRadians, aspect = aspectRatio, nearPlane = nearDistance, farPlane = farDistance;
  BuildProjection(projection, fov, aspect, nearPlane, farPlane);
}

TDxCameraMng::~TDxCameraMng() {
  activeCamera = nullptr;
  ReleaseListEntries(cameras);
}

TCamera* TDxCameraMng::CreateCamera() {
  auto* c = new TDxCamera;
  // The defaults are copied into the camera, so a later SetDefaultProjection affects new cameras
  // but not this one.
  c->SetProjection(defaultFov, defaultAspect, defaultNear, defaultFar);
  cameras.Add(c);
  return c;
}

void TDxCameraMng::DeleteCamera(TCamera* camera, int release) {
  if (!RemoveListEntry(cameras, camera)) return;
  if (activeCamera == camera) activeCamera = nullptr;  // never draw from a released camera
  if (release) ReleaseOwnedItem(camera);
}

TCamera* TDxCameraMng::FindCamera(TFrame* frame, const char* name) {
  if (!frame) frame = pFrameMng->root;
  if (!frame || !name) return nullptr;
  // Depth-first search with a case-sensitive match, unlike the lookup by name alone. A frame with
  // the right name but no camera does not end the search; its children are tried next.
  if (std::strcmp(frame->name, name) == 0)
    if (auto* c = static_cast<TCamera*>(frame->GetObject(ftCamera, 0))) return c;
  for (TFrame* child = frame->firstChild; child; child = child->next)
    if (TCamera* c = FindCamera(child, name)) return c;
  return nullptr;
}

TCamera* TDxCameraMng::FindCamera(const char* name) { return FindByFrameName(cameras, name); }

void TDxCameraMng::ApplyCamera() {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev || !activeCamera || !activeCamera->frame) return;
  const D3DMATRIX projection = ToD3D(activeCamera->projection);
  dev->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
  TMatrix view;
  // The view matrix takes world space into camera space, so it is the reverse of the frame's
  // placement: a camera moved to x = 5 shifts the scene by -5.
  view.Inverse(activeCamera->frame->world);
  const D3DMATRIX viewMatrix = ToD3D(view);
  dev->SetTransform(D3DTRANSFORMSTATE_VIEW, &viewMatrix);
}

void TDxCameraMng::SetDefaultProjection(float fovRadians, float aspectRatio, float nearDistance, float farDistance) {
  defaultFov = fovRadians, defaultAspect = aspectRatio, defaultNear = nearDistance, defaultFar = farDistance;
  BuildProjection(defaultProjection, defaultFov, defaultAspect, defaultNear, defaultFar);
}

// ---- lights -------------------------------------------------------------------------------

int TDxLight::SetToDevice(int index) {
  if (!frame) return 2;
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return 0;  // nothing to set before the hand-over
  D3DLIGHT7 l{};
  switch (type) {
    case ltDirectional: l.dltType = D3DLIGHT_DIRECTIONAL; break;
    case ltSpot:
      l.dltType = D3DLIGHT_SPOT;
      l.dvTheta = innerCone, l.dvPhi = outerCone;
      break;
    case ltPoint: l.dltType = D3DLIGHT_POINT; break;
    default: l.dltType = static_cast<D3DLIGHTTYPE>(0); break;
  }
  l.dcvDiffuse = ToD3DColour(diffuse), l.dcvSpecular = ToD3DColour(specular), l.dcvAmbient = ToD3DColour(ambient);
  const TVector pos = frame->GetPos(nullptr);
  l.dvPosition = D3DVECTOR{pos.x, pos.y, pos.z};
  TMatrix inverse;
  inverse.Inverse(frame->world);
  // Without scaling, a rotation's inverse is its transpose, so this column of the inverse is the
  // frame's own z axis in world space.
  l.dvDirection = D3DVECTOR{inverse.at(0, 2), inverse.at(1, 2), inverse.at(2, 2)};
  if (range != 0.0f) {
    l.dvRange = range;
  } else {
    // A range of 0 stands for no limit. These bits are the float just below 2 to the power 64,
    // about 1.84e19, and memcpy stores them unchanged.
    const uint32_t largest = 0x5F7FFFFFu;
    std::memcpy(&l.dvRange, &largest, sizeof l.dvRange);
  }
  l.dvFalloff = 0.0f;
  l.dvAttenuation0 = attenuation0, l.dvAttenuation1 = attenuation1, l.dvAttenuation2 = attenuation2;
  dev->SetLight(static_cast<DWORD>(index), &l);
  dev->LightEnable(static_cast<DWORD>(index), TRUE);
  return 0;
}

TDxLightMng::~TDxLightMng() {
  // The active list only borrows its lights; the references to release are those in the lights
  // list.
  active.Free();
  ReleaseListEntries(lights);
}

TLight* TDxLightMng::CreateLight() {
  auto* l = new TDxLight;
  lights.Add(l);
  return l;
}

void TDxLightMng::DeleteLight(TLight* light, int release) {
  if (!RemoveListEntry(lights, light)) return;
  // ActivateLight accepts duplicates, so a light queued twice needs two removals. An entry left
  // behind would be a dangling pointer in ApplyLights once the light is released.
  while (RemoveListEntry(active, light)) {
  }
  if (release) ReleaseOwnedItem(light);
}

TLight* TDxLightMng::FindLight(const char* name) { return FindByFrameName(lights, name); }

int TDxLightMng::ResetLights() {
  IDirect3DDevice7* dev = D3DDevice();
  if (dev) {
    // enabledCount was recorded by the last ApplyLights: after three lights, indices 0, 1 and 2
    // are switched off.
    for (int i = 0; i < enabledCount; ++i) dev->LightEnable(static_cast<DWORD>(i), FALSE);
    dev->SetRenderState(D3DRENDERSTATE_LIGHTING, 1);
  }
  enabledCount = 0;
  active.Clear();
  return 0;
}

int TDxLightMng::ActivateLight(TLight* light) {
  if (!light) return 2;
  active.Add(light);
  return 0;
}

uint32_t TDxLightMng::AmbientColour() const {
  // Bytes 0x10, 0x20 and 0x30 for red, green and blue give 0x00102030.
  return (ColourByte(ambient[0]) << 16) | (ColourByte(ambient[1]) << 8) | ColourByte(ambient[2]);
}

int TDxLightMng::ApplyLights() {
  IDirect3DDevice7* dev = D3DDevice();
  if (!dev) return 0;
  dev->SetRenderState(D3DRENDERSTATE_LIGHTING, 1);
  for (int i = 0; i < active.count; ++i) active[i]->SetToDevice(i);
  enabledCount = active.count;
  dev->SetRenderState(D3DRENDERSTATE_AMBIENT, AmbientColour());
  return 0;
}

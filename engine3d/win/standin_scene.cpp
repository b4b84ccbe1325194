// Stand-in scene managers.
#include "engine3d/win/standin_scene.h"

#include <strings.h>

#include <cstring>

#include "engine3d/model/listops.h"

namespace {

// Items not attached to a frame are skipped, because the name compared is the frame's and not the
// item's. Case is ignored and the first match in list order wins.
template <class T>
T* FindByFrameName(TArray<T*>& list, const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < list.count; ++i)
    if (list[i]->frame && strcasecmp(list[i]->frame->name, name) == 0) return list[i];
  return nullptr;
}

// Lower priorities are constructed first and destroyed last, so at exit the lights go before the
// cameras and the cameras before the meshes. The mesh destructor reaches into aMeshMng by name and
// needs it alive.
__attribute__((init_priority(2011))) TStandInMeshMng aMeshMng;
__attribute__((init_priority(2012))) TStandInCameraMng aCameraMng;
__attribute__((init_priority(2015))) TStandInLightMng aLightMng;

}  // namespace

TMeshManager* const pMeshMng = &aMeshMng;
TCameraManager* const pCameraMng = &aCameraMng;
TLightManager* const pLightMng = &aLightMng;

// ---- meshes -------------------------------------------------------------------------------

TStandInMesh::~TStandInMesh() { RemoveListEntry<TMesh>(aMeshMng.meshes, this); }

// Instances hold pointers to meshes, so they must be gone before the meshes are released.
TStandInMeshMng::~TStandInMeshMng() {
  ReleaseInstances();
  ReleaseListEntries(meshes);
}

// Resets the per-frame state: no mesh counts as drawn, no instance as reached, and each instance
// draws its own mesh again, whatever drawMesh was set to during the last frame.
void TStandInMeshMng::NewFrame() {
  for (int i = 0; i < meshes.count; ++i) meshes[i]->flags &= ~kMeshDrawn;
  for (int i = 0; i < instances.count; ++i) {
    instances[i]->drawMesh = instances[i]->mesh;
    instances[i]->flags &= ~kInstanceReached;
  }
}

// Names are not checked for duplicates. With two meshes of one name, FindMesh returns the one that
// comes first in the list.
TMesh* TStandInMeshMng::CreateMesh(const char* name) {
  auto* m = new TStandInMesh;
  m->SetName(name);
  meshes.Add(m);
  return m;
}

// Compares the mesh's own name and respects case, unlike the searches by frame name.
TMesh* TStandInMeshMng::FindMesh(const char* name) {
  if (!name) return nullptr;
  for (int i = 0; i < meshes.count; ++i)
    if (std::strcmp(meshes[i]->name, name) == 0) return meshes[i];
  return nullptr;
}

// Returns -1 for a mesh that is not listed, which is then not released either. With release 0 the
// mesh only leaves the list and stays alive for the caller.
int TStandInMeshMng::DeleteMesh(TMesh* mesh, int release) {
  if (!RemoveListEntry(meshes, mesh)) return -1;
  if (release) ReleaseOwnedItem(mesh);
  return 0;
}

// ---- cameras ------------------------------------------------------------------------------

void TStandInCamera::SetProjection(float fovRadians, float aspectRatio, float nearDistance, float farDistance) {
  fov = fovRadians, aspect = aspectRatio, nearPlane = nearDistance, farPlane = farDistance;
  BuildProjection(projection, fov, aspect, nearPlane, farPlane);
}

TStandInCameraMng::~TStandInCameraMng() {
  activeCamera = nullptr;
  ReleaseListEntries(cameras);
}

// Copies the defaults in force now; a later SetDefaultProjection does not reach cameras that
// already exist. The new camera is not made active.
TCamera* TStandInCameraMng::CreateCamera() {
  auto* c = new TStandInCamera;
  c->SetProjection(defaultFov, defaultAspect, defaultNear, defaultFar);
  cameras.Add(c);
  return c;
}

void TStandInCameraMng::DeleteCamera(TCamera* camera, int release) {
  if (!RemoveListEntry(cameras, camera)) return;
  if (activeCamera == camera) activeCamera = nullptr;  // never render from a released camera
  if (release) ReleaseOwnedItem(camera);
}

// Depth-first search by exact name, starting at the root when frame is null. A frame with the
// right name but no camera does not end the search: its children are tried next.
TCamera* TStandInCameraMng::FindCamera(TFrame* frame, const char* name) {
  if (!frame) frame = pFrameMng->root;
  if (!frame || !name) return nullptr;
  if (std::strcmp(frame->name, name) == 0)
    if (auto* c = static_cast<TCamera*>(frame->GetObject(ftCamera, 0))) return c;
  for (TFrame* child = frame->firstChild; child; child = child->next)
    if (TCamera* c = FindCamera(child, name)) return c;
  return nullptr;
}

TCamera* TStandInCameraMng::FindCamera(const char* name) { return FindByFrameName(cameras, name); }

void TStandInCameraMng::SetDefaultProjection(float fovRadians, float aspectRatio, float nearDistance,
                                             float farDistance) {
  defaultFov = fovRadians, defaultAspect = aspectRatio, defaultNear = nearDistance, defaultFar = farDistance;
  BuildProjection(defaultProjection, defaultFov, defaultAspect, defaultNear, defaultFar);
}

// ---- lights -------------------------------------------------------------------------------

TStandInLightMng::~TStandInLightMng() {
  active.Free();
  ReleaseListEntries(lights);
}

TLight* TStandInLightMng::CreateLight() {
  auto* l = new TStandInLight;
  lights.Add(l);
  return l;
}

// ActivateLight accepts the same light repeatedly, so the loop removes entries until none is left;
// a single removal could leave a dangling pointer for ApplyLights.
void TStandInLightMng::DeleteLight(TLight* light, int release) {
  if (!RemoveListEntry(lights, light)) return;
  while (RemoveListEntry(active, light)) {
  }
  if (release) ReleaseOwnedItem(light);
}

TLight* TStandInLightMng::FindLight(const char* name) { return FindByFrameName(lights, name); }

int TStandInLightMng::ResetLights() {
  active.Clear();
  lighting = 1;
  return 0;
}

int TStandInLightMng::ActivateLight(TLight* light) {
  if (!light) return 2;
  active.Add(light);
  return 0;
}

// A light's device index is its position in the active list, so it follows the order of activation
// since the last reset.
int TStandInLightMng::ApplyLights() {
  lighting = 1;
  for (int i = 0; i < active.count; ++i) active[i]->SetToDevice(i);
  return 0;
}

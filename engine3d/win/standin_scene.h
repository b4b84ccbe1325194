// Stand-ins for the scene managers behind pMeshMng, pCameraMng and pLightMng until their
// Direct3D classes land here: they keep the lists, the active camera and the active lights and
// leave the 3D device alone (meshes draw nothing, cameras and lights set nothing).
#pragma once

#include "engine3d/model/camera.h"
#include "engine3d/model/mesh.h"

class TStandInMesh final : public TChangeMesh {
 public:
  ~TStandInMesh() override;  // leaves the manager's list
  void Render(TMatrix*) override {}
};

class TStandInMeshMng final : public TMeshManager {
 public:
  ~TStandInMeshMng() override;  // instances first, then the meshes
  void NewFrame() override;
  TMesh* CreateMesh(const char* name) override;
  TMesh* FindMesh(const char* name) override;
  int GetMeshCount() override { return meshes.count; }
  TMesh* GetMesh(int index) override { return meshes[index]; }
  int DeleteMesh(TMesh* mesh, int release) override;

  TArray<TMesh*> meshes;
};

class TStandInCamera final : public TCamera {
 public:
  void SetCameraValue(float v) override { value = v; }
  void SetCameraVector(const TVector& v, int word) override { vector = v, words[1] = word; }
  void SetCameraPair(int first, int second) override { words[0] = first, words[1] = second; }
  void SetProjection(float fovRadians, float aspectRatio, float nearDistance, float farDistance) override;
};

class TStandInCameraMng final : public TCameraManager {
 public:
  ~TStandInCameraMng() override;
  TCamera* CreateCamera() override;
  void DeleteCamera(TCamera* camera, int release) override;
  TCamera* FindCamera(TFrame* frame, const char* name) override;
  TCamera* FindCamera(const char* name) override;
  TCamera* GetCamera(int index) override { return cameras[index]; }
  int GetCameraCount() override { return cameras.count; }
  void SetActiveCamera(TCamera* camera) override { activeCamera = camera; }
  void ApplyCamera() override {}
  void SetDefaultProjection(float fovRadians, float aspectRatio, float nearDistance, float farDistance) override;

  TArray<TCamera*> cameras;
};

class TStandInLight final : public TLight {
 public:
  int SetToDevice(int) override { return frame ? 0 : 2; }
};

class TStandInLightMng final : public TLightManager {
 public:
  ~TStandInLightMng() override;
  TLight* CreateLight() override;
  void DeleteLight(TLight* light, int release) override;
  TLight* FindLight(const char* name) override;
  int ResetLights() override;
  int ActivateLight(TLight* light) override;
  int LightHook(void*) override { return 0; }
  TLight* GetLight(int index) override { return lights[index]; }
  int GetLightCount() override { return lights.count; }
  int ApplyLights() override;

  int lighting = 1;
  TArray<TLight*> lights;
  TArray<TLight*> active;
};

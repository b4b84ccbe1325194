// Direct3D cameras and lights with their managers behind pCameraMng and pLightMng: projection
// and view transforms of the active camera, and the engine's lights as Direct3D lights.
#pragma once

#include <cstdint>

#include "engine3d/model/camera.h"

class TDxCamera final : public TCamera {
 public:
  void SetCameraValue(float v) override { value = v; }
  void SetCameraVector(const TVector& v, int word) override { vector = v, words[1] = word; }
  void SetCameraPair(int first, int second) override { words[0] = first, words[1] = second; }
  // Stores the four values; the matrix is rebuilt unless near and far or sin(fov / 2) are near 0.
  void SetProjection(float fovRadians, float aspectRatio, float nearDistance, float farDistance) override;
};

class TDxCameraMng final : public TCameraManager {
 public:
  TDxCameraMng() = default;
  ~TDxCameraMng() override;
  TCamera* CreateCamera() override;
  // Clears the active camera when it is the one removed.
  void DeleteCamera(TCamera* camera, int release) override;
  TCamera* FindCamera(TFrame* frame, const char* name) override;
  TCamera* FindCamera(const char* name) override;
  TCamera* GetCamera(int index) override { return cameras[index]; }
  int GetCameraCount() override { return cameras.count; }
  void SetActiveCamera(TCamera* camera) override { activeCamera = camera; }
  // Projection and view of the active camera; nothing without one (or without its frame).
  void ApplyCamera() override;
  void SetDefaultProjection(float fovRadians, float aspectRatio, float nearDistance, float farDistance) override;

  TArray<TCamera*> cameras;
};

class TDxLight final : public TLight {
 public:
  int SetToDevice(int index) override;
};

class TDxLightMng final : public TLightManager {
 public:
  TDxLightMng() = default;
  ~TDxLightMng() override;
  TLight* CreateLight() override;
  void DeleteLight(TLight* light, int release) override;
  TLight* FindLight(const char* name) override;
  int ResetLights() override;
  int ActivateLight(TLight* light) override;
  int LightHook(void*) override { return 0; }
  TLight* GetLight(int index) override { return lights[index]; }
  int GetLightCount() override { return lights.count; }
  int ApplyLights() override;

  // The ambient colour as the device takes it: 0x00RRGGBB.
  uint32_t AmbientColour() const;

  int32_t enabledCount = 0;
  TArray<TLight*> lights;
  TArray<TLight*> active;
};

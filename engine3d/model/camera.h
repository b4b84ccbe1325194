// Cameras and lights: frame objects that take their place from their frame, with the camera
// manager (default projection, active camera) and the light manager (ambient colour).
#pragma once

#include <cstdint>

#include "engine3d/globals/math.h"
#include "engine3d/model/frame.h"

class TCamera : public TFrameObject {
 public:
  TCamera() = default;
  TCamera(const TCamera&) = default;
  TCamera& operator=(const TCamera&) = default;
  ~TCamera() override;  // leaves the manager's list
  // A new camera of the manager with every camera field of this one; it belongs to no frame.
  TFrameObject* Duplicate() override;
  TFrameObjectType GetType() override { return ftCamera; }
  void GetBounds(TBox* box) override;
  virtual void SetCameraValue(float value) = 0;
  virtual void SetCameraVector(const TVector& vector, int word) = 0;
  virtual void SetCameraPair(int first, int second) = 0;
  virtual void SetProjection(float fov, float aspectRatio, float nearPlane, float farPlane) = 0;

  // View matrix: the rigid inverse of the camera frame's world matrix (identity without frame).
  void GetCameraMatrix(TMatrix& out);

  float fovDegrees = 0.0f;
  float fov = 0.0f, aspect = 0.0f, nearPlane = 0.0f, farPlane = 0.0f;
  TMatrix projection = TMatrix(1.0f);
  float value = 0.0f;
  TVector vector = TVector(0, 0, 0, 1);
  int32_t words[2] = {0, 0};
  TVector boxMin = TVector(-0.1f, -0.1f, -0.1f, 1);
  TVector boxMax = TVector(0.1f, 0.1f, 0.1f, 1);
};

// Perspective projection for row vectors: c = cot(fov / 2), Q = far / (far - near); [0][0] =
// aspect c, [1][1] = c, [2][2] = Q, [2][3] = 1, [3][2] = -Q near. False (out unchanged) when
// far and near or sin(fov / 2) lie within 0.01 of 0.
bool BuildProjection(TMatrix& out, float fov, float aspect, float nearPlane, float farPlane);

class TCameraManager {
 public:
  TCameraManager() = default;
  TCameraManager(const TCameraManager&) = delete;
  TCameraManager& operator=(const TCameraManager&) = delete;
  virtual ~TCameraManager() = default;
  virtual TCamera* CreateCamera() = 0;
  virtual void DeleteCamera(TCamera* camera, int release) = 0;
  // The camera of the first frame named name (case-sensitive) in frame's subtree, depth first.
  virtual TCamera* FindCamera(TFrame* frame, const char* name) = 0;
  // The first listed camera whose frame's name matches without regard to case.
  virtual TCamera* FindCamera(const char* name) = 0;
  virtual TCamera* GetCamera(int index) = 0;
  virtual int GetCameraCount() = 0;
  virtual void SetActiveCamera(TCamera* camera) = 0;
  virtual void ApplyCamera() = 0;
  virtual void SetDefaultProjection(float fov, float aspectRatio, float nearPlane, float farPlane) = 0;

  float defaultFov = 0.0f, defaultAspect = 0.0f, defaultNear = 0.0f, defaultFar = 0.0f;
  TMatrix defaultProjection = TMatrix(1.0f);
  TCamera* activeCamera = nullptr;
};

enum TLightType : int32_t { ltDirectional = 1, ltSpot = 2, ltPoint = 3 };

class TLight : public TFrameObject {
 public:
  TLight() = default;
  TLight(const TLight&) = default;
  TLight& operator=(const TLight&) = default;
  ~TLight() override;  // leaves the manager's list
  TFrameObject* Duplicate() override;
  TFrameObjectType GetType() override { return ftLight; }
  void GetBounds(TBox* box) override;
  // Sets the light as device light number index and switches it on; 2 when it has no frame.
  virtual int SetToDevice(int index) = 0;

  TLightType type = ltPoint;
  TVector boxMin = TVector(-0.1f, -0.1f, -0.1f, 1);
  TVector boxMax = TVector(0.1f, 0.1f, 0.1f, 1);
  float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float range = 1000.0f;  // 0: unlimited
  float falloff = 1.0f;
  float attenuation0 = 0.8f, attenuation1 = 0.2f, attenuation2 = 0.005f;
  float epsilon = 0.00001f;
  float innerCone = 0.5f, outerCone = 0.7f;
  int32_t words[2] = {0, 0};
};

class TLightManager {
 public:
  TLightManager() = default;
  TLightManager(const TLightManager&) = delete;
  TLightManager& operator=(const TLightManager&) = delete;
  virtual ~TLightManager() = default;
  virtual TLight* CreateLight() = 0;
  virtual void DeleteLight(TLight* light, int release) = 0;
  virtual TLight* FindLight(const char* name) = 0;  // by frame name, without regard to case
  virtual int ResetLights() = 0;
  virtual int ActivateLight(TLight* light) = 0;  // 2 for null
  virtual int LightHook(void* argument) = 0;
  virtual TLight* GetLight(int index) = 0;
  virtual int GetLightCount() = 0;
  virtual int ApplyLights() = 0;

  float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
};

// Defined with the concrete managers.
extern TCameraManager* const pCameraMng;
extern TLightManager* const pLightMng;

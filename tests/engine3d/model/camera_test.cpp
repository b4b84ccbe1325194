// Cameras and lights with their managers and the active camera.
#include <gtest/gtest.h>

#include <cstring>

#include "engine3d/model/camera.h"
#include "scene_test_support.h"

namespace {

// Puts cameras and lights on named frames and checks them through their managers. The two helpers
// follow the same path: the manager creates the object, then a frame takes it, which makes it
// findable by the frame's name and ties its life to that frame. The managers are shared state, so
// object counts are compared with a value read just before the step under test.
class CameraTest : public scenetest::SceneTest {
 protected:
  // Once added, the camera goes when its frame is deleted, so the returned pointer is good only
  // while the frame lives.
  TCamera* CameraOn(TFrame* f) {
    TCamera* c = pCameraMng->CreateCamera();
    f->AddObject(c);
    return c;
  }
  TLight* LightOn(TFrame* f) {
    TLight* l = pLightMng->CreateLight();
    f->AddObject(l);
    return l;
  }
};

TEST_F(CameraTest, FindCameraByListedNameOrInATree) {
  TFrame* a = MakeFrame("Eye");
  TFrame* decoy = MakeFrame("eye", a);  // no camera here
  TFrame* b = MakeFrame("eye", decoy);
  TCamera* ca = CameraOn(a);
  TCamera* cb = CameraOn(b);
  // Both "Eye" and "eye" match here; ca wins because it was created first.
  EXPECT_EQ(pCameraMng->FindCamera("EYE"), ca);  // without regard to case, list order
  // The case must fit, so "Eye" is passed over, and the decoy fits by name but holds no camera, so
  // the search has to go on below it to reach b.
  EXPECT_EQ(pCameraMng->FindCamera(top, "eye"), cb);  // exact name, depth first past the decoy
  EXPECT_EQ(pCameraMng->FindCamera(top, "EYE"), nullptr);
  EXPECT_EQ(pCameraMng->FindCamera(nullptr, "Eye"), ca);  // null: from the root
  EXPECT_EQ(pCameraMng->FindCamera("nobody"), nullptr);
}

TEST_F(CameraTest, NewCamerasTakeTheDefaultProjection) {
  pCameraMng->SetDefaultProjection(1.0f, 0.75f, 1.0f, 500.0f);
  TMatrix expected;
  ASSERT_TRUE(BuildProjection(expected, 1.0f, 0.75f, 1.0f, 500.0f));
  EXPECT_EQ(std::memcmp(&pCameraMng->defaultProjection, &expected, sizeof expected), 0);
  TCamera* c = CameraOn(MakeFrame("cam"));
  EXPECT_EQ(std::memcmp(&c->projection, &expected, sizeof expected), 0);
  EXPECT_FLOAT_EQ(c->aspect, 0.75f);
  // Cotangent of half the first argument: 1.0 / 2 = 0.5 radians gives about 1.83.
  EXPECT_FLOAT_EQ(expected.at(1, 1), std::cos(0.5f) / std::sin(0.5f));
  EXPECT_FLOAT_EQ(expected.at(2, 3), 1.0f);
  // This is -near * far / (far - near): -(1 * 500) / (500 - 1), about -1.002.
  EXPECT_FLOAT_EQ(expected.at(3, 2), -500.0f / 499.0f);

  // Copied first, because the next call makes far - near zero, and that difference is a divisor in
  // the matrix.
  TMatrix kept = c->projection;
  c->SetProjection(1.0f, 1.0f, 10.0f, 10.0f);  // near = far: values kept, matrix not rebuilt
  EXPECT_FLOAT_EQ(c->nearPlane, 10.0f);
  EXPECT_EQ(std::memcmp(&c->projection, &kept, sizeof kept), 0);
  pCameraMng->SetDefaultProjection(0, 0, 0, 0);
}

TEST_F(CameraTest, DuplicateCopiesTheCameraWithoutItsFrame) {
  TFrame* f = MakeFrame("cam");
  TCamera* c = CameraOn(f);
  // A duplicate that rebuilt its projection from the stored angle and planes would lose this 42,
  // so the whole matrix is compared below.
  c->projection.at(0, 1) = 42.0f;  // the game writes the matrix directly
  c->SetCameraValue(2.5f);
  c->SetCameraPair(3, 4);
  const int before = pCameraMng->GetCameraCount();
  auto* copy = static_cast<TCamera*>(c->Duplicate());
  EXPECT_EQ(pCameraMng->GetCameraCount(), before + 1);
  EXPECT_EQ(copy->frame, nullptr);
  EXPECT_EQ(copy->next, nullptr);
  EXPECT_EQ(std::memcmp(&copy->projection, &c->projection, sizeof(TMatrix)), 0);
  EXPECT_FLOAT_EQ(copy->value, 2.5f);
  EXPECT_EQ(copy->words[0], 3);
  EXPECT_EQ(f->GetObjectCount(ftCamera), 1);
  // The copy belongs to no frame, so the test deletes it; its destructor also takes it off the
  // manager's count.
  delete copy;
  EXPECT_EQ(pCameraMng->GetCameraCount(), before);
}

TEST_F(CameraTest, ActiveCameraAndViewMatrix) {
  TFrame* f = MakeFrame("cam");
  f->SetPos(TVector(1, 2, 3, 1));
  TCamera* c = CameraOn(f);
  pCameraMng->SetActiveCamera(c);
  EXPECT_EQ(pCameraMng->activeCamera, c);
  TMatrix view;
  c->GetCameraMatrix(view);
  // The view matrix undoes the frame's placement, so the frame's own position lands on the origin:
  // x is 1 - 1 = 0 and z is 3 - 3 = 0.
  const TVector p = view.VectorTransform(TVector(1, 2, 3, 1));
  EXPECT_NEAR(p.x, 0, 1e-6f);
  EXPECT_NEAR(p.z, 0, 1e-6f);
  TBox box;
  // The box is in the camera's own coordinates: min.x is -0.1 although the frame stands at x = 1.
  c->GetBounds(&box);
  EXPECT_FLOAT_EQ(box.min.x, -0.1f);
  EXPECT_FLOAT_EQ(box.max.z, 0.1f);
  const int before = pCameraMng->GetCameraCount();
  pFrameMng->DeleteFrame(f, 1);  // the frame releases its camera
  EXPECT_EQ(pCameraMng->GetCameraCount(), before - 1);
  // The manager must forget a destroyed camera, or activeCamera would point to freed memory.
  EXPECT_EQ(pCameraMng->activeCamera, nullptr);
}

TEST_F(CameraTest, LightsAndTheActiveList) {
  TFrame* f = MakeFrame("Sun");
  TLight* sun = LightOn(f);
  TLight* loose = pLightMng->CreateLight();
  EXPECT_EQ(sun->GetType(), ftLight);
  EXPECT_FLOAT_EQ(sun->range, 1000.0f);
  EXPECT_FLOAT_EQ(sun->attenuation0, 0.8f);
  EXPECT_FLOAT_EQ(pLightMng->ambient[0], 0.2f);
  EXPECT_EQ(pLightMng->FindLight("sun"), sun);
  EXPECT_EQ(pLightMng->FindLight("moon"), nullptr);
  EXPECT_EQ(sun->SetToDevice(0), 0);
  EXPECT_EQ(loose->SetToDevice(0), 2);  // no frame

  EXPECT_EQ(pLightMng->ResetLights(), 0);
  // A null light is refused with 2, the same code that a light without a frame gets from
  // SetToDevice.
  EXPECT_EQ(pLightMng->ActivateLight(nullptr), 2);
  EXPECT_EQ(pLightMng->ActivateLight(sun), 0);
  EXPECT_EQ(pLightMng->ApplyLights(), 0);

  sun->diffuse[1] = 0.5f;
  auto* copy = static_cast<TLight*>(sun->Duplicate());
  EXPECT_EQ(copy->frame, nullptr);
  EXPECT_FLOAT_EQ(copy->diffuse[1], 0.5f);
  // Read after the copy was made, so deleting the copy and loose lowers it by exactly two while
  // sun stays.
  const int before = pLightMng->GetLightCount();
  delete copy;
  delete loose;
  EXPECT_EQ(pLightMng->GetLightCount(), before - 2);
}

}  // namespace

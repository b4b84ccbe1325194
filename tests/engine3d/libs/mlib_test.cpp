// Camera and light helpers on the scene graph.
#include "engine3d/libs/mlib.h"

#include "engine3d/loader/loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The scene graph is global, so frames made by a test are registered with Keep and deleted in
// TearDown, which also runs when an ASSERT ends the test early.
struct MlibFixture : ::testing::Test {
  void TearDown() override {
    for (TFrame* f : made) pFrameMng->DeleteFrame(f, 1);
  }
  TFrame* Keep(TFrame* f) {
    made.push_back(f);
    return f;
  }
  std::vector<TFrame*> made;
};

// Compares one row of a matrix with an expected axis. Row 0 is the side axis, row 1 the up axis
// and row 2 the direction the frame looks along.
void ExpectAxis(const TMatrix& m, int row, float x, float y, float z) {
  const TVector r = m[row];
  EXPECT_NEAR(r.x, x, 1e-5f) << "row " << row;
  EXPECT_NEAR(r.y, y, 1e-5f) << "row " << row;
  EXPECT_NEAR(r.z, z, 1e-5f) << "row " << row;
}

TEST_F(MlibFixture, LibraryObjectsAreCopiedIntoFrames) {
  // A library object "lamp" with one child, as the loader keeps a loaded library.
  TFrame* lamp = pFrameMng->CreateFrame("lamp");
  // The child serves as a marker: finding a "bulb" below a new frame proves that the library
  // object was copied, not just that a frame of the right name was made.
  TFrame* bulb = pFrameMng->CreateFrame("bulb");
  lamp->AddChild(bulb);
  pLoader->library->AddChild(lamp);
  TFrame* parent = Keep(Mlib::CreateChildFrame("shelf", nullptr));

  // The rows cover a given name, a null name that falls back to the object's own, an explicit
  // parent, and an object missing from the library, which still yields an empty frame under the
  // root.
  struct Case {
    const char* object;
    const char* frameName;
    TFrame* parent;
    const char* wantName;
    TFrame* wantParent;
    bool copied;
  } cases[] = {{"lamp", "lamp1", nullptr, "lamp1", pFrameMng->root, true},
               {"lamp", nullptr, nullptr, "lamp", pFrameMng->root, true},
               {"lamp", "lamp2", parent, "lamp2", parent, true},
               {"chair", "chair1", nullptr, "chair1", pFrameMng->root, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wantName);
    TFrame* made = Keep(c.parent ? Mlib::Library(c.object, c.frameName, c.parent) : Mlib::Library(c.object, c.frameName));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->name, c.wantName);
    EXPECT_EQ(made->parent, c.wantParent);
    const bool hasBulb = pFrameMng->FrameFind(made, "bulb", 1, 0) != nullptr;
    EXPECT_EQ(hasBulb, c.copied);
  }
  // Into a frame that exists; a null frame does nothing.
  TFrame* target = Keep(Mlib::CreateChildFrame("target", nullptr));
  EXPECT_EQ(Mlib::Library("lamp", target), target);
  EXPECT_NE(pFrameMng->FrameFind(target, "bulb", 1, 0), nullptr);
  const int frames = pFrameMng->GetFrameCount();
  // The cast selects the overload that takes a target frame. A bare nullptr would fit the one that
  // takes a name as well.
  EXPECT_EQ(Mlib::Library("lamp", static_cast<TFrame*>(nullptr)), nullptr);
  EXPECT_EQ(pFrameMng->GetFrameCount(), frames);
  // The library outlives this test, so the lamp is removed from it by hand.
  pFrameMng->DeleteFrame(lamp, 1);
}

TEST_F(MlibFixture, TheSunHangsUnderTheRootTurnedDownWithADirectionalLight) {
  TLight* sun = Mlib::CreateLight("sun", ltDirectional, TVector(-0.5f, -0.5f, 0.5f, 1.0f), TVector(1.0f, 1.0f, 0.6f, 1.0f));
  ASSERT_NE(sun, nullptr);
  TFrame* frame = Keep(sun->frame);
  ASSERT_NE(frame, nullptr);
  EXPECT_STREQ(frame->name, "sun");
  EXPECT_EQ(frame->parent, pFrameMng->root);
  EXPECT_EQ(sun->type, ltDirectional);
  EXPECT_EQ(frame->GetObjectCount(ftLight), 1);
  EXPECT_EQ(pLightMng->FindLight("sun"), sun);
  // z along the normalised direction; y as near to world up as that allows; x = y cross z.
  const float s = 1.0f / std::sqrt(0.75f);
  ExpectAxis(frame->world, 2, -0.5f * s, -0.5f * s, 0.5f * s);
  // The up axis is checked by its properties: a zero dot product with the direction, an upward y
  // and length 1.
  const TVector y = frame->world[1];
  EXPECT_NEAR(y.x * -0.5f + y.y * -0.5f + y.z * 0.5f, 0.0f, 1e-5f);
  EXPECT_GT(y.y, 0.0f);
  EXPECT_NEAR(y.x * y.x + y.y * y.y + y.z * y.z, 1.0f, 1e-5f);
  // The light keeps the defaults of the light manager.
  EXPECT_EQ(sun->diffuse[0], 1.0f);
  EXPECT_EQ(sun->range, 1000.0f);
}

TEST_F(MlibFixture, TwoLightsOfOneNameGetTwoFrames) {
  TLight* a = Mlib::CreateLight("twin", ltPoint, TVector(0, 0, 1, 1), TVector(0, 0, 0, 1));
  TLight* b = Mlib::CreateLight("twin", nullptr, ltSpot, TVector(0, 0, 1, 1), TVector(0, 0, 0, 1));
  // Both frames are called "twin", so they are tracked by pointer. A lookup by name could not tell
  // them apart.
  Keep(a->frame), Keep(b->frame);
  EXPECT_NE(a->frame, b->frame);
  EXPECT_EQ(b->frame->parent, pFrameMng->root);  // null parent: the root
  EXPECT_EQ(a->type, ltPoint);
  EXPECT_EQ(b->type, ltSpot);
}

TEST_F(MlibFixture, CamerasUnderAParentUseTheCallersUpAndStayInactive) {
  TFrame* parent = Keep(Mlib::CreateChildFrame("rig", nullptr));
  TCamera* previous = pCameraMng->activeCamera;
  // Looking along x with z as up, the two vectors are already perpendicular and of length 1, so
  // they must arrive unchanged as rows 2 and 1. The new camera must not replace the active one.
  TCamera* cam = Mlib::CreateCamera("eye", parent, TVector(1, 0, 0, 1), TVector(0, 0, 1, 1));
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->frame->parent, parent);
  EXPECT_STREQ(cam->frame->name, "eye");
  ExpectAxis(cam->frame->world, 2, 1, 0, 0);
  ExpectAxis(cam->frame->world, 1, 0, 0, 1);
  EXPECT_EQ(pCameraMng->activeCamera, previous);
  TCamera* top = Mlib::CreateCamera("top", TVector(0, -1, 0, 1), TVector(0, 0, 1, 1));
  Keep(top->frame);
  EXPECT_EQ(top->frame->parent, pFrameMng->root);
  ExpectAxis(top->frame->world, 2, 0, -1, 0);
}

TEST_F(MlibFixture, AFrameWithoutParentIsNotTurnedButGetsItsObject) {
  TFrame* loose = pFrameMng->CreateFrame("loose");
  const TMatrix before = loose->local;
  TLight* light = Mlib::CreateLight(loose, ltPoint, TVector(1, 0, 0, 1), TVector(0, 0, 0, 1));
  TCamera* camera = Mlib::CreateCamera(loose, TVector(0, 0, -1, 1), TVector(0, 1, 0, 1));
  // A comparison byte by byte: the local matrix must not be rewritten at all, not even with nearly
  // equal values.
  EXPECT_EQ(std::memcmp(&before, &loose->local, sizeof before), 0);
  EXPECT_EQ(light->frame, loose);
  EXPECT_EQ(camera->frame, loose);
  EXPECT_EQ(loose->GetObjectCount(ftAll), 2);
  pFrameMng->DeleteFrame(loose, 1);
}

}  // namespace

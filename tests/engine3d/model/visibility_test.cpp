// Clip codes of the view-volume test and the rules of the visible-frame walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine3d/model/visibility.h"
#include "scene_test_support.h"

using scenetest::Box;
using scenetest::FakeObject;

namespace {

// Camera at the origin looking along +z: 90 degree view, near 1, far 100.
struct View {
  // Init keeps the addresses of both matrices, so this object has to outlive any use of vis, and a
  // copy of it would still refer to the first one's matrices. With a 90 degree view the visible
  // half width equals the depth.
  View() {
    view.Identity();
    BuildProjection(projection, 1.5707964f, 1.0f, 1.0f, 100.0f);
    vis.Init(view, projection);
  }
  TMatrix view, projection;
  TVisibility vis;
};

// A side is reported only if the whole box lies beyond it. At depth 10 to 20 the view reaches at
// most x = 20, so a box from 40 to 50 is to the right, while one from 5 to 50 crosses the edge and
// counts as inside.
TEST(ClipCodes, FirstSideOnWhichTheWholeBoxLies) {
  struct Case {
    const char* what;
    TBox box;
    int code;
  } cases[] = {
      {"inside", Box(-1, -1, 10, 1, 1, 12), kClipInside},
      {"beyond far", Box(-1, -1, 200, 1, 1, 210), kClipFar},
      {"behind the camera", Box(-1, -1, -10, 1, 1, -5), kClipNear},
      {"right", Box(40, -1, 10, 50, 1, 20), kClipRight},
      {"left", Box(-50, -1, 10, -40, 1, 20), kClipLeft},
      {"above", Box(-1, 40, 10, 1, 50, 20), kClipTop},
      {"below", Box(-1, -50, 10, 1, -40, 20), kClipBottom},
      {"across the right edge", Box(5, -1, 10, 50, 1, 20), kClipInside},
  };
  View v;
  TMatrix identity(1.0f);
  for (Case& c : cases) EXPECT_EQ(v.vis.BoxVisible(c.box, identity), c.code) << c.what;
}

TEST(ClipCodes, WorldMatrixPlacesTheBoxAndWRangeIsKept) {
  View v;
  TBox box = Box(-1, -1, -1, 1, 1, 1);
  TMatrix world(1.0f);
  // Row 3 of the matrix holds the translation.
  world.SetRow(3, TVector(0, 0, 300, 1));
  EXPECT_EQ(v.vis.BoxVisible(box, world), kClipFar);
  world.SetRow(3, TVector(0, 0, 20, 1));
  EXPECT_EQ(v.vis.BoxVisible(box, world), kClipInside);
  // For this camera w equals the depth, so a box of half size 1 at 20 spans 19 to 21.
  EXPECT_FLOAT_EQ(v.vis.nearestW, 19.0f);
  EXPECT_FLOAT_EQ(v.vis.farthestW, 21.0f);
  EXPECT_EQ(v.vis.view, &v.view);
  EXPECT_EQ(v.vis.projection, &v.projection);
}

class Recorder : public TEnumFrames {
 public:
  int EnumCallback(TEnumData& data) override {
    names.push_back(data.frame->name);
    cameras.push_back(data.camera);
    // The frame is recorded before the answer is given, so with stopAt 3 exactly three names are
    // kept. With 0 the walk is never stopped.
    return stopAt > 0 && static_cast<int>(names.size()) == stopAt ? 0 : 1;
  }
  bool Saw(const char* name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
  std::vector<std::string> names;
  std::vector<TFrame*> cameras;
  int stopAt = 0;
};

class WalkTest : public scenetest::SceneTest {
 protected:
  // A frame at position holding a small box.
  TFrame* Place(const char* name, const TVector& position, TFrame* parent = nullptr) {
    TFrame* f = MakeFrame(name, parent);
    // The object gives the frame a box to test against the view.
    f->AddObject(new FakeObject(ftLight, Box(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f)));
    f->SetPos(position);
    return f;
  }
  void Walk(Recorder& r, TFrame* camera) { DoEnumVisibleFrames(camera, top, &r, 1); }
};

TEST_F(WalkTest, CullsOutsideAndSkipsHiddenSubtrees) {
  TFrame* cam = MakeCamera(TVector(0, 0, 0, 1));
  TFrame* seen = Place("seen", TVector(0, 0, 10, 1));
  // At depth 10 the view ends at x = -10, so -50 is well outside.
  TFrame* outside = Place("outside", TVector(-50, 0, 10, 1));
  TFrame* hidden = Place("hidden", TVector(0, 0, 10, 1));
  // Positions are relative to the parent, so this frame lies in view and can be missed only
  // because its parent is hidden.
  Place("under-hidden", TVector(0, 0, 0, 1), hidden);
  // The reached mark is set beforehand to show that the walk clears it on a frame it skips.
  hidden->flags |= kFrameHidden | kFrameReached;
  Recorder r;
  Walk(r, cam);
  EXPECT_TRUE(r.Saw("scene-test"));
  EXPECT_TRUE(r.Saw("seen"));
  EXPECT_FALSE(r.Saw("outside"));
  EXPECT_FALSE(r.Saw("hidden"));
  EXPECT_FALSE(r.Saw("under-hidden"));
  EXPECT_TRUE(seen->flags & kFrameReached);
  EXPECT_FALSE(outside->flags & kFrameReached);
  EXPECT_FALSE(hidden->flags & kFrameReached);
  for (TFrame* c : r.cameras) EXPECT_EQ(c, cam);
}

TEST_F(WalkTest, NeverCulledSubtreesAndServiceFrames) {
  TFrame* cam = MakeCamera(TVector(0, 0, 0, 1));
  TFrame* keep = Place("keep", TVector(-50, 0, 10, 1));
  // The flag covers the whole subtree: the child ends up at z = -90, behind the camera, and is
  // still passed.
  keep->flags |= kFrameNeverCulled;
  Place("keep-child", TVector(0, 0, -100, 1), keep);
  // This frame is passed although it lies outside, but unlike above its children are tested one by
  // one. The second child, at 60 - 60 = 0, is back in view.
  TFrame* service = Place("$service", TVector(60, 0, 10, 1));
  Place("service-child", TVector(0, 0, 0, 1), service);      // outside like its parent: tested
  Place("service-seen", TVector(-60, 0, 0, 1), service);     // back inside the view
  Recorder r;
  Walk(r, cam);
  EXPECT_TRUE(r.Saw("keep"));
  EXPECT_TRUE(r.Saw("keep-child"));
  EXPECT_TRUE(r.Saw("$service"));
  EXPECT_FALSE(r.Saw("service-child"));
  EXPECT_TRUE(r.Saw("service-seen"));
}

TEST_F(WalkTest, StatisticsCountReachedAndPassedFrames) {
  TFrame* cam = MakeCamera(TVector(0, 0, 0, 1));
  TFrame* a = MakeFrame("a");
  TMeshInstance* inst = MakeInstance(a, "m");
  // The counts are set directly, since the statistics read only the numbers and nothing is drawn.
  inst->mesh->faceCount = 12;
  inst->mesh->vertexCount = 8;
  a->SetPos(TVector(0, 0, 10, 1));
  TFrame* b = MakeFrame("b");
  MakeInstance(b, "n")->mesh->faceCount = 5;
  b->SetPos(TVector(0, 0, 500, 1));  // beyond far: reached, not passed
  pInfoMng->Reset();
  Recorder r;
  Walk(r, cam);
  const TRenderInfoRec& all = pInfoMng->render.all;
  const TRenderInfoRec& vis = pInfoMng->render.visible;
  EXPECT_EQ(all.frames, 4);  // scene-test, camera, a, b
  EXPECT_EQ(all.objects, 2);
  // Both meshes count here, 12 + 5 faces, but only the first is in view and enters the visible
  // figures.
  EXPECT_EQ(all.faces, 17);
  EXPECT_EQ(all.vertices, 8);
  EXPECT_EQ(vis.objects, 1);
  EXPECT_EQ(vis.faces, 12);
  // Each frame passed to the callback counts once as visible.
  EXPECT_EQ(vis.frames, static_cast<int>(r.names.size()));
}

TEST_F(WalkTest, CallbackAnsweringZeroStopsTheWalk) {
  TFrame* cam = MakeCamera(TVector(0, 0, 0, 1));
  for (const char* n : {"f1", "f2", "f3", "f4"}) Place(n, TVector(0, 0, 10, 1));
  Recorder r;
  r.stopAt = 3;
  pInfoMng->Reset();
  Walk(r, cam);
  EXPECT_EQ(r.names.size(), 3u);
  EXPECT_EQ(pInfoMng->render.visible.frames, 3);
  // Frames after the stop are not even counted as reached. The top frame is one of the three.
  EXPECT_EQ(pInfoMng->render.all.frames, 3);
}

TEST_F(WalkTest, CameraFrameWithoutCameraDoesNothing) {
  TFrame* empty = MakeFrame("no-camera");
  Place("seen", TVector(0, 0, 10, 1));
  Recorder r;
  pInfoMng->Reset();
  // A frame without a camera object and a null frame both end the walk before any frame is
  // counted.
  Walk(r, empty);
  DoEnumVisibleFrames(nullptr, top, &r, 1);
  EXPECT_TRUE(r.names.empty());
  EXPECT_EQ(pInfoMng->render.all.frames, 0);
}

TEST_F(WalkTest, WithoutCullingEveryUnhiddenFrameIsPassed) {
  TFrame* cam = MakeCamera(TVector(0, 0, 0, 1));
  Place("outside", TVector(-50, 0, 10, 1));
  Recorder r;
  // The last argument switches culling off, so the position no longer matters.
  pFrameMng->EnumVisibleFrames(cam, top, &r, 0);
  EXPECT_TRUE(r.Saw("outside"));
}

}  // namespace

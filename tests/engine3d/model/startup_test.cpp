// The scene managers as the library builds them at load, and replacing the root frame.
#include <gtest/gtest.h>

#include <set>

#include "engine3d/model/frame.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/portal.h"
#include "engine3d/model/render.h"
#include "engine3d/model/texture.h"
#include "engine3d/model/visibility.h"

namespace {

// Checks the state of the global scene managers at load and then replaces the root frame. The
// first test expects no render stages, no portals and default render settings, so other tests in
// the same program have to leave the managers that way.
TEST(SceneStart, ManagersExistWithTheirFirstState) {
  TFrame* root = pFrameMng->root;
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->name, "$root");
  EXPECT_EQ(root->parent, nullptr);
  EXPECT_FLOAT_EQ(root->boxMin.x, -kRootExtent);
  EXPECT_FLOAT_EQ(root->boxMax.z, kRootExtent);
  EXPECT_EQ(pFrameMng->GetFrame(0), root);

  ASSERT_NE(pAlphaMng->mesh, nullptr);
  EXPECT_STREQ(pAlphaMng->mesh->name, "$AlphaMesh");
  EXPECT_EQ(pMeshMng->FindMesh("$AlphaMesh"), pAlphaMng->mesh);
  ASSERT_EQ(pAlphaMng->materials.count, TAlphaManager::kMaterials);
  // A set of the pointers shows that no material is used twice; a shared one would give two batch
  // surfaces the same texture.
  std::set<TMaterial*> distinct(pAlphaMng->materials.data, pAlphaMng->materials.data + pAlphaMng->materials.count);
  EXPECT_EQ(distinct.size(), 128u);

  EXPECT_FLOAT_EQ(pRenderMng->detailScale, 1.0f);
  EXPECT_FLOAT_EQ(pRenderMng->maxDistance, -1.0f);
  EXPECT_EQ(pRenderMng->word, -1);
  EXPECT_EQ(pRenderStageMng->GetRenderStageCount(), 0);
  EXPECT_EQ(pPortalMng->portals.count, 0);
}

TEST(SceneStart, ReplacingTheRootAsTheGameDoesAtShutDown) {
  TFrame* old = pFrameMng->root;
  TFrame* child = pFrameMng->CreateFrame("GlobalCollision");
  old->AddChild(child);
  // Counted with the child in place: deleting the root takes the child along, which makes two
  // fewer.
  const int before = pFrameMng->GetFrameCount();
  pFrameMng->DeleteFrame(old, 1);
  EXPECT_EQ(pFrameMng->GetFrameCount(), before - 2);
  EXPECT_EQ(pFrameMng->root, nullptr);  // no dangling root until the new one is set
  EXPECT_EQ(pFrameMng->FrameFind(nullptr, "$root", 0, 0), nullptr);
  TFrame* fresh = pFrameMng->CreateFrame("$root");
  fresh->SetBox(TVector(-kRootExtent, -kRootExtent, -kRootExtent, 1), TVector(kRootExtent, kRootExtent, kRootExtent, 1));
  // The manager does not adopt the new frame by its name; root must be assigned before anything is
  // built under it.
  pFrameMng->root = fresh;
  EXPECT_EQ(pFrameMng->FrameFind(nullptr, "$root", 0, 0), fresh);
  TFrame* f = pFrameMng->CreateFrame("after");
  fresh->AddChild(f);
  EXPECT_FLOAT_EQ(fresh->boxMax.x, kRootExtent);  // the root keeps the bounds it was given
  pFrameMng->DeleteFrame(f, 1);
}

}  // namespace

#include "engine3d/animation/morphing.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine3d/engine_test_support.h"
#include "engine3d/model/mesh.h"

namespace {

// A mesh of n vertices at (i, 0, 0), and a target of the same count moved up by height.
class MorphingTest : public ::testing::Test {
 protected:
  ~MorphingTest() override {
    while (pMorphingMng->morphs.count) {
      delete pMorphingMng->morphs[0];
      pMorphingMng->morphs[0] = pMorphingMng->morphs[--pMorphingMng->morphs.count];
    }
  }
  TMesh* Mesh(const char* name, int n) {
    TMesh* m = pMeshMng->CreateMesh(name);
    m->Init(n, 0, 0);
    for (int i = 0; i < n; ++i) m->vertices[i].position = TVector(float(i), 0, 0, 1), m->vertices[i].normal = TVector(0, 1, 0, 1);
    return m;
  }
  TMeshMorphing* Target(const char* name, int n, float height) {
    TMeshMorphing* t = pMorphingMng->CreateMeshMorphing();
    std::snprintf(t->name, sizeof t->name, "%s", name);
    for (int i = 0; i < n; ++i) t->targets.Add(TVector(float(i), height, 0, 1)), t->second.Add(TVector(1, 0, 0, 1));
    return t;
  }
  void Frame(float delta) {
    pMorphingMng->PrepareUpdate();
    pMorphingMng->Update(delta);
  }
  enginetest::TempFolder folder;
  enginetest::LogCapture log{folder};
};

TEST_F(MorphingTest, IncompatibleTargetIsRefusedWithItsMessage) {
  TMesh* mesh = Mesh("four", 4);
  EXPECT_EQ(pMorphingMng->AddMorphing(mesh, Target("three", 3, 1), 1.0f), nullptr);
  EXPECT_TRUE(log.Contains("TMorphingMng::AddMorphing() error: Mesh source and target incompatible."));
  EXPECT_EQ(pMorphingMng->GetMorphCount(), 0);
  EXPECT_NE(pMorphingMng->AddMorphing(mesh, Target("four", 4, 1), 1.0f), nullptr);
  EXPECT_EQ(pMorphingMng->FindMeshMorphing("four"), pMorphingMng->meshMorphings[pMorphingMng->meshMorphings.count - 1]);
}

TEST_F(MorphingTest, MeshBlendsTowardsTheTargetOverTheDuration) {
  TMesh* mesh = Mesh("blend", 3);
  pMorphingMng->AddMorphing(mesh, Target("up", 3, 4.0f), 2.0f);
  pMorphingMng->PrepareUpdate();
  EXPECT_NE(mesh->flags & kMeshMorphed, 0);
  pMorphingMng->Update(0.5f);
  EXPECT_EQ(mesh->flags & kMeshMorphed, 0);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.y, 1.0f);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.x, 2.0f);
  EXPECT_FLOAT_EQ(mesh->vertices[0].normal.x, 0.25f);
  // Not marked this frame: the mesh keeps its shape while the morph goes on.
  pMorphingMng->Update(0.5f);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.y, 1.0f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.y, 3.0f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.y, 4.0f);
  EXPECT_EQ(pMorphingMng->GetMorphCount(), 1);  // at its duration, not past it
  Frame(0.1f);
  EXPECT_EQ(pMorphingMng->GetMorphCount(), 0);
  EXPECT_FLOAT_EQ(mesh->vertices[2].position.y, 4.0f);  // the end shape stays
}

TEST_F(MorphingTest, MorphsOfOneMeshAddUp) {
  TMesh* mesh = Mesh("both", 2);
  pMorphingMng->AddMorphing(mesh, Target("up", 2, 2.0f), 1.0f);
  TMorphing* second = pMorphingMng->AddMorphing(mesh, Target("down", 2, -1.0f), 1.0f, 0.0f, 0.5f);
  Frame(0.5f);
  // 0.5 of +2 and 0.25 of -1, both from the shape before either began.
  EXPECT_FLOAT_EQ(mesh->vertices[1].position.y, 1.0f - 0.25f);
  EXPECT_FLOAT_EQ(second->Weight(), 0.25f);
}

TEST_F(MorphingTest, AFinishedMorphIsReplacedByTheLast) {
  TMesh* a = Mesh("a", 1);
  TMesh* b = Mesh("b", 1);
  TMesh* c = Mesh("c", 1);
  TMesh* d = Mesh("d", 1);
  TMorphing* m1 = pMorphingMng->AddMorphing(a, Target("ta", 1, 1), 1.0f);
  TMorphing* m2 = pMorphingMng->AddMorphing(b, Target("tb", 1, 1), 3.0f);
  TMorphing* m3 = pMorphingMng->AddMorphing(c, Target("tc", 1, 1), 1.0f);
  TMorphing* m4 = pMorphingMng->AddMorphing(d, Target("td", 1, 1), 2.0f);
  Frame(1.5f);
  // m1 goes and the last, m4, fills index 0 and is looked at there (it lives); m2 lives; m3 goes
  // as the last one.
  ASSERT_EQ(pMorphingMng->GetMorphCount(), 2);
  EXPECT_EQ(pMorphingMng->morphs[0], m4);
  EXPECT_EQ(pMorphingMng->morphs[1], m2);
  (void)m1, (void)m3;
  Frame(1.0f);
  ASSERT_EQ(pMorphingMng->GetMorphCount(), 1);
  EXPECT_EQ(pMorphingMng->morphs[0], m2);
}

TEST(MorphingMngTest, DestructorReleasesMorphsAndTargetsOwnerAware) {
  auto* manager = new TMorphingMng;
  TMeshMorphing* kept = manager->CreateMeshMorphing();
  TMeshMorphing* gone = manager->CreateMeshMorphing();
  kept->targets.Add(TVector(1, 2, 3, 1));
  __instance__(kept);  // a second owner
  ASSERT_EQ(__getinstancecount__(kept), 1);
  (void)gone;
  delete manager;
  EXPECT_EQ(__getinstancecount__(kept), 0);  // one owner left: still whole
  EXPECT_EQ(kept->targets.Count(), 1);
  delete kept;
}

}  // namespace

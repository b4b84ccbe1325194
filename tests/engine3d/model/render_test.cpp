// Levels of detail, render stages and the batching of the alpha pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/model/render.h"
#include "engine3d/model/texture.h"
#include "scene_test_support.h"

using scenetest::Draws;
using scenetest::DrawnNames;
using scenetest::RecordingMesh;

namespace {

using Names = std::vector<std::string>;

// Covers the path from choosing a level of detail to drawing. RenderFrames and CheckVisibility
// pick each instance's draw mesh by distance, a render stage draws the opaque ones and queues the
// transparent ones, and the alpha manager later draws its queue from far to near, merging
// particles into one batch mesh. Recording meshes and stages write to the shared Draws list, so
// its order shows what was drawn when. The managers are global, so what a test changes on them has
// to be put back.
class RenderTest : public scenetest::SceneTest {
 protected:
  // The cases change these two settings on the shared manager; without the reset they would carry
  // over into later tests.
  void TearDown() override {
    pRenderMng->detailScale = 1.0f;
    pRenderMng->maxDistance = -1.0f;
    scenetest::SceneTest::TearDown();
  }
};

TEST_F(RenderTest, LevelOfDetailByDistance) {
  // At scale 1, distance 20 selects the first lower mesh; scale 2 keeps the full mesh there, as at
  // distance 10. A maximum distance of 50 makes 60 count as far beyond the chain.
  struct Case {
    float scale, maxDistance, distance;
    int lowerMeshes;
    bool vanish;
    const char* drawn;  // null: nothing
  } cases[] = {
      {1, -1, 20, 2, false, "lod1"},
      {2, -1, 20, 2, false, "own"},
      {1, -1, 10, 2, false, "own"},
      {1, -1, 40, 2, false, "lod2"},
      {1, -1, 120, 2, false, "lod2"},  // level 5, the chain ends at its last mesh
      {1, 50, 60, 1, true, nullptr},   // level 6 beyond the chain with 0x100
      {1, 50, 60, 1, false, "lod1"},
      {1, -1, 120, 5, true, "lod5"},   // the chain is long enough: no vanishing
  };
  for (const Case& c : cases) {
    Draws().clear();
    pRenderMng->detailScale = c.scale;
    pRenderMng->maxDistance = c.maxDistance;
    MakeCamera(TVector(0, 0, 0, 1));
    TFrame* f = MakeFrame("thing");
    f->SetPos(TVector(0, 0, c.distance, 1));
    TMeshInstance* inst = MakeInstance(f, "own");
    // With this flag a mesh whose chain is too short for the level is not drawn; without it the
    // last mesh of the chain stands.
    if (c.vanish) inst->mesh->flags |= kMeshVanishBeyondLod;
    std::vector<RecordingMesh*> chain;
    TMesh* last = inst->mesh;
    for (int i = 1; i <= c.lowerMeshes; ++i) {
      chain.push_back(new RecordingMesh(("lod" + std::to_string(i)).c_str()));
      last->lowerDetail = chain.back();
      last = chain.back();
    }
    pRenderMng->RenderFrames(top, 0);
    EXPECT_EQ(DrawnNames(), c.drawn ? Names{c.drawn} : Names{}) << c.distance << " " << c.scale;
    // The instance is marked as reached even when the level of detail leaves nothing to draw.
    EXPECT_TRUE(inst->flags & kInstanceReached);
    EXPECT_EQ(pRenderMng->mode, 0);
    // The frames go first, so that no instance is left with a link to a deleted lower mesh. The
    // test deletes the chain itself, then makes a new top frame for the next case and for
    // TearDown.
    pFrameMng->DeleteFrame(top, 1);
    for (RecordingMesh* m : chain) delete m;
    top = pFrameMng->CreateFrame("scene-test");
    pFrameMng->root->AddChild(top);
  }
}

TEST_F(RenderTest, DistanceFromTheGrandparentAndCheckingWithoutDrawing) {
  MakeCamera(TVector(0, 0, 0, 1));
  TFrame* gp = MakeFrame("grandparent");
  TFrame* p = MakeFrame("parent", gp);
  TFrame* f = MakeFrame("part", p);
  f->SetPos(TVector(0, 0, 200, 1));  // far itself, but measured from the grandparent at 0
  TMeshInstance* inst = MakeInstance(f, "own");
  RecordingMesh lower("lower");
  inst->mesh->lowerDetail = &lower;
  inst->flags |= kInstanceLodFromGrandparent;
  // Makes the same choice as rendering and stores it in drawMesh, but draws nothing.
  pRenderMng->CheckVisibility(top, 0);
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(pRenderMng->mode, 1);
  EXPECT_EQ(inst->drawMesh, inst->mesh);
  EXPECT_TRUE(inst->flags & kInstanceReached);
  // Now the frame's own distance of 200 counts, and the lower mesh is chosen.
  inst->flags &= ~kInstanceLodFromGrandparent;
  pRenderMng->CheckVisibility(top, 0);
  EXPECT_EQ(inst->drawMesh, &lower);
  // The lower mesh lives on the stack, while the instance stays until TearDown, so the link is cut
  // here.
  inst->mesh->lowerDetail = nullptr;
}

class RecordingStage : public TRenderStage {
 public:
  explicit RecordingStage(const char* n) : TRenderStage(n) {}
  int BeginStage() override { return Mark("begin"), 1; }
  int EndStage() override { return Mark("end"), 2; }
  // Stage marks share one list with the mesh draws, so a single comparison checks that the draws
  // fall between begin and end.
  void Mark(const char* what) { Draws().push_back({std::string(what) + ":" + name, TMatrix(1.0f), 0, 0}); }
};

struct Hooks : TMeshMethods {};

TEST_F(RenderTest, StageDrawsReachedMeshesAndQueuesTransparentOnes) {
  RecordingStage stage("solid");
  TFrame* a = MakeFrame("a");
  TFrame* b = MakeFrame("b");
  TFrame* c = MakeFrame("c");
  c->SetPos(TVector(0, 0, 7, 1));
  TMeshInstance* ia = MakeInstance(a, "opaque");
  TMeshInstance* ib = MakeInstance(b, "unreached");
  TMeshInstance* ic = MakeInstance(c, "glass");
  ic->drawMesh->transparent = 1;
  Hooks hooks;
  // The empty hooks object serves only as an address that can be recognized on the draw mesh after
  // rendering.
  ia->methods = &hooks;
  stage.AddFrames(top, 1);
  EXPECT_EQ(stage.meshes.count, 3);
  EXPECT_EQ(a->GetLinkCount(), 1);
  // Only a and c are marked. Render(1) skips b, draws a and queues c, whose draw mesh is
  // transparent.
  ia->flags |= kInstanceReached;
  ic->flags |= kInstanceReached;
  pAlphaMng->ResetAlpha();
  // The result combines the 1 from BeginStage and the 2 from EndStage.
  EXPECT_EQ(stage.Render(1), 3);
  EXPECT_EQ(DrawnNames(), (Names{"begin:solid", "opaque", "end:solid"}));
  EXPECT_EQ(ia->drawMesh->methods, &hooks);
  ASSERT_EQ(stage.alphas.count, 1);
  ASSERT_EQ(pAlphaMng->items.count, 1);
  // The queued record carries the instance, frame and stage, so the alpha pass can draw the mesh
  // later without the stage's list.
  TAlpha* rec = pAlphaMng->items[0];
  EXPECT_EQ(rec->kind, TAlpha::kStageMesh);
  EXPECT_EQ(rec->instance, ic);
  EXPECT_EQ(rec->frame, c);
  EXPECT_EQ(rec->stage, &stage);
  EXPECT_FLOAT_EQ(rec->position.z, 7.0f);
  EXPECT_FLOAT_EQ(rec->boxMax.x, 1.0f);

  Draws().clear();
  stage.Render(0);  // every registered instance with a draw mesh, in registration order
  // The reached mark is ignored now. The frame walk registered b before a, hence the order, and
  // the transparent mesh is still queued, not drawn.
  EXPECT_EQ(DrawnNames(), (Names{"begin:solid", "unreached", "opaque", "end:solid"}));
  pAlphaMng->ResetAlpha();
  pRenderStageMng->Add(&stage);
  // Update empties the list of queued records in the stage, which Render(0) filled again.
  pRenderStageMng->Update();
  EXPECT_EQ(stage.alphas.count, 0);

  TFrameLink* registration = b->GetLink(0);
  ASSERT_NE(registration, nullptr);
  stage.DeleteMesh(ib);
  EXPECT_EQ(stage.meshes.count, 2);
  EXPECT_EQ(b->GetLinkCount(), 0);
  EXPECT_LT(__getinstancecount__(registration), 0);  // released, not left behind
  pFrameMng->DeleteFrame(a, 1);  // the frame's links leave the stage with it
  EXPECT_EQ(stage.meshes.count, 1);
  stage.DeleteFrames(top, 1);
  EXPECT_EQ(stage.meshes.count, 0);
  // The stage is a local object, so the global manager must forget it before the test returns.
  pRenderStageMng->stages.Clear();
}

TEST_F(RenderTest, StageManagerOrderLookupAndSkipping) {
  RecordingStage first("first"), second("second"), skipped("skipped");
  skipped.flags |= kStageSkipped;
  pRenderStageMng->Add(&first);
  pRenderStageMng->Add(&second);
  pRenderStageMng->Add(&skipped);
  pRenderStageMng->ChangePriority(&second, -10);
  pRenderStageMng->ChangePriority(0, 99);
  // An index out of range is ignored and changes no stage.
  pRenderStageMng->ChangePriority(57, 1);  // no such index
  EXPECT_EQ(second.priority, -10);
  EXPECT_EQ(first.priority, 99);
  EXPECT_EQ(pRenderStageMng->Find("second"), &second);
  EXPECT_EQ(pRenderStageMng->Find("Second"), nullptr);
  pRenderStageMng->Render();
  // The stage at priority 99 comes before the one at -10. The skipped stage leaves neither mark,
  // yet it still counts as registered.
  EXPECT_EQ(DrawnNames(), (Names{"begin:first", "end:first", "begin:second", "end:second"}));
  EXPECT_EQ(pRenderStageMng->GetRenderStageCount(), 3);
  pRenderStageMng->stages.Clear();
}

class Particle : public TAlpha {
 public:
  Particle(TTexture* t, float z) {
    kind = 1;
    texture = t;
    position = TVector(0, 0, z, 1);
  }
  void CreateMesh(TChangeMesh* mesh) override {
    // The batch may already hold other particles, so the face indices start at the current count:
    // a third particle uses vertices 6, 7 and 8.
    const int base = mesh->vertexCount;
    for (int i = 0; i < 3; ++i) mesh->AddVertex(TVector(0, 0, position.z, 1), TVector(0, 0, 1, 0));
    mesh->AddFace(base, base + 1, base + 2);
  }
};

class AlphaTest : public RenderTest {
 protected:
  // Puts a recording mesh in place of the manager's own batch mesh, so that batch draws appear in
  // the Draws list.
  void SetUp() override {
    RenderTest::SetUp();
    saved = pAlphaMng->mesh;
    pAlphaMng->mesh = &batch;
    pAlphaMng->ResetAlpha();
    MakeCamera(TVector(0, 0, 0, 1));
  }
  // The order matters: the manager gets its own mesh back before batch is destroyed, and the queue
  // is emptied before the particles it points to are deleted.
  void TearDown() override {
    pAlphaMng->mesh = saved;
    pAlphaMng->ResetAlpha();
    for (Particle* p : particles) delete p;
    RenderTest::TearDown();
  }
  void AddParticle(TTexture* t, float z) {
    particles.push_back(new Particle(t, z));
    pAlphaMng->Add(particles.back());
  }
  // Gives one entry for each time the batch was drawn, holding its surface count at that moment.
  std::vector<int> BatchSurfaces() const {
    std::vector<int> s;
    for (const auto& d : Draws())
      if (d.mesh == "$batch") s.push_back(d.surfaces);
    return s;
  }

  RecordingMesh batch{"$batch"};
  TChangeMesh* saved = nullptr;
  std::vector<Particle*> particles;
  // These are only distinct addresses to compare; no texture exists there, so nothing may follow
  // the pointers.
  TTexture* const t1 = reinterpret_cast<TTexture*>(0x1000);
  TTexture* const t2 = reinterpret_cast<TTexture*>(0x2000);
};

TEST_F(AlphaTest, OneSurfacePerRunOfEqualTextures) {
  // Sorted far to near, the textures run t1, t1, t2: two surfaces, and three particles of three
  // vertices make nine. Surface i uses material i.
  AddParticle(t1, 30);
  AddParticle(t1, 20);
  AddParticle(t2, 10);
  pAlphaMng->Render();
  EXPECT_EQ(BatchSurfaces(), (std::vector<int>{2}));
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0].vertices, 9);
  EXPECT_EQ(pAlphaMng->materials[0]->texture, t1);
  EXPECT_EQ(pAlphaMng->materials[1]->texture, t2);
  EXPECT_NE(pAlphaMng->materials[0], pAlphaMng->materials[1]);
  EXPECT_STREQ(pAlphaMng->materials[127]->name, "$Material");
  // The batch is emptied once drawn, ready for the next run.
  EXPECT_EQ(batch.vertexCount, 0);
  EXPECT_TRUE(batch.flags & kMeshCopied);
}

TEST_F(AlphaTest, FarToNearWithAStageMeshSplittingTheBatch) {
  RecordingStage stage("glass");
  TFrame* f = MakeFrame("pane");
  f->SetPos(TVector(0, 0, 20, 1));
  TMeshInstance* inst = MakeInstance(f, "pane-mesh", scenetest::Box(0, 0, 0, 0, 0, 0));
  // The kind is left at its default, and the record is drawn as a stage mesh.
  TAlpha pane;
  pane.instance = inst;
  pane.frame = f;
  pane.stage = &stage;
  pane.position = f->GetPos();
  AddParticle(t1, 10);  // added first, drawn last: nearest
  pAlphaMng->Add(&pane);
  AddParticle(t1, 30);
  pAlphaMng->Render();
  // The pane at 20 lies between the particles at 30 and 10. What is batched so far must be drawn
  // before it, or the near particle would be blended too early.
  EXPECT_EQ(DrawnNames(), (Names{"$batch", "begin:glass", "pane-mesh", "end:glass", "$batch"}));
  EXPECT_EQ(BatchSurfaces(), (std::vector<int>{1, 1}));
}

TEST_F(AlphaTest, AtMost128SurfacesPerBatch) {
  // Alternating textures prevent merging, and the falling distances keep them alternating after
  // the sort. So 130 particles need 130 surfaces: a full batch of 128, then 2.
  for (int i = 0; i < 130; ++i) AddParticle(i % 2 ? t2 : t1, 200.0f - i);
  pAlphaMng->Render();
  EXPECT_EQ(BatchSurfaces(), (std::vector<int>{128, 2}));
}

TEST_F(AlphaTest, NothingQueuedDrawsNothing) {
  pAlphaMng->Render();
  // Not even an empty batch mesh is submitted.
  EXPECT_TRUE(Draws().empty());
}

}  // namespace

// Meshes, growable meshes, coordinate sets and mesh instances with their manager.
#include <gtest/gtest.h>

#include <vector>

#include "engine3d/model/mesh.h"
#include "engine3d/model/texture.h"
#include "scene_test_support.h"
#include "tests/engine3d/engine_test_support.h"

using scenetest::RecordingMesh;

namespace {

// Exercises growable meshes, resizing and copying of plain meshes, the coordinate sets that Update
// makes, and mesh instances with their manager. The mesh tests build their objects directly;
// Update reads them along one path, from surface to material to shader stage or texture, and the
// fakes below fill in the ends of that path. The instance tests work on the global managers
// through the SceneTest fixture, so they compare counts with a value taken at the start and delete
// what the fixture's frame tree does not own.
class FakeStage final : public TShaderStage {
 public:
  void SetMode(int m) override { mode = m; }
};

class FakeShader : public TShader {
 public:
  // Makes one stage for each scale, so the length of the list is the stage count and entry i is
  // the factor for coordinate set i.
  explicit FakeShader(std::vector<float> scales) {
    for (float s : scales) {
      stages.emplace_back();
      stages.back().coordinateScale = s;
    }
  }
  TShaderStage* AddStage() override { return nullptr; }
  int GetPassCount() override { return 1; }
  int BeginPass(int) override { return 0; }
  int EndPass(int) override { return 0; }
  int GetStageCount() override { return static_cast<int>(stages.size()); }
  // Points into the vector, which is filled in the constructor only; adding stages later could
  // move them and leave earlier pointers dangling.
  TShaderStage* GetStage(int i) override { return &stages[i]; }
  std::vector<FakeStage> stages;
};

class FakeMaterial : public TMaterial {
 public:
  int Apply(int, int) override { return 0; }
};

class FakeTexture : public TTexture {
 public:
  int Load() override { return 0; }
  int Unload() override { return 0; }
  int Restore() override { return 0; }
  int Invalidate() override { return 0; }
  int Activate(int) override { return 0; }
};

// Builds a point (w is 1) with coordinates in the first set only, so a test that finds values in
// uv[1] to uv[3] knows Update put them there.
TVertex At(float x, float y, float z, float u = 0, float v = 0) {
  TVertex vx{};
  vx.position = TVector(x, y, z, 1);
  vx.uv[0] = TUV(u, v);
  return vx;
}

// AddVertex grows the arrays when the count plus 3 reaches the capacity. With room for 10, the
// first seven adds leave it alone and the eighth, made at count 7, raises it to 21.
TEST(GrowableMesh, VertexCapacityGrowsWhenThreeSlotsRemain) {
  RecordingMesh m("grow");
  m.Init(10, 0, 0);
  // Init alone leaves the mesh with its vertices already counted; Start sets the count to 0 and
  // keeps the capacity, so that AddVertex fills from the first slot.
  m.Start();
  EXPECT_EQ(m.vertexCapacity, 10);
  EXPECT_EQ(m.vertexCount, 0);
  for (int i = 0; i < 7; ++i) m.AddVertex(At(static_cast<float>(i), 0, 0));
  EXPECT_EQ(m.vertexCapacity, 10);
  m.AddVertex(At(7, 0, 0));  // 7 + 3 reaches 10
  EXPECT_EQ(m.vertexCapacity, 21);
  EXPECT_EQ(m.vertexCount, 8);
  // The positions are read back after the growth to show that the earlier vertices moved into the
  // larger array.
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(m.vertices[i].position.x, static_cast<float>(i));
  // The third vector gives the texture coordinates: x and y become u and v. The two 9s must not
  // show up in the first set.
  m.AddVertex(TVector(1, 2, 3, 1), TVector(0, 1, 0, 0), TVector(0.25f, 0.5f, 9, 9));
  EXPECT_FLOAT_EQ(m.vertices[8].uv[0].u, 0.25f);
  EXPECT_FLOAT_EQ(m.vertices[8].uv[0].v, 0.5f);
  // Restart empties the mesh for refilling but keeps the grown arrays, so the capacity stays at
  // 21.
  m.Restart();
  EXPECT_EQ(m.vertexCount, 0);
  EXPECT_EQ(m.vertexCapacity, 21);
}

TEST(GrowableMesh, FacesAndSurfaces) {
  RecordingMesh m("faces");
  FakeMaterial a, b;
  // Vertices and faces added from here belong to this surface until the next CreateSurface. The
  // second surface therefore starts at face 4 and vertex 6, the totals reached by then.
  m.CreateSurface(&a, 3);
  for (int i = 0; i < 6; ++i) m.AddVertex(At(0, 0, 0));
  for (int i = 0; i < 4; ++i) m.AddFace(i, i + 1, 70000);
  m.CreateSurface(&b, 0);
  m.AddVertex(At(0, 0, 0));
  m.AddFace(6, 6, 6);
  m.CloseSurface();
  ASSERT_EQ(m.surfaceCount, 2);
  EXPECT_EQ(m.surfaces[0].material, &a);
  EXPECT_EQ(m.surfaces[0].kind, 3);
  EXPECT_EQ(m.surfaces[0].faceCount, 4);
  EXPECT_EQ(m.surfaces[0].vertexCount, 6);
  EXPECT_EQ(m.surfaces[1].firstFace, 4);
  EXPECT_EQ(m.surfaces[1].firstVertex, 6);
  EXPECT_EQ(m.surfaces[1].faceCount, 1);
  // Face indices are stored in 16 bits, so 70000 wraps to 70000 - 65536 = 4464.
  EXPECT_EQ(m.faces[0].c, static_cast<uint16_t>(70000 & 0xFFFF));
  EXPECT_GE(m.faceCapacity, 5);
  TSurface extra;
  extra.kind = 9;
  m.AddSurface(extra);
  EXPECT_EQ(m.surfaceCount, 3);
  EXPECT_EQ(m.surfaces[2].kind, 9);
  // Looks at the first surface again, because adding one may have moved the array.
  EXPECT_EQ(m.surfaces[0].material, &a);
}

// The source holds one vertex in room for eight. A copy that allocated for the count but took over
// the capacity would write past its array on the next adds, since no growth would be triggered:
// the fourth add sees 4 + 3 = 7, still below 8.
TEST(GrowableMesh, CopyGivesArraysAsLargeAsTheCapacities) {
  RecordingMesh src("src");
  src.Init(8, 8, 2);
  src.Start();
  src.AddVertex(At(1, 1, 1));
  RecordingMesh copy("copy");
  copy.Copy(&src);
  EXPECT_EQ(copy.vertexCapacity, 8);
  EXPECT_EQ(copy.vertexCount, 1);
  for (int i = 0; i < 4; ++i) copy.AddVertex(At(2, 2, 2));  // within the copied capacity
  for (int i = 0; i < 7; ++i) copy.AddFace(0, 0, 0);
  EXPECT_EQ(copy.vertexCount, 5);
  EXPECT_FLOAT_EQ(copy.vertices[0].position.x, 1.0f);
  EXPECT_TRUE(copy.flags & kMeshCopied);
}

TEST(Mesh, ResizingKeepsTheSmallerPartAndBoundsFollowTheVertices) {
  RecordingMesh m("m");
  // A mesh without vertices gets a box that is the single point at the origin, not an inverted or
  // unset one.
  m.UpdateBounds();
  EXPECT_TRUE(m.boxMin == TVector(0, 0, 0, 1));
  // Without Start, the one vertex from Init is counted already, so its slot can be written
  // directly.
  m.Init(1, 1, 1);
  m.vertices[0] = At(1, 2, 3);
  m.UpdateBounds();
  EXPECT_TRUE(m.boxMin == TVector(1, 2, 3, 1));
  EXPECT_TRUE(m.boxMax == TVector(1, 2, 3, 1));
  // Growing keeps vertex 0. The two new slots are filled before UpdateBounds, which runs over each
  // counted vertex.
  m.ReInit(3, 1, 1);
  EXPECT_FLOAT_EQ(m.vertices[0].position.z, 3.0f);
  m.vertices[1] = At(-1, 5, 0);
  m.vertices[2] = At(0, 0, 9);
  m.UpdateBounds();
  // The box is taken axis by axis: x runs over 1, -1, 0, y over 2, 5, 0 and z over 3, 0, 9.
  // Neither corner has to be a vertex.
  EXPECT_TRUE(m.boxMin == TVector(-1, 0, 0, 1));
  EXPECT_TRUE(m.boxMax == TVector(1, 5, 9, 1));
  // Each array is resized by itself: vertices shrink from 3 to 2 while faces and surfaces grow.
  // Added surfaces start with a null material.
  m.ReInit(2, 4, 3);
  EXPECT_EQ(m.vertexCount, 2);
  EXPECT_EQ(m.faceCount, 4);
  EXPECT_FLOAT_EQ(m.vertices[1].position.x, -1.0f);
  EXPECT_EQ(m.surfaces[2].material, nullptr);
  m.Clear();
  EXPECT_EQ(m.vertices, nullptr);
  EXPECT_EQ(m.surfaceCount, 0);
}

TEST(Mesh, CopySharesTheSoftBindAndOwnsItsArrays) {
  RecordingMesh src("src");
  src.Init(2, 1, 1);
  src.vertices[1] = At(4, 0, 0);
  // The link to the lower detail is copied as a bare pointer, so the copy must hold this same
  // address.
  src.lowerDetail = &src;
  src.params[2] = 7;
  // The instance count is the number of owners beyond the first: 0 for the source alone, 1 once
  // the copy shares the object, and 0 again when the copy is deleted.
  src.softBind = new TSoftBind;
  // Made on the heap so that the copy can be destroyed before the last check on the shared object.
  auto* copy = new RecordingMesh("copy");
  copy->Copy(&src);
  EXPECT_STREQ(copy->name, "src");
  EXPECT_EQ(copy->softBind, src.softBind);
  EXPECT_EQ(__getinstancecount__(src.softBind), 1);
  EXPECT_NE(copy->vertices, src.vertices);
  EXPECT_FLOAT_EQ(copy->vertices[1].position.x, 4.0f);
  EXPECT_EQ(copy->lowerDetail, &src);
  EXPECT_EQ(copy->params[2], 7);
  delete copy;
  EXPECT_EQ(__getinstancecount__(src.softBind), 0);
}

TEST(Mesh, UpdateMakesScaledCoordinateSetsOnce) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  RecordingMesh m("uv");
  m.Init(2, 0, 1);
  m.vertices[0] = At(0, 0, 0, 1, 2);
  m.vertices[1] = At(0, 0, 0, 0.5f, 0.25f);
  // Two stages call for two sets. Stage 1 has factor 2, so set 1 is set 0 times 2: (1, 2) becomes
  // (2, 4).
  FakeShader shader({0.0f, 2.0f});
  FakeMaterial mat;
  mat.shader = &shader;
  m.surfaces[0].material = &mat;
  m.Update();
  EXPECT_EQ(m.uvSets, 2);
  EXPECT_TRUE(m.vertices[0].uv[1] == TUV(2, 4));
  EXPECT_TRUE(m.vertices[1].uv[1] == TUV(1, 0.5f));
  // A set is computed only when it is missing. After this change the second Update leaves (2, 4)
  // and does not produce (3, 6).
  shader.stages[1].coordinateScale = 3.0f;
  m.Update();  // the set exists already
  EXPECT_TRUE(m.vertices[0].uv[1] == TUV(2, 4));
  EXPECT_EQ(log.Text().find("uv factor"), std::string::npos);
  EXPECT_FALSE(m.transparent);
}

TEST(Mesh, UpdateWarnsOnDisagreeingFactorsAndStopsAtFourSets) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  RecordingMesh m("uv");
  m.Init(1, 0, 2);
  m.vertices[0] = At(0, 0, 0, 1, 1);
  // The shaders disagree on stage 1, 2 against 5, which causes the warning. The second surface
  // comes later, so (1, 1) becomes (5, 5).
  FakeShader first({0, 2, 0, 0, 0, 0}), second({0, 5});
  FakeMaterial a, b;
  a.shader = &first, b.shader = &second;
  m.surfaces[0].material = &a;
  m.surfaces[1].material = &b;
  m.Update();
  EXPECT_TRUE(log.Contains("Warning: TMesh.Update uv factor changed."));
  EXPECT_EQ(m.uvSets, 4);  // six stages, but a vertex has four sets
  EXPECT_TRUE(m.vertices[0].uv[1] == TUV(5, 5));  // the last factor seen wins
  // Stage 3 has factor 0, which means unscaled: the set repeats set 0 and is not multiplied down
  // to (0, 0).
  EXPECT_TRUE(m.vertices[0].uv[3] == TUV(1, 1));
}

// Either alpha is enough to make the mesh transparent. The last case shows that merely having a
// texture is not.
TEST(Mesh, TransparentFromMaterialAlphaOrTextureAlpha) {
  struct Case {
    int materialAlpha;
    int textureAlpha;
    bool withTexture;
    int expected;
  } cases[] = {{0, 0, false, 0}, {1, 0, false, 1}, {0, 1, true, 1}, {0, 0, true, 0}};
  for (const Case& c : cases) {
    RecordingMesh m("t");
    // One surface and no vertices will do, because the answer comes from the surface materials.
    m.Init(0, 0, 1);
    FakeMaterial mat;
    FakeTexture tex;
    mat.alpha = static_cast<uint8_t>(c.materialAlpha);
    tex.alphaKind = c.textureAlpha;
    if (c.withTexture) mat.texture = &tex;
    m.surfaces[0].material = &mat;
    m.Update();
    EXPECT_EQ(m.transparent, c.expected);
  }
}

TEST(TexCoord, Operations) {
  EXPECT_TRUE(TUV(1, 2) == TUV(1, 2));
  EXPECT_FALSE(TUV(1, 2) == TUV(2, 2));
  EXPECT_TRUE(TUV(1, 2) * 2 == TUV(2, 4));
  EXPECT_TRUE(TUV(1, 2) / 2 == TUV(0.5f, 1));
  TUV t(0, 0);
  // Assigning a vector takes x and y and drops z and w.
  t = TVector(3, 4, 5, 6);
  EXPECT_TRUE(t == TUV(3, 4));
}

class InstanceTest : public scenetest::SceneTest {};

// By default Duplicate shares the mesh and adds an owner; with the flag set below on the mesh, the
// duplicate gets a mesh of its own.
TEST_F(InstanceTest, DuplicateSharesOrCopiesTheMesh) {
  TFrame* f = MakeFrame("f");
  TMeshInstance* inst = MakeInstance(f, "shared");
  auto* copy = static_cast<TMeshInstance*>(inst->Duplicate());
  EXPECT_EQ(copy->mesh, inst->mesh);
  EXPECT_EQ(__getinstancecount__(inst->mesh), 1);
  // A duplicate belongs to no frame, so deleting the frame tree will not remove it and the test
  // has to.
  EXPECT_EQ(copy->frame, nullptr);
  delete copy;  // drops its owner share only
  EXPECT_EQ(__getinstancecount__(inst->mesh), 0);

  inst->mesh->flags |= kMeshCopyOnDuplicate2;
  inst->mesh->Init(3, 1, 0);
  auto* own = static_cast<TMeshInstance*>(inst->Duplicate());
  EXPECT_NE(own->mesh, inst->mesh);
  EXPECT_STREQ(own->mesh->name, "shared");  // Copy takes the source's names
  EXPECT_EQ(own->mesh->vertexCount, 3);
  // Both meshes now carry this name, and the lookup by name answers with the copy.
  EXPECT_EQ(pMeshMng->FindMesh("shared"), own->mesh);
  delete own;
}

TEST_F(InstanceTest, DeleteMeshInstanceKeepsTheOtherEntries) {
  // The manager is shared by the whole test program, so the counts are checked relative to this
  // one.
  const int before = pMeshMng->GetMeshInstanceCount();
  TFrame* f = MakeFrame("f");
  TMeshInstance* a = MakeInstance(f, "a");
  TMeshInstance* b = pMeshMng->CreateMeshInstance(new RecordingMesh("b"));
  TMeshInstance* c = pMeshMng->CreateMeshInstance(new RecordingMesh("c"));
  EXPECT_EQ(pMeshMng->GetMeshInstanceCount(), before + 3);
  // A null instance is refused with 2; the other calls here answer 0, even for an instance that is
  // not listed.
  EXPECT_EQ(pMeshMng->DeleteMeshInstance(nullptr, 1), 2);
  EXPECT_EQ(pMeshMng->DeleteMeshInstance(b, 1), 0);  // released: its destructor comes back
  EXPECT_EQ(pMeshMng->GetMeshInstanceCount(), before + 2);
  bool sawA = false, sawC = false;
  // Only membership is checked, so the order of the remaining entries is left open.
  for (int i = 0; i < pMeshMng->GetMeshInstanceCount(); ++i) {
    sawA |= pMeshMng->GetMeshInstance(i) == a;
    sawC |= pMeshMng->GetMeshInstance(i) == c;
  }
  EXPECT_TRUE(sawA && sawC);
  // With 0 as second argument the object itself survives, without its mesh, and the caller still
  // has to delete it.
  EXPECT_EQ(pMeshMng->DeleteMeshInstance(c, 0), 0);  // leaves the list, mesh released
  EXPECT_EQ(c->mesh, nullptr);
  EXPECT_EQ(pMeshMng->GetMeshInstanceCount(), before + 1);
  EXPECT_EQ(pMeshMng->DeleteMeshInstance(c, 1), 0);  // not listed any more: still answers 0
  delete c;
  pFrameMng->DeleteFrame(f, 1);  // releases a, which leaves the list
  EXPECT_EQ(pMeshMng->GetMeshInstanceCount(), before);
}

TEST_F(InstanceTest, NewFrameResetsTheDrawMeshAndTheReachedMark) {
  TFrame* f = MakeFrame("f");
  TMeshInstance* inst = MakeInstance(f, "m");
  TMesh* created = pMeshMng->CreateMesh("listed");
  created->flags |= kMeshDrawn;
  // Spoils the state left by an earlier frame, so that NewFrame has something to put right: the
  // draw mesh goes back to the full mesh and both marks are cleared.
  inst->drawMesh = nullptr;
  inst->flags |= kInstanceReached;
  pMeshMng->NewFrame();
  EXPECT_EQ(inst->drawMesh, inst->mesh);
  EXPECT_FALSE(inst->flags & kInstanceReached);
  EXPECT_FALSE(created->flags & kMeshDrawn);
  TBox box;
  inst->GetBounds(&box);
  EXPECT_TRUE(box.max == TVector(1, 1, 1, 1));
  // Taken before the deletion, because DeleteMesh answers with the index the mesh had, and with -1
  // once it is no longer listed.
  const int index = pMeshMng->GetMeshCount() - 1;  // the last mesh made
  EXPECT_EQ(pMeshMng->GetMesh(index), created);
  EXPECT_EQ(pMeshMng->DeleteMesh(created, 1), index);  // the former index
  EXPECT_EQ(pMeshMng->DeleteMesh(created, 1), -1);
}

}  // namespace

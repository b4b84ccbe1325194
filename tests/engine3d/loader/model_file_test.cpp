/*
 * Checks the model loader by composing files in memory, writing them to a temporary folder and
 * loading them under a fresh target frame. Results are read back from the scene graph, the global
 * managers and the log. The return values matter throughout: 0 for a load that went through, 1 for
 * a file that cannot be opened and 2 for wrong or damaged content. The managers are shared by all
 * tests, so counts are compared with those taken before a load and mesh names differ from test to
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/animation/morphing.h"
#include "engine3d/animation/skeleton.h"
#include "engine3d/dynamics/collision.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/device.h"
#include "engine3d/model/mesh.h"
#include "engine3d/model/portal.h"
#include "engine3d/model/texture.h"
#include "tests/engine3d/engine_test_support.h"
#include "tests/engine3d/loader/loader_files.h"

using namespace loadertest;

namespace {

// A file with a chunk of every kind and a mesh with a soft bind and a lower-detail mesh.
Bytes FullFile() {
  MeshLayout lod;
  MeshLayout m;
  // The flags announce what follows the mesh record: 0x20 a soft-bind block and 0x40 a
  // lower-detail mesh, in this order. The bits 0x400000 and 0x10 add no data and are checked after
  // loading through the cull mode and the collision flags.
  m.flags = 0x40 | 0x20 | 0x400000 | 0x10;
  Bytes record = MeshRecord(m);
  // The 9 is the first header word that the test reads back, and the 1 before the padding is the
  // number of weights. The last 56 bytes hold that single, zeroed weight entry.
  record.Raw("SMO0").I32(0).I32(9).Zero(8).I32(1).Zero(56);
  record.Raw("LOD0").Name("ldcut", 64).Append(MeshRecord(lod));
  Bytes full;
  full.Raw("MAS0").I32(1).Append(MaterialEntry("LdCutMat", ""));
  full.Raw("OBS0").I32(1).Append(Entry("OBJ0", "ldcutmesh", record));
  // The four floats after the matrix include the field of view, 60, and the far plane, 100, which
  // are checked after loading.
  full.Raw("CAS0").I32(1).I32(0).Name("ldcam", 32).Matrix().F32(60).F32(1).F32(1).F32(100).Zero(28);
  full.Raw("SKE0").I32(1).Zero(28).Name("joint", 16).I32(-1).I32(0).Matrix().Matrix();
  full.Raw("MOR0").I32(1).I32(0).Name("morph", 64).I32(1).Zero(12).Vector(1, 1, 1).Vector(2, 2, 2);
  return full;
}

class ModelFileTest : public ::testing::Test {
 protected:
  // A fresh target for each test, hung under the root so that the loaded holders are part of the
  // scene. Deleting it in TearDown takes the loaded frames along.
  void SetUp() override {
    target = pFrameMng->CreateFrame("target");
    pFrameMng->root->AddChild(target);
  }
  void TearDown() override { pFrameMng->DeleteFrame(target, 1); }

  // Puts the magic word in front of the body, so an empty body is a file of the magic alone. The
  // file is written into the temporary folder and then loaded by its bare name.
  int Load(const Bytes& body, const char* file = "test.m") {
    enginetest::WriteFile(folder.File(file), "modelPCK" + body.s);
    return pLoader->LoadModel(file, target);
  }
  TFrame* Child(TFrame* f, int i) {
    TFrame* c = f->firstChild;
    while (c && i-- > 0) c = c->next;
    return c;
  }
  // A loaded mesh sits two levels down: the holder carries the placement, and its first child, the
  // object frame, carries the mesh instance. The holder must have a child, while a child without a
  // mesh instance gives null.
  TMesh* MeshOf(TFrame* holder) {
    auto* inst = static_cast<TMeshInstance*>(holder->firstChild->GetObject(ftMeshInstance, 0));
    return inst ? inst->mesh : nullptr;
  }

  enginetest::TempFolder folder;
  // Declared after folder because it is built from it; members are initialised in the order of
  // their declaration.
  enginetest::LogCapture log{folder};
  TFrame* target = nullptr;
};

TEST_F(ModelFileTest, LowerDetailMeshesAreNamedByLevel) {
  MeshLayout top, lod1, lod2;
  // Each record with flag 0x40 must be followed by a further LOD0 record. The third has no flag
  // and so ends the chain.
  top.flags = 0x40, lod1.flags = 0x40;
  Bytes record = MeshRecord(top);
  record.Raw("LOD0").Name("rock", 64).Append(MeshRecord(lod1));
  record.Raw("LOD0").Name("stone", 64).Append(MeshRecord(lod2));
  Bytes body;
  body.Raw("OBS0").I32(1).Append(Entry("OBJ0", "boulder", record));
  ASSERT_EQ(0, Load(body));

  TMesh* mesh = MeshOf(target->firstChild);
  ASSERT_NE(nullptr, mesh);
  EXPECT_STREQ("boulder", mesh->name);
  ASSERT_NE(nullptr, mesh->lowerDetail);
  // The name stored in the file gets a suffix with the level, counted from the top mesh: "rock" at
  // level 1 becomes "rocklod1" and "stone" at level 2 becomes "stonelod2". The top mesh takes its
  // name from the entry and has no suffix.
  EXPECT_STREQ("rocklod1", mesh->lowerDetail->name);
  ASSERT_NE(nullptr, mesh->lowerDetail->lowerDetail);
  EXPECT_STREQ("stonelod2", mesh->lowerDetail->lowerDetail->name);
  EXPECT_EQ(nullptr, mesh->lowerDetail->lowerDetail->lowerDetail);
  EXPECT_EQ(pMeshMng->FindMesh("stonelod2"), mesh->lowerDetail->lowerDetail);
  EXPECT_STREQ("test.m", mesh->lowerDetail->lowerDetail->name2);
  // The header words and vertices arrive in their fields.
  EXPECT_EQ(3, mesh->vertexCount);
  EXPECT_EQ(12, mesh->params[1]);
  EXPECT_FLOAT_EQ(2.0f, mesh->vertices[2].position.x);
  EXPECT_EQ(2, mesh->faces[0].c);
}

TEST_F(ModelFileTest, SurfaceMaterialIndexesCountOnlyPlainMaterials) {
  Bytes body;
  // The shader material comes first on purpose. If it were counted, index 0 would mean
  // LdShaderMat; since it is not, index 0 must lead to LdPlainMat.
  body.Raw("MAS0").I32(2).Append(ShaderEntry("LdShaderMat", 1, "", 2)).Append(MaterialEntry("LdPlainMat", ""));
  MeshLayout m;
  m.surfaceCount = 2;  // index -1, then index 0
  body.Raw("OBS0").I32(1).Append(Entry("OBJ0", "ldsurfaces", MeshRecord(m)));
  ASSERT_EQ(0, Load(body));

  TMesh* mesh = MeshOf(target->firstChild);
  ASSERT_NE(nullptr, mesh);
  EXPECT_EQ(nullptr, mesh->surfaces[0].material);
  // Searched in lower case although the file spells it LdPlainMat, so the lookup must not depend
  // on case.
  TMaterial* plain = pMaterialMng->FindMaterial("ldplainmat");
  ASSERT_NE(nullptr, plain);
  EXPECT_EQ(plain, mesh->surfaces[1].material);
  EXPECT_FLOAT_EQ(0.2f, plain->ambient[1]);
  EXPECT_FLOAT_EQ(8.0f, plain->power);
  EXPECT_EQ(77, plain->word);

  TMaterial* shaded = pMaterialMng->FindMaterial("LdShaderMat");
  ASSERT_NE(nullptr, shaded);
  ASSERT_NE(nullptr, shaded->shader);
  EXPECT_EQ(nullptr, shaded->texture);
  ASSERT_EQ(1, shaded->shader->GetStageCount());
  EXPECT_EQ(2, shaded->shader->GetStage(0)->mode);
  EXPECT_EQ(1, shaded->shader->GetStage(0)->coordinateSet);
}

TEST_F(ModelFileTest, ParentIndexesLinkHoldersAndSelfParentStays) {
  MeshLayout a, b, c;
  a.parent = 0;   // itself: stays under the target
  b.parent = 0;   // under holder 0
  c.parent = 99;  // beyond the count: no parent
  a.tx = 5;
  Bytes body;
  body.Raw("OBS0").I32(3);
  body.Append(Entry("OBJ0", "ldpa", MeshRecord(a))).Append(Entry("OBJ0", "ldpb", MeshRecord(b)));
  body.Append(Entry("OBJ0", "ldpc", MeshRecord(c)));
  ASSERT_EQ(0, Load(body));

  // Three entries but two children: the holders of a and c stay under the target, while that of b
  // has moved below the holder of a.
  ASSERT_EQ(2, target->childCount);
  // The holder whose children include the object frame called name.
  const auto holderOf = [](TFrame* parent, const char* name) -> TFrame* {
    for (TFrame* h = parent->firstChild; h; h = h->next)
      for (TFrame* o = h->firstChild; o; o = o->next)
        if (std::string(o->name) == name) return h;
    return nullptr;
  };
  TFrame* holderA = holderOf(target, "ldpa");
  ASSERT_NE(nullptr, holderA);
  EXPECT_STREQ("$holder", holderA->name);
  EXPECT_FLOAT_EQ(5.0f, holderA->GetPos(nullptr).x);
  EXPECT_NE(nullptr, holderOf(target, "ldpc"));
  EXPECT_EQ(2, holderA->childCount);  // its object frame and holder b
  EXPECT_NE(nullptr, holderOf(holderA, "ldpb"));
}

TEST_F(ModelFileTest, UnknownChunkLogsAndKeepsWhatWasRead) {
  Bytes body;
  body.Raw("OBS0").I32(1).Append(Entry("OBJ0", "ldbefore", MeshRecord(MeshLayout{})));
  body.Raw("XYZ1").Zero(40);
  // An unknown chunk ends the reading but is not a failure. The result stays 0 and the mesh read
  // before it remains in the scene.
  EXPECT_EQ(0, Load(body, "unknown.m"));
  EXPECT_TRUE(log.Contains("TLoader::LoadModel('unknown.m') error: Unknown chunk 'XYZ1'."));
  EXPECT_EQ(1, target->childCount);
}

TEST_F(ModelFileTest, OpenMagicAndMaterialEntryResults) {
  // The file is named with '/' between its folders, also where the data gave '\\'.
  const struct {
    const char* given;
    const char* shown;
  } missing[] = {{"missing.m", "missing.m"},
                 {"data\\models\\missing.m", "data/models/missing.m"},
                 {"data/models/missing.m", "data/models/missing.m"}};
  for (const auto& c : missing) {
    EXPECT_EQ(1, pLoader->LoadModel(c.given, target)) << c.given;
    EXPECT_TRUE(log.Contains(std::string("Unable to open model file '") + c.shown + "'.")) << c.given;
  }

  enginetest::WriteFile(folder.File("magic.m"), "modelPCX");
  EXPECT_EQ(2, pLoader->LoadModel("magic.m", target));

  EXPECT_EQ(0, Load(Bytes{}, "empty.m"));  // the magic alone
  EXPECT_EQ(0, target->childCount);

  Bytes body;
  // The wrong tag is followed by 32 + 124 bytes, which makes the entry 160 bytes long, just like a
  // real material entry. The failure can therefore come only from the tag and not from a file that
  // is too short.
  body.Raw("MAS0").I32(1).Raw("TEX0").Name("x", 32).Zero(124);
  EXPECT_EQ(2, Load(body, "mas.m"));
  EXPECT_TRUE(log.Contains("TLoader::LoadModel('mas.m') error: Unknown MAS0 subchunk 'TEX0'."));
}

TEST_F(ModelFileTest, PortalPolygonsAreReadAndPrepared) {
  Bytes rec;
  rec.I32(42).Matrix().Vector(0, 0, 0).Vector(1, 2, 3).Vector(4, 5, 6).I32(-1).Zero(46);
  // Two polygons: a triangle of three corners, then one with a single corner.
  rec.I32(2).I32(3).Vector(0, 0, 0).Vector(1, 0, 0).Vector(1, 1, 0).I32(1).Vector(0, 0, 0);
  Bytes body;
  body.Raw("OBS0").I32(1).Append(Entry("POR0", "ldportal", rec));
  ASSERT_EQ(0, Load(body));
  auto* portal = static_cast<TPortal*>(target->firstChild->firstChild->GetObject(ftPortal, 0));
  ASSERT_NE(nullptr, portal);
  EXPECT_EQ(42, portal->portalWord);
  EXPECT_FLOAT_EQ(5.0f, portal->vector2.y);
  ASSERT_EQ(2, portal->planes.Count());
  EXPECT_EQ(3, portal->planes[0]->points.Count());
  EXPECT_EQ(1, portal->planes[1]->points.Count());  // too few corners to prepare, kept as read
}

TEST_F(ModelFileTest, CamerasSkeletonsMorphsAndCollision) {
  // Counts taken before the load double as indexes: whatever this load appends to the managers is
  // found at exactly these positions.
  const int skeletons = pSkeletonMng->GetCount(), morphs = pMorphingMng->meshMorphings.count;
  ASSERT_EQ(0, Load(FullFile(), "full.m"));
  TFrame* cameraFrame = pFrameMng->FrameFind(target, "target/ldcam", 0, 0);
  ASSERT_NE(nullptr, cameraFrame);
  auto* camera = static_cast<TCamera*>(cameraFrame->GetObject(ftCamera, 0));
  ASSERT_NE(nullptr, camera);
  EXPECT_FLOAT_EQ(60.0f, camera->fovDegrees);
  EXPECT_FLOAT_EQ(100.0f, camera->farPlane);
  TVector dir, up;
  cameraFrame->GetOrientation(nullptr, dir, up);
  // The file holds an identity matrix, whose direction would be +z. The -1 shows the turn that the
  // loader adds for cameras.
  EXPECT_NEAR(-1.0f, dir.z, 1e-5f);  // turned half round about the up axis
  auto* skeleton = static_cast<TSkeleton*>(target->GetObject(ftSkeleton, 0));
  ASSERT_NE(nullptr, skeleton);
  EXPECT_EQ(skeletons + 1, pSkeletonMng->GetCount());
  EXPECT_EQ(skeleton, pSkeletonMng->skeletons[skeletons]);
  ASSERT_EQ(1, skeleton->joints.Count());
  EXPECT_STREQ("joint", skeleton->joints[0].name);
  EXPECT_EQ(nullptr, skeleton->joints[0].pointer);
  ASSERT_EQ(morphs + 1, pMorphingMng->meshMorphings.count);
  const TMeshMorphing* morph = pMorphingMng->meshMorphings[morphs];
  EXPECT_STREQ("morph", morph->name);
  EXPECT_FLOAT_EQ(2.0f, morph->second[0].y);

  TMesh* mesh = pMeshMng->FindMesh("ldcutmesh");
  ASSERT_NE(nullptr, mesh);
  ASSERT_NE(nullptr, mesh->softBind);
  EXPECT_EQ(9, mesh->softBind->header[0]);
  EXPECT_EQ(1, mesh->softBind->weights.Count());
  EXPECT_EQ(1, mesh->options->cullMode);  // drawn from both sides
  // The bit has been turned into the cull mode above and must no longer be set in the mesh itself.
  EXPECT_EQ(0, mesh->flags & 0x400000);
  const int instances = pCollisionMng->GetInstanceCount();
  pLoader->AddToCollision(target);
  pLoader->AddToCollision(target);  // no second instance on the same frame
  ASSERT_EQ(instances + 1, pCollisionMng->GetInstanceCount());
  const TMeshCollisionInstance* collision = pCollisionMng->instances[instances];
  EXPECT_STREQ("ldcutmesh", collision->frame->name);
  // 16 is the 0x10 given in the mesh flags of the file.
  EXPECT_EQ(16, collision->flags);
  EXPECT_EQ(collision, collision->frame->GetObject(ftMeshCollisionInstance, 0));
}

// Damaged files: every cut of a complete file and a table of bad fields fail with a logged
// reason and never read outside the file.
TEST_F(ModelFileTest, DamagedFilesFailWithAReason) {
  const Bytes full = FullFile();
  // The uncut file has to load first. Otherwise the failures below could come from a mistake in
  // the file itself.
  ASSERT_EQ(0, Load(full, "full.m"));
  // Tries every length from one byte to one short of the whole file.
  for (size_t cut = 1; cut < full.s.size(); ++cut) {
    Bytes part;
    part.s = full.s.substr(0, cut);
    const int result = Load(part, "cut.m");
    // A cut may also fall exactly between two chunks and leave a shorter but complete file, so 0
    // is allowed. The material chunk, for example, ends after 4 + 4 + 160 = 168 bytes.
    EXPECT_TRUE(result == 0 || result == 2) << "cut at " << cut;
  }
  EXPECT_NE(std::string::npos, log.Text().find("TLoader::LoadModel('cut.m') error: file cut short in"));

  struct Case {
    const char* what;
    Bytes body;
    const char* reason;
  };
  MeshLayout badFace;
  // The face uses vertices 0, 1 and 3, but a mesh of three vertices ends at index 2.
  badFace.faces = std::string("\0\0\1\0\3\0", 6);
  MeshLayout badSurface;
  // The surface claims two faces from face 0 on, while the mesh has only one.
  badSurface.surfaces[0] = {-1, 0, 2, 0, 3};
  MeshLayout noSoftBind;
  noSoftBind.flags = 0x20;
  MeshLayout hugeCount;
  // The largest signed 32-bit count with only three vertices behind it. The size has to be
  // compared with the rest of the file without overflowing and before memory is taken for it.
  hugeCount.vertices = 0x7FFFFFFF;
  hugeCount.written = 3;
  Case cases[] = {
      {"object count", Bytes().Raw("OBS0").I32(0x40000000), "OBS0 object count 1073741824 does not fit the file"},
      {"negative count", Bytes().Raw("CAS0").I32(-1), "CAS0 camera count -1 does not fit the file"},
      {"face index", Bytes().Raw("OBS0").I32(1).Append(Entry("OBJ0", "ldbadface", MeshRecord(badFace))),
       "face 0 of mesh 'ldbadface' uses a vertex beyond its 3"},
      {"surface range", Bytes().Raw("OBS0").I32(1).Append(Entry("OBJ0", "ldbadsurf", MeshRecord(badSurface))),
       "surface 0 of mesh 'ldbadsurf' lies outside its faces or vertices"},
      {"soft-bind tag", Bytes().Raw("OBS0").I32(1).Append(Entry("OBJ0", "ldnosmo", MeshRecord(noSoftBind).Raw("ABCD").Zero(64))),
       "mesh 'ldnosmo' lacks its soft-bind block"},
      {"vertex count", Bytes().Raw("OBS0").I32(1).Append(Entry("OBJ0", "ldhuge", MeshRecord(hugeCount))),
       "with 2147483647 vertices"},
      {"joint count", Bytes().Raw("SKE0").I32(1000).Zero(28), "SKE0 joint count 1000 does not fit the file"},
      {"morph vertices", Bytes().Raw("MOR0").I32(1).I32(0).Name("m", 64).I32(1 << 28).Zero(12), "MOR0 vertex count"},
  };
  for (Case& c : cases) {
    EXPECT_EQ(2, Load(c.body, "bad.m")) << c.what;
    // The log keeps growing through the loop, so each row looks for a text that belongs to its own
    // case, such as the name of its mesh.
    EXPECT_NE(std::string::npos, log.Text().find(c.reason)) << c.what;
  }
}

TEST_F(ModelFileTest, EntriesThatAreNotFinishedLeaveNothingInTheManagers) {
  // Each load holds one good mesh entry first; what follows it is not finished. The good entry
  // stays (a holder and its object frame, one mesh); everything the others made is released.
  MeshLayout badFace;
  badFace.faces = std::string("\0\0\1\0\3\0", 6);
  MeshLayout withLowerDetail;
  withLowerDetail.flags = 0x40;
  const Bytes good = Entry("OBJ0", "ldkeep", MeshRecord(MeshLayout{}));
  // One polygon that claims 1000 corners, with none of them in the entry.
  const Bytes damagedPortal =
      Entry("POR0", "ldbadportal", Bytes().I32(0).Matrix().Vector(0, 0, 0).Vector(0, 0, 0).Vector(0, 0, 0).I32(-1).Zero(46).I32(1).I32(1000));
  // count is the number of entries the chunk announces, and framesKept the number of frames that
  // remain after the load. A good entry leaves two, its holder and its object frame. The unknown
  // entry does not stop the load and leaves an empty holder as well, which makes three.
  struct Case {
    const char* what;
    Bytes entries;
    int count, result, framesKept;
  } cases[] = {
      {"unknown entry", Bytes().Append(good).Append(Entry("XYZ0", "ldodd", Bytes().Zero(80))), 2, 0, 3},
      {"damaged mesh", Bytes().Append(good).Append(Entry("OBJ0", "ldbad", MeshRecord(badFace))).Append(good), 3, 2, 2},
      {"damaged lower-detail mesh",
       Bytes().Append(good).Append(Entry("OBJ0", "ldlod", MeshRecord(withLowerDetail).Raw("LOD0").Name("ldlow", 64).Append(MeshRecord(badFace)))),
       2, 2, 2},
      {"damaged portal", Bytes().Append(good).Append(damagedPortal).Append(good), 3, 2, 2},
      {"cut inside an entry", Bytes().Append(good).Raw("OBJ0").Zero(64).Zero(4), 2, 2, 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int frames = pFrameMng->GetFrameCount(), meshes = pMeshMng->GetMeshCount();
    auto childCount = [&] {
      int k = 0;
      for (TFrame* f = target->firstChild; f; f = f->next) ++k;
      return k;
    };
    // Taken anew for each case, because all cases load into the same target and each leaves its
    // good entry behind.
    const int portals = pPortalMng->portals.Count(), children = childCount();
    EXPECT_EQ(c.result, Load(Bytes().Raw("OBS0").I32(c.count).Append(c.entries), "partial.m"));
    EXPECT_EQ(pFrameMng->GetFrameCount(), frames + c.framesKept);
    // Exactly one mesh is added even where a second good entry follows the damaged one, since
    // reading stops at the damage.
    EXPECT_EQ(pMeshMng->GetMeshCount(), meshes + 1);
    EXPECT_EQ(pPortalMng->portals.Count(), portals);
    // One less than the frames kept, because the object frame hangs below its holder and not
    // directly under the target: 3 frames give 2 children and 2 give 1.
    EXPECT_EQ(childCount(), children + c.framesKept - 1) << "holders left in the scene";
  }
}

TEST_F(ModelFileTest, ShaderNamesLeavingTheTextureFolderAreRefused) {
  Bytes body;
  // A texture name ending in .shd names a shader file. This one climbs out of its folder with
  // "..", so it is refused before use.
  body.Raw("MAS0").I32(1).Append(MaterialEntry("LdEscape", "..\\..\\x.shd"));
  EXPECT_EQ(0, Load(body, "escape.m"));
  EXPECT_TRUE(log.Contains("TLoader::LoadModel('escape.m') error: shader file name '..\\..\\x.shd' refused."));
  TMaterial* m = pMaterialMng->FindMaterial("LdEscape");
  // Refusing the file does not fail the load: the material still exists and has a shader, but one
  // without stages.
  ASSERT_NE(nullptr, m);
  ASSERT_NE(nullptr, m->shader);
  EXPECT_EQ(0, m->shader->GetStageCount());
}

}  // namespace

/*
 * Writes small model, scene, shader and animation files into a temporary folder, loads them
 * through pLoader and checks the resulting objects, return codes and log lines. Across these loads
 * 0 means success, 1 a file that could not be opened and 2 content that was refused. The loader,
 * its library and the managers are global, so tests compare against counts taken beforehand or
 * remove what they added. Scenes depend on the library: an object has to be loaded there before a
 * placement can copy it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine3d/animation/animation.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/texture.h"
#include "engine3d/gui/guiwatch.h"
#include "tests/engine3d/engine_test_support.h"
#include "tests/engine3d/loader/loader_files.h"

using namespace loadertest;

namespace {

class SceneFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = pFrameMng->CreateFrame("scenetarget");
    pFrameMng->root->AddChild(target);
  }
  void TearDown() override {
    pFrameMng->DeleteFrame(target, 1);
  }
  // The parent folders are created first, because names such as "data/models/sctable.m" lie below
  // folders that a new temporary folder lacks.
  void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path p = folder.path() / relative;
    std::filesystem::create_directories(p.parent_path());
    enginetest::WriteFile(p.string(), bytes);
  }

  // Has to stay above log, which is initialised from it; members are built in declaration order.
  enginetest::TempFolder folder;
  enginetest::LogCapture log{folder};
  TFrame* target = nullptr;
};

// The name starts after the first two characters, whatever they are, and ends at the next
// underscore: "ablamp_a_b" gives "lamp". With nothing between, as in "xx_1", or with too few
// characters, the result is empty.
TEST_F(SceneFilesTest, PlacementNamesTheLibraryObject) {
  struct {
    const char* placement;
    const char* object;
  } cases[] = {{"xxtable_03", "table"}, {"xxchair", "chair"}, {"xx_1", ""}, {"x", ""}, {"ablamp_a_b", "lamp"}};
  for (const auto& c : cases) {
    char out[33];
    SceneObjectName(c.placement, out, sizeof out);
    EXPECT_STREQ(c.object, out) << c.placement;
  }
}

TEST_F(SceneFilesTest, SceneCopiesLibraryObjectsIntoPlacements) {
  Bytes model;
  model.Raw("modelPCK").Raw("OBS0").I32(1).Append(Entry("OBJ0", "sctablemesh", MeshRecord(MeshLayout{})));
  Write("data/models/sctable.m", model.s);
  char name[] = "sctable";
  pLoader->LoadLibrary("sctable", name);
  // The repeated load is on purpose: the second one has to meet the object already in the library
  // and log the warning.
  pLoader->LoadLibrary("sctable", name);
  EXPECT_TRUE(log.Contains("TLoader::LoadLibrary warning: object 'sctable' already present in library."));
  EXPECT_TRUE(enginetest::WatchHolds(pWatch, "Loading library 'sctable'."));
  EXPECT_TRUE(log.Contains("Loading library 'sctable'."));

  Bytes scene;
  // JUNK stands between the file mark and SCE0 to show that the loader passes over a tag it does
  // not know.
  scene.Raw("modelSCE").Raw("JUNK");
  scene.Raw("SCE0").I32(2);
  // The matrix moves this placement to x = 3, which is checked on the outer frame below.
  scene.I32(0).Name("xxsctable_01", 32).Matrix(3, 0, 0).I32(0).Zero(16).Zero(28);
  scene.I32(0).Name("xxnothing_02", 32).Matrix().I32(0).Zero(16).Zero(28);
  Write("room.sce", scene.s);
  ASSERT_EQ(0, pLoader->LoadScene("room.sce", target));
  ASSERT_EQ(2, target->childCount);
  // Each placement makes two nested frames of the same name: the outer one carries the position,
  // the inner one receives the copied object.
  TFrame* placed = pFrameMng->FrameFind(target, "scenetarget/xxsctable_01/xxsctable_01", 0, 0);
  ASSERT_NE(nullptr, placed);
  EXPECT_FLOAT_EQ(3.0f, placed->parent->GetPos(nullptr).x);
  ASSERT_EQ(1, placed->childCount);  // the copied holder with its mesh frame
  ASSERT_NE(nullptr, placed->firstChild->firstChild);
  EXPECT_STREQ("sctablemesh", placed->firstChild->firstChild->name);
  // No library object is called "nothing", but the placement still gets both its frames and the
  // load still succeeds.
  TFrame* empty = pFrameMng->FrameFind(target, "scenetarget/xxnothing_02/xxnothing_02", 0, 0);
  ASSERT_NE(nullptr, empty);
  EXPECT_EQ(0, empty->childCount);

  EXPECT_EQ(1, pLoader->LoadScene("none.sce", target));
  EXPECT_TRUE(log.Contains("Unable to open scene file 'none.sce'."));
  Write("bad.sce", "modelPCK");
  EXPECT_EQ(2, pLoader->LoadScene("bad.sce", target));
  Bytes huge;
  // The count promises 1000 placements and the file ends right there, so it must be refused by
  // comparing it with the bytes left.
  huge.Raw("modelSCE").Raw("SCE0").I32(1000);
  Write("huge.sce", huge.s);
  EXPECT_EQ(2, pLoader->LoadScene("huge.sce", target));
  EXPECT_TRUE(log.Contains("TLoader::LoadScene('huge.sce') error: placement count does not fit the file."));
}

TEST_F(SceneFilesTest, ShaderTextSetsStageFields) {
  TShader* shader = pShaderMng->CreateShader("$sctest");
  // Key and value of 300 characters each test an overlong line; the stage after it must still be
  // read correctly.
  const std::string longLine(300, 'x');
  Write("one.shd",
        "mode=add\r\n"  // before any stage
        "; comment\r\n"
        "\r\n"
        "stage\r\n"
        "mode = add\r\n"
        "  factor=0.5  \r\n"
        "uvcoord=2\r\n"
        "mipbias=-0.5\r\n"
        "maxmipmap=3\r\n"
        "autocreateuvzoom=4\r\n"
        "mode=nonsense\r\n" +
            longLine + "=" + longLine +
            "\r\n"
            "stage\r\n"
            "mode=add\r\n"
            "factor=1");
  ASSERT_EQ(0, pLoader->LoadShader("one.shd", shader));
  EXPECT_TRUE(log.Contains("Error 1 in shader."));
  ASSERT_EQ(2, shader->GetStageCount());
  TShaderStage* first = shader->GetStage(0);
  EXPECT_EQ(1, first->mode);  // blanks around "=" match no key
  // The factor lands in the top byte with the fraction dropped: 0.5 * 255 = 127.5 becomes 127, or
  // 0x7F, and a factor of 1 gives 0xFF.
  EXPECT_EQ(0x7F000000u, first->factor);
  EXPECT_EQ(2, first->coordinateSet);
  EXPECT_FLOAT_EQ(-0.5f, first->mipBias);
  EXPECT_EQ(3, first->maxMipLevel);
  EXPECT_FLOAT_EQ(4.0f, first->coordinateScale);
  // The second stage shows that "mode=add" without blanks gives 2; its last line, "factor=1",
  // counts although no line end follows it.
  EXPECT_EQ(2, shader->GetStage(1)->mode);
  EXPECT_EQ(0xFF000000u, shader->GetStage(1)->factor);

  ASSERT_EQ(0, pLoader->LoadShader("one.shd", shader));  // loading again adds the stages again
  EXPECT_EQ(4, shader->GetStageCount());
  EXPECT_EQ(1, pLoader->LoadShader("none.shd", shader));
  EXPECT_TRUE(log.Contains("Unable to open shader file 'none.shd'."));
}

// keyBytes is the number of key bytes per frame for all joints together: two joints with 12 bytes
// have 6 each. Each key byte holds frame * 16 + its offset, so a value tells where it was read
// from. The joints form a chain through their next index, which -1 ends.
Bytes AnimationFile(int frames, int joints, int keyBytes) {
  Bytes b;
  b.Raw("ANI0").I32(0).Name("walk", 16).I32(5).F32(25.0f).I32(frames).I32(joints).I32(-1).I32(6).I32(7).Zero(16);
  for (int j = 0; j < joints; ++j) b.Name("joint" + std::to_string(j), 16).I32(j + 1 < joints ? j + 1 : -1);
  for (int f = 0; f < frames; ++f) {
    b.Vector(float(f), 0, 0).Vector(0, float(f), 0);
    for (int k = 0; k < keyBytes; ++k) b.U8(static_cast<uint8_t>(f * 16 + k));
  }
  return b;
}

TEST_F(SceneFilesTest, AnimationFramesFollowTheJointCount) {
  // The manager may already hold animations, so positions and counts are taken relative to this
  // number.
  const int before = pAnimationDataMng->GetCount();
  Write("data/animation/still.a", AnimationFile(3, 0, 0).s);  // frames of 32 bytes
  Write("data/animation/walk.a", AnimationFile(2, 2, 12).s);
  // With 11 key bytes instead of 12 in each of two frames, the file ends two bytes early and must
  // be refused.
  Write("data/animation/short.a", AnimationFile(2, 2, 11).s);
  Write("data/animation/wrong.a", "ANI1");
  ASSERT_EQ(0, pLoader->LoadAnimation("still"));
  ASSERT_EQ(0, pLoader->LoadAnimation("walk"));
  EXPECT_EQ(2, pLoader->LoadAnimation("short"));
  EXPECT_EQ(2, pLoader->LoadAnimation("wrong"));
  EXPECT_EQ(1, pLoader->LoadAnimation("missing"));
  EXPECT_TRUE(log.Contains("Unable to open animation file 'missing'."));
  // Only the two files that were read whole are listed.
  ASSERT_EQ(before + 2, pAnimationDataMng->GetCount());

  const TAnimationData& still = *pAnimationDataMng->animations[before];
  EXPECT_EQ(3, still.FrameCount());
  EXPECT_FLOAT_EQ(2.0f, still.frames[2].rootPosition.x);
  EXPECT_EQ(0, still.keys.Count());

  TAnimationData* walk = pAnimationDataMng->animations[before + 1];
  EXPECT_STREQ("walk", walk->name);
  ASSERT_NE(nullptr, pAnimationDataMng->Find("walk"));
  EXPECT_EQ(5, walk->word);
  EXPECT_FLOAT_EQ(25.0f, walk->framesPerSecond);
  EXPECT_EQ(-1, walk->rootJoint);
  EXPECT_EQ(6, walk->words[0]);
  EXPECT_EQ(7, walk->words[1]);
  ASSERT_EQ(2, walk->JointCount());
  EXPECT_STREQ("joint1", walk->joints[1].name);
  EXPECT_EQ(1, walk->joints[0].next);
  // One key per joint and frame, 2 * 2 = 4. Key(1, 1) starts at byte 6 of frame 1, hence the value
  // 16 + 6 = 22.
  ASSERT_EQ(4, walk->keys.Count());
  EXPECT_EQ(16 + 6, walk->Key(1, 1).bytes[0]);  // frame 1, joint 1
  EXPECT_FLOAT_EQ(1.0f, walk->frames[1].rootMotion.y);
  // walk sits behind the other animation, so deleting it first leaves index before valid for the
  // next line.
  pAnimationDataMng->Delete(walk);
  pAnimationDataMng->Delete(pAnimationDataMng->animations[before]);
}

}  // namespace

namespace {

TEST(LoaderStartTest, LibraryFrameAndPathsExistAtLoad) {
  ASSERT_NE(nullptr, pLoader->library);
  EXPECT_STREQ("$library", pLoader->library->name);
  EXPECT_STREQ("data\\models\\", MODELSDIR);
  EXPECT_STREQ(".a", ANIMATIONSEXT);
  char missing[] = "nosuchobject";
  // An object missing from the library gives 1, even with no frame to add it to.
  EXPECT_EQ(1, pLoader->AddToFrame(missing, nullptr));
  TLoader copy(*pLoader);
  // Clearing the pointer first proves that the assignment copies it again; both loaders then refer
  // to the same library frame.
  copy.library = nullptr;
  copy = *pLoader;
  EXPECT_EQ(pLoader->library, copy.library);
}

}  // namespace

/*
 * Checks how played animations turn into joint rotations, how rotations turn into joint and skin
 * matrices, and how the loader refuses damaged records. The helpers build short chains of joints
 * and small animations in memory. Most tests then Play an animation on a channel's layer, Update
 * the channel to pose the joints, and call Recompute on the skeleton before they read its
 * matrices. Skeletons, channels and animations are listed in global managers, so what a test makes
 * must be deleted again, and counts are compared with a value taken earlier in the same test.
 */
#include "engine3d/animation/skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine3d/animation/animation.h"
#include "engine3d/engine_test_support.h"
#include "engine3d/loader/loader.h"
#include "engine3d/loader/loader_files.h"

namespace {


TQuaternion AboutZ(float degrees) {
  TQuaternion q;
  return q.FromAngleAxis(degrees * kDegToRad, TVector(0, 0, 1, 1));
}

// The angle about z that a joint matrix turns the x axis to.
float AngleOf(const TMatrix& m) { return std::atan2(m.at(0, 1), m.at(0, 0)) * kRadToDeg; }

// The translation lies in row 3, as points are row vectors here; the checks below therefore read a
// joint's place from at(3, 0), at(3, 1) and at(3, 2).
TMatrix Offset(float x, float y, float z) {
  TMatrix m(1.0f);
  m.SetRow(3, TVector(x, y, z, 1.0f));
  return m;
}

// A chain of joints "j0", "j1", ... each one up from its parent, with skin offsets of the rest pose.
TSkeleton* Chain(int n) {
  TSkeleton* s = pSkeletonMng->CreateSkeleton();
  s->joints.SetCapacity(n);
  s->joints.count = n;
  for (int i = 0; i < n; ++i) {
    TSkeletonJoint& j = s->joints[i];
    std::snprintf(j.name, sizeof j.name, "j%d", i);
    // Joint 0 gets parent -1 and is the root. Every other joint has its parent just before it,
    // since a parent with an index not below the joint's own is ignored.
    j.parent = i - 1;
    j.first = Offset(0, i == 0 ? 0.0f : 1.0f, 0);
    // The opposite of the joint's rest place, so that the two cancel in the rest pose: joint 2
    // rests at y = 2 and its skin offset moves by -2.
    j.second = Offset(0, -float(i), 0);
  }
  return s;
}

// An animation of one joint per name, frames of the given angles about z for every joint.
TAnimationData* Animation(const char* name, const std::vector<std::string>& joints, const std::vector<float>& angles,
                          float fps) {
  TAnimationData* a = pAnimationDataMng->CreateAnimation();
  std::snprintf(a->name, sizeof a->name, "%s", name);
  a->framesPerSecond = fps;
  a->Resize(static_cast<int>(angles.size()), static_cast<int>(joints.size()));
  for (size_t j = 0; j < joints.size(); ++j) std::snprintf(a->joints[int(j)].name, 17, "%s", joints[j].c_str());
  // A frame's keys lie side by side in joint order, starting at its firstKey.
  for (size_t f = 0; f < angles.size(); ++f)
    for (size_t j = 0; j < joints.size(); ++j) a->keys[a->frames[int(f)].firstKey + int(j)] = EncodeKey(AboutZ(angles[f]));
  return a;
}

class SkeletonTest : public ::testing::Test {
 protected:
  // Skeletons go first: deleting one takes its channel along, so no layer still refers to an
  // animation when the animations are deleted.
  ~SkeletonTest() override {
    for (TSkeleton* s : made) delete s;
    for (TAnimationData* a : animations) pAnimationDataMng->Delete(a);
  }
  // The fixture owns the chain through made; a test that deletes a skeleton itself must also take
  // it out of made.
  TSkeleton* Make(int n) { return made.emplace_back(Chain(n)); }
  // At the default rate a frame lasts 0.1 s, so an Update of 0.05 moves half a frame at speed 1.
  TAnimationData* Anim(const char* name, const std::vector<std::string>& joints, const std::vector<float>& angles,
                       float fps = 10.0f) {
    return animations.emplace_back(Animation(name, joints, angles, fps));
  }
  std::vector<TSkeleton*> made;
  std::vector<TAnimationData*> animations;
};

TEST(AnimationKeyTest, KeysPackUnitQuaternions) {
  const TQuaternion cases[] = {TQuaternion(1.0f), AboutZ(90), AboutZ(-135), AboutZ(180), TQuaternion(0.5f, 0.5f, -0.5f, 0.5f),
                               TQuaternion(-0.8f, 0.0f, 0.6f, 0.0f)};
  for (const TQuaternion& q : cases) {
    const TQuaternion back = DecodeKey(EncodeKey(q));
    // The same rotation: q or -q.
    EXPECT_NEAR(std::fabs(back.Dot(q)), 1.0f, 1e-4f);
    EXPECT_GE(back.w, 0.0f);
  }
  // The identity has no x, y or z part and packs to zero bytes. Its w of 1 is not in the key but
  // is rebuilt from the unit length as a value of at least 0, which is why q may come back as -q.
  TAnimationKey identity = EncodeKey(TQuaternion(1.0f));
  for (uint8_t b : identity.bytes) EXPECT_EQ(b, 0);
  // x = 32767 / 32767: a half turn about x.
  const TAnimationKey k{{0xFF, 0x7F, 0, 0, 0, 0}};
  EXPECT_NEAR(DecodeKey(k).x, 1.0f, 1e-6f);
}

TEST_F(SkeletonTest, NewSkeletonIsEmptyWithItsSmallBox) {
  const int before = pSkeletonMng->GetCount();
  TSkeleton* s = made.emplace_back(pSkeletonMng->CreateSkeleton());
  EXPECT_EQ(pSkeletonMng->GetCount(), before + 1);
  EXPECT_EQ(pSkeletonMng->skeletons[before], s);
  EXPECT_EQ(s->GetType(), ftSkeleton);
  EXPECT_EQ(s->joints.Count(), 0);
  EXPECT_EQ(s->channel, nullptr);
  TBox b;
  s->GetBounds(&b);
  EXPECT_EQ(b.min, TVector(-0.1f, -0.1f, -0.1f, 1));
  EXPECT_EQ(b.max, TVector(0.1f, 0.1f, 0.1f, 1));
  s->Recompute();  // nothing to enclose: the box stays
  s->GetBounds(&b);
  EXPECT_EQ(b.max, TVector(0.1f, 0.1f, 0.1f, 1));
  // Deleted by hand to see the count drop; made is cleared so that the destructor does not delete
  // it a second time.
  delete s;
  made.clear();
  EXPECT_EQ(pSkeletonMng->GetCount(), before);
}

TEST_F(SkeletonTest, PosesComposeFromTheRootOutwards) {
  TSkeleton* s = Make(3);
  s->Recompute();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(s->joints[i].matrix.at(3, 1), float(i), 1e-5f);
    // Elements 0, 5, 10 and 15 are the diagonal of the 4x4 matrix.
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(s->joints[i].skin.m[k], k % 5 == 0 ? 1.0f : 0.0f, 1e-5f) << i;  // rest: identity
  }
  // Root turned a quarter about z: the chain lies along -x.
  s->joints[0].rotation = AboutZ(90), s->joints[0].posed = kJointRotated;
  s->Recompute();
  // The quarter turn takes each joint's offset (0, 1) to (-1, 0), so the places add up to x = -1
  // and x = -2, and both children inherit the 90 degrees.
  struct Case {
    int joint;
    float x, y, angle;
  } cases[] = {{0, 0, 0, 90}, {1, -1, 0, 90}, {2, -2, 0, 90}};
  for (const Case& c : cases) {
    EXPECT_NEAR(s->joints[c.joint].matrix.at(3, 0), c.x, 1e-5f);
    EXPECT_NEAR(s->joints[c.joint].matrix.at(3, 1), c.y, 1e-5f);
    EXPECT_NEAR(AngleOf(s->joints[c.joint].matrix), c.angle, 1e-3f);
  }
  // A turn of the middle joint adds to its parent's for the joints below it.
  s->joints[1].rotation = AboutZ(-90), s->joints[1].posed = kJointRotated;
  s->Recompute();
  // The middle joint stays at (-1, 0), as its own turn does not move it. Its -90 cancels the
  // root's 90, so the last joint's offset points up again: (-1, 0) + (0, 1) = (-1, 1), at angle 0.
  EXPECT_NEAR(s->joints[2].matrix.at(3, 0), -1.0f, 1e-5f);
  EXPECT_NEAR(s->joints[2].matrix.at(3, 1), 1.0f, 1e-5f);
  EXPECT_NEAR(AngleOf(s->joints[2].matrix), 0.0f, 1e-3f);
  // The skin of the last joint takes a vertex bound at its rest place to its posed place.
  const TVector v = s->joints[2].skin.VectorTransform(TVector(0, 2, 0, 1));
  EXPECT_NEAR(v.x, -1.0f, 1e-5f);
  EXPECT_NEAR(v.y, 1.0f, 1e-5f);
  EXPECT_GE(s->box.max.y, 1.0f);
}

TEST_F(SkeletonTest, ParentsThatDoNotComeFirstCountAsNone) {
  TSkeleton* s = Make(3);
  s->joints[1].parent = 1;  // itself
  s->joints[2].parent = 7;  // beyond the joints
  // Both joints are placed as roots, by their own offset alone. With joint 1 as its parent, joint
  // 2 would stand at y = 2 instead of 1.
  s->Recompute();
  EXPECT_NEAR(s->joints[1].matrix.at(3, 1), 1.0f, 1e-6f);
  EXPECT_NEAR(s->joints[2].matrix.at(3, 1), 1.0f, 1e-6f);
  EXPECT_EQ(s->FindJoint("j2"), 2);
  EXPECT_EQ(s->FindJoint("none"), -1);
}

TEST_F(SkeletonTest, ChannelInterpolatesBetweenFrames) {
  TSkeleton* s = Make(1);
  TAnimationChannel* c = pAnimationChannelMng->CreateChannel(s);
  EXPECT_EQ(pAnimationChannelMng->CreateChannel(s), c);  // one channel per skeleton
  // After the animation come the loop flag, the speed and the fade-in time in seconds.
  ASSERT_EQ(c->Play(0, Anim("turn", {"j0"}, {0, 90, 180}), 0, 1.0f, 0), 1);
  struct Case {
    float delta, angle;
    // The deltas add up to 0, 0.05, 0.1, 0.175 and 1.175 s, which at 10 frames a second are frames
    // 0, 0.5, 1, 1.75 and, held at the last frame, 2. Frame 1.75 gives 90 + 0.75 * 90 = 157.5
    // degrees.
    int finished;
  } cases[] = {{0.0f, 0, 0}, {0.05f, 45, 0}, {0.05f, 90, 0}, {0.075f, 157.5f, 0}, {1.0f, 180, 1}};
  for (const Case& k : cases) {
    c->Update(k.delta);
    s->Recompute();
    // The sign is dropped because a half turn may come out of atan2 as 180 or as -180.
    EXPECT_NEAR(std::fabs(AngleOf(s->joints[0].matrix)), k.angle, 0.05f) << k.delta;
    EXPECT_EQ(c->Layer(0).finished, k.finished);
  }
}

// The way from the last frame back to the first takes a frame too, so a looping animation of two
// frames wraps at 2.0, while one that does not loop ends at frame 1.0.
TEST_F(SkeletonTest, LoopingLayerWrapsFromTheLastFrameToTheFirst) {
  TSkeleton* s = Make(1);
  TAnimationChannel* c = pAnimationChannelMng->CreateChannel(s);
  c->Play(0, Anim("loop", {"j0"}, {0, 60}), 1, 1.0f, 0);
  c->Update(0.15f);  // frame 1.5: half way from 60 back to 0
  s->Recompute();
  EXPECT_NEAR(AngleOf(s->joints[0].matrix), 30.0f, 0.05f);
  EXPECT_NEAR(c->Layer(0).frame, 1.5f, 1e-4f);
  c->Update(0.1f);  // frame 2.5 wraps to 0.5
  EXPECT_NEAR(c->Layer(0).frame, 0.5f, 1e-4f);
  EXPECT_EQ(c->Layer(0).finished, 0);
  // Backwards from the last frame.
  c->Play(0, animations.back(), 0, -1.0f, 0);
  EXPECT_EQ(c->Layer(0).frame, 1.0f);
  // Half a frame back from 1.0 is 0.5, half way between 0 and 60 degrees.
  c->Update(0.05f);
  s->Recompute();
  EXPECT_NEAR(AngleOf(s->joints[0].matrix), 30.0f, 0.05f);
}

TEST_F(SkeletonTest, LayersBlendByWeightAndMask) {
  TSkeleton* s = Make(2);
  TAnimationChannel* c = pAnimationChannelMng->CreateChannel(s);
  c->Play(0, Anim("base", {"j0", "j1"}, {0}), 1, 1.0f, 0);
  c->Play(1, Anim("over", {"j0", "j1"}, {90}), 1, 1.0f, 0);
  c->SetWeight(1, 0.5f);
  // One byte for each joint of the skeleton: a 0 keeps the layer off that joint, and nullptr lifts
  // the mask from all of them.
  const uint8_t onlyRoot[2] = {1, 0};
  c->SetMask(1, onlyRoot);
  c->Update(0.0f);
  s->Recompute();
  // Layer 1 at half weight pulls the root from 0 to 45. The masked joint 1 has no turn of its own
  // (local) but inherits the root's 45 in its matrix.
  EXPECT_NEAR(AngleOf(s->joints[0].matrix), 45.0f, 0.05f);
  EXPECT_NEAR(AngleOf(s->joints[1].matrix), 45.0f, 0.05f);  // its own turn is the base's 0
  EXPECT_NEAR(AngleOf(s->joints[1].local), 0.0f, 0.05f);
  // Fading the upper layer out over a second, unmasked.
  c->SetMask(1, nullptr);
  c->SetWeight(1, 1.0f);
  c->Stop(1, 1.0f);
  // A quarter of the one second fade has passed: the weight falls from 1 to 0.75, and 0.75 * 90 =
  // 67.5. The next update runs past the end of the fade, which frees the layer.
  c->Update(0.25f);
  s->Recompute();
  EXPECT_NEAR(c->Layer(1).weight, 0.75f, 1e-5f);
  EXPECT_NEAR(AngleOf(s->joints[1].local), 67.5f, 0.05f);
  c->Update(1.0f);
  EXPECT_EQ(c->Layer(1).data, nullptr);
  EXPECT_EQ(c->Layer(1).playing, 0);
  // A joint the animation does not name keeps its rest pose.
  c->Play(0, Anim("other", {"nobody"}, {45}), 1, 1.0f, 0);
  c->Update(0.0f);
  s->Recompute();
  // The earlier animation posed this joint, so the update must clear the mark; left standing, it
  // would keep the old turn alive.
  EXPECT_EQ(s->joints[0].posed, 0);
  EXPECT_NEAR(AngleOf(s->joints[0].matrix), 0.0f, 1e-4f);
}

TEST_F(SkeletonTest, FadeInStartsFromNothing) {
  TSkeleton* s = Make(1);
  TAnimationChannel* c = pAnimationChannelMng->CreateChannel(s);
  c->Play(0, Anim("in", {"j0"}, {80}), 1, 1.0f, 0.5f);
  // Each update adds 0.125 / 0.5 = 0.25 to the weight, blended against the rest pose at 0 degrees.
  // The last value is repeated to show that the weight stops at 1.
  const float expect[] = {20, 40, 60, 80, 80};
  for (float angle : expect) {
    c->Update(0.125f);
    s->Recompute();
    EXPECT_NEAR(AngleOf(s->joints[0].matrix), angle, 0.1f);
  }
}

TEST_F(SkeletonTest, RootJointTakesTheFramePositionAndMotionAddsUp) {
  TSkeleton* s = Make(2);
  TAnimationChannel* c = pAnimationChannelMng->CreateChannel(s);
  TAnimationData* a = Anim("walk", {"j0", "j1"}, {0, 0, 0, 0});
  // The frames' rootPosition goes to this joint, and its children follow through their parent's
  // matrix.
  a->rootJoint = 0;
  for (int f = 0; f < 4; ++f) {
    a->frames[f].rootPosition = TVector(0, 0, float(f), 1);
    a->frames[f].rootMotion = TVector(0, 0, 0.5f, 0);
  }
  c->Play(0, a, 0, 1.0f, 0);
  c->Update(0.25f);  // 2.5 frames
  s->Recompute();
  EXPECT_NEAR(s->joints[0].matrix.at(3, 2), 2.5f, 1e-5f);
  EXPECT_NEAR(s->joints[1].matrix.at(3, 2), 2.5f, 1e-5f);
  EXPECT_NEAR(s->joints[1].matrix.at(3, 1), 1.0f, 1e-5f);
  // The motion of every frame passed is summed, parts of a frame included: 2.5 * 0.5 = 1.25.
  EXPECT_NEAR(c->motion.z, 1.25f, 1e-5f);
}

TEST_F(SkeletonTest, ManagerUpdateRunsHooksAroundTheChannel) {
  // The hooks are lambdas without captures, so they can reach the list only because it is static.
  // It therefore outlives the test and is cleared for a repeated run.
  static std::vector<std::string> calls;
  calls.clear();
  TSkeleton* plain = Make(1);
  TSkeleton* animated = Make(1);
  plain->beforeUpdate = [](TSkeleton*, void*) { calls.push_back("plain before"); };
  animated->beforeUpdate = [](TSkeleton* s, void* data) {
    calls.push_back(std::string(static_cast<const char*>(data)) + " " + std::to_string(s->channel->Layer(0).frame));
  };
  animated->afterUpdate = [](TSkeleton* s, void*) { calls.push_back("after " + std::to_string(s->channel->Layer(0).frame)); };
  static char tag[] = "before";
  animated->hookData = tag;
  pAnimationChannelMng->CreateChannel(animated)->Play(0, Anim("hooks", {"j0"}, {0, 90, 0}), 1, 1.0f, 0);
  plain->joints[0].first = Offset(3, 0, 0);
  // 0.1 s is one frame: the hook before the channel's update still sees frame 0, the one after it
  // sees frame 1.
  pSkeletonMng->Update(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"before 0.000000", "after 1.000000"}));
  // Without a channel no hook runs, but the matrices are made again.
  EXPECT_NEAR(plain->joints[0].matrix.at(3, 0), 3.0f, 1e-6f);
  EXPECT_NEAR(AngleOf(animated->joints[0].matrix), 90.0f, 0.05f);
}

TEST_F(SkeletonTest, DuplicateCopiesTheJointsWithoutTheChannel) {
  TSkeleton* s = Make(2);
  pAnimationChannelMng->CreateChannel(s);
  const int channels = pAnimationChannelMng->GetCount();
  auto* copy = static_cast<TSkeleton*>(s->Duplicate());
  made.push_back(copy);
  EXPECT_EQ(copy->joints.Count(), 2);
  EXPECT_STREQ(copy->joints[1].name, "j1");
  EXPECT_EQ(copy->channel, nullptr);
  EXPECT_EQ(pSkeletonMng->skeletons[pSkeletonMng->GetCount() - 1], copy);
  delete s;
  // The original is the first entry of made; the copy stays in the list for the destructor.
  made.erase(made.begin());
  EXPECT_EQ(pAnimationChannelMng->GetCount(), channels - 1);
}

// Damaged skeleton, morph and animation records fail the load with the file named, and leave
// nothing half made.
class DamagedDynamicsTest : public ::testing::Test {
 protected:
  DamagedDynamicsTest() {
    target = pFrameMng->CreateFrame("damaged");
    pFrameMng->root->AddChild(target);
  }
  ~DamagedDynamicsTest() override { pFrameMng->DeleteFrame(target, 1); }
  enginetest::TempFolder folder;
  // Built from folder, so it must stay declared after it: members are constructed in the order of
  // their declaration.
  enginetest::LogCapture log{folder};
  TFrame* target;
};

TEST_F(DamagedDynamicsTest, ModelRecordsAreRefused) {
  using loadertest::Bytes;
  struct Case {
    const char* what;
    Bytes body;
    const char* fault;
  } cases[] = {
      {"joint count beyond the file", Bytes().Raw("SKE0").I32(1000).Zero(28).Name("j", 16), "SKE0 joint count 1000 does not fit the file"},
      {"negative joint count", Bytes().Raw("SKE0").I32(-1).Zero(28), "SKE0 joint count -1 does not fit the file"},
      {"skeleton header cut", Bytes().Raw("SKE0").I32(1).Zero(5), "file cut short in SKE0 chunk"},
      {"morph vertices beyond the file", Bytes().Raw("MOR0").I32(1).I32(0).Name("m", 64).I32(50).Zero(12).Vector(1, 1, 1),
       "MOR0 vertex count 50 does not fit the file"},
      {"morph count beyond the file", Bytes().Raw("MOR0").I32(3).I32(0), "MOR0 record count 3 does not fit the file"},
  };
  // Every case has a fault text of its own, so a message logged for an earlier case cannot satisfy
  // a later one.
  for (const Case& c : cases) {
    const int skeletons = pSkeletonMng->GetCount();
    enginetest::WriteFile(folder.File("bad.m"), "modelPCK" + c.body.s);
    EXPECT_EQ(pLoader->LoadModel("bad.m", target), kLoadBadFormat) << c.what;
    EXPECT_NE(log.Text().find(std::string("TLoader::LoadModel('bad.m') error: ") + c.fault), std::string::npos)
        << c.what << "\n" << log.Text();
    EXPECT_EQ(pSkeletonMng->GetCount(), skeletons) << c.what;
    EXPECT_EQ(target->GetObject(ftSkeleton, 0), nullptr) << c.what;
  }
}

TEST_F(DamagedDynamicsTest, AnimationFilesAreRefused) {
  using loadertest::Bytes;
  const auto header = [](int frames, int joints) {
    // The calls append to b in place; the comma then makes b the value returned.
    Bytes b;
    return b.Raw("ANI0").I32(0).Name("a", 16).I32(0).F32(30).I32(frames).I32(joints).I32(0).I32(0).I32(0).Zero(16), b;
  };
  // The second file ends right after a header that announces nine joints. The third holds its one
  // joint but only one of five frames: two vectors and a single key of 6 bytes.
  struct Case {
    const char* what;
    Bytes file;
    const char* fault;
  } cases[] = {
      {"header cut", Bytes().Raw("ANI0").I32(0).Name("a", 16), "header cut short"},
      {"joints beyond the file", header(1, 9), "joint count does not fit the file"},
      {"frames beyond the file", header(5, 1).Name("j", 16).I32(-1).Vector(0, 0, 0).Vector(0, 0, 0).Zero(6),
       "frame count does not fit the file"},
      {"negative frames", header(-2, 0), "joint count does not fit the file"},
  };
  // LoadAnimation gets the bare name and adds the folder and the ending itself, so the file has to
  // lie here.
  std::filesystem::create_directories(folder.path() / "data" / "animation");
  for (const Case& c : cases) {
    const int before = pAnimationDataMng->GetCount();
    enginetest::WriteFile((folder.path() / "data" / "animation" / "bad.a").string(), c.file.s);
    EXPECT_EQ(pLoader->LoadAnimation("bad"), kLoadBadFormat) << c.what;
    EXPECT_TRUE(log.Contains(std::string("TLoader::LoadAnimation('data\\animation\\bad.a') error: ") + c.fault + "."))
        << c.what << "\n" << log.Text();
    EXPECT_EQ(pAnimationDataMng->GetCount(), before) << c.what;
  }
}

}  // namespace

// Information screens: frame rate, statistics page, debug keys with a scripted keyboard, window
// set-up and manager reports.
#include "engine3d/libs/minfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <filesystem>

#include "engine3d/dynamics/collision.h"
#include "engine3d/globals/memory.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/model/model.h"
#include "engine3d/engine_test_support.h"
#include "engine3d/model/camera.h"
#include "engine3d/libs/engine_globals.h"
#include "engine3d/libs/libs_test_support.h"
#include "engine3d/model/device.h"
#include "engine3d/model/frame.h"
#include "engine3d/system/timer.h"
#include "engine3d/system/watch.h"

namespace {

class Keys : public TMinfoInput {
 public:
  void Update() override {
    ++updates;
    if (releaseAfter > 0 && --releaseAfter == 0) down.clear();
  }
  // The pressed state is reported in the high bit, 0x80, of a key byte, as DirectInput does.
  int IsKey(int code) override { return down.count(code) ? 0x80 : 0; }
  int GetMode() override { return mode; }
  // The mode is stored but the result is the scripted answer, so a test can tell the value passed
  // in from the value returned.
  int SetMode(int m) override {
    mode = m;
    return answer;
  }
  std::set<int> down;
  int releaseAfter = 1;  // updates until every key is up
  int updates = 0;
  int mode = kInputExclusive;
  int answer = 0;
};


// Copies the texts out, so that whole pages can be compared with one vector and stay valid when
// the window changes later.
std::vector<std::string> Lines(TSysWatch& w) {
  std::vector<std::string> lines;
  for (int i = 0; i < w.GetBufferCount(); ++i) lines.push_back(w.GetBuffer(i)->text);
  return lines;
}

struct MinfoFixture : ::testing::Test {
  // Minfo keeps its windows and input in static state, so both are handed over before
  // WatchWindowsInit, which names and hides the windows given. The timer is global too, and its
  // time is saved because some tests overwrite it.
  void SetUp() override {
    Minfo::SetWindows({&watch, &console, &info, &debug, &debug2});
    Minfo::SetInput(&keys);
    Minfo::WatchWindowsInit();
    savedTime = pTimer->time;
  }
  // The windows and keys are members of the fixture and die with each test. Minfo must let go of
  // them here, or the next user of it would follow dangling pointers.
  void TearDown() override {
    Minfo::SetWindows({});
    Minfo::SetInput(nullptr);
    pTimer->time = savedTime;
  }
  // One complete key stroke: the key is down when DefaultInput looks at it, and the first Update
  // made while waiting for the release clears it. The assignment replaces the set, so keys from an
  // earlier stroke do not linger.
  void Press(int key) {
    keys.down = {key};
    keys.releaseAfter = 1;
    Minfo::DefaultInput("models.sav");
  }
  // Joins the names of the shown windows with '+' in the fixed order of the list, for example
  // "Console+Info". A window left open by mistake therefore changes the string and fails the
  // comparison.
  std::string ShownSet() {
    std::string s;
    for (TSysWatch* w : {&watch, &console, &info, &debug, &debug2})
      if (w->flags & TWatch::kShown) s += std::string(s.empty() ? "" : "+") + w->name;
    return s.empty() ? "none" : s;
  }
  TSysWatch watch, console, info, debug, debug2;
  Keys keys;
  float savedTime = 0;
};

TEST_F(MinfoFixture, InitNamesAndHidesTheWindows) {
  EXPECT_EQ(ShownSet(), "none");
  EXPECT_STREQ(console.name, "Console");
  EXPECT_STREQ(debug2.name, "Debug2");
  EXPECT_STREQ(watch.name, "Watch");
}

TEST_F(MinfoFixture, F11AndF12CycleTheirWindows) {
  std::vector<std::string> f11;
  // The comma keeps both steps in the loop body, so the shown set is recorded after each stroke.
  // Three strokes bring F11 back to its start.
  for (int i = 0; i < 3; ++i) Press(kKeyF11), f11.push_back(ShownSet());
  EXPECT_EQ(f11, (std::vector<std::string>{"Console", "Info", "none"}));
  // From Console and Info both shown, F11 keeps Info.
  console.flags |= TWatch::kShown, info.flags |= TWatch::kShown;
  Press(kKeyF11);
  EXPECT_EQ(ShownSet(), "Info");
  // Info is hidden by hand so that the F12 cycle starts with no window shown. Otherwise "Info"
  // would appear in each recorded set.
  info.flags &= ~TWatch::kShown;

  std::vector<std::string> f12;
  for (int i = 0; i < 4; ++i) Press(kKeyF12), f12.push_back(ShownSet());
  EXPECT_EQ(f12, (std::vector<std::string>{"Debug", "Debug2", "Watch", "none"}));
}

TEST_F(MinfoFixture, AHeldKeyWaitsForItsRelease) {
  keys.down = {kKeyF12};
  // The key stays down for two updates and is released by the third. One call must use up all
  // three and still act once: a second step of the cycle would show Debug2 instead of Debug.
  keys.releaseAfter = 3;
  Minfo::DefaultInput(nullptr);
  EXPECT_EQ(keys.updates, 3);
  EXPECT_EQ(ShownSet(), "Debug");
}

TEST_F(MinfoFixture, TheConsoleSetsTheInputModeOnce) {
  // The 7 has no meaning of its own. It only has to turn up at the end of the logged lines, which
  // proves that the result of SetMode is what gets printed.
  keys.answer = 7;
  Press(kKeyF11);  // Console shown: immediate mode
  // A call with no key down while Console stays shown. The expected log has two lines in all, so
  // this call must not set the mode again.
  Minfo::DefaultInput(nullptr);
  Press(kKeyF11);  // hidden again: exclusive mode
  EXPECT_EQ(Lines(watch), (std::vector<std::string>{"pInputMng->SetMode(imImmediate):7",
                                                      "pInputMng->SetMode(imExclusive):7"}));
  EXPECT_EQ(keys.mode, kInputExclusive);
}

TEST_F(MinfoFixture, ScreenshotsAreNumberedFromTheLoad) {
  TDevice* device = enginelibs::Device();
  if (!device) GTEST_SKIP() << "no drawing device in this build";
  libstest::Surface surface;
  TDeviceSurface* previous = device->surface;
  device->surface = &surface;
  // The counter is static and may have been advanced earlier, so it is reset to make the names
  // predictable. The 101 strokes give numbers 0 to 100: two digits with a leading zero at first,
  // then a third digit when needed.
  Minfo::screenshotNumber = 0;
  for (int i = 0; i < 101; ++i) Press(kKeySysRq);
  // The device gets its own surface back before the assertions, because a failing ASSERT leaves
  // the function at once and the local surface is destroyed with it.
  device->surface = previous;
  ASSERT_EQ(surface.shots.size(), 101u);
  EXPECT_EQ(surface.shots[0], "data\\screenshot\\screenshot00.tga");
  EXPECT_EQ(surface.shots[7], "data\\screenshot\\screenshot07.tga");
  EXPECT_EQ(surface.shots[100], "data\\screenshot\\screenshot100.tga");
  EXPECT_EQ(Lines(watch).back(), "Screen shot made into 'data\\screenshot\\screenshot100.tga'.");
}

TEST_F(MinfoFixture, CamerasByNameAndInTurn) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  // F4 looks for its camera by this frame name, so the frame has to be called exactly this.
  TFrame* a = pFrameMng->CreateFrame("Default Camera");
  TFrame* b = pFrameMng->CreateFrame("second cam");
  pFrameMng->root->AddChild(a);
  pFrameMng->root->AddChild(b);
  TCamera* first = pCameraMng->CreateCamera();
  TCamera* second = pCameraMng->CreateCamera();
  a->AddObject(first);
  b->AddObject(second);
  TCamera* previous = pCameraMng->activeCamera;
  Press(kKeyF4);
  EXPECT_EQ(pCameraMng->activeCamera, first);
  int index = -1;
  // The manager may hold cameras from elsewhere, so the position of the first camera is searched
  // for and not assumed. F5 is then expected to go to the next position, modulo the count.
  for (int i = 0; i < pCameraMng->GetCameraCount(); ++i)
    if (pCameraMng->GetCamera(i) == first) index = i;
  ASSERT_GE(index, 0);
  Press(kKeyF5);
  EXPECT_EQ(pCameraMng->activeCamera, pCameraMng->GetCamera((index + 1) % pCameraMng->GetCameraCount()));
  // From the last camera of the list to the first.
  pCameraMng->SetActiveCamera(pCameraMng->GetCamera(pCameraMng->GetCameraCount() - 1));
  Press(kKeyF5);
  EXPECT_EQ(pCameraMng->activeCamera, pCameraMng->GetCamera(0));
  EXPECT_TRUE(log.Contains(std::string("Active camera '") + pCameraMng->GetCamera(0)->frame->name + "'"));
  pCameraMng->SetActiveCamera(previous);
  pFrameMng->DeleteFrame(a, 1);
  pFrameMng->DeleteFrame(b, 1);
}

// The least a model needs to be managed: the pure callbacks do nothing, so any change seen in the
// test comes from the keys and the manager.
class QuietModel : public TModel {
 public:
  int CheckModel() override { return 1; }
  void Inputs(TControls*, float) override {}
  void UpdateModel(float) override {}
  void UpdateAI(float) override {}
  int GetModelType() override { return 3; }
};

TEST_F(MinfoFixture, ModelKeysChooseTheActiveModelAndSaveOrLoadTheirState) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  TCamera* camera = pCameraMng->activeCamera;
  // The expected order below starts at model a, which holds only if no other model is registered.
  ASSERT_EQ(pModelMng->GetModelCount(), 0);
  Press(kKeyF7);  // no models: nothing happens
  Press(kKeyF8);
  EXPECT_EQ(pModelMng->active, nullptr);

  QuietModel a, b, c;
  for (TModel* m : {&a, &b, &c}) pModelMng->AddModel(m);
  Press(kKeyF7);
  EXPECT_EQ(pModelMng->active, &a);
  // F8 walks forward through the list and wraps: a, b, c, a, b. F7 then leads from b back to a,
  // which is therefore the active model when the state is saved.
  const struct {
    int key;
    TModel* active;
  } steps[] = {{kKeyF8, &b}, {kKeyF8, &c}, {kKeyF8, &a}, {kKeyF8, &b}, {kKeyF7, &a}};
  for (const auto& s : steps) {
    Press(s.key);
    EXPECT_EQ(pModelMng->active, s.active) << std::hex << s.key;
  }

  const std::string file = folder.File("models.sav");
  const std::string windowsPath = "models.sav";
  keys.down = {kKeyLeftCtrl, kKeyS};
  // Two updates are needed to release the keys. The difference in the update count shows that the
  // call waited until Left Ctrl was up as well.
  keys.releaseAfter = 2;
  const int updates = keys.updates;
  Minfo::DefaultInput(windowsPath.c_str());
  EXPECT_EQ(keys.updates - updates, 2) << "waits for Left Ctrl";
  EXPECT_TRUE(log.Contains("ModelMng saved"));
  EXPECT_TRUE(std::filesystem::exists(file));
  // Another model is made active between saving and loading. Without this, a load that did nothing
  // would also leave a active and pass.
  pModelMng->SetActive(&c);
  keys.down = {kKeyLeftCtrl, kKeyL};
  keys.releaseAfter = 1;
  Minfo::DefaultInput(windowsPath.c_str());
  EXPECT_TRUE(log.Contains("ModelMng loaded"));
  EXPECT_EQ(pModelMng->active, &a) << "the saved state made the first model active again";
  keys.down = {kKeyS};  // S without Left Ctrl does nothing
  const std::string before = log.Text();
  Minfo::DefaultInput(windowsPath.c_str());
  EXPECT_EQ(log.Text(), before);

  for (TModel* m : {&a, &b, &c}) pModelMng->DeleteModel(m);
  pModelMng->active = nullptr;
  pCameraMng->SetActiveCamera(camera);
}

TEST(MinfoDefaults, WithoutWindowsOfItsOwnTheEngineWindowsAreUsed) {
  // An empty set of windows makes Minfo fall back to the engine's own pInfo, which is cleared
  // before each part so that the line counts start from zero.
  Minfo::SetWindows({});
  pInfo->Clear();
  Minfo::CalculateFrameRate(320, 200, 32);
  ASSERT_GT(pInfo->GetBufferCount(), 0);
  const std::string line = pInfo->GetBuffer(pInfo->GetBufferCount() - 1)->text;
  EXPECT_NE(line.find("(320x200x32)"), std::string::npos) << line;
  pInfo->Clear();
  Minfo::ShowEngineInfo();
  EXPECT_EQ(pInfo->GetBufferCount(), 17);
  pInfo->Clear();
}

TEST_F(MinfoFixture, FrameRateLines) {
  // The rate counters are static and outlast a test, so they are reset to make the first interval
  // start at time 0 with frame 1.
  Minfo::framesSinceRate = Minfo::framesCounted = 0;
  Minfo::lastRateTime = 0.0f;
  Minfo::frameRate = 0.0f;
  pTimer->time = 2.0f;  // the first call compares with 0
  Minfo::CalculateFrameRate(640, 480, 16);
  pTimer->time = 2.5f;
  Minfo::CalculateFrameRate(640, 480, 16);
  Minfo::CalculateFrameRate(640, 480, 16);
  pTimer->time = 3.5f;
  Minfo::CalculateFrameRate(800, 600, 32);
  // The rate is frames divided by elapsed time and is renewed only after a long enough interval.
  // At 2.0 s one frame in 2 s gives 0.50. At 2.5 s only 0.5 s have passed, so the old value is
  // repeated. At 3.5 s three frames in 1.5 s give 2.00. The frame number counts on regardless.
  EXPECT_EQ(Lines(info), (std::vector<std::string>{"   0.50 fps (frame     1) (640x480x16)",
                                                     "   0.50 fps (frame     2) (640x480x16)",
                                                     "   0.50 fps (frame     3) (640x480x16)",
                                                     "   2.00 fps (frame     4) (800x600x32)"}));
}

TEST_F(MinfoFixture, StatisticsPageHasSeventeenLines) {
  pInfoMng->Reset();
  pInfoMng->render.all.frames = 3;
  pInfoMng->portal.checks = 9;
  pCollisionMng->rayTests = 4, pCollisionMng->objectTests = 5, pCollisionMng->boxTests = 6, pCollisionMng->faceTests = 7;
  Minfo::ShowEngineInfo();
  pCollisionMng->Update();
  const std::vector<std::string> lines = Lines(info);
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Memory info");
  EXPECT_EQ(lines[2].rfind("Memory usage:", 0), 0u);
  EXPECT_EQ(lines[3], "Memory overwrites:0");
  EXPECT_EQ(lines[7], "All- f(3) o(0) f(0) v(0)");
  EXPECT_EQ(lines[10], "Portals- all(0) visible(0) checks(9) ohid(0)");
  EXPECT_EQ(lines[11], "Collisions- rays(4) object(5)  box(6)  faces(7)");
  EXPECT_EQ(lines[13], "Model info");
  EXPECT_EQ(lines[16].rfind("Active camera: ", 0), 0u);
  pInfoMng->Reset();
}

TEST_F(MinfoFixture, StatisticsPageShowsTheFramesAllocationCounts) {
  MemoryUpdate();  // a new frame: both counts start at zero
  void* blocks[12];
  for (void*& b : blocks) b = __new__(32);
  for (int i = 0; i < 9; ++i) __delete__(blocks[i]);
  // Building the page may itself allocate and free, so the printed counts cannot be predicted
  // exactly. They must lie between the values read just before and just after the call.
  const int newsBefore = newfcount, deletesBefore = deletefcount;
  Minfo::ShowEngineInfo();
  const int newsAfter = newfcount, deletesAfter = deletefcount;
  // The last three blocks are freed only after the second reading, so their deletes do not widen
  // the accepted range.
  for (int i = 9; i < 12; ++i) __delete__(blocks[i]);
  const std::vector<std::string> lines = Lines(info);
  ASSERT_GE(lines.size(), 5u);
  int news = -1, deletes = -1;
  ASSERT_EQ(std::sscanf(lines[4].c_str(), "_new:%d _delete %d", &news, &deletes), 2) << lines[4];
  EXPECT_GE(news, newsBefore);
  EXPECT_LE(news, newsAfter);
  EXPECT_GE(deletes, deletesBefore);
  EXPECT_LE(deletes, deletesAfter);
}

// The reports take a plain function pointer, which cannot carry state. The lines are therefore
// collected in this namespace-level vector, and each test clears it before use.
std::vector<std::string> reported;
int Sink(const char* line) {
  reported.push_back(line);
  return 0;
}

TEST_F(MinfoFixture, ReportsCountFramesObjectsAndLinks) {
  reported.clear();
  const int frames = pFrameMng->GetFrameCount();
  Minfo::FrameManagerInfo(&Sink, 0);
  ASSERT_EQ(reported.size(), 5u);
  EXPECT_EQ(reported[0], "FrameManager start");
  EXPECT_EQ(reported[1], " Frames: " + std::to_string(frames));
  EXPECT_EQ(reported[4], "FrameManager end");
  reported.clear();
  Minfo::ManagersInfo(&Sink, 1);
  // Seven reports in a row, 29 lines in all. The running sums 5, 12, 15, 18, 23 and 26 are the
  // indexes at which the following reports start, and 28 is the last line.
  EXPECT_EQ(reported.size(), 5u + 7u + 3u + 3u + 5u + 3u + 3u);
  EXPECT_EQ(reported[5], "MeshManager start");
  EXPECT_EQ(reported[12], "TextureManager start");
  EXPECT_EQ(reported[15], "MaterialManager start");
  EXPECT_EQ(reported[18], "CollisionManager start");
  EXPECT_EQ(reported[23], "ColliderManager start");
  EXPECT_EQ(reported[26], "ModelManager start");
  EXPECT_EQ(reported[28], "ModelManager end");
}

TEST_F(MinfoFixture, CollisionReportsCountTheGivenManagers) {
  // Managers local to the test make the counts exact, whatever the engine's global managers hold
  // at this moment.
  TColliderMng other;
  TCollider* a = other.CreateSphereCollider(1);
  TCollider* b = other.CreateBoxCollider(TBox());
  TCollisionMng empty;
  reported.clear();
  Minfo::ColliderManagerInfo(&other, &Sink, 0);
  Minfo::CollisionManagerInfo(&empty, &Sink, 0);
  EXPECT_EQ(reported, (std::vector<std::string>{"ColliderManager start", " Colliders: 2", "ColliderManager end",
                                                "CollisionManager start", " Meshes: 0", " MeshInst: 0", " HCSObj: 0",
                                                "CollisionManager end"}));
  // The colliders are deleted while their manager still exists. The count of 0 afterwards shows
  // that a collider takes itself off the list when it is destroyed.
  delete a;
  delete b;
  EXPECT_EQ(other.GetCount(), 0);
}

}  // namespace

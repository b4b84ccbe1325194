/*
 * Drives the one global model manager with a test model that records its calls, and checks list
 * order, per-frame calls, saved states and the command link. Models enter through AddModel and
 * leave through their destructor or DeleteModel. The manager outlives each test, so the fixture
 * first checks that it holds no models and afterwards resets the callback and the active model.
 * Streams are written, rewound with Seek(0, 0) and read back, so their size and position show how
 * much a call wrote or consumed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine3d/loader/fields.h"
#include "engine3d/mea/mea.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/model.h"
#include "engine3d/gui/guiwatch.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

class TTestModel : public TModel {
 public:
  explicit TTestModel(int type = 3, int usable = 1) : type_(type), usable_(usable) {}
  // The comma expression counts the call first and then returns usable_, so a failing check is
  // counted too.
  int CheckModel() override { return ++checks, usable_; }
  void Inputs(TControls*, float seconds) override { inputs.push_back(seconds); }
  void UpdateModel(float seconds) override { updates.push_back(seconds); }
  void UpdateAI(float seconds) override { ai.push_back(seconds); }
  int GetModelType() override { return type_; }

  // One entry per call, so comparing a whole vector checks the number of calls as well as the
  // seconds passed.
  int checks = 0;
  std::vector<float> inputs, updates, ai;

 private:
  int type_;
  int usable_;
};

class ModelMngTest : public ::testing::Test {
 protected:
  // A model left behind would shift the indices and sizes expected below; a failed ASSERT here
  // keeps the test body from running.
  void SetUp() override { ASSERT_EQ(0, pModelMng->GetModelCount()); }
  void TearDown() override {
    pModelMng->createModel = nullptr;
    pModelMng->active = nullptr;
  }
};

TEST_F(ModelMngTest, DeletingTheFirstMovesTheLastIntoItsPlace) {
  EXPECT_EQ(1, pModelMng->CheckModels());  // empty manager
  auto* a = new TTestModel, *b = new TTestModel, *c = new TTestModel;
  pModelMng->AddModel(a), pModelMng->AddModel(b), pModelMng->AddModel(c);
  pModelMng->SetActive(a);
  // a held index 0, so c comes from index 2 into the gap and the order becomes c, b; the rest of
  // the list does not shift down.
  delete a;  // the destructor takes it out of the manager
  ASSERT_EQ(2, pModelMng->GetModelCount());
  EXPECT_EQ(c, pModelMng->GetModel(0));
  EXPECT_EQ(b, pModelMng->GetModel(1));
  // The first id word stays as it was at registration: c keeps 2 although it now sits at index 0.
  EXPECT_EQ(2, c->id.words[0]);
  EXPECT_EQ(1, b->id.words[0]);
  EXPECT_EQ(c, pModelMng->active);  // the first remaining model became active
  delete b;
  delete c;
  EXPECT_EQ(nullptr, pModelMng->active);
}

TEST_F(ModelMngTest, FrameUpdatesInputsAndChecks) {
  // b reports itself unusable and stands between the others, so the check has one model before the
  // failure and one after it.
  TTestModel a, b(3, 0), c;
  pModelMng->AddModel(&a), pModelMng->AddModel(&b), pModelMng->AddModel(&c);
  pModelMng->SetActive(&b);
  EXPECT_EQ(kModelActive, b.flags & kModelActive);
  pModelMng->SetActive(&a);
  EXPECT_EQ(0, b.flags & kModelActive);
  pModelMng->UpdateModels(0.25f);
  pModelMng->UpdateAI(0.5f);
  pModelMng->Inputs(nullptr, 0.75f);
  EXPECT_EQ(std::vector<float>{0.25f}, c.updates);
  EXPECT_TRUE(a.ai.empty());  // the active model is steered, not run by AI
  EXPECT_EQ(std::vector<float>{0.5f}, b.ai);
  EXPECT_EQ(std::vector<float>{0.75f}, a.inputs);
  EXPECT_TRUE(b.inputs.empty());
  EXPECT_EQ(0, pModelMng->CheckModels());
  EXPECT_EQ(0, c.checks);  // models after the failing one are not asked
}

TEST_F(ModelMngTest, SaveAndLoadRoundTripAndRefusals) {
  TMemoryStream none("none", smWrite);
  // An empty manager is refused before even a count is written.
  EXPECT_EQ(kModelNothingToSave, pModelMng->SaveToStream(none));
  EXPECT_EQ(0, none.GetSize());

  TFrame* frame = pFrameMng->CreateFrame("ldmodel");
  pFrameMng->root->AddChild(frame);
  // b gets type 4 while a keeps the default 3, which the wrong-type case below depends on.
  TTestModel a, b(4);
  EXPECT_EQ(1, a.Assign(frame, nullptr, 0x2));
  pModelMng->AddModel(&a), pModelMng->AddModel(&b);
  pModelMng->SetActive(&b);
  frame->SetPos(nullptr, TVector(7, 8, 9));

  TMemoryStream s("state", smWrite);
  EXPECT_EQ(kModelNoCamera, pModelMng->SaveToStream(s));  // no camera: written with index -1
  // The missing camera is reported, yet the state is complete: eight bytes, then an id and a
  // record per model. The load below accepts it.
  EXPECT_EQ(8 + 2 * (kModelIdSize + kModelRecordSize), s.GetSize());

  // Position and flags are wiped so that the values seen after the load can only come from the
  // stream.
  frame->SetPos(nullptr, TVector(0, 0, 0));
  a.flags = 0;
  s.Seek(0, 0);
  EXPECT_EQ(0, pModelMng->LoadFromStream(s));
  EXPECT_FLOAT_EQ(8.0f, frame->GetPos(nullptr).y);
  EXPECT_EQ(0x2, a.flags);
  EXPECT_EQ(&b, pModelMng->active);

  // A record of another model type is reported and not applied.
  TMemoryStream other("other", smWrite);
  a.flags = 0x2;
  b.SaveToStream(other);
  other.Seek(0, 0);
  EXPECT_EQ(kModelWrongType, a.LoadFromStream(other));
  EXPECT_EQ(0x2, a.flags);
  EXPECT_EQ(kModelRecordSize, other.GetPos());

  // A stored count that differs from the registered one changes nothing.
  TMemoryStream wrong("wrong", smWrite);
  // Three is stored while two models are registered; the stream ends after the count, so the
  // comparison has to come before any record is read.
  StreamWriteI32(wrong, 3);
  wrong.Seek(0, 0);
  EXPECT_EQ(kModelCountDiffers, pModelMng->LoadFromStream(wrong));

  pModelMng->DeleteModel(&a), pModelMng->DeleteModel(&b);
  pFrameMng->DeleteFrame(frame, 1);
}

TEST_F(ModelMngTest, DynamicStateLimitsAndFlags) {
  TMemoryStream eleven("eleven", smWrite);
  StreamWriteI32(eleven, kModelDynamicMax + 1);
  StreamWriteI32(eleven, 0);
  eleven.Seek(0, 0);
  // The count is one over the limit. The extra integer behind it would move the position to 8 if
  // it were read.
  EXPECT_EQ(-1, pModelMng->DynamicLoadFromStream(eleven));
  EXPECT_EQ(4, eleven.GetPos());  // nothing read beyond the count

  TTestModel a, b;
  pModelMng->AddModel(&a), pModelMng->AddModel(&b);
  TMemoryStream s("dyn", smWrite);
  pModelMng->DynamicSaveToStream(s);
  EXPECT_EQ(4 + 2 * (kModelIdSize + kModelRecordSize), s.GetSize());
  s.Seek(0, 0);
  EXPECT_EQ(0, pModelMng->DynamicLoadFromStream(s));
  EXPECT_EQ(kModelDynamic, a.flags & kModelDynamic);
  EXPECT_EQ(kModelDynamic, b.flags & kModelDynamic);

  // a still carries kModelDynamic from the load and is left out of the next save; clearing the bit
  // on b brings b back in.
  b.flags &= ~kModelDynamic;
  TMemoryStream after("after", smWrite);
  pModelMng->DynamicSaveToStream(after);
  EXPECT_EQ(4 + kModelIdSize + kModelRecordSize, after.GetSize());  // only the untouched model

  // An identity no model has and none can be made for stops the load: its record has no length.
  TMemoryStream unknown("unknown", smWrite);
  StreamWriteI32(unknown, 2);
  for (int w = 0; w < 9; ++w) StreamWriteI32(unknown, w == 0 ? 40 : 0);
  unknown.Seek(0, 0);
  // The watch window is shared, so older lines are removed before looking for this message.
  pWatch->Clear();
  EXPECT_EQ(-1, pModelMng->DynamicLoadFromStream(unknown));
  EXPECT_TRUE(enginetest::WatchHolds(pWatch, "Unknown model id 40"));

  // A callback that cannot make the model is reported the same way.
  pModelMng->createModel = [](TModelId) { return 1; };
  unknown.Seek(0, 0);
  EXPECT_EQ(-1, pModelMng->DynamicLoadFromStream(unknown));
  EXPECT_TRUE(enginetest::WatchHolds(pWatch, "Error creating unknown model id 40"));

  // The create callback adds the model that reads the record.
  static TTestModel* made = nullptr;
  // The lambda captures nothing, so made has to be static for it to be reachable. Returning 0
  // reports success, where 1 above meant failure.
  pModelMng->createModel = [](TModelId) {
    made = new TTestModel;
    pModelMng->AddModel(made);
    return 0;
  };
  TMemoryStream create("create", smWrite);
  StreamWriteI32(create, 1);
  for (int w = 0; w < 9; ++w) StreamWriteI32(create, w == 0 ? 40 : 0);
  // a has the default type 3, as does the model made by the callback, so the record is not refused
  // for its type.
  a.SaveToStream(create);
  create.Seek(0, 0);
  pModelMng->DynamicLoadFromStream(create);
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(3, pModelMng->GetModelCount());
  EXPECT_EQ(kModelDynamic, made->flags & kModelDynamic);
  delete made;
  pModelMng->DeleteModel(&a), pModelMng->DeleteModel(&b);
}

TEST_F(ModelMngTest, FilesThatCannotBeOpened) {
  enginetest::TempFolder folder;
  // The folder in the path does not exist, so opening fails for writing as well as for reading.
  EXPECT_EQ(1, pModelMng->LoadFromFile("no\\such\\state.bin"));
  EXPECT_EQ(1, pModelMng->SaveToFile("no\\such\\state.bin"));
}

}  // namespace

namespace {

TEST(ModelMngLinkTest, CommandsReachTheModelCallback) {
  static int32_t seen = -1;
  ModelMngLink()->Command(4);  // no callback: nothing happens
  pModelMng->modelCallback = [](TModelId id) { seen = id.words[0]; };
  ModelMngLink()->Command(4);
  // This test does not use the fixture, so it has to clear the callback itself.
  pModelMng->modelCallback = nullptr;
  EXPECT_EQ(4, seen);
  TMemoryStream s("link", smWrite);
  // Unlike SaveToStream, the dynamic save accepts an empty manager and writes a count of 0.
  EXPECT_EQ(0, ModelMngLink()->DynamicSaveToStream(s));
  EXPECT_EQ(4, s.GetSize());  // the count of no models
}

}  // namespace

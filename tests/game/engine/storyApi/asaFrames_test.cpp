// Frames moved in straight lines on the engine timer, frames linked to each other and to the 3D
// instances of objects; and the shader list built step by step and found by id.
#include <gtest/gtest.h>

#include "engine3d/model/frame.h"
#include "engine3d/system/timer.h"
#include "game/engine/3d/model/M3dInstance.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/proj/ekWinMainMORV.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekglobShader.h"
#include "game/engine/visualObject/aVisualObject3D.h"

namespace {

// A 3D visual holding an instance.
class Held3D : public aVisualObject3DBase {
public:
    // The overrides below do nothing but report success, so a test only has to set the instance
    // pointer.
    Held3D() { type = kVisual3D; }
    bool LoadSave(aFileIo*, int, int) override { return true; }
    int Alloc() override { return 1; }
    int Free() override { return 1; }
    int Render(CeKGLDevice*) override { return 1; }
};

// Three frames hang directly under the root, and tests reach them by index: 0 is the lift, 1 the
// door, 2 the gear.
class FramesTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        story.FrameLinkInit();
        for (const char* name : {"lift", "door", "gear"}) {
            TFrame* f = pFrameMng->CreateFrame(name);
            pFrameMng->root->AddChild(f);
            frames.push_back(f);
        }
    }
    // Links and moves refer to frames, so they are freed before the frames are deleted. The timer
    // is global, and its delta goes back to zero so that no later test starts with time already
    // passing.
    void TearDown() override {
        FrameLinkFreeAll();
        for (TFrame* f : frames) pFrameMng->DeleteFrame(f, 1);
        pTimer->delta = 0;
        SpineTest::TearDown();
    }
    // An object of the handler whose one presentation holds a 3D visual.
    Held3D* AddObjectWith3D(int id) {
        // The object goes to the handler with no instance set. The visual is returned so that a
        // test can attach an instance later, before or after linking.
        auto* object = new aObject;
        object->id = id;
        object->presentations.Add(new aPresentation);
        auto* visual = new Held3D;
        object->GetPresentation(0)->visuals.Add(visual);
        app->GetObjectHandler()->objects.Add(object);
        return visual;
    }
    // Row 3 of the local matrix is the translation relative to the parent. The name must exist
    // under the root, because the result of the search is used directly.
    static TVector Pos(const char* name) { return pFrameMng->FrameFind(pFrameMng->root, name, 1, 0)->local.GetRow(3); }
    // One engine frame: the update reads the delta to advance the moves and also refreshes the
    // linked instances. The delta keeps its value until the next step.
    void Step(float seconds) {
        pTimer->delta = seconds;
        story.FrameLinkUpdate();
    }
    aStoryApi story;
    std::vector<TFrame*> frames;
};

}  // namespace

TEST_F(FramesTest, AMoveAdvancesOnTheTimerAndEndsOnItsEndPoint) {
    // The arguments are the start point, the end point and the seconds between them: 10 units
    // along x in 10 seconds gives one unit per second. A result of 0 means accepted, 1 that the
    // frame is missing, 2 that it is still moving.
    EXPECT_EQ(story.FrameAccMove("lift", 0, 5, 0, 1, 10, 5, 0, 1, 10.0f, 0), 0);
    EXPECT_EQ(Pos("lift").x, 0.0f) << "placed at the start";
    for (int s = 1; s <= 9; ++s) {
        Step(1.0f);
        EXPECT_NEAR(Pos("lift").x, float(s), 1e-5f) << "one unit per second";
    }
    EXPECT_EQ(story.FrameAccMove("lift", 0, 0, 0, 1, 1, 0, 0, 1, 1.0f, 0), 2) << "still moving";
    EXPECT_NEAR(Pos("lift").x, 9.0f, 1e-5f) << "the refused move changed nothing";
    // From 9, a step of 2.5 seconds would reach 11.5, so the move has to stop at its end point
    // rather than add the full distance.
    Step(2.5f);
    EXPECT_FLOAT_EQ(Pos("lift").x, 10.0f) << "ends exactly on the end point";
    EXPECT_FLOAT_EQ(Pos("lift").y, 5.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(Pos("lift").x, 10.0f) << "the move is over";
    EXPECT_EQ(story.FrameAccMove("lift", 10, 5, 0, 1, 0, 5, 0, 1, 1.0f, 0), 0) << "a new move may start";
}

TEST_F(FramesTest, AMoveThatEndsLeavesItsPlaceToTheNextOneInTheSameFrame) {
    ASSERT_EQ(story.FrameAccMove("door", 0, 0, 0, 1, 1, 0, 0, 1, 1.0f, 0), 0);
    // 8 units in 4 seconds is 2 per second. The door's move was added first and ends in the first
    // step, so dropping it while the moves are being walked must not skip the gear's.
    ASSERT_EQ(story.FrameAccMove("gear", 0, 0, 0, 1, 0, 0, 8, 1, 4.0f, 0), 0);
    Step(1.0f);
    EXPECT_FLOAT_EQ(Pos("door").x, 1.0f);
    EXPECT_FLOAT_EQ(Pos("gear").z, 2.0f) << "the second move advanced in the frame the first ended";
    Step(1.0f);
    EXPECT_FLOAT_EQ(Pos("gear").z, 4.0f);
}

TEST_F(FramesTest, MovesWithoutTimeOrWayArriveAtOnce) {
    // With zero seconds there is no speed to compute, so the frame is put on the end point within
    // the call, with no step needed.
    EXPECT_EQ(story.FrameAccMove("door", 1, 1, 1, 1, 4, 5, 6, 1, 0.0f, 0), 0);
    EXPECT_EQ(Pos("door").z, 6.0f);
    EXPECT_EQ(story.FrameAccMove("door", 2, 2, 2, 1, 2, 2, 2, 1, 3.0f, 0), 0);
    EXPECT_EQ(Pos("door").x, 2.0f);
    // A leftover move would make this call return 2, as a frame can have only one move at a time.
    EXPECT_EQ(story.FrameAccMove("door", 0, 0, 0, 1, 1, 0, 0, 1, 1.0f, 0), 0) << "no move was left behind";
}

TEST_F(FramesTest, MissingFramesAndFrameToFrameLinks) {
    EXPECT_EQ(story.FrameAccMove("nothing", 0, 0, 0, 1, 1, 0, 0, 1, 1.0f, 0), 1);
    EXPECT_EQ(story.FrameSetPos("nothing", 1, 2, 3, 1), 1);
    EXPECT_EQ(story.FrameLink("nothing", 5001, 0), 1);
    EXPECT_EQ(story.FrameLink("nothing", "door"), 1);
    // The first name is the parent and the second the child; 1 reports a missing parent, 2 a
    // missing child.
    EXPECT_EQ(story.FrameLink("lift", "nothing"), 2);
    EXPECT_EQ(story.FrameSetPos("door", 1, 2, 3, 1), 0);
    EXPECT_EQ(Pos("door").y, 2.0f);
    EXPECT_EQ(story.FrameLink("lift", "door"), 0);
    EXPECT_EQ(frames[1]->parent, frames[0]) << "the door rides on the lift";
}

TEST_F(FramesTest, ALinkedInstanceTakesItsFramesWorldMatrix) {
    Held3D* visual = AddObjectWith3D(300);
    AddObjectWith3D(301);

    // Linking succeeds although the object has no instance yet, because the instance is looked up
    // at each update and not when the link is made.
    ASSERT_EQ(story.FrameLink("gear", 301, 0), 0);
    ASSERT_EQ(story.FrameLink("gear", 300, 0), 0);
    story.FrameSetPos("gear", 7, 8, 9, 1);
    // The link copies the world matrix, while setting the position changes the local one, so the
    // world matrix must be recomputed before the update.
    frames[2]->UpdateWorld();
    EXPECT_EQ(story.FrameLinkUpdate(), nullptr) << "neither object has an instance yet";
    M3dInstance instance(0x32000001, 1, 1, "gear model");
    visual->instance = &instance;
    EXPECT_EQ(story.FrameLinkUpdate(), &instance);
    EXPECT_EQ(instance.world.at(3, 0), 7.0f);
    EXPECT_EQ(instance.world.at(3, 2), 9.0f);
    EXPECT_EQ(instance.matrixClean, 1) << "drawn with the frame's matrix";
    // The instance is a local of the test, so the visual lets go of it before it goes out of scope
    // and the fixture is torn down.
    visual->instance = nullptr;
}

TEST_F(FramesTest, ALinkMadeAgainIsAppendedAgain) {
    Held3D* visuals[] = {AddObjectWith3D(300), AddObjectWith3D(301)};
    M3dInstance first(0x32000001, 1, 1, "first"), second(0x32000002, 1, 1, "second");
    visuals[0]->instance = &first;
    visuals[1]->instance = &second;
    ASSERT_EQ(story.FrameLink("gear", 300, 0), 0);
    ASSERT_EQ(story.FrameLink("gear", 301, 0), 0);
    ASSERT_EQ(story.FrameLink("gear", 300, 0), 0);  // as a load links it again
    // The update returns the instance of the last link it served. The order is 300, 301, 300, so
    // the first instance comes back; had the repeat been ignored, it would be the second.
    EXPECT_EQ(story.FrameLinkUpdate(), &first) << "the repeated link comes last, after the other";
    for (Held3D* v : visuals) v->instance = nullptr;
}

// The lift of the motel rides on a frame of the collision model, which a game load deletes and
// reads anew: the links and moves of its frames go with it, and the frame read anew takes links
// and moves of its own (the old link read the deleted frame every frame, and a frame made at the
// deleted one's address counted as still moving).
TEST_F(FramesTest, TheCollisionModelsFramesLeaveTheMovesAndLinksWhenItIsDeleted) {
    Held3D* visual = AddObjectWith3D(300);
    M3dInstance instance(0x32000001, 1, 1, "lift model");
    visual->instance = &instance;
    // Builds the branch of three nested frames under the root and returns the innermost one. These
    // frames aren't in the fixture's list, so deleting the collision model is what removes them.
    const auto readCollisionModel = [] {
        TFrame* collision = pFrameMng->CreateFrame("GlobalCollision");
        pFrameMng->root->AddChild(collision);
        TFrame* model = pFrameMng->CreateFrame("GL_collision");
        collision->AddChild(model);
        TFrame* lift = pFrameMng->CreateFrame("__rb17");
        model->AddChild(lift);
        return lift;
    };
    readCollisionModel();
    ASSERT_EQ(story.FrameLink("__rb17", 300, 0), 0);
    // Both links drive the same instance, and the later one wins within an update. That makes the
    // x of the instance show which links are alive.
    ASSERT_EQ(story.FrameLink("gear", 300, 0), 0);
    ASSERT_EQ(story.FrameAccMove("__rb17", 0, 0, 0, 1, 10, 0, 0, 1, 10.0f, 0), 0);
    ASSERT_EQ(story.FrameAccMove("door", 0, 0, 0, 1, 10, 0, 0, 1, 10.0f, 0), 0);

    MorvDeleteCollisionFrame();
    EXPECT_EQ(pFrameMng->FrameFind(nullptr, "__rb17", 1, 0), nullptr);
    story.FrameSetPos("gear", 4, 5, 6, 1);
    frames[2]->UpdateWorld();
    // The gear stands at x 4, and the door's move of 10 units in 10 seconds reaches 1, which shows
    // that the deletion removed only the entries of its own branch.
    Step(1.0f);
    EXPECT_EQ(instance.world.at(3, 0), 4.0f) << "the one link left, to a frame outside the model";
    EXPECT_NEAR(Pos("door").x, 1.0f, 1e-5f) << "the move of a frame outside the model goes on";

    TFrame* lift = readCollisionModel();
    EXPECT_EQ(story.FrameAccMove("__rb17", 0, 0, 0, 1, 10, 0, 0, 1, 10.0f, 0), 0) << "the new frame is not moving";
    // This link is appended after the gear's, so from now on the lift decides the matrix of the
    // instance.
    ASSERT_EQ(story.FrameLink("__rb17", 300, 0), 0);
    // The first step moves the local matrix to x 1, then the world matrix is rebuilt from it. The
    // step of zero seconds copies that to the instance without moving the lift any further.
    Step(1.0f);
    lift->UpdateWorld();
    Step(0.0f);
    EXPECT_NEAR(instance.world.at(3, 0), 1.0f, 1e-5f) << "the lift model follows the frame read anew";
    MorvDeleteCollisionFrame();
    visual->instance = nullptr;
}

TEST(ShaderList, BuiltStepByStepAndFoundById) {
    // The shader list is global, so the test empties it before building and again at the end.
    ShaderReset();
    EXPECT_EQ(ShaderFind(-1), nullptr) << "the root is never found";
    EXPECT_EQ(ShaderFind(16), nullptr);
    ShaderAdd(16);
    ShaderAddImage("Shadow");
    ShaderSetFilterLinear();
    ShaderClose();
    ShaderAdd(17);
    ShaderClearMode();
    ShaderSetFlag();
    ShaderAddImage("muvellina4_shadow");
    ShaderSetLayerMode();
    ShaderSetFilterLinear();
    ShaderClose();
    // One close more than there were adds so far; both nodes must still be found by id afterwards.
    ShaderClose();
    // This node gets no image, so the stage count of 1 below proves that the search returned the
    // earlier node.
    ShaderAdd(16);  // a second node with the same id
    ekglobShader* first = ShaderFind(16);
    ekglobShader* second = ShaderFind(17);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->StageCount(), 1) << "the first node with the id";
    EXPECT_EQ(first->block.stages[0].minFilter, tk_flin);
    EXPECT_EQ(first->block.primitive, tk_tria) << "closed";
    EXPECT_EQ(second->mode, 0);
    EXPECT_EQ(second->materialOn, 1);
    EXPECT_EQ(second->block.stages[0].colourOp, 3);
    EXPECT_EQ(ekglobShaderRef::find(17), second) << "saved shader references find them too";
    second->stages[0].rotation = {0, 0, 90, 0};  // 90 degrees per second
    // One second at 90 degrees per second is a quarter turn, and the first matrix element is the
    // cosine of the angle, which drops from 1 to 0.
    ShaderUpdate(1.0);
    EXPECT_NEAR(second->stages[0].matrix.m[0], 0.0f, 1e-5f) << "texture matrices follow the time";
    ShaderReset();
    EXPECT_EQ(ShaderFind(16), nullptr);
    EXPECT_EQ(ShaderFind(17), nullptr);
}

// The game's start of the engine library on its window, and the clearing of the collision frame.
#include <gtest/gtest.h>

#include <string>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/camera.h"
#include "engine3d/model/frame.h"
#include "engine3d/system/input.h"
#include "engine3d/win/dxinput.h"
#include "game/engine/proj/ekWinMainMORV.h"
#include "platform/dinput/dinput.h"
#include "platform/testing.h"
#include "platform/win/window.h"
#include "tests/engine3d/engine_test_support.h"

namespace pt = platform::testing;

namespace {

// Goes through the manager's flat list by index, not down the tree, so a frame that hangs below no
// root is counted too. The match is on the whole name, and duplicates add up: two frames called
// "$root" give 2.
int CountNamed(const char* name) {
    int n = 0;
    for (int i = 0; i < pFrameMng->GetFrameCount(); ++i) n += std::string(pFrameMng->GetFrame(i)->name) == name;
    return n;
}

// The engine managers are globals that outlive a test. SetUp empties only the model library, so
// other frames and collision spaces may still be there from an earlier test, and frame totals have
// to be compared with a count taken beforehand.
class EngineBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::ResetWindows();
        hwnd = pt::MakePlainWindow("engine-binding", "game", WS_CAPTION, 64, 64, true);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use hwnd
        // unchecked.
        ASSERT_NE(hwnd, nullptr);
        // Earlier tests of this program may have filled the model library already.
        while (TFrame* f = pLoader->library->firstChild) pFrameMng->DeleteFrame(f, 1);
    }
    void TearDown() override {
        pt::SetKeyState(VK_SPACE, false);
        pt::ResetWindows();
    }

    enginetest::TempFolder folder;
    // Built from folder, so it has to be declared after it. Members are destroyed in reverse
    // order, which ends the capture before the folder goes.
    enginetest::LogCapture log{folder};
    HWND hwnd = nullptr;
};

TEST_F(EngineBindingTest, StartsOnTheWindowAndGoesOnWithoutModelLibraryFiles) {
    // Puts in values that differ from the expected ones, so the checks below pass only if this
    // start writes the settings and not because an earlier test did.
    pCollisionDirector->hashCapacity = 1;
    pCollisionDirector->extent = TVector(0.0f);
    pCollisionDirector->cell = TVector(0.0f);
    MorvEngineInit(hwnd, nullptr);

    EXPECT_EQ(pCollisionDirector->hashCapacity, 256);
    EXPECT_EQ(pCollisionDirector->extent, TVector(200, 200, 200, 1));
    // Checked on its own, so the result does not hang on whether the vector comparison looks at w.
    EXPECT_EQ(pCollisionDirector->extent.w, 1.0f);
    EXPECT_EQ(pCollisionDirector->cell, TVector(4, 4, 4, 1));
    EXPECT_EQ(pCollisionDirector->cell.w, 1.0f);

    EXPECT_EQ(static_cast<TDxInput*>(pInputMng)->window, hwnd);
    const std::string text = log.Text();
    // Position of the previous message. Each search begins at the front of the log and finds the
    // first occurrence, so a position that never falls proves the order of the four messages.
    size_t last = 0;
    for (const char* line : {"Unable to open model file 'data/models/body.m'.",
                             "Unable to open model file 'data/models/SphereCollision.m'.",
                             "Unable to open model file 'data/models/CubeCollision.m'.", "Engine Init"}) {
        const size_t at = text.find(std::string(line) + "\n");
        ASSERT_NE(at, std::string::npos) << line << "\n" << text;
        EXPECT_GE(at, last) << line;
        last = at;
    }
    // The files could not be opened, yet the library must still hold a frame under each of these
    // names.
    for (const char* name : {"Player1", "SphereCollision", "CubeCollision"})
        EXPECT_NE(pFrameMng->FrameFind(pLoader->library, name, 1, 0), nullptr) << name;

    TFrame* sun = pFrameMng->FrameFind(nullptr, "sun", 1, 0);
    ASSERT_NE(sun, nullptr);
    auto* light = static_cast<TLight*>(sun->GetObject(ftLight, 0));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, ltDirectional);

    // The per-frame input update reads the keyboard of the game window.
    pt::SetKeyState(VK_SPACE, true);
    // Two updates with the key held: it must still read as down after the second, not just on the
    // update that first sees it. After the release one update is enough.
    MorvInputUpdate();
    MorvInputUpdate();
    EXPECT_NE(pInputMng->IsKey(DIK_SPACE), 0);
    pt::SetKeyState(VK_SPACE, false);
    MorvInputUpdate();
    EXPECT_EQ(pInputMng->IsKey(DIK_SPACE), 0);
}

TEST_F(EngineBindingTest, InputThatCannotStartIsReportedAndTheStartGoesOn) {
    ::testing::internal::CaptureStderr();
    MorvEngineInit(nullptr, nullptr);  // no window: the input devices cannot be set up
    const std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Morv engine: Error Initializing DirectInput"), std::string::npos) << shown;
    EXPECT_TRUE(log.Contains("Engine Init")) << log.Text();
    EXPECT_NE(pFrameMng->FrameFind(pLoader->library, "CubeCollision", 1, 0), nullptr);
    // The update must also be callable when the input start has failed, and the key then reads as
    // up.
    MorvInputUpdate();
    EXPECT_EQ(pInputMng->IsKey(DIK_SPACE), 0);
}

TEST_F(EngineBindingTest, FreeCollisionTwiceLeavesOneWideRootAndNoCollisionFrame) {
    TFrame* oldRoot = pFrameMng->root;
    ASSERT_NE(oldRoot, nullptr);
    TFrame* collision = pFrameMng->CreateFrame("GlobalCollision");
    TFrame* holder = pFrameMng->CreateFrame("holder");
    // The collision frame sits two levels below the root, so the deletion has to find it by name
    // at depth.
    oldRoot->AddChild(holder);
    holder->AddChild(collision);
    collision->AddChild(pFrameMng->CreateFrame("space"));
    const int before = pFrameMng->GetFrameCount();

    MorvDeleteCollisionFrame();
    EXPECT_EQ(pFrameMng->FrameFind(nullptr, "GlobalCollision", 1, 0), nullptr);
    // Two frames go, "GlobalCollision" and its child "space"; "holder" stays. With 12 frames
    // before, 10 are left.
    EXPECT_EQ(pFrameMng->GetFrameCount(), before - 2);
    EXPECT_EQ(pFrameMng->root, oldRoot);

    holder->AddChild(pFrameMng->CreateFrame("GlobalCollision"));
    // A space with items of both kinds keeps its place but loses its items.
    TCollisionSpace* space = pCollisionDirector->AddSpace(9002);
    TFrame* marker = pFrameMng->CreateFrame("marker");
    holder->AddChild(marker);
    TCollider* collider = pColliderMng->CreateSphereCollider(1.0f);
    marker->AddObject(collider);
    space->AddCollider(collider, nullptr, 0);
    space->AddMesh(new TMeshCollisionInstance(nullptr), 3);
    ASSERT_EQ(space->colliderItems.count, 1);
    // Has to be read before the call empties the item list. The instance itself is not deleted
    // with its item, so the test keeps the pointer and deletes it.
    TMeshCollisionInstance* loose = space->meshItems[0]->instance;
    MorvFreeCollision();
    EXPECT_EQ(pCollisionDirector->FindSpace(9002), space);
    EXPECT_EQ(space->colliderItems.count, 0);
    EXPECT_EQ(space->meshItems.count, 0);
    delete loose;
    // The second call meets an empty space and a tree that is already new; it must not leave a
    // second root behind.
    MorvFreeCollision();

    ASSERT_NE(pFrameMng->root, nullptr);
    EXPECT_STREQ(pFrameMng->root->name, "$root");
    EXPECT_EQ(CountNamed("$root"), 1);
    EXPECT_EQ(CountNamed("GlobalCollision"), 0);
    EXPECT_EQ(CountNamed("holder"), 0);
    EXPECT_EQ(CountNamed("$library"), 1) << "the model library is not below the root";
    EXPECT_EQ(pFrameMng->root->firstChild, nullptr);
    EXPECT_EQ(pFrameMng->root->boxMin.x, -100000.0f);
    EXPECT_EQ(pFrameMng->root->boxMin.z, -100000.0f);
    EXPECT_EQ(pFrameMng->root->boxMax.y, 100000.0f);
    EXPECT_EQ(pFrameMng->root->boxMax.w, 1.0f);
}

}  // namespace

// Space 10 played headless on the game's own handlers in a complete generated game folder: a game
// saved in the church after a collider rule switched its view and a wall of the confessional on
// loads back with both, after the game went on elsewhere: the view is the one saved, and the
// wall stops a figure's sweep again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/control/aCollisionHandler.h"
#include "play_fixture.h"

namespace {

constexpr int kPlayer = 5001;
constexpr int kCollisionSpace = 2;
constexpr int kNave = 100202, kConfessionalsView = 100205, kChurchyard = 100001;
constexpr int kConfessionalsFront = 100209;  // the area before the confessional
constexpr int kConfessionalsWall = 100978;   // off until a rule switches it on

class Space10PlayTest : public PlayTest {
protected:
    const M3dCollider* Collider(int id) {
        return app->GetCollisionHandler()->GetColliderSpace()->GetCollider(kCollisionSpace, id);
    }
    // Whether a figure's sphere swept south through the confessional's wall is held before it.
    bool WallHolds() {
        TCollisionSpace* space = pCollisionDirector->FindSpace(kCollisionSpace);
        if (!space) return false;
        TSweepResult r;
        space->SweepSphere(TVector(1095.6f, 155, -4, 1), TVector(1095.6f, 155, -16, 1), 2, r);
        return r.position.z > -10;
    }
};

TEST_F(Space10PlayTest, ASaveInTheChurchLoadsBackItsViewAndTheWallARuleSwitchedOn) {
    StartInSpace(10);
    if (HasFatalFailure()) return;
    Frames(2);
    const M3dCollider* wall = Collider(kConfessionalsWall);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->on, 0) << "off as the space starts";
    EXPECT_FALSE(WallHolds());

    // From the nave into the area before the confessional: its rule shows the confessional's
    // view and switches its walls on.
    story.ObjPreSetPos(kPlayer, 0, 1094, 147, 5);
    story.LocSetAct(kNave, 0);
    Events()->DispatchLoop();
    ASSERT_EQ(ActiveView(), kNave);
    Stand(kConfessionalsFront, 1);
    ASSERT_EQ(ActiveView(), kConfessionalsView);
    ASSERT_EQ(wall->on, 1);
    ASSERT_TRUE(WallHolds());
    ASSERT_TRUE(app->LoadSave("church", 2));

    // The game goes on out in the churchyard with the wall off; then the save is loaded.
    story.AccSetOff(kConfessionalsWall);
    story.LocSetAct(kChurchyard, 0);
    Events()->DispatchLoop();
    ASSERT_EQ(ActiveView(), kChurchyard);
    ASSERT_FALSE(WallHolds());
    ASSERT_TRUE(app->LoadSave("church", 1));
    Frames(2);
    EXPECT_EQ(ActiveView(), kConfessionalsView) << "the view of the save";
    EXPECT_EQ(Collider(kConfessionalsWall)->on, 1);
    EXPECT_TRUE(WallHolds()) << "the wall stops a figure again";
    // Besides what the chapter refuses by design, the generic menu's note that it has nothing
    // to save.
    std::vector<std::string> allowed = ChapterOneRefusals();
    allowed.push_back("aVisualObjectGenMen::LoadSave -> Should nort be here");
    ExpectCleanRun(allowed);
}

}  // namespace

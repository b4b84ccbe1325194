// Space 3's lift played on the game's own handlers in a generated game folder: the lift frame is
// a frame of the collision model the folder holds, the lift's model stands on it, and the call
// at the lift's button carries the frame, the model and the lift's area to the upper floor, also
// after a saved game was read back (which reads the collision model anew).
#include <gtest/gtest.h>

#include "engine3d/model/frame.h"
#include "engine3d/system/timer.h"
#include "game/engine/3d/model/M3dInstance.h"
#include "game/engine/application/aGame.h"
#include "game/script/03/aGameZone_03.h"
#include "play_fixture.h"

namespace {

class Space03PlayTest : public PlayTest {};

TEST_F(Space03PlayTest, TheLiftRidesOnItsFrameOfTheCollisionModelToTheUpperFloor) {
#if defined(BW_TSAN)
    // Under the thread checker the ride covers less of its way in the same engine frames than the
    // measured distances allow (each frame takes a few hundred milliseconds there); the other
    // builds check the ride, and this test runs on one thread.
    GTEST_SKIP() << "the ride's distances are measured in the other builds";
#endif
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    // The game's first frames, before the chapter's set-up: the collision model is read.
    Frames(1);
    ASSERT_NE(pFrameMng->FrameFind(nullptr, "GlobalCollision", 1, 0), nullptr);
    ASSERT_TRUE(story.SetEpizode(1, 0));
    Events()->DispatchLoop();
    story.EpiUseCal(1, 3);
    Events()->DispatchLoop();
    ASSERT_EQ(app->GetZoneHandler()->activeZoneId, 3);
    Frames(2);
    TFrame* lift = pFrameMng->FrameFind(nullptr, "__rb17", 1, 0);
    ASSERT_NE(lift, nullptr) << "the collision model holds the lift frame";
    TFrame* area = pFrameMng->FrameFind(nullptr, "Lift_Collider", 1, 0);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->parent, lift) << "the lift's area rides on the lift";
    EXPECT_NEAR(lift->local.GetRow(3).x, -496.67f, 0.01f) << "at its start";

    story.AccSetOn(30300);
    Stand(30300, 1);
    Action(30300);
    ASSERT_EQ(story.VarSetByte(30016, 1), 1);  // the frame links run (as once the spotlights do)
    pTimer->delta = 0.1f;  // the engine timer's step the frame moves go by
    Frames(30);
    pTimer->delta = 0;
    const float x = lift->local.GetRow(3).x;
    EXPECT_NEAR(x, -496.67f - 113.0f * 3 / 10, 2.0f) << "three seconds of the ten the ride to the upper floor takes";
    lift->UpdateWorld();
    const M3dInstance* model = story.GetInstance(35196);
    ASSERT_NE(model, nullptr);
    EXPECT_NEAR(model->world.at(3, 0), lift->world.at(3, 0), 0.5f) << "the lift's model follows its frame";

    // A saved game read back: the collision model is read anew, and the lift stands at its
    // start on the new frame, with its area, and rides again.
    ASSERT_TRUE(app->LoadSave("lift", 2));
    ASSERT_TRUE(app->LoadSave("lift", 1));
    Frames(1);
    lift = pFrameMng->FrameFind(nullptr, "__rb17", 1, 0);
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(pFrameMng->FrameFind(nullptr, "Lift_Collider", 1, 0)->parent, lift);
    EXPECT_NEAR(lift->local.GetRow(3).x, -496.67f, 0.01f);
    ASSERT_EQ(story.VarSetByte(30016, 1), 1);
    story.AccSetOn(30300);
    Stand(30300, 1);
    Action(30300);
    pTimer->delta = 0.1f;
    Frames(10);
    pTimer->delta = 0;
    EXPECT_NEAR(lift->local.GetRow(3).x, -496.67f - 113.0f * 1 / 10, 2.0f);
}

}  // namespace

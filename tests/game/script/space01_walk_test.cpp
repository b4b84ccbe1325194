// Space 1's walking rules on the game's own handlers, headless: a door passage carried by the
// event handler from the action key through the actor events and the door timer to the arrival
// in the next room, and the front door's sequence taking the player into space 2.
#include <gtest/gtest.h>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aVar.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/aGameDef.h"

namespace {

class Space01WalkTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
        ASSERT_TRUE(Zones()->SetZone(1));
        zone = Zones()->GetActiveZone();
        ASSERT_NE(dynamic_cast<aGameZone_01*>(zone), nullptr);
        ASSERT_EQ(zone->GameInit(), 1);
        ActionIconHide();
    }
    aZoneHandler* Zones() { return app->GetZoneHandler(); }
    aVar* Vars() { return app->GetVariableHandler(); }
    // The event handled in a frame's dispatch, which then carries out a space change that the
    // rules asked for.
    void Send(const aEvent& e) {
        Events()->TriggerActive(e);
        Events()->DispatchLoop();
    }
    void StepOf(int sequence) { Send(aEvent(kCauseActor, 10101, kPlayer, (sequence << 16) | (3 << 8) | 1)); }
    bool Shown(int object, int presentation) {
        aObject* o = app->GetObjectHandler()->GetObjectPtr(object);
        return o && o->GetPresentation(presentation) && o->GetPresentation(presentation)->shown;
    }

    aZone* zone = nullptr;
    aStoryApi story;
};

TEST_F(Space01WalkTest, ADoorPassageFromTheActionKeyToTheNextRoom) {
    Vars()->VarSetByte(kProgressByte, 1);
    Vars()->VarSetByte(1, 0);
    zone->GameCollider(aEvent(kCauseCollision, 10101, 10004, kPlayer, 0, kColliderEnter));
    ASSERT_EQ(ActionIconType(), 1);

    Send(aEvent(kCauseActionButton, 10101, 10004, kPlayer));
    EXPECT_EQ(ActionIconType(), 0);

    StepOf(1021);  // at the door: it is named and its timer runs
    EXPECT_EQ(Vars()->VarGetDwrd(10080), 8);
    EXPECT_TRUE(story.TimIsAct(109));

    Send(aEvent(kCauseTimer, 109));  // the door opens
    EXPECT_FALSE(story.TimIsAct(109));
    EXPECT_TRUE(Shown(15002, 0));

    StepOf(1023);  // through: the next room shows, and an arrival hint is left for scene 2
    EXPECT_TRUE(story.LocIsAct(10201));
    EXPECT_EQ(Vars()->VarGetDwrd(10079), 10201);  // the entry rules ran on arrival
    EXPECT_EQ(Vars()->VarGetByte(1), 2);
    story.LocSetAct(10204, 0);  // the next view of the scene drops the hint
    EXPECT_EQ(Vars()->VarGetByte(1), 0);
    EXPECT_EQ(Vars()->VarGetDwrd(10079), 10204);
}

TEST_F(Space01WalkTest, TheFrontDoorTakesThePlayerIntoSpace2) {
    StepOf(1002);
    ASSERT_NE(Zones()->GetActiveZone(), nullptr);
    EXPECT_EQ(Zones()->GetActiveZone()->id, 2);
}

TEST_F(Space01WalkTest, AnActionSpotOpensItsPageWithTheCursorShown) {
    aCursorHandler* cursors = app->GetCursorHandler();
    ASSERT_NE(cursors, nullptr);
    cursors->shown = 0;
    zone->GameCollider(aEvent(kCauseCollision, 10201, 10045, kPlayer, 0, kColliderEnter));
    ASSERT_EQ(ActionIconType(), 2);
    Send(aEvent(kCauseActionButton, 10201, 10045, kPlayer));
    EXPECT_TRUE(story.LocIsAct(12001));
    EXPECT_EQ(Vars()->VarGetDwrd(10079), 10201);  // a view numbered like a page returns to 10201
    EXPECT_EQ(cursors->shown, 1);
    // The frame keeps the cursor and takes away an icon that an area rule shows there.
    cursors->shown = 0;
    ActionIconShow(2);
    zone->GameFrameProcess(aEvent(kCauseFrame, 1, 0, 16));
    EXPECT_EQ(cursors->shown, 1);
    EXPECT_EQ(ActionIconType(), 0);
}

}  // namespace

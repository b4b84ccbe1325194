// Space 1 played through headless on the game's own handlers in a complete generated game
// folder: the first chapter loads every space from the folder's archives and camera files and
// enters the manor, and a scripted player walks, clicks and bakes through it
// to the front door. The engine log of the run is the folder's own "morv.log".
#include <gtest/gtest.h>

#include "game/engine/application/aGame.h"
#include "game/engine/base/aCursorHandler.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/aGameDef.h"
#include "play_fixture.h"

namespace {

using Space01PlayTest = PlayTest;

TEST_F(Space01PlayTest, ThePlayerWalksClicksBakesThePieAndLeavesWithACleanLog) {
    // The story starts: the first chapter loads its spaces from the folder and enters the
    // manor at its first view.
    ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
    ASSERT_TRUE(story.SetEpizode(1, 0));
    Events()->DispatchLoop();
    ASSERT_EQ(app->GetZoneHandler()->activeEpizodeId, 1);
    ASSERT_EQ(app->GetZoneHandler()->activeZoneId, 1);
    ASSERT_NE(dynamic_cast<aGameZone_01*>(app->GetZoneHandler()->GetActiveZone()), nullptr);
    ASSERT_EQ(ActiveView(), 10101);
    EXPECT_EQ(Dwrd(10079), 10101) << "a 3D location entered is the return location";
    EXPECT_EQ(Byte(10007), 6) << "no bottle held";
    EXPECT_EQ(Byte(10011), 0) << "the oven closed with the empty dish";
    EXPECT_EQ(Byte(10046), 0);

    // The hall's camera area: facing north the player sees the hall.
    story.ObjPreSetOri(kPlayer, 0, 0.0f);
    Stand(10167, 3);
    ASSERT_EQ(ActiveView(), 10105);
    EXPECT_EQ(Dwrd(10079), 10105);

    // The dining-room door (the progress of the story lets it open): the open icon, the action
    // key, the steps of the passage and the door's timer.
    ASSERT_EQ(Vars()->VarSetByte(kProgressByte, 1), 1);
    Stand(10004, 1);
    EXPECT_EQ(ActionIconType(), 1) << "the open icon";
    Action(10004);
    EXPECT_EQ(ActionIconType(), 0);
    StepOf(1021);
    EXPECT_EQ(Dwrd(10080), 8) << "the door being passed";
    EXPECT_TRUE(story.TimIsAct(109));
    Send(aEvent(kCauseTimer, 109));
    EXPECT_FALSE(story.TimIsAct(109));
    StepOf(1023);
    ASSERT_EQ(ActiveView(), 10201);
    EXPECT_EQ(Dwrd(10079), 10201);
    EXPECT_EQ(Byte(1), 2) << "the arrival hint of the dining room";

    // The lounge by its action spot, then its close-up of the butter opened by a click.
    Stand(10045, 1);
    EXPECT_EQ(ActionIconType(), 2) << "the view icon";
    app->GetCursorHandler()->shown = 0;
    Action(10045);
    ASSERT_EQ(ActiveView(), 12001);
    EXPECT_EQ(app->GetCursorHandler()->shown, 1) << "the lounge shows the game cursor";
    EXPECT_EQ(Dwrd(10079), 10201) << "the lounge leads back to the dining room";
    Click(15034, 0);
    ASSERT_EQ(ActiveView(), 12007);
    EXPECT_EQ(Dwrd(10079), 12001) << "the close-up returns to the lounge";
    Click(15034, 1);
    EXPECT_TRUE(story.BagIsIn(5092)) << "the butter";
    EXPECT_FALSE(Objects()->GetObjectPtr(15034)->GetAccesibility(1)->IsEnabled());
    Click(15125, 0);  // the back band
    ASSERT_EQ(ActiveView(), 12001);
    EXPECT_EQ(Byte(10046), 0);
    Click(15125, 0);
    ASSERT_EQ(ActiveView(), 10201);
    EXPECT_EQ(Dwrd(10079), 10201);
    EXPECT_EQ(Byte(1), 0) << "the arrival hint is dropped on the way back into the dining room";

    // The kitchen's worktop by the action key at it.
    Action(10043);
    ASSERT_EQ(ActiveView(), 12004);
    Click(15038, 2);  // the sideboard opens
    Click(15038, 4);  // the lower compartment: the mixing bowl goes to the table page
    EXPECT_EQ(Byte(10009), 1);
    EXPECT_EQ(Byte(10010), 0);
    Click(15038, 3);
    EXPECT_EQ(Byte(10010), 1);
    EXPECT_TRUE(story.BagIsIn(5086) && story.BagIsIn(5088)) << "the lemon and the large spoon";
    Click(15038, 7);  // the oven opens, closing the sideboard
    EXPECT_EQ(Byte(10011), 23);
    Click(15038, 9);  // the empty dish is taken out
    EXPECT_EQ(Byte(10011), 12);
    Click(15038, 1);
    ASSERT_EQ(ActiveView(), 12005);
    Click(15039, 1);
    Click(15039, 2);
    EXPECT_TRUE(story.BagIsIn(5080) && story.BagIsIn(5079)) << "both sugars";
    Use(15039, 4, 5092);  // the butter greases the dish and stays in the bag
    EXPECT_EQ(Byte(10014), 1);
    EXPECT_TRUE(story.BagIsIn(5092));
    // What other rooms hand out: the fruit and lemon slices, cinnamon, flour and a tea spoon.
    Use(15039, 7, 5094);
    EXPECT_EQ(Byte(10012), 1);
    Use(15039, 7, 5095);
    EXPECT_EQ(Byte(10012), 2);
    Send(aEvent(kCause2DAnimation, 15016, 8, 1, 9, 9));  // the lemon's animation ends
    ASSERT_TRUE(Objects()->GetObjectPtr(15039)->GetAccesibility(6)->IsEnabled());
    Click(15039, 6);  // the fruit goes over to the worktop's bowl
    ASSERT_EQ(ActiveView(), 12004);
    EXPECT_EQ(Byte(10013), 5);
    Use(15038, 13, 5093);
    EXPECT_EQ(Byte(10013), 7) << "with cinnamon";
    Use(15038, 13, 5079);
    EXPECT_EQ(Byte(10013), 8) << "with both";
    Use(15038, 13, 5087);
    EXPECT_EQ(Byte(10013), 9) << "stirred";
    Click(15038, 12);  // the filling goes into the dish
    EXPECT_EQ(Byte(10015), 1) << "the crumble is started";
    Click(15038, 1);
    ASSERT_EQ(ActiveView(), 12005);
    Use(15039, 7, 5080);
    EXPECT_EQ(Byte(10016), 1);
    Use(15039, 7, 5091);
    EXPECT_EQ(Byte(10017), 1);
    Use(15039, 7, 5092);
    EXPECT_EQ(Byte(10018), 1);
    EXPECT_EQ(Byte(10015), 4) << "the crumble is complete";
    EXPECT_FALSE(story.BagIsIn(5092)) << "the butter is used up";
    Use(15039, 7, 5088);  // stirred with the large spoon
    Click(15039, 3);      // the dish goes into the oven
    ASSERT_EQ(ActiveView(), 12004);
    EXPECT_EQ(Byte(10011), 13);
    Click(15038, 11);
    EXPECT_EQ(Byte(10019), 1) << "the oven is on";
    EXPECT_TRUE(story.TimIsAct(112));
    Send(aEvent(kCauseTimer, 112));  // the baking is done
    EXPECT_EQ(Byte(10011), 16);
    Click(15038, 7);
    EXPECT_EQ(Byte(10011), 17);
    Click(15038, 9);  // the pie
    EXPECT_EQ(Byte(10011), 100);
    EXPECT_TRUE(story.BagIsIn(5096));
    EXPECT_EQ(Byte(10020), 0) << "no poison stirred in";
    for (int object : {15038, 15039}) {
        aObject* o = Objects()->GetObjectPtr(object);
        for (int i = 0; i < o->GetAccesibilityCount(); ++i)
            EXPECT_FALSE(o->GetAccesibility(i)->IsEnabled()) << object << "#" << i << ": the pages are done with";
    }
    ASSERT_EQ(ActiveView(), 10203);
    EXPECT_EQ(Dwrd(10079), 10203);

    // The front door: its sequence ends in the chapter's call that takes the player to space 2.
    story.LocSetAct(10105, 0);
    ASSERT_EQ(ActiveView(), 10105);
    Stand(10001, 1);
    Action(10001);
    StepOf(1002);
    EXPECT_EQ(app->GetZoneHandler()->activeZoneId, 2);

    // The run's log: no file was missing and no call refused but by design.
    ExpectCleanRun(ChapterOneRefusals());
}

}  // namespace

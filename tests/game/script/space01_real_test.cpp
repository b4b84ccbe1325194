// Space 1 on the game's own handlers, headless: its set-up fills the handlers, and a scripted
// play clicks through the location handler's hit test to the manor's rules, with the story
// variables read back from the variable handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/base/aErr.h"

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aAccesibility.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/control/aVar.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/aGameDef.h"
#include "real_zone_fixture.h"
#include "zone_driver.h"

namespace {

class Space01RealTest : public RealZoneTest {
protected:
    void SetUp() override {
        RealZoneTest::SetUp();
        SetUpSpace(1);
        ASSERT_NE(dynamic_cast<aGameZone_01*>(app->GetZoneHandler()->GetActiveZone()), nullptr);
    }
    aStoryApi story;
};

TEST_F(Space01RealTest, TheSetUpFillsTheHandlers) {
    for (int id : {10101, 11207, 12001, 12004, 12113, 12115, 19999})
        EXPECT_NE(Locations()->GetLocationPtr(id), nullptr) << id;
    for (int id : {15015, 15038, 15039, 15115, 15116, 15118, 15125})
        EXPECT_NE(Objects()->GetObjectPtr(id), nullptr) << id;
    EXPECT_EQ(Objects()->GetObjectPtr(15038)->GetAccesibilityCount(), 15);
    EXPECT_EQ(Byte(10007), 6);
    EXPECT_EQ(Byte(10041), 6);
    EXPECT_EQ(app->GetVariableHandler()->VarGetDwrd(10079), 0);
    // The sequences are the actor handler's: a new pair is taken, a declared one refused.
    EXPECT_EQ(story.ActorAddWeiSeq(5001, 999), 1);
    for (auto [actor, sequence] : {std::pair{5001, 1001}, {5033, 1994}, {5028, 1600}, {5029, 1601}})
        EXPECT_EQ(story.ActorAddWeiSeq(actor, sequence), 0) << sequence;
}

// A scripted play: the player walks through the dining-room door (the area's open icon, the
// action key, the three steps of the passage and the door timer), takes the kitchen's page by
// the action key, bakes the pie by clicks, and leaves by the front door for space 2.
TEST_F(Space01RealTest, APlayThroughWalksADoorBakesThePieAndLeavesByTheFrontDoor) {
    // The set-up ran already (a second one would add every hot spot again): the driver only
    // hands the events over, falling back to the global space.
    ZoneDriver driver(new aGameZone_GL, new aGameZone_01);
    driver.Space()->Init(1, "MANOR", "01", kLoadFromArchive, 1);
    driver.Space()->GameSetSpace(0);
    WatchReports();
    aVar* vars = app->GetVariableHandler();
    ASSERT_EQ(vars->VarSetByte(kProgressByte, 1), 1);
    Show(10105);

    // The door passage 1021-1023 of door 10004.
    driver.collider(10004, kColliderEnter);
    EXPECT_EQ(ActionIconType(), 1) << "the open icon";
    driver.action(10004);
    driver.actorStep(kPlayer, 1021, 0, 5);
    EXPECT_EQ(vars->VarGetDwrd(10080), 8) << "the door being passed";
    driver.timer(109);
    driver.actorStep(kPlayer, 1023, 0, 1);
    EXPECT_EQ(ActiveView(), 10201);
    EXPECT_EQ(Byte(1), 2) << "the arrival hint of the dining room";

    // The kitchen's worktop page by the action key in its area, then the pie.
    driver.action(10043);
    ASSERT_EQ(ActiveView(), 12004);
    Click(15038, 2);
    Click(15038, 4);
    Click(15038, 3);
    Click(15038, 7);
    Click(15038, 9);
    Click(15038, 1);  // to the table page
    ASSERT_EQ(ActiveView(), 12005);
    Use(15039, 4, 5092);
    Use(15039, 7, 5094);
    Use(15039, 7, 5095);
    driver.anim(15016, 9, 9);  // the lemon's animation ends: the bowl can be taken
    ASSERT_TRUE(Objects()->GetObjectPtr(15039)->GetAccesibility(6)->IsEnabled());
    Click(15039, 6);
    ASSERT_EQ(ActiveView(), 12004);
    for (int held : {5093, 5079, 5087}) Use(15038, 13, held);
    Click(15038, 12);
    Click(15038, 1);
    for (int held : {5080, 5091, 5092, 5088}) Use(15039, 7, held);
    Click(15039, 3);
    ASSERT_EQ(ActiveView(), 12004);
    EXPECT_EQ(Byte(10011), 13);
    Click(15038, 11);
    driver.timer(112);  // the baking is done
    EXPECT_EQ(Byte(10011), 16);
    Click(15038, 7);
    Click(15038, 9);
    EXPECT_EQ(Byte(10011), 100);
    EXPECT_TRUE(story.BagIsIn(5096));
    EXPECT_EQ(ActiveView(), 10203);

    // The front door: the chapter's user call takes the player into space 2.
    Show(10105);
    driver.collider(10001, kColliderEnter);
    driver.action(10001);
    driver.actorStep(kPlayer, 1002, 0, 5);
    EXPECT_EQ(app->GetZoneHandler()->activeZoneId, 2);
    // Nothing the manor's rules asked for was refused. What may be reported is what this set-up
    // leaves out: the choice-sequence display (its files), the things of spaces 2 and 11 that
    // the chapter's user calls name, and the chapter's own log line of a code.
    ExpectOnlyReports({"vp is NULL", "-> 11501", "20002", "story code"});
}

// The subtitle page lies over everything while a voice line shows its subtitles; it holds no
// area over the page's hot spots, so a click on one reaches the page under it, as it does
// without subtitles.
TEST_F(Space01RealTest, AClickOnAPageReachesItWhileAVoiceLinesSubtitlesShow) {
    ZoneDriver driver(new aGameZone_GL, new aGameZone_01);
    driver.Space()->Init(1, "MANOR", "01", kLoadFromArchive, 1);
    driver.Space()->GameSetSpace(0);
    aDialog* dialogues = app->GetDialogHandler();
    ASSERT_NE(dialogues, nullptr);
    int after[2] = {0, 0};
    for (int subtitles : {0, 1}) {
        Show(12004);
        if (subtitles) {
            auto* line = new aDialogItem;
            ASSERT_EQ(line->InitFromData(77, "0 A word\n600000 end\n", nullptr, 1), 1);
            ASSERT_EQ(dialogues->AddDialog(line), 1);
            dialogues->Update(nullptr);
            ASSERT_NE(Locations()->GetLocationActPtr(aDialog::kSubtitlePage), nullptr);
        }
        Click(15038, 1);
        after[subtitles] = ActiveView();
        if (subtitles) dialogues->RemoveDialog(77);
    }
    EXPECT_EQ(after[0], 12005) << "the click opens the table page";
    EXPECT_EQ(after[1], after[0]) << "the subtitles do not take it";
}

}  // namespace

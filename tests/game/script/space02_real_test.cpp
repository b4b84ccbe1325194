// Space 2 on the game's own handlers, headless: its set-up fills the handlers, and a scripted
// play opens the grill door with the stopper and dives to the metal box through the location
// handler's hit test, with the story variables read back from the variable handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/script/02/aGameZone_02.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/aGameDef.h"
#include "real_zone_fixture.h"
#include "zone_driver.h"

namespace {

class Space02RealTest : public RealZoneTest {
protected:
    void SetUp() override {
        RealZoneTest::SetUp();
        SetUpSpace(2);
        ASSERT_NE(dynamic_cast<aGameZone_02*>(app->GetZoneHandler()->GetActiveZone()), nullptr);
    }
    int Dwrd(int id) { return app->GetVariableHandler()->VarGetDwrd(id); }
    aStoryApi story;
};

TEST_F(Space02RealTest, TheSetUpFillsTheHandlers) {
    for (int id : {20000, 20001, 20305, 29599, 29601, 29606, 29611, 29999})
        EXPECT_NE(Locations()->GetLocationPtr(id), nullptr) << id;
    for (int id : {25002, 25003, 25004, 25005, 25009, 25010, 25011, 25012, 25013})
        EXPECT_NE(Objects()->GetObjectPtr(id), nullptr) << id;
    EXPECT_EQ(Objects()->GetObjectPtr(25009)->GetAccesibilityCount(), 5);
    EXPECT_EQ(Byte(20002), 1);
    EXPECT_EQ(Dwrd(20003), 20002);
    EXPECT_EQ(story.ActorAddWeiSeq(kPlayer, 2003), 0) << "the door walk is declared";
}

// The grill door by its collider and the action key, the stopper and the card behind it; then
// the dive from the shore to the box's papers.
TEST_F(Space02RealTest, APlayThroughOpensTheGrillDoorAndDivesToTheBox) {
    ZoneDriver driver(new aGameZone_GL, new aGameZone_02);
    driver.Space()->Init(2, "ESTATE", "02", kLoadFromArchive, 1);
    driver.Space()->GameSetSpace(0);
    WatchReports();
    aVar* vars = app->GetVariableHandler();
    ActionIconHide();
    story.LocSetAct(20006, 0);  // entered as a walk enters it: the location rules run

    driver.collider(20017, kColliderEnter);
    EXPECT_EQ(ActionIconType(), 1) << "the open icon";
    driver.action(20017);
    ASSERT_EQ(ActiveView(), 29601);
    Use(25007, 0, 5119);  // the stopper
    EXPECT_FALSE(story.BagIsIn(5119));
    EXPECT_FALSE(Objects()->GetObjectPtr(25007)->GetAccesibility(0)->IsEnabled());
    Click(25007, 1);
    EXPECT_TRUE(story.BagIsIn(5040)) << "the card";
    EXPECT_EQ(Byte(kProgressByte), 2);
    Click(25005, 0);  // the back strip
    EXPECT_EQ(ActiveView(), 20006);
    EXPECT_EQ(Dwrd(space02::AVAR_DWRD_02_LastLocation), 20006);

    // The dive, once the story has come so far.
    ASSERT_EQ(vars->VarSetByte(kProgressByte, 18), 1);
    story.LocSetAct(20301, 0);
    driver.collider(20022, kColliderEnter);
    EXPECT_EQ(ActionIconType(), 6);
    driver.action(20022);
    ASSERT_EQ(ActiveView(), 20305);
    driver.collider(20023, kColliderEnter);
    ASSERT_EQ(ActiveView(), 29606);
    Click(25009, 0);
    ASSERT_EQ(ActiveView(), 29607);
    Click(25009, 1);
    ASSERT_EQ(ActiveView(), 29608);
    Click(25005, 0);
    ASSERT_EQ(ActiveView(), 29609);
    Click(25009, 2);
    ASSERT_EQ(ActiveView(), 29610);
    Click(25009, 3);
    ASSERT_EQ(ActiveView(), 29611);
    EXPECT_EQ(Byte(space02::kBoxTopics), 1);
    Click(25005, 0);
    EXPECT_EQ(ActiveView(), 20301) << "back on the shore";
    // Nothing the estate's rules asked for was refused. What may be reported is what this set-up
    // leaves out: the choice-sequence display, the things of spaces 1 and 11 that the chapter's
    // user calls name (the panel 115018-115019, the companion's hot spots 15030-15037), and the
    // chapter's own log line of a code.
    ExpectOnlyReports({"vp is NULL", "-> 11501", "-> 1503", "story code"});
}

}  // namespace

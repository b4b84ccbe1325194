// Space 3 on the game's own handlers, headless: its set-up fills the handlers, and a short
// play clicks through the location handler's hit test and walks a door passage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/script/03/aGameZoneRules_03.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/aGameDef.h"
#include "real_zone_fixture.h"
#include "zone_driver.h"

namespace {

// Boots space 3 on the real handlers, collects what aErr reports during its set-up, and then plays
// short scenes on the result. SetUp prepares the game and makes zone 3 active before it calls
// GameInit with NoteReport as the observer. The collected lines are copied into the fixture for
// the test that looks for refused declarations. The two play tests build their own ZoneDriver,
// initialise its space, and feed it clicks or events in the order the rules expect.
std::vector<std::string> gReports;
void NoteReport(const char* line) { gReports.push_back(line); }

class Space03RealTest : public RealZoneTest {
protected:
    void SetUp() override {
        RealZoneTest::SetUp();
        ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
        aZoneHandler* zones = app->GetZoneHandler();
        ASSERT_TRUE(zones->SetZone(3));
        ASSERT_NE(dynamic_cast<aGameZone_03*>(zones->GetActiveZone()), nullptr);
        // The list is a global that outlives a test, so lines from an earlier set-up have to go
        // first.
        gReports.clear();
        aErr::Observer before = aErr::Observe(NoteReport);
        ASSERT_EQ(zones->GetActiveZone()->GameInit(), 1);
        aErr::Observe(before);
        setUpReports = gReports;
    }
    std::vector<std::string> setUpReports;
    aStoryApi story;
};

TEST_F(Space03RealTest, TheSetUpFillsTheHandlersAndIsRefusedNothing) {
    for (int id : {30000, 30001, 30061, 30083, 39600, 39610, 39675, 39720, 39822, 39999})
        EXPECT_NE(Locations()->GetLocationPtr(id), nullptr) << id;
    for (int id : {35001, 35006, 35009, 35010, 35017, 35159, 35190, 35196, 35209})
        EXPECT_NE(Objects()->GetObjectPtr(id), nullptr) << id;
    EXPECT_EQ(Objects()->GetObjectPtr(35095)->GetAccesibilityCount(), 8);
    EXPECT_EQ(Byte(30110), 1);
    EXPECT_EQ(Byte(30052), 0);
    // The answer tells whether the sequence was new: 3597 is known from the set-up and gives 0,
    // while 3040 is added here and gives 1.
    EXPECT_EQ(story.ActorAddWeiSeq(5001, 3597), 0) << "declared already";
    EXPECT_EQ(story.ActorAddWeiSeq(5001, 3040), 1);
    // A declaration refused by its handler would be reported here.
    for (const std::string& r : setUpReports) {
        // "does not exist" contains "exist" as well, so it has to be ruled out before the search
        // for the words of a duplicate. The spelling "alredy" is matched as written.
        const bool duplicate = r.find("does not exist") == std::string::npos && (r.find("exist") != std::string::npos || r.find("alredy") != std::string::npos);
        EXPECT_FALSE(duplicate) << r;
    }
}

TEST_F(Space03RealTest, AClickedDrawerIsClosedByTheBackStrip) {
    ZoneDriver driver(new aGameZone_GL, new aGameZone_03);
    driver.Space()->Init(3, "MOTEL", "03", kLoadFromArchive, 1);
    Show(39623);
    Click(35064, 0);
    EXPECT_EQ(Byte(30084), 1);
    EXPECT_TRUE(Objects()->GetObjectPtr(35064)->GetAccesibility(1)->IsEnabled());
    // This click goes by screen position and names no object, so the hit test has to find the
    // strip.
    ClickAt(400, 570);  // the back strip
    EXPECT_EQ(Byte(30084), 0);
    EXPECT_EQ(ActiveView(), 30027);
}

TEST_F(Space03RealTest, ADoorPassageRunsFromTheTurnToTheClosedDoor) {
    ZoneDriver driver(new aGameZone_GL, new aGameZone_03);
    driver.Space()->Init(3, "MOTEL", "03", kLoadFromArchive, 1);
    Show(30044);
    driver.action(30226);
    driver.actorStep(kPlayer, 3010, 0, 2);
    // The end of the turn leaves 11 in the word and starts timer 309. The timer's rule stops it
    // again, and the end of sequence 3012 clears 30104, which closes the passage.
    EXPECT_EQ(app->GetVariableHandler()->VarGetWord(30105), 11);
    EXPECT_TRUE(story.TimIsAct(309));
    driver.timer(309);
    EXPECT_FALSE(story.TimIsAct(309));
    driver.actorStep(kPlayer, 3012, 0, 2);
    EXPECT_EQ(Byte(30104), 0);
}

}  // namespace

// Space 5 on the game's own handlers, headless: its set-up fills the handlers without a refusal,
// and clicks through the location handler's hit test reach its page rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/script/05/aGameZone_05.h"
#include "real_zone_fixture.h"

namespace {

std::vector<std::string> gReports;
void NoteReport(const char* line) { gReports.push_back(line); }

class Space05RealTest : public RealZoneTest {
protected:
    void SetUp() override {
        RealZoneTest::SetUp();
        ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
        aZoneHandler* zones = app->GetZoneHandler();
        ASSERT_TRUE(zones->SetZone(5));
        ASSERT_NE(dynamic_cast<aGameZone_05*>(zones->GetActiveZone()), nullptr);
        gReports.clear();
        const aErr::Observer before = aErr::Observe(NoteReport);
        ASSERT_EQ(zones->GetActiveZone()->GameInit(), 1);
        aErr::Observe(before);
        setUpReports = gReports;
    }
    std::vector<std::string> setUpReports;
    aStoryApi story;
};

TEST_F(Space05RealTest, TheSetUpFillsTheHandlersWithoutARefusal) {
    for (int id : {50000, 50001, 50010, 50018, 59599, 59617, 59633, 59999})
        EXPECT_NE(Locations()->GetLocationPtr(id), nullptr) << id;
    for (int id : {50011, 50015, 59612}) EXPECT_EQ(Locations()->GetLocationPtr(id), nullptr) << id;
    EXPECT_EQ(Objects()->GetObjectPtr(55004)->GetPresentationCount(), 18);
    EXPECT_EQ(Objects()->GetObjectPtr(55001)->GetPresentationCount(), 9);
    EXPECT_EQ(Objects()->GetObjectPtr(55007)->GetAccesibilityCount(), 20);
    EXPECT_EQ(Objects()->GetObjectPtr(5131)->GetAccesibilityCount(), 10);
    EXPECT_EQ(app->GetVariableHandler()->VarGetWord(50001), 0);
    // The headless handlers hold no game folder: the space's folder, its cameras, its sounds and
    // the waypoint file are missing. Nothing else may be refused.
    for (const std::string& r : setUpReports) {
        bool data = false;
        for (const char* missing : {"GetZoneDirectory", "File does not exist", "SetScena FAILED", "Can not set camera",
                                    "AddSound -> Init FAILED", "Waypoints ->"})
            data = data || r.find(missing) != std::string::npos;
        if (!data) ADD_FAILURE() << r;
    }
}

TEST_F(Space05RealTest, TheDrawerIsOpenedAndEmptiedByClicks) {
    Show(59607);
    Click(55023, 0);
    EXPECT_EQ(Byte(50041), 1);
    Click(5131, 2);
    EXPECT_TRUE(story.BagIsIn(5131));
    EXPECT_EQ(Byte(50014), 1);
    Click(5132, 0);
    EXPECT_TRUE(story.BagIsIn(5132));
    EXPECT_TRUE(Objects()->GetObjectPtr(55023)->GetPresentation(3)->shown);
    // Closing it from the page's strip returns to the last view.
    app->GetVariableHandler()->VarSetByte(50004, 6);
    Click(55006, 0);
    EXPECT_EQ(Byte(50041), 0);
    EXPECT_EQ(ActiveView(), 50006);
}

TEST_F(Space05RealTest, OnTheLensPageTheMovementAreaLiesAboveTheStrip) {
    Show(59630);
    ClickAt(100, 560);  // the movement area, 600 wide and 800 high, covers the strip here
    EXPECT_EQ(ActiveView(), 59630);
    ClickAt(700, 100);  // the lens's own spot
    EXPECT_EQ(ActiveView(), 59630);
    ClickAt(700, 560);  // the strip beyond the movement area leaves the page
    EXPECT_EQ(ActiveView(), 50017);
    EXPECT_EQ(Byte(50007), 5);
}

}  // namespace

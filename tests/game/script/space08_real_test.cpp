// Space 8 on the game's own handlers, headless: its set-up fills the handlers, and clicks through
// the location handler's hit test open the book and leave it again.
#include "game/engine/application/aGame.h"
#include "game/script/08/aGameZone_08.h"
#include "real_zone_fixture.h"

namespace {

class Space08RealTest : public RealZoneTest {
protected:
    void SetUp() override {
        RealZoneTest::SetUp();
        ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
        aZoneHandler* zones = app->GetZoneHandler();
        ASSERT_TRUE(zones->SetZone(8));
        ASSERT_NE(dynamic_cast<aGameZone_08*>(zones->GetActiveZone()), nullptr);
        ASSERT_EQ(zones->GetActiveZone()->GameInit(), 1);
    }
    bool Active(int id) {
        for (int i = 0; i < Locations()->active.GetTop(); ++i)
            if (Locations()->active.Get(i)->id == id) return true;
        return false;
    }
    aStoryApi story;
};

TEST_F(Space08RealTest, TheSetUpFillsTheHandlers) {
    for (int id : {80000, 80001, 80107, 89600, 89616, 89621, 89624, 89999})
        EXPECT_NE(Locations()->GetLocationPtr(id), nullptr) << id;
    for (int id : {85004, 85003, 85225, 85209, 85023, 85218, 85005, 85002})
        EXPECT_NE(Objects()->GetObjectPtr(id), nullptr) << id;
    EXPECT_EQ(Objects()->GetObjectPtr(85202)->GetAccesibilityCount(), 12);
    EXPECT_EQ(Objects()->GetObjectPtr(85216)->GetPresentationCount(), 11);
    EXPECT_EQ(Byte(80029), 3);
    EXPECT_EQ(app->GetVariableHandler()->VarGetDwrd(80066), 8329);
}

TEST_F(Space08RealTest, TheBookOpensOverItsPageAndTheStripClosesIt) {
    story.LocSetAct(80102, 0);
    Show(89603);
    ClickAt(289, 220);  // the book, below the comment spot over its upper half
    EXPECT_TRUE(Active(89610));
    EXPECT_TRUE(Active(89603)) << "an overlay keeps its page";
    EXPECT_EQ(story.GetLocAct(), 89603);
    Click(85202, 0);  // the page turned
    EXPECT_TRUE(Active(89611));
    EXPECT_FALSE(Active(89610));
    Click(85007, 0);
    EXPECT_FALSE(Active(89611));
    EXPECT_EQ(story.GetLocAct(), 80102);
}

}  // namespace

// Space 11 on the game's own handlers, headless: its set-up fills the handlers, and a scripted
// play turns the third number dial with a real drag through the location handler (press, held
// moves, release), solves the dials, takes the tape under the magnifier and kneels at the
// cover's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/base/aErr.h"
#include "game/script/11/aGameZone_11.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/aGameDef.h"
#include "real_zone_fixture.h"
#include "zone_driver.h"

namespace {

class Space11RealTest : public RealZoneTest {
protected:
    void SetUp() override {
        RealZoneTest::SetUp();
        SetUpSpace(11);
        ASSERT_NE(dynamic_cast<aGameZone_11*>(app->GetZoneHandler()->GetActiveZone()), nullptr);
    }
    void Input(int cause, int x, int y) {
        aEvent e(cause, x, y);
        Locations()->Translate(&e);
    }
    float Dial() { return app->GetVariableHandler()->VarGetFloa(space11::AVAR_FLOA_11_Dial); }
    bool Shown(int object, int presentation) {
        aObject* o = Objects()->GetObjectPtr(object);
        return o && o->GetPresentation(presentation) && o->GetPresentation(presentation)->shown;
    }
    aStoryApi story;
};

TEST_F(Space11RealTest, TheSetUpFillsTheHandlers) {
    for (int id : {110000, 110902, 110133, 110311, 110408, 119613, 119641, 119999})
        EXPECT_NE(Locations()->GetLocationPtr(id), nullptr) << id;
    EXPECT_EQ(Locations()->GetLocationPtr(110310), nullptr);
    for (int id : {115002, 115006, 115011, 115016, 115017, 115018, 115019, 115020, 110001})
        EXPECT_NE(Objects()->GetObjectPtr(id), nullptr) << id;
    EXPECT_EQ(Objects()->GetObjectPtr(115019)->GetPresentationCount(), 12);
    EXPECT_EQ(Objects()->GetObjectPtr(115004)->GetPresentationCount(), 17);
    EXPECT_TRUE(Shown(115009, 3) && Shown(115010, 5) && Shown(115011, 0));
    EXPECT_EQ(app->GetVariableHandler()->VarGetDwrd(110012), 110101);
}

TEST_F(Space11RealTest, APlayThroughSolvesTheDialsByDragAndTakesTheTape) {
    ZoneDriver driver(new aGameZone_GL, new aGameZone_11);
    driver.Space()->Init(11, "EXTRS", "11", kLoadFromArchive, 1);
    driver.Space()->GameSetSpace(0);
    WatchReports();
    ActionIconHide();

    // Under water at the cover's place: the page that leads to the dials.
    story.LocSetAct(110103, 0);
    driver.collider(110036, kColliderEnter);
    ASSERT_EQ(ActiveView(), 119814);
    Click(115008, 0);
    ASSERT_EQ(ActiveView(), 119613);
    EXPECT_EQ(Byte(3), 1);

    // Up by five pixels turns one digit; a step of two none; released on 1 nothing happens.
    Input(kInputLeftDown, 430, 240);
    Input(kInputLeftHeld, 430, 235);
    EXPECT_EQ(Dial(), 1.0f);
    Input(kInputLeftHeld, 430, 233);
    EXPECT_EQ(Dial(), 1.0f);
    EXPECT_TRUE(Shown(115011, 1));
    EXPECT_FALSE(Shown(115011, 0));
    Input(kInputLeftUp, 430, 233);
    EXPECT_EQ(ActiveView(), 119613);
    // Down by six from 1 wraps to 9; up by nine from 9 wraps to 0; then up by six: 2.
    Input(kInputLeftDown, 430, 230);
    Input(kInputLeftHeld, 430, 236);
    EXPECT_EQ(Dial(), 9.0f);
    Input(kInputLeftHeld, 430, 227);
    EXPECT_EQ(Dial(), 0.0f);
    Input(kInputLeftHeld, 430, 221);
    EXPECT_EQ(Dial(), 2.0f);
    Input(kInputLeftUp, 430, 221);
    EXPECT_EQ(ActiveView(), 119615) << "solved: the magnifier page";
    EXPECT_FALSE(Objects()->GetObjectPtr(115011)->GetAccesibility(0)->IsEnabled());
    EXPECT_EQ(Byte(space11::AVAR_BYTE_11_Cover), 1);
    EXPECT_EQ(app->GetVariableHandler()->VarGetDwrd(space11::AVAR_DWRD_11_Return), 110103);

    // The lens follows the pointer; the tape under it is taken.
    Input(kInputMouseFree, 300, 200);
    EXPECT_EQ(story.ObjPreGetImgPosX(115017, 0, 0), 164);
    EXPECT_EQ(story.ObjPreGetImgPosY(115017, 0, 0), 64);
    Click(115017, 2);
    EXPECT_TRUE(story.BagIsIn(5072));
    Click(115007, 0);  // the back strip
    EXPECT_EQ(ActiveView(), 110103);
    // Nothing the rules asked for was refused. What may be reported is what this set-up leaves
    // out: the choice-sequence display, the global space's cursors, the films (they come with
    // the game's data) and the chapter's own log line of a code.
    ExpectOnlyReports({"vp is NULL", "E02A11S01An0", "aCursorHandler::Set", "story code"});
}

}  // namespace

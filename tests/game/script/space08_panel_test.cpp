// Space 8's lock box, light-tuning rows, control panel and bomb countdown.
#include "space08_fixture.h"

namespace {

using Space08Panel = Space08Rules;

// A drag has three phases: 1 takes the wheel's stored digit, 3 moves the shown digit in 80060, and
// 2 stores it again. Wheel 85217 keeps its digit in 80032 and 85218 in 80033.
class Space08Wheels : public Space08Rules {
protected:
    // One drag step of the wheel by dy pixels (down positive).
    void Step(int wheel, int dy) {
        world.dragX = 0, world.dragY = dy;
        mark = world.log.size();
        driver.drag(wheel, 0, 3);
    }
    void Drag(int wheel, int phase) {
        mark = world.log.size();
        EXPECT_EQ(driver.drag(wheel, 0, phase), 0);
    }
};

TEST_F(Space08Wheels, AStepTurnsAWheelByHalfItsHeightModuloEleven) {
    struct Case {
        int start, dy, shows;
    };
    // The result is the start plus half of dy without its fraction, wrapped into 0 to 10. So 7
    // with 21 gives 7 + 10 = 17, shown as 6, and 3 with -30 gives -12, shown as 10. A negative sum
    // must wrap upwards, not stay negative.
    const Case cases[] = {{7, 21, 6}, {0, -2, 10}, {0, 1, 0}, {10, 2, 0}, {3, -30, 10}, {5, 44, 5}};
    for (const Case& c : cases) {
        Set(80032, c.start);
        Drag(85217, 1);
        EXPECT_TRUE(Called("DraSetMod(2)"));
        EXPECT_EQ(At("DraSetRec"), -1) << "only the first wheel sets the rectangle";
        Step(85217, c.dy);
        EXPECT_EQ(V(80060), c.shows) << c.start << " " << c.dy;
        EXPECT_TRUE(world.Shown(85217, c.shows));
        EXPECT_TRUE(Called("ObjPreHid(85217)"));
        Drag(85217, 2);
        EXPECT_EQ(V(80032), c.shows);
    }
}

// Steps within one drag add up: from 0, a dy of 4 leads to 2, a dy of 1 adds nothing, and a dy of
// -2 leads to 1. The click sound follows the digit, not the movement.
TEST_F(Space08Wheels, EveryChangeOfTheShownDigitClicksOnce) {
    Drag(85216, 1);
    EXPECT_TRUE(Called("DraSetRec(207,175,799,523)"));
    Step(85216, 4);
    EXPECT_TRUE(Called("SouPla(242,1)"));
    EXPECT_EQ(V(80061), 2);
    Step(85216, 1);  // half a pixel moves nothing
    EXPECT_FALSE(Called("SouPla(242,1)"));
    Step(85216, 0);
    EXPECT_EQ(At("ObjPreHid"), -1) << "a step without vertical move changes nothing";
    EXPECT_FALSE(Called("SouPla(242,1)"));
    Step(85216, -2);
    EXPECT_TRUE(Called("SouPla(242,1)"));
    EXPECT_EQ(V(80060), 1);
}

TEST_F(Space08Wheels, SevenNineSixOpensTheBoxOnEveryRelease) {
    Set(80031, 7);
    Set(80032, 9);
    Drag(85218, 1);
    // The third wheel starts at 0, and 12 / 2 brings it to 6. The box opens on the release after
    // this, because the combination is compared with the stored digits.
    Step(85218, 12);
    Drag(85218, 2);
    EXPECT_EQ(V(80033), 6);
    ExpectInOrder({"LocSetAct(89607,0)", "SouPla(241,1)"});
    EXPECT_EQ(V(80063), 89600);
    EXPECT_EQ(V(80075), 89607);
    EXPECT_EQ(V(80076), 89607);
    // A press and release without a step keeps the 9, so the combination is still right and a
    // release of any one of the wheels tested here opens the box again.
    Drag(85217, 1);
    Drag(85217, 2);
    EXPECT_TRUE(Called("SouPla(241,1)")) << "released again while right";
    // One wrong digit is enough: 6, 9, 6 stays shut although the last two are right.
    Set(80031, 6);
    Drag(85218, 1);
    Drag(85218, 2);
    EXPECT_FALSE(Called("LocSetAct(89607,0)"));
}

TEST_F(Space08Wheels, TheFirstWheelAfterTheClueCountsAsTheBoxSeen) {
    // Both conditions are tried singly: the first wheel without the clue, then the clue with the
    // second wheel. 80001 changes when the first wheel moves with 80012 set.
    Drag(85216, 3);
    EXPECT_EQ(V(80001), 0);
    Set(80012, 1);
    Drag(85217, 3);
    EXPECT_EQ(V(80001), 0);
    Drag(85216, 2);
    EXPECT_EQ(V(80001), 1);
}

TEST_F(Space08Wheels, TheTuningRowsStepTheSelectedLightWithoutTexts) {
    dMag.targetObject = 85004;
    dMag.Range = 999.5f;
    Drag(85003, 1);
    mark = world.log.size();
    driver.drag(85003, 11, 1);
    EXPECT_TRUE(Called("DraSetRec(600,490,700,520)"));
    world.dragX = 1, world.dragY = 0;
    mark = world.log.size();
    driver.drag(85003, 11, 3);
    EXPECT_FLOAT_EQ(dMag.Range, 1000.5f);
    EXPECT_TRUE(Called("ObjPreSetFX(85004,0,ptr)"));
    EXPECT_FLOAT_EQ(space08::PanelRecord().range, 1000.5f);
    mark = world.log.size();
    // The same step is repeated at the upper end. 999.5 could still move to 1000.5, but from there
    // the value no longer rises.
    driver.drag(85003, 11, 3);
    EXPECT_FLOAT_EQ(dMag.Range, 1000.5f);
    EXPECT_EQ(At("ObjPreSetTxt"), -1);
    mark = world.log.size();
    driver.drag(85003, 12, 3);
    // The two objects receive the same position, so whatever 85005 shows stays with the light as
    // it moves.
    ExpectInOrder({"ObjPreSetPos(85004,0,536,128,-384)", "ObjPreSetPos(85005,0,536,128,-384)"});
    // Other objects drag nothing.
    mark = world.log.size();
    driver.drag(85207, 0, 3);
    EXPECT_TRUE(Acts().empty());
}

// Two conditions must hold together: key 5060 in the hand and 80036 set. The first two clicks each
// lack one of them, so neither condition can be dropped unnoticed.
TEST_F(Space08Panel, TheKeyOpensTheDoorOnlyWhenHeld) {
    Showing(89621);
    world.bag.push_back(5060);
    Set(80036, 1);
    Click(85209, 1);
    EXPECT_EQ(V(80003), 0) << "in the bag but not in the hand";
    Hold(5060);
    Set(80036, 0);
    Click(85209, 1);
    EXPECT_EQ(V(80003), 0) << "not taken from the box";
    Set(80036, 1);
    Set(80058, 1);
    Click(85209, 1);
    // All six spots are switched off before 3 and 2 are switched on; in the reverse order these
    // two would be lost again. Spot 2 stays usable, so the glass can still be broken after the
    // door is open.
    ExpectInOrder({"LocSetDeAct(89604)", "LocSetAct(89608,0)", "SouPla(233,1)", "ObjSetAccOff(85209,0,5)",
                   "ObjSetAccOn(85209,3,3)", "ObjSetAccOn(85209,2,2)"});
    EXPECT_EQ(V(80003), 1);
}

TEST_F(Space08Panel, TheShovelBreaksTheGlassAndTheScissorsCutBehindIt) {
    Hold(5172);
    Click(85209, 2);
    ExpectInOrder({"ObjSetAccOff(85209,0,5)", "ObjSetAccOn(85209,4,4)", "LocSetAct(89609,0)", "ObjPreSho(85221,0)",
                   "SouPla(228,1)", "LocSetDeAct(89621)"});
    EXPECT_EQ(V(80003), 2);
    EXPECT_EQ(V(80058), 0);

    Hold(5131);  // the knife serves as well
    Click(85209, 4);
    ExpectInOrder({"ObjPreSho(85221,1)", "SouPla(239,1)", "TimSto(814)", "SouPlaImm(417,1)", "SouPla(415,2)",
                   "SouSto(416,1024)", "BagResObj()", "ObjPreSetPos(5001,0,534,128,-393)", "LocSetAct(80103,0)",
                   "ActorSeqPlay(5001,8320)", "TimSta(815,1000)", "VarSetByte(80015,1)"});
    // 80003 tells how the panel was reached: 1 for the opened door, 2 for the broken glass and 3
    // for a cut behind the door. A cut behind the glass keeps 2.
    EXPECT_EQ(V(80003), 2) << "cutting behind the glass leaves the state";
    EXPECT_EQ(V(80018), 1);
    for (int spot = 0; spot < 6; ++spot) EXPECT_FALSE(world.HotSpotOn(85209, spot));
}

TEST_F(Space08Panel, TheScissorsCutBehindTheOpenDoor) {
    Click(85209, 3);
    EXPECT_EQ(V(80018), 0) << "nothing in the hand";
    Hold(5120);
    Click(85209, 3);
    ExpectInOrder({"SouPla(239,1)", "ObjPreSho(85209,1)", "TimSto(814)", "LocSetAct(89621,0)", "SouPla(233,1)",
                   "SouPlaImm(417,1)", "BagResObj()", "VarSetByte(80015,1)", "ObjPreSetPos(5001,0,534,128,-393)",
                   "ActorSeqPlay(5001,8320)", "TimSta(815,1000)"});
    EXPECT_EQ(V(80003), 3);
    // The scissors are put in the hand again so that an empty hand cannot be the reason why the
    // last clicks cut nothing.
    Hold(5120);
    Click(85209, 5);
    Click(85209, 0);
    EXPECT_EQ(Acts(), std::vector<std::string>{"ObjPreHid(5013)"});
}

class Space08Countdown : public Space08Rules {
protected:
    // A tick of the countdown after `ticks` earlier ones, `seconds` after its start.
    void Tick(int ticks, int seconds) {
        world.fired[814] = ticks;
        world.elapsed[814] = seconds * 1000;
        Timer(814);
    }
    std::string Display() {
        std::string out;
        for (int digit : {85026, 85025, 85024, 85023}) {
            int shown = -1;
            // A digit object should show exactly one of its ten presentations. None gives an
            // underscore and several give a question mark, so a forgotten hide call is visible in
            // the compared string.
            for (int v = 0; v < 10; ++v)
                if (world.Shown(digit, v)) shown = shown == -1 ? v : -2;
            out += shown >= 0 ? char('0' + shown) : shown == -1 ? '_' : '?';
        }
        return out;
    }
};

// The display shows 599 seconds less the earlier ticks: tick 60 leaves 539 seconds, shown as 0859,
// and tick 589 leaves 10. The ticks are sent without gaps.
TEST_F(Space08Countdown, CountsFromNineFiftyNineDownToZero) {
    Tick(0, 1);
    EXPECT_EQ(Display(), "0959");
    Tick(1, 2);
    EXPECT_EQ(Display(), "0958");
    for (int t = 2; t < 10; ++t) Tick(t, t + 1);
    EXPECT_EQ(Display(), "0950");
    Tick(10, 11);
    EXPECT_EQ(Display(), "0949");
    for (int t = 11; t < 60; ++t) Tick(t, t + 1);
    EXPECT_EQ(Display(), "0900");
    Tick(60, 61);
    EXPECT_EQ(Display(), "0859");
    EXPECT_FALSE(Called("LocSetAct(89621,0)"));
    for (int t = 61; t < 590; ++t) Tick(t, t + 1);
    EXPECT_EQ(Display(), "0010");
    EXPECT_TRUE(Called("LocSetAct(89621,0)")) << "ten seconds before the end the panel opens";
    for (int t = 590; t < 599; ++t) Tick(t, t + 1);
    EXPECT_FALSE(Called("TimSto(814)"));
    Tick(599, 600);
    EXPECT_EQ(Display(), "0000");
    ExpectInOrder({"LocSetAct(89621,0)", "SetAutoCamerasOff()", "LocSetAct(80101,0)", "TimSto(814)"});
}

TEST_F(Space08Countdown, ALateTickEndsByTheClockNotByTheCount) {
    Tick(0, 1);
    // The count of 1 yields 0958, while the 601 seconds elapsed are already past the 600 at which
    // the countdown ends.
    Tick(1, 601);
    EXPECT_TRUE(Called("TimSto(814)"));
    EXPECT_EQ(Display(), "0958");
}

TEST_F(Space08Countdown, TheStoryClockRunOutOnEnteringARoomOpensThePanelWithTheLastTalk) {
    Set(80003, 1);
    // Both measures lie just below their limits here. Nine firings or 600000 elapsed are each
    // enough alone, as the later steps show, so neither may be reached yet.
    world.fired[800] = 8;
    world.elapsed[800] = 599999;
    Enter(80102);
    EXPECT_FALSE(Called("SedReSta(84000)"));
    // From here the clock has run out, so each missing talk below is due to the one word or room
    // that differs. Every hold is lifted before the next is tried.
    world.fired[800] = 9;
    Set(80062, 1);
    Enter(80103);
    EXPECT_FALSE(Called("SedReSta(84000)")) << "held while the player looks at something";
    Set(80062, 0);
    Set(80043, 1);
    Enter(80104);
    EXPECT_FALSE(Called("SedReSta(84000)")) << "held while Muvellina's scene runs";
    Set(80043, 0);
    Enter(80101);
    EXPECT_FALSE(Called("SedReSta(84000)")) << "only the three rooms";
    Enter(80104);
    ExpectInOrder({"TimSto(800)", "TimSto(814)", "ObjPreHid(85023)", "ObjPreSho(85023,0)", "ObjPreSho(85025,0)",
                   "LocSetAct(89608,0)", "ActorSetLookAtPos(5001,\"(537,157,-418,0)\")", "SouPlaImm(417,1)", "SedReSta(84000)",
                   "SedSetPos(0,185)", "AccSetOff(80900)", "AccSetOff(80032)"});
    EXPECT_FALSE(Called("AccSetOff(80902)"));
    world.fired[800] = 0;
    world.elapsed[800] = 600000;
    // The panel opens in the state the player left it: 89608 came up with 80003 at 1, and 2 brings
    // 89609, the view with the broken glass.
    Set(80003, 2);
    Enter(80102);
    EXPECT_TRUE(Called("LocSetAct(89609,0)"));
}

}  // namespace

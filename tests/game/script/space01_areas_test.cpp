// Space 1's area rules on the recording world: what each kind of collider does in each contact
// phase, the camera choice by heading band, the twin spots and the one-shot triggers.
#include <set>

#include "platform/kernel/time.h"
#include "space01_events_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Calls the script's collider callback directly with an area id and a contact phase, then compares
// the engine calls that the recording world noted, in order, with an expected list. Phase 1 is
// entry, 2 is leaving and 4 repeats while the player stays inside; the fourth argument is the view
// on screen. Reset empties the record but keeps variables, the icon and the world's settings, so
// later steps in a test build on earlier ones. Table tests therefore set what a row depends on
// before the Reset.
const char* const kShowView[] = {"SouPla(243,1)", "ObjPreSho(5013,1)"};
// Both icons play the same sound and show the same object 5013; only the presentation number tells
// them apart, 0 here and 1 for the view icon.
const char* const kShowOpen[] = {"SouPla(243,1)", "ObjPreSho(5013,0)"};
constexpr const char* kHide = "ObjPreHid(5013)";

class Space01AreasTest : public Space01EventRules {
protected:
    // The manual clock is not part of the fixture, so a test that switches it on would leave time
    // frozen for the tests after it. Doing this in TearDown restores it even when an assertion
    // ends the test early.
    void TearDown() override {
        platform::testing::UseManualClock(false);
        Space01EventRules::TearDown();
    }
};

TEST_F(Space01AreasTest, DoorAreasOfferTheOpenIconUnlessAConversationRuns) {
    struct Case {
        int area, phase, sequence;
        Calls expected;
    };
    const Case cases[] = {
        {10004, 1, 0, {"ActorSetLookAtOff(5001)", kShowOpen[0], kShowOpen[1]}},
        {10032, 1, 0, {"ActorSetLookAtOff(5001)", kShowOpen[0], kShowOpen[1]}},
        // While a choice sequence runs the look target still ends, but no icon comes.
        {10001, 1, 1400, {"ActorSetLookAtOff(5001)"}},
        {10021, 2, 0, {kHide}},
        {10021, 4, 0, {}},
        {10021, 16, 0, {}},
    };
    for (const Case& c : cases) {
        // An icon left up by the row before would suppress the show calls, so each row starts
        // without one. Hiding is not suppressed in the same way: leaving 10021 must record the
        // hide although no icon is up.
        ActionIconHide();
        world.sequence = c.sequence;
        Reset();
        EXPECT_EQ(driver.collider(c.area, c.phase), 0);
        EXPECT_EQ(Actions(), c.expected) << c.area << " phase " << c.phase;
    }
}

TEST_F(Space01AreasTest, ActionSpotAreasShowTheViewIconOnlyWhileThePlayerTouchesTheSpot) {
    world.touching = {10050};
    driver.collider(10049, 4);
    EXPECT_EQ(Actions(), (Calls{kShowView[0], kShowView[1]}));
    EXPECT_EQ(ActionIconType(), 2);
    // Every frame inside repeats the test; the icon's sound plays once.
    Reset();
    driver.collider(10049, 4);
    EXPECT_EQ(Actions(), Calls{});
    // The player is still in the area, but no longer touches the spot, so the repeated phase 4
    // call itself must take the icon down without waiting for a leave.
    world.touching.clear();
    driver.collider(10049, 4);
    EXPECT_EQ(Actions(), Calls{kHide});
    // The six spots 10117-10122 each have their spot six ids further on.
    world.touching = {10125};
    Reset();
    driver.collider(10119, 4);
    EXPECT_EQ(ActionIconType(), 2);
    Reset();
    // Spot 10125 is still being touched here, so the hide comes from leaving the area and not from
    // the spot test.
    driver.collider(10119, 2);
    EXPECT_EQ(Actions(), Calls{kHide});
}

TEST_F(Space01AreasTest, ActionSpotAreasWithTheirOwnExtraSteps) {
    struct Case {
        int area, phase, shown, progress;
        Calls expected;
    };
    // The view on screen decides some rows: entering 10060 from 10301 asks for 10302, while
    // entering it from 10302 asks for nothing. The look-at rows switch the neighbouring spots off
    // before their own on, so a change in that order fails the comparison.
    const Case cases[] = {
        {10051, 2, 10201, 0, {kHide, "LocSetAct(10201,0)"}},  // no location-word test
        {10060, 1, 10301, 0, {"LocSetAct(10302,0)"}},
        {10060, 1, 10302, 0, {}},
        {10106, 1, 10804, 0, {"LocSetAct(10804,0)"}},
        {10106, 2, 10801, 0, {kHide, "LocSetAct(10801,0)"}},
        {10104, 4, 0, 1, {}},  // only while the story has not begun
        {10106, 4, 0, 3, {}},
        {10109, 1, 10901, 0, {"LocSetAct(10902,0)"}},
        {10112, 1, 10901, 0, {"LocSetAct(10905,0)"}},
        {10133, 1, 0, 0, {"AccSetLookAtOff(10141)", "AccSetLookAtOn(10133)"}},
        {10141, 1, 0, 0, {"AccSetLookAtOff(10133)", "AccSetLookAtOn(10141)"}},
        {10159, 1, 0, 0, {"AccSetLookAtOff(10160)", "AccSetLookAtOff(10161)", "AccSetLookAtOn(10159)"}},
        {10160, 1, 0, 0, {"AccSetLookAtOff(10159)", "AccSetLookAtOff(10161)", "AccSetLookAtOn(10160)"}},
        {10161, 1, 0, 0, {"AccSetLookAtOff(10159)", "AccSetLookAtOff(10160)", "AccSetLookAtOn(10161)"}},
        {10159, 2, 0, 0, {}},  // leaving 10159 keeps the icon
        {10160, 2, 0, 0, {kHide}},
    };
    for (const Case& c : cases) {
        Set(kProgressByte, c.progress);
        Reset();
        EXPECT_EQ(driver.collider(c.area, c.phase, 5001, c.shown), 0);
        EXPECT_EQ(Actions(), c.expected) << c.area << " phase " << c.phase;
    }
}

TEST_F(Space01AreasTest, TwinSpotsRecordWhereThePlayerStandsUntilHeLeaves) {
    for (int twin : {10056, 10058, 10133, 10141, 10159, 10160}) {
        driver.collider(twin, 4);
        // The area's own phase 4 call is enough to record the twin; no spot contact is set up for
        // it.
        EXPECT_EQ(space01::selection, twin);
        driver.collider(twin, 2);
        EXPECT_EQ(space01::selection, 0) << twin;
    }
    // The last leave has already put the selection back to 0, so a nonzero value after this call
    // could only come from 10161.
    driver.collider(10161, 4);  // a spot area, not a twin
    EXPECT_EQ(space01::selection, 0);
}

TEST_F(Space01AreasTest, Area10139GreetsEachEntryUntilItHasBeenDealtWith) {
    // Presetting the random source keeps a draw in the greeting from varying between runs, so
    // exact calls can be compared.
    world.randoms = {3};
    world.touching = {10138};
    driver.collider(10139, 1);
    EXPECT_EQ(Actions(), (Calls{"ObjPreSet3DAni(5032,0,822083781,1)", "SouPla(10415,1)"}));  // 0x310000C5
    Reset();
    driver.collider(10139, 4);
    EXPECT_EQ(Actions(), Calls{});  // no icon yet
    Set(10063, 1);
    // There is no Reset between this entry and the phase 4 call, so the comparison below covers
    // both: the entry must add no greeting, and the icon must come from the contact with 10138.
    driver.collider(10139, 1);
    driver.collider(10139, 4);
    EXPECT_EQ(Actions(), (Calls{kShowView[0], kShowView[1]}));
}

TEST_F(Space01AreasTest, CameraAreasPickTheViewByHeadingBand) {
    struct Case {
        int area, heading, shown;
        Calls expected;
    };
    // The gap between two bands keeps the view from flickering while the player turns. In 10167 a
    // heading of 79 asks for 10105, 80 to 100 ask for nothing, and 101 asks for 10101. Area 10155
    // has no such gap at 80, where 79 and 80 already ask for different views.
    const Case cases[] = {
        {10167, 0, 10101, {"LocSetAct(10105,0)"}},
        {10167, 79, 10101, {"LocSetAct(10105,0)"}},
        {10167, 80, 10101, {}},  // on a bound: neither band
        {10167, 90, 10105, {}},  // the dead band keeps the view
        {10167, 100, 10105, {}},
        {10167, 101, 10105, {"LocSetAct(10101,0)"}},
        {10167, -179, 10105, {"LocSetAct(10101,0)"}},
        {10167, -179, 10101, {}},  // already shown
        {10171, -10, 10104, {"LocSetAct(10106,0)"}},
        {10046, 150, 10204, {"LocSetAct(10201,0)"}},
        {10155, 80, 10405, {"LocSetAct(10401,0)"}},  // 80 itself belongs to the second band here
        {10155, 79, 10401, {"LocSetAct(10405,0)"}},
        {10155, -80, 10405, {}},
        {10155, -170, 10405, {}},
        {10073, -100, 10702, {"LocSetAct(10701,0)"}},
        {10073, 60, 10701, {"LocSetAct(10702,0)"}},
        {10074, 0, 10703, {"LocSetAct(10706,0)"}},
        {10093, 0, 10806, {"LocSetAct(10806,0)"}},  // asks even for the view shown
        {10093, 50, 10806, {"LocSetAct(10801,0)"}},
        {10153, 100, 10401, {"LocSetAct(10402,0)"}},
        {10153, 170, 10402, {"LocSetAct(10401,0)", kHide}},
        {10153, 170, 10401, {kHide}},  // the icon goes even when the view stays
        {10153, -10, 10401, {}},
    };
    for (const Case& c : cases) {
        world.heading = c.heading;
        Reset();
        // The bands are tested in phase 4, so turning on the spot is enough to change the view; no
        // new entry is needed.
        EXPECT_EQ(driver.collider(c.area, 4, 5001, c.shown), 0);
        EXPECT_EQ(Actions(), c.expected) << c.area << " at " << c.heading;
    }
}

TEST_F(Space01AreasTest, CameraAreasHandTheCameraBackWhenThePlayerLeaves) {
    struct Case {
        int area, phase, shown;
        Calls expected;
    };
    // Some leave rules act only on the area's own view: leaving 10074 with 10706 shown asks for
    // 10702, but with 10703 shown the view is left alone. Area 10162 switches the automatic
    // cameras off on entry and does not switch them on again on leaving.
    const Case cases[] = {
        {10167, 1, 0, {"SetAutoCamerasOff()"}},
        {10167, 2, 0, {"SetAutoCamerasOn(0)"}},
        {10151, 2, 0, {kHide, "SetAutoCamerasOn(0)"}},
        {10153, 2, 10402, {"SetAutoCamerasOn(0)", "LocSetAct(10401,0)"}},
        {10162, 1, 0, {"SetAutoCamerasOff()"}},
        {10162, 2, 0, {}},
        {10073, 1, 0, {}},
        {10073, 2, 0, {}},
        {10074, 1, 0, {}},
        {10074, 2, 10706, {"LocSetAct(10702,0)"}},
        {10074, 2, 10703, {}},
        {10093, 1, 0, {}},
        {10093, 2, 10806, {"LocSetAct(10801,0)"}},
        {10093, 2, 10801, {}},
    };
    for (const Case& c : cases) {
        Reset();
        driver.collider(c.area, c.phase, 5001, c.shown);
        EXPECT_EQ(Actions(), c.expected) << c.area << " phase " << c.phase;
    }
}

TEST_F(Space01AreasTest, CameraArea10151EndsWithTheSpotIconWhateverTheHeading) {
    world.touching = {10040};
    world.heading = -90;
    driver.collider(10151, 4, 10401);
    EXPECT_EQ(Actions(), (Calls{"LocSetAct(10403,0)", kShowView[0], kShowView[1]}));
    world.touching.clear();
    // No band matches, so no view is asked for, yet the spot test still runs and hides the icon.
    world.heading = -150;  // the dead band
    Reset();
    driver.collider(10151, 4, 10403);
    EXPECT_EQ(Actions(), Calls{kHide});
}

TEST_F(Space01AreasTest, TheDoorwayCameraActsOnlyWhileThePlayerIsOutsideTheDoorways) {
    // Entering 10076 clears variable 10043 and leaving it sets the variable again; the camera
    // rules of 10074 depend on that value.
    driver.collider(10076, 1, 5001, 10703);
    EXPECT_EQ(Var(10043), 0);
    Reset();
    driver.collider(10074, 4, 5001, 10709);
    // With the variable set, leaving from 10706 would ask for 10702, so the empty record shows
    // that the leave rule is held back as well as the phase 4 one.
    driver.collider(10074, 2, 5001, 10706);
    EXPECT_EQ(Actions(), Calls{});
    driver.collider(10076, 2);
    EXPECT_EQ(Var(10043), 1);
    Reset();
    driver.collider(10074, 4, 5001, 10709);
    EXPECT_EQ(Actions(), Calls{"LocSetAct(10706,0)"});
}

TEST_F(Space01AreasTest, CameraArea10162LooksAtTheHeadingInEvenTenthsOfASecondOnly) {
    // The heading and the shown view stay the same throughout, so only the clock can change the
    // outcome.
    world.heading = 0;
    platform::testing::UseManualClock(true, 1250);  // tenth 12: even
    driver.collider(10162, 4, 5001, 11001);
    EXPECT_EQ(Actions(), Calls{"LocSetAct(11003,0)"});
    Reset();
    platform::testing::AdvanceClock(100);  // tenth 13: odd
    driver.collider(10162, 4, 5001, 11001);
    EXPECT_EQ(Actions(), Calls{});
    // The clock now reads 1450 ms, which is tenth 14 and even again, so the request returns.
    platform::testing::AdvanceClock(100);
    driver.collider(10162, 4, 5001, 11001);
    EXPECT_EQ(Actions(), Calls{"LocSetAct(11003,0)"});
}

TEST_F(Space01AreasTest, EntryTriggersShowTheRoomBeingEntered) {
    struct Case {
        int collider, phase, shown;
        Calls expected;
    };
    // Area 10077 writes the same variable 10043 that holds back the camera of 10074. For 10150 the
    // order counts: the camera file is loaded before the automatic cameras are switched on. Ids
    // without a rule must still return 0 and record nothing.
    const Case cases[] = {
        {10053, 1, 0, {"LocSetAct(10301,0)"}},
        {10053, 1, 10301, {}},
        {10053, 2, 10301, {}},
        {10131, 1, 0, {"LocSetAct(11101,0)"}},
        {10144, 1, 0, {"LocSetAct(11201,0)"}},
        {10149, 1, 0, {"SetAutoCamerasOff()", "LocSetAct(10102,0)"}},
        {10164, 1, 11001, {"SetAutoCamerasOff()"}},
        {10156, 1, 0, {"SetAutoCamerasOff()", "LocSetAct(10407,0)"}},
        {10156, 2, 10407, {"SetAutoCamerasOn(0)", "LocSetAct(10401,0)"}},
        {10092, 1, 0, {"LocSetAct(10802,0)"}},
        {10092, 2, 10802, {"LocSetAct(10801,0)"}},
        {10077, 1, 0, {"VarSetByte(10043,0)", "LocSetAct(10706,0)"}},
        {10077, 2, 0, {"VarSetByte(10043,1)"}},
        // First-contact triggers act on whatever comes.
        {10157, 4, 0, {"SetAutoCamerasOff()", "LocSetAct(10401,0)"}},
        {10158, 1, 10406, {"SetAutoCamerasOff()", "LocSetAct(10406,0)"}},
        {10150, 1, 0,
         {"LocSetAct(10101,0)", "SetAutoCameras(\".\\data\\cameras\\01_camera01.A3D\",0)", "SetAutoCamerasOn(0)"}},
        // Colliders without a rule.
        {10034, 1, 0, {}}, {10070, 1, 0, {}}, {10165, 1, 0, {}}, {10189, 1, 0, {}}, {10002, 1, 0, {}},
    };
    for (const Case& c : cases) {
        Reset();
        EXPECT_EQ(driver.collider(c.collider, c.phase, 5001, c.shown), 0);
        EXPECT_EQ(Actions(), c.expected) << c.collider << " phase " << c.phase;
    }
}

TEST_F(Space01AreasTest, TheCameraChangeSwitchesOnTheOneShotPassage) {
    driver.collider(10071, 1);
    EXPECT_EQ(Actions(), (Calls{"SetAutoCameras(\".\\data\\cameras\\01_camera06.A3D\",0)", "SetAutoCamerasOn(1)",
                                "AccSetOn(10180)"}));
    EXPECT_TRUE(world.colliders[10180]);
    Reset();
    // The passage switches its own collider off before it changes the view, and that is what makes
    // it one-shot.
    driver.collider(10180, 1);
    EXPECT_EQ(Actions(), (Calls{"AccSetOff(10180)", "LocSetAct(10801,0)"}));
    EXPECT_FALSE(world.colliders[10180]);  // a second entry raises nothing until 10071 again
}

TEST_F(Space01AreasTest, TheCompanionIsPlacedOnTheFirstVisitOnly) {
    driver.collider(10072, 1);
    EXPECT_EQ(Var(10026), 1);
    EXPECT_EQ(Actions(), (Calls{"VarSetByte(10026,1)", "ObjPreSetPos(5028,0,-1557.39,229.282,-201.643)",
                                "ObjPreSetOri(5028,0,180)", "ActorAddDefaultMove(5028)", "ActorSeqPlay(5028,1600)",
                                "ActorSetLookAtChar(5028,838860801)", kShowView[0], kShowView[1]}));
    // With the icon still up, the second visit would record no show calls. Variable 10026 keeps
    // its 1, so the placing calls must not come back.
    ActionIconHide();
    Reset();
    driver.collider(10072, 1);
    EXPECT_EQ(Actions(), (Calls{kShowView[0], kShowView[1]}));
    Reset();
    // Unlike the door areas, this one records no hide when the player leaves.
    driver.collider(10072, 2);
    EXPECT_EQ(Actions(), Calls{});
}

TEST_F(Space01AreasTest, Area10045ShowsTheViewIconWithoutASpot) {
    // No spot contact is set up, so entry alone must bring the icon; it then stays through phase 4
    // until the leave sets the type to 0.
    driver.collider(10045, 1);
    EXPECT_EQ(ActionIconType(), 2);
    driver.collider(10045, 4);
    EXPECT_EQ(ActionIconType(), 2);
    driver.collider(10045, 2);
    EXPECT_EQ(ActionIconType(), 0);
}

}  // namespace

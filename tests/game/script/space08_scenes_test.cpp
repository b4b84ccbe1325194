// Space 8's rules of the 3D scenes: look colliders arming pages, camera zones, the doors, the
// ladder, the way out, the countdown trigger and the small callbacks.
#include "platform/kernel/time.h"
#include "space08_fixture.h"

namespace {

using Space08Scenes = Space08Rules;

// The pages answer to variables. Entering writes the page into 80063 and the collider into 80065,
// sets 80062 and adds one to the look counter 80044. Leaving clears 80063 and 80062 again, so the
// action button finds a page only while the player stands inside.
TEST_F(Space08Scenes, ALookColliderArmsItsPageAndLeavingItDisarmsIt) {
    struct Case {
        int collider, page;
        bool showsFireplace;  // the view of the fireplace comes up
    };
    // The page is 89600 plus the collider's last digit, as in 80903 and 89603. 80904 is left out
    // because entering it arms no page; it has a test of its own.
    const Case cases[] = {{80900, 89600, true}, {80901, 89601, true}, {80902, 89602, false},
                          {80903, 89603, false}, {80905, 89605, false}};
    for (const Case& c : cases) {
        Showing(80101);
        // Reset on each round, as otherwise the counter would climb through the five cases. From 3
        // the entry must make 4, still far from the ten looks that start timer 804 on leaving.
        Set(80044, 3);
        EXPECT_EQ(Collider(c.collider, kColliderEnter), 0);
        EXPECT_EQ(Count("LocSetAct(80102,0)"), c.showsFireplace ? 1 : 0) << c.collider;
        EXPECT_EQ(ActionIconType(), 3) << c.collider;
        EXPECT_EQ(V(80063), c.page);
        EXPECT_EQ(V(80065), c.collider);
        EXPECT_EQ(V(80062), 1);
        EXPECT_EQ(V(80044), 4);
        EXPECT_TRUE(Called("AccSetLookAtOn(" + std::to_string(c.collider) + ")"));

        Collider(c.collider, kColliderLeave);
        EXPECT_EQ(V(80063), 0);
        EXPECT_EQ(ActionIconType(), 0);
        EXPECT_EQ(V(80062), 0);
        EXPECT_TRUE(Called("AccSetLookAtOff(" + std::to_string(c.collider) + ")"));
        EXPECT_TRUE(Called("ActorSetLookAtOff(5001)"));
        // Only 80900 restores view 80101 on leaving. 80901 brings up 80102 on entry just the same,
        // but leaves it showing.
        EXPECT_EQ(Count("LocSetAct(80101,0)"), c.collider == 80900 ? 1 : 0) << c.collider;
        EXPECT_FALSE(Called("TimSta(804,250)"));
    }
}

TEST_F(Space08Scenes, AfterTenLooksWithoutAPageThePlayerMakesARemark) {
    // The remark hangs on the counter at the moment of leaving: with 10 timer 804 starts, while
    // the test above leaves with 4 and must not start it.
    Set(80044, 10);
    Collider(80902, kColliderLeave);
    EXPECT_TRUE(Called("TimSta(804,250)"));
    // Fixes the random draw, so that the sound the timer picks is known beforehand: a draw of 3
    // has to give sound 120.
    world.randoms = {3};
    Timer(804);
    ExpectInOrder({"TimSto(804)", "SouPla(120,1)", "SouSetVol(120,30)"});
}

TEST_F(Space08Scenes, TheFirstLookAtThePanelPlaysItsMovieAndOpensItsHotSpots) {
    Set(80058, 1);
    Set(80036, 1);
    Collider(80904, kColliderEnter);
    ExpectInOrder({"AccSetLookAtOn(80904)", "ObjSetAccOff(85209,0,5)", "SouPlaImm(359,1)",
                   "MoviePlay(\"A08_Dax_E01\",0,0)"});
    EXPECT_EQ(V(80016), 1);
    EXPECT_EQ(V(80004), 1);
    // These are checked as the final state of the spots and not as calls, since the same entry
    // also records a switch-off on this object. What counts is that 0, 1 and 2 end up on.
    for (int spot : {0, 1, 2}) EXPECT_TRUE(world.HotSpotOn(85209, spot)) << spot;
    EXPECT_EQ(V(80063), 0) << "the panel's look collider arms no page on entry";
    EXPECT_EQ(ActionIconType(), 0);

    // Nothing is reset between the two entries, so what the first one left in the variables has to
    // keep the movie from playing again.
    Collider(80904, kColliderEnter);
    EXPECT_FALSE(Called("MoviePlay(\"A08_Dax_E01\",0,0)"));
    EXPECT_FALSE(Called("ObjSetAccOff(85209,0,5)"));
}

TEST_F(Space08Scenes, OnlyOneStillInsideReportIn250MsGetsThrough) {
    // The clock stands still unless the test moves it. The report at 10000 passes, those at 10249
    // are swallowed, and the one at 10250 passes again.
    platform::testing::UseManualClock(true, 10000);
    Collider(80036, kColliderInside);
    EXPECT_TRUE(Called("EpiUseCal(1,4)"));
    EXPECT_TRUE(Called("ActorSetDefaultMoveTime(5001,5000)"));
    platform::testing::AdvanceClock(249);
    Collider(80036, kColliderInside);
    EXPECT_FALSE(Called("EpiUseCal(1,4)"));
    Collider(80022, kColliderInside);  // any collider counts
    EXPECT_TRUE(Made().empty());
    // Now exactly 250 ms have gone by since the accepted report. The two swallowed at 10249 must
    // not restart the wait, or this one would be held back too.
    platform::testing::AdvanceClock(1);
    Collider(80036, kColliderInside);
    EXPECT_TRUE(Called("EpiUseCal(1,4)"));
    // Entering and leaving are never held back.
    Collider(80036, kColliderEnter);
    // The clock has not moved since the report accepted at 10250, so a limit that also covered
    // entries would swallow this call.
    EXPECT_TRUE(Called("EpiUseCal(1,4)"));
    // Without this, later tests would run on a clock standing at 10250. The checks above are all
    // EXPECTs, which do not leave the test, so this line is reached even when one fails.
    platform::testing::UseManualClock(false);
}

// What a zone does depends on the view already up: 80021 brings back 80101 from 80103, but does
// nothing when 80101 is showing.
TEST_F(Space08Scenes, CameraZonesChooseTheirViewAndHandItBack) {
    struct Case {
        int collider;
        int showing;
        int view;  // the view entering shows; 0 none
    };
    const Case cases[] = {{80019, 80101, 80103}, {80020, 80101, 80102}, {80021, 80103, 80101},
                          {80021, 80101, 0},     {80022, 80102, 80101}, {80022, 80101, 0},
                          {80018, 80101, 0}};
    for (const Case& c : cases) {
        Showing(c.showing);
        Collider(c.collider, kColliderEnter);
        // A case with view 0 looks for LocSetAct(0,0) and expects none, so one line serves both
        // kinds of case.
        EXPECT_EQ(Count("LocSetAct(" + std::to_string(c.view) + ",0)"), c.view ? 1 : 0) << c.collider;
        Collider(c.collider, kColliderLeave);
        EXPECT_TRUE(Called("SetAutoCamerasOn(0)")) << c.collider;
    }
    EXPECT_EQ(V(80038), 1) << "leaving 80020";
}

// 80062 is the hold itself: while it is 1, the story clock's third minute starts no talk, as the
// tests of the talks show.
TEST_F(Space08Scenes, ActAndLadderSpotsHoldTheTimedScenesWhileThePlayerStandsInThem) {
    for (int spot : {80030, 80031, 80034, 80035}) {
        Collider(spot, kColliderEnter);
        EXPECT_EQ(ActionIconType(), 6) << spot;
        EXPECT_EQ(V(80062), 1);
        Collider(spot, kColliderLeave);
        EXPECT_EQ(ActionIconType(), 0);
        EXPECT_EQ(V(80062), 0);
    }
    Collider(80032, kColliderEnter);
    EXPECT_EQ(ActionIconType(), 6);
    Collider(80032, kColliderLeave);
    EXPECT_EQ(V(80062), 1) << "leaving the ladder spot keeps the scenes held";
    // The ladder spot left the hold set, so it is cleared by hand. Only then does the next entry
    // show that with 80043 at 1 the spot gives neither the icon nor the hold.
    Set(80062, 0);
    Set(80043, 1);
    Collider(80032, kColliderEnter);
    EXPECT_EQ(ActionIconType(), 0);
    EXPECT_EQ(V(80062), 0);
}

TEST_F(Space08Scenes, TheCountdownTriggerStartsOnceAndTheDeskCornerOpensTheBookAfterTheSmoke) {
    // Timer 814 is stopped before it is started, so the countdown begins with a full second.
    // Leaving switches the collider off, which is what makes the trigger work once.
    Collider(80037, kColliderEnter);
    ExpectInOrder({"LocSetAct(80101,0)", "TimSto(814)", "TimSta(814,1000)"});
    Collider(80037, kColliderLeave);
    EXPECT_TRUE(Called("AccSetOff(80037)"));

    Collider(80038, kColliderEnter);
    EXPECT_EQ(V(80040), 1);
    Collider(80038, kColliderLeave);
    EXPECT_EQ(V(80040), 0);
    EXPECT_FALSE(Called("AccSetOff(80038)"));
    Set(80019, 2);
    Collider(80038, kColliderLeave);
    ExpectInOrder({"AccSetOff(80038)", "AccSetOn(80903)"});
}

TEST_F(Space08Scenes, TheFrontDoorFromOutsideNeedsTheCard) {
    // The door answers only to icon type 1, and a press uses the icon up. That is why it is shown
    // again before the press with the card, and why the press in between is silent.
    ActionIconShow(1);
    Action(80015);
    ExpectInOrder({"SouPla(217,1)"});
    EXPECT_FALSE(Called("ActorSeqPlay(5001,8200)"));
    EXPECT_EQ(ActionIconType(), 0);

    Action(80015);  // the icon is no longer the open one
    EXPECT_FALSE(Called("SouPla(217,1)"));

    world.bag.push_back(5039);
    ActionIconShow(1);
    Action(80015);
    ExpectInOrder({"AccSetOff(80015)", "AccSetOff(80014)", "AccSetOff(80953)", "EpiUseCal(3,30802003)",
                   "ObjPreSetAsyKeyFocOff(5001,0)", "ColSetLayOn(2,80111)", "ColSetLayOff(2,80121)",
                   "ActorSeqPlay(5001,8200)"});
    EXPECT_EQ(V(80078), 80003);
}

// No card is put in the bag here: from inside, the open icon is enough. 80078 tells the two ways
// apart, with 80101 here and 80003 for coming in.
TEST_F(Space08Scenes, TheFrontDoorFromInsideStartsTheWayOut) {
    ActionIconShow(1);
    Action(80014);
    ExpectInOrder({"AccSetOff(80015)", "ColSetLayOff(2,80113)", "ColSetLayOff(2,80123)", "ObjPreSetAsyKeyFocOff(5001,0)",
                   "ActorStopAnimation(5001)", "ActorReset(5001)", "ActorTransformBone(5001,1,1)", "ActorSetRun(5001,1)",
                   "ActorSetStackState(5001,2)", "ActorSeqPlay(5001,8210)"});
    EXPECT_EQ(V(80078), 80101);
}

TEST_F(Space08Scenes, TheActionButtonOpensTheArmedPageAndGoesBack) {
    Showing(80102);
    Action(80901);
    EXPECT_TRUE(Acts().empty()) << "nothing armed";

    // Page 89601 is armed by hand, as collider 80901 would do it. The counter starts at 5 to show
    // that opening a page sets the looks back to 0.
    Set(80063, 89601);
    Set(80044, 5);
    ActionIconShow(3);
    Action(80901);
    ExpectInOrder({"SetAutoCamerasOff()", "VarSetDwrd(80064,80102)", "LocSetAct(89601,0)"});
    EXPECT_EQ(V(80044), 0);
    EXPECT_EQ(ActionIconType(), 0);

    // The same press now means going back. The view to return to is 80102, saved in 80064 before
    // the page was shown.
    Showing(89601);
    Action(80901);
    EXPECT_TRUE(Called("LocSetAct(80102,0)"));

    // With 89599 up the button neither opens nor closes anything, and the looks counted so far
    // stay.
    Showing(89599);
    Set(80044, 5);
    Action(80903);
    EXPECT_TRUE(Acts().empty());
    EXPECT_EQ(V(80044), 5);

    Showing(80101);
    Action(80900);
    ExpectInOrder({"SetAutoCamerasOff()", "LocSetAct(89600,0)"});
}

TEST_F(Space08Scenes, TheLadderIsTakenPutDownAndClimbed) {
    // Each step opens the spot of the next: taking the ladder closes 80032 and opens 80033, where
    // it is put down.
    Action(80032);
    ExpectInOrder({"ActorSeqPlay(5001,8235)", "AccSetOn(80033)", "AccSetOff(80032)"});
    Action(80033);
    // Putting the ladder down swaps collision layer 80111 for 80121. The press on 80906 further
    // down switches 80111 back on. 80066 keeps the number of the sequence started, 8240 here and
    // 8229 there.
    ExpectInOrder({"ObjPreSetAsyKeyFocOff(5001,0)", "AccSetOff(80033)", "ActorFilterChannel(5001,3,0,ptr)",
                   "ActorFilterChannel(5001,2,0,ptr)", "ActorStopAnimation(5001,2)", "Object3dSetParent(85228)",
                   "ObjPreSetPos(85228,0,534,128,-395)", "ObjPreSetOri(85228,0,0)", "ActorSetColHands(5001,0)",
                   "ColSetLayOff(2,80111)", "ColSetLayOn(2,80121)", "ActorSeqPlay(5001,8240)"});
    EXPECT_EQ(V(80066), 8240);
    Action(80035);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,8240)"));
    Action(80906);
    ExpectInOrder({"ObjPreSetAsyKeyFocOff(5001,0)", "ActorSeqPlay(5001,8229)", "ColSetLayOn(2,80111)", "AccSetOff(80906)"});
    EXPECT_EQ(V(80066), 8229);
    Action(80030);
    ExpectInOrder({"ObjPreSetPos(5001,0,530,127.7,-413)", "ObjPreSetOri(5001,0,0)"});
    Action(80031);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,8220)"));
}

TEST_F(Space08Scenes, TheFirstEntranceOfTheBombVisitStartsTheStoryClock) {
    Showing(80101);
    // 80030 counts the entrances, and only the step from 0 to 1 starts timer 800, with a minute
    // per tick. A second start would set the story back.
    Enter(80101);
    EXPECT_EQ(V(80030), 1);
    EXPECT_TRUE(Called("TimSta(800,60000)"));
    EXPECT_EQ(V(80064), 80101);
    Enter(80101);
    EXPECT_EQ(V(80030), 2);
    EXPECT_FALSE(Called("TimSta(800,60000)"));
    // With 80029 at 4 an entrance is no longer counted, so 80030 stays at 2.
    Set(80029, 4);
    Enter(80101);
    EXPECT_EQ(V(80030), 2);
    // A page is no place to go back to.
    Showing(89599);
    Enter(89599);
    EXPECT_EQ(V(80064), 80101);
}

TEST_F(Space08Scenes, SmallCallbacks) {
    world.randoms = {1};
    // These callbacks are driven directly, so the mark is moved by hand before each one; otherwise
    // the checks would still find the calls of the one before.
    mark = world.log.size();
    EXPECT_EQ(driver.anim(85002, 2, 15), 0);
    EXPECT_TRUE(Called("SouPla(319,1)"));
    mark = world.log.size();
    // Same sound rule, but with another second argument and then with another object: both must
    // stay silent.
    driver.anim(85002, 3, 15);
    driver.anim(85001, 2, 15);
    EXPECT_TRUE(Acts().empty());

    mark = world.log.size();
    EXPECT_EQ(driver.bag(5118), 0);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,11110)"));
    Set(30, 1);  // the player in a pose
    mark = world.log.size();
    driver.bag(5118);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,11120)"));
    mark = world.log.size();
    driver.bag(5119);
    EXPECT_TRUE(Acts().empty());

    mark = world.log.size();
    EXPECT_EQ(driver.key(85007, 0, 13, true), 0);
    EXPECT_EQ(driver.exit(80101), 0);
    EXPECT_EQ(driver.soundEnd(80001), 0);
    EXPECT_TRUE(Acts().empty());
}

}  // namespace

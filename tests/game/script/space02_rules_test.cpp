// Space 2's event rules on the recording world: the clicks on its pages, the hovers, the camera
// and icon colliders, the location entries and exits, the action button, the door sequence
// with its frame watch, and the dive to the metal box played through.
#include <string>
#include <vector>

#include "game/script/02/aGameZone_02.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "zone_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Every icon shown in these tests logs this sound first and then ObjPreSho(5013,n). The n is not
// the icon type: type 1 shows 0, type 2 shows 1, and the dive icon, type 6, shows 4.
constexpr const char* kIconSound = "SouPla(243,1)";
constexpr const char* kHideIcon = "ObjPreHid(5013)";

// Each test sends one event through the driver and compares the calls it logged, in order. The
// world only records LocSetAct and does not run the entry rules of the new location, so a test
// that needs those calls driver.enter itself.
class Space02RulesTest : public ZoneRulesTest {
protected:
    Space02RulesTest() : ZoneRulesTest(new aGameZone_02, 2) {}

    // A shown icon has to be hidden between tests because showing the same type again logs
    // nothing; a leftover icon would make the next test miss its sound and ObjPreSho. The tuning
    // values are reset since the drag test changes them.
    void ResetWords() override {
        ActionIconHide();
        dMag = aLightTuning{};
    }
    void SetUp() override {
        ZoneRulesTest::SetUp();
        // The global bytes the space reads and writes (the hint bytes of StartChapterOrHint too).
        for (int id : {2, 12, 13, 14, 27, 28, 48, 49}) Set(id, 0);
        // Moves the start of the checked log past whatever the set-up wrote, so that a test sees
        // only the calls of its own events.
        mark = world.log.size();
    }
};

TEST_F(Space02RulesTest, TheBackStripReturnsToTheLastLocationAndEveryClickPutsTheHeldItemBack) {
    // The strip has no target of its own. It goes to whatever location this variable holds, so the
    // test puts 20104 there and expects exactly that one.
    Set(space02::AVAR_DWRD_02_LastLocation, 20104);
    world.variables[space02::AVAR_DWRD_02_LastLocation].type = 2;
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25005, 0); }), (Calls{"LocSetAct(20104,0)", "BagResObj()"}));
    // Picking up 5129 switches the view to 29605, the same one that the action at 20015 opens once
    // 5129 is in the bag.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25006, 0); }),
              (Calls{"SouPla(392,1)", "LocSetAct(29605)", "BagAdd(5129,1)", "BagResObj()"}));
    EXPECT_TRUE(InBag(5129));
    // An object without rules, and the panel's print row: only the held item goes back.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25012, 0); }), Calls{"BagResObj()"});
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25011, 15); }), Calls{"BagResObj()"});
}

TEST_F(Space02RulesTest, TheGrillDoorOpensOnlyWithTheStopperAndItsCardSwapsTheDoorColliders) {
    // Without the stopper, and with another item held, nothing changes; the item goes back.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25007, 0); }), Calls{"BagResObj()"});
    // 5040 is the card from behind the door, held here as a wrong item: it must neither open the
    // door nor stay in the hand.
    Hold(5040);
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25007, 0); }), Calls{"BagResObj()"});
    EXPECT_EQ(world.held, 0);
    Hold(5119);
    // The order matters in the middle: ObjSetAccOff without a hot spot number turns them all off,
    // then ObjSetAccOn brings back number 1, the card. The other way round the card could not be
    // clicked. The stopper is used up before the door changes.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25007, 0); }),
              (Calls{"SouPla(393,1)", "BagRem(5119)", "ObjPreSho(25007,0)", "ObjPreSho(25007,1)", "ObjSetAccOff(25007)",
                     "ObjSetAccOn(25007,1,1)", "EpiUseCal(1,1010209)", "BagResObj()"}));
    EXPECT_FALSE(InBag(5119));
    EXPECT_FALSE(world.HotSpotOn(25007, 0));
    EXPECT_TRUE(world.HotSpotOn(25007, 1));

    // Taking the card turns its own hot spot off, so it cannot be taken twice, and swaps collider
    // 20006 for 20005, whose entry rule is EpiUseCal(1,11).
    driver.leftUp(25007, 1);
    EXPECT_TRUE(InBag(5040));
    EXPECT_FALSE(world.Shown(25007, 1));
    EXPECT_TRUE(world.Shown(25007, 2));
    EXPECT_FALSE(world.HotSpotOn(25007, 1));
    EXPECT_FALSE(world.colliders[20006]);
    EXPECT_TRUE(world.colliders[20005]);
    EXPECT_EQ(V(AVAR_PROGRESS), 2);
    EXPECT_EQ(V(14), 1) << "hint 0 marked";
    EXPECT_TRUE(world.timers.count(30));
    // At gives the position of a call in the log, so a smaller value means an earlier call: the
    // sound starts before the card disappears.
    EXPECT_LT(At("SouPla(394,1)"), At("ObjPreHid(25007,1)"));
    EXPECT_EQ(Made().back(), "BagResObj()");
}

TEST_F(Space02RulesTest, TheDiveToTheMetalBoxRunsFromTheWaterToItsPapers) {
    // The water offers the action icon only at the story's progress 18.
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20022, 1); }), Calls{});
    Set(AVAR_PROGRESS, 18);
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20022, 1); }), (Calls{kIconSound, "ObjPreSho(5013,4)"}));
    // This works because the collider report just before it left the icon shown; without an icon
    // the action would only log BagResObj(). The actor 5034 is switched in and placed before the
    // location changes to 20305.
    EXPECT_EQ(ActsAfter([&] { return driver.action(20022); }),
              (Calls{"SouPla(399,1)", "SouSetVol(216,100)", "SwitchAutoActor(5034,1)", "ActorSetStackState(5034,6)",
                     "ActorAdvance(5034)", "ActorBlendingBreak(5034)", "ObjPreSetPos(5034,0,-1400.71,218.37,-146.637)",
                     "ObjPreSetOri(5034,0,0)", "SetAutoCamerasOff()", "LocSetAct(20305,0)", "BagResObj()"}));
    // The hatch collider under water opens the view at the hatch.
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20023, 1); }), (Calls{"LocSetAct(29606,0)", "ObjPreSho(25009,0)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25009, 0); }), (Calls{"SouPla(395,1)", "LocSetAct(29607)", "BagResObj()"}));
    // The click turns the water collider 20022 off, and places the player. It also writes 29609 as
    // the last location before opening 29608, which is why the back strip there goes on to the
    // closed box and not back to the water.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25009, 1); }),
              (Calls{"SouPla(396,1)", "AccSetOff(20022)", "SwitchAutoActor(5001,1)", "ActorSetStackState(5001,2)",
                     "ActorAdvance(5001)", "ActorBlendingBreak(5001)", "ObjPreSetPos(5001,0,-1425.11,219.423,-113.139)",
                     "VarSetDwrd(20005,29609)", "LocSetAct(29608)", "BagResObj()"}));
    // The back strip of view 29608 leads to the closed box.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25005, 0); }), (Calls{"LocSetAct(29609,0)", "BagResObj()"}));
    // Entered by hand, since the click above only recorded the change of location. Note that no
    // VarSetDwrd appears: this view does not record itself as the last location.
    EXPECT_EQ(ActsAfter([&] { return driver.enter(29609); }),
              (Calls{"CurSetSho(1)", kHideIcon, "SetAutoCamerasOff()", "SouPla(398,1)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25009, 2); }), (Calls{"SouPla(397,1)", "LocSetAct(29610)", "BagResObj()"}));
    // Opening the papers sets the last location to 20301, so the back strip now leaves for the
    // shore instead of returning through the views of the hatch.
    driver.leftUp(25009, 3);
    EXPECT_EQ(V(space02::AVAR_DWRD_02_LastLocation), 20301);
    EXPECT_EQ(V(space02::kBoxTopics), 1);
    Calls topics;
    // The click logs other calls too, so only those starting with ChoSetIdActOn are kept; rfind
    // with position 0 tests just the start of the string. The order of the five topics is checked
    // as well.
    for (const std::string& c : Made())
        if (c.rfind("ChoSetIdActOn", 0) == 0) topics.push_back(c);
    EXPECT_EQ(topics, (Calls{"ChoSetIdActOn(1400,1400412)", "ChoSetIdActOn(1400,1400603)", "ChoSetIdActOn(1400,1400699)",
                             "ChoSetIdActOn(1400,1400303)", "ChoSetIdActOn(1400,1400399)"}));
    EXPECT_LT(At("LocSetAct(29611)"), At("ChoSetIdActOn"));
    // Hot spot 4 of the papers only reads its line; a click on it does nothing else.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(25009, 4); }), Calls{"BagResObj()"});
}

// The arguments are object, hot spot and mouse position. Hot spot 4 starts its line on the first
// hover; moving one pixel, from 300 to 301, must not start it again, or the line would restart
// with every mouse move. Hot spot 3 has no hover rule.
TEST_F(Space02RulesTest, HoversStopTheLineInPlayOrReadThePapersOnce) {
    EXPECT_EQ(ActsAfter([&] { return driver.hover(25005, 0, 10, 550); }), Calls{"SouStoKin(5,1024)"});
    EXPECT_EQ(ActsAfter([&] { return driver.hover(25009, 4, 300, 300); }), Calls{"SouPlaSubImm(20002,1)"});
    EXPECT_EQ(ActsAfter([&] { return driver.hover(25009, 4, 301, 300); }), Calls{}) << "the line plays already";
    EXPECT_EQ(ActsAfter([&] { return driver.hover(25009, 3, 300, 300); }), Calls{});
}

// Phase 1 is entering, 2 leaving and 4 being inside. Many rules also depend on the view active at
// the time, and some on the player's z, so both are part of a case.
TEST_F(Space02RulesTest, CollidersChooseCamerasAndIcons) {
    struct Case {
        int collider, phase, at;
        float z;
        Calls expected;
    };
    // Pairs of rows sit on either side of a choice. Entering 20010 at z -371 picks view 20007, at
    // -300 view 20008. Leaving 20013 at z -282 goes back to 20007, at -281 it turns the automatic
    // cameras on. A rule that would pick the view already active leaves out its LocSetAct, as
    // 20008 does at 20005.
    const Case cases[] = {
        {20001, 1, 20001, 0, {"SouPla(20001,1)", "SedSta(1000)"}},
        {20005, 1, 20006, 0, {"EpiUseCal(1,11)"}},
        {20007, 1, 20001, 0, {"SetAutoCamerasOff()", "LocSetAct(20002,0)"}},
        {20007, 1, 20002, 0, {"SetAutoCamerasOff()"}},
        {20007, 2, 20002, -39, {"SetAutoCamerasOn(1)"}},
        {20007, 4, 20002, -40, {}},
        {20008, 1, 20002, 0, {"LocSetAct(20005,0)"}},
        {20008, 1, 20005, 0, {}},
        {20008, 2, 20005, 0, {"LocSetAct(20002,0)"}},
        {20009, 1, 20005, 0, {"SetAutoCamerasOff()", "LocSetAct(20006,0)"}},
        {20009, 2, 20006, 0, {"SetAutoCamerasOn(0)"}},
        {20010, 1, 20007, -371, {"SetAutoCamerasOff()", "LocSetAct(20007,0)"}},
        {20010, 1, 20007, -300, {"SetAutoCamerasOff()", "LocSetAct(20008,0)"}},
        {20010, 2, 20008, -371, {"SetAutoCamerasOn(0)"}},
        {20010, 2, 20008, -300, {"LocSetAct(20007,0)"}},
        {20010, 2, 20007, -300, {}},
        {20011, 1, 20001, 0, {"SetAutoCamerasOff()", "LocSetAct(20101,0)"}},
        {20011, 2, 20101, 0, {"SetAutoCamerasOn(0)"}},
        {20012, 1, 20006, 0, {"SetAutoCamerasOff()"}},
        {20012, 2, 20006, 0, {"SetAutoCamerasOn(0)"}},
        {20013, 1, 20007, 0, {"SetAutoCamerasOff()", "LocSetAct(20303,0)"}},
        {20013, 2, 20303, -282, {"LocSetAct(20007,0)"}},
        {20013, 2, 20303, -281, {"SetAutoCamerasOn(0)"}},
        {20014, 1, 20007, 0, {"SetAutoCamerasOff()", "LocSetAct(20304,0)"}},
        {20014, 2, 20304, 0, {"LocSetAct(20007,0)"}},
        {20014, 2, 20007, 0, {}},
        {20003, 2, 20002, 0, {kHideIcon}},
        {20015, 2, 20101, 0, {kHideIcon}},
        {20015, 1, 20101, 0, {}},
        {20017, 2, 20006, 0, {kHideIcon}},
        {20022, 2, 20301, 0, {kHideIcon}},
        {20024, 1, 20101, 0, {}},
    };
    for (const Case& c : cases) {
        // Set before the report, because the rules read the position while handling it.
        world.position.z = c.z;
        EXPECT_EQ(ActsAfter([&] { return driver.collider(c.collider, c.phase, 5001, c.at); }), c.expected)
            << c.collider << " phase " << c.phase << " at " << c.at << " z " << c.z;
    }
}

TEST_F(Space02RulesTest, TheHeadingCameraAndTheTouchedSpots) {
    struct Case {
        int heading, at;
        Calls expected;
    };
    // Headings 11 to 129 belong to view 20006, those outside to 20301. The rows test both edges:
    // 11 switches to 20006 and 129 stays there, while 10 and 130 switch to 20301. At -90 the view
    // is 20301 already, so nothing is called.
    const Case headings[] = {
        {11, 20301, {"LocSetAct(20006,0)"}}, {129, 20006, {}},        {10, 20006, {"LocSetAct(20301,0)"}},
        {130, 20006, {"LocSetAct(20301,0)"}}, {-90, 20301, {}},
    };
    for (const Case& c : headings) {
        world.heading = c.heading;
        EXPECT_EQ(ActsAfter([&] { return driver.collider(20012, 4, 5001, c.at); }), c.expected) << c.heading;
    }
    // The fishing place shows the view icon while the player touches its spot.
    world.touching = {20016};
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20015, 4); }), (Calls{kIconSound, "ObjPreSho(5013,1)"}));
    EXPECT_EQ(ActionIconType(), 2);
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20015, 4); }), Calls{}) << "the same icon again";
    world.touching.clear();
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20015, 4); }), Calls{kHideIcon});
    // The door and the grill door offer the open icon; the grill door only while its card is not taken.
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20003, 1); }), (Calls{kIconSound, "ObjPreSho(5013,0)"}));
    // Both doors use icon type 1. Without hiding it first, the grill door's report would find the
    // same icon shown and log nothing.
    ActionIconHide();
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20017, 1); }), (Calls{kIconSound, "ObjPreSho(5013,0)"}));
    ActionIconHide();
    // Put straight into the bag, without the click that also swaps the colliders, so the bag alone
    // decides here.
    world.bag.push_back(5040);
    EXPECT_EQ(ActsAfter([&] { return driver.collider(20017, 1); }), Calls{});
}

TEST_F(Space02RulesTest, ActionsNeedAShownIconAndAlwaysPutTheHeldItemBack) {
    for (int collider : {20003, 20015, 20017, 20022})
        EXPECT_EQ(ActsAfter([&] { return driver.action(collider); }), Calls{"BagResObj()"}) << collider;
    // The action at 20015 hides the icon it needs, so it must be shown again before each further
    // action. With 5129 in the bag the same action opens 29605 instead of 29604.
    ActionIconShow(2);
    EXPECT_EQ(ActsAfter([&] { return driver.action(20015); }), (Calls{kHideIcon, "LocSetAct(29604)", "BagResObj()"}));
    world.bag.push_back(5129);
    ActionIconShow(2);
    EXPECT_EQ(ActsAfter([&] { return driver.action(20015); }), (Calls{kHideIcon, "LocSetAct(29605)", "BagResObj()"}));
    ActionIconShow(1);
    EXPECT_EQ(ActsAfter([&] { return driver.action(20017); }), (Calls{"LocSetAct(29601)", "BagResObj()"}));
    EXPECT_EQ(ActionIconType(), 1) << "the grill door's view keeps the icon";
    // The open icon is still shown from the grill door, so this proves that 20016 has no action of
    // its own, not that an icon was lacking.
    EXPECT_EQ(ActsAfter([&] { return driver.action(20016); }), Calls{"BagResObj()"});
}

// Byte 12 is both the switch and the threshold of the frame watch: 0 means off, 40 waits for the
// door, 70 for the walk. Each stage writes the next value, so it happens once.
TEST_F(Space02RulesTest, TheDoorSequenceRunsFromTheActionToTheWalkIn) {
    ActionIconShow(1);
    EXPECT_EQ(ActsAfter([&] { return driver.action(20003); }), (Calls{kHideIcon, "ActorSeqPlay(5001,2001)", "BagResObj()"}));
    // Nothing is watched before the turn has ended.
    world.animation = 0x31000097;
    // Value 100 is past both thresholds and the animation is the right one, so only the idle watch
    // keeps the door shut.
    world.animationValue = 100;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{});
    EXPECT_EQ(ActsAfter([&] { return driver.actorStep(5001, 2001, 0, 5); }),
              (Calls{"ActorSeqPlay(5001,2002)", "VarSetByte(20001,1)", "VarSetByte(12,40)", "EpiUseCal(1,9901021)"}));
    // The door opens past frame 40 of the hand's animation, the player walks in past frame 70.
    world.animationValue = 40;
    // The comparison is strict: with the threshold at 40, value 40 does nothing and 41 opens the
    // door, provided the animation matches.
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{});
    world.animationValue = 41;
    world.animation = 0x31000006;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{}) << "another animation";
    world.animation = 0x31000097;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), (Calls{"VarSetByte(12,70)", "ObjPreSho(25008)", "SouPla(25002,1)"}));
    // Still at 41, but the threshold is now 70, so the door does not open and sound a second time.
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{});
    world.animationValue = 71;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }),
              (Calls{"ActorSeqStop(5001,2002)", "VarSetByte(12,0)", "ActorSeqPlay(5001,2003)", "EpiUseCal(1,1)"}))
        << "the hand's sequence stops before the watch ends";
    world.animationValue = 200;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{}) << "the watch is over";
    EXPECT_EQ(V(space02::AVAR_BYTE_02_DoorStarted), 1);
}

TEST_F(Space02RulesTest, TheWalkThroughTheManorsFrontDoorClosesItBehindThePlayer) {
    // Sequence 1001 hides object 25008, which the door sequence above showed. The same step of
    // 2003, the walk in, must leave it alone.
    EXPECT_EQ(ActsAfter([&] { return driver.actorStep(5001, 1001, 0, 1); }),
              (Calls{"EpiUseCal(1,9901022)", "ObjPreHid(25008)", "SouPla(25001,1)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.actorStep(5001, 2003, 0, 1); }), Calls{});
    EXPECT_EQ(ActsAfter([&] { return driver.soundEnd(25001); }), Calls{});
}

TEST_F(Space02RulesTest, EnteringLocationsRecordsTheLastViewAndEndsTheChapterAtTheShore) {
    world.variables[space02::AVAR_DWRD_02_LastLocation].type = 2;
    struct Case {
        int location, via;
        Calls expected;
        int last;  // the last location afterwards
    };
    // The rows build on each other: 29601 and 29999 do not record themselves, so they expect the
    // last location left by the row before, 20301 and 20006. Entering 20006 by way of collider
    // 20017 also shows the open icon.
    const Case cases[] = {
        {20002, 0, {"VarSetDwrd(20005,20002)"}, 20002},
        {20301, 0, {"VarSetDwrd(20005,20301)"}, 20301},  // recorded even though its condition fails
        {29601, 0, {"CurSetSho(1)", kHideIcon, "SetAutoCamerasOff()"}, 20301},
        {20305, 0, {"VarSetDwrd(20005,20305)"}, 20305},
        {20006, 20017, {"VarSetDwrd(20005,20006)", kIconSound, "ObjPreSho(5013,0)"}, 20006},
        {29999, 0, {}, 20006},
    };
    for (const Case& c : cases) {
        // Otherwise an icon left by an earlier row could add a hide call or suppress a show call
        // in the next one.
        ActionIconHide();
        EXPECT_EQ(ActsAfter([&] { return driver.enter(c.location, c.via); }), c.expected) << c.location;
        EXPECT_EQ(V(space02::AVAR_DWRD_02_LastLocation), c.last) << c.location;
    }
    // With the box's topics and the condition at progress 18, the shore shows chapter 105.
    Set(AVAR_PROGRESS, 18);
    // All three must hold together: progress 18, the topics from the papers, and the condition
    // byte. Entering 20301 earlier in the table, without them, only recorded the location.
    Set(space02::kBoxTopics, 1);
    Set(space02::kBoxCondition, 1);
    driver.enter(20301);
    EXPECT_EQ(V(space02::kChapterScene), 1);
    EXPECT_EQ(V(28), 105) << "the chapter screen asked for";
    // Once it has been shown, reaching the path leaves for space 1.
    Set(27, 105);
    // Byte 27 equal to the 105 asked for in byte 28 tells that the chapter was shown. The last
    // location is written after the calls that leave the space.
    EXPECT_EQ(ActsAfter([&] { return driver.enter(20302); }),
              (Calls{"VarSetByte(2,19)", "EpiUseCal(1,1)", "EpiUseCal(1,6011101)", "VarSetByte(13,0)",
                     "VarSetDwrd(20005,20302)"}));
}

// The rule looks at the last location, not at the page alone: leaving a page with 20002 recorded
// turns the cameras on, with 20305 recorded it does not. Leaving 20002 itself has no effect.
TEST_F(Space02RulesTest, LeavingAPageTurnsTheAutomaticCamerasBackOnExceptUnderWater) {
    world.variables[space02::AVAR_DWRD_02_LastLocation].value = 20002;
    EXPECT_EQ(ActsAfter([&] { return driver.exit(29604); }), Calls{"SetAutoCamerasOn(0)"});
    EXPECT_EQ(ActsAfter([&] { return driver.exit(20002); }), Calls{});
    world.variables[space02::AVAR_DWRD_02_LastLocation].value = 20305;
    EXPECT_EQ(ActsAfter([&] { return driver.exit(29606); }), Calls{});
}

TEST_F(Space02RulesTest, ThePanelsRowsAreDraggedThroughTheSharedPanel) {
    world.dragX = 1;
    // One unit of drag on row 0 adds 0.01, from 0.5 to 0.51, and the result is applied to the
    // target object 25010, not to the panel 25011 that was dragged.
    dMag.ColorDiffuse[DCRed] = 0.5f;
    dMag.targetObject = 25010;
    driver.drag(25011, 0, 1);
    driver.drag(25011, 0, 3);
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCRed], 0.51f);
    EXPECT_GE(At("ObjPreSetFX(25010,0"), 0);
    // Another object's drag changes nothing.
    mark = world.log.size();
    // The mark was moved just before, so the calls of the panel's own drag do not count here.
    driver.drag(25009, 0, 3);
    EXPECT_EQ(Acts(), Calls{});
}

}  // namespace

// Space 11's event rules on the recording world: the clicks on its pages, the colliders and the
// action button, the move-sequence chains with their frame watch, the final conversation, the
// number dials, the magnifier and the light-tuning panel.
#include <algorithm>
#include <string>
#include <vector>

#include "game/script/11/aGameZone_11.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "zone_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

constexpr const char* kIconSound = "SouPla(243,1)";
// 5013 carries the action icon: its presentation number is the icon's, so showing icon 4 is logged
// as ObjPreSho(5013,4) after the sound above.
constexpr const char* kHideIcon = "ObjPreHid(5013)";

// The fade hook is a lambda without captures and cannot reach the fixture, so it writes here. The
// list outlives a test, which is why SetUp empties it.
std::vector<std::string> gFades;

// Sends events to the booted space and compares the calls they make. State that a rule depends on,
// such as variables, bag, timers and active view, is written straight into the world beforehand,
// so a rule can be tested without playing up to it.
class Space11RulesTest : public ZoneRulesTest {
protected:
    Space11RulesTest() : ZoneRulesTest(new aGameZone_11, 11) {}

    void ResetWords() override {
        ActionIconHide();
        dMag = aLightTuning{};
    }
    void SetUp() override {
        ZoneRulesTest::SetUp();
        // These three lie outside the space's own 1100xx range, but its rules use them: 3 is set
        // when the dials' page opens, 2 when the final conversation ends, and 12 is the mark of
        // the frame watch.
        for (int id : {2, 3, 12}) Set(id, 0);
        gFades.clear();
        savedFade_ = gGameFade;
        gGameFade = [](bool out, float seconds) { gFades.push_back((out ? "out " : "in ") + std::to_string(seconds)); };
        mark = world.log.size();
    }
    void TearDown() override {
        gGameFade = savedFade_;
        ZoneRulesTest::TearDown();
    }
    void SetReal(int id, double value) { world.variables[id].real = value; }
    // A drag step of the third dial: dy < 0 up, > 0 down, by |dy| pixels.
    void DialStep(int dy) {
        // Phase 3 is a move with the button held; 1 is the press and 2 the release. The rule reads
        // the distance from dragY.
        world.dragY = dy;
        driver.drag(115011, 0, 3);
    }
    double Dial() const { return world.Real(space11::AVAR_FLOA_11_Dial); }
    long Count(const std::string& call) const {
        const Calls made = Made();
        return std::count(made.begin(), made.end(), call);
    }

    aGameFadeHook savedFade_ = nullptr;
};

TEST_F(Space11RulesTest, TheBackStripWaitsForALocationAndPlaysTheSceneAtTheWaterAfterTheMask) {
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(115007, 0); }), Calls{}) << "no location entered yet";
    // Return is still 0 after the set-up, which is why the click before did nothing. With a view
    // stored there the strip leads back to it.
    Set(space11::AVAR_DWRD_11_Return, 110103);
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(115007, 0); }), (Calls{"LocSetAct(110103,0)", "ActorAddDefaultMove(5001)"}));

    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(110002, 0); }),
              (Calls{"LocSetAct(119692)", "VarSetByte(110002,1)", "BagAdd(5130,1)", "AccSetOff(110029)"}));
    // The same click plays a whole scene now, because taking the mask set the byte 110002 to 1.
    // The scene ends by writing 0 again, so the next click on the strip does not repeat it.
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(115007, 0); }),
              (Calls{"LocSetAct(110103,0)", "ActorAddDefaultMove(5001)", kHideIcon, "MoviePlay(\"E02A11S01AN07\",0,0)",
                     "ActorSetMoverMode(5001,0)", "LocSetAct(110107,0)", "ActorAddDefaultMove(5001,822083679,1)",
                     "ObjPreSetPos(5001,0,-1179.69,0.4294,-1181.8)", "ActorAdvance(5001)", "ActorBlendingBreak(5001)",
                     "ObjPreSetOri(5001,0,156.5)", "ActorBlocked(5001,1)", "VarSetByte(110002,0)"}));
    // Using the mask from the bag there hands the controls to the diver.
    world.active = {110107};
    EXPECT_EQ(ActsAfter([&] { return driver.bag(5130); }),
              (Calls{kHideIcon, "BagResObj()", "LocSetAct(110106,0)", "ActorSetMoverMode(5001,4)", "SwitchAutoActor(5034,1)",
                     "ActorSetStackState(5034,6)", "ActorAdvance(5034)", "ActorBlendingBreak(5034)", "ActorSetRun(5034,0)",
                     "ObjPreSetPos(5034,0,-1253.76,-20,-1182.99)"}));
    world.active = {110106};
    EXPECT_EQ(ActsAfter([&] { return driver.bag(5130); }), Calls{});
    EXPECT_EQ(ActsAfter([&] { return driver.bag(5129); }), Calls{});
}

TEST_F(Space11RulesTest, ClicksTakeTheCoverOpenTheDialsAndTakeTheTape) {
    driver.leftUp(110003, 0);
    // Presentation 1 is kept for the moment the cover is put back, and 3 is hidden again when the
    // page 119611 is left. The hot spot goes off too, so the cover cannot be taken twice.
    EXPECT_TRUE(world.Shown(110003, 0) && world.Shown(110003, 2) && world.Shown(110003, 3));
    EXPECT_FALSE(world.Shown(110003, 1));
    EXPECT_EQ(V(space11::AVAR_BYTE_11_CoverTaken), 1);
    EXPECT_TRUE(InBag(5174));
    EXPECT_FALSE(world.HotSpotOn(110003, 0));

    driver.leftUp(115008, 0);
    // Entering the page 119814 records nothing, so the click itself has to store it as the place
    // to return to. Variable 3 tells the collider 110034 to stop offering the dive.
    EXPECT_EQ(V(space11::AVAR_DWRD_11_Return), 119814);
    EXPECT_EQ(V(3), 1);
    EXPECT_TRUE(Called("LocSetAct(119613)"));
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1401001)")) << "topic CJ 1";

    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(115017, 0); }), Calls{});
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(115017, 2); }), (Calls{"ObjSetAccOff(115017,2,2)", "BagAdd(5072,1)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(115018, 15); }), Calls{}) << "the print row only writes the log";
    EXPECT_EQ(ActsAfter([&] { return driver.leftUp(115014, 0); }), Calls{});
}

TEST_F(Space11RulesTest, TheTwoItemsOfTheShedAreTakenInEitherOrder) {
    for (const std::vector<int>& order : {std::vector<int>{0, 3}, std::vector<int>{2, 1}}) {
        // Both passes share one world, so what the set-up declared is put back by hand: hot spots
        // 0 and 2 on, 1 and 3 off, presentation 2 shown. The mark moves too, so that the topic
        // below is counted per pass.
        world.objects[115012].hotSpots[0].enabled = true;
        world.objects[115012].hotSpots[1].enabled = false;
        world.objects[115012].hotSpots[2].enabled = true;
        world.objects[115012].hotSpots[3].enabled = false;
        for (auto& p : world.objects[115012].presentations) p.shown = false;
        world.objects[115012].presentations[2].shown = true;
        world.bag.clear();
        mark = world.log.size();
        for (int index : order) {
            // The second click of a pass goes to a hot spot that started off: taking 0 has to
            // switch 3 on, and taking 2 has to switch 1 on. The ASSERT stops the test if it did
            // not.
            ASSERT_TRUE(world.HotSpotOn(115012, index)) << index;
            EXPECT_EQ(driver.leftUp(115012, index), 0);
        }
        for (int h = 0; h < 4; ++h) EXPECT_FALSE(world.HotSpotOn(115012, h)) << order[0] << ": " << h;
        for (int p = 0; p < 3; ++p) EXPECT_FALSE(world.Shown(115012, p)) << order[0] << ": " << p;
        EXPECT_TRUE(InBag(5160) && InBag(5151)) << order[0];
        EXPECT_EQ(Count("ChoSetIdActOn(1400,1400506)"), 1) << order[0];
    }
}

TEST_F(Space11RulesTest, CollidersLeadToTheOtherSpacesSwitchCamerasAndOfferIcons) {
    // Phase 1 is entering the box and 2 leaving it. The field at is the view passed along with the
    // event, 0 in the rows where no view is given.
    struct Case {
        int collider, phase, at;
        Calls expected;
    };
    const Case cases[] = {
        {110001, 1, 0, {"EpiUseCal(1,2)"}},
        {110003, 1, 0, {"EpiUseCal(1,3)"}},
        {110004, 2, 0, {"ActIcoHid(5001,110004)"}},
        {110007, 1, 0, {"EpiUseCal(1,5)"}},
        {110008, 1, 0, {"EpiUseCal(1,51)"}},
        {110010, 1, 0, {"EpiUseCal(1,4)"}},
        {110011, 2, 0, {"EpiUseCal(1,4)", "ActIcoHid(5001,110011)"}},
        {110016, 1, 110403, {"SetAutoCamerasOff()", "LocSetAct(110404,0)"}},
        {110023, 1, 110404, {"SetAutoCamerasOff()"}},
        {110018, 1, 0, {"SetAutoCamerasOn(0)"}},
        {110033, 1, 0, {"SetAutoCamerasOn(0)"}},
        {110032, 1, 0, {"SetAutoCamerasOff()", "LocSetAct(110103,0)"}},
        {110013, 1, 0, {kIconSound, "ObjPreSho(5013,0)"}},
        {110013, 2, 0, {kHideIcon, "ActIcoHid(5001,110013)"}},
        {110029, 1, 0, {kIconSound, "ObjPreSho(5013,1)"}},
        {110038, 1, 0, {kIconSound, "ObjPreSho(5013,4)"}},
        {110034, 1, 0, {}},  // without the fishing equipment
        {110034, 2, 0, {kHideIcon, "ActIcoHid(5001,110034)"}},
        {110002, 2, 0, {"ActIcoHid(5001,110002)"}},
        {110041, 4, 0, {}},
    };
    for (const Case& c : cases) {
        ActionIconHide();
        EXPECT_EQ(ActsAfter([&] { return driver.collider(c.collider, c.phase, 5001, c.at); }), c.expected)
            << c.collider << " phase " << c.phase;
    }
    // The cover's place shows the take icon with the tape, the kneel icon without it.
    ActionIconHide();
    EXPECT_EQ(ActsAfter([&] { return driver.collider(110028, 1); }), (Calls{kIconSound, "ObjPreSho(5013,1)"}));
    ActionIconHide();
    world.bag = {5072};
    EXPECT_EQ(ActsAfter([&] { return driver.collider(110028, 1); }), (Calls{kIconSound, "ObjPreSho(5013,4)"}));
    // The dive needs the equipment and the dials not opened yet.
    ActionIconHide();
    // 5129 in the bag brings up the icon that the table found missing for 110034. Variable 3, set
    // by opening the dials' page, takes it away again although 5129 is still there.
    world.bag = {5129};
    EXPECT_EQ(ActsAfter([&] { return driver.collider(110034, 1); }), (Calls{kIconSound, "ObjPreSho(5013,4)"}));
    ActionIconHide();
    Set(3, 1);
    EXPECT_EQ(ActsAfter([&] { return driver.collider(110034, 1); }), Calls{});
}

TEST_F(Space11RulesTest, TheEndColliderIsHandledHereAloneAndTheCoverPlaceCountsThePass) {
    EXPECT_EQ(ActsAfter([&] { return driver.collider(110042, 1); }, kEventHandled),
              (Calls{"ObjPreSetPos(5001,0,0,-90,0)", "GameOver(1101)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.collider(110042, 2); }, kEventHandled),
              (Calls{"ObjPreSetPos(5001,0,0,-90,0)", "GameOver(1101)"}))
        << "no icon owner cleared on leaving either";

    struct Case {
        int coverTaken, cover;
        Calls expected;
        int coverAfter;
    };
    // The Cover byte is 1 when the dials are solved, 3 after a pass with the cover taken and 4
    // once it is put back. A pass moves 1 or 2 to 3 with a voice, and at 4 nothing happens any
    // more. Without the cover taken the byte stays as it is and the icon is offered.
    const Case cases[] = {
        {0, 0, {kIconSound, "ObjPreSho(5013,1)"}, 0},
        {1, 1, {"VarSetByte(110003,3)", "SouPla(110002,1)"}, 3},
        {1, 2, {"VarSetByte(110003,3)", "SouPla(110002,1)"}, 3},
        {0, 3, {kIconSound, "ObjPreSho(5013,1)"}, 3},
        {1, 4, {}, 4},
    };
    for (const Case& c : cases) {
        ActionIconHide();
        Set(space11::AVAR_BYTE_11_CoverTaken, c.coverTaken);
        Set(space11::AVAR_BYTE_11_Cover, c.cover);
        EXPECT_EQ(ActsAfter([&] { return driver.collider(110030, 1); }), c.expected) << c.cover;
        EXPECT_EQ(V(space11::AVAR_BYTE_11_Cover), c.coverAfter);
    }
    // Under water at the cover's place: the controls back to the player before the dials' page.
    EXPECT_EQ(ActsAfter([&] { return driver.collider(110036, 1); }),
              (Calls{"AccSetOff(110036)", "AccSetOn(110026)", "SwitchAutoActor(5001,1)", "ActorSetStackState(5001,2)",
                     "ActorAdvance(5001)", "ActorBlendingBreak(5001)", "ActorSetRun(5001,1)",
                     "ObjPreSetPos(5001,0,-1247.7,0.6,-1005.3)", "ActorAddDefaultMove(5001)", "LocSetAct(119814)"}));
}

TEST_F(Space11RulesTest, LocationsRecordTheReturnAndTheScenePageOffersTheAction) {
    driver.enter(110205);
    // The four pages after this leave Return alone, so the back strip leads from a page to the
    // last view and not to another page.
    EXPECT_EQ(V(space11::AVAR_DWRD_11_Return), 110205);
    for (int page : {119611, 119814, 110000, 119600}) {
        driver.enter(page);
        EXPECT_EQ(V(space11::AVAR_DWRD_11_Return), 110205) << page;
    }
    world.active = {110107};
    EXPECT_EQ(ActsAfter([&] { return driver.enter(110107); }), (Calls{"VarSetDwrd(110010,110107)", kIconSound, "ObjPreSho(5013,4)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.exit(119641); }), Calls{"SetAutoCamerasOn(0)"});
    EXPECT_EQ(ActsAfter([&] { return driver.exit(119615); }), Calls{"SouSto(110001,1024)"});
    EXPECT_EQ(ActsAfter([&] { return driver.exit(119611); }), Calls{"ObjPreHid(110003,3)"});
    EXPECT_EQ(ActsAfter([&] { return driver.exit(110101); }), Calls{});
}

TEST_F(Space11RulesTest, TheActionButtonsScenes) {
    // An icon of 0 means that none is showing, and held is the object in the hand, which is put
    // into the bag as well.
    struct Case {
        int collider, icon;
        std::vector<int> bag;
        int held;
        Calls expected;
    };
    // Some rules need their icon and others do not: 110005 does nothing without one, even with
    // 5040 in the bag, while 110013 plays its sequence. With the icon but without 5040, 110005
    // answers with sound 325.
    const Case cases[] = {
        {110005, 0, {5040}, 0, {}},
        {110005, 1, {5040}, 0, {kHideIcon, "ActorSeqPlay(5001,11301)"}},
        {110005, 1, {}, 0, {"SouPla(325,1)", kHideIcon}},
        {110013, 0, {}, 0, {kHideIcon, "ActorSeqPlay(5001,11061)"}},
        {110015, 0, {5059}, 0, {"ActorSeqPlay(5001,11161)", kHideIcon}},
        {110015, 0, {}, 0, {"SouPla(325,1)", kHideIcon}},
        {110029, 6, {}, 0, {}},
        {110029, 3, {}, 0, {kHideIcon, "ObjPreSetPos(5001,0,-1247.7,0.6,-1005.3)", "ActorAddDefaultMove(5001,822083671,94)",
                            "ActorSeqPlay(5001,11101)"}},
        {110028, 3, {}, 0, {kHideIcon, "ObjPreSetPos(5001,0,-1247.7,0.6,-1005.3)", "ActorAddDefaultMove(5001,822083671,94)",
                            "ActorSeqPlay(5001,11101)", "BagResObj()"}},
        {110030, 6, {}, 0, {}},
        {110030, 2, {}, 0, {kHideIcon, "LocSetAct(119611)"}},
        {110034, 0, {}, 0, {}},
        {110034, 0, {5129}, 0, {kHideIcon, "MoviePlay(\"E02A11S01AN00\",0,0)", "AccSetOff(110034)"}},
        {110038, 0, {}, 5154, {}},
        {110038, 6, {}, 5154, {kHideIcon, "SouPla(291,1)", "LocSetAct(119641)", "SetAutoCamerasOff()", "ObjPreSho(115013)",
                               "VarSetByte(110005,1)", "BagResObj()"}},
        {110038, 6, {}, 0, {kHideIcon, "LocSetAct(119641)", "SetAutoCamerasOff()", "BagResObj()"}},  // the saw used before
        {110039, 0, {}, 0, {"SouPla(110004,1)"}},
        {110041, 6, {}, 0, {}},
    };
    // The rows run in order on one world and build on each other: the first use of 5154 sets the
    // byte 110005, and the row after it opens 119641 with nothing held because that byte is still
    // 1.
    for (const Case& c : cases) {
        ActionIconHide();
        if (c.icon) ActionIconShow(c.icon);
        world.bag = c.bag;
        world.held = c.held;
        if (c.held) world.bag.push_back(c.held);
        EXPECT_EQ(ActsAfter([&] { return driver.action(c.collider); }), c.expected) << c.collider << " icon " << c.icon;
    }
    // Without the saw used, only a late story adds the topic.
    Set(space11::AVAR_BYTE_11_SawUsed, 0);
    ActionIconShow(6);
    EXPECT_EQ(ActsAfter([&] { return driver.action(110038); }), Calls{"BagResObj()"});
    Set(AVAR_PROGRESS, 12);
    driver.action(110038);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400510)"));
}

TEST_F(Space11RulesTest, TheCoverIsPutBackWithTheTapeTakenAndTheDialsOpen) {
    // The scene is prepared with variable 3 set, 5072 in the bag, 5174 in the hand and the icon
    // showing. The Cover value 4 that it leaves behind also silences the pass at 110030 and the
    // end of the kneel sequence 11101.
    Set(3, 1);
    world.bag = {5072};
    Hold(5174);
    ActionIconShow(1);
    EXPECT_EQ(ActsAfter([&] { return driver.action(110028); }),
              (Calls{kHideIcon, "ObjPreSho(110003,1)", "BagRem(5174)", "AccSetOff(110028)", "VarSetByte(110003,4)", "BagResObj()"}));
    EXPECT_EQ(V(space11::AVAR_BYTE_11_Cover), 4);
    // Holding anything else only puts it back.
    Hold(5040);
    ActionIconShow(1);
    EXPECT_EQ(ActsAfter([&] { return driver.action(110028); }), (Calls{kHideIcon, "BagResObj()"}));
}

TEST_F(Space11RulesTest, TheWoodenArmStartsTheFinalSceneAndItsConversationEndsTheSpace) {
    world.timers.insert(1101);
    EXPECT_EQ(ActsAfter([&] { return driver.timer(1101); }), (Calls{"SouPla(110003,1)", "ObjPreSet3DAni(5032,0,822083778,1)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.timer(1102); }), Calls{});
    Hold(5160);
    driver.action(110039);
    EXPECT_FALSE(world.timers.count(1101));
    EXPECT_FALSE(InBag(5160));
    EXPECT_FALSE(world.colliders[110039]);
    EXPECT_EQ(world.sequence, 110005);
    EXPECT_LT(At("MoviePlay(\"E05A11S04An02\",0,0)"), At("LocSetAct(110407,0)"));
    EXPECT_TRUE(Called("ActorSetLookAtChar(5035,838860801)"));
    EXPECT_TRUE(Called("ActorBlocked(5001,1)"));

    // With 2 as the first argument the third one picks the view: 11040199 leads to 110408,
    // 11040299 to 110407, and both start the talk again, while 11040399 changes nothing. With 1
    // the talk is over, and the space ends for 110005 but not for 1400.
    EXPECT_EQ(ActsAfter([&] { return driver.seduction(2, 110005, 11040199, 0); }), (Calls{"LocSetAct(110408,0)", "SedSta(110005)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.seduction(2, 110005, 11040299, 0); }), (Calls{"LocSetAct(110407,0)", "SedSta(110005)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.seduction(2, 110005, 11040399, 0); }), Calls{});
    EXPECT_EQ(ActsAfter([&] { return driver.seduction(1, 1400, 0, 0); }), Calls{});
    EXPECT_EQ(ActsAfter([&] { return driver.seduction(1, 110005, 0, 0); }), (Calls{"VarSetByte(2,16)", "EpiUseCal(1,5011101)"}));
    EXPECT_EQ(gFades, (std::vector<std::string>{"out " + std::to_string(0.5f)}));
}

TEST_F(Space11RulesTest, MoveSequenceChains) {
    struct Case {
        int sequence;
        Calls expected;
    };
    // Five rows draw a number to choose a sound, in table order: 1 gives 317, 0 gives 318, 1 and 1
    // give 319 twice and 0 gives 316. Moving a row or adding a draw shifts the numbers for those
    // after it.
    world.randoms = {1, 0, 1, 1, 0};
    const Case cases[] = {
        {3200, {"SouPla(317,1)", "ActorSeqPlay(5001,3201)", "EpiUseCal(1,113)"}},
        {3201, {"SouPla(318,1)", "ObjPreHid(110001,3)", "ObjPreHid(110001,2)", "EpiUseCal(1,111)"}},
        {6001, {"SouPla(319,1)", "EpiUseCal(1,9906022)", "ObjPreHid(110001,0)"}},
        {6002, {"ActorSeqPlay(5001,6001)"}},
        {6301, {"SouPla(319,1)", "EpiUseCal(1,9906022)", "ObjPreHid(110001,1)"}},
        {11161, {"ActorSeqPlay(5001,11162)"}},
        {11162, {"EpiUseCal(1,9906021)", "EpiUseCal(1,61)", "ActorSeqPlay(5001,11163)"}},
        {11301, {"ActorSeqPlay(5001,11302)", "EpiUseCal(1,112)"}},
        {11302, {"SouPla(316,1)", "ObjPreSho(110001,2)", "ActorSeqPlay(5001,11303)", "EpiUseCal(1,3)"}},
        {11101, {"LocSetAct(119612)"}},
        {11303, {}},
        {11001, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActsAfter([&] { return driver.actorStep(5001, c.sequence, 0, 1); }), c.expected) << c.sequence;
    // The kneel opens the magnifier instead once the dials are solved, and nothing once the cover is placed.
    Set(space11::AVAR_BYTE_11_Cover, 3);
    EXPECT_EQ(ActsAfter([&] { return driver.actorStep(5001, 11101, 1, 6); }), Calls{"LocSetAct(119615)"});
    Set(space11::AVAR_BYTE_11_Cover, 4);
    EXPECT_EQ(ActsAfter([&] { return driver.actorStep(5001, 11101, 1, 6); }), Calls{});
    // At progress 7 the passage 6301 moves the story on.
    Set(AVAR_PROGRESS, 7);
    driver.actorStep(5001, 6301, 0, 1);
    EXPECT_EQ(V(AVAR_PROGRESS), 8);
    EXPECT_TRUE(Called("EpiUseCal(1,3040002)"));
}

TEST_F(Space11RulesTest, TheDoorToSpaceSixIsWatchedFrameByFrame) {
    // This step of 11061 arms the watch: variable 12 holds the frame to wait for, 40, and the byte
    // 110001 records that the sequence was started here.
    EXPECT_EQ(ActsAfter([&] { return driver.actorStep(5001, 11061, 0, 5); }),
              (Calls{"VarSetByte(12,40)", "VarSetByte(110001,1)", "ActorSeqPlay(5001,11062)", "ActorSetColHands(5001,0)"}));
    world.animation = 0x31000097;
    // The frame has to pass the mark, not just reach it: 40 does nothing, 41 opens the door and
    // sets the next mark to 70, 71 leaves for space 6 and sets the mark to 0, which switches the
    // watch off.
    world.animationValue = 40;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{});
    world.animationValue = 41;
    world.randoms = {0};
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }),
              (Calls{"VarSetByte(12,70)", "EpiUseCal(1,9906021)", "ObjPreSho(110001,0)", "SouPla(316,1)"}));
    world.animationValue = 71;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }),
              (Calls{"VarSetByte(12,0)", "ActorSeqStop(5001,11062)", "ActorSeqPlay(5001,11063)", "EpiUseCal(1,6)"}));
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{});
    // Without the sequence started here the watch only opens the door with its sound.
    Set(12, 40);
    Set(space11::AVAR_BYTE_11_WatchArmed, 0);
    world.animationValue = 50;
    world.randoms = {1};
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), (Calls{"VarSetByte(12,70)", "SouPla(317,1)"}));
    world.animationValue = 80;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{"VarSetByte(12,0)"});
    // A mark read as a negative byte keeps the watch off.
    Set(12, 200);
    world.animationValue = 250;
    EXPECT_EQ(ActsAfter([&] { return driver.frame(); }), Calls{});
}

TEST_F(Space11RulesTest, TheThirdDialTurnsByAThirdOfTheDragAndWraps) {
    driver.drag(115011, 0, 1);
    EXPECT_TRUE(Called("DraSetMod(2)"));
    EXPECT_TRUE(Called("DraSetRec(402,185,470,274)"));
    struct Step {
        double from;
        int dy;
        double to;
    };
    // The drag is divided by 3 and the rest dropped, so 2 pixels give nothing and 7 give two
    // digits: 4 becomes 6. Past either end the dial goes to the other end: 8 and two up is 10 and
    // becomes 0, 1 and two down is -1 and becomes 9. The overshoot is not carried on; in the real
    // play 9 and three up gives 0, not 2.
    const Step steps[] = {
        {0, -2, 0}, {0, 2, 0}, {0, -3, 1}, {4, -7, 6}, {8, -6, 0}, {1, 6, 9}, {5, 9, 2}, {9, -3, 0}, {0, -30, 0},
    };
    for (const Step& s : steps) {
        SetReal(space11::AVAR_FLOA_11_Dial, s.from);
        mark = world.log.size();
        DialStep(s.dy);
        EXPECT_EQ(Dial(), s.to) << s.from << " by " << s.dy;
        EXPECT_TRUE(world.Shown(115011, static_cast<int>(s.to))) << s.from << " by " << s.dy;
        EXPECT_EQ(world.objects.at(115011).presentations.size(), 10u);
        int shown = 0;
        for (const auto& p : world.objects.at(115011).presentations) shown += p.shown;
        EXPECT_EQ(shown, 1);
    }
    // A step that keeps y does nothing at all: no value written, no redraw.
    SetReal(space11::AVAR_FLOA_11_Dial, 3);
    world.dragY = 0;
    EXPECT_EQ(ActsAfter([&] { return driver.drag(115011, 0, 3); }), Calls{"DraMovNoY()"});
    EXPECT_EQ(Dial(), 3);
    // Releasing on another digit leaves everything as it was.
    SetReal(space11::AVAR_FLOA_11_Dial, 3);
    EXPECT_EQ(ActsAfter([&] { return driver.drag(115011, 0, 2); }), Calls{});
    // A value from a damaged save shows digit 0.
    SetReal(space11::AVAR_FLOA_11_Dial, 57);
    // 57 lies outside 0 to 9 and has no presentation; the press draws digit 0 instead of using the
    // value as an index.
    driver.drag(115011, 0, 1);
    EXPECT_TRUE(world.Shown(115011, 0));
}

TEST_F(Space11RulesTest, ReleasingTheDialOnTwoSolvesThePage) {
    SetReal(space11::AVAR_FLOA_11_Dial, 1);
    DialStep(3);  // down from 1 ... 0
    DialStep(-6);  // up by two: 2
    ASSERT_EQ(Dial(), 2);
    // The dials are shut before the films run. The view ends on the page 119615, but Return is
    // written as 110103, so that the back strip leads to the cover's place. The box 110028, off
    // since the set-up, is switched on there.
    EXPECT_EQ(ActsAfter([&] { return driver.drag(115011, 0, 2); }),
              (Calls{"ObjSetAccOff(115009)", "ObjSetAccOff(115010)", "ObjSetAccOff(115011)", "ObjPreSho(115008,0)",
                     "LocSetAct(110103,0)", "MoviePlay(\"E02A11S01An01\",0,0)", "ObjPreHid(5034)",
                     "ObjPreSetPos(5034,0,0,-90,0)", "StopSouLoc(110103,216,3,0,0)", "MoviePlay(\"E02A11S01An08\",0,0)",
                     "LocSetAct(119615)", "ObjPreSho(115017)", "VarSetDwrd(110010,110103)", "AccSetOn(110028)",
                     "VarSetByte(110003,1)", "ActorBlocked(5001,0)"}));
    EXPECT_FALSE(world.HotSpotOn(115011, 0)) << "the dials take no more input";
    EXPECT_TRUE(world.colliders[110028]);
    EXPECT_EQ(V(space11::AVAR_BYTE_11_Cover), 1);
}

TEST_F(Space11RulesTest, TheLensFollowsThePointerOverThePageAndItsBackStrip) {
    // The picture is placed 136 to the left of and above the pointer: 400 - 136 is 264 and 300 -
    // 136 is 164. The result is not held inside the page, as x 100 gives -36 below.
    EXPECT_EQ(ActsAfter([&] { return driver.hover(115017, 0, 400, 300); }), Calls{"ObjPreSetImgPos(115017,0,264,164)"});
    EXPECT_EQ(ActsAfter([&] { return driver.hover(115007, 0, 100, 560); }), Calls{"ObjPreSetImgPos(115017,0,-36,424)"});
    EXPECT_EQ(ActsAfter([&] { return driver.hover(115011, 0, 100, 100); }), Calls{});
}

TEST_F(Space11RulesTest, ThePanelsRowsMoveTheTunedLightAndTheMarkerWithoutReadOut) {
    dMag.targetObject = 115016;
    dMag.x = 10;
    // One pixel to the left takes 1 from x, so 10 becomes 9. 160 and -399 are not set here; they
    // are the y and z the tuned light already held, and the light and the marker get the same
    // place.
    world.dragX = -1;
    driver.drag(115018, 12, 1);
    driver.drag(115018, 12, 3);
    EXPECT_FLOAT_EQ(dMag.x, 9.0f);
    EXPECT_TRUE(Called("ObjPreSetPos(115016,0,9,160,-399)"));
    EXPECT_TRUE(Called("ObjPreSetPos(115020,0,9,160,-399)"));
    EXPECT_EQ(At("ObjPreSetTxt"), -1);
}

}  // namespace

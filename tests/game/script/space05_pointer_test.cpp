// Space 5's pointer and key rules: the close-up pages, the way back from them, the lens, the
// painting's voice line and the jump key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space05_rules_fixture.h"

namespace {

using Ints = std::vector<int>;
using Calls = std::vector<std::string>;

// The drawer's picture follows what was taken: 0 with both items, 1 without the knife, 2 without
// the tape and 3 when empty.
TEST_F(Space05Rules, TheDrawerGivesTheKnifeAndTheTapeAndShowsWhatIsLeft) {
    Click(55023, 0);
    EXPECT_EQ(V(50041), 1);
    EXPECT_EQ(ShownOf(55023), Ints{0});
    // Opening swaps the live spots from 0 and 1 to 2 and 3, and also turns on the spots of the
    // items still inside.
    EXPECT_EQ(LiveSpots(55023), (Ints{2, 3}));
    EXPECT_EQ(LiveSpots(5131).size(), 10u);
    EXPECT_EQ(LiveSpots(5132), (Ints{0, 1}));

    Click(5131, 0);
    EXPECT_TRUE(InBag(5131));
    EXPECT_EQ(V(50014), 1);
    EXPECT_TRUE(LiveSpots(5131).empty());
    EXPECT_EQ(ShownOf(55023), Ints{1});
    // The order differs by item: the knife's sound comes before it enters the bag, the tape's
    // sound after.
    EXPECT_LT(At("SouPla(341,1)"), At("BagAdd(5131,1)"));

    Click(5132, 0);
    EXPECT_TRUE(InBag(5132));
    EXPECT_EQ(ShownOf(55023), Ints{3});
    EXPECT_LT(At("BagAdd(5132,1)"), At("SouPla(219,1)"));

    // The 1 is the spot's parameter, not its index: the live spots of the open drawer are 2 and 3.
    Click(55023, 1);
    EXPECT_EQ(V(50041), 0);
    EXPECT_TRUE(Called("SouPla(257,1)"));
    EXPECT_TRUE(ShownOf(55023).empty());
    EXPECT_EQ(LiveSpots(55023), (Ints{0, 1}));

    // Opened again, it is empty and offers nothing.
    Click(55023, 0);
    EXPECT_EQ(ShownOf(55023), Ints{3});
    EXPECT_TRUE(LiveSpots(5131).empty());
    EXPECT_TRUE(LiveSpots(5132).empty());
}

TEST_F(Space05Rules, TheTapeTakenFirstLeavesTheKnife) {
    Click(55023, 0);
    Click(5132, 0);
    EXPECT_EQ(ShownOf(55023), Ints{2});
    // Closing and opening again must rebuild picture 2 from what was taken, and turn on the
    // knife's spots but not the tape's.
    Click(55023, 1);
    Click(55023, 0);
    EXPECT_EQ(ShownOf(55023), Ints{2});
    EXPECT_EQ(LiveSpots(5131).size(), 10u);
    EXPECT_TRUE(LiveSpots(5132).empty());
}

TEST_F(Space05Rules, TheOvenOpensOnlyOnceItsSwitchIsTurned) {
    // The door is tried before the switch: a sound is the whole answer, and no byte or picture
    // changes.
    Click(55024, 1);
    EXPECT_EQ(Acts(), Calls{"SouPla(50005,1)"});

    Click(55024, 0);
    EXPECT_EQ(V(50019), 1);
    EXPECT_EQ(ShownOf(55024), Ints{0});
    EXPECT_EQ(LiveSpots(55024), (Ints{2, 3}));

    Click(55024, 1);
    EXPECT_EQ(V(50042), 1);
    EXPECT_TRUE(Called("SouPla(335,1)"));
    // The open door's picture 1 is added to the switch's picture 0, not put in its place.
    EXPECT_EQ(ShownOf(55024), (Ints{0, 1}));
    EXPECT_EQ(LiveSpots(55024), (Ints{4, 5}));
    EXPECT_EQ(LiveSpots(55025), (Ints{0, 1}));

    Click(55025, 0);
    EXPECT_EQ(V(50025), 1);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400701)"));
    EXPECT_TRUE(LiveSpots(55025).empty());

    Click(55024, 2);
    EXPECT_EQ(V(50042), 0);
    // Closing goes back to the turned switch, not to the first state, so the door can be opened
    // again without touching the switch.
    EXPECT_EQ(ShownOf(55024), Ints{0});
    EXPECT_EQ(LiveSpots(55024), (Ints{2, 3}));
    // Opened again, the item taken stays taken.
    Click(55024, 1);
    EXPECT_TRUE(LiveSpots(55025).empty());
}

TEST_F(Space05Rules, TheMicrowaveCannotBeOpenedAgainOnceThePieIsTaken) {
    Click(55026, 0);
    EXPECT_EQ(V(50043), 1);
    EXPECT_EQ(ShownOf(55026), Ints{0});
    EXPECT_EQ(LiveSpots(5150), (Ints{0, 1}));
    Click(5150, 0);
    EXPECT_TRUE(InBag(5150));
    EXPECT_EQ(V(50020), 1);
    EXPECT_EQ(ShownOf(55026), Ints{1});
    EXPECT_TRUE(world.timers.count(503));
    // With the pie gone, closing shows picture 2 and leaves no live spot. Closed with the pie
    // still inside, the microwave gets its spots 0 and 1 back, as the test of leaving a page
    // shows.
    Click(55026, 1);
    EXPECT_EQ(ShownOf(55026), Ints{2});
    EXPECT_TRUE(LiveSpots(55026).empty());
    EXPECT_TRUE(LiveSpots(5150).empty());
}

TEST_F(Space05Rules, ThePaintingMovesAsideWithOrWithoutItsKey) {
    Click(55012, 0);
    EXPECT_EQ(V(50040), 1);
    EXPECT_EQ(ShownOf(55012), Ints{0});
    // Spot 0 moves the painting aside and spot 1 moves it back, so just one of them is live at a
    // time.
    EXPECT_EQ(LiveSpots(55012), Ints{1});
    EXPECT_EQ(LiveSpots(5055), Ints{0});

    Click(5055, 0);
    EXPECT_TRUE(InBag(5055));
    EXPECT_EQ(V(50011), 1);
    EXPECT_EQ(ShownOf(55012), Ints{1});
    EXPECT_TRUE(LiveSpots(5055).empty());

    Click(55012, 1);
    EXPECT_EQ(V(50040), 0);
    EXPECT_TRUE(ShownOf(55012).empty());
    EXPECT_EQ(LiveSpots(55012), Ints{0});

    // Without the key the painting moves aside to the picture without it.
    Click(55012, 0);
    EXPECT_EQ(ShownOf(55012), Ints{1});
    EXPECT_TRUE(LiveSpots(5055).empty());
}

TEST_F(Space05Rules, TheRopeFallsOnlyToTheKnife) {
    Click(55011, 0);
    EXPECT_TRUE(Acts().empty());

    Hold(5055);
    Click(55011, 0);
    // A wrong item is put back, and that is the only act: the rope stays whole. With an empty hand
    // nothing at all is done.
    EXPECT_EQ(Acts(), Calls{"BagResObj()"});
    EXPECT_EQ(world.held, 0);

    Hold(5131);
    Click(55011, 0);
    EXPECT_LT(At("SouPla(324,1)"), At("SouPla(320,1)"));
    EXPECT_EQ(V(50006), 1);
    EXPECT_EQ(V(50008), 1);
    // The same byte gets 1 when the kitchen is lit and 3 when the bag is cut by a blade.
    EXPECT_EQ(V(50029), 2);
    for (int collider : {50018, 50019, 50023, 50037}) EXPECT_TRUE(On(collider)) << collider;
    EXPECT_EQ(ShownOf(55011), Ints{0});
    EXPECT_EQ(ShownOf(55027), Ints{0});
    // The rope's spot goes off, so it cannot be cut a second time.
    EXPECT_TRUE(LiveSpots(55011).empty());
    EXPECT_EQ(world.held, 0);
}

TEST_F(Space05Rules, TheLeverOutsideArmsTheKitchen) {
    Click(55010, 0);
    EXPECT_EQ(V(50036), 3);
    EXPECT_TRUE(Called("SouPla(336,1)"));
    EXPECT_EQ(ShownOf(55010), Ints{0});
    // These are three of the four colliders that the cut rope turns on; 50037 is not asked for
    // here.
    for (int collider : {50018, 50019, 50023}) EXPECT_TRUE(On(collider)) << collider;
}

TEST_F(Space05Rules, CluesPlayTheirClipsAndAddTheirTopicsOnce) {
    struct Case {
        int object;
        const char* movie;
        int seen;
        const char* topic;
    };
    // A 0 in the third column means that no byte is checked, and a null topic that none may be
    // added.
    const Case cases[] = {
        {55014, "A05_ZUL_E02", 50038, "ChoSetIdActOn(1400,1401101)"},
        {55015, "A05_ZUL_E01", 50039, "ChoSetIdActOn(1400,1400801)"},
        {55016, "A05_VOB_E01", 0, nullptr},
        {55017, "A05_ZUL_E03", 0, nullptr},
    };
    for (const Case& c : cases) {
        for (int time = 0; time < 2; ++time) {
            Click(c.object, 0);
            const Calls made = Made();
            // The assertion stops the test before made[0] and made[1] could be read past the end
            // of a short list.
            ASSERT_GE(made.size(), 2u) << c.object;
            EXPECT_EQ(made[0], "SouPlaImm(359,1)") << c.object;
            EXPECT_EQ(made[1], std::string("MoviePlay(\"") + c.movie + "\",0,0)") << c.object;
            // Variables and colliders share numbers: 50039 is a byte here, while On(50039)
            // elsewhere reads a collider.
            if (c.seen) {
                EXPECT_EQ(V(c.seen), 1) << c.object;
            }
            // The topic is expected on the first click alone. Rows without a topic look for "-",
            // since a null pointer cannot be made into a string.
            EXPECT_EQ(c.topic && time == 0, Called(c.topic ? c.topic : "-")) << c.object << " " << time;
        }
    }
}

TEST_F(Space05Rules, TheTelephoneOpensTheGlobalTelephone) {
    Click(55020, 0);
    EXPECT_EQ(Acts(), Calls{"EpiUseCal(1,666666)"});
}

TEST_F(Space05Rules, ItemsTakenFromTheBagTurnToTheLensPageWithoutThem) {
    struct Case {
        int object, param, item, lensPage;
    };
    // Page 1 lacks item 5057, page 2 lacks 5134 and page 3 lacks both. Parameter 0 is used while
    // the other item is still there, and 1 when it is already gone, so both end on page 3.
    const Case cases[] = {{55033, 0, 5057, 1}, {55033, 1, 5057, 3}, {55034, 0, 5134, 2}, {55034, 1, 5134, 3}};
    for (const Case& c : cases) {
        Click(c.object, c.param);
        EXPECT_TRUE(InBag(c.item)) << c.object;
        EXPECT_EQ(V(50024), c.lensPage) << c.object;
        EXPECT_EQ(ShownOf(55028 + c.lensPage), (Ints{0, 1})) << c.object;
        EXPECT_EQ(Active(), 59630 + c.lensPage) << c.object;
    }
    Click(55035, 0);
    EXPECT_EQ(Acts(), Calls{"SouPla(50001,1)"});
}

TEST_F(Space05Rules, LeavingAPageReturnsToTheLastViewWithTheCamerasAsTheyWere) {
    // The byte holds the view to return to, counted from 50000: 3 leads to 50003 and 6 to 50006.
    Set(50004, 3);
    Set(50005, 1);
    ClickIn(55006, 0, 59604);
    EXPECT_EQ(Active(), 50003);
    EXPECT_TRUE(Called("SetAutoCamerasOn(0)"));
    EXPECT_EQ(V(50005), 0);
    // The first return cleared byte 50005, so leaving a second page must not turn the cameras on
    // again.
    ClickIn(55006, 0, 59605);
    EXPECT_FALSE(Called("SetAutoCamerasOn(0)"));

    // An open place closes first.
    Click(55026, 0);
    Set(50004, 6);
    ClickIn(55006, 0, 59617);
    EXPECT_EQ(V(50043), 0);
    EXPECT_TRUE(Called("SouPla(321,1)"));
    EXPECT_EQ(LiveSpots(55026), (Ints{0, 1}));
    EXPECT_EQ(Active(), 50006);
    Click(55012, 0);
    ClickIn(55006, 0, 59602);
    EXPECT_TRUE(Called("SouPla(337,1)"));
    EXPECT_EQ(LiveSpots(55012), Ints{0});
    Click(55024, 0);
    Click(55024, 1);
    ClickIn(55006, 0, 59614);
    EXPECT_EQ(V(50042), 0);
    // Leaving the page closes the oven's door but keeps its switch turned, hence picture 0 and
    // spots 2 and 3.
    EXPECT_EQ(ShownOf(55024), Ints{0});
    EXPECT_EQ(LiveSpots(55024), (Ints{2, 3}));
}

TEST_F(Space05Rules, SomePagesLeadElsewhere) {
    ClickIn(55006, 0, 59601);
    EXPECT_EQ(Acts(), (Calls{"LocSetAct(50010,0)", "ActorStackAnimation(5001,822083602,7,-2,1,501)"}));

    // The remembered view is 50003, yet page 59609 must lead to the lit kitchen at 50016, so a
    // return by the byte would fail here.
    Set(50004, 3);
    ClickIn(55006, 0, 59609);
    EXPECT_EQ(Active(), 50016);
    EXPECT_TRUE(Called("SetAutoCameras(\".\\data\\cameras\\05_cameras_light.A3D\",0)"));
    EXPECT_TRUE(On(50039));

    for (int page : {59630, 59633}) {
        // The strip's spot is turned off first, so that finding it live afterwards proves the rule
        // turned it on. The click still arrives because the driver calls the handler directly.
        world.objects[55006].hotSpots[0].enabled = false;
        ClickIn(55006, 0, page);
        EXPECT_EQ(Active(), 50017);
        EXPECT_TRUE(On(50023));
        EXPECT_EQ(LiveSpots(55006), Ints{0});
        // State 5 is the one in which the frame rule waits for the standing up, so the player gets
        // the default move only after that animation.
        EXPECT_EQ(V(50007), 5);
        EXPECT_TRUE(Called("ActorSeqPlay(5001,5041)"));
    }
}

TEST_F(Space05Rules, TheLensFollowsThePointerOnTheCurrentLensPage) {
    Set(50024, 3);
    for (int object : {55006, 55028, 55032, 55033, 55034, 55035}) {
        mark = world.log.size();
        driver.hover(object, 0, 400, 300, 59633);
        // The picture is placed 136 left of and above the pointer: 400 - 136 = 264 and 300 - 136 =
        // 164. Its object is 55028 plus the lens byte, here 55031.
        EXPECT_TRUE(Called("ObjPreSetImgPos(55031,0,264,164)")) << object;
    }
    EXPECT_EQ(world.Find(55031)->presentations[0].imageX, 264);
    mark = world.log.size();
    // Object 55009 is not among those the lens follows, so the picture stays where it was.
    driver.hover(55009, 0, 400, 300, 59633);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space05Rules, ThePaintingSpeaksOnceAndTheBackgroundSilencesIt) {
    Next();
    driver.hover(55012, 0, 500, 100, 59602);
    EXPECT_EQ(Acts(), Calls{"SouPlaSubImm(50016,1)"});
    Next();
    driver.hover(55012, 0, 500, 100, 59602);
    EXPECT_TRUE(Acts().empty());
    Next();
    // The line was started on page 59602, so the background of page 59603 must not stop it.
    driver.hover(55009, 0, 10, 10, 59603);
    EXPECT_TRUE(Acts().empty());
    Next();
    driver.hover(55009, 0, 10, 10, 59602);
    EXPECT_EQ(Acts(), Calls{"SouSto(50016,1024)"});
}

TEST_F(Space05Rules, F5JumpsToTheCutBagWithBothBlades) {
    Next();
    // Key 116 is F5 and 117 is F6. The jump needs both the right key and a last argument of true,
    // so each is refused once on its own.
    driver.key(55006, 0, 116, false);
    EXPECT_TRUE(Acts().empty());
    Next();
    driver.key(55006, 0, 117, true);
    EXPECT_TRUE(Acts().empty());
    // The byte starts at 2 so that its return to 0 can be seen; left at 2, kneeling would open the
    // lens page and the blades would never be asked for.
    Set(50036, 2);
    Next();
    driver.key(55006, 0, 116, true);
    EXPECT_EQ(Active(), 50017);
    EXPECT_TRUE(Called("SetAutoCamerasOff()"));
    EXPECT_TRUE(Called("ObjPreSetPos(5001,0,-433,143,-463)"));
    // Picture 1 of object 55027 is also what the cutting leaves behind, while the rope's fall
    // alone shows picture 0.
    EXPECT_EQ(ShownOf(55027), Ints{1});
    EXPECT_TRUE(On(50037));
    EXPECT_TRUE(On(50023));
    EXPECT_EQ(V(50036), 0);
    EXPECT_TRUE(InBag(5131));
    EXPECT_TRUE(InBag(5120));
}

TEST_F(Space05Rules, SpotsWithoutRulesAndThePanelChangeNothing) {
    // ClickAt takes the spot's index, not its parameter; 0 and 19 are the first and last of the
    // object's 20 spots.
    for (int index : {0, 2, 19}) {
        ClickAt(55007, index);
        EXPECT_TRUE(Acts().empty()) << index;
    }
    ClickAt(55003, 15);
    EXPECT_TRUE(Acts().empty());
}

}  // namespace

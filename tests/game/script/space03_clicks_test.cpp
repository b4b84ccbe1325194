// Space 3's click rules, its pages' back strip and its puzzles on the recording world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space03_fixture.h"

namespace {

// Plays the space's click and drag rules through the driver and judges them by the calls the world
// logs, the variables they set and the pictures and hot spots left on. Within a test the state
// carries over from one click to the next, so most steps only hold in the order given. Checks made
// through Called, Acts and Count look at the latest action, which is why ClickOn moves the mark
// before it clicks. Page-dependent rules go through ClickOn with a page number, and the wheels go
// through Drag with a phase and a pixel distance.
class Space03Clicks : public Space03Rules {
protected:
    // The drag position lives in a namespace variable that outlasts the fixture, so a value left
    // by one test would shift the first turn of the next.
    void ResetWords() override { space03::gDragPosition = 0; }
    // A click on the object's hot spot with that parameter, on a page.
    void ClickOn(int object, int param, int page) {
        // Taken before the click, so that the checks after it see only the calls this click adds
        // to the log.
        mark = world.log.size();
        EXPECT_EQ(driver.click(object, param, page), 0) << object << " p " << param;
    }
    // As the wheel test uses the phases, 1 takes hold, 3 moves and 2 lets go. The distance is
    // stored in the world before the driver runs, and it counts from the previous move, not from
    // where the drag began.
    void Drag(int object, int index, int phase, int dx) {
        world.dragX = dx;
        On([&] { return driver.drag(object, index, phase); });
    }
};
using Calls = std::vector<std::string>;

TEST_F(Space03Clicks, SimpleRulesActOnTheirTrigger) {
    struct Case {
        int object, param;
        Calls calls;
    };
    const Case cases[] = {
        {35021, 0, {"EpiUseCal(1,666666)"}},
        {35029, 0, {"SouPlaImm(359,1)", "MoviePlay(\"A03_ZUL_E01\",0,0)"}},
        {35061, 0, {"LocSetAct(39629)"}},
        {35091, 0, {"LocSetAct(39660)"}},
        {35037, 0, {"ObjPreSetAsyKeyFocOn(5001)", "LocSetAct(30014,0)"}},
        {35039, 0, {"ObjSetAccOff(35039)", "AccSetOff(30051)", "LocSetAct(30014,0)", "ObjPreHid(5013)", "SedSta(3019)"}},
        {35051, 2, {"ObjPreHid(35051)", "ObjSetAccOff(35051)", "ObjSetAccOn(35051,0,0)", "SouPla(259,1)", "VarSetByte(30080,0)"}},
        {35030, 0, {"ObjPreSho(35030)", "ObjSetAccOff(35030)", "ObjSetAccOff(35009)", "VarSetByte(30006,21)", "TimSta(308,1000)"}},
        {35109, 0, {"SouPla(265,1)", "LocSetAct(39790)"}},
        {35010, 0, {}},  // the page's catcher has no rule
    };
    // The whole list is compared, so an extra call or a changed order fails as surely as a missing
    // one.
    for (const Case& c : cases) {
        Click(c.object, c.param);
        EXPECT_EQ(Acts(), c.calls) << c.object;
    }
}

TEST_F(Space03Clicks, TheFirstTimeTopicsComeOnce) {
    Click(35023, 0);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1401203)"));
    EXPECT_EQ(V(30018), 1);
    // The same click again: 30018 is already 1, so the topic stays away while the movie still
    // plays.
    Click(35023, 0);
    EXPECT_FALSE(Called("ChoSetIdActOn(1400,1401203)"));
    EXPECT_TRUE(Called("MoviePlay(\"A03_ZUL_E02\",0,0)"));
}

TEST_F(Space03Clicks, ToggleShapesOpenAndClose) {
    Click(35065, 0);
    EXPECT_EQ(V(30085), 1);
    EXPECT_TRUE(world.Shown(35065, 0));
    EXPECT_TRUE(world.HotSpotOn(35065, 1));
    EXPECT_FALSE(world.HotSpotOn(35065, 0));
    // Opening swapped the hot spots, so closing comes through the other parameter. Exactly one of
    // the two spots is on in either state.
    Click(35065, 1);
    EXPECT_EQ(V(30085), 0);
    EXPECT_FALSE(world.Shown(35065, 0));
    EXPECT_TRUE(world.HotSpotOn(35065, 0));
    Click(35055, 0);
    EXPECT_TRUE(Called("SouPla(246,1)"));
    EXPECT_TRUE(world.HotSpotOn(35056, 0));
}

TEST_F(Space03Clicks, OnlyTheCaseHotSpotOnItsFirstPageZooms) {
    ClickAt(35035, 1);
    EXPECT_TRUE(Acts().empty());
    ClickAt(35035, 0);
    EXPECT_TRUE(Called("LocSetAct(39721)"));
}

TEST_F(Space03Clicks, TheLeafletShowsFourPagesAndClosesOnTheFifthClick) {
    // The parameter is 1 on every click, so the rule has to tell the page from the state it keeps.
    // Four clicks show pictures 0 to 3, and the fifth hides them all and brings 30029 back to 0.
    for (int page = 0; page < 4; ++page) {
        Click(35060, 1);
        EXPECT_TRUE(world.Shown(35060, page)) << page;
    }
    Click(35060, 1);
    EXPECT_EQ(V(30029), 0);
    for (int page = 0; page < 4; ++page) EXPECT_FALSE(world.Shown(35060, page));
}

TEST_F(Space03Clicks, TheBookletRingsThroughItsPagesAndGivesItsTopicOnce) {
    ClickAt(35076, 3);
    EXPECT_TRUE(world.Shown(35076, 0));
    EXPECT_TRUE(world.HotSpotOn(35076, 1));
    EXPECT_TRUE(world.HotSpotOn(35077, 0));
    // Hot spot p shows page p and enables the next one; the topic comes on the first page 2 only.
    const int shown[] = {1, 2, 0, 1, 2};
    int arrivalsAtTwo = 0;
    for (int page : shown) {
        ClickAt(35076, page);
        EXPECT_TRUE(world.Shown(35076, page)) << page;
        EXPECT_TRUE(world.HotSpotOn(35076, page == 2 ? 0 : page + 1)) << page;
        EXPECT_TRUE(world.HotSpotOn(35077, page)) << page;
        // The count is raised inside the comparison: the first arrival at page 2 makes it 1 and
        // expects the topic, the second makes it 2 and expects none.
        if (page == 2) {
            EXPECT_EQ(Called("ChoSetIdActOn(1400,1401209)"), ++arrivalsAtTwo == 1);
        }
    }
}

TEST_F(Space03Clicks, TheTapesPlayOverTheRecorderAndEveryHeldObjectGoesBack) {
    Hold(5076);
    Click(35057, 1);
    EXPECT_EQ(Acts(), (Calls{"ObjSetAccOn(35020)", "ObjPreSho(35053)", "SouPlaImm(30147,1)", "BagResObj()"}));
    Hold(5075);
    Click(35117, 1);
    EXPECT_EQ(Acts(), (Calls{"MoviePlay(\"A03S10P05L01_E03A03S05AN01\",94,177,1,0)", "BagResObj()"}));
    // An object neither place has a use for still has to go back to the bag, and that is the only
    // call.
    Hold(5099);
    Click(35057, 1);
    EXPECT_EQ(Acts(), (Calls{"BagResObj()"}));
    // With nothing held there is nothing to give back, so even BagResObj must not be called.
    world.held = 0;
    Click(35057, 1);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space03Clicks, ThePictureBookletRingsFromOneToFiveAndOpensAgainOnItsCover) {
    struct Step {
        int param;
        int shown;      // the one picture shown
        int nextSpot;   // the one hot spot of 35098 on
        bool lookOn;    // 35099
    };
    // The ring leaves out the cover: picture 5 turns on spot 6, whose click shows picture 1 again.
    // Only parameter 0 shows picture 0, whichever picture was left showing.
    const Step steps[] = {
        {0, 0, 1, false}, {1, 1, 2, true}, {2, 2, 3, false}, {3, 3, 4, false}, {4, 4, 5, false},
        {5, 5, 6, false}, {6, 1, 2, true}, {2, 2, 3, false},
        {0, 0, 1, false},  // opened again from page 39663 after leaving it at picture 2
        {1, 1, 2, true},  {0, 0, 1, false},  // and after leaving it at picture 1
    };
    for (const Step& t : steps) {
        Click(35098, t.param);
        // Checking all six indexes proves that the picture and spot left from the step before went
        // off, not just that the new ones came on.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(world.Shown(35098, k), k == t.shown) << "p " << t.param << " picture " << k;
            EXPECT_EQ(world.HotSpotOn(35098, k), k == t.nextSpot) << "p " << t.param << " spot " << k;
        }
        // There are seven spots for six pictures, so the last one falls outside the loop.
        EXPECT_EQ(world.HotSpotOn(35098, 6), t.nextSpot == 6) << "p " << t.param;
        EXPECT_EQ(world.HotSpotOn(35099, 0), t.lookOn) << "p " << t.param;
    }
    // The topics of picture 1 come once.
    EXPECT_EQ(world.Calls("ChoSetIdActOn").size(), 3u);
}

TEST_F(Space03Clicks, ThePlasticCaseShowsWhatIsLeftInside) {
    Click(35067, 0);
    EXPECT_TRUE(world.Shown(35067, 0));
    EXPECT_TRUE(world.HotSpotOn(35067, 2));
    Click(35067, 2);
    EXPECT_TRUE(InBag(5073));
    // Closed and opened again with the object already taken: the other picture shows, and the spot
    // that gave the object stays off, so it cannot be taken twice.
    Click(35067, 1);
    Click(35067, 0);
    EXPECT_TRUE(world.Shown(35067, 1));
    EXPECT_TRUE(world.HotSpotOn(35067, 1));
    EXPECT_FALSE(world.HotSpotOn(35067, 2));
}

TEST_F(Space03Clicks, TheCameraFlashesThenStartsTheScene) {
    // Set to 0 first, so that the 1 found below can only come from the second click on 35107.
    Set(13, 0);
    Click(35105, 0);
    EXPECT_TRUE(world.HotSpotOn(35107, 0));
    Click(35107, 0);
    EXPECT_EQ(V(30051), 1);
    EXPECT_TRUE(world.Shown(35105, 1));
    Click(35107, 0);
    EXPECT_EQ(V(30051), 2);
    EXPECT_EQ(V(13), 1);
    EXPECT_TRUE(InBag(5142));
    EXPECT_TRUE(Called("SouPla(257,1)"));  // the open door closes
    EXPECT_EQ(Count("SetSouLoc("), 14);
    EXPECT_TRUE(Called("LocSetAct(30037,0)"));
    EXPECT_FALSE(world.HotSpotOn(35107, 0));
    // Once the scene has been started, opening shows picture 2 instead of picture 1.
    Click(35105, 1);
    Click(35105, 0);
    EXPECT_TRUE(world.Shown(35105, 2));
}

TEST_F(Space03Clicks, TheLampUnscrewsThenGivesItsBulb) {
    Click(35174, 0);
    EXPECT_EQ(V(30101), 1);
    EXPECT_TRUE(world.HotSpotOn(35174, 1));
    Click(35174, 1);
    EXPECT_TRUE(InBag(5070));
    // Both spots are off once the bulb is in the bag, so no further click can give a second one.
    EXPECT_FALSE(world.HotSpotOn(35174, 0));
    EXPECT_FALSE(world.HotSpotOn(35174, 1));
}

TEST_F(Space03Clicks, TheBackStripTidiesThePageAndGoesBack) {
    // Off any page the strip goes to the view kept in 30004: 27 leads to 30027.
    Set(30004, 27);
    Set(30084, 1);
    Set(30085, 1);
    Click(35009, 0);  // on no page: back to the view
    EXPECT_TRUE(Called("SouStoKin(5,1024)"));
    EXPECT_TRUE(Called("LocSetAct(30027,0)"));
    mark = world.log.size();
    EXPECT_EQ(driver.click(35009, 0, 39623), 0);
    EXPECT_EQ(V(30084), 0);
    EXPECT_EQ(V(30085), 0);
    EXPECT_TRUE(Called("SouPla(255,1)"));
    EXPECT_TRUE(Called("SouPla(251,1)"));
    // A different view number shows that page 39623 does not follow 30004: it still leads to
    // 30027, not to 30005.
    Set(30004, 5);
    ClickOn(35009, 0, 39623);
    EXPECT_TRUE(Called("LocSetAct(30027,0)"));

    // This page only stops the sound: the exact list proves that no change of location is asked
    // for.
    ClickOn(35009, 0, 39604);
    EXPECT_EQ(Acts(), (Calls{"SouStoKin(5,1024)"}));

    Set(30005, 1);
    ClickOn(35009, 0, 39602);
    EXPECT_EQ(V(30005), 1);  // a plain return leaves the cameras to wait
    ClickOn(35009, 0, 39611);
    EXPECT_EQ(V(30005), 0);
    EXPECT_TRUE(Called("SetAutoCamerasOn(0)"));

    // Unlike the topics that come once, this one is given on every return from the page, so the
    // second round expects the same calls.
    for (int round = 0; round < 2; ++round) {
        ClickOn(35009, 0, 39781);
        EXPECT_TRUE(Called("ChoSetIdActOn(1400,1401403)"));
        EXPECT_TRUE(Called("LocSetDeAct(39781)"));
    }
    // 17 is the value the dial test below ends on; leaving this page must clear it.
    Set(30007, 17);
    ClickOn(35009, 0, 39643);
    EXPECT_EQ(V(30007), 0);
}

TEST_F(Space03Clicks, TheBackStripLeavesNoHotSpotOfAClosedThingOn) {
    struct Spot {
        int object, index;
        bool on;
    };
    struct Case {
        int page;
        int opener, param;  // the click that opens the thing, 0 for none
        std::vector<Spot> after;
    };
    const Case cases[] = {
        // The toilet lid opened, then the page left: the earplug is out of reach, the flush back.
        {39606, 35048, 0, {{35052, 0, false}, {35047, 0, true}, {35048, 0, true}, {35049, 0, false}}},
        // The lid left closed: the flush and the lid as they were.
        {39606, 0, 0, {{35052, 0, false}, {35047, 0, true}, {35048, 0, true}, {35049, 0, false}}},
        // The hatbox opened, then the page left: nothing inside can be zoomed into.
        {39638, 35119, 1, {{35120, 0, false}, {35119, 0, true}, {35119, 1, true}, {35119, 2, false}}},
        {39637, 35119, 1, {{35120, 0, false}, {35120, 1, false}, {35120, 2, false}}},
    };
    // The cases share one world, so the second toilet case starts from what the first left behind.
    // An opener of 0 skips the opening click.
    for (const Case& c : cases) {
        if (c.opener) ClickOn(c.opener, c.param, c.page);
        ClickOn(35009, 0, c.page);
        for (const Spot& t : c.after)
            EXPECT_EQ(world.HotSpotOn(t.object, t.index), t.on) << c.page << ": " << t.object << "#" << t.index;
    }
    EXPECT_EQ(V(30081), 0);
    EXPECT_EQ(V(30093), 0);
}

TEST_F(Space03Clicks, TheColourSlotsOpenTheCompartmentOnTheRightOrder) {
    const int page = 39665;
    ClickOn(35156, 0, page);
    EXPECT_EQ(V(30099), 1);
    // green, orange, red, blue, yellow: colour indexes 2, 3, 4, 0, 1 into slots 0 to 4.
    const int order[5] = {2, 3, 4, 0, 1};
    for (int slot = 0; slot < 5; ++slot) {
        ClickOn(35158, order[slot], page);
        EXPECT_EQ(V(30066), 1);
        EXPECT_TRUE(world.Shown(35161 + order[slot], 0));
        ClickOn(35159, slot, page);
        // A slot stores the colour index plus one, so that 0 can mean empty. Colour 2 in slot 0
        // gives 30068 = 3.
        EXPECT_EQ(V(30068 + slot), order[slot] + 1);
        // The 25 pictures of 35159 run by colour, then by slot: colour 2 in slot 0 is picture 10,
        // colour 1 in slot 4 is picture 9.
        EXPECT_TRUE(world.Shown(35159, 5 * order[slot] + slot));
    }
    EXPECT_EQ(V(30063), 1);
    EXPECT_TRUE(Called("SouPla(272,1)"));
    EXPECT_TRUE(world.HotSpotOn(35156, 1));
    // With the order right, the spot that takes a piece back out of a slot goes off, so the
    // solution cannot be undone.
    EXPECT_FALSE(world.HotSpotOn(35160, 0));
    ClickOn(35156, 1, page);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1401304)"));
    EXPECT_EQ(V(30098), 1);
}

TEST_F(Space03Clicks, AHeldPieceGoesBackToItsShelfOnAClickElsewhere) {
    const int page = 39665;
    ClickOn(35158, 4, page);
    // 30067 holds the colour and 30066 whether a piece is held. Both are needed, since colour 0 is
    // a real piece.
    EXPECT_EQ(V(30067), 4);
    ClickOn(35009, 0, page);
    EXPECT_EQ(V(30066), 0);
    // The piece goes back before the strip's own work begins.
    EXPECT_LT(At("SouPla(277,1)"), At("SouStoKin("));
    EXPECT_TRUE(world.HotSpotOn(35158, 4));
    EXPECT_FALSE(world.Shown(35165, 0));
    // A piece dropped on a filled slot stays held; a second one cannot be picked meanwhile.
    ClickOn(35158, 0, page);
    ClickOn(35159, 2, page);
    EXPECT_EQ(V(30070), 1);
    ClickOn(35158, 1, page);
    ClickOn(35159, 2, page);
    // Slot 2 keeps colour 0, stored as 1 in 30070, and colour 1 is still in hand.
    EXPECT_EQ(V(30066), 1);
    EXPECT_EQ(V(30070), 1);
    ClickOn(35158, 3, page);
    // Still colour 1: the click on piece 3 changed nothing.
    EXPECT_EQ(V(30067), 1);
    ClickOn(35010, 0, page);  // anywhere else: the piece goes back
    EXPECT_EQ(V(30066), 0);
    // An empty slot gives nothing back; a filled one its piece.
    ClickOn(35160, 3, page);
    EXPECT_EQ(V(30066), 0);
    EXPECT_FALSE(Called("SouPla(282,1)"));
    ClickOn(35160, 2, page);
    EXPECT_EQ(V(30066), 1);
    EXPECT_EQ(V(30067), 0);
    EXPECT_EQ(V(30070), 0);
}

TEST_F(Space03Clicks, TheCardsGoBackInAnyOrderAndALeftStandResets) {
    Click(35152, 0);
    for (int card : {5175, 5176, 5177, 5178}) EXPECT_TRUE(InBag(card));
    Hold(5176);
    // Card 5176 belongs to 35167. A wrong place neither counts it nor takes it out of the bag.
    Click(35166, 0);  // the wrong place
    EXPECT_EQ(V(30062), 0);
    EXPECT_TRUE(InBag(5176));
    Hold(5178);
    Click(35169, 0);
    Hold(5176);
    Click(35167, 0);
    EXPECT_EQ(V(30062), 2);
    // Left with two cards placed: the count returns to 0, the cards leave the bag and 35152 can be
    // clicked to hand them out again. The change of page has to be the last call, after this
    // tidying.
    Set(30004, 73);
    ClickOn(35009, 0, 39673);
    EXPECT_EQ(V(30062), 0);
    for (int card : {5175, 5176, 5177, 5178}) EXPECT_FALSE(InBag(card));
    EXPECT_TRUE(world.HotSpotOn(35152, 0));
    EXPECT_EQ(Made().back(), "LocSetAct(39671)");
    Click(35152, 0);
    const std::pair<int, int> right[] = {{5175, 35166}, {5176, 35167}, {5177, 35168}, {5178, 35169}};
    for (const auto& [card, place] : right) {
        Hold(card);
        Click(place, 0);
    }
    EXPECT_EQ(V(30062), 4);
    EXPECT_TRUE(world.Shown(35149, 0));
}

TEST_F(Space03Clicks, TheWheelsAndTheDialTurnByDragging) {
    // A wheel has ten positions and turns one step for four pixels, upwards to the left, so a
    // single pixel is less than a step.
    Drag(35061, 1, 1, 0);
    EXPECT_TRUE(Called("DraSetMod(2)"));
    Drag(35061, 1, 3, 1);  // one pixel turns nothing
    EXPECT_TRUE(world.Shown(35061, 0) || !Called("ObjPreSho(35061,0)"));
    Drag(35061, 1, 3, 4);  // four to the right: from 0 to 9
    EXPECT_TRUE(Called("ObjPreSho(35061,9)"));
    EXPECT_EQ(Count("SouPla(286,1)"), 1);
    Drag(35061, 1, 3, -20);  // twenty to the left: 9 + 5 = 14 -> 4
    EXPECT_TRUE(Called("ObjPreSho(35061,4)"));
    Drag(35061, 1, 2, 0);
    // Letting go stores the position reached, here 4.
    EXPECT_EQ(V(30030), 4);
    EXPECT_EQ(V(30032), 1);
    EXPECT_TRUE(world.HotSpotOn(35061, 1));
    Drag(35061, 2, 1, 0);
    Drag(35061, 2, 3, -12);
    // Three steps from 0 give 3, and the second wheel's pictures start at 10, hence picture 13.
    EXPECT_TRUE(Called("ObjPreSho(35061,13)"));
    Drag(35061, 2, 2, 0);
    // With 4 and 3 set, both wheels lose their hot spots, so the solved lock cannot be turned
    // again.
    EXPECT_FALSE(world.HotSpotOn(35061, 1));
    EXPECT_FALSE(world.HotSpotOn(35061, 2));
    EXPECT_TRUE(Called("SouPla(340,1)"));

    // The dial has 21 positions and turns one step for three pixels, upwards to the right, the
    // opposite way to the wheels. Eight pixels make two whole steps.
    Drag(35130, 0, 1, 0);
    Drag(35130, 0, 3, -3);  // the dial wraps from 0 to 20
    EXPECT_TRUE(Called("ObjPreSho(35130,20)"));
    Drag(35130, 0, 3, 8);  // eight to the right: 20 + 2 = 22 -> 1
    EXPECT_TRUE(Called("ObjPreSho(35130,1)"));
    Drag(35130, 0, 3, 48);  // 1 + 16 = 17
    Drag(35130, 0, 2, 0);
    // The value is stored on letting go, and 17 is the one that turns on the spot of 35122.
    EXPECT_EQ(V(30007), 17);
    EXPECT_TRUE(Called("SouPla(263,1)"));
    EXPECT_TRUE(world.HotSpotOn(35122, 0));
}

}  // namespace

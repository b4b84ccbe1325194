// Space 10's click rules of the close-up pages and the strip that leaves a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Adds nothing to the shared fixture. The tests click through the pages in the order a player
// would, so most clicks rely on the hot spots and bytes left by earlier ones.
class Space10Pages : public Space10Rules {};

TEST_F(Space10Pages, ThePurseIsOpenedEmptiedAndClosedAgain) {
    Stand(109618);
    ClickAt(100001, 0);
    EXPECT_TRUE(InBag(5120) && InBag(5131));
    EXPECT_TRUE(world.Shown(100001, 0));
    EXPECT_TRUE(world.HotSpotOn(100001, 1));
    EXPECT_FALSE(world.HotSpotOn(100001, 0));
    // While the purse is open the strip that leaves the page is off; closing the purse through hot
    // spot 5 turns it on again.
    EXPECT_FALSE(world.HotSpotOn(105020, 0));
    EXPECT_EQ(V(100041), 1);
    ClickAt(100001, 1);
    EXPECT_TRUE(InBag(5156));
    EXPECT_EQ(V(100042), 1);
    EXPECT_TRUE(world.HotSpotOn(100001, 2));
    // Opening the lining changes the page to 109643 and takes the book's hot spot away until the
    // purse is closed.
    ClickAt(100001, 2);
    EXPECT_EQ(Active(), 109643);
    EXPECT_TRUE(world.HotSpotOn(100001, 3) && world.HotSpotOn(100001, 5));
    EXPECT_FALSE(world.HotSpotOn(100003, 0));

    // The lining is cut only with a blade held.
    ClickAt(100001, 3);
    // With no blade held the click does nothing beyond the two additions that a purse click makes
    // anyway.
    EXPECT_EQ(Acts(), (Calls{"BagAdd(5120,1)", "BagAdd(5131,1)"}));
    Hold(5131);
    ClickAt(100001, 3);
    EXPECT_TRUE(Called("TimSta(1023,500)"));
    // The stored number is the page's own less 100000: 109643 gives 9643. The cut also empties the
    // hand.
    EXPECT_EQ(V(100209), 9643);
    EXPECT_EQ(world.held, 0);
    EXPECT_TRUE(world.Shown(100001, 3));

    ClickAt(100001, 4);
    // Byte 100039 marks the purse as emptied. Closing it below reads that mark, which is why hot
    // spot 7 is not offered again.
    EXPECT_EQ(V(100039), 1);
    EXPECT_EQ(V(2), 15);
    EXPECT_TRUE(InBag(5155));
    EXPECT_TRUE(world.HotSpotOn(100001, 6));

    ClickAt(100001, 5);
    EXPECT_EQ(Active(), 109618);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1401308)"));
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400508)"));
    EXPECT_FALSE(world.HotSpotOn(100001, 7)) << "an emptied purse has nothing left";
    EXPECT_TRUE(world.HotSpotOn(100003, 0));
    EXPECT_TRUE(world.HotSpotOn(100033, 0));
    EXPECT_TRUE(world.HotSpotOn(105020, 0));
    EXPECT_EQ(V(100041), 0);
}

TEST_F(Space10Pages, EachClickOnThePurseAddsTheTwoBladesAgainButOnlyNewOnesCount) {
    // An empty hand and a late hot spot show that the two additions depend neither on the tool
    // held nor on which part was clicked.
    Hold(0);
    ClickAt(100001, 6);
    EXPECT_EQ(Acts(), (Calls{"BagAdd(5120,1)", "BagAdd(5131,1)"}));
}

TEST_F(Space10Pages, TheBookGivesThePurseBackWhatIsLeftToDo) {
    struct Case {
        int open, emptied, taken;
        bool spot0, spot7;
        bool touched;
    };
    // An open purse is left untouched. A closed one offers hot spot 0 if nothing was taken, hot
    // spot 7 if something was taken but the purse is not emptied, and nothing once it is emptied.
    const Case cases[] = {{1, 0, 0, false, false, false}, {0, 0, 1, false, true, true},
                          {0, 1, 1, false, false, true},  {0, 0, 0, true, false, true}};
    for (const Case& c : cases) {
        Set(100041, c.open), Set(100039, c.emptied), Set(100042, c.taken);
        // Both hot spots are turned off first, so one found on after the click was turned on by
        // that click and not by the previous case.
        world.objects.at(100001).hotSpots[0].enabled = false;
        world.objects.at(100001).hotSpots[7].enabled = false;
        ClickAt(100003, 2);
        EXPECT_EQ(world.HotSpotOn(100001, 0), c.spot0) << c.open << c.emptied << c.taken;
        EXPECT_EQ(world.HotSpotOn(100001, 7), c.spot7) << c.open << c.emptied << c.taken;
        EXPECT_EQ(Called("ObjSetAccOff(100001)") || Called("ObjSetAccOn(100001,0,0)"), c.touched);
        // The book's own hot spot and the strip come back in all four cases, even when the purse
        // itself is skipped.
        EXPECT_TRUE(world.HotSpotOn(100003, 0));
        EXPECT_TRUE(world.HotSpotOn(105020, 0));
    }
}

TEST_F(Space10Pages, TheVanityCaseLettersAndCardAreFoundInTurn) {
    ClickAt(100013, 0);
    EXPECT_EQ(Active(), 109640);
    ClickAt(100013, 1);
    EXPECT_EQ(V(100014), 1);
    EXPECT_EQ(Active(), 109641);
    EXPECT_TRUE(world.HotSpotOn(100032, 0) && world.HotSpotOn(100031, 0));

    ClickAt(100032, 0);
    EXPECT_EQ(V(100014), 2);
    EXPECT_TRUE(world.Shown(100032, 0) && world.Shown(100032, 2));
    EXPECT_FALSE(world.HotSpotOn(100031, 0));
    // The close-up needs this item in hand; using it empties the hand, as the check on world.held
    // shows.
    Hold(5139);
    ClickAt(100032, 1);
    EXPECT_EQ(Active(), 109641) << "the close-up is an overlay";
    EXPECT_TRUE(world.Shown(100029, 0));
    EXPECT_EQ(world.held, 0);
    ClickAt(100029, 0);
    EXPECT_TRUE(InBag(5099));
    EXPECT_EQ(V(100017), 1);
    // Taking the first letter opens the way to both the second letter and the card, which is now
    // reached through hot spot 1 instead of 0.
    EXPECT_TRUE(world.HotSpotOn(100030, 0) && world.HotSpotOn(100031, 1));

    ClickAt(100031, 1);
    EXPECT_EQ(V(100049), 1);
    EXPECT_TRUE(InBag(5049));
    EXPECT_TRUE(world.Shown(100030, 2));

    ClickAt(100030, 0);
    EXPECT_EQ(V(100014), 4);
    EXPECT_TRUE(Called("LocSetAct(109902)"));
    ClickAt(100030, 1);
    EXPECT_TRUE(InBag(5100));
    EXPECT_TRUE(Called("MoviePlay(\"E03A06S02AN02_CAR\",0,0)"));
    EXPECT_EQ(Active(), 109642);

    // With a letter in the bag the case now opens on the card's page.
    ClickAt(100013, 1);
    // The same click led to 109641 at the start of the test; what was found since then changes the
    // target page.
    EXPECT_TRUE(Called("LocSetAct(109642)"));
}

TEST_F(Space10Pages, AnyHotSpotOfTheCardTakesIt) {
    for (int index : {0, 1, 2}) {
        // The byte and the bag are cleared on each pass, so the card found there comes from this
        // click. Byte 100014 is not reset and is read once, after the loop.
        Set(100049, 0);
        world.bag.clear();
        ClickAt(100031, index);
        EXPECT_EQ(V(100049), 1) << index;
        EXPECT_TRUE(InBag(5049)) << index;
        EXPECT_TRUE(Called("SouPla(236,1)")) << index;
    }
    EXPECT_EQ(V(100014), 3) << "the first look with no letter taken";
}

TEST_F(Space10Pages, TheDrawerShowsWhatIsTakenAndOffersTheRest) {
    // Putting 5043 straight in the bag makes the drawer treat that thing as taken: its picture is
    // shown but its hot spot is not turned on, while 100034 is offered.
    world.bag.push_back(5043);
    ClickAt(100012, 0);
    EXPECT_TRUE(Called("SouPla(100015,1)"));
    EXPECT_TRUE(world.Shown(100024, 0));
    EXPECT_TRUE(world.HotSpotOn(100034, 0));
    EXPECT_TRUE(Called("ObjSetAccOn(100034,0,0)"));
    EXPECT_FALSE(Called("ObjSetAccOn(100024,0,0)"));
    // Hot spot 1 closes the drawer, so the next click on hot spot 0 opens it a second time.
    ClickAt(100012, 1);
    ClickAt(100012, 0);
    EXPECT_FALSE(Called("SouPla(100015,1)")) << "the remark is made once";
    ClickAt(100034, 0);
    EXPECT_TRUE(InBag(5115));
    EXPECT_FALSE(world.HotSpotOn(100034, 0));
}

TEST_F(Space10Pages, EachThingOfTheDrawerIsTakenInItsOwnOrderOfCalls) {
    struct Case {
        int object;
        Calls calls;
    };
    // The two things differ in order: 100024 turns the drawer's hot spot on before its own off,
    // while 100034 does the reverse and turns the drawer's on twice. Both add to the bag last.
    const Case cases[] = {
        {100024, {"ObjPreSho(100024,0)", "SouPla(308,1)", "ObjSetAccOn(100012,1,1)", "ObjSetAccOff(100024,0,0)",
                  "BagAdd(5043,1)"}},
        {100034, {"ObjPreSho(100034,0)", "SouPla(308,1)", "ObjSetAccOff(100034,0,0)", "ObjSetAccOn(100012,1,1)",
                  "ObjSetAccOn(100012,1,1)", "BagAdd(5115,1)"}},
    };
    for (const Case& c : cases) {
        ClickAt(c.object, 0);
        EXPECT_EQ(Done(), c.calls) << c.object;
    }
}

TEST_F(Space10Pages, TheCardBesideATakenLetterIsTakenTwiceOverAndEndsLikeEveryCardSpot) {
    Set(100016, 1);
    ClickAt(100031, 1);
    // The first five steps up to the byte, the bag and the sound belong to the branch for hot spot
    // 1; the last two calls are the ending that every card hot spot shares, so the byte and the
    // bag are written twice.
    EXPECT_EQ(Done(), (Calls{"ObjPreSho(100030,2)", "ObjPreHid(100031)", "ObjPreSho(100031,2)", "ObjSetAccOff(100031)",
                             "VarSetByte(100049,1)", "BagAdd(5049,1)", "SouPla(236,1)", "VarSetByte(100049,1)",
                             "BagAdd(5049,1)"}));
    // With no letter taken only the taking is left.
    Set(100016, 0);
    ClickAt(100031, 1);
    EXPECT_EQ(Done(), (Calls{"VarSetByte(100049,1)", "BagAdd(5049,1)", "SouPla(236,1)", "VarSetByte(100049,1)",
                             "BagAdd(5049,1)"}));
}

TEST_F(Space10Pages, TheGraveViewsOpenAndCloseAndKeepTheTakenItemShown) {
    Stand(109613);
    // The random values are set before the click so that the sound expected below does not vary
    // between runs.
    world.randoms = {1};
    ClickAt(100047, 1);
    EXPECT_TRUE(Called("SouPla(235,1)"));
    EXPECT_TRUE(Called("LocSetAct(109904)"));
    EXPECT_TRUE(world.Shown(100047, 1));
    EXPECT_TRUE(world.HotSpotOn(100047, 3));
    EXPECT_FALSE(world.HotSpotOn(100047, 1));
    ClickAt(100028, 0);
    EXPECT_EQ(V(2), 12);
    // Marks the item as taken by hand. Closing the view then has to show presentation 1 of 100028
    // while it hides the close-up itself.
    Set(100053, 1);
    ClickAt(100047, 3);
    EXPECT_TRUE(Called("LocSetDeAct(109904)"));
    EXPECT_TRUE(world.Shown(100028, 1));
    EXPECT_FALSE(world.Shown(100047, 1));
    EXPECT_TRUE(world.HotSpotOn(105020, 0));
}

TEST_F(Space10Pages, TheStripLeadsBackByThePage) {
    struct Case {
        int page;
        int scene, camera, grave;  // bytes 100007, 100003, 100070
        Calls acts;
    };
    // The page decides where the strip leads, and the bytes only refine it: 109606 with 2 and 5
    // goes back to 100205, while 100201 with the same bytes is not a close-up page and does
    // nothing.
    const Case cases[] = {
        {109604, 0, 0, 0, {"LocSetAct(109603)", "ObjSetAccOff(105020,0,0)"}},
        {109605, 0, 0, 0, {"LocSetAct(100208,0)", "ObjPreHid(100014,0)", "SetAutoCamerasOff()"}},
        {109608, 0, 0, 0, {"LocSetAct(100204,0)", "SetAutoCamerasOff()"}},
        {109633, 0, 0, 3, {"AccSetOn(100953)", "LocSetAct(100105,0)"}},
        {109611, 0, 0, 0, {"BagResObj()", "SetAutoCamerasOn(0)", "LocSetAct(100402,0)"}},
        {109606, 2, 5, 0, {"SetAutoCamerasOn(0)", "LocSetAct(100205,0)"}},
        {109609, 0, 0, 0, {"SetAutoCamerasOn(0)", "LocSetAct(100000,0)"}},
        {100201, 2, 5, 0, {}},
    };
    for (const Case& c : cases) {
        // All three bytes are written for each case, so the 3 set for 109633 cannot reach the
        // pages after it.
        Set(100007, c.scene), Set(100003, c.camera), Set(100070, c.grave);
        Stand(c.page);
        ClickAt(105020, 0);
        EXPECT_EQ(Acts(), c.acts) << c.page;
    }
}

TEST_F(Space10Pages, TheGravePagesSilenceTheirLine) {
    // Both lines are marked as playing from the start, so a page that stops one shows which line
    // is its own.
    world.soundsPlaying = {100824, 100821};
    Stand(109621);
    ClickAt(105020, 0);
    EXPECT_EQ(Acts(), (Calls{"SouSto(100824,4096)", "LocSetAct(100101,0)"}));
    Stand(109624);
    ClickAt(105020, 0);
    // Here the location changes before the line is stopped, the reverse of 109621. The last page,
    // 109626, stops neither line.
    EXPECT_EQ(Acts(), (Calls{"LocSetAct(100102,0)", "SouSto(100821,4096)"}));
    Stand(109626);
    ClickAt(105020, 0);
    EXPECT_EQ(Acts(), (Calls{"LocSetAct(100103,0)"}));
}

TEST_F(Space10Pages, LeavingTheCasePagesStepsBackToTheEngraving) {
    Stand(109641);
    // The same click is repeated and the active page alone changes its effect: 109641 leads to
    // 109640, then to 109605, then out to 100208.
    ClickAt(105020, 0);
    EXPECT_EQ(Active(), 109640);
    EXPECT_TRUE(world.HotSpotOn(100013, 1));
    ClickAt(105020, 0);
    EXPECT_EQ(Active(), 109605);
    EXPECT_TRUE(world.HotSpotOn(100013, 0) && world.HotSpotOn(100014, 1));
    EXPECT_TRUE(world.Shown(100014, 0));
    ClickAt(105020, 0);
    EXPECT_EQ(Active(), 100208);
    Stand(109642);
    ClickAt(105020, 0);
    // Leaving from the card's page does not turn the case's hot spot back on, unlike leaving from
    // 109641.
    EXPECT_FALSE(Called("ObjSetAccOn(100013,1,1)"));
}

TEST_F(Space10Pages, TheWardrobeOpensOnTheBookAndTheMarker) {
    Stand(109612);
    world.randoms = {1};
    ClickAt(100002, 0);
    EXPECT_TRUE(Called("SouPla(267,1)"));
    EXPECT_TRUE(world.HotSpotOn(100045, 0));
    ClickAt(100045, 0);
    EXPECT_TRUE(Called("TimSta(1023,400)"));
    // As with the purse, the number kept is the page's less 100000, so 109612 gives 9612; only the
    // timer's second argument differs, 400 against 500.
    EXPECT_EQ(V(100209), 9612);
    ClickAt(100022, 0);
    EXPECT_TRUE(InBag(5153));
    EXPECT_TRUE(Called("LocSetAct(109909)"));
    ClickAt(100022, 1);
    EXPECT_TRUE(Called("LocSetAct(109612)"));
    // Going back to the wardrobe page also hides the marker, so it is not left showing after the
    // book is closed.
    EXPECT_FALSE(world.Shown(100045, 0));
}

}  // namespace

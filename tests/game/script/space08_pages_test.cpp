// Space 8's rules of the pages: the clock, the book, its marker, the purse, the shelf, the card
// slot, the detail view and the key; the leave strip by the page shown; the comments under the
// pointer; the cursor on the overlays.
#include "space08_fixture.h"

namespace {

using Space08Pages = Space08Rules;

// The state of 85203 is read from its two spots: spot 0 is live while it waits for a click, spot 1
// once it has turned. A click swaps them, and the hover that interrupts the comment swaps them
// back.
TEST_F(Space08Pages, TheClockTurnsOverAndBackWhileItsCommentPlays) {
    Showing(89601);
    Click(85203, 0);
    EXPECT_EQ(V(80007), 1);
    EXPECT_FALSE(world.HotSpotOn(85203, 0));
    EXPECT_TRUE(world.HotSpotOn(85203, 1));
    EXPECT_TRUE(Called("SouPla(240,1)"));
    EXPECT_TRUE(world.Shown(85203, 0));
    EXPECT_TRUE(world.HotSpotOn(85207, 0));
    EXPECT_TRUE(world.HotSpotOn(85211, 0) && world.HotSpotOn(85211, 1));

    mark = world.log.size();
    driver.hover(85203, 1, 0, 0);
    EXPECT_TRUE(Called("SouPlaSubImm(89003,1)"));
    // The mark moves again because Called looks at the calls since the mark. Otherwise the line
    // started by the first hover would still be found and the check below would fail.
    mark = world.log.size();
    driver.hover(85203, 1, 0, 0);
    EXPECT_FALSE(Called("SouPlaSubImm(89003,1)")) << "a comment that plays is not restarted";

    // Off the clock while the comment plays: it turns back.
    mark = world.log.size();
    // Any hover on another object counts as leaving the clock; 85225 merely serves as one.
    // Stopping the sound and turning back belong together here, because the comment is still in
    // the list of playing sounds.
    driver.hover(85225, 0, 0, 0);
    EXPECT_TRUE(Called("SouSto(89003,1024)"));
    EXPECT_FALSE(world.Shown(85203, 0));
    EXPECT_TRUE(world.HotSpotOn(85203, 0));
    EXPECT_FALSE(world.HotSpotOn(85203, 1));
    // After the comment it stays as it is.
    Click(85203, 0);
    // Emptying the list stands for the comment having ended by itself. The same hover as before
    // now finds nothing to interrupt, so presentation 0 stays shown.
    world.soundsPlaying.clear();
    mark = world.log.size();
    driver.hover(85225, 0, 0, 0);
    EXPECT_TRUE(world.Shown(85203, 0));

    Click(85007, 0);
    // The clock is still turned when the strip is clicked, so spot 0 has to be switched on again
    // before 80102 becomes active; otherwise a later visit would find the clock without its
    // starting spot.
    ExpectInOrder({"ObjPreSetAsyKeyFocOn(5001,0)", "ObjSetAccOn(85203,0,0)", "LocSetAct(80102,0)"});
}

TEST_F(Space08Pages, TheBookOpensTurnsItsPagesAndClosesWhole) {
    Showing(89603);
    Click(85224, 0);
    EXPECT_TRUE(world.Shown(85224, 0));
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(world.Shown(85202, p));
    EXPECT_TRUE(Called("LocSetAct(89610,0)"));
    EXPECT_EQ(V(80059), 1);
    // 80063 keeps the page beneath and 80075 the overlay now open. The page number stays fixed
    // while the leaves turn, whereas 80075 has to follow each turn, as the loop below checks.
    EXPECT_EQ(V(80063), 89603);
    EXPECT_EQ(V(80075), 89610);
    EXPECT_EQ(V(80076), 89610);

    struct Case {
        int spot, closes, opens;
    };
    // The rows form one walk and depend on their order, since each closes the overlay the row
    // before it opened: spots 0, 2 and 4 lead forward from 89610 to 89613, and spots 5, 3 and 1
    // lead back.
    const Case turns[] = {{0, 89610, 89611}, {2, 89611, 89612}, {4, 89612, 89613}, {5, 89613, 89612}, {3, 89612, 89611},
                          {1, 89611, 89610}};
    world.randoms = {0, 1, 0, 1, 0, 1};
    for (const Case& t : turns) {
        Click(85202, t.spot);
        // The strings built here are temporaries that live until the whole call has ended, so the
        // pointers handed to ExpectInOrder stay valid while it compares them.
        ExpectInOrder({("LocSetDeAct(" + std::to_string(t.closes) + ")").c_str(),
                       ("LocSetAct(" + std::to_string(t.opens) + ",0)").c_str()});
        EXPECT_EQ(V(80075), t.opens);
        // The sum is checked because the turning sound may be either 234 or 235. It must be 1:
        // none at all or both together would fail.
        EXPECT_EQ(Count("SouPla(234,1)") + Count("SouPla(235,1)"), 1);
    }
    Click(85202, 8);  // a comment spot turns nothing
    EXPECT_TRUE(Called("LocSetDeAct(89610)") == false && At("LocSetAct") < 0);

    // Two of the book's comments are made to play and 89001 is not, which shows that leaving stops
    // the comments in progress and makes no stop call for a silent one.
    world.soundsPlaying = {89007, 89009};
    Showing(89603, {89612});
    Click(85007, 0);
    // Just 89612 is shown, yet seven overlays are closed, the marker's three among them. Leaving
    // does not depend on knowing which of them was open.
    for (int page : {89622, 89623, 89613, 89612, 89611, 89610, 89624})
        EXPECT_TRUE(Called("LocSetDeAct(" + std::to_string(page) + ")")) << page;
    EXPECT_TRUE(Called("SouSto(89007,1024)") && Called("SouSto(89009,1024)"));
    EXPECT_FALSE(Called("SouSto(89001,1024)"));
    ExpectInOrder({"SouPla(229,1)", "SouPla(226,1)", "ObjPreHid(85224,0)", "ObjSetAccOn(85224)", "ObjSetAccOn(85205,0,0)",
                   "LocSetAct(80102,0)", "SouStoKin(5,1024)"});
}

// The three spots of 85205 work as a chain: a click on one makes the next live, and the last click
// leaves all three off. While the chain runs, the book's own spot 0 is off as well.
TEST_F(Space08Pages, TheMarkerLeadsThroughItsOverlaysIntoTheBag) {
    Showing(89603);
    Click(85205, 0);
    EXPECT_FALSE(world.HotSpotOn(85224, 0));
    EXPECT_TRUE(Called("LocSetAct(89622,0)"));
    EXPECT_TRUE(Called("SouPla(227,1)"));
    EXPECT_EQ(V(80002), 1);
    EXPECT_TRUE(world.HotSpotOn(85205, 1));
    EXPECT_FALSE(world.HotSpotOn(85205, 0));

    Click(85205, 1);
    ExpectInOrder({"LocSetDeAct(89622)", "LocSetAct(89623,0)", "SouPla(234,1)", "ObjPreSho(85103,0)", "SouPlaSubImm(89005,1)"});
    EXPECT_EQ(V(80025), 1);
    EXPECT_TRUE(world.HotSpotOn(85205, 2));

    Click(85205, 2);
    ExpectInOrder({"SouPla(232,1)", "LocSetDeAct(89623)", "LocSetAct(89624,0)", "BagAdd(5153,1)"});
    EXPECT_EQ(V(80008), 1);
    EXPECT_EQ(V(80009), 1);
    for (int spot = 0; spot < 3; ++spot) EXPECT_FALSE(world.HotSpotOn(85205, spot));

    // With the marker taken already, the second overlay shows the book without it.
    Click(85205, 1);
    // The same click opened 89623 the first time. What the third click recorded about the marker
    // now leads to 89624 instead. Click reaches the handler although the spot was switched off
    // just before.
    EXPECT_TRUE(Called("LocSetAct(89624,0)"));
}

TEST_F(Space08Pages, TheLeaveStripClosesTheSubPageOrGoesBackToTheLocation) {
    // The purse's overlay over its page.
    Showing(89605);
    // Which opening sound plays depends on the random draw, so the value is fixed to make 238 the
    // expected one.
    world.randoms = {1};
    Click(85206, 0);
    EXPECT_TRUE(Called("SouPla(238,1)"));
    EXPECT_EQ(V(80063), 89605);
    EXPECT_EQ(V(80075), 89614);
    EXPECT_FALSE(world.HotSpotOn(85206, 0));
    Showing(89605, {89614});
    // A value other than zero is put in by hand, so that the 0 found after leaving proves the
    // strip cleared it.
    Set(80044, 4);
    Click(85007, 0);
    // The page is activated before its overlay is closed, and both presentations belonging to the
    // purse are hidden after that.
    ExpectInOrder({"ObjPreSetAsyKeyFocOn(5001,0)", "LocSetAct(89605,0)", "LocSetDeAct(89614)", "ObjPreHid(85206,0)",
                   "ObjPreHid(85211,0)", "BagResObj()", "ActIcoHid()"});
    EXPECT_EQ(V(80059), 0);
    EXPECT_EQ(V(80044), 0);

    // A page opened from a 3D location goes back to it.
    Set(80064, 80102);
    Set(80063, 89602);
    Showing(89602);
    Click(85007, 0);
    ExpectInOrder({"ObjPreSetAsyKeyFocOn(5001,0)", "LocSetAct(80102,0)", "LocSetDeAct(89602)", "BagResObj()"});

    // An overlay left open over a 3D location: its page comes back.
    Set(80075, 89620);
    // The page to restore is still the 89602 put in 80063 by the case above. The current 3D
    // location is written to 80064 first, so the next use of the strip can find its way back
    // there.
    Showing(80102, {89620});
    Click(85007, 0);
    ExpectInOrder({"SetAutoCamerasOff()", "VarSetDwrd(80064,80102)", "LocSetAct(89602,0)", "LocSetDeAct(89620)"});

    // Nothing to go back to, or the first page.
    Set(80063, 0);
    Showing(89602);
    Click(85007, 0);
    EXPECT_TRUE(Acts().empty());
    // The page number is restored so that an empty 80063 cannot explain the silence; the page
    // 89599 alone has to stop the strip. The last case likewise changes just 80059.
    Set(80063, 89602);
    Showing(89599);
    Click(85007, 0);
    EXPECT_TRUE(Acts().empty());
    Set(80059, 2);
    Showing(89602);
    Click(85007, 0);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space08Pages, LeavingThePanelAndTheDetailViewReturnsToTheRoom) {
    for (int page : {89608, 89609, 89621}) {
        Showing(page);
        Click(85007, 0);
        ExpectInOrder({"ObjPreSetAsyKeyFocOn(5001)", "ObjPreSetAsyKeyFocOnAll()", "ObjPreSetAsyKeyFocOn(5001,0)",
                       "LocSetAct(80103,0)", "AccSetOn(80035)"});
    }
    Showing(89606);
    Click(85007, 0);
    ExpectInOrder({"LocSetAct(80103,0)", "ObjPreSetPos(5001,0,530,127.7,-411)", "ObjSetAccOn(85211)", "AccSetOn(80906)",
                   "BagResObj()", "ActIcoHid()"});
    Set(80036, 1);
    Showing(89606);
    Click(85007, 0);
    ExpectInOrder({"AccSetOn(80032)", "AccSetOff(80030)", "AccSetOff(80906)"});
    // 80036 is still 1 from the case before, so this shows that 80043 outranks it: 80906 is
    // switched on as if the key had not been taken, and 80032 is left alone.
    Set(80043, 1);
    Showing(89606);
    Click(85007, 0);
    EXPECT_TRUE(Called("AccSetOn(80906)"));
    EXPECT_FALSE(Called("AccSetOn(80032)"));
}

TEST_F(Space08Pages, TheKeyOfTheLockBoxOpensThePanelsKeyhole) {
    Showing(89607);
    Click(85102, 0);
    ExpectInOrder({"ObjPreSho(85102,0)", "SouPla(231,1)", "BagAdd(5060,1)", "AccSetOff(80904)", "BagAdd(5120,1)"});
    EXPECT_FALSE(world.HotSpotOn(85102, 0));
    EXPECT_EQ(V(80036), 1);
    EXPECT_TRUE(world.HotSpotOn(85209, 1));
    EXPECT_FALSE(Called("AccSetOn(80032)"));
    // 80013 is the word that opening the detail view sets to 1. Taking the key without it leaves
    // 80032 as it is; with both words set, the access switches from 80030 and 80906 to 80032.
    Set(80013, 1);
    Click(85102, 0);
    ExpectInOrder({"AccSetOn(80032)", "AccSetOff(80030)", "AccSetOff(80906)"});
}

TEST_F(Space08Pages, TheCardSlotTheDetailAndThePurseItemPlayTheirFilms) {
    Showing(89602);
    Click(85210, 0);
    ExpectInOrder({"SouPlaImm(359,1)", "MoviePlay(\"A08_Vob_E01\",0,0)", "SouPla(236,1)", "ObjPreSho(85210,1)",
                   "LocSetAct(89620,0)", "SouPlaSubImm(89004,1)"});
    EXPECT_EQ(V(80024), 1);
    EXPECT_EQ(V(80059), 1);
    EXPECT_EQ(V(80063), 89602);
    EXPECT_EQ(V(80075), 89620);
    Click(85210, 0);
    EXPECT_FALSE(Called("SouPlaSubImm(89004,1)")) << "the comment still plays";

    Showing(89606);
    ClickAt(85211, 1);
    EXPECT_FALSE(Called("LocSetAct(89619,0)"));
    Click(85211, 0);
    ExpectInOrder({"LocSetDeAct(89606)", "LocSetAct(89619,0)"});
    EXPECT_FALSE(world.HotSpotOn(85211, 0));
    EXPECT_EQ(V(80013), 1);
    EXPECT_EQ(V(80063), 89606);
    EXPECT_EQ(V(80075), 89619);

    // The first look at the detail brings the clue film; later looks only the comment.
    mark = world.log.size();
    driver.hover(85211, 1, 0, 0);
    ExpectInOrder({"SouPlaSubImm(89017,1)", "TimSta(807,300)"});
    world.soundsPlaying.clear();
    mark = world.log.size();
    driver.hover(85211, 1, 0, 0);
    EXPECT_FALSE(Called("TimSta(807,300)"));
    EXPECT_EQ(V(80005), 1);
    // The hover merely starts timer 807, and the film plays when that fires. The timer is stopped
    // first, so it does not fire again and repeat the film. The 80012 set here is the clue the
    // wheels ask for.
    Timer(807);
    ExpectInOrder({"TimSto(807)", "SouPlaImm(359,1)", "MoviePlay(\"A08_Kir_E02\",0,0)"});
    EXPECT_EQ(V(80012), 1);
    Showing(89602);
    Click(85207, 0);
    EXPECT_TRUE(Called("LocSetAct(89600,0)"));
    EXPECT_EQ(V(80001), 1);

    Showing(89605, {89614});
    Click(85215, 0);
    ExpectInOrder({"SouPlaImm(359,1)", "MoviePlay(\"A08_Dax_E03\",0,0)", "AccSetOn(80901)"});
    EXPECT_EQ(V(80010), 1);
    EXPECT_EQ(V(80017), 1);
    EXPECT_FALSE(world.HotSpotOn(85215, 0));
}

TEST_F(Space08Pages, ThePointerPlaysTheCommentsOfTheBookAndTheDesk) {
    struct Case {
        int object, spot, line;
    };
    const Case cases[] = {{85202, 6, 89001}, {85202, 9, 89010}, {85202, 10, 89009}, {85202, 11, 89011},
                          {85224, 2, 89012}, {85224, 6, 89016}};
    for (const Case& c : cases) {
        mark = world.log.size();
        // HotSpotWithParam turns the spot's parameter into the position that hover takes, so the
        // table can name spots by parameter, as the rules do.
        EXPECT_EQ(driver.hover(c.object, world.HotSpotWithParam(c.object, c.spot), 0, 0), 0);
        EXPECT_TRUE(Called("SouPlaSubImm(" + std::to_string(c.line) + ",1)")) << c.object << " " << c.spot;
    }
    Showing(89603);
    // The lines started in the loop still count as playing, so moving to 85225 has something to
    // stop. 89013 was never started and must not be stopped.
    mark = world.log.size();
    driver.hover(85225, 0, 0, 0);
    EXPECT_TRUE(Called("SouSto(89012,1024)") && Called("SouSto(89016,1024)"));
    EXPECT_FALSE(Called("SouSto(89013,1024)"));
    mark = world.log.size();
    driver.hover(85202, 0, 0, 0);
    EXPECT_TRUE(Acts().empty()) << "a turning spot plays nothing";
}

TEST_F(Space08Pages, TheCursorShowsOnTheOverlaysAndOtherClicksPassOn) {
    Showing(89603, {89611});
    mark = world.log.size();
    driver.frame();
    EXPECT_TRUE(Called("CurSetSho(1)"));
    Showing(89603);
    mark = world.log.size();
    driver.frame();
    EXPECT_FALSE(Called("CurSetSho(1)"));

    ClickAt(85003, 15);
    EXPECT_TRUE(Made().empty()) << "the print row only reports to the logger";
    Click(85226, 0);
    Click(85101, 0);
    EXPECT_TRUE(Acts().empty());
}

}  // namespace

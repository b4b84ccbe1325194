// Space 10's coins: the pile, the candle box and the slot machine's plays, reels and prizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Clicks, timers and frames go straight to the space's rules, and the tests read back story bytes,
// shown objects and recorded calls. Coins counted in 100028 go into the slot, which counts plays
// in 100099. The handle then sets whether a win is due (100095) and its symbol (100103), the reels
// leave their stops in 100089-100091, and the frame watch pays by those three stops. A stop byte
// of 99 means that reel has not stopped yet. Since the stages meet in these bytes, a test can set
// them and begin in the middle of a play.
class Space10Slot : public Space10Rules {
protected:
    // Reels left, centre, right: their stop bytes.
    void Stops(int a, int b, int c) { Set(100089, a), Set(100090, b), Set(100091, c); }
};

TEST_F(Space10Slot, ThePileGivesCoinsThreeTimes) {
    // A take is worth four coins plus the draw: 4 + 2 = 6, 4 + 0 = 4 and 4 + 1 = 5, so the count
    // runs 6, 10, 15.
    world.randoms = {2, 0, 1};
    ClickAt(100017, 0);
    EXPECT_EQ(V(100028), 6);
    EXPECT_EQ(V(100064), 1);
    EXPECT_TRUE(world.Shown(100017, 0));
    EXPECT_EQ(At("ObjPreHid(100017"), -1) << "the first take has no smaller pile to hide";
    EXPECT_TRUE(InBag(5157));
    EXPECT_TRUE(world.HotSpotOn(100017, 1));
    EXPECT_FALSE(world.HotSpotOn(100017, 0));
    EXPECT_EQ(V(100096), 6) << "the coin total, a saved story byte";
    ClickAt(100017, 1);
    EXPECT_TRUE(Called("ObjPreHid(100017,0)"));
    ClickAt(100017, 2);
    EXPECT_EQ(V(100028), 6 + 4 + 5);
    EXPECT_EQ(V(100096), 15);
    EXPECT_FALSE(world.HotSpotOn(100017, 2));
    ClickAt(100017, 2);
    EXPECT_TRUE(Acts().empty()) << "the pile is empty";
}

TEST_F(Space10Slot, TheCandleBoxTakesFourCoinsAtOnceOrNone) {
    struct Case {
        int coins;
        bool held;
        int stageAfter, coinsAfter;
        bool opened, coinsGone;
    };
    const Case cases[] = {{4, true, 4, 0, true, true},  {6, true, 4, 2, true, false},
                          {3, true, 0, 3, false, false}, {5, false, 0, 5, false, false}};
    // The cases share one world, so all that a click can change is put back first. With 6 coins in
    // hand four go in and 2 stay, so 5157 remains in the bag; with exactly 4 the count reaches 0
    // and 5157 leaves it. The hand ends empty even when the box refuses the coins.
    for (const Case& c : cases) {
        Set(100030, 0), Set(100028, c.coins);
        world.objects.at(100011).presentations[0].shown = false;
        world.objects.at(100023).hotSpots[0].enabled = false;
        world.bag = {5157};
        world.held = c.held ? 5157 : 0;
        ClickAt(100011, 0);
        EXPECT_EQ(V(100030), c.stageAfter) << c.coins;
        EXPECT_EQ(V(100028), c.coinsAfter) << c.coins;
        EXPECT_EQ(world.Shown(100011, 0), c.opened) << c.coins;
        EXPECT_EQ(world.HotSpotOn(100023, 0), c.opened) << c.coins;
        EXPECT_EQ(InBag(5157), !c.coinsGone) << c.coins;
        EXPECT_EQ(world.held, 0) << c.coins;
    }
    driver.soundEnd(297, 4097);
    EXPECT_TRUE(world.HotSpotOn(100011, 0));
}

TEST_F(Space10Slot, TheSlotTakesOneCoinAtATime) {
    ClickAt(100015, 0);
    EXPECT_TRUE(Acts().empty()) << "nothing held";
    Set(100028, 2);
    Hold(5157);
    ClickAt(100015, 0);
    EXPECT_EQ(V(100028), 1);
    EXPECT_EQ(V(100099), 1);
    EXPECT_TRUE(world.HotSpotOn(100008, 0));
    EXPECT_FALSE(world.HotSpotOn(100015, 0));
    EXPECT_EQ(world.held, 5157);
    // The click reaches the rule although the slot's hot spot has just gone off, so the second
    // coin can go in without playing the first.
    ClickAt(100015, 0);
    EXPECT_EQ(V(100028), 0);
    EXPECT_EQ(world.held, 0) << "the last coin is in";
}

TEST_F(Space10Slot, TheHandlePaysTheFixedPrizesAtFixedPlays) {
    struct Case {
        int total, play, paid;  // paid: 1 nine, 2 nine and three, 3 all
        int due, symbol;
    };
    const Case cases[] = {
        {8, 1, 0, 1, 3}, {8, 4, 0, 1, 9}, {8, 7, 0, 1, 6}, {8, 8, 0, 1, 9}, {8, 8, 1, 1, 3}, {8, 8, 2, 1, 6},
        {8, 8, 3, 0, 5}, {8, 2, 0, 0, 5},
        {0, 1, 0, 1, 3},  // no coins taken yet: 0 mod 4 + 1 = 1
        {2, 1, 0, 1, 9},  // total 2: win1 is 3, the second win (1) comes before the third (1)
    };
    // With a total of 8 the first win falls on play 8 mod 4 + 1 = 1 and the others on 4 and 7.
    // Play 8 lies past all three, so it makes up for the first prize still unpaid, in the order
    // nine, three, six; once all are paid nothing is due.
    for (const Case& c : cases) {
        Set(100096, c.total);
        Set(100099, c.play), Set(100095, 0), Set(100103, 5);
        // 100093 marks the nine as paid, 100094 the three and 100092 the six. A paid value of 2
        // sets the first two, which leaves symbol 6 for play 8.
        Set(100093, c.paid >= 1), Set(100094, c.paid >= 2), Set(100092, c.paid >= 3);
        world.randoms = {4};
        ClickAt(100008, 0);
        EXPECT_EQ(V(100095), c.due) << c.total << " play " << c.play;
        EXPECT_EQ(V(100103), c.symbol) << c.total << " play " << c.play;
        EXPECT_EQ(Acts().front(), "ObjPreSho(100008,0)");
        EXPECT_TRUE(Called("TimSta(1006,200)"));
    }
}

TEST_F(Space10Slot, AfterALoadTheFixedPrizesComeAtTheSamePlays) {
    world.randoms = {0, 0};
    ClickAt(100017, 0);
    ClickAt(100017, 1);
    // Two draws of 0 give 4 + 4 = 8 coins, the same total as in most rows of the fixed prize test,
    // so the wins belong at plays 1, 4 and 7. The total has to live in a story byte for this to
    // hold after the words are reset.
    ASSERT_EQ(V(100028), 8);
    // A saved game loaded by a program started afresh: the story variables come from the save,
    // the unit's own words start again.
    space10::ResetWords();
    const int plays[] = {1, 4, 7};
    const int symbols[] = {3, 9, 6};
    for (int k = 0; k < 3; ++k) {
        Set(100099, plays[k]), Set(100095, 0), Set(100103, 5);
        world.randoms = {4};
        ClickAt(100008, 0);
        EXPECT_EQ(V(100095), 1) << "play " << plays[k];
        EXPECT_EQ(V(100103), symbols[k]) << "play " << plays[k];
    }
}

TEST_F(Space10Slot, ReelsSpeedUpStopAndRunOnToTheDueSymbol) {
    // The draw is added to a base of 1000, which gives the 1300 of timer 1025.
    world.randoms = {300};
    driver.timer(1005);
    EXPECT_TRUE(world.Shown(100005, 0));
    EXPECT_TRUE(Called("ObjPreUnPauAni(100005,2)"));
    EXPECT_TRUE(Called("TimSta(1025,1300)"));
    EXPECT_EQ(V(100087), 0);
    driver.timer(1025);
    driver.timer(1025);
    EXPECT_EQ(V(100087), 2);
    EXPECT_TRUE(world.Shown(100005, 2));
    EXPECT_FALSE(world.Shown(100005, 1));

    // No win due: it stops where it is.
    world.pausedFrames[100005] = 4;
    driver.timer(1025);
    EXPECT_EQ(V(100090), 4);
    EXPECT_FALSE(world.timers.count(1025));
    // A win due on another symbol: it runs on until the frame watch sees that symbol.
    Set(100095, 1), Set(100103, 7);
    // The reel's paused frame is still 4 while symbol 7 is due, so the stop byte goes back to 99
    // and 100100 hands the reel over to the frame watch. Without the 99 the tray could pay on a
    // reel that is still turning.
    driver.timer(1025);
    EXPECT_EQ(V(100090), 99);
    EXPECT_EQ(V(100100), 1);
    Stand(109611);
    Frame();
    EXPECT_TRUE(Called("ObjPreUnPauAni(100005,2)"));
    // The first frame saw 4 and let the reel run again; now that it shows the due 7, the watch
    // records the stop and clears 100100.
    world.pausedFrames[100005] = 7;
    Frame();
    EXPECT_EQ(V(100090), 7);
    EXPECT_EQ(V(100100), 0);
}

TEST_F(Space10Slot, TheTrayPaysByTheThreeSymbols) {
    struct Case {
        int a, b, c;
        int paid;  // bytes 100092-100094 and 100021 set
        const char* shown;  // the object shown, "" none
        bool slotOpen;
    };
    const Case cases[] = {{6, 6, 6, 0, "100020", false}, {6, 6, 6, 1, "", true},     {9, 9, 9, 0, "100018", false},
                          {3, 3, 3, 0, "100019", false}, {3, 3, 3, 1, "100021", false}, {5, 5, 5, 0, "100021", false},
                          {5, 5, 5, 1, "", true},        {1, 2, 3, 0, "", true},      {2, 2, 3, 0, "100007", true}};
    Stand(109611);
    for (const Case& c : cases) {
        // 100095 starts at 1 so that the end of the loop can tell the outcomes apart: three alike
        // use up the due win, while other stops leave it for a later play.
        Set(100092, c.paid), Set(100093, c.paid), Set(100094, c.paid), Set(100021, c.paid), Set(100095, 1);
        // Prizes shown by an earlier row are hidden again, or they would satisfy the check of a
        // later one.
        for (int prize : {100020, 100018, 100019, 100021, 100007, 100015})
            for (auto& p : world.objects.at(prize).presentations) p.shown = false;
        world.objects.at(100015).hotSpots[0].enabled = false;
        Stops(c.a, c.b, c.c);
        Frame();
        const std::string shown = c.shown;
        if (!shown.empty()) {
            EXPECT_TRUE(world.Shown(std::stoi(shown), 0)) << c.a << c.b << c.c << " " << c.paid;
        }
        // A prize for three alike keeps the slot shut until it is taken. The one for 2, 2, 3
        // leaves it open, as does a row that pays nothing.
        EXPECT_EQ(world.HotSpotOn(100015, 0), c.slotOpen) << c.a << c.b << c.c << " " << c.paid;
        // The stops return to 99 once they are judged, so the next frame does not pay the same
        // play again.
        EXPECT_EQ(V(100089), 99);
        EXPECT_EQ(V(100091), 99);
        EXPECT_EQ(Called("SouPla(304,1)"), c.a == c.b && c.b == c.c);
        EXPECT_EQ(V(100095), c.a == c.b && c.b == c.c ? 0 : 1);
    }
    // A reel still running: nothing is paid.
    Stops(6, 99, 6);
    Frame();
    EXPECT_TRUE(Acts().empty());
    // Away from the machine's page the watch does not run.
    Stops(6, 6, 6);
    Stand(100402);
    Frame();
    EXPECT_EQ(V(100089), 6);
}

TEST_F(Space10Slot, PrizesAreTakenFromTheTray) {
    // With 304, the sound of three alike, still playing, taking the prize has to stop it before
    // the pick-up sound.
    world.soundsPlaying = {304};
    ClickAt(100020, 0);
    EXPECT_EQ(Acts(), (Calls{"SouSto(304,4096)", "SouPla(219,1)", "ObjPreHid(100020)", "ObjSetAccOff(100020)",
                             "ObjSetAccOn(100015)", "BagAdd(5158,1)"}));
    ClickAt(100018, 0);
    EXPECT_TRUE(InBag(5116));
    Stand(109611);
    ClickAt(100019, 0);
    EXPECT_TRUE(Called("LocSetAct(109910)"));
    ClickAt(100019, 2);
    EXPECT_TRUE(InBag(5075));
    EXPECT_FALSE(world.HotSpotOn(100019, 1));

    Set(100028, 3), Set(100021, 1);
    world.randoms = {7};
    ClickAt(100021, 0);
    // The draw counts as it is here, without the pile's four: 3 + 7 = 10. The saved total 100096
    // follows the coin count, so this prize also moves the plays at which the fixed wins fall.
    EXPECT_EQ(V(100028), 10);
    EXPECT_EQ(V(100021), 0);
    EXPECT_EQ(V(100096), 10);
    ClickAt(100007, 0);
    // The prize for two alike is a single coin, 10 + 1 = 11.
    EXPECT_EQ(V(100028), 11);
    EXPECT_TRUE(world.HotSpotOn(100015, 0));
    EXPECT_FALSE(world.HotSpotOn(100007, 0));
}

TEST_F(Space10Slot, TheCandleIsLookedAtAndTaken) {
    ClickAt(100023, 0);
    EXPECT_TRUE(InBag(5097));
    EXPECT_TRUE(world.HotSpotOn(100023, 1) && world.HotSpotOn(100023, 2));
    EXPECT_FALSE(world.HotSpotOn(100023, 0));
    ClickAt(100023, 1);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1401309)"));
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400910)"));
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1401109)"));
    EXPECT_TRUE(world.HotSpotOn(105020, 0));
}

}  // namespace

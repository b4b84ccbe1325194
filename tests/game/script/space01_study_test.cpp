// The study pages of space 1: the code panel, the cigar slot, the photo wall, the locked
// drawers and the boxes that hand out objects.
#include "space01_fixture.h"

namespace {

using Space01Study = Space01Rules;

TEST_F(Space01Study, TheCodePanelOpensDrawerOneOnTheLastFivePressesReading01234) {
    struct Case {
        std::vector<int> presses;
        const char* stored;
        bool opens;
    };
    // The text keeps the last five presses: a press is appended and the oldest character drops
    // out. From 00000, the presses 3, 0, 1, 2, 3, 4 run through 00003, 00030, 00301, 03012 and
    // 30123 to 01234, so a wrong first press does no harm. A doubled 3 pushes the 0 out and leaves
    // 12334, which keeps the drawer shut.
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, "01234", true},
        {{3, 0, 1, 2, 3, 4}, "01234", true},
        {{0, 1, 2, 3, 3, 4}, "12334", false},
        {{4, 3, 2, 1, 0}, "43210", false},
        {{1}, "00001", false},
    };
    for (const Case& c : cases) {
        // Text, timers and 10028 outlive a case, so they are put back by hand; otherwise an
        // opening in one case would still show in the next.
        world.variables[10092].text = "00000";
        world.timers.clear();
        Set(10028, 0);
        for (int button : c.presses) ClickAt(15044, button);
        EXPECT_EQ(world.variables[10092].text, c.stored);
        EXPECT_EQ(V(10028), c.opens ? 1 : 0) << c.stored;
        EXPECT_EQ(world.timers.count(102), c.opens ? 1u : 0u) << c.stored;
        if (c.opens) {
            EXPECT_EQ(V(10027), 1);
            EXPECT_EQ(V(10079), 10302);
            EXPECT_EQ(Active(), 12010);
            EXPECT_TRUE(Called("ObjPreSetPos(5001,0,-1582.75,285.856,-196.856)"));
        }
    }
}

TEST_F(Space01Study, TheSlotGivesBackWhatLayInItAndClosesOnTheRightCigar) {
    struct Step {
        int held;  // 0: by hand
        int slotAfter;
        int picture;  // of 15047 shown after, -1 none
        std::vector<int> bagAfter;
    };
    world.bag = {5105, 5106, 5107, 5108};
    // The steps run on one world, so their order counts. A cigar put into a full slot sends the
    // one inside to the end of the bag: after 5105 and then 5108 the bag reads 5106, 5107, 5105.
    // Slot value and picture differ for 5106 (3 and 5) and 5107 (5 and 3), so they are listed
    // apart.
    const Step steps[] = {
        {5105, 2, 2, {5106, 5107, 5108}},
        {5108, 4, 4, {5106, 5107, 5105}},
        {0, 0, -1, {5106, 5107, 5105, 5108}},
        {5106, 3, 5, {5107, 5105, 5108}},
        {5107, 5, 3, {5105, 5108, 5106}},
    };
    for (const Step& s : steps) {
        if (s.held) Hold(s.held);
        Click(15047, 2);
        EXPECT_EQ(V(10032), s.slotAfter) << s.held;
        // Going through pictures 1 to 5 catches an old one left showing; -1 matches none of them,
        // so the emptied slot must show nothing.
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(world.Shown(15047, p), p == s.picture) << s.held << " picture " << p;
        EXPECT_EQ(world.bag, s.bagAfter) << s.held;
    }
    // The right cigar unlocks and opens drawer 4.
    EXPECT_EQ(V(10031), 1);
    EXPECT_EQ(V(10027), 4);
    EXPECT_TRUE(world.timers.count(102));
    EXPECT_TRUE(world.HotSpotOn(15043, 11));
    EXPECT_FALSE(world.HotSpotOn(15043, 7));
    EXPECT_FALSE(world.HotSpotOn(15047, 2));
}

TEST_F(Space01Study, LockedDrawersCreakButDrawerThreeTakesItsObject) {
    struct Case {
        int param, held;
        bool creaks;
        int unlocked;  // variable set to 1, 0 for none
    };
    const Case cases[] = {
        {4, 0, true, 0}, {5, 5109, true, 0}, {7, 5085, true, 0},
        {6, 5085, false, 0}, {6, 0, true, 0}, {6, 5109, false, 10030},
    };
    for (const Case& c : cases) {
        // With held 0 the case relies on the click before having emptied the hand: drawer 3 creaks
        // for the bare hand but not for object 5085.
        if (c.held) Hold(c.held);
        Click(15043, c.param);
        EXPECT_EQ(Called("SouPla(10005,1)"), c.creaks) << c.param << " " << c.held;
        if (c.unlocked) {
            EXPECT_EQ(V(c.unlocked), 1);
            EXPECT_EQ(V(10027), 3);
            EXPECT_TRUE(world.HotSpotOn(15043, 10));
        }
    }
    // An unlocked drawer opens through timer 102.
    world.timers.clear();
    // The timers were emptied first, so timer 102 below can come from this click alone and not
    // from drawer 3.
    Click(15043, 9);
    EXPECT_EQ(V(10027), 2);
    EXPECT_TRUE(world.timers.count(102));
}

TEST_F(Space01Study, ThePhotoPairLeadsToTheStampPageUntilTheStampWasUsed) {
    Set(49, 0);  // the global space's
    Click(15045, 2);
    EXPECT_EQ(Active(), 12016);
    EXPECT_EQ(V(10079), 12014);
    Click(15045, 10);  // nothing held
    EXPECT_EQ(V(49), 0);
    // The same click with 5121 in hand sets 49 and also unlocks drawer 2, through 10029 and 10027.
    Hold(5121);
    Click(15045, 10);
    EXPECT_EQ(V(49), 1);
    EXPECT_EQ(V(10029), 1);
    EXPECT_EQ(V(10027), 2);
    EXPECT_EQ(V(10046), 1);
    EXPECT_EQ(Active(), 12021);
    Click(15045, 7);
    EXPECT_EQ(Active(), 12021);
    Click(15045, 5);
    EXPECT_EQ(Active(), 12019);
    EXPECT_EQ(V(10046), 0);
}

TEST_F(Space01Study, ThePapersOfTheDrawersMoveTheirHotSpotsOnAndAddTheirTopics) {
    struct Case {
        int param, viewState, on;
        std::vector<int> offs;
        size_t topics;
    };
    // The order matters: param 11 turns hot spot 1 on, and param 12 turns it off again in favour
    // of 2.
    const Case cases[] = {
        {11, 2, 1, {0}, 0}, {12, 2, 2, {1}, 2}, {22, 4, 6, {4, 5}, 2},
        {32, 6, 12, {11}, 6}, {42, 7, 15, {14}, 0},
    };
    for (const Case& c : cases) {
        Set(10046, 0);
        Click(15042, c.param);
        EXPECT_EQ(V(10046), c.viewState) << c.param;
        EXPECT_TRUE(world.HotSpotOn(15042, c.on)) << c.param;
        for (int off : c.offs) EXPECT_FALSE(world.HotSpotOn(15042, off)) << c.param;
        size_t topics = 0;
        // Searching back from position 0 can match only at the start of the call, so this counts
        // calls with the prefix. Made() has to cover the latest click alone, since param 42
        // expects 0 right after the 6 topics of param 32.
        for (const std::string& call : Made()) topics += call.rfind("ChoSetIdActOn(1400,", 0) == 0;
        EXPECT_EQ(topics, c.topics) << c.param;
    }
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), "ChoSetIdActOn(1400,1401499)"), 1);
    // The videotape comes out of drawer 2 with its first paper.
    Click(15042, 21);
    EXPECT_TRUE(InBag(5076));
}

TEST_F(Space01Study, TheBoxesHandOutTheirFirstObjectAndLeaveTheRestToTheirTimers) {
    // A leftover count of 4 proves that the click itself sets gHandOut to 1, the value from which
    // the timer goes on.
    space01::gHandOut = 4;
    Click(15048, 2);
    EXPECT_TRUE(InBag(5104));
    EXPECT_EQ(V(10033), 1);
    EXPECT_TRUE(world.timers.count(104));
    EXPECT_EQ(space01::gHandOut, 1);
    EXPECT_FALSE(world.HotSpotOn(15125, 0));
    // Opened again it shows itself empty.
    Click(15048, 1);
    EXPECT_TRUE(world.Shown(15048, 8));
    EXPECT_FALSE(world.HotSpotOn(15048, 2));

    space01::gHandOut = 3;
    Click(15046, 0);
    EXPECT_TRUE(InBag(5109));
    EXPECT_TRUE(world.timers.count(106));
    EXPECT_EQ(space01::gHandOut, 1);
    // The cupboard: the flour and the cinnamon once each.
    Click(15056, 1);
    EXPECT_TRUE(world.HotSpotOn(15056, 2) && world.HotSpotOn(15056, 3));
    EXPECT_EQ(V(10046), 10);
    Click(15056, 2);
    Click(15056, 3);
    EXPECT_TRUE(InBag(5091) && InBag(5093));
    Click(15056, 1);
    EXPECT_TRUE(world.Shown(15056, 1) && world.Shown(15056, 3));
}

}  // namespace

// Space 1's page puzzles: the six-tile board (hover pick and drags), the compartment cabinet's
// wheels and rows, and the sound machine's phases.
#include "space01_fixture.h"

namespace {

class Space01Tiles : public Space01Rules {
protected:
    static constexpr int kBoard = 15082, kLaid = 15084;
    void SetUp() override {
        Space01Rules::SetUp();
        ClickAt(15086, 0);  // the board opens
    }
    int SlotY(int j) const { return 54 + 90 * j; }
    int TileX(int t) { return world.Find(kLaid)->presentations.at(t).imageX; }
    int TileY(int t) { return world.Find(kLaid)->presentations.at(t).imageY; }
    // Picks tile t by hovering 10 pixels inside its corner, carries it and drops its corner at (left, top).
    void Move(int t, int left, int top) {
        const int x = TileX(t) + 10, y = TileY(t) + 10;
        EXPECT_EQ(driver.hover(kBoard, 6, x, y), 0);
        ASSERT_TRUE(world.HotSpotOn(kBoard, t)) << "tile " << t << " not under the pointer";
        EXPECT_EQ(driver.drag(kBoard, t, 1, 0, x, y), 0);
        EXPECT_EQ(driver.drag(kBoard, t, 3, 0, left + 5, top + 5), 0);
        mark = world.log.size();
        EXPECT_EQ(driver.drag(kBoard, t, 2, 0, left + 10, top + 10), 0);
    }
    std::vector<long long> Slots() const {
        std::vector<long long> v;
        for (int j = 0; j < 6; ++j) v.push_back(V(10036 + j));
        return v;
    }
};

TEST_F(Space01Tiles, TheHoverSwitchesOnTheHotSpotOfTheTileUnderThePointerOnly) {
    struct Case {
        int x, y;
        int on;  // the board hot spot left on
    };
    const Case cases[] = {{30, 64, 0}, {219, 85, 0}, {220, 64, 6}, {30, 86, 6}, {20, 64, 6}, {30, 154, 1}, {100, 520, 5}};
    for (const Case& c : cases) {
        driver.hover(15125, 0, c.x, c.y);
        for (int k = 0; k <= 6; ++k) EXPECT_EQ(world.HotSpotOn(kBoard, k), k == c.on) << c.x << "," << c.y << " #" << k;
        EXPECT_TRUE(world.HotSpotOn(15125, 0));
    }
    driver.hover(kBoard, 6, 30, 154);
    EXPECT_EQ(space01::gGrabX, -10);
    EXPECT_EQ(space01::gGrabY, -10);
}

TEST_F(Space01Tiles, ReversingTheTilesUnlocksEachRowAndClosesTheBoard) {
    EXPECT_EQ(Slots(), (std::vector<long long>{1, 2, 3, 4, 5, 6}));
    for (int pair = 0; pair < 3; ++pair) {
        const int low = pair, high = 5 - pair;  // tile `high` lies in slot `high`
        Move(high, 400, 300);                 // aside: no slot near
        EXPECT_EQ(V(10036 + high), 0);
        Move(low, 20, SlotY(high));           // the low tile into the high slot
        EXPECT_TRUE(Called("SouPla(10589,1)"));
        EXPECT_TRUE(world.HotSpotOn(15088, high));
        Move(high, 25, SlotY(low) + 3);       // near enough: snapped to the slot
        EXPECT_EQ(TileX(high), 20);
        EXPECT_EQ(TileY(high), SlotY(low));
        EXPECT_TRUE(world.HotSpotOn(15088, low));
    }
    EXPECT_EQ(Slots(), (std::vector<long long>{6, 5, 4, 3, 2, 1}));
    EXPECT_FALSE(world.Shown(kBoard, 0));
    for (int t = 0; t < 6; ++t) EXPECT_FALSE(world.Shown(kLaid, t));
    for (int k = 0; k <= 6; ++k) EXPECT_FALSE(world.HotSpotOn(kBoard, k));
    EXPECT_EQ(space01::selection, -1);
    // Solved, the hover switches nothing any more.
    mark = world.log.size();
    driver.hover(15088, 0, 30, 64);
    EXPECT_EQ(Acts(), std::vector<std::string>{});
}

TEST_F(Space01Tiles, ADropFindsTheFirstSlotWithinItsBandsAndOnlyAnEmptyOneTakesTheTile) {
    struct Case {
        int left, top;
        int slot;  // that takes the tile, -1 none
        int x, y;  // where the tile ends
    };
    // Tile 5 leaves slot 5; slots 0-4 stay full.
    const Case cases[] = {
        {219, SlotY(5), 5, 20, SlotY(5)},
        {220, SlotY(5), -1, 220, SlotY(5)},
        {20, SlotY(5) - 31, 5, 20, SlotY(5)},
        {20, SlotY(5) + 32, -1, 20, SlotY(5) + 32},
        {-179, SlotY(5) + 31, 5, 20, SlotY(5)},
        {20, SlotY(2) + 10, -1, 240, SlotY(2)},  // an occupied slot: beside it
    };
    for (const Case& c : cases) {
        Move(5, c.left, c.top);
        EXPECT_EQ(TileX(5), c.x) << c.left << "," << c.top;
        EXPECT_EQ(TileY(5), c.y) << c.left << "," << c.top;
        EXPECT_EQ(V(10041), c.slot == 5 ? 6 : 0) << c.left << "," << c.top;
        EXPECT_TRUE(world.Shown(kLaid, 5));
        EXPECT_FALSE(world.Shown(15083, 5));
    }
    // A wrong tile locks the row; lifting the right one out does not.
    Move(5, 20, SlotY(5));
    Move(0, 400, 100);
    Move(5, 20, SlotY(0));
    EXPECT_TRUE(world.HotSpotOn(15088, 0));
    Move(5, 400, 300);
    EXPECT_TRUE(world.HotSpotOn(15088, 0));
    Move(0, 20, SlotY(0));
    EXPECT_FALSE(world.HotSpotOn(15088, 0));
}

TEST_F(Space01Tiles, TheBoardOpensOnceAndUnlockedDrawersOpenTheirPages) {
    EXPECT_FALSE(world.HotSpotOn(15086, 0));
    EXPECT_TRUE(world.Shown(kBoard, 0));
    Click(15088, 3);
    EXPECT_EQ(Active(), 12047);
    EXPECT_EQ(V(10046), 11);
    EXPECT_EQ(V(10079), 12044);
    Click(15085, 6);
    EXPECT_TRUE(InBag(5071));
    EXPECT_TRUE(world.Shown(15088, 3));
    // Hot spot 6 and any index beyond the tiles carry nothing.
    mark = world.log.size();
    driver.drag(kBoard, 6, 1, 0, 30, 64);
    EXPECT_EQ(Made(), std::vector<std::string>{});
}

using Space01Cabinet = Space01Rules;

TEST_F(Space01Cabinet, TheWheelsTurnRoundAndTheCodeWithRowOneOpensTheFirstPair) {
    struct Press {
        int button;
        int wheels[4];
    };
    const Press presses[] = {
        {4, {9, 9, 1, 5}}, {0, {0, 9, 1, 5}}, {0, {1, 9, 1, 5}}, {1, {1, 0, 1, 5}}, {1, {1, 1, 1, 5}},
        {1, {1, 2, 1, 5}}, {2, {1, 2, 2, 5}}, {7, {1, 2, 2, 4}}, {7, {1, 2, 2, 3}}, {7, {1, 2, 2, 2}},
    };
    for (const Press& p : presses) {
        Click(15097, p.button);
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(space01::gWheels[w], p.wheels[w]);
            EXPECT_TRUE(world.Shown(15097, 10 * w + p.wheels[w])) << w;
        }
        EXPECT_EQ(V(10101), 0);
    }
    Click(15097, 7);
    EXPECT_TRUE(Called("SouPla(10589,1)"));
    EXPECT_EQ(V(10101), 1);
    Click(15097, 3);  // turned away again: stays set
    EXPECT_EQ(V(10101), 1);

    // Compartment 1 creaks until row 1 is at its third position.
    Click(15096, 1);
    EXPECT_TRUE(Called("SouPla(10005,1)"));
    Click(15096, 32);
    EXPECT_EQ(V(10102), 1);
    EXPECT_TRUE(world.Shown(15096, 2));
    Click(15096, 1);
    EXPECT_EQ(Active(), 12067);
    EXPECT_EQ(V(10046), 15);
    Click(15098, 0);
    EXPECT_TRUE(InBag(5050));
    EXPECT_EQ(Active(), 12071);
    Click(15096, 1);
    EXPECT_EQ(Active(), 12071);
    // Row 1 moved on: locked again. The way to the panel from a compartment page.
    Click(15096, 33);
    EXPECT_EQ(V(10102), 0);
    Click(15096, 3);
    EXPECT_TRUE(Called("SouPla(10005,1)"));
    Set(10046, 15);
    Click(15096, 11);
    EXPECT_TRUE(Called("SouPla(10583,1)"));
    EXPECT_EQ(V(10046), 0);
    EXPECT_EQ(Active(), 12076);
    // Row 2 at its first position opens the second pair.
    Click(15096, 40);
    EXPECT_EQ(V(10103), 1);
    Click(15096, 4);
    EXPECT_EQ(Active(), 12070);
    Click(15096, 2);
    EXPECT_EQ(Active(), 12069);
}

class Space01Machine : public Space01Rules {
protected:
    void Press(int p) { Click(15106, p); }
};

TEST_F(Space01Machine, AnEffectAnswersByThePhase) {
    struct Case {
        int phase;
        std::vector<int> presses;  // buttons 1-4, knob positions 5-9
        const char* answer;        // the last call of the answer, "" for none
        int phaseAfter;
    };
    const Case cases[] = {
        {1, {3}, "SedSta(111531)", 1},          {1, {3, 6}, "SedSta(111533)", 1},
        {1, {3, 5}, "SedSta(111531)", 1},       {1, {2, 9}, "SedSta(111521)", 1},
        {2, {3, 6}, "SouPla(10548,1)", 2},      {2, {3, 9}, "", 2},
        {2, {1, 7}, "SedSta(10556)", 2},        {2, {4, 8}, "SouPla(10555,1)", 2},
        {3, {2}, "SouPla(10559,1)", 4},         {4, {2}, "SouPla(10560,1)", 5},
        {5, {2}, "", 5},                        {0, {1, 5}, "", 0},
    };
    for (const Case& c : cases) {
        Set(10068, c.phase);
        Set(10066, 0);
        for (int p : c.presses) {
            world.soundsPlaying.clear();
            Press(p);
        }
        EXPECT_EQ(V(10068), c.phaseAfter) << c.phase;
        const std::vector<std::string> acts = Acts();
        ASSERT_FALSE(acts.empty());
        const std::string last = acts[acts.size() - 2];  // before the put back
        if (*c.answer) { EXPECT_TRUE(Called(c.answer)) << c.phase << " " << c.answer; }
        else EXPECT_EQ(last, "TimSta(113,3000)") << c.phase;  // nothing after the timer
        EXPECT_TRUE(world.timers.count(113));
    }
}

TEST_F(Space01Machine, KnobAndButtonsWaitForTheEffectAndEachCloseLowersTheStageToZero) {
    Set(10068, 2);
    Press(7);  // the knob before any button: its sound only
    EXPECT_EQ(Acts(), (std::vector<std::string>{"SouPla(342,1)", "ObjPreHid(15106,5,9)", "ObjPreSho(15106,7)",
                                                "VarSetByte(10067,4)", "TimSta(113,3000)", "BagResObj()"}));
    Press(3);
    EXPECT_EQ(V(10066), 3);
    EXPECT_EQ(V(10067), 1);
    EXPECT_TRUE(world.Shown(15106, 3) && world.Shown(15106, 5));
    // The effect still plays: nothing.
    Press(8);
    EXPECT_EQ(Acts(), std::vector<std::string>{"BagResObj()"});
    world.soundsPlaying.clear();
    Press(8);
    EXPECT_TRUE(Called("SouPla(385,1)"));
    EXPECT_EQ(V(10067), 5);

    Set(10065, 1);
    for (int close = 0; close < 2; ++close) {
        Press(0);
        EXPECT_TRUE(Called("ActorBlocked(5001,0)"));
        EXPECT_TRUE(Called("TimSto(113)"));
    }
    EXPECT_EQ(V(10065), 0);
}

}  // namespace

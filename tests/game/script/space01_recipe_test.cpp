// The kitchen's pie on space 1: the solution as one scenario, then the steps taken in the wrong
// order or with the wrong object, which change nothing.
#include "space01_fixture.h"

namespace {

class Space01Recipe : public Space01Rules {
protected:
    static constexpr int kWorktop = 15038, kTable = 15039;
    void Use(int object, int index, int held) {
        Hold(held);
        ClickAt(object, index);
        EXPECT_EQ(world.held, 0);
    }
};

TEST_F(Space01Recipe, TheSolutionBakesThePieAndClosesBothPages) {
    // 1. The sideboard and its two compartments.
    ClickAt(kWorktop, 2);
    EXPECT_TRUE(world.Shown(kWorktop, 0));
    EXPECT_TRUE(world.HotSpotOn(kWorktop, 3));
    EXPECT_TRUE(world.HotSpotOn(kWorktop, 4));
    ClickAt(kWorktop, 4);
    EXPECT_EQ(V(10009), 1);
    EXPECT_TRUE(world.Shown(kWorktop, 3));
    EXPECT_TRUE(world.Shown(kTable, 0));
    EXPECT_TRUE(world.HotSpotOn(kTable, 7));
    ClickAt(kWorktop, 3);
    EXPECT_EQ(V(10010), 1);
    EXPECT_TRUE(world.Shown(kWorktop, 1));
    EXPECT_TRUE(InBag(5086) && InBag(5088));
    // 2. The oven: opening it closes the sideboard; the empty dish goes to page 12005.
    ClickAt(kWorktop, 7);
    EXPECT_EQ(V(10011), 23);
    EXPECT_FALSE(world.Shown(kWorktop, 1));
    EXPECT_TRUE(world.HotSpotOn(kWorktop, 2));
    ClickAt(kWorktop, 9);
    EXPECT_EQ(V(10011), 12);
    EXPECT_TRUE(world.Shown(kTable, 1));
    EXPECT_TRUE(world.HotSpotOn(kTable, 4));
    // 3. The butter greases the dish and stays in the bag.
    world.bag.push_back(5092);
    Use(kTable, 4, 5092);
    EXPECT_EQ(V(10014), 1);
    EXPECT_TRUE(InBag(5092));
    // 4. Fruit and lemon into the mixing bowl; the lemon's animation end frees the bowl.
    Use(kTable, 7, 5094);
    EXPECT_EQ(V(10012), 1);
    Use(kTable, 7, 5095);
    EXPECT_EQ(V(10012), 2);
    EXPECT_FALSE(InBag(5094) || InBag(5095));
    world.Find(kTable)->hotSpots.at(7).enabled = false;
    world.Find(kTable)->hotSpots.at(6).enabled = true;
    // 5. The bowl by hand: the filling goes to page 12004.
    ClickAt(kTable, 6);
    EXPECT_EQ(V(10013), 5);
    EXPECT_EQ(Active(), 12004);
    // 6. Cinnamon, caster sugar, a spoon.
    Use(kWorktop, 13, 5093);
    EXPECT_EQ(V(10013), 7);
    Use(kWorktop, 13, 5079);
    EXPECT_EQ(V(10013), 8);
    Use(kWorktop, 13, 5087);
    EXPECT_EQ(V(10013), 9);
    EXPECT_TRUE(world.HotSpotOn(kWorktop, 12));
    // 7. The filling into the greased dish starts the crumble.
    ClickAt(kWorktop, 12);
    EXPECT_EQ(V(10015), 1);
    EXPECT_TRUE(world.Shown(kTable, 3));
    // 8. Brown sugar, flour and butter, then a spoon.
    Use(kTable, 7, 5088);  // a spoon before the third ingredient does nothing
    EXPECT_FALSE(world.HotSpotOn(kTable, 3));
    for (int ingredient : {5091, 5092, 5080}) Use(kTable, 7, ingredient);
    EXPECT_EQ(V(10015), 4);
    EXPECT_FALSE(InBag(5092));
    EXPECT_TRUE(world.Shown(kTable, 7));
    Use(kTable, 7, 5088);
    EXPECT_TRUE(world.HotSpotOn(kTable, 3));
    EXPECT_TRUE(world.Shown(kTable, 4));
    // 9. The dish into the oven, 10. switched on; the timer finishes the baking.
    ClickAt(kTable, 3);
    EXPECT_EQ(V(10011), 13);
    EXPECT_TRUE(world.HotSpotOn(kWorktop, 11));
    ClickAt(kWorktop, 11);
    EXPECT_EQ(V(10019), 1);
    EXPECT_TRUE(world.timers.count(112));
    Set(10011, 16);  // what the timer rule leaves
    world.Find(kWorktop)->hotSpots.at(7).enabled = true;
    // 11. Open, take the pie.
    ClickAt(kWorktop, 7);
    EXPECT_EQ(V(10011), 17);
    ClickAt(kWorktop, 9);
    EXPECT_EQ(V(10011), 100);
    EXPECT_TRUE(InBag(5096));
    EXPECT_TRUE(Called("AccSetOff(10043)"));
    EXPECT_EQ(Active(), 10203);
    for (int object : {kWorktop, kTable})
        for (size_t k = 0; k < world.Find(object)->hotSpots.size(); ++k)
            EXPECT_FALSE(world.HotSpotOn(object, static_cast<int>(k))) << object << "#" << k;
    EXPECT_EQ(V(10020), 0);
}

TEST_F(Space01Recipe, OutOfOrderStepsAndWrongObjectsChangeNothing) {
    struct Case {
        const char* what;
        int object, index, held;
        int variable;  // whose value must stay
        long long before;
    };
    const Case cases[] = {
        {"a spoon on the unseasoned filling", kWorktop, 13, 5087, 10013, 7},
        {"caster sugar twice", kWorktop, 13, 5079, 10013, 6},
        {"the filling into an ungreased dish", kWorktop, 12, 0, 10015, 0},
        {"the lemon before the fruit", kTable, 7, 5095, 10012, 0},
        {"brown sugar before the crumble started", kTable, 7, 5080, 10015, 0},
        {"the bowl by hand before the upper compartment", kTable, 6, 0, 10013, 0},
        {"the oven's use spot", kWorktop, 10, 0, 10011, 12},
        {"butter on the dish from the oven spot", kWorktop, 10, 5092, 10011, 12},
    };
    for (const Case& c : cases) {
        Set(c.variable, c.before);
        if (c.held) Hold(c.held);
        ClickAt(c.object, c.index);
        EXPECT_EQ(V(c.variable), c.before) << c.what;
        EXPECT_EQ(world.held, 0) << c.what;
    }
    // A crumble ingredient used twice counts once.
    Set(10015, 1);
    Use(kTable, 7, 5091);
    Use(kTable, 7, 5091);
    EXPECT_EQ(V(10015), 2);
}

TEST_F(Space01Recipe, SideboardAndOvenAreNeverOpenTogether) {
    struct Case {
        int ovenBefore, ovenAfter;
    };
    for (const Case& c : {Case{12, 11}, Case{17, 16}, Case{23, 0}, Case{11, 11}, Case{100, 100}}) {
        Set(10011, c.ovenBefore);
        ClickAt(kWorktop, 2);
        EXPECT_EQ(V(10011), c.ovenAfter) << c.ovenBefore;
        EXPECT_FALSE(world.HotSpotOn(kWorktop, 2));
        EXPECT_TRUE(world.HotSpotOn(kWorktop, 7)) << c.ovenBefore;
    }
    // Opening the oven hides the open sideboard.
    world.Find(kWorktop)->presentations.at(2).shown = true;
    Set(10011, 11);
    ClickAt(kWorktop, 7);
    EXPECT_EQ(V(10011), 12);
    EXPECT_FALSE(world.Shown(kWorktop, 2));
    EXPECT_TRUE(world.Shown(kWorktop, 12));
    EXPECT_TRUE(world.HotSpotOn(kWorktop, 10));
    // The tin on the bowl only marks the story.
    Hold(5085);
    ClickAt(kTable, 7);
    EXPECT_EQ(V(10020), 1);
    EXPECT_TRUE(InBag(5085));
}

}  // namespace

namespace {

TEST_F(Space01Recipe, ThePagesStartWithOnlyTheirFirstHotSpotsOn) {
    struct Case {
        int object;
        std::vector<int> on;
        size_t count;
    };
    const Case cases[] = {{kWorktop, {0, 1, 2, 7}, 15}, {kTable, {0, 1, 2}, 9}};
    for (const Case& c : cases) {
        ASSERT_EQ(world.Find(c.object)->hotSpots.size(), c.count);
        for (size_t k = 0; k < c.count; ++k) {
            const bool on = std::find(c.on.begin(), c.on.end(), static_cast<int>(k)) != c.on.end();
            EXPECT_EQ(world.HotSpotOn(c.object, static_cast<int>(k)), on) << c.object << "#" << k;
        }
    }
}

}  // namespace

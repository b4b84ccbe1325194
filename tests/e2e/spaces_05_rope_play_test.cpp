// Space 5, the roadside restaurant, at its back, played by input: the town's hand-over area there
// (chapter 1's call 51) shows the view of the building's side, where the climbing spot stands.
// The player starts a few steps west of the spot, facing it, with a knife in the bag, as he
// carries it in from the church. Walked into the spot, its icon is offered; the ACTION key turns
// him to the wall and the climb carries him up to the top, which opens the rope's page. Clicked
// with nothing held the rope stays; clicked with the knife held from the bag it is cut (the bag
// it held falls into the kitchen), which the side's view shows too. Leaving the page plays the
// climb back down to the spot, which no longer offers the climb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "e2e/office_play.h"
#include "e2e/restaurant_play.h"

namespace {

using Space05RopeByInputTest = e2e::KitFolderTest;
using namespace e2e::restaurant;

bool CutRopeShown(const e2e::Picture& p) { return e2e::PictureAt(p, 139, 227, "A05S00P02L01"); }
bool CutRopeSeenFromBelow(const e2e::Picture& p) { return e2e::PictureAt(p, 446, 168, "A05S00C02L01"); }

// The middle of the figure's lit grey pixels left of the cut rope's picture in the view (its frame is grey
// too); (-1, -1) when none shows there.
std::pair<double, double> FigureLeftOfTheRope(const e2e::Picture& p) {
    double x = 0, y = 0;
    int n = 0;
    for (int row = 30; row < p.height - 2; ++row)
        for (int column = 2; column < 440; ++column) {
            const uint32_t c = p.At(column, row);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            if (r > 0x50 && g > 0x50 && b > 0x50 && std::abs(r - g) < 0x20 && std::abs(g - b) < 0x20) x += column, y += row, ++n;
        }
    return n ? std::pair{x / n, y / n} : std::pair{-1.0, -1.0};
}

TEST_F(Space05RopeByInputTest, TheClimbReachesTheRopeTheKnifeCutsItAndTheClimbDownEndsAtTheSpotWhichOffersItNoMore) {
    e2e::Player player(folder);
    // On the ground west of the climbing spot, inside the hand-over area, facing east.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "5"},
                              {"BRACKWOOD_START_CALLS", "51"},
                              {"BRACKWOOD_START_BAG", "5131"},
                              {"BRACKWOOD_START_PLACE", "-476 131.32 -451 -90"}}));
    const auto side = [](const e2e::Picture& p) { return Shows(p, "A05S00C02"); };
    const e2e::Picture view = player.LookUntil(side, 300, 10);
    ASSERT_TRUE(side(view)) << "the view of the building's side: " << Seen(view);
    EXPECT_FALSE(CutRopeSeenFromBelow(view)) << "the rope still whole";

    const auto climb = [](const e2e::Picture& p) { return ActionIconShown(p) == "AICON_ACT"; };
    const e2e::Picture spot = e2e::StepUntil(player, "Up", climb, 30);
    ASSERT_TRUE(climb(spot)) << "the climbing spot's icon: " << Seen(spot);
    const auto foot = FigureLeftOfTheRope(spot);

    // The turn to the wall and the climb take the game's time; at the top the rope's page opens.
    player.Press("Space", 3);
    const auto ropePage = [](const e2e::Picture& p) { return Shows(p, "A05S00P02"); };
    const e2e::Picture page = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || ropePage(p); }, 3000, 10);
    ASSERT_TRUE(ropePage(page)) << "the rope's page at the top of the climb: " << Seen(page);
    EXPECT_FALSE(CutRopeShown(page));

    // With nothing held a click on the rope changes nothing.
    player.Click(160, 267);
    EXPECT_FALSE(CutRopeShown(player.Look(30))) << "the rope holds without a blade";
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_131")) << "the knife from the bag";
    const e2e::Picture cut = ClickUntil(player, 160, 267, CutRopeShown);
    ASSERT_TRUE(CutRopeShown(cut)) << "the rope cut: " << Seen(cut);
    ASSERT_TRUE(ropePage(cut));

    // The strip at the page's foot: back in the side's view, which shows the rope cut, while the
    // climb plays back down.
    const e2e::Picture back = ClickUntil(player, 400, 570, side);
    ASSERT_TRUE(side(back)) << "back in the view of the building's side: " << Seen(back);
    EXPECT_TRUE(CutRopeSeenFromBelow(back)) << "the cut rope seen from below";
    // The climb back carries him down, not up out of the hand-over area, which would send the
    // story to the town and its view of the restaurant's back.
    bool elsewhere = false;
    const auto atTheFoot = [&](const e2e::Picture& p) {
        elsewhere = elsewhere || (!p.Empty() && !side(p));
        const auto at = FigureLeftOfTheRope(p);
        return p.Empty() || (std::abs(at.first - foot.first) < 6 && std::abs(at.second - foot.second) < 6);
    };
    const e2e::Picture below = player.LookUntil(atTheFoot, 600 * e2e::Slowdown(), 10);
    ASSERT_TRUE(side(below)) << "still at the restaurant's back after the climb down: " << Seen(below);
    EXPECT_FALSE(elsewhere) << "the climb down stays in the view of the building's side";
    EXPECT_TRUE(atTheFoot(below)) << "down again at the spot";

    // A few steps back and into the spot again: the climb is no longer offered.
    player.Hold("Down", 600);
    bool offered = false;
    for (int step = 0; step < 10 && !offered; ++step) {
        player.Hold("Up", 120);
        offered = climb(player.Look(10));
    }
    EXPECT_FALSE(offered) << "the spot offers the climb no more";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 5) << "at the restaurant";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(50006), 1) << "the rope cut";
    EXPECT_EQ(v.bytes.at(50008), 1) << "the rope cut";
    EXPECT_EQ(v.bytes.at(50029), 2) << "the kitchen door's picture of the bag lying uncut";
    EXPECT_EQ(v.bytes.at(50009), 0) << "down from the climb";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife back in the bag";
}

}  // namespace

// The manor's cellar played by input from the story's start: the player walks from just inside
// the front door across the ground storey to the stair shaft beyond its east wall, down the outer
// ramp to the cellar's landing, west into the cellar and up to the cupboard's area, where the
// view the story shows is the cellar's, with his figure in it, and the action key opens the
// cupboard's page (12026); there the cupboard is opened and the flour and
// the cinnamon for the pie are taken by clicks on their hot spots. The test plays the real
// program in a fresh copy of the generated game folder and reads only the pictures it presents
// and a save made through the game menu.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using CellarPlayTest = e2e::KitFolderTest;

using e2e::LocationShows;
using e2e::PictureAt;

constexpr const char* kCupboard = "A01S04P04";
constexpr const char* kCellarViews[] = {"A01S04C01", "A01S04C02", "A01S04C03", "A01S04C05", "A01S04C06", "A01S04C07"};

// The way is walked by the time the keys are held: he walks 14 units a second (forwards,
// backwards and sideways alike) and turns 100 degrees a second. He keeps facing into the house
// (heading 180) and goes sideways with the strafe keys (A to his left, the shaft's side, D to his
// right) until the last half turn, so that each wall he is walked into lines him up across
// exactly, whatever the time lost between frames; three stretches and the half turn end by time,
// with room to spare (the opening onto the landing is 8 units wider than he is, the mark he must
// face is seen from 9 units of the way).
void WalkDownToTheCupboard(e2e::Player& player) {
    auto walk = [&](const char* key, int milliseconds) {
        player.Hold(key, milliseconds);
        player.Wait(5);
    };
    walk("Down", 1000);  // back against the closed front door's panel, which stops him
    walk("A", 7500);     // along the door to the ground storey's east wall
    walk("Down", 890);   // back along the wall to the middle of its opening onto the shaft's landing
    walk("A", 3500);     // through the opening, across the landing to the shaft's outer wall
    walk("Up", 12500);   // down the outer ramp to the shaft's north end, on the cellar's landing
    walk("D", 6950);     // west through the cellar's opening onto the cupboard's line, 97 units on
    walk("Down", 2600);  // back along that line to 6 units short of the cupboard's area
    walk("Right", 1800); // half a turn: he faces the cupboard
}

TEST_F(CellarPlayTest, TheCupboardsFlourAndCinnamonAreTakenWalkingDownToTheCellarFromTheStart) {
    // Under the thread checker (frames about five times slower) the timed stretches end
    // elsewhere and the view by the cupboards is another room's (A01S07C10), cause not yet found:
    // played in the optimised and the address-checking builds only.
    if (e2e::Slowdown() > 2) GTEST_SKIP() << "the cellar's walk is not played under the thread checker";
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    const e2e::Picture hall =
        player.LookUntil([](const e2e::Picture& p) { return LocationShows(p, "A01S01C01"); }, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(LocationShows(hall, "A01S01C01")) << "the hall's first view";
    player.Wait(30);

    WalkDownToTheCupboard(player);

    // By the cupboards, in the cellar's camera area, the story shows one of the cellar's views,
    // and it sees him: his figure is in the picture (dark: the cellar's lights are far).
    auto cellarView = [](const e2e::Picture& p) {
        for (const char* view : kCellarViews)
            if (LocationShows(p, view)) return true;
        return false;
    };
    const e2e::Picture cellar = player.LookUntil(cellarView, 60, 5);
    ASSERT_TRUE(cellarView(cellar)) << "a view of the cellar, not " << e2e::NameAt(cellar);
    EXPECT_GT(e2e::OffBackgroundPixels(cellar), 300) << "his figure in " << e2e::NameAt(cellar);

    // A short step at a time (2 units) into the cupboard's area; the action key as he stops there,
    // facing the cupboard's mark, opens the cupboard's page, which stays: the cellar's camera area
    // round the cupboards switched the automatic cameras off as he came into it. Ten steps would
    // take him past the mark into the next cupboard's area beyond, whose page is another.
    e2e::Picture page;
    for (int steps = 0; steps < 8 && !LocationShows(page, kCupboard); ++steps) {
        player.Hold("Up", 150);
        player.Wait(3);
        player.Press("Space", 2);
        page = player.LookUntil([](const e2e::Picture& p) { return LocationShows(p, kCupboard); }, 30, 5);
        ASSERT_FALSE(page.Empty()) << "the program stopped";
    }
    ASSERT_TRUE(LocationShows(page, kCupboard)) << "the cellar's cupboard page";

    // The cupboard's door opened: the flour's and the cinnamon's hot spots come on.
    e2e::Picture seen = e2e::ClickUntil(player, 105, 45, [](const e2e::Picture& p) { return PictureAt(p, 298, 164, "A01S04P04L01_01"); });
    ASSERT_TRUE(PictureAt(seen, 298, 164, "A01S04P04L01_01")) << "the open cupboard";
    // The flour taken: its shelf shows empty.
    seen = e2e::ClickUntil(player, 165, 45, [](const e2e::Picture& p) { return PictureAt(p, 337, 332, "A01S04P04L02_01"); });
    EXPECT_TRUE(PictureAt(seen, 337, 332, "A01S04P04L02_01")) << "the flour is taken";
    e2e::NoChoiceShown(player);
    // The cinnamon taken: its place shows empty, and the flour's shelf stays so.
    seen = e2e::ClickUntil(player, 225, 45, [](const e2e::Picture& p) { return PictureAt(p, 516, 427, "A01S04P04L02_02"); });
    EXPECT_TRUE(PictureAt(seen, 516, 427, "A01S04P04L02_02")) << "the cinnamon is taken";
    EXPECT_TRUE(PictureAt(seen, 337, 332, "A01S04P04L02_01")) << "the flour's shelf still empty";
    EXPECT_TRUE(LocationShows(seen, kCupboard)) << "still the cupboard's page";
    e2e::NoChoiceShown(player);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "a save with the story variables";
    EXPECT_EQ(v.bytes.at(10035), 1) << "the flour taken";
    EXPECT_EQ(v.bytes.at(10034), 1) << "the cinnamon taken";
}

}  // namespace

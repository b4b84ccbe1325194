// The manor's cellar played by input from the story's start: the player walks from just inside
// the front door across the ground storey to the stair shaft beyond its east wall, down the outer
// ramp to the cellar's landing, west into the cellar and up to the cupboard's area, where the
// view the story shows is the cellar's, with his figure in it, and the action key opens the
// cupboard's page (12026); there the cupboard is opened and the flour and
// the cinnamon for the pie are taken by clicks on their hot spots. The test plays the real
// program in a fresh copy of the generated game folder and reads only the pictures it presents
// and a save made through the game menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/play_session.h"

namespace {

using CellarPlayTest = e2e::KitFolderTest;

using e2e::LocationShows;
using e2e::PictureAt;

constexpr const char* kCupboard = "A01S04P04";
constexpr const char* kCellarViews[] = {"A01S04C01", "A01S04C02", "A01S04C03", "A01S04C05", "A01S04C06", "A01S04C07"};

// The figure walks 14 units a second (forwards, backwards and sideways alike) and turns 100
// degrees a second by the time the frames count; the time the game spends changing the view (a
// new location restarts the frame clock) is not walked, so a stretch held for a time ends short
// by as much as the views it passes cost, which under the sanitizers is a fifth of a second or
// more each. The way is therefore walked so that no timed stretch needs to end within a few units:
// he is stopped by walls, or the stretch ends anywhere within a wide reach, or, where it must end
// at a line, he steps (a tenth of a second, 1.4 units, at a time) until he is in the cellar's
// camera area round the cupboards, whose view shows: its north edge lies 8 units short of the
// cupboard's area, its east edge 24 units east of the cupboard's line. Facing into the house he is
// shown its view A01S04C05 there; outside it the automatic cameras show others.
constexpr const char* kCupboardsView = "A01S04C05";

void WalkDownToTheCupboard(e2e::Player& player) {
    auto walk = [&](const char* key, int milliseconds) {
        player.Hold(key, milliseconds);
        player.Wait(5);
    };
    // Facing into the house (heading 180), with the strafe keys to go sideways (D to his right,
    // the shaft's side, A to his left).
    walk("Down", 1000);   // back against the closed front door's panel, which stops him
    walk("D", 8500);      // along the door to the ground storey's east wall
    walk("Down", 890);    // back along the wall to the middle of its opening onto the shaft's landing
    walk("D", 4000);      // through the opening, across the landing to the shaft's outer wall
    walk("Up", 14000);    // down the outer ramp to the shaft's north end, on the cellar's landing
    // Standing there, half a turn (no view changes while he stands): he faces the cupboards'
    // side (heading 0), A now to his west.
    walk("Left", 1800);
    // West along the cellar's north side to short of the cupboards' line (89 units with nothing
    // lost, anywhere within 16 units of it will do), then north (forwards) until he steps into the
    // camera area, and 3 units on, well short of the cupboard's own area.
    walk("D", 6400);
    walk("Up", 1800);
    const auto cupboardsView = [](const e2e::Picture& p) { return LocationShows(p, kCupboardsView); };
    ASSERT_TRUE(cupboardsView(e2e::StepUntil(player, "Up", cupboardsView, 40))) << "the cupboards' camera area, going north";
    walk("Up", 200);
    // East out of the camera area, and back west into it: there he is 24 units east of the
    // cupboard's line, walked inside the one area, whose view stays.
    walk("A", 3000);
    ASSERT_FALSE(cupboardsView(player.Look(5))) << "out of the cupboards' camera area";
    walk("D", 700);
    ASSERT_TRUE(cupboardsView(e2e::StepUntil(player, "D", cupboardsView, 40))) << "the cupboards' camera area, going west";
    walk("D", 1740);
}

TEST_F(CellarPlayTest, TheCupboardsFlourAndCinnamonAreTakenWalkingDownToTheCellarFromTheStart) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    const e2e::Picture hall =
        player.LookUntil([](const e2e::Picture& p) { return LocationShows(p, "A01S01C01"); }, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(LocationShows(hall, "A01S01C01")) << "the hall's first view";
    player.Wait(30);

    WalkDownToTheCupboard(player);
    if (HasFatalFailure()) return;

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

    // A short step at a time (2 units) into the cupboard's area, the action key pressed halfway
    // through each step, while he walks: once he is in the area facing the cupboard's mark, where
    // the area's rule shows the view icon (not yet in the frame he comes in), the press opens the
    // cupboard's page, which stays: the cellar's camera area round the cupboards switched the
    // automatic cameras off as he came into it. Ten steps would take him past the mark into the
    // next cupboard's area beyond, whose page is another.
    e2e::Picture page;
    for (int steps = 0; steps < 8 && !LocationShows(page, kCupboard); ++steps) {
        player.Send("key down Up");
        player.Send("sleep 75");
        player.Press("Space", 2);
        player.Send("sleep 75");
        player.Send("key up Up");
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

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

TEST_F(CellarPlayTest, TheCupboardsFlourAndCinnamonAreTakenWalkingDownToTheCellarFromTheStart) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    e2e::StartInTheHall(player);
    if (HasFatalFailure()) return;

    e2e::WalkDownToTheCellarsCupboard(player);
    if (HasFatalFailure()) return;

    // By the cupboards, in the cellar's camera area, the story shows one of the cellar's views,
    // and it sees him: his figure is in the picture (dark: the cellar's lights are far).
    const e2e::Picture cellar = player.LookUntil(e2e::CellarViewShows, 60, 5);
    ASSERT_TRUE(e2e::CellarViewShows(cellar)) << "a view of the cellar, not " << e2e::NameAt(cellar);
    EXPECT_GT(e2e::OffBackgroundPixels(cellar), 300) << "his figure in " << e2e::NameAt(cellar);

    ASSERT_TRUE(LocationShows(e2e::OpenTheCellarsCupboard(player), "A01S04P04")) << "the cellar's cupboard page";
    e2e::TakeTheFlourAndTheCinnamon(player);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "a save with the story variables";
    EXPECT_EQ(v.bytes.at(10035), 1) << "the flour taken";
    EXPECT_EQ(v.bytes.at(10034), 1) << "the cinnamon taken";
}

}  // namespace

// The game played on from a save another test made (journey.h): the save handed on from the
// confessional's purse in the church, put into the first slot of a fresh game folder, is loaded
// through the game menu of a new game in the manor, by input. The church's view before the
// confessional shows again, the right button opens the bag (no longer the game menu, as in a new
// game), and a save made from there holds the space and the purse's things: what one space gives
// goes with the player into the next stretch of the story.
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using JourneyByInputTest = e2e::KitFolderTest;

TEST_F(JourneyByInputTest, TheSaveFromThePurseLoadsANewGameBackIntoTheChurchWithTheKnifeInTheBag) {
    E2E_GO_ON_FROM("purse", folder);
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    const e2e::Picture manor = player.Look(200);
    ASSERT_EQ(manor.width, 800);
    ASSERT_FALSE(e2e::LocationShows(manor, "A10S02C05")) << "a new game starts in the manor";

    const auto church = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A10S02C05"); };
    const e2e::Picture loaded = e2e::LoadTheHandedOnSave(player, "purse", church);
    ASSERT_TRUE(church(loaded)) << "the view before the confessional, not " << e2e::NameAt(loaded);

    const e2e::Picture bag = e2e::OpenTheBag(player);
    EXPECT_GT(e2e::MenuRows(bag), 0) << "the bag opens";
    EXPECT_LT(e2e::MenuRows(bag), 5) << "the bag, not the game menu of an empty bag";
    player.Click(60, 500, "right");
    ASSERT_EQ(e2e::MenuRows(player.LookUntil([](const e2e::Picture& p) { return e2e::MenuRows(p) == 0; }, 120)), 0)
        << "the bag closed";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 10);
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife";
    EXPECT_TRUE(e2e::BagHolds(save, 5120)) << "the scissors";
}

}  // namespace

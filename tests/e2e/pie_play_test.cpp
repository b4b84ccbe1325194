// The manor's recipe puzzle played by input: the lounge's apples and butter taken by clicks, the
// kitchen's entry reached on foot, and the worktop and table pages of the kitchen played by
// clicks, with the butter taken from the bag and used on the baking dish. The test plays the real
// program in a fresh copy of the generated game folder and reads only the pictures it presents
// and a save made through the game menu.
//
// It stops where the first chapter stops the pie: the knife that cuts the apples and the lemon is
// handed out only in spaces 5 and 10. pie_baked_play_test.cpp bakes the pie to its end with the
// knife put in the bag by the start aid, and the cellar's flour and cinnamon.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e/play_session.h"

namespace {

using PiePlayTest = e2e::KitFolderTest;

using e2e::LocationShows;
using e2e::PictureAt;

// The drinks cabinet's page, opened from the lounge's, and its second bottle taken: its stopper
// comes with it into the bag, and the bottle stands out of its place in the cabinet.
TEST_F(PiePlayTest, TheCabinetsSecondBottleGivesTheGlassStopper) {
    e2e::Player player(folder);
    e2e::OpenTheLounge(player);
    if (HasFatalFailure()) return;
    e2e::Picture seen = e2e::ClickUntil(player, 225, 45, [](const e2e::Picture& p) { return LocationShows(p, "A01S02P01L01"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02P01L01")) << "the drinks cabinet's page: " << e2e::NameAt(seen);
    seen = e2e::ClickUntil(player, 105, 45, [](const e2e::Picture& p) { return PictureAt(p, 584, 57, "A01S02P01L04_01"); });
    EXPECT_TRUE(PictureAt(seen, 584, 57, "A01S02P01L04_01")) << "the bottle taken out";
    e2e::NoChoiceShown(player);
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "a save with the story variables";
    EXPECT_EQ(v.bytes.at(10007), 1) << "the second bottle held";
}

TEST_F(PiePlayTest, TheKitchenPagesArePlayedByClicksAsFarAsTheFirstChapterAllows) {
    e2e::Player player(folder);
    e2e::OpenTheLounge(player);
    if (HasFatalFailure()) return;

    e2e::TakeTheApplesAndTheButter(player);
    if (HasFatalFailure()) return;
    // On along the line to the kitchen's entry, a second's walk past the lounge's area; the
    // action key there opens the worktop page.
    ASSERT_TRUE(LocationShows(e2e::OpenTheWorktopFromTheLounge(player, "Up"), "A01S02P03")) << "the kitchen's worktop page";
    e2e::EmptyTheSideboardAndTakeTheDish(player);
    // The butter in the bag's one category: 5079, 5080, 5086, 5088, 5090, 5092, its sixth row.
    e2e::TakeTheSugarsAndGreaseTheDish(player, 1, 5);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "a save with the story variables";
    EXPECT_EQ(v.bytes.at(10009), 1) << "the lower compartment emptied";
    EXPECT_EQ(v.bytes.at(10010), 1) << "the upper compartment emptied";
    EXPECT_EQ(v.bytes.at(10011), 12) << "the oven open and empty";
    EXPECT_EQ(v.bytes.at(10014), 1) << "the dish greased";
    EXPECT_EQ(v.bytes.at(10015), 0) << "no crumble without the filling";
}

}  // namespace

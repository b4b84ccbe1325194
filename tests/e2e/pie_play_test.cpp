// The manor's recipe puzzle played by input: the lounge's apples and butter taken by clicks, the
// kitchen's entry reached on foot, and the worktop and table pages of the kitchen played by
// clicks, with the butter taken from the bag and used on the baking dish. The test plays the real
// program in a fresh copy of the generated game folder and reads only the pictures it presents
// and a save made through the game menu.
//
// It stops where the first chapter stops the pie: the knife that cuts the apples and the lemon is
// handed out only in spaces 5 and 10. The cupboard with the flour and the cinnamon (page 12026)
// opens from an area of the cellar, down the kit's stairs: cellar_play_test.cpp walks there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e/play_session.h"

namespace {

using PiePlayTest = e2e::KitFolderTest;

using e2e::LocationShows;
using e2e::MenuRows;
using e2e::PictureAt;

// The bag opened with the right button (again while the pointer's line or another display keeps
// it shut), its category of the kitchen's things chosen, then the object in row `row` of it: the
// object is held.
bool HoldFromTheBag(e2e::Player& player, int row) {
    const e2e::Picture bag = e2e::OpenTheBag(player);
    if (MenuRows(bag) != 1) return false;  // one category: objects 5076 to 5095
    player.Click(187, 100);
    const e2e::Picture objects = player.Look(20);
    if (MenuRows(objects) <= row) return false;
    player.Click(187, 100 + 22 * row);
    return MenuRows(player.Look(20)) == 0;
}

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

    // The apples on the table, then the butter of the close-up page.
    e2e::Picture seen = e2e::ClickUntil(player, 165, 45, [](const e2e::Picture& p) { return PictureAt(p, 238, 483, "A01S02C02L01_04"); });
    EXPECT_TRUE(PictureAt(seen, 238, 483, "A01S02C02L01_04")) << "the apples are taken";
    e2e::NoChoiceShown(player);
    seen = e2e::ClickUntil(player, 45, 45, [](const e2e::Picture& p) { return LocationShows(p, "A01S02P06"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02P06")) << "the butter's page";
    seen = e2e::ClickUntil(player, 105, 45, [](const e2e::Picture& p) { return PictureAt(p, 207, 207, "A01S02P06L01_01"); });
    EXPECT_TRUE(PictureAt(seen, 207, 207, "A01S02P06L01_01")) << "the butter is taken";
    e2e::NoChoiceShown(player);
    // The back band twice: the lounge, then the dining room's view.
    seen = e2e::ClickUntil(player, 400, 560, [](const e2e::Picture& p) { return LocationShows(p, "A01S02C02"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02C02"));
    seen = e2e::ClickUntil(player, 400, 560, [](const e2e::Picture& p) { return LocationShows(p, "A01S02C01"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02C01")) << "the dining room";

    // On along the line to the kitchen's entry, a second's walk past the lounge's area; the
    // action key there opens the worktop page.
    player.Send("key down Up");
    player.Send("sleep 1500");
    e2e::Picture worktop;
    for (int tries = 0; tries < 60 && !LocationShows(worktop, "A01S02P03"); ++tries) {
        player.Press("Space", 2);
        worktop = player.Look(2);
        ASSERT_FALSE(worktop.Empty()) << "the program stopped";
    }
    player.Send("key up Up");
    ASSERT_TRUE(LocationShows(worktop, "A01S02P03")) << "the kitchen's worktop page";

    // The sideboard opened, its lower and upper compartments emptied (the lemon and the large
    // spoon; the mixing bowl goes to the table page), the oven opened and the empty dish taken.
    seen = e2e::ClickUntil(player, 165, 45, [](const e2e::Picture& p) { return PictureAt(p, 324, 338, "A01S02P03L01"); });
    EXPECT_TRUE(PictureAt(seen, 324, 338, "A01S02P03L01")) << "the open sideboard";
    seen = e2e::ClickUntil(player, 285, 45, [](const e2e::Picture& p) { return PictureAt(p, 324, 344, "A01S02P03L04") && PictureAt(p, 520, 158, "A01S02P03L23"); });
    EXPECT_TRUE(PictureAt(seen, 324, 344, "A01S02P03L04")) << "the lower compartment emptied";
    EXPECT_TRUE(PictureAt(seen, 520, 158, "A01S02P03L23"));
    e2e::NoChoiceShown(player);
    seen = e2e::ClickUntil(player, 225, 45, [](const e2e::Picture& p) { return PictureAt(p, 326, 339, "A01S02P03L02"); });
    EXPECT_TRUE(PictureAt(seen, 326, 339, "A01S02P03L02")) << "both compartments emptied";
    EXPECT_TRUE(PictureAt(seen, 130, 181, "A01S02P03L05")) << "the empty filling bowl";
    seen = e2e::ClickUntil(player, 465, 45, [](const e2e::Picture& p) { return PictureAt(p, 0, 334, "A01S02P03L24"); });
    EXPECT_TRUE(PictureAt(seen, 0, 334, "A01S02P03L24")) << "the open oven with the dish";
    // Opening the oven closes the sideboard: in the frame that shows the oven open, the open
    // sideboard's picture is gone, and the page's background shows there again.
    EXPECT_FALSE(PictureAt(seen, 326, 339, "A01S02P03L02")) << "the sideboard closed";
    EXPECT_FALSE(PictureAt(seen, 324, 338, "A01S02P03L01")) << "the sideboard closed";
    seen = e2e::ClickUntil(player, 585, 45, [](const e2e::Picture& p) { return PictureAt(p, 382, 207, "A01S02P03L19"); });
    EXPECT_TRUE(PictureAt(seen, 382, 207, "A01S02P03L19")) << "the dish on the worktop";
    EXPECT_TRUE(PictureAt(seen, 0, 335, "A01S02P03L13")) << "the open oven, empty";

    // The table page: the mixing bowl and the dish are there; the two sugars are taken.
    seen = e2e::ClickUntil(player, 105, 45, [](const e2e::Picture& p) { return LocationShows(p, "A01S02P04"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02P04")) << "the table page";
    EXPECT_TRUE(PictureAt(seen, 314, 293, "A01S02P04L01")) << "the mixing bowl";
    EXPECT_TRUE(PictureAt(seen, 61, 357, "A01S02P04L02")) << "the empty dish";
    e2e::ClickUntil(player, 165, 45, [](const e2e::Picture& p) { return MenuRows(p) > 0; });
    e2e::NoChoiceShown(player);
    e2e::ClickUntil(player, 105, 45, [](const e2e::Picture& p) { return MenuRows(p) > 0; });
    e2e::NoChoiceShown(player);

    // The butter, held from the bag (5079, 5080, 5086, 5088, 5090, 5092: its sixth row), used
    // on the dish greases it.
    ASSERT_TRUE(HoldFromTheBag(player, 5)) << "the butter is held";
    seen = e2e::ClickUntil(player, 285, 45, [](const e2e::Picture& p) { return PictureAt(p, 54, 357, "A01S02P04L03"); });
    EXPECT_TRUE(PictureAt(seen, 54, 357, "A01S02P04L03")) << "the greased dish";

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

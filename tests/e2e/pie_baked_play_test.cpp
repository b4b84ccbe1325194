// The manor's pie baked by input, to its end, in one game from the story's start with the knife in
// the bag (the start aid BRACKWOOD_START_BAG: the first chapter hands the knife out only in other
// spaces). The player walks down to the cellar's cupboard for the flour and the cinnamon, back up
// the stair shaft to the lounge for the apples and the butter, and on along the line to the
// kitchen's worktop and table pages, where the whole recipe is played by clicks and by objects
// held from the bag: the apples and the lemon cut with the knife, the filling and the crumble
// made, the dish put in the oven, the oven switched on and its baking waited for until the game
// ends it, and the pie taken out, which takes him back to the dining room's view. A save made
// through the game menu holds the pie and the finished oven; then he walks back along the line to
// the front door and out into the estate, which a second save holds as its space. The test plays
// the real program in a fresh copy of the generated game folder and reads only the pictures it
// presents and the saves.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/play_session.h"

namespace {

using PieBakedPlayTest = e2e::KitFolderTest;

using e2e::LocationShows;
using e2e::MenuRows;
using e2e::PictureAt;

constexpr const char* kWorktop = "A01S02P03";
constexpr const char* kTable = "A01S02P04";
// The bag's categories while the knife is in it: the kitchen's things (5076 to 5095) in the first
// row, the knife's in the second.
constexpr int kCategories = 2, kKitchensThings = 0, kKnifesRow = 1;

// A frame of the kit's animation of that name shows with its top-left corner within a few pixels
// of (x, y): each frame carries the name and its frame's number ("A01S02P04S01.0018").
bool AnimationAt(const e2e::Picture& p, int x, int y, const std::string& name) {
    if (p.Empty()) return false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (e2e::NameAt(p, x + dx, y + dy, 2).rfind(name + ".", 0) == 0) return true;
    return false;
}

// The object in that row of the kitchen's things held from the bag, then clicked onto the page at
// (x, y): the picture once it shows what the use does (or the last one seen).
e2e::Picture UseOnThePage(e2e::Player& player, int row, int x, int y, const std::string& what,
                          const std::function<bool(const e2e::Picture&)>& done) {
    if (!e2e::HoldFromTheBag(player, kCategories, kKitchensThings, row)) {
        ADD_FAILURE() << what << " is not held from the bag";
        return {};
    }
    return e2e::ClickUntil(player, x, y, done);
}

// The knife held, then the fruit in that row chosen in the bag: the fruit is cut, and the line
// about the pieces new in the bag is let go by.
void CutWithTheKnife(e2e::Player& player, int row, const std::string& what) {
    ASSERT_TRUE(e2e::HoldFromTheBag(player, kCategories, kKnifesRow, 0)) << "the knife is held";
    EXPECT_FALSE(e2e::ChooseFromTheBag(player, kCategories, kKitchensThings, row).Empty()) << what << " chosen";
    e2e::NoChoiceShown(player);
}

TEST_F(PieBakedPlayTest, WithTheKnifeInTheBagTheCellarsLoungesAndKitchensThingsBakeThePieAndHeGoesOutIntoTheEstate) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    e2e::StartInTheHall(player, {{"BRACKWOOD_START_BAG", "5131"}});
    if (HasFatalFailure()) return;

    // The cellar's flour and cinnamon, and back up to the lounge's apples and butter.
    e2e::WalkDownToTheCellarsCupboard(player);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(LocationShows(e2e::OpenTheCellarsCupboard(player), "A01S04P04")) << "the cellar's cupboard page";
    e2e::TakeTheFlourAndTheCinnamon(player);
    const e2e::Picture lounge = e2e::OpenTheLoungeFromTheCellarsCupboard(player);
    ASSERT_TRUE(LocationShows(lounge, "A01S02C02")) << "the lounge's page, not " << e2e::NameAt(lounge);
    e2e::TakeTheApplesAndTheButter(player);
    if (HasFatalFailure()) return;

    // The kitchen: the sideboard's lemon and spoon, the dish out of the oven, the sugars, and
    // the dish greased with the butter. The kitchen's things in the bag: 5079, 5080, 5086, 5088,
    // 5090, 5091, 5092 (the butter, row 6), 5093.
    ASSERT_TRUE(LocationShows(e2e::OpenTheWorktopFromTheLounge(player, "Up"), kWorktop)) << "the kitchen's worktop page";
    e2e::EmptyTheSideboardAndTakeTheDish(player);
    e2e::TakeTheSugarsAndGreaseTheDish(player, kCategories, 6);
    if (HasFatalFailure()) return;

    // The apples (row 4) cut into slices (5094), then the lemon (row 2) into a slice (5095):
    // 5079, 5080, 5088, 5091, 5092, 5093, 5094, 5095.
    CutWithTheKnife(player, 4, "the apples");
    if (HasFatalFailure()) return;
    CutWithTheKnife(player, 2, "the lemon");
    if (HasFatalFailure()) return;

    // Into the mixing bowl the fruit slices, then the lemon slice (each in row 6 as it comes):
    // each shows its animation going in.
    e2e::Picture seen = UseOnThePage(player, 6, 465, 45, "the fruit slices",
                                     [](const e2e::Picture& p) { return AnimationAt(p, 315, 114, "A01S02P04S01"); });
    ASSERT_TRUE(AnimationAt(seen, 315, 114, "A01S02P04S01")) << "the fruit going into the bowl";
    seen = UseOnThePage(player, 6, 465, 45, "the lemon slice",
                        [](const e2e::Picture& p) { return AnimationAt(p, 316, 98, "A01S02P04S02"); });
    ASSERT_TRUE(AnimationAt(seen, 316, 98, "A01S02P04S02")) << "the lemon going into the bowl";
    // The bowl is taken by hand once the lemon's animation has ended (the game's own end of it
    // switches the hand on): clicked until the filling shows on the worktop page.
    for (int tries = 0; tries < 20 * e2e::Slowdown() && !LocationShows(seen, kWorktop); ++tries) {
        player.Click(405, 45);
        seen = player.Look(10);
        ASSERT_FALSE(seen.Empty()) << "the program stopped";
    }
    ASSERT_TRUE(LocationShows(seen, kWorktop)) << "the bowl carried to the worktop";
    EXPECT_TRUE(PictureAt(seen, 126, 155, "A01S02P03L06")) << "the fruit filling in the worktop's bowl";

    // The filling: caster sugar (row 0 of 5079, 5080, 5088, 5091, 5092, 5093), cinnamon (row 4
    // of 5080, 5088, 5091, 5092, 5093), stirred with the large spoon (row 1 of 5080, 5088, 5091,
    // 5092), and taken by hand into the dish.
    seen = UseOnThePage(player, 0, 105, 105, "the caster sugar",
                        [](const e2e::Picture& p) { return PictureAt(p, 136, 175, "A01S02P03L07"); });
    EXPECT_TRUE(PictureAt(seen, 136, 175, "A01S02P03L07")) << "the filling with sugar";
    seen = UseOnThePage(player, 4, 105, 105, "the cinnamon",
                        [](const e2e::Picture& p) { return PictureAt(p, 131, 158, "A01S02P03L09"); });
    EXPECT_TRUE(PictureAt(seen, 131, 158, "A01S02P03L09")) << "the filling with sugar and cinnamon";
    seen = UseOnThePage(player, 1, 105, 105, "the spoon",
                        [](const e2e::Picture& p) { return PictureAt(p, 129, 178, "A01S02P03L10"); });
    EXPECT_TRUE(PictureAt(seen, 129, 178, "A01S02P03L10")) << "the filling stirred";
    seen = e2e::ClickUntil(player, 45, 105, [](const e2e::Picture& p) { return PictureAt(p, 379, 206, "A01S02P03L21"); });
    EXPECT_TRUE(PictureAt(seen, 379, 206, "A01S02P03L21")) << "the filled dish";
    EXPECT_TRUE(PictureAt(seen, 130, 181, "A01S02P03L05")) << "the worktop's bowl empty again";

    // The crumble on the table page: brown sugar (row 0 of 5080, 5088, 5091, 5092), flour
    // (row 1 of 5088, 5091, 5092) and butter (row 1 of 5088, 5092) into the mixing bowl, then
    // the spoon (row 0): the dish shows the crumble.
    seen = e2e::ClickUntil(player, 105, 45, [](const e2e::Picture& p) { return LocationShows(p, kTable); });
    ASSERT_TRUE(LocationShows(seen, kTable)) << "the table page";
    EXPECT_TRUE(PictureAt(seen, 59, 357, "A01S02P04L04")) << "the filled dish on the table";
    const auto putDown = [](const e2e::Picture& p) { return MenuRows(p) == 0; };
    UseOnThePage(player, 0, 465, 45, "the brown sugar", putDown);
    UseOnThePage(player, 1, 465, 45, "the flour", putDown);
    seen = UseOnThePage(player, 1, 465, 45, "the butter",
                        [](const e2e::Picture& p) { return AnimationAt(p, 313, 125, "A01S02P04S03"); });
    EXPECT_TRUE(AnimationAt(seen, 313, 125, "A01S02P04S03")) << "the butter going into the bowl";
    seen = UseOnThePage(player, 0, 465, 45, "the spoon",
                        [](const e2e::Picture& p) { return PictureAt(p, 56, 351, "A01S02P04L05"); });
    ASSERT_TRUE(PictureAt(seen, 56, 351, "A01S02P04L05")) << "the dish with the crumble";

    // The dish taken by hand into the oven, the oven switched on: the pie is not baked yet.
    seen = e2e::ClickUntil(player, 225, 45, [](const e2e::Picture& p) { return PictureAt(p, 96, 365, "A01S02P03L14"); });
    ASSERT_TRUE(PictureAt(seen, 96, 365, "A01S02P03L14")) << "the worktop page, the filled dish in the closed oven";
    seen = e2e::ClickUntil(player, 705, 45, [](const e2e::Picture& p) { return PictureAt(p, 95, 364, "A01S02P03L16"); });
    ASSERT_TRUE(PictureAt(seen, 95, 364, "A01S02P03L16")) << "the oven switched on";
    EXPECT_TRUE(PictureAt(seen, 58, 297, "A01S02P03L11")) << "the oven's light on";
    EXPECT_FALSE(PictureAt(seen, 95, 362, "A01S02P03L17")) << "the pie baked at once";
    // The game's ten seconds of baking, waited for by the clock (half a minute at most): the
    // closed oven with the pie, the light off.
    const auto baked = [](const e2e::Picture& p) { return PictureAt(p, 95, 362, "A01S02P03L17"); };
    for (int waits = 0; waits < 60 * e2e::Slowdown() && !baked(seen); ++waits) {
        player.Send("sleep 500");
        seen = player.Look(1);
        ASSERT_FALSE(seen.Empty()) << "the program stopped";
    }
    ASSERT_TRUE(baked(seen)) << "the pie baked in the closed oven";
    EXPECT_FALSE(PictureAt(seen, 58, 297, "A01S02P03L11")) << "the oven's light off";

    // The oven opened and the pie taken: the pages are left for the dining room's view (10203).
    seen = e2e::ClickUntil(player, 465, 45, [](const e2e::Picture& p) { return PictureAt(p, 0, 334, "A01S02P03L18"); });
    ASSERT_TRUE(PictureAt(seen, 0, 334, "A01S02P03L18")) << "the open oven with the pie";
    seen = e2e::ClickUntil(player, 585, 45, [](const e2e::Picture& p) { return LocationShows(p, "A01S02C03"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02C03")) << "back at the dining room's view, not " << e2e::NameAt(seen);
    e2e::NoChoiceShown(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "a save with the story variables";
    EXPECT_TRUE(e2e::BagHolds(save, 5096)) << "the pie in the bag";
    EXPECT_EQ(v.bytes.at(10011), 100) << "the oven finished with";
    EXPECT_EQ(v.bytes.at(10012), 2) << "the fruit and the lemon in the bowl";
    EXPECT_EQ(v.bytes.at(10013), 9) << "the filling stirred";
    EXPECT_EQ(v.bytes.at(10015), 4) << "the crumble complete";
    EXPECT_EQ(v.bytes.at(10019), 1) << "the oven switched on";
    EXPECT_EQ(v.bytes.at(10020), 0) << "no poison";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife stays in the bag";
    for (int used : {5079, 5080, 5086, 5090, 5091, 5092, 5093, 5094, 5095})
        EXPECT_FALSE(e2e::BagHolds(save, used)) << "object " << used << " used up";
    EXPECT_EQ(e2e::ActiveSpace(save), 1);

    // Back along the line to the front door, and out into the estate.
    ASSERT_EQ(e2e::ActionIconShown(e2e::WalkFromTheLoungeBackToTheFrontDoor(player)), "AICON_OPE") << "the front door";
    const e2e::Picture estate = e2e::LeaveTheManorByTheFrontDoor(player);
    ASSERT_EQ(e2e::NameAt(estate).rfind("A02S", 0), 0u) << "the estate's view";
    const std::string outside = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(outside), 2) << "the estate's space";
    EXPECT_TRUE(e2e::BagHolds(outside, 5096)) << "the pie carried out";
}

}  // namespace

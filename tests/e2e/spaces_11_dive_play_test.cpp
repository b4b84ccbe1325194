// The dive's fishing equipment, played by input: taken at the estate's fishing place, down the
// way from behind the manor, whose look icon shows while he faces the water's edge there, whose
// action opens the equipment's page, where a click puts it into the bag; and carried to space
// 11's shore, where the spot by the water south of the cover's place offers its action while the
// equipment is in the bag and the dials are not yet opened. There the action plays the dive's
// film, the shore's view comes back and the spot offers nothing more; the way on to the kneeling
// spot stays open.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/play_session.h"
#include "e2e/shore_play.h"

namespace {

using DiveByInputTest = e2e::KitFolderTest;

constexpr int kFishingEquipment = 5129;

auto Shows(const char* location) {
    return [location](const e2e::Picture& p) { return e2e::LocationShows(p, location); };
}
bool Offers(const e2e::Picture& p, const char* icon) { return e2e::ActionIconShown(p) == icon; }

bool EstateView(const e2e::Picture& p) { return e2e::NameAt(p).rfind("A02S", 0) == 0; }

// The estate's fishing place, reached by input from the manor's front door: north down the way
// behind the house to the bend's wall, back south some 46 units in line with the opening in the
// way's west wall (16 wide), and west through it down the way onto the landing to its west
// wall, where the view over the landing shows him; north to the landing's north wall, and south
// along its west wall until the look icon shows as he faces the water's edge. The action opens
// the equipment's page, a click on the equipment takes it and the page shows the place without
// it, the bag opened there holds it, and the back strip leads back to the landing's view. Back
// north, east, south and east up the way: he is on the estate's way again, the equipment in the
// bag.
TEST_F(DiveByInputTest, FromTheManorsFrontDoorTheWayDownLeadsToTheFishingPlaceWhosePageGivesTheEquipment) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "2"}, {"BRACKWOOD_START_PLACE", "-1596.1 248 -60.6 180"}}));
    const int slow = e2e::Slowdown();
    ASSERT_TRUE(EstateView(player.LookUntil(EstateView, 1500 * slow, 10))) << "a view of the estate";
    const e2e::Compass& keys = e2e::kFacingSouth;
    e2e::WalkFarToTheWall(player, keys.north, 160);
    player.Hold(keys.south, 3300);
    player.Wait(5);
    e2e::WalkFarToTheWall(player, keys.west, 140);
    const e2e::Picture landing = player.LookUntil(Shows("A02S01C02"), 600 * slow, 5);
    ASSERT_TRUE(e2e::LocationShows(landing, "A02S01C02")) << "the view over the landing: " << e2e::NameAt(landing);
    ASSERT_GT(e2e::LitGreyPixels(landing), 4) << "he shows there";
    e2e::WalkFarToTheWall(player, keys.north, 60);

    const auto look = [](const e2e::Picture& p) { return Offers(p, "AICON_VIE"); };
    const e2e::Picture place = e2e::StepUntil(player, keys.south, look, 40);
    ASSERT_TRUE(look(place)) << "the fishing place offers a look: " << e2e::ActionIconShown(place);
    player.Press("Space", 5);
    const e2e::Picture page = player.LookUntil(Shows("A02S01P01"), 600 * slow, 5);
    ASSERT_TRUE(e2e::LocationShows(page, "A02S01P01")) << "the equipment's page: " << e2e::NameAt(page);
    ASSERT_FALSE(e2e::LocationShows(page, "A02S01P01L01")) << "the equipment still there";
    const e2e::Picture taken = e2e::ClickUntil(player, 517, 375, Shows("A02S01P01L01"));
    ASSERT_TRUE(e2e::LocationShows(taken, "A02S01P01L01")) << "the page without the equipment: " << e2e::NameAt(taken);
    e2e::NoChoiceShown(player);
    // The bag, opened there, holds it: its one category.
    EXPECT_EQ(e2e::MenuRows(e2e::OpenTheBag(player)), 1) << "the fishing equipment's category";
    player.Click(60, 500, "right");
    ASSERT_EQ(e2e::MenuRows(player.Look(20)), 0) << "the bag closed";
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, Shows("A02S01C02"));
    ASSERT_TRUE(e2e::LocationShows(back, "A02S01C02")) << "back in the landing's view: " << e2e::NameAt(back);
    player.Send("move 400 300");

    e2e::WalkFarToTheWall(player, keys.north, 40);
    e2e::WalkFarToTheWall(player, keys.east, 40);
    e2e::WalkFarToTheWall(player, keys.south, 60);
    e2e::WalkFarToTheWall(player, keys.east, 140);
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 2) << "still the estate";
    EXPECT_TRUE(e2e::BagHolds(save, kFishingEquipment)) << "the fishing equipment taken";
    const auto on = e2e::PlayersPlacement(save);
    ASSERT_TRUE(on.has_value()) << "his place in the save";
    EXPECT_GT(on->y, 218) << "back up on the estate's way";
    EXPECT_NEAR(on->x, -1592.1, 1.0) << "at the way's east wall";
}

// The way back from the fishing place's pages: the back strip leads to the estate's view shown
// last before the page, the view over the landing, which the automatic cameras switch to as he
// stands there. Started at the place facing the water: the look icon, the action opens the
// equipment's page, a click takes it; the back strip leads back to that view, where the look
// icon shows again as he still faces the water, and the action now opens the page without the
// equipment, whose back strip leads back again.
TEST_F(DiveByInputTest, FromTheFishingPlacesPagesTheBackStripLeadsBackToTheEstatesView) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "2"}, {"BRACKWOOD_START_PLACE", "-1721.5 201.5 62 180"}}));
    const int slow = e2e::Slowdown();
    const auto look = [](const e2e::Picture& p) { return Offers(p, "AICON_VIE"); };
    const e2e::Picture place = player.LookUntil([&](const e2e::Picture& p) { return look(p) && e2e::LocationShows(p, "A02S01C02"); },
                                                1500 * slow, 5);
    ASSERT_TRUE(look(place)) << "the fishing place offers a look: " << e2e::ActionIconShown(place);
    ASSERT_TRUE(e2e::LocationShows(place, "A02S01C02")) << "the view over the landing: " << e2e::NameAt(place);

    player.Press("Space", 5);
    const e2e::Picture page = player.LookUntil(Shows("A02S01P01"), 600 * slow, 5);
    ASSERT_TRUE(e2e::LocationShows(page, "A02S01P01")) << "the equipment's page: " << e2e::NameAt(page);
    const e2e::Picture taken = e2e::ClickUntil(player, 517, 375, Shows("A02S01P01L01"));
    ASSERT_TRUE(e2e::LocationShows(taken, "A02S01P01L01")) << "the page without the equipment: " << e2e::NameAt(taken);
    e2e::NoChoiceShown(player);

    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, Shows("A02S01C02"));
    ASSERT_TRUE(e2e::LocationShows(back, "A02S01C02")) << "back in the estate's view: " << e2e::NameAt(back);
    player.Send("move 400 300");
    const e2e::Picture again = player.LookUntil(look, 600 * slow, 5);
    ASSERT_TRUE(look(again)) << "the look icon again: " << e2e::ActionIconShown(again);
    player.Press("Space", 5);
    const e2e::Picture empty = player.LookUntil(Shows("A02S01P01L01"), 600 * slow, 5);
    ASSERT_TRUE(e2e::LocationShows(empty, "A02S01P01L01")) << "the page without the equipment: " << e2e::NameAt(empty);
    const e2e::Picture out = e2e::ClickUntil(player, 400, 570, Shows("A02S01C02"));
    EXPECT_TRUE(e2e::LocationShows(out, "A02S01C02")) << "back in the estate's view: " << e2e::NameAt(out);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 2) << "still the estate";
}

// The shore with the fishing equipment carried in: started where the shore's way ends (the
// chapter's calls that bring him to the harbour), south over the cover's spot, whose look icon
// shows and goes, and on until the spot by the water offers its action; the action there plays
// the dive's film, after which the shore's view comes back without the icon, and a few steps
// about the spot bring none. On east along the kneeling floor the kneeling spot offers its look.
TEST_F(DiveByInputTest, AtTheShoreTheFishingEquipmentsSpotPlaysTheDivesFilmOnce) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"},
                              {"BRACKWOOD_START_CALLS", "7010900 5110401"},
                              {"BRACKWOOD_START_BAG", std::to_string(kFishingEquipment)},
                              {"BRACKWOOD_START_PLACE", e2e::shore::kShoresWaysEnd}}));
    const int slow = e2e::Slowdown();
    ASSERT_EQ(player.LookUntil([](const e2e::Picture& p) { return e2e::LitGreyPixels(p) > 4; }, 1500 * slow, 10).width, 800);
    const e2e::Compass& keys = e2e::kFacingSouth;
    ASSERT_EQ(e2e::ActionIconShown(e2e::shore::WalkOntoTheCoversSpot(player, keys)), "AICON_VIE") << "the cover's spot";

    // South on past it: its icon goes, and the spot by the water offers its action.
    const auto act = [](const e2e::Picture& p) { return Offers(p, "AICON_ACT"); };
    player.Send(std::string("key down ") + keys.south);
    player.LookUntil([](const e2e::Picture& p) { return !e2e::shore::IconShown(p); }, 600 * slow, 2);
    const e2e::Picture spot = player.LookUntil(act, 600 * slow, 2);
    player.Send(std::string("key up ") + keys.south);
    ASSERT_TRUE(act(spot)) << "the spot by the water offers its action: " << e2e::ActionIconShown(spot);
    ASSERT_TRUE(e2e::shore::ShoresView(spot)) << "in the shore's view: " << e2e::NameAt(spot);

    // The action: the dive's film, then the shore's view again, the spot's action gone.
    player.Press("Space", 5);
    bool film = false;
    const e2e::Picture after = player.LookUntil(
        [&](const e2e::Picture& p) {
            film = film || e2e::NameAt(p, 240, 180, 2).rfind("E02A11S01AN00", 0) == 0;
            return film && e2e::shore::ShoresView(p);
        },
        900 * slow, 2);
    ASSERT_TRUE(film) << "the dive's film";
    ASSERT_TRUE(e2e::shore::ShoresView(after)) << "back in the shore's view: " << e2e::NameAt(after);
    e2e::NoChoiceShown(player);
    EXPECT_FALSE(act(player.Look(10))) << "the spot offers its action no more";
    // A few steps back north and south again through the spot: it stays silent.
    player.Hold(keys.north, 600);
    player.Wait(5);
    player.Send(std::string("key down ") + keys.south);
    const e2e::Picture through = player.LookUntil(act, 100 * slow, 2);
    player.Send(std::string("key up ") + keys.south);
    EXPECT_FALSE(act(through)) << "the spot offers its action no more: " << e2e::ActionIconShown(through);
    // On south down to the kneeling floor's south wall and east along it: the kneeling spot
    // offers its look, the way to the mask as before.
    player.Hold(keys.south, 3000);
    player.Wait(5);
    const e2e::Picture kneel = e2e::StepUntil(player, keys.east, e2e::shore::IconShown, 60);
    EXPECT_EQ(e2e::ActionIconShown(kneel), "AICON_VIE") << "the kneeling spot offers its look";

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "at the shore";
    EXPECT_TRUE(e2e::BagHolds(save, kFishingEquipment)) << "the fishing equipment kept";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(3), 0) << "the dials not opened";
    EXPECT_EQ(v.bytes.at(110003), 0) << "the cover's place untouched";
}

}  // namespace

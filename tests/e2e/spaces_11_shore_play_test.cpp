// Space 11's shore beyond the diver's going under, played by input from where the shore's way
// ends: the cover taken at its spot, the mask taken at the kneeling spot and used at the water,
// which hands control to the diver under water; the diver walked along the sea floor into the
// area at the cover's place, which gives control back to the player there and opens the dials'
// page; the dials opened and the third one dragged to its digit, which plays the two films and
// opens the magnifier's page, where a click takes the digital tape; the back strip to the
// shore's view, where the cover held from the bag at the kneeling place is put back, and a save
// through the menu holds what the dials and the cover set.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"
#include "e2e/shore_play.h"

namespace {

using ShoreByInputTest = e2e::KitFolderTest;
using e2e::shore::ShoresView;

auto Shows(const char* location) {
    return [location](const e2e::Picture& p) { return e2e::LocationShows(p, location); };
}

// At the cover's spot: its action opens the cover's page, a click there takes the cover, and the
// back strip leads back to the shore's view.
void TakeTheCover(e2e::Player& player) {
    ASSERT_EQ(e2e::ActionIconShown(e2e::shore::WalkOntoTheCoversSpot(player, e2e::kFacingSouth)), "AICON_VIE");
    player.Press("Space");
    const e2e::Picture page = player.LookUntil(Shows("A11S01P01"), 600 * e2e::Slowdown(), 5);
    ASSERT_TRUE(e2e::LocationShows(page, "A11S01P01")) << "the cover's page: " << e2e::NameAt(page);
    const auto taken = [](const e2e::Picture& p) { return e2e::PictureAt(p, 234, 143, "A11S01P01L01_01"); };
    ASSERT_TRUE(taken(e2e::ClickUntil(player, 460, 210, taken))) << "the page with the cover taken";
    e2e::NoChoiceShown(player);
    const e2e::Picture back = e2e::ClickUntil(player, 400, 565, ShoresView);
    ASSERT_TRUE(ShoresView(back)) << "back to the shore's view: " << e2e::NameAt(back);
}

// From the cover's spot into the kneeling spot, whose action kneels him and opens the mask's
// page; a click takes the mask, the back strip plays the scene at the water, and the mask held
// from the bag there takes the diver under: the view under water.
void GoUnderWithTheMask(e2e::Player& player) {
    const int slow = e2e::Slowdown();
    const e2e::Picture kneel = e2e::shore::WalkFromTheCoversSpotIntoTheKneelingSpot(player, e2e::kFacingSouth);
    ASSERT_EQ(e2e::ActionIconShown(kneel), "AICON_VIE");
    player.Press("Space");
    const e2e::Picture mask = player.LookUntil(Shows("A11S01P02"), 1500 * slow, 5);
    ASSERT_TRUE(e2e::LocationShows(mask, "A11S01P02")) << "the mask's page: " << e2e::NameAt(mask);
    const e2e::Picture without = e2e::ClickUntil(player, 445, 455, Shows("A11S01P02L01"));
    ASSERT_TRUE(e2e::LocationShows(without, "A11S01P02L01")) << "the page without the mask: " << e2e::NameAt(without);
    e2e::NoChoiceShown(player);
    player.Click(400, 565);
    const e2e::Picture water = player.LookUntil(Shows("A11S01C07"), 1500 * slow, 5);
    ASSERT_TRUE(e2e::LocationShows(water, "A11S01C07")) << "the view at the water: " << e2e::NameAt(water);
    // The bag holds the cover and the mask: the first object of each of its categories in turn
    // held there until the mask's takes him under (the cover held there does nothing).
    e2e::Picture under;
    const int categories = e2e::MenuRows(e2e::OpenTheBag(player));
    ASSERT_GT(categories, 0) << "the bag's categories";
    for (int k = 0; k < categories && !e2e::LocationShows(under, "A11S01C06"); ++k) {
        if (k > 0) {
            ASSERT_EQ(e2e::MenuRows(e2e::OpenTheBag(player)), categories);
        }
        player.Click(187, 100 + 22 * k);
        ASSERT_GT(e2e::MenuRows(player.Look(20)), 0);
        player.Click(187, 100);
        under = player.LookUntil(Shows("A11S01C06"), 200 * slow, 5);
    }
    ASSERT_TRUE(e2e::LocationShows(under, "A11S01C06")) << "the view under water: " << e2e::NameAt(under);
}

// Under water the diver, placed above the sea floor, sinks onto it, where the view under water
// sees him whole; the keys steer him once he stands. His heading is the player's at the water
// (156.5), so sideways to his right (D) takes him east, a little south: along the south side of
// the way on the sea floor to its end, in the area at the cover's place. Its rule gives control
// back to the player there and opens the dials' page. The hot spot there opens the dials, and the
// third dial dragged up two digits, 0 to 2, and let go there solves them: the two films play, and
// the magnifier's page opens, where a click on the tape takes it. The back strip leads to the
// shore's view, the dials' return place, where the cover goes back (below), and a save through
// the menu there (the game offers saves again from the diver's way up on) holds the dials
// opened, the cover put back and the return place.
TEST_F(ShoreByInputTest, UnderWaterTheDiverReachesTheCoversPlaceWhoseDialsGiveTheTapeAndTheCoverGoesBack) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(e2e::shore::StartAtTheShoresWaysEnd(player));
    const int slow = e2e::Slowdown();
    ASSERT_NO_FATAL_FAILURE(TakeTheCover(player));
    ASSERT_NO_FATAL_FAILURE(GoUnderWithTheMask(player));

    e2e::WaitUntilStill(player);
    const e2e::Picture diver = player.Look(5);
    ASSERT_GT(e2e::LitGreyPixels(diver), 2000) << "the diver seen whole in the view under water";
    player.Send("key down D");
    const e2e::Picture dials = player.LookUntil(Shows("A11S01P04"), 1500 * slow, 5);
    player.Send("key up D");
    ASSERT_TRUE(e2e::LocationShows(dials, "A11S01P04")) << "the dials' page at the cover's place: " << e2e::NameAt(dials);

    const e2e::Picture opened = e2e::ClickUntil(player, 386, 316, Shows("A11S01P03"));
    ASSERT_TRUE(e2e::LocationShows(opened, "A11S01P03")) << "the dials: " << e2e::NameAt(opened);
    // The third dial: pressed, moved up six pixels in one step (two digits), let go.
    player.Send("move 436 250");
    player.Wait(3);
    player.Send("button down left");
    player.Wait(5);
    player.Send("move 436 244");
    player.Wait(5);
    player.Send("button up left");
    const e2e::Picture lens = player.LookUntil(Shows("A11S01P05"), 1500 * slow, 5);
    ASSERT_TRUE(e2e::LocationShows(lens, "A11S01P05")) << "the magnifier's page after the films: " << e2e::NameAt(lens);
    player.Click(523, 224);  // the tape under the lens
    player.Look(10);
    const e2e::Picture shore = e2e::ClickUntil(player, 400, 565, ShoresView);
    ASSERT_TRUE(ShoresView(shore)) << "back to the shore's view: " << e2e::NameAt(shore);

    // At the kneeling place, where the diver's way up left the player, the cover's place offers
    // its action now that the tape is in the bag (which holds three categories now: the tape's,
    // the mask's and the cover's, in the order of their objects); there the cover held from the
    // bag is put back.
    const e2e::Picture place = player.LookUntil(e2e::shore::IconShown, 300 * slow, 5);
    ASSERT_EQ(e2e::ActionIconShown(place), "AICON_ACT") << "the cover's place offers its action";
    ASSERT_EQ(e2e::MenuRows(e2e::OpenTheBag(player)), 3) << "the tape's, the mask's and the cover's categories";
    player.Click(187, 100 + 22 * 2);
    ASSERT_EQ(e2e::MenuRows(player.Look(20)), 1) << "the cover";
    player.Click(187, 100);
    ASSERT_EQ(e2e::ActionIconShown(player.Look(10)), "AICON_ACT") << "the cover held at the cover's place";
    player.Press("Space");
    const auto coverBack = [](const e2e::Picture& p) { return e2e::PictureAt(p, 352, 417, "A11S01C03L03_01"); };
    ASSERT_TRUE(coverBack(player.LookUntil(coverBack, 300 * slow, 5))) << "the cover back in its place";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "a save at the shore";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(3), 1) << "the dials opened";
    EXPECT_EQ(v.bytes.at(110003), 4) << "the cover's place: the cover put back";
    EXPECT_EQ(v.bytes.at(110004), 1) << "the cover taken";
    EXPECT_EQ(v.doubleWords.at(110010), 110103) << "the return place: the shore's view";
}

}  // namespace

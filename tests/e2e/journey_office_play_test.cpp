// The game played on from the sets' yard (journey.h), where the walk from the church's purse left
// him, by input: with the knife and the scissors in the bag he crosses the sets to the production
// office, walks in, lowers its screen, goes on into the back room and, on the body's close-up
// page, holds a blade from the bag where the remote control lies on the body, which takes it
// into the bag; back in the back room a save holds it there and is handed on.
//   From before the door east of the sets (facing north-east as its walk through left him), a
// turn to face west, west along the door's line, south (his left) to the line south of the
// office, west along it to below the office's entrance and north up onto the office's floor
// until the exit to space 9 there hands him over (the view outside the office's entrance door);
// turned to face the door (north), the office's walk to the body's page (office_play.h).
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
#include "e2e/office_play.h"
#include "e2e/play_session.h"

namespace {

using OfficeRemoteByInputTest = e2e::KitFolderTest;

bool InSpace(const e2e::Picture& p, const std::string& letters) { return !p.Empty() && e2e::NameAt(p).rfind(letters, 0) == 0; }

TEST_F(OfficeRemoteByInputTest, FromTheSetsIntoTheOfficeWhereABladeFromTheBagTakesTheRemoteControlFromTheBody) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("sets", folder);
    e2e::Player player(folder);
    const auto yard = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A04S01C18"); };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "sets", yard);
    ASSERT_TRUE(yard(loaded)) << "the sets' view of their east door, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    player.Hold("Right", 215);
    player.Hold("Up", 6000);
    player.Hold("D", 6000);
    player.Hold("Up", 10500);
    ASSERT_TRUE(InSpace(player.Look(2), "A04")) << "still in the sets, south of the office";
    player.Send("key down A");
    const e2e::Picture office = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || InSpace(p, "A09"); }, 1500, 2);
    player.Send("key up A");
    ASSERT_TRUE(e2e::office::Named(office, "A09S00C01")) << "outside the office's entrance door, not " << e2e::NameAt(office);
    // Once the space's entry pause is over, a quarter turn from west to north.
    player.Wait(60);
    player.Hold("Left", 900);
    e2e::office::WalkFromTheEntranceDoorToTheBodysPage(player);
    if (HasFatalFailure()) return;

    // The first click where the remote control lies shows the body's film, then the page again.
    player.Click(500, 380);
    const auto onPage = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P01L01"); };
    bool film = false;
    const e2e::Picture after = player.LookUntil([&](const e2e::Picture& p) {
        film = film || e2e::NameAt(p, 240, 180, 2).rfind("A09_ZUL_E01", 0) == 0;
        return film && onPage(p);
    }, 3000, 2);
    EXPECT_TRUE(film) << "the film of the body";
    ASSERT_TRUE(onPage(after)) << "back on the close-up page after the film, not " << e2e::NameAt(after);

    // The first object of each of the bag's categories held there in turn, until a blade takes
    // the remote control: the lens shows the body without it.
    const int categories = e2e::MenuRows(e2e::OpenTheBag(player));
    ASSERT_GT(categories, 0) << "the bag's categories";
    e2e::Picture taken = after;
    for (int k = 0; k < categories && onPage(taken); ++k) {
        if (k > 0) {
            ASSERT_EQ(e2e::MenuRows(e2e::OpenTheBag(player)), categories);
        }
        player.Click(187, 100 + 22 * k);
        ASSERT_GT(e2e::MenuRows(player.Look(20)), 0);
        player.Click(187, 100);
        player.Look(10);
        player.Click(500, 380);
        taken = player.LookUntil([&](const e2e::Picture& p) { return !p.Empty() && !onPage(p); }, 200, 5);
    }
    ASSERT_FALSE(onPage(taken)) << "the lens's picture changed";
    // The line about the remote control new in the bag let go by: the lens's view of the body
    // without it, and the strip along the bottom back into the back room.
    e2e::NoChoiceShown(player);
    const auto without = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P01L04"); };
    const e2e::Picture body = player.LookUntil(without, 300, 5);
    ASSERT_TRUE(without(body)) << "the body without the remote control, not " << e2e::NameAt(body);
    player.Click(400, 560);
    const auto room = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02C03"); };
    const e2e::Picture back = player.LookUntil(room, 600, 5);
    ASSERT_TRUE(room(back)) << "back in the back room, not " << e2e::NameAt(back);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 9);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(90005), 1) << "the remote control taken from the body";
    EXPECT_TRUE(e2e::BagHolds(save, 5148)) << "the remote control in the bag";
    EXPECT_EQ(v.bytes.at(90001), 1) << "the office's screen lowered";
    e2e::HandOn(save, "remote");
}

}  // namespace

// The game played on from the sets' yard (journey.h), where the walk from the church's purse left
// him, by input: with the knife and the scissors in the bag he crosses the sets to the production
// office, walks in, lowers its screen, goes on into the back room and, on the body's close-up
// page, holds a blade from the bag where the remote control lies on the body, which takes it
// into the bag; back in the back room a save holds it there and is handed on.
//   From before the door east of the sets (as its walk through left him), the walk across the
// sets' yard into space 9 before the office's entrance door and, facing it, the office's walk
// to the body's page (office_play.h). A second game from there leaves the office's screen up on
// its way to the body: with the remote control taken, its main button then brings the screen's
// second picture.
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
#include "e2e/office_play.h"
#include "e2e/play_session.h"

namespace {

using OfficeRemoteByInputTest = e2e::KitFolderTest;

TEST_F(OfficeRemoteByInputTest, FromTheSetsIntoTheOfficeWhereABladeFromTheBagTakesTheRemoteControlFromTheBody) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("sets", folder);
    e2e::Player player(folder);
    const auto yard = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A04S01C18"); };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "sets", yard);
    ASSERT_TRUE(yard(loaded)) << "the sets' view of their east door, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    e2e::office::WalkFromTheSetsEastDoorToTheEntranceDoor(player);
    if (HasFatalFailure()) return;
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

// With the office's screen left up on the way to the body, the remote control taken with the knife
// held from the bag works the other half of its main button: held from the bag at the body's
// spot, its main button brings up the screen's page and its second picture, the clip buttons stay
// dark, and the main button again puts the screen back to rest.
TEST_F(OfficeRemoteByInputTest, WithTheOfficesScreenLeftUpTheRemotesMainButtonShowsTheScreensSecondPictureAlone) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("sets", folder);
    e2e::Player player(folder);
    const auto yard = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A04S01C18"); };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "sets", yard);
    ASSERT_TRUE(yard(loaded)) << "the sets' view of their east door, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);
    e2e::office::WalkFromTheSetsEastDoorToTheEntranceDoor(player);
    if (HasFatalFailure()) return;
    e2e::office::WalkFromTheEntranceDoorToTheBodysPage(player, false);
    if (HasFatalFailure()) return;

    // The film at the first click where the remote control lies, then the knife held there takes
    // it: the lens's view of the body without it.
    const auto onPage = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P01L01"); };
    player.Click(500, 380);
    bool film = false;
    const e2e::Picture after = player.LookUntil([&](const e2e::Picture& p) {
        film = film || e2e::NameAt(p, 240, 180, 2).rfind("A09_ZUL_E01", 0) == 0;
        return film && onPage(p);
    }, 3000, 2);
    ASSERT_TRUE(onPage(after)) << "back on the close-up page after the film, not " << e2e::NameAt(after);
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_131")) << "the knife in the bag";
    player.Click(500, 380);
    e2e::NoChoiceShown(player);
    const auto without = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P01L04"); };
    const e2e::Picture body = player.LookUntil(without, 300, 5);
    ASSERT_TRUE(without(body)) << "the body without the remote control, not " << e2e::NameAt(body);
    const auto room = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02C03"); };
    const e2e::Picture back = e2e::ClickUntil(player, 400, 560, room);
    ASSERT_TRUE(room(back)) << "back in the back room, not " << e2e::NameAt(back);

    // The remote held from the bag there and the action key: the projection room's close-up with
    // the remote over it; its main button, the screen's page with the screen's second picture.
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_148")) << "the remote control in the bag";
    player.Wait(10);
    player.Press("Space");
    const auto remote = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P02") && e2e::PictureAt(p, 0, 300, "REMOTE"); };
    const e2e::Picture close = player.LookUntil(remote, 300, 5);
    ASSERT_TRUE(remote(close)) << "the projection room's close-up with the remote, not " << e2e::NameAt(close);
    const auto screen = [](const e2e::Picture& p) { return e2e::NameAt(p, 334, 93, 2); };
    const auto page = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P02L01"); };
    const e2e::Picture moving = e2e::ClickUntil(player, 91, 344, [&](const e2e::Picture& p) { return page(p) && !screen(p).empty(); });
    ASSERT_TRUE(page(moving)) << "the screen's page, not " << e2e::NameAt(moving);
    ASSERT_EQ(screen(moving).rfind("A09S02P02S02", 0), 0u) << "the screen's second animation, not " << screen(moving);
    const e2e::Picture shown = player.LookUntil([&](const e2e::Picture& p) { return screen(p) == "A09S02P02L07"; }, 600, 5);
    ASSERT_EQ(screen(shown), "A09S02P02L07") << "its end picture";

    // The second button stays dark: the clip buttons are not live in this half.
    player.Click(61, 392);
    player.Send("move 600 200");
    const e2e::Picture dark = player.Look(40);
    EXPECT_FALSE(e2e::PictureAt(dark, 61, 388, "REMOTE_L02")) << "no light";
    EXPECT_EQ(screen(dark), "A09S02P02L07") << "the screen unchanged";

    // The main button again: the screen back to rest, its picture of the second animation run back.
    const auto atRest = [&](const e2e::Picture& p) { return screen(p) == "A09S02P02L06"; };
    player.Click(91, 344);
    const e2e::Picture rest = player.LookUntil(atRest, 600, 5);
    ASSERT_TRUE(atRest(rest)) << "the screen at rest, not " << screen(rest);
    const e2e::Picture closeAgain = e2e::ClickUntil(player, 400, 560, [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P02"); });
    ASSERT_TRUE(e2e::office::Named(closeAgain, "A09S02P02")) << "the projection room's close-up, not " << e2e::NameAt(closeAgain);
    const e2e::Picture inRoom = e2e::ClickUntil(player, 400, 560, room);
    ASSERT_TRUE(room(inRoom)) << "back in the back room, not " << e2e::NameAt(inRoom);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(90001), 0) << "the office's screen still up";
    EXPECT_EQ(v.bytes.at(90005), 1) << "the remote control taken";
    EXPECT_EQ(v.bytes.at(90020), 0) << "the screen at rest";
    EXPECT_EQ(v.bytes.at(90013), 0) << "no clip button pressed";
}

}  // namespace

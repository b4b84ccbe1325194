// Space 9, the production office, played by input as far as the first chapter's story lets a
// player go: he comes in where the sets of space 4 hand him over (their exit to the office, at
// the entrance door's yard), and walking back away from the door across the yard's far line
// sends the story back to the sets. The office behind the entrance door opens only from the
// story's progress 8 on (the sets' crane scene), which a start in space 9 alone does not reach;
// the office's main path is played with the progress a later chapter call of the story sets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "e2e/office_play.h"
#include "e2e/play_session.h"

namespace {

using Space09ByInputTest = e2e::KitFolderTest;

bool NamedLike(const e2e::Picture& p, const e2e::Picture& name) {
    return !p.Empty() && e2e::NameCornerDiffers(p, name) < 5;
}

TEST_F(Space09ByInputTest, WalkingAwayFromTheEntranceDoorTakesThePlayerBackToTheSets) {
    e2e::Player player(folder);
    // Where the sets' exit to the office has him, facing the entrance door.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "9"}, {"BRACKWOOD_START_PLACE", "406 123 -139 0"}}));
    const e2e::Picture outside = e2e::FirstViewOf(player, "A09");
    ASSERT_EQ(outside.width, 800);

    // He turns round (the turn is held for a time: the figure turns by the time a frame takes)
    // and walks away from the door: across the line behind him the chapter takes him to space 4.
    player.Hold("Left", 1800);
    player.Wait(2);
    EXPECT_TRUE(NamedLike(player.Look(1), outside)) << "still outside the office after the turn";
    // The forward key is held until the view changes: a person's walk takes a few seconds to
    // the line.
    player.Send("key down Up");
    const e2e::Picture sets = player.LookUntil([&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(outside, p) > 20; }, 2000);
    player.Send("key up Up");
    ASSERT_FALSE(sets.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(outside, sets), 20) << "a view of the sets";
    // The entrance's view shows him before its door; the sets' view sees their whole yard: a
    // person in it is small, but lit grey inside the picture's frame.
    EXPECT_GT(e2e::LitGreyPixels(outside), 200) << "the player's figure before the entrance door";
    EXPECT_GT(e2e::LitGreyPixels(sets), 20) << "the player's figure in the sets' view";
    EXPECT_EQ(player.Close(), 0);
}

// The space's main path, from the entrance door to the body in the back room, played by input
// where the sets hand the player over, with the story's progress past the sets' crane scene (the
// chapter's call that the story makes near its end sets it; the rules here only ask whether it is
// 8 or more). Each area is walked into with the forward key and acted on with the action key
// while he walks in; the turns are held for the time the figure takes to turn (100 degrees a
// second). What the rules do is read from
// the names the pictures carry: the views, the door's and the screen's pictures, the close-up
// page of the body and the film.
// The path stops in the back room: taking the remote control from the body needs the scissors
// or the knife, which the church's purse gives (the game played on from there takes them to the
// body: journey_office_play_test.cpp).
TEST_F(Space09ByInputTest, TheOfficeIsEnteredItsScreenLoweredAndTheBodyInTheBackRoomLookedAt) {
    // The turns here are held for a time, and a held key turns him by whole frames: in the
    // sanitizer builds a frame takes up to a tenth of a second (ten degrees), and the long turn
    // from the screen to the back room's door misses the door's area by as much.
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "9"},
                              {"BRACKWOOD_START_CALLS", "7010900 9"},
                              {"BRACKWOOD_START_PLACE", "406 123 -139 0"}}));
    const auto named = [](const std::string& name) { return [name](const e2e::Picture& p) { return e2e::office::Named(p, name); }; };
    const auto begins = [](const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; };
    e2e::office::WalkFromTheEntranceDoorToTheBodysPage(player);
    if (HasFatalFailure()) return;

    // Where the remote control lies on the body: the first click shows the film, then the page
    // again.
    player.Click(500, 380);
    bool film = false;
    const e2e::Picture after = player.LookUntil([&](const e2e::Picture& p) {
        film = film || begins(e2e::NameAt(p, 240, 180, 2), "A09_ZUL_E01");
        return film && named("A09S02P01L01")(p);
    }, 3000, 2);
    EXPECT_TRUE(film) << "the film of the body";
    ASSERT_EQ(e2e::NameAt(after), "A09S02P01L01") << "back on the close-up page after the film";

    // The strip along the bottom leads back into the back room.
    player.Click(400, 560);
    EXPECT_EQ(e2e::NameAt(player.LookUntil(named("A09S02C03"), 600, 5)), "A09S02C03") << "back in the back room";

    // The story, from a save made through the game menu: still in space 9, the screen down, the
    // film seen, the body looked at.
    const std::string save = e2e::SaveThroughMenu(player);
    ASSERT_FALSE(save.empty()) << "a save through the game menu";
    EXPECT_EQ(e2e::ActiveSpace(save), 9);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    EXPECT_EQ(v.bytes.at(90001), 1) << "the screen came down";
    EXPECT_EQ(v.bytes.at(90003), 1) << "the film was seen";
    EXPECT_EQ(v.bytes.at(90004), 1);
    EXPECT_EQ(v.bytes.at(9), 1) << "the body was walked up to";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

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
    const e2e::Picture outside = player.Look(100);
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
    // The sets' view sees their whole yard: a person in it is small, but lit grey away from the
    // frame's border.
    EXPECT_GT(e2e::LitGreyInsideBorder(sets), e2e::LitGreyInsideBorder(outside) + 30) << "the player's figure in the sets' view";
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
// or the knife, which other spaces give.
TEST_F(Space09ByInputTest, TheOfficeIsEnteredItsScreenLoweredAndTheBodyInTheBackRoomLookedAt) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "9"},
                              {"BRACKWOOD_START_CALLS", "7010900 9"},
                              {"BRACKWOOD_START_PLACE", "406 123 -139 0"}}));
    const auto named = [](const std::string& name) {
        return [name](const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p) == name; };
    };
    const auto begins = [](const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; };
    const auto turn = [&](const std::string& key, int ms) {
        player.Send("key down " + key);
        player.Send("sleep " + std::to_string(ms));
        player.Send("key up " + key);
    };
    // Walking on with the action key pressed now and then, until the picture shows what the
    // area's action does (the walk the rules take over ignores the keys until it ends).
    const auto walkActingUntil = [&](const std::function<bool(const e2e::Picture&)>& done) {
        player.Send("key down Up");
        const e2e::Picture p = player.LookUntil([&](const e2e::Picture& q) {
            if (done(q)) return true;
            player.Press("Space", 3);
            return false;
        }, 3000, 8);
        player.Send("key up Up");
        return p;
    };
    // The end of a walk the rules make: the figure stands (the middle of its pixels stays put
    // from picture to picture).
    const auto standing = [&] {
        double x = -1, y = -1;
        int still = 0;
        player.LookUntil([&](const e2e::Picture& p) {
            const auto [nx, ny] = e2e::FiguresMiddle(p, 40, 3);
            still = nx == x && ny == y ? still + 1 : 0;
            x = nx, y = ny;
            return still >= 3;
        }, 3000, 5);
        return still >= 3;
    };
    ASSERT_TRUE(named("A09S00C01")(player.LookUntil(named("A09S00C01"), 600))) << "outside the office";

    // The entrance door, ahead: he turns to it, works the handle, the door opens (its picture in
    // the view outside) and he walks in; the office's view follows.
    const e2e::Picture door = walkActingUntil([&](const e2e::Picture& p) { return begins(e2e::NameAt(p, 416, 264, 2), "A09S00C01S01"); });
    ASSERT_TRUE(begins(e2e::NameAt(door, 416, 264, 2), "A09S00C01S01")) << "the entrance door opens, seen from outside";
    const e2e::Picture office = player.LookUntil(named("A09S01C02"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(office), "A09S01C02") << "the office's view behind the door";
    EXPECT_GT(e2e::LitGreyPixels(office), 30) << "the player in it";
    ASSERT_TRUE(standing()) << "the walk in ends";

    // The projection screen, ahead and to the left: he walks to it, looks it over, and it comes
    // down (its lowered picture in the office's third view, which the way there shows).
    // He starts by the entrance door, in its area: the action key waits until he is in the
    // third view's area on the way.
    turn("Left", 260);
    player.Send("key down Up");
    EXPECT_EQ(e2e::NameAt(player.LookUntil(named("A09S01C03"), 1000, 2)), "A09S01C03") << "the office's third view";
    const auto screenDown = [&](const e2e::Picture& p) { return begins(e2e::NameAt(p, 532, 63, 2), "A09S01C03L01"); };
    const e2e::Picture screen = walkActingUntil(screenDown);
    ASSERT_TRUE(screenDown(screen)) << "the screen lowered";
    EXPECT_EQ(e2e::NameAt(screen), "A09S01C03");
    ASSERT_TRUE(standing()) << "the end of his look at it";

    // The door to the back room, behind him on the right: walking up to it shows the office's
    // first view; the action key there walks him through, into the back room, whose first view
    // the walk's rules end in (the area inside the door shows the room's third view as he
    // comes into it).
    turn("Right", 1237);
    player.Send("key down Up");
    const e2e::Picture atDoor = player.LookUntil(named("A09S01C01"), 1000, 2);
    player.Press("Space", 3);
    player.Press("Space", 3);
    player.Send("key up Up");
    ASSERT_EQ(e2e::NameAt(atDoor), "A09S01C01") << "the office's first view, by the back room's door";
    const e2e::Picture backRoom = player.LookUntil(named("A09S02C01"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(backRoom), "A09S02C01") << "the back room behind the door";
    ASSERT_TRUE(standing()) << "the walk in ends";

    // The body, ahead: the action key opens its close-up page, seen through the lens that
    // follows the pointer.
    const e2e::Picture lens = walkActingUntil([&](const e2e::Picture& p) { return !p.Empty() && !named("A09S02C01")(p); });
    ASSERT_FALSE(named("A09S02C01")(lens)) << "the body's close-up";
    player.Send("move 500 380");
    const e2e::Picture page = player.LookUntil(named("A09S02P01L01"), 600, 5);
    ASSERT_EQ(e2e::NameAt(page), "A09S02P01L01") << "the body's close-up page";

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

// Space 5, the roadside restaurant, played by input from its entry: the player comes in where the
// streets of space 11 hand him over (their area before the restaurant, whose entry call shows the
// view at the entrance), walks to the front door and tries it with the ACTION key. He turns to
// the door and puts his hand on it; a second later (the game's timer) the door stays shut, as the
// restaurant's key is not in the bag, and he is free again. He walks back out across the line
// behind him, which sends the story back to the streets. The second test comes the whole way
// from space 6's first talk, which gives the key, along the town's street, and through the door
// into the main room, a third from there back out through the door into the town, and a fourth
// on from the door into the approach across the room's way in; the rooms behind it (the
// painting, the kitchen, the light, the bag and its gas trap) are not played.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"
#include "e2e/restaurant_play.h"

namespace {

using Space05ByInputTest = e2e::KitFolderTest;

TEST_F(Space05ByInputTest, TheLockedFrontDoorTurnsThePlayerBackAndTheLineBehindHimLeavesForTheStreets) {
    e2e::Player player(folder);
    // Inside the streets' area before the restaurant, where its entry call is made, facing the
    // front door a dozen steps away.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "5"}, {"BRACKWOOD_START_PLACE", "-363.5 152.29 -383.42 180"}}));
    const e2e::Picture entrance = player.Look(150);
    ASSERT_EQ(entrance.width, 800);

    // A person's walk of about a second takes him into the door's area; ACTION as he stands in
    // it (its report comes while he walks in or stops there).
    player.Hold("Up", 700);
    player.Press("Space", 10);

    // His keys are taken for the door's steps (the turn to the door, the hand on it) and given
    // back when the game's timer finds the door locked: only then does the arrow walk him
    // back, out of the restaurant's ground across the line behind him, into a view of the
    // streets (held until that view shows: how long the door's steps take is the game's).
    player.Send("key down Down");
    const e2e::Picture streets =
        player.LookUntil([&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(entrance, p) > 20; }, 3000, 10);
    player.Send("key up Down");
    ASSERT_FALSE(streets.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(entrance, streets), 20) << "a view of the streets";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "back in the streets";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(50001), 1) << "the door's step from outside: he turned to the door";
    EXPECT_EQ(v.bytes.at(50010), 0) << "never through the door";
}

// From the sound stage to the restaurant's rooms: the walk onto the stage and the first talk
// give him the restaurant's key; the first scene's door lets him out of the stage's back door
// into space 11, facing south (the door's walk out goes straight south from the middle of its
// area, where he comes into it). The town's street leads out of the stage's yard to a bend, west
// along the town to another and south into the restaurant's yard, up onto its raised entrance
// and across the line that hands him over to space 5, whose entry call shows the view at the
// entrance; he walks it without turning (sideways along the town), each leg until a wall stops
// him, and on in short steps into the front door's area, where the ACTION key has him put his
// hand on the door. A second later (the game's timer) the key in the bag opens it, and his walk
// through it shows the main room.
void IntoTheMainRoom(e2e::Player& player) {
    e2e::WalkOntoTheStageAndTalk(player);
    if (::testing::Test::HasFatalFailure()) return;
    const e2e::Picture out = e2e::LeaveTheStageByTheFirstScenesDoor(player);
    ASSERT_FALSE(out.Empty());
    // His walk out of the back door ends facing south, before the opening in the stage's yard
    // wall.
    e2e::WaitUntilStill(player);
    const e2e::Picture door = e2e::WalkTheTownsStreetToTheRestaurantsDoor(player);
    ASSERT_EQ(e2e::ActionIconShown(door), "AICON_OPE") << "at the front door";
    e2e::restaurant::ThroughTheFrontDoorIntoTheMainRoom(player);
}

TEST_F(Space05ByInputTest, TheKeyFromTheStagesFirstTalkOpensTheFrontDoorAtTheEndOfTheTownsStreet) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    IntoTheMainRoom(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 5) << "in the restaurant";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's first talk, which gives the key, is over";
    EXPECT_EQ(v.words.at(50001), 1) << "the door's step from outside";
    EXPECT_EQ(v.bytes.at(50010), 1) << "through the front door with the key";
}

// Back out from the main room: his walk in through the door ends in the door's area on the
// room's side, where its open icon shows. The ACTION key has him turn to the door and put his
// hand on it; a second later (the game's timer) it opens without a key from inside, and the game
// walks him out onto the raised entrance, facing the town, a step short of the line before the
// door; his steps on across it hand him over to the town (space 11), held by a save.
TEST_F(Space05ByInputTest, TheFrontDoorFromInsideLetsHimBackOutIntoTheTown) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    IntoTheMainRoom(player);
    if (HasFatalFailure()) return;

    e2e::restaurant::OutThroughTheFrontDoorIntoTheTown(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "out in the town";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(50001), 4) << "the door's step from inside";
    EXPECT_EQ(v.bytes.at(50010), 1) << "he came in with the key";
}

// On from the main room's door: the approach. His walk in through the door ends facing south,
// inside the entrance; the kit's floor under the approach's area, across the room's way in, stands
// 0.7 above the entrance's, and he steps up onto it walking on south, in short steps until the
// topic shows. In its area the game takes his keys, turns him to the room, and a second later (its
// timer) walks him on a step, then offers the topic of the room in the topics' list and gives the
// keys back.
TEST_F(Space05ByInputTest, TheApproachInTheMainRoomTurnsHimToTheRoomAndOffersItsTopic) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    IntoTheMainRoom(player);
    if (HasFatalFailure()) return;

    auto topics = [](const e2e::Picture& p) { return !p.Empty() && e2e::CreamPixels(p, 140, 80, 220, 130) > 100; };
    ASSERT_FALSE(topics(player.Look(5))) << "no topics' list before the approach";
    // Some 12 units to the floor's edge and a few on: short steps until the game takes over.
    e2e::StepUntil(player, "Up", topics, 60);
    const e2e::Picture offered = player.LookUntil(topics, 1500, 10);
    ASSERT_TRUE(topics(offered)) << "the approach's topic offered in the topics' list";
    // The right button closes it; on a slow build a click that comes while the game still holds
    // the keys goes unheard, and a player clicks again.
    e2e::Picture after = offered;
    for (int tries = 0; tries < 5 && topics(after); ++tries) {
        player.Click(60, 500, "right");
        after = player.LookUntil([&](const e2e::Picture& p) { return !topics(p); }, 100);
    }
    EXPECT_FALSE(topics(after)) << "closed";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 5) << "in the restaurant";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(50010), 1) << "through the front door with the key";
}

}  // namespace

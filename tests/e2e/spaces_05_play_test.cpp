// Space 5, the roadside restaurant, played by input from its entry: the player comes in where the
// streets of space 11 hand him over (their area before the restaurant, whose entry call shows the
// view at the entrance), walks to the front door and tries it with the ACTION key. He turns to
// the door and puts his hand on it; a second later (the game's timer) the door stays shut, as the
// restaurant's key is not in the bag, and he is free again. He walks back out across the line
// behind him, which sends the story back to the streets. The path stops at the door: the key
// comes from the first talk on the sound stage of space 6, which no chapter call gives, and the
// kit's streets do not lead from the stage's door (inside the stage's yard walls) to the
// restaurant's line (inside the restaurant's, on its raised entrance), so the rooms behind the
// door (the painting, the kitchen, the light, the bag and its gas trap) are not played.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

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

}  // namespace

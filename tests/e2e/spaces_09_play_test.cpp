// Space 9, the production office, played by input as far as the first chapter's story lets a
// player go: he comes in where the sets of space 4 hand him over (their exit to the office, at
// the entrance door's yard), and walking back away from the door across the yard's far line
// sends the story back to the sets. The office behind the entrance door opens only from the
// story's progress 8 on (the sets' crane scene), which a start in space 9 does not reach.
#include <gtest/gtest.h>

#include <string>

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
    player.Send("key down Right");
    player.Send("sleep 1800");
    player.Send("key up Right");
    player.Wait(2);
    EXPECT_TRUE(NamedLike(player.Look(1), outside)) << "still outside the office after the turn";
    player.Send("key down Up");
    player.Send("sleep 1000");
    player.Send("key up Up");
    const e2e::Picture sets = player.LookUntil([&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(outside, p) > 20; }, 600);
    ASSERT_FALSE(sets.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(outside, sets), 20) << "a view of the sets";
    EXPECT_GT(e2e::LitGreyPixels(sets), e2e::LitGreyPixels(outside) + 200) << "the player's figure in the sets' view";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

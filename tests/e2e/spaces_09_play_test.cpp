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

// The lit grey pixels below the name and inside the frame's light border.
int LitGreyInside(const e2e::Picture& p) {
    e2e::Picture inside = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (x < 3 || y < 3 || x >= p.width - 3 || y >= p.height - 3) inside.pixels[size_t(y) * size_t(p.width) + size_t(x)] = 0;
    return e2e::LitGreyPixels(inside);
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
    // The forward key is held until the view changes: a person's walk takes a few seconds to
    // the line.
    player.Send("key down Up");
    const e2e::Picture sets = player.LookUntil([&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(outside, p) > 20; }, 2000);
    player.Send("key up Up");
    ASSERT_FALSE(sets.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(outside, sets), 20) << "a view of the sets";
    // The sets' view sees their whole yard: a person in it is small, but lit grey away from the
    // frame's border.
    EXPECT_GT(LitGreyInside(sets), LitGreyInside(outside) + 30) << "the player's figure in the sets' view";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

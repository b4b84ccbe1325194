// Space 10, the church and its graveyard, played by input from its entry: the player comes in
// where the sets of space 4 hand him over (their exit to the graveyard, space 10's second entry
// point at its first view), and walking on into the graveyard the view changes to the graveyard's
// next one, as the graveyard's colliders switch the views under his feet. The path stops there:
// the church's puzzles behind it are not yet played.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using Space10ByInputTest = e2e::KitFolderTest;

TEST_F(Space10ByInputTest, WalkingIntoTheGraveyardFromTheSetsChangesItsView) {
    e2e::Player player(folder);
    // Where the sets' exit leaves him, the chapter's calls entering space 10 at its second entry.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "10"},
                              {"BRACKWOOD_START_CALLS", "11002"},
                              {"BRACKWOOD_START_PLACE", "690 117 -118 90"}}));
    const e2e::Picture entry = player.Look(100);
    ASSERT_EQ(entry.width, 800);
    EXPECT_GT(e2e::LitGreyPixels(entry), 200) << "the player's figure in the graveyard's first view";

    player.Send("key down Up");
    const e2e::Picture next = player.LookUntil(
        [&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(entry, p) > 20; }, 2000);
    player.Send("key up Up");
    ASSERT_FALSE(next.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(entry, next), 20) << "the graveyard's next view";
    EXPECT_GT(e2e::LitGreyPixels(next), 200) << "the player's figure in it";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

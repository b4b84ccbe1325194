// Space 10, the church and its graveyard, played by input from its entry: the player comes in
// where the sets of space 4 hand him over (their exit to the graveyard, space 10's second entry
// point at its first view), and walking on into the graveyard the view changes to the graveyard's
// next one, as the graveyard's colliders switch the views under his feet. Turning back instead,
// he walks out through the graveyard's gate, which the chapter answers with the sets at their
// view by the gate. The church's door stays locked before the story's progress 12 (its sequence
// plays the knob and gives the keys back), and its puzzles and the tombstones follow from the
// third chapter's calls: they are not played.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using Space10ByInputTest = e2e::KitFolderTest;

// Where the sets' exit leaves him, the chapter's calls entering space 10 at its second entry.
bool StartAtTheEntry(e2e::Player& player) {
    return player.Start({{"BRACKWOOD_START_SPACE", "10"},
                         {"BRACKWOOD_START_CALLS", "11002"},
                         {"BRACKWOOD_START_PLACE", "690 117 -118 90"}});
}

TEST_F(Space10ByInputTest, WalkingIntoTheGraveyardFromTheSetsChangesItsView) {
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheEntry(player));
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

TEST_F(Space10ByInputTest, TurningBackAtTheGraveyardsEntryItsGateLeadsBackToTheSets) {
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheEntry(player));
    const e2e::Picture entry = player.Look(100);
    ASSERT_EQ(entry.width, 800);

    // He turns round (the turn is held for a time: the figure turns by the time a frame takes)
    // and walks back the way he came, a few steps to the gate.
    player.Hold("Right", 1800);
    player.Wait(2);
    // As he turns, the graveyard's camera areas may choose another of its views by his heading.
    EXPECT_EQ(e2e::NameAt(player.Look(1)).rfind("A10", 0), 0u) << "still in a view of the graveyard after the turn";
    player.Send("key down Up");
    const e2e::Picture sets = player.LookUntil(
        [&](const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A04", 0) == 0; }, 2000);
    player.Send("key up Up");
    ASSERT_FALSE(sets.Empty()) << "the program stopped";
    EXPECT_EQ(e2e::NameAt(sets).rfind("A04", 0), 0u) << "the sets' view by the gate";
    // The sets' view by the gate sees their yard: a person in it is small, but lit grey away
    // from the frame's border.
    EXPECT_GT(e2e::LitGreyInsideBorder(sets), e2e::LitGreyInsideBorder(entry) + 20) << "the player's figure in it";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 4) << "back in the sets";
}

}  // namespace

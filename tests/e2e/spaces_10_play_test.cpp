// Space 10, the church and its graveyard, played by input from its entry: the player comes in
// where the sets of space 4 hand him over (their exit to the graveyard, space 10's second entry
// point at its first view), and walking on into the graveyard the view changes to the graveyard's
// next one, as the graveyard's colliders switch the views under his feet. Turning back instead,
// he walks out through the graveyard's gate, which the chapter answers with the sets at their
// view by the gate.
// The space's main path from there: the church's door stays locked before the story's progress
// 12 (its sequence plays the knob and gives the keys back). The graveyard's entry, round the
// church's end of its west fence, has a look spot whose page holds the find that sets progress 12;
// leaving the entry with it sets off the ambush, in which a companion runs to the church and in
// through its door, which stays open behind her, and the player follows her into the church.
#include <gtest/gtest.h>

#include <functional>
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

// The action icon's picture at its place (720, 520), its name read from its top left corner
// ("AICON_OPE" the open icon, "AICON_VIE" the look icon); empty when none shows.
std::string ActionIcon(const e2e::Picture& p) { return p.Empty() ? "" : e2e::NameAt(p, 720, 520, 2); }

// A picture of the view or page of that name (read past the space's letters, which a line
// shown over the view may cover).
std::function<bool(const e2e::Picture&)> Named(const std::string& name) {
    return [name](const e2e::Picture& p) { return e2e::LocationShows(p, name); };
}
// The view's name as the picture shows it past the space's letters ("S00C05" for "A10S00C05").
std::string ViewOf(const e2e::Picture& p) { return p.Empty() ? "" : e2e::NameAt(p, 3 * 16); }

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

// The churchyard's way to the church door, walked from the sets' exit: east along the gate's
// line, north (+z) across the churchyard, and east again up onto the terrace before the door, whose
// area shows the door's view. The first stretch keeps the heading the hand-over gives him; the
// turns are held for the time the figure takes to turn (100 degrees a second). The forward key
// stays down when this returns.
// Under the thread checker (frames about five times slower) the walk does not reach the terrace
// before the door (the door's view never shows), probably because each timed turn there is off
// by up to a frame's time at either end and the terrace's ramp is 10 units wide: the walks to the
// church are played in the optimised and the address-checking builds only.
bool PlayedInThisBuild() { return e2e::Slowdown() <= 2; }

bool WalkToTheChurchDoor(e2e::Player& player) {
    player.Look(100);
    player.Hold("Up", 13500);
    player.Hold("Left", 900);
    player.Hold("Up", 10500);
    player.Hold("Right", 900);
    player.Send("key down Up");
    return Named("A10S00C05")(player.LookUntil(Named("A10S00C05"), 2000, 4));
}

TEST_F(Space10ByInputTest, TheChurchDoorStaysLockedBeforeTheStoryGetsThatFar) {
    if (!PlayedInThisBuild()) GTEST_SKIP() << "the walk to the church is not played under the thread checker";
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheEntry(player));
    ASSERT_TRUE(WalkToTheChurchDoor(player)) << "the door's view as he comes onto the terrace before it";
    // On to the door, whose closed panel stops him in its area; the action key works its knob.
    player.Hold("Up", 2500);
    player.Send("key up Up");
    EXPECT_EQ(ActionIcon(player.Look(5)), "AICON_OPE") << "the door's icon at its panel";
    player.Press("Space", 3);
    // The knob's sequence (a turn to the door and the hand on it) ends with the keys given back;
    // the view stays the door's from outside, the church's own never comes.
    const e2e::Picture after = player.LookUntil(Named("A10S02C01"), 400 * e2e::Slowdown(), 10);
    ASSERT_FALSE(after.Empty()) << "the program stopped";
    EXPECT_EQ(ViewOf(after), "S00C05") << "still outside the locked door";
    EXPECT_EQ(ActionIcon(after), "") << "the action taken: its icon gone";
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 10);
    EXPECT_EQ(e2e::ReadStoryVariables(save).bytes[2], 0) << "the story's progress is where a new game starts";
}

TEST_F(Space10ByInputTest, TheGraveyardsFindOpensTheChurchAndTheAmbushLeadsIntoIt) {
    if (!PlayedInThisBuild()) GTEST_SKIP() << "the walk to the church is not played under the thread checker";
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheEntry(player));
    ASSERT_TRUE(WalkToTheChurchDoor(player));
    // Short of the door, round the church's end of the graveyard's west fence: north along the
    // terrace, east past the fence's end (a view of the church shows as he passes the church's
    // side), north into the graveyard and east into its entry, where the look spot's view shows.
    player.Hold("Up", 300);
    player.Send("key up Up");
    player.Hold("Left", 900);
    player.Hold("Up", 2700);
    player.Hold("Right", 900);
    player.Send("key down Up");
    ASSERT_EQ(ViewOf(player.LookUntil(Named("A10S02C01"), 1000, 2)), "S02C01") << "passing the church";
    player.Hold("Up", 800);
    player.Send("key up Up");
    player.Hold("Left", 900);
    player.Hold("Up", 2700);
    player.Hold("Right", 900);
    player.Send("key down Up");
    const e2e::Picture entry = player.LookUntil(Named("A10S05C01L02"), 1000, 2);
    ASSERT_EQ(ViewOf(entry), "S05C01L02") << "the graveyard's entry";
    player.Hold("Up", 700);
    player.Send("key up Up");
    EXPECT_EQ(ActionIcon(player.Look(5)), "AICON_VIE") << "the look spot's icon";

    // The look spot's page, and the find on it: taken, its picture changes and the bag gets it.
    player.Press("Space", 3);
    const auto page = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A10S05C02"); };
    ASSERT_TRUE(page(player.LookUntil(page, 300 * e2e::Slowdown(), 5))) << "the look spot's page";
    const e2e::Picture taken = e2e::ClickUntil(player, 490, 330, [](const e2e::Picture& p) { return e2e::PictureAt(p, 399, 307, "A10S05C02L01"); });
    EXPECT_TRUE(e2e::PictureAt(taken, 399, 307, "A10S05C02L01")) << "the find taken from the grave";
    e2e::NoChoiceShown(player);
    // The strip leaves the page, back to the graveyard.
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return ViewOf(p).rfind("S0", 0) == 0; });
    ASSERT_EQ(ViewOf(back).rfind("S0", 0), 0u) << "a view of the space again";

    // Leaving the entry with the find (he turns round and walks back west) sets off the ambush:
    // the companion runs to the church door (its view) and in through it (the view inside the
    // door's), each view when her run's sequence ends.
    player.Hold("Left", 1800);
    player.Hold("Up", 2500);
    const e2e::Picture ran = player.LookUntil(Named("A10S00C03"), 3000 * e2e::Slowdown(), 10);
    ASSERT_EQ(ViewOf(ran), "S00C03") << "the companion's run into the church ended";
    const std::string save = e2e::SaveThroughTheBag(player);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 12) << "the story's progress: the grave's find";
    EXPECT_EQ(v.bytes.at(100053), 1) << "the find taken";
    EXPECT_EQ(v.bytes.at(100082), 2) << "the ambush's run ended at the church";

    // Back south to the church's side, west onto the terrace before the door, south along it to
    // the door's line, and east through the door, open now (its open picture covers the door
    // view's name): past its panel the church's view.
    player.Hold("Left", 900);
    player.Hold("Up", 2600);
    player.Hold("Right", 900);
    player.Hold("Up", 3300);
    player.Hold("Left", 900);
    player.Hold("Up", 2800);
    player.Hold("Left", 900);
    EXPECT_NE(ViewOf(player.Look(5)), "S02C01") << "outside the church before the door";
    player.Send("key down Up");
    const e2e::Picture church = player.LookUntil(Named("A10S02C01"), 1000, 2);
    player.Send("key up Up");
    EXPECT_EQ(ViewOf(church), "S02C01") << "through the open door into the church";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

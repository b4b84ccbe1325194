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

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using Space10ByInputTest = e2e::KitFolderTest;

// Where the sets' exit leaves him, the chapter's calls entering space 10 at its second entry.
bool StartAtTheEntry(e2e::Player& player) {
    return player.Start({{"BRACKWOOD_START_SPACE", "10"},
                         {"BRACKWOOD_START_CALLS", "11002"},
                         {"BRACKWOOD_START_PLACE", "690 117 -118 -90"}});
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
    const e2e::Picture entry = e2e::FirstViewOf(player, "A10");
    ASSERT_EQ(entry.width, 800);
    EXPECT_GT(e2e::LitGreyPixels(entry), 200) << "the player's figure in the graveyard's first view";

    player.Send("key down Up");
    const e2e::Picture next = player.LookUntil(
        [&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(entry, p) > 20; }, 2000);
    player.Send("key up Up");
    ASSERT_FALSE(next.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(entry, next), 20) << "the graveyard's next view";
    EXPECT_GT(e2e::LitGreyPixels(next), 200) << "the player's figure in " << e2e::NameAt(next);
    EXPECT_EQ(player.Close(), 0);
}

TEST_F(Space10ByInputTest, TurningBackAtTheGraveyardsEntryItsGateLeadsBackToTheSets) {
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheEntry(player));
    const e2e::Picture entry = e2e::FirstViewOf(player, "A10");
    ASSERT_EQ(entry.width, 800);

    // He turns round (the turn is held for a time: the figure turns by the time a frame takes)
    // and walks back the way he came, a few steps to the gate.
    player.Hold("Left", 1800);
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
    EXPECT_GT(e2e::LitGreyPixels(sets), 20) << "the player's figure in it";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 4) << "back in the sets";
}

// The churchyard's way to the church door, walked from the sets' exit by the forward and back keys
// and the sidesteps (A to his left, D to his right) without a turn: the heading the hand-over gives
// him (east, +x) holds all the way, and the sidesteps go north (+z) and south. Each stretch ends
// where something stops him or where a view shows, not after a held time alone: a held key walks
// less for every view it passes on a slow build (the time a view change takes is left out of the
// next frame), so only short holds inside one view are walked by time.
//   North, then east to the foot of the ramp up to the church's loft (it climbs east from the
//   graveyard's ground in line with the church door), whose side stops a sidestep north: there he
//   stands a body's width south of it. East along its side until the view across the churchyard
//   shows, then a short stretch on to the side of the ramp up to the terrace before the door, which
//   stops the sidestep north again. Back west past that ramp's foot, a short sidestep onto its
//   line, and east up it onto the terrace, whose door view shows as he comes onto it.
// The forward key stays down when this returns.
bool OpenIcon(const e2e::Picture& p) { return ActionIcon(p) == "AICON_OPE"; }

bool WalkToTheChurchDoor(e2e::Player& player) {
    e2e::FirstViewOf(player, "A10");
    player.Hold("D", 9000);
    player.Hold("Up", 5300);
    player.Hold("D", 2500);
    if (!Named("A10S00C03")(e2e::StepUntil(player, "Up", Named("A10S00C03"), 150))) return false;
    player.Hold("Up", 4200);
    player.Hold("D", 1000);
    player.Hold("Down", 4000);
    player.Wait(2);
    player.Hold("D", 640);
    player.Wait(2);
    player.Send("key down Up");
    return Named("A10S00C05")(player.LookUntil(Named("A10S00C05"), 3000, 4));
}

TEST_F(Space10ByInputTest, TheChurchDoorStaysLockedBeforeTheStoryGetsThatFar) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheEntry(player));
    ASSERT_TRUE(WalkToTheChurchDoor(player)) << "the door's view as he comes onto the terrace before it";
    // On to the door, whose closed panel stops him in its area; the action key works its knob.
    EXPECT_EQ(ActionIcon(player.LookUntil(OpenIcon, 1500, 2)), "AICON_OPE") << "the door's icon at its panel";
    player.Send("key up Up");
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

// From where the sets' exit leaves him to the church door, the graveyard's find, the ambush and
// the walk after the companion in through the open door: he stands past its panel in the
// church's first view, facing east, the forward key up.
void FromTheEntryFindTheGravesThingAndFollowTheAmbushIntoTheChurch(e2e::Player& player) {
    ASSERT_TRUE(WalkToTheChurchDoor(player));
    // On to the door's panel, which stops him, then round the church's end of the graveyard's
    // west fence: back down the ramp before the door, a sidestep north off it onto the terrace,
    // east under the nave's floor to below the fence's end and north into the fence, which stops
    // him; east along it past its end (the church's view shows as he passes the church's side),
    // north into the graveyard and east into its entry, where the look spot's view and icon show.
    ASSERT_EQ(ActionIcon(player.LookUntil(OpenIcon, 1500, 2)), "AICON_OPE") << "at the door";
    player.Send("key up Up");
    player.Hold("Down", 1000);
    player.Hold("D", 1000);
    player.Hold("Up", 1500);
    player.Hold("D", 3000);
    ASSERT_EQ(ViewOf(e2e::StepUntil(player, "Up", Named("A10S02C01"), 100)), "S02C01") << "passing the church";
    player.Hold("Up", 1000);
    player.Hold("D", 2600);
    const auto look = [](const e2e::Picture& p) { return ActionIcon(p) == "AICON_VIE"; };
    const e2e::Picture entry = e2e::StepUntil(player, "Up", look, 80);
    EXPECT_EQ(ViewOf(entry), "S05C01L02") << "the graveyard's entry";
    ASSERT_EQ(ActionIcon(entry), "AICON_VIE") << "the look spot's icon";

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

    // Leaving the entry with the find (he steps back west out of its area) sets off the ambush:
    // the companion runs to the church door and in through it, the door's view and the view
    // inside it each shown as one of her runs ends, and on into the nave's area, switched on as
    // she reached the door, whose rule (reacting to her as to him) shows the church's first view.
    // The first of her views tells that the run has begun; he stops there, a few steps out of the
    // entry: the church's first view looks on from the graveyard, from close by the fence, and
    // standing at the fence he would fill the top left of its picture, where its name is.
    const auto herRun = [](const e2e::Picture& p) {
        const std::string view = ViewOf(p);
        return view == "S00C05" || view == "S00C06" || view == "S00C07" || view == "S02C01";
    };
    ASSERT_TRUE(herRun(e2e::StepUntil(player, "Down", herRun, 100))) << "the companion's run begun";
    const e2e::Picture ran = player.LookUntil(Named("A10S02C01"), 1000 * e2e::Slowdown(), 10);
    ASSERT_EQ(ViewOf(ran), "S02C01") << "the companion's run into the church ended in the nave";
    const std::string save = e2e::SaveThroughTheBag(player);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 12) << "the story's progress: the grave's find";
    EXPECT_EQ(v.bytes.at(100053), 1) << "the find taken";
    EXPECT_EQ(v.bytes.at(100082), 2) << "the ambush's run ended at the church";

    // West into the fence's other side, which stops him.
    player.Hold("Down", 2000 + 2000 * e2e::Slowdown());
    // Back south short of the fence's end, a step west to its end, and north into it, which
    // stops him; west onto the terrace before the door, south to the door's line and east
    // through the door, open now (its open picture covers the door view's name): past its
    // panel the church's view.
    player.Hold("A", 3500);
    player.Hold("Down", 500);
    player.Hold("D", 1500);
    player.Hold("Down", 1500);
    player.Hold("A", 3400);
    EXPECT_NE(ViewOf(player.Look(5)), "S02C01") << "outside the church before the door";
    player.Send("key down Up");
    const e2e::Picture church = player.LookUntil(Named("A10S02C01"), 1000, 2);
    player.Send("key up Up");
    ASSERT_EQ(ViewOf(church), "S02C01") << "through the open door into the church";
}

// The same from the test aids' start at the sets' exit.
void FindTheGravesThingAndFollowTheAmbushIntoTheChurch(e2e::Player& player) {
    ASSERT_TRUE(StartAtTheEntry(player));
    FromTheEntryFindTheGravesThingAndFollowTheAmbushIntoTheChurch(player);
}

// The game played on from where the door east of the sets and the exit beyond it took him into
// the graveyard (journey.h): loaded there, the find, the ambush and the church, where a save holds
// the story's progress 12 and is handed on as the stretch `to`. The save's content (empty, with
// a failure recorded, when he did not get there).
std::string FromTheSetsExitFindTheGravesThingAndFollowTheAmbushIntoTheChurch(e2e::fs::path folder, const std::string& from,
                                                                              const std::string& to) {
    e2e::Player player(folder);
    const auto graveyard = [](const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A10", 0) == 0; };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, from, graveyard);
    EXPECT_TRUE(graveyard(loaded)) << "a view of the graveyard, not " << e2e::NameAt(loaded);
    if (!graveyard(loaded)) return {};
    e2e::WaitUntilStill(player);
    // The door east of the sets leaves him facing a few degrees off east (the way from where he
    // stood in the door's area to the end of its walk: heading -85.7 on the crane's path), and
    // the exit beyond it hands him over some 18 units west of the place the test aids give: a
    // short walk east and a turn by what the save's heading is off east (the turn key turns
    // him 100 degrees a second, the left one from -85.7 towards -90) take him there, facing east
    // as they have him.
    const std::optional<double> heading = e2e::HandedOnHeading(from);
    const double off = std::remainder(heading.value_or(-90) + 90, 360.0);
    player.Hold("Up", 1320);
    player.Wait(2);
    e2e::TurnBy(player, -off);
    FromTheEntryFindTheGravesThingAndFollowTheAmbushIntoTheChurch(player);
    if (::testing::Test::HasFatalFailure()) return {};
    e2e::WaitUntilStill(player);
    // Where the door's area and the church's meet, the door's view from outside (its open
    // picture over it) may come back as he stands: short steps on until the church's first view
    // holds, so that the save has him in it.
    const bool held = e2e::StepOnUntilItHolds(player, "Up", [](const e2e::Picture& p) { return ViewOf(p) == "S02C01"; }, 10);
    EXPECT_TRUE(held) << "the church's first view holds";
    if (!held) return {};
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 10) << "in the church";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    EXPECT_FALSE(v.Empty()) << "the save holds the story variables";
    if (v.Empty()) return {};
    EXPECT_EQ(v.bytes.at(2), 12) << "the story's progress: the grave's find";
    EXPECT_EQ(v.bytes.at(100082), 2) << "the ambush's run ended at the church";
    e2e::HandOn(save, to);
    return save;
}

// After the crane scene (the stretch "graveyard").
TEST_F(Space10ByInputTest, TheGraveyardsFindOpensTheChurchAndTheAmbushLeadsIntoIt) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("graveyard", folder);
    FromTheSetsExitFindTheGravesThingAndFollowTheAmbushIntoTheChurch(folder, "graveyard", "church");
}

// The game from the estate's start, by the sound stage and the town's way into the sets before
// the crane scene (the stretch "stagegraveyard", the story's progress 2 where the grill door left
// it): the find moves it on to 12 all the same, and the estate's card and the restaurant's key
// from the stage's first talk go on in the bag.
TEST_F(Space10ByInputTest, BeforeTheCraneSceneTheGraveyardsFindOpensTheChurchAndTheAmbushLeadsIntoIt) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("stagegraveyard", folder);
    const std::string save = FromTheSetsExitFindTheGravesThingAndFollowTheAmbushIntoTheChurch(folder, "stagegraveyard", "stagechurch");
    if (save.empty()) return;
    EXPECT_EQ(e2e::ReadStoryVariables(save).bytes.at(40006), 0) << "the crane scene not played";
    EXPECT_TRUE(e2e::BagHolds(save, 5040)) << "the estate's card";
    EXPECT_TRUE(e2e::BagHolds(save, 5054)) << "the restaurant's key";
}

// In the church after the ambush. A few steps on up the ramp inside the door, a sidestep south
// to its side, which stops him, and on east: he leaves the door's area for the nave's, whose
// view brings the companion in ahead of him at the far end of the nave: she runs for the
// steeple, past its foot (whose view counts a visit to the steeple) and up out of sight, and the
// steeple approach goes on to its next state. East on he comes to a raised floor, whose edge
// stops him. A short sidestep south clear of it, and east along the nave's length to the
// vestry's door, whose area shows the open icon (the long first stretch is walked by time, short
// of the door on every build; then short steps until the icon shows). The action key plays the
// door's sequence, which opens it and walks him in: the vestry's view when it ends. Back north
// to the door's inner area (its icon again) and the action key: the sequence out through the
// door ends in the church's view by the vestry, and the story's progress goes on to 14. The save
// made there is handed on to the walk on to the steeple.
TEST_F(Space10ByInputTest, AfterTheAmbushTheCompanionRunsAheadToTheSteepleAndTheVestryIsEnteredAndLeft) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    FindTheGravesThingAndFollowTheAmbushIntoTheChurch(player);
    if (HasFatalFailure()) return;
    player.Hold("Up", 1000);
    player.Hold("A", 2000);
    // On until the door's view gives way, and on into the raised floor's edge.
    player.Send("key down Up");
    player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && ViewOf(p) != "S02C01"; }, 600 * e2e::Slowdown(), 5);
    player.Hold("Up", 3000);
    const e2e::Picture nave = player.Look(5);
    ASSERT_FALSE(nave.Empty()) << "the program stopped";
    EXPECT_NE(ViewOf(nave), "S02C01") << "past the door's area";
    const std::string inNave = e2e::SaveThroughTheBag(player);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(inNave);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(100082), 3) << "the steeple approach: the companion's run from the nave";
    EXPECT_GE(v.bytes.at(100009), 1) << "the steeple's foot shown as she ran past it";
    EXPECT_EQ(v.bytes.at(100032), 0) << "the steeple scene not begun";
    EXPECT_EQ(v.bytes.at(2), 12) << "the story's progress still the grave's find";

    player.Hold("A", 1250);
    player.Hold("Up", 12500);
    const e2e::Picture door = e2e::StepUntil(player, "Up", OpenIcon, 120);
    ASSERT_EQ(ActionIcon(door), "AICON_OPE") << "the vestry door's icon";
    player.Press("Space", 3);
    const e2e::Picture vestry = player.LookUntil(Named("A10S04C01"), 1500 * e2e::Slowdown(), 10);
    ASSERT_EQ(ViewOf(vestry), "S04C01") << "in the vestry when the door's sequence ended";
    e2e::WaitUntilStill(player);
    const e2e::Picture inner = e2e::StepUntil(player, "Down", OpenIcon, 60);
    ASSERT_EQ(ActionIcon(inner), "AICON_OPE") << "the door's icon inside the vestry";
    player.Press("Space", 3);
    const e2e::Picture out = player.LookUntil(Named("A10S02C04"), 1500 * e2e::Slowdown(), 10);
    EXPECT_EQ(ViewOf(out), "S02C04") << "out of the vestry into the church's view by it";
    e2e::WaitUntilStill(player);
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 10);
    const e2e::StoryVariables after = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(after.Empty());
    EXPECT_EQ(after.bytes.at(2), 14) << "the story's progress after the vestry";
    // The game goes on from here to the steeple (journey_church_play_test.cpp).
    e2e::HandOn(save, "nave");
}

}  // namespace


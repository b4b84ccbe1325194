// Space 10's steeple, played by input: the game starts with the player in the nave just south of
// the steeple's foot, facing north (the test aids place him where the walk along the nave after
// the ambush brings him). Walking on north into the foot's area shows the foot's view, and on up
// the climb to the top the view half way up shows as he passes the area up the stair (or the
// yard's overall look, which the automatic cameras may take on the way there); the
// landing's rail at the climb's head stops him. A sidestep east along the landing to its east
// rail, and back south down the bridge onto the top: the top's view shows (its automatic camera
// sees him there) and, in the top's area, the action icon. The action key starts the scene: the
// shots, the companion's fall from the top and the views down the steeple after it, each on the
// game's own timers and the end of the fall's animation, which the test waits for; it ends with
// the player placed below, by the body, where the look icon shows. A save through the menu holds
// what the scene set; the action key there then looks at the body and opens the lens's page.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "e2e/church_play.h"
#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using Space10SteepleByInputTest = e2e::KitFolderTest;

bool StartInTheNaveSouthOfTheSteeplesFoot(e2e::Player& player) {
    return player.Start({{"BRACKWOOD_START_SPACE", "10"},
                         {"BRACKWOOD_START_CALLS", "11002"},
                         {"BRACKWOOD_START_PLACE", "1177 149 62 0"}});
}

// The action icon's name ("AICON_ACT", "AICON_VIE" ...), empty when none shows.
std::string Icon(const e2e::Picture& p) { return e2e::ActionIconShown(p); }
bool IconIs(const e2e::Picture& p, const std::string& prefix) { return Icon(p).rfind(prefix, 0) == 0; }
std::function<bool(const e2e::Picture&)> Named(const std::string& name) {
    return [name](const e2e::Picture& p) { return e2e::LocationShows(p, name); };
}

TEST_F(Space10SteepleByInputTest, TheSteeplesTopIsClimbedItsActionStartsTheFallAndTheSceneEndsBelowAtTheBody) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(StartInTheNaveSouthOfTheSteeplesFoot(player));
    ASSERT_EQ(player.Look(60).width, 800);

    // North into the foot's area: its view.
    player.Send("key down Up");
    ASSERT_TRUE(Named("A10S03C05")(player.LookUntil(Named("A10S03C05"), 300 * e2e::Slowdown(), 2))) << "the steeple's foot";
    // On up the climb: the view half way up as he passes the area on the stair, and on until the
    // landing's rail holds him (the hold reaches it with time to spare on every build: the rail
    // takes up the rest). Between the foot's area and the stair's the automatic cameras may take
    // their choice where no area's view sees him, the yard's overall look (A10S01C04); the
    // stair's area then leaves the choice to the steeple's cameras.
    const auto climbing = [](const e2e::Picture& p) { return Named("A10S03C02")(p) || Named("A10S01C04")(p); };
    ASSERT_TRUE(climbing(player.LookUntil(climbing, 600 * e2e::Slowdown(), 2))) << "half way up";
    player.Hold("Up", 10000 + 1000 * e2e::Slowdown());
    player.Send("key up Up");
    // Along the landing and down the bridge to the top, whose action starts the scene, and on to
    // its end by the body.
    e2e::church::FromTheSteeplesLandingToItsTopAndItsScene(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughMenu(player);
    // The action key by the body: he looks at it, and the lens's page opens as the look ends.
    // The lens's picture starts over the page's name; moved over the page with the pointer,
    // it follows the pointer and the name shows.
    player.Press("Space", 3);
    player.Wait(60);
    player.Send("move 400 300");
    const e2e::Picture lens = player.LookUntil(Named("A10S03C07"), 1500 * e2e::Slowdown(), 10);
    EXPECT_TRUE(Named("A10S03C07")(lens)) << "the lens's page, not " << e2e::NameAt(lens);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 10);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 13) << "the story's progress: the steeple";
    EXPECT_EQ(v.bytes.at(100082), 10) << "the steeple approach: the scene begun";
    EXPECT_EQ(v.bytes.at(100032), 13) << "the scene's views after the fall gone through";
    EXPECT_EQ(v.bytes.at(100075), 5) << "placed below after the scene";
}

// The confessional and the purse, with the game started before the confessional's door facing
// it (south), the door's area switched on as a new game has it (the steeple's scene switches it
// on again after the ambush): a few steps into the door's area, whose view and open icon show;
// the action key plays the door's sequences, which walk him in and show the confessional's
// inside with the open icon of its back; the action key there plays the sequences that take
// the purse's door open and walk him back out, and switch the purse's area on: a step on into it
// shows the look icon, and the action key opens the purse's page. A click on the purse opens
// it, and the bag gets the purse's things; out of the purse's pages by their strips, a save
// (through the bag) holds the knife in the bag's list, and is handed on to the tests that take
// the knife and the scissors on (journey.h). The chapter's call that sets the story's progress
// 22 (then the call that enters space 10 again, as it leaves him elsewhere) stands for what a game
// played on from here has behind it: the sets' crane scene, after which the production office's
// door opens, and the steeple's scene.
bool StartBeforeTheConfessional(e2e::Player& player) {
    return player.Start({{"BRACKWOOD_START_SPACE", "10"},
                         {"BRACKWOOD_START_CALLS", "7010900 10 11002"},
                         {"BRACKWOOD_START_PLACE", "1094 147 5 180"}});
}

TEST_F(Space10SteepleByInputTest, TheConfessionalsSequencesOpenThePurseWhoseClickPutsTheKnifeInTheBag) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(StartBeforeTheConfessional(player));
    ASSERT_EQ(player.Look(300).width, 800);
    const auto open = [](const e2e::Picture& p) { return IconIs(p, "AICON_OPE"); };
    const e2e::Picture door = e2e::StepUntil(player, "Up", open, 40);
    ASSERT_TRUE(open(door)) << "the confessional door's open icon, not " << Icon(door) << " in " << e2e::NameAt(door);
    EXPECT_TRUE(Named("A10S02C05")(door)) << e2e::NameAt(door);

    e2e::church::OpenThePurseFromTheConfessionalsDoor(player);
    if (HasFatalFailure()) return;
    // The right button opens the bag, which holds the purse's things, and the save goes round
    // from it to the game menu (pressed again while neither opens: a first press may only close
    // the line shown about the new things).
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 10);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(100042), 1) << "the purse's things taken";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife in the bag";
    EXPECT_TRUE(e2e::BagHolds(save, 5120)) << "the purse's other thing in the bag";
    // The game goes on from here in the tests that take the knife and the scissors on.
    e2e::HandOn(save, "purse");
}

}  // namespace

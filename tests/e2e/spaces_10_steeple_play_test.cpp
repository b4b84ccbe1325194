// Space 10's steeple, played by input: the game starts with the player in the nave just south of
// the steeple's foot, facing north (the test aids place him where the walk along the nave after
// the ambush brings him). Walking on north into the foot's area shows the foot's view, and on up
// the climb to the top the view half way up shows as he passes the area up the stair; the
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
    e2e::Player player(folder);
    ASSERT_TRUE(StartInTheNaveSouthOfTheSteeplesFoot(player));
    ASSERT_EQ(player.Look(60).width, 800);

    // North into the foot's area: its view.
    player.Send("key down Up");
    ASSERT_TRUE(Named("A10S03C05")(player.LookUntil(Named("A10S03C05"), 300 * e2e::Slowdown(), 2))) << "the steeple's foot";
    // On up the climb: the view half way up as he passes the area on the stair, and on until the
    // landing's rail holds him (the hold reaches it with time to spare on every build: the rail
    // takes up the rest).
    ASSERT_TRUE(Named("A10S03C02")(player.LookUntil(Named("A10S03C02"), 600 * e2e::Slowdown(), 2))) << "half way up";
    player.Hold("Up", 10000 + 1000 * e2e::Slowdown());
    player.Send("key up Up");
    // East along the landing to its east rail, over the bridge.
    player.Hold("A", 1500 + 300 * e2e::Slowdown());
    // Back south down the bridge onto the top, then short steps until the top's view and the
    // action icon of its area show.
    player.Hold("Down", 6500);
    const e2e::Picture top = e2e::StepUntil(
        player, "Down", [](const e2e::Picture& p) { return e2e::LocationShows(p, "A10S03C04") && IconIs(p, "AICON_ACT"); }, 120);
    ASSERT_EQ(e2e::NameAt(top), "A10S03C04") << "the top's view";
    ASSERT_TRUE(IconIs(top, "AICON_ACT")) << "the action icon at the top, not " << Icon(top);

    // The scene, on the game's timers and the fall's end: it ends with him below, by the body,
    // where the look icon shows once the screen has faded in again.
    player.Press("Space", 3);
    const e2e::Picture below =
        player.LookUntil([](const e2e::Picture& p) { return IconIs(p, "AICON_VIE"); }, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(IconIs(below, "AICON_VIE")) << "the look icon by the body below, not " << Icon(below) << " in " << e2e::NameAt(below);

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
    e2e::Player player(folder);
    ASSERT_TRUE(StartBeforeTheConfessional(player));
    ASSERT_EQ(player.Look(300).width, 800);
    const auto open = [](const e2e::Picture& p) { return IconIs(p, "AICON_OPE"); };
    const e2e::Picture door = e2e::StepUntil(player, "Up", open, 40);
    ASSERT_TRUE(open(door)) << "the confessional door's open icon, not " << Icon(door) << " in " << e2e::NameAt(door);
    EXPECT_TRUE(Named("A10S02C05")(door)) << e2e::NameAt(door);

    player.Press("Space", 3);
    const auto inside = [&](const e2e::Picture& p) { return Named("A10S02P02")(p) && open(p); };
    const e2e::Picture in = player.LookUntil(inside, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(inside(in)) << "inside the confessional, its back's open icon: " << e2e::NameAt(in) << " " << Icon(in);

    player.Press("Space", 3);
    const e2e::Picture out = player.LookUntil(Named("A10S02C05"), 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(Named("A10S02C05")(out)) << "back out before the confessional: " << e2e::NameAt(out);
    e2e::WaitUntilStill(player);
    const auto look = [](const e2e::Picture& p) { return IconIs(p, "AICON_VIE"); };
    const e2e::Picture purse = e2e::StepUntil(player, "Up", look, 40);
    ASSERT_TRUE(look(purse)) << "the purse's look icon, not " << Icon(purse);

    player.Press("Space", 3);
    const e2e::Picture page = player.LookUntil(Named("A10S02P10"), 300 * e2e::Slowdown(), 5);
    ASSERT_TRUE(Named("A10S02P10")(page)) << "the purse's page, not " << e2e::NameAt(page);
    const e2e::Picture opened =
        e2e::ClickUntil(player, 291, 433, [](const e2e::Picture& p) { return e2e::PictureAt(p, 220, 379, "A10S02P10L01"); });
    EXPECT_TRUE(e2e::PictureAt(opened, 220, 379, "A10S02P10L01")) << "the purse opened";
    e2e::NoChoiceShown(player);
    // The page's strip is off while the purse is open: its things taken out (another click on
    // it), the purse opened wide on its own page, and that page's strip back to the purse's,
    // whose own strip is on again and leads back before the confessional.
    player.Click(345, 517);
    e2e::NoChoiceShown(player);
    const e2e::Picture wide = e2e::ClickUntil(player, 296, 503, Named("A10S02P10L04"));
    ASSERT_TRUE(Named("A10S02P10L04")(wide)) << "the purse open wide: " << e2e::NameAt(wide);
    const e2e::Picture closed = e2e::ClickUntil(player, 400, 570, Named("A10S02P10"));
    ASSERT_TRUE(Named("A10S02P10")(closed)) << "the purse's page again: " << e2e::NameAt(closed);
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, Named("A10S02C05"));
    ASSERT_TRUE(Named("A10S02C05")(back)) << "back from the page: " << e2e::NameAt(back);
    // The page's way back puts him in the purse's area again, standing behind the menus' panel
    // in this view. Once he stands still, the right button opens the bag, which holds the
    // purse's things, and the save goes round from it to the game menu (pressed again while
    // neither opens: a first press may only close the line shown about the new things).
    e2e::WaitUntilStill(player);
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

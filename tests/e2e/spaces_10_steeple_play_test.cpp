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
// what the scene set.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 10);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 13) << "the story's progress: the steeple";
    EXPECT_EQ(v.bytes.at(100082), 10) << "the steeple approach: the scene begun";
    EXPECT_EQ(v.bytes.at(100032), 13) << "the scene's views after the fall gone through";
    EXPECT_EQ(v.bytes.at(100075), 5) << "placed below after the scene";
}

}  // namespace

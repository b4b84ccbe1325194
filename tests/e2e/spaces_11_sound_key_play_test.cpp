// The motel's sound key taken to the door of the sound stage's third scene in the town, played by
// input as two stretches of one game (journey.h). The first goes on from the save in which the
// motel's first conversation has put the key in the bag ("soundkey", the motel's talk test): out
// of the conversation's room and out of the motel by its courtyard's exit into the town. The
// second goes on from there: through the motel's yard and the town's street past the stage's
// outside to its front door, round onto the stage's ground and along it to the door by the
// stage's back wall, whose area the key opens: he turns to it, points down at the lock, and
// the story takes him onto the stage, through the door into the third scene's room.
// Both are walks of a minute or more, steered by walls where there are any; the optimised build
// plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using SoundKeyByInputTest = e2e::KitFolderTest;

bool OpenIcon(const e2e::Picture& p) { return p.Empty() || e2e::ActionIconShown(p) == "AICON_OPE"; }
bool MotelView(const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A03", 0) == 0; }

// From the room of the first conversation, where the conversation leaves him facing north: the
// back key takes him south across the room and down the kit's ramp from its floor into door 8's
// closed panel at its foot, where its open icon shows; the sidestep to his right, west, in short
// steps off the ramp until the icon goes, then held some 130 units on west under the landing's
// floor to the courtyard's east side, in line with its exit; forwards, north, up the courtyard
// past its camera areas and across the low end of a ramp onto its exit, which sends the story
// back to the town.
TEST_F(SoundKeyByInputTest, FromTheConversationsRoomOutByTheCourtyardsExitIntoTheTown) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("soundkey", folder);
    e2e::Player player(folder);
    const auto room = [](const e2e::Picture& p) { return e2e::NameAt(p).rfind("A03S03", 0) == 0; };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "soundkey", room);
    ASSERT_TRUE(room(loaded)) << "the conversation's room, not " << e2e::NameAt(loaded);

    player.Send("key down Down");
    const e2e::Picture door8 = player.LookUntil(OpenIcon, 3000, 2);
    player.Send("key up Down");
    ASSERT_EQ(e2e::ActionIconShown(door8), "AICON_OPE") << "stopped by door 8's panel at the ramp's foot";
    const e2e::Picture past = e2e::StepUntil(player, "D", [](const e2e::Picture& p) { return e2e::ActionIconShown(p) != "AICON_OPE"; }, 40);
    ASSERT_NE(e2e::ActionIconShown(past), "AICON_OPE") << "past door 8's side";
    player.Hold("D", 9000);
    player.Send("key down Up");
    const e2e::Picture out = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || !MotelView(p); }, 3000, 10);
    player.Send("key up Up");
    ASSERT_TRUE(e2e::TownsView(out)) << "the town's view, not " << e2e::NameAt(out);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "in the town";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    // The last view of the motel: the courtyard's first, or one of the locations that watch the
    // ground beyond its camera area, which the automatic cameras take there when their choice
    // comes before the exit (any of the motel's, but its first).
    EXPECT_GT(v.bytes.at(30004), 0) << "the last view of the motel";
    ASSERT_TRUE(e2e::BagHolds(save, 5059)) << "the sound key in the bag";
    e2e::HandOn(save, "soundkeytown");
}

// From where the courtyard's exit leaves him in the town, facing north, without a turn: north
// through the motel's yard to its north wall, east along it to the street's end wall, a step
// south into the street, east along it and down its ramp to its end wall, south along it into
// the stage's front door's area, where its panel stops him and its open icon shows; west along
// the stage's ground to its west wall, south along that to its south wall and east along that in
// short steps into the area of the door by the stage's back wall, whose open icon shows. The
// ACTION key with the sound key in the bag: he turns to the door and points down at its lock,
// the door opens, the story takes him onto the stage and his walk through the door begins; its
// end switches on the third scene's cameras and its first view comes in.
TEST_F(SoundKeyByInputTest, TheSoundKeyOpensTheStagesThirdSceneDoorFromTheTown) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("soundkeytown", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "soundkeytown", e2e::TownsView);
    ASSERT_TRUE(e2e::TownsView(loaded)) << "the town's view, not " << e2e::NameAt(loaded);

    e2e::WalkFarToTheWall(player, "Up", 380);
    e2e::WalkFarToTheWall(player, "A", 560);
    // The street's inside lies 8 to 16 units south of the yard's wall; its middle about 9.
    player.Hold("Down", 650);
    e2e::WalkFarToTheWall(player, "A", 380);
    player.Send("key down Down");
    const e2e::Picture front = player.LookUntil(OpenIcon, 3000 * e2e::Slowdown(), 5);
    player.Send("key up Down");
    ASSERT_EQ(e2e::ActionIconShown(front), "AICON_OPE") << "at the stage's front door";
    e2e::WalkFarToTheWall(player, "D", 40);
    e2e::WalkFarToTheWall(player, "Down", 310);
    const e2e::Picture door = e2e::StepUntil(player, "A", OpenIcon, 80);
    ASSERT_EQ(e2e::ActionIconShown(door), "AICON_OPE") << "at the door by the stage's back wall";

    player.Press("Space", 5);
    const auto thirdScene = [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A06S03C01"; };
    const e2e::Picture inside = player.LookUntil(thirdScene, 1500, 5);
    ASSERT_TRUE(!inside.Empty() && thirdScene(inside)) << "the third scene's first view, not " << e2e::NameAt(inside);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 6) << "on the stage";
    EXPECT_TRUE(e2e::BagHolds(save, 5059)) << "the sound key kept";
}

}  // namespace

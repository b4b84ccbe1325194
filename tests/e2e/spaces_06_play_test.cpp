// Space 6, the sound stage, played by input: the player comes in the way space 11 sends him, by
// its walk onto the stage; the walk's end starts the first talk with the companion, which the
// player takes through its four choice sequences by the keys, and its end gives him the topic and
// the restaurant's key. After the talk he walks off the stage to the door of its first scene,
// whose ACTION key leaves the stage for space 11; or he walks to the dummy, or to the spot on the
// stage beside it, and takes it facing its mark. Entered by space 11's door into the third
// scene, he looks into the wicker trunk and tries the door into the second scene, which opens
// from the second scene's side.
//
// Not yet played: the rest of the stage's main path. The dummy is put down only as he leaves the
// stage area, and that area starts switched off and no rule switches it on, so the talk after
// the dummy never opens and the stage steps never begin (their fifth step waits, besides, for
// the gun, which only the second chapter's start puts in the bag); the stage door lets him out
// only after them. The car's trunk in the second scene neither: its area starts switched off
// and no rule switches it on.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

#include "e2e/play_session.h"

namespace {

using Space06ByInputTest = e2e::KitFolderTest;

TEST_F(Space06ByInputTest, TheWalkOntoTheStageStartsTheFirstTalkWhichTheKeysTakeToItsEnd) {
    e2e::Player player(folder);
    e2e::WalkOntoTheStageAndTalk(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: the first talk is over";
}

// After the talk he walks down the stage to the door of its first scene, whose ACTION key has
// the chapter take him out into space 11 (LeaveTheStageByTheFirstScenesDoor).
TEST_F(Space06ByInputTest, AfterTheFirstTalkTheDoorOfTheFirstSceneLeavesTheStageForSpaceEleven) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    e2e::WalkOntoTheStageAndTalk(player);
    if (HasFatalFailure()) return;

    e2e::LeaveTheStageByTheFirstScenesDoor(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "out in space 11";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: after the first talk";
}

bool ThirdScene(const e2e::Picture& p) { return e2e::NameAt(p).rfind("A06S03C", 0) == 0; }

// The start the way space 11's door by the stage's back wall hands him over: his walk in ends
// facing north in the third scene's first view.
void WalkIntoTheThirdScene(e2e::Player& player) {
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "6"},
                              {"BRACKWOOD_START_CALLS", "9906021"},
                              {"BRACKWOOD_START_PLACE", "-128.14 131.96 -208 0"},
                              {"BRACKWOOD_START_SEQUENCE", "11163"}}));
    const e2e::Picture in = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || ThirdScene(p); }, 3000, 10);
    ASSERT_TRUE(ThirdScene(in)) << "the third scene's view, not " << e2e::NameAt(in);
    e2e::WaitUntilStill(player);
}

// In the third scene (WalkIntoTheThirdScene), without a turn: sideways to his left, east, some
// 30 units onto the line of the wicker trunk's mark, then forwards, north, up to the trunk, in
// short steps at the end until the look icon shows as he faces its mark. The ACTION key plays
// the trunk's film and opens its lens page (the pointer moved off the lens shows the page's own
// picture); the strip at the bottom leads back to the scene's view, and a save holds the
// story's mark that the trunk was seen.
TEST_F(Space06ByInputTest, TheWickerTrunkInTheThirdSceneOpensItsLensPageAfterItsFilm) {
    e2e::Player player(folder);
    WalkIntoTheThirdScene(player);
    if (HasFatalFailure()) return;

    player.Hold("A", 2150);
    player.Hold("Up", 2800);
    const auto look = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_VIE"; };
    const e2e::Picture trunk = e2e::StepUntil(player, "Up", look, 40);
    ASSERT_TRUE(look(trunk)) << "the wicker trunk's look icon, not " << e2e::ActionIconShown(trunk) << " in " << e2e::NameAt(trunk);

    player.Press("Space", 5);
    bool film = false;
    const auto page = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A06S03P01L01"); };
    player.Send("move 700 400");
    const e2e::Picture lens = player.LookUntil([&](const e2e::Picture& p) {
        film = film || e2e::NameAt(p, 240, 180, 2).rfind("A06_KIR_E01", 0) == 0;
        return p.Empty() || page(p);
    }, 1500, 2);
    EXPECT_TRUE(film) << "the wicker trunk's film";
    ASSERT_TRUE(page(lens)) << "the lens page, not " << e2e::NameAt(lens);

    const e2e::Picture back = e2e::ClickUntil(player, 400, 565, ThirdScene);
    ASSERT_TRUE(ThirdScene(back)) << "back in the third scene, not " << e2e::NameAt(back);
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(7), 1) << "the story's mark: the wicker trunk seen";
    EXPECT_EQ(e2e::ActiveSpace(save), 6) << "on the stage";
}

// In the third scene, without a turn: sideways to his right, west, some 8 units onto the line
// of the door into the second scene, then forwards, north, until the closed door holds him in
// its area, where its open icon shows. Without the key in the bag the ACTION key only tries
// it: the door's film plays each time, and he stays in the third scene before the closed door.
TEST_F(Space06ByInputTest, WithoutTheKeyTheDoorFromTheThirdSceneOnlyPlaysItsFilm) {
    e2e::Player player(folder);
    WalkIntoTheThirdScene(player);
    if (HasFatalFailure()) return;

    player.Hold("D", 560);
    const auto open = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_OPE"; };
    player.Send("key down Up");
    const e2e::Picture door = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || open(p); }, 1500, 5);
    player.Send("key up Up");
    ASSERT_TRUE(open(door)) << "the door's open icon, not " << e2e::ActionIconShown(door) << " in " << e2e::NameAt(door);

    for (int tries = 0; tries < 2; ++tries) {
        SCOPED_TRACE("try " + std::to_string(tries + 1));
        player.Press("Space", 5);
        bool film = false;
        const e2e::Picture after = player.LookUntil([&](const e2e::Picture& p) {
            film = film || e2e::NameAt(p, 240, 180, 2).rfind("A06_WEZ_E01", 0) == 0;
            return p.Empty() || (film && ThirdScene(p));
        }, 1500, 2);
        EXPECT_TRUE(film) << "the door's film";
        ASSERT_TRUE(ThirdScene(after)) << "still in the third scene, not " << e2e::NameAt(after);
    }
    player.Wait(60);
    const e2e::Picture still = player.Look(1);
    EXPECT_TRUE(ThirdScene(still)) << "not through the door: " << e2e::NameAt(still);
    EXPECT_TRUE(open(still)) << "still before the closed door";
    EXPECT_EQ(player.Close(), 0);
}

// In the third scene, without a turn: sideways to his left, east, clear of the closed door's
// panel, forwards, north, past it (the kit's rooms have no walls between the scenes), and
// sideways to his right, west, in short steps into the door's area on the second scene's side,
// where its open icon shows. The ACTION key there turns him to the door, his hand opens it as
// his animation passes its fortieth frame, and past its seventieth he walks through into the
// third scene's side, where the door's other area shows its open icon: the view that sees both
// sides shows him moved, and a save holds the side he opened it from and the frame watch done.
TEST_F(Space06ByInputTest, TheDoorFromTheSecondSceneOpensAndWalksHimThroughIntoTheThird) {
    e2e::Player player(folder);
    WalkIntoTheThirdScene(player);
    if (HasFatalFailure()) return;

    player.Hold("A", 560);
    player.Hold("Up", 6400);
    const auto open = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_OPE"; };
    const e2e::Picture door = e2e::StepUntil(player, "D", open, 40);
    ASSERT_TRUE(open(door)) << "the door's open icon, not " << e2e::ActionIconShown(door) << " in " << e2e::NameAt(door);
    ASSERT_TRUE(ThirdScene(door)) << "the view that sees both sides, not " << e2e::NameAt(door);
    const std::pair<double, double> before = e2e::FiguresMiddle(door);

    // The icon goes as he turns to the door; the door's other area shows it again as he comes
    // into it walking through.
    player.Press("Space", 5);
    const e2e::Picture turned = player.LookUntil([&](const e2e::Picture& p) { return !open(p); }, 300, 2);
    ASSERT_FALSE(open(turned)) << "the icon goes";
    const e2e::Picture into = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || open(p); }, 1500, 5);
    ASSERT_TRUE(open(into)) << "the open icon of the door's side in the third scene";
    e2e::WaitUntilStill(player);
    const e2e::Picture through = player.Look(1);
    ASSERT_TRUE(ThirdScene(through)) << "the third scene's view, not " << e2e::NameAt(through);
    const std::pair<double, double> after = e2e::FiguresMiddle(through);
    EXPECT_GT(std::hypot(after.first - before.first, after.second - before.second), 5.0) << "he walked through";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60017), 2) << "opened from the second scene's side";
    EXPECT_EQ(v.bytes.at(12), 0) << "the door's frame watch done";
}

// After the talk, without a turn (he faces south-east as the talk leaves him): sideways to his
// left, south-west, onto a line ahead of him that passes through the area of one of the two
// things on the stage that he takes facing its mark, then forwards in short steps until the
// take icon shows. Both show the same icon, so the save tells which the ACTION key took: the
// dummy, which he then carries, or the spot on the stage east of it, whose mark is switched off
// (its line plays). Either way the icon goes and does not come back as he steps back and on.
struct Take {
    const char* name;
    int sidewaysMs;  // the hold to his left, about 14.5 units a second
    int stage;       // the stage's story after it
    int carried;     // whether he carries the dummy
};

void PrintTo(const Take& t, std::ostream* os) { *os << t.name; }

class Space06TakeTest : public e2e::KitFolderTest, public ::testing::WithParamInterface<Take> {};

TEST_P(Space06TakeTest, AfterTheFirstTalkTheThingFacedIsTaken) {
    const Take& t = GetParam();
    e2e::Player player(folder);
    e2e::WalkOntoTheStageAndTalk(player);
    if (HasFatalFailure()) return;
    e2e::WaitUntilStill(player);

    player.Hold("A", t.sidewaysMs);
    const auto take = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_TAK"; };
    const e2e::Picture before = e2e::StepUntil(player, "Up", take, 40);
    ASSERT_TRUE(take(before)) << "the take icon, not " << e2e::ActionIconShown(before);
    player.Press("Space", 5);
    const e2e::Picture taken = player.LookUntil([&](const e2e::Picture& p) { return !take(p); }, 300);
    EXPECT_FALSE(take(taken)) << "the icon goes as he takes it";
    const e2e::Picture back = e2e::StepUntil(player, "Down", take, 8);
    EXPECT_FALSE(take(back)) << "no take icon stepping back";
    const e2e::Picture again = e2e::StepUntil(player, "Up", take, 8);
    EXPECT_FALSE(take(again)) << "nor stepping on again";

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), t.stage) << "the stage's story";
    EXPECT_EQ(v.bytes.at(60004), t.carried) << "whether he carries the dummy";
    EXPECT_EQ(v.bytes.at(60003), 0) << "no stage step taken";
}

INSTANTIATE_TEST_SUITE_P(Space06, Space06TakeTest,
                         ::testing::Values(Take{"TheDummy", 3300, 3, 1}, Take{"TheSpotOnTheStage", 2350, 2, 0}),
                         [](const ::testing::TestParamInfo<Take>& i) { return std::string(i.param.name); });

}  // namespace

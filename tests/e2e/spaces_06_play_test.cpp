// Space 6, the sound stage, played by input: the player comes in the way space 11 sends him, by
// its walk onto the stage; the walk's end starts the first talk with the companion, which the
// player takes through its four choice sequences by the keys, and its end gives him the topic and
// the restaurant's key. After the talk he walks off the stage to the door of its first scene,
// whose ACTION key leaves the stage for space 11.
//
// Not yet played: the rest of the stage's main path. The dummy is taken while the player faces
// its mark, a small sphere at head height that the game tests against his body's contacts only,
// which lie below it (and the action icon that would tell him shows in the global space's
// locations alone); the stage steps after it wait, at their fifth step, for the gun, which only
// the second chapter's start puts in the bag, and the stage door lets him out only after them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/play_session.h"

namespace {

using Space06ByInputTest = e2e::KitFolderTest;

// With something in the bag the right button opens the bag: Left twice goes round to the game
// menu (past the telephone), whose "Save game" and first slot are clicked. The saved file, empty
// when none came.
std::string SaveFromTheBag(e2e::Player& player) {
    const e2e::fs::path file = player.folder / "DATA" / "SAVE" / "save1.vsv";
    std::error_code ec;
    e2e::fs::remove(file, ec);
    const e2e::Picture before = player.Look(1);
    player.Click(60, 500, "right");
    const e2e::Picture bag = player.LookUntil([&](const e2e::Picture& p) { return e2e::Differing(p, before, 140, 80, 400, 240) > 100; }, 100);
    EXPECT_GT(e2e::Differing(bag, before, 140, 80, 400, 240), 100) << "the bag opened";
    player.Press("Left");
    player.Wait(10);
    player.Press("Left");
    player.Wait(10);
    // The pointer is brought over "Save game" first, then clicked there and on the first slot.
    player.Send("move 187 120");
    player.Wait(20);
    player.Click(187, 120);
    player.Wait(30);
    player.Click(187, 120);
    for (int tries = 0; tries < 20 && !e2e::fs::exists(file); ++tries)
        if (player.Look(10).Empty()) break;
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(Space06ByInputTest, TheWalkOntoTheStageStartsTheFirstTalkWhichTheKeysTakeToItsEnd) {
    e2e::Player player(folder);
    e2e::WalkOntoTheStageAndTalk(player);
    if (HasFatalFailure()) return;

    const std::string save = SaveFromTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: the first talk is over";
}

// After the talk he walks down the stage to the door of its first scene, whose ACTION key has
// the chapter take him out into space 11 (LeaveTheStageByTheFirstScenesDoor).
TEST_F(Space06ByInputTest, AfterTheFirstTalkTheDoorOfTheFirstSceneLeavesTheStageForSpaceEleven) {
    e2e::Player player(folder);
    e2e::WalkOntoTheStageAndTalk(player);
    if (HasFatalFailure()) return;

    e2e::LeaveTheStageByTheFirstScenesDoor(player);
    if (HasFatalFailure()) return;

    const std::string save = SaveFromTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "out in space 11";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: after the first talk";
}

}  // namespace

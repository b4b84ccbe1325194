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

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "e2e/play_session.h"

namespace {

using Space06ByInputTest = e2e::KitFolderTest;

// The choice list's rows stand at the left, from (150, 350) down; the figures stand to their
// right.
constexpr int kListLeft = 100, kListTop = 340, kListRight = 320, kListBottom = 540;

// How many pixels of the rectangle show the light cream of the choice rows.
int CreamPixels(const e2e::Picture& p, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t c = p.At(x, y);
            n += (c >> 16 & 0xFF) > 0xD0 && (c >> 8 & 0xFF) > 0xC0 && (c & 0xFF) > 0x90;
        }
    return n;
}
bool ListShows(const e2e::Picture& p) { return !p.Empty() && CreamPixels(p, kListLeft, kListTop, kListRight, kListBottom) > 500; }
int ListDiffers(const e2e::Picture& a, const e2e::Picture& b) {
    return e2e::Differing(a, b, kListLeft, kListTop, kListRight, kListBottom, 40);
}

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

// Where the kit's lit grey figures stand in the picture: the middle of their pixels below the
// location's name, (-1, -1) when none shows.
std::pair<double, double> FiguresMiddle(const e2e::Picture& p) {
    double x = 0, y = 0;
    int n = 0;
    for (int row = 30; row < p.height - 2; ++row)
        for (int column = 2; column < p.width - 2; ++column) {
            const uint32_t c = p.At(column, row);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            if (r > 0x50 && g > 0x50 && b > 0x50 && std::abs(r - g) < 0x20 && std::abs(g - b) < 0x20) x += column, y += row, ++n;
        }
    return n ? std::pair{x / n, y / n} : std::pair{-1.0, -1.0};
}

// Waits until the figures have stood still for a second: the walk and turn the game gave him
// are over and the keys steer him again.
void WaitUntilStill(e2e::Player& player) {
    std::pair<double, double> last = FiguresMiddle(player.Look(1));
    int still = 0;
    for (int tries = 0; tries < 300 && still < 6; ++tries) {
        const e2e::Picture p = player.Look(10);
        if (p.Empty()) return;
        const std::pair<double, double> now = FiguresMiddle(p);
        still = std::hypot(now.first - last.first, now.second - last.second) < 0.5 ? still + 1 : 0;
        last = now;
    }
    EXPECT_EQ(still, 6) << "the figures stand still";
}

// Space 11 hands the player over at its door to the stage: he stands before it facing the stage
// and its walk 11063 takes him in; the chapter's call enters space 6. The walk ends, and a moment
// later the first talk begins in the view of the companion; the keys take each of its four choice
// sequences to its end: Up from the first row wraps to the last, "End", and Return takes it, the
// next sequence starting with its first row again. After the last one the new topic, "JA", is
// offered in the topics' list at the top left, which the right button closes.
void WalkOntoTheStageAndTalk(e2e::Player& player) {
    ASSERT_TRUE(e2e::StartWalkingOntoTheStage(player));
    player.Send("move 700 570");
    // The opening film plays first, over black; then the space's first view.
    const e2e::Picture entered = player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && p.At(700, 500) != 0; }, 1500);
    ASSERT_EQ(entered.width, 800);

    // In a slow build the talk may begin before the first view is seen.
    const e2e::Picture talk = player.LookUntil(ListShows, 3000, 10);
    ASSERT_TRUE(ListShows(talk)) << "the first talk's choices show";
    for (int sequence = 0; sequence < 4; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        const e2e::Picture fresh = player.LookUntil([&](const e2e::Picture& p) { return ListShows(p) && ListDiffers(p, talk) < 50; }, 600);
        ASSERT_LT(ListDiffers(fresh, talk), 50) << "the sequence's first row is highlighted";
        e2e::Picture atEnd;
        for (int tries = 0; tries < 5 && ListDiffers(atEnd.Empty() ? fresh : atEnd, fresh) < 200; ++tries) {
            player.Press("Up");
            atEnd = player.LookUntil([&](const e2e::Picture& p) { return ListDiffers(p, fresh) > 200; }, 60);
        }
        ASSERT_GT(ListDiffers(atEnd, fresh), 200) << "the list scrolled to its last row";
        player.Press("Return");
        player.Wait(5);
    }
    const e2e::Picture over = player.LookUntil([](const e2e::Picture& p) { return !ListShows(p); }, 600);
    EXPECT_FALSE(ListShows(over)) << "the talk is over";
    auto topics = [](const e2e::Picture& p) { return !p.Empty() && CreamPixels(p, 140, 80, 220, 130) > 100; };
    EXPECT_TRUE(topics(player.LookUntil(topics, 300))) << "the topics' list with the new topic";
    player.Click(60, 500, "right");
    EXPECT_FALSE(topics(player.LookUntil([&](const e2e::Picture& p) { return !topics(p); }, 100))) << "closed";
}

TEST_F(Space06ByInputTest, TheWalkOntoTheStageStartsTheFirstTalkWhichTheKeysTakeToItsEnd) {
    e2e::Player player(folder);
    WalkOntoTheStageAndTalk(player);
    if (HasFatalFailure()) return;

    const std::string save = SaveFromTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: the first talk is over";
}

// The talk leaves him beside the companion, facing the stage's far end. He walks down the stage
// past its first scene into the far corner of its walls, which holds him where he stands
// whatever way the walk there went, turns from there to the door of the first scene and walks
// into it, and the ACTION key as he stops there opens it: he turns to the door, and its
// sequence's end has the chapter take him out into space 11.
TEST_F(Space06ByInputTest, AfterTheFirstTalkTheDoorOfTheFirstSceneLeavesTheStageForSpaceEleven) {
    e2e::Player player(folder);
    WalkOntoTheStageAndTalk(player);
    if (HasFatalFailure()) return;

    // The talk began as the game walked him to the companion and turned him to the stage.
    WaitUntilStill(player);
    // A person's turn of about a quarter circle takes a second (the turn is held for a time: the
    // figure turns by the time each frame takes); the walk into the corner, about 290 units, a
    // little over 20 seconds.
    player.Hold("Left", 250);
    player.Hold("Up", 27000);
    const e2e::Picture corner = player.Look(30);
    ASSERT_EQ(corner.width, 800) << "the program stopped";
    // The door lies about 36 units from the corner, at a little over a third of a circle to the
    // left of where he faces; the walk stops halfway across its area.
    player.Hold("Left", 1300);
    player.Wait(5);
    player.Hold("Up", 2570);
    player.Press("Space");
    const e2e::Picture out = player.LookUntil(
        [&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(corner, p) > 20; }, 1500, 10);
    ASSERT_FALSE(out.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(corner, out), 20) << "a view of space 11";

    const std::string save = SaveFromTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "out in space 11";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: after the first talk";
}

}  // namespace

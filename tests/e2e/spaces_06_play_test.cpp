// Space 6, the sound stage, played by input: the player comes in the way space 11 sends him, by
// its walk onto the stage; the walk's end starts the first talk with the companion, which the
// player takes through its four choice sequences by the keys, and its end gives him the topic and
// the restaurant's key.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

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

TEST_F(Space06ByInputTest, TheWalkOntoTheStageStartsTheFirstTalkWhichTheKeysTakeToItsEnd) {
    e2e::Player player(folder);
    // Space 11 hands the player over at its door to the stage: he stands before it facing the
    // stage and its walk 11063 takes him in; the chapter's call enters space 6.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "6"},
                              {"BRACKWOOD_START_PLACE", "-128.381 132.879 94.6038 180"},
                              {"BRACKWOOD_START_SEQUENCE", "11063"}}));
    player.Send("move 700 570");
    // The opening film plays first, over black; then the space's first view.
    const e2e::Picture entered = player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && p.At(700, 500) != 0; }, 1500);
    ASSERT_EQ(entered.width, 800);

    // The walk ends, and a moment later the talk begins in the view of the companion (in a slow
    // build that may be so before the first view is seen).
    const e2e::Picture talk = player.LookUntil(ListShows, 3000, 10);
    ASSERT_TRUE(ListShows(talk)) << "the first talk's choices show";

    // Each of the talk's four sequences: Up from the first row wraps to the last, "End", and
    // Return takes it; the next sequence starts with its first row again.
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
    // After the last sequence no list is left, and the new topic shows at the top.
    const e2e::Picture over = player.LookUntil([](const e2e::Picture& p) { return !ListShows(p); }, 600);
    EXPECT_FALSE(ListShows(over)) << "the talk is over";
    // The new topic, "JA", is offered in the topics' list at the top left; the right button
    // closes that list.
    auto topics = [](const e2e::Picture& p) { return !p.Empty() && CreamPixels(p, 140, 80, 220, 130) > 100; };
    EXPECT_TRUE(topics(player.LookUntil(topics, 300))) << "the topics' list with the new topic";
    player.Click(60, 500, "right");
    EXPECT_FALSE(topics(player.LookUntil([&](const e2e::Picture& p) { return !topics(p); }, 100))) << "closed";

    const std::string save = SaveFromTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: the first talk is over";
}

}  // namespace

// A conversation played with the pointer: space 6's first talk, entered the way space 11 sends
// the player onto the stage, its choices taken by clicks on their rows. One run takes the talk
// through its four sequences to its end, as the keys do; another clicks a row that leads
// elsewhere, and the talk goes where that row's choice leads. Each run plays the real program in
// a fresh copy of the generated game folder and reads the frames it presents and a save made
// through the game menu.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using TalkByClicksTest = e2e::KitFolderTest;

// The talk's rows: light strips 300 pixels wide from (150, 360) down, one every 22 pixels, 8 of
// them shown at once; the scroll-down arrow stands right of the last one.
constexpr int kRowLeft = 150, kRowTop = 360, kRowStep = 22, kRowHeight = 20, kRows = 8;
constexpr int kArrowX = 464, kArrowY = 524;
// The pointer aims right of the row's text, so that its picture stays off the text.
constexpr int kAimX = 400;
constexpr int kAwayX = 700, kAwayY = 570;  // a place for the pointer off every row
int RowY(int row) { return kRowTop + kRowStep * row + kRowHeight / 2; }

// The strip's light cream (the text background) and the lighter brown of a highlighted row's
// text (the rows' own text is a dark brown, whose blend with the cream stays grey).
bool Cream(uint32_t c) { return (c >> 16 & 0xFF) > 0xD0 && (c >> 8 & 0xFF) > 0xC0 && (c & 0xFF) > 0x90; }
bool HighlightBrown(uint32_t c) {
    const int r = int(c >> 16 & 0xFF), b = int(c & 0xFF);
    return r > 120 && b < 150 && r - b > 45;
}
// Pixels of the kind in a row's left half, where its strip and text are (the pointer aims
// further right).
int RowPixels(const e2e::Picture& p, int row, bool (*kind)(uint32_t)) {
    int n = 0;
    const int top = kRowTop + kRowStep * row;
    for (int y = top; y < top + kRowHeight; ++y)
        for (int x = kRowLeft; x < kRowLeft + 150; ++x) n += kind(p.At(x, y));
    return n;
}
bool RowShows(const e2e::Picture& p, int row) { return !p.Empty() && RowPixels(p, row, Cream) > 150; }
int RowsShown(const e2e::Picture& p) {
    int n = 0;
    for (int r = 0; r < kRows; ++r) n += RowShows(p, r);
    return n;
}
// The row whose text is drawn highlighted, -1 when none or more than one is.
int HighlightedRow(const e2e::Picture& p) {
    int found = -1;
    for (int r = 0; r < kRows && !p.Empty(); ++r) {
        if (RowPixels(p, r, HighlightBrown) < 50) continue;
        if (found >= 0) return -1;
        found = r;
    }
    return found;
}
// The row of "End", the last choice: a strip of three letters, narrower than the others.
bool EndRowShows(const e2e::Picture& p, int row) {
    return RowShows(p, row) && RowPixels(p, row, Cream) < 450 && RowShows(p, row - 1) && RowPixels(p, row - 1, Cream) > 500;
}
// A sequence freshly shown: all eight rows, the first one highlighted.
bool FreshList(const e2e::Picture& p) { return RowsShown(p) == kRows && HighlightedRow(p) == 0; }
// The topics' list, which shows a topic the talk gave, at the top left.
bool TopicsShow(const e2e::Picture& p) {
    if (p.Empty()) return false;
    int n = 0;
    for (int y = 80; y < 130; ++y)
        for (int x = 140; x < 220; ++x) n += Cream(p.At(x, y));
    return n > 100;
}

bool StartTheFirstTalk(e2e::Player& player) {
    // Space 11 hands the player over at its door to the stage and its walk 11063 takes him in;
    // the walk's end starts the talk in the view of the companion.
    if (!e2e::StartWalkingOntoTheStage(player)) return false;
    player.Send("move " + std::to_string(kAwayX) + " " + std::to_string(kAwayY));
    return FreshList(player.LookUntil(FreshList, 4500, 10));
}

// The pointer brought over the row, which the highlight follows; then clicked there and moved
// off the rows again.
void AimAndClick(e2e::Player& player, int row) {
    player.Send("move " + std::to_string(kAimX) + " " + std::to_string(RowY(row)));
    const e2e::Picture aimed = player.LookUntil([&](const e2e::Picture& p) { return HighlightedRow(p) == row; }, 100);
    EXPECT_EQ(HighlightedRow(aimed), row) << "the row under the pointer is highlighted";
    player.Click(kAimX, RowY(row));
    player.Send("move " + std::to_string(kAwayX) + " " + std::to_string(kAwayY));
}

TEST_F(TalkByClicksTest, ClicksOnItsRowsTakeTheFirstTalkThroughItsFourSequencesToItsEnd) {
    e2e::Player player(folder);
    ASSERT_TRUE(StartTheFirstTalk(player)) << "the first talk's choices show, the first row highlighted";

    // Each sequence offers the same rows. The first three are ended by a row whose choice leads
    // to no further node of the sequence, a different row each time; the last by "End", the
    // last row, brought into view with the scroll-down arrow. After each the next sequence
    // shows afresh, its first row highlighted (the pointer has left the rows).
    const int rows[3] = {3, 5, 1};
    for (int sequence = 0; sequence < 4; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        const e2e::Picture fresh = player.LookUntil(FreshList, 600);
        ASSERT_TRUE(FreshList(fresh)) << "the sequence shows afresh";
        if (sequence < 3) {
            AimAndClick(player, rows[sequence]);
            continue;
        }
        ASSERT_FALSE(EndRowShows(fresh, kRows - 1)) << "\"End\" is below the rows shown";
        player.Click(kArrowX, kArrowY);
        const e2e::Picture scrolled = player.LookUntil([](const e2e::Picture& p) { return EndRowShows(p, kRows - 1); }, 100);
        ASSERT_TRUE(EndRowShows(scrolled, kRows - 1)) << "the arrow scrolled \"End\" into the last row";
        AimAndClick(player, kRows - 1);
    }

    // After the last sequence no row is left, and the topic the talk gives shows at the top for a
    // few seconds. (Closed at once, the list would let the restaurant's key, which the talk puts
    // in the bag a moment later, show itself in the bag in its place.)
    const e2e::Picture over = player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && RowsShown(p) == 0; }, 600);
    EXPECT_EQ(RowsShown(over), 0) << "the talk is over";
    EXPECT_TRUE(TopicsShow(player.LookUntil(TopicsShow, 300))) << "the topics' list with the new topic";
    EXPECT_FALSE(TopicsShow(player.LookUntil([](const e2e::Picture& p) { return !TopicsShow(p); }, 3000, 10)))
        << "the topics' list closes by itself";

    // The talk's end put the restaurant's key in the bag: the right button opens the bag.
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: the first talk is over";
}

TEST_F(TalkByClicksTest, AClickOnAnotherRowTakesThatRowsChoice) {
    e2e::Player player(folder);
    ASSERT_TRUE(StartTheFirstTalk(player)) << "the first talk's choices show, the first row highlighted";

    // The seventh row leads to a node of its own, whose one row goes on. The row is tapped: the
    // pointer comes onto it and presses at once, with no frame between in which a hover could
    // move the highlight from the first row.
    player.Send("move " + std::to_string(kAimX) + " " + std::to_string(RowY(6)));
    player.Send("button down left");
    player.Wait(3);
    player.Send("button up left");
    player.Send("move " + std::to_string(kAwayX) + " " + std::to_string(kAwayY));
    auto oneRow = [](const e2e::Picture& p) { return RowShows(p, 0) && RowsShown(p) == 1; };
    const e2e::Picture node = player.LookUntil(oneRow, 300);
    ASSERT_TRUE(oneRow(node)) << "the seventh row's node, one row, shows (not the next sequence's eight)";

    // Its row raises the code the rules answer with a topic of its own, shown at the top for a
    // few seconds; the sequence closes there, and the talk waits, not over.
    AimAndClick(player, 0);
    const e2e::Picture topic = player.LookUntil(TopicsShow, 300);
    EXPECT_TRUE(TopicsShow(topic)) << "the topics' list with the code's topic";
    EXPECT_EQ(RowsShown(topic), 0) << "no row of the talk is left";
    EXPECT_FALSE(TopicsShow(player.LookUntil([](const e2e::Picture& p) { return !TopicsShow(p); }, 3000, 10)))
        << "the topic's list closes by itself";
    EXPECT_EQ(RowsShown(player.Look(20)), 0) << "no sequence of the talk follows";

    // The bag is still empty: the right button opens the game menu.
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(60002), 1) << "the stage's story: the first talk has begun and is not over";
}

}  // namespace

// Space 3, the motel: the first conversation, played by input in the room behind door 2 on the
// first floor, where the conversation's stand points and the companion's place are. The room's
// camera area shows its view (30014); the look area of the picture on its north side opens the
// picture's view (30083) by the ACTION key, and a click on the picture starts the conversation
// (3019). Its choices are taken by the keys to the line whose end rewards him with the keys of
// doors 7 and 13.
// Door 2 itself is not walked through: from the corridor it opens only at the story's progress 5,
// which no rule of the first chapter gives, so the test starts in the room.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using Space03TalkByInputTest = e2e::KitFolderTest;

std::string ActionIcon(const e2e::Picture& p) { return p.Empty() ? "" : e2e::NameAt(p, 720, 520, 2); }

// The conversation's choice rows stand at the left, from (150, 360) down, in light cream, clear
// of his lit figure in the room's view.
constexpr int kListLeft = 100, kListTop = 340, kListRight = 300, kListBottom = 540;
bool ChoicesShow(const e2e::Picture& p) { return !p.Empty() && e2e::CreamPixels(p, kListLeft, kListTop, kListRight, kListBottom) > 500; }
int ChoicesDiffer(const e2e::Picture& a, const e2e::Picture& b) {
    return e2e::Differing(a, b, kListLeft, kListTop, kListRight, kListBottom, 40);
}

// The topics' list, which shows a topic the conversation gave, at the top left.
bool TopicsShow(const e2e::Picture& p) { return !p.Empty() && e2e::CreamPixels(p, 140, 80, 220, 130) > 100; }

// The key pressed until the list shows a change (the highlight moved, or the rows scrolled):
// the list after it, or the last picture seen.
e2e::Picture Move(e2e::Player& player, const std::string& key, const e2e::Picture& before) {
    e2e::Picture seen = before;
    for (int tries = 0; tries < 3 && ChoicesDiffer(seen, before) < 100; ++tries) {
        player.Press(key);
        seen = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || ChoicesDiffer(p, before) >= 100; }, 60, 2);
    }
    return seen;
}

TEST_F(Space03TalkByInputTest, ThePicturesClickStartsTheFirstConversationWhoseRewardGivesTheKeysOfDoorsSevenAndThirteen) {
    e2e::Player player(folder);
    // In the room by the talk spot, facing north towards the picture.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-668 181 -14 0"}}));
    const e2e::Picture room = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S03C04"; }, 900, 5);
    ASSERT_EQ(e2e::NameAt(room), "A03S03C04") << "the room's view";

    // Short steps north into the picture's look area, the ACTION key after each, until it opens
    // the picture's view.
    const auto pictureView = [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S03P01"); };
    e2e::Picture picture = room;
    for (int step = 0; step < 30 && !pictureView(picture); ++step) {
        player.Hold("Up", 100);
        player.Press("Space", 5);
        picture = player.LookUntil(pictureView, 20, 2);
    }
    ASSERT_TRUE(e2e::LocationShows(picture, "A03S03P01")) << "the picture's view";

    // A click on the picture starts the conversation: its choices show, the first row highlighted.
    player.Click(70, 70);
    player.Send("move 700 570");
    const e2e::Picture fresh = player.LookUntil(ChoicesShow, 600, 2);
    ASSERT_TRUE(ChoicesShow(fresh)) << "the conversation's choices";

    // Up from the first row wraps to the last, "End", and again to "More"; Return takes it to the
    // next page of choices, whose twelfth row is the reward's line.
    e2e::Picture list = Move(player, "Up", fresh);
    list = Move(player, "Up", list);
    player.Press("Return");
    const e2e::Picture second = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || (ChoicesShow(p) && ChoicesDiffer(p, list) > 200); }, 300, 2);
    ASSERT_TRUE(ChoicesShow(second)) << "the second page of choices";
    list = second;
    for (int row = 0; row < 11; ++row) list = Move(player, "Down", list);
    player.Press("Return");

    // The line plays and the choices go; at its end the reward puts the two keys in the bag and
    // its topics' list shows at the top left a few seconds, until it closes by itself. The right
    // button then opens the bag (tried again while a display keeps it shut): one category, which
    // holds the two keys.
    const e2e::Picture over = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || !ChoicesShow(p); }, 600, 5);
    ASSERT_FALSE(ChoicesShow(over)) << "the conversation's choices gone";
    EXPECT_TRUE(TopicsShow(player.LookUntil([](const e2e::Picture& p) { return p.Empty() || TopicsShow(p); }, 600, 5)))
        << "the reward's topics";
    ASSERT_FALSE(TopicsShow(player.LookUntil([](const e2e::Picture& p) { return p.Empty() || !TopicsShow(p); }, 3000, 10)))
        << "the topics' list closes by itself";
    e2e::Picture bag;
    for (int tries = 0; tries < 30 && e2e::MenuRows(bag) == 0; ++tries) {
        player.Click(60, 500, "right");
        bag = player.Look(20);
    }
    ASSERT_EQ(e2e::MenuRows(bag), 1) << "the bag's one category";
    player.Click(187, 100);
    const e2e::Picture keys = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::MenuRows(p) > 1; }, 60, 5);
    EXPECT_EQ(e2e::MenuRows(keys), 2) << "the keys of doors 7 and 13";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

// Space 3, the motel: the first conversation, played by input in the room behind door 2 on the
// first floor, where the conversation's stand points and the companion's place are. The room's
// camera area shows its view (30014); the look area of the picture on its north side opens the
// picture's view (30083) by the ACTION key, and a click on the picture starts the conversation
// (3019). Its choices are taken by the keys to the line whose end rewards him with the keys of
// doors 7 and 13; with them he goes down from the room to door 7 on the ground, which opens into
// the room behind it, and back out.
// Door 2 itself is not walked through: from the corridor it opens only at the story's progress 5,
// which no rule of the first chapter gives, so the test starts in the room.
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using Space03TalkByInputTest = e2e::KitFolderTest;

using e2e::PictureAt;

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

// The bag opened by the right button holds one category, the keys: a click on it lists that many
// keys, and the right button again closes the bag.
void ExpectKeysInTheBag(e2e::Player& player, int count, const char* which) {
    const e2e::Picture bag = e2e::OpenTheBag(player, 30);
    ASSERT_EQ(e2e::MenuRows(bag), 1) << "the bag's one category";
    player.Click(187, 100);
    const e2e::Picture keys = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::MenuRows(p) > 1; }, 60, 5);
    EXPECT_EQ(e2e::MenuRows(keys), count) << which;
    player.Click(60, 500, "right");
    const e2e::Picture closed = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::MenuRows(p) == 0; }, 120, 5);
    ASSERT_EQ(e2e::MenuRows(closed), 0) << "the bag closed";
    player.Send("move 400 300");
}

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

// In the room by the talk spot, facing north towards the picture: the room's view.
void StartInTheRoom(e2e::Player& player) {
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-668 181 -14 0"}}));
    const e2e::Picture room = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S03C04"; }, 900, 5);
    ASSERT_EQ(e2e::NameAt(room), "A03S03C04") << "the room's view";
}

// From the room's view: the picture's view and the click on it that starts the conversation.
// The list of its choices as it first shows, the first row highlighted.
e2e::Picture OpenTheFirstConversation(e2e::Player& player) {
    // Short steps north into the picture's look area, the ACTION key after each, until it opens
    // the picture's view.
    const auto pictureView = [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S03P01"); };
    e2e::Picture picture = player.Look(1);
    for (int step = 0; step < 30 && !pictureView(picture); ++step) {
        player.Hold("Up", 100);
        player.Press("Space", 5);
        picture = player.LookUntil(pictureView, 20, 2);
    }
    if (!e2e::LocationShows(picture, "A03S03P01")) {
        ADD_FAILURE() << "the picture's view";
        return {};
    }

    // A click on the picture starts the conversation: its choices show, the first row highlighted.
    player.Click(70, 70);
    player.Send("move 700 570");
    return player.LookUntil(ChoicesShow, 600, 2);
}

// From a conversation's list as it first shows: the reward's line chosen, its end, and the
// topics' list it shows closed again.
void ChooseTheRewardsLine(e2e::Player& player, const e2e::Picture& fresh) {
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
}

// From the room's view: the picture's view, the conversation and its reward, the keys seen in
// the bag, which is closed again.
void TakeTheFirstConversationToItsReward(e2e::Player& player) {
    const e2e::Picture fresh = OpenTheFirstConversation(player);
    ASSERT_TRUE(ChoicesShow(fresh)) << "the conversation's choices";
    ChooseTheRewardsLine(player, fresh);
    if (::testing::Test::HasFatalFailure()) return;
    ExpectKeysInTheBag(player, 2, "the keys of doors 7 and 13");
}

TEST_F(Space03TalkByInputTest, ThePicturesClickStartsTheFirstConversationWhoseRewardGivesTheKeysOfDoorsSevenAndThirteen) {
    e2e::Player player(folder);
    StartInTheRoom(player);
    if (HasFatalFailure()) return;
    TakeTheFirstConversationToItsReward(player);
    if (HasFatalFailure()) return;
    EXPECT_EQ(player.Close(), 0);
}

// With the keys, out of the room and down to door 7 on the ground, which the key of the
// reward opens. Facing north after the conversation, the back key takes him south across the
// room, down the kit's ramp from its floor to the ground and into door 8's closed panel, which
// stops him in that door's side, where its open icon shows; the sidestep to his right, west,
// in short steps until the icon goes (his body past the panel's west end) and a few more; short
// steps south past the panel, east behind it and north until it stops him again in the door's
// other side, whose icon shows (the panel's south face a wall some 10 units north of door 7's
// middle); short steps south into line with door 7; the sidestep to his left, east, held until
// door 7's closed panel stops him in its west side, where its open icon shows. The ACTION key: he turns
// to the door and reaches for its handle, the game's timer finds the key in the bag, the door
// opens and he walks through into the room behind it, whose camera area by the door shows its
// view (30037) as the walk ends there.
void WalkDownToDoorSevenAndThroughIntoItsRoom(e2e::Player& player) {
    const auto openIcon = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; };
    player.Send("key down Down");
    const e2e::Picture door8 = player.LookUntil(openIcon, 3000, 2);
    player.Send("key up Down");
    ASSERT_EQ(ActionIcon(door8), "AICON_OPE") << "stopped by door 8's panel at the ramp's foot";
    const e2e::Picture past = e2e::StepUntil(player, "D", [](const e2e::Picture& p) { return ActionIcon(p) != "AICON_OPE"; }, 40);
    ASSERT_NE(ActionIcon(past), "AICON_OPE") << "past door 8's side";
    for (int step = 0; step < 4; ++step) player.Hold("D", 100);
    for (int step = 0; step < 12; ++step) player.Hold("Down", 100);
    for (int step = 0; step < 9; ++step) player.Hold("A", 100);
    const e2e::Picture door8South = e2e::StepUntil(player, "Up", openIcon, 30);
    ASSERT_EQ(ActionIcon(door8South), "AICON_OPE") << "stopped by door 8's panel from the south";
    for (int step = 0; step < 7; ++step) player.Hold("Down", 100);
    player.Send("key down A");
    const e2e::Picture door7 = player.LookUntil(openIcon, 3000, 5);
    player.Send("key up A");
    ASSERT_EQ(ActionIcon(door7), "AICON_OPE") << "at door 7's west side";

    player.Press("Space", 10);
    const e2e::Picture inside = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S09C04"; }, 1500, 2);
    ASSERT_EQ(e2e::NameAt(inside), "A03S09C04") << "the room behind door 7";
}

// The game started in the room, the conversation taken to its reward, and the walk down to door 7
// and through it into its room.
void ThroughDoorSevenFromTheConversation(e2e::Player& player) {
    StartInTheRoom(player);
    if (::testing::Test::HasFatalFailure()) return;
    TakeTheFirstConversationToItsReward(player);
    if (::testing::Test::HasFatalFailure()) return;
    WalkDownToDoorSevenAndThroughIntoItsRoom(player);
}

// The walk down to door 7 and the rooms behind it take minutes, which the thread checker's slow
// frames make too long: the tests through door 7 are played in the other two builds.
class Space03DoorSevenByInputTest : public e2e::KitFolderTest {
protected:
    void SetUp() override {
        if (e2e::Slowdown() > 4) GTEST_SKIP() << "the walk down to door 7 takes minutes";
        e2e::KitFolderTest::SetUp();
    }
};

// Back out from inside the room behind door 7, facing east into the room: the walk through ended
// by the door's other side, switched on again as the door closed behind him; short steps back
// towards the door until its open icon shows, and the ACTION key takes him back through onto the
// ground outside, where the walk ends in the camera area before the door (view 30043).
void BackOutThroughDoorSeven(e2e::Player& player) {
    const auto openIcon = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; };
    e2e::Picture side = player.LookUntil(openIcon, 60, 2);
    if (ActionIcon(side) != "AICON_OPE") side = e2e::StepUntil(player, "Down", openIcon, 60);
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "at door 7's side in the room";
    player.Press("Space", 10);
    const e2e::Picture out = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S01C06"; }, 1500, 2);
    ASSERT_EQ(e2e::NameAt(out), "A03S01C06") << "back outside door 7";
}

// From the room's side the door takes him back out.
TEST_F(Space03DoorSevenByInputTest, TheRewardsKeyOpensDoorSevenOnTheGroundIntoItsRoomAndBackOut) {
    e2e::Player player(folder);
    ThroughDoorSevenFromTheConversation(player);
    if (HasFatalFailure()) return;
    BackOutThroughDoorSeven(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), 74) << "the handle of door 7 from the room's side";
    EXPECT_EQ(v.bytes.at(30004), 43) << "the last view of the motel: the one outside door 7";
    EXPECT_EQ(v.bytes.at(30104), 0) << "door 7's passage done";
}

// In the room behind door 7, the pages of its first view give the key of door 12. The walk in
// leaves him in the room's camera area by the door, facing east into the room; short steps on
// east out of it, which brings on the cameras of the room's own file, until its first view
// (30034) shows, whose camera is the nearest as he comes towards its look area (its areas act
// only while it shows), and on into that area until the look icon shows as he faces its marker. The ACTION key opens its page (39647), where a click on the cupboard's
// door leads to the page of its inside (39646); a click on its second door opens it on the key,
// a click on the key takes it into the bag. The back strip closes the doors and leads back to
// the first page, and again to the room's view.
void TakeTheKeyOfDoorTwelveFromTheRoomsPages(e2e::Player& player) {
    const e2e::Picture firstView = e2e::StepUntil(player, "Up", [](const e2e::Picture& p) { return e2e::NameAt(p) == "A03S09C01"; }, 60);
    ASSERT_EQ(e2e::NameAt(firstView), "A03S09C01") << "the room's first view";
    const e2e::Picture looking = e2e::StepUntil(player, "Up", [](const e2e::Picture& p) { return ActionIcon(p) == "AICON_VIE"; }, 30);
    ASSERT_EQ(ActionIcon(looking), "AICON_VIE") << "the look icon in the room's first view";
    ASSERT_EQ(e2e::NameAt(looking), "A03S09C01") << "the room's first view";
    player.Press("Space", 10);
    const e2e::Picture first = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S09P02"); }, 300, 2);
    ASSERT_TRUE(e2e::LocationShows(first, "A03S09P02")) << "the cupboard's page";
    e2e::Picture seen = e2e::ClickUntil(player, 140, 70, [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S09P01"); });
    ASSERT_TRUE(e2e::LocationShows(seen, "A03S09P01")) << "the page of its inside";
    seen = e2e::ClickUntil(player, 210, 70, [](const e2e::Picture& p) { return PictureAt(p, 0, 0, "A03S09P01L04"); });
    ASSERT_TRUE(PictureAt(seen, 0, 0, "A03S09P01L04")) << "the second door open on the key";
    seen = e2e::ClickUntil(player, 350, 70, [](const e2e::Picture& p) { return PictureAt(p, 0, 0, "A03S09P01L05"); });
    ASSERT_TRUE(PictureAt(seen, 0, 0, "A03S09P01L05")) << "the key taken";
    e2e::NoChoiceShown(player);

    seen = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S09P02"); });
    ASSERT_TRUE(e2e::LocationShows(seen, "A03S09P02")) << "back on the cupboard's page";
    EXPECT_FALSE(PictureAt(seen, 0, 0, "A03S09P01L05")) << "its doors closed";
    seen = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S09C01"; });
    ASSERT_EQ(e2e::NameAt(seen), "A03S09C01") << "back in the room's first view";
    player.Send("move 400 300");
}

// The room's pages give the key of door 12, which the bag then holds with the other two.
TEST_F(Space03DoorSevenByInputTest, ThePagesOfTheRoomBehindDoorSevenGiveTheKeyOfDoorTwelve) {
    e2e::Player player(folder);
    ThroughDoorSevenFromTheConversation(player);
    if (HasFatalFailure()) return;
    TakeTheKeyOfDoorTwelveFromTheRoomsPages(player);
    if (HasFatalFailure()) return;

    // The bag's keys: those of doors 7 and 13 and the new one.
    ExpectKeysInTheBag(player, 3, "the keys of doors 7, 12 and 13");
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(30050), 1) << "the key of door 12 taken";
    EXPECT_EQ(v.bytes.at(30049), 0) << "the cupboard's second door closed again by the back strip";
    EXPECT_EQ(v.bytes.at(30004), 34) << "the last view of the motel: the room's first";
}

// From outside door 7, as the walk out leaves him facing west a little to the north, up to door
// 12 on the second floor above it, walked without a turn by the walls the kit stands along the
// floor's ramp, each stretch held for longer than it takes: sideways to his left, south, past
// the end of the wall along the ramp's west side and down the channel beside it to the wall
// across beyond the ramp's foot; backwards, east, along that wall into the corner with the wall
// along the ramp's east side; sideways to his right, north, along that wall up the ramp onto the
// floor, where the door's closed panel stops him at its south end. Short steps forward, west,
// past the panel's end, and short steps north along its west face until the door's open icon
// shows.
void WalkUpToDoorTwelve(e2e::Player& player) {
    for (const auto& [key, ms] : {std::pair{"D", 32000}, std::pair{"Down", 4000}, std::pair{"A", 32000}}) {
        player.Hold(key, ms);
        ASSERT_FALSE(player.Look(1).Empty()) << "the game runs on after the stretch held by " << key;
    }
    for (int step = 0; step < 5; ++step) player.Hold("Up", 100);
    const e2e::Picture door = e2e::StepUntil(player, "A", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; }, 40);
    ASSERT_EQ(ActionIcon(door), "AICON_OPE") << "at door 12's west side";
}

// The key of door 12 taken up to it: the door opens with it into the room behind it, whose page
// gives the key of door 5, and the door takes him back out. With the keys of the first
// conversation and the pages behind door 7, back out through door 7 and up to door 12
// (WalkUpToDoorTwelve). The ACTION key: he turns to the door, the key opens it, and the walk
// through ends in the room by the door, in its first view (30070). Short steps north, sideways
// to his left, into the camera area of the room's third view (30072), a few more, and backwards,
// west, along the room until the look icon shows as he faces the marker of the cupboard's look
// area. The ACTION key turns him to the cupboard and opens its page (39656), where a click on
// the key takes it into the bag, whose line is let go by, and the page of the key (39781) shows;
// the back strip closes it (the topics' list it gives closing by itself) and leads on back to
// the room's view. The bag lists four keys.
// Forwards, east, and south until the door's open icon shows in the room, and the ACTION key
// takes him back out onto the floor before the door (view 30049).
TEST_F(Space03DoorSevenByInputTest, TheKeyOfDoorTwelveOpensItOnTheSecondFloorAndItsRoomsPageGivesTheKeyOfDoorFive) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ThroughDoorSevenFromTheConversation(player);
    if (HasFatalFailure()) return;
    TakeTheKeyOfDoorTwelveFromTheRoomsPages(player);
    if (HasFatalFailure()) return;
    BackOutThroughDoorSeven(player);
    if (HasFatalFailure()) return;
    WalkUpToDoorTwelve(player);
    if (HasFatalFailure()) return;

    player.Press("Space", 10);
    const e2e::Picture inside = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S08C01"; }, 1500, 2);
    ASSERT_EQ(e2e::NameAt(inside), "A03S08C01") << "the room behind door 12";
    e2e::NoChoiceShown(player);
    e2e::WaitUntilStill(player);

    const e2e::Picture third = e2e::StepUntil(player, "D", [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S08C03"; }, 30);
    ASSERT_EQ(e2e::NameAt(third), "A03S08C03") << "the room's third view";
    for (int step = 0; step < 4; ++step) player.Hold("D", 100);
    // Backwards until the look icon shows; where the way back leads him past the cupboard's look
    // area into the door's side instead (the sidesteps fell short or long of the line to it, as
    // they may where someone stands in his way), forwards out of the side again, a sidestep the
    // other way or further, and back again.
    e2e::Picture looking;
    const char* const kAside[] = {"D", "A", "A"};
    for (int tries = 0; tries < 3; ++tries) {
        looking = e2e::StepUntil(player, "Down", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_VIE" || ActionIcon(p) == "AICON_OPE"; }, 30);
        if (ActionIcon(looking) != "AICON_OPE") break;
        e2e::StepUntil(player, "Up", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p).empty(); }, 30);
        for (int step = 0; step < 2 + 2 * tries; ++step) player.Hold(kAside[tries], 100);
    }
    ASSERT_EQ(ActionIcon(looking), "AICON_VIE") << "the look icon at the cupboard";
    player.Press("Space", 10);
    const e2e::Picture cupboard = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S08P02"); }, 600, 2);
    ASSERT_TRUE(e2e::LocationShows(cupboard, "A03S08P02")) << "the cupboard's page";
    e2e::Picture seen = e2e::ClickUntil(player, 70, 70, [](const e2e::Picture& p) { return p.Empty() || !e2e::LocationShows(p, "A03S08P02"); });
    ASSERT_FALSE(e2e::LocationShows(seen, "A03S08P02")) << "the key taken from the cupboard's page";
    e2e::NoChoiceShown(player);
    seen = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || PictureAt(p, 0, 0, "A03S08P02L02"); }, 300, 5);
    ASSERT_TRUE(PictureAt(seen, 0, 0, "A03S08P02L02")) << "the key's page";
    seen = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || !PictureAt(p, 0, 0, "A03S08P02L02"); });
    ASSERT_FALSE(PictureAt(seen, 0, 0, "A03S08P02L02")) << "the key's page closed by the back strip";
    ASSERT_FALSE(TopicsShow(player.LookUntil([](const e2e::Picture& p) { return p.Empty() || !TopicsShow(p); }, 3000, 10)))
        << "the topics' list the key's page gives closes by itself";
    seen = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S08C03"; });
    ASSERT_EQ(e2e::NameAt(seen), "A03S08C03") << "back in the room's third view";
    player.Send("move 400 300");
    ExpectKeysInTheBag(player, 4, "the keys of doors 5, 7, 12 and 13");
    if (HasFatalFailure()) return;

    // Back out: forwards, east, clear of the panel's north end, and sideways south along its east
    // face into the door's side in the room; the ACTION key turns him to the door, which opens on
    // the floor's view before it (30049), and the walk through ends on its west side, where its
    // open icon shows again as the door closes.
    for (int step = 0; step < 6; ++step) player.Hold("Up", 100);
    const e2e::Picture side = e2e::StepUntil(player, "A", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; }, 40);
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "at door 12's side in the room";
    player.Press("Space", 10);
    const e2e::Picture opened = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S01C12"; }, 1500, 2);
    ASSERT_EQ(e2e::NameAt(opened), "A03S01C12") << "the view before door 12";
    const e2e::Picture out = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; }, 1500, 2);
    ASSERT_EQ(ActionIcon(out), "AICON_OPE") << "out at door 12's west side";

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), 124) << "the handle of door 12 from the room's side";
    EXPECT_EQ(v.bytes.at(30004), 49) << "the last view of the motel: the one before door 12";
}

// The room behind door 7 has two more camera areas, each with the look areas that act in its
// view; south of the walk's end lies that of its south view (30035), whose first look area
// opens the room's page 39649. From the walk's end, facing east into the room, the sidestep to
// his left (south) in short steps until the view shows, and on until the look icon shows as he
// faces the area's marker. The ACTION key opens its page, and the back strip leads back to the
// south view.
TEST_F(Space03DoorSevenByInputTest, TheSouthViewOfTheRoomBehindDoorSevenOpensItsPageByTheActionKey) {
    e2e::Player player(folder);
    ThroughDoorSevenFromTheConversation(player);
    if (HasFatalFailure()) return;
    e2e::WaitUntilStill(player);

    const auto southView = [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S09C02"; };
    const e2e::Picture south = e2e::StepUntil(player, "A", southView, 60);
    ASSERT_EQ(e2e::NameAt(south), "A03S09C02") << "the room's south view";
    const e2e::Picture looking =
        e2e::StepUntil(player, "A", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_VIE"; }, 30);
    ASSERT_EQ(ActionIcon(looking), "AICON_VIE") << "the look icon of the south view's look area";
    ASSERT_EQ(e2e::NameAt(looking), "A03S09C02") << "still the south view";

    player.Press("Space", 10);
    const e2e::Picture page = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S09P04"); },
                                               300 * e2e::Slowdown(), 2);
    ASSERT_TRUE(e2e::LocationShows(page, "A03S09P04"))
        << "the look area's page, not " << e2e::NameAt(page) << " (icon " << ActionIcon(page) << ")";
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, southView);
    ASSERT_EQ(e2e::NameAt(back), "A03S09C02") << "back in the south view";
    player.Send("move 400 300");

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(30004), 35) << "the last view of the motel: the room's south view";
}

// The first conversation's user code: the choice that leads to its node, taken there, puts the
// sound key in the bag and goes on into the next conversation (3020), left by its last row,
// "End", whose end leads to the third (3021). The picture's view took his keys, and only the
// reward's line gives them back: taken in the third conversation, it gives the keys of doors 7
// and 13 too and the room's view. A save through the bag there holds the sound key, and is
// handed on.
TEST_F(Space03TalkByInputTest, TheFirstConversationsUserCodeGivesTheSoundKeyAndTheThirdConversationTheRewardsKeys) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    StartInTheRoom(player);
    if (HasFatalFailure()) return;
    const e2e::Picture fresh = OpenTheFirstConversation(player);
    ASSERT_TRUE(ChoicesShow(fresh)) << "the conversation's choices";

    // The code's row is the twenty-fifth of the first page; Return takes it to its node, whose one
    // row, Return again, raises the code.
    e2e::Picture list = fresh;
    for (int row = 0; row < 24; ++row) list = Move(player, "Down", list);
    player.Press("Return");
    const auto oneRow = [](const e2e::Picture& p) {
        const int cream = e2e::CreamPixels(p, kListLeft, kListTop, kListRight, kListBottom);
        return cream > 150 && cream < 500;
    };
    const e2e::Picture node = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || oneRow(p); }, 300, 2);
    ASSERT_TRUE(!node.Empty() && oneRow(node)) << "the code's node, its one row";
    player.Press("Return");

    // The next conversation's list comes in place of the node's; up from its first row to "End",
    // whose end leads to the third, which shows in the view over the room from its door (30082).
    const auto second = [](const e2e::Picture& p) { return p.Empty() || (ChoicesShow(p) && e2e::NameAt(p) == "A03S03C04"); };
    const e2e::Picture next = player.LookUntil(second, 600, 2);
    ASSERT_TRUE(second(next) && !next.Empty()) << "the second conversation";
    Move(player, "Up", next);
    player.Press("Return");
    const auto third = [](const e2e::Picture& p) { return p.Empty() || (ChoicesShow(p) && e2e::NameAt(p) == "A03S03C09"); };
    const e2e::Picture last = player.LookUntil(third, 600, 2);
    ASSERT_TRUE(third(last) && !last.Empty()) << "the third conversation, in the view from the door";
    ChooseTheRewardsLine(player, last);
    if (HasFatalFailure()) return;
    const e2e::Picture room = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S03C04"; }, 300, 5);
    ASSERT_EQ(e2e::NameAt(room), "A03S03C04") << "the room's view";

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "in the motel";
    ASSERT_TRUE(e2e::BagHolds(save, 5059)) << "the sound key in the bag";
    EXPECT_TRUE(e2e::BagHolds(save, 5042)) << "the reward's keys in the bag";
    e2e::HandOn(save, "soundkey");
}

}  // namespace

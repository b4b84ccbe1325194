// Space 11, the town's streets between the story's places, played by input at the sound stage's
// door, the way of the streets that the first chapter's story takes: the player comes out of the
// stage the way space 6 lets him out (its door's calls: the stage door open, space 11 entered,
// the view of the stage's outside and his walk out of the door, which closes behind him), turns
// to the door, and the ACTION key in its area starts the door's chain: he turns to it and puts his
// hand on it, the frame watch opens the door at the hand animation's frame 40 and at frame 70
// sends him through it into space 6, where the end of his walk in starts the first talk.
// The way from the stage's back door to the restaurant is played with space 5 (the kit's street
// between them). The town's lines to the motel and the sets are played from where the chapter's
// call leaves him as he comes out of each (the motel's north exit, the sets' west exit): a few
// steps back across the line and the chapter takes him there. The way from where the estate's
// open grill door leaves him down into the motel's yard and along the kit's street past the
// stage's outside to the stage's front door is played on from the estate's save
// (journey_stage_play_test.cpp); the way back from the restaurant to the estate's line is not
// played. The harbour is played from where the chapter's
// call that brings him there from the church leaves him (on the landing above the quay, facing
// it), along the kit's way down to the quay: the final talk's spot and the saw's spot offer their
// action, and without the saw, past the story's progress 11, the action at the saw's spot offers
// a topic of the talks; started where the final talk's rule places him, he stays in its spot,
// clear of the water's end area. The saw itself (the grave's find in space 10's graveyard), the
// wooden arm and the machine it frees and the final talk are played on from the confessional's
// purse in journey_harbour_play_test.cpp. From the same landing the kit's way leads to the shore, over
// the cover's spot, whose page gives the cover, to the kneeling spot, whose chain gives the mask,
// plays the scene at the water and takes the diver under; the dive, the dials, the tape and the
// cover put back are played in spaces_11_shore_play_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "e2e/play_session.h"
#include "e2e/shore_play.h"

namespace {

using Space11ByInputTest = e2e::KitFolderTest;

// The first talk's choice rows stand at the left, from (150, 350) down, in light cream.
constexpr int kListLeft = 100, kListTop = 340, kListRight = 320, kListBottom = 540;
bool ChoicesShow(const e2e::Picture& p) { return !p.Empty() && e2e::CreamPixels(p, kListLeft, kListTop, kListRight, kListBottom) > 500; }
int ChoicesDiffer(const e2e::Picture& a, const e2e::Picture& b) {
    return e2e::Differing(a, b, kListLeft, kListTop, kListRight, kListBottom, 40);
}

// The chapter's call from a space out into the town leaves the player where he stood as he came
// out (a save made there is one of the town); the town's line back lies a few units behind him.
// He steps back across it, a tenth of a second at a time, until a view of that space shows, walks
// on clear of the exit he came out by where its reach overlaps the line's, and a save made there
// is one of that space. (Each of those two reports at every contact: a body between them touches
// both, so a step that goes on after the line hands him over takes him out again, and the next
// one back.)
struct TownLine {
    const char* way;
    const char* place;  // where he comes out, facing the line
    const char* view;   // the first letters of that space's views
    int space;
    int onwardMs;  // the walk on past the line
};
void PrintTo(const TownLine& line, std::ostream* out) { *out << line.way; }
class TownLineByInputTest : public e2e::KitFolderTest, public ::testing::WithParamInterface<TownLine> {};

TEST_P(TownLineByInputTest, AFewStepsBackAcrossTheLineTakeHimBackWhereHeCameFrom) {
    const TownLine& line = GetParam();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"}, {"BRACKWOOD_START_PLACE", line.place}}));
    ASSERT_EQ(player.Look(150).width, 800);
    EXPECT_EQ(e2e::ActiveSpace(e2e::SaveThroughMenu(player)), 11) << "the town";

    const e2e::Picture there =
        e2e::StepUntil(player, "Up", [&](const e2e::Picture& p) { return e2e::NameAt(p).rfind(line.view, 0) == 0; }, 60);
    EXPECT_EQ(e2e::NameAt(there).rfind(line.view, 0), 0u) << "a view of " << line.way << ": " << e2e::NameAt(there);
    if (line.onwardMs > 0) player.Hold("Up", line.onwardMs);
    const e2e::Picture on = player.Look(30);
    EXPECT_EQ(e2e::NameAt(on).rfind(line.view, 0), 0u) << "a view of " << line.way << " as he stands: " << e2e::NameAt(on);
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), line.space) << line.way;
}

// The motel's north exit lies 15 units north of the town's line to the motel, clear of it. The
// sets' west exit lies 4 west of the line to the sets, a body's width of his touching both: he
// walks on some 10 units to be clear of it.
INSTANTIATE_TEST_SUITE_P(TheTownsLines, TownLineByInputTest,
                         ::testing::Values(TownLine{"the motel", "-794.18 140 26 180", "A03S", 3, 0},
                                           TownLine{"the sets", "134 118 -354.77 -90", "A04S", 4, 800}),
                         [](const ::testing::TestParamInfo<TownLine>& i) {
                             std::string name;
                             for (const char* c = i.param.way + 4; *c; ++c)
                                 if (*c != ' ') name += *c;
                             return name;
                         });

TEST_F(Space11ByInputTest, TheStageDoorsChainTakesThePlayerFromTheStreetIntoTheStageAndItsFirstTalk) {
    e2e::Player player(folder);
    // Space 6's door lets him out: he stands at its inside, facing out.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"},
                              {"BRACKWOOD_START_CALLS", "9906021 9906023"},
                              {"BRACKWOOD_START_PLACE", "-126.87 130.5 82.57 0"}}));
    // The opening film plays first, over black; then the street's view, over the town's yard.
    ASSERT_FALSE(player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && p.At(700, 500) != 0; }, 3000).Empty());
    // His walk out of the door ends a moment later (the door closes behind him); the automatic
    // cameras keep a street's view near him there, where his figure stands large.
    const e2e::Picture outside = player.Look(150);
    ASSERT_GT(e2e::LitGreyPixels(outside), 200) << "the street's view with the player's figure";
    // A save made there holds space 11 as the active space, the door's watch not begun.
    const std::string street = e2e::SaveThroughMenu(player);
    EXPECT_EQ(e2e::ActiveSpace(street), 11) << "out in the street";
    const e2e::StoryVariables before = e2e::ReadStoryVariables(street);
    ASSERT_FALSE(before.Empty()) << "the save holds the story variables";
    EXPECT_EQ(before.bytes.at(110001), 0);
    EXPECT_EQ(before.bytes.at(60002), 0) << "the stage's first talk not yet had";
    ASSERT_LT(e2e::NameCornerDiffers(outside, player.Look(20)), 5) << "the street's view after the menu";

    // He turns round to the door (the turn held for a time), steps into its area and presses
    // ACTION while walking: the door's chain turns him to it and his hand opens it.
    player.Hold("Left", 1800);
    player.Wait(2);
    player.Send("key down Up");
    player.Wait(8);
    player.Press("Space", 10);
    player.Send("key up Up");
    // The hand's animation takes its time in the street's view; past its frame 70 he is through
    // the door, in space 6's view of the stage, where his figure stands large.
    const e2e::Picture stage = player.LookUntil(
        [&](const e2e::Picture& p) { return !p.Empty() && e2e::NameCornerDiffers(outside, p) > 20 && e2e::LitGreyPixels(p) > 1000; },
        3000, 5);
    ASSERT_GT(e2e::NameCornerDiffers(outside, stage), 20) << "a view of the stage";
    ASSERT_GT(e2e::LitGreyPixels(stage), 1000) << "the player's figure in the stage's view";
    // The end of his walk in starts the first talk with the companion: its choices show.
    const e2e::Picture talk = player.LookUntil(ChoicesShow, 3000, 10);
    ASSERT_TRUE(ChoicesShow(talk)) << "the first talk's choices";

    // The talk is the stage's: its four choice sequences are taken to their ends by the keys (Up
    // from the first row wraps to the last, "End", and Return takes it), and its end gives him
    // the restaurant's key, so the right button opens the bag, from which the game menu saves.
    for (int sequence = 0; sequence < 4; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        const e2e::Picture fresh = player.LookUntil([&](const e2e::Picture& p) { return ChoicesShow(p) && ChoicesDiffer(p, talk) < 50; }, 600);
        ASSERT_LT(ChoicesDiffer(fresh, talk), 50) << "the sequence's first row is highlighted";
        e2e::Picture atEnd = fresh;
        for (int tries = 0; tries < 5 && ChoicesDiffer(atEnd, fresh) < 200; ++tries) {
            player.Press("Up");
            atEnd = player.LookUntil([&](const e2e::Picture& p) { return ChoicesDiffer(p, fresh) > 200; }, 60);
        }
        ASSERT_GT(ChoicesDiffer(atEnd, fresh), 200) << "the list scrolled to its last row";
        player.Press("Return");
        player.Wait(5);
    }
    EXPECT_FALSE(ChoicesShow(player.LookUntil([](const e2e::Picture& p) { return !ChoicesShow(p); }, 600))) << "the talk is over";
    // The new topic's list at the top left closes with the right button.
    auto topics = [](const e2e::Picture& p) {
        int n = 0;
        for (int y = 80; y < 130 && !p.Empty(); ++y)
            for (int x = 140; x < 220; ++x) {
                const uint32_t c = p.At(x, y);
                n += (c >> 16 & 0xFF) > 0xD0 && (c >> 8 & 0xFF) > 0xC0 && (c & 0xFF) > 0x90;
            }
        return n > 100;
    };
    player.LookUntil(topics, 300);
    player.Click(60, 500, "right");
    player.LookUntil([&](const e2e::Picture& p) { return !topics(p); }, 100);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 6) << "in the stage";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(110001), 1) << "the door's hand animation was watched";
    EXPECT_EQ(v.bytes.at(12), 0) << "the frame watch ended at frame 70";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: the first talk, begun by his walk in, is over";
}

// The chapter's call that brings him from the church to the harbour places him on the landing
// above the quay, facing it; the first chapter's call 7010900 first takes the story's progress
// past the saw's find in the church (to 22), as it stands there in the story, without the saw.
// The kit's way down to the quay is walked without a turn, each stretch held into a wall: forwards
// down the ramp to the quay's far side, sideways (to his right) east to the bend, forwards south
// through the final talk's spot, whose action icon shows as he passes, to the wall by the water,
// and sideways (to his left) west along it into the saw's spot at its end. There the action key,
// without the saw, offers the talks' topic about it.
TEST_F(Space11ByInputTest, TheHarboursWayLeadsFromTheChaptersPlaceToTheFinalTalksAndTheSawsSpots) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"}, {"BRACKWOOD_START_CALLS", "7010900 5110401"}}));
    const auto harbour = [](const e2e::Picture& p) {
        const std::string name = e2e::NameAt(p);
        return name.rfind("A06S", 0) == 0 || name.rfind("A11S", 0) == 0;
    };
    const int slow = e2e::Slowdown();
    ASSERT_TRUE(harbour(player.LookUntil(harbour, 1500 * slow, 10))) << "a view of space 11";
    const std::string arrived = e2e::SaveThroughMenu(player);
    EXPECT_EQ(e2e::ActiveSpace(arrived), 11) << "at the harbour";
    const e2e::StoryVariables before = e2e::ReadStoryVariables(arrived);
    ASSERT_FALSE(before.Empty()) << "the save holds the story variables";
    EXPECT_EQ(before.bytes.at(2), 22) << "the story's progress";
    EXPECT_EQ(before.bytes.at(110005), 0) << "the saw not used";

    const e2e::Picture saw = e2e::shore::WalkFromTheLandingToTheSawsSpot(player);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e2e::shore::ActionOffered(saw)) << "the saw's spot offers its action";

    // Without the saw, past the church's find, the action there offers the talks' topic about it
    // in the topics' list at the top left, which the right button closes.
    const auto topics = [](const e2e::Picture& p) { return e2e::CreamPixels(p, 150, 90, 200, 130) > 300; };
    ASSERT_FALSE(topics(saw)) << "no topics before the action";
    player.Press("Space");
    ASSERT_TRUE(topics(player.LookUntil(topics, 300 * slow, 5))) << "the topic about the saw's spot";
    player.Click(60, 500, "right");
    player.LookUntil([&](const e2e::Picture& p) { return !topics(p); }, 100 * slow);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "at the harbour";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(110005), 0) << "the saw not used: the sawn scenery and its page stay shut";
    EXPECT_EQ(v.bytes.at(2), 22) << "the story's progress unchanged: the final talk not had";
}

// Where the wooden arm given at the final talk's spot places him for the talk (its own rule's
// place, on the quay by the water): started there by the chapter's call that brings him to the
// harbour, he stands in the spot, whose action icon shows and stays, and the water's end area
// below, whose rule ends the game and puts him back on the landing, is not met: a save a few
// seconds later is still one of the harbour, its icon still up.
TEST_F(Space11ByInputTest, WhereTheFinalTalkPlacesHimHeStandsInItsSpotAboveTheWater) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"},
                              {"BRACKWOOD_START_CALLS", "7010900 5110401"},
                              {"BRACKWOOD_START_PLACE", "-194.539 1.3781 -1158.42 -180"}}));
    const int slow = e2e::Slowdown();
    const auto spot = [](const e2e::Picture& p) {
        return e2e::TownsView(p) && e2e::ActionIconShown(p).rfind("AICON_ACT", 0) == 0;
    };
    ASSERT_TRUE(spot(player.LookUntil(spot, 1500 * slow, 10))) << "the harbour's view with the final talk's action icon";
    player.Wait(90);
    const e2e::Picture later = player.LookUntil([&](const e2e::Picture& p) { return !spot(p); }, 60, 5);
    EXPECT_TRUE(spot(later)) << "still in the spot: " << e2e::NameAt(later) << ", icon " << e2e::ActionIconShown(later);
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "at the harbour";
}

bool StageFrontDoorsIcon(const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_OPE"; }

// The sets' exit north of the crane (which the crane scene's end switches on, after its call
// that switches the town's line back to the sets on) hands him over to the town where he stands
// as he crosses it, facing north, between the exit and the town's line back a few units south
// of it: the chapter's call that enters the town leaves him there. From there the town's way
// leads down onto the stage's ground and along it into the front door's area
// (WalkTheTownFromTheSetsToTheStagesFrontDoor), all in the town: a save there is one of space 11.
TEST_F(Space11ByInputTest, TheTownsWayLeadsFromTheSetsNorthWestExitToTheStagesFrontDoor) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"}, {"BRACKWOOD_START_CALLS", "3040003"}, {"BRACKWOOD_START_PLACE", "112 118 124 0"}}));
    ASSERT_FALSE(player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && p.At(700, 500) != 0; }, 3000).Empty());
    e2e::WaitUntilStill(player);
    const e2e::Picture door = e2e::WalkTheTownFromTheSetsToTheStagesFrontDoor(player);
    ASSERT_TRUE(StageFrontDoorsIcon(door)) << "at the stage's front door";
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "still the town";
}

// On towards home from there: from the front door's area against the stage's north wall,
// facing north, as that walk leaves him, the town's street and the motel's yard lead to the foot
// of the grill door's way (WalkTheTownFromTheStagesFrontDoorToTheGrillDoorsWay), where the walk
// down the way from the estate's open grill door ends (the estate's ways test walks on from
// there up the way through the door and home). A save there is one of space 11.
TEST_F(Space11ByInputTest, FromTheStagesFrontDoorTheTownsStreetAndTheMotelsYardLeadToTheFootOfTheGrillDoorsWay) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"}, {"BRACKWOOD_START_PLACE", "-140 131.96 94 0"}}));
    ASSERT_FALSE(player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && p.At(700, 500) != 0; }, 3000).Empty());
    e2e::WaitUntilStill(player);
    ASSERT_TRUE(StageFrontDoorsIcon(e2e::StepUntil(player, "A", StageFrontDoorsIcon, 60))) << "the stage's front door's area";
    ASSERT_FALSE(e2e::WalkTheTownFromTheStagesFrontDoorToTheGrillDoorsWay(player).Empty());
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "the town";
}

// A key held for a long time, a look every twenty seconds (a look waits for the input before it
// to be played, at most a minute).
void HoldLong(e2e::Player& player, const char* key, int milliseconds) {
    player.Send(std::string("key down ") + key);
    for (int left = milliseconds; left > 0; left -= 20000) {
        player.Send("sleep " + std::to_string(std::min(left, 20000)));
        player.Look(1);
    }
    player.Send(std::string("key up ") + key);
}

using e2e::shore::IconShown;
using e2e::shore::ShoresView;
using e2e::shore::StartAtTheShoresWaysEnd;
using e2e::shore::WalkFromTheCoversSpotIntoTheKneelingSpot;
using e2e::shore::WalkOntoTheCoversSpot;

// The shore from the harbour's landing, where the church's call leaves the player facing the
// quay (south): the kit's way there walked without a turn, in the views that watch the town's
// ways: backwards north off the landing into the way's middle, sideways (to his left) west along the
// harbour's north side down its ramp until its end wall holds him; then forwards south across
// the line where the shore's view comes in, over the cover's spot (WalkOntoTheCoversSpot) and on
// into the kneeling spot (WalkFromTheCoversSpotIntoTheKneelingSpot), and a save holds him there.
TEST_F(Space11ByInputTest, TheShoresWayLeadsFromTheHarboursLandingOverTheCoversSpotToTheKneelingSpot) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "11"}, {"BRACKWOOD_START_CALLS", "7010900 5110401"}}));
    const int slow = e2e::Slowdown();
    // The call fades the harbour's view in; the keys steer him once it is lit.
    e2e::Picture seen = player.LookUntil(e2e::TownsView, 1500 * slow, 10);
    ASSERT_TRUE(e2e::TownsView(seen)) << "the town's view over the harbour";
    for (int tries = 0; tries < 100; ++tries) {  // until the fade in is over: the name stays the same
        const e2e::Picture next = player.Look(10);
        if (next.Empty() || e2e::NameCornerDiffers(seen, next) == 0) break;
        seen = next;
    }
    const e2e::Compass& keys = e2e::kFacingSouth;
    // Some 11 units into the way's middle, short of the harbour's way's end beyond its north wall.
    player.Hold(keys.north, 800);
    player.Wait(5);
    HoldLong(player, keys.west, 75000 + 5000 * slow);  // some 945 west, down its ramp, to its end
    player.Wait(5);
    ASSERT_EQ(e2e::ActionIconShown(WalkOntoTheCoversSpot(player, keys)), "AICON_VIE");
    const e2e::Picture kneel = WalkFromTheCoversSpotIntoTheKneelingSpot(player, keys);
    ASSERT_EQ(e2e::ActionIconShown(kneel), "AICON_VIE");
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "at the shore";
}

// The shore's chain from the kneeling spot, which a walk from the way's end north of the shore's
// view's line reaches: the action there kneels him, and at the end of it the mask's page opens;
// a click takes the mask into the bag, the back strip then plays the scene at the water, and
// there the mask held from the bag (the bag's one row) takes the diver under: the view under
// water.
TEST_F(Space11ByInputTest, AtTheKneelingSpotTheMaskIsTakenAndUsedAtTheWater) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheShoresWaysEnd(player));
    const int slow = e2e::Slowdown();
    ASSERT_EQ(e2e::ActionIconShown(WalkOntoTheCoversSpot(player, e2e::kFacingSouth)), "AICON_VIE");
    const e2e::Picture kneel = WalkFromTheCoversSpotIntoTheKneelingSpot(player, e2e::kFacingSouth);
    ASSERT_EQ(e2e::ActionIconShown(kneel), "AICON_VIE");

    // He kneels; at the end of it the mask's page opens.
    player.Press("Space");
    const auto maskPage = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A11S01P02"); };
    const e2e::Picture mask = player.LookUntil(maskPage, 1500 * slow, 5);
    ASSERT_TRUE(maskPage(mask)) << "the mask's page: " << e2e::NameAt(mask);
    const e2e::Picture without = e2e::ClickUntil(player, 445, 455, [](const e2e::Picture& p) { return e2e::LocationShows(p, "A11S01P02L01"); });
    ASSERT_TRUE(e2e::LocationShows(without, "A11S01P02L01")) << "the page without the mask: " << e2e::NameAt(without);
    e2e::NoChoiceShown(player);
    // The back strip: the scene at the water, which ends in its view.
    const auto water = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A11S01C07"); };
    // A click the page does not take (it came while the take of the mask still held the pointer
    // back) leaves the page as it was; a player clicks the strip again.
    const auto onThePage = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A11S01P02L01"); };
    e2e::Picture atWater;
    for (int tries = 0; tries < 3; ++tries) {
        player.Click(400, 565);
        atWater = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || !onThePage(p); }, 200 * slow, 5);
        if (!onThePage(atWater)) break;
    }
    if (!water(atWater)) atWater = player.LookUntil(water, 1500 * slow, 5);
    ASSERT_TRUE(water(atWater)) << "the view at the water: " << e2e::NameAt(atWater);
    ASSERT_EQ(e2e::ActionIconShown(atWater), "AICON_ACT") << "the water offers an action";
    // The mask held from the bag (its one category, its one row): he goes under, the diver's
    // view.
    const e2e::Picture bag = e2e::OpenTheBag(player);
    ASSERT_EQ(e2e::MenuRows(bag), 1) << "the mask's category";
    player.Click(187, 100);
    ASSERT_GT(e2e::MenuRows(player.Look(20)), 0);
    player.Click(187, 100);
    const auto under = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A11S01C06"); };
    const e2e::Picture diver = player.LookUntil(under, 600 * slow, 5);
    ASSERT_TRUE(under(diver)) << "the view under water: " << e2e::NameAt(diver);
    // From the water's scene on the game menu offers no save (the scene turns the space's saves
    // off, and only the diver's way up at the cover's place turns them on again).
    EXPECT_EQ(player.Close(), 0);
}

// The cover's spot, which the walk from the way's end south into the shore's view reaches: its
// action opens the cover's page, where a click takes the cover into the bag; the back strip
// leads back to the shore's view, and a save holds the cover taken.
TEST_F(Space11ByInputTest, AtTheCoversSpotItsPageGivesTheCover) {
    e2e::Player player(folder);
    ASSERT_TRUE(StartAtTheShoresWaysEnd(player));
    const int slow = e2e::Slowdown();
    ASSERT_EQ(e2e::ActionIconShown(WalkOntoTheCoversSpot(player, e2e::kFacingSouth)), "AICON_VIE");
    player.Press("Space");
    const auto coverPage = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A11S01P01"); };
    const e2e::Picture page = player.LookUntil(coverPage, 600 * slow, 5);
    ASSERT_TRUE(coverPage(page)) << "the cover's page: " << e2e::NameAt(page);
    const auto taken = [](const e2e::Picture& p) { return e2e::PictureAt(p, 234, 143, "A11S01P01L01_01"); };
    EXPECT_FALSE(taken(page)) << "the cover still there";
    ASSERT_TRUE(taken(e2e::ClickUntil(player, 460, 210, taken))) << "the page with the cover taken";
    e2e::NoChoiceShown(player);
    const e2e::Picture back = e2e::ClickUntil(player, 400, 565, ShoresView);
    ASSERT_TRUE(ShoresView(back)) << "back to the shore's view: " << e2e::NameAt(back);
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "at the shore";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(110004), 1) << "the cover taken";
    EXPECT_EQ(v.bytes.at(110003), 0) << "the cover's progress: not placed";
}

}  // namespace

// The game played on from the town (journey.h), where the walk through the estate's open grill
// door left him with the estate's card, by input, to the sound stage and through it: down the
// town's way and across the motel's yard to the head of the street past the stage's outside
// (the stretch "townstreet"), along the street to the stage's front door, whose chain takes him
// in, the first talk that his walk in begins, taken to its end by the keys, and out by the door
// of the stage's first scene into the town ("stageback"); and on from there across the stage's
// ground and up the town's way from it into the sets ("stagesets"). Each walk goes without a turn
// (facing north as the estate's front door left him, and south as the first scene's door leaves
// him), each stretch ending at a wall, an icon or a view, or a short step from one.
//
// The stage's trunk is not played on the way: its area and the mark the rules test whether he
// faces it by start switched off, and no rule of the first chapter switches them on, so its page
// (and the find that moves the story's progress on to the sets' crane scene) never opens; the
// first scene's door then leaves him in the town.
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using StageJourneyByInputTest = e2e::KitFolderTest;

// The town's views carry the names of its own locations and of the sound stage's outside.
bool TownView(const e2e::Picture& p) {
    const std::string name = e2e::NameAt(p);
    return !name.empty() && name.rfind("A01S", 0) != 0 && name.rfind("A02S", 0) != 0 && name.rfind("A06S01", 0) != 0 &&
           e2e::MenuRows(p) == 0;
}

// A new game, the stretch's save loaded through its menu: a view of the town, where he stands.
void LoadInTheTown(e2e::Player& player, const char* stretch) {
    const e2e::Picture town = e2e::StartAndLoadTheHandedOnSave(player, stretch, TownView);
    ASSERT_TRUE(TownView(town)) << "the town's view, not " << e2e::NameAt(town);
    e2e::WaitUntilStill(player);
}

constexpr int kProgressPastTheGrillDoor = 2;
constexpr int kCard = 5040, kRestaurantKey = 5054;

TEST_F(StageJourneyByInputTest, FromTheTownTheWayAndTheMotelsYardLeadToTheHeadOfTheStreetPastTheStage) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("town", folder);
    e2e::Player player(folder);
    LoadInTheTown(player, "town");
    if (HasFatalFailure()) return;

    ASSERT_FALSE(e2e::WalkDownTheGrillDoorsWayToItsFoot(player).Empty());
    ASSERT_FALSE(e2e::WalkFromTheGrillDoorsWayToTheStreetPastTheStage(player).Empty());
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "the town";
    EXPECT_TRUE(e2e::BagHolds(save, kCard)) << "the estate's card";
    e2e::HandOn(save, "townstreet");
}

// Along the street into the front door's area; the action key there starts the door's chain (he
// turns to it, his hand opens it, the frame watch takes him through), and the end of his walk in
// starts the first talk, whose four choice sequences the keys take to their end: a save in the
// stage holds the talk over and its key in the bag. From where the talk leaves him, the first
// scene's door (LeaveTheStageByTheFirstScenesDoor): its sequences walk him out, and the chapter
// takes him into the town before the stage's back door. Without the trunk's find the story's
// progress stays where the grill door left it, so the end of his walk out starts no scene of the
// sets: a save there is one of the town.
TEST_F(StageJourneyByInputTest, AlongTheStreetTheStagesFrontDoorLeadsInToTheFirstTalkAndTheFirstScenesDoorBackOut) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("townstreet", folder);
    e2e::Player player(folder);
    LoadInTheTown(player, "townstreet");
    if (HasFatalFailure()) return;

    const e2e::Picture door = e2e::WalkTheStreetPastTheStageToItsFrontDoor(player);
    ASSERT_EQ(e2e::ActionIconShown(door), "AICON_OPE") << "at the stage's front door";
    player.Press("Space", 10);
    e2e::TakeTheStagesFirstTalk(player);
    if (HasFatalFailure()) return;
    std::string save = e2e::SaveThroughTheBag(player);
    ASSERT_EQ(e2e::ActiveSpace(save), 6) << "in the stage";
    e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(110001), 1) << "the door's hand animation was watched";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's first talk, begun by his walk in, is over";
    EXPECT_TRUE(e2e::BagHolds(save, kRestaurantKey)) << "the restaurant's key from the talk";

    e2e::LeaveTheStageByTheFirstScenesDoor(player);
    ASSERT_FALSE(HasFailure()) << "out by the first scene's door";
    const e2e::Picture out = player.LookUntil(TownView, 600 * e2e::Slowdown(), 10);
    ASSERT_TRUE(TownView(out)) << "a view of the town, not " << e2e::NameAt(out);
    e2e::WaitUntilStill(player);
    save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "the town";
    v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(2), kProgressPastTheGrillDoor) << "the story's progress";
    EXPECT_EQ(v.bytes.at(60002), 2) << "the stage's story: after the first talk";
    EXPECT_TRUE(e2e::BagHolds(save, kRestaurantKey)) << "the restaurant's key";
    EXPECT_TRUE(e2e::BagHolds(save, kCard)) << "the estate's card";
    e2e::HandOn(save, "stageback");
}

// From before the stage's back door, where the first scene's door left him facing south, across
// the stage's ground and up the town's way from it into the sets' north-west corner, and across
// the town's line back to the sets (WalkTheTownFromTheStagesBackDoorIntoTheSets): a save there is
// one of the sets, before the crane scene (the story's progress where the grill door left it),
// with the card and the key in the bag, handed on.
TEST_F(StageJourneyByInputTest, FromTheStagesBackDoorItsGroundAndTheTownsWayLeadAcrossTheLineBackIntoTheSets) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("stageback", folder);
    e2e::Player player(folder);
    LoadInTheTown(player, "stageback");
    if (HasFatalFailure()) return;

    e2e::WalkTheTownFromTheStagesBackDoorIntoTheSets(player);
    ASSERT_FALSE(HasFailure()) << "across the town's line into the sets";
    e2e::WaitUntilStill(player);
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 4) << "the sets";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(2), kProgressPastTheGrillDoor) << "the story's progress";
    EXPECT_EQ(v.bytes.at(40006), 0) << "the crane scene not played";
    EXPECT_TRUE(e2e::BagHolds(save, kRestaurantKey)) << "the restaurant's key";
    EXPECT_TRUE(e2e::BagHolds(save, kCard)) << "the estate's card";
    e2e::HandOn(save, "stagesets");
}

}  // namespace

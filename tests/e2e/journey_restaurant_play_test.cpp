// The game played on from the stage's back door (journey.h), where the first scene's door left him
// with the estate's card and the restaurant's key from the first talk, by input, to the roadside
// restaurant and back home: the town's street to the restaurant's front door, in with the key and
// back out ("restaurant"); and from there the whole way back, up the street to the stage's back
// door, across the stage's ground to its front door, along the street past the stage's outside and
// through the motel's yard to the foot of the grill door's way ("restaurantgrill"), up it through
// the grill door that the card's game opened into the estate and round to the manor's front door,
// in through it. Each walk goes without a turn (facing south as the first scene's door leaves him,
// north as the restaurant's front door does), each stretch ending at a wall, an icon or a view, or
// a short step from one.
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"
#include "e2e/restaurant_play.h"

namespace {

using RestaurantJourneyByInputTest = e2e::KitFolderTest;

constexpr int kCard = 5040, kRestaurantKey = 5054;

TEST_F(RestaurantJourneyByInputTest, FromTheStagesBackDoorTheStreetLeadsToTheRestaurantWhoseFrontDoorLetsHimInAndOut) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("stageback", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "stageback", e2e::TownsView);
    ASSERT_TRUE(e2e::TownsView(loaded)) << "the town's view, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    const e2e::Picture door = e2e::WalkTheTownsStreetToTheRestaurantsDoor(player);
    ASSERT_TRUE(e2e::OpenIconShows(door)) << "at the restaurant's front door";
    e2e::restaurant::ThroughTheFrontDoorIntoTheMainRoom(player);
    if (HasFatalFailure()) return;
    std::string save = e2e::SaveThroughMenu(player);
    ASSERT_EQ(e2e::ActiveSpace(save), 5) << "in the restaurant";

    e2e::restaurant::OutThroughTheFrontDoorIntoTheTown(player);
    if (HasFailure()) return;
    save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "out in the town";
    EXPECT_TRUE(e2e::BagHolds(save, kCard)) << "the estate's card";
    EXPECT_TRUE(e2e::BagHolds(save, kRestaurantKey)) << "the restaurant's key";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(50001), 4) << "the door's step from inside";
    e2e::HandOn(save, "restaurant");
}

// From the line before the restaurant's front door back to the stage (a view of the town as he
// stops at the back door's panel), across its ground to its front door's area, and along the
// street and through the motel's yard to the foot of the grill door's way (the town's view all
// along), the card and the key still in the bag; a save there is handed on.
TEST_F(RestaurantJourneyByInputTest, FromTheRestaurantTheStreetsAndTheStagesGroundLeadBackToTheFootOfTheGrillDoorsWay) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("restaurant", folder);
    e2e::Player player(folder);
    // Just across the line the restaurant's entrance view still sees him, as does the town's.
    const auto outside = [](const e2e::Picture& p) { return e2e::TownsView(p) || e2e::LocationShows(p, "A05S00C01"); };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "restaurant", outside);
    ASSERT_TRUE(outside(loaded)) << "a view of him outside the restaurant, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    ASSERT_TRUE(e2e::TownsView(e2e::WalkTheTownsStreetFromTheRestaurantToTheStagesBackDoor(player))) << "the town's view";
    ASSERT_TRUE(e2e::OpenIconShows(e2e::WalkAcrossTheStagesGroundToItsFrontDoor(player)));
    ASSERT_TRUE(e2e::TownsView(e2e::WalkTheTownFromTheStagesFrontDoorToTheGrillDoorsWay(player))) << "the town's view";
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "in the town";
    EXPECT_TRUE(e2e::BagHolds(save, kCard)) << "the estate's card";
    EXPECT_TRUE(e2e::BagHolds(save, kRestaurantKey)) << "the restaurant's key";
    e2e::HandOn(save, "restaurantgrill");
}

// Home from there: up the way through the grill door that the card's game opened (the estate:
// space 2 in a save) and round the house into the manor (space 1), the card and the key still in
// the bag.
TEST_F(RestaurantJourneyByInputTest, FromTheFootOfTheGrillDoorsWayTheRestaurantsKeyIsTakenHomeIntoTheManor) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("restaurantgrill", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "restaurantgrill", e2e::TownsView);
    ASSERT_TRUE(e2e::TownsView(loaded)) << "the town's view, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    ASSERT_FALSE(e2e::WalkUpTheGrillDoorsWayIntoTheEstate(player).Empty());
    std::string save = e2e::SaveThroughMenu(player);
    ASSERT_EQ(e2e::ActiveSpace(save), 2) << "through the grill door, the estate";
    ASSERT_TRUE(e2e::OpenIconShows(e2e::WalkRoundBackToTheFrontDoor(player, e2e::kFacingNorth))) << "at the manor's front door";
    e2e::EnterTheManorByTheFrontDoor(player);
    ASSERT_FALSE(HasFailure()) << "in the manor";
    save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 1) << "the manor";
    EXPECT_TRUE(e2e::BagHolds(save, kCard)) << "the estate's card";
    EXPECT_TRUE(e2e::BagHolds(save, kRestaurantKey)) << "the restaurant's key";
}

}  // namespace

// The game played on from the sets' yard (journey.h), where the walk from the church's purse left
// him, by input: the knife taken home. With the knife and the scissors in the bag he crosses the
// sets to their exit north-west of the crane, which hands him over to the town; a save there is
// handed on.
//   From before the door east of the sets (facing some 65 degrees off north, as its walk through
// left him, the save's heading telling how far), a turn to face north, then every stretch walked
// without a turn: west to between the crane's long ramp and the graveyard's ground (whose ground,
// open to the sets', leaves the sets' north wall out east of it), north until that wall holds him,
// and west along it: the exit runs from near the sets' north-west corner south-east across their
// north-west part, so he either drifts off the wall across it or comes into the corner, a little
// south along the west wall and east across it; it hands him to the town (its far view). He
// stands there north of the town's line back to the sets, facing about north.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using KnifeHomeByInputTest = e2e::KitFolderTest;

bool InSpace(const e2e::Picture& p, const std::string& letters) { return !p.Empty() && e2e::NameAt(p).rfind(letters, 0) == 0; }

TEST_F(KnifeHomeByInputTest, FromTheSetsEastDoorHeTakesTheKnifeByTheNorthWestExitIntoTheTown) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("sets", folder);
    e2e::Player player(folder);
    const auto yard = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A04S01C18"); };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "sets", yard);
    ASSERT_TRUE(yard(loaded)) << "the sets' view of their east door, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    // The door's walk leaves him at a heading of some 65 degrees (heading 0 faces north, the left
    // turn lowers it), off by where he stood in the door's area: a turn by what the save's
    // heading is off north leaves him within a few degrees of it.
    const double off = std::remainder(e2e::HandedOnHeading("sets").value_or(65), 360.0);
    e2e::TurnBy(player, -off);
    const e2e::Compass& keys = e2e::kFacingNorth;
    // Some 80 units west: anywhere from 40 to 115 will do (the walk north after it, some 290 units,
    // stays within that reach some 7 degrees either side of north).
    player.Hold(keys.west, 5700);
    player.Look(5);
    e2e::WalkFarToTheWall(player, keys.north, 300);
    // West along the north wall, some 480 units: facing east of north he keeps to it into the
    // corner; facing a little west of north, he drifts off it south-west across the exit, which
    // hands him over on the way, north of the town's line back.
    const auto town = [](const e2e::Picture& p) { return p.Empty() || !InSpace(p, "A04"); };
    e2e::Picture seen;
    player.Send(std::string("key down ") + keys.west);
    for (int left = 500 * 1100 / 14 + 1000; left > 0 && !town(seen = player.Look(1)); left -= 500) player.Send("sleep 500");
    player.Send(std::string("key up ") + keys.west);
    if (!town(seen)) {
        // In the corner: some 35 units south (from 15 to 50 the walk east meets the exit clear of
        // the town's line back), and east until the exit hands him over.
        player.Hold(keys.south, 2500);
        player.Look(5);
        player.Send(std::string("key down ") + keys.east);
        seen = player.LookUntil(town, 1500, 2);
        player.Send(std::string("key up ") + keys.east);
    }
    ASSERT_TRUE(e2e::TownsView(seen)) << "the town's view, not " << e2e::NameAt(seen);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "in the town";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife";
    EXPECT_TRUE(e2e::BagHolds(save, 5120)) << "the scissors";
    e2e::HandOn(save, "knifetown");
}

// On from there towards home with the knife: the town's way from the sets north out of them,
// west and down onto the stage's ground, across it into its front door's area (the walk of the
// town's tests, each stretch held until a wall stops him, without a turn); a save there is
// handed on.
TEST_F(KnifeHomeByInputTest, FromTheSetsExitTheTownsWayLeadsToTheStagesFrontDoor) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("knifetown", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "knifetown", e2e::TownsView);
    ASSERT_TRUE(e2e::TownsView(loaded)) << "the town's view, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    ASSERT_EQ(e2e::ActionIconShown(e2e::WalkTheTownFromTheSetsToTheStagesFrontDoor(player)), "AICON_OPE") << "at the stage's front door";
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "in the town";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife";
    e2e::HandOn(save, "knifestage");
}

// From the stage's front door, where that save has him against the stage's north wall facing
// north, along the street past the stage's outside and through the motel's yard to the foot of
// the grill door's way (the walk of the town's tests); a save there is handed on.
TEST_F(KnifeHomeByInputTest, FromTheStagesFrontDoorTheStreetAndTheMotelsYardLeadToTheFootOfTheGrillDoorsWay) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("knifestage", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "knifestage", e2e::TownsView);
    ASSERT_TRUE(e2e::TownsView(loaded)) << "the town's view, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    ASSERT_TRUE(e2e::TownsView(e2e::WalkTheTownFromTheStagesFrontDoorToTheGrillDoorsWay(player))) << "still the town's view";
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "in the town";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife";
    e2e::HandOn(save, "knifegrill");
}

// Home with the knife: from the foot of the grill door's way up it and through the open door into
// the estate (space 2 in a save), round the house to the front door and in through it (space 1
// in a save, the knife still in the bag), the walks of the estate's tests. The grill door opens
// only in a game whose estate opened it: there the card behind it came into the bag (no rule
// takes it out again; the door keeps no story variable of its own, its colliders hold it open).
// The stretch "knifegrill" today comes from the purse's game, started by the test aids in the
// church, whose estate never opened the door: the test is skipped then, and plays once the
// stretches make one game from the estate's start on.
TEST_F(KnifeHomeByInputTest, FromTheFootOfTheGrillDoorsWayHeTakesTheKnifeUpThroughTheEstateIntoTheManor) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("knifegrill", folder);
    if (!e2e::BagHolds(e2e::WholeFile(e2e::HandedOnSave("knifegrill")), 5040))
        GTEST_SKIP() << "the game of the stretch \"knifegrill\" never opened the estate's grill door (no card from behind it in the bag)";
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "knifegrill", e2e::TownsView);
    ASSERT_TRUE(e2e::TownsView(loaded)) << "the town's view, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    ASSERT_FALSE(e2e::WalkUpTheGrillDoorsWayIntoTheEstate(player).Empty());
    std::string save = e2e::SaveThroughTheBag(player);
    ASSERT_EQ(e2e::ActiveSpace(save), 2) << "the estate";
    ASSERT_EQ(e2e::ActionIconShown(e2e::WalkRoundBackToTheFrontDoor(player, e2e::kFacingNorth)), "AICON_OPE") << "at the manor's front door";
    e2e::EnterTheManorByTheFrontDoor(player);
    ASSERT_FALSE(HasFailure()) << "in the manor";
    save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 1) << "the manor";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife";
    e2e::HandOn(save, "knifehome");
}

}  // namespace

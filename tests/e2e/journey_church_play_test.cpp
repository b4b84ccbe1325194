// The game played on in the church (journey.h), by input, from the save the vestry's door hands
// on after the ambush: to the steeple and its scene, and from the body below it to the
// confessional and its purse, as one game. The nave's floor has no walls to steer by where these
// walks go, so each leg is held for its length (about 14 units a second) and ends at an area's
// view or icon; the stretch before them is a long walk the sanitizer builds skip, so they are
// played in the optimised build alone.
//   From the vestry: where its door's sequence leaves him, facing 5 degrees east of north,
// without a turn: north onto the line of the steeple's foot, west along it into the foot's area,
// whose view shows, and short steps on until the look spot beside it shows its icon: he stands
// on the climb's line. Up the climb to the landing, along it and down the bridge to the top and
// its scene, which ends with him below by the body; a save there holds what the scene set (the
// story's progress 13) and is handed on.
//   From the body: where the scene leaves him, facing 15 degrees west of north, without a turn:
// south (he drifts west) past the confessional's door's line, and west (drifting north) in
// short steps into the door's area, switched on again by the scene after the ambush switched it
// off, whose view and open icon show. The door's sequences, those of the confessional's back and
// the purse's page put the purse's things in the bag; a save holds the knife and the scissors
// and is handed on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/church_play.h"
#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using ChurchJourneyByInputTest = e2e::KitFolderTest;

std::function<bool(const e2e::Picture&)> Named(const std::string& name) {
    return [name](const e2e::Picture& p) { return e2e::church::Named(p, name); };
}
std::function<bool(const e2e::Picture&)> IconIs(const std::string& prefix) {
    return [prefix](const e2e::Picture& p) { return e2e::church::IconIs(p, prefix); };
}
bool InTheSpace(const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A10", 0) == 0; }
constexpr e2e::Compass kKeys = e2e::kFacingNorth;

TEST_F(ChurchJourneyByInputTest, FromTheVestryHeWalksToTheSteeplesFootAndClimbsItWhoseSceneEndsBelowAtTheBody) {
    E2E_GO_ON_FROM("nave", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "nave", InTheSpace);
    ASSERT_TRUE(InTheSpace(loaded)) << "a view of space 10, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    // North some 70 units onto the line of the foot's area, west along it (he drifts a little
    // north) some 100 units into that area, whose view shows, and short steps on to the look
    // spot's icon.
    player.Hold(kKeys.north, 5000);
    player.Send(std::string("key down ") + kKeys.west);
    const e2e::Picture foot = player.LookUntil(Named("A10S03C05"), 600 * e2e::Slowdown(), 2);
    player.Send(std::string("key up ") + kKeys.west);
    ASSERT_TRUE(Named("A10S03C05")(foot)) << "the steeple's foot, not " << e2e::NameAt(foot);
    const e2e::Picture spot = e2e::StepUntil(player, kKeys.west, IconIs("AICON_VIE"), 30);
    ASSERT_TRUE(IconIs("AICON_VIE")(spot)) << "the look spot's icon beside the climb, not " << e2e::ActionIconShown(spot);

    // Up the climb to the landing's rail: the ramp has no rails, and as he faces 5 degrees east
    // of north (as the vestry's door left him) he drifts east by a unit every 11 up it, so each
    // stretch up it is followed by a sidestep west that takes the drift back.
    for (int i = 0; i < 7; ++i) {
        player.Hold(kKeys.north, 2000);
        player.Hold(kKeys.west, 175);
    }
    e2e::church::FromTheSteeplesLandingToItsTopAndItsScene(player);
    if (HasFatalFailure()) return;
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 10);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 13) << "the story's progress: the steeple";
    EXPECT_EQ(v.bytes.at(100032), 13) << "the scene's views after the fall gone through";
    EXPECT_EQ(v.bytes.at(100075), 5) << "placed below after the scene";
    e2e::HandOn(save, "steeple");
}

TEST_F(ChurchJourneyByInputTest, FromTheBodyHeWalksToTheConfessionalWhoseSequencesOpenThePurseForTheKnife) {
    E2E_GO_ON_FROM("steeple", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "steeple", InTheSpace);
    ASSERT_TRUE(InTheSpace(loaded)) << "a view of space 10, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    // South (he drifts a little west) some 115 units to the line south of the confessional's
    // door, and west along it (drifting north onto the door's line) in short steps, some 55
    // units, into the door's area, whose view and open icon show.
    player.Hold(kKeys.south, 8300);
    const auto door = [](const e2e::Picture& p) { return e2e::church::IconIs(p, "AICON_OPE") && e2e::church::Named(p, "A10S02C05"); };
    const e2e::Picture before = e2e::StepUntil(player, kKeys.west, door, 60);
    ASSERT_TRUE(door(before)) << "the confessional door's view and open icon, not " << e2e::ActionIconShown(before) << " in "
                              << e2e::NameAt(before);

    e2e::church::OpenThePurseFromTheConfessionalsDoor(player);
    if (HasFatalFailure()) return;
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 10);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(100042), 1) << "the purse's things taken";
    EXPECT_EQ(v.bytes.at(2), 13) << "the story's progress still the steeple's";
    ASSERT_TRUE(e2e::BagHolds(save, 5131)) << "the knife in the bag";
    ASSERT_TRUE(e2e::BagHolds(save, 5120)) << "the scissors in the bag";
    e2e::HandOn(save, "churchpurse");
}

}  // namespace


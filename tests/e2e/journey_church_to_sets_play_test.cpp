// The game played on from the confessional's purse (journey.h), by input: with the knife and the
// scissors in the bag he leaves the church by its door, crosses the graveyard to its gate and
// comes through it into the sets of space 4, and through the door east of the sets into their
// yard, on the way to the production office, where a blade takes the remote control from the
// body. The save made there is handed on.
//   In the church, where the purse's save has him (in the purse's area before the confessional,
// facing south-west), a short turn faces him west; west along the nave's south side, a sidestep north
// onto the door's line and short steps west into the area inside the door, whose open icon
// shows; the action key plays the door's sequences, which walk him out onto the terrace before
// the door (its view from outside), where he stands facing north-west. Turned to face west, a
// sidestep south off the terrace down to the graveyard's ground and on to the line of the
// graveyard's gate, then west along it until the gate hands him to the sets (a view of the
// sets beyond their door east of the yard), on until the door's open icon shows: the action key
// has him open it and walk through (the view of the door from the yard).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/church_play.h"
#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using ChurchToSetsByInputTest = e2e::KitFolderTest;

std::function<bool(const e2e::Picture&)> Named(const std::string& name) {
    return [name](const e2e::Picture& p) { return e2e::LocationShows(p, name); };
}
bool OpenIcon(const e2e::Picture& p) { return e2e::ActionIconShown(p).rfind("AICON_OPE", 0) == 0; }
bool InSpace(const e2e::Picture& p, const std::string& letters) { return !p.Empty() && e2e::NameAt(p).rfind(letters, 0) == 0; }

TEST_F(ChurchToSetsByInputTest, WithTheBladesFromThePurseHeLeavesTheChurchAndTheGraveyardIntoTheSets) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("purse", folder);
    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "purse", Named("A10S02C05"));
    ASSERT_TRUE(Named("A10S02C05")(loaded)) << "before the confessional, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);

    // West through the nave to the door's line.
    e2e::church::WalkFromThePurseOntoTheChurchDoorsLine(player);
    const e2e::Picture door = e2e::StepUntil(player, "Up", OpenIcon, 80);
    ASSERT_TRUE(OpenIcon(door)) << "the open icon inside the church door, not " << e2e::ActionIconShown(door) << " in "
                                << e2e::NameAt(door);
    EXPECT_TRUE(Named("A10S02C01")(door)) << "the church's view by its door, not " << e2e::NameAt(door);
    player.Press("Space", 3);
    const e2e::Picture out = player.LookUntil(Named("A10S00C05"), 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(Named("A10S00C05")(out)) << "out on the terrace before the door, not " << e2e::NameAt(out);
    e2e::WaitUntilStill(player);

    // Facing west: south (his left) off the terrace to the gate's line, and west along it.
    player.Hold("Right", 380);
    player.Hold("D", 12000);
    ASSERT_TRUE(InSpace(player.Look(2), "A10")) << "still in the graveyard";
    player.Send("key down Up");
    const e2e::Picture sets = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || InSpace(p, "A04"); }, 3000, 2);
    player.Send("key up Up");
    ASSERT_TRUE(InSpace(sets, "A04")) << "a view of the sets through the gate, not " << e2e::NameAt(sets);
    EXPECT_TRUE(Named("A04S01C25")(sets)) << "the sets beyond their east door, not " << e2e::NameAt(sets);

    // The door east of the sets, from the gate's side: its open icon, and the action key has him
    // open it and walk through into the yard, whose view of the door follows.
    const e2e::Picture east = e2e::StepUntil(player, "Up", OpenIcon, 60);
    ASSERT_TRUE(OpenIcon(east)) << "the door's open icon, not " << e2e::ActionIconShown(east) << " in " << e2e::NameAt(east);
    player.Press("Space", 3);
    const e2e::Picture yard = player.LookUntil(Named("A04S01C18"), 1500 * e2e::Slowdown(), 2);
    ASSERT_TRUE(Named("A04S01C18")(yard)) << "the door seen from the yard, not " << e2e::NameAt(yard);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 4) << "in the sets";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "the knife";
    EXPECT_TRUE(e2e::BagHolds(save, 5120)) << "the scissors";
    e2e::HandOn(save, "sets");
}

}  // namespace

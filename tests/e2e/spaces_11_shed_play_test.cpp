// The town's shed door north of the motel's lobby played by input, going on from the town where
// the estate's card was brought through the grill door (the stretch "town"): down the town's way
// into the motel's yard and across it to the shed door, whose open icon shows in its area; the
// action key there with the card in the bag turns him to the door, his hand opens it and he
// walks through into the motel's lobby, where the motel's views take over; the lobby's street
// door, which opens from inside, walks him back out into the town before the shed door, closed
// behind him. The test plays the real program in a fresh copy of the generated game folder and
// reads only the pictures it presents and saves made through the game menu.
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using Space11ShedDoorByInputTest = e2e::KitFolderTest;

bool MotelView(const e2e::Picture& p) { return e2e::NameAt(p).rfind("A03S", 0) == 0; }
// The town's views carry the names of its own locations and of the sound stage's outside.
bool TownView(const e2e::Picture& p) {
    const std::string name = e2e::NameAt(p);
    return !name.empty() && name.rfind("A01S", 0) != 0 && name.rfind("A02S", 0) != 0 && name.rfind("A03S", 0) != 0 &&
           e2e::MenuRows(p) == 0;
}
bool OpenIcon(const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_OPE"; }

TEST_F(Space11ShedDoorByInputTest, TheEstatesCardOpensTheShedDoorIntoTheMotelsLobbyWhoseStreetDoorLeadsBackOut) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("town", folder);
    e2e::Player player(folder);
    const e2e::Picture town = e2e::StartAndLoadTheHandedOnSave(player, "town", TownView);
    ASSERT_TRUE(TownView(town)) << "the town's view, not " << e2e::NameAt(town);
    e2e::WaitUntilStill(player);

    // Down the way to its foot and across the motel's yard to the door.
    ASSERT_FALSE(e2e::WalkDownTheGrillDoorsWayToItsFoot(player).Empty());
    const e2e::Picture door = e2e::WalkFromTheGrillDoorsWayToTheShedDoor(player);
    ASSERT_TRUE(OpenIcon(door)) << "the shed door's open icon";
    ASSERT_TRUE(TownView(door)) << "still the town: " << e2e::NameAt(door);

    // The action key with the card in the bag: the door's sequences take him through it, and the
    // chapter hands him over to the motel as he walks into the lobby.
    player.Press("Space", 3);
    const e2e::Picture lobby = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || MotelView(p); }, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(MotelView(lobby)) << "a view of the motel, not " << e2e::NameAt(lobby);
    e2e::NoChoiceShown(player);
    e2e::WaitUntilStill(player);
    std::string save = e2e::SaveThroughMenu(player);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5040)) << "the card stays in the bag";

    // Back a few steps north to the street door's closed panel, in its area: its open icon, and
    // the action key there walks him out, the chapter handing him back to the town.
    const e2e::Picture street = e2e::StepUntil(player, "Down", OpenIcon, 80);
    ASSERT_TRUE(OpenIcon(street)) << "the lobby's street door's open icon, not " << e2e::ActionIconShown(street);
    player.Press("Space", 3);
    const e2e::Picture out = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || TownView(p); }, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(TownView(out)) << "a view of the town, not " << e2e::NameAt(out);
    e2e::WaitUntilStill(player);
    save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "the town";
    EXPECT_TRUE(e2e::BagHolds(save, 5040)) << "the card";
    e2e::HandOn(save, "shed");
}

}  // namespace

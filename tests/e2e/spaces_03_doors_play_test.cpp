// Space 3, the motel: its key doors tried by input without their keys. The test puts the player
// by the door's side the way a chapter's call puts him in a space (a place and a heading), and
// walks him into the door's side area, where the open icon shows. The ACTION key turns him to the
// door and starts his hand on the handle (the icon goes while the door's steps hold his keys);
// the game's handle timer finds the key missing: the door stays shut, its picture never shows
// over the view, the side area is switched on again, so its open icon comes back, and his keys
// are his again: a step back takes him out of the area. The save holds the handle's code, which
// names the door and the side that was tried.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

std::string ActionIcon(const e2e::Picture& p) { return p.Empty() ? "" : e2e::NameAt(p, 720, 520, 2); }
bool MotelView(const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A03", 0) == 0; }
// The last character of a view's name (the ninth, 16 pixels a character), which shows where a
// door's picture covers the first ones.
std::string CameraDigit(const e2e::Picture& p) { return p.Empty() ? "" : e2e::NameAt(p, 16 * 8); }

struct LockedDoor {
    const char* name;
    const char* place;  // x y z heading, facing the door's side across a few steps
    int code;           // the handle's code of that side
    int key;            // the key it asks for, not in the bag
};

void PrintTo(const LockedDoor& d, std::ostream* os) { *os << d.name; }

class Space03LockedDoorByInputTest : public e2e::KitFolderTest, public ::testing::WithParamInterface<LockedDoor> {};

TEST_P(Space03LockedDoorByInputTest, WithoutItsKeyTheDoorStaysShutAndThePlayerWalksOn) {
    const LockedDoor& door = GetParam();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", door.place}}));
    const e2e::Picture entry = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || MotelView(p); }, 900, 5);
    ASSERT_TRUE(MotelView(entry)) << "a view of the motel";
    EXPECT_EQ(ActionIcon(player.Look(20)), "") << "no icon before the door's side";

    // The arrow held until the side's open icon shows; let go there.
    const auto open = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; };
    player.Send("key down Up");
    const e2e::Picture side = player.LookUntil(open, 1500, 2);
    player.Send("key up Up");
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "at the door's side";
    const std::string view = e2e::NameAt(player.Look(5));
    ASSERT_TRUE(view.rfind("A03", 0) == 0) << "the view's name uncovered in its corner: " << view;

    // The ACTION key: the icon goes with the turn to the door; the handle timer's lock switches
    // the side on again and its icon comes back. All the while the same view shows, its name
    // never covered by the door's picture.
    player.Press("Space", 10);
    bool turned = false;
    std::vector<std::string> views;
    const e2e::Picture locked = player.LookUntil(
        [&](const e2e::Picture& p) {
            if (p.Empty()) return true;
            if (views.empty() || views.back() != e2e::NameAt(p)) views.push_back(e2e::NameAt(p));
            turned = turned || ActionIcon(p).empty();
            return turned && ActionIcon(p) == "AICON_OPE";
        },
        600, 2);
    ASSERT_TRUE(turned) << "the icon gone as he turns to the door";
    ASSERT_EQ(ActionIcon(locked), "AICON_OPE") << "the side's icon again once the door is found locked";
    for (const std::string& name : views) EXPECT_EQ(name, view) << "the door's picture over the view, or another view";
    // It stays: no walk through follows.
    for (int look = 0; look < 10; ++look) {
        const e2e::Picture p = player.Look(10);
        ASSERT_FALSE(p.Empty()) << "the program stopped";
        EXPECT_EQ(e2e::NameAt(p), view) << "still the view before the door, picture " << look;
    }

    // His keys are his again: a step back leaves the side area.
    const e2e::Picture away = e2e::StepUntil(player, "Down", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p).empty(); }, 20);
    ASSERT_FALSE(away.Empty()) << "the program stopped";
    EXPECT_EQ(ActionIcon(away), "") << "stepped back out of the door's side";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    EXPECT_FALSE(e2e::BagHolds(save, door.key)) << "no key in the bag";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), door.code) << "the handle tried: the door and its side";
}

// Door 1 from the corridor (the lobby's side opens freely; this one asks for the estate's card),
// door 5 on the ground from the west, door 9 on the first floor from the east and door 13 on the
// first floor from the west, each placed a few steps before its side, facing it.
INSTANTIATE_TEST_SUITE_P(
    KeyDoors, Space03LockedDoorByInputTest,
    ::testing::Values(LockedDoor{"DoorOneFromTheCorridor", "-590 146 -24 0", 14, 5040},
                      LockedDoor{"DoorFive", "-600 146 -73.5 270", 51, 5045},
                      LockedDoor{"DoorNine", "-604.5 187 -189 90", 91, 5046},
                      LockedDoor{"DoorThirteen", "-583.5 187 -187 270", 131, 5042}),
    [](const ::testing::TestParamInfo<LockedDoor>& info) { return std::string(info.param.name); });


// The town's views carry the names of its own locations, none of the estate's, the stage's or
// the motel's.
bool TownView(const e2e::Picture& p) {
    const std::string name = e2e::NameAt(p);
    return !name.empty() && name.rfind("A01S", 0) != 0 && name.rfind("A02S", 0) != 0 && name.rfind("A03S", 0) != 0 &&
           e2e::MenuRows(p) == 0;
}

using Space03CardDoorByInputTest = e2e::KitFolderTest;

// Going on from the town before the shed door, the estate's card in the bag (the stretch
// "shed"). The save leaves him in the shed door's area, which reports him only as he comes in:
// a few steps north out of it and short steps back until its open icon shows; the ACTION key
// takes him through the door into the motel's lobby, north of its camera area, facing south.
// Half a second south into that area, whose view shows, and short sidesteps to his right, east,
// until he leaves it at its east side (x -584), where another view comes; a sidestep back west
// some ten units into line with door 1, and the arrow held south into the door's closed panel,
// which stops him in its lobby side (8 units wide, the panel 16): its open icon (should he stand
// beside the side, short sidesteps along the panel find it). The ACTION key takes him through
// into the corridor (its view's last character under the door's picture), and the walk's end
// leaves him in the corridor side, switched on again as the door closes behind him: its open
// icon. The ACTION key there: the game's handle timer finds the card in the bag, the door's
// picture covers the corridor's name, and he walks back through into the lobby, whose south
// view (30003) comes as the walk ends.
TEST_F(Space03CardDoorByInputTest, TheEstatesCardOpensDoorOneFromTheCorridorBackIntoTheLobby) {
    E2E_GO_ON_FROM("shed", folder);
    e2e::Player player(folder);
    const e2e::Picture town = e2e::StartAndLoadTheHandedOnSave(player, "shed", TownView);
    ASSERT_TRUE(TownView(town)) << "the town's view, not " << e2e::NameAt(town);
    e2e::WaitUntilStill(player);
    const auto open = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; };
    player.Hold("Up", 800);
    const e2e::Picture shed = e2e::StepUntil(player, "Down", open, 30);
    ASSERT_EQ(ActionIcon(shed), "AICON_OPE") << "at the shed door";
    player.Press("Space", 3);
    const e2e::Picture lobby = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || MotelView(p); }, 1500, 5);
    ASSERT_TRUE(MotelView(lobby)) << "the motel's lobby, not " << e2e::NameAt(lobby);
    e2e::NoChoiceShown(player);
    e2e::WaitUntilStill(player);

    // The lobby's views: its north part (30005) and its south part (30003).
    const auto lobbysView = [](const e2e::Picture& p) { return e2e::NameAt(p) == "A03S02C05" || e2e::NameAt(p) == "A03S02C03"; };
    player.Hold("Up", 700);
    const e2e::Picture inLobby = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || lobbysView(p); }, 300, 2);
    ASSERT_TRUE(lobbysView(inLobby)) << "the lobby's view, not " << e2e::NameAt(inLobby);
    e2e::WaitUntilStill(player);
    const e2e::Picture edge = e2e::StepUntil(player, "D", [&](const e2e::Picture& p) { return p.Empty() || !lobbysView(p); }, 60);
    ASSERT_TRUE(!edge.Empty() && !lobbysView(edge)) << "out of the lobby's camera area to the east";
    e2e::WaitUntilStill(player);
    player.Hold("A", 650);
    player.Send("key down Up");
    e2e::Picture door = player.LookUntil(open, 400, 2);
    player.Send("key up Up");
    if (ActionIcon(door).empty()) door = e2e::StepUntil(player, "D", open, 8);
    if (ActionIcon(door).empty()) door = e2e::StepUntil(player, "A", open, 20);
    ASSERT_EQ(ActionIcon(door), "AICON_OPE") << "at door 1's lobby side";
    ASSERT_EQ(e2e::NameAt(door), "A03S02C03") << "the lobby's south view";
    player.Press("Space", 10);
    const e2e::Picture corridor = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || (CameraDigit(p) == "8" && ActionIcon(p) == "AICON_OPE"); }, 1500, 2);
    ASSERT_EQ(CameraDigit(corridor), "8") << "the corridor's view";
    ASSERT_EQ(ActionIcon(corridor), "AICON_OPE") << "at door 1's corridor side";

    // The card opens it: the door's picture over the corridor's view, then the lobby's.
    player.Press("Space", 10);
    bool covered = false;
    const e2e::Picture back = player.LookUntil(
        [&](const e2e::Picture& p) {
            covered = covered || (e2e::NameAt(p).empty() && CameraDigit(p) == "8");
            return p.Empty() || e2e::NameAt(p) == "A03S02C03";
        },
        1500, 2);
    EXPECT_TRUE(covered) << "the door's picture over the corridor's view as it opens";
    ASSERT_EQ(e2e::NameAt(back), "A03S02C03") << "back in the lobby's south view";
    e2e::NoChoiceShown(player);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "in the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5040)) << "the card stays in the bag";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), 14) << "the handle of door 1 from the corridor";
    EXPECT_EQ(v.bytes.at(30004), 3) << "the last view of the motel: the lobby's south part";
}

}  // namespace

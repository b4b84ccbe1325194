// Space 3, the motel: its key doors tried by input without their keys. The test puts the player
// by the door's side the way a chapter's call puts him in a space (a place and a heading), and
// walks him into the door's side area, where the open icon shows. The ACTION key turns him to the
// door and starts his hand on the handle (the icon goes while the door's steps hold his keys);
// the game's handle timer finds the key missing: the door stays shut, its picture never shows
// over the view, the side area is switched on again, so its open icon comes back, and his keys
// are his again: a step back takes him out of the area. The save holds the handle's code, which
// names the door and the side that was tried.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/figures.h"
#include "e2e/journey.h"
#include "e2e/office_play.h"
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

using Space03KeyDoorByInputTest = e2e::KitFolderTest;

bool Shows(const e2e::Picture& p, const char* view) { return !p.Empty() && e2e::NameAt(p) == view; }
const auto kOpenIcon = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_OPE"; };

// At a door's side: the ACTION key, pressed again while the side's open icon stays (a press that
// comes as the walk before ends, while it still holds his keys, is not taken), until the icon
// goes as he turns to the door. Whether it went.
bool TurnToTheDoor(e2e::Player& player) {
    for (int press = 0; press < 3; ++press) {
        player.Press("Space", 10);
        const e2e::Picture p = player.LookUntil([](const e2e::Picture& q) { return q.Empty() || ActionIcon(q).empty(); }, 120, 2);
        if (p.Empty()) return false;
        if (ActionIcon(p).empty()) return true;
    }
    return false;
}

// After the turn: the door's picture covering the view's name as it opens, then the walk through
// ending in the side beyond, switched on again as the door closes, whose open icon shows. That
// picture, or the last one seen (a failure is recorded).
e2e::Picture ThroughTheOpenDoor(e2e::Player& player, const char* where) {
    const e2e::Picture covered = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p).empty(); }, 600, 2);
    EXPECT_TRUE(!covered.Empty() && e2e::NameAt(covered).empty()) << "the door's picture over the view as it opens, " << where;
    const e2e::Picture side = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || (!e2e::NameAt(p).empty() && ActionIcon(p) == "AICON_OPE"); }, 1500, 2);
    EXPECT_EQ(ActionIcon(side), "AICON_OPE") << "through the door, at its side " << where;
    return side;
}

// The test's start in the motel at `place` with the key `key` put in the bag by the test aid, then
// `before` (checks at the start place), and the arrow held until a door's side shows its open icon
// (within `frames`): that picture, empty with a failure recorded when no view of the motel showed.
template <typename Before>
e2e::Picture StartWithTheKeyAndWalkIntoTheSide(e2e::Player& player, const char* place, const char* key, int frames, Before before) {
    if (!player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", place}, {"BRACKWOOD_START_BAG", key}})) {
        ADD_FAILURE() << "the program did not start";
        return {};
    }
    const e2e::Picture entry = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || MotelView(p); }, 900, 5);
    if (!MotelView(entry)) {
        ADD_FAILURE() << "a view of the motel";
        return {};
    }
    before();
    player.Send("key down Up");
    const e2e::Picture side = player.LookUntil(kOpenIcon, frames, 2);
    player.Send("key up Up");
    return side;
}
e2e::Picture StartWithTheKeyAndWalkIntoTheSide(e2e::Player& player, const char* place, const char* key) {
    return StartWithTheKeyAndWalkIntoTheSide(player, place, key, 1500, [] {});
}

// From door 13's west side, facing west: the arrow held out of the side (no icon for a few
// frames running: the icon, hidden as the automatic cameras' view replaces the room's, shows
// again while he is still in the side) and on along the floor until the open icon of door 9's
// east side shows; that picture, or the last one seen.
e2e::Picture WestAlongTheFloorToDoorNine(e2e::Player& player) {
    player.Send("key down Up");
    int withoutIcon = 0;
    const e2e::Picture clear = player.LookUntil(
        [&](const e2e::Picture& p) {
            withoutIcon = ActionIcon(p).empty() ? withoutIcon + 1 : 0;
            return p.Empty() || withoutIcon >= 5;
        },
        600, 2);
    const e2e::Picture nine = clear.Empty() ? clear : player.LookUntil(kOpenIcon, 1500, 2);
    player.Send("key up Up");
    EXPECT_EQ(ActionIcon(clear), "") << "out of door 13's side";
    return nine;
}

// The key of door 13, which the first conversation's reward gives (played there by
// Space03TalkByInputTest; the test aid puts it in the bag here), opens the door on the first
// floor. The test puts the player on the ground at the foot of the ramp up to door 13's part of
// that floor, south of door 1 by the corridor behind it, facing south along the ramp. The arrow
// held takes him up it past door 5 on the ground (its side areas out of his reach: no icon on
// the way) onto the floor, where door 13's west side comes under him and its open icon shows.
// The ACTION key: he turns to the door, the handle timer finds the key in the bag, the door's
// picture covers the view's name and he walks through into the room behind it, where the door's
// room side, switched on again as the door closes behind him, shows its open icon. The ACTION
// key again, there (no key asked on that side): he turns to the door, and the walk back out ends
// in the door's west side, whose icon shows as it closes (the room's view stays until his first
// step outside, when the automatic cameras' view of the floor comes: the icon, hidden as the
// view changes, shows again while he is still in the side). On west along the floor, which the
// door's closed panel would stop him on in the room, out of the side (no icon for a few frames
// running), past the head of the scaffolding's ladder onto door 9's part, until
// the door's closed panel stops him in its east side, where its open icon shows; its key lies
// on a page behind door 13, not taken in this game: the ACTION key finds it missing, the door
// stays shut and the side's icon comes back.
TEST_F(Space03KeyDoorByInputTest, DoorThirteensKeyOpensItFromTheRampsFloorAndDoorNineBesideItStaysLockedWithoutItsKey) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    const e2e::Picture side = StartWithTheKeyAndWalkIntoTheSide(player, "-582.3 146 -16 180", "5042", 3000, [&] {
        EXPECT_EQ(ActionIcon(player.Look(20)), "") << "no icon at the ramp's foot";
    });
    if (HasFailure()) return;
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "up the ramp at door 13's west side";
    e2e::WaitUntilStill(player);
    ASSERT_EQ(ActionIcon(player.Look(5)), "AICON_OPE") << "still in the side";

    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 13";
    ThroughTheOpenDoor(player, "in the room behind door 13");
    if (HasFailure()) return;
    e2e::WaitUntilStill(player);

    // The room's side: its passage, which asks for no key, opens the door again.
    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 13 in the room";
    const e2e::Picture west = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || (!e2e::NameAt(p).empty() && ActionIcon(p) == "AICON_OPE"); }, 1500, 2);
    ASSERT_EQ(ActionIcon(west), "AICON_OPE") << "out at door 13's west side";
    e2e::WaitUntilStill(player);

    // West along the floor: out of door 13's side, then on into door 9's.
    const e2e::Picture nine = WestAlongTheFloorToDoorNine(player);
    ASSERT_EQ(ActionIcon(nine), "AICON_OPE") << "at door 9's east side";
    e2e::WaitUntilStill(player);
    const std::string view = e2e::NameAt(player.Look(5));
    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 9";
    bool covered = false;
    const e2e::Picture locked = player.LookUntil(
        [&](const e2e::Picture& p) {
            covered = covered || (!p.Empty() && e2e::NameAt(p).empty());
            return p.Empty() || ActionIcon(p) == "AICON_OPE";
        },
        600, 2);
    ASSERT_EQ(ActionIcon(locked), "AICON_OPE") << "door 9's side again once the door is found locked";
    EXPECT_FALSE(covered) << "door 9 stays shut: no door's picture over the view";
    EXPECT_EQ(e2e::NameAt(locked), view) << "the same view";

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5042)) << "door 13's key stays in the bag";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), 91) << "the last handle tried: door 9 from the east";
}

// Started a few steps before door 13's west side on the first floor with the door's key put in
// the bag by the test aid: the arrow held into the side, the ACTION key and the walk through into
// the room behind the door (a failure is recorded where it does not come).
void IntoTheRoomBehindDoorThirteen(e2e::Player& player) {
    const e2e::Picture side = StartWithTheKeyAndWalkIntoTheSide(player, "-583.5 187 -187 270", "5042");
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "at door 13's west side";
    e2e::WaitUntilStill(player);
    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 13";
    ThroughTheOpenDoor(player, "in the room behind door 13");
    e2e::WaitUntilStill(player);
}

// A view holds while he stands in it: ten pictures a few frames apart, each showing it and him.
void ViewHolds(e2e::Player& player, const char* view, const char* where) {
    for (int look = 0; look < 10; ++look) {
        const e2e::Picture p = player.Look(6);
        ASSERT_FALSE(p.Empty()) << "the program stopped";
        ASSERT_TRUE(e2e::LocationShows(p, view)) << where << ": " << e2e::NameAt(p) << ", picture " << look;
        ASSERT_FALSE(e2e::Figures(p).empty()) << where << ": the figure in the view, picture " << look;
    }
}

auto IconIs(const char* icon) {
    return [icon](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == icon; };
}
auto Shows(const char* view) {
    return [view](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, view); };
}

// A turn to his right by that much, then, while the picture does not show what is wanted, on in
// steps of a ninth of a quarter (a turn held for a time may fall short on a loaded machine), at
// most eight of them; what such steps find lies at the edge of his sight, and a step of twice
// that takes him on towards its middle. The last picture.
e2e::Picture TurnRightUntil(e2e::Player& player, double degrees, const std::function<bool(const e2e::Picture&)>& wanted) {
    e2e::TurnBy(player, degrees);
    e2e::Picture p = player.LookUntil(wanted, 60, 2);
    int steps = 0;
    for (; steps < 8 && !p.Empty() && !wanted(p); ++steps) {
        e2e::TurnBy(player, 10);
        p = player.LookUntil(wanted, 30, 2);
    }
    if (steps > 0 && !p.Empty() && wanted(p)) {
        e2e::TurnBy(player, 20);
        p = player.LookUntil(wanted, 60, 2);
    }
    return p;
}

// Sideways with `key` in short steps along the wall he faces, each followed by a shorter push
// forwards into it, so that a facing a little off square neither takes him away from the wall
// nor lets him slide along it unchecked: until a picture shows what is wanted, at most `steps`.
// The last picture.
e2e::Picture AlongTheWallUntil(e2e::Player& player, const char* key, const std::function<bool(const e2e::Picture&)>& wanted, int steps) {
    e2e::Picture p;
    for (int i = 0; i < steps; ++i) {
        player.Hold(key, 100);
        player.Hold("Up", 50);
        p = player.Look(5);
        if (p.Empty() || wanted(p)) break;
    }
    return p;
}

// Standing still in a look area, the ACTION key: its page shows (within 600 frames: behind some
// a reach plays first), and its back strip leads back to the view (failures are recorded). The
// key is pressed again, up to twice, while the look icon shows and no page does: the key is
// taken once a press, as the area reports him in it, and on a loaded machine that report may
// come in a moment his facing has the marker just out of his sight.
void OpenThePageAndBack(e2e::Player& player, const char* page, const char* view, const char* where) {
    e2e::WaitUntilStill(player);
    e2e::Picture opened;
    for (int presses = 0; presses < 3; ++presses) {
        player.Press("Space", 10);
        opened = player.LookUntil(Shows(page), 600, 2);
        if (opened.Empty() || e2e::LocationShows(opened, page) || ActionIcon(opened).empty()) break;
    }
    ASSERT_TRUE(e2e::LocationShows(opened, page)) << "the page of the look area " << where << ": " << e2e::NameAt(opened);
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, Shows(view));
    ASSERT_TRUE(e2e::LocationShows(back, view)) << "back from the page of the look area " << where << ": " << e2e::NameAt(back);
}

// The room behind door 13, walked in from beside the door's west side on the first floor with
// its key put in the bag by the test aid. The door's closing shows the room's first view and
// leaves the automatic cameras on, as the walk up to the door had them: the room's walls hide
// him from the cameras outside, so the view stays, with him in it. Forwards east until the look
// icon of the room's look area shows; the ACTION key opens its page (the cards' page), whose back
// strip leads back to the first view. Sideways south into the camera area along the room's east
// side, whose view shows; sideways on south out of it, where the first view comes back, and
// backwards west into the camera area of the room's south part, whose view shows. Each view
// holds and shows him while he stands there.
TEST_F(Space03KeyDoorByInputTest, BehindDoorThirteenTheRoomsViewsShowHimAndItsLookAreaOpensItsPage) {
    e2e::Player player(folder);
    IntoTheRoomBehindDoorThirteen(player);
    if (HasFailure()) return;
    const auto holds = [&](const char* view, const char* where) { ViewHolds(player, view, where); };
    holds("A03S12C01", "the room's first view as the door closes");
    if (HasFailure()) return;

    player.Send("key down Up");
    const e2e::Picture look = player.LookUntil(IconIs("AICON_VIE"), 600, 2);
    player.Send("key up Up");
    ASSERT_EQ(ActionIcon(look), "AICON_VIE") << "in the room's look area";
    ASSERT_TRUE(e2e::LocationShows(look, "A03S12C01")) << e2e::NameAt(look);
    e2e::WaitUntilStill(player);
    player.Press("Space", 10);
    const e2e::Picture page = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S12P05"); }, 300, 2);
    ASSERT_TRUE(e2e::LocationShows(page, "A03S12P05")) << "the look area's page: " << e2e::NameAt(page);
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S12C01"); });
    ASSERT_TRUE(e2e::LocationShows(back, "A03S12C01")) << "the back strip back to the room's view: " << e2e::NameAt(back);
    holds("A03S12C01", "back from the page");
    if (HasFailure()) return;

    const e2e::Picture east = e2e::StepUntil(player, "A", Shows("A03S12C02"), 40);
    ASSERT_TRUE(e2e::LocationShows(east, "A03S12C02")) << "the view of the room's east side: " << e2e::NameAt(east);
    e2e::WaitUntilStill(player);
    holds("A03S12C02", "along the room's east side");
    if (HasFailure()) return;
    const e2e::Picture between = e2e::StepUntil(player, "A", Shows("A03S12C01"), 40);
    ASSERT_TRUE(e2e::LocationShows(between, "A03S12C01")) << "out of the east side's area: " << e2e::NameAt(between);
    const e2e::Picture south = e2e::StepUntil(player, "Down", Shows("A03S12C03"), 60);
    ASSERT_TRUE(e2e::LocationShows(south, "A03S12C03")) << "the view of the room's south part: " << e2e::NameAt(south);
    e2e::WaitUntilStill(player);
    holds("A03S12C03", "in the room's south part");
    if (HasFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5042)) << "door 13's key stays in the bag";
}

// The key of door 9 behind door 13: in the room (entered as above), sideways south through the
// camera area of its south part to its south wall and forwards east until the look icon of the
// look area in its south-east corner shows, as he faces its marker; the ACTION key opens the page
// of the cards' stand, a click on its finished stand the page of the stand's drawer, and a click
// there takes the key. The back strips lead back to the room's view; backwards west to the wall
// by the ramp up to the floor above and sideways north into the door's side and on to about the
// line of the walk in, the door out, and west along the floor into door 9's east side, where the
// key opens the door into the room behind it.
TEST_F(Space03KeyDoorByInputTest, BehindDoorThirteenTheCardsStandsPagesGiveDoorNinesKeyWhichOpensIt) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    IntoTheRoomBehindDoorThirteen(player);
    if (HasFailure()) return;
    const e2e::Picture south = e2e::StepUntil(player, "A", Shows("A03S12C03"), 60);
    ASSERT_TRUE(e2e::LocationShows(south, "A03S12C03")) << "the room's south part: " << e2e::NameAt(south);
    player.Hold("A", 1000);
    e2e::WaitUntilStill(player);
    player.Send("key down Up");
    const e2e::Picture look = player.LookUntil(IconIs("AICON_VIE"), 600, 2);
    player.Send("key up Up");
    ASSERT_EQ(ActionIcon(look), "AICON_VIE") << "facing the marker in the room's south-east corner";
    e2e::WaitUntilStill(player);
    player.Press("Space", 10);
    const e2e::Picture stand = player.LookUntil(Shows("A03S12P07"), 300, 2);
    ASSERT_TRUE(e2e::LocationShows(stand, "A03S12P07")) << "the cards' stand's page: " << e2e::NameAt(stand);
    const e2e::Picture drawer = e2e::ClickUntil(player, 70, 70, Shows("A03S12P09"));
    ASSERT_TRUE(e2e::LocationShows(drawer, "A03S12P09")) << "the stand's drawer's page: " << e2e::NameAt(drawer);
    player.Click(70, 70);
    ASSERT_TRUE(e2e::NewObjectsLineLetGoBy(player)) << "the line about door 9's key";
    // The stand's page again, where the drawer's picture, shown once the key is taken, covers
    // the page's name.
    const e2e::Picture back = e2e::ClickUntil(
        player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || !e2e::LocationShows(p, "A03S12P09"); });
    ASSERT_FALSE(back.Empty()) << "the program stopped";
    ASSERT_FALSE(e2e::LocationShows(back, "A03S12P09")) << "back from the drawer's page";
    const e2e::Picture room = e2e::ClickUntil(player, 400, 570, Shows("A03S12C01"));
    ASSERT_TRUE(e2e::LocationShows(room, "A03S12C01")) << "back to the room's view: " << e2e::NameAt(room);

    // Out of the room and along the floor to door 9.
    player.Hold("Down", 1500);
    e2e::WaitUntilStill(player);
    const e2e::Picture side = e2e::StepUntil(player, "D", IconIs("AICON_OPE"), 40);
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "in door 13's side in the room";
    // On north to about the line of the walk in, so that the walk out leads west along it.
    player.Hold("D", 600);
    e2e::WaitUntilStill(player);
    ASSERT_EQ(ActionIcon(player.Look(5)), "AICON_OPE") << "still in door 13's side";
    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 13 in the room";
    const e2e::Picture out = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || (MotelView(p) && ActionIcon(p) == "AICON_OPE"); }, 1500, 2);
    ASSERT_EQ(ActionIcon(out), "AICON_OPE") << "out at door 13's west side";
    e2e::WaitUntilStill(player);
    const e2e::Picture nine = WestAlongTheFloorToDoorNine(player);
    ASSERT_EQ(ActionIcon(nine), "AICON_OPE") << "at door 9's east side";
    e2e::WaitUntilStill(player);
    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 9";
    // The key found in the bag, the walk through ends in the door's other side, west of it,
    // whose icon shows as the door closes.
    const e2e::Picture through = player.LookUntil(kOpenIcon, 1500, 2);
    ASSERT_EQ(ActionIcon(through), "AICON_OPE") << "through door 9, at its side in the room behind it";
    e2e::NoChoiceShown(player);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5046)) << "door 9's key in the bag";
    const std::optional<e2e::Placement> at = e2e::PlayersPlacement(save);
    ASSERT_TRUE(at.has_value()) << "the save holds his place";
    EXPECT_LT(at->x, -618) << "west of door 9, in the room behind it";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), 91) << "the last handle tried: door 9 from the east";
}

// The colour slots behind door 13 and the cards' page: in the room (entered as above), sideways
// north out of the door's side (its icon goes) to the north wall, a quarter turn to face north,
// then sideways west until the look icon shows as he faces the marker of the look area there; the
// ACTION key opens the colour slots' page, and a click on the thing lying in the slots' cabinet
// takes it (its line let go by). Each colour piece, picked from the shelf by a click, is put by a
// click into the slot that wants it; solved, a click opens the cabinet's compartment, whose picture
// shows, and its topic is offered in the topics' list over the room's view as the back strip leads
// back to it (the right button closes it). Sideways east along the wall out of that look area and
// on until the look icon of the cards' look area shows; its page by the ACTION key. There the thing
// is taken from the bag to hold, and a click on the cards' spot with it held opens the spot beside
// it: the pointer over it then shows its hover cursor.
TEST_F(Space03KeyDoorByInputTest, BehindDoorThirteenTheColourSlotsPageGivesWhatTheCardsPageAsksFor) {
    e2e::Player player(folder);
    IntoTheRoomBehindDoorThirteen(player);
    if (HasFailure()) return;
    // Sideways, as the walk in left him facing east, rather than forwards after a turn: pushed
    // into the wall after a turn a little off the quarter, he would slide along it.
    const e2e::Picture wall = e2e::StepUntil(player, "D", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) != "AICON_OPE"; }, 20);
    ASSERT_FALSE(wall.Empty()) << "the program stopped";
    ASSERT_NE(ActionIcon(wall), "AICON_OPE") << "out of door 13's side";
    player.Hold("D", 300);
    e2e::WaitUntilStill(player);
    e2e::TurnBy(player, 90);
    const e2e::Picture look = AlongTheWallUntil(player, "D", IconIs("AICON_VIE"), 10);
    ASSERT_EQ(ActionIcon(look), "AICON_VIE") << "facing the marker on the north wall";
    e2e::WaitUntilStill(player);
    player.Press("Space", 10);
    // The page's second thing in the cabinet shows over the page's name at its top-left corner.
    player.Send("move 600 300");
    const auto slotsPage = [](const e2e::Picture& p) { return p.Empty() || e2e::PictureAt(p, 0, 0, "A03S12P01L02"); };
    const e2e::Picture slots = player.LookUntil(slotsPage, 300, 2);
    ASSERT_TRUE(e2e::PictureAt(slots, 0, 0, "A03S12P01L02")) << "the colour slots' page: " << e2e::NameAt(slots);
    player.Click(140, 70);
    ASSERT_TRUE(e2e::NewObjectsLineLetGoBy(player)) << "the line about the thing taken from the cabinet";
    // The puzzle: each colour piece picked from the shelf by a click and put by a click into the
    // slot that wants it (from the left green, orange, red, blue and yellow; the shelf holds
    // blue, yellow, green, orange and red from the left).
    constexpr int kShelfOfSlot[5] = {2, 3, 4, 0, 1};
    for (int slot = 0; slot < 5; ++slot) {
        player.Click(210 + 70 * kShelfOfSlot[slot], 70);
        player.Wait(5);
        player.Click(210 + 70 * slot, 140);
        player.Wait(5);
    }
    // Solved, the cabinet's compartment opens by a click: its picture shows over the page.
    const auto compartment = [](const e2e::Picture& p) { return p.Empty() || e2e::PictureAt(p, 0, 0, "A03S12P01L04"); };
    const e2e::Picture opened = e2e::ClickUntil(player, 630, 140, compartment);
    ASSERT_TRUE(e2e::PictureAt(opened, 0, 0, "A03S12P01L04")) << "the cabinet's compartment open: " << e2e::NameAt(opened, 0, 0, 2);
    const e2e::Picture room = e2e::ClickUntil(player, 400, 570, Shows("A03S12C01"));
    ASSERT_TRUE(e2e::LocationShows(room, "A03S12C01")) << "back to the room's view: " << e2e::NameAt(room);
    // The compartment's topic is offered in the topics' list over the view, which the right
    // button closes.
    const auto topics = [](const e2e::Picture& p) { return !p.Empty() && e2e::CreamPixels(p, 140, 80, 220, 130) > 100; };
    ASSERT_TRUE(topics(player.LookUntil(topics, 300, 2))) << "the topics' list with the compartment's topic";
    player.Click(60, 500, "right");
    ASSERT_FALSE(topics(player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || !topics(p); }, 100, 2))) << "the topics' list closed";

    // Short steps, each a new press of the key: one pressed as the page closes may not be taken.
    // Sideways east along the wall: out of the strip's look area (its icon goes), and on into
    // the cards' look area, whose icon shows as he comes into it. (Not back through the door's
    // side: its icon shows only as he comes into it, and a step that leaves the strip in the
    // same frame hides it again.)
    const e2e::Picture off = AlongTheWallUntil(player, "A", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) != "AICON_VIE"; }, 20);
    ASSERT_EQ(ActionIcon(off), "") << "east out of the colour slots' look area";
    const e2e::Picture cards = AlongTheWallUntil(player, "A", IconIs("AICON_VIE"), 30);
    ASSERT_EQ(ActionIcon(cards), "AICON_VIE") << "in the cards' look area";
    e2e::WaitUntilStill(player);
    player.Press("Space", 10);
    const e2e::Picture page = player.LookUntil(Shows("A03S12P05"), 300, 2);
    ASSERT_TRUE(e2e::LocationShows(page, "A03S12P05")) << "the cards' page: " << e2e::NameAt(page);
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_139")) << "the thing from the colour slots in the bag";
    const e2e::Picture used = e2e::ClickUntil(player, 70, 70, [](const e2e::Picture& p) { return p.Empty() || e2e::PictureAt(p, 0, 0, "A03S12P05L01"); });
    ASSERT_TRUE(e2e::PictureAt(used, 0, 0, "A03S12P05L01")) << "the cards' spot's picture after the thing is used on it";
    // Back in the room's view, the spot's picture there shows over the view's name.
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::PictureAt(p, 0, 0, "A03S12C01L01"); });
    ASSERT_TRUE(e2e::PictureAt(back, 0, 0, "A03S12C01L01")) << "back to the room's view, the spot's picture in it: " << e2e::NameAt(back);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5139)) << "the thing from the colour slots in the bag";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(30064), 1) << "the colour slots' first thing taken";
    constexpr int kColourOfSlot[5] = {3, 4, 5, 1, 2};
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(v.bytes.at(30068 + slot), kColourOfSlot[slot]) << "the colour in slot " << slot;
    EXPECT_EQ(v.bytes.at(30063), 1) << "the colour slots solved";
    EXPECT_EQ(v.bytes.at(30061), 1) << "the compartment opened, its topic given";
}

// The look areas of the other pages behind door 13 (in the room, entered as above): sideways
// south out of the door's side along the wall of the ramp's channel into the room's south part
// (its view shows), a half turn to face west, where the look icon shows as he faces the marker
// on that wall; the ACTION key opens its page and the back strip leads back. A quarter turn to
// face south and forwards to the south wall, the next look area's marker and page alike;
// backwards north until the door's side shows its icon, a quarter turn to face east and
// forwards across the room into the camera area along its east side (its view shows) and on
// into the last look area there, its marker and page. Each page opens and leads back to the
// room's view he left it from.
TEST_F(Space03KeyDoorByInputTest, BehindDoorThirteenTheLookAreasAlongItsWallsOpenTheirPages) {
    e2e::Player player(folder);
    IntoTheRoomBehindDoorThirteen(player);
    if (HasFailure()) return;
    // Forwards in short steps (each a new press of the key: one pressed as a page closes may not
    // be taken) until the look icon shows; the page by the ACTION key and back.
    const auto pageAndBack = [&](const char* page, const char* view, const char* where) {
        const e2e::Picture look = e2e::StepUntil(player, "Up", IconIs("AICON_VIE"), 30);
        ASSERT_EQ(ActionIcon(look), "AICON_VIE") << "facing the marker " << where;
        OpenThePageAndBack(player, page, view, where);
    };

    const e2e::Picture south = e2e::StepUntil(player, "A", Shows("A03S12C03"), 60);
    ASSERT_TRUE(e2e::LocationShows(south, "A03S12C03")) << "the room's south part: " << e2e::NameAt(south);
    player.Hold("A", 200);
    e2e::WaitUntilStill(player);
    e2e::TurnBy(player, 180);
    pageAndBack("A03S12P03", "A03S12C03", "on the west wall");
    if (HasFailure()) return;
    // Turned away from the marker on the wall of the ramp's channel, its look icon goes.
    e2e::TurnBy(player, 90);
    ASSERT_EQ(ActionIcon(player.LookUntil(IconIs(""), 300, 2)), "") << "turned away from the marker on the channel's wall";
    pageAndBack("A03S12P02", "A03S12C03", "on the south wall");
    if (HasFailure()) return;

    const e2e::Picture side = e2e::StepUntil(player, "Down", IconIs("AICON_OPE"), 40);
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "back north in door 13's side";
    e2e::WaitUntilStill(player);
    e2e::TurnBy(player, 90);
    const e2e::Picture east = e2e::StepUntil(player, "Up", Shows("A03S12C02"), 40);
    ASSERT_TRUE(e2e::LocationShows(east, "A03S12C02")) << "the view of the room's east side: " << e2e::NameAt(east);
    pageAndBack("A03S12P04", "A03S12C02", "across the east side");
}

// The room behind door 9, which door 9's key opens (taken behind door 13, played there above; the
// test aid puts it in the bag here), entered from a few steps before the door's east side on the
// first floor: the door's closing shows the room's first view, which holds with him in it. A
// quarter turn to face north and forwards until the act icon of the look area on the north wall
// shows; the ACTION key plays his reach and opens its page, whose back strip leads back. Sideways
// west along the north wall, out of the camera area by the door, into the camera area of the room's
// north-west part, whose view shows, and on into its corner, where the pair of look areas that his
// facing switches between lies: facing west the one's icon shows; three quarters of a turn on the
// spot by the south, which switches the pair over, to face north, where the other's does: its page
// and back. Sideways east along the north wall out of the corner until the icon of the look area
// there shows: its page and back. Back into the corner, a quarter turn to face the west wall, and
// sideways south out of the north-west part into the room's west part between its two parts, where
// the room's own automatic cameras keep the first view, and into its south-west part, whose view
// the automatic cameras show, on into its south-west corner, and a quarter turn to face the south
// wall, on until the look icon of the look area in the corner shows; its page and back. (Not back
// through the door's side from the north wall: its icon shows only as he comes into it, and a step
// that leaves the north wall's look area in the same frame hides it again.)
TEST_F(Space03KeyDoorByInputTest, BehindDoorNineTheRoomsViewsShowHimAndItsLookAreasOpenTheirPages) {
    e2e::Player player(folder);
    const e2e::Picture outside = StartWithTheKeyAndWalkIntoTheSide(player, "-604.5 187 -189 90", "5046");
    ASSERT_EQ(ActionIcon(outside), "AICON_OPE") << "at door 9's east side";
    e2e::WaitUntilStill(player);
    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 9";
    ThroughTheOpenDoor(player, "in the room behind door 9");
    if (HasFailure()) return;
    e2e::WaitUntilStill(player);
    const auto holds = [&](const char* view, const char* where) { ViewHolds(player, view, where); };
    holds("A03S05C01", "the room's first view as the door closes");
    if (HasFailure()) return;

    e2e::TurnBy(player, -90);
    const e2e::Picture reach = e2e::StepUntil(player, "Up", IconIs("AICON_ACT"), 30);
    ASSERT_EQ(ActionIcon(reach), "AICON_ACT") << "facing the marker on the north wall";
    OpenThePageAndBack(player, "A03S05P09", "A03S05C01", "on the north wall");
    if (HasFailure()) return;

    const e2e::Picture north = AlongTheWallUntil(player, "D", Shows("A03S05C02"), 30);
    ASSERT_TRUE(e2e::LocationShows(north, "A03S05C02")) << "the view of the room's north-west part: " << e2e::NameAt(north);
    const auto never = [](const e2e::Picture&) { return false; };
    AlongTheWallUntil(player, "D", never, 15);
    e2e::WaitUntilStill(player);
    holds("A03S05C02", "in the room's north-west corner");
    if (HasFailure()) return;
    // In the corner the pair: turned to face west, the one whose marker stands beyond the west
    // wall shows its icon; turned on by the south, which switches the pair over, to face north,
    // the other's, whose page opens.
    // Facing north there before, the other's icon may show for a moment after the turn: the
    // one's is the icon that then holds, eight pictures running.
    int running = 0;
    const auto held = [&](const e2e::Picture& p) {
        running = ActionIcon(p) == "AICON_VIE" ? running + 1 : 0;
        return p.Empty() || running >= 8;
    };
    TurnRightUntil(player, 90, IconIs("AICON_VIE"));
    player.LookUntil(held, 300, 3);
    ASSERT_GE(running, 8) << "facing west in the corner, the one's icon holds";
    ASSERT_EQ(ActionIcon(TurnRightUntil(player, 270, IconIs("AICON_VIE"))), "AICON_VIE") << "facing north in the corner, turned by the south";
    OpenThePageAndBack(player, "A03S05P02", "A03S05C02", "of the pair facing north");
    if (HasFailure()) return;
    // Sideways east along the north wall out of the corner (some 3 units) into the look area
    // there (a unit on): its icon after four steps at least.
    int steps = 0;
    const e2e::Picture look = AlongTheWallUntil(player, "A", [&](const e2e::Picture& p) { return ++steps > 4 && IconIs("AICON_VIE")(p); }, 20);
    ASSERT_EQ(ActionIcon(look), "AICON_VIE") << "facing the marker on the north wall in the north-west part";
    OpenThePageAndBack(player, "A03S05P03", "A03S05C02", "on the north wall in the north-west part");
    if (HasFailure()) return;
    // Back west into the corner, and turned to face the west wall.
    AlongTheWallUntil(player, "D", never, 10);
    e2e::WaitUntilStill(player);
    e2e::TurnBy(player, 90);

    const e2e::Picture middle = AlongTheWallUntil(player, "D", Shows("A03S05C01"), 20);
    ASSERT_TRUE(e2e::LocationShows(middle, "A03S05C01")) << "out of the north-west part's area: " << e2e::NameAt(middle);
    // A few units on, between the two parts, the room's own automatic cameras keep the first view.
    AlongTheWallUntil(player, "D", never, 3);
    e2e::WaitUntilStill(player);
    holds("A03S05C01", "by the west wall between the room's north-west and south-west parts");
    if (HasFailure()) return;
    const e2e::Picture south = AlongTheWallUntil(player, "D", Shows("A03S05C03"), 30);
    ASSERT_TRUE(e2e::LocationShows(south, "A03S05C03")) << "the view of the room's south-west part: " << e2e::NameAt(south);
    AlongTheWallUntil(player, "D", never, 10);
    e2e::WaitUntilStill(player);
    holds("A03S05C03", "in the room's south-west part");
    if (HasFailure()) return;
    const e2e::Picture wall = TurnRightUntil(player, 90, IconIs("AICON_VIE"));
    ASSERT_EQ(ActionIcon(wall), "AICON_VIE") << "facing the marker on the south wall";
    OpenThePageAndBack(player, "A03S05P08", "A03S05C03", "on the south wall");
    if (HasFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5046)) << "door 9's key stays in the bag";
    const std::optional<e2e::Placement> at = e2e::PlayersPlacement(save);
    ASSERT_TRUE(at.has_value()) << "the save holds his place";
    EXPECT_LT(at->x, -640) << "in the room's west part";
    EXPECT_LT(at->z, -196) << "by its south wall";
}

// The key of door 5, which the page of the room behind door 12 gives (played there by
// Space03DoorSevenByInputTest; the test aid puts it in the bag here), opens the door on the
// ground. Placed before the door's west side facing east, the arrow held takes him under the
// ramp up to the first floor into that side, where its open icon shows. The ACTION key: he turns
// to the door, the handle timer finds the key, the door's picture covers the view's name and he
// walks through into the room behind it, where the walk ends in its camera area by the door,
// switched on again as the door closes behind him: the room's view (30020) shows, and the door's
// room side, under him, shows its open icon. The ACTION key there (no key asked on that side):
// he turns to the door, and the walk back out ends in the west side, whose icon shows as the
// door closes (the corridor's view the door's opening shows gives way at once to the automatic
// cameras' one).
TEST_F(Space03KeyDoorByInputTest, DoorFivesKeyOpensItOnTheGroundIntoItsRoomAndBackOut) {
    e2e::Player player(folder);
    const e2e::Picture side = StartWithTheKeyAndWalkIntoTheSide(player, "-600 146 -73.5 270", "5045");
    if (HasFailure()) return;
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "at door 5's west side";
    e2e::WaitUntilStill(player);

    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 5";
    ThroughTheOpenDoor(player, "in the room behind door 5");
    if (HasFailure()) return;
    const e2e::Picture room = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || Shows(p, "A03S06C01"); }, 300, 2);
    EXPECT_TRUE(Shows(room, "A03S06C01")) << "the room's view by the door, not " << e2e::NameAt(room);
    e2e::WaitUntilStill(player);

    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 5 in the room";
    const e2e::Picture out = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || (!e2e::NameAt(p).empty() && ActionIcon(p) == "AICON_OPE"); }, 1500, 2);
    ASSERT_EQ(ActionIcon(out), "AICON_OPE") << "out at door 5's west side";

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    EXPECT_TRUE(e2e::BagHolds(save, 5045)) << "door 5's key stays in the bag";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), 54) << "the handle of door 5 from the room's side";
}

// Door 7's key, which the first conversation's reward gives (played there by
// Space03TalkByInputTest; the test aid puts it in the bag here), leads into the room behind the
// door on the ground, whose north-east camera area shows its view 30036, where a look area
// opens the room's page 39648. Placed west of the door facing east, the arrow held takes him
// into the door's west side (its open icon); the ACTION key opens the door and the walk through
// ends in the room's camera area by the door (view 30037), facing east. Short steps on east until
// the room's first view (30034) shows, and on into its look area until the look icon shows; then
// short sidesteps to his right, north, until the north-east view shows, and on until the look
// icon shows as he faces its look area's marker; the ACTION key opens its page, and the back
// strip leads back to the view.
TEST_F(Space03KeyDoorByInputTest, DoorSevensKeyLeadsIntoItsRoomWhoseNorthEastViewOpensItsPage) {
    // Played in the optimised build only: the look area is found by short sidesteps, and under
    // the thread checker the first frame of each moves him by the long frame before it, so that
    // they step past its narrow width.
    E2E_LONG_WALK();
    e2e::Player player(folder);
    const e2e::Picture side = StartWithTheKeyAndWalkIntoTheSide(player, "-592 146 -187 270", "5044");
    if (HasFailure()) return;
    ASSERT_EQ(ActionIcon(side), "AICON_OPE") << "at door 7's west side";
    e2e::WaitUntilStill(player);
    ASSERT_TRUE(TurnToTheDoor(player)) << "the icon gone as he turns to door 7";
    const e2e::Picture inside = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || Shows(p, "A03S09C04"); }, 1500, 2);
    ASSERT_TRUE(Shows(inside, "A03S09C04")) << "the room behind door 7, not " << e2e::NameAt(inside);
    e2e::NoChoiceShown(player);
    e2e::WaitUntilStill(player);

    const e2e::Picture first = e2e::StepUntil(player, "Up", [](const e2e::Picture& p) { return p.Empty() || Shows(p, "A03S09C01"); }, 60);
    ASSERT_TRUE(Shows(first, "A03S09C01")) << "the room's first view";
    const auto lookIcon = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_VIE"; };
    ASSERT_EQ(ActionIcon(e2e::StepUntil(player, "Up", lookIcon, 30)), "AICON_VIE") << "at the first view's look area";
    const auto northEast = [](const e2e::Picture& p) { return p.Empty() || Shows(p, "A03S09C03"); };
    const e2e::Picture view = e2e::StepUntil(player, "D", northEast, 40);
    ASSERT_TRUE(Shows(view, "A03S09C03")) << "the room's north-east view, not " << e2e::NameAt(view);
    const e2e::Picture looking = e2e::StepUntil(player, "D", lookIcon, 30);
    ASSERT_EQ(ActionIcon(looking), "AICON_VIE") << "the look icon of the north-east view's look area";
    ASSERT_EQ(e2e::NameAt(looking), "A03S09C03") << "still the north-east view";

    player.Press("Space", 10);
    const e2e::Picture page = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S09P03"); },
                                               300 * e2e::Slowdown(), 2);
    ASSERT_TRUE(e2e::LocationShows(page, "A03S09P03")) << "the look area's page, not " << e2e::NameAt(page);
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, northEast);
    ASSERT_TRUE(Shows(back, "A03S09C03")) << "back in the north-east view";
    player.Send("move 400 300");

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(30004), 36) << "the last view of the motel: the room's north-east view";
}

}  // namespace

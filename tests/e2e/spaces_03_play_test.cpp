// Space 3, the motel, played by input as far as the game and the kit allow. Each of the motel's
// areas has a place of its own (the doors, the lobby, the courtyard, the landing by doors 3 and 4
// with the bathroom behind door 4, and the scaffolding where their rules' walks, turns and tests
// of the player's position put them; the others on a grid inside the motel's bounds), and the
// kit lays the motel's yard under them, with a terrace and a ramp for each upper floor. The tests
// walk the ground by the streets' hand-overs: the courtyard along the west side, entered over the
// streets' north line, whose camera areas change the view on the way south and again on the way
// back, and whose exit beyond that line sends the story back to the streets; the lobby inside
// the street door, whose camera area follows the player to door 1, which the ACTION key opens
// and takes him through into the corridor's view; a look area south of it, whose marker his
// eyes find as he faces it; and the landing's ramp up to door 4, which takes him into the
// bathroom, whose control panel's pages give by clicks the key of the lock in a nook of the
// lobby, and back out, and from there across the yard along the kit's guide walls into the
// nook, where the key opens the lock, whose page shows its close-up and plays its film.
// Not played: the rest of the motel's main path. The other doors beyond the corridor need keys
// that the motel's pages behind doors 7, 12 and 13 give (doors 5, 9 and 12) or that the first
// conversation's reward gives (doors 7 and 13); the scaffolding's ladders and the lift go by the player's animations, which the kit's figures
// stand in for with a swing of their limbs, and its floors are terraces at the top of ramps
// hundreds of units long, each its own, not the motel's stairs, and those up to the
// scaffolding's floors cross the courtyard's south end, so its south exit is not walked to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "e2e/play_session.h"

namespace {

using Space03ByInputTest = e2e::KitFolderTest;
using e2e::PictureAt;

// A placeholder background carries its name in its top-left corner ("A03S01C02": the space,
// the scene, the camera). Whether the picture is a view of the motel; the last character of
// its name (the ninth, 16 pixels a character), which shows also where a picture of the view
// lies over the first ones.
bool MotelView(const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A03", 0) == 0; }
std::string CameraDigit(const e2e::Picture& p) { return p.Empty() ? "" : e2e::NameAt(p, 16 * 8); }

// The first view of the motel, once the chapter's call has entered it.
e2e::Picture MotelEntry(e2e::Player& player) { return player.LookUntil(MotelView, 900, 5); }

// Holds the arrow key until a view of another space shows, counting the motel's views passed
// on the way. The picture, empty when the program stopped or no other space came in time.
e2e::Picture WalkOutOfTheMotel(e2e::Player& player, const std::string& key, const e2e::Picture& from, int* views) {
    e2e::Picture last = from;
    player.Send("key down " + key);
    const e2e::Picture out = player.LookUntil(
        [&](const e2e::Picture& p) {
            if (!MotelView(p)) return true;
            if (e2e::NameCornerDiffers(last, p) > 10) last = p, ++*views;
            return false;
        },
        6000, 5);
    player.Send("key up " + key);
    return out.Empty() || MotelView(out) ? e2e::Picture{} : out;
}

TEST_F(Space03ByInputTest, TheCourtyardsCameraAreasChangeItsViewsAndItsExitLeavesForTheStreets) {
    e2e::Player player(folder);
    // Where the streets' north line hands the player over, facing south into the courtyard.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-794.18 146 9.15 180"}}));
    const e2e::Picture entry = MotelEntry(player);
    ASSERT_TRUE(MotelView(entry)) << "a view of the motel";

    // He stands on a kit's ramp up to the scaffolding's floors, which rises eastwards across the
    // streets' line (4.4 units up here, more than a step), and walks south off its side. The
    // arrow held: the courtyard's camera areas choose their views one after the other (30039;
    // 30040 and back to 30039; 30041 at the courtyard's end), until the third change. Beyond it
    // the kit's ramps cross the courtyard, so he walks back north (the two areas that swap 30039
    // and 30040 act only in those views), through the first camera area again (30039), across
    // the streets' line to the exit beyond it, some eight units further west: there the ramp's
    // side is lower than his middle, and he slides along it to its low end and over it.
    player.Send("key down Up");
    e2e::Picture last = entry;
    int south = 0;
    const e2e::Picture end = player.LookUntil(
        [&](const e2e::Picture& p) {
            if (p.Empty()) return true;
            if (e2e::NameCornerDiffers(last, p) > 10) last = p, ++south;
            return south >= 3;
        },
        6000, 5);
    player.Send("key up Up");
    ASSERT_GE(south, 3) << "the courtyard's views on the way south";
    // Facing south, the step to the left goes west, 14 units a second: six units more or less
    // still leave him in the first camera area's reach and the ramp's side below his middle.
    player.Hold("A", 600);
    int north = 0;
    const e2e::Picture streets = WalkOutOfTheMotel(player, "Down", end, &north);
    ASSERT_FALSE(streets.Empty()) << "a view of the streets";
    EXPECT_GE(north, 1) << "the courtyard's first view again";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "the courtyard's exit: back in the streets";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    // The last view of the motel: the courtyard's first, or one of the locations that watch the
    // ground beyond its camera area, which the automatic cameras take there when their choice
    // comes before the exit (any of the motel's, but its first).
    EXPECT_GT(v.bytes.at(30004), 0) << "the last view of the motel";
}

// The action icon's picture at its place (720, 520), its name read from its top left corner
// ("AICON_OPE" the open icon, "AICON_VIE" the look icon); empty when none shows.
std::string ActionIcon(const e2e::Picture& p) { return p.Empty() ? "" : e2e::NameAt(p, 720, 520, 2); }

TEST_F(Space03ByInputTest, TheLobbysDoorOpensOnTheActionKeyAndTakesThePlayerIntoTheCorridor) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    // In the lobby a few steps inside the street door, in line with door 1, facing it, where the
    // lobby's camera area shows its north part (view 30005).
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-591.88 146 40 180"}}));
    const e2e::Picture entry = MotelEntry(player);
    ASSERT_TRUE(MotelView(entry)) << "a view of the motel";

    // The arrow held: past the lobby's middle its south part shows (view 30003); he walks on
    // into the closed door, whose panel stops him in its lobby side, still in the lobby's view,
    // with the open icon shown. There he is let go and presses ACTION.
    player.Send("key down Up");
    const e2e::Picture south = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S02C03"; }, 1200, 2);
    player.Send("sleep 2500");
    player.Send("key up Up");
    ASSERT_EQ(e2e::NameAt(south), "A03S02C03") << "the lobby's south part";
    const e2e::Picture atDoor = player.Look(5);
    ASSERT_EQ(e2e::NameAt(atDoor), "A03S02C03") << "stopped at the door, in the lobby";
    EXPECT_EQ(ActionIcon(atDoor), "AICON_OPE") << "in the door's lobby side";
    player.Press("Space", 10);

    // The door's steps take his keys: the turn to the door, the hand on it, the game's timer
    // that finds it open, the walk through, which ends in the corridor's camera area, whose view
    // is 30045: scene 1's eighth camera, the last character of its name (the first ones lie
    // under the open door's picture the view shows in that corner). The lobby's view stays until
    // then, and the corridor's after it: the ACTION key switched the lobby's camera area off
    // with him south of the line beyond which leaving it brings the automatic cameras on.
    // Every picture's name in turn, the corridor's covered by the door's picture but its last
    // character.
    std::vector<std::string> seen;
    const auto note = [&](const e2e::Picture& p) {
        const std::string name = p.Empty()                ? "(none)"
                                 : e2e::NameAt(p).empty() ? "(covered) " + CameraDigit(p)
                                                          : e2e::NameAt(p);
        if (seen.empty() || seen.back() != name) seen.push_back(name);
    };
    const e2e::Picture corridor = player.LookUntil(
        [&](const e2e::Picture& p) {
            note(p);
            return p.Empty() || CameraDigit(p) == "8" || e2e::NameAt(p) != "A03S02C03";
        },
        3000, 1);
    ASSERT_FALSE(corridor.Empty()) << "the program stopped";
    EXPECT_EQ(CameraDigit(corridor), "8") << "the corridor's view after the lobby's";
    // The walk through goes on into the corridor's camera area, which keeps its view.
    for (int frame = 0; frame < 150; ++frame) note(player.Look(1));
    for (const std::string& name : seen)
        EXPECT_TRUE(name == "A03S02C03" || name == "(covered) 8" || name == "A03S01C08") << name;

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.words.at(30105), 11) << "the handle of door 1 from the lobby's side";
}

// A look area in a strip along the south wall of the room behind door 13 (30114): walking in,
// he faces its marker, a small sphere at his eyes' height beyond the wall, which his watch area
// reports for as long as he faces it; the look icon shows and stays while he stands there facing
// it, goes when he turns away and comes back when he turns to it again.
TEST_F(Space03ByInputTest, ALookAreasIconStaysWhileThePlayerStandsFacingItsMarker) {
    e2e::Player player(folder);
    // In the room's south part, north of the area and out of his reach of it, facing south.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-557.5 181 -203 180"}}));
    const e2e::Picture entry = MotelEntry(player);
    ASSERT_TRUE(MotelView(entry)) << "a view of the motel";
    EXPECT_EQ(ActionIcon(player.Look(30)), "") << "no icon outside the area";

    // Half a second's walk takes him into the area, against the wall.
    player.Hold("Up", 500);
    const auto lookIcon = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_VIE"; };
    const e2e::Picture looking = player.LookUntil(lookIcon, 60, 2);
    ASSERT_EQ(ActionIcon(looking), "AICON_VIE") << "the look icon as he faces the marker";
    // It stays while he stands there, over many of the area's reports (every 125 ms at most).
    for (int look = 0; look < 20; ++look) {
        const e2e::Picture p = player.Look(10);
        ASSERT_FALSE(p.Empty()) << "the program stopped";
        EXPECT_EQ(ActionIcon(p), "AICON_VIE") << "standing facing it, picture " << look;
    }

    // Turned on the spot a quarter of the way round, he no longer faces it; turned back, he does.
    player.Hold("Right", 900);
    const e2e::Picture away = player.LookUntil([](const e2e::Picture& p) { return ActionIcon(p).empty(); }, 60, 2);
    ASSERT_FALSE(away.Empty()) << "the program stopped";
    EXPECT_EQ(ActionIcon(away), "") << "turned away";
    player.Hold("Left", 900);
    const e2e::Picture back = player.LookUntil(lookIcon, 60, 2);
    EXPECT_EQ(ActionIcon(back), "AICON_VIE") << "facing it again";
    EXPECT_EQ(player.Close(), 0);
}

// The south view (30035) of the room behind door 7 has two look areas one after the other from
// west to east, each showing its icon while he stands in it facing its marker. Started in the
// room north of the view's camera area, facing east: the sidestep to his left (south) in short
// steps until the view shows, and on until the first area's look icon shows; short steps on
// east, forwards, out of it (the icon goes) and into the second, whose icon shows. The ACTION key
// there opens the second's page (39650), and the back strip leads back to the south view.
TEST_F(Space03ByInputTest, BothLookAreasOfTheSouthViewBehindDoorSevenShowTheirIconInTurn) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-559 146 -208 270"}}));
    ASSERT_TRUE(MotelView(MotelEntry(player))) << "a view of the motel";
    e2e::WaitUntilStill(player);

    const auto southView = [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S09C02"; };
    const auto lookIcon = [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_VIE"; };
    const e2e::Picture south = e2e::StepUntil(player, "A", southView, 60);
    ASSERT_EQ(e2e::NameAt(south), "A03S09C02") << "the room's south view";
    const e2e::Picture first = e2e::StepUntil(player, "A", lookIcon, 30);
    ASSERT_EQ(ActionIcon(first), "AICON_VIE") << "the first look area's icon";

    const e2e::Picture between = e2e::StepUntil(player, "Up", [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p).empty(); }, 30);
    ASSERT_EQ(ActionIcon(between), "") << "out of the first look area";
    const e2e::Picture second = e2e::StepUntil(player, "Up", lookIcon, 30);
    ASSERT_EQ(ActionIcon(second), "AICON_VIE") << "the second look area's icon";
    ASSERT_EQ(e2e::NameAt(second), "A03S09C02") << "still the south view";
    // It stays while he stands there, over many of the area's reports.
    for (int look = 0; look < 10; ++look) EXPECT_EQ(ActionIcon(player.Look(10)), "AICON_VIE") << "standing there, picture " << look;

    player.Press("Space", 10);
    const e2e::Picture page = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S09P05"); },
                                               300 * e2e::Slowdown(), 2);
    ASSERT_TRUE(e2e::LocationShows(page, "A03S09P05"))
        << "the second look area's page, not " << e2e::NameAt(page) << " (icon " << ActionIcon(page) << ")";
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, southView);
    EXPECT_EQ(e2e::NameAt(back), "A03S09C02") << "back in the south view";
    EXPECT_EQ(player.Close(), 0);
}

// Door 4 on the landing above the courtyard's south end opens into the bathroom, whose control
// panel gives the key of the lock in the lobby's nook. The landing is a terrace of the kit with a
// straight ramp up from the ground north of it; its camera area in front of the door shows door
// 4's view (30017), where the door's opening is drawn, and the door's frames start the walk
// through when they reach their fifteenth: the game raises that itself. The bathroom's look area
// lies where the walk ends; its page of the panel (39607) leads, by a click on the panel, to the
// panel's close-up (39609), whose lid opens and whose key is taken by clicks on their hot spots;
// the back strip leads back to the panel's page and from there to the bathroom's view, and the
// door's other side takes him back out onto the landing.
void ThroughDoorFourForThePanelsKeyAndBackOut(e2e::Player& player) {
    // The arrow held: up the ramp (some 130 units, 14 a second), south along the landing into
    // door 4's view and on into the door's side on the landing, where the open icon shows; he
    // is let go there (the side is 8 units deep, more than half a second's walk).
    player.Send("key down Up");
    const auto atTheDoor = [](const e2e::Picture& p) {
        return p.Empty() || (e2e::NameAt(p) == "A03S13C01" && ActionIcon(p) == "AICON_OPE");
    };
    const e2e::Picture door = player.LookUntil(atTheDoor, 3000, 1);
    player.Send("key up Up");
    ASSERT_EQ(e2e::NameAt(door), "A03S13C01") << "door 4's view";
    ASSERT_EQ(ActionIcon(door), "AICON_OPE") << "at door 4's side";

    // The ACTION key: he turns to the door and reaches for its handle; the game's timer finds
    // the door free, its frames play in the view and at the fifteenth he walks through into the
    // bathroom, whose view comes when the walk ends, with the look icon of the panel he faces.
    player.Press("Space", 10);
    const e2e::Picture bathroom = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S04C01"; }, 1500, 2);
    ASSERT_EQ(e2e::NameAt(bathroom), "A03S04C01") << "the bathroom's view after the walk through";
    const e2e::Picture looking = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || ActionIcon(p) == "AICON_VIE"; }, 300, 2);
    ASSERT_EQ(ActionIcon(looking), "AICON_VIE") << "the look icon of the panel";

    // The ACTION key opens the panel's page; a click on the panel, and a second later the game's
    // timer shows its close-up.
    player.Press("Space", 10);
    const e2e::Picture panel = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S04P03"); }, 300, 2);
    ASSERT_TRUE(e2e::LocationShows(panel, "A03S04P03")) << "the panel's page";
    const e2e::Picture closeUp =
        e2e::ClickUntil(player, 70, 70, [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S04P04"); });
    ASSERT_TRUE(e2e::LocationShows(closeUp, "A03S04P04")) << "the panel's close-up";

    // The lid opened by a click shows its picture with the key inside; a click on the key takes
    // it, and the picture of the open lid without it shows.
    e2e::Picture seen = e2e::ClickUntil(player, 70, 70, [](const e2e::Picture& p) { return PictureAt(p, 0, 0, "A03S04P04L01"); });
    ASSERT_TRUE(PictureAt(seen, 0, 0, "A03S04P04L01")) << "the open lid";
    seen = e2e::ClickUntil(player, 140, 70, [](const e2e::Picture& p) { return PictureAt(p, 0, 0, "A03S04P04L02"); });
    EXPECT_TRUE(PictureAt(seen, 0, 0, "A03S04P04L02")) << "the key taken";
    e2e::NoChoiceShown(player);

    // The back strip closes the lid and leads back to the panel's page, and again to the
    // bathroom's view.
    seen = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S04P03"); });
    ASSERT_TRUE(e2e::LocationShows(seen, "A03S04P03")) << "back on the panel's page";
    seen = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S04C01"; });
    ASSERT_EQ(e2e::NameAt(seen), "A03S04C01") << "back in the bathroom";
    player.Send("move 400 300");

    // Out again. The walk in ended a few units inside, facing into the bathroom: two short steps
    // back take him west of x -718.5, short of the door's closed panel (which, pushed against,
    // would slide him along it out of the look area by the door). There the look area gives way
    // to the door's side once he faces the door's way (a heading over 50, towards the west):
    // short turns to the right, which adds to his heading, until that side's open icon shows.
    // The ACTION key turns him to the door, the timer opens it and he walks back onto the
    // landing.
    player.Hold("Down", 100);
    player.Hold("Down", 100);
    EXPECT_NE(ActionIcon(player.Look(10)), "AICON_OPE") << "by the door but facing away from it: no door side";
    const e2e::Picture inside =
        e2e::StepUntil(player, "Right", [](const e2e::Picture& p) { return ActionIcon(p) == "AICON_OPE"; }, 40);
    ASSERT_EQ(ActionIcon(inside), "AICON_OPE") << "at door 4's bathroom side, facing it";
    player.Press("Space", 10);
    // The walk out ends on the landing in the door's side there, switched on again as the door
    // closes behind him: the open icon shows again, in the landing's view (the door's pictures
    // over its corner hide most of its name).
    const e2e::Picture out = player.LookUntil(
        [](const e2e::Picture& p) {
            return p.Empty() || (ActionIcon(p) == "AICON_OPE" && e2e::NameAt(p) != "A03S04C01");
        },
        1500, 2);
    ASSERT_EQ(ActionIcon(out), "AICON_OPE") << "back on the landing at the door";
    EXPECT_NE(e2e::NameAt(out), "A03S04C01") << "out of the bathroom's view";
}

// The save on the landing holds the key's flag and door 4's second handle.
TEST_F(Space03ByInputTest, DoorFourLeadsToTheBathroomWhosePanelGivesItsKeyByClicksAndBackOut) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    // On the ground just north of the foot of the landing's ramp, facing south up it.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-731 140 -10 180"}}));
    ASSERT_TRUE(MotelView(MotelEntry(player))) << "a view of the motel";
    ThroughDoorFourForThePanelsKeyAndBackOut(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(30024), 1) << "the panel's key taken";
    EXPECT_EQ(v.bytes.at(30080), 0) << "its lid closed again by the back strip";
    EXPECT_EQ(v.bytes.at(30004), 17) << "the last view of the motel: door 4's";
    EXPECT_EQ(v.words.at(30105), 45) << "the handle of door 4 from the bathroom's side";
}

// Out of door 4 with the bathroom's key, down off the landing and across the yard to the lock in
// the lobby's nook, which the key opens. The nook's north side, where the lock hangs, and its east
// side, reaching far south across the yard, are guide walls of the kit: a walk north-east from the
// landing meets one of them and slides along it into the nook's corner, inside the lock's look
// areas, facing the way the one that holds the lock's rule wants (north to east). The ACTION key
// there: with the key in the bag he turns to the lock and reaches for it (code 20 of the
// motel's scene steps); at the animation's frame 93 the open lock shows in the nook's view and
// at frame 300 the lock's page opens, the game raising both itself. The page's close-up and its
// film give nothing to the bag or the story: the save holds the nook's view.
TEST_F(Space03ByInputTest, TheBathroomsKeyOpensTheLockInTheLobbysNook) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-731 140 -10 180"}}));
    ASSERT_TRUE(MotelView(MotelEntry(player))) << "a view of the motel";
    ThroughDoorFourForThePanelsKeyAndBackOut(player);
    if (HasFatalFailure()) return;

    // The walk out left him on the landing facing west along it (a heading of about 100); a turn
    // to the left of some 140 degrees (100 a second) faces him north-east, anywhere from north
    // by east to north-east by east will do. Held forward: off the landing's north edge down
    // onto the yard, across it into the guide walls and along them into the nook's camera area,
    // whose view shows, and on into the corner, at most 26 units further, 7 a second or more
    // sliding along a wall: the corner holds him however long the key is held beyond that.
    player.Hold("Left", 1400);
    player.Send("key down Up");
    const e2e::Picture nook = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S02C04"; }, 3000, 2);
    player.Send("sleep 5000");
    player.Send("key up Up");
    ASSERT_EQ(e2e::NameAt(nook), "A03S02C04") << "the nook's view";
    EXPECT_EQ(e2e::NameAt(player.Look(10)), "A03S02C04") << "in the nook's corner";
    player.Press("Space", 10);
    const e2e::Picture open = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || PictureAt(p, 0, 0, "A03S02C04L01"); }, 1500, 2);
    EXPECT_TRUE(PictureAt(open, 0, 0, "A03S02C04L01")) << "the open lock in the nook's view";
    const e2e::Picture page = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || e2e::LocationShows(p, "A03S02P03"); }, 1500, 2);
    ASSERT_TRUE(e2e::LocationShows(page, "A03S02P03")) << "the lock's page";

    // The lock's page: a click on the lock fades into its close-up, a picture over the page,
    // where the pointer, still on the lock, has him remark on it. A click lets the remark's line
    // go by, the next one on the back strip takes the close-up away again, back on the page.
    e2e::Picture seen = e2e::ClickUntil(player, 70, 70, [](const e2e::Picture& p) { return p.Empty() || PictureAt(p, 0, 0, "A03S02P03L01"); });
    ASSERT_TRUE(PictureAt(seen, 0, 0, "A03S02P03L01")) << "the lock's close-up";
    const auto backOnThePage = [](const e2e::Picture& p) {
        return p.Empty() || (e2e::LocationShows(p, "A03S02P03") && !PictureAt(p, 0, 0, "A03S02P03L01"));
    };
    for (int click = 0; click < 3 && !backOnThePage(seen); ++click) seen = e2e::ClickUntil(player, 400, 570, backOnThePage);
    ASSERT_TRUE(e2e::LocationShows(seen, "A03S02P03")) << "back on the lock's page";
    EXPECT_FALSE(PictureAt(seen, 0, 0, "A03S02P03L01")) << "the close-up taken away";
    player.Send("move 400 300");

    // Beside the lock a click plays its film; when the film ends, the game shows the page again.
    player.Click(140, 70);
    bool film = false;
    seen = player.LookUntil(
        [&](const e2e::Picture& p) {
            film = film || e2e::NameAt(p, 240, 180, 2).rfind("A03_KIR_E01", 0) == 0;
            return p.Empty() || (film && e2e::LocationShows(p, "A03S02P03"));
        },
        3000, 2);
    EXPECT_TRUE(film) << "the lock's film";
    ASSERT_TRUE(e2e::LocationShows(seen, "A03S02P03")) << "back on the lock's page after the film";
    player.Send("move 400 300");

    // The back strip leads back to the nook's view, the open lock's picture hidden again.
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return p.Empty() || e2e::NameAt(p) == "A03S02C04"; });
    ASSERT_EQ(e2e::NameAt(back), "A03S02C04") << "back in the nook's view";
    EXPECT_FALSE(PictureAt(back, 0, 0, "A03S02C04L01")) << "the open lock's picture hidden";
    player.Send("move 400 300");

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 3) << "still in the motel";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.doubleWords.at(30001), 0) << "the lock's steps done";
    EXPECT_EQ(v.bytes.at(30004), 4) << "the last view of the motel: the nook's";
}

}  // namespace

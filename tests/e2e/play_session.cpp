#include "e2e/play_session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <thread>

#include "tools/make-game-kit/kit_glyphs.h"

namespace e2e {

bool StartInSpace(Player& player, int space) {
    return player.Start({{"BRACKWOOD_START_SPACE", std::to_string(space)}});
}

bool StartWalkingOntoTheStage(Player& player) {
    return player.Start({{"BRACKWOOD_START_SPACE", "6"},
                         {"BRACKWOOD_START_CALLS", "9906021"},
                         {"BRACKWOOD_START_PLACE", "-128.381 132.879 94.6038 180"},
                         {"BRACKWOOD_START_SEQUENCE", "11063"}});
}

namespace {

// The choice list's rows stand at the left, from (150, 350) down; the figures stand to their
// right.
constexpr int kListLeft = 100, kListTop = 340, kListRight = 320, kListBottom = 540;

int ListDiffers(const Picture& a, const Picture& b) { return Differing(a, b, kListLeft, kListTop, kListRight, kListBottom, 40); }

}  // namespace

bool TalkListShows(const Picture& p) { return !p.Empty() && CreamPixels(p, kListLeft, kListTop, kListRight, kListBottom) > 500; }

int CreamPixels(const Picture& p, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t c = p.At(x, y);
            n += (c >> 16 & 0xFF) > 0xD0 && (c >> 8 & 0xFF) > 0xC0 && (c & 0xFF) > 0x90;
        }
    return n;
}

std::pair<double, double> FiguresMiddle(const Picture& p, int top, int margin) {
    double x = 0, y = 0;
    int n = 0;
    for (int row = top; row < p.height - margin; ++row)
        for (int column = margin; column < p.width - margin; ++column) {
            const uint32_t c = p.At(column, row);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            if (r > 0x50 && g > 0x50 && b > 0x50 && std::abs(r - g) < 0x20 && std::abs(g - b) < 0x20) x += column, y += row, ++n;
        }
    return n ? std::pair{x / n, y / n} : std::pair{-1.0, -1.0};
}

void TurnBy(Player& player, double rightDegrees) {
    if (std::fabs(rightDegrees) < 1) return;
    player.Hold(rightDegrees > 0 ? "Right" : "Left", int(std::lround(std::fabs(rightDegrees) * 10)));
    player.Wait(2);
}

void WaitUntilStill(Player& player) {
    std::pair<double, double> last = FiguresMiddle(player.Look(1));
    int still = 0;
    for (int tries = 0; tries < 300 && still < 6; ++tries) {
        const Picture p = player.Look(10);
        if (p.Empty()) return;
        const std::pair<double, double> now = FiguresMiddle(p);
        still = std::hypot(now.first - last.first, now.second - last.second) < 0.5 ? still + 1 : 0;
        last = now;
    }
    EXPECT_EQ(still, 6) << "the figures stand still";
}

// The walk ends, and a moment later the first talk begins in the view of the companion; Up from
// a sequence's first row wraps to the last, "End", and Return takes it, the next sequence
// starting with its first row again. After the last one the new topic, "JA", is offered in the
// topics' list at the top left, which the right button closes.
void WalkOntoTheStageAndTalk(Player& player) {
    ASSERT_TRUE(StartWalkingOntoTheStage(player));
    player.Send("move 700 570");
    // The opening film plays first, over black; then the space's first view.
    const Picture entered = player.LookUntil([](const Picture& p) { return !p.Empty() && p.At(700, 500) != 0; }, 1500);
    ASSERT_EQ(entered.width, 800);
    TakeTheStagesFirstTalk(player);
}

void TakeTheStagesFirstTalk(Player& player) {
    player.Send("move 700 570");
    // In a slow build the talk may begin before the first view is seen.
    const Picture talk = player.LookUntil(TalkListShows, 3000, 10);
    ASSERT_TRUE(TalkListShows(talk)) << "the first talk's choices show";
    for (int sequence = 0; sequence < 4; ++sequence) {
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        const Picture fresh = player.LookUntil([&](const Picture& p) { return TalkListShows(p) && ListDiffers(p, talk) < 50; }, 600);
        ASSERT_LT(ListDiffers(fresh, talk), 50) << "the sequence's first row is highlighted";
        Picture atEnd;
        for (int tries = 0; tries < 5 && ListDiffers(atEnd.Empty() ? fresh : atEnd, fresh) < 200; ++tries) {
            player.Press("Up");
            atEnd = player.LookUntil([&](const Picture& p) { return ListDiffers(p, fresh) > 200; }, 60);
        }
        ASSERT_GT(ListDiffers(atEnd, fresh), 200) << "the list scrolled to its last row";
        player.Press("Return");
        player.Wait(5);
    }
    const Picture over = player.LookUntil([](const Picture& p) { return !TalkListShows(p); }, 600);
    EXPECT_FALSE(TalkListShows(over)) << "the talk is over";
    auto topics = [](const Picture& p) { return !p.Empty() && CreamPixels(p, 140, 80, 220, 130) > 100; };
    EXPECT_TRUE(topics(player.LookUntil(topics, 300))) << "the topics' list with the new topic";
    player.Click(60, 500, "right");
    EXPECT_FALSE(topics(player.LookUntil([&](const Picture& p) { return !topics(p); }, 100))) << "closed";
}

Picture LeaveTheStageByTheFirstScenesDoor(Player& player) {
    // The talk began as the game walked him to the companion and turned him to the stage, facing
    // south-east; he keeps that heading the whole way, so that no timed turn is needed. Sideways
    // to his left (south-west) he reaches the stage's west wall and slides south along it into
    // its south-west corner, behind the first scene's door, about 300 units however slowly the
    // frames come (views passed on the way take time from the walk: room to spare).
    WaitUntilStill(player);
    const int slow = Slowdown();
    player.Hold("A", 32000 + 2000 * slow);
    const Picture corner = player.Look(30);
    EXPECT_EQ(corner.width, 800) << "the program stopped";
    if (corner.Empty()) return corner;
    // Backwards (north-west) he slides north along the wall, about 55 units (ten a second along
    // it), to where a walk forwards (south-east) comes into the door's area from the north near
    // its middle, where its open icon shows. The door's steps turn him to the door and walk him
    // out from where he stands: from the middle straight south, so that he leaves the stage
    // facing south.
    player.Hold("Down", 5500);
    player.Wait(5);
    const auto atDoor = [](const Picture& p) { return ActionIconShown(p) == "AICON_OPE"; };
    const Picture door = StepUntil(player, "Up", atDoor, 80);
    EXPECT_TRUE(atDoor(door)) << "the first scene's door's open icon";
    player.Press("Space");
    const Picture out =
        player.LookUntil([&](const Picture& p) { return !p.Empty() && NameCornerDiffers(corner, p) > 20; }, 1500, 10);
    EXPECT_FALSE(out.Empty()) << "the program stopped";
    EXPECT_GT(NameCornerDiffers(corner, out), 20) << "a view of space 11";
    return out;
}

std::string ActionIconShown(const Picture& p) { return p.Empty() ? "" : NameAt(p, 720, 520, 2); }
bool OpenIconShows(const Picture& p) { return ActionIconShown(p) == "AICON_OPE"; }

Picture WalkTheTownsStreetToTheRestaurantsDoor(Player& player) {
    // He walks about 14 units a second by the time the frames take, forwards and sideways alike,
    // and the street's walls stop him at its bends; no view changes on the way (the town's far
    // view sees the whole street), so each hold is its leg's time with room to spare: about 30
    // units to the first bend, 234 along the town.
    const int slow = Slowdown();
    player.Hold("Up", 3000 + 1000 * slow);
    player.Wait(5);
    player.Hold("A", 21000 + 2000 * slow);
    player.Wait(5);
    // South down the last leg, about 150 units, until the line hands him over.
    player.Send("key down Up");
    const Picture entrance = player.LookUntil([](const Picture& p) { return LocationShows(p, "A05S00C01"); }, 3000 * slow, 10);
    player.Send("key up Up");
    EXPECT_TRUE(LocationShows(entrance, "A05S00C01")) << "the restaurant's entrance, handed over by the line";
    if (!LocationShows(entrance, "A05S00C01")) return entrance;
    // About a dozen units on to the front door's area.
    const auto atDoor = [](const Picture& p) { return ActionIconShown(p) == "AICON_OPE"; };
    const Picture door = StepUntil(player, "Up", atDoor, 150);
    EXPECT_TRUE(atDoor(door)) << "the front door's open icon";
    return door;
}

namespace {

// On the stage's ground, facing north: west to its west wall and north to its north wall (walks of
// up to that many units), and east along that wall, some 30 units, into the front door's area.
// The picture with the door's open icon, or the last one seen (a failure is recorded).
Picture WestAndNorthIntoTheStagesFrontDoorsArea(Player& player, int west, int north) {
    const Compass& keys = kFacingNorth;
    WalkFarToTheWall(player, keys.west, west);
    WalkFarToTheWall(player, keys.north, north);
    const Picture door = StepUntil(player, keys.east, OpenIconShows, 150);
    EXPECT_TRUE(OpenIconShows(door)) << "the stage's front door's open icon, not " << ActionIconShown(door) << " in " << NameAt(door);
    return door;
}

}  // namespace

Picture WalkTheTownsStreetFromTheRestaurantToTheStagesBackDoor(Player& player) {
    // The legs of the walk there, backwards: some 140 units north to the first bend, 234 east
    // along the town and 30 north to the back door's panel, some 10 units into the stage's yard.
    const Compass& keys = kFacingNorth;
    WalkFarToTheWall(player, keys.north, 170);
    WalkFarToTheWall(player, keys.east, 250);
    return WalkFarToTheWall(player, keys.north, 50);
}

Picture WalkAcrossTheStagesGroundToItsFrontDoor(Player& player) {
    // The ground reaches some 65 units east of the back door and 300 north of it. The way's two
    // walls stand on 27 units into the ground from the north wall, some 25 and 40 units west of
    // the north-east corner: from the corner 35 units south clears their ends, and the walk west
    // from there goes on to the west wall, some 100 units; north along it to the north wall and
    // east along that, some 30 units, into the front door's area.
    const Compass& keys = kFacingNorth;
    WalkFarToTheWall(player, keys.east, 80);
    WalkFarToTheWall(player, keys.north, 320);
    player.Hold(keys.south, 2500);
    player.Wait(5);
    return WestAndNorthIntoTheStagesFrontDoorsArea(player, 120, 50);
}

// The start-place aid puts the player in the dining room, on the straight line through the
// lounge's area and the kitchen's entry beyond it, facing along it: the way there from the
// story's start takes turns, which the arrow keys give only by the time they are held. A few
// steps into the lounge's area; the action key as he stops there opens the lounge's page.
void OpenTheLounge(Player& player) {
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_PLACE", "-1562 248 -82 -90"}}));
    // The hall's first view shows for a frame or two before the automatic cameras take over with
    // the view that sees the dining room; any view of the house will do.
    const auto houseView = [](const Picture& p) { return NameAt(p).rfind("A01S", 0) == 0; };
    const Picture first = player.LookUntil(houseView, 1500 * Slowdown(), 10);
    ASSERT_TRUE(houseView(first)) << "a view of the house after the loading page";
    Picture lounge;
    for (int tries = 0; tries < 12 && !LocationShows(lounge, "A01S02C02"); ++tries) {
        player.Send("key down Up");
        player.Send(tries == 0 ? "sleep 800" : "sleep 100");
        player.Send("key up Up");
        player.Wait(2);
        player.Press("Space", 2);
        lounge = player.Look(10);
        ASSERT_FALSE(lounge.Empty()) << "the program stopped";
    }
    ASSERT_TRUE(LocationShows(lounge, "A01S02C02")) << "the lounge";
}

void StartInTheHall(Player& player, const std::vector<std::pair<std::string, std::string>>& environment) {
    ASSERT_TRUE(player.Start(environment));
    const Picture hall = player.LookUntil([](const Picture& p) { return LocationShows(p, "A01S01C01"); }, 1500 * Slowdown(), 10);
    ASSERT_TRUE(LocationShows(hall, "A01S01C01")) << "the hall's first view";
    player.Wait(30);
}

void OpenTheLoungeFromTheStart(Player& player) {
    StartInTheHall(player);
    if (::testing::Test::HasFatalFailure()) return;
    // The front door's area lies a few units behind him; one step into it holds him well within
    // its reach across on the way back.
    const auto doorIcon = [](const Picture& p) { return ActionIconShown(p) == "AICON_OPE"; };
    ASSERT_TRUE(doorIcon(StepUntil(player, "Down", doorIcon, 60))) << "the front door's area behind him";
    StepUntil(player, "Down", [](const Picture&) { return true; }, 1);
    // Standing, a quarter turn to his right: he faces east along the line through the dining
    // room into the lounge's area (a few degrees off it keep him within the area's width), and
    // the back key takes him back along the same line into the door's area.
    player.Hold("Right", 900);
    player.Wait(5);
    // Some 35 units on to the dining room, then a step at a time into the lounge's area, some
    // 10 units on (the kitchen's first entry lies 10 beyond it), the action key after each.
    player.Hold("Up", 2300);
    player.Wait(5);
    Picture lounge;
    for (int tries = 0; tries < 16 && !LocationShows(lounge, "A01S02C02"); ++tries) {
        player.Hold("Up", 100);
        player.Wait(2);
        player.Press("Space", 2);
        lounge = player.Look(10);
        ASSERT_FALSE(lounge.Empty()) << "the program stopped";
    }
    ASSERT_TRUE(LocationShows(lounge, "A01S02C02")) << "the lounge";
}

namespace {
constexpr const char* kCupboard = "A01S04P04";
constexpr const char* kCellarViews[] = {"A01S04C01", "A01S04C02", "A01S04C03", "A01S04C05", "A01S04C06", "A01S04C07"};
}  // namespace

bool CellarViewShows(const Picture& p) {
    for (const char* view : kCellarViews)
        if (LocationShows(p, view)) return true;
    return false;
}

// The figure walks 14 units a second (forwards, backwards and sideways alike) and turns 100
// degrees a second by the time the frames count; the time the game spends changing the view (a
// new location restarts the frame clock) is not walked, so a stretch held for a time ends short
// by as much as the views it passes cost, which under the sanitizers is a fifth of a second or
// more each. The way is therefore walked so that no timed stretch needs to end within a few units:
// he is stopped by walls, or the stretch ends anywhere within a wide reach, or, where it must end
// at a line, he steps (a tenth of a second, 1.4 units, at a time) until he is in the cellar's
// camera area round the cupboards, whose view shows: its north edge lies 8 units short of the
// cupboard's area, its east edge 24 units east of the cupboard's line. Facing into the house he is
// shown its view A01S04C05 there; outside it the automatic cameras show others.
constexpr const char* kCupboardsView = "A01S04C05";

void WalkDownToTheCellarsCupboard(Player& player) {
    auto walk = [&](const char* key, int milliseconds) {
        player.Hold(key, milliseconds);
        player.Wait(5);
    };
    // Facing into the house (heading 180), with the strafe keys to go sideways (D to his right,
    // the shaft's side, A to his left).
    walk("Down", 1000);   // back against the closed front door's panel, which stops him
    walk("D", 8500);      // along the door to the ground storey's east wall
    walk("Down", 890);    // back along the wall to the middle of its opening onto the shaft's landing
    walk("D", 4000);      // through the opening, across the landing to the shaft's outer wall
    walk("Up", 14000);    // down the outer ramp to the shaft's north end, on the cellar's landing
    // Standing there, half a turn (no view changes while he stands): he faces the cupboards'
    // side (heading 0), D now to his west and A to his east.
    walk("Left", 1800);
    // West along the cellar's north side to short of the cupboards' line (89 units with nothing
    // lost, anywhere within 16 units of it will do), then north (forwards) until he steps into the
    // camera area, and 3 units on, well short of the cupboard's own area.
    walk("D", 6400);
    walk("Up", 1800);
    const auto cupboardsView = [](const Picture& p) { return LocationShows(p, kCupboardsView); };
    ASSERT_TRUE(cupboardsView(StepUntil(player, "Up", cupboardsView, 40))) << "the cupboards' camera area, going north";
    walk("Up", 200);
    // East out of the camera area, and back west into it: there he is 24 units east of the
    // cupboard's line, walked inside the one area, whose view stays.
    walk("A", 3000);
    ASSERT_FALSE(cupboardsView(player.Look(5))) << "out of the cupboards' camera area";
    walk("D", 700);
    ASSERT_TRUE(cupboardsView(StepUntil(player, "D", cupboardsView, 40))) << "the cupboards' camera area, going west";
    walk("D", 1740);
}

Picture OpenTheCellarsCupboard(Player& player) {
    // A short step at a time (2 units) into the cupboard's area, the action key pressed halfway
    // through each step, while he walks: once he is in the area facing the cupboard's mark, where
    // the area's rule shows the view icon (not yet in the frame he comes in), the press opens the
    // cupboard's page, which stays: the cellar's camera area round the cupboards switched the
    // automatic cameras off as he came into it. Ten steps would take him past the mark into the
    // next cupboard's area beyond, whose page is another.
    Picture page;
    for (int steps = 0; steps < 8 && !LocationShows(page, kCupboard); ++steps) {
        player.Send("key down Up");
        player.Send("sleep 75");
        player.Press("Space", 2);
        player.Send("sleep 75");
        player.Send("key up Up");
        page = player.LookUntil([](const Picture& p) { return LocationShows(p, kCupboard); }, 30, 5);
        if (page.Empty()) break;
    }

    return page;
}

void TakeTheFlourAndTheCinnamon(Player& player) {
    // The cupboard's door opened: the flour's and the cinnamon's hot spots come on.
    Picture seen = ClickUntil(player, 105, 45, [](const Picture& p) { return PictureAt(p, 298, 164, "A01S04P04L01_01"); });
    ASSERT_TRUE(PictureAt(seen, 298, 164, "A01S04P04L01_01")) << "the open cupboard";
    // The flour taken: its shelf shows empty.
    seen = ClickUntil(player, 165, 45, [](const Picture& p) { return PictureAt(p, 337, 332, "A01S04P04L02_01"); });
    EXPECT_TRUE(PictureAt(seen, 337, 332, "A01S04P04L02_01")) << "the flour is taken";
    NoChoiceShown(player);
    // The cinnamon taken: its place shows empty, and the flour's shelf stays so.
    seen = ClickUntil(player, 225, 45, [](const Picture& p) { return PictureAt(p, 516, 427, "A01S04P04L02_02"); });
    EXPECT_TRUE(PictureAt(seen, 516, 427, "A01S04P04L02_02")) << "the cinnamon is taken";
    EXPECT_TRUE(PictureAt(seen, 337, 332, "A01S04P04L02_01")) << "the flour's shelf still empty";
    EXPECT_TRUE(LocationShows(seen, kCupboard)) << "still the cupboard's page";
    NoChoiceShown(player);
}

Picture OpenTheLoungeFromTheCellarsCupboard(Player& player) {
    auto walk = [&](const char* key, int milliseconds) {
        player.Hold(key, milliseconds);
        player.Wait(5);
    };
    // The cupboard's page closed by its back strip: he stands in the cupboard's area as he walked
    // in, facing the cupboard (heading 0), D to his west and A to his east.
    const Picture closed = ClickUntil(player, 400, 560, [](const Picture& p) { return !LocationShows(p, kCupboard); });
    if (LocationShows(closed, kCupboard)) {
        ADD_FAILURE() << "the cupboard's page stays";
        return closed;
    }
    // East, some 65 units, to the cellar's east wall, which is closed there; back along it,
    // some 130 units, to the cellar's north wall; and forwards along the east wall 70 units, to
    // the middle of its opening onto the shaft's lower landing, 16 units wide: the one stretch
    // that must end within a few units, walked on the cellar's one floor with no view to change.
    walk("A", 80 * 1000 / 14 + 3000);
    walk("Down", 140 * 1000 / 14 + 3000);
    walk("Up", 4960);
    // East through the opening across the landing to the shaft's outer wall, and forwards up the
    // outer ramp to the shaft's end on the ground storey's landing.
    walk("A", 6000);
    walk("Up", 14000);
    // West through the ground storey's opening onto the landing, some 75 units, to the lounge's
    // line (anywhere within 10 units of it will do), and there a quarter turn standing to face
    // east along the line: facing so the dining room's camera area leaves the lounge's page up
    // once it is opened (the area shows its views to him facing about north or south), and the
    // keys walk him on along the line as after OpenTheLounge.
    walk("D", 5400);
    walk("Left", 890);
    // To his left, north, into the lounge's area, whose view icon shows, and some 8 units on to
    // the middle of the line, where the action key opens the lounge's page.
    const auto viewIcon = [](const Picture& p) { return ActionIconShown(p) == "AICON_VIE"; };
    const Picture area = StepUntil(player, "A", viewIcon, 60);
    if (!viewIcon(area)) {
        ADD_FAILURE() << "the lounge's area: " << NameAt(area);
        return area;
    }
    walk("A", 550);
    Picture lounge;
    for (int tries = 0; tries < 10 && !LocationShows(lounge, "A01S02C02"); ++tries) {
        player.Press("Space", 2);
        lounge = player.Look(10);
        if (lounge.Empty()) break;
    }
    return lounge;
}

Picture ChooseFromTheBag(Player& player, int categories, int category, int row) {
    const Picture bag = OpenTheBag(player);
    if (MenuRows(bag) != categories) return {};
    player.Click(187, 100 + 22 * category);
    const Picture objects = player.Look(20);
    if (MenuRows(objects) <= row) return {};
    player.Click(187, 100 + 22 * row);
    return player.Look(20);
}

bool HoldFromTheBag(Player& player, int categories, int category, int row) {
    const Picture after = ChooseFromTheBag(player, categories, category, row);
    return !after.Empty() && MenuRows(after) == 0;
}

void TakeTheApplesAndTheButter(Player& player) {
    // The apples on the table, then the butter of the close-up page.
    Picture seen = ClickUntil(player, 165, 45, [](const Picture& p) { return PictureAt(p, 238, 483, "A01S02C02L01_04"); });
    EXPECT_TRUE(PictureAt(seen, 238, 483, "A01S02C02L01_04")) << "the apples are taken";
    NoChoiceShown(player);
    seen = ClickUntil(player, 45, 45, [](const Picture& p) { return LocationShows(p, "A01S02P06"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02P06")) << "the butter's page";
    seen = ClickUntil(player, 105, 45, [](const Picture& p) { return PictureAt(p, 207, 207, "A01S02P06L01_01"); });
    EXPECT_TRUE(PictureAt(seen, 207, 207, "A01S02P06L01_01")) << "the butter is taken";
    NoChoiceShown(player);
    // The back band twice: the lounge, then the dining room's view.
    seen = ClickUntil(player, 400, 560, [](const Picture& p) { return LocationShows(p, "A01S02C02"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02C02"));
    seen = ClickUntil(player, 400, 560, [](const Picture& p) { return LocationShows(p, "A01S02C01"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02C01")) << "the dining room";
}

Picture OpenTheWorktopFromTheLounge(Player& player, const char* key) {
    player.Send(std::string("key down ") + key);
    player.Send("sleep 1500");
    Picture worktop;
    for (int tries = 0; tries < 60 && !LocationShows(worktop, "A01S02P03"); ++tries) {
        player.Press("Space", 2);
        worktop = player.Look(2);
        if (worktop.Empty()) break;
    }
    player.Send(std::string("key up ") + key);
    return worktop;
}

void EmptyTheSideboardAndTakeTheDish(Player& player) {
    // The sideboard opened, its lower and upper compartments emptied (the lemon and the large
    // spoon; the mixing bowl goes to the table page), the oven opened and the empty dish taken.
    Picture seen = ClickUntil(player, 165, 45, [](const Picture& p) { return PictureAt(p, 324, 338, "A01S02P03L01"); });
    EXPECT_TRUE(PictureAt(seen, 324, 338, "A01S02P03L01")) << "the open sideboard";
    seen = ClickUntil(player, 285, 45, [](const Picture& p) { return PictureAt(p, 324, 344, "A01S02P03L04") && PictureAt(p, 520, 158, "A01S02P03L23"); });
    EXPECT_TRUE(PictureAt(seen, 324, 344, "A01S02P03L04")) << "the lower compartment emptied";
    EXPECT_TRUE(PictureAt(seen, 520, 158, "A01S02P03L23"));
    NoChoiceShown(player);
    seen = ClickUntil(player, 225, 45, [](const Picture& p) { return PictureAt(p, 326, 339, "A01S02P03L02"); });
    EXPECT_TRUE(PictureAt(seen, 326, 339, "A01S02P03L02")) << "both compartments emptied";
    EXPECT_TRUE(PictureAt(seen, 130, 181, "A01S02P03L05")) << "the empty filling bowl";
    seen = ClickUntil(player, 465, 45, [](const Picture& p) { return PictureAt(p, 0, 334, "A01S02P03L24"); });
    EXPECT_TRUE(PictureAt(seen, 0, 334, "A01S02P03L24")) << "the open oven with the dish";
    // Opening the oven closes the sideboard: in the frame that shows the oven open, the open
    // sideboard's picture is gone, and the page's background shows there again.
    EXPECT_FALSE(PictureAt(seen, 326, 339, "A01S02P03L02")) << "the sideboard closed";
    EXPECT_FALSE(PictureAt(seen, 324, 338, "A01S02P03L01")) << "the sideboard closed";
    seen = ClickUntil(player, 585, 45, [](const Picture& p) { return PictureAt(p, 382, 207, "A01S02P03L19"); });
    EXPECT_TRUE(PictureAt(seen, 382, 207, "A01S02P03L19")) << "the dish on the worktop";
    EXPECT_TRUE(PictureAt(seen, 0, 335, "A01S02P03L13")) << "the open oven, empty";
}

void TakeTheSugarsAndGreaseTheDish(Player& player, int categories, int butter) {
    // The table page: the mixing bowl and the dish are there; the two sugars are taken.
    Picture seen = ClickUntil(player, 105, 45, [](const Picture& p) { return LocationShows(p, "A01S02P04"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02P04")) << "the table page";
    EXPECT_TRUE(PictureAt(seen, 314, 293, "A01S02P04L01")) << "the mixing bowl";
    EXPECT_TRUE(PictureAt(seen, 61, 357, "A01S02P04L02")) << "the empty dish";
    ClickUntil(player, 165, 45, [](const Picture& p) { return MenuRows(p) > 0; });
    NoChoiceShown(player);
    ClickUntil(player, 105, 45, [](const Picture& p) { return MenuRows(p) > 0; });
    NoChoiceShown(player);
    // The butter, held from the bag, used on the dish greases it.
    ASSERT_TRUE(HoldFromTheBag(player, categories, 0, butter)) << "the butter is held";
    seen = ClickUntil(player, 285, 45, [](const Picture& p) { return PictureAt(p, 54, 357, "A01S02P04L03"); });
    EXPECT_TRUE(PictureAt(seen, 54, 357, "A01S02P04L03")) << "the greased dish";
}

void TakeTheStopperFromTheDrinksCabinet(Player& player) {
    Picture seen = ClickUntil(player, 225, 45, [](const Picture& p) { return LocationShows(p, "A01S02P01L01"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02P01L01")) << "the drinks cabinet's page";
    ClickUntil(player, 105, 45, [](const Picture& p) { return PictureAt(p, 584, 57, "A01S02P01L04_01"); });
    NoChoiceShown(player);
    seen = ClickUntil(player, 400, 560, [](const Picture& p) { return LocationShows(p, "A01S02C02"); });
    ASSERT_TRUE(LocationShows(seen, "A01S02C02")) << "back to the lounge";
    seen = ClickUntil(player, 400, 560, [](const Picture& p) { return !LocationShows(p, "A01S02C02"); });
    ASSERT_FALSE(LocationShows(seen, "A01S02C02")) << "back to the dining room's view";
    player.Send("move 600 300");
}

namespace {

bool HouseView(const Picture& p) { return NameAt(p).rfind("A01S", 0) == 0; }
bool EstateView(const Picture& p) { return NameAt(p).rfind("A02S", 0) == 0; }
// The town's views carry the names of its own locations and of the sound stage's outside.
bool TownView(const Picture& p) { return !p.Empty() && !EstateView(p) && !HouseView(p); }

// A key held long enough for a walk of that many units (about 14 a second), with room to spare
// for the slower builds, whose view changes are left out of the walk: a wall ends it.
void WalkToTheWall(Player& player, const char* key, int units) {
    player.Hold(key, units * 1000 / 14 + 3000 * Slowdown());
    player.Wait(5);
}

// From the foot of the grill door's way, facing north: east along the way's north wall (his
// heading, some 20 degrees west of north, holds him to it) out of its mouth a few dozen units
// into the motel's yard, some 70 units up the way from its mouth.
void WalkOutOfTheGrillDoorsWayIntoTheYard(Player& player) {
    player.Hold(kFacingNorth.east, 8000);
    player.Look(5);
}

}  // namespace

// Used for the town's long stretches, where no view changes on the way (a picture asked for comes
// within a minute or the program is taken for stopped).
Picture WalkFarToTheWall(Player& player, const char* key, int units) {
    int left = units * 1100 / 14 + 1000 * Slowdown();
    player.Send(std::string("key down ") + key);
    while (left > 0 && !player.Look(1).Empty()) {
        const int piece = std::min(left, 20000);
        player.Send("sleep " + std::to_string(piece));
        left -= piece;
    }
    player.Send(std::string("key up ") + key);
    return player.Look(5);
}

Picture WalkFromTheLoungeBackToTheFrontDoor(Player& player) {
    // About 40 units back along the line, a unit a step or more.
    const Picture door = StepUntil(player, "Down", OpenIconShows, 150);
    EXPECT_TRUE(OpenIconShows(door)) << "the front door's open icon: " << ActionIconShown(door);
    return door;
}

Picture LeaveTheManorByTheFrontDoor(Player& player) {
    player.Press("Space", 3);
    const Picture estate = player.LookUntil(EstateView, 1500, 10);
    EXPECT_TRUE(EstateView(estate)) << "a view of the estate: " << NameAt(estate);
    WaitUntilStill(player);
    return estate;
}

// The estate's way (the kit's street) runs north about 150 units from the house's ground storey
// to its far wall, 147 east along it and 110 south to the grill door's area, which lies within
// the way's east half.
Picture WalkRoundToTheGrillDoor(Player& player, const Compass& keys) {
    WalkToTheWall(player, keys.north, 160);
    WalkToTheWall(player, keys.east, 150);
    const Picture before = StepUntil(player, keys.south, OpenIconShows, 200);
    EXPECT_TRUE(OpenIconShows(before)) << "the open icon before the grill door: " << ActionIconShown(before);
    return before;
}

Picture WalkThroughTheGrillDoorIntoTheTown(Player& player, const Compass& keys) {
    // A dozen units south to the wall; from the doorway's line a few units east to the town's
    // side of the door, and a dozen more down its way.
    WalkToTheWall(player, keys.south, 20);
    const Picture town = StepUntil(player, keys.east, TownView, 200);
    EXPECT_TRUE(TownView(town)) << "a view of the town: " << NameAt(town);
    player.Hold(keys.east, 1000);
    WaitUntilStill(player);
    const Picture on = player.Look(20);
    EXPECT_TRUE(TownView(on)) << "still the town: " << NameAt(on);
    return on;
}

Picture WalkBackThroughTheGrillDoorIntoTheEstate(Player& player, const Compass& keys) {
    // Some 30 units west to the wall.
    WalkToTheWall(player, keys.west, 40);
    return player.Look(10);
}

Picture WalkRoundBackToTheFrontDoor(Player& player, const Compass& keys) {
    WalkToTheWall(player, keys.north, 120);
    WalkToTheWall(player, keys.west, 150);
    // South about 160 units, up the ramp onto the house's ground storey, to the closed door.
    WalkToTheWall(player, keys.south, 170);
    const Picture door = player.LookUntil(OpenIconShows, 100, 10);
    EXPECT_TRUE(OpenIconShows(door)) << "the front door's open icon: " << ActionIconShown(door);
    return door;
}

Picture EnterTheManorByTheFrontDoor(Player& player) {
    player.Press("Space", 3);
    // The door's sequence plays its turn, the hand's frames and the walk in by itself.
    const Picture house = player.LookUntil(HouseView, 3000, 10);
    EXPECT_TRUE(HouseView(house)) << "a view of the house: " << NameAt(house);
    return house;
}

// The town's way from the sets (the kit's) runs some 110 units north from the sets' west wall to
// its end wall, 175 west and 155 south down onto the stage's ground; the stage's ground reaches
// some 310 units south of its north wall. The hold south ends anywhere from 20 to 290 units into
// the ground, clear of the way's walls there and of the front door's panel.
Picture WalkTheTownFromTheSetsToTheStagesFrontDoor(Player& player) {
    const Compass& keys = kFacingNorth;
    WalkFarToTheWall(player, keys.west, 50);
    WalkFarToTheWall(player, keys.north, 120);
    WalkFarToTheWall(player, keys.west, 190);
    player.Hold(keys.south, 18000);
    player.Look(5);
    return WestAndNorthIntoTheStagesFrontDoorsArea(player, 70, 120);
}

Picture WalkTheTownFromTheStagesFrontDoorToTheGrillDoorsWay(Player& player) {
    const Compass& keys = kFacingNorth;
    // The icon shows as he comes into the door's area at its west end, a few units short of the
    // opening's middle.
    player.Hold(keys.east, 400);
    player.Wait(5);
    // Some 300 units north to the street's end wall, 910 west to the motel's yard's west wall and
    // 410 south to the way's bend.
    WalkFarToTheWall(player, keys.north, 310);
    WalkFarToTheWall(player, keys.west, 930);
    return WalkFarToTheWall(player, keys.south, 430);
}

// The stage's ground lies open to the town round its two doors' panels; its north wall's
// opening into the town's way from the sets lies between the way's two walls, which stand on 27
// units into the ground (the figure's body keeps some 4 units from a wall: the mouth leaves him
// some 8 units across). The way runs some 140 units north from the ground, 180 east and 70 south
// into the sets' north-west corner; the town's line back to the sets lies some 40 units farther
// south and runs from some 25 units east of the sets' west wall to some 130.
Picture WalkTheTownFromTheStagesBackDoorIntoTheSets(Player& player) {
    const Compass& keys = kFacingSouth;
    const auto held = [&](const char* key, int milliseconds) {
        player.Hold(key, milliseconds);
        player.Wait(5);
    };
    // Some 60 units east, 305 north and, should the walk north have drifted off the east wall,
    // into the corner.
    WalkFarToTheWall(player, keys.east, 66);
    WalkFarToTheWall(player, keys.north, 310);
    WalkFarToTheWall(player, keys.east, 10);
    // Along the north wall to the outer side of the way's east wall, some 20 units; 30 south
    // clears the walls' ends, and 12 west takes him onto the mouth's middle.
    WalkFarToTheWall(player, keys.west, 24);
    held(keys.south, 2140);
    held(keys.west, 860);
    // Some 170 units up the way and 175 along it.
    WalkFarToTheWall(player, keys.north, 175);
    WalkFarToTheWall(player, keys.east, 180);
    // Some 100 units south out of the way into the sets' corner, and 60 east to the line's
    // middle.
    held(keys.south, 6900);
    held(keys.east, 4300);
    const auto sets = [](const Picture& p) { return NameAt(p).rfind("A04", 0) == 0; };
    const Picture across = StepUntil(player, keys.south, sets, 400);
    EXPECT_TRUE(sets(across)) << "a view of the sets across the town's line, not " << NameAt(across);
    EXPECT_TRUE(StepOnAcrossTheLines(player, keys.south, sets)) << "the sets' views hold";
    return player.Look(5);
}

Picture WalkDownTheGrillDoorsWayToItsFoot(Player& player) {
    const Compass& keys = kFacingNorth;
    // Some 390 units down to the way's mouth in the yard's west wall; anywhere from a few to 200
    // units into the yard will do. Its north wall ends at the yard's wall, its south wall runs on
    // 16 units into the yard: 20 north clears the mouth, a hundred or less west, 25 south.
    player.Hold(keys.east, 34000);
    player.Look(5);
    player.Hold(keys.north, 1500);
    player.Look(5);
    WalkFarToTheWall(player, keys.west, 220);
    return WalkFarToTheWall(player, keys.south, 40);
}

Picture WalkFromTheGrillDoorsWayToTheShedDoor(Player& player) {
    const Compass& keys = kFacingNorth;
    // The estate's front door leaves him facing some 20 degrees west of north, which every wall
    // of the way takes up: walked east, he drifts north as much as a third of the way, walked
    // north, west, and walked south, east. The foot of the way lies some 70 units up it from its
    // mouth in the yard's west wall: along the way's north wall out of the mouth into the yard,
    // and north until the yard's west wall holds him and along it, some 150 units. The guide
    // stands from the door's panel, some 95 units north of the mouth, to nearly 400 north of it,
    // some 400 units east across the yard: the walk east meets it some 130 units farther north
    // and slides a little on along it; south from there the walk keeps to the guide down to the
    // door's panel, into the corner the two make, in the door's area.
    WalkOutOfTheGrillDoorsWayIntoTheYard(player);
    player.Hold(keys.north, 11000);
    player.Look(5);
    WalkFarToTheWall(player, keys.east, 420);
    Picture door = WalkFarToTheWall(player, keys.south, 260);
    // Should he stand against the panel short of the door's area, east along it until the open
    // icon shows.
    if (!OpenIconShows(door)) door = StepUntil(player, keys.east, OpenIconShows, 40);
    door = player.LookUntil(OpenIconShows, 100, 10);
    EXPECT_TRUE(OpenIconShows(door)) << "the shed door's open icon, not " << ActionIconShown(door) << " in " << NameAt(door);
    return door;
}

Picture WalkUpTheGrillDoorsWayIntoTheEstate(Player& player) {
    // Some 410 units up the way to the line, and a dozen on through the door.
    WalkFarToTheWall(player, kFacingNorth.west, 410);
    return WalkBackThroughTheGrillDoorIntoTheEstate(player, kFacingNorth);
}

Picture WalkFromTheGrillDoorsWayToTheStreetPastTheStage(Player& player) {
    const Compass& keys = kFacingNorth;
    // Out of the way's mouth as the walk to the shed door goes; then some 400 units north to the
    // yard's north wall and 530 east along it until the end of the street's north wall, 5 units
    // south of the yard's, holds him.
    WalkOutOfTheGrillDoorsWayIntoTheYard(player);
    WalkFarToTheWall(player, keys.north, 420);
    return WalkFarToTheWall(player, keys.east, 560);
}

Picture WalkTheStreetPastTheStageToItsFrontDoor(Player& player) {
    const Compass& keys = kFacingNorth;
    // His middle comes inside the street 5 to 13 units south of where he stands: some 9 units
    // sideways. Then some 380 units east to the street's end and 300 south to the door's area
    // at its foot: the drift east that his heading gives keeps him by the street's east wall,
    // within the area's reach.
    player.Hold(keys.south, 650);
    player.Wait(5);
    WalkFarToTheWall(player, keys.east, 390);
    player.Send(std::string("key down ") + keys.south);
    const Picture door = player.LookUntil([](const Picture& p) { return p.Empty() || OpenIconShows(p); }, 2000 * Slowdown(), 10);
    player.Send(std::string("key up ") + keys.south);
    EXPECT_TRUE(OpenIconShows(door)) << "the stage's front door's open icon, not " << ActionIconShown(door) << " in " << NameAt(door);
    return door;
}

namespace {

// After the click on "Save game": the click on the first slot, which takes that row's place in
// the menu it opens, and a wait until the game has written the slot's file (whether it came).
// While no save came and a menu still shows, the click is made again every hundred frames: on a
// loaded machine a click can come before the menu it was meant for is up (a click too many saves
// the slot once more).
bool ClickTheFirstSlot(Player& player, const fs::path& file) {
    player.Click(187, 120);
    for (int tries = 1; tries <= 40 && !fs::exists(file); ++tries) {
        const Picture seen = player.Look(10);
        if (seen.Empty()) break;
        if (tries % 10 == 0 && MenuRows(seen) > 0) player.Click(187, 120);
    }
    return fs::exists(file);
}

}  // namespace

std::string SaveThroughMenu(Player& player) {
    const fs::path file = player.folder / "DATA" / "SAVE" / "save1.vsv";
    std::error_code ec;
    fs::remove(file, ec);
    // The menu's rows of text start at (150, 90): "Save game" is the second row, and the first
    // slot takes its place in the next menu. The right button is pressed away from the rows.
    // While the bag holds something the right button opens it: Left goes round the menus to the
    // game menu (the telephone is passed over where it cannot be used), the one of five rows or
    // more. A page, or the end of a change of space, may take a moment longer to put the bag or
    // the menu up, or close it again: a press that came while neither could open is made again,
    // and so is the whole way to the slot once when no save came.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Picture menu;
        for (int tries = 0; tries < 3 && MenuRows(menu) == 0; ++tries) {
            player.Click(60, 500, "right");
            menu = player.LookUntil([](const Picture& p) { return MenuRows(p) > 0; }, 100);
            if (menu.Empty()) return {};
        }
        for (int tries = 0; tries < 4 && MenuRows(menu) > 0 && MenuRows(menu) < 5; ++tries) {
            player.Press("Left", 2);
            menu = player.Look(20);
        }
        player.Click(187, 120);
        player.Wait(20);
        if (ClickTheFirstSlot(player, file)) break;
    }
    return WholeFile(file);
}

std::string SaveThroughTheBag(Player& player) {
    const fs::path file = player.folder / "DATA" / "SAVE" / "save1.vsv";
    std::error_code ec;
    fs::remove(file, ec);
    const Picture before = player.Look(1);
    player.Click(60, 500, "right");
    const Picture bag = player.LookUntil([&](const Picture& p) { return Differing(p, before, 140, 80, 400, 240) > 100; }, 100);
    EXPECT_GT(Differing(bag, before, 140, 80, 400, 240), 100) << "the bag opened";
    player.Press("Left");
    player.Wait(10);
    player.Press("Left");
    player.Wait(10);
    // The pointer is brought over "Save game" first, then clicked there and on the first slot.
    player.Send("move 187 120");
    player.Wait(20);
    player.Click(187, 120);
    player.Wait(30);
    ClickTheFirstSlot(player, file);
    return WholeFile(file);
}

bool BagHolds(const std::string& save, int object) {
    const auto word = [&](size_t at) {
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = v << 8 | uint8_t(save[at + size_t(k)]);
        return int32_t(v);
    };
    for (size_t at = 0; at + 4 <= save.size(); ++at) {
        const int32_t n = word(at);
        if (n < 1 || n > 20 || at + 4 * size_t(n + 2) > save.size()) continue;
        bool bag = true, holds = false;
        for (int32_t i = 0; i < n && bag; ++i) {
            const int32_t id = word(at + 4 * size_t(i + 1));
            bag = id >= 5000 && id < 6000;
            holds = holds || id == object;
        }
        if (bag && holds) return true;
    }
    return false;
}

namespace {

uint32_t Word(const std::string& d, size_t at) {
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8 | uint32_t(uint8_t(d[at + 2])) << 16 |
           uint32_t(uint8_t(d[at + 3])) << 24;
}

// A group of the variable section at `at`: a count, then records of `words` words whose first
// is the id, the second the value (below `valueLimit` when it is not 0) and the last the zone
// that defined it. The offset after the group, 0 when none is there.
size_t Group(const std::string& d, size_t at, int words, uint64_t valueLimit, std::map<int, int>* out) {
    constexpr uint32_t kMostRecords = 100000, kZones = 64;
    if (at + 4 > d.size()) return 0;
    const uint32_t count = Word(d, at);
    const size_t size = size_t(words) * 4;
    if (count > kMostRecords || at + 4 + size * count > d.size()) return 0;
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t r = at + 4 + size * i;
        const uint32_t id = Word(d, r), value = Word(d, r + 4), zone = Word(d, r + size - 4);
        if (zone >= kZones || (valueLimit && value >= valueLimit) || !ids.insert(id).second) return 0;
    }
    if (out)
        for (uint32_t i = 0; i < count; ++i) {
            const size_t r = at + 4 + size * i;
            (*out)[int(Word(d, r))] = int(Word(d, r + 4));
        }
    return at + 4 + size * count;
}

}  // namespace

StoryVariables ReadStoryVariables(const std::string& save) {
    // Bytes, words and double words have three words a record, floats too; a section is only
    // taken when all four groups follow each other and the bytes are many (the story defines
    // hundreds).
    constexpr uint32_t kFewestBytes = 50;
    for (size_t at = 0; at + 16 <= save.size(); ++at) {
        if (Word(save, at) < kFewestBytes) continue;
        const size_t words = Group(save, at, 3, 256, nullptr);
        const size_t doubleWords = words ? Group(save, words, 3, 65536, nullptr) : 0;
        const size_t floats = doubleWords ? Group(save, doubleWords, 3, 0, nullptr) : 0;
        if (!floats || !Group(save, floats, 3, 0, nullptr)) continue;
        StoryVariables v;
        Group(save, at, 3, 256, &v.bytes);
        Group(save, words, 3, 65536, &v.words);
        Group(save, doubleWords, 3, 0, &v.doubleWords);
        return v;
    }
    return {};
}

int MenuRows(const Picture& p) {
    // The strip's cream (236, 228, 204), and its blends at the edges, has red a little above
    // green: the lit tops of the kit's yellow figures come as pale as the cream but with red and
    // green alike (255, 255, 211), and a figure standing behind the panel must not count as rows.
    // A strip is wider than a lit edge is long, too: a row counts where several cream pixels run
    // side by side.
    auto strip = [](uint32_t c) {
        const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
        return r >= 0xE0 && g >= 0xD8 && b >= 0xC0 && b <= 0xD8 && r - g >= 4 && r - g <= 14;
    };
    constexpr int kRun = 4;  // samples, two pixels apart
    int rows = 0;
    for (int k = 0; k < 14 && p.width >= 460 && p.height >= 420; ++k) {
        bool shown = false;
        for (int y = 90 + 22 * k; y < 110 + 22 * k && !shown; y += 2) {
            int run = 0;
            for (int x = 150; x < 460 && !shown; x += 2) {
                run = strip(p.At(x, y)) ? run + 1 : 0;
                shown = run >= kRun;
            }
        }
        rows += shown;
    }
    return rows;
}

Picture OpenTheBag(Player& player, int tries) {
    Picture bag;
    for (int t = 0; t < tries && MenuRows(bag) == 0; ++t) {
        player.Click(60, 500, "right");
        bag = player.Look(20);
    }
    return bag;
}

bool PictureAt(const Picture& p, int x, int y, const std::string& name) {
    if (p.Empty()) return false;
    for (int scale : {2, 1})
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (NameAt(p, x + dx, y + dy, scale) == name) return true;
    return false;
}

bool LocationShows(const Picture& p, const std::string& name) {
    constexpr int kCell = 4 * 4;  // a letter of a full-screen background's name
    return !p.Empty() && name.size() > 3 && NameAt(p, 3 * kCell) == name.substr(3);
}

bool NameBegins(const Picture& p, const std::string& prefixes) {
    if (p.Empty()) return false;
    const std::string name = NameAt(p);
    for (size_t from = 0;;) {
        const size_t bar = prefixes.find('|', from);
        const std::string prefix = prefixes.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (!prefix.empty() && name.rfind(prefix, 0) == 0) return true;
        if (bar == std::string::npos) return false;
        from = bar + 1;
    }
}

bool TownsView(const Picture& p) { return NameBegins(p, kTownsViews); }

Picture ClickUntil(Player& player, int x, int y, const std::function<bool(const Picture&)>& wanted) {
    player.Click(x, y);
    return player.LookUntil(wanted, 300 * Slowdown(), 5);
}

Picture FirstViewOf(Player& player, const char* prefix) {
    player.LookUntil([&](const Picture& p) { return p.Empty() || NameAt(p).rfind(prefix, 0) == 0; }, 1500);
    return player.Look(60);
}

Picture StepUntil(Player& player, const char* key, const std::function<bool(const Picture&)>& wanted, int steps) {
    Picture p;
    for (int i = 0; i < steps; ++i) {
        player.Hold(key, 100);
        p = player.Look(5);
        if (p.Empty() || wanted(p)) break;
    }
    return p;
}

bool StepOnUntilItHolds(Player& player, const char* key, const std::function<bool(const Picture&)>& wanted, int steps) {
    const auto holds = [&] {
        for (int looks = 0; looks < 10; ++looks)
            if (!wanted(player.Look(3))) return false;
        return true;
    };
    bool held = holds();
    for (int step = 0; step < steps && !held; ++step) player.Hold(key, 100), held = holds();
    return held;
}

bool StepOnAcrossTheLines(Player& player, const char* key, const std::function<bool(const Picture&)>& wanted) {
    // Walking in both lines, each frame or two hands him over: steps on, the key held while five
    // pictures are looked at, every third frame (an odd count, as above), until each shows what
    // is wanted (he has left the nearer line's reach by a few units).
    for (int step = 0; step < 40; ++step) {
        player.Send(std::string("key down ") + key);
        bool all = true;
        for (int looks = 0; looks < 5 && all; ++looks) all = wanted(player.Look(3));
        player.Send(std::string("key up ") + key);
        if (all) break;
    }
    return StepOnUntilItHolds(player, key, wanted);
}

void NoChoiceShown(Player& player) {
    player.Send("move 600 400");
    player.LookUntil([](const Picture& p) { return MenuRows(p) == 0; }, 600 * Slowdown(), 10);
}

bool NewObjectsLineLetGoBy(Player& player) {
    player.Send("move 600 400");
    const Picture line = player.LookUntil([](const Picture& p) { return p.Empty() || MenuRows(p) > 0; }, 300 * Slowdown(), 2);
    if (MenuRows(line) == 0) return false;
    int without = 0;
    player.LookUntil(
        [&](const Picture& p) {
            without = MenuRows(p) == 0 ? without + 1 : 0;
            return p.Empty() || without >= 5;
        },
        900 * Slowdown(), 5);
    return true;
}

int NameCornerDiffers(const Picture& a, const Picture& b) { return Differing(a, b, 0, 0, 200, 24); }

std::string NameAt(const Picture& p, int left, int top, int scale) {
    using kit::kGlyphs;  // the font the kit draws the names with
    // The names are yellow (in a fade, darker yellow): red and green well above blue.
    const auto lit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) return false;
        const uint32_t c = p.At(x, y);
        const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
        return r > 0x50 && g > 0x40 && b * 10 < g * 7;
    };
    std::string name;
    for (int x = left + 4;; x += 4 * scale) {
        uint16_t bits = 0;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                bits = uint16_t(bits << 1 | (lit(x + col * scale + scale / 2, top + 4 + row * scale + scale / 2) ? 1 : 0));
        const auto g = std::find_if(std::begin(kGlyphs), std::end(kGlyphs), [&](const auto& k) { return k.bits == bits; });
        if (bits == 0 || g == std::end(kGlyphs)) return name;
        name += g->c;
    }
}

int LitGreyPixels(const Picture& p) {
    // Below the name and inside the frame's light border, which every placeholder picture has.
    constexpr int kTop = 40, kBorder = 3;
    int lit = 0;
    for (int y = kTop; y < p.height - kBorder; ++y)
        for (int x = kBorder; x < p.width - kBorder; ++x) {
            const uint32_t c = p.At(x, y);
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            lit += r > 0x50 && g > 0x50 && b > 0x50 && std::abs(r - g) < 0x20 && std::abs(g - b) < 0x20;
        }
    return lit;
}

int OffBackgroundPixels(const Picture& p) {
    constexpr int kTop = 40, kBorder = 3, kClearly = 0x18;
    std::map<uint32_t, int> counts;
    for (int y = kTop; y < p.height - kBorder; ++y)
        for (int x = kBorder; x < p.width - kBorder; ++x) ++counts[p.At(x, y) & 0xFFFFFF];
    if (counts.empty()) return 0;
    const uint32_t ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    int figure = 0;
    for (const auto& [c, n] : counts) {
        bool differs = false;
        for (int shift : {0, 8, 16}) differs = differs || std::abs(int(c >> shift & 0xFF) - int(ground >> shift & 0xFF)) > kClearly;
        if (differs) figure += n;
    }
    return figure;
}

namespace {
uint32_t SaveWord(const std::string& d, size_t at) {
    return uint32_t(uint8_t(d[at])) | uint32_t(uint8_t(d[at + 1])) << 8 | uint32_t(uint8_t(d[at + 2])) << 16 |
           uint32_t(uint8_t(d[at + 3])) << 24;
}

}  // namespace

// The story space a saved game is in: after the file's head (its tag, the program's size and
// time, the chapter) come the sounds (the volume, a count of records of three words, a count of
// playing ones of two), the timers (a count of records of four words) and the 44 bytes of state
// words; then the game's record begins with the active space's id. -1 when the file is too
// short for that or a count is out of bounds.
int ActiveSpace(const std::string& save) {
    constexpr uint32_t kMostRecords = 100000;
    size_t at = 24 + 4;  // the head, the volume
    const size_t records[3] = {12, 8, 16};
    for (size_t size : records) {
        if (at + 4 > save.size()) return -1;
        const uint32_t count = SaveWord(save, at);
        if (count > kMostRecords) return -1;
        at += 4 + size * count;
    }
    at += 44;
    return at + 4 <= save.size() ? int(SaveWord(save, at)) : -1;
}

// The 3D instances are the file's last section: a version (1), a count of at most 48, then each
// instance's id, its record's length and the record, the last one ending the file. A character's
// record (kind 4) holds its placement (41 bytes), its model's state (19), its own (6) and a byte
// that tells whether a mover follows: the object id (5001 the player's), the mover's kind, its
// position (x, y, z) and its heading.
std::optional<Placement> PlayersPlacement(const std::string& save) {
    constexpr uint32_t kMostInstances = 48, kPlayersObject = 5001;
    constexpr size_t kMover = 41 + 19 + 6, kPosition = kMover + 1 + 4 + 4, kHeading = kPosition + 12;
    const auto real = [&](size_t at) {
        const uint32_t bits = SaveWord(save, at);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return double(f);
    };
    for (size_t at = save.size() >= 8 ? save.size() - 8 : 0; at > 0; --at) {
        if (SaveWord(save, at) != 1) continue;
        const uint32_t count = SaveWord(save, at + 4);
        if (count == 0 || count > kMostInstances) continue;
        std::vector<std::pair<size_t, size_t>> records;
        size_t r = at + 8;
        for (uint32_t i = 0; i < count && r + 8 <= save.size(); ++i) {
            const size_t length = SaveWord(save, r + 4);
            if (length > save.size() - r - 8) break;
            records.push_back({r + 8, length});
            r += 8 + length;
        }
        if (records.size() != count || r != save.size()) continue;
        for (const auto& [record, length] : records) {
            if (length < kHeading + 4 || SaveWord(save, record) != 4 || save[record + kMover] != 1) continue;
            if (SaveWord(save, record + kMover + 1) != kPlayersObject) continue;
            const Placement placed{real(record + kPosition), real(record + kPosition + 4), real(record + kPosition + 8),
                                   real(record + kHeading)};
            if (std::isfinite(placed.x) && std::isfinite(placed.y) && std::isfinite(placed.z) && std::isfinite(placed.heading))
                return placed;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> PlayersHeading(const std::string& save) {
    const std::optional<Placement> at = PlayersPlacement(save);
    return at ? std::optional<double>(at->heading) : std::nullopt;
}

double HeadingTowards(const Placement& from, double x, double z) {
    return std::atan2(from.x - x, z - from.z) * 180 / std::numbers::pi;
}


}  // namespace e2e

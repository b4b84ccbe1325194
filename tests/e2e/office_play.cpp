#include "e2e/office_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/figures.h"

namespace e2e::office {

bool Named(const Picture& p, const std::string& name) { return !p.Empty() && NameAt(p) == name; }

namespace {

bool Begins(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool InSpace(const Picture& p, const std::string& letters) { return !p.Empty() && Begins(NameAt(p), letters); }

// A walk's speed: 14 units a second.
constexpr double kWalkPerMs = 0.014;

// Where he stands and his heading, read from a save through the game menu: inside the office his
// figure is too near its views' cameras (or seen too briefly) to be placed by the pictures, and
// the walk in leaves him where and facing as he came at the entrance door.
std::optional<Placement> WhereHeStands(Player& player) {
    const std::optional<Placement> at = PlayersPlacement(SaveThroughMenu(player));
    EXPECT_TRUE(at.has_value()) << "his place in a save";
    player.Wait(20);
    return at;
}

// Walks him from where he stands straight to the place (x, z) on the floor: a turn to face it and
// the key held for the time the way takes (a frame more or less on a loaded machine is a unit or
// so).
void WalkTo(Player& player, const std::optional<Placement>& at, double x, double z) {
    if (!at) return;
    TurnBy(player, std::remainder(HeadingTowards(*at, x, z) - at->heading, 360.0));
    player.Hold("Up", int(std::lround(std::hypot(x - at->x, z - at->z) / kWalkPerMs)));
    player.Wait(5);
}

// Presses the action key where he stands until the picture shows what the area's action does
// (or a few tries failed).
Picture ActUntil(Player& player, const std::function<bool(const Picture&)>& done) {
    Picture seen;
    for (int tries = 0; tries < 3 && !done(seen); ++tries) {
        player.Press("Space", 3);
        seen = player.LookUntil(done, 300, 5);
    }
    return seen;
}

// Walking on with the action key pressed now and then, until the picture shows what the area's
// action does (the walk the rules take over ignores the keys until it ends).
Picture WalkActingUntil(Player& player, const std::function<bool(const Picture&)>& done) {
    player.Send("key down Up");
    const Picture p = player.LookUntil([&](const Picture& q) {
        if (done(q)) return true;
        player.Press("Space", 3);
        return false;
    }, 3000, 8);
    player.Send("key up Up");
    return p;
}

// The end of a walk the rules make: the figure stands (the middle of its pixels stays put from
// picture to picture).
bool Standing(Player& player) {
    double x = -1, y = -1;
    int still = 0;
    player.LookUntil([&](const Picture& p) {
        const auto [nx, ny] = FiguresMiddle(p, 40, 3);
        still = nx == x && ny == y ? still + 1 : 0;
        x = nx, y = ny;
        return still >= 3;
    }, 3000, 5);
    return still >= 3;
}

// The body, ahead as the walk into the back room leaves him: the action key opens its close-up
// page, seen through the lens that follows the pointer.
void Body(Player& player, Picture& page) {
    const auto room = [](const Picture& p) { return Named(p, "A09S02C01"); };
    const Picture lens = WalkActingUntil(player, [&](const Picture& p) { return !p.Empty() && !room(p); });
    ASSERT_FALSE(room(lens)) << "the body's close-up";
    player.Send("move 500 380");
    page = player.LookUntil([](const Picture& p) { return Named(p, "A09S02P01L01"); }, 600, 5);
    ASSERT_EQ(NameAt(page), "A09S02P01L01") << "the body's close-up page";
}

// On the office's floor (x east, z north): the middle of the screen's area, and a place in the
// back room's door's area a few units south of the door and west of the screen's area.
constexpr double kScreensArea[2] = {418.8, -70.3}, kBackRoomsDoor[2] = {406, -68};

void Walk(Player& player, bool lowerTheScreen, Picture& page) {
    const auto named = [](const std::string& name) { return [name](const Picture& p) { return Named(p, name); }; };
    ASSERT_TRUE(named("A09S00C01")(player.LookUntil(named("A09S00C01"), 600))) << "outside the office";

    // The entrance door, ahead: he turns to it, works the handle, the door opens (its picture in
    // the view outside) and he walks in; the office's view follows.
    const Picture door = WalkActingUntil(player, [&](const Picture& p) { return Begins(NameAt(p, 416, 264, 2), "A09S00C01S01"); });
    ASSERT_TRUE(Begins(NameAt(door, 416, 264, 2), "A09S00C01S01")) << "the entrance door opens, seen from outside";
    const Picture office = player.LookUntil(named("A09S01C02"), 3000, 5);
    ASSERT_EQ(NameAt(office), "A09S01C02") << "the office's view behind the door";
    EXPECT_GT(LitGreyPixels(office), 30) << "the player in it";
    ASSERT_TRUE(Standing(player)) << "the walk in ends";

    // The walk in ends some 24 units south of the back room's door (by the entrance door's area,
    // whose action would walk him out again), where and facing as he came at the entrance door.
    std::optional<Placement> at = WhereHeStands(player);
    if (lowerTheScreen) {
        // The projection screen, ahead and to the right: he walks into its area (the office's
        // third view), looks it over by the action key, and it comes down (its lowered picture in
        // that view).
        WalkTo(player, at, kScreensArea[0], kScreensArea[1]);
        EXPECT_EQ(NameAt(player.Look(2)), "A09S01C03") << "the office's third view";
        const auto screenDown = [](const Picture& p) { return Begins(NameAt(p, 532, 63, 2), "A09S01C03L01"); };
        const Picture screen = ActUntil(player, screenDown);
        ASSERT_TRUE(screenDown(screen)) << "the screen lowered";
        EXPECT_EQ(NameAt(screen), "A09S01C03");
        ASSERT_TRUE(Standing(player)) << "the end of his look at it";
        at = WhereHeStands(player);
    }

    // The back room's door, west of the screen: he walks into its area (the office's first view,
    // the door's open icon), clear of the screen's beside it (whose action key would have him look
    // the screen over instead), and the action key there walks him through into the back room,
    // whose first view the walk's rules end in (the area inside the door shows the room's third
    // view as he comes into it).
    WalkTo(player, at, kBackRoomsDoor[0], kBackRoomsDoor[1]);
    const Picture atDoor = player.LookUntil([&](const Picture& p) { return named("A09S01C01")(p) && ActionIconShown(p) == "AICON_OPE"; }, 60, 2);
    ASSERT_EQ(ActionIconShown(atDoor), "AICON_OPE") << "the back room's door's open icon in " << NameAt(atDoor);
    EXPECT_EQ(NameAt(atDoor), "A09S01C01") << "the office's first view, by the back room's door";
    const Picture backRoom = ActUntil(player, named("A09S02C01"));
    ASSERT_EQ(NameAt(backRoom), "A09S02C01") << "the back room behind the door";
    ASSERT_TRUE(Standing(player)) << "the walk in ends";
    Body(player, page);
}

}  // namespace

Picture WalkFromTheEntranceDoorToTheBodysPage(Player& player, bool lowerTheScreen) {
    Picture page;
    Walk(player, lowerTheScreen, page);
    return page;
}

namespace {

// A place on the sets' ground (x east, z north); a way across it is an angle from east towards
// north, in degrees.
struct Ground {
    double x = 0, z = 0;
};
constexpr double kSetsGround = 118;
constexpr double kPi = 3.14159265358979;

// Where the view the picture names shows his feet on the sets' ground, through that view's own
// camera: the tallest filled figure, when the view is one of the space's.
std::optional<Ground> OnTheSetsGround(const Picture& p, const std::map<std::string, Camera>& cameras) {
    if (p.Empty()) return std::nullopt;
    std::string view = NameAt(p);
    for (char& c : view) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto camera = cameras.find(view);
    if (camera == cameras.end()) return std::nullopt;
    std::optional<Spot> tallest;
    for (const Spot& s : Figures(p))
        if (s.filled && (!tallest || s.height > tallest->height)) tallest = s;
    if (!tallest) return std::nullopt;
    const auto [x, z] = Unproject(camera->second, tallest->x, tallest->bottom + 0.5, kSetsGround);
    return Ground{x, z};
}

// Holds the key, a look every quarter second, until the views show him where `there` asks or the
// time is up: where they showed him on the way (a place far from the one before it is another
// figure, or a view drawn from elsewhere).
std::vector<Ground> WalkSeen(Player& player, const std::string& key, const std::function<bool(Ground)>& there, int ms,
                             const std::map<std::string, Camera>& cameras) {
    std::vector<Ground> seen;
    player.Send("key down " + key);
    for (int held = 0; held < ms && (seen.empty() || !there(seen.back())); held += 250) {
        player.Send("sleep 250");
        const std::optional<Ground> at = OnTheSetsGround(player.Look(0), cameras);
        if (at && (seen.empty() || std::hypot(at->x - seen.back().x, at->z - seen.back().z) < 20)) seen.push_back(*at);
    }
    player.Send("key up " + key);
    player.Wait(2);
    return seen;
}

// The way the places lead, from the middle of their first half to that of their second; none
// for fewer than four.
std::optional<double> Way(const std::vector<Ground>& seen) {
    if (seen.size() < 4) return std::nullopt;
    const size_t half = seen.size() / 2;
    Ground a, b;
    for (size_t i = 0; i < half; ++i) a.x += seen[i].x / half, a.z += seen[i].z / half;
    for (size_t i = half; i < 2 * half; ++i) b.x += seen[i].x / half, b.z += seen[i].z / half;
    if (std::hypot(b.x - a.x, b.z - a.z) < 8) return std::nullopt;
    return std::atan2(b.z - a.z, b.x - a.x) * 180 / kPi;
}

// Turns him from the way the forward key walked him to the way wanted (a turn to his right
// takes his way from east towards north).
void Face(Player& player, double walked, double wanted) { TurnBy(player, std::fmod(wanted - walked + 540, 360) - 180); }

}  // namespace

void WalkFromTheSetsEastDoorToTheEntranceDoor(Player& player) {
    // The heading the door's walk leaves him at depends on where in the door's area he stood:
    // each stretch is walked until the views show him at its end, and his heading is read from
    // the way they show him walking and set west again (west is 180 degrees; a sidestep to his
    // right walks him 90 degrees on from his heading). West of the sets' view south-east of the
    // office he is not seen: the rest of the way west is walked by time, 14 units a second.
    const std::map<std::string, Camera> cameras = ReadCameras(player.folder / "DATA" / "04" / "04_camera.A3D");
    constexpr double kWest = 180, kSouthOfTheOffice = -206, kBelowTheEntrance = 400;
    const auto west = [](double x) { return [x](Ground g) { return g.x <= x; }; };
    player.Hold("Right", 215);
    const std::vector<Ground> off = WalkSeen(player, "Up", west(605), 2500, cameras);
    if (const std::optional<double> way = Way(off)) Face(player, *way, kWest);
    const std::vector<Ground> along = WalkSeen(player, "Up", west(547), 6000, cameras);
    ASSERT_FALSE(along.empty()) << "seen west of the door";
    const std::vector<Ground> south = WalkSeen(player, "D", [&](Ground g) { return g.z <= kSouthOfTheOffice; }, 9000, cameras);
    ASSERT_TRUE(!south.empty() && south.back().z <= kSouthOfTheOffice + 4) << "seen south of the office";
    if (const std::optional<double> way = Way(south)) Face(player, *way - 90, kWest);
    const std::vector<Ground> on = WalkSeen(player, "Up", west(490), 5000, cameras);
    ASSERT_FALSE(on.empty()) << "seen on the line south of the office";
    if (const std::optional<double> way = Way(on)) Face(player, *way, kWest);
    if (on.back().x > kBelowTheEntrance) player.Hold("Up", int((on.back().x - kBelowTheEntrance) / kWalkPerMs));
    ASSERT_TRUE(InSpace(player.Look(2), "A04")) << "still in the sets, south of the office";
    player.Send("key down A");
    const Picture office = player.LookUntil([](const Picture& p) { return p.Empty() || InSpace(p, "A09"); }, 1500, 2);
    player.Send("key up A");
    ASSERT_TRUE(Named(office, "A09S00C01")) << "outside the office's entrance door, not " << NameAt(office);
    // Once the space's entry pause is over, a quarter turn from west to north.
    player.Wait(60);
    player.Hold("Left", 900);
}

bool HoldFromTheBag(Player& player, const std::string& icon) {
    // The rows of the bag's lists start at (150, 90), one every 22 pixels; the icon of the row under
    // the pointer shows at the row's left, from (106, 91).
    const int categories = MenuRows(OpenTheBag(player));
    for (int k = 0; k < categories; ++k) {
        if (k > 0 && MenuRows(OpenTheBag(player)) != categories) return false;
        player.Click(187, 100 + 22 * k);
        const int rows = MenuRows(player.Look(20));
        for (int r = 0; r < rows; ++r) {
            player.Send("move 187 " + std::to_string(100 + 22 * r));
            if (PictureAt(player.Look(10), 106, 91 + 22 * r, icon)) {
                player.Click(187, 100 + 22 * r);
                return true;
            }
        }
        // The list closed again without a choice.
        player.Click(60, 500, "right");
        player.LookUntil([](const Picture& p) { return MenuRows(p) == 0; }, 60);
    }
    return false;
}

}  // namespace e2e::office

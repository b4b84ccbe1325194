// Space 4, the sets with the crane, played by input: the program enters the sets the way the
// chapter's calls do for the crane scene, the player's figure is found in the view over the sets
// by the arrow that walks it, and what the rules do with it is read from the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/figures.h"
#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using SpaceByInputTest = e2e::KitFolderTest;

using e2e::Camera;
using e2e::Figures;
using e2e::ReadCameras;
using e2e::Spot;
using e2e::Unproject;

// The figure nearest to a spot of the picture, when one is within the distance (a figure fills
// much of its box; the kit's chests and overlay outlines are passed over by distance and fill).
std::optional<Spot> FigureNear(const e2e::Picture& p, Spot near, double within) {
    std::optional<Spot> best;
    double bestDistance = within;
    for (const Spot& s : Figures(p)) {
        if (!s.filled) continue;
        const double d = std::hypot(s.x - near.x, s.y - near.y);
        if (d < bestDistance) best = s, bestDistance = d;
    }
    return best;
}

// Whether the location's name shows in full light (not in a fade).
bool NameLit(const e2e::Picture& p) {
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x) {
            const uint32_t c = p.At(x, y);
            if ((c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) > 0xC0 && (c & 0xFF) < 0x80) return true;
        }
    return false;
}

// The sets' view over the yard in full light, not the first location nor a chapter page (whose
// figure fills the picture): small figures on the background.
bool SetsShow(const e2e::Picture& p) {
    constexpr int kTallest = 150;
    if (p.Empty() || !NameLit(p)) return false;
    const std::vector<Spot> figures = Figures(p);
    for (const Spot& s : figures)
        if (s.height > kTallest) return false;
    return !figures.empty();
}

struct Place {
    double x = 0, z = 0;
};
double Distance(Place a, Place b) { return std::hypot(a.x - b.x, a.z - b.z); }
// The kit's floors about the way to the crane: the sets' ground, the ramp from the west up to
// the crane's foot (rising a quarter unit for each unit east) and the foot's floor.
constexpr double kGround = 118, kRampFoot = 146.38, kRampRise = 0.25, kFoot = 128.59, kFootWest = 188.74;
double FloorAt(Place p) {
    if (p.z >= -46.1 && p.z <= -24.1 && p.x >= kFootWest && p.x <= 212.74) return kFoot;
    if (p.z >= -40.1 && p.z <= -30.1 && p.x >= kRampFoot && p.x < kFootWest) return kGround + (p.x - kRampFoot) * kRampRise;
    return kGround;
}

// The sets' views over the whole yard, from one camera: the player's figure is found there
// and where he stands read from its feet, so that a walk is steered by where he is, not by how
// long a key was held (the frames, and so the walks, come unevenly on a loaded machine). He is
// not turned: the keys walk him forwards, backwards and sideways from the heading the chapter
// or a rule gave him, kept as a bearing (0 north, 90 east, growing as he turns left): the
// rules' heading negated, which grows as he turns right as the views show him.
class Walker {
public:
    Walker(e2e::Player& player, const std::filesystem::path& folder, Place start, double heading)
        : player_(player), cameras_(ReadCameras(folder / "DATA" / "04" / "04_camera.A3D")), at_(start), heading_(heading) {}

    bool Ready() const { return cameras_.count("a04s01c02") != 0; }
    // The places he was seen at on the way, for a failure's message.
    std::string Trail() const { return trail_; }
    Place At() const { return at_; }
    double Heading() const { return heading_; }

    // Where the player's figure stands, when a view over the yard shows it near where he is
    // expected.
    std::optional<Place> Locate(const e2e::Picture& p, Place near, double within = 25) const {
        if (p.Empty() || !OverTheYard(p, near)) return std::nullopt;
        const Camera& c = cameras_.at("a04s01c02");
        std::optional<Place> best;
        double bestDistance = within;
        // Far off, and side on, the figure is a few pixels wide only: those are looked for when
        // no wider one is near.
        std::vector<Spot> spots = Figures(p);
        if (std::none_of(spots.begin(), spots.end(), [&](const Spot& s) { return s.filled && Distance(PlaceOf(c, s, near), near) < within; }))
            spots = Figures(p, 6, 0);
        for (const Spot& s : spots) {
            if (!s.filled) continue;
            const Place at = PlaceOf(c, s, near);
            if (const double d = Distance(at, near); d < bestDistance) best = at, bestDistance = d;
        }
        return best;
    }

    // Where a figure's feet stand: on the floor where he is expected, then on the floor where
    // that puts him.
    static Place PlaceOf(const Camera& c, const Spot& s, Place near) {
        Place at;
        double height = FloorAt(near);
        for (int i = 0; i < 3; ++i) {
            const auto [x, z] = Unproject(c, s.x, s.bottom + 0.5, height);
            at = {x, z};
            height = FloorAt(at);
        }
        return at;
    }

    // Whether the view shows the yard from its camera over the whole of it: a view whose own
    // camera does, or one of the views the rules show from close by while he is in their areas
    // when he is not near them (then the automatic cameras chose it, whose file keeps the look
    // over the whole yard for every view).
    bool OverTheYard(const e2e::Picture& p, std::optional<Place> near = std::nullopt) const {
        const std::string name = e2e::NameAt(p);
        if (name.size() != 9 || name.rfind("A04S01C", 0) != 0) return false;
        std::string lower = name;
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        const auto c = cameras_.find(lower);
        if (c == cameras_.end()) return false;
        const Camera& yard = cameras_.at("a04s01c02");
        bool own = true;
        for (int i = 0; i < 3; ++i) own = own && std::fabs(c->second.at[i] - yard.at[i]) < 0.01;
        if (own) return true;
        if (!near) return false;
        // The areas (middle and half extents across) where the rules show those views.
        struct Area {
            const char* view;
            double x, z, hx, hz;
        };
        static const Area areas[] = {{"a04s01c01", 195.66, -102.25, 30, 23.5},  {"a04s01c04", 202.96, -45.47, 32.5, 31.5},
                                     {"a04s01c05", 200.37, -35.4, 5.5, 6},      {"a04s01c07", 211.49, -169.74, 12, 9},
                                     {"a04s01c10", 287.46, -354.16, 44.5, 31.5}, {"a04s01c15", 596.09, -243.24, 39.2, 22.3},
                                     {"a04s01c16", 572.69, -158.88, 67.2, 66.7}, {"a04s01c18", 621.51, -120.15, 16.5, 16.5}};
        constexpr double kMargin = 8;
        for (const Area& a : areas)
            if (lower == a.view && std::fabs(near->x - a.x) < a.hx + kMargin && std::fabs(near->z - a.z) < a.hz + kMargin) return false;
        return true;
    }

    // Where the rules put him, and the bearing he faces there (their heading negated).
    void Put(Place at, double heading) { at_ = at, heading_ = heading; }

    // Where he stands now, read afresh (after a walk the game gave him).
    bool Find(Place near, double within) {
        for (int tries = 0; tries < 20; ++tries)
            if (const std::optional<Place> now = Locate(player_.Look(10), near, within)) {
                at_ = *now;
                Note();
                return true;
            }
        return false;
    }

    // Short steps with the key (a tenth of a second each) until the view over the yard shows him
    // where `there` asks, at most `steps` of them: he is followed from picture to picture, each
    // step taking him along `bearing` (the way the key walks him) by a unit or two. False when
    // he was lost or did not get there.
    bool StepUntilAt(const char* key, double bearing, const std::function<bool(Place)>& there, int steps) {
        const double b = bearing * 3.14159265358979 / 180;
        Place expected = at_;
        for (int i = 0; i < steps; ++i) {
            player_.Hold(key, 100);
            expected = {expected.x + 1.4 * std::sin(b), expected.z + 1.4 * std::cos(b)};
            const e2e::Picture p = player_.Look(5);
            if (p.Empty()) break;
            if (const std::optional<Place> now = Locate(p, expected, 6)) {
                at_ = expected = *now;
                if (there(at_)) {
                    Note();
                    return true;
                }
            }
        }
        Note();
        trail_ += " (not there)";
        return false;
    }

    // Walks with the key (along `bearing`, the way it walks him) until he is level with the
    // place: held while the view over the yard follows him, picture by picture, until a few
    // units short of it, then short steps. False when he was lost or did not get there.
    bool WalkUntilLevel(const char* key, double bearing, Place level) {
        const double b = bearing * 3.14159265358979 / 180, ux = std::sin(b), uz = std::cos(b);
        const auto ahead = [&](Place p) { return (level.x - p.x) * ux + (level.z - p.z) * uz; };
        if (ahead(at_) > 6) {
            player_.Send(std::string("key down ") + key);
            // Another view may show for a while as the key walks him on (near the town's line,
            // the town's own): he is looked for further along the way and more widely the more
            // pictures he was not seen in. Only pictures over the yard without him count as lost.
            for (int looks = 0, lost = 0, unseen = 0; looks < 3000 && lost < 40 && unseen < 400 && ahead(at_) > 5; ++looks) {
                const e2e::Picture p = player_.Look(2);
                if (p.Empty()) break;
                const double reach = 2 + 0.6 * unseen;
                const std::optional<Place> now = Locate(p, {at_.x + reach * ux, at_.z + reach * uz}, 12 + 0.6 * unseen);
                if (now) {
                    at_ = *now;
                    lost = unseen = 0;
                } else {
                    ++unseen;
                    if (OverTheYard(p, at_)) ++lost;
                }
            }
            player_.Send(std::string("key up ") + key);
            if (!Find(at_, 12)) {
                trail_ += " (lost)";
                return false;
            }
        }
        return ahead(at_) <= 0.7 || StepUntilAt(key, bearing, [&](Place p) { return ahead(p) <= 0.7; }, 40);
    }

private:
    void Note() {
        char text[64];
        std::snprintf(text, sizeof text, " (%.1f %.1f %.0f)", at_.x, at_.z, heading_);
        trail_ += text;
    }
    e2e::Player& player_;
    std::string trail_;
    std::map<std::string, Camera> cameras_;
    Place at_;
    double heading_;
};

// The crane scene's start. The chapter brings the player into the sets (its chapter pages show
// first, then the view over the yard), with the barriers around the sets' middle on. He walks
// from where it puts him into the barrier ahead: a second later (the game's timer) he is walked
// back towards the crane, to the middle of the sets, and stands (a second timer ends the walk).
TEST_F(SpaceByInputTest, Space04TheBarrierBehindTheSetsSendsThePlayerBackTowardsTheCrane) {
    // How far the figure may be seen to walk between two pictures (the sets' view shows it small).
    constexpr double kTrack = 15;
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "4"}, {"BRACKWOOD_START_CALLS", "3040001 3040002"}}));
    player.Send("move 60 60");
    // The chapter's pages take their time, the game waiting on them: the sets follow.
    const e2e::Picture sets = player.LookUntil(SetsShow, 6000, 20);
    ASSERT_TRUE(SetsShow(sets)) << "the view over the sets";
    // Two figures: the one the Up arrow moves is the player's. He faces the barrier behind the
    // sets' middle; the arrow held walks him on into it.
    const std::vector<Spot> standing = Figures(sets);
    std::optional<Spot> start;
    const auto walks = [&](const e2e::Picture& p) {
        double farthest = 1.5;
        for (const Spot& s : standing)
            if (const std::optional<Spot> now = FigureNear(p, s, kTrack)) {
                const double d = std::hypot(now->x - s.x, now->y - s.y);
                if (d > farthest) farthest = d, start = s;
            }
        return start.has_value();
    };
    player.Send("key down Up");
    player.LookUntil(walks, 300, 1);
    ASSERT_TRUE(start.has_value()) << "the Up arrow walks one of the figures";
    // Followed from picture to picture on the way: he walks away from the camera, until the
    // game turns him round (the arrow still held) and walks him back.
    Spot figure = *start, farthestAway = *start;
    const auto turnedBack = [&](const e2e::Picture& p) {
        if (const std::optional<Spot> seen = FigureNear(p, figure, kTrack)) figure = *seen;
        if (figure.y < farthestAway.y) farthestAway = figure;
        return farthestAway.y < start->y - 3 && figure.y > farthestAway.y + 3;
    };
    player.LookUntil(turnedBack, 3000, 2);
    player.Send("key up Up");
    ASSERT_LT(farthestAway.y, start->y - 3) << "he walked away from the camera, into the barrier";
    ASSERT_GT(figure.y, farthestAway.y + 3) << "the game turned him back";
    // Walked back: he comes back from the barrier towards the camera, and stands.
    int standingLooks = 0;
    for (int tries = 0; tries < 200 && standingLooks < 4; ++tries) {
        const e2e::Picture p = player.Look(10);
        ASSERT_FALSE(p.Empty()) << "the program stopped";
        const std::optional<Spot> seen = FigureNear(p, figure, kTrack);
        if (!seen) continue;
        const bool still = std::hypot(seen->x - figure.x, seen->y - figure.y) < 1.0;
        figure = *seen;
        standingLooks = still && figure.y > farthestAway.y + 3 ? standingLooks + 1 : 0;
    }
    ASSERT_EQ(standingLooks, 4) << "the game walked him back to the sets' middle";
    EXPECT_GT(figure.y, farthestAway.y + 3) << "back from the barrier";
    EXPECT_EQ(player.Close(), 0);
}

// A key held until a wall holds him: the picture stops changing (a figure held by a wall or in a
// corner stands, his walk's animation stopped; one that slides along a wall swings on). False
// when he did not come to stand.
bool HoldUntilHeld(e2e::Player& player, const char* key) {
    player.Send(std::string("key down ") + key);
    e2e::Picture last = player.Look(5);
    int still = 0;
    for (int looks = 0; looks < 400 && still < 3 && !last.Empty(); ++looks) {
        const e2e::Picture p = player.Look(10);
        still = e2e::Differing(last, p, 2, 40, p.width - 2, p.height - 2, 8) == 0 ? still + 1 : 0;
        last = p;
    }
    player.Send(std::string("key up ") + key);
    return still == 3;
}

// The crane scene's main path up the crane, by input, without a turn on the ground: every walk
// keeps the heading the chapter or a rule gave him, so that it goes the way the picture shows
// however unevenly the frames come. From where the chapter puts him (facing south-south-east)
// he walks backwards north-north-west until the corner of the yard's west wall and the guide
// along the north side of the ramp up to the crane's foot holds him, then sideways
// (east-north-east) along the guide up the ramp: the view of the crane's foot shows as he comes
// into its view area, and short steps on take him into the area of the ladder's foot, where the
// action icon shows; the action key there has the game walk him to the ladder and climb it (the
// climb's animation carries him up into the arrival area on top, whose rule places him there
// and shows the view from the crane). Up there, turned to face west, the action key has him
// point at the lever, and the game opens its close-up page. A click pulls the lever (its
// animation plays to its end), and the strip along the bottom leads back to the view from the
// crane. Turned north, he climbs down (the rule puts him on the crane's foot facing a little
// south of east), walks sideways south through the view area before the crane to the view over
// the yard beyond it, forwards east by short steps until that view shows him in line with the
// spot from where he points the way, and sideways south by short steps until its action icon
// shows; the talk with the character who stands beside him then ends the crane scene. A save
// made through the game menu holds the story's progress past it.
// The crane scene played to its end as above; the walker knows where the player stands after
// the talk (where the pointing scene put him).
void PlayTheCraneScene(e2e::Player& player, Walker& walker) {
    player.Send("move 60 60");
    const auto shows = [](const std::string& name) {
        return [name](const e2e::Picture& p) { return !p.Empty() && NameLit(p) && e2e::NameAt(p) == name; };
    };
    const auto icon = [](const e2e::Picture& p, const std::string& kind) {
        return !p.Empty() && e2e::NameAt(p, 720, 520, 2).rfind("AICON_" + kind, 0) == 0;
    };
    ASSERT_TRUE(SetsShow(player.LookUntil(SetsShow, 6000, 20))) << "the view over the sets";

    // The chapter puts him at the sets' middle facing south-south-east (bearing 156): the back key
    // walks him north-north-west, the sidestep to his right (D) east-north-east. Backwards into
    // the corner of the west wall and the guide along the ramp's north side, on the ramp's line.
    ASSERT_TRUE(walker.Ready()) << "the kit's cameras";
    ASSERT_TRUE(walker.Find({174, -202}, 15)) << "the figure at the sets' middle";
    ASSERT_TRUE(HoldUntilHeld(player, "Down")) << "held in the corner of the west wall and the guide";
    ASSERT_TRUE(walker.Find({70.5, -34.1}, 8)) << "the figure in the corner of the west wall and the guide:" << walker.Trail();
    // Sideways along the guide, up the ramp, until the view of the crane's foot shows (its view
    // area begins about x 166), then short steps on into the ladder's area on the foot (its west
    // side at x 195), where the action icon shows.
    player.Send("key down D");
    const e2e::Picture coming = player.LookUntil(shows("A04S01C04"), 3000, 2);
    player.Send("key up D");
    ASSERT_EQ(e2e::NameAt(coming), "A04S01C04") << "the view of the crane's foot on the way up the ramp";
    const e2e::Picture foot = e2e::StepUntil(player, "D", [&](const e2e::Picture& p) { return icon(p, "ACT"); }, 45);
    ASSERT_TRUE(icon(foot, "ACT")) << "the action icon at the crane's foot:" << walker.Trail();
    EXPECT_EQ(e2e::NameAt(foot), "A04S01C04") << "the view of the crane's foot";
    player.Press("Space");

    // The game walks him to the ladder, and the climb takes him up: the view from the crane.
    const e2e::Picture top = player.LookUntil(shows("A04S01C05"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(top), "A04S01C05") << "up on the crane";
    player.Wait(30);

    // He faces a little east of north up there, where the way down shows the action icon. Turned
    // left by short steps until the lever, east of him, shows the open icon instead, the action
    // key has him turn to the lever and point at it, and the lever's page opens.
    const auto iconOnTop = [&](const std::string& kind) {
        return e2e::StepUntil(player, "Left", [&](const e2e::Picture& p) { return icon(p, kind); }, 40);
    };
    EXPECT_TRUE(icon(player.Look(5), "ACT")) << "the action icon facing the way down";
    ASSERT_TRUE(icon(iconOnTop("OPE"), "OPE")) << "the open icon facing the lever";
    player.Press("Space");
    const e2e::Picture page = player.LookUntil(shows("A04S01C06"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(page), "A04S01C06") << "the lever's close-up page";
    EXPECT_TRUE(e2e::PictureAt(page, 137, 203, "A04S01C06L01")) << "the scenery before the lever is pulled";

    // The lever pulled: its animation plays and the scenery after it shows; once it has played
    // to its end the strip along the bottom leads back to the view from the crane.
    player.Click(219, 468);
    const e2e::Picture pulled = player.LookUntil([](const e2e::Picture& p) { return e2e::PictureAt(p, 139, 160, "A04S01C06L02"); }, 600, 2);
    EXPECT_TRUE(e2e::PictureAt(pulled, 139, 160, "A04S01C06L02")) << "the scenery after the lever";
    e2e::Picture back;
    for (int tries = 0; tries < 20 && !shows("A04S01C05")(back); ++tries)
        back = e2e::ClickUntil(player, 400, 570, shows("A04S01C05"));
    ASSERT_EQ(e2e::NameAt(back), "A04S01C05") << "back to the view from the crane";
    EXPECT_TRUE(e2e::PictureAt(back, 123, 264, "A04S01C05L05")) << "the crane's view with the lever pulled";

    // The strip back leaves him facing west of north; turned left by short steps until the way
    // down, north-east of him, shows the action icon, the action key has him climb down: the
    // view of the crane's foot, where he lands.
    ASSERT_TRUE(icon(iconOnTop("ACT"), "ACT")) << "the action icon facing the way down";
    player.Press("Space");
    const e2e::Picture down = player.LookUntil(shows("A04S01C04"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(down), "A04S01C04") << "down at the crane's foot";
    EXPECT_TRUE(e2e::PictureAt(down, 154, 54, "A04S01C04L04")) << "the foot's view with the lever pulled";
    player.Send("sleep 6000");
    e2e::WaitUntilStill(player);

    // South from the crane's foot (where the climb down leaves him, facing a little south of east:
    // bearing 100, so that the sidestep to his left, A, walks him south and a little west) to the
    // spot from where he points the way: sideways through the view area before the crane to the
    // view over the yard beyond it, where he is found, then forwards (east) by short steps until
    // the view shows him in line with the spot's middle, and sideways (south) by short steps
    // until its action icon shows; the action key has him walk onto it and point; the film
    // plays, and the character who points the way stands beside him in the view of the two,
    // where their talk begins.
    const Place spotMiddle{211.5, -170};
    walker.Put({201.4, -35.5}, 100);
    player.Send("key down A");
    const e2e::Picture area = player.LookUntil(shows("A04S01C01"), 3000, 2);
    if (e2e::NameAt(area) != "A04S01C01") player.Send("key up A");
    ASSERT_EQ(e2e::NameAt(area), "A04S01C01") << "the view area before the crane";
    const e2e::Picture beyond = player.LookUntil([&](const e2e::Picture& p) { return walker.OverTheYard(p); }, 3000, 2);
    player.Send("key up A");
    ASSERT_TRUE(walker.OverTheYard(beyond)) << "the view over the yard south of the crane's view areas";
    ASSERT_TRUE(walker.Find({184, -136}, 20)) << "the figure south of the view areas";
    ASSERT_TRUE(walker.StepUntilAt("Up", 100, [&](Place at) { return at.x >= spotMiddle.x; }, 40))
        << "east in line with the pointing spot:" << walker.Trail();
    const e2e::Picture spot = e2e::StepUntil(player, "A", [&](const e2e::Picture& p) { return icon(p, "ACT"); }, 40);
    ASSERT_TRUE(icon(spot, "ACT")) << "the action icon at the pointing spot:" << walker.Trail();
    player.Press("Space");
    const e2e::Picture scene = player.LookUntil(shows("A04S01C29"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(scene), "A04S01C29") << "the pointing scene";
    const auto talkShows = [](const e2e::Picture& p) {
        int cream = 0;
        for (int y = 362; y < 442; ++y)
            for (int x = 154; x < 220; ++x) {
                const uint32_t c = p.At(x, y);
                cream += (c >> 16 & 0xFF) > 0xD0 && (c >> 8 & 0xFF) > 0xD0 && (c & 0xFF) > 0xA0 ? 1 : 0;
            }
        return !p.Empty() && cream > 500;
    };
    ASSERT_TRUE(talkShows(player.LookUntil(talkShows, 600, 5))) << "the talk's lines";

    // The talk's third line, which ends it: when it has been said the character leaves (the view
    // of the sets' middle shows him going), and the crane scene is over.
    player.Press("Down");
    player.Wait(10);
    player.Press("Down");
    player.Wait(10);
    player.Press("Return");
    const auto middle = [](const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p, 0, 0, 2) == "A04S01C07L01"; };
    ASSERT_TRUE(middle(player.LookUntil(middle, 3000, 5))) << "the view of the sets' middle after the talk";
    player.Send("sleep 8000");
    walker.Put({204, -112}, -31);
}

// The game starts where the first scene's door leaves a player: the trunk's find's call (the
// sets' barriers and the lever's state) and the door's call into the crane scene. The door's
// progress 8 is not given (no chapter call sets it): no rule of the scene reads it but the
// chase's, which waits for progress 7, and the scene's end sets 8 itself. The bag stays empty.
// The save after the scene is handed on.
TEST_F(SpaceByInputTest, Space04TheCranesLadderIsClimbedItsLeverPulledAndTheWayPointed) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "4"}, {"BRACKWOOD_START_CALLS", "3040001 3040002"}}));
    Walker walker(player, folder, {174, -202}, 156);
    PlayTheCraneScene(player, walker);
    if (HasFatalFailure()) return;
    const std::string save = e2e::SaveThroughMenu(player);
    ASSERT_FALSE(save.empty()) << "a save through the game menu";
    EXPECT_EQ(e2e::ActiveSpace(save), 4);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    EXPECT_EQ(v.bytes.at(40006), 3) << "the lever pulled, the way pointed and the character gone";
    EXPECT_EQ(v.bytes.at(40005), 0) << "down from the ladder";
    EXPECT_EQ(v.bytes.at(40002), 5) << "the lever's page led back to the view from the crane";
    EXPECT_EQ(v.bytes.at(2), 8) << "the story's progress past the crane scene";
    EXPECT_EQ(player.Close(), 0);
    e2e::HandOn(save, "cranepath");
}

// After the crane scene the sets' exits lead on, walked without a turn from the heading the
// pointing scene gives him (north-north-west), by the keys that walk him north-north-west,
// south-south-east and sideways east-north-east and west-south-west, each walk ending where the
// view over the yard shows him level with the place it leads to, the last one across the exit
// (held until a view of the next space shows): south-south-east into line with the exit to
// space 11 on the sets' west side, then west-south-west across it; south-south-east into line
// with the ramp up onto the office's floor, then east-north-east up it across the exit to space
// 9; south-south-east, east-north-east south of the office and south-south-east up the ramp
// onto the Drakmor building's floor across the exit to space 8; the same way to the middle of
// that ramp, on the line of the door east of the sets, then east-north-east along it into the
// door's area, whose open icon shows, where the action key has him open it and walk through (the
// view beyond it), and on across the exit to space 10; and a few steps south-south-east, east-
// north-east into line with the way east round the crane's view areas (west of the crane the
// guide along the ramp up to its foot stands across the way) and north-north-west across the
// exit to space 11 north-west of the crane, which the crane scene's end switches on. A save
// made through the game menu holds the space he is in.
struct Leg {
    const char* key;  // Up, Down, A or D
    Place level;      // walked until he is level with it
};
struct Exit {
    const char* test;
    const char* name;
    std::vector<Leg> legs;
    const char* across;  // the key that walks him on across the exit
    int space;
    const char* views;   // how the names of that space's views begin (NameBegins)
    bool door = false;   // the door east of the sets lies on the way across
};
void PrintTo(const Exit& exit, std::ostream* out) { *out << exit.name; }
class SetsExitTest : public e2e::KitFolderTest, public ::testing::WithParamInterface<Exit> {};

// The way a key walks him, facing the pointing scene's heading (bearing 329).
double KeyBearing(const std::string& key) {
    constexpr double kFacing = 329;
    return key == "Up" ? kFacing : key == "Down" ? kFacing - 180 : key == "A" ? kFacing + 90 - 360 : kFacing - 90;
}

// In the area of the door east of the sets, its open icon showing: the action key opens the door
// and the game walks him through it, into the view beyond, where he faces on across the exit
// beyond (the walk's end, some 15 units short of the exit, is the same wherever in the area he
// stood; his heading is the way there from where he stood).
void ThroughTheEastDoor(e2e::Player& player) {
    player.Press("Space");
    const auto beyond = [](const e2e::Picture& p) { return !p.Empty() && NameLit(p) && e2e::NameAt(p) == "A04S01C25"; };
    ASSERT_TRUE(beyond(player.LookUntil(beyond, 3000, 5))) << "the view beyond the door east of the sets";
    e2e::WaitUntilStill(player);
}

// On with the key across the exit until the next space's views hold.
void OnAcrossTheExit(e2e::Player& player, const char* key, const Exit& exit) {
    const auto elsewhere = [&](const e2e::Picture& p) { return e2e::NameBegins(p, exit.views); };
    player.Send(std::string("key down ") + key);
    const e2e::Picture next = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || elsewhere(p); }, 6000, 2);
    player.Send(std::string("key up ") + key);
    ASSERT_TRUE(elsewhere(next)) << exit.name << ": a view of the next space, not " << e2e::NameAt(next);
    // Where the exit and the next space's line back overlap, each frame or so of the walk hands
    // him to the other space: on out of both.
    ASSERT_TRUE(e2e::StepOnAcrossTheLines(player, key, elsewhere)) << exit.name << ": the next space's views hold";
    player.Send("sleep 4000");
}

// From where the pointing scene leaves him (PlayTheCraneScene), facing north-north-west in the
// view area before the crane, whose view shows him from close by: backwards (south-south-east)
// out of it to the view over the yard, the exit's legs, the door east of the sets where it lies
// on the way, and on across the exit until the next space's views hold.
void TakeTheExit(e2e::Player& player, Walker& walker, const Exit& exit) {
    const e2e::Picture out = e2e::StepUntil(player, "Down", [&](const e2e::Picture& p) { return walker.OverTheYard(p); }, 60);
    ASSERT_TRUE(walker.OverTheYard(out)) << "the view over the yard south of the view area";
    ASSERT_TRUE(walker.Find({215, -131}, 15)) << "the figure south of the view area";
    for (const Leg& leg : exit.legs)
        ASSERT_TRUE(walker.WalkUntilLevel(leg.key, KeyBearing(leg.key), leg.level)) << exit.name << ":" << walker.Trail();
    const std::string across = exit.across;
    if (exit.door) {
        // Into the door's area, where its panel stops him: its open icon.
        const auto open = [](const e2e::Picture& p) { return e2e::ActionIconShown(p).rfind("AICON_OPE", 0) == 0; };
        player.Send("key down " + across);
        const e2e::Picture door = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || open(p); }, 6000, 2);
        player.Send("key up " + across);
        ASSERT_TRUE(open(door)) << exit.name << ": the door's open icon:" << walker.Trail();
        ThroughTheEastDoor(player);
        if (::testing::Test::HasFatalFailure()) return;
    }
    OnAcrossTheExit(player, exit.door ? "Up" : across.c_str(), exit);
}

TEST_P(SetsExitTest, Space04AfterTheCraneSceneTheExitLeadsToTheNextSpace) {
    // Each exit comes after the crane's whole path.
    E2E_LONG_WALK();
    const Exit& exit = GetParam();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "4"}, {"BRACKWOOD_START_CALLS", "3040001 3040002"}}));
    Walker walker(player, folder, {174, -202}, 156);
    PlayTheCraneScene(player, walker);
    if (HasFatalFailure()) return;
    TakeTheExit(player, walker, exit);
    if (HasFatalFailure()) return;
    const std::string save = e2e::SaveThroughMenu(player);
    ASSERT_FALSE(save.empty()) << "a save through the game menu";
    EXPECT_EQ(e2e::ActiveSpace(save), exit.space) << exit.name;
    EXPECT_EQ(player.Close(), 0);
}

// South of the office, east-north-east onto the line down the Drakmor building's ramp (from
// south of the office's ramp's foot), and the middle of the ramp on the line of the door east of
// the sets (through the door's area at x 636, z -127).
constexpr Place kSouthOfTheOffice{436.8, -194.2}, kOnTheDoorsLine{460, -232.8};
const Exit kThroughTheDoorToSpace10{"ToSpace10", "the exit to space 10 through the door east of the sets",
                                   {{"Down", kSouthOfTheOffice}, {"A", kOnTheDoorsLine}, {"Down", kOnTheDoorsLine}}, "A", 10, "A10", true};

INSTANTIATE_TEST_SUITE_P(
    SpaceByInput, SetsExitTest,
    ::testing::Values(Exit{"ToSpace11", "the exit to space 11 on the sets' west side", {{"Down", {293.2, -261.1}}}, "D", 11, e2e::kTownsViews},
                      Exit{"ToSpace9", "the exit to space 9 on the office's floor", {{"Down", {269.2, -221.2}}}, "A", 9, "A09"},
                      Exit{"ToSpace8", "the exit to space 8 south-east of the sets' middle",
                           {{"Down", kSouthOfTheOffice}, {"A", kOnTheDoorsLine}}, "Down", 8, "A08"},
                      kThroughTheDoorToSpace10,
                      Exit{"ToSpace11NorthWest", "the exit to space 11 north-west of the crane",
                           {{"Down", {220.4, -140}}, {"A", {228, -35}}}, "Up", 11, e2e::kTownsViews}),
    [](const ::testing::TestParamInfo<Exit>& info) { return std::string(info.param.test); });

// The game played on from the crane scene's end (journey.h): loaded where the pointing scene left
// him, in the view area before the crane, facing north-north-west, he goes the way of the exit to
// space 10 above, through the door east of the sets and across the exit beyond it into the
// graveyard. A save there holds space 10 and the story's progress past the crane scene; it is
// handed on.
TEST_F(SpaceByInputTest, Space04FromTheCraneScenesEndThroughTheDoorEastOfTheSetsIntoTheGraveyard) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("cranepath", folder);
    e2e::Player player(folder);
    // The view of the sets' middle, as the talk's end left it: its picture covers the view's name.
    const auto middle = [](const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p, 0, 0, 2) == "A04S01C07L01"; };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "cranepath", middle);
    ASSERT_TRUE(middle(loaded)) << "the view of the sets' middle, not " << e2e::NameAt(loaded, 0, 0, 2);
    e2e::WaitUntilStill(player);
    Walker walker(player, folder, {204, -112}, KeyBearing("Up"));
    ASSERT_TRUE(walker.Ready()) << "the kit's cameras";
    TakeTheExit(player, walker, kThroughTheDoorToSpace10);
    if (HasFatalFailure()) return;
    const std::string save = e2e::SaveThroughMenu(player);
    ASSERT_EQ(e2e::ActiveSpace(save), 10) << "in the graveyard";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 8) << "the story's progress past the crane scene";
    EXPECT_EQ(v.bytes.at(40006), 3) << "the crane scene over";
    EXPECT_EQ(player.Close(), 0);
    e2e::HandOn(save, "graveyard");
}

// Where the town's line back to the sets hands him over (the stretch "stagesets"), within some
// 20 units.
constexpr Place kWhereTheTownsLineHandsHimOver{136, 87};

// The game from the estate's start, played on from where the town's line back to the sets hands him
// over in their north-west part (journey.h: the stretch "stagesets", before the crane scene, the
// story's progress where the grill door left it), facing south as the stage's back door left him
// (turned by what the save's heading is off south), walked without another turn: east across the
// sets' north part and south past the end of the crane's long ramp towards the door east of the
// sets, each walk steered by where the view over the yard shows him (not by a held time: the hand-
// over's place and the walk's pace in a view's change vary, and a walk east a few units off the
// door's line passes its panel and crosses the exit beyond it), and east until the door's closed
// panel holds him, in its area. Short steps south out of the area and back in half steps until its
// open icon shows again at its south edge, and some 9 units on north: level with where the way of
// the crane's path comes into the area, from where the door's walk through turns him as it turns
// him there (the way from where he stood to the walk's end), which the graveyard's walk to its find
// goes on from. Through the door and across the exit beyond it into the graveyard: a save there is
// handed on.
TEST_F(SpaceByInputTest, Space04BeforeTheCraneSceneFromTheTownsLineThroughTheDoorEastOfTheSetsIntoTheGraveyard) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("stagesets", folder);
    e2e::Player player(folder);
    const auto sets = [](const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A04S01C", 0) == 0; };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "stagesets", sets);
    ASSERT_TRUE(sets(loaded)) << "a view of the sets, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);
    // The stage's back door leaves him facing a few degrees off south (by where he stood in its
    // area), and a walk east some 420 units at a bearing off by that much ends some units north
    // or south of the line it keeps to: a turn by what the save's heading is off south leaves
    // him within a degree or so of it.
    const double off = std::remainder(e2e::HandedOnHeading("stagesets").value_or(180) - 180, 360.0);
    SCOPED_TRACE("the handed-on heading " + std::to_string(180 + off));
    e2e::TurnBy(player, -off);

    const e2e::Compass& keys = e2e::kFacingSouth;
    // Where the view over the yard shows him, steered by it: east across the sets' north part,
    // north of the office and the crane's long ramp, to the line the door's area is reached by
    // from the north (x 558, between the building west of it and the area of the view of the
    // yard's east part, x 505 to 640 and z -225 to -92, in which the view over the yard does not
    // show him), and south along it to some 10 units short of that area. Short steps on until its
    // view shows, at its north edge, and a timed step on to the door's line (z -126.8, some 35
    // units on: anywhere within 6 units of it will do).
    Walker walker(player, folder, kWhereTheTownsLineHandsHimOver, 180);
    ASSERT_TRUE(walker.Ready()) << "the kit's cameras";
    ASSERT_TRUE(walker.Find(kWhereTheTownsLineHandsHimOver, 40)) << "the figure in the sets' north-west part";
    // Handed over further north, a walk east from there would cross the town's line again: first
    // south, level with where it mostly hands him over.
    ASSERT_TRUE(walker.WalkUntilLevel(keys.south, 180, {0, kWhereTheTownsLineHandsHimOver.z})) << "south off the town's line:" << walker.Trail();
    ASSERT_TRUE(walker.WalkUntilLevel(keys.east, 90, {558, 0})) << "east across the sets' north part:" << walker.Trail();
    ASSERT_TRUE(walker.WalkUntilLevel(keys.south, 180, {0, -82})) << "south towards the door's line:" << walker.Trail();
    const auto eastPart = [](const e2e::Picture& p) { return e2e::NameAt(p) == "A04S01C16"; };
    ASSERT_TRUE(eastPart(e2e::StepUntil(player, keys.south, eastPart, 40))) << "the view of the yard's east part:" << walker.Trail();
    player.Hold(keys.south, 2500);
    player.Wait(5);
    // East along that line into the door's area, where the closed panel holds him: its open
    // icon (a walk past the panel would cross the exit beyond it into the graveyard's view).
    const auto open = [](const e2e::Picture& p) { return e2e::ActionIconShown(p).rfind("AICON_OPE", 0) == 0; };
    const auto graveyard = [](const e2e::Picture& p) { return e2e::NameAt(p).rfind("A10", 0) == 0; };
    player.Send(std::string("key down ") + keys.east);
    const e2e::Picture panel = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || open(p) || graveyard(p); }, 6000, 2);
    player.Send(std::string("key up ") + keys.east);
    ASSERT_TRUE(open(panel)) << "the door's open icon at its panel, not " << e2e::ActionIconShown(panel) << " in " << e2e::NameAt(panel)
                             << ", from" << walker.Trail();
    ASSERT_FALSE(open(e2e::StepUntil(player, keys.south, [&](const e2e::Picture& p) { return !open(p); }, 30))) << "out of the door's area";
    e2e::Picture edge;
    for (int steps = 0; steps < 30 && !open(edge); ++steps) {
        player.Hold(keys.north, 50);
        edge = player.Look(5);
    }
    ASSERT_TRUE(open(edge)) << "back at the area's south edge";
    player.Hold(keys.north, 664);
    player.Wait(5);
    ASSERT_TRUE(open(player.Look(2))) << "in the door's area";
    ThroughTheEastDoor(player);
    if (HasFatalFailure()) return;
    OnAcrossTheExit(player, "Up", kThroughTheDoorToSpace10);
    if (HasFatalFailure()) return;
    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 10) << "in the graveyard";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 2) << "the story's progress where the grill door left it";
    EXPECT_EQ(v.bytes.at(40006), 0) << "the crane scene not played";
    e2e::HandOn(save, "stagegraveyard");
}

}  // namespace

// Space 4, the sets with the crane, played by input: the program enters the sets the way the
// chapter's calls do for the crane scene, the player's figure is found in the view over the sets
// by the arrow that walks it, and what the rules do with it is read from the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "e2e/play_session.h"

namespace {

using SpaceByInputTest = e2e::KitFolderTest;

struct Spot {
    double x = 0, y = 0;
    int height = 0;       // of the figure's group of pixels
    bool filled = false;  // its pixels fill much of its box
};

// A pixel of the kit's lit grey figures (see LitGreyPixels).
bool LitGrey(uint32_t c) {
    const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    return r > 0x50 && g > 0x50 && b > 0x50 && std::abs(r - g) < 0x20 && std::abs(g - b) < 0x20;
}

// The figures the picture shows below the location's name, inside its frame: the middle of each
// group of lit grey pixels that lie near each other (every second pixel looked at), big and wide
// groups only (not the thin outlines of the kit's overlay pictures).
std::vector<Spot> Figures(const e2e::Picture& p) {
    constexpr int kStep = 1, kNear = 4, kFewest = 12, kNarrowest = 3;
    struct Group {
        double x = 0, y = 0;
        int n = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    std::vector<Group> groups;
    // The picture's one-pixel frame is left out.
    for (int y = 40; y < p.height - 2; y += kStep)
        for (int x = 2; x < p.width - 2; x += kStep) {
            if (!LitGrey(p.At(x, y))) continue;
            Group* g = nullptr;
            for (Group& h : groups)
                if (x >= h.left - kNear && x <= h.right + kNear && y >= h.top - kNear && y <= h.bottom + kNear) g = &h;
            if (!g) {
                groups.push_back({0, 0, 0, x, y, x, y});
                g = &groups.back();
            }
            g->x += x, g->y += y, ++g->n;
            g->left = std::min(g->left, x), g->right = std::max(g->right, x);
            g->top = std::min(g->top, y), g->bottom = std::max(g->bottom, y);
        }
    std::vector<Spot> out;
    for (const Group& g : groups)
        if (g.n >= kFewest / (kStep * kStep) && g.right - g.left >= kNarrowest) {
            const int box = ((g.right - g.left) / kStep + 1) * ((g.bottom - g.top) / kStep + 1);
            out.push_back({g.x / g.n, g.y / g.n, g.bottom - g.top, g.n * 4 > box});
        }
    return out;
}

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

// The crane scene's main path up the crane, by input. From where the chapter puts him he walks
// round the crane's view area to the foot of the crane's ladder, at whose area the action icon
// shows; the action key there has the game walk him to the ladder and climb it (the climb's
// animation carries him up into the arrival area on top, whose rule places him there and shows
// the view from the crane). Up there, turned to face west, the action key has him point at the
// lever, and the game opens its close-up page. A click pulls the lever (its animation plays to
// its end), and the strip along the bottom leads back to the view from the crane. Turned north,
// he climbs down, walks to the spot from where he points the way, and the talk with the
// character who stands beside him then ends the crane scene. A save made through the game menu
// holds the story's progress past it.
// Under the thread checker (frames about five times slower) the walk to the crane's foot misses
// the ramp up to it (each timed turn is off by up to a frame's time, and the ramp is 10 units
// wide): the crane's path is played in the optimised and the address-checking builds only.
TEST_F(SpaceByInputTest, Space04TheCranesLadderIsClimbedItsLeverPulledAndTheWayPointed) {
    if (e2e::Slowdown() > 2) GTEST_SKIP() << "the walk to the crane is not played under the thread checker";
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "4"}, {"BRACKWOOD_START_CALLS", "3040001 3040002"}}));
    player.Send("move 60 60");
    const auto shows = [](const std::string& name) {
        return [name](const e2e::Picture& p) { return !p.Empty() && NameLit(p) && e2e::NameAt(p) == name; };
    };
    const auto icon = [](const e2e::Picture& p, const std::string& kind) {
        return !p.Empty() && e2e::NameAt(p, 720, 520, 2).rfind("AICON_" + kind, 0) == 0;
    };
    const auto hold = [&](const std::string& key, int ms) {
        player.Send("key down " + key);
        player.Send("sleep " + std::to_string(ms));
        player.Send("key up " + key);
        player.Wait(5);
    };
    ASSERT_TRUE(SetsShow(player.LookUntil(SetsShow, 6000, 20))) << "the view over the sets";

    // North, past the west side of the view area before the crane (the headings: 100 degrees a
    // second), to the foot of the crane's ladder ahead on his right.
    hold("Right", 1445);
    hold("Up", 12250);
    hold("Right", 1015);
    player.Send("key down Up");
    const e2e::Picture foot = player.LookUntil([&](const e2e::Picture& p) { return icon(p, "ACT"); }, 600, 2);
    player.Send("key up Up");
    ASSERT_TRUE(icon(foot, "ACT")) << "the action icon at the crane's foot";
    EXPECT_EQ(e2e::NameAt(foot), "A04S01C04") << "the view of the crane's foot";
    player.Press("Space");

    // The game walks him to the ladder, and the climb takes him up: the view from the crane.
    const e2e::Picture top = player.LookUntil(shows("A04S01C05"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(top), "A04S01C05") << "up on the crane";
    player.Wait(30);

    // Turned to face west (he faces a little west of north up there), the action key has him
    // turn to the lever and point at it, and the lever's page opens.
    hold("Left", 900);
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

    // Turned to face north, the action key has him climb down: the view of the crane's foot,
    // where he lands.
    hold("Left", 650);
    player.Press("Space");
    const e2e::Picture down = player.LookUntil(shows("A04S01C04"), 3000, 5);
    ASSERT_EQ(e2e::NameAt(down), "A04S01C04") << "down at the crane's foot";
    EXPECT_TRUE(e2e::PictureAt(down, 154, 54, "A04S01C04L04")) << "the foot's view with the lever pulled";
    player.Send("sleep 6000");

    // South from the crane's foot to the spot from where he points the way: its action icon, and
    // the action key has him walk onto it and point; the film plays, and the character who
    // points the way stands beside him in the view of the two, where their talk begins.
    hold("Left", 800);
    player.Send("key down Up");
    const e2e::Picture spot = player.LookUntil([&](const e2e::Picture& p) { return icon(p, "ACT"); }, 1200, 2);
    player.Send("key up Up");
    ASSERT_TRUE(icon(spot, "ACT")) << "the action icon at the pointing spot";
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

    const std::string save = e2e::SaveThroughMenu(player);
    ASSERT_FALSE(save.empty()) << "a save through the game menu";
    EXPECT_EQ(e2e::ActiveSpace(save), 4);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    EXPECT_EQ(v.bytes.at(40006), 3) << "the lever pulled, the way pointed and the character gone";
    EXPECT_EQ(v.bytes.at(40005), 0) << "down from the ladder";
    EXPECT_EQ(v.bytes.at(40002), 5) << "the lever's page led back to the view from the crane";
    EXPECT_EQ(v.bytes.at(2), 8) << "the story's progress past the crane scene";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

// The first moments of a game played by input: the film the game opens with, skipped with Escape;
// the figure steered by the arrows and sidesteps and run with either Shift key; and the game's
// pointer changing to its hover cursors over hot spots where the game shows it. Each test plays
// the real program in a fresh copy of the generated game folder and reads only the frames it
// presents.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e/play_session.h"
#include "tools/make-game-kit/kit.h"

namespace {

namespace fs = std::filesystem;

using StartPlayTest = e2e::KitFolderTest;

// A film plays centred on black: the border around its picture is black, its middle is not
// (the locations fill the whole picture).
bool FilmShows(const e2e::Picture& p) {
    return !p.Empty() && p.At(20, 300) == 0 && p.At(400, 60) == 0 && p.At(400, 300) != 0;
}

// The number of the film's picture drawn after its name ("TRAILER 7"), 0 when none reads there.
int FilmPicture(const e2e::Picture& p) {
    constexpr int kLeft = 240, kTop = 180, kScale = 2;  // the film's corner on the 800 x 600 picture
    if (e2e::NameAt(p, kLeft, kTop, kScale) != "TRAILER") return 0;
    const std::string number = e2e::NameAt(p, kLeft + 8 * 4 * kScale, kTop, kScale);  // after "TRAILER "
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos ? std::stoi(number) : 0;
}

// The game opens with a film. Its pictures change as it plays; Escape ends it at once, well before
// its last picture, and the first location follows. The film lasts a second of real time, which a
// loaded machine can spend on a few pictures read by the test: Escape goes down as soon as the
// film's next picture is presented, and that picture's number tells that the film had more to show.
TEST_F(StartPlayTest, TheOpeningFilmPlaysAndEscapeSkipsIt) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    e2e::Picture film;
    for (int tries = 0; tries < 100 && !FilmShows(film); ++tries) {
        film = player.Look(0);
        ASSERT_FALSE(film.Empty()) << "the program stopped";
    }
    ASSERT_TRUE(FilmShows(film)) << "the opening film shows";

    // Escape: the film's loop waits for the key to come up again, presenting nothing meanwhile.
    const e2e::Picture later = player.LookThen({"key down Escape", "sleep 100", "key up Escape"});
    ASSERT_TRUE(FilmShows(later)) << "the film still plays as Escape goes down";
    EXPECT_GT(e2e::Differing(film, later, 240, 180, 560, 420), 0) << "the film's pictures change";
    const int shown = FilmPicture(later);
    ASSERT_GT(shown, 0) << "the picture's number reads: " << e2e::NameAt(later, 240, 180, 2);
    ASSERT_LT(shown, kit::kFilmFrames) << "the film had pictures left to show";
    const e2e::Picture skipped = player.Look(1);
    ASSERT_FALSE(skipped.Empty());
    EXPECT_FALSE(FilmShows(skipped)) << "Escape ended the film";

    // The first location comes: the whole picture is its background, no black border.
    e2e::Picture location = skipped;
    for (int tries = 0; tries < 60 && location.At(20, 300) == 0; ++tries) location = player.Look(5);
    EXPECT_NE(location.At(20, 300), 0u) << "the first location shows";
    EXPECT_NE(location.At(400, 60), 0u);
    EXPECT_EQ(player.Close(), 0);
}

// How many pixels of the picture below the location's name differ from its background (the
// colour of its bottom-left corner): the figure, the nearer the camera the more.
int FigurePixels(const e2e::Picture& p) {
    const uint32_t background = p.At(2, p.height - 2);
    int n = 0;
    for (int y = 30; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) n += p.At(x, y) != background;
    return n;
}

// The figure walks away from the first view's camera while the forward arrow is held; with
// either Shift key held as well it runs, and in the same time it covers more ground: it looks
// smaller (or it has left the view for the next room's already). The keys are held for a time,
// not for a number of frames: the figure moves by the time a frame takes, and a loaded machine
// presents the frames of one run faster than those of another.
class ShiftRunTest : public e2e::KitFolderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShiftRunTest, TheFigureRunsFartherThanItWalksInTheSameTime) {
    auto play = [this](const std::string& shift, e2e::Picture* before, e2e::Picture* after) {
        e2e::Player player(folder);
        ASSERT_TRUE(player.Start());
        *before = player.Look(250);
        ASSERT_FALSE(before->Empty());
        if (!shift.empty()) player.Send("key down " + shift);
        player.Send("key down Up");
        player.Send("sleep 500");  // a person's walk of a few steps, within the first room
        player.Send("key up Up");
        if (!shift.empty()) player.Send("key up " + shift);
        *after = player.Look(0);
        ASSERT_FALSE(after->Empty());
        EXPECT_EQ(player.Close(), 0);
    };
    e2e::Picture start, walked, runStart, ran;
    play("", &start, &walked);
    play(GetParam(), &runStart, &ran);
    if (HasFatalFailure()) return;
    // Walking, the figure stays in the first view and gets smaller.
    ASSERT_LT(e2e::NameCornerDiffers(start, walked), 5) << "still the first view";
    const int standing = FigurePixels(start), walking = FigurePixels(walked), running = FigurePixels(ran);
    EXPECT_LT(walking, standing * 95 / 100) << "the figure walked away";
    const bool nextView = e2e::NameCornerDiffers(runStart, ran) > 20;
    EXPECT_TRUE(nextView || running < walking * 85 / 100)
        << "running covers more ground: " << running << " pixels of figure, walking " << walking;
}

INSTANTIATE_TEST_SUITE_P(EitherShiftKey, ShiftRunTest, ::testing::Values("Left Shift", "Right Shift"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

// Where the figure stands across the picture: the mean x of the pixels below the location's
// name that differ from its background (as FigurePixels counts them); -1 when none do.
double FigureAcross(const e2e::Picture& p) {
    const uint32_t background = p.At(2, p.height - 2);
    double sum = 0;
    int n = 0;
    for (int y = 30; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) != background) sum += x, ++n;
    return n ? sum / n : -1;
}

// Seen from behind as he walks away from the first view's camera, the figure goes the way the
// keys say: a turn to the left and a walk on take him to the left of the picture, a sidestep to
// the left takes him there at once; to the right likewise.
struct SteerCase {
    const char* key;
    bool turn;    // a turn, then a walk on; else a sidestep
    int towards;  // -1 to the picture's left, 1 to its right
};

class SteerTest : public e2e::KitFolderTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, TheFigureGoesWhereTheKeysSayAsThePictureShowsIt) {
    const SteerCase c = GetParam();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    ASSERT_FALSE(player.Look(250).Empty());
    player.Hold("Up", 400);  // a few steps away from the camera
    const e2e::Picture before = player.Look(5);
    ASSERT_FALSE(before.Empty());
    const double from = FigureAcross(before);
    e2e::Picture after;
    if (c.turn) {
        player.Hold(c.key, 350);  // some 35 degrees
        // Walked on in short stretches until he is clearly off the line he came on: on a slow
        // machine a stretch covers less ground, as its frames reach the longest world step.
        for (int stretch = 0; stretch < 4; ++stretch) {
            player.Hold("Up", stretch == 0 ? 900 : 300);
            after = player.Look(5);
            if (after.Empty() || e2e::NameCornerDiffers(before, after) >= 5) break;
            if (std::abs(FigureAcross(after) - from) > 8) break;
        }
    } else {
        // A short sidestep: the first frame after the key goes down still moves him by the time
        // since the frame before it, which on a slow machine can be the longest world step, and
        // a room's view begins a little to his left.
        player.Hold(c.key, 150);
        after = player.Look(5);
    }
    ASSERT_FALSE(after.Empty());
    ASSERT_LT(e2e::NameCornerDiffers(before, after), 5) << "still the first view";
    const double to = FigureAcross(after);
    ASSERT_GE(from, 0) << "the figure shows";
    ASSERT_GE(to, 0) << "the figure shows";
    EXPECT_GT((to - from) * c.towards, 8) << c.key << ": from x " << from << " to " << to;
    EXPECT_EQ(player.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(ArrowsAndSidesteps, SteerTest,
                         ::testing::Values(SteerCase{"Left", true, -1}, SteerCase{"Right", true, 1},
                                           SteerCase{"A", false, -1}, SteerCase{"D", false, 1}),
                         [](const ::testing::TestParamInfo<SteerCase>& info) {
                             return std::string(info.param.turn ? "Turn" : "Sidestep") + info.param.key;
                         });

// How many pixels of the pointer's picture differ between two pictures with the pointer at two
// places: the 32 x 32 square from each pointer place, pixel by pixel.
int PointerDiffers(const e2e::Picture& a, int ax, int ay, const e2e::Picture& b, int bx, int by) {
    int n = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) n += a.At(ax + x, ay + y) != b.At(bx + x, by + y);
    return n;
}

// The telephone page (entered as the chapter's call for the booth enters it) shows the game's
// pointer. Over a hot spot it takes that spot's hover cursor; over the page's plain background
// it is the same idle cursor wherever it is.
TEST_F(StartPlayTest, ThePointerShowsItsHoverCursorsOverHotSpots) {
    e2e::Player player(folder);
    ASSERT_TRUE(e2e::StartInSpace(player, 7));
    player.Send("move 60 60");
    const e2e::Picture page = player.Look(150);
    ASSERT_EQ(page.width, 800);
    auto pointerAt = [&](int x, int y) {
        player.Send("move " + std::to_string(x) + " " + std::to_string(y));
        return player.Look(3);
    };
    const e2e::Picture idle = pointerAt(200, 100), idleElsewhere = pointerAt(600, 120);
    ASSERT_FALSE(idle.Empty());
    ASSERT_FALSE(idleElsewhere.Empty());
    EXPECT_GT(PointerDiffers(idle, 200, 100, idleElsewhere, 200, 100), 10) << "the pointer shows";
    EXPECT_EQ(PointerDiffers(idle, 200, 100, idleElsewhere, 600, 120), 0) << "one idle cursor";
    struct Spot {
        const char* name;
        int x, y;
    };
    for (const Spot& spot : {Spot{"the handset", 298, 294}, Spot{"the strip", 400, 560}}) {
        const e2e::Picture over = pointerAt(spot.x, spot.y);
        ASSERT_FALSE(over.Empty());
        EXPECT_GT(PointerDiffers(idle, 200, 100, over, spot.x, spot.y), 10) << "a hover cursor over " << spot.name;
    }
    EXPECT_LT(e2e::NameCornerDiffers(page, pointerAt(200, 100)), 5) << "still the telephone page";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

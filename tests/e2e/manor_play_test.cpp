// The manor played by input from the start of the first chapter: the player walks from where
// the story's start puts him back to the front door, the action key opens it (pressed as he walks
// into the door's area, or while he stands in it), the door's view shows him walking out, and
// the chapter takes him out into the estate. The tests play the real program in a fresh copy of the generated game folder and read
// only the frames it presents and a save made through the game menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e/journey.h"
#include "e2e/play_session.h"

namespace {

using ManorPlayTest = e2e::KitFolderTest;

// A location's view fills the whole picture; the opening film plays centred on black.
bool ViewShows(const e2e::Picture& p) { return !p.Empty() && p.At(20, 300) != 0 && p.At(400, 60) != 0; }

// The first three letters of the location's name in the top-left corner tell the space: A01 the
// manor's views, A02 the estate's.
int SpaceNameDiffers(const e2e::Picture& a, const e2e::Picture& b) { return e2e::Differing(a, b, 0, 0, 52, 24); }

// The program started and the first view of the hall, once the opening film has played on by
// itself; empty when it does not come.
e2e::Picture FirstView(e2e::Player& player) {
    if (!player.Start()) return {};
    if (!ViewShows(player.LookUntil(ViewShows, 1200, 5))) return {};
    return player.Look(30);
}

// While the door's sequence plays, its view (A01S01C05) looks at the door from within the hall
// and shows him at it, walking out: the figure's pixels stand out from the view's background.
void SeenWalkingOut(e2e::Player& player) {
    constexpr int kFigure = 600;  // he is some 80 rows tall there; nothing else is drawn in that view
    const e2e::Picture door = player.LookUntil(
        [](const e2e::Picture& p) { return p.Empty() || (e2e::LocationShows(p, "A01S01C05") && e2e::OffBackgroundPixels(p) > kFigure); },
        600, 2);
    EXPECT_TRUE(e2e::LocationShows(door, "A01S01C05")) << "the front door's view";
    EXPECT_GT(e2e::OffBackgroundPixels(door), kFigure) << "the figure in it";
}

// The door's sequence ends and the chapter takes him through the door: a view of the estate,
// and a save made there is one of the estate.
void EndsInTheEstate(e2e::Player& player, const e2e::Picture& manor, const std::string& heldKey) {
    const e2e::Picture estate =
        player.LookUntil([&](const e2e::Picture& p) { return ViewShows(p) && SpaceNameDiffers(manor, p) > 20; }, 1500, 10);
    if (!heldKey.empty()) player.Send("key up " + heldKey);  // a key still held is let go there
    ASSERT_TRUE(ViewShows(estate));
    EXPECT_GT(SpaceNameDiffers(manor, estate), 20) << "a view of another space";
    // The estate's view as he comes out looks at the ground before the door, where he stands
    // large in the picture (thousands of pixels off its background; the pointer's mark alone
    // is a few hundred).
    EXPECT_TRUE(e2e::LocationShows(estate, "A02S00C02")) << "the view the chapter shows as he comes out";
    EXPECT_GT(e2e::OffBackgroundPixels(estate), 2000) << "the figure in it";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_GT(save.size(), 24u);
    ASSERT_EQ(save.compare(0, 12, std::string("TavSav 1.00\0", 12)), 0) << "a saved game";
    EXPECT_EQ(save[20], 1) << "the chapter";
    EXPECT_EQ(e2e::ActiveSpace(save), 2) << "the estate";
}

// The story's start puts him in the hall just inside the front door, facing into the house.
// He walks back to the door with the back key held all the way, as a player holds it, also
// while the door's sequence plays, and presses the action key as he goes.
TEST_F(ManorPlayTest, TheFrontDoorTakesThePlayerWalkingBackToItOutIntoTheEstate) {
    e2e::Player player(folder);
    const e2e::Picture manor = FirstView(player);
    ASSERT_TRUE(ViewShows(manor)) << "the first view";

    // A step back takes him into the door's area, where the action key starts the door's
    // sequence (he turns to the door and walks out) for some seconds, so that no press reaches
    // the estate.
    player.Send("key down Down");
    for (int presses = 0; presses < 10; ++presses) {
        player.Send("key down Space");
        player.Wait(2);
        player.Send("key up Space");
        player.Send("sleep 100");
    }
    SeenWalkingOut(player);
    EndsInTheEstate(player, manor, "Down");
}

// He steps back into the door's area and stops there; the action key, pressed while he stands
// there, opens it.
TEST_F(ManorPlayTest, TheFrontDoorTakesThePlayerStandingAtItOutIntoTheEstate) {
    e2e::Player player(folder);
    const e2e::Picture manor = FirstView(player);
    ASSERT_TRUE(ViewShows(manor)) << "the first view";

    // A person steps back the half metre into the door's area in about half a second.
    player.Hold("Down", 500);
    // He has stood there for a while when the key is pressed.
    player.Wait(60);
    player.Press("Space", 3);
    SeenWalkingOut(player);
    EndsInTheEstate(player, manor, "");
}

// The closed front door is a solid panel: walking back into it for seconds without the action
// key, he stops at it, still in the hall's first view and about as large in it as at the start
// (a step nearer its camera), not out through the door by the camera behind the hall.
TEST_F(ManorPlayTest, TheClosedFrontDoorStopsHimWalkingIntoIt) {
    e2e::Player player(folder);
    const e2e::Picture manor = FirstView(player);
    ASSERT_TRUE(ViewShows(manor)) << "the first view";
    const int atStart = e2e::LitGreyPixels(manor);
    ASSERT_GT(atStart, 1000) << "the figure in view";

    player.Hold("Down", 2500);
    const e2e::Picture stopped = player.Look(30);
    ASSERT_TRUE(ViewShows(stopped));
    EXPECT_LE(SpaceNameDiffers(manor, stopped), 20) << "still in the manor's first view";
    const int atDoor = e2e::LitGreyPixels(stopped);
    EXPECT_GT(atDoor, atStart * 2 / 3) << "as large as at the start, or a little larger";
    EXPECT_LT(atDoor, atStart * 2) << "not up against the camera";
    EXPECT_EQ(player.Close(), 0);
}

// A save made through the game menu as soon as the action key has started the door's sequence
// (he turns to the door, then walks out), loaded by a new game: the sequence goes on from where
// it was saved, he is seen walking out and the chapter takes him out into the estate as it does
// when the sequence plays through. The save is timed against the sequence's steps, which the slow
// frames of a sanitizer build run past before the menu is up: played in the optimised build.
TEST_F(ManorPlayTest, ASaveMadeWhileTheDoorsSequencePlaysGoesOnOutIntoTheEstateWhenLoaded) {
    E2E_LONG_WALK();
    e2e::Picture manor;
    std::string save;
    {
        e2e::Player player(folder);
        manor = FirstView(player);
        ASSERT_TRUE(ViewShows(manor)) << "the first view";
        player.Hold("Down", 500);
        player.Wait(60);
        player.Press("Space", 3);
        save = e2e::SaveThroughMenu(player);
        EXPECT_EQ(player.Close(), 0);
    }
    ASSERT_GT(save.size(), 24u) << "a saved game";
    ASSERT_EQ(e2e::ActiveSpace(save), 1) << "saved in the manor, before the sequence took him out";

    e2e::Player player(folder);
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "the door's sequence", [](const e2e::Picture& p) {
        return e2e::LocationShows(p, "A01S01C05");
    });
    ASSERT_TRUE(e2e::LocationShows(loaded, "A01S01C05")) << "the door's view he was saved in";
    SeenWalkingOut(player);
    EndsInTheEstate(player, manor, "");
}

}  // namespace


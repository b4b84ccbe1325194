// The manor played by input from the start of the first chapter: the player walks from where
// the story's start puts him to the front door, the action key opens it (pressed as he walks
// into the door's area, or while he stands in it), and the chapter takes him out into the
// estate. The tests play the real program in a fresh copy of the generated game folder and read
// only the frames it presents and a save made through the game menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

// The door's sequence ends and the chapter takes him through the door: a view of the estate,
// and a save made there is one of the estate.
void EndsInTheEstate(e2e::Player& player, const e2e::Picture& manor) {
    const e2e::Picture estate =
        player.LookUntil([&](const e2e::Picture& p) { return ViewShows(p) && SpaceNameDiffers(manor, p) > 20; }, 1500, 10);
    player.Send("key up Up");  // a forward key still held is let go there
    ASSERT_TRUE(ViewShows(estate));
    EXPECT_GT(SpaceNameDiffers(manor, estate), 20) << "a view of another space";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_GT(save.size(), 24u);
    ASSERT_EQ(save.compare(0, 12, std::string("TavSav 1.00\0", 12)), 0) << "a saved game";
    EXPECT_EQ(save[20], 1) << "the chapter";
    EXPECT_EQ(e2e::ActiveSpace(save), 2) << "the estate";
}

// He walks down the hall to the front door a few steps ahead with the forward key held all the
// way, as a player holds it, also while the door's sequence plays, and presses the action key
// as he goes.
TEST_F(ManorPlayTest, TheFrontDoorTakesThePlayerWalkingToItOutIntoTheEstate) {
    e2e::Player player(folder);
    const e2e::Picture manor = FirstView(player);
    ASSERT_TRUE(ViewShows(manor)) << "the first view";

    // As he comes to the door the view changes: the hall's camera at the door takes over, or
    // the door's sequence shows him at it in a view of its own, whichever comes first.
    player.Send("key down Up");
    bool atDoor = false;
    for (int tries = 0; tries < 80 && !atDoor; ++tries) {
        player.Press("Space", 2);
        const e2e::Picture now = player.Look(1);
        ASSERT_FALSE(now.Empty()) << "the program stopped";
        atDoor = e2e::NameCornerDiffers(manor, now) > 20;
    }
    ASSERT_TRUE(atDoor) << "a view at the door";
    // He walks on through the door's area for about a second: the action key, pressed a few
    // more times over half a second of it, acts there if it has not yet. The door's sequence
    // then takes him over (he turns to the door and walks out) for some seconds more, so that
    // no press reaches the estate.
    for (int presses = 0; presses < 5; ++presses) {
        player.Send("key down Space");
        player.Wait(2);
        player.Send("key up Space");
        player.Send("sleep 100");
    }
    EndsInTheEstate(player, manor);
}

// He walks to the door and stops in front of it; the action key, pressed while he stands
// there, opens it.
TEST_F(ManorPlayTest, TheFrontDoorTakesThePlayerStandingAtItOutIntoTheEstate) {
    e2e::Player player(folder);
    const e2e::Picture manor = FirstView(player);
    ASSERT_TRUE(ViewShows(manor)) << "the first view";

    // A person walks the few steps into the middle of the door's area in about 1.3 seconds; the
    // hall's camera at the door shows him there.
    player.Hold("Up", 1300);
    const e2e::Picture door = player.LookUntil([&](const e2e::Picture& p) { return e2e::NameCornerDiffers(manor, p) > 20; }, 300, 5);
    ASSERT_GT(e2e::NameCornerDiffers(manor, door), 20) << "a view at the door";
    // He has stood there for a while when the key is pressed.
    player.Wait(60);
    player.Press("Space", 3);
    EndsInTheEstate(player, manor);
}

}  // namespace

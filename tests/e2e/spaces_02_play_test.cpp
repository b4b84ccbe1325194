// The ways between the estate and the town played by input: the player comes out of the manor's
// front door and walks the way round behind the house to the grill door, whose close-up page the
// action key opens there; without the glass stopper the door stays shut (the way back from the
// town through the open door is played with space 11). The test plays the real program in a
// fresh copy of the generated game folder and reads only the pictures it presents and a save
// made through the game menu.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using EstateWaysPlayTest = e2e::KitFolderTest;

using e2e::LocationShows;
using e2e::PictureAt;

// The action icon at its place (720, 520): the kit's icon pictures are framed in light grey.
bool IconShows(const e2e::Picture& p) {
    if (p.Empty() || p.width < 800 || p.height < 600) return false;
    int edge = 0;
    for (int y = 521; y < 583; ++y) edge += (p.At(720, y) & 0xFFFFFFu) == 0xC0C0C0u;
    for (int x = 721; x < 799; ++x) edge += (p.At(x, 520) & 0xFFFFFFu) == 0xC0C0C0u;
    return edge > 120;
}

// From where the manor's front door leaves him, facing the door: a half turn, then north through
// the opening behind him and down the way's ramp until its far wall holds him, a quarter turn to
// the right and east until the next wall holds him, a quarter turn to the right again and south
// in short steps until the grill door's action icon shows. The walls stop each long walk
// however far the held key would take him.
TEST_F(EstateWaysPlayTest, TheWayRoundBehindTheHouseLeadsToTheGrillDoorWhichStaysShutWithoutTheStopper) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "2"}, {"BRACKWOOD_START_PLACE", "-1596.1 248 -60.6 180"}}));
    const auto estateView = [](const e2e::Picture& p) { return e2e::NameAt(p).rfind("A02S", 0) == 0; };
    const e2e::Picture first = player.LookUntil(estateView, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(estateView(first)) << "a view of the estate";
    EXPECT_FALSE(IconShows(first)) << "no icon away from the doors";

    player.Hold("Left", 2000);
    player.Hold("Up", 18000);
    player.Hold("Right", 1000);
    player.Hold("Up", 16000);
    player.Hold("Right", 1000);
    const e2e::Picture before = e2e::StepUntil(player, "Up", IconShows, 200);
    ASSERT_TRUE(IconShows(before)) << "the open icon before the grill door";

    // The action key there opens the grill door's close-up page.
    player.Press("Space", 3);
    const e2e::Picture page = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || LocationShows(p, "A02S00C10"); }, 300, 5);
    ASSERT_TRUE(LocationShows(page, "A02S00C10")) << "the grill door's page";
    EXPECT_FALSE(PictureAt(page, 348, 146, "A02S00C10L01_01")) << "no stopper in the lock";

    // Its lock clicked with nothing held, and the place behind the door: nothing changes.
    player.Click(370, 165);
    player.Click(370, 255);
    const e2e::Picture after = player.Look(30);
    EXPECT_TRUE(LocationShows(after, "A02S00C10")) << "still the grill door's page";
    EXPECT_FALSE(PictureAt(after, 348, 146, "A02S00C10L01_01")) << "the lock without the stopper";
    EXPECT_FALSE(PictureAt(after, 330, 237, "A02S00C10L02_01")) << "the door stays shut";

    // The back strip leads back to the view he came from.
    const e2e::Picture back = e2e::ClickUntil(player, 400, 560, [](const e2e::Picture& p) { return !LocationShows(p, "A02S00C10"); });
    EXPECT_FALSE(LocationShows(back, "A02S00C10")) << "off the page";
    EXPECT_TRUE(e2e::NameAt(back).rfind("A02S", 0) == 0) << "a view of the estate";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 2) << "still the estate";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(2), 0) << "the story's progress: the card behind the door not taken";
}

}  // namespace

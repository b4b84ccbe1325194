// The estate's way to the grill door played by input: the player comes out of the manor's front
// door and walks the way round behind the house to the grill door, whose close-up page the action
// key opens there; without the glass stopper the door stays shut, and the stopper taken from the
// lounge's drinks cabinet opens it, and from the town the ways lead back through it and round
// the house into the manor. The tests play the real program in a fresh copy of the
// generated game folder and read only the pictures it presents and a save made through the game
// menu.
#include <gtest/gtest.h>

#include <string>

#include "e2e/journey.h"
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

bool EstateView(const e2e::Picture& p) { return e2e::NameAt(p).rfind("A02S", 0) == 0; }

// The walk round to the grill door (WalkRoundToTheGrillDoor) and the action key there, which
// opens the grill door's page.
e2e::Picture WalkRoundToTheGrillDoorsPage(e2e::Player& player, const e2e::Compass& keys) {
    e2e::WalkRoundToTheGrillDoor(player, keys);
    player.Press("Space", 3);
    return player.LookUntil([](const e2e::Picture& p) { return p.Empty() || LocationShows(p, "A02S00C10"); }, 300, 5);
}

TEST_F(EstateWaysPlayTest, TheWayRoundBehindTheHouseLeadsToTheGrillDoorWhichStaysShutWithoutTheStopper) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "2"}, {"BRACKWOOD_START_PLACE", "-1596.1 248 -60.6 180"}}));
    const e2e::Picture first = player.LookUntil(EstateView, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(EstateView(first)) << "a view of the estate";
    EXPECT_FALSE(IconShows(first)) << "no icon away from the doors";

    const e2e::Picture page = WalkRoundToTheGrillDoorsPage(player, e2e::kFacingSouth);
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
    EXPECT_TRUE(EstateView(back)) << "a view of the estate";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 2) << "still the estate";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(2), 0) << "the story's progress: the card behind the door not taken";
}


// Across the manor and the estate from a new game's start, no test aids: the glass stopper
// taken from the lounge's drinks cabinet, the walk back along the line through the dining room
// to the front door, whose action icon shows as he comes into its area, the door opened with the
// action key and the walk out into the estate, the way round to the grill door, the stopper held
// from the bag and put into its lock, which opens the door, and the card behind it taken: the
// story's progress moves on; the walk on through the open door into the town, where a save holds
// the card in the bag and is handed on as the stretch "town". Every walk goes by the forward,
// back and sidestep keys without a turn, each stretch ending at a wall, an icon or a view.
TEST_F(EstateWaysPlayTest, FromTheStartTheStopperFromTheLoungeOpensTheGrillDoorWhoseCardIsTakenOnTheWayIntoTheTown) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    e2e::OpenTheLoungeFromTheStart(player);
    if (HasFatalFailure()) return;
    e2e::TakeTheStopperFromTheDrinksCabinet(player);
    if (HasFatalFailure()) return;

    ASSERT_EQ(e2e::ActionIconShown(e2e::WalkFromTheLoungeBackToTheFrontDoor(player)), "AICON_OPE");
    ASSERT_TRUE(EstateView(e2e::LeaveTheManorByTheFrontDoor(player)));

    // The front door leaves him facing about north, away from it.
    const e2e::Picture page = WalkRoundToTheGrillDoorsPage(player, e2e::kFacingNorth);
    ASSERT_TRUE(LocationShows(page, "A02S00C10")) << "the grill door's page";
    // The bag: its one category holds the stopper in its first row.
    const e2e::Picture bag = e2e::OpenTheBag(player);
    ASSERT_EQ(e2e::MenuRows(bag), 1) << "the stopper's category";
    player.Click(187, 100);
    ASSERT_GT(e2e::MenuRows(player.Look(20)), 0);
    player.Click(187, 100);
    ASSERT_EQ(e2e::MenuRows(player.Look(20)), 0) << "the stopper held";
    e2e::Picture seen = e2e::ClickUntil(player, 370, 165, [](const e2e::Picture& p) { return PictureAt(p, 348, 146, "A02S00C10L01_01"); });
    ASSERT_TRUE(PictureAt(seen, 348, 146, "A02S00C10L01_01")) << "the stopper in the lock";
    ASSERT_TRUE(PictureAt(seen, 330, 237, "A02S00C10L02_01")) << "the door open, the card behind it";
    seen = e2e::ClickUntil(player, 370, 255, [](const e2e::Picture& p) { return !PictureAt(p, 330, 237, "A02S00C10L02_01"); });
    ASSERT_FALSE(PictureAt(seen, 330, 237, "A02S00C10L02_01")) << "the card taken";
    e2e::NoChoiceShown(player);
    // Back from the page he stands in the open door's way, which the town's line reaches: where
    // the frames come slowly it may have handed him to the town as the page closed, whose view of
    // the way through the door then shows.
    const e2e::Picture back = e2e::ClickUntil(player, 400, 560, [](const e2e::Picture& p) { return !LocationShows(p, "A02S00C10"); });
    ASSERT_TRUE(EstateView(back) || e2e::TownsView(back)) << "back to the estate's view, not " << e2e::NameAt(back);
    e2e::NoChoiceShown(player);

    // Through the open door into the town: a save holds space 11, the story's progress past the
    // grill door and the card in the bag.
    e2e::WalkThroughTheGrillDoorIntoTheTown(player, e2e::kFacingNorth);
    ASSERT_FALSE(HasFailure()) << "in the town";
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "the town";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(2), 2) << "the story's progress past the grill door";
    EXPECT_TRUE(e2e::BagHolds(save, 5040)) << "the card from behind the grill door";
    EXPECT_FALSE(e2e::BagHolds(save, 5119)) << "the stopper left in the grill door's lock";
    e2e::HandOn(save, "town");
}

// The town's view he saved in, as the save of the stretch "town" is loaded.
bool TownView(const e2e::Picture& p) {
    const std::string name = e2e::NameAt(p);
    return !name.empty() && name.rfind("A01S", 0) != 0 && name.rfind("A02S", 0) != 0 && e2e::MenuRows(p) == 0;
}

// Going on from the town, where the stretch "town" saved a little down the town's way from the
// grill door, facing north: down the town's way to its foot in the motel's yard and back up it
// through the door into the estate, held by a save in space 2; round the house to the front
// door, whose icon shows, and in through it into the manor, space 1 in a save, the story's
// progress still past the grill door.
TEST_F(EstateWaysPlayTest, FromTheTownTheWaysLeadDownToTheMotelsYardAndBackThroughTheGrillDoorRoundIntoTheManor) {
    E2E_LONG_WALK();
    E2E_GO_ON_FROM("town", folder);
    e2e::Player player(folder);
    const e2e::Picture town = e2e::StartAndLoadTheHandedOnSave(player, "town", TownView);
    ASSERT_TRUE(TownView(town)) << "the town's view, not " << e2e::NameAt(town);
    e2e::WaitUntilStill(player);

    ASSERT_FALSE(e2e::WalkDownTheGrillDoorsWayToItsFoot(player).Empty());
    ASSERT_FALSE(e2e::WalkUpTheGrillDoorsWayIntoTheEstate(player).Empty());
    std::string save = e2e::SaveThroughMenu(player);
    ASSERT_EQ(e2e::ActiveSpace(save), 2) << "the estate";

    // Round the house to the front door and in: the manor, space 1 in a save.
    ASSERT_EQ(e2e::ActionIconShown(e2e::WalkRoundBackToTheFrontDoor(player, e2e::kFacingNorth)), "AICON_OPE");
    e2e::EnterTheManorByTheFrontDoor(player);
    save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 1) << "the manor";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(2), 2) << "the story's progress stays past the grill door";
}

}  // namespace

// Space 5, the roadside restaurant, beyond the main room's way in, played by input: the player
// starts in the main room before the painting on its east wall, where the approach leaves him
// free (the restaurant's own key is not needed again inside). The painting's page, opened with
// the ACTION key as he faces it, moves the painting aside; the kitchen key behind it goes into
// the bag. He walks back west along the room to the kitchen door, whose ACTION the key opens
// (the game's timer finds the key in the bag), into the dark kitchen. The door's ACTION also
// made the light switch by it usable: turned to the switch, the ACTION key has him reach for it
// (the frame of his reach puts the light on), say his line and walk on, and the switch's page
// shows; leaving it he stands in the lit kitchen, and the kitchen door lets him back out into
// the main room. In one game the kitchen's drawer (the knife, the tape) and the bag with its gas
// trap are switched on by the rope cut outside with a knife, which comes from another space.
//   The bag and its gas trap are played by the space's jump key: F5, taken by the page open
// before the oven (in the 3D views the figure's keys take every key), puts him in the lit kitchen
// beside the bag with the knife and the scissors in the bag. Holding the knife, the ACTION key
// has him kneel and cut the bag (the frames of his animations), its film plays and the lens over
// the bag shows; two seconds later (the game's timer) the kitchen door locks, he stands up and,
// once the lock's sound ends, the gas leaks. Either he kicks the locked door open before the
// gas's timer runs out (the first ACTION tries the door, four kicks and the fifth breaks it)
// and stands in the main room, the gas gone, or the timer ends it: he suffocates, and the game
// puts him back in the main room before the kitchen door, with the trap set again and the
// drawer's spot freed: in the kitchen again the drawer's page opens the drawer, and the knife and
// the tape in it go into the bag.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "e2e/restaurant_play.h"

namespace {

using Space05KitchenByInputTest = e2e::KitFolderTest;
using namespace e2e::restaurant;

TEST_F(Space05KitchenByInputTest, ThePaintingsKeyOpensTheKitchenDoorTheSwitchLightsTheKitchenAndTheDoorLetsHimBackOut) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    // In the viewing spot before the painting, facing it.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "5"}, {"BRACKWOOD_START_PLACE", "-347.8 144 -455.5 -90"}}));
    TakeTheKeyBehindThePainting(player);
    if (HasFatalFailure()) return;
    IntoTheDarkKitchen(player);
    if (HasFatalFailure()) return;
    LightTheKitchen(player);
    if (HasFatalFailure()) return;
    BackOutIntoTheMainRoom(player);
    if (HasFatalFailure()) return;

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 5) << "in the restaurant";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(50011), 1) << "the key behind the painting taken";
    EXPECT_EQ(v.words.at(50001), 21) << "the kitchen door's step from the kitchen";
    EXPECT_EQ(v.bytes.at(50032), 1) << "the light switch used";
    EXPECT_EQ(v.bytes.at(50013), 10) << "the kitchen lit";
}

TEST_F(Space05KitchenByInputTest, TheCutBagLocksTheKitchenAndFiveTriesAtTheDoorBreakItOpenBeforeTheGasWins) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    IntoTheLitKitchenAndCutTheBag(player);
    if (HasFatalFailure()) return;

    KickTheLockedKitchenDoorOpen(player);
    if (HasFatalFailure()) return;
    const e2e::Picture out = player.Look(1);

    // The broken door stopped the gas's timer: well past its half minute he still stands there.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(35 * e2e::Slowdown());
    e2e::Picture later = out;
    while (std::chrono::steady_clock::now() < until && Shows(later, "A05S01C02")) later = player.Look(20);
    EXPECT_TRUE(Shows(later, "A05S01C02")) << "no suffocation after the door gave: " << Seen(later);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 5) << "in the restaurant";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(50033), 0) << "the knife cut the bag";
    EXPECT_EQ(v.bytes.at(4), 1) << "the cut bag's film seen";
    EXPECT_EQ(v.bytes.at(50036), 2) << "the kitchen door locked by the trap, the lever outside freed";
    EXPECT_EQ(v.bytes.at(50031), 1) << "the locked door tried";
    EXPECT_EQ(v.bytes.at(50037), 4) << "the kicks counted";
    EXPECT_EQ(v.bytes.at(13), 0) << "out of the trap";
}

TEST_F(Space05KitchenByInputTest, TheGasOfTheCutBagSuffocatesHimAndBackBeforeTheKitchenDoorTheDrawerGivesTheKnifeAndTheTape) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    IntoTheLitKitchenAndCutTheBag(player);
    if (HasFatalFailure()) return;

    // He stays by the bag: the gas's timer runs out, he suffocates (the frames of his animation),
    // the death's film plays, and he stands in the main room before the kitchen door, whose area
    // offers the open icon.
    const auto beforeTheDoor = [](const e2e::Picture& p) {
        return p.Empty() || (Shows(p, "A05S01C05") && ActionIconShown(p) == "AICON_OPE");
    };
    e2e::Picture p = player.Look(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120 * e2e::Slowdown());
    while (std::chrono::steady_clock::now() < until && !beforeTheDoor(p)) p = player.LookUntil(beforeTheDoor, 300, 10);
    ASSERT_TRUE(beforeTheDoor(p) && !p.Empty()) << "back before the kitchen door after the gas: " << Seen(p);

    // The trap set again: the kitchen door opens with the key as before, into the lit kitchen.
    player.Press("Space", 3);
    const e2e::Picture kitchen =
        player.LookUntil([](const e2e::Picture& q) { return q.Empty() || Shows(q, "A05S02C01LIGHT"); }, 3000, 10);
    ASSERT_TRUE(Shows(kitchen, "A05S02C01LIGHT")) << "through the kitchen door into the lit kitchen: " << Seen(kitchen);
    WaitUntilStill(player);
    // The door's test of the key shows a line about it.
    NoChoiceShown(player);

    // The way back also freed the drawer's spot, south-west of the door along the kitchen's south
    // side: a little to the right of his west and on in short steps, after each a quarter turn
    // right to look south at the drawer (its page's icon) and back.
    player.Hold("Right", 100);
    const auto drawerOffered = [](const e2e::Picture& q) { return ActionIconShown(q) == "AICON_VIE"; };
    e2e::Picture facing;
    for (int step = 0; step < 40 && !drawerOffered(facing); ++step) {
        player.Hold("Up", 150);
        WaitUntilStill(player);
        player.Hold("Right", 900);
        facing = player.Look(10);
        if (!drawerOffered(facing)) player.Hold("Left", 900);
    }
    ASSERT_TRUE(drawerOffered(facing)) << "the drawer's spot offers its page: " << Seen(facing);
    player.Press("Space", 3);
    const auto drawerPage = [](const e2e::Picture& q) { return NameAt(q).rfind("A05S02P01", 0) == 0; };
    const e2e::Picture page = player.LookUntil(drawerPage, 600, 5);
    ASSERT_TRUE(drawerPage(page)) << "the lit kitchen's drawer page: " << Seen(page);
    // The drawer opened (both in it), the knife taken, the tape taken (empty).
    const auto drawer = [](const char* picture) {
        return [picture](const e2e::Picture& q) { return e2e::PictureAt(q, 0, 0, picture); };
    };
    ASSERT_TRUE(drawer("A05S02P01L06")(ClickUntil(player, 320, 200, drawer("A05S02P01L06")))) << "the drawer opened";
    ASSERT_TRUE(drawer("A05S02P01L07")(ClickUntil(player, 147, 251, drawer("A05S02P01L07")))) << "the knife taken";
    ASSERT_TRUE(drawer("A05S02P01L09")(ClickUntil(player, 168, 298, drawer("A05S02P01L09")))) << "the tape taken";
    NoChoiceShown(player);
    const e2e::Picture back = ClickUntil(player, 400, 570, [](const e2e::Picture& q) { return !q.Empty() && !NameAt(q).empty() && NameAt(q).rfind("A05S02P01", 0) != 0; });
    ASSERT_TRUE(NameAt(back).rfind("A05S02C0", 0) == 0) << "back in the lit kitchen: " << Seen(back);
    NoChoiceShown(player);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 5) << "in the restaurant";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(4), 1) << "the cut bag's film seen";
    EXPECT_EQ(v.bytes.at(50036), 0) << "the trap set again";
    EXPECT_EQ(v.bytes.at(50037), 0) << "no kicks counted";
    EXPECT_EQ(v.bytes.at(50029), 2) << "the kitchen door's picture of the bag lying uncut";
    EXPECT_EQ(v.bytes.at(50013), 10) << "the kitchen still lit";
    EXPECT_EQ(v.bytes.at(50014), 1) << "the drawer's knife taken";
    EXPECT_EQ(v.bytes.at(50015), 1) << "the drawer's tape taken";
    EXPECT_EQ(v.bytes.at(50041), 0) << "the drawer closed as he left its page";
    EXPECT_TRUE(e2e::BagHolds(save, 5131)) << "a knife in the bag";
    EXPECT_TRUE(e2e::BagHolds(save, 5132)) << "the tape in the bag";
}

}  // namespace

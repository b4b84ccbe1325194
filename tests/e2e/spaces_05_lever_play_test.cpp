// Space 5, the roadside restaurant, the lever in the box outside, played by input: the bag in the
// lit kitchen cut with the knife (the space's jump key puts him beside it with one), the kitchen
// door locks two seconds later and that moment frees the lever; the door kicked open, he stands
// in the main room, and the door's break has made the lever box's viewing spot at the back
// usable. Out of the kitchen door's area north the automatic cameras take over and show the
// building's side; a walk west to the yard's west wall and south to the guide at the climbing
// spot, sideways along the guide past the spot, and south into the lever box's spot, which
// offers its page. On the page a click pulls the lever, which shows pulled, and a save holds it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/restaurant_play.h"

namespace {

using Space05LeverByInputTest = e2e::KitFolderTest;
using namespace e2e::restaurant;

TEST_F(Space05LeverByInputTest, TheDoorLockOfTheGasTrapFreesTheLeverOutsideWhichAClickOnItsPagePulls) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    IntoTheLitKitchenAndCutTheBag(player);
    if (HasFatalFailure()) return;
    KickTheLockedKitchenDoorOpen(player);
    if (HasFatalFailure()) return;

    // The break leaves him facing north by the kitchen door; out of the door's area that way the
    // automatic cameras come on, whose view there is the building's side.
    const auto side = [](const e2e::Picture& p) { return Shows(p, "A05S00C02"); };
    const e2e::Picture out = StepUntil(player, "Up", side, 40);
    ASSERT_TRUE(side(out)) << "the view of the building's side: " << Seen(out);
    // A quarter turn right faces him west; the walk goes down off the room's floor onto the yard's
    // ground, until the yard's west wall stops him, and a quarter turn more faces him south, where
    // the guide at the climbing spot stops him in the side's view.
    player.Hold("Right", 900);
    player.Hold("Up", 8000);
    player.Hold("Right", 900);
    player.Hold("Up", 2500);
    const e2e::Picture guide = player.Look(10);
    ASSERT_TRUE(side(guide)) << "at the guide: " << Seen(guide);
    // Sideways along the guide east through the climbing spot, whose icon shows and goes.
    const auto climb = [](const e2e::Picture& p) { return ActionIconShown(p) == "AICON_ACT"; };
    const auto noIcon = [](const e2e::Picture& p) { return ActionIconShown(p).empty(); };
    ASSERT_TRUE(climb(StepUntil(player, "D", climb, 30))) << "through the climbing spot";
    const e2e::Picture past = StepUntil(player, "D", noIcon, 30);
    ASSERT_TRUE(noIcon(past) && side(past)) << "past the climbing spot: " << Seen(past);
    // South past the guide's end into the lever box's spot, whose look icon shows.
    const auto look = [](const e2e::Picture& p) { return ActionIconShown(p) == "AICON_VIE"; };
    const e2e::Picture spot = StepUntil(player, "Up", look, 40);
    ASSERT_TRUE(look(spot)) << "the lever box's spot offers its page: " << Seen(spot);
    player.Press("Space", 3);
    const auto leverPage = [](const e2e::Picture& p) { return Shows(p, "A05S00P01"); };
    const e2e::Picture page = player.LookUntil(leverPage, 600, 5);
    ASSERT_TRUE(leverPage(page)) << "the lever box's page: " << Seen(page);
    const auto pulled = [](const e2e::Picture& p) { return e2e::PictureAt(p, 511, 248, "A05S00P01L01"); };
    EXPECT_FALSE(pulled(page));
    const e2e::Picture lever = ClickUntil(player, 570, 292, pulled);
    ASSERT_TRUE(pulled(lever)) << "the lever pulled: " << Seen(lever);
    // Its hot spot is gone: another click leaves the page as it is.
    player.Click(570, 292);
    EXPECT_TRUE(pulled(player.Look(20)));
    const e2e::Picture back = ClickUntil(player, 400, 570, side);
    ASSERT_TRUE(side(back)) << "back in the view of the building's side: " << Seen(back);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 5) << "at the restaurant";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(50036), 3) << "the lever pulled";
    EXPECT_EQ(v.bytes.at(50037), 4) << "the kicks counted";
    EXPECT_EQ(v.bytes.at(4), 1) << "the cut bag's film seen";
}

}  // namespace

#include "e2e/church_play.h"

#include <gtest/gtest.h>

#include <functional>

namespace e2e::church {
namespace {

std::function<bool(const Picture&)> View(const std::string& name) {
    return [name](const Picture& p) { return Named(p, name); };
}
std::function<bool(const Picture&)> Icon(const std::string& prefix) {
    return [prefix](const Picture& p) { return IconIs(p, prefix); };
}

}  // namespace

bool Named(const Picture& p, const std::string& name) { return LocationShows(p, name); }
bool IconIs(const Picture& p, const std::string& prefix) { return ActionIconShown(p).rfind(prefix, 0) == 0; }

void WalkFromThePurseOntoTheChurchDoorsLine(Player& player) {
    // The turn held for the time the figure takes to turn, 100 degrees a second, from the heading
    // the purse's page left him at.
    player.Hold("Left", 415);
    player.Hold("Up", 4000);
    player.Hold("A", 1900);
}

void FromTheSteeplesLandingToItsTopAndItsScene(Player& player) {
    // East along the landing to its east rail, over the bridge.
    player.Hold("A", 1500 + 300 * Slowdown());
    // Back south down the bridge onto the top, then short steps until the top's view and the
    // action icon of its area show.
    player.Hold("Down", 6500);
    const Picture top = StepUntil(
        player, "Down", [](const Picture& p) { return Named(p, "A10S03C04") && IconIs(p, "AICON_ACT"); }, 120);
    ASSERT_EQ(NameAt(top), "A10S03C04") << "the top's view";
    ASSERT_TRUE(IconIs(top, "AICON_ACT")) << "the action icon at the top, not " << ActionIconShown(top);

    // The scene, on the game's timers and the fall's end: it ends with him below, by the body,
    // where the look icon shows once the screen has faded in again.
    player.Press("Space", 3);
    const Picture below = player.LookUntil(Icon("AICON_VIE"), 1500 * Slowdown(), 10);
    ASSERT_TRUE(IconIs(below, "AICON_VIE")) << "the look icon by the body below, not " << ActionIconShown(below) << " in "
                                            << NameAt(below);
}


void OpenThePurseFromTheConfessionalsDoor(Player& player) {
    const auto open = Icon("AICON_OPE");
    player.Press("Space", 3);
    const auto inside = [&](const Picture& p) { return Named(p, "A10S02P02") && open(p); };
    const Picture in = player.LookUntil(inside, 1500 * Slowdown(), 10);
    ASSERT_TRUE(inside(in)) << "inside the confessional, its back's open icon: " << NameAt(in) << " " << ActionIconShown(in);

    player.Press("Space", 3);
    const Picture out = player.LookUntil(View("A10S02C05"), 1500 * Slowdown(), 10);
    ASSERT_TRUE(Named(out, "A10S02C05")) << "back out before the confessional: " << NameAt(out);
    WaitUntilStill(player);
    const auto look = Icon("AICON_VIE");
    const Picture purse = StepUntil(player, "Up", look, 40);
    ASSERT_TRUE(look(purse)) << "the purse's look icon, not " << ActionIconShown(purse);

    player.Press("Space", 3);
    const Picture page = player.LookUntil(View("A10S02P10"), 300 * Slowdown(), 5);
    ASSERT_TRUE(Named(page, "A10S02P10")) << "the purse's page, not " << NameAt(page);
    const Picture opened = ClickUntil(player, 291, 433, [](const Picture& p) { return PictureAt(p, 220, 379, "A10S02P10L01"); });
    EXPECT_TRUE(PictureAt(opened, 220, 379, "A10S02P10L01")) << "the purse opened";
    NoChoiceShown(player);
    // The page's strip is off while the purse is open: its things taken out (another click on
    // it), the purse opened wide on its own page, and that page's strip back to the purse's,
    // whose own strip is on again and leads back before the confessional.
    player.Click(345, 517);
    NoChoiceShown(player);
    const Picture wide = ClickUntil(player, 296, 503, View("A10S02P10L04"));
    ASSERT_TRUE(Named(wide, "A10S02P10L04")) << "the purse open wide: " << NameAt(wide);
    const Picture closed = ClickUntil(player, 400, 570, View("A10S02P10"));
    ASSERT_TRUE(Named(closed, "A10S02P10")) << "the purse's page again: " << NameAt(closed);
    const Picture back = ClickUntil(player, 400, 570, View("A10S02C05"));
    ASSERT_TRUE(Named(back, "A10S02C05")) << "back from the page: " << NameAt(back);
    // The page's way back puts him in the purse's area again, standing behind the menus' panel
    // in this view; the save is made once he stands still.
    WaitUntilStill(player);
}

}  // namespace e2e::church

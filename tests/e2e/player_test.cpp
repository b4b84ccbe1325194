// A player plays the game: the real program in a freshly written game folder, driven only by
// the input a person gives (keys, pointer, buttons), seen only through the frames it presents
// and the save file it writes through its menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/player.h"

namespace {

namespace fs = std::filesystem;

using PlayerTest = e2e::KitFolderTest;

// The panel of the menus (its rows of text start at (150, 90)) and a patch of the location with
// nothing but its background, away from the figure and the panel.
constexpr int kPanelLeft = 150, kPanelTop = 85, kPanelRight = 300, kPanelBottom = 260;
// Colour steps below this are the figure's shading as it sways, not a change of the picture.
constexpr int kShading = 48;
// Pixels a walk on changes: the figure a few steps away, smaller, not only a stride or its
// standing pose changed (a person's walk of a few seconds covers little of the picture).
constexpr int kWalkedOn = 8000;

TEST_F(PlayerTest, FromTheStartTheArrowsWalkTheFigureAndTheMenusOpenCloseSaveAndLoad) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    // The first location after the start, with the player's figure in it.
    const e2e::Picture start = player.Look(250);
    ASSERT_EQ(start.width, 800);
    ASSERT_EQ(start.height, 600);
    auto panel = [](const e2e::Picture& a, const e2e::Picture& b) {
        return e2e::Differing(a, b, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kShading);
    };
    // Pictures until two in a row show the figure standing still.
    auto settled = [&] {
        e2e::Picture previous = player.Look(5);
        return player.LookUntil([&](const e2e::Picture& p) {
            const bool still = e2e::Differing(previous, p, 0, 0, 800, 600, kShading) < 50;
            previous = p;
            return still;
        });
    };

    // The forward arrow walks the figure: the picture changes while it is held.
    player.Send("key down Up");
    const e2e::Picture walking =
        player.LookUntil([&](const e2e::Picture& p) { return e2e::Differing(start, p, 0, 0, 800, 600) > 2000; });
    player.Send("key up Up");
    EXPECT_GT(e2e::Differing(start, walking, 0, 0, 800, 600), 2000) << "the figure moved";

    // The right button opens a menu (the bag is empty: the game menu) over the location.
    player.Send("move 60 500");
    const e2e::Picture before = settled();
    player.Click(60, 500, "right");
    const e2e::Picture menu = player.LookUntil([&](const e2e::Picture& p) { return panel(before, p) > 500; });
    EXPECT_GT(panel(before, menu), 500) << "the menu's rows show";

    // Escape closes it.
    player.Press("Escape");
    const e2e::Picture closed = player.LookUntil([&](const e2e::Picture& p) { return panel(before, p) < 50; });
    EXPECT_LT(panel(before, closed), 50) << "the menu is gone";

    // The game menu opened with the right button, a row of it clicked (its rows lie 22 pixels
    // apart from y 98) and then the first slot of the list it leads to; each click once the
    // panel shows what it leads to.
    auto firstSlotOfRow = [&](int row) {
        const e2e::Picture location = settled();
        player.Click(60, 500, "right");
        const e2e::Picture rows = player.LookUntil([&](const e2e::Picture& p) { return panel(location, p) > 500; });
        player.Click(187, 98 + 22 * row);
        player.LookUntil([&](const e2e::Picture& p) { return panel(rows, p) > 50; });
        player.Click(187, 120);
    };
    // Again, and this time "Save game" (the second row) and its first slot, with the pointer.
    const fs::path slot = folder / "DATA" / "SAVE" / "save1.vsv";
    firstSlotOfRow(1);
    const e2e::Picture saved = player.LookUntil([&](const e2e::Picture&) { return fs::exists(slot); });
    ASSERT_FALSE(saved.Empty());
    ASSERT_TRUE(fs::exists(slot)) << "the menu saved to slot 1";
    const e2e::Picture savedStill = settled();

    // Walking on, then "Load game" (the third row) and its first slot: the figure is back where
    // it was saved, and the location shows again whole (its name in the corner, where the
    // loading page stood).
    player.Send("key down Up");
    const e2e::Picture walkedOn = player.LookUntil(
        [&](const e2e::Picture& p) { return e2e::Differing(savedStill, p, 0, 0, 800, 600) > kWalkedOn; });
    player.Send("key up Up");
    const int walkedAway = e2e::Differing(savedStill, walkedOn, 0, 0, 800, 600);
    EXPECT_GT(walkedAway, kWalkedOn);
    firstSlotOfRow(2);
    const e2e::Picture loaded = player.LookUntil([&](const e2e::Picture& p) {
        return e2e::Differing(savedStill, p, 0, 0, 800, 600) < walkedAway &&
               e2e::Differing(savedStill, p, 0, 0, 240, 40) < 20;
    });
    EXPECT_LT(e2e::Differing(savedStill, loaded, 0, 0, 800, 600), walkedAway)
        << "the loaded moment is nearer the saved one than the walk on";
    EXPECT_LT(e2e::Differing(savedStill, loaded, 0, 0, 240, 40), 20) << "nothing of the loading page is left";
    EXPECT_EQ(player.Close(), 0);

    // The slot's file holds the game in chapter 1.
    const std::string save = e2e::WholeFile(slot);
    ASSERT_GT(save.size(), 24u) << "the menu saved to slot 1";
    EXPECT_EQ(save.substr(0, 6), "TavSav");
    EXPECT_EQ(save[20], 1) << "the chapter";
}

TEST_F(PlayerTest, WhenTheWindowGetsTheFocusBackTheGameGoesOnAtOnce) {
    // While the window has no focus the game waits and presents nothing; when a window manager
    // gives it back (no key pressed), frames follow at once.
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    ASSERT_FALSE(player.Look(100).Empty());
    player.Send("focus lost");
    player.Send("sleep 300");
    player.Send("focus gained");
    EXPECT_FALSE(player.Look(5, 10000).Empty()) << "frames again after the focus came back";
    EXPECT_EQ(player.Close(), 0);
}

TEST_F(PlayerTest, ASecondCopyInTheSameGameFolderEndsAtOnceWhateverItsRuntimeFolder) {
    e2e::Player first(folder);
    ASSERT_TRUE(first.Start());
    ASSERT_FALSE(first.Look(50).Empty());
    const auto logSize = fs::file_size(folder / "morv.log");
    ASSERT_GT(logSize, 0u);
    // Another runtime folder: the user's lock does not meet the first copy's.
    const fs::path otherRuntime = folder / "other-runtime";
    fs::create_directories(otherRuntime);
    e2e::Player second(folder);
    ASSERT_TRUE(second.Start({{"XDG_RUNTIME_DIR", otherRuntime.string()}}));
    EXPECT_EQ(second.WaitForExit(30000), 0) << "the second copy ends at once";
    EXPECT_GE(fs::file_size(folder / "morv.log"), logSize) << "the running copy's log is not cut";
    EXPECT_FALSE(first.Look(5).Empty()) << "the first copy plays on";
    EXPECT_EQ(first.Close(), 0);
    // The folder holds no lock file afterwards.
    for (const auto& entry : fs::directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".lock");
}

}  // namespace

// A player saves and loads through the game menu: the real program in a fresh copy of the
// generated game folder, driven only by input. The right button opens the menu, the pointer saves
// to a slot, the forward arrow walks the figure away, and the keys load the slot again: the
// picture shows the figure back where it stood when the game was saved. The keys then switch a
// preference, which the preferences file keeps. An arrow pressed while the left button holds the
// menu's panel leaves the panel on the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/play_session.h"
#include "e2e/player.h"

namespace {

namespace fs = std::filesystem;

using MenuPlayTest = e2e::KitFolderTest;

// The menu's rows of text start at (150, 90), one every 22 pixels: "Save game" is the second row,
// and in the list of slots "Slot 2" is the third (after "Back"). The pointer rests away from the
// rows while the pictures are compared.
constexpr int kRowX = 187, kSecondRowY = 120, kThirdRowY = 142;
constexpr int kRestX = 60, kRestY = 500;
// The figure's swinging animation shades it a little differently from frame to frame: the
// pictures are compared by what differs more than that.
constexpr int kShading = 48;

TEST_F(MenuPlayTest, ASaveIsLoadedBackByTheKeysWithTheFigureWhereItStoodAndTheKeysSwitchAPreference) {
    const fs::path slot = folder / "DATA" / "SAVE" / "save2.vsv";
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    player.Send("move " + std::to_string(kRestX) + " " + std::to_string(kRestY));
    ASSERT_FALSE(player.Look(250).Empty());

    // The right button opens the game menu (the bag is empty); "Save game", then "Slot 2".
    player.Click(kRestX, kRestY, "right");
    player.Wait(20);
    player.Click(kRowX, kSecondRowY);
    player.Wait(20);
    player.Click(kRowX, kThirdRowY);
    player.Send("move " + std::to_string(kRestX) + " " + std::to_string(kRestY));
    for (int tries = 0; tries < 20 && !fs::exists(slot); ++tries)
        if (player.Look(10).Empty()) break;
    const std::string save = e2e::WholeFile(slot);
    ASSERT_GT(save.size(), 24u) << "the menu saved to slot 2";
    EXPECT_EQ(save.substr(0, 6), "TavSav");
    const e2e::Picture saved = player.Look(20);
    ASSERT_FALSE(saved.Empty());

    // The forward arrow walks the figure away.
    player.Press("Up", 60);
    const e2e::Picture walked = player.LookUntil(
        [&](const e2e::Picture& p) { return e2e::Differing(saved, p, 0, 0, 800, 600, kShading) > 2000; }, 300, 10);
    ASSERT_GT(e2e::Differing(saved, walked, 0, 0, 800, 600, kShading), 2000) << "the figure moved";

    // The menu again, this time with the keys: Down twice to "Load game", Enter; in the list of
    // slots Down twice to "Slot 2", Enter.
    player.Click(kRestX, kRestY, "right");
    player.Wait(20);
    for (const char* key : {"Down", "Down", "Return"}) player.Press(key), player.Wait(5);
    player.Wait(20);
    for (const char* key : {"Down", "Down", "Return"}) player.Press(key), player.Wait(5);
    const e2e::Picture loaded = player.LookUntil([&](const e2e::Picture& p) {
        return e2e::Differing(saved, p, 0, 0, 800, 600, kShading) < e2e::Differing(walked, p, 0, 0, 800, 600, kShading);
    }, 600, 10);
    ASSERT_FALSE(loaded.Empty()) << "the game goes on after the load";
    EXPECT_LT(e2e::Differing(saved, loaded, 0, 0, 800, 600, kShading),
              e2e::Differing(walked, loaded, 0, 0, 800, 600, kShading))
        << "the picture is nearer that of the save than that of the walk: the figure stands where it stood";

    // The fourth row switches the character option (off in the kit's preferences), which is kept
    // in the preferences file; the menu opens again and Escape closes it.
    ASSERT_EQ(e2e::WholeFile(folder / "aPre.ini").substr(0, 13), "100 100 1 0 0");
    player.Click(kRestX, kRestY, "right");
    player.Wait(20);
    for (const char* key : {"Down", "Down", "Down", "Return"}) player.Press(key), player.Wait(5);
    for (int tries = 0; tries < 20 && e2e::WholeFile(folder / "aPre.ini") != "100 100 1 1 0"; ++tries)
        if (player.Look(10).Empty()) break;
    EXPECT_EQ(e2e::WholeFile(folder / "aPre.ini"), "100 100 1 1 0");
    player.Press("Escape");

    // The exit save after the load holds the same chapter.
    EXPECT_EQ(player.Close(), 0);
    const std::string exitSave = e2e::WholeFile(folder / "DATA" / "SAVE" / "endstart.vsv");
    ASSERT_GT(exitSave.size(), 24u);
    EXPECT_EQ(exitSave[20], save[20]) << "the chapter";
}

// A key puts the pointer at the panel's corner. An arrow pressed and let go while the left button
// holds the panel (a player taking it to drag) leaves it where it stands: it used to jump with the
// pointer, off the screen, and every menu opened there from then on.
TEST_F(MenuPlayTest, AnArrowWhileTheButtonHoldsThePanelLeavesItOnTheScreen) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start());
    player.Send("move " + std::to_string(kRestX) + " " + std::to_string(kRestY));
    ASSERT_FALSE(player.Look(250).Empty());
    player.Click(kRestX, kRestY, "right");
    const e2e::Picture menu = player.LookUntil([](const e2e::Picture& p) { return e2e::MenuRows(p) > 0; }, 100);
    ASSERT_GT(e2e::MenuRows(menu), 0) << "the game menu opened";

    // Below the rows, on the panel.
    player.Send("move 300 450");
    player.Wait(3);
    player.Send("button down left");
    player.Wait(3);
    player.Press("Down", 3);
    player.Wait(3);
    player.Send("button up left");
    player.Send("move " + std::to_string(kRestX) + " " + std::to_string(kRestY));
    const e2e::Picture after = player.Look(20);
    EXPECT_GT(e2e::MenuRows(after), 0) << "the menu's rows are still where they were";

    // Closed and opened again, the menu shows in its place.
    player.Press("Escape");
    player.Wait(20);
    player.Click(kRestX, kRestY, "right");
    const e2e::Picture again = player.LookUntil([](const e2e::Picture& p) { return e2e::MenuRows(p) > 0; }, 100);
    EXPECT_GT(e2e::MenuRows(again), 0) << "the game menu opened again in its place";
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

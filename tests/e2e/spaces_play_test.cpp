// The story spaces played by input: each test starts the real program in a fresh copy of the
// generated game folder, enters one space the way the chapter's own call does, follows the
// space's main path from its entry to its exit with keys and the pointer only, waits for the
// game to raise what the rules wait for (sequence ends, animation frames), and reads what the
// player sees from the presented frames and what the story holds from a save made through the
// game menu.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "e2e/play_session.h"

namespace {

namespace fs = std::filesystem;

using SpaceByInputTest = e2e::KitFolderTest;

// Space 2 entered the way the manor's front door hands the player over: where its walk out ends,
// outside the door, facing it.
bool StartInTheEstate(e2e::Player& player) {
    return player.Start({{"BRACKWOOD_START_SPACE", "2"}, {"BRACKWOOD_START_PLACE", "-1596.1 248 -60.6 180"}});
}

// Space 2, the estate: the player comes out of the manor's front door. Walking back to it, the
// ACTION key at the door starts the door sequence (he turns to it, puts his hand on it, the door
// opens, he walks in), and the chapter takes him back into the manor.
TEST_F(SpaceByInputTest, Space02TheDoorTakesThePlayerFromTheEstateBackIntoTheManor) {
    e2e::Player player(folder);
    ASSERT_TRUE(StartInTheEstate(player));
    // The manor's first view, before he moves.
    const e2e::Picture manor = player.Look(150);
    ASSERT_EQ(manor.width, 800);

    // A step towards the door (the forward key held for a time: a person's walk takes about
    // half a second to the door's area, and about a second across it), and ACTION while he is
    // at it.
    player.Hold("Up", 700);
    player.Press("Space", 10);
    const e2e::Picture estate = player.Look(5);
    EXPECT_GT(e2e::NameCornerDiffers(manor, estate), 20) << "a view of the estate";

    // The sequence's steps end and the hand's animation plays on by itself: past its frame 40
    // the door's opening shows in the view of the door (its pictures at 390, 265), past frame 70
    // he walks in and a view of the manor comes back (the one its camera areas choose where the
    // door leaves him).
    e2e::Picture now;
    bool opened = false, inside = false;
    for (int tries = 0; tries < 150 && !inside; ++tries) {
        now = player.Look(10);
        ASSERT_FALSE(now.Empty()) << "the program stopped";
        opened = opened || e2e::Differing(estate, now, 390, 265, 520, 330) > 100;
        inside = opened && e2e::NameCornerDiffers(estate, now) > 20;
    }
    EXPECT_TRUE(opened) << "the door opened in view";
    EXPECT_TRUE(inside) << "a view after the estate's";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_GT(save.size(), 24u);
    EXPECT_EQ(save[20], 1) << "the chapter";
    EXPECT_EQ(e2e::ActiveSpace(save), 1) << "back in the manor";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(20001), 1) << "the door sequence started";
    EXPECT_EQ(v.bytes.at(12), 0) << "the door watch ended";
}

// Space 2, the estate: walking up to the manor's front door, the "open" action icon shows in
// the estate's view at its place (720, 520), where it was not before.
TEST_F(SpaceByInputTest, Space02AtTheDoorTheOpenIconShowsInTheView) {
    // The kit's icon pictures are framed in light grey: the frame's left and top edges there.
    const auto icon = [](const e2e::Picture& p) {
        if (p.Empty() || p.width < 800 || p.height < 600) return false;
        int edge = 0;
        for (int y = 521; y < 583; ++y) edge += (p.At(720, y) & 0xFFFFFFu) == 0xC0C0C0u;
        for (int x = 721; x < 799; ++x) edge += (p.At(x, 520) & 0xFFFFFFu) == 0xC0C0C0u;
        return edge > 120;
    };
    e2e::Player player(folder);
    ASSERT_TRUE(StartInTheEstate(player));
    const e2e::Picture start = player.Look(150);
    ASSERT_EQ(start.width, 800);
    EXPECT_FALSE(icon(start)) << "no icon away from the door";
    // The step of the door test above: it leaves him standing in the door's area.
    player.Send("key down Up");
    player.Send("sleep 700");
    player.Send("key up Up");
    const e2e::Picture door = player.LookUntil(icon, 40, 2);
    EXPECT_TRUE(icon(door)) << "the open icon in the view";
    // Its name is drawn in its top left corner, the right way up (the picture is 128 wide: the
    // names are twice the font's size; the screen's right edge cuts the last letter).
    EXPECT_EQ(e2e::NameAt(door, 720, 520, 2), "AICON_OPE") << "the icon's picture upright";
    EXPECT_EQ(player.Close(), 0);
}

// Space 7, the telephone booth, entered at its telephone page from where the sets' action spot
// by the booth leaves him: the handset gives the line, a button rings the hint service's first
// line (its picture shows while it is held down), the ringing's end is the global space's cue
// for the hint, and the strip along the bottom leaves the booth for the sets of space 4.
TEST_F(SpaceByInputTest, Space07TheHandsetAndAButtonRingTheHintLineAndTheStripLeavesForSpaceFour) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "7"}, {"BRACKWOOD_START_PLACE", "334.37 118 -137.46 0"}}));
    player.Send("move 60 60");
    const e2e::Picture page = player.Look(150);
    ASSERT_EQ(page.width, 800);

    player.Click(298, 294);  // the handset
    const e2e::Picture lifted = player.Look(10);
    // The first button, held down: its pressed picture (at 369, 376) shows.
    player.Send("move 447 390");
    player.Wait(1);
    player.Send("button down left");
    // The pressed picture shows from the frame that takes the press; the pointer alone, now over
    // the button, differs by some 200 pixels.
    const auto down = [&](const e2e::Picture& p) {
        return !p.Empty() && e2e::Differing(lifted, p, 369, 376, 480, 440) > 400;
    };
    const e2e::Picture pressed = player.LookUntil(down, 40, 1);
    player.Send("button up left");
    EXPECT_TRUE(down(pressed)) << "the pressed button shows";
    EXPECT_LT(e2e::NameCornerDiffers(page, pressed), 5) << "still the telephone page";
    // The ringing plays to its end (the hint follows it).
    player.Wait(150);

    player.Click(400, 560);  // the strip
    e2e::Picture sets;
    for (int tries = 0; tries < 10; ++tries) {
        sets = player.Look(20);
        ASSERT_FALSE(sets.Empty()) << "the program stopped";
        if (e2e::NameCornerDiffers(page, sets) > 20) break;
    }
    EXPECT_GT(e2e::NameCornerDiffers(page, sets), 20) << "a view of space 4";
    // Seen over the sets' yard from where he went into the booth: small, but there.
    EXPECT_GT(e2e::LitGreyPixels(sets), 20) << "the player's figure in a 3D view, " << e2e::NameAt(sets);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(47), 1) << "the line the first button rings";
}

}  // namespace

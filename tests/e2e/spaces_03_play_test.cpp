// Space 3, the motel, played by input from its entry to its exit as far as the game and the kit
// allow. The motel's collision areas have no measurements in the story's content: the scripts
// stand every one of them (the camera areas, the look and action areas, the door sides, the
// ladders, the lift's call and the two areas that send the story back to the streets of
// space 11) at one stand-in spot, and the kit lays the motel's yard around it, with a terrace at
// the spot and a ramp up to it. The first step into the spot therefore reaches the motel's exit
// at once: the steps between (the scaffolding, the ladders, the lift, the pages and puzzles)
// cannot be walked one by one, and the test plays the entry and the exit.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using Space03ByInputTest = e2e::KitFolderTest;

// The lit grey pixels below the name and inside the frame's light border.
int LitGreyInside(const e2e::Picture& p) {
    e2e::Picture inside = p;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (x < 3 || y < 3 || x >= p.width - 3 || y >= p.height - 3) inside.pixels[size_t(y) * size_t(p.width) + size_t(x)] = 0;
    return e2e::LitGreyPixels(inside);
}

TEST_F(Space03ByInputTest, TheWalkIntoTheMotelsAreasReachesItsExitToTheStreets) {
    e2e::Player player(folder);
    // The chapter's call enters the motel; the streets hand the player over at their own areas,
    // which lie outside the kit's motel yard, so he starts on the yard's ramp, facing up it
    // towards the areas' spot.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "3"}, {"BRACKWOOD_START_PLACE", "-600 152 -60 180"}}));
    const e2e::Picture entry = player.Look(150);
    ASSERT_EQ(entry.width, 800);

    // The arrow held: the motel's automatic cameras follow him up the ramp (his figure large in
    // their view of the small yard), until the areas at the top send the story to the streets,
    // whose view over their wide yard shows him a few pixels tall.
    player.Send("key down Up");
    const e2e::Picture walking = player.LookUntil([](const e2e::Picture& p) { return LitGreyInside(p) > 200; }, 600);
    ASSERT_GT(LitGreyInside(walking), 200) << "the player's figure in a view of the motel";
    const e2e::Picture streets = player.LookUntil(
        [&](const e2e::Picture& p) {
            return !p.Empty() && e2e::NameCornerDiffers(walking, p) > 20 && e2e::NameCornerDiffers(entry, p) > 20 &&
                   LitGreyInside(p) < 100;
        },
        3000, 10);
    player.Send("key up Up");
    ASSERT_FALSE(streets.Empty()) << "the program stopped";
    EXPECT_GT(e2e::NameCornerDiffers(walking, streets), 20) << "a view of the streets";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 11) << "the motel's exit: back in the streets";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    // The areas answered his step into them in the order the motel declares them: the camera
    // areas declared before the exit each chose their view, the last of them (area 30047) view
    // 30074, which the motel's location rule remembers as the last location entered.
    EXPECT_EQ(v.bytes.at(30004), 74) << "the last view the motel's camera areas chose";
}

}  // namespace

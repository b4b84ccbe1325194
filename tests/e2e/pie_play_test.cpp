// The manor's recipe puzzle played by input: the lounge's apples and butter taken by clicks, the
// kitchen's entry reached on foot, and the worktop and table pages of the kitchen played by
// clicks, with the butter taken from the bag and used on the baking dish. The test plays the real
// program in a fresh copy of the generated game folder and reads only the pictures it presents
// and a save made through the game menu.
//
// It stops where the first chapter stops the pie: the knife that cuts the apples and the lemon is
// handed out only in spaces 5 and 10, and the cupboard with the flour and the cinnamon (page
// 12026) opens from an area of the cellar, down the kit's stairs, which this test does not walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "e2e/play_session.h"

namespace {

using PiePlayTest = e2e::KitFolderTest;

// The kit's picture of that name shows with its top-left corner within a few pixels of (x, y)
// (its name in cells of 2 pixels, or of 1 for a picture under 100 pixels wide).
bool PictureAt(const e2e::Picture& p, int x, int y, const std::string& name) {
    if (p.Empty()) return false;
    for (int scale : {2, 1})
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (e2e::NameAt(p, x + dx, y + dy, scale) == name) return true;
    return false;
}

using e2e::MenuRows;

class Kitchen {
public:
    explicit Kitchen(e2e::Player& player) : player(player) {}

    // A click, then the pictures until one shows what is wanted.
    e2e::Picture ClickUntil(int x, int y, const std::function<bool(const e2e::Picture&)>& wanted) {
        player.Click(x, y);
        return player.LookUntil(wanted, 300 * e2e::Slowdown(), 5);
    }
    // The display about an object new in the bag is let go by before the next click.
    void NoChoiceShown() {
        player.Send("move 600 400");
        player.LookUntil([](const e2e::Picture& p) { return MenuRows(p) == 0; }, 600 * e2e::Slowdown(), 10);
    }
    // The bag opened with the right button (again while the pointer's line or another display
    // keeps it shut), its category of the kitchen's things chosen, then the object in row `row`
    // of it: the object is held.
    bool Hold(int row) {
        e2e::Picture bag;
        for (int tries = 0; tries < 20 && MenuRows(bag) == 0; ++tries) {
            player.Click(60, 500, "right");
            bag = player.Look(20);
        }
        if (MenuRows(bag) != 1) return false;  // one category: objects 5076 to 5095
        player.Click(187, 100);
        const e2e::Picture objects = player.Look(20);
        if (MenuRows(objects) <= row) return false;
        player.Click(187, 100 + 22 * row);
        return MenuRows(player.Look(20)) == 0;
    }

    e2e::Player& player;
};

// The view or page of that name shows: its name is read past its first three letters ("A01",
// the space's), which a picture of the view may cover.
bool Shows(const e2e::Picture& p, const std::string& name) {
    constexpr int kCell = 4 * 4;  // a letter of a full-screen background's name
    return !p.Empty() && e2e::NameAt(p, 3 * kCell) == name.substr(3);
}

TEST_F(PiePlayTest, TheKitchenPagesArePlayedByClicksAsFarAsTheFirstChapterAllows) {
    e2e::Player player(folder);
    // The start-place aid puts the player in the dining room, on the straight line through the
    // lounge's area and the kitchen's entry beyond it, facing along it: the way there from the
    // story's start takes turns, which the arrow keys give only by the time they are held.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_PLACE", "-1562 248 -82 90"}}));
    Kitchen k(player);
    const e2e::Picture hall =
        player.LookUntil([](const e2e::Picture& p) { return Shows(p, "A01S01C01"); }, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(Shows(hall, "A01S01C01")) << "the hall's first view";

    // A few steps into the lounge's area; the action key as he stops there opens the lounge.
    e2e::Picture lounge;
    for (int tries = 0; tries < 12 && !Shows(lounge, "A01S02C02"); ++tries) {
        player.Send("key down Up");
        player.Send(tries == 0 ? "sleep 800" : "sleep 100");
        player.Send("key up Up");
        player.Wait(2);
        player.Press("Space", 2);
        lounge = player.Look(10);
        ASSERT_FALSE(lounge.Empty()) << "the program stopped";
    }
    ASSERT_TRUE(Shows(lounge, "A01S02C02")) << "the lounge";

    // The apples on the table, then the butter of the close-up page.
    e2e::Picture seen = k.ClickUntil(165, 45, [](const e2e::Picture& p) { return PictureAt(p, 238, 483, "A01S02C02L01_04"); });
    EXPECT_TRUE(PictureAt(seen, 238, 483, "A01S02C02L01_04")) << "the apples are taken";
    k.NoChoiceShown();
    seen = k.ClickUntil(45, 45, [](const e2e::Picture& p) { return Shows(p, "A01S02P06"); });
    ASSERT_TRUE(Shows(seen, "A01S02P06")) << "the butter's page";
    seen = k.ClickUntil(105, 45, [](const e2e::Picture& p) { return PictureAt(p, 207, 207, "A01S02P06L01_01"); });
    EXPECT_TRUE(PictureAt(seen, 207, 207, "A01S02P06L01_01")) << "the butter is taken";
    k.NoChoiceShown();
    // The back band twice: the lounge, then the dining room's view.
    seen = k.ClickUntil(400, 560, [](const e2e::Picture& p) { return Shows(p, "A01S02C02"); });
    ASSERT_TRUE(Shows(seen, "A01S02C02"));
    seen = k.ClickUntil(400, 560, [](const e2e::Picture& p) { return Shows(p, "A01S02C01"); });
    ASSERT_TRUE(Shows(seen, "A01S02C01")) << "the dining room";

    // On along the line to the kitchen's entry, a second's walk past the lounge's area; the
    // action key there opens the worktop page.
    player.Send("key down Up");
    player.Send("sleep 1500");
    e2e::Picture worktop;
    for (int tries = 0; tries < 60 && !Shows(worktop, "A01S02P03"); ++tries) {
        player.Press("Space", 2);
        worktop = player.Look(2);
        ASSERT_FALSE(worktop.Empty()) << "the program stopped";
    }
    player.Send("key up Up");
    ASSERT_TRUE(Shows(worktop, "A01S02P03")) << "the kitchen's worktop page";

    // The sideboard opened, its lower and upper compartments emptied (the lemon and the large
    // spoon; the mixing bowl goes to the table page), the oven opened and the empty dish taken.
    seen = k.ClickUntil(165, 45, [](const e2e::Picture& p) { return PictureAt(p, 324, 338, "A01S02P03L01"); });
    EXPECT_TRUE(PictureAt(seen, 324, 338, "A01S02P03L01")) << "the open sideboard";
    seen = k.ClickUntil(285, 45, [](const e2e::Picture& p) { return PictureAt(p, 324, 344, "A01S02P03L04") && PictureAt(p, 520, 158, "A01S02P03L23"); });
    EXPECT_TRUE(PictureAt(seen, 324, 344, "A01S02P03L04")) << "the lower compartment emptied";
    EXPECT_TRUE(PictureAt(seen, 520, 158, "A01S02P03L23"));
    k.NoChoiceShown();
    seen = k.ClickUntil(225, 45, [](const e2e::Picture& p) { return PictureAt(p, 326, 339, "A01S02P03L02"); });
    EXPECT_TRUE(PictureAt(seen, 326, 339, "A01S02P03L02")) << "both compartments emptied";
    EXPECT_TRUE(PictureAt(seen, 130, 181, "A01S02P03L05")) << "the empty filling bowl";
    seen = k.ClickUntil(465, 45, [](const e2e::Picture& p) { return PictureAt(p, 0, 334, "A01S02P03L24"); });
    EXPECT_TRUE(PictureAt(seen, 0, 334, "A01S02P03L24")) << "the open oven with the dish";
    // Opening the oven closes the sideboard: in the frame that shows the oven open, the open
    // sideboard's picture is gone, and the page's background shows there again.
    EXPECT_FALSE(PictureAt(seen, 326, 339, "A01S02P03L02")) << "the sideboard closed";
    EXPECT_FALSE(PictureAt(seen, 324, 338, "A01S02P03L01")) << "the sideboard closed";
    seen = k.ClickUntil(585, 45, [](const e2e::Picture& p) { return PictureAt(p, 382, 207, "A01S02P03L19"); });
    EXPECT_TRUE(PictureAt(seen, 382, 207, "A01S02P03L19")) << "the dish on the worktop";
    EXPECT_TRUE(PictureAt(seen, 0, 335, "A01S02P03L13")) << "the open oven, empty";

    // The table page: the mixing bowl and the dish are there; the two sugars are taken.
    seen = k.ClickUntil(105, 45, [](const e2e::Picture& p) { return Shows(p, "A01S02P04"); });
    ASSERT_TRUE(Shows(seen, "A01S02P04")) << "the table page";
    EXPECT_TRUE(PictureAt(seen, 314, 293, "A01S02P04L01")) << "the mixing bowl";
    EXPECT_TRUE(PictureAt(seen, 61, 357, "A01S02P04L02")) << "the empty dish";
    k.ClickUntil(165, 45, [](const e2e::Picture& p) { return MenuRows(p) > 0; });
    k.NoChoiceShown();
    k.ClickUntil(105, 45, [](const e2e::Picture& p) { return MenuRows(p) > 0; });
    k.NoChoiceShown();

    // The butter, held from the bag (5079, 5080, 5086, 5088, 5090, 5092: its sixth row), used
    // on the dish greases it.
    ASSERT_TRUE(k.Hold(5)) << "the butter is held";
    seen = k.ClickUntil(285, 45, [](const e2e::Picture& p) { return PictureAt(p, 54, 357, "A01S02P04L03"); });
    EXPECT_TRUE(PictureAt(seen, 54, 357, "A01S02P04L03")) << "the greased dish";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "a save with the story variables";
    EXPECT_EQ(v.bytes.at(10009), 1) << "the lower compartment emptied";
    EXPECT_EQ(v.bytes.at(10010), 1) << "the upper compartment emptied";
    EXPECT_EQ(v.bytes.at(10011), 12) << "the oven open and empty";
    EXPECT_EQ(v.bytes.at(10014), 1) << "the dish greased";
    EXPECT_EQ(v.bytes.at(10015), 0) << "no crumble without the filling";
}

}  // namespace

// Space 5, the roadside restaurant, beyond the main room's way in, played by input: the player
// starts in the main room before the painting on its east wall, where the approach leaves him
// free (the restaurant's own key is not needed again inside). The painting's page, opened with
// the ACTION key as he faces it, moves the painting aside; the kitchen key behind it goes into
// the bag. He walks back west along the room to the kitchen door, whose ACTION the key opens
// (the game's timer finds the key in the bag), into the dark kitchen. The door's ACTION also
// made the light switch by it usable: turned to the switch, the ACTION key has him reach for it
// (the frame of his reach puts the light on), say his line and walk on, and the switch's page
// shows; leaving it he stands in the lit kitchen, and the kitchen door lets him back out into
// the main room. The kitchen's drawer (the knife, the tape) and the bag with its gas trap are
// switched on only by the rope cut outside with a knife, which comes from another space.
#include <gtest/gtest.h>

#include <string>

#include "e2e/play_session.h"

namespace {

using Space05KitchenByInputTest = e2e::KitFolderTest;

// A picture that shows that view or page, or the last one seen when none does.
bool Shows(const e2e::Picture& p, const char* name) { return !p.Empty() && e2e::LocationShows(p, name); }

std::string Seen(const e2e::Picture& p) {
    return p.Empty() ? "no picture"
                     : e2e::NameAt(p) + " icon '" + e2e::ActionIconShown(p) + "' choice rows " + std::to_string(e2e::MenuRows(p));
}

// In the viewing spot before the painting, facing it, then its page; the painting moved aside
// shows the key, whose click takes it; the strip at the page's foot leads back to the room.
void TakeTheKeyBehindThePainting(e2e::Player& player) {
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "5"}, {"BRACKWOOD_START_PLACE", "-347.8 144 -455.5 -90"}}));
    const auto offered = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_VIE"; };
    const e2e::Picture room = player.LookUntil(offered, 1500 * e2e::Slowdown(), 10);
    ASSERT_TRUE(offered(room)) << "the painting's spot offers its page: " << Seen(room);
    player.Press("Space", 3);
    const e2e::Picture page = player.LookUntil([](const e2e::Picture& p) { return Shows(p, "A05S01P01"); }, 600, 5);
    ASSERT_TRUE(Shows(page, "A05S01P01")) << "the painting's page: " << Seen(page);

    const auto aside = [](const char* picture) {
        return [picture](const e2e::Picture& p) { return e2e::PictureAt(p, 420, 0, picture); };
    };
    const e2e::Picture moved = e2e::ClickUntil(player, 640, 180, aside("A05S01P01L01"));
    ASSERT_TRUE(aside("A05S01P01L01")(moved)) << "the painting moved aside, the key behind it";
    const e2e::Picture taken = e2e::ClickUntil(player, 735, 257, aside("A05S01P01L02"));
    ASSERT_TRUE(aside("A05S01P01L02")(taken)) << "the key taken from behind the painting";
    e2e::NoChoiceShown(player);
    const e2e::Picture back =
        e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return !p.Empty() && !Shows(p, "A05S01P01"); });
    ASSERT_TRUE(e2e::NameAt(back).rfind("A05S01C", 0) == 0) << "back in the main room: " << Seen(back);
}

// Back west along the room (he still faces the painting) until the closed kitchen door stops
// him in its area; turned right until the view by the door shows, its open icon is offered, and
// the ACTION key has him open it with the key and walk through into the dark kitchen.
void IntoTheDarkKitchen(e2e::Player& player) {
    // On the way the view behind him sees no figure; the one by the door sees him stop.
    player.Send("key down Down");
    const e2e::Picture near = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || Shows(p, "A05S01C02"); }, 1500, 5);
    EXPECT_TRUE(Shows(near, "A05S01C02")) << "the view towards the kitchen door: " << Seen(near);
    e2e::WaitUntilStill(player);
    player.Send("key up Down");
    const e2e::Picture door = e2e::StepUntil(player, "Right", [](const e2e::Picture& p) { return Shows(p, "A05S01C05"); }, 40);
    ASSERT_TRUE(Shows(door, "A05S01C05")) << "the view by the kitchen door: " << Seen(door);
    const auto open = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_OPE"; };
    const e2e::Picture offered = player.LookUntil(open, 300, 5);
    ASSERT_TRUE(open(offered)) << "the kitchen door's open icon: " << Seen(offered);
    player.Press("Space", 3);
    const e2e::Picture kitchen =
        player.LookUntil([](const e2e::Picture& p) { return Shows(p, "A05S02C01"); }, 3000, 10);
    ASSERT_TRUE(Shows(kitchen, "A05S02C01")) << "through the kitchen door, the dark kitchen: " << Seen(kitchen);
    e2e::WaitUntilStill(player);
}

// In the dark kitchen, where the walk through the door left him facing west a little south of
// the light switch's spot: turned left until he faces the switch and its icon is offered, the
// ACTION key has him reach for it; the kitchen is lit in the middle of his reach, he turns, says
// his line and steps on, and the switch's page shows. Leaving it (the strip at its foot) shows
// the lit kitchen.
void LightTheKitchen(e2e::Player& player) {
    // The door's test of the key in the bag shows a line about it, which takes the ACTION key
    // while it shows.
    e2e::NoChoiceShown(player);
    const auto offered = [](const e2e::Picture& p) { return !e2e::ActionIconShown(p).empty(); };
    const e2e::Picture facing = e2e::StepUntil(player, "Left", offered, 40);
    ASSERT_TRUE(offered(facing)) << "the light switch's icon: " << Seen(facing);
    player.Press("Space", 3);
    const auto page = [](const e2e::Picture& p) { return Shows(p, "A05S02P03"); };
    const e2e::Picture switchPage = player.LookUntil([&](const e2e::Picture& p) { return p.Empty() || page(p); }, 3000, 10);
    ASSERT_TRUE(page(switchPage)) << "the light switch's page after his reach and his line: " << Seen(switchPage);
    const e2e::Picture lit = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return Shows(p, "A05S02C01LIGHT"); });
    ASSERT_TRUE(Shows(lit, "A05S02C01LIGHT")) << "the lit kitchen: " << Seen(lit);
}

// Out again by the kitchen door. The walk after the switch's line leaves him in the oven's
// viewing spot, looking at the oven (its look icon shows), where the rules switch the kitchen
// door's area off: short steps back until he is out of it (the icon goes), then turned left
// until he faces past north, where the door's area shows the view of the kitchen's door side,
// and on a quarter turn to face the door (east). Short steps forward into the door's area until
// its open icon shows; the ACTION key has him open it (the game's timer) and walk out, down the
// kit's ramp, into the main room by the door.
void BackOutIntoTheMainRoom(e2e::Player& player) {
    e2e::WaitUntilStill(player);
    const auto noIcon = [](const e2e::Picture& p) { return e2e::ActionIconShown(p).empty(); };
    const e2e::Picture off = e2e::StepUntil(player, "Down", noIcon, 30);
    ASSERT_TRUE(noIcon(off)) << "out of the oven's spot: " << Seen(off);
    const auto doorSide = [](const e2e::Picture& p) { return Shows(p, "A05S02C03LIGHT"); };
    const e2e::Picture facing = e2e::StepUntil(player, "Left", doorSide, 40);
    ASSERT_TRUE(doorSide(facing)) << "the lit kitchen's door side: " << Seen(facing);
    player.Hold("Left", 900);
    const auto open = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_OPE"; };
    const e2e::Picture door = e2e::StepUntil(player, "Up", open, 150);
    ASSERT_TRUE(open(door)) << "the kitchen door's open icon from the kitchen: " << Seen(door);
    player.Press("Space", 3);
    const e2e::Picture room = player.LookUntil([](const e2e::Picture& p) { return p.Empty() || Shows(p, "A05S01C05"); }, 3000, 10);
    ASSERT_TRUE(Shows(room, "A05S01C05")) << "out through the kitchen door into the main room: " << Seen(room);
}

TEST_F(Space05KitchenByInputTest, ThePaintingsKeyOpensTheKitchenDoorTheSwitchLightsTheKitchenAndTheDoorLetsHimBackOut) {
    e2e::Player player(folder);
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

}  // namespace

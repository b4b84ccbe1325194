#include "e2e/restaurant_play.h"

#include <string>

#include "e2e/office_play.h"

namespace e2e::restaurant {

bool Shows(const Picture& p, const char* name) { return !p.Empty() && LocationShows(p, name); }

std::string Seen(const Picture& p) {
    return p.Empty() ? "no picture"
                     : NameAt(p) + " icon '" + ActionIconShown(p) + "' choice rows " + std::to_string(MenuRows(p));
}

void ThroughTheFrontDoorIntoTheMainRoom(Player& player) {
    player.Press("Space", 10);
    // The door's steps (the turn to it, the hand on it, the timer that finds the key in the bag,
    // whose icon shows meanwhile beside its row of the bag: lower down the more is in the bag
    // before it) and his walk through it take the game's time: until the main room's view shows.
    const auto key = [](const Picture& p) {
        for (int row = 0; row < 6; ++row)
            if (PictureAt(p, 106, 91 + 22 * row, "OBJ_054")) return true;
        return false;
    };
    bool keyShown = false;
    const Picture room = player.LookUntil(
        [&](const Picture& p) {
            keyShown = keyShown || key(p);
            return Shows(p, "A05S01C01");
        },
        3000, 10);
    ASSERT_TRUE(Shows(room, "A05S01C01")) << "through the front door, the main room: " << Seen(room);
    EXPECT_TRUE(keyShown) << "the restaurant's key's picture at the door";
    // The menus open once its picture is gone.
    EXPECT_FALSE(key(player.LookUntil([&](const Picture& p) { return !key(p); }, 3000, 10))) << "the key's picture gone";
}

Picture OutThroughTheFrontDoorIntoTheTown(Player& player) {
    Picture door = player.LookUntil(OpenIconShows, 100, 10);
    // Should his walk in have ended short of it, it lies a step behind him.
    if (!OpenIconShows(door)) door = StepUntil(player, "Down", OpenIconShows, 20);
    EXPECT_TRUE(OpenIconShows(door)) << "the front door's open icon on the room's side: " << Seen(door);
    if (!OpenIconShows(door)) return door;
    player.Press("Space", 10);
    // The door's steps and the walk out take the game's time: until the entrance's view shows.
    // The walk ends a step short of the line, where he is free again; a few steps on (he faces
    // the town) cross it.
    const Picture entrance = player.LookUntil([](const Picture& p) { return Shows(p, "A05S00C01"); }, 3000, 10);
    EXPECT_TRUE(Shows(entrance, "A05S00C01")) << "out at the entrance: " << Seen(entrance);
    if (!Shows(entrance, "A05S00C01")) return entrance;
    // The town's views about the restaurant carry names of their own ("A06S00C02").
    const auto town = [](const Picture& p) { return !NameAt(p).empty() && NameAt(p).rfind("A05", 0) != 0; };
    const Picture out = StepUntil(player, "Up", town, 60);
    EXPECT_TRUE(town(out)) << "a view of the town, not " << Seen(out);
    return out;
}

void TakeTheKeyBehindThePainting(Player& player) {
    const auto offered = [](const Picture& p) { return ActionIconShown(p) == "AICON_VIE"; };
    const Picture room = player.LookUntil(offered, 1500 * Slowdown(), 10);
    ASSERT_TRUE(offered(room)) << "the painting's spot offers its page: " << Seen(room);
    player.Press("Space", 3);
    const Picture page = player.LookUntil([](const Picture& p) { return Shows(p, "A05S01P01"); }, 600, 5);
    ASSERT_TRUE(Shows(page, "A05S01P01")) << "the painting's page: " << Seen(page);

    const auto aside = [](const char* picture) {
        return [picture](const Picture& p) { return PictureAt(p, 420, 0, picture); };
    };
    const Picture moved = ClickUntil(player, 640, 180, aside("A05S01P01L01"));
    ASSERT_TRUE(aside("A05S01P01L01")(moved)) << "the painting moved aside, the key behind it";
    const Picture taken = ClickUntil(player, 735, 257, aside("A05S01P01L02"));
    ASSERT_TRUE(aside("A05S01P01L02")(taken)) << "the key taken from behind the painting";
    NoChoiceShown(player);
    const Picture back =
        ClickUntil(player, 400, 570, [](const Picture& p) { return !p.Empty() && !Shows(p, "A05S01P01"); });
    ASSERT_TRUE(NameAt(back).rfind("A05S01C", 0) == 0) << "back in the main room: " << Seen(back);
}

void IntoTheDarkKitchen(Player& player) {
    // On the way the view behind him sees no figure; the one by the door sees him stop.
    player.Send("key down Down");
    const Picture near = player.LookUntil([](const Picture& p) { return p.Empty() || Shows(p, "A05S01C02"); }, 1500, 5);
    EXPECT_TRUE(Shows(near, "A05S01C02")) << "the view towards the kitchen door: " << Seen(near);
    WaitUntilStill(player);
    player.Send("key up Down");
    const Picture door = StepUntil(player, "Right", [](const Picture& p) { return Shows(p, "A05S01C05"); }, 40);
    ASSERT_TRUE(Shows(door, "A05S01C05")) << "the view by the kitchen door: " << Seen(door);
    const auto open = [](const Picture& p) { return ActionIconShown(p) == "AICON_OPE"; };
    const Picture offered = player.LookUntil(open, 300, 5);
    ASSERT_TRUE(open(offered)) << "the kitchen door's open icon: " << Seen(offered);
    player.Press("Space", 3);
    const Picture kitchen =
        player.LookUntil([](const Picture& p) { return Shows(p, "A05S02C01"); }, 3000, 10);
    ASSERT_TRUE(Shows(kitchen, "A05S02C01")) << "through the kitchen door, the dark kitchen: " << Seen(kitchen);
    WaitUntilStill(player);
}

void LightTheKitchen(Player& player) {
    // The door's test of the key in the bag shows a line about it, which takes the ACTION key
    // while it shows.
    NoChoiceShown(player);
    const auto offered = [](const Picture& p) { return !ActionIconShown(p).empty(); };
    const Picture facing = StepUntil(player, "Left", offered, 40);
    ASSERT_TRUE(offered(facing)) << "the light switch's icon: " << Seen(facing);
    player.Press("Space", 3);
    const auto page = [](const Picture& p) { return Shows(p, "A05S02P03"); };
    const Picture switchPage = player.LookUntil([&](const Picture& p) { return p.Empty() || page(p); }, 3000, 10);
    ASSERT_TRUE(page(switchPage)) << "the light switch's page after his reach and his line: " << Seen(switchPage);
    const Picture lit = ClickUntil(player, 400, 570, [](const Picture& p) { return Shows(p, "A05S02C01LIGHT"); });
    ASSERT_TRUE(Shows(lit, "A05S02C01LIGHT")) << "the lit kitchen: " << Seen(lit);
}

void BackOutIntoTheMainRoom(Player& player) {
    WaitUntilStill(player);
    const auto noIcon = [](const Picture& p) { return ActionIconShown(p).empty(); };
    const Picture off = StepUntil(player, "Down", noIcon, 30);
    ASSERT_TRUE(noIcon(off)) << "out of the oven's spot: " << Seen(off);
    const auto doorSide = [](const Picture& p) { return Shows(p, "A05S02C03LIGHT"); };
    const Picture facing = StepUntil(player, "Left", doorSide, 40);
    ASSERT_TRUE(doorSide(facing)) << "the lit kitchen's door side: " << Seen(facing);
    player.Hold("Left", 900);
    const auto open = [](const Picture& p) { return ActionIconShown(p) == "AICON_OPE"; };
    const Picture door = StepUntil(player, "Up", open, 150);
    ASSERT_TRUE(open(door)) << "the kitchen door's open icon from the kitchen: " << Seen(door);
    player.Press("Space", 3);
    const Picture room = player.LookUntil([](const Picture& p) { return p.Empty() || Shows(p, "A05S01C05"); }, 3000, 10);
    ASSERT_TRUE(Shows(room, "A05S01C05")) << "out through the kitchen door into the main room: " << Seen(room);
}

void CutTheBagWithTheKnife(Player& player) {
    WaitUntilStill(player);
    const auto oven = [](const Picture& p) { return ActionIconShown(p) == "AICON_VIE"; };
    ASSERT_TRUE(oven(player.LookUntil(oven, 300, 5))) << "the oven's spot offers its page";
    player.Press("Space", 3);
    const auto ovenPage = [](const Picture& p) { return NameAt(p).rfind("A05S02P02", 0) == 0; };
    const Picture page = player.LookUntil(ovenPage, 600, 5);
    ASSERT_TRUE(ovenPage(page)) << "the oven's page: " << Seen(page);
    player.Press("F5", 3);
    const auto byTheBag = [](const Picture& p) {
        return Shows(p, "A05S02C02LIGHT") && ActionIconShown(p) == "AICON_ACT";
    };
    const Picture bag = player.LookUntil(byTheBag, 600, 5);
    ASSERT_TRUE(byTheBag(bag)) << "the jump key's view by the bag, its icon offered: " << Seen(bag);
    ASSERT_TRUE(office::HoldFromTheBag(player, "OBJ_131")) << "the knife from the bag";
    // The bag's list closing may take the first press.
    Picture kneels;
    for (int tries = 0; tries < 5 && !(Shows(kneels, "A05S02C02LIGHT") && ActionIconShown(kneels).empty()); ++tries) {
        player.Look(20);
        player.Press("Space", 3);
        kneels = player.LookUntil([](const Picture& p) { return ActionIconShown(p).empty(); }, 60, 5);
    }
    ASSERT_TRUE(ActionIconShown(kneels).empty()) << "the ACTION key has him kneel at the bag: " << Seen(kneels);
    const auto away = [](const Picture& p) { return p.Empty() || !Shows(p, "A05S02C02LIGHT"); };
    const Picture film = player.LookUntil(away, 3000 * Slowdown(), 10);
    ASSERT_TRUE(away(film) && !film.Empty()) << "the cut bag's film and lens: " << Seen(film);
    const Picture back =
        player.LookUntil([](const Picture& p) { return p.Empty() || Shows(p, "A05S02C02LIGHT"); }, 3000 * Slowdown(), 10);
    ASSERT_TRUE(Shows(back, "A05S02C02LIGHT")) << "back by the bag as the door locks: " << Seen(back);
    WaitUntilStill(player);
}

void IntoTheLitKitchenAndCutTheBag(Player& player) {
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "5"}, {"BRACKWOOD_START_PLACE", "-347.8 144 -455.5 -90"}}));
    TakeTheKeyBehindThePainting(player);
    if (::testing::Test::HasFatalFailure()) return;
    IntoTheDarkKitchen(player);
    if (::testing::Test::HasFatalFailure()) return;
    LightTheKitchen(player);
    if (::testing::Test::HasFatalFailure()) return;
    CutTheBagWithTheKnife(player);
}

void KickTheLockedKitchenDoorOpen(Player& player) {
    // He faces the bag (north-west).
    player.Hold("Left", 900);
    const auto open = [](const Picture& p) { return ActionIconShown(p) == "AICON_OPE"; };
    const Picture door = StepUntil(player, "Up", open, 100);
    ASSERT_TRUE(open(door)) << "the locked kitchen door's open icon: " << Seen(door);
    // The first ACTION tries the door (the game's timer finds it locked), each one after a kick;
    // the icon comes back after each but the fifth, whose kick breaks the door.
    const auto kick = [](const Picture& p) { return ActionIconShown(p) == "AICON_ACT"; };
    for (int tries = 1; tries <= 4; ++tries) {
        player.Press("Space", 3);
        const Picture again = player.LookUntil(kick, 1500 * Slowdown(), 10);
        ASSERT_TRUE(kick(again)) << "the door's icon after try " << tries << ": " << Seen(again);
        ASSERT_TRUE(Shows(again, "A05S02C03LIGHT")) << "still in the kitchen after try " << tries << ": " << Seen(again);
    }
    player.Press("Space", 3);
    const auto mainRoom = [](const Picture& p) { return p.Empty() || Shows(p, "A05S01C02"); };
    const Picture out = player.LookUntil(mainRoom, 1500 * Slowdown(), 10);
    ASSERT_TRUE(Shows(out, "A05S01C02")) << "through the broken door into the main room: " << Seen(out);
}

}  // namespace e2e::restaurant

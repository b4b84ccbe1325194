#include "e2e/shore_play.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e::shore {

bool ShoresView(const Picture& p) { return LocationShows(p, "A11S01C03"); }
bool IconShown(const Picture& p) { return !ActionIconShown(p).empty(); }
bool ActionOffered(const Picture& p) { return ActionIconShown(p).rfind("AICON_ACT", 0) == 0; }

Picture WalkFromTheLandingToTheSawsSpot(Player& player) {
    const int slow = Slowdown();
    player.Hold("Up", 12500 + 1000 * slow);  // some 165 units down the ramp to the quay's far side
    player.Wait(5);
    player.Hold("D", 12000 + 1000 * slow);  // some 135 east to the bend
    player.Wait(5);
    EXPECT_FALSE(ActionOffered(player.Look(5))) << "no action at the bend";
    // Some 120 south to the final talk's spot, which offers its action as he passes.
    player.Send("key down Up");
    const Picture finalTalk = player.LookUntil(ActionOffered, 3000 * slow, 5);
    player.Send("key up Up");
    if (!ActionOffered(finalTalk)) {  // the walk on would end elsewhere
        ADD_FAILURE() << "the final talk's spot offers its action: " << ActionIconShown(finalTalk);
        return finalTalk;
    }
    player.Hold("Up", 4000 + 1000 * slow);  // past it, some 30 on to the wall by the water
    player.Wait(5);
    EXPECT_FALSE(ActionOffered(player.Look(5))) << "past the final talk's spot";
    player.Hold("A", 21000 + 2000 * slow);  // some 260 west along the water into the saw's spot
    return player.LookUntil(ActionOffered, 100 * slow, 5);
}

Picture WalkFromTheSawsSpotToTheFinalTalksSpot(Player& player) {
    const int slow = Slowdown();
    player.Hold("D", 21000 + 2000 * slow);  // some 260 east to the quay's end wall
    player.Wait(5);
    return StepUntil(player, "Down", ActionOffered, 60);
}

bool StartAtTheShoresWaysEnd(Player& player) {
    if (!player.Start({{"BRACKWOOD_START_SPACE", "11"}, {"BRACKWOOD_START_CALLS", "7010900 5110401"}, {"BRACKWOOD_START_PLACE", kShoresWaysEnd}}))
        return false;
    return player.LookUntil([](const Picture& p) { return LitGreyPixels(p) > 4; }, 1500 * Slowdown(), 10).width == 800;
}

Picture WalkOntoTheCoversSpot(Player& player, const Compass& keys) {
    const int slow = Slowdown();
    player.Send(std::string("key down ") + keys.south);
    const Picture shore = player.LookUntil(ShoresView, 1500 * slow, 5);
    if (!ShoresView(shore)) {  // the walk on would wait for the spot's icon in vain
        player.Send(std::string("key up ") + keys.south);
        ADD_FAILURE() << "the shore's view: " << NameAt(shore);
        return Picture();
    }
    player.LookUntil(IconShown, 1500 * slow, 2);
    player.Send(std::string("key up ") + keys.south);
    // Where the frames come slowly he may have walked on past the spot, 15 units deep, before
    // the key went up: short steps back into it.
    Picture cover = player.Look(5);
    if (!IconShown(cover)) cover = StepUntil(player, keys.north, IconShown, 40);
    EXPECT_EQ(ActionIconShown(cover), "AICON_VIE") << "the cover's spot offers its action";
    return cover;
}

Picture WalkFromTheCoversSpotIntoTheKneelingSpot(Player& player, const Compass& keys) {
    const int slow = Slowdown();
    player.Send(std::string("key down ") + keys.south);
    player.LookUntil([](const Picture& p) { return !IconShown(p); }, 600 * slow, 2);
    player.Send("sleep " + std::to_string(6000 + 1000 * slow));
    player.Send(std::string("key up ") + keys.south);
    const Picture south = player.Look(5);
    if (!ShoresView(south) || IconShown(south)) {  // no steps east from a wrong place
        ADD_FAILURE() << "still the shore's view past the cover's spot: " << NameAt(south) << ", icon "
                      << ActionIconShown(south);
        return Picture();
    }
    const Picture kneel = StepUntil(player, keys.east, IconShown, 60);
    EXPECT_EQ(ActionIconShown(kneel), "AICON_VIE") << "the kneeling spot offers its action";
    return kneel;
}

}  // namespace e2e::shore

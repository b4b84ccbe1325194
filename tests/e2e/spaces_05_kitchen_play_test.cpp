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

#include "e2e/restaurant_play.h"

namespace {

using Space05KitchenByInputTest = e2e::KitFolderTest;
using namespace e2e::restaurant;

TEST_F(Space05KitchenByInputTest, ThePaintingsKeyOpensTheKitchenDoorTheSwitchLightsTheKitchenAndTheDoorLetsHimBackOut) {
    e2e::Player player(folder);
    // In the viewing spot before the painting, facing it.
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "5"}, {"BRACKWOOD_START_PLACE", "-347.8 144 -455.5 -90"}}));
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

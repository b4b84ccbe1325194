// Space 8, the house on the hill, played by input from where the sets of space 4 hand the player
// over (their exit to the house, at the foot of the approach): he walks up the approach to the
// front door, whose area turns the view to the door's; the ACTION key there tries the door,
// which stays locked, as the card that opens it is given by no rule of the first chapter's
// spaces; and walking backwards down the approach across the way out takes him back to the sets.
// The house's inside (the bomb, its panel, the companion's talks and the way out through the
// door from inside) lies behind that door and is not played.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "e2e/play_session.h"

namespace {

using Space08ByInputTest = e2e::KitFolderTest;

bool NamedLike(const e2e::Picture& p, const e2e::Picture& name) { return !p.Empty() && e2e::NameCornerDiffers(p, name) < 5; }
bool NamedUnlike(const e2e::Picture& p, const e2e::Picture& name) { return !p.Empty() && e2e::NameCornerDiffers(p, name) > 20; }

// Started where the sets' exit to the house leaves him, facing up the approach, he walks up it:
// the opening film plays first, over black, then the approach's view with his figure in it
// (`approach`), and the front door's area turns the view to the door's (`door`, a person's walk
// of some seconds).
void UpTheApproachToTheDoor(e2e::Player& player, e2e::Picture* approach, e2e::Picture* door) {
    ASSERT_TRUE(player.Start({{"BRACKWOOD_START_SPACE", "8"}, {"BRACKWOOD_START_PLACE", "518 128 -272 180"}}));
    *approach = player.LookUntil(
        [](const e2e::Picture& p) { return !p.Empty() && p.At(700, 500) != 0 && e2e::LitGreyPixels(p) > 200; }, 3000);
    ASSERT_GT(e2e::LitGreyPixels(*approach), 200) << "the approach's view with the player's figure";
    player.Send("key down Up");
    *door = player.LookUntil([&](const e2e::Picture& p) { return NamedUnlike(p, *approach); }, 3000, 1);
    player.Send("key up Up");
    ASSERT_TRUE(NamedUnlike(*door, *approach)) << "the door's view";
}

TEST_F(Space08ByInputTest, TheLockedFrontDoorKeepsThePlayerOutAndTheWayDownTakesHimBackToTheSets) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    e2e::Picture approach, door;
    UpTheApproachToTheDoor(player, &approach, &door);
    if (HasFatalFailure()) return;
    // ACTION at the door: without the card it stays locked, and he stays outside, seen in the
    // door's view or the approach's as the automatic cameras choose (the door's sequence would
    // walk him in and show the hall's view).
    player.Press("Space", 10);
    for (int look = 0; look < 10; ++look) {
        const e2e::Picture p = player.Look(20);
        ASSERT_TRUE(NamedLike(p, door) || NamedLike(p, approach)) << "still outside the locked door";
    }

    // He walks back down the approach without a turn (the back key walks him backwards as fast
    // as forwards; a turn held for a time would turn him by the frames' times, which a loaded
    // machine's slow frames cut short), through its views (the first of them, kept at the
    // hall's start, does not see him), and across the way out at its foot the chapter takes him
    // to the sets, whose view over their yard shows him small.
    auto atTheSets = [&](const e2e::Picture& p) {
        return NamedUnlike(p, approach) && NamedUnlike(p, door) && e2e::LitGreyPixels(p) > 30;
    };
    player.Send("key down Down");
    const e2e::Picture sets = player.LookUntil(atTheSets, 4000, 2);
    player.Send("key up Down");
    ASSERT_TRUE(atTheSets(sets)) << "a view of the sets with the player's figure";

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 4) << "back at the sets";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty()) << "the save holds the story variables";
    EXPECT_EQ(v.bytes.at(80029), 3) << "the house's story: the bomb visit, not begun";
    EXPECT_EQ(v.words.count(80078) ? v.words.at(80078) : v.doubleWords.at(80078), 0) << "no door was opened";
    EXPECT_EQ(v.bytes.at(80030), 0) << "he never came into the hall";
}

// Standing at the front door, the view its area showed stays, frame by frame: the automatic
// cameras choose every 2 seconds as he stands and keep it (the approach's view, chosen there,
// would show for a frame before the door's area gave its view back).
TEST_F(Space08ByInputTest, StandingAtTheFrontDoorItsViewStaysEveryFrame) {
    e2e::Player player(folder);
    e2e::Picture approach, door;
    UpTheApproachToTheDoor(player, &approach, &door);
    if (HasFatalFailure()) return;
    e2e::WaitUntilStill(player);
    ASSERT_TRUE(NamedLike(player.Look(2), door)) << "standing in the door's area";
    std::map<std::string, int> others;
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end && player.Running())
        player.EveryFrame(60, [&](const e2e::Picture& p) {
            ++frames;
            if (!NamedLike(p, door)) ++others[e2e::NameAt(p)];
        });
    // However slowly the frames come (a loaded machine, the checking builds), he stood there
    // through two choices of the automatic cameras; the frames of that time were looked at.
    EXPECT_GE(frames, 20) << "frames looked at";
    std::string shown;
    for (const auto& [name, count] : others) shown += " " + name + " (" + std::to_string(count) + ")";
    EXPECT_TRUE(others.empty()) << "other views shown as he stood there, of " << frames << " frames:" << shown;
    EXPECT_EQ(player.Close(), 0);
}

}  // namespace

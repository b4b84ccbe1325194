// The game played on from the confessional's purse after the steeple's scene (journey.h), by
// input, to the harbour and its final talk, as one game: the bag holds the saw that the grave's
// page in the graveyard gave before the ambush.
//   From the purse: out by the church door onto the terrace before it, where after the steeple's
// scene the bird waits in the area before the door and starts its talk; the talk's line about the
// harbour, taken with the keys, ends in the chapter's call that takes him to the harbour's
// landing. A save there is handed on.
//   At the harbour: down the kit's way to the saw's spot; the saw held from the bag and the action
// key there saw the shed open and show its page, where a click takes the wooden arm and another
// the machine below it; the back strip leads back to the quay. A save there is handed on.
//   From the saw's spot: east along the quay and into the final talk's spot; the wooden arm held
// from the bag and the action key start the scene with the companion and its talk, whose two
// outcomes each show their view and start the talk again, and whose end takes him home to the
// manor with the story's progress at 16.
#include <gtest/gtest.h>

#include <string>

#include "e2e/church_play.h"
#include "e2e/journey.h"
#include "e2e/office_play.h"
#include "e2e/play_session.h"
#include "e2e/shore_play.h"

namespace {

using HarbourJourneyByInputTest = e2e::KitFolderTest;

bool HarbourView(const e2e::Picture& p) {
    const std::string name = e2e::NameAt(p);
    return name.rfind("A06S", 0) == 0 || name.rfind("A11S", 0) == 0;
}
bool TalkIn(const e2e::Picture& p, const char* view) { return e2e::TalkListShows(p) && e2e::LocationShows(p, view); }
bool ShedsPage(const e2e::Picture& p) { return e2e::LocationShows(p, "A11S04P01"); }
// The page's picture of the machine alone, once the arm above it is taken.
bool MachineAlone(const e2e::Picture& p) { return e2e::PictureAt(p, 548, 26, "A11S04P01L02_01"); }

// The game loaded from the stretch's save, made at the harbour: its view, the figures still.
void LoadAtTheHarbour(e2e::Player& player, const std::string& stretch) {
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, stretch, HarbourView);
    ASSERT_TRUE(HarbourView(loaded)) << "a view of the harbour, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);
}

TEST_F(HarbourJourneyByInputTest, FromThePurseHeLeavesTheChurchWhereTheBirdsTalkTakesHimToTheHarbour) {
    E2E_GO_ON_FROM("churchpurse", folder);
    e2e::Player player(folder);
    const auto confessional = [](const e2e::Picture& p) { return e2e::LocationShows(p, "A10S02C05"); };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "churchpurse", confessional);
    ASSERT_TRUE(confessional(loaded)) << "before the confessional, not " << e2e::NameAt(loaded);
    e2e::WaitUntilStill(player);
    const int slow = e2e::Slowdown();

    // West through the nave onto the door's line and on out through the door, which the ambush
    // left open, onto the terrace before it: in the area there the bird, waiting after the
    // steeple's scene, starts its talk.
    e2e::church::WalkFromThePurseOntoTheChurchDoorsLine(player);
    player.Send("key down Up");
    const e2e::Picture talk = player.LookUntil(e2e::TalkListShows, 1500 * slow, 5);
    player.Send("key up Up");
    ASSERT_TRUE(e2e::TalkListShows(talk)) << "the bird's talk before the church door, in " << e2e::NameAt(talk);
    // Its first row, the line about the harbour, taken by the key: at the end of the line the
    // chapter's call fades the harbour's view in.
    player.Press("Return");
    const e2e::Picture harbour = player.LookUntil(HarbourView, 3000 * slow, 10);
    ASSERT_TRUE(HarbourView(harbour)) << "a view of the harbour, not " << e2e::NameAt(harbour);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "at the harbour";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 13) << "the story's progress still the steeple's";
    EXPECT_EQ(v.bytes.at(110005), 0) << "the saw not used";
    ASSERT_TRUE(e2e::BagHolds(save, 5154)) << "the saw from the grave's page";
    e2e::HandOn(save, "harbour");
}

TEST_F(HarbourJourneyByInputTest, AtTheHarbourTheSawOpensTheShedsPageWhereTheWoodenArmAndTheMachineAreTaken) {
    E2E_GO_ON_FROM("harbour", folder);
    e2e::Player player(folder);
    LoadAtTheHarbour(player, "harbour");
    if (HasFatalFailure()) return;
    const int slow = e2e::Slowdown();

    const e2e::Picture spot = e2e::shore::WalkFromTheLandingToTheSawsSpot(player);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(e2e::shore::ActionOffered(spot)) << "the saw's spot offers its action";
    // The saw held from the bag and the action key: the shed sawn open, its page with the arm
    // above the machine.
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_154")) << "the saw in the bag";
    ASSERT_TRUE(e2e::shore::ActionOffered(player.Look(10))) << "the saw held at the saw's spot";
    player.Press("Space");
    const e2e::Picture page = player.LookUntil(ShedsPage, 600 * slow, 5);
    ASSERT_TRUE(ShedsPage(page)) << "the shed's page, not " << e2e::NameAt(page);
    EXPECT_TRUE(e2e::PictureAt(page, 585, 26, "A11S04P01L03_01")) << "the arm and the machine";
    ASSERT_TRUE(MachineAlone(e2e::ClickUntil(player, 683, 90, MachineAlone))) << "the arm taken";
    e2e::NoChoiceShown(player);
    const e2e::Picture bare = e2e::ClickUntil(player, 655, 197, [](const e2e::Picture& p) { return ShedsPage(p) && !MachineAlone(p); });
    ASSERT_FALSE(MachineAlone(bare)) << "the machine taken";
    e2e::NoChoiceShown(player);
    const e2e::Picture quay = e2e::ClickUntil(player, 400, 565, HarbourView);
    ASSERT_TRUE(HarbourView(quay)) << "back on the quay, not " << e2e::NameAt(quay);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 11) << "at the harbour";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(110005), 1) << "the saw used";
    EXPECT_TRUE(e2e::BagHolds(save, 5160)) << "the wooden arm";
    EXPECT_TRUE(e2e::BagHolds(save, 5151)) << "the machine";
    e2e::HandOn(save, "arm");
}

TEST_F(HarbourJourneyByInputTest, TheWoodenArmAtTheFinalTalksSpotStartsTheFinalTalkWhoseEndTakesHimHome) {
    E2E_GO_ON_FROM("arm", folder);
    e2e::Player player(folder);
    LoadAtTheHarbour(player, "arm");
    if (HasFatalFailure()) return;
    const int slow = e2e::Slowdown();

    const e2e::Picture spot = e2e::shore::WalkFromTheSawsSpotToTheFinalTalksSpot(player);
    ASSERT_TRUE(e2e::shore::ActionOffered(spot)) << "the final talk's spot offers its action";
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_160")) << "the wooden arm in the bag";
    ASSERT_TRUE(e2e::shore::ActionOffered(player.Look(10))) << "the arm held at the final talk's spot";
    player.Press("Space");
    // The scene's film, then its talk in the view of the two; each outcome (the first row, then
    // the second) shows its own view and starts the talk again.
    const auto first = [](const e2e::Picture& p) { return TalkIn(p, "A11S04C07"); };
    const auto second = [](const e2e::Picture& p) { return TalkIn(p, "A11S04C08"); };
    ASSERT_TRUE(first(player.LookUntil(first, 1500 * slow, 5))) << "the final talk";
    player.Press("Return");
    ASSERT_TRUE(second(player.LookUntil(second, 600 * slow, 5))) << "the first outcome's view, the talk again";
    player.Press("Down");
    player.Wait(10);
    player.Press("Return");
    ASSERT_TRUE(first(player.LookUntil(first, 600 * slow, 5))) << "the second outcome's view, the talk again";
    // Its last row ends it: the screen fades and the chapter takes him home.
    player.Press("Up");
    player.Wait(10);
    player.Press("Return");
    const auto manor = [](const e2e::Picture& p) { return e2e::NameAt(p).rfind("A01S", 0) == 0; };
    const e2e::Picture home = player.LookUntil(manor, 1500 * slow, 10);
    ASSERT_TRUE(manor(home)) << "a view of the manor, not " << e2e::NameAt(home);
    e2e::WaitUntilStill(player);

    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 1) << "home in the manor";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 16) << "the story's progress after the final talk";
    EXPECT_FALSE(e2e::BagHolds(save, 5160)) << "the wooden arm given";
    EXPECT_TRUE(e2e::BagHolds(save, 5151)) << "the machine kept";
}

}  // namespace

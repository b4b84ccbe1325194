// Space 10's tombstones, played by input. The game starts in the graveyard as the graveyard's
// view leaves it at the story's progress 20: the third chapter's call that sets the puzzle up
// (the companion by the workbench, the puzzle's state 1) made by the test aids, the player a few
// steps north of the graveyard's entry. His companion stands in the entry's area, which takes
// him to the workbench, facing south, with the talk icon. The action key starts the opening
// line; its end (the test waits for the game to raise it) gives the action icon, and the action
// key then lifts the first stone: the walk to the workbench, the turn and the lift, whose frame
// fades the view out, and he stands before the row of graves holding the stone. North into the row's back
// wall and east along it, each grave's spot shows the look icon as he passes it. The first he
// comes to is grave 6: its page opens, and a click on its stone is refused (the companion's
// remark), the page stays and nothing is laid; out by the page's strip he stands at the grave
// again. On east past graves 2 and 5 to grave 0, whose page takes the stone: the stone lies, and
// a moment later (the game's timer) he is back at the workbench with the action icon, for the
// next one. A second game lays all eight, digs Joseph's grave and leaves it for home, where a
// save through the menu holds the story (the game menu offers no save while the graveyard's
// scene goes on).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "e2e/play_session.h"

namespace {

using Space10TombsByInputTest = e2e::KitFolderTest;

bool StartNorthOfTheGraveyardsEntryWithTheTombstonesSetUp(e2e::Player& player) {
    return player.Start({{"BRACKWOOD_START_SPACE", "10"},
                         {"BRACKWOOD_START_CALLS", "11002 3:71001007"},
                         {"BRACKWOOD_START_PLACE", "1095 150 160 180"}});
}

std::string Icon(const e2e::Picture& p) { return e2e::ActionIconShown(p); }
std::function<bool(const e2e::Picture&)> IconIs(const std::string& name) {
    return [name](const e2e::Picture& p) { return Icon(p) == name; };
}
std::function<bool(const e2e::Picture&)> Named(const std::string& name) {
    return [name](const e2e::Picture& p) { return e2e::LocationShows(p, name); };
}
// The graves' page (one picture for the eight graves).
const auto kGravePage = Named("A10S01P07");
// The stone laid on the grave's page: its picture at the page's top (its name read from its top
// left corner, without the frame's number).
bool StoneLaid(const e2e::Picture& p) {
    if (p.Empty()) return false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (e2e::NameAt(p, 251 + dx, dy, 2).rfind("A10S01P07S01", 0) == 0) return true;
    return false;
}

// Along the row of graves, east by the key to his left as he faces the row's back wall ("A"),
// west by the one to his right ("D"), out of the grave spot he stands in, if any, and on into
// the next one, whose look icon shows: that picture.
e2e::Picture OnToTheNextGrave(e2e::Player& player, const char* key = "A") {
    const e2e::Picture out = e2e::StepUntil(player, key, [](const e2e::Picture& p) { return Icon(p).empty(); }, 40);
    if (!Icon(out).empty()) return out;
    return e2e::StepUntil(player, key, IconIs("AICON_VIE"), 60);
}

// At a grave's spot: the action key opens its page.
e2e::Picture OpenTheGravesPage(e2e::Player& player) {
    player.Press("Space", 3);
    return player.LookUntil(kGravePage, 300 * e2e::Slowdown(), 5);
}

// A click on the page's stone spot (its top left part, clear of the workbench's spot below it).
void ClickTheStone(e2e::Player& player) { player.Click(270, 40); }

// At the workbench with the action icon: the action key lifts the next stone, and he stands
// before the graves holding it, still: the lift ends in a view of the graves (the view along
// their row; the companion's walk east along them may bring the next).
void LiftTheNextStone(e2e::Player& player) {
    // The icon comes as he is put at the workbench, a frame or two before he stands in its area.
    e2e::WaitUntilStill(player);
    player.Press("Space", 3);
    // The lift starts in the workbench's view (the companion's walk may have shown another).
    const e2e::Picture lifting = player.LookUntil(Named("A10S05C01L02"), 600 * e2e::Slowdown(), 5);
    ASSERT_TRUE(Named("A10S05C01L02")(lifting)) << "the workbench's view as the lift starts, not " << e2e::NameAt(lifting);
    const auto graves = [](const e2e::Picture& p) {
        const std::string name = e2e::NameAt(p);
        return name.rfind("A10S0", 0) == 0 && name != "A10S05C01L02";
    };
    const e2e::Picture holding = player.LookUntil(graves, 3000 * e2e::Slowdown(), 10);
    ASSERT_TRUE(graves(holding)) << "a view of the graves with the stone held, not " << e2e::NameAt(holding);
    e2e::WaitUntilStill(player);
}

// From the start to the first stone in his hands: the talk icon at the workbench, the opening
// line and the action icon as it ends, and the lift (the walk to the workbench, the turn, the lift
// and the fade), after which he stands before the graves holding the stone, in the view along
// their row, still. Each step a later one needs is asserted (the caller checks HasFatalFailure()).
void StartAndLiftTheFirstStone(e2e::Player& player) {
    ASSERT_TRUE(StartNorthOfTheGraveyardsEntryWithTheTombstonesSetUp(player));
    const e2e::Picture entry = player.LookUntil(IconIs("AICON_TAL"), 600 * e2e::Slowdown(), 10);
    ASSERT_EQ(Icon(entry), "AICON_TAL") << "the talk icon at the workbench";
    EXPECT_TRUE(Named("A10S05C01L02")(entry)) << "the workbench's view, not " << e2e::NameAt(entry);
    player.Press("Space", 3);
    EXPECT_NE(Icon(player.LookUntil([](const e2e::Picture& p) { return Icon(p) != "AICON_TAL"; }, 200, 5)), "AICON_TAL")
        << "the talk icon gone as the line starts";
    const e2e::Picture said = player.LookUntil(IconIs("AICON_ACT"), 3000 * e2e::Slowdown(), 10);
    ASSERT_EQ(Icon(said), "AICON_ACT") << "the action icon once the opening line ended";
    LiftTheNextStone(player);
}

TEST_F(Space10TombsByInputTest, TheFirstStoneIsLiftedRefusedByAWrongGraveAndLaidOnItsOwn) {
    // Played in the optimised build only: under the thread checker the companion's walks along
    // the graves, whose contacts the scene's view rules answer too, can show another view of the
    // graves just as the timer takes him back to the workbench.
    E2E_LONG_WALK();
    e2e::Player player(folder);
    StartAndLiftTheFirstStone(player);
    if (HasFatalFailure()) return;

    // North into the row's back wall, then east to the first grave spot: grave 6.
    player.Hold("Up", 1000);
    const e2e::Picture six = OnToTheNextGrave(player);
    ASSERT_EQ(Icon(six), "AICON_VIE") << "the first grave's look icon";
    const e2e::Picture sixPage = OpenTheGravesPage(player);
    ASSERT_TRUE(kGravePage(sixPage)) << "the grave's page";
    EXPECT_FALSE(StoneLaid(sixPage));
    ClickTheStone(player);
    // The refusal: the page stays, with no stone on it, and the game's timer that follows a laid
    // stone never takes him away.
    const e2e::Picture refused = player.LookUntil([](const e2e::Picture& p) { return !kGravePage(p) || StoneLaid(p); }, 150, 5);
    EXPECT_TRUE(kGravePage(refused)) << "still the grave's page, not " << e2e::NameAt(refused);
    EXPECT_FALSE(StoneLaid(refused)) << "the stone refused";
    const e2e::Picture back = e2e::ClickUntil(player, 400, 570, [](const e2e::Picture& p) { return !p.Empty() && !kGravePage(p); });
    ASSERT_FALSE(kGravePage(back)) << "out of the page by its strip";

    // On east: graves 2 and 5, then grave 0, the first stone's.
    for (const char* grave : {"2", "5", "0"})
        ASSERT_EQ(Icon(OnToTheNextGrave(player)), "AICON_VIE") << "grave " << grave << "'s look icon";
    ASSERT_TRUE(kGravePage(OpenTheGravesPage(player))) << "grave 0's page";
    ClickTheStone(player);
    const e2e::Picture laid = player.LookUntil(StoneLaid, 150, 2);
    EXPECT_TRUE(StoneLaid(laid)) << "the stone laid on grave 0";
    // A moment later the game's timer takes him back to the workbench for the next stone.
    const e2e::Picture next = player.LookUntil(IconIs("AICON_ACT"), 1000 * e2e::Slowdown(), 10);
    EXPECT_TRUE(Named("A10S05C01L02")(next)) << "the workbench's view, not " << e2e::NameAt(next);
    EXPECT_EQ(Icon(next), "AICON_ACT") << "the action icon for the next stone";
    EXPECT_EQ(player.Close(), 0);
}

// The way along the row's back wall from where the lift leaves him to the grave of a stone: he
// stands in grave 3's spot (no walk for the fourth stone); west of him lies grave 7, east of him
// 6, 2, 5, 0, 4 and 1; a laid stone's grave has no spot any more (those of the stones before), so
// he passes into the spots of the others on the way.
struct GraveWay {
    const char* key;
    int count;  // the grave spots to pass into, the stone's own the last
};
GraveWay WayToTheGrave(int stone) {
    if (stone == 3) return {"", 0};
    static const std::vector<int> kWest = {3, 7}, kEast = {6, 2, 5, 0, 4, 1};
    const bool west = std::find(kWest.begin(), kWest.end(), stone) != kWest.end();
    const std::vector<int>& row = west ? kWest : kEast;
    int count = 0;
    for (const int grave : row) {
        count += grave >= stone;
        if (grave == stone) break;
    }
    return {west ? "D" : "A", count};
}

// The eight stones laid, each on its own grave, then Joseph's grave dug: after the eighth stone
// the view of his grave, where the digging (the game's animations, each one's end starting the
// next) ends with the companion's walk to the grave and her remark, and the action icon. The
// action key then leaves the graveyard: the chapter takes him home, where a save through the menu
// holds the story's progress on and the puzzle's counts.
TEST_F(Space10TombsByInputTest, TheEightStonesLieOnTheirGravesAndJosephsGraveIsDugAndLeftForHome) {
    E2E_LONG_WALK();
    e2e::Player player(folder);
    StartAndLiftTheFirstStone(player);
    if (HasFatalFailure()) return;
    for (int stone = 0; stone < 8; ++stone) {
        SCOPED_TRACE("stone " + std::to_string(stone));
        if (stone > 0) {
            LiftTheNextStone(player);
            if (HasFatalFailure()) return;
        }
        const GraveWay way = WayToTheGrave(stone);
        if (way.count > 0) player.Hold("Up", 1000);
        for (int k = 0; k < way.count; ++k) ASSERT_EQ(Icon(OnToTheNextGrave(player, way.key)), "AICON_VIE") << "a grave's look icon";
        ASSERT_TRUE(kGravePage(OpenTheGravesPage(player))) << "the grave's page";
        ClickTheStone(player);
        ASSERT_TRUE(StoneLaid(player.LookUntil(StoneLaid, 150, 2))) << "the stone laid";
        if (stone < 7) {
            const e2e::Picture bench = player.LookUntil(IconIs("AICON_ACT"), 1000 * e2e::Slowdown(), 10);
            ASSERT_EQ(Icon(bench), "AICON_ACT") << "back at the workbench for the next stone";
        }
    }
    // Joseph's grave: the view of it as the eighth stone's wait ends; the digging, the companion's
    // walk and remark, and the action icon.
    const e2e::Picture grave = player.LookUntil([](const e2e::Picture& p) { return !p.Empty() && !kGravePage(p); }, 1000 * e2e::Slowdown(), 10);
    ASSERT_FALSE(kGravePage(grave)) << "out of the last grave's page";
    const e2e::Picture dug = player.LookUntil(IconIs("AICON_ACT"), 6000 * e2e::Slowdown(), 10);
    ASSERT_EQ(Icon(dug), "AICON_ACT") << "the action icon once the grave is dug, in " << e2e::NameAt(dug);
    player.Press("Space", 3);
    const auto home = [](const e2e::Picture& p) { return !p.Empty() && e2e::NameAt(p).rfind("A01", 0) == 0; };
    const e2e::Picture left = player.LookUntil(home, 3000 * e2e::Slowdown(), 10);
    ASSERT_TRUE(home(left)) << "a view of home, not " << e2e::NameAt(left);
    e2e::WaitUntilStill(player);
    const std::string save = e2e::SaveThroughMenu(player);
    EXPECT_EQ(player.Close(), 0);
    EXPECT_EQ(e2e::ActiveSpace(save), 1) << "at home";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(2), 22) << "the story's progress past the graveyard";
    EXPECT_EQ(v.bytes.at(100072), 8) << "eight stones laid";
    EXPECT_EQ(v.bytes.at(100069), 8) << "no stone left to carry";
    EXPECT_GE(v.bytes.at(100073), 4) << "Joseph's grave dug";
    EXPECT_EQ(v.bytes.at(13), 0) << "the graveyard's scene over";
}

}  // namespace

// The game played on from the back room of the production office (journey.h), where the remote
// control was taken from the body, by input: the remote held from the bag at the body's spot
// opens the projection room's close-up with the remote's picture over it; its main button (the
// office's screen is down) brings the screen's page up and lowers the screen there, its three
// buttons light in turn and show the screen's two clips and the film, the main button again
// raises the screen, and the pages' strips lead back into the back room, where a save holds the
// clip button's mark and the screen at rest and is handed on. On from there to the space's exit:
// the body's second close-up reached by the projection room's shortcut, where a blade held from
// the bag opens what it shows closed, and the doors' walks out of the back room and the office,
// and on out of the office's yard into the sets, where a save holds the back room's changed state.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "e2e/journey.h"
#include "e2e/office_play.h"
#include "e2e/play_session.h"

namespace {

using OfficeRemoteButtonsByInputTest = e2e::KitFolderTest;

bool Begins(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
// The name of the screen's picture on its page (its animations, end pictures and clips stand a few
// pixels apart); empty when none shows.
std::string ScreenShows(const e2e::Picture& p) {
    for (const auto& [x, y] : {std::pair{348, 97}, {342, 98}, {342, 96}, {334, 93}}) {
        const std::string name = e2e::NameAt(p, x, y, 2);
        if (Begins(name, "A09S02P02")) return name;
    }
    return "";
}

TEST_F(OfficeRemoteButtonsByInputTest, HeldFromTheBagAtTheBodysSpotTheRemotesButtonsShowTheScreensClipsAndFilm) {
    E2E_GO_ON_FROM("remote", folder);
    e2e::Player player(folder);
    const auto room = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02C03"); };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "remote", room);
    ASSERT_TRUE(room(loaded)) << "the back room's view, not " << e2e::NameAt(loaded);
    // He stands at the body, where the look icon shows (the remote control's spot since it was
    // taken).
    const e2e::Picture look = player.LookUntil([](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_VIE"; }, 300);
    ASSERT_EQ(e2e::ActionIconShown(look), "AICON_VIE") << "the look icon at the body's spot";

    // The remote held from the bag and the action key: the projection room's close-up with the
    // remote's picture over its lower left.
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_148")) << "the remote control in the bag";
    player.Wait(10);
    player.Press("Space");
    const auto remote = [](const e2e::Picture& p) {
        return e2e::office::Named(p, "A09S02P02") && e2e::PictureAt(p, 0, 300, "REMOTE");
    };
    const e2e::Picture close = player.LookUntil(remote, 300, 5);
    ASSERT_TRUE(remote(close)) << "the projection room's close-up with the remote, not " << e2e::NameAt(close);

    // The main button: the screen's page, the screen coming down on it.
    const auto page = [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P02L01"); };
    player.Click(91, 344);
    const e2e::Picture down = player.LookUntil([&](const e2e::Picture& p) { return page(p) && !ScreenShows(p).empty(); }, 300, 5);
    ASSERT_TRUE(page(down)) << "the screen's page, not " << e2e::NameAt(down);
    ASSERT_TRUE(Begins(ScreenShows(down), "A09S02P02S01")) << "the screen coming down, not " << ScreenShows(down);
    ASSERT_TRUE(e2e::PictureAt(down, 0, 300, "REMOTE")) << "the remote over the page";
    const e2e::Picture lowered = player.LookUntil([](const e2e::Picture& p) { return ScreenShows(p) == "A09S02P02L05"; }, 600, 5);
    EXPECT_EQ(ScreenShows(lowered), "A09S02P02L05") << "the screen down";

    // The second and third buttons light and show the screen's two clips in turn.
    struct Button {
        int x, y;
        const char* light;
        int lightX, lightY;
        const char* clip;
    };
    for (const Button& b : {Button{61, 392, "REMOTE_L02", 61, 388, "A09S02P02S04"}, Button{92, 393, "REMOTE_L03", 81, 419, "A09S02P02S03"}}) {
        player.Click(b.x, b.y);
        // The pointer moved off the remote, whose lit button its picture would cover.
        player.Send("move 600 200");
        const e2e::Picture shown = player.LookUntil([&](const e2e::Picture& p) {
            return e2e::PictureAt(p, b.lightX, b.lightY, b.light) && Begins(ScreenShows(p), b.clip);
        }, 300, 5);
        EXPECT_TRUE(e2e::PictureAt(shown, b.lightX, b.lightY, b.light)) << "the button lit: " << b.light;
        ASSERT_TRUE(Begins(ScreenShows(shown), b.clip)) << b.clip << " on the screen, not " << ScreenShows(shown);
    }

    // The first button lights and plays the film, at whose end the page shows again.
    player.Click(27, 392);
    bool film = false;
    const e2e::Picture after = player.LookUntil([&](const e2e::Picture& p) {
        film = film || Begins(e2e::NameAt(p, 240, 180, 2), "A09_QEV_E01");
        return film && page(p);
    }, 3000, 2);
    ASSERT_TRUE(film) << "the film of the first button";
    ASSERT_TRUE(page(after)) << "back on the screen's page after the film, not " << e2e::NameAt(after);
    EXPECT_TRUE(e2e::PictureAt(after, 46, 355, "REMOTE_L01")) << "the first button lit";

    // The main button again: the lights go out and the screen goes up.
    player.Click(91, 344);
    const auto raised = [](const e2e::Picture& p) { return ScreenShows(p) == "A09S02P02L04"; };
    const e2e::Picture up = player.LookUntil(raised, 600, 5);
    ASSERT_TRUE(raised(up)) << "the screen up, not " << ScreenShows(up);
    EXPECT_FALSE(e2e::PictureAt(up, 46, 355, "REMOTE_L01")) << "the lights out";

    // The strip along the bottom: back on the projection room's close-up without the remote,
    // and from there into the back room.
    const e2e::Picture back = e2e::ClickUntil(player, 400, 560, [](const e2e::Picture& p) { return e2e::office::Named(p, "A09S02P02"); });
    ASSERT_TRUE(e2e::office::Named(back, "A09S02P02")) << "the projection room's close-up, not " << e2e::NameAt(back);
    EXPECT_FALSE(e2e::PictureAt(back, 0, 300, "REMOTE")) << "the remote put away";
    const e2e::Picture inRoom = e2e::ClickUntil(player, 400, 560, room);
    ASSERT_TRUE(room(inRoom)) << "back in the back room, not " << e2e::NameAt(inRoom);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 9);
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(90013), 1) << "the third button pressed";
    EXPECT_EQ(v.bytes.at(90020), 0) << "the screen at rest";
    EXPECT_EQ(v.bytes.at(90001), 1) << "the office's screen still down";
    EXPECT_TRUE(e2e::BagHolds(save, 5148)) << "the remote control back in the bag";
    e2e::HandOn(save, "remotebuttons");
}

using OfficeWayOutByInputTest = e2e::KitFolderTest;

TEST_F(OfficeWayOutByInputTest, ABladeOpensTheBodysSecondCloseUpAndTheDoorsWalksTakeHimOutIntoTheSets) {
    E2E_GO_ON_FROM("remotebuttons", folder);
    e2e::Player player(folder);
    const auto named = [](const std::string& name) { return [name](const e2e::Picture& p) { return e2e::office::Named(p, name); }; };
    const e2e::Picture loaded = e2e::StartAndLoadTheHandedOnSave(player, "remotebuttons", named("A09S02C03"));
    ASSERT_TRUE(named("A09S02C03")(loaded)) << "the back room's view, not " << e2e::NameAt(loaded);
    const e2e::Picture look = player.LookUntil([](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_VIE"; }, 300);
    ASSERT_EQ(e2e::ActionIconShown(look), "AICON_VIE") << "the look icon at the body's spot";

    // The action key with nothing held: the projection room's close-up; its shortcut at the lower
    // left leads to the body's lens view without the remote control, whose lower left leads on
    // to the body's second close-up.
    player.Press("Space");
    const e2e::Picture close = player.LookUntil(named("A09S02P02"), 300, 5);
    ASSERT_TRUE(named("A09S02P02")(close)) << "the projection room's close-up, not " << e2e::NameAt(close);
    const e2e::Picture lens = e2e::ClickUntil(player, 200, 500, named("A09S02P01L04"));
    ASSERT_TRUE(named("A09S02P01L04")(lens)) << "the body's lens view without the remote control, not " << e2e::NameAt(lens);
    const e2e::Picture second = e2e::ClickUntil(player, 370, 420, named("A09S02P03_NEW"));
    ASSERT_TRUE(named("A09S02P03_NEW")(second)) << "the body's second close-up, not " << e2e::NameAt(second);

    // The scissors held from the bag there open it: its opened picture, and a new topic offered.
    ASSERT_TRUE(e2e::office::HoldFromTheBag(player, "OBJ_120")) << "the scissors in the bag";
    const auto opened = [](const e2e::Picture& p) { return e2e::PictureAt(p, 150, 154, "A09S02P03L02"); };
    const e2e::Picture open = e2e::ClickUntil(player, 480, 260, opened);
    ASSERT_TRUE(opened(open)) << "opened on the second close-up";
    e2e::NoChoiceShown(player);

    // Back by the strips: the lens view of the body both opened and without the remote control
    // (the lens, which follows the pointer, moved off the view's name), and the back room.
    player.Click(400, 560);
    player.Send("move 700 450");
    const e2e::Picture both = player.LookUntil(named("A09S02P01L02"), 300, 5);
    ASSERT_TRUE(named("A09S02P01L02")(both)) << "the lens view of the body opened, not " << e2e::NameAt(both);
    const e2e::Picture room = e2e::ClickUntil(player, 400, 560, named("A09S02C03"));
    ASSERT_TRUE(named("A09S02C03")(room)) << "back in the back room, not " << e2e::NameAt(room);

    // Backwards from the body (he faces it) into the area of the door to the office, where the
    // action key walks him through it into the office's first view.
    const auto openIcon = [](const e2e::Picture& p) { return e2e::ActionIconShown(p) == "AICON_OPE"; };
    ASSERT_TRUE(openIcon(e2e::StepUntil(player, "Down", openIcon, 60))) << "the open icon at the back room's door";
    player.Press("Space");
    const e2e::Picture office = player.LookUntil(named("A09S01C01"), 1500, 10);
    ASSERT_TRUE(named("A09S01C01")(office)) << "the office behind the door, not " << e2e::NameAt(office);
    e2e::WaitUntilStill(player);

    // His walk through the door ends facing the entrance door across the office, a little east
    // of it: a short step sideways to his left (west) keeps him off the office's third view's
    // areas on the way, and forwards the office's second view comes in, then the entrance door's
    // open icon.
    player.Hold("A", 300);
    const auto atEntrance = [&](const e2e::Picture& p) { return named("A09S01C02")(p) && openIcon(p); };
    const e2e::Picture entrance = e2e::StepUntil(player, "Up", [&](const e2e::Picture& p) { return atEntrance(p) || named("A09S01C03")(p); }, 60);
    ASSERT_TRUE(atEntrance(entrance)) << "the entrance door's open icon in the office's second view, not " << e2e::NameAt(entrance) << " "
                                      << e2e::ActionIconShown(entrance);
    // The action key walks him out through the entrance door into the view outside it, and on
    // away from the door the office's yard gives way to the sets.
    player.Press("Space");
    const e2e::Picture outside = player.LookUntil(named("A09S00C01"), 1500, 10);
    ASSERT_TRUE(named("A09S00C01")(outside)) << "outside the entrance door, not " << e2e::NameAt(outside);
    e2e::WaitUntilStill(player);
    player.Send("key down Up");
    const e2e::Picture sets = player.LookUntil([](const e2e::Picture& p) { return Begins(e2e::NameAt(p), "A04"); }, 1500, 5);
    player.Send("key up Up");
    ASSERT_TRUE(Begins(e2e::NameAt(sets), "A04")) << "a view of the sets, not " << e2e::NameAt(sets);

    const std::string save = e2e::SaveThroughTheBag(player);
    EXPECT_EQ(player.Close(), 0);
    ASSERT_EQ(e2e::ActiveSpace(save), 4) << "in the sets";
    const e2e::StoryVariables v = e2e::ReadStoryVariables(save);
    ASSERT_FALSE(v.Empty());
    EXPECT_EQ(v.bytes.at(90016), 1) << "opened with the scissors";
    EXPECT_EQ(v.bytes.at(90021), 3) << "the body's lens view: opened and the remote control taken";
    EXPECT_EQ(v.bytes.at(90019), 5) << "the back room changed for his next walk into it";
    EXPECT_TRUE(e2e::BagHolds(save, 5148)) << "the remote control in the bag";
    e2e::HandOn(save, "officeexit");
}

}  // namespace

// Space 10's action-button rules and its timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Drives the action button, the timers and the exits of the space against a world that records
// calls, then checks the log, the variables, the icon and the active location. A test first puts
// the state a rule reads in place (icon, location, variables), then fires an event and looks at
// what that event logged. Called, Steps and At see the calls since the latest event, while
// world.log holds all of them. Variables and icon carry over from one step to the next inside a
// test, so the order of the steps matters.
class Space10Action : public Space10Rules {};

TEST_F(Space10Action, TheDoorsOpenOnlyWithTheOpenIcon) {
    struct Case {
        int collider;
        const char* sequence;
    };
    const Case cases[] = {{100237, "ActorSeqPlay(5001,10001)"}, {100239, "ActorSeqPlay(5001,10011)"},
                          {100240, "ActorSeqPlay(5001,10021)"}, {100242, "ActorSeqPlay(5001,10031)"},
                          {100246, "ActorSeqPlay(5001,10041)"}};
    for (const Case& c : cases) {
        // The wrong icon is tried first, while nothing has been started, so a door that ignored
        // the icon would be caught here.
        ActionIconShow(3);
        Action(c.collider);
        EXPECT_FALSE(Called(c.sequence)) << c.collider;
        ActionIconShow(1);
        Action(c.collider);
        EXPECT_TRUE(Called(c.sequence)) << c.collider;
        // A press that works sets the icon back to 0, which is why icon 1 has to be shown afresh
        // for each door.
        EXPECT_EQ(ActionIconType(), 0);
    }
    // The two spots that act whatever icon is shown.
    Action(100245);
    // The last door of the loop left the icon at 0, so this spot is pressed with no icon shown.
    EXPECT_TRUE(Called("ActorSeqPlay(5001,10061)"));
    Action(100902);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,10051)"));
}

TEST_F(Space10Action, TheConfessionalDoorIsShutBehindThePlayerFromProgressTwelve) {
    ActionIconShow(1);
    Action(100237);
    EXPECT_FALSE(Called("AccSetOff(100238)"));
    Set(2, 12);
    ActionIconShow(1);
    Action(100237);
    // The whole list is compared, so order counts: at progress 12 the three colliders go off
    // before the sequence starts. Below 12 collider 100238 stays untouched.
    EXPECT_EQ(Steps(), (Calls{"ObjPreHid(5013)", "AccSetOff(100239)", "AccSetOff(100237)", "AccSetOff(100238)",
                              "ObjPreSetAsyKeyFocOff(5001,0)", "ActorSeqPlay(5001,10001)"}));
}

TEST_F(Space10Action, TheLookSpotsRememberTheWayBack) {
    struct Case {
        int location, collider;
        int camera, scene;  // the bytes after, -1: as they were
        int page;
    };
    // Where both bytes are written they add up to the location the player came from, as 100000 +
    // scene * 100 + camera. Location 100207 gives 2 and 7. Location 100701 is stored as scene 5
    // and camera 201, because 500 + 201 = 701 and 201 still fits in a byte.
    const Case cases[] = {{100103, 100913, 103, 0, 109613}, {100207, 100905, 7, 2, 109605},
                          {100302, 100912, 2, 3, 109612},   {100403, 100910, 3, 4, 109610},
                          {100504, 100930, 4, 5, 109630},   {100701, 100906, 201, 5, 109606},
                          {100004, 100908, -1, -1, 109608}, {109611, 100909, -1, -1, 109609}};
    for (const Case& c : cases) {
        // The value 77 appears in no row, so a byte that was left alone can be told from one that
        // was written, even when it was written as 0.
        Set(100003, 77), Set(100007, 77);
        Stand(c.location);
        Action(c.collider);
        EXPECT_EQ(V(100003), c.camera < 0 ? 77 : c.camera) << c.location;
        EXPECT_EQ(V(100007), c.scene < 0 ? 77 : c.scene) << c.location;
        EXPECT_EQ(Active(), c.page) << c.location;
        EXPECT_TRUE(Called("SetAutoCamerasOff()"));
    }
    // Leaving the page returns to the location the bytes name.
    Set(100003, 7), Set(100007, 2);
    Stand(109606);
    ClickAt(105020, 0);
    // Scene 2 and camera 7 give 100000 + 200 + 7 = 100207.
    EXPECT_EQ(Active(), 100207);
}

TEST_F(Space10Action, TheSpotsOpenTheirPages) {
    Action(100903);
    EXPECT_EQ(Active(), 109603);
    for (int dial : {100042, 100041, 100040}) EXPECT_TRUE(world.Shown(dial, 0)) << dial;
    // Camera 4 with scene 2 makes 100204 the place to return to.
    EXPECT_EQ(V(100003), 4);
    EXPECT_EQ(V(100007), 2);
    // The variable is changed between two openings of the same page, since a rule that reset the
    // dials on opening would pass the first check and fail the second.
    Set(100065, 6);
    Action(100903);
    EXPECT_EQ(V(100065), 6) << "the dials keep their positions";
    Action(100914);
    EXPECT_EQ(Active(), 109614);
    EXPECT_EQ(V(100007), 5);
    Action(100920);
    EXPECT_EQ(Active(), 109626);
    EXPECT_TRUE(Called("SouPlaSubImm(100819,1)"));
    // With the line marked as playing, the spot must not start it a second time, yet the page has
    // to open all the same.
    world.soundsPlaying = {100824};
    Action(100915);
    EXPECT_FALSE(Called("SouPlaSubImm(100824,1)"));
    EXPECT_EQ(Active(), 109621);
}

TEST_F(Space10Action, ThePurseSpotOpensThePurseWithWhatIsLeftToDo) {
    Set(100045, 1), Set(100042, 1);
    // The queued draw keeps a random choice in the rule the same on each run, so one exact sound
    // can be expected.
    world.randoms = {1};
    Action(100901);
    EXPECT_EQ(Active(), 109618);
    EXPECT_TRUE(Called("SouPla(267,1)"));
    EXPECT_TRUE(world.HotSpotOn(100033, 0));
    EXPECT_TRUE(world.HotSpotOn(100001, 7));
    // Spots 0 and 7 of this object swap against their start state, in which 0 is on and 7 is off.
    EXPECT_FALSE(world.HotSpotOn(100001, 0));
    EXPECT_TRUE(world.HotSpotOn(100003, 0));
    EXPECT_FALSE(world.colliders[100901]);
}

TEST_F(Space10Action, TheDoorTimerGoesOnWithItsSequence) {
    struct Case {
        int sequence;
        Calls steps;
    };
    world.randoms = {1};
    // One timer serves several doors, and variable 100208 tells it which sequence was running when
    // it was started. The timer is stopped before anything else in each row, so it acts once per
    // start; for 10044 stopping it is all that happens.
    const Case cases[] = {{10002, {"TimSto(1002)", "ActorSeqPlay(5001,10004)"}},
                          {10003, {"TimSto(1002)", "LocSetAct(100201,0)"}},
                          {10022, {"TimSto(1002)", "ActorSeqPlay(5001,10023)"}},
                          {10032, {"TimSto(1002)", "SouPla(371,1)", "LocSetAct(100204,0)", "ObjPreSho(100036,1)",
                                   "ActorSeqPlay(5001,10033)"}},
                          {10044, {"TimSto(1002)"}}};
    for (const Case& c : cases) {
        Set(100208, c.sequence);
        Timer(1002);
        EXPECT_EQ(Steps(), c.steps) << c.sequence;
    }
}

TEST_F(Space10Action, TheConfessionalTimerPlaysFourFramesAndReturns) {
    for (int count = 0; count <= 8; ++count) {
        // The rule goes by how many times the timer has fired, so the count is written before each
        // call.
        world.fired[1007] = count;
        Timer(1007);
    }
    EXPECT_TRUE(world.Shown(100038, 3));
    EXPECT_EQ(V(100083), 4);
    EXPECT_TRUE(world.Shown(100037, 4));
    EXPECT_FALSE(world.Shown(100037, 3));
    // This counts over the whole log, because Called would see just the last firing. Of the nine
    // firings four play the sound, matching the 4 left in variable 100083.
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), std::string("SouPla(215,1)")), 4);
    EXPECT_TRUE(Called("TimSto(1007)"));
    EXPECT_EQ(Active(), 100701);
    EXPECT_TRUE(Called("SouPlaImm(100014,1)"));
}

TEST_F(Space10Action, TheOpeningTimerActsOnlyForItsTwoPages) {
    Set(100209, 9612);
    Timer(1023);
    EXPECT_TRUE(Called("LocSetAct(109908)"));
    EXPECT_TRUE(world.Shown(100045, 1));
    Set(100209, 9643);
    Timer(1023);
    EXPECT_TRUE(world.HotSpotOn(100001, 4) && world.HotSpotOn(100001, 6));
    Set(100209, 9611);
    // The timer is put in by hand so that the check below can tell a timer left running from one
    // that was stopped.
    world.timers.insert(1023);
    Timer(1023);
    EXPECT_TRUE(Steps().empty());
    EXPECT_TRUE(world.timers.count(1023)) << "it goes on firing";

    Timer(1012);
    EXPECT_TRUE(Called("ActorSetLookAtChar(5031,838860801)"));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,11110)")) << "the player takes a pose";
}

// Started away from its two pages, timer 1023 fires on while the player stays; every way out of
// the space stops it before the chapter takes the player elsewhere.
TEST_F(Space10Action, LeavingTheSpaceStopsTheOpeningTimer) {
    struct Case {
        const char* exit;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"EpiUseCal(1,4)", [&] { Stand(100001), Collide(100012, 1); }},
        {"EpiUseCal(1,41)", [&] { Stand(100001), Collide(100013, 1); }},
        {"EpiUseCal(1,5110401)", [&] { mark = world.log.size(), driver.seduction(16, 0, 100003, 5); }},
        {"EpiUseCal(1,7010900)", [&] { ActionIconShow(6), Set(13, 1), Action(100114); }},
    };
    for (const Case& c : cases) {
        // The exit of the previous row removed the timer, so it is put back for each row.
        world.timers.insert(1023);
        c.leave();
        EXPECT_FALSE(world.timers.count(1023)) << c.exit;
        const long stop = At("TimSto(1023)"), exit = At(c.exit);
        // At gives -1 for a call that was not made. Without this check a missing stop would count
        // as earlier than the exit and pass the comparison below.
        EXPECT_NE(stop, -1) << c.exit;
        EXPECT_NE(exit, -1) << c.exit;
        EXPECT_LT(stop, exit) << c.exit;
    }
}

}  // namespace

// Space 1's location entry and exit rules on the recording world: the return location of the
// close-up pages, the viewer closed on entry, the twin spots swapped by pages, the arrival
// hints and the scene of the first arrival at 10801.
#include <algorithm>

#include "space01_events_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class Space01LocationsTest : public Space01EventRules {};

TEST_F(Space01LocationsTest, EnteringRecordsTheReturnLocationOfTheClosePages) {
    struct Case {
        int location;
        long long expected;
    };
    // A page may lead back to another page: 12059 returns to 12058, which itself returns to 10802.
    const Case cases[] = {
        {10101, 10101}, {11207, 11207}, {10801 - 1, 10800},  // every 3D view records itself
        {12001, 10201},                                       // a view numbered like a page
        {12002, 777},   {12000, 777},   {10000, 777}, {19999, 777}, {12115, 777},  // no row: kept
        {12028, 10604}, {12085, 11001}, {12086, 11001}, {12099, 11101}, {12014, 10302}, {12010, 10302},
        {12044, 10801}, {12051, 10801}, {12052, 10801}, {12058, 10802}, {12059, 12058}, {12063, 10905},
        {12072, 10905}, {12073, 777},   {12111, 11201},
    };
    for (const Case& c : cases) {
        // 777 is no location used here, so finding it afterwards proves that the entry left the
        // variable alone. Setting it again for each case keeps one result from passing for the
        // next.
        Set(10079, 777);
        EXPECT_EQ(driver.enter(c.location), 0);
        EXPECT_EQ(Var(10079), c.expected) << c.location;
    }
}

TEST_F(Space01LocationsTest, EveryEntryClosesAnOpenSlideViewer) {
    struct Case {
        int location;
        bool closes;
    };
    // 10000 and 19999 are the counter-examples: entering them leaves the viewer open and 10025 at
    // 1.
    const Case cases[] = {{10101, true}, {12002, true}, {19598, true}, {10000, false}, {19999, false}};
    for (const Case& c : cases) {
        Set(10025, 1);
        Reset();
        driver.enter(c.location);
        const Calls closing{"ObjSetAccOff(15094)", "ObjPreHid(15094)", "VarSetByte(10025,0)"};
        const Calls actions = Actions();
        // The three calls must stand next to each other in this order, but other entry actions may
        // come before or after them.
        const bool closed = std::search(actions.begin(), actions.end(), closing.begin(), closing.end()) != actions.end();
        EXPECT_EQ(closed, c.closes) << c.location;
        EXPECT_EQ(Var(10025), c.closes ? 0 : 1) << c.location;
    }
}

TEST_F(Space01LocationsTest, PagesSwapTheTwinSpotsOfTheRoomsTheyOpenAndClose) {
    struct Case {
        bool enter;
        int location;
        Calls expected;
    };
    // The two page entries mirror each other: 12098 moves the pair 10132/10133 over to 10140/10141
    // and 12109 moves it back. Leaving 12098 swaps nothing, so the swap belongs to the entry
    // alone.
    const Case cases[] = {
        {true, 12098, {"AccSetOff(10132)", "AccSetOff(10133)", "AccSetOn(10140)", "AccSetOn(10141)"}},
        {true, 12109, {"AccSetOn(10132)", "AccSetOn(10133)", "AccSetOff(10140)", "AccSetOff(10141)"}},
        {false, 12010, {"AccSetOff(10056)", "AccSetOn(10058)", "AccSetLookAtOff(10056)", "AccSetLookAtOn(10058)"}},
        {false, 12014, {"AccSetOff(10058)", "AccSetOn(10056)", "AccSetLookAtOff(10058)", "AccSetLookAtOn(10056)"}},
        {false, 12098, {}},
    };
    for (const Case& c : cases) {
        Reset();
        EXPECT_EQ(c.enter ? driver.enter(c.location) : driver.exit(c.location), 0);
        Calls actions = Actions();
        // An entry also logs general work such as the return location, so only the tail as long as
        // the expected list is compared. The swap therefore has to be the last thing an entry
        // does. An exit is compared whole.
        if (c.enter) actions.erase(actions.begin(), actions.end() - static_cast<long>(c.expected.size()));
        EXPECT_EQ(actions, c.expected) << c.location;
    }
}

TEST_F(Space01LocationsTest, ArrivalHintsAreDroppedInTheirGroupOfLocations) {
    struct Case {
        int hint, location;
        long long after;
        Calls sound;
    };
    const Case cases[] = {
        {4, 10405, 0, {"SouPla(10575,1)"}}, {4, 10407, 0, {"SouPla(10575,1)"}}, {10, 11103, 0, {"SouPla(10576,1)"}},
        {10, 11001, 0, {"SouPla(10576,1)"}}, {2, 10203, 0, {}},                  {4, 10203, 4, {}},
        {2, 10405, 2, {}},                   {10, 11104, 10, {}},                {12, 11201, 12, {}},
    };
    for (const Case& c : cases) {
        Set(1, c.hint);
        Reset();
        driver.enter(c.location);
        EXPECT_EQ(Var(1), c.after) << c.location;
        EXPECT_EQ(world.Calls("SouPla"), c.sound) << c.location;
    }
}

TEST_F(Space01LocationsTest, TheAutomaticCameraComesBackIn10603And10604WhileTheCompanionIsBelowStageTwo) {
    for (int progress : {0, 1, 2, 3}) {
        Set(10026, progress);
        Reset();
        driver.enter(10603);
        driver.enter(10604);
        // The log is not cleared between the two entries, so 2 means one call from each location.
        // From progress 2 on, neither makes the call.
        EXPECT_EQ(world.Calls("SetAutoCamerasOn").size(), progress < 2 ? 2u : 0u) << progress;
    }
}

TEST_F(Space01LocationsTest, View12001ShowsTheCursorAndARandomAnimation) {
    // A scripted random answer makes the chosen animation predictable. The GetRandom query itself
    // is filtered out of the actions compared below.
    world.randoms = {2};
    driver.enter(12001);
    EXPECT_EQ(Actions(), (Calls{"VarSetDwrd(10079,10201)", "ObjPreSet3DAni(5032,0,822083781,1)", "CurSetSho(1)"}));
}

TEST_F(Space01LocationsTest, TheArrivalSceneAt10801PlaysOnceWhenArmed) {
    driver.enter(10801);  // not armed: nothing but the return location
    EXPECT_EQ(Actions(), Calls{"VarSetDwrd(10079,10801)"});
    EXPECT_EQ(Var(10062), 0);

    // The value 3 arms the scene; the entry replaces it with -100, so coming back does not start
    // it again.
    Set(10062, 3);
    Reset();
    driver.enter(10801);
    EXPECT_EQ(Var(10062), -100);
    // The whole list is compared, so order counts too: 10062 is already spent before the movie
    // starts, and the sequence starts last.
    EXPECT_EQ(Actions(), (Calls{"VarSetDwrd(10079,10801)", "VarSetDwrd(10062,-100)",
                                "MoviePlay(\"E08A01S08An01\",0,0)", "ObjPreSetOri(5001,0,0)", "ObjPreSho(5028,0)",
                                "ObjPreSetPos(5028,0,-1536.3,248.019,-118.2)", "ObjPreSetOri(5028,0,160)",
                                "ActorAddDefaultMove(5028,822083690,229)", "ActorSetLookAtChar(5001,838860806)",
                                "ActorSetLookAtChar(5028,838860801)", "SedSta(10317)"}));

    // Afterwards only the passage check runs: 10096 goes off once both things are in the bag.
    Reset();
    // One of the two things is not enough; the spot must stay on.
    world.bag = {5114};
    driver.enter(10801);
    EXPECT_EQ(world.Calls("AccSetOff"), Calls{});
    world.bag = {5114, 5117};
    driver.enter(10801);
    // The log still covers both entries since the Reset, so exactly one call shows that the first
    // entry left 10096 alone.
    EXPECT_EQ(world.Calls("AccSetOff"), Calls{"AccSetOff(10096)"});
    EXPECT_EQ(world.Calls("SedSta"), Calls{});
}

}  // namespace

// Space 1's sound-end and timer rules on the recording world: chains that go on only after a
// natural end, the reveals, the shader cycle, the stages of page 12010 and the door openings.
#include "game/script/01/aGameZoneRules_01.h"
#include "game/script/01/zone01Steps.h"
#include "space01_events_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class Space01TimersTest : public Space01EventRules {};

TEST_F(Space01TimersTest, ChainsGoOnOnlyWhenALineEndsByItself) {
    struct Case {
        int sound, code;
        Calls expected;
    };
    const Case cases[] = {
        {10110, 4097, {"SouPla(10111,1)"}},
        {10110, 1024, {}},  // stopped by a script: the chain ends
        {10110, 32, {}},
        {10260, 4097, {"SouPla(10261,1)"}},
        {10261, 4097, {"SouPla(10307,1)"}},
        {10514, 4097, {"SouPla(10507,1)"}},
        {10507, 4097, {"SouPla(10515,1)"}},
        {10645, 4097, {"SouPla(10626,1)"}},
        {10396, 4097, {"ObjPreHid(15103,1)"}},
        {10397, 4097, {"LocSetAct(12084,0)"}},
        {10442, 4097, {"SedSta(10439)"}},
        {10463, 4097, {"SedSta(10439)"}},
        {10468, 4097, {"SedSta(10473)"}},
        {10308, 4097, {"ObjPreSho(15092,2)", "ObjSetAccOn(15092,4,4)"}},
        {10310, 4097, {"ObjSetAccOn(15125)", "ObjSetAccOn(15093)", "ObjPreHid(15093,0)", "VarSetByte(37,1)"}},
        {10487, 4097, {"ObjPreSetOri(5033,0,60)", "ActorSetLookAtChar(5033,838860810)"}},
        {10416, 4097,
         {"ObjPreSet3DAni(5032,0,822083786,1)", "ActorAddDefaultMove(5001,822083590,0)", "VarSetDwrd(34,5001)",
          "VarSetByte(30,2)", "ActorSeqPlay(5001,11120)", "BagResObj()", "VarSetByte(10063,1)"}},
        {10999, 4097, {}},
    };
    for (const Case& c : cases) {
        // Reset drops the recorded calls, so that Actions() holds one case at a time. Variables,
        // bag, active view and running timers stay, which is why the tests below may set them
        // before calling it.
        Reset();
        EXPECT_EQ(driver.soundEnd(c.sound, c.code), 0);
        EXPECT_EQ(Actions(), c.expected) << c.sound << " ended with " << c.code;
    }
}

TEST_F(Space01TimersTest, StoryLinesAtTheirEnd) {
    // Called without a code, soundEnd counts as a natural end; with a stop code such as 1024 the
    // line would lead nowhere.
    driver.soundEnd(10307);
    EXPECT_EQ(Actions(), (Calls{"LocSetAct(10801,0)", "EpiUseCal(1,8010809)"}));
    EXPECT_EQ(fades, Calls{"in 0"});

    fades.clear();
    Set(41, 1);
    Set(42, 1);
    world.randoms = {1};
    Reset();
    driver.soundEnd(10366);
    EXPECT_EQ(Var(41), 0);
    EXPECT_EQ(Var(42), 0);
    EXPECT_EQ(fades, (Calls{"out 0.5", "in 0.5"}));
    EXPECT_EQ(world.Calls("LocSetAct"), Calls{"LocSetAct(10104,0)"});
    EXPECT_EQ(world.Calls("SouPla"), Calls{"SouPla(319,1)"});

    Reset();
    driver.soundEnd(10515);
    EXPECT_EQ(Var(10065), 2);
    EXPECT_EQ(ActionIconType(), 6);
    // Only the first sound is pinned down here: 10515 must lead straight to 10508, whatever else
    // it plays afterwards.
    EXPECT_EQ(world.Calls("SouPla").front(), "SouPla(10508,1)");

    // 309 raises its volume only at the companion's second stage.
    Reset();
    driver.soundEnd(309);
    EXPECT_EQ(Actions(), Calls{});
    // The same step moves 10026 from 2 to 3, so the stage that lets the volume rise is left behind
    // at once.
    Set(10026, 2);
    driver.soundEnd(309);
    EXPECT_EQ(Actions(), (Calls{"VarSetByte(10026,3)", "SouSetVol(309,100)"}));

    // 10591 counts only on page 12061 with variable 40 at 100000.
    Reset();
    world.active = {12061};
    driver.soundEnd(10591);
    EXPECT_EQ(Actions(), Calls{});
    // The page alone was not enough above; with the variable set as well, the same sound end now
    // acts.
    Set(40, 100000);
    driver.soundEnd(10591);
    EXPECT_EQ(Actions(), (Calls{"VarSetByte(2,1)", "SouPla(10310,1)", "ObjPreSho(15093,0)"}));
}

TEST_F(Space01TimersTest, Line10144GoesOnWithTheWalkOnlyWithObject5096InTheBag) {
    driver.soundEnd(10144);
    EXPECT_EQ(Actions(), Calls{"SouPla(10145,1)"});
    world.bag = {5096};
    Reset();
    driver.soundEnd(10144);
    EXPECT_EQ(Actions(), (Calls{"SouPla(10145,1)", "ObjPreHid(5013)", "SetAutoCamerasOff()", "VarSetByte(10064,1)",
                                "ActorSetLookAtChar(5001,838860814)", "ActorSetLookAtChar(5036,838860801)",
                                "SouPla(10158,1)", "ActorSeqPlay(5001,1111)"}));
}

TEST_F(Space01TimersTest, TheReturningSoundPlaysOnlyInItsTwoViewsOnceVariable42IsSet) {
    struct Case {
        int view, variable42;
        bool plays;
    };
    // The rows vary one condition at a time: both views with variable 42 set, one of them without
    // it, and a third view with it set.
    const Case cases[] = {{10104, 1, true}, {10103, 1, true}, {10103, 0, false}, {10102, 1, false}};
    for (const Case& c : cases) {
        world.active = {c.view};
        Set(42, c.variable42);
        // The draw is added to a base of 15000 milliseconds, so 4321 gives the 19321 expected
        // below. It is supplied again for each case, because every firing sets a new delay.
        world.randoms = {4321};
        Reset();
        driver.timer(100);
        Calls expected{"TimSto(100)"};
        // Only the sound depends on view and variable. The timer is stopped and started again in
        // the silent cases too; otherwise the sound could not come back once the player returns to
        // one of its views.
        if (c.plays) expected.insert(expected.end(), {"SouSetVol(10354,90)", "SouPla(10354,1)"});
        expected.push_back("TimSta(100,19321)");  // again in 15 to 25 seconds
        EXPECT_EQ(Actions(), expected) << c.view;
    }
}

TEST_F(Space01TimersTest, Timer102ShowsTheStageOfPage12010) {
    struct Case {
        int stage;
        bool withObject;
        Calls between;  // after the common start, before the presentations
        int shown;
    };
    // The stage is the number of the drawer that a click left in 10027. Stages 1 to 4 show
    // presentations 0, 3, 9 and 12 of 15043.
    const Case cases[] = {
        {1, false, {"ObjSetAccOn(15042,0,0)"}, 0},
        {2, false, {"ObjSetAccOn(15042,3,3)"}, 3},
        {2, true, {"ObjPreSho(15043,4)", "ObjSetAccOn(15042,4,5)"}, 3},
        {3, false, {"ObjSetAccOn(15042,10,10)"}, 9},
        {4, false, {"ObjSetAccOn(15042,13,13)"}, 12},
    };
    for (const Case& c : cases) {
        Set(10027, c.stage);
        // Object 5076 matters at stage 2 alone: once it is in the bag, presentation 4 shows as
        // well and hot spots 4 to 5 come on in place of 3.
        world.bag = c.withObject ? std::vector<int>{5076} : std::vector<int>{};
        Reset();
        driver.timer(102);
        Calls expected{"TimSto(102)", "SouPla(10584,1)", "LocSetAct(12010,0)", "VarSetByte(10046,1)",
                       "ObjSetAccOff(15043)"};
        expected.insert(expected.end(), c.between.begin(), c.between.end());
        // All four drawer pictures are hidden before one is shown, so the drawer opened earlier
        // disappears without the rule having to know which it was. In the reverse order the new
        // one would be hidden again.
        for (int p : {0, 3, 9, 12}) expected.push_back("ObjPreHid(15043," + std::to_string(p) + ")");
        expected.push_back("ObjPreSho(15043," + std::to_string(c.shown) + ")");
        if (c.stage == 4)
            expected.insert(expected.end(), {"ObjPreHid(15047)", "ObjSetAccOff(15047,2,2)", "ObjSetAccOn(15047,1,2)"});
        EXPECT_EQ(Actions(), expected) << c.stage;
    }
    // 0 and 5 lie just outside the stages 1 to 4. The timer still has to stop itself, or it would
    // keep firing with nothing to do.
    for (int outside : {0, 5}) {
        Set(10027, outside);
        Reset();
        driver.timer(102);
        EXPECT_EQ(Actions(), Calls{"TimSto(102)"}) << outside;
    }
}

TEST_F(Space01TimersTest, TheRevealsAddTheirObjectsAndStopAfterTheLastPresentation) {
    struct Case {
        int timer, firings;
        std::vector<int> bag;
        int object, lastShown;
    };
    // The firings match the presentations: 2 to 8 take seven for timer 104, and 2 to 5 take four
    // for timer 106. The box's first object is missing from the bag lists because the click hands
    // it out, not the timer.
    const Case cases[] = {
        {104, 7, {5105, 5106, 5107, 5108}, 15048, 8},
        {106, 4, {5110, 5111, 5112, 5113}, 15046, 5},
    };
    for (const Case& c : cases) {
        world.bag.clear();
        space01::gHandOut = 1;  // as the click that starts the timer sets it
        world.timers = {c.timer};
        Reset();
        for (int k = 0; k < c.firings; ++k) {
            // Asked before each firing, this fails if the rule stops its timer too early; the
            // check after the loop fails if it stops too late.
            EXPECT_TRUE(world.timers.count(c.timer)) << c.timer << " firing " << k;
            driver.timer(c.timer);
        }
        EXPECT_FALSE(world.timers.count(c.timer));
        EXPECT_EQ(world.bag, c.bag);
        EXPECT_EQ(space01::gHandOut, 0);
        Calls shows;
        for (int p = 2; p <= c.lastShown; ++p) shows.push_back("ObjPreSho(" + std::to_string(c.object) + "," + std::to_string(p) + ")");
        EXPECT_EQ(world.Calls("ObjPreSho"), shows);
        // The click on a box turns hot spot 0 of 15125 off. The reveal must turn 15125 on again
        // exactly once, at whichever firing that falls.
        EXPECT_EQ(world.Calls("ObjSetAccOn"), Calls{"ObjSetAccOn(15125)"});
    }
}

TEST_F(Space01TimersTest, TheShaderCycleTakesTheShadersInTurnAndRestartsOverTheThreeLastOnes) {
    Set(38, 50);
    Set(39, 3);
    // The step moves on before it is used and wraps at the count in 39. With first shader 50 and
    // count 3 the steps 1, 2, 0, 1 give 51, 52, 50, 51, so the cycle does not begin with its first
    // shader.
    for (int k = 0; k < 4; ++k) driver.timer(105);
    EXPECT_EQ(world.Calls("ObjPreSet3DSha"), (Calls{"ObjPreSet3DSha(15117,0,51)", "ObjPreSet3DSha(15117,0,52)",
                                                    "ObjPreSet3DSha(15117,0,50)", "ObjPreSet3DSha(15117,0,51)"}));
    // Asked to restart, it waits for the step to come round to 0.
    Set(37, 1);
    Reset();
    driver.timer(105);
    EXPECT_EQ(world.Calls("TimSta"), Calls{});
    driver.timer(105);
    EXPECT_EQ(world.Calls("TimSta"), Calls{"TimSta(105,66)"});
    EXPECT_EQ(Var(38), 900);
    EXPECT_EQ(Var(39), 3);
    EXPECT_EQ(Var(37), 0);
    Reset();
    driver.timer(105);
    EXPECT_EQ(world.Calls("ObjPreSet3DSha"), Calls{"ObjPreSet3DSha(15117,0,901)"});

    // With no shaders to cycle over the step stays and nothing is set.
    Set(39, 0);
    // The step is compared with the value it had just before, since earlier firings have moved it.
    // A count of 0 gives nothing to wrap at, so the rule has to leave before it touches the step.
    const int step = space01::shaderStep;
    Reset();
    driver.timer(105);
    EXPECT_EQ(world.Calls("ObjPreSet3DSha"), Calls{});
    EXPECT_EQ(space01::shaderStep, step);
}

TEST_F(Space01TimersTest, Timer107ShowsWhatItsViewWaitsFor) {
    world.active = {12027};
    driver.timer(107);
    EXPECT_EQ(Actions(), (Calls{"TimSto(107)", "ObjSetAccOn(15069)", "ObjPreSho(15069)"}));
    world.active = {10501};
    Reset();
    driver.timer(107);
    Calls expected{"TimSto(107)"};
    // Twelve objects, 15057 to 15068, appear in rising order, and 10175 starts after the last of
    // them.
    for (int object = 15057; object <= 15068; ++object) expected.push_back("ObjPreSho(" + std::to_string(object) + ")");
    expected.push_back("SedSta(10175)");
    EXPECT_EQ(Actions(), expected);
    world.active = {12029};
    Reset();
    driver.timer(107);
    EXPECT_EQ(Actions(), (Calls{"TimSto(107)", "ObjSetAccOn(15071)", "ObjPreSho(15071)"}));
}

TEST_F(Space01TimersTest, OneShotTimers) {
    struct Case {
        int timer;
        std::vector<std::pair<int, int>> bytes;
        Calls expected;
    };
    const Calls finish{"ObjPreHid(15038,15)", "ObjPreSho(15038,16)", "VarSetByte(10011,16)", "ObjSetAccOn(15038,7,7)",
                       "ObjPreHid(15038,10)", "SouSto(10626,1024)"};
    // Timers 111 and 112 share one finish. 112 also stops 111, so when 112 comes first the finish
    // is not run a second time by the other timer.
    Calls t111{"TimSto(111)"}, t112{"TimSto(112)", "TimSto(111)"};
    t111.insert(t111.end(), finish.begin(), finish.end());
    t112.insert(t112.end(), finish.begin(), finish.end());
    const Case cases[] = {
        {108, {}, {"TimSto(108)"}},
        {108, {{10044, 3}}, {"TimSto(108)", "ObjPreHid(15109)", "ObjPreSho(15109,1)", "SouPlaSub(10031,1)"}},
        {110, {}, {"TimSto(110)", "LocSetAct(12009,0)"}},
        {111, {}, t111},
        {112, {}, t112},
        {113, {}, {"TimSto(113)", "SouSto(376,1024)", "SouSto(391,1024)", "SouSto(385,1024)", "SouSto(374,1024)"}},
        {103, {}, {}},
        {114, {}, {}},
    };
    for (const Case& c : cases) {
        // Values set here stay for the later cases, so the row of timer 108 without 10044 has to
        // stand before the one that sets it to 3.
        for (const auto& [id, value] : c.bytes) Set(id, value);
        Reset();
        EXPECT_EQ(driver.timer(c.timer), 0);
        EXPECT_EQ(Actions(), c.expected) << c.timer;
    }
}

TEST_F(Space01TimersTest, Timer101GoesOnOnlyFromTheLocationItWasSetFor) {
    world.active = {10101};
    // 10078 names the location the timer was set for and 10077 the one to go to. If the player has
    // moved elsewhere in the meantime, the timer ends without pulling him away.
    Set(10078, 10102);
    Set(10077, 10105);
    driver.timer(101);
    EXPECT_EQ(Actions(), Calls{"TimSto(101)"});
    Set(10078, 10101);
    Reset();
    driver.timer(101);
    EXPECT_EQ(Actions(), (Calls{"TimSto(101)", "LocSetAct(10105,0)"}));
}

TEST_F(Space01TimersTest, TheDoorTimerOpensTheDoorBeingPassed) {
    struct Case {
        int door;
        Calls expected;
    };
    // Doors 0 and 18 have no rule and merely stop the timer. At doors 2, 6 and 17 the running
    // sequence is stopped before the view changes, and the follow-up starts last, when the new
    // view is active and the colliders are off. Door 6 does this for two actors, 5001 and 5033.
    const Case cases[] = {
        {0, {"TimSto(109)"}},
        {18, {"TimSto(109)"}},
        {1, {"TimSto(109)", "ObjPreSho(15005,0)", "SouPla(317,1)"}},
        {2,
         {"TimSto(109)", "ActorSeqStop(5001,1086)", "SouPla(317,1)", "LocSetAct(10101,0)", "AccSetOff(10013)",
          "AccSetOff(10012)", "ActorSeqPlay(5001,1083)"}},
        {7, {"TimSto(109)", "SouPla(317,1)", "AccSetOff(10010)", "ObjPreSho(15004,0)"}},
        {6,
         {"TimSto(109)", "SetAutoCamerasOff()", "ActorSeqStop(5001,1105)", "ActorSeqStop(5033,1995)",
          "LocSetAct(10104,0)", "ObjPreSho(15007,0)", "AccSetOff(10019)", "AccSetOff(10018)", "SouPla(317,1)",
          "ActorSeqPlay(5001,1106)", "ActorSeqPlay(5033,1996)"}},
        {12, {"TimSto(109)", "ObjPreSho(15008,0)", "AccSetOff(10022)", "AccSetOff(10023)", "SouPla(317,1)"}},
        {17,
         {"TimSto(109)", "ActorSeqStop(5001,7035)", "LocSetAct(10710,0)", "ObjPreSho(15011,0)", "AccSetOff(10031)",
          "AccSetOff(10030)", "SouPla(317,1)", "ActorSeqPlay(5001,7036)"}},
    };
    for (const Case& c : cases) {
        Set(space01::kDoorBeingPassed, c.door);
        world.randoms = {1};
        Reset();
        driver.timer(109);
        EXPECT_EQ(Actions(), c.expected) << c.door;
    }
}

}  // namespace

// Space 1's actor-event and frame-animation rules on the recording world: door passages played
// end to end through the action key, the actor events and the door timer; the front door's exit
// to space 2; the scenes that wait behind door 1093; the frame animations.
#include "space01_events_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class Space01ActorsTest : public Space01EventRules {
protected:
    // The marked step of a sequence of the player reports (a walk step).
    void StepOf(int sequence, int kind = 1) { driver.actorStep(5001, sequence, 3, kind); }
};

TEST_F(Space01ActorsTest, ADoorPassageEndToEnd) {
    // The player at door 10004 with the story begun.
    Set(kProgressByte, 1);
    world.randoms = {0, 1, 3};
    driver.collider(10004, 1, 5001, 10101);
    ASSERT_EQ(ActionIconType(), 1);
    Reset();
    driver.action(10004);
    EXPECT_EQ(Actions(), (Calls{"ObjPreHid(5013)", "ActorSeqPlay(5001,1021)"}));

    Reset();
    StepOf(1021);
    EXPECT_EQ(Actions(), (Calls{"ActorSeqPlay(5001,1022)", "VarSetDwrd(10080,8)", "TimSta(109,700)"}));
    EXPECT_TRUE(world.timers.count(109));

    Reset();
    driver.timer(109);  // the door opens and the walk through it begins
    EXPECT_EQ(Actions(), (Calls{"TimSto(109)", "SetAutoCamerasOff()", "ObjPreSho(15002,0)", "AccSetOff(10005)",
                                "AccSetOff(10006)", "SouPla(316,1)", "ActorSeqPlay(5001,1023)"}));
    EXPECT_FALSE(world.timers.count(109));
    EXPECT_TRUE(world.Shown(15002, 0));

    Reset();
    StepOf(1023);  // through: the next room, the door areas back on, the door closes
    EXPECT_EQ(Actions(), (Calls{"SetAutoCameras(\".\\data\\cameras\\01_camera02.A3D\",0)", "SetAutoCamerasOn(0)",
                                "ActorSeqStop(5001,1022)", "LocSetAct(10201,0)", "AccSetOn(10005)",
                                "AccSetOn(10006)", "SouPla(319,1)", "VarSetByte(1,2)",
                                "ObjPreSet3DAni(5032,0,822083781,1)", "SouPla(10126,1)"}));
    EXPECT_TRUE(world.colliders[10005]);
    EXPECT_EQ(Var(1), 2);

    // The arrival hint of scene 2 is dropped on arrival.
    driver.enter(10201);
    EXPECT_EQ(Var(1), 0);
}

TEST_F(Space01ActorsTest, TheFrontDoorLeavesForSpace2) {
    driver.collider(10001, 1, 5001, 10101);
    driver.action(10001);
    EXPECT_EQ(world.Calls("ActorSeqPlay"), Calls{"ActorSeqPlay(5001,1002)"});
    Reset();
    StepOf(1002);
    EXPECT_EQ(Actions(), (Calls{"SouPla(316,1)", "EpiUseCal(1,9901021)", "EpiUseCal(1,9901023)",
                                "ActorSeqPlay(5001,1001)", "EpiUseCal(1,21)"}));
}

TEST_F(Space01ActorsTest, EveryStepKindOfASequenceRunsItsRow) {
    for (int kind : {1, 2, 3, 4, 5, 6, 8}) {
        Reset();
        driver.actorStep(5001, 1091, kind, kind);
        EXPECT_EQ(Actions(), (Calls{"ActorSeqPlay(5001,1092)", "VarSetDwrd(10080,10)", "TimSta(109,700)"})) << kind;
    }
    // The companion's walk-through runs the same row as the player's.
    Reset();
    driver.actorStep(5033, 1994, 0, 1);
    EXPECT_EQ(Actions(), (Calls{"SetAutoCamerasOff()", "ActorSeqPlay(5001,1105)", "ActorSeqPlay(5033,1995)",
                                "VarSetDwrd(10080,6)", "TimSta(109,700)"}));
    for (int unknown : {1001, 1073, 1600, 4444}) {
        Reset();
        StepOf(unknown);
        EXPECT_EQ(Actions(), Calls{}) << unknown;
    }
}

TEST_F(Space01ActorsTest, ARoomWithAConversationWaitingStopsThePlayer) {
    struct Case {
        std::vector<std::pair<int, int>> bytes;
        Calls tail;  // after the common steps of the arrival
    };
    const Calls stop{"ActorBlocked(5001,1)", "ActorReset(5001)", "ActorStopAnimation(5001)"};
    auto with = [&](Calls before, const char* sequence) {
        before.insert(before.end(), stop.begin(), stop.end());
        before.push_back(sequence);
        return before;
    };
    const Case cases[] = {
        {{}, {}},
        {{{41, 1}, {42, 1}}, with({"VarSetByte(1,9)"}, "SedSta(10332)")},
        {{{42, 1}}, with({"TimSto(100)"}, "SedSta(10355)")},
        {{{43, 1}}, with({}, "SedSta(10367)")},
        {{{43, 1}, {11, 1}}, {}},
    };
    for (const Case& c : cases) {
        for (int v : {11, 41, 42, 43}) Set(v, 0);
        for (const auto& [id, value] : c.bytes) Set(id, value);
        world.randoms = {0};
        Reset();
        StepOf(1093);
        Calls expected{"SetAutoCamerasOff()", "LocSetAct(10901,0)", "AccSetOn(10016)", "AccSetOn(10017)",
                       "SouPla(318,1)"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(Actions(), expected);
    }
}

TEST_F(Space01ActorsTest, ArrivalsThatDependOnTheStory) {
    // 1113 at progress 16 moves on to view 11102 for a conversation.
    Set(kProgressByte, 16);
    StepOf(1113);
    EXPECT_EQ(fades, (Calls{"out 0.5", "in 0.5"}));
    EXPECT_EQ(world.Calls("LocSetAct"), (Calls{"LocSetAct(11101,0)", "LocSetAct(11102,0)"}));
    EXPECT_EQ(world.Calls("SedSta"), Calls{"SedSta(10170)"});

    // 1123 turns the machine's stage 2 into 5 with the machine in the bag, into 1 without.
    struct Case {
        int before;
        bool machine;
        int after;
    };
    const Case cases[] = {{2, true, 5}, {2, false, 1}, {3, true, 3}, {0, true, 0}};
    for (const Case& c : cases) {
        Set(10065, c.before);
        world.bag = c.machine ? std::vector<int>{5151} : std::vector<int>{};
        StepOf(1123);
        EXPECT_EQ(Var(10065), c.after) << c.before;
        EXPECT_EQ(Var(1), 12);
    }

    // 7036 moves the story on once both calls were made at progress 18.
    Set(kProgressByte, 18);
    Set(48, 1);
    Reset();
    StepOf(7036);
    EXPECT_EQ(Var(kProgressByte), 18);
    Set(49, 1);
    StepOf(7036);
    EXPECT_EQ(Var(kProgressByte), 19);
    EXPECT_EQ(world.Calls("EpiUseCal"), Calls{"EpiUseCal(1,6011101)"});
}

TEST_F(Space01ActorsTest, OtherSequences) {
    StepOf(1000);
    EXPECT_EQ(Actions(), (Calls{"ActorSetSmoothMovement(5028)", "AgentAddGoAt(5028,3,0,1)", "AgentStart(5028)"}));
    Reset();
    StepOf(1503);
    EXPECT_EQ(Actions(), (Calls{"VarSetDwrd(10079,12027)", "LocSetAct(12027,0)", "TimSta(107,100)"}));
    Reset();
    StepOf(1501);  // only in view 10501
    StepOf(11130);
    EXPECT_EQ(Actions(), Calls{});
    world.active = {10501};
    StepOf(11130);
    EXPECT_EQ(Actions(), (Calls{"SouPla(10180,1)", "ActorAddDefaultMove(5030,822083726,131)",
                                "ActorSeqPlay(5030,1501)"}));
    Set(kProgressByte, 9);
    Reset();
    StepOf(2003);
    EXPECT_EQ(world.Calls("EpiUseCal"), (Calls{"EpiUseCal(1,9901022)", "EpiUseCal(1,4010101)"}));
    EXPECT_EQ(world.Calls("MoviePlay"), Calls{"MoviePlay(\"E04A01S01An01\",0,0)"});
}

TEST_F(Space01ActorsTest, FrameAnimationsActOnTheirFrames) {
    struct Case {
        int animation, frame, last;
        Calls expected;
    };
    const Case cases[] = {
        {15014, 5, 9, {}},
        {15014, 9, 9, {"VarSetDwrd(10079,12085)", "LocSetAct(12088,0)", "ObjPreHid(15103,1,2)"}},
        {15004, 12, 20, {}},
        {15004, 13, 20, {"AccSetOff(10011)", "VarSetByte(10094,2)", "ActorSeqPlay(5001,1071)"}},
        {15005, 3, 10, {"ObjPrePauAni(15002,0)", "ObjPreHid(15002,0)", "ObjPreSho(15002,1)", "VarSetByte(10095,2)"}},
        {15016, 36, 36, {"ObjSetAccOff(15039,7,7)", "ObjSetAccOn(15039,6,6)"}},
        {15016, 35, 36, {}},
        // Objects 15003 and 15095 share animation id 15003, which has no rule: neither acts.
        {15003, 15, 15, {}},
        {15003, 39, 39, {}},
    };
    for (const Case& c : cases) {
        Reset();
        EXPECT_EQ(driver.anim(c.animation, c.frame, c.last), 0);
        EXPECT_EQ(Actions(), c.expected) << c.animation << " frame " << c.frame;
    }
}

}  // namespace

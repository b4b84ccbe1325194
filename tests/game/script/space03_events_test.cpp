// Space 3's sound-end, timer, actor-event and per-frame rules on the recording world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space03_fixture.h"

namespace {

using Space03Events = Space03Rules;
using Calls = std::vector<std::string>;

TEST_F(Space03Events, VoiceLinesActOnlyWhenTheyEndByThemselves) {
    // End codes 1024 and 32 must leave all three sounds without effect; 4097 is the code on which
    // the rules act.
    for (int code : {1024, 32}) {
        for (int sound : {30093, 30095, 30147}) {
            On([&] { return driver.soundEnd(sound, code, 5); });
            EXPECT_TRUE(Acts().empty()) << sound << " " << code;
        }
    }
    EXPECT_EQ(On([&] { return driver.soundEnd(30095, 4097, 5); }), 0);
    EXPECT_EQ(Acts(), (Calls{"ObjSetAccOff(35043)", "ObjPreHid(35042)", "LocSetAct(30014,0)", "ObjSetAccOn(35009)",
                             "SedSta(3030)"}));
    On([&] { return driver.soundEnd(30093, 4097, 5); });
    EXPECT_EQ(Acts(), (Calls{"ActorSetLookAtOff(5001)"}));
}

TEST_F(Space03Events, TheTapeLineGivesItsTopicOnceWhereverItEnds) {
    // 30014 becomes 1 when the topic is given, and the second end, in the same world, must not
    // give it again. The active scene decides separately which objects change: 35116 is hidden
    // with 39641 active.
    world.active = {30001};
    On([&] { return driver.soundEnd(30147, 4097, 5); });
    EXPECT_TRUE(Called("ObjSetAccOff(35020)"));
    EXPECT_FALSE(Called("ObjPreHid(35053)"));
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400416)"));
    EXPECT_EQ(V(30014), 1);
    world.active = {39641};
    On([&] { return driver.soundEnd(30147, 4097, 5); });
    EXPECT_TRUE(Called("ObjPreHid(35116)"));
    EXPECT_FALSE(Called("ChoSetIdActOn(1400,1400416)"));
}

TEST_F(Space03Events, TheSniperShootsOnlyWhileArmed) {
    // At 10 the timer just stops, at 1 the shot follows. The draw is fixed at 3 to keep the run
    // repeatable. The 90 written to 30001 is the code that the frame rule below turns into
    // GameOver(302) at frame 124 of kFall.
    Set(30011, 10);
    TimerFires(303);
    EXPECT_EQ(Acts(), (Calls{"TimSto(303)"}));
    Set(30011, 1);
    world.randoms = {3};
    TimerFires(303);
    EXPECT_EQ(Acts(), (Calls{"TimSto(303)", "SouPlaImm(312,1)", "VarSetDwrd(30001,90)", "ActorSeqPlay(5001,3590)"}));
}

TEST_F(Space03Events, TheDelayedActionsOfTimer308) {
    struct Case {
        int code;
        Calls calls;
    };
    world.active = {30036};
    // 30006 holds the action code. Codes 0 and 7 just stop the timer; 41 stores 42 and restarts it
    // with 4000, so the action of 42, checked after the loop, comes one firing later.
    const Case cases[] = {
        {0, {"TimSto(308)"}},
        {7, {"TimSto(308)"}},
        {41, {"TimSto(308)", "VarSetByte(30006,42)", "TimSta(308,4000)"}},
        {40, {"TimSto(308)", "ObjPreHid(35047)", "SouPla(30150,1)", "ObjSetAccOn(35047)"}},
        {51, {"TimSto(308)", "LocSetAct(39623)"}},
        {113, {"TimSto(308)", "ObjPreHid(35133)", "VarSetByte(30004,36)", "LocSetAct(39619)"}},
        {21, {"TimSto(308)", "SouPla(265,1)", "LocSetAct(39720)", "ObjPreHid(35030)", "ObjSetAccOn(35009)",
              "ObjSetAccOn(35030,0,0)"}},
    };
    for (const Case& c : cases) {
        // Rows can change the scene through LocSetAct, so each begins again from 30036.
        world.active = {30036};
        Set(30006, c.code);
        TimerFires(308);
        EXPECT_EQ(Acts(), c.calls) << c.code;
    }
    Set(30006, 42);
    Set(45, 1);
    Set(46, 0);
    TimerFires(308);
    EXPECT_TRUE(Called("MoviePlay(\"A03_QEV_E01\",0,0)"));
    EXPECT_EQ(V(46), 1);
    EXPECT_TRUE(Called("SouPla(194,1)"));
}

TEST_F(Space03Events, TimersWithoutAScheduleOnlyStop) {
    TimerFires(300);
    EXPECT_EQ(Acts(), (Calls{"TimSto(300)"}));
    TimerFires(302);
    EXPECT_EQ(Acts(), (Calls{"TimSto(302)", "ActorSeqPlay(5030,3900)"}));
    // A timer with no rule isn't even stopped, unlike 300, whose rule does nothing else.
    TimerFires(777);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space03Events, SequencesOfThePlayerChainTheScenes) {
    struct Case {
        int sequence;
        Calls calls;
    };
    const Case cases[] = {
        {3513, {"VarSetDwrd(30001,10)", "ActorSeqPlay(5001,3514)"}},
        {3530, {"ActorSeqPlay(5001,3538)"}},
        {3571, {"ObjPreHid(35075)", "LocSetAct(39631)"}},
        {3511, {"LocSetAct(30055,0)"}},
        {3500, {"ActorStackAnimation(5001,822083602,7,1,1,309)", "VarSetByte(30009,1)"}},
        {3537, {"ObjPreSetAsyKeyFocOn(5001,0)"}},
        {3514, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SequenceEnds(c.sequence), 0);
        EXPECT_EQ(Acts(), c.calls) << c.sequence;
    }
    SequenceEnds(3900, 5030);
    EXPECT_TRUE(Made().empty());
}

TEST_F(Space03Events, TheScaffoldingSceneStartsTheSpotlights) {
    // The mover is reached through a free function and not through the world, so its flag is reset
    // before and after the test to keep it from carrying over.
    space03::SpotlightMover().started = 0;
    Set(2, 2);
    SequenceEnds(3510);
    EXPECT_EQ(space03::SpotlightMover().started, 1);
    EXPECT_EQ(V(30016), 1);
    // Progress goes from 2 to 3, a value at which handle code 111 opens, while 30016 at 1 is what
    // lets Frame() advance the movers.
    EXPECT_EQ(V(2), 3);
    EXPECT_EQ(Made().back(), "ActorSeqPlay(5001,3511)");
    space03::SpotlightMover().started = 0;
}

TEST_F(Space03Events, OneTimeScenesActOnce) {
    Set(5, 0);
    Set(6, 0);
    Set(13, 1);
    // The second end of each sequence runs on what the first one left. 3540 then does nothing,
    // while 3517 makes a scene change and the focus call in place of its 14 SetSouLoc calls.
    SequenceEnds(3540);
    EXPECT_TRUE(Called("SouPla(30151,1)"));
    EXPECT_EQ(V(30023), 1);
    SequenceEnds(3540);
    EXPECT_TRUE(Acts().empty());

    SequenceEnds(3517);
    EXPECT_EQ(Count("SetSouLoc("), 14);
    SequenceEnds(3517);
    EXPECT_TRUE(Called("LocSetAct(39674)"));
    EXPECT_TRUE(Called("ObjPreSetAsyKeyFocOn(5001)"));
    EXPECT_EQ(Count("SetSouLoc("), 0);
}

TEST_F(Space03Events, ActorUserValues) {
    struct Case {
        int value;
        Calls calls;
    };
    // Value 305 starts 3510, the sequence whose end sets off the spotlights. The same 305 from
    // 5030 does nothing, so the actor counts as well as the value.
    const Case cases[] = {
        {305, {"LocSetAct(30052,0)", "ActorSeqPlay(5001,3510)"}}, {306, {"AccSetOn(30277)"}},
        {309, {"AccSetOn(30274)"}}, {302, {}}, {303, {}}, {308, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(On([&] { return driver.actorUser(0, 5001, c.value); }), 0);
        EXPECT_EQ(Acts(), c.calls) << c.value;
    }
    On([&] { return driver.actorUser(0, 5030, 305); });
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space03Events, TheMoversAdvanceOnlyOnceStarted) {
    Frame();
    EXPECT_FALSE(Called("FrameLinkUpdate()"));
    Set(30016, 1);
    Frame();
    EXPECT_TRUE(Called("FrameLinkUpdate()"));
}

TEST_F(Space03Events, TheWatchedAnimationTakesTheSceneOnByItsFrames) {
    constexpr int kFall = 0x3100008E, kGun = 0x31000099, kPickUp = 0x31000090, kKneel = 0x31000057;
    struct Case {
        int code, animation, frame;
        int answer;
        long long codeAfter;
        const char* call;  // a call the step makes, or nullptr
    };
    // Each row feeds a code and an animation frame, then checks what Frame() returns and leaves in
    // 30001. Steps that end the game answer 500001 and clear the code; the others answer 0. Code
    // 12 at frame 70 moves on to 13, but at 124 gives GameOver(303). Code 90 at the same frame of
    // the same fall gives GameOver(302), so the code chooses the ending.
    const Case cases[] = {
        {12, kFall, 124, 500001, 0, "GameOver(303)"},
        {12, kFall, 70, 0, 13, "SouPla(320,1)"},
        {93, kGun, 481, 500001, 0, "GameOver(302)"},
        {93, kGun, 400, 0, 94, nullptr},
        {20, kPickUp, 93, 0, 0, "SouPla(217,1)"},
        {50, kKneel, 200, 0, 50, nullptr},
        {90, kFall, 124, 500001, 0, "GameOver(302)"},
        {1500, kFall, 500, 0, 1500, nullptr},
        {3001, kKneel, 90, 0, 3001, nullptr},  // channel 0's table leaves channel-3 codes alone
    };
    for (const Case& c : cases) {
        Set(30001, c.code);
        world.animation = c.animation;
        world.animationValue = c.frame;
        EXPECT_EQ(Frame(), c.answer) << c.code;
        // The same animation and frame also satisfy the channel-three rule, which sets 30001 to 0
        // in the next test, so the code isn't compared for this row.
        if (c.code != 3001) {
            EXPECT_EQ(V(30001), c.codeAfter) << c.code;
        }
        if (c.call) {
            EXPECT_TRUE(Called(c.call)) << c.code << " " << c.call;
        }
    }
    // The bag is filled after the loop, so the row for code 20 runs without 5058 being added here.
    world.bag.push_back(5058);
    Set(30001, 20);
    world.animation = kPickUp;
    world.animationValue = 300;
    Frame();
    EXPECT_TRUE(Called("ObjPreSho(35034)"));
    EXPECT_TRUE(Called("LocSetAct(39602)"));
    EXPECT_EQ(V(30001), 0);
}

TEST_F(Space03Events, TheKneelOnChannelThreeMovesThePlayer) {
    Set(30001, 3001);
    world.animation = 0x31000057;
    world.animationValue = 90;
    Frame();
    // The 3 is the channel being read. Pointers are recorded as ptr, so the text doesn't depend on
    // addresses.
    EXPECT_TRUE(Called("ActorGetAnimationState(5001,3,1,ptr,ptr)"));
    EXPECT_TRUE(Called("LocSetAct(30043,0)"));
    EXPECT_EQ(V(30001), 0);
}

}  // namespace

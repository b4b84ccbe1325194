// Space 10's sequence chains, remarks, frame animations, sound ends, the mynah's talk and the
// door sequences' frame watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Fires the ends of sequences, sounds and talk lines, mouse hovers, animation frames and the
// per-frame watch, and checks which calls each of them sets off. A chain is carried by its ends:
// the end of one sequence starts the next, or leaves its number in variable 100208 for timer 1002
// to go on from. Links can be tested one at a time, because a link depends on the sequence number
// and a few variables and not on the earlier links having run. Steps compares the calls of the
// latest event in order, whereas Called asks for one call among them.
class Space10Chains : public Space10Rules {
protected:
    // Moves the mark to the end of the log before calling the driver, so Steps shows this hover
    // alone. The driver must also answer 0.
    void Hover(int object, int index) {
        mark = world.log.size();
        EXPECT_EQ(driver.hover(object, index, 0, 0), 0);
    }
    // Reports one frame together with the number of the last frame, since some rules wait for the
    // last frame and others for a fixed one.
    void Anim(int animation, int frame, int last) {
        mark = world.log.size();
        EXPECT_EQ(driver.anim(animation, frame, last), 0);
    }
};

TEST_F(Space10Chains, TheChurchDoorIsLockedBeforeProgressTwelve) {
    SequenceEnd(5001, 10001);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,10002)"));
    SequenceEnd(5001, 10002);
    // Below progress 12 the chain ends here: a sound is played, key focus comes back to the player
    // and no further sequence starts.
    EXPECT_EQ(Steps(), (Calls{"SouPla(217,1)", "ObjPreSetAsyKeyFocOn(5001,0)"}));
    Set(2, 12);
    SequenceEnd(5001, 10002);
    // From progress 12 the same end opens the door. Timer 1002 starts and 100208 takes 10002, the
    // value from which the timer goes on to sequence 10004.
    EXPECT_EQ(Steps(), (Calls{"ObjPreSho(100035,0)", "SouPla(362,1)", "TimSta(1002,500)", "VarSetDwrd(100208,10002)",
                              "ActorSeqPlay(5001,10003)"}));
    SequenceEnd(5001, 10003);
    // The timer now finds 10003 instead of 10002, and for that value it changes the location to
    // 100201.
    EXPECT_EQ(V(100208), 10003);
    EXPECT_TRUE(world.Shown(100035, 3));
}

TEST_F(Space10Chains, EachLinkStartsTheNext) {
    struct Case {
        int sequence;
        const char* next;  // the call that carries the chain on
    };
    // Not each row names another sequence: 10022 and 10032 hand over to the door timer, and 10014,
    // 10024 and 10064 close their chains. Sequence 10042 is missing here because its outcome
    // depends on variable 100210.
    const Case cases[] = {{10011, "ActorSeqPlay(5001,10012)"}, {10012, "ActorSeqPlay(5001,10013)"},
                          {10013, "ActorSeqPlay(5001,10014)"}, {10014, "AccSetOn(100239)"},
                          {10021, "ActorSeqPlay(5001,10022)"}, {10022, "VarSetDwrd(100208,10022)"},
                          {10023, "ActorSeqPlay(5001,10024)"}, {10024, "SetAutoCamerasOn(0)"},
                          {10031, "ActorSeqPlay(5001,10032)"}, {10032, "TimSta(1002,200)"},
                          {10033, "ActorSeqPlay(5001,10034)"}, {10041, "ActorSeqPlay(5001,10042)"},
                          {10044, "ActorSeqPlay(5001,10045)"}, {10051, "ActorSeqPlay(5001,10052)"},
                          {10052, "ActorSeqPlay(5001,10054)"}, {10054, "ActorSeqPlay(5001,10055)"},
                          {10061, "ActorSeqPlay(5001,10062)"}, {10062, "ActorSeqPlay(5001,10063)"},
                          {10063, "ActorSeqPlay(5001,10064)"}, {10064, "AccSetOff(100902)"}};
    for (const Case& c : cases) {
        SequenceEnd(5001, c.sequence);
        EXPECT_TRUE(Called(c.next)) << c.sequence;
    }
    SequenceEnd(5001, 10034);
    // The end of this chain moves progress on to 14 and sets 100105 to 3, one of the states the
    // frame watch reads.
    EXPECT_EQ(V(2), 14);
    EXPECT_EQ(V(100105), 3);
    SequenceEnd(5001, 10044);
    EXPECT_TRUE(Called("LocSetAct(109618)"));
    // The bytes 5 and 2 make the purse page return to 100000 + 200 + 5 = 100205.
    EXPECT_EQ(V(100003), 5);
    EXPECT_EQ(V(100007), 2);
    SequenceEnd(5028, 1);
    EXPECT_TRUE(Steps().empty()) << "no rule";
}

TEST_F(Space10Chains, ThePurseDoorChainOpensByTheColliderThatStartedIt) {
    // The value is the collider's number less 100000: entering 100246 stores 246 and entering
    // 100901 stores 901. Only 901 carries the chain on; 246 ends in a sound, and 0 does nothing.
    Set(100210, 246);
    SequenceEnd(5001, 10042);
    EXPECT_EQ(Steps(), (Calls{"SouPla(217,1)"}));
    Set(100210, 0);
    SequenceEnd(5001, 10042);
    EXPECT_TRUE(Steps().empty());
    Set(100210, 901);
    SequenceEnd(5001, 10042);
    EXPECT_EQ(Steps(), (Calls{"ActorSeqPlay(5001,10043)"}));
    // 10043 reports after both of its steps; only its last step opens the door and goes on.
    world.randoms = {1};
    SequenceEnd(5001, 10043, 0);
    EXPECT_TRUE(Steps().empty());
    SequenceEnd(5001, 10043, 1);
    // The opened state is recorded and the colliders are exchanged before 10044 starts. Collider
    // 100901, which is off at set-up, takes over from 100246.
    EXPECT_EQ(Steps(), (Calls{"ObjPreSho(100039,0)", "SouPla(371,1)", "VarSetByte(100045,1)", "AccSetOn(100901)",
                              "AccSetOff(100246)", "AccSetOn(100977)", "ActorSeqPlay(5001,10044)"}));
}

TEST_F(Space10Chains, CompanionMuvellinaRunsIntoTheChurchAndIsPutAway) {
    world.randoms = {5000};
    SequenceEnd(5031, 10252);
    EXPECT_TRUE(Called("ActorSeqPlay(5031,10200)"));
    // The ambush left this byte at 1; the end of her first sequence raises it to 2 and turns on
    // the church collider 100202.
    EXPECT_EQ(V(100082), 2);
    EXPECT_TRUE(world.colliders[100202]);
    EXPECT_TRUE(Called("TimSta(1016,65000)"));
    EXPECT_EQ(Active(), 100005);
    SequenceEnd(5031, 10200);
    EXPECT_TRUE(Called("ActorSeqPlay(5031,10201)"));
    EXPECT_EQ(Active(), 100003);
    SequenceEnd(5031, 10201);
    // She is hidden and also moved away, so nothing of her stays at the place where she ran in.
    // Sequence 10214 ends with the same move.
    EXPECT_EQ(Steps(), (Calls{"ActorSetLookAtOff(5001)", "ObjPreHid(5031)", "ObjPreSetPos(5031,0,0,-90,0)"}));
    SequenceEnd(5031, 10214);
    EXPECT_EQ(Steps().back(), "ObjPreSetPos(5031,0,0,-90,0)");
    SequenceEnd(5031, 10250);
    EXPECT_TRUE(Steps().empty());
    UserCode(5001, 1008);
    EXPECT_EQ(Steps(), (Calls{"ObjPreSetAsyKeyFocOn(5001)"}));
    UserCode(5032, 1002);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(Space10Chains, ARemarkIsSpokenOnceWhileTheMouseRests) {
    struct Case {
        int object, index, line;
    };
    const Case cases[] = {{100001, 6, 100802}, {100003, 1, 100803}, {100010, 4, 100809}, {100044, 2, 100801}};
    for (const Case& c : cases) {
        Hover(c.object, c.index);
        EXPECT_EQ(Steps(), (Calls{"SouPlaSubImm(" + std::to_string(c.line) + ",1)"})) << c.object;
        // Nothing changes between the two hovers except that the first one started the line, so
        // that alone must keep the second silent.
        Hover(c.object, c.index);
        EXPECT_TRUE(Steps().empty()) << "already playing";
    }
    Hover(100001, 5);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(Space10Chains, ThePageBackgroundSilencesThePagesRemarks) {
    // All four lines play from the start and each page stops its own. 100801 has to survive the
    // first page to be stopped by the second, and 100803 is left alone to the end.
    world.soundsPlaying = {100807, 100808, 100801, 100803};
    Stand(109641);
    world.LocSetAct(109901, 0);  // the unsealed letter's close-up over the case's page
    Hover(105025, 0);
    // The stops carry 4096, the bit with which a stopped sound is treated as ended by the
    // sound-end rules.
    EXPECT_EQ(Steps(), (Calls{"SouSto(100807,4096)", "SouSto(100808,4096)"}));
    world.LocSetDeAct(109901);
    Stand(109610);
    Hover(105025, 0);
    EXPECT_EQ(Steps(), (Calls{"SouSto(100801,4096)"}));
    Stand(109603);
    Hover(105025, 0);
    EXPECT_TRUE(Steps().empty());
}

TEST_F(Space10Chains, FrameAnimationsReportTheirFrames) {
    world.randoms = {1, 0, 0};
    // One frame short of the end must give nothing; the sound belongs to frame 15 of 15.
    Anim(100003, 14, 15);
    EXPECT_TRUE(Steps().empty());
    Anim(100003, 15, 15);
    EXPECT_EQ(Steps(), (Calls{"SouPla(373,1)"}));
    Anim(100004, 1, 15);
    EXPECT_EQ(Steps(), (Calls{"SouPla(372,1)"}));
    Anim(100006, 4, 4);
    EXPECT_TRUE(world.HotSpotOn(100007, 0));
    Anim(100011, 7, 8);
    EXPECT_TRUE(Steps().empty());
    Anim(100011, 8, 8);
    EXPECT_EQ(Steps(), (Calls{"SouPla(372,1)", "ObjPreHid(100038)"}));
    Anim(100001, 3, 15);
    // Frame 3 of 15 is enough for this rule, and it leaves both presentations shown at once.
    EXPECT_TRUE(world.Shown(100035, 2) && world.Shown(100035, 3));
}

TEST_F(Space10Chains, SoundEndsAndTheMynahsTalk) {
    SoundEnd(100009);
    EXPECT_EQ(Steps(), (Calls{"LocSetAct(100004,0)"}));
    SoundEnd(100009, 32);
    EXPECT_TRUE(Steps().empty()) << "restarted, not ended";
    SoundEnd(100009, 4096);
    EXPECT_EQ(Steps(), (Calls{"LocSetAct(100004,0)"})) << "a stop with the end bit counts as an end";

    mark = world.log.size();
    // The driver is called directly here, so the mark has to be set by hand first.
    driver.seduction(16, 0, 100003, 5);
    // The talk is ended and control given back before the chapter call, and timer 1023 is stopped
    // just ahead of it so that it cannot fire on after the player has left.
    EXPECT_EQ(Steps(), (Calls{"SedSto()", "ObjPreSetAsyKeyFocOn(5001,0)", "ObjPreSet3DAni(5032,0,822083789,1)",
                              "SedSto()", "TimSto(1023)", "EpiUseCal(1,5110401)"}));
    world.randoms = {6};
    mark = world.log.size();
    driver.seduction(16, 0, 100005, 5);
    EXPECT_EQ(Steps(), (Calls{"ActorPlayAnimation(5032,822083784,1,1,0,0,0,5032,1002)"}));
    mark = world.log.size();
    driver.seduction(8, 0, 100003, 5);
    EXPECT_TRUE(Steps().empty()) << "only line ends have rules";
}

TEST_F(Space10Chains, TheDoorSequencesAreCutShortOnce) {
    world.animation = 0x3100004a;
    struct Case {
        int location, state, value;
        const char* stop;  // "" none
        const char* next;  // the next link, started from the watch as the stopped sequence's end would
    };
    // Location and state have to match before the animation value counts. At 100205 in state 2 the
    // value 79 does nothing, while 80 stops 10052 and starts 10054. State 3 there does nothing
    // even at 90, because that state belongs to 100701, where 70 is enough.
    const Case cases[] = {{100205, 2, 79, "", ""},
                          {100205, 2, 80, "ActorSeqStop(5001,10052)", "ActorSeqPlay(5001,10054)"},
                          {100205, 3, 90, "", ""},
                          {100701, 3, 70, "ActorSeqStop(5001,10062)", "ActorSeqPlay(5001,10063)"},
                          {100701, 2, 90, "", ""},
                          {100701, 0, 90, "", ""}};
    for (const Case& c : cases) {
        Set(100105, c.state);
        world.animationValue = c.value;
        Stand(c.location);
        Frame();
        const Calls steps = Steps();
        const bool stopped = std::any_of(steps.begin(), steps.end(), [](const std::string& s) {
            return s.rfind("ActorSeqStop", 0) == 0;
        });
        EXPECT_EQ(stopped, *c.stop != 0) << c.location << " " << c.state << " " << c.value;
        if (*c.stop) {
            EXPECT_TRUE(Called(c.stop));
            // The stop must come first, or the new sequence would be started while the old one
            // still runs.
            EXPECT_GT(At(c.next), At(c.stop));
            // The state falls back to 0, which the last row shows to be idle, so a later frame
            // does not cut the sequence again.
            EXPECT_EQ(V(100105), 0);
        } else {
            EXPECT_EQ(At("ActorSeqPlay"), -1);
        }
    }
}

}  // namespace

// Space 5's chains: the doors and their keys, the timers, the sound ends, the move-sequence
// ends and the player's user code, and the gas trap they make together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space05_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Each helper calls Next() first, so the record a test reads afterwards holds only what that one
// event caused. Events are fed straight to the driver, and no sequence, timer or sound really
// runs: a test plays out a chain by raising the next end itself. The links between tests are ids:
// timer 501 asks for sound 325, whose end closes the trap.
class Space05Chains : public Space05Rules {
protected:
    void Step(int sequence) {
        Next();
        EXPECT_EQ(driver.actorStep(kPlayer, sequence, 0, 1), 0);
    }
    void Timer(int id) {
        Next();
        EXPECT_EQ(driver.timer(id), 0);
    }
    // The default code is the one the trap handler answers; with 1024 or 32 the end of sound 325
    // records nothing.
    void SoundEnd(int id, int code = 4097) {
        Next();
        EXPECT_EQ(driver.soundEnd(id, code), 0);
    }
    // Writes the door step into variable 50001 directly, then fires the shared door timer 509. A
    // test can so enter any door chain halfway, without the sequence that would have set the step
    // and started the timer.
    void DoorStep(int step) {
        world.variables[50001].value = step;
        Timer(509);
    }
};

// No 5054 is in the bag, so step 1 takes the refusal: the timer stops itself, ends sequence 5001,
// turns collider 50041 on again and gives the controls back. Comparing whole lists also pins the
// order and rules out extra calls.
TEST_F(Space05Chains, TheFrontDoorStaysShutWithoutTheRestaurantKey) {
    Step(5000);
    EXPECT_EQ(Acts(), (Calls{"ActorSeqPlay(5001,5001)", "VarSetWord(50001,1)", "TimSta(509,1000)"}));
    Timer(509);
    EXPECT_EQ(Acts(), (Calls{"TimSto(509)", "ActorSeqStop(5001,5001)", "AccSetOn(50041)", "SouPla(50012,1)",
                             "ObjPreSetAsyKeyFocOn(5001)"}));
    EXPECT_TRUE(ShownOf(55044).empty());
}

TEST_F(Space05Chains, TheRestaurantKeyOpensTheFrontDoorAndTheFirstEntryTellsTheChapter) {
    world.bag.push_back(5054);
    // The first pass leaves 50010 at 1, so the second must open the door without the EpiUseCal
    // call. Step 5002 puts the colliders and picture back, which lets the second pass start from
    // the same state.
    for (int time = 0; time < 2; ++time) {
        DoorStep(1);
        EXPECT_EQ(Called("EpiUseCal(1,1060109)"), time == 0) << time;
        EXPECT_EQ(V(50010), 1);
        for (int collider : {50042, 50043, 50001}) EXPECT_TRUE(Off(collider)) << collider;
        EXPECT_EQ(ShownOf(55044), std::vector<int>{0});
        EXPECT_TRUE(Called("ActorSeqPlay(5001,5002)"));
        Step(5002);
        for (int collider : {50041, 50042, 50043, 50001}) EXPECT_TRUE(On(collider)) << collider;
        EXPECT_EQ(Active(), 50001);
        EXPECT_TRUE(ShownOf(55044).empty());
        EXPECT_TRUE(Called("ObjPreSetAsyKeyFocOn(5001)"));
    }
}

TEST_F(Space05Chains, TheFrontDoorOpensFromInsideWithoutAKey) {
    Step(5003);
    EXPECT_TRUE(Off(50001));
    EXPECT_EQ(V(50001), 4);
    // Writes the same 4 that step 5003 has just left in 50001, so this follows the real chain.
    DoorStep(4);
    EXPECT_TRUE(Called("ActorSeqStop(5001,5004)"));
    EXPECT_TRUE(Off(50041));
    EXPECT_TRUE(Off(50043));
    EXPECT_EQ(Active(), 50009);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5005)"));
    Step(5005);
    EXPECT_TRUE(On(50043));
    EXPECT_TRUE(ShownOf(55044).empty());
    EXPECT_EQ(Active(), 50009);
}

TEST_F(Space05Chains, TheKitchenDoorShowsThePictureOfItsStoryState) {
    Step(5010);
    EXPECT_TRUE(Off(50039));
    EXPECT_TRUE(Off(50002));
    EXPECT_EQ(V(50001), 11);
    DoorStep(11);
    EXPECT_TRUE(Called("SouPla(50013,1)"));
    for (int collider : {50039, 50040, 50002, 50038}) EXPECT_TRUE(On(collider)) << collider;

    // With 5055 in the bag the same step 11, refused above, now opens the door.
    world.bag.push_back(5055);
    // Pictures 0 and 3 are presentations of 55040 and must show; 7 matches none, so nothing shows,
    // yet the door still opens.
    for (int picture : {0, 3, 7}) {
        Set(50029, picture);
        // Step 5012, which hides the picture, does not run inside the loop. Without this line
        // round 7 could still find picture 3 from the round before.
        world.ObjPreHid(55040);
        DoorStep(11);
        EXPECT_EQ(ShownOf(55040), picture <= 3 ? std::vector<int>{picture} : std::vector<int>{}) << picture;
        EXPECT_TRUE(Off(50040));
        EXPECT_TRUE(Called("ActorSeqPlay(5001,5012)"));
    }
    Set(50013, 10);
    Step(5012);
    EXPECT_EQ(Active(), 50016);
    EXPECT_TRUE(ShownOf(55040).empty());
    for (int collider : {50038, 50039, 50040, 50002}) EXPECT_TRUE(On(collider)) << collider;
}

TEST_F(Space05Chains, TheKitchenDoorFromTheKitchenAndTheFirstTryAtTheLockedDoor) {
    Step(5020);
    for (int collider : {50038, 50040, 50006}) EXPECT_TRUE(Off(collider)) << collider;
    EXPECT_TRUE(Called("SetAutoCamerasOff()"));
    DoorStep(21);
    EXPECT_EQ(ShownOf(55042), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5022)"));
    Step(5022);
    EXPECT_EQ(Active(), 50005);
    EXPECT_TRUE(ShownOf(55042).empty());

    Step(5030);
    EXPECT_EQ(V(50001), 31);
    DoorStep(31);
    // Only the order of the two sounds matters here, not what else is called around them.
    EXPECT_LT(At("SouPla(50013,1)"), At("SouPla(50011,1)"));
    EXPECT_TRUE(On(50044));
    EXPECT_EQ(ActionIconType(), 6);
    // Step 7 has no door action, but the timer must still stop itself.
    DoorStep(7);
    EXPECT_EQ(Acts(), Calls{"TimSto(509)"});
}

TEST_F(Space05Chains, TheKitchenTimerSpeaksOnceInTheDarkKitchenOrOnItsPages) {
    struct Case {
        int location, said, switched;
        bool speaks;
    };
    // The first four rows differ only in the place. The last two keep a speaking place, 50006, and
    // set one flag each, which shows that either flag alone is enough for silence.
    const Case cases[] = {{50006, 0, 0, true}, {50007, 0, 0, true},  {59608, 0, 0, true},  {59633, 0, 0, true},
                          {50016, 0, 0, false}, {59607, 0, 0, false}, {50006, 1, 0, false}, {50006, 0, 1, false}};
    for (const Case& c : cases) {
        world.LocSetAct(c.location, 0);
        Set(50027, c.said);
        Set(50032, c.switched);
        Timer(500);
        EXPECT_EQ(Called("SouPla(50008,1)"), c.speaks) << c.location;
        // A silent firing must leave 50027 as it was. In the last row it stays 0, so the one
        // chance to speak is not used up.
        EXPECT_EQ(V(50027), c.speaks ? 1 : c.said) << c.location;
    }
}

TEST_F(Space05Chains, TheOtherTimers) {
    Timer(501);
    EXPECT_EQ(Acts(), Calls{"TimSto(501)"});
    // Timer 501 does its work only while 50012 is 1, as step 5044 leaves it, and clears it again.
    Set(50012, 1);
    Timer(501);
    EXPECT_EQ(V(50012), 0);
    EXPECT_EQ(V(50036), 2);
    EXPECT_EQ(LiveSpots(55010), std::vector<int>{0});
    EXPECT_EQ(LiveSpots(55006), std::vector<int>{0});
    EXPECT_TRUE(Called("SouPla(325,1)"));

    Timer(502);
    EXPECT_EQ(Acts(), (Calls{"TimSto(502)", "ActorSeqPlay(5001,5131)"}));
    Timer(503);
    EXPECT_EQ(Acts(), (Calls{"TimSto(503)", "ObjSetAccOff(55026)", "ObjPreHid(5032)", "ObjPreSetPos(5032,0,0,-90,0)"}));
    Timer(505);
    EXPECT_EQ(Acts(), (Calls{"TimSto(505)", "ObjPreSetAsyKeyFocOff(5001)", "VarSetByte(50007,33)", "ActorSeqPlay(5001,5120)"}));
    Timer(504);
    EXPECT_TRUE(Acts().empty());
}

// The chain runs from the end of 325 to 338, whose end starts timer 505 with 30000. The tests
// around this one cover the rest: timer 505 plays sequence 5120, and its end calls GameOver(500).
TEST_F(Space05Chains, TheTrapClosesWhenTheDoorLockSoundHasPlayedToItsEnd) {
    SoundEnd(325, 1024);
    EXPECT_TRUE(Made().empty());
    SoundEnd(325, 32);
    EXPECT_TRUE(Made().empty());
    SoundEnd(325);
    EXPECT_TRUE(Called("SouPla(338,1)"));
    for (int collider : {50002, 50018, 50019, 50020, 50022, 50023, 50039}) EXPECT_TRUE(Off(collider)) << collider;
    for (int collider : {50044, 50009, 50010, 50045}) EXPECT_TRUE(On(collider)) << collider;
    EXPECT_EQ(V(50007), 5);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,5041)"));
    EXPECT_EQ(Active(), 50017);
    EXPECT_TRUE(LiveSpots(55032).empty());

    SoundEnd(338);
    EXPECT_EQ(Acts(), (Calls{"SouPla(326,2)", "SouPla(420,2)", "SouPla(50002,1)", "TimSta(505,30000)"}));

    // Sound 50007 and variable 50007 are separate things with one number. The sound's end turns
    // collider 50023 back on but leaves the variable at 5.
    SoundEnd(50007);
    EXPECT_EQ(V(50007), 5);
    EXPECT_TRUE(On(50023));
    EXPECT_EQ(ActionIconType(), 6);
}

TEST_F(Space05Chains, SequenceEndsStartTheNextLink) {
    Step(5009);
    EXPECT_EQ(Acts(), (Calls{"ActorStackAnimation(5001,822083602,7,2,1,0)", "VarSetByte(50009,1)"}));
    Step(5043);
    EXPECT_EQ(Acts(), (Calls{"VarSetByte(50007,4)", "ActorSeqPlay(5001,5040)"}));
    Set(4, 0);  // a byte of the global space
    Step(5044);
    EXPECT_EQ(Made().at(0), "SouPlaImm(359,1)");
    EXPECT_EQ(Made().at(1), "MoviePlay(\"A05_ZUL_E04\",0,0)");
    EXPECT_EQ(V(4), 1);
    EXPECT_EQ(Active(), 59630);
    EXPECT_EQ(ShownOf(55028), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Called("SouPla(419,1)"));
    EXPECT_TRUE(LiveSpots(55006).empty());
    EXPECT_EQ(V(50012), 1);
    EXPECT_TRUE(world.timers.count(501));
    Step(5097);
    EXPECT_EQ(ActionIconType(), 6);
    Step(5100);
    EXPECT_EQ(Acts(), (Calls{"VarSetByte(50007,30)", "ActorSeqPlay(5001,5101)"}));
    Step(5101);
    EXPECT_EQ(Acts(), Calls{"ActorSeqPlay(5001,5105)"});
    Step(5105);
    EXPECT_EQ(Acts(), (Calls{"ActorSetLookAtPos(5001,\"(-458.6,165,-460,0)\")", "SouPla(50006,1)", "ActorSeqPlay(5001,5106)"}));
    Step(5106);
    EXPECT_EQ(Active(), 59609);
    EXPECT_TRUE(Called("ActorSetLookAtOff(5001)"));
    Step(5130);
    EXPECT_EQ(Acts(), Calls{"TimSta(502,1000)"});
    Step(5131);
    EXPECT_TRUE(Called("ChoSetIdActOn(1400,1400902)"));
    EXPECT_TRUE(Called("ObjPreSetAsyKeyFocOn(5001)"));
    Step(5120);
    EXPECT_TRUE(Called("ObjPreSetAsyKeyFocOff(5001)"));
    EXPECT_TRUE(Called("GameOver(500)"));
    // The door-breaking kick and the steps that raise no event here change nothing.
    for (int sequence : {5099, 5001, 5040, 5132}) {
        Step(sequence);
        EXPECT_TRUE(Made().empty()) << sequence;
    }
    Next();
    // Number 5000 from the player starts the front door chain; from another actor it must do
    // nothing.
    driver.actorStep(5030, 5000, 0, 1);
    EXPECT_TRUE(Made().empty());
}

TEST_F(Space05Chains, DownFromTheRopeTheTopOfTheClimbWorksAgain) {
    Next();
    driver.actorUser(0, kPlayer, 501);
    EXPECT_EQ(Acts(), Calls{"AccSetOn(50012)"});
    Next();
    driver.actorUser(0, kPlayer, 500);
    // Both the code and the actor must match. No Next() stands between these two calls, so one
    // check covers both.
    driver.actorUser(0, 5030, 501);
    EXPECT_TRUE(Made().empty());
}

}  // namespace

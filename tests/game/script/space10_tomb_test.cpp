// Space 10's tombstone puzzle and Joseph's grave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Byte 100078 holds the state of the opening and the carry, 100069 the number of stones laid,
// 100070 the grave whose page is open, 100076 the watch on the lift and 100073 the progress at
// Joseph's grave. Actions and collisions start a step; sequence ends, timers and user codes carry
// it on, and the tests send these by hand in the order the game would. LayOn opens a grave's page
// before it clicks, because the click is judged against the stones laid so far.
class Space10Tomb : public Space10Rules {
protected:
    // The puzzle after the opening line: the first stone waits at the workbench.
    void Opened() {
        Set(100078, 10);
        Set(100069, 0), Set(100070, 0), Set(100072, 0);
    }
    // Grave k's page opened from its spot, and a click on the stone image there.
    void LayOn(int grave) {
        Action(100950 + grave);
        ClickAt(100048, grave);
    }
};

TEST_F(Space10Tomb, EnteringTheGraveyardSetsTheSceneUpOnlyOnceTheChapterHasPlacedTheCompanion) {
    Stand(100101);
    Collide(100101, 1);
    // With 100078 still 0 the entry just switches the view; neither figure is moved.
    EXPECT_EQ(Acts(), (Calls{"VarSetDwrd(100206,100101)", "LocSetAct(100504,0)"}));
    Set(100078, 1);
    Collide(100101, 1);
    EXPECT_TRUE(Called("ActorAddDefaultMove(5029,822083774,0)"));
    EXPECT_TRUE(Called("ActorSetMoverMode(5029,4)"));
    EXPECT_TRUE(Called("ObjPreSetPos(5001,0,1087.52,149.3,125.943)"));
    EXPECT_EQ(Acts().back(), "ObjPreSetOri(5001,0,180)");
    EXPECT_EQ(ActionIconType(), 4);
}

TEST_F(Space10Tomb, TheOpeningLineRaisesTheGraveyardMusicOnce) {
    Set(100078, 1);
    // The action depends on the icon shown: 4 starts the opening line, while 3 does nothing, as
    // the end of the test shows.
    ActionIconShow(4);
    world.soundsPlaying = {418};
    Action(100101);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,10070)"));
    EXPECT_EQ(V(13), 1);
    EXPECT_TRUE(Called("SouPla(100007,1)"));
    EXPECT_EQ(world.Calls("SetSouLoc").size(), 21u);
    EXPECT_TRUE(Called("SetSouLoc(109614,437,2,100,0,0,0,0)"));
    EXPECT_TRUE(Called("SouSto(418,4096)"));
    // The old music has to be stopped before the new one starts.
    EXPECT_LT(At("SouSto(418"), At("SouPlaImm(437,2)"));
    EXPECT_EQ(Acts().back(), "TimSta(1011,1000)");
    // With the music playing already (and the wrong icon) nothing is raised again.
    Set(100078, 1);
    ActionIconShow(4);
    const size_t before = world.Calls("SetSouLoc").size();
    Action(100101);
    EXPECT_EQ(world.Calls("SetSouLoc").size(), before);
    ActionIconShow(3);
    Action(100101);
    EXPECT_FALSE(Called("ActorSeqPlay(5001,10070)"));
}

TEST_F(Space10Tomb, TheOpeningTimerTurnsThePlayerAndTheLineEndsTheOpening) {
    // The rule asks how often timer 1011 has fired and acts on certain counts: 13 turns the
    // player, 17 stops the timer, and 14 does nothing beyond the query.
    world.fired[1011] = 13;
    Timer(1011);
    EXPECT_EQ(Acts(), (Calls{"TimGetNumOfExe(1011)", "LocSetAct(100105,0)", "ActorSetLookAtOff(5001)",
                             "ActorAddLookAt(5001,1075,150,255)"}));
    world.fired[1011] = 17;
    Timer(1011);
    EXPECT_TRUE(Called("TimSto(1011)"));
    world.fired[1011] = 14;
    Timer(1011);
    EXPECT_EQ(Acts(), (Calls{"TimGetNumOfExe(1011)"}));

    Stand(100101);
    Set(30, 1);  // the player holds a pose
    SoundEnd(100007);
    EXPECT_EQ(V(100078), 10);
    EXPECT_TRUE(Called("LocSetAct(100504,0)"));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,11120)")) << "the pose is held";
    EXPECT_EQ(ActionIconType(), 6);
    // The end code counts: the default 4097 finishes the opening, 1024 does not.
    SoundEnd(100007, 1024);
    EXPECT_TRUE(Acts().empty()) << "a line stopped by another reason ends nothing";
}

TEST_F(Space10Tomb, TheFirstLiftChainsToThePickUp) {
    Opened();
    ActionIconShow(6);
    Action(100101);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,10071)"));
    // Each end starts the next sequence, 10071 to 10074. The last start also sets 100076 to 3,
    // which arms the frame watch that cuts the lift short.
    SequenceEnd(5001, 10071);
    EXPECT_EQ(Acts(), (Calls{"ActorBlocked(5001,1)", "ActorSeqPlay(5001,10072)"}));
    SequenceEnd(5001, 10072);
    SequenceEnd(5001, 10073);
    EXPECT_EQ(V(100076), 3);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,10074)"));
}

TEST_F(Space10Tomb, TheLiftFadesOutOnceAtValueEighty) {
    Stand(100504);
    world.animation = 0x31000085;
    struct Case {
        int watch, value;
        bool fades;
    };
    // Only watch value 3 reacts, and from 80 on: 79 is too early, and 95 does nothing under 1 or
    // 2. A search that finds no call gives -1, so when both calls are missing the order check
    // compares -1 with -1 and is false, as expected.
    for (const Case& c : {Case{3, 79, false}, Case{3, 80, true}, Case{1, 95, false}, Case{2, 95, false}}) {
        Set(100076, c.watch);
        world.animationValue = c.value;
        fades().clear();
        Frame();
        EXPECT_EQ(Called("ActorSeqStop(5001,10074)"), c.fades) << c.watch << " " << c.value;
        // The stopped lift raises no end of its own, so the stone is taken at once: the pick-up
        // sound after the stop, and the fade back in before the graves.
        EXPECT_EQ(At("SouPla(299,1)") > At("ActorSeqStop(5001,10074)"), c.fades) << c.watch << " " << c.value;
        EXPECT_EQ(fades(), c.fades ? (std::vector<std::string>{"out 0.50 1", "in 0.25 1"}) : std::vector<std::string>{});
        if (c.fades) {
            // Leaving 3 disarms the watch, so the next frame cannot take the stone a second time.
            EXPECT_EQ(V(100076), 1);
            EXPECT_EQ(Active(), 100004);
        }
    }
    // The watch is armed again and the value is still 95 from the last case, so the view alone
    // holds the stop back.
    Set(100076, 3);
    Stand(100105);
    Frame();
    EXPECT_FALSE(Called("ActorSeqStop(5001,10074)")) << "only at the workbench";
}

TEST_F(Space10Tomb, TakingTheFirstStoneSetsUpTheCarry) {
    Opened();
    SequenceEnd(5001, 10074);
    EXPECT_TRUE(Called("Object3dSetParent(100049,5001,24,0,0,45,0,5,0,0,0)"));
    EXPECT_TRUE(Called("AccSetOn(100985)"));
    EXPECT_TRUE(Called("ActorSetMoveAnis(5001,822083748,822083754,822083755,822083756)"));
    EXPECT_TRUE(Called("ActorSetRun(5001,0)"));
    EXPECT_TRUE(Called("SouPlaSubImm(100835,1)"));
    EXPECT_TRUE(world.Shown(100046, 1));
    EXPECT_TRUE(Called("ActorSeqPlay(5029,10500)"));
    EXPECT_EQ(Active(), 100004);
    EXPECT_EQ(V(100078), 3);
    EXPECT_EQ(V(100076), 1);
    EXPECT_EQ(fades(), (std::vector<std::string>{"in 0.25 1"}));
    // The eighth stone: the companion turns instead of walking off.
    Set(100069, 7);
    SequenceEnd(5001, 10074);
    EXPECT_TRUE(Called("ObjPreSetOri(5029,0,-5)"));
    EXPECT_FALSE(Called("ActorSeqPlay(5029,10500)"));
    EXPECT_FALSE(Called("Object3dSetParent(100049,5001"));
    // With all eight laid there is nothing to carry, and just the two sounds remain.
    Set(100069, 8);
    SequenceEnd(5001, 10074);
    EXPECT_EQ(Acts(), (Calls{"SouPla(299,1)", "SouPla(364,1)"}));
}

TEST_F(Space10Tomb, AGraveSpotOpensItsPageAndTheWrongGraveRefusesTheStone) {
    Opened();
    // Two stones laid means grave 2 is next, counting from 0, so grave 3 is the wrong one. The
    // refusal plays its sound and leaves the count at 2.
    Set(100069, 2);
    Stand(100105);
    world.randoms = {0, 3};
    Action(100953);
    EXPECT_EQ(Active(), 109633);
    EXPECT_EQ(V(100070), 3);
    EXPECT_EQ(V(100003), 4);
    EXPECT_EQ(V(100007), 0);
    EXPECT_EQ(V(100206), 109633);
    EXPECT_TRUE(world.Shown(100016, 3));
    EXPECT_TRUE(Called("SouPlaSubImm(100828,1)"));
    ClickAt(100048, 3);
    EXPECT_EQ(Acts(), (Calls{"SouPla(100017,1)", "AccSetOn(100105)"}));
    EXPECT_EQ(V(100069), 2);
    // Leaving the spot opens it again.
    Collide(100953, 2);
    EXPECT_TRUE(Called("AccSetOn(100953)"));
    EXPECT_EQ(ActionIconType(), 0);
}

TEST_F(Space10Tomb, EightStonesInOrderOpenJosephsGrave) {
    Opened();
    // No new lift is needed between the stones: laying checks the count, not the way the stone was
    // fetched. The eighth waits 4000 instead of 1000 because its timer also changes the scene to
    // Joseph's grave.
    for (int grave = 0; grave < 8; ++grave) {
        LayOn(grave);
        EXPECT_TRUE(Called(grave == 7 ? "TimSta(1031,4000)" : "TimSta(1031,1000)")) << grave;
        EXPECT_TRUE(Called("ActorSetTurnRight(5001,1)"));
        Timer(1031);
        EXPECT_EQ(V(100069), grave + 1);
        EXPECT_EQ(V(100072), grave + 1);
        EXPECT_TRUE(world.Shown(105024, grave));
        EXPECT_TRUE(Called("AccSetOff(" + std::to_string(100950 + grave) + ")"));
    }
    // 1 is what the digging waits for; at 0 the collider at Joseph's grave does not start it.
    EXPECT_EQ(V(100073), 1);
    EXPECT_EQ(Active(), 100106);
    EXPECT_TRUE(Called("ObjPreSetPos(5029,0,1080,150,180.1)"));
    EXPECT_TRUE(Called("ObjPreSetOri(5029,0,90)"));
    EXPECT_GE(world.IndexOf("Object3dSetParent(100049)"), 0) << "the eighth stone left the hand";
    // The lift's watch goes back to 0 with the last stone.
    EXPECT_EQ(V(100076), 0);
}

TEST_F(Space10Tomb, JosephsGraveIsDugInThreeStrokes) {
    Collide(100114, 1);
    EXPECT_FALSE(Called("ObjPreSho(100050)")) << "not before the eighth stone";
    Set(100073, 1);
    Collide(100114, 1);
    EXPECT_TRUE(Called("Object3dSetParent(100050,5001,24,198,113,145,0,-5.5,0,0,0)"));
    EXPECT_TRUE(Called("ActorPlayAnimation(5001,822083705,1,1,0,17,0,5001,1003)"));
    EXPECT_EQ(Active(), 100106);
    // At progress 1 leaving reopens nothing; after the last stroke the same event switches the
    // paths' colliders back.
    Collide(100114, 2);
    EXPECT_TRUE(Acts().empty()) << "leaving before the digging is done";
    // Each animation ends in a user code that starts the next part: 1003 repeats the stroke, and
    // 1004, 1005 and 1006 raise the progress to 2, 3 and 4, with the grave's picture changing
    // along the way.
    UserCode(5001, 1003);
    EXPECT_TRUE(Called("ActorPlayAnimation(5001,822083705,1,1,0,17,0,5001,1004)"));
    UserCode(5001, 1004);
    EXPECT_EQ(V(100073), 2);
    EXPECT_TRUE(world.Shown(100043, 0));
    UserCode(5001, 1005);
    EXPECT_EQ(V(100073), 3);
    // Of the two earlier pieces of music just 437 is playing, so it alone is stopped when 438
    // starts.
    world.soundsPlaying = {437};
    UserCode(5001, 1006);
    EXPECT_EQ(V(100073), 4);
    EXPECT_TRUE(world.Shown(100043, 2));
    EXPECT_TRUE(Called("ActorSeqPlay(5029,10230)"));
    EXPECT_TRUE(Called("SouPla(438,2)"));
    EXPECT_TRUE(Called("SouSto(437,4096)"));
    EXPECT_FALSE(Called("SouSto(418,4096)"));
    Collide(100114, 2);
    EXPECT_EQ(Acts(), (Calls{"AccSetOff(100984)", "AccSetOn(100985)", "AccSetOn(100986)", "AccSetOn(100102)",
                             "AccSetOn(100111)"}));
    SequenceEnd(5029, 10230);
    EXPECT_TRUE(Called("ActorSeqPlay(5029,10550)"));
    SequenceEnd(5029, 10550);
    EXPECT_TRUE(Called("SouPla(100010,1)"));
    EXPECT_EQ(ActionIconType(), 6);
    UserCode(5001, 1007);
    EXPECT_EQ(V(100073), 5);
}

TEST_F(Space10Tomb, LeavingTheGraveCallsTheChapter) {
    Action(100114);
    EXPECT_TRUE(Acts().empty()) << "no action icon shown";
    ActionIconShow(6);
    // The opening line set this flag; it is set here so that its clearing on the way out can be
    // seen.
    Set(13, 1);
    Action(100114);
    EXPECT_TRUE(Called("SouPla(100016,1)"));
    EXPECT_TRUE(Called("ActorSeqPlay(5001,10401)"));
    EXPECT_EQ(V(13), 0);
    // The call to the chapter comes last, after the line, the sequence and the fade, so nothing of
    // this space's rule runs behind it.
    EXPECT_EQ(Acts().back(), "EpiUseCal(1,7010900)");
    EXPECT_EQ(fades().back(), "out 2.00 1");
}

}  // namespace

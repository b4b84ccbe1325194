// Space 8's scene with Muvellina: the story clock's timed talks, her entrance, the choices and
// voice lines of the conversation, and the scene's timers.
#include "space08_fixture.h"

namespace {

// The helpers set the mark before they drive the script, so each check sees just the calls of the
// last choice, line or minute.
class Space08Talk : public Space08Rules {
protected:
    int Choose(int choice) {
        mark = world.log.size();
        return driver.seduction(8, 80019, choice, 0);
    }
    // An ended line arrives as event 16 and a choice as event 8. The same number can have a rule
    // under both, with different effects: 80020 does.
    int LineEnds(int line) {
        mark = world.log.size();
        return driver.seduction(16, 0, line, 5);
    }
    // A minute of the story clock after `ticks` earlier ones.
    void Minute(int ticks) {
        // The tick count is set and not added to, so a test can replay one minute under changed
        // conditions or jump ahead.
        world.fired[800] = ticks;
        Timer(800);
    }
};

TEST_F(Space08Talk, ChoicesOfferTheirElementAndMoveTheCharacters) {
    struct Case {
        int choice;
        std::vector<const char*> calls;
    };
    // Besides moving the characters, most choices offer an element: 80020 offers number 1 and
    // 80032 number 10. 80063 only plays a sequence and offers none.
    const Case cases[] = {
        {80020, {"ChoSetAct(86000,80019,1)", "SedSta(86000)", "ActorReset(5001)", "ActorSeqPlay(5001,8336)",
                 "ActorAddDefaultMove(5031,822083773,0)", "ActorSetDefaultMoveTime(5031,0)",
                 "ActorAddDefaultMove(5031,0,822083697,1,100,0)", "LocSetAct(80101,0)"}},
        {80025, {"ChoSetAct(86000,80019,4)", "ActorAddDefaultMove(5031,822083773,0)", "ActorSeqPlay(5001,8338)", "SedSta(86000)"}},
        {80028, {"ChoSetAct(86000,80019,7)", "ActorSeqPlay(5001,8332)", "LocSetAct(80102,0)", "SedSta(86000)"}},
        {80032, {"ChoSetAct(86000,80019,10)", "ActorSeqPlay(5001,8335)", "ActorAddDefaultMove(5031,822083773,0)",
                 "SedSta(86000)", "LocSetAct(80101,0)"}},
        {80040, {"SedSetPos(0,185)", "LocSetAct(80101,0)"}},
        {80059, {"ChoSetAct(86000,80019,3)", "SedSta(86000)", "ActorSeqPlay(5001,8346)"}},
        {80063, {"ActorSeqPlay(5001,8332)"}},
        {80065, {"ChoSetAct(86000,80019,9)", "SedSta(86000)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Choose(c.choice), 0);
        // Comparing the number of changes catches a call too many, and the loop below a missing or
        // doubled one. The order within a choice is left open.
        EXPECT_EQ(Changes().size(), c.calls.size()) << c.choice << ::testing::PrintToString(Changes());
        for (const char* call : c.calls) EXPECT_EQ(Count(call), 1) << c.choice << " " << call;
    }
    // The line of the same number leaves her default moves alone.
    LineEnds(80020);
    EXPECT_FALSE(Called("ActorSetDefaultMoveTime(5031,0)"));
    EXPECT_TRUE(Called("ChoSetAct(86000,80019,1)"));
    // 80021 has no rule, so choosing it must change nothing.
    Choose(80021);
    EXPECT_TRUE(Changes().empty());
}

TEST_F(Space08Talk, AnEndedSequenceFreesThePlayerHalfASecondLater) {
    mark = world.log.size();
    // Event 1, the end of a sequence, frees nobody yet; it only starts timer 821. The timer stops
    // itself first, so the release runs once.
    driver.seduction(1, 82000, 0, 0);
    EXPECT_TRUE(Called("TimSta(821,500)"));
    Timer(821);
    ExpectInOrder({"TimSto(821)", "ObjPreSetAsyKeyFocOn(5001,0)", "ActorBlocked(5001,0)", "ActorReset(5001)"});
    mark = world.log.size();
    // Events 2 and 4 have no effect of their own.
    driver.seduction(2, 0, 0, 0);
    driver.seduction(4, 0, 0, 0);
    EXPECT_TRUE(Changes().empty());
}

TEST_F(Space08Talk, TheStoryClockStartsTheTalksTheFilmAndTheEnd) {
    Showing(80102);
    Minute(2);
    EXPECT_TRUE(Changes().empty());
    Set(80062, 1);
    // Minute 3 is tried three times: with the hold set, with the panel's page up, and with
    // neither. A refusal must leave nothing behind that would keep the talk from starting on the
    // last try.
    Minute(3);
    EXPECT_TRUE(Changes().empty()) << "the player stands in a look collider";
    Set(80062, 0);
    Showing(89621);
    Minute(3);
    EXPECT_TRUE(Changes().empty()) << "the player is at the panel";
    Showing(80103);
    Minute(3);
    // At the minute the talk starts before the player is stopped.
    ExpectInOrder({"SedSta(82000)", "ObjPreSetAsyKeyFocOff(5001,0)", "SedSetPos(0,185)", "AccSetOff(80900)",
                   "AccSetOff(80906)", "AccSetOff(80031)", "AccSetOff(80032)"});
    EXPECT_FALSE(Called("TimSto(800)")) << "the clock goes on";

    LineEnds(80085);
    EXPECT_EQ(V(80041), 1);
    Minute(4);
    ExpectInOrder({"AccSetOff(80900)", "MoviePlay(\"E03A06S02AN02_CAR\",0,0)"});
    Minute(7);
    ExpectInOrder({"ObjPreSetAsyKeyFocOff(5001,0)", "SedSta(83000)", "SedSetPos(0,185)"});
    Minute(9);
    EXPECT_TRUE(Changes().empty());
    LineEnds(80014);
    EXPECT_EQ(V(80042), 1);
    // The tenth minute is the last, so the story clock and the countdown are both stopped before
    // anything else. Unlike the third minute, it leaves spot 80031 alone.
    Minute(10);
    ExpectInOrder({"TimSto(800)", "TimSto(814)", "LocSetAct(80101,0)", "SedReSta(84000)", "ObjPreSetAsyKeyFocOff(5001,0)",
                   "SedSetPos(0,185)", "AccSetOff(80032)"});
    EXPECT_FALSE(Called("AccSetOff(80031)"));
}

TEST_F(Space08Talk, EnteringARoomAtTheSixthMinuteStartsBothTalksInTurn) {
    // The clock itself starts the second talk at minute 7, but entering a room at 6 already starts
    // both, the first one ahead.
    world.fired[800] = 6;
    Showing(80102);
    Enter(80102);
    const long first = At("SedSta(82000)"), second = At("SedSta(83000)");
    // Has to be an ASSERT: a missing first talk shows as -1, and any place of the second would
    // count as later than that.
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);
    // On entering, the player is stopped before the talk starts.
    EXPECT_LT(At("ObjPreSetAsyKeyFocOff(5001,0)"), first);
    Set(80043, 1);
    Enter(80103);
    EXPECT_EQ(At("SedSta"), -1) << "not while her scene runs";
}

TEST_F(Space08Talk, LinesOfTheFirstScene) {
    // At four ticks the line gives the key focus back and starts nothing. At five the first talk
    // follows at once, so the focus is given back and then taken again.
    world.fired[800] = 4;
    LineEnds(80009);
    EXPECT_EQ(V(80019), 2);
    ExpectInOrder({"AccSetOn(80020)", "AccSetOff(80952)", "AccSetLookAtOff(80027)", "SetAutoCamerasOff()", "LocSetAct(80101,0)",
                   "AccSetLookAtOff(80023)", "AccSetOn(80031)", "AccSetOn(80038)", "ObjPreSetAsyKeyFocOn(5001,0)"});
    EXPECT_FALSE(Called("SedSta(82000)"));
    world.fired[800] = 5;
    LineEnds(80009);
    ExpectInOrder({"ObjPreSetAsyKeyFocOn(5001,0)", "ObjPreSetAsyKeyFocOff(5001,0)", "SedSta(82000)"});
    // Each ended line leaves its number in 80077, even one without a rule, as the last test shows
    // for 80035.
    EXPECT_EQ(V(80077), 80009);

    LineEnds(80004);
    ExpectInOrder({"LocSetAct(80102,0)", "LocSetDeAct(89621)", "ObjSetAccOn(85209)", "ObjSetAccOn(85007)", "SouSetVol(416,90)",
                   "SouPlaImm(416,2)", "SouSto(415,1024)", "ActorSetExpression(5001,2)"});
    LineEnds(80008);
    EXPECT_TRUE(Called("ActorPlayAnimation(5001,822083740,1,1,0,17,0,5001,801)"));
    Set(80040, 1);
    LineEnds(80047);
    EXPECT_TRUE(Called("ActorPlayAnimation(5001,822083734,1,1,0,0,0,0,0)"));
    Set(80040, 0);
    LineEnds(80047);
    EXPECT_TRUE(Called("ActorReset(5001)"));
    EXPECT_EQ(At("ActorPlayAnimation"), -1);
}

TEST_F(Space08Talk, TheEndOfTheFirstTalkOpensTheRoomsAgain) {
    Set(80036, 1);
    LineEnds(80085);
    ExpectInOrder({"ActorSetLookAtOff(5001)", "AccSetOn(80900)", "AccSetOn(80031)", "AccSetOn(80032)", "AccSetOff(80030)",
                   "AccSetOff(80906)", "ObjPreSetAsyKeyFocOn(5001,0)"});
    EXPECT_FALSE(Called("AccSetOn(80035)"));
    Set(80057, 1);
    Set(80058, 1);
    LineEnds(80085);
    EXPECT_FALSE(Called("AccSetOn(80032)")) << "the ladder stands at the panel";
    EXPECT_FALSE(Called("AccSetOn(80031)")) << "the tools are taken";
    EXPECT_TRUE(Called("AccSetOn(80035)"));
    LineEnds(80086);
    EXPECT_TRUE(Called("AccSetOn(80032)"));
}

TEST_F(Space08Talk, MuvellinaComesInAfterTheDefusal) {
    // Her entrance is a chain of timers: 815 after 1000 ms, 803 after 1500 and 803 again after
    // 2000, so her talk starts 4.5 seconds after this line.
    LineEnds(80015);
    EXPECT_TRUE(Called("TimSta(815,1000)"));
    EXPECT_EQ(V(80026), 1);
    Timer(815);
    ExpectInOrder({"TimSto(815)", "ObjPreSho(85227,0)", "LocSetAct(80101,0)", "ObjPreSho(5031,0)",
                   "ObjPreSetPos(5031,0,553,127.99,-430)", "ActorSetLookAtChar(5031,838860801)", "TimSta(803,1500)"});
    EXPECT_EQ(V(80039), 0);
    Timer(803);
    ExpectInOrder({"TimSto(803)", "AccSetOff(80020)", "TimSta(803,2000)", "ActorSetSmoothMovement(5031)",
                   "ActorSetMoverMode(5031,1)", "AgentAddGoAt(5031,7,0,1)", "AgentStart(5031)", "AccSetOff(80902)"});
    EXPECT_EQ(V(80039), 1);
    // Timer 803 serves two steps and 80039 tells them apart: at 0 she starts walking, at 1 her
    // talk begins. She must not be sent off a second time.
    Timer(803);
    ExpectInOrder({"ObjPreHid(85227,0)", "ObjPreSho(85227,1)", "LocSetAct(80102,0)", "SedReSta(86000)", "AccSetOff(80035)"});
    EXPECT_FALSE(Called("AgentStart(5031)"));
    Set(80026, 0);
    Set(80039, 1);
    Timer(803);
    EXPECT_TRUE(Called("SedReSta(85000)"));
}

TEST_F(Space08Talk, LinesOfTheConversationAndHerLeaving) {
    world.position = {560, 128, -400, 0};
    LineEnds(80059);
    ExpectInOrder({"LocSetAct(80102,0)", "ActorSeqPlay(5031,8043)", "ActorSetLookAtOff(5001)", "VarSetVec(80079,560,140,-400)"});
    LineEnds(80060);
    EXPECT_TRUE(Called("TimSta(808,1000)"));
    Timer(808);
    EXPECT_TRUE(Called("ActorSeqPlay(5031,8036)"));
    // Both 80060 and 80061 end before the timer fires this time, so the sequence that belonged to
    // 80060 is dropped.
    LineEnds(80061);
    Timer(808);
    EXPECT_FALSE(Called("ActorSeqPlay(5031,8036)")) << "another line ended since";

    // 80043 follows her leaving, 3 after this line and 2 after 80040. Any value but 0 seen in
    // these tests keeps the timed talks or the ladder spot back.
    LineEnds(80037);
    ExpectInOrder({"AgentAddGoAt(5031,1,0,1)", "AgentStart(5031)", "LocSetAct(80106,0)"});
    EXPECT_EQ(V(80043), 3);
    LineEnds(80040);
    EXPECT_EQ(V(80043), 2);
    ExpectInOrder({"AccSetOff(80029)", "LocSetAct(80101,0)", "ObjPreHid(85227,0)", "ObjPreHid(85227,1)"});
    LineEnds(80072);
    ExpectInOrder({"ActorAddTurn(5031,122)", "ActorSetLookAtChar(5031,838860801)", "ActorSeqPlay(5001,8349)",
                   "ActorSetLookAtChar(5001,838860809)"});

    Set(2, 8);  // the story's progress
    LineEnds(80073);
    EXPECT_EQ(V(2), 9);
    ExpectInOrder({"TimSta(810,1500)", "AccSetOn(80014)", "AccSetOff(80955)", "AccSetOn(80906)", "ActorSetExpression(5001,0)"});
    // Draw 0 gives sound 318 here, as draw 1 gives 319 in the test of the small callbacks.
    world.randoms = {0};
    Timer(810);
    ExpectInOrder({"TimSto(810)", "ObjPreHid(5031,0)", "ObjPreSetPos(5031,0,0,-90,0)", "SouPla(318,1)",
                   "ChoSetIdActOn(1400,1401315)", "LocSetAct(80102,0)", "ObjSetAccOn(85007,0,0)"});
    Timer(820);
    EXPECT_TRUE(Called("ActorSeqPlay(5031,8045)"));
}

TEST_F(Space08Talk, TheLastLineOfTheTimeUpEndsTheGame) {
    LineEnds(80053);
    ExpectInOrder({"SouPlaImm(443,1)", "MoviePlay(\"A08_Dax_E01\",0,0)", "GameOver(801)"});
    LineEnds(80035);
    // The whole list is compared, so a line without a rule may record its number and do nothing
    // more.
    EXPECT_EQ(Changes(), std::vector<std::string>{"VarSetDwrd(80077,80035)"});
}

}  // namespace

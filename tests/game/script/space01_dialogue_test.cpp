// Space 1's dialogue-choice rules on the recording world: the answer-order conversation with its
// lines, chained sequences, the conversation set-ups and the story steps of ended sequences.
#include "space01_events_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The event codes passed as the first argument of driver.seduction. An ended sequence comes in the
// second argument; a chosen element, an exit, or a line that starts or ends comes in the third.
constexpr int kEnded = 1, kChosen = 2, kExit = 4, kStarted = 8, kLineEnded = 16;

class Space01DialogueTest : public Space01EventRules {
protected:
    // Reports an answer chosen while sequence 10171 is the one named. The tests also use it for
    // the answers that lead back to 10439, so those are told apart by the element alone.
    void Choose(int element) { driver.seduction(kChosen, 10171, element, 0); }
};

TEST_F(Space01DialogueTest, TheAnswerOrderConversationSolvedInOrder) {
    driver.seduction(kEnded, 10439, 0, 0);
    // The end of 10439 resets the step counter and starts the ordered part. The counter belongs to
    // the script and not to this fixture, so it carries over from one event to the next.
    EXPECT_EQ(space01::answerStep, 0);
    EXPECT_EQ(world.Calls("SedSta"), Calls{"SedSta(10171)"});
    const struct {
        int element, line;
    } order[] = {{501110204, 10464}, {501110203, 10443}, {501110201, 10443}, {501110202, 10445}};
    int step = 0;
    for (const auto& answer : order) {
        Reset();
        Choose(answer.element);
        EXPECT_EQ(Actions(), Calls{"SouPla(" + std::to_string(answer.line) + ",1)"});
        // Each right answer moves the step on by one, so it goes from 1 to 4. The sequence is
        // started again only when the line ends, not when the answer is chosen.
        EXPECT_EQ(space01::answerStep, ++step);
        Reset();
        driver.soundEnd(answer.line);  // the line ends: the sequence goes on
        EXPECT_EQ(Actions(), Calls{"SedSta(10171)"});
    }
    Reset();
    // With all four answers given, the end of 10171 plays the closing line, and the end of that
    // line starts 10473.
    driver.seduction(kEnded, 10171, 0, 0);
    EXPECT_EQ(Actions(), Calls{"SouPla(10468,1)"});
    Reset();
    driver.soundEnd(10468);
    EXPECT_EQ(Actions(), Calls{"SedSta(10473)"});
}

TEST_F(Space01DialogueTest, AWrongAnswerStopsTheConversationAndItStartsAgainAfterItsLine) {
    struct Case {
        std::vector<int> right;  // answered first
        int wrong, line;
    };
    const Case cases[] = {
        {{}, 501110201, 10443},
        {{501110204}, 501110204, 10464},  // the same answer again is wrong
        {{501110204}, 501110202, 10445},
        {{501110204, 501110203, 501110201}, 501110203, 10443},
    };
    for (const Case& c : cases) {
        // The counter would otherwise still hold the value of the case before, so each case starts
        // from 0 and then gives its right answers.
        space01::answerStep = 0;
        for (int element : c.right) Choose(element);
        // Makes 10171 the current sequence of the recording world before the wrong answer, which
        // is expected to stop it.
        world.sequence = 10171;
        Reset();
        Choose(c.wrong);
        EXPECT_EQ(Actions(), (Calls{"SedSto()", "SouPla(" + std::to_string(c.line) + ",1)"})) << c.wrong;
        // The value -1 marks a conversation that was stopped. It is what makes the end of the line
        // restart the sequence with SedReSta and set the step back to 0, where a right answer
        // leads to SedSta.
        EXPECT_EQ(space01::answerStep, -1);
        Reset();
        driver.soundEnd(c.line);
        EXPECT_EQ(Actions(), Calls{"SedReSta(10171)"});
        EXPECT_EQ(space01::answerStep, 0);
    }
    // A line of the conversation stopped by a script leaves it stopped.
    Choose(501110203);
    Reset();
    // The 1024 marks a line that a script stopped. Such an end starts nothing and leaves the step
    // at -1, although the same line ending by itself would restart the conversation.
    driver.soundEnd(10443, 1024);
    EXPECT_EQ(Actions(), Calls{});
    EXPECT_EQ(space01::answerStep, -1);
}

TEST_F(Space01DialogueTest, TheFirstFourAnswersComeInAnyOrder) {
    const struct {
        int element, line;
    } lines[] = {{501110103, 10462}, {501110101, 10442}, {501110104, 10463}, {501110102, 10444}};
    // These answers are given out of numeric order, and each one only plays its line and then
    // starts 10439 again. None of them needs an earlier one.
    for (const auto& l : lines) {
        Reset();
        Choose(l.element);
        EXPECT_EQ(Actions(), Calls{"SouPla(" + std::to_string(l.line) + ",1)"});
        Reset();
        driver.soundEnd(l.line);
        EXPECT_EQ(Actions(), Calls{"SedSta(10439)"});
    }
}

TEST_F(Space01DialogueTest, SequencesChainedAndStorySteps) {
    struct Case {
        int sequence;
        Calls expected;
    };
    // One ended sequence in each row. Followed row by row they form chains, such as 10170 to 10428
    // to 10439 and 111533 to 111534 to 111535. The last row, 10999, has no step and must cause no
    // call.
    const Case cases[] = {
        {10117, {"ObjSetAccOn(15032,1,1)"}},
        {10170, {"SedSta(10428)"}},
        {10428, {"SedSta(10439)"}},
        {10230, {"SedSta(10235)"}},
        {10235, {"SedSta(10248)"}},
        {10204, {"LocSetAct(10603,0)", "EpiUseCal(1,8010601)"}},
        {10322, {"MoviePlay(\"E08A01S08AN02\",0,0)", "SedSta(10326)"}},
        {10332, {"SouPla(10341,1)", "VarSetByte(2,10)"}},
        {10355, {"SouPla(10366,1)", "VarSetByte(2,20)", "EpiUseCal(1,71000007)"}},
        {10482, {"VarSetByte(10064,2)"}},
        {10556, {"VarSetByte(10068,3)"}},
        {10568, {"ObjPreSetPos(5032,0,0,-90,0)", "EpiUseCal(1,8010602)"}},
        {111533, {"VarSetByte(10068,0)", "SedSta(111534)"}},
        {111534, {"SedSta(111535)"}},
        {111535, {"VarSetByte(10068,2)", "ObjPreSho(15106,10)"}},
        {10999, {}},
    };
    for (const Case& c : cases) {
        Reset();
        EXPECT_EQ(driver.seduction(kEnded, c.sequence, 0, 0), 0);
        EXPECT_EQ(Actions(), c.expected) << c.sequence;
    }
    Reset();
    // The chain from 10230 over 10235 ends here. Calls are picked out by name, so other calls made
    // by this step do not fail the test.
    driver.seduction(kEnded, 10248, 0, 0);
    EXPECT_EQ(fades, Calls{"out 0.5"});  // black until the line chain ends
    EXPECT_EQ(world.Calls("SouPla"), Calls{"SouPla(10260,1)"});
    EXPECT_EQ(world.Calls("ObjPreSetPos"), Calls{"ObjPreSetPos(5029,0,0,-90,0)"});
}

TEST_F(Space01DialogueTest, Sequence10516AdvancesTheMachineAndOpensItAtFive) {
    struct Case {
        int before, after;
        bool opens;
    };
    // Each end adds 2 to variable 10065, and reaching 5 opens the machine: 3 + 2 = 5 sets 10068 to
    // 1 and switches on the hot spots of 15106, while 1 + 2 = 3 and 0 + 2 = 2 do not.
    const Case cases[] = {{1, 3, false}, {3, 5, true}, {0, 2, false}};
    for (const Case& c : cases) {
        Set(10065, c.before);
        Set(10068, 0);
        Reset();
        driver.seduction(kEnded, 10516, 0, 0);
        EXPECT_EQ(Var(10065), c.after);
        EXPECT_EQ(Var(10068), c.opens ? 1 : 0);
        EXPECT_EQ(world.Calls("ObjSetAccOn"), c.opens ? Calls{"ObjSetAccOn(15106)"} : Calls{});
    }
}

TEST_F(Space01DialogueTest, LinesPlaceThePlayerForTheConversationInScene9) {
    struct Case {
        int code, line;
        const char* position;
        const char* heading;
        int view;
    };
    const Case cases[] = {
        {kStarted, 10336, "-1635.5,282.3,-171.9", "113.6", 10906},
        {kStarted, 10374, "-1635.5,282.3,-171.9", "113.6", 10906},
        {kLineEnded, 10342, "-1635.5,282.3,-171.9", "113.6", 10906},
        {kLineEnded, 10337, "-1635.1,282.3,-171.8", "118.4", 10907},
        {kLineEnded, 10336, "-1636.7,282.3,-173.1", "108.5", 10908},
        {kLineEnded, 10349, "-1630.5,282.3,-169.7", "118.3", 10901},
        {kLineEnded, 10388, "-1630.5,282.3,-169.7", "118.3", 10901},
    };
    for (const Case& c : cases) {
        Reset();
        driver.seduction(c.code, 0, c.line, 0);
        EXPECT_EQ(Actions(), (Calls{std::string("ObjPreSetPos(5001,0,") + c.position + ")",
                                    std::string("ObjPreSetOri(5001,0,") + c.heading + ")",
                                    "ActorSetLookAtChar(5001,838860808)",
                                    "LocSetAct(" + std::to_string(c.view) + ",0)"}))
            << c.line;
    }
    // Lines that move nobody, neither when they end nor when they start.
    for (int line : {10331, 10389, 10358}) {
        Reset();
        driver.seduction(kLineEnded, 0, line, 0);
        driver.seduction(kStarted, 0, line, 0);
        EXPECT_EQ(Actions(), Calls{}) << line;
    }
}

TEST_F(Space01DialogueTest, OtherChoiceEvents) {
    // Presets the random number, so that the animation chosen at the start of the line is the same
    // on each run.
    world.randoms = {5};
    driver.seduction(kStarted, 0, 10121, 0);
    EXPECT_EQ(Actions(), Calls{"ObjPreSet3DAni(5032,0,822083783,1)"});  // 0x310000C7
    Reset();
    driver.seduction(kChosen, 0, 8011101, 0);
    EXPECT_EQ(Actions(), (Calls{"ObjPreSet3DAni(5032,0,822083786,1)", "SedSta(10568)"}));
    driver.seduction(kExit, 0, 10174, 0);
    EXPECT_EQ(ActionIconType(), 0);
    driver.seduction(kExit, 0, 10175, 0);
    EXPECT_EQ(ActionIconType(), 6);
    Reset();
    driver.seduction(kLineEnded, 0, 10176, 0);
    Calls expected{"VarSetWord(10107,0)"};
    // Presentation 0 of the twelve objects 15057 to 15068 is hidden in ascending order, after
    // variable 10107 is set back to 0.
    for (int object = 15057; object <= 15068; ++object) expected.push_back("ObjPreHid(" + std::to_string(object) + ",0)");
    EXPECT_EQ(Actions(), expected);
    Reset();
    driver.seduction(kLineEnded, 0, 10229, 0);
    // Only the first animation call is fixed here; further ones may follow it.
    EXPECT_EQ(world.Calls("ActorSeqPlay").front(), "ActorSeqPlay(5029,1601)");
    EXPECT_EQ(world.Calls("SouPla"), Calls{"SouPla(309,1)"});
}

}  // namespace

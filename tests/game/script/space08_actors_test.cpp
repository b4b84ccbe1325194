// Space 8's move-sequence chains, the ends of animations and of Muvellina's walk, the tools
// handed over, and the frame checks that cut the door and ladder animations short.
#include <algorithm>
#include <cstdio>

#include "space08_fixture.h"

namespace {

// Feeds the rules of space 8 the events a running game would send, such as sequence ends, timers
// and animation frames, and checks which calls answer each one. The rules remember where a chain
// stands in variables, chiefly 80066 (the last sequence that ended) and 80078 (the door animation
// being waited for), so a test either sets these or sends the events in chain order. Each helper
// moves the mark before its event, so the checks see that event's calls alone. Fades do not go
// through the recorded world; a hook writes them to this list, which lies outside the fixture
// because the hook's lambda captures nothing.
std::vector<std::string> gFades;

class Space08Actors : public Space08Rules {
protected:
    // gFades outlives each fixture, so it is emptied here. The old hook is saved before it is
    // replaced, so that TearDown can put it back.
    void SetUp() override {
        Space08Rules::SetUp();
        gFades.clear();
        savedFade_ = gGameFade;
        gGameFade = [](bool out, float seconds) {
            // %g drops trailing zeros, so a quarter-second fade out reads "out 0.25"; the tests
            // compare that exact text.
            char text[32];
            std::snprintf(text, sizeof text, "%s %g", out ? "out" : "in", seconds);
            gFades.push_back(text);
        };
    }
    // Undoes SetUp in reverse: the hook goes back first, then the base fixture is taken down.
    void TearDown() override {
        gGameFade = savedFade_;
        Space08Rules::TearDown();
    }
    // The end event of a step of a sequence (a walk step, kind 1).
    void Ends(int actor, int sequence, int step = 0) {
        // Whichever actor it is, the rules must answer 0 and store the ended sequence in 80066;
        // the later frame and timer rules start from that state.
        mark = world.log.size();
        EXPECT_EQ(driver.actorStep(actor, sequence, step, 1), 0);
        EXPECT_EQ(V(80066), sequence);
    }
    // The player's channel 0 plays the source at the frame; then a frame passes.
    void Frame(int source, int frame) {
        // The source and frame stay set after the call, until the next Frame() changes them.
        world.animation = source, world.animationValue = frame;
        mark = world.log.size();
        driver.frame();
    }

private:
    aGameFadeHook savedFade_ = nullptr;
};

TEST_F(Space08Actors, SequenceEndsChainTheNextSequence) {
    struct Case {
        int sequence, next;
    };
    // The next number is not simply one higher: 8210 goes to 8212, and 8236 to 8238 and then 8240.
    // Playing the neighbour instead would break the chain.
    const Case cases[] = {{8200, 8201}, {8201, 8202}, {8202, 8203}, {8210, 8212}, {8212, 8213}, {8213, 8214},
                          {8220, 8221}, {8221, 8222}, {8222, 8223}, {8223, 8224}, {8235, 8236}, {8236, 8238},
                          {8238, 8240}, {8310, 8311}};
    for (const Case& c : cases) {
        Ends(5001, c.sequence);
        EXPECT_TRUE(Called("ActorSeqPlay(5001," + std::to_string(c.next) + ")")) << c.sequence;
    }
    // The last link: 8224 must start nothing more.
    Ends(5001, 8224);
    EXPECT_EQ(At("ActorSeqPlay"), -1);
}

TEST_F(Space08Actors, InsideTheFrontDoorTheFirstSceneStartsOnce) {
    Set(2, 5);
    world.randoms = {0, 1};
    // Sequence 8203 has two steps and reports the end of each. Step 0 may do no more than store
    // the number; otherwise the door would close while the player still has to turn.
    Ends(5001, 8203, 0);  // the walk's end: the sequence goes on with its turn
    EXPECT_EQ(Acts(), std::vector<std::string>{"VarSetDwrd(80066,8203)"});
    Ends(5001, 8203, 1);  // the turn's end closes the door, once
    const std::vector<std::string> made = Made();
    // rfind from position 0 tests for a prefix, so this counts every door sound numbered 31x,
    // whichever one the random numbers choose, and requires exactly one.
    EXPECT_EQ(std::count_if(made.begin(), made.end(), [](const std::string& c) { return c.rfind("SouPla(31", 0) == 0; }), 1);
    ExpectInOrder({"LocSetAct(80101,0)", "SouPla(318,1)", "ObjPreHid(85223,0)", "AccSetOn(80015)", "AccSetOn(80953)",
                   "ObjPreSetAsyKeyFocOn(5001,0)", "AccSetOff(80014)", "SouPlaImm(359,1)", "MoviePlay(\"A08_Dax_E01\",0,0)",
                   "SedSta(81000)", "SetAutoCamerasOff()", "AccSetOff(80900)", "AccSetOff(80906)"});
    EXPECT_EQ(V(80016), 1);
    EXPECT_EQ(V(80019), 1);

    // The later visit: the door inside is usable, no scene.
    Set(80029, 4);
    // Clears the flag that the first scene set, so what is checked next is the visit with 80029 at
    // 4 and not a leftover of the scene.
    Set(80019, 0);
    Ends(5001, 8203, 1);
    EXPECT_TRUE(Called("AccSetOn(80014)"));
    EXPECT_FALSE(Called("SedSta(81000)"));
}

TEST_F(Space08Actors, OutsideTheFrontDoorTheProgressChoosesHintOrChapterScreen) {
    // The same end event is sent with three values of variable 2: 10 gives nothing, 11 sets byte
    // 25 for the hint and 9 puts 104 into byte 28.
    Set(2, 10);
    Ends(5001, 8214);
    ExpectInOrder({"ObjPreSetAsyKeyFocOn(5001,0)", "AccSetOn(80015)", "AccSetOn(80953)", "AccSetOn(80014)"});
    EXPECT_EQ(At("TimSta"), -1) << "neither chapter screen nor hint";
    EXPECT_EQ(V(28), 0);
    Set(2, 11);
    // Bytes 25, 27 and 28 are zeroed before the events so that a value found afterwards was
    // written by this event.
    Set(25, 0);
    Ends(5001, 8214);
    EXPECT_EQ(V(25), 1) << "hint 11";
    Set(2, 9);
    Set(27, 0);
    Set(28, 0);
    Ends(5001, 8214);
    EXPECT_EQ(V(28), 104) << "chapter screen 104";

    Ends(5001, 8212);
    ExpectInOrder({"ActorReset(5001)", "ObjPreSho(85223,2)", "LocSetAct(80003,0)", "ActorSeqPlay(5001,8213)"});
    Ends(5001, 8213);
    // The hide without a picture number comes first and clears the whole door object; showing
    // picture 1 before it would leave the door invisible.
    ExpectInOrder({"ActorSeqPlay(5001,8214)", "ObjPreHid(85223)", "ObjPreSho(85223,1)"});
}

TEST_F(Space08Actors, TheFireplaceToolsAreHandedOverWhileThePlayerReachesForThem) {
    // The hand-over cuts the take short, which raises no end of its own: the chain goes on from
    // the timer as the take's end would, with the ladder offered once the detail was seen.
    for (int detailSeen : {0, 1}) {
        Set(80013, detailSeen);
        // The hand-over sets this byte to 1, so the second pass has to start from 0 again to see
        // it happen.
        Set(80058, 0);
        Ends(5001, 8221);
        EXPECT_TRUE(Called("TimSta(805,300)"));
        // The timer started by the end of 8221 fires while 8222 is still playing. It stops 8222
        // and itself plays 8223, since no end event will come for the take.
        Timer(805);
        ExpectInOrder({"TimSto(805)", "ActorSeqStop(5001,8222)", "ObjPreSho(85101,0)", "SouPla(315,1)",
                       "ObjSetAccOn(85209,2,2)", "BagAdd(5172,1)", "BagAdd(5120,1)", "VarSetByte(80058,1)",
                       "ActorSeqPlay(5001,8223)"});
        EXPECT_EQ(V(80058), 1);
        // The ladder spot opens during the hand-over just when 80013 is 1; in the pass with 0 it
        // must stay closed.
        EXPECT_EQ(Called("AccSetOn(80032)"), detailSeen == 1) << detailSeen;
        // The turn's end walks the player back and closes the fireplace spot, so the tools
        // cannot be taken twice.
        Ends(5001, 8223);
        ExpectInOrder({"ActorSeqPlay(5001,8224)", "AccSetOff(80031)"});
    }
    Set(80013, 0);

    Set(80058, 0);
    // Now 80066 holds 8222, not 8221, when the timer fires. The timer may then do nothing but stop
    // itself, or 8223 would be started a second time.
    Ends(5001, 8222);  // the take ended first
    Timer(805);
    EXPECT_EQ(Changes(), std::vector<std::string>{"TimSto(805)"});
    EXPECT_EQ(V(80058), 0);

    // The same chain without the timer: the end of the take itself goes on to 8223 and, with 80013
    // at 1, opens the ladder spot.
    Set(80013, 1);
    Ends(5001, 8222);
    ExpectInOrder({"ActorSeqPlay(5001,8223)", "AccSetOn(80032)", "AccSetOff(80030)", "AccSetOff(80906)"});
    Ends(5001, 8223);
    EXPECT_TRUE(Called("AccSetOff(80031)"));
}

TEST_F(Space08Actors, TheLadderIsCarriedPutAgainstThePanelAndClimbed) {
    // Follows object 85228 through the carry: the end of 8236 hangs it on actor 5001, and the end
    // of 8238 frees it again and then gives it a fixed position.
    Ends(5001, 8236);
    ExpectInOrder({"ActorSetDefaultMoveTime(5001,-1)", "Object3dSetParent(85228,5001,24,-79.5,155,5,3.45,-8,2.52,0,0)",
                   "ObjPreSho(85228)", "ColSetLayOff(2,80111)", "ActorSetColHands(5001,1)",
                   "ActorFilterChannel(5001,3,21,ptr)", "ActorFilterChannel(5001,1,22,ptr)",
                   "ActorPlayAnimation(5001,822083753,1,1,1,0,0,0,0)", "ActorSeqPlay(5001,8238)"});
    Ends(5001, 8238);
    ExpectInOrder({"ObjPreSetAsyKeyFocOff(5001,0)", "AccSetOff(80033)", "ActorFilterChannel(5001,1,0,ptr)",
                   "ActorStopAnimation(5001,1)", "Object3dSetParent(85228)", "ObjPreSetPos(85228,0,530.914,127.956,-396.128)",
                   "ActorSetColHands(5001,0)", "ColSetLayOn(2,80123)", "ActorSeqPlay(5001,8240)"});
    EXPECT_EQ(V(80057), 1);
    EXPECT_EQ(gFades, std::vector<std::string>{"out 0.25"});
    Set(80003, 2);
    Ends(5001, 8240);
    ExpectInOrder({"ObjSetAccOff(85007,0,0)", "LocSetAct(89609,0)", "VarSetDwrd(80064,80103)", "VarSetDwrd(80063,89621)",
                   "AccSetOn(80955)"});
    // gFades is not cut by the mark, so the fade out of the step before is still in front. The
    // pair shows that the screen which went dark at 8238 comes back at 8240.
    EXPECT_EQ(gFades, (std::vector<std::string>{"out 0.25", "in 0.25"}));
}

TEST_F(Space08Actors, TheDoorAnimationIsCutAtItsEightiethFrameAndTheChainGoesOn) {
    // 80078 says which door is awaited. 80003 continues with 8203 and 80101 with 8213, although
    // both use the same animation.
    Set(80078, 80003);
    Frame(0x3100004A, 79);
    EXPECT_EQ(At("ActorSeqStop"), -1);
    world.randoms = {1};
    Frame(0x3100004A, 80);
    ExpectInOrder({"SouPla(317,1)", "ObjPreSho(85223,0)", "ActorSeqStop(5001,8202)", "VarSetDwrd(80078,0)",
                   "ActorSeqPlay(5001,8203)"});
    // The cut has put 80078 back to 0, so a further frame past the limit finds nothing to wait
    // for.
    Frame(0x3100004A, 81);
    EXPECT_EQ(At("ActorSeqStop"), -1) << "once";

    Set(80078, 80101);
    // Frame 90 is past the limit, but the source is a different one, so the waiting door must not
    // react.
    Frame(0x31000007, 90);
    EXPECT_EQ(At("ActorSeqStop"), -1) << "another animation";
    // Frame 85 cuts as well: the limit is "80 or later", so a game that skips from 79 to 85 still
    // goes on.
    Frame(0x3100004A, 85);
    ExpectInOrder({"ActorSeqStop(5001,8212)", "VarSetDwrd(80078,0)", "ActorReset(5001)", "ObjPreSho(85223,2)",
                   "LocSetAct(80003,0)", "ActorSeqPlay(5001,8213)"});
}

TEST_F(Space08Actors, TheLookAndTheClimbAreCutShortByTheirFrames) {
    // The look is armed by 8229 in 80066 and acts from frame 50. It then clears 80066, which keeps
    // frame 51 from acting again.
    Set(80066, 8229);
    Frame(0x3100007E, 49);
    EXPECT_EQ(At("LocSetAct"), -1);
    Frame(0x3100007E, 50);
    ExpectInOrder({"LocSetAct(89606,0)", "VarSetDwrd(80063,89606)", "AccSetOn(80030)", "ObjPreSetAsyKeyFocOn(5001,0)"});
    EXPECT_EQ(V(80066), 0);

    // Setting the variable directly arms the climb without running what the end of 8240 does, so
    // the calls below come from the frame check.
    Set(80066, 8240);
    Frame(0x3100004E, 24);
    EXPECT_EQ(At("ActorSeqStop"), -1);
    Frame(0x3100004E, 25);
    ExpectInOrder({"ActorSeqStop(5001,8240)", "LocSetAct(89621,0)", "VarSetDwrd(80063,89621)", "AccSetOn(80955)"});
    Frame(0x3100004E, 26);
    EXPECT_EQ(At("ActorSeqStop"), -1) << "the climb goes on to the panel once";
}

TEST_F(Space08Actors, TheCharactersLookAtEachOtherInTheConversation) {
    // Both characters report this one position, so the offsets can be read off: 5001's end of 8336
    // stores (545,143,-405), that is -5, +15, -5, and 5031's end of 8034 stores (555,138,-395),
    // that is +5, +10, +5.
    world.position = {550, 128, -400, 0};
    Ends(5001, 8336);
    ExpectInOrder({"VarSetVec(80080,545,143,-405)", "VarSetVec(80079,550,128,-400)", "ActorSetLookAtPos(5031,\"(545,143,-405,0)\")",
                   "ActorSetLookAtPos(5001,\"(550,128,-400,0)\")"});
    Ends(5031, 8034);
    ExpectInOrder({"VarSetVec(80080,550,128,-400)", "VarSetVec(80079,555,138,-395)"});
    for (int sequence : {8335, 8337}) {
        Ends(5001, sequence);
        ExpectInOrder({"ActorSetLookAtChar(5031,838860801)", "ActorSetLookAtChar(5001,838860809)"});
    }
    // The mark stands at the last pass of the loop, so this camera change belongs to the end of
    // 8337.
    EXPECT_TRUE(Called("LocSetAct(80101,0)"));
    Ends(5031, 8043);
    ExpectInOrder({"ActorSetLookAtChar(5031,838860801)", "LocSetAct(80102,0)", "ChoSetAct(86000,80019,3)", "SedSta(86000)"});
    Ends(5031, 8035);
    EXPECT_EQ(Changes(), (std::vector<std::string>{"VarSetDwrd(80066,8035)", "ActorSetLookAtOff(5031)"}));
}

TEST_F(Space08Actors, TheGestureEndAndTheAgentsArrivalMoveTheCharacters) {
    mark = world.log.size();
    EXPECT_EQ(driver.actorUser(0, 5001, 801), 0);
    EXPECT_EQ(Changes(), std::vector<std::string>{"ActorSeqPlay(5001,8321)"});
    mark = world.log.size();
    driver.actorUser(5031, 7, 0);
    EXPECT_EQ(Changes(), std::vector<std::string>{"ActorSeqPlay(5031,8015)"});
    // Neighbouring values, 6 and 802, must move nobody. One mark covers both events, so the empty
    // list speaks for the two together.
    mark = world.log.size();
    driver.actorUser(5031, 6, 0);
    driver.actorUser(0, 5001, 802);
    EXPECT_TRUE(Changes().empty());
}

}  // namespace

// Space 5's frame rule: the state machine that follows the player's animation and its frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "space05_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using Ints = std::vector<int>;

// The log prints these ids in decimal, so 0x31000057 appears in it as 822083671 and 0x310000D0 as
// 822083792.
constexpr int kKick = 0x3100005C, kBreakingKick = 0x3100005D, kKneel = 0x31000057, kStandUp = 0x31000058;
constexpr int kCutting = 0x310000CF, kReach = 0x3100007D, kSuffocation = 0x310000D0;

class Space05Frame : public Space05Rules {
protected:
    // One frame with the animation at that frame on the player's first channel.
    void Frame(int animation, int frame) {
        // The animation and its value go into the world first, then the log is marked, so that
        // Made, Acts and Called see the calls of this one frame and nothing from the set-up or an
        // earlier frame.
        world.animation = animation;
        world.animationValue = frame;
        Next();
        EXPECT_EQ(driver.frame(), 0);
    }
    long long State() const { return V(50007); }
    // What a watched frame did: the read of the animation state, then the acts.
    static Calls Watched(Calls acts) {
        // The list is taken by value, so putting the read in front leaves the caller's list alone.
        // Comparing Acts() with the result therefore pins both the order of the acts and that
        // nothing else was done.
        acts.insert(acts.begin(), "ActorGetAnimationState(5001,0,1,ptr,ptr)");
        return acts;
    }
};

TEST_F(Space05Frame, NothingIsWatchedInStateZero) {
    Frame(kKick, 100);
    EXPECT_EQ(Made(), Calls{"VarGetByte(50007)"});
}

// Each row holds a state, the animation it waits for, the last frame that must not move it and the
// first that must. States 4 and 20 are covered by the kneeling and cutting tests.
TEST_F(Space05Frame, AStateWaitsForItsAnimationAndFrame) {
    struct Case {
        int state, animation, before, at;
    };
    const Case cases[] = {{11, kKick, 48, 49},       {1, kKick, 54, 55},          {2, kBreakingKick, 59, 60},
                          {3, kBreakingKick, 122, 123}, {5, kStandUp, 111, 112},  {21, kCutting, 189, 190},
                          {22, kCutting, 269, 270},  {23, kCutting, 304, 305},     {30, kReach, 49, 50},
                          {33, kSuffocation, 199, 200}};
    for (const Case& c : cases) {
        Set(50007, c.state);
        Frame(c.animation, c.before);
        EXPECT_EQ(State(), c.state) << c.state;
        // The frame is far past the threshold, so only the check on the animation can hold the
        // state back here.
        Frame(kKneel, c.at + 1000);
        EXPECT_EQ(State(), c.state) << c.state << ": another animation";
        Frame(c.animation, c.at);
        EXPECT_NE(State(), c.state) << c.state;
    }
}

// Frame 60 lies past both 49, where state 11 is left, and 55, where state 1 is left. One call must
// therefore run the hit and the end, or a slow frame would lose one of them.
TEST_F(Space05Frame, AKickSeenLateHitsAndEndsInOneFrame) {
    Set(50007, 11);
    Set(50037, 3);
    world.randoms = {4, 1};
    Frame(kKick, 60);
    EXPECT_EQ(State(), 0);
    EXPECT_LT(At("SouPla(331,1)"), At("ObjPreSho(55037)"));
    EXPECT_LT(At("ObjPreSho(55037)"), At("SouPla(328,1)"));
    // Object 55037 is shown and hidden again within the same call, so its final state is empty and
    // only the log proves that it was up.
    EXPECT_TRUE(ShownOf(55037).empty());
    EXPECT_EQ(ShownOf(55036), Ints{1});
    EXPECT_TRUE(Called("ObjPreSetAsyKeyFocOn(5001)"));
}

TEST_F(Space05Frame, TheBreakingKickOpensTheDoorAndFreesThePlayer) {
    Set(50007, 2);
    Set(13, 1);  // a byte of the global space
    // The timer has to be running beforehand, or its absence after frame 60 would prove nothing.
    // It must stop at the hit, not at the end of the animation, because 505 is the timer that
    // leads to the suffocation.
    world.timers.insert(505);
    Frame(kBreakingKick, 60);
    EXPECT_EQ(State(), 3);
    EXPECT_EQ(ShownOf(55036), Ints{3});
    EXPECT_FALSE(world.timers.count(505));
    EXPECT_EQ(ShownOf(55042), (Ints{0, 1}));
    // State 3 waits for frame 123, so unlike the late kick above, frame 60 could not finish the
    // whole move and a second frame is needed.
    Frame(kBreakingKick, 123);
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(ShownOf(55036).empty());
    EXPECT_TRUE(ShownOf(55042).empty());
    EXPECT_TRUE(On(50011));
    EXPECT_TRUE(Off(50044));
    EXPECT_TRUE(On(50039));
    EXPECT_TRUE(Called("ActorStopAnimation(5001)"));
    EXPECT_TRUE(Called("ObjPreSetPos(5001,0,-382,144,-460)"));
    EXPECT_TRUE(Called("SouSto(326,1024)"));
    EXPECT_TRUE(Called("SouSto(420,1024)"));
    EXPECT_EQ(Active(), 50002);
    EXPECT_EQ(V(13), 0);
}

TEST_F(Space05Frame, KneelingWithABladeCutsTheBag) {
    struct Case {
        int held, blade;
    };
    for (const Case c : {Case{5131, 0}, Case{5120, 1}}) {
        Set(50007, 4);
        // The first pass leaves byte 13 at 1, so it is cleared again for the second blade to show
        // its own write.
        Set(13, 0);
        Hold(c.held);
        Frame(kKneel, 95);
        EXPECT_EQ(State(), 20) << c.held;
        // Byte 50033 keeps which blade was used, 0 for 5131 and 1 for 5120, because the hand is
        // emptied here and the cutting states still have to choose the object to show.
        EXPECT_EQ(V(50033), c.blade);
        EXPECT_EQ(V(50029), 3);
        EXPECT_EQ(V(13), 1);
        EXPECT_EQ(world.held, 0);
        EXPECT_TRUE(Called("ActorSeqStop(5001,5040)"));
        // The last number is the frame just seen: 95 here, 90 in the lens page test below.
        EXPECT_TRUE(Called("ActorAddDefaultMove(5001,822083671,95)"));
        EXPECT_TRUE(Called("SetAutoCamerasOff()"));
        EXPECT_LT(At("ActorSeqPlay(5001,5044)"), At("BagResObj()"));
    }
}

TEST_F(Space05Frame, KneelingWithoutABladeDrawsTheRemark) {
    Set(50007, 4);
    Frame(kKneel, 90);
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(Called("SouPla(50007,1)"));
    EXPECT_FALSE(Called("BagResObj()"));
    // The second round holds an item that is no blade: the remark is the same, but the item also
    // leaves the hand.
    Set(50007, 4);
    Hold(5055);
    Frame(kKneel, 90);
    EXPECT_TRUE(Called("SouPla(50007,1)"));
    EXPECT_EQ(world.held, 0);
    EXPECT_FALSE(Called("ActorSeqPlay(5001,5044)"));
}

TEST_F(Space05Frame, KneelingAtTheOpenedBagShowsItsLensPage) {
    Set(50036, 2);
    for (int lens = 0; lens <= 3; ++lens) {
        Set(50007, 4);
        Set(50024, lens);
        // The lens byte picks both the page and its object: 2 gives location 59632 and object
        // 55030.
        Frame(kKneel, 90);
        EXPECT_EQ(Active(), 59630 + lens);
        EXPECT_EQ(ShownOf(55028 + lens), (Ints{0, 1}));
    }
    Set(50007, 4);
    // Four is past the last lens page. The state still ends and the player still gets the default
    // move, but no page is opened.
    Set(50024, 4);
    Frame(kKneel, 90);
    EXPECT_EQ(Acts(), Watched({"VarSetByte(50007,0)", "ActorSeqStop(5001,5040)", "ActorAddDefaultMove(5001,822083671,90)",
                               "SetAutoCamerasOff()"}));
}

TEST_F(Space05Frame, TheCuttingShowsTheBladeCutsAndPutsItAway) {
    // With 1 in the byte, object 55022 is put on the actor and 55021 must stay hidden.
    Set(50033, 1);
    Set(50007, 20);
    Frame(kCutting, 80);
    EXPECT_EQ(State(), 21);
    EXPECT_TRUE(Called("Object3dSetParent(55022,5001,24,0,-90,0,-0.3,0.4,-0.3,0,0)"));
    EXPECT_EQ(ShownOf(55022), Ints{0});
    EXPECT_TRUE(ShownOf(55021).empty());
    Frame(kCutting, 190);
    EXPECT_EQ(Acts(), Watched({"SouPla(323,1)", "VarSetByte(50007,22)"}));
    Frame(kCutting, 270);
    EXPECT_EQ(ShownOf(55027), Ints{1});
    Frame(kCutting, 305);
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(ShownOf(55022).empty());
    // Both blade objects get the parent call at the end, although only 55022 was shown.
    EXPECT_TRUE(Called("Object3dSetParent(55021)"));
    EXPECT_TRUE(Called("Object3dSetParent(55022)"));
}

TEST_F(Space05Frame, TheSwitchLightsTheKitchenAndTheOtherStatesEnd) {
    Set(50007, 30);
    Frame(kReach, 50);
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(Called("SouPla(340,1)"));
    EXPECT_EQ(Active(), 50018);
    EXPECT_EQ(V(50013), 10);
    EXPECT_EQ(V(50029), 1);
    EXPECT_EQ(ShownOf(55019), Ints{0});
    EXPECT_EQ(LiveSpots(55011), Ints{0});
    EXPECT_TRUE(On(50047));
    EXPECT_TRUE(On(50012));

    Set(50007, 5);
    Frame(kStandUp, 112);
    EXPECT_EQ(Acts(), Watched({"ActorAddDefaultMove(5001)", "ObjPreSetAsyKeyFocOn(5001)", "VarSetByte(50007,0)"}));
    Set(50007, 33);
    Frame(kSuffocation, 200);
    // The move takes 240 although the frame seen is 200, unlike the kneeling, which passes on the
    // frame it saw.
    EXPECT_EQ(Acts(), Watched({"ActorAddDefaultMove(5001,822083792,240)", "VarSetByte(50007,0)"}));
}

}  // namespace

namespace {

// The whole trap, link by link through the callbacks that take each one.
TEST_F(Space05Frame, TheGasTrapRunsFromTheCutBagToTheKickedDoorOrTheEnd) {
    Set(4, 0);
    Set(13, 0);
    Next();
    driver.action(50023, 50017);
    driver.actorStep(kPlayer, 5043, 0, 5);
    EXPECT_EQ(State(), 4);
    Hold(5131);
    Frame(kKneel, 90);
    EXPECT_EQ(State(), 20);
    // One frame for each state: 80 leaves 20, 190 leaves 21, 270 leaves 22 and 305 leaves 23,
    // which ends at 0.
    for (int frame : {80, 190, 270, 305}) Frame(kCutting, frame);
    EXPECT_EQ(State(), 0);
    driver.actorStep(kPlayer, 5044, 0, 5);
    EXPECT_EQ(Active(), 59630);
    // Byte 50036 becomes 2 here, the value with which a later kneeling opens the lens page instead
    // of asking for a blade.
    driver.timer(501);
    EXPECT_EQ(V(50036), 2);
    driver.soundEnd(325);
    EXPECT_EQ(Active(), 50017);
    EXPECT_EQ(State(), 5);
    Frame(kStandUp, 112);
    driver.soundEnd(338);
    EXPECT_TRUE(world.timers.count(505));

    // The door is tried, then kicked four times; the fifth press breaks it before the gas wins.
    ActionIconShow(1);
    driver.action(50044, 50017);
    driver.actorStep(kPlayer, 5030, 0, 5);
    world.variables[50001].value = 31;
    driver.timer(509);
    // Each round goes from the press to state 11, then one frame at 60 brings it to 0 and the
    // kick's sequence reaches its step 2 before the next press.
    for (int kick = 0; kick < 3; ++kick) {
        driver.action(50044, 50017);
        EXPECT_EQ(State(), 11);
        Frame(kKick, 60);
        driver.actorStep(kPlayer, 5097, 2, 5);
    }
    driver.action(50044, 50017);
    EXPECT_EQ(State(), 2);
    Frame(kBreakingKick, 60);
    EXPECT_FALSE(world.timers.count(505));
    Frame(kBreakingKick, 123);
    EXPECT_EQ(Active(), 50002);
    EXPECT_EQ(State(), 0);

    // Had the timer run out: the player suffocates and the game is over.
    Next();
    // The broken door has already removed timer 505, so its event is sent by hand to reach the
    // other ending from the same run.
    driver.timer(505);
    driver.actorStep(kPlayer, 5120, 0, 5);
    EXPECT_TRUE(Called("GameOver(500)"));
    Frame(kSuffocation, 200);
    EXPECT_TRUE(Called("ActorAddDefaultMove(5001,822083792,240)"));
}

}  // namespace

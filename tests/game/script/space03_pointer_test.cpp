// Space 3's pointer-rest, action-key and location rules on the recording world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script/aGameDef.h"
#include "space03_fixture.h"

namespace {

// Plays pointer rests, action keys and location changes against space 3's rules and checks the
// calls they log. The helpers run through On, which moves the log mark to the end before the
// event, so a check sees that event's calls and no earlier ones. Script variables, the bag and the
// playing sounds carry over from one event to the next within a test, so the order of the steps
// matters.
class Space03Pointer : public Space03Rules {
protected:
    void ResetWords() override { ActionIconHide(); }
    // The page comes third here but goes to hover last, behind the pointer position; a swapped
    // pair would still compile, since all five are ints.
    void Rest(int object, int index, int page, int x = 0, int y = 0) {
        On([&] { return driver.hover(object, index, x, y, page); });
    }
    int Key(int area, int view = 30001) {
        return On([&] { return driver.action(area, view); });
    }
    int Enter(int location) {
        return On([&] { return driver.enter(location); });
    }
};
using Calls = std::vector<std::string>;

TEST_F(Space03Pointer, ACommentStartsOnceAndTheBareBackgroundStopsIt) {
    const int index = world.HotSpotWithParam(35138, 1);
    Rest(35138, index, 39617);
    EXPECT_TRUE(Called("SouPlaSubImm(30140,1)"));
    Rest(35138, index, 39617);
    EXPECT_FALSE(Called("SouPlaSubImm(30140,1)"));  // it still plays
    // Both sounds are put into the playing state by hand. Nothing is set again between the next
    // two rests, so the second one proves that the stop isn't repeated.
    world.soundsPlaying = {30138, 30139};
    Rest(35010, 0, 39617);
    EXPECT_EQ(Acts(), (Calls{"SouSto(30138,1024)", "SouSto(30139,1024)"}));
    Rest(35010, 0, 39617);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space03Pointer, TheReadingPageStopsOnlyTheFirstLinePlaying) {
    Rest(35033, 3, 39720);
    EXPECT_TRUE(Called("SouPlaSubImm(30099,1)"));
    // Both lines play and 30101 is named first, yet the expected list holds the stop of 30098
    // alone.
    world.soundsPlaying = {30101, 30098};
    Rest(35010, 0, 39720);
    EXPECT_EQ(Acts(), (Calls{"SouSto(30098,1024)"}));
}

TEST_F(Space03Pointer, CommentRowsHushAndSay) {
    world.soundsPlaying = {30131};
    Rest(35127, world.HotSpotWithParam(35127, 1), 39642);
    // The exact list also fixes the order: the old line stops before the new one starts.
    EXPECT_EQ(Acts(), (Calls{"SouSto(30131,1024)", "SouPlaSubImm(30132,1)"}));
    Rest(35035, 1, 39721);
    EXPECT_TRUE(Called("SouPlaSubImm(30154,1)"));
    Rest(35035, 0, 39602);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space03Pointer, TheLensFollowsThePointer) {
    Rest(35026, 0, 39674, 400, 300);
    // The picture sits 136 left of and above the pointer: 400 - 136 = 264 and 300 - 136 = 164. The
    // next case gives 100 - 136 = -36, so the position isn't held at zero.
    EXPECT_TRUE(Called("ObjPreSetImgPos(35026,0,264,164)"));
    Rest(35046, 0, 39608, 200, 100);
    EXPECT_TRUE(Called("ObjPreSetImgPos(35045,0,64,-36)"));
    Rest(35046, 0, 39674, 200, 100);
    EXPECT_FALSE(Called("ObjPreSetImgPos(35045"));
}

TEST_F(Space03Pointer, AHeldColourFollowsThePointer) {
    Set(30066, 1);
    Set(30067, 2);
    Rest(35159, 0, 39665, 100, 200);
    // The offset here is 28 across and 25 down: 100 - 28 = 72 and 200 - 25 = 175.
    EXPECT_TRUE(Called("ObjPreSetImgPos(35163,0,72,175)"));
}

TEST_F(Space03Pointer, TheActionKeyTakesTheDoorSides) {
    Key(30245);
    EXPECT_EQ(Acts(), (Calls{"AccSetOff(30245)", "ObjPreSetAsyKeyFocOff(5001)", "ObjPreHid(5013)", "ActorSeqPlay(5001,3103)"}));
    Key(30238);
    EXPECT_EQ(V(30104), 1);
    EXPECT_EQ(Acts(), (Calls{"VarSetByte(30104,1)", "AccSetOff(30238)", "AccSetOff(30003)", "AccSetOff(30040)",
                             "ObjPreSetAsyKeyFocOff(5001)", "ObjPreHid(5013)", "ActorSeqPlay(5001,3070)"}));
}

TEST_F(Space03Pointer, TheActionKeyOpensTheCloseUpOfTheLookTarget) {
    world.active = {30041};
    world.autoCameras = true;
    Set(30002, 1);
    Key(30048, 30041);
    EXPECT_TRUE(Called("LocSetAct(39600)"));
    // The view is kept as its distance from 30000, so 41 stands for 30041, and the key pressed on
    // page 39600 leads back there. 30005 notes that the automatic cameras were on.
    EXPECT_EQ(V(30004), 41);
    EXPECT_EQ(V(30005), 1);
    EXPECT_TRUE(Called("SetAutoCamerasOff()"));
    Key(30048, 39600);
    EXPECT_TRUE(Called("LocSetAct(30041,0)"));
    EXPECT_EQ(V(30005), 0);
    Set(30002, 0);
    Key(30060, 30041);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space03Pointer, TheActionKeyCallsTheLiftAndUsesHeldThings) {
    Key(30300);
    EXPECT_TRUE(Called("AccSetOn(30299)"));
    // The move runs in x from -496.67 to -609.6, which is 112.93 units, at an unchanged height of
    // 304.4.
    EXPECT_TRUE(Called("FrameAccMove(\"__rb17\",-496.67,304.4,-114.3,1,-609.6,304.4,-113.7,1,10,1)"));
    EXPECT_TRUE(Called("LocSetAct(30057,0)"));
    Hold(5144);
    Key(30042);
    EXPECT_EQ(V(30011), 10);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,3591)"));
    EXPECT_EQ(Made().back(), "BagResObj()");
    Key(30050);
    EXPECT_TRUE(Called("SouPla(325,1)"));
    world.bag.push_back(5058);
    Key(30050);
    EXPECT_TRUE(Called("ActorSeqPlay(5001,3520)"));
}

TEST_F(Space03Pointer, EnteringRemembersTheViewAndStartsTheArrivalScenes) {
    Enter(30083);
    EXPECT_EQ(V(30004), 83);
    Enter(39600);
    EXPECT_EQ(V(30004), 83);
    // The same location is entered five times; the scene must start on the fourth entry and on
    // none of the others.
    for (int arrival = 1; arrival <= 5; ++arrival) {
        EXPECT_EQ(Enter(30034), 0);
        EXPECT_EQ(Called("ActorSeqPlay(5001,3597)"), arrival == 4) << arrival;
    }
    Enter(30019);
    EXPECT_TRUE(Called("SouPla(30093,1)"));
    Enter(30078);
    EXPECT_FALSE(Called("SouPla(30093,1)"));
    Enter(30055);
    EXPECT_TRUE(Called("AccSetOn(30258)"));
    On([&] { return driver.exit(30018); });
    EXPECT_TRUE(Acts().empty());
    On([&] { return driver.exit(30076); });
    EXPECT_EQ(Acts(), (Calls{"ObjPreHid(35180)"}));
}

}  // namespace

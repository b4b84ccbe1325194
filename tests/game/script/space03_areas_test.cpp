// Space 3's area rules on the recording world: camera views by area and position, the look
// targets, the action icon, the fall, the ladders and the lift ride.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/model/frame.h"
#include "game/engine/base/aErr.h"
#include "game/script/aGameDef.h"
#include "space03_fixture.h"

namespace {

// Milliseconds for the area rules, moved forward by hand, so that the tests of the report interval
// do not depend on real time.
unsigned gNow = 1000;
unsigned FakeClock() { return gNow; }

class Space03Areas : public Space03Rules {
protected:
    // Clears what the area rules remember between reports and restarts the clock at 1000, so that
    // a marker or a report time from one test cannot affect the next.
    void ResetWords() override {
        space03::gAreaWords = {};
        space03::gAreaClock = FakeClock;
        gNow = 1000;
        ActionIconHide();
    }
    // Returns the handler's own result, which is 0 in the ordinary case and 500001 when the fall
    // ends the game. The default mover 5001 is the player.
    int Report(int area, int phase, int view = 0, int mover = 5001) {
        return On([&] { return driver.collider(area, phase, mover, view); });
    }
    // The heading is kept as a whole number, so any fraction of the facing is cut off.
    void At(float x, float y, float z, float facing = 0) {
        world.position = {x, y, z, 1};
        world.heading = static_cast<int>(facing);
    }
};
using Calls = std::vector<std::string>;

TEST_F(Space03Areas, CameraAreasPickTheirViews) {
    struct Case {
        int area, phase, view;
        float x, y, z;
        Calls calls;
    };
    // Rows for one area differ in a single input where they can. Leaving 30001 at x -700 returns
    // to view 30040, at -800 nothing happens; leaving 30016 at z 10 turns the cameras on from view
    // 30001 but not from 30004, and at z 60 picks 30006.
    const Case cases[] = {
        {30001, 1, 30041, 0, 0, 0, {"SetAutoCamerasOff()"}},
        {30001, 1, 30040, 0, 0, 0, {"SetAutoCamerasOff()", "LocSetAct(30041,0)"}},
        {30001, 2, 0, -700, 0, 0, {"LocSetAct(30040,0)"}},
        {30001, 2, 0, -800, 0, 0, {}},
        {30016, 2, 30001, 0, 0, 10, {"SetAutoCamerasOn(0)"}},
        {30016, 2, 30004, 0, 0, 10, {}},
        {30016, 2, 0, 0, 0, 60, {"LocSetAct(30006,0)"}},
        {30016, 2, 0, 0, 0, 2, {}},
        {30033, 1, 0, 0, 0, 0, {"SetAutoCameras(\".\\data\\cameras\\03_cameras_05.A3D\",0)", "SetAutoCamerasOff()", "LocSetAct(30025,0)"}},
        {30033, 2, 0, -600, 0, 0, {"SetAutoCameras(\".\\data\\cameras\\03_cameras.A3D\",0)"}},
        {30033, 2, 0, -620, 0, 0, {"SetAutoCamerasOn(0)"}},
        {30040, 2, 0, -570, 0, 0, {"SetAutoCameras(\".\\data\\cameras\\03_cameras.A3D\",0)", "SetAutoCamerasOn(0)"}},
        {30040, 2, 30036, -560, 0, 0, {}},
        {30003, 2, 0, 0, 150, 0, {"SetAutoCamerasOn(0)"}},
        {30003, 2, 30048, 0, 150, 0, {}},
        {30009, 2, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        At(c.x, c.y, c.z);
        EXPECT_EQ(Report(c.area, c.phase, c.view), 0);
        EXPECT_EQ(Acts(), c.calls) << c.area << " phase " << c.phase;
    }
    // The same exit from 30003 at y 150 turned the automatic cameras on in the table; with 30104
    // set it does nothing.
    Set(30104, 1);
    At(0, 150, 0);
    Report(30003, 2);
    EXPECT_TRUE(Acts().empty());
}

// The interval is shared by all areas. The report at 1000 is accepted, the one at 1100 is dropped
// even though it comes from another area, and at 1125 exactly 125 have passed, which is enough. A
// dropped report does not restart the wait.
TEST_F(Space03Areas, InsideReportsComeAtMostEvery125Milliseconds) {
    Set(2, 0);
    At(0, 0, 30);
    world.active = {30001};
    Report(30016, 4);
    EXPECT_TRUE(Called("LocSetAct(30005,0)"));
    gNow += 100;
    Report(30282, 4);  // another area, too soon
    EXPECT_TRUE(Made().empty());
    gNow += 25;
    Report(30282, 4);
    EXPECT_TRUE(Called("ObjPreSho(5013,4)"));
    Report(30282, 1);  // an entering report passes whenever it comes
    EXPECT_FALSE(Made().empty());
}

TEST_F(Space03Areas, ALookMarkerShowsTheLookIconOnTheNextInsideReport) {
    Report(30048, 1);
    EXPECT_TRUE(Called("AccSetOn(30125)"));
    // The marker's report only leaves a note; the icon changes when 30048 itself reports again.
    // That report uses the note up, so the following one, with no new marker report, clears both
    // the icon and 30002.
    Report(30125, 4);  // the marker
    gNow += 200;
    Report(30048, 4);
    EXPECT_EQ(ActionIconType(), 2);
    EXPECT_EQ(V(30002), 1);
    gNow += 200;
    Report(30048, 4);
    EXPECT_EQ(ActionIconType(), 0);
    EXPECT_EQ(V(30002), 0);
    Report(30048, 2);
    EXPECT_TRUE(Called("AccSetOff(30125)"));
}

// Only one area of the pair is on at a time: facing 0 hands over from 30049 to 30050, facing 100
// hands back. The clock moves by 200 so that the second report is not dropped.
TEST_F(Space03Areas, PairedLookAreasSwapByFacing) {
    At(0, 0, 0, 0);
    Report(30049, 4);
    EXPECT_EQ(Acts(), (Calls{"AccSetOff(30049)", "AccSetOn(30050)"}));
    gNow += 200;
    At(0, 0, 0, 100);
    Report(30050, 4);
    EXPECT_EQ(Acts(), (Calls{"AccSetOff(30050)", "AccSetOn(30049)"}));
}

TEST_F(Space03Areas, TheDoorSideOfThe30055PairTurnsBackAndKeepsTheLookTarget) {
    struct Case {
        float x, facing;
        Calls calls;
    };
    // One condition is enough to turn back: x -700 even when facing 60, or facing 40 even at x
    // -720. Only -720 together with 60 keeps 30233 active.
    const Case cases[] = {
        {-700, 60, {"AccSetOff(30233)", "AccSetOn(30055)"}},
        {-720, 40, {"AccSetOff(30233)", "AccSetOn(30055)"}},
        {-720, 60, {}},
    };
    for (const Case& c : cases) {
        At(c.x, 0, 0, c.facing);
        gNow += 200;
        Report(30233, 4);
        Calls swaps;
        // Icon calls are logged by the same report, so only the area switches are compared.
        for (const std::string& call : Acts())
            if (call.rfind("AccSet", 0) == 0) swaps.push_back(call);
        EXPECT_EQ(swaps, c.calls) << c.x << " " << c.facing;
        EXPECT_EQ(ActionIconType(), 1);
    }
    // The marker of 30055 reported, then the door side turns back: the look target holds.
    gNow += 200;
    // The swap in between must not use up the marker's note; it is for 30055, which shows the look
    // icon and sets 30002 to 8 on its next report.
    Report(30132, 4);
    At(-700, 0, 0, 0);
    gNow += 200;
    Report(30233, 4);
    gNow += 200;
    Report(30055, 4);
    EXPECT_EQ(ActionIconType(), 2);
    EXPECT_EQ(V(30002), 8);
}

// The view active at the fall picks the ending, 300 for 30056 and 301 for 30057. Leaving the area,
// or another mover entering it, returns 0 and ends nothing.
TEST_F(Space03Areas, TheFallEndsTheGame) {
    EXPECT_EQ(Report(30269, 1, 30056), 500001);
    EXPECT_TRUE(Called("GameOver(300)"));
    EXPECT_EQ(Report(30269, 1, 30057), 500001);
    EXPECT_TRUE(Called("GameOver(301)"));
    EXPECT_EQ(Report(30269, 2, 30057), 0);
    EXPECT_EQ(Report(30269, 1, 30056, 5030), 0);
    EXPECT_TRUE(Made().empty());
}

TEST_F(Space03Areas, LeavingTheEdgeUnguardedArmsTheSniper) {
    Report(30042, 1);
    EXPECT_EQ(ActionIconType(), 6);
    Report(30042, 2);
    EXPECT_EQ(V(30011), 1);
    EXPECT_TRUE(Called("TimSta(303,3500)"));
    EXPECT_TRUE(Called("Object3dHasParent(5001)"));  // the line comes only with nothing in hand
    EXPECT_TRUE(Called("AccSetOn(30293)"));
    // With 30011 at 10 the same exit no longer arms anything, so the timer is not started again.
    Set(30011, 10);
    Report(30042, 2);
    EXPECT_TRUE(Acts().empty());
}

TEST_F(Space03Areas, TheLadderIsClimbedOnlyWithTheStepReady) {
    // 30009 is used up by the climb: it drops to 0, and entering again without setting it starts
    // no second animation.
    Set(30009, 1);
    Report(30277, 1);
    EXPECT_TRUE(Called("ActorStackAnimation(5001,822083592,2,1,1,306)"));
    EXPECT_EQ(V(30009), 0);
    Report(30277, 1);
    EXPECT_TRUE(Acts().empty());
    At(0, 0, 0, 150);
    Report(30277, 4);
    EXPECT_EQ(ActionIconType(), 6);
}

TEST_F(Space03Areas, TheLiftCarriesThePlayerByItsFramesSteps) {
    TFrame* lift = pFrameMng->FrameFind(nullptr, "__rb17", 1, 0);
    if (!lift) {
        // The frame is created only if it is not there yet, and hung under the root so that the
        // area's rule can find it by name.
        lift = pFrameMng->CreateFrame("__rb17");
        pFrameMng->root->AddChild(lift);
    }
    lift->SetPos(nullptr, TVector(-496.0f, 300.0f, -114.0f));
    At(-490, 300, -110);
    Report(30299, 1);
    EXPECT_FALSE(Called("ObjPreSetPos(5001"));  // no position taken yet
    lift->SetPos(nullptr, TVector(-496.0f, 302.0f, -114.0f));
    gNow += 200;
    Report(30299, 4);
    // The lift rose from 300 to 302, so the player's 300 becomes 302 while x and z stay. The world
    // only records the call and leaves the player at 300, hence the 300 expected after the leap of
    // 28.
    EXPECT_TRUE(Called("ObjPreSetPos(5001,0,-490,302,-110)"));
    lift->SetPos(nullptr, TVector(-496.0f, 330.0f, -114.0f));  // a leap: the player stays
    gNow += 200;
    Report(30299, 4);
    EXPECT_TRUE(Called("ObjPreSetPos(5001,0,-490,300,-110)"));
    // With 30110 at 0 the player is not carried. Setting it back to 1 after leaving the area does
    // not resume the ride.
    Set(30110, 0);
    gNow += 200;
    Report(30299, 4);
    EXPECT_FALSE(Called("ObjPreSetPos(5001"));
    Report(30299, 2);
    Set(30110, 1);
    gNow += 200;
    Report(30299, 4);
    EXPECT_FALSE(Called("ObjPreSetPos(5001"));  // off the lift
}

std::vector<std::string> gLines;
void NoteLine(const char* line) { gLines.push_back(line); }

TEST_F(Space03Areas, AReportThatAsksForItIsTracedToTheDebugLog) {
    gLines.clear();
    // The previous observer is kept and put back after the two events, so that lines from later
    // tests do not end up in gLines.
    const aErr::Observer before = aErr::Observe(NoteLine);
    // The events differ in the mover and in the last value, which asks for the trace. Only the
    // first, with 1, writes a line, although its mover is not the player.
    driver.Send(&aZone::GameCollider, aEvent(kCauseCollision, 30041, 30008, 5030, 7, 1, 1));
    driver.Send(&aZone::GameCollider, aEvent(kCauseCollision, 30041, 30008, 5001, 7, 1, 0));
    aErr::Observe(before);
    EXPECT_EQ(gLines, (std::vector<std::string>{"COLLISION SEEN --- LOC: 30041 CLD: 30008 OBJ: 5030 UT: 7 TR: 1"}));
}

TEST_F(Space03Areas, OtherMoversAndAreasWithoutRulesDoNothing) {
    // The player entering 30001 would turn the automatic cameras off; the mover 5030 causes no
    // call whatever.
    Report(30001, 1, 0, 5030);
    EXPECT_TRUE(Made().empty());
    Report(30008, 1);
    EXPECT_TRUE(Acts().empty());
    Report(30272, 1);
    EXPECT_EQ(Acts(), (Calls{"EpiUseCal(1,11)"}));
}

}  // namespace

// Space 10's collider rules: the common steps and the scenes' camera locations and scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "space10_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Sends collider contacts through the space's rules and compares the calls they log, mostly from
// tables. A rule's answer depends on the collider, the phase, the active location, the player's
// position and some story variables, so these are set before each contact. Phase 1 is entering, 2
// is leaving and 4 is the repeated notice while standing inside, which is limited in time. The
// constants hold the exact logged text of the camera calls that recur in the tables.
const char kMain[] = "SetAutoCameras(\".\\data\\cameras\\10_camera.A3D\",0)";
// The doubled backslashes are C++ escapes; the logged text has single ones and keeps its quotes.
const char kS00[] = "SetAutoCameras(\".\\data\\cameras\\10_camera_s00.A3D\",0)";
const char kS03[] = "SetAutoCameras(\".\\data\\cameras\\10_camera_s03.A3D\",0)";
const char kOff[] = "SetAutoCamerasOff()";
const char kOn[] = "SetAutoCamerasOn(0)";

class Space10Colliders : public Space10Rules {
protected:
    // Places the player at a fixed height of 150, as the tables vary x and z alone. It hides the
    // log search of the same name in the base class, so that one needs its class name in front of
    // it inside this fixture.
    void At(float x, float z) { world.position = {x, 150, z, 0}; }
    // One contact and its full answer: active is the location before the contact, and empty steps
    // mean that nothing may be logged.
    struct Case {
        int collider, phase, active;
        float x, z;
        Calls steps;
    };
    void Check(const Case& c) {
        Stand(c.active);
        At(c.x, c.z);
        // A full second passes before each contact, so a repeated notice is never dropped because
        // of the row before it.
        now() += 1000;
        Collide(c.collider, c.phase);
        EXPECT_EQ(Steps(), c.steps) << c.collider << " phase " << c.phase << " in " << c.active << " at " << c.x
                                    << "," << c.z;
    }
};

TEST_F(Space10Colliders, RepeatedNoticesComeThroughAtMostEveryQuarterSecond) {
    Stand(100001);
    Collide(100012, 4);
    EXPECT_TRUE(Called("EpiUseCal(1,4)"));
    // The notices fall at 0, 100 and 250 ms. The one at 100 is dropped, and the one at 250 passes
    // because it is measured from the last accepted notice; measured from the dropped one, only
    // 150 ms would have gone by.
    now() += 100;
    Collide(100012, 4);
    EXPECT_TRUE(Made().empty()) << "ignored entirely";
    now() += 150;
    Collide(100012, 4);
    EXPECT_TRUE(Called("EpiUseCal(1,4)"));
    now() += 10;
    // Ten milliseconds after an accepted notice from 100012, another collider's repeated notice is
    // dropped too, so the time is shared and not kept for each collider.
    Collide(100905, 4);
    EXPECT_TRUE(Made().empty()) << "one limit for every collider";
    Collide(100013, 1);
    EXPECT_EQ(Steps(), (Calls{"VarSetDwrd(100206,100001)", "TimSto(1023)", "EpiUseCal(1,41)"})) << "other phases always pass";
}

TEST_F(Space10Colliders, TheActionSpotsShowTheIconWhileThePlayerStandsInThem) {
    Stand(100207);
    Collide(100905, 1);
    EXPECT_EQ(ActionIconType(), 3);
    // Entering stores the location that was active at the time, here 100207.
    EXPECT_EQ(V(100206), 100207);
    Collide(100905, 2);
    EXPECT_EQ(ActionIconType(), 0);
    now() += 1000;
    Collide(100921, 4);
    EXPECT_EQ(ActionIconType(), 6);
    Collide(100959, 1);
    EXPECT_EQ(Steps(), Calls{}) << "beyond the spots' range";
}

TEST_F(Space10Colliders, ACompanionInAnActionSpotLeavesTheIconAsThePlayersSpotsSetIt) {
    // The tombstones' companion stands in the workbench's two look spots as the graveyard's scene
    // gives the player the talk icon: her contacts neither change it nor hide it.
    ActionIconShow(4);
    // Time moves on before each round so that phase 4 gets past the quarter-second limit;
    // otherwise the icon could stay at 4 just because the notice was dropped.
    for (const int phase : {1, 4, 2}) {
        now() += 1000;
        driver.collider(100913, phase, 5029);
        driver.collider(100921, phase, 5029);
        EXPECT_EQ(ActionIconType(), 4) << "phase " << phase;
    }
    // The same collider does change the icon for the player, which shows that the loop above was
    // quiet because of who touched it.
    driver.collider(100921, 1, 5001);
    EXPECT_EQ(ActionIconType(), 6) << "the player's own contact";
}

TEST_F(Space10Colliders, TheChurchyardAndGraveyardSwitchTheirViews) {
    // Several colliders toggle by the active location: 100014 leads from 100001 to 100008 and back
    // again, and does nothing from 100002. Each row sets its own location, so the rows don't
    // depend on one another.
    const Case cases[] = {
        {100011, 1, 100003, 0, 0, {"VarSetDwrd(100206,100003)", "LocSetAct(100006,0)", kOff}},
        {100011, 1, 100006, 0, 0, {"VarSetDwrd(100206,100006)", "LocSetAct(100101,0)", kOff}},
        {100011, 1, 100001, 0, 0, {"VarSetDwrd(100206,100001)"}},
        {100021, 1, 100002, 0, 0, {"LocSetAct(100001,0)", kOff}},
        {100022, 2, 100001, 0, 0, {kOn}},
        {100018, 1, 100001, 0, 0, {"LocSetAct(100002,0)", kOff}},
        {100017, 2, 100003, 0, 0, {kOn, "LocSetAct(100007,0)"}},
        {100014, 1, 100001, 0, 0, {"LocSetAct(100008,0)", kOff}},
        {100014, 1, 100008, 0, 0, {"LocSetAct(100001,0)", kOff}},
        {100014, 1, 100002, 0, 0, {}},
        {100023, 1, 100006, 0, 0, {"LocSetAct(100007,0)", kOff}},
        {100101, 2, 100504, 0, 0, {"LocSetAct(100101,0)"}},
        {100102, 1, 100102, 0, 0, {"VarSetDwrd(100206,100102)", "LocSetAct(100101,0)", kOff}},
        {100103, 1, 100101, 0, 0, {"VarSetDwrd(100206,100101)", "LocSetAct(100102,0)"}},
        {100107, 1, 100103, 0, 0, {"VarSetDwrd(100206,100103)", "LocSetAct(100102,0)", kOff}},
        {100105, 2, 100105, 0, 0, {"LocSetAct(100004,0)", kOff}},
        {100105, 2, 100504, 0, 0, {}},
        {100110, 1, 100105, 0, 0, {"VarSetDwrd(100206,100105)", "LocSetAct(100004,0)", kOff}},
        {100112, 2, 100005, 1030, 20, {kS00, kOn}},
        {100113, 1, 100001, 0, 0, {"VarSetDwrd(100206,100001)", "LocSetAct(100006,0)", kOff}},
        {100113, 2, 100006, 0, 0, {kOn}},
    };
    for (const Case& c : cases) Check(c);
    // With this byte at 2 the collider gives no answer at all, not even the stored location.
    Set(100078, 2);
    Check({100109, 1, 100105, 0, 0, {}});
}

TEST_F(Space10Colliders, TheSteepleApproachLeadsIntoTheChurch) {
    // This byte changes what the same colliders do. Leaving 100112 at 1030, 20 from 100005 starts
    // the s00 cameras while it is 0, but leads into the church at 3.
    Set(100082, 3);
    // The rows probe the edges of the way in: x 1030 with z 20 and x 1025 with z 32 are accepted,
    // x 1010 is too low and z 40 too high. The right place does not help from location 100001.
    const Case cases[] = {
        {100112, 2, 100005, 1030, 20, {"LocSetAct(100201,0)", kMain, "ActorSetLookAtOff(5001)"}},
        {100112, 2, 100003, 1025, 32, {"LocSetAct(100201,0)", kMain, "ActorSetLookAtOff(5001)"}},
        {100112, 2, 100005, 1010, 20, {}},
        {100112, 2, 100005, 1030, 40, {}},
        {100112, 2, 100001, 1030, 20, {}},
        {100113, 1, 100001, 0, 0, {"VarSetDwrd(100206,100001)", "LocSetAct(100006,0)", kOff, "ActorSetLookAtOff(5001)",
                                   "ActorAddLookAt(5001,1018,150,28)"}},
        {100113, 2, 100006, 0, 0, {}},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(Space10Colliders, LeavingTheGraveyardEntryWithTheFindSetsOffTheAmbushOnce) {
    world.bag = {5154};
    Set(100053, 1);
    // The played sounds are 309 plus the draw: 0, 1 and 3 give 309, 310 and 312.
    world.randoms = {0, 1, 3};
    Stand(100101);
    Collide(100101, 2);
    EXPECT_TRUE(Called("SouPla(309,1)") && Called("SouPla(310,1)") && Called("SouPla(312,1)"));
    EXPECT_TRUE(Called("ActorSeqPlay(5031,10252)"));
    EXPECT_TRUE(Called("ObjPreSet3DSha(5031,0,16)"));
    EXPECT_TRUE(Called("TimSta(1012,1000)"));
    EXPECT_TRUE(Called("AccSetOff(100316)"));
    // The byte marks the ambush as started. The bag and variable 100053 are unchanged for the
    // second contact, which must still start nothing.
    EXPECT_EQ(V(100082), 1);
    Collide(100101, 2);
    EXPECT_FALSE(Called("ActorSeqPlay(5031,10252)"));
}

TEST_F(Space10Colliders, TheMynahTalksAtTheChurchDoorOnceInTheMiddleOfTheStory) {
    At(1000, 30);
    // Both values are needed: progress inside the middle of the story and 100075 at 5. The talk
    // raises 100075 to 6, so the next contact gets the ordinary change of view.
    Set(2, 15), Set(100075, 5);
    Stand(100001);
    Collide(100112, 1);
    EXPECT_EQ(V(100075), 6);
    EXPECT_TRUE(Called("ObjPreSetPos(5032,0,995,150,34)"));
    EXPECT_TRUE(Called("ObjPreSet3DAni(5032,0,822083789,1)"));
    // The talk comes last, once the mynah has its place and its animation.
    EXPECT_EQ(Steps().back(), "SedSta(105000)");
    Collide(100112, 1);
    EXPECT_EQ(Steps(), (Calls{"VarSetDwrd(100206,100005)", kOff, "LocSetAct(100005,0)"}));
    // The counter is put back to 5, so only the later progress can be what keeps the talk from
    // starting.
    Set(2, 20), Set(100075, 5);
    Collide(100112, 1);
    EXPECT_EQ(V(100075), 5);
}

TEST_F(Space10Colliders, TheChurchViewsFollowThePlayersPlace) {
    // For many leaving contacts the position picks the next view. Leaving 100203 in 100201 at
    // 1080, 10 gives 100202 and at 1100, 10 gives 100205; at 1100, 35 it is 100202 again, and at
    // 1100, 25 the view stays.
    const Case cases[] = {
        {100202, 1, 100005, 0, 0, {"VarSetDwrd(100206,100005)", kMain, "LocSetAct(100201,0)"}},
        {100202, 2, 100201, 1020, 0, {"LocSetAct(100005,0)"}},
        {100202, 2, 100201, 1070, 0, {"LocSetAct(100202,0)", kOff}},
        {100202, 2, 100201, 1040, 0, {}},
        {100203, 1, 100202, 0, 0, {kMain, kOn, "VarSetDwrd(100206,100202)", kOff, "LocSetAct(100201,0)"}},
        {100203, 2, 100201, 1080, 10, {"LocSetAct(100202,0)"}},
        {100203, 2, 100201, 1100, 10, {"LocSetAct(100205,0)"}},
        {100203, 2, 100201, 1100, 35, {"LocSetAct(100202,0)"}},
        {100203, 2, 100201, 1120, 25, {"LocSetAct(100202,0)"}},
        {100203, 2, 100201, 1100, 25, {}},
        {100236, 2, 100202, 1090, 15, {"LocSetAct(100205,0)"}},
        {100236, 2, 100202, 1090, 25, {"LocSetAct(100202,0)"}},
        {100208, 1, 100201, 0, 0, {"VarSetDwrd(100206,100201)", kMain, kOn}},
        {100209, 1, 100202, 1100, 0, {"VarSetDwrd(100206,100202)", kMain, "LocSetAct(100205,0)", kOff,
                                      "AccSetOn(100977)", "AccSetOn(100978)"}},
        {100209, 1, 100202, 1120, 0, {"VarSetDwrd(100206,100202)", kMain}},
        {100209, 2, 100205, 1070, 20, {"LocSetAct(100201,0)", kOff}},
        {100213, 2, 100209, 0, 0, {"LocSetAct(100201,0)"}},
        {100244, 1, 100205, 0, 0, {"TimSta(1007,500)", "AccSetOff(100244)", "SouPla(243,1)", "ObjPreSho(5013,0)", kOff}},
        {100246, 1, 100205, 0, 0, {"VarSetDwrd(100206,100205)", "SouPla(243,1)", "ObjPreSho(5013,0)",
                                   "VarSetDwrd(100210,246)"}},
        {100246, 2, 100205, 0, 0, {"ObjPreHid(5013)"}},
        {100242, 1, 100205, 0, 0, {"VarSetDwrd(100206,100205)", "SouPla(243,1)", "ObjPreSho(5013,0)",
                                   "LocSetAct(100401,0)", kOff}},
        {100301, 1, 100201, 0, 0, {"VarSetDwrd(100206,100201)", "LocSetAct(100305,0)"}},
        {100312, 1, 100305, 0, 0, {"VarSetDwrd(100206,100305)", "LocSetAct(100302,0)"}},
        {100312, 1, 100303, 0, 0, {"VarSetDwrd(100206,100303)", kS03, kOn}},
        {100402, 1, 100402, 0, 0, {"VarSetDwrd(100206,100402)", kOff, "LocSetAct(100401,0)"}},
        {100402, 1, 100403, 0, 0, {"VarSetDwrd(100206,100403)", kOff}},
        {100410, 1, 100401, 0, 0, {"VarSetDwrd(100206,100401)", "LocSetAct(100402,0)", kOff}},
        {100902, 1, 100205, 0, 0, {"SouPla(243,1)", "ObjPreSho(5013,0)", kOff}},
    };
    for (const Case& c : cases) {
        // The icon is cleared before each row because some of these colliders show one, and a row
        // should not start with the icon of the row before.
        ActionIconHide();
        Check(c);
    }
}

TEST_F(Space10Colliders, SmallRulesOfTheChurchAndTheSteeple) {
    Set(100104, 1);
    Collide(100247, 1);
    EXPECT_TRUE(world.colliders[100202]);
    EXPECT_EQ(V(100104), 0);
    Collide(100247, 1);
    EXPECT_TRUE(world.colliders[100202]);
    EXPECT_EQ(V(100104), 0) << "whatever the byte was";

    Set(100082, 10);
    Stand(100207);
    Collide(100301, 1);
    // The list of calls is counted instead of searched, since the point is that the change of
    // location happens once and not twice.
    const Calls made = Made();
    EXPECT_EQ(std::count(made.begin(), made.end(), std::string("LocSetAct(100305,0)")), 1)
        << "once in the steeple, the approach at 10 goes no further";

    // At 4 the variable holds the animation back; at 0 the same contact plays it.
    Set(100032, 4);
    Collide(100313, 1);
    EXPECT_FALSE(Called("ActorPlayAnimation(5001,822083711,1,1,0,0,0,0,0)"));
    Set(100032, 0);
    // The draw of 2 gives sound 309 + 2 = 311, by the same sum as in the ambush.
    world.randoms = {2};
    Collide(100313, 1);
    EXPECT_TRUE(Called("SouPla(311,1)"));
    EXPECT_TRUE(Called("ActorPlayAnimation(5001,822083711,1,1,0,0,0,0,0)"));

    mark = world.log.size();
    // The toucher is passed directly to the driver, so that another actor and the player can be
    // compared on one collider.
    EXPECT_EQ(driver.collider(100316, 1, 5028), 0);
    EXPECT_EQ(ActionIconType(), 0) << "only the player is shown the look icon";
    EXPECT_EQ(driver.collider(100316, 1, 5001), 0);
    EXPECT_EQ(ActionIconType(), 3);

    // Sequence 10043 sets this byte when it opens the purse door. Entering 100217 undoes that: the
    // byte returns to 0 and object 100039 is hidden.
    Set(100045, 1);
    Stand(100205);
    Collide(100217, 1);
    EXPECT_EQ(V(100045), 0);
    EXPECT_TRUE(Called("ObjPreHid(100039)"));
    EXPECT_TRUE(Called("LocSetAct(100202,0)"));

    Collide(100901, 1);
    EXPECT_EQ(V(100003), 5);
    EXPECT_EQ(V(100007), 2);
    // The stored 901 is what later lets sequence 10042 go on to 10043, and the bytes 5 and 2 name
    // 100205 as the way back.
    EXPECT_EQ(V(100210), 901);
    EXPECT_EQ(ActionIconType(), 3);
}

}  // namespace

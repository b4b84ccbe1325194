// Space 6, the sound stage, on the recording world: what its set-up declares, the arrival and the
// talks, the dummy, the car and the trunk, the door between the scenes and the stage steps.
#include <cstdio>

#include "game/script/06/aGameZone_06.h"
#include "game/script/aGameDef.h"
#include "game/script/aLightTuning.h"
#include "zone_rules_fixture.h"

namespace {

using Calls = std::vector<std::string>;
using namespace space06;

class Space06Test : public ZoneRulesTest {
protected:
    Space06Test() : ZoneRulesTest(new aGameZone_06, 6) {}
    void ResetWords() override { ResetScriptWords(); }
    void SetUp() override {
        ZoneRulesTest::SetUp();
        ActionIconHide();
        for (int v : {AVAR_PROGRESS, 7, 8, 12, 29, 30, 31, 32}) Set(v, 0);
        for (int v : {33, 34, 35, 36}) world.variables[v].type = 2;
        Mark();
    }
    int StepNow() const { return static_cast<int>(V(AVAR_BYTE_06_Step)); }
};

// ---- content

TEST_F(Space06Test, ViewsPagesLightsAndSoundsAreThoseOfTheStage) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 16u);
    EXPECT_EQ(world.locations.count(60102), 0u);
    EXPECT_EQ(world.locations.at(60306).camera, "a06s03c06");
    EXPECT_EQ(world.locations.at(69608).background, "a06s02p04l02.bmp");
    EXPECT_LT(world.IndexOf("AddPuz(69601"), world.IndexOf("AddLoc(60201"));
    EXPECT_GT(world.IndexOf("LocAddGlo3D(60000,69599,10000)"), world.IndexOf("AddPuz(69610"));
    // Three colliders before the sequences, the rest after them.
    EXPECT_LT(world.IndexOf("AddAccBox(60004"), world.IndexOf("ActorAddWeiSeq"));
    EXPECT_GT(world.IndexOf("AddAccBox(60005"), world.LastIndexOf("ActorSeqAdd"));
    EXPECT_EQ(world.objects.at(65016).presentations.size(), 6u);
    EXPECT_EQ(world.objects.at(65017).presentations.size(), 6u);
    EXPECT_EQ(world.objects.at(65018).presentations.size(), 8u);
    EXPECT_TRUE(world.Shown(65012, 0));
    EXPECT_TRUE(world.Shown(65013, 0));
    // 81 voice lines, the file numbers skipping as the ranges say.
    int lines = 0;
    for (const auto& [id, file] : world.sounds) lines += id >= 60001 && id <= 60081;
    EXPECT_EQ(lines, 81);
    EXPECT_EQ(world.sounds.at(60018), "E01_Jac_019.mp3");
    EXPECT_EQ(world.sounds.at(60045), "E01_Jac_1023.mp3");
    EXPECT_EQ(world.sounds.at(60081), "E01_Jos_1044.mp3");
    // The stage music plays everywhere but on the lens pages and 69605.
    EXPECT_EQ(world.Calls("AddSouLoc").size(), 1u + 6 + 3 + 6 + 3 + 4);
    EXPECT_EQ(world.IndexOf("AddSouLoc(69604"), -1);
}

TEST_F(Space06Test, CollidersObjectsAndVariablesStartAsDeclared) {
    EXPECT_EQ(world.Calls("AccAddDat").size(), 29u - 3u);  // the walls carry no player data
    for (int c : {60001, 60005, 60006, 60007, 60024, 60009, 60010, 60012, 60019, 60023, 60027})
        EXPECT_FALSE(world.colliders.at(c)) << c;
    EXPECT_NE(world.IndexOf("AccAddLookAtPoint(60006,-100,151,26)"), -1);
    EXPECT_GT(world.IndexOf("AddAccSph(60031"), world.IndexOf("ObjPreAdd3D(65002"));
    EXPECT_EQ(world.objects.at(65004).presentations.size(), 4u);
    EXPECT_EQ(world.objects.at(65004).presentations[2].visuals.size(), 2u);
    EXPECT_TRUE(world.objects.at(65004).presentations[3].visuals.empty());
    for (int row = 0; row < 16; ++row) EXPECT_TRUE(world.HotSpotOn(65011, row)) << row;
    EXPECT_NE(world.IndexOf("ObjAccSetKey(65014,0,-2)"), -1);
    EXPECT_EQ(V(AVAR_BYTE_06_Lens), 1);
    EXPECT_EQ(world.variables.at(AVAR_DWRD_06_LastView).type, 2);
    EXPECT_EQ(dMag.targetObject, 65012);
}

// ---- arrival, dummy, talks

TEST_F(Space06Test, TheArrivalFromSpaceElevenStartsTheFirstTalkOnce) {
    Mark();
    driver.actorStep(kPlayer, 11063, 0, 1);
    EXPECT_EQ(Done(), (Calls{"SouPla(351,1)", "EpiUseCal(1,9906022)", "VarSetByte(60002,1)", "TimSta(600,10)"}));
    Mark();
    driver.timer(600);
    const Calls talk = Done();
    EXPECT_EQ(talk.front(), "TimSto(600)");
    EXPECT_TRUE(Has(talk, "SedSta(60001)"));
    EXPECT_EQ(talk.back(), "TimSta(601,1000)");
    // The chain of the first talk ends with the key and the dummy's colliders on.
    for (int sequence : {60001, 60050, 60064}) driver.seduction(1, sequence, 0, 0);
    Mark();
    driver.seduction(1, 60074, 0, 0);
    EXPECT_EQ(V(AVAR_BYTE_06_Stage), 2);
    EXPECT_TRUE(world.colliders.at(60009));
    EXPECT_TRUE(Has(Done(), "BagAdd(5054,1)"));
    // A later arrival calls the chapter instead.
    Mark();
    driver.actorStep(kPlayer, 11063, 0, 1);
    EXPECT_EQ(Done().back(), "EpiUseCal(1,1060109)");
}

TEST_F(Space06Test, TheDummyIsTakenCarriedAndPutDownWhereTheTalkWaits) {
    world.touching = {60022};
    Mark();
    driver.collider(60009, 4);
    EXPECT_EQ(ActionIconType(), 5);
    Mark();
    driver.action(60009);
    EXPECT_TRUE(Has(Done(), "Object3dSetParent(65002,5001,0,0,0,0,-2.3,11.7,8.3,0,0)"));
    EXPECT_EQ(V(AVAR_BYTE_06_Stage), 3);
    EXPECT_EQ(V(AVAR_BYTE_06_Carried), 1);
    Mark();
    driver.collider(60007, 2);
    const Calls down = Done();
    EXPECT_EQ(down.front(), "SetAutoCamerasOn(0)");
    EXPECT_TRUE(Has(down, "Object3dSetParent(65002)"));
    EXPECT_TRUE(Has(down, "ObjPreSetPos(65002,0,-134.24,143.9,4)"));
    EXPECT_EQ(V(AVAR_BYTE_06_Carried), 0);
    // The talk at 60006 starts the stage steps when it ends.
    Mark();
    driver.collider(60006, 1);
    EXPECT_EQ(ActionIconType(), 4);
    driver.action(60006);
    EXPECT_TRUE(Has(Done(), "SedSta(60016)"));
    driver.seduction(1, 60016, 0, 0);
    EXPECT_EQ(V(AVAR_BYTE_06_Stage), 6);
}

TEST_F(Space06Test, TheCompanionsSpotAnswersOnlyTheIconItsStateNeeds) {
    struct Case {
        int stage, icon;
        Calls expected;
    };
    const Case cases[] = {
        {1, 4, {"ActorSetLookAtChar(5001,838860807)", "ActorSetLookAtChar(5029,838860801)", "ObjPreHid(5013)",
                "AccSetOff(60021)"}},
        {1, 2, {}},
        {2, 4, {"ActorSetLookAtChar(5029,838860801)", "AccSetOff(60021)", "ObjPreHid(5013)", "SouPla(60017,1)"}},
        {3, 2, {"LocSetAct(69601)", "ObjPreHid(5013)"}},
        {3, 4, {}},
        {7, 4, {"ObjPreHid(5013)", "AccSetOff(60021)", "SedSta(6010299)"}},
        {8, 4, {"ObjPreHid(5013)", "AccSetOff(60021)", "SedSta(6010199)"}},
        {99, 4, {}},
    };
    for (const Case& c : cases) {
        Set(AVAR_BYTE_06_Stage, c.stage);
        ActionIconShow(c.icon);
        Mark();
        driver.action(60005);
        EXPECT_EQ(Done(), c.expected) << "stage " << c.stage << " icon " << c.icon;
        ActionIconHide();
    }
}

// ---- car, trunk, pages

TEST_F(Space06Test, TheCarsPagesTheTrunksFindAndTheWayBack) {
    Mark();
    driver.click(65003, 3);
    EXPECT_EQ(Done(), (Calls{"SouPla(348,1)", "LocSetAct(69603)"}));
    Hold(5140);
    Mark();
    driver.click(65003, 3);
    EXPECT_EQ(Done(), (Calls{"SouPla(346,1)", "ObjPreSho(65003,0)", "BagResObj()"}));
    Mark();
    driver.click(65003, 1);
    EXPECT_EQ(Done(), (Calls{"SouPla(353,1)", "LocSetAct(69607)"}));
    driver.click(65003, 2);
    Mark();
    driver.click(65003, 1);
    EXPECT_EQ(Done(), (Calls{"SouPla(353,1)", "LocSetAct(69608)"}));
    Mark();
    driver.leftUp(65004, 1);
    const Calls find = Done();
    EXPECT_TRUE(Has(find, "EpiUseCal(1,3040001)"));
    EXPECT_TRUE(Has(find, "MoviePlay(\"A06_Zul_E01\",0,0)"));
    EXPECT_EQ(V(AVAR_PROGRESS), 7);
    EXPECT_EQ(V(AVAR_BYTE_06_Lens), 2);
    // Pages remember the view they came from; the strip goes back there with the page's sound.
    driver.enter(60203);
    driver.enter(69604);
    Show(69604);
    Mark();
    driver.leftUp(65014, 0);
    EXPECT_EQ(Done(), (Calls{"LocSetAct(60203,0)", "SouPla(350,1)"}));
    driver.enter(69601);
    EXPECT_EQ(V(AVAR_DWRD_06_LastView), 60104);
}

TEST_F(Space06Test, LeavingAPageRestoresTheCamerasOnlyWhenTheyWereOn) {
    Mark();
    driver.exit(69602);  // never entered: the flag starts on
    EXPECT_EQ(Done(), Calls{"SetAutoCamerasOn(0)"});
    driver.enter(69602);  // entered with the cameras on: they go off, and come back on leaving
    Mark();
    driver.exit(69602);
    EXPECT_EQ(Done(), Calls{"SetAutoCamerasOn(0)"});
    world.autoCameras = false;
    driver.enter(69603);  // entered with the cameras off: leaving keeps them off
    Mark();
    driver.exit(69603);
    EXPECT_EQ(Done(), Calls{});
    driver.exit(60101);
    EXPECT_EQ(Done(), Calls{});
}

TEST_F(Space06Test, TheDoorBetweenTheScenesOpensAtFrameFortyAndWalksThroughAfterSeventy) {
    Mark();
    driver.action(60015);
    EXPECT_EQ(Done(), (Calls{"SouPlaImm(217,1)", "SouPlaImm(359,1)", "MoviePlay(\"A06_Wez_E01\",0,0)"}));
    world.bag.push_back(5061);
    driver.action(60015);
    driver.actorStep(kPlayer, 6122, 0, 5);
    EXPECT_EQ(V(12), 40);
    world.animation = 0x31000097;
    world.animationValue = 40;
    Mark();
    driver.frame();
    EXPECT_EQ(Done(), Calls{});
    world.animationValue = 41;
    world.randoms = {0};
    driver.frame();
    EXPECT_EQ(Done(), (Calls{"VarSetByte(12,70)", "SouPla(316,1)", "LocSetAct(60202,0)", "ObjPreSho(65007,0)",
                             "AccSetOff(60029)"}));
    world.animationValue = 71;
    Mark();
    driver.frame();
    EXPECT_EQ(Done(), (Calls{"VarSetByte(12,0)", "ActorSeqStop(5001,6123)", "ActorSeqPlay(5001,6121)"}));
    Mark();
    driver.actorStep(kPlayer, 6121, 0, 1);
    EXPECT_EQ(Done().back(), "SetAutoCameras(\".\\data\\cameras\\06_camera02.A3D\",0)");
}

// ---- the stage steps

TEST_F(Space06Test, TheStageStepsFollowTheMoverStatesTheGunTheMarkAndTheActionControl) {
    Set(AVAR_BYTE_06_Stage, 6);
    auto inside = [&] { driver.collider(60007, 4); };
    // Steps 0-4 wait for the mover states 2, 0, 4, 0, 9; a wrong state leaves the step.
    world.moverState = 4;
    inside();
    EXPECT_EQ(StepNow(), 0);
    for (int state : {2, 0, 4, 0, 9}) {
        world.moverState = state;
        inside();
    }
    EXPECT_EQ(StepNow(), 5);
    // Step 5 needs the gun; the action control does nothing there.
    driver.action(60007);
    EXPECT_EQ(StepNow(), 5);
    Mark();
    driver.bag(5118);
    EXPECT_TRUE(Has(Done(), "SouPla(60032,1)"));
    EXPECT_EQ(StepNow(), 6);
    inside();
    EXPECT_EQ(StepNow(), 6);  // not facing the mark yet
    world.touching = {60023};
    inside();
    inside();
    EXPECT_EQ(StepNow(), 8);
    EXPECT_EQ(ActionIconType(), 6);
    driver.action(60007);
    inside();
    driver.action(60007);
    EXPECT_EQ(StepNow(), 11);
    inside();
    driver.bag(5118);
    inside();
    inside();
    EXPECT_EQ(StepNow(), 15);
    // At step 15 the gun starts the pose again without moving on; the pose beside the dummy does.
    driver.bag(5118);
    EXPECT_EQ(StepNow(), 15);
    world.variables[30].value = 1;  // the player's pose state: in a pose
    Mark();
    driver.collider(60009, 4);
    EXPECT_TRUE(Has(Done(), "SedSta(60045)"));
    EXPECT_EQ(StepNow(), 20);
    inside();
    EXPECT_EQ(StepNow(), 21);
    driver.collider(60009, 4);
    EXPECT_EQ(StepNow(), 22);
}

TEST_F(Space06Test, TheClosingLinesAlternateUntilTheLastPoseThenTheStepsEnd) {
    Set(AVAR_BYTE_06_Step, 21);
    Mark();
    driver.soundEnd(60073);
    EXPECT_EQ(Done(), Calls{"SouPla(60036,1)"});
    Mark();
    driver.soundEnd(60036);
    EXPECT_EQ(Done(), Calls{"SouPla(60073,1)"});
    Mark();
    driver.soundEnd(60036, 32);  // stopped, not ended: the chain stops
    EXPECT_EQ(Done(), Calls{});
    Set(AVAR_BYTE_06_Step, 22);
    driver.soundEnd(60073);
    EXPECT_TRUE(Has(Done(), "TimSta(602,1000)"));
    Mark();
    driver.timer(602);
    EXPECT_EQ(Done(), (Calls{"TimSto(602)", "SouPla(60037,1)"}));
    Set(AVAR_PROGRESS, 3);
    Mark();
    driver.soundEnd(60037);
    EXPECT_TRUE(Has(Done(), "ChoSetIdActOn(6010299,60079)"));
    EXPECT_EQ(V(AVAR_BYTE_06_Stage), 7);
    // With the steps over, the stage door lets the player out to space 11.
    Mark();
    driver.action(60004);
    const Calls out = Done();
    EXPECT_TRUE(Has(out, "EpiUseCal(1,11)"));
    EXPECT_EQ(out.back(), "EpiUseCal(1,9906023)");
}

}  // namespace

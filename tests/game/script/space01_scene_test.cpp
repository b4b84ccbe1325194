// The rest of space 1's set-up on the recording world: its actor sequences and agent, the
// shadow shaders, the lights and the light-tuning panel's objects.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/engine/storyApi/asaShader.h"
#include "game/engine/videodevice/ekglobShader.h"
#include "game/script/01/aGameZone_01.h"
#include "game/script/aLightTuning.h"
#include "zone_driver.h"

namespace {

// Boots space 1 on a new recording world before each test, so the log begins with the boot. The
// tests compare positions in that log to check the order of the set-up, and read the objects it
// built from the world.
class Space01SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The light record is a global that outlives a test, and the lights are built by writing
        // into it. It must be back at the template before Boot, or the first light would inherit
        // values from whatever ran earlier.
        saved = gSharedLightRecord;
        gSharedLightRecord = LightTemplate();
        driver.Boot(1, 0);
    }
    void TearDown() override { gSharedLightRecord = saved; }

    // The step calls of one (actor, sequence) pair, in order.
    std::vector<std::string> Steps(int actor, int sequence) const {
        // The opening bracket and the closing comma make both numbers match whole: "(5001,1001,"
        // cannot match a call for actor 5001 and sequence 10010.
        const std::string key = "(" + std::to_string(actor) + "," + std::to_string(sequence) + ",";
        std::vector<std::string> out;
        for (const std::string& c : world.log)
            if (c.rfind("ActorSeqAdd", 0) == 0 && c.find(key) != std::string::npos) out.push_back(c);
        return out;
    }

    aVisObjFXRecord saved;
    FakeWorld world;
    ZoneDriver driver{nullptr, new aGameZone_01};
};

TEST_F(Space01SceneTest, DeclaresTheSixtyThreeSequencesEachOnceWithTheirSteps) {
    const std::vector<std::string> declared = world.Calls("ActorAddWeiSeq");
    EXPECT_EQ(declared.size(), 63u);
    // Counts by the full text of the call, so a pair declared twice shows up as 2 under its own
    // name even if the total still came to 63.
    std::map<std::string, int> times;
    for (const std::string& c : declared) ++times[c];
    for (const auto& [call, n] : times) EXPECT_EQ(n, 1) << call;
    // Counts steps, not sequences: 65 is 63 plus the second step that 5028/1600 and 5029/1601 each
    // have in the table below.
    EXPECT_EQ(world.Calls("ActorSeqAddGoTo").size() + world.Calls("ActorSeqAddTurn").size() +
                  world.Calls("ActorSeqAddAnimation").size(),
              65u);

    struct Case {
        int actor, sequence;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {5001, 1001, {"ActorSeqAddGoTo(5001,1001,-1596.1,248,-60.6,1,2)"}},
        {5001, 1021, {"ActorSeqAddTurn(5001,1021,90,2)"}},
        {5001, 1022, {"ActorSeqAddAnimation(5001,1022,0,822083658,0,2)"}},
        {5001, 1023, {"ActorSeqAddGoTo(5001,1023,-1627.6,248.3,-128.5,1,2)"}},
        {5001, 1104, {"ActorSeqAddTurn(5001,1104,-158,2)"}},
        {5001, 1106, {"ActorSeqAddGoTo(5001,1106,-1610.5,281.9,-110.2,1,2)"}},
        {5033, 1994, {"ActorSeqAddTurn(5033,1994,-158,2)"}},
        {5033, 1996, {"ActorSeqAddGoTo(5033,1996,-1610.5,281.9,-110.2,1,2)"}},
        {5001, 7034, {"ActorSeqAddTurn(5001,7034,180,2)"}},
        {5001, 7036, {"ActorSeqAddGoTo(5001,7036,-1560.6,285.8,-244.5,1,2)"}},
        {5001, 1086, {"ActorSeqAddAnimation(5001,1086,0,822083658,0,2)"}},
        {5028, 1000, {"ActorSeqAddTurn(5028,1000,180,2)"}},
        {5030, 1501, {"ActorSeqAddAnimation(5030,1501,0,822083726,0,2)"}},
        {5001, 1504, {"ActorSeqAddAnimation(5001,1504,0,822083671,0,2)"}},
        {5028, 1600, {"ActorSeqAddGoTo(5028,1600,-1557.07,220.509,-252.766,1,2)", "ActorSeqAddTurn(5028,1600,-90,2)"}},
        {5029, 1601, {"ActorSeqAddGoTo(5029,1601,-1557.07,221.009,-237.965,1,2)", "ActorSeqAddTurn(5029,1601,-125,2)"}},
    };
    for (const Case& c : cases) {
        EXPECT_GE(world.IndexOf("ActorAddWeiSeq(" + std::to_string(c.actor) + "," + std::to_string(c.sequence) + ")"), 0)
            << c.sequence;
        // Compares the whole list, so a missing, additional or swapped step fails. For 5028/1600
        // the walk has to come before the turn.
        EXPECT_EQ(Steps(c.actor, c.sequence), c.steps) << c.sequence;
    }
    // Declared in order, each before its steps, after the global bindings and before the areas.
    EXPECT_EQ(declared.front(), "ActorAddWeiSeq(5001,1001)");
    EXPECT_EQ(declared.back(), "ActorAddWeiSeq(5029,1601)");
    // The order of declaration is not grouped by actor: a pair of 5033 stands before a later one
    // of 5001.
    EXPECT_LT(world.IndexOf("ActorAddWeiSeq(5033,1994)"), world.IndexOf("ActorAddWeiSeq(5001,1111)"));
    EXPECT_GT(world.IndexOf("ActorAddWeiSeq("), world.IndexOf("ObjPreAddLoc(5181,"));
    // The last step of any sequence against the first area, which puts the whole block of
    // sequences ahead of the areas.
    EXPECT_LT(world.LastIndexOf("ActorSeqAdd"), world.IndexOf("AddAccBox("));
}

TEST_F(Space01SceneTest, MakesTheCompanionAnAgentOnTheHouseGraphBeforeTheVariables) {
    const long graph = world.IndexOf("AddWaypoints(0,\".\\data\\01\\Zefira.WYP\")");
    ASSERT_GE(graph, 0);
    // Offsets 1 to 3 from the graph's entry require direct succession: a call logged between
    // loading the graph, selecting it and adding the agent breaks the test.
    EXPECT_EQ(world.log[graph + 1], "SetWaypoints(0)");
    EXPECT_EQ(world.log[graph + 2], "AddAgent(5028)");
    EXPECT_GT(graph, world.LastIndexOf("ObjPreHid(15118"));
    // Looks only at the start of the name, so a variable definition of any type is accepted here.
    EXPECT_EQ(world.log[graph + 3].rfind("VarDef", 0), 0u);
}

// Stands outside the fixture because it needs two set-ups in one test, each with its own world and
// zone, while the shader table is shared by both.
TEST(Space01Shaders, TwoSetUpsLeaveTheTwoShadowShadersOnce) {
    // The table lives on between tests, so it is emptied first; otherwise shaders from an earlier
    // set-up would satisfy the checks below.
    ShaderReset();
    EXPECT_EQ(ShaderFind(16), nullptr);
    for (int run = 0; run < 2; ++run) {
        FakeWorld world;
        aGameZone_01 manor;
        EXPECT_EQ(manor.GameInit(), 1);
    }
    // Both runs ask for shaders 16 and 17. A set-up that added them blindly would leave 4 here.
    EXPECT_EQ(ShaderCount(), 2);
    ekglobShader* blob = ShaderFind(16);
    ekglobShader* shaped = ShaderFind(17);
    ASSERT_NE(blob, nullptr);
    ASSERT_NE(shaped, nullptr);
    EXPECT_EQ(blob->StageCount(), 1);
    EXPECT_EQ(shaped->StageCount(), 1);
    EXPECT_EQ(shaped->mode, 0);
    EXPECT_EQ(shaped->materialOn, 1);
    EXPECT_EQ(blob->materialOn, 0);
    ShaderReset();
}

TEST_F(Space01SceneTest, BuildsFiftyEightLightsWithTheirViewsAndRecordCopies) {
    struct Count {
        int object;
        size_t lights;
    };
    const Count counts[] = {{15015, 8}, {15016, 4}, {15017, 3}, {15018, 5}, {15019, 1}, {15020, 6},
                            {15021, 11}, {15022, 7}, {15023, 5}, {15024, 3}, {15025, 3}, {15026, 2}};
    size_t total = 0;
    for (const Count& c : counts) {
        FakeWorld::Object* o = world.Find(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        ASSERT_EQ(o->presentations.size(), c.lights) << c.object;
        total += c.lights;
        for (size_t p = 0; p < c.lights; ++p) {
            const FakeWorld::Presentation& l = o->presentations[p];
            EXPECT_EQ(l.effects.size(), 1u) << c.object << "/" << p;
            EXPECT_FALSE(l.visuals.empty()) << c.object << "/" << p;
            // Every light starts shown except 15023/1, the one that the set-up leaves dark.
            EXPECT_EQ(l.shown, !(c.object == 15023 && p == 1)) << c.object << "/" << p;
        }
    }
    EXPECT_EQ(total, 58u);
    // More calls than the 58 lights, because a light can be added for several view ranges: 15015/1
    // is added for 10101 and again for 10105.
    EXPECT_EQ(world.Calls("ObjPreAddFX").size(), 74u);

    // A light's visuals, record, position and show, in that order, with layer 0.
    const long first = world.IndexOf("AddObj(15015,0)");
    // Has to be an assertion that stops the test: the iterators below are built from this index,
    // and a negative one would point before the log.
    ASSERT_GE(first, 0);
    const std::vector<std::string> expected = {
        "AddObj(15015,0)",   "ObjAddPre(15015)",       "ObjPreAddFX(15015,0,0,10101,10106,0)", "ObjPreSetFX(15015,0,ptr)",
        "ObjPreSetPos(15015,0,-1593,272,-118)", "ObjPreSho(15015,0)", "ObjAddPre(15015)", "ObjPreAddFX(15015,1,0,10101,10101,0)",
        "ObjPreAddFX(15015,1,0,10105,10105,0)"};
    // Nine consecutive entries: the object, the whole of light 0 up to its show, then the start of
    // light 1. This proves that one light is finished before the next begins.
    EXPECT_EQ(std::vector<std::string>(world.log.begin() + first, world.log.begin() + first + 9), expected);
    EXPECT_GE(world.IndexOf("ObjPreAddFX(15021,2,0,10706,10707,1)"), 0);
    EXPECT_GE(world.IndexOf("ObjPreAddFX(15023,1,0,10901,10901,0)"), 0);
    // The lights are the first objects, before the view objects.
    EXPECT_EQ(world.IndexOf("AddObj("), first);
    EXPECT_LT(world.IndexOf("AddObj(15026,"), world.IndexOf("AddObj(15002,"));
}

// The lights share one record, and each keeps a copy of it as it stood when set. A component that
// a light does not write therefore carries over: 15015/1 has diffuse 0.1, 0.1, 0.08, but its
// fourth value is the 0.09 of 15015/0. Reordering the lights would change these leftovers.
TEST_F(Space01SceneTest, ALightWrittenByColourKeepsTheFourthComponentOfTheLightBefore) {
    struct Case {
        int object, presentation;
        float diffuse[4], ambient[4];
        float attenuation[3], range;
    };
    // 15015/0 writes its ambient red, green and blue only: the template's default 0 stays.
    const Case cases[] = {
        {15015, 0, {0.09f, 0.09f, 0.09f, 0.09f}, {0.18f, 0.17f, 0.17f, 0.0f}, {0.8f, 0, 0}, 180},
        {15015, 1, {0.1f, 0.1f, 0.08f, 0.09f}, {0.52f, 0.53f, 0.5f, 0.0f}, {0, 0.01f, 0.0022f}, 100},
        {15015, 5, {0.01f, 0.01f, 0.01f, 0.01f}, {0.23f, 0.23f, 0.23f, 0.23f}, {1.0f, 0.014f, 0.0044f}, 43},
        {15022, 1, {0.34f, 0.34f, 0.34f, 0.34f}, {0.2f, 0.17f, 0.17f, 0.27f}, {0.75f, 0, 0.00067f}, 60},
        {15022, 6, {0.01f, 0.01f, 0.01f, 0.01f}, {0.21f, 0.21f, 0.21f, 0.21f}, {0.69f, 0.014f, 0.0048f}, 35},
    };
    for (const Case& c : cases) {
        // Entry 0 is the copy made at set-up; later changes to the shared record must not reach
        // it.
        const aVisObjFXRecord& r = world.Find(c.object)->presentations[c.presentation].effects.at(0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(r.colour1[k], c.diffuse[k]) << c.object << "/" << c.presentation << " diffuse " << k;
            EXPECT_FLOAT_EQ(r.colour2[k], c.ambient[k]) << c.object << "/" << c.presentation << " ambient " << k;
        }
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(r.attenuation[k], c.attenuation[k]) << c.object;
        EXPECT_FLOAT_EQ(r.range, c.range) << c.object;
    }
    const FakeWorld::Presentation& sixth = world.Find(15022)->presentations[6];
    EXPECT_FLOAT_EQ(sixth.pos[0], -1540.0f);
    // A single entry means that this light was added for one view range only.
    EXPECT_EQ(sixth.visuals, std::vector<std::string>{"AddFX"});
}

TEST_F(Space01SceneTest, ThePanelObjectsAreBuiltHiddenAndTheMarkerNeverShown) {
    FakeWorld::Object* marker = world.Find(15116);
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->presentations.size(), 1u);
    EXPECT_FALSE(marker->presentations[0].shown);
    EXPECT_EQ(marker->presentations[0].visuals, std::vector<std::string>{"Add3D:838860805"});
    EXPECT_FLOAT_EQ(marker->presentations[0].pos[0], -1610.0f);
    EXPECT_FLOAT_EQ(marker->presentations[0].pos[1], 300.0f);
    EXPECT_FLOAT_EQ(marker->presentations[0].pos[2], -110.0f);
    EXPECT_GE(world.IndexOf("ObjPreAdd3D(15116,0,838860805,10000,10000,19999)"), 0);
    // Right after the lights, before the first view object.
    EXPECT_EQ(world.IndexOf("AddObj(15116,0)"), world.LastIndexOf("ObjPreSho(15026,1)") + 1);

    FakeWorld::Object* rows = world.Find(15115);
    FakeWorld::Object* lines = world.Find(15118);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(rows->presentations.size(), 16u);
    EXPECT_EQ(rows->hotSpots.size(), 16u);
    EXPECT_EQ(lines->presentations.size(), 8u);
    for (size_t p = 0; p < 16; ++p) EXPECT_FALSE(rows->presentations[p].shown) << p;
    for (size_t p = 0; p < 8; ++p) EXPECT_FALSE(lines->presentations[p].shown) << p;
    // After the sounds, the value lines first.
    EXPECT_GT(world.IndexOf("AddObj(15118,0)"), world.LastIndexOf("AddSouLoc("));
    EXPECT_LT(world.IndexOf("AddObj(15118,0)"), world.IndexOf("AddObj(15115,1)"));
}

}  // namespace

namespace {

TEST_F(Space01SceneTest, TheDragCallbackDrivesTheManorsPanelAndAnswersZero) {
    world.dragX = 1;
    // The panel record is a global too, so the test works on it directly and puts it back at the
    // end for the tests that follow.
    const aLightTuning saved = dMag;
    dMag.targetObject = 15022, dMag.targetPresentation = 5;
    size_t from = world.log.size();
    // The third argument is the phase of the drag: 1 begins it and 3 carries it on. Beginning sets
    // the drag mode and its rectangle first.
    EXPECT_EQ(driver.drag(15115, 11, 1), 0);
    EXPECT_EQ(world.Since(from).at(0), "DraSetMod(2)");
    EXPECT_EQ(world.Since(from).at(1), "DraSetRec(600,490,700,520)");
    from = world.log.size();
    EXPECT_EQ(driver.drag(15115, 11, 3), 0);
    // The manor's own panel record goes to the selected light, and the value lines follow.
    const FakeWorld::Presentation& light = world.Find(15022)->presentations[5];
    // The world appends each record a light is given, so entry 0 is from the set-up and entry 1 is
    // what this drag wrote.
    ASSERT_EQ(light.effects.size(), 2u);
    EXPECT_FLOAT_EQ(light.effects[1].range, dMag.Range);
    EXPECT_FLOAT_EQ(light.effects[1].colour1[0], 1.0f) << "the point-light defaults of the panel record";
    EXPECT_EQ(world.Find(15118)->presentations[5].visuals.at(0).rfind("AddTxt:> range: ", 0), 0u);
    // The marker moves with a position row.
    EXPECT_EQ(driver.drag(15115, 12, 3), 0);
    EXPECT_FLOAT_EQ(world.Find(15116)->presentations[0].pos[0], dMag.x);
    // Another object's drag is the board's, and a release on the print row changes nothing.
    from = world.log.size();
    EXPECT_EQ(driver.drag(15036, 0, 1), 0);
    EXPECT_EQ(world.Since(from), std::vector<std::string>{});
    EXPECT_EQ(driver.leftUp(15115, 15), 0);
    // Still measured from before the drag on 15036, so this one entry also confirms that the drag
    // logged nothing.
    EXPECT_EQ(world.Since(from), std::vector<std::string>{"BagResObj()"});
    dMag = saved;
}

}  // namespace

// The set-up of space 8 on the recording world: what GameInit declares, in which order, and
// what GameSetSpace does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/script/08/aGameZone_08.h"
#include "game/script/aLightTuning.h"
#include "location_cases.h"
#include "zone_driver.h"

namespace {

// Boots a new space 8 on a recorded world before each test and then reads what the set-up left
// behind. The log answers questions about order, arguments and number of calls, and the world's
// maps of objects, colliders, sounds and variables answer questions about the resulting state.
// Most tests pair a total with a sample: the total catches an entry lost or added, and the sample
// catches wrong values where the numbering jumps. Tests that call the space again clear the log
// first, because it already holds the whole set-up.
class Space08ContentTest : public ::testing::Test {
protected:
    // dMag is global and the set-up works with it, so it gets its defaults before Boot; otherwise
    // values left by another test could reach the lights.
    void SetUp() override {
        dMag = aLightTuning{};
        driver.Boot(8, 0);
    }

    // Gives the position of the first call that starts with the text, or -1 when there is none. A
    // shortened text such as "LocAddGlo3D" therefore finds the earliest call of that kind.
    long At(const std::string& prefix) const { return world.IndexOf(prefix); }
    // How often the exact call was made.
    long Count(const std::string& call) const { return std::count(world.log.begin(), world.log.end(), call); }
    // Fails for a missing call and for a repeated one. It says nothing about the order of the
    // calls, which needs At().
    void ExpectOnce(std::initializer_list<const char*> calls) const {
        for (const char* call : calls) EXPECT_EQ(Count(call), 1) << call;
    }

    // Declared before the driver on purpose: members are built in this order and destroyed in
    // reverse, so the world is there for as long as the driver is.
    FakeWorld world;
    ZoneDriver driver{nullptr, new aGameZone_08};
};

TEST_F(Space08ContentTest, DeclaresTheTenLocationsAndTheTwentySevenPages) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 10u);
    EXPECT_EQ(world.Calls("AddPuz").size(), 27u);
    // The table samples ten entries; the two totals above guard the rest.
    ExpectLocations(world, {
        {80001, 1, "a08s00c01.eki", "a08s00c01"}, {80003, 1, "a08s00c03.eki", "a08s00c03"},
        {80107, 1, "a08s01c07.eki", "a08s01c07"}, {80000, 1, "", ""},
        {89600, 1, "a08s01p09.bmp", ""},          {89615, 1, "a08s01c03.bmp", ""},
        {89618, 1, "a08s01p02l01.bmp", ""},       {89621, 1, "a08s01p04.bmp", ""},
        {89610, 2, "", ""},                       {89624, 2, "", ""},
    }, {89617});
}

TEST_F(Space08ContentTest, DeclaresInAnOrderInWhichEveryRangeFindsItsLocations) {
    // Page 89999 is the one declared ahead of the collision setting and the views; the other pages
    // follow the views.
    EXPECT_LT(At("AddPuz(89999"), At("SetColSpa(2)"));
    EXPECT_LT(At("SetColSpa(2)"), At("AddLoc(80001"));
    EXPECT_LT(At("AddLoc(80107"), At("AddPuz(89601"));
    // Declaration order is not number order: 89601 comes before 89600, as 85004 comes before 85003
    // further down. Sorting the set-up by number would break these checks.
    EXPECT_LT(At("AddPuz(89601"), At("AddPuz(89600"));
    EXPECT_LT(At("AddPuz(89616"), At("AddObj(85004"));
    EXPECT_LT(At("AddObj(85004"), At("AddObj(85003"));
    EXPECT_LT(At("AddObj(85003"), At("AddObj(85225"));
    // Calls with a number range reach across many locations, so they belong after the declarations
    // they are meant to cover.
    EXPECT_LT(At("AddObj(85218"), At("AccAddLoc(5010,0,10000,80000,89999)"));
    // Ranges ending at 89599 take in the 80xxx views and leave out the pages from 89600 up; those
    // ending at 89999 take in both.
    EXPECT_LT(At("LocAddGloBej(80000,89599,10000)"), At("ActorAddWeiSeq(5031,8100)"));
    EXPECT_LT(At("AddObj(85005"), At("LocAddGlo3D(80000,89999,10000)"));
    EXPECT_LT(At("LocAddGlo3D"), At("LocAddMovBox(80012"));
    EXPECT_LT(At("AddAccBox(80955"), At("LocAddGloAni(80000,89599,10000)"));
    EXPECT_LT(At("LocAddGloAni"), At("ObjPreAddFX(85004,1,"));
    EXPECT_LT(At("ObjPreAddFX(85004,7,"), At("SouAdd(87001"));
    EXPECT_LT(At("AddSouLoc(80003"), At("AddObj(85002"));
    EXPECT_LT(At("AddObj(85002"), At("AddWaypoints(81,\".\\data\\08\\Muvellina1.WYP\")"));
    EXPECT_LT(At("SetWaypoints(81)"), At("AddAgent(5031)"));
    // 80028 leads the variables although its number is higher than 80001; the byte, dword and
    // vector groups then follow one another.
    EXPECT_LT(At("AddAgent(5031)"), At("VarDefByte(80028,1)"));
    EXPECT_LT(At("VarDefByte(80028"), At("VarDefByte(80001"));
    EXPECT_LT(At("VarDefByte(80062"), At("VarDefDwrd(80063"));
    EXPECT_LT(At("VarDefDwrd(80078"), At("VarDefVec(80079"));
}

TEST_F(Space08ContentTest, ObjectsCarryTheirHotSpotsAndPresentations) {
    struct Case {
        int object, spots, presentations;
    };
    const Case cases[] = {
        {85004, 0, 8},  {85003, 16, 16}, {85225, 1, 0},  {85223, 1, 3},  {85227, 0, 3},  {85007, 1, 0},
        {85224, 7, 1},  {85202, 12, 4},  {85203, 2, 1},  {85205, 3, 3},  {85206, 1, 3},  {85209, 6, 2},
        {85023, 0, 10}, {85024, 0, 6},   {85025, 0, 10}, {85026, 0, 2},  {85210, 2, 3},  {85228, 0, 1},
        {85216, 1, 11}, {85218, 1, 11},  {85005, 0, 1},  {85002, 0, 4},
    };
    for (const Case& c : cases) {
        FakeWorld::Object* o = world.Find(c.object);
        // Find gives null for an object that was not declared, so the test has to stop here before
        // the pointer is used.
        ASSERT_NE(o, nullptr) << c.object;
        EXPECT_EQ(o->hotSpots.size(), static_cast<size_t>(c.spots)) << c.object;
        EXPECT_EQ(o->presentations.size(), static_cast<size_t>(c.presentations)) << c.object;
    }
    EXPECT_EQ(world.objects[85216].flag, 5);
    EXPECT_EQ(world.objects[85023].flag, 0);
    // The book's hot spots by their number, with their start state and priority.
    const FakeWorld::HotSpot& book4 = world.objects[85224].hotSpots[4];
    // The stored number equals the spot's place in the list, so a spot inserted before it would
    // show up here.
    EXPECT_EQ(book4.param, 4);
    EXPECT_FALSE(book4.enabled);
    EXPECT_EQ(book4.priority, 65535);
    // The whole list is compared: 85007 is the one object in this space whose hot spot gets a key.
    EXPECT_EQ(world.Calls("ObjAccSetKey"), std::vector<std::string>{"ObjAccSetKey(85007,0,-2)"});
    EXPECT_EQ(Count("ObjAddAcc(85209,1069547520,201,269,249,332,0,7,1,0,10000,89621,89621)"), 1);
    // Pictures named after their value, one per page of the display.
    ExpectOnce({
        "ObjPreAddImg(85023,9,\"a08s01p04s02d.0010.bmp\",9,367,140,10001,89621,89621)",
        "ObjPreAddImg(85026,1,\"a08s01p04s03a.0002.bmp\",9,286,140,10000,89609,89609)",
        "ObjPreAddImg(85217,10,\"a08s01p09s01b.0011.bmp\",9,597,446,10000,89600,89600)",
        "ObjPreAddAni(85227,2,85004,\"a08s01c01s02\",7,473,240,10000,9,15,10,18,1,80101,80101)",
        "ObjPreAddAni(85223,0,85001,\"a08s00c03s01\",7,476,119,10001,9,15,12.5,6,1,80003,80003)",
    });
}

TEST_F(Space08ContentTest, StartsWithOnlyTheListedPresentationsShown) {
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(world.Shown(85202, p)) << p;
    // Of the three pictures the first starts hidden and the other two shown, so a rule that shows
    // picture 0 later has a visible effect.
    EXPECT_FALSE(world.Shown(85205, 0));
    EXPECT_TRUE(world.Shown(85205, 1) && world.Shown(85205, 2));
    EXPECT_FALSE(world.Shown(85210, 0));
    EXPECT_TRUE(world.Shown(85210, 2));
    EXPECT_TRUE(world.Shown(85228, 0));
    EXPECT_EQ(world.objects[85228].presentations[0].heading, 180);
    EXPECT_FALSE(world.Shown(85005, 0));
    // The picture and its hot spot start off together, so the hidden object cannot be clicked.
    EXPECT_FALSE(world.Shown(85003, 0));
    EXPECT_FALSE(world.HotSpotOn(85003, 0));
    // Light 0 is the one the tuning values point at and starts dark; lights 1 to 7 are the room's
    // own and start lit.
    EXPECT_FALSE(world.Shown(85004, 0));
    for (int p = 1; p < 8; ++p) EXPECT_TRUE(world.Shown(85004, p)) << p;
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(world.Shown(85002, p)) << p;
}

TEST_F(Space08ContentTest, LightsKeepTheirOwnValues) {
    const auto& lights = world.objects[85004].presentations;
    // Stops before the fixed indexes 0, 1, 6 and 7 below are used on a shorter list.
    ASSERT_EQ(lights.size(), 8u);
    const aVisObjFXRecord& tuned = lights[0].effects.at(0);
    EXPECT_EQ(tuned.range, 10.0f);
    EXPECT_FLOAT_EQ(tuned.attenuation[0], 1.5f);
    EXPECT_FLOAT_EQ(tuned.colour1[3], 1.0f);
    EXPECT_EQ(lights[0].pos[0], 535);
    const aVisObjFXRecord& first = lights[1].effects.at(0);
    EXPECT_FLOAT_EQ(first.colour1[2], 0.2f);
    EXPECT_FLOAT_EQ(first.colour1[3], 0.1f);
    EXPECT_FLOAT_EQ(first.colour2[3], 0.5f);
    EXPECT_EQ(first.range, 87);
    const aVisObjFXRecord& last = lights[7].effects.at(0);
    EXPECT_FLOAT_EQ(last.colour2[0], 0.3f);
    EXPECT_FLOAT_EQ(last.attenuation[0], 0.7f);
    EXPECT_EQ(last.range, 220);
    // The last two lights share their x position, so moving one of them alone fails here.
    EXPECT_EQ(lights[6].pos[0], lights[7].pos[0]);
    EXPECT_EQ(Count("ObjPreAddFX(85004,5,0,80002,80003,0)"), 1);
    // SetUp put the defaults into dMag before booting, so the target found here is not a leftover
    // of an earlier test.
    EXPECT_EQ(dMag.targetObject, 85004);
    EXPECT_EQ(dMag.targetPresentation, 0);
}

TEST_F(Space08ContentTest, CollidersCarryTheirDataLookPointsAndStartState) {
    EXPECT_EQ(world.Calls("LocAddMovBox").size(), 4u);
    // Boxes are declared by two calls, and the sum covers both. The one for a single location
    // carries its number, as 80102 does for box 80031; box 80905 has no such argument.
    EXPECT_EQ(world.Calls("AddAccBox").size() + world.Calls("LocAddAccBox").size(), 31u);
    ExpectOnce({
        "LocAddMovBox(80013,80002,515.22,137,-420.28,18,20,0,0)",
        "MovAddDat(80013,5001,80003)",
        "LocAddAccBox(80031,80102,3,2,566.85,128,-379,7,20,7,0)",
        "AddAccBox(80905,3,2,540.3,132.37,-360.71,9,9,10.5,5)",
        "AccAddLookAtPoint(80904,507,157,-400)",
        "AccAddDat(80026,5031,0)",
        "AccAddDat(80028,5031,0)",
    });
    // There are 33 data calls for 31 boxes, so the two numbers do not go hand in hand; adding a
    // box changes one total and its data the other.
    EXPECT_EQ(world.Calls("AccAddDat").size(), 33u);
    // at() throws for an unknown collider, so false means declared but switched off. The next
    // check uses count() because 80954 must not exist at all.
    EXPECT_FALSE(world.colliders.at(80955));
    EXPECT_EQ(world.colliders.count(80954), 0u);
}

TEST_F(Space08ContentTest, SoundsNameTheirFiles) {
    struct Case {
        int id;
        const char* file;
    };
    // The rows sit where the file numbers jump. Up to 80039 sound and file numbers agree; 80040
    // uses file 033 and 80053 file 046, both 7 lower; 80054 repeats 046, so from there the gap is
    // 8, as in 80082 with 074.
    const Case cases[] = {
        {87001, "A08_thatwas1.wav"}, {87017, "A08_EFE_Door_locked.wav"}, {80001, "E03_Muv_001.wav"},
        {80039, "E03_Muv_039.wav"},  {80040, "E03_Jos_033.wav"},         {80052, "E03_Jos_045.wav"},
        {80053, "E03_Jos_046.wav"},  {80054, "E03_Jos_046.wav"},         {80055, "E03_Jos_047.wav"},
        {80082, "E03_Jos_074.wav"},  {80085, "E03_Jos_009.wav"},         {80086, "E05_Jos_003.wav"},
        {89001, "A08_Sub_01.wav"},   {89002, "A08_Sub_03.wav"},          {89005, "A08_Sub_06.wav"},
        {89006, "A08_Sub_906.wav"},  {89011, "A08_Sub_925.wav"},         {89017, "A08_Sub_936.wav"},
    };
    for (const Case& c : cases) EXPECT_EQ(world.sounds[c.id], c.file) << c.id;
    // Three blocks make up the sum, 87001 to 87017, 80001 to 80086 and 89001 to 89017, which gives
    // 120 sounds.
    EXPECT_EQ(world.sounds.size(), 17u + 86u + 17u);
    ExpectOnce({
        "SouAdd(87014,\"A08_EFE_Door_Open.wav\",3,2,2,1)",
        "SouAdd(80086,\"E05_Jos_003.wav\",5,2,2,9)",
        "SouAdd(89006,\"A08_Sub_906.wav\",5,2,2,1)",
    });
    // The higher number is declared first here, so the block is not in number order.
    EXPECT_LT(At("SouAdd(89011"), At("SouAdd(89006"));
    EXPECT_EQ(world.Calls("AddSouLoc").size(), 3u);
}

TEST_F(Space08ContentTest, VariablesStartAtTheirValues) {
    // The 62 bytes fill 80001 to 80062 without a gap. The dwords have gaps: 80063 to 80078 would
    // be 16 numbers, but 8 are declared.
    EXPECT_EQ(world.Calls("VarDefByte").size(), 62u);
    EXPECT_EQ(world.Calls("VarDefDwrd").size(), 8u);
    EXPECT_EQ(world.Calls("VarDefVec").size(), 2u);
    const std::pair<int, long long> starts[] = {{80028, 1}, {80029, 3}, {80046, 1}, {80052, 1}, {80056, 1},
                                                {80001, 0}, {80062, 0}, {80066, 8329}, {80078, 0}};
    // The start values are those of a new game in this space; most of the sampled ones that are
    // not 0 are bytes that start at 1.
    for (auto [id, value] : starts) EXPECT_EQ(world.Var(id), value) << id;
    EXPECT_EQ(world.variables[80066].type, 2);
    // 80067 is one of the gaps. count() looks without adding the entry, which operator[] would do.
    EXPECT_EQ(world.variables.count(80067), 0u);
}

TEST_F(Space08ContentTest, SequencesAreBuiltStepByStep) {
    // The two parts add up to 84 sequences. A new sequence changes this total, and its end may
    // also need a rule, since the chains go from one end event to the next sequence.
    EXPECT_EQ(world.Calls("ActorAddWeiSeq").size(), 29u + 55u);
    // Sequence 8016 appears twice because it has two steps, a walk back and a wait. These lines
    // check that each step exists once, not which comes first.
    ExpectOnce({
        "ActorSeqAddWalkBack(5031,8016,822083682,20)",
        "ActorSeqAddWait(5031,8016,5000,2)",
        "ActorSeqAddTurn(5031,8015,7,1)",
        "ActorSeqAddAnimation(5031,8100,0,822083697,1,2)",
        "ActorSeqAddGoTo(5001,8240,534,128,-395,6,1)",
        "ActorSeqAddAnimation(5001,8346,3,822083734,0,2)",
        "ActorSeqAddGoTo(5001,8310,566.2,128.3,-421.2,1,1)",
    });
    // Sequence 8203 raises its event after both steps.
    ExpectOnce({
        "ActorSeqAddGoTo(5001,8203,534,137,-386.5,1,2)",
        "ActorSeqAddTurn(5001,8203,-106,2)",
    });
    // The last sequence has to be added before actor 5031 gets its movement animations.
    EXPECT_LT(At("ActorAddWeiSeq(5001,8349"), At("ActorSetMoveAnis(5031,"));
    EXPECT_EQ(Count("ActorTransformBone(5031,0.9,0.75)"), 1);
}

TEST_F(Space08ContentTest, EntryWithAnArgumentResetsTheTuningValues) {
    // The log still holds the set-up; at(0) and at(1) below are meant to be the first two calls of
    // the entry.
    world.log.clear();
    // A value away from the default 0.5, so finding 0.5 after the entry proves that it was reset.
    dMag.ColorDiffuse[DCRed] = 0.9f;
    EXPECT_EQ(driver.Space()->GameSetSpace(1), 0);
    EXPECT_EQ(world.log.at(0), "ActorSetColFlag(5001,2)");
    EXPECT_EQ(world.log.at(1), "ActorSetColFlag(5031,2)");
    ExpectOnce({
        "SouSetVol(415,90)",
        "ClearLocationCache()",
        "LocSetDeAct(9604)",
    });
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCRed], 0.5f);
    EXPECT_FLOAT_EQ(dMag.Attenuation[0], 1.0f);
    // The panel's own record must follow the reset values too, and the empty ObjPreSetFX list
    // below shows that entering does not send it on to a light.
    EXPECT_FLOAT_EQ(space08::PanelRecord().colour2[1], 0.5f);
    EXPECT_FLOAT_EQ(space08::PanelRecord().range, 10.0f);
    EXPECT_TRUE(world.Calls("ObjPreSetFX").empty());
    // Without an argument only the collision and the music.
    world.log.clear();
    // The two forms also differ in their answer: 0 with an argument, 1 without. Four calls in all
    // means the tuning reset and the cache call are left out.
    EXPECT_EQ(driver.Space()->GameSetSpace(0), 1);
    EXPECT_EQ(world.log.size(), 4u);
}

}  // namespace

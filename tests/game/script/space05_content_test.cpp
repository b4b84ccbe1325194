// The set-up of space 5 on the recording world: what GameInit declares, in which order, the
// lights through the shared record, and what GameSetSpace does.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/script/05/aGameZone_05.h"
#include "game/script/aLightTuning.h"
#include "zone_driver.h"
#include "zone_rules_fixture.h"

namespace {

// The set-up has already run when a test body starts, so the tests only read what it left. They
// look at it in two ways: the log of call texts gives exact arguments and order, while the world's
// objects, places, colliders and variables give the final state. Use the log for order and the
// state for what later calls may have changed.
class Space05ContentTest : public ZoneRulesTest {
protected:
    Space05ContentTest() : ZoneRulesTest(new aGameZone_05, 5) {}

    // Calls whose text starts with the prefix.
    size_t Count(const std::string& prefix) const {
        // A match at position 0 is required. End the prefix with a comma or bracket:
        // "ObjAddAcc(513" would count the calls for 5131 and 5132 together.
        return std::count_if(world.log.begin(), world.log.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    std::vector<int> Ids(const std::string& name) const { return world.Ids(name); }
    // Gives the record held for one light alone, so values can be compared between lights although
    // the set-up fills them through one shared record.
    const aVisObjFXRecord& Light(int presentation) {
        const FakeWorld::Presentation& p = world.Find(55004)->presentations.at(presentation);
        EXPECT_EQ(p.effects.size(), 1u) << presentation;
        return p.effects.back();
    }
};

TEST_F(Space05ContentTest, DeclaresThirteenViewsAndTwentyFourPages) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 13u);
    EXPECT_EQ(world.Calls("AddPuz").size(), 24u);
    // 13 views and 24 pages make 37. The places are kept by id, so an id declared twice would
    // leave fewer entries than calls.
    EXPECT_EQ(world.locations.size(), 37u);
    struct Case {
        int id;
        const char* background;
        const char* camera;
    };
    // Views name a background and a camera, pages only a bitmap, and 50000, 59599 and 59999
    // neither.
    const Case cases[] = {
        {50009, "a05s00c01.eki", "a05s00c01"},           {50010, "a05s00c02.eki", "a05s00c02"},
        {50001, "a05s01c01.eki", "a05s01c01"},           {50005, "a05s01c05.eki", "a05s01c05"},
        {50008, "a05s02c03.eki", "a05s02c03"},           {50016, "a05s02c01light.eki", "a05s02c01light"},
        {50018, "a05s02c03light.eki", "a05s02c03light"}, {50000, "", ""},
        {59599, "", ""},                                 {59999, "", ""},
        {59600, "a05s00p01.bmp", ""},                    {59611, "a05s02p05.bmp", ""},
        {59633, "a05s02p06.bmp", ""},                    {59613, "a05s02p01l05.bmp", ""},
        {59615, "a05s02p03.bmp", ""},                    {59617, "a05s02p05l04.bmp", ""},
    };
    for (const Case& c : cases) {
        // This must come before the lookups below, because operator[] on a map would create a
        // missing place instead of reporting it.
        ASSERT_TRUE(world.locations.count(c.id)) << c.id;
        EXPECT_EQ(world.locations[c.id].background, c.background) << c.id;
        EXPECT_EQ(world.locations[c.id].camera, c.camera) << c.id;
    }
    // The numbering has gaps, so code must not assume that every id between two known places
    // exists.
    for (int missing : {50011, 50012, 50013, 50014, 50015, 59612, 59618}) EXPECT_FALSE(world.locations.count(missing)) << missing;
}

TEST_F(Space05ContentTest, EveryPlaceExistsBeforeTheFirstThingIsBoundToIt) {
    const std::vector<int> pages = Ids("AddPuz");
    // These three ids return as the bounds of ranges in later calls, such as
    // LocAddGloSed(50000,59999,10000).
    EXPECT_EQ(std::vector<int>(pages.begin(), pages.begin() + 3), (std::vector<int>{50000, 59599, 59999}));
    EXPECT_LT(world.IndexOf("AddPuz(59999"), world.IndexOf("SetColSpa(2)"));
    EXPECT_LT(world.IndexOf("SetColSpa(2)"), world.IndexOf("AddLoc("));
    // Taking the later of the two last calls covers views and pages in whatever order they are
    // mixed.
    const long lastPlace = std::max(world.LastIndexOf("AddLoc("), world.LastIndexOf("AddPuz("));
    EXPECT_LT(lastPlace, world.IndexOf("AddObj("));
    // The colliders go into collision space 2 after the objects and lights.
    EXPECT_LT(world.LastIndexOf("ObjPreSho(55004"), world.IndexOf("LocAddMovBox("));
    // The global things are bound after the early object 55007 and before the sequences.
    EXPECT_LT(world.LastIndexOf("ObjAddAcc(55007"), world.IndexOf("ObjPreAddLoc(5026,0,50000,59999,65535)"));
    EXPECT_LT(world.IndexOf("LocAddGloSed(50000,59999,10000)"), world.IndexOf("ActorAddWeiSeq("));
    // The short name matches the whole family of sequence calls, ActorSeqAddTurnTo,
    // ActorSeqAddAnimation and ActorSeqAddGoTo among them, so the last step of any kind must come
    // before the global call.
    EXPECT_LT(world.LastIndexOf("ActorSeqAdd"), world.IndexOf("LocAddGloBej(50000,59599,10000)"));
    EXPECT_LT(world.IndexOf("ObjPreAdd3D(55005"), world.IndexOf("LocAddGloAni(50000,59599,10000)"));
    EXPECT_LT(world.IndexOf("LocAddGloAni("), world.IndexOf("AddObj(55008"));
    // IndexOf gives -1 for a call that was not made, so this asks only for presence with these
    // exact arguments and leaves the place in the order open.
    EXPECT_TRUE(world.IndexOf("AccAddLoc(5010,0,10000,50000,59999)") >= 0);
    EXPECT_TRUE(world.IndexOf("LocAddGlo3D(50000,59599,10000)") >= 0);
}

// dMag and the record of light 0 are checked side by side. Range 50 and attenuation 0.01 agree,
// but the green 0.59 in dMag appears in no colour of the record, so the record is not a plain copy
// of the tuning values.
TEST_F(Space05ContentTest, TheTuningValuesAndTheWorkingLightComeFromTheFirstLight) {
    EXPECT_EQ(dMag.targetObject, 55004);
    EXPECT_EQ(dMag.targetPresentation, 0);
    EXPECT_FLOAT_EQ(dMag.x, -475.53f);
    EXPECT_FLOAT_EQ(dMag.z, -453.85f);
    EXPECT_FLOAT_EQ(dMag.Range, 50.0f);
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCLevel], 0.0f);
    EXPECT_FLOAT_EQ(dMag.ColorDiffuse[DCGreen], 0.59f);
    EXPECT_FLOAT_EQ(dMag.ColorAmbient[DCRed], 0.11f);
    EXPECT_FLOAT_EQ(dMag.Attenuation[1], 0.01f);
    const aVisObjFXRecord& work = Light(0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(work.colour1[k], 0.11f) << k;
        EXPECT_FLOAT_EQ(work.colour2[k], 0.0f) << k;
    }
    EXPECT_FLOAT_EQ(work.attenuation[1], 0.01f);
    EXPECT_FLOAT_EQ(work.range, 50.0f);
    EXPECT_TRUE(world.Shown(55004, 0));
    EXPECT_FLOAT_EQ(world.Find(55004)->presentations[0].pos[1], 129.45f);
    EXPECT_TRUE(world.IndexOf("ObjPreAddFX(55004,0,0,50000,59599,0)") >= 0);
}

// Presentation 0 is the working light and 1 to 17 are the zone's, 18 in all. A component that a
// light does not write keeps its last value in the shared record, so the order of the lights is
// part of the result: moving one can change those after it.
TEST_F(Space05ContentTest, ZoneLightsKeepWhatTheLightBeforeLeftInTheSharedRecord) {
    ASSERT_EQ(world.Find(55004)->presentations.size(), 18u);
    for (int p = 1; p <= 17; ++p) EXPECT_TRUE(world.Shown(55004, p)) << p;
    const aVisObjFXRecord& first = Light(1);
    EXPECT_FLOAT_EQ(first.colour1[3], 0.36f);
    EXPECT_FLOAT_EQ(first.attenuation[1], 0.029f);
    const aVisObjFXRecord& eight = Light(8);
    EXPECT_FLOAT_EQ(eight.colour1[0], 0.285f);
    EXPECT_FLOAT_EQ(eight.colour1[3], 0.25f);
    EXPECT_FLOAT_EQ(eight.colour2[3], 0.5f);
    EXPECT_FLOAT_EQ(Light(9).colour2[3], 0.63f);
    const aVisObjFXRecord& fifteen = Light(15);
    EXPECT_FLOAT_EQ(fifteen.colour2[1], 0.055f);
    EXPECT_FLOAT_EQ(fifteen.colour2[3], 0.168f);
    // The same 0.168 as in light 15, which is what a record not reset between the two leaves
    // behind.
    EXPECT_FLOAT_EQ(Light(16).colour2[3], 0.168f);
    EXPECT_FLOAT_EQ(Light(17).range, 315.0f);
    // Light 4 in three views of the main room, light 15 in none.
    EXPECT_TRUE(world.IndexOf("ObjPreAddFX(55004,4,0,50002,50002,0)") >= 0);
    EXPECT_TRUE(world.IndexOf("ObjPreAddLoc(55004,4,50003,0)") >= 0);
    EXPECT_TRUE(world.IndexOf("ObjPreAddLoc(55004,4,50005,0)") >= 0);
    // The range runs from 50009 to 50005. No view number is at least 50009 and at most 50005, so
    // the light is bound to no view.
    EXPECT_TRUE(world.IndexOf("ObjPreAddFX(55004,15,0,50009,50005,0)") >= 0);
    // One object carries all 18 lights as presentations, so it must be added once only.
    EXPECT_EQ(Count("AddObj(55004,"), 1u);
    // The spare light: colour 1 keeps the fourth component light 17 left; it is not shown.
    const FakeWorld::Presentation& spare = world.Find(55002)->presentations.at(0);
    ASSERT_EQ(spare.effects.size(), 1u);
    EXPECT_FLOAT_EQ(spare.effects[0].colour1[0], 1.5f);
    EXPECT_FLOAT_EQ(spare.effects[0].colour1[3], 0.02f);
    EXPECT_FLOAT_EQ(spare.effects[0].range, 1500.0f);
    EXPECT_FALSE(spare.shown);
}

// This test builds its own world instead of using the fixture, whose set-up has already run before
// the body could seed the record.
TEST(Space05Lights, TheFirstLightsKeepTheFourthAmbientComponentTheRecordHeldBefore) {
    FakeWorld world;
    // Must be set before Boot. The record is global and may hold values from an earlier test, so a
    // known 0.77 makes the result independent of test order. Lights 1 to 3 pass it on, and light 4
    // is the first to hold another value, 0.36.
    gSharedLightRecord.colour2[3] = 0.77f;
    ZoneDriver driver{nullptr, new aGameZone_05};
    driver.Boot(5, 0);
    for (int p = 1; p <= 3; ++p) EXPECT_FLOAT_EQ(world.Find(55004)->presentations[p].effects.at(0).colour2[3], 0.77f) << p;
    EXPECT_FLOAT_EQ(world.Find(55004)->presentations[4].effects.at(0).colour2[3], 0.36f);
}

TEST_F(Space05ContentTest, ThePanelIsBuiltHiddenWithOnlyItsFirstRowLive) {
    FakeWorld::Object* text = world.Find(55001);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->presentations.size(), 9u);
    EXPECT_EQ(text->presentations[0].visuals, (std::vector<std::string>{"AddTxt:>", "AddTxt:"}));
    EXPECT_TRUE(text->presentations[8].visuals.empty());
    EXPECT_TRUE(world.IndexOf("ObjPreAddTxt(55001,7,\">\",10,210,1000001,0,255,0,-1,-1,-1,65535,50000,59599)") >= 0);
    EXPECT_TRUE(world.IndexOf("ObjPreAddTxt(55001,0,\"\",50,500,1000001,0,0,0,255,255,255,65535,50000,59999)") >= 0);
    FakeWorld::Object* rows = world.Find(55003);
    ASSERT_EQ(rows->hotSpots.size(), 16u);
    // One loop checks both halves: spot 0 must be enabled and spots 1 to 15 must not.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(rows->hotSpots[k].enabled, k == 0) << k;
    for (int k = 0; k < 16; ++k) EXPECT_FALSE(world.Shown(55003, k)) << k;
    // Stops before presentation 8, which has no visuals.
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(world.Shown(55001, k)) << k;
    EXPECT_FALSE(world.Shown(55005, 0));
    // The same x as the first light, -475.53 in dMag, although this object starts hidden.
    EXPECT_FLOAT_EQ(world.Find(55005)->presentations[0].pos[0], -475.53f);
    EXPECT_TRUE(world.IndexOf("ObjPreAdd3D(55005,0,838860805,10000,50000,59599)") >= 0);
}

TEST_F(Space05ContentTest, ObjectsCarryTheirPresentationsAndHotSpots) {
    struct Case {
        int object, presentations, spots;
    };
    // Each row gives the object, its presentations and its hot spots. The two counts are
    // independent: 55007 has 20 spots and no presentation, 55036 four presentations and no spot.
    const Case counts[] = {{55007, 0, 20}, {55006, 0, 1}, {55009, 0, 1}, {55010, 1, 1}, {55011, 1, 1}, {55012, 2, 2},
                           {55023, 4, 4},  {55024, 3, 6}, {55025, 0, 2}, {55026, 3, 4}, {55027, 2, 0}, {55028, 2, 1},
                           {55031, 2, 0},  {55032, 0, 1}, {55033, 0, 2}, {55036, 4, 0}, {55040, 4, 0}, {55042, 2, 0},
                           {55021, 1, 0},  {55044, 1, 0}};
    for (const Case& c : counts) {
        FakeWorld::Object* o = world.Find(c.object);
        // Stops the test here, since the next lines read through the pointer.
        ASSERT_NE(o, nullptr) << c.object;
        EXPECT_EQ(o->presentations.size(), static_cast<size_t>(c.presentations)) << c.object;
        EXPECT_EQ(o->hotSpots.size(), static_cast<size_t>(c.spots)) << c.object;
    }
    FakeWorld::Object* spots = world.Find(55007);
    // Ten of the twenty spots start live. The loop checks the other ten as well, so a spot added
    // to or dropped from the live ones fails by its number.
    const std::set<int> live = {2, 3, 4, 13, 14, 15, 16, 17, 18, 19};
    for (int k = 0; k < 20; ++k) EXPECT_EQ(spots->hotSpots[k].enabled, live.count(k) == 1) << k;
    EXPECT_EQ(spots->hotSpots[19].param, 105);
    FakeWorld::Object* drawer = world.Find(55023);
    EXPECT_EQ(drawer->presentations[3].visuals,
              (std::vector<std::string>{"AddImg:a05s02p01l04.bmp", "AddImg:a05s02p01l09.bmp"}));
    EXPECT_TRUE(drawer->hotSpots[1].enabled);
    EXPECT_FALSE(drawer->hotSpots[2].enabled);
    EXPECT_EQ(drawer->hotSpots[3].param, 1);
    const FakeWorld::HotSpot& area = world.Find(55032)->hotSpots[0];
    // The four rectangle values are copied into a vector so that they compare, and print, as one.
    EXPECT_EQ(std::vector<int>(area.rect, area.rect + 4), (std::vector<int>{0, 0, 600, 800}));
    EXPECT_EQ(area.priority, 65535);
    EXPECT_EQ(world.Find(55024)->hotSpots[4].param, 2);
    EXPECT_FALSE(world.Find(55024)->hotSpots[5].enabled);
    EXPECT_EQ(world.Find(55028)->presentations[1].visuals, (std::vector<std::string>{"AddImg:a05s02p06_big.bmp"}));
    EXPECT_EQ(world.Find(55030)->presentations[1].visuals, (std::vector<std::string>{"AddImg:a05s02p06l02_big.bmp"}));
    EXPECT_TRUE(world.IndexOf("ObjAccSetKey(55006,0,-2)") >= 0);
    EXPECT_TRUE(world.IndexOf("ObjPreAdd3D(55022,0,838860847,10000,50017,50017)") >= 0);
    // Hot spots on the global items: the knife's ten on both drawer pages, the tape's, the pie's.
    EXPECT_EQ(Count("ObjAddAcc(5131,"), 10u);
    EXPECT_TRUE(world.IndexOf("ObjAddAcc(5131,1069547520,250,153,330,178,0,10,0,0,10001,59613,59613)") >= 0);
    EXPECT_EQ(Count("ObjAddAcc(5132,"), 2u);
    EXPECT_EQ(Count("ObjAddAcc(5150,"), 2u);
    EXPECT_TRUE(world.IndexOf("ObjAddAcc(5055,1069547520,699,223,772,292,0,10,0,0,10000,59602,59602)") >= 0);
    // Nothing of the space is shown but the lights.
    for (int object : {55008, 55010, 55011, 55012, 55019, 55027, 55036, 55040, 55042, 55044})
        EXPECT_FALSE(world.Shown(object, 0)) << object;
}

TEST_F(Space05ContentTest, CollidersStartAsTheRoomsNeedThem) {
    size_t made = 0;
    // Boxes, spheres and move boxes are made by five different calls, and the total needs all of
    // them.
    for (const char* kind : {"AddAccBox", "LocAddAccBox", "AddAccSph", "LocAddAccSph", "LocAddMovBox"})
        made += world.Calls(kind).size();
    EXPECT_EQ(made, 48u);
    const std::set<int> off = {50009, 50010, 50037, 50011, 50014, 50018, 50020, 50021, 50022, 50023, 50044, 50045};
    // The map holds only colliders that the set-up switched, not all 48. An id outside the set
    // must be on, and the size check below then allows just one such id: 12 off and 50019 make 13.
    for (const auto& [id, on] : world.colliders) EXPECT_EQ(on, off.count(id) == 0) << id;
    EXPECT_EQ(world.colliders.size(), off.size() + 1);  // 50019 is switched off and on again
    EXPECT_TRUE(world.colliders.at(50019));
    EXPECT_TRUE(world.IndexOf("LocAddMovBox(50007,50009,-440.21,141.81,-423.42,1,19,77,61)") >= 0);
    EXPECT_TRUE(world.IndexOf("MovAddDat(50007,5001,50010)") >= 0);
    EXPECT_TRUE(world.IndexOf("LocAddAccSph(50043,50009,8,1,-363.14,155,-399.5,4)") >= 0);
    EXPECT_TRUE(world.IndexOf("AccAddLoc(50043,50001)") >= 0);
    EXPECT_TRUE(world.IndexOf("LocAddAccBox(50019,50006,7,2,-412.86,153,-454.32,11,19,8,0)") >= 0);
    EXPECT_TRUE(world.IndexOf("AccAddLoc(50019,50016)") >= 0);
    EXPECT_TRUE(world.IndexOf("AccAddLookAtPoint(50013,-337,161,-450)") >= 0);
    EXPECT_TRUE(world.IndexOf("AddAccSph(50024,17,2,-458.64,143.22,-469.29,1)") >= 0);
    EXPECT_TRUE(world.IndexOf("AddAccBox(50046,1,2,-360.3,151,-430.26,19,16,4,0)") >= 0);
    // 44 AccAddDat and 4 MovAddDat calls add up to the 48 colliders made, so a new collider
    // without its data call would upset these numbers.
    EXPECT_EQ(world.Calls("AccAddDat").size(), 44u);
    EXPECT_EQ(world.Calls("MovAddDat").size(), 4u);
}

TEST_F(Space05ContentTest, SoundsVariablesSequencesAndTheAgent) {
    // The list is in order of declaration, not of id: 50005 comes before 50003, and 50016 before
    // 50012. A new sound belongs at its place in the set-up, not at its sorted place.
    EXPECT_EQ(Ids("SouAdd"), (std::vector<int>{50001, 50002, 50005, 50003, 50006, 50007, 50008, 50009, 50010, 50011,
                                               50016, 50012, 50013, 50014, 50015}));
    EXPECT_TRUE(world.IndexOf("SouAdd(50016,\"a05_sub_01.mp3\",5,2,2,9)") >= 0);
    EXPECT_TRUE(world.IndexOf("SouAdd(50012,\"A05_DoorClosed.wav\",3,2,2,2)") >= 0);
    EXPECT_EQ(Ids("SouSetVol"), (std::vector<int>{50013, 50014, 50015}));
    EXPECT_EQ(world.Calls("AddSouLoc").size(), 34u);
    EXPECT_TRUE(world.IndexOf("AddSouLoc(59601,198,2,100,0,0,0,0)") >= 0);
    EXPECT_TRUE(world.IndexOf("AddSouLoc(59633,421,2,89,0,0,0,0)") >= 0);
    // Page 59612 is not declared, so no sound may be bound to it.
    EXPECT_EQ(world.IndexOf("AddSouLoc(59612"), -1);

    // 50002 to 50043 are 42 ids, which equals the count of VarDefByte calls below, so each is
    // defined once. All start at 0.
    for (int id = 50002; id <= 50043; ++id) {
        ASSERT_TRUE(world.variables.count(id)) << id;
        EXPECT_EQ(world.variables[id].type, 1) << id;
        EXPECT_EQ(world.variables[id].value, 0) << id;
    }
    // 50001, the step of the door chains, has a type of its own and lies outside the run of bytes.
    EXPECT_EQ(world.variables.at(50001).type, 4);
    EXPECT_EQ(world.Calls("VarDefByte").size(), 42u);
    EXPECT_EQ(world.Calls("VarDefByte").front(), "VarDefByte(50003,0)");
    EXPECT_TRUE(world.IndexOf("VarDefVec(50045,-365.5,157,-421.6)") >= 0);

    EXPECT_EQ(world.Calls("ActorAddWeiSeq").size(), 30u);
    EXPECT_TRUE(world.IndexOf("ActorSeqAddTurnTo(5001,5000,-366,155,-400.5,2)") >= 0);
    EXPECT_TRUE(world.IndexOf("ActorSeqAddAnimation(5001,5001,0,822083658,0,0)") >= 0);
    // The three parts of sequence 5097 must stand next to each other in the log: walk, turn,
    // animation.
    const long walk = world.IndexOf("ActorSeqAddGoTo(5001,5097,-405,144,-460,1,0)");
    // Guards the two lines below: with -1 for a missing walk, walk + 1 would quietly read the
    // first entry of the log.
    EXPECT_GE(walk, 0);
    EXPECT_EQ(world.log[walk + 1], "ActorSeqAddTurn(5001,5097,0,0)");
    EXPECT_EQ(world.log[walk + 2], "ActorSeqAddAnimation(5001,5097,0,822083676,0,2)");
    EXPECT_TRUE(world.IndexOf("ActorSeqAddGoTo(5001,5099,-400,144,-460,1,2)") >= 0);

    EXPECT_TRUE(world.IndexOf("AddWaypoints(0,\".\\data\\05\\Tolvo1.WYP\")") >= 0);
    // The waypoints must be set by the time the agent is added.
    EXPECT_LT(world.IndexOf("SetWaypoints(0)"), world.IndexOf("AddAgent(5001)"));
    EXPECT_TRUE(world.IndexOf("ActorSetColFlag(5001,2)") >= 0);
}

// The id 50001 belongs to a real view and sound, and still each table answers with an empty
// string. A null pointer would fail, since EXPECT_STREQ does not treat null as empty.
TEST_F(Space05ContentTest, TheNameTablesAreEmpty) {
    aZone* zone = driver.Space();
    for (int id : {50000, 50001}) {
        EXPECT_STREQ(zone->GetImageName(id), "") << id;
        EXPECT_STREQ(zone->Get3DName(id), "") << id;
        EXPECT_STREQ(zone->GetSoundName(id), "") << id;
        EXPECT_STREQ(zone->GetAniName(id), "") << id;
    }
}

}  // namespace

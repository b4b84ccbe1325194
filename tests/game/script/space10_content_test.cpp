// The set-up of space 10 on the recording world: what GameInit declares and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/script/10/aGameZone_10.h"
#include "game/script/aLightTuning.h"
#include "location_cases.h"
#include "zone_driver.h"

namespace {

// Boots the space before each test and checks what the set-up declared, without playing any rule.
// Two views of the result are used: the log of calls, for order, exact arguments and repeated
// declarations, and the recorded objects, colliders, sounds and variables, for the state that is
// left. Order matters because calls that cover a range of locations can reach only those already
// declared. The totals guard against additions and losses that the sample rows would miss.
class Space10ContentTest : public ::testing::Test {
protected:
    void SetUp() override { driver.Boot(10, 0); }

    std::vector<int> Ids(const std::string& name) const { return world.Ids(name); }
    // Gives the position of the first match in the log, negative if there is none. Callers may
    // pass just the start of a call, such as its name and first id.
    long At(const std::string& call) const { return world.IndexOf(call); }
    // Asks only that each call was made; the order in the list is not checked. The order tests
    // compare positions themselves.
    void ExpectCalls(std::initializer_list<const char*> calls) const {
        for (const char* c : calls) EXPECT_GE(At(c), 0) << c;
    }

    // The world is declared ahead of the driver, so it is built before it and destroyed after it.
    FakeWorld world;
    ZoneDriver driver{nullptr, new aGameZone_10};
};

TEST_F(Space10ContentTest, DeclaresTheThirtySixLocationsAndTheFortyEightPages) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 36u);
    EXPECT_EQ(world.Calls("AddPuz").size(), 48u);
    // 36 locations and 48 pages make 84 entries, so no id is used twice between the two kinds.
    EXPECT_EQ(world.locations.size(), 84u);
    ExpectLocations(world, {
        {100001, 1, "a10s00c01.eki", "a10s00c01"},       {100105, 1, "a10s01c04l01.eki", "a10s01c04l01"},
        {100109, 1, "a10s01c05.eki", "a10s01c05"},       {100106, 1, "a10s01c06.eki", "a10s01c06"},
        {100209, 1, "a10s02c09.eki", "a10s02c09"},       {100701, 1, "a10s02p02.eki", "a10s02p02"},
        {100504, 1, "a10s05c01l02.eki", "a10s05c01"},    {100000, 1, "", ""},
        {109900, 1, "", ""},                             {109601, 1, "a10s02p01.eki", ""},
        {109609, 1, "a10s02p09.bmp", ""},                {109617, 1, "a10s02p10.bmp", ""},
        {109642, 1, "a10s02p05l06.bmp", ""},             {109905, 2, "", ""},
        {109904, 2, "", ""},                             {109637, 1, "a10s01p07.bmp", ""},
        {109626, 1, "a10s01p06.bmp", ""},                {109638, 1, "a10s03c07.eki", ""},
    }, {100206, 100306, 100503, 109616, 109602});
    ExpectCalls({"AddPuz(109903,\"\",2,0,0,800,600,65535)", "AddPuz(109910,\"\",2,0,0,800,600,10000)"});
}

TEST_F(Space10ContentTest, BuildsInOrderSoThatEveryRangeFindsItsLocations) {
    const std::vector<int> pages = Ids("AddPuz");
    // The first pages declared include 100000, 109599 and 109900, the ends of the ranges used
    // further down, so they exist before any range call names them.
    EXPECT_EQ(std::vector<int>(pages.begin(), pages.begin() + 4), (std::vector<int>{100000, 109599, 109900, 109601}));
    EXPECT_LT(At("AddPuz(109900"), At("SetColSpa(2)"));
    EXPECT_LT(At("SetColSpa(2)"), At("AddLoc(100001"));
    EXPECT_LT(At("AddLoc(100504"), At("AddPuz(109601"));
    // Whichever kind was declared last sets the bound; the range calls below have to come after
    // both.
    const long lastPlace = std::max(world.LastIndexOf("AddLoc("), world.LastIndexOf("AddPuz("));
    const char* later[] = {"ObjPreAddFX(105018,0,0,100000,109599,0)", "AccAddLoc(5010,0,10000,100000,109900)",
                           "LocAddGloSed(100000,109900,65555)",       "LocAddGloBej(100000,109599,10000)",
                           "ObjPreAddLoc(5001,0,100000,109900,10000)", "LocAddGlo3D(100000,109599,10000)",
                           "LocAddGloAni(100000,109900,10000)",       "ObjPreAddLoc(5026,0,100000,109900,65535)"};
    long previous = lastPlace;
    for (const char* c : later) {
        const long i = At(c);
        EXPECT_GT(i, previous) << c;
        // Each call becomes the bound for the next, so the list is checked as one rising order and
        // not merely as coming after the last location.
        previous = i;
    }
    // Objects, sequences, props, colliders (the lens among them), lights, lines, sounds, variables.
    const std::vector<std::string> marks = {"AddObj(105015", "AddObj(105014", "AddObj(105017", "AddObj(105016",
                                            "AddObj(105020", "AddObj(105025", "AddObj(105022", "AddObj(100036",
                                            "ActorAddWeiSeq(5031,10240)", "AddObj(100049", "AddObj(105019",
                                            "LocAddMovBox(100004", "AddAccBox(100242", "AddObj(105027",
                                            "LocAddAccBox(100021", "AddAccBox(100979", "ObjPreAddFX(105018,1,",
                                            "AddObj(105026", "SouAdd(100002", "AddSouLoc(", "VarDefByte(100001,"};
    // Neighbouring pairs are enough, because order carries over from pair to pair.
    for (size_t k = 1; k < marks.size(); ++k) EXPECT_LT(At(marks[k - 1]), At(marks[k])) << marks[k];
    EXPECT_EQ(world.log[world.LastIndexOf("VarDef")], "VarDefByte(100095,0)");
    // Variables are defined after the last actor has been given its locations, which makes them
    // the end of the set-up.
    EXPECT_GT(world.LastIndexOf("VarDef"), world.LastIndexOf("ObjPreAddLoc(5026"));
}

TEST_F(Space10ContentTest, MakesEveryObjectWithItsIndexAsTheFirstParameterOfItsHotSpots) {
    std::set<int> expected;
    // The expected ids are 100001 to 100050 without 100009, and 105014 to 105027: 49 + 14 = 63
    // objects. Comparing sets catches an extra object as well as a missing one.
    for (int id = 100001; id <= 100050; ++id)
        if (id != 100009) expected.insert(id);
    for (int id = 105014; id <= 105027; ++id) expected.insert(id);
    std::set<int> made;
    for (const auto& [id, o] : world.objects) made.insert(id);
    EXPECT_EQ(made, expected);
    for (const auto& [id, o] : world.objects)
        for (size_t h = 0; h < o.hotSpots.size(); ++h)
            if (id != 105017) {
                // A hot spot's first parameter equals its place in the object's list, so a spot
                // can be found by the index it reports. Object 105017 numbers its spots
                // differently and is left out.
                EXPECT_EQ(o.hotSpots[h].param, static_cast<int>(h)) << id;
            }
    struct Case {
        int id, flag, presentations, spots;
    };
    // A count here is one more than the highest index: 100042 has 24 presentations, numbered 0 to
    // 23.
    const Case cases[] = {{100001, 1, 6, 8},  {100046, 1, 9, 8},  {100048, 1, 8, 8},  {100016, 0, 8, 0},
                          {100004, 0, 5, 0},  {100006, 0, 7, 0},  {100008, 5, 1, 2},  {100042, 5, 24, 1},
                          {100040, 5, 24, 1}, {100038, 1, 5, 0},  {100037, 1, 7, 0},  {100035, 1, 4, 0},
                          {105027, 0, 7, 3},  {105017, 1, 16, 16}, {105014, 0, 8, 0}, {105016, 0, 14, 0},
                          {105024, 0, 9, 0},  {100013, 1, 3, 4},  {105020, 1, 0, 1},  {100043, 1, 3, 0}};
    for (const Case& c : cases) {
        const FakeWorld::Object& o = world.objects.at(c.id);
        EXPECT_EQ(o.flag, c.flag) << c.id;
        EXPECT_EQ(o.presentations.size(), static_cast<size_t>(c.presentations)) << c.id;
        EXPECT_EQ(o.hotSpots.size(), static_cast<size_t>(c.spots)) << c.id;
    }
    // The workbench shows frame k of four sequences in presentation k.
    EXPECT_EQ(world.objects.at(100046).presentations[8].visuals,
              (std::vector<std::string>{"AddImg:a10s05c03s01.0008.eki", "AddImg:a10s05c01s01.0008.eki",
                                        "AddImg:a10s01c01s01.0008.eki", "AddImg:a10s00c04s02.0008.eki"}));
    // File numbers do not follow the presentation index in the same way for all objects:
    // presentation 7 of 100048 loads frame 0007, while presentation 23 of 100042 loads 0024. An
    // object on a single page names that page as both ends of its range.
    ExpectCalls({
        "ObjAddAcc(105020,1069547520,0,530,799,599,1,8,0,0,65536,109599,109900)", "ObjAccSetKey(105020,0,-2)",
        "ObjAddAcc(105025,1069547520,0,0,800,600,1,1,0,0,10000,109599,109999)",
        "ObjAddAcc(100046,1069547520,315,75,475,215,1,6,3,0,10000,109633,109633)",
        "ObjPreAddImg(100048,7,\"a10s01p07s01.0007.bmp\",9,251,0,10000,109637,109637)",
        "ObjPreAddImg(100003,0,\"a10s02p10l03.tga\",4,0,0,65535,109905,109905)",
        "ObjPreAddImg(100042,23,\"a10s02p03s01.0024.bmp\",9,517,309,10000,109603,109603)",
        "ObjPreAddAni(100005,1,100008,\"a10s04p02s02\",1,394,236,10001,9,10,35,5,1,109611,109611)",
        "ObjPreAddAni(100007,1,100006,\"a10s04p02s04_coin\",1,536,258,10001,9,4,12.5,6,1,109611,109611)",
        "ObjPreAddAni(100039,1,100015,\"a10s02c05s01_left\",7,4,181,10001,9,14,12.5,10,1,100205,100205)",
        "ObjAddAcc(100013,1069547520,0,530,799,599,0,8,2,0,10001,109641,109642)",
        "ObjPreAddImg(105027,2,\"a10s03c07_big.bmp\",9,801,601,0,109638,109638)",
        "ObjPreAdd3D(100049,0,838860819,10000,100000,109599)", "ObjPreSetPos(100050,0,1043,150,185)",
        "ObjPreAdd3D(105019,0,838860805,10000,100000,109599)",
        "ObjPreAddTxt(105015,0,\"\",50,500,1000001,0,0,0,255,255,255,65535,100000,109900)",
        "ObjPreAddTxt(105016,13,\">\",10,270,1000001,255,0,255,-1,-1,-1,65535,100000,109599)",
        "ObjAddAcc(105017,1069547520,100,490,200,520,0,2,0,0,10000,100000,109599)",
        "ObjPreAddImg(105017,15,\"print.tga\",4,600,530,10000,100000,109599)",
    });
}

TEST_F(Space10ContentTest, ShowsOnlyTheLightsAndTwoPresentationsAtTheStart) {
    for (auto& [id, o] : world.objects) {
        // These two hold the lights, which are shown from the start and are checked after the
        // loop.
        if (id == 105018 || id == 105026) continue;
        for (size_t p = 0; p < o.presentations.size(); ++p) {
            // Everything else begins hidden except these two. A presentation added to the set-up
            // and left visible would fail here.
            const bool atOnce = (id == 100019 && p == 1) || (id == 100035 && p == 3);
            EXPECT_EQ(o.presentations[p].shown, atOnce) << id << " " << p;
        }
    }
    for (const FakeWorld::Presentation& p : world.objects.at(105018).presentations) EXPECT_TRUE(p.shown);
    EXPECT_TRUE(world.Shown(105026, 0));
    EXPECT_TRUE(world.HotSpotOn(100001, 0));
    // Spot 7 starts off while spot 0 is on; opening the purse with its variables set turns this
    // round.
    EXPECT_FALSE(world.HotSpotOn(100001, 7));
    EXPECT_FALSE(world.HotSpotOn(105017, 3));
}

TEST_F(Space10ContentTest, PlacesTheHundredAndFourteenColliders) {
    std::vector<int> all;
    // Colliders come from five different calls, so all five are gathered before counting.
    for (const char* op : {"AddAccBox", "LocAddAccBox", "AddAccSph", "LocAddAccSph", "LocAddMovBox"})
        for (int id : Ids(op)) all.push_back(id);
    EXPECT_EQ(all.size(), 114u);
    // The set has the same size as the list, so no id is declared twice, not even through two
    // different calls.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 114u);
    EXPECT_EQ(Ids("LocAddMovBox"), (std::vector<int>{100004, 100003, 100302}));
    std::set<int> off;
    for (const auto& [id, on] : world.colliders)
        if (!on) off.insert(id);
    // These wait for the story: 100901 is turned on when sequence 10043 opens the purse door, and
    // 100978 on the way to location 100205.
    EXPECT_EQ(off, (std::set<int>{100901, 100976, 100978}));
    ExpectCalls({"LocAddMovBox(100004,100208,1221.68,183.32,70.54,0,19,10,0)", "MovAddDat(100004,5001,100207)",
                 "MovAddDat(100302,5001,100207)", "AddAccBox(100013,3,2,664.67,132,-119,2,30,77,-4)",
                 "LocAddAccSph(100315,100304,3,2,1194.79,302.6,90.17,12)", "AddAccSph(100316,3,2,1187.26,150,104.03,12)",
                 "LocAddAccBox(100960,100004,3,2,1191.77,149.96,270.57,15,20,15,0)",
                 "AccAddLookAtPoint(100909,1301.33,170.9,7.05)", "AccAddLookAtPoint(100244,1091,155,-17)",
                 "AccAddLookAtPoint(100957,1056.29,149.96,271.32)", "AddAccBox(100974,8,1,1284,155,-42,5.7,20,5.7,19)"});
    // Solid blockers without user data, every other collider for the player.
    for (int id : {100023, 100984, 100971, 100979}) EXPECT_LT(At("AccAddDat(" + std::to_string(id) + ","), 0) << id;
    // Of the 114 colliders 13 have no user data, which leaves 101 calls, with the movable ones
    // counted through their own call.
    EXPECT_EQ(world.Calls("AccAddDat").size() + world.Calls("MovAddDat").size(), 114u - 13u);
    // The lens object is made between two groups of colliders, one placed before it and the other
    // after.
    EXPECT_LT(At("AccAddDat(100242,"), At("AddObj(105027"));
    EXPECT_GT(At("LocAddAccBox(100021,"), At("AddObj(105027"));
    // The collider is turned off in the very next call, so it is never left on during the rest of
    // the set-up.
    EXPECT_EQ(At("AccSetOff(100901)"), At("AccAddLookAtPoint(100901,") + 1);
}

TEST_F(Space10ContentTest, WritesEveryLightThroughOneRecord) {
    const FakeWorld::Object& light = world.objects.at(105018);
    // The test stops here if the count is wrong, because the rows below index up to presentation
    // 25.
    ASSERT_EQ(light.presentations.size(), 26u);
    struct Case {
        int presentation;
        float colour1[4], colour2[4], attenuation[3], range;
    };
    const Case cases[] = {
        {1, {0.02f, 0.02f, 0.02f, 0.02f}, {0.35f, 0.35f, 0.35f, 0.35f}, {1, 0, 0}, 400},
        {2, {0.09f, 0.09f, 0.09f, 0.09f}, {0.17f, 0.15f, 0.16f, 0.35f}, {1, 0.01f, 0}, 88},
        {4, {0.04f, 0.03f, 0.03f, 0.4f}, {0.25f, 0.24f, 0.24f, 0.35f}, {1, 0.001f, 0}, 300},
        {14, {0.14f, 0.14f, 0.14f, 0.14f}, {0.35f, 0.32f, 0.3f, 0.69f}, {0.56f, 0.022f, 0.0066f}, 60},
        {25, {0.12f, 0.11f, 0.11f, 0.1f}, {0.28f, 0.25f, 0.24f, 0.35f}, {1, 0.01f, 0.012f}, 22},
    };
    for (const Case& c : cases) {
        // The lists are checked for exactly one effect before element 0 is read.
        ASSERT_EQ(light.presentations[c.presentation].effects.size(), 1u) << c.presentation;
        const aVisObjFXRecord& r = light.presentations[c.presentation].effects[0];
        for (int k = 0; k < 4; ++k) {
            // The presentations keep different values although one shared record was used to write
            // them, so each must hold its own copy and not a view of the record.
            EXPECT_FLOAT_EQ(r.colour1[k], c.colour1[k]) << c.presentation << " " << k;
            EXPECT_FLOAT_EQ(r.colour2[k], c.colour2[k]) << c.presentation << " " << k;
        }
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(r.attenuation[k], c.attenuation[k]) << c.presentation;
        EXPECT_FLOAT_EQ(r.range, c.range) << c.presentation;
    }
    EXPECT_FLOAT_EQ(light.presentations[0].effects[0].range, 22.0f);
    EXPECT_FLOAT_EQ(light.presentations[0].pos[0], 1092.0f);
    EXPECT_FLOAT_EQ(light.presentations[19].pos[0], 1285.0f);
    ExpectCalls({"ObjPreAddFX(105018,4,0,100201,100205,0)", "ObjPreAddLoc(105018,4,100207,100209,0)",
                 "ObjPreAddFX(105018,15,0,100209,100209,0)", "ObjPreAddLoc(105018,15,100201,0)",
                 "ObjPreAddLoc(105018,22,100504,0)", "ObjPreAddFX(105018,25,0,100701,100701,0)",
                 "ObjPreAddFX(105026,0,0,100008,100008,0)"});
    // All 26 lights belong to one object, which is therefore added only once.
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), std::string("AddObj(105018,0)")), 1);
    const aVisObjFXRecord& view = world.objects.at(105026).presentations[0].effects.at(0);
    EXPECT_FLOAT_EQ(view.colour2[3], 0.55f);
    EXPECT_FLOAT_EQ(view.colour1[0], 0.0f);
    EXPECT_FLOAT_EQ(view.range, -1.0f);
    // The shared record is left aimed at the first light, with the same range of 22 that
    // presentation 0 holds. Code that uses the record after set-up starts from these values.
    EXPECT_EQ(dMag.targetObject, 105018);
    EXPECT_EQ(dMag.targetPresentation, 0);
    EXPECT_FLOAT_EQ(dMag.Range, 22.0f);
    EXPECT_FLOAT_EQ(dMag.z, -17.0f);
}

TEST_F(Space10ContentTest, AddsTheVoiceLinesAndTheLocationSounds) {
    EXPECT_EQ(world.sounds.size(), 61u);
    // From 100832 on the file number is the id less 99875: 100832 gives 957, 100835 gives 960 and
    // 100842 gives 967.
    const std::map<int, std::string> samples = {{100002, "E05_Jos_001.wav"}, {100017, "E07_Jac_004.wav"},
                                                {100022, "E07_Jac_1001.wav"}, {100801, "A10_Sub_01.wav"},
                                                {100810, "A10_Sub_10.wav"},  {100818, "A03_Sub_08.wav"},
                                                {100819, "A10_Sub_901.wav"}, {100832, "A10_Sub_957.wav"},
                                                {100835, "A10_Sub_960.wav"}, {100842, "A10_Sub_967.wav"}};
    for (const auto& [id, file] : samples) EXPECT_EQ(world.sounds[id], file) << id;
    // The two ids are skipped, and with them the numbers 958 and 959, so the later lines keep the
    // same distance between id and file.
    EXPECT_FALSE(world.sounds.count(100833));
    EXPECT_FALSE(world.sounds.count(100834));
    EXPECT_GE(At("SouAdd(100017,\"E07_Jac_004.wav\",5,2,2,9)"), 0);

    // Collects a location's sounds in the order they were added and keeps repeats. The comma in
    // the prefix ends the id, so a longer number that begins the same way cannot match.
    auto itemsOf = [&](int location) {
        std::vector<std::string> items;
        const std::string prefix = "AddSouLoc(" + std::to_string(location) + ",";
        for (const std::string& c : world.Calls("AddSouLoc"))
            if (c.rfind(prefix, 0) == 0) items.push_back(c.substr(prefix.size()));
        return items;
    };
    // Sound 437 is really added twice for this page, and a set would hide that.
    EXPECT_EQ(itemsOf(109613), (std::vector<std::string>{"418,2,100,0,0,0,0)", "437,2,0,0,0,0,0)", "437,2,0,0,0,0,0)",
                                                         "438,2,0,0,0,0,0)"}));
    EXPECT_EQ(itemsOf(100301), (std::vector<std::string>{"440,2,100,0,0,0,0)", "418,2,0,0,0,0,0)"}));
    EXPECT_EQ(itemsOf(100004), (std::vector<std::string>{"198,2,90,0,0,0,0)", "437,2,0,0,0,0,0)", "438,2,0,0,0,0,0)"}));
    EXPECT_EQ(itemsOf(109621).size(), 3u);
    EXPECT_TRUE(itemsOf(100206).empty());
}

TEST_F(Space10ContentTest, DefinesTheStoryVariablesWithTheirStartValues) {
    // The ids run from 100001 to 100105 with 100098 left out, which makes 104 variables of type 1.
    for (int id = 100001; id <= 100105; ++id) {
        if (id == 100098) {
            EXPECT_FALSE(world.variables.count(id));
            continue;
        }
        // The test stops on a missing id before the lookups below, which could otherwise add an
        // empty entry and report a misleading type.
        ASSERT_TRUE(world.variables.count(id)) << id;
        EXPECT_EQ(world.variables[id].type, 1) << id;
        // 100089, 100090 and 100091 start at 99 and the others at 0.
        EXPECT_EQ(world.variables[id].value, id >= 100089 && id <= 100091 ? 99 : 0) << id;
    }
    for (int id = 100203; id <= 100210; ++id) {
        EXPECT_EQ(world.variables[id].type, 2) << id;
        // 100203 and 100204 start with location 100401, and the rest of this group with 0.
        EXPECT_EQ(world.variables[id].value, id <= 100204 ? 100401 : 0) << id;
    }
    EXPECT_EQ(world.variables[100211].type, 5);
    EXPECT_EQ(world.Calls("VarDefByte").size(), 105u);  // 104 bytes and a second, refused 100093
    const std::vector<int> bytes = Ids("VarDefByte");
    // The definitions do not run in numerical order: the 28th call defines 100049 and the 35th
    // defines 100045. The double words likewise begin with 100204 and not 100203.
    EXPECT_EQ(bytes[27], 100049);
    EXPECT_EQ(bytes[34], 100045);
    EXPECT_EQ(Ids("VarDefDwrd").front(), 100204);
}

TEST_F(Space10ContentTest, PreparesTheActorSequences) {
    EXPECT_EQ(world.Calls("ActorAddWeiSeq").front(), "ActorAddWeiSeq(5031,10240)");
    // Declaring one sequence several times is expected here, so a plain count of the calls would
    // be higher than the number of sequences.
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), std::string("ActorAddWeiSeq(5001,10083)")), 3);
    // Three nearly equal steps follow one another, and only the last argument of the third
    // differs, 2 instead of 1.
    const std::vector<std::string> kneel = {"ActorSeqAddAnimation(5031,10240,0,822083670,0,1)",
                                            "ActorSeqAddAnimation(5031,10240,0,822083670,0,1)",
                                            "ActorSeqAddAnimation(5031,10240,0,822083670,0,2)"};
    const long first = At(kneel[0]);
    // The index is used to step into the log right below, so a missing call has to end the test
    // first.
    ASSERT_GE(first, 0);
    EXPECT_EQ(std::vector<std::string>(world.log.begin() + first, world.log.begin() + first + 3), kneel);
    ExpectCalls({"ActorSeqAddGoTo(5031,10216,1178.2,221.3,121.9,2,2)", "ActorSeqAddGoTo(5031,10216,1201.2,177.3,120.9,2,1)",
                 "ActorSeqAddGoTo(5029,10500,1238.4,149.2,256,1,2)", "ActorSeqAddTurn(5029,10500,90,1)",
                 "ActorSeqAddGoTo(5001,10043,1085,160,-2.4,6,2)", "ActorSeqAddGoTo(5001,10053,1094,150.2,-2.4,6,1)",
                 "ActorSeqAddTurnTo(5001,10070,1089,150,115,1)", "ActorSeqAddTurn(5028,22,54.3,2)",
                 "ActorSeqAddGoTo(5001,10401,1000,150,149,2,2)"});
    std::set<std::pair<int, int>> sequences;
    for (const std::string& c : world.Calls("ActorAddWeiSeq")) {
        const size_t comma = c.find(',');
        // A sequence is known by actor and number together, since the number alone does not say
        // whose it is. The conversion reads the digits after the comma and stops at the next
        // character that is not one.
        sequences.insert({FirstArg(c), std::stoi(c.substr(comma + 1))});
    }
    // The set drops the repeated declarations, which leaves 102 different sequences.
    EXPECT_EQ(sequences.size(), 102u);
}

TEST_F(Space10ContentTest, NamesNothingThroughItsNameTables) {
    aZone* zone = driver.Space();
    // Ids that exist as locations or objects are tried along with one below the range. The answer
    // must be an empty string and not null, as a null pointer would fail this comparison.
    for (int id : {100000, 100001, 100002, 99999}) {
        EXPECT_STREQ(zone->GetImageName(id), "") << id;
        EXPECT_STREQ(zone->Get3DName(id), "") << id;
        EXPECT_STREQ(zone->GetSoundName(id), "") << id;
        EXPECT_STREQ(zone->GetAniName(id), "") << id;
    }
}

}  // namespace

// The set-up of space 1 on the recording world: what GameInit declares, in which order, and
// what GameSetSpace does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/engine/application/aGame.h"
#include "game/script/01/aGameZone_01.h"
#include "location_cases.h"
#include "zone_driver.h"

namespace {

// Each test gets a new fixture, and SetUp boots the zone before the test body runs. The log that a
// test reads therefore already holds the whole set-up, and the tests of this fixture only inspect
// what was recorded.
class Space01ContentTest : public ::testing::Test {
protected:
    void SetUp() override { driver.Boot(1, 0); }

    std::vector<int> Ids(const std::string& name) const { return world.Ids(name); }

    FakeWorld world;
    // Members are constructed in order of declaration, so the recording world exists before the
    // zone is made and outlives the driver. Keep the world above the driver, or the zone would be
    // constructed without it.
    ZoneDriver driver{nullptr, new aGameZone_01};
};

TEST_F(Space01ContentTest, DeclaresTheSeventyTwoViewsAndTheHundredAndNinePages) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 72u);
    EXPECT_EQ(world.Calls("AddPuz").size(), 109u);
    // 72 views and 109 pages make 181, so the two kinds together account for the whole table of
    // locations. Adding a view or a page means changing its own count and this sum.
    EXPECT_EQ(world.locations.size(), 181u);

    ExpectLocations(world, {
        {10101, 1, "a01s01c01.eki", "a01s01c01"},     {10110, 1, "a01s01c10.eki", "a01s01c10"},
        {12001, 1, "a01s02c02.eki", "a01s02c02"},     {10807, 1, "a01s08c05l01.eki", "a01s08c05"},
        {10805, 1, "a01s08c05.eki", "a01s08c05"},     {10903, 1, "a01s09c04.eki", "a01s09c04"},
        {11207, 1, "a01s12c07.eki", "a01s12c07"},     {10000, 1, "", ""},
        {19999, 1, "", ""},                           {12115, 2, "", ""},
        {12002, 1, "a01s02p01.bmp", ""},              {12015, 1, "a01s03p05l01.bmp", ""},
        {12031, 1, "a01s07p01l01.bmp", ""},           {12037, 1, "a01s07p01l01.bmp", ""},
        {12090, 1, "a01s10p01l01.bmp", ""},           {12097, 1, "a01s10p05l03.bmp", ""},
        {12113, 1, "a01s12p02l02.bmp", ""},
    }, {10202, 10404, 10904, 12038, 12075, 12081, 12101, 12102, 12103, 12107, 12108, 12114});
}

TEST_F(Space01ContentTest, DeclaresInOrderSoThatEveryRangeBindingFindsItsLocations) {
    const std::vector<int> views = Ids("AddLoc");
    // Gives an id's position in the order of declaration. An id that was never declared gives
    // views.size(), one past the last position, so a missing predecessor makes the comparisons
    // with "+ 1" below fail.
    auto at = [&](int id) { return std::find(views.begin(), views.end(), id) - views.begin(); };
    // 12001 is declared as a view in spite of its number, and it has to stand directly between
    // 10201 and 10203. A sorted list of ids would not show this, so positions are compared.
    EXPECT_EQ(at(12001), at(10201) + 1);
    EXPECT_EQ(at(10203), at(12001) + 1);
    EXPECT_EQ(at(10806), at(10807) + 1);
    const std::vector<int> pages = Ids("AddPuz");
    // The first five pages are not in numeric order: 12115 comes after 19999. Taking begin() + 5
    // needs at least five recorded pages.
    EXPECT_EQ(std::vector<int>(pages.begin(), pages.begin() + 5),
              (std::vector<int>{10000, 12000, 19599, 19999, 12115}));

    // The later of the last view and the last page. A binding over a range such as 10000 to 19999
    // has to come after this point, or a location declared later would not be there when the
    // binding is made.
    const long lastPlace = std::max(world.LastIndexOf("AddLoc("), world.LastIndexOf("AddPuz("));
    // The colour space is set between the two kinds of place: after page 10000 and before the
    // first view.
    const long colSpace = world.IndexOf("SetColSpa(2)");
    EXPECT_LT(world.IndexOf("AddPuz(10000"), colSpace);
    EXPECT_LT(colSpace, world.IndexOf("AddLoc("));
    const char* bindings[] = {"AccAddLoc(5010,0,10000,10000,19999)", "ObjPreAddLoc(5026,0,10000,19999,65535)",
                              "ObjPreAddLoc(5024,2,10000,19999,65535)", "LocAddGloSed(10000,19999,65555)",
                              "LocAddGloBej(10000,12000,10000)", "LocAddGlo3D(10000,19599,10000)",
                              "ObjPreAddLoc(5181,0,10000,19599,10000)", "LocAddGloAni(10000,19599,10000)"};
    for (const char* b : bindings) {
        const long i = world.IndexOf(b);
        EXPECT_GE(i, 0) << b;
        // An index above lastPlace is already enough to show that the call was made. The check
        // against 0 before it separates a missing call from one made too early.
        EXPECT_GT(i, lastPlace) << b;
    }
    // The global animations follow the areas, the areas follow the global bindings.
    EXPECT_LT(world.IndexOf("LocAddGlo3D("), world.IndexOf("AddAccBox(10001,"));
    EXPECT_GT(world.IndexOf("LocAddGloAni("), world.IndexOf("AddAccBox(10180,"));
    // The solid block 10189 is the exception to the order of the areas: it is declared after the
    // global animations, while 10180 comes before them.
    EXPECT_GT(world.IndexOf("AddAccBox(10189,"), world.IndexOf("LocAddGloAni("));
}

TEST_F(Space01ContentTest, DeclaresTheHundredAndFortyNineAreasWithSevenSwitchedOff) {
    const std::vector<int> boxes = Ids("AddAccBox"), spheres = Ids("AddAccSph"), located = Ids("LocAddAccBox");
    // Boxes are declared in two ways, alone or tied to a location at once, and both count here.
    // 111 boxes and 38 spheres make the 149 areas.
    EXPECT_EQ(boxes.size() + located.size(), 111u);
    EXPECT_EQ(spheres.size(), 38u);
    std::set<int> all(boxes.begin(), boxes.end());
    all.insert(spheres.begin(), spheres.end());
    all.insert(located.begin(), located.end());
    // The set merges the ids of all three kinds and still has 149 members, so no id is used twice,
    // not even once as a box and once as a sphere. The ids run from 10001 to 10190, which is 190
    // numbers, so 41 of them stay unused.
    EXPECT_EQ(all.size(), 149u);
    EXPECT_EQ(*all.begin(), 10001);
    EXPECT_EQ(*all.rbegin(), 10190);

    std::set<int> off;
    for (const auto& [id, on] : world.colliders)
        if (!on) off.insert(id);
    // This compares the state at the end of the set-up, as a complete set: an eighth area left off
    // fails just as one of these seven left on does.
    EXPECT_EQ(off, (std::set<int>{10049, 10051, 10058, 10071, 10141, 10160, 10180}));

    // Every area but the two solid blocks carries the player's data pair.
    const std::vector<std::string> data = world.Calls("AccAddDat");
    // 149 areas less the blocks 10189 and 10190 leave 147 calls. The loop checks that each call
    // ends in the same pair and that neither block is among them.
    EXPECT_EQ(data.size(), 147u);
    for (const std::string& d : data) {
        EXPECT_NE(d.find(",5001,0)"), std::string::npos) << d;
        EXPECT_NE(FirstArg(d), 10189);
        EXPECT_NE(FirstArg(d), 10190);
    }
    EXPECT_EQ(world.Calls("AccAddLookAtPoint").size(), 19u);

    struct Case {
        const char* call;
    };
    // Each text is searched for as written, so an entry that stops at a comma fixes only the
    // leading arguments. The first three entries belong together: area 10162 is declared in
    // location 11001 and then also given to 11002 and 11003.
    const Case cases[] = {
        {"LocAddAccBox(10162,11001,7,2,"}, {"AccAddLoc(10162,11002)"}, {"AccAddLoc(10162,11003)"},
        {"LocAddAccBox(10157,10406,1,2,-1582.38,250,-150.12,13,20,1,0)"},
        {"LocAddAccBox(10158,10401,1,2,-1582.38,250,-152.12,13,20,1,0)"},
        {"AddAccBox(10056,7,2,-1581.75,294.86,-194.55,10,20,10,0)"},
        {"AccAddLookAtPoint(10058,-1585.72,305,-190.22)"},
        {"AccAddLookAtPoint(10160,-1576.23,218.066,-162.996)"},
        {"AddAccSph(10072,3,2,-1528.22,226.51,-247.15,10)"},
        {"AccAddLookAtPoint(10072,-1528.22,226.51,-247.15)"},
        {"AddAccBox(10002,8,1,"}, {"AddAccSph(10040,17,2,"},
        {"AddAccBox(10189,8,1,-1612,263,-252.66,5,28,5,-1)"},
        {"AddAccBox(10190,8,1,-1580,263,-253.66,5,28,5,-1)"},
    };
    for (const Case& c : cases) EXPECT_GE(world.IndexOf(c.call), 0) << c.call;
    // An area is switched off right after its own declaration.
    EXPECT_EQ(world.IndexOf("AccSetOff(10058)"), world.IndexOf("AccAddLookAtPoint(10058,") + 1);
}

// Each area has a place of its own in the house: inside its bounds, its boxes on one of the
// three storeys, the two door areas of a doorway on either side of its panel, each spot above
// its action area, and no two areas the action key acts on at one place (but the twins, which
// share their floor square by design).
TEST_F(Space01ContentTest, EveryAreaHasAPlaceOfItsOwnOnAStoreyOfTheHouse) {
    struct Place {
        float x, y, z;
    };
    // Holds the centre of each area, read back from the recorded text and keyed by id, whichever
    // of the three calls declared it.
    std::map<int, Place> at;
    for (const char* name : {"AddAccBox", "AddAccSph", "LocAddAccBox"})
        for (const std::string& c : world.Calls(name)) {
            std::vector<float> v;
            // Steps from one argument to the next by jumping behind each comma. std::stof reads
            // the number at the start of the rest and stops at the comma or bracket that follows
            // it.
            for (size_t i = c.find('(') + 1; i < c.size(); i = c.find(',', i) + 1) {
                v.push_back(std::stof(c.substr(i)));
                // Ends the walk at the last argument. Without this break, find would return npos,
                // adding 1 would wrap i round to 0, and std::stof would throw on the name of the
                // call.
                if (c.find(',', i) == std::string::npos) break;
            }
            // LocAddAccBox takes a location as its second argument, which moves the centre one
            // place on. In AddAccBox(10056,7,2,-1581.75,...) x is argument 3, and in
            // LocAddAccBox(10157,10406,1,2,-1582.38,...) it is argument 4, counted from 0.
            const size_t first = std::string(name) == "LocAddAccBox" ? 4 : 3;
            at[int(v[0])] = {v[first], v[first + 1], v[first + 2]};
        }
    // This has to stop the test, because the lookups below use at[id], which would quietly add a
    // place at 0, 0, 0 for an id that was not declared.
    ASSERT_EQ(at.size(), 149u);
    for (const auto& [id, p] : at) {
        // The limits in x and z may be touched, those of the height below may not. Spheres are
        // held to the same limits as boxes.
        EXPECT_TRUE(p.x >= -1666 && p.x <= -1515 && p.z >= -420 && p.z <= -72) << id;
        EXPECT_TRUE(p.y > 215 && p.y < 310) << id;
    }
    struct Doorway {
        int side, panel, other;
    };
    for (const Doorway& d : {Doorway{10004, 10005, 10006}, Doorway{10007, 10008, 10009}, Doorway{10012, 10013, 10014},
                             Doorway{10015, 10016, 10017}, Doorway{10018, 10019, 10020}, Doorway{10021, 10022, 10023},
                             Doorway{10024, 10025, 10026}, Doorway{10030, 10031, 10032}}) {
        // The sum below is the dot product of the two directions from the panel to its neighbours,
        // seen from above. Offsets of -5 and 6 along one axis give -30 and pass; 5 and 6 give 30
        // and fail. An area centred on the panel gives 0 and fails too.
        const Place a = at[d.side], p = at[d.panel], b = at[d.other];
        // The panel lies between the two: they are on opposite sides of it along the way through.
        EXPECT_LT((a.x - p.x) * (b.x - p.x) + (a.z - p.z) * (b.z - p.z), 0) << d.panel;
        // The heights are compared exactly, with no tolerance, so the three areas of a doorway
        // have to be declared with the same y.
        EXPECT_EQ(a.y, p.y) << d.panel;
        EXPECT_EQ(b.y, p.y) << d.panel;
    }
    struct Spot {
        int area, spot;
    };
    // Each pair names an action area and the spot that belongs above it. The ids follow no fixed
    // distance, as 10159 with 10041 shows, so a new pair has to be listed by hand.
    for (const Spot& s : {Spot{10049, 10050}, Spot{10051, 10052}, Spot{10056, 10057}, Spot{10082, 10083},
                          Spot{10109, 10116}, Spot{10117, 10123}, Spot{10122, 10128}, Spot{10133, 10132},
                          Spot{10159, 10041}, Spot{10161, 10042}, Spot{10151, 10040}}) {
        const Place a = at[s.area], p = at[s.spot];
        EXPECT_NEAR(a.x, p.x, 8) << s.spot;
        EXPECT_NEAR(a.z, p.z, 8) << s.spot;
        // The spot floats more than 3 and less than 12 units above the area's centre. For an area
        // at y 250 it has to lie between 253 and 262, with both ends excluded.
        EXPECT_TRUE(p.y > a.y + 3 && p.y < a.y + 12) << s.spot;
    }
    // The areas that must not crowd each other. The twins 10159 and 10160 are left out on purpose,
    // since two areas on one floor square could not pass the distance check below.
    std::vector<int> acting = {10001, 10004, 10006, 10007, 10009, 10010, 10012, 10014, 10015, 10017, 10018,
                               10020, 10021, 10023, 10024, 10026, 10030, 10032, 10043, 10044, 10045, 10049,
                               10051, 10060, 10068, 10070, 10082, 10084, 10086, 10088, 10090, 10094, 10096,
                               10098, 10100, 10102, 10104, 10106, 10109, 10112, 10114, 10135, 10137, 10139,
                               10145, 10146, 10151, 10161};
    for (int id = 10117; id <= 10122; ++id) acting.push_back(id);
    // Compares every pair once: j starts behind i, so no area is measured against itself.
    for (size_t i = 0; i < acting.size(); ++i)
        for (size_t j = i + 1; j < acting.size(); ++j) {
            const Place a = at[acting[i]], b = at[acting[j]];
            // Areas at different heights may lie above one another, so only pairs with exactly the
            // same y are measured.
            if (a.y != b.y) continue;
            // The distance is measured on the floor between the centres and has to be more than
            // 10. Centres 6 apart in x and 8 apart in z are exactly 10 apart and would fail.
            EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), 10.0f) << acting[i] << " and " << acting[j];
        }
}

// A page opened while the automatic cameras are on gives way to their view at once, so the areas
// whose pages would be taken over lie inside a camera area that switches them off as the player
// enters it: the kitchen's first entry (10043, page 12004) and the sideboard's area (10044, page
// 12003), whose pages go back to the dining room's view 10203, inside the dining room's camera
// area 10046, as is the lounge's entry (10045); the cellar's cupboards (the twins 10159 and 10160,
// pages 12025 and 12024, and 10161, page 12026) inside the cellar's camera area 10155. A figure
// touching any of them, 4 units round, stands inside the camera area. The sideboard's area lies
// off the way through the dining room's other two, so that a figure walking from one to the
// other never touches it.
TEST_F(Space01ContentTest, TheAreasWhosePagesTheAutomaticCamerasWouldTakeOverLieInsideACameraArea) {
    // Finds a box by id in the recorded calls and returns its arguments as numbers. It looks only
    // at AddAccBox, so an area declared with LocAddAccBox gives the empty vector, as an unknown id
    // does. Callers have to check the size before they index the result.
    auto box = [&](int id) {
        // The comma closes the id, so that a longer number beginning with the same digits cannot
        // match.
        const std::string prefix = "AddAccBox(" + std::to_string(id) + ",";
        for (const std::string& c : world.Calls("AddAccBox"))
            if (c.rfind(prefix, 0) == 0) {
                std::vector<float> v;
                for (size_t i = c.find('(') + 1; i < c.size(); i = c.find(',', i) + 1) {
                    v.push_back(std::stof(c.substr(i)));
                    if (c.find(',', i) == std::string::npos) break;
                }
                return v;  // id, triggers, kind, centre x y z, size x y z, angle
            }
        return std::vector<float>{};
    };
    struct Room {
        int camera;
        std::vector<int> areas;
    };
    constexpr float kReach = 4;  // the figure's contact sphere
    for (const Room& room : {Room{10046, {10043, 10044, 10045}}, Room{10155, {10159, 10160, 10161}}}) {
        const std::vector<float> camera = box(room.camera);
        // Ten numbers are a complete box. Stopping here keeps the indexing below inside the vector
        // when the camera area was not found.
        ASSERT_EQ(camera.size(), 10u) << room.camera;
        for (int id : room.areas) {
            const std::vector<float> a = box(id);
            ASSERT_EQ(a.size(), 10u) << id;
            // The size along an axis stands three places behind its centre: 3 goes with 6 and 5
            // with 8. An area centred at 10 with size 4 covers 8 to 12, and with the reach of 4 on
            // both sides it needs a camera area that covers at least 6 - 2 = 4 to 16.
            for (int axis : {3, 5}) {  // x and z
                EXPECT_GE(a[axis] - a[axis + 3] / 2 - kReach, camera[axis] - camera[axis + 3] / 2) << id;
                EXPECT_LE(a[axis] + a[axis + 3] / 2 + kReach, camera[axis] + camera[axis + 3] / 2) << id;
            }
            EXPECT_NEAR(a[4], camera[4], 0.5f) << id;  // on the camera area's storey
        }
    }
    // These three can be indexed without another check, because the loop above has already ended
    // the test if one of them was not a complete box.
    const std::vector<float> sideboard = box(10044), lounge = box(10045), kitchen = box(10043);
    // The way between the two entries' centres, widened by the figure's reach, stays clear of
    // the sideboard's area.
    const float wayLow = std::min(lounge[5], kitchen[5]) - kReach, wayHigh = std::max(lounge[5], kitchen[5]) + kReach;
    // Only z is compared. If the two stretches do not meet along z, the figure cannot touch the
    // sideboard's area on the straight way between the entries, whatever its x. With entries at z
    // -200 and -180 the stretch to keep clear would be -204 to -176.
    const float low = sideboard[5] - sideboard[8] / 2, high = sideboard[5] + sideboard[8] / 2;
    EXPECT_TRUE(high < wayLow || low > wayHigh) << low << ".." << high << " against " << wayLow << ".." << wayHigh;
}

TEST_F(Space01ContentTest, DefinesTheHundredAndFiftyVariablesWithTheirStartValues) {
    // Keeps the whole recorded call for each id, so that the comparison further down checks the
    // type of a variable together with its start value.
    std::map<int, std::string> defined;
    size_t calls = 0;
    std::map<std::string, int> perType;
    for (const char* name : {"VarDefByte", "VarDefWord", "VarDefDwrd", "VarDefFloa", "VarDefStrg", "VarDefVec"})
        for (const std::string& c : world.Calls(name)) {
            ++calls;
            ++perType[name];
            defined[FirstArg(c)] = c;
        }
    EXPECT_EQ(calls, 150u);
    // As many distinct ids as calls means that no variable is defined twice, not even under two
    // different types.
    EXPECT_EQ(defined.size(), 150u);
    // 79 + 27 + 19 + 24 + 1 = 150. VarDefVec is searched for above but has no entry here, so a
    // single vector variable would make the maps differ.
    EXPECT_EQ(perType, (std::map<std::string, int>{{"VarDefByte", 79}, {"VarDefWord", 27}, {"VarDefDwrd", 19},
                                                   {"VarDefFloa", 24}, {"VarDefStrg", 1}}));
    // Gaps in the numbering. The 155 numbers from 10001 to 10155 less these five leave 150, which
    // agrees with the count above.
    for (int unused : {10003, 10070, 10071, 10093, 10100}) EXPECT_FALSE(defined.count(unused)) << unused;

    const char* expected[] = {
        "VarDefByte(10001,1)",     "VarDefByte(10007,6)",     "VarDefByte(10036,1)",
        "VarDefByte(10041,6)",     "VarDefByte(10043,1)",     "VarDefByte(10048,2)",
        "VarDefByte(10053,5)",     "VarDefByte(10054,0)",     "VarDefByte(10067,1)",
        "VarDefByte(10096,1)",     "VarDefByte(10099,0)",     "VarDefDwrd(10062,0)",
        "VarDefWord(10072,100)",   "VarDefDwrd(10074,10101)", "VarDefDwrd(10078,10101)",
        "VarDefDwrd(10079,0)",     "VarDefDwrd(10091,0)",     "VarDefStrg(10092,\"00000\")",
        "VarDefWord(10107,0)",     "VarDefWord(10108,0)",     "VarDefFloa(10110,0.5)",
        "VarDefFloa(10111,90)",    "VarDefFloa(10123,0)",     "VarDefFloa(10127,330)",
        "VarDefFloa(10155,120)",   "VarDefWord(10153,0)",
    };
    // An id that was not defined gives an empty string from the map, which differs from the
    // expected call and so fails here.
    for (const char* e : expected) EXPECT_EQ(defined[FirstArg(e)], e);
    // The first and the last of the stated definition order.
    EXPECT_EQ(FirstArg(world.Calls("VarDefWord").front()), 10072);
    // The order of definition does not follow the numbers: word 10072 comes before byte 10001.
    EXPECT_LT(world.IndexOf("VarDefWord(10072,"), world.IndexOf("VarDefByte(10001,"));
    EXPECT_EQ(world.log[world.LastIndexOf("VarDef")], "VarDefFloa(10155,120)");
}

TEST_F(Space01ContentTest, DeclaresTheSoundsAndTheManorLoopOfItsLocations) {
    const std::vector<std::string> sounds = world.Calls("SouAdd");
    std::map<int, int> perKind;
    std::set<int> ids;
    for (const std::string& s : sounds) {
        ids.insert(FirstArg(s));
        // The kind is the first number after the file name. Searching for the closing quote with
        // its comma skips the name, so SouAdd(10004,"A01_DoorOpen.mp3",3,2,2,1) gives 3.
        const size_t close = s.find("\",");
        ++perKind[std::stoi(s.substr(close + 2))];
    }
    EXPECT_EQ(ids.size(), sounds.size());
    // The kinds add up to 3 + 78 + 565 = 646 sounds. A new sound changes the count of its kind
    // here and, if its id is outside the present range, one of the two limits below.
    EXPECT_EQ(perKind, (std::map<int, int>{{1, 3}, {3, 78}, {5, 565}}));
    EXPECT_EQ(*ids.begin(), 10001);
    EXPECT_EQ(*ids.rbegin(), 10649);

    struct Case {
        const char* call;
    };
    const Case cases[] = {
        {"SouAdd(10004,\"A01_DoorOpen.mp3\",3,2,2,1)"},   {"SouAdd(10585,\" .mp3\",3,2,2,1)"},
        {"SouAdd(10621,\"a01_BoxOpen.mp3\",3,2,2,1)"},    {"SouAdd(10649,\"01_take_sugar.wav\",3,2,2,9)"},
        {"SouAdd(10574,\"A01_ManorTheme.mp3\",1,2,2,9)"}, {"SouAdd(10007,\"A01_Sub_01.mp3\",5,2,2,1)"},
        {"SouAdd(10089,\"Bib_Sam_01.mp3\",5,2,2,1)"},     {"SouAdd(10091,\"E01_Jos_000.mp3\",5,2,2,9)"},
        {"SouAdd(10144,\"e05_jos_009.mp3\",5,2,2,9)"},    {"SouAdd(10573,\"Bib_Rev_01.mp3\",5,2,2,9)"},
    };
    for (const Case& c : cases) EXPECT_GE(world.IndexOf(c.call), 0) << c.call;
    // From 10001 to 10649 there are 649 numbers, and with 646 distinct ids exactly three are free.
    // These are the three, so each other number in the range has its sound.
    for (int missing : {10006, 10090, 10158}) EXPECT_FALSE(ids.count(missing)) << missing;

    // One volume change, right after its sound; 10641 comes before 10623.
    ASSERT_EQ(world.Calls("SouSetVol").size(), 1u);
    EXPECT_EQ(world.IndexOf("SouSetVol(10004,90)"), world.IndexOf("SouAdd(10004,") + 1);
    EXPECT_LT(world.IndexOf("SouAdd(10641,"), world.IndexOf("SouAdd(10623,"));

    const std::vector<std::string> loops = world.Calls("AddSouLoc");
    // There are more loop calls than the 181 locations, so the first arguments are gathered in a
    // set before single locations are looked up.
    ASSERT_EQ(loops.size(), 183u);
    EXPECT_EQ(loops.front(), "AddSouLoc(10101,427,2,100,0,0,0,0)");
    EXPECT_EQ(loops.back(), "AddSouLoc(12114,427,2,100,0,0,0,0)");
    std::set<int> looped;
    for (const std::string& l : loops) looped.insert(FirstArg(l));
    for (int quiet : {10000, 10107, 10110, 10501, 12000, 12027, 12029, 19599, 19999})
        EXPECT_FALSE(looped.count(quiet)) << quiet;
    for (int loud : {12001, 12115, 10807, 10903, 12113}) EXPECT_TRUE(looped.count(loud)) << loud;
    // The first loop comes after the last sound, so the sound a loop names is already declared
    // when the loop is attached to its location.
    EXPECT_GT(world.IndexOf("AddSouLoc("), world.LastIndexOf("SouAdd("));
}

TEST_F(Space01ContentTest, DeclaresTheObjectsOfItsViewsAndPagesWithTheirPresentations) {
    // The objects of the views and pages, the twelve light objects and the tuning panel's three.
    std::set<int> expected;
    // The light objects, 15015 to 15026. The same range is left out again when the visible
    // presentations are gathered below.
    for (int id = 15015; id <= 15026; ++id) expected.insert(id);
    for (int id : {15115, 15116, 15118}) expected.insert(id);
    for (int id = 15002; id <= 15009; ++id) expected.insert(id);
    for (int id : {15011, 15124, 15125, 15074, 15075, 15076, 15079}) expected.insert(id);
    for (int id = 15028; id <= 15071; ++id) expected.insert(id);
    for (int id = 15081; id <= 15114; ++id) expected.insert(id);
    std::set<int> made;
    for (const auto& [id, object] : world.objects) made.insert(id);
    EXPECT_EQ(made, expected);
    // The ranges add up to 12 + 3 + 8 + 7 + 44 + 34 = 108. The number of AddObj calls is the same,
    // so no object is declared twice.
    EXPECT_EQ(made.size(), 108u);
    EXPECT_EQ(world.Calls("AddObj").size(), expected.size());

    struct Count {
        int object;
        size_t presentations;
        int type;
    };
    // Each row gives the object, its number of presentations and its type, which the recording
    // world keeps as the flag. An object may have no presentation at all, as 15035, 15105 and
    // 15124 do.
    const Count counts[] = {{15002, 1, 0}, {15005, 2, 0}, {15035, 0, 1}, {15036, 6, 1}, {15038, 24, 1},
                            {15039, 8, 1}, {15043, 19, 0}, {15046, 6, 0}, {15047, 6, 0}, {15048, 9, 0},
                            {15076, 6, 0}, {15082, 7, 0}, {15083, 6, 0}, {15084, 6, 0}, {15096, 10, 0},
                            {15097, 40, 0}, {15099, 9, 0}, {15105, 0, 0}, {15106, 11, 0}, {15124, 0, 0}};
    for (const Count& c : counts) {
        FakeWorld::Object* o = world.Find(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        EXPECT_EQ(o->presentations.size(), c.presentations) << c.object;
        EXPECT_EQ(o->flag, c.type) << c.object;
    }

    // Only these presentations start visible (the lights are checked with the lights).
    std::set<std::pair<int, int>> shown;
    // Gathers each visible presentation as a pair of object and index, so the comparison below
    // fails for one that is shown by mistake as well as for one that is missing.
    for (auto& [id, object] : world.objects) {
        if (id >= 15015 && id <= 15026) continue;
        for (size_t p = 0; p < object.presentations.size(); ++p)
            if (object.presentations[p].shown) shown.insert({id, static_cast<int>(p)});
    }
    std::set<std::pair<int, int>> visible = {{15089, 3}, {15089, 4}, {15089, 5}, {15091, 2}, {15096, 6},
                                             {15097, 0}, {15097, 19}, {15097, 21}, {15097, 35}, {15104, 0},
                                             {15104, 1}};
    // All six presentations of 15076 start visible. With the eleven pairs above this makes 17.
    for (int k = 0; k < 6; ++k) visible.insert({15076, k});
    EXPECT_EQ(shown, visible);

    // The board frame is one presentation; tile k is laid down and carried with image 6 - k.
    FakeWorld::Object* frame = world.Find(15082);
    ASSERT_NE(frame, nullptr);
    // All six pictures of the frame hang on presentation 0. Presentations 1 to 6 exist but carry
    // no picture, so showing or hiding the frame takes presentation 0 alone.
    EXPECT_EQ(frame->presentations[0].visuals.size(), 6u);
    for (size_t p = 1; p < frame->presentations.size(); ++p) EXPECT_TRUE(frame->presentations[p].visuals.empty());
    // The last digit of the file name shows the reversed numbering: tile 0 has the picture ending
    // in 6 (6 - 0), and tile 5 on the next line the one ending in 1 (6 - 5).
    EXPECT_EQ(world.Find(15084)->presentations[0].visuals, (std::vector<std::string>{"AddImg:a01s08p02l916.tga"}));
    EXPECT_EQ(world.Find(15083)->presentations[5].visuals, (std::vector<std::string>{"AddImg:a01s08p02l911.tga"}));
    EXPECT_TRUE(world.Find(15043)->presentations[15].visuals.empty());

    const char* calls[] = {
        "ObjPreAddImg(15002,0,\"a01s01c01l02.eki\",9,131,159,10000,10101,10101)",
        "ObjPreAddAni(15095,0,15003,\"a01s08c01s01\",7,216,242,10001,9,39,25,6,1,10801,10801)",
        "ObjPreAddAni(15003,0,15003,\"a01s01c02s01\",7,406,253,10001,9,15,25,6,1,10102,10102)",
        "ObjPreAddAni(15005,1,15005,\"a01s01c01s03\",7,689,129,10001,9,15,25,10,1,10101,10101)",
        "ObjPreAddImg(15069,1,\"a01s05p01_big.bmp\",1,801,601,0,12027,12027)",
        "ObjPreAddImg(15041,0,\"a01s11p01l06a.tga\",4,0,0,10000,12004,12005)",
        "ObjPreAddTxt(15070,1,\"deleted\",373,373,1000001,255,255,255,-1,-1,-1,10001,12028,12028)",
        "ObjPreAdd3D(15057,0,838860820,10000,10000,19599)",
        "ObjPreSetOri(15068,0,120)",
        "ObjPreSet3DSca(15068,0,0.5)",
        "ObjPreAddImg(15047,5,\"A01S03P04s02.0006.bmp\",9,492,358,10002,12013,12013)",
        "ObjPreAddImg(15046,1,\"A01S03P04s012.0001.bmp\",9,174,240,10002,12013,12013)",
        "ObjPreAddImg(15097,39,\"A01S09P03S01409.bmp\",9,425,262,10001,12076,12076)",
        "ObjPreAddImg(15106,9,\"a01s04p06s02_02.0005.tga\",4,155,441,10001,10000,19999)",
        "ObjPreAddImg(15076,5,\"a01s07p02l05.tga\",4,0,0,10001,12037,12037)",
    };
    for (const char* c : calls) EXPECT_GE(world.IndexOf(c), 0) << c;
    EXPECT_NE(world.Find(15060)->presentations[0].pos[0], 0.0f);
    EXPECT_FLOAT_EQ(world.Find(15060)->presentations[0].pos[0], -1650.15f);
    // The objects follow the areas and come before the two solid blocks and the sounds.
    EXPECT_GT(world.IndexOf("AddObj(15002,"), world.IndexOf("LocAddGloAni("));
    // The search runs to the last presentation added to 15114, the highest object id, so the block
    // is compared with the end of that object and not with its beginning.
    EXPECT_LT(world.LastIndexOf("ObjAddPre(15114)"), world.IndexOf("AddAccBox(10189,"));
}

TEST_F(Space01ContentTest, GivesTheObjectsTheirHotSpotsAndSwitchesSomeOffAfterSetUp) {
    size_t total = 0, owners = 0;
    for (auto& [id, object] : world.objects)
        if (!object.hotSpots.empty()) total += object.hotSpots.size(), ++owners;
    EXPECT_EQ(total, 327u);  // with the tuning panel's sixteen
    EXPECT_EQ(owners, 68u);
    // The sixteen rows of the tuning panel start switched off, although they are part of the total
    // above.
    for (int row = 0; row < 16; ++row) EXPECT_FALSE(world.HotSpotOn(15115, row)) << row;

    struct Case {
        int object, index;
        bool on;
        int cursor, priority;
    };
    // Each row gives object, index, state after the set-up, cursor and priority. 15036 shows the
    // edge of a range: ObjSetAccOff(15036,5,9) switches off 5 to 9, so 4 is still on while 5 and 9
    // are off.
    const Case cases[] = {
        {15124, 0, true, 1, 10000},  {15125, 0, true, 8, 65535},  {15125, 1, true, 8, 65535},
        {15036, 4, true, 10, 65535}, {15036, 5, false, 6, 65535}, {15036, 9, false, 6, 65535},
        {15082, 5, false, 5, 65545}, {15082, 6, false, 1, 10000}, {15094, 0, false, 8, 65535},
        {15038, 0, true, 8, 65534},  {15038, 14, false, 10, 65535}, {15041, 1, false, 8, 65541},
        {15054, 0, true, 12, 65534}, {15104, 6, true, 12, 65537}, {15098, 2, true, 10, 65540},
        {15032, 1, false, 6, 65535}, {15089, 6, false, 11, 65535},
    };
    for (const Case& c : cases) {
        FakeWorld::Object* o = world.Find(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        // The index is checked before the hot spot is read, since an object with fewer hot spots
        // would otherwise be read past its end.
        ASSERT_LT(c.index, static_cast<int>(o->hotSpots.size())) << c.object;
        const FakeWorld::HotSpot& h = o->hotSpots[c.index];
        EXPECT_EQ(h.enabled, c.on) << c.object << "/" << c.index;
        EXPECT_EQ(h.cursor, c.cursor) << c.object << "/" << c.index;
        EXPECT_EQ(h.priority, c.priority) << c.object << "/" << c.index;
    }
    for (const FakeWorld::HotSpot& h : world.Find(15082)->hotSpots) EXPECT_FALSE(h.enabled);

    const char* calls[] = {
        "ObjAddAcc(15124,1069547520,0,0,800,600,1,1,0,0,10000,12000,19999)",
        "ObjAddAcc(15125,1069547520,0,530,799,599,1,8,0,0,65535,9609,9609)",
        "ObjAddAcc(15086,1069547520,274,471,506,500,1,7,5,0,65535,12044,12044)",
        "ObjAddAcc(15088,1069547520,162,63,598,176,0,6,1,0,65535,12044,12044)",
        "ObjAddAcc(15106,1069547520,227,514,251,538,0,6,9,0,10000,10000,19999)",
        "ObjAddAcc(15089,1069547520,-1,-1,-1,-1,0,11,6,0,65535,12053,12053)",
        "ObjAddAcc(15045,1069547520,", "ObjAccSetKey(15125,0,-2)", "ObjAccSetKey(15041,1,-2)",
        "ObjSetAccOff(15036,5,9)", "ObjSetAccOff(15094)",
    };
    for (const char* c : calls) EXPECT_GE(world.IndexOf(c), 0) << c;
    // A hot spot follows its object's declaration, before its presentations.
    EXPECT_EQ(world.IndexOf("ObjAddAcc(15002,"), -1);
    EXPECT_EQ(world.IndexOf("ObjAddAcc(15028,"), world.IndexOf("AddObj(15028,") + 1);
    EXPECT_LT(world.IndexOf("ObjAddAcc(15028,"), world.IndexOf("ObjAddPre(15028)"));
}

TEST(Space01SetSpace, MovesTheFourCharactersAndRebuildsTheCacheOnlyWhenAsked) {
    // A new world and a new zone are made for each argument, so no call of one round can reach the
    // next. The zone is not booted here.
    for (int argument : {0, 1, 7}) {
        FakeWorld world;
        aGameZone_01 zone;
        // Marks the end of the log after the zone is constructed, so that only the calls made by
        // GameSetSpace are compared.
        const size_t from = world.log.size();
        EXPECT_EQ(zone.GameSetSpace(argument), 0);
        std::vector<std::string> expected = {"ActorSetColFlag(5001,2)", "ActorSetColFlag(5028,2)",
                                             "ActorSetColFlag(5029,2)", "ActorSetColFlag(5030,2)"};
        // Any argument other than 0 asks for the rebuild: 7 acts like 1. The cache is cleared
        // last, after the four characters have been changed.
        if (argument != 0) expected.push_back("ClearLocationCache()");
        EXPECT_EQ(world.Since(from), expected) << argument;
    }
}

TEST(Space01SetSpace, TheGameMakesTheManorScriptForSpaceOne) {
    aGame game;
    aZone* zone = game.NewSpace(1);
    // dynamic_cast gives null for a zone of another class, so this proves which class was made and
    // not only that something was returned. The test owns the zone and deletes it through the base
    // pointer.
    EXPECT_NE(dynamic_cast<aGameZone_01*>(zone), nullptr);
    delete zone;
    aGameZone_01 manor;
    // EXPECT_STREQ compares the characters and not the pointers, and a null pointer would fail.
    for (int id : {10000, 10001, 10002, 9999}) EXPECT_STREQ(manor.GetSoundName(id), "") << id;
}

}  // namespace

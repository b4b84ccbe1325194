// The set-up of space 11 on the recording world: what GameInit declares, in which order, the
// tuned light made from the shared light values, the lights of the three records, and what
// GameSetSpace does.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/script/11/aGameZone_11.h"
#include "game/script/aLightTuning.h"
#include "zone_driver.h"

namespace {

class Space11ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // dMag is a global that the boot writes to as well, for example its target object, so the
        // whole struct is copied here and put back in TearDown. Otherwise these values would reach
        // the next test that reads it.
        saved_ = dMag;
        // These values must be in place before Boot, because the set-up reads them while it
        // declares the light 115016. Of the colours only the blue entries are given, and the
        // tuned-light test finds 0.4 and 0.09 again in the four components of the two colours.
        dMag.ColorDiffuse[DCBlue] = 0.4f;
        dMag.ColorAmbient[DCBlue] = 0.09f;
        dMag.Attenuation[0] = 1.0f, dMag.Attenuation[1] = 0.0f, dMag.Attenuation[2] = 0.0f;
        dMag.x = -734, dMag.y = 310, dMag.z = -94;
        // The shared record as at program start: a colour written red, green and blue keeps the
        // fourth component it held.
        gSharedLightRecord = LightTemplate();
        driver.Boot(11, 0);
    }
    void TearDown() override { dMag = saved_; }

    const FakeWorld::Presentation& Pre(int object, int p) { return world.objects.at(object).presentations.at(p); }
    // Gives the shown presentations as rising indexes, so one comparison says both what is shown
    // and that nothing else is: {3} fails if 3 is hidden and also if 3 and 5 are shown.
    std::vector<int> Shown(int object) {
        std::vector<int> shown;
        const auto& ps = world.objects.at(object).presentations;
        for (size_t p = 0; p < ps.size(); ++p)
            if (ps[p].shown) shown.push_back(static_cast<int>(p));
        return shown;
    }

    aLightTuning saved_;
    FakeWorld world;
    // Members are built in the order they are declared, so the world exists before the zone is
    // made and outlives the driver.
    ZoneDriver driver{nullptr, new aGameZone_11};
};

TEST_F(Space11ContentTest, DeclaresTheFortyTwoLocationsAndTheTwelvePages) {
    const std::vector<int> views = world.Ids("AddLoc");
    ASSERT_EQ(views.size(), 42u);
    EXPECT_EQ(world.Calls("AddPuz").size(), 12u);
    EXPECT_EQ(std::vector<int>(views.begin(), views.begin() + 7),
              (std::vector<int>{110902, 110903, 110904, 110905, 110101, 110102, 110103}));
    // A missing id gives 42, one past the last index. No pair below can match then: that would
    // need the view before it to be the last one, and the last one is checked to be 110408, which
    // stands in no pair.
    auto at = [&](int id) { return std::find(views.begin(), views.end(), id) - views.begin(); };
    EXPECT_EQ(at(110113), at(110103) + 1);
    EXPECT_EQ(at(110104), at(110133) + 1);
    EXPECT_EQ(at(110201), at(110117) + 1);
    EXPECT_EQ(at(110401), at(110311) + 1);
    EXPECT_EQ(views.back(), 110408);
    struct Case {
        int id;
        const char* background;
        const char* camera;
    };
    const Case cases[] = {
        {110902, "a06s00c01.eki", "a06s00c01"},    {110905, "a06s00c04.eki", "a06s00c04"},
        {110123, "a11s01c03l02.eki", "a11s01c03"}, {110117, "a11s01c07l01.eki", "a11s01c07"},
        {110311, "a11s03p01.eki", "a11s03p01"},    {110408, "a11s04c08.eki", "a11s04c08"},
        {119613, "a11s01p03.bmp", ""},             {119692, "a11s01p02l01.bmp", ""},
        {119800, "", ""},
    };
    for (const Case& c : cases) {
        // The count has to come first, because operator[] adds an empty entry for an unknown id.
        // 119800 expects two empty names, so without this check it would pass even if it were not
        // declared.
        ASSERT_TRUE(world.locations.count(c.id)) << c.id;
        EXPECT_EQ(world.locations[c.id].background, c.background) << c.id;
        EXPECT_EQ(world.locations[c.id].camera, c.camera) << c.id;
    }
    EXPECT_FALSE(world.locations.count(110310));
    const std::vector<int> pages = world.Ids("AddPuz");
    EXPECT_EQ(std::vector<int>(pages.begin(), pages.begin() + 4), (std::vector<int>{110000, 119800, 119600, 119999}));
    EXPECT_LT(world.LastIndexOf("AddPuz(119999"), world.IndexOf("SetColSpa(2)"));
    EXPECT_LT(world.IndexOf("SetColSpa(2)"), world.IndexOf("AddLoc("));
}

TEST_F(Space11ContentTest, DeclaresInTheOrderThatFixesEveryIndex) {
    // The entries are beginnings of logged calls, cut where the remaining arguments do not matter:
    // AddObj(115008 accepts any, AddObj(115009,4) pins the second one. IndexOf finds the first
    // match in the log.
    const char* order[] = {"AddPuz(119641", "AccAddLoc(5010,0,10000,110000,119999)", "AddObj(115019,0)",
                           "AddObj(115018,1)", "LocAddGloSed(110000,119999,65555)", "AddObj(115007,1)",
                           "AddObj(110002", "AddObj(115008", "AddObj(110003", "AddObj(115017", "AddObj(115009,4)",
                           "AddObj(115011,4)", "AddObj(115013", "AddObj(115012", "AddObj(115014", "AddObj(110001",
                           "LocAddGloBej(110000,119600,10000)", "LocAddGlo3D(110000,119600,10000)",
                           "ObjPreAddLoc(5026,0,110000,119999,65535)", "ActorAddWeiSeq(5001,3201)",
                           "AddAccBox(110001,", "AddAccBox(110026,", "LocAddGloAni(110000,119600,10000)",
                           "AddObj(115016", "AddObj(115002", "AddObj(115003", "AddObj(115004", "AddObj(115006",
                           "AddObj(115005", "AddObj(115020", "AddAccBox(110041,", "AddAccBox(110042,",
                           "SouAdd(110001,", "AddSouLoc(", "ObjPreAddTxt(115019,0,\"\"", "VarDefByte(110001"};
    long last = -1;
    for (const char* step : order) {
        // IndexOf gives -1 for a call that was not made, and -1 is not greater than the starting
        // -1, so even a missing first step fails.
        const long i = world.IndexOf(step);
        EXPECT_GT(i, last) << step;
        // max keeps the furthest place reached. If a step is missing after place 50, its -1 does
        // not pull the mark back, and the next step must still lie beyond 50.
        last = std::max(last, i);
    }
    // 115004's later lights follow 115006's two.
    EXPECT_GT(world.IndexOf("ObjPreAddFX(115004,12,"), world.IndexOf("ObjPreAddFX(115006,1,"));
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), std::string("AddObj(115016,0)")), 1);
}

TEST_F(Space11ContentTest, OnlyTheDialsStartFramesTheTwoItemsAndTheMarkerStartShown) {
    // The three dials start on 3, 5 and 0. The presentation number is the digit shown, as the file
    // names ending in 0007 and 0000 below bear out, so a rule can use the digit as the index.
    EXPECT_EQ(Shown(115009), std::vector<int>{3});
    EXPECT_EQ(Shown(115010), std::vector<int>{5});
    EXPECT_EQ(Shown(115011), std::vector<int>{0});
    EXPECT_EQ(Shown(115012), std::vector<int>{2});
    EXPECT_EQ(Shown(115020), std::vector<int>{0});
    for (int object : {115008, 110003, 115017, 115013, 115014, 110001, 115018, 115019})
        EXPECT_TRUE(Shown(object).empty()) << object;
    EXPECT_EQ(world.objects.at(115009).presentations.size(), 10u);
    EXPECT_EQ(Pre(115011, 7).visuals, std::vector<std::string>{"AddImg:a11s01p03s01_02.0007.bmp"});
    EXPECT_EQ(Pre(115009, 0).visuals, std::vector<std::string>{"AddImg:a11s01p03s01_03.0000.bmp"});
    EXPECT_EQ(world.objects.at(110003).presentations.size(), 4u);
    EXPECT_EQ(world.objects.at(115017).presentations.size(), 3u);
    EXPECT_EQ(world.objects.at(110001).presentations.size(), 5u);
    EXPECT_EQ(world.First("ObjPreAddImg(115017,1,"), "ObjPreAddImg(115017,1,\"a11s01p05_big.bmp\",1,801,601,0,119615,119615)");
    EXPECT_EQ(world.First("ObjPreAddAni(110001,2,"),
              "ObjPreAddAni(110001,2,0,\"a11s03p01s01\",7,248,195,10001,9,16,25,6,1,110311,110311)");

    struct Spot {
        int object, index;
        bool on;
        int cursor, param, priority;
    };
    // 115012 has four hot spots for two items. 0 and 2 start on, one for whichever item is taken
    // first; 1 and 3 start off and serve the item that is left. In 115017 it is hot spot 2 that
    // takes the tape.
    const Spot spots[] = {
        {115007, 0, true, 8, 0, 65536},   {110002, 0, true, 10, 0, 10000}, {115008, 0, true, 11, 1, 10000},
        {110003, 0, true, 10, 0, 10000},  {115017, 0, true, 1, 0, 10000},  {115017, 1, false, 11, 1, 10000},
        {115017, 2, true, 10, 2, 10000},  {115011, 0, true, 4, 0, 10000},  {115012, 0, true, 10, 0, 10000},
        {115012, 1, false, 10, 0, 10000}, {115012, 2, true, 10, 0, 10000}, {115012, 3, false, 10, 0, 10000},
    };
    for (const Spot& s : spots) {
        const FakeWorld::HotSpot& h = world.objects.at(s.object).hotSpots.at(s.index);
        EXPECT_EQ(h.enabled, s.on) << s.object << "#" << s.index;
        EXPECT_EQ(h.cursor, s.cursor) << s.object << "#" << s.index;
        EXPECT_EQ(h.param, s.param) << s.object << "#" << s.index;
        EXPECT_EQ(h.priority, s.priority) << s.object << "#" << s.index;
    }
    EXPECT_GE(world.IndexOf("ObjAccSetKey(115007,0,-2)"), 0);
    EXPECT_TRUE(world.objects.at(115009).hotSpots.empty());
}

TEST_F(Space11ContentTest, ThePanelIsHiddenAndItsTextObjectGetsTheLateLines) {
    const FakeWorld::Object& rows = world.objects.at(115018);
    // An ASSERT, because the loop below would pass on an empty list without checking anything.
    ASSERT_EQ(rows.hotSpots.size(), 16u);
    for (const FakeWorld::HotSpot& h : rows.hotSpots) EXPECT_FALSE(h.enabled);
    EXPECT_EQ(world.First("ObjAddAcc(115018,"), "ObjAddAcc(115018,1069547520,600,50,700,80,0,2,0,0,10000,110000,119600)");
    EXPECT_EQ(world.First("ObjPreAddImg(115018,15,"), "ObjPreAddImg(115018,15,\"print.tga\",4,600,530,10000,110000,119600)");
    EXPECT_EQ(world.First("ObjPreAddTxt(115019,7,"),
              "ObjPreAddTxt(115019,7,\">\",10,210,1000001,0,255,0,-1,-1,-1,65535,110000,119999)");
    const FakeWorld::Object& texts = world.objects.at(115019);
    ASSERT_EQ(texts.presentations.size(), 12u);
    // Presentations 0 to 3 hold two lines, 4 to 7 one and 8 to 11 none. The order test finds a
    // line of presentation 0 after the sounds, long after 115019 itself was declared.
    for (int p = 0; p < 12; ++p)
        EXPECT_EQ(texts.presentations[p].visuals.size(), p < 4 ? 2u : p < 8 ? 1u : 0u) << p;
    EXPECT_EQ(world.First("ObjPreAddTxt(115019,3,\"\""),
              "ObjPreAddTxt(115019,3,\"\",50,500,1000001,0,0,0,255,255,255,65535,110000,119999)");
    EXPECT_EQ(world.First("ObjPreAddTxt(115019,2,\"\""),
              "ObjPreAddTxt(115019,2,\"\",50,30,1000001,0,0,0,255,255,255,65535,110000,119999)");
    // The marker stands at the tuned position, which the set-up leaves as it found it.
    EXPECT_EQ(world.First("ObjPreAdd3D(115020,"), "ObjPreAdd3D(115020,0,838860805,10000,110000,119999)");
    EXPECT_EQ(Pre(115020, 0).pos[0], -734.0f);
    EXPECT_EQ(Pre(115020, 0).pos[2], -94.0f);
}

TEST_F(Space11ContentTest, TheTunedLightAndTheLightsOfTheThreeRecords) {
    EXPECT_EQ(dMag.targetObject, 115016);
    EXPECT_EQ(dMag.targetPresentation, 0);
    EXPECT_EQ(dMag.Range, 10.0f);
    EXPECT_EQ(dMag.ColorDiffuse[DCLevel], 0.02f);
    EXPECT_EQ(dMag.x, -734.0f);
    const std::pair<int, size_t> counts[] = {{115016, 5}, {115002, 9}, {115003, 10}, {115004, 17}, {115005, 8}, {115006, 2}};
    for (auto [object, n] : counts) EXPECT_EQ(world.objects.at(object).presentations.size(), n) << object;
    EXPECT_EQ(Shown(115004).size(), 15u);
    EXPECT_FALSE(Pre(115004, 1).shown);
    EXPECT_FALSE(Pre(115004, 14).shown);

    const aVisObjFXRecord& tuned = Pre(115016, 0).effects.at(0);
    // SetUp gave blue 0.4 and 0.09, and the four components of both colours come out as the blue
    // value, the fourth included.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(tuned.colour1[k], 0.4f);
        EXPECT_EQ(tuned.colour2[k], 0.09f);
    }
    EXPECT_EQ(tuned.range, 10.0f);
    EXPECT_EQ(tuned.attenuation[0], 1.0f);
    EXPECT_EQ(Pre(115016, 0).pos[1], 310.0f);
    EXPECT_EQ(world.First("ObjPreAddFX(115016,0,"), "ObjPreAddFX(115016,0,0,110000,119999,0)");

    // One effect visual per location range; lights of range -1 without a place get no position.
    EXPECT_EQ(Pre(115016, 3).visuals.size(), 6u);
    EXPECT_EQ(Pre(115004, 4).visuals.size(), 1u);
    for (const char* unplaced : {"ObjPreSetPos(115016,1,", "ObjPreSetPos(115016,4,", "ObjPreSetPos(115004,12,",
                                 "ObjPreSetPos(115004,13,"})
        EXPECT_EQ(world.IndexOf(unplaced), -1) << unplaced;
    // A range of -1 does not by itself mean no place: 115005,0 has that range in the table below
    // and is placed, while 115004,12 has it too and is not.
    for (const char* placed : {"ObjPreSetPos(115002,7,", "ObjPreSetPos(115005,0,", "ObjPreSetPos(115005,3,"})
        EXPECT_GE(world.IndexOf(placed), 0) << placed;

    struct Case {
        int object, p;
        float diffuse[4], ambient[4], attenuation[3], range;
    };
    // The lights are built through one shared record, and the fourth component stays from an
    // earlier light unless it is written. Moving a declaration can therefore change the fourth
    // value of a light whose own lines are untouched, which is why four components are compared.
    const Case cases[] = {
        {115002, 6, {0.09f, 0.09f, 0.095f, 0.07f}, {0.158f, 0.158f, 0.164f, 0}, {0.4f, 0.001f, 0}, 76},
        {115003, 0, {0.05f, 0.05f, 0.05f, 0.05f}, {0.19f, 0.184f, 0.19f, 0.28f}, {1, 0, 0}, 44},
        {115003, 8, {0.028f, 0.028f, 0.0031f, 0.03f}, {0.2f, 0.19f, 0.2f, 0.28f}, {0.8f, 0, 0.0022f}, 57},
        {115006, 1, {0.07f, 0.07f, 0.07f, 0.07f}, {0.12f, 0.12f, 0.12f, 0.12f}, {1, 0, 0}, 20.1f},
        {115004, 12, {0, 0, 0, 0}, {0.18f, 0.18f, 0.185f, 0.22f}, {0.36f, 0, 0}, -1},
        {115005, 0, {0.068f, 0.068f, 0.07f, 0.05f}, {0.27f, 0.27f, 0.28f, 0.37f}, {0.37f, 0, 0}, -1},
        {115005, 7, {0.18f, 0.16f, 0.18f, 0.05f}, {0.18f, 0.16f, 0.18f, 0.37f}, {0.98f, 0.027f, 0}, 2300},
    };
    for (const Case& c : cases) {
        const aVisObjFXRecord& r = Pre(c.object, c.p).effects.at(0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(r.colour1[k], c.diffuse[k]) << c.object << "." << c.p << " diffuse " << k;
            EXPECT_FLOAT_EQ(r.colour2[k], c.ambient[k]) << c.object << "." << c.p << " ambient " << k;
        }
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(r.attenuation[k], c.attenuation[k]) << c.object << "." << c.p;
        EXPECT_FLOAT_EQ(r.range, c.range) << c.object << "." << c.p;
    }
}

TEST_F(Space11ContentTest, CollidersSequencesSoundsAndVariables) {
    const std::vector<int> boxes = world.Ids("AddAccBox");
    EXPECT_EQ(boxes.size(), 40u);
    // A set drops duplicates, so 40 here as well proves that no collider id is declared twice.
    EXPECT_EQ(std::set<int>(boxes.begin(), boxes.end()).size(), 40u);
    std::set<int> off;
    for (const auto& [id, on] : world.colliders)
        if (!on) off.insert(id);
    // These three wait for the play. The rules switch 110026 on when the diver comes up at 110036,
    // and 110028 when the dials are solved; on from the start, 110028 would offer its icon too
    // early.
    EXPECT_EQ(off, (std::set<int>{110026, 110028, 110039}));
    const std::vector<std::string> data = world.Calls("AccAddDat");
    EXPECT_EQ(data.size(), 40u);
    EXPECT_EQ(std::count(data.begin(), data.end(), std::string("AccAddDat(110040,5028,0)")), 1);
    EXPECT_EQ(world.Calls("AccAddLookAtPoint"), (std::vector<std::string>{"AccAddLookAtPoint(110028,-1249.37,3.36,-994.5)",
                                                                          "AccAddLookAtPoint(110035,-1182.29,1,-1196.68)"}));
    EXPECT_EQ(world.First("AddAccBox(110011,"), "AddAccBox(110011,3,2,142.08,132.68,96.2,107,27,3,16)");

    EXPECT_EQ(world.Calls("ActorAddWeiSeq").size(), 14u);
    EXPECT_EQ(world.First("ActorSeqAddTurn(5001,11101,"), "ActorSeqAddTurn(5001,11101,0,1)");
    EXPECT_EQ(world.First("ActorSeqAddAnimation(5001,11101,"), "ActorSeqAddAnimation(5001,11101,0,822083671,0,2)");
    EXPECT_EQ(world.First("ActorSeqAddGoTo(5001,11163,"), "ActorSeqAddGoTo(5001,11163,-128.061,131.96,-184.454,1,2)");

    const std::vector<std::string> voices = world.Calls("SouAdd");
    ASSERT_EQ(voices.size(), 13u);
    EXPECT_EQ(voices.front(), "SouAdd(110001,\"A11_Sub_01.mp3\",5,2,2,9)");
    EXPECT_EQ(voices.back(), "SouAdd(110013,\"E05_Zef_005.mp3\",5,2,2,9)");
    // Birds in 42 places asked for (110310 among them, which names no location), seagulls and
    // the sea in 9 each, the water's sound in 3.
    std::map<int, int> perSound;
    // Takes the second argument: for AddSouLoc(110402,213,2,88,...) the text after the first comma
    // begins with 213, and stoi stops at the next comma. A new counter starts at 0 because
    // operator[] creates it so.
    for (const std::string& c : world.Calls("AddSouLoc")) ++perSound[std::stoi(c.substr(c.find(',') + 1))];
    EXPECT_EQ(perSound, (std::map<int, int>{{198, 42}, {213, 9}, {214, 9}, {216, 3}}));
    EXPECT_GE(world.IndexOf("AddSouLoc(110310,198,2,100,0,0,0,0)"), 0);
    EXPECT_GE(world.IndexOf("AddSouLoc(110402,213,2,88,0,0,0,0)"), 0);
    EXPECT_GE(world.IndexOf("AddSouLoc(119814,216,2,100,0,0,0,0)"), 0);

    struct Var {
        int id, type;
        long long value;
    };
    // 110010 is the view the back strip returns to, and its 0 means that none has been entered, so
    // a click there does nothing yet. 110012 and 110013 start on the view 110101 instead.
    const Var vars[] = {{110001, 1, 0}, {110005, 1, 0}, {110006, 6, 0}, {110008, 6, 0}, {110010, 2, 0},
                        {110012, 2, 110101}, {110013, 2, 110101}, {110019, 2, 0}};
    for (const Var& v : vars) {
        ASSERT_TRUE(world.variables.count(v.id)) << v.id;
        EXPECT_EQ(world.variables[v.id].type, v.type) << v.id;
        EXPECT_EQ(world.variables[v.id].value, v.value) << v.id;
    }
    EXPECT_EQ(world.Calls("VarDefByte").size() + world.Calls("VarDefFloa").size() + world.Calls("VarDefDwrd").size(), 19u);
}

TEST_F(Space11ContentTest, EnteringTheSpaceMovesThePlayerAndTheCompanionIntoTheCollisionSpace) {
    EXPECT_EQ(world.Calls("ActorSetColFlag"),
              (std::vector<std::string>{"ActorSetColFlag(5001,2)", "ActorSetColFlag(5035,2)"}));
    // This check before the call ties the clearing to GameSetSpace(3): the boot has not touched
    // the cache, and the call clears it once.
    EXPECT_TRUE(world.Calls("ClearLocationCache").empty());
    EXPECT_EQ(driver.Space()->GameSetSpace(3), 0);
    EXPECT_EQ(world.Calls("ClearLocationCache").size(), 1u);
    EXPECT_STREQ(driver.Space()->GetSoundName(110001), "");
}

}  // namespace

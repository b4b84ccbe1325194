// The set-up of space 2 on the recording world: what GameInit declares, in which order, the
// lights it makes from the shared light values, and what GameSetSpace does.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/script/02/aGameZone_02.h"
#include "game/script/aLightTuning.h"
#include "zone_driver.h"

namespace {

class Space02ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // dMag is shared by the whole program, so it is saved before the test writes to it and put
        // back in TearDown; otherwise the values would leak into later tests.
        saved_ = dMag;
        // What the space or chapter set up before left in the shared values.
        dMag.ColorDiffuse[DCBlue] = 0.3f;
        dMag.ColorAmbient[DCBlue] = 0.09f;
        dMag.Attenuation[1] = 0.02f;
        dMag.Attenuation[2] = 0.003f;
        // Boot has to come after the values above, because the space reads them while it makes its
        // first light.
        driver.Boot(2, 0);
    }
    void TearDown() override { dMag = saved_; }

    const FakeWorld::Presentation& Pre(int object, int p) { return world.objects.at(object).presentations.at(p); }

    aLightTuning saved_;
    FakeWorld world;
    ZoneDriver driver{nullptr, new aGameZone_02};
};

TEST_F(Space02ContentTest, DeclaresTheViewsUnderwaterViewsAndPages) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 21u);
    EXPECT_EQ(world.Calls("AddPuz").size(), 10u);
    struct Case {
        int id;
        const char* background;
        const char* camera;
    };
    // A sample from each scene and from the pages. 29606 and 29608 differ in background but share
    // one camera, so neither name can be derived from the other.
    const Case cases[] = {
        {20001, "a02s00c01.eki", "a02s00c01"}, {20009, "a02s00c09.eki", "a02s00c09"},
        {20104, "a02s01c04.eki", "a02s01c04"}, {20305, "a02s03c05.eki", "a02s03c05"},
        {29606, "a02s03p01.eki", "a02s03p01"}, {29608, "a02s03p01l02.eki", "a02s03p01"},
        {29601, "A02S00C10.bmp", ""},          {29605, "a02s01p01l01.bmp", ""},
        {29611, "a02s03c04bgr.bmp", ""},       {29600, "", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(world.locations.count(c.id)) << c.id;
        EXPECT_EQ(world.locations[c.id].background, c.background) << c.id;
        EXPECT_EQ(world.locations[c.id].camera, c.camera) << c.id;
    }
    // These ids lie in the gaps of the numbering, for example 20010 right after 20009 and 20306
    // right after 20305. Code that walks a range of ids must not count on every number being
    // there.
    for (int missing : {20010, 20105, 20201, 20306, 29602, 29603})
        EXPECT_FALSE(world.locations.count(missing)) << missing;
    const std::vector<int> pages = world.Ids("AddPuz");
    // These four serve as ends in the shared bindings, such as 20000 to 29600 for LocAddGloBej and
    // 20000 to 29999 for ObjPreAddLoc. They head the page declarations for that reason, and the
    // order among them is fixed too.
    EXPECT_EQ(std::vector<int>(pages.begin(), pages.begin() + 4), (std::vector<int>{20000, 29600, 29599, 29999}));
}

TEST_F(Space02ContentTest, DeclaresInOrderSoThatEveryBindingFindsItsLocations) {
    // The index of the last place declared, view or page. Whatever is bound to a range of
    // locations has to come later in the log, or the places declared after it would be left out.
    const long lastPlace = std::max(world.LastIndexOf("AddLoc("), world.LastIndexOf("AddPuz("));
    EXPECT_LT(world.LastIndexOf("AddPuz(29999"), world.IndexOf("AddLoc("));
    EXPECT_LT(lastPlace, world.IndexOf("AddObj(25005"));
    // The sharing call marks the point between two groups of objects: 25009 exists before it,
    // while 25013 and its panel come after it.
    const long shares = world.IndexOf("AccAddLoc(5010,0,10000,20000,29999)");
    EXPECT_GT(shares, world.IndexOf("AddObj(25009"));
    EXPECT_LT(shares, world.IndexOf("AddObj(25013"));  // the panel follows the shares
    // The chain goes on from here: objects, then actor sequences, then colliders, then the
    // animations shared over the range, and after those the lights from 25010 on.
    EXPECT_LT(world.IndexOf("AddObj(25011"), world.IndexOf("ActorAddWeiSeq(5001,2001)"));
    EXPECT_LT(world.IndexOf("ActorAddWeiSeq(5001,2003)"), world.IndexOf("AddAccBox(20001,"));
    EXPECT_LT(world.IndexOf("AddAccBox(20024,"), world.IndexOf("LocAddGloAni(20000,29599,10000)"));
    EXPECT_LT(world.IndexOf("LocAddGloAni("), world.IndexOf("AddObj(25010"));
    EXPECT_LT(world.IndexOf("ObjPreSetFX(25003,1"), world.IndexOf("AddObj(25012"));
    EXPECT_LT(world.IndexOf("ObjPreSho(25012,0)"), world.IndexOf("SouAdd("));
    EXPECT_LT(world.LastIndexOf("AddSouLoc("), world.IndexOf("VarDef"));
    // The shares have no fixed order among themselves; they only need to follow the last place
    // declared.
    for (const char* share : {"ObjPreAddLoc(5026,0,20000,29999,65535)", "ObjPreAddLoc(5024,2,20000,29999,65535)",
                              "LocAddGloSed(20000,29999,65555)", "LocAddGloBej(20000,29600,10000)",
                              "LocAddGlo3D(20000,29599,10000)"})
        EXPECT_GT(world.IndexOf(share), lastPlace) << share;
}

TEST_F(Space02ContentTest, ObjectsStartHiddenWithTheirHotSpots) {
    struct Spot {
        int object, index;
        bool on;
        int cursor, param;
    };
    // The param equals the index in these rows except for spot 1 of 25007, which carries 0 and is
    // the one that starts off. Spot 3 of 25009 is not listed, though the size check below counts
    // it.
    const Spot spots[] = {
        {25005, 0, true, 8, 0},  {25006, 0, true, 10, 0}, {25007, 0, true, 7, 0},  {25007, 1, false, 10, 0},
        {25009, 0, true, 11, 0}, {25009, 1, true, 10, 1}, {25009, 2, true, 11, 2}, {25009, 4, true, 12, 4},
    };
    for (const Spot& s : spots) {
        const FakeWorld::HotSpot& h = world.objects.at(s.object).hotSpots.at(s.index);
        EXPECT_EQ(h.enabled, s.on) << s.object << "#" << s.index;
        EXPECT_EQ(h.cursor, s.cursor) << s.object << "#" << s.index;
        EXPECT_EQ(h.param, s.param) << s.object << "#" << s.index;
    }
    EXPECT_EQ(world.objects.at(25009).hotSpots.size(), 5u);
    EXPECT_TRUE(world.IndexOf("ObjAccSetKey(25005,0,-2)") >= 0);
    // The full call is compared because the table above leaves out the area: it runs from 0 to 799
    // across and from 530 to 599 down, a strip along the lower edge.
    EXPECT_EQ(world.First("ObjAddAcc(25005,"),
              "ObjAddAcc(25005,1069547520,0,530,799,599,1,8,0,0,10000,29600,29999)");
    // Presentation counts of 25007, 25008 and 25009 in that order; the loop reaches the object by
    // adding k.
    const std::vector<int> counts = {3, 2, 1};
    for (int k = 0; k < 3; ++k) {
        const int object = 25007 + k;
        ASSERT_EQ(world.objects.at(object).presentations.size(), static_cast<size_t>(counts[k])) << object;
        for (const FakeWorld::Presentation& p : world.objects.at(object).presentations) EXPECT_FALSE(p.shown) << object;
    }
    // The grill door's third presentation: its animation, its picture and the open door in six views.
    EXPECT_EQ(Pre(25007, 2).visuals.size(), 8u);
    EXPECT_EQ(world.First("ObjPreAddAni(25007,"),
              "ObjPreAddAni(25007,2,0,\"a02s00c10s02\",1,588,0,10001,9,8,25,6,1,29601,29601)");
    EXPECT_EQ(world.First("ObjPreAddAni(25008,"),
              "ObjPreAddAni(25008,0,0,\"a02s00c02s01\",7,390,265,10001,9,16,25,6,1,20002,20002)");
    EXPECT_EQ(Pre(25009, 0).visuals, (std::vector<std::string>{"AddImg:a02s03p02.tga", "AddImg:a02s03p02l01.tga",
                                                               "AddImg:a02s03p02l02.tga"}));
}

TEST_F(Space02ContentTest, ThePanelIsBuiltHiddenAndItsMarkerStandsAtTheFirstLight) {
    const FakeWorld::Object& rows = world.objects.at(25011);
    ASSERT_EQ(rows.hotSpots.size(), 16u);
    // Rows and panel start hidden with their spots off, so an unseen panel takes no clicks. The
    // marker 25012 is the exception and is shown from the start.
    for (const FakeWorld::HotSpot& h : rows.hotSpots) EXPECT_FALSE(h.enabled);
    for (const FakeWorld::Presentation& p : rows.presentations) EXPECT_FALSE(p.shown);
    for (const FakeWorld::Presentation& p : world.objects.at(25013).presentations) EXPECT_FALSE(p.shown);
    EXPECT_EQ(world.First("ObjPreAddImg(25011,"), "ObjPreAddImg(25011,0,\"cdr.tga\",4,600,50,10000,20000,29599)");
    EXPECT_TRUE(Pre(25012, 0).shown);
    EXPECT_EQ(world.First("ObjPreAdd3D(25012,"), "ObjPreAdd3D(25012,0,838860805,10000,20000,29999)");
    // The x of -1596 is also the one left in dMag after the set-up, which ties the marker to the
    // light that the shared record describes.
    EXPECT_EQ(Pre(25012, 0).pos[0], -1596.0f);
    EXPECT_EQ(Pre(25012, 0).pos[1], 256.0f);
    EXPECT_EQ(Pre(25012, 0).pos[2], -282.0f);
}

TEST_F(Space02ContentTest, TheTwentyThreeLightsFollowTheirTableThroughTheSharedRecord) {
    // After the set-up the record describes the first light, presentation 0 of 25010, although 22
    // others were made through it. Code that reads dMag next starts from that light's object,
    // range and position.
    EXPECT_EQ(dMag.targetObject, 25010);
    EXPECT_EQ(dMag.targetPresentation, 0);
    EXPECT_EQ(dMag.Range, 10.0f);
    EXPECT_EQ(dMag.Attenuation[0], 0.5f);
    EXPECT_EQ(dMag.x, -1596.0f);
    // 5, 10, 6 and 2 presentations make up the 23 lights; the sum is checked again below so that
    // the table and the test's name cannot drift apart.
    const std::pair<int, size_t> counts[] = {{25010, 5}, {25002, 10}, {25004, 6}, {25003, 2}};
    size_t total = 0;
    for (auto [object, n] : counts) {
        EXPECT_EQ(world.objects.at(object).presentations.size(), n) << object;
        total += n;
    }
    EXPECT_EQ(total, 23u);

    // The first light is lit with the shared values as they stood.
    const aVisObjFXRecord& first = Pre(25010, 0).effects.at(0);
    // SetUp seeds the blue components alone, yet all four components are checked against them.
    // Exact comparison works here because the values are passed on without arithmetic.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(first.colour1[k], 0.3f);
        EXPECT_EQ(first.colour2[k], 0.09f);
    }
    EXPECT_EQ(first.attenuation[0], 0.5f);
    EXPECT_EQ(first.attenuation[1], 0.02f);
    EXPECT_EQ(first.attenuation[2], 0.003f);
    EXPECT_EQ(first.range, 10.0f);
    EXPECT_EQ(world.First("ObjPreAddFX(25010,0,"), "ObjPreAddFX(25010,0,0,20000,29599,0)");

    // A colour written red, green and blue keeps the fourth component the light before left.
    struct Case {
        // The order in which the lights are made is therefore part of the result. The ambient
        // colour of 25010.1 ends in the 0.09 of the first light, and the diffuse colour of 25010.4
        // still ends in the 0.01 seen in 25010.1. Moving a light or changing its fourth component
        // can alter the ones after it.
        int object, p;
        float diffuse[4], ambient[4], attenuation[3], range, pos[3];
        size_t visuals;
        bool shown;
    };
    const Case cases[] = {
        {25010, 1, {0.01f, 0.01f, 0.01f, 0.01f}, {0.21f, 0.21f, 0.221f, 0.09f}, {0.76f, 0, 0}, -1, {-1590, 260, -70}, 2, true},
        {25010, 4, {0.06f, 0.05f, 0.07f, 0.01f}, {0.13f, 0.13f, 0.14f, 0.09f}, {0.6f, 0, 0}, 159, {-1710, 195.77f, 110.6f}, 1, true},
        {25002, 2, {0.21f, 0.21f, 0.22f, 0.11f}, {0.67f, 0.67f, 0.69f, 0.09f}, {0.21f, 0.0165f, 0}, 205, {-1768.63f, 292.55f, -274.01f}, 1, true},
        {25002, 6, {0.02f, 0.02f, 0.02f, 0.02f}, {0.14f, 0.138f, 0.142f, 0.18f}, {0.32f, 0.023f, 0}, 200, {-1455.39f, 248.55f, -222.33f}, 2, true},
        {25004, 0, {0.1f, 0.1f, 0.1f, 0.1f}, {0.31f, 0.31f, 0.34f, 0}, {0.96f, 0.005f, 0}, 192, {-1232.6f, 234.73f, -190.2f}, 1, true},
        {25004, 4, {0.02f, 0.02f, 0.02f, 0.02f}, {0.09f, 0.09f, 0.09f, 0.09f}, {0.81f, 0, 0.0016f}, 80, {-1453.1f, 246.79f, -282.94f}, 0, false},
        {25003, 1, {0.02f, 0.02f, 0.02f, 0.02f}, {0.176f, 0.176f, 0.188f, 0.1f}, {0.71f, 0.006f, 0.0016f}, 38, {-1730.38f, 243.29f, -31.83f}, 1, true},
    };
    for (const Case& c : cases) {
        const FakeWorld::Presentation& p = Pre(c.object, c.p);
        // An assertion rather than an expectation, because effects[0] below would read past the
        // end if the light had no effect.
        ASSERT_EQ(p.effects.size(), 1u) << c.object << "." << c.p;
        const aVisObjFXRecord& r = p.effects[0];
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(r.colour1[k], c.diffuse[k]) << c.object << "." << c.p << " diffuse " << k;
            EXPECT_FLOAT_EQ(r.colour2[k], c.ambient[k]) << c.object << "." << c.p << " ambient " << k;
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(r.attenuation[k], c.attenuation[k]) << c.object << "." << c.p;
            EXPECT_FLOAT_EQ(p.pos[k], c.pos[k]) << c.object << "." << c.p;
        }
        EXPECT_FLOAT_EQ(r.range, c.range) << c.object << "." << c.p;
        EXPECT_EQ(p.visuals.size(), c.visuals) << c.object << "." << c.p;
        EXPECT_EQ(p.shown, c.shown) << c.object << "." << c.p;
    }
}

TEST_F(Space02ContentTest, CollidersSequencesSoundsAndVariables) {
    const std::vector<int> boxes = world.Ids("AddAccBox"), spheres = world.Ids("AddAccSph");
    EXPECT_EQ(boxes.size(), 19u);
    EXPECT_EQ(spheres, (std::vector<int>{20016, 20018}));
    // One data call per collider: 19 boxes and 2 spheres make 21. The loop then checks that each
    // of them names actor 5001.
    EXPECT_EQ(world.Calls("AccAddDat").size(), 21u);
    for (const std::string& d : world.Calls("AccAddDat")) EXPECT_NE(d.find(",5001,0)"), std::string::npos) << d;
    // Gathering the switched-off ids in a set makes the check complete: it fails if 20004 or 20005
    // starts on, and equally if another collider starts off.
    std::set<int> off;
    for (const auto& [id, on] : world.colliders)
        if (!on) off.insert(id);
    EXPECT_EQ(off, (std::set<int>{20004, 20005}));
    EXPECT_EQ(world.Calls("AccAddLookAtPoint"), (std::vector<std::string>{"AccAddLookAtPoint(20015,-1719.4,201,49)"}));
    EXPECT_EQ(world.First("AddAccBox(20012,"), "AddAccBox(20012,7,2,-1479,232,-72,19,26,17,40)");
    EXPECT_EQ(world.First("AddAccSph(20016,"), "AddAccSph(20016,17,2,-1720.96,209.76,52.45,1)");

    EXPECT_EQ(world.Calls("ActorSeqAddTurn"), (std::vector<std::string>{"ActorSeqAddTurn(5001,2001,180,2)"}));
    EXPECT_EQ(world.Calls("ActorSeqAddAnimation"),
              (std::vector<std::string>{"ActorSeqAddAnimation(5001,2002,0,822083735,0,2)"}));
    EXPECT_EQ(world.Calls("ActorSeqAddGoTo"), (std::vector<std::string>{"ActorSeqAddGoTo(5001,2003,-1594.54,248,-107.185,1,2)"}));

    // The whole list is compared, so a sound added, dropped or moved to another place fails here.
    EXPECT_EQ(world.Calls("SouAdd"), (std::vector<std::string>{
                                         "SouAdd(25001,\"A02_DoorClose.wav\",3,2,2,9)",
                                         "SouAdd(25002,\"A02_DoorOpen.wav\",3,2,2,9)",
                                         "SouAdd(20001,\"E01_Jos_007.mp3\",5,2,2,9)",
                                         "SouAdd(20002,\"A02_Sub_01.mp3\",5,2,2,9)",
                                     }));
    EXPECT_GE(world.IndexOf("SouSetVol(25002,90)"), 0);
    // Birds in 20 places, the water's sound in 4, seagulls in 10.
    int birds = 0, water = 0, gulls = 0;
    // The commas around the number make it match as a whole argument and not as part of a location
    // id. A call adds 1 to the counter whose pattern it contains; the water pattern also demands
    // the 100 that follows.
    for (const std::string& c : world.Calls("AddSouLoc")) {
        birds += c.find(",198,2,") != std::string::npos;
        water += c.find(",216,2,100,") != std::string::npos;
        gulls += c.find(",214,2,") != std::string::npos;
    }
    EXPECT_EQ(birds, 20);
    EXPECT_EQ(water, 4);
    EXPECT_EQ(gulls, 10);
    EXPECT_GE(world.IndexOf("AddSouLoc(20005,198,2,98,0,0,0,0)"), 0);
    EXPECT_GE(world.IndexOf("AddSouLoc(20301,214,2,90,0,0,0,0)"), 0);

    struct Var {
        int id, type;
        long long value;
    };
    // Variables 20003, 20006 and 20007 start with location ids such as 20002, too large for a
    // byte, and have type 2. The table samples seven variables; the count after the loop covers
    // the 13 declared.
    const Var vars[] = {{20001, 1, 0}, {20002, 1, 1}, {20003, 2, 20002}, {20005, 2, 0},
                        {20006, 2, 20001}, {20007, 2, 20001}, {20013, 2, 0}};
    for (const Var& v : vars) {
        ASSERT_TRUE(world.variables.count(v.id)) << v.id;
        EXPECT_EQ(world.variables[v.id].type, v.type) << v.id;
        EXPECT_EQ(world.variables[v.id].value, v.value) << v.id;
    }
    EXPECT_EQ(world.Calls("VarDefByte").size() + world.Calls("VarDefDwrd").size(), 13u);
}

TEST_F(Space02ContentTest, EnteringTheSpaceRebuildsTheLocationCacheOnlyWithAnArgument) {
    // Checked before GameSetSpace is called again below, so this one call stems from the boot.
    EXPECT_EQ(world.Calls("ActorSetColFlag"), (std::vector<std::string>{"ActorSetColFlag(5001,2)"}));
    EXPECT_TRUE(world.Calls("ClearLocationCache").empty());
    EXPECT_EQ(driver.Space()->GameSetSpace(1), 0);
    // The boot cleared nothing, so the single clearing counted here belongs to the call with
    // argument 1.
    EXPECT_EQ(world.Calls("ClearLocationCache").size(), 1u);
    EXPECT_STREQ(driver.Space()->GetImageName(20000), "");
}

}  // namespace

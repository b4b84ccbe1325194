// The set-up of space 3 on the recording world: what GameInit declares, in which order, the
// state it leaves, the lift's load hooks and the spotlights' mover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine3d/model/frame.h"
#include "game/script/aLightTuning.h"
#include "location_cases.h"
#include "space03_fixture.h"

namespace {

class Space03Content : public Space03Rules {
protected:
    std::vector<int> Ids(const std::string& name) const { return world.Ids(name); }
    // The areas made, by any of the creating calls.
    std::set<int> Areas() const {
        std::set<int> ids;
        for (const char* call : {"AddAccBox", "LocAddAccBox", "AddAccSph", "LocAddAccSph", "LocAddMovBox", "AddAccBoxMoveable"})
            for (int id : Ids(call)) ids.insert(id);
        return ids;
    }
    bool Logged(const std::string& call) const {
        return std::find(world.log.begin(), world.log.end(), call) != world.log.end();
    }
};

TEST_F(Space03Content, DeclaresTheSeventyFiveViewsAndTheHundredAndSevenPages) {
    EXPECT_EQ(world.Calls("AddLoc").size(), 75u);
    EXPECT_EQ(world.Calls("AddPuz").size(), 107u);
    ExpectLocations(world, {
        {30038, 1, "a03s01c01.eki", "a03s01c01"},       {30061, 1, "a03s01c24.eki", "a03s01c24"},
        {30001, 1, "a03s02c01.eki", "a03s02c01"},       {30082, 1, "a03s03c09.eki", "a03s03c09"},
        {30076, 1, "a03s13c01l01.eki", "a03s13c01l01"}, {30019, 1, "a03s13c03.eki", "a03s13c03"},
        {30083, 1, "a03s03p01.eki", "a03s03p01"},       {30000, 1, "", ""},
        {39999, 1, "", ""},                             {39603, 1, "a03s03p01.bmp", ""},
        {39607, 1, "a03s04p03.bmp", ""},                {39608, 1, "a03s04p02.bmp", ""},
        {39636, 1, "a03s07p10.bmp", ""},                {39610, 1, "a03s13p01l01.bmp", ""},
        {39673, 1, "a03s12p09.bmp", ""},                {39720, 2, "", ""},
        {39822, 2, "", ""},
    }, {30062, 30069, 39624, 39653, 39804});
}

TEST_F(Space03Content, KeepsTheOrderLaterStepsRelyOn) {
    const long colSpace = world.IndexOf("SetColSpa(2)");
    EXPECT_LT(world.IndexOf("AddPuz(39999"), colSpace);
    EXPECT_LT(colSpace, world.IndexOf("AddLoc("));
    const long lastPlace = std::max(world.LastIndexOf("AddLoc("), world.LastIndexOf("AddPuz("));
    EXPECT_LT(lastPlace, world.IndexOf("AddObj("));
    EXPECT_LT(lastPlace, world.IndexOf("LocAddGloBej(30000,39599,10000)"));
    EXPECT_LT(world.IndexOf("LocAddGloBej"), world.IndexOf("ActorSetWatchArea(5001,30,45)"));
    EXPECT_LT(world.IndexOf("ActorSetWatchArea"), world.IndexOf("ActorAddWeiSeq("));
    EXPECT_LT(world.IndexOf("AddObj(35003"), world.IndexOf("LocAddGloAni(30000,39599,10000)"));
    EXPECT_LT(world.IndexOf("LocAddGloAni"), world.IndexOf("AddObj(35010"));
    EXPECT_LT(world.IndexOf("AddObj(35209"), world.IndexOf("LocAddMovBox(30287"));
    EXPECT_LT(world.IndexOf("AddAccBox(30273"), world.IndexOf("AddObj(35009"));
    EXPECT_LT(world.IndexOf("AddObj(35009"), world.IndexOf("AddAccBox(30300"));
    EXPECT_LT(colSpace, world.IndexOf("LocAddMovBox("));
    EXPECT_LT(world.LastIndexOf("AddAccSph("), world.IndexOf("SouAdd("));
    EXPECT_LT(world.LastIndexOf("AddSouLoc("), world.IndexOf("VarDefWord(30105"));
    EXPECT_LT(world.IndexOf("VarDefVec(30109"), world.IndexOf("FrameLinkInit()"));
    EXPECT_LT(world.IndexOf("FrameLinkInit()"), world.IndexOf("VarDefVec(30111"));
    EXPECT_LT(world.IndexOf("VarDefByte(30110,1)"), world.IndexOf("AddObj(35196"));
    EXPECT_LT(world.IndexOf("AddAccBoxMoveable(30299"), world.IndexOf("AddObj(35191"));
    EXPECT_LT(world.LastIndexOf("AddObj(35195"), world.LastIndexOf("FrameSetPos(\"__rb17\""));
}

TEST_F(Space03Content, MakesTheObjectsOfTheSpace) {
    const std::vector<int> made = Ids("AddObj");
    const std::set<int> ids(made.begin(), made.end());
    EXPECT_EQ(ids.size(), made.size());
    // The content objects with the inventory ones, then the lights: 180.
    const auto first = std::find(made.begin(), made.end(), 35010);
    const auto afterLights = std::find(made.begin(), made.end(), 35209) + 1;
    EXPECT_EQ(afterLights - first, 180);
    for (int id : {35001, 35002, 35003, 35005, 35006, 35007, 35008, 35009, 35196, 35191, 35195})
        EXPECT_TRUE(ids.count(id)) << id;
    EXPECT_FALSE(ids.count(35014));  // the panel's first target is no object of the space
    EXPECT_EQ(world.objects[35017].name, "storyboard");
    EXPECT_EQ(world.objects[35017].icon, "02_tape");
    EXPECT_EQ(world.objects[35019].name, "Audio tape");

    struct Presentations {
        int object;
        size_t count;
    };
    for (const Presentations& p : std::vector<Presentations>{{35038, 5}, {35061, 20}, {35098, 6}, {35095, 8},
                                                              {35122, 7}, {35130, 21}, {35159, 25}, {35180, 4},
                                                              {35197, 30}, {35199, 11}, {35006, 16}, {35005, 8}})
        EXPECT_EQ(world.objects[p.object].presentations.size(), p.count) << p.object;
    EXPECT_EQ(world.objects[35159].presentations[0].visuals.at(0), "AddImg:a03s12p01s05.0001.bmp");
    EXPECT_EQ(world.objects[35159].presentations[4].visuals.at(0), "AddImg:a03s12p01s01.0001.bmp");
    EXPECT_EQ(world.objects[35159].presentations[24].visuals.at(0), "AddImg:a03s12p01s01.0005.bmp");
    EXPECT_EQ(world.objects[35061].presentations[10].visuals.at(0), "AddImg:a03s05p10s02.0001.bmp");
    EXPECT_EQ(world.objects[35025].presentations[0].visuals.size(), 3u);
    EXPECT_TRUE(world.objects[35097].presentations[1].visuals.empty());
    EXPECT_TRUE(world.objects[35122].presentations[6].visuals.empty());
    EXPECT_TRUE(world.objects[35197].presentations[10].visuals.empty());
    EXPECT_TRUE(Logged("ObjPreAddImg(35026,1,\"a03s01p01_big.bmp\",1,801,601,0,39674,39674)"));
    EXPECT_TRUE(Logged("ObjPreAddImg(35059,0,\"A03S05P03L02.tga\",4,0,0,10000,39750,39750)"));
    EXPECT_TRUE(Logged("ObjPreAddAni(35180,1,35002,\"A03S13C01S04\",7,0,0,10001,9,15,12.5,2,1,30076,30076)"));
    EXPECT_TRUE(Logged("ObjPreAdd3D(35002,0,838860846,10000,30037,30037)"));
}

TEST_F(Space03Content, StartsWithOnlyTheMarkedPresentationsShown) {
    struct Case {
        int object, presentation;
        bool shown;
    };
    const Case cases[] = {
        {35027, 0, true},  {35032, 0, true},  {35148, 1, true},  {35122, 0, true},  {35122, 1, false},
        {35122, 5, false}, {35095, 0, true},  {35095, 1, false}, {35025, 0, false}, {35061, 0, false},
        {35007, 0, false}, {35008, 0, false}, {35006, 0, false}, {35005, 0, false}, {35196, 0, true},
        {35193, 0, true},  {35197, 0, true},  {35197, 29, true}, {35199, 7, true},  {35004, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(world.Shown(c.object, c.presentation), c.shown) << c.object << "." << c.presentation;
}

TEST_F(Space03Content, GivesTheHotSpotsTheirStartStateParametersAndKeys) {
    struct Case {
        int object, index;
        bool on;
        int cursor, param, priority;
    };
    const Case cases[] = {
        {35010, 0, true, 1, 0, 9999},   {35020, 1, false, 1, 0, 65535}, {35022, 4, true, 6, 0, 10000},
        {35033, 7, true, 12, 7, 10000}, {35095, 1, true, 6, 1, 10000},  {35095, 2, false, 6, 2, 10000},
        {35098, 6, false, 6, 6, 10000}, {35109, 1, true, 12, 2, 10000}, {35009, 0, true, 8, 0, 10000},
        {35037, 0, true, 8, 0, 10000},  {35006, 15, false, 6, 0, 10000},
        {35017, 0, false, 10, 0, 10000}, {35135, 2, false, 6, 2, 10001}, {35061, 2, true, 3, 2, 10000},
    };
    for (const Case& c : cases) {
        ASSERT_LT(c.index, static_cast<int>(world.objects[c.object].hotSpots.size())) << c.object;
        const FakeWorld::HotSpot& h = world.objects[c.object].hotSpots[c.index];
        EXPECT_EQ(h.enabled, c.on) << c.object << "#" << c.index;
        EXPECT_EQ(h.cursor, c.cursor) << c.object << "#" << c.index;
        EXPECT_EQ(h.param, c.param) << c.object << "#" << c.index;
        EXPECT_EQ(h.priority, c.priority) << c.object << "#" << c.index;
    }
    EXPECT_TRUE(Logged("ObjAddAcc(5061,1069547520,110,40,170,100,0,10,0,0,10000,39822,39822)"));
    EXPECT_TRUE(Logged("ObjAccSetKey(35009,0,-2)"));
    EXPECT_TRUE(Logged("ObjAccSetKey(35037,0,-2)"));
    EXPECT_EQ(world.Calls("ObjAccSetKey").size(), 2u);
    // The two hot spots of 35022 in page 39615 cover the same rectangle.
    const auto& spots = world.objects[35022].hotSpots;
    EXPECT_TRUE(std::equal(spots[3].rect, spots[3].rect + 4, spots[4].rect));
    // The storyboard's hot spot comes between 35094 and 35092, the key's between 35148 and 35150.
    EXPECT_LT(world.IndexOf("AddObj(35094"), world.IndexOf("ObjAddAcc(35017"));
    EXPECT_LT(world.IndexOf("ObjAddAcc(35017"), world.IndexOf("AddObj(35092"));
    EXPECT_LT(world.IndexOf("AddObj(35148"), world.IndexOf("ObjAddAcc(5061"));
    EXPECT_LT(world.IndexOf("ObjAddAcc(5061"), world.IndexOf("AddObj(35150"));
    EXPECT_TRUE(Logged("AccAddLoc(5010,0,10000,30000,39999)"));
    EXPECT_TRUE(Logged("ObjPreAddLoc(5026,0,30000,39999,65535)"));
}

TEST_F(Space03Content, MakesTheTwoHundredAndFortyFiveAreas) {
    const std::set<int> areas = Areas();
    EXPECT_EQ(areas.size(), 245u);
    EXPECT_EQ(Ids("LocAddMovBox").size(), 17u);
    EXPECT_TRUE(Logged("MovAddDat(30287,5001,30049)"));
    EXPECT_TRUE(Logged("AccAddDat(30257,5001,30055)"));
    EXPECT_EQ(world.log[world.IndexOf("LocAddMovBox(30287")].rfind("LocAddMovBox(30287,30048,", 0), 0u);
    // Every ordinary area carries the player's pair once; the named ones none.
    for (int id : {30204, 30210, 30001, 30199, 30058}) {
        const std::string pair = "AccAddDat(" + std::to_string(id) + ",5001,0)";
        EXPECT_EQ(std::count(world.log.begin(), world.log.end(), pair), 1) << id;
    }
    for (const char* none : {"AccAddDat(30299", "AccAddDat(30294", "MovAddDat(30299"}) EXPECT_EQ(world.IndexOf(none), -1);
    // Bindings: the first location in the creating call, the others added after it.
    EXPECT_EQ(world.log[world.IndexOf("LocAddAccBox(30269")].rfind("LocAddAccBox(30269,30052,", 0), 0u);
    EXPECT_EQ(std::count_if(world.log.begin(), world.log.end(),
                            [](const std::string& c) { return c.rfind("AccAddLoc(30269,", 0) == 0; }),
              6);
    EXPECT_TRUE(Logged("AccAddLoc(30009,30046)"));
    EXPECT_EQ(world.log[world.IndexOf("LocAddAccSph(30212")].rfind("LocAddAccSph(30212,30004,17,2,", 0), 0u);
    struct Off {
        int id;
        bool off;
    };
    for (const Off& o : std::vector<Off>{{30045, true}, {30270, true}, {30199, true}, {30135, true}, {30202, true},
                                         {30299, true}, {30212, false}, {30001, false}, {30294, false}, {30061, true}}) {
        const auto it = world.colliders.find(o.id);
        EXPECT_EQ(it != world.colliders.end() && !it->second, o.off) << o.id;
    }
    EXPECT_NE(world.IndexOf("AccAddLookAtPoint(30123,"), -1);
    EXPECT_EQ(world.IndexOf("AccAddLookAtPoint(30016,"), -1);
}

// Each area has a place of its own in the motel: inside its bounds on one of its floors, each
// door's two side areas on either side of its panel, each spot over its box at the eyes of a
// player standing there (16 above where he stands: on the ground 140, where the story's walks
// there end, below the areas' feet at 145) and above his body's reach (8), the exits beyond the
// streets' lines where those hand the player over (areas 110004 at z 9.15 and 110003 at
// z -215.1, whose contacts reach 4 units beyond their 2) and clear of them, the lobby's camera
// area around the end of the streets' walk-in (-642.5, 46.9), door 1's lobby side where a player
// stopped at its closed panel stands south of the line z 3.3 (beyond which leaving the lobby's
// camera area brings the automatic cameras on) and clear of those in the corridor, door 4's
// landing side in the view its opening is drawn in and the walk through it ending in the
// bathroom's look area, the lobby's lock south of where its walk turns him, the camera area of
// the room behind door 5 around the end of the walk in, and no two areas the action key acts on
// at one place.
TEST_F(Space03Content, EveryAreaHasAPlaceOfItsOwnOnAFloorOfTheMotel) {
    constexpr float kEyes = 16, kBodyReach = 8, kBodyRadius = 4;
    const auto stands = [](float floor) { return floor == 145 ? 140.0f : floor; };
    struct Place {
        float x, y, z, sx, sz;
    };
    std::map<int, Place> at;
    for (const char* name : {"AddAccBox", "LocAddAccBox", "LocAddMovBox", "AddAccSph", "LocAddAccSph"})
        for (const std::string& c : world.Calls(name)) {
            std::vector<float> v;
            for (size_t i = c.find('(') + 1; i < c.size(); i = c.find(',', i) + 1) {
                v.push_back(std::stof(c.substr(i)));
                if (c.find(',', i) == std::string::npos) break;
            }
            const std::string n = name;
            const size_t first = n == "AddAccBox" || n == "AddAccSph" ? 3 : n == "LocAddMovBox" ? 2 : 4;
            const bool sphere = n.find("Sph") != std::string::npos;
            at[int(v[0])] = {v[first], v[first + 1], v[first + 2], sphere ? 0 : v[first + 3], sphere ? 0 : v[first + 5]};
        }
    ASSERT_EQ(at.size(), 239u) << "all but the lift's and the spotlights'";
    const float floors[] = {145, 171.8f, 181, 213, 245, 279};
    for (const auto& [id, p] : at) {
        EXPECT_TRUE(p.x >= -815 && p.x <= -480 && p.z >= -235 && p.z <= 70) << id;
        // A box stands on a floor, or from midway between two up (the scaffolding's view cuts);
        // a spot at the eyes of a player standing on a floor.
        bool onFloor = false;
        for (size_t f = 0; f < std::size(floors); ++f) {
            onFloor = onFloor || std::fabs(p.y - (p.sx > 0 ? floors[f] + 10 : stands(floors[f]) + kEyes)) < 0.01f;
            if (f + 1 < std::size(floors))
                onFloor = onFloor || std::fabs(p.y - ((floors[f] + floors[f + 1]) / 2 + 10)) < 0.01f;
        }
        onFloor = onFloor || (id == 30275 || id == 30278);  // where the ladders' climbs arrive
        EXPECT_TRUE(onFloor) << id << " at " << p.y;
    }
    for (int door = 0; door < 13; ++door) {
        const Place panel = at[30213 + door], a = at[30226 + 2 * door], b = at[30227 + 2 * door];
        EXPECT_LT((a.x - panel.x) * (b.x - panel.x) + (a.z - panel.z) * (b.z - panel.z), 0) << 30213 + door;
        EXPECT_EQ(a.y, panel.y) << 30213 + door;
        EXPECT_EQ(b.y, panel.y) << 30213 + door;
    }
    std::vector<std::pair<int, int>> spots = {{30202, 30201}, {30204, 30203}, {30206, 30205},
                                              {30208, 30207}, {30210, 30209}, {30212, 30211}};
    for (int marker = 30125; marker <= 30199; ++marker)
        if (at.count(marker) && at.count(marker - 77)) spots.push_back({marker, marker - 77});
    EXPECT_EQ(spots.size(), 6u + 51u) << "the markers of all look areas but 30057, which is not an area";
    for (const auto& [spot, box] : spots) {
        const Place s = at[spot], b = at[box];
        // Over its box; the look marker of a strip along a wall (or of a square in a corner) 4
        // beyond the wall, straight out from the box's middle.
        const float dx = std::fabs(s.x - b.x), dz = std::fabs(s.z - b.z);
        if (spot >= 30125 && spot <= 30199 && std::max(dx, dz) > 0.01f) {
            EXPECT_NEAR(std::max(dx, dz), 4, 0.01f) << spot << ": beyond its wall";
            EXPECT_NEAR(std::min(dx, dz), 0, 0.01f) << spot << ": straight out";
            EXPECT_LE(std::min(b.sx, b.sz), 3) << spot << ": a strip along a wall, or a corner's square";
        } else {
            EXPECT_NEAR(s.x, b.x, 0.01f) << spot;
            EXPECT_NEAR(s.z, b.z, 0.01f) << spot;
        }
        const float floor = b.y - 10;
        EXPECT_NEAR(s.y, stands(floor) + kEyes, 0.01f) << spot << ": at the eyes of a player standing by it";
        EXPECT_GT(s.y - 1, stands(floor) + kBodyReach) << spot << ": above his body's reach";
    }
    auto inside = [&](int id, float x, float z, float margin) {
        const Place p = at[id];
        return std::fabs(x - p.x) <= p.sx / 2 + margin && std::fabs(z - p.z) <= p.sz / 2 + margin;
    };
    EXPECT_TRUE(inside(30016, -642.5f, 46.9f, 4)) << "the walk-in's end touches the lobby's camera area";
    // Door 1 from the lobby: a player walking into its closed panel stops his body's radius from
    // its north face, in its lobby side and still in the lobby's camera area, south of the line;
    // none north of the line reaches the side, and none pressed against the panel from the
    // corridor does.
    const Place panel = at[30213], lobbySide = at[30226];
    const float stopped = panel.z + panel.sz / 2 + kBodyRadius;
    EXPECT_LT(stopped, 3.3f) << "stopped at the panel south of the line";
    EXPECT_TRUE(inside(30226, panel.x, stopped, kBodyRadius)) << "in the lobby side";
    EXPECT_TRUE(inside(30016, panel.x, stopped, kBodyRadius)) << "in the lobby's camera area";
    EXPECT_LT(lobbySide.z + lobbySide.sz / 2 + kBodyRadius, 3.3f) << "the lobby side reaches no one north of the line";
    EXPECT_FALSE(inside(30226, panel.x, panel.z - panel.sz / 2 - kBodyRadius, kBodyRadius))
        << "one pressed against the panel from the corridor";
    // The walk through from the lobby ends 2.5 short of its stand point (z -8), the panel closed
    // behind him clear of his body.
    EXPECT_GT(panel.z - panel.sz / 2 - (-8 + 2.5f), kBodyRadius) << "the walk through's end";
    // Door 4 from the landing: its side there lies inside the landing's camera area (30025, door
    // 4's view 30017, the only view its opening frames are drawn in, and at their fifteenth he
    // walks through). The walk through ends up to 2.5 short of its stand point (-716, -170)
    // on the way from the second stand point (-734, -169.3), east of the panel, inside the
    // bathroom's look area by the door (30055), which reaches west of the line x -718.5 (facing
    // the door west of it gives way to the door's own side); the bathroom's other two look
    // areas lie on the landing too, clear of the walk's end.
    const Place door4 = at[30216], landingSide = at[30232], landing = at[30025];
    EXPECT_EQ(landing.y, door4.y) << "the landing's camera area on the landing";
    EXPECT_TRUE(inside(30025, landingSide.x, landingSide.z, -landingSide.sx / 2)) << "door 4's landing side in it";
    const float way = std::hypot(18.0f, 0.7f);
    for (float shortOf : {0.0f, 2.5f}) {
        const float x = -716.0f - shortOf * 18.0f / way, z = -170.0f + shortOf * 0.7f / way;
        // The panel stands across the way through: its thinner extent lies along it.
        EXPECT_GT(x - kBodyRadius, door4.x + std::min(door4.sx, door4.sz) / 2) << shortOf << ": clear of the panel";
        EXPECT_TRUE(inside(30055, x, z, 0)) << shortOf << ": in the bathroom's look area";
        for (int other : {30054, 30056}) EXPECT_FALSE(inside(other, x, z, kBodyRadius)) << shortOf << ": clear of " << other;
    }
    for (int bathroom : {30054, 30055, 30056}) EXPECT_EQ(at[bathroom].y, door4.y) << bathroom << " on the landing";
    EXPECT_LT(at[30055].x - at[30055].sx / 2, -718.5f) << "the look area reaches west of the line";
    // The lobby's lock: its two look areas on one spot inside the camera area of the view they act
    // in (30004), south of the point the lock's walk turns him to (-635, 2), so that facing it he
    // faces north, where the pair holds the lock's own area on.
    EXPECT_EQ(at[30049].x, at[30050].x);
    EXPECT_EQ(at[30049].z, at[30050].z);
    EXPECT_TRUE(inside(30012, at[30050].x, at[30050].z, -at[30050].sx / 2)) << "the lock in the nook's camera area";
    EXPECT_LT(at[30050].z + at[30050].sz / 2, 2.0f) << "south of the lock";
    EXPECT_LT(std::fabs(at[30050].x - -635.0f), at[30050].sx / 2) << "in line with it";
    // The first conversation's room behind door 2, on the first floor: its camera area (30022,
    // view 30014, the only view the picture's look area acts in) holds the look area (30051),
    // whose ACTION starts the conversation, the talk spot (30201), the stand points the
    // conversation puts him on and the companion's place; the look area lies clear of the talk
    // spot.
    for (int room : {30022, 30051, 30201}) EXPECT_EQ(at[room].y, 191.0f) << room << " on the first floor";
    EXPECT_TRUE(inside(30022, at[30051].x, at[30051].z, -at[30051].sx / 2)) << "the look area in the room's camera area";
    EXPECT_TRUE(inside(30022, at[30201].x, at[30201].z, -at[30201].sx / 2)) << "the talk spot in it";
    for (const auto& [x, z] : {std::pair{-662.1f, -4.8f}, std::pair{-663.0f, -8.5f}, std::pair{-660.0f, -24.6f}})
        EXPECT_TRUE(inside(30022, x, z, 0)) << x << " " << z << " in the room's camera area";
    EXPECT_FALSE(inside(30051, at[30201].x, at[30201].z, at[30201].sx / 2)) << "the look area clear of the talk spot";
    EXPECT_FALSE(inside(30271, -642.5f, 46.9f, 4)) << "the street door's area clear of the walk-in's end";
    // The room behind door 5 on the ground: the walk in from the door ends at (-561, -74), in the
    // room's camera area (30030, view 30020), which a body leaving it towards the door leaves
    // west of the line its rule tells that by (x -565.3).
    EXPECT_EQ(at[30030].y, at[30217].y) << "door 5's room on the door's floor";
    EXPECT_TRUE(inside(30030, -561.0f, -74.0f, 0)) << "the walk in's end in door 5's room's camera area";
    EXPECT_LT(at[30030].x - at[30030].sx / 2 - kBodyRadius, -565.3f) << "left towards the door west of the line";
    EXPECT_GT(at[30030].x - at[30030].sx / 2, at[30217].x + 1 + kBodyRadius) << "east of door 5's panel";
    for (const auto& [exit, line] : {std::pair{30273, 9.15f}, std::pair{30272, -215.1f}}) {
        const Place e = at[exit];
        EXPECT_GT(std::fabs(e.z - line) - e.sz / 2 - 4, 2 + 4) << exit << ": apart from the streets' line";
        EXPECT_LT(std::fabs(e.z - line), 20) << exit << ": next to it";
    }
    EXPECT_GT(at[30273].z, 9.15f) << "beyond the north line";
    EXPECT_LT(at[30272].z, -215.1f) << "beyond the south line";
    std::vector<int> acting = {30042, 30050, 30051, 30056, 30067, 30068, 30071, 30074, 30076, 30079, 30085,
                               30104, 30122, 30123, 30202, 30252, 30271, 30274, 30276, 30277, 30279, 30280,
                               30282, 30300, 30203, 30205, 30207, 30209, 30211};
    for (int side = 30226; side <= 30251; ++side) acting.push_back(side);
    for (size_t i = 0; i < acting.size(); ++i)
        for (size_t j = i + 1; j < acting.size(); ++j) {
            const Place a = at[acting[i]], b = at[acting[j]];
            if (std::fabs(a.y - b.y) > 10) continue;
            EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), 7.0f) << acting[i] << " and " << acting[j];
        }
}

// Every area that reports the player still inside it shares one time limit: of the reports
// that come within 125 ms of the last one handled, only the first is handled, and the areas a
// player stands in report in the same order frame after frame. A player whose body touches two
// look areas acting in the view that shows has only the reports of the one met first handled,
// and the other never shows its icon however he faces its marker (the south view of the room
// behind door 7 had its two side by side). So no body touches two of them at once, but for the
// pairs on one spot, one of them on at a time. The areas acting in a view are those bound to it
// and those bound to none; those switched off at the start and never on are left out.
TEST_F(Space03Content, NoPlayerTouchesTwoLookAreasOfOneViewAtOnce) {
    constexpr float kBodyRadius = 4;
    constexpr int kInside = 4;
    struct Box {
        float x, y, z, halfX, halfZ;
        int triggers;
        std::set<int> views;  // empty: it acts in every view
    };
    std::map<int, Box> boxes;
    for (const char* name : {"AddAccBox", "LocAddAccBox"})
        for (const std::string& c : world.Calls(name)) {
            std::vector<float> v;
            for (size_t i = c.find('(') + 1; i > 0 && i < c.size(); i = c.find(',', i) + 1) v.push_back(std::stof(c.substr(i)));
            const bool bound = std::string(name) == "LocAddAccBox";
            const size_t at = bound ? 4 : 3;
            const bool turned = std::fabs(v[at + 6] - 90) < 0.01f;
            Box b{v[at], v[at + 1], v[at + 2], (turned ? v[at + 5] : v[at + 3]) / 2, (turned ? v[at + 3] : v[at + 5]) / 2,
                  int(v[bound ? 2 : 1]), {}};
            if (bound) b.views.insert(int(v[1]));
            boxes[int(v[0])] = b;
        }
    for (const std::string& c : world.Calls("AccAddLoc")) {
        const int id = std::stoi(c.substr(c.find('(') + 1));
        if (boxes.count(id)) boxes[id].views.insert(std::stoi(c.substr(c.find(',') + 1)));
    }
    const std::vector<int> spheres = Ids("AddAccSph"), off = Ids("AccSetOff");
    const auto look = [&](int id) {
        return std::count(spheres.begin(), spheres.end(), id + 77) > 0 && std::count(off.begin(), off.end(), id) == 0 &&
               (boxes[id].triggers & kInside);
    };
    const auto shareAView = [](const Box& a, const Box& b) {
        if (a.views.empty() || b.views.empty()) return true;
        return std::any_of(a.views.begin(), a.views.end(), [&](int v) { return b.views.count(v) > 0; });
    };
    int looks = 0;
    for (const auto& [id, a] : boxes) {
        if (!look(id)) continue;
        ++looks;
        for (const auto& [other, b] : boxes) {
            if (other <= id || !look(other) || a.y != b.y || !shareAView(a, b)) continue;
            if (a.x == b.x && a.z == b.z) continue;  // a pair on one spot
            const bool apart = std::fabs(a.x - b.x) > a.halfX + b.halfX + 2 * kBodyRadius ||
                               std::fabs(a.z - b.z) > a.halfZ + b.halfZ + 2 * kBodyRadius;
            EXPECT_TRUE(apart) << "look areas " << id << " and " << other;
        }
    }
    EXPECT_EQ(looks, 47) << "the look areas on at the start";
}

TEST_F(Space03Content, DefinesTheStoryVariablesWithTheirStartValues) {
    int defined = 0;
    for (const auto& [id, v] : world.variables)
        if (id >= 30001 && id <= 30112) {
            ++defined;
            if (v.type == 1) {
                EXPECT_EQ(v.value, id == 30110 ? 1 : 0) << id;
            }
        }
    EXPECT_EQ(defined, 112);
    EXPECT_EQ(world.variables[30001].type, 2);
    EXPECT_EQ(world.variables[30105].type, 4);
    EXPECT_EQ(Ids("VarDefByte").size(), 104u);
    const aVarVec4 look = world.Vec(30106);
    EXPECT_FLOAT_EQ(look.x, -536.0f);
    EXPECT_FLOAT_EQ(look.y, 160.0f);
    EXPECT_FLOAT_EQ(look.z, -220.0f);
    const std::vector<int> bytes = Ids("VarDefByte");
    EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 9),
              (std::vector<int>{30002, 30003, 30004, 30005, 30006, 30007, 30008, 30016, 30009}));
}

TEST_F(Space03Content, DeclaresTheSequencesOfThePlayerAndOfActor5030) {
    const std::vector<std::string> sequences = world.Calls("ActorAddWeiSeq");
    EXPECT_EQ(sequences.size(), 127u);
    EXPECT_TRUE(Logged("ActorAddWeiSeq(5001,3041)"));
    EXPECT_FALSE(Logged("ActorAddWeiSeq(5001,3040)"));
    EXPECT_EQ(sequences.back(), "ActorAddWeiSeq(5030,3900)");
    // 3538 and 3539 come right after 3530, 3554 right after 3550.
    auto at = [&](const std::string& c) { return std::find(sequences.begin(), sequences.end(), c) - sequences.begin(); };
    EXPECT_EQ(at("ActorAddWeiSeq(5001,3538)"), at("ActorAddWeiSeq(5001,3530)") + 1);
    EXPECT_EQ(at("ActorAddWeiSeq(5001,3531)"), at("ActorAddWeiSeq(5001,3539)") + 1);
    EXPECT_EQ(at("ActorAddWeiSeq(5001,3554)"), at("ActorAddWeiSeq(5001,3550)") + 1);
    // Two walks for 3597: only the second raises the actor event.
    const long seq = world.IndexOf("ActorAddWeiSeq(5001,3597)");
    EXPECT_EQ(world.log[seq + 1], "ActorSeqAddGoTo(5001,3597,-520,145,-196,1,1)");
    EXPECT_EQ(world.log[seq + 2], "ActorSeqAddGoTo(5001,3597,-521,145,-211,1,2)");
    EXPECT_TRUE(Logged("ActorSeqAddGoTo(5001,3511,-597.5,281.7,-167.1,2,2)"));
    EXPECT_TRUE(Logged("ActorSeqAddAnimation(5001,3042,0,822083658,0,2)"));
    EXPECT_TRUE(Logged("ActorSeqAddAnimation(5001,3045,0,822083658,0,1)"));
    const long walkBack = world.IndexOf("ActorAddWeiSeq(5001,3092)");
    EXPECT_EQ(world.log[walkBack + 1], "ActorSeqAddGoTo(5001,3092,-617,181,-184.7,1,1)");
    EXPECT_EQ(world.log[walkBack + 2], "ActorSeqAddGoTo(5001,3092,-625,181,-185,1,2)");
}

TEST_F(Space03Content, CreatesTheSoundsAndTheirLocationItems) {
    EXPECT_EQ(world.Calls("SouAdd").size(), 151u);
    const std::pair<int, const char*> files[] = {
        {30001, "E02_Jos_010.mp3"}, {30019, "E02_Rob_011.mp3"}, {30039, "E02_Jos_038.mp3"},
        {30059, "E02_Rob_030.mp3"}, {30105, "A03_Sub_10.mp3"},  {30112, "Bib_Exo_01.mp3"},
        {30136, "Bib_Exo_01.mp3"},  {30134, "A03_Sub_31b.mp3"}, {30154, "A03_Sub_961.wav"},
        {30148, "ring.wav"},
    };
    for (const auto& [id, file] : files) EXPECT_EQ(world.sounds[id], file) << id;
    for (int missing : {30145, 30152, 30153}) EXPECT_FALSE(world.sounds.count(missing)) << missing;
    EXPECT_TRUE(Logged("SouAdd(30150,\"A03_handle.wav\",3,2,2,1)"));
    EXPECT_TRUE(Logged("SouAdd(30149,\"A03_Door_locked.wav\",3,2,2,2)"));
    const std::vector<int> order = Ids("SouAdd");
    auto at = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
    EXPECT_EQ(at(30129), at(30094) + 1);
    EXPECT_EQ(at(30146), at(30095) + 1);
    EXPECT_EQ(at(30117), at(30118) + 1);
    EXPECT_EQ(at(30119), at(30123) + 1);
    EXPECT_EQ(at(30136), at(30142) + 1);
    EXPECT_EQ(order.back(), 30154);
    EXPECT_EQ(std::count(world.log.begin(), world.log.end(), "AddSouLoc(39610,428,2,89,0,0,0,0)"), 2);
    EXPECT_TRUE(Logged("AddSouLoc(30050,213,2,93,0,0,0,0)"));
    EXPECT_TRUE(Logged("AddSouLoc(39675,199,2,100,0,0,0,0)"));
    EXPECT_EQ(world.IndexOf("AddSouLoc(30055,"), -1);
}

TEST_F(Space03Content, LightsTheViewsAndPreparesTheTunedLight) {
    // 98 scene lights and the tuned light.
    EXPECT_EQ(world.Calls("ObjPreSetFX").size(), 99u);
    EXPECT_TRUE(Logged("ObjPreAddFX(35199,4,0,30011,30083,0)"));
    EXPECT_TRUE(Logged("ObjPreAddFX(35199,7,0,30014,30015,0)"));
    EXPECT_TRUE(Logged("ObjPreAddLoc(35205,3,30041,0)"));
    EXPECT_TRUE(Logged("ObjPreAddFX(35007,0,0,30000,39599,0)"));
    const FakeWorld::Presentation& first = world.objects[35209].presentations[0];
    ASSERT_EQ(first.effects.size(), 1u);
    EXPECT_FLOAT_EQ(first.effects[0].colour2[2], 0.47f);
    EXPECT_FLOAT_EQ(first.effects[0].attenuation[1], 0.0041f);
    EXPECT_FLOAT_EQ(first.effects[0].range, -1.0f);
    EXPECT_FLOAT_EQ(first.pos[0], -754.3f);
    const FakeWorld::Presentation& tuned = world.objects[35007].presentations[0];
    ASSERT_EQ(tuned.effects.size(), 1u);
    // Red, green and blue in their own components, the level in the fourth.
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(tuned.effects[0].colour1[k], dMag.ColorDiffuse[DCRed + k]);
    EXPECT_FLOAT_EQ(tuned.effects[0].colour1[3], dMag.ColorDiffuse[DCLevel]);
    EXPECT_FLOAT_EQ(tuned.effects[0].colour2[3], dMag.ColorAmbient[DCLevel]);
    EXPECT_FLOAT_EQ(tuned.effects[0].range, dMag.Range);
}

TEST_F(Space03Content, ThePanelsRowsAndValueLinesBelongToTheViewsWithTheActionCursor) {
    // The value lines and the rows reach the views and pages up to 39599, not the close-ups.
    for (int line : {0, 7}) {
        const std::string text = "ObjPreAddTxt(35005," + std::to_string(line) + ",\">\",10," +
                                 std::to_string(70 + 20 * line) + ",1000001,0,255,0,-1,-1,-1,65535,30000,39599)";
        EXPECT_TRUE(Logged(text)) << text;
    }
    const std::vector<FakeWorld::HotSpot>& rows = world.objects[35006].hotSpots;
    ASSERT_EQ(rows.size(), 16u);
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].cursor, 6) << k;
        EXPECT_FALSE(rows[k].enabled) << k;
    }
    for (const std::string& c : world.Calls("ObjAddAcc")) {
        if (FirstArg(c) != 35006) continue;
        EXPECT_NE(c.find(",30000,39599)"), std::string::npos) << c;
    }
}

TEST_F(Space03Content, NamesNothingOfItsOwn) {
    for (int id : {30000, 30001, 39999, 0, -5}) {
        EXPECT_STREQ(driver.Space()->GetImageName(id), "");
        EXPECT_STREQ(driver.Space()->GetSoundName(id), "");
    }
}

TEST_F(Space03Content, EntersCollisionSpaceTwoWithThePlayerAndActor5030) {
    EXPECT_TRUE(Logged("ActorSetColFlag(5001,2)"));
    EXPECT_TRUE(Logged("ActorSetColFlag(5030,2)"));
    EXPECT_EQ(driver.Space()->GameSetSpace(1), 0);
}

TEST_F(Space03Content, PutsTheLiftBackAtItsStartOnEveryLoad) {
    Set(30110, 0);
    world.variables[30111].vector = {1, 2, 3, 1};
    mark = world.log.size();
    EXPECT_EQ(driver.Space()->GameBeforeLoad(), 1);
    EXPECT_EQ(Made(), (std::vector<std::string>{"FrameLink(\"$root\",\"Lift_Collider\")"}));
    mark = world.log.size();
    EXPECT_EQ(driver.Space()->GameAfterLoad(), 1);
    EXPECT_EQ(Made(), (std::vector<std::string>{
                          "FrameLink(\"__rb17\",35196,0)", "FrameSetPos(\"__rb17\",-496.67,304.4,-114.3,1)",
                          "FrameLink(\"__rb17\",\"Lift_Collider\")", "VarSetVec(30111,0,0,0)",
                          "VarSetVec(30112,0,0,0)", "VarSetByte(30110,1)"}));
    EXPECT_EQ(V(30110), 1);
    EXPECT_FLOAT_EQ(world.Vec(30111).x, 0.0f);
}

TEST_F(Space03Content, SetsTheSpotlightsAtTheirEndsAndKeepsFiveRecordsOverTwoRuns) {
    driver.Space()->GameInit();
    const ObjectMover& mover = space03::SpotlightMover();
    ASSERT_EQ(mover.records.size(), 5u);
    EXPECT_FLOAT_EQ(mover.firstDelay, 2.0f);
    EXPECT_FLOAT_EQ(mover.pause, 2.0f);
    EXPECT_FLOAT_EQ(mover.extraPause, 5.0f);
    const float at[5][3] = {{-586.348f, 306.554f, -160.016f}, {-555.4f, 304.8f, -131.8f}, {-523.047f, 305.144f, -101.2f},
                            {-529.939f, 305.525f, -60.239f},  {-572.8f, 305.3f, -49.4f}};
    for (int k = 0; k < 5; ++k) {
        const std::string name = "E03Reflektor" + std::to_string(k);
        TFrame* frame = pFrameMng->FrameFind(nullptr, name.c_str(), 1, 0);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(mover.records[k].frame, frame);
        EXPECT_FLOAT_EQ(mover.records[k].speed, 0.2f);
        const TVector p = frame->GetPos(nullptr);
        EXPECT_NEAR(p.x, at[k][0], 1e-3) << k;
        EXPECT_NEAR(p.y, at[k][1], 1e-3) << k;
        EXPECT_NEAR(p.z, at[k][2], 1e-3) << k;
    }
    EXPECT_TRUE(Logged("FrameLink(\"E03Reflektor2\",35193,0)"));
    EXPECT_TRUE(Logged("FrameLink(\"E03Reflektor2\",\"E03ReflektorColHolder2\")"));
    EXPECT_TRUE(Logged("AddAccBoxMoveable(30296,\"E03ReflektorColHolder2\",1,1,0,0,0,5,44,5,0)"));
}

}  // namespace

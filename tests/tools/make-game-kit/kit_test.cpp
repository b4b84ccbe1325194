// The game-data kit: the manifest lists every name the global space's set-up passes, reads back
// what it writes and refuses damaged lines; the folder holds what the game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine3d/dynamics/collisionspace.h"
#include "engine3d/globals/memory.h"
#include "engine3d/loader/loader.h"
#include "engine3d/model/frame.h"
#include "engine3d/system/timer.h"
#include "game/engine/3d/Visibility.h"
#include "game/engine/3d/W3d.h"
#include "game/engine/3d/model/M3dSource.h"
#include "game/engine/application/aConfig.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/base/aart.h"
#include "game/engine/image/aImg.h"
#include "platform/kernel/path.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/fake_world.h"
#include "kit.h"
#include "kit_folder.h"

namespace fs = std::filesystem;

namespace {

std::string Arg(const std::string& call, int index) {
    // The index-th argument of a logged call "Name(a,b,...)" (strings keep their quotes).
    const size_t open = call.find('(');
    std::vector<std::string> args;
    std::string cur;
    bool quoted = false;
    for (size_t i = open + 1; i + 1 < call.size(); ++i) {
        const char c = call[i];
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    args.push_back(cur);
    std::string a = index < int(args.size()) ? args[size_t(index)] : "";
    if (a.size() >= 2 && a.front() == '"') a = a.substr(1, a.size() - 2);
    return a;
}

TEST(GameKitManifest, TheGlobalSpaceListsEveryFileItsSetUpNames) {
    std::set<std::string> named;
    {
        FakeWorld world;
        aGameZone_GL global;
        global.Init(21, "GL", "GL", 101, 2);
        global.GameInit();
        const struct {
            const char* op;
            int arg;
        } kNamers[] = {{"CurAdd", 1}, {"ObjPreAddImg", 2}, {"SouAdd", 1}, {"AddPuz", 1}, {"LocSetBgr", 1},
                       {"ObjPreAddAni", 3}, {"LocSetCam", 1}, {"AddWaypoints", 1}, {"SetAutoCameras", 0}};
        for (const auto& n : kNamers)
            for (const std::string& call : world.Calls(n.op))
                if (!Arg(call, n.arg).empty()) named.insert(Arg(call, n.arg));
        for (const std::string& call : world.Calls("AddObj"))
            if (!Arg(call, 3).empty()) named.insert(Arg(call, 3));
    }
    ASSERT_GT(named.size(), 300u);
    const kit::Manifest m = kit::Generate({21});
    std::set<std::string> listed;
    for (const kit::Entry& e : m.entries) {
        EXPECT_EQ(e.space, "GL") << e.name;
        listed.insert(e.name);
    }
    for (const std::string& n : named) EXPECT_EQ(listed.count(n), 1u) << n;
    EXPECT_EQ(listed.count("GL_collision"), 1u) << "the collision model of space 2";
    const auto voice = std::find_if(m.entries.begin(), m.entries.end(),
                                    [](const kit::Entry& e) { return e.name == "GL_Tel_124.wav"; });
    ASSERT_NE(voice, m.entries.end());
    EXPECT_EQ(voice->kind, "voice");
}

TEST(GameKitManifest, SpaceThreeListsTheCameraFilesItsRulesSwitchTo) {
    const kit::Manifest m = kit::Generate({3});
    for (const char* file : {".\\data\\cameras\\03_cameras.A3D", ".\\data\\cameras\\03_cameras_05.A3D",
                             ".\\data\\cameras\\03_cameras_09.A3D", ".\\data\\cameras\\03_cameras_13.A3D"}) {
        const kit::Entry wanted{"autocameras", "03", file};
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), wanted), m.entries.end()) << file;
    }
    const kit::Entry page{"page", "03", "a03s13p01l01.bmp"};
    EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), page), m.entries.end());
}

TEST(GameKitManifest, SpaceFiveListsItsWaypointsAndTheLitKitchensCameras) {
    const kit::Manifest m = kit::Generate({5});
    const kit::Entry wanted[] = {{"waypoints", "05", ".\\data\\05\\Tolvo1.WYP"},
                                 {"autocameras", "05", ".\\data\\cameras\\05_cameras_light.A3D"},
                                 {"camera", "05", "a05s02c03light"},
                                 {"page", "05", "a05s02p01l05.bmp"},
                                 {"image", "05", "lens.tga"},
                                 {"voice", "05", "E01_Jos_1051.mp3", 5, 0},
                                 {"sound", "05", "A05_door_locked.wav", 3, 0}};
    for (const kit::Entry& e : wanted)
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), e), m.entries.end()) << e.kind << " " << e.name;
}

// A rule that shows a view by where he stands in an area (the restaurant's entrance shows the
// view towards the kitchen door only in its south part, facing the door; the estate's area south
// of the manor only south of a line across it) is run with him standing in each half of the
// area: the view is listed for the half where the rules show it, not for the whole area.
TEST(GameKitManifest, AViewTheRulesShowInPartOfAnAreaIsListedForThatPart) {
    const kit::Manifest m = kit::Generate({2, 5});
    const auto listed = [&](const char* space, const char* view) {
        return std::find(m.entries.begin(), m.entries.end(), kit::Entry{"view", space, view}) != m.entries.end();
    };
    EXPECT_TRUE(listed("05", "a05s01c02 -360.54 153 -425.84 9.5 9.5 8.75")) << "the entrance's south half";
    EXPECT_FALSE(listed("05", "a05s01c02 -360.54 153 -417.09 9.5 9.5 17.5")) << "not the whole entrance";
    EXPECT_TRUE(listed("05", "a05s01c01 -360.54 153 -417.09 9.5 9.5 17.5")) << "the entrance's own view, all of it";
    EXPECT_TRUE(listed("02", "a02s00c07 -1472 235 -285.936 13.1979 17 6.93631")) << "the estate's area's south part";
}

TEST(GameKitManifest, SpaceEightListsItsWaypointsFramesAndLines) {
    const kit::Manifest m = kit::Generate({8});
    const kit::Entry wanted[] = {{"waypoints", "08", ".\\data\\08\\Muvellina1.WYP"},
                                 {"animation", "08", "a08s01c01s02", 7, 15},
                                 {"voice", "08", "E03_Muv_001.wav", 5, 0},
                                 {"page", "08", "a08s01p09.bmp"},
                                 {"camera", "08", "a08s01c07"}};
    for (const kit::Entry& w : wanted)
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), w), m.entries.end()) << w.name;
}

TEST(GameKitManifest, TheStoryListsTheChaptersCameraFilesAndTheCollisionLayersItSwitches) {
    const kit::Manifest m = kit::Generate(kit::AllSpaces());
    const kit::Entry wanted[] = {{"autocameras", "GL", ".\\data\\cameras\\02_camera.A3D"},
                                 {"autocameras", "GL", ".\\data\\cameras\\04_cameras_crane.A3D"},
                                 {"autocameras", "GL", ".\\data\\cameras\\08_cameras.A3D"},
                                 {"autocameras", "01", ".\\data\\cameras\\01_camera06.A3D"},
                                 {"autocameras", "10", ".\\data\\cameras\\10_camera_s01GRAVES.A3D"},
                                 {"layer", "04", "40130"},
                                 {"layer", "GL", "80123"},
                                 {"layer", "GL", "120"}};
    for (const kit::Entry& w : wanted)
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), w), m.entries.end()) << w.kind << " " << w.name;
}

// The lights of each camera location, where the code places them: a light of the location's
// effect visuals, one of the further locations a light is added to, one that shines everywhere.
TEST(GameKitManifest, EachCameraLocationListsTheLightsThatShineInIt) {
    const kit::Manifest m = kit::Generate({1, 3});
    const kit::Entry wanted[] = {{"light", "01", "a01s01c01 -1593 272 -118 180"},
                                 {"light", "01", "a01s01c05 -1636.4 252.2 -429.3 120"},
                                 {"light", "03", "a03s01c01 -805.1 142.44 -98 -1"},
                                 {"light", "03", "a03s01c01 -803.78 154.39 88.47 -1 76.9231"},
                                 {"light", "03", "a03s01c17 -803.78 154.39 88.47 60"}};
    for (const kit::Entry& w : wanted)
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), w), m.entries.end()) << w.name;
    const kit::Entry unwanted[] = {{"light", "01", "a01s01c03 -1636.4 252.2 -429.3 120"}};
    for (const kit::Entry& u : unwanted)
        EXPECT_EQ(std::find(m.entries.begin(), m.entries.end(), u), m.entries.end()) << u.name;
}

// The figure is lit only by the lights the spaces' code places: every camera location whose view
// a rule shows as the player walks into its area has one of its own. A close-up page seen
// through a camera (the harbour's hatch under water) is no such place: the figure's visuals are
// not shared into the pages. Camera locations that no rule shows stay out of it as well.
TEST(GameKitManifest, EveryViewTheRulesShowThePlayerInHasALightOfItsOwn) {
    const kit::Manifest& m = kit_test::WholeManifest();
    std::set<std::pair<std::string, std::string>> lit, shown;
    for (const kit::Entry& e : m.entries) {
        std::string camera;
        float at[3], range;
        kit::Shape area;
        if (e.kind == "light" && kit::ParseLight(e.name, &camera, at, &range)) lit.insert({e.space, camera});
        if (e.kind == "view" && kit::ParseView(e.name, &camera, &area)) shown.insert({e.space, camera});
    }
    ASSERT_GT(shown.size(), 100u);
    std::string unlit;
    int pages = 0;
    for (const auto& [space, camera] : shown) {
        // "a02s03p01": a page of scene 3, not a camera location of it.
        if (camera.size() > 6 && (camera[6] == 'p' || camera[6] == 'P')) {
            ++pages;
            continue;
        }
        if (!lit.count({space, camera})) unlit += " " + space + "/" + camera;
    }
    EXPECT_EQ(unlit, "") << "views no light of the code shines in";
    EXPECT_GE(pages, 1) << "the hatch's page is among the views";
}

TEST(GameKitManifest, TheRulesRunOnTheRecorderNameTheFilmsTheyPlayAndTheSequencesTheyStart) {
    const kit::Manifest m = kit::Generate(kit::AllSpaces());
    // A film at the end of a timed line (space 8), one a chapter's rule plays, the dialogues a
    // sequence's end and a line's end start, the global hint telephone's; user codes (the target
    // of a choice) beyond the space's own range and its sequences' that the rules react to, as
    // their scripts write them: the harbour's final talk's two outcomes, the manor's answer-order
    // conversation's answers and the line that starts the bird's sequence.
    const kit::Entry wanted[] = {{"movie", "08", "A08_Dax_E01"},    {"movie", "GL", "TRAILER"},
                                 {"sequence", "03", "3020"},       {"sequence", "03", "3021"},
                                 {"sequence", "01", "10117"},      {"choice", "11", "11040199", 2, 3},
                                 {"choice", "11", "11040299", 2, 3}, {"choice", "01", "501110204", 2, 3},
                                 {"choice", "01", "501110101", 2, 3}, {"choice", "01", "8011101", 2, 3}};
    for (const kit::Entry& w : wanted)
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), w), m.entries.end()) << w.kind << " " << w.space << " " << w.name;
}

TEST(GameKitManifest, TheTextReadsBackAndDamagedLinesAreRefusedByLine) {
    kit::Manifest m;
    m.entries = {{"image", "GL", "ACURIDLE.tga"}, {"animation", "01", "a01s01c02s01", 7, 12},
                 {"sound", "01", " .mp3", 3, 0}, {"autocameras", "01", ".\\data\\cameras\\01_camera01.A3D"},
                 {"autocameras", "01", ".\\data\\cameras\\01_camera01.a3d"},
                 {"start", "01", "-1596.1 248 -60.6"}, {"walk", "06", "-93.8 132.3 69.4"}, {"frame", "03", "__rb17"},
                 {"light", "03", "a03s01c01 -805.1 142.44 -98 -1"}, {"view", "01", "a01s04c01 -1568 223 -163 20 10 20"},
                 {"street", "11", "-128.381 94.6038 -128.381 120 -363.5 120"}};
    const std::string text = kit::Write(m);
    kit::Manifest back;
    std::string error;
    ASSERT_TRUE(kit::Read(text.data(), text.size(), back, &error)) << error;
    EXPECT_EQ(back.entries, m.entries);
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"image\tGL\n", "line 1: 3 or 5 tab-separated fields expected"},
        {"# c\npicture\tGL\tx.tga\n", "line 2: unknown kind 'picture'"},
        {"image\tGLOBAL\tx.tga\n", "line 1: bad space folder 'GLOBAL'"},
        {"image\t/\tx.tga\n", "line 1: bad space folder '/'"},
        {"camera\t..\tc01\n", "line 1: bad space folder '..'"},
        {"image\t.\tx.tga\n", "line 1: bad space folder '.'"},
        {"image\tGL\t\n", "line 1: empty name"},
        {"image\tGL\t..\\..\\x.tga\n", "line 1: name leaves its folder: '..\\..\\x.tga'"},
        {"image\tGL\tC:x.tga\n", "line 1: name leaves its folder: 'C:x.tga'"},
        {"animation\t01\tx\t7\tmany\n", "line 1: bad count 'many'"},
        {"animation\t01\tx\t-1\t2\n", "line 1: bad type '-1'"},
        {"layer\tGL\t40a\n", "line 1: bad layer '40a'"},
        {"start\t01\t1 2\n", "line 1: bad place '1 2'"},
        {"start\t01\t1 2 3 4\n", "line 1: bad place '1 2 3 4'"},
        {"start\t01\t1 2 1e9\n", "line 1: bad place '1 2 1e9'"},
        {"start\t01\tnan 2 3\n", "line 1: bad place 'nan 2 3'"},
        {"walk\t06\t1 2\n", "line 1: bad place '1 2'"},
        {"sequence\t03\t30x\n", "line 1: bad sequence '30x'"},
        {"light\t01\ta01s01c01 1 2 3\n", "line 1: bad light 'a01s01c01 1 2 3'"},
        {"light\t01\ta01s01c01 1 2 3 -2\n", "line 1: bad light 'a01s01c01 1 2 3 -2'"},
        {"light\t01\t 1 2 3 4\n", "line 1: bad light ' 1 2 3 4'"},
        {"light\t01\ta01s01c01 1 2 3 40 50\n", "line 1: bad light 'a01s01c01 1 2 3 40 50'"},  // a fade beside a range
        {"light\t01\ta01s01c01 1 2 3 -1 0\n", "line 1: bad light 'a01s01c01 1 2 3 -1 0'"},
        {"light\t01\ta01s01c01 1 2 3 -1 5 6\n", "line 1: bad light 'a01s01c01 1 2 3 -1 5 6'"},
        {"light\t01\ta01s01c01 1 2 3 -1 \n", "line 1: bad light 'a01s01c01 1 2 3 -1 '"},  // a trailing blank
        {"view\t01\ta01s04c01 1 2 3 4 5\n", "line 1: bad view 'a01s04c01 1 2 3 4 5'"},
        {"view\t01\ta01s04c01 1 2 3 4 -5 6\n", "line 1: bad view 'a01s04c01 1 2 3 4 -5 6'"},
        {"view\t01\t1 2 3 4 5 6\n", "line 1: bad view '1 2 3 4 5 6'"},
        {"street\t11\t1 2\n", "line 1: bad street '1 2'"},                              // one point
        {"street\t11\t1 2 1\n", "line 1: bad street '1 2 1'"},                          // half a point
        {"street\t11\t1 2 5 6\n", "line 1: bad street '1 2 5 6'"},                      // across both axes
        {"street\t11\t1 2 1 2\n", "line 1: bad street '1 2 1 2'"},                      // no leg
        {"street\t11\t1 2 1 6 \n", "line 1: bad street '1 2 1 6 '"},                    // a trailing blank
        {"street\t11\t1 2 1 1e9\n", "line 1: bad street '1 2 1 1e9'"},
        {"street\t11\t0 0 0 1 0 2 0 3 0 4 0 5 0 6 0 7 0 8\n", "line 1: bad street '0 0 0 1 0 2 0 3 0 4 0 5 0 6 0 7 0 8'"},
    };
    for (const auto& c : cases) {
        kit::Manifest out;
        out.entries = m.entries;
        EXPECT_FALSE(kit::Read(c.text, std::strlen(c.text), out, &error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(out.entries.empty());
    }
}

class GameKitFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("bw-kit-" + std::to_string(rd()) + std::to_string(rd()));
    }
    void TearDown() override {
        if (world) pCollisionDirector->DeleteSpace(kWorldSpace);
        platform::SetGameFolder("");
        std::error_code ec;
        if (!shared) fs::remove_all(root, ec);
    }
    std::string Read(const fs::path& p) {
        std::ifstream in(kit_test::Found(root, p), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The camera of that name in the space's location camera file, read into `cameras`; null,
    // with a failure, when the file does not parse or holds no such camera.
    const aCameraRecord* LocationCamera(const char* space, const char* camera, aCameraHandler& cameras) {
        const std::string text = Read(fs::path("DATA") / space / (std::string(space) + "_camera.A3D"));
        std::string error;
        if (!cameras.ParseText(text.data(), text.size(), &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        for (int i = 0; i < cameras.GetCount(); ++i)
            if (std::string(camera) == cameras.Get(i)->name) return cameras.Get(i);
        ADD_FAILURE() << "no camera " << camera << " in space " << space << "'s camera file";
        return nullptr;
    }
    // The whole kit, which other tests read too, and the halls the game's own manifest lays.
    void UseWholeKit() {
        root = kit_test::WholeKit();
        shared = true;
        halls = kit::Layout(kit_test::WholeManifest());
    }
    std::vector<kit::Hall>::const_iterator HallOf(const char* space) const {
        return std::find_if(halls.begin(), halls.end(), [&](const kit::Hall& h) { return h.space == space; });
    }
    // The hall's ramp that climbs onto the terrace at `height` which holds the point (x, z).
    static std::vector<kit::Hall::Ramp>::const_iterator RampOnto(const kit::Hall& hall, float height, float x, float z) {
        return std::find_if(hall.ramps.begin(), hall.ramps.end(), [&](const kit::Hall::Ramp& r) {
            const kit::Floor& t = hall.terraces[r.terrace];
            return std::fabs(t.height - height) < 0.05f && t.Holds(x, z);
        });
    }
    // The folder's world collision model as the game's collision space takes it, in a space of
    // the test's own that the test's end removes; null when the model does not load.
    TCollisionSpace* WorldCollision() {
        platform::SetGameFolder(root.string());
        world = pCollisionDirector->AddSpace(kWorldSpace);
        return TCollisionSpace::AddGeometry(world, "GL_collision") == 1 ? world : nullptr;
    }
    static constexpr int kWorldSpace = 77;
    fs::path root;
    bool shared = false;  // the whole kit, which other tests read too
    std::vector<kit::Hall> halls;
    TCollisionSpace* world = nullptr;
};

TEST_F(GameKitFolder, TheFolderHoldsWhatTheGameReadsAndKeepsAPlayersFiles) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s00c01"},  {"camera", "01", "a01s00c02"},
                 {"background", "01", "a01s00c01.eki"}, {"page", "GL", "loading.bmp"},
                 {"image", "GL", "AICON_open.tga"}, {"cursor", "GL", "ACURIDLE.tga"},
                 {"voice", "GL", "GL_Tel_124.wav", 5, 0}, {"sound", "GL", "07_line_busy.mp3", 3, 0},
                 {"animation", "01", "a01s01c02s01", 1, 3}, {"autocameras", "01", ".\\data\\cameras\\01_camera01.A3D"},
                 {"waypoints", "01", ".\\data\\01\\Zefira.WYP"}, {"icon", "GL", "OBJ_037", 2, 0}};
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, true, &error)) << error;
    EXPECT_NE(Read("fl.ini").find("CDPATH: CDROM\r\n"), std::string::npos);
    EXPECT_NE(Read("video.cfg").find("WINDOW MODE=1\r\n"), std::string::npos);
    for (const char* f : {"aPre.ini", "KeyboardKeys.ini", "MouseKeys.ini", "keyboard.cfg", "DATA/cd.ini"})
        EXPECT_FALSE(Read(f).empty()) << f;
    for (int s = 2; s <= 11; ++s) {
        char name[16];
        std::snprintf(name, sizeof name, "DATA/%02d.at3", s);
        EXPECT_EQ(Read(name), std::string(32, '\0')) << "an archive with no members: " << name;
    }
    const std::string cameras = Read("DATA/01/01_camera.A3D");
    EXPECT_NE(cameras.find("CAMERA a01s00c01\r\n"), std::string::npos);
    EXPECT_NE(cameras.find("END_CAMERA a01s00c02\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(root / "DATA/GL/GL_camera.A3D"));
    EXPECT_NE(Read("DATA/cameras/01_camera01.A3D").find("CAMERA"), std::string::npos);
    // A chain of waypoints long enough for every waypoint an agent is sent to (space 8 sends one to 7).
    const std::string graph = Read("DATA/01/Zefira.WYP");
    EXPECT_NE(graph.find("VERTEX 1 "), std::string::npos);
    EXPECT_NE(graph.find("VERTEX 7 "), std::string::npos);
    EXPECT_NE(graph.find("EDGE 6 FROM 6 TO 7 RANGE 50"), std::string::npos);

    const std::string bmp = Read("DATA/GL/IMAGE/loading.bmp");
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(bmp.size(), 54u + 2400u * 600u);
    const std::string tga = Read("DATA/GL/IMAGE/AICON_open.tga");
    ASSERT_GE(tga.size(), 18u);
    EXPECT_EQ(tga[2], 2);
    EXPECT_EQ(uint8_t(tga[16]), 32);
    EXPECT_EQ(Read("DATA/CURSOR/IMAGE/ACURIDLE.tga").size(), 18u + 32u * 32u * 4u);
    EXPECT_TRUE(fs::exists(root / "DATA/LSTICON/IMAGE/OBJ_037.tga"));
    EXPECT_TRUE(fs::exists(root / "DATA/GL/IMAGE/OBJ_037A.tga"));
    EXPECT_EQ(Read("DATA/GL/SOUND/ENG/GL_Tel_124.wav").substr(0, 4), "RIFF");
    EXPECT_EQ(Read("DATA/GL/DIA/ENG/GL_Tel_124.dia"), "0 GL_Tel_124\r\n100 \r\n");
    EXPECT_TRUE(fs::exists(root / "DATA/GL/DIA/ENG/GL_Tel_124.dan"));
    EXPECT_TRUE(fs::exists(root / "DATA/GL/SOUND/07_line_busy.wav"));
    EXPECT_EQ(Read("DATA/anim/A006.a3a").substr(0, 4), "ANI0") << "the player's standing pose";
    EXPECT_EQ(Read("DATA/models/body.m").substr(0, 12), "modelPCKSKE0") << "the player's library figure";
    for (const char* f : {"MCDcfg.ini", "MCD0.ini", "MCD3.ini", "ames.ini"}) EXPECT_TRUE(fs::exists(root / f)) << f;
    EXPECT_EQ(Read("aObj.ini").substr(0, 20), "5037\r\nENG#OBJ_037#\r\n");

    // The story space's pictures are its archive's members, named as the game asks for them.
    EXPECT_FALSE(fs::exists(root / "DATA/01/IMAGE/a01s00c01.eki")) << "the game reads the archive, not the file";
    EXPECT_FALSE(fs::exists(root / "DATA/01/ANI/a01s01c02s01"));
    platform::SetGameFolder(root.string());
    aArt archive;
    ASSERT_TRUE(archive.Init("DATA\\01.at3", 1, 2));
    EXPECT_EQ(archive.directory->GetTop(), 4);
    for (const char* member : {"\\ANI\\a01s01c02s01\\a01s01c02s01.0001.bmp", "\\ANI\\a01s01c02s01\\a01s01c02s01.0003.bmp"}) {
        uint8_t* frame = archive.GetRec(member);
        EXPECT_NE(frame, nullptr) << member;
        __delete__(frame);
    }

    // Written again over a folder the player used: changed files stay.
    {
        std::ofstream(root / "video.cfg", std::ios::trunc) << "[Settings]\r\nWINDOW MODE=0\r\n";
    }
    fs::remove(root / "DATA/GL/IMAGE/AICON_open.tga");
    ASSERT_TRUE(kit::WriteFolder(root, m, true, &error)) << error;
    EXPECT_EQ(Read("video.cfg"), "[Settings]\r\nWINDOW MODE=0\r\n");
    EXPECT_TRUE(fs::exists(root / "DATA/GL/IMAGE/AICON_open.tga")) << "what is missing comes back";
    std::set<std::string> folded;  // the scripts name the camera file in two cases: one file
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        EXPECT_NE(e.path().extension(), ".part") << "no half-written file is left: " << e.path();
        std::string name = e.path().generic_string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_TRUE(folded.insert(name).second) << "two files whose names differ only in case: " << e.path();
    }
}

// The folder's key bindings as the game reads them at start: the built-in ones, but the right
// button, which opens and closes the menus, makes nothing else happen (JUMP keeps its key X).
TEST_F(GameKitFolder, TheKeyBindingsLeaveTheRightButtonToTheMenus) {
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, kit::Manifest{}, true, &error)) << error;
    const std::string text = Read("keyboard.cfg");
    ResetActionTable();
    std::vector<aActionRow> loaded;
    for (const aActionRow* r = gActionTable;; ++r) {
        loaded.push_back(*r);
        if (r->group == -1 && r->id == -1) break;
    }
    aKeyboardMapper mapper;
    mapper.table = loaded.data();
    ASSERT_EQ(mapper.LoadKeysFromText(text.data(), text.size(), "keyboard.cfg", &error), 1) << error;
    for (size_t i = 0; i + 1 < loaded.size(); ++i) {
        const aActionRow& built = gActionTable[i];
        const aActionRow& read = loaded[i];
        SCOPED_TRACE(built.displayName);
        EXPECT_EQ(read.key1, built.key1);
        EXPECT_EQ(read.key2, built.key2);
        EXPECT_FALSE(read.mouseFlag && read.mouseInput == kMouseRight) << "the right button is the menus'";
        if (built.mouseInput != kMouseRight) {
            EXPECT_EQ(read.mouseInput, built.mouseInput);
        }
    }
    const aActionRow* jump = aKeyboardMapper::FindAction(kActionJump, loaded.data());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->key1, 45) << "X";
    EXPECT_EQ(jump->mouseFlag, 0);
}
TEST_F(GameKitFolder, AnEntryThatLeadsOutOfTheFolderIsRefusedWithItsLineAndNothingIsWritten) {
    const struct {
        kit::Entry entry;
        const char* error;
    } cases[] = {
        {{"image", "/", "x.tga"}, "manifest line 'image\t/\tx.tga' refused: bad space folder '/'"},
        {{"camera", "..", "c01"}, "manifest line 'camera\t..\tc01' refused: bad space folder '..'"},
        {{"sound", "/", "x.wav", 3, 0}, "manifest line 'sound\t/\tx.wav\t3\t0' refused: bad space folder '/'"},
        {{"waypoints", "01", "..\\..\\w.WYP"}, "manifest line 'waypoints\t01\t..\\..\\w.WYP' refused: name leaves its folder: '..\\..\\w.WYP'"},
        {{"autocameras", "GL", "/tmp/x.A3D"}, "manifest line 'autocameras\tGL\t/tmp/x.A3D' refused: name leaves its folder: '/tmp/x.A3D'"},
    };
    const fs::path folder = root / "game";
    for (const auto& c : cases) {
        kit::Manifest m;
        m.entries = {{"image", "GL", "fine.tga"}, c.entry};
        std::string error;
        EXPECT_FALSE(kit::WriteFolder(folder, m, false, &error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(fs::exists(root)) << "nothing is written, inside the folder or beside it";
    }
}

TEST_F(GameKitFolder, TheCharactersAreFiguresTheirAnimationsMoveAndPropsAndShapesAreBoxes) {
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, kit::Manifest{}, true, &error)) << error;
    platform::SetGameFolder(root.string());
    // Through the 3D layer's sources, as the game loads them.
    M3dModelSource player(kW3dSourceBase + 1, kW3dKindModel, "data/Models/player.a3m", 0);
    ASSERT_TRUE(player.Load(&error)) << error;
    std::vector<std::string> joints;
    for (const M3dJoint& j : player.joints) joints.push_back(j.name);
    EXPECT_EQ(joints, kit::FigureJoints());
    for (const char* part : {"Head", "Body", "LegR2", "LegL2"}) EXPECT_GE(player.JointIndex(part), 0) << part;
    EXPECT_EQ(player.levels[0].TriangleCount(), 8 * 12) << "eight boxes";
    EXPECT_GE(player.joints.size(), 8u) << "the automatic camera follows joint 7";
    ASSERT_EQ(player.levels[0].bones.Count(), player.levels[0].PositionCount());
    for (int i = 0; i < player.levels[0].bones.Count(); ++i) ASSERT_GE(player.levels[0].bones.Data()[i], 0) << "every vertex moves with a joint";
    float top = -1e9f, bottom = 1e9f;
    for (int i = 0; i < player.levels[0].PositionCount(); ++i) {
        top = std::max(top, player.levels[0].positions.Data()[3 * i + 1]);
        bottom = std::min(bottom, player.levels[0].positions.Data()[3 * i + 1]);
    }
    EXPECT_NEAR(bottom, 0, 0.3f) << "standing on the ground";
    EXPECT_NEAR(top, 18, 0.3f) << "a person's height, as the story's world has it";

    M3dAnimationSource pose(kW3dSourceBase + 6, kW3dKindAnimation, "data/anim/A006.a3a", 0);
    ASSERT_TRUE(pose.Load(&error)) << error;
    EXPECT_EQ(pose.FrameCount(), kit::kAnimationFrames);
    EXPECT_GT(pose.FrameCount(), 70) << "the door watches wait past frame 70";
    EXPECT_EQ(pose.jointNames, kit::FigureJoints());
    const int arm = pose.JointIndex("ArmL"), head = pose.JointIndex("Head");
    const TQuaternion a0 = pose.Sample(arm, 0), a1 = pose.Sample(arm, 0.25f), h1 = pose.Sample(head, 0.25f);
    EXPECT_GT(std::fabs(a0.x - a1.x) + std::fabs(a0.w - a1.w), 0.1f) << "the arm swings";
    EXPECT_NEAR(std::fabs(h1.w), 1, 1e-3f) << "the head keeps still";

    M3dModelSource bottle(kW3dSourceBase + 2, kW3dKindModel, "data/Models/bottle.a3m", 0);
    ASSERT_TRUE(bottle.Load(&error)) << error;
    EXPECT_EQ(bottle.levels[0].TriangleCount(), 12);
    EXPECT_TRUE(bottle.joints.empty());
    for (const char* shape : {"data/models/SphereCollision.m", "data/models/CubeCollision.m", "data/models/body.m"}) {
        TFrame* frame = pFrameMng->CreateFrame("kit shape");
        EXPECT_EQ(pLoader->LoadModel(shape, frame), kLoadOk) << shape;
        pFrameMng->DeleteFrame(frame, 1);
    }
    player.Unload(), bottle.Unload();
}

TEST_F(GameKitFolder, TheCollisionModelHoldsOneMeshForEachLayerTheStorySwitches) {
    kit::Manifest m;
    m.entries = {{"collision", "GL", "GL_collision"}, {"layer", "04", "40120"}, {"layer", "GL", "40120"}, {"layer", "GL", "120"}};
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    platform::SetGameFolder(root.string());
    TFrame* frame = pFrameMng->CreateFrame("kit collision");
    ASSERT_EQ(pLoader->LoadModel("data\\collision\\GL_collision.m", frame), kLoadOk);
    std::multiset<std::string> meshes;
    std::vector<TFrame*> open{frame};
    while (!open.empty()) {
        TFrame* f = open.back();
        open.pop_back();
        for (TFrame* c = f->firstChild; c; c = c->next) open.push_back(c);
        if (std::strncmp(f->name, "layer", 5) == 0) meshes.insert(f->name);
    }
    pFrameMng->DeleteFrame(frame, 1);
    EXPECT_EQ(meshes, (std::multiset<std::string>{"layer120", "layer40120"})) << "each layer once";
}

TEST_F(GameKitFolder, AStoryBackgroundIsACompressedMemberThatDecodesToThePlaceholderWithItsDepths) {
    kit::Manifest m;
    m.entries = {{"background", "03", "a03s01c01.eki"}, {"page", "03", "a03map.bmp"}};
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, true, &error)) << error;
    EXPECT_LT(fs::file_size(root / "DATA/03.at3"), 800u * 600u / 4) << "two plain full-screen pictures compress well";
    // The game's own way to the picture: its space's archive opened by the archive handler,
    // the member read by the picture reader of archived pictures.
    platform::SetGameFolder(root.string());
    aConfig config;
    config.rootPath.SetString((root.string() + "\\").c_str());
    aConfig::SetActive(&config);
    aZoneHandler zones;
    auto* space = new aZone;
    ASSERT_TRUE(space->Init(3, "MOTEL", "03", aGame::kFromArchive, 1));
    zones.zones.Add(space);
    aArtHandler archives;
    ASSERT_TRUE(archives.Init());
    archives.zoneHandler = &zones;
    ASSERT_TRUE(archives.Open(3, 2));
    struct Case {
        const char* member;
        bool depth;
    };
    for (const Case c : {Case{"\\IMAGE\\a03s01c01.eki", true}, Case{"\\image\\A03MAP.BMP", false}}) {
        aImage picture;
        ASSERT_TRUE(picture.Load(c.member, aImage::kFromArchive, 3, 2, 0)) << c.member << ": names compare without regard to case";
        ASSERT_EQ(picture.width, 800);
        ASSERT_EQ(picture.height, 600);
        // The same pixels as the file placeholder of that name.
        const std::vector<unsigned char> eki = kit::Eki(800, 600, c.depth ? "a03s01c01" : "a03map");
        for (int y = 0; y < 600; y += 7)
            ASSERT_EQ(std::memcmp(picture.pixels + size_t(y) * size_t(picture.rowSize), eki.data() + 48 + size_t(y) * 3200, 3200), 0)
                << c.member << ", row " << y;
        ASSERT_EQ(picture.zBuffer != nullptr, c.depth) << c.member;
        if (!c.depth) continue;
        EXPECT_FLOAT_EQ(picture.zNear, 1.0f);
        EXPECT_FLOAT_EQ(picture.zFar, 10000.0f);
        const auto* z = reinterpret_cast<const uint16_t*>(picture.zBuffer);
        EXPECT_TRUE(std::all_of(z, z + 800 * 600, [](uint16_t d) { return d == 0xFFFF; })) << "the farthest depth everywhere";
    }
    archives.CloseAll();
    aConfig::SetActive(nullptr);
}

}  // namespace

namespace {

TEST_F(GameKitFolder, ItsCamerasSeeTheCharactersStandingAtTheOrigin) {
    // The characters start at the world's origin, about 18 units tall: a camera of the kit
    // shows their feet, middle and head in front of it and inside the picture.
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}};
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, true, &error)) << error;
    const std::string text = Read("DATA/01/01_camera.A3D");
    aCameraHandler cameras;
    ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << error;
    ASSERT_EQ(cameras.GetCount(), 1);
    const float* vp = cameras.Get(0)->viewProjection;
    for (float y : {0.0f, 9.0f, 18.0f}) {
        float c[4];
        for (int j = 0; j < 4; ++j) c[j] = y * vp[4 + j] + vp[12 + j];
        ASSERT_GT(c[3], 0.0f) << "height " << y << " lies behind the camera";
        EXPECT_LE(std::fabs(c[0] / c[3]), 1.0f) << y;
        EXPECT_LE(std::fabs(c[1] / c[3]), 1.0f) << y;
        EXPECT_GE(c[2] / c[3], 0.0f) << y;
        EXPECT_LE(c[2] / c[3], 1.0f) << y;
    }
}

}  // namespace

namespace {

// The screen place of a world point through a camera: x and y in -1..1 inside the picture,
// depth 0..1 between the clip planes; false behind the camera.
bool Project(const float* vp, const float p[3], float out[3]) {
    float c[4];
    for (int j = 0; j < 4; ++j) c[j] = p[0] * vp[j] + p[1] * vp[4 + j] + p[2] * vp[8 + j] + vp[12 + j];
    if (!(c[3] > 0)) return false;
    for (int j = 0; j < 3; ++j) out[j] = c[j] / c[3];
    return true;
}

// Where a camera stands: its view matrix's place, back through its axes.
void CameraPlace(const float* view, float at[3]) {
    for (int j = 0; j < 3; ++j) at[j] = -(view[12] * view[4 * j] + view[13] * view[4 * j + 1] + view[14] * view[4 * j + 2]);
}

bool OnScreen(const float* vp, const float p[3]) {
    float s[3];
    return Project(vp, p, s) && std::fabs(s[0]) <= 1 && std::fabs(s[1]) <= 1 && s[2] >= 0 && s[2] <= 1;
}

// The kit's figure (18 units, feet to head) standing at (x, z) on a floor that high: whole in
// the camera's picture and at least 40 of its 600 rows tall.
void ExpectSeenClearly(const float* vp, float x, float floor, float z) {
    const float low[3] = {x, floor, z}, high[3] = {x, floor + 18, z};
    float feet[3], head[3];
    EXPECT_TRUE(OnScreen(vp, low) && OnScreen(vp, high)) << "the figure whole";
    ASSERT_TRUE(Project(vp, low, feet) && Project(vp, high, head)) << "before the camera";
    EXPECT_GE((head[1] - feet[1]) / 2 * 600, 40.0f) << "rows tall";
}

TEST(GameKitLayout, ASpaceEnteredWithThePlayerWhereHeStoodHasItsHallAtTheStorysStart) {
    // Space 02's code puts the player nowhere (a chapter's call enters it with him where he
    // stood); space 03's code puts him at its own place.
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"start", "01", "-1596.1 248 -60.6"}, {"camera", "02", "a02s00c01"},
                 {"camera", "03", "a03s00c01"}, {"start", "03", "10 20 30"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 3u);
    const float expected[3][3] = {{-1596.1f, 248, -60.6f}, {-1596.1f, 248, -60.6f}, {10, 20, 30}};
    for (size_t h = 0; h < halls.size(); ++h)
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(halls[h].start[i], expected[h][i]) << halls[h].space << " " << i;
}

TEST(GameKitLayout, ASpaceWhoseCollidersLieNearItsStartWalksFromThereAndOnlyAFarOneIsAYard) {
    // The start by the manor's front rooms; a space's colliders (one box, its bottom given)
    // beside it a storey lower walk from the start, as its hall; far across or far below they
    // make a yard of their own, whose rooms' cameras look over it.
    const struct Case {
        const char* what;
        float x, bottom, z;  // the collider's centre across and its bottom
        bool yard;
    } cases[] = {
        {"a storey lower, 5 metres beyond the start's end of them", -1596, 213, -120, false},
        {"level with the start, beside it", -1560, 248, -80, false},
        {"30 metres away", -1596, 213, -400, true},
        {"five storeys lower, under the start", -1596, 78, -80, true},
    };
    for (const Case& c : cases) {
        kit::Manifest m;
        char collider[96];
        std::snprintf(collider, sizeof collider, "10001 %g %g %g 10 10 10", c.x, c.bottom + 10, c.z);
        m.entries = {{"camera", "01", "a01s01c01"}, {"camera", "01", "a01s01c02"}, {"start", "01", "-1596.1 248 -60.6"},
                     {"collider", "01", collider}};
        const std::vector<kit::Hall> halls = kit::Layout(m);
        ASSERT_EQ(halls.size(), 1u);
        // A storey under the start's hall keeps the hall's cameras; only a yard of its own looks over it.
        EXPECT_EQ(halls[0].yard && !halls[0].storey, c.yard) << c.what;
    }
    // The story's own: the manor (space 1) and the space entered where he stood (space 2) walk
    // down their halls from the start, so that the next room's camera takes over down the hall.
    for (const kit::Hall& h : kit::Layout(kit_test::WholeManifest()))
        if (h.space == "01" || h.space == "02") {
            EXPECT_FALSE(h.yard && !h.storey) << h.space;
        }
}


// The spaces' yards share one world. A chapter's place inside a small space that a wider one's
// colliders surround (the house of space 8 among the sets of space 4) is the small one's: it
// stands on that one's ground and raises no platform in the wide one, which would stand across
// the small one's way; a place that only the wide one's extent holds is the wide one's.
TEST(GameKitLayout, AChaptersPlaceBelongsToTheSmallestSpaceWhoseCollidersHoldIt) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"camera", "04", "a04s01c01"}, {"camera", "04", "a04s01c02"},
                 {"collider", "04", "40001 100 118 -100 5 9 5"}, {"collider", "04", "40002 600 118 -400 5 9 5"},
                 {"camera", "08", "a08s00c01"}, {"camera", "08", "a08s00c02"},
                 {"collider", "08", "80001 500 128 -300 5 10 5"}, {"collider", "08", "80002 550 128 -400 5 10 5"},
                 {"place", "GL", "515 129 -375"}, {"place", "GL", "200 140 -150"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 3u);
    const kit::Hall& sets = halls[1];
    const kit::Hall& house = halls[2];
    ASSERT_TRUE(sets.yard && house.yard);
    EXPECT_FLOAT_EQ(house.ground.height, 128) << "the house's place stands on its own ground";
    EXPECT_TRUE(house.platforms.empty());
    ASSERT_EQ(sets.platforms.size(), 1u) << "only the sets' own place is a platform of theirs";
    EXPECT_FLOAT_EQ(sets.platforms[0].height, 140);
    EXPECT_FALSE(sets.platforms[0].Holds(515, -375));
    EXPECT_FLOAT_EQ(sets.ground.height, 118);
    // In the game's own manifest, space 8's front door stands on its ground alone: no other
    // space's floor rises across its path from the sets to the door.
    for (const kit::Hall& h : kit::Layout(kit_test::WholeManifest())) {
        if (h.space == "08") continue;
        for (const kit::Floor& p : h.platforms)
            EXPECT_FALSE(p.Holds(515, -375) && p.height > 127.7f && p.height < 127.7f + 18) << h.space;
    }
}
TEST_F(GameKitFolder, ASpacesHallHoldsThePlayerOnItsFloorBetweenItsWallsAndItsRoomsCamerasSeeHim) {
    const float start[3] = {-1596.1f, 248, -60.6f};
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"camera", "01", "a01s01c02"}, {"camera", "01", "a01s01c03"},
                 {"start", "01", "-1596.1 248 -60.6"}, {"background", "01", "a01s01c01.eki"},
                 {"collision", "GL", "GL_collision"}, {"layer", "GL", "120"},
                 {"autocameras", "GL", ".\\data\\cameras\\01_camera01.A3D"}, {"autocameras", "01", ".\\data\\cameras\\01_camera06.A3D"}};
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;

    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float radius = 4;  // the character's collision sphere
    const TVector lift(0, radius, 0, 0), at(start[0], start[1], start[2], 1);
    TCollisionHit floor;
    ASSERT_TRUE(space->RayCollision(at + TVector(0, 4, 0, 0), TVector(0, -1, 0, 0), 44, kQueryMeshes, floor));
    EXPECT_NEAR(floor.point.y, start[1], 0.01f) << "the floor is at the start's height";
    struct Walk {
        const char* way;
        float dx, dz;           // from the start, along the floor
        float lowest, highest;  // of the coordinate that the way changes
        int axis;
    };
    const Walk walks[] = {
        {"down the hall: the end wall after the third room", 0, -300, start[2] - 110, start[2] - 100, 2},
        {"back: the wall behind the start", 0, 100, start[2], start[2] + 15, 2},
        {"left: the wall", -100, 0, start[0] - 15, start[0] - 10, 0},
        {"right: the chest by the wall in the middle of the first room", 100, 0, start[0] + 4, start[0] + 10, 0},
    };
    for (const Walk& w : walks) {
        TSweepResult r;
        // Across the first room's middle, 5 units down the hall from the start.
        const TVector from = w.axis == 0 ? at + TVector(0, 0, -5, 0) : at;
        space->SweepSphere(from + lift, from + TVector(w.dx, 0, w.dz, 0) + lift, radius, r);
        const float reached = (r.position - lift)[w.axis];
        EXPECT_TRUE(r.blocked) << w.way;
        EXPECT_GE(reached, w.lowest) << w.way;
        EXPECT_LE(reached, w.highest) << w.way;
    }

    // Each room's camera sees a person standing in its room, from the feet to the head: the
    // location's camera file and the automatic cameras of the space (by their file's name or
    // the space that names it) hold the same cameras.
    for (const char* file : {"DATA/01/01_camera.A3D", "DATA/cameras/01_camera01.A3D", "DATA/cameras/01_camera06.A3D"}) {
        const std::string text = Read(file);
        aCameraHandler cameras;
        ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << file << ": " << error;
        ASSERT_EQ(cameras.GetCount(), 3) << file;
        for (int room = 0; room < 3; ++room) {
            const aCameraRecord* c = cameras.Get(room);
            EXPECT_STREQ(c->name, m.entries[size_t(room)].name.c_str());
            for (float height : {0.0f, 12.5f, 18.0f}) {
                const float person[3] = {start[0], start[1] + height, start[2] - kit::Hall::kRoomLength * float(room) - 10};
                EXPECT_TRUE(OnScreen(c->viewProjection, person)) << file << ", room " << room << ", height " << height;
            }
        }
    }

    // The background's visibility cache, read as the automatic camera reads it, lets a
    // character be seen everywhere on the screen.
    Visibility cache;
    ASSERT_EQ(cache.LoadCache(0, "a01s01c01.eki", ""), 0);
    EXPECT_EQ(cache.columns, 50);
    EXPECT_EQ(cache.rows, 38);
    aCameraHandler cameras;
    const std::string text = Read("DATA/01/01_camera.A3D");
    ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error));
    std::memcpy(cache.viewProjection.m, cameras.Get(0)->viewProjection, sizeof cache.viewProjection.m);
    const float chest[3] = {start[0], start[1] + 12.5f, start[2]};
    EXPECT_EQ(cache.TestPoints(1, chest), 1);
}

}  // namespace

namespace {

// Every name of the 3D world that the spaces' code gives is in the folder written from the
// game's own manifest and reads back through the game's readers, so that a script that names
// something new fails here until the kit writes it: the cameras of the locations, the automatic
// cameras' files (none of whose cameras bears the name of a page's picture), the backgrounds'
// visibility caches, the collision model with its layers and a floor under every place where the
// code puts the player, the waypoint graphs, and the 3D layer's models and animations.
TEST_F(GameKitFolder, EveryThingOfTheWorldTheSpacesCodeNamesIsWrittenAndReadsBack) {
    const kit::Manifest& m = kit_test::WholeManifest();
    shared = true;
    root = kit_test::WholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    std::string error;
    const auto path = [](std::string name) {
        std::replace(name.begin(), name.end(), '\\', '/');
        if (name.rfind("./", 0) == 0) name = name.substr(2);
        if (name.rfind("data/", 0) == 0) name = "DATA/" + name.substr(5);
        return name;
    };
    const auto cameraNames = [&](const std::string& file) {
        const std::string text = Read(file);
        aCameraHandler cameras;
        std::string why;
        EXPECT_TRUE(cameras.ParseText(text.data(), text.size(), &why)) << file << ": " << why;
        std::set<std::string> names;
        for (int i = 0; i < cameras.GetCount(); ++i) names.insert(cameras.Get(i)->name);
        return names;
    };
    std::map<std::string, std::set<std::string>> spaceCameras;
    for (const kit::Entry& e : m.entries)
        if (e.kind == "camera") spaceCameras[e.space].insert(e.name);
    // The game gives an automatic camera the last location declared whose picture bears its
    // name: a page drawn from a view's picture would take it (the Drakmor building's view 3).
    const auto page = [&](const std::string& space, const std::string& camera) { return kit::PageBearsTheName(m, space, camera); };
    EXPECT_TRUE(page("08", "A08S01C03")) << "a page drawn from a view's picture";
    EXPECT_FALSE(page("08", "a08s01c02"));
    std::set<int> layers;
    std::vector<std::string> frames;
    for (const kit::Entry& e : m.entries) {
        if (e.kind == "layer") layers.insert(std::atoi(e.name.c_str()));
        if (e.kind == "frame") frames.push_back(e.name);
    }
    // The lift of the motel is the collision model's; its spotlights the code makes itself.
    EXPECT_EQ(frames, std::vector<std::string>{"__rb17"});

    TCollisionSpace* space = pCollisionDirector->AddSpace(77);
    int starts = 0, collisions = 0, vis = 0;
    for (const kit::Entry& e : m.entries) {
        SCOPED_TRACE(e.kind + " " + e.space + " " + e.name);
        if (e.kind == "camera") {
            EXPECT_EQ(cameraNames("DATA/" + e.space + "/" + e.space + "_camera.A3D").count(e.name), 1u);
        } else if (e.kind == "autocameras") {
            // The cameras of the space its name begins with, else of the space naming it; a
            // scene's file those of its scene alone (by their areas or by their names).
            const std::string file = path(e.name);
            const std::string stem = fs::path(file).filename().string();
            const std::string of = std::isdigit(static_cast<unsigned char>(stem[0])) ? stem.substr(0, 2) : e.space;
            const std::set<std::string> names = cameraNames(file);
            EXPECT_FALSE(names.empty());
            for (const std::string& camera : names) EXPECT_FALSE(page(of, camera)) << camera << " is a page's picture";
            const auto scene = std::find_if(kit::SceneCameraFiles().begin(), kit::SceneCameraFiles().end(),
                                            [&](const kit::SceneCameras& c) { return c.file == e.name && c.space == e.space; });
            if (scene != kit::SceneCameraFiles().end()) {
                std::set<std::string> own;
                for (const auto& [camera, areas] : scene->cameras) own.insert(camera);
                EXPECT_EQ(names, own);
            } else if (const kit::ScenePrefixCameras* prefixed = kit::ScenePrefixFileOf(of, e.name)) {
                std::set<std::string> own;
                for (const std::string& camera : spaceCameras[of])
                    if (camera.rfind(prefixed->prefix, 0) == 0 && !page(of, camera)) own.insert(camera);
                EXPECT_EQ(names, own);
            } else if (spaceCameras.count(of)) {
                std::set<std::string> all;
                for (const std::string& camera : spaceCameras[of])
                    if (!kit::InSceneFileOnly(of, camera) && !page(of, camera)) all.insert(camera);
                EXPECT_EQ(names, all);
            }
        } else if (e.kind == "background") {
            Visibility cache;
            EXPECT_EQ(cache.LoadCache(0, e.name.c_str(), ""), 0) << "the visibility cache reads";
            EXPECT_TRUE(cache.HasMask());
            ++vis;
        } else if (e.kind == "collision") {
            ASSERT_EQ(TCollisionSpace::AddGeometry(space, e.name.c_str()), 1);
            std::multiset<int> found;
            for (int i = 0; i < space->meshItems.count; ++i)
                if (space->meshItems[i]->layer >= 0) found.insert(space->meshItems[i]->layer);
            std::multiset<int> wanted(layers.begin(), layers.end());
            for (const std::string& f : frames)  // a frame's mesh is in the layer its name's number gives
                if (const size_t digit = f.find_first_of("0123456789"); digit != std::string::npos)
                    wanted.insert(std::atoi(f.c_str() + digit));
            EXPECT_EQ(found, wanted) << "each layer once";
            // Each frame the code looks up is in the model as the code finds it, and moves as
            // the code moves it.
            aStoryApi story;
            story.FrameLinkInit();
            for (const std::string& f : frames) {
                SCOPED_TRACE(f);
                TFrame* frame = pFrameMng->FrameFind(nullptr, f.c_str(), 1, 0);
                ASSERT_NE(frame, nullptr);
                EXPECT_EQ(story.FrameAccMove(f.c_str(), 0, 0, 0, 1, 10, 0, 0, 1, 10.0f, 0), 0);
                pTimer->delta = 1.0f;
                story.FrameLinkUpdate();
                pTimer->delta = 0;
                EXPECT_NEAR(frame->local.GetRow(3).x, 1.0f, 1e-5f);
            }
            FrameLinkFreeAll();
            ++collisions;
        } else if (e.kind == "waypoints") {
            EXPECT_NE(Read(path(e.name)).find("EDGE 1 FROM 1 TO 2"), std::string::npos);
        }
    }
    EXPECT_EQ(collisions, 1);
    EXPECT_GT(vis, 300);
    // A floor under every place where the code puts the player (looked for from below his eyes:
    // the manor's hall has a storey above it).
    for (const kit::Entry& e : m.entries) {
        if (e.kind != "start") continue;
        SCOPED_TRACE(e.space + " " + e.name);
        float at[3];
        ASSERT_EQ(std::sscanf(e.name.c_str(), "%f %f %f", &at[0], &at[1], &at[2]), 3);
        TCollisionHit hit;
        ASSERT_TRUE(space->RayCollision(TVector(at[0], at[1] + 10, at[2], 1), TVector(0, -1, 0, 0), 410, kQueryMeshes, hit));
        EXPECT_NEAR(hit.point.y, at[1], 0.01f);
        ++starts;
    }
    EXPECT_GE(starts, 1) << "the story's start in the manor";
    pCollisionDirector->DeleteSpace(77);
    pFrameMng->DeleteFrame(pFrameMng->FrameFind(nullptr, "GlobalCollision", 1, 0), 1);

    // The 3D layer's models and animations by the table's paths.
    for (const W3dSourceRow& row : W3dDefaultSources()) {
        if (row.path.empty()) continue;
        SCOPED_TRACE(row.path);
        std::unique_ptr<M3dSource> source;
        if (row.kind == kW3dKindModel)
            source = std::make_unique<M3dModelSource>(row.id, row.kind, row.path.c_str(), 0);
        else
            source = std::make_unique<M3dAnimationSource>(row.id, row.kind, row.path.c_str(), 0);
        EXPECT_TRUE(source->Load(&error)) << error;
        source->Unload();
    }
}

}  // namespace

namespace {

// A space whose colliders lie away from where a chapter's call leaves the player gets a yard
// where they are: its ground at the lowest collider's middle or a lower place, a platform under a higher place of its
// rules, walls around it, and its cameras (but the first, kept at the hall's start) over it.
TEST_F(GameKitFolder, ASpacesYardLiesWhereItsCollidersAreWithItsFloorsWallsAndCameras) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"camera", "04", "a04s01c01"}, {"camera", "04", "a04s01c02"}, {"camera", "04", "a04s01c03"},
                 {"collider", "04", "40016 200 132 -35 6 4 5"}, {"collider", "04", "40014 200 188 -46 6 9 6"},
                 {"collider", "04", "40026 137 127 -355 3 9 15"}, {"collider", "04", "40029 674 127 -118 2 10 37"},
                 {"collider", "04", "40099 0 -1000 0 10 10 10"},  // out of the story's way
                 {"place", "04", "201.5 181.5 -43.6"}, {"place", "GL", "174 118 -202"}, {"place", "GL", "5000 10 5000"},
                 {"collision", "GL", "GL_collision"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 2u);
    EXPECT_FALSE(halls[0].yard) << "the manor walks from its start";
    const kit::Hall& sets = halls[1];
    ASSERT_TRUE(sets.yard);
    EXPECT_FLOAT_EQ(sets.ground.height, 118) << "the chapter's place, below the colliders' middles";
    EXPECT_FLOAT_EQ(sets.ground.low[0], 134 - kit::Hall::kYardMargin);
    EXPECT_FLOAT_EQ(sets.ground.high[0], 676 + kit::Hall::kYardMargin);
    EXPECT_FLOAT_EQ(sets.ground.low[1], -370 - kit::Hall::kYardMargin);
    EXPECT_FLOAT_EQ(sets.ground.high[1], -30 + kit::Hall::kYardMargin);
    ASSERT_EQ(sets.platforms.size(), 1u) << "the high place; the chapter's place is on the ground";
    EXPECT_FLOAT_EQ(sets.platforms[0].height, 181.5f);
    // Every collider is within a standing player's reach of a floor under it.
    for (const kit::Entry& e : m.entries) {
        kit::Shape c;
        if (e.kind != "collider" || !kit::ParseCollider(e.name, &c) || c.centre[1] < 0) continue;
        const kit::Floor* f = sets.FloorUnder(c.centre[0], c.centre[1] - c.half[1], c.centre[2]);
        ASSERT_NE(f, nullptr) << e.name;
        EXPECT_LE(c.centre[1] - c.half[1], f->height + kit::Hall::kReach) << e.name;
        EXPECT_GE(c.centre[1] + c.half[1], f->height) << e.name;
    }

    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    struct Stand {
        float x, z, height;
    };
    for (const Stand& s : {Stand{174, -202, 118}, Stand{201.5f, -43.6f, 181.5f}, Stand{674, -118, 118}}) {
        TCollisionHit hit;
        ASSERT_TRUE(space->RayCollision(TVector(s.x, s.height + 3, s.z, 1), TVector(0, -1, 0, 0), 44, kQueryMeshes, hit));
        EXPECT_NEAR(hit.point.y, s.height, 0.01f) << s.x << " " << s.z;
    }
    // Walking east from the chapter's place, the yard's wall stops the player.
    const float radius = 4;  // the character's collision sphere
    const TVector lift(0, radius, 0, 0), from(174, 118, -202, 1);
    TSweepResult r;
    space->SweepSphere(from + lift, from + TVector(3000, 0, 0, 0) + lift, radius, r);
    EXPECT_TRUE(r.blocked);
    EXPECT_NEAR((r.position - lift).x, sets.ground.high[0] - radius, 1.0f);

    // The first camera stays at the hall's start; the others see the whole yard, a person
    // standing in its corners from the feet to the head.
    const std::string text = Read("DATA/04/04_camera.A3D");
    aCameraHandler cameras;
    ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << error;
    ASSERT_EQ(cameras.GetCount(), 3);
    for (float height : {0.0f, 18.0f}) {
        const float atStart[3] = {-1596.1f, 248 + height, -60.6f - 10};
        EXPECT_TRUE(OnScreen(cameras.Get(0)->viewProjection, atStart)) << height;
        for (int c = 1; c < 3; ++c)
            for (float x : {sets.ground.low[0], sets.ground.high[0]})
                for (float z : {sets.ground.low[1], sets.ground.high[1]}) {
                    const float person[3] = {x, sets.ground.height + height, z};
                    EXPECT_TRUE(OnScreen(cameras.Get(c)->viewProjection, person)) << c << " " << x << " " << z << " " << height;
                    EXPECT_FALSE(OnScreen(cameras.Get(c)->viewProjection, atStart));
                }
    }
}

// Yards that overlap at about one height (the sets, the office and the graveyard lie on one
// ground): a wall of one that runs across the other's ground is left out there, so a figure
// walks from one yard into the other and only the outer walls stop him.
TEST_F(GameKitFolder, AYardsWallIsLeftOutWhereItRunsAcrossAnotherYardAtItsHeight) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"camera", "04", "a04s01c01"}, {"camera", "04", "a04s01c02"},
                 {"collider", "04", "40016 200 132 -35 6 4 5"}, {"collider", "04", "40026 137 127 -355 3 9 15"},
                 {"collider", "04", "40029 674 127 -118 2 10 37"}, {"place", "GL", "174 118 -202"},
                 {"camera", "07", "a07s01c01"}, {"camera", "07", "a07s01c02"},
                 {"collider", "07", "70001 600 110 -100 5 9 5"}, {"collider", "07", "70002 900 110 -300 5 9 5"},
                 {"collision", "GL", "GL_collision"}};
    // (A space of its own, not the story's graveyard, whose walls of the kit would stand in it.)
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 3u);
    const kit::Hall& sets = halls[1];
    const kit::Hall& graveyard = halls[2];
    ASSERT_TRUE(sets.yard && graveyard.yard);
    ASSERT_FLOAT_EQ(sets.ground.height, 118);
    ASSERT_FLOAT_EQ(graveyard.ground.height, 110);
    ASSERT_LT(graveyard.ground.low[0], sets.ground.high[0]) << "the yards overlap";

    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    TCollisionHit hit;
    ASSERT_TRUE(space->RayCollision(TVector(300, 121, -200, 1), TVector(0, -1, 0, 0), 44, kQueryMeshes, hit));
    EXPECT_NEAR(hit.point.y, 118, 0.01f) << "the sets' ground";
    const float radius = 4;  // the character's collision sphere
    const TVector lift(0, radius, 0, 0);
    // Where a figure walking along x from a place stops: a step of a unit at a time, as a
    // frame's walk goes, until a step no longer moves him.
    const auto walk = [&](float x, float z, float direction) {
        TVector at(x, 118, z, 1);
        for (int i = 0; i < 2000; ++i) {
            TSweepResult r;
            space->SweepSphere(at + lift, at + TVector(direction, 0, 0, 0) + lift, radius, r);
            const TVector next = r.position - lift;
            if (std::fabs(next.x - at.x) < 0.01f) break;
            at = next;
        }
        return at.x;
    };
    // East: across the sets' east wall and the graveyard's west wall, both inside the other
    // yard, to the graveyard's east wall.
    EXPECT_NEAR(walk(300, -200, 1), graveyard.ground.high[0] - radius, 1.0f);
    // West: the sets' own wall, outside the graveyard, still stands.
    EXPECT_NEAR(walk(300, -200, -1), sets.ground.low[0] + radius, 1.0f);
    // Beyond the graveyard's far side the sets' east wall goes on.
    EXPECT_NEAR(walk(300, sets.ground.low[1] + 5, 1), sets.ground.high[0] - radius, 1.0f);
}

// A collider reached from a floor: one that holds its centre across, at or below its top, with
// its bottom within a standing player's reach above it (or, a probe, within his watch's). A ramp
// is a floor at its height under the centre.
bool Reached(const kit::Hall& h, const kit::Shape& c) {
    std::vector<kit::Floor> floors = {h.ground};
    for (const kit::Floor& f : h.platforms) floors.push_back(f);
    for (const kit::Floor& f : h.terraces) floors.push_back(f);
    for (const kit::Hall::Ramp& r : h.ramps) {
        kit::Floor f = r.extent;
        const int i = r.side / 2;
        const float run = f.high[i] - f.low[i], at = c.centre[i == 0 ? 0 : 2];
        const float up = r.side % 2 == 0 ? at - f.low[i] : f.high[i] - at;  // how far up the ramp
        f.height = r.foot + (r.head - r.foot) * std::clamp(up / run, 0.0f, 1.0f);
        floors.push_back(f);
    }
    for (const kit::Floor& f : floors)
        if (kit::Hall::Reached(f, c)) return true;
    return false;
}

// In the folder written from the game's own manifest, every collider of a space with a yard
// lies within a standing player's reach of a floor under it, and every place the rules put him
// at has a floor under it; the town of spaces 10 and 11, whose ground lies at several heights,
// among them.
TEST(GameKitLayout, EveryColliderOfAYardIsWithinReachOfAFloorAndEveryPlaceStandsOnOne) {
    const kit::Manifest& m = kit_test::WholeManifest();
    const std::vector<kit::Hall> halls = kit::Layout(m);
    int yards = 0, colliders = 0;
    std::set<std::string> terraced;
    for (const kit::Hall& h : halls) {
        if (!h.yard) continue;
        ++yards;
        if (!h.terraces.empty()) terraced.insert(h.space);
        for (const kit::Entry& e : m.entries) {
            kit::Shape c;
            float at[3];
            if (e.space != h.space) continue;
            if (e.kind == "collider" && kit::ParseCollider(e.name, &c)) {
                const float bottom = c.centre[1] - c.half[1];
                if (bottom < h.ground.height) continue;  // out of the story's way
                if (e.type == kit::kSilentCollider) continue;  // reports no contact
                EXPECT_TRUE(Reached(h, c)) << h.space << " " << e.name;
                ++colliders;
            } else if (e.kind == "place" && kit::ParsePlace(e.name, at) && at[1] >= h.ground.height) {
                const kit::Floor* f = h.FloorUnder(at[0], at[1], at[2]);
                ASSERT_NE(f, nullptr) << h.space << " " << e.name;
                EXPECT_LE(f->height, at[1] + kit::Hall::kStep) << h.space << " " << e.name;
            }
        }
    }
    EXPECT_GE(yards, 8) << "spaces 3 to 6 and 8 to 11";
    EXPECT_GT(colliders, 300);
    EXPECT_TRUE(terraced.count("10") && terraced.count("11")) << "the church's steeple and the town's streets";
}

// A collider that reports no contact (the restaurant's closed front door, a solid sphere above
// the floor before it) gets no terrace within reach of it: one would stand over the door's
// action area, a step too high to walk onto from where the streets hand the player over. The
// door's area and the place before it lie on one floor.
TEST(GameKitLayout, AColliderThatReportsNoContactGetsNoTerraceAcrossTheWayToTheAreasAroundIt) {
    const kit::Manifest& m = kit_test::WholeManifest();
    const auto door = std::find_if(m.entries.begin(), m.entries.end(), [](const kit::Entry& e) {
        return e.kind == "collider" && e.space == "05" && e.name.rfind("50043 ", 0) == 0;
    });
    ASSERT_NE(door, m.entries.end());
    EXPECT_EQ(door->type, kit::kSilentCollider) << "the closed door reports nothing";
    const auto area = std::find_if(m.entries.begin(), m.entries.end(), [](const kit::Entry& e) {
        return e.kind == "collider" && e.space == "05" && e.name.rfind("50041 ", 0) == 0;
    });
    ASSERT_NE(area, m.entries.end());
    EXPECT_EQ(area->type, 0) << "the door's action area reports the player's contact";

    const std::vector<kit::Hall> halls = kit::Layout(m);
    const auto restaurant = std::find_if(halls.begin(), halls.end(), [](const kit::Hall& h) { return h.space == "05"; });
    ASSERT_NE(restaurant, halls.end());
    kit::Shape closed, action;
    ASSERT_TRUE(kit::ParseCollider(door->name, &closed) && kit::ParseCollider(area->name, &action));
    for (const kit::Floor& t : restaurant->terraces)
        EXPECT_FALSE(t.Holds(action.centre[0], action.centre[2]) && t.height > action.centre[1] - action.half[1] + kit::Hall::kStep)
            << "a terrace " << t.height << " high over the door's area";
    const kit::Floor* atDoor = restaurant->FloorUnder(action.centre[0], action.centre[1], action.centre[2]);
    const kit::Floor* before = restaurant->FloorUnder(-363.5f, 152.29f, -383.42f);  // the streets' hand-over
    ASSERT_NE(atDoor, nullptr);
    ASSERT_NE(before, nullptr);
    EXPECT_NEAR(atDoor->height, before->height, kit::Hall::kStep) << "one walk from the hand-over to the door";
    EXPECT_TRUE(Reached(*restaurant, action));
}

// A silent collider is listed with its type, and read back so.
TEST(GameKitManifest, ASilentColliderKeepsItsTypeThroughTheManifestsText) {
    kit::Manifest m;
    m.entries = {{"collider", "05", "50043 -363.14 155 -399.5 4 4 4", kit::kSilentCollider, 0},
                 {"collider", "05", "50041 -362.88 151.29 -395.19 5 9 2.5"}};
    const std::string text = kit::Write(m);
    EXPECT_NE(text.find("50043 -363.14 155 -399.5 4 4 4\t8\t0\n"), std::string::npos);
    EXPECT_NE(text.find("50041 -362.88 151.29 -395.19 5 9 2.5\n"), std::string::npos);
    kit::Manifest back;
    std::string error;
    ASSERT_TRUE(kit::Read(text.data(), text.size(), back, &error)) << error;
    EXPECT_EQ(back.entries, m.entries);
}

// The stage's door walk that space 6 starts as it sends the player out onto the street ends in
// space 11, whose rule for its end brings him to the sets for the crane scene: the kit's run of
// the rules hears it there, so the chapter's place for that scene is the sets', and the sets'
// ground lies under it.
TEST(GameKitLayout, AWalkOneSpaceStartsEndsInTheNextAndTheCraneScenesPlaceIsTheSets) {
    const kit::Manifest& m = kit_test::WholeManifest();
    EXPECT_TRUE(std::any_of(m.entries.begin(), m.entries.end(), [](const kit::Entry& e) {
        return e.kind == "place" && e.space == "GL" && e.name == "174 118 -202";
    })) << "the crane scene's place";
    const std::vector<kit::Hall> halls = kit::Layout(m);
    const auto sets = std::find_if(halls.begin(), halls.end(), [](const kit::Hall& h) { return h.space == "04"; });
    ASSERT_NE(sets, halls.end());
    ASSERT_TRUE(sets->yard);
    const kit::Floor* f = sets->FloorUnder(174, 118, -202);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->height, 118, kit::Hall::kStep) << "he stands on the sets' ground, not under it";
}

// The manor's start lies among its areas across, on the ground storey above its cellar: the
// kit gives it that storey, a ground at the start's height under every area of the storey,
// and a floor a storey higher and lower under every area of the upper storey and the cellar,
// each with its ramp from the ground storey; no yard's terraces and ramps among the rooms.
TEST(GameKitLayout, TheManorHasAFloorUnderEveryAreaOfEachOfItsStoreys) {
    const kit::Manifest& m = kit_test::WholeManifest();
    const std::vector<kit::Hall> halls = kit::Layout(m);
    const auto manor = std::find_if(halls.begin(), halls.end(), [](const kit::Hall& h) { return h.space == "01"; });
    ASSERT_NE(manor, halls.end());
    ASSERT_TRUE(manor->storey);
    EXPECT_FLOAT_EQ(manor->ground.height, manor->start[1]);
    EXPECT_TRUE(manor->ground.Holds(manor->start[0], manor->start[2]));
    ASSERT_EQ(manor->terraces.size(), 2u) << "the upper storey and the cellar";
    ASSERT_EQ(manor->ramps.size(), 2u);
    struct Storey {
        const char* what;
        float rise;
        int fewest;
        int area;  // one that must be among its areas
    };
    for (const Storey& st : {Storey{"the ground storey", 0, 40, 10001}, Storey{"the upper storey", kit::Hall::kStoreyHeight, 20, 10015},
                             Storey{"the cellar", -kit::Hall::kStoreyHeight, 5, 10161}}) {
        const float height = manor->ground.height + st.rise;
        const kit::Floor* floor = &manor->ground;
        for (const kit::Floor& t : manor->terraces)
            if (std::fabs(t.height - height) < 0.01f) floor = &t;
        ASSERT_FLOAT_EQ(floor->height, height) << st.what;
        int on = 0;
        bool area = false;
        for (const kit::Entry& e : m.entries) {
            kit::Shape c;
            if (e.space != "01" || e.kind != "collider" || !kit::ParseCollider(e.name, &c)) continue;
            const float bottom = c.centre[1] - c.half[1], top = c.centre[1] + c.half[1];
            if (bottom > height + kit::Hall::kReach || top + 1 < height) continue;
            EXPECT_TRUE(kit::Hall::Reached(*floor, c)) << st.what << ": " << e.name;
            area = area || c.id == st.area;
            ++on;
        }
        EXPECT_TRUE(area) << st.area << " on " << st.what;
        EXPECT_GT(on, st.fewest) << st.what;
    }
    // No area of the house is left without a storey's floor within reach.
    for (const kit::Entry& e : m.entries) {
        kit::Shape c;
        if (e.space != "01" || e.kind != "collider" || !kit::ParseCollider(e.name, &c) || c.centre[1] < 100) continue;
        EXPECT_TRUE(Reached(*manor, c)) << e.name;
    }
}

// The manor's locations that its rules show while the player is in one of its areas (the
// camera areas by his heading, the passages as he comes through) have cameras that see those
// areas from their storey: the cellar's views see the cellar, the upper storey's its areas.
// Every other camera stays where it looks down the hall.
TEST(GameKitLayout, TheManorsViewsSeeTheAreasWhereItsRulesShowThemOnTheirStorey) {
    const kit::Manifest& m = kit_test::WholeManifest();
    std::map<int, kit::Shape> areas;
    for (const kit::Entry& e : m.entries)
        if (kit::Shape c; e.space == "01" && e.kind == "collider" && kit::ParseCollider(e.name, &c)) areas.emplace(c.id, c);
    auto manorOf = [](const std::vector<kit::Hall>& halls) {
        const auto h = std::find_if(halls.begin(), halls.end(), [](const kit::Hall& o) { return o.space == "01"; });
        return h == halls.end() ? nullptr : &*h;
    };
    const std::vector<kit::Hall> halls = kit::Layout(m);
    const kit::Hall* manor = manorOf(halls);
    ASSERT_NE(manor, nullptr);
    ASSERT_TRUE(manor->storey);
    const std::string text = manor->CameraFile();
    aCameraHandler cameras;
    std::string error;
    ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << error;
    auto camera = [&](const std::string& name) -> const aCameraRecord* {
        for (int i = 0; i < cameras.GetCount(); ++i)
            if (name == cameras.Get(i)->name) return cameras.Get(i);
        return nullptr;
    };
    const float ground = manor->ground.height, rise = kit::Hall::kStoreyHeight;
    struct Case {
        const char* camera;
        int area;      // the rules show the camera's location there
        float floor;   // the storey the camera stands on
    };
    const Case cases[] = {
        {"a01s04c01", 10155, ground - rise},  // the cellar's view, by the cupboards and its stair foot
        {"a01s04c01", 10151, ground - rise},
        {"a01s04c05", 10155, ground - rise},  // the cupboards' corner facing into the house
        {"a01s04c02", 10153, ground - rise},
        {"a01s04c03", 10151, ground - rise},
        {"a01s04c07", 10156, ground - rise},  // the cellar's passage
        {"a01s10c03", 10162, ground + rise},  // the upper storey's camera area
        {"a01s10c01", 10162, ground + rise},
        {"a01s02c04", 10046, ground},         // the dining room
        {"a01s07c01", 10073, ground},
        {"a01s08c06", 10093, ground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.camera) + " at area " + std::to_string(c.area));
        const aCameraRecord* r = camera(c.camera);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(areas.count(c.area));
        // The rules' run names the area for the location.
        const kit::Shape& a = areas.at(c.area);
        char view[200];
        std::snprintf(view, sizeof view, "%s %g %g %g %g %g %g", c.camera, a.centre[0], a.centre[1], a.centre[2],
                      a.half[0], a.half[1], a.half[2]);
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), kit::Entry{"view", "01", view}), m.entries.end());
        EXPECT_TRUE(OnScreen(r->viewProjection, a.centre)) << "the area's middle is in the picture";
        // A person standing in the area's middle, feet to head, is too.
        for (float height : {0.0f, 9.0f, 16.0f}) {
            const float person[3] = {a.centre[0], c.floor + height, a.centre[2]};
            float screen[3] = {9, 9, 9};
            Project(r->viewProjection, person, screen);
            EXPECT_TRUE(OnScreen(r->viewProjection, person))
                << "height " << height << " shows at " << screen[0] << " " << screen[1] << " " << screen[2];
        }
        // The camera stands on that storey, inside its walls.
        float at[3];
        CameraPlace(r->view, at);
        EXPECT_GT(at[1], c.floor + 2) << "above its floor";
        EXPECT_LT(at[1], c.floor + kit::Hall::kWallHeight) << "below its walls' top";
        const kit::Floor* floor = manor->FloorUnder(at[0], at[1], at[2]);
        ASSERT_NE(floor, nullptr) << "over a floor";
        EXPECT_FLOAT_EQ(floor->height, c.floor) << "over its storey's floor";
    }
    // Without the rules' views the manor's cameras are the hall's: the cameras of the locations
    // no area shows, and the first one, where the story starts, are those.
    kit::Manifest plain = m;
    std::set<std::string> shown;
    std::erase_if(plain.entries, [&](const kit::Entry& e) {
        if (e.kind != "view") return false;
        if (e.space == "01") shown.insert(e.name.substr(0, e.name.find(' ')));
        return true;
    });
    const std::vector<kit::Hall> plainHalls = kit::Layout(plain);
    const kit::Hall* hall = manorOf(plainHalls);
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->rooms, manor->rooms);
    int moved = 0;
    for (size_t room = 0; room < manor->rooms.size(); ++room) {
        const bool viewed = room > 0 && shown.count(manor->rooms[room]);
        moved += viewed;
        if (viewed) {
            EXPECT_NE(manor->CameraBlock(int(room)), hall->CameraBlock(int(room))) << manor->rooms[room];
        } else {
            EXPECT_EQ(manor->CameraBlock(int(room)), hall->CameraBlock(int(room))) << manor->rooms[room];
        }
    }
    EXPECT_GT(moved, 20) << "the locations the manor's areas show";
    // One file holds all the manor's views, and the automatic camera takes the nearest that sees
    // him: none but the first stands as near his place at the start as the first one does.
    const float chest[3] = {manor->start[0], manor->start[1] + kit::Hall::kChest, manor->start[2]};
    const auto distance = [&](const aCameraRecord* r) {
        float at[3], d = 0;
        CameraPlace(r->view, at);
        for (int j = 0; j < 3; ++j) d += (at[j] - chest[j]) * (at[j] - chest[j]);
        return std::sqrt(d);
    };
    const aCameraRecord* first = camera(manor->rooms[0]);
    ASSERT_NE(first, nullptr);
    for (size_t room = 1; room < manor->rooms.size(); ++room) {
        const aCameraRecord* r = camera(manor->rooms[room]);
        ASSERT_NE(r, nullptr);
        EXPECT_GT(distance(r), distance(first) + 2) << manor->rooms[room] << " stands nearer the start than the first view";
    }
    EXPECT_TRUE(shown.count(manor->rooms[0])) << "the first location is shown by an area too, and keeps its place";
    // In the other spaces too, the cameras of the locations no area shows, and the first one,
    // stay where they were; but in a yard of a space whose code puts him nowhere (he comes in
    // where he stood, not at the hall's start), where the first one's areas place it too. (The
    // town's ways go to the rooms no view takes: without the areas, to more of them.) In the
    // estate, which is its hall alone, the other places look over its areas and streets.
    int others = 0, overall = 0;
    for (const kit::Hall& h : plainHalls) {
        if (h.space == "01") continue;
        const auto with = std::find_if(halls.begin(), halls.end(), [&](const kit::Hall& o) { return o.space == h.space; });
        ASSERT_NE(with, halls.end());
        for (size_t room = 0; room < h.rooms.size(); ++room) {
            if (with->ways.count(h.rooms[room])) continue;
            if ((room > 0 || (with->yard && !with->placed)) && with->views.count(h.rooms[room])) {
                others += with->CameraBlock(int(room)) != h.CameraBlock(int(room));
                continue;
            }
            if (!with->yard && room > 0 && kit::IsPlace(h.rooms[room])) {
                overall += with->CameraBlock(int(room)) != h.CameraBlock(int(room));
                continue;
            }
            if (h.ways.count(h.rooms[room])) continue;
            EXPECT_EQ(with->CameraBlock(int(room)), h.CameraBlock(int(room))) << h.space << " " << h.rooms[room];
        }
    }
    EXPECT_GT(others, 80) << "the locations the other spaces' areas show";
    EXPECT_GT(overall, 5) << "the estate's places that look over it";
}

// From the manor's start a figure walks across the ground storey to the stair shaft beyond its
// east wall, up the inner ramp onto the upper storey and down the outer one into the cellar,
// swept as a sphere the mover's size and set on the floor found below its feet each move.
TEST_F(GameKitFolder, AFigureWalksFromTheManorsGroundStoreyUpToTheUpperStoreyAndDownToTheCellar) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"camera", "01", "a01s01c02"}, {"camera", "01", "a01s01c03"},
                 {"camera", "01", "a01s01c04"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"collider", "01", "10001 -1596.1 257 -77.5 4 10 3"},   // the front door
                 {"collider", "01", "10049 -1655 257 -104 5 10 5"},      // left of the hall
                 {"collider", "01", "10074 -1545 257 -126 20 10 20"},    // right of it
                 {"collider", "01", "10053 -1545 291 -82 10 10 2"},      // the storey above
                 {"collider", "01", "10015 -1611 291 -169 4 10 3"},
                 {"collider", "01", "10151 -1646 223 -92 20 10 20"},     // the cellar below
                 {"collider", "01", "10161 -1580 223 -300 5 10 5"},
                 {"collision", "GL", "GL_collision"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 1u);
    const kit::Hall& h = halls[0];
    ASSERT_TRUE(h.storey);
    ASSERT_EQ(h.terraces.size(), 2u);
    ASSERT_EQ(h.ramps.size(), 2u);
    for (const kit::Entry& e : m.entries) {
        kit::Shape c;
        if (e.kind == "collider" && kit::ParseCollider(e.name, &c)) { EXPECT_TRUE(Reached(h, c)) << e.name; }
    }

    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    constexpr float kRadius = 4, kStepHeight = 4, kGroundReach = 40;
    const TVector lift(0, kRadius, 0, 0);
    const kit::Floor& g = h.ground;
    const float shaft = h.opening[0] + kit::Hall::kStairHalfWidth;  // the ground landing's middle
    for (const kit::Hall::Ramp& ramp : h.ramps) {
        const kit::Floor& storey = h.terraces[ramp.terrace];
        const float band = (ramp.extent.low[0] + ramp.extent.high[0]) / 2;
        const float landing = ramp.extent.low[1] - kit::Hall::kStairHalfWidth;  // the storey's landing
        // Past the chest by the start, east through the opening, along the ramp, west off the
        // landing into the storey.
        const float route[][2] = {{-1596.1f, -72}, {-1575, -72}, {-1575, shaft}, {band, shaft}, {band, landing},
                                  {g.high[0] - 20, landing}};
        TVector at(-1596.1f, g.height, -70.6f, 1);
        for (const auto& to : route) {
            for (int move = 0; move < 1000; ++move) {
                const float dx = to[0] - at.x, dz = to[1] - at.z, d = std::sqrt(dx * dx + dz * dz);
                if (d < 0.5f) break;
                const float step = std::min(1.0f, d);
                TSweepResult r;
                space->SweepSphere(at + lift, at + TVector(dx / d * step, 0, dz / d * step, 0) + lift, kRadius, r);
                at = r.position - lift;
                TCollisionHit hit;
                if (space->RayCollision(TVector(at.x, at.y + kStepHeight, at.z, 1), TVector(0, -1, 0, 0), kStepHeight + kGroundReach,
                                        kQueryMeshes, hit))
                    at.y = hit.point.y;
            }
            EXPECT_NEAR(at.x, to[0], 0.5f) << storey.height << ": on the way to " << to[0] << " " << to[1];
            EXPECT_NEAR(at.z, to[1], 0.5f) << storey.height << ": on the way to " << to[0] << " " << to[1];
        }
        EXPECT_TRUE(storey.Holds(at.x, at.z)) << storey.height << ": " << at.x << " " << at.z;
        EXPECT_NEAR(at.y, storey.height, 0.5f) << "on the storey";
        // And it stays on that storey walking on west across it.
        TSweepResult r;
        space->SweepSphere(at + lift, at + TVector(-40, 0, 0, 0) + lift, kRadius, r);
        TCollisionHit hit;
        ASSERT_TRUE(space->RayCollision(r.position, TVector(0, -1, 0, 0), 20, kQueryMeshes, hit));
        EXPECT_NEAR(hit.point.y, storey.height, 0.01f);
    }
}

// The story starts the player just inside the manor's front door, and the space's walk out of
// it ends outside, behind him: the hall's rooms and cameras keep their places from the start,
// while its ground and back wall reach behind the walk's end, so that the walk can end there.
TEST_F(GameKitFolder, AHallReachesBackToTheEndOfItsSpacesWalkBehindTheStart) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"camera", "01", "a01s01c02"}, {"start", "01", "-1596.1 248 -84"},
                 {"walk", "01", "-1596.1 248 -60.6"},                   // out through the front door
                 {"walk", "01", "-1597 248 -166.3"},                    // into the house: no matter
                 {"collider", "01", "10001 -1596.1 257 -76.5 4 10 2.5"},  // the front door's area
                 {"collider", "01", "10053 -1545 291 -82 10 10 2"},       // the storey above
                 {"collider", "01", "10151 -1646 223 -92 20 10 20"},      // the cellar below
                 {"collision", "GL", "GL_collision"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 1u);
    ASSERT_TRUE(halls[0].storey);
    EXPECT_FLOAT_EQ(halls[0].ground.high[1], -60.6f + kit::Hall::kStartMargin) << "the ground behind the walk's end";
    float centre[3];
    halls[0].RoomCentre(0, centre);
    EXPECT_FLOAT_EQ(centre[2], -84 + kit::Hall::kStartMargin - kit::Hall::kRoomLength / 2) << "the first room by the start";

    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    constexpr float kRadius = 4;
    const TVector lift(0, kRadius, 0, 0), from(-1596.1f, 248, -84, 1);
    TSweepResult r;
    space->SweepSphere(from + lift, from + TVector(0, 0, 100, 0) + lift, kRadius, r);
    EXPECT_TRUE(r.blocked);
    EXPECT_GT(r.position.z, -60.6f) << "past the walk's end";
    EXPECT_LE(r.position.z, -60.6f + kit::Hall::kStartMargin - kRadius + 0.5f) << "stopped by the back wall";
}

// On the manor's storey a figure walks from the start to its areas on either side of the
// hall: the rooms that lie on the storey have no side walls, its ground holds him at the
// start's height, its walls stand around it, and the hall goes on beyond it.
TEST_F(GameKitFolder, TheManorsStoreyIsOpenFromTheStartToItsAreasOnEitherSide) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"camera", "01", "a01s01c02"}, {"camera", "01", "a01s01c03"},
                 {"camera", "01", "a01s01c04"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"collider", "01", "10001 -1596.1 257 -77.5 4 10 3"},   // the front door, ahead of the start
                 {"collider", "01", "10049 -1655 257 -104 5 10 5"},      // left of the hall
                 {"collider", "01", "10074 -1545 257 -126 20 10 20"},    // right of it
                 {"collider", "01", "10053 -1545 291 -82 10 10 2"},      // the storey above
                 {"collider", "01", "10151 -1646 223 -92 20 10 20"},     // the cellar below
                 {"collision", "GL", "GL_collision"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 1u);
    ASSERT_TRUE(halls[0].storey);
    const kit::Floor& g = halls[0].ground;
    EXPECT_FLOAT_EQ(g.low[0], -1660 - kit::Hall::kYardMargin);
    EXPECT_FLOAT_EQ(g.high[0], -1525 + kit::Hall::kYardMargin);
    EXPECT_FLOAT_EQ(g.high[1], -60.6f + kit::Hall::kStartMargin) << "the hall's start";
    EXPECT_FLOAT_EQ(g.low[1], -60.6f + kit::Hall::kStartMargin - 3 * kit::Hall::kRoomLength) << "a room's end";

    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    constexpr float kRadius = 4;
    const TVector lift(0, kRadius, 0, 0);
    struct Stand {
        const char* what;
        float x, z;
    };
    for (const Stand& s : {Stand{"the front door", -1596.1f, -77.5f}, Stand{"left of the hall", -1655, -104},
                           Stand{"right of it", -1545, -126}}) {
        TCollisionHit hit;
        ASSERT_TRUE(space->RayCollision(TVector(s.x, 260, s.z, 1), TVector(0, -1, 0, 0), 100, kQueryMeshes, hit)) << s.what;
        EXPECT_NEAR(hit.point.y, 248, 0.01f) << s.what;
    }
    struct Walk {
        const char* way;
        float dx, dz;
        float lowest, highest;  // where the sweep stops along its way
        int axis;
    };
    const float hallEnd = g.high[1] - 4 * kit::Hall::kRoomLength;
    const Walk walks[] = {
        {"left across the hall's wall to the storey's west wall", -200, 0, g.low[0] + kRadius - 1.5f, g.low[0] + kRadius + 0.5f, 0},
        {"back: the wall behind the start", 0, 100, g.high[1] - kRadius - 1.5f, g.high[1] - kRadius + 0.5f, 2},
        {"down the hall past the storey's end to the hall's", 0, -200, hallEnd + kRadius - 0.5f, hallEnd + kRadius + 1.5f, 2},
    };
    for (const Walk& w : walks) {
        // From 10 units down the hall, clear of the chest by the start.
        const TVector from(-1596.1f, 248, -70.6f, 1);
        TSweepResult r;
        space->SweepSphere(from + lift, from + TVector(w.dx, 0, w.dz, 0) + lift, kRadius, r);
        const float reached = (r.position - lift)[w.axis];
        EXPECT_TRUE(r.blocked) << w.way;
        EXPECT_GE(reached, w.lowest) << w.way;
        EXPECT_LE(reached, w.highest) << w.way;
    }
}

// A space whose colliders lie at several heights gets a terrace for each cluster of them that
// the ground's player cannot touch, and a ramp from the ground up to it that a figure walks:
// swept as a sphere the mover's size, set on the floor found below its feet each move.
// The sound stage's floor lies at the bottom of its areas, where the story's sequences walk the
// player (space 11's walk onto it among them): the yard's ground lies there and not at the areas'
// middle, above the place he is handed over at. A walk outside the colliders' extent, or far
// below them where the story parks a character, leaves it alone. The marks at head height that
// the rules test whether he faces, and a small body about his height, need no terrace: a
// terrace there would be a slab across the stage at his head's height. An area out of his
// body's reach still gets one.
TEST(GameKitLayout, TheGroundLiesWhereTheSequencesWalkThePlayerAndMarksAtHeadHeightNeedNoTerrace) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"camera", "06", "a06s01c01"}, {"camera", "06", "a06s01c03"},
                 {"collider", "06", "60007 -100.43 146.88 21.78 25 15 25"},   // the stage area
                 {"collider", "06", "60005 -97.31 140.96 66.85 14 10 15"},    // beside the companion
                 {"collider", "06", "60011 -131.31 140.96 78.85 18 10 6"},    // before the stage door
                 {"collider", "06", "60009 -113.34 140 17.48 8 8 8"},         // the dummy's sphere
                 {"collider", "06", "60022 -113.34 150 17.48 1 1 1"},         // its mark
                 {"collider", "06", "60026 -109.43 153 -42.11 1 1 1"},        // the car door's mark
                 {"collider", "06", "60031 -112.313 145.8 17.2232 4 4 4"},    // the dummy's body
                 {"collider", "06", "60040 -120 160 -60 5 2 5"},              // an area out of reach
                 {"walk", "06", "-93.8 132.3 69.4"},
                 {"walk", "11", "-130.423 131.96 69.8562"},
                 {"walk", "06", "-129.332 120 -500"},                          // outside the extent
                 {"walk", "06", "-100 30 0"},                                  // far below
                 {"collision", "GL", "GL_collision"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 2u);
    const kit::Hall& stage = halls[1];
    ASSERT_TRUE(stage.yard);
    EXPECT_FLOAT_EQ(stage.ground.height, 131.96f) << "the lowest walk among the colliders";
    EXPECT_TRUE(stage.platforms.empty()) << "a walk makes no platform";
    ASSERT_EQ(stage.terraces.size(), 1u) << "only the area out of reach";
    EXPECT_FLOAT_EQ(stage.terraces[0].height, 158);
    for (const kit::Entry& e : m.entries) {
        kit::Shape c;
        if (e.kind == "collider" && kit::ParseCollider(e.name, &c)) { EXPECT_TRUE(Reached(stage, c)) << e.name; }
    }
    kit::Shape high;
    ASSERT_TRUE(kit::ParseCollider("60041 -100 175 20 1 1 1", &high));
    EXPECT_FALSE(kit::Hall::Reached(stage.ground, high)) << "a mark above his head";
}

// A mark at the eyes of a player standing on a terrace (a look marker over an upper floor's area)
// is met from that terrace and needs no terrace of its own, whose ramp would run across the
// ground; one above his reach there still gets one.
TEST(GameKitLayout, AMarkAtTheEyesOfAPlayerOnATerraceNeedsNoTerraceOfItsOwn) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"camera", "06", "a06s01c01"},
                 {"collider", "06", "60001 -100 150 20 10 10 10"},  // on the ground
                 {"collider", "06", "60002 -60 182 20 5 10 5"},     // an upper floor's area
                 {"collider", "06", "60003 -60 188 20 1 1 1"},      // its mark at his eyes there
                 {"collider", "06", "60004 -60 210 20 1 1 1"},      // a mark above his reach there
                 {"collision", "GL", "GL_collision"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 2u);
    const kit::Hall& yard = halls[1];
    ASSERT_TRUE(yard.yard);
    ASSERT_EQ(yard.terraces.size(), 2u) << "the upper floor's and the high mark's";
    EXPECT_FLOAT_EQ(yard.terraces[0].height, 172);
    EXPECT_FLOAT_EQ(yard.terraces[1].height, 209);
    EXPECT_EQ(yard.ramps.size(), 2u);
    kit::Shape mark;
    ASSERT_TRUE(kit::ParseCollider("60003 -60 188 20 1 1 1", &mark));
    EXPECT_TRUE(kit::Hall::Reached(yard.terraces[0], mark)) << "from the upper floor";
}

// The recorder lists where the space's sequences walk the player, as walks of that space.
TEST(GameKitManifest, TheSequencesWalksOfThePlayerAreListed) {
    const kit::Manifest m = kit::Generate(kit::AllSpaces());
    const kit::Entry wanted[] = {{"walk", "06", "-93.8 132.3 69.4"}, {"walk", "11", "-130.423 131.96 69.8562"}};
    for (const kit::Entry& w : wanted)
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), w), m.entries.end()) << w.kind << " " << w.space << " " << w.name;
}

TEST_F(GameKitFolder, ATerraceOfHighCollidersHasARampAFigureWalksUpFromTheGround) {
    kit::Manifest m;
    m.entries = {{"camera", "01", "a01s01c01"}, {"start", "01", "-1596.1 248 -60.6"},
                 {"camera", "10", "a10s00c01"}, {"camera", "10", "a10s00c02"},
                 {"collider", "10", "100001 650 118 -100 14 20 75"},  // down to 98, below the ground
                 {"collider", "10", "100002 1100 110 100 30 10 30"},  // its middle the ground's, at 110
                 {"collider", "10", "100003 1218 187 72 2 10 5"},     // a stair's landing at 177
                 {"collider", "10", "100004 1201 189 90 6 6 6"},      // within reach of the landing
                 {"collider", "10", "100005 1195 303 90 12 12 12"},   // the steeple's top at 291
                 {"collision", "GL", "GL_collision"}};
    const std::vector<kit::Hall> halls = kit::Layout(m);
    ASSERT_EQ(halls.size(), 2u);
    const kit::Hall& church = halls[1];
    ASSERT_TRUE(church.yard);
    EXPECT_FLOAT_EQ(church.ground.height, 110) << "the lowest collider's middle";
    ASSERT_EQ(church.terraces.size(), 2u);
    EXPECT_FLOAT_EQ(church.terraces[0].height, 177);
    EXPECT_FLOAT_EQ(church.terraces[1].height, 291);
    ASSERT_EQ(church.ramps.size(), 2u);
    for (const kit::Entry& e : m.entries) {
        kit::Shape c;
        if (e.kind == "collider" && kit::ParseCollider(e.name, &c)) { EXPECT_TRUE(Reached(church, c)) << e.name; }
    }

    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    constexpr float kRadius = 4, kStepHeight = 4, kGroundReach = 40;
    const TVector lift(0, kRadius, 0, 0);
    for (const kit::Hall::Ramp& ramp : church.ramps) {
        const kit::Floor& terrace = church.terraces[ramp.terrace];
        // From the ground before the ramp's foot, up the ramp, onto the terrace.
        const int i = ramp.side / 2;
        const float sign = ramp.side % 2 == 0 ? 1.0f : -1.0f;
        const TVector along(i == 0 ? sign : 0, 0, i == 1 ? sign : 0, 0);
        const float mid = (ramp.extent.low[1 - i] + ramp.extent.high[1 - i]) / 2;
        const float foot = (sign > 0 ? ramp.extent.low[i] : ramp.extent.high[i]) - sign * 4;
        TVector at(i == 0 ? foot : mid, church.ground.height, i == 1 ? foot : mid, 1);
        for (int move = 0; move < 2000; ++move) {
            TSweepResult r;
            space->SweepSphere(at + lift, at + along * 1.0f + lift, kRadius, r);
            at = r.position - lift;
            TCollisionHit hit;
            if (space->RayCollision(TVector(at.x, at.y + kStepHeight, at.z, 1), TVector(0, -1, 0, 0), kStepHeight + kGroundReach,
                                    kQueryMeshes, hit))
                at.y = hit.point.y;
            if (terrace.Holds(at.x, at.z) && std::fabs(at.y - terrace.height) < 0.5f) break;
        }
        EXPECT_TRUE(terrace.Holds(at.x, at.z)) << terrace.height << ": " << at.x << " " << at.z;
        EXPECT_NEAR(at.y, terrace.height, 0.5f) << "on the terrace";
    }
}

// The story's collider `id` of `space` as the whole kit's manifest gives it (sizes 0 when it has
// none).
kit::Shape ManifestCollider(const char* space, const char* id) {
    kit::Shape c;
    const std::string prefix = std::string(id) + " ";
    for (const kit::Entry& e : kit_test::WholeManifest().entries)
        if (e.kind == "collider" && e.space == space && e.name.rfind(prefix, 0) == 0) {
            EXPECT_TRUE(kit::ParseCollider(e.name, &c)) << e.name;
        }
    return c;
}

// A figure swept as the mover's sphere, set on the floor found below its feet each move, walks a
// unit at a time towards a point until a move no longer brings him nearer: where he stops.
constexpr float kWalkerRadius = 4;
TVector WalkToward(TCollisionSpace* space, TVector at, float x, float z) {
    constexpr float kStepHeight = 4, kGroundReach = 40;
    const TVector lift(0, kWalkerRadius, 0, 0);
    for (int move = 0; move < 2000; ++move) {
        const float dx = x - at.x, dz = z - at.z, d = std::sqrt(dx * dx + dz * dz);
        if (d < 0.5f) break;
        const float step = std::min(1.0f, d);
        TSweepResult r;
        space->SweepSphere(at + lift, at + TVector(dx / d * step, 0, dz / d * step, 0) + lift, kWalkerRadius, r);
        TVector next = r.position - lift;
        TCollisionHit hit;
        if (space->RayCollision(TVector(next.x, next.y + kStepHeight, next.z, 1), TVector(0, -1, 0, 0), kStepHeight + kGroundReach,
                                kQueryMeshes, hit))
            next.y = hit.point.y;
        const float moved = std::hypot(next.x - at.x, next.z - at.z);
        at = next;
        if (moved < 0.01f) break;
    }
    return at;
}

// Whether a figure standing at a place touches an area (its upright box), across.
bool TouchesAcross(const TVector& at, const kit::Shape& c) {
    return std::fabs(at.x - c.centre[0]) < c.half[0] + kWalkerRadius && std::fabs(at.z - c.centre[2]) < c.half[2] + kWalkerRadius;
}

// Whether a figure standing at a place touches an area across and within his reach upwards.
bool Touches(const TVector& at, const kit::Shape& c) {
    return TouchesAcross(at, c) && c.centre[1] - c.half[1] <= at.y + kit::Hall::kReach && c.centre[1] + c.half[1] >= at.y;
}

// A walk from a point towards another that a wall stops: where, along one axis, it ends.
struct WalkStop {
    const char* where;
    TVector from;
    float x, z;
    int axis;  // 0 x, 2 z
    float stops;
};

void ExpectWalksStop(TCollisionSpace* space, std::span<const WalkStop> walks) {
    for (const WalkStop& w : walks) {
        const TVector end = WalkToward(space, w.from, w.x, w.z);
        EXPECT_NEAR(end[w.axis], w.stops, 1.0f) << w.where;
    }
}

// The restaurant's back in the folder written from the game's own manifest, where the town's
// hand-over area (110008) takes the player into the restaurant's view of its climbing spot: a
// walk south along the yard's west side, from the town through that area, ends against the
// guide in line with the climbing spot, and a walk east from there along the guide passes
// through the spot on the ground, within his reach. East of the spot the way south to the lever's
// viewing spot stays open.
TEST_F(GameKitFolder, TheRestaurantsBackGuideLeadsAWalkSouthAlongTheWestSideAndEastIntoTheClimbingSpot) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto restaurant = HallOf("05");
    ASSERT_NE(restaurant, halls.end());
    ASSERT_EQ(std::count_if(restaurant->guides.begin(), restaurant->guides.end(),
                            [&](const kit::Shape& g) { return std::fabs(g.centre[1] - g.half[1] - restaurant->ground.height) < 0.01f; }),
              1)
        << "the guide along the climbing spot's south side, the one on the yard's ground";
    const kit::Shape spot = ManifestCollider("05", "50047"), handOver = ManifestCollider("11", "110008");
    ASSERT_GT(spot.half[0], 0);
    ASSERT_GT(handOver.half[0], 0);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = restaurant->ground.height;
    for (const float x : {-480.0f, -476.0f}) {
        bool handedOver = false;
        TVector at(x, ground, -420, 1);
        while (at.z > -530) {
            const TVector next = WalkToward(space, at, at.x, at.z - 5);
            handedOver = handedOver || Touches(next, handOver);
            if (std::fabs(next.z - at.z) < 0.01f) break;
            at = next;
        }
        EXPECT_TRUE(handedOver) << x << ": through the town's hand-over area";
        EXPECT_NEAR(at.z, spot.centre[2], 0.5f) << x << ": against the guide, in line with the spot";
        EXPECT_NEAR(at.y, ground, 0.5f) << x << ": on the ground";
        EXPECT_FALSE(Touches(at, spot)) << x << ": west of the spot";
        bool met = false;
        while (at.x < spot.centre[0] + spot.half[0] + kWalkerRadius + 2) {
            at = WalkToward(space, at, at.x + 1, at.z);
            met = met || Touches(at, spot);
        }
        EXPECT_TRUE(met) << x << ": east along the guide through the climbing spot";
        EXPECT_NEAR(at.z, spot.centre[2], 0.5f) << x << ": along the guide";
    }
    // The lever's viewing spot south of the guide: a walk south past the guide's east end over
    // the foot of the ramp from the kitchen, then west into the spot.
    const kit::Shape leverSpot = ManifestCollider("05", "50011");
    ASSERT_GT(leverSpot.half[0], 0);
    TVector south = WalkToward(space, TVector(-458, ground, -440, 1), -458, leverSpot.centre[2]);
    EXPECT_NEAR(south.z, leverSpot.centre[2], 0.5f) << "south past the guide's east end";
    south = WalkToward(space, south, leverSpot.centre[0], leverSpot.centre[2]);
    EXPECT_TRUE(Touches(south, leverSpot)) << "into the lever's viewing spot";
    // The yard's ground leads up the ramp along the north part of the main room's west side only
    // to the room's wall there (the room is walled round; the way back into it goes round through
    // the town to its front door): from the spot north past the guide's east end and the floor
    // above the climbing spot, onto the ramp, up it east, where the wall stops him below the
    // room's floor.
    TVector back = WalkToward(space, south, -458, -466);
    back = WalkToward(space, back, -458, -432);
    back = WalkToward(space, back, -474, -432);
    back = WalkToward(space, back, -474, -420);
    EXPECT_NEAR(back.z, -420, 0.5f) << "north past the guide, then west of the ramp's foot";
    back = WalkToward(space, back, -400, -420);
    EXPECT_LT(back.x, -425) << "up the ramp to the room's west wall";
    EXPECT_LT(back.y, restaurant->terraces.front().height - 0.5f) << "below the main room's floor";
    // On the room's floor, its kitchen door's area lies in the room.
    const kit::Shape kitchenDoor = ManifestCollider("05", "50038");
    ASSERT_GT(kitchenDoor.half[0], 0);
    const TVector room = WalkToward(space, TVector(-380, restaurant->terraces.front().height, -445, 1), kitchenDoor.centre[0],
                                    kitchenDoor.centre[2]);
    EXPECT_TRUE(Touches(room, kitchenDoor)) << "into the kitchen door's area at " << room.x << " " << room.y << " " << room.z;
}

// A walk from a place towards (x, z) a unit at a time, sliding along what stops it, until it gets
// there, stands still or `stop` holds where it stands: where it ends.
TVector WalkUntil(TCollisionSpace* space, TVector at, float x, float z, const std::function<bool(const TVector&)>& stop) {
    for (int step = 0; step < 1000 && !stop(at); ++step) {
        const float d = std::hypot(x - at.x, z - at.z), to = std::min(1.0f, d);
        if (d < 0.5f) break;
        const TVector next = WalkToward(space, at, at.x + (x - at.x) / d * to, at.z + (z - at.z) / d * to);
        if (std::hypot(next.x - at.x, next.z - at.z) < 0.01f) break;
        at = next;
    }
    return at;
}

// A straight walk out from a place at a bearing in degrees (0 along +z, 90 along +x), as far as
// `reach` or until `stop` holds: where it ends.
TVector WalkOut(TCollisionSpace* space, float x, float height, float z, int degrees, float reach,
                const std::function<bool(const TVector&)>& stop) {
    const float a = float(degrees) * 3.14159265f / 180;
    return WalkUntil(space, TVector(x, height, z, 1), x + reach * std::sin(a), z + reach * std::cos(a), stop);
}

// The manor in the folder written from the game's own manifest: the entry that switches the
// automatic cameras off for door 4's view (10149) has the one that hands the view back to them
// (10150) behind it, on the hall's side. A walk straight across them, either way and anywhere
// along them, or to halfway between them and back, enters last the one of the side it ends on:
// beyond them the view stays door 4's, back in the hall the automatic cameras have it again.
// (Side by side, a walk across the first and back left them off; touching, a step onto the
// first and back.)
TEST_F(GameKitFolder, AWalkAcrossTheManorsEntriesToDoorFoursViewEntersLastTheOneOfTheSideItEndsOn) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto manor = HallOf("01");
    ASSERT_NE(manor, halls.end());
    const kit::Shape off = ManifestCollider("01", "10149"), on = ManifestCollider("01", "10150");
    ASSERT_GT(off.half[0], 0);
    ASSERT_GT(on.half[0], 0);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float height = manor->ground.height, middle = (off.centre[2] + on.centre[2]) / 2;
    // Door 4's side: the one 10149 lies on.
    const float doorSide = off.centre[2] < on.centre[2] ? -1.0f : 1.0f;
    int walks = 0;
    for (float x = off.centre[0] - off.half[0] - kWalkerRadius + 0.5f; x < off.centre[0] + off.half[0] + kWalkerRadius; x += 1)
        for (const float from : {-1.0f, 1.0f})
            for (const bool across : {true, false}) {
                // From 20 units out on one side, across to 20 on the other or to the middle and back.
                const float ends = across ? -from : from;
                SCOPED_TRACE("at x " + std::to_string(x) + (across ? " across" : " there and back") +
                             (ends == doorSide ? ", ending on door 4's side" : ", ending in the hall"));
                bool inOff = false, inOn = false;
                const kit::Shape* last = nullptr;
                const auto entered = [&](const TVector& p) {
                    const bool a = TouchesAcross(p, off), b = TouchesAcross(p, on);
                    // Entered in one step, 10150 acts after 10149, declared before it.
                    if (a && !inOff) last = &off;
                    if (b && !inOn) last = &on;
                    inOff = a, inOn = b;
                    return false;
                };
                TVector at(x, height, middle + from * 20, 1);
                if (!across) at = WalkUntil(space, at, x, middle, entered);
                at = WalkUntil(space, at, x, middle + ends * 20, entered);
                ASSERT_NEAR(at.z, middle + ends * 20, 1) << "the walk gets there";
                if (!last) continue;
                ++walks;
                EXPECT_EQ(last->id, (ends == doorSide ? off : on).id) << "the entry entered last";
            }
    EXPECT_GE(walks, 3 * int(2 * off.half[0]));
}

// The office in the folder written from the game's own manifest: its floor stands in the sets,
// open all round onto their ground. Walks straight out in every direction from before its
// entrance door, where the sets' exit leaves the player, and from its rooms behind the door
// (through the door's opening, its panel being the story's), sliding along what stops them,
// leave the floor only across one of the exit lines that take him back to the sets. Before the
// door, wherever he gets to without touching a line, the door's view holds him whole; and the
// walls leave open the sets' way up onto the floor to their exit to the office.
TEST_F(GameKitFolder, TheOfficesWallsHoldHimInItsFirstViewBeforeTheDoorUntilAnExitLineTakesHimOut) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto office = HallOf("09");
    ASSERT_NE(office, halls.end());
    const kit::Shape exits[] = {ManifestCollider("09", "90022"), ManifestCollider("09", "90505"), ManifestCollider("09", "90506")};
    for (const kit::Shape& e : exits) ASSERT_GT(e.half[0], 0);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const kit::Floor& floor = office->ground;
    const auto crossed = [&](const TVector& at) {
        return std::any_of(std::begin(exits), std::end(exits), [&](const kit::Shape& c) { return TouchesAcross(at, c); });
    };
    const auto off = [&](const TVector& at) { return at.y < floor.height - 0.5f || !floor.Holds(at.x, at.z); };
    const float starts[][2] = {{406, -139}, {406, -115}, {390, -90}, {425, -80}, {406, -40}, {430, -20}};
    for (const auto& start : starts)
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const TVector at = WalkOut(space, start[0], floor.height, start[1], degrees, 300,
                                       [&](const TVector& p) { return crossed(p) || off(p); });
            EXPECT_FALSE(off(at)) << "from (" << start[0] << ", " << start[1] << ") at " << degrees << " degrees: off the floor at ("
                                  << at.x << ", " << at.y << ", " << at.z << ") without crossing an exit line";
        }
    aCameraHandler cameras;
    const aCameraRecord* view = LocationCamera("09", "a09s00c01", cameras);
    ASSERT_NE(view, nullptr);
    int reached = 0;
    for (float z = -160; z <= -111; z += 3)
        for (float x = 366; x <= 440; x += 3) {
            const TVector at = WalkUntil(space, TVector(406, floor.height, -113, 1), x, z, crossed);
            if (crossed(at) || std::hypot(at.x - x, at.z - z) > 0.5f) continue;
            ++reached;
            SCOPED_TRACE("before the door at (" + std::to_string(x) + ", " + std::to_string(z) + ")");
            for (const float side : {-3.0f, 3.0f}) ExpectSeenClearly(view->viewProjection, x + side, floor.height, z);
        }
    EXPECT_GT(reached, 100) << "the ground before the door";
    // From the sets the way up the ramp onto the floor, east-north-east from their middle's south,
    // reaches their exit to the office (40028) before the door.
    const kit::Shape setsExit = ManifestCollider("04", "40028");
    ASSERT_GT(setsExit.half[0], 0);
    const TVector up = WalkOut(space, 269.2f, HallOf("04")->ground.height, -221.2f, 59, 200,
                               [&](const TVector& p) { return TouchesAcross(p, setsExit); });
    EXPECT_TRUE(TouchesAcross(up, setsExit)) << "up from the sets to their exit, ended at (" << up.x << ", " << up.z << ")";
}

// The graveyard in the folder written from the game's own manifest: its ground takes in the
// sets' east part, on one height. Walks straight out in every direction from its places (the
// entry, the ground south of it, the way to its far exit, the churchyard) reach the sets' ground
// west of the gate only across the gate line back to the sets or the far exit.
TEST_F(GameKitFolder, TheGraveyardsWallsLeadIntoTheSetsOnlyAcrossItsGateLineOrItsFarExit) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto graveyard = HallOf("10"), sets = HallOf("04");
    ASSERT_NE(graveyard, halls.end());
    ASSERT_NE(sets, halls.end());
    const kit::Shape gate = ManifestCollider("10", "100013"), farExit = ManifestCollider("10", "100012");
    ASSERT_GT(gate.half[0], 0);
    ASSERT_GT(farExit.half[0], 0);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = graveyard->ground.height;
    const float west = gate.centre[0] - gate.half[0];
    const auto crossed = [&](const TVector& at) { return TouchesAcross(at, gate) || TouchesAcross(at, farExit); };
    const auto inSets = [&](const TVector& at) { return at.x < west && sets->ground.Holds(at.x, at.z); };
    const float starts[][2] = {{709.72f, -128}, {700, -60}, {760, -220}, {700, -380}, {640, -500}, {650, -600}, {800, 0}, {700, 250}};
    for (const auto& start : starts)
        for (int degrees = 0; degrees < 360; degrees += 15) {
            const TVector at = WalkOut(space, start[0], ground, start[1], degrees, 400,
                                       [&](const TVector& p) { return crossed(p) || inSets(p); });
            EXPECT_FALSE(inSets(at) && !crossed(at)) << "from (" << start[0] << ", " << start[1] << ") at " << degrees
                                                     << " degrees: in the sets at (" << at.x << ", " << at.z << ")";
        }
}

// The restaurant's main room in the folder written from the game's own manifest: its floor is
// wider than its areas, and until its kitchen is lit no automatic camera sees him there, so a
// view shown in an area holds the picture wherever he walks on. Its walls keep a walk from its
// areas on its floor by them: the entrance hall's sides (the rules keep the door's view as he
// leaves it sideways), the room's east, south and west sides and the pocket east of the hall.
TEST_F(GameKitFolder, TheRestaurantsMainRoomIsWalledRoundItsAreas) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto restaurant = HallOf("05");
    ASSERT_NE(restaurant, halls.end());
    ASSERT_FALSE(restaurant->terraces.empty());
    const float floor = restaurant->terraces.front().height;
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const struct {
        const char* where;
        float x, z, toX, toZ;
        int axis;  // 0 x, 2 z
        float stops;
    } walks[] = {
        {"the entrance hall, east", -360.5f, -417, -300, -417, 0, -354},
        {"the entrance hall, west", -360.5f, -417, -420, -417, 0, -367},
        {"the back, east", -363, -500, -300, -500, 0, -332},
        {"the back, south", -363, -500, -363, -560, 2, -516.2f},
        {"the back, west", -363, -500, -460, -500, 0, -381},
        {"by the back right area, north into the pocket", -340, -460, -340, -380, 2, -446},
    };
    for (const auto& w : walks) {
        const TVector end = WalkToward(space, TVector(w.x, floor, w.z, 1), w.toX, w.toZ);
        EXPECT_NEAR(w.axis == 0 ? end.x : end.z, w.stops, 0.6f) << w.where;
        EXPECT_NEAR(end.y, floor, 0.5f) << w.where << ": on the room's floor";
    }
}

// The town's street in the folder written from the game's own manifest: a figure swept as the
// mover's sphere, set on the floor found below its feet each move, walks from where the walk out
// of the sound stage's back door leaves him, south out through the stage's yard wall, west along
// the town and south into the restaurant's yard and up onto its raised entrance, into the line
// there that hands him over to the restaurant. The street's walls stop a walk past its bends,
// and the stage's wall stands on beside the opening.
TEST_F(GameKitFolder, TheTownsStreetLeadsFromTheStagesBackDoorToTheRestaurantsLine) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto town = HallOf("11");
    ASSERT_NE(town, halls.end());
    ASSERT_EQ(std::count_if(town->streetRamps.begin(), town->streetRamps.end(), [](const kit::Hall::Ramp& r) { return r.head > 141 && r.head < 150; }), 1)
        << "the climb onto the raised entrance";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    constexpr float kRadius = kWalkerRadius;
    auto walk = [&](TVector at, float x, float z) { return WalkToward(space, at, x, z); };
    const TVector door(-129.332f, 131.96f, -211.042f, 1);
    struct Leg {
        const char* way;
        float x, z;
    };
    const Leg route[] = {{"out of the stage's yard", -129.332f, -240}, {"along the town", -363.5f, -240},
                         {"into the restaurant's yard", -363.5f, -330}, {"up its entrance into the line", -363.5f, -383.42f}};
    TVector at = door;
    for (const Leg& leg : route) {
        at = walk(at, leg.x, leg.z);
        EXPECT_NEAR(at.x, leg.x, 0.5f) << leg.way;
        EXPECT_NEAR(at.z, leg.z, 0.5f) << leg.way;
    }
    EXPECT_NEAR(at.y, 142.79f, 0.5f) << "on the raised entrance";
    kit::Shape line;
    ASSERT_TRUE(kit::ParseCollider("110007 -363.5 152.29 -383.42 30.5 9.5 1.5", &line));
    EXPECT_LE(line.centre[1] - line.half[1], at.y + kit::Hall::kReach) << "the line within his reach";
    // Past the bends the street's walls stop him, a radius inside them.
    const float hw = kit::Hall::kStreetHalfWidth;
    const WalkStop stops[] = {
        {"south past the first bend", TVector(-129.332f, 131.96f, -240, 1), -129.332f, -300, 2, -240 - hw + kRadius},
        {"west past the second bend", TVector(-300, 131.96f, -240, 1), -450, -240, 0, -363.5f - hw + kRadius},
        {"east along the town past the first bend", TVector(-300, 131.96f, -240, 1), 0, -240, 0, -129.332f + hw - kRadius},
        {"south from the stage east of the opening", TVector(-100, 131.96f, -200, 1), -100, -300, 2, -214.42f + kRadius},
        {"east off the ramp", TVector(-363.5f, 131.32f, -330, 1), -300, -330, 0, -363.5f + hw - kRadius},
    };
    ExpectWalksStop(space, stops);
}

// The estate's way in the folder written from the game's own manifest: from where the manor's
// front door leaves the player on the house's ground storey, north out through the storey's wall
// and the halls' back wall behind him, down the way's ramp to the grill door's ground, east and
// south into the area before the grill door. Its walls stop walks past its bends and off its
// last stretch before the front door, and the walls behind the house stand on beside the
// opening.
TEST_F(GameKitFolder, TheEstatesWayLeadsFromTheFrontDoorRoundToTheGrillDoor) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto estate = HallOf("02");
    ASSERT_NE(estate, halls.end());
    ASSERT_EQ(estate->streetRamps.size(), 2u) << "the climb up to the house's ground storey, the way down to the fishing place";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const TVector door(-1596.1f, 248, -60.6f, 1);
    struct Leg {
        const char* way;
        float x, z, y;
    };
    const Leg route[] = {{"out behind the house", -1596.1f, -30, 244.6f},
                         {"down the ramp and on to the bend", -1596.1f, 90, 218.51f},
                         {"east behind the house", -1449.12f, 90, 218.51f},
                         {"south to the grill door", -1449.12f, -16.1f, 218.51f}};
    TVector at = door;
    for (const Leg& leg : route) {
        at = WalkToward(space, at, leg.x, leg.z);
        EXPECT_NEAR(at.x, leg.x, 0.5f) << leg.way;
        EXPECT_NEAR(at.z, leg.z, 0.5f) << leg.way;
        EXPECT_NEAR(at.y, leg.y, 1.0f) << leg.way;
    }
    kit::Shape before;
    ASSERT_TRUE(kit::ParseCollider("20017 -1449.12 228.51 -16.1 7.5 10 9", &before));
    EXPECT_LE(before.centre[1] - before.half[1], at.y + kit::Hall::kReach) << "the grill door's area within his reach";
    const float hw = kit::Hall::kStreetHalfWidth, r = kWalkerRadius;
    const WalkStop stops[] = {
        {"north past the first bend", TVector(-1596.1f, 218.51f, 80, 1), -1596.1f, 200, 2, 90 + hw - r},
        {"west past the first bend", TVector(-1560, 218.51f, 90, 1), -1700, 90, 0, -1596.1f - hw + r},
        {"east past the second bend", TVector(-1500, 218.51f, 90, 1), -1300, 90, 0, -1449.12f + hw - r},
        {"south past the grill door", TVector(-1452, 218.51f, 20, 1), -1452, -100, 2, -16.1f - hw + r},
        {"north behind the house beside the opening", TVector(-1620, 248, -60, 1), -1620, 0, 2, -45.6f - r},
        // On the ground storey the way's walls go on to a few units before the door, so that a
        // walk down it that drifts to a side still ends at the door, in its area.
        {"east off the way before the front door", TVector(-1596.1f, 248, -66, 1), -1500, -66, 0, -1596.1f + hw - r},
        {"west off the way before the front door", TVector(-1596.1f, 248, -66, 1), -1700, -66, 0, -1596.1f - hw + r},
    };
    ExpectWalksStop(space, stops);
}

// The estate's way down to the fishing place, in the folder written from the game's own
// manifest: from the front door north some way down the way's ramp, west through the opening in
// the way's west wall down the ramp onto the landing, north along its east side to its north
// wall (clear of the solid block by the water, which the game adds), west to its west wall and
// south along it into the fishing place's area by the water, on the story's floor there. The
// way's and the landing's walls stop walks off them; the way's west wall stands on at the bend
// (a walk west along the bend's north wall still ends there), and a walk down the leg along that
// wall passes the opening.
TEST_F(GameKitFolder, TheEstatesWayLeadsDownToTheFishingPlace) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto estate = HallOf("02");
    ASSERT_NE(estate, halls.end());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const kit::Shape place = ManifestCollider("02", "20015");
    ASSERT_GT(place.half[0], 0);
    const float r = kWalkerRadius, landing = 201.46f, west = -1725.5f + r, east = -1696.66f - r, north = 98 - r;
    struct Leg {
        const char* way;
        float x, z;  // where he walks to
        float atX, atZ, y;  // where he stops
    };
    const Leg route[] = {{"some way down the way's ramp", -1596.1f, 48, -1596.1f, 48, 224.6f},
                         {"west down onto the landing", east, 48, east, 48, landing},
                         {"north along its east side to its north wall", east, 200, east, north, landing},
                         {"west along that wall to the landing's west wall", -1800, north, west, north, landing},
                         {"south along the west wall by the water", west, 62, west, 62, landing}};
    TVector at(-1596.1f, 248, -60.6f, 1);
    for (const Leg& leg : route) {
        at = WalkToward(space, at, leg.x, leg.z);
        EXPECT_NEAR(at.x, leg.atX, 0.5f) << leg.way;
        EXPECT_NEAR(at.z, leg.atZ, 0.5f) << leg.way;
        EXPECT_NEAR(at.y, leg.y, 0.5f) << leg.way;
    }
    EXPECT_LE(place.centre[1] - place.half[1], at.y + kit::Hall::kReach) << "the fishing place within his reach";
    EXPECT_LT(std::hypot(at.x - place.centre[0], at.z - place.centre[2]), place.half[2]) << "in the fishing place's area";
    const WalkStop stops[] = {
        {"west along the bend's north wall", TVector(-1560, 218.51f, 94, 1), -1700, 94, 0, -1604.1f + r},
        {"south down the leg along its west wall past the opening", TVector(-1604.1f + r, 218.51f, 90, 1), -1604.1f + r, -20, 2, -20},
        {"north off the way down", TVector(-1650, 215, 48, 1), -1650, 200, 2, 56 - r},
        {"south off the way down", TVector(-1650, 215, 48, 1), -1650, -100, 2, 40 + r},
        {"south off the landing", TVector(-1716, landing, 60, 1), -1716, -100, 2, 40 + r},
        {"east off the landing beside the way", TVector(-1716, landing, 70, 1), -1500, 70, 0, east},
    };
    ExpectWalksStop(space, stops);

    // Its view: the estate's camera over the landing.
    const auto room = std::find(estate->rooms.begin(), estate->rooms.end(), "a02s01c02");
    ASSERT_NE(room, estate->rooms.end());
    float eye[3], target[3];
    ASSERT_TRUE(estate->ViewPlace(int(room - estate->rooms.begin()), eye, target));
    const float ahead[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    const float spot[3] = {-1721.5f - eye[0], landing + kit::Hall::kEyes / 2 - eye[1], 62 - eye[2]};
    const float cosine = (ahead[0] * spot[0] + ahead[1] * spot[1] + ahead[2] * spot[2]) /
                         std::sqrt((ahead[0] * ahead[0] + ahead[1] * ahead[1] + ahead[2] * ahead[2]) *
                                   (spot[0] * spot[0] + spot[1] * spot[1] + spot[2] * spot[2]));
    EXPECT_GT(cosine, std::cos(20 * 3.14159265f / 180)) << "the spot well inside the view";
    EXPECT_GT(eye[0], -1696.66f) << "the view stands east of the landing";
}

// Each yard's automatic-camera file, by its space.
const struct {
    const char* space;
    const char* file;
} kYardCameraFiles[] = {{"03", "03_cameras.A3D"}, {"04", "04_cameras.A3D"}, {"05", "05_cameras_light.A3D"}, {"08", "08_camera.A3D"},
                        {"09", "09_camera.A3D"},  {"10", "10_camera.A3D"},  {"11", "11_camera.A3D"}};

// An automatic-camera file's cameras as the game chooses among them: the nearest camera whose
// narrow frustum holds the figure's chest and whose background's visibility cache (read from the
// game folder) lets one of its points be seen.
class AutomaticCameras {
public:
    bool Load(const std::string& text) {
        std::string error;
        aCameraHandler cameras;
        if (!cameras.ParseText(text.data(), text.size(), &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        for (int i = 0; i < cameras.GetCount(); ++i) {
            const aCameraRecord* c = cameras.Get(i);
            auto e = std::make_unique<Seeing>();
            e->name = c->name;
            float narrow[16];
            if (aCameraHandler::Projection(narrow, 0.9f * c->heightAngle, c->aspect, c->nearClip, c->farClip) != 1) return false;
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col) {
                    float sum = 0;
                    for (int k = 0; k < 4; ++k) sum += c->view[4 * row + k] * narrow[4 * k + col];
                    e->viewNarrow[4 * row + col] = sum;
                }
            CameraPlace(c->view, e->at);
            if (e->mask.LoadCache(0, c->name, "") != 0) {
                ADD_FAILURE() << "no visibility cache of " << c->name;
                return false;
            }
            std::memcpy(e->mask.viewProjection.m, c->viewProjection, sizeof e->mask.viewProjection.m);
            e->mask.halfWidth = 400, e->mask.halfHeight = 300;
            entries.push_back(std::move(e));
        }
        return !entries.empty();
    }
    size_t Count() const { return entries.size(); }
    // The camera the game switches to with him standing there, or "" when none sees him.
    std::string Chosen(float x, float y, float z) const {
        const float chest[3] = {x, y + 12.5f, z};
        const float points[] = {x, y + 3, z, x, y + 9, z, x, y + 15, z};
        float best = 1e30f;
        std::string name;
        for (const auto& e : entries) {
            float c[4];
            for (int j = 0; j < 4; ++j)
                c[j] = chest[0] * e->viewNarrow[j] + chest[1] * e->viewNarrow[4 + j] + chest[2] * e->viewNarrow[8 + j] + e->viewNarrow[12 + j];
            if (!(c[3] > 0) || std::fabs(c[0] / c[3]) > 1 || std::fabs(c[1] / c[3]) > 1 || c[2] < 1) continue;
            if (!e->mask.TestPoints(3, points)) continue;
            const float d = std::hypot(e->at[0] - chest[0], e->at[1] - chest[1], e->at[2] - chest[2]);
            if (d < best) best = d, name = e->name;
        }
        return name;
    }

private:
    struct Seeing {
        std::string name;
        float viewNarrow[16], at[3];
        Visibility mask;
    };
    std::vector<std::unique_ptr<Seeing>> entries;
};

// A yard's automatic-camera file as the game chooses among its cameras, with its fallback (the
// first camera after the hall's first), and the space's location cameras by name.
struct YardCameras {
    AutomaticCameras automatic;
    std::string fallback;
    aCameraHandler located;
    std::map<std::string, const aCameraRecord*> own;
    // The yard's automatic-camera file of that name and its space's location file, read by `read`
    // (a folder-relative path to its text).
    template <class Reader>
    bool LoadFrom(const Reader& read, const char* space, const char* file) {
        return Load(read(fs::path("DATA") / "cameras" / file), read(fs::path("DATA") / space / (std::string(space) + "_camera.A3D")));
    }
    bool Load(const std::string& automaticFile, const std::string& locationFile) {
        aCameraHandler listed;
        if (!automatic.Load(automaticFile) || !listed.ParseText(automaticFile.data(), automaticFile.size(), nullptr) ||
            listed.GetCount() < 2 || !located.ParseText(locationFile.data(), locationFile.size(), nullptr))
            return false;
        fallback = listed.Get(1)->name;
        for (int i = 0; i < located.GetCount(); ++i) own[located.Get(i)->name] = located.Get(i);
        return true;
    }
    // Whether the location camera of that name holds his figure whole, feet to head, where he
    // stands at (x, y, z).
    bool OwnHoldsHim(const std::string& camera, float x, float y, float z) const {
        const auto c = own.find(camera);
        const float feet[3] = {x, y, z}, head[3] = {x, y + 18, z};
        return c != own.end() && OnScreen(c->second->viewProjection, feet) && OnScreen(c->second->viewProjection, head);
    }
};

// A yard's floors: its ground, platforms and terraces.
std::vector<const kit::Floor*> YardFloors(const kit::Hall& hall) {
    std::vector<const kit::Floor*> floors{&hall.ground};
    for (const kit::Floor& p : hall.platforms) floors.push_back(&p);
    for (const kit::Floor& t : hall.terraces) floors.push_back(&t);
    return floors;
}

// The motel's room behind door 13 in the folder written from the game's own manifest: its walls
// stop walks off its floor, open in the doorway, and the motel's automatic cameras, chosen as
// the game chooses them (the nearest camera whose narrow frustum and background's visibility let
// a point of the figure be seen), show the room's view the rules show where he stands: the first
// view at the walk's end, at the look areas and wherever else he is clear of the two camera areas,
// the other two in their camera areas from where his body first touches them, and none of
// the room's views where he stands outside it, beside the door, along the floor to door 9 or on
// the floor above.
TEST_F(GameKitFolder, TheRoomBehindTheMotelsDoorThirteenIsSeenByItsOwnViewsAlone) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float r = kWalkerRadius, floor = 181;
    const WalkStop stops[] = {
        {"east to the room's east wall", TVector(-558, floor, -187, 1), -500, -187, 0, -541 - r},
        {"north to its north wall", TVector(-558, floor, -187, 1), -558, -100, 2, -174.6f - r},
        {"south to its south wall", TVector(-550, floor, -190, 1), -550, -300, 2, -213 + r},
        {"west beside the doorway to its west wall", TVector(-558, floor, -177.5f, 1), -700, -177.5f, 0, -569 + r},
        {"west out through the doorway", TVector(-558, floor, -188.6f, 1), -580, -188.6f, 0, -580},
    };
    ExpectWalksStop(space, stops);

    AutomaticCameras cameras;
    ASSERT_TRUE(cameras.Load(Read(fs::path("DATA") / "cameras" / "03_cameras.A3D")));
    const auto chosen = [&](float x, float y, float z) { return cameras.Chosen(x, y, z); };
    struct Stand {
        const char* where;
        float x, y, z;
        const char* view;  // the room's view chosen there, or nullptr for none of them
    };
    const Stand stands[] = {
        {"at the walk's end in the door's side", -558, floor, -187, "a03s12c01"},
        {"in the look area", -549, floor, -182.5f, "a03s12c01"},
        {"in the look area of the cards' stand", -546, floor, -209, "a03s12c01"},
        {"at the colour slots' look area on the north wall", -562, floor, -178.6f, "a03s12c01"},
        {"at the look area on the east wall", -545, floor, -195, "a03s12c02"},
        {"at the look area on the ramp channel's wall", -558.9f, floor, -202, "a03s12c03"},
        {"at the look area on the south wall", -558.9f, floor, -209, "a03s12c03"},
        {"in the room's north-west corner", -565, floor, -178.6f, "a03s12c01"},
        {"in its north-east corner", -545, floor, -178.6f, "a03s12c01"},
        {"in its south-east corner", -545, floor, -209, "a03s12c01"},
        {"in the camera area along the east side", -549, floor, -195, "a03s12c02"},
        {"in the camera area of the south part", -559.5f, floor, -205, "a03s12c03"},
        {"outside at the door's west side", -577, floor, -186, nullptr},
        {"outside against the west wall by the doorway", -573, floor, -178, nullptr},
        {"along the floor towards door 9", -600, floor, -188, nullptr},
        {"on the floor above, in the room behind door 12", -560, 213, -185, nullptr},
        {"on the ground before door 7", -580, 140, -186, nullptr},
        {"on the ramp up to the floor", -583, 167.3f, -120, nullptr},
        {"on the ramp beside the room up to the floor above", -570, 206.2f, -230, nullptr},
    };
    for (const Stand& at : stands) {
        const std::string view = chosen(at.x, at.y, at.z);
        if (at.view) EXPECT_EQ(view, at.view) << at.where;
        else EXPECT_NE(view.rfind("a03s12", 0), 0u) << at.where << ": " << view;
    }
    // Over the whole floor: where his body touches one of the two camera areas, that area's
    // view is chosen, and the first view where he is clear of both. A choice of another view
    // inside an area would take its view from him as he stands still, until the area's
    // entering gives it back a frame later, every time the automatic cameras choose. Within
    // half a unit inside an area's reach and two outside it either may be chosen (the
    // visibility caches see a person's points a little beyond a part).
    struct Area {
        const char* view;
        float low[2], high[2];  // x, z
    };
    const Area areas[] = {{"a03s12c02", {-551, -197}, {-547, -193}}, {"a03s12c03", {-562, -207}, {-557, -203}}};
    const auto away = [](const Area& a, float x, float z) {
        return std::hypot(std::max({a.low[0] - x, 0.0f, x - a.high[0]}), std::max({a.low[1] - z, 0.0f, z - a.high[1]}));
    };
    int wrong = 0;
    for (float x = -569 + r; x <= -541 - r; x += 0.5f)
        for (float z = -213 + r; z <= -174.6f - r; z += 0.5f) {
            const char* wanted = "a03s12c01";
            for (const Area& a : areas) {
                if (away(a, x, z) < r + 2) wanted = nullptr;
                if (away(a, x, z) < r - 0.5f) wanted = a.view;
            }
            if (!wanted) continue;
            const std::string view = chosen(x, floor, z);
            if (view != wanted && ++wrong <= 5) ADD_FAILURE() << "at " << x << ", " << z << ": " << view << ", not " << wanted;
        }
    EXPECT_EQ(wrong, 0) << "places on the room's floor where another view is chosen than the rules show";
}

// The motel's room behind door 9 in the folder written from the game's own manifest: its walls
// stop walks off its floor, open in the doorway towards door 9's east part (no ramp comes up onto
// that part from the ground: the walkway joins it to door 13's part), and the room's own
// automatic-camera file, which its camera area by the door switches to, holds its three views
// alone, each chosen (as the game chooses) where the rules show it: the first at the walk's end
// by the door and in the east part, the second in its north-west part, the third in its
// south-west part. The motel's own file holds none of them: looking down through the room's
// floor they would see a person on the ground under it.
TEST_F(GameKitFolder, TheRoomBehindTheMotelsDoorNineHasItsOwnCamerasEachSeeingItsPart) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    for (const kit::Hall::Ramp& ramp : motel->ramps)
        EXPECT_FALSE(ramp.extent.high[0] > -657 && ramp.extent.low[0] < -603 && ramp.head == 181 && ramp.extent.high[1] > -210 &&
                     ramp.extent.low[1] < -166)
            << "a ramp onto door 9's part of the first floor";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float r = kWalkerRadius, floor = 181;
    const WalkStop stops[] = {
        {"west to the room's west wall", TVector(-625, floor, -185, 1), -700, -185, 0, -651 + r},
        {"north to its north wall", TVector(-630, floor, -185, 1), -630, -100, 2, -172.6f - r},
        {"south to its south wall", TVector(-630, floor, -185, 1), -630, -300, 2, -204.6f + r},
        {"east beside the doorway to its east wall", TVector(-630, floor, -200, 1), -500, -200, 0, -619 - r},
        {"east out through the doorway", TVector(-630, floor, -188.6f, 1), -600, -188.6f, 0, -600},
    };
    ExpectWalksStop(space, stops);

    AutomaticCameras room;
    ASSERT_TRUE(room.Load(Read(fs::path("DATA") / "cameras" / "03_cameras_05.A3D")));
    EXPECT_EQ(room.Count(), 3u) << "the room's three views alone";
    struct Stand {
        const char* where;
        float x, z;
        const char* view;
    };
    const Stand inside[] = {
        {"at the walk's end by the door", -622.5f, -185, "a03s05c01"},
        {"at the first view's look area on the north wall", -624, -176.6f, "a03s05c01"},
        {"at its action spot on the south wall", -627, -200.6f, "a03s05c01"},
        {"in the middle of the room's west side", -647, -188, "a03s05c01"},
        {"in the second view's camera area", -641, -176.5f, "a03s05c02"},
        {"at the second view's pair of look areas in the north-west corner", -647, -176.6f, "a03s05c02"},
        {"at its look area on the north wall", -637, -176.6f, "a03s05c02"},
        {"at the third view's look area on the west wall", -647, -194.5f, "a03s05c03"},
        {"at its look area in the south-west corner", -647, -200.6f, "a03s05c03"},
        {"at its other look area on the south wall", -637, -200.6f, "a03s05c03"},
    };
    for (const Stand& at : inside) EXPECT_EQ(room.Chosen(at.x, floor, at.z), at.view) << at.where;
    const std::string motelFile = Read(fs::path("DATA") / "cameras" / "03_cameras.A3D");
    EXPECT_NE(motelFile.find("a03s12c01"), std::string::npos) << "the room behind door 13 keeps its views in the motel's file";
    for (const char* camera : {"a03s05c01", "a03s05c02", "a03s05c03"})
        EXPECT_EQ(motelFile.find(camera), std::string::npos) << camera << " in the motel's own file";
}

// The town's way in the folder written from the game's own manifest: from the grill door's area
// on the town's side, where the open grill door leaves the player, east down the way's ramp onto
// the motel's yard, and back up to the line that hands him over to the estate. Its walls stop
// walks off its sides, and the estate's way meets it at the grill door.
TEST_F(GameKitFolder, TheTownsWayLeadsFromTheGrillDoorDownToTheMotelsYard) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto town = HallOf("11");
    const auto motel = HallOf("03");
    ASSERT_NE(town, halls.end());
    ASSERT_NE(motel, halls.end());
    ASSERT_EQ(town->streetRamps.size(), 8u)
        << "the climbs onto the restaurant's entrance, up to the grill door, up onto the harbour's landing and onto the "
           "saw's floor, the shore's two, onto the cover's floor and onto the landing, into the motel's yard and from the "
           "sets onto the stage's ground";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    TVector at(-1442, 218.51f, -16.1f, 1);
    const TVector down = WalkToward(space, at, -1000, -15.03f);
    EXPECT_NEAR(down.x, -1000, 0.5f) << "into the motel's yard";
    EXPECT_NEAR(down.y, motel->ground.height, 0.5f) << "on its ground";
    const TVector up = WalkToward(space, down, -1447.93f, -15.03f);
    EXPECT_NEAR(up.x, -1447.93f, 0.5f) << "back up to the line to the estate";
    EXPECT_NEAR(up.y, 218.51f, 0.5f) << "on the grill door's ground";
    kit::Shape line;
    ASSERT_TRUE(kit::ParseCollider("110001 -1447.93 228.51 -15.03 1.5 10 10", &line));
    EXPECT_LE(line.centre[1] - line.half[1], up.y + kit::Hall::kReach) << "the line within his reach";
    const float hw = kit::Hall::kStreetHalfWidth, r = kWalkerRadius;
    const WalkStop stops[] = {
        {"north off the ramp", TVector(-1300, 183.4f, -15.03f, 1), -1300, 60, 2, -15.03f + hw - r},
        {"south off the ramp", TVector(-1300, 183.4f, -15.03f, 1), -1300, -90, 2, -15.03f - hw + r},
        {"north off the way below the motel's yard", TVector(-1080, 140, -15.03f, 1), -1080, 60, 2, -15.03f + hw - r},
        {"west past the line to the estate", TVector(-1440, 218.51f, -15.03f, 1), -1500, -15.03f, 0, -1449.12f - hw + r},
    };
    ExpectWalksStop(space, stops);
}

// The harbour's way in the folder written from the game's own manifest: from the landing where
// the chapter's call puts the player at the harbour, a figure swept as the mover's sphere, set on
// the floor found below its feet each move, walks south down the way's ramp onto the quay, east
// to its bend, south through the final talk's spot, and west across the lines by the water and
// up onto the saw's floor to its spot, each spot within his reach and the water's end area below
// it out of reach. The quay lies at the height where the wooden arm given at the final talk's
// spot places him: put there, he stands on it in the spot, above the water's end area. The
// way's walls stop walks past its bends.
TEST_F(GameKitFolder, TheHarboursWayLeadsFromTheChaptersPlaceDownToTheFinalTalksAndTheSawsSpots) {
    root = kit_test::WholeKit();
    shared = true;
    ASSERT_FALSE(root.empty());
    const auto collider = [](const char* id) { return ManifestCollider("11", id); };
    const kit::Shape finalTalk = collider("110039"), saw = collider("110038"), water = collider("110042");
    ASSERT_GT(finalTalk.half[0], 0);
    ASSERT_GT(saw.half[0], 0);
    ASSERT_GT(water.half[0], 0);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float quay = 1.3781f, sawsFloor = 7.84f;  // the final talk's place, the saw's area's foot
    // Whether a figure standing at `at` touches the box across and within his reach upwards.
    struct Leg {
        const char* way;
        float x, z, y;
    };
    const Leg route[] = {{"down the ramp onto the quay", -326.938f, -1030, quay},
                         {"east to the bend", -193.43f, -1030, quay},
                         {"south through the final talk's spot", -193.43f, -1178.23f, quay},
                         {"west to the saw's spot", -450.34f, -1178.23f, sawsFloor}};
    TVector at(-326.938f, 30.3686f, -870.59f, 1);
    bool metTheFinalTalk = false;
    for (const Leg& leg : route) {
        // Ten units at a time, to see what he touches on the way.
        for (int stretch = 0; stretch < 60; ++stretch) {
            const float dx = leg.x - at.x, dz = leg.z - at.z, d = std::hypot(dx, dz);
            if (d < 0.5f) break;
            const float part = std::min(10.0f, d) / d;
            at = WalkToward(space, at, at.x + dx * part, at.z + dz * part);
            metTheFinalTalk = metTheFinalTalk || Touches(at, finalTalk);
            EXPECT_FALSE(Touches(at, water)) << leg.way << ": the water's end area at " << at.x << " " << at.z;
        }
        EXPECT_NEAR(at.x, leg.x, 0.5f) << leg.way;
        EXPECT_NEAR(at.z, leg.z, 0.5f) << leg.way;
        EXPECT_NEAR(at.y, leg.y, 0.5f) << leg.way;
    }
    EXPECT_TRUE(metTheFinalTalk) << "the final talk's spot on the way";
    EXPECT_TRUE(Touches(at, saw)) << "the saw's spot";
    // Where the wooden arm given at the final talk's spot places him (the story's own place),
    // the floor the mover finds below him is at that height: he stays in the spot, clear of the
    // water's end area, whose rule would end the game.
    const TVector armsPlace(-194.539f, 1.3781f, -1158.42f, 1);
    TCollisionHit hit;
    ASSERT_TRUE(space->RayCollision(TVector(armsPlace.x, armsPlace.y + 4, armsPlace.z, 1), TVector(0, -1, 0, 0), 44, kQueryMeshes, hit));
    EXPECT_NEAR(hit.point.y, armsPlace.y, 0.05f) << "the quay under the final talk's place";
    const TVector placed(armsPlace.x, hit.point.y, armsPlace.z, 1);
    EXPECT_TRUE(Touches(placed, finalTalk)) << "in the final talk's spot";
    EXPECT_FALSE(Touches(placed, water)) << "above the water's end area";
    // And back up the ramp onto the landing.
    const TVector back = WalkToward(space, WalkToward(space, TVector(-326.938f, quay, -1030, 1), -326.938f, -965), -326.938f, -870.59f);
    EXPECT_NEAR(back.z, -870.59f, 0.5f) << "up the ramp";
    EXPECT_NEAR(back.y, 30.37f, 0.5f) << "on the landing";
    const float hw = kit::Hall::kStreetHalfWidth, r = kWalkerRadius;
    const WalkStop stops[] = {
        {"south past the foot of the ramp", TVector(-326.938f, quay, -1025, 1), -326.938f, -1100, 2, -1030 - hw + r},
        {"east past the first bend", TVector(-250, quay, -1030, 1), -100, -1030, 0, -193.43f + hw - r},
        {"south past the second bend", TVector(-193.43f, quay, -1150, 1), -193.43f, -1300, 2, -1178.23f - hw + r},
        {"west past the saw's spot", TVector(-445, sawsFloor, -1178.23f, 1), -600, -1178.23f, 0, -450.34f - hw + r},
        {"north off the quay", TVector(-300, quay, -1178.23f, 1), -300, -1000, 2, -1178.23f + hw - r},
    };
    ExpectWalksStop(space, stops);
}

// The shore's way in the folder written from the game's own manifest: from the landing where the
// chapter's call puts the player at the harbour, a figure swept as the mover's sphere, set on the
// floor found below its feet each move, walks north off the landing into the shore's way, west
// down its ramp and along the harbour's north side to its end, south across the line where the
// shore's view comes in and over the cover's spot, down onto the kneeling floor, and east into
// the kneeling spot; and back the same way up onto the landing. The way's walls stop walks past
// its ends and bends.
TEST_F(GameKitFolder, TheShoresWayLeadsFromTheHarboursLandingToTheCoversAndTheKneelingSpots) {
    root = kit_test::WholeKit();
    shared = true;
    ASSERT_FALSE(root.empty());
    const auto collider = [](const char* id) { return ManifestCollider("11", id); };
    const kit::Shape kneel = collider("110029"), cover = collider("110030"), view = collider("110032");
    ASSERT_GT(kneel.half[0], 0);
    ASSERT_GT(cover.half[0], 0);
    ASSERT_GT(view.half[0], 0);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    struct Leg {
        const char* way;
        float x, z, y;
    };
    const float landing = 31.21f, coverFloor = 9.07f, kneelFloor = 2.82f;
    const Leg route[] = {{"north off the landing", -326.938f, -857.7f, landing},
                         {"west along the harbour's north side", -1271.59f, -857.7f, coverFloor},
                         {"south over the cover's spot", -1271.59f, -1002.55f, kneelFloor},
                         {"east into the kneeling spot", -1248.89f, -1002.55f, kneelFloor}};
    const auto walk = [&](TVector at, const Leg* legs, size_t count, std::vector<const kit::Shape*>& met) {
        for (size_t l = 0; l < count; ++l) {
            const Leg& leg = legs[l];
            for (int stretch = 0; stretch < 120; ++stretch) {
                const float dx = leg.x - at.x, dz = leg.z - at.z, d = std::hypot(dx, dz);
                if (d < 0.5f) break;
                const float part = std::min(10.0f, d) / d;
                at = WalkToward(space, at, at.x + dx * part, at.z + dz * part);
                for (const kit::Shape* c : {&kneel, &cover, &view})
                    if (Touches(at, *c) && std::find(met.begin(), met.end(), c) == met.end()) met.push_back(c);
            }
            EXPECT_NEAR(at.x, leg.x, 0.5f) << leg.way;
            EXPECT_NEAR(at.z, leg.z, 0.5f) << leg.way;
            EXPECT_NEAR(at.y, leg.y, 0.5f) << leg.way;
        }
        return at;
    };
    std::vector<const kit::Shape*> met;
    const TVector end = walk(TVector(-326.938f, 30.3686f, -870.59f, 1), route, std::size(route), met);
    EXPECT_EQ(met, (std::vector<const kit::Shape*>{&view, &cover, &kneel})) << "the line of the shore's view, the cover's spot, "
                                                                                 "the kneeling spot, in that order";
    EXPECT_TRUE(Touches(end, kneel)) << "in the kneeling spot";
    // And back up onto the landing, to the chapter's place.
    const Leg back[] = {{"west out of the kneeling spot", -1271.59f, -1002.55f, kneelFloor},
                        {"north up onto the cover's floor", -1271.59f, -857.7f, coverFloor},
                        {"east up onto the landing", -326.938f, -857.7f, landing},
                        {"south to the chapter's place", -326.938f, -870.59f, 30.37f}};
    std::vector<const kit::Shape*> metBack;
    walk(end, back, std::size(back), metBack);
    const float hw = kit::Hall::kStreetHalfWidth, r = kWalkerRadius;
    const WalkStop stops[] = {
        {"west past the way's end", TVector(-1250, coverFloor, -857.7f, 1), -1350, -857.7f, 0, -1271.59f - hw + r},
        {"north past the way's end", TVector(-1271.59f, coverFloor, -880, 1), -1271.59f, -800, 2, -857.7f + hw - r},
        {"south past the kneeling floor", TVector(-1271.59f, kneelFloor, -990, 1), -1271.59f, -1100, 2, -1002.55f - hw + r},
        {"east past the kneeling spot", TVector(-1260, kneelFloor, -1002.55f, 1), -1150, -1002.55f, 0, -1248.89f + hw - r},
        {"north off the harbour's side", TVector(-800, coverFloor, -857.7f, 1), -800, -800, 2, -857.7f + hw - r},
        {"south off the harbour's side", TVector(-800, coverFloor, -857.7f, 1), -800, -950, 2, -857.7f - hw + r},
    };
    ExpectWalksStop(space, stops);
}

// The shore's way under water in the folder written from the game's own manifest: from where the
// mask used at the water places the diver, a figure swept as the mover's sphere, set on the
// floor found below its feet each move, sinks onto the yard's ground there and walks east along
// it into the area at the cover's place, whose end wall holds him in it; the way's side walls
// stop walks off it north and south. The view under water's camera sees the figure at both ends
// whole.
TEST_F(GameKitFolder, TheShoresWayUnderWaterLeadsTheDiverFromHisPlaceIntoTheAreaAtTheCoversPlace) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const kit::Shape dials = ManifestCollider("11", "110036");
    ASSERT_GT(dials.half[0], 0);
    const auto shore = HallOf("11");
    ASSERT_NE(shore, halls.end());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = shore->ground.height, placed[3] = {-1253.76f, -20, -1182.99f};
    // He sinks onto the ground below his place.
    TCollisionHit below;
    ASSERT_TRUE(space->RayCollision(TVector(placed[0], placed[1], placed[2], 1), TVector(0, -1, 0, 0), 100, kQueryMeshes, below));
    EXPECT_NEAR(below.point.y, ground, 0.01f) << "the sea floor under his place is the yard's ground";
    const TVector start(placed[0], ground, placed[2], 1);
    // East, and east a little south (the keys' way for his heading there), into the area.
    for (const float southward : {0.0f, 0.43f}) {
        const TVector end = WalkToward(space, start, start.x + 200, start.z - 200 * southward);
        EXPECT_TRUE(Touches(end, dials)) << southward << ": in the area at " << end.x << " " << end.z;
        EXPECT_NEAR(end.y, ground, 0.5f) << "on the sea floor";
    }
    const float hw = kit::Hall::kStreetHalfWidth, r = kWalkerRadius;
    const WalkStop stops[] = {
        {"north off the way", start, start.x, start.z + 100, 2, placed[2] + hw - r},
        {"south off the way", start, start.x, start.z - 100, 2, placed[2] - hw + r},
        {"west past his place", start, start.x - 100, start.z, 0, placed[0] - hw + r},
    };
    ExpectWalksStop(space, stops);
    // The view under water looks along the way at a person standing at either end.
    const auto room = std::find(shore->rooms.begin(), shore->rooms.end(), "a11s01c06");
    ASSERT_NE(room, shore->rooms.end());
    float at[3], target[3];
    ASSERT_TRUE(shore->ViewPlace(int(room - shore->rooms.begin()), at, target)) << "a view of its own";
    EXPECT_NEAR(target[1], ground + kit::Hall::kEyes / 2, 0.01f) << "at a person's middle on the sea floor";
    for (const float x : {placed[0], dials.centre[0]}) {
        const float dx = x - at[0], dz = placed[2] - at[2];
        const float fx = target[0] - at[0], fz = target[2] - at[2];
        const float angle = std::acos((dx * fx + dz * fz) / std::hypot(dx, dz) / std::hypot(fx, fz)) * 180 / 3.14159265f;
        EXPECT_LT(angle, 15) << x << ": within the picture";
    }
}

// The town's street past the stage's outside in the folder written from the game's own manifest:
// a figure swept as the mover's sphere walks from the grill door's area on the town's side down
// into the motel's yard, north through its yard's west side to its north side, east there and
// down the street's ramp, east past the stage's outside and south to before the stage's front
// door, where the door's panel stops him in its area; and back from the stage's back door,
// round the back door's panel and north across the stage's ground, out before its front door
// onto the street, west through the motel's yard to its west wall, south along that wall to the
// way's bend and up the way to the line to the estate. The street's walls stop walks past its
// bends.
TEST_F(GameKitFolder, TheTownsStreetLeadsFromTheGrillDoorsWayRoundToTheStagesFrontDoor) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto town = HallOf("11");
    const auto motel = HallOf("03");
    const auto stage = HallOf("06");
    ASSERT_NE(town, halls.end());
    ASSERT_NE(motel, halls.end());
    ASSERT_NE(stage, halls.end());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    struct Leg {
        const char* way;
        float x, z, y;
    };
    auto follow = [&](TVector at, std::span<const Leg> route) {
        for (const Leg& leg : route) {
            at = WalkToward(space, at, leg.x, leg.z);
            EXPECT_NEAR(at.x, leg.x, 0.5f) << leg.way;
            EXPECT_NEAR(at.z, leg.z, 0.5f) << leg.way;
            EXPECT_NEAR(at.y, leg.y, 0.5f) << leg.way;
        }
        return at;
    };
    const float yard = motel->ground.height, street = stage->ground.height;
    // The way's walls run on into the yard to 8 past its end.
    const Leg there[] = {{"down the way into the motel's yard", -1015, -15.03f, yard},
                         {"north through the yard's west side", -1015, 390, yard},
                         {"east along its north side and down the ramp", -400, 390, street},
                         {"east past the stage's outside", -128.381f, 390, street},
                         {"south to before the stage's front door", -128.381f, 95, street}};
    TVector at = follow(TVector(-1442, 218.51f, -16.1f, 1), there);
    // On into the door's area (the door's panel before it is the story's collider).
    const TVector door = WalkToward(space, at, -126.87f, 89.57f);
    kit::Shape area;
    ASSERT_TRUE(kit::ParseCollider("110013 -126.87 140.93 89.57 3 10 2", &area));
    EXPECT_NEAR(door.z, area.centre[2], 0.5f) << "in the door's area";
    EXPECT_LE(area.centre[1] - area.half[1], door.y + kit::Hall::kReach) << "the door's area within his reach";

    const Leg back[] = {{"in through the opening in the stage's yard wall", -129.332f, -208, street},
                        {"west past the back door's panel", -150, -208, street},
                        {"north across the stage's ground", -150, 94, street},
                        {"east before the front door", -128.381f, 94, street},
                        {"north out onto the street", -128.381f, 390, street},
                        {"west past the stage's outside", -400, 390, street},
                        {"up the ramp and west along the yard's north side", -1035, 390, yard}};
    at = follow(TVector(-129.332f, 131.96f, -240, 1), back);
    // The yard's west wall stops him, and south along it the way's south wall at its bend.
    at = WalkToward(space, at, -1100, 390);
    EXPECT_NEAR(at.x, motel->ground.low[0] + kWalkerRadius, 0.5f) << "the yard's west wall";
    at = WalkToward(space, at, at.x, -100);
    EXPECT_NEAR(at.z, -15.03f - kit::Hall::kStreetHalfWidth + kWalkerRadius, 0.5f) << "the way's bend";
    const Leg up[] = {{"up the way to the line to the estate", -1447.93f, -15.03f, 218.51f}};
    follow(at, up);
    const float hw = kit::Hall::kStreetHalfWidth, r = kWalkerRadius;
    const WalkStop stops[] = {
        {"north past the first bend", TVector(-128.381f, street, 300, 1), -128.381f, 500, 2, 390 + hw - r},
        {"east past the first bend", TVector(-200, street, 390, 1), 0, 390, 0, -128.381f + hw - r},
        {"west off the street before the stage", TVector(-128.381f, street, 200, 1), -300, 200, 0, -128.381f - hw + r},
        {"north off the street into the motel's yard", TVector(-700, yard, 390, 1), -700, 500, 2, motel->ground.high[1] - r},
    };
    ExpectWalksStop(space, stops);
}

// The town's way from the sets in the folder written from the game's own manifest: from where the
// sets' exit north of the crane leaves the player in the town, facing north, a figure swept as
// the mover's sphere, set on the floor found below its feet each move, walks west to the sets'
// west wall, north along it out of the sets into the way to its end wall, west along the way to
// its end wall, and south down its ramp onto the stage's ground east of the front door; from
// there west to the stage's west wall, north to its north wall and east along it into the front
// door's area. Every stretch ends at a wall, so that a walk by the keys steered by walls gets
// there; none comes within his reach of the town's line back to the sets.
TEST_F(GameKitFolder, TheTownsWayLeadsFromTheSetsNorthWestExitDownOntoTheStagesGroundToItsFrontDoor) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto sets = HallOf("04");
    const auto stage = HallOf("06");
    ASSERT_NE(sets, halls.end());
    ASSERT_NE(stage, halls.end());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float r = kWalkerRadius, hw = kit::Hall::kStreetHalfWidth, ground = sets->ground.height, street = stage->ground.height;
    const kit::Shape line = ManifestCollider("11", "110011");
    ASSERT_GT(line.half[0], 0) << "the town's line back to the sets";
    // How near the figure's middle comes to the line's box (turned about y by its heading).
    const float heading = 16 * 3.14159265f / 180;
    auto clearOfTheLine = [&](const TVector& at) {
        const float dx = at.x - line.centre[0], dz = at.z - line.centre[2];
        const float along = dx * std::cos(heading) + dz * std::sin(heading), across = -dx * std::sin(heading) + dz * std::cos(heading);
        return std::max(std::fabs(along) - line.half[0], std::fabs(across) - line.half[2]) > r;
    };
    struct Stretch {
        const char* way;
        float x, z;  // towards
        int axis;    // the axis the wall stops it along
        float stops, y;
    };
    const Stretch stretches[] = {
        {"west to the sets' west wall", -300, 124, 0, sets->ground.low[0] + r, ground},
        {"north along it out of the sets to the way's end wall", 0, 400, 2, 230 + hw - r, ground},
        {"west along the way to its end wall", -400, 0, 0, -100 - hw + r, ground},
        {"south down its ramp onto the stage's ground", 0, 40, 2, 40, street},
        {"west to the stage's west wall", -400, 0, 0, stage->ground.low[0] + r, street},
        {"north to its north wall", 0, 400, 2, stage->ground.high[1] - r, street},
    };
    TVector at(112, ground, 124, 1);
    for (const Stretch& s : stretches) {
        const float x = s.axis == 0 ? s.x : at.x, z = s.axis == 2 ? s.z : at.z;
        at = WalkToward(space, at, x, z);
        EXPECT_NEAR(at[s.axis], s.stops, 0.5f) << s.way;
        EXPECT_NEAR(at.y, s.y, 0.5f) << s.way;
        EXPECT_TRUE(clearOfTheLine(at)) << s.way;
    }
    // East along the north wall into the front door's area.
    const kit::Shape area = ManifestCollider("11", "110013");
    ASSERT_GT(area.half[0], 0) << "the front door's area";
    const TVector door = WalkToward(space, at, area.centre[0], at.z);
    EXPECT_NEAR(door.x, area.centre[0], 0.5f) << "along the north wall to the door's area";
    EXPECT_LE(std::fabs(door.z - area.centre[2]), area.half[2] + r) << "in the door's area";
    const WalkStop stops[] = {
        {"east off the way's first stretch", TVector(74, ground, 200, 1), 200, 200, 0, 74 + hw - r},
        {"south off the way's second stretch", TVector(0, ground, 230, 1), 0, 100, 2, 230 - hw + r},
        {"west off its last stretch", TVector(-100, ground, 180, 1), -300, 180, 0, -100 - hw + r},
    };
    ExpectWalksStop(space, stops);
}

// The church in the folder written from the game's own manifest: the companion's walk in through
// its door leads from the terrace before the door onto the nave's floor, which lies higher. A
// figure swept as the mover's sphere, set on the floor found below its feet each move, walks east
// from the graveyard's ground up onto the terrace before the door and on through the doorway:
// there he climbs into the nave, within reach of its area, and onto its floor, and does not go
// on under it.
TEST_F(GameKitFolder, TheChurchDoorLeadsFromTheTerraceBeforeItUpOntoTheNavesFloor) {
    root = kit_test::WholeKit();
    shared = true;
    ASSERT_FALSE(root.empty());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const auto walk = [&](TVector at, float x, float z) { return WalkToward(space, at, x, z); };
    kit::Shape nave, before;
    ASSERT_TRUE(kit::ParseCollider("100202 1041 164 32.46 19 14 51", &nave));
    ASSERT_TRUE(kit::ParseCollider("100112 1000.61 149.54 30.24 17.5 10 40", &before));
    const float line = 25.25f;  // the middle of the door across
    // The graveyard's ground west of the church, then up onto the terrace before the door.
    TVector at = walk(TVector(880, 118, line, 1), 1000, line);
    EXPECT_NEAR(at.x, 1000, 0.5f) << "on the terrace before the door";
    EXPECT_GE(at.y, before.centre[1] - before.half[1] - 0.5f) << "the door's view's area within reach";
    EXPECT_LE(at.y, before.centre[1] - before.half[1] + kit::Hall::kReach) << "the door's view's area within reach";
    // Through the doorway, up into the nave and onto its floor, within reach of its area.
    at = walk(at, 1050, line);
    EXPECT_NEAR(at.x, 1050, 0.5f) << "in the nave";
    EXPECT_GE(at.y + kit::Hall::kReach, nave.centre[1] - nave.half[1]) << "the nave's area within reach";
    at = walk(at, 1062, line);
    EXPECT_NEAR(at.x, 1062, 0.5f) << "in the nave";
    EXPECT_NEAR(at.y, nave.centre[1] - nave.half[1], 0.5f) << "on the nave's floor";
}

// The restaurant in the folder written from the game's own manifest: the kitchen's floor lies a
// unit above the main room's, and the story's walks through the kitchen door (in, and back out
// into the main room) cross from one onto the other through the closed door's place. Along their
// line the floor climbs without an edge (the game's mover does not step up an edge of a unit),
// and a figure swept as the mover's sphere walks from the main room before the door west through
// the doorway onto the kitchen's floor where the walk in ends, and back east to where the walk
// out ends, each end within reach of the areas there.
TEST_F(GameKitFolder, TheKitchenDoorLeadsFromTheRestaurantsMainRoomUpOntoTheKitchensFloorAndBack) {
    root = kit_test::WholeKit();
    shared = true;
    ASSERT_FALSE(root.empty());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    kit::Shape doorArea, kitchen;
    ASSERT_TRUE(kit::ParseCollider("50038 -386.08 153 -457.41 2 9.5 4", &doorArea));
    ASSERT_TRUE(kit::ParseCollider("50045 -403.21 153 -461.39 16.5 9.5 17.5", &kitchen));
    const float line = -460;  // where the walks through the door go
    TVector at = WalkToward(space, TVector(-370, 150, line, 1), -375, line);
    ASSERT_NEAR(at.x, -375, 0.5f) << "in the main room before the door";
    const float room = at.y;
    // The floor under the line, half a unit at a time from the main room into the kitchen.
    float floor = room;
    for (float x = -375.5f; x >= -396; x -= 0.5f) {
        TCollisionHit hit;
        ASSERT_TRUE(space->RayCollision(TVector(x, floor + 4, line, 1), TVector(0, -1, 0, 0), 44, kQueryMeshes, hit)) << x;
        EXPECT_LE(std::fabs(hit.point.y - floor), 0.2f) << "no edge on the walk's line at x " << x;
        floor = hit.point.y;
    }
    at = WalkToward(space, at, -396, line);
    EXPECT_NEAR(at.x, -396, 0.5f) << "through the doorway, where the walk into the kitchen ends";
    EXPECT_GT(at.y, room + 0.5f) << "on the kitchen's floor";
    EXPECT_LE(kitchen.centre[1] - kitchen.half[1], at.y + kit::Hall::kReach) << "the kitchen's areas within reach";
    at = WalkToward(space, at, -382, line);
    EXPECT_NEAR(at.x, -382, 0.5f) << "back out, where the walk into the main room ends";
    EXPECT_NEAR(at.y, room, 0.1f) << "on the main room's floor";
    EXPECT_LE(doorArea.centre[1] - doorArea.half[1], at.y + kit::Hall::kReach) << "the door's area within reach";
}

// The sets' ground in the folder written from the game's own manifest, walked by the mover's
// sphere set on the floor below its feet each move: the yards of the office and of the Drakmor building
// lie in the sets a little more than a step above their ground, and a ramp from the side that
// faces the sets' middle takes a figure up onto each and across the exits to those spaces
// there; the crane's arrival area on top, which the climb up its ladder lifts him into, has no
// ramp down across the ground, and a walk along the ground south of the crane passes freely; the
// town's line back to the sets, whose floor lies on their ground north-west of the crane, leaves
// the walk north across the sets' exit to the town on the ground.
TEST_F(GameKitFolder, TheSetsGroundLeadsUpOntoTheOfficesAndTheDrakmorBuildingsYardsAndNoRampRunsDownFromTheCrane) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    ASSERT_NE(HallOf("04"), halls.end());
    ASSERT_NE(HallOf("08"), halls.end());
    ASSERT_NE(HallOf("09"), halls.end());
    const float ground = HallOf("04")->ground.height;
    ASSERT_GT(HallOf("09")->ground.height, ground + kit::Hall::kStep) << "the office's floor is more than a step up";
    ASSERT_GT(HallOf("08")->ground.height, ground + kit::Hall::kStep) << "so is the Drakmor building's";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const auto walk = [&](TVector at, float x, float z) { return WalkToward(space, at, x, z); };
    struct Way {
        const char* what;
        float fromX, fromZ, x, z;
        float height;  // where he ends
        const char* exit;  // the exit area he walks across, if any
    };
    const Way ways[] = {
        {"north up onto the office's floor and across the exit to space 9", 400, -205, 400, -130, HallOf("09")->ground.height,
         "40028 406 132 -139 12.5 12.5 0.5"},
        {"south up onto the Drakmor building's floor and across the exit to space 8", 500, -200, 500, -280, HallOf("08")->ground.height,
         "40030 496 131.31 -270.36 60 15 0.5"},
        {"east along the ground south of the crane", 180, -255, 225, -255, ground, nullptr},
        {"north over the floor of the town's line back to the sets and across the exit to space 11", 110, 30, 110, 140, ground,
         "40027 122.08 132.68 120.2 43.6297 13.5 33.3951"},
    };
    for (const Way& w : ways) {
        const TVector end = walk(TVector(w.fromX, ground, w.fromZ, 1), w.x, w.z);
        EXPECT_NEAR(end.x, w.x, 0.5f) << w.what;
        EXPECT_NEAR(end.z, w.z, 0.5f) << w.what;
        EXPECT_NEAR(end.y, w.height, 0.5f) << w.what;
        if (!w.exit) continue;
        kit::Shape exit;
        ASSERT_TRUE(kit::ParseCollider(w.exit, &exit));
        const float fromZ = w.fromZ, toZ = end.z;
        EXPECT_TRUE(std::min(fromZ, toZ) < exit.centre[2] && std::max(fromZ, toZ) > exit.centre[2]) << w.what;
        EXPECT_LE(exit.centre[1] - exit.half[1], end.y + kit::Hall::kReach) << w.what << ": the exit within his reach";
    }
    // The figure's sphere stops at an edge even a unit or two high: along the walk north-west of
    // the crane no space's floor stands less than a step above the sets' ground (the town's line
    // back to the sets lies there, its floor flush with their ground).
    for (float z = 30; z <= 140; z += 2)
        for (const kit::Hall& h : halls) {
            std::vector<kit::Floor> floors(h.terraces.begin(), h.terraces.end());
            floors.insert(floors.end(), h.platforms.begin(), h.platforms.end());
            if (h.yard && &h != &*HallOf("04")) floors.push_back(h.ground);
            for (const kit::Floor& f : floors)
                EXPECT_FALSE(f.Holds(110, z) && f.height > ground + 0.01f && f.height <= ground + kit::Hall::kStep)
                    << "a floor of space " << h.space << " " << f.height - ground << " above the sets' ground at (110, " << z << ")";
        }
    // The arrival area on top of the crane has its floor, and no ramp climbs to it.
    const kit::Hall& sets = *HallOf("04");
    const auto arrival = std::find_if(sets.terraces.begin(), sets.terraces.end(), [](const kit::Floor& t) { return t.Holds(200.37f, -35.4f) && std::fabs(t.height - 173.82f) < 0.1f; });
    ASSERT_NE(arrival, sets.terraces.end()) << "the arrival area's floor";
    const size_t index = size_t(arrival - sets.terraces.begin());
    EXPECT_TRUE(std::none_of(sets.ramps.begin(), sets.ramps.end(), [&](const kit::Hall::Ramp& r) { return r.terrace == index; }));
}

}  // namespace

namespace {

// The locations the rules show while the player is in an area of a space (a camera area, a
// door's passage as the action key starts it, an entry trigger) have written cameras that see a
// figure standing in that area clearly: its middle near the picture's middle, the kit's figure
// (18 units, feet to head) whole in the picture and at least 40 of its 600 rows tall.
// A yard's first view, in a space whose code puts the player nowhere (a chapter's call brings him
// in where he stood), sees him in the areas where the rules show it, as its other views do, and
// not the hall's start, where nobody stands in that space: the graveyard's first view, which the
// chapter's call shows as he comes into the sets' exit (their area 40029), and its area by the
// entry; the sets' first view in its area before the crane; the stage's in its area; the
// office's, which the chapter's call shows as he comes into the sets' exit to it (40028). So does
// the view the graveyard's area 100014 shows as he comes into it from that first view.
TEST_F(GameKitFolder, AYardsFirstViewAndTheViewsTheRulesShowFromItSeeHimWhereTheyShow) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const struct {
        const char* space;
        const char* camera;
        const char* areaSpace;
        const char* area;
    } cases[] = {{"10", "a10s00c01", "04", "40029"}, {"10", "a10s00c01", "10", "100022"}, {"04", "a04s01c01", "04", "40012"},
                 {"06", "a06s01c01", "06", "60011"}, {"10", "a10s00c08", "10", "100014"}, {"09", "a09s00c01", "04", "40028"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.camera) + " at area " + c.area);
        const kit::Shape a = ManifestCollider(c.areaSpace, c.area);
        ASSERT_GT(a.half[0], 0);
        const auto h = HallOf(c.space);
        ASSERT_NE(h, halls.end());
        const kit::Floor* under = h->FloorUnder(a.centre[0], a.centre[1], a.centre[2]);
        ASSERT_NE(under, nullptr) << "a floor of the yard under the area";
        aCameraHandler cameras;
        const aCameraRecord* r = LocationCamera(c.space, c.camera, cameras);
        ASSERT_NE(r, nullptr);
        ExpectSeenClearly(r->viewProjection, a.centre[0], under->height, a.centre[2]);
    }
}

TEST_F(GameKitFolder, TheViewsTheRulesShowInAnAreaSeeAFigureStandingThereClearly) {
    const kit::Manifest& m = kit_test::WholeManifest();
    shared = true;
    root = kit_test::WholeKit();
    ASSERT_FALSE(root.empty());
    const std::vector<kit::Hall> halls = kit::Layout(m);
    struct Case {
        const char* space;
        const char* camera;
        int area;
    };
    const Case cases[] = {
        {"01", "a01s01c05", 10001},   // the manor's front door, its walk out
        {"01", "a01s01c02", 10010},   // a door of the hall, its passage
        {"01", "a01s01c03", 10015},   // a door on the upper storey
        {"02", "a02s00c02", 20007},   // the estate, before the manor's front door
        {"02", "a02s00c08", 20010},   // the estate's path
        {"03", "a03s01c04", 30001},   // the motel's courtyard
        {"04", "a04s01c10", 40003},   // the sets
        {"04", "a04s01c16", 40008},
        {"05", "a05s01c01", 50001},   // the restaurant
        {"06", "a06s01c04", 60005},   // the stage
        {"08", "a08s01c02", 80020},   // the Drakmor building
        {"09", "a09s01c02", 90009},
        {"10", "a10s01c03", 100104},  // the church
        {"10", "a10s00c07", 100023},  // the graveyard, a wide area
        {"11", "a11s01c03", 110032},  // the streets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.space) + " " + c.camera + " at area " + std::to_string(c.area));
        // The rules' run names the area for the location.
        kit::Shape a;
        bool found = false;
        for (const kit::Entry& e : m.entries)
            if (kit::Shape s; e.space == c.space && e.kind == "collider" && kit::ParseCollider(e.name, &s) && s.id == c.area)
                a = s, found = true;
        ASSERT_TRUE(found);
        char view[200];
        std::snprintf(view, sizeof view, "%s %g %g %g %g %g %g", c.camera, a.centre[0], a.centre[1], a.centre[2],
                      a.half[0], a.half[1], a.half[2]);
        EXPECT_NE(std::find(m.entries.begin(), m.entries.end(), kit::Entry{"view", c.space, view}), m.entries.end());
        // The floor the figure stands on there: the kit's floor under the area, or the hall's
        // where the space is its hall alone.
        const auto h = std::find_if(halls.begin(), halls.end(), [&](const kit::Hall& o) { return o.space == c.space; });
        ASSERT_NE(h, halls.end());
        const kit::Floor* under = h->FloorUnder(a.centre[0], a.centre[1], a.centre[2]);
        ASSERT_TRUE(under || !h->yard) << "a floor under the area";
        const float floor = under ? under->height : h->start[1];
        // The written camera.
        aCameraHandler cameras;
        const aCameraRecord* r = LocationCamera(c.space, c.camera, cameras);
        ASSERT_NE(r, nullptr);
        std::string error;
        float middle[3], feet[3], head[3];
        const float centre[3] = {a.centre[0], floor + 9, a.centre[2]}, low[3] = {a.centre[0], floor, a.centre[2]},
                    high[3] = {a.centre[0], floor + 18, a.centre[2]};
        ASSERT_TRUE(Project(r->viewProjection, centre, middle)) << "the area lies before the camera";
        ASSERT_TRUE(Project(r->viewProjection, low, feet));
        ASSERT_TRUE(Project(r->viewProjection, high, head));
        EXPECT_LE(std::fabs(middle[0]), 0.6f) << "near the picture's middle across";
        EXPECT_LE(std::fabs(middle[1]), 0.6f) << "near the picture's middle up and down";
        EXPECT_TRUE(OnScreen(r->viewProjection, low) && OnScreen(r->viewProjection, high)) << "the figure whole";
        EXPECT_GE((head[1] - feet[1]) / 2 * 600, 40.0f) << "rows tall: feet " << feet[1] << ", head " << head[1];
        // The kit's pictures hide nobody, so the automatic camera, which takes the nearest camera
        // that sees the figure, would take such a view wherever it sees him: in a yard's
        // automatic-camera files the camera of that name looks over the whole yard, or, when it
        // watches its areas, straight down at the area's middle from above it.
        if (!h->yard || h->storey) continue;
        const auto watched = h->WatchedAreas();
        const auto w = watched.find(c.camera);
        if (w != watched.end() && std::none_of(w->second.begin(), w->second.end(), [&](const kit::Shape& s) {
                return std::fabs(s.centre[0] - a.centre[0]) < 0.5f && std::fabs(s.centre[2] - a.centre[2]) < 0.5f;
            }))
            continue;  // it watches other areas of its view
        const bool watches = w != watched.end();
        int files = 0;
        for (const auto& file : fs::directory_iterator(root / "DATA" / "cameras")) {
            if (file.path().filename().string().rfind(std::string(c.space) + "_", 0) != 0) continue;
            const std::string autoText = Read(fs::path("DATA") / "cameras" / file.path().filename());
            aCameraHandler automatic;
            ASSERT_TRUE(automatic.ParseText(autoText.data(), autoText.size(), &error)) << error;
            for (int i = 0; i < automatic.GetCount(); ++i) {
                if (std::string(c.camera) != automatic.Get(i)->name) continue;
                ++files;
                const aCameraRecord* r = automatic.Get(i);
                float seen[3] = {9, 9, 9};
                if (watches) {
                    float at[3];
                    CameraPlace(r->view, at);
                    EXPECT_TRUE(Project(r->viewProjection, centre, seen) && std::fabs(seen[0]) < 0.9f && std::fabs(seen[1]) < 0.9f)
                        << file.path().filename() << ": the area's middle shows at " << seen[0] << " " << seen[1];
                    EXPECT_LE(std::fabs(at[0] - a.centre[0]), a.half[0] + kit::Hall::kWatchReach) << file.path().filename() << ": above the area";
                    EXPECT_LE(std::fabs(at[2] - a.centre[2]), a.half[2] + kit::Hall::kWatchReach) << file.path().filename() << ": above the area";
                    EXPECT_GT(at[1], floor + 18) << file.path().filename() << ": above his head";
                    continue;
                }
                const kit::Floor& g = h->ground;
                const float yard[3] = {(g.low[0] + g.high[0]) / 2, g.height, (g.low[1] + g.high[1]) / 2};
                EXPECT_TRUE(Project(r->viewProjection, yard, seen) && std::fabs(seen[0]) < 0.1f && std::fabs(seen[1]) < 0.1f)
                    << file.path().filename() << ": the yard's middle shows at " << seen[0] << " " << seen[1];
            }
        }
        if (h->space != "11") {
            EXPECT_GT(files, 0) << "an automatic-camera file of the space holds the camera";
        }
    }
}

}  // namespace

// The motel's courtyard ends in the area whose view (a03s01c04) shows its end. Leaving that area
// anywhere but eastwards keeps the view, so it reaches south to the exit beyond the streets' line:
// a walk south from the area's north side to the exit keeps his body in the area the whole way,
// the view sees him whole and clearly at every step, and the walk ends in the exit.
TEST_F(GameKitFolder, TheMotelsCourtyardsEndViewShowsHimAllTheWayToItsSouthExit) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    const kit::Shape end = ManifestCollider("03", "30001"), exit = ManifestCollider("03", "30272");
    ASSERT_GT(end.half[0], 0);
    ASSERT_GT(exit.half[0], 0);
    platform::SetGameFolder(root.string());
    aCameraHandler cameras;
    const aCameraRecord* r = LocationCamera("03", "a03s01c04", cameras);
    ASSERT_NE(r, nullptr);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    // Down the middle of the stretch across that both the area and the exit span.
    const float west = std::max(end.centre[0] - end.half[0], exit.centre[0] - exit.half[0]);
    const float east = std::min(end.centre[0] + end.half[0], exit.centre[0] + exit.half[0]);
    ASSERT_LT(west, east) << "the exit lies across from the area";
    const float ground = motel->ground.height, x = (west + east) / 2;
    const TVector stop = WalkToward(space, TVector(x, ground, end.centre[2] + end.half[2], 1), x, exit.centre[2] - exit.half[2]);
    EXPECT_LE(stop.z, exit.centre[2] + exit.half[2] + kit::Hall::kWatchReach) << "the walk comes into the exit";
    for (float z = end.centre[2] + end.half[2]; z > exit.centre[2] + exit.half[2]; z -= 2) {
        SCOPED_TRACE("z " + std::to_string(z));
        EXPECT_LE(z, end.centre[2] + end.half[2]);
        EXPECT_GE(z, end.centre[2] - end.half[2] - kit::Hall::kWatchReach) << "his body touches the area";
        ExpectSeenClearly(r->viewProjection, x, ground, z);
    }
}

// The landing by door 4: its camera area's rule shows the landing's other view (a03s13c02, or its
// second look) as he leaves the area west of x -730, by its west, north or south side. That view
// sees him whole and clearly just beyond each of those sides, and a few units farther on.
TEST_F(GameKitFolder, TheLandingsOtherViewSeesHimWhereHeLeavesDoorFoursCameraArea) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    const kit::Shape area = ManifestCollider("03", "30025");
    ASSERT_GT(area.half[0], 0);
    const kit::Floor* landing = motel->FloorUnder(area.centre[0], area.centre[1], area.centre[2]);
    ASSERT_NE(landing, nullptr);
    const float x = area.centre[0], z = area.centre[2], beyond = kit::Hall::kWatchReach;
    const float hx = area.half[0], hz = area.half[2];
    const float spots[][2] = {{x - hx - beyond, z},      {x - hx - 3 * beyond, z}, {x, z - hz - beyond},
                              {x, z - hz - 3 * beyond}, {x, z + hz + beyond},      {x, z + hz + 3 * beyond}};
    for (const char* camera : {"a03s13c02", "a03s13c02l01"}) {
        aCameraHandler cameras;
        const aCameraRecord* r = LocationCamera("03", camera, cameras);
        ASSERT_NE(r, nullptr);
        for (const auto& at : spots) {
            SCOPED_TRACE(std::string(camera) + " at " + std::to_string(at[0]) + ", " + std::to_string(at[1]));
            ASSERT_EQ(motel->FloorUnder(at[0], area.centre[1], at[1]), landing) << "on the landing";
            ExpectSeenClearly(r->viewProjection, at[0], landing->height, at[1]);
        }
    }
}

// The motel's yard in the folder written from the game's own manifest: the lobby's nook has guide
// walls on its north and east sides. A walk north-east from below the landing, at any heading from
// north by east to east by north, meets one of them and slides along it into their corner, which
// lies in the nook's camera area and the lock's look areas. Walks along the yard south of the nook
// and into the lobby beside it pass them by.
TEST_F(GameKitFolder, TheMotelsNookHasGuideWallsWhoseCornerAWalkNorthEastAcrossTheYardEndsIn) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    ASSERT_EQ(motel->guides.size(), 3u) << "the nook's north and east sides, the shed door's east side";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = motel->ground.height;
    kit::Shape nook, lock;
    ASSERT_TRUE(kit::ParseCollider("30012 -638 146 -11 10 6 13", &nook));
    ASSERT_TRUE(kit::ParseCollider("30050 -636 146 -6.5 6 6 8", &lock));
    const auto inside = [](const kit::Shape& a, const TVector& p) {
        return std::fabs(p.x - a.centre[0]) <= a.half[0] && std::fabs(p.z - a.centre[2]) <= a.half[2];
    };
    // From where the walk off the landing's north edge comes down, a long way on at each heading.
    for (const float heading : {-15.0f, -30.0f, -45.0f, -60.0f}) {
        const float rad = heading * 3.14159265f / 180;
        const TVector from(-712, ground, -140, 1);
        const TVector end = WalkToward(space, from, from.x - std::sin(rad) * 400, from.z + std::cos(rad) * 400);
        EXPECT_NEAR(end.x, -632, 1.0f) << "heading " << heading;
        EXPECT_NEAR(end.z, -2, 1.0f) << "heading " << heading;
        EXPECT_NEAR(end.y, ground, 0.5f) << "on the ground, heading " << heading;
        EXPECT_TRUE(inside(nook, end) && inside(lock, end)) << "in the nook and the lock's areas, heading " << heading;
    }
    const WalkStop passes[] = {
        {"east along the yard south of the nook", TVector(-700, ground, -140, 1), -560, -140, 0, -560},
        {"east across the lobby north of the nook", TVector(-700, ground, 20, 1), -600, 20, 0, -600},
        {"south through the lobby past the nook's north side", TVector(-620, ground, 40, 1), -620, -100, 2, -100},
    };
    ExpectWalksStop(space, passes);
}

// The motel's second floor by door 12 in the folder written from the game's own manifest: its
// ramp from the ground is walled. From outside door 7 on the ground, walking by the keys without
// a turn as the walk out of door 7 leaves him facing west a little to the north (the key that
// walks him south then takes him a little west, the one east a little south, the one north a
// little east), each leg a long walk: south past the end of the wall along the ramp's west side
// and down the channel beside it to the wall across beyond the ramp's foot, east along that wall
// into the pocket's corner, and north along the far wall up the ramp onto the floor by door 12.
// Walks across the yard beside the walls pass them by. The room's areas stand on that floor.
TEST_F(GameKitFolder, TheMotelsRampUpToDoorTwelvesFloorIsWalledFromAChannelBesideItToItsHead) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    const auto ramp = RampOnto(*motel, 213, -570, -188.6f);
    ASSERT_NE(ramp, motel->ramps.end()) << "the ramp onto door 12's floor";
    ASSERT_EQ(ramp->side, 2) << "climbing north";
    const kit::Floor& floor = motel->terraces[ramp->terrace];
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = motel->ground.height, r = kWalkerRadius;
    const kit::Floor& e = ramp->extent;
    const float channel = e.low[0] - 2 * kit::kRail - kit::kChannel, pocket = e.low[1] - kit::kPocket;
    // Bearings from north (+z) towards east (+x).
    struct Leg {
        const char* way;
        float bearing, x, z;  // where it ends
    };
    const Leg legs[] = {
        {"south down the channel into its corner with the wall across", 180, channel + kit::kRail + r, pocket + r},
        {"east along the wall across into the pocket's corner", 90, e.high[0] - r, pocket + r},
    };
    for (const float off : {2.0f, 10.0f, 18.0f}) {
        TVector at(-575.8f, ground, -186, 1);
        for (const Leg& l : legs) {
            const float rad = (l.bearing + off) * 3.14159265f / 180;
            at = WalkToward(space, at, at.x + std::sin(rad) * 700, at.z + std::cos(rad) * 700);
            EXPECT_NEAR(at.x, l.x, 1.0f) << l.way << ", " << off << " degrees off";
            EXPECT_NEAR(at.z, l.z, 1.0f) << l.way << ", " << off << " degrees off";
            EXPECT_NEAR(at.y, ground, 0.5f) << l.way << ", " << off << " degrees off";
        }
        // North a unit at a time along the far wall until past the ramp's head.
        const float rad = off * 3.14159265f / 180;
        const TVector lift(0, r, 0, 0);
        for (int move = 0; move < 1000 && at.z < e.high[1] + 4; ++move) {
            TSweepResult sweep;
            space->SweepSphere(at + lift, at + TVector(std::sin(rad), 0, std::cos(rad), 0) + lift, r, sweep);
            TVector next = sweep.position - lift;
            TCollisionHit hit;
            if (space->RayCollision(TVector(next.x, next.y + 4, next.z, 1), TVector(0, -1, 0, 0), 44, kQueryMeshes, hit)) next.y = hit.point.y;
            ASSERT_GT(std::hypot(next.x - at.x, next.z - at.z), 0.3f) << "held at " << at.x << " " << at.z << ", " << off << " degrees off";
            at = next;
        }
        EXPECT_NEAR(at.x, e.high[0] - r, 0.5f) << "along the far wall, " << off << " degrees off";
        EXPECT_TRUE(floor.Holds(at.x, at.z)) << at.x << " " << at.z << ", " << off << " degrees off";
        EXPECT_NEAR(at.y, floor.height, 0.5f) << "on door 12's floor, " << off << " degrees off";
    }
    const WalkStop passes[] = {
        {"west along the yard north of the walls", TVector(-560, ground, -190, 1), -700, -190, 0, -700},
        {"south west of the channel", TVector(-600, ground, -200, 1), -600, -560, 2, -560},
    };
    ExpectWalksStop(space, passes);
    // The room behind the door: its third view's camera area and the cupboard's look area stand
    // on that floor.
    for (const char* id : {"30038", "30104"}) {
        const kit::Shape a = ManifestCollider("03", id);
        const kit::Floor* under = motel->FloorUnder(a.centre[0], a.centre[1], a.centre[2]);
        ASSERT_NE(under, nullptr) << id;
        EXPECT_NEAR(under->height, floor.height, 0.05f) << id << " on door 12's floor";
    }
}

// The motel's first floor in the folder written from the game's own manifest: the ramp up onto
// door 13's part of it climbs south from the ground by the corridor behind door 1, past door 5
// on the ground. A walk south up it meets none of the story's solid boxes on the ground (door
// 5's closed panel, the stand-ins beside it) nor door 5's side areas, and comes onto the floor
// beside door 13's west side, which a few steps east reach; from there a walk west along the
// floor past the scaffolding's ladder head comes onto door 9's part and up to its east side,
// on the floor all the way. Door 5 and its sides stand on the ground, nothing of the kit's over
// them below a figure's height.
TEST_F(GameKitFolder, TheMotelsRampUpToDoorThirteensFloorPassesDoorFiveAndItsFloorLeadsOnToDoorNine) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    const auto ramp = RampOnto(*motel, 181, -570, -188.6f);
    ASSERT_NE(ramp, motel->ramps.end()) << "the ramp onto door 13's floor";
    ASSERT_EQ(ramp->side, 3) << "climbing south";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = motel->ground.height;
    struct Named {
        const char* id;
        const char* what;
    };
    const Named inTheWay[] = {{"30217", "door 5's closed panel"}, {"30234", "door 5's west side"}, {"30235", "door 5's east side"},
                              {"30018", "a solid stand-in"},      {"30020", "a solid stand-in"},   {"30021", "a solid stand-in"}};
    std::vector<std::pair<kit::Shape, const char*>> solid;
    for (const Named& n : inTheWay) {
        solid.push_back({ManifestCollider("03", n.id), n.what});
        ASSERT_GT(solid.back().first.half[0], 0) << n.id;
    }
    // A walk a unit at a time: where it ends; each step clear of the things in the way.
    const auto walk = [&](TVector at, float x, float z, const char* leg) {
        for (int move = 0; move < 400 && std::hypot(x - at.x, z - at.z) > 0.5f; ++move) {
            const float d = std::hypot(x - at.x, z - at.z), step = std::min(1.0f, d);
            const TVector next = WalkToward(space, at, at.x + (x - at.x) / d * step, at.z + (z - at.z) / d * step);
            if (std::hypot(next.x - at.x, next.z - at.z) < 0.01f) break;
            at = next;
            for (const auto& [c, what] : solid)
                if (Touches(at, c)) {
                    ADD_FAILURE() << leg << ": meets " << what << " at " << at.x << " " << at.y << " " << at.z;
                    return at;
                }
        }
        return at;
    };
    const kit::Shape door13 = ManifestCollider("03", "30250"), door9 = ManifestCollider("03", "30242");
    const float mid = (ramp->extent.low[0] + ramp->extent.high[0]) / 2;
    TVector at = walk(TVector(mid, ground, ramp->extent.high[1] + 6, 1), mid, door13.centre[2], "up the ramp");
    EXPECT_NEAR(at.z, door13.centre[2], 0.5f) << "up the ramp to beside door 13's west side";
    EXPECT_NEAR(at.y, 181, 0.5f) << "on the first floor";
    at = walk(at, door13.centre[0], door13.centre[2], "east into door 13's west side");
    EXPECT_TRUE(Touches(at, door13)) << "in door 13's west side at " << at.x;
    at = walk(at, door9.centre[0], door9.centre[2], "west to door 9");
    EXPECT_NEAR(at.x, door9.centre[0], 0.5f) << "along the floor to door 9's east side";
    EXPECT_NEAR(at.y, 181, 0.5f) << "on the first floor all the way";
    EXPECT_TRUE(Touches(at, door9)) << "in door 9's east side";
    // Door 5 on the ground, its panel and its sides: the floor under each is the ground, with no
    // ramp over it.
    for (const char* id : {"30217", "30234", "30235"}) {
        const kit::Shape a = ManifestCollider("03", id);
        const kit::Floor* under = motel->FloorUnder(a.centre[0], ground + kit::Hall::kTall, a.centre[2]);
        ASSERT_NE(under, nullptr) << id;
        EXPECT_NEAR(under->height, ground, 0.05f) << id << " on the ground";
        for (const kit::Hall::Ramp& any : motel->ramps) {
            const kit::Floor& e = any.extent;
            if (a.centre[0] + a.half[0] <= e.low[0] || a.centre[0] - a.half[0] >= e.high[0] || a.centre[2] + a.half[2] <= e.low[1] ||
                a.centre[2] - a.half[2] >= e.high[1])
                continue;
            // The ramp's height over the collider's middle: a figure on the ground passes under it.
            const int i = any.side / 2;
            const float sign = any.side % 2 == 0 ? 1.0f : -1.0f, run = e.high[i] - e.low[i];
            const float along = ((i == 0 ? a.centre[0] : a.centre[2]) - (sign > 0 ? e.low[i] : e.high[i])) * sign;
            const float y = any.foot + (any.head - any.foot) * std::clamp(along / run, 0.0f, 1.0f);
            EXPECT_GT(y - 2 * kit::Hall::kSlab, ground + kit::Hall::kTall) << id << ": a ramp over it below a figure's height";
        }
    }
}

// The shed door north of the motel's lobby in the folder written from the game's own manifest:
// a guide wall along its east side, on the motel's ground. A walk east across the yard from its
// west side at any place between the door and the yard's north side ends against the guide, in
// line with the door's area; a walk south along it comes down into that area (the door's closed
// panel, a story collider, stops it there in the game). The door's walk out of the lobby ends
// clear of it, and the walks along the yard's north side and across the lobby pass it.
TEST_F(GameKitFolder, TheShedDoorsGuideLeadsAWalkAcrossTheMotelsYardIntoTheDoorsArea) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    const kit::Shape door = ManifestCollider("11", "110005"), panel = ManifestCollider("11", "110006");
    ASSERT_GT(door.half[0], 0);
    ASSERT_GT(panel.half[0], 0);
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = motel->ground.height;
    for (const float z : {100.0f, 200.0f, 370.0f}) {
        const TVector east = WalkToward(space, TVector(motel->ground.low[0] + kWalkerRadius, ground, z, 1), -400, z);
        EXPECT_NEAR(east.x, door.centre[0], 0.5f) << z << ": against the guide, in line with the door's area";
        EXPECT_NEAR(east.y, ground, 0.5f) << z << ": on the ground";
        // South along it to the panel's line: through the door's area.
        bool met = false;
        TVector at = east;
        const float stop = panel.centre[2] + panel.half[2] + kWalkerRadius;
        while (at.z > stop + 0.5f) {
            at = WalkToward(space, at, at.x, std::max(stop, at.z - 5));
            met = met || Touches(at, door);
        }
        EXPECT_NEAR(at.z, stop, 0.5f) << z << ": south along the guide to the panel's line";
        EXPECT_NEAR(at.x, door.centre[0], 0.5f) << z << ": along the guide";
        EXPECT_TRUE(met && Touches(at, door)) << z << ": in the door's area";
    }
    // The door's walk out of the lobby: from the lobby's side of the door to its end north of it.
    const TVector out = WalkToward(space, TVector(-642, ground, 58, 1), -642.458f, 82.5676f);
    EXPECT_NEAR(out.x, -642.458f, 0.5f) << "the walk out ends where it leads";
    EXPECT_NEAR(out.z, 82.5676f, 0.5f) << "the walk out ends where it leads";
    const WalkStop passes[] = {
        {"east along the yard's north side", TVector(-1000, ground, motel->ground.high[1] - kWalkerRadius, 1), -520,
         motel->ground.high[1] - kWalkerRadius, 0, -520},
        {"east across the lobby south of the panel", TVector(-700, ground, 40, 1), -600, 40, 0, -600},
    };
    ExpectWalksStop(space, passes);
}

namespace {

// The sets in the folder written from the game's own manifest: a guide wall runs along the north
// side of the ramp up to the crane's foot and on west to the yard's west wall. A walk north-north-
// west from where the chapter puts the player at the sets' middle meets it (or the west wall) and
// slides into the corner the two make, on the ramp's line; a walk east-north-east from that
// corner slides along the guide up the ramp onto the crane's foot, into the ladder's area there.
// A walk north across the sets west of the crane is stopped by it.
TEST_F(GameKitFolder, TheSetsGuideLeadsFromTheCornerWithTheWestWallUpTheRampOntoTheCranesFoot) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto sets = HallOf("04");
    ASSERT_NE(sets, halls.end());
    ASSERT_EQ(sets->guides.size(), 1u) << "the guide along the ramp's north side";
    const auto ramp = std::find_if(sets->ramps.begin(), sets->ramps.end(), [](const kit::Hall::Ramp& r) { return r.extent.Holds(160, -35); });
    ASSERT_NE(ramp, sets->ramps.end()) << "the ramp up to the crane's foot";
    const kit::Shape& guide = sets->guides[0];
    EXPECT_NEAR(guide.centre[2] - guide.half[2], ramp->extent.high[1], 0.01f) << "along the ramp's north side";
    EXPECT_NEAR(guide.centre[0] + guide.half[0], ramp->extent.high[0], 0.01f) << "to the ramp's head";
    EXPECT_LE(guide.centre[0] - guide.half[0], sets->ground.low[0]) << "from the yard's west wall";
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const float ground = sets->ground.height;
    const float cornerX = sets->ground.low[0] + kWalkerRadius, cornerZ = ramp->extent.high[1] - kWalkerRadius;
    // A long way on at the chapter's heading turned about (he walks backwards) and a little to
    // either side of it.
    for (const float bearing : {326.0f, 336.0f, 346.0f}) {
        const float rad = bearing * 3.14159265f / 180;
        const TVector end = WalkToward(space, TVector(174, ground, -202, 1), 174 + std::sin(rad) * 500, -202 + std::cos(rad) * 500);
        EXPECT_NEAR(end.x, cornerX, 1.0f) << "bearing " << bearing;
        EXPECT_NEAR(end.z, cornerZ, 1.0f) << "bearing " << bearing;
        EXPECT_NEAR(end.y, ground, 0.5f) << "bearing " << bearing;
    }
    // From the corner east-north-east (the sidestep facing the chapter's heading), a step at a
    // time, as far as the ladder's area on the crane's foot.
    kit::Shape ladder;
    ASSERT_TRUE(kit::ParseCollider("40016 200.74 132.59 -35.1 6 4 5", &ladder));
    const TVector lift(0, kWalkerRadius, 0, 0);
    TVector at(cornerX, ground, cornerZ, 1);
    const float rad = 66 * 3.14159265f / 180;
    for (int move = 0; move < 400 && at.x < ladder.centre[0] - ladder.half[0]; ++move) {
        TSweepResult r;
        space->SweepSphere(at + lift, at + TVector(std::sin(rad), 0, std::cos(rad), 0) + lift, kWalkerRadius, r);
        TVector next = r.position - lift;
        TCollisionHit hit;
        if (space->RayCollision(TVector(next.x, next.y + 4, next.z, 1), TVector(0, -1, 0, 0), 44, kQueryMeshes, hit)) next.y = hit.point.y;
        ASSERT_GT(std::hypot(next.x - at.x, next.z - at.z), 0.3f) << "held at " << at.x << " " << at.z;
        at = next;
        if (at.x <= ramp->extent.high[0]) {
            ASSERT_NEAR(at.z, cornerZ, 0.5f) << "along the guide at x " << at.x;
        }
    }
    EXPECT_GE(at.x, ladder.centre[0] - ladder.half[0]) << "on as far as the ladder's area";
    EXPECT_LE(std::fabs(at.z - ladder.centre[2]), ladder.half[2]) << "inside the ladder's area";
    EXPECT_NEAR(at.y, ramp->head, 0.5f) << "on the crane's foot";
    const WalkStop stops[] = {{"north across the sets west of the crane", TVector(120, ground, -100, 1), 120, 0, 2, cornerZ}};
    ExpectWalksStop(space, stops);
}

}  // namespace

namespace {

// The walk of WalkToward, which moves as the mover does on a sloping floor (along the slope, the
// sphere resting on it) and steps up an edge no higher than a step (from a step higher, on until
// over the higher floor): it walks up the steep ramps that the plain sweep slides down.
TVector ClimbToward(TCollisionSpace* space, TVector at, float x, float z) {
    constexpr float kStepHeight = 4, kGroundReach = 40;
    TVector normal(0, 1, 0, 0);
    auto floorAt = [&](TVector& p) {
        TCollisionHit hit;
        if (!space->RayCollision(TVector(p.x, p.y + kStepHeight, p.z, 1), TVector(0, -1, 0, 0), kStepHeight + kGroundReach,
                                 kQueryMeshes, hit))
            return false;
        p.y = hit.point.y;
        normal = hit.normal.y > 0 ? hit.normal : TVector(0, 1, 0, 0);
        return true;
    };
    floorAt(at);
    for (int move = 0; move < 4000; ++move) {
        const float dx = x - at.x, dz = z - at.z, d = std::sqrt(dx * dx + dz * dz);
        if (d < 0.5f) break;
        const float step = std::min(0.5f, d), ux = dx / d, uz = dz / d;
        const float ny = std::max(normal.y, 0.5f);
        const TVector lift(0, kWalkerRadius / ny + 0.01f, 0, 0);
        TVector to = at + TVector(ux * step, 0, uz * step, 0);
        if (normal.y < 1) to.y -= (normal.x * ux * step + normal.z * uz * step) / ny;
        TSweepResult r;
        space->SweepSphere(at + lift, to + lift, kWalkerRadius, r);
        TVector next = r.position - lift;
        if (std::hypot(next.x - at.x, next.z - at.z) < 0.9f * step) {
            // Up a step: from a step higher, on until over the higher floor.
            TSweepResult up, across;
            space->SweepSphere(at + lift, at + lift + TVector(0, kStepHeight, 0, 0), kWalkerRadius, up);
            space->SweepSphere(up.position, up.position + TVector(ux * (step + kWalkerRadius), 0, uz * (step + kWalkerRadius), 0),
                               kWalkerRadius, across);
            TVector over(across.position.x, at.y, across.position.z, 1);
            TCollisionHit hit;
            if (space->RayCollision(TVector(over.x, at.y + kStepHeight, over.z, 1), TVector(0, -1, 0, 0), 2 * kStepHeight,
                                    kQueryMeshes, hit) &&
                hit.point.y > at.y + 0.01f)
                next = TVector(over.x, hit.point.y, over.z, 1);
        }
        const float moved = std::hypot(next.x - at.x, next.z - at.z);
        floorAt(next);
        at = next;
        if (moved < 0.01f) break;
    }
    return at;
}

// The steeple's climb in the folder written from the game's own manifest: its top's terrace has
// no ramp from the churchyard's ground but the climb from the nave's floor north of the foot. A
// figure swept as the mover's sphere, set on the floor found below its feet each move, walks
// from the foot's area north up the ramp until the landing's rail stops him, east along the
// landing until its east rail does, and south down the bridge onto the terrace into reach of the
// action at the top, and on into the terrace's south rail; each leg starts where the last ended.
TEST_F(GameKitFolder, TheSteeplesClimbLeadsFromItsFootUpOntoItsTopIntoTheActionsReach) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto church = HallOf("10");
    ASSERT_NE(church, halls.end());
    const kit::Shape foot = ManifestCollider("10", "100301"), action = ManifestCollider("10", "100315");
    ASSERT_GT(action.half[0], 0);
    constexpr float kTop = 290.6f;
    int ramps = 0;
    for (const kit::Hall::Ramp& r : church->ramps) {
        if (std::fabs(r.head - kTop) > 0.05f) continue;
        ++ramps;
        EXPECT_GT(r.foot, church->ground.height + kit::Hall::kReach) << "not from the ground";
        EXPECT_LE(r.head - r.foot, (r.extent.high[1] - r.extent.low[1]) * kit::kClimbSlope + 0.01f) << "no steeper than the climb's slope";
    }
    EXPECT_EQ(ramps, 1) << "one way up onto the top";

    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    const kit::Floor* under = church->FloorUnder(foot.centre[0], foot.centre[1], foot.centre[2]);
    ASSERT_NE(under, nullptr);
    TVector at(foot.centre[0], under->height, foot.centre[2], 1);
    struct Leg {
        const char* where;
        float x, z;
        int axis;  // where it ends along: 0 x, 2 z
        float stops, floor;
        bool reaches;  // the action's area within his reach there
    };
    const float radius = kWalkerRadius;
    const float landing = 87.5f + (kTop - under->height) / kit::kClimbSlope + kit::kClimbLanding;
    const float bridgeEast = 1177 + 3 * kit::kClimbHalfWidth;
    const Leg legs[] = {
        {"up the ramp to the landing's north rail", 1177, 400, 2, landing - radius, kTop, false},
        {"along the landing to its east rail", 1300, landing - radius, 0, bridgeEast - radius, kTop, false},
        {"down the bridge onto the top, within the action's reach", bridgeEast - radius, action.centre[2], 2, action.centre[2], kTop, true},
        {"on to the top's south rail", bridgeEast - radius, 0, 2, 72.17f + radius, kTop, false},
    };
    for (const Leg& leg : legs) {
        at = ClimbToward(space, at, leg.x, leg.z);
        EXPECT_NEAR(at[leg.axis], leg.stops, 1.0f) << leg.where;
        EXPECT_NEAR(at.y, leg.floor, 0.5f) << leg.where;
        if (leg.reaches) {
            // His sphere (radius 4, resting on the floor) meets the action's sphere.
            const float dx = at.x - action.centre[0], dy = at.y + radius - action.centre[1], dz = at.z - action.centre[2];
            EXPECT_LT(std::sqrt(dx * dx + dy * dy + dz * dz), action.half[0] + radius) << leg.where;
        }
    }
}

// The steeple scene's end puts the player below by the body, east of the climb's foot and above
// the floor there: the place stands on a floor of its own at his height (he does not drop under
// the climb, whose ramp would hold him in), and a walk south from it comes down beside the
// steeple's foot onto the nave's floor and on into the nave.
TEST_F(GameKitFolder, TheSteepleScenesPlaceByTheBodyStandsOnAFloorThatLeadsDownIntoTheNave) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto church = HallOf("10");
    ASSERT_NE(church, halls.end());
    const kit::Shape foot = ManifestCollider("10", "100301");
    ASSERT_GT(foot.half[0], 0);
    constexpr float kBody[3] = {1188.9f, 150.3f, 96.3f};
    const kit::Floor* under = church->FloorUnder(kBody[0], kBody[1], kBody[2]);
    ASSERT_NE(under, nullptr);
    EXPECT_NEAR(under->height, kBody[1], kit::Hall::kStep) << "a floor at his height by the body";
    const kit::Floor* nave = church->FloorUnder(1177, 149, 62);  // south of the foot, in the nave
    ASSERT_NE(nave, nullptr);

    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    TCollisionHit hit;
    ASSERT_TRUE(space->RayCollision(TVector(kBody[0], kBody[1] + 1, kBody[2], 1), TVector(0, -1, 0, 0), 40, kQueryMeshes, hit));
    EXPECT_NEAR(hit.point.y, kBody[1], kit::Hall::kStep) << "the floor the mover finds below him";
    TVector at = WalkToward(space, TVector(kBody[0], hit.point.y, kBody[2], 1), kBody[0], foot.centre[2]);
    EXPECT_NEAR(at.z, foot.centre[2], 0.5f) << "south to the foot's middle line";
    EXPECT_NEAR(at.y, nave->height, 0.5f) << "down on the floor of the foot and the nave";
    at = WalkToward(space, at, kBody[0], 40);
    EXPECT_NEAR(at.z, 40, 0.5f) << "on into the nave";
    EXPECT_NEAR(at.y, nave->height, 0.5f) << "on the nave's floor";
}

// The church's north side in the folder written from the game's own manifest: the graveyard's
// floors lie below the nave's north edge, and its north wall stands along that edge. A figure
// swept as the mover's sphere walking north from the nave (at the church's west end, past the
// graveyard's entry, and east of the steeple) and from the floor by the body where the steeple
// scene leaves him (north and east) stops a radius before the wall, on the floor it started on;
// the climb's ramp and the way south from the body into the nave stay open.
TEST_F(GameKitFolder, TheChurchsNorthWallHoldsAFigureInTheNaveAndByTheBody) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    constexpr float kBody[3] = {1188.9f, 150.3f, 96.3f};
    const WalkStop stops[] = {
        {"north at the church's west end", TVector(1030, 150, 60, 1), 1030, 160, 2, 87.46f - kWalkerRadius},
        {"north past the graveyard's entry", TVector(1094, 146, 60, 1), 1094, 160, 2, 92 - kWalkerRadius},
        {"north east of the steeple", TVector(1280, 146, 60, 1), 1280, 160, 2, 92 - kWalkerRadius},
        {"north from the body", TVector(kBody[0], kBody[1], kBody[2], 1), kBody[0], 180, 2, kBody[2]},
        {"east from the body", TVector(kBody[0], kBody[1], kBody[2], 1), 1280, kBody[2], 0, kBody[0]},
    };
    ExpectWalksStop(space, stops);
    for (const WalkStop& w : stops) {
        const TVector end = WalkToward(space, w.from, w.x, w.z);
        EXPECT_NEAR(end.y, w.from.y, 0.5f) << w.where << ": on the floor it started on";
    }
    const TVector south = WalkToward(space, TVector(kBody[0], kBody[1], kBody[2], 1), kBody[0], 40);
    EXPECT_NEAR(south.z, 40, 0.5f) << "south from the body into the nave";
}

// The graves' row in the folder written from the game's own manifest lies at the height where
// the tombstones' rules stand the player and his companion (150), not at the bottom of the
// graveyard's areas (139.3) where the rest of the graveyard's floor lies: under the places the
// lift leaves them at and under each grave's spot. A figure swept as the mover's sphere from
// where the lift leaves the player walks along the row to each grave's spot, east and west, on
// that floor; one on the graveyard's floor south of the row walks up its ramp onto it, and one
// beside the ramp is stopped by the row's side instead of walking on under its floor.
TEST_F(GameKitFolder, TheGravesRowLiesWhereTheTombstonesRulesStandThePlayer) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto graveyard = HallOf("10");
    ASSERT_NE(graveyard, halls.end());
    constexpr float kRow = 150;
    constexpr float kLifted[3] = {1075, kRow, 258}, kCompanion[3] = {1075, kRow, 255};
    for (const float* p : {kLifted, kCompanion}) {
        const kit::Floor* f = graveyard->FloorUnder(p[0], p[1], p[2]);
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->height, kRow, 0.05f) << "under " << p[0] << " " << p[2];
    }
    // The graves' spots, west to east (graves 7, 3, 6, 2, 5, 0, 4, 1).
    std::vector<kit::Shape> spots;
    for (const char* id : {"100967", "100963", "100966", "100962", "100965", "100960", "100964", "100961"}) {
        spots.push_back(ManifestCollider("10", id));
        ASSERT_GT(spots.back().half[0], 0) << id;
        const kit::Floor* f = graveyard->FloorUnder(spots.back().centre[0], spots.back().centre[1], spots.back().centre[2]);
        ASSERT_NE(f, nullptr) << id;
        EXPECT_NEAR(f->height, kRow, 0.05f) << "under grave spot " << id;
    }
    const kit::Floor* yard = graveyard->FloorUnder(1150, 145, 190);
    ASSERT_NE(yard, nullptr);
    EXPECT_LT(yard->height, kRow - kit::Hall::kStep) << "the graveyard's floor south of the row lies lower";

    TCollisionSpace* space = WorldCollision();
    ASSERT_NE(space, nullptr);
    TCollisionHit hit;
    ASSERT_TRUE(space->RayCollision(TVector(kLifted[0], kLifted[1] + 1, kLifted[2], 1), TVector(0, -1, 0, 0), 40, kQueryMeshes, hit));
    EXPECT_NEAR(hit.point.y, kRow, 0.05f) << "the floor the mover finds below him where the lift leaves him";
    // East from the lift's place through the spots east of it, then back west to those west of it.
    TVector at(kLifted[0], kRow, kLifted[2], 1);
    std::vector<const kit::Shape*> order;
    for (const kit::Shape& s : spots)
        if (s.centre[0] > kLifted[0]) order.push_back(&s);
    for (auto s = spots.rbegin(); s != spots.rend(); ++s)
        if (s->centre[0] < kLifted[0]) order.push_back(&*s);
    ASSERT_EQ(order.size(), spots.size());
    for (const kit::Shape* s : order) {
        at = WalkToward(space, at, s->centre[0], s->centre[2]);
        EXPECT_NEAR(at.x, s->centre[0], 0.5f) << "along the row to the spot at " << s->centre[0];
        EXPECT_NEAR(at.y, kRow, 0.05f) << "on the row's floor at the spot at " << s->centre[0];
    }
    // Up from the graveyard's floor: the ramp, and beside it the row's side.
    const TVector below(1150, yard->height, 190, 1);
    const TVector up = WalkToward(space, below, 1150, 262);
    EXPECT_NEAR(up.z, 262, 0.5f) << "up the ramp onto the row";
    EXPECT_NEAR(up.y, kRow, 0.05f) << "on the row's floor";
    const TVector beside = WalkToward(space, TVector(1110, yard->height, 220, 1), 1110, 262);
    EXPECT_LT(beside.z, 246 - 2) << "stopped by the row's side";
    EXPECT_NEAR(beside.y, yard->height, 0.5f) << "on the graveyard's floor";
}

// The steeple's automatic-camera file holds its top's view and its view half way up alone, each
// seeing a figure standing in each of the areas that act only while its location shows, whole
// and near the picture's middle, and the top's view sees no figure at the steeple's foot.
TEST_F(GameKitFolder, TheSteeplesAutomaticCamerasAreItsTopsAndHalfWaysViewsOverTheirAreas) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto church = HallOf("10");
    ASSERT_NE(church, halls.end());
    const std::string text = Read(fs::path("DATA") / "cameras" / "10_camera_s03.A3D");
    aCameraHandler cameras;
    std::string error;
    ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << error;
    struct Case {
        const char* camera;
        std::vector<const char*> areas;
    };
    const Case cases[] = {{"a10s03c04", {"100314", "100315"}}, {"a10s03c02", {"100318", "100319"}}};
    ASSERT_EQ(cameras.GetCount(), 2);
    for (const Case& c : cases) {
        const aCameraRecord* r = nullptr;
        for (int i = 0; i < cameras.GetCount(); ++i)
            if (std::string(c.camera) == cameras.Get(i)->name) r = cameras.Get(i);
        ASSERT_NE(r, nullptr) << c.camera;
        for (const char* id : c.areas) {
            const kit::Shape a = ManifestCollider("10", id);
            const kit::Floor* under = church->FloorUnder(a.centre[0], a.centre[1], a.centre[2]);
            ASSERT_NE(under, nullptr) << id;
            const float feet[3] = {a.centre[0], under->height, a.centre[2]}, head[3] = {a.centre[0], under->height + 18, a.centre[2]};
            float f[3], h[3];
            EXPECT_TRUE(OnScreen(r->viewProjection, feet) && OnScreen(r->viewProjection, head)) << c.camera << " sees " << id;
            ASSERT_TRUE(Project(r->viewProjection, feet, f) && Project(r->viewProjection, head, h));
            EXPECT_LE(std::fabs((f[0] + h[0]) / 2), 0.7f) << c.camera << " " << id;
        }
    }
    const kit::Shape foot = ManifestCollider("10", "100301");
    const float standing[3] = {foot.centre[0], foot.centre[1], foot.centre[2]};
    for (int i = 0; i < cameras.GetCount(); ++i)
        if (std::string(cameras.Get(i)->name) == "a10s03c04") {
            EXPECT_FALSE(OnScreen(cameras.Get(i)->viewProjection, standing)) << "the top's view at the foot";
        }
}

// The motel's automatic-camera file of the room behind door 7 (scene 09; its camera area by the
// door switches to it) holds that scene's cameras alone, each seeing a person standing in its
// area: the room's first view, which only the automatic camera shows, its look area, the others
// their camera areas. Of the file's cameras that see him in that look area, the first view's is
// the nearest: there the automatic camera shows it, and the look area acts.
TEST_F(GameKitFolder, TheMotelsRoomBehindDoorSevenHasItsScenesCamerasEachOverItsArea) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const auto motel = HallOf("03");
    ASSERT_NE(motel, halls.end());
    const std::string text = Read(fs::path("DATA") / "cameras" / "03_cameras_09.A3D");
    aCameraHandler cameras;
    std::string error;
    ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << error;
    ASSERT_EQ(cameras.GetCount(), 4) << "the scene's four cameras";
    const struct {
        const char* camera;
        const char* area;
    } cases[] = {{"a03s09c01", "30095"}, {"a03s09c02", "30041"}, {"a03s09c03", "30039"}, {"a03s09c04", "30040"}};
    for (const auto& c : cases) {
        const aCameraRecord* r = nullptr;
        for (int i = 0; i < cameras.GetCount(); ++i)
            if (std::string(c.camera) == cameras.Get(i)->name) r = cameras.Get(i);
        ASSERT_NE(r, nullptr) << c.camera;
        const kit::Shape a = ManifestCollider("03", c.area);
        const kit::Floor* under = motel->FloorUnder(a.centre[0], a.centre[1], a.centre[2]);
        ASSERT_NE(under, nullptr) << c.area;
        const float feet[3] = {a.centre[0], under->height, a.centre[2]}, head[3] = {a.centre[0], under->height + 18, a.centre[2]};
        EXPECT_TRUE(OnScreen(r->viewProjection, feet) && OnScreen(r->viewProjection, head)) << c.camera << " sees " << c.area;
    }
    const kit::Shape look = ManifestCollider("03", "30095");
    std::string nearest;
    float best = 1e30f;
    for (int i = 0; i < cameras.GetCount(); ++i) {
        const aCameraRecord* r = cameras.Get(i);
        if (!OnScreen(r->viewProjection, look.centre)) continue;
        float at[3];
        CameraPlace(r->view, at);
        const float d = std::hypot(at[0] - look.centre[0], at[1] - look.centre[1], at[2] - look.centre[2]);
        if (d < best) best = d, nearest = r->name;
    }
    EXPECT_EQ(nearest, "a03s09c01") << "the nearest camera that sees him in the first view's look area";
}

// The sound stage has an automatic-camera file for each of its three scenes, each with that
// scene's cameras alone: the stage's own views must not be the nearest that see him in another
// scene. Where the walk from the town's door by the stage's back wall ends, in the third scene,
// the first camera of its file that is nearest among those that see him is its first view's,
// which the rules show there.
TEST_F(GameKitFolder, TheSoundStagesSceneFilesHoldTheirScenesCamerasAlone) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    const struct {
        const char* file;
        const char* prefix;
    } cases[] = {{"06_camera01.a3d", "a06s01"}, {"06_camera02.A3D", "a06s02"}, {"06_camera03.A3D", "a06s03"}};
    const kit::Manifest m = kit_test::WholeManifest();
    for (const auto& c : cases) {
        std::set<std::string> wanted;
        for (const kit::Entry& e : m.entries)
            if (e.kind == "camera" && e.space == "06" && e.name.rfind(c.prefix, 0) == 0) wanted.insert(e.name);
        ASSERT_FALSE(wanted.empty()) << c.prefix;
        const std::string text = Read(fs::path("DATA") / "cameras" / c.file);
        aCameraHandler cameras;
        std::string error;
        ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << c.file << ": " << error;
        std::set<std::string> names;
        for (int i = 0; i < cameras.GetCount(); ++i) names.insert(cameras.Get(i)->name);
        EXPECT_EQ(names, wanted) << c.file;
    }
    const std::string text = Read(fs::path("DATA") / "cameras" / "06_camera03.A3D");
    aCameraHandler cameras;
    std::string error;
    ASSERT_TRUE(cameras.ParseText(text.data(), text.size(), &error)) << error;
    const float feet[3] = {-128.061f, 131.96f, -184.454f}, head[3] = {feet[0], feet[1] + 18, feet[2]};
    std::string nearest;
    float best = 1e30f;
    for (int i = 0; i < cameras.GetCount(); ++i) {
        const aCameraRecord* r = cameras.Get(i);
        if (!OnScreen(r->viewProjection, feet) || !OnScreen(r->viewProjection, head)) continue;
        float at[3];
        CameraPlace(r->view, at);
        const float d = std::hypot(at[0] - feet[0], at[1] - feet[1], at[2] - feet[2]);
        if (d < best) best = d, nearest = r->name;
    }
    EXPECT_EQ(nearest, "a06s03c01") << "the camera the automatic choice keeps at the walk's end";
}

}  // namespace

// The yards' automatic-camera files in the folder written from the game's own manifest: each view
// the rules show in areas of its own (not a passage's, nor shared with another view) is the one
// the automatic cameras choose (as the game chooses) where he stands in one of those areas, in
// its middle and where his body first touches it from each side, wherever no other view's
// watched ground reaches (the ground of a watch is the box round its areas' reach, and a unit
// more on the floors below theirs, where its frustum is wider). The yard's
// overall look chosen there would take the view from him every time the automatic camera chose
// as he stood, and the area give it back a frame later.
TEST_F(GameKitFolder, InTheYardsTheAutomaticCamerasKeepTheViewsTheirAreasShow) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    const float r = kit::Hall::kWatchReach;
    const auto watches = [&](const std::vector<kit::Shape>& areas, float x, float z) {
        float low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f};
        for (const kit::Shape& a : areas)
            for (int i = 0; i < 2; ++i)
                low[i] = std::min(low[i], a.centre[2 * i] - a.half[2 * i] - kit::Hall::kWatchReach - 1),
                high[i] = std::max(high[i], a.centre[2 * i] + a.half[2 * i] + kit::Hall::kWatchReach + 1);
        return x >= low[0] && x <= high[0] && z >= low[1] && z <= high[1];
    };
    int stands = 0;
    for (const auto& f : kYardCameraFiles) {
        SCOPED_TRACE(f.file);
        const auto hall = HallOf(f.space);
        ASSERT_NE(hall, halls.end());
        AutomaticCameras cameras;
        ASSERT_TRUE(cameras.Load(Read(fs::path("DATA") / "cameras" / f.file)));
        std::map<std::string, std::vector<kit::Shape>> watched = hall->WatchedAreas();
        std::erase_if(watched, [&](const auto& w) { return kit::PageBearsTheName(kit_test::WholeManifest(), f.space, w.first); });
        for (const auto& [camera, areas] : watched)
            for (const kit::Shape& a : areas) {
                const float x = a.centre[0], z = a.centre[2], ex = a.half[0] + r - 0.5f, ez = a.half[2] + r - 0.5f;
                const float spots[][2] = {{x, z}, {x - ex, z}, {x + ex, z}, {x, z - ez}, {x, z + ez}};
                for (const auto& at : spots) {
                    bool another = false;
                    for (const auto& [other, theirs] : watched) another = another || (other != camera && watches(theirs, at[0], at[1]));
                    const kit::Floor* floor = hall->FloorUnder(at[0], a.centre[1], at[1]);
                    if (another || !floor) continue;
                    ++stands;
                    EXPECT_EQ(cameras.Chosen(at[0], floor->height, at[1]), camera) << "at " << at[0] << ", " << at[1];
                }
            }
    }
    EXPECT_GT(stands, 100) << "stands in the yards' areas";
}


// The yards' floors on a grid (every 6 units of the ground, the platforms and the terraces),
// the automatic cameras choosing as the game does: where they take the yard's fallback (the
// file's first camera after the hall's first, where no watch sees him), and where a watch takes
// him on a floor well below its areas' (its frustum widens downwards), the location that shows
// is that camera's own picture, which must hold his figure whole, feet to head: he is never
// lost from the picture on the ways between the areas nor under them.
TEST_F(GameKitFolder, OnTheYardsFloorsTheViewsTheAutomaticCamerasTakeFarFromTheAreasHoldHisFigure) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    for (const auto& f : kYardCameraFiles) {
        SCOPED_TRACE(f.file);
        const auto hall = HallOf(f.space);
        ASSERT_NE(hall, halls.end());
        YardCameras yard;
        ASSERT_TRUE(yard.LoadFrom([&](const fs::path& p) { return Read(p); }, f.space, f.file));
        const AutomaticCameras& cameras = yard.automatic;
        const std::string& fallback = yard.fallback;
        ASSERT_TRUE(yard.own.count(fallback));
        // Each watch's floor (the highest under its areas) and its box (round their reach, and
        // a few units more: far below, its frustum is a little wider).
        struct Watch {
            float floor = -1e30f, low[2] = {1e30f, 1e30f}, high[2] = {-1e30f, -1e30f};
        };
        std::map<std::string, Watch> watches;
        for (const auto& [camera, areas] : hall->WatchedAreas())
            for (const kit::Shape& a : areas) {
                Watch& w = watches[camera];
                if (const kit::Floor* under = hall->FloorUnder(a.centre[0], a.centre[1], a.centre[2])) w.floor = std::max(w.floor, under->height);
                for (int i = 0; i < 2; ++i)
                    w.low[i] = std::min(w.low[i], a.centre[2 * i] - a.half[2 * i] - kit::Hall::kWatchReach - 4),
                    w.high[i] = std::max(w.high[i], a.centre[2 * i] + a.half[2 * i] + kit::Hall::kWatchReach + 4);
            }
        const std::vector<const kit::Floor*> floors = YardFloors(*hall);
        int fallbacks = 0, lost = 0;
        for (const kit::Floor* floor : floors)
            for (float x = floor->low[0] + 1; x < floor->high[0]; x += 6)
                for (float z = floor->low[1] + 1; z < floor->high[1]; z += 6) {
                    const std::string chosen = cameras.Chosen(x, floor->height, z);
                    // Off a watch's box on a floor well below its own: where its frustum is wider.
                    const auto w = watches.find(chosen);
                    const bool below = w != watches.end() && floor->height < w->second.floor - 2 * kit::Hall::kReach &&
                                       (x < w->second.low[0] || x > w->second.high[0] || z < w->second.low[1] || z > w->second.high[1]);
                    if (chosen != fallback && !below) continue;
                    fallbacks += chosen == fallback;
                    if (!yard.OwnHoldsHim(chosen, x, floor->height, z))
                        if (++lost <= 3) ADD_FAILURE() << chosen << "'s picture does not hold him at " << x << ", " << floor->height << ", " << z;
                }
        EXPECT_GT(fallbacks, 50) << "stands where the fallback is chosen";
        EXPECT_EQ(lost, 0);
    }
}

// The sound stage's scene files, each holding the cameras of its scene: where their automatic
// cameras take a camera that watches no areas, the location that shows is that camera's own, and
// its picture holds his figure wherever he walks on the stage's floors. The view of the area that
// shows by his heading (a06s01c05), whose rules switch the automatic cameras off, stands there at
// the overall look as the other views do, but its own picture looks at that area alone.
TEST_F(GameKitFolder, OnTheStagesFloorsTheSceneFilesTakeViewsThatHoldHisFigure) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    const auto hall = HallOf("06");
    ASSERT_NE(hall, halls.end());
    const auto watched = hall->WatchedAreas();
    int files = 0;
    for (const kit::ScenePrefixCameras& scene : kit::ScenePrefixCameraFiles()) {
        if (std::string(scene.space) != "06") continue;
        ++files;
        SCOPED_TRACE(scene.file);
        const std::string named = scene.file, file = named.substr(named.find_last_of('\\') + 1);
        YardCameras yard;
        ASSERT_TRUE(yard.LoadFrom([&](const fs::path& p) { return Read(p); }, "06", file.c_str()));
        int stands = 0, lost = 0;
        for (const kit::Floor* floor : YardFloors(*hall))
            for (float x = floor->low[0] + 1; x < floor->high[0]; x += 4)
                for (float z = floor->low[1] + 1; z < floor->high[1]; z += 4) {
                    const std::string chosen = yard.automatic.Chosen(x, floor->height, z);
                    if (chosen.empty() || watched.count(chosen)) continue;
                    ++stands;
                    if (!yard.OwnHoldsHim(chosen, x, floor->height, z))
                        if (++lost <= 3) ADD_FAILURE() << chosen << "'s picture does not hold him at " << x << ", " << floor->height << ", " << z;
                }
        EXPECT_GT(stands, 500) << "stands where a camera that watches no areas is taken";
        EXPECT_EQ(lost, 0);
    }
    EXPECT_EQ(files, 3);
}

// Where he touches a yard's area (his middle within 4 units of it, on its floor) and the automatic
// cameras take that area's view (its watch from above), the view's picture holds his figure
// whole, feet to head, there too, not only at the area's middle. The graveyard's wide area of
// a10s00c07 (some 400 by 290 units) is left out: a picture that holds all of it shows him far
// smaller than the 40 rows its middle is seen at.
TEST_F(GameKitFolder, WhereHeTouchesAYardsAreaItsViewHoldsHisFigureWhole) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    int stands = 0;
    for (const auto& f : kYardCameraFiles) {
        SCOPED_TRACE(f.file);
        const auto hall = HallOf(f.space);
        ASSERT_NE(hall, halls.end());
        YardCameras yard;
        ASSERT_TRUE(yard.LoadFrom([&](const fs::path& p) { return Read(p); }, f.space, f.file));
        const auto watched = hall->WatchedAreas();
        const std::vector<const kit::Floor*> floors = YardFloors(*hall);
        int cut = 0;
        for (const kit::Floor* floor : floors)
            for (float x = floor->low[0] + 1; x < floor->high[0]; x += 2)
                for (float z = floor->low[1] + 1; z < floor->high[1]; z += 2) {
                    const std::string chosen = yard.automatic.Chosen(x, floor->height, z);
                    const auto w = watched.find(chosen);
                    if (w == watched.end() || chosen == "a10s00c07") continue;
                    const bool touches = std::any_of(w->second.begin(), w->second.end(), [&](const kit::Shape& a) {
                        return hall->FloorUnder(a.centre[0], a.centre[1], a.centre[2]) == floor &&
                               std::fabs(x - a.centre[0]) <= a.half[0] + kit::Hall::kWatchReach &&
                               std::fabs(z - a.centre[2]) <= a.half[2] + kit::Hall::kWatchReach;
                    });
                    if (!touches) continue;
                    ++stands;
                    if (!yard.OwnHoldsHim(chosen, x, floor->height, z))
                        if (++cut <= 3) ADD_FAILURE() << chosen << "'s picture does not hold him whole at " << x << ", " << floor->height << ", " << z;
                }
        EXPECT_EQ(cut, 0) << "stands in touch of an area where its view does not hold him whole";
    }
    EXPECT_GT(stands, 10000) << "stands in touch of the yards' areas";
}

// A yard's view whose areas stand on more than one floor (the town's a11s04c04 by the harbour's
// steps, at a terrace's top and at a raised floor's edge; the graveyard's a10s02c01 at the
// church's side door and on the step before it): the rules show it wherever he touches one, so
// its picture holds his figure, feet to head, standing in the middle of each, on its own floor.
TEST_F(GameKitFolder, AYardsViewWhoseAreasStandOnSeveralFloorsSeesHimInEach) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    int views = 0;
    for (const kit::Hall& hall : halls) {
        if (!hall.yard || hall.storey) continue;
        for (const auto& [camera, areas] : hall.views) {
            std::set<const kit::Floor*> floors;
            for (const kit::Shape& a : areas) floors.insert(hall.FloorUnder(a.centre[0], a.centre[1], a.centre[2]));
            floors.erase(nullptr);
            if (floors.size() < 2) continue;
            ++views;
            SCOPED_TRACE(hall.space + " " + camera);
            aCameraHandler cameras;
            const aCameraRecord* r = LocationCamera(hall.space.c_str(), camera.c_str(), cameras);
            ASSERT_NE(r, nullptr);
            for (const kit::Shape& a : areas) {
                const kit::Floor* under = hall.FloorUnder(a.centre[0], a.centre[1], a.centre[2]);
                if (!under) continue;
                const float feet[3] = {a.centre[0], under->height, a.centre[2]}, head[3] = {a.centre[0], under->height + 18, a.centre[2]};
                EXPECT_TRUE(OnScreen(r->viewProjection, feet) && OnScreen(r->viewProjection, head))
                    << "the figure whole in the area at " << a.centre[0] << ", " << under->height << ", " << a.centre[2];
            }
        }
    }
    EXPECT_GE(views, 2) << "views whose areas stand on several floors";
}

// The restaurant's entrance views hold him whole and at least 40 rows tall where the rules show
// them:
// - the entrance's view, which the chapter's call shows as the town's line hands him over and the
//   front door's walk out shows him in, from that line to the front door (its camera stood at the
//   hall's start, far off, and the picture showed nobody);
// - the entrance area's view (50001), which stays as he leaves that area eastwards or northwards
//   (its rules switch the automatic cameras back on only south of z -430), in the area and in the
//   pocket east of it up to the main room's east wall (its camera stood south of the area and cut
//   him off at its picture's edge there).
TEST_F(GameKitFolder, TheRestaurantsEntranceViewsHoldHimWhereTheRulesShowThem) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    const auto hall = HallOf("05");
    ASSERT_NE(hall, halls.end());
    struct Case {
        const char* camera;
        std::vector<float> xs, zs;
        float y;  // the height the floor under each spot is looked up from
    };
    const Case cases[] = {{"a05s00c01", {-363.5f}, {-383.42f, -390.0f, -400.0f}, 152.29f},
                          {"a05s01c01", {-360.5f, -350.0f, -340.0f, -331.0f}, {-432.0f, -417.0f, -402.0f}, 153}};
    for (const Case& c : cases) {
        aCameraHandler cameras;
        const aCameraRecord* r = LocationCamera("05", c.camera, cameras);
        ASSERT_NE(r, nullptr);
        for (const float x : c.xs)
            for (const float z : c.zs) {
                SCOPED_TRACE(std::string(c.camera) + " at " + std::to_string(x) + ", " + std::to_string(z));
                const kit::Floor* under = hall->FloorUnder(x, c.y, z);
                ASSERT_NE(under, nullptr) << "a floor under the spot";
                ExpectSeenClearly(r->viewProjection, x, under->height, z);
            }
    }
}

// A yard's ways (the town's streets, the yards' terraces and raised floors, and in a yard no
// street crosses the ground round the story's places, where he walks between them) are watched
// by the rooms no rule shows: wherever he stands on them the automatic cameras, chosen as the
// game chooses them, take a view near him, not the overall look over the whole yard (where he
// is a few pixels tall), and that location's picture holds him whole and some 30 rows tall,
// lit by its lights.
TEST_F(GameKitFolder, OnTheYardsWaysTheAutomaticCamerasTakeAViewWhosePictureHoldsHimLarge) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    for (const auto& file : kYardCameraFiles) {
        SCOPED_TRACE(file.file);
        const auto hall = HallOf(file.space);
        ASSERT_NE(hall, halls.end());
        // The yards whose ways are watched, and the rows his figure is at least tall in their
        // views: the motel's ground's views hold its storeys above too.
        const std::map<std::string, float> watched = {{"03", 25}, {"11", 30}};
        const auto least = watched.find(file.space);
        EXPECT_EQ(least != watched.end(), !hall->ways.empty());
        if (least == watched.end()) continue;
        EXPECT_GT(hall->ways.size(), std::string(file.space) == "11" ? 20u : 5u) << "ways watched";
        YardCameras yard;
        ASSERT_TRUE(yard.LoadFrom([&](const fs::path& p) { return Read(p); }, file.space, file.file));
        const AutomaticCameras& cameras = yard.automatic;
        const std::string& fallback = yard.fallback;
        std::map<std::string, const aCameraRecord*>& own = yard.own;
        int stands = 0, far = 0, small = 0, unlit = 0, dim = 0, ranged = 0;
        for (const kit::Floor& floor : hall->WayFloors())
            for (float x = floor.low[0] + 1; x < floor.high[0]; x += 4)
                for (float z = floor.low[1] + 1; z < floor.high[1]; z += 4) {
                    // A closed room's walls (2 thick round its floor) hold his body (4 round him) off.
                    if (std::any_of(kit::ClosedRooms().begin(), kit::ClosedRooms().end(), [&](const kit::ClosedRoom& r) {
                            return r.space == hall->space && std::fabs(r.floor.height - floor.height) < kit::Hall::kStep &&
                                   x > r.floor.low[0] - 6 && x < r.floor.high[0] + 6 && z > r.floor.low[1] - 6 && z < r.floor.high[1] + 6;
                        }))
                        continue;
                    ++stands;
                    const std::string chosen = cameras.Chosen(x, floor.height, z);
                    if (chosen.empty() || chosen == fallback) {
                        if (++far <= 3) ADD_FAILURE() << "the overall look at " << x << ", " << floor.height << ", " << z;
                        continue;
                    }
                    // A view the rules show in areas there shows wherever he touches them.
                    if (hall->views.count(chosen)) continue;
                    const aCameraRecord* c = own.count(chosen) ? own[chosen] : nullptr;
                    const float feet[3] = {x, floor.height, z}, head[3] = {x, floor.height + 18, z};
                    float f[3], h[3];
                    if (!c || !OnScreen(c->viewProjection, feet) || !OnScreen(c->viewProjection, head) ||
                        !Project(c->viewProjection, feet, f) || !Project(c->viewProjection, head, h) || (h[1] - f[1]) / 2 * 600 < least->second)
                        if (++small <= 3) ADD_FAILURE() << chosen << "'s picture does not hold him whole and large at " << x << ", " << floor.height << ", " << z;
                    // The location's lights (the story's) light his figure in its view: one that
                    // shines everywhere is dim far off, one within its range lights him well, and
                    // one that shines everywhere but fades with the distance lights him only near
                    // its place.
                    const auto lights = hall->lights.find(chosen);
                    bool shines = false, near = false, faded = true;
                    for (const auto& l : lights == hall->lights.end() ? std::vector<kit::Hall::Light>() : lights->second) {
                        const float d = std::hypot(l.at[0] - x, l.at[1] - floor.height - 8, l.at[2] - z);
                        shines = shines || l.range < 0;
                        near = near || d < l.range;
                        faded = faded && !(d < l.range) && !(l.range < 0 && (l.fade < 0 || d < l.fade));
                    }
                    unlit += !shines && !near;
                    dim += faded;
                    ranged += near;
                }
        EXPECT_GT(stands, 100);
        EXPECT_EQ(far, 0) << "stands where the overall look is taken";
        EXPECT_EQ(small, 0) << "stands where the view taken does not show him whole and large";
        EXPECT_EQ(unlit, 0) << "stands where no light of the view's location shines";
        EXPECT_EQ(dim, 0) << "stands where the view's location's lights have faded";
        if (std::string(file.space) == "03") {
            // None of the motel's ways is a location its rules show elsewhere: the lobby's south
            // view, which door 1's walk from the corridor ends in, and the first view of the room
            // behind door 12, which its door's walk ends in and the story draws a picture in.
            const auto& entries = kit_test::WholeManifest().entries;
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const kit::Entry& e) {
                return e.kind == "shown" && e.space == "03" && e.name == "a03s02c03";
            })) << "the lobby's south view listed as shown by the rules";
            for (const char* shown : {"a03s02c03", "a03s08c01"}) EXPECT_FALSE(hall->ways.count(shown)) << shown;
        }
        if (std::string(file.space) != "11") continue;
        EXPECT_GT(stands, 1000);
        // The way the stage journey walks through the motel's yard, along its west and north walls
        // from the town's street at the grill door's way to the one past the stage, is one of them;
        // so is the stage's ground, walked along its east wall from the back door to the front door,
        // and the motel's ground round the town's floors at the motel's gates and street door,
        // where he walks on from them without a rule handing him over.
        const auto ways = hall->WayFloors();
        struct Stand {
            float x, z, height;
        };
        for (const Stand& at : {Stand{-1030, -30, 140}, {-1030, 200, 140}, {-1000, 390, 140}, {-700, 390, 140}, {-520, 390, 140},
                                {-67, -200, 132}, {-67, -50, 132}, {-67, 90, 132}, {-160, 60, 132}, {-760, -20, 140}, {-800, -180, 140},
                                {-640, 110, 140}})
            EXPECT_TRUE(std::any_of(ways.begin(), ways.end(), [&](const kit::Floor& f) { return f.Holds(at.x, at.z) && std::fabs(f.height - at.height) < 0.5f; }))
                << "the town's way through another yard at " << at.x << ", " << at.height << ", " << at.z;
        // Each way's room is the one whose lights reach most of it (given in the rooms' order, a
        // light's range held some 2 in 100 of the stands).
        EXPECT_GT(ranged, stands / 4) << "stands within the range of a light of the view's location";
    }
}

// The estate is its hall alone: its views look at their areas, and the rules switch the
// automatic cameras on as he leaves them. Wherever he walks there, in its areas and along its
// streets, the automatic cameras, chosen as the game chooses them, take a camera whose picture
// holds his figure, feet to head: a view by its areas, or one of the estate's other places, which
// look over all of them (the automatic-camera file held the hall's looks down the hall, and a
// walk away from a view's areas left him out of every picture).
TEST_F(GameKitFolder, WhereverHeWalksInTheEstateTheAutomaticCamerasTakeAPictureThatHoldsHim) {
    UseWholeKit();
    ASSERT_FALSE(root.empty());
    platform::SetGameFolder(root.string());
    const auto hall = HallOf("02");
    ASSERT_NE(hall, halls.end());
    ASSERT_FALSE(hall->yard);
    YardCameras yard;
    ASSERT_TRUE(yard.LoadFrom([&](const fs::path& p) { return Read(p); }, "02", "02_camera.A3D"));
    std::vector<kit::Floor> floors = hall->streetFloors;
    for (const auto& [camera, areas] : hall->views)
        for (const kit::Shape& a : areas) {
            kit::Floor f;
            f.height = hall->start[1];
            for (int i = 0; i < 2; ++i) f.low[i] = a.centre[2 * i] - a.half[2 * i], f.high[i] = a.centre[2 * i] + a.half[2 * i];
            floors.push_back(f);
        }
    int stands = 0, none = 0, lost = 0;
    for (const kit::Floor& f : floors)
        for (float x = f.low[0] + 1; x < f.high[0]; x += 3)
            for (float z = f.low[1] + 1; z < f.high[1]; z += 3) {
                ++stands;
                const std::string chosen = yard.automatic.Chosen(x, f.height, z);
                if (chosen.empty()) {
                    if (++none <= 3) ADD_FAILURE() << "no camera takes him at " << x << ", " << f.height << ", " << z;
                    continue;
                }
                const aCameraRecord* c = yard.own.count(chosen) ? yard.own[chosen] : nullptr;
                const float feet[3] = {x, f.height, z}, head[3] = {x, f.height + 18, z};
                if (!c || !OnScreen(c->viewProjection, feet) || !OnScreen(c->viewProjection, head)) ++lost;
            }
    EXPECT_GT(stands, 1000);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(lost, 0) << "stands where the picture taken does not hold him whole";
}

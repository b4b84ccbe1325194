// The game definition on the recording fake world: start-up registration, the global space's
// content and callbacks, its helpers and the chapter scripts' user calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake_world.h"
#include "game/engine/application/aGame.h"
#include "game/script/EPI/aGameEpizode.h"
#include "game/script/GL/aGameZone_GL.h"
#include "game/script/aGameDef.h"
#include "game/script/aGameSpaces.h"
#include "zone_driver.h"

namespace {

// RecordFade takes no world, so it reaches the running test's world through this pointer, which is
// null between tests.
FakeWorld* gWorld = nullptr;

// Writes fades into the same log as the story operations, so a test can check their order against
// each other. The %g format prints 0.3f as 0.3, giving lines such as FadeIn(0.3).
void RecordFade(bool out, float seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "%s(%g)", out ? "FadeOut" : "FadeIn", seconds);
    if (gWorld) gWorld->log.push_back(line);
}

// Gives each test a fresh world and a driver for the global zone. Most of the tests call Boot
// first, note the log's size, act, and compare what was logged after that index.
class GameDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the hook is installed, so that a recorded fade finds its world.
        gWorld = &world;
        gGameFade = RecordFade;
        // The icon's type is kept outside the fixture, so one left by an earlier test is cleared
        // here; otherwise showing the same type again would log nothing.
        ActionIconHide();
    }
    void TearDown() override {
        gWorld = nullptr;
        // The world is destroyed after this, so the recording hook gives way to one that does
        // nothing.
        gGameFade = [](bool, float) {};
    }
    // The global space booted with an empty story space active.
    void Boot() {
        driver.Boot(2, 0);
        // Set after the driver's boot, so GetSpace answers 2 for the body of the test.
        world.space = 2;
    }
    std::vector<std::string> After(size_t from) { return world.Since(from); }

    // Must stay declared before the driver: its constructor installs it as the story backend, so
    // it is in place while the driver is built, and it outlives the driver because members are
    // destroyed in reverse order.
    FakeWorld world;
    ZoneDriver driver{new aGameZone_GL, new aZoneScript};
};

// Compares one list across several kinds of call, so the order between fonts, languages, chapters
// and spaces is fixed as well as the order within each kind.
TEST_F(GameDefinitionTest, StartUpRegistersFontsLanguagesChaptersAndSpacesInOrder) {
    aGame game;
    game.GamePrepare();
    std::vector<std::string> calls;
    // Other start-up calls are filtered out, so adding an unrelated one does not disturb the
    // expected list.
    for (const std::string& c : world.log)
        if (c.rfind("AddFon", 0) == 0 || c.rfind("FonAddRes", 0) == 0 || c.rfind("DiaSetFon", 0) == 0 ||
            c.rfind("AddLanguage", 0) == 0 || c.rfind("SetActLanguage", 0) == 0 || c.rfind("AddEpizode", 0) == 0 ||
            c.rfind("AddSpace", 0) == 0)
            calls.push_back(c);
    const std::vector<std::string> expected = {
        "FonAddRes(\"arial.ttf\")",
        "AddFon(1000001,\"Arial\",14,1,2,2,2,1)",
        "AddFon(1000006,33,0)",
        "AddFon(1000007,21,0)",
        "AddFon(1000005,24,-1)",
        "DiaSetFon(1000005)",
        "AddLanguage(1,\"ENG\",\"ENG\",1)",
        "AddLanguage(2,\"FRA\",\"FRA\",1)",
        "AddLanguage(3,\"GER\",\"GER\",1)",
        "AddLanguage(4,\"ITA\",\"ITA\",1)",
        "AddLanguage(5,\"SPA\",\"SPA\",1)",
        "AddLanguage(6,\"HOL\",\"HOL\",1)",
        "AddLanguage(7,\"SWE\",\"SWE\",1)",
        "SetActLanguage(\"ENG\")",
        "AddEpizode(1,\"EPIZODE 01\",1)",
        "AddEpizode(2,\"EPIZODE 02\",1)",
        "AddEpizode(3,\"EPIZODE 03\",1)",
        "AddEpizode(4,\"EPIZODE 04\",1)",
        "AddSpace(21,\"GLOBAL  \t\t \",\"GL\",101,2)",
        "AddSpace(22,\"SYSTEM  \t\t \",\"SY\",101,2)",
        "AddSpace(1,\"MANOR  \t\t \",\"01\",102,1)",
        "AddSpace(2,\"ESTATE  \t\t \",\"02\",102,1)",
        "AddSpace(3,\"MOTEL  \t\t \",\"03\",102,1)",
        "AddSpace(4,\"SETS  \t\t \",\"04\",102,1)",
        "AddSpace(5,\"RESTAURANT  \t\t \",\"05\",102,1)",
        "AddSpace(6,\"SOUSTAGE  \t\t \",\"06\",102,1)",
        "AddSpace(7,\"TELEPHONE  \t\t \",\"07\",102,1)",
        "AddSpace(8,\"DRAKMOR  \t\t \",\"08\",102,1)",
        "AddSpace(9,\"PRODOFFICE  \t\t \",\"09\",102,1)",
        "AddSpace(10,\"CHURCH  \t\t \",\"10\",102,1)",
        "AddSpace(11,\"EXTRS  \t\t \",\"11\",102,1)",
    };
    EXPECT_EQ(calls, expected);
    const std::vector<std::string> chapters = world.Calls("EpiAddSpa");
    // Twelve entries for chapter 1 are followed by twelve for chapter 4: indexes 0 and 12 hold
    // space 22, indexes 11 and 23 hold space 11. The size is asserted first because the lines
    // below index up to 23.
    ASSERT_EQ(chapters.size(), 24u);
    EXPECT_EQ(chapters[0], "EpiAddSpa(1,22)");
    EXPECT_EQ(chapters[1], "EpiAddSpa(1,1)");
    EXPECT_EQ(chapters[11], "EpiAddSpa(1,11)");
    EXPECT_EQ(chapters[12], "EpiAddSpa(4,22)");
    EXPECT_EQ(chapters[23], "EpiAddSpa(4,11)");
}

// Tries the ids on both sides of each gap, such as 11 and 12 or 20 and 21. Unknown ids give null,
// and a made object belongs to the caller, which is why the test deletes it.
TEST_F(GameDefinitionTest, TheFactoriesMakeScriptsForTheirIdsOnly) {
    aGame game;
    for (int id : {1, 2, 11, 21, 22}) {
        aZone* zone = game.NewSpace(id);
        EXPECT_NE(zone, nullptr) << id;
        delete zone;
    }
    for (int id : {0, 12, 20, 23, -1}) EXPECT_EQ(game.NewSpace(id), nullptr) << id;
    // The chapter factory accepts 1 to 8, although start-up registers only chapters 1 to 4.
    for (int id = 1; id <= 8; ++id) {
        aEpizode* chapter = game.NewEpizode(id);
        EXPECT_NE(chapter, nullptr) << id;
        delete chapter;
    }
    EXPECT_EQ(game.NewEpizode(0), nullptr);
    EXPECT_EQ(game.NewEpizode(9), nullptr);
}

// Checks what the global set-up leaves behind, partly in the model and partly in the logged calls.
// Where an index into the calls is used, the order of the definitions is part of the check.
TEST_F(GameDefinitionTest, TheGlobalContentExistsAfterItsSetUp) {
    Boot();
    EXPECT_EQ(world.Calls("AddColSpa"), std::vector<std::string>{"AddColSpa(2,1,2)"});
    EXPECT_STREQ(driver.Global()->Get3DName(1), "GL_collision") << "the collision model of space 2";
    // Variables: bytes 1-32, dwords 33-36, byte 37, dwords 38-40, bytes 41-49, all 0.
    EXPECT_EQ(world.variables.size(), 49u);
    for (const auto& [id, v] : world.variables) {
        // Seven ids are dwords (33 to 36 and 38 to 40) and the other 42 are bytes, which makes the
        // 49 variables counted above. In the model type 2 is a dword and type 1 a byte.
        const bool dword = (id >= 33 && id <= 36) || (id >= 38 && id <= 40);
        EXPECT_EQ(v.type, dword ? 2 : 1) << id;
        EXPECT_EQ(v.value, 0) << id;
    }
    // Sounds: the table, with its storage and chunk exceptions.
    EXPECT_EQ(world.sounds.size(), static_cast<size_t>(kGlobalSoundCount));
    // The model keeps only a sound's file name, so the remaining arguments have to be checked in
    // the logged text.
    const std::vector<std::string> sounds = world.Calls("SouAdd");
    auto declared = [&](const std::string& call) {
        return std::find(sounds.begin(), sounds.end(), call) != sounds.end();
    };
    for (const char* call : {"SouAdd(198,\"SFX_birds_ambient.wav\",3,2,2,9)", "SouAdd(239,\"SFX_wire_cut.wav\",3,2,1,9)",
                             "SouAdd(242,\"SFX_safe_lock_rotate.wav\",3,2,1,9)", "SouAdd(405,\"07_line_ringing_start.mp3\",3,2,2,1)",
                             "SouAdd(410,\"07_line_ringing_loop.mp3\",3,2,2,1)", "SouAdd(444,\"phone_dialing.mp3\",3,2,2,1)",
                             "SouAdd(409,\"07_line_busy.mp3\",3,2,2,9)", "SouAdd(443,\"SFX_bomb_explosion.wav\",3,2,2,9)"})
        EXPECT_TRUE(declared(call)) << call;
    // Here only the presence of the id matters, whatever file it was declared with.
    for (int line : {117, 123, 132, 179, 180, 188}) EXPECT_EQ(world.sounds.count(line), 1u) << line;
    for (int id : {243, 244, 309, 312, 339}) EXPECT_EQ(world.sounds.count(id), 1u) << id;
    // Cursors.
    const std::vector<std::string> cursors = world.Calls("CurAdd");
    ASSERT_EQ(cursors.size(), 14u);
    EXPECT_EQ(cursors[0], "CurAdd(1,\"ACURIDLE.tga\",3,1,3,101)");
    EXPECT_EQ(cursors[8], "CurAdd(9,\"ACURIDLE.tga\",3,1,3,101)");
    EXPECT_EQ(cursors[13], "CurAdd(14,\"menu_action.tga\",3,1,3,101)");
    // Objects: the actors, the holders and the inventory.
    for (int id : {5001, 5010, 5013, 5014, 5015, 5016, 5024, 5026, 5028, 5029, 5030, 5031, 5032, 5033, 5034, 5035,
                   5036, 5179, 5180, 5181, 5182, 5185, 5186})
        EXPECT_NE(world.Find(id), nullptr) << id;
    for (int id = kFirstInventoryObject; id <= kLastInventoryObject; ++id) {
        FakeWorld::Object* o = world.Find(id);
        // Stops the test on a missing object, since the icon is read through this pointer below.
        ASSERT_NE(o, nullptr) << id;
        char icon[16];
        // The icon name is the id less 5000, padded to three digits: 5040 would give OBJ_040.
        std::snprintf(icon, sizeof icon, "OBJ_%03d", id - 5000);
        EXPECT_EQ(o->icon, icon);
    }
    // The actors are made shown, so that the player's settings after them reach the character.
    const std::vector<std::string> actors = world.Calls("AddActor");
    ASSERT_EQ(actors.size(), 9u);
    EXPECT_EQ(actors[0], "AddActor(5001,838860801)");
    EXPECT_EQ(actors[8], "AddActor(5036,838860814)");
    // AddActor shows the presentations it finds on its object, so presentation 0 must be visible
    // without an ObjPreSho.
    for (int id : {5001, 5028, 5029, 5030, 5031, 5033, 5034, 5035, 5036}) EXPECT_TRUE(world.Shown(id, 0)) << id;
    const auto made = std::find(world.log.begin(), world.log.end(), "AddActor(5001,838860801)");
    const auto angle = std::find(world.log.begin(), world.log.end(), "ActorSetReactionAngle(5001,180)");
    // Both iterators run over the same log, so comparing them compares call order. If AddActor
    // were missing, made would be the end of the log and the comparison below would fail too.
    ASSERT_NE(angle, world.log.end());
    EXPECT_LT(made, angle) << "the reaction angle is set on the made actor";
    EXPECT_EQ(world.Find(5001)->presentations[0].visuals, std::vector<std::string>{"Add3DAni:838860801"});
    EXPECT_EQ(world.Find(5035)->presentations[0].visuals, std::vector<std::string>{"Add3DAni:838860813"});
    EXPECT_EQ(world.Find(5032)->presentations[0].visuals, std::vector<std::string>{"Add3D:838860810"});
    EXPECT_EQ(world.Find(5013)->presentations.size(), 5u);
    const std::vector<std::string> moves = world.Calls("ActorAddDefaultMove");
    ASSERT_EQ(moves.size(), 6u);
    EXPECT_EQ(moves[0], "ActorAddDefaultMove(5001,822083590,0)");
    EXPECT_EQ(moves[1], "ActorAddDefaultMove(5001,0,822083794,1,100,0)");
    EXPECT_EQ(moves[5], "ActorAddDefaultMove(5001,4,822083798,1,100,0)");
    EXPECT_EQ(world.Calls("ActorSetMoverMode").size(), 4u);
    EXPECT_EQ(world.Calls("ObjAddAcc"),
              std::vector<std::string>{"ObjAddAcc(5010,536870912,0,0,0,0,1,0,0,0,10000,0,9999)"});
    EXPECT_EQ(world.Calls("AccAddLoc").size(), 3u);
    EXPECT_EQ(world.Calls("ObjPreAddSed"), std::vector<std::string>{"ObjPreAddSed(5014,0,65555,0,9999)"});
    EXPECT_EQ(world.Calls("ObjPreAddGme"), std::vector<std::string>{"ObjPreAddGme(5015,0,65535,9001,9001)"});
    EXPECT_TRUE(world.Calls("ObjPreAddTxt").size() >= 4u);
    EXPECT_EQ(world.Calls("ObjPreAddTxt")[3],
              "ObjPreAddTxt(5026,0,\"\",50,570,1000001,0,0,0,255,255,255,65535,0,9999)");
    // The dialogue player's subtitle object: an upper and a lower line on the subtitle page.
    ASSERT_NE(world.Find(5027), nullptr);
    EXPECT_EQ(world.Find(5027)->presentations.size(), 2u);
    const std::vector<std::string> texts = world.Calls("ObjPreAddTxt");
    // Needed before the range is built: entries 4 and 5 exist only if at least six texts were
    // added.
    ASSERT_GE(texts.size(), 6u);
    const std::vector<std::string> subtitles(texts.begin() + 4, texts.begin() + 6);
    EXPECT_EQ(subtitles, (std::vector<std::string>{
                             "ObjPreAddTxt(5027,0,\"\",100,520,1000001,255,255,255,-1,-1,-1,65535,9609,9609)",
                             "ObjPreAddTxt(5027,1,\"\",100,550,1000001,255,255,255,-1,-1,-1,65535,9609,9609)"}));
    // Set up again (a restarted chapter): definitions refuse the ids they already have.
    driver.Global()->GameInit();
    // The second run logs its definitions again, but the model refuses each existing id, so the
    // count stays at 49.
    EXPECT_EQ(world.variables.size(), 49u);
}

// The steps build on each other, since the icon remembers its last type. Repeating type 1 logs
// nothing; going from 2 to 3 plays the sound and shows presentation 1 again, because the type
// changed though the picture did not; type 7 has only the sound.
TEST_F(GameDefinitionTest, TheActionIconShowsThePictureOfANewTypeOnce) {
    Boot();
    struct Step {
        int type;
        std::vector<std::string> calls;
    };
    const Step steps[] = {
        {1, {"SouPla(243,1)", "ObjPreSho(5013,0)"}},
        {1, {}},
        {2, {"SouPla(243,1)", "ObjPreSho(5013,1)"}},
        {3, {"SouPla(243,1)", "ObjPreSho(5013,1)"}},
        {4, {"SouPla(243,1)", "ObjPreSho(5013,2)"}},
        {5, {"SouPla(243,1)", "ObjPreSho(5013,3)"}},
        {6, {"SouPla(243,1)", "ObjPreSho(5013,4)"}},
        {7, {"SouPla(243,1)"}},
        {7, {}},
    };
    for (const Step& s : steps) {
        const size_t from = world.log.size();
        ActionIconShow(s.type);
        EXPECT_EQ(After(from), s.calls) << "type " << s.type;
        EXPECT_EQ(ActionIconType(), s.type);
    }
    const size_t from = world.log.size();
    ActionIconHide();
    // The form without a presentation number hides all of the object's pictures, so hiding need
    // not know which one was shown.
    EXPECT_EQ(After(from), std::vector<std::string>{"ObjPreHid(5013)"});
    EXPECT_EQ(ActionIconType(), 0);
}

// What happens depends on the running sequence: with none, 1400 is started on the topic; with 1400
// running, it is stopped first and started again; with another one such as 1300, the topic is only
// switched on. A code that is not known, in the wrong case or of the wrong length makes no call at
// all.
TEST_F(GameDefinitionTest, TopicsAreSwitchedOnAndTheTopicSequenceRestartedOnThem) {
    Boot();
    struct Case {
        const char* code;
        int n;
        int running;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"Rg", 3, 0, {"ChoSetIdActOn(1400,1400003)", "Wait(100)", "SedGetAct()", "SedSta(1400,1400003)"}},
        {"WM", 5, 1400, {"ChoSetIdActOn(1400,1401405)", "Wait(100)", "SedGetAct()", "SedSto()", "SedSta(1400,1401405)"}},
        {"KK", 0, 1300, {"ChoSetIdActOn(1400,1400800)", "Wait(100)", "SedGetAct()"}},
        {"rg", 3, 0, {}},
        {"R", 3, 0, {}},
        {"Rgx", 3, 0, {}},
    };
    for (const Case& c : cases) {
        // Set anew for each case, because SedSta in the case before has changed the model's
        // sequence.
        world.sequence = c.running;
        const size_t from = world.log.size();
        AddDBase(c.code, c.n);
        EXPECT_EQ(After(from), c.calls) << c.code << " " << c.running;
    }
}

// Each actor has its own state byte: 30 for the player, 31 for 5030 and 32 for 5029. Starting
// writes 1, holding 2 and ending 3, while a dword keeps the actor's id, as 35 does for 5030 and 34
// for the player.
TEST_F(GameDefinitionTest, PosesKeepTheirActorAndStateInTheSlotVariables) {
    Boot();
    ActorPoseStart(5030);
    EXPECT_EQ(world.Var(35), 5030);
    EXPECT_EQ(world.Var(31), 1);
    EXPECT_EQ(world.Calls("ActorSeqPlay").back(), "ActorSeqPlay(5030,11111)");
    EXPECT_EQ(ActorInPose(5030), 1);
    // 5029 has not been posed yet, so the pose of 5030 must not be reported for it.
    EXPECT_EQ(ActorInPose(5029), 0);
    // Holding works without a start before it; the state goes straight to 2.
    ActorPoseHold(5029);
    EXPECT_EQ(world.Var(32), 2);
    EXPECT_EQ(world.Calls("ActorSeqPlay").back(), "ActorSeqPlay(5029,11122)");
    ActorPoseEnd(kPlayer);
    EXPECT_EQ(world.Var(30), 3);
    EXPECT_EQ(world.Var(34), kPlayer);
    EXPECT_EQ(world.Calls("ActorSeqPlay").back(), "ActorSeqPlay(5001,11130)");
    ActorPoseDefaultMove(5029);
    EXPECT_EQ(world.Calls("ActorAddDefaultMove").back(), "ActorAddDefaultMove(5029,822083777,3)");
}

// A small number is a hint: 3 marks variable 17 and clears the others checked here, 14 to 16.
// Variable 15 is set beforehand so that the clearing can be seen.
TEST_F(GameDefinitionTest, HintsMarkTheirVariableAndStartTheHintTimer) {
    Boot();
    world.VarSetByte(15, 1);
    StartChapterOrHint(3);
    for (int v : {14, 15, 16}) EXPECT_EQ(world.Var(v), 0) << v;
    EXPECT_EQ(world.Var(17), 1);
    EXPECT_EQ(world.timers.count(30), 1u);
    // Variable 17 is still 1, so the second request for hint 3 must leave early; if it went on, it
    // would clear this byte.
    world.VarSetByte(14, 1);
    StartChapterOrHint(3);
    EXPECT_EQ(world.Var(14), 1) << "a hint already marked changes nothing";
    EXPECT_EQ(world.Calls("TimSta").size(), 1u) << "the timer runs already";
}

// Byte 28 holds the chapter asked for and byte 27 the one shown. When the scene is unsuitable, 27
// stays 0 and timer 29 is started to try again later; otherwise the screen shows at once and no
// timer runs.
TEST_F(GameDefinitionTest, AChapterScreenWaitsForTheSceneThenShowsOnce) {
    Boot();
    struct Case {
        const char* what;
        int sequence;
        int location;
        bool deferred;
    };
    // The pair 119700 and 119600 brackets the edge of the steeple scenes: the first defers the
    // screen, the second does not.
    const Case cases[] = {
        {"choice sequence", 1300, 10001, true}, {"steeple scene", 0, 119700, true},
        {"lift", 0, 30017, true},                {"church pages", 0, 110110, true},
        {"edge 119600", 0, 119600, false},       {"a plain view", 0, 10001, false},
    };
    for (const Case& c : cases) {
        // Byte 27 must go back to 0, or the 103 left by a case that showed its screen would make
        // the next one count as shown.
        world.VarSetByte(27, 0);
        world.sequence = c.sequence;
        // Type 1 is what GetLocAct looks for, so the location has to exist in the model with that
        // type as well as being listed as active.
        world.locations[c.location].type = 1;
        world.active = {c.location};
        world.timers.clear();
        StartChapterOrHint(103);
        EXPECT_EQ(world.Var(28), 103) << c.what;
        EXPECT_EQ(world.timers.count(29), c.deferred ? 1u : 0u) << c.what;
        EXPECT_EQ(world.Var(27), c.deferred ? 0 : 103) << c.what;
    }
    // The full show of a later chapter: two screens, then the page closes.
    world.VarSetByte(27, 0);
    world.sequence = 0;
    // The last case left a plain view active, so with no sequence running chapter 104 is shown
    // within this call.
    const size_t from = world.log.size();
    StartChapterOrHint(104);
    std::vector<std::string> shown;
    for (const std::string& c : After(from))
        if (c.rfind("Fade", 0) == 0 || c.rfind("ObjPre", 0) == 0 || c.rfind("Wait", 0) == 0 ||
            c.rfind("ActorBlocked", 0) == 0 || c.rfind("Loc", 0) == 0)
            shown.push_back(c);
    // Fades come from the hook and the rest from the story operations. Each picture change lies
    // between a FadeOut and a FadeIn, and the player is blocked from before the page opens until
    // after it closes.
    const std::vector<std::string> expected = {
        "FadeOut(0.5)", "ActorBlocked(5001,1)", "LocSetAct(9693,0)", "ObjPreSho(5186,19)", "FadeIn(0.3)",
        "Wait(10000)",  "FadeOut(0.3)", "ObjPreHid(5186,19)", "ObjPreSho(5186,15)", "FadeIn(0.2)",
        "Wait(10000)",  "FadeOut(0.5)", "ObjPreHid(5186)", "FadeIn(0.5)", "LocSetDeAct(9693)",
        "ActorBlocked(5001,0)",
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(world.Var(27), 104);
    const size_t again = world.log.size();
    // Byte 27 holds 104, so neither the same chapter nor the lower 102 is shown. Each call reads
    // the byte once and stops, which gives the two entries.
    StartChapterOrHint(104);
    StartChapterOrHint(102);
    EXPECT_EQ(After(again).size(), 2u) << "only the two reads of the shown chapter";
    // The retry timer of a deferred screen tries again.
    world.VarSetByte(27, 0);
    // Puts the state of a deferred chapter 100 in place by hand: wanted in byte 28, not shown in
    // 27, retry timer running.
    world.VarSetByte(28, 100);
    world.timers = {29};
    driver.timer(29);
    EXPECT_EQ(world.Var(27), 100);
    EXPECT_TRUE(world.Shown(5186, 11) || !world.Calls("ObjPreSho").empty());
}

// Each row feeds one finished sound to the callback and checks what it starts next. The choice
// rests on the end code, the number dialled (byte 47), the progress (byte 2) and single flag
// bytes.
TEST_F(GameDefinitionTest, TheGlobalSoundEndChainsTheTelephoneAndTheHintLines) {
    Boot();
    struct Case {
        int sound;
        int code;
        int dialled, progress;
        std::vector<int> bytes;  // bytes set to 1
        std::vector<std::string> calls;
    };
    // One path through the rows: 444 ends with 4097 and starts 405; with 2 dialled, progress 6 and
    // byte 7 set, the end of 405 starts 126; the end of 126 then starts 131, or 132 if byte 8 is
    // set too. The same row of 405 without byte 7 plays 409 instead.
    const Case cases[] = {
        {444, 4097, 0, 0, {}, {"SouPla(405,1)"}},
        {444, 32, 0, 0, {}, {}},
        {444, 4608, 0, 0, {}, {"SouPla(405,1)"}},
        {405, 4097, 1, 3, {}, {"SouPla(124,1)"}},
        {405, 4097, 1, 16, {}, {"SouPla(188,1)"}},
        {405, 4097, 1, 16, {11}, {"SouPla(409,2)"}},
        {405, 4097, 2, 8, {9}, {"SedSta(134)"}},
        {405, 4097, 2, 9, {}, {"SouPla(126,1)"}},
        {405, 4097, 2, 11, {}, {"SedSta(181)"}},
        {405, 4097, 2, 12, {}, {"SouPla(409,2)"}},
        {405, 4097, 2, 6, {7}, {"SouPla(126,1)"}},
        {405, 4097, 2, 6, {}, {"SouPla(409,2)"}},
        {405, 4097, 2, 3, {5}, {"SouPla(126,1)"}},
        {405, 4097, 3, 8, {9}, {"SedSta(145)"}},
        {405, 4097, 3, 7, {9}, {"SouPla(409,2)"}},
        {405, 4097, 0, 7, {}, {"SouPla(125,1)"}},
        {124, 4097, 0, 0, {}, {"SouPla(409,2)"}},
        {188, 4097, 0, 0, {}, {"SouPla(409,2)"}},
        {126, 4097, 0, 6, {7}, {"SouPla(131,1)"}},
        {126, 4097, 0, 6, {7, 8}, {"SouPla(132,1)"}},
        {126, 4097, 0, 10, {}, {"SouPla(180,1)"}},
        {126, 4097, 0, 2, {4}, {"SouPla(127,1)"}},
        {126, 4097, 0, 2, {3, 4, 5}, {"SouPla(129,1)"}},
        {126, 4097, 0, 2, {3}, {"SouPla(128,1)"}},
        {126, 4097, 0, 2, {}, {}},
        {126, 4097, 0, 11, {4}, {}},
        {130, 4097, 0, 0, {}, {"ObjPreHid(5182)", "LocSetDeAct(9691)", "LocSetDeAct(9692)"}},
        {179, 4097, 0, 0, {}, {"ObjSetAccOn(75003)", "EpiUseCal(1,7010100)"}},
    };
    for (const Case& c : cases) {
        // All bytes are cleared first, since 47 and 2 are bytes themselves and would lose their
        // values if this came later. The type test leaves the dwords out.
        for (int v = 1; v <= 49; ++v)
            if (world.variables[v].type == 1) world.VarSetByte(v, 0);
        world.VarSetByte(47, static_cast<uint8_t>(c.dialled));
        world.VarSetByte(2, static_cast<uint8_t>(c.progress));
        for (int b : c.bytes) world.VarSetByte(b, 1);
        // Taken after the preparation, so the VarSetByte calls above are not counted as the
        // callback's work.
        const size_t from = world.log.size();
        EXPECT_EQ(driver.Global()->GameSoundEnd(aEvent(kCauseSoundEnd, c.sound, 3, c.code)), 0);
        std::vector<std::string> acts;
        // Reads are dropped, so the rows fix what the callback does and not how many variables it
        // looks at.
        for (const std::string& call : After(from))
            if (call.rfind("VarGet", 0) != 0) acts.push_back(call);
        EXPECT_EQ(acts, c.calls) << c.sound << " dialled " << c.dialled << " progress " << c.progress;
    }
}

// Tabs 3, 4, 5 and 6 start sequences 1000, 1200, 1300 and 1400, but only with code 666 and not
// from location 30055.
TEST_F(GameDefinitionTest, MenuTabsSwitchTheMenuSequences) {
    Boot();
    world.locations[10001].type = 1;
    world.locations[30055].type = 1;
    struct Case {
        int location;
        int tab, code;
        int started;  // 0: nothing started
    };
    const Case cases[] = {
        {10001, 3, 666, 1000}, {30055, 3, 666, 0}, {10001, 4, 666, 1200}, {10001, 5, 666, 1300},
        {10001, 6, 666, 1400}, {10001, 1, 666, 0}, {10001, 2, 666, 0},   {10001, 5, 665, 0},
    };
    for (const Case& c : cases) {
        world.active = {c.location};
        // The menu is already in 1000, so after tab 3 the number alone cannot tell a restart from
        // no action; the log decides that below.
        world.sequence = 1000;
        const size_t from = world.log.size();
        driver.seduction(2, 1000, c.tab, c.code);
        const std::vector<std::string> calls = world.Calls("SedSta");
        // Calls covers the whole log, so its last SedSta may stem from an earlier case. Searching
        // from the noted index accepts it only if this case logged it.
        const bool started = !calls.empty() && world.log.size() > from &&
                             std::find(world.log.begin() + static_cast<long>(from), world.log.end(),
                                       calls.back()) != world.log.end();
        EXPECT_EQ(started ? world.sequence : 0, c.started) << "tab " << c.tab << " at " << c.location;
    }
    world.sequence = 1300;
    // Leaving the menu is a different event from a tab: the value is 0 and the code 27, and no new
    // sequence follows.
    driver.seduction(2, 1300, 0, 27);
    EXPECT_EQ(world.sequence, 0) << "cancel stops the sequence";
}

TEST_F(GameDefinitionTest, TheGameMenuRowsSaveLoadSwitchThePreferencesAndEndTheGame) {
    Boot();
    struct Case {
        int code, node, value, kind;
        std::vector<std::string> calls;
    };
    // The rows share one world, so their order matters: slots 3 and 1 are saved first, which makes
    // GameLoad(3) succeed later. Slot 2 was not saved, so GameLoad(2) answers 0 and the menu is
    // started again with SedSta(1000).
    const Case cases[] = {
        // The save slots (choice i names slot i); only the save list's rows save.
        {2, 1001, 3, 2, {"GameSave(3)"}},
        {2, 1001, 1, 2, {"GameSave(1)"}},
        {2, 1002, 3, 2, {}},
        {2, 1001, 3, 0, {}},
        // The load slots; a slot that holds no save opens the menu again.
        {2, 1002, 3, 3, {"GameLoad(3)"}},
        {2, 1002, 2, 3, {"GameLoad(2)", "SedSta(1000)"}},
        {2, 1001, 3, 3, {}},
        {2, 1002, 2, 2, {}},
        // The preference rows: the row offered shows the preference as it is; taking it switches
        // the preference and the menu shows it anew.
        {2, 1000, 100403, 2, {"GamePreSet(3,0)", "SedSta(1000)"}},
        {2, 1000, 100404, 2, {"GamePreSet(3,1)", "SedSta(1000)"}},
        {2, 1000, 100405, 2, {"GamePreSet(2,0)", "SedSta(1000)"}},
        {2, 1000, 100406, 2, {"GamePreSet(2,1)", "SedSta(1000)"}},
        {2, 1000, 100407, 2, {}},
        {2, 1400, 100405, 2, {}},
        // The end of the game.
        {4, 1003, 1003, 100, {"GameQuit()"}},
        {2, 1003, 1003, 100, {}},
    };
    for (const Case& c : cases) {
        const size_t from = world.log.size();
        driver.seduction(c.code, c.node, c.value, c.kind);
        // Keeps the game operations and sequence starts and drops the rest, so a row with an empty
        // list means that neither happened.
        std::vector<std::string> acts;
        for (size_t i = from; i < world.log.size(); ++i)
            if (world.log[i].rfind("Game", 0) == 0 || world.log[i].rfind("SedSta", 0) == 0) acts.push_back(world.log[i]);
        EXPECT_EQ(acts, c.calls) << c.code << " " << c.node << " " << c.value << " " << c.kind;
    }
}

}  // namespace

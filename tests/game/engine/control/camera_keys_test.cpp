/*
 * Checks how camera text becomes records, how the records pass through a binary cache, and how
 * LoadCameras chooses between the two files by their times. The second half binds keys and mouse
 * inputs to actions and takes the bindings through text files and back. These bindings live in one
 * global table, which the KeyMap fixture resets around each test. Key states come from gKeys and
 * mouse states from the mapper's fields; Update turns them into actions, so it has to run before
 * IsActionOn shows a new press.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/engine/base/aErr.h"
#include "game/engine/control/aCameraHandler.h"
#include "game/engine/control/aKeyboardMapper.h"
#include "game/engine/visualObject/world_fixture.h"

namespace {

// Lines end in CRLF here and in LF in the other camera texts, and both parse. The identity matrix
// puts the camera at the origin.
const char kOneCamera[] =
    "CAMERA c01\r\n"
    "ASPECT 1.333\r\n"
    "NEARCLIP 1\r\n"
    "FARCLIP 1000\r\n"
    "HEIGHTANGLE 45\r\n"
    "MATRIX\r\n"
    "1 0 0 0\r\n"
    "0 1 0 0\r\n"
    "0 0 1 0\r\n"
    "0 0 0 1\r\n"
    "END_CAMERA c01\r\n";

TEST(CameraFile, OneBlockGivesTheRecordWithTheThirdColumnNegated) {
    aCameraHandler h;
    h.ParseText(kOneCamera, sizeof kOneCamera - 1);
    ASSERT_EQ(h.GetCount(), 1);
    const aCameraRecord* r = h.Find("c01");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sequence, 0);
    // 1 / tan(45 / 2 degrees) = 2.4142137. The height angle gives the horizontal scale directly,
    // and the vertical one is that times the aspect.
    EXPECT_FLOAT_EQ(r->projection[0], 2.4142137f);
    EXPECT_FLOAT_EQ(r->projection[5], 1.333f * 2.4142137f);
    EXPECT_FLOAT_EQ(r->view[0], 1.0f);
    EXPECT_FLOAT_EQ(r->view[5], 1.0f);
    EXPECT_FLOAT_EQ(r->view[10], -1.0f);
    EXPECT_FLOAT_EQ(r->viewProjection[10], -r->projection[10]);
    EXPECT_EQ(h.Find("C01"), nullptr) << "names are found with their case";
}

TEST(CameraFile, PlacementBecomesTheViewOfItsPosition) {
    // Camera at (1, 2, 3) looking along its own axes.
    const float placement[16] = {0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 2, 3, 1};
    // The placement's rows are three axes and the position. The view has these axes as columns,
    // the third negated, and its last row is minus the position along each: -3 along (0, 0, 1), -2
    // along (0, 1, 0), and 1 along (-1, 0, 0), which the negated column turns into -1.
    float view[16];
    aCameraHandler::ViewFromPlacement(placement, view);
    const float expected[16] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, -3, -2, -1, 1};
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(view[i], expected[i]) << i;
}

TEST(CameraFile, DuplicateNamesMismatchedEndsAndValuesCarriedOver) {
    // Block b sets only FARCLIP, so it takes aspect 1 and near 1 from the first block a and the
    // angle 10 from the second, though that block's own record is dropped. Near and far are then
    // both 1, which leaves no depth range to project.
    const std::string text =
        "CAMERA a\nHEIGHTANGLE 60\nASPECT 1\nNEARCLIP 1\nFARCLIP 100\nEND_CAMERA other\nEND_CAMERA A\n"
        "CAMERA a\nHEIGHTANGLE 10\nEND_CAMERA a\n"
        "CAMERA b\nFARCLIP 1\nEND_CAMERA b\n"
        "CAMERA " + std::string(100, 'n') + "\nEND_CAMERA " + std::string(100, 'n') + "\n";
    aCameraHandler h;
    h.ParseText(text.data(), text.size());
    ASSERT_EQ(h.GetCount(), 3);
    EXPECT_FLOAT_EQ(h.Find("a")->heightAngle, 60) << "only the first of two blocks of a name counts";
    const aCameraRecord* b = h.Find("b");
    ASSERT_NE(b, nullptr);
    // Only kept records are numbered, so the dropped second a leaves no gap.
    EXPECT_EQ(b->sequence, 1);
    EXPECT_FLOAT_EQ(b->heightAngle, 10) << "a key missing from a block keeps the last block's value";
    EXPECT_FLOAT_EQ(b->projection[0], 1.0f) << "a lens the projection refuses keeps identity";
    EXPECT_EQ(std::strlen(h.Get(2)->name), size_t(aCameraRecord::kNameSize - 1)) << "long names are cut";
}

TEST(CameraFile, CacheRoundTripsAndDamagedCachesAreRefused) {
    aCameraHandler h;
    h.ParseText(kOneCamera, sizeof kOneCamera - 1);
    const std::vector<uint8_t> image = h.CacheImage();
    // A 4-byte count, then 276 bytes per record.
    ASSERT_EQ(image.size(), 4u + 276u);
    aCameraHandler back;
    std::string error;
    ASSERT_TRUE(back.ParseCache(image.data(), image.size(), &error)) << error;
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(std::memcmp(back.Get(0), h.Get(0), sizeof(aCameraRecord)), 0);
    EXPECT_EQ(back.CacheImage(), image);

    std::vector<uint8_t> longer = image;
    longer.push_back(0);
    std::vector<uint8_t> unterminated = image;
    // The name fills the last 64 bytes of the record, from offset 212. All x, it has no closing
    // zero, and reading it as a string would run past the record.
    std::memset(unterminated.data() + 4 + 212, 'x', 64);
    std::vector<uint8_t> counted = image;
    counted[0] = 2;
    for (const std::vector<uint8_t>* bad : {&longer, &unterminated, &counted}) {
        EXPECT_FALSE(back.ParseCache(bad->data(), bad->size(), &error));
        // The good image had left one camera here, so a refused cache also empties the list
        // instead of leaving the old cameras in it.
        EXPECT_EQ(back.GetCount(), 0);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(back.ParseCache(image.data(), 3, &error));
}

using CameraFiles = WorldTest;

TEST_F(CameraFiles, TheCacheIsWrittenUsedAgainAndDroppedWhenTheTextIsNewer) {
    aCameraHandler h;
    WriteBytes("cams.A3D", std::vector<uint8_t>(kOneCamera, kOneCamera + sizeof kOneCamera - 1));
    ASSERT_EQ(h.LoadCameras("cams"), 1);
    EXPECT_EQ(h.fileName, "cams.A3D");
    ASSERT_EQ(ReadBytes("cams.cb").size(), 280u);
    ASSERT_EQ(h.LoadCameras("cams"), 1);
    EXPECT_EQ(h.fileName, "cams.cb") << "the second run reads the cache";
    EXPECT_NE(h.Find("c01"), nullptr);
    // A newer text file wins over its cache.
    std::string changed(kOneCamera);
    changed.replace(changed.find("c01"), 3, "c02");
    changed.replace(changed.rfind("c01"), 3, "c02");
    WriteBytes("cams.A3D", std::vector<uint8_t>(changed.begin(), changed.end()));
    // Files written in quick succession may get the same time, so the cache is set five seconds
    // older to make the text clearly newer.
    std::filesystem::last_write_time(dir_ / "cams.cb",
                                     std::filesystem::last_write_time(dir_ / "cams.A3D") - std::chrono::seconds(5));
    ASSERT_EQ(h.LoadCameras("cams"), 1);
    EXPECT_EQ(h.fileName, "cams.A3D");
    EXPECT_NE(h.Find("c02"), nullptr);
    // A damaged cache is refused with the file's name and the text is read instead.
    WriteBytes("cams.cb", {1, 0, 0, 0, 9});
    // Being newer than the text, the cache is tried first, but its count says 1 and a single byte
    // follows. The load falls back to the text and writes the cache anew.
    std::filesystem::last_write_time(dir_ / "cams.cb",
                                     std::filesystem::last_write_time(dir_ / "cams.A3D") + std::chrono::seconds(5));
    ASSERT_EQ(h.LoadCameras("cams"), 1);
    EXPECT_EQ(h.fileName, "cams.A3D");
    EXPECT_NE(h.Find("c02"), nullptr);
    EXPECT_EQ(h.ReadCache("cams.cb"), 1) << "rewritten by the last load";
    WriteBytes("cams.cb", {1, 0, 0, 0, 9});
    EXPECT_EQ(h.ReadCache("cams.cb"), 0);
    EXPECT_NE(std::string(aErr::LastText()).find("cams.cb"), std::string::npos) << aErr::LastText();
    // A camera text that is not text: no cameras, no cache, the file named.
    std::filesystem::remove(dir_ / "cams.cb");
    std::vector<uint8_t> binary(kOneCamera, kOneCamera + sizeof kOneCamera - 1);
    // One zero byte is enough to refuse the whole text. LoadCameras still returns 1, so its result
    // does not tell whether cameras were found; GetCount does.
    binary[20] = 0;
    WriteBytes("cams.A3D", binary);
    ASSERT_EQ(h.LoadCameras("cams"), 1);
    EXPECT_EQ(h.GetCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cams.cb"));
    EXPECT_NE(std::string(aErr::LastText()).find("cams.A3D"), std::string::npos) << aErr::LastText();
    EXPECT_EQ(h.LoadCameras(nullptr), 0);
    EXPECT_EQ(h.LoadCameras("none"), 1) << "no file: an empty list";
    EXPECT_EQ(h.GetCount(), 0);
}

// ---- keyboard mapper -------------------------------------------------------------------------

bool gKeys[256];
// Answers the mapper's key queries from gKeys: a test presses a key by setting the entry of its
// scan code.
int FakeKeyDown(int code) { return gKeys[code]; }

// The action table and the keyDown pointer are shared by all mappers and outlive a test. Both are
// set up before each test and put back after it, so that no rebinding or fake key reaches the next
// one.
class KeyMap : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ResetActionTable();
        std::memset(gKeys, 0, sizeof gKeys);
        saved = aKeyboardMapper::keyDown;
        aKeyboardMapper::keyDown = FakeKeyDown;
    }
    void TearDown() override {
        aKeyboardMapper::keyDown = saved;
        ResetActionTable();
        WorldTest::TearDown();
    }
    static aActionRow& Row(int id) { return *aKeyboardMapper::FindAction(id); }
    aKeyboardMapper::KeyDown saved = nullptr;
};

TEST_F(KeyMap, RebindingClearsTheSameKeyElsewhereInTheGroup) {
    // Setting a key looks through both key slots of the other actions: 31 is taken from BACKWARD's
    // key 2 here, and 200 from FORWARD's key 1 below. An unbound slot holds -1.
    EXPECT_EQ(aKeyboardMapper::SetActionKey1(kActionStrafeLeft, 31), 1);  // BACKWARD's key 2 (S)
    EXPECT_EQ(Row(kActionStrafeLeft).key1, 31);
    EXPECT_EQ(Row(kActionBackward).key2, -1);
    EXPECT_EQ(aKeyboardMapper::SetActionKey2(kActionRun, 200), 1);  // FORWARD's key 1
    EXPECT_EQ(Row(kActionForward).key1, -1);
    EXPECT_EQ(Row(kActionRun).key2, 200);
    EXPECT_EQ(aKeyboardMapper::SetActionMouse(kActionAction, kMouseRight), 1);
    EXPECT_EQ(Row(kActionJump).mouseInput, -1);
    EXPECT_EQ(Row(kActionJump).mouseFlag, 0);
    EXPECT_EQ(Row(kActionJump).key2, -1) << "JUMP has neither key 2 nor a mouse input";
    EXPECT_EQ(Row(kActionAction).key2, -1);
    EXPECT_EQ(aKeyboardMapper::SetActionKey1(42, 1), 0);
    EXPECT_EQ(aKeyboardMapper::GetActionKey(-1), -1);
}

TEST_F(KeyMap, ActionsFollowKeysAndMouseAndAMoveIsOnForOneFrame) {
    aKeyboardMapper m;
    gKeys[208] = true;  // down arrow
    m.Update();
    EXPECT_EQ(m.IsActionOn(kActionBackward), 1);
    EXPECT_EQ(m.IsActionOn(kActionForward), 0);
    gKeys[208] = false;
    m.rightButton = 1;
    m.Update();
    EXPECT_EQ(m.IsActionOn(kActionBackward), 0);
    EXPECT_EQ(m.IsActionOn(kActionJump), 1) << "JUMP's second binding is the right button";
    aKeyboardMapper::SetActionMouse(kActionAction, kMouseLeftMove);
    m.mouseX = 100;
    m.Update();
    // A move is the difference between two updates: the one before took 100 as its base, 90 gives
    // -10, and the next finds 0 and switches the action off.
    m.mouseX = 90;  // moved left
    m.Update();
    EXPECT_EQ(m.IsActionOn(kActionAction), 1);
    m.Update();
    EXPECT_EQ(m.IsActionOn(kActionAction), 0) << "no further move";
    // While disabled, Update leaves actions off though their key is down; GetPressedKey still
    // reports that key.
    m.enabled = 0;
    gKeys[208] = true;
    m.Update();
    EXPECT_EQ(m.IsActionOn(kActionBackward), 0);
    EXPECT_EQ(m.IsActionOn(99), 0);
    EXPECT_EQ(m.GetPressedKey(), 208);
}

TEST_F(KeyMap, ALetGoButtonReleasesItsActionsAtOnceButNotTheirHeldKeys) {
    // JUMP is held by the right button; its release opens the bag, which a held jump refuses.
    aKeyboardMapper m;
    m.rightButton = 1;
    m.Update();
    ASSERT_EQ(m.IsActionOn(kActionJump), 1);
    // No Update is needed here: the call marks the button as -1 and turns off the actions that
    // nothing else holds.
    m.ReleaseButton(kMouseRight);
    EXPECT_EQ(m.rightButton, -1);
    EXPECT_EQ(m.IsActionOn(kActionJump), 0) << "off before the next frame";
    gKeys[45] = true;  // X, JUMP's key
    m.rightButton = 1;
    m.Update();
    m.ReleaseButton(kMouseRight);
    EXPECT_EQ(m.IsActionOn(kActionJump), 1) << "still held by its key";
    aKeyboardMapper::SetActionMouse(kActionAction, kMouseLeft);
    m.leftButton = 1;
    m.Update();
    m.ReleaseButton(kMouseLeft);
    EXPECT_EQ(m.leftButton, -1);
    EXPECT_EQ(m.IsActionOn(kActionAction), 0);
    EXPECT_EQ(m.IsActionOn(kActionJump), 1) << "another button's release leaves it";
}

TEST_F(KeyMap, SavedBindingsLoadBackAlsoUnderOtherDisplayNames) {
    WriteBytes("Default.ini", std::vector<uint8_t>({}));
    const std::string names = "[Actions]\nFORWARD = Vorwaerts\nACTION = Handeln\n";
    WriteBytes("Default.ini", std::vector<uint8_t>(names.begin(), names.end()));
    ASSERT_EQ(aKeyboardMapper::ReadActionNames("./Default.ini"), 1);
    EXPECT_STREQ(Row(kActionForward).displayName, "Vorwaerts");
    aKeyboardMapper m;
    aKeyboardMapper::SetActionKey1(kActionForward, 17);  // W
    aKeyboardMapper::SetActionMouse(kActionAction, kMouseLeft);
    std::vector<aActionRow> before(gActionTable, gActionTable + 10);
    ASSERT_EQ(m.SaveKeys("keyboard.cfg"), 1);
    const std::vector<uint8_t> text = ReadBytes("keyboard.cfg");
    const std::string s(text.begin(), text.end());
    EXPECT_NE(s.find("Vorwaerts = W \n"), std::string::npos) << s;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "keyboard.cfg.tmp"));
    ResetActionTable();
    // The saved file lists actions by display name, here Vorwaerts for FORWARD, so the same names
    // are read again before the bindings are loaded.
    ASSERT_EQ(aKeyboardMapper::ReadActionNames("./Default.ini"), 1);
    ASSERT_EQ(m.LoadKeys("keyboard.cfg"), 1);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(gActionTable[i].key1, before[size_t(i)].key1) << i;
        EXPECT_EQ(gActionTable[i].key2, before[size_t(i)].key2) << i;
        EXPECT_EQ(gActionTable[i].mouseFlag, before[size_t(i)].mouseFlag) << i;
        EXPECT_EQ(gActionTable[i].mouseInput, before[size_t(i)].mouseInput) << i;
    }
}

TEST_F(KeyMap, ValuesOfOneCharacterNamesAndUnbinding) {
    aKeyboardMapper m;
    // A value that names a key binds it, one that names none leaves the binding, and -1 unbinds;
    // an action absent from a section loses that section's binding. So 5 means the digit key, with
    // scan code 6, and not code 5.
    const std::string text = "[KEYS]\nFORWARD = 5\nBACKWARD = 5x\nTURN LEFT = -1\nRUN = SPACE\n[KEYS2]\n[MOUSE]\n";
    std::string error;
    ASSERT_EQ(m.LoadKeysFromText(text.data(), text.size(), "keyboard.cfg", &error), 1) << error;
    EXPECT_EQ(Row(kActionForward).key1, 6) << "the scan code of the digit 5";
    EXPECT_EQ(Row(kActionBackward).key1, 208) << "an unknown name keeps the binding";
    EXPECT_EQ(Row(kActionTurnLeft).key1, -1);
    EXPECT_EQ(Row(kActionRun).key1, 57);
    EXPECT_EQ(Row(kActionStrafeLeft).key1, -1) << "a missing key unbinds";
    EXPECT_EQ(Row(kActionJump).mouseFlag, 0) << "a missing mouse binding clears it";
    EXPECT_EQ(m.LoadKeys("missing.cfg"), 0);
}

TEST_F(KeyMap, UnknownNamesKeepTheirBindingsAndASaveAndReloadKeepsEveryBinding) {
    // A lone - is the name of the key with code 12, unlike -1, which unbinds. An empty value
    // counts as an unknown name, so TURN LEFT keeps 203, whereas FORWARD, absent from KEYS2, ends
    // with key 2 at -1.
    const std::string text =
        "[KEYS]\nFORWARD = UP\nBACKWARD = 5x\nTURN LEFT = \nTURN RIGHT = RIGHT\nSTRAFE LEFT = ~\n"
        "STRAFE RIGHT = -\nRUN = LEFTSHIFT\nJUMP = X\nACTION = SPACE\n"
        "[KEYS2]\nBACKWARD = S\nSTRAFE LEFT = A\nSTRAFE RIGHT = D\nRUN = NOSUCHKEY\nACTION = ENTER\n"
        "[MOUSE]\nJUMP = MBUTTON7\nACTION = \n";
    struct Want {
        int id, key1, key2, mouseFlag, mouseInput;
    };
    const Want want[] = {
        {kActionForward, 200, -1, 0, -1},    {kActionBackward, 208, 31, 0, -1},  // "5x" kept 208
        {kActionTurnLeft, 203, -1, 0, -1},   {kActionTurnRight, 205, -1, 0, -1},  // "" kept 203
        {kActionStrafeLeft, 41, 30, 0, -1},  {kActionStrafeRight, 12, 32, 0, -1},
        {kActionRun, 42, 54, 0, -1},         {kActionJump, 45, -1, 1, kMouseRight},  // both kept
        {kActionAction, 57, 28, 0, -1},
    };
    auto check = [&](const char* when) {
        for (const Want& w : want) {
            const aActionRow& r = Row(w.id);
            EXPECT_EQ(r.key1, w.key1) << when << ": " << r.displayName;
            EXPECT_EQ(r.key2, w.key2) << when << ": " << r.displayName;
            EXPECT_EQ(r.mouseFlag, w.mouseFlag) << when << ": " << r.displayName;
            EXPECT_EQ(r.mouseInput, w.mouseInput) << when << ": " << r.displayName;
        }
    };
    aKeyboardMapper m;
    std::string error;
    // The report count is global and need not start at 0, so the test compares with its value
    // before the load. The six bad values share one report.
    const unsigned reports = aErr::ReportCount();
    ASSERT_EQ(m.LoadKeysFromText(text.data(), text.size(), "keyboard.cfg", &error), 1) << error;
    check("loaded");
    EXPECT_EQ(aErr::ReportCount(), reports + 1) << "one report for the file";
    const std::string report = aErr::LastText();
    for (const char* named : {"keyboard.cfg", "KEYS BACKWARD = \"5x\"", "KEYS TURN LEFT = \"\"",
                              "KEYS2 RUN = \"NOSUCHKEY\"", "MOUSE JUMP = \"MBUTTON7\"", "MOUSE ACTION = \"\""})
        EXPECT_NE(report.find(named), std::string::npos) << named << " in " << report;
    ASSERT_EQ(m.SaveKeys("keyboard.cfg"), 1);
    ResetActionTable();
    ASSERT_EQ(m.LoadKeys("keyboard.cfg"), 1);
    check("saved and loaded back");
    EXPECT_EQ(aErr::ReportCount(), reports + 1) << "the saved file names every key";
}

TEST_F(KeyMap, DamagedBindingFilesFailNamingTheFile) {
    aKeyboardMapper m;
    // The length is given because a string built from the literal alone would stop at the zero: 7
    // characters of section line, 11 of binding, the zero and the line feed make 20.
    const std::string zero("[KEYS]\nFORWARD = W\0\n", 20);
    const std::string huge = "[KEYS]\nFORWARD = " + std::string(2000, 'W') + "\n";
    for (const std::string* bad : {&zero, &huge}) {
        std::string error;
        EXPECT_EQ(m.LoadKeysFromText(bad->data(), bad->size(), "keyboard.cfg", &error), 0);
        EXPECT_NE(error.find("keyboard.cfg"), std::string::npos) << error;
        // The same bytes now go through a file. LoadKeys takes no error argument, so the file's
        // name has to show up in the last error text.
        WriteBytes("kbDefault.cfg", std::vector<uint8_t>(bad->begin(), bad->end()));
        EXPECT_EQ(m.LoadKeys("kbDefault.cfg"), 0);
        EXPECT_NE(std::string(aErr::LastText()).find("kbDefault.cfg"), std::string::npos);
    }
}

}  // namespace

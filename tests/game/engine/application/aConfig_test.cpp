/*
 * Checks how installation settings and player preferences are read from small text files in a
 * temporary game folder. A test puts fl.ini in place and calls aConfig::Init, which fills the
 * object, makes it the active configuration and then loads aPre.ini from the root path. Values
 * missing from a file keep their default of 0. The preference tests swap the aPreFer targets for
 * recorders, so the applied volumes and switches can be compared without a running game.
 */
#include "game/engine/application/aConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "game/engine/base/base_fixture.h"
#include "game/engine/base/aErr.h"

namespace {

class aConfigTest : public TempGameFolder {
protected:
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    std::string Root() const { return dir_.string() + "\\"; }
    // Init leaves a global pointer to its argument, and the tests pass objects on their own stack.
    // Clearing it here keeps it from outlasting them.
    void TearDown() override {
        aConfig::SetActive(nullptr);
        TempGameFolder::TearDown();
    }
};

TEST_F(aConfigTest, InstallationFileTable) {
    struct Case {
        const char* what;
        std::string file;
        // The pointer to member selects the single field a row checks, so rows for different keys
        // can share one loop.
        int aConfig::*field;
        int expected;
    } cases[] = {
        {"only the counted lines", "2\nCHECKCD: 5\nART_GL: 1\nART_SY: 1\nART_BAG: 1\n", &aConfig::artSy, 0},
        {"counted line read", "2\nCHECKCD: 5\nART_GL: 1\nART_SY: 1\n", &aConfig::artGl, 1},
        {"tab separator", "1\nCHECKCD:\t7\n", &aConfig::checkCd, 7},
        {"blanks and tabs after the key", "1\nCHECKCD: \t 8\n", &aConfig::checkCd, 8},
        {"digits then text", "1\nTEXTURECOM: 12abc\n", &aConfig::textureCom, 12},
        {"no digits", "1\nTEXTURECOM: abc\n", &aConfig::textureCom, 0},
        {"last line without line end", "1\nTEXTURECOM: 10", &aConfig::textureCom, 10},
        {"CR LF file", "2\r\nCHECKCD: 3\r\nTEXTURECOM: 10\r\n", &aConfig::textureCom, 10},
        {"lower-case key", "1\ncheckloadsave: 4\n", &aConfig::checkLoadSave, 4},
        {"source cd", "1\nLOADFROM_COLLISION: cd\n", &aConfig::collisionSource, 1},
        {"source other", "1\nloadfrom_collision: HD\n", &aConfig::collisionSource, 2},
        {"source absent", "1\nCHECKCD: 1\n", &aConfig::collisionSource, 0},
        {"key twice keeps the last", "2\nART_CURSOR: 1\nART_CURSOR: 0\n", &aConfig::artCursor, 0},
        {"line without blank ignored", "2\nCHECKCD:9\nART_BAG: 2\n", &aConfig::checkCd, 0},
        {"unknown and LANGUAGE keys ignored", "3\nLANGUAGE: ENG\nFOO: 1\nART_BAG: 2\n", &aConfig::artBag, 2},
        {"fewer lines than counted", "9\nART_BAG: 3\n", &aConfig::artBag, 3},
        {"rest of the count line skipped", "1 lines follow\nART_BAG: 4\n", &aConfig::artBag, 4},
        {"a long line splits", "2\nX: " + std::string(300, 'y') + "\nART_BAG: 5\n", &aConfig::artBag, 0},
    };
    // A fresh aConfig per row keeps values from carrying over. With a count of 2, reading ends
    // after ART_GL, so artSy stays 0; in the last row the 300-character line uses up the counted
    // lines before ART_BAG is reached.
    for (const Case& c : cases) {
        Write("FL.INI", c.file);
        aConfig config;
        ASSERT_EQ(aConfig::Init(&config), 1) << c.what;
        EXPECT_EQ(config.*(c.field), c.expected) << c.what;
    }
}

TEST_F(aConfigTest, PathsSoundPairsAndFailures) {
    // The DIA keys land under sound kind 5 and the BGRMUS key under kind 1, with CD stored as 1
    // and HD as 2. Kinds without a line read 0. The value cdrom makes the disc path equal to the
    // root path.
    Write("fl.ini", "4\ncdpath: cdrom\nSOUNDCHUNCK_DIA: 65536\nLOADFROM_DIA: CD\nLOADFROM_BGRMUS: HD\n");
    aConfig config;
    ASSERT_EQ(aConfig::Init(&config), 1);
    EXPECT_STREQ(config.rootPath.Text(), Root().c_str());
    EXPECT_STREQ(config.discPath.Text(), Root().c_str());
    EXPECT_EQ(config.SoundChunk(5), 65536);
    EXPECT_EQ(config.SoundSource(5), 1);
    EXPECT_EQ(config.SoundSource(1), 2);
    EXPECT_EQ(config.SoundChunk(1), 0);
    EXPECT_EQ(config.SoundSource(6), 0);
    EXPECT_EQ(aConfig::Active(), &config);

    Write("fl.ini", "1\nCDPATH: D:\\GAME\\\n");
    aConfig disc;
    ASSERT_EQ(aConfig::Init(&disc), 1);
    EXPECT_STREQ(disc.discPath.Text(), "D:\\GAME\\");

    // A first line without digits counts as 0 lines: ART_BAG is not read, yet Init still succeeds.
    Write("fl.ini", "no count\nART_BAG: 1\n");
    aConfig damaged;
    EXPECT_EQ(aConfig::Init(&damaged), 1);
    EXPECT_EQ(damaged.artBag, 0);

    std::filesystem::remove(dir_ / "fl.ini");
    // FileFault holds the first fault until it is cleared, so anything recorded earlier must go
    // before the exact text is compared.
    aErr::ClearFileFault();
    aConfig missing;
    EXPECT_EQ(aConfig::Init(&missing), 0);
    EXPECT_NE(std::string(aErr::LastText()).find("Cannot find file fl.ini"), std::string::npos);
    EXPECT_STREQ(aErr::FileFault(), "Cannot find file fl.ini");
    EXPECT_EQ(aConfig::Init(nullptr), 0);

    // There but unreadable (a folder of that name): said so with the system's reason, and the
    // first fault stays the one the error box names.
    std::filesystem::create_directory(dir_ / "fl.ini");
    aConfig unreadable;
    EXPECT_EQ(aConfig::Init(&unreadable), 0);
    // The match ends at the opening bracket because the reason after it is the system's own
    // wording.
    EXPECT_NE(std::string(aErr::LastText()).find("Cannot read file fl.ini ("), std::string::npos)
        << aErr::LastText();
    EXPECT_STREQ(aErr::FileFault(), "Cannot find file fl.ini");
    aErr::ClearFileFault();
    EXPECT_STREQ(aErr::FileFault(), "");
}

// Preferences: read after the installation file from the root path.
class aPreFerTest : public aConfigTest {
protected:
    // Static because the recording lambdas below capture nothing and so cannot reach members of
    // the fixture object.
    static inline int otherFactor, kindFactor, kindSeen, subtitles, options, calls;
    void SetUp() override {
        aConfigTest::SetUp();
        // The value -1 tells "never called" apart from a real 0. The counter goes up in the two
        // volume callbacks only, not for subtitles or options.
        otherFactor = kindFactor = subtitles = options = -1;
        calls = 0;
        aPreFerTargets& t = aPreFer::Targets();
        t.setOtherKindsVolume = [](int f, int kind) { otherFactor = f, calls++, kindSeen = kind; };
        t.setKindVolume = [](int f, int kind) { kindFactor = f, calls++, kindSeen = kind; };
        t.setSubtitles = [](int on) { subtitles = on; };
        t.setCharacterOptions = [](int on) { options = on; };
        Write("fl.ini", "0\n");
    }
    void TearDown() override {
        // The targets are shared by the whole program, so the recorders are taken out again before
        // the next test.
        aPreFer::Targets() = aPreFerTargets{};
        aConfigTest::TearDown();
    }
};

TEST_F(aPreFerTest, LoadAppliesAndSaveWritesBackUnchanged) {
    Write("APRE.INI", "100 50 1 0 7");
    aConfig config;
    ASSERT_EQ(aConfig::Init(&config), 1);
    EXPECT_EQ(otherFactor, 100);
    // Volumes from 0 to 100 map onto factors from 60 to 100: the stored 50 gives 60 + 50 * 40 /
    // 100 = 80.
    EXPECT_EQ(kindFactor, 80);
    EXPECT_EQ(kindSeen, 5);
    EXPECT_EQ(subtitles, 1);
    EXPECT_EQ(options, 0);
    EXPECT_EQ(config.preferences.words[4], 7);
    ASSERT_TRUE(config.preferences.Save());
    auto bytes = ReadBytes("APRE.INI");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "100 50 1 0 7");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "aPre.ini.tmp"));
    // This holds on a file system that tells upper from lower case, where APRE.INI and aPre.ini
    // are two names.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "aPre.ini"));  // the existing file was replaced
}

TEST_F(aPreFerTest, FactorsClampingAndDamagedFiles) {
    // The fraction is dropped: 1 gives 60.4 and so 60, while 99 gives 99.6 and so 99.
    EXPECT_EQ(aPreFer::VolumeFactor(1), 60);
    EXPECT_EQ(aPreFer::VolumeFactor(0), 60);
    EXPECT_EQ(aPreFer::VolumeFactor(99), 99);

    Write("aPre.ini", "250 -20 0 1 0\n");
    aConfig config;
    ASSERT_EQ(aConfig::Init(&config), 1);
    EXPECT_EQ(config.preferences.words[0], 100);
    EXPECT_EQ(config.preferences.words[1], 0);
    EXPECT_EQ(kindFactor, 60);
    EXPECT_EQ(options, 1);

    // Three numbers where five are needed make Load refuse the whole file, so words[0] keeps 100
    // instead of taking the 1.
    Write("aPre.ini", "1 2 3");
    calls = 0;
    EXPECT_FALSE(config.preferences.Load());
    EXPECT_NE(std::string(aErr::LastText()).find("aPre.ini"), std::string::npos);
    EXPECT_EQ(calls, 0);  // nothing applied
    EXPECT_EQ(config.preferences.words[0], 100);

    std::filesystem::remove(dir_ / "aPre.ini");
    aConfig fresh;
    calls = 0;
    ASSERT_EQ(aConfig::Init(&fresh), 1);  // a missing preferences file does not fail
    EXPECT_EQ(calls, 0);
    EXPECT_NE(std::string(aErr::LastText()).find("Cannot find file"), std::string::npos) << aErr::LastText();
    std::filesystem::create_directory(dir_ / "aPre.ini");  // there, but no file to read
    EXPECT_FALSE(fresh.preferences.Load());
    EXPECT_NE(std::string(aErr::LastText()).find("Cannot read file"), std::string::npos) << aErr::LastText();
    EXPECT_NE(std::string(aErr::LastText()).find("(it is a folder, not a file)"), std::string::npos)
        << "the real cause, not a denied permission: " << aErr::LastText();
    std::filesystem::remove(dir_ / "aPre.ini");
    // Nothing was loaded into this object, so its zero words are applied: both factors become 60
    // and subtitles go off.
    fresh.preferences.Apply();  // later, at the first chapter change
    EXPECT_EQ(otherFactor, 60);
    EXPECT_EQ(kindFactor, 60);
    EXPECT_EQ(subtitles, 0);
    fresh.preferences.words[0] = 40;
    ASSERT_TRUE(fresh.preferences.Save());
    auto bytes = ReadBytes("aPre.ini");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "40 0 0 0 0");
}

}  // namespace

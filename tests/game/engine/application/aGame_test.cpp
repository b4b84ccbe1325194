/*
 * Checks how aGame turns a resource request into a file name, and how its small save block is
 * written and read. The naming tests set up an active configuration with different drives for root
 * and disc, then register two spaces whose directories are "03" and "GL". Each name is put
 * together from those paths, the directory of the space, the resource folder and the extension, so
 * a wrong choice shows in the text. The save test needs no configuration, only a temporary folder
 * for its files.
 */
#include "game/engine/application/aGame.h"

#include <gtest/gtest.h>

#include <string>

#include "game/engine/application/aConfig.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/base/base_fixture.h"

namespace {

// A space whose name tables hold one entry each.
class NamedZone : public aZone {
public:
    // Index 4 is the one that finds a name; any other gives an empty text, not null. Each table
    // has a different word, so a lookup in the wrong table would show in the result.
    const char* GetImageName(int index) override { return index == 4 ? "door" : ""; }
    const char* GetAniName(int index) override { return index == 4 ? "fire" : ""; }
    const char* Get3DName(int index) override { return index == 4 ? "table.a3m" : ""; }
    const char* GetSoundName(int index) override { return index == 4 ? "rain" : ""; }
};

class aGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.rootPath.SetString("G:\\GAME\\");
        config.discPath.SetString("E:\\");
        // GetName is not handed a configuration, so its paths come from the active one, which must
        // be set before names are asked for.
        aConfig::SetActive(&config);
        ASSERT_EQ(game.Init(), 1);
        AddZone(3, "03");
        AddZone(21, "GL");
    }
    // The configuration is a member of the fixture and dies with it, so the active pointer has to
    // be cleared first.
    void TearDown() override { aConfig::SetActive(nullptr); }
    // A failed ASSERT returns from this helper only; SetUp goes on, but the test is still marked
    // as failed.
    void AddZone(int id, const char* dir) {
        auto* z = new NamedZone;
        ASSERT_TRUE(z->Init(id, "Space", dir, 101, 1));
        game.GetZoneHandler()->zones.Add(z);
    }
    // Declared before the game so that it is destroyed after it.
    aConfig config;
    aGame game;
};

TEST_F(aGameTest, NamesOfResources) {
    // The name wins when it is given; an empty one is looked up in the space by index, so 4 with
    // "" gives "door". Kind 1 uses the disc path, kinds 3 and 4 replace the directory of the space
    // with CURSOR and LSTICON. Source 102 leaves out root and space directory, and frame 7 is
    // padded to "0007".
    struct Case {
        int index;
        const char* name;
        int zone, kind, loadFrom, resource, naming, imageType, frame;
        const char* expected;
    } cases[] = {
        {0, "door", 3, 2, 101, 3, 1, 2, 0, "G:\\GAME\\DATA\\03\\IMAGE\\door.tga"},
        {4, "", 3, 2, 101, 3, 1, 2, 0, "G:\\GAME\\DATA\\03\\IMAGE\\door.tga"},
        {0, "door", 3, 1, 101, 3, 1, 7, 0, "E:\\DATA\\03\\IMAGE\\door.eki"},
        {0, "door", 3, 2, 101, 3, 1, 0, 0, "G:\\GAME\\DATA\\03\\IMAGE\\door"},
        {0, "door", 3, 2, 101, 3, 0, 1, 0, "door.bmp"},
        {0, "door", 3, 2, 102, 3, 1, 2, 0, "\\IMAGE\\door.tga"},
        {0, "door", 3, 2, 102, 3, 0, 2, 0, "\\IMAGE\\door.tga"},
        {0, "arrow", 3, 3, 101, 3, 1, 2, 0, "G:\\GAME\\DATA\\CURSOR\\IMAGE\\arrow.tga"},
        {0, "arrow", 3, 3, 102, 3, 1, 2, 0, "\\CURSOR\\IMAGE\\arrow.tga"},
        {0, "key", 3, 4, 102, 3, 1, 6, 0, "\\LSTICON\\IMAGE\\key.tgc"},
        {0, "fire", 3, 2, 102, 4, 1, 2, 7, "\\ANI\\fire\\fire.0007.tga"},
        {4, "", 3, 2, 101, 4, 1, 2, 12, "G:\\GAME\\DATA\\03\\ANI\\fire\\fire.0012.tga"},
        {0, "fire", 3, 2, 101, 4, 2, 2, 7, "fire"},
        {0, "fire", 3, 4, 102, 4, 1, 2, 123, "\\LSTICON\\ANI\\fire\\fire.0123.tga"},
        {4, "", 3, 2, 101, 5, 1, 0, 0, "G:\\GAME\\DATA\\03\\THREED\\MOD\\table.a3m"},
        {0, "walk.a3a", 21, 2, 101, 8, 1, 0, 0, "G:\\GAME\\DATA\\GL\\THREED\\ANI\\walk.a3a"},
        {0, "rock.bsp", 3, 2, 101, 7, 1, 0, 0, "G:\\GAME\\DATA\\COLLISION\\rock.bsp"},
        {0, "rock.bsp", 3, 1, 101, 7, 1, 0, 0, "E:\\DATA\\COLLISION\\rock.bsp"},
        {0, "rock.bsp", 3, 1, 101, 7, 0, 0, 0, "rock.bsp"},
        {0, "", 3, 2, 101, 18, 1, 0, 0, "G:\\GAME\\DATA\\03\\PLA\\"},
        {0, "face", 3, 2, 101, 18, 1, 2, 0, "G:\\GAME\\DATA\\03\\PLA\\face.tga"},
        {0, "l01.dia", 3, 2, 101, 100, 1, 0, 0, "G:\\GAME\\DATA\\03\\DIA\\ENG\\l01.dia"},
        {0, "v01", 3, 1, 101, 101, 1, 0, 0, "E:\\DATA\\03\\SOUND\\ENG\\v01"},
        {4, "", 3, 2, 101, 102, 1, 0, 0, "G:\\GAME\\DATA\\03\\SOUND\\rain"},
        {0, "rain", 3, 2, 102, 102, 1, 0, 0, "SOUND\\rain"},
        // Refused: null-like, index 0 without a name, unregistered zone, unknown resource.
        {0, "", 3, 2, 101, 3, 1, 2, 0, ""},
        {4, "", 9, 2, 101, 3, 1, 2, 0, ""},
        {0, "door", 9, 2, 101, 3, 1, 2, 0, ""},
        {0, "door", 3, 2, 101, 6, 1, 2, 0, ""},
        {0, "door", 3, 2, 77, 3, 1, 2, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game.GetName(c.index, c.name, c.zone, c.kind, c.loadFrom, c.resource, c.naming, c.imageType, c.frame),
                  c.expected)
            << c.name << " resource " << c.resource << " kind " << c.kind;
    }
    // A null name falls back to the table just as an empty one does, and index 1 has no entry
    // there.
    EXPECT_EQ(game.GetName(1, nullptr, 3, 2, 101, 3, 1, 2, 0), "");
    // Each result is its own text: a second call does not change the first.
    std::string first = game.GetName(0, "a", 3, 2, 101, 102, 1, 0, 0);
    std::string second = game.GetName(0, "b", 3, 2, 101, 102, 1, 0, 0);
    EXPECT_EQ(first, "G:\\GAME\\DATA\\03\\SOUND\\a");
    EXPECT_EQ(second, "G:\\GAME\\DATA\\03\\SOUND\\b");
}

TEST_F(aGameTest, DirectoriesAndImageTypes) {
    // The position in the array is the type code. Codes 0 and 9, like -1 below, give an empty
    // extension.
    const char* ext[] = {"", "bmp", "tga", "vx3", "vx2", "bma", "tgc", "eki", "ekc", ""};
    for (int code = 0; code <= 9; ++code) EXPECT_STREQ(aGame::GetImageTypeExtension(code), ext[code]) << code;
    EXPECT_STREQ(aGame::GetImageTypeExtension(-1), "");
    EXPECT_EQ(game.GetDirectory(1, 101), "E:\\DATA\\");
    EXPECT_EQ(game.GetDirectory(4, 101), "G:\\GAME\\DATA\\");
    EXPECT_EQ(game.GetDirectory(2, 102), "");
    // An unknown source gives an empty text instead of a partial path.
    EXPECT_EQ(game.GetDirectory(2, 5), "");
    EXPECT_EQ(game.GetZoneDirectory(3, 3, 101), "G:\\GAME\\DATA\\CURSOR\\");
    // Space 99 is not registered, but kind 4 has a fixed directory and does not need the space.
    EXPECT_EQ(game.GetZoneDirectory(99, 4, 101), "G:\\GAME\\DATA\\LSTICON\\");
    EXPECT_EQ(game.GetZoneDirectory(21, 1, 101), "E:\\DATA\\GL\\");
    EXPECT_EQ(game.GetZoneDirectory(3, 2, 102), "");
    EXPECT_EQ(game.GetZoneDirectory(3, 7, 101), "");
}

class aGameSave : public TempGameFolder {};

TEST_F(aGameSave, SaveBlockRoundTrip) {
    aGame game;
    ASSERT_EQ(game.Init(), 1);
    game.actionIconOwner = 5013;
    game.actionIconType = -2;
    aFileIo out;
    ASSERT_TRUE(out.Open("g.sav", GENERIC_WRITE));
    // Mode 2 writes the block and mode 1, used further down, reads it.
    ASSERT_TRUE(game.LoadSave(&out, 2, 0));
    out.Close();
    auto bytes = ReadBytes("g.sav");
    ASSERT_EQ(bytes.size(), 16u);
    // The last 8 of the 16 bytes are the two words, low byte first: 5013 is 0x1395 and gives 95 13
    // 00 00, and -2 gives FE FF FF FF.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()),
              (std::vector<uint8_t>{0x95, 0x13, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    // Truncated save: a clear failure, the words keep their values.
    bytes.resize(12);
    WriteBytes("cut.sav", bytes);
    aGame loaded;
    ASSERT_EQ(loaded.Init(), 1);
    aFileIo in;
    ASSERT_TRUE(in.Open("cut.sav", GENERIC_READ));
    // Twelve bytes still contain the whole owner word and lack only the type. The owner must stay
    // 0 all the same, because a block is taken over completely or not at all.
    EXPECT_FALSE(loaded.LoadSave(&in, 1, 0));
    EXPECT_EQ(loaded.actionIconOwner, 0);
    in.Close();
}

}  // namespace

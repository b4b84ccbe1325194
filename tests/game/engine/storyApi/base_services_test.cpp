// Base services of the story interface: multi-language texts, object names from a language
// file, the disc check, the rebuild of the locations' visibility caches.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aLanguage.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/autoCamera.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/storyApi/asaBase.h"

namespace {

using asaBase::FindMultiLanMessage;

// Each block is a key line followed by its language lines, and each stands for one edge case. Line
// ends are mixed on purpose, CR LF in the first block and LF in the others. The last line is 266
// characters long without its line end.
const std::string kAmes =
    "TITLE\r\n"
    "ENG#Title#The game\r\n"
    "GER#Titel#Das Spiel\r\n"
    "DISC\n"
    "FRA#x#y\n"
    "ENG#Insert disc#Disc %d of %s 100%\n"
    "THREE\n"
    "ENG#skip#Between#After\n"
    "ONEHASH\n"
    "ENG#only one\n"
    "SHORT\n"
    "EN\n"
    "ENG#never#reached\n"
    "NOENG\n"
    "GER#a#b\n"
    "FRA#a#b\n"
    "LONG\n" +
    std::string("ENG#") + std::string(260, 'x') + "#y\n";

// The result separates two kinds of miss: a key that is absent gives 1, a key that is present but
// has no usable line for the language gives 0. The texts are empty in both cases, so a result of 1
// does not promise a text.
TEST(MultiLanMessage, LookUpTable) {
    struct Case {
        const char* key;
        const char* language;
        int result;
        const char* first;
        const char* second;
    };
    // With three fields the last two count, so "skip" is dropped. A line with one field is no
    // match. Under SHORT the two-letter line "EN" ends the search, and the well-formed line after
    // it is not read.
    const Case cases[] = {
        {"TITLE", "ENG", 1, "Title", "The game"},  // CR LF stripped
        {"TITLE", "GER", 1, "Titel", "Das Spiel"},
        {"TITLE", "eng", 0, "", ""},  // the language is compared with case
        {"DISC", "ENG", 1, "Insert disc", "Disc %d of %s 100%"},
        {"THREE", "ENG", 1, "Between", "After"},
        {"ONEHASH", "ENG", 0, "", ""},
        {"SHORT", "ENG", 0, "", ""},
        {"NOENG", "ENG", 0, "", ""},
        {"LONG", "ENG", 0, "", ""},
        {"MISSING", "ENG", 1, "", ""},  // a key the file lacks: 1 and empty texts
        {"Title", "ENG", 1, "", ""},    // keys are compared exactly
    };
    for (const Case& c : cases) {
        const auto m = FindMultiLanMessage(kAmes.data(), kAmes.size(), c.key, c.language);
        EXPECT_EQ(m.result, c.result) << c.key << " " << c.language;
        EXPECT_EQ(m.first, c.first) << c.key << " " << c.language;
        EXPECT_EQ(m.second, c.second) << c.key << " " << c.language;
    }
}

// The text is not used as a printf format: each %d is replaced by the number, and %s, %n, %x and a
// lone percent sign stay as they are. With -7, "%d-%d" becomes "-7--7".
TEST(MultiLanMessage, OnlyPercentDIsReplaced) {
    EXPECT_EQ(asaBase::FormatNumber("Disc %d of %s 100%", 2), "Disc 2 of %s 100%");
    EXPECT_EQ(asaBase::FormatNumber("%d-%d %n %x", -7), "-7--7 %n %x");
    EXPECT_EQ(asaBase::FormatNumber("plain", 3), "plain");
}

// A record is an id line and seven lines after it. In the second record the languages stand in
// another order and the stray "x" takes the place of the HOL line, so the count still comes to
// seven. The third has an ENG line without fields and yields no name, leaving two.
TEST(ObjectNamesFile, RecordsOfSevenLanguageLines) {
    const std::string text =
        "5001\nENG#Hero#x\nFRA#Heros#x\nGER#Held#x\nITA#a#b\nSPA#a#b\nHOL#a#b\nSWE#a#b\n"
        "\n"
        "5002\nFRA#Clef#x\nENG#Key#x\nx\nGER#Schl#x\nITA#a#b\nSPA#a#b\nSWE#a#b\n"
        "5003\nENG no fields\nFRA#a#b\nGER#a#b\nITA#a#b\nSPA#a#b\nHOL#a#b\nSWE#a#b\n";
    const auto names = asaBase::ReadObjectNames(text.data(), text.size(), "ENG");
    // A shorter list has to stop the test here, before the elements are read by index.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], (std::pair<int, std::string>{5001, "Hero"}));
    EXPECT_EQ(names[1], (std::pair<int, std::string>{5002, "Key"}));
    EXPECT_TRUE(asaBase::ReadObjectNames("junk\n", 5, "ENG").empty());
}

class BaseServicesTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        app->GetLanguageHandler()->AddLanguage(1, "ENG", "ENG", 1);
        app->GetLanguageHandler()->AddLanguage(3, "GER", "GER", 1);
        // The language is chosen in lower case although the text look-up compares with case. The
        // tests below still find the "GER#" lines, so the handler has to supply the registered
        // spelling.
        app->GetLanguageHandler()->SetActLanguage("ger");
    }
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

// GetMultiLanMes stores its two fields and MultiLanText reads them back, 0 for the first and 1 for
// the second, so the texts belong to the latest call.
TEST_F(BaseServicesTest, GetMultiLanMesReadsTheRootFileForTheActiveLanguage) {
    aGame* game = app->GetGame();
    EXPECT_EQ(game->GetMultiLanMes("TITLE"), 0);  // no file yet
    EXPECT_EQ(asaBase::MultiLanText(0), "");
    // The file is written after a failed call and is then found, so an earlier failure must not be
    // remembered.
    Write("ames.ini", "COUNT\nGER#Seite %d#%d von 9 %s\nTITLE\nGER#Titel#Spiel\n");
    EXPECT_EQ(game->GetMultiLanMes("TITLE"), 1);
    EXPECT_EQ(asaBase::MultiLanText(0), "Titel");
    EXPECT_EQ(asaBase::MultiLanText(1), "Spiel");
    EXPECT_EQ(game->GetMultiLanMes("COUNT", 4), 1);
    EXPECT_EQ(asaBase::MultiLanText(0), "Seite %d");  // only the second field is formatted
    EXPECT_EQ(asaBase::MultiLanText(1), "4 von 9 %s");
    // The absent key also clears the texts; "4 von 9 %s" from the call before must not remain.
    EXPECT_EQ(game->GetMultiLanMes("ABSENT", 4), 1);
    EXPECT_EQ(asaBase::MultiLanText(1), "");
}

// The chapter is on disc 2, the last argument of Init, and the check compares this with the number
// in cd.ini. The file is rewritten between the calls, so it has to be read afresh each time. Text
// without a number fails the check.
TEST_F(BaseServicesTest, DiscCheckOnAndOff) {
    auto* chapter = new RecordingChapter;
    chapter->Init(3, "chapter", 2);
    app->GetZoneHandler()->chapters.Add(chapter);
    aGame* game = app->GetGame();
    app->config.checkCd = 0;
    EXPECT_TRUE(game->CheckEpizodeCD(3));  // off: no cd.ini needed
    app->config.checkCd = 1;
    app->config.discPath.SetString("");
    EXPECT_FALSE(game->CheckEpizodeCD(3));  // on, no file
    std::filesystem::create_directories(dir_ / "DATA");
    Write("DATA/cd.ini", "2\n");
    EXPECT_TRUE(game->CheckEpizodeCD(3));
    Write("DATA/cd.ini", "1\n");
    EXPECT_FALSE(game->CheckEpizodeCD(3));
    Write("DATA/cd.ini", "no number");
    EXPECT_FALSE(game->CheckEpizodeCD(3));
}

class LocationCacheTest : public BaseServicesTest {
protected:
    // A 64 x 48 picture with depth in the ".eki" layout of the zones' image folder "ZZ".
    void DepthPicture(const std::string& name) {
        // The file is a 48-byte header, then four bytes per pixel (12288), then two depth bytes
        // per pixel (6144), 18480 bytes in all.
        constexpr uint32_t w = 64, h = 48;
        std::vector<uint8_t> b(48, 0);
        std::memcpy(b.data(), "EKI3", 4);
        // Writes a 32-bit value with the lowest byte first, whatever the byte order of the
        // machine.
        auto put = [&](size_t at, uint32_t v) {
            for (int k = 0; k < 4; ++k) b[at + size_t(k)] = uint8_t(v >> (8 * k));
        };
        put(28, w), put(32, h), put(36, 1);
        const float zNear = 1.0f, zFar = 400.0f;
        std::memcpy(&b[40], &zNear, 4);
        std::memcpy(&b[44], &zFar, 4);
        b.resize(b.size() + w * h * 4, 0x40);
        // Every pixel gets the same depth, 0x8000 with the low byte first.
        for (uint32_t i = 0; i < w * h; ++i) b.insert(b.end(), {0x00, 0x80});
        std::filesystem::create_directories(dir_ / "DATA/ZZ/IMAGE");
        WriteBytes("DATA/ZZ/IMAGE/" + name + ".eki", b);
    }
    // A puzzle location of the active space, with a background of that name when one is given.
    void Location(int id, const char* background) {
        // The location goes to the active space, so the caller selects that with SetZone first. A
        // failing ASSERT leaves only this helper, not the test that called it.
        aLocationHandler* lh = app->GetLocationHandler();
        ASSERT_EQ(lh->AddLocation(id, kLocationMain, 0, 0, 800, 600, 1, 1), 1) << aErr::LastText();
        if (!background) return;
        ASSERT_EQ(lh->SetBgr(id, 0, background, 8), 1);
        // The background object is there only after SetBgr, so the type is set last.
        lh->GetLocationPtr(id)->GetBgr()->imageType = 7;  // ".eki"
    }
    // The cache folder "data\\Cache" is the game folder's "DATA/Cache" (names match without case).
    bool Cached(const char* name) {
        return std::filesystem::exists(dir_ / "DATA/Cache" / (std::string(name) + ".vis"));
    }
    // The result points into the handler's own entries and is null when no camera has that name.
    const autoCameraEntry* Camera(const std::string& name) {
        for (const autoCameraEntry& e : app->GetCameraHandler()->entries)
            if (e.name == name) return &e;
        return nullptr;
    }
};

// The rebuild goes through the locations of the active chapter's spaces, writes a cache for each
// one with a readable background picture and attaches it to the camera of the same name. The
// set-up gives it one location of each sort.
TEST_F(LocationCacheTest, TheChaptersLocationsGetTheirCachesAndTheCamerasNamedLikeTheirBackgrounds) {
    aGame* game = app->GetGame();
    EXPECT_EQ(game->ClearLocationCache(), 0) << "no chapter";
    EXPECT_STREQ(aErr::LastText(), "aStoryApi::ClearLocationCache -> Can not Clear Cache ep == NULL");

    auto* chapter = new RecordingChapter;
    chapter->Init(1, "chapter", 1);
    aZoneHandler* zh = app->GetZoneHandler();
    zh->chapters.Add(chapter);
    // "tower" and "yard" get pictures too, so the lack of a cache for them cannot come from a
    // missing file.
    for (const char* name : {"hall", "cellar", "tower", "yard"}) DepthPicture(name);
    // Spaces 3 and 4 are the chapter's, space 5 is not.
    for (int space : {3, 4, 5}) {
        AddZone(space, 0, true);
        if (space != 5) chapter->AddZone(zh->GetZonePtr(space));
    }
    // Adding the zones moved the active space on to 5, so each group of locations is preceded by
    // its own SetZone.
    zh->SetZone(3);
    Location(30100, "hall");
    Location(30101, nullptr);
    Location(30102, "missing");  // no picture: no cache
    zh->SetZone(4);
    Location(40100, "cellar");
    zh->SetZone(5);
    Location(50100, "tower");
    ASSERT_TRUE(zh->SetEpizode(1));
    std::string cameras;
    for (const char* name : {"hall", "cellar", "tower", "yard"})
        cameras += std::string("CAMERA ") + name + "\nASPECT 1.333\nNEARCLIP 1\nFARCLIP 1000\nHEIGHTANGLE 60\nMATRIX\n"
                   "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\nEND_CAMERA " + name + "\n";
    autoCamera* cams = app->GetCameraHandler();
    // The cameras have to exist before a cache can be attached to one of them by name.
    cams->ParseCameras(cameras.data(), cameras.size());
    cams->AttachVisibility("yard.eki", 99);  // released by the rebuild
    // A location outside the chapter is made active, so the check at the end also shows that the
    // rebuild deactivates it.
    app->GetLocationHandler()->SetActive(50100, 0);

    // The result is 1 even though location 30101 has no background and the picture of 30102 is
    // missing; such locations are passed over.
    EXPECT_EQ(game->ClearLocationCache(), 1);
    EXPECT_TRUE(Cached("hall"));
    EXPECT_TRUE(Cached("cellar"));
    EXPECT_FALSE(Cached("tower")) << "not a location of the chapter";
    EXPECT_FALSE(Cached("missing"));
    struct Case {
        const char* camera;
        int location;  // 0: no cache
    } cases[] = {{"hall", 30100}, {"cellar", 40100}, {"tower", 0}, {"yard", 0}};
    for (const Case& c : cases) {
        const autoCameraEntry* e = Camera(c.camera);
        ASSERT_NE(e, nullptr) << c.camera;
        // One comparison serves both sorts of row: "hall" with 30100 must have a cache attached,
        // "tower" with 0 must have none. "yard" had one before the rebuild, so its row shows the
        // release.
        EXPECT_EQ(e->visibility != nullptr, c.location != 0) << c.camera;
        if (c.location) {
            // The camera entry and its cache each carry the location id, and the two must agree.
            EXPECT_EQ(e->locationId, c.location) << c.camera;
            EXPECT_EQ(e->visibility->locationId, c.location) << c.camera;
        }
    }
    // The last location handled is the only active one.
    aLocationHandler* lh = app->GetLocationHandler();
    // Space 4 was added to the chapter after space 3, so its location 40100 is handled last. The
    // count is asserted first because the next line reads index 0.
    ASSERT_EQ(lh->GetActiveCount(), 1);
    EXPECT_EQ(lh->GetActiveByIndex(0)->id, 40100);
}

}  // namespace

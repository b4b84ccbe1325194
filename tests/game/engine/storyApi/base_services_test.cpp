// Base services of the story interface: multi-language texts, object names from a language
// file, the disc check.
#include <gtest/gtest.h>

#include <string>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aLanguage.h"
#include "game/engine/storyApi/asaBase.h"

namespace {

using asaBase::FindMultiLanMessage;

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

TEST(MultiLanMessage, LookUpTable) {
    struct Case {
        const char* key;
        const char* language;
        int result;
        const char* first;
        const char* second;
    };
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

TEST(MultiLanMessage, OnlyPercentDIsReplaced) {
    EXPECT_EQ(asaBase::FormatNumber("Disc %d of %s 100%", 2), "Disc 2 of %s 100%");
    EXPECT_EQ(asaBase::FormatNumber("%d-%d %n %x", -7), "-7--7 %n %x");
    EXPECT_EQ(asaBase::FormatNumber("plain", 3), "plain");
}

TEST(ObjectNamesFile, RecordsOfSevenLanguageLines) {
    const std::string text =
        "5001\nENG#Hero#x\nFRA#Heros#x\nGER#Held#x\nITA#a#b\nSPA#a#b\nHOL#a#b\nSWE#a#b\n"
        "\n"
        "5002\nFRA#Clef#x\nENG#Key#x\nx\nGER#Schl#x\nITA#a#b\nSPA#a#b\nSWE#a#b\n"
        "5003\nENG no fields\nFRA#a#b\nGER#a#b\nITA#a#b\nSPA#a#b\nHOL#a#b\nSWE#a#b\n";
    const auto names = asaBase::ReadObjectNames(text.data(), text.size(), "ENG");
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
        app->GetLanguageHandler()->SetActLanguage("ger");
    }
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(BaseServicesTest, GetMultiLanMesReadsTheRootFileForTheActiveLanguage) {
    aGame* game = app->GetGame();
    EXPECT_EQ(game->GetMultiLanMes("TITLE"), 0);  // no file yet
    EXPECT_EQ(asaBase::MultiLanText(0), "");
    Write("ames.ini", "COUNT\nGER#Seite %d#%d von 9 %s\nTITLE\nGER#Titel#Spiel\n");
    EXPECT_EQ(game->GetMultiLanMes("TITLE"), 1);
    EXPECT_EQ(asaBase::MultiLanText(0), "Titel");
    EXPECT_EQ(asaBase::MultiLanText(1), "Spiel");
    EXPECT_EQ(game->GetMultiLanMes("COUNT", 4), 1);
    EXPECT_EQ(asaBase::MultiLanText(0), "Seite %d");  // only the second field is formatted
    EXPECT_EQ(asaBase::MultiLanText(1), "4 von 9 %s");
    EXPECT_EQ(game->GetMultiLanMes("ABSENT", 4), 1);
    EXPECT_EQ(asaBase::MultiLanText(1), "");
}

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

}  // namespace

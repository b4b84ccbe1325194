// The game menu played headless on the game's own handlers in a complete generated game folder:
// the first chapter runs, the menu opens and its rows are taken with the keys a player uses (Down
// and Enter), and each row does what it says: a save slot writes the whole game, a load slot
// brings back the state saved there, the preference rows switch the preference they name and
// keep it in the preferences file, and the last row closes the window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/engine/application/aApplication.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "platform/win/window.h"
#include "play_fixture.h"

namespace {

constexpr int kGameMenu = 1000, kChoiceHolder = 5014;
constexpr int kDown = 40, kEnter = 13;
constexpr int kStoryByte = 1;  // a story variable of the global space

class GameMenuPlayTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(app->GetGame()->GamePrepare(), 1);
        ASSERT_TRUE(story.SetEpizode(1, 0));
        Frames(3);
        ASSERT_EQ(ActiveView(), 10101);
        aObject* holder = Objects()->GetObjectPtr(kChoiceHolder);
        ASSERT_NE(holder, nullptr);
        menu = static_cast<aVisualObjectSeduction*>(holder->GetPresentation(0)->GetVisual(0));
        ASSERT_EQ(menu->GetType(), kVisualChoiceSequence);
    }
    std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A key pressed as the window raises it, with what it queues dispatched.
    void Key(int vk) {
        Send(aEvent(kInputKey, 400, 300, vk, 0, 2));
        Frames(2);
    }
    void Open() {
        story.SedSta(kGameMenu);
        Frames(2);
        ASSERT_EQ(menu->GetActive(), kGameMenu);
    }
    // Goes down to the row whose text begins with `text` and takes it with Enter.
    void Take(const std::string& text) {
        const aSeductionNode* node = menu->CurrentNode();
        ASSERT_NE(node, nullptr);
        int row = -1;
        for (int r = 0; r < menu->totalRows && row < 0; ++r)
            if (node->choices[size_t(menu->rowTable[size_t(r)])].text.rfind(text, 0) == 0) row = r;
        ASSERT_GE(row, 0) << "no row " << text;
        for (int steps = 0; menu->highlight != row && steps < menu->totalRows; ++steps) Key(kDown);
        ASSERT_EQ(menu->highlight, row);
        Key(kEnter);
    }
    // The rows the menu offers now, by the beginning of their texts.
    bool Offers(const std::string& text) {
        const aSeductionNode* node = menu->GetActive() ? menu->CurrentNode() : nullptr;
        for (int r = 0; node && r < menu->totalRows; ++r)
            if (node->choices[size_t(menu->rowTable[size_t(r)])].text.rfind(text, 0) == 0) return true;
        return false;
    }
    std::filesystem::path Slot(int n) { return dir_ / "DATA" / "SAVE" / ("save" + std::to_string(n) + ".vsv"); }
    // Besides what the chapter's set-up refuses by design, the generic menu's note that it has
    // nothing to save, and the texts given.
    void ExpectNoOtherReports(std::vector<std::string> allowed = {}) {
        for (const std::string& r : ChapterOneRefusals()) allowed.push_back(r);
        allowed.push_back("aVisualObjectGenMen::LoadSave -> Should nort be here");
        ExpectCleanRun(allowed);
    }

    aVisualObjectSeduction* menu = nullptr;
};

TEST_F(GameMenuPlayTest, ASaveSlotKeepsTheGameAndItsLoadSlotBringsItBack) {
    ASSERT_EQ(Byte(kStoryByte), 0);
    Open();
    Take("Save game");
    Take("Slot 2");
    EXPECT_EQ(menu->GetActive(), 0) << "the menu closes";
    const std::string saved = Read(Slot(2));
    ASSERT_GT(saved.size(), 24u) << "slot 2 holds the game";
    EXPECT_EQ(saved.substr(0, 6), "TavSav");
    EXPECT_EQ(saved[20], 1) << "in chapter 1";

    // The game goes on and changes; then slot 2 is loaded.
    Vars()->VarSetByte(kStoryByte, 7);
    Show(10102);
    Frames(2);
    Open();
    Take("Load game");
    Take("Slot 2");
    Frames(3);
    EXPECT_EQ(menu->GetActive(), 0);
    EXPECT_EQ(Byte(kStoryByte), 0) << "the story's state of the save";
    EXPECT_EQ(ActiveView(), 10101) << "the location of the save";
    EXPECT_EQ(app->GetZoneHandler()->activeEpizodeId, 1);
    ExpectNoOtherReports();
}

TEST_F(GameMenuPlayTest, ALoadSlotWithoutASaveLeavesTheGameAsItIsAndOpensTheMenuAgain) {
    Vars()->VarSetByte(kStoryByte, 7);
    Open();
    Take("Load game");
    Take("Slot 4");
    EXPECT_EQ(menu->GetActive(), kGameMenu) << "the menu is open again";
    EXPECT_EQ(Byte(kStoryByte), 7);
    EXPECT_EQ(ActiveView(), 10101);
    EXPECT_FALSE(std::filesystem::exists(Slot(4)));
    ExpectNoOtherReports({"save4.vsv", "save4.vsv (it is missing)"});
}

TEST_F(GameMenuPlayTest, ThePreferenceRowsSwitchWhatTheyNameAndKeepItInThePreferencesFile) {
    // The kit's preferences: subtitles on, the character option off.
    const int* words = app->GetConfig().preferences.words;
    ASSERT_EQ(words[2], 1);
    ASSERT_EQ(words[3], 0);
    struct Case {
        const char* row;
        int subtitles, option;
        const char* shown;  // the row offered afterwards
        const char* file;
    };
    const Case cases[] = {
        {"Subtitles: on", 0, 0, "Subtitles: off", "100 100 0 0 0"},
        {"Character option: off", 0, 1, "Character option: on", "100 100 0 1 0"},
        {"Subtitles: off", 1, 1, "Subtitles: on", "100 100 1 1 0"},
        {"Character option: on", 1, 0, "Character option: off", "100 100 1 0 0"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(Offers(c.row));
        Take(c.row);
        EXPECT_EQ(words[2], c.subtitles);
        EXPECT_EQ(words[3], c.option);
        EXPECT_EQ(Read(dir_ / "aPre.ini"), c.file);
        EXPECT_EQ(menu->GetActive(), kGameMenu) << "the menu shows the switch";
        EXPECT_TRUE(Offers(c.shown));
        EXPECT_FALSE(Offers(c.row));
    }
    ExpectNoOtherReports();
}

TEST_F(GameMenuPlayTest, TheLastRowClosesTheWindowAsThePlayerDoes) {
    Open();
    Take("Quit");
    ASSERT_TRUE(Offers("Quit the game"));
    while (menu->highlight != 1) Key(kDown);
    // Enter, then the dispatches that follow, without taking the window's messages.
    Send(aEvent(kInputKey, 400, 300, kEnter, 0, 2));
    MSG m;
    bool closing = false;
    for (int i = 0; i < 3 && !closing; ++i) {
        Events()->DispatchLoop();
        closing = PeekMessageA(&m, EngineGetWindow(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE);
    }
    EXPECT_TRUE(closing) << "the window is asked to close";
    EXPECT_EQ(menu->GetActive(), 0);
}

}  // namespace

// The kit's choice-sequence files read back through the game's readers and played on the
// game's choice-sequence visual: the menu ring opens, shows its rows and does what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/application/aSaveGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/visualObject/aSeductionData.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "game/engine/visualObject/aVisualObjectText.h"
#include "game/script/aGameDef.h"
#include "kit.h"

namespace {

// About the width of the choice font: the kit's texts must stay single rows.
int EightPerChar(std::string_view text) { return int(text.size()) * 8; }

// The kit is written once, with the inventory objects of the global space.
class GameKitSequences : public SpineTest {
protected:
    static void SetUpTestSuite() {
        std::random_device rd;
        kitRoot = std::filesystem::temp_directory_path() / ("bw-kit-seq-" + std::to_string(rd()) + std::to_string(rd()));
        kit::Manifest m;
        for (int id = 5037; id <= 5178; ++id) {
            char icon[16];
            std::snprintf(icon, sizeof icon, "OBJ_%03d", id - 5000);
            m.entries.push_back({"icon", "GL", icon, 2, 0});
        }
        // A story sequence whose two rows raise user codes (the harbour's final talk).
        m.entries.push_back({"sequence", "11", "110005"});
        m.entries.push_back({"choice", "11", "11040199", 2, 3});
        m.entries.push_back({"choice", "11", "11040299", 2, 3});
        std::string error;
        written = kit::WriteFolder(kitRoot, m, false, &error);
        if (!written) ADD_FAILURE() << error;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(kitRoot, ec);
    }
    void SetUp() override {
        ASSERT_TRUE(written);
        SpineTest::SetUp();
        AddZone(21, 0, true);
        // The game reads them from its own folder.
        for (const char* f : {"MCDcfg.ini", "MCD0.ini", "MCD1.ini", "MCD2.ini", "MCD3.ini"})
            std::filesystem::copy_file(kitRoot / f, dir_ / f);
        ASSERT_TRUE(aSeductionFiles::ReadFiles("", display, sequences, EightPerChar));
        ASSERT_EQ(sed.InitFrom(display, sequences, 21, 2, 101, 65555), 1);
        sed.Hide();
        objects = app->GetObjectHandler();
        game = app->GetGame();
        ASSERT_TRUE(AddBagHolder());
        Events()->Reset();
    }
    // The texts of the rows on screen, top down.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        const aSeductionNode* node = sed.CurrentNode();
        for (int r = 0; node && r < sed.totalRows && r < sed.visibleRows; ++r) {
            const int c = sed.rowTable[size_t(r)];
            rows.push_back(node->choices[size_t(c)].text);
        }
        return rows;
    }
    // Takes the row whose text begins with `text`.
    void Take(const std::string& text) {
        const aSeductionNode* node = sed.CurrentNode();
        ASSERT_NE(node, nullptr);
        for (int r = 0; r < sed.totalRows; ++r)
            if (node->choices[size_t(sed.rowTable[size_t(r)])].text.rfind(text, 0) == 0) {
                sed.highlight = 0;
                while (sed.highlight != r) sed.HighlightDown();
                sed.KeyPress();
                return;
            }
        FAIL() << "no row " << text;
    }
    // The choice-sequence events queued, as {code, a, b, c}, taken off the queue.
    std::vector<std::vector<int>> Taken() {
        std::vector<std::vector<int>> out;
        aDynArray<aEvent>* q = Events()->queuePas;
        for (int i = 0; i < q->GetTop(); ++i)
            if (q->Get(i)->cause == kCauseChoiceSequence) out.push_back({q->Get(i)->p1, q->Get(i)->p2, q->Get(i)->p3, q->Get(i)->p4});
        q->DeleteAll();
        return out;
    }
    int NodeId() { return sed.CurrentNode() ? sed.CurrentNode()->nodeId : -1; }

    static inline std::filesystem::path kitRoot;
    static inline bool written = false;
    aSeductionDisplay display;
    std::vector<aSeductionObject> sequences;
    aVisualObjectSeduction sed;
    aObjectHandler* objects = nullptr;
    aGame* game = nullptr;
};

TEST_F(GameKitSequences, EveryNodeShowsInAModeWithRoomForItsChoicesAndTheBagFitsItsTable) {
    EXPECT_EQ(aSeductionFiles::CheckModes(display, sequences), 0);
    for (const int id : {kit::kGameMenuSequence, kit::kTelephoneSequence, kit::kBagSequence, kit::kTopicSequence})
        EXPECT_NE(sed.FindSequence(id), nullptr) << id;
    for (const aSeductionObject& s : sequences)
        for (const aSeductionNode& n : s.nodes) {
            if (n.modeId < 2) continue;
            const aSeductionMode* m = display.FindMode(n.modeId);
            ASSERT_NE(m, nullptr);
            EXPECT_LE(n.choices.size(), size_t(m->slotCount)) << s.id << " node " << n.nodeId;
            for (const aSeductionChoice& c : n.choices) EXPECT_LE(EightPerChar(c.text), 220) << c.text;
        }
    const aSeductionObject* bag = sed.FindSequence(kit::kBagSequence);
    EXPECT_LE(bag->nodes.size(), 10u) << "the inventory table's rows";
    size_t objectsListed = 0;
    for (const aSeductionNode& n : bag->nodes) {
        EXPECT_LE(n.choices.size(), 120u);
        if (n.nodeId > kit::kBagSequence) objectsListed += n.choices.size() - 1;
    }
    EXPECT_EQ(objectsListed, 142u) << "every inventory object once";
    // The menus' mode: its row, its arrows and the four tabs as areas 3 to 6.
    const aSeductionMode* menu = display.FindMode(kit::kMenuMode);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->rects.size(), 8u);
    int areas = 0;
    for (size_t i = 1; i < menu->rects.size(); ++i) areas += menu->rects[i].width > 0 && menu->rects[i].height > 0;
    EXPECT_EQ(areas, 6);
}

TEST_F(GameKitSequences, TheGameMenuListsItsRowsAndLeadsToTheSaveSlots) {
    app->scriptedScene = 1;  // saving allowed
    sed.Start(kit::kGameMenuSequence);
    ASSERT_EQ(sed.GetActive(), kit::kGameMenuSequence);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"< GAME MENU > ", "Save game ", "Load game ", "Character option: off ",
                                                "Subtitles: off ", "Quit "}));
    Take("Save game");
    EXPECT_EQ(NodeId(), kit::kSaveNode);
    // Back, then every slot the game saves to and loads from, in order.
    std::vector<std::string> slots{"Back "};
    for (int slot = 1; slot <= kSaveSlotCount; ++slot) slots.push_back("Slot " + std::to_string(slot) + " ");
    EXPECT_EQ(Rows(), slots);
    Taken();
    Take("Slot 3");
    EXPECT_EQ(Taken(), (std::vector<std::vector<int>>{{ASEDUCTIONEVENT_USER, kit::kSaveNode, 3, kit::kSaveCode}}));
    EXPECT_EQ(sed.GetActive(), 0);
    // The load slots close it as well, with their own code.
    sed.Start(kit::kGameMenuSequence);
    Take("Load game");
    EXPECT_EQ(NodeId(), kit::kLoadNode);
    EXPECT_EQ(Rows(), slots);
    Taken();
    Take("Slot 2");
    EXPECT_EQ(Taken(), (std::vector<std::vector<int>>{{ASEDUCTIONEVENT_USER, kit::kLoadNode, 2, kit::kLoadCode}}));
    EXPECT_EQ(sed.GetActive(), 0);
    // A preference row closes with its target, which names the preference and its state.
    sed.Start(kit::kGameMenuSequence);
    Taken();
    Take("Subtitles: off");
    EXPECT_EQ(Taken(), (std::vector<std::vector<int>>{{ASEDUCTIONEVENT_USER, kit::kGameMenuSequence, 100406, 2}}));
    // Escape closes it with the cancel code the global space answers.
    sed.Start(kit::kGameMenuSequence);
    Taken();
    aEvent escape(kInputKey, 0, 0, 27, 0, 2);
    EXPECT_EQ(sed.OnKeyPress(&escape), 1);
    EXPECT_EQ(Taken(), (std::vector<std::vector<int>>{{ASEDUCTIONEVENT_USER, kit::kGameMenuSequence, kit::kGameMenuSequence, 27}}));
    // Quit ends the sequence with a code of its own.
    sed.Start(kit::kGameMenuSequence);
    Take("Quit");
    Taken();
    Take("Quit the game");
    EXPECT_EQ(Taken(), (std::vector<std::vector<int>>{{ASEDUCTIONEVENT_USEROUT, kit::kQuitNode, kit::kQuitNode, kit::kQuitCode},
                                                      {ASEDUCTIONEVENT_END, kit::kGameMenuSequence, 0, 0}}));
}

TEST_F(GameKitSequences, NoTwoRowsOfANodeShareATargetSoTheHighlightMarksOneRow) {
    for (const aSeductionObject& s : sequences)
        for (const aSeductionNode& n : s.nodes) {
            std::set<int> targets;
            for (const aSeductionChoice& c : n.choices) EXPECT_TRUE(targets.insert(c.target).second) << s.id << " node " << n.nodeId << ": " << c.target;
        }
}

TEST_F(GameKitSequences, TheTabsAboveEveryMenuRaiseTheirAreas) {
    for (const int id : {kit::kGameMenuSequence, kit::kTelephoneSequence, kit::kTopicSequence}) {
        sed.Start(id);
        ASSERT_EQ(sed.GetActive(), id);
        EXPECT_FALSE(Rows().empty());
        Taken();
        for (int tab = 0; tab < 4; ++tab) {
            aEvent up(kInputLeftUp, display.panelX + 76 * tab + 30, display.panelY + 10);
            EXPECT_EQ(sed.OnMouseLeftUp(&up), 1);
            EXPECT_EQ(Taken(), (std::vector<std::vector<int>>{{ASEDUCTIONEVENT_USER, NodeId(), 3 + tab, 666}})) << id << " tab " << tab;
        }
        sed.Kill();
    }
}

TEST_F(GameKitSequences, TheBagOffersTheCategoriesAndObjectsItHolds) {
    objects->AddObject(5017, 0, "held", "held", 2);
    objects->GetObjectPtr(5017)->AddPresentation();
    objects->GetObjectPtr(5017)->AddVisualImage(0, 0, "OBJ_000A.tga", 4, 0, 0, 0, 0, -1);
    objects->AddObject(5037, 2, "OBJ_037", "OBJ_037", 2);
    objects->AddObject(5150, 2, "OBJ_150", "OBJ_150", 2);
    game->BagAdd(5037, 0);
    game->BagAdd(5150, 0);
    sed.Start(kit::kBagSequence);
    ASSERT_EQ(sed.GetActive(), kit::kBagSequence);
    EXPECT_EQ(NodeId(), kit::kBagSequence);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Objects 1 ", "Objects 6 "}));
    Take("Objects 6");
    EXPECT_EQ(NodeId(), kit::kBagSequence + 6);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Object 5150 "}));
    Taken();
    Take("Object 5150");
    EXPECT_EQ(game->BagGetObj(), 5150) << "the object taken from the bag is held";
    EXPECT_EQ(sed.GetActive(), 0);
}

// The icon the bag's list shows for an object (its slot's sixth picture) stands left of the
// object's row, no taller than the row, clear of the row's text: it stood at the list's top left,
// 64 pixels square, over the start of the labels of the rows about it.
TEST_F(GameKitSequences, AnObjectsIconInTheBagStandsBesideItsRowClearOfItsText) {
    std::vector<int> ids;
    for (int id = 5037; id < 5037 + 4; ++id) {
        char icon[16];
        std::snprintf(icon, sizeof icon, "OBJ_%03d", id - 5000);
        objects->AddObject(id, 2, icon, icon, 2);
        game->BagAdd(id, 0);
    }
    sed.Start(kit::kBagSequence);
    Take("Objects 1");
    ASSERT_EQ(Rows().size(), 4u);
    const aSeductionMode* mode = sed.CurrentMode();
    ASSERT_NE(mode, nullptr);
    ASSERT_FALSE(mode->rects.empty());
    // The kit's bag icons: a TGA's width and height stand at bytes 12 and 14.
    const std::string tga = [&] {
        std::ifstream in(kitRoot / "DATA" / "LSTICON" / "IMAGE" / "OBJ_037.tga", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ASSERT_GE(tga.size(), 18u);
    const int w = uint8_t(tga[12]) | uint8_t(tga[13]) << 8, h = uint8_t(tga[14]) | uint8_t(tga[15]) << 8;
    const aSeductionRect& row = mode->rects[0];
    for (int r = 0; r < 4; ++r) {
        const aSeductionSlot& slot = mode->slots[size_t(sed.rowTable[size_t(r)])];
        const int left = display.panelX + slot.images[5].x, top = display.panelY + slot.images[5].y;
        const int rowLeft = display.panelX + row.x + mode->dx * r, rowTop = display.panelY + row.y + mode->dy * r;
        EXPECT_LE(left + w, rowLeft) << "row " << r << ": the icon left of the row";
        EXPECT_GE(top, rowTop) << "row " << r;
        EXPECT_LE(top + h, rowTop + std::max(row.height, mode->dy)) << "row " << r << ": the icon within the row's height";
    }
    sed.Kill();
}

TEST_F(GameKitSequences, ATopicTheStoryAddsIsOfferedInTheTopics) {
    sed.Start(kit::kTopicSequence);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"< TOPICS > ", "No topics yet "}));
    sed.Kill();
    // What the story's topic operation switches for entry 3 of topic 2 ("WJ").
    sed.ChoiceSetIdActive(1, kit::kTopicSequence, 1400203);
    sed.ChoiceSetIdActive(1, kit::kTopicSequence, 1402);
    sed.ChoiceSetIdActive(0, kit::kTopicSequence, 14);
    sed.Start(kit::kTopicSequence);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"< TOPICS > ", "Topic WJ "}));
    Take("Topic WJ");
    EXPECT_EQ(NodeId(), 1402);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Back ", "WJ 3 "}));
}

// A user code's row raises its code and ends the sequence; a rule that starts the sequence again
// on it (the final talk shows the outcome's view and goes on talking) finds it at its first page,
// and the End row ends it for good.
TEST_F(GameKitSequences, AUserCodesRowEndsTheSequenceAndAStartAgainFindsItAtItsFirstPage) {
    constexpr int kTalk = 110005;
    sed.Start(kTalk);
    ASSERT_EQ(sed.GetActive(), kTalk);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].rfind("End", 0), 0u);
    Taken();
    Take("Code 11040199");
    const std::vector<std::vector<int>> raised = Taken();
    EXPECT_NE(std::find(raised.begin(), raised.end(), std::vector<int>{2, 1, 11040199, 2}), raised.end()) << "the user code";
    EXPECT_EQ(sed.GetActive(), 0) << "the row ends the sequence";
    for (const char* code : {"Code 11040299", "End"}) {
        SCOPED_TRACE(code);
        sed.Start(kTalk);
        ASSERT_EQ(sed.GetActive(), kTalk) << "started again";
        EXPECT_EQ(NodeId(), 1) << "at its first page";
        EXPECT_EQ(Rows(), rows);
        Take(code);
    }
    const std::vector<std::vector<int>> ended = Taken();
    EXPECT_TRUE(std::any_of(ended.begin(), ended.end(), [](const std::vector<int>& e) { return e[0] == 1 && e[1] == kTalk; }))
        << "the End row ends the sequence";
}

}  // namespace

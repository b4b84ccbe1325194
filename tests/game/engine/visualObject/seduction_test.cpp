// The choice-sequence visual: the events of each kind of choice, voice lines, the end of a
// sequence, scrolling and the highlight, mouse areas, cancelling, the show-only display, the
// saved state, and the story operations on object 5014.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/engine/application/aGame.h"
#include "game/engine/application/spine_fixture.h"
#include "game/engine/base/aFilIO.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/visualObject/aVisualObjectSeduction.h"
#include "game/engine/visualObject/aVisualObjectText.h"
#include "platform/kernel/time.h"
#include "seduction_texts.h"

namespace {

const char* const kDisplay =
    "I 20 7 10 0 20 5\n"
    "HC 20 0 0 200 18\n"
    "HU 20 250 0 20 20\n"
    "HD 20 250 100 20 20\n"
    "T 20 255 255 255 -1 -1 -1 x\n"
    "OT 20 10 0\n"
    "I 30 3 0 0 0\n"
    "AO 100 50\n";

const char* const kSequences =
    "OB 7000\n"
    "start 0 1 0\n"
    "t 20 1 0\n"
    "cm 1 2 0 Go_on\n"
    "cm 1 700 1 Voice\n"
    "cm 1 40 5 User\n"
    "cm 1 9 100 Out\n"
    "t 20 2 0\n"
    "cm 1 1 0 Back\n"
    "t 20 40 0\n"
    "cm 1 1 0 From40\n"
    "OB 7100\n"
    "start 0 1 0\n"
    "t 20 1 0\n"
    "cm 1 10 2 A\ncm 1 11 2 B\ncm 1 12 2 C\ncm 1 13 2 D\ncm 1 14 2 E\ncm 1 15 2 F\ncm 1 16 2 G\n"
    "OB 7200\n"
    "start 0 1 0\n"
    "t 20 1 1\n"
    "cm 1 5 2 Stay\n"
    "OB 7300\n"
    "start 0 1 0\n"
    "t 20 1 0\n"
    "c 0 0\n"
    "OB 7400\n"
    "start 0 1 0\n"
    "t 11 1 0\n"
    "OB 1400\n"
    "start 0 1 0\n"
    "t 20 1 0\n"
    "cm 0 1402 2 Topic\ncm 1 14 2 Nothing\ncm 0 1400203 2 Line\n";

class SeductionTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        platform::testing::UseManualClock(true, 1000);
        ASSERT_EQ(InitFromTexts(sed, kDisplay, kSequences), 1);
        sed.Hide();
    }
    void TearDown() override {
        platform::testing::UseManualClock(false);
        SpineTest::TearDown();
    }
    // The queued choice-sequence and play events as "cause:a,b,c,d", taken off the queue.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        aDynArray<aEvent>* q = Events()->queuePas;
        for (int i = 0; i < q->GetTop(); ++i) {
            const aEvent* e = q->Get(i);
            if (e->cause != kCauseChoiceSequence && e->cause != kCauseSoundPlay) continue;
            out.push_back(std::to_string(e->cause) + ":" + std::to_string(e->p1) + "," + std::to_string(e->p2) + "," +
                          std::to_string(e->p3) + "," + std::to_string(e->p4));
        }
        q->DeleteAll();
        return out;
    }
    aEvent Key(int vk) { return aEvent(kInputKey, 0, 0, vk, 0, 2); }
    aEvent Mouse(int cause, int x, int y) { return aEvent(cause, x, y); }
    // Takes the choice with index `choice` of the node on screen.
    void Choose(int choice) {
        sed.highlight = 0;
        while (sed.HighlightedChoice() != choice) sed.HighlightDown();
        sed.KeyPress();
    }
    int NodeId() { return sed.CurrentNode() ? sed.CurrentNode()->nodeId : -1; }
    aVisualObjectSeduction sed;
};

TEST_F(SeductionTest, StartNodePassesOnToItsTarget) {
    sed.Start(7000);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:8,0,1,0"}));
    EXPECT_EQ(NodeId(), 1);
    EXPECT_EQ(sed.GetActive(), 7000);
    EXPECT_EQ(sed.running, 1);
    EXPECT_EQ(sed.active, 1);
    EXPECT_EQ(app->sequenceRunning, 0);
    EXPECT_EQ(app->cursorHolds[4], 1);
    // The choice text went into the first text of its slot.
    auto* text = static_cast<aVisualObjectText*>(sed.modeVisuals[0].slots[1].texts[0].get());
    EXPECT_STREQ(text->GetText(), "Voice ");
    // Start while shown does nothing, also for another id.
    sed.Start(7100);
    EXPECT_EQ(sed.GetActive(), 7000);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SeductionTest, EventsOfEachKindOfChoice) {
    sed.Start(7000);
    Take();
    Choose(0);  // action 0 -> node 2
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:8,1,2,0"}));
    EXPECT_EQ(NodeId(), 2);
    Choose(0);  // back to node 1
    Take();
    // Action 1: the voice line plays; the display waits without input for its end.
    Choose(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:8,1,700,1", "16:700,1,0,0"}));
    EXPECT_EQ(sed.running, 0);
    aEvent other(12, 699, 5, 0x1000 | 4097);
    sed.OnSoundEnd(&other);
    EXPECT_TRUE(Take().empty());
    aEvent end(12, 700, 5, 0x1000 | 4097);
    EXPECT_EQ(sed.OnSoundEnd(&end), 1);
    // There is no node 700: the sequence ends.
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:16,0,700,5", "14:1,7000,0,0"}));
    EXPECT_EQ(sed.shown, 0);
    EXPECT_EQ(app->sequenceRunning, 1);
    EXPECT_EQ(app->cursorHolds[4], 0);
    // Action 5: a user code closes the display; the next start resumes at node 40.
    sed.ReStart(7000);
    Take();
    Choose(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:2,1,40,5"}));
    EXPECT_EQ(sed.shown, 0);
    sed.Start(7000);
    EXPECT_EQ(NodeId(), 40);
    Take();
    // Action 100: closes and ends.
    sed.ReStart(7000);
    Take();
    Choose(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:4,1,9,100", "14:1,7000,0,0"}));
}

TEST_F(SeductionTest, SequencesThatHaveNothingToShowEnd) {
    sed.Start(7300);  // every choice inactive
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:8,0,1,0", "14:1,7300,0,0"}));
    EXPECT_EQ(sed.shown, 0);
    sed.Start(7400);  // the node has no choices (and mode 11 names no mode)
    EXPECT_EQ(sed.shown, 0);
    Take();
    sed.Start(4242);  // no such sequence
    EXPECT_EQ(sed.shown, 0);
    // Following on a node without choices ends the sequence instead of reading nothing.
    aSeductionObject* seq = sed.FindSequence(7400);
    seq->nodes.push_back(aSeductionNode{});
    seq->nodes.back().nodeId = 1;
    seq->currentNode = 1;
    sed.Start(7400);
    EXPECT_EQ(Take().back(), "14:1,7400,0,0");
    EXPECT_EQ(seq->currentNode, -1);
}

TEST_F(SeductionTest, ScrollingSevenChoicesInFiveRows) {
    sed.Start(7100);
    Take();
    auto rows = [&] {
        std::vector<int> r;
        for (int i = 0; i < sed.endRow; ++i) r.push_back(sed.rowTable[size_t(i)]);
        return r;
    };
    EXPECT_EQ(sed.totalRows, 7);
    EXPECT_EQ(rows(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 4; ++i) sed.HighlightDown();
    EXPECT_EQ(sed.highlight, 4);
    sed.HighlightDown();  // scrolls; the highlight stays in row 4
    EXPECT_EQ(rows(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sed.highlight, 4);
    EXPECT_EQ(sed.HighlightedChoice(), 5);
    sed.HighlightDown();
    EXPECT_EQ(sed.HighlightedChoice(), 6);
    sed.HighlightDown();  // at the last choice: back to the top
    EXPECT_EQ(rows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sed.HighlightedChoice(), 0);
    sed.HighlightUp();  // and up from the top to the bottom
    EXPECT_EQ(sed.HighlightedChoice(), 6);
    // Row hot spots follow the rows: entry 0 the whole screen, then one per row at the panel
    // origin (100, 50) plus the row rectangle and the row offset.
    ASSERT_EQ(sed.rowSpots.size(), 6u);
    EXPECT_EQ(sed.rowSpots[1]->left, 100);
    EXPECT_EQ(sed.rowSpots[2]->top, 50 + 20);
    // Inactive choices take no row.
    sed.Kill();
    sed.ChoiceSetValue(0, 7100, 1, 1);
    sed.Start(7100);
    EXPECT_EQ(sed.totalRows, 6);
    EXPECT_EQ(rows(), (std::vector<int>{0, 2, 3, 4, 5}));
}

TEST_F(SeductionTest, MouseAreasArrowsAndDragging) {
    sed.Start(7100);
    Take();
    // Releasing over the scroll-down arrow (panel + (250, 100)).
    aEvent up = Mouse(kInputLeftUp, 100 + 255, 50 + 105);
    EXPECT_EQ(sed.OnMouseLeftUp(&up), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:2,1,2,666"}));
    // Pressing it scrolls one row.
    aEvent down = Mouse(kInputLeftDown, 100 + 255, 50 + 105);
    sed.OnMouseLeftDown(&down);
    EXPECT_EQ(sed.firstRow, 1);
    sed.OnMouseLeftUp(&down);
    Take();
    // Hovering a row highlights it; dragging from the panel moves everything by the same amount.
    aEvent hover = Mouse(kInputMouseFree, 110, 50 + 45);
    EXPECT_EQ(sed.OnMouseMove(&hover), 1);
    EXPECT_EQ(sed.highlight, 2);
    const int spotLeft = sed.rowSpots[1]->left, spotTop = sed.rowSpots[1]->top;
    aEvent press = Mouse(kInputLeftDown, 150, 300);
    sed.OnMouseLeftDown(&press);
    aEvent drag = Mouse(kInputLeftHeld, 160, 295);
    sed.OnMouseLeftDrag(&drag);
    EXPECT_EQ(sed.display.panelX, 110);
    EXPECT_EQ(sed.display.panelY, 45);
    EXPECT_EQ(sed.rowSpots[1]->left, spotLeft + 10);
    EXPECT_EQ(sed.rowSpots[1]->top, spotTop - 5);
    EXPECT_EQ(sed.areaSpots[0]->left, 110);
    // A click on a row takes its choice (the hover of the frame before highlights it).
    aEvent over = Mouse(kInputMouseFree, sed.rowSpots[1]->left + 1, sed.rowSpots[1]->top + 1);
    sed.OnMouseMove(&over);
    aEvent click = Mouse(kInputLeftUp, sed.rowSpots[1]->left + 1, sed.rowSpots[1]->top + 1);
    EXPECT_EQ(sed.OnMouseLeftUp(&click), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:2,1,11,2"}));
}

// A release over a row takes that row's choice whatever row the highlight stands on: the pointer
// may reach the row in the frame of the click, before any hover has moved the highlight there.
TEST_F(SeductionTest, AClickTakesTheRowUnderThePointerWithoutAHoverFirst) {
    struct Case {
        const char* what;
        int downs;       // Down keys before the click
        int scrolls;     // presses on the scroll-down arrow before the click
        int row;         // the window row clicked
        int target;      // of the choice taken
    };
    const Case cases[] = {
        {"a fresh list, the highlight on its first row", 0, 0, 3, 13},
        {"the highlight moved by the keys to another row", 2, 0, 4, 14},
        {"the same row as the highlight", 2, 0, 2, 12},
        {"a list scrolled by a row", 0, 1, 0, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sed.Kill();
        sed.ReStart(7100);
        Take();
        aEvent down = Key(40);
        for (int i = 0; i < c.downs; ++i) sed.OnKeyPress(&down);
        aEvent arrow = Mouse(kInputLeftDown, 100 + 255, 50 + 105);
        for (int i = 0; i < c.scrolls; ++i) {
            sed.OnMouseLeftDown(&arrow);
            sed.dragging = 0;
        }
        Take();
        // Row r's hot spot is entry r + 1: the row rectangle (200 x 18) at the panel origin plus
        // 20 pixels a row.
        ASSERT_GT(sed.rowSpots.size(), size_t(c.row + 1));
        const aHotSpot2D& spot = *sed.rowSpots[size_t(c.row + 1)];
        aEvent click = Mouse(kInputLeftUp, spot.left + 5, spot.top + 9);
        EXPECT_EQ(sed.OnMouseLeftUp(&click), 1);
        EXPECT_EQ(Take(), (std::vector<std::string>{"14:2,1," + std::to_string(c.target) + ",2"}));
        EXPECT_EQ(sed.shown, 0) << "the choice closed the display";
    }
    // Between the rows (the panel, no row's hot spot) a release takes nothing.
    sed.ReStart(7100);
    Take();
    aEvent between = Mouse(kInputLeftUp, 100 + 5, 50 + 19);
    EXPECT_EQ(sed.OnMouseLeftUp(&between), 1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(sed.shown, 1);
}

TEST_F(SeductionTest, EscapeAgainstANoCancelNode) {
    sed.Start(7200);
    Take();
    aEvent esc = Key(27);
    EXPECT_EQ(sed.OnKeyPress(&esc), 0);
    EXPECT_EQ(sed.shown, 1);
    sed.Kill();
    sed.Start(7000);
    Take();
    EXPECT_EQ(sed.OnKeyPress(&esc), 1);
    EXPECT_EQ(sed.shown, 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:2,1,7000,27"}));
    // Enter takes the highlighted choice; a released key does nothing.
    sed.Start(7000);
    Take();
    aEvent released(kInputKey, 0, 0, 13, 0, 1);
    EXPECT_EQ(sed.OnKeyPress(&released), 0);
    aEvent enter = Key(13);
    EXPECT_EQ(sed.OnKeyPress(&enter), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"14:8,1,2,0"}));
}

TEST_F(SeductionTest, ShowOnlyBlinksAndClosesAfterFiveSeconds) {
    sed.ShowTimer(7100, 13);
    EXPECT_EQ(sed.shown, 1);
    EXPECT_EQ(sed.running, 0);
    EXPECT_EQ(sed.HighlightedChoice(), 3);
    auto* text = static_cast<aVisualObjectText*>(sed.modeVisuals[0].slots[3].texts[0].get());
    aEvent enter = Key(13);
    EXPECT_EQ(sed.OnKeyPress(&enter), 0);  // no input
    // The highlight is hidden while (tick / 100) mod 5 is 0: 100 ms in every 500. Drawing the
    // highlighted text leaves it in the darker colour.
    text->SetColor(1, 2, 3);
    platform::testing::AdvanceClock(150);  // 1150: shown
    sed.Render(nullptr);
    EXPECT_EQ(text->text->colour, aText::Pack(37, 33, 19));
    text->SetColor(1, 2, 3);
    platform::testing::AdvanceClock(350);  // 1500: hidden
    sed.Render(nullptr);
    EXPECT_EQ(text->text->colour, aText::Pack(1, 2, 3));
    platform::testing::AdvanceClock(4500);  // 6000: 5000 ms after the start
    sed.Render(nullptr);
    EXPECT_EQ(sed.shown, 1);
    platform::testing::AdvanceClock(1);
    sed.Render(nullptr);
    EXPECT_EQ(sed.shown, 0);
    // Escape closes a show-only display at once.
    sed.ShowTimer(7100, 10);
    aEvent esc = Key(27);
    EXPECT_EQ(sed.OnKeyPress(&esc), 1);
    EXPECT_EQ(sed.shown, 0);
}

TEST_F(SeductionTest, SavedStateRoundTripAndDamage) {
    sed.Start(7000);
    Choose(2);  // node 40 next time
    sed.ChoiceSetValue(0, 7100, 1, 3);
    sed.SetPos(30, 40);
    {
        aFileIo f;
        ASSERT_TRUE(f.Open("sed.sav", GENERIC_WRITE));
        ASSERT_TRUE(sed.LoadSave(&f, 2, 0));
    }
    aSeductionDisplay d;
    aSeductionFiles::ReadDisplay(kDisplay, std::strlen(kDisplay), d);
    std::vector<aSeductionObject> s;
    aSeductionReadState state;
    aSeductionFiles::ReadSequences(kSequences, std::strlen(kSequences), s, state, TenPerChar);
    auto load = [&](const std::vector<aSeductionObject>& seqs, const char* name) {
        aVisualObjectSeduction other;
        other.InitFrom(d, seqs, 21, 2, 101, 65555);
        aFileIo f;
        EXPECT_TRUE(f.Open(name, GENERIC_READ));
        const bool ok = other.LoadSave(&f, 1, 0);
        return std::make_pair(ok, other.sequences);
    };
    auto [ok, loaded] = load(s, "sed.sav");
    ASSERT_TRUE(ok);
    EXPECT_EQ(loaded[0].currentNode, 3);  // node 40
    EXPECT_EQ(loaded[1].nodes[1].choices[3].active, 0);
    // One sequence more than the save: refused.
    std::vector<aSeductionObject> more = s;
    more.push_back(aSeductionObject{});
    EXPECT_FALSE(load(more, "sed.sav").first);
    // Same count, one choice more: refused too, and nothing changes.
    std::vector<aSeductionObject> drift = s;
    drift[1].nodes[1].choices.push_back(aSeductionChoice{});
    auto [driftOk, driftSeqs] = load(drift, "sed.sav");
    EXPECT_FALSE(driftOk);
    EXPECT_EQ(driftSeqs[0].currentNode, 0);
    // A current node beyond the nodes: refused.
    std::vector<uint8_t> bytes = ReadBytes("sed.sav");
    size_t choices = 0;
    for (const auto& q : s)
        for (const auto& n : q.nodes) choices += n.choices.size();
    const size_t nodeWord = bytes.size() - 4 * choices - 4 * s.size();
    bytes[nodeWord] = 99;
    WriteBytes("bad.sav", bytes);
    EXPECT_FALSE(load(s, "bad.sav").first);
    // A base part that fails (a name whose length is out of range) fails the record, though
    // the choice-sequence part after it would read.
    bytes = ReadBytes("sed.sav");
    ASSERT_EQ(bytes[4], 0) << "saved without a name";
    bytes[4] = 1;
    const uint8_t badLength[4] = {0xff, 0xff, 0xff, 0x7f};
    bytes.insert(bytes.begin() + 52, badLength, badLength + 4);
    WriteBytes("bad.sav", bytes);
    EXPECT_FALSE(load(s, "bad.sav").first);
}

// A saved panel origin that would put the whole panel off the screen comes back with a part of it
// on the screen, where it can be seen and dragged; others come back as they were.
TEST_F(SeductionTest, ALoadedPanelStaysWithinReach) {
    struct Case {
        int x, y;
        int loadedX, loadedY;
    };
    const Case cases[] = {{30, 40, 30, 40}, {-12, -391, -12, -391}, {-5000, 9000, 32 - 300, 600 - 32},
                          {900, -700, 800 - 32, 32 - 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        sed.SetPos(c.x, c.y);
        {
            aFileIo f;
            ASSERT_TRUE(f.Open("sed.sav", GENERIC_WRITE));
            ASSERT_TRUE(sed.LoadSave(&f, 2, 0));
        }
        aVisualObjectSeduction other;
        ASSERT_EQ(InitFromTexts(other, kDisplay, kSequences), 1);
        aFileIo f;
        ASSERT_TRUE(f.Open("sed.sav", GENERIC_READ));
        ASSERT_TRUE(other.LoadSave(&f, 1, 0));
        EXPECT_EQ(other.display.panelX, c.loadedX);
        EXPECT_EQ(other.display.panelY, c.loadedY);
    }
}

class SeductionStoryTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        WriteBytes("MCDcfg.ini", std::vector<uint8_t>(kDisplay, kDisplay + std::strlen(kDisplay)));
        WriteBytes("MCD2.ini", std::vector<uint8_t>(kSequences, kSequences + std::strlen(kSequences)));
        ObjectHandler()->AddObject(5014, 0, "holder", "", 0);
        ObjectHandler()->GetObjectPtr(5014)->AddPresentation();
    }
    aObjectHandler* ObjectHandler() { return app->GetObjectHandler(); }
    aVisualObjectSeduction* Visual() {
        aVisualObject* v = ObjectHandler()->GetObjectPtr(5014)->GetPresentation(0)->GetVisual(0);
        return v && v->GetType() == kVisualChoiceSequence ? static_cast<aVisualObjectSeduction*>(v) : nullptr;
    }
};

TEST_F(SeductionStoryTest, OperationsOnTheHolderObject) {
    aGame* game = app->GetGame();
    EXPECT_EQ(game->SedGetAct(), 0);
    EXPECT_EQ(game->ObjPreAddSed(5014, 0, 65555, 0, 9999), 1);
    ASSERT_NE(Visual(), nullptr);
    EXPECT_EQ(Visual()->shown, 0);
    EXPECT_EQ(Visual()->sequences.size(), 6u);
    EXPECT_EQ(game->SedSta(7000), 1);
    EXPECT_EQ(game->SedGetAct(), 7000);
    EXPECT_EQ(game->SedSta(7100), 1);  // while shown: 1, nothing changes
    EXPECT_EQ(game->SedGetAct(), 7000);
    EXPECT_EQ(game->SedSto(), 1);
    EXPECT_EQ(game->SedGetAct(), 0);
    EXPECT_EQ(Visual()->FindSequence(7000)->currentNode, 1) << "the sequence keeps its node";
    // Topic lines: 1400000 + 100 k + n offers entry 1400 + k and drops entry 14.
    game->ChoSetIdActOn(1400, 1400203);
    const auto& topics = Visual()->FindSequence(1400)->nodes[1].choices;
    EXPECT_EQ(topics[0].active, 1);  // 1402
    EXPECT_EQ(topics[1].active, 0);  // 14
    EXPECT_EQ(topics[2].active, 1);  // 1400203
    game->ChoSetIdActOff(1400, 1402);
    EXPECT_EQ(topics[0].active, 0);
    game->ChoSetDeAct(7100, 1, 0);
    EXPECT_EQ(Visual()->FindSequence(7100)->nodes[1].choices[0].active, 0);
    game->ChoSetAct(7100, 1, 0);
    EXPECT_EQ(Visual()->FindSequence(7100)->nodes[1].choices[0].active, 1);
    game->SedSetPos(5, 6);
    EXPECT_EQ(Visual()->display.panelX, 5);
    // The font set later changes nothing of the visual already made.
    EXPECT_EQ(game->SedSetFon(5014, 1000005), 1);
    EXPECT_EQ(aVisualObjectSeduction::textFont, 1000005);
    aVisualObjectSeduction::textFont = 1000001;
    // Unknown object: the operations report and answer 0.
    EXPECT_EQ(game->ObjPreAddSed(4444, 0, 1, 0, 1), 0);
}

TEST_F(SeductionStoryTest, MissingDisplayFileFailsTheSetUp) {
    std::filesystem::remove(dir_ / "MCDcfg.ini");
    EXPECT_EQ(app->GetGame()->ObjPreAddSed(5014, 0, 65555, 0, 9999), 0);
    EXPECT_EQ(Visual(), nullptr);
    EXPECT_EQ(app->GetGame()->SedSta(7000), 0);
}

}  // namespace

// The choice-sequence display file and the sequence files: grammar, rectangle order, line
// rules, the sequence graph and the breaking of long choice texts.
#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/engine/base/base_fixture.h"
#include "game/engine/visualObject/aSeductionData.h"
#include "seduction_texts.h"

namespace {

using namespace aSeductionFiles;

aSeductionDisplay Display(const std::string& text) {
    aSeductionDisplay d;
    ReadDisplay(text.data(), text.size(), d);
    return d;
}

std::vector<aSeductionObject> Sequences(const std::string& text) {
    std::vector<aSeductionObject> s;
    aSeductionReadState state;
    ReadSequences(text.data(), text.size(), s, state, TenPerChar);
    return s;
}

bool SameRect(const aSeductionRect& r, int x, int y, int w, int h) {
    return r.x == x && r.y == y && r.width == w && r.height == h;
}

TEST(SeductionDisplayFile, RectanglesGoToTheirIndicesWhateverTheOrderOfTheLines) {
    const aSeductionDisplay d = Display(
        "I 20 4 10 0 30 5\n"
        "HC 20 1 2 3 4\n"
        "HU 20 5 6 7 8\n"
        "HD 20 9 10 11 12\n"
        "HH 20 2 0 0 1 1\n"
        "HH 20 3 40 41 42 43\n"
        "I 30 2 1 5 6\n"
        "HC 30 1 1 1 1\n"
        "HC 99 1 1 1 1\n"
        "I 40 1 10 0 0 3\n"
        "HH 40 7 1 2 3 4\n");
    ASSERT_EQ(d.modes.size(), 3u);
    const aSeductionMode& m = d.modes[0];
    EXPECT_EQ(m.rows, 5);
    ASSERT_EQ(m.rects.size(), 5u);
    EXPECT_TRUE(SameRect(m.rects[0], 1, 2, 3, 4));      // HC: the row rectangle
    EXPECT_TRUE(SameRect(m.rects[1], 5, 6, 7, 8));      // HU: scroll up
    EXPECT_TRUE(SameRect(m.rects[2], 9, 10, 11, 12));   // HD: scroll down
    EXPECT_TRUE(SameRect(m.rects[3], 20, 4, 10, 0));    // the I line's own numbers end at 3
    EXPECT_TRUE(SameRect(m.rects[4], 40, 41, 42, 43));  // HH with k 3; k 2 was ignored
    // Five numbers: no rectangle list, and HC on it changes nothing.
    EXPECT_FALSE(d.modes[1].hasRects);
    EXPECT_TRUE(d.modes[1].rects.empty());
    EXPECT_EQ(d.modes[1].rows, aSeductionMode::kAllRows);
    EXPECT_EQ(d.modes[1].slots.size(), 2u);
    // HH appends after whatever came before it.
    ASSERT_EQ(d.modes[2].rects.size(), 2u);
    EXPECT_TRUE(SameRect(d.modes[2].rects[1], 1, 2, 3, 4));
}

TEST(SeductionDisplayFile, ImagesTextsAndOffsetsOfSlots) {
    const aSeductionDisplay d = Display(
        "// I 77 1 1 1 1 1 is a comment\n"
        "I 20 3 10 0 30 5\n"
        "C 20 1 11 12 13 14 15 16 100 200\n"
        "C 20 7 11 12 13 14 15 16 100 200\n"
        "I 30 2 1 5 6\n"
        "C 30 21 22 0 24 25 26 7 8\n"
        "L 30 4 5 6\n"
        "L 30 8 50 50\n"
        "T 20 1 2 3 4 5 6 Hello_world\n"
        "T 20 2 9 9 9 0 0 0 Second\n"
        "T 20 5 9 9 9 0 0 0 Beyond\n"
        "OT 20 50 60\n"
        "O 30 1 1\n"
        "AO 100 200\n"
        "MI 20 77 3 4\n"
        "MI 30 0 3 4\n"
        "AB 5 1 2\n"
        "\tBC\t6\t3\t4\n"
        "BS 0 3 4\n");
    ASSERT_EQ(d.modes.size(), 2u);
    EXPECT_FALSE(d.modes[0].slots[0].images[0].made);  // C with a slot gives only that slot
    const aSeductionSlot& one = d.modes[0].slots[1];
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(one.images[k].number, 11 + k);
        EXPECT_EQ(one.images[k].x, 100);
        EXPECT_EQ(one.images[k].y, 200);
    }
    // C without a slot: every slot its own six images; image 3 has no number; L 4 moved image 3
    // only, L 8 nothing; O moved all six.
    for (const aSeductionSlot& s : d.modes[1].slots) {
        EXPECT_EQ(s.images[0].number, 21);
        EXPECT_FALSE(s.images[2].HasImage());
        EXPECT_EQ(s.images[2].x, 7 + 5 + 1);
        EXPECT_EQ(s.images[2].y, 8 + 6 + 1);
        EXPECT_EQ(s.images[0].x, 8);
        EXPECT_EQ(s.images[5].y, 9);
    }
    // T with eight fields gives every slot a text; with nine only the named slot; a slot beyond
    // the mode's count gets nothing. OT placed every first text.
    for (const aSeductionSlot& s : d.modes[0].slots) {
        ASSERT_FALSE(s.texts.empty());
        EXPECT_EQ(s.texts[0].text, "Hello world");
        EXPECT_EQ(s.texts[0].color[0], 1);
        EXPECT_EQ(s.texts[0].background[2], 6);
        EXPECT_EQ(s.texts[0].x, 50);
        EXPECT_EQ(s.texts[0].y, 60);
    }
    EXPECT_EQ(d.modes[0].slots[2].texts.size(), 2u);
    EXPECT_EQ(d.modes[0].slots[2].texts[1].text, "Second");
    EXPECT_EQ(d.modes[0].slots[0].texts.size(), 1u);
    EXPECT_EQ(d.panelX, 100);
    EXPECT_EQ(d.panelY, 200);
    EXPECT_TRUE(d.modes[0].image.HasImage());
    EXPECT_FALSE(d.modes[1].image.made);
    EXPECT_EQ(d.background.number, 5);
    EXPECT_EQ(d.firstMarker.number, 6);  // tabs count as blanks
    EXPECT_EQ(d.firstMarker.y, 4);
    EXPECT_FALSE(d.secondMarker.made);
}

TEST(SeductionDisplayFile, LinesAreReadWholeAndNumbersFromTheStartOfFields) {
    // A line longer than 254 characters stays one line; the last line without a line end keeps
    // its last character; CR LF and LF read alike; a field without a number counts 0.
    const std::string longText(300, 'x');
    const aSeductionDisplay d = Display("I 20 2 10 0 30 5\r\nT 20 1 2 3 4 5 6 " + longText +
                                        "\nI 21 1 abc 7x -4\nAO 12 34");
    ASSERT_EQ(d.modes.size(), 2u);
    EXPECT_EQ(d.modes[0].slots[0].texts[0].text, longText);
    EXPECT_EQ(d.modes[1].layout, 0);
    EXPECT_EQ(d.modes[1].dx, 7);
    EXPECT_EQ(d.modes[1].dy, -4);
    EXPECT_EQ(d.panelY, 34);
}

TEST(SeductionDisplayFile, DamagedCountsStayBounded) {
    const aSeductionDisplay d = Display("I 20 999999999 10 0 30 5\nI 21 -5 10 0 30\nC 20 -1 1 2 3 4 5 6 0 0\n"
                                        "T 20 -3 1 1 1 1 1 1 x\nL 20 -9 1 1\n");
    ASSERT_EQ(d.modes.size(), 2u);
    EXPECT_EQ(d.modes[0].slots.size(), size_t(aSeductionDisplay::kMaxSlots));
    EXPECT_TRUE(d.modes[1].slots.empty());
    // Offsets as large as a number gets move a position to the end of the int range, twice
    // over, without overflowing.
    const aSeductionDisplay far = Display("I 20 2 10 0 30 5\nC 20 1 2 3 4 5 6 7 8\n"
                                          "L 20 2 2147483647 -2147483648\nL 20 2 2147483647 -2147483648\n");
    ASSERT_FALSE(far.modes.empty());
    ASSERT_FALSE(far.modes[0].slots.empty());
    EXPECT_EQ(far.modes[0].slots[0].images[0].x, INT_MAX);
    EXPECT_EQ(far.modes[0].slots[0].images[0].y, INT_MIN);
    // Any bytes at all read without harm.
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += char((i * 37 + 11) % 256);
    aSeductionDisplay n;
    ReadDisplay(noise.data(), noise.size(), n);
    ReadDisplay(nullptr, 10, n);
}

TEST(SeductionSequenceFiles, ExampleGraph) {
    const auto s = Sequences(
        "OB 1300\n"
        "cm 1 5 0 Ignored_without_node\n"
        "start 0 1301 0\n"
        "cm 1 9 0 Right_after_start_is_ignored\n"
        "t 20 1301 0\n"
        "cm 1 1302 0 Take_it\n"
        "c 0 5\n"
        "c 7 100\n"
        "t 21 1302 1\n"
        "cm 0 40 5 Go\n");
    ASSERT_EQ(s.size(), 1u);
    const aSeductionObject& seq = s[0];
    EXPECT_EQ(seq.id, 1300);
    ASSERT_EQ(seq.nodes.size(), 3u);
    const aSeductionNode& start = seq.nodes[0];
    EXPECT_EQ(start.modeId, 0);
    EXPECT_EQ(start.nodeId, 0);
    ASSERT_EQ(start.choices.size(), 1u);
    EXPECT_EQ(start.choices[0].target, 1301);
    EXPECT_EQ(start.choices[0].action, 0);
    EXPECT_EQ(start.choices[0].active, 1);
    EXPECT_FALSE(start.choices[0].hasText);

    const aSeductionNode& n1 = seq.nodes[1];
    EXPECT_EQ(n1.modeId, 20);
    EXPECT_EQ(n1.nodeId, 1301);
    ASSERT_EQ(n1.choices.size(), 3u);
    EXPECT_EQ(n1.choices[0].text, "Take it ");  // keeps the appended blank
    EXPECT_EQ(n1.choices[0].target, 1302);
    EXPECT_EQ(n1.choices[0].initial, 1);
    // "c 0 5": inactive, target 0, action 5; every "c" choice starts inactive after a restart.
    EXPECT_EQ(n1.choices[1].active, 0);
    EXPECT_EQ(n1.choices[1].target, 0);
    EXPECT_EQ(n1.choices[1].action, 5);
    EXPECT_EQ(n1.choices[2].active, 1);
    EXPECT_EQ(n1.choices[2].initial, 0);

    EXPECT_EQ(seq.nodes[2].nodeId, 1302);
    EXPECT_EQ(seq.nodes[2].noCancel, 1);
    EXPECT_EQ(seq.nodes[2].choices[0].active, 0);
    EXPECT_EQ(seq.FindNode(1302), 2);
    EXPECT_EQ(seq.FindNode(700), -1);
}

TEST(SeductionSequenceFiles, TwoNodeLinesInARowAndStateAcrossFiles) {
    std::vector<aSeductionObject> s;
    aSeductionReadState state;
    const std::string first = "OB 5\nstart 0 10 0\nt 20 10 0\nt 21 11 0\ncm 1 1 0 A\ncm 1 2 0 B\ncm 1 3 0 C\n";
    ReadSequences(first.data(), first.size(), s, state, TenPerChar);
    // A file that begins without an "OB" line adds to the last sequence of the previous one.
    const std::string second = "start 0 99 0\nOB 6\n";
    ReadSequences(second.data(), second.size(), s, state, TenPerChar);
    ASSERT_EQ(s.size(), 2u);
    const aSeductionObject& seq = s[0];
    // The index pointed past the node that the first "cm" appended: that choice had no node;
    // the next line appended another node from the remembered values, which took B and C.
    ASSERT_EQ(seq.nodes.size(), 4u);
    EXPECT_TRUE(seq.nodes[1].choices.empty());
    EXPECT_EQ(seq.nodes[2].nodeId, 11);
    ASSERT_EQ(seq.nodes[2].choices.size(), 2u);
    EXPECT_EQ(seq.nodes[2].choices[0].text, "B ");
    EXPECT_EQ(seq.nodes[3].modeId, 0);
    EXPECT_EQ(seq.nodes[3].choices[0].target, 99);
}

TEST(SeductionSequenceFiles, LongTextsBreakIntoChoicesWithTheSameNumbers) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short", {"short "}},
        {"aaaa bbbb cccc dddd eeee fffff", {"aaaa bbbb cccc dddd", "eeee fffff"}},  // 300 px
        {std::string(22, 'w'), {std::string(22, 'w')}},                            // one word, 230 px
        {std::string(25, 'a') + " bb", {std::string(25, 'a'), "bb"}},               // a wide first word
        {"bb " + std::string(25, 'a') + " cc", {"bb", std::string(25, 'a'), "cc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(BreakText(c.text, TenPerChar), c.lines) << c.text;

    const auto s = Sequences("OB 1\nstart 0 2 0\nt 20 2 0\ncm 1 7 3 aaaa_bbbb_cccc_dddd_eeee_fffff\n");
    ASSERT_EQ(s[0].nodes[1].choices.size(), 2u);
    for (const auto& c : s[0].nodes[1].choices) {
        EXPECT_EQ(c.target, 7);
        EXPECT_EQ(c.action, 3);
    }
}

class SeductionFolder : public TempGameFolder {
protected:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
};

TEST_F(SeductionFolder, DisplayFileIsNeededSequenceFilesAreNot) {
    aSeductionDisplay d;
    std::vector<aSeductionObject> s;
    EXPECT_FALSE(ReadFiles("", d, s, TenPerChar));
    Write("MCDcfg.ini", "I 20 2 10 0 30 5\n");
    Write("MCD1.ini", "OB 7\nstart 0 1 0\n");
    Write("MCD3.ini", "OB 8\n");
    EXPECT_TRUE(ReadFiles("", d, s, TenPerChar));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].id, 7);
    EXPECT_EQ(s[1].id, 8);
    EXPECT_EQ(d.modes.size(), 1u);
    EXPECT_EQ(CheckModes(d, s), 0);
    s[0].nodes.push_back({});
    s[0].nodes.back().modeId = 33;
    EXPECT_EQ(CheckModes(d, s), 1);
}

}  // namespace

// The subtitle file ".dia" and the mouth-animation file ".dan" of dialogue lines.
#include <gtest/gtest.h>

#include <string>

#include "game/engine/control/aDialogFiles.h"

namespace {

using namespace aDialogFiles;

// A line is a time in digits, an optional comma with a time code, then text that splits at the
// first '#' only. Thus "100 a(160)b#x#y" gives time 100, first "a b" and second "x#y": byte 160
// turns into a space and the later '#' stays in the text. A bare "42" is valid with both texts
// empty, while an empty line is not.
TEST(DialogLyricLine, Forms) {
    struct Case {
        std::string line;
        bool ok;
        uint32_t time;
        std::string first, second;
        // Null for the cases that succeed, so it may be read only in the branch for failures.
        const char* reason;  // of a failure
    };
    const std::string nbsp = std::string("a") + char(160) + "b";
    const Case cases[] = {
        {"0 Hello", true, 0, "Hello", "", nullptr},
        {"  2000\tTwo#Lines", true, 2000, "Two", "Lines", nullptr},
        {"1500,00:01.50 Coded", true, 1500, "Coded", "", nullptr},
        {"1500,0001.50 Coded", false, 0, "", "", "TC min"},
        {"1500,00:0150 Coded", false, 0, "", "", "TC sec"},
        {"100 " + nbsp + "#x#y", true, 100, "a b", "x#y", nullptr},
        {"", false, 0, "", "", "Error Parsing line"},
        {"text first", false, 0, "", "", "Error Parsing line"},
        {"42", true, 42, "", "", nullptr},
    };
    for (const Case& c : cases) {
        aDialogLyric out;
        std::string error;
        EXPECT_EQ(ParseLyricLine(c.line, out, &error), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(out.time, c.time) << c.line;
            EXPECT_EQ(out.first, c.first) << c.line;
            EXPECT_EQ(out.second, c.second) << c.line;
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
        }
    }
}

// A line counts only once its line end has been found, which is why "0 One\n2000 Two" yields one
// entry and a file without a line end yields none, both successfully.
TEST(DialogLyricFile, LineEndsAndFailures) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        std::vector<std::string> firsts;
    };
    const Case cases[] = {
        {"CR LF", "0 One\r\n2000 Two\r\n4000 End\r\n", true, {"One", "Two", "End"}},
        // LF only: no character of a line is lost.
        {"LF", "0 One\n2000 Two\n", true, {"One", "Two"}},
        {"bytes after the last line end", "0 One\n2000 Two", true, {"One"}},
        {"no line end at all", "0 One", true, {}},
        {"trailing blanks after the last line", "0 One\n \t", true, {"One"}},
        {"what follows the last line end is not parsed", "0 One\nnot a line", true, {"One"}},
        {"empty line inside", "0 One\n\n2000 Two\n", false, {}},
        {"bad time code", "0 One\n5,1x Two\n", false, {}},
        {"empty file", "", true, {}},
    };
    for (const Case& c : cases) {
        std::vector<aDialogLyric> lines;
        std::string error;
        EXPECT_EQ(ReadLyrics(c.bytes.data(), c.bytes.size(), lines, &error), c.ok) << c.name;
        if (!c.ok) {
            // Each failing case has its fault in the second line, so this one check also fixes
            // that lines are numbered from 1. A new failing case has to keep to that.
            EXPECT_NE(error.find("line 2"), std::string::npos) << c.name << ": " << error;
            continue;
        }
        ASSERT_EQ(lines.size(), c.firsts.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].first, c.firsts[i]) << c.name;
    }
    // A file longer than 4096 bytes is read to its end.
    std::string big;
    // The shortest entry, "0 line number 0" with CR LF, is 17 bytes, so 400 of them come to at
    // least 6800 bytes.
    for (int i = 0; i < 400; ++i) big += std::to_string(i * 10) + " line number " + std::to_string(i) + "\r\n";
    ASSERT_GT(big.size(), 4096u);
    std::vector<aDialogLyric> lines;
    ASSERT_TRUE(ReadLyrics(big.data(), big.size(), lines));
    ASSERT_EQ(lines.size(), 400u);
    EXPECT_EQ(lines.back().first, "line number 399");
}

// The first number says how many speaker triples follow (id, object, presentation); everything
// after them is read as key triples (start, end, level). The text ends in "2600 -", where the
// second number of a third key cannot be read: that ends the keys without failing the file.
TEST(DialogAnimationFile, SpeakersThenKeysToTheEnd) {
    const std::string text = "2\n1 5001 0\n2 5002 1\n0 1000 1\n1000 2500 2\n2600 -";
    aDialogAnimationFile f;
    ASSERT_TRUE(ReadAnimation(text.data(), text.size(), f));
    ASSERT_EQ(f.levels.size(), 2u);
    EXPECT_EQ(f.levels[1].objectId, 5002);
    EXPECT_EQ(f.levels[1].presentation, 1);
    ASSERT_EQ(f.keys.size(), 2u);  // the unfinished key is dropped
    EXPECT_EQ(f.keys[1].start, 1000u);
    EXPECT_EQ(f.keys[1].end, 2500u);
    EXPECT_EQ(f.keys[1].levelId, 2);

    struct Bad {
        std::string bytes;
        const char* reason;
    };
    // Unlike a key, a speaker cut short is an error: the last case announces two speakers, but the
    // second lacks its presentation.
    const Bad bad[] = {{"", "hmLevels"}, {"x", "hmLevels"}, {"2\n1 5001 0\n2 5002", "levels"}};
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(ReadAnimation(b.bytes.data(), b.bytes.size(), f, &error)) << b.bytes;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
    // A huge count with nothing behind it fails without reserving room for it.
    const std::string huge = "2000000000 1 2";
    EXPECT_FALSE(ReadAnimation(huge.data(), huge.size(), f));
}

}  // namespace

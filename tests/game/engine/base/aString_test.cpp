/*
 * Checks aString as an owner of its text and as a record in a file. LoadSave serves both
 * directions, with mode 2 writing and mode 1 reading a four-byte count followed by that many
 * characters. The fixture wraps it in Save and Load, which go through real files in the temporary
 * game folder, so that exact bytes can be compared and damaged records fed in. The last test needs
 * no file and covers copying and assigning, including from the string's own buffer.
 */
#include "game/engine/base/aString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIO.h"

namespace {

using Bytes = std::vector<uint8_t>;

class aStringFile : public TempGameFolder {
protected:
    Bytes Save(const aString& s) {
        aFileIo f;
        EXPECT_TRUE(f.Open("s.bin", GENERIC_WRITE));
        // LoadSave is not const because the same method also loads; the cast lets Save take
        // constant strings.
        EXPECT_TRUE(const_cast<aString&>(s).LoadSave(&f, 2, 0));
        // A write-only aFileIo may hold its bytes in memory until Close, so the file is read back
        // only afterwards.
        f.Close();
        return ReadBytes("s.bin");
    }
    // Loads from the given file bytes into s; returns the LoadSave result.
    bool Load(const Bytes& bytes, aString& s) {
        WriteBytes("l.bin", bytes);
        aFileIo f;
        EXPECT_TRUE(f.Open("l.bin", GENERIC_READ));
        const bool ok = s.LoadSave(&f, 1, 0);
        f.Close();
        return ok;
    }
};

TEST_F(aStringFile, SaveBytesAndRoundTrip) {
    // The stored count includes the closing zero, so "abc" is saved as 4, low byte first. An empty
    // byte list means that only the size and the round trip are checked.
    const struct { const char* text; Bytes bytes; } cases[] = {
        {"abc", {0x04, 0, 0, 0, 'a', 'b', 'c', 0}},
        {"", {0x01, 0, 0, 0, 0}},
        {"DATA\\03\\IMAGE\\door.tga", {}},
    };
    for (const auto& c : cases) {
        const aString s(c.text);
        const Bytes saved = Save(s);
        if (!c.bytes.empty()) {
            EXPECT_EQ(saved, c.bytes) << c.text;
        }
        ASSERT_EQ(saved.size(), 4 + std::strlen(c.text) + 1);

        // Starts with other text, so a load that changed nothing would be noticed.
        aString back("previous text");
        ASSERT_TRUE(Load(saved, back)) << c.text;
        EXPECT_STREQ(back.text, c.text);
        EXPECT_EQ(back.length, int(std::strlen(c.text)));
    }
}

TEST_F(aStringFile, LoadStopsTheTextAtTheFirstZero) {
    aString s;
    // The count says 6, but the length follows the text up to its first zero and becomes 2.
    ASSERT_TRUE(Load({0x06, 0, 0, 0, 'a', 'b', 0, 'x', 'y', 0}, s));
    EXPECT_STREQ(s.text, "ab");
    EXPECT_EQ(s.length, 2);
    ASSERT_TRUE(Load({0x03, 0, 0, 0, 'x', 'y', 'z'}, s));  // no zero stored: one is added
    EXPECT_STREQ(s.text, "xyz");
}

TEST_F(aStringFile, DamagedRecordsFailWithoutCrashing) {
    // A missing or refused count leaves the old text untouched. When the count is good and the
    // characters are missing, the old text is already gone and the string ends up empty.
    // 0x00100002, for instance, is refused before anything is replaced.
    const struct { const char* what; Bytes bytes; bool keepsOld; const char* report; } cases[] = {
        {"count 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, true, "HawMany out of range"},
        {"count above the limit", {0x02, 0x00, 0x10, 0x00, 'a'}, true, "HawMany out of range"},
        {"no count", {0x04, 0x00}, true, "Reading error - HawMany"},
        {"empty file", {}, true, "Reading error - HawMany"},
        {"characters missing", {0x0A, 0, 0, 0}, false, "aString::LoadSave -> Reading error"},
    };
    gErr.echo = 0;
    for (const auto& c : cases) {
        aString s("old");
        const unsigned before = aErr::ReportCount();
        EXPECT_FALSE(Load(c.bytes, s)) << c.what;
        EXPECT_GT(aErr::ReportCount(), before) << c.what;
        EXPECT_NE(std::string(aErr::LastText()).find(c.report), std::string::npos) << aErr::LastText();
        // Even after a failed load, text must point at a valid string.
        ASSERT_NE(s.text, nullptr);
        EXPECT_STREQ(s.text, c.keepsOld ? "old" : "") << c.what;
        EXPECT_EQ(s.length, c.keepsOld ? 3 : 0) << c.what;
    }
    gErr.echo = 1;
    aString s;
    // A null file fails in both directions.
    EXPECT_FALSE(s.LoadSave(nullptr, 1, 0));
    EXPECT_FALSE(s.LoadSave(nullptr, 2, 0));
}

TEST(aString, OwnsItsBuffer) {
    aString empty;
    ASSERT_NE(empty.text, nullptr);
    EXPECT_EQ(empty.text[0], '\0');
    EXPECT_EQ(empty.length, 0);
    EXPECT_EQ(aString(nullptr).length, 0);

    aString a("abc");
    aString b(a);
    EXPECT_NE(a.text, b.text);  // never shared
    b.text[0] = 'x';
    EXPECT_STREQ(a.text, "abc");
    a = b;
    EXPECT_STREQ(a.text, "xbc");
    EXPECT_NE(a.text, b.text);

    aString s("folder\\name");
    // The source may lie inside the buffer being replaced, so it must not be lost before it has
    // been copied.
    EXPECT_TRUE(s.SetString(s.text));  // its own text as source
    EXPECT_STREQ(s.text, "folder\\name");
    // Skips the seven characters of "folder\\", leaving the four of "name".
    EXPECT_TRUE(s.SetString(s.text + 7));  // a part of its own text
    EXPECT_STREQ(s.text, "name");
    EXPECT_EQ(s.length, 4);
    EXPECT_TRUE(s.SetString(nullptr));
    EXPECT_STREQ(s.text, "");
}

}  // namespace

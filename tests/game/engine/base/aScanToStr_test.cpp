/*
 * Checks the lookup between key names and scan codes, first on the built-in tables and then on
 * tables loaded from text files. Tables are arrays ended by an entry with code -1, and both
 * lookups take the table as an argument. An aScanToStr starts on the built-in keyboard table and
 * switches its pointer once a load succeeds, so the tests look names up through keys.keyboard and
 * keys.mouse after loading.
 */
#include "game/engine/base/aScanToStr.h"

#include <gtest/gtest.h>

#include <string>

#include "base_fixture.h"

namespace {

// The end entry is not counted, and a table without one would be read past its end.
int Count(const aKeyName* t) {
    int n = 0;
    while (t[n].code != -1) ++n;
    return n;
}

TEST(KeyNames, BuiltInTables) {
    EXPECT_EQ(Count(aScanToStr::kKeyboardKeys), 73);
    EXPECT_EQ(Count(aScanToStr::kMouseKeys), 6);
    const aKeyName* k = aScanToStr::kKeyboardKeys;
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"ESC", 0x01},     {"F10", 0x44},      {"F11", 0x57},     {"CTRL", 0x9D},     {"ALT", 0xB8},
        {"KEYMENU", 0xDD}, {"PRNSCR", 0xB7},   {"~", 0x29},       {"KEYPADSTAR", 0x37}, {"KEYPADDEL", 0x53},
        {"=", 0x0D},       {"KEYPAD0", 0x52},  {"KEYPAD7", 0x47}, {"KEYPAD5", 0x4C},  {"KEYPAD3", 0x51},
        {"PAUSE ", 0xC5},  {"rightctrl", 0x9D}, {"0", 0x0B},      {"/", 0x35},        {"PGDN", 0xD1},
        {"PAUSE", 0},      {"A", 0},           {"nothing", 0},
    };
    // Case is ignored but spaces count: "PAUSE " is found while "PAUSE" gives 0, the result for an
    // unknown name.
    for (const Case& c : cases) EXPECT_EQ(NameToScanCode(c.name, k), c.code) << c.name;
    EXPECT_EQ(NameToScanCode(nullptr, k), 0);
    EXPECT_STREQ(ScanCodeToName(0x9D, k), "CTRL");  // the first entry with that code
    EXPECT_STREQ(ScanCodeToName(0x38, k), "LEFTALT");
    EXPECT_EQ(ScanCodeToName(0x1E, k), nullptr);
    // -1 marks the end entry and must not be found as a key.
    EXPECT_EQ(ScanCodeToName(-1, k), nullptr);
    EXPECT_EQ(NameToScanCode("mleft", aScanToStr::kMouseKeys), 6);
    EXPECT_STREQ(ScanCodeToName(5, aScanToStr::kMouseKeys), "MDOWN");
}

class KeyNameFiles : public TempGameFolder {
protected:
    void Write(const std::string& name, const std::string& text) {
        WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
};

TEST_F(KeyNameFiles, LoadedTablesReplaceTheBuiltInOnes) {
    // Codes are hexadecimal. The line without '=' and the line with nothing but '=' give no entry,
    // which leaves three.
    Write("KEYBOARDKEYS.INI", "F1 = 3b\r\nno equals sign\r\nSPACE = 39\r\nLONGERTHANELEVEN = 1c\r\n=\r\n");
    Write("MouseKeys.ini", "MLEFT = 6");
    aScanToStr keys;
    // A failed load returns 0 and leaves the built-in table in place.
    EXPECT_EQ(keys.LoadKeyboardNames(nullptr), 0);
    EXPECT_EQ(keys.LoadKeyboardNames("missing.ini"), 0);
    EXPECT_EQ(keys.keyboard, aScanToStr::kKeyboardKeys);
    ASSERT_EQ(keys.LoadKeyboardNames("KeyboardKeys.ini"), 1);
    EXPECT_EQ(keys.keyboardCount, 4);  // three entries and the end entry
    EXPECT_EQ(NameToScanCode("f1", keys.keyboard), 0x3B);
    EXPECT_EQ(NameToScanCode("SPACE", keys.keyboard), 0x39);
    // Names are cut to 11 characters.
    EXPECT_STREQ(ScanCodeToName(0x1C, keys.keyboard), "LONGERTHANE");
    // A loaded table replaces the built-in one as a whole; names it lacks are not looked up there.
    EXPECT_EQ(NameToScanCode("ESC", keys.keyboard), 0);
    ASSERT_EQ(keys.LoadMouseNames("mousekeys.ini"), 1);  // last line without a line end
    EXPECT_EQ(keys.mouseCount, 2);
    EXPECT_EQ(NameToScanCode("MLEFT", keys.mouse), 6);
    ASSERT_EQ(keys.LoadKeyboardNames("keyboardkeys.ini"), 1);  // replacing a loaded table
    EXPECT_EQ(keys.keyboardCount, 4);
}

TEST_F(KeyNameFiles, AtMost999EntriesAreTaken) {
    std::string text;
    for (int i = 0; i < 1200; ++i) text += "K" + std::to_string(i) + " = " + std::to_string(i % 200) + "\n";
    Write("big.ini", text);
    aScanToStr keys;
    ASSERT_EQ(keys.LoadKeyboardNames("big.ini"), 1);
    // 999 entries plus the end entry; K999 is the thousandth line and is dropped.
    EXPECT_EQ(keys.keyboardCount, 1000);
    EXPECT_STREQ(keys.keyboard[998].name, "K998");
    EXPECT_EQ(keys.keyboard[998].code, 0x198);  // "198" read as hexadecimal
    EXPECT_EQ(keys.keyboard[999].code, -1);
    EXPECT_EQ(NameToScanCode("K999", keys.keyboard), 0);
}

}  // namespace

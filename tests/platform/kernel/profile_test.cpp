#include "platform/kernel/profile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "temp_folder.h"

namespace {

const char* kVideo =
    "; written by the settings program\r\n"
    "[Settings]\r\n"
    "WINDOW MODE = 1\r\n"
    "  Colour Depth\t=\t16  \r\n"
    "Texture=\"high quality\"\r\n"
    "Single='x'\r\n"
    "Mismatched=\"x'\r\n"
    "Empty=\r\n"
    "Shadows=12abc\r\n"
    "Negative=-3\r\n"
    "Words=none\r\n"
    "Inline=1 ; not a comment\r\n"
    "Twice=first\r\n"
    "Twice=second\r\n"
    "NoEquals\r\n"
    "[ other ]\r\n"
    "Window Mode=7\r\n"
    "[settings]\r\n"
    "Late=9\r\n";

TEST(Profile, StringRules) {
  TempGameFolder t;
  t.Put("video.cfg", kVideo);
  std::string file = t.Root() + "\\video.cfg";  // current folder + backslash + name
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
  } cases[] = {
      {"Settings", "WINDOW MODE", "d", "1"},
      {"SETTINGS", "window mode", "d", "1"},
      {"Settings", "colour depth", "d", "16"},
      {"Settings", "Texture", "d", "high quality"},
      {"Settings", "Single", "d", "x"},
      {"Settings", "Mismatched", "d", "\"x'"},
      {"Settings", "Empty", "d", ""},
      {"Settings", "Inline", "d", "1 ; not a comment"},
      {"Settings", "Twice", "d", "first"},
      {"Settings", "NoEquals", "d", "d"},
      {"Settings", "Late", "d", "9"},
      {"Other", "window mode", "d", "7"},
      {"Settings", "Missing", "fallback  ", "fallback"},
      {"Settings", "Missing", nullptr, ""},
      {"Nowhere", "WINDOW MODE", "d", "d"},
  };
  for (const Case& c : cases) {
    char buf[64];
    memset(buf, 'z', sizeof buf);
    DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, buf, sizeof buf, file.c_str());
    EXPECT_STREQ(buf, c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(n, strlen(c.expected)) << c.key;
  }
  char buf[8];
  EXPECT_EQ(GetPrivateProfileStringA("Settings", "Texture", "", buf, 5, "VIDEO.CFG"), 4u);
  EXPECT_STREQ(buf, "high");
  EXPECT_EQ(GetPrivateProfileStringA("Settings", "x", "default", buf, 5, "missing.cfg"), 4u);
  EXPECT_STREQ(buf, "defa");
}

TEST(Profile, IntegerRules) {
  TempGameFolder t;
  t.Put("video.cfg", kVideo);
  struct Case {
    const char* key;
    int def;
    int expected;
  } cases[] = {
      {"window mode", 5, 1},  {"Colour Depth", 5, 16}, {"Shadows", 5, 12}, {"Negative", 5, -3},
      {"Words", 5, 0},        {"Empty", 5, 5},         {"Missing", 5, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("settings", c.key, c.def, "video.cfg")), c.expected) << c.key;
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Settings", "window mode", 42, "nofile.cfg")), 42);
}

TEST(Profile, NameListsAreZeroSeparatedAndCut) {
  TempGameFolder t;
  t.Put("k.ini", "[KEYS]\nUP=1\nDown=2\n[MOUSE]\nM=3\n[keys]\nup=4\nLeft=5\n");
  char buf[64];
  DWORD n = GetPrivateProfileStringA("keys", nullptr, "", buf, sizeof buf, "k.ini");
  EXPECT_EQ(n, 13u);
  EXPECT_EQ(std::string(buf, n + 1), std::string("UP\0Down\0Left\0\0", 14));
  n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof buf, "k.ini");
  EXPECT_EQ(std::string(buf, n + 1), std::string("KEYS\0MOUSE\0\0", 12));
  n = GetPrivateProfileStringA("KEYS", nullptr, "", buf, 6, "k.ini");
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buf, 6), std::string("UP\0D\0\0", 6));
}

TEST(Profile, ANameListEndingAtTheLastByteButOneIsCutInsideTheBuffer) {
  // "ab\0cd\0" fills a 7-byte buffer up to size - 1; the third name finds no room at all. The
  // buffer is one byte longer than the size given, and that byte stays untouched.
  TempGameFolder t;
  t.Put("s.ini", "[ab]\n[cd]\n[ef]\n");
  for (DWORD size : {5u, 6u, 7u, 8u}) {
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    const DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, size, "s.ini");
    EXPECT_EQ(n, size - 2) << size;
    EXPECT_EQ(buf[size - 2], '\0') << size;
    EXPECT_EQ(buf[size - 1], '\0') << size;
    EXPECT_EQ(buf[size], 'x') << size;
  }
  char buf[8];
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", buf, 7, "s.ini"), 5u);
  EXPECT_EQ(std::string(buf, 7), std::string("ab\0cd\0\0", 7));
}

TEST(Profile, DocumentKeepsLinesForRewriting) {
  platform::IniDocument doc = platform::IniDocument::Parse("[A]\r\nx = 1\r\n; note\r\n[B]\r\ny=2");
  ASSERT_EQ(doc.lines.size(), 5u);
  EXPECT_EQ(doc.lineEnd, "\r\n");
  int a = doc.FindSection("a");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(doc.SectionEnd(a), 3);
  EXPECT_EQ(doc.FindKey(a, "X"), 1);
  EXPECT_EQ(doc.FindKey(a, "y"), -1);
  EXPECT_EQ(doc.Text(), "[A]\r\nx = 1\r\n; note\r\n[B]\r\ny=2\r\n");
}

}  // namespace

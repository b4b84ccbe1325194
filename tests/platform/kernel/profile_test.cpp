/*
 * Checks the reading of Windows-style settings files: GetPrivateProfileStringA and
 * GetPrivateProfileIntA on files put into a temporary game folder, and the IniDocument that keeps
 * lines for rewriting. The first tests fix the rules for values and defaults, the next ones write
 * the file again between reads to show that a kept parse never hides a change. The rest cover
 * lists of names cut to the buffer and the line positions in a parsed document. Reads name the
 * file relative to the game folder or by its full path, in any case.
 */
#include "platform/kernel/profile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "temp_folder.h"

namespace {

// Shared by the string and integer tests, with one line for each rule. [settings] comes twice in
// different case, with another section between, so that Late is found only if both parts count as
// one section.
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

// Names match without regard to case or surrounding blanks. Only a matching pair of quotes is
// removed, the first of two equal keys wins, and a semicolon after a value belongs to the value.
// An empty value is not a missing one: Empty gives "" and not the default. A null default counts
// as empty, and trailing blanks of a default are cut.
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
    // Filled with a letter so that a missing terminator, or a buffer that was never written,
    // cannot pass as an empty string.
    memset(buf, 'z', sizeof buf);
    DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, buf, sizeof buf, file.c_str());
    EXPECT_STREQ(buf, c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(n, strlen(c.expected)) << c.key;
  }
  char buf[8];
  // A size of 5 leaves room for four characters and the terminator, and the count returned is that
  // of the characters copied: "high". A default is cut in the same way.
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
  // Leading digits are enough, so 12abc gives 12. A value without digits gives 0, while an empty
  // or missing one gives the default of 5. The cast brings back the sign of -3, as the call
  // returns an unsigned number.
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("settings", c.key, c.def, "video.cfg")), c.expected) << c.key;
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Settings", "window mode", 42, "nofile.cfg")), 42);
}

// The reader keeps a file's parse for the next reads; every change of the file between two
// reads is still seen: a rewrite of the same size at once, a longer one, a replacement by
// rename, a rewrite whose time is set back, a removal. Several names of one file share it.
TEST(Profile, ReadsSeeEveryChangeOfTheFileBetweenThem) {
  TempGameFolder t;
  const std::string host = t.Root() + "/video.cfg";
  const auto value = [&](const char* name) {
    char buf[32];
    GetPrivateProfileStringA("Settings", "Mode", "none", buf, sizeof buf, name);
    return std::string(buf);
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* want;
  } steps[] = {
      {"first read", [&] { t.Put("video.cfg", "[Settings]\nMode=1\n"); }, "1"},
      {"read again", [] {}, "1"},
      {"same size at once", [&] { t.Put("video.cfg", "[Settings]\nMode=2\n"); }, "2"},
      {"longer", [&] { t.Put("video.cfg", "[Settings]\nMode=333\n"); }, "333"},
      {"replaced by rename",
       [&] {
         t.Put("new.cfg", "[Settings]\nMode=4\n");
         std::filesystem::rename(t.Root() + "/new.cfg", host);
       },
       "4"},
      {"same size, time set back",
       [&] {
         // Puts the old time back after the rewrite, so neither the size nor the modification time
         // tells the two versions apart.
         const auto before = std::filesystem::last_write_time(host);
         t.Put("video.cfg", "[Settings]\nMode=5\n");
         std::filesystem::last_write_time(host, before);
       },
       "5"},
      {"removed", [&] { std::filesystem::remove(host); }, "none"},
      {"made again", [&] { t.Put("video.cfg", "[settings]\nmode=6\n"); }, "6"},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(value("video.cfg"), s.want) << s.what;
    EXPECT_EQ(value("VIDEO.CFG"), s.want) << s.what << ", another name of the file";
    // The expected "none" stands for a missing file, for which the integer call must return its
    // own default of -1.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Settings", "Mode", -1, "video.cfg")), s.want[0] == 'n' ? -1 : std::atoi(s.want))
        << s.what;
  }
}

// A file whose times lie seconds before the read is answered from its parse while it stays the
// same; a change of it afterwards, even of the same size, is seen.
TEST(Profile, ASettledFileIsStillSeenToChange) {
  TempGameFolder t;
  t.Put("video.cfg", "[Settings]\nMode=1\nOther=a\n");
  // Makes the file more than three seconds old before the first read; without the wait this would
  // only repeat the reads of a freshly written file in the test above.
  std::this_thread::sleep_for(std::chrono::milliseconds(3100));
  char buf[8];
  GetPrivateProfileStringA("Settings", "Mode", "", buf, sizeof buf, "video.cfg");
  EXPECT_STREQ(buf, "1");
  GetPrivateProfileStringA("Settings", "Other", "", buf, sizeof buf, "video.cfg");
  EXPECT_STREQ(buf, "a");
  t.Put("video.cfg", "[Settings]\nMode=2\nOther=b\n");
  GetPrivateProfileStringA("Settings", "Mode", "", buf, sizeof buf, "video.cfg");
  EXPECT_STREQ(buf, "2");
  GetPrivateProfileStringA("Settings", "Other", "", buf, sizeof buf, "video.cfg");
  EXPECT_STREQ(buf, "b");
}

TEST(Profile, NameListsAreZeroSeparatedAndCut) {
  TempGameFolder t;
  t.Put("k.ini", "[KEYS]\nUP=1\nDown=2\n[MOUSE]\nM=3\n[keys]\nup=4\nLeft=5\n");
  char buf[64];
  DWORD n = GetPrivateProfileStringA("keys", nullptr, "", buf, sizeof buf, "k.ini");
  // Each name counts with its zero: 3 for UP, 5 for Down and 5 for Left make 13, and the zero that
  // ends the list is not counted. The second [keys] adds only Left, since up is already there.
  EXPECT_EQ(n, 13u);
  EXPECT_EQ(std::string(buf, n + 1), std::string("UP\0Down\0Left\0\0", 14));
  n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof buf, "k.ini");
  EXPECT_EQ(std::string(buf, n + 1), std::string("KEYS\0MOUSE\0\0", 12));
  n = GetPrivateProfileStringA("KEYS", nullptr, "", buf, 6, "k.ini");
  // A cut list returns the size less 2, because two zeros must always fit at its end: of six
  // bytes, four hold UP, a zero and D.
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::string(buf, 6), std::string("UP\0D\0\0", 6));
}

TEST(Profile, ANameListEndingAtTheLastByteButOneIsCutInsideTheBuffer) {
  // "ab\0cd\0" fills a 7-byte buffer up to size - 1; the third name finds no room at all. The
  // buffer is one byte longer than the size given, and that byte stays untouched.
  TempGameFolder t;
  t.Put("s.ini", "[ab]\n[cd]\n[ef]\n");
  // The full list needs ten bytes, so it is cut at every size here. At 7 the names ab and cd just
  // fit before the two closing zeros; at 8 the extra byte holds only the zero after cd.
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
  // The end is one past the section's last line, which makes it the index of the [B] line; the
  // comment line at 2 still belongs to [A].
  EXPECT_EQ(doc.SectionEnd(a), 3);
  EXPECT_EQ(doc.FindKey(a, "X"), 1);
  // y exists only in [B], so a key search must stop at the end of its own section.
  EXPECT_EQ(doc.FindKey(a, "y"), -1);
  // The last line had no line end and gets one in the document's own style. The blanks around "x =
  // 1" and the comment stay as they were.
  EXPECT_EQ(doc.Text(), "[A]\r\nx = 1\r\n; note\r\n[B]\r\ny=2\r\n");
}

}  // namespace

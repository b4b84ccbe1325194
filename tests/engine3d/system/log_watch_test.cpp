/*
 * Checks the engine's log file and its watch, a ring of text records with an input line. The log
 * tests write into a temporary folder and read the file back, mostly while the log object is still
 * alive, so they pin both the exact bytes and the moment they reach the disk. Where closing the
 * log matters, it lives in an inner block and the file is read after its destructor has run. The
 * watch tests need no file: they inspect the stored records and use a small callback type to catch
 * the command lines that typed keys produce.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine3d/engine_test_support.h"
#include "engine3d/system/log.h"
#include "engine3d/system/watch.h"

namespace {

using enginetest::ReadFile;
using enginetest::TempFolder;
using enginetest::WriteFile;

TEST(TSysLog, LinesEndWithOneLineFeedAndAreOnDiskAtOnce) {
  TempFolder folder;
  const std::string path = folder.File("morv.log");
  TSysLog log(path.c_str());
  int x = 0;
  log.Add("first %d", 1);
  EXPECT_EQ(ReadFile(path), "first 1\n");
  log.Error(0, "second %p", static_cast<void*>(&x));
  const std::string text = ReadFile(path);
  // The address changes from run to run, so only the start of the text is compared, up to the 0x
  // that %p must print.
  EXPECT_EQ(text.rfind("first 1\nsecond 0x", 0), 0u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');

  log.Add("%s", std::string(700, 'y').c_str());  // cut at 511 characters
  const std::string after = ReadFile(path);
  // The 511 characters that are kept plus the line feed make 512 bytes.
  EXPECT_EQ(after.size(), text.size() + 512);
}

TEST(TSysLog, ControlCharactersInALineAreEscaped) {
  // A name read from a data file may hold line breaks: it stays inside its own line.
  TempFolder folder;
  const std::string path = folder.File("morv.log");
  TSysLog log(path.c_str());
  log.Add("texture '%s' missing", "door\nFAKE LINE\r\t\x01\x7F\x1B[2J");
  // Line break, return and tab get short escapes; the other control bytes, 0x7F among them, become
  // \x and two upper-case hex digits.
  EXPECT_EQ(ReadFile(path), "texture 'door\\nFAKE LINE\\r\\t\\x01\\x7F\\x1B[2J' missing\n");
  // Escapes make a line longer; it is still cut at 511 characters, never inside an escape.
  log.Add("%s", std::string(300, '\n').c_str());
  // 255 escapes fill 510 characters and a 256th would need 512, so it is dropped whole and one
  // character of room stays unused.
  const std::string text = ReadFile(path);
  const std::string second = text.substr(text.find('\n') + 1);
  EXPECT_EQ(second.size(), 511u);  // 255 escapes of two characters and the line feed
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST(TSysLog, ATextEndingInItsOwnLineBreakEndsItsLineThere) {
  TempFolder folder;
  const std::string path = folder.File("morv.log");
  TSysLog log(path.c_str());
  struct Case {
    const char* text;
    const char* line;
  };
  // No two neighbouring cases give the same line, since a repeat would be counted instead of
  // written.
  const Case cases[] = {{"Success.\n", "Success.\n"},
                        {"Windows end\r\n", "Windows end\n"},
                        {"two\n\n", "two\\n\n"},  // only the last break is the line's own
                        {"\n", "\n"},
                        {"inside\nnot", "inside\\nnot\n"}};
  std::string expected;
  for (const Case& c : cases) {
    log.Add("%s", c.text);
    expected += c.line;
    EXPECT_EQ(ReadFile(path), expected) << c.text;
  }
}

TEST(TSysLog, UnwritableFileDropsLinesQuietlyAndReopensTruncated) {
  TempFolder folder;
  TSysLog missingFolder(folder.File("no-such-folder\\morv.log").c_str());
  missingFolder.Add("lost");  // nothing to write to; no crash
  EXPECT_EQ(missingFolder.stream.Opened(), 0);

  const std::string path = folder.File("again.log");
  { TSysLog(path.c_str()).Add("old"); }
  // The unnamed log above is destroyed at the end of its statement, so its file is closed before
  // this one opens the same path.
  TSysLog fresh(path.c_str());
  fresh.Add(0, "new");
  EXPECT_EQ(ReadFile(path), "new\n");
}

// A log in a folder of a long path writes to that very file, not to one named by a cut path.
TEST(TSysLog, ALongPathIsTakenWhole) {
  TempFolder folder;
  const std::string path = folder.File(std::string(80, 'l') + ".log");
  {
    TSysLog log(path.c_str());
    log.Add("kept");
  }
  EXPECT_EQ(ReadFile(path), "kept\n");
}

TEST(TSysLog, ALineTheSameAsTheOneBeforeIsWrittenOnceWithItsCount) {
  TempFolder folder;
  const std::string path = folder.File("morv.log");
  {
    TSysLog log(path.c_str());
    for (int i = 0; i < 1000; ++i) log.Add("No visibility camera");
    EXPECT_EQ(ReadFile(path), "No visibility camera\n") << "the repeats wait for a different line";
    // A different text first writes out the pending count: 1000 calls gave one written line and
    // 999 repeats.
    log.Add("other");
    log.Add("other");
    // Only the line directly before counts as a repeat, so this text is written in full again
    // although it stands earlier in the file.
    log.Add("No visibility camera");
    EXPECT_EQ(ReadFile(path),
              "No visibility camera\n(the line above came 999 more times)\nother\n"
              "(the line above came 1 more time)\nNo visibility camera\n");
    // These five stay pending until the closing brace destroys the log.
    for (int i = 0; i < 5; ++i) log.Add("No visibility camera");
  }
  EXPECT_EQ(ReadFile(path).substr(ReadFile(path).rfind("No visibility")),
            "No visibility camera\n(the line above came 5 more times)\n")
      << "the pending count is written at the end";
}

TEST(TSysLog, AFullLogKeepsTheRunsStartBesideItAndStartsOver) {
  TempFolder folder;
  const std::string path = folder.File("morv.log"), start = path + ".1";
  WriteFile(start, "an earlier run's start\n");
  TSysLog log(path.c_str());
  log.sizeLimit = 1000;
  log.Add("the run's first line");
  EXPECT_FALSE(std::filesystem::exists(start)) << "the earlier run's start is removed";
  // These lines come to 28,890 bytes, so a limit of 1000 is reached many times over, yet only the
  // first filling may end up in the .1 file.
  for (int i = 0; i < 3000; ++i) log.Add("line %d", i);  // every line differs
  const std::string first = ReadFile(start), now = ReadFile(path);
  EXPECT_EQ(first.rfind("the run's first line\n", 0), 0u);
  EXPECT_LE(first.size(), 1000u);
  EXPECT_LE(now.size(), 1000u);
  // The notice has to be in the current file even after many restarts, not just after the first.
  EXPECT_NE(now.find("(the log was full; the run's start is in " + start + ")\n"), std::string::npos) << now;
  const std::string lastLine = "line 2999\n";
  EXPECT_EQ(now.substr(now.size() - lastLine.size()), lastLine) << "the latest lines are kept";
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u) << "one rotation only";
}

TEST(TSysLog, GlobalLogIsEnabledAndNamedMorvLog) {
  EXPECT_EQ(pLog->enabled, 1);
  EXPECT_EQ(static_cast<TSysLog*>(pLog)->name, "morv.log");
}

// Keeps its own copy of each command line, so the texts can be compared after InputKey has
// returned, and notes which watch sent it.
struct Recorder : TWatchCallback {
  int Command(const char* line, TWatch* watch) override {
    lines.push_back(line);
    from = watch;
    return 0;
  }
  std::vector<std::string> lines;
  TWatch* from = nullptr;
};

TEST(TSysWatch, RingKeepsTheNewestLines) {
  TSysWatch w(3);
  for (int i = 1; i <= 5; ++i) w.Add(i, "line %d", i);
  EXPECT_EQ(w.GetBufferCount(), 3);
  EXPECT_STREQ(w.GetBuffer(0)->text, "line 3");
  EXPECT_EQ(w.GetBuffer(0)->value, 3);
  EXPECT_STREQ(w.GetBuffer(2)->text, "line 5");
  EXPECT_EQ(w.GetBuffer(-1), nullptr);
  w.Clear();
  w.Add("only");
  EXPECT_EQ(w.GetBufferCount(), 1);
  EXPECT_STREQ(w.GetBuffer(0)->text, "only");
  // Add without a number stores -1 as the value.
  EXPECT_EQ(w.GetBuffer(0)->value, -1);
  w.Add("%s", std::string(300, 'z').c_str());
  EXPECT_EQ(std::strlen(w.GetBuffer(1)->text), 127u);
  TSysWatch copy(w);
  // Both rings are destroyed at the end of the test, so the copy needs an array of its own.
  EXPECT_NE(copy.records.data, w.records.data);
  EXPECT_STREQ(copy.GetBuffer(0)->text, "only");
}

TEST(TSysWatch, TypedInputGoesToTheCallback) {
  TSysWatch w;
  Recorder rec;
  w.callback = &rec;
  // The backspace removes the b, and the return sends what is left, ac%n, and empties the input
  // line.
  EXPECT_EQ(w.InputKey("ab\bc%n\r"), 0);
  ASSERT_EQ(rec.lines.size(), 1u);
  EXPECT_EQ(rec.lines[0], "ac%n");  // a typed % is text, never a format
  EXPECT_EQ(rec.from, &w);
  EXPECT_STREQ(w.GetBuffer(0)->text, ":ac%n");
  EXPECT_STREQ(w.lastLine, "ac%n");
  EXPECT_STREQ(w.inputLine, "");

  w.callback = nullptr;
  w.InputKey("x\r");
  // Record 0 is the echo of the first command and record 1 the echo of x, so the message is at 2.
  EXPECT_STREQ(w.GetBuffer(2)->text, ":Internal error 0021 (pCallback not assigned).");

  // Without a return the text stays in the input line, cut at 127 characters.
  w.InputKey(std::string(200, 'q').c_str());
  EXPECT_EQ(std::strlen(w.inputLine), 127u);

  TSysWatch off;
  off.flags = 0;
  // With flags at 0 the keys are refused with 1 and the input line stays empty.
  EXPECT_EQ(off.InputKey("abc"), 1);
  EXPECT_STREQ(off.inputLine, "");

  w.SetBounds(0, 0, 100, 100, 3);
  EXPECT_EQ(w.visibleLines, 7);
  EXPECT_EQ(w.option, 3);
  EXPECT_STREQ(TSysWatch().GetName(), "Watch");
}

}  // namespace

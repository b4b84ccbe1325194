// Memory snapshots under "morvlog".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine3d/system/snapshot.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

// Checks the text files that MorvSnapshot and SnapshotLine append to in the morvlog folder. The
// tests fill the global aSnapshotTables and MFrame_N, take a snapshot, and compare the files line
// by line through Lines. Lines drops carriage returns and counts a line when its newline arrives,
// so an unfinished last line would be missing from the result. Since the files grow with each
// snapshot, later expectations count the lines of earlier ones too.
std::vector<std::string> Lines(const std::string& hostPath) {
  std::vector<std::string> lines;
  std::string text = enginetest::ReadFile(hostPath), line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  return lines;
}

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist beforehand: the snapshot code does not create it and drops its lines
    // when it is missing.
    std::filesystem::create_directories(folder.path() / "morvlog");
    MFrame_N = 0;
  }
  // The tables are global, so a module or record left here would add lines to the next test's
  // files.
  void TearDown() override {
    aSnapshotTables.modules.Free();
    for (auto& bucket : aSnapshotTables.index) bucket.Free();
    aSnapshotTables.moduleHandles = 0;
    MFrame_N = 0;
  }
  std::string File(const std::string& name) const { return folder.File("morvlog/" + name); }

  enginetest::TempFolder folder;
};

const std::string kSeparator(118, '=');

TEST_F(SnapshotTest, EmptyTablesGiveHeaderAndSeparators) {
  MFrame_N = 7;
  MorvSnapshot();
  auto terse = Lines(File("snapshot terse.txt")), dense = Lines(File("snapshot dense.txt"));
  ASSERT_EQ(terse.size(), 4u);
  ASSERT_EQ(dense.size(), 3u);
  // The frame number is right-aligned in ten columns, here nine spaces and the 7.
  const std::string prefix = "         7 | ";
  EXPECT_EQ(terse[0].rfind(prefix + "SNAP-SHOT [current memory size = ", 0), 0u) << terse[0];
  EXPECT_EQ(terse[1], prefix + kSeparator);
  // The seven characters of the title and 111 equals signs make the same 118 columns as
  // kSeparator.
  EXPECT_EQ(terse[2], prefix + "=TORVE=" + std::string(111, '='));
  EXPECT_EQ(terse[3], prefix + kSeparator);
  EXPECT_EQ(dense[1], prefix + kSeparator);
  EXPECT_EQ(dense[2], prefix + kSeparator);
  // Lines strips carriage returns, so the raw file is searched: the first CR LF must sit exactly
  // where the first line ends.
  EXPECT_EQ(enginetest::ReadFile(File("snapshot terse.txt")).find("\r\n"), terse[0].size()) << "text mode";

  MorvSnapshot();  // appends the same pattern
  EXPECT_EQ(Lines(File("snapshot terse.txt")).size(), 8u);
  EXPECT_EQ(Lines(File("snapshot dense.txt")).size(), 6u);
}

TEST_F(SnapshotTest, HeaderFollowsTheAllocator) {
  auto header = [&]() {
    MorvSnapshot();
    auto lines = Lines(File("snapshot dense.txt"));
    unsigned mod = 0, total = 0, rest = 0;
    int h = 0, live = 0, hrest = 0;
    // With empty tables a snapshot adds three lines to the dense file, so the third from the end
    // is the newest header. The skipped frame number does not count among the six conversions.
    EXPECT_EQ(std::sscanf(lines[lines.size() - 3].c_str(),
                          "%*d | SNAP-SHOT [current memory size = %u / %u (%u) | %d / %d (%d)]", &mod, &total,
                          &rest, &h, &live, &hrest),
              6);
    // No module is registered, so the first number is 0 and the rest in parentheses equals the
    // whole total.
    EXPECT_EQ(mod, 0u);
    EXPECT_EQ(rest, total);
    EXPECT_EQ(hrest, live);
    return std::pair<unsigned, int>(total, live);
  };
  std::vector<void*> blocks;
  blocks.reserve(1000);  // the vector's own block is live in both snapshots
  header();  // the files exist from here on: path look-ups need no new memory
  const auto before = header();
  for (int i = 0; i < 1000; ++i) blocks.push_back(__new__(1));  // 8-byte bodies
  const auto during = header();
  for (void* p : blocks) __delete__(p);
  // Differences are compared because the totals also hold whatever else is allocated: 1000
  // one-byte requests add 1000 * 8 = 8000 bytes.
  EXPECT_EQ(during.first - before.first, 8000u);
  EXPECT_EQ(during.second - before.second, 1000);
}

TEST_F(SnapshotTest, ModulesAndTheCompressorFile) {
  TSnapshotModule a, b;
  a.current = 100, a.previous = 100;
  std::snprintf(a.name, sizeof a.name, "steady");
  b.current = 300, b.previous = 200;
  std::snprintf(b.name, sizeof b.name, "MpxCompressor");
  aSnapshotTables.modules.Add(a);
  aSnapshotTables.modules.Add(b);
  TSnapshotRecord live, dead;
  // The module field is an index into the modules list: 1 is the second one added, MpxCompressor.
  // The address is a made-up value that serves as text for the PTR column.
  live.size = 48, live.address = reinterpret_cast<const void*>(uintptr_t{0x1234abcd}), live.module = 1, live.live = 1;
  std::snprintf(live.name, sizeof live.name, "table");
  // The dead record differs from the live one just in its flag, so the two-line module file below
  // shows that dead records are left out.
  dead = live, dead.live = 0;
  aSnapshotTables.index[3].Add(live);
  aSnapshotTables.index[9].Add(dead);

  MorvSnapshot();
  auto terse = Lines(File("snapshot terse.txt")), dense = Lines(File("snapshot dense.txt"));
  ASSERT_EQ(dense.size(), 5u);
  EXPECT_EQ(dense[2], "         0 |        100 [         0] in module: steady");
  EXPECT_EQ(dense[3], "         0 |        300 [       100] in module: MpxCompressor");
  ASSERT_EQ(terse.size(), 5u) << "the unchanged module is left out";
  EXPECT_EQ(terse[2], dense[3]);
  auto mod = Lines(File("snapshot mod MpxCompressor.txt"));
  ASSERT_EQ(mod.size(), 2u);
  EXPECT_EQ(mod[1], "         0 | PTR <1234abcd> SIZE       48      table");

  MorvSnapshot();  // previous bytes caught up: nothing changed since
  // The first snapshot wrote five lines. The second adds the four of an unchanged table, as 300 is
  // now the previous size too.
  EXPECT_EQ(Lines(File("snapshot terse.txt")).size(), 9u);
}

TEST_F(SnapshotTest, AsteriskBecomesAtSignAndMissingFolderDropsLines) {
  // The backslash in the given path acts as a folder separator, so the file turns up inside
  // morvlog.
  SnapshotLine("morvlog\\a*b.txt", "%s", "x");
  EXPECT_EQ(Lines(File("a@b.txt")).size(), 1u);
  std::filesystem::remove_all(folder.path() / "morvlog");
  MorvSnapshot();  // silent
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "morvlog"));
}

}  // namespace

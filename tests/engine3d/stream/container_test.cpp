#include "engine3d/stream/container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine3d/engine_test_support.h"

namespace {

using enginetest::LogCapture;
using enginetest::ReadFile;
using enginetest::TempFolder;
using enginetest::WriteFile;

const char* kName = "cache\\collision.con";

uint32_t Le32(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
         static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

void PutLe32(std::string& bytes, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (8 * k));
}

std::string Pattern(int n, char base) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(base + i % 23);
  return s;
}

class ContainerTest : public ::testing::Test {
 protected:
  ContainerTest() : log(folder) { std::filesystem::create_directory(folder.path() / "Cache"); }
  std::string DataPath() const { return folder.File("Cache/collision.con"); }
  std::string HdrPath() const { return folder.File("Cache/collision.con.hdr"); }

  // Writes the items into a fresh cache container and closes it.
  void Build(const std::vector<std::pair<std::string, std::string>>& items) {
    TFileStreamContainer c;
    ASSERT_EQ(c.OpenContainer(kName, 1, sctCache), 0);
    for (const auto& [item, bytes] : items) {
      ASSERT_EQ(c.Open(item.c_str(), smWrite), 0);
      ASSERT_EQ(c.Write(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
      c.Close();
    }
    c.CloseContainer();
  }

  std::string ReadItem(TFileStreamContainer& c, const char* item, int request) {
    if (c.Open(item, smRead) != 0) return "<missing>";
    std::string buf(static_cast<size_t>(request), '\0');
    int got = c.Read(buf.data(), request);
    c.Close();
    return got < 0 ? "<error>" : buf.substr(0, static_cast<size_t>(got));
  }

  TempFolder folder;
  LogCapture log;
};

TEST_F(ContainerTest, FreshContainerWritesTheDirectoryLayout) {
  Build({{"item1", Pattern(100, 'a')}});
  const std::string hdr = ReadFile(HdrPath());
  ASSERT_EQ(hdr.size(), 64u + 4 + 1024 * 4 + 148);
  EXPECT_EQ(Le32(hdr, 4), 1u);    // entry count
  EXPECT_EQ(Le32(hdr, 8), 100u);  // data size
  EXPECT_EQ(Le32(hdr, 64), 1024u);
  const size_t bucket = static_cast<size_t>(NameHash("item1") & 1023);
  const size_t entry = 68 + 4 * (bucket + 1);
  EXPECT_EQ(Le32(hdr, entry - 4), 1u);
  EXPECT_EQ(hdr.substr(entry, 6), std::string("item1\0", 6));
  EXPECT_EQ(Le32(hdr, entry + 140), 0u);
  EXPECT_EQ(Le32(hdr, entry + 144), 100u);
  EXPECT_EQ(ReadFile(DataPath()), Pattern(100, 'a'));
  EXPECT_FALSE(std::filesystem::exists(HdrPath() + ".tmp"));
}

TEST_F(ContainerTest, ItemsReadBackAndItemRules) {
  TFileStreamContainer c;
  EXPECT_EQ(c.Open("x", smRead), 2);  // no container yet
  ASSERT_EQ(c.OpenContainer(kName, 1, sctCache), 0);
  ASSERT_EQ(c.Open("first", smWrite), 0);
  c.Write(Pattern(100, 'a').data(), 100);
  c.Close();
  ASSERT_EQ(c.Open("second", smWrite), 0);
  EXPECT_EQ(c.CurrentEntry()->offset, 100);
  c.Write("hello");
  c.Close();
  EXPECT_EQ(ReadItem(c, "first", 100), Pattern(100, 'a'));
  EXPECT_EQ(ReadItem(c, "second", 5), "hello");
  EXPECT_EQ(c.Open("first", smWrite), -2);

  ASSERT_EQ(c.Open("second", smRead), 0);
  char buf[64];
  EXPECT_EQ(c.Read(buf, 64), 5);  // a request beyond the item stops at its end
  EXPECT_EQ(c.Eof(), 1);
  EXPECT_EQ(c.GetSize(), -1);
  c.Close();

  EXPECT_EQ(c.Open("absent", smRead), -1);
  EXPECT_EQ(c.error & kStreamOpenFailed, kStreamOpenFailed);
  EXPECT_EQ(c.Read(buf, 1), -1);
  EXPECT_EQ(c.Write(buf, 1), -1);
  EXPECT_EQ(c.error & kStreamClosed, kStreamClosed);
  c.CloseContainer();

  TFileStreamContainer again;
  ASSERT_EQ(again.OpenContainer(kName, 0, sctPermanent), 0);
  EXPECT_EQ(again.EntryTotal(), 2);
  EXPECT_EQ(ReadItem(again, "second", 5), "hello");
  EXPECT_EQ(ReadItem(again, "first", 100), Pattern(100, 'a'));
}

TEST_F(ContainerTest, OverwritingAnItemInPlaceStopsAtItsEnd) {
  Build({{"a", "0123456789"}, {"b", "ABCDEFGHIJ"}});
  TFileStreamContainer c;
  ASSERT_EQ(c.OpenContainer(kName, 0, sctCache), 0);
  ASSERT_EQ(c.Open("a", smRead), 0);
  char two[2];
  ASSERT_EQ(c.Read(two, 2), 2);
  EXPECT_EQ(c.Write("xxxxxxxxxxxxxxx"), 8);
  c.Close();
  EXPECT_EQ(ReadItem(c, "a", 10), "01xxxxxxxx");
  EXPECT_EQ(ReadItem(c, "b", 10), "ABCDEFGHIJ");
}

TEST_F(ContainerTest, DataThatNoLongerMatchesIsPurgedForCachesAndRefusedOtherwise) {
  Build({{"item", Pattern(40, 'k')}});
  WriteFile(DataPath(), Pattern(41, 'k'));  // one byte more than the directory knows
  {
    TFileStreamContainer c;
    EXPECT_EQ(c.OpenContainer(kName, 0, sctPermanent), 2);
    EXPECT_EQ(c.ContainerOpened(), 0);
  }
  EXPECT_TRUE(log.Contains("TFileStreamContainer::OpenContainer(cache\\collision.con) error: Integrity check error."));
  TFileStreamContainer c;
  EXPECT_EQ(c.OpenContainer(kName, 0, sctCache), 0);
  EXPECT_EQ(c.EntryTotal(), 0);
  EXPECT_EQ(ReadFile(DataPath()).size(), 0u);
  EXPECT_EQ(ReadItem(c, "item", 40), "<missing>");
  EXPECT_TRUE(log.Contains(
      "TFileStreamContainer::OpenContainer(cache\\collision.con,sctCache) error: Integrity check error - file purged."));
}

TEST_F(ContainerTest, OtherBucketCountLeavesTheDirectoryEmpty) {
  std::string hdr(68, '\0');
  PutLe32(hdr, 8, 7);
  PutLe32(hdr, 64, 5);
  WriteFile(HdrPath(), hdr);
  WriteFile(DataPath(), "1234567");
  TFileStreamContainer c;
  EXPECT_EQ(c.OpenContainer(kName, 0, sctPermanent), 0);
  EXPECT_EQ(c.EntryTotal(), 0);
  EXPECT_EQ(c.dataSize, 7);
}

TEST_F(ContainerTest, DamagedDirectoriesGiveAClearErrorAndNoCrash) {
  Build({{"one", Pattern(30, 'a')}, {"two", Pattern(20, 'b')}});
  const std::string good = ReadFile(HdrPath());
  const size_t entryOne = 68 + 4 * (static_cast<size_t>(NameHash("one") & 1023) + 1);
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* problem;
  } cases[] = {
      {"cut in the header", [](std::string& h) { h.resize(40); }, "header cut short"},
      {"cut in the buckets", [](std::string& h) { h.resize(900); }, "bucket list cut short"},
      {"cut in an entry", [&](std::string& h) { h.resize(entryOne + 60); }, "bucket entry count larger than the file"},
      {"huge bucket count", [&](std::string& h) { PutLe32(h, entryOne - 4, 0x7FFFFFFF); },
       "bucket entry count larger than the file"},
      {"negative bucket count", [&](std::string& h) { PutLe32(h, entryOne - 4, 0xFFFFFFFF); },
       "bucket entry count larger than the file"},
      {"entry past the data", [&](std::string& h) { PutLe32(h, entryOne + 140, 45); }, "entry outside the data"},
      {"negative size", [&](std::string& h) { PutLe32(h, entryOne + 144, 0x80000000u); }, "entry outside the data"},
      {"wrong entry count", [](std::string& h) { PutLe32(h, 4, 9); }, "entry count differs from the buckets"},
  };
  for (const Case& c : cases) {
    std::string hdr = good;
    c.damage(hdr);
    WriteFile(HdrPath(), hdr);
    {
      TFileStreamContainer keep;
      EXPECT_EQ(keep.OpenContainer(kName, 0, sctPermanent), 2) << c.what;
    }
    const std::string line = std::string("TFileStreamContainer::ReadHeader(cache\\collision.con.hdr) error: ") +
                             c.problem + ".";
    EXPECT_TRUE(log.Contains(line)) << c.what << "\n" << log.Text();
    TFileStreamContainer cache;
    EXPECT_EQ(cache.OpenContainer(kName, 0, sctCache), 0) << c.what;
    EXPECT_EQ(cache.EntryTotal(), 0) << c.what;
    cache.CloseContainer();
    WriteFile(DataPath(), Pattern(30, 'a') + Pattern(20, 'b'));
  }
}

TEST_F(ContainerTest, DirectoryThatCannotBeWrittenIsReported) {
  TFileStreamContainer c;
  ASSERT_EQ(c.OpenContainer(kName, 1, sctCache), 0);
  ASSERT_EQ(c.Open("item", smWrite), 0);
  c.Write("data");
  c.Close();
  std::filesystem::create_directory(HdrPath() + ".tmp");  // the temporary file cannot be created
  EXPECT_EQ(c.Commit(), -1);
  c.CloseContainer();
  EXPECT_TRUE(log.Contains("TFileStreamContainer::Commit(cache\\collision.con.hdr) error: Unable to write the "
                           "directory file."));
  EXPECT_FALSE(std::filesystem::exists(HdrPath()));
}

TEST_F(ContainerTest, MissingDataFileWithoutCreateIsReported) {
  TFileStreamContainer c;
  EXPECT_EQ(c.OpenContainer("cache\\absent.con", 0, sctCache), 1);
  EXPECT_TRUE(log.Contains("TFileStreamContainer::OpenContainer(cache\\absent.con) error: Unable to open file."));
  EXPECT_EQ(c.CreateContainer("nofolder\\x.con", sctCache), 1);
}

}  // namespace

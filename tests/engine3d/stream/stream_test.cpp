#include "engine3d/stream/stream.h"

#include <gtest/gtest.h>

#include <string>

#include "engine3d/engine_test_support.h"

namespace {

using enginetest::TempFolder;

TEST(TFileStream, MissingFileClosedOperationsAndErrorFlags) {
  TempFolder folder;
  TFileStream s;
  EXPECT_EQ(s.Open(folder.File("missing.bin").c_str(), smRead), -1);
  EXPECT_EQ(s.Opened(), 0);
  EXPECT_EQ(s.error, kStreamOpenFailed);
  char b[4];
  EXPECT_EQ(s.Read(b, 4), -1);
  EXPECT_EQ(s.error, kStreamOpenFailed | kStreamClosed);
  EXPECT_EQ(s.Write("x"), -1);
  EXPECT_EQ(s.GetPos(), -1);
  EXPECT_EQ(s.GetSize(), -1);
  EXPECT_EQ(s.Seek(0, SEEK_SET), -1);
  EXPECT_EQ(s.GetDate(), -1);
  // A path that would leave the game folder is refused like a missing file.
  EXPECT_EQ(s.Open("..\\outside.bin", smWrite), -1);
}

TEST(TFileStream, WriteUpdateReadSizeAndDate) {
  TempFolder folder;
  const std::string path = folder.File("data.bin");
  {
    TFileStream w(path.c_str(), smWrite);
    ASSERT_EQ(w.Opened(), 1);
    EXPECT_EQ(w.Bof(), 1);
    EXPECT_EQ(w.GetSize(), 0);
    EXPECT_EQ(w.Write("0123456789"), 10);
    EXPECT_EQ(w.Bof(), 0);
    EXPECT_EQ(w.Commit(), 0);
  }
  TFileStream u(path.c_str(), smUpdate);
  ASSERT_EQ(u.Opened(), 1);
  EXPECT_EQ(u.Seek(3, SEEK_SET), 0);
  EXPECT_EQ(u.GetSize(), 10);
  EXPECT_EQ(u.GetPos(), 3);  // GetSize keeps the position
  EXPECT_EQ(u.Write("abc"), 3);
  EXPECT_GT(u.GetDate(), 1000000000);
  u.Close();
  EXPECT_EQ(enginetest::ReadFile(path), "012abc6789");

  TFileStream r(path.c_str(), smRead);
  char buf[16] = {};
  EXPECT_EQ(r.Read(buf, 16), 10);
  EXPECT_EQ(r.Eof(), 1);
  EXPECT_EQ(r.Write("no"), 0);  // read-only file
}

TEST(TMemoryStream, WritesAppendAndReadsFollowThePosition) {
  TMemoryStream m("ignored", smWrite);
  EXPECT_EQ(m.Write("abc"), 3);
  EXPECT_EQ(m.GetSize(), 3);
  EXPECT_EQ(m.Seek(1, SEEK_SET), 0);
  char buf[8] = {};
  EXPECT_EQ(m.Read(buf, 8), 2);
  EXPECT_STREQ(buf, "bc");
  EXPECT_EQ(m.Eof(), 1);
  m.Seek(0, SEEK_SET);
  EXPECT_EQ(m.Write("de"), 2);  // at the end, not at the position
  EXPECT_EQ(m.GetPos(), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(m.GetBuffer()), 5), "abcde");
  m.Seek(-50, SEEK_SET);  // never in front of the data
  EXPECT_EQ(m.Read(buf, 1), 1);
  EXPECT_EQ(buf[0], 'a');
  TMemoryStream copy(m);
  EXPECT_NE(copy.GetBuffer(), m.GetBuffer());
  EXPECT_EQ(copy.GetSize(), 5);
  m.Close();
  EXPECT_EQ(m.Read(buf, 1), 0);
  EXPECT_EQ(m.Write("x"), 0);
  m.Open(nullptr, smRead);
  EXPECT_EQ(m.GetSize(), 0);
}

// Many small writes keep the same bytes as one large one, and the storage grows geometrically:
// the buffer moves a few dozen times, not once per write (a record of 4-byte fields was
// quadratic to write).
TEST(TMemoryStream, SmallWritesGrowTheStorageGeometricallyAndKeepTheBytes) {
  struct Case {
    int piece, pieces;
  } cases[] = {{1, 5000}, {4, 100000}, {36, 20000}, {4096, 64}};
  for (const Case& k : cases) {
    std::string want;
    TMemoryStream m("", smWrite);
    int moves = 0;
    const uint8_t* last = m.GetBuffer();
    for (int i = 0; i < k.pieces; ++i) {
      const std::string piece(static_cast<size_t>(k.piece), static_cast<char>('a' + i % 26));
      ASSERT_EQ(m.Write(piece.data(), k.piece), k.piece);
      want += piece;
      if (m.GetBuffer() != last) ++moves, last = m.GetBuffer();
    }
    ASSERT_EQ(m.GetSize(), static_cast<int>(want.size())) << k.piece;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(m.GetBuffer()), want.size()), want) << k.piece;
    EXPECT_LE(moves, 40) << k.piece << "-byte writes";
    EXPECT_LE(m.data.capacity, 2 * m.GetSize()) << k.piece;
    TMemoryStream copy(m);  // a copy holds the bytes, not the spare room
    EXPECT_EQ(copy.data.capacity, copy.GetSize());
  }
}

// Feeds Readln from a memory stream and lists every result with the text it left.
std::vector<std::pair<int, std::string>> ReadLines(const std::string& bytes, int max) {
  TMemoryStream m(nullptr, smWrite);
  m.Write(bytes.data(), static_cast<int>(bytes.size()));
  std::vector<std::pair<int, std::string>> out;
  for (;;) {
    char buf[64];
    std::memset(buf, '#', sizeof buf);
    int r = m.Readln(buf, max);
    const void* fill = std::memchr(buf, '#', sizeof buf);
    size_t n = fill ? static_cast<size_t>(static_cast<const char*>(fill) - buf) : sizeof buf;
    out.push_back({r, std::string(buf, n)});  // a written terminator shows as \0
    if (r < 0) break;
  }
  return out;
}

TEST(TStream, ReadlnLineEnds) {
  using Lines = std::vector<std::pair<int, std::string>>;
  struct Case {
    std::string bytes;
    int max;
    Lines want;
    const char* what;
  } cases[] = {
      {"ab\r\nc", 0, {{1, std::string("ab\0", 3)}, {1, "c"}, {-1, ""}}, "CR LF, then a last line without end"},
      {"ab\rcd\r", 0, {{1, std::string("ab\0", 3)}, {0, std::string("d\0", 2)}, {-1, ""}},
       "CR alone eats the next byte"},
      {"ab\ncd", 0, {{5, "ab\ncd"}, {-1, ""}}, "LF alone does not end a line"},
      {"\r\nx\r\n", 0, {{0, std::string("\0", 1)}, {0, std::string("x\0", 2)}, {-1, ""}}, "empty and one-char lines"},
      {"abcdef", 4, {{4, "abcd"}, {2, "ef"}, {-1, ""}}, "max reached first"},
      {"", 0, {{-1, ""}}, "empty stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLines(c.bytes, c.max), c.want) << c.what;
}

}  // namespace

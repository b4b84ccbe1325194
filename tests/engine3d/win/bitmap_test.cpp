// The engine's bitmap reader: every depth, the run-length forms, colour bit fields, both row
// orders, the three header sizes, where the pixels start, and the damaged files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine3d/win/image_files.h"
#include "tests/engine3d/win/win_fixture.h"

namespace {

using wintest::Put16;
using wintest::Put32;

// A bitmap file put together field by field. palette entries are 0xRRGGBB; data are the pixel
// bytes exactly as stored (rows padded by the caller).
struct BmpFile {
  int width = 0, height = 0;  // a negative height: rows from the top
  int bits = 8;
  uint32_t compression = 0;
  uint32_t infoSize = 40;
  std::vector<uint32_t> palette;
  std::vector<uint32_t> masks;  // written after a 40-byte header, or inside a larger one
  std::string data;
  int64_t gap = 0;       // bytes between the colour table and the pixels
  bool badOffset = false;  // the header's pixel offset points outside the file

  std::string Bytes() const {
    const bool core = infoSize == 12;
    const uint32_t entry = core ? 3 : 4;
    const uint32_t extra = infoSize == 40 ? static_cast<uint32_t>(masks.size()) * 4 : 0;
    const uint32_t offset = 14 + infoSize + extra + entry * static_cast<uint32_t>(palette.size()) +
                            static_cast<uint32_t>(gap);
    std::string s = "BM";
    Put32(s, offset + static_cast<uint32_t>(data.size()));
    Put32(s, 0);
    Put32(s, badOffset ? 0xFFFFFF00u : offset);
    Put32(s, infoSize);
    if (core) {
      Put16(s, static_cast<unsigned>(width)), Put16(s, static_cast<unsigned>(height) & 0xFFFF);
      Put16(s, 1), Put16(s, static_cast<unsigned>(bits));
    } else {
      Put32(s, static_cast<uint32_t>(width)), Put32(s, static_cast<uint32_t>(height));
      Put16(s, 1), Put16(s, static_cast<unsigned>(bits));
      Put32(s, compression), Put32(s, static_cast<uint32_t>(data.size())), Put32(s, 2835), Put32(s, 2835);
      Put32(s, static_cast<uint32_t>(palette.size())), Put32(s, 0);
      std::string rest;
      for (uint32_t m : masks) Put32(rest, m);
      if (infoSize > 40) {
        rest.resize(infoSize - 40, '\0');
        s += rest;
      } else {
        s += rest;
      }
    }
    for (uint32_t c : palette) {
      s += static_cast<char>(c & 0xFF), s += static_cast<char>((c >> 8) & 0xFF), s += static_cast<char>(c >> 16);
      if (!core) s += '\0';
    }
    s.append(static_cast<size_t>(gap), '\x5A');
    return s + data;
  }
};

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

uint32_t Px(uint32_t rgb) { return (rgb << 8) | 0xFF; }

HRESULT Decode(const std::string& bytes, TImageData& image, std::string& error) {
  return DecodeBmpImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error);
}

constexpr uint32_t R = 0xFF0000, G = 0x00FF00, K = 0x000000, W = 0xFFFFFF, Y = 0x808000;

TEST(BitmapReader, EveryFormReadsItsPixelsFromTheTopRow) {
  struct Case {
    const char* name;
    BmpFile file;
    std::vector<uint32_t> want;  // 0xRRGGBB, rows from the top
  } cases[] = {
      // 3 x 2, bottom row first in the file: bottom = K W K, top = W K W.
      {"1 bit", {3, 2, 1, 0, 40, {K, W}, {}, B({0x40, 0, 0, 0, 0xA0, 0, 0, 0})}, {W, K, W, K, W, K}},
      {"4 bits", {3, 2, 4, 0, 40, {K, R, G}, {}, B({0x12, 0x00, 0, 0, 0x21, 0x20, 0, 0})}, {G, R, G, R, G, K}},
      {"8 bits top-down", {2, -2, 8, 0, 40, {K, R, G, W}, {}, B({1, 2, 0, 0, 3, 0, 0, 0})}, {R, G, W, K}},
      {"old header, three-byte colours", {2, 2, 1, 0, 12, {R, G}, {}, B({0x40, 0, 0, 0, 0x80, 0, 0, 0})}, {G, R, R, G}},
      {"16 bits, five bits a channel", {2, 1, 16, 0, 40, {}, {}, B({0x00, 0x7C, 0xE0, 0x03})}, {R, G}},
      {"16 bits, 5-6-5 fields", {2, 1, 16, 3, 40, {}, {0xF800, 0x07E0, 0x001F}, B({0x00, 0xF8, 0x1F, 0x00})},
       {R, 0x0000FF}},
      {"24 bits top-down", {1, -2, 24, 0, 40, {}, {}, B({0, 0, 0xFF, 0, 0x00, 0xFF, 0x00, 0})}, {R, G}},
      {"32 bits", {2, 1, 32, 0, 40, {}, {}, B({0, 0, 0xFF, 0, 0, 0x80, 0x80, 0})}, {R, Y}},
      {"32 bits, red in the low byte", {1, 1, 32, 3, 40, {}, {0xFF, 0xFF00, 0xFF0000}, B({0xFF, 0, 0, 0})}, {R}},
      {"fields inside a large header", {1, 1, 32, 3, 124, {}, {0xFF, 0xFF00, 0xFF0000}, B({0, 0xFF, 0, 0})}, {G}},
      {"fields with alpha", {1, 1, 32, 6, 40, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, B({0, 0, 0xFF, 0x10})}, {R}},
      // Run-length 8: a run, end of line, a literal of three (padded), end of picture.
      {"run-length 8",
       {3, 2, 8, 1, 40, {K, R, G}, {}, B({3, 1, 0, 0, 0, 3, 2, 0, 2, 0, 0, 1})},
       {G, K, G, R, R, R}},
      // A delta moves right one and up one; the skipped pixels keep index 0.
      {"run-length 8 with a move", {3, 2, 8, 1, 40, {K, R, G}, {}, B({1, 2, 0, 2, 1, 1, 1, 1, 0, 1})},
       {K, K, R, G, K, K}},
      // Run-length 4: a run alternating two indices, then a literal of three.
      {"run-length 4", {3, 2, 4, 2, 40, {K, R, G}, {}, B({3, 0x12, 0, 0, 0, 3, 0x21, 0x20, 0, 1})},
       {G, R, G, R, G, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImageData image;
    std::string error;
    ASSERT_EQ(Decode(c.file.Bytes(), image, error), 0) << error;
    EXPECT_EQ(image.width, c.file.width);
    EXPECT_EQ(image.height, c.file.height < 0 ? -c.file.height : c.file.height);
    EXPECT_EQ(image.bits, c.file.bits);
    EXPECT_EQ(image.alphaMode, 0);
    std::vector<uint32_t> want;
    for (uint32_t rgb : c.want) want.push_back(Px(rgb));
    EXPECT_EQ(image.pixels, want);
    if (c.file.bits <= 8) {
      EXPECT_EQ(image.palette.size(), 256u);
      EXPECT_EQ(image.indices.size(), want.size());
    }
  }
}

TEST(BitmapReader, PixelsStartAtTheOffsetOnlyWhenItLiesInTheFile) {
  BmpFile file{2, 1, 8, 0, 40, {K, R, G}, {}, B({1, 2, 0, 0})};
  for (int64_t gap : {0, 6}) {
    for (bool bad : {false, true}) {
      if (gap && bad) continue;  // a bad offset falls back to right after the table
      SCOPED_TRACE(std::to_string(gap) + (bad ? " bad offset" : ""));
      file.gap = gap, file.badOffset = bad;
      TImageData image;
      std::string error;
      ASSERT_EQ(Decode(file.Bytes(), image, error), 0) << error;
      EXPECT_EQ(image.pixels, (std::vector<uint32_t>{Px(R), Px(G)}));
    }
  }
}

TEST(BitmapReader, DamagedFilesAreRefusedWithTheirFault) {
  BmpFile cutRun{3, 2, 8, 1, 40, {K, R}, {}, B({0, 3, 1})};             // a literal of three, one index
  BmpFile cutMove{3, 2, 8, 1, 40, {K, R}, {}, B({0, 2, 1})};            // a move without its rows
  BmpFile jpeg{2, 2, 24, 4, 40, {}, {}, std::string(16, '\0')};
  BmpFile fields24{2, 2, 24, 3, 40, {}, {0xFF, 0xFF00, 0xFF0000}, std::string(16, '\0')};
  BmpFile rle16{2, 2, 16, 1, 40, {}, {}, std::string(8, '\0')};
  BmpFile rleTop{2, -2, 8, 1, 40, {K}, {}, B({0, 1})};
  BmpFile depth{2, 2, 2, 0, 40, {K}, {}, std::string(8, '\0')};
  BmpFile pixels{4, 4, 24, 0, 40, {}, {}, std::string(47, '\0')};
  BmpFile colours{2, 2, 8, 0, 40, {K, R, G}, {}, ""};
  std::string table = colours.Bytes();
  table[46] = 100;  // a hundred colours claimed, three present and no pixels
  std::string header = BmpFile{2, 2, 24, 0, 40, {}, {}, std::string(16, '\0')}.Bytes().substr(0, 40);
  std::string tall = BmpFile{2, 2, 24, 0, 40, {}, {}, std::string(16, '\0')}.Bytes();
  tall[23] = 0x7F;  // a side far beyond the largest
  struct Case {
    const char* name;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"cut literal", cutRun.Bytes(), "truncated run-length data"},
      {"cut move", cutMove.Bytes(), "truncated run-length data"},
      {"unknown compression", jpeg.Bytes(), "unsupported compression"},
      {"fields on 24 bits", fields24.Bytes(), "compression does not fit the pixel depth"},
      {"run-length on 16 bits", rle16.Bytes(), "compression does not fit the pixel depth"},
      {"top-down run-length", rleTop.Bytes(), "top-down bitmaps cannot be compressed"},
      {"two bits", depth.Bytes(), "unsupported pixel depth"},
      {"short pixels", pixels.Bytes(), "truncated pixel data"},
      {"short colour table", table, "truncated colour table"},
      {"short header", header, "truncated header"},
      {"huge side", tall, "bad image size"},
      {"not a bitmap", "BX" + std::string(60, '\0'), "not a bitmap file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImageData image;
    std::string error;
    EXPECT_EQ(Decode(c.bytes, image, error), E_FAIL);
    EXPECT_EQ(error, c.fault);
    EXPECT_TRUE(image.pixels.empty());
  }
}

}  // namespace

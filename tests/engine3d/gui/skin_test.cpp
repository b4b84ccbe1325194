/*
 * Feeds single values and whole skin files to the skin reader and checks which fields they set.
 * The files are written to a temporary folder with awkward content: repeated keys, bare line
 * feeds, overlong lines and stray bytes. Reading a file that opens starts from the defaults, while
 * a missing one leaves the skin as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine3d/gui/gui.h"
#include "engine3d/stream/stream.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

TEST(SkinValue, HexadecimalAndDecimalValues) {
  // After 0x only lower-case hexadecimal letters count, and reading stops at the first character
  // that does not fit: 0x1A gives 1. Decimals too large for an int end at 0x7FFFFFFF.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"0x1a", 26}, {"0xffffff", 0xFFFFFF}, {"0x", 0},   {"0x1A", 1}, {"0xZ", 0},
               {"14", 14},   {"20px", 20},         {"abc", 0},  {"", 0},     {"-3", -3},
               {"99999999999", 0x7FFFFFFF}};
  for (const Case& c : cases) EXPECT_EQ(SkinValue(c.text), c.value) << c.text;
}

TEST(SkinFile, LinesSetTheFieldsAndResetTheRest) {
  enginetest::TempFolder folder;
  const std::string file = folder.File("default.skn");
  std::string text =
      "top_height=0x1a\r\n"
      "font_title_size=20\r\n"
      "font_window_color=0x00ff00\r\n"
      "window_image=frame.tga\r\n"
      "directory=data\\skins\\\r\n"
      "left_width=3\r\n"
      "left_width=5\r\n"          // later lines win
      "top_tile=7\nleft_tile=9\r\n"  // a line feed alone does not end a line
      "unknown_key=4\r\n"
      "Right_width=8\r\n"         // not a key: upper case
      "\r\n" +
      std::string(120, 'x') + "bottom_tile=6\r\n"  // the line is cut after 128 characters
      "right_tile=11";                                // last line without an end
  enginetest::WriteFile(file, text);

  TWindow skin;
  // Neither field has a key in the file, so these odd values can only go through the reset.
  skin.menuOffset = 50;
  skin.windowFontHeight = 30;
  ASSERT_EQ(skin.LoadFromFile(file.c_str()), 0);
  EXPECT_EQ(skin.topHeight, 26);
  // Font sizes are stored negated: 20 becomes -20.
  EXPECT_EQ(skin.titleFontSize, -20);
  EXPECT_EQ(skin.windowFontSize, -16);
  EXPECT_EQ(skin.windowFontColour, 0x00FF00u);
  EXPECT_STREQ(skin.windowImage, "frame.tga");
  EXPECT_STREQ(skin.directory, "data\\skins\\");
  EXPECT_EQ(skin.leftWidth, 5);
  EXPECT_EQ(skin.topTile, 7);
  // left_tile is still part of the line of top_tile, whose number ends after the 7.
  EXPECT_EQ(skin.leftTile, 0);
  EXPECT_EQ(skin.rightWidth, 0);
  // After the 120 filler characters only 8 of this key fit into the 128.
  EXPECT_EQ(skin.bottomTile, 0);  // its key began inside the cut line
  EXPECT_EQ(skin.rightTile, 11);
  EXPECT_EQ(skin.menuOffset, 0);         // geometry is reset before reading
  EXPECT_EQ(skin.windowFontHeight, 14);  // as is the line height
  EXPECT_STREQ(skin.titleFontName, "Arial");
}

TEST(SkinFile, MissingFileIsLoggedAndChangesNothing) {
  enginetest::TempFolder folder;
  enginetest::LogCapture log(folder);
  const std::string file = folder.File("none.skn");
  TWindow skin;
  skin.topHeight = 12;
  EXPECT_EQ(skin.LoadFromFile(file.c_str()), 1);
  EXPECT_EQ(skin.topHeight, 12);
  EXPECT_NE(log.Text().find(file), std::string::npos);
  EXPECT_EQ(skin.Load(file.c_str()), 0);  // textures of the names held; none exists
  EXPECT_EQ(skin.windowTexture, nullptr);
  EXPECT_EQ(skin.texelU, 0.0f);
}

TEST(SkinFile, DamagedBytesAreIgnored) {
  enginetest::TempFolder folder;
  const std::string file = folder.File("damaged.skn");
  std::string bytes;
  // 37 is odd, so 600 steps run through all 256 byte values, zero and line ends included, and are
  // the same on every run.
  for (int i = 0; i < 600; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
  // The line end in front closes the damaged line, so top_left starts a line of its own.
  bytes += "\r\ntop_left=4\r\n";
  enginetest::WriteFile(file, bytes);
  TWindow skin;
  EXPECT_EQ(skin.LoadFromFile(file.c_str()), 0);
  EXPECT_EQ(skin.topLeft, 4);
}

}  // namespace

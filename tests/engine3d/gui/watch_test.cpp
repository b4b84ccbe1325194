/*
 * Checks the windows, the console and the mouse pointer by numbers and by pixels. The drawing
 * tests make a small device, render into it and look for pixels that are not black, so the
 * expected counts are areas worked out by hand. Several tests go through shared objects such as
 * pWindow and the analog input. Frame sizes and input values changed there are put back, because
 * later tests see the same objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine3d/gui/console.h"
#include "engine3d/gui/gui.h"
#include "engine3d/gui/guiwatch.h"
#include "engine3d/gui/mouse.h"
#include "engine3d/model/texture.h"
#include "engine3d/system/input.h"
#include "tests/engine3d/win/win_fixture.h"

namespace {

// The static skin with the given frame sizes, restored afterwards.
class SkinSizes {
 public:
  // The old sizes are copied before Set overwrites them. The destructor puts them back even when
  // an ASSERT leaves the test early.
  SkinSizes(int left, int right, int top, int bottom) : saved_{pWindow->leftWidth, pWindow->rightWidth,
                                                               pWindow->topHeight, pWindow->bottomHeight} {
    Set(left, right, top, bottom);
  }
  ~SkinSizes() { Set(saved_[0], saved_[1], saved_[2], saved_[3]); }

 private:
  static void Set(int l, int r, int t, int b) {
    pWindow->leftWidth = l, pWindow->rightWidth = r, pWindow->topHeight = t, pWindow->bottomHeight = b;
  }
  // Left, right, top, bottom, the order in which the destructor hands them to Set.
  int saved_[4];
};

TEST(GuiWatch, ScrollGlidesTowardsTheNewestLines) {
  SkinSizes sizes(0, 0, 20, 10);
  // The room is 165 - 20 - 10 = 135 pixels. The target is the number of lines less those shown,
  // but not below 0: 40 - 10 = 30, 40 - 9 = 31, and 5 - 10 gives 0.
  struct Case {
    int lines;
    int flags;
    float start;
    int shown;
    float target;
  } cases[] = {
      {40, TWatch::kShown, 0.0f, 10, 30.0f},                        // 135 pixels: 9 whole lines + 1
      {5, TWatch::kShown, 20.0f, 10, 0.0f},                         // fewer lines than room
      {40, TWatch::kShown | TWatch::kTakesKeys, 0.0f, 9, 31.0f},    // the input line takes one
  };
  for (const Case& c : cases) {
    TGuiWatch w;
    w.SetBounds(0, 0, 200, 165, 0);
    w.flags = c.flags;
    for (int i = 0; i < c.lines; ++i) w.Add("line %d", i);
    w.scroll = c.start;
    float expected = c.start;
    for (int frame = 0; frame < 5; ++frame) {
      EXPECT_EQ(w.Glide(), c.shown);
      // Each frame covers a fifth of the distance left: from 0 towards 30 the scroll goes to 6,
      // 10.8 and 14.64.
      expected = 0.2f * c.target + 0.8f * expected;
      EXPECT_NEAR(w.scroll, expected, 1e-4f) << c.lines << " frame " << frame;
    }
    EXPECT_GT(std::fabs(w.scroll - c.start), 0.5f);
    EXPECT_GT(std::fabs(w.scroll - c.target), 0.5f);  // still gliding, not jumping
  }
}

TEST(GuiWatch, StaticSkinAndWatchesAsBuiltAtLoad) {
  // ASSERT and not EXPECT, because the lines below follow these pointers.
  ASSERT_NE(pWindow->windowMaterial, nullptr);
  ASSERT_NE(pWindow->backMaterial, nullptr);
  EXPECT_STREQ(pWindow->windowMaterial->name, "__WindowMatWindow");
  EXPECT_STREQ(pWindow->backMaterial->name, "__WindowMatBack");
  EXPECT_EQ(pMaterialMng->FindMaterial("__WindowMatBack"), pWindow->backMaterial);
  EXPECT_NE(pWindow->backMaterial->alpha, 0);
  ASSERT_NE(pWindow->titleFont, nullptr);
  ASSERT_NE(pWindow->windowFont, nullptr);
  EXPECT_EQ(pWindow->titleFont->height, -22);
  EXPECT_EQ(pWindow->windowFont->height, -16);
  EXPECT_EQ(pWindow->windowTexture, nullptr);
  for (TWatch* w : {pWatch, pConsole, pInfo, pDebug, pDebug2}) {
    EXPECT_STREQ(w->GetName(), "Watch");
    EXPECT_EQ(w->width, 1.0f);
    EXPECT_EQ(w->height, 1.0f);
  }
}

TEST(GuiWatch, HiddenWatchDrawsNothingShownWatchDrawsFrameAndText) {
  wintest::EngineDevice device(160, 120);
  SkinSizes sizes(4, 4, 10, 4);
  TGuiWatch w;
  w.SetBounds(10, 10, 100, 80, 0);
  for (int i = 0; i < 12; ++i) w.Add("line %d", i);
  w.flags = 0;
  w.Render();
  EXPECT_EQ(device.LitPixels(), 0);
  // A hidden watch does not glide either. Once shown, its room of 80 - 10 - 4 = 66 pixels is too
  // small for 12 lines, so the scroll has to move.
  EXPECT_EQ(w.scroll, 0.0f);

  w.flags = TWatch::kShown;
  w.Render();
  const int lit = device.LitPixels();
  EXPECT_GT(lit, 0);
  EXPECT_GT(w.scroll, 0.0f);
  // Outside the window's rectangle the target stays black.
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x)
      if (x < 10 || x >= 110 || y < 10 || y >= 90) {
        ASSERT_EQ(device.scene.Rgb(x, y), 0u) << x << "," << y;
      }
}

// Pixels lit inside the rectangle, and whether any pixel outside it is lit.
struct Coverage {
  int inside = 0;
  bool outside = false;
};
// The right and bottom edges are exclusive. Only colours other than black count, so a caller must
// draw in a visible one.
Coverage Covered(wintest::EngineDevice& device, int x0, int y0, int x1, int y1) {
  Coverage c;
  for (int y = 0; y < device.scene.height(); ++y)
    for (int x = 0; x < device.scene.width(); ++x) {
      if (device.scene.Rgb(x, y) == 0) continue;
      if (x >= x0 && x < x1 && y >= y0 && y < y1)
        ++c.inside;
      else
        c.outside = true;
    }
  return c;
}

TEST(WindowSkin, TiledPiecesCoverExactlyTheirRectangle) {
  // A width of 25 with tiles of 10 gives pieces of 10, 10 and 5, together 25 x 5 = 125 pixels. A
  // height of 23 with tiles of 7 gives three pieces of 7 and one of 2, together 6 x 23 = 138.
  struct Case {
    bool down;
    int x, y, w, h, tile;
    int lit;
  } cases[] = {
      {false, 10, 10, 25, 5, 10, 125},  // two whole tiles and a cut one
      {false, 10, 10, 25, 5, 0, 0},     // no tile width: nothing
      {false, 10, 10, 0, 5, 4, 0},      // no width: nothing
      {true, 20, 5, 6, 23, 7, 138},     // downwards, the last piece cut to 2 rows
      {true, 20, 5, 6, -3, 7, 0},
  };
  for (const Case& c : cases) {
    // A new device for each case, so that pixels of the case before are not counted.
    wintest::EngineDevice device(64, 48);
    pCanvas->colour = 0xFFFFFFFF;
    if (c.down)
      pWindow->DrawRectTileDown(c.x, c.y, c.w, c.h, 0, 0, c.tile);
    else
      pWindow->DrawRectTileRight(c.x, c.y, c.w, c.h, 0, 0, c.tile);
    const Coverage got = Covered(device, c.x, c.y, c.x + c.w, c.y + c.h);
    EXPECT_EQ(got.inside, c.lit) << c.w << "x" << c.h << " tile " << c.tile;
    EXPECT_FALSE(got.outside);
  }
}

TEST(WindowSkin, TopLeftPartStopsAtTheTitleTab) {
  struct Case {
    int menuOffset, menuLeft;
    int litFrom, litTo;  // columns lit in the top edge, relative to the window
  } cases[] = {
      {0, 0, 2, 10},  // no tab: from the left edge to the corner's width
      {5, 0, 2, 5},   // a tab inside the corner cuts it
      {0, 3, 0, 10},  // the tab's left end starts at the window's left
  };
  for (const Case& c : cases) {
    wintest::EngineDevice device(80, 60);
    TWindow skin;
    skin.leftWidth = 2, skin.topLeft = 10, skin.topHeight = 4;
    skin.menuOffset = c.menuOffset, skin.menuLeft = c.menuLeft;
    skin.Render("", 20, 10, 40, 30);
    // Row 11 is the second row of the window, inside the top edge of 4 rows. With offset 5 the
    // corner starts after the left width of 2 and ends at column 5 instead of 10.
    for (int col = 0; col < 40; ++col) {
      const bool lit = device.scene.Rgb(20 + col, 11) != 0;
      EXPECT_EQ(lit, col >= c.litFrom && col < c.litTo) << "offset " << c.menuOffset << " column " << col;
    }
    EXPECT_NE(device.scene.Rgb(30, 20), 0u);  // the background below the top edge
  }
}

TEST(Console, AnswersTheOneWordExactly) {
  struct Case {
    const char* line;
    const char* answer;
  } cases[] = {{"quessa", "Command callback quessa."},
               {"QUESSA", "Command callback."},
               {"quessa ", "Command callback."},
               {"", "Command callback."}};
  // Stands outside the loop, because it must outlive the watches that point at it.
  TConsole console;
  for (const Case& c : cases) {
    TGuiWatch w;
    w.callback = &console;
    w.flags = TWatch::kShown | TWatch::kTakesKeys;
    w.InputKey(c.line);
    // The carriage return hands the line over. The buffer then holds the echo with its colon first
    // and the answer second.
    w.InputKey("\r");
    ASSERT_EQ(w.GetBufferCount(), 2);
    EXPECT_EQ(std::string(w.GetBuffer(0)->text), std::string(":") + c.line);
    EXPECT_STREQ(w.GetBuffer(1)->text, c.answer) << c.line;
  }
}

TEST(Mouse, HeldInsideTheMarginAtEveryEdgeAndButtonsRead) {
  TAnalog* a = pInputMng->GetAnalog(0);
  ASSERT_NE(a, nullptr);
  const TAnalog saved = *a;
  // The axis that is not moved shows the starting position of 0.5. A move of 5 goes far past the
  // edge and is held at 0.99. The sign of y is turned, so my = 5 ends at -0.99.
  struct Case {
    float mx, my;
    float x, y;
  } cases[] = {{-5.0f, 0.0f, -0.99f, 0.5f}, {5.0f, 0.0f, 0.99f, 0.5f},
               {0.0f, 5.0f, 0.5f, -0.99f},  {0.0f, -5.0f, 0.5f, 0.99f}};  // y grows upwards
  for (const Case& c : cases) {
    TMouse m;
    a->x = c.mx, a->y = c.my, a->z = 0.0f;
    m.Update();
    EXPECT_FLOAT_EQ(m.x, c.x);
    EXPECT_FLOAT_EQ(m.y, c.y);
    a->x = -c.mx * 0.01f, a->y = -c.my * 0.01f;  // a small move back
    m.Update();
    // No overshoot is kept, so even a small move back leaves the edge at once.
    EXPECT_NE(m.x == c.x && m.y == c.y, true);
  }
  TMouse m;
  a->x = a->y = 0.0f, a->z = 2.0f;
  for (uint8_t& b : a->buttons) b = 0;
  // Only the high bit of a byte means pressed: 0x80 and 0x81 count, 0x7F does not. Buttons 0, 3
  // and 4 give 1 + 8 + 16 = 0x19.
  a->buttons[0] = 0x80, a->buttons[3] = 0x80, a->buttons[4] = 0x81, a->buttons[1] = 0x7F;
  m.Update();
  EXPECT_EQ(m.buttons, 0x19);
  EXPECT_FLOAT_EQ(m.z, 2.0f);
  *a = saved;
}

TEST(Mouse, RendersASquarePointerOnlyWithATextureAndWhenVisible) {
  TTexture* image = pTextureMng->NewTexture("__mouse_test", 4, 4, 0, 0);
  ASSERT_NE(image, nullptr);
  // Size 0.1 gives 10 pixels on a viewport 100 wide. The height is corrected for the shape of the
  // viewport, so 100 x 50 still gives 10 rows and not 5.
  struct Case {
    int w, h;
    bool texture, visible;
    int lit;
  } cases[] = {
      {100, 100, false, true, 0},  {100, 100, true, false, 0},
      {100, 100, true, true, 100},  // 10 x 10 pixels
      {100, 50, true, true, 100},   // still square on a wide viewport
  };
  for (const Case& c : cases) {
    wintest::EngineDevice device(c.w, c.h);
    TMouse m;
    m.x = m.y = 0.0f;
    m.size = 0.1f;
    m.texture = c.texture ? image : nullptr;
    if (!c.visible) m.Hide();
    m.Render();
    EXPECT_EQ(device.LitPixels(), c.lit) << c.w << "x" << c.h;
  }
  // Destroyed after the loop, when no mouse points at it any more.
  pTextureMng->DestroyTexture("__mouse_test");
}

}  // namespace

// The reading of the choice display's rows from a picture, on pictures made here: the panel's
// cream strips count, a lit figure standing behind the panel does not.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/play_session.h"

namespace {

constexpr uint32_t kBackground = 0x202830;
constexpr uint32_t kCream = 0xECE4CC;      // a row's strip
constexpr uint32_t kCreamEdge = 0xE2DAC3;  // its edge blended with the background
constexpr uint32_t kFigure = 0xFAD860;     // the kit's yellow figure
constexpr uint32_t kFigureLit = 0xFFFFD3;  // its lit top and edges

e2e::Picture Blank() {
    e2e::Picture p;
    p.width = 800, p.height = 600;
    p.pixels.assign(size_t(p.width) * size_t(p.height), kBackground);
    return p;
}

void Fill(e2e::Picture& p, int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = colour;
}

// A strip of row k of the panel (rows of 22 pixels from (150, 90)), `width` pixels long, its
// outline blended.
void Row(e2e::Picture& p, int k, int width) {
    const int top = 90 + 22 * k;
    Fill(p, 153, top + 4, 153 + width, top + 18, kCreamEdge);
    Fill(p, 154, top + 5, 153 + width - 1, top + 17, kCream);
}

// A figure standing behind the panel, as the camera before the confessional frames the player
// in the purse's area: his body with its shoulders' lit top across the first row and the lit
// edge of an arm down through the next four.
void Figure(e2e::Picture& p) {
    Fill(p, 200, 88, 320, 440, kFigure);
    Fill(p, 200, 88, 320, 92, kFigureLit);
    Fill(p, 200, 92, 204, 200, kFigureLit);
}

struct Case {
    std::string what;
    int rows;         // strips drawn
    int width;        // their length
    bool figure;      // a figure behind the panel
    int expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class MenuRowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(MenuRowsTest, CountsThePanelsStripsOnly) {
    const Case& c = GetParam();
    e2e::Picture p = Blank();
    if (c.figure) Figure(p);
    for (int k = 0; k < c.rows; ++k) Row(p, k, c.width);
    EXPECT_EQ(e2e::MenuRows(p), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MenuRowsTest,
    ::testing::Values(Case{"nothing shown", 0, 0, false, 0},
                      Case{"the game menu's six rows", 6, 110, false, 6},
                      Case{"the bag's two rows", 2, 60, false, 2},
                      Case{"a figure behind an empty panel", 0, 0, true, 0},
                      Case{"the bag's two rows over a figure, not the game menu", 2, 60, true, 2},
                      Case{"the game menu's rows over a figure", 6, 110, true, 6},
                      Case{"the shortest row, \"Quit\"", 1, 28, false, 1},
                      Case{"a fleck of cream no row is that short", 1, 5, false, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(MenuRowsOfAPictureTest, TooSmallForThePanelItHasNoRows) {
    e2e::Picture p;
    p.width = 320, p.height = 200;
    p.pixels.assign(size_t(p.width) * size_t(p.height), kCream);
    EXPECT_EQ(e2e::MenuRows(p), 0);
}

}  // namespace

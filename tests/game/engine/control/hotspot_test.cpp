/*
 * Checks the rectangles that decide whether a click hits, how they are scaled, moved and saved,
 * and how collision spaces are looked up. The hot spot tests build rectangles directly, while the
 * save test writes one through LoadSave in mode 2 and reads it back into another in mode 1. The
 * last test registers spaces by id and then selects one through the handler's activeSpace field.
 */
#include <gtest/gtest.h>

#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aHotSpot.h"
#include "game/engine/visualObject/world_fixture.h"

namespace {

// The range is half open: with 10 to 20 on both axes, 19 is inside and 20 is not, so rectangles
// that share an edge never both claim a point.
TEST(HotSpot, RectangleContainsItsLeftAndTopEdgesButNotItsRightAndBottom) {
    aHotSpot2D h(10, 10, 20, 20, 1, -1, 1, 0, 0, 0);
    struct Case {
        int x, y, inside;
    } cases[] = {{10, 10, 1}, {19, 19, 1}, {15, 15, 1}, {20, 15, 0}, {15, 20, 0}, {9, 15, 0}, {15, 9, 0}};
    for (const Case& c : cases) EXPECT_EQ(h.ClickOn(c.x, c.y), c.inside) << c.x << "," << c.y;
    h.Disable();
    for (const Case& c : cases) EXPECT_EQ(h.ClickOn(c.x, c.y), 0) << "disabled " << c.x << "," << c.y;
}

TEST(HotSpot, ScalingMovingAndSizing) {
    aHotSpot2D h(0, 0, 0, 0, 1, -1, 1, 0, 0, 0);
    // Coordinates are given for an 800 by 600 screen and the scaled result is cut, not rounded: at
    // 1024 by 768, 464 * 768 / 600 = 593.92 becomes 593.
    struct Case {
        int l, t, r, b, w, hgt, el, et, er, eb;
    } cases[] = {
        {0, 16, 640, 464, 1024, 768, 0, 20, 819, 593},
        {0, 16, 640, 464, 800, 600, 0, 16, 640, 464},
        {400, 300, 800, 600, 1280, 720, 640, 360, 1280, 720},
    };
    for (const Case& c : cases) {
        h.SetScaled(c.l, c.t, c.r, c.b, c.w, c.hgt);
        EXPECT_EQ((std::vector<int>{h.left, h.top, h.right, h.bottom}), (std::vector<int>{c.el, c.et, c.er, c.eb}))
            << c.w << "x" << c.hgt;
    }
    aHotSpot2D m(10, 10, 30, 40, 1, -1, 1, 0, 0, 0);
    // Moving keeps the size of 20 by 30, so the right and bottom edges become 120 and 80.
    m.SetPosition(100, 50);
    EXPECT_EQ((std::vector<int>{m.left, m.top, m.right, m.bottom}), (std::vector<int>{100, 50, 120, 80}));
    m.SetSize(5, 6);
    EXPECT_EQ((std::vector<int>{m.right, m.bottom}), (std::vector<int>{105, 56}));
    aHotSpot base(1, -1, 1, 0, 0, 0);
    EXPECT_EQ(base.ClickOn(0, 0), 0) << "a hot spot without a shape contains nothing";
    EXPECT_EQ(base.GetKey(), kHotSpotNoKey);
}

using HotSpotSave = WorldTest;

// The record is eleven 4-byte values, the same eleven compared below. Cutting it to 40 bytes
// removes the last one, and the load must report that.
TEST_F(HotSpotSave, RecordIs44BytesAndRoundTrips) {
    aHotSpot2D a(1, 2, 3, 4, 1, 0x800000, 0, 13, 21, 22);
    a.SetKey(kHotSpotActionKey);
    ASSERT_TRUE(a.LoadSave(Open("h.sav", 2), 2, 0));
    file.Close();
    const std::vector<uint8_t> bytes = ReadBytes("h.sav");
    ASSERT_EQ(bytes.size(), 44u);
    aHotSpot2D b(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(b.LoadSave(Open("h.sav", 1), 1, 0));
    EXPECT_EQ((std::vector<int>{b.kind, b.enabled, b.cursor, b.param1, b.param2, b.key, b.eventMask, b.left, b.top,
                                b.right, b.bottom}),
              (std::vector<int>{1, 0, 13, 21, 22, -2, 0x800000, 1, 2, 3, 4}));
    WriteBytes("cut.sav", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40));
    EXPECT_FALSE(b.LoadSave(Open("cut.sav", 1), 1, 0));
}

TEST(CollisionSpaces, OnePerSpaceFoundByIdAndTheActiveOneByTheCurrentId) {
    aCollisionHandler h;
    ASSERT_EQ(h.Init(), 1);
    EXPECT_EQ(h.GetCollisionSpace(3), nullptr);
    EXPECT_EQ(h.AddCollisionSpace(3, "rock.bsp"), 1);
    EXPECT_EQ(h.AddCollisionSpace(4, ""), 1);
    EXPECT_EQ(h.AddCollisionSpace(3, "other.bsp"), 0) << "a second collision space for a space is refused";
    ASSERT_NE(h.GetCollisionSpace(3), nullptr);
    EXPECT_EQ(h.GetCollisionSpace(3)->modelName, "rock.bsp");
    EXPECT_EQ(h.GetCollisionSpace(3)->GetColliderSpace(), h.GetColliderSpace());
    EXPECT_EQ(h.GetActiveCollisionSpace(), nullptr);
    // Adding spaces selects none; the active one is found by matching this id.
    h.activeSpace = 4;
    EXPECT_EQ(h.GetActiveCollisionSpace(), h.GetCollisionSpace(4));
}

}  // namespace

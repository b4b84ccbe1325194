#include <gtest/gtest.h>

#include <filesystem>

#include "game/engine/3d/Containers.h"
#include "game/engine/3d/Visibility.h"
#include "tests/engine3d/engine_test_support.h"

namespace {

// Depth values of a 32 x 32 background: the left half painted near (depth 10), the right half
// far (depth 90) with one pixel of open sky (100) in the lower right cell.
std::vector<uint16_t> Background() {
    std::vector<uint16_t> d(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) d[size_t(y) * 32 + size_t(x)] = x < 16 ? 6553 : 58981;
    d[size_t(20) * 32 + 20] = 65535;
    return d;
}

// Clip = (x, y, z, z): a point at depth z straight ahead lands in the middle of a 32 x 32 screen.
Visibility Mask() {
    Visibility v;
    const std::vector<uint16_t> d = Background();
    v.CreateMask(32, 32, 0, 100, 64, d.data());
    v.viewProjection.Identity();
    v.viewProjection.at(2, 3) = 1.0f;
    v.viewProjection.at(3, 3) = 0.0f;
    v.halfWidth = v.halfHeight = 16.0f;
    return v;
}

TEST(W3dVisibility, CellsKeepTheFarthestPaintedDepth) {
    Visibility v = Mask();
    ASSERT_EQ(v.columns, 2);
    ASSERT_EQ(v.rows, 2);
    EXPECT_NEAR(v.CellDepth(0, 0), 10.0f, 0.01f);
    EXPECT_NEAR(v.CellDepth(1, 0), 90.0f, 0.01f);
    EXPECT_NEAR(v.CellDepth(1, 1), 100.0f, 0.01f);
    EXPECT_EQ(v.CellDepth(2, 0), -1.0f);
    struct Case {
        float x, y, z;
        int visible;
    } cases[] = {
        {5, 5, 50, 1},     // right half (x/z > 0 goes right), lower half: in front of 100
        {-5, 5, 50, 0},    // left half: behind the near paint at 10
        {-5, 5, 8, 1},     // left half, nearer than the paint
        {5, -5, 95, 0},    // upper right: behind 90
        {0.5f, 0.5f, 0.5f, 0},  // nearer than 1.0
        {0, 0, -5, 0},     // behind the camera
        {40, 0, 1, 0},     // off the screen
    };
    for (const Case& c : cases) {
        const float p[3] = {c.x, -c.y, c.z};  // screen y runs down
        EXPECT_EQ(v.TestPoints2(1, p), c.visible) << c.x << " " << c.y << " " << c.z;
    }
    const float two[6] = {-5, -5, 50, 5, -5, 50};
    EXPECT_EQ(v.TestPoints2(2, two), 1) << "one visible point is enough";
}

TEST(W3dVisibility, ImagesOverTheBackgroundHideTheirCells) {
    Visibility v = Mask();
    const std::vector<uint16_t> image(16 * 8, 0);  // painted at the nearest plane
    v.MarkRect(16, 16, 16, 8, image.data());
    EXPECT_NEAR(v.CellDepth(1, 1), 0.0f, 0.01f);
    EXPECT_NEAR(v.CellDepth(1, 0), 90.0f, 0.01f) << "other cells keep their depth";
    const float p[3] = {5, -5, 50};
    EXPECT_EQ(v.TestPoints(1, p), 0);
    EXPECT_EQ(v.TestPoints2(1, p), 0);
    Visibility none;
    EXPECT_EQ(none.TestPoints(1, p), 1) << "without a mask everything is visible";
}

TEST(W3dVisibility, CacheRoundTripAndDamage) {
    enginetest::TempFolder folder;
    Visibility v = Mask();
    Visibility back;
    EXPECT_EQ(back.LoadCache(0, "room12.tga", ""), 1) << "missing";
    ASSERT_EQ(v.SaveCache(0, "room12.tga", ""), 1);
    const std::string file = folder.File("data/Cache/room12.vis");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(back.LoadCache(0, "room12.tga", ""), 0);
    EXPECT_EQ(back.depths, v.depths);
    EXPECT_EQ(back.columns, 2);
    const std::string good = enginetest::ReadFile(file);
    for (size_t cut : {size_t(3), size_t(10), good.size() - 1}) {
        enginetest::WriteFile(file, good.substr(0, cut));
        EXPECT_EQ(back.LoadCache(0, "room12", ""), 1) << cut;
        EXPECT_FALSE(back.HasMask());
    }
}

// Two triangles of a floor at height 0 facing up, one of them turned over.
M3dMesh Floor() {
    M3dMesh m;
    const float p[] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 5, 0, 5, 6, 0, 5, 5, 0, 6};
    m.positions.Create(18);
    m.positions.CopyInto(p, 18);
    M3dFaceGroup g;
    const M3dCorner c[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}, {3, 0, 3, 0}, {4, 0, 4, 0}, {5, 0, 5, 0}};
    g.corners.Create(6);
    g.corners.CopyInto(c, 6);
    const uint32_t idx[] = {0, 2, 1, 3, 4, 5};
    g.indices.Create(6);
    g.indices.CopyInto(idx, 6);
    m.groups.push_back(g);
    return m;
}

TEST(W3dContainers, MirrorGeometryByGroupAndItsCache) {
    enginetest::TempFolder folder;
    const M3dMesh floor = Floor();
    TMatrix up(1.0f);
    up.at(3, 1) = 2.0f;
    Reflection::Clear();
    Reflection::AddMesh(5, &floor, up);
    EXPECT_EQ(Reflection::BuildMirrorGeometry(1), 0);
    EXPECT_EQ(Reflection::BuildMirrorGeometry(5), 2);
    Container* water = Container::ForGroup(5);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water, &Container::Get(2));
    ASSERT_EQ(water->TriangleCount(), 2);
    EXPECT_EQ(water->triangles[1], 2.0f) << "placed by the mesh's matrix";

    // A camera 10 above looking down: the upward triangle is built, the other one is not.
    TMatrix view(1.0f), projection(1.0f);
    view.SetRow(0, TVector(1, 0, 0, 0));
    view.SetRow(1, TVector(0, 0, -1, 0));
    view.SetRow(2, TVector(0, 1, 0, 0));
    view.SetRow(3, TVector(0, 0, 12, 1));
    projection.at(2, 3) = 1.0f, projection.at(3, 3) = 0.0f;
    water->Build(view, projection);
    EXPECT_EQ(water->records, (std::vector<int32_t>{0}));

    EXPECT_EQ(water->ReadCache("lake01.tga", "_5"), 1) << "missing";
    ASSERT_EQ(water->WriteCache("lake01.tga", "_5"), 1);
    const std::vector<float> kept = water->triangles;
    water->Clear();
    EXPECT_EQ(water->ReadCache("lake01.tga", "_5"), 0);
    EXPECT_EQ(water->triangles, kept);
    const std::string file = folder.File("data/Cache/lake01_5.cnt");
    const std::string good = enginetest::ReadFile(file);
    enginetest::WriteFile(file, good.substr(0, good.size() - 4));
    EXPECT_EQ(water->ReadCache("lake01", "_5"), 1) << "damaged";
    EXPECT_EQ(water->triangles, kept) << "a damaged cache changes nothing";
    Reflection::Clear();
    water->Clear();
}

}  // namespace

// The illumination's light map: lighting a background's depths, the blur, and its cache file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/engine/videodevice/ekfxIllumination.h"
#include "platform/kernel/path.h"

namespace {

// A depth picture of w x h pixels, every depth the same.
struct Depths {
    // Depths are 16 bits, low byte first, in rows without padding. They run from the near to the
    // far plane, so 32767 lies halfway: 1 + 0.5 x 100 = 51. The view points into this object's own
    // bytes, so a copy would still look at the original's.
    Depths(int w, int h, uint16_t value) : bytes(size_t(w) * size_t(h) * 2) {
        for (size_t i = 0; i < bytes.size(); i += 2) bytes[i] = uint8_t(value), bytes[i + 1] = uint8_t(value >> 8);
        view.width = w, view.height = h;
        view.nearZ = 1, view.farZ = 101;
        view.depth = bytes.data();
        view.rowBytes = w * 2;
    }
    std::vector<uint8_t> bytes;
    ekfxDepthView view;
};

// A light on the camera's axis at depth z.
ekfxLightDescription LightAt(float z, float inner, float outer) {
    // Only z is set; x and y keep their defaults.
    ekfxLightDescription l;
    l.position[2] = z;
    l.inner = inner, l.outer = outer;
    return l;
}

class CacheFolder : public ::testing::Test {
protected:
    // The process id and a counter make a fresh folder for each test, so neither parallel runs nor
    // earlier tests can leave a cache file behind. CACHE is made here because the cache can only
    // be written into a folder that exists.
    void SetUp() override {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() / ("bw_ilu_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(dir / "CACHE");
        platform::SetGameFolder(dir.string());
    }
    void TearDown() override {
        platform::SetGameFolder("");
        // The error code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The same file as kName, but as a host path; kName is the game's spelling, with backslashes
    // and relative to the game folder.
    std::filesystem::path File() const { return dir / "CACHE" / "4_1_77.ilu"; }
    static constexpr const char* kName = "CACHE\\4_1_77.ilu";
    std::filesystem::path dir;
};

}  // namespace

TEST(LightMap, LightsTheSurfaceByDistanceAndLeavesTheBorderBlack) {
    // The surface at depth 51 faces the camera; a light between them shines along the normal of
    // (P1 - P0) x (P2 - P0), which points away from the camera.
    struct Case {
        const char* what;
        float z, inner, outer;
        bool lit;
    };
    // At the centre the surface lies 51 - 40 = 11 from a light at 40: inside an inner radius of
    // 30, but between 5 and 60 in the second case. From a light at 0 it is 51 away, beyond 20.
    // Equal radii leave a falloff band of width zero, which must not be divided by, so they are
    // tried on both sides.
    const Case cases[] = {
        {"near light, inside its inner radius", 40, 30, 60, true},
        {"in the falloff band", 40, 5, 60, true},
        {"farther than the outer radius from every point", -500, 10, 20, false},
        {"equal radii, beyond them", 0, 20, 20, false},
        {"equal radii, within them", 40, 200, 200, true},
    };
    Depths d(24, 20, 32767);
    for (const Case& c : cases) {
        const ekfxLightDescription light = LightAt(c.z, c.inner, c.outer);
        const std::vector<uint8_t> values = ekfxLightValues(d.view, light);
        ASSERT_EQ(values.size(), 24u * 20u);
        const std::vector<uint8_t> map = ekfxBlurLight(values, 24, 20);
        ASSERT_EQ(map.size(), 24u * 20u * 4u);
        // Four bytes a pixel: this is pixel 12 of row 10, well inside the border.
        const uint8_t* centre = &map[(10 * 24 + 12) * 4];
        EXPECT_EQ(centre[0] > 0, c.lit) << c.what;
        EXPECT_TRUE(centre[0] == centre[1] && centre[1] == centre[2] && centre[2] == centre[3]) << c.what;
        if (!c.lit) {
            EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](uint8_t b) { return b == 0; })) << c.what;
        }
        // The blur reaches four pixels each way, so pixels closer than that to an edge have no
        // full neighbourhood and stay black. In 24 x 20 the inner part is x from 4 to 19 and y
        // from 4 to 15.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x)
                if (x < 4 || y < 4 || x >= 20 || y >= 16) {
                    ASSERT_EQ(map[size_t(y * 24 + x) * 4], 0) << c.what << " at " << x << "," << y;
                }
    }
}

TEST(LightMap, TheBlurWeighsNeighboursByTheirDistance) {
    // One pixel of 255 in the middle of 9 x 9: the middle gets 255 >> 2, a pixel one step away
    // gets (255 >> 1) >> 2, one diagonal step (255 >> 2) >> 2.
    std::vector<uint8_t> v(13 * 13, 0);
    // In 13 x 13 the inner pixels run from 4 to 8, so the three that are read all get a full blur.
    // The values are 63, 127 >> 2 = 31 and 63 >> 2 = 15.
    v[6 * 13 + 6] = 255;
    const std::vector<uint8_t> map = ekfxBlurLight(v, 13, 13);
    EXPECT_EQ(map[(6 * 13 + 6) * 4], 255 >> 2);
    EXPECT_EQ(map[(6 * 13 + 5) * 4], (255 >> 1) >> 2);
    EXPECT_EQ(map[(5 * 13 + 5) * 4], (255 >> 2) >> 2);
}

TEST(LightMap, TheBlurOfEveryPixelIsTheSumOfItsShiftedNeighbours) {
    // Each map pixel against the sum taken pixel by pixel, over random values, values all 255
    // (whose sums pass 255 and are clamped) and sizes without an inner pixel.
    struct Size {
        int w, h;
    };
    std::mt19937 random(7);
    // 9 x 9 has a single inner pixel, (4, 4); with a side of 8 there is none and the whole map is
    // black.
    for (const Size s : {Size{9, 9}, Size{24, 20}, Size{8, 30}, Size{40, 8}, Size{101, 37}})
        for (bool full : {false, true}) {
            std::vector<uint8_t> v(size_t(s.w) * size_t(s.h));
            for (uint8_t& b : v) b = full ? 255 : uint8_t(random());
            const std::vector<uint8_t> map = ekfxBlurLight(v, s.w, s.h);
            ASSERT_EQ(map.size(), v.size() * 4);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    int want = 0;
                    if (x >= 4 && y >= 4 && x < s.w - 4 && y < s.h - 4) {
                        int sum = 0;
                        // Each neighbour is shifted on its own before it is added, so its low bits
                        // are lost one by one; shifting a sum instead would give other values.
                        // With all pixels at 255 the sum is 2035, and 2035 >> 2 = 508 is cut to
                        // 255.
                        for (int dy = -4; dy <= 4; ++dy)
                            for (int dx = -4; dx <= 4; ++dx) sum += v[size_t((y + dy) * s.w + x + dx)] >> (std::abs(dx) + std::abs(dy));
                        want = std::min(sum >> 2, 255);
                    }
                    for (int c = 0; c < 4; ++c)
                        ASSERT_EQ(map[size_t(y * s.w + x) * 4 + size_t(c)], want) << s.w << "x" << s.h << " at " << x << "," << y;
                }
        }
}

TEST(LightMapCache, OnlyABufferOfExactlyTheMapsSizeIsTaken) {
    // One byte more than the map's 120, so that the case of 121 still lies within the buffer.
    std::vector<uint8_t> bytes(6 * 5 * 4 + 1, 9);
    struct Case {
        size_t size;
        int w, h;
        bool taken;
    };
    // Only the byte count is compared, so 5 x 6 accepts what 6 x 5 wrote. An empty map is refused
    // even though its size of 0 matches.
    for (const Case c : {Case{120, 6, 5, true}, Case{119, 6, 5, false}, Case{121, 6, 5, false}, Case{0, 6, 5, false},
                         Case{120, 5, 6, true}, Case{0, 0, 0, false}}) {
        std::vector<uint8_t> out;
        EXPECT_EQ(ekfxReadLightCache(bytes.data(), c.size, c.w, c.h, out), c.taken) << c.size << " for " << c.w << "x" << c.h;
        if (c.taken) {
            EXPECT_EQ(out.size(), c.size);
        }
    }
}

TEST_F(CacheFolder, TheFirstBuildWritesTheCacheAndTheSecondReadsIt) {
    Depths d(16, 12, 30000);
    const ekfxLightDescription light = LightAt(30, 10, 80);
    ekfxLightMap first(d.view, light, kName);
    EXPECT_TRUE(first.computed);
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(std::filesystem::file_size(File()), 16u * 12u * 4u) << "no header, four bytes a pixel";

    // The second build never lights: even with a light that would give black it reads the map.
    ekfxLightMap second(d.view, LightAt(-9000, 1, 2), kName);
    EXPECT_FALSE(second.computed);
    EXPECT_EQ(second.pixels, first.pixels);
    // Two black maps would be equal as well; a lit byte shows that real content came back from the
    // file.
    EXPECT_TRUE(std::any_of(second.pixels.begin(), second.pixels.end(), [](uint8_t b) { return b != 0; }));
}

TEST_F(CacheFolder, ACacheOfAnotherSizeIsComputedAgainAndRewritten) {
    // The map takes 16 x 12 x 4 = 768 bytes. The sizes tried are an empty file, one too short, one
    // a single pixel too long at 772, and a whole map of another size at 256.
    for (size_t size : {size_t(0), size_t(100), size_t(16 * 12 * 4 + 4), size_t(8 * 8 * 4)}) {
        { std::ofstream(File(), std::ios::binary).write(std::string(size, '\x7f').data(), std::streamsize(size)); }
        // The file was written past the platform layer, so that layer is told of the change before
        // the map looks for it.
        platform::NotePathChanged(File().string());
        Depths d(16, 12, 30000);
        ekfxLightMap map(d.view, LightAt(30, 10, 80), kName);
        EXPECT_TRUE(map.computed) << size;
        EXPECT_EQ(std::filesystem::file_size(File()), 16u * 12u * 4u) << size;
        // The stale bytes are 127, so a 0 in the corner can only come from a new computation.
        EXPECT_EQ(map.pixels[0], 0) << "the border is black, not the stale bytes";
    }
}

TEST_F(CacheFolder, ACacheThatCannotBeWrittenStillGivesTheMap) {
    Depths d(16, 12, 30000);
    // Nothing creates this folder, so the write fails; the map must not depend on it.
    ekfxLightMap map(d.view, LightAt(30, 10, 80), "NOFOLDER\\x\\1_1_1.ilu");
    EXPECT_TRUE(map.computed);
    EXPECT_EQ(map.pixels.size(), 16u * 12u * 4u);
}

TEST(Illumination, DrawsItsRipplesBetweenTheBoundsAfterTheGivenOnes) {
    ekfxIlluminationData r;
    r.columns = r.rows = 2;
    r.sources.push_back(ekfxWaveSource{0.5f, 0.5f, 1, 0.25f, 2, {}, {}});
    // Field i gets the range from i to i + 1, a different one for each of the eleven fields, so a
    // value drawn from the wrong bounds shows up in the checks below.
    for (int i = 0; i < 11; ++i) r.rippleMin.Field(i) = float(i), r.rippleMax.Field(i) = float(i) + 1;
    // This has to follow the loop, which would otherwise overwrite it.
    r.rippleMin.radius = r.rippleMax.radius = 0.75f;  // equal bounds give exactly that value
    r.rippleCount = 3;
    ekfxIllumination fx(r);
    // The given source keeps place 0 with its radius of 0.25, and the three drawn ripples follow
    // it.
    ASSERT_EQ(fx.colours.sources.size(), 4u);
    EXPECT_EQ(fx.colours.sources[0].radius, 0.25f);
    for (size_t i = 1; i < 4; ++i) {
        const ekfxWaveSource& s = fx.colours.sources[i];
        EXPECT_EQ(s.radius, 0.75f);
        EXPECT_TRUE(s.x >= 0 && s.x <= 1) << "centre u between its bounds";
        EXPECT_TRUE(s.k >= 2 && s.k <= 3) << "frequency between its bounds";
        EXPECT_TRUE(s.w >= 4 && s.w <= 5) << "speed between its bounds";
        EXPECT_TRUE(s.offset.z >= 10 && s.offset.z <= 11) << "last base component between its bounds";
    }
}

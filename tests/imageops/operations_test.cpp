/*
 * Checks the vecPaint pixel operations in two ways: against the scalar reference on random images,
 * and against results worked out by hand. Cases() pairs each library function with its reference
 * and gives the image sizes it needs, and several tests walk that one table. Further tests fix the
 * minimum sizes, the buffer size calculation, the rounding of single pixels and the area the
 * filters may read. Random numbers come from fixed seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "imageops/vecPaint.h"
#include "imageops/vecpaint_kernels.h"
#include "test_image.h"

namespace {

namespace ref = vecpaint::scalar;

using Op = std::function<void(CvecPaintContext dst, CvecPaintContext src, int w, int h)>;

// One operation with the sizes of its images for given arguments (width, height).
struct Case {
    const char* name;
    // Both get the same source and sizes, and destinations that start out equal, so their results
    // can be compared pixel by pixel.
    Op lib, reference;
    // Image sizes from the arguments: destination, then source.
    int (*dstW)(int), (*dstH)(int), (*srcW)(int), (*srcH)(int);
};

int Same(int n) { return n; }
// Used for the halving, whose width argument counts steps of two destination pixels: w = 3, h = 2
// writes 6 x 2 pixels from a source of 12 x 4.
int Twice(int n) { return 2 * n; }
int Four(int n) { return 4 * n; }
// A destination width of 4 needs 3 source columns, and 5 needs 3 as well.
int HalfAndSpare(int n) { return n / 2 + 1; }  // the doubling reads one spare column and row

const uint32_t kKey = 0x80FF00FFu;
// The four bytes differ, so a light applied to the wrong channel changes the result.
const uint32_t kLight = 0xFF8040C0u;

// Functions with extra arguments are wrapped in lambdas that fix the key and the light; PreAlpha
// works in place and ignores the source. Tests pick entries by their names: the size limits by the
// full name, the uniform test by the parts Scale, Blur and Add. A renamed entry therefore has to
// be renamed in the limits table too, and must keep those parts.
std::vector<Case> Cases() {
    return {
        {"Copy", vecPaint32Copy, ref::Copy, Same, Same, Same, Same},
        {"CopyAdd", vecPaint32CopyAdd, ref::CopyAdd, Same, Same, Same, Same},
        {"PreAlpha", [](CvecPaintContext d, CvecPaintContext, int w, int h) { vecPaint32PreAlpha(d, w, h); },
         [](CvecPaintContext d, CvecPaintContext, int w, int h) { ref::PreAlpha(d, w, h); }, Same, Same, Same, Same},
        {"CopyAlpha", vecPaint32CopyAlpha, ref::CopyAlpha, Same, Same, Same, Same},
        {"CopyKey", [](CvecPaintContext d, CvecPaintContext s, int w, int h) { vecPaint32CopyKey(d, s, w, h, kKey); },
         [](CvecPaintContext d, CvecPaintContext s, int w, int h) { ref::CopyKey(d, s, w, h, kKey); }, Same, Same,
         Same, Same},
        {"CopyLit",
         [](CvecPaintContext d, CvecPaintContext s, int w, int h) { vecPaint32CopyLit(d, s, w, h, kLight); },
         [](CvecPaintContext d, CvecPaintContext s, int w, int h) { ref::CopyLit(d, s, w, h, kLight); }, Same, Same,
         Same, Same},
        {"CopyLitKey",
         [](CvecPaintContext d, CvecPaintContext s, int w, int h) { vecPaint32CopyLitKey(d, s, w, h, kLight, kKey); },
         [](CvecPaintContext d, CvecPaintContext s, int w, int h) { ref::CopyLitKey(d, s, w, h, kLight, kKey); },
         Same, Same, Same, Same},
        {"ScaleXhalfSmooth", vecPaint128ScaleXhalfSmooth, ref::ScaleHalf, Twice, Same, Four, Twice},
        {"ScaleX2Smooth", vecPaint32ScaleX2Smooth,
         [](CvecPaintContext d, CvecPaintContext s, int w, int h) { ref::ScaleX2(d, s, w, h, false); }, Same, Same,
         HalfAndSpare, HalfAndSpare},
        {"ScaleX2SmoothAdd", vecPaint32ScaleX2SmoothAdd,
         [](CvecPaintContext d, CvecPaintContext s, int w, int h) { ref::ScaleX2(d, s, w, h, true); }, Same, Same,
         HalfAndSpare, HalfAndSpare},
        {"BlurHeavy", vecPaint32BlurHeavy, ref::BlurHeavy, Same, Same, Same, Same},
        {"BlurLight", vecPaint32BlurLight, ref::BlurLight, Same, Same, Same, Same},
    };
}

// Plants key pixels in a source so that the key operations take every branch: rows with
// scattered keys (and near misses in byte 3), rows of runs of key pixels, rows without keys.
void PlantKeys(TestImage& src, std::mt19937& rng) {
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            // About a third of the pixels in these rows are replaced, and one in four of those
            // differs from the key only in the lowest bit of byte 3, so it must still be copied.
            if (y % 3 == 0 && rng() % 3 == 0) src.Set(x, y, rng() % 4 ? kKey : (kKey ^ 0x01000000u));
            // Runs of 16 key pixels alternate with 16 random ones: row 1 has keys at x = 16 to 31,
            // row 4 at x = 0 to 15. Rows with y % 3 == 2 keep their random contents.
            if (y % 3 == 1 && (x / 16 + y) % 2 == 0) src.Set(x, y, kKey);
        }
}

TEST(vecPaintOperations, MatchTheReferenceOverOddSizesAndWidePitches) {
    std::mt19937 rng(1234);
    // Sizes on and around multiples of 4, 8, 16 and 32, so that code handling pixels in groups
    // also has to deal with the different remainders.
    const int widths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 67};
    const int heights[] = {1, 2, 3, 5, 8};
    const int pads[] = {0, 4, 13};
    for (const Case& c : Cases()) {
        for (int w : widths)
            for (int h : heights)
                for (int pad : pads) {
                    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(w) + "x" + std::to_string(h) + " pad " +
                                 std::to_string(pad));
                    // The source pad is 8 larger than the destination's, so an operation can't get
                    // away with using one image's row step for the other.
                    TestImage src(c.srcW(w), c.srcH(h), pad + 8), got(c.dstW(w), c.dstH(h), pad), want(c.dstW(w), c.dstH(h), pad);
                    src.RandomizeEdgy(rng);
                    PlantKeys(src, rng);
                    got.RandomizeEdgy(rng);
                    // Copied after the random fill, because some operations add to the destination
                    // or leave parts of it as they were; a different start would give different
                    // results.
                    want = got;
                    const TestImage srcBefore = src;
                    c.lib(got.Ctx(), src.Ctx(), w, h);
                    c.reference(want.Ctx(), src.Ctx(), w, h);
                    ASSERT_TRUE(got.SamePixels(want));
                    ASSERT_TRUE(got.CanariesIntact());
                    if (std::string(c.name) != "PreAlpha") {
                        ASSERT_TRUE(src.SamePixels(srcBefore));
                    }
                    ASSERT_TRUE(src.CanariesIntact());
                }
    }
}

// The doubling and the blurs need at least 2 in both directions, so 1 x 4 already writes nothing;
// the copies and the halving stop only at 0 and below. The images are 8 x 8 whatever sizes are
// passed, so a wrong write shows as a changed pixel.
TEST(vecPaintOperations, SmallOrEmptySizesWriteNothing) {
    // (width, height) pairs below each operation's minimum
    const struct { const char* name; std::vector<std::pair<int, int>> sizes; } limits[] = {
        {"Copy", {{0, 3}, {5, 0}, {5, -1}, {-3, 2}}},
        {"CopyAdd", {{0, 3}, {5, 0}, {5, -7}}},
        {"PreAlpha", {{0, 3}, {5, 0}}},
        {"CopyAlpha", {{0, 3}, {5, 0}}},
        {"CopyKey", {{0, 3}, {5, 0}}},
        {"CopyLit", {{0, 3}, {5, 0}}},
        {"CopyLitKey", {{0, 3}, {5, 0}}},
        {"ScaleXhalfSmooth", {{0, 3}, {3, 0}, {-1, 2}}},
        {"ScaleX2Smooth", {{1, 4}, {4, 1}, {0, 0}, {5, -2}}},
        {"ScaleX2SmoothAdd", {{1, 4}, {4, 1}}},
        {"BlurHeavy", {{1, 4}, {4, 1}, {-5, 3}}},
        {"BlurLight", {{1, 4}, {4, 1}}},
    };
    std::mt19937 rng(7);
    for (const Case& c : Cases())
        for (const auto& l : limits) {
            if (std::string(l.name) != c.name) continue;
            for (auto [w, h] : l.sizes) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(w) + "x" + std::to_string(h));
                TestImage src(8, 8), dst(8, 8);
                src.Randomize(rng);
                dst.Randomize(rng);
                const TestImage before = dst;
                c.lib(dst.Ctx(), src.Ctx(), w, h);
                EXPECT_TRUE(dst.SamePixels(before));
                EXPECT_TRUE(dst.CanariesIntact());
            }
        }
}

// The width is rounded up to an even number and written back through the pointer: 5 becomes 6, the
// pitch 6 * 4 = 24 and the size 24 * 3 = 72. The function returns the size and leaves the pixel
// pointer to the caller.
TEST(vecPaintOperations, InitRoundsOddWidthsUp) {
    const struct { int w, h, wantW, pitch, size; } cases[] = {
        {5, 3, 6, 24, 72}, {6, 3, 6, 24, 72}, {1, 1, 2, 8, 8}, {0, 9, 0, 0, 0}, {799, 600, 800, 3200, 1920000},
    };
    for (const auto& c : cases) {
        // A made-up address that is only compared, never read through.
        CvecPaintContext ctx{reinterpret_cast<unsigned char*>(0x1234), 0};
        int w = c.w, h = c.h;
        EXPECT_EQ(vecPaint32Init(&ctx, &w, &h), c.size) << c.w;
        EXPECT_EQ(w, c.wantW);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(ctx.pitch, c.pitch);
        EXPECT_EQ(ctx.pixels, reinterpret_cast<unsigned char*>(0x1234));  // not touched
    }
    CvecPaintContext ctx{nullptr, 77};
    // The pitch alone would be 0x7FFFFFF0 * 4, which no longer fits in 32 bits. The result is 0
    // and the old pitch of 77 stays.
    int w = 0x7FFFFFF0, h = 2;  // a size beyond 32 bits is refused
    EXPECT_EQ(vecPaint32Init(&ctx, &w, &h), 0);
    EXPECT_EQ(ctx.pitch, 77);

    // Free takes a malloc'd buffer, and null.
    ctx.pixels = static_cast<unsigned char*>(std::malloc(64));
    vecPaint32Free(ctx);
    vecPaint32Free(CvecPaintContext{nullptr, 0});
}

// The per-pixel rules on single pixels, through the library (odd width: the lone last pixel)
// and in pairs (width 2).
TEST(vecPaintOperations, PixelRules) {
    // Both images are filled with one value each, so a rule has to give the same result at each
    // position in the row.
    struct Rule {
        const char* what;
        uint32_t dst, src, want;
        std::function<void(CvecPaintContext, CvecPaintContext, int, int)> op;
    };
    // Light multiplies each byte and shifts right by 8: 255 * 255 >> 8 = 254, and 255 * 0x40 >> 8
    // = 63 (0x3F). In the transparent case the destination bytes 0x80, 0x40 and 0x01 become 0x7E,
    // 0x3F and 0, since x * 63 >> 6 rounds down.
    const Rule rules[] = {
        {"add saturates per byte", 0x80FF0102u, 0x90010203u, 0xFFFF0305u, vecPaint32CopyAdd},
        {"key match needs all four bytes", 0x11111111u, 0x00FF00FFu, 0x11111111u,
         [](auto d, auto s, int w, int h) { vecPaint32CopyKey(d, s, w, h, 0x00FF00FFu); }},
        {"key colour with another alpha is copied", 0x11111111u, 0x01FF00FFu, 0x01FF00FFu,
         [](auto d, auto s, int w, int h) { vecPaint32CopyKey(d, s, w, h, 0x00FF00FFu); }},
        {"full light turns 255 into 254", 0, 0xFFFF80FFu, 0xFEFE7FFEu,
         [](auto d, auto s, int w, int h) { vecPaint32CopyLit(d, s, w, h, 0xFFFFFFFFu); }},
        {"light per byte", 0, 0xFFFFFFFFu, 0x7F003FFEu,
         [](auto d, auto s, int w, int h) { vecPaint32CopyLit(d, s, w, h, 0x800040FFu); }},
        {"lit key keeps the destination", 0x22222222u, 0x00FF00FFu, 0x22222222u,
         [](auto d, auto s, int w, int h) { vecPaint32CopyLitKey(d, s, w, h, 0xFFFFFFFFu, 0x00FF00FFu); }},
        {"lit key lights the rest", 0x22222222u, 0xFFFF00FFu, 0xFEFE00FEu,
         [](auto d, auto s, int w, int h) { vecPaint32CopyLitKey(d, s, w, h, 0xFFFFFFFFu, 0x00FF00FFu); }},
        // a transparent prepared source (byte 3 = 255, k = 63) keeps 63/64 of the destination
        {"alpha transparent", 0xFF804001u, 0xFF000000u, 0xFF7E3F00u + 0x00000000u, vecPaint32CopyAlpha},
        {"alpha sum saturates", 0xFFFFFFFFu, 0xFF10FF10u, 0xFFFFFFFFu, vecPaint32CopyAlpha},
    };
    for (const Rule& r : rules)
        for (int w : {1, 2, 3}) {
            TestImage dst(w, 1), src(w, 1);
            dst.Fill(r.dst);
            src.Fill(r.src);
            r.op(dst.Ctx(), src.Ctx(), w, 1);
            for (int x = 0; x < w; ++x) EXPECT_EQ(dst.Value(x, 0), r.want) << r.what << " width " << w << " x " << x;
            EXPECT_TRUE(dst.CanariesIntact()) << r.what;
        }
}

TEST(vecPaintOperations, AlphaPipeline) {
    // (straight pixel) -> prepared pixel
    const struct { uint32_t in, prepared; } prep[] = {
        {0xFF804020u, 0x007F3F1Fu},  // opaque: colours * 255 >> 8, complement 0
        {0x80FF8040u, 0x7F7F4020u},  // half: 255 * 128 >> 8 = 127
        {0x00FFFFFFu, 0xFF000000u},  // transparent: colours 0, complement 255
    };
    for (const auto& p : prep)
        for (int w : {1, 4, 5}) {
            TestImage img(w, 2);
            img.Fill(p.in);
            vecPaint32PreAlpha(img.Ctx(), w, 2);
            // Reads the second row, so the step from one row to the next is checked along with the
            // values.
            for (int x = 0; x < w; ++x) EXPECT_EQ(img.Value(x, 1), p.prepared) << std::hex << p.in;
            EXPECT_TRUE(img.CanariesIntact());
        }

    // A prepared opaque source writes itself unchanged, byte 3 included.
    std::mt19937 rng(99);
    TestImage src(9, 3), dst(9, 3);
    src.Randomize(rng);
    // Set after the random fill, which would overwrite it, and before the preparation, which turns
    // 255 into the complement 0. CopyAlpha then keeps nothing of the random destination.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 9; ++x) src.Pixel(x, y)[3] = 255;
    vecPaint32PreAlpha(src.Ctx(), 9, 3);
    dst.Randomize(rng);
    vecPaint32CopyAlpha(dst.Ctx(), src.Ctx(), 9, 3);
    EXPECT_TRUE(dst.SamePixels(src));
}

TEST(vecPaintOperations, FilterRules) {
    // BlurLight's nested rounding: P = 1 with neighbours 1 gives 1; P = 0 gives 0.
    for (uint32_t p : {0x01010101u, 0u}) {
        TestImage src(2, 2), dst(2, 2);
        src.Fill(0x01010101u);
        // With P = 1 the inner sum is (1 + 1 + 2) >> 2 = 1 and the result (1 + 1) >> 1 = 1; with P
        // = 0 it is (0 + 1) >> 1 = 0.
        src.Set(0, 0, p);
        vecPaint32BlurLight(dst.Ctx(), src.Ctx(), 2, 2);
        EXPECT_EQ(dst.Value(0, 0), p);
        EXPECT_TRUE(dst.CanariesIntact());
    }

    // Weights 1/2, 1/8, 1/8, 1/4 on one channel: (200 + ((40 + 80 + 2 * 100) >> 2)) >> 1 = 140.
    TestImage s(2, 2), d(2, 2);
    s.Set(0, 0, 200), s.Set(1, 0, 40), s.Set(0, 1, 80), s.Set(1, 1, 100);
    d.Fill(0xDDDDDDDDu);
    vecPaint32BlurLight(d.Ctx(), s.Ctx(), 2, 2);
    EXPECT_EQ(d.Value(0, 0), 140u);
    EXPECT_EQ(d.Value(1, 0), 0xDDDDDDDDu);  // last column and row not written
    EXPECT_EQ(d.Value(0, 1), 0xDDDDDDDDu);
    // The four pixels weigh the same here: 420 >> 2 = 105, against 140 for the light blur of the
    // same area.
    vecPaint32BlurHeavy(d.Ctx(), s.Ctx(), 2, 2);
    EXPECT_EQ(d.Value(0, 0), (200u + 40 + 80 + 100) >> 2);

    // Doubling a 2 x 2 area into 4 x 4: the spare third column and row are the neighbours of
    // the last source column and row, and reach the last destination column and row.
    TestImage small(3, 3), big(4, 4);
    const uint32_t source[3][3] = {{10, 21, 51}, {30, 41, 81}, {70, 91, 101}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) small.Set(x, y, source[y][x]);
    vecPaint32ScaleX2Smooth(big.Ctx(), small.Ctx(), 4, 4);
    // Pixels at even x and y are copies of the source, those between two source pixels are the
    // average of both, and those between four the average of four, each rounded down: (10 + 21) >>
    // 1 = 15 and (10 + 21 + 30 + 41) >> 2 = 25.
    const uint32_t want[4][4] = {{10, 15, 21, 36},
                                 {20, 25, 31, (21 + 51 + 41 + 81) >> 2},
                                 {30, 35, 41, 61},
                                 {50, (30 + 41 + 70 + 91) >> 2, (41 + 91) >> 1, (41 + 81 + 91 + 101) >> 2}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(big.Value(x, y), want[y][x]) << x << "," << y;
    // Must follow the plain doubling, because it adds the same values to what is already in the
    // image: 25 + 25 = 50 at (1, 1).
    vecPaint32ScaleX2SmoothAdd(big.Ctx(), small.Ctx(), 4, 4);
    EXPECT_EQ(big.Value(1, 1), 50u);
    EXPECT_TRUE(big.CanariesIntact());

    // Halving: one step gives two pixels from a 4 x 2 block.
    TestImage quad(4, 2), out(2, 1);
    // The left 2 x 2 block sums to 11 and gives 2; the right one sums to 1019 and gives 254, as
    // the remainder is dropped and not rounded up.
    const uint32_t v[2][4] = {{1, 2, 255, 255}, {3, 5, 255, 254}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) quad.Set(x, y, v[y][x]);
    vecPaint128ScaleXhalfSmooth(out.Ctx(), quad.Ctx(), 1, 1);
    EXPECT_EQ(out.Value(0, 0), (1u + 2 + 3 + 5) >> 2);
    EXPECT_EQ(out.Value(1, 0), (255u + 255 + 255 + 254) >> 2);
    EXPECT_TRUE(out.CanariesIntact());
}

TEST(vecPaintOperations, UniformImagesStayUniform) {
    for (const Case& c : Cases()) {
        if (std::string(c.name).find("Scale") == std::string::npos && std::string(c.name).find("Blur") == std::string::npos)
            continue;
        const int w = 10, h = 6;
        TestImage src(c.srcW(w), c.srcH(h)), dst(c.dstW(w), c.dstH(h));
        // Averaging equal bytes gives the byte back even when rounding down. The bytes differ from
        // each other, so a carry or a mix-up between channels would show.
        src.Fill(0x7F01FE80u);
        // The adding variant needs a destination of 0 to end at the source colour; the others
        // start from another colour, so a pixel left unwritten is noticed.
        dst.Fill(std::string(c.name).find("Add") != std::string::npos ? 0 : 0x12345678u);
        c.lib(dst.Ctx(), src.Ctx(), w, h);
        const bool blur = std::string(c.name).find("Blur") != std::string::npos;
        // The blurs leave out the last column and row, which have no right or lower neighbour.
        for (int y = 0; y < dst.Height() - (blur ? 1 : 0); ++y)
            for (int x = 0; x < dst.Width() - (blur ? 1 : 0); ++x)
                ASSERT_EQ(dst.Value(x, y), 0x7F01FE80u) << c.name << " " << x << "," << y;
    }
}

}  // namespace

namespace {

// Sources in buffers of exactly their size (no margin, no padding), so that a read past the
// source area is caught by the address checker of the sanitizer build; results as the reference.
TEST(vecPaintOperations, FiltersReadOnlyInsideTheirSource) {
    std::mt19937 rng(3);
    for (const Case& c : Cases())
        for (int w : {2, 3, 5, 9, 18})
            for (int h : {2, 3, 4}) {
                const int sw = c.srcW(w), sh = c.srcH(h);
                if (sw < 1 || sh < 1) continue;
                // For the doubling with w = 5, h = 2 this is 3 x 2 pixels, just 24 bytes, spare
                // column and row included.
                std::vector<unsigned char> exact(size_t(sw) * sh * 4);
                for (auto& b : exact) b = uint8_t(rng());
                TestImage got(c.dstW(w), c.dstH(h)), want(c.dstW(w), c.dstH(h));
                got.Randomize(rng);
                want = got;
                // The pitch is exactly the row length, so the last source row ends where the
                // buffer does.
                const CvecPaintContext src{exact.data(), sw * 4};
                c.lib(got.Ctx(), src, w, h);
                c.reference(want.Ctx(), src, w, h);
                EXPECT_TRUE(got.SamePixels(want)) << c.name << " " << w << "x" << h;
                EXPECT_TRUE(got.CanariesIntact()) << c.name;
            }
}

}  // namespace

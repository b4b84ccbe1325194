/*
 * Builds BMP files byte by byte in memory, writes them to a temporary game folder and loads them
 * with vecPaint32Load into a TestImage. A BmpFixture describes the picture, MakeBmp turns it into
 * file bytes, and the test class stores and loads them. The expected pixels are computed from the
 * same px function that filled the file, so no stored reference pictures are needed. SetUp has to
 * point the path layer at the folder before a load, since pictures are looked up from there. The
 * tests cover what a good file yields, what an unusable alpha picture falls back to, and that a
 * refused load changes neither the pixels nor the reported size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "imageops/vecPaint.h"
#include "platform/kernel/path.h"
#include "test_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as BMP fields are stored; bits above the lower 16 are dropped. The buffer must
// already be long enough, since bytes are overwritten in place and not appended.
void Put16(Bytes& b, size_t at, uint32_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
// Also low byte first: Put32(b, 10, 54) stores 36 00 00 00 in hex. Negative sizes are passed as
// their two's complement, so -4 is stored as FC FF FF FF.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A BMP file: picture pixel (x, y) (y from the top) has the value px(x, y): the low bytes
// are written in file order (blue, green, red[, fourth]), or the palette index for 8 bits.
struct BmpFixture {
    // With these defaults a row takes 4 * 3 = 12 bytes and needs no padding, and the whole file is
    // 54 + 3 * 12 = 90 bytes.
    int width = 4, height = 3, bitCount = 24;
    bool topDown = false;
    uint32_t paletteCount = 0;  // entries written (0: none, or 256 for 8 bits)
    uint32_t gap = 0;           // bytes between the palette and the pixels
    // Raises the three low bytes together by x + 16 * y, so that swapped rows or columns show up
    // as wrong values. Pixel (3, 2) is 35 steps (0x23) on, which gives 0x00334353.
    std::function<uint32_t(int, int)> px = [](int x, int y) { return 0x00102030u + 0x010101u * uint32_t(x + 16 * y); };
};

// The buffer starts zeroed, so header fields not written below stay 0, the compression field at
// byte 30 among them; tests patch single fields of the result afterwards.
Bytes MakeBmp(const BmpFixture& s) {
    // An indexed picture without an explicit count gets its full palette (256 entries for 8 bits,
    // 16 for 4), while the header field at byte 46 still says 0, which BMP reads as the full
    // number.
    const uint32_t palette = s.paletteCount ? s.paletteCount : (s.bitCount <= 8 ? 1u << s.bitCount : 0);
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, and (120 +
    // 31) / 32 * 4 = 16.
    const uint32_t stride = (uint32_t(s.width) * s.bitCount + 31) / 32 * 4;
    // The 14-byte file header and the 40-byte info header make 54; palette entries take 4 bytes
    // each. Three entries and a gap of 20 put the pixels at 54 + 12 + 20 = 86.
    const uint32_t offset = 54 + 4 * palette + s.gap;
    Bytes b(offset + stride * uint32_t(s.height), 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, offset);
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(s.width));
    // A negative height is how BMP marks rows stored from the top down.
    Put32(b, 22, uint32_t(s.topDown ? -s.height : s.height));
    Put16(b, 26, 1);
    Put16(b, 28, uint32_t(s.bitCount));
    Put32(b, 34, stride * uint32_t(s.height));
    Put32(b, 46, s.paletteCount);
    // Entry i is the grey 255 - i, which never equals i, so a loader that looked up the palette
    // instead of taking the index would give a different alpha.
    for (uint32_t i = 0; i < palette; ++i) Put32(b, 54 + 4 * i, 0x00FFFFFF - i * 0x010101);  // any colours
    // This is 0 for 4-bit pictures, so the inner loop below writes nothing and their pixel area
    // stays zero.
    const int bpp = s.bitCount / 8;
    for (int y = 0; y < s.height; ++y) {
        // In a bottom-up file of height 3, the picture's top row y = 0 lands in file row 2.
        const int fileRow = s.topDown ? y : s.height - 1 - y;
        for (int x = 0; x < s.width; ++x) {
            const uint32_t v = s.px(x, y);
            for (int i = 0; i < bpp; ++i) b[offset + fileRow * stride + x * bpp + i] = uint8_t(v >> (8 * i));
        }
    }
    return b;
}

class vecPaintBmp : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes running at the same time out of each
        // other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("vecpaint-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        platform::SetGameFolder(dir_.string());  // pictures are named by the path layer's rules
        // Cleared after the folder is switched, so that a test does not start with paths
        // remembered from an earlier one.
        platform::ClearPathCache();
    }
    void TearDown() override {
        platform::SetGameFolder("");
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Returns the full path. The stream is a temporary that closes at the end of its statement, so
    // the file is complete before a load opens it. A name used again replaces the old contents; a
    // subfolder in the name must exist already.
    std::string Write(const std::string& name, const Bytes& b) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return path;
    }
    // Loads with red at byte 0, green 1, blue 2 (unless given) into img.
    bool Load(TestImage& img, const std::string& colour, const char* alpha, int maxW, int maxH, int* w, int* h,
              int r = 0, int g = 1, int b = 2) {
        CvecPaintContext ctx = img.Ctx();
        return vecPaint32Load(&ctx, colour.c_str(), alpha, r, g, b, maxW, maxH, w, h);
    }
    std::filesystem::path dir_;
};

// Expected destination value of a colour pixel written blue-green-red in the file.
uint32_t Rgb(uint32_t filePixel, uint8_t alpha) {
    // The file value has blue in its lowest byte and the destination has red there: 0x00102030
    // with alpha 0 becomes 0x00302010. The file's fourth byte is dropped, since byte 3 of the
    // result comes from the alpha argument alone.
    const uint32_t blue = filePixel & 0xFF, green = (filePixel >> 8) & 0xFF, red = (filePixel >> 16) & 0xFF;
    return red | green << 8 | blue << 16 | uint32_t(alpha) << 24;
}

// A width of 5 gives the 24-bit rows one padding byte, so a loader ignoring the padding would
// shift each following row. The image is one column and one row larger than the picture, which
// shows writes beyond it.
TEST_F(vecPaintBmp, ColourPicturesOfBothDepthsAndRowOrders) {
    for (int bits : {24, 32})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + (topDown ? " top-down" : " bottom-up"));
            BmpFixture s;
            s.width = 5, s.height = 3, s.bitCount = bits, s.topDown = topDown;
            const std::string file = Write("c.bmp", MakeBmp(s));
            TestImage img(6, 4);
            img.Fill(0xEEEEEEEEu);
            int w = -1, h = -1;
            ASSERT_TRUE(Load(img, file, nullptr, 100, 100, &w, &h));
            EXPECT_EQ(w, 5);
            EXPECT_EQ(h, 3);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x) {
                    const uint32_t want = x < 5 && y < 3 ? Rgb(s.px(x, y), 0) : 0xEEEEEEEEu;
                    EXPECT_EQ(img.Value(x, y), want) << x << "," << y;  // row 0 is the picture's top
                }
            EXPECT_TRUE(img.CanariesIntact());
        }
}

// The limits of 512 x 512 cut the width but not the height of 480, and the reported size is still
// the full 640 x 480.
TEST_F(vecPaintBmp, ChannelOffsetsAndClipping) {
    BmpFixture s;
    s.width = 640, s.height = 480;
    const std::string file = Write("big.bmp", MakeBmp(s));
    TestImage img(520, 490);
    img.Fill(0x11111111u);
    int w = 0, h = 0;
    ASSERT_TRUE(Load(img, file, nullptr, 512, 512, &w, &h, 2, 1, 0));  // blue first, red at byte 2
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    const uint32_t file00 = s.px(0, 0) & 0xFFFFFF;
    EXPECT_EQ(img.Value(0, 0), file00);  // bytes as in the file: blue, green, red, then 0
    // The pixel counter is 511 + 16 * 479 = 8175 here, so px carries into byte 3; the 24-bit file
    // kept only the three low bytes, hence the mask.
    EXPECT_EQ(img.Value(511, 479), s.px(511, 479) & 0xFFFFFF);
    EXPECT_EQ(img.Value(512, 0), 0x11111111u);  // 512 x 480 written
    EXPECT_EQ(img.Value(0, 480), 0x11111111u);
    EXPECT_TRUE(img.CanariesIntact());
}

// An alpha picture that can't be used does not make the load fail: the colours are still loaded
// and byte 3 becomes 255. Pixels outside a smaller alpha picture get 255 as well.
TEST_F(vecPaintBmp, AlphaPictures) {
    BmpFixture colour;
    const std::string c = Write("c.bmp", MakeBmp(colour));
    BmpFixture grey;  // 8-bit: the palette index becomes alpha, whatever the palette holds
    grey.bitCount = 8;
    // Runs from 1 to 40 * 3 + 7 * 2 + 1 = 135, so a real alpha can't be mistaken for the fallback
    // of 255.
    grey.px = [](int x, int y) { return uint32_t(40 * x + 7 * y + 1); };
    BmpFixture deep;  // 32-bit: the first (blue) byte
    deep.bitCount = 32;
    deep.px = [](int x, int y) { return 0xAABBCC00u + uint32_t(x * 3 + y); };
    BmpFixture small = grey;
    small.width = 2, small.height = 2;
    BmpFixture nibbles;
    nibbles.bitCount = 4;
    nibbles.px = [](int, int) { return 0u; };

    // The files are written while this table is built, so they exist before the loop starts. The
    // lambdas refer to the fixtures above, which must outlive the table.
    const struct { const char* what; std::string file; std::function<uint8_t(int, int)> alpha; } cases[] = {
        {"8-bit", Write("a8.bmp", MakeBmp(grey)), [&](int x, int y) { return uint8_t(grey.px(x, y)); }},
        {"32-bit", Write("a32.bmp", MakeBmp(deep)), [&](int x, int y) { return uint8_t(deep.px(x, y)); }},
        {"smaller than the colour picture", Write("as.bmp", MakeBmp(small)),
         [&](int x, int y) { return x < 2 && y < 2 ? uint8_t(small.px(x, y)) : uint8_t(255); }},
        {"missing", (dir_ / "none.bmp").string(), [](int, int) { return uint8_t(255); }},
        {"4-bit", Write("a4.bmp", MakeBmp(nibbles)), [](int, int) { return uint8_t(255); }},
        {"not a bitmap", Write("junk.bmp", Bytes(100, 'x')), [](int, int) { return uint8_t(255); }},
    };
    for (const auto& k : cases) {
        TestImage img(4, 3);
        int w = 0, h = 0;
        ASSERT_TRUE(Load(img, c, k.file.c_str(), 4, 3, &w, &h)) << k.what;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(img.Value(x, y), Rgb(colour.px(x, y), k.alpha(x, y))) << k.what;
    }
}

TEST_F(vecPaintBmp, HonoursThePixelOffset) {
    BmpFixture s;
    // The pixels start at 86 while the palette ends at 66, so reading straight after the palette
    // would yield gap bytes.
    s.gap = 20;
    s.paletteCount = 3;  // a palette in a 24-bit file, then a gap
    TestImage img(4, 3);
    int w = 0, h = 0;
    ASSERT_TRUE(Load(img, Write("gap.bmp", MakeBmp(s)), nullptr, 4, 3, &w, &h));
    EXPECT_EQ(img.Value(3, 2), Rgb(s.px(3, 2), 0));
}

TEST_F(vecPaintBmp, AnOffsetOutsideTheFileTakesThePixelsAfterThePalette) {
    BmpFixture s;
    s.paletteCount = 3;
    const Bytes good = MakeBmp(s);
    // The palette ends at 66, so 0, 20 and 65 point into the headers or the palette, and the last
    // two point past the end of the 102-byte file.
    for (uint32_t offset : {0u, 20u, 54u + 4 * 3 - 1, 0x7FFFFFF0u, uint32_t(good.size() + 1)}) {
        Bytes b = good;
        Put32(b, 10, offset);
        TestImage img(4, 3);
        int w = 0, h = 0;
        ASSERT_TRUE(Load(img, Write("offset.bmp", b), nullptr, 4, 3, &w, &h)) << offset;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(img.Value(x, y), Rgb(s.px(x, y), 0)) << offset << " " << x << "," << y;
    }
}

TEST_F(vecPaintBmp, MalformedFilesLeaveEverythingUntouched) {
    const Bytes good = MakeBmp(BmpFixture{});
    // Each patched case starts from a fresh copy of the good file, so changes don't add up across
    // the table.
    auto with = [&](std::function<void(Bytes&)> change) {
        Bytes b = good;
        change(b);
        return b;
    };
    BmpFixture eight;
    eight.bitCount = 8;
    BmpFixture sixteen;
    sixteen.bitCount = 16;
    BmpFixture huge;
    huge.width = 40000, huge.height = 1;
    // An offset of 86 in the 90-byte file is inside the file, so it is not replaced by the end of
    // the palette; only 4 of 36 pixel bytes follow and the load is refused. The 40000-pixel file
    // is complete and is refused for its width.
    const struct { const char* what; Bytes file; } cases[] = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 30)},
        {"no BM", with([](Bytes& b) { b[1] = 'A'; })},
        {"core header", with([](Bytes& b) { Put32(b, 14, 12); })},
        {"run-length compressed", with([](Bytes& b) { Put32(b, 30, 1); })},
        {"bit fields", with([](Bytes& b) { Put32(b, 30, 3); })},
        {"8-bit colour", MakeBmp(eight)},
        {"16-bit colour", MakeBmp(sixteen)},
        {"odd bit count", with([](Bytes& b) { Put16(b, 28, 23); })},
        {"pixels cut short", Bytes(good.begin(), good.end() - 1)},
        {"pixel offset in range, pixels cut", with([](Bytes& b) { Put32(b, 10, uint32_t(b.size() - 4)); })},
        {"width 0", with([](Bytes& b) { Put32(b, 18, 0); })},
        {"negative width", with([](Bytes& b) { Put32(b, 18, uint32_t(-4)); })},
        {"height 0", with([](Bytes& b) { Put32(b, 22, 0); })},
        {"height claims more rows", with([](Bytes& b) { Put32(b, 22, 1000); })},
        {"most negative height", with([](Bytes& b) { Put32(b, 22, 0x80000000u); })},
        {"too wide", MakeBmp(huge)},
        {"huge dimensions", with([](Bytes& b) { Put32(b, 18, 0x10000000); Put32(b, 22, 0x10000000); })},
        {"palette of 1000", with([](Bytes& b) { Put32(b, 46, 1000); })},
    };
    for (const auto& c : cases) {
        const std::string file = Write("bad.bmp", c.file);
        TestImage img(8, 4);
        img.Fill(0x5A5A5A5Au);
        const TestImage before = img;
        // Two different odd values, so that a size written before the refusal, even a swapped one,
        // is noticed.
        int w = -7, h = -9;
        EXPECT_FALSE(Load(img, file, nullptr, 8, 4, &w, &h)) << c.what;
        EXPECT_TRUE(img.SamePixels(before)) << c.what;
        EXPECT_TRUE(img.CanariesIntact()) << c.what;
        EXPECT_EQ(w, -7) << c.what;
        EXPECT_EQ(h, -9) << c.what;
    }

    // Unusable arguments are refused the same way.
    const std::string file = Write("good.bmp", good);
    TestImage img(8, 4);
    img.Fill(0x5A5A5A5Au);
    const TestImage before = img;
    int w = -7, h = -9;
    // A pixel has the bytes 0 to 3, so offsets 4 and -1 fall outside it.
    EXPECT_FALSE(Load(img, file, nullptr, 8, 4, &w, &h, 4, 1, 2));
    EXPECT_FALSE(Load(img, file, nullptr, 8, 4, &w, &h, 0, -1, 2));
    EXPECT_FALSE(Load(img, (dir_ / "missing.bmp").string(), nullptr, 8, 4, &w, &h));
    CvecPaintContext none{nullptr, 32};
    EXPECT_FALSE(vecPaint32Load(&none, file.c_str(), nullptr, 0, 1, 2, 8, 4, &w, &h));
    EXPECT_FALSE(vecPaint32Load(nullptr, file.c_str(), nullptr, 0, 1, 2, 8, 4, &w, &h));
    CvecPaintContext ctx = img.Ctx();
    EXPECT_FALSE(vecPaint32Load(&ctx, nullptr, nullptr, 0, 1, 2, 8, 4, &w, &h));
    EXPECT_TRUE(img.SamePixels(before));
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -9);
}

// Pictures are named as the game names files (Windows paths, any letter case, from the game
// folder) and read through the path layer: a picture replaced by a link leading outside the
// game folder after its folder was listed is not read.
TEST_F(vecPaintBmp, PicturesAreReadByWindowsPathsAndNeverThroughALinkLeadingOutside) {
    BmpFixture s;
    Write("c.bmp", MakeBmp(s));
    std::filesystem::create_directories(dir_ / "PICS");
    Write("PICS/Alpha.bmp", MakeBmp(s));
    // A sibling whose path begins with the same text as the game folder's, so comparing text alone
    // would take it for a path inside.
    const std::filesystem::path outside = dir_.string() + "-outside";
    std::filesystem::create_directories(outside);
    {
        std::ofstream o(outside / "secret.bmp", std::ios::binary);
        const Bytes b = MakeBmp(s);
        o.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    TestImage img(6, 4);
    img.Fill(0x5A5A5A5Au);
    int w = 0, h = 0;
    EXPECT_TRUE(Load(img, "C.BMP", "pics\\alpha.BMP", 8, 4, &w, &h));
    EXPECT_EQ(w, 4);

    for (const char* swapped : {"c.bmp", "PICS"}) {
        SCOPED_TRACE(swapped);
        ASSERT_TRUE(Load(img, "c.bmp", "PICS\\Alpha.bmp", 8, 4, &w, &h));  // both folders listed
        // Swapped only after the load above has listed the folders; the original is kept under
        // another name and put back for the next round.
        std::filesystem::rename(dir_ / swapped, dir_ / (std::string(swapped) + ".old"));
        const std::string target = std::string(swapped) == "PICS" ? outside.string() : (outside / "secret.bmp").string();
        ASSERT_EQ(symlink(target.c_str(), (dir_ / swapped).c_str()), 0);
        // In the folder case the picture exists only behind the link, since the real PICS holds
        // just Alpha.bmp.
        const std::string colour = std::string(swapped) == "PICS" ? "PICS\\secret.bmp" : "c.bmp";
        img.Fill(0x5A5A5A5Au);
        const TestImage before = img;
        EXPECT_FALSE(Load(img, colour, nullptr, 8, 4, &w, &h));
        EXPECT_TRUE(img.SamePixels(before));
        std::filesystem::remove(dir_ / swapped);
        std::filesystem::rename(dir_ / (std::string(swapped) + ".old"), dir_ / swapped);
    }
    // This folder lies beside dir_, so the teardown does not remove it.
    std::filesystem::remove_all(outside);
}

}  // namespace

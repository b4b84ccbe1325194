// In-memory images and the image file readers: sizes, orientation, channel order, and damaged
// files that must fail with a report naming the file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"
#include "game/engine/image/aImgFile.h"
#include "tests/movieplayer/movie_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites two bytes in place, low byte first. b must already reach at + 1, because indexing
// does not grow it. Higher bits of v are dropped, so a Targa width of -4 is stored as FC FF.
void P16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
// Overwrites four bytes in place under the same precondition. A negative size keeps its two's
// complement form: -2 becomes FE FF FF FF.
void P32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A bitmap of w x h with the given depth; rows (bottom first) are `rows`, already padded.
Bytes Bmp(int32_t w, int32_t h, int bits, const Bytes& palette, const Bytes& rows, uint32_t colours = 0) {
    // 14 bytes of file header and 40 of info header. Fields not set below stay 0, among them the
    // compression at offset 30, which means uncompressed rows.
    Bytes b(54, 0);
    b[0] = 'B', b[1] = 'M';
    // Offset of the rows from the start of the file: 54 without a palette, 54 + 1024 = 1078 with a
    // full one.
    P32(b, 10, uint32_t(54 + palette.size()));
    P32(b, 14, 40);
    P32(b, 18, uint32_t(w));
    P32(b, 22, uint32_t(h));
    P16(b, 26, 1);
    P16(b, 28, uint32_t(bits));
    // A count of 0 stands for the full palette of the depth, which is 256 colours at 8 bits.
    P32(b, 46, colours);
    b.insert(b.end(), palette.begin(), palette.end());
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// An uncompressed true-colour Targa. The identification length in byte 0 stays 0, so the rows
// follow the 18-byte header directly; a test that wants an identification sets that byte and
// inserts the bytes itself. Bit 0x20 of the descriptor declares a top origin.
Bytes Tga(int w, int h, int bits, uint8_t descriptor, const Bytes& rows) {
    Bytes b(18, 0);
    b[2] = 2;
    P16(b, 12, uint32_t(w));
    P16(b, 14, uint32_t(h));
    b[16] = uint8_t(bits);
    b[17] = descriptor;
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

// Builds a 48-byte header followed by the colour rows and the depth values. The near and far
// planes are written even when withZ is false, and z is appended whatever the flag says, so the
// caller decides whether flag and data agree.
Bytes Eki(const char* sig, int32_t w, int32_t h, bool withZ, const Bytes& colour, const Bytes& z) {
    Bytes b(48, 0);
    std::memcpy(b.data(), sig, 4);
    P32(b, 28, uint32_t(w));
    P32(b, 32, uint32_t(h));
    P32(b, 36, withZ ? 1 : 0);
    const float zn = 2.5f, zf = 40.0f;
    std::memcpy(&b[40], &zn, 4);
    std::memcpy(&b[44], &zf, 4);
    b.insert(b.end(), colour.begin(), colour.end());
    b.insert(b.end(), z.begin(), z.end());
    return b;
}

// Gives each test a temporary folder of its own and makes it the current one, so the tests can use
// bare file names for writing, loading and the check of the report.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("img-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);  // files are opened inside the game folder
    }
    void TearDown() override {
        // The folder must be left before it is removed: Windows does not delete the current
        // directory of a process.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::string Write(const std::string& name, const Bytes& b) {
        const std::string path = name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller opens the file for reading.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return path;
    }
    // Loads from disc; on failure the last report must name the file.
    bool Load(aImage& im, const std::string& path) {
        const bool ok = im.Load(path.c_str(), aImage::kFromDisc, 0, 0, 0);
        if (!ok) {
            EXPECT_NE(std::string(aErr::LastText()).find(path), std::string::npos) << aErr::LastText();
        }
        return ok;
    }
    std::filesystem::path dir_, old_;
};

TEST(Image, CreateSizes) {
    struct Case {
        int bits, width, rowSize, bytesPerPixel, bitsPerPixel;
    } cases[] = {{8, 5, 8, 1, 8}, {16, 5, 16, 2, 16}, {17, 3, 8, 2, 16}, {24, 5, 24, 3, 24}, {32, 5, 20, 4, 32}};
    // Below 32 bits the expected rows hold a width rounded up to four pixels: 5 pixels at 24 bits
    // take 8 * 3 = 24 bytes, while at 32 bits they take 5 * 4 = 20. Depth code 17 also yields 16
    // bits per pixel.
    for (const Case& c : cases) {
        aImage im;
        ASSERT_TRUE(im.Create(c.bits, 1, c.width, 3, 0)) << c.bits;
        EXPECT_EQ(im.rowSize, c.rowSize) << c.bits;
        EXPECT_EQ(im.bytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(im.bitsPerPixel, c.bitsPerPixel);
        EXPECT_EQ(im.rowStep, c.rowSize);
        EXPECT_EQ(im.clipRight, c.width - 1);
        EXPECT_EQ(im.clipBottom, 2);
    }
    aImage im;
    EXPECT_TRUE(im.Create(24, 2, 4, 4, 16));
    // Orientation 2 stores the bottom row first, so the step to the next row is negative: -(4 * 3)
    // = -12. The 16-bit depth row takes 4 * 2 = 8 bytes.
    EXPECT_EQ(im.rowStep, -12);
    EXPECT_EQ(im.zRowSize, 8);
    EXPECT_NE(im.zBuffer, nullptr);
    for (int bits : {1, 2, 4, 12, 33}) EXPECT_FALSE(im.Create(bits, 1, 4, 4, 0)) << bits;
    // The picture made above is gone as well: a refused Create does not leave the earlier buffers
    // in place.
    EXPECT_FALSE(im.HasPixels());
    EXPECT_FALSE(im.Create(32, 1, 0, 4, 0));
    EXPECT_FALSE(im.Create(32, 1, 4, -1, 0));
    // These sides would need 40,000,000,000 bytes, which does not fit in 32 bits.
    EXPECT_FALSE(im.Create(32, 1, 100000, 100000, 0));
    EXPECT_FALSE(im.Create(32, 1, 4, 4, 24));  // unsupported Z format
}

TEST(Image, SetOffsetAndClip) {
    aImage top, bottom;
    ASSERT_TRUE(top.Create(32, 1, 4, 3, 0));
    ASSERT_TRUE(bottom.Create(32, 2, 4, 3, 0));
    // Both calls name column 1 of picture row 2. Top-down that is 2 * 16 + 4 = 36 bytes in;
    // bottom-up the same row comes first in the buffer, so only the 4 bytes of the column remain.
    EXPECT_EQ(top.SetOffset(1, 2), top.pixels + 2 * 16 + 4);
    EXPECT_EQ(bottom.SetOffset(1, 2), bottom.pixels + 4);
    EXPECT_EQ(top.SetOffset(0, 3), top.pixels + 48);  // just past the last row is accepted
    // One pixel further is 52 bytes, past the 48 of the buffer, and is refused.
    EXPECT_EQ(top.SetOffset(1, 3), nullptr);
    EXPECT_EQ(top.SetOffset(0, -1), nullptr);
    EXPECT_EQ(bottom.SetOffset(0, 3), nullptr);  // row -1 of a bottom-up image
    // Reversed corners that lie beyond the edges come out as the full 4 x 3 picture.
    top.SetClip(10, 5, -3, -2);
    EXPECT_EQ(top.clipLeft, 0);
    EXPECT_EQ(top.clipRight, 3);
    EXPECT_EQ(top.clipTop, 0);
    EXPECT_EQ(top.clipBottom, 2);
}

TEST(Image, PasteConvertsChannelOrder) {
    struct Case {
        int srcBits, srcFormat, dstBits, dstFormat;
    } cases[] = {{32, 6, 24, 5}, {24, 1, 32, 6}, {32, 7, 32, 1}};
    for (const Case& c : cases) {
        aImage src, dst;
        ASSERT_TRUE(src.Create(c.srcBits, 1, 3, 3, 0));
        ASSERT_TRUE(dst.Create(c.dstBits, 1, 2, 2, 0));
        src.format = c.srcFormat;
        dst.format = c.dstFormat;
        int sr, sg, sb, dr, dg, db;
        // The byte positions come from the image class itself, so the checks below hold for each
        // pair of formats without spelling out its byte order.
        ASSERT_TRUE(aImage::ChannelPositions(c.srcFormat, &sr, &sg, &sb));
        ASSERT_TRUE(aImage::ChannelPositions(c.dstFormat, &dr, &dg, &db));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                uint8_t* p = src.pixels + y * src.rowSize + x * src.bytesPerPixel;
                // Each channel has its own base and varies with the position, so a swapped channel
                // or a shifted pixel shows up. The largest value is 200 + 2 + 2 = 204, which still
                // fits a byte.
                p[sr] = uint8_t(10 * y + x), p[sg] = uint8_t(100 + 10 * y + x), p[sb] = uint8_t(200 + y + x);
            }
        // The marker value reveals which destination bytes Paste writes.
        std::memset(dst.pixels, 0xEE, size_t(dst.rowSize) * 2);
        // The offsets select the source corner: destination pixel (0, 0) receives source pixel (1,
        // 1), that is 11, 111 and 202. The 2 x 2 destination ends exactly at the edge of the 3 x 3
        // source.
        dst.Paste(&src, 1, 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                const uint8_t* p = dst.pixels + y * dst.rowSize + x * dst.bytesPerPixel;
                EXPECT_EQ(p[dr], 10 * (y + 1) + x + 1) << c.srcFormat << "->" << c.dstFormat;
                EXPECT_EQ(p[dg], 100 + 10 * (y + 1) + x + 1);
                EXPECT_EQ(p[db], 200 + y + x + 2);
                // This concerns the fourth byte of a 32-bit pixel; a 24-bit pixel has no byte
                // outside its three channels.
                for (int k = 0; k < dst.bytesPerPixel; ++k)
                    if (k != dr && k != dg && k != db) {
                        EXPECT_EQ(p[k], 0xEE) << "byte " << k << " must stay";
                    }
            }
    }
    // Codes that carry no channel positions leave the image as it is.
    aImage src, dst;
    src.Create(32, 1, 2, 2, 0), dst.Create(32, 1, 2, 2, 0);
    src.format = 3, dst.format = 6;
    std::memset(src.pixels, 7, 16);
    dst.Paste(&src, 0, 0);
    // The expected 0 is what Create put there; a paste that went through would have left a 7.
    EXPECT_EQ(dst.pixels[0], 0);
}

// Every way the buffers of a picture change takes a generation that neither it nor any other
// picture had before, so that a conversion made of its old content is never taken for one of
// the new (a picture made again in the memory of a freed one included); reading leaves it.
TEST_F(ImageFiles, EveryChangeOfThePixelsTakesANewGeneration) {
    // Two pixels take 6 bytes, and two more pad the row to a multiple of four.
    const std::string file = Write("two.bmp", Bmp(2, 1, 24, {}, Bytes{1, 2, 3, 4, 5, 6, 0, 0}));
    aImage im, other;
    ASSERT_TRUE(other.Create(32, 1, 2, 2, 0));
    other.format = 6;
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"create", [&] { ASSERT_TRUE(im.Create(32, 1, 2, 2, 16)); }},
        {"create again, same size", [&] { ASSERT_TRUE(im.Create(32, 1, 2, 2, 16)); }},
        {"paste", [&] { im.format = 6, im.Paste(&other, 0, 0); }},
        {"written directly, then told", [&] { im.pixels[0] = 9, im.Changed(); }},
        {"load", [&] { ASSERT_TRUE(im.Load(file.c_str(), aImage::kFromDisc, 0, 0, 0)); }},
        {"load of the same file", [&] { ASSERT_TRUE(im.Load(file.c_str(), aImage::kFromDisc, 0, 0, 0)); }},
        {"a failed load", [&] { EXPECT_FALSE(im.Load("missing.bmp", aImage::kFromDisc, 0, 0, 0)); }},
        {"free", [&] { im.Free(); }},
        {"made again in a fresh object", [&] {
             // Destroying and rebuilding in place keeps the address the same, so a generation that
             // started over with each object would repeat here. The new object is complete again
             // when the test's scope destroys it.
             im.~aImage();
             new (&im) aImage;
             ASSERT_TRUE(im.Create(32, 1, 2, 2, 16));
         }},
    };
    // Holds the generations of both pictures, so a value that one has used is also refused for the
    // other.
    std::vector<uint64_t> seen{other.Generation()};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_NE(im.Generation(), 0u);
        // Compared with all earlier values and not just the last one, so returning to an older
        // generation fails too.
        for (uint64_t g : seen) EXPECT_NE(im.Generation(), g);
        seen.push_back(im.Generation());
        // Reading and placing it change nothing.
        const uint64_t now = im.Generation();
        // These calls also follow the step that frees the picture, so they must cope with an
        // emptied object.
        im.SetClip(0, 0, 1, 1);
        im.SetOffset(1, 1);
        other.Paste(&im, 0, 0);
        EXPECT_EQ(im.Generation(), now);
        // The paste changed other, so its new generation joins the list that the next step is
        // compared with.
        seen.push_back(other.Generation());
    }
}

TEST_F(ImageFiles, Bmp24FiveWideUsesSixteenByteRows) {
    Bytes rows;
    for (int r = 0; r < 2; ++r) {  // file row 0 is the bottom picture row
        // Five pixels take 15 bytes, so a file row is 16 bytes long with its padding while a row
        // in memory is 24. Reading with the wrong one of the two would shift the second row. The
        // middle byte records the file row.
        for (int x = 0; x < 5; ++x) rows.insert(rows.end(), {uint8_t(x), uint8_t(r), uint8_t(0x80 + x)});
        rows.push_back(0xAA);  // padding to 16 bytes
    }
    aImage im;
    ASSERT_TRUE(Load(im, Write("five.BMP", Bmp(5, 2, 24, {}, rows))));
    EXPECT_EQ(im.format, 5);
    EXPECT_EQ(im.rowSize, 24);
    EXPECT_EQ(im.orientation, 1);
    EXPECT_STREQ(im.GetName(), "five.BMP");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = im.pixels + y * im.rowSize + x * 3;
            EXPECT_EQ(p[0], x);
            EXPECT_EQ(p[1], 1 - y) << "bottom row first";
            EXPECT_EQ(p[2], 0x80 + x);
        }
}

TEST_F(ImageFiles, Bmp8WithPaletteRoundTrip) {
    aImage im;
    ASSERT_TRUE(im.Create(8, 1, 3, 2, 0));
    ASSERT_TRUE(im.NewPallette());
    // One component rises while the other falls, so a reader or writer that swaps them is noticed:
    // entry 9 must hold 9 and 246.
    for (int i = 0; i < 256; ++i) im.palette->entries[i][0] = uint8_t(i), im.palette->entries[i][2] = uint8_t(255 - i);
    for (int i = 0; i < 3; ++i) im.pixels[i] = uint8_t(i + 1), im.pixels[im.rowSize + i] = uint8_t(i + 7);
    const std::string path = std::string("out.bmp");
    // The writer takes no path; it saves under the name the image carries.
    im.SetName(path.c_str());
    aImageFileBMP writer;
    ASSERT_TRUE(writer.SaveImage(&im));
    // Headers, 256 palette entries of 4 bytes, and two rows of 3 pixels padded to 4 bytes: 1086 in
    // all.
    EXPECT_EQ(std::filesystem::file_size(path), 54u + 1024u + 2 * 4);

    aImage back;
    ASSERT_TRUE(Load(back, path));
    ASSERT_NE(back.palette, nullptr);
    EXPECT_EQ(back.palette->entries[9][0], 9);
    EXPECT_EQ(back.palette->entries[9][2], 246);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.pixels[i], i + 1);
        EXPECT_EQ(back.pixels[back.rowSize + i], i + 7);
    }
}

TEST_F(ImageFiles, DamagedBitmapsFail) {
    const Bytes row24(16, 1);
    // The cases break one thing at a time. The sides of huge.bmp multiply to 2^60, which wraps to
    // 0 in 32 bits and could slip past a narrow size check. wide.bmp brings its complete row of
    // 12292 bytes, so its width alone is the reason for refusal. norows.bmp has 16 bytes where a
    // single row needs 12288.
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"negative.bmp", Bmp(5, -2, 24, {}, row24)},
        {"one.bmp", Bmp(8, 1, 1, Bytes(8, 0), Bytes(4, 0))},
        {"four.bmp", Bmp(8, 1, 4, Bytes(64, 0), Bytes(4, 0))},
        {"sixteen.bmp", Bmp(2, 1, 16, {}, Bytes(4, 0))},
        {"huge.bmp", Bmp(1 << 30, 1 << 30, 24, {}, row24)},
        {"short.bmp", Bytes{'B', 'M', 0, 0}},
        {"nosig.bmp", [] { Bytes b = Bmp(1, 1, 24, {}, Bytes(4, 0)); b[0] = 'X'; return b; }()},
        {"rle.bmp", [] { Bytes b = Bmp(4, 1, 8, Bytes(1024, 0), Bytes(4, 0)); b[30] = 1; return b; }()},
        {"palette.bmp", Bmp(4, 1, 8, Bytes(40, 0), {})},  // palette shorter than its count of 256
        // Wider than any picture of the game, and a picture without a single row of pixels.
        {"wide.bmp", Bmp(4097, 1, 24, {}, Bytes(4097 * 3 + 1, 0))},
        {"norows.bmp", Bmp(4096, 4096, 24, {}, Bytes(16, 0))},
    };
    for (const Case& c : cases) {
        aImage im;
        // Load also checks that the report names the file, so each case covers the refusal and its
        // message.
        EXPECT_FALSE(Load(im, Write(c.name, c.file))) << c.name;
    }
    aImage im;
    EXPECT_FALSE(Load(im, std::string("missing.bmp")));
}

TEST_F(ImageFiles, BitmapEdgeCases) {
    // A short file keeps the rows it has; the image still counts as loaded.
    Bytes rows(16, 0x33);
    aImage im;
    // Three rows would need 48 bytes and the file has 16. The one row present is the bottom one,
    // so it lands in buffer row 2 and row 0 keeps its zeros.
    ASSERT_TRUE(Load(im, Write("cut.bmp", Bmp(5, 3, 24, {}, rows))));
    EXPECT_EQ(im.pixels[2 * im.rowSize], 0x33);
    EXPECT_EQ(im.pixels[0], 0);
    // A palette count above 256 is taken as 256 (the entries after them are the rows).
    Bytes pal(1024, 0);
    // Byte 2 of entry 5 is red in the file's blue, green, red order; after loading it is expected
    // as component 0.
    pal[4 * 5 + 2] = 0x44;
    aImage big;
    ASSERT_TRUE(Load(big, Write("many.bmp", Bmp(4, 1, 8, pal, Bytes{5, 5, 5, 5}, 100000))));
    EXPECT_EQ(big.palette->count, 256);
    EXPECT_EQ(big.palette->entries[5][0], 0x44);
    EXPECT_EQ(big.pixels[3], 5);
    // Extensions: the reader is chosen by the last three letters, ignoring case.
    aImage other;
    // The content is a valid 4 x 1 bitmap, so the extension is the only reason to refuse it.
    EXPECT_FALSE(other.Load(Write("a.bma", Bmp(4, 1, 24, {}, Bytes(12, 0))).c_str(), aImage::kFromDisc, 0, 0, 0));
    EXPECT_FALSE(other.Load("x.bmp", 103, 0, 0, 0));
}

TEST_F(ImageFiles, TargaRowOrderByTheDepthWhateverTheOriginBit) {
    // The same file rows: top row "1", bottom row "2" in file order.
    auto rows = [](int bpp) {
        // The rows carry 1 and 2, never 0, so a row that was not loaded cannot pass for a loaded
        // one. Targa rows have no padding.
        Bytes b;
        for (int r = 0; r < 2; ++r)
            for (int x = 0; x < 2; ++x)
                for (int k = 0; k < bpp; ++k) b.push_back(uint8_t(r + 1));
        return b;
    };
    // The depth alone decides the order: the first file row goes to buffer row 1 at 24 bits and to
    // row 0 at 32 bits. Setting bit 0x20 at 24 bits or clearing it at 32 changes nothing.
    struct Case {
        int bits;
        uint8_t descriptor;
        int idLength;               // bytes of image identification after the header
        int firstFileRowShownAt;    // the buffer row (from the top, as drawn) of the first file row
    } cases[] = {{24, 0, 0, 1},    {32, 0, 0, 0},    {32, 0x28, 0, 0}, {32, 0x08, 0, 0},
                 {24, 0x20, 0, 1}, {24, 0x20, 23, 1}, {32, 0x08, 255, 0}, {24, 0, 40, 1}};
    // Pictures are drawn from the buffer's first row down.
    const auto shown = [](const aImage& im, int row) { return im.pixels[int64_t(row) * im.rowSize]; };
    for (const Case& c : cases) {
        aImage im;
        const std::string name = "t" + std::to_string(c.bits) + "_" + std::to_string(c.descriptor) + "_" +
                                 std::to_string(c.idLength) + ".TGA";
        Bytes file = Tga(2, 2, c.bits, c.descriptor, rows(c.bits / 8));
        file[0] = uint8_t(c.idLength);
        // The inserted bytes must match the length in byte 0, or the pixels would start at the
        // wrong place. The cases go up to 255, the most that byte can state.
        file.insert(file.begin() + 18, size_t(c.idLength), uint8_t(0xEE));  // never read as pixels
        ASSERT_TRUE(Load(im, Write(name, file)));
        EXPECT_EQ(im.format, 6);
        EXPECT_EQ(im.orientation, 2);
        EXPECT_EQ(shown(im, c.firstFileRowShownAt), 1) << name;
        EXPECT_EQ(shown(im, 1 - c.firstFileRowShownAt), 2) << name;
        // Orientation 2: SetOffset counts the rows from the bottom.
        EXPECT_EQ(*im.SetOffset(1, 1), shown(im, 0)) << name;
        EXPECT_EQ(*im.SetOffset(1, 0), shown(im, 1)) << name;
    }
}

TEST_F(ImageFiles, TopFirstAndBottomFirstTargasOfOnePictureAreDrawnAlike) {
    // A 2 x 3 picture, each pixel its own colour: written top row first as a 32-bit file and
    // bottom row first as a 24-bit one.
    const auto colour = [](int x, int y, int k) { return uint8_t(16 * y + 4 * x + k + 1); };
    Bytes top, bottom;
    for (int i = 0; i < 3; ++i)
        for (int x = 0; x < 2; ++x) {
            // The second file takes the rows in reverse: its first file row is picture row 2.
            for (int k = 0; k < 3; ++k) top.push_back(colour(x, i, k)), bottom.push_back(colour(x, 2 - i, k));
            top.push_back(0xFF);
        }
    aImage a, b;
    ASSERT_TRUE(Load(a, Write("top.tga", Tga(2, 3, 32, 0x28, top))));
    ASSERT_TRUE(Load(b, Write("bottom.tga", Tga(2, 3, 24, 0, bottom))));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 3; ++k) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y << " channel " << k);
                // Buffer rows from the top are the rows as drawn.
                EXPECT_EQ(a.pixels[int64_t(y) * a.rowSize + x * 4 + k], colour(x, y, k));
                EXPECT_EQ(b.pixels[int64_t(y) * b.rowSize + x * 3 + k], colour(x, y, k));
            }
}

TEST_F(ImageFiles, DamagedTargasFail) {
    // short.tga has 20 of the 64 bytes it needs, and identification.tga announces 40
    // identification bytes but ends with its header. wide.tga has all its pixel bytes, so its
    // width is what gets it refused.
    struct Case {
        const char* name;
        Bytes file;
        const char* text;
    } cases[] = {
        {"eight.tga", Tga(1, 1, 8, 0, Bytes(1, 0)), "Only 24 and 32"},
        {"sixteen.tga", Tga(1, 1, 16, 0, Bytes(2, 0)), "Only 24 and 32"},
        {"seventeen.tga", Tga(1, 1, 17, 0, Bytes(3, 0)), "Switch Default"},
        {"rle.tga", [] { Bytes b = Tga(1, 1, 24, 0, Bytes(3, 0)); b[2] = 10; return b; }(), "Should be 2"},
        {"short.tga", Tga(4, 4, 32, 0, Bytes(20, 0)), "32 BIT"},
        {"negative.tga", Tga(-4, 4, 24, 0, Bytes(48, 0)), "Create"},
        {"header.tga", Bytes(10, 0), "ReadInfo"},
        {"identification.tga", [] { Bytes b(18, 0); b[0] = 40; b[2] = 2; b[16] = 24; return b; }(), "ReadInfo"},
        {"wide.tga", Tga(4097, 1, 24, 0, Bytes(4097 * 3, 0)), "24 BIT"},
        {"large.tga", Tga(4096, 4096, 32, 0, Bytes(64, 0)), "32 BIT"},  // refused before its 64 MiB are made
    };
    for (const Case& c : cases) {
        aImage im;
        EXPECT_FALSE(Load(im, Write(c.name, c.file))) << c.name;
    }
    // The depth text comes before the report with the file name.
    aImage im;
    (void)im.Load(Write("again.tga", Tga(1, 1, 16, 0, Bytes(2, 0))).c_str(), aImage::kFromDisc, 0, 0, 0);
}

TEST_F(ImageFiles, EkiWithDepth) {
    Bytes colour, z;
    for (int i = 0; i < 6; ++i) colour.insert(colour.end(), {uint8_t(i), uint8_t(i + 1), uint8_t(i + 2), 0xFF});
    // Depth values are 16 bits, low byte first: 0x8000, 0x800B and so on.
    for (int i = 0; i < 6; ++i) z.insert(z.end(), {uint8_t(i * 11), uint8_t(0x80)});
    aImage im;
    ASSERT_TRUE(Load(im, Write("pic.eki", Eki("EKI3", 3, 2, true, colour, z))));
    EXPECT_EQ(im.format, 6);
    EXPECT_EQ(im.width, 3);
    EXPECT_EQ(im.zFormat, 16);
    EXPECT_FLOAT_EQ(im.zNear, 2.5f);
    EXPECT_FLOAT_EQ(im.zFar, 40.0f);
    // Rows of 32-bit pixels have no padding, so the whole 3 x 2 buffer can be compared with the
    // file's 24 colour bytes at once.
    EXPECT_EQ(std::memcmp(im.pixels, colour.data(), colour.size()), 0);
    EXPECT_EQ(std::memcmp(im.zBuffer, z.data(), z.size()), 0);
    EXPECT_STREQ(im.GetName(), "");  // the loaded image keeps no name

    aImage flat;
    // The signature is accepted in lower case as well as in capitals.
    ASSERT_TRUE(Load(flat, Write("flat.eki", Eki("eki3", 3, 2, false, colour, {}))));
    EXPECT_EQ(flat.zBuffer, nullptr);
    // The header still says 40, but without depth data its planes are not taken over.
    EXPECT_FLOAT_EQ(flat.zFar, 1.0f);

    // cutcolour.eki has 24 of 36 colour bytes and cutz.eki 4 of 12 depth bytes. wide.eki is
    // complete, which leaves its width of 4097 as the fault.
    struct Case {
        const char* name;
        Bytes file;
    } bad[] = {
        {"sig.eki", Eki("ekx3", 3, 2, false, colour, {})},
        {"cutcolour.eki", Eki("eki3", 3, 3, false, colour, {})},
        {"cutz.eki", Eki("eki3", 3, 2, true, colour, Bytes(4, 0))},
        {"huge.eki", Eki("eki3", 0x40000000, 0x40000000, false, colour, {})},
        {"negative.eki", Eki("eki3", -3, 2, false, colour, {})},
        {"header.eki", Bytes(20, 0)},
        {"wide.eki", Eki("eki3", 4097, 1, false, Bytes(4097 * 4, 0), {})},
        {"large.eki", Eki("eki3", 4096, 4096, true, colour, {})},
    };
    for (const Case& c : bad) {
        aImage b;
        EXPECT_FALSE(Load(b, Write(c.name, c.file))) << c.name;
    }
}

TEST_F(ImageFiles, CompressedPicture) {
    using namespace moviewriter;
    const std::vector<Entry> cb = RandomCodebook(4, 9);
    Frame f{8, 2, 4, 4, 2500, 'S', {1, 2, 3, 4}, cb};
    Movie m;
    m.width = 8, m.height = 2;
    m.blocks = {FrameBlock(f)};
    aImage im;
    ASSERT_TRUE(Load(im, Write("pic.VX3", Build(m))));
    EXPECT_EQ(im.format, 6);
    EXPECT_EQ(im.orientation, 2);
    // The expected pixels are painted by the movie writer's own helper on a zeroed canvas from the
    // same codebook and indices: 8 * 2 = 16 pixels, or 64 bytes.
    const std::vector<uint32_t> want = Paint(std::vector<uint32_t>(16, 0), cb, f.indices, 8, 2, 4);
    EXPECT_EQ(std::memcmp(im.pixels, want.data(), 64), 0);

    // A controls value of -1 leaves the header as Build made it; other values are patched in
    // afterwards.
    struct Case {
        const char* name;
        int width, height, channels;
        int controls;
        char letter;
    } bad[] = {{"wide.vx3", 5000, 2, 0, -1, 'S'},     {"tall.vx3", 8, 100000, 0, -1, 'S'},
               {"sound.vx3", 8, 2, 4, -1, 'S'},       {"controls.vx3", 8, 2, 0, 0x7FFFFFFF, 'S'},
               {"letter.vx3", 8, 2, 0, -1, 'T'},      {"size.vx3", 16, 2, 0, -1, 'S'}};
    for (const Case& c : bad) {
        // The copy keeps the good 8 x 2 frame block, so size.vx3 has a header that says 16 x 2
        // over a frame that disagrees.
        Movie d = m;
        d.width = c.width, d.height = c.height, d.channels = c.channels;
        Bytes file = Build(d);
        if (c.controls >= 0) P32(file, 28, uint32_t(c.controls));
        // Written straight into the file, so the reader meets the count of 4 whatever Build made
        // of it.
        if (c.channels > 3) file[27] = uint8_t(c.channels);
        if (c.letter != 'S') {
            // The single frame block is the last thing in the file, so counting its size back from
            // the end finds its first byte, the letter.
            const size_t at = file.size() - FrameBlock(f).size();
            file[at] = uint8_t(c.letter);
        }
        aImage b;
        EXPECT_FALSE(Load(b, Write(c.name, file))) << c.name;
    }
    Bytes cut = Build(m);
    // Cutting at the end leaves the header intact and damages the frame data.
    cut.resize(cut.size() - 5);
    aImage b;
    EXPECT_FALSE(Load(b, Write("cut.vx3", cut)));
}

}  // namespace

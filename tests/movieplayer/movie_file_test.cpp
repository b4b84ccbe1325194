// Error texts and log, the block reader and owned text, the image, the movie file reader and
// the decoder's block operations on files built by the test writer, and damaged files.
#include <cstring>
#include <memory>

#include "game/engine/base/aErr.h"
#include "movie_fixture.h"
#include "movie_writer.h"
#include "movieplayer/aFileIoBuf.h"
#include "movieplayer/aImage.h"
#include "movieplayer/aImageFileVexora.h"
#include "movieplayer/aString.h"

using namespace moviewriter;

// Code -n must give the n-th text, so the table's order is part of the contract: -1 is texts[0]
// and -19 is texts[18]. Inserting a text in the middle would shift the meaning of every later
// code.
TEST(MovieErrorText, EveryCodeHasItsText) {
    const char* const texts[] = {"BackBuffer is NULL",
                                 "FrontBuffer is NULL",
                                 "Wrong frame rate value",
                                 "File does not exist",
                                 "Can not Create aImageFileVexora object",
                                 "Can not Initialize aImageFileVexora object",
                                 "Wrong value for Sound Channels",
                                 "aVexoraCompression object does not exist",
                                 "Can not read Controls",
                                 "Can not read Sound",
                                 "Can not skip Sound",
                                 "Can not read Image",
                                 "Can not read T Control",
                                 "Wrong Control",
                                 "Can not get ID",
                                 "Can not Create aVexMov object",
                                 "Wrong ID",
                                 "Vexora Movie Pointer is NULL",
                                 "Sound channel has wrong value"};
    for (int code = -1; code >= -19; --code) EXPECT_STREQ(aMovieErrorText(code), texts[-code - 1]) << code;
    // Numbers just outside the range on both sides, and far ones, get the fallback text. INT32_MIN
    // matters because its negation does not fit in 32 bits, so a lookup has to check the range
    // before it turns the code into an index.
    for (int code : {0, 1, -20, 1000, INT32_MIN}) EXPECT_STREQ(aMovieErrorText(code), "Can not find that error");
}

using MovieLog = MovieFolder;

// A restart only marks the log; the first report after it throws the old content away and the
// following ones append. The order of the calls below is therefore the order of the wanted lines.
TEST_F(MovieLog, FirstReportEmptiesTheLogLaterOnesAppendInTheirFormats) {
    WriteFile(kMovieErrorLog, {'o', 'l', 'd', '\n'});
    aMovieLogRestart();
    EXPECT_EQ(LogText(), "old\n") << "the log is kept until the first report";
    EXPECT_EQ(aMovieLog(0, "abc"), 0);
    aErr::Log1(5, "aFileIo::Read -> Trying: ", 2);
    // The format puts its own space between text and value, so a text that already ends in a space
    // gives two in the wanted line.
    aErr::Log1(3, "text", "movies\\clip.vxm");
    aErr::Log2(0, "aFileIoBuf::ReadBuf -> Size iz longer than buffer -> ", 4097, 4096);
    // The text has to reach the log as data: if it were used as a format string, %s and %d would
    // fetch arguments nobody passed.
    aErr::Log(-7, "100% %s %d");
    aErr::Log(1, nullptr);
    const std::vector<std::string> want = {"Error 0: abc",
                                           "Error 5: aFileIo::Read -> Trying:  2",
                                           "Error 3: text movies\\clip.vxm",
                                           "Error 0: aFileIoBuf::ReadBuf -> Size iz longer than buffer ->  4097, 4096",
                                           "Error -7: 100% %s %d",
                                           "Error 1: (null)"};
    EXPECT_EQ(LogLines(), want);
}

TEST_F(MovieLog, LongLinesAreCutAndAnUnwritableFolderLosesLinesQuietly) {
    const std::string longText(1000, 'x');
    aMovieLog(0, longText.c_str());
    std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    // The limit counts the whole line: the prefix "Error 0: " takes 9 characters, which leaves 245
    // of the 1000 x's.
    EXPECT_EQ(lines[0].size(), 254u);
    // A folder in place of the log file: every report returns 0 and nothing else happens.
    std::filesystem::remove(kMovieErrorLog);
    // Opening a folder for writing fails, which stands in for an unwritable place. The log file
    // has to be removed first, because a folder cannot be created under a name a file still holds.
    std::filesystem::create_directory(kMovieErrorLog);
    EXPECT_EQ(aMovieLog(0, "lost"), 0);
}

TEST(MovieImage, ShapesOfEveryFormat) {
    struct Case {
        int format, orientation, width, height;
        bool ok;
        uint32_t bitCount, pitch;
        int32_t rowStep;
        uint64_t block;
    };
    // The wanted numbers follow from rounding the width up to 4 pixels and then multiplying by the
    // bytes per pixel: 5 pixels at 24 bits become 8 * 3 = 24 bytes, 3 pixels at 16 bits become 4 *
    // 2 = 8. Orientation 2 has the same pitch with a negative row step. The block is pitch *
    // height plus 1024 bytes, or plus 4096 for format 17: 24 * 2 + 1024 = 1072, 8 * 3 + 4096 =
    // 4120. The last case needs 2^44 bytes, a product that would wrap to 0 in 32 bits.
    const Case cases[] = {
        {32, 2, 640, 480, true, 32, 2560, -2560, 1229824},
        {24, 1, 5, 2, true, 24, 24, 24, 1072},
        {17, 1, 3, 3, true, 16, 8, 8, 4120},
        {16, 1, 5, 1, true, 16, 16, 16, 1040},
        {8, 2, 5, 1, true, 8, 8, -8, 1032},
        {2, 1, 4, 4, false, 0, 0, 0, 0},
        {1, 1, 4, 4, false, 0, 0, 0, 0},
        {32, 1, 0, 4, false, 0, 0, 0, 0},
        {32, 1, 4, -1, false, 0, 0, 0, 0},
        {32, 1, 4096, 1 << 30, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        aImage image;
        EXPECT_EQ(image.Create(c.format, c.orientation, c.width, c.height), c.ok) << c.format;
        EXPECT_EQ(image.IsValid(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(image.bitCount, c.bitCount);
        EXPECT_EQ(image.pitch, c.pitch);
        EXPECT_EQ(image.rowStep, c.rowStep);
        EXPECT_EQ(image.BlockSize(), c.block);
        // Samples reach through the whole block, so the extra bytes after the last row must be
        // zero as well as the pixels.
        for (uint64_t i = 0; i < c.block; i += 97) ASSERT_EQ(image.pixels[i], 0);
        image.Destroy();
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.orientation, 0u);
    }
    EXPECT_STREQ(aImage().GetName(), "");
}

using BlockReader = MovieFolder;

TEST_F(BlockReader, BlocksUpToTheCapacityAreReadWholeAndTextsAreOwnedCopies) {
    std::vector<uint8_t> bytes(9000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    WriteFile("blocks.bin", bytes);
    aFileIoBuf f;
    ASSERT_TRUE(f.Open("blocks.bin", GENERIC_READ));
    ASSERT_TRUE(f.Init(4096));
    EXPECT_EQ(f.capacity, 4096u);
    // The buffer is longer than its capacity: 1024 zeroed bytes follow the 4096 that a block may
    // fill.
    for (int i = 0; i < 4096 + 1024; ++i) ASSERT_EQ(f.buffer[i], 0);
    // A block size above the capacity is lowered to it without an error, whereas a read above the
    // capacity, below, is refused.
    f.SetBlockSize(5000);
    EXPECT_EQ(f.blockSize, 4096u);
    // The size is checked before the file is touched, so the next read still starts at byte 0.
    EXPECT_FALSE(f.ReadBuf(4097));
    EXPECT_EQ(f.Tell(), 0) << "a refused block moves nothing";
    ASSERT_TRUE(f.ReadBuf(4096));
    EXPECT_EQ(0, std::memcmp(f.GetBuffer(), bytes.data(), 4096));
    ASSERT_TRUE(f.ReadBuf(4096));
    EXPECT_EQ(0, std::memcmp(f.GetBuffer(), bytes.data() + 4096, 4096));
    // Two blocks used 8192 of the 9000 bytes, leaving 808. A short read counts as a failure, not
    // as a smaller block.
    EXPECT_FALSE(f.ReadBuf(4096)) << "fewer bytes than asked remain";
    f.Close();
    EXPECT_NE(LogText().find("Error 0: aFileIoBuf::ReadBuf -> Size iz longer than buffer ->  4097, 4096"),
              std::string::npos);

    aString abc("abc"), empty("");
    EXPECT_EQ(abc.length, 3u);
    EXPECT_STREQ(abc.text, "abc");
    EXPECT_EQ(empty.length, 0u);
    // An empty text still owns a one-byte buffer holding the terminator, so callers can use text
    // as a C string without a null check.
    ASSERT_NE(empty.text, nullptr);
    EXPECT_EQ(empty.text[0], 0);
}

namespace {

// A small movie: 8 x 4 pixels, 4-pixel vectors, three frames, the second keeping half of the
// first's blocks, a codebook block before the third.
struct SmallMovie {
    Movie movie;
    // Both codebooks have the same size but different seeds, so a frame painted with the wrong one
    // gives a different picture.
    std::vector<Entry> cb1 = RandomCodebook(20, 1), cb2 = RandomCodebook(20, 2);
    // What the image must show after each frame, in stream order.
    std::vector<std::vector<uint32_t>> pictures;
    // With sound, the file gains two channel records and three sound blocks around the same three
    // frames; the pictures stay the same. Tests that compute offsets into the file depend on these
    // exact block sizes.
    SmallMovie(bool withSound = false) {
        movie.frames = 3;
        movie.rate = 1500;
        movie.author = "A. Writer";
        if (withSound) {
            movie.channels = 2;
            movie.channelRecords[0][0] = 0, movie.channelRecords[0][1] = 8;
            Put32v(movie.channelRecords[0] + 2, 11025);
            movie.channelRecords[1][0] = 1, movie.channelRecords[1][1] = 16;
            Put32v(movie.channelRecords[1] + 2, 22050);
        }
        // 8 pixels in 4-pixel vectors make 2 positions a row, so each map holds 2 * 4 = 8 indices.
        const int W = 2, R = 4;
        std::vector<uint16_t> m1(W * R), m2(W * R), m3(W * R);
        // The first map is 1 to 8. The second is 9, 0, 11, 0, 13, 0, 15, 0, where a 0 leaves the
        // block of the frame before in place. The third is 20 down to 13. No index passes 20, the
        // largest in the codebooks.
        for (int i = 0; i < W * R; ++i) {
            m1[i] = uint16_t(1 + i);
            m2[i] = i % 2 ? 0 : uint16_t(9 + i);
            m3[i] = uint16_t(20 - i);
        }
        // Each picture is painted over the one before, because the second map's zeros show what
        // the first frame left there.
        std::vector<uint32_t> p(8 * 4, 0);
        pictures.push_back(p = Paint(p, cb1, m1, 8, 4, 4));
        pictures.push_back(p = Paint(p, cb1, m2, 8, 4, 4));
        pictures.push_back(p = Paint(p, cb2, m3, 8, 4, 4));
        Frame f1{8, 4, 4, 20, 1500, 'S', m1, cb1};
        // An empty codebook means the frame brings none and uses what the decoder already holds:
        // cb1 here, and cb2 for the third frame, which therefore has to come after the codebook
        // block.
        Frame f2{8, 4, 4, 20, 1500, 'S', m2, {}};
        Frame f3{8, 4, 4, 20, 1500, 'U', m3, {}};
        if (withSound) movie.blocks.push_back(SoundBlock('Z', std::vector<uint8_t>(100, 0x40)));
        if (withSound) movie.blocks.push_back(SoundBlock('A', std::vector<uint8_t>(64, 0x11)));
        movie.blocks.push_back(FrameBlock(f1));
        movie.blocks.push_back(FrameBlock(f2));
        movie.blocks.push_back(CodebookBlock(cb2, 4));
        // A sound block with no data is just its letter and a count of 0, so the next block's
        // letter follows the count directly.
        if (withSound) movie.blocks.push_back(SoundBlock('Z', {}));
        movie.blocks.push_back(FrameBlock(f3));
    }
    // Writes little-endian into a raw array; the channel records are plain byte arrays, while
    // Put32 works on a vector and an offset.
    static void Put32v(uint8_t* p, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
    }
    std::vector<uint8_t> Bytes() const { return Build(movie); }
};

// Copies the pixels as one run and ignores the pitch, so it is right only for 32-bit images
// without row padding, which means a width that is a multiple of 4. The widths used here, 8 and
// 4096, are.
std::vector<uint32_t> Pixels(const aImage& image) {
    std::vector<uint32_t> out(size_t(image.width) * image.height);
    std::memcpy(out.data(), image.pixels, out.size() * 4);
    return out;
}

}  // namespace

using MovieReader = MovieFolder;

TEST_F(MovieReader, OpensAMovieAndDecodesEveryBlockInOrder) {
    SmallMovie small(true);
    WriteFile("small.vxm", small.Bytes());
    aImageFileVexora reader;
    ASSERT_TRUE(reader.Init("small.vxm", aVexoraCompression::kModeFile, 0, 1));
    EXPECT_EQ(reader.NumberOfFrames(), 3);
    EXPECT_EQ(reader.Width(), 8);
    EXPECT_EQ(reader.MaxSoundChannel(), 2);
    EXPECT_EQ(reader.channelRecords[1][1], 16);
    // The blocks start after the 192-byte header, two channel records of 16 bytes and three
    // control entries of 8 bytes: 248.
    EXPECT_EQ(reader.FirstBlock(), 192 + 32 + 8 * 3);
    aVexoraCompression* cp = reader.pVexCom;
    EXPECT_EQ(cp->artFil->Tell(), reader.FirstBlock());
    aImage image;
    char letter = 0;
    // Two sound blocks are passed over by their counts.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(cp->Read(&letter, 1));
        uint8_t n[4];
        ASSERT_TRUE(cp->Read(n, 4));
        // Seek moves relative to the current position, here just past the count, and returns 0 on
        // failure. Two count bytes are enough because the sound blocks hold 100 and 64 bytes.
        ASSERT_NE(cp->Seek(n[0] | n[1] << 8), 0);
    }
    ASSERT_TRUE(cp->Read(&letter, 1));
    EXPECT_EQ(letter, 'S');
    // The caller reads the block's letter first; ReadImage starts at the frame header behind it.
    // This first call also creates the picture in the empty image, and the later calls paint into
    // that same picture.
    ASSERT_TRUE(reader.ReadImage(&image, 32, 1));
    EXPECT_EQ(image.format, 32u);
    EXPECT_EQ(Pixels(image), small.pictures[0]);
    ASSERT_TRUE(cp->Read(&letter, 1));
    ASSERT_TRUE(reader.ReadImage(&image, 32, 1));
    EXPECT_EQ(Pixels(image), small.pictures[1]) << "index 0 keeps the first frame's blocks";
    ASSERT_TRUE(cp->Read(&letter, 1));
    EXPECT_EQ(letter, 'T');
    ASSERT_TRUE(cp->TControl());
    ASSERT_TRUE(cp->Read(&letter, 1));
    EXPECT_EQ(letter, 'Z');
    uint8_t n[4];
    ASSERT_TRUE(cp->Read(n, 4));
    ASSERT_TRUE(cp->Read(&letter, 1));
    EXPECT_EQ(letter, 'U');
    ASSERT_TRUE(reader.ReadImage(&image, 32, 1));
    EXPECT_EQ(Pixels(image), small.pictures[2]) << "the codebook block replaced the codebook";
    EXPECT_FALSE(cp->Read(&letter, 1)) << "the end of the file";
}

TEST_F(MovieReader, SkippedFramesComposeTypeNoneAndDepthsOtherThan32DrawNothing) {
    SmallMovie small;
    WriteFile("small.vxm", small.Bytes());
    aImageFileVexora reader;
    ASSERT_TRUE(reader.Init("small.vxm", aVexoraCompression::kModeFile, 0, 1));
    aVexoraCompression* cp = reader.pVexCom;
    char letter;
    aImage image;
    ASSERT_TRUE(cp->Read(&letter, 1));
    // The call succeeds and creates a zeroed picture of 8 * 4 = 32 pixels, but draws nothing into
    // it and logs why. It must still consume the frame, or the next letter read would come from
    // inside its data.
    ASSERT_TRUE(reader.ReadImage(&image, 32, kComposeNone));
    EXPECT_EQ(Pixels(image), std::vector<uint32_t>(32, 0));
    EXPECT_NE(LogText().find("Compose type not supported"), std::string::npos);
    ASSERT_TRUE(cp->Read(&letter, 1));
    const int end = cp->SkipFrame();
    EXPECT_EQ(end, cp->artFil->Tell());
    EXPECT_EQ(cp->FrameRate(), 1500) << "the skipped frame's header stays";
    ASSERT_TRUE(cp->Read(&letter, 1));
    // Reaching the codebook block's letter shows that both the undrawn and the skipped frame ended
    // exactly on a block boundary.
    EXPECT_EQ(letter, 'T');

    aImageFileVexora reader24;
    ASSERT_TRUE(reader24.Init("small.vxm", aVexoraCompression::kModeFile, 0, 1));
    aImage image24;
    ASSERT_TRUE(reader24.pVexCom->Read(&letter, 1));
    // The first frame fixes the picture's format: 24 bits are accepted for an empty image, and the
    // image keeps them when the next call asks for 32.
    ASSERT_TRUE(reader24.ReadImage(&image24, 24, 1));
    EXPECT_EQ(image24.format, 24u);
    // A 24-bit picture is never drawn into with 32-bit frames.
    ASSERT_TRUE(reader24.pVexCom->Read(&letter, 1));
    EXPECT_FALSE(reader24.ReadImage(&image24, 32, 1));
}

TEST_F(MovieReader, HeaderRulesAreCheckedWhenOpening) {
    struct Case {
        const char* what;
        void (*change)(std::vector<uint8_t>&);
        bool ok;
        const char* logged;
    };
    // Byte offsets in the file header: width at 17, height at 21, the sound channel count as one
    // signed byte at 27 (0xFF is logged as -1) and the control count at 28. Control entries take 8
    // bytes, so 0xFFFFFFF8 of them overflow a 32-bit size and fail at the allocation, while
    // 0x07FFFFF0 of them fit in 32 bits and fail at the read. Three channel records need 48 bytes,
    // but a file cut to 200 has 8 left after the header.
    const Case cases[] = {
        {"width 4096", [](std::vector<uint8_t>& f) { Put32(f, 17, 4096), Put32(f, 21, 1); }, true, nullptr},
        {"width 4097", [](std::vector<uint8_t>& f) { Put32(f, 17, 4097); }, false, "Read Header Wrong Width"},
        {"width -1", [](std::vector<uint8_t>& f) { Put32(f, 17, 0xFFFFFFFF); }, false, "Read Header Wrong Width"},
        {"height -1", [](std::vector<uint8_t>& f) { Put32(f, 21, 0xFFFFFFFF); }, false, "Read Header Wrong Height"},
        {"height 0", [](std::vector<uint8_t>& f) { Put32(f, 21, 0); }, true, nullptr},
        {"4 sound channels", [](std::vector<uint8_t>& f) { f[27] = 4; }, false,
         "Error 0: aImageFileVexora::ReadHeader -> Wrong num of Sound Channels 4"},
        {"-1 sound channels", [](std::vector<uint8_t>& f) { f[27] = 0xFF; }, false, "Wrong num of Sound Channels -1"},
        {"channels past the end", [](std::vector<uint8_t>& f) { f.resize(200), f[27] = 3; }, false,
         "Read Header Sound Failed"},
        {"control table past the end", [](std::vector<uint8_t>& f) { Put32(f, 28, 1000000); }, false,
         "Read Control Table Failed"},
        {"control table beyond 32 bits", [](std::vector<uint8_t>& f) { Put32(f, 28, 0xFFFFFFF8); }, false,
         "controlTable Alloc failed"},
        {"index buffer beyond any picture", [](std::vector<uint8_t>& f) { Put32(f, 17, 4096), Put32(f, 21, 0x7FFFFFFF); },
         false, "aImageFileVexora::AllocBuffer -> ReadHeader"},
        {"height 4096", [](std::vector<uint8_t>& f) { Put32(f, 17, 8), Put32(f, 21, 4096); }, true, nullptr},
        {"height 4097", [](std::vector<uint8_t>& f) { Put32(f, 17, 8), Put32(f, 21, 4097); }, false,
         "aImageFileVexora::AllocBuffer -> ReadHeader"},
        {"control table larger than the file", [](std::vector<uint8_t>& f) { Put32(f, 28, 0x07FFFFF0); }, false,
         "Read Control Table Failed"},
        {"shorter than a header", [](std::vector<uint8_t>& f) { f.resize(191); }, false, "Read Header Failed"},
    };
    for (const Case& c : cases) {
        // Each case must find its own text, so the log starts afresh; otherwise a report left by
        // an earlier case could satisfy the search.
        aMovieLogRestart();
        std::vector<uint8_t> bytes = SmallMovie().Bytes();
        c.change(bytes);
        WriteFile("case.vxm", bytes);
        aImageFileVexora reader;
        EXPECT_EQ(reader.Init("case.vxm", aVexoraCompression::kModeFile, 0, 1), c.ok) << c.what;
        if (c.logged) {
            EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.what << "\n" << LogText();
        }
    }
    // No table at all: the blocks begin at 192.
    Movie m;
    m.controlCount = 0;
    m.blocks.push_back(FrameBlock(Frame{8, 4, 4, 1, 2500, 'S', std::vector<uint16_t>(8, 1), RandomCodebook(1, 4)}));
    WriteFile("notable.vxm", Build(m));
    aImageFileVexora reader;
    ASSERT_TRUE(reader.Init("notable.vxm", aVexoraCompression::kModeFile, 0, 1));
    EXPECT_EQ(reader.pVexCom->artFil->Tell(), 192);
}

TEST_F(MovieReader, OtherModesOpenNothingAndLoadImageLeavesTheReaderClosed) {
    WriteFile("small.vxm", SmallMovie().Bytes());
    aImageFileVexora reader;
    EXPECT_FALSE(reader.Init("small.vxm", 'x', 0, 1));
    // One failure is reported at three levels, innermost first: the read without a file, the
    // header reader, then Init.
    const std::vector<std::string> want = {"Error 0: aVexoraCompression::Read -> artFil == 0",
                                           "Error 0: aImageFileVexora::ReadHeader -> Read Header Failed",
                                           "Error 10000: aImageFileVexora::Init -> ReadHeader"};
    EXPECT_EQ(LogLines(), want);
    reader.Close();
    aImage image;
    // LoadImage takes the file name from the image, and that name is empty, so the open fails. The
    // checks after it require that the failed call leaves no decoder and no control table behind.
    EXPECT_FALSE(reader.LoadImage(&image, aVexoraCompression::kModeFile, 0, 1, 1)) << "the library's images have no name";
    EXPECT_EQ(reader.pVexCom, nullptr);
    EXPECT_EQ(reader.controlTable, nullptr);
    EXPECT_FALSE(reader.LoadImage(nullptr, aVexoraCompression::kModeFile, 0, 1, 1));
    EXPECT_TRUE(reader.SaveImage(&image));
}

// Damaged movies: every block read fails with a report or succeeds, never out of bounds (the
// sanitizer build checks the "never").
TEST_F(MovieReader, DamagedFilesAreRefusedNeverReadOutOfBounds) {
    const std::vector<uint8_t> good = SmallMovie(true).Bytes();
    std::mt19937 rng(77);
    // Walks the blocks as a player would, choosing the call by the block's letter and stopping at
    // the first failure. It checks no result, because damaged bytes may still decode; what counts
    // is that each call returns.
    auto readAll = [](const char* name) {
        aImageFileVexora reader;
        if (!reader.Init(name, aVexoraCompression::kModeFile, 0, 1)) return;
        aImage image;
        aVexoraCompression* cp = reader.pVexCom;
        for (int step = 0; step < 64; ++step) {
            char letter;
            if (!cp->Read(&letter, 1)) return;
            bool ok = true;
            if (letter == 'S' || letter == 'U') ok = reader.ReadImage(&image, 32, 1);
            else if (letter == 'X') ok = cp->SkipFrame() != 0;
            else if (letter == 'T') ok = cp->TControl();
            else if (letter == 'Z' || letter == 'A' || letter == 'B') {
                uint8_t n[4];
                // Masking the top bit of the count keeps the distance from going negative, so a
                // damaged count can only move the reader forward.
                ok = cp->Read(n, 4) && cp->Seek(int(n[0] | n[1] << 8 | n[2] << 16 | (n[3] & 0x7F) << 24)) != 0;
            } else ok = false;
            if (!ok) return;
        }
    };
    // The cuts begin with an empty file and move on by 7 bytes, so they fall inside the header,
    // the tables and the blocks alike.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        WriteFile("cut.vxm", std::vector<uint8_t>(good.begin(), good.begin() + long(cut)));
        readAll("cut.vxm");
    }
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bad = good;
        const int flips = 1 + int(rng() % 6);
        for (int i = 0; i < flips; ++i) {
            // Damage starts behind the 192-byte header, so it lands in the channel records, the
            // control table and the blocks instead of being turned away by the header checks. The
            // fixed seed makes a failing round repeatable.
            size_t at = 192 + rng() % (bad.size() - 192);
            bad[at] = uint8_t(rng());
        }
        WriteFile("bad.vxm", bad);
        readAll("bad.vxm");
    }
    // Oversized counts in the frame header: data size, codebook offset, largest index, vector size.
    const size_t s = 192 + 32 + 24 + 105 + 69 + 1;  // the first S frame's header
    ASSERT_EQ(good[s - 1], 'S');
    // The last pair sets the frame's width to 16, twice that of the movie. Vector sizes 0 and 3
    // are neither of the two sizes the format has, 2 and 4.
    const std::pair<size_t, uint32_t> fields[] = {{s, 0xFFFFFF00u}, {s + 4, 0x7FFFFFFFu}, {s + 4, 0xFFFFFFFFu},
                                                  {s + 8, 0xFFFFu}, {s + 10, 0}, {s + 10, 3}, {s + 12, 16}};
    for (auto [at, value] : fields) {
        std::vector<uint8_t> bad = good;
        // These two fields are 16 bits wide and adjacent; a 32-bit write would spill into the
        // neighbouring field and test two changes at once.
        if (at == s + 8 || at == s + 10)
            Put16(bad, at, uint16_t(value));
        else
            Put32(bad, at, value);
        WriteFile("big.vxm", bad);
        aImageFileVexora reader;
        ASSERT_TRUE(reader.Init("big.vxm", aVexoraCompression::kModeFile, 0, 1));
        // Init leaves the reader at the first block, so the distance to the frame's letter is 422
        // - 248 = 174, the length of the two sound blocks.
        ASSERT_NE(reader.pVexCom->Seek(int(s - 1 - reader.FirstBlock())), 0);
        char letter;
        ASSERT_TRUE(reader.pVexCom->Read(&letter, 1));
        aImage image;
        EXPECT_FALSE(reader.ReadImage(&image, 32, 1)) << at << " " << value;
    }
}

TEST_F(MovieReader, NoPictureIsMadeForAFirstFrameTheFileDoesNotHold) {
    // A 4096 x 4096 movie whose first frame announces more data than the file holds, or is cut
    // inside its header: the picture (64 MiB) is never made, and the reader is where it was.
    Movie m;
    // The picture takes the movie's size, not the frame's 8 x 4, so 4096 * 4096 * 4 bytes would be
    // allocated for a very small file.
    m.width = 4096, m.height = 4096;
    m.blocks.push_back(FrameBlock(Frame{8, 4, 4, 1, 2500, 'S', std::vector<uint16_t>(8, 1), RandomCodebook(1, 4)}));
    const std::vector<uint8_t> good = Build(m);
    for (size_t cut : {size_t(30), size_t(1)}) {
        WriteFile("cut.vxm", std::vector<uint8_t>(good.begin(), good.end() - std::ptrdiff_t(cut)));
        aImageFileVexora reader;
        ASSERT_TRUE(reader.Init("cut.vxm", aVexoraCompression::kModeFile, 0, 1));
        char letter;
        ASSERT_TRUE(reader.pVexCom->Read(&letter, 1));
        // The position just after the letter. A refused frame must leave the reader here, although
        // its header had to be examined to find the announced size.
        const int at = reader.pVexCom->artFil->Tell();
        aImage image;
        EXPECT_FALSE(reader.ReadImage(&image, 32, 1)) << cut;
        EXPECT_FALSE(image.IsValid()) << cut;
        EXPECT_EQ(reader.pVexCom->artFil->Tell(), at) << cut;
    }
    // Keeps the file header, one 8-byte control entry, the letter and 20 bytes of the 47-byte
    // frame header, so the announced data size cannot be relied on at all.
    std::vector<uint8_t> shortHeader(good.begin(), good.begin() + 192 + 8 + 1 + 20);
    WriteFile("cut.vxm", shortHeader);
    aImageFileVexora reader;
    ASSERT_TRUE(reader.Init("cut.vxm", aVexoraCompression::kModeFile, 0, 1));
    char letter;
    ASSERT_TRUE(reader.pVexCom->Read(&letter, 1));
    aImage image;
    EXPECT_FALSE(reader.ReadImage(&image, 32, 1));
    EXPECT_FALSE(image.IsValid());
}

TEST_F(MovieReader, FramesLargerThanTheRingsViewAreReadThroughTheBlockBuffer) {
    // 1024 vectors a row over 128 rows make 131072 positions. A largest index of 4095 needs 12-bit
    // literals, and 3 code bits come before each, which is what makes the frame large enough.
    const int width = 4096, height = 128, W = width / 4, maxIndex = 4095;
    auto cb = RandomCodebook(maxIndex, 8);
    std::vector<uint16_t> map(size_t(W) * height);
    std::mt19937 rng(3);
    for (auto& v : map) v = uint16_t(1 + rng() % maxIndex);  // literals only: about 240 KB of indices
    Movie m;
    m.width = width, m.height = height;
    m.blocks.push_back(FrameBlock(Frame{width, height, 4, maxIndex, 2500, 'S', map, cb}));
    // Guards the test's premise: if the writer ever packed the frame below this size, it would fit
    // the view and the other path would be tested without notice.
    ASSERT_GT(m.blocks.back().size(), 192512u);
    WriteFile("large.vxm", Build(m));
    aImageFileVexora reader;
    ASSERT_TRUE(reader.Init("large.vxm", aVexoraCompression::kModeFile, 0, 1));
    // Streaming is on, so it is the frame's size, not a missing ring, that sends it through the
    // block buffer.
    EXPECT_EQ(reader.pVexCom->streaming, 1);
    char letter;
    ASSERT_TRUE(reader.pVexCom->Read(&letter, 1));
    aImage image;
    ASSERT_TRUE(reader.ReadImage(&image, 32, 1));
    EXPECT_EQ(Pixels(image), Paint(std::vector<uint32_t>(size_t(width) * height, 0), cb, map, width, height, 4));
}

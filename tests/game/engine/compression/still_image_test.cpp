// The game's build of the picture decoder: check values of frame headers and data, depth maps,
// and the refusal of damaged frames before anything is decoded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "game/engine/compression/aVexoraBits.h"
#include "game/engine/compression/aVexoraCompression.h"
#include "movieplayer/movie_writer.h"

using namespace moviewriter;

namespace {

// Combines n bytes as little-endian 32-bit words and ignores up to three bytes at the end. It is
// written separately from CRCCode, so the decoder's check is not tested against itself.
uint32_t Xor(const std::vector<uint8_t>& v, size_t from, size_t n) {
    uint32_t x = 0;
    for (size_t i = 0; i + 4 <= n; i += 4)
        x ^= uint32_t(v[from + i]) | uint32_t(v[from + i + 1]) << 8 | uint32_t(v[from + i + 2]) << 16 |
             uint32_t(v[from + i + 3]) << 24;
    return x;
}

// One depth operation of the test table: codes are written least significant bit first.
struct DepthOp {
    // The operation, 0 to 5, which selects the code, the operand's width and the effect on depth
    // and slope.
    int k;
    uint32_t operand;
};
// Read from the lowest bit, the codes are 0, 100, 110, 101, 1110 and 1111. None begins another, so
// the decoder can tell where each one ends.
constexpr uint32_t kCode[6] = {0, 1, 3, 5, 7, 15};
constexpr int kLen[6] = {1, 3, 3, 3, 4, 4};

// Builds a 48-byte header, then the bit stream: six table entries of a 5-bit code and a 3-bit
// length, the two operand widths in 4 bits each, the first depth in 16 bits, and the operations.
// An operand must fit its width; with wa = 2 the largest is 3.
std::vector<uint8_t> DepthStream(uint16_t first, int wa, int wb, const std::vector<DepthOp>& ops,
                                 const char* tag = "EKI3") {
    std::vector<uint8_t> out(48, 0);
    std::memcpy(out.data(), tag, 4);
    out[40] = 0x11, out[44] = 0x22;
    BitWriter w;
    for (int k = 0; k < 6; ++k) w.Put(kCode[k], 5), w.Put(uint32_t(kLen[k]), 3);
    w.Put(uint32_t(wa), 4), w.Put(uint32_t(wb), 4);
    w.Put(first, 16);
    for (const DepthOp& op : ops) {
        w.Put(kCode[op.k], kLen[op.k]);
        // Operations 1 and 2 use the first width, 3 and 4 the second, 5 loads a full 16-bit value,
        // and 0 has no operand.
        const int width = op.k == 1 || op.k == 2 ? wa : op.k == 3 || op.k == 4 ? wb : op.k == 5 ? 16 : 0;
        w.Put(op.operand, width);
    }
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    return out;
}

// Works out the expected depths: z is the depth and s the slope added at each step. Operands are
// stored less one, so 0 changes the slope by 1. Operation 5 sets z and leaves s alone.
std::vector<uint16_t> Depths(uint16_t first, const std::vector<DepthOp>& ops) {
    std::vector<uint16_t> out{first};
    int32_t z = first, s = 0;
    for (const DepthOp& op : ops) {
        const int32_t a = int32_t(op.operand);
        switch (op.k) {
            case 0: z += s; break;
            case 1: s += a + 1, z += s; break;
            case 2: s -= a + 1, z += s; break;
            case 3: s += a + 1, z += s; break;
            case 4: s -= a + 1, z += s; break;
            default: z = a; break;
        }
        // The sum is kept in 32 bits and cut to 16 on output, which gives the same values as
        // arithmetic that wraps at each step.
        out.push_back(uint16_t(z));
    }
    return out;
}

// A still frame of 8 x 2 pixels (4 vectors), its codebook and a depth stream, with check values.
struct Still {
    std::vector<Entry> cb = RandomCodebook(6, 42);
    std::vector<uint16_t> map{1, 2, 3, 4};
    std::vector<DepthOp> ops{{1, 0}, {0, 0}, {5, 65535}, {0, 0}, {1, 2}, {2, 1}, {4, 0}, {3, 3}, {0, 0}, {1, 0},
                             {0, 0}, {0, 0}, {2, 0}, {5, 7}, {0, 0}};
    std::vector<uint8_t> Block(bool checks, bool withDepth = true) const {
        Frame f{8, 2, 4, 6, 2500, 'S', map, cb};
        std::vector<uint8_t> b = FrameBlock(f);
        b.erase(b.begin());  // no letter before a decoder-level frame
        // Reads the low 16 bits of each field, which is enough for a frame this small.
        const uint32_t cbo = b[4] | b[5] << 8;
        const uint32_t dataSize = b[0] | b[1] << 8;
        if (withDepth) {
            std::vector<uint8_t> depth = DepthStream(100, 2, 3, ops);
            // The offset counts from the start of the codebook data, not of the frame, hence the
            // subtraction. The frame size is raised below to take in the added depth bytes.
            Put32(b, 28, dataSize - cbo);  // the depth stream follows the codebook data
            b.insert(b.end(), depth.begin(), depth.end());
            Put32(b, 0, uint32_t(dataSize + depth.size()));
        }
        // The check values come last because they cover the final sizes and offsets. The first
        // covers bytes 0 to 35, the second everything from byte 47, so neither includes the fields
        // they are stored in.
        if (checks) {
            Put32(b, 39, Xor(b, 0, 36));
            Put32(b, 43, Xor(b, 47, b.size() - 47));
            // A check value of 0 means that no check is made. A fixture whose real value came out
            // as 0 would pass without testing anything.
            if (Xor(b, 0, 36) == 0 || Xor(b, 47, b.size() - 47) == 0) ADD_FAILURE() << "choose another fixture";
        }
        return b;
    }
};

class StillImage : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        old_ = std::filesystem::current_path();
        // The random name keeps test runs at the same time out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("still-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, since a current directory cannot be removed on
        // some systems. The error code keeps a failed clean-up from throwing.
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::unique_ptr<aVexoraCompression> Open(const std::vector<uint8_t>& bytes, int kind = 'e') {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Init opens it.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        auto d = std::make_unique<aVexoraCompression>();
        EXPECT_TRUE(d->Init(path_.c_str(), kind, 0, 0, 0));
        EXPECT_TRUE(d->AllocBuffer(8 * 2 + 128));
        // Sets the size that a frame has to match; a frame with another size is refused.
        d->SetPictureSize(8, 2);
        return d;
    }
    std::filesystem::path path_ = "still.vx3", dir_, old_;
};

}  // namespace

TEST(CRCCode, WholeWordsOnly) {
    const uint8_t bytes[7] = {1, 2, 3, 4, 9, 9, 9};
    // Seven bytes hold one whole word, 01 02 03 04 read as 0x04030201, and the three 9s are left
    // out. Three bytes hold no word and give 0.
    EXPECT_EQ(aVexoraCompression::CRCCode(bytes, 7), 0x04030201u);
    EXPECT_EQ(aVexoraCompression::CRCCode(bytes, 3), 0u);
    const uint8_t two[8] = {0xFF, 0, 0, 0, 0x0F, 0, 0, 0x80};
    // 0x000000FF xor 0x8000000F.
    EXPECT_EQ(aVexoraCompression::CRCCode(two, 8), 0x800000F0u);
}

TEST_F(StillImage, FramesWithGoodCheckValuesDecodePixelsAndDepths) {
    Still still;
    for (bool checks : {false, true}) {
        auto d = Open(still.Block(checks));
        std::vector<uint32_t> pixels(16, 0);
        // The filler would show up in the comparison if a depth were left unwritten.
        std::vector<uint16_t> depth(16, 0xAAAA);
        uint8_t header[48] = {};
        ASSERT_TRUE(d->SRControl(reinterpret_cast<uint8_t*>(pixels.data()), 32, depth.data(), header)) << checks;
        EXPECT_EQ(pixels, Paint(std::vector<uint32_t>(16, 0), still.cb, still.map, 8, 2, 4));
        EXPECT_EQ(depth, Depths(100, still.ops));
        EXPECT_EQ(0, std::memcmp(header, "EKI3", 4));
        EXPECT_EQ(header[40], 0x11);
    }
    // 24 bits per pixel: the depth map only.
    auto d = Open(still.Block(true));
    std::vector<uint32_t> pixels(16, 5);
    std::vector<uint16_t> depth(16, 0);
    ASSERT_TRUE(d->SRControl(reinterpret_cast<uint8_t*>(pixels.data()), 24, depth.data(), nullptr));
    // The pixels keep their old value 5, and a null header pointer is accepted.
    EXPECT_EQ(pixels, std::vector<uint32_t>(16, 5));
    EXPECT_EQ(depth, Depths(100, still.ops));
}

TEST_F(StillImage, DepthValuesWrapAndOperationFiveKeepsTheSlope) {
    const std::vector<uint16_t> want = Depths(100, Still().ops);
    EXPECT_EQ(want[3], 65535);
    EXPECT_EQ(want[4], 0) << "65535 with a slope of 1 wraps to 0";
    EXPECT_EQ(want[14], 7);
    // The slope before the load was 40 - 35 = 5, so the value after it is 7 + 5 = 12.
    EXPECT_EQ(want[15], 7 + int(want[13]) - int(want[12])) << "the slope from before the load";
}

TEST_F(StillImage, DamagedFramesAreRefusedBeforeAnythingIsDecoded) {
    Still still;
    struct Case {
        const char* what;
        void (*damage)(std::vector<uint8_t>&);
    };
    // The first two cases change one bit and must fail on the check values. The others set the
    // check values in question to 0, which turns those checks off, so the refusal has to come from
    // the sizes and offsets themselves.
    const Case cases[] = {
        {"header check", [](std::vector<uint8_t>& b) { b[2] ^= 1; }},
        {"data check", [](std::vector<uint8_t>& b) { b[60] ^= 0x40; }},
        {"frame larger than the file", [](std::vector<uint8_t>& b) { Put32(b, 0, 5000), Put32(b, 39, 0); }},
        {"depth stream past the data", [](std::vector<uint8_t>& b) { Put32(b, 28, 100000), Put32(b, 39, 0), Put32(b, 43, 0); }},
        {"negative depth offset", [](std::vector<uint8_t>& b) { Put32(b, 28, uint32_t(-1000)), Put32(b, 39, 0), Put32(b, 43, 0); }},
        {"frame size other than the picture",
         [](std::vector<uint8_t>& b) {
             Put32(b, 12, 16);
             Put32(b, 39, 0);
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = still.Block(true);
        c.damage(bytes);
        auto d = Open(bytes);
        // Marks part of the codebook, so that decoding into it before the refusal would be
        // noticed.
        std::memset(d->codebook + 16, 0x5A, 16);
        std::vector<uint32_t> pixels(16, 3);
        std::vector<uint16_t> depth(16, 9);
        EXPECT_FALSE(d->SRControl(reinterpret_cast<uint8_t*>(pixels.data()), 32, depth.data(), nullptr)) << c.what;
        EXPECT_EQ(d->codebook[16], 0x5A) << c.what << ": the codebook is kept";
        EXPECT_EQ(pixels, std::vector<uint32_t>(16, 3)) << c.what;
    }
    // A depth stream whose table matches none of the next bits, and one cut short.
    aVexoraCompression d;
    uint8_t sh[47] = {};
    sh[12] = 4, sh[16] = 4;  // 4 x 4 depth values
    // DecompressZBuf takes the picture size from the stored frame header, so it can be called here
    // without a file.
    std::memcpy(d.sHeader, sh, 47);
    std::vector<uint16_t> depth(16);
    std::vector<uint8_t> none(48 + 16, 0);
    BitWriter w;
    // The bits after the table are nearly all 0, so no run of five 1 bits occurs and no operation
    // matches.
    for (int k = 0; k < 6; ++k) w.Put(31, 5), w.Put(5, 3);  // every code needs five 1 bits
    w.Put(0, 8), w.Put(1, 16), w.Put(0, 16);
    std::copy(w.bytes.begin(), w.bytes.end(), none.begin() + 48);
    EXPECT_FALSE(d.DecompressZBuf(none.data(), uint32_t(none.size()), depth.data(), nullptr));
    // Holds three depths, the first value and two operations, where the header asks for 16.
    std::vector<uint8_t> shortStream = DepthStream(1, 0, 0, {{0, 0}, {0, 0}});
    EXPECT_FALSE(d.DecompressZBuf(shortStream.data(), uint32_t(shortStream.size()), depth.data(), nullptr));
}

TEST_F(StillImage, AZeroLengthCodeMatchesEverythingLeftAndOtherKindsOpenNothing) {
    // Table: operation 0 needs a 1 bit, operation 1 has length 0 and code 0: every value whose
    // next bit is 0 takes operation 1 (operand width 0: slope + 1) without consuming a bit.
    aVexoraCompression d;
    uint8_t sh[47] = {};
    sh[12] = 4, sh[16] = 1;
    std::memcpy(d.sHeader, sh, 47);
    std::vector<uint8_t> stream(48, 0);
    BitWriter w;
    w.Put(1, 5), w.Put(1, 3);  // op 0: code 1, length 1
    w.Put(0, 5), w.Put(0, 3);  // op 1: code 0, length 0
    for (int k = 2; k < 6; ++k) w.Put(31, 5), w.Put(5, 3);
    w.Put(0, 4), w.Put(0, 4), w.Put(10, 16);
    w.Put(0, 8);  // three values: all take operation 1
    stream.insert(stream.end(), w.bytes.begin(), w.bytes.end());
    std::vector<uint16_t> depth(4);
    ASSERT_TRUE(d.DecompressZBuf(stream.data(), uint32_t(stream.size()), depth.data(), nullptr));
    // Each step raises the slope by 1 before adding it: 10, 10 + 1, 11 + 2, 13 + 3.
    EXPECT_EQ(depth, (std::vector<uint16_t>{10, 11, 13, 16}));

    aVexoraCompression other;
    // An unknown kind passes Init without opening a file, and reading and decoding then fail. With
    // kind 'e' a missing file already fails in Init.
    EXPECT_TRUE(other.Init("whatever", 'x', 0, 0, 0));
    char c;
    EXPECT_FALSE(other.Read(&c, 1));
    EXPECT_FALSE(other.SRControl(nullptr, 32, nullptr, nullptr));
    aVexoraCompression missing;
    EXPECT_FALSE(missing.Init("missing.vx3", 'e', 0, 0, 0));
}

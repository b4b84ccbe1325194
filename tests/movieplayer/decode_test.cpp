// The stream decoder's bit reader, codebook decoding, index-map decoding and painting, on
// streams written by the test writer, and its refusal of streams outside the format.
#include <gtest/gtest.h>

#include <memory>

#include "game/engine/compression/aVexoraBits.h"
#include "game/engine/compression/aVexoraCompression.h"
#include "movieplayer/aGlobalMem.h"
#include "movie_writer.h"

using namespace moviewriter;

TEST(VexoraBits, FieldsAreReadLeastSignificantBitFirstAcrossBytesAndWords) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::vector<int> widths;
        std::vector<uint32_t> values;
    };
    const Case cases[] = {
        {{0xB5, 0x01}, {3, 4, 2}, {5, 6, 3}},
        {{0xFF}, {0, 8, 0}, {0, 255, 0}},
        // A field that crosses the 8-byte word boundary.
        {{0, 0, 0, 0, 0, 0, 0, 0xF0, 0x0F}, {60, 8}, {0, 0xFF}},
        {{0x78, 0x56, 0x34, 0x12, 0xAB}, {32, 4, 4}, {0x12345678, 0xB, 0xA}},
    };
    for (const Case& c : cases) {
        aVexoraBits bits(c.bytes.data(), c.bytes.size());
        for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_EQ(bits.Read(c.widths[i]), c.values[i]) << i;
        EXPECT_FALSE(bits.Overrun());
    }
}

TEST(VexoraBits, BytesPastTheEndReadAsZeroAndMarkTheOverrun) {
    const uint8_t data[2] = {0xFF, 0xFF};
    aVexoraBits bits(data, 1);  // the second byte is not part of the stream
    EXPECT_EQ(bits.Read(12), 0xFFu);
    EXPECT_TRUE(bits.Overrun());
    EXPECT_EQ(aVexoraBitLength(0), 0);
    EXPECT_EQ(aVexoraBitLength(1), 1);
    EXPECT_EQ(aVexoraBitLength(2047), 11);
    EXPECT_EQ(aVexoraBitLength(2048), 12);
    EXPECT_EQ(aVexoraBitLength(4095), 12);
}

namespace {

std::unique_ptr<aVexoraCompression> Decoder() { return std::make_unique<aVexoraCompression>(); }

}  // namespace

TEST(DecompressCor, HandBuiltChannelsCoverWidthsSignsWrapAndRawBytes) {
    // Entry 0 (2-pixel vectors): pixel 0 = 250 3 9 9, pixel 1 = 0 0 0 0.
    BitWriter w;
    // channel 0: width 4, pixel 0 magnitude 10 sign 0 (250+10 wraps to 4), pixel 1 magnitude 0
    w.Put(4, 3), w.Put(10, 4), w.Put(0, 1), w.Put(0, 4);
    // channel 1: width 3, pixel 0 magnitude 5 sign 1 (3-5 wraps to 254), pixel 1 magnitude 1 sign 1
    w.Put(3, 3), w.Put(5, 3), w.Put(1, 1), w.Put(1, 3), w.Put(1, 1);
    // channel 2: width 0 keeps both bytes
    w.Put(0, 3);
    // channel 3: width 7 stores raw bytes
    w.Put(7, 3), w.Put(0x5A, 8), w.Put(0xC3, 8);
    std::vector<uint8_t> src = {250, 3, 9, 9, 0, 0, 0, 0};
    src.insert(src.end(), w.bytes.begin(), w.bytes.end());
    auto d = Decoder();
    std::memset(d->codebook + 16, 0xEE, 16);
    ASSERT_TRUE(d->DecompressCor(src.data(), uint32_t(src.size()), 8, 1));
    const uint8_t want[16] = {4, 254, 9, 0x5A, 0, 255, 0, 0xC3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(0, std::memcmp(d->codebook + 16, want, 16));  // bytes 8..15 of 2-pixel entries are kept
}

TEST(DecompressCor, RandomCodebooksRoundTripAndInterlacedOnesAreDoubled) {
    for (int ppv : {4, 2}) {
        for (int maxIndex : {1, 2, 300, 4095}) {
            auto cb = RandomCodebook(maxIndex, uint32_t(maxIndex * 7 + ppv), ppv);
            std::vector<uint8_t> stream = EncodeCodebook(cb, ppv);
            auto d = Decoder();
            ASSERT_TRUE(d->DecompressCor(stream.data(), uint32_t(stream.size()), 4 * ppv, maxIndex));
            for (int e = 0; e <= maxIndex; ++e)
                ASSERT_EQ(0, std::memcmp(d->codebook + 16 * e, cb[e].data(), size_t(4 * ppv))) << e;
            auto di = Decoder();
            di->SetInterlace();
            ASSERT_TRUE(di->DecompressCor(stream.data(), uint32_t(stream.size()), 4 * ppv, maxIndex));
            uint32_t a, b;
            std::memcpy(&a, di->codebook + 16 * maxIndex, 4);
            std::memcpy(&b, cb[maxIndex].data(), 4);
            EXPECT_EQ(a, b << 1);
        }
    }
}

TEST(DecompressCor, RefusesLimitsOutsideTheFormatAndShortStreams) {
    auto cb = RandomCodebook(50, 3);
    std::vector<uint8_t> stream = EncodeCodebook(cb, 4);
    auto d = Decoder();
    EXPECT_FALSE(d->DecompressCor(stream.data(), uint32_t(stream.size()), 16, 4096));
    EXPECT_FALSE(d->DecompressCor(stream.data(), uint32_t(stream.size()), 12, 50));
    EXPECT_FALSE(d->DecompressCor(stream.data(), 10, 16, 50));
    EXPECT_FALSE(d->DecompressCor(stream.data(), uint32_t(stream.size() / 2), 16, 50));
}

namespace {

// Runs the index decoder on a stream for a frame of W vectors x R rows (4-pixel vectors).
struct SeqRun {
    std::unique_ptr<aVexoraCompression> d = Decoder();
    explicit SeqRun(int W, int R, int maxIndex) {
        Put32(header, 0, 0);
        Put16(header, 8, uint16_t(maxIndex));
        Put16(header, 10, 4);
        Put32(header, 12, uint32_t(4 * W));
        Put32(header, 16, uint32_t(R));
        std::memcpy(d->sHeader, header.data(), 47);
        EXPECT_TRUE(d->AllocBuffer(uint32_t(2 * (W * R + 16))));
        pixels.assign(size_t(4 * W * R), 0);
    }
    bool Run(const BitWriter& w) {
        return d->DecompressSeq(reinterpret_cast<uint8_t*>(pixels.data()), w.bytes.data(), uint32_t(w.bytes.size()));
    }
    std::vector<uint16_t> Map(int n) const { return std::vector<uint16_t>(d->seqBuf, d->seqBuf + n); }
    std::vector<uint8_t> header = std::vector<uint8_t>(47, 0);
    std::vector<uint32_t> pixels;
};

// Codes of the index stream, in stream order.
void CopyAbove(BitWriter& w) { w.Put(1, 1); }
void Candidate(BitWriter& w, int selectorBits, uint32_t selector) {
    w.Put(0, 1), w.Put(1, 1), w.Put(0, 1);
    w.Put(selector, selectorBits);
}
void History(BitWriter& w, uint32_t k) { w.Put(0, 1), w.Put(1, 1), w.Put(1, 1), w.Put(k, 4); }
void Delta(BitWriter& w, uint32_t d, uint32_t sign) { w.Put(0, 1), w.Put(0, 1), w.Put(1, 1), w.Put(d, 4), w.Put(sign, 1); }
void Literal(BitWriter& w, uint32_t v, int b) { w.Put(0, 3), w.Put(v, b); }

}  // namespace

TEST(DecompressSeq, EveryOperationGivesItsValue) {
    // W = 3, R = 3, maxIndex 9 (4-bit literals).
    SeqRun s(3, 3, 9);
    BitWriter w;
    w.Put(0, 1);                // group of single positions
    Literal(w, 5, 4);           // n0 = 5
    Candidate(w, 0, 0);         // n1: only the left neighbour -> 5
    Literal(w, 7, 4);           // n2 = 7
    Delta(w, 2, 1);             // n3: above 5 - 3 = 2
    Delta(w, 2, 0);             // n4: above 5 + 3 = 8
    Candidate(w, 1, 1);         // n5: above 7; left 8, up-left 5 -> list (8, 5), selector 1 -> 5
    CopyAbove(w);               // n6: above 2
    History(w, 0);              // n7: above 8 -> first value remembered below an 8: none yet -> 0
    w.Put(0, 1);                // second group
    History(w, 0);              // n8: above 5 -> slot 1 of 5's record: 2 (from n3)
    ASSERT_TRUE(s.Run(w));
    EXPECT_EQ(s.Map(9), (std::vector<uint16_t>{5, 5, 7, 2, 8, 5, 2, 0, 2}));
}

TEST(DecompressSeq, CandidatesSkipTheValueAboveAndRepeats) {
    // W = 4, R = 3. Row 0: 1 2 1 3; row 1: 2 2 4 3.
    SeqRun s(4, 3, 9);
    BitWriter w;
    w.Put(0, 1);
    Literal(w, 1, 4), Literal(w, 2, 4), Literal(w, 1, 4), Literal(w, 3, 4);
    // n4 (col 0): above 1; up-right 2 -> list (2): no selector bits.
    Candidate(w, 0, 0);
    // n5: above 2; left 2 (equal to above, not offered), up-left 1, up-right 1 (repeat) -> (1)
    Candidate(w, 0, 0);
    // n6: above 1; left 1 = above, up-left 2, up-right 3 -> (2, 3): 1 bit, pick 3
    Candidate(w, 1, 1);
    // n7 (last col): above 3; left 3 = above, up-left 1 -> (1)
    Candidate(w, 0, 0);
    w.Put(0, 1);
    // n8 (col 0): above 2; up-right 1 and two-up 1 (repeat) -> (1)
    Candidate(w, 0, 0);
    // n9: above 1; left 1 = above, up-left 2, up-right 3, two-up 2 (repeat) -> (2, 3): 1 bit
    Candidate(w, 1, 0);
    // n10: above 3; left 2, up-left 1, up-right 1, two-up 1 -> (2, 1): pick 1
    Candidate(w, 1, 1);
    // n11: above 1; left 1 = above; up-left 3, two-up 3 -> (3)
    Candidate(w, 0, 0);
    ASSERT_TRUE(s.Run(w));
    EXPECT_EQ(s.Map(12), (std::vector<uint16_t>{1, 2, 1, 3, 2, 1, 3, 1, 1, 2, 1, 3}));
}

TEST(DecompressSeq, BlockCopyRunsAcrossRowEndsAndDecodingStopsMidGroup) {
    // W = 9, R = 4: 36 positions; groups begin at 0, 8, 16, 24, 32. Three groups of literals,
    // then a block copy at 24 (3 positions before the end of row 2: 3 of row 2, 5 of row 3),
    // then a group whose 4th position is the last of the map.
    SeqRun s(9, 4, 15);
    BitWriter w;
    std::vector<uint16_t> want;
    for (int g = 0; g < 3; ++g) {
        w.Put(0, 1);
        for (int i = 0; i < 8; ++i) {
            const uint16_t v = uint16_t((8 * g + i) % 15 + 1);
            Literal(w, v, 4);
            want.push_back(v);
        }
    }
    w.Put(1, 1);
    for (int i = 24; i < 32; ++i) want.push_back(want[size_t(i - 9)]);
    w.Put(0, 1);
    for (uint16_t v : {10, 11, 12, 13}) Literal(w, v, 4), want.push_back(v);
    w.Put(0xFFFF, 16);  // bits after the last position are not read as positions
    ASSERT_TRUE(s.Run(w));
    EXPECT_EQ(s.Map(36), want);
}

TEST(DecompressSeq, RunsOfCopiesMixedWithOtherCodesFollowTheRowAbove) {
    // Copies run up to a group's end, across row ends, past the width of narrow frames (a run
    // longer than the row copies values of the same run) and up to the map's end.
    struct Case {
        int W, R;
    } cases[] = {{1, 5}, {2, 7}, {3, 6}, {8, 4}, {9, 5}, {40, 3}};
    for (const Case& c : cases) {
        SeqRun s(c.W, c.R, 15);
        BitWriter w;
        std::vector<uint16_t> want;
        const int total = c.W * c.R;
        for (int n = 0; n < total; ++n) {
            if (n % 8 == 0) w.Put(0, 1);
            if (n >= c.W && (n * 7) % 5 < 3) {
                CopyAbove(w);
                want.push_back(want[size_t(n - c.W)]);
            } else {
                const uint16_t v = uint16_t(n % 15 + 1);
                Literal(w, v, 4);
                want.push_back(v);
            }
        }
        w.Put(0xFFFF, 16);  // bits after the last position are not read as positions
        ASSERT_TRUE(s.Run(w)) << c.W;
        EXPECT_EQ(s.Map(total), want) << c.W;
    }
}

TEST(DecompressSeq, CopyRunsLongerThanTheRowRepeatTheRow) {
    // Each copy takes the value one row up as decoded so far, so a run of copies longer than a
    // narrow row repeats the row: a copy from W back over more than W positions goes forward.
    for (int W : {1, 2, 3, 5, 7}) {
        SeqRun s(W, 10, 15);
        BitWriter w;
        std::vector<uint16_t> want;
        for (int n = 0; n < 10 * W; ++n) {
            if (n % 8 == 0) w.Put(0, 1);
            if (n < W) {
                Literal(w, uint16_t(n + 1), 4);
                want.push_back(uint16_t(n + 1));
            } else {
                CopyAbove(w);
                want.push_back(want[size_t(n % W)]);
            }
        }
        ASSERT_TRUE(s.Run(w)) << W;
        EXPECT_EQ(s.Map(10 * W), want) << W;
    }
}

TEST(DecompressSeq, StreamsOutsideTheFormatAreRefused) {
    struct Case {
        const char* what;
        int W, R, maxIndex;
        void (*write)(BitWriter&);
    };
    const Case cases[] = {
        {"copy above in the first row", 3, 2, 9, [](BitWriter& w) { w.Put(0, 1), CopyAbove(w); }},
        {"history in the first row", 3, 2, 9, [](BitWriter& w) { w.Put(0, 1), History(w, 0); }},
        {"delta in the first row", 3, 2, 9, [](BitWriter& w) { w.Put(0, 1), Delta(w, 0, 0); }},
        {"candidate with an empty list", 3, 2, 9, [](BitWriter& w) { w.Put(0, 1), Candidate(w, 0, 0); }},
        {"block copy in the first row", 8, 2, 9, [](BitWriter& w) { w.Put(1, 1); }},
        {"block copy in a narrow frame", 3, 3, 9,
         [](BitWriter& w) {
             w.Put(0, 1);
             for (int i = 0; i < 3; ++i) Literal(w, 1, 4);
             w.Put(1, 1);
         }},
        {"literal above the largest index", 3, 1, 9, [](BitWriter& w) { w.Put(0, 1), Literal(w, 12, 4); }},
        {"delta above the largest index", 1, 2, 9,
         [](BitWriter& w) {
             w.Put(0, 1), Literal(w, 9, 4);
             Delta(w, 0, 0);
         }},
        {"delta below zero wraps above the largest index", 1, 2, 9,
         [](BitWriter& w) {
             w.Put(0, 1), Literal(w, 0, 4);
             Delta(w, 0, 1);
         }},
        {"selector past the list", 4, 2, 9,
         [](BitWriter& w) {
             w.Put(0, 1);
             Literal(w, 1, 4), Literal(w, 2, 4), Literal(w, 3, 4), Literal(w, 4, 4);
             Literal(w, 5, 4);
             // n5: above 2; left 5, up-left 1, up-right 3 -> 3 candidates, selector 3 is past them
             Candidate(w, 2, 3);
         }},
        {"stream shorter than the map", 8, 8, 9, [](BitWriter& w) { w.Put(0, 1), Literal(w, 1, 4); }},
    };
    for (const Case& c : cases) {
        SeqRun s(c.W, c.R, c.maxIndex);
        BitWriter w;
        c.write(w);
        std::vector<uint32_t> before = s.pixels;
        EXPECT_FALSE(s.Run(w)) << c.what;
        EXPECT_EQ(s.pixels, before) << c.what << ": nothing is painted";
    }
}

TEST(DecompressSeq, RandomPicturesPaintExactlyAndIndexZeroKeepsPixels) {
    // Maps of 8 and more positions a row copy their runs as blocks; 64 x 4 is the picture that
    // showed the first row's block copy overlapping its own destination.
    struct Case {
        int width, height, ppv;
    };
    for (const Case c : {Case{32, 9, 4}, Case{32, 9, 2}, Case{64, 4, 4}, Case{64, 4, 2}}) {
        const int width = c.width, height = c.height, ppv = c.ppv, W = width / ppv, maxIndex = 200;
        auto cb = RandomCodebook(maxIndex, 11u + ppv, ppv);
        std::mt19937 rng(5);
        std::vector<uint16_t> map(size_t(W) * height);
        for (size_t i = 0; i < map.size(); ++i) {
            map[i] = rng() % 4 == 0 ? 0 : uint16_t(1 + rng() % maxIndex);
            if (i >= size_t(W) && rng() % 3 == 0) map[i] = map[i - W];
        }
        auto d = Decoder();
        std::vector<uint8_t> corStream = EncodeCodebook(cb, ppv);
        ASSERT_TRUE(d->DecompressCor(corStream.data(), uint32_t(corStream.size()), 4 * ppv, maxIndex));
        std::vector<uint8_t> seq = EncodeIndices(map, W, height, maxIndex);
        std::vector<uint8_t> header(47, 0);
        Put16(header, 8, maxIndex), Put16(header, 10, uint16_t(ppv));
        Put32(header, 12, width), Put32(header, 16, height);
        std::memcpy(d->sHeader, header.data(), 47);
        ASSERT_TRUE(d->AllocBuffer(width * height + 128));
        std::vector<uint32_t> pixels(size_t(width) * height);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i) * 0x01010101u;
        const std::vector<uint32_t> want = Paint(pixels, cb, map, width, height, ppv);
        ASSERT_TRUE(d->DecompressSeq(reinterpret_cast<uint8_t*>(pixels.data()), seq.data(), uint32_t(seq.size())));
        EXPECT_EQ(pixels, want) << width << " x " << height << ", " << ppv;
    }
}

TEST(DecompressSeq, InterlacedRowsAreAveragedWithTheCarryAcrossPixels) {
    struct Case {
        int height, indexRows;
        std::vector<int> decodedRows;
    };
    const Case cases[] = {{5, 3, {0, 2, 4}}, {6, 4, {0, 2, 4, 5}}};
    for (const Case& c : cases) {
        const int width = 2;  // one 2-pixel vector per row
        auto d = Decoder();
        d->SetInterlace();
        // Entry 1 (halved values are stored, the decoder doubles them): pixel 0 = 0x7F..., so the
        // doubled lowest byte of pixel 1 spills into the average's top bit of pixel 0.
        std::vector<Entry> cb(2);
        cb[0].fill(0);
        cb[1].fill(0);
        const uint8_t e1[8] = {0x10, 0x20, 0x30, 0x40, 0x01, 0x02, 0x03, 0x04};
        std::memcpy(cb[1].data(), e1, 8);
        std::vector<uint8_t> cor = EncodeCodebook(cb, 2);
        ASSERT_TRUE(d->DecompressCor(cor.data(), uint32_t(cor.size()), 8, 1));
        std::vector<uint8_t> header(47, 0);
        Put16(header, 8, 1), Put16(header, 10, 2), Put32(header, 12, width), Put32(header, 16, uint32_t(c.height));
        std::memcpy(d->sHeader, header.data(), 47);
        ASSERT_TRUE(d->AllocBuffer(uint32_t(width * c.height + 128)));
        std::vector<uint16_t> map(size_t(c.indexRows), 1);
        map[1] = 0;  // index row 1 keeps image rows 1 and 2
        std::vector<uint8_t> seq = EncodeIndices(map, 1, c.indexRows, 1);
        std::vector<uint64_t> rows(size_t(c.height), 0x1111111111111111ull);
        ASSERT_TRUE(d->DecompressSeq(reinterpret_cast<uint8_t*>(rows.data()), seq.data(), uint32_t(seq.size())));
        uint64_t entry;
        std::memcpy(&entry, d->codebook + 16, 8);
        EXPECT_EQ(entry, 0x0806040280604020ull);
        EXPECT_EQ(rows[0], entry);
        EXPECT_EQ(rows[1], 0x1111111111111111ull) << "a kept block leaves the row between untouched";
        EXPECT_EQ(rows[2], 0x1111111111111111ull);
        // Row 3 is the average of row 2 (old) and the entry: the words' sums, halved as one.
        const uint32_t lo = 0x11111111u + 0x80604020u, hi = 0x11111111u + 0x08060402u;
        EXPECT_EQ(rows[3], ((uint64_t(hi) << 32) | lo) >> 1);
        EXPECT_EQ(rows[4], entry);
        if (c.height == 6) {
            EXPECT_EQ(rows[5], entry) << "the last row of an even height is not an average";
        }
    }
}

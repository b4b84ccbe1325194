#include "game/engine/base/aFilIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "game/engine/base/aErr.h"
#include "game/engine/base/aFilIOBuf.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Pattern(size_t n) {
    Bytes b(n);
    uint32_t x = 12345;
    for (size_t i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        b[i] = uint8_t(x >> 16);
    }
    return b;
}

class aFileIoTest : public TempGameFolder {};

TEST_F(aFileIoTest, CachedReadsAcrossBlocksAndDirectReads) {
    const Bytes data = Pattern(10000);
    WriteBytes("DATA.BIN", data);
    struct Case {
        int at, n;
        bool ok;
        int delivered;
        int cacheStartAfter;  // -1: the cache holds no valid block
    } cases[] = {
        {4090, 10, true, 10, 4096},     // spans two blocks
        {0, 8192, true, 8192, -1},      // two whole blocks straight into the caller's buffer
        {0, 4096, true, 4096, -1},
        {4096, 5000, true, 5000, 8192}, // one direct block, then the partial last block cached
        {9995, 10, true, 5, 8192},      // runs into the end: the available bytes
        {10000, 1, false, 0, 8192},     // at the end: nothing to deliver
        {5, 3, true, 3, 0},
    };
    for (const Case& c : cases) {
        aFileIo f;
        ASSERT_TRUE(f.Open("data.bin", GENERIC_READ));
        std::memset(f.cache, 0xEE, sizeof f.cache);
        f.Seek(c.at, FILE_BEGIN);
        Bytes out(size_t(c.n), 0);
        int got = -1;
        EXPECT_EQ(f.CacheRead(out.data(), c.n, &got), c.ok) << c.at;
        EXPECT_EQ(got, c.delivered) << c.at;
        EXPECT_EQ(f.cacheStart, c.cacheStartAfter) << c.at;
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.delivered, data.begin() + c.at)) << c.at;
        EXPECT_EQ(f.position, c.at + c.delivered) << c.at;
        if (c.cacheStartAfter == -1) {
            EXPECT_EQ(f.cache[0], 0xEE) << "a direct read must bypass the cache";
        }
        f.Close();
    }
}

TEST_F(aFileIoTest, ReadAtTheEndFailsAfterThreeTries) {
    WriteBytes("short.bin", Pattern(100));
    aFileIo f;
    ASSERT_TRUE(f.Open("SHORT.BIN", GENERIC_READ));
    uint8_t b[8];
    f.Seek(96, FILE_BEGIN);
    EXPECT_TRUE(f.Read(b, 8));  // 4 bytes remain: succeeds with them
    EXPECT_EQ(f.position, 100);
    const unsigned before = aErr::ReportCount();
    EXPECT_FALSE(f.Read(b, 8));
    EXPECT_GE(aErr::ReportCount() - before, 3u);
    EXPECT_NE(std::string(aErr::LastText()).find("SHORT.BIN"), std::string::npos) << aErr::LastText();
    EXPECT_EQ(f.position, 100);
    EXPECT_EQ(f.readTotal, 8);
    f.Close();
}

TEST_F(aFileIoTest, SeekRules) {
    WriteBytes("s.bin", Pattern(5000));
    aFileIo f;
    ASSERT_TRUE(f.Open("s.bin", GENERIC_READ));
    EXPECT_EQ(f.Seek(3, FILE_BEGIN), 3);
    EXPECT_EQ(f.Seek(-5, FILE_CURRENT), 0);
    EXPECT_EQ(f.position, 0);
    EXPECT_EQ(f.Seek(-10, FILE_END), 4990);
    EXPECT_EQ(f.Seek(-1, FILE_BEGIN), 0);  // never before the start
    uint8_t b[4];
    EXPECT_EQ(f.Seek(4990, FILE_BEGIN), 4990);
    ASSERT_TRUE(f.Read(b, 4));
    EXPECT_EQ(b[0], Pattern(5000)[4990]);
    f.Close();
}

TEST_F(aFileIoTest, OpenModesWriteAndFailures) {
    aFileIo w;
    EXPECT_FALSE(w.Open("nofolder\\x.bin", GENERIC_WRITE));
    EXPECT_NE(std::string(aErr::LastText()).find("nofolder\\x.bin"), std::string::npos);
    EXPECT_FALSE(w.IsOpen());
    uint8_t b[4];
    EXPECT_FALSE(w.Read(b, 4));  // reads of a file that never opened fail, never crash
    ASSERT_TRUE(w.Open("w.bin", GENERIC_WRITE));
    EXPECT_TRUE(w.Write("abcd", 4));
    EXPECT_EQ(w.writtenTotal, 4);
    EXPECT_STREQ(w.GetName(), "w.bin");
    w.Close();
    EXPECT_EQ(w.writtenTotal, 0);
    ASSERT_TRUE(w.Open("W.BIN", GENERIC_READ | GENERIC_WRITE));  // opens the existing file
    ASSERT_TRUE(w.Read(b, 4));
    EXPECT_EQ(std::memcmp(b, "abcd", 4), 0);
    w.Close();
    ASSERT_TRUE(w.Open("w.bin", GENERIC_WRITE));  // truncates
    w.Close();
    EXPECT_TRUE(ReadBytes("w.bin").empty());
    EXPECT_FALSE(w.Open("..\\outside.bin", GENERIC_WRITE));
}

// A file opened for writing only keeps its records in memory and hands them to the system in
// blocks of a mebibyte and at Sync, Seek and Close: records of a few bytes each reach the file
// as the same bytes, in a handful of writes instead of one each.
TEST_F(aFileIoTest, WritesOfAWriteOnlyFileReachItInLargeBlocksAsTheSameBytes) {
    const Bytes data = Pattern(3 * aFileIo::kWriteBlock + 12345);
    struct Case {
        const char* finish;
        size_t piece;
    } cases[] = {{"Close", 4}, {"Sync", 1}, {"Seek", 37}, {"Close", 70000}};
    for (const Case& c : cases) {
        aFileIo w;
        ASSERT_TRUE(w.Open("w.bin", GENERIC_WRITE));
        size_t seenSizes = 0, lastSize = 0;
        for (size_t at = 0; at < data.size(); at += c.piece) {
            ASSERT_TRUE(w.Write(data.data() + at, int(std::min(c.piece, data.size() - at))));
            if ((at + c.piece) / 65536 == at / 65536) continue;  // looked at every 64 KiB
            const size_t onDisc = std::filesystem::file_size(dir_ / "w.bin");
            if (onDisc != lastSize) ++seenSizes, lastSize = onDisc;
            ASSERT_TRUE(onDisc == 0 || onDisc >= aFileIo::kWriteBlock) << onDisc;
        }
        EXPECT_EQ(seenSizes, 3u) << c.piece << "-byte records: the file grew " << seenSizes << " times";
        EXPECT_EQ(w.writtenTotal, int(data.size()));
        if (std::string(c.finish) == "Sync") {
            EXPECT_TRUE(w.Sync());
        } else if (std::string(c.finish) == "Seek") {
            w.Seek(0, FILE_CURRENT);
        }
        if (std::string(c.finish) != "Close") {
            EXPECT_EQ(ReadBytes("w.bin"), data) << c.finish << " hands the kept bytes over";
        }
        w.Close();
        EXPECT_EQ(ReadBytes("w.bin"), data) << c.piece;
    }
}

TEST_F(aFileIoTest, BufferedBlocks) {
    const Bytes data = Pattern(3000);
    WriteBytes("b.bin", data);
    aFileIoBuf f;
    ASSERT_TRUE(f.Open("b.bin", GENERIC_READ));
    ASSERT_TRUE(f.Init(1024));
    EXPECT_EQ(f.unused[3], -1);
    f.SetBlockSize(2048);
    EXPECT_EQ(f.blockSize, 1024);
    EXPECT_FALSE(f.ReadBuf(1025));
    ASSERT_TRUE(f.ReadBuf(1000));
    ASSERT_TRUE(f.ReadBuf(1000));
    EXPECT_EQ(std::memcmp(f.GetBuffer(), data.data() + 1000, 1000), 0);
    EXPECT_EQ(f.readTotal, 2000);
    f.Close();
}

// Streaming: sizes that are not multiples of the 64 KB step and larger than the 1 MB ring.
class aFileIoStream : public TempGameFolder {
protected:
    Bytes ReadStreamed(aFileIo& f, const std::vector<int>& chunks, size_t total) {
        Bytes out;
        size_t k = 0;
        while (out.size() < total) {
            int n = chunks[k++ % chunks.size()];
            Bytes part(static_cast<size_t>(n));
            int got = -1;
            EXPECT_TRUE(f.CacheRead(part.data(), n, &got));
            if (got <= 0) break;
            out.insert(out.end(), part.begin(), part.begin() + got);
        }
        return out;
    }
};

TEST_F(aFileIoStream, StreamedReadsEqualCachedReadsAlsoAfterABackwardSeek) {
    const size_t size = 2 * 1048576 + 3 * 65536 + 777;
    const Bytes data = Pattern(size);
    WriteBytes("MOVIE.VXM", data);

    aFileIo cachedFile;
    ASSERT_TRUE(cachedFile.Open("movie.vxm", GENERIC_READ));
    Bytes cached(size);
    ASSERT_TRUE(cachedFile.Read(cached.data(), int(size)));
    cachedFile.Close();
    ASSERT_EQ(cached, data);

    aFileIo f;
    ASSERT_TRUE(f.Open("movie.vxm", GENERIC_READ));
    f.Seek(100, FILE_BEGIN);
    f.StreamOn();
    ASSERT_TRUE(f.IsStreaming());
    Bytes streamed = ReadStreamed(f, {1, 4095, 70000, 65536, 333333, 12}, size - 100);
    EXPECT_TRUE(streamed == Bytes(data.begin() + 100, data.end()));
    uint8_t b[16];
    int got = -1;
    EXPECT_TRUE(f.CacheRead(b, 16, &got));  // at the end: no bytes, no wait
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(aFileIoGetStreamState().endReached);

    // Back below what the thread still keeps: it continues from the 64 KB boundary below.
    EXPECT_EQ(f.Seek(200000, FILE_BEGIN), 200000);
    Bytes again = ReadStreamed(f, {50000, 7}, size - 200000);
    EXPECT_TRUE(again == Bytes(data.begin() + 200000, data.end()));
    EXPECT_EQ(f.Seek(-1000, FILE_END), int(size) - 1000);
    Bytes tail = ReadStreamed(f, {300}, 1000);
    EXPECT_TRUE(tail == Bytes(data.end() - 1000, data.end()));

    // Forward far past what the ring holds: no wait for data that never comes.
    f.Seek(40000, FILE_BEGIN);
    ASSERT_TRUE(f.CacheRead(b, 16, &got));
    EXPECT_EQ(f.Seek(1800000, FILE_BEGIN), 1800000);
    ASSERT_TRUE(f.CacheRead(b, 16, &got));
    EXPECT_EQ(got, 16);
    EXPECT_EQ(std::memcmp(b, data.data() + 1800000, 16), 0);
    f.StreamOff();
    EXPECT_FALSE(aFileIoGetStreamState().threadRunning);
    f.Close();
}

TEST_F(aFileIoStream, ViewsAreContiguousAcrossTheRingEndAndOversizedRequestsFail) {
    const size_t size = 1048576 + 200000;
    const Bytes data = Pattern(size);
    WriteBytes("seq.bin", data);
    aFileIo f;
    ASSERT_TRUE(f.Open("seq.bin", GENERIC_READ));
    f.StreamOn();
    ASSERT_TRUE(f.IsStreaming());
    // Walk to just below the ring's end, then view across it.
    int64_t at = 0;
    while (at + 0x20000 < 0x100000 - 1000) {
        ASSERT_NE(f.StreamView(0x20000, 16), nullptr);
        at += 0x20000;
    }
    int advance = int(0x100000 - 1000 - at);
    ASSERT_NE(f.StreamView(advance, 16), nullptr);
    uint8_t* view = f.StreamView(5000, 0x10000);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::memcmp(view, data.data() + 0x100000 - 1000, 0x10000), 0);
    EXPECT_EQ(f.Tell(), 0x100000 - 1000 + 5000);

    uint8_t small[8];
    std::vector<uint8_t> huge(size_t(aFileIo::kStreamMaxRequest) + 1);
    EXPECT_FALSE(f.CacheRead(huge.data(), int(huge.size()), nullptr));
    EXPECT_EQ(f.StreamView(0, aFileIo::kStreamMaxView + 1), nullptr);
    EXPECT_EQ(f.StreamView(aFileIo::kStreamMaxRequest + 1, 16), nullptr);
    EXPECT_EQ(f.Tell(), 0x100000 - 1000 + 5000);  // refused requests move nothing
    ASSERT_TRUE(f.CacheRead(small, 8, nullptr));
    EXPECT_EQ(std::memcmp(small, data.data() + 0x100000 + 4000, 8), 0);
    f.Close();  // streaming goes on until StreamOff or destruction
}

}  // namespace

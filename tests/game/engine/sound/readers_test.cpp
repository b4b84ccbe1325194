// The sound-file readers: RIFF WAVE chunk cases, the ".was" and ".wac" decoders against files
// written by the test encoder, the compressed reader's piece handling, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/engine/base/aErr.h"
#include "game/engine/sound/aSecComSou.h"
#include "game/engine/sound/noiceWave.h"
#include "sound_fixtures.h"

using namespace soundtest;

namespace {

// Sample i is start + i * step, cut to 16 bits: Ramp(501, 7, -300) runs from -300 and -293 up to
// 3200. A ramp that leaves the 16-bit range wraps round.
std::vector<int16_t> Ramp(size_t n, int step, int start = 0) {
    std::vector<int16_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = int16_t(start + int(i) * step);
    return v;
}

// Reads a file through a reader until it runs short; the format seen at open.
struct ReadAll {
    // Both codes start at -1 because 0 means success; a Rewind that was not reached must not look
    // like one that worked.
    int open = -1, rewind = -1;
    WAVEFORMATEX format{};
    Bytes data;
};
ReadAll ReadThrough(aSoundReader& r, const std::string& path, unsigned piece = 1000) {
    ReadAll out;
    WAVEFORMATEX* f = nullptr;
    out.open = r.Open(path.c_str(), &f);
    if (out.open != 0) return out;
    out.format = *f;
    out.rewind = r.Rewind();
    Bytes buf(piece);
    // The short count ends the loop, not the result of Read, so data that fills whole pieces needs
    // one more read that gives 0. The guard bounds the loop if a reader keeps returning full
    // pieces.
    for (int guard = 0; guard < 100000; ++guard) {
        unsigned count = 0;
        r.Read(piece, buf.data(), &count);
        out.data.insert(out.data.end(), buf.begin(), buf.begin() + count);
        if (count < piece) break;
    }
    r.Close(&f);
    EXPECT_EQ(f, nullptr);
    return out;
}

TEST(WaveReader, FindsChunksWhereverTheyStand) {
    GameFolder game;
    const std::vector<int16_t> s = Ramp(501, 7, -300);
    const Bytes fmt = Chunk("fmt ", FmtBody(1, 1, 22050, 16)), data = Chunk("data", Pcm16(s));
    // A RIFF chunk with an odd body is followed by a pad byte, so after the 3 bytes of LIST the
    // search must step over a fourth to meet the next chunk.
    const Bytes odd = Chunk("LIST", Bytes{1, 2, 3}), fact = Chunk("fact", Bytes{4, 0, 0, 0});
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;
    } cases[] = {
        {"plain", {fmt, data}},
        {"list and fact first", {odd, fmt, fact, data}},
        {"data before fmt", {data, odd, fmt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aSoundReaderWave reader;
        ReadAll r = ReadThrough(reader, game.Write("a.wav", Riff(c.chunks)), 333);
        ASSERT_EQ(r.open, 0);
        EXPECT_EQ(r.rewind, 0);
        EXPECT_EQ(r.format.nSamplesPerSec, 22050u);
        EXPECT_EQ(r.format.nBlockAlign, 2);
        // The 16-byte PCM format has no field for the count of extra bytes, so the reader has to
        // supply the 0.
        EXPECT_EQ(r.format.cbSize, 0);
        EXPECT_EQ(Words(r.data.data(), r.data.size()), s);
    }
}

TEST(WaveReader, LoadsTheWholeDataChunk) {
    GameFolder game;
    const std::vector<int16_t> s = Ramp(1000, 3);
    const std::string path = game.Write("w.wav", Riff({Chunk("LIST", Bytes(9, 1)), Chunk("fmt ", FmtBody(1, 2, 11025, 16)),
                                                       Chunk("data", Pcm16(s))}));
    unsigned size = 0;
    WAVEFORMATEX* format = nullptr;
    uint8_t* data = nullptr;
    ASSERT_EQ(NoiceWaveLoad(path.c_str(), &size, nullptr, &format, &data), 0);
    EXPECT_EQ(size, 2000u);
    EXPECT_EQ(format->nChannels, 2);
    EXPECT_EQ(Words(data, size), s);
    // The caller owns both results: the samples are an array for delete[], the format goes back
    // through NoiceWaveFreeFormat.
    delete[] data;
    NoiceWaveFreeFormat(&format);
}

TEST(WaveReader, NonPcmFormatKeepsItsExtraBytes) {
    GameFolder game;
    Bytes fmt = FmtBody(2, 1, 22050, 4);
    // Here the format carries a 16-bit count and then that many extra bytes, which makes 16 + 2 +
    // 4 = 22 in the chunk.
    Put16(fmt, 4), Put32(fmt, 0x06070809);
    aSoundReaderWave reader;
    WAVEFORMATEX* f = nullptr;
    ASSERT_EQ(reader.Open(game.Write("adpcm.wav", Riff({Chunk("fmt ", fmt), Chunk("data", Bytes(8))})).c_str(), &f), 0);
    EXPECT_EQ(f->wFormatTag, 2);
    ASSERT_EQ(f->cbSize, 4);
    // WAVEFORMATEX is packed to 18 bytes, so the extra bytes start there; 0x06070809 was written
    // low byte first.
    EXPECT_EQ(0, std::memcmp(reinterpret_cast<uint8_t*>(f) + 18, "\x09\x08\x07\x06", 4));
    reader.Close(&f);
}

// Open depends on the RIFF and WAVE marks and on the format; a missing or overlong data chunk does
// not stop it. NoiceWaveLoad needs the samples too, so it refuses every case in the table and
// leaves null pointers and a size of 0.
TEST(WaveReader, DamagedFilesAreRefusedNamingTheFile) {
    GameFolder game;
    const Bytes data = Chunk("data", Pcm16(Ramp(100, 1)));
    Bytes fmt14 = FmtBody(1, 1, 22050, 16);
    fmt14.resize(14);
    const Bytes shortFmt = Chunk("fmt ", fmt14);
    Bytes truncated = Wave16(1, 22050, Ramp(100, 1));
    truncated.resize(30);  // ends inside the format
    Bytes tooLong = Wave16(1, 22050, Ramp(100, 1));
    tooLong.resize(tooLong.size() - 50);  // the data chunk declares more than the file holds
    // A 44-byte file whose data chunk declares 2.9 GB: refused before anything is allocated.
    Bytes huge = Riff({Chunk("fmt ", FmtBody(1, 1, 22050, 16)), Chunk("data", {})});
    // With an empty body the file ends in the size field of the data chunk. Low byte first, 00 00
    // D0 AC is 0xACD00000 or 2899312640, which would be negative in a signed 32-bit integer.
    huge[huge.size() - 4] = 0x00, huge[huge.size() - 3] = 0x00, huge[huge.size() - 2] = 0xD0, huge[huge.size() - 1] = 0xAC;
    struct Case {
        const char* name;
        Bytes file;
        bool opens;
    } cases[] = {
        {"empty file", {}, false},
        {"not RIFF", Bytes(64, 'x'), false},
        {"RIFF but not WAVE", Riff({Chunk("fmt ", FmtBody(1, 1, 22050, 16)), data}, "AVI "), false},
        {"fmt of 14 bytes", Riff({shortFmt, data}), false},
        {"no fmt chunk", Riff({data}), false},
        {"ends inside fmt", truncated, false},
        {"no data chunk", Riff({Chunk("fmt ", FmtBody(1, 1, 22050, 16))}), true},
        {"data cut short", tooLong, true},
        {"data of 2.9 GB in 44 bytes", huge, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = game.Write("bad.wav", c.file);
        aSoundReaderWave reader;
        WAVEFORMATEX* f = nullptr;
        EXPECT_EQ(reader.Open(path.c_str(), &f) == 0, c.opens);
        if (!c.opens) {
            EXPECT_EQ(f, nullptr);
            EXPECT_NE(std::string(aErr::LastText()).find("bad.wav"), std::string::npos) << aErr::LastText();
        }
        reader.Close(&f);
        unsigned size = 7;
        WAVEFORMATEX* format = nullptr;
        uint8_t* bytes = nullptr;
        EXPECT_NE(NoiceWaveLoad(path.c_str(), &size, nullptr, &format, &bytes), 0);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(format, nullptr);
        EXPECT_EQ(bytes, nullptr);
        EXPECT_NE(std::string(aErr::LastText()).find("bad.wav"), std::string::npos) << aErr::LastText();
    }
}

// The header still declares 2000 bytes while 1000 are left. The first read takes 600; the second
// wants 600 where 400 remain, so it fails and reports 0 bytes, not the 400.
TEST(WaveReader, ReadPastTheFileEndStopsWhereThatReadBegan) {
    GameFolder game;
    Bytes file = Wave16(1, 22050, Ramp(1000, 1));
    file.resize(file.size() - 1000);  // 500 of the 1000 samples remain
    aSoundReaderWave reader;
    WAVEFORMATEX* f = nullptr;
    ASSERT_EQ(reader.Open(game.Write("cut.wav", file).c_str(), &f), 0);
    ASSERT_EQ(reader.Rewind(), 0);
    Bytes buf(600);
    unsigned count = 0;
    EXPECT_EQ(reader.Read(600, buf.data(), &count), 0);
    EXPECT_EQ(count, 600u);
    EXPECT_NE(reader.Read(600, buf.data(), &count), 0);
    EXPECT_EQ(count, 0u);
    reader.Close(&f);
}

// ---- ".was" ----

aSecComPiece Take(aSecComSou& d, int n) { return d.Decompress(n); }

// Takes over the piece and frees its buffer, so a piece may be passed here once. Null data gives
// an empty vector without a look at the length, which is -1 after an error.
std::vector<int16_t> PieceWords(aSecComPiece p) {
    std::vector<int16_t> w = p.data ? Words(p.data, size_t(p.length)) : std::vector<int16_t>{};
    delete[] p.data;
    return w;
}

// A literal carries the top 12 bits of a sample: 0x800 becomes 0x8000 or -32768, 0xFFF becomes
// 0xFFF0 or -16. Rep gives the previous word again and Hit(n) the word in cache entry n. In the
// last case Hit(0) gives 32, as the second literal has replaced the first; 3 then lands in entry
// 1, and both entries can be hit.
TEST(StereoDecoder, TokensGiveTheirWords) {
    GameFolder game;
    struct Case {
        const char* name;
        std::vector<WasToken> tokens;
        std::vector<int16_t> words;
    } cases[] = {
        {"literal extremes", {Lit(0x800), Lit(0x7FF), Lit(0xFFF), Lit(0)}, {-32768, 32752, -16, 0}},
        {"cache hit on a fresh cache", {Hit(0), Hit(5)}, {0, 0}},
        {"literal then repeats", {Lit(0x123), Rep(), Rep(), Rep()}, {0x1230, 0x1230, 0x1230, 0x1230}},
        // Two literals go to entry 0; a hit on it moves the victim to entry 1.
        {"victim moves on a hit", {Lit(1), Lit(2), Hit(0), Lit(3), Hit(1), Hit(0), Rep()}, {16, 32, 32, 48, 48, 32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t d = uint32_t(c.words.size() * 2);
        aSecComSouStereo dec;
        ASSERT_TRUE(dec.Init(game.Write("t.was", WasFile(2, 22050, {{WasBlockBits(c.tokens), d}})).c_str()));
        aSecComPiece p = Take(dec, int(d));
        EXPECT_EQ(p.last, 1);
        EXPECT_EQ(PieceWords(p), c.words);
    }
}

TEST(StereoDecoder, PiecesSpanBlocksThroughTheLeftoverStore) {
    GameFolder game;
    // Two blocks of D = 4096 bytes (2048 words), samples multiples of 16.
    std::vector<int16_t> all;
    std::vector<WasBlock> blocks;
    for (int b = 0; b < 2; ++b) {
        std::vector<int16_t> s(2048);
        // Groups of seven samples alternate between zeros, which repeat, and values from -32768 to
        // 32752 in multiples of 16, so the 12-bit literals lose nothing.
        for (int i = 0; i < 2048; ++i) s[i] = int16_t(((i * 37 + b * 1000) % 4096 - 2048) * 16 * ((i / 7) % 2 ? 1 : 0));
        blocks.push_back({WasBlockBits(WasEncode(s)), 4096});
        all.insert(all.end(), s.begin(), s.end());
    }
    aSecComSouStereo dec;
    ASSERT_TRUE(dec.Init(game.Write("s.was", WasFile(2, 22050, blocks)).c_str()));
    std::vector<int16_t> got;
    const int expectLengths[] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 192};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        aSecComPiece p = Take(dec, 1000);
        EXPECT_EQ(p.length, expectLengths[i]);
        if (i == 4) {
            // Four pieces leave 96 bytes of block 0. The fifth takes them and 904 of block 1, and
            // the other 4096 - 904 = 3192 wait in the store.
            EXPECT_EQ(dec.res->Count(), 3192);
        }
        EXPECT_EQ(p.last, i == 8 ? 1 : 0);
        std::vector<int16_t> w = PieceWords(p);
        got.insert(got.end(), w.begin(), w.end());
    }
    EXPECT_EQ(got, all);
    aSecComPiece end = Take(dec, 1000);
    EXPECT_EQ(end.data, nullptr);
    EXPECT_EQ(end.length, 0);
    // Back to block 0.
    ASSERT_TRUE(dec.Rewind());
    EXPECT_EQ(PieceWords(Take(dec, 4096)), std::vector<int16_t>(all.begin(), all.begin() + 2048));
}

TEST(StereoDecoder, DamagedFilesAreRefusedNamingTheFile) {
    GameFolder game;
    const WasBlock ok{WasBlockBits({Lit(1), Rep()}), 4};
    Bytes headerCut = WasFile(2, 22050, {ok});
    headerCut.resize(40);
    // 200 literals of at least 12 bits fill 300 bytes or more, so taking off 100 cuts the second
    // block and leaves the first whole.
    Bytes cut = WasFile(2, 22050, {ok, {WasBlockBits(std::vector<WasToken>(200, Lit(5))), 400}});
    cut.resize(cut.size() - 100);
    // The flag inits tells where the damage shows: in the header, so that Init fails, or in the
    // blocks, so that Decompress fails later. At 100 Hz a second of 16-bit stereo is 400 bytes, so
    // a block declaring 4000 is refused.
    struct Case {
        const char* name;
        Bytes file;
        bool inits;
    } cases[] = {
        {"empty", {}, false},
        {"header cut short", headerCut, false},
        {"decoded size below 44", WasFile(2, 22050, {ok}, -1, 10), false},
        {"8-bit header", WasFile(2, 22050, {ok}, -1, -1, 8), false},
        {"rate 0", WasFile(2, 0, {ok}), false},
        {"block larger than a second", WasFile(2, 100, {{WasBlockBits({Lit(1)}), 4000}}), true},
        {"block cut short", cut, true},
        {"block count beyond the file", WasFile(2, 22050, {ok}, 5, 1000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        aSecComSouStereo dec;
        const bool inits = dec.Init(game.Write("bad.was", c.file).c_str());
        EXPECT_EQ(inits, c.inits);
        if (inits) {
            aSecComPiece p{};
            // Frees the pieces that still decode and stops at null data. The length of that last
            // piece tells an error, -1, from a normal end, 0.
            for (int i = 0; i < 10 && (p = dec.Decompress(500)).data; ++i) delete[] p.data;
            EXPECT_EQ(p.length, -1);
        }
        EXPECT_NE(std::string(aErr::LastText()).find("bad.was"), std::string::npos) << aErr::LastText();
    }
}

// ---- ".wac" ----

// The pieces of 1000 bytes up to the one with the last flag.
std::vector<int16_t> DecodeAll(aSecComSou& dec) {
    std::vector<int16_t> got;
    for (int guard = 0; guard < 1000; ++guard) {
        aSecComPiece p = dec.Decompress(1000);
        // Worked out before PieceWords frees the buffer, as p.data is not to be looked at
        // afterwards.
        const bool last = p.last || !p.data;
        std::vector<int16_t> w = PieceWords(p);
        got.insert(got.end(), w.begin(), w.end());
        if (last) break;
    }
    return got;
}

TEST(MonoDecoder, RoundTripsEncodedSamples) {
    GameFolder game;
    std::vector<int16_t> s(1000);
    // Values are multiples of 64, the step of a delta, and stay within 96 steps of zero, so no
    // jump exceeds 192 of the 511 steps a field can hold. 1000 samples are three blocks of 256 and
    // one of 232, and the result must end there without padding.
    for (int i = 0; i < 1000; ++i) s[i] = int16_t(((i % 97) - 48) * 64 * ((i / 50) % 3));
    aSecComSouMono dec;
    ASSERT_TRUE(dec.Init(game.Write("m.wac", WacFile(s)).c_str()));
    EXPECT_EQ(dec.GetSampleRate(), 22050u);
    const std::vector<int16_t> got = DecodeAll(dec);
    EXPECT_EQ(got, s);
}

// A field has a sign bit of 512 and a 9-bit size in steps of 64: 513 is -64, 1023 is -511 * 64 =
// -32704. The sum wraps in 16 bits, 32704 + 64 giving -32768. A repeat adds the last delta again:
// 128, 256, 384.
TEST(MonoDecoder, DeltaFieldsAndWrapping) {
    GameFolder game;
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint32_t>> tokens;  // (1 bit repeat) or (0, field)
        std::vector<int16_t> first;
    } cases[] = {
        {"v 1", {{0, 1}}, {64}},
        {"v 511", {{0, 511}}, {32704}},
        {"v 512 is minus zero", {{0, 512}}, {0}},
        {"v 513", {{0, 513}}, {-64}},
        {"v 1023", {{0, 1023}}, {-32704}},
        {"wrap", {{0, 511}, {0, 1}}, {32704, -32768}},
        {"repeat continues the delta", {{0, 2}, {1, 0}, {1, 0}}, {128, 256, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitWriter w;
        // The skipped bits are not zero, so a decoder that took them for tokens would give wrong
        // samples.
        w.Put(5, 3);  // skipped
        for (auto [kind, v] : c.tokens) kind ? w.Put(1, 1) : (w.Put(0, 1), w.Put(v, 10));
        const size_t given = c.tokens.size();
        // The rest is filled with zero deltas, not repeats, which would go on adding the last
        // delta. The final sample of the block thus equals the last one given.
        for (size_t i = given; i < 256; ++i) w.Put(0, 1), w.Put(512, 10);  // delta 0 from here
        Bytes f;
        // The count field is one more than the blocks it lets through, so 2 stands for this single
        // block; the size takes in the 44-byte wave header.
        Put32(f, 2), Put32(f, 512 + 44);
        Bytes h = WaveHeader(1, 22050, 512);
        f.insert(f.end(), h.begin(), h.end());
        Put16(f, uint32_t(w.bytes.size()));
        f.insert(f.end(), w.bytes.begin(), w.bytes.end());
        aSecComSouMono dec;
        ASSERT_TRUE(dec.Init(game.Write("d.wac", f).c_str()));
        std::vector<int16_t> got = PieceWords(dec.Decompress(512));
        ASSERT_EQ(got.size(), 256u);
        EXPECT_EQ(std::vector<int16_t>(got.begin(), got.begin() + long(c.first.size())), c.first);
        EXPECT_EQ(got.back(), c.first.back());
    }
}

// A count of n lets n - 1 blocks through, but at least one: 3 gives two blocks of 256 words, 1
// gives one, and 4 gives the three.
TEST(MonoDecoder, BlockCountLimitsTheBlocksDecoded) {
    GameFolder game;
    const std::vector<int16_t> s = Ramp(768, 64, -19968);  // three blocks
    struct Case {
        int64_t count;
        size_t words;
    } cases[] = {{3, 512}, {1, 256}, {4, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        aSecComSouMono dec;
        ASSERT_TRUE(dec.Init(game.Write("n.wac", WacFile(s, c.count)).c_str()));
        const std::vector<int16_t> got = DecodeAll(dec);
        ASSERT_EQ(got.size(), c.words);
        EXPECT_EQ(got, std::vector<int16_t>(s.begin(), s.begin() + long(c.words)));
    }
}

// ---- the compressed reader ----

TEST(CompressedReader, DropsTheLast88BytesAndRewinds) {
    GameFolder game;
    // The ramp reaches 32768 at sample 980 and wraps there. As 1024 - 44 = 980, the wrapped
    // samples are just the ones the reader drops.
    const std::vector<int16_t> mono = Ramp(1024, 64, -29952);
    std::vector<int16_t> stereo(3000);
    for (int i = 0; i < 3000; ++i) stereo[i] = int16_t((i % 50) * 16);
    struct Case {
        int code;
        std::string file;
        std::vector<int16_t> samples;
        uint16_t channels;
    } cases[] = {
        {1, game.Write("r.wac", WacFile(mono)), mono, 1},
        {2, game.Write("r.was", WasFile(2, 22050, {{WasBlockBits(WasEncode(stereo)), 6000}})), stereo, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        aSoundReaderSecCom reader(c.code);
        ReadAll r = ReadThrough(reader, c.file, 700);
        ASSERT_EQ(r.open, 0);
        EXPECT_EQ(r.format.nChannels, c.channels);
        EXPECT_EQ(r.format.nBlockAlign, 2 * c.channels);
        EXPECT_EQ(Words(r.data.data(), r.data.size()),
                  std::vector<int16_t>(c.samples.begin(), c.samples.end() - 44));
    }
    // A last piece shorter than 88 bytes reports nothing rather than a negative count.
    aSoundReaderSecCom reader(2);
    WAVEFORMATEX* f = nullptr;
    ASSERT_EQ(reader.Open(game.Write("tiny.was", WasFile(2, 22050, {{WasBlockBits({Lit(1), Rep(), Rep()}), 6}})).c_str(), &f), 0);
    Bytes buf(100, 0xEE);
    // 6 decoded bytes less 88 would be negative, and huge in an unsigned count; starting at 99
    // shows that the 0 is really written.
    unsigned count = 99;
    EXPECT_EQ(reader.Read(100, buf.data(), &count), 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(reader.Open(game.Path("missing.was").c_str(), &f), -100);
}

}  // namespace

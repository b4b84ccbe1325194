// Streamed playback against the software mixer driven by hand: a streamed file plays exactly as
// the same sound loaded whole into a static buffer; looping, stopping while playing, many
// streams at once, the buffer geometry, and files the stream refuses. Also the ".mp3" reader
// over a file made with the system's MPEG encoder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "game/engine/sound/aSecComSou.h"
#include "game/engine/sound/noiceStream.h"
#include "game/engine/sound/noiceWave.h"
#include "game/engine/sound/noicempx.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"
#include "platform/testing.h"
#include "sound_fixtures.h"

using namespace soundtest;
namespace pt = platform::testing;

namespace {

// Each stream is compared sample by sample with a reference mix. The mixer advances only when a
// test asks for frames, while the stream's worker refills its buffer on a thread of its own, so
// MixStream waits for the worker after each quarter of the buffer. MixStatic then plays the
// expected samples from one plain buffer on the same device, and FirstDifference compares the two
// mixes. Both go through the same output, so a stream has to be silent or closed before the
// reference is mixed. The ".mp3" reader is also read directly, without a device.
constexpr DWORD kRate = 22050;

// The first sample at which two mixes differ, or -1.
long FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    // Mixes of unequal length count as different at the end of the shorter one, even if an earlier
    // sample differs too.
    if (a.size() != b.size()) return long(std::min(a.size(), b.size()));
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return long(i);
    return -1;
}

std::vector<int16_t> Noise(size_t n, uint32_t seed) {
    std::vector<int16_t> v(n);
    for (size_t i = 0; i < n; ++i) {
        // The unsigned arithmetic wraps at 32 bits, so a seed gives the same samples on each call;
        // tests rely on this when they build the file and the expected sound from two separate
        // calls.
        seed = seed * 1664525u + 1013904223u;
        v[i] = int16_t(seed >> 16);
    }
    return v;
}

class StreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::UseManualAudio(true, kRate);
        // The manual output is switched on first, so that the device is created over it.
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    }
    void TearDown() override {
        // Streams are locals of the test bodies and have closed by now, so their buffers are gone
        // before the device is released. The pointer is null if SetUp could not create it.
        if (device) device->Release();
        pt::UseManualAudio(false);
    }

    // A stream with its exit event, as a streamed sound owns it.
    struct Stream {
        // An auto-reset event, not signalled at first: one successful wait uses the signal up.
        Stream() { s.exitEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr); }
        ~Stream() {
            // The stream closes before its event handle does, because Close still needs the event
            // to learn that the worker has ended.
            s.Close();
            CloseHandle(s.exitEvent);
        }
        CNoiceStream s;
    };

    static bool Playing(IDirectSoundBuffer* b) {
        DWORD status = 0;
        return b && b->GetStatus(&status) == DS_OK && (status & DSBSTATUS_PLAYING);
    }

    // Mixes `steps` quarters, letting the worker refill after each before mixing on.
    static std::vector<int16_t> MixStream(CNoiceStream& s, size_t steps) {
        // Frames in a quarter: with a quarter of 1000 bytes and 2 bytes a frame, 500.
        const size_t frames = s.quarter / s.format->nBlockAlign;
        std::vector<int16_t> out;
        for (size_t k = 1; k <= steps; ++k) {
            std::vector<int16_t> part;
            pt::MixAudio(frames, &part);
            out.insert(out.end(), part.begin(), part.end());
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Mixing on before the refill would play old data and make the result depend on thread
            // timing. The wait also ends when the buffer stops, since no refill follows then, and
            // after five seconds, so that a stuck worker shows as a failed comparison and not as a
            // hang.
            while (s.refills < k && Playing(s.buffer) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return out;
    }

    // The same sound from one static buffer.
    std::vector<int16_t> MixStatic(const WAVEFORMATEX& format, const Bytes& pcm, bool loop, size_t frames) {
        DSBUFFERDESC desc{};
        desc.dwSize = DSBUFFERDESC_SIZE;
        desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
        desc.dwBufferBytes = DWORD(pcm.size());
        WAVEFORMATEX f = format;
        desc.lpwfxFormat = &f;
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(device->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
        void *p1, *p2;
        DWORD n1, n2;
        // A lock of the whole buffer from offset 0 does not wrap, so the first part covers
        // everything and the second stays empty.
        EXPECT_EQ(b->Lock(0, DWORD(pcm.size()), &p1, &n1, &p2, &n2, 0), DS_OK);
        std::memcpy(p1, pcm.data(), n1);
        b->Unlock(p1, n1, p2, n2);
        b->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
        std::vector<int16_t> out;
        pt::MixAudio(frames, &out);
        b->Release();
        return out;
    }

    static WAVEFORMATEX Mono16() {
        WAVEFORMATEX f{};
        f.wFormatTag = 1, f.nChannels = 1, f.nSamplesPerSec = kRate, f.wBitsPerSample = 16, f.nBlockAlign = 2;
        f.nAvgBytesPerSec = kRate * 2;
        return f;
    }

    IDirectSound* device = nullptr;
};

TEST_F(StreamTest, StreamedFilesPlayAsTheirWholeSound) {
    GameFolder game;
    const std::vector<int16_t> wav = Noise(5500, 1);
    std::vector<int16_t> wac(2560);
    // The encoder works in steps of 64, so the samples are multiples of 64. A rise of 64 * 9 is
    // coded as 9 and the drop from 19 to -20 as -351; both fit its 10-bit field.
    for (size_t i = 0; i < wac.size(); ++i) wac[i] = int16_t(((int(i) % 40) - 20) * 64 * 9);
    struct Case {
        const char* name;
        int code;
        std::string path;
        std::vector<int16_t> heard;  // what the sound is expected to sound like
    } cases[] = {
        {"wave longer than the buffer", kSoundWave, game.Write("long.wav", Wave16(1, kRate, wav)), wav},
        {"wave shorter than a quarter", kSoundWave, game.Write("short.wav", Wave16(1, kRate, Noise(300, 2))), Noise(300, 2)},
        {"mono compressed", kSoundWac, game.Write("m.wac", WacFile(wac)),
         std::vector<int16_t>(wac.begin(), wac.end() - 44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream st;
        // A negative size is the buffer length in bytes: -4000 gives four quarters of 1000.
        st.s.Open(device, c.path.c_str(), -4000, 0, c.code);
        ASSERT_TRUE(st.s.IsOpen());
        EXPECT_EQ(st.s.quarter, 1000u);
        st.s.Start();
        // 20 quarters are 10000 frames, well past the longest sound of 5500, so the silence after
        // the end is compared as well.
        const std::vector<int16_t> streamed = MixStream(st.s, 20);
        EXPECT_FALSE(Playing(st.s.buffer)) << "a sound that ran out stops its buffer";
        const std::vector<int16_t> whole = MixStatic(Mono16(), Pcm16(c.heard), false, 20 * 500);
        EXPECT_EQ(FirstDifference(streamed, whole), -1);
        // Two silent mixes would also be equal; this makes sure that something was heard.
        EXPECT_NE(std::count(streamed.begin(), streamed.end(), 0), long(streamed.size()));
        st.s.Close();
        EXPECT_FALSE(st.s.IsOpen());
        EXPECT_EQ(st.s.reader, nullptr);
    }
}

TEST_F(StreamTest, LoopingStreamRepeatsWithoutAGap) {
    GameFolder game;
    struct Case {
        const char* name;
        size_t frames;
    } cases[] = {{"shorter than a quarter", 300}, {"longer than the buffer", 2700}};
    // 300 frames are 600 bytes, so one quarter of 1000 bytes already holds the end of the sound
    // and its new beginning. 2700 frames are 5400 bytes, more than the buffer of 4000, and the
    // 8000 mixed frames cross that seam twice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int16_t> s = Noise(c.frames, 7);
        Stream st;
        st.s.Open(device, game.Write("loop.wav", Wave16(1, kRate, s)).c_str(), -4000, 1, kSoundWave);
        ASSERT_TRUE(st.s.IsOpen());
        st.s.Start();
        const std::vector<int16_t> streamed = MixStream(st.s, 16);
        EXPECT_TRUE(Playing(st.s.buffer));
        EXPECT_EQ(st.s.finished, 0);
        // The loop is still playing and would be mixed into the reference if it were not closed
        // here.
        st.s.Close();
        EXPECT_EQ(FirstDifference(streamed, MixStatic(Mono16(), Pcm16(s), true, 16 * 500)), -1);
    }
}

TEST_F(StreamTest, EightBitSilenceIsMidScale) {
    GameFolder game;
    Bytes pcm(150, 0x10);
    const std::string path = game.Write("b.wav", Riff({Chunk("fmt ", FmtBody(1, 1, kRate, 8)), Chunk("data", pcm)}));
    Stream st;
    st.s.Open(device, path.c_str(), -4000, 0, kSoundWave);
    ASSERT_TRUE(st.s.IsOpen());
    // The 150 bytes fit into the first quarter, so Open itself already meets the end of the data.
    EXPECT_EQ(st.s.endOfData, 1);
    void *p1, *p2;
    DWORD n1, n2;
    ASSERT_EQ(st.s.buffer->Lock(0, st.s.bufferSize, &p1, &n1, &p2, &n2, 0), DS_OK);
    const uint8_t* b = static_cast<uint8_t*>(p1);
    // Byte 149 is the last sample. From byte 150 to the end of the buffer stands 0x80, the silence
    // of unsigned 8-bit samples; zeros there would be heard as full negative level.
    EXPECT_EQ(b[149], 0x10);
    EXPECT_EQ(b[150], 0x80);
    EXPECT_EQ(b[n1 - 1], 0x80);
    st.s.buffer->Unlock(p1, n1, p2, n2);
}

TEST_F(StreamTest, BufferGeometry) {
    GameFolder game;
    const std::string stereo = game.Write("st.wav", Wave16(2, 22050, Noise(40000, 3)));
    // A positive size is in seconds: 2 * 22050 * 4 bytes = 176400. A negative one is divided by
    // four and the quarter rounded up to whole 4-byte frames: 10002 / 4 gives 2500, which fits,
    // while 10010 / 4 gives 2502 and becomes 2504.
    struct Case {
        int chunk;
        uint32_t quarter, buffer;
    } cases[] = {{2, 44100, 176400}, {-10000, 2500, 10000}, {-10002, 2500, 10000}, {-10010, 2504, 10016}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        Stream st;
        st.s.Open(device, stereo.c_str(), c.chunk, 0, kSoundWave);
        ASSERT_TRUE(st.s.IsOpen());
        EXPECT_EQ(st.s.quarter, c.quarter);
        EXPECT_EQ(st.s.bufferSize, c.buffer);
    }
}

TEST_F(StreamTest, RefusedFilesLeaveTheStreamClosed) {
    GameFolder game;
    Bytes adpcm = FmtBody(2, 1, kRate, 4);
    Put16(adpcm, 0);
    struct Case {
        const char* name;
        int code;
        std::string path;
        int prepare;
    } cases[] = {
        {"missing file", kSoundWave, game.Path("none.wav"), kStreamReaderOpenFailed},
        {"not PCM", kSoundWave, game.Write("a.wav", Riff({Chunk("fmt ", adpcm), Chunk("data", Bytes(100))})), kStreamNotPcm},
        {"no data chunk", kSoundWave, game.Write("n.wav", Riff({Chunk("fmt ", FmtBody(1, 1, kRate, 16))})), kStreamRewindFailed},
        {"damaged compressed", kSoundWas, game.Write("d.was", Bytes(30, 1)), kStreamReaderOpenFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream st;
        // Prepare is called on its own first, because it returns the reason while Open shows only
        // a closed stream. It needs a reader in place, and that one is deleted again before Open
        // makes its own.
        st.s.reader = NoiceCreateReader(c.code);
        EXPECT_EQ(st.s.Prepare(device, c.path.c_str(), -4000), c.prepare);
        delete st.s.reader;
        st.s.reader = nullptr;
        st.s.Open(device, c.path.c_str(), -4000, 0, c.code);
        EXPECT_FALSE(st.s.IsOpen());
        EXPECT_EQ(st.s.reader, nullptr);
        st.s.Start();  // does nothing
        EXPECT_EQ(st.s.playing, 0);
    }
}

TEST_F(StreamTest, StopAndReopenJoinTheWorker) {
    GameFolder game;
    const std::string path = game.Write("s.wav", Wave16(1, kRate, Noise(20000, 5)));
    Stream st;
    st.s.Open(device, path.c_str(), -4000, 1, kSoundWave);
    st.s.Start();
    MixStream(st.s, 3);
    // Open while playing: the old worker ends first, the sound starts again from its beginning.
    st.s.Open(device, path.c_str(), -4000, 0, kSoundWave);
    ASSERT_TRUE(st.s.IsOpen());
    EXPECT_FALSE(st.s.workerRunning);
    st.s.Start();
    MixStream(st.s, 2);
    st.s.StopBuffer();
    st.s.Close();
    EXPECT_FALSE(st.s.IsOpen());
    // A signal left over would satisfy the next wait at once, before the next worker had really
    // ended.
    EXPECT_EQ(WaitForSingleObject(st.s.exitEvent, 0), DWORD(WAIT_TIMEOUT)) << "the exit event was consumed";
    // A stream that was opened but never started closes at once.
    st.s.Open(device, path.c_str(), -4000, 0, kSoundWave);
    st.s.Close();
    EXPECT_FALSE(st.s.IsOpen());
}

TEST_F(StreamTest, ManyStreamsStartAndStop) {
    GameFolder game;
    const std::string wav = game.Write("a.wav", Wave16(1, kRate, Noise(3000, 9)));
    std::vector<int16_t> wac(1024);
    for (size_t i = 0; i < wac.size(); ++i) wac[i] = int16_t((int(i) % 64) * 64);
    const std::string compressed = game.Write("b.wac", WacFile(wac));
    for (int round = 0; round < 10; ++round) {
        std::vector<std::unique_ptr<Stream>> streams;
        for (int i = 0; i < 8; ++i) {
            streams.push_back(std::make_unique<Stream>());
            // Wave and compressed streams alternate, and numbers 0, 3 and 6 loop, so both formats
            // appear with and without looping.
            streams.back()->s.Open(device, i % 2 ? wav.c_str() : compressed.c_str(), -2000, i % 3 == 0,
                                   i % 2 ? kSoundWave : kSoundWac);
            streams.back()->s.Start();
        }
        for (int step = 0; step < 1 + round % 4; ++step) {
            // 250 frames are one quarter of the 2000-byte buffer. Unlike MixStream nothing waits
            // for the refills, so streams get closed at whatever point their workers have reached.
            pt::StepAudio(250);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 0; i < 8; ++i) {
            // 5 and 8 share no factor, so each stream is closed exactly once, in an order that
            // shifts with the round: 0, 5, 2, 7, 4, 1, 6, 3 in round 0. Every second one has its
            // buffer stopped before Close.
            auto& st = streams[size_t((i * 5 + round) % 8)];
            if (i % 2) st->s.StopBuffer();
            st->s.Close();
            EXPECT_FALSE(st->s.IsOpen());
        }
    }
}

// ---- ".mp3" ----

class MpegReader : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "the lame encoder is not installed";
    }
    // A second of a 440 Hz tone at 22050 Hz, encoded to ".mp3".
    std::string MakeMp3(GameFolder& game) {
        std::vector<int16_t> tone(22050);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / 22050));
        const std::string wav = game.Write("tone.wav", Wave16(1, 22050, tone));
        const std::string mp3 = game.Path("tone.mp3");
        const std::string cmd = "lame --quiet -m m -b 64 '" + wav + "' '" + mp3 + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        // The encoder wrote this file, not GameFolder::Write, so the path layer has to be told
        // about it here.
        platform::NotePathChanged(mp3);
        return mp3;
    }
    static Bytes ReadAll(aSoundReader& r, unsigned piece = 4096) {
        Bytes out, buf(piece);
        // The end of the data is a read that delivers 0 bytes. The guard bounds a reader that
        // never gets there: 10000 reads of 4096 bytes are about 41 million bytes.
        for (int guard = 0; guard < 10000; ++guard) {
            unsigned count = 0;
            r.Read(piece, buf.data(), &count);
            out.insert(out.end(), buf.begin(), buf.begin() + count);
            if (count == 0) break;
        }
        return out;
    }
};

TEST_F(MpegReader, DecodesTheToneAndRestartsAtEachRewind) {
    GameFolder game;
    const std::string mp3 = MakeMp3(game);
    aSoundReaderMpx reader;
    WAVEFORMATEX* f = nullptr;
    ASSERT_EQ(reader.Open(mp3.c_str(), &f), 0);
    ASSERT_EQ(f, reader.format);
    EXPECT_EQ(f->wFormatTag, 1);
    EXPECT_EQ(f->nChannels, 1);
    EXPECT_EQ(f->nSamplesPerSec, 22050u);
    EXPECT_EQ(f->wBitsPerSample, 16);
    EXPECT_EQ(f->nBlockAlign, 2);
    EXPECT_EQ(f->nAvgBytesPerSec, 44100u);
    EXPECT_EQ(reader.Size(), 16384u);
    ASSERT_EQ(reader.Rewind(), 0);
    const Bytes first = ReadAll(reader);
    // The encoder adds its delay and pads the last frame: about one second, never much less.
    EXPECT_GE(first.size(), 44100u);
    EXPECT_LE(first.size(), 44100u + 4 * 1152 * 2);
    const std::vector<int16_t> w = Words(first.data(), first.size());
    double energy = 0;
    for (int16_t s : w) energy += double(s) * s;
    // A sine of amplitude 8000 has an effective value of about 5657; the tolerance allows for
    // coding loss and the padding.
    EXPECT_NEAR(std::sqrt(energy / double(w.size())), 8000 / std::sqrt(2.0), 800);
    ASSERT_EQ(reader.Rewind(), 0);
    // Read in other portions after the rewind, the bytes have to be the same: neither the portion
    // size nor anything from the first pass may show.
    EXPECT_TRUE(ReadAll(reader, 1000) == first);
    reader.Close(&f);
    EXPECT_EQ(f, nullptr);
}

TEST_F(MpegReader, EmptyAndMissingFiles) {
    GameFolder game;
    aSoundReaderMpx reader;
    WAVEFORMATEX* f = nullptr;
    // An empty file opens without an error, with a default format of 8-bit mono at 22000 Hz.
    ASSERT_EQ(reader.Open(game.Write("empty.mp3", {}).c_str(), &f), 0);
    EXPECT_EQ(f->nChannels, 1);
    EXPECT_EQ(f->wBitsPerSample, 8);
    EXPECT_EQ(f->nSamplesPerSec, 22000u);
    EXPECT_TRUE(ReadAll(reader).empty());
    // Bytes that are no MPEG audio: the reader delivers little or nothing and never fails hard.
    std::vector<int16_t> junk = Noise(20000, 11);
    const Bytes junkBytes = Pcm16(junk);
    aSoundReaderMpx garbage;
    ASSERT_EQ(garbage.Open(game.Write("junk.mp3", junkBytes).c_str(), &f), 0);
    // The limit of 4 MB lies far below what ReadAll would collect from a reader that never ends,
    // so such a reader fails here.
    EXPECT_LE(ReadAll(garbage).size(), size_t(1) << 22);
    aSoundReaderMpx missing;
    EXPECT_EQ(missing.Open(game.Path("none.mp3").c_str(), &f), 1);
}

TEST_F(StreamTest, StreamedMpegPlaysAsItsDecodedSound) {
    // This test needs the device of StreamTest, so it cannot use the check in MpegReader's SetUp
    // and makes its own.
    if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "the lame encoder is not installed";
    GameFolder game;
    std::vector<int16_t> tone(11025);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(6000 * std::sin(2 * M_PI * 300 * double(i) / 22050));
    const std::string wav = game.Write("t.wav", Wave16(1, 22050, tone));
    const std::string mp3 = game.Path("t.mp3");
    ASSERT_EQ(std::system(("lame --quiet -m m -b 64 '" + wav + "' '" + mp3 + "'").c_str()), 0);
    platform::NotePathChanged(mp3);
    aSoundReaderMpx decoder;
    WAVEFORMATEX* f = nullptr;
    ASSERT_EQ(decoder.Open(mp3.c_str(), &f), 0);
    Bytes pcm, buf(4096);
    for (unsigned count = 1; count;) {
        count = 0;
        decoder.Read(4096, buf.data(), &count);
        pcm.insert(pcm.end(), buf.begin(), buf.begin() + count);
    }
    Stream st;
    st.s.Open(device, mp3.c_str(), -4000, 0, kSoundMp3);
    ASSERT_TRUE(st.s.IsOpen());
    st.s.Start();
    // One step plays 1000 bytes; four more quarters, a whole buffer, take the stream past its end.
    const size_t steps = pcm.size() / 1000 + 4;
    const std::vector<int16_t> streamed = MixStream(st.s, steps);
    st.s.Close();
    EXPECT_EQ(FirstDifference(streamed, MixStatic(Mono16(), pcm, false, steps * 500)), -1);
}

}  // namespace

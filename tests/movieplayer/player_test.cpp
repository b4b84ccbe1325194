// The exported interface: the id table, header queries and settings, frame stepping on an
// injected clock, drawing onto a DirectDraw surface, modal play, damaged movies; and the
// soundtrack streamer on a hand-driven mixer.
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "movie_fixture.h"
#include "movie_writer.h"
#include "movieplayer/VexoraMovie.h"
#include "movieplayer/aGlobalMem.h"
#include "movieplayer/aImage.h"
#include "movieplayer/aMovSound.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"

using namespace moviewriter;

namespace {

// 8 x 4 pixels at 4 pixels per index give an index map of 2 x 4 = 8 entries, so with indices 1 to
// 8 a frame uses each painted codebook entry exactly once.
constexpr int kW = 8, kH = 4;

// A movie of `count` independent frames (each with its own codebook), 8 x 4 pixels, frame rate
// 1500; frame k's letter is letters[k] ('S' when the string is shorter). A 'T' block and a sound
// block of channel 1 stand before the last frame.
struct StepMovie {
    Movie movie;
    // The expected pixels in the order of the frame blocks, so pictures[0] belongs to the frame
    // that the exports number 1. Rows are in decoding order and the fourth byte of each pixel is
    // kept; Shown() turns this into what a surface holds.
    std::vector<std::vector<uint32_t>> pictures;
    explicit StepMovie(int count, const std::string& letters = "", bool extras = true) {
        movie.frames = count;
        movie.rate = 1500;
        movie.version = "2.3";
        movie.author = "Somebody";
        movie.duration = 12;
        movie.isStream = 1;
        movie.channels = 1;
        // The sample rate is stored low byte first: 0x44 and 0xAC make 0xAC44.
        movie.channelRecords[0][0] = 1, movie.channelRecords[0][1] = 16;
        movie.channelRecords[0][2] = 0x44, movie.channelRecords[0][3] = 0xAC;  // 44100
        for (int k = 0; k < count; ++k) {
            auto cb = RandomCodebook(8, uint32_t(100 + k));
            std::vector<uint16_t> map(size_t(kW / 4) * kH);
            // Index 0 would leave the old pixels standing, so the map avoids it: for k = 1 it runs
            // 2, 3, ... 8, 1. Every frame therefore covers the whole picture and can be checked
            // without knowing which frame was shown before it.
            for (size_t i = 0; i < map.size(); ++i) map[i] = uint16_t(1 + (i + k) % 8);
            pictures.push_back(Paint(std::vector<uint32_t>(kW * kH, 0), cb, map, kW, kH, 4));
            // With extras the blocks of a three-frame movie are frame, frame, T, sound, frame. A
            // step ends on the T block but runs through the sound block, so one pass over the
            // movie takes one step more than it has frames. Tests that count steps per frame pass
            // extras = false.
            if (extras && k == count - 1) {
                movie.blocks.push_back(CodebookBlock(cb, 4));
                movie.blocks.push_back(SoundBlock('Z', std::vector<uint8_t>(32, 1)));
            }
            Frame f{kW, kH, 4, 8, 1500, k < int(letters.size()) ? letters[size_t(k)] : 'S', map, cb};
            movie.blocks.push_back(FrameBlock(f));
        }
    }
};

// A DirectDraw object with one system-memory surface of exactly the movie's size. The constructor
// checks with EXPECT because GoogleTest's ASSERT macros return from the function and cannot be
// used in a constructor; the pointers start as null so that the destructor copes with a partial
// set-up.
struct Surfaces {
    IDirectDraw7* dd = nullptr;
    IDirectDrawSurface7* back = nullptr;
    Surfaces() {
        void* out = nullptr;
        EXPECT_EQ(DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr), DD_OK);
        dd = static_cast<IDirectDraw7*>(out);
        DDSURFACEDESC2 d =
            ddraw::surface_desc(kW, kH, ddraw::PixelFormat::X8R8G8B8, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
        EXPECT_EQ(dd->CreateSurface(&d, &back, nullptr), DD_OK);
    }
    ~Surfaces() {
        if (back) back->Release();
        if (dd) dd->Release();
    }
    // The surface's pixels, rows from the top, as 0xRRGGBB.
    std::vector<uint32_t> Read() const {
        DDSURFACEDESC2 d{};
        // DirectDraw structures carry their own size, which must be filled in before the call.
        d.dwSize = sizeof d;
        std::vector<uint32_t> out;
        // A failed lock gives an empty vector, which differs from any expected picture, so the
        // comparison in the test fails instead of reading through an unset pointer.
        if (back->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return out;
        for (DWORD y = 0; y < d.dwHeight; ++y)
            for (DWORD x = 0; x < d.dwWidth; ++x) {
                uint32_t v;
                // Rows are lPitch bytes apart, which may be more than 4 x width, so the address
                // must come from the pitch. The top byte of an X8R8G8B8 pixel is unused and is
                // masked off below.
                std::memcpy(&v, static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch + 4 * x, 4);
                out.push_back(v & 0xFFFFFF);
            }
        back->Unlock(nullptr);
        return out;
    }
};

// What the surface shows of a decoded picture: its first row in memory at the bottom.
std::vector<uint32_t> Shown(const std::vector<uint32_t>& picture) {
    // Row 0 of the result comes from row 3 of the picture, row 1 from row 2, and so on. The mask
    // drops the fourth byte, which is random in these codebooks and has no meaning on the surface.
    std::vector<uint32_t> out(picture.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) out[size_t(y) * kW + x] = picture[size_t(kH - 1 - y) * kW + x] & 0xFFFFFF;
    return out;
}

// Replaces Sleep on the test's own thread by `onSleep`; other threads (the read-ahead of the
// movie file) really sleep.
std::thread::id gTestThread;
// The hook is a plain function pointer, so its lambda can capture nothing; the thread id and the
// callback have to be globals.
void (*gOnSleep)() = nullptr;
void TestThreadSleep(void (*onSleep)()) {
    // Both globals are set before the hook is installed, since another thread may sleep at any
    // moment and would then read them. The hook stays in place until TearDown() of MovieExports
    // removes it.
    gTestThread = std::this_thread::get_id();
    gOnSleep = onSleep;
    platform::testing::SetSleep([](DWORD ms) {
        if (std::this_thread::get_id() == gTestThread)
            gOnSleep();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
}

class MovieExports : public MovieFolder {
protected:
    // The base class runs first, so that movies and the error log land in the fresh folder. The
    // clock is switched to manual before a movie is opened, so due times depend only on
    // AdvanceClock().
    void SetUp() override {
        MovieFolder::SetUp();
        platform::testing::UseManualClock(true, 1000);
    }
    void TearDown() override {
        // Ids outlive a test unless they are closed, and several tests expect the first open to
        // return 1. Closing an id that is not in use only returns -18. This comes before the base
        // class deletes the folder, because open movies may still be reading their files there.
        for (int id = 1; id < 100; ++id) VexoraMovieClose(id);
        platform::testing::SetSleep(nullptr);
        platform::testing::UseManualClock(false);
        MovieFolder::TearDown();
    }
    int Open(const char* name, IDirectDrawSurface7* back = nullptr, IDirectSound* sound = nullptr) {
        return VexoraMovieInit(back, nullptr, sound, nullptr, nullptr, name, 32);
    }
};

}  // namespace

TEST_F(MovieExports, PresentModeTwoWithoutAWindowFillsTheFrontBuffer) {
    Surfaces back;
    Surfaces front;  // same size; the frame is blitted over the whole surface
    StepMovie m(1, "", false);
    WriteFile("m.vxm", Build(m.movie));
    const int id = VexoraMovieInit(back.back, front.back, nullptr, nullptr, nullptr, "m.vxm", 32);
    ASSERT_GT(id, 0);
    VexoraMovieSetSynchroOff(id);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1);
    // Frame 1 has been decoded and drawn by now, but the front surface must still be black. The
    // exact step below then asks for the same frame with mode 2, so the only new effect is the
    // copy to the front.
    EXPECT_EQ(front.Read(), std::vector<uint32_t>(kW * kH, 0)) << "mode 3 leaves presenting to the caller";
    EXPECT_EQ(VexoraMoviePlayExactFrame(id, 1, 0, 0, 2), 1);
    EXPECT_EQ(front.Read(), Shown(m.pictures[0]));
}

TEST_F(MovieExports, IdsRunFromOneTo99AndAreHandedOutLowestFirst) {
    WriteFile("m.vxm", Build(StepMovie(2).movie));
    // A failed open must not use up an id: the loop below still expects to start at 1.
    EXPECT_EQ(Open("missing.vxm"), -4);
    for (int id = 1; id <= 99; ++id) ASSERT_EQ(Open("m.vxm"), id);
    EXPECT_EQ(Open("m.vxm"), -15);
    EXPECT_EQ(VexoraMovieClose(7), 0);
    EXPECT_EQ(VexoraMovieClose(7), -18);
    // 98 other ids are in use, so 7 is the only one that can be handed out.
    EXPECT_EQ(Open("m.vxm"), 7);
    // The values stand just below and just above the valid range and far outside it. The error
    // result depends on the return type: -18 for numbers, also as a float, an empty string for
    // text, a non-null pointer for the buffer and 0 for the flags.
    for (int bad : {0, 100, -1, 1000}) {
        EXPECT_EQ(VexoraMovieClose(bad), -18);
        EXPECT_EQ(VexoraMoviePlayNextFrame(bad, 0, 0, 3), -18);
        EXPECT_EQ(VexoraMovieGetWidth(bad), -18);
        EXPECT_EQ(VexoraMovieGetGlobalFrameRate(bad), -18.0f);
        EXPECT_STREQ(VexoraMovieGetVersion(bad), "");
        EXPECT_NE(VexoraMovieGetBufferPtr(bad), nullptr);
        EXPECT_EQ(VexoraMovieIsStream(bad), 0);
        EXPECT_EQ(VexoraMovieIsBufferChanged(bad), 0);
        EXPECT_EQ(VexoraMovieSetBufferChanged(bad, 1), 0);
    }
}

TEST_F(MovieExports, OpeningFailuresFreeTheirIdAndGiveTheirCodes) {
    StepMovie good(2);
    WriteFile("m.vxm", Build(good.movie));
    std::vector<uint8_t> bad = Build(good.movie);
    bad[27] = 9;  // sound channels
    WriteFile("bad.vxm", bad);
    std::filesystem::create_directory("movies");
    WriteFile("movies/clip.vxm", Build(good.movie));
    EXPECT_EQ(Open("bad.vxm"), -6);
    // The id is 1 although bad.vxm was tried before, so the refused header gave its id back. The
    // folder works with or without a closing backslash, and an empty folder means the current
    // directory.
    EXPECT_EQ(VexoraMovieInit(nullptr, nullptr, nullptr, nullptr, "movies", "clip.vxm", 32), 1);
    EXPECT_EQ(VexoraMovieInit(nullptr, nullptr, nullptr, nullptr, "movies\\", "clip.vxm", 16), 2);
    EXPECT_EQ(VexoraMovieInit(nullptr, nullptr, nullptr, nullptr, "", "m.vxm", 24), 3);
    const std::string longName(300, 'a');
    EXPECT_EQ(Open(longName.c_str()), -4);
    // The rate of -1.0 is what gets refused here; 0.0 is accepted by the plays in the other tests.
    // In the next call it is the 4, where those plays pass 1, that gives -7.
    EXPECT_EQ(VexoraMoviePlay(nullptr, nullptr, nullptr, nullptr, nullptr, "m.vxm", 0, 0, 1, 0, 0, -1, -1.0f, 3, 32,
                              nullptr),
              -3);
    EXPECT_EQ(VexoraMoviePlay(nullptr, nullptr, nullptr, nullptr, nullptr, "m.vxm", 0, 0, 4, 0, 0, -1, 0.0f, 3, 32,
                              nullptr),
              -7);
    // Ids 1 to 3 are still held by the successful opens above, so 4 is the lowest free one.
    EXPECT_EQ(Open("m.vxm"), 4) << "failed plays leave their ids free";
}

TEST_F(MovieExports, HeaderQueriesAndSettings) {
    WriteFile("m.vxm", Build(StepMovie(3).movie));
    const int id = Open("m.vxm");
    ASSERT_GT(id, 0);
    EXPECT_STREQ(VexoraMovieGetVersion(id), "2.3");
    EXPECT_STREQ(VexoraMovieGetAuthor(id), "Somebody");
    // The header holds 12 and the export returns ten times that. The rate goes the other way: 1500
    // in the header is read as 15 frames a second.
    EXPECT_EQ(VexoraMovieGetDuration(id), 120);
    EXPECT_EQ(VexoraMovieGetNumberOfFrames(id), 3);
    EXPECT_EQ(VexoraMovieGetWidth(id), kW);
    EXPECT_EQ(VexoraMovieGetHeight(id), kH);
    EXPECT_EQ(VexoraMovieGetMaxSoundChannel(id), 1);
    EXPECT_EQ(VexoraMovieIsStream(id), 1);
    EXPECT_NEAR(VexoraMovieGetGlobalFrameRate(id), 15.0f, 1e-4);
    EXPECT_EQ(VexoraMovieSetGlobalFrameRate(id, 25), 0);
    EXPECT_FLOAT_EQ(VexoraMovieGetGlobalFrameRate(id), 25.0f);
    // Each of these rates is replaced by 66.66667 ms per frame, that is 15 frames a second, also
    // the rate in this movie's header. NaN is listed because it compares false with everything, so
    // a plain test for "zero or less" would let it through.
    for (float rate : {0.0f, -5.0f, NAN}) {
        VexoraMovieSetGlobalFrameRate(id, rate);
        EXPECT_NEAR(1000.0f / VexoraMovieGetGlobalFrameRate(id), 66.66667f, 1e-4) << rate;
    }
    // Without a sound device sound stays off, and channels are stored as given.
    EXPECT_EQ(VexoraMovieSetSoundOn(id), 0);
    EXPECT_EQ(VexoraMovieSetSoundChannel(id, 2), 0);
    EXPECT_EQ(VexoraMovieGetSoundChannel(id), 2);
    // Channel 2 is kept though the file has only one, but 7 is outside the accepted range and
    // falls back to channel 1.
    EXPECT_EQ(VexoraMovieSetSoundChannel(id, 7), 0);
    EXPECT_EQ(VexoraMovieGetSoundChannel(id), 1);
    // The flag is stored as a number, not reduced to 0 or 1. The call returns 1 for a valid id,
    // whereas a bad id gives 0.
    EXPECT_EQ(VexoraMovieSetBufferChanged(id, 5), 1);
    EXPECT_EQ(VexoraMovieIsBufferChanged(id), 5);
    // A valid id without a picture gives null, while a bad id gives a non-null pointer, so null
    // alone does not tell a caller that the id is wrong.
    EXPECT_EQ(VexoraMovieGetBufferPtr(id), nullptr) << "no frame decoded yet";
    EXPECT_STREQ(VexoraMovieGetErrorString(-19), "Sound channel has wrong value");
    EXPECT_EQ(VexoraMovieWriteString("abc"), 0);
    EXPECT_EQ(LogLines().back(), "Error 0: abc");
}

TEST_F(MovieExports, HeaderTextsStayInsideTheirFieldsAndBuffers) {
    StepMovie m(1);
    std::vector<uint8_t> bytes = Build(m.movie);
    // The version field is the first 8 bytes and the author field bytes 64 to 183. The returned
    // strings must have exactly these lengths, which needs a terminator added outside the field;
    // reading on into the next field would make them longer.
    std::memset(bytes.data(), 'v', 8);         // no terminator in the version field
    std::memset(bytes.data() + 64, 'a', 120);  // nor in the author field
    WriteFile("m.vxm", bytes);
    const int id = Open("m.vxm");
    ASSERT_GT(id, 0);
    EXPECT_EQ(std::string(VexoraMovieGetVersion(id)), std::string(8, 'v'));
    EXPECT_EQ(std::string(VexoraMovieGetAuthor(id)), std::string(120, 'a'));
}

TEST_F(MovieExports, StepsShowDueFramesAndPassLateOnesOverOnTheClock) {
    Surfaces s;
    // Extras are off so that every step meets a frame block. The U in third place is the one frame
    // that has to be decoded even when it is late.
    StepMovie m(5, "SSUSS", false);
    WriteFile("m.vxm", Build(m.movie));
    const int id = Open("m.vxm", s.back);
    ASSERT_GT(id, 0);
    VexoraMovieSetGlobalFrameRate(id, 1.0f);  // one frame a second: frame k due at k x 1000 ms
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1) << "the first timed step shows a frame at once";
    EXPECT_EQ(s.Read(), Shown(m.pictures[0]));
    EXPECT_EQ(VexoraMovieIsBufferChanged(id), 1);
    VexoraMovieSetBufferChanged(id, 0);
    // Frame 2 is due at 1000 ms and may be shown up to 50 ms early: at 949 ms the step changes
    // nothing and returns 1 again, at 950 ms the frame appears. The same 50 ms is the limit for
    // lateness further down, where 51 ms drops an S frame and exactly 50 ms does not.
    platform::testing::AdvanceClock(949);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1) << "949 ms: frame 2 is not due";
    EXPECT_EQ(VexoraMovieIsBufferChanged(id), 0);
    platform::testing::AdvanceClock(1);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 2) << "950 ms: due";
    EXPECT_EQ(s.Read(), Shown(m.pictures[1]));
    platform::testing::AdvanceClock(1101);  // 2051 ms: frame 3 (U) is late but always decoded
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 3);
    EXPECT_EQ(s.Read(), Shown(m.pictures[2]));
    platform::testing::AdvanceClock(1000);  // 3051 ms: frame 4 (S) is passed over, counted
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 4);
    EXPECT_EQ(s.Read(), Shown(m.pictures[2]));
    platform::testing::AdvanceClock(999);  // 4050 ms: frame 5 is late by exactly 50 ms: decoded
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 5);
    EXPECT_EQ(s.Read(), Shown(m.pictures[4]));
    ASSERT_NE(VexoraMovieGetBufferPtr(id), nullptr);
    // The buffer holds the picture as decoded, neither flipped nor masked, so it is compared with
    // the raw pixels and not with Shown().
    EXPECT_EQ(0, std::memcmp(VexoraMovieGetBufferPtr(id), m.pictures[4].data(), 4 * kW * kH));
}

TEST_F(MovieExports, ForwardBackwardAndExactStepsWithoutTiming) {
    Surfaces s;
    StepMovie m(4);
    WriteFile("m.vxm", Build(m.movie));
    const int id = Open("m.vxm", s.back);
    ASSERT_GT(id, 0);
    VexoraMovieSetSynchroOff(id);
    EXPECT_EQ(VexoraMoviePlayPreviousFrame(id, 0, 0, 3), 4) << "the first backward step shows the last frame";
    EXPECT_EQ(s.Read(), Shown(m.pictures[3]));
    EXPECT_EQ(VexoraMoviePlayPreviousFrame(id, 0, 0, 3), 3);
    EXPECT_EQ(s.Read(), Shown(m.pictures[2]));
    // The blocks are frames 1 to 3, T, sound, frame 4. Having shown frame 3, the player meets the
    // T block first and still answers 3; the next step runs through the sound block and reaches
    // frame 4.
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 3) << "T and sound blocks show nothing new";
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 4);
    EXPECT_EQ(s.Read(), Shown(m.pictures[3]));
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1) << "after the last frame the movie starts again";
    EXPECT_EQ(s.Read(), Shown(m.pictures[0]));
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 2);
    // Turning round costs one step: the stream stands behind frame 2, so the first step back finds
    // frame 2 again and only the second one reaches frame 1.
    EXPECT_EQ(VexoraMoviePlayPreviousFrame(id, 0, 0, 3), 2) << "the first backward step after forward ones";
    EXPECT_EQ(VexoraMoviePlayPreviousFrame(id, 0, 0, 3), 1);
    EXPECT_EQ(VexoraMoviePlayPreviousFrame(id, 0, 0, 3), 4) << "from frame 1 to the last";
    struct Exact {
        int asked, shown;
    };
    // Numbers outside 1 to 4, here 0 and 5, select the last frame. The list also jumps backwards,
    // from 4 to 3, so an exact step cannot rely on reading forward.
    for (Exact e : {Exact{1, 1}, Exact{0, 4}, Exact{5, 4}, Exact{3, 3}}) {
        EXPECT_EQ(VexoraMoviePlayExactFrame(id, e.asked, 0, 0, 3), e.shown) << e.asked;
        EXPECT_EQ(s.Read(), Shown(m.pictures[size_t(e.shown - 1)])) << e.asked;
    }
}

TEST_F(MovieExports, ModalPlayRunsToTheEndOrStopsOnTheCallback) {
    WriteFile("m.vxm", Build(StepMovie(3).movie));
    auto play = [](uint8_t synchro, VexoraMovieFrameCallback cb) {
        return VexoraMoviePlay(nullptr, nullptr, nullptr, nullptr, nullptr, "m.vxm", 1, synchro, 1, 0, 0, -1, 0.0f, 3,
                               32, cb);
    };
    EXPECT_EQ(play(0, nullptr), 1) << "the id it played under";
    // The returned id is already closed when modal play returns; it serves as a success value and
    // not as a handle.
    EXPECT_EQ(VexoraMovieClose(1), -18);
    static int calls;
    calls = 0;
    // The callback returns 1 to go on and 0 to stop. Its frame number is below 1 on the first
    // call, so that call continues, the second one stops, and a stopped play returns 0 instead of
    // the id.
    EXPECT_EQ(play(0, [](int32_t, int32_t frame) -> int16_t { return ++calls, frame < 1 ? 1 : 0; }), 0);
    EXPECT_EQ(calls, 2);
    // Timed play on the injected clock: every sleep lets 5 ms pass.
    TestThreadSleep([] { platform::testing::AdvanceClock(5); });
    // With the manual clock, time stands still unless the sleep hook moves it; without the hook a
    // timed play would wait for its second frame forever.
    EXPECT_EQ(play(2, nullptr), 1);
    EXPECT_EQ(Open("m.vxm"), 1);
}

TEST_F(MovieExports, ModalPlayWaitsForAHeldAbortKeyAndStopsWhenItIsPressed) {
    WriteFile("m.vxm", Build(StepMovie(3).movie));
    constexpr UINT kEscape = 0x1B;
    // Each sleep counts; the fourth one releases the key.
    static int sleeps;
    sleeps = 0;
    // The key goes up on the fourth and on the eighth sleep: four sleeps pass before the movie
    // starts and four more after the callback has pressed the key. This is where the lower limit
    // of 8 below comes from.
    TestThreadSleep([] {
        if (++sleeps % 4 == 0) platform::testing::SetKeyState(kEscape, false);
    });
    platform::testing::SetKeyState(kEscape, true);
    // Held when the call begins: the movie starts once the key is up; the callback presses it
    // during the first frame, and play ends at the next step once it is up again.
    const int r = VexoraMoviePlay(nullptr, nullptr, nullptr, nullptr, nullptr, "m.vxm", 0, 0, 1, 0, 0, int(kEscape), 0.0f,
                                  3, 32, [](int32_t, int32_t) -> int16_t {
                                      // The callback asks to go on, so a result of 0 can only come
                                      // from the key.
                                      platform::testing::SetKeyState(kEscape, true);
                                      return 1;
                                  });
    EXPECT_EQ(r, 0);
    EXPECT_GE(sleeps, 8);
    EXPECT_EQ(Open("m.vxm"), 1) << "the id is free again";
}

TEST_F(MovieExports, DamagedMoviesEndWithAnErrorCodeAndReleaseThePlayer) {
    Surfaces s;
    const std::vector<uint8_t> good = Build(StepMovie(4).movie);
    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 rng(9);
    std::vector<int> seen;
    for (int round = 0; round < 120; ++round) {
        std::vector<uint8_t> bad = good;
        if (round % 3 == 0) {
            // The first 240 bytes stay whole so that opening still succeeds and the damage is met
            // while stepping. The new length lies between 240 and the old size minus 1, so at
            // least one byte is cut off.
            bad.resize(192 + 16 + 32 + rng() % (good.size() - 240));
        } else {
            // Four random bytes may hit pixel data, or even write the value already there, so such
            // a movie can still play. The checks below therefore apply only to rounds that
            // returned an error.
            for (int i = 0; i < 4; ++i) bad[192 + 16 + 32 + rng() % (good.size() - 240)] = uint8_t(rng());
        }
        WriteFile("bad.vxm", bad);
        const int id = Open("bad.vxm", s.back);
        ASSERT_GT(id, 0);
        VexoraMovieSetSynchroOff(id);
        int r = 0;
        // An undamaged pass takes five steps, four frames and the T block, so twelve steps also
        // cover the return to the start.
        for (int step = 0; step < 12 && r >= 0; ++step) r = VexoraMoviePlayNextFrame(id, 0, 0, 3);
        if (r < 0) {
            EXPECT_GE(r, -14);
            EXPECT_LE(r, -9);
            // A decoding error frees the player's data but keeps its id in use: the width is 0 and
            // not -18, the version is null and not "", the setters still return 0, and the id must
            // still be closed.
            EXPECT_EQ(VexoraMovieGetWidth(id), 0) << "the released player has no header";
            EXPECT_EQ(VexoraMovieGetVersion(id), nullptr);
            EXPECT_EQ(VexoraMovieGetBufferPtr(id), nullptr);
            EXPECT_LT(VexoraMoviePlayNextFrame(id, 0, 0, 3), 0);
            EXPECT_EQ(VexoraMovieSetSoundChannel(id, 2), 0);
            EXPECT_EQ(VexoraMovieSetGlobalFrameRate(id, 0), 0);
            seen.push_back(r);
        }
        EXPECT_EQ(VexoraMovieClose(id), 0);
    }
    // Without at least one failing round the checks on a released player would not have run at
    // all.
    EXPECT_FALSE(seen.empty());
    // A negative sound count cannot move the stream backwards.
    Movie loop;
    loop.blocks.push_back(SoundBlock('A', {}));
    // The count follows the block's letter and takes four bytes. Taken as it stands, -5 would lead
    // from behind these five bytes back to the start of the same block, and the step would not
    // end.
    Put32(loop.blocks.back(), 1, uint32_t(-5));
    loop.blocks.push_back(FrameBlock(Frame{kW, kH, 4, 1, 2500, 'S', std::vector<uint16_t>(8, 1), RandomCodebook(1, 1)}));
    WriteFile("loop.vxm", Build(loop));
    const int id = Open("loop.vxm", s.back);
    VexoraMovieSetSynchroOff(id);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), -11);
    EXPECT_STREQ(VexoraMovieGetErrorString(-11), "Can not skip Sound");
}

TEST_F(MovieExports, FramesWithoutAPictureKeepTheLastOne) {
    Surfaces s;
    StepMovie m(3, "SXS", false);
    WriteFile("m.vxm", Build(m.movie));
    const int id = Open("m.vxm", s.back);
    VexoraMovieSetSynchroOff(id);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1) << "an X block shows nothing and counts nothing";
    EXPECT_EQ(s.Read(), Shown(m.pictures[0]));
    // The X block was not counted, so the third picture is shown as frame 2; from here on the
    // returned number and the index into pictures no longer match.
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 2);
    EXPECT_EQ(s.Read(), Shown(m.pictures[2]));
}

TEST_F(MovieExports, SoundtrackBlocksReachTheStreamerAndSoundCanBeTurnedOff) {
    platform::testing::UseManualAudio(true, 44100);
    IDirectSound* device = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    WriteFile("m.vxm", Build(StepMovie(2).movie));
    const int id = Open("m.vxm", nullptr, device);
    ASSERT_GT(id, 0);
    VexoraMovieSetSynchroOff(id);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1) << "the T block";
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 2) << "the sound block is queued on the way";
    EXPECT_EQ(VexoraMoviePauseSound(id), 0);
    EXPECT_EQ(VexoraMovieResumeSound(id), 0);
    EXPECT_EQ(VexoraMovieSetSoundChannel(id, 2), 0) << "a channel the file lacks turns sound off";
    // The refused channel is not stored: the setting remains 1. This differs from a movie opened
    // without a sound device, where channel 2 is kept.
    EXPECT_EQ(VexoraMovieGetSoundChannel(id), 1);
    EXPECT_EQ(VexoraMovieSetSoundOn(id), 0);
    EXPECT_EQ(VexoraMovieSetSoundOff(id), 0);
    EXPECT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), 1) << "the movie starts again, its sound passed over";
    // The movie is closed by hand here, since TearDown() would do it only after the sound device
    // it plays on has been released.
    EXPECT_EQ(VexoraMovieClose(id), 0);
    device->Release();
    platform::testing::UseManualAudio(false);
}

namespace {

class MovieSound : public ::testing::Test {
protected:
    void SetUp() override {
        platform::testing::UseManualAudio(true, 44100);
        ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    }
    void TearDown() override {
        if (device) device->Release();
        platform::testing::UseManualAudio(false);
    }
    // Mixes one segment and waits until the worker has refilled it (or has ended).
    static void MixSegment(aMovSound& s, std::vector<int16_t>* out) {
        // The position is read before mixing. Read afterwards, it might already include the
        // refill, and the loop would then wait its full two seconds for a change that has
        // happened.
        const uint32_t before = s.writePosition;
        std::vector<int16_t> samples;
        // MixAudio() counts sample frames: 4096 bytes at 4 bytes per 16-bit stereo frame are 1024
        // frames.
        platform::testing::MixAudio(s.segmentSize / 4, &samples);
        out->insert(out->end(), samples.begin(), samples.end());
        for (int i = 0; i < 2000 && s.writePosition == before && !s.ended; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    IDirectSound* device = nullptr;
};

void* Block(const std::vector<int16_t>& samples) {
    // The streamer takes over the block passed to AddBlock() and frees it, so it has to come from
    // aGlobalAlloc() and the tests do not free it themselves.
    void* b = aGlobalAlloc(samples.size() * 2);
    std::memcpy(b, samples.data(), samples.size() * 2);
    return b;
}

}  // namespace

TEST_F(MovieSound, SegmentSizesFollowTheFormat) {
    struct Case {
        int channels, bits, rate, size;
        uint32_t segment, buffer;
    };
    // A negative size gives the whole buffer in bytes, a positive one in seconds: 2 s x 22050
    // samples x 2 bytes = 88200. A segment is a quarter of the buffer: 16384 / 4 = 4096 and 88200
    // / 4 = 22050.
    const Case cases[] = {{2, 16, 44100, -16384, 4096, 16384}, {3, 16, 22050, -16384, 4098, 16392},
                          {1, 16, 22050, 2, 22050, 88200}};
    for (const Case& c : cases) {
        aMovSound s;
        EXPECT_EQ(s.Open(device, c.channels, c.bits, c.rate, c.size), c.channels <= 2 ? 1 : 0);
        if (c.channels > 2) continue;  // the mixer takes mono and stereo only
        EXPECT_EQ(s.segmentSize, c.segment);
        EXPECT_EQ(s.bufferSize, c.buffer);
    }
    aMovSound s;
    uint8_t bytes[8];
    s.format.wBitsPerSample = 8;
    // Fill() works without an open buffer and needs only the sample width. With nothing queued it
    // returns 0 and writes silence, which for unsigned 8-bit samples is the middle value and not
    // 0.
    EXPECT_EQ(s.Fill(bytes, 0), 1);
    EXPECT_EQ(s.Fill(bytes, 8), 0);
    EXPECT_EQ(bytes[7], 0x80) << "8-bit silence";
    EXPECT_EQ(s.Open(device, 2, 0, 44100, -16384), 0) << "no whole sample frames";
    s.AddBlock(aGlobalAlloc(10), 10);  // no buffer: freed at once
}

TEST_F(MovieSound, ARegionIsLockedAloneEvenWhereItWouldWrapAround) {
    aMovSound s;
    void* p = nullptr;
    DWORD n = 0;
    EXPECT_EQ(s.LockRegion(0, 16, &p, &n), 0) << "no buffer";
    ASSERT_EQ(s.Open(device, 2, 16, 44100, -16384), 1);
    ASSERT_EQ(s.LockRegion(s.segmentSize, s.segmentSize, &p, &n), 1);
    EXPECT_EQ(n, s.segmentSize);
    s.UnlockRegion(p, n);
    // The region starts at 16376 of 16384 bytes, so only 8 of the 16 requested bytes fit. A caller
    // has to go by the returned length, not by the one it asked for.
    ASSERT_EQ(s.LockRegion(s.bufferSize - 8, 16, &p, &n), 1);
    EXPECT_EQ(n, 8u) << "the part past the end is not asked for";
    s.UnlockRegion(p, n);
    EXPECT_EQ(s.LockRegion(s.bufferSize, 4, &p, &n), 0) << "an offset past the buffer";
}

TEST_F(MovieSound, QueuedBlocksPlayInOrderThenSilenceThenTheBufferStops) {
    aMovSound s;
    ASSERT_EQ(s.Open(device, 2, 16, 44100, -16384), 1);
    std::vector<int16_t> a(3000), b(2000);
    // The samples of a rise from 100 and those of b fall from -100, so neither contains a 0 and
    // the sign tells them apart; lost, repeated or swapped data cannot pass for silence or for the
    // other block. In bytes, a ends at 6000, inside the second segment, and b at 10000, inside the
    // third, so one refill has to join two blocks and another has to add silence.
    for (size_t i = 0; i < a.size(); ++i) a[i] = int16_t(100 + i);
    for (size_t i = 0; i < b.size(); ++i) b[i] = int16_t(-100 - int(i));
    s.AddBlock(Block(a), uint32_t(a.size() * 2));
    s.AddBlock(Block(b), uint32_t(b.size() * 2));
    s.Start();
    s.Start();  // a second start changes nothing
    ASSERT_EQ(s.playing, 1u);
    std::vector<int16_t> out;
    for (int i = 0; i < 6 && !s.ended; ++i) MixSegment(s, &out);
    // Three more segments are mixed after the end, to show that old buffer contents do not come
    // round again.
    for (int i = 0; i < 3; ++i) MixSegment(s, &out);
    ASSERT_GE(out.size(), a.size() + b.size() + 100);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin()));
    EXPECT_TRUE(std::equal(b.begin(), b.end(), out.begin() + long(a.size())));
    EXPECT_TRUE(std::all_of(out.begin() + long(a.size() + b.size()), out.end(), [](int16_t v) { return v == 0; }));
    EXPECT_EQ(s.ended, 1u);
    s.Close();  // returns: the worker has ended
    s.Close();
}

TEST_F(MovieSound, PauseResumeAndCloseNeverHang) {
    for (bool resume : {false, true}) {
        aMovSound s;
        ASSERT_EQ(s.Open(device, 2, 16, 44100, -16384), 1);
        // 100000 bytes are more than 24 segments, while the buffer holds 4, so data is still
        // queued at the pause. Close() is then tried both on a paused and on a running worker.
        s.AddBlock(Block(std::vector<int16_t>(50000, 7)), 100000);
        s.Start();
        std::vector<int16_t> out;
        MixSegment(s, &out);
        s.Pause();
        EXPECT_EQ(s.paused, 1u);
        if (resume) s.Resume();
        s.Close();
        EXPECT_EQ(s.buffer, nullptr);
    }
    aMovSound reopened;
    ASSERT_EQ(reopened.Open(device, 2, 16, 44100, -16384), 1);
    // This block is never started, so the second open finds it still queued and has to get rid of
    // it, along with a buffer of another format.
    reopened.AddBlock(Block(std::vector<int16_t>(10, 1)), 20);
    ASSERT_EQ(reopened.Open(device, 1, 8, 22050, -16384), 1) << "a new open closes the old buffer and queue";
}

TEST_F(MovieSound, AResumeRightAfterAPauseKeepsTheSoundtrackGoing) {
    // The stop that the pause causes reaches the worker after the resume: it is no end.
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        aMovSound s;
        ASSERT_EQ(s.Open(device, 2, 16, 44100, -16384), 1);
        // 400000 bytes are about 97 segments and a round mixes only four, so the queue cannot run
        // out: an end seen here could only come from the stop.
        s.AddBlock(Block(std::vector<int16_t>(200000, 5)), 400000);
        s.Start();
        std::vector<int16_t> out;
        MixSegment(s, &out);
        s.Pause();
        s.Resume();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (int i = 0; i < 3; ++i) {
            // MixSegment() gives up silently after its waiting time, so the test compares the
            // position itself to prove that a refill took place.
            const uint32_t before = s.writePosition;
            MixSegment(s, &out);
            ASSERT_EQ(s.ended, 0u);
            ASSERT_NE(s.writePosition, before) << "the worker still refills";
        }
        s.Close();
    }
}

// The movie handler against a recording stand-in for the movie library: the order of its calls,
// the centred placement, the soundtrack, Escape, the keys thrown away afterwards, a missing
// file and the library's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aDialog.h"
#include "game/engine/control/aMovieHandler.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/sound/CNoice.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace {

namespace pt = platform::testing;

// What the stand-in library was asked, one text per call, and how it answers.
std::vector<std::string> gCalls;
// A positive openResult is the handle the later calls work with, and a negative one is an error.
// The two fields at -1 hold what was seen during the latest frame, and stay -1 when no frame was
// played.
struct Script {
    int openResult = 7;
    int frames = 3;
    int width = 640, height = 480;
    std::vector<int> frameResults;  // PlayNextFrame answers in turn (then frames)
    size_t next = 0;
    int cursorShownDuringPlay = -1;
    int subtitlesDuringPlay = -1;
} gScript;

void Note(const std::string& s) { gCalls.push_back(s); }

// The entries are matched to the library's fields by position, so their order must not change.
// They capture nothing and reach their state through gCalls and gScript.
const aMovieLibrary kFake{
    [](IDirectDrawSurface7*, IDirectDrawSurface7*, IDirectSound*, HWND*, const char*, const char* file, int32_t bits) {
        Note(std::string("Init ") + file + " " + std::to_string(bits));
        return int32_t(gScript.openResult);
    },
    [](int32_t code) {
        Note("GetErrorString " + std::to_string(code));
        return "Can not open";
    },
    [](int32_t) { return Note("GetNumberOfFrames"), int32_t(gScript.frames); },
    [](int32_t) { return Note("SetSynchroGlobal"), int32_t(0); },
    [](int32_t, float fps) { return Note("SetGlobalFrameRate " + std::to_string(int(fps))), int32_t(0); },
    [](int32_t, int32_t c) { return Note("SetSoundChannel " + std::to_string(c)), int32_t(0); },
    [](int32_t) { return Note("GetWidth"), int32_t(gScript.width); },
    [](int32_t) { return Note("GetHeight"), int32_t(gScript.height); },
    [](int32_t, int32_t v) { return Note("SetBufferChanged " + std::to_string(v)), int32_t(0); },
    [](int32_t) { return Note("SetSoundOff"), int32_t(0); },
    [](int32_t, int32_t x, int32_t y, int32_t mode) {
        Note("PlayNextFrame " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(mode));
        // Sampled inside the frame call, the one moment when the movie is certainly running;
        // afterwards the cursor is back and the subtitles are gone.
        gScript.cursorShownDuringPlay = aStoryApi().CurIsSho();
        gScript.subtitlesDuringPlay = gApplication->GetDialogHandler()->IsPlaying(0);
        // Once the scripted answers run out, the frame number is returned: 1, 2, 3 and so on. Play
        // ends when it reaches the frame count.
        const int r = gScript.next < gScript.frameResults.size() ? gScript.frameResults[gScript.next]
                                                                 : int(gScript.next + 1);
        ++gScript.next;
        return int32_t(r);
    },
    [](int32_t) { return Note("IsBufferChanged"), int32_t(1); },
    [](int32_t) { return Note("Close"), int32_t(0); },
};

class MovieHandlerTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        gCalls.clear();
        gScript = Script{};
        AddZone(3, 0, true);  // folder "ZZ"
        movies = app->GetMovieHandler();
        ASSERT_NE(movies, nullptr);
        movies->library = &kFake;
        movies->backSurface = [](CeKGLDevice*) -> IDirectDrawSurface7* { return nullptr; };
    }
    void TearDown() override {
        // The sleep hook, the key state and the loop flag are global and would carry over into the
        // next test.
        pt::SetSleep(nullptr);
        pt::SetKeyState(VK_ESCAPE, false);
        gEngineLoop.loopRunning = 0;
        SpineTest::TearDown();
    }
    void Movie(const char* name) {
        std::filesystem::create_directories(dir_ / "DATA" / "ZZ" / "PLA");
        WriteBytes(std::string("DATA/ZZ/PLA/") + name + ".vx2", {1, 2, 3});
    }
    aMovieHandler* movies = nullptr;
};

// A text is dropped only when the prefix stands at its very start.
std::vector<std::string> Without(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& c : calls)
        if (c.rfind(prefix, 0) != 0) out.push_back(c);
    return out;
}

}  // namespace

TEST_F(MovieHandlerTest, ACentredMovieIsOpenedPlacedAndPlayedToItsLastFrame) {
    Movie("intro");
    EXPECT_EQ(aStoryApi().MoviePlay("intro", 0, 0.0f), 1);
    // A 640 by 480 movie centred in 800 by 600 lies at (800 - 640) / 2 = 80 and (600 - 480) / 2 =
    // 60. The changed mark is cleared once before the first frame and again after each of the
    // three, which makes four clears.
    const std::vector<std::string> expected = {
        "Init " + std::string(app->GetConfig().rootPath.Text()) + "DATA\\ZZ\\PLA\\intro.vx2 32",
        "GetNumberOfFrames", "SetSoundChannel 1", "GetWidth", "GetHeight", "SetBufferChanged 0",
        "PlayNextFrame 80,60 3", "IsBufferChanged", "SetBufferChanged 0",
        "PlayNextFrame 80,60 3", "IsBufferChanged", "SetBufferChanged 0",
        "PlayNextFrame 80,60 3", "IsBufferChanged", "SetBufferChanged 0",
        "Close"};
    EXPECT_EQ(gCalls, expected);
    EXPECT_EQ(gScript.cursorShownDuringPlay, 0) << "the cursor is hidden while the movie plays";
    EXPECT_EQ(aStoryApi().CurIsSho(), 1) << "and shown again afterwards";
}

TEST_F(MovieHandlerTest, TheMoviesSubtitlesPlayWhileItPlays) {
    Movie("m");
    gScript.frames = 2;
    aStoryApi().MoviePlay("m", 0, 0.0f);
    EXPECT_EQ(gScript.subtitlesDuringPlay, 0) << "no subtitle file";
    std::filesystem::create_directories(dir_ / "DATA" / "ZZ" / "DIA" / "ENG");
    // Each line starts with its time, followed by the text. The first begins at 0, so a subtitle
    // is already up when the frames are played.
    const std::string dia = "0 First line\r\n900 Second line\r\n2000 \r\n";
    WriteBytes("DATA/ZZ/DIA/ENG/m.dia", std::vector<uint8_t>(dia.begin(), dia.end()));
    // Without this the second run would go on from the first and answer 3 at once, past the two
    // frames of the movie.
    gScript.next = 0;
    aStoryApi().MoviePlay("m", 0, 0.0f);
    EXPECT_EQ(gScript.subtitlesDuringPlay, 1);
    EXPECT_EQ(app->GetDialogHandler()->IsPlaying(0), 0) << "removed when the movie ends";
}

TEST_F(MovieHandlerTest, APlacedMovieWithAFrameRateIsTimedGloballyAndNotMeasured) {
    Movie("m");
    gScript.frames = 1;
    EXPECT_EQ(aStoryApi().MoviePlay("m", 20, 30, 0, 12.0f), 1);
    // The width and height are not asked for, since the position is given. The global timing is
    // switched on before its rate is set, and both come before the first frame.
    const std::vector<std::string> expected = {"GetNumberOfFrames", "SetSynchroGlobal", "SetGlobalFrameRate 12",
                                               "SetSoundChannel 1", "SetBufferChanged 0", "PlayNextFrame 20,30 3",
                                               "IsBufferChanged", "SetBufferChanged 0", "Close"};
    // The Init text holds the test's own path and is checked in the centred case.
    EXPECT_EQ(Without(gCalls, "Init"), expected);
}

TEST_F(MovieHandlerTest, ASoundtrackFileTurnsTheMoviesOwnSoundOff) {
    pt::UseManualAudio(true);
    // The soundtrack needs a sound device, and manual audio keeps real time and hardware out of
    // the test.
    ASSERT_EQ(DirectSoundCreate(nullptr, &NoiceDevice, nullptr), DS_OK);
    Movie("m");
    gScript.frames = 1;
    // The run without a soundtrack comes first, because the file stays on disk once it is written.
    for (bool soundtrack : {false, true}) {
        gCalls.clear();
        gScript.next = 0;
        if (soundtrack) {
            std::filesystem::create_directories(dir_ / "DATA" / "GL" / "SOUND" / "ENG");
            WriteBytes("DATA/GL/SOUND/ENG/m.mp3", std::vector<uint8_t>(64, 0));
        }
        aStoryApi().MoviePlay("m", 0, 0.0f);
        const auto off = std::find(gCalls.begin(), gCalls.end(), "SetSoundOff");
        EXPECT_EQ(off != gCalls.end(), soundtrack);
        // The sound has to be off before the first frame, or the start of the movie's own track
        // would be heard.
        if (soundtrack) { EXPECT_LT(off - gCalls.begin(), std::find(gCalls.begin(), gCalls.end(), "PlayNextFrame 80,60 3") - gCalls.begin()); }
    }
    // The global pointer is cleared after the release so that later tests do not use a dead
    // device.
    NoiceDevice->Release();
    NoiceDevice = nullptr;
    pt::UseManualAudio(false);
}

TEST_F(MovieHandlerTest, EscapeHeldAtTheStartEndsTheMovieOnceItIsReleased) {
    Movie("m");
    pt::SetKeyState(VK_ESCAPE, true);
    // The sleep hook cannot capture, so the counter is static and has to be set to 0 for each run.
    static int sleeps;
    sleeps = 0;
    pt::SetSleep([](DWORD) {
        // The key goes up only on the fifth sleep. Play has to keep sleeping while it is held, and
        // returning earlier would leave the count below 5.
        if (++sleeps == 5) pt::SetKeyState(VK_ESCAPE, false);
    });
    aStoryApi().MoviePlay("m", 0, 0.0f);
    EXPECT_EQ(std::count_if(gCalls.begin(), gCalls.end(), [](const std::string& c) { return c.rfind("PlayNextFrame", 0) == 0; }), 0);
    EXPECT_EQ(gCalls.back(), "Close");
    EXPECT_GE(sleeps, 5) << "play returned only after the key was up";
}

TEST_F(MovieHandlerTest, KeysPressedDuringTheMovieReachNoScript) {
    Movie("m");
    gScript.frames = 2;
    // One key already waits in the engine's event queue and another in the window's message queue;
    // the checks below need both to be emptied.
    Events()->Trigger(aEvent(kInputKey, 'A', 0, 2));
    ASSERT_TRUE(pt::PushKey('B', true));
    aStoryApi().MoviePlay("m", 0, 0.0f);
    aEvent e;
    EXPECT_EQ(Events()->PeekEvent(e, kInputKey, 0, nullptr), 0);
    MSG msg;
    // The range 0x100 to 0x108 covers the keyboard messages, so neither a key press nor a
    // character made from it may remain.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0x100, 0x108, PM_REMOVE));
}

TEST_F(MovieHandlerTest, AMissingFileOrAnErrorEndsPlayAndTheRunningWait) {
    struct Case {
        const char* what;
        bool file;
        int openResult;
        std::vector<int> frames;
        std::vector<std::string> tail;  // the last calls
    };
    // A failed open yields no handle, so Close is not called; a failed frame has one and must
    // still be closed. In the last case the first frame succeeds and the second returns -12, which
    // ends play before the five frames are through.
    const Case cases[] = {
        {"no file: the library is not called", false, 7, {}, {}},
        {"the library cannot open it", true, -4, {}, {"GetErrorString -4"}},
        {"a frame fails: the loop ends at once", true, 7, {1, -12}, {"GetErrorString -12", "Close"}},
    };
    for (const Case& c : cases) {
        if (c.file) Movie("m");
        else std::filesystem::remove_all(dir_ / "DATA");
        gCalls.clear();
        gScript = Script{};
        gScript.openResult = c.openResult;
        gScript.frames = 5;
        gScript.frameResults = c.frames;
        gEngineLoop.loopRunning = 1;  // a script's nested wait runs
        // The script call returns 1 in every case, so a missing or broken movie does not count as
        // a failure of the call.
        EXPECT_EQ(aStoryApi().MoviePlay("m", 0, 0.0f), 1) << c.what;
        // A wait that is running when the movie fails must end as well, or the script would stay
        // in its nested loop.
        EXPECT_EQ(gEngineLoop.loopRunning, 0) << c.what;
        if (c.tail.empty()) {
            EXPECT_TRUE(gCalls.empty()) << c.what;
        } else {
            // Guards the next line, where stepping back further than the list is long would leave
            // its bounds.
            ASSERT_GE(gCalls.size(), c.tail.size()) << c.what;
            EXPECT_EQ(std::vector<std::string>(gCalls.end() - long(c.tail.size()), gCalls.end()), c.tail) << c.what;
        }
    }
}

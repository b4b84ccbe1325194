// The frame loop, the nested loops and the window procedure, with a manual clock, a recorded
// Sleep and messages injected into the window's queue.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

// Every duration passed to the sleep hook, in call order. It is shared by the tests, so SetUp
// clears it.
std::vector<DWORD> gSleeps;

// Moves the manual clock on by the time asked for. Without that a padded frame would seem to last
// only as long as its work.
void RecordSleep(DWORD ms) {
    gSleeps.push_back(ms);
    pt::AdvanceClock(ms);
}

struct Frame {
    unsigned number, previous, elapsed;
};

// Stands in for the game: the callbacks log or count what the engine calls, and the two hooks let
// a test call back into the engine from inside a callback.
class RecordingApp : public CEkglApplication {
public:
    RecordingApp() {
        port.width = 800;
        port.height = 600;
    }
    void OneTimeSceneInit() override {
        ++sceneInits;
        // Runs before the engine is marked ready, so whatever the hook does meets an engine that
        // is still initialising.
        if (duringSceneInit) duringSceneInit();
        EngineSetReady(1);
    }
    void FrameMove(unsigned frame, unsigned previous, unsigned elapsed) override {
        // Recorded before the hook runs, so inside duringFrame the size of frames is 1 during the
        // first frame. The clock moves in between, which makes the work part of the frame's
        // measured time.
        frames.push_back({frame, previous, elapsed});
        pt::AdvanceClock(work);
        if (duringFrame) duringFrame();
    }
    void Render(CeKGLDevice* context) override { renders.push_back(context); }
    void InitDeviceObjects(CeKGLDevice*) override { ++deviceInits; }
    void DeleteDeviceObjects(CeKGLDevice*) override { ++deviceDeletes; }
    void FinalCleanup() override { ++cleanups; }
    void OnKeyDown(unsigned vk, unsigned scan) override { keys.push_back({vk, scan}); }
    void OnMouseMove(int x, int y) override { moves.push_back({x, y}); }

    int work = 0;  // milliseconds each frame takes
    // Called on every frame if set. Tests pick out one frame by the size of frames, as a nested
    // loop would otherwise be started each time.
    std::function<void()> duringFrame;
    std::function<void()> duringSceneInit;
    std::vector<Frame> frames;
    std::vector<CeKGLDevice*> renders;
    std::vector<std::pair<unsigned, unsigned>> keys;
    std::vector<std::pair<int, int>> moves;
    int sceneInits = 0, deviceInits = 0, deviceDeletes = 0, cleanups = 0;
};

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::ResetWindows();
        pt::UseManualClock(true, 5000);
        pt::SetSleep(RecordSleep);
        gSleeps.clear();
        EngineResetState();
        gDisplayFlags = kDisplayWindowed;
        // The engine gets the address of a fixture member. TearDown resets the engine while app
        // still exists, since members are destroyed only afterwards.
        EngineSetApplication(&app);
        ASSERT_TRUE(ekdxDisplay::Register());
    }
    void TearDown() override {
        EngineResetState();
        ekdxDisplay::Shutdown();
        pt::ResetWindows();
        pt::SetSleep(nullptr);
        pt::UseManualClock(false);
    }
    // Window creation also runs OneTimeSceneInit, so the engine is ready when this returns. A
    // failed assertion here leaves only this helper, not the test that called it.
    void Create() {
        ASSERT_TRUE(EngineCreateWindow(nullptr, nullptr, SW_SHOW));
        hwnd = EngineGetWindow();
        ASSERT_NE(hwnd, nullptr);
    }
    // Takes and dispatches every message waiting now.
    void Pump() {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message != WM_QUIT) DispatchMessageA(&m);
    }

    RecordingApp app;
    HWND hwnd = nullptr;
};

TEST_F(EngineLoopTest, ShortFramesArePaddedToTenMilliseconds) {
    Create();
    struct Case {
        int work;
        std::vector<DWORD> sleeps;
    };
    // Work of 3 ms is followed by a sleep of 7, making 10. From 10 ms upwards the list stays
    // empty: there is no sleep at all, not even one of 0 ms.
    const Case cases[] = {{3, {7}}, {0, {10}}, {9, {1}}, {10, {}}, {25, {}}};
    for (const Case& c : cases) {
        app.work = c.work;
        gSleeps.clear();
        EngineFrame();
        EXPECT_EQ(gSleeps, c.sleeps) << "frame of " << c.work << " ms";
    }
    ASSERT_EQ(app.frames.size(), 5u);
    // Numbers start at 0 and go up by one per frame, however long the frame took.
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(app.frames[i].number, i);
    EXPECT_EQ(app.renders.size(), 5u);
}

TEST_F(EngineLoopTest, ElapsedTimeRunsFromTheEndOfWindowCreationAndRestartsAtTen) {
    Create();
    pt::AdvanceClock(25);
    EngineFrame();
    ASSERT_EQ(app.frames.size(), 1u);
    EXPECT_EQ(app.frames[0].elapsed, 25u);
    pt::AdvanceClock(500);  // a long load
    EngineRestartTiming();
    EngineFrame();
    // The pad of the first frame and the load add up to 510 ms, but after the restart the frame is
    // told 10.
    EXPECT_EQ(app.frames[1].elapsed, 10u);
    // With T as the end of creation, the first frame has previous T, starts at T+25 and is padded
    // to T+35. The load moves the clock to T+535, so the restarted frame must get T+525 as its
    // previous time.
    EXPECT_EQ(app.frames[1].previous + 10, app.frames[0].previous + 25 + 10 + 500);
    pt::AdvanceClock(4);
    EngineFrame();
    // The 10 ms pad of the frame before plus the 4 ms just added.
    EXPECT_EQ(app.frames[2].elapsed, 14u) << "restart applies to one frame only";
}

TEST_F(EngineLoopTest, NestedLoopsRefuseBeforeReadyAndWhileOneRuns) {
    EXPECT_EQ(EngineRunLoop(), -1);
    EXPECT_EQ(EngineRunLoopFor(100), -1);
    EXPECT_TRUE(app.frames.empty());
    Create();
    int inner = 0, innerFor = 0;
    app.duringFrame = [&] {
        // Only the first frame of the outer loop tries to nest. Both results start at 0, so -1
        // shows that the call was really refused.
        if (app.frames.size() == 1) {
            inner = EngineRunLoop();
            innerFor = EngineRunLoopFor(5);
        }
        // The stop comes from inside the third frame; its value becomes the result of the running
        // loop, and no fourth frame follows.
        if (app.frames.size() == 3) EngineStopLoop(42);
    };
    EXPECT_EQ(EngineRunLoop(), 42);
    EXPECT_EQ(inner, -1);
    EXPECT_EQ(innerFor, -1);
    EXPECT_EQ(app.frames.size(), 3u);
    EXPECT_FALSE(EngineIsLoopRunning());
}

TEST_F(EngineLoopTest, TimedLoopEndsAfterItsTime) {
    Create();
    app.work = 10;
    // Frames end at 10, 20, 30 and 40 ms, and 40 is the first time past 35. Running out of time
    // returns 0, unlike the -1 of a refused loop.
    EXPECT_EQ(EngineRunLoopFor(35), 0);
    EXPECT_EQ(app.frames.size(), 4u) << "10 ms frames: the time is exceeded after the fourth";
}

TEST_F(EngineLoopTest, InputBeforeTheOneTimeInitialisationIsNotForwarded) {
    app.duringSceneInit = [&] {
        // The hook asks the engine for the window because hwnd is set only after creation has
        // returned. SendMessage calls the window procedure directly, so no message is left in the
        // queue to arrive later.
        SendMessageA(EngineGetWindow(), WM_KEYDOWN, 'A', 0x1E0001);
        SendMessageA(EngineGetWindow(), WM_MOUSEMOVE, 0, MAKELONG(10, 20));
    };
    Create();
    EXPECT_TRUE(app.keys.empty());
    EXPECT_TRUE(app.moves.empty());
    // Bits 16 to 23 of the parameter hold the scan code and the low word the repeat count:
    // 0x110001 is scan code 0x11, pressed once.
    SendMessageA(hwnd, WM_KEYDOWN, 'W', 0x110001);
    // As a WORD, -5 is 0xFFFB. Read back without its sign it would arrive as 65531.
    SendMessageA(hwnd, WM_MOUSEMOVE, 0, MAKELONG(static_cast<WORD>(-5), 30));
    ASSERT_EQ(app.keys.size(), 1u);
    EXPECT_EQ(app.keys[0], (std::pair<unsigned, unsigned>{'W', 0x11}));
    ASSERT_EQ(app.moves.size(), 1u);
    EXPECT_EQ(app.moves[0], (std::pair<int, int>{-5, 30})) << "coordinates are signed";
}

TEST_F(EngineLoopTest, NoFrameRunsWhileInactive) {
    Create();
    SendMessageA(hwnd, WM_ACTIVATEAPP, 0, 0);
    int waits = 0;
    size_t framesWhileWaiting = 0;
    // Runs whenever the loop blocks for a message. The first wait already takes the clock past the
    // 50 ms limit, yet the loop must go on blocking until the third wait posts the activation.
    pt::SetWaitHook([&] {
        ++waits;
        // Sampled at every wait, so a frame run between two waits shows up here and not only in
        // the final count.
        framesWhileWaiting = std::max(framesWhileWaiting, app.frames.size());
        pt::AdvanceClock(100);  // time passes, but a blocked loop cannot time out
        if (waits == 3) PostMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
    });
    EXPECT_EQ(EngineRunLoopFor(50), 0);
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(framesWhileWaiting, 0u);
    EXPECT_TRUE(app.frames.empty()) << "the activation message ends the overdue loop";
}

TEST_F(EngineLoopTest, ReactivationRecreatesTheContextOnlyInFullScreen) {
    struct Case {
        DWORD flags;
        int deletesAfter, initsAfter;
    };
    for (const Case& c : {Case{kDisplayWindowed, 0, 1}, Case{0, 1, 2}}) {
        // Called by hand to give each case a fresh engine and window. The framework calls SetUp
        // and TearDown around the test as well, so both must bear being run twice in a row. The
        // app object is not rebuilt, which is why its counters are cleared below and renders keeps
        // growing.
        SetUp();
        gDisplayFlags = c.flags;
        Create();
        app.resetContext = 0;  // the first frame's reset is not the point here
        app.deviceInits = app.deviceDeletes = 0;
        // Accounts for one device initialisation in both cases. Windowed, it stays the only one;
        // in full screen the reactivation adds one deletion and a second initialisation.
        CreateRenderContext(&app);
        // The serial tells contexts apart even if a new one should be allocated at the address of
        // the old.
        const int first = EngineGetContext()->serial;
        SendMessageA(hwnd, WM_ACTIVATEAPP, 0, 0);
        SendMessageA(hwnd, WM_ACTIVATEAPP, 1, 0);
        EngineFrame();
        EXPECT_EQ(app.deviceDeletes, c.deletesAfter) << c.flags;
        EXPECT_EQ(app.deviceInits, c.initsAfter) << c.flags;
        // Compares two truth values: the serial must be unchanged when windowed and must differ in
        // full screen.
        EXPECT_EQ(EngineGetContext()->serial == first, c.flags == kDisplayWindowed);
        ASSERT_FALSE(app.renders.empty());
        // The frame after the reactivation has to draw with the context that is current now, not
        // one kept from before.
        EXPECT_EQ(app.renders.back(), EngineGetContext());
        TearDown();
    }
}

TEST_F(EngineLoopTest, TheCursorQueryHidesTheSystemCursorOverTheClientAreaWhileActive) {
    Create();
    // Switched on after creation, so the messages of creating the window do not count.
    pt::LogProcCalls(true);
    // For this message the low word is the hit-test result and the high word the mouse message
    // that caused the query.
    const LPARAM client = MAKELONG(HTCLIENT, static_cast<WORD>(WM_MOUSEMOVE));
    EXPECT_EQ(EngineWndProc(hwnd, WM_SETCURSOR, 0, client), TRUE);
    EXPECT_FALSE(pt::CursorVisible());
    EXPECT_TRUE(pt::DefaultProcCalls().empty());
    SendMessageA(hwnd, WM_ACTIVATEAPP, 0, 0);
    EngineWndProc(hwnd, WM_SETCURSOR, 0, client);
    EXPECT_FALSE(pt::DefaultProcCalls().empty()) << "inactive: the default cursor handling";
}

TEST_F(EngineLoopTest, DestroyingTheWindowEndsANestedLoopAndNoFrameFollows) {
    Create();
    int nested = 0;
    app.duringFrame = [&] {
        if (app.frames.size() == 1) {
            // Posted, not sent: the message waits until the nested loop takes it, so the window is
            // destroyed while the outer frame is still on the call stack.
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
            nested = EngineRunLoop();
        }
    };
    const int code = EngineMessageLoop();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(app.cleanups, 1);
    EXPECT_EQ(app.frames.size(), 1u) << "no frame after the window was destroyed";
    EXPECT_EQ(EngineGetWindow(), nullptr);
    EXPECT_EQ(EngineGetContext(), nullptr);
    EXPECT_EQ(nested, 0);
    // A frame call after the destruction must do nothing, and a new loop is refused as it is
    // before the engine is ready.
    EngineFrame();
    EXPECT_EQ(app.frames.size(), 1u);
    EXPECT_EQ(EngineRunLoop(), -1);
}

TEST_F(EngineLoopTest, QuitAfterFramesClosesTheWindow) {
    Create();
    // Set after creation. Exactly three frames run, and the loop then ends with the same single
    // cleanup and exit code 0 as a closed window.
    gEngineQuitAfterFrames = 3;
    EXPECT_EQ(EngineMessageLoop(), 0);
    EXPECT_EQ(app.frames.size(), 3u);
    EXPECT_EQ(app.cleanups, 1);
}

}  // namespace

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

#include "platform/common/bmp_file.h"

namespace {

// Reads four bytes, lowest first, so 33 22 11 FF gives 0xFF112233. The casts to uint8_t keep bytes
// from 0x80 up from being sign-extended, and the top byte is widened before its shift so that it
// does not run into the sign bit of an int. The caller must make sure that at + 3 is inside the
// string.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

TEST(FrameShots, BmpIsTopDownThirtyTwoBitWithPixelsInRowOrder) {
    // The process number keeps test programs running at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("bw-shot-" + std::to_string(::getpid()) + ".bmp");
    const std::vector<uint32_t> pixels = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC, 0xFF000001, 0xFFFFFFFF};
    ASSERT_TRUE(platform::WriteBmpFile(path.string(), pixels, 3, 2));
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // A 14-byte file header and a 40-byte info header make 54, and six pixels of 4 bytes make 24,
    // so 78 in all. Rows of 4-byte pixels need no padding. The assertion also keeps the reads
    // below in range.
    ASSERT_EQ(b.size(), 54u + 6 * 4);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 10), 54u);
    EXPECT_EQ(Le32(b, 18), 3u);
    // A negative height in the header marks the first stored row as the top one.
    EXPECT_EQ(static_cast<int32_t>(Le32(b, 22)), -2) << "rows run top-down";
    // The bit count is a 16-bit field; the mask drops the start of the compression field read
    // along with it.
    EXPECT_EQ(Le32(b, 28) & 0xFFFF, 32u);
    for (size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(Le32(b, 54 + 4 * i), pixels[i]) << i;

    // Four by two needs 8 pixels and only 6 are given.
    EXPECT_FALSE(platform::WriteBmpFile(path.string(), pixels, 4, 2)) << "fewer pixels than the size";
    EXPECT_FALSE(platform::WriteBmpFile((path / "no-such-folder" / "x.bmp").string(), pixels, 3, 2));
}

// Frame pictures are written relative to their folder's descriptor without following links: a
// link at the picture's name or at its temporary name leads no byte elsewhere, and a folder
// whose path is replaced by a link after it was opened still receives the pictures.
TEST(FrameShots, PicturesStayInTheFolderOpenedWhateverLinksAppear) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("bw-shots-" + std::to_string(::getpid()));
    const fs::path frames = base / "frames", outside = base / "outside";
    fs::create_directories(frames);
    fs::create_directories(outside);
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto put = [](const fs::path& p, const char* bytes) { std::ofstream(p, std::ios::binary) << bytes; };
    const std::vector<uint32_t> pixels(6, 0xFF102030);
    // O_PATH yields a descriptor that names the folder without opening it for reading. It stays
    // bound to the folder itself, not to its path, which the rename at the end relies on.
    const int folder = ::open(frames.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    struct Case {
        const char* what;
        const char* link;  // the name in the frames folder made a link to outside/victim
        bool at;           // through WriteBmpFileAt (else WriteBmpFile by path)
    } cases[] = {
        {"link at the name", "frame-00001.bmp", false},
        {"link at the temporary name", "frame-00001.bmp.part", false},
        {"link at the name, by descriptor", "frame-00001.bmp", true},
        {"link at the temporary name, by descriptor", "frame-00001.bmp.part", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, because creating a link fails if the name is taken.
        // Removing a link takes away the link, not the file it points to.
        fs::remove(frames / "frame-00001.bmp");
        fs::remove(frames / "frame-00001.bmp.part");
        put(outside / "victim", "keep");
        fs::create_symlink(outside / "victim", frames / c.link);
        EXPECT_TRUE(c.at ? platform::WriteBmpFileAt(folder, "frame-00001.bmp", pixels, 3, 2)
                         : platform::WriteBmpFile((frames / "frame-00001.bmp").string(), pixels, 3, 2));
        EXPECT_EQ(read(outside / "victim"), "keep");
        // The picture must have replaced the link by a file of its own; the size check alone would
        // follow a link and could not tell.
        EXPECT_FALSE(fs::is_symlink(frames / "frame-00001.bmp"));
        EXPECT_EQ(read(frames / "frame-00001.bmp").size(), 54u + 6 * 4);
        // Looks at the name itself without following it, so a link left behind would count as
        // existing too.
        EXPECT_FALSE(fs::exists(fs::symlink_status(frames / "frame-00001.bmp.part")));
    }
    // The folder's path now leads outside: the pictures still go to the folder opened.
    fs::rename(frames, base / "frames.old");
    // From here the old path resolves to the outside folder, while the descriptor still refers to
    // the renamed one.
    fs::create_symlink(outside, frames);
    EXPECT_TRUE(platform::WriteBmpFileAt(folder, "frame-00002.bmp", pixels, 3, 2));
    EXPECT_TRUE(fs::exists(base / "frames.old" / "frame-00002.bmp"));
    EXPECT_FALSE(fs::exists(outside / "frame-00002.bmp"));
    EXPECT_FALSE(platform::WriteBmpFileAt(folder, "sub/frame.bmp", pixels, 3, 2)) << "a name, not a path";
    ::close(folder);
    // Removes the link at the old frames path as a link; its target lies below base as well and
    // goes with it.
    fs::remove_all(base);
}

}  // namespace

// A whole movie played by the headless game: written by the test builder into the active
// space's folder, played through the movie handler and the movie library onto the game's back
// buffer (read back from the presented frames) with its sound in the game's sound device
// (heard in the mixed output), and ended by Escape pressed through the key state.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "game/engine/application/spine_fixture.h"
#include "game/engine/control/aMovieHandler.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/sound/CNoice.h"
#include "game/engine/sound/Noice.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "movieplayer/test_movie.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace {

namespace pt = platform::testing;

constexpr int kW = 32, kH = 16, kFrames = 8;
constexpr int kX = 400 - kW / 2, kY = 300 - kH / 2;  // centred on 800 x 600

struct WindowApp : CEkglApplication {};

// What the test saw while the movie played: each new picture in the movie's area of the
// presented frame, the mixed sound, and whether the border was black.
struct Watch {
    std::vector<std::vector<uint32_t>> pictures;
    std::vector<int16_t> heard;
    bool blackBorder = true;
    int escapeSleeps = -1;  // sleeps since Escape went down; -1 while it is up
    std::thread::id self;
} gWatch;

// The picture area without its first row and column, which the borders overlap.
std::vector<uint32_t> Inner(const std::vector<uint32_t>& picture) {
    std::vector<uint32_t> out;
    for (int y = 1; y < kH; ++y)
        for (int x = 1; x < kW; ++x) out.push_back(picture[size_t(y) * kW + x] & 0xFFFFFF);
    return out;
}

// Every millisecond the library or the handler waits: time and sound go on, the presented
// frame is looked at; after the third picture Escape goes down, and five waits later up.
void OnSleep(DWORD ms) {
    if (std::this_thread::get_id() != gWatch.self) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    pt::AdvanceClock(1);
    std::vector<int16_t> part;
    pt::MixAudio(44, &part);
    gWatch.heard.insert(gWatch.heard.end(), part.begin(), part.end());
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (pt::PresentedFrame(&pixels, &w, &h) && w == 800 && h == 600) {
        std::vector<uint32_t> picture(size_t(kW) * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) picture[size_t(y) * kW + x] = pixels[size_t(kY + y) * 800 + kX + x];
        const std::vector<uint32_t> inner = Inner(picture);
        if (std::any_of(inner.begin(), inner.end(), [](uint32_t p) { return p != 0; }) &&
            (gWatch.pictures.empty() || gWatch.pictures.back() != inner)) {
            gWatch.pictures.push_back(inner);
            for (int y : {0, kY - 2, kY + kH + 1, 599})
                for (int x : {0, kX - 2, 400, kX + kW + 1, 799})
                    if ((x < kX || x >= kX + kW || y < kY || y >= kY + kH) && (pixels[size_t(y) * 800 + x] & 0xFFFFFF))
                        gWatch.blackBorder = false;
        }
    }
    if (gWatch.escapeSleeps >= 0 && ++gWatch.escapeSleeps == 5) pt::SetKeyState(VK_ESCAPE, false);
    if (gWatch.pictures.size() == 3 && gWatch.escapeSleeps < 0) {
        gWatch.escapeSleeps = 0;
        pt::SetKeyState(VK_ESCAPE, true);
    }
}

class MoviePlayTest : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        AddZone(3, 0, true);  // folder "ZZ"
        gWatch = Watch{};
        gWatch.self = std::this_thread::get_id();
        pt::UseManualClock(true, 1000);
        pt::UseManualAudio(true, 44100);
        ASSERT_TRUE(ekdxDisplay::Register());
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "movie test";
        RegisterClassA(&wc);
        window.port.width = 800;
        window.port.height = 600;
        window.className = "movie test";
        gDisplayFlags = kDisplayWindowed;
        EngineSetApplication(&window);
        HWND hwnd = ekdxDisplay::CreateGameWindow();
        ASSERT_NE(hwnd, nullptr);
        ConfigureSharedPresets();
        ASSERT_TRUE(CreateRenderContext(&window));
        NoiceInit(hwnd);
        ASSERT_NE(NoiceDevice, nullptr);
        pt::CapturePresentedFrames(true);
        pt::SetSleep(OnSleep);
    }
    void TearDown() override {
        pt::SetSleep(nullptr);
        pt::SetKeyState(VK_ESCAPE, false);
        pt::CapturePresentedFrames(false);
        NoiceRelease();
        DestroyRenderContext(&window);
        EngineSetApplication(nullptr);
        ekdxDisplay::Instance().ReleaseDeviceObjects();
        gDisplayFlags = 0;
        pt::UseManualAudio(false);
        pt::UseManualClock(false);
        SpineTest::TearDown();
    }
    WindowApp window;
};

}  // namespace

TEST_F(MoviePlayTest, TheGamePlaysAMovieOntoItsScreenWithItsSoundUntilEscape) {
    // Sound before the first frame: 3000 stereo frames of a ramp.
    std::vector<int16_t> sound(6000);
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = int16_t(100 + i);
    const TestMovie movie(kW, kH, kFrames, {sound});
    std::filesystem::create_directories(dir_ / "DATA" / "ZZ" / "PLA");
    WriteBytes("DATA/ZZ/PLA/cut.vx2", movie.Bytes());

    EXPECT_EQ(aStoryApi().MoviePlay("cut", 0, 25.0f), 1);

    // Every picture seen is one of the movie's frames, in the movie's order (a frame presented
    // while nobody looked may be passed over); Escape came before the last one.
    ASSERT_GE(gWatch.pictures.size(), 3u) << "frames were presented";
    int last = -1;
    for (const auto& picture : gWatch.pictures) {
        int k = last + 1;
        while (k < kFrames && Inner(movie.shown[size_t(k)]) != picture) ++k;
        ASSERT_LT(k, kFrames) << "a picture that is no later frame of the movie";
        last = k;
    }
    EXPECT_LT(last, kFrames - 1) << "Escape ended the movie before its end";
    EXPECT_TRUE(gWatch.blackBorder);
    const auto at = std::search(gWatch.heard.begin(), gWatch.heard.end(), sound.begin(), sound.end());
    EXPECT_NE(at, gWatch.heard.end()) << "the movie's sound in the mixed output";
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0x100, 0x108, PM_REMOVE)) << "no key is left for a script";
}

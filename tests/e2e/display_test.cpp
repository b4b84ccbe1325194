// Full screen on a real X display (a virtual one, Xvfb), with and without a window manager: the
// whole picture fills the screen with its aspect kept, where without a window manager it was
// drawn for the screen's size into a window of the picture's size and cut off.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "e2e/player.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 1280, kScreenHeight = 720;

// A virtual X display of its own (Xvfb picks a free number and tells it), optionally with a
// window manager; both end with the fixture.
class FullScreenTest : public e2e::KitFolderTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "no Xvfb";
        if (GetParam() && !fs::exists("/usr/bin/matchbox-window-manager")) GTEST_SKIP() << "no window manager";
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        server_ = e2e::Spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                         std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-nolisten",
                         "tcp"},
                             {}, {}, true);
        close(pipeFds[1]);
        ASSERT_GT(server_, 0);
        std::string number;
        char c;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb told no display";
        display_ = ":" + number;
        x_ = XOpenDisplay(display_.c_str());
        ASSERT_NE(x_, nullptr);
        if (GetParam()) {
            manager_ = e2e::Spawn({"/usr/bin/matchbox-window-manager", "-use_titlebar", "no"}, {{"DISPLAY", display_}},
                                  {}, true);
            ASSERT_GT(manager_, 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        KitFolderTest::SetUp();
        std::ofstream(folder / "video.cfg") << "[Settings]\r\nWINDOW MODE=0\r\nVIDEO BITS=32\r\n";
    }
    void TearDown() override {
        if (x_) XCloseDisplay(x_);
        e2e::Stop(manager_);
        e2e::Stop(server_);
        if (!folder.empty()) KitFolderTest::TearDown();
    }

    // The whole screen as 0xRRGGBB.
    e2e::Picture Screen() {
        e2e::Picture p;
        XImage* image = XGetImage(x_, DefaultRootWindow(x_), 0, 0, kScreenWidth, kScreenHeight, AllPlanes, ZPixmap);
        if (!image) return p;
        p.width = kScreenWidth, p.height = kScreenHeight;
        p.pixels.resize(size_t(kScreenWidth) * kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                p.pixels[size_t(y) * kScreenWidth + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
        XDestroyImage(image);
        return p;
    }

    pid_t server_ = -1, manager_ = -1;
    std::string display_;
    Display* x_ = nullptr;
};

TEST_P(FullScreenTest, TheWholePictureFillsTheScreenWithItsAspectKept) {
    e2e::Player player(folder);
    ASSERT_TRUE(player.Start({{"DISPLAY", display_}, {"SDL_VIDEODRIVER", "x11"}}));
    const e2e::Picture shown = player.Look(150);
    ASSERT_EQ(shown.width, kScreenWidth) << "the window is as large as the screen";
    ASSERT_EQ(shown.height, kScreenHeight);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const e2e::Picture screen = Screen();
    ASSERT_FALSE(screen.Empty());
    // The 800 x 600 picture scaled to 960 x 720, centred between black bars.
    const int left = (kScreenWidth - 960) / 2, right = left + 960;
    int lit = 0, barLit = 0, samples = 0;
    for (int y = 0; y < kScreenHeight; y += 8) {
        for (int x = 0; x < kScreenWidth; x += 8) {
            const bool inPicture = x >= left + 2 && x < right - 2;
            if (inPicture) ++samples, lit += screen.At(x, y) != 0;
            if (x < left - 2 || x >= right + 2) barLit += screen.At(x, y) != 0;
        }
    }
    EXPECT_GT(lit, samples * 3 / 4) << "the picture reaches every part of its place on the screen";
    EXPECT_EQ(barLit, 0) << "black bars beside it";
    EXPECT_GT(screen.At(right - 20, kScreenHeight - 20), 0u) << "its bottom right corner is on the screen";
    EXPECT_LT(e2e::Differing(shown, screen, 0, 0, kScreenWidth, kScreenHeight), kScreenWidth * kScreenHeight / 50)
        << "the screen shows what the game presented";
    EXPECT_EQ(player.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, FullScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("WithAWindowManager") : std::string("WithoutOne");
                         });

}  // namespace

// The movie library loaded as a shared library next to a program that made its own surfaces,
// sound device and key state through the platform layer: the library paints into the program's
// surface through its device context, streams its soundtrack through the program's sound device
// on that device's notifications, and sees the program's Escape key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "movieplayer/VexoraMovie.h"
#include "movieplayer/test_movie.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/dsound/dsound.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace {

constexpr int kW = 8, kH = 4;

class SharedMovieLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("movie-shared-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        for (int id = 1; id < 100; ++id) VexoraMovieClose(id);
        platform::testing::SetSleep(nullptr);
        platform::testing::ResetWindows();
        if (surface_) surface_->Release();
        if (dd_) dd_->Release();
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static void Write(const char* name, const TestMovie& m) {
        const std::vector<uint8_t> bytes = m.Bytes();
        std::ofstream f(name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    IDirectDrawSurface7* Surface() {
        void* out = nullptr;
        EXPECT_EQ(DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr), DD_OK);
        dd_ = static_cast<IDirectDraw7*>(out);
        DDSURFACEDESC2 d = ddraw::surface_desc(kW + 4, kH + 2, ddraw::PixelFormat::X8R8G8B8,
                                               DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
        EXPECT_EQ(dd_->CreateSurface(&d, &surface_, nullptr), DD_OK);
        return surface_;
    }
    // The picture's area at (x, y) of the surface, rows from the top, as 0xRRGGBB.
    std::vector<uint32_t> Read(int x, int y) const {
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        std::vector<uint32_t> out;
        if (surface_->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return out;
        for (int r = 0; r < kH; ++r)
            for (int c = 0; c < kW; ++c) {
                uint32_t v;
                std::memcpy(&v, static_cast<uint8_t*>(d.lpSurface) + (y + r) * d.lPitch + 4 * (x + c), 4);
                out.push_back(v & 0xFFFFFF);
            }
        surface_->Unlock(nullptr);
        return out;
    }
    IDirectDraw7* dd_ = nullptr;
    IDirectDrawSurface7* surface_ = nullptr;
    std::filesystem::path dir_, old_;
};

}  // namespace

TEST_F(SharedMovieLibrary, FramesArePaintedIntoTheProgramsSurface) {
    TestMovie m(kW, kH, 3);
    Write("m.vxm", m);
    const int id = VexoraMovieInit(Surface(), nullptr, nullptr, nullptr, nullptr, "m.vxm", 32);
    ASSERT_GT(id, 0);
    VexoraMovieSetSynchroOff(id);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(VexoraMoviePlayNextFrame(id, 3, 1, 3), k + 1);
        EXPECT_EQ(Read(3, 1), m.shown[size_t(k)]) << "frame " << k;
        EXPECT_EQ(VexoraMovieIsBufferChanged(id), 1);
    }
}

TEST_F(SharedMovieLibrary, TheSoundtrackIsRefilledOnTheProgramsDeviceNotifications) {
    platform::testing::UseManualAudio(true, 44100);
    IDirectSound* device = nullptr;
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    // Two blocks of 6144 stereo frames: three times the player's 16384-byte buffer, so that all
    // but the first buffer-full reach the buffer through refills on notifications.
    std::vector<std::vector<int16_t>> sound(2, std::vector<int16_t>(12288));
    std::vector<int16_t> all;
    for (size_t b = 0; b < sound.size(); ++b)
        for (size_t i = 0; i < sound[b].size(); ++i) {
            sound[b][i] = int16_t(1 + (b * 12288 + i) % 30000);
            all.push_back(sound[b][i]);
        }
    TestMovie m(kW, kH, 4, sound);
    Write("m.vxm", m);
    const int id = VexoraMovieInit(nullptr, nullptr, device, nullptr, nullptr, "m.vxm", 32);
    ASSERT_GT(id, 0);
    VexoraMovieSetSynchroOff(id);
    for (int k = 0; k < 4; ++k) ASSERT_EQ(VexoraMoviePlayNextFrame(id, 0, 0, 3), k + 1);
    // One quarter of the buffer (4096 bytes, 1024 frames) at a time; the worker has three
    // quarters of play to refill the one just played.
    std::vector<int16_t> heard;
    for (int i = 0; i < 14; ++i) {
        std::vector<int16_t> part;
        platform::testing::MixAudio(1024, &part);
        heard.insert(heard.end(), part.begin(), part.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    ASSERT_GE(heard.size(), all.size());
    EXPECT_TRUE(std::equal(all.begin(), all.end(), heard.begin())) << "the whole soundtrack, in order";
    EXPECT_EQ(VexoraMovieClose(id), 0);
    device->Release();
    platform::testing::UseManualAudio(false);
}

TEST_F(SharedMovieLibrary, ModalPlayStopsOnTheProgramsEscapeKey) {
    Write("m.vxm", TestMovie(kW, kH, 6));
    // Sleeps of this thread are where the library waits for the key to come up: each one
    // releases it. The library's read-ahead thread really sleeps.
    static std::thread::id self;
    self = std::this_thread::get_id();
    platform::testing::SetSleep([](DWORD ms) {
        if (std::this_thread::get_id() == self)
            platform::testing::SetKeyState(VK_ESCAPE, false);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
    static int frames;
    frames = 0;
    // The program presses Escape during the second frame; play ends before the third.
    const int r = VexoraMoviePlay(Surface(), nullptr, nullptr, nullptr, nullptr, "m.vxm", 0, 0, 1, 0, 0, int(VK_ESCAPE),
                                  0.0f, 3, 32, [](int32_t, int32_t frame) -> int16_t {
                                      ++frames;
                                      if (frame == 1) platform::testing::SetKeyState(VK_ESCAPE, true);
                                      return 1;
                                  });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0) << "play waited for the key to come up";
}

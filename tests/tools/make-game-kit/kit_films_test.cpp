// The kit's films read back through the movie library: every frame shows the placeholder
// picture with the film's name and number, the sound channel the game plays is there, and the
// film has its subtitles.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kit.h"
#include "movieplayer/VexoraMovie.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/kernel/path.h"

namespace fs = std::filesystem;

namespace {

TEST(GameKitFilms, AFilmTheRulesPlayIsWrittenWhereTheGameLooksAndPlaysItsFrames) {
    std::random_device rd;
    // Two random numbers in the name keep test runs on the same machine from writing into each
    // other's folder.
    const fs::path root = fs::temp_directory_path() / ("bw-kit-film-" + std::to_string(rd()) + std::to_string(rd()));
    kit::Manifest m;
    // One entry is enough: its space "08" and its name give both paths checked below, the film
    // under PLA and the subtitles under DIA/ENG.
    m.entries = {{"movie", "08", "A08_Dax_E01"}};
    std::string error;
    ASSERT_TRUE(kit::WriteFolder(root, m, false, &error)) << error;
    const fs::path film = root / "DATA/08/PLA/A08_Dax_E01.vx2";
    ASSERT_TRUE(fs::exists(film));
    EXPECT_TRUE(fs::exists(root / "DATA/08/DIA/ENG/A08_Dax_E01.dia")) << "its subtitles";

    void* out = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw7, nullptr), DD_OK);
    auto* dd = static_cast<IDirectDraw7*>(out);
    DDSURFACEDESC2 d = ddraw::surface_desc(kit::kFilmWidth, kit::kFilmHeight, ddraw::PixelFormat::X8R8G8B8,
                                           DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    IDirectDrawSurface7* back = nullptr;
    ASSERT_EQ(dd->CreateSurface(&d, &back, nullptr), DD_OK);
    // As the game names it, from its folder.
    platform::SetGameFolder(root.string());
    const int id = VexoraMovieInit(back, nullptr, nullptr, nullptr, nullptr, "DATA\\08\\PLA\\A08_Dax_E01.vx2", 32);
    ASSERT_GT(id, 0);
    EXPECT_EQ(VexoraMovieGetNumberOfFrames(id), kit::kFilmFrames);
    EXPECT_EQ(VexoraMovieGetWidth(id), kit::kFilmWidth);
    EXPECT_EQ(VexoraMovieGetHeight(id), kit::kFilmHeight);
    EXPECT_EQ(VexoraMovieGetSoundChannel(id), 1) << "the channel the game plays";
    VexoraMovieSetSynchroOff(id);
    int frame = 0;
    for (int k = 1; k <= kit::kFilmFrames; ++k) {
        // A call may return a frame before k, so it is repeated until k is reached. Zero or a
        // negative result also ends the loop, so a film that stops early fails the assertion below
        // instead of looping forever.
        do frame = VexoraMoviePlayNextFrame(id, 0, 0, 3);
        while (frame > 0 && frame < k);
        ASSERT_EQ(frame, k);
        const std::vector<uint32_t> wanted = kit::Pixels(kit::kFilmWidth, kit::kFilmHeight, "A08_Dax_E01 " + std::to_string(k));
        DDSURFACEDESC2 locked{};
        // DirectDraw identifies the structure's version by dwSize, so Lock fails if it is left at
        // zero.
        locked.dwSize = sizeof locked;
        ASSERT_EQ(back->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
        int wrong = 0;
        for (int y = 0; y < kit::kFilmHeight; ++y)
            for (int x = 0; x < kit::kFilmWidth; ++x) {
                uint32_t v;
                // Surface rows are lPitch bytes apart, which may be more than 4 bytes times the
                // width: pixel x=2, y=3 is at 3 * lPitch + 8. The wanted picture has no such
                // padding, so it is indexed by width alone.
                std::memcpy(&v, static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch + 4 * x, 4);
                // The mask drops the top byte, which carries no colour in X8R8G8B8. Each mismatch
                // adds 1, so a bad frame gives one failure with a count, not one per pixel.
                wrong += (v & 0xFFFFFF) != (wanted[size_t(y) * kit::kFilmWidth + size_t(x)] & 0xFFFFFF);
            }
        back->Unlock(nullptr);
        EXPECT_EQ(wrong, 0) << "frame " << k << " shows the placeholder the right way up";
    }
    // The movie was given the back surface to draw on, so it is closed before that surface is
    // released.
    EXPECT_EQ(VexoraMovieClose(id), 0);
    back->Release();
    dd->Release();
    platform::SetGameFolder("");
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace

// A location's background and the depth the 3D drawing starts from: a picture with depths holds
// back what lies behind what it paints, a picture without depths (a Targa) leaves the whole
// depth at the far plane, also after a background with depths was shown before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "effect_stage.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxZBuffer.h"
#include "platform/ddraw/pixel_format.h"

namespace {

using namespace effectstage;

constexpr int kLocation = 150100;
constexpr uint32_t kHall = uint32_t(kBackground[0] << 16 | kBackground[1] << 8 | kBackground[2]);

using Maker = std::function<std::unique_ptr<aVisObjFXParams>()>;

class BackgroundDepth : public TempGameFolder {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        stage_ = std::make_unique<Stage>(dir_);
        // The same colour as the stage's own background, so that only the effect can differ.
        WriteTarga(dir_ / "DATA/S15/IMAGE/plain.tga", kWidth, kHeight, kBackground);
        // Every depth the nearest: the painted surface lies in front of everything.
        WriteEki(dir_ / "DATA/S15/IMAGE/wall.eki", kWidth, kHeight, kBackground, 0, 1, 10000);
    }
    void TearDown() override {
        stage_.reset();
        TempGameFolder::TearDown();
    }

    // The number of pixels an effect changes over a background. The location shows `first`: a
    // depth picture by its name ("hall", "wall") or another picture with its extension; with
    // `then`, a second location with that picture is entered after a few frames and the effect
    // is drawn there. -1 when the stage does not start.
    int Lit(const Maker& make, const char* first, const char* then) {
        const float eye[4] = {0, 10, -40, 1}, target[4] = {0, 0, 0, 1}, up[4] = {0, 1, 0, 0};
        const bool named = std::strchr(first, '.') == nullptr;
        if (!stage_->Start(named ? first : "hall", eye)) return -1;
        aGame* game = gApplication->GetGame();
        if (!named) {
            if (game->LocSetBgr(kLocation, first, 8) != 1) return -1;
            stage_->location->GetBgr()->imageType = 0;  // the name carries its extension
        }
        if (then) {
            stage_->RunFrames(4);
            if (game->AddLoc(kLocation + 1, 1, 0, 0, kWidth, kHeight, 10) != 1) return -1;
            if (game->LocSetBgr(kLocation + 1, then, 8) != 1) return -1;
            stage_->location = gApplication->GetLocationHandler()->GetLocationPtr(kLocation + 1);
            stage_->location->GetBgr()->imageType = 0;
            if (!stage_->location->scene.SetCamera(eye, target, up) || game->LocSetAct(kLocation + 1) != 1) return -1;
        }
        stage_->Add(make());
        stage_->RunFrames(4);
        const Frame f = stage_->Presented();
        stage_->Stop();
        if (f.size() != size_t(kWidth) * kHeight) return -1;
        int lit = 0;
        for (uint32_t p : f) lit += p != kHall;
        return lit;
    }

    std::unique_ptr<Stage> stage_;
};

}  // namespace

TEST_F(BackgroundDepth, EffectsShowOverABackgroundWithoutDepthAndHideBehindANearerPaintedSurface) {
    // Effects whose drawing tests the depth.
    const struct {
        const char* what;
        Maker make;
    } effects[] = {{"fog", Fog}, {"water", Water}, {"environment sprites", Environment}};
    const struct {
        const char* what;
        const char* first;
        const char* then;  // a second location entered afterwards, or null
        bool shows;
    } cases[] = {
        {"depths at the far plane", "hall", nullptr, true},
        {"a Targa without depths", "plain.tga", nullptr, true},
        {"depths nearer than the effect", "wall", nullptr, false},
        {"a Targa entered after depths nearer than the effect", "wall", "plain.tga", true},
    };
    for (const auto& e : effects)
        for (const auto& c : cases) {
            const int lit = Lit(e.make, c.first, c.then);
            ASSERT_GE(lit, 0) << e.what << ", " << c.what << ": the stage did not start";
            if (c.shows) {
                EXPECT_GT(lit, 500) << e.what << " over " << c.what;
            } else {
                EXPECT_EQ(lit, 0) << e.what << " behind " << c.what;
            }
        }
}

TEST_F(BackgroundDepth, TheGamesPortStartsWithItsStoredDepthAtTheFarPlane) {
    const float eye[4] = {0, 10, -40, 1};
    ASSERT_TRUE(stage_->Start("hall", eye));
    CeKGLDevice* ctx = EngineGetContext();
    ASSERT_TRUE(ctx);
    auto* port = ctx->port.As<ekdxPrimaryPort>(kSlotPort);
    ASSERT_TRUE(port && port->depthImage && port->depthImage->surface) << "the game's port keeps a background depth";
    IDirectDrawSurface7* s = port->depthImage->surface;
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    ASSERT_EQ(s->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr), DD_OK);
    const uint32_t bytes = sd.ddpfPixelFormat.dwZBufferBitDepth / 8, far = sd.ddpfPixelFormat.dwZBitMask;
    int wrong = 0;
    for (DWORD y = 0; y < sd.dwHeight; ++y)
        for (DWORD x = 0; x < sd.dwWidth; ++x)
            wrong += ddraw::read_pixel(static_cast<uint8_t*>(sd.lpSurface) + y * sd.lPitch + x * bytes, bytes) != far;
    s->Unlock(nullptr);
    EXPECT_EQ(wrong, 0);
    stage_->Stop();
}

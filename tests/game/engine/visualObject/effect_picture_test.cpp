// The effects as the player sees them: the game started headless on the software 3D device, a
// location with a plain background (with depths) and one effect visual; the presented frame is read back and
// compared with the frame without the effect. Each effect must change pixels where its content
// lies (its world extent seen through the location's camera, or its screen area), leave every
// other pixel equal to the background, and draw the same picture again from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine3d/globals/random.h"
#include "game/engine/application/aApplication.h"
#include "game/engine/application/aGame.h"
#include "game/engine/application/aZone.h"
#include "game/engine/base/base_fixture.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekfxButterFly.h"
#include "game/engine/videodevice/ekfxFog.h"
#include "game/engine/videodevice/ekfxLeaves.h"
#include "game/engine/videodevice/ekfxWater.h"
#include "game/engine/visualObject/aVisualObjectFX.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "platform/kernel/path.h"
#include "platform/kernel/time.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

constexpr int kSpace = 15;  // a space the game definition does not register
constexpr int kLocation = 150100;
constexpr int kWidth = 800, kHeight = 600;
constexpr uint8_t kBackground[3] = {0x20, 0x40, 0x60};

class QuietSpace : public aZone {
public:
    int GameLocationeEnter(aEvent) override { return kEventHandled; }
    int GameLocationeExit(aEvent) override { return kEventHandled; }
    int GameFrameProcess(aEvent) override { return kEventHandled; }
};

// A pixel rectangle, inclusive; empty when left > right.
struct Area {
    int left = 1, top = 1, right = 0, bottom = 0;
    bool Empty() const { return left > right || top > bottom; }
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Where an effect's content lies: a world box seen through the camera, or a box of clip space.
struct Extent {
    enum Kind { kNothing, kWorld, kClip } kind = kNothing;
    float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};
Extent World(float x0, float y0, float z0, float x1, float y1, float z1) { return {Extent::kWorld, {x0, y0, z0}, {x1, y1, z1}}; }
Extent Clip(float x0, float y0, float x1, float y1) { return {Extent::kClip, {x0, y0, 0}, {x1, y1, 0}}; }

// Clip-space x, y to a pixel of the port.
void ToPixel(float x, float y, float& px, float& py) {
    px = (x + 1) * 0.5f * kWidth;
    py = (1 - y) * 0.5f * kHeight;
}

// The pixels an extent covers, with a margin for filtering and rounding.
Area Covered(const Extent& e, const aScene& scene, int margin) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](float x, float y) {
        float px, py;
        ToPixel(x, y, px, py);
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    };
    if (e.kind == Extent::kNothing) return Area{};
    if (e.kind == Extent::kClip) {
        add(e.min[0], e.min[1]);
        add(e.max[0], e.max[1]);
    } else {
        // Every corner through the scene's view and projection (row vectors).
        for (int corner = 0; corner < 8; ++corner) {
            const float p[4] = {(corner & 1) ? e.max[0] : e.min[0], (corner & 2) ? e.max[1] : e.min[1],
                                (corner & 4) ? e.max[2] : e.min[2], 1};
            float v[4], c[4];
            for (int k = 0; k < 4; ++k) v[k] = p[0] * scene.view[k] + p[1] * scene.view[4 + k] + p[2] * scene.view[8 + k] + p[3] * scene.view[12 + k];
            for (int k = 0; k < 4; ++k)
                c[k] = v[0] * scene.projection[k] + v[1] * scene.projection[4 + k] + v[2] * scene.projection[8 + k] + v[3] * scene.projection[12 + k];
            EXPECT_GT(c[3], 0) << "the extent lies in front of the camera";
            add(c[0] / c[3], c[1] / c[3]);
        }
    }
    Area a;
    a.left = std::max(0, int(std::floor(x0)) - margin), a.right = std::min(kWidth - 1, int(std::ceil(x1)) + margin);
    a.top = std::max(0, int(std::floor(y0)) - margin), a.bottom = std::min(kHeight - 1, int(std::ceil(y1)) + margin);
    return a;
}

using Frame = std::vector<uint32_t>;

// How an effect differs from the background: pixels changed inside and outside the area.
struct Difference {
    int inside = 0, outside = 0;
    int firstOutsideX = -1, firstOutsideY = -1;
};
Difference Compare(const Frame& picture, const Frame& background, const Area& area) {
    Difference d;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = size_t(y) * kWidth + size_t(x);
            if (picture[i] == background[i]) continue;
            if (area.Holds(x, y)) {
                ++d.inside;
            } else if (d.outside++ == 0) {
                d.firstOutsideX = x, d.firstOutsideY = y;
            }
        }
    return d;
}

class EffectPicture : public TempGameFolder {
protected:
    void SetUp() override {
        TempGameFolder::SetUp();
        WriteBytes("fl.ini", {'0', '\n'});
        // The farthest depth everywhere: every effect lies in front of the background.
        Eki("DATA/S15/IMAGE/hall.eki", kWidth, kHeight, kBackground, 0xFFFF, 1, 10000);
        const uint8_t white[3] = {0xFF, 0xFF, 0xFF};
        Targa("DATA/TEXTURES/particle_Flame.tga", 16, 16, white);
        Targa("DATA/TEXTURES/mist.tga", 16, 16, white);
    }
    void TearDown() override {
        StopGame();
        TempGameFolder::TearDown();
    }

    // A 24-bit top-down Targa picture of one colour (red, green, blue).
    void Targa(const std::string& relative, int w, int h, const uint8_t rgb[3]) {
        std::vector<uint8_t> bytes(18, 0);
        bytes[2] = 2;
        bytes[12] = uint8_t(w), bytes[13] = uint8_t(w >> 8), bytes[14] = uint8_t(h), bytes[15] = uint8_t(h >> 8);
        bytes[16] = 24, bytes[17] = 0x20;
        for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {rgb[2], rgb[1], rgb[0]});
        Write(relative, bytes);
    }
    // An "eki3" picture of one colour whose every depth is `depth`, over the range near .. far.
    void Eki(const std::string& relative, int w, int h, const uint8_t rgb[3], uint16_t depth, float nearZ, float farZ) {
        std::vector<uint8_t> bytes(48, 0);
        std::memcpy(bytes.data(), "eki3", 4);
        auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(v >> (8 * i));
        };
        uint32_t bits;
        put32(28, uint32_t(w)), put32(32, uint32_t(h)), put32(36, 1);
        std::memcpy(&bits, &nearZ, 4), put32(40, bits);
        std::memcpy(&bits, &farZ, 4), put32(44, bits);
        for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {rgb[2], rgb[1], rgb[0], 0xFF});
        for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {uint8_t(depth), uint8_t(depth >> 8)});
        Write(relative, bytes);
    }
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        platform::ClearPathCache();
    }

    // A fresh game on a manual clock that starts at the same time every run, showing the
    // location with the named background seen from eye towards the origin; effects allowed.
    void StartGame(const char* background, const float eye[4]) {
        pt::ResetWindows();
        pt::UseManualClock(true, 1000);
        pt::SetSleep([](DWORD ms) { pt::AdvanceClock(ms); });
        EngineResetState();
        gDisplayFlags = kDisplayWindowed;
        app = std::make_unique<CEkglTavolier>();
        DescribeGamePort(app->port);  // as the game describes it
        EngineSetApplication(app.get());
        ekdxDisplay::Register();
        ASSERT_TRUE(EngineCreateWindow(nullptr, nullptr, SW_SHOW));
        hwnd = EngineGetWindow();
        pt::CapturePresentedFrames(true);
        started = true;
        EngineFrame();
        EngineFrame();  // the start events have run
        aApplication* core = app->core;
        ASSERT_NE(core, nullptr);
        auto* space = new QuietSpace;
        space->Init(kSpace, "hall", "S15", kLoadFromFiles, 1);
        core->GetZoneHandler()->zones.Add(space);
        core->GetZoneHandler()->SetZone(kSpace);
        core->GetLocationHandler()->SetAllInActive();
        ASSERT_EQ(core->GetCollisionHandler()->AddCollisionSpace(kSpace, ""), 1);
        aGame* game = core->GetGame();
        ASSERT_EQ(game->AddLoc(kLocation, 1, 0, 0, kWidth, kHeight, 10), 1);
        ASSERT_EQ(game->LocSetBgr(kLocation, background, 8), 1);
        location = core->GetLocationHandler()->GetLocationPtr(kLocation);
        ASSERT_NE(location, nullptr);
        location->GetBgr()->imageType = 7;  // "eki3"
        ASSERT_EQ(game->LocSetAct(kLocation), 1);
        const float target[4] = {0, 0, 0, 1}, up[4] = {0, 1, 0, 0};
        ASSERT_TRUE(location->scene.SetCamera(eye, target, up));
        int32_t* q = aVisualObject3DBase::GetGlobalParams();
        q[kRqWater] = 1, q[kRqParticles] = 2, q[kRqSky] = 1, q[kRqIllumination] = 1;
    }
    void StopGame() {
        if (!started) return;
        started = false;
        if (effect && location) {
            aDynArray<aVisualObject>& list = location->PlainList();
            for (int i = 0; i < list.GetTop(); ++i)
                if (list.Get(i) == effect.get()) list.RemoveAt(i, 0);
        }
        effect.reset();
        location = nullptr;
        pt::CapturePresentedFrames(false);
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        EngineResetState();
        ekdxDisplay::Shutdown();
        EngineSetApplication(nullptr);
        app.reset();
        pt::ResetWindows();
        pt::SetSleep(nullptr);
        pt::UseManualClock(false);
    }
    Frame Presented() {
        Frame frame;
        int w = 0, h = 0;
        EXPECT_TRUE(pt::PresentedFrame(&frame, &w, &h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        frame.resize(size_t(kWidth) * kHeight);
        for (uint32_t& p : frame) p &= 0xFFFFFFu;
        return frame;
    }
    // Runs a few frames, with the effect built from `make` (after seeding the generator) when
    // given, and answers the last presented frame; the game stops again.
    Frame Draw(const char* background, const float eye[4], const std::function<std::unique_ptr<aVisObjFXParams>()>& make) {
        StartGame(background, eye);
        if (!location) return {};
        if (make) {
            MorvSrand(5);
            effect = std::make_unique<aVisualObjectFX>();
            effect->Init(0, 2, 101, 10);
            effect->SetPosition(TVector(0, 0, 0, 1));
            effect->SetParams(make());
            location->AddVisual(effect.get(), 10);
        }
        for (int i = 0; i < 4; ++i) EngineFrame();
        built = effect && effect->effect != nullptr;
        scene = location->scene;
        Frame f = Presented();
        StopGame();
        return f;
    }

    std::unique_ptr<CEkglTavolier> app;
    HWND hwnd = nullptr;
    bool started = false;
    aLocation* location = nullptr;
    std::unique_ptr<aVisualObjectFX> effect;
    bool built = false;
    aScene scene;  // the camera of the last run
};

using Maker = std::function<std::unique_ptr<aVisObjFXParams>()>;

std::unique_ptr<aVisObjFXParams> Fog() {
    auto p = std::make_unique<aVisObjFXParams>(kFxFog);
    ekfxFogData& d = *p->fog;
    d.columns = 6, d.rows = 5, d.distance = 60, d.height = 0;
    d.texture.Assign("mist");
    d.colour[0] = d.colour[1] = d.colour[2] = 0.8f, d.colour[3] = 0.5f;
    d.rippleCount = 2;
    d.rippleMax.u = d.rippleMax.v = 1, d.rippleMax.radius = 0.5f, d.rippleMax.frequency = 4, d.rippleMax.speed = 1;
    d.minStep = 0.05f, d.maxStep = 0.2f;
    return p;
}

std::unique_ptr<aVisObjFXParams> Water() {
    auto p = std::make_unique<aVisObjFXParams>(kFxWater);
    const float corners[4][3] = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    std::memcpy(p->water->record.corners, corners, sizeof corners);
    p->water->record.colour[3] = 1;
    return p;
}

ekfxSpriteSet& Sprites() {
    static ekfxSpriteSet s = [] {
        ekfxSpriteSet set;
        set.offsets = {0, 0, 0, 3, 2, 0, -3, 1, 0};
        set.size = 2;
        return set;
    }();
    return s;
}

std::unique_ptr<aVisObjFXParams> Environment() {
    auto p = std::make_unique<aVisObjFXParams>(kFxEnvironment);
    p->environment->sprites = &Sprites();
    p->environment->radius = 1;  // the sway moves the sprites by at most this
    return p;
}

std::unique_ptr<aVisObjFXParams> Glow() {
    aVisObjFXRecord r;
    r.light = 0;
    return std::make_unique<aVisObjFXParams>(r);
}

std::unique_ptr<aVisObjFXParams> Flame() {
    auto p = std::make_unique<aVisObjFXParams>(kFxParticles);
    ekfxParticleTemplate::Build(p->particles.get(), 0);
    return p;
}

std::unique_ptr<aVisObjFXParams> Leaves() {
    auto p = std::make_unique<aVisObjFXParams>(kFxLeaves);
    LeafBox box;
    box.origin[0] = -5, box.origin[1] = 5, box.origin[2] = -5;
    box.size[0] = box.size[1] = box.size[2] = 10;
    p->leaves->params.boxes.push_back(box);
    p->leaves->leafCount = 120;
    return p;
}

std::unique_ptr<aVisObjFXParams> Butterflies() {
    auto p = std::make_unique<aVisObjFXParams>(kFxButterflies);
    ButterflySwarm& s = p->butterflies->swarm;
    ButterflyBox box;
    box.min[0] = -4, box.min[1] = 0, box.min[2] = -4;
    box.max[0] = 4, box.max[1] = 3, box.max[2] = 4;
    s.boxes.push_back(box);
    s.restFactor = 1;  // they stay where they sit, beating their wings
    s.butterflies.resize(24);
    for (size_t i = 0; i < s.butterflies.size(); ++i) {
        Butterfly& b = s.butterflies[i];
        b.swarm = &s;
        b.variant = int(i);
        b.position[0] = -4 + float(i % 6) * 1.6f, b.position[1] = float(i % 3), b.position[2] = -4 + float(i / 6) * 2.6f;
    }
    return p;
}

std::unique_ptr<aVisObjFXParams> AnimatedModel() { return std::make_unique<aVisObjFXParams>(kFxAnimation); }

}  // namespace

TEST_F(EffectPicture, EachEffectChangesOnlyWhereItLiesAndDrawsTheSamePictureFromTheSameSeed) {
    const float eye[4] = {0, 10, -40, 1};
    // The fog's far edge: the plane's origin seen at the fog's distance.
    auto fogEdge = [](const aScene& s) { return (0 * s.view[1] + 0 * s.view[5] + 0 * s.view[9] + s.view[13]) * s.projection[5] / 60.0f; };
    struct Case {
        const char* what;
        Maker make;
        std::function<Extent(const aScene&)> extent;
        int least;  // pixels that must change at the least
    };
    const Case cases[] = {
        {"water: its quad", Water, [](const aScene&) { return World(-5, 0, -5, 5, 0, 5); }, 500},
        {"environment: the sprites and their sway", Environment, [](const aScene&) { return World(-5, -2, -0.1f, 5, 4, 0.1f); }, 500},
        {"fog: from its far edge to the bottom", Fog, [&](const aScene& s) { return Clip(-1, -1, 1, fogEdge(s)); }, 50000},
        {"glow: the disc on the screen", Glow, [](const aScene&) { return Clip(0.2f, 0.2f, 0.4f, 0.4f); }, 500},
        {"flame: its box, the rise and the quads' half size", Flame, [](const aScene&) { return World(-4, -3, -4, 4, 14, 4); }, 200},
        {"leaves: their box down to the ground, and a leaf's size", Leaves, [](const aScene&) { return World(-6, -1, -6, 6, 16, 6); }, 100},
        {"butterflies: where they sit, and their wings", Butterflies, [](const aScene&) { return World(-5, -1, -5, 5, 4, 5); }, 100},
        {"animated model: draws nothing", AnimatedModel, [](const aScene&) { return Extent{}; }, 0},
    };
    const Frame background = Draw("hall", eye, nullptr);
    ASSERT_FALSE(background.empty());
    EXPECT_EQ(background[300 * kWidth + 400], uint32_t(kBackground[0] << 16 | kBackground[1] << 8 | kBackground[2]));
    for (const Case& c : cases) {
        const Frame picture = Draw("hall", eye, c.make);
        ASSERT_FALSE(picture.empty()) << c.what;
        EXPECT_TRUE(built) << c.what;
        const Area area = Covered(c.extent(scene), scene, 3);
        const Difference d = Compare(picture, background, area);
        EXPECT_GE(d.inside, c.least) << c.what;
        if (c.least == 0) {
            EXPECT_EQ(d.inside, 0) << c.what;
        }
        EXPECT_EQ(d.outside, 0) << c.what << ": first at " << d.firstOutsideX << ", " << d.firstOutsideY << " outside "
                                << area.left << ", " << area.top << " - " << area.right << ", " << area.bottom;
        EXPECT_TRUE(Draw("hall", eye, c.make) == picture) << c.what << ": drawn again from the same seed";
    }
}

TEST_F(EffectPicture, IlluminationLightsTheDiscOfTheWallWithinTheLightsReach) {
    // A wall facing the camera at view depth 1 + 9999 x 256 / 65535, a light 10 units in front
    // of it on the axis; the light reaches 14 units, so it lights a disc on the wall.
    const uint8_t grey[3] = {0x30, 0x30, 0x30};
    const float nearZ = 1, farZ = 10000;
    Eki("DATA/S15/IMAGE/wall.eki", kWidth, kHeight, grey, 256, nearZ, farZ);
    std::filesystem::create_directories(dir_ / "CACHE");
    const double wall = nearZ + (farZ - nearZ) * 256.0 / 65535.0;
    const float eye[4] = {0, 0, -40, 1};
    const float lightZ = float(wall) - 10 - 40;  // world z of a view depth 10 in front of the wall
    const float outer = 14;
    auto make = [&] {
        auto p = std::make_unique<aVisObjFXParams>(kFxIllumination);
        p->illumination->columns = p->illumination->rows = 4;
        p->illumination->base = ekfxVec3{1, 1, 1};
        p->illumination->scale = ekfxVec3{0, 0, 0};
        p->light->position[2] = lightZ;
        p->light->inner = 10.5f, p->light->outer = outer;
        return p;
    };
    const Frame background = Draw("wall", eye, nullptr);
    ASSERT_FALSE(background.empty());
    const Frame picture = Draw("wall", eye, make);
    ASSERT_FALSE(picture.empty());
    EXPECT_TRUE(built);
    // The disc on the wall: its half width over the depth is the share of half the picture it
    // spans; the 9 x 9 blur and the texture filter reach a few pixels further.
    const double half = std::sqrt(double(outer) * outer - 10.0 * 10.0) / wall;
    Area disc;
    disc.left = int(std::floor((0.5 - half) * kWidth)) - 6, disc.right = int(std::ceil((0.5 + half) * kWidth)) + 6;
    disc.top = int(std::floor((0.5 - half) * kHeight)) - 6, disc.bottom = int(std::ceil((0.5 + half) * kHeight)) + 6;
    const Difference d = Compare(picture, background, disc);
    EXPECT_GE(d.inside, 20000);
    EXPECT_EQ(d.outside, 0) << "first at " << d.firstOutsideX << ", " << d.firstOutsideY;
    EXPECT_GT(picture[300 * kWidth + 400] & 0xFF, background[300 * kWidth + 400] & 0xFF) << "the centre is lit";
    EXPECT_FALSE(std::filesystem::is_empty(dir_ / "CACHE")) << "the light map went to its cache";
    EXPECT_TRUE(Draw("wall", eye, make) == picture) << "the second build reads the cache and draws the same";
}

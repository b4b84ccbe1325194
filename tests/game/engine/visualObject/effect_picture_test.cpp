// The effects as the player sees them: the game started headless on the software 3D device, a
// location with a plain background (with depths) and one effect visual; the presented frame is
// read back and compared with the frame without the effect. Each effect must change pixels where its content
// lies (its world extent seen through the location's camera, or its screen area), leave every
// other pixel equal to the background, and draw the same picture again from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "effect_stage.h"
#include "game/engine/base/base_fixture.h"

namespace {

using namespace effectstage;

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

using Maker = std::function<std::unique_ptr<aVisObjFXParams>()>;

class EffectPicture : public TempGameFolder {
protected:
    // Runs a few frames, with the effect built from `make` when given, and answers the last
    // presented frame; the game stops again. `built` and `scene` tell of the run.
    Frame Draw(const char* background, const float eye[4], const Maker& make) {
        Stage& stage = Get();
        if (!stage.Start(background, eye)) {
            ADD_FAILURE() << "the game did not start";
            return {};
        }
        aVisualObjectFX* effect = make ? stage.Add(make()) : nullptr;
        stage.RunFrames(4);
        built = effect && effect->effect != nullptr;
        scene = stage.location->scene;
        Frame f = stage.Presented();
        stage.Stop();
        return f;
    }
    Stage& Get() {
        if (!stage_) stage_ = std::make_unique<Stage>(dir_);
        return *stage_;
    }
    void TearDown() override {
        stage_.reset();
        TempGameFolder::TearDown();
    }

    bool built = false;
    aScene scene;  // the camera of the last run

private:
    std::unique_ptr<Stage> stage_;
};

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
        // The leaves fall from their box, drifting up to about 6 units to the side on their way down.
        {"leaves: their box down to the ground, their drift and a leaf's size", Leaves, [](const aScene&) { return World(-12, -1, -12, 12, 16, 12); }, 100},
        {"butterflies: where they sit, and their wings", Butterflies, [](const aScene&) { return World(-5, -1, -5, 5, 4, 5); }, 100},
        {"leaf model: the box it draws", [&] { return LeafModel(Get().Prop()); }, [](const aScene&) { return World(-3.5f, -0.5f, -3.5f, 3.5f, 6.5f, 3.5f); }, 500},
        {"birds: the flock on its perch", [&] { return Birds(Get().Flock(20)); }, [](const aScene&) { return World(-11, -1, -11, 11, 3, 11); }, 100},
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
    Get();
    WriteEki(dir_ / "DATA/S15/IMAGE/wall.eki", kWidth, kHeight, grey, 256, nearZ, farZ);
    const double wall = nearZ + (farZ - nearZ) * 256.0 / 65535.0;
    const float eye[4] = {0, 0, -40, 1};
    const float lightZ = float(wall) - 10 - 40;  // world z of a view depth 10 in front of the wall
    const float outer = 14;
    auto make = [&] { return Illumination(lightZ, 10.5f, outer); };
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

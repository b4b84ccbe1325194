// The fog: its noise walk, the texture coordinates of a vertex, the ripples that move it and the
// band it writes and draws.
#include <gtest/gtest.h>

#include <cmath>

#include "engine3d/globals/random.h"
#include "game/engine/videodevice/ekfxFog.h"
#include "game/engine/visualObject/aVisualObjectFX.h"
#include "recording_driver.h"

namespace {

// A grid of 5 x 4 = 20 vertices and three ripples, each drawn between the min and max values. Only
// the first and last colour components are set; the other two keep their defaults, which the
// colour test relies on.
ekfxFogData Data(float speedPercent) {
    ekfxFogData d;
    d.columns = 5;
    d.rows = 4;
    d.rippleCount = 3;
    d.rippleMin.u = d.rippleMin.v = 0.2f, d.rippleMax.u = d.rippleMax.v = 0.8f;
    d.rippleMin.radius = 0.5f, d.rippleMax.radius = 1.0f;
    d.rippleMin.frequency = 2, d.rippleMax.frequency = 6;
    d.rippleMin.speed = 1, d.rippleMax.speed = 3;
    d.rippleMin.amplitude[0] = 0.2f, d.rippleMax.amplitude[0] = 0.4f;
    d.speedPercent = speedPercent;
    d.minStep = 0.05f, d.maxStep = 0.2f;
    d.colour[0] = 0.25f, d.colour[3] = 0.5f;
    return d;
}

// The texture coordinates the fog writes after a draw at the given time, by vertex.
std::vector<std::pair<float, float>> CoordsAt(ekfxFog& fog, CeKGLDevice& ctx, float time) {
    // Emptying the record first leaves only this draw's vertices in it. The pairs are copied out,
    // so a result survives the next call and two of them can be compared.
    RecordingDriver::Get().Clear();
    fog.Update(time, 0.04f);
    fog.Draw3D(ctx);
    std::vector<std::pair<float, float>> out;
    // Entry 0 is the vertex index, so the two coordinates are entries 1 and 2.
    for (const auto& e : RecordingDriver::Get().elements[tk_pabu.value]) out.emplace_back(e[1], e[2]);
    return out;
}

// A render context on the recording driver.
std::unique_ptr<CeKGLDevice> Context() {
    RecordingDriver::Get().Clear();
    return std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
}

}  // namespace

TEST(FogWalk, StaysInsideTheUnitRangeAndMovesByItsSteps) {
    struct Case {
        float lo, hi;
    };
    // No bound is above 0.5, so from any value in the unit range a step up or down still fits:
    // from 0.5 a step of 0.45 reaches 0.95 or 0.05. A larger step could leave the walk without a
    // way to go.
    for (const Case c : {Case{0.1f, 0.1f}, Case{0.0f, 0.5f}, Case{0.3f, 0.45f}, Case{0.01f, 0.02f}}) {
        MorvSrand(7);
        const std::vector<float> walk = ekfxFogWalk(500, c.lo, c.hi);
        ASSERT_EQ(walk.size(), 500u);
        // The walk sets out from 0, so its first value is itself one step and is held to the same
        // bounds.
        float previous = 0;
        for (float v : walk) {
            EXPECT_GE(v, -1e-5f) << c.lo << ".." << c.hi;
            EXPECT_LE(v, 1 + 1e-5f) << c.lo << ".." << c.hi;
            EXPECT_LE(std::fabs(v - previous), c.hi + 1e-5f);
            EXPECT_GE(std::fabs(v - previous), c.lo - 1e-5f);
            previous = v;
        }
    }
    // Equal bounds: every value moves by exactly that step.
    MorvSrand(3);
    const std::vector<float> fixed = ekfxFogWalk(50, 0.1f, 0.1f);
    // From 0 a step down would leave the range, so the first one goes up whatever the seed.
    EXPECT_NEAR(fixed[0], 0.1f, 1e-6f);
    for (size_t i = 1; i < fixed.size(); ++i) EXPECT_NEAR(std::fabs(fixed[i] - fixed[i - 1]), 0.1f, 1e-5f);
}

TEST(FogTexCoords, NoiseShiftsBothCoordinatesWithinTheTexture) {
    struct Case {
        float n, q, first, second;
    };
    // The second coordinate is q + (n - 0.5) / 2, held between 0.01 and 0.99: n = 1 and q = 0.3
    // give 0.55, n = 0.25 and q = 0.5 give 0.375. The first follows n and wraps within the same
    // band, so n = 1 comes out at 0.01 and n = 0 at 0.99.
    const Case cases[] = {
        {0.5f, 0.3f, 0.5f, 0.3f},     // the middle of the noise leaves the ripple value alone
        {0.5f, 2.0f, 0.5f, 0.99f},    // clamped to the texture's inner band
        {0.5f, -1.0f, 0.5f, 0.01f},
        {1.0f, 0.3f, 0.01f + std::fmod(0.99f, 0.99f), 0.55f},
        {0.0f, 0.5f, 1 - 0.01f, 0.25f},  // below 0.01 the first coordinate wraps from the top
        {0.25f, 0.5f, 0.25f, 0.375f},
    };
    for (const Case& c : cases) {
        // -1 lies outside what the function can give, so an output left unwritten would show.
        float first = -1, second = -1;
        ekfxFogTexCoords(c.n, c.q, first, second);
        EXPECT_NEAR(first, c.first, 1e-5f) << c.n << ", " << c.q;
        EXPECT_NEAR(second, c.second, 1e-5f) << c.n << ", " << c.q;
    }
}

TEST(Fog, SpeedZeroFreezesTheDriftAndOtherSpeedsMoveIt) {
    auto ctx = Context();
    MorvSrand(11);
    ekfxFog frozen(Data(0));
    // Both fogs draw their noise and ripples from the shared generator as they are built; the same
    // seed before each makes the speed their only difference.
    MorvSrand(11);
    ekfxFog moving(Data(100));
    const auto a = CoordsAt(frozen, *ctx, 0.0f), b = CoordsAt(frozen, *ctx, 7.5f);
    // The size is checked first because two empty lists would compare equal and prove nothing.
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    const auto c = CoordsAt(moving, *ctx, 0.0f), d = CoordsAt(moving, *ctx, 7.5f);
    ASSERT_EQ(c.size(), 20u);
    EXPECT_NE(c, d);
    // Same seed, same noise: at time 0 the frozen and the moving fog lie the same.
    EXPECT_EQ(a, c);
    // The drift of 7.5 s must not carry a coordinate out of the texture's band.
    for (const auto& [first, second] : d) {
        EXPECT_GE(first, 0.01f - 1e-6f);
        EXPECT_LE(first, 1.0f);
        EXPECT_GE(second, 0.01f - 1e-6f);
        EXPECT_LE(second, 0.99f + 1e-6f);
    }
}

TEST(Fog, DrawsItsGridAsTwoTrianglesPerCellInItsColour) {
    auto ctx = Context();
    ekfxFog fog(Data(100));
    EXPECT_EQ(fog.grid.vertexCount, 20);
    // Five columns and four rows make 4 x 3 = 12 cells, and two triangles of three indices each
    // make 72.
    EXPECT_EQ(fog.grid.indices.Count(), 4 * 3 * 6);
    RecordingDriver::Get().Clear();
    fog.Draw3D(*ctx);
    const auto& colours = RecordingDriver::Get().elements[tk_rgba.value];
    ASSERT_EQ(colours.size(), 20u);
    // Entry 0, the vertex index, is left out. The second and third components are the defaults
    // that Data does not touch.
    for (const auto& e : colours) EXPECT_EQ((std::vector<float>{e[1], e[2], e[3], e[4]}), (std::vector<float>{0.25f, 1, 1, 0.5f}));
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pprt.value].size(), 20u);
    fog.Render(*ctx);
    ASSERT_EQ(RecordingDriver::Get().draws.size(), 1u);
    const ekglRenderState& s = RecordingDriver::Get().draws[0];
    EXPECT_EQ(s.combine, tk_tmap);
    EXPECT_EQ(s.blendMode, 11);
    // With depth writes off, the blended fog cannot hide what is drawn after it.
    EXPECT_EQ(s.depthWrite, 0);
    EXPECT_EQ(s.stages[0].addressU, 4);
}

TEST(Fog, AGridBelowTwoByTwoDrawsNothing) {
    auto ctx = Context();
    // One column or one row has vertices but no cell between them. A negative count must not reach
    // a size calculation either, so the constructor runs on each of these too.
    for (auto [c, r] : {std::pair{1, 4}, std::pair{4, 1}, std::pair{0, 0}, std::pair{-3, 2}}) {
        ekfxFogData d = Data(100);
        d.columns = c, d.rows = r;
        ekfxFog fog(d);
        RecordingDriver::Get().Clear();
        fog.Draw3D(*ctx);
        fog.Render(*ctx);
        EXPECT_TRUE(RecordingDriver::Get().elements.empty()) << c << " x " << r;
        EXPECT_TRUE(RecordingDriver::Get().draws.empty()) << c << " x " << r;
    }
}

TEST(Fog, TheFactoryBuildsItOnlyWithWaterEffectsOnAndAGrid) {
    auto ctx = Context();
    // These parameters are global, so the water setting is saved here and put back at the end for
    // the tests that follow.
    int32_t* q = aVisualObject3DBase::GetGlobalParams();
    const int32_t water = q[kRqWater];
    struct Case {
        int32_t water, columns, rows;
        bool built;
    };
    // After the case that works, each one spoils a single condition, so a failure tells which
    // check is missing.
    for (const Case c : {Case{1, 3, 3, true}, Case{0, 3, 3, false}, Case{1, 1, 3, false}, Case{1, 3, 1, false}}) {
        q[kRqWater] = c.water;
        aVisObjFXParams holder(kFxFog);
        holder.fog->columns = c.columns, holder.fog->rows = c.rows;
        const float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        EXPECT_EQ(holder.CreateEffect(placement) != nullptr, c.built) << c.water << " " << c.columns << "x" << c.rows;
    }
    q[kRqWater] = water;
}

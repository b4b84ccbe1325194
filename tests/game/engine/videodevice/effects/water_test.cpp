// The environment's sway, the water and the animated model, and the factory that builds them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/engine/videodevice/ekfxWater.h"
#include "game/engine/visualObject/aVisualObjectFX.h"
#include "recording_driver.h"

TEST(EnvironmentSway, TheRateIsClampedBeforeItMovesAndTheAngleAfter) {
    struct Case {
        float rate, angle, u;
        float rateAfter, angleAfter;
    };
    // The random number u moves the rate by (2u - 1) / 30, so 1 adds a thirtieth, 0 takes one off
    // and 0.5 changes nothing. The angle then grows by the new rate: 19.5 + 1.0333 is past 20 and
    // is cut to 20.
    const Case cases[] = {
        {0.9f, 0, 1, 0.9f + 1.0f / 30, 0.9f + 1.0f / 30},  // may pass 1 until the next frame
        {1.5f, 0, 0.5f, 1.0f, 1.0f},                         // clamped first
        {-3, 0, 0, -1 - 1.0f / 30, -1 - 1.0f / 30},
        {1, 19.5f, 1, 1 + 1.0f / 30, 20},                    // the angle stops at 20
        {-1, -19.9f, 0.5f, -1, -20},
    };
    for (const Case& c : cases) {
        ekfxEnvironmentData d;
        d.swayRate = c.rate, d.swayAngle = c.angle, d.radius = 2;
        d.Sway(c.u);
        EXPECT_NEAR(d.swayRate, c.rateAfter, 1e-5f) << c.rate << ", " << c.u;
        EXPECT_NEAR(d.swayAngle, c.angleAfter, 1e-5f) << c.rate << ", " << c.u;
        // The angle is in degrees from the vertical: at angle 0 the sway is (0, radius), here (0,
        // 2).
        const float a = (c.angleAfter + 90) * 0.017453292f;
        EXPECT_NEAR(d.sway[0], std::cos(a) * 2, 1e-4f);
        EXPECT_NEAR(d.sway[1], std::sin(a) * 2, 1e-4f);
    }
}

TEST(WaterEffects, EachDrawsThroughTheDeviceOrNotAtAll) {
    RecordingDriver::Get().Clear();
    auto ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
    ekfxWaterData w;
    // Sets the corners apart in both directions, so that the water has an area.
    w.record.corners[1][0] = w.record.corners[3][0] = 10;
    w.record.corners[2][2] = w.record.corners[3][2] = 10;
    ekfxWater water(w);
    water.SetParam(77);
    EXPECT_EQ(water.data.record.words[39], 77);
    water.Render(*ctx);
    // Six positions are the two triangles of one quad.
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pprt.value].size(), 6u);
    EXPECT_EQ(RecordingDriver::Get().draws.size(), 1u);

    ekfxSpriteSet sprites;
    sprites.offsets = {0, 0, 0, 1, 1, 1, 2, 0, 2};
    ekfxEnvironmentData e;
    e.sprites = &sprites;
    ekfxEnvironment environment(&e);
    // Without this the six positions of the water would be counted with those of the sprites.
    RecordingDriver::Get().Clear();
    environment.Render(*ctx);
    // Nine offsets are three sprites of three coordinates, and each gives six positions.
    EXPECT_EQ(RecordingDriver::Get().elements[tk_pprt.value].size(), 18u);

    int32_t words[36] = {};
    words[1] = 1;
    ekfxAnimation animation(words);
    EXPECT_EQ(animation.data[1], 1);
    RecordingDriver::Get().Clear();
    animation.Render(*ctx);
    EXPECT_TRUE(RecordingDriver::Get().draws.empty());
    EXPECT_TRUE(RecordingDriver::Get().elements.empty());
}

TEST(WaterEffects, TheFactoryBuildsEveryKindThatHasItsData) {
    int32_t* q = aVisualObject3DBase::GetGlobalParams();
    int32_t saved[kRqWords];
    // The parameters are shared by the whole program, so they are saved here and put back at the
    // end. The checks between are EXPECTs, which carry on after a failure, so the restoring line
    // is still reached.
    std::copy(q, q + kRqWords, saved);
    q[kRqWater] = 1, q[kRqParticles] = 2, q[kRqSky] = 1, q[kRqIllumination] = 1;
    const float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int kind : {kFxWater, kFxFog, kFxEnvironment, kFxLeafModel, kFxLeaves, kFxButterflies, kFxAnimation, kFxBirds}) {
        aVisObjFXParams holder(kind);
        EXPECT_NE(holder.CreateEffect(placement), nullptr) << kind;
    }
    // One step below the 2 set above, at which all these kinds were built.
    q[kRqParticles] = 1;
    for (int kind : {kFxEnvironment, kFxLeaves, kFxButterflies, kFxAnimation, kFxBirds}) {
        aVisObjFXParams holder(kind);
        EXPECT_EQ(holder.CreateEffect(placement), nullptr) << kind << " needs particles at their highest";
    }
    std::copy(saved, saved + kRqWords, q);
}

TEST(WaterEffects, AnAnimatedModelTakesTheFirstPlacementIntoItsSharedRecordOnce) {
    int32_t* q = aVisualObject3DBase::GetGlobalParams();
    const int32_t particles = q[kRqParticles];
    q[kRqParticles] = 2;
    // The three -1 values mark a position not yet taken; the two 9s and the 7 show which
    // neighbours the build leaves alone and which it resets.
    float shared[6] = {9, 9, -1, -1, -1, 7};
    // Elements 12 to 14 of the matrix are the position, here 4, 5, 6.
    const float first[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    const float second[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 40, 50, 60, 1};
    aVisObjFXParams a(kFxAnimation), b(kFxAnimation), c(kFxAnimation);
    // Both holders point to the same record, so the second build meets the position left by the
    // first.
    for (aVisObjFXParams* h : {&a, &b}) h->animation->words[1] = 1, h->animation->model = shared;
    EXPECT_NE(a.CreateEffect(first), nullptr);
    EXPECT_EQ((std::vector<float>(shared, shared + 6)), (std::vector<float>{9, 9, 4, 5, 6, 0}));
    EXPECT_NE(b.CreateEffect(second), nullptr);
    EXPECT_EQ(shared[2], 4) << "another build sharing the record keeps the position";
    float unset[6] = {0, 0, -1, -1, -1, 3};
    c.animation->words[1] = 0, c.animation->model = unset;
    c.CreateEffect(first);
    EXPECT_EQ(unset[2], -1) << "only with the second word 1";
    q[kRqParticles] = particles;
}

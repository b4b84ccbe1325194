// The effect visual (type 10): which kinds the quality settings let it build, the pass it draws
// in, its placement, its saved record and the story operation that gives it parameters; and the
// magic effect it builds, in light and in glow mode.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/control/aObjectHandler.h"
#include "game/engine/storyApi/aStoryApi.h"
#include "game/engine/videodevice/ekfxMagic.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/videodevice/ekglobLight.h"
#include "game/engine/videodevice/effects/recording_driver.h"
#include "game/engine/visualObject/aVisualObjectFX.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "world_fixture.h"

namespace {

// Fixture that runs effect visuals against a driver which records instead of drawing. What the
// tests read (states, draws and elements) lives in one shared recorder and piles up until Clear,
// so SetUp empties it. The quality words, the current pass and the list of point lights are
// globals too, and TearDown puts them back so that no test inherits them from the one before.
class EffectTest : public WorldTest {
protected:
    void SetUp() override {
        RecordingDriver::Get().Clear();
        WorldTest::SetUp();
        // TearDown writes these kHigh words into the global parameters, so a test that lowers a
        // setting still leaves the high settings to the next one.
        std::copy(kHigh, kHigh + kRqWords, saved);
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
    }
    void TearDown() override {
        std::copy(saved, saved + kRqWords, aVisualObject3DBase::GetGlobalParams());
        // A pass left at 3 would make a magic effect in a later test neither build nor draw.
        gRenderPass = 0;
        gScenePointLights.Reset();
        ctx.reset();
        WorldTest::TearDown();
    }
    // A shown effect visual with a magic record.
    std::unique_ptr<aVisualObjectFX> Magic(const aVisObjFXRecord& r) {
        auto v = std::make_unique<aVisualObjectFX>();
        v->Init(0, 2, 101, 10);
        // The visual takes over the parameter holder but builds no effect yet: that waits for
        // Alloc, Render3D or a Render in the effect's own pass.
        v->SetParams(std::make_unique<aVisObjFXParams>(r));
        return v;
    }
    // In the order of the kRq indices. The first nine words equal the highest values InitGlobals
    // allows on a capable device, as the limit test below shows; the last two have no counterpart
    // in the 17 settings passed to InitGlobals.
    static constexpr int32_t kHigh[kRqWords] = {2, 1, 1, 3, 1, 2, 1, 1, 2, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0};
    int32_t saved[kRqWords] = {};
    std::unique_ptr<CeKGLDevice> ctx;
};

// Counts over everything recorded since the last Clear, not just the latest Render, so a test that
// renders twice sees the sum.
int CountStates(ekglToken token) {
    int n = 0;
    for (const auto& s : RecordingDriver::Get().states) n += s.token == token;
    return n;
}

}  // namespace

TEST_F(EffectTest, QualityDecidesWhichKindsAreBuilt) {
    struct Case {
        const char* what;
        int illumination, particles, sky, water;
        // Indexed by kind, 0 to 10. Column 3 is the only one set in every row below: that is
        // magic, which no setting switches off.
        bool allowed[11];
    };
    const Case cases[] = {
        {"everything on, particles high", 1, 2, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"particles medium: no environment, leaves, butterflies, models, birds", 1, 1, 1, 1, {1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0}},
        {"particles low: no particles either", 1, 0, 1, 1, {1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0}},
        {"water off: no water and no fog, even with the sky on", 1, 2, 1, 0, {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"illumination and sky off; magic is always built", 0, 2, 0, 1, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}},
    };
    // Points at the live global words, so each case takes effect at once for Allowed without a
    // call to InitGlobals.
    int32_t* q = aVisualObject3DBase::GetGlobalParams();
    for (const Case& c : cases) {
        q[kRqIllumination] = c.illumination, q[kRqParticles] = c.particles, q[kRqSky] = c.sky, q[kRqWater] = c.water;
        for (int kind = 0; kind <= 10; ++kind) EXPECT_EQ(aVisObjFXParams::Allowed(kind), c.allowed[kind]) << c.what << ", kind " << kind;
        // Kind 11 is one past the last kind and is refused under each setting, although PassOf
        // below still answers 3 for it.
        EXPECT_FALSE(aVisObjFXParams::Allowed(11)) << c.what;
    }
    // Kinds 0, 3 and 6 belong to pass 0, kinds 2, 4 and 5 to pass 5, and the others to pass 3.
    const int passes[12] = {0, 3, 5, 0, 5, 5, 0, 3, 3, 3, 3, 3};
    for (int kind = 0; kind <= 11; ++kind) EXPECT_EQ(aVisObjFXParams::PassOf(kind), passes[kind]) << kind;
}

TEST_F(EffectTest, RenderQualityIsLimitedByTheDevice) {
    // The nines lie above the limit of each of the first nine words, so what comes back is the
    // limit itself. The remaining eight differ from one another, which shows that they are passed
    // through unchanged and in order.
    const int32_t settings[17] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 4, 5, 6, 7, 8, 9, 10, 11};
    for (bool capable : {true, false}) {
        RecordingDriver::Get().caps.stencil = capable ? 1 : 0;
        aVisualObject3DBase::InitGlobals(ctx.get(), settings);
        const int32_t* q = aVisualObject3DBase::GetGlobalParams();
        // Without a stencil buffer word 2 drops from 1 to 0 and word 3 from 3 to 1; the other
        // limits don't depend on it. The 17 settings fill words 0 to 16, and the last two are 0.
        const int32_t expected[kRqWords] = {2, 1, capable ? 1 : 0, capable ? 3 : 1, 1, 2, 1, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0};
        for (int i = 0; i < kRqWords; ++i) EXPECT_EQ(q[i], expected[i]) << "word " << i << (capable ? " capable" : "");
    }
    // Zero is under each limit, so the setting itself must survive: the limit is a ceiling and
    // doesn't raise a low value.
    const int32_t low[17] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    aVisualObject3DBase::InitGlobals(ctx.get(), low);
    EXPECT_EQ(aVisualObject3DBase::GetGlobalParams()[kRqParticles], 0) << "the setting when it is below the limit";
    EXPECT_EQ(gW3dCharacterDetail, 0) << "the 3D layer's character detail follows word 1";
    // The loop ends with the stencil capability off, and the recorder outlives this test. Default
    // capabilities and one more InitGlobals also bring back the character detail, which the
    // fixture's own TearDown doesn't touch.
    RecordingDriver::Get().caps = ekglCaps{};
    aVisualObject3DBase::InitGlobals(ctx.get(), settings);
}

TEST_F(EffectTest, TextureQualitySetsTheDeviceTextureLevel) {
    // The level the texture images are made with: 1 a quarter, 2 half, 3 full size.
    struct Case {
        int32_t quality;
        int32_t level;
    };
    // Qualities 0 to 2 map to quality + 1. Values outside that range, here 7 and -1, give the full
    // size 3 rather than the nearest end.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {7, 3}, {-1, 3}};
    const int32_t before = gTextureSizeSetting;
    int32_t settings[17] = {0, 1, 1, 3, 1, 2, 1, 1, 2};
    for (const Case& c : cases) {
        settings[0] = c.quality;
        // No case expects 0, so a match proves that this call wrote the level and that it isn't
        // left over from the case before.
        gTextureSizeSetting = 0;
        aVisualObject3DBase::InitGlobals(ctx.get(), settings);
        EXPECT_EQ(gTextureSizeSetting, c.level) << "texture quality " << c.quality;
    }
    gTextureSizeSetting = before;
}

TEST_F(EffectTest, SetUpPlacesTheEffectAndTheMagicEffectDrawsOnlyInItsPass) {
    aVisObjFXRecord r;
    auto v = Magic(r);
    EXPECT_EQ(v->type, kVisualEffect);
    EXPECT_EQ(v->zone, 5) << "the active space";
    // Elements 12 to 14 of the placement hold the position and element 0 is part of its rotation
    // and scale. The record sets none of them.
    EXPECT_EQ(v->placement[0], 3.0f);
    EXPECT_EQ(v->placement[12], 146.0f);
    EXPECT_EQ(v->placement[14], 60.0f);
    // The pass is checked before the effect is built, so a frame's other passes cost a magic
    // visual nothing. Render still answers 1, because the visual is shown.
    gRenderPass = 3;
    EXPECT_EQ(v->Render(ctx.get()), 1);
    EXPECT_EQ(CountStates(tk_clpn), 0) << "pass 3 draws nothing";
    EXPECT_EQ(v->effect, nullptr) << "and builds nothing";
    gRenderPass = 0;
    EXPECT_EQ(v->Render(ctx.get()), 1);
    EXPECT_EQ(CountStates(tk_clpn), 1) << "pass 0: the light goes to the device";
    EXPECT_EQ(gScenePointLights.count, 0) << "the defaults list no point light";
    EXPECT_TRUE(RecordingDriver::Get().draws.empty()) << "light mode draws nothing";
    // The answer 0 is for a hidden visual. The visual without parameters below answers 1, though
    // it has nothing to draw.
    v->shown = 0;
    EXPECT_EQ(v->Render(ctx.get()), 0);
    auto bare = std::make_unique<aVisualObjectFX>();
    bare->Init(0, 2, 101, 10);
    EXPECT_EQ(bare->Alloc(), 0) << "never given parameters";
    EXPECT_EQ(bare->Render(ctx.get()), 1);
    EXPECT_EQ(bare->effect, nullptr);
}

TEST_F(EffectTest, Render3DDrivesTheEffectWhileTheWorldRuns) {
    aVisObjFXRecord r;
    // Only a listed light enters gScenePointLights; the previous test, with the default record,
    // sees the count stay 0.
    r.listed = 1;
    auto v = Magic(r);
    v->SetPosition(TVector(1, 2, 3, 0));
    // A scale by 2 rather than the identity, so that the 2 checked in the effect's camera can't be
    // a default value.
    const float camera[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    app->PauseWorld();
    EXPECT_EQ(v->Render3D(ctx.get(), camera), 0);
    app->ResumeWorld();
    EXPECT_EQ(v->Render3D(ctx.get(), camera), 1);
    auto* magic = dynamic_cast<ekfxMagic*>(v->effect.get());
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->placement[13], 2.0f) << "the placement reached the effect";
    EXPECT_EQ(magic->camera.m[0], 2.0f) << "and the camera";
    // Render3D only hands over the placement and the camera; the point light is listed by Render
    // in pass 0. Its z of 3 is the one given to SetPosition.
    v->Render(ctx.get());
    ASSERT_EQ(gScenePointLights.count, 1);
    EXPECT_EQ(gScenePointLights.entries[0].z, 3.0f);
    aVisObjFXRecord other;
    other.gridX = 4;
    // This destroys the effect that magic points to, so the pointer is dead from here on and the
    // test fetches the new effect from the visual.
    v->SetParams(std::make_unique<aVisObjFXParams>(other));
    EXPECT_EQ(v->effect, nullptr) << "new parameters free the effect";
    v->Render3D(ctx.get(), camera);
    ASSERT_NE(dynamic_cast<ekfxMagic*>(v->effect.get()), nullptr);
    EXPECT_EQ(static_cast<ekfxMagic*>(v->effect.get())->columns, 4) << "rebuilt from the new record";
}

TEST_F(EffectTest, PlacementOperations) {
    aVisualObjectFX v;
    v.Init(0, 2, 101, 10);
    v.SetPosition(TVector(0, 0, 0, 0));
    // Elements 0 to 3 are the image of the x axis and 4 to 7 that of the y axis. After 90 degrees
    // about z they begin (0, 1, 0) and (-1, 0, 0).
    v.SetRotateZ(90);
    EXPECT_NEAR(v.placement[0], 0.0f, 1e-6f);
    EXPECT_NEAR(v.placement[1], 1.0f, 1e-6f) << "(1, 0, 0) turns to (0, 1, 0)";
    // The scale works on top of the rotation already there: the first row (0, 1, 0) times 2 puts 2
    // in element 1, and the second row (-1, 0, 0) times 3 puts -3 in element 4.
    v.SetScaleXYZ(2, 3, 4);
    EXPECT_NEAR(v.placement[1], 2.0f, 1e-6f);
    EXPECT_NEAR(v.placement[4], -3.0f, 1e-6f);
    EXPECT_NEAR(v.placement[10], 4.0f, 1e-6f);
    v.SetRotateY(90);
    // SetPosition starts again from the identity, so a caller that wants all three must set the
    // position first and rotate and scale afterwards.
    v.SetPosition(TVector(7, 8, 9, 0));
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(v.placement[i], expected[i]) << "a position drops rotation and scale, " << i;
}

TEST_F(EffectTest, SavedRecordsAndTheirReading) {
    const std::string base = "DATA/fx.sav";
    std::filesystem::create_directories(dir_ / "DATA");
    struct Case {
        const char* what;
        bool params;
        uintmax_t size;
    };
    // The 65 bytes are a flag of one byte and 16 floats of 4 bytes; a magic record adds 92. The
    // totals are 117 and 209 bytes. The case with parameters has to stay last, because the end of
    // the test reads its file again.
    const Case cases[] = {{"without parameters: flag and placement", false, 52 + 65}, {"a magic record", true, 52 + 65 + 92}};
    for (const Case& c : cases) {
        aVisObjFXRecord r;
        r.range = 33;
        auto v = c.params ? Magic(r) : std::make_unique<aVisualObjectFX>();
        if (!c.params) v->Init(0, 2, 101, 10);
        v->SetPosition(TVector(4, 5, 6, 0));
        ASSERT_NE(Open(base, 2), nullptr);
        ASSERT_TRUE(v->LoadSave(&file, 2, 0)) << c.what;
        // Closed before the size is taken, so that everything written has reached the file.
        file.Close();
        EXPECT_EQ(std::filesystem::file_size(dir_ / base), c.size) << c.what;

        aVisObjFXRecord other;
        // Starts from a default record, so the range of 33 found after loading can only come from
        // the file.
        auto back = Magic(other);
        if (!c.params) back->SetParams(nullptr);
        // Builds an effect from the old record first; otherwise the check that reading frees it
        // would hold trivially. Without parameters there is nothing to build.
        back->Alloc();
        ASSERT_NE(Open(base, 1), nullptr);
        ASSERT_TRUE(back->LoadSave(&file, 1, 0)) << c.what;
        file.Close();
        EXPECT_EQ(back->placement[13], 5.0f) << c.what;
        EXPECT_EQ(back->effect, nullptr) << "reading frees the effect";
        if (c.params) { EXPECT_EQ(back->params->record->range, 33.0f); }
    }
    // Parameters saved, read into a visual that was given none: the load fails instead of
    // reading the rest of the save out of step.
    auto bare = std::make_unique<aVisualObjectFX>();
    bare->Init(0, 2, 101, 10);
    ASSERT_NE(Open(base, 1), nullptr);
    EXPECT_FALSE(bare->LoadSave(&file, 1, 0));
}

TEST_F(EffectTest, ParametersGoToEveryEffectVisualUntilAnotherType) {
    auto* object = new aObject;
    object->id = 700;
    // The presentations hold image then effect, effect then image, and two effects, so that the
    // first visual of another type comes at a different place in each.
    for (int i = 0; i < 3; ++i) object->presentations.Add(new aPresentation);
    auto fx = [] {
        auto* v = new aVisualObjectFX;
        v->Init(0, 2, 101, 10);
        return v;
    };
    object->GetPresentation(0)->visuals.Add(new aVisualObjectImage);
    object->GetPresentation(0)->visuals.Add(fx());
    object->GetPresentation(1)->visuals.Add(fx());
    object->GetPresentation(1)->visuals.Add(new aVisualObjectImage);
    object->GetPresentation(2)->visuals.Add(fx());
    object->GetPresentation(2)->visuals.Add(fx());
    app->GetObjectHandler()->objects.Add(object);
    // The cast is unchecked: p and i must name a place that holds an effect visual, not one of the
    // images.
    auto params = [&](int p, int i) { return static_cast<aVisualObjectFX*>(object->GetPresentation(p)->GetVisual(i))->params.get(); };

    aVisObjFXRecord r;
    r.gridX = 5;
    aStoryApi story;
    EXPECT_EQ(story.ObjPreSetFX(700, 0, &r), 0) << "an image first";
    EXPECT_EQ(params(0, 1), nullptr);
    // The answer 0 doesn't mean that nothing changed. The visuals are walked in order up to the
    // first one of another type, and the effects before it keep their new parameters.
    EXPECT_EQ(story.ObjPreSetFX(700, 1, &r), 0) << "an image second";
    ASSERT_NE(params(1, 0), nullptr);
    EXPECT_EQ(params(1, 0)->record->gridX, 5);
    EXPECT_EQ(story.ObjPreSetFX(700, 2, &r), 1);
    r.gridX = 6;  // the visuals keep their own copies
    EXPECT_EQ(params(2, 0)->record->gridX, 5);
    EXPECT_NE(params(2, 0), params(2, 1));
    EXPECT_EQ(story.ObjPreSetFX(700, 2, &r), 1);
    EXPECT_EQ(params(2, 1)->record->gridX, 6) << "a second call replaces the holder";
    EXPECT_EQ(story.ObjPreSetFX(701, 0, &r), 0) << "no such object";
    EXPECT_EQ(story.ObjPreSetFX(700, 9, &r), 0) << "no such presentation";
}

TEST_F(EffectTest, GlowModeDrawsAShimmeringDisc) {
    aVisObjFXRecord r;
    r.light = 0;
    // 3 columns by 2 rows give the 6 vertices checked below. Vertex index = row * 3 + column, so
    // entries 0 to 2 lie at v = 0, entry 3 is u = 0 and entry 4 is u = 0.5, both at v = 1.
    r.gridX = 3;
    r.gridY = 2;
    auto v = Magic(r);
    v->Render(ctx.get());
    auto* magic = static_cast<ekfxMagic*>(v->effect.get());
    ASSERT_NE(magic, nullptr);
    ASSERT_EQ(RecordingDriver::Get().draws.size(), 1u);
    // This reference and positions below point into the recorder, so they must not be used after
    // the Clear further down.
    const ekglRenderState& s = RecordingDriver::Get().draws[0];
    EXPECT_EQ(s.combine, tk_tmap);
    EXPECT_EQ(s.primitive, tk_tria);
    EXPECT_EQ(s.blendMode, 1);
    EXPECT_EQ(s.depthWrite, 0);
    EXPECT_EQ(s.dither, 1);
    const auto& positions = RecordingDriver::Get().elements[tk_pprt.value];
    ASSERT_EQ(positions.size(), 6u);
    // Each entry: the vertex, then x, y, z, w.
    EXPECT_NEAR(positions[0][1], 0.3f, 1e-6f) << "v = 0: the centre";
    EXPECT_NEAR(positions[0][2], 0.3f, 1e-6f);
    EXPECT_NEAR(positions[0][3], 0.7f, 1e-6f);
    // The disc has its centre at (0.3, 0.3) and a radius of 0.1: v runs from the centre to the rim
    // and u once round it, starting at the top.
    EXPECT_NEAR(positions[3][1], 0.3f, 1e-6f) << "u = 0, v = 1: straight up";
    EXPECT_NEAR(positions[3][2], 0.4f, 1e-6f);
    EXPECT_NEAR(positions[4][1], 0.3f, 1e-5f) << "u = 0.5: straight down";
    EXPECT_NEAR(positions[4][2], 0.2f, 1e-5f);
    EXPECT_EQ(positions[5][4], 1.0f);
    EXPECT_EQ(RecordingDriver::Get().elements[tk_rgba.value].size(), 6u);
    ASSERT_EQ(magic->ripples.sources.size(), 6u);
    // Only the ranges of the ripples are checked, not exact values.
    for (const ekfxWaveSource& w : magic->ripples.sources) {
        EXPECT_GE(w.radius, 0.1f);
        EXPECT_LE(w.radius, 0.4f);
        EXPECT_GE(w.x, 0.4f);
        EXPECT_LE(w.x, 0.6f);
    }
    // One ripple alone: at its centre at time 0 its base colour; beyond its radius nothing.
    ekfxWaveSource one = magic->ripples.sources[2];
    // Evaluate works over the whole list of sources, so the others have to go before the value at
    // a point can be compared with one ripple's own offset.
    magic->ripples.sources = {one};
    magic->Update(0, 0.02f);
    const ekfxVec3 centre = magic->ripples.Evaluate(one.x, one.y);
    EXPECT_NEAR(centre.x, one.offset.x, 1e-6f);
    EXPECT_NEAR(centre.z, one.offset.z, 1e-6f);
    const ekfxVec3 far = magic->ripples.Evaluate(one.x + one.radius + 0.01f, one.y);
    EXPECT_EQ(far.x + far.y + far.z, 0.0f);

    // Drops the draw of the first disc, so that an empty list speaks for the thin one alone. Cells
    // number (columns - 1) * (rows - 1): 2 for the 3 by 2 grid, 0 for 3 by 1.
    RecordingDriver::Get().Clear();
    r.gridY = 1;
    auto thin = Magic(r);
    thin->Render(ctx.get());
    EXPECT_TRUE(RecordingDriver::Get().draws.empty()) << "a grid of one row has no cells to draw";
}

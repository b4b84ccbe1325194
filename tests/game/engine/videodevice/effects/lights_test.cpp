// Light sources handed to the device, the scene's point-light list, the plane matrix and the
// lit redraw of a model.
#include <gtest/gtest.h>

#include <cmath>

#include "game/engine/3d/model/M3dModel.h"
#include "game/engine/videodevice/ekfxSky.h"
#include "game/engine/videodevice/ekfxTemplates.h"
#include "game/engine/videodevice/ekglobLight.h"
#include "recording_driver.h"

namespace {

// Runs the lighting code against a driver that only records, then reads back the tokens, indices
// and values that would have reached the device. The fixture empties the recorder before it builds
// the device and gives that device its view and state slots, which the light upload and the lit
// redraw work through. Two globals outlive a single call: the scene's point-light list, which the
// teardown resets, and the current state preset, which the redraw has to put back. The plane
// matrix tests are pure arithmetic and use neither the fixture nor the recorder.
class LightTest : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingDriver::Get().Clear();
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        ctx->viewSlot = RecordingDriver::Get().Make(kSlotView);
        ctx->stateSlot = RecordingDriver::Get().Make(kSlotState);
    }
    void TearDown() override {
        ctx.reset();
        gScenePointLights.Reset();
    }
    std::unique_ptr<CeKGLDevice> ctx;
};

// Builds a light's placement: row 2 carries the direction as given, not normalised, and row 3 the
// position. In the flat array these are m[8] to m[10] and m[12] to m[14].
ekfxMatrix Placement(float x, float y, float z, float third[3]) {
    ekfxMatrix m = ekfxMatrix::Identity();
    for (int i = 0; i < 3; ++i) m.at(2, i) = third[i];
    m.at(3, 0) = x, m.at(3, 1) = y, m.at(3, 2) = z;
    return m;
}

// A model whose draw notes the world matrix and render state it is drawn with.
class NotingModel : public M3dModel {
public:
    NotingModel() : M3dModel(0x32000001, 1, 1, "noting") {}
    // Takes copies while the draw is running, because the redraw restores both the preset and the
    // world matrix before it returns. With no state recorded yet it pushes an empty vector, so
    // blocks and worlds keep the same index for the same draw.
    void Draw(CeKGLDevice&, const aModelShading*) override {
        blocks.push_back(gGeneralStatePreset.state);
        const auto& s = RecordingDriver::Get().states;
        worlds.push_back(s.empty() ? std::vector<float>{} : s.back().values);
    }
    std::vector<ekglRenderState> blocks;
    std::vector<std::vector<float>> worlds;
};

}  // namespace

TEST_F(LightTest, TheLightGoesToTheDeviceByModeWithItsBlocks) {
    // Mode 3 has no token of its own here and is expected to fall back to the one of mode 0.
    const std::pair<int, ekglToken> modes[] = {{0, tk_clpn}, {1, tk_cldi}, {2, tk_clsp}, {3, tk_clpn}};
    for (auto [mode, token] : modes) {
        RecordingDriver::Get().Clear();
        aVisObjFXRecord r;
        aVisObjFXRecord::SetDefaults(&r, 6);
        r.mode = mode;
        r.colour1[0] = 0.5f, r.colour2[1] = 0.25f, r.colour3[2] = 0.75f;
        r.attenuation[0] = 0.9f, r.attenuation[1] = 0.02f, r.attenuation[2] = 0.003f;
        r.scale[0] = 4, r.scale[1] = 5, r.scale[2] = 6;
        float third[3] = {0, 0, 2};
        const ekfxMatrix P = Placement(10, 20, 30, third);
        {
            ekglSlotBinding view = ctx->BindViewSlot();
            ekglobLight::Set(r, view, P.m);
        }
        const auto& s = RecordingDriver::Get().states;
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0].token, tk_clic);
        EXPECT_EQ(s[0].index, -2);
        // Four groups of four: colour2 comes first, then colour1, then colour3, then zeros. The
        // odd values show it: 0.25 sits in the second place of group one, 0.5 in the first of
        // group two, 0.75 in the third of group three.
        const std::vector<float> colours = {0, 0.25f, 0, 1, 0.5f, 1, 1, 1, 1, 1, 0.75f, 1, 0, 0, 0, 0};
        EXPECT_EQ(s[0].values, colours);
        EXPECT_EQ(s[1].token, token) << mode;
        EXPECT_EQ(s[1].index, -1);
        // Position and range, direction, attenuation, then scale. The direction {0, 0, 2} has
        // length 2 and arrives as {0, 0, 1}; scale {4, 5, 6} arrives as 6, 5, 4.
        const std::vector<float> place = {10, 20, 30, -1, 0, 0, 1, 0, 0.9f, 0.02f, 0.003f, 0, 6, 5, 4, 0};
        EXPECT_EQ(s[1].values, place) << "range -1 unchanged, direction normalised, the last three reversed";
    }
    RecordingDriver::Get().Clear();
    // A direction of length 0 cannot be divided by its length, so it has to pass through as zeros
    // instead of turning into NaN. Both blocks are still sent.
    float none[3] = {0, 0, 0};
    aVisObjFXRecord r;
    {
        ekglSlotBinding view = ctx->BindViewSlot();
        ekglobLight::Set(r, view, Placement(0, 0, 0, none).m);
    }
    const auto& s = RecordingDriver::Get().states;
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(std::vector<float>(s[1].values.begin() + 4, s[1].values.begin() + 7), std::vector<float>(3, 0.0f))
        << "a zero direction is sent as it is";
}

TEST_F(LightTest, ThePointLightListHoldsSixtyFourLights) {
    aVisObjFXRecord r;
    r.colour1[0] = 0.3f, r.colour1[1] = 0.6f, r.colour1[2] = 0.9f;
    float third[3] = {0, 0, 1};
    // Append reports whether the light was taken: i = 0 to 63 succeed and the 65th call, i = 64,
    // is refused without touching the count or an entry.
    for (int i = 0; i < 65; ++i) EXPECT_EQ(gScenePointLights.Append(r, Placement(float(i), 2, 3, third).m), i < 64) << i;
    EXPECT_EQ(gScenePointLights.count, 64);
    EXPECT_EQ(gScenePointLights.entries[63].x, 63.0f) << "the first 64 stay";
    const ekfxPointLight& e = gScenePointLights.entries[0];
    EXPECT_EQ(e.range, 80.0f) << "no range given";
    EXPECT_NEAR(e.intensity, 0.6f, 1e-6f);
    EXPECT_EQ(e.blue, 0.9f);
    EXPECT_EQ(e.one, 1.0f);
    // The list is full at this point, so without the reset the next Append would be refused.
    gScenePointLights.Reset();
    // Zero has to stay distinct from "not set": an unset range becomes 80, while an explicit 0 is
    // stored as 0.
    r.range = 0;
    ASSERT_TRUE(gScenePointLights.Append(r, Placement(0, 0, 0, third).m));
    EXPECT_EQ(gScenePointLights.entries[0].range, 0.0f) << "a range of 0 is a range";
}

TEST(PlaneMatrix, ReflectsThroughThePlaneOfThreePoints) {
    struct Case {
        const char* what;
        float a[3], b[3], c[3];
        float diagonal[3];
    };
    // The normal is the cross product of b - a and c - a. For the first case (1,0,0) x (0,0,1) =
    // (0,-1,0), and reflecting through it negates y only. The normal's sign does not matter, as it
    // enters the reflection twice. Points on one line give a zero normal, for which the expected
    // result is the identity.
    const Case cases[] = {
        {"horizontal plane", {5, 0, 5}, {6, 0, 5}, {5, 0, 6}, {1, -1, 1}},
        {"three points on a line: no mirror", {1, 2, 3}, {2, 2, 3}, {3, 2, 3}, {1, 1, 1}},
        {"vertical plane x = 0", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 1, 1}},
    };
    for (const Case& c : cases) {
        const ekfxMatrix m = ekfxPlaneMatrix(c.a, c.b, c.c);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(m.at(r, col), r == col ? c.diagonal[r] : 0.0f, 1e-6f) << c.what << " " << r << col;
        // The translation row is the first point itself, not a reflected offset, and that holds
        // for the collinear case too: {1, 2, 3} comes back unchanged.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.at(3, i), c.a[i]) << c.what;
        EXPECT_EQ(m.at(3, 3), 1.0f);
    }
}

TEST(PlaneMatrix, RedrawStandsAtTheFirstPointAndFlattens) {
    const float a[3] = {5, 0, 5}, b[3] = {6, 0, 5}, c[3] = {5, 0, 6};
    ekfxMatrix model = ekfxMatrix::Identity();
    model.at(0, 0) = 2;  // scaled along x
    // This translation is there to be ignored: the redraw takes its position from the first point,
    // so 100, 50 and -7 must not show up in the result.
    model.at(3, 0) = 100, model.at(3, 1) = 50, model.at(3, 2) = -7;
    const ekfxMatrix plane = ekfxPlaneMatrix(a, b, c);
    const ekfxMatrix w = ekfxRedrawMatrix(plane, model, a, false);
    EXPECT_EQ(w.at(0, 0), 2.0f);
    EXPECT_EQ(w.at(1, 1), -1.0f) << "mirrored in the model's own space";
    EXPECT_EQ(w.at(3, 0), 5.0f);
    EXPECT_EQ(w.at(3, 1), 0.0f);
    EXPECT_EQ(w.at(3, 2), 5.0f) << "whatever the model's own translation";
    const ekfxMatrix flat = ekfxRedrawMatrix(plane, model, a, true);
    // Column 1 yields the output y. With its upper three entries at 0, a vertex's own coordinates
    // no longer affect its height, and only the translation row sets it.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(flat.at(r, 1), 0.0f) << "every point on the base plane";
}

TEST_F(LightTest, LitRedrawModesChangeTheStateAroundOneDraw) {
    const float a[3] = {5, 0, 5}, b[3] = {6, 0, 5}, c[3] = {5, 0, 6};
    ekglRenderState base = ekglRenderState::Mapping(tk_tria, 1);
    // The values 4 and 3 differ from the 0 and 11 that the redraw writes, so a field that was kept
    // can be told from one that was changed.
    base.depthCompare = 4;
    base.blendMode = 3;
    base.stageCount = 1;
    // Set once, before the loop: each later mode starts from this block only because the redraw
    // before it put the block back.
    gGeneralStatePreset.SetState(base);
    for (int mode : {0, 1, 2, 3}) {
        RecordingDriver::Get().Clear();
        NotingModel model;
        DrawModelLit(*ctx, &model, ekfxMatrix::Identity(), a, b, c, mode);
        ASSERT_EQ(model.blocks.size(), 1u) << mode;
        const ekglRenderState& s = model.blocks[0];
        // Modes 0 to 2 replace the depth compare and turn the stencil on; mode 3 draws with the
        // base block as it is. Of the first three, mode 0 alone keeps depth writes and gets blend
        // mode 0, mode 1 drops the texture stages, and mode 2 keeps the stage but changes its
        // colour operation to 3.
        EXPECT_EQ(s.depthCompare, mode <= 2 ? 0 : 4) << mode;
        EXPECT_EQ(s.blendMode, mode == 0 ? 0 : mode <= 2 ? 11 : 3) << mode;
        EXPECT_EQ(s.stageCount, mode == 1 ? 0 : 1) << mode;
        EXPECT_EQ(s.depthWrite, mode == 1 || mode == 2 ? 0 : 1) << mode;
        EXPECT_EQ(s.stages[0].colourOp, mode == 2 ? 3 : base.stages[0].colourOp) << mode;
        EXPECT_EQ(s.stencilEnable, mode <= 2 ? 1 : 0) << mode;
        ASSERT_EQ(model.worlds[0].size(), 16u);
        // Element 5 is row 1, column 1, the y scale, and element 12 is the x of the translation,
        // which comes from point a.
        EXPECT_EQ(model.worlds[0][5], mode == 1 ? 0.0f : -1.0f) << "flattened in mode 1, mirrored otherwise";
        EXPECT_EQ(model.worlds[0][12], 5.0f);
        const auto& states = RecordingDriver::Get().states;
        // One world matrix goes out before the draw and one after it. The model saw the first,
        // since it notes the last state recorded at the time of its draw.
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0].token, tk_mxwr);
        EXPECT_EQ(states[1].token, tk_mxwr);
        const ekfxMatrix identity = ekfxMatrix::Identity();
        EXPECT_EQ(states[1].values, std::vector<float>(identity.m, identity.m + 16))
            << "the world matrix goes back to the identity";
        EXPECT_TRUE(gGeneralStatePreset.state == base) << "the kept block is selected again";
    }
}

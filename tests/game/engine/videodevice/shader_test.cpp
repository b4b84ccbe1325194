// Shaders: animated values and texture matrices, the rotation helper, drawing through the
// recorded device, and references saved by shader id.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/engine/3d/W3d.h"
#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxRasterizer.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/videodevice/ekglobShader.h"
#include "game/engine/videodevice/recording_device.h"
#include "game/engine/videodevice/recording_port.h"

namespace {

// These tests run shaders from their numbers to their effect on the device. Animated values feed
// Update, which builds one matrix per stage. Statements edit the block that Draw turns into a
// rasterizer, and shader references pass through a byte stream and back. Images and the reference
// lookup are static state shared by all tests, so a test that sets them clears them again. This
// helper compares the first two rows of a matrix and needs eight expected values, because it
// indexes them without a check.
void ExpectRows(const ekglMatrix& m, const std::vector<float>& first8, const char* what) {
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(m.m[i], first8[size_t(i)], 1e-5) << what << " element " << i;
}

// With the second number 0, the third adds up over time: {1, 0, 0.5, 0} at time 4 gives 1 + 0.5 *
// 4 = 3. With the last two numbers 0, the second has no effect, so {5, 9, 0, 0} stays at 5.
TEST(Shader, AnimatedValues) {
    struct Case {
        ekglAnimatedValue v;
        double t, expected;
    } cases[] = {
        {{0, 1, 0, 2}, 0, 0.5},   {{0, 1, 0, 2}, 1, 1.0},   {{0, 1, 0, 2}, 3, 0.0},
        {{5, 9, 0, 0}, 7, 5.0},   {{1, 0, 0.5f, 0}, 4, 3.0}, {{0, 1, 1, 2}, 0, 0.65},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.v.At(c.t), c.expected, 1e-6) << c.t;
}

// The matrices use each pair in swapped order: scale (2, 1) puts the 2 in the second row, and
// offset (0.25, 0.5) enters as (0.5, 0.25). The rotation then turns that offset: 450 degrees
// counts as 90, whose rows are (0, 1) and (-1, 0), so elements 12 and 13 become -0.25 and 0.5.
TEST(Shader, TextureMatricesFromRotationScaleAndOffset) {
    ekglobShader plain(1);
    plain.block.stageCount = 2;
    for (double t : {0.0, 0.7, 100.0}) {
        plain.Update(t);
        ExpectRows(plain.stages[1].matrix, {1, 0, 0, 0, 0, 1, 0, 0}, "construction values");
    }
    ekglobShader s(2);
    s.block.stageCount = 3;
    s.stages[0].rotation.base = 90;
    s.stages[1].scale[0].base = 2;  // the scale pair (2, 1)
    s.stages[2].offset[0].base = 0.25f;
    s.stages[2].offset[1].base = 0.5f;
    s.stages[2].rotation.base = 450;  // taken modulo 360
    s.Update(0);
    ExpectRows(s.stages[0].matrix, {0, 1, 0, 0, -1, 0, 0, 0}, "rotation 90");
    ExpectRows(s.stages[1].matrix, {1, 0, 0, 0, 0, 2, 0, 0}, "scale (2, 1)");
    EXPECT_NEAR(s.stages[2].matrix.m[12], 0.5f * 0 + 0.25f * -1, 1e-5);
    EXPECT_NEAR(s.stages[2].matrix.m[13], 0.5f * 1 + 0.25f * 0, 1e-5);

    ekglMatrix m;
    ekglMatrix::Identity(m);
    // The 7 makes the order of multiplication visible. With the rotation in front, the second row
    // becomes minus the first, which moves the 7 to element 7 as -7; behind, it would stay in
    // element 3.
    m.m[3] = 7;
    const ekglMatrix before = m;
    ekglMatrix::RotateAxis(m, 33, 0, 0, 0);
    EXPECT_EQ(std::memcmp(m.m, before.m, sizeof m.m), 0) << "axis of length 0";
    ekglMatrix::RotateAxis(m, 90, 0, 0, 2);  // the axis is normalised
    EXPECT_NEAR(m.m[1], 1, 1e-6);
    EXPECT_NEAR(m.m[3], 0, 1e-6);
    EXPECT_NEAR(m.m[7], -7, 1e-6) << "the rotation multiplies in front";
}

TEST(Shader, StatementsEditTheLastStage) {
    ekglobImage::ReleaseAll();
    ekglobShader s(3);
    s.SetStageOp(5);  // no stage yet: nothing
    EXPECT_EQ(s.block.stages[0].colourOp, 0);
    s.SetMode(12);
    EXPECT_EQ(s.block.blendMode, 12);
    // The same name eight times still makes eight stages, since AddImage does not merge
    // duplicates. An unknown image is accepted too.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(s.AddImage("missing"));
    EXPECT_FALSE(s.AddImage("missing")) << "eight stages at most";
    EXPECT_EQ(s.StageCount(), 8);
    EXPECT_EQ(s.stages[0].image, ekglobImage::Find("missing", 1));
    EXPECT_NE(s.stages[0].image, ekglobImage::Find("missing", 0));
    // Both statements reach index 7, the last stage added; index 6 is checked below to show that
    // earlier stages keep their filter.
    s.SetStageOp(3);
    s.SetFilter(1);
    EXPECT_EQ(s.block.stages[7].colourOp, 3);
    EXPECT_EQ(s.block.stages[7].colourSource, 0);
    EXPECT_EQ(s.block.stages[7].minFilter, tk_flin);
    EXPECT_EQ(s.block.stages[6].minFilter, tk_fthr);
    s.Commit();
    EXPECT_EQ(s.preset.state.primitive, tk_tria);
    EXPECT_EQ(s.preset.state.cull, tk_0101);
    EXPECT_EQ(s.preset.changed, 1);
    ekglobImage::ReleaseAll();
}

class ShaderDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ekdxDisplay::Register());
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        PutRecordedPort(*ctx, device, 64, 64);
        ctx->driver = &ekdxDisplay::Instance();
    }
    // Declared before ctx so that it is destroyed after it; the context's port records into this
    // device.
    RecordingDevice device;
    std::unique_ptr<CeKGLDevice> ctx;
};

// Neither Commit nor AddImage is called, so Draw itself must fill the preset. It clears the
// changed mark once the rasterizer exists, and the second call finds the same resource by its
// address.
TEST_F(ShaderDraw, FreshShaderDrawsTheDefaultBlockAndReusesItsRasterizer) {
    ekglobShader s(4);
    s.SetMode(4);
    const ekglHandle stateBefore = ctx->stateSlot;
    s.Draw(*ctx, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(s.preset.state.combine, tk_copy);
    EXPECT_EQ(s.preset.state.primitive, tk_blit);
    EXPECT_EQ(s.preset.state.depthCompare, 3);
    EXPECT_EQ(s.preset.state.blendMode, 4);
    ekglResource* first = s.preset.handle.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(s.preset.changed, 0);
    s.Draw(*ctx, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(s.preset.handle.Get(), first) << "an unchanged block keeps its rasterizer";
    EXPECT_EQ(ctx->stateSlot.Get(), stateBefore.Get()) << "the state slot comes back";
    for (const auto& call : device.calls)
        EXPECT_NE(call.kind, RecordingDevice::Call::Texture) << "no stage, no texture";
}

struct MemoryStream : xStream {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    // Negative means writes do not fail. A count n lets n writes through, then each further one
    // returns false and stores nothing.
    int failAfter = -1;
    bool Write(const void* p, int n) override {
        if (failAfter == 0) return false;
        if (failAfter > 0) --failAfter;
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        return true;
    }
    bool Read(void* p, int n) override {
        // A short read changes neither the target nor the position, so the caller's value survives
        // a failure.
        if (at + size_t(n) > bytes.size()) return false;
        std::memcpy(p, bytes.data() + at, size_t(n));
        at += size_t(n);
        return true;
    }
};

ekglobShader gShaderSeven(7);
ekglobShader* FindSeven(int id) { return id == 7 ? &gShaderSeven : nullptr; }

// A record is five bytes: the id, low byte first, then the enabled flag. A null shader is written
// as id -1, hence the four FF bytes, and reading that id replaces the shader already held by null.
TEST(ShaderRef, WrittenByIdAndFoundAgain) {
    ekglobShaderRef::find = FindSeven;
    MemoryStream m;
    ekglobShaderRef none{nullptr, 1}, seven{&gShaderSeven, 0};
    ASSERT_TRUE(none.Write(m));
    ASSERT_TRUE(seven.Write(m));
    EXPECT_EQ(m.bytes, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 1, 7, 0, 0, 0, 0}));
    ekglobShaderRef a{&gShaderSeven, 0}, b;
    ASSERT_TRUE(a.Read(m));
    EXPECT_EQ(a.shader, nullptr);
    EXPECT_EQ(a.enabled, 1);
    ASSERT_TRUE(b.Read(m));
    EXPECT_EQ(b.shader, &gShaderSeven);
    ekglobShaderRef c{&gShaderSeven, 1};
    EXPECT_FALSE(c.Read(m)) << "nothing left";
    EXPECT_EQ(c.shader, &gShaderSeven) << "a failed id read leaves the reference";
    MemoryStream failing;
    // One write passes, so the id goes out and the failure hits what follows it; Write has to
    // report that as well.
    failing.failAfter = 1;
    EXPECT_FALSE(seven.Write(failing));
    ekglobShaderRef::find = nullptr;
}

}  // namespace

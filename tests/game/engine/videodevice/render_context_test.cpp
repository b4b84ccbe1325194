// The render context's shared pieces: counted handles, slot bindings and the select protocol,
// the context's creation with its one retry, viewports, presets and the element arrays.
#include <gtest/gtest.h>

#include <cstring>

#include "game/engine/proj/ekglApplication.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxRasterizer.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/videodevice/ekglVertexBuffer.h"

namespace {

// A state-slot resource that counts its selections.
struct Counting : ekglResource {
    // The flag is optional. The destructor adds to it rather than setting it, so a resource
    // deleted twice would show as 2.
    explicit Counting(int* deleted = nullptr) : deletedFlag(deleted) {}
    ~Counting() override {
        if (deletedFlag) ++*deletedFlag;
    }
    // Reports the state slot's kind, so the object can stand wherever a rasterizer would be bound.
    int GetKind() const override { return kSlotState; }
    void Select() override { ++selects; }
    void Deselect() override { ++deselects; }
    int selects = 0, deselects = 0;
    int* deletedFlag;
};

class RenderContextTest : public ::testing::Test {
protected:
    // These tests run on the real display driver, registered before each of them, and driver()
    // then returns whatever is current.
    void SetUp() override { ASSERT_TRUE(ekdxDisplay::Register()); }
    ekglDriver* driver() { return ekglCurrentDriver(); }
};

TEST_F(RenderContextTest, HandlesCountAndTheLastReleaseDeletesOnce) {
    int deleted = 0;
    auto* r = new Counting(&deleted);
    {
        ekglHandle a(driver(), r);
        EXPECT_EQ(r->refs, 1);
        EXPECT_TRUE(r->IsLinked()) << "linked into the driver's resource list";
        // The count goes to 2 with the copy and stays there when the same resource is assigned
        // again. It falls to 1 when b takes an empty handle, and the end of the block drops the
        // last one.
        ekglHandle b = a;
        EXPECT_EQ(r->refs, 2);
        b = a;  // the same resource: nothing changes
        EXPECT_EQ(r->refs, 2);
        b = ekglHandle(driver());
        EXPECT_EQ(r->refs, 1);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 1);
    ekglRef none;
    none.Release();  // a null resource is never counted
    EXPECT_FALSE(none);
}

// A binding remembers the slot but acts on it only after a Put. With none, leaving the block
// neither selects the old content again nor changes its count.
TEST_F(RenderContextTest, BindingWithoutSelectTouchesNothing) {
    auto* r = new Counting;
    ekglHandle slot(driver(), r);
    { ekglSlotBinding b(&slot, kSlotState); }
    EXPECT_EQ(r->selects, 0);
    EXPECT_EQ(r->deselects, 0);
    EXPECT_EQ(r->refs, 1);
}

TEST_F(RenderContextTest, NestedBindingsRestoreTheOuterContentExactly) {
    auto* a = new Counting;
    auto* b = new Counting;
    auto* c = new Counting;
    ekglHandle slot(driver(), a);
    // The flag belongs to the slot's handle and not to the resource, so restoring the resource
    // pointer alone would lose it.
    slot.flag = 7;
    const ekglHandle hb(driver(), b), hc(driver(), c);
    {
        ekglSlotBinding outer(&slot, kSlotState);
        outer.Put(hb);
        EXPECT_EQ(slot.Get(), b);
        {
            ekglSlotBinding inner(&slot, kSlotState);
            inner.Put(hc);
            EXPECT_EQ(slot.Get(), c);
        }
        EXPECT_EQ(slot.Get(), b) << "the inner binding restores first";
        EXPECT_EQ(c->deselects, 1);
    }
    EXPECT_EQ(slot.Get(), a);
    EXPECT_EQ(slot.flag, 7);
    // Each resource is back to one holder: the slot for a, and hb and hc for the other two.
    EXPECT_EQ(a->refs, 1);
    EXPECT_EQ(b->refs, 1);
    EXPECT_EQ(c->refs, 1);
    // The slot was filled by its constructor, which does not select. The single selection
    // therefore comes from the outer binding putting a back.
    EXPECT_EQ(a->selects, 1) << "selected again when it came back";
}

TEST_F(RenderContextTest, SelectingAPresetTwiceCreatesOnceAndLeavesTheCountsAsTheyWere) {
    ekglHandle slot(driver());
    ekglStatePreset preset;
    ekglRenderState block;
    block.combine = tk_tmap;
    preset.SetState(block);
    bool created = false;
    {
        ekglSlotBinding b(&slot, kSlotState);
        // The first selection makes the rasterizer, keeps it in the preset and puts it into the
        // slot, hence the two references checked below. The second finds it already there and
        // changes nothing.
        EXPECT_TRUE(preset.Select(b, &created));
        EXPECT_TRUE(created);
        ekglResource* first = slot.Get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->refs, 2);  // the preset and the slot
        EXPECT_FALSE(preset.Select(b, &created));
        EXPECT_FALSE(created);
        EXPECT_EQ(slot.Get(), first);
        EXPECT_EQ(first->refs, 2);
    }
    // The binding has emptied the slot again, but the preset still holds its rasterizer with one
    // reference, so the next selection need not make one.
    EXPECT_EQ(slot.Get(), nullptr);
    EXPECT_EQ(preset.handle.Get()->refs, 1);

    // A changed block is carried into the kept rasterizer: nothing new is made.
    block.blendMode = 12;
    preset.SetState(block);
    ekglResource* kept = preset.handle.Get();
    ekglSlotBinding b(&slot, kSlotState);
    // The result tells whether a rasterizer was made, not whether the slot changed: it is false
    // here although the slot goes from empty to kept.
    EXPECT_FALSE(preset.Select(b, &created));
    EXPECT_EQ(preset.handle.Get(), kept);
    EXPECT_EQ(preset.changed, 0);
    // The cast holds because the display driver registered in SetUp makes its rasterizers of this
    // type.
    EXPECT_EQ(static_cast<ekdxGLRasterizerBufferMap*>(kept)->state.blendMode, 12);
    EXPECT_EQ(slot.Get(), kept);
}

TEST_F(RenderContextTest, ABlockThatMakesNoRasterizerLeavesTheSlotAsItWas) {
    auto* a = new Counting;
    ekglHandle slot(driver(), a);
    ekglStatePreset preset;
    ekglRenderState block;
    // A block with this field set gives no rasterizer. The selection then has nothing to put in,
    // so the slot keeps a and the preset's handle stays null. The null passed for the created flag
    // shows that the argument may be left out.
    block.reserved = 1;
    preset.SetState(block);
    ekglSlotBinding b(&slot, kSlotState);
    preset.Select(b, nullptr);
    EXPECT_EQ(slot.Get(), a);
    EXPECT_EQ(preset.handle.Get(), nullptr);
}

// Counts how often the application is told to make or delete its device objects.
struct CountingApp : CEkglApplication {
    void InitDeviceObjects(CeKGLDevice*) override { ++inits; }
    void DeleteDeviceObjects(CeKGLDevice*) override { ++deletes; }
    int inits = 0, deletes = 0;
};

TEST_F(RenderContextTest, AContextWithoutAPortIsRejectedAfterExactlyTwoConstructions) {
    CountingApp app;
    app.port.kind = tk_0104;  // not a primary port
    // The serial rises by one with each context built in the process, so a probe gives the
    // starting point whatever ran before. The first try and the one retry then add exactly 2.
    CeKGLDevice probe(app.port);
    const int before = probe.serial;
    EXPECT_FALSE(probe.IsValid());
    EXPECT_FALSE(CreateRenderContext(&app));
    // The rejected context stays in gRenderContext after the failure, so DestroyRenderContext
    // still has to be called to remove it.
    ASSERT_NE(gRenderContext, nullptr);
    EXPECT_EQ(gRenderContext->serial, before + 2);
    EXPECT_EQ(app.inits, 0);
    DestroyRenderContext(&app);
    EXPECT_EQ(app.deletes, 0) << "an invalid context has no device objects";
    EXPECT_EQ(gRenderContext, nullptr);
}

TEST_F(RenderContextTest, AFreshContextHoldsDefaultsInEverySlot) {
    ekglPrimaryPortDesc desc;
    CeKGLDevice ctx(desc);
    EXPECT_NE(ctx.stateSlot.Get(), nullptr);
    EXPECT_NE(ctx.viewSlot.Get(), nullptr);
    EXPECT_NE(ctx.textureSlots[0].Get(), nullptr);
    for (int i = 1; i < 8; ++i) EXPECT_EQ(ctx.textureSlots[i].Get(), ctx.textureSlots[0].Get());
    // All eight texture slots share one default object, and the eight references are those of the
    // slots alone; the context keeps no further one.
    EXPECT_EQ(ctx.textureSlots[0].Get()->refs, 8);
    for (float f : ctx.stageFactors) EXPECT_EQ(f, 1.0f);
    int w = 0, h = 0;
    ctx.GetPortSize(&w, &h);
    EXPECT_EQ(w, 320) << "a -1 size means 320 x 240";
    EXPECT_EQ(h, 240);
}

TEST_F(RenderContextTest, SetDrawListKeepsTheSameListButAlwaysDropsTheSources) {
    ekglPrimaryPortDesc desc;
    CeKGLDevice ctx(desc);
    aSharedArray<int32_t> list, sources;
    list.Create(4);
    sources.Create(4);
    ctx.SetDrawList(list);
    ctx.SetSourceList(sources);
    // Cleared so that the mark checked below can only come from the second SetDrawList, which gets
    // the list already set.
    ctx.changed = 0;
    ctx.SetDrawList(list);
    EXPECT_EQ(ctx.drawList.Header(), list.Header());
    // One reference is the test's and one the context's, so setting the same list again has not
    // added a third. The source list falls back to 1 because the context dropped it.
    EXPECT_EQ(list.RefCount(), 2);
    EXPECT_TRUE(ctx.sourceList.IsNull());
    EXPECT_EQ(sources.RefCount(), 1);
    EXPECT_EQ(ctx.changed, 1);
    ekglQuad red;
    red.c[0] = 1;
    // The setters return the value they replace: the colour starts at 0, and the second depth call
    // gives back the 0.5 set just before.
    EXPECT_EQ(ctx.SetColor(red).c[0], 0.0f);
    EXPECT_EQ(ctx.SetDepth(0.5f), 0.0f);
    EXPECT_EQ(ctx.SetDepth(0.25f), 0.5f);
}

// Takes the source corners first and then the destination corners, each as x before y.
ekglViewport Viewport(float sx0, float sy0, float sx1, float sy1, float dx0, float dy0, float dx1, float dy1) {
    ekglViewport v;
    v.srcMin = {sx0, sy0};
    v.srcMax = {sx1, sy1};
    v.dstMin = {dx0, dy0};
    v.dstMax = {dx1, dy1};
    return v;
}

// The inner source is measured in the outer destination's coordinates. Fit cuts it to the overlap,
// maps that back to the outer source and cuts the inner destination by the same share. In the
// second case the source -0.5 to 0.5 meets 0 to 1 in its upper half, so the destination 0 to 1
// shrinks to 0.5 to 1.
TEST(ViewportFit, NestsTheInnerViewportInsideTheCurrentOne) {
    struct Case {
        const char* what;
        ekglViewport outer, inner, want;
    };
    const Case cases[] = {
        {"default in default", ekglViewport(), ekglViewport(), ekglViewport()},
        {"source partly outside: only the overlap", ekglViewport(),
         Viewport(-0.5f, -0.5f, 0.5f, 0.5f, 0, 0, 1, 1), Viewport(0, 0, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1)},
        {"inside a half-screen viewport", Viewport(0, 0, 1, 1, 0.5f, 0, 1, 1),
         Viewport(0, 0, 1, 1, 0, 0, 1, 1), Viewport(0, 0, 1, 1, 0.5f, 0, 1, 1)},
        {"the clip square as the current destination: an image's virtual screen", Viewport(0, 0, 1, 1, -1, 1, 1, -1),
         Viewport(-1, 1, 1, -1, 0, 0, 800, 600), Viewport(0, 0, 1, 1, 0, 0, 800, 600)},
    };
    for (const Case& c : cases) {
        // Fit changes the viewport it is called on, so each case works on a copy of its outer one.
        ekglViewport v = c.outer;
        v.Fit(c.inner);
        EXPECT_FLOAT_EQ(v.srcMin.x, c.want.srcMin.x) << c.what;
        EXPECT_FLOAT_EQ(v.srcMin.y, c.want.srcMin.y) << c.what;
        EXPECT_FLOAT_EQ(v.srcMax.x, c.want.srcMax.x) << c.what;
        EXPECT_FLOAT_EQ(v.srcMax.y, c.want.srcMax.y) << c.what;
        EXPECT_FLOAT_EQ(v.dstMin.x, c.want.dstMin.x) << c.what;
        EXPECT_FLOAT_EQ(v.dstMin.y, c.want.dstMin.y) << c.what;
        EXPECT_FLOAT_EQ(v.dstMax.x, c.want.dstMax.x) << c.what;
        EXPECT_FLOAT_EQ(v.dstMax.y, c.want.dstMax.y) << c.what;
    }
}

TEST(ViewportFit, ALocationsHotSpotBecomesThePortAreaWhateverItsCoordinates) {
    // The design screen as the clip square over the whole port, then a hot spot (200, 150)-
    // (600, 450) showing its own part of the screen, or its own 400 x 300 from the corner.
    const ekglViewport screen = Viewport(0, 0, 1, 1, -1, 1, 1, -1);
    struct Case {
        const char* what;
        ekglViewport inner, want;
    };
    // Clip x runs from -1 to 1, so -0.5 lies at (-0.5 + 1) / 2 = 0.25 of the port, the same as 200
    // / 800. Clip y runs downwards from 1, so 0.5 lies at (1 - 0.5) / 2 = 0.25. In the last case x
    // ends at 1.5 and is cut at 1: the port area becomes 0.75 to 1, and the destination is cut
    // from 0.5 to 1.5 down to 0.5 to 1.
    const Case cases[] = {
        {"its part of the screen", Viewport(-0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f),
         Viewport(0.25f, 0.25f, 0.75f, 0.75f, -0.5f, 0.5f, 0.5f, -0.5f)},
        {"its own size from the corner", Viewport(-0.5f, 0.5f, 0.5f, -0.5f, -1, 1, 0, 0),
         Viewport(0.25f, 0.25f, 0.75f, 0.75f, -1, 1, 0, 0)},
        {"reaching beyond the screen: clipped", Viewport(0.5f, 0.5f, 1.5f, -0.5f, 0.5f, 0.5f, 1.5f, -0.5f),
         Viewport(0.75f, 0.25f, 1, 0.75f, 0.5f, 0.5f, 1, -0.5f)},
    };
    for (const Case& c : cases) {
        ekglViewport v = screen;
        v.Fit(c.inner);
        // Values 0 to 3 are the port area and 4 to 7 the coordinates shown in it, which helps to
        // read the value number in a failure.
        const float got[8] = {v.srcMin.x, v.srcMin.y, v.srcMax.x, v.srcMax.y, v.dstMin.x, v.dstMin.y, v.dstMax.x, v.dstMax.y};
        const float want[8] = {c.want.srcMin.x, c.want.srcMin.y, c.want.srcMax.x, c.want.srcMax.y,
                               c.want.dstMin.x, c.want.dstMin.y, c.want.dstMax.x, c.want.dstMax.y};
        for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << c.what << ", value " << k;
    }
}

// The two vectors give the coordinates at the corners of the whole port, and the destination
// becomes the part that lies over the viewport's own area. At 0.25 of -1 to 1 that is -0.5, and at
// 0.25 of 1 to -1 it is 0.5. The destination held before, such as 5 to 6, has no influence.
TEST(ViewportSpan, CoordinatesOverTheWholePortKeepThePortArea) {
    struct Case {
        const char* what;
        ekglViewport v;
        aVec2 min, max, wantMin, wantMax;
    };
    const Case cases[] = {
        {"whole port: all of the clip square", ekglViewport(), {-1, 1}, {1, -1}, {-1, 1}, {1, -1}},
        {"the middle quarter: its part of it", Viewport(0.25f, 0.25f, 0.75f, 0.75f, 5, 5, 6, 6), {-1, 1}, {1, -1},
         {-0.5f, 0.5f}, {0.5f, -0.5f}},
        {"the right half, in port fractions", Viewport(0.5f, 0, 1, 1, -1, 1, 1, -1), {0, 0}, {1, 1}, {0.5f, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        ekglViewport v = c.v;
        v.SpanWholePort(c.min, c.max);
        EXPECT_FLOAT_EQ(v.dstMin.x, c.wantMin.x) << c.what;
        EXPECT_FLOAT_EQ(v.dstMin.y, c.wantMin.y) << c.what;
        EXPECT_FLOAT_EQ(v.dstMax.x, c.wantMax.x) << c.what;
        EXPECT_FLOAT_EQ(v.dstMax.y, c.wantMax.y) << c.what;
        // Compares both source corners in one go, which relies on srcMax following srcMin directly
        // in the viewport.
        EXPECT_EQ(std::memcmp(&v.srcMin, &c.v.srcMin, sizeof(aVec2) * 2), 0) << c.what << ": the port area stays";
    }
}

TEST(Presets, StoreOnlyRealChangesAndPickTheImagePresetByBlendKind) {
    ekglStatePreset p;
    ekglRenderState block;
    block.blendMode = 12;
    p.SetState(block);
    EXPECT_EQ(p.changed, 1);
    p.changed = 0;
    // Setting a block compares it with the stored one and marks the preset only on a difference,
    // so repeating the same block causes no work at the next selection.
    p.SetState(block);
    EXPECT_EQ(p.changed, 0) << "the same block twice marks the preset once";

    // Fills the shared presets that the checks below read, so it has to run before them.
    ConfigureSharedPresets();
    const struct {
        int kind, blend;
    } kinds[] = {{4, 12}, {32, 3}, {64, 1}, {5, 0}, {0, 0}};
    for (const auto& k : kinds) EXPECT_EQ(ImageStatePreset(k.kind).state.blendMode, k.blend) << k.kind;
    // Kind 5 has no preset of its own: it gets the very same object as kind 0, not just equal
    // values.
    EXPECT_EQ(&ImageStatePreset(5), &ImageStatePreset(0));
    EXPECT_EQ(ImageStatePreset(4).state.primitive, tk_blit);
    EXPECT_EQ(gGeneralStatePreset.state.depthCompare, 3);
    EXPECT_EQ(gGeneralStatePreset.state.stages[0].colourOp, 3);
    EXPECT_EQ(gSharedViewPreset.view.p1, 35.0);

    ekglViewPreset v;
    ekglViewDesc d;
    // The first seven bytes stay equal, so a comparison that stopped before the eighth would miss
    // this change.
    d.bytes[7] = 1;
    v.SetView(d);
    EXPECT_EQ(v.changed, 1) << "a difference in the eighth byte alone counts";
}

TEST(ElementArrays, GrowAndResizeKeepTheirElements) {
    FloatArray a;
    // Grow returns a pointer to the elements it added. The array was empty, so that is the start
    // of the data.
    uint32_t* p = a.Grow(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(p, a.Data());

    FloatArray b;
    b.Resize(70);
    // Each element gets a value of its own, so shrinking from 70 to 10 would show elements that
    // were moved or mixed up, not only lost ones.
    for (int i = 0; i < 70; ++i) b.Data()[i] = uint32_t(i * 3);
    b.Resize(10);
    ASSERT_EQ(b.Count(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b.Data()[i], uint32_t(i * 3));

    // Growing inside the storage the first resize made stays inside it (the sanitizer build
    // catches a write past a block sized for the first count only).
    FloatArray c;
    c.Resize(10);
    c.Resize(60);
    for (int i = 0; i < 60; ++i) c.Data()[i] = 1;
    EXPECT_EQ(c.Count(), 60);
    // Resizing to nothing gives up the storage, so Data is null and not a pointer to an empty
    // block.
    c.Resize(0);
    EXPECT_EQ(c.Data(), nullptr);
}

TEST(ElementArrays, DescriptionsShareTheirArraysByCount) {
    ekglMeshArrays d;
    d.texCoords = FloatArray::OfTokens({tk_xyzz, tk_uv});
    d.colours = FloatArray::OfTokens({tk_rgba});
    const ekglMeshArrays& same = d;
    // Assigning a description to itself must neither drop nor add a reference: the count stays at
    // 1. Assigning it to e shares the arrays without copying them, so the count becomes 2.
    d = same;
    EXPECT_EQ(d.texCoords.RefCount(), 1);
    ekglMeshArrays e;
    e = d;
    EXPECT_EQ(d.texCoords.RefCount(), 2);
    EXPECT_TRUE(e == d);
    EXPECT_EQ(e.texCoords.TokenAt(0), tk_xyzz);
}

TEST(TwoFloatVectors, FillWritesOnlyTheNamedComponents) {
    struct Case {
        int count, first;
        float x, y;
    };
    // The arguments after the value are a count and the first component. A count of 0 means up to
    // the end, so (0, 1) writes y alone and (0, 0) writes both. A count of 5 from component 1 is
    // cut at the end, and starting at 2, past the last component, writes nothing.
    for (const Case& c : {Case{0, 1, 0, 5}, Case{0, 0, 5, 5}, Case{1, 0, 5, 0}, Case{5, 1, 0, 5}, Case{1, 2, 0, 0}}) {
        aVec2 v;
        v.Fill(5, c.count, c.first);
        EXPECT_EQ(v.x, c.x) << c.count << "," << c.first;
        EXPECT_EQ(v.y, c.y) << c.count << "," << c.first;
    }
}

}  // namespace

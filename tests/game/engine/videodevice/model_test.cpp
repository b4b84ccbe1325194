// Model draw records and the illumination effect against a driver that counts what reaches it:
// one upload per part and device, positions only after an invalidation, exchanged texture
// coordinates, the choice of shader per part; the effect's grid, colours and redraws.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "game/engine/image/aImg.h"
#include "game/engine/videodevice/ekfxIllumination.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglDriver.h"
#include "game/engine/videodevice/ekglobImage.h"
#include "game/engine/videodevice/ekglobModel.h"
#include "game/engine/videodevice/ekglobShader.h"
#include "stub_driver.h"

namespace {

// Writes are counted per component token; draws remember the rasterizer in the state slot.
class CountingDriver : public StubDriver {
public:
    aSharedString GetName() override { return aSharedString("counting"); }
    // Counted here and handed on to the stub's Make, so a test can tell a kept vertex buffer from
    // a newly made one.
    ekglHandle CreateVertexBuffer(const ekglMeshArrays&) override { ++buffersMade; return Make(kSlotVertex); }
    bool CanReuseRasterizer(const ekglHandle&, const ekglRenderState&, uint8_t& c) override {
        c = 0;
        return true;
    }
    // Records the content of the state slot at the moment of the draw, which shows the rasterizer
    // a part was drawn with. The draw list is looked at before the source list, so a blit that
    // sets both adds two entries to rects, destination first. A list that does not hold exactly
    // four values is skipped.
    bool Draw(CeKGLDevice& ctx) override {
        drawStates.push_back(ctx.stateSlot.Get());
        for (const xArray* list : {&ctx.drawList, &ctx.sourceList})
            if (list->Count() == 4) {
                const auto* r = static_cast<const int32_t*>(list->Header()->data);
                rects.push_back({r[0], r[1], r[2], r[3]});
            }
        return true;
    }
    // One coordinate is enough here: the illumination test narrows dstMax.x to 0.5, so 1.0 and 0.5
    // tell the whole port from the context's own viewport.
    void ViewportChanged(CeKGLDevice& ctx) override { viewports.push_back(ctx.viewport.dstMax.x); }
    bool SetVertexCount(const ekglHandle&, int32_t n) override {
        counts.push_back(n);
        return true;
    }
    // WriteElement gets no token of its own, so the component locked last is remembered and its
    // writes are counted under it.
    bool LockComponent(const ekglHandle&, ekglToken c, int) override {
        locked = c;
        return true;
    }
    // Called once per vertex: a component written this way counts one per corner, and three
    // corners give 3. The first two values are kept for tk_pabu alone, in the order they arrive.
    void WriteElement(const ekglHandle&, int, float f0, float f1, float, float) override {
        ++writes[locked.value];
        if (locked == tk_pabu) pairs.push_back({f0, f1});
    }
    // Takes a whole component in one call, so it counts one per part however many vertices it
    // covers. The number of vertices has to be read from lastSourceCount.
    void WriteComponent(const ekglHandle&, ekglToken c, int, int, const ekglSourceArray& s) override {
        ++writes[c.value];
        lastSourceCount = s.count;
    }
    bool StoreBackground(CeKGLDevice&, ekglToken, const ekglImageWords&) override { return false; }
    bool UploadImage(const ekglHandle&, ekglToken, const ekglImageWords&) override {
        ++uploads;
        return true;
    }

    // Looking up a token that was not written inserts a zero entry into the map. A check that
    // writes is empty must therefore come before the first call of this after a clear.
    int Writes(ekglToken t) { return writes[t.value]; }
    std::map<uint32_t, int> writes;
    std::vector<std::pair<float, float>> pairs;
    std::vector<int32_t> counts;
    // The pointers are kept without a reference and serve for comparison only.
    std::vector<ekglResource*> drawStates;
    ekglToken locked = tk_nils;
    int buffersMade = 0;
    int lastSourceCount = 0;
    int uploads = 0;
    std::vector<float> viewports;
    std::vector<std::vector<int32_t>> rects;  // per blit: destination, then source
};

CountingDriver& Driver() {
    // Made and registered on the first call and then kept for the whole run. All tests share the
    // one object, so its counters carry over from test to test unless they are cleared.
    static CountingDriver* d = [] {
        auto* p = new CountingDriver;
        ekglRegisterDriver(p);
        return p;
    }();
    return *d;
}

// A shared float array holding values.
aSharedArray<float> Floats(std::initializer_list<float> values) {
    aSharedArray<float> a;
    a.Create(int(values.size()));
    a.CopyInto(values.begin(), int(values.size()));
    return a;
}

// Replaces the group's corners only; the index list has to be sized separately, as Mesh does.
void SetCorners(M3dFaceGroup& g, std::initializer_list<M3dCorner> corners) {
    g.corners.Create(int(corners.size()));
    g.corners.CopyInto(corners.begin(), int(corners.size()));
}

// Two triangles' worth of corners over a 4-entry mesh.
M3dMesh Mesh(int groups, bool emptyFirst = false) {
    // Each filled group has three corners, which pick positions 0, 1 and 2 of the four. There are
    // just two normals and two texture coordinate pairs, so corners share them. An index such as
    // 99 lies outside all of these arrays.
    M3dMesh m;
    m.positions = Floats({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
    m.normals = Floats({0, 0, 1, 0, 0, 1});
    m.texCoords = Floats({0.25f, 0.75f, 0.5f, 0.125f});
    for (int g = 0; g < groups; ++g) {
        M3dFaceGroup fg;
        fg.texture = xString(("part" + std::to_string(g)).c_str());
        // With emptyFirst, group 0 keeps its texture name but gets neither corners nor indices. It
        // still goes into the list, so the group numbers do not shift.
        if (!(emptyFirst && g == 0)) {
            SetCorners(fg, {{0, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 0, 1}});
            fg.indices.Create(3);
        }
        m.groups.push_back(fg);
    }
    return m;
}

// Gives each test a new context on the shared counting driver, with the driver's counters cleared.
class ModelDraw : public ::testing::Test {
protected:
    void SetUp() override {
        CountingDriver& driver = Driver();  // registered first: the order of the arguments below is open
        // The counts mean something only while the counting driver is the current one, so the test
        // stops here if another driver has taken its place.
        ASSERT_EQ(ekglCurrentDriver(), &driver);
        d().writes.clear(), d().pairs.clear(), d().counts.clear(), d().drawStates.clear(), d().viewports.clear();
        d().uploads = 0;
        d().rects.clear();
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        // Points the context itself at the counting driver too, so that its draws and viewport
        // changes arrive there.
        ctx->driver = &Driver();
        d().buffersMade = 0;  // the context's own default objects are not counted
    }
    void TearDown() override {
        // The context goes first, so its slots have let go of what they hold before the images are
        // released.
        ctx.reset();
        ekglobImage::ReleaseAll();
    }
    CountingDriver& d() { return Driver(); }
    std::unique_ptr<CeKGLDevice> ctx;
};

// Two parts of three corners each. Colours and texture coordinates are written vertex by vertex,
// giving 2 x 3 = 6, while normals and positions go over as one block per part, giving 2.
TEST_F(ModelDraw, UploadsOnceAndInvalidateRewritesPositionsOnly) {
    const M3dMesh mesh = Mesh(2);
    ekglobModel model(&mesh);
    ASSERT_EQ(model.parts.size(), 2u);
    model.Draw(*ctx);
    EXPECT_EQ(d().buffersMade, 2);
    EXPECT_EQ(d().drawStates.size(), 2u);
    EXPECT_EQ(d().Writes(tk_rgba), 6) << "opaque white per vertex";
    EXPECT_EQ(d().Writes(tk_pabu), 6);
    EXPECT_EQ(d().Writes(tk_pnor), 2);
    EXPECT_EQ(d().Writes(tk_pprt), 2);
    EXPECT_EQ(d().lastSourceCount, 3);
    ASSERT_GE(d().pairs.size(), 2u);
    // The mesh's first pair is (0.25, 0.75) and its second (0.5, 0.125); both reach the driver
    // with their two values swapped.
    EXPECT_EQ(d().pairs[0], std::make_pair(0.75f, 0.25f)) << "the pair's values exchanged";
    EXPECT_EQ(d().pairs[1], std::make_pair(0.125f, 0.5f));

    d().writes.clear();
    model.Draw(*ctx);
    // The test is on the map itself, so a write of any component would show, including one not
    // named in this test.
    EXPECT_TRUE(d().writes.empty()) << "an unchanged model uploads nothing";

    // The counters were cleared before the second draw, which wrote nothing, so the numbers below
    // belong to this third draw alone. buffersMade was not cleared and covers all three draws.
    model.Invalidate();
    model.Draw(*ctx);
    EXPECT_EQ(d().Writes(tk_pprt), 2);
    EXPECT_EQ(d().Writes(tk_rgba) + d().Writes(tk_pabu) + d().Writes(tk_pnor), 0);
    EXPECT_EQ(d().buffersMade, 2) << "the buffers are kept";
}

// Covers two kinds of emptiness: a mesh without groups makes a model without parts and no draw at
// all, while an empty group inside a mesh still becomes a part.
TEST_F(ModelDraw, EmptyMeshesAndEmptyGroups) {
    const M3dMesh none = Mesh(0);
    ekglobModel empty(&none);
    EXPECT_TRUE(empty.parts.empty());
    empty.Draw(*ctx);
    // With no parts to walk over, a null material is accepted here.
    empty.DrawWithMaterial(*ctx, nullptr);
    EXPECT_TRUE(d().drawStates.empty());

    const M3dMesh mesh = Mesh(2, true);
    ekglobModel model(&mesh);
    // The part of an empty group has no index data but does own a buffer, which keeps the default
    // description because no component was laid out for it.
    EXPECT_EQ(model.parts[0].vertexIndices.Data(), nullptr);
    EXPECT_EQ(model.parts[0].buffer->desc.position, tk_xyyy) << "default description";
    EXPECT_EQ(model.parts[1].buffer->desc.position, tk_xyzz);
    model.Draw(*ctx);
    // The vertex count is set for both parts, 0 for the empty one, so the driver sees one count
    // per part in group order.
    ASSERT_EQ(d().counts.size(), 2u);
    EXPECT_EQ(d().counts[0], 0);
    EXPECT_EQ(d().counts[1], 3);
    EXPECT_EQ(d().Writes(tk_pprt), 1) << "the empty group writes nothing";
}

TEST_F(ModelDraw, AGroupWithoutATextureLooksForNoPictureAndStillDraws) {
    M3dMesh mesh = Mesh(2);
    mesh.groups[0].texture = xString("");
    // The size is compared with its earlier value and not with zero, since other names may fall
    // into the same bucket. An unchanged size shows that the empty name added no entry.
    const int before = ekglobImage::BucketSize(ekglobImage::BucketOf(""));
    ekglobModel model(&mesh);
    EXPECT_EQ(model.parts[0].image, nullptr);
    EXPECT_NE(model.parts[1].image, nullptr);
    EXPECT_EQ(ekglobImage::BucketSize(ekglobImage::BucketOf("")), before) << "no picture file is looked for";
    model.Draw(*ctx);
    EXPECT_EQ(d().drawStates.size(), 2u);
}

// One bad corner out of three is enough to hold back positions, normals and texture coordinates
// for the whole part; the two good corners are not written either. Colours need no index into the
// mesh, so all three are still written.
TEST_F(ModelDraw, IndicesOutsideTheMeshAreNotRead) {
    M3dMesh mesh = Mesh(1);
    mesh.groups[0].corners.Data()[2] = {99, 99, 0, 99};
    ekglobModel model(&mesh);
    model.Draw(*ctx);
    EXPECT_EQ(d().Writes(tk_pprt) + d().Writes(tk_pnor) + d().Writes(tk_pabu), 0);
    EXPECT_EQ(d().Writes(tk_rgba), 3);
}

// A reference pairs a shader with an enable value. Part 0 has one here, while parts 1 and 2 lie
// beyond the end of the list and take the default shader.
TEST_F(ModelDraw, ShaderPerPartFromTheReferences) {
    const M3dMesh mesh = Mesh(3);
    ekglobModel model(&mesh);
    ekglobShader byDefault(1), own(2);
    byDefault.SetMode(1), byDefault.Commit();
    own.SetMode(12), own.Commit();
    aModelShading shading;
    shading.defaultShader = &byDefault;
    shading.parts = {ekglobShaderRef{&own, 1}};
    model.DrawWithShader(*ctx, shading);
    ASSERT_EQ(d().drawStates.size(), 3u);
    EXPECT_EQ(d().drawStates[0], own.preset.handle.Get());
    EXPECT_EQ(d().drawStates[1], byDefault.preset.handle.Get());
    EXPECT_EQ(d().drawStates[2], byDefault.preset.handle.Get());

    d().drawStates.clear();
    // Part 0 is disabled by the 0 although it names a shader, part 1 is enabled without one, and
    // part 2 has no reference. That leaves two draws, both with the default shader.
    shading.parts = {ekglobShaderRef{&own, 0}, ekglobShaderRef{nullptr, 1}};
    model.DrawWithShader(*ctx, shading);
    ASSERT_EQ(d().drawStates.size(), 2u) << "a disabled part is skipped";
    EXPECT_EQ(d().drawStates[0], byDefault.preset.handle.Get()) << "a null reference takes the default shader";

    d().drawStates.clear();
    // oneShader overrides the list completely. The references from the step above are still set,
    // yet the disabled part 0 is drawn again and all three parts use the default shader.
    shading.oneShader = 1;
    model.DrawWithShader(*ctx, shading);
    ASSERT_EQ(d().drawStates.size(), 3u);
    for (ekglResource* r : d().drawStates) EXPECT_EQ(r, byDefault.preset.handle.Get());
}

// The image is 300 x 200 on a virtual screen of 800 x 600. On a 64 x 64 port this gives 300 * 64 /
// 800 = 24 across and 200 * 64 / 600 = 21.3, cut to 21, down.
TEST_F(ModelDraw, BlitTilesMappedFromTheVirtualScreenOntoThePort) {
    aImage im;
    ASSERT_TRUE(im.Create(32, 1, 300, 200, 0));
    im.format = 6;
    ekglImageBlit blit;
    blit.Create(300, 200);
    blit.SetImage(&im);
    // The game's viewport: source in port fractions with y downwards, destination in clip space.
    ctx->viewport.srcMin = {0, 1}, ctx->viewport.srcMax = {1, 0};
    ctx->viewport.dstMin = {-1, -1}, ctx->viewport.dstMax = {1, 1};
    blit.DrawAt(*ctx);  // the counting port is 64 x 64: the image covers (0, 0)-(24, 21)
    // A tile is at most 256 wide, so 300 splits into 256 and 44 and each of the two tiles is
    // uploaded once.
    EXPECT_EQ(d().uploads, 2);
    ASSERT_EQ(d().rects.size(), 4u);
    // The first tile's right edge is 256 * 64 / 800 = 20.48, cut to 20.
    EXPECT_EQ(d().rects[0], (std::vector<int32_t>{0, 0, 20, 21}));
    EXPECT_EQ(d().rects[1], (std::vector<int32_t>{0, 0, 256, 200}));
    // The second tile starts at 20, exactly where the first one ended, so rounding leaves neither
    // a gap nor an overlap between them. Its source is counted from the tile's own corner and runs
    // from 0 to 44.
    EXPECT_EQ(d().rects[2], (std::vector<int32_t>{20, 0, 24, 21}));
    EXPECT_EQ(d().rects[3], (std::vector<int32_t>{0, 0, 44, 200}));
    EXPECT_EQ(blit.changed, 0);

    blit.DrawAt(*ctx);
    EXPECT_EQ(d().uploads, 2) << "unchanged tiles are not uploaded again";
    // Drawing had reset the flag to 0. Setting it by hand makes the next draw upload both tiles
    // again, so the total goes from 2 to 4.
    blit.changed = 1;
    blit.DrawAt(*ctx);
    EXPECT_EQ(d().uploads, 4);

    d().rects.clear();
    blit.srcX = 400;  // the source region lies outside the image
    blit.DrawAt(*ctx);
    EXPECT_TRUE(d().rects.empty());
    blit.SetImage(nullptr);
    EXPECT_EQ(blit.srcWidth, 0);
    blit.DrawAt(*ctx);
    EXPECT_TRUE(d().rects.empty());
}

// Vertices are numbered row by row. With 3 columns and 2 rows the rows are 0 1 2 and 3 4 5; the
// first cell gives 0 1 3 and 1 4 3, the second 1 2 4 and 2 5 4. A single column has vertices but
// no cells, so its index list stays empty.
TEST(IlluminationGrid, IndexListsTwoTrianglesPerCell) {
    struct Case {
        int columns, rows, vertices;
        std::vector<uint32_t> indices;
    } cases[] = {
        {2, 2, 4, {0, 1, 2, 1, 3, 2}},
        {3, 2, 6, {0, 1, 3, 1, 4, 3, 1, 2, 4, 2, 5, 4}},
        {1, 3, 3, {}},
    };
    for (const Case& c : cases) {
        aSharedArray<uint32_t> list;
        // The return value is the number of vertices, columns times rows, and not the length of
        // the index list.
        EXPECT_EQ(BuildGridIndices(list, c.columns, c.rows), c.vertices);
        std::vector<uint32_t> got(list.Data(), list.Data() + list.Count());
        EXPECT_EQ(got, c.indices) << c.columns << "x" << c.rows;
    }
}

TEST(IlluminationColours, VectorsTimeAndWaves) {
    for (uint8_t blend : {0, 1}) {
        ekfxIlluminationData r;
        r.colourBlend = blend;
        r.columns = r.rows = 2;
        ekfxIllumination fx(r);
        const float first[3] = {0.25f, 0.25f, 0.25f}, second[3] = {1, 1, 1};
        fx.SetColors(first, second);
        EXPECT_FLOAT_EQ(fx.colours.base.y, 0.25f);
        // With colourBlend set the scale holds the difference of the two colours, 1 - 0.25 = 0.75,
        // so that base plus scale reaches the second colour. Without it the scale is the second
        // colour itself.
        EXPECT_FLOAT_EQ(fx.colours.scale.z, blend ? 0.75f : 1.0f);
        fx.Update(12.5f, 0.04f);
        EXPECT_FLOAT_EQ(fx.colours.clock, 12.5f);
        EXPECT_EQ(fx.preset.state.blendMode, 1);
    }
    ekfxIlluminationData m;
    m.multiply = 1;
    // Multiplying selects blend mode 3 in place of the mode 1 seen above.
    EXPECT_EQ(ekfxIllumination(m).preset.state.blendMode, 3);

    ekfxWaveColorPart w;
    w.scale = {1, 1, 1};
    w.sources.push_back(ekfxWaveSource{0.5f, 0.5f, 0, 0.5f, 0, {0, 0, 0}, {1, 0.5f, 2}});
    // The source sits at (0.5, 0.5) with a reach of 0.5. The point (0.75, 0.5) is 0.25 away, half
    // the reach, so the third channel's 2 falls to 1. The corner (0, 0) is about 0.71 away and
    // gets nothing.
    const ekfxVec3 centre = w.Evaluate(0.5f, 0.5f), half = w.Evaluate(0.75f, 0.5f), out = w.Evaluate(0, 0);
    EXPECT_FLOAT_EQ(centre.x, 1);
    EXPECT_FLOAT_EQ(half.z, 1) << "fades to the radius";
    EXPECT_FLOAT_EQ(out.x, 0);
    w.blend = 1;
    EXPECT_FLOAT_EQ(w.Evaluate(0.5f, 0.5f).z, 1) << "the first component, clamped, scales every channel";
}

TEST_F(ModelDraw, IlluminationWritesGeometryOnceAndColoursEveryDraw) {
    ekfxIlluminationData r;
    r.lightMap = new ekfxLightMap(4, 4);
    r.columns = 3, r.rows = 2;
    ekfxIllumination fx(r);
    // Narrower than the whole port on purpose: a viewport left behind by the effect would
    // otherwise look the same as the restored one.
    ctx->viewport.dstMax = {0.5f, 0.5f};
    const ekglViewport before = ctx->viewport;
    ekglResource* stateBefore = ctx->stateSlot.Get();
    ekglResource* textureBefore = ctx->textureSlots[0].Get();
    fx.Render(*ctx);
    EXPECT_EQ(d().uploads, 1);
    // A grid of 3 x 2 has six vertices, and each component is written once for each of them.
    EXPECT_EQ(d().Writes(tk_pprt), 6);
    EXPECT_EQ(d().Writes(tk_pabu), 6);
    EXPECT_EQ(d().Writes(tk_rgba), 6);
    ASSERT_EQ(d().counts.size(), 1u);
    EXPECT_EQ(d().counts[0], 6);
    ASSERT_EQ(d().drawStates.size(), 1u);
    EXPECT_EQ(d().drawStates[0], fx.preset.handle.Get());
    ASSERT_GE(d().viewports.size(), 2u);
    // The last two entries are compared, counted from the end, because earlier viewport changes
    // may have been recorded as well.
    EXPECT_EQ(d().viewports[d().viewports.size() - 2], 1.0f) << "drawn over the whole port";
    EXPECT_EQ(d().viewports.back(), 0.5f) << "then the context's viewport again";

    d().writes.clear();
    // The second draw writes just the six colours again. Positions, texture coordinates and the
    // light map stay as they were uploaded.
    fx.Render(*ctx);
    EXPECT_EQ(d().uploads, 1) << "the light map is not uploaded again";
    EXPECT_EQ(d().Writes(tk_pprt) + d().Writes(tk_pabu), 0);
    EXPECT_EQ(d().Writes(tk_rgba), 6);
    // The effect puts its own state, texture and viewport into the context while it draws. These
    // checks, made after two draws, show that all three are back to what the caller had.
    EXPECT_EQ(std::memcmp(&ctx->viewport, &before, sizeof before), 0);
    EXPECT_EQ(ctx->stateSlot.Get(), stateBefore);
    EXPECT_EQ(ctx->textureSlots[0].Get(), textureBefore);
}

}  // namespace

// The display driver: the primary port's viewport, rasterizer and view-state application against
// a recording device, vertex buffers, drawing, the Direct3D context and its fallbacks, resources
// after a device reset, textures, and the game's frame presented into a window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "game/engine/proj/ekWinMain.h"
#include "game/engine/proj/ekglApplication.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxRasterizer.h"
#include "game/engine/videodevice/ekdxTexture.h"
#include "game/engine/videodevice/ekdxVertexBuffer.h"
#include "game/engine/videodevice/ekdxViewState.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/recording_device.h"
#include "platform/ddraw/d3dx.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace pt = platform::testing;

namespace {

ekdxDisplay& Display() { return ekdxDisplay::Instance(); }

// A context whose port draws into a recording device.
class RecordedContext : public ::testing::Test {
protected:
    // Builds a port by hand instead of through Direct3D, with the recorder as its device. The 800
    // x 600 size is what the expected viewport numbers in the tests are worked out from. It has to
    // be set before ApplyContextViewport, which turns the context's fractions into pixels.
    void SetUp() override {
        ASSERT_TRUE(ekdxDisplay::Register());
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        port = new ekdxPrimaryPort;
        port->record = new ekdxDeviceRecord;
        port->record->device = &device;
        device.AddRef();
        port->record->desc = &device.caps;
        port->width = port->logicalWidth = 800;
        port->height = port->logicalHeight = 600;
        port->hasDepth = 1;
        port->hasStencil = 1;
        ctx->port = ekglHandle(&Display(), port);
        port->ApplyContextViewport(ctx->viewport);
    }
    // The context goes here, while the recorder is still alive, and before a derived fixture
    // releases the Direct3D objects that the context's buffers came from.
    void TearDown() override { ctx.reset(); }

    // Leaves the new rasterizer bound in ctx->stateSlot and returns a borrowed pointer to it.
    // Another call replaces the slot's contents, so a pointer from an earlier call should not be
    // used after it.
    ekglRasterizer* Rasterizer(const ekglRenderState& block) {
        ctx->stateSlot = Display().CreateRasterizer(block);
        return ctx->stateSlot.As<ekglRasterizer>(kSlotState);
    }
    // Works like Rasterizer for the view slot: the pointer is borrowed, and a second call in the
    // same test binds a new view state in place of the old one.
    ekdxViewState* View(const ekglViewDesc& desc = ekglViewDesc()) {
        ctx->viewSlot = Display().CreateViewState(desc);
        return ctx->viewSlot.As<ekdxViewState>(kSlotView);
    }

    // Declared before ctx, so it is destroyed after it: members go in reverse order, and the port
    // inside the context points at this device.
    RecordingDevice device;
    std::unique_ptr<CeKGLDevice> ctx;
    // Borrowed: the handle in ctx->port holds the port, so tests must not delete it.
    ekdxPrimaryPort* port = nullptr;
};

// Fractions are scaled by the port size, put in order and cut to the port. In the first row x runs
// from 0.25 * 800 = 200 to 0.75 * 800 = 600, giving a width of 400. In the second row the right
// edge 1.5 * 800 = 1200 is cut to 800, which leaves 400 from x = 400. A far value of 1 comes out
// as 0.99999, while 0.5 passes unchanged.
TEST_F(RecordedContext, PortViewportFromContextFractions) {
    struct Case {
        float x0, y0, x1, y1, nearZ, farZ;
        DWORD x, y, w, h;
        float minZ, maxZ;
    };
    const Case cases[] = {
        {0.25f, 0.25f, 0.75f, 0.75f, 0, 1, 200, 150, 400, 300, 0, 0.99999f},
        {0.5f, 0.5f, 1.5f, 2.0f, 0.2f, 0.5f, 400, 300, 400, 300, 0.2f, 0.5f},
        {0.75f, 0.75f, 0.25f, 0.25f, 0, 1, 200, 150, 400, 300, 0, 0.99999f},  // corners the other way
        {-1, 1, 1, -1, 0, 1, 0, 0, 800, 600, 0, 0.99999f},                    // beyond every edge
        {1.5f, 1.5f, 2.0f, 2.0f, 0, 1, 0, 0, 0, 0, 0, 0.99999f},              // wholly outside: last
    };
    for (const Case& c : cases) {
        // The port area is the source rectangle; the coordinates spanning it play no part.
        ctx->viewport.srcMin = {c.x0, c.y0};
        ctx->viewport.srcMax = {c.x1, c.y1};
        ctx->viewport.dstMin = {-1, 1};
        ctx->viewport.dstMax = {1, -1};
        ctx->viewport.nearZ = c.nearZ;
        ctx->viewport.farZ = c.farZ;
        Display().ViewportChanged(*ctx);
        EXPECT_EQ(port->viewport.dwX, c.x);
        EXPECT_EQ(port->viewport.dwY, c.y);
        EXPECT_EQ(port->viewport.dwWidth, c.w);
        EXPECT_EQ(port->viewport.dwHeight, c.h);
        EXPECT_FLOAT_EQ(port->viewport.dvMinZ, c.minZ);
        EXPECT_FLOAT_EQ(port->viewport.dvMaxZ, c.maxZ);
        EXPECT_EQ(port->viewportChanged, 1);
    }
    // A viewport wholly outside: the state is applied, nothing is drawn.
    ekglRenderState block;
    block.combine = tk_tmap;
    Rasterizer(block);
    // The loop left the 0 x 0 viewport of its last row in the port, and this result depends on it.
    // A row added after that one would change what is tested here.
    EXPECT_FALSE(Display().Draw(*ctx));
    EXPECT_EQ(device.scenes, 1);
    EXPECT_FALSE(device.RenderStatesSet().empty());
}

// Four stages are asked for and the device offers two, so stages 0 and 1 are set up and stage 2 is
// disabled, which ends the texture cascade. The second half applies the same rasterizer again to
// see which states are sent although nothing in the block changed.
TEST_F(RecordedContext, RasterizerApplyCapsStagesAndMapsBlendingAndAlpha) {
    device.caps.wMaxTextureBlendStages = 2;
    ekglRenderState block;
    block.combine = tk_tmap;
    block.primitive = tk_tria;
    block.stageCount = 4;
    // Direct3D 7 has no render state for a colour mask, so switching colour writes off is done by
    // blending: source times 0 plus destination times 1 leaves the pixel as it was. This takes
    // precedence over blend mode 1, which would otherwise give ONE and ONE.
    block.colourWrite = 0;
    block.blendMode = 1;
    block.alphaCompare = 6;
    block.depthCompare = 0;
    block.depthWrite = 0;
    ekglRasterizer* r = Rasterizer(block);
    ASSERT_NE(r, nullptr);
    // The reference is a fraction held to 0..1 before it is scaled to a byte: 1.5 becomes 255
    // here, and -0.2 becomes 0 in the second apply.
    ctx->alphaRef = 1.5f;
    EXPECT_TRUE(r->Apply(*ctx, *port));
    EXPECT_EQ(port->stagesInUse, 2);
    EXPECT_TRUE(device.StageStateSet(1, D3DTSS_MINFILTER));
    EXPECT_FALSE(device.StageStateSet(2, D3DTSS_MINFILTER));
    EXPECT_EQ((device.tss[{2, D3DTSS_COLOROP}]), DWORD(D3DTOP_DISABLE));
    EXPECT_EQ(device.rs[D3DRENDERSTATE_ALPHABLENDENABLE], 1u);
    EXPECT_EQ(device.rs[D3DRENDERSTATE_SRCBLEND], DWORD(D3DBLEND_ZERO)) << "colour write off";
    EXPECT_EQ(device.rs[D3DRENDERSTATE_DESTBLEND], DWORD(D3DBLEND_ONE));
    EXPECT_EQ(device.rs[D3DRENDERSTATE_ALPHAREF], 255u);
    EXPECT_EQ(device.rs[D3DRENDERSTATE_ALPHAFUNC], DWORD(D3DCMP_GREATEREQUAL));
    EXPECT_EQ(device.rs[D3DRENDERSTATE_ZENABLE], 0u) << "compare 0 tests depth only while writing";

    // Unchanged: only stencil, alpha test and textures are sent again.
    device.ClearRecord();
    ctx->alphaRef = -0.2f;
    r->Apply(*ctx, *port);
    EXPECT_EQ(device.rs[D3DRENDERSTATE_ALPHAREF], 0u);
    for (DWORD s : device.RenderStatesSet()) {
        // The wrap states are numbered consecutively from WRAP0 to WRAP7, so a range test covers
        // them. They belong to the texture part of the apply, which is repeated each time.
        const bool allowed = s == D3DRENDERSTATE_STENCILENABLE || s == D3DRENDERSTATE_ALPHAFUNC ||
                             s == D3DRENDERSTATE_ALPHATESTENABLE || s == D3DRENDERSTATE_ALPHAREF ||
                             (s >= D3DRENDERSTATE_WRAP0 && s <= D3DRENDERSTATE_WRAP7);
        EXPECT_TRUE(allowed) << "state " << s << " re-sent without a change";
    }
    EXPECT_FALSE(device.StageStateSet(0, D3DTSS_MINFILTER));
}

// Each row gives the source and destination factors for one blend mode. Mode 12 is ordinary
// transparency: source times its alpha plus destination times one minus that alpha. Mode 7 leaves
// blending off, and the factors then read ONE and ZERO, which is a plain overwrite.
TEST_F(RecordedContext, RasterizerBlendTableAndScreenPrimitives) {
    struct Case {
        int mode;
        DWORD on, src, dst;
    };
    const Case cases[] = {{1, 1, D3DBLEND_ONE, D3DBLEND_ONE},
                          {3, 1, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO},
                          {4, 1, D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR},
                          {5, 1, D3DBLEND_INVDESTCOLOR, D3DBLEND_ZERO},
                          {11, 1, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
                          {12, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                          {7, 0, D3DBLEND_ONE, D3DBLEND_ZERO}};
    for (const Case& c : cases) {
        ekglRenderState block;
        block.combine = tk_copy;
        block.blendMode = c.mode;
        block.stageCount = 3;  // "blit": one stage at most
        Rasterizer(block)->Apply(*ctx, *port);
        EXPECT_EQ(device.rs[D3DRENDERSTATE_ALPHABLENDENABLE], c.on) << c.mode;
        EXPECT_EQ(device.rs[D3DRENDERSTATE_SRCBLEND], c.src) << c.mode;
        EXPECT_EQ(device.rs[D3DRENDERSTATE_DESTBLEND], c.dst) << c.mode;
        EXPECT_EQ(port->stagesInUse, 1);
        // Screen primitives are drawn with culling off, so the winding of their corners does not
        // decide whether they appear.
        EXPECT_EQ(device.rs[D3DRENDERSTATE_CULLMODE], DWORD(D3DCULL_NONE));
    }
    // A port without stencil never touches the stencil states.
    port->hasStencil = 0;
    // The loop has already filled this map, so it is emptied first. The check below uses count
    // because operator[] would insert a missing state as 0 and could not show that it was never
    // sent.
    device.rs.clear();
    ekglRenderState block;
    block.combine = tk_tmap;
    block.stencilEnable = 1;
    Rasterizer(block)->Apply(*ctx, *port);
    EXPECT_EQ(device.rs.count(D3DRENDERSTATE_STENCILFUNC), 0u);
    EXPECT_EQ(device.rs[D3DRENDERSTATE_STENCILENABLE], 0u);
}

// The far corner takes its texture coordinate from the last pixel, not from the edge. A
// destination 100 pixels wide gives (100 - 1) / 256 in the first row. With tk_tmap the source
// rectangle is stretched over the destination, so its width of 200 gives 199 / 256. With tk_copy
// the source's size is ignored and the destination's is used, as the third row shows.
TEST_F(RecordedContext, BlitTextureCoordinatesStretchedAndPixelForPixel) {
    auto* t = new ekdxTexture(2, 256, 128);  // content and requested size 256 x 128, no own size
    ctx->textureSlots[0] = ekglHandle(&Display(), t);
    aSharedArray<int32_t> dst, src;
    const int32_t d[4] = {10, 10, 110, 60}, s[4] = {0, 0, 200, 100};
    dst.Create(4);
    dst.CopyInto(d, 4);
    src.Create(4);
    src.CopyInto(s, 4);
    struct Case {
        ekglToken combine;
        bool withSource;
        float tu1, tv1;
    };
    // The row without a source list comes first, before SetSourceList has been called on this
    // context.
    const Case cases[] = {{tk_copy, false, 99.0f / 256, 49.0f / 128},
                          {tk_tmap, true, 199.0f / 256, 99.0f / 128},
                          {tk_copy, true, 99.0f / 256, 49.0f / 128}};
    for (const Case& c : cases) {
        ekglRenderState block;
        block.combine = c.combine;
        Rasterizer(block);
        ctx->SetDrawList(dst);
        if (c.withSource) ctx->SetSourceList(src);
        device.ClearRecord();
        EXPECT_TRUE(ctx->Flush());
        ASSERT_EQ(device.draws.size(), 1u);
        const auto& v = device.draws[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(device.draws[0].type, D3DPT_TRIANGLESTRIP);
        // The four vertices form a strip from the top left corner, vertex 0, to the bottom right
        // corner, vertex 3, so these two are enough to fix the mapping.
        EXPECT_FLOAT_EQ(v[0].tu, 0);
        EXPECT_FLOAT_EQ(v[0].tv, 0);
        EXPECT_FLOAT_EQ(v[3].tu, c.tu1);
        EXPECT_FLOAT_EQ(v[3].tv, c.tv1);
        EXPECT_FLOAT_EQ(v[3].sx, 110);
        EXPECT_FLOAT_EQ(v[3].sy, 60);
    }
    // An empty rectangle: skipped as a rectangle, drawn as a line.
    const int32_t flat[4] = {20, 10, 20, 60};
    dst.CopyInto(flat, 4);
    for (ekglToken prim : {tk_blit, tk_linb}) {
        ekglRenderState block;
        block.combine = tk_copy;
        block.primitive = prim;
        Rasterizer(block);
        ctx->SetDrawList(dst);
        device.ClearRecord();
        ctx->Flush();
        EXPECT_EQ(device.draws.size(), prim == tk_linb ? 1u : 0u);
    }
}

TEST_F(RecordedContext, ColourOfRectanglesIsPackedFromTheContextColour) {
    // Each part is held to 0..1, scaled by 255 and cut down to a whole number, then packed as
    // alpha, red, green, blue. Red 1.5 gives FF, green 0.5 gives 127.5 and so 7F, blue 0 gives 00,
    // alpha 1 gives FF.
    EXPECT_EQ(ekdxPackColour(1.5f, 0.5f, 0, 1), 0xFFFF7F00u);
    ekglRenderState block;
    Rasterizer(block);
    aSharedArray<int32_t> dst;
    const int32_t d[4] = {0, 0, 8, 8};
    dst.Create(4);
    dst.CopyInto(d, 4);
    ctx->SetDrawList(dst);
    // Element 2 is not set below and comes out as blue 00, so the packed value matches the one
    // computed directly at the top of the test.
    ekglQuad c;
    c.c[0] = 1.5f;
    c.c[1] = 0.5f;
    c.c[3] = 1;
    ctx->SetColor(c);
    ctx->SetDepth(0.5f);
    ctx->Flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].vertices[0].color, 0xFFFF7F00u);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[0].sz, 0.5f);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[0].tu, 0) << "untextured";
}

// Runs through SetState by token and index, then through the stack. The boolean result tells
// whether the token was accepted, not whether a state changed: an index out of range returns true
// and changes nothing.
TEST_F(RecordedContext, ViewStateTokensLimitsAndStack) {
    ekdxViewState* v = View();
    ASSERT_NE(v, nullptr);
    D3DMATRIX id;
    ekdxIdentity(&id);
    // The matrix passed is the identity, so what ends up in the texture matrix is the token's own
    // mapping from -1..1 to 0..1: half the coordinate plus one half. The generation token stored
    // beside it is tk_mxtx, not the tk_mxcx passed in.
    EXPECT_TRUE(Display().SetState(ctx->viewSlot, tk_mxcx, 0, &id));
    const D3DMATRIX& t = v->cur.texture[0];
    // (-1, -1, -1, 1) -> (0, 0, 0) and (1, 1, 1, 1) -> (1, 1, 1).
    for (float s : {-1.0f, 1.0f}) {
        const float want = (s + 1) / 2;
        EXPECT_FLOAT_EQ(s * t._11 + s * t._21 + s * t._31 + t._41, want);
        EXPECT_FLOAT_EQ(s * t._12 + s * t._22 + s * t._32 + t._42, want);
        EXPECT_FLOAT_EQ(s * t._13 + s * t._23 + s * t._33 + t._43, want);
    }
    EXPECT_EQ(v->cur.texGenToken[0], tk_mxtx);

    float spot[15] = {0, 0, 0, -1, 0, 0, 1, 0, 0, 2, 0.5f, 0, 1.0f, 0.5f, 3};
    // Index -2 appends a light instead of addressing an existing one, which is why the list then
    // has one entry.
    EXPECT_TRUE(Display().SetState(ctx->viewSlot, tk_clsp, -2, spot));
    ASSERT_EQ(v->cur.lights.size(), 1u);
    const D3DLIGHT7& l = v->cur.lights[0].light;
    EXPECT_EQ(l.dltType, D3DLIGHT_SPOT);
    EXPECT_FLOAT_EQ(l.dvTheta, 0.5f) << "inner cone limited by the outer";
    EXPECT_FLOAT_EQ(l.dvRange, kLightRangeMax);
    // Direct3D divides a light by its attenuation sum, and at distance 0 that sum is the constant
    // term alone. A small value above 0 keeps the divisor from being zero there.
    EXPECT_FLOAT_EQ(l.dvAttenuation0, 0.0001f);
    EXPECT_FLOAT_EQ(l.dvAttenuation1, 1.0f);
    EXPECT_FLOAT_EQ(l.dvFalloff, 1.0f);

    EXPECT_FALSE(Display().SetState(ctx->viewSlot, tk_blit, 0, &id)) << "unknown token with a value";
    EXPECT_TRUE(Display().SetState(ctx->viewSlot, tk_mxwr, 9, &id)) << "index out of range: nothing";
    EXPECT_TRUE(Display().SetState(ctx->viewSlot, tk_blit, 0, nullptr));

    // Binds a second view state in place of the first, so v and the references into it are
    // finished with at this point.
    ekdxViewState* fresh = View();
    // Nothing has been pushed yet, so the pop has to report failure.
    EXPECT_FALSE(Display().PopViewState(*ctx));
    Display().PushViewState(*ctx);
    D3DMATRIX moved = id;
    moved._41 = 3;
    // Both changes are made after the push. The checks read through the same pointer after the
    // pop, so restoring has to write into the bound object rather than bind another one.
    fresh->SetState(tk_mxvw, 0, &moved);
    fresh->SetState(tk_cli, -2, nullptr);
    EXPECT_TRUE(Display().PopViewState(*ctx));
    EXPECT_EQ(std::memcmp(&fresh->cur.view, &id, sizeof id), 0);
    EXPECT_TRUE(fresh->cur.lights.empty()) << "a light added after the push is gone after the pop";
}

// Device light numbers are handed out to the enabled lights in turn and do not follow the
// positions in the list. With lights 0, 1 and 2 added and 1 switched off, lights 0 and 2 go to
// device lights 0 and 1, and device light 2 is never touched.
TEST_F(RecordedContext, ViewStateSendsEnabledLightsAndSwitchesLightingWithTheMaterial) {
    ekdxViewState* v = View();
    const float colours[12] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1};
    for (int i = 0; i < 3; ++i) v->SetState(tk_clic, -2, colours);
    // A null value with an index from 0 up switches that light off.
    v->SetState(tk_cli, 1, nullptr);
    v->Apply(ctx->viewport, *port);
    EXPECT_TRUE(device.lightOn[0]);
    EXPECT_TRUE(device.lightOn[1]);
    EXPECT_EQ(device.lightOn.count(2), 0u);
    EXPECT_EQ(device.rs[D3DRENDERSTATE_LIGHTING], 1u);

    // Index -1 takes all the lights out of use. The one added next is then the only one sent, so
    // device light 1, still on from the first apply, has to be switched off explicitly.
    v->SetState(tk_cli, -1, nullptr);
    v->SetState(tk_clic, -2, colours);
    v->SetState(tk_cmat, 0, nullptr);
    v->Apply(ctx->viewport, *port);
    EXPECT_TRUE(device.lightOn[0]);
    EXPECT_FALSE(device.lightOn[1]) << "the second device light of the last apply is switched off";
    EXPECT_EQ(device.rs[D3DRENDERSTATE_LIGHTING], 0u) << "reset material: lighting off";
}

// Transforms two points to the screen side and back with the same view state. The points are
// overwritten in place, hence the copy of the originals. The first one moves from (1, 2, 3) to (3,
// 1, 8) under the view matrix, before the projection.
TEST_F(RecordedContext, TransformPointsForwardAndBackAgain) {
    ekglViewDesc desc;
    desc.kind = tk_0122;
    desc.p1 = 60;
    desc.p2 = 1.0;
    desc.p3 = 1;
    desc.p4 = 100;
    ekdxViewState* v = View(desc);
    D3DMATRIX view;
    ekdxIdentity(&view);
    view._41 = 2;
    view._42 = -1;
    view._43 = 5;
    v->SetState(tk_mxvw, 0, &view);
    const float original[2][3] = {{1, 2, 3}, {-4, 0.5f, 20}};
    float p[2][3];
    std::memcpy(p, original, sizeof p);
    Display().TransformPoints(*ctx, kTransformView, &p[0][0], 2);
    // Without this check, two calls that both did nothing would pass the round trip.
    EXPECT_NE(p[0][0], original[0][0]);
    Display().TransformPoints(*ctx, kTransformView | kTransformBackward, &p[0][0], 2);
    // The way back involves an inverse and a division, so the points return within a tolerance and
    // not to the bit.
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[i][k], original[i][k], 1e-3f) << i << "," << k;

    D3DMATRIX m;
    ekdxIdentity(&m);
    // A marker value. Equal near and far planes would put a zero in the divisor far minus near, so
    // the function has to return before writing, and the 7 shows that it did.
    m._11 = 7;
    ekdxMatrixPerspective(&m, 60, 1, 5, 5);
    EXPECT_EQ(m._11, 7) << "near equal to far leaves the matrix";
}

// Points through the view matrix come out as the row-vector product summed term by term in
// order, divided by |w|, to the bit, over a table of points and a matrix with a w column.
TEST_F(RecordedContext, TransformPointsMatchTheProductTermByTerm) {
    ekglViewDesc desc;
    desc.kind = tk_0122;
    desc.p1 = 60, desc.p2 = 1.0, desc.p3 = 1, desc.p4 = 100;
    ekdxViewState* v = View(desc);
    D3DMATRIX view;
    // The fourth column is 0.01, -0.02, 0.003, 1 and not 0, 0, 0, 1, so w differs from 1 for most
    // inputs and the division takes part in the result.
    const float values[16] = {0.8f, -0.36f, 0.48f, 0.01f, 0.6f, 0.48f, -0.64f, -0.02f,
                              0, 0.8f, 0.6f, 0.003f, 2.5f, -1.25f, 7.125f, 1.0f};
    std::memcpy(&view, values, sizeof view);
    v->SetState(tk_mxvw, 0, &view);
    std::vector<float> points;
    uint32_t seed = 3;
    for (int i = 0; i < 64; ++i)
        for (int k = 0; k < 3; ++k) {
            // The unsigned arithmetic wraps modulo 2^32, which makes the sequence the same on each
            // run and platform.
            seed = seed * 1664525u + 1013904223u;
            // Shifting by 8 leaves 24 bits, which a float holds exactly. Dividing by 2^24 gives 0
            // up to just below 1, so the first 32 points lie within -20..20 and the others within
            // -2000..2000.
            points.push_back((float(seed >> 8) / 16777216.0f - 0.5f) * (i < 32 ? 40.0f : 4000.0f));
        }
    // Three more points cover signed zeros and very small and very large values. The first, all
    // zeros, comes out as the translation row 2.5, -1.25, 7.125 with w = 1.
    points.insert(points.end(), {0.0f, -0.0f, 0.0f, -300.0f, 12.5f, -0.0f, 1e-30f, -1e30f, 3.0f});
    const int count = int(points.size() / 3);
    std::vector<float> got = points;
    Display().TransformPoints(*ctx, kTransformView | kTransformNoProjection, got.data(), count);
    int differ = 0;
    for (int i = 0; i < count; ++i) {
        const float in[4] = {points[size_t(3 * i)], points[size_t(3 * i + 1)], points[size_t(3 * i + 2)], 1};
        float r[4];
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            // The order of the additions is part of what is tested: float sums round differently
            // when regrouped, and the comparison below allows no difference at all.
            for (int k = 0; k < 4; ++k) sum += in[k] * view.m[k][j];
            r[j] = sum;
        }
        // A w of 0 leaves the point undivided. The absolute value keeps the signs of x, y and z
        // when w is negative.
        if (r[3] != 0)
            for (int j = 0; j < 3; ++j) r[j] /= std::fabs(r[3]);
        // memcmp compares bits, so it also tells -0 from 0. Differing points are counted and
        // checked once, instead of failing point by point.
        differ += std::memcmp(r, &got[size_t(3 * i)], 3 * sizeof(float)) != 0;
    }
    EXPECT_EQ(differ, 0);
}

// ---- vertex buffers on the software Direct3D ------------------------------------------------

class VertexBuffers : public RecordedContext {
protected:
    // Adds a real Direct3D object to the recorded context, since vertex buffers are made from it
    // and tests here lock their memory. Drawing still goes to the recorder.
    void SetUp() override {
        RecordedContext::SetUp();
        ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr), DD_OK);
        ASSERT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&gDirect3D.d3d)), S_OK);
    }
    // The base goes first: destroying the context lets go of the buffers in its slots while the
    // Direct3D object they came from still exists.
    void TearDown() override {
        RecordedContext::TearDown();
        gDirect3D.d3d->Release();
        gDirect3D.d3d = nullptr;
        dd->Release();
    }
    IDirectDraw7* dd = nullptr;
};

// Covers the layout arithmetic, the initial contents of a new buffer, and the rules for locking
// and writing its components.
TEST_F(VertexBuffers, LayoutStrideAndComponents) {
    ekglMeshArrays d;
    aSharedArray<float> weights;
    weights.Create(2);
    d.blendWeights = weights;
    const ekdxVertexLayout l = ekdxComputeLayout(d);
    EXPECT_EQ(l.fvf, D3DFVF_XYZB2 | D3DFVF_DIFFUSE | D3DFVF_SPECULAR);
    // Three position floats take 12 bytes, two blend weights 8, and the two packed colours 4 each,
    // which makes 28. A three-part texture coordinate adds 12 and a two-part one adds 8.
    EXPECT_EQ(l.stride, 28u);
    d.texCoords = FloatArray::OfTokens({tk_xyzz, tk_uv});
    EXPECT_EQ(ekdxComputeLayout(d).stride, 28u + 12 + 8);

    ekglMeshArrays screen;
    screen.position = tk_xsys;
    // A normal is asked for but dropped: vertices already in screen coordinates cannot carry one
    // in a Direct3D vertex format. Locking that component therefore fails below.
    screen.normal = tk_pnor;
    screen.colours = FloatArray::OfTokens({tk_rgba});
    screen.texCoords = FloatArray::OfTokens({tk_uv});
    ekglHandle h = Display().CreateVertexBuffer(screen);
    ASSERT_NE(h.Get(), nullptr);
    auto* b = h.As<ekdxVertexBuffer>(kSlotVertex);
    EXPECT_EQ(b->layout.fvf & D3DFVF_NORMAL, 0u);
    EXPECT_FALSE(Display().LockComponent(h, tk_pnor, 0));
    EXPECT_TRUE(Display().SetVertexCount(h, 4));
    EXPECT_FALSE(Display().SetVertexCount(h, 5)) << "beyond the capacity";
    void* data = nullptr;
    ASSERT_EQ(b->vb->Lock(DDLOCK_WAIT, &data, nullptr), D3D_OK);
    // A screen vertex has x, y, z, rhw in bytes 0 to 15, diffuse at 16, specular at 20 and texture
    // coordinates from 24. A new buffer starts with z = 0, rhw = 1, white diffuse and black
    // specular, so a vertex is usable before each component has been written.
    for (int i = 0; i < 4; ++i) {
        const auto* v = reinterpret_cast<const uint8_t*>(data) + i * b->layout.stride;
        float z, rhw;
        DWORD diffuse, specular;
        std::memcpy(&z, v + 8, 4);
        std::memcpy(&rhw, v + 12, 4);
        std::memcpy(&diffuse, v + 16, 4);
        std::memcpy(&specular, v + 20, 4);
        EXPECT_EQ(z, 0.0f);
        EXPECT_EQ(rhw, 1.0f);
        EXPECT_EQ(diffuse, 0xFFFFFFFFu);
        EXPECT_EQ(specular, 0u);
    }
    b->vb->Unlock();

    // One component can be locked at a time, and the vertex count is fixed while the lock lasts,
    // so the two calls after this one are refused although their arguments would otherwise do.
    ASSERT_TRUE(Display().LockComponent(h, tk_rgba, 0));
    EXPECT_FALSE(Display().LockComponent(h, tk_pprt, 0)) << "already locked";
    EXPECT_FALSE(Display().SetVertexCount(h, 2)) << "locked";
    Display().WriteElement(h, 1, 1.5f, 0.5f, 0, 1);
    Display().UnlockComponent(h);
    // Each source row has three floats but the coordinate set holds two, so the 9 must not reach
    // the buffer. Writing starts at element 2, which puts the second row in element 3, where it is
    // read back.
    const float uvw[2][3] = {{0.25f, 0.75f, 9}, {0.5f, 0.125f, 9}};
    ekglSourceArray src{&uvw[0][0], nullptr, 2, 3, 3};
    Display().WriteComponent(h, tk_pabu, 0, 2, src);
    ASSERT_EQ(b->vb->Lock(DDLOCK_WAIT, &data, nullptr), D3D_OK);
    const auto* base = static_cast<const uint8_t*>(data);
    DWORD colour;
    std::memcpy(&colour, base + b->layout.stride + 16, 4);
    EXPECT_EQ(colour, 0xFFFF7F00u);
    float uv[3];
    std::memcpy(uv, base + 3 * b->layout.stride + 24, 8);
    EXPECT_EQ(uv[0], 0.5f);
    EXPECT_EQ(uv[1], 0.125f);
    b->vb->Unlock();
}

// A component written from a source array fills only the elements inside the buffer (those before
// its first element and past its capacity are dropped): positions copied as they are, colours
// packed, each through the source's index list or in its order.
TEST_F(VertexBuffers, WrittenComponentsFillOnlyTheElementsInsideTheBuffer) {
    // With six source elements and four places, first = -1 drops source 0, puts sources 1 to 4 in
    // elements 0 to 3 and drops source 5. With first = 1, element 0 keeps its old contents and
    // sources 0 to 2 fill the rest.
    ekglMeshArrays d;
    d.position = tk_xyzz;
    d.colours = FloatArray::OfTokens({tk_rgba});
    d.capacity = 4;
    ekglHandle h = Display().CreateVertexBuffer(d);
    ASSERT_NE(h.Get(), nullptr);
    auto* b = h.As<ekdxVertexBuffer>(kSlotVertex);
    ASSERT_TRUE(Display().SetVertexCount(h, 4));
    float pos[6][4];
    // Each value names its origin: point 2, component 2 is 22, so a copy from the wrong place
    // shows in the number.
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k) pos[i][k] = float(10 * i + k);
    const float colours[2][4] = {{1, 0, 0, 1}, {0, 0.5f, 1, 0.25f}};
    const uint32_t which[6] = {1, 0, 0, 1, 1, 0};
    struct Case {
        int first;
        bool indexed;
    };
    for (const Case c : {Case{-1, false}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.first);
        // The source has four floats per point while the vertex holds three, so the copy has to
        // step by the source's stride and leave the fourth float out.
        Display().WriteComponent(h, tk_pprt, 0, c.first, ekglSourceArray{&pos[0][0], c.indexed ? which : nullptr, 6, 4, 4});
        Display().WriteComponent(h, tk_rgba, 0, c.first, ekglSourceArray{&colours[0][0], which, 6, 4, 4});
        void* data = nullptr;
        ASSERT_EQ(b->vb->Lock(DDLOCK_WAIT, &data, nullptr), D3D_OK);
        for (int e = 0; e < 4; ++e) {
            const int k = e - c.first;
            if (k < 0) continue;  // left as the case before wrote it
            const auto* v = static_cast<const uint8_t*>(data) + e * b->layout.stride;
            float xyz[3];
            std::memcpy(xyz, v, 12);
            const int at = c.indexed ? int(which[k]) : k;
            EXPECT_EQ(xyz[0], pos[at][0]);
            EXPECT_EQ(xyz[2], pos[at][2]);
            DWORD colour;
            std::memcpy(&colour, v + b->layout.colourOffset, 4);
            // Colour 1 is (0, 0.5, 1, 0.25): alpha 63.75 is cut to 3F, red is 00, green 127.5
            // becomes 7F and blue FF. Colour 0 is opaque red.
            EXPECT_EQ(colour, which[k] ? 0x3F007FFFu : 0xFFFF0000u) << e;
        }
        b->vb->Unlock();
    }
}

// The first half sends indices too large for 16 bits; the second checks which Direct3D primitive
// each token becomes, with and without an index list.
TEST_F(VertexBuffers, DrawByPrimitiveAndIndexListsOfAnyLength) {
    ekglMeshArrays d;
    d.position = tk_xyzz;
    d.capacity = 70000;
    // 70002 is a multiple of three, so the list makes whole triangles. Its last two entries wrap
    // round to vertices 0 and 1, which keeps each index below the 70000 vertices.
    std::vector<uint32_t> idx(70002);
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint32_t(i % 70000);
    d.indices.Create(int(idx.size()));
    d.indices.CopyInto(idx.data(), int(idx.size()));
    ctx->vertexSlot = Display().CreateVertexBuffer(d);
    ASSERT_NE(ctx->vertexSlot.Get(), nullptr);
    Display().SetVertexCount(ctx->vertexSlot, 70000);
    ekglRenderState block;
    block.combine = tk_tmap;
    block.primitive = tk_tria;
    Rasterizer(block);
    device.ClearRecord();
    EXPECT_TRUE(ctx->Flush());
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].count, 70002u) << "every index reaches the device";
    // Direct3D 7 takes 16-bit indices, which end at 65535. Vertices up to 69999 need the wide
    // form, while the short lists further down must not use it.
    EXPECT_TRUE(device.draws[0].wide);

    struct Case {
        ekglToken prim;
        bool indexed;
        int draws;
        D3DPRIMITIVETYPE type;
    };
    // Rows with 0 draws are combinations that are not drawn: an indexed fan and tk_quad. The type
    // in those rows is a filler and is not compared.
    const Case cases[] = {{tk_trif, true, 0, D3DPT_TRIANGLEFAN},     {tk_tria, false, 1, D3DPT_TRIANGLELIST},
                          {tk_trif, false, 1, D3DPT_TRIANGLEFAN},    {tk_tril, false, 1, D3DPT_TRIANGLESTRIP},
                          {tk_line, false, 1, D3DPT_LINESTRIP},      {tk_poin, false, 1, D3DPT_POINTLIST},
                          {tk_quad, false, 0, D3DPT_POINTLIST},      {tk_tria, true, 1, D3DPT_TRIANGLELIST}};
    ekglMeshArrays plain;
    plain.position = tk_xyzz;
    plain.capacity = 5;
    for (const Case& c : cases) {
        // A fresh buffer without an index list of its own replaces the large one, so the indices
        // can only come from the context's draw list.
        ctx->vertexSlot = Display().CreateVertexBuffer(plain);
        Display().SetVertexCount(ctx->vertexSlot, 5);
        block.primitive = c.prim;
        Rasterizer(block);
        aSharedArray<uint32_t> list;
        if (c.indexed) {
            const uint32_t three[3] = {0, 1, 2};
            list.Create(3);
            list.CopyInto(three, 3);
            ctx->SetDrawList(list);
        } else {
            // Removes the list set by an earlier indexed row; otherwise this row would draw its 3
            // indices instead of the buffer's 5 vertices.
            ctx->ClearLists();
        }
        device.ClearRecord();
        ctx->Flush();
        ASSERT_EQ(int(device.draws.size()), c.draws) << c.prim.At(0) << c.prim.At(1) << c.prim.At(2);
        if (c.draws) {
            EXPECT_EQ(device.draws[0].type, c.type);
            EXPECT_EQ(device.draws[0].count, c.indexed ? 3u : 5u);
            EXPECT_FALSE(device.draws[0].wide);
        }
    }
}

TEST(TextureSizeRule, PowersOfTwoWithinTheDeviceLimits) {
    struct Case {
        int setting, w, h, minSize, maxSize;
        int surfaceW, surfaceH, contentW, contentH;
    };
    // With setting 0 the surface is rounded up and the content keeps its size: 300 x 200 lies in
    // 512 x 256. With setting 2 both become the power of two below, 256 x 128. When 4096 is cut to
    // the limit of 2048, the other side is halved with it, from 64 to 32. A zero side gives no
    // surface, though the content size is kept.
    const Case cases[] = {
        {0, 1, 1, 8, 2048, 8, 8, 8, 8},          {0, 300, 200, 1, 2048, 512, 256, 300, 200},
        {2, 300, 200, 1, 2048, 256, 128, 256, 128}, {1, 300, 200, 1, 2048, 128, 64, 128, 64},
        {1, 16, 16, 1, 2048, 4, 4, 4, 4},        {1, 8, 8, 1, 2048, 8, 8, 8, 8},
        {2, 4096, 64, 1, 2048, 2048, 32, 2048, 32}, {2, 0, 10, 1, 2048, 0, 0, 0, 10},
    };
    for (const Case& c : cases) {
        // The rule works from the sizes and the limits alone, so a texture on the stack without
        // any device is enough.
        ekdxTexture t(c.setting, c.w, c.h);
        ekglCaps caps;
        caps.minTextureWidth = caps.minTextureHeight = c.minSize;
        caps.maxTextureWidth = caps.maxTextureHeight = c.maxSize;
        t.ApplySizeRule(caps);
        EXPECT_EQ(t.surfaceWidth, c.surfaceW) << c.w << "x" << c.h << " s" << c.setting;
        EXPECT_EQ(t.surfaceHeight, c.surfaceH) << c.w << "x" << c.h << " s" << c.setting;
        EXPECT_EQ(t.contentWidth, c.contentW) << c.w << "x" << c.h << " s" << c.setting;
        EXPECT_EQ(t.contentHeight, c.contentH) << c.w << "x" << c.h << " s" << c.setting;
    }
}

// The choice follows the search's own order of preference and not the order of the device's list.
// In the third row X8R8G8B8 is offered first, yet A1R5G5B5 is taken because it has alpha.
TEST_F(VertexBuffers, TextureFormatSearchSkipsFourFourFourFourAndTakesFiveSixFive) {
    using ddraw::PixelFormat;
    struct Case {
        const char* what;
        std::vector<PixelFormat> offered;
        PixelFormat chosen;
    };
    const Case cases[] = {
        {"4444 and 565 only: 565 without alpha", {PixelFormat::A4R4G4B4, PixelFormat::R5G6B5}, PixelFormat::R5G6B5},
        {"the platform's list: 8888 first", {PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::A1R5G5B5},
         PixelFormat::A8R8G8B8},
        {"no 32-bit alpha: 1555", {PixelFormat::X8R8G8B8, PixelFormat::R5G6B5, PixelFormat::A1R5G5B5},
         PixelFormat::A1R5G5B5},
    };
    // Borrowed without a reference of their own, so both pointers are set back to null at the end,
    // before the objects behind them go.
    gDirect3D.dd = dd;
    gDirect3D.device = &device;
    for (const Case& c : cases) {
        device.formats.clear();
        for (PixelFormat f : c.offered) device.formats.push_back(ddraw::format_info(f).ddpf);
        ekdxTexture* t = ekdxMakeTexture(ekglTextureDesc{2, 16, 16}, ekglCaps{});
        ASSERT_NE(t->surface, nullptr) << c.what;
        DDPIXELFORMAT got{};
        // DirectDraw expects the size field to be filled in before the structure is passed.
        got.dwSize = sizeof got;
        t->surface->GetPixelFormat(&got);
        EXPECT_EQ(ddraw::identify(got), c.chosen) << c.what;
        delete t;
    }
    device.formats.clear();
    // Failing to find a format still yields a texture object, one with a null surface, which the
    // caller has to check for and delete like any other.
    ekdxTexture* none = ekdxMakeTexture(ekglTextureDesc{2, 16, 16}, ekglCaps{});
    EXPECT_EQ(none->surface, nullptr) << "no format fits";
    delete none;
    gDirect3D.device = nullptr;
    gDirect3D.dd = nullptr;
}

// Follows one frame: BeginFrame leaves the scene closed, the first Draw opens it, the second
// reuses it, and EndFrame closes it. A second EndFrame finds no open scene and must not end one
// again.
TEST_F(RecordedContext, ScenesOpenAtTheFirstDrawAndCloseAtTheEndOfTheFrame) {
    ekglRenderState block;
    block.combine = tk_tmap;
    Rasterizer(block);
    EXPECT_TRUE(Display().BeginFrame(*ctx));
    EXPECT_TRUE(Display().Draw(*ctx));
    EXPECT_TRUE(Display().Draw(*ctx));
    EXPECT_EQ(device.scenes, 1) << "one scene a frame";
    Display().Present(*ctx);
    EXPECT_EQ(port->sceneOpen, 1) << "presenting alone never ends the scene";
    Display().EndFrame(*ctx);
    EXPECT_EQ(port->sceneOpen, 0);
    EXPECT_EQ(device.endScenes, 1);
    Display().EndFrame(*ctx);
    EXPECT_EQ(device.endScenes, 1) << "no scene: only presented";
    // A handle with a display and no resource empties the slot. Draw then has to refuse instead of
    // following a null rasterizer.
    ctx->stateSlot = ekglHandle(&Display());
    EXPECT_FALSE(Display().Draw(*ctx)) << "no rasterizer";
    // This drops the handle that held the port, so the port member must not be used after it.
    ctx->port = ekglHandle(&Display());
    EXPECT_FALSE(Display().BeginFrame(*ctx)) << "no port";
}

// Address mode 4 has no Direct3D counterpart of its own and is built from two states: the stage
// clamps, and the coordinate set wraps along u. Mode 2 on the other axis is plain wrapping.
TEST_F(RecordedContext, CylindricalAddressModeClampsAndWrapsItsCoordinateSet) {
    ekglRenderState block;
    block.combine = tk_tmap;
    block.primitive = tk_tria;
    block.stageCount = 2;
    block.stages[1].addressU = 4;
    block.stages[1].addressV = 2;
    aSharedArray<int32_t> sets;
    sets.Create(2);
    // Stage 1 reads coordinate set 3. The wrap state goes by set and not by stage, so it has to
    // appear in WRAP0 + 3.
    const int32_t s[2] = {0, 3};
    sets.CopyInto(s, 2);
    ctx->texCoordList = sets;
    port->texCoordGen[1] = D3DTSS_TCI_CAMERASPACENORMAL;
    Rasterizer(block)->Apply(*ctx, *port);
    EXPECT_EQ((device.tss[{1, D3DTSS_ADDRESSU}]), DWORD(D3DTADDRESS_CLAMP));
    EXPECT_EQ((device.tss[{1, D3DTSS_ADDRESSV}]), DWORD(D3DTADDRESS_WRAP));
    // The state packs two things: the set number in the low bits and the way coordinates are
    // generated in the high bits, here taken from the port.
    EXPECT_EQ((device.tss[{1, D3DTSS_TEXCOORDINDEX}]), 3u | D3DTSS_TCI_CAMERASPACENORMAL);
    EXPECT_EQ(device.rs[D3DRENDERSTATETYPE(D3DRENDERSTATE_WRAP0 + 3)], D3DWRAP_U);
    EXPECT_EQ(device.rs[D3DRENDERSTATE_WRAP0], 0u);
}

// ---- the real device on a window ------------------------------------------------------------

class WindowedDevice : public ::testing::Test {
protected:
    // Windows and refused formats are shared by the whole process, so both are reset before the
    // test builds its own.
    void SetUp() override {
        pt::ResetWindows();
        pt::ClearRefusedSurfaceFormats();
        ASSERT_TRUE(ekdxDisplay::Register());
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "render test";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, "render test", "render test", WS_CAPTION | WS_SYSMENU | WS_POPUP, 0, 0, 800,
                               600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
    }
    // Device objects are released while their window still exists. The settings changed by single
    // tests are then put back for the next one.
    void TearDown() override {
        Display().ReleaseDeviceObjects();
        pt::ClearRefusedSurfaceFormats();
        pt::CapturePresentedFrames(false);
        pt::ResetWindows();
        gDisplayFlags = 0;
    }
    HWND hwnd = nullptr;
};

// Create works through a series of attempts and records the number of the one that succeeded.
// Refusing both byte orders of a format makes the attempts that need it fail, which forces the
// fallback.
TEST_F(WindowedDevice, ContextFallbacksTakeTheFirstAttemptThatSucceeds) {
    struct Case {
        const char* what;
        bool fullScreen, stencil;
        std::vector<DWORD> refused;
        int attempt;
    };
    const Case cases[] = {
        {"as asked", false, true, {}, 1},
        {"no stencil format: 16-bit attempt without stencil", false, true, {D3DX_SF_Z24S8, D3DX_SF_S8Z24}, 3},
        {"full screen without 32-bit colour", true, false, {D3DX_SF_X8R8G8B8, D3DX_SF_A8R8G8B8}, 3},
    };
    for (const Case& c : cases) {
        // Refusals add up until cleared, so each row starts from none.
        pt::ClearRefusedSurfaceFormats();
        for (DWORD f : c.refused) pt::RefuseSurfaceFormat(f, true);
        EXPECT_TRUE(gDirect3D.Create(hwnd, c.fullScreen, 64, 48, true, c.stencil, 32, 0)) << c.what;
        EXPECT_EQ(gDirect3D.attempt, c.attempt) << c.what;
        EXPECT_NE(gDirect3D.device, nullptr);
        EXPECT_EQ(gDirect3D.vertexBufferMemory, 0u) << "transform-and-lighting device";
        EXPECT_NE(gDirect3D.depth16Format, 0u);
        EXPECT_NE(gDirect3D.depth32Format, 0u);
        gDirect3D.Release();
    }
    // Failure is reported as attempt 0, which also shows that the number from the last successful
    // row does not linger.
    EXPECT_FALSE(gDirect3D.Create(nullptr, false, 64, 48, true, false, 32, 0)) << "no window";
    EXPECT_EQ(gDirect3D.attempt, 0);
}

// Follows a vertex buffer and a texture through losing the device and getting it back. Select
// checks whether the recorded resource is still usable and makes a new one if not; the created
// flag tells the caller that the contents have to be filled in again.
TEST_F(WindowedDevice, ResourcesAreMadeAgainAfterADeviceReset) {
    gDisplayFlags = kDisplayWindowed;
    ASSERT_TRUE(gDirect3D.Create(hwnd, false, 64, 48, true, false, 32, 0));
    ekglHandle slot(&Display());
    ekglVertexBuffer record;
    bool created = false;
    {
        ekglSlotBinding b(&slot, kSlotVertex);
        EXPECT_TRUE(record.Select(b, &created));
        EXPECT_TRUE(created);
        // The record's own resource is still good, so it is bound again and nothing is made.
        EXPECT_FALSE(record.Select(b, &created));
    }
    ekglTextureDesc desc{2, 16, 16};
    const ekglHandle texture = Display().CreateTexture(desc);
    ASSERT_NE(texture.Get(), nullptr);
    ASSERT_NE(texture.As<ekdxTexture>(kSlotTexture)->surface, nullptr);
    uint8_t changed = 0;
    EXPECT_TRUE(Display().CanReuseTexture(texture, desc, changed));

    pt::LoseSurfaces();
    EXPECT_FALSE(Display().CanReuseTexture(texture, desc, changed)) << "a lost surface is made again";

    Display().ReleaseDeviceObjects();  // the render context's destruction does this
    ekglResource* before = record.handle.Get();
    {
        ekglSlotBinding b(&slot, kSlotVertex);
        // created is true although no buffer could be made, so the flag alone does not mean that
        // there is one. The handle has to be looked at too.
        EXPECT_TRUE(record.Select(b, &created)) << "the released buffer fails the check";
        EXPECT_EQ(record.handle.Get(), nullptr) << "no device: no buffer";
        EXPECT_EQ(slot.Get(), nullptr);
    }
    EXPECT_NE(before, nullptr);
    ASSERT_TRUE(gDirect3D.Create(hwnd, false, 64, 48, true, false, 32, 0));
    {
        ekglSlotBinding b(&slot, kSlotVertex);
        EXPECT_TRUE(record.Select(b, &created));
        EXPECT_TRUE(created);
        // With a device again, the same record recovers by itself through another Select.
        EXPECT_NE(record.handle.As<ekdxVertexBuffer>(kSlotVertex)->vb, nullptr);
    }
    // A changed texture description that keeps the size is reused; one that grows is not.
    const ekglHandle t2 = Display().CreateTexture(desc);
    // The flag goes both ways: 1 on entry says that the description was changed, and it is cleared
    // when the existing texture can serve the new description.
    changed = 1;
    EXPECT_TRUE(Display().CanReuseTexture(t2, desc, changed));
    EXPECT_EQ(changed, 0);
    changed = 1;
    ekglTextureDesc grown{2, 64, 64};
    EXPECT_FALSE(Display().CanReuseTexture(t2, grown, changed));
    // A texture of size zero is still a resource, and the same empty description can reuse it, so
    // it is not made again each time.
    const ekglHandle empty = Display().CreateTexture(ekglTextureDesc{2, 0, 0});
    ASSERT_NE(empty.Get(), nullptr);
    changed = 1;
    EXPECT_TRUE(Display().CanReuseTexture(empty, ekglTextureDesc{2, 0, 0}, changed));
    EXPECT_EQ(Display().GetName().Text(), std::string("DirectX 7.0 onscreen"));
    const ekglCaps caps = Display().GetCaps();
    EXPECT_EQ(caps.second, 0);
}

// Counts the device callbacks, so the test can tell that each ran exactly once over the life of
// the render context.
struct FrameApp : CEkglApplication {
    void InitDeviceObjects(CeKGLDevice*) override { ++inits; }
    void DeleteDeviceObjects(CeKGLDevice*) override { ++deletes; }
    int inits = 0, deletes = 0;
};

// Takes the whole path from application to pixels: window, shared presets, render context, one
// frame, then teardown in the opposite direction.
TEST_F(WindowedDevice, TheGameFrameIsDrawnAndPresentedIntoTheWindow) {
    FrameApp app;
    app.port.width = 800;
    app.port.height = 600;
    app.port.depth.format = tk_dept;
    app.port.backgroundColour = 1;
    // The same class name that the fixture registered, so a window of this class can be created.
    app.className = "render test";
    gDisplayFlags = kDisplayWindowed;
    // The engine keeps a pointer to this local object, so it is set to null again before the test
    // returns.
    EngineSetApplication(&app);
    ASSERT_NE(ekdxDisplay::CreateGameWindow(), nullptr);
    ConfigureSharedPresets();
    ASSERT_TRUE(CreateRenderContext(&app));
    CeKGLDevice* ctx = gRenderContext;
    EXPECT_EQ(app.inits, 1);
    EXPECT_EQ(app.port.width, 800);
    auto* port = ctx->port.As<ekdxPrimaryPort>(kSlotPort);
    ASSERT_NE(port, nullptr);
    ASSERT_NE(port->renderTarget, nullptr);
    EXPECT_NE(port->backgroundColour, nullptr);

    // Capturing has to be on before the frame ends, because EndFrame is what presents it.
    pt::CapturePresentedFrames(true);
    ASSERT_TRUE(ctx->driver->BeginFrame(*ctx));
    {
        ekglSlotBinding view = ctx->BindViewSlot();
        ekglSlotBinding state = ctx->BindStateSlot();
        gSharedViewPreset.Select(view, nullptr);
        gGeneralStatePreset.Select(state, nullptr);
        ctx->driver->RestoreBackground(*ctx);  // the stored colour starts black
        // The first four numbers are the rectangle as fractions of the screen, from x = 0.5 to the
        // right edge, and the next four its colour, opaque blue.
        DrawScreenRect(ctx, 0.5f, 0, 1, 1, 0, 0, 1, 1, 0);
        EXPECT_EQ(port->sceneOpen, 1);
        HDC dc = nullptr;
        ctx->driver->GetDeviceContext(*ctx, &dc);
        EXPECT_NE(dc, nullptr);
        EXPECT_EQ(port->sceneOpen, 0) << "the device context ends the scene";
        // The device context is handed back before the frame ends, since a DirectDraw surface
        // stays locked while one is out. The call also clears the caller's handle.
        ctx->driver->ReleaseDeviceContext(*ctx, &dc);
        EXPECT_EQ(dc, nullptr);
        ctx->driver->EndFrame(*ctx);
    }
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(pt::PresentedFrame(&pixels, &w, &h));
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);
    // A pixel is found at y * width + x, so both samples lie in row 100, at x = 100 and x = 600 on
    // either side of the edge at 400. The mask leaves out the top byte, which carries no colour.
    EXPECT_EQ(pixels[100 * 800 + 100] & 0xFFFFFF, 0x000000u) << "left half: the background";
    EXPECT_EQ(pixels[100 * 800 + 600] & 0xFFFFFF, 0x0000FFu) << "right half: the blue rectangle";

    // The context goes while the application is still set, so DeleteDeviceObjects can reach it.
    // The shared presets are released last, after the context whose slots they were bound to.
    DestroyRenderContext(&app);
    EXPECT_EQ(app.deletes, 1);
    EXPECT_EQ(gDirect3D.context, nullptr);
    EngineSetApplication(nullptr);
    ReleaseSharedPresets();
}

}  // namespace

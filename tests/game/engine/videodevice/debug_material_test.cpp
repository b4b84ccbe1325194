// Debug line drawing and materials.
#include <gtest/gtest.h>

#include <memory>

#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxViewState.h"
#include "game/engine/videodevice/ekglobDebug.h"
#include "game/engine/videodevice/ekglobMaterial.h"
#include "game/engine/videodevice/recording_device.h"
#include "platform/ddraw/d3dx.h"

namespace {

// The flags live in static objects and are cleared by hand before each call, so a 1 can only come
// from the call that follows. The first half needs the objects not yet set up when it starts; the
// second call finds them ready and leaves all three flags at 0.
TEST(DebugDrawing, InitStatesMarksItsObjectsOnlyTheFirstTime) {
    ekglobDebug::buffer.changed = ekglobDebug::linePreset.changed = ekglobDebug::depthLinePreset.changed = 0;
    ekglobDebug::InitStates();
    EXPECT_EQ(ekglobDebug::buffer.changed, 1);
    EXPECT_EQ(ekglobDebug::linePreset.changed, 1);
    EXPECT_EQ(ekglobDebug::depthLinePreset.changed, 1);
    ekglobDebug::buffer.changed = ekglobDebug::linePreset.changed = ekglobDebug::depthLinePreset.changed = 0;
    ekglobDebug::InitStates();
    EXPECT_EQ(ekglobDebug::buffer.changed, 0);
    EXPECT_EQ(ekglobDebug::linePreset.changed, 0);
    EXPECT_EQ(ekglobDebug::depthLinePreset.changed, 0);
    // The two line presets share a purpose and differ in depth compare, 0 against 3. The next test
    // sees that difference at the device as D3DCMP_ALWAYS and D3DCMP_LESS.
    EXPECT_EQ(ekglobDebug::linePreset.state.depthCompare, 0);
    EXPECT_EQ(ekglobDebug::depthLinePreset.state.depthCompare, 3);
    EXPECT_EQ(ekglobDebug::linePreset.state.primitive, tk_line);
}

TEST(DebugDrawing, ALineIsDrawnWithThePresetOfItsDepthTestAndTheSlotsComeBack) {
    ASSERT_TRUE(ekdxDisplay::Register());
    ekdxDisplay& display = ekdxDisplay::Instance();
    IDirectDraw7* dd = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr), DD_OK);
    // The recording device takes the draws, but Direct3D 7 makes vertex buffers from the
    // IDirect3D7 object, so the line buffer needs a real one here.
    ASSERT_EQ(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&gDirect3D.d3d)), S_OK);
    RecordingDevice device;
    {
        auto ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        auto* port = new ekdxPrimaryPort;
        port->record = new ekdxDeviceRecord;
        port->record->device = &device;
        // The port's record now holds the pointer as well, so it gets a reference of its own. The
        // device is a local declared outside the block and outlives the context that draws into
        // it.
        device.AddRef();
        port->record->desc = &device.caps;
        port->width = port->logicalWidth = 64;
        port->height = port->logicalHeight = 64;
        port->hasDepth = 1;
        ctx->port = ekglHandle(&display, port);
        port->ApplyContextViewport(ctx->viewport);
        ekglobDebug::InitStates();
        // Both pointers are taken before the loop and are only compared, so each pass checks that
        // DrawLine put back what was bound before any line was drawn.
        ekglResource* vertexBefore = ctx->vertexSlot.Get();
        ekglResource* stateBefore = ctx->stateSlot.Get();
        const float origin[4] = {0, 0, 0, 1};
        // Depth 0 must reach the device as ALWAYS and depth 1 as LESS. The record is cleared in
        // each pass, so one draw means one draw for that line.
        for (uint8_t depth : {uint8_t(0), uint8_t(1)}) {
            device.ClearRecord();
            ekglobDebug::DrawLine(ctx.get(), origin, origin, depth);
            ASSERT_EQ(device.draws.size(), 1u);
            EXPECT_EQ(device.draws[0].type, D3DPT_LINESTRIP);
            EXPECT_EQ(device.draws[0].count, 2u);
            EXPECT_EQ(device.rs[D3DRENDERSTATE_ZFUNC], depth ? DWORD(D3DCMP_LESS) : DWORD(D3DCMP_ALWAYS));
            EXPECT_EQ(ctx->vertexSlot.Get(), vertexBefore);
            EXPECT_EQ(ctx->stateSlot.Get(), stateBefore);
        }
        // The shared buffer still holds the two end points of the last line, even though both have
        // the same position.
        const ekglHandle& h = ekglobDebug::buffer.handle;
        EXPECT_EQ(display.GetVertexCount(h), 2);
    }
    // The debug objects go first, because their vertex buffer was made from the Direct3D object
    // released on the next line.
    ekglobDebug::Release();
    gDirect3D.d3d->Release();
    gDirect3D.d3d = nullptr;
    dd->Release();
}

// Value writes four groups of four floats: ambient, diffuse, specular with the power as its fourth
// float, and emissive. A group taken from a vertex colour has -99999 in its first float and the
// number of the colour in its second. With diffuseSource 0 and diffuse[3] 0.5 the diffuse group
// becomes -99999, 0, 0, 0.5, so the alpha survives the marking.
TEST(Materials, ValueMarksVertexColours) {
    struct Case {
        const char* what;
        ekglobMaterial m;
        float want[16];
    };
    ekglobMaterial fromVertex;
    fromVertex.diffuseSource = 0;
    fromVertex.diffuse[3] = 0.5f;
    ekglobMaterial lit;
    lit.specular[0] = 0.25f;
    lit.power = 8;
    lit.emissiveSource = 1;
    const Case cases[] = {
        {"defaults", ekglobMaterial(), {1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"diffuse from vertex colour 0", fromVertex, {1, 1, 1, 0, -99999.0f, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"specular, power and emissive 1", lit, {1, 1, 1, 0, 1, 1, 1, 1, 0.25f, 0, 0, 8, -99999.0f, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        float v[16];
        c.m.Value(v);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(v[i], c.want[i]) << c.what << " float " << i;
    }
}

// Apply writes into the view state bound to the slot, so the test reads the result from the view
// rather than from the material. The marker for a vertex colour is a large negative red, which the
// check accepts from -9999 downwards.
TEST(Materials, ApplyReachesTheViewStateAndVertexColoursAreSwitchedOn) {
    ASSERT_TRUE(ekdxDisplay::Register());
    ekglHandle slot = ekdxDisplay::Instance().CreateViewState(ekglViewDesc());
    auto* view = slot.As<ekdxViewState>(kSlotView);
    ASSERT_NE(view, nullptr);
    ekglobMaterial m;
    m.ambientSource = 1;
    {
        ekglSlotBinding b(&slot, kSlotView);
        m.Apply(b);
    }
    EXPECT_LE(view->cur.material.ambient.r, -9999);
    EXPECT_EQ(view->cur.materialSet, 1);

    ekglMatrix a;
    ekglMatrix::Identity(a);
    const ekglMatrix& same = a;
    // Assigning through a reference to the same object must leave the matrix whole. In the check,
    // i % 5 == 0 picks elements 0, 5, 10 and 15, the diagonal.
    a = same;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], i % 5 == 0 ? 1.0f : 0.0f);
}

}  // namespace

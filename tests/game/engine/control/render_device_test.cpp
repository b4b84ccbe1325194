// The drawing of the active locations on the software device, read back from its buffers: the
// depth of a background reaches the Z buffer through the device's measured depth tables.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/image/aImg.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxZBuffer.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/world_fixture.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/win/window.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

// One pixel of a surface as its raw value.
uint32_t PixelAt(IDirectDrawSurface7* s, int x, int y) {
    DDSURFACEDESC2 sd{};
    sd.dwSize = sizeof sd;
    if (FAILED(s->Lock(nullptr, &sd, DDLOCK_WAIT, nullptr))) return 0xDEADBEEF;
    const DDPIXELFORMAT& pf = sd.ddpfPixelFormat;
    const uint32_t bytes = (pf.dwFlags & DDPF_ZBUFFER ? pf.dwZBufferBitDepth : pf.dwRGBBitCount) / 8;
    const uint32_t v = ddraw::read_pixel(static_cast<uint8_t*>(sd.lpSurface) + y * sd.lPitch + x * bytes, bytes);
    s->Unlock(nullptr);
    return v;
}

// The world over a real software device with a window-sized port that keeps a background depth.
class DeviceDrawing : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_EQ(app->GetCollisionHandler()->AddCollisionSpace(5, ""), 1);
        ASSERT_TRUE(ekdxDisplay::Register());
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "location drawing";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, "location drawing", "location drawing", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                               nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        gDisplayFlags = kDisplayWindowed;
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        ASSERT_TRUE(gDirect3D.Create(hwnd, false, kWidth, kHeight, true, true, 32, 0));
        port = new ekdxPrimaryPort;
        port->record = gDirect3D.GetDeviceRecord();
        port->Device()->GetRenderTarget(&port->renderTarget);
        port->width = port->logicalWidth = kWidth;
        port->height = port->logicalHeight = kHeight;
        port->depthImage = new ekdxDepthImage(kWidth, kHeight);
        gDirect3D.CreateDepthSurface(&port->depthImage->surface, kWidth, kHeight);
        ASSERT_NE(port->depthImage->surface, nullptr);
        ctx->port = ekglHandle(&ekdxDisplay::Instance(), port);
        ctx->driver = &ekdxDisplay::Instance();
        ctx->Reset();
    }
    void TearDown() override {
        ctx.reset();
        ekdxDisplay::Instance().ReleaseDeviceObjects();
        gDirect3D.Release();
        if (hwnd) DestroyWindow(hwnd);
        gDisplayFlags = 0;
        WorldTest::TearDown();
    }
    aLocationHandler* L() { return app->GetLocationHandler(); }
    // An active location whose background is a picture of the design screen's size with one
    // depth value everywhere.
    aLocation* WithDepthBackground(int id, uint16_t depth) {
        WriteTga("DATA/Z5/IMAGE/hall.tga", 8, 8, 9, 9, 9);
        EXPECT_EQ(L()->AddLocation(id, 1, 0, 0, kWidth, kHeight, 1, 0), 1);
        L()->SetActive(id, 0);
        aLocation* l = L()->GetLocationPtr(id);
        EXPECT_EQ(l->SetBgr(0, "hall", 0), 1);
        l->GetBgr()->imageType = 2;
        auto picture = std::make_unique<aImage>();
        EXPECT_TRUE(picture->Create(32, 1, kWidth, kHeight, 16));
        picture->zNear = 1.0f, picture->zFar = 400.0f;
        background = picture.get();
        SetDepth(depth);
        EXPECT_EQ(l->GetBgr()->AdoptImage(std::move(picture)), 1);
        return l;
    }
    void SetDepth(uint16_t depth) {
        for (int y = 0; y < background->height; ++y)
            for (int x = 0; x < background->width; ++x)
                std::memcpy(background->zBuffer + y * background->zRowSize + 2 * x, &depth, 2);
    }
    uint32_t DepthAt(int x, int y) {
        DDSCAPS2 caps{DDSCAPS_ZBUFFER, 0, 0, 0};
        IDirectDrawSurface7* z = nullptr;
        if (FAILED(port->renderTarget->GetAttachedSurface(&caps, &z)) || !z) return 0xDEADBEEF;
        const uint32_t v = PixelAt(z, x, y);
        z->Release();
        return v;
    }
    const ekdxZBufferConvert& Table() { return port->depthImage->layers.at(0); }

    HWND hwnd = nullptr;
    std::unique_ptr<CeKGLDevice> ctx;
    ekdxPrimaryPort* port = nullptr;
    aImage* background = nullptr;
};

TEST_F(DeviceDrawing, ABackgroundsDepthReachesTheZBufferThroughTablesMeasuredWhenTheDepthDataChanges) {
    aLocation* l = WithDepthBackground(100, 20000);
    ASSERT_NE(l, nullptr);
    l->scene.heightAngle = 60.0f, l->scene.aspect = 1.333f, l->scene.nearClip = 1.0f, l->scene.farClip = 400.0f;
    l->entered = 1;
    ASSERT_EQ(L()->Render(ctx.get(), 1), 1);
    ASSERT_EQ(port->depthImage->layersPresent, 1) << "the drawing has the device measure its depth tables";
    EXPECT_FLOAT_EQ(Table().nearZ, 1.0f) << "the background's depth range";
    EXPECT_FLOAT_EQ(Table().farZ, 400.0f);
    ASSERT_FALSE(Table().table.empty());
    const uint32_t first = Table().Entry(20000);
    EXPECT_NE(first, 0u);
    for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}}) EXPECT_EQ(DepthAt(x, y), first) << x << "," << y;

    // Nothing changed: the tables stand and the stored depth is not converted again.
    SetDepth(50000);
    L()->Render(ctx.get(), 1);
    EXPECT_EQ(DepthAt(400, 300), first) << "the background layer is not redrawn";

    // Entering again remakes the depth data: new tables, the background converted anew.
    l->scene.farClip = 200.0f;
    l->entered = 1;
    L()->Render(ctx.get(), 1);
    ASSERT_FALSE(Table().table.empty());
    EXPECT_EQ(DepthAt(400, 300), Table().Entry(50000));
    EXPECT_NE(DepthAt(400, 300), first);
}

}  // namespace

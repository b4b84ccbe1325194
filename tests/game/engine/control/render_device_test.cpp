// The drawing of the active locations on the software device, read back from its buffers: the
// depth of a background reaches the Z buffer through the device's measured depth tables.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "engine3d/dynamics/collisionspace.h"
#include "game/engine/3d/Containers.h"
#include "game/engine/control/aCollisionHandler.h"
#include "game/engine/control/aLocationHandler.h"
#include "game/engine/base/aErr.h"
#include "game/engine/image/aImg.h"
#include "game/engine/proj/ekglEngine.h"
#include "game/engine/videodevice/ekdxDirect3D.h"
#include "game/engine/videodevice/ekdxDisplay.h"
#include "game/engine/videodevice/ekdxPrimaryPort.h"
#include "game/engine/videodevice/ekdxZBuffer.h"
#include "game/engine/videodevice/ekglDevice.h"
#include "game/engine/videodevice/ekglRenderState.h"
#include "game/engine/visualObject/aVisualObjectImage.h"
#include "game/engine/visualObject/world_fixture.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/testing.h"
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
        hwnd = platform::testing::MakePlainWindow("location drawing", "location drawing", WS_POPUP, kWidth, kHeight, false);
        ASSERT_NE(hwnd, nullptr);
        gDisplayFlags = kDisplayWindowed;
        ctx = std::make_unique<CeKGLDevice>(ekglPrimaryPortDesc());
        ASSERT_TRUE(gDirect3D.Create(hwnd, false, kWidth, kHeight, true, true, 32, 0));
        port = new ekdxPrimaryPort;
        port->record = gDirect3D.GetDeviceRecord();
        port->Device()->GetRenderTarget(&port->renderTarget);
        port->width = port->logicalWidth = kWidth;
        port->height = port->logicalHeight = kHeight;
        port->hasDepth = port->hasStencil = 1;  // as the game's port asks
        port->depthImage = new ekdxDepthImage(kWidth, kHeight);
        gDirect3D.CreateDepthSurface(&port->depthImage->surface, kWidth, kHeight);
        ASSERT_NE(port->depthImage->surface, nullptr);
        ctx->port = ekglHandle(&ekdxDisplay::Instance(), port);
        ctx->driver = &ekdxDisplay::Instance();
        ctx->Reset();
        stencilCaps = gDirect3D.desc.dwStencilCaps;
    }
    void TearDown() override {
        for (int k = 0; k < 4; ++k) Container::Get(k).Clear();
        pCollisionDirector->SetCurrentSpace(0);
        gReflectionRebuild = 1;
        gDirect3D.desc.dwStencilCaps = stencilCaps;
        aLocation::ReleaseEffectBuffers();
        ReleaseSharedPresets();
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
        std::memset(picture->pixels, 0x80, size_t(picture->rowSize) * size_t(picture->height));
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
    // The stencil bits (or, with depth set, the depth bits) of the Z buffer at a pixel.
    uint32_t ZBitsAt(int x, int y, bool depth = false) {
        DDSCAPS2 caps{DDSCAPS_ZBUFFER, 0, 0, 0};
        IDirectDrawSurface7* z = nullptr;
        if (FAILED(port->renderTarget->GetAttachedSurface(&caps, &z)) || !z) return 0xDEADBEEF;
        DDPIXELFORMAT pf{};
        pf.dwSize = sizeof pf;
        z->GetPixelFormat(&pf);
        const uint32_t v = PixelAt(z, x, y), mask = depth ? pf.dwZBitMask : pf.dwStencilBitMask;
        z->Release();
        return mask ? (v & mask) >> std::countr_zero(mask) : 0xDEADBEEF;
    }
    uint32_t StencilAt(int x, int y) { return ZBitsAt(x, y); }
    // One frame as the game draws it: the shared presets in the view and state slots.
    void Frame() {
        ekglSlotBinding view = ctx->BindViewSlot();
        ekglSlotBinding state = ctx->BindStateSlot();
        gSharedViewPreset.Select(view, nullptr);
        gGeneralStatePreset.Select(state, nullptr);
        L()->Render(ctx.get(), 1);
    }

    HWND hwnd = nullptr;
    std::unique_ptr<CeKGLDevice> ctx;
    ekdxPrimaryPort* port = nullptr;
    aImage* background = nullptr;
    DWORD stencilCaps = 0;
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

TEST_F(DeviceDrawing, MirrorSurfacesKeepThePicturesColoursAndWithAStencilOpenTheirDepthForReflections) {
    ConfigureSharedPresets();
    aLocation* l = WithDepthBackground(100, 65000);  // the background far behind the floor
    ASSERT_NE(l, nullptr);
    const float eye[4] = {0, 50, -150, 0}, at[4] = {0, 0, 0, 0}, up[4] = {0, 1, 0, 0};
    ASSERT_TRUE(l->scene.SetCamera(eye, at, up));
    ASSERT_NE(l->collisionSpace, nullptr);
    pCollisionDirector->SetCurrentSpace(5);
    // A square mirror floor around the point the camera looks at, facing up.
    const float a[3] = {-60, 0, -60}, b[3] = {-60, 0, 60}, c[3] = {60, 0, -60}, d[3] = {60, 0, 60};
    struct Case {
        const char* what;
        DWORD stencilCaps;
        uint32_t stencil;  // on the floor
        bool opened;       // the floor's depth at the far plane
    } cases[] = {{"with a stencil", stencilCaps, 1, true}, {"without", 0, 0, false}};
    for (const Case& k : cases) {
        gDirect3D.desc.dwStencilCaps = k.stencilCaps;
        Container::Get(0).Clear();
        Container::Get(0).AddTriangle(a, b, c);
        Container::Get(0).AddTriangle(c, b, d);
        gReflectionRebuild = 0;  // the containers stand as they are
        Frame();
        ASSERT_EQ(Container::Get(0).RecordCount(), 2) << k.what;
        const uint32_t sky = ZBitsAt(400, 5, true), floor = ZBitsAt(400, 300, true);
        EXPECT_EQ(PixelAt(port->renderTarget, 400, 300) & 0xFFFFFF, 0x808080u) << k.what << ": the picture shows";
        EXPECT_EQ(StencilAt(400, 300), k.stencil) << k.what << ": where the camera looks";
        EXPECT_EQ(StencilAt(400, 5), 0u) << k.what << ": above the horizon";
        if (k.opened)
            EXPECT_GT(floor, sky) << k.what << ": behind everything";
        else
            EXPECT_LT(floor, sky) << k.what << ": the floor's own depth, in front of the background";
    }
}

TEST_F(DeviceDrawing, ImagesOfTheLocationsListLandWhereTheirDesignPositionPlacesThem) {
    ConfigureSharedPresets();
    aLocation* l = WithDepthBackground(100, 65000);
    ASSERT_NE(l, nullptr);
    WriteTga("DATA/Z5/IMAGE/spot.tga", 50, 40, 255, 0, 0);
    aZoneHandler* zones = app->GetZoneHandler();
    struct Case {
        int x, y, layer;  // layer 0 draws in the first pass, others in the last
    } cases[] = {{100, 100, 0}, {600, 420, 5}};
    std::vector<std::unique_ptr<aVisualObjectImage>> images;
    struct Unlist {  // the list lets go of the images before they go
        aLocation* l;
        ~Unlist() {
            while (l->PlainList().GetTop()) l->PlainList().RemoveAt(0, 0);
        }
    } unlist{l};
    for (const Case& c : cases) {
        auto image = std::make_unique<aVisualObjectImage>();
        ASSERT_EQ(image->Init(0, "spot", 5, zones->GetZoneExtra(5), zones->IsZoneArt(5), 0, c.layer), 1);
        image->imageType = 2;
        image->fixedSize = 0;
        image->x = c.x, image->y = c.y;
        l->AddVisual(image.get(), c.layer);
        images.push_back(std::move(image));
    }
    Frame();
    const auto red = [&](int x, int y) { return (PixelAt(port->renderTarget, x, y) & 0xFFFFFF) == 0xFF0000; };
    for (const Case& c : cases) {
        EXPECT_TRUE(red(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_TRUE(red(c.x + 49, c.y + 39)) << c.x << "," << c.y;
        EXPECT_FALSE(red(c.x - 1, c.y + 20)) << c.x << "," << c.y;
        EXPECT_FALSE(red(c.x + 50, c.y + 20)) << c.x << "," << c.y;
        EXPECT_FALSE(red(c.x + 20, c.y - 1)) << c.x << "," << c.y;
        EXPECT_FALSE(red(c.x + 20, c.y + 40)) << c.x << "," << c.y;
    }
}

}  // namespace

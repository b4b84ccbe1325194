/*
 * Brings up a 64 by 48 Direct3D 7 device on a real window through ekdxDirect3D::Create, then
 * checks that the engine's TDxDevice holds the same device, Direct3D object, render target and
 * device GUID.
 */
#include <gtest/gtest.h>

#include "engine3d/win/dxdevice.h"
#include "game/engine/3d/character/M3dMover.h"
#include "game/engine/videodevice/ekdxDirect3D.h"
#include "platform/ddraw/d3dx.h"
#include "platform/testing.h"
#include "platform/win/window.h"

namespace {

LRESULT Proc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProcA(hwnd, msg, w, l); }

TEST(CharacterDevice, TheGamesContextIsHandedToTheEngine) {
    platform::testing::ResetWindows();
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "character device test";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hwnd = CreateWindowExA(0, "character device test", "t", WS_CAPTION, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    D3DXInitialize();
    ekdxDirect3D d3d;
    ASSERT_TRUE(d3d.Create(hwnd, false, 64, 48, true, false, 32, 0));
    TDxDevice* engine = DxDevice();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->active, 1);
    EXPECT_EQ(engine->Device(), d3d.device) << "the engine draws with the game's device";
    EXPECT_EQ(engine->Direct3D(), d3d.d3d);
    EXPECT_EQ(engine->MainSurface()->ddSurface, d3d.renderTarget);
    ASSERT_NE(engine->DeviceGuid(), nullptr);
    D3DDEVICEDESC7 caps{};
    d3d.device->GetCaps(&caps);
    EXPECT_EQ(std::memcmp(engine->DeviceGuid(), &caps.deviceGUID, sizeof(GUID)), 0);
    // The engine got these pointers from d3d, so they are cleared before d3d.Release(). Otherwise
    // the object behind DxDevice() would still name a device and a surface that d3d has given up.
    engine->active = 0, engine->device = nullptr, engine->direct3D = nullptr;
    engine->MainSurface()->SetSurface(nullptr);
    d3d.Release();
    D3DXUninitialize();
    platform::testing::ResetWindows();
}

}  // namespace

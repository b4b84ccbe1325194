// The engine's device object: hand-over, viewport, clearing, render targets, screenshots.
#include <gtest/gtest.h>

#include "tests/engine3d/win/win_fixture.h"

namespace {

using enginetest::TempFolder;
using wintest::EngineDevice;

TEST(DxDevice, HandOverCopiesTheViewport) {
  // The device object is global, so each test relies on the one before having left no device in
  // it.
  EXPECT_EQ(pDevice->IsActive(), 0);
  EngineDevice device(640, 480);
  EXPECT_EQ(pDevice->IsActive(), 1);
  D3DVIEWPORT7 vp{0, 0, 640, 480, 0.0f, 1.0f};
  // This goes straight to the Direct3D device; the engine's own copy follows when UpdateViewport
  // reads it back.
  device.scene.dev->SetViewport(&vp);
  pDevice->UpdateViewport();
  const TViewport* v = pDevice->surface->viewport;
  EXPECT_EQ(v->width, 640);
  EXPECT_EQ(v->height, 480);
  // The aspect is height over width: 480 / 640 = 0.75.
  EXPECT_FLOAT_EQ(v->aspect, 0.75f);
  EXPECT_EQ(DxDevice()->viewportCopy.dwWidth, 640u);
  // BeginScene answers 1 for success, while EndScene returns a Direct3D result, where success is
  // 0.
  EXPECT_EQ(pDevice->BeginScene(), 1);
  EXPECT_EQ(pDevice->EndScene(), D3D_OK);
}

TEST(DxDevice, ClearMasksTheStencilBit) {
  EngineDevice device(8, 8);
  // Depth 0.25 and stencil 9 differ from what a full clear would leave, so it shows which buffers
  // were touched.
  device.scene.Clear(0xFF000000u, 0.25f, 9);
  // 7 asks for colour (1), depth (2) and stencil (4) together; the engine drops the 4.
  EXPECT_EQ(pDevice->Clear(7, 0xFF336699u), D3D_OK);
  EXPECT_EQ(device.scene.Rgb(3, 3), 0x336699u);
  EXPECT_DOUBLE_EQ(ddraw::unpack_depth(*d3dtest::Memory(device.scene.z).format, device.scene.RawZ(3, 3)), 1.0);
  EXPECT_EQ(device.scene.Stencil(3, 3), 9u);  // untouched
  // With depth alone requested, the white passed here must not reach the picture.
  EXPECT_EQ(pDevice->Clear(2, 0xFFFFFFFFu), D3D_OK);
  EXPECT_EQ(device.scene.Rgb(3, 3), 0x336699u);
}

TEST(DxDevice, WithoutHandOverNothingIsDrawn) {
  EXPECT_EQ(pDevice->BeginScene(), 0);
  EXPECT_NE(pDevice->Clear(1, 0), 0);
  pDevice->UpdateViewport();  // no device: nothing happens
}

TEST(DxDevice, RenderTargetsTakeTheDepthBufferAlong) {
  EngineDevice device(16, 16);
  TDxDeviceSurface* main = DxDevice()->MainSurface();
  EXPECT_EQ(main->SetRenderTarget(), 0);  // already the target
  EXPECT_EQ(DxDevice()->currentSurface, nullptr);

  TDxDeviceSurface other, empty, system;
  // Each refusal has its own code: 4 for a wrapper without a surface, 5 for one in system memory,
  // 2 for one the device rejects.
  EXPECT_EQ(empty.SetRenderTarget(), 4);
  EXPECT_EQ(empty.ReleaseSurface(), kDxNothing);
  IDirectDrawSurface7* sys = d3dtest::MakeSurface(device.scene.dd, 16, 16, ddraw::PixelFormat::X8R8G8B8,
                                                  DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY);
  system.SetSurface(sys);
  EXPECT_EQ(system.SetRenderTarget(), 5);

  // A surface the device cannot draw into: refused, and the depth buffer stays where it was.
  TDxDeviceSurface plain;
  IDirectDrawSurface7* offscreen = d3dtest::MakeSurface(device.scene.dd, 16, 16, ddraw::PixelFormat::X8R8G8B8,
                                                        DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY);
  plain.SetSurface(offscreen);
  EXPECT_EQ(plain.SetRenderTarget(), 2);
  EXPECT_EQ(DxDevice()->currentSurface, nullptr);
  DDSCAPS2 zcaps{DDSCAPS_ZBUFFER, 0, 0, 0};
  IDirectDrawSurface7* z = nullptr;
  ASSERT_EQ(device.scene.target->GetAttachedSurface(&zcaps, &z), DD_OK);
  // GetAttachedSurface adds a reference, so each successful query is paired with a Release; z is
  // used afterwards only for its address.
  z->Release();
  EXPECT_EQ(plain.ReleaseSurface(), 0);

  IDirectDrawSurface7* second = d3dtest::MakeSurface(device.scene.dd, 16, 16, ddraw::PixelFormat::X8R8G8B8,
                                                     DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY);
  other.SetSurface(second);
  other.viewport->Set(16, 16, 0.0f, 1.0f, 0, 0);
  EXPECT_EQ(other.SetRenderTarget(), 0);
  EXPECT_EQ(DxDevice()->currentSurface, &other);
  IDirectDrawSurface7* current = nullptr;
  device.scene.dev->GetRenderTarget(&current);
  EXPECT_EQ(current, second);
  current->Release();
  ASSERT_EQ(second->GetAttachedSurface(&zcaps, &z), DD_OK);
  // The very same depth surface has moved over, and the query on the old target below finds none.
  EXPECT_EQ(z, device.scene.z);
  z->Release();
  EXPECT_EQ(device.scene.target->GetAttachedSurface(&zcaps, &z), DDERR_NOTFOUND);
  // And back again.
  EXPECT_EQ(main->SetRenderTarget(), 0);
  // Switching back comes before other is released, so the device is not drawing into that surface
  // when it goes, and the depth buffer is home again.
  ASSERT_EQ(device.scene.target->GetAttachedSurface(&zcaps, &z), DD_OK);
  z->Release();
  EXPECT_EQ(other.ReleaseSurface(), 0);
  EXPECT_EQ(other.GetSurface(), nullptr);
  // The wrapper is emptied first, so it does not point at sys once the test gives up its
  // reference.
  system.SetSurface(nullptr);
  sys->Release();
}

TEST(DxDevice, ReleaseForgetsTheHostDevice) {
  {
    EngineDevice device(8, 8);
    // The engine lets go while the fixture is still alive, so the fixture's own teardown then
    // meets an engine that has already forgotten the device.
    pDevice->Release();
    EXPECT_EQ(D3DDevice(), nullptr);
    ASSERT_NE(pDevice->surface, nullptr);  // a fresh wrapper for the next hand-over
    EXPECT_EQ(pDevice->surface->GetSurface(), nullptr);
  }
  EngineDevice again(8, 8);
  EXPECT_EQ(pDevice->surface->GetSurface(), again.scene.target);
}

// Saves through the engine's relative, backslashed path and reads the file through the temporary
// folder's full path. The data folder must exist before the call.
std::string Screenshot(TempFolder& folder, const char* name) {
  EXPECT_EQ(pDevice->surface->SaveScreenshot((std::string("data\\") + name).c_str()), 0);
  return enginetest::ReadFile(folder.File(std::string("data/") + name));
}

TEST(DxDevice, ScreenshotIsATopDown32BitTga) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "data");
  EngineDevice device(800, 600);
  device.scene.Clear(0xFF000000u, 1.0f, 0);
  device.scene.Rect(0, 0, 1, 1, 0.5f, 0xFF102030u);      // top-left pixel
  device.scene.Rect(799, 599, 800, 600, 0.5f, 0xFFA0B0C0u);  // bottom-right pixel
  const std::string file = Screenshot(folder, "shot.tga");
  // An 18-byte header and 800 x 600 pixels of four bytes each.
  ASSERT_EQ(file.size(), 18u + 1920000u);
  // Type 2 is uncompressed true colour; 0x0320 is 800, 0x0258 is 600, low byte first; then 32 bits
  // a pixel, and 0x20 marks rows from the top.
  const std::string header("\0\0\2\0\0\0\0\0\0\0\0\0\x20\x03\x58\x02\x20\x20", 18);
  EXPECT_EQ(file.substr(0, 18), header);
  // Pixels are stored blue, green, red, so 0x102030 reads 30 20 10. The fourth byte is not
  // compared.
  EXPECT_EQ(file.substr(18, 3), std::string("\x30\x20\x10", 3));
  EXPECT_EQ(file.substr(file.size() - 4, 3), std::string("\xC0\xB0\xA0", 3));
}

TEST(DxDevice, ScreenshotOfA16BitSurfaceIsWidened) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "data");
  EngineDevice device(10, 4, IID_IDirect3DTnLHalDevice, ddraw::PixelFormat::R5G6B5);
  device.scene.Clear(0xFFFF0000u, 1.0f, 0);
  const std::string file = Screenshot(folder, "small.tga");
  ASSERT_EQ(file.size(), 18u + 10u * 4u * 4u);
  // Full red in five bits, 31, must widen to 0xFF and not stop at 0xF8; alpha is filled with 0xFF.
  EXPECT_EQ(file.substr(18, 4), std::string("\0\0\xFF\xFF", 4));
  EXPECT_EQ(file.substr(file.size() - 4, 4), std::string("\0\0\xFF\xFF", 4));
}

}  // namespace

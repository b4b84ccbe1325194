// A render target, Z buffer and 3D device in memory, and small helpers to draw and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/d3d/raster.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"

namespace d3dtest {

using ddraw::PixelFormat;

// A setting of the software device for one scope, put back as it was at its end.
template <typename T, T (*Get)(), void (*Set)(T)>
class Scoped {
 public:
  explicit Scoped(T value) : saved_(Get()) { Set(value); }
  ~Scoped() { Set(saved_); }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  T saved_;
};
// The number of drawing threads, and whether the loops of eight pixels run.
using Threads = Scoped<int, d3dsw::RasterThreads, d3dsw::SetRasterThreads>;
using Wide = Scoped<bool, d3dsw::WideRaster, d3dsw::SetWideRaster>;

inline IDirectDraw7* MakeDirectDraw() {
  void* p = nullptr;
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr), DD_OK);
  return static_cast<IDirectDraw7*>(p);
}

inline IDirectDrawSurface7* MakeSurface(IDirectDraw7* dd, int w, int h, PixelFormat f, DWORD caps, DWORD mips = 0) {
  DDSURFACEDESC2 d = ddraw::surface_desc(static_cast<DWORD>(w), static_cast<DWORD>(h), f, caps, mips);
  IDirectDrawSurface7* s = nullptr;
  EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DD_OK);
  return s;
}

inline ddraw::SurfaceMemory Memory(IDirectDrawSurface7* s) {
  ddraw::SurfaceMemory m;
  EXPECT_TRUE(ddraw::get_surface_memory(s, &m));
  return m;
}

// Fills a texture level with colours given as 0xAARRGGBB by f(x, y).
template <typename F>
void FillTexture(IDirectDrawSurface7* s, F&& f) {
  ddraw::SurfaceMemory m = Memory(s);
  for (uint32_t y = 0; y < m.height; ++y)
    for (uint32_t x = 0; x < m.width; ++x)
      ddraw::write_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes,
                         ddraw::pack_argb(*m.format, f(static_cast<int>(x), static_cast<int>(y))));
}

inline IDirectDrawSurface7* MipLevel(IDirectDrawSurface7* s, uint32_t level) { return ddraw::mip_level(s, level); }

// Pre-transformed vertex with diffuse, specular and two texture coordinate sets.
struct TL {
  float x, y, z, rhw;
  DWORD diffuse, specular;
  float u, v;
};
inline constexpr DWORD kTLFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

class Scene {
 public:
  Scene(int w, int h, PixelFormat color = PixelFormat::X8R8G8B8, PixelFormat depth = PixelFormat::Z24S8)
      : w_(w), h_(h) {
    dd = MakeDirectDraw();
    target = MakeSurface(dd, w, h, color, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY);
    if (depth != PixelFormat::Unknown) {
      z = MakeSurface(dd, w, h, depth, DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY);
      EXPECT_EQ(target->AddAttachedSurface(z), DD_OK);
    }
    EXPECT_EQ(Direct3DCreateForDirectDraw(dd, &d3d), S_OK);
    EXPECT_EQ(d3d->CreateDevice(IID_IDirect3DTnLHalDevice, target, &dev), D3D_OK);
    Clear(0xFF000000u, 1.0f, 0);
    dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    dev->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
    // Texture times diffuse for colour and alpha (a stage without texture gives the diffuse).
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  }
  ~Scene() {
    if (dev) dev->Release();
    if (d3d) d3d->Release();
    if (z) z->Release();
    if (target) target->Release();
    if (dd) dd->Release();
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Clear(DWORD color, float depth, DWORD stencil) {
    DWORD flags = D3DCLEAR_TARGET | (z ? D3DCLEAR_ZBUFFER : 0);
    if (z && ddraw::format_info(Memory(z).format->id).s.bits) flags |= D3DCLEAR_STENCIL;
    ASSERT_EQ(dev->Clear(0, nullptr, flags, color, depth, stencil), D3D_OK);
  }
  // Colour of a pixel as 0xAARRGGBB.
  uint32_t Pixel(int x, int y) const {
    ddraw::SurfaceMemory m = Memory(target);
    return ddraw::unpack_argb(*m.format, ddraw::read_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes));
  }
  uint32_t Rgb(int x, int y) const { return Pixel(x, y) & 0x00FFFFFFu; }
  uint32_t RawZ(int x, int y) const {
    ddraw::SurfaceMemory m = Memory(z);
    return ddraw::read_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes);
  }
  uint32_t Stencil(int x, int y) const { return ddraw::unpack_stencil(*Memory(z).format, RawZ(x, y)); }
  void SetRawZ(int x, int y, uint32_t v) {
    ddraw::SurfaceMemory m = Memory(z);
    ddraw::write_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes, v);
  }

  // An axis-aligned rectangle [x0, x1) x [y0, y1) of pre-transformed vertices.
  HRESULT Rect(float x0, float y0, float x1, float y1, float zv, DWORD diffuse, DWORD specular = 0,
               float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    TL q[4] = {{x0, y0, zv, 1, diffuse, specular, u0, v0},
               {x1, y0, zv, 1, diffuse, specular, u1, v0},
               {x0, y1, zv, 1, diffuse, specular, u0, v1},
               {x1, y1, zv, 1, diffuse, specular, u1, v1}};
    return dev->DrawPrimitive(D3DPT_TRIANGLESTRIP, kTLFvf, q, 4, D3DDP_WAIT);
  }

  int width() const { return w_; }
  int height() const { return h_; }

  IDirectDraw7* dd = nullptr;
  IDirectDrawSurface7* target = nullptr;
  IDirectDrawSurface7* z = nullptr;
  IDirect3D7* d3d = nullptr;
  IDirect3DDevice7* dev = nullptr;

 private:
  int w_, h_;
};

inline DWORD Bits(float f) {
  DWORD v;
  std::memcpy(&v, &f, 4);
  return v;
}

}  // namespace d3dtest

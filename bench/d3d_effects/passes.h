// Full-screen textured passes of the kind the effects draw on the software 3D device (a fog layer
// blended as premultiplied alpha over a depth-tested scene, a light map added to it), shared by
// the passes' benchmark and by the test that compares the one-pass and the chunked drawing: a
// target with a fixed background colour and depth, and a pass drawn as a grid of pre-transformed
// quads over it with the pass's texture, filter, address mode, blending and depth test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"
#include "bench/common/surfaces.h"

namespace effectpass {

enum class Blending { Opaque, Alpha, Add, Premultiplied };

struct Pass {
  Blending blending = Blending::Add;
  DWORD address = D3DTADDRESS_CLAMP;
  int tex_width = 16, tex_height = 16;
  bool linear = true;
  bool modulate = true;       // texture times diffuse, else the texture alone
  bool gouraud = true;        // diffuse varying over the grid, else one colour
  uint32_t flat_diffuse = 0xC0F0D0B0u;  // the one colour where not gouraud
  bool extreme_diffuse = false;  // where gouraud, each channel of each vertex 0 or 255 (steep slopes)
  DWORD zfunc = 0;            // 0: no depth test, else the test (without depth writes unless z_write)
  bool z_write = false;
  bool perspective = false;   // 1/w varying over the grid
  bool wrap_flags = false;    // cylindrical wrapping of both coordinates
  int columns = 4, rows = 4;  // vertices of the grid
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates at the grid's corners
  float margin = 0;           // the grid reaches this far beyond the target's sides
  float shear = 0;            // the grid's bottom row is moved this far right of its top row
  float twist = 0;            // v grows this much from the grid's left column to its right
  bool dark_half = false;     // the texture's right half black (as the unlit parts of a light map)
  bool lit_spots = false;     // the texture black but for one texel in 29 (small lights in the dark)
  bool flat_z = false;        // every vertex at depth 0.5, else a little beyond, by vertex
  float z_ramp = 0;           // else, when not 0: 0.5 on the left half, growing by this across the right
  bool tiles = false;         // each cell a quad of four vertices of its own at a 1/w of its own (as particles)
};

// A 32-bit hash, for repeatable contents.
inline uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

class PassScene {
 public:
  PassScene(int width, int height, ddraw::PixelFormat color = ddraw::PixelFormat::X8R8G8B8,
            ddraw::PixelFormat depth = ddraw::PixelFormat::Z24S8)
      : w_(width), h_(height) {
    void* p = nullptr;
    DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr);
    dd_ = static_cast<IDirectDraw7*>(p);
    target_ = bench::MakeSurface(dd_, width, height, color, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY);
    z_ = bench::MakeSurface(dd_, width, height, depth, DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY);
    target_->AddAttachedSurface(z_);
    Direct3DCreateForDirectDraw(dd_, &d3d_);
    d3d_->CreateDevice(IID_IDirect3DTnLHalDevice, target_, &dev_);
    // The background: a pattern of colours, and depths from 0.2 to 1 so that a depth test at 0.5
    // keeps some pixels and drops others (and stencil values of every kind beside them).
    ddraw::SurfaceMemory c, z;
    ddraw::get_surface_memory(target_, &c);
    ddraw::get_surface_memory(z_, &z);
    bg_color_.resize(static_cast<size_t>(c.pitch) * c.height);
    bg_depth_.resize(static_cast<size_t>(z.pitch) * z.height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint32_t h = Mix(static_cast<uint32_t>(y * width + x));
        const uint32_t argb = 0xFF000000u | ((x * 255 / width) << 16) | ((y * 255 / height) << 8) | (h & 0xFF);
        uint8_t* px = &bg_color_[static_cast<size_t>(y) * c.pitch + x * c.format->bytes];
        ddraw::write_pixel(px, c.format->bytes, ddraw::pack_argb(*c.format, argb));
        // The unused byte of X8R8G8B8 pixels holds anything (the device sets it where it draws).
        if (c.format->id == ddraw::PixelFormat::X8R8G8B8) px[3] = static_cast<uint8_t>(h >> 24);
        const float d = 0.2f + 0.8f * static_cast<float>((h >> 8) & 0xFF) / 255.0f;
        ddraw::write_pixel(&bg_depth_[static_cast<size_t>(y) * z.pitch + x * z.format->bytes], z.format->bytes,
                           ddraw::pack_depth(*z.format, d, h >> 24));
      }
  }
  ~PassScene() {
    if (texture_) texture_->Release();
    dev_->Release();
    d3d_->Release();
    z_->Release();
    target_->Release();
    dd_->Release();
  }
  PassScene(const PassScene&) = delete;
  PassScene& operator=(const PassScene&) = delete;

  // The background's depth becomes d everywhere.
  void FlatDepth(double d) {
    ddraw::SurfaceMemory z;
    ddraw::get_surface_memory(z_, &z);
    for (uint32_t y = 0; y < z.height; ++y)
      for (uint32_t x = 0; x < z.width; ++x)
        ddraw::write_pixel(&bg_depth_[static_cast<size_t>(y) * z.pitch + x * z.format->bytes], z.format->bytes,
                           ddraw::pack_depth(*z.format, d, static_cast<uint32_t>(x * 37 + y * 11) & 0xFF));
  }

  // Puts the background back.
  void Reset() {
    ddraw::SurfaceMemory c, z;
    ddraw::get_surface_memory(target_, &c);
    ddraw::get_surface_memory(z_, &z);
    std::memcpy(c.bits, bg_color_.data(), bg_color_.size());
    std::memcpy(z.bits, bg_depth_.data(), bg_depth_.size());
  }

  // Sets the pass's state and texture (made once per size). chunked: an alpha test that passes
  // everything, which takes the device's general per-pixel path (the same picture, drawn the
  // slower way).
  void Prepare(const Pass& pass, bool chunked) {
    IDirect3DDevice7* d = dev_;
    if (!texture_ || tex_w_ != pass.tex_width || tex_h_ != pass.tex_height || dark_half_ != pass.dark_half ||
        lit_spots_ != pass.lit_spots)
      MakeTexture(pass.tex_width, pass.tex_height, pass.dark_half, pass.lit_spots);
    d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, pass.zfunc != 0);
    d->SetRenderState(D3DRENDERSTATE_ZFUNC, pass.zfunc ? pass.zfunc : D3DCMP_ALWAYS);
    d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, pass.z_write);
    d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, chunked);
    d->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS);
    d->SetRenderState(D3DRENDERSTATE_SHADEMODE, pass.gouraud ? D3DSHADE_GOURAUD : D3DSHADE_FLAT);
    d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, pass.blending != Blending::Opaque);
    static constexpr DWORD kSrc[] = {D3DBLEND_ONE, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLEND_ONE};
    static constexpr DWORD kDst[] = {D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA};
    d->SetRenderState(D3DRENDERSTATE_SRCBLEND, kSrc[static_cast<int>(pass.blending)]);
    d->SetRenderState(D3DRENDERSTATE_DESTBLEND, kDst[static_cast<int>(pass.blending)]);
    d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(D3DRENDERSTATE_WRAP0), pass.wrap_flags ? D3DWRAP_U | D3DWRAP_V : 0);
    d->SetTexture(0, texture_);
    const DWORD op = pass.modulate ? D3DTOP_MODULATE : D3DTOP_SELECTARG1;
    d->SetTextureStageState(0, D3DTSS_COLOROP, op);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, op);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, pass.address);
    d->SetTextureStageState(0, D3DTSS_ADDRESSV, pass.address);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, pass.linear ? D3DTFN_LINEAR : D3DTFN_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, pass.linear ? D3DTFG_LINEAR : D3DTFG_POINT);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
    MakeGrid(pass);
  }

  // Draws the grid of the last Prepare().
  void Draw() {
    dev_->BeginScene();
    dev_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvf, grid_.data(), static_cast<DWORD>(grid_.size()),
                               indices_.data(), static_cast<DWORD>(indices_.size()), 0);
    dev_->EndScene();
  }

  // Other vertex colours, from seed (as an effect's colours change from frame to frame).
  void Tint(uint32_t seed) {
    for (size_t i = 0; i < grid_.size(); ++i) grid_[i].diffuse = Mix(static_cast<uint32_t>(i) ^ seed) | 0x20202020u;
  }

  // Draws the pass with this texture from now on (one reference is taken), while the passes'
  // sizes are its own.
  void UseTexture(IDirectDrawSurface7* t) {
    t->AddRef();
    if (texture_) texture_->Release();
    texture_ = t;
    ddraw::SurfaceMemory m;
    ddraw::read_surface_memory(t, &m);
    tex_w_ = static_cast<int>(m.width);
    tex_h_ = static_cast<int>(m.height);
  }

  IDirectDraw7* directdraw() const { return dd_; }
  IDirect3DDevice7* device() const { return dev_; }
  IDirectDrawSurface7* target() const { return target_; }
  IDirectDrawSurface7* depth() const { return z_; }
  IDirectDrawSurface7* texture() const { return texture_; }

  // The bytes of the colour and depth buffers, row after row.
  std::vector<uint8_t> RawColor() const { return bench::SurfaceBytes(target_); }
  std::vector<uint8_t> RawDepth() const { return bench::SurfaceBytes(z_); }

 private:
  struct Vertex {
    float x, y, z, rhw;
    DWORD diffuse;
    float u, v;
  };
  static constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

  void MakeGrid(const Pass& pass) {
    grid_.clear();
    indices_.clear();
    const int cols = pass.columns, rows = pass.rows;
    auto vertex = [&](int i, int j, float rhw) {
      const float a = static_cast<float>(i) / static_cast<float>(cols - 1), b = static_cast<float>(j) / static_cast<float>(rows - 1);
      const uint32_t h = Mix(static_cast<uint32_t>(j * cols + i) + 0x9E37u);
      Vertex v;
      // Positions off the pixel grid, so that coverage and attributes are not on round values.
      v.x = -pass.margin + a * (static_cast<float>(w_) + 2 * pass.margin) + (i > 0 && i < cols - 1 ? 0.37f : 0.0f) +
            b * pass.shear;
      v.y = -pass.margin + b * (static_cast<float>(h_) + 2 * pass.margin) + (j > 0 && j < rows - 1 ? -0.21f : 0.0f);
      v.z = pass.flat_z ? 0.5f
            : pass.z_ramp != 0 ? 0.5f + pass.z_ramp * std::max(0.0f, a - 0.5f)
                               : 0.5f + 0.001f * static_cast<float>(h & 15);
      v.rhw = rhw < 0 ? (pass.perspective ? 0.3f + 0.7f * static_cast<float>((h >> 4) & 255) / 255.0f : 1.0f) : rhw;
      v.diffuse = !pass.gouraud          ? pass.flat_diffuse
                  : pass.extreme_diffuse ? ((h >> 3) & 0x01010101u) * 0xFFu
                                         : (h | 0x20202020u);
      v.u = pass.u0 + a * (pass.u1 - pass.u0);
      v.v = pass.v0 + b * (pass.v1 - pass.v0) + a * pass.twist;
      return v;
    };
    if (pass.tiles) {
      // Corners 0 1 above 2 3, drawn as (0, 1, 2) and (2, 1, 3).
      for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < cols; ++i) {
          const float rhw = 0.3f + 0.7f * static_cast<float>(Mix(static_cast<uint32_t>(j * cols + i)) & 255) / 255.0f;
          const WORD k = static_cast<WORD>(grid_.size());
          for (int c = 0; c < 4; ++c) grid_.push_back(vertex(i + (c & 1), j + (c >> 1), rhw));
          for (int c : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<WORD>(k + c));
        }
      return;
    }
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) grid_.push_back(vertex(i, j, -1));
    for (int j = 0; j + 1 < rows; ++j)
      for (int i = 0; i + 1 < cols; ++i) {
        const WORD k = static_cast<WORD>(j * cols + i);
        const WORD c = static_cast<WORD>(cols);
        for (WORD x : {k, static_cast<WORD>(k + 1), static_cast<WORD>(k + c), static_cast<WORD>(k + 1),
                       static_cast<WORD>(k + c + 1), static_cast<WORD>(k + c)})
          indices_.push_back(x);
      }
  }

  // Texels of every colour and alpha, the colour channels at times above the alpha (as additive
  // light maps have them); with dark_half, black ones on the right half; with lit_spots, black
  // ones but for one in 29.
  void MakeTexture(int w, int h, bool dark_half, bool lit_spots) {
    if (texture_) texture_->Release();
    texture_ = bench::MakeSurface(dd_, w, h, ddraw::PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
    tex_w_ = w;
    tex_h_ = h;
    dark_half_ = dark_half;
    lit_spots_ = lit_spots;
    ddraw::SurfaceMemory m;
    ddraw::get_surface_memory(texture_, &m);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool black = (dark_half && 2 * x >= w) || (lit_spots && (y * w + x) % 29 != 0);
        const uint32_t v = black ? 0 : Mix(static_cast<uint32_t>(y * w + x) ^ 0x5A5A5A5Au);
        std::memcpy(m.bits + static_cast<size_t>(y) * m.pitch + 4 * x, &v, 4);
      }
  }


  int w_, h_;
  IDirectDraw7* dd_ = nullptr;
  IDirectDrawSurface7 *target_ = nullptr, *z_ = nullptr, *texture_ = nullptr;
  int tex_w_ = 0, tex_h_ = 0;
  bool dark_half_ = false, lit_spots_ = false;
  IDirect3D7* d3d_ = nullptr;
  IDirect3DDevice7* dev_ = nullptr;
  std::vector<uint8_t> bg_color_, bg_depth_;
  std::vector<Vertex> grid_;
  std::vector<WORD> indices_;
};

}  // namespace effectpass

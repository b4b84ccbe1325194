// The fixed benchmark scene of the 3D device, shared by the benchmark and by a test that writes it
// to an image: 800 x 600, X8R8G8B8 with Z24S8, a stored colour and depth background copied in
// each frame, 8 lit textured spheres of 2,500 triangles (20,000 triangles; 256 x 256 texture,
// bilinear, mip-mapped, Z-tested, back faces culled as meshes are), 500 alpha-blended textured
// quads and 200 lines.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"
#include "bench/common/surfaces.h"

namespace d3dbench {

// MakeScene computes all geometry, textures and backgrounds from fixed numbers, so every run
// describes the same picture. D3DScene uploads the sphere's vertices, the textures and the
// backgrounds once, then Frame redraws everything from them and from the SceneData it still refers
// to. Within a frame the order matters: the stored backgrounds replace the old colour and depth,
// the opaque spheres follow, then the blended quads that only test depth, then the lines. Pixels,
// RawColor and RawDepth read back what the last Frame left in the surfaces.
constexpr int kWidth = 800, kHeight = 600;
constexpr int kSpheres = 8, kSegments = 50, kRings = 25;
constexpr int kQuads = 500, kLines = 200;
constexpr int kTexSize = 256, kParticleSize = 32;

// The field order is a binary contract: the vertices are copied as raw bytes into a buffer
// declared as D3DFVF_XYZ, NORMAL, TEX1, which is eight floats or 32 bytes. Adding or moving a
// field means changing that declaration too.
struct MeshVertex {
  float x, y, z, nx, ny, nz, u, v;
};
// Laid out as D3DFVF_XYZ, DIFFUSE, TEX1 (24 bytes), the format Frame names when it draws quads and
// lines. color is 0xAARRGGBB.
struct ColorVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

// Sixteen floats for row vectors multiplied from the left, so a translation sits in elements 12 to
// 14. Frame copies it bytewise into a D3DMATRIX.
struct Matrix {
  float m[16];
};
inline Matrix Translation(float x, float y, float z) {
  return Matrix{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}};
}
// fov is the full vertical angle in radians. Depth comes out as q * (z - zn) / z, which is 0 at zn
// and 1 at zf. With zn 1 and zf 100, q is about 1.0101, so z = 8 gives about 0.884: most of the
// range is spent close to the camera.
inline Matrix Perspective(float fov, float aspect, float zn, float zf) {
  float c = 1.0f / std::tan(fov / 2), q = zf / (zf - zn);
  return Matrix{{c / aspect, 0, 0, 0, 0, c, 0, 0, 0, 0, q, 1, 0, 0, -q * zn, 0}};
}

struct SceneData {
  std::vector<MeshVertex> sphere;  // one sphere of radius 1
  std::vector<uint16_t> sphere_indices;
  // Places the eight copies of the one sphere; the quads and lines are already in world
  // coordinates.
  Matrix world[kSpheres];
  Matrix projection;
  std::vector<ColorVertex> quads;  // triangle list
  std::vector<ColorVertex> lines;  // line list
  std::vector<uint32_t> bg_color;  // 0xAARRGGBB
  std::vector<float> bg_depth;     // 0..1, as stored in the Z buffer
  std::vector<std::vector<uint32_t>> texture;   // mip levels, 0xAARRGGBB
  std::vector<std::vector<uint32_t>> particle;  // mip levels
};

// Halves the picture down to 1 x 1 by averaging 2 x 2 blocks, so 256 gives 9 levels and 32 gives
// 6. size must be a power of two and top must hold size * size pixels, because each level is
// indexed as exactly twice as wide as the next.
inline std::vector<std::vector<uint32_t>> MipChain(std::vector<uint32_t> top, int size) {
  std::vector<std::vector<uint32_t>> levels;
  levels.push_back(std::move(top));
  for (int s = size / 2; s >= 1; s /= 2) {
    // This reference points into levels and is valid only until the push_back at the end of the
    // pass, which may move the elements.
    const std::vector<uint32_t>& p = levels.back();
    std::vector<uint32_t> l(static_cast<size_t>(s) * s);
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        uint32_t out = 0;
        for (int k = 0; k < 4; ++k) {
          uint32_t sum = 0;
          // d counts through the block: d / 2 picks the row and d % 2 the column. Each channel is
          // summed on its own so that no carry reaches its neighbour.
          for (int d = 0; d < 4; ++d) sum += (p[(2 * y + d / 2) * (2 * s) + 2 * x + d % 2] >> (8 * k)) & 0xFF;
          // Adding 2 rounds to nearest: 230, 230, 60 and 60 sum to 580 and give 145. Four times
          // 255 still gives 255, so the result fits its byte.
          out |= ((sum + 2) / 4) << (8 * k);
        }
        l[static_cast<size_t>(y) * s + x] = out;
      }
    levels.push_back(std::move(l));
  }
  return levels;
}

inline SceneData MakeScene() {
  SceneData s;
  // A fixed seed gives the same quads and lines each time. The draws form one sequence, so an
  // extra or missing rnd() call changes everything generated after it.
  uint32_t seed = 12345;
  auto rnd = [&]() {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^24 are exact in a float and lie in 0 up to but not including 1.
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  // Both loops include their end, giving 26 * 51 = 1326 vertices. The last column repeats the
  // first one's positions because its texture coordinate is 4 instead of 0; sharing them would
  // squeeze the whole texture backwards into the last segment.
  for (int r = 0; r <= kRings; ++r)
    for (int g = 0; g <= kSegments; ++g) {
      float th = 3.14159265f * r / kRings, ph = 2 * 3.14159265f * g / kSegments;
      float nx = std::sin(th) * std::cos(ph), ny = std::cos(th), nz = std::sin(th) * std::sin(ph);
      // On a sphere of radius 1 around the origin the position is also the unit normal. The
      // texture repeats four times around and twice from pole to pole.
      s.sphere.push_back({nx, ny, nz, nx, ny, nz, 4.0f * g / kSegments, 2.0f * r / kRings});
    }
  for (int r = 0; r < kRings; ++r)
    for (int g = 0; g < kSegments; ++g) {
      // A row is kSegments + 1 = 51 vertices long: for r = 1, g = 0 the corners are 51, 52, 102
      // and 103. Indices are 16 bits, so a finer sphere must stay within 65,536 vertices.
      uint16_t a = static_cast<uint16_t>(r * (kSegments + 1) + g), b = static_cast<uint16_t>(a + 1);
      uint16_t c = static_cast<uint16_t>(a + kSegments + 1), d = static_cast<uint16_t>(c + 1);
      // Clockwise seen from outside: front faces under counter-clockwise culling.
      s.sphere_indices.insert(s.sphere_indices.end(), {a, b, c, b, d, c});
    }
  for (int i = 0; i < kSpheres; ++i) {
    // Two rows of four at x = -3.3, -1.1, 1.1 and 3.3, with depths cycling through 9, 10 and 11.
    float x = -3.3f + 2.2f * (i % 4), y = i < 4 ? 1.2f : -1.2f, z = 9.0f + (i % 3);
    s.world[i] = Translation(x, y, z);
  }
  s.projection = Perspective(3.14159265f / 3, 4.0f / 3.0f, 1.0f, 100.0f);
  const uint32_t tints[4] = {0xC0FF8040u, 0xA040C0FFu, 0x9080FF80u, 0xB0FFFF60u};
  for (int q = 0; q < kQuads; ++q) {
    float cx = -6.0f + 12.0f * rnd(), cy = -4.0f + 8.0f * rnd(), cz = 7.0f + 6.0f * rnd();
    float h = 0.15f;
    uint32_t c = tints[q & 3];
    ColorVertex v0{cx - h, cy + h, cz, c, 0, 0}, v1{cx + h, cy + h, cz, c, 1, 0};
    ColorVertex v2{cx - h, cy - h, cz, c, 0, 1}, v3{cx + h, cy - h, cz, c, 1, 1};
    // Six vertices a quad, as a plain triangle list without indices; 500 quads make 3,000
    // vertices.
    s.quads.insert(s.quads.end(), {v0, v1, v2, v1, v3, v2});
  }
  for (int l = 0; l < kLines; ++l) {
    float x = -6.0f + 12.0f * rnd(), y = -4.0f + 8.0f * rnd(), z = 6.0f + 8.0f * rnd();
    float a = 6.2831853f * rnd(), len = 1.2f;
    uint32_t c = 0xFF000000u | (static_cast<uint32_t>(rnd() * 0xFFFFFF) & 0xFFFFFF);
    s.lines.push_back({x, y, z, c, 0, 0});
    s.lines.push_back({x + len * std::cos(a), y + len * std::sin(a), z + 0.5f, c, 0, 0});
  }
  s.bg_color.resize(static_cast<size_t>(kWidth) * kHeight);
  s.bg_depth.resize(s.bg_color.size());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint32_t r = static_cast<uint32_t>(40 + 60 * y / kHeight), g = static_cast<uint32_t>(50 + 40 * x / kWidth);
      uint32_t b = ((x / 40 + y / 40) & 1) ? 110u : 90u;
      bool pillar = (x > 330 && x < 420) || y > 520;  // painted scenery in front of some spheres
      s.bg_color[static_cast<size_t>(y) * kWidth + x] = pillar ? 0xFF806040u : (0xFF000000u | (r << 16) | (g << 8) | b);
      // Depth 0.85 corresponds to z of about 6.3 under this projection. The spheres start at z = 8
      // and the quads at 7, so the scenery hides both, while a line that starts nearer, from z =
      // 6, can still cross it. Changing the projection's near or far plane moves this limit.
      s.bg_depth[static_cast<size_t>(y) * kWidth + x] = pillar ? 0.85f : 1.0f;
    }
  std::vector<uint32_t> tex(static_cast<size_t>(kTexSize) * kTexSize);
  for (int y = 0; y < kTexSize; ++y)
    for (int x = 0; x < kTexSize; ++x) {
      bool check = ((x / 32) ^ (y / 32)) & 1;
      // Green and blue are the texel's own coordinates, which fit a byte only while kTexSize is at
      // most 256.
      uint32_t r = check ? 230u : 60u, g = static_cast<uint32_t>(x), b = static_cast<uint32_t>(y);
      tex[static_cast<size_t>(y) * kTexSize + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  s.texture = MipChain(std::move(tex), kTexSize);
  std::vector<uint32_t> part(static_cast<size_t>(kParticleSize) * kParticleSize);
  for (int y = 0; y < kParticleSize; ++y)
    for (int x = 0; x < kParticleSize; ++x) {
      float dx = (x + 0.5f) / kParticleSize - 0.5f, dy = (y + 0.5f) / kParticleSize - 0.5f;
      // Opacity falls from the centre to 0 at the edge's midpoint. The corners would go negative,
      // and converting a negative float to unsigned is undefined, hence the clamp.
      float a = std::fmax(0.0f, 1.0f - 2.0f * std::sqrt(dx * dx + dy * dy));
      // The colour stays white even where alpha is 0, so the averaged mip levels don't darken at
      // the rim.
      part[static_cast<size_t>(y) * kParticleSize + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
    }
  s.particle = MipChain(std::move(part), kParticleSize);
  return s;
}

// The scene drawn through our DirectDraw and Direct3D layers.
class D3DScene {
 public:
  explicit D3DScene(const SceneData& s) : s_(s) {
    void* p = nullptr;
    DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr);
    dd_ = static_cast<IDirectDraw7*>(p);
    target_ = bench::MakeSurface(dd_, kWidth, kHeight, ddraw::PixelFormat::X8R8G8B8, DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY);
    z_ = bench::MakeSurface(dd_, kWidth, kHeight, ddraw::PixelFormat::Z24S8, DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY);
    // The depth buffer must be attached before CreateDevice, since the device finds it through its
    // render target.
    target_->AddAttachedSurface(z_);
    // The backgrounds have the size and format of the surfaces they are copied to, so Frame's
    // blits need no conversion.
    bg_color_ = bench::MakeSurface(dd_, kWidth, kHeight, ddraw::PixelFormat::X8R8G8B8, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    bg_depth_ = bench::MakeSurface(dd_, kWidth, kHeight, ddraw::PixelFormat::Z24S8, DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY);
    ddraw::SurfaceMemory m;
    ddraw::get_surface_memory(bg_color_, &m);
    // Rows are copied one at a time because the surface's pitch may exceed width * 4.
    for (int y = 0; y < kHeight; ++y) std::memcpy(m.bits + y * m.pitch, &s.bg_color[static_cast<size_t>(y) * kWidth], kWidth * 4);
    ddraw::get_surface_memory(bg_depth_, &m);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        // Packing to the Z buffer's own format is done once here, leaving Frame a plain copy.
        uint32_t v = ddraw::pack_depth(*m.format, s.bg_depth[static_cast<size_t>(y) * kWidth + x], 0);
        std::memcpy(m.bits + y * m.pitch + 4 * x, &v, 4);
      }
    texture_ = Texture(s.texture, kTexSize);
    particle_ = Texture(s.particle, kParticleSize);
    Direct3DCreateForDirectDraw(dd_, &d3d_);
    d3d_->CreateDevice(IID_IDirect3DTnLHalDevice, target_, &dev_);
    D3DVERTEXBUFFERDESC desc{sizeof desc, 0, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, static_cast<DWORD>(s.sphere.size())};
    d3d_->CreateVertexBuffer(&desc, &vb_, 0);
    void* data = nullptr;
    vb_->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &data, nullptr);
    std::memcpy(data, s.sphere.data(), s.sphere.size() * sizeof(MeshVertex));
    vb_->Unlock();
  }
  // Lets go of the objects in the reverse of their dependence: vertex buffer and device first,
  // then the surfaces they used, and DirectDraw last.
  ~D3DScene() {
    vb_->Release();
    dev_->Release();
    d3d_->Release();
    for (IDirectDrawSurface7* x : {texture_, particle_, bg_color_, bg_depth_, z_, target_}) x->Release();
    dd_->Release();
  }
  // A copy would release the same interfaces a second time.
  D3DScene(const D3DScene&) = delete;
  D3DScene& operator=(const D3DScene&) = delete;

  // chunked: an alpha test that passes everything, which takes the device's general per-pixel
  // path instead of its one-pass spans (the same picture, drawn the slower way).
  void Frame(bool chunked = false) {
    RECT all{0, 0, kWidth, kHeight};
    // The two blits cover the whole target, so no clear is needed and nothing of the previous
    // frame survives.
    target_->BltFast(0, 0, bg_color_, &all, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT);
    z_->BltFast(0, 0, bg_depth_, &all, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT);
    IDirect3DDevice7* d = dev_;
    d->BeginScene();
    // Lit, textured, mip-mapped meshes.
    D3DMATRIX m;
    std::memcpy(&m, s_.projection.m, sizeof m);
    d->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &m);
    // These states are set again in every frame because the quads and lines below leave several of
    // them changed.
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
    d->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
    d->SetRenderState(D3DRENDERSTATE_AMBIENT, 0x00303030u);
    d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, chunked);
    d->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS);
    D3DMATERIAL7 mat{};
    mat.diffuse = {1, 1, 1, 1};
    mat.ambient = {1, 1, 1, 1};
    d->SetMaterial(&mat);
    D3DLIGHT7 sun{};
    sun.dltType = D3DLIGHT_DIRECTIONAL;
    sun.dcvDiffuse = {0.9f, 0.85f, 0.8f, 1};
    // This is the direction the light travels: right, down and away from the camera.
    sun.dvDirection = {0.4f, -0.6f, 0.7f};
    d->SetLight(0, &sun);
    d->LightEnable(0, TRUE);
    D3DLIGHT7 lamp{};
    lamp.dltType = D3DLIGHT_POINT;
    lamp.dcvDiffuse = {0.6f, 0.4f, 0.2f, 1};
    lamp.dvPosition = {0, 0, 6};
    lamp.dvRange = 50;
    // Brightness is divided by 0.5 + 0.05 * distance, so the lamp is at full strength 10 units
    // away and brighter when nearer.
    lamp.dvAttenuation0 = 0.5f;
    lamp.dvAttenuation1 = 0.05f;
    d->SetLight(1, &lamp);
    d->LightEnable(1, TRUE);
    d->SetTexture(0, texture_);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    // The quads reuse this stage set-up: their opacity is the particle's alpha times the tint's,
    // so a tint alpha of 0xC0 caps it at about 0.75.
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_POINT);
    for (int i = 0; i < kSpheres; ++i) {
      std::memcpy(&m, s_.world[i].m, sizeof m);
      d->SetTransform(D3DTRANSFORMSTATE_WORLD, &m);
      d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb_, 0, static_cast<DWORD>(s_.sphere.size()),
                                s_.sphere_indices.data(), static_cast<DWORD>(s_.sphere_indices.size()), 0);
    }
    // Alpha-blended particles.
    std::memcpy(&m, Translation(0, 0, 0).m, sizeof m);
    d->SetTransform(D3DTRANSFORMSTATE_WORLD, &m);
    d->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
    d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
    // Quads are still tested against the spheres and scenery, but they don't write depth, so they
    // blend over one another in list order, without sorting.
    d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetTexture(0, particle_);
    const DWORD fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    d->DrawPrimitive(D3DPT_TRIANGLELIST, fvf, s_.quads.data(), static_cast<DWORD>(s_.quads.size()), 0);
    // Lines.
    d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
    d->SetTexture(0, nullptr);
    // Lines take only their vertex colour; with the texture unset, the modulate operation must not
    // stay in force.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    d->DrawPrimitive(D3DPT_LINELIST, fvf, s_.lines.data(), static_cast<DWORD>(s_.lines.size()), 0);
    d->EndScene();
  }

  // The bytes of the colour and depth buffers, row after row.
  std::vector<uint8_t> RawColor() const { return bench::SurfaceBytes(target_); }
  std::vector<uint8_t> RawDepth() const { return bench::SurfaceBytes(z_); }

  // The frame as 0x00RRGGBB pixels, row after row.
  std::vector<uint32_t> Pixels() const {
    ddraw::SurfaceMemory m;
    ddraw::get_surface_memory(target_, &m);
    std::vector<uint32_t> out(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        uint32_t v;
        std::memcpy(&v, m.bits + y * m.pitch + 4 * x, 4);
        out[static_cast<size_t>(y) * kWidth + x] = v & 0xFFFFFF;
      }
    return out;
  }

 private:
  // Fills every mip level from levels, whose entry l must hold as many pixels as level l of a size
  // x size chain. The returned surface belongs to the caller; here the destructor releases it.
  IDirectDrawSurface7* Texture(const std::vector<std::vector<uint32_t>>& levels, int size) {
    IDirectDrawSurface7* t = bench::MakeSurface(dd_, size, size, ddraw::PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE,
                                     static_cast<DWORD>(levels.size()));
    for (size_t l = 0; l < levels.size(); ++l) {
      ddraw::SurfaceMemory m;
      ddraw::get_surface_memory(ddraw::mip_level(t, static_cast<uint32_t>(l)), &m);
      // Source rows are packed tightly at the level's width, while destination rows are a pitch
      // apart.
      for (uint32_t y = 0; y < m.height; ++y) std::memcpy(m.bits + y * m.pitch, &levels[l][y * m.width], m.width * 4);
    }
    return t;
  }

  // Only a reference: Frame reads the matrices, indices, quads and lines through it, so the
  // SceneData must outlive this object and can't be a temporary.
  const SceneData& s_;
  IDirectDraw7* dd_ = nullptr;
  IDirectDrawSurface7 *target_ = nullptr, *z_ = nullptr, *bg_color_ = nullptr, *bg_depth_ = nullptr;
  IDirectDrawSurface7 *texture_ = nullptr, *particle_ = nullptr;
  IDirect3D7* d3d_ = nullptr;
  IDirect3DDevice7* dev_ = nullptr;
  IDirect3DVertexBuffer7* vb_ = nullptr;
};

}  // namespace d3dbench

// Frames drawn in bands of rows on several threads must be the same, byte for byte in colour and
// depth, as frames drawn on one thread.
#include <cstring>
#include <vector>

#include "bench/d3d/scene.h"
#include "platform/d3d/d3d_fixture.h"
#include "platform/d3d/raster.h"

namespace d3dtest {
namespace {

struct Frame {
  std::vector<uint8_t> color, depth;
};

Frame BenchmarkScene(int threads, bool chunked) {
  Threads t(threads);
  static const d3dbench::SceneData data = d3dbench::MakeScene();
  d3dbench::D3DScene scene(data);
  scene.Frame(chunked);
  return {scene.RawColor(), scene.RawDepth()};
}

TEST(D3DBands, BenchmarkSceneOnSeveralThreadsMatchesOneThread) {
  for (bool chunked : {false, true}) {
    const Frame one = BenchmarkScene(1, chunked);
    for (int threads : {2, 3, 8}) {
      const Frame many = BenchmarkScene(threads, chunked);
      EXPECT_TRUE(many.color == one.color) << threads << " threads, chunked " << chunked;
      EXPECT_TRUE(many.depth == one.depth) << threads << " threads, chunked " << chunked;
    }
  }
  // The two ways of drawing differ only where they choose other mip levels: both drew the scene,
  // and their depths, which do not depend on textures, are the same.
  const Frame a = BenchmarkScene(1, false), b = BenchmarkScene(1, true);
  EXPECT_TRUE(a.depth == b.depth);
  size_t differ = 0;
  for (size_t i = 0; i < a.color.size(); i += 4) differ += std::memcmp(&a.color[i], &b.color[i], 3) != 0;
  EXPECT_LT(differ, a.color.size() / 4 / 1000);
}

struct V {
  float x, y, z;
  DWORD diffuse;
  float u, v;
};

// A textured floor from in front of the near plane to far away (clipped triangles and every mip
// level) and a tilted wall, in one draw, filled solid, as wires or as points.
Frame Floor(int threads, DWORD fill) {
  Threads t(threads);
  Scene sc(203, 149);
  IDirect3DDevice7* d = sc.dev;
  sc.Clear(0xFF203040u, 1.0f, 0);
  IDirectDrawSurface7* tex = MakeSurface(sc.dd, 64, 64, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE, 7);
  for (uint32_t l = 0; l < 7; ++l)
    FillTexture(MipLevel(tex, l), [&](int x, int y) {
      return 0xFF000000u | ((((x >> 2) ^ (y >> 2)) & 1) ? 0xE0E0E0u : 0x202020u) | (l * 0x240000u);
    });
  const d3dbench::Matrix proj = d3dbench::Perspective(1.2f, 203.0f / 149.0f, 1.0f, 60.0f);
  D3DMATRIX m;
  std::memcpy(&m, proj.m, sizeof m);
  d->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &m);
  d->SetTexture(0, tex);
  d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
  d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_POINT);
  d->SetRenderState(D3DRENDERSTATE_FILLMODE, fill);
  std::vector<V> v;
  std::vector<WORD> idx;
  auto grid = [&](int nx, int nz, auto&& at) {
    const WORD base = static_cast<WORD>(v.size());
    for (int j = 0; j <= nz; ++j)
      for (int i = 0; i <= nx; ++i) {
        V p = at(static_cast<float>(i) / nx, static_cast<float>(j) / nz);
        p.diffuse = 0xFF000000u | (static_cast<DWORD>(255 * i / nx) << 16) | (static_cast<DWORD>(255 * j / nz) << 8) | 0x80u;
        v.push_back(p);
      }
    for (int j = 0; j < nz; ++j)
      for (int i = 0; i < nx; ++i) {
        const WORD a = static_cast<WORD>(base + j * (nx + 1) + i), b = static_cast<WORD>(a + 1);
        const WORD c = static_cast<WORD>(a + nx + 1), e = static_cast<WORD>(c + 1);
        idx.insert(idx.end(), {a, b, c, b, e, c});
      }
  };
  grid(24, 16, [](float s, float r) { return V{-9 + 18 * s, -1.5f, 0.2f + 40 * r * r, 0, 12 * s, 40 * r}; });
  grid(8, 8, [](float s, float r) { return V{-2 + 5 * s, 2.5f - 4 * r, 4 + 3 * s + r, 0, 2 * s, 2 * r}; });
  EXPECT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, v.data(),
                                    static_cast<DWORD>(v.size()), idx.data(), static_cast<DWORD>(idx.size()), 0),
            D3D_OK);
  d->SetTexture(0, nullptr);
  tex->Release();
  Frame f;
  for (IDirectDrawSurface7* s : {sc.target, sc.z}) {
    ddraw::SurfaceMemory mem = Memory(s);
    std::vector<uint8_t>& out = s == sc.target ? f.color : f.depth;
    for (uint32_t y = 0; y < mem.height; ++y)
      out.insert(out.end(), mem.bits + y * mem.pitch, mem.bits + y * mem.pitch + mem.width * mem.format->bytes);
  }
  return f;
}

TEST(D3DBands, ClippedTrianglesWiresAndPointsOnSeveralThreadsMatchOneThread) {
  const Frame cleared = [] {
    Threads t(1);
    Scene sc(203, 149);
    sc.Clear(0xFF203040u, 1.0f, 0);
    Frame f;
    for (uint32_t y = 0; y < 149; ++y)
      for (uint32_t x = 0; x < 203; ++x)
        for (int k = 0; k < 4; ++k) f.color.push_back(static_cast<uint8_t>(sc.Pixel(x, y) >> (8 * k)));
    return f;
  }();
  for (DWORD fill : {D3DFILL_SOLID, D3DFILL_WIREFRAME, D3DFILL_POINT}) {
    const Frame one = Floor(1, fill);
    EXPECT_FALSE(one.color == cleared.color) << "fill " << fill;
    for (int threads : {2, 5}) {
      const Frame many = Floor(threads, fill);
      EXPECT_TRUE(many.color == one.color) << threads << " threads, fill " << fill;
      EXPECT_TRUE(many.depth == one.depth) << threads << " threads, fill " << fill;
    }
  }
}

}  // namespace
}  // namespace d3dtest

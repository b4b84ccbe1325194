// Coverage and interpolation: fill rule, culling, lines, depth of lines and triangles, texture
// addressing, filtering, mip levels and perspective-correct coordinates.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "platform/d3d/d3d_fixture.h"
#include "platform/d3d/raster_internal.h"

namespace d3dtest {
namespace {

// Additive blending of 0x01 per draw: every pixel value counts how often it was drawn.
void CountMode(IDirect3DDevice7* d) {
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
  d->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
  d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
}

TEST(D3DFillRule, SharedEdgesOfAJitteredMeshDrawEveryPixelOnce) {
  const int W = 64, H = 48;
  Scene sc(W, H);
  CountMode(sc.dev);
  // A mesh over more than the target, with vertices off, on and between pixel centres.
  const int N = 9;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-2.7f, 2.7f);
  TL grid[N + 1][N + 1];
  for (int j = 0; j <= N; ++j)
    for (int i = 0; i <= N; ++i) {
      float x = -4.0f + i * (W + 8.0f) / N, y = -4.0f + j * (H + 8.0f) / N;
      if (i > 0 && i < N && j > 0 && j < N) {
        if ((i + j) % 3 == 0) { x = std::round(x); y = std::round(y); }  // exactly on a centre
        else if ((i + j) % 3 == 1) { x = std::round(x) + 0.5f; y += jitter(rng); }
        else { x += jitter(rng); y += jitter(rng); }
      }
      grid[j][i] = TL{x, y, 0.5f, 1.0f, 0xFF010101u, 0, 0, 0};
    }
  std::vector<TL> tris;
  for (int j = 0; j < N; ++j)
    for (int i = 0; i < N; ++i) {
      const TL &a = grid[j][i], &b = grid[j][i + 1], &c = grid[j + 1][i], &d = grid[j + 1][i + 1];
      if ((i + j) & 1) { tris.insert(tris.end(), {a, b, d, a, d, c}); }
      else { tris.insert(tris.end(), {a, b, c, b, d, c}); }
    }
  ASSERT_EQ(sc.dev->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, tris.data(), static_cast<DWORD>(tris.size()), 0), D3D_OK);
  int wrong = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (sc.Rgb(x, y) != 0x010101u && ++wrong < 5) ADD_FAILURE() << x << "," << y << " drawn " << (sc.Rgb(x, y) & 0xFF);
  EXPECT_EQ(wrong, 0);
}

TEST(D3DFillRule, TopLeftRuleOnPixelCentres) {
  Scene sc(8, 8);
  CountMode(sc.dev);
  // A square with corners on pixel centres covers its left and top rows, not its right and bottom.
  sc.Rect(2, 2, 5, 6, 0.5f, 0xFF010101u);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(sc.Rgb(x, y), (x >= 2 && x < 5 && y >= 2 && y < 6) ? 0x010101u : 0u) << x << "," << y;
}

TEST(D3DCull, ModesAgainstWinding) {
  Scene sc(8, 8);
  sc.dev->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  // Clockwise on the screen (y grows downwards) and counter-clockwise.
  const TL cw[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {8, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {0, 8, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}};
  const TL ccw[3] = {cw[0], cw[2], cw[1]};
  struct Case { DWORD mode; bool draws_cw, draws_ccw; } cases[] = {
      {D3DCULL_NONE, true, true}, {D3DCULL_CW, false, true}, {D3DCULL_CCW, true, false}};
  for (const Case& c : cases) {
    sc.dev->SetRenderState(D3DRENDERSTATE_CULLMODE, c.mode);
    sc.Clear(0, 1, 0);
    sc.dev->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, cw, 3, 0);
    EXPECT_EQ(sc.Rgb(1, 1) != 0, c.draws_cw) << c.mode;
    sc.Clear(0, 1, 0);
    sc.dev->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, ccw, 3, 0);
    EXPECT_EQ(sc.Rgb(1, 1) != 0, c.draws_ccw) << c.mode;
  }
  // Strips alternate their winding: a strip of front faces draws all of them under CCW culling.
  sc.dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
  sc.Clear(0, 1, 0);
  sc.Rect(0, 0, 8, 8, 0.5f, 0xFFFFFFFFu);
  EXPECT_EQ(sc.Rgb(1, 1), 0xFFFFFFu);
  EXPECT_EQ(sc.Rgb(6, 6), 0xFFFFFFu);
}

TEST(D3DLines, EndPointsWithAndWithoutLastPixel) {
  Scene sc(16, 16);
  CountMode(sc.dev);
  struct Case { float x0, y0, x1, y1; } lines[] = {{2, 3, 9, 3}, {12, 1, 12, 8}, {9, 14, 3, 8}, {1, 10, 1.4f, 10.2f}};
  for (int last = 0; last < 2; ++last) {
    sc.dev->SetRenderState(D3DRENDERSTATE_LASTPIXEL, last);
    for (const Case& l : lines) {
      sc.Clear(0, 1, 0);
      TL v[2] = {{l.x0, l.y0, 0.5f, 1, 0xFF010101u, 0, 0, 0}, {l.x1, l.y1, 0.5f, 1, 0xFF010101u, 0, 0, 0}};
      ASSERT_EQ(sc.dev->DrawPrimitive(D3DPT_LINELIST, kTLFvf, v, 2, 0), D3D_OK);
      int x0 = static_cast<int>(std::floor(l.x0 + 0.5f)), y0 = static_cast<int>(std::floor(l.y0 + 0.5f));
      int x1 = static_cast<int>(std::floor(l.x1 + 0.5f)), y1 = static_cast<int>(std::floor(l.y1 + 0.5f));
      int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
      EXPECT_EQ(sc.Rgb(x0, y0), steps > 0 || last ? 0x010101u : 0u) << "first pixel";
      EXPECT_EQ(sc.Rgb(x1, y1), (last || steps == 0) && (steps > 0 || last) ? 0x010101u : 0u) << "last pixel " << last;
      int count = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          EXPECT_LE(sc.Rgb(x, y), 0x010101u);
          count += sc.Rgb(x, y) != 0;
        }
      EXPECT_EQ(count, steps + last) << l.x0 << "," << l.y0;
    }
  }
}

TEST(D3DDepth, LinesAndTrianglesGiveTheSameZ) {
  Scene sc(64, 32);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_ALWAYS);
  d->SetRenderState(D3DRENDERSTATE_LASTPIXEL, FALSE);
  // Constant depths: a line and a triangle at the same depth store the same value.
  for (float z : {0.0f, 0.123456f, 0.37f, 0.5f, 0.987654f, 0.99999f, 1.0f}) {
    TL line[2] = {{0, 1, z, 1, 0, 0, 0, 0}, {40, 1, z, 1, 0, 0, 0, 0}};
    TL tri[3] = {{0, 4, z, 1, 0, 0, 0, 0}, {40, 4, z, 1, 0, 0, 0, 0}, {0, 20, z, 1, 0, 0, 0, 0}};
    d->DrawPrimitive(D3DPT_LINELIST, kTLFvf, line, 2, 0);
    d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, tri, 3, 0);
    EXPECT_EQ(sc.RawZ(7, 1), sc.RawZ(7, 5)) << z;
  }
  // Depth ramps as the depth measurement draws them: 8-pixel segments along a row, against a
  // triangle with the same depth gradient and the same first vertex column.
  for (int k = 0; k < 4; ++k) {
    float z0 = 0.1f + 0.2f * k, z1 = z0 + 0.0001234f * (k + 1);
    float x0 = 8.0f * k;
    TL line[2] = {{x0, 10, z0, 1, 0, 0, 0, 0}, {x0 + 8, 10, z1, 1, 0, 0, 0, 0}};
    TL tri[3] = {{x0, 12, z0, 1, 0, 0, 0, 0}, {x0 + 8, 12, z1, 1, 0, 0, 0, 0}, {x0, 20, z0, 1, 0, 0, 0, 0}};
    d->DrawPrimitive(D3DPT_LINELIST, kTLFvf, line, 2, 0);
    d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, tri, 3, 0);
    for (int x = static_cast<int>(x0); x < static_cast<int>(x0) + 8; ++x)
      EXPECT_EQ(sc.RawZ(x, 10), sc.RawZ(x, 12)) << "column " << x;
    EXPECT_EQ(sc.RawZ(static_cast<int>(x0), 10) >> 8, static_cast<uint32_t>(std::lround(z0 * 16777215.0)));
  }
}

// Texture whose texel (x, y) holds x in red and y in green.
IDirectDrawSurface7* CoordTexture(IDirectDraw7* dd, int w, int h) {
  IDirectDrawSurface7* t = MakeSurface(dd, w, h, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
  FillTexture(t, [](int x, int y) { return 0xFF000000u | (static_cast<uint32_t>(x) << 16) | (static_cast<uint32_t>(y) << 8); });
  return t;
}

TEST(D3DTexture, AddressModesWithPointSampling) {
  Scene sc(12, 1);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  IDirectDrawSurface7* t = CoordTexture(sc.dd, 4, 4);
  d->SetTexture(0, t);
  // u runs from -1 to 2 over 12 pixels: pixel x samples texel floor((x / 4 - 1) * 4) = x - 4.
  struct Case { DWORD mode; int want[12]; } cases[] = {
      {D3DTADDRESS_WRAP, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
      {D3DTADDRESS_MIRROR, {3, 2, 1, 0, 0, 1, 2, 3, 3, 2, 1, 0}},
      {D3DTADDRESS_CLAMP, {0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    d->SetTextureStageState(0, D3DTSS_ADDRESSU, c.mode);
    sc.Clear(0, 1, 0);
    sc.Rect(0, 0, 12, 1, 0.5f, 0xFFFFFFFFu, 0, -1.0f, 0.0f, 2.0f, 0.0f);
    for (int x = 0; x < 12; ++x) EXPECT_EQ((sc.Pixel(x, 0) >> 16) & 0xFF, static_cast<uint32_t>(c.want[x])) << c.mode << " x " << x;
  }
  t->Release();
}

TEST(D3DTexture, BilinearFilterAndMipLevels) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  // Bilinear between a black and a white texel: the pixel on the boundary between texel centres.
  IDirectDrawSurface7* bw = MakeSurface(sc.dd, 2, 2, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
  FillTexture(bw, [](int x, int) { return x ? 0xFFFFFFFFu : 0xFF000000u; });
  d->SetTexture(0, bw);
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
  d->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
  sc.Rect(0, 0, 16, 1, 0.5f, 0xFFFFFFFFu, 0, 0.0f, 0.0f, 1.0f, 0.0f);
  // Pixel x samples u = x / 16, texel coordinate 2u - 0.5.
  EXPECT_EQ(sc.Rgb(0, 0), 0u);
  EXPECT_EQ(sc.Rgb(8, 0) & 0xFF, 0x80u);  // halfway between the texel centres
  EXPECT_EQ(sc.Rgb(15, 0), 0xFFFFFFu);
  // Mip levels 16, 8, 4, 2, 1 in distinct colours; a 16-texel texture on 4 pixels uses level 2.
  IDirectDrawSurface7* mip = MakeSurface(sc.dd, 16, 16, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE, 5);
  const uint32_t colours[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u, 0xFF00FFFFu};
  for (uint32_t l = 0; l < 5; ++l) FillTexture(MipLevel(mip, l), [&](int, int) { return colours[l]; });
  d->SetTexture(0, mip);
  d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
  d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_POINT);
  struct Case { float size; uint32_t want; } cases[] = {{16, colours[0]}, {8, colours[1]}, {4, colours[2]}, {2, colours[3]}, {1, colours[4]}};
  for (const Case& c : cases) {
    sc.Clear(0, 1, 0);
    sc.Rect(0, 0, c.size, c.size, 0.5f, 0xFFFFFFFFu);
    EXPECT_EQ(sc.Pixel(0, 0), c.want) << c.size;
  }
  // Without a mip filter the top level is used; MAXMIPLEVEL moves the top down.
  d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
  sc.Rect(0, 0, 4, 4, 0.5f, 0xFFFFFFFFu);
  EXPECT_EQ(sc.Pixel(0, 0), colours[0]);
  d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_POINT);
  d->SetTextureStageState(0, D3DTSS_MAXMIPLEVEL, 3);
  sc.Rect(0, 0, 16, 16, 0.5f, 0xFFFFFFFFu);
  EXPECT_EQ(sc.Pixel(0, 0), colours[3]);
  d->SetTexture(0, nullptr);
  bw->Release();
  mip->Release();
}

TEST(D3DTexture, PerspectiveCorrectCoordinatesOnASlantedQuad) {
  const int W = 64, H = 64, T = 32;
  Scene sc(W, H);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  IDirectDrawSurface7* t = CoordTexture(sc.dd, T, T);
  d->SetTexture(0, t);
  // A quad receding to the top: the far edge has a quarter of the near edge's 1/w.
  struct V { float x, y, rhw, u, v; } q[4] = {{20, 4, 0.25f, 0, 0}, {44, 4, 0.25f, 1, 0}, {2, 60, 1.0f, 0, 1}, {62, 60, 1.0f, 1, 1}};
  TL tl[4];
  for (int i = 0; i < 4; ++i) tl[i] = TL{q[i].x, q[i].y, 0.5f, q[i].rhw, 0xFFFFFFFFu, 0, q[i].u, q[i].v};
  ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, kTLFvf, tl, 4, 0), D3D_OK);
  // Expected coordinates: screen-space barycentrics, then (sum b u / w) / (sum b / w).
  auto check_tri = [&](const V& a, const V& b, const V& c, int& checked, int& wrong) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        double l1 = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
        double l2 = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
        double l0 = 1 - l1 - l2;
        if (l0 < 0.02 || l1 < 0.02 || l2 < 0.02) continue;  // well inside only
        double qq = l0 * a.rhw + l1 * b.rhw + l2 * c.rhw;
        double u = (l0 * a.u * a.rhw + l1 * b.u * b.rhw + l2 * c.u * c.rhw) / qq * T;
        double v = (l0 * a.v * a.rhw + l1 * b.v * b.rhw + l2 * c.v * c.rhw) / qq * T;
        if (std::fabs(u - std::round(u)) < 0.01 || std::fabs(v - std::round(v)) < 0.01) continue;
        uint32_t p = sc.Pixel(x, y);
        ++checked;
        if (((p >> 16) & 0xFF) != static_cast<uint32_t>(std::floor(u)) || ((p >> 8) & 0xFF) != static_cast<uint32_t>(std::floor(v))) ++wrong;
      }
  };
  int checked = 0, wrong = 0;
  check_tri(q[0], q[1], q[2], checked, wrong);
  check_tri(q[1], q[3], q[2], checked, wrong);
  EXPECT_GT(checked, 1000);
  EXPECT_EQ(wrong, 0);
  // With perspective off the same quad is mapped affinely, which differs visibly.
  d->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, FALSE);
  sc.Clear(0, 1, 0);
  d->DrawPrimitive(D3DPT_TRIANGLESTRIP, kTLFvf, tl, 4, 0);
  checked = wrong = 0;
  check_tri(q[0], q[1], q[2], checked, wrong);
  EXPECT_GT(wrong, checked / 4);
  t->Release();
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

TEST(D3DShading, FlatTakesTheFirstVertexAndGouraudInterpolates) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  TL tri[3] = {{0, 0, 0.5f, 1, 0xFFFF0000u, 0, 0, 0}, {16, 0, 0.5f, 1, 0xFF00FF00u, 0, 0, 0}, {0, 16, 0.5f, 1, 0xFF0000FFu, 0, 0, 0}};
  d->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT);
  d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, tri, 3, 0);
  EXPECT_EQ(sc.Rgb(1, 1), 0xFF0000u);
  EXPECT_EQ(sc.Rgb(10, 3), 0xFF0000u);
  d->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
  d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, tri, 3, 0);
  // At (8, 4): barycentrics 0.25 (first), 0.5 (second), 0.25 (third).
  EXPECT_EQ(sc.Rgb(8, 4), 0x408040u);
}

TEST(D3DShading, WireframeDrawsTheEdgesOnly) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  d->SetRenderState(D3DRENDERSTATE_FILLMODE, D3DFILL_WIREFRAME);
  TL tri[3] = {{1, 1, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {14, 1, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {1, 14, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}};
  d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, tri, 3, 0);
  EXPECT_EQ(sc.Rgb(7, 1), 0xFFFFFFu);  // top edge
  EXPECT_EQ(sc.Rgb(1, 7), 0xFFFFFFu);  // left edge
  EXPECT_EQ(sc.Rgb(4, 4), 0u);         // inside
}

TEST(D3DTexture, GeneratedCoordinatesAndTextureTransforms) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  IDirectDrawSurface7* t = CoordTexture(sc.dd, 16, 16);
  d->SetTexture(0, t);
  // 2D coordinates with a texture matrix: the translation of 2D coordinates sits in row 3.
  D3DMATRIX m{};
  m._11 = 1; m._22 = 1; m._33 = 1; m._44 = 1; m._31 = 0.25f; m._32 = 0.5f;
  d->SetTransform(D3DTRANSFORMSTATE_TEXTURE0, &m);
  d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
  struct V { float x, y, z; float u, v; } tri[3] = {{-1, 1, 0.5f, 0, 0}, {3, 1, 0.5f, 2, 0}, {-1, -3, 0.5f, 0, 2}};
  ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_TEX1, tri, 3, 0), D3D_OK);
  // Pixel (x, y) has u = x / 16 + 0.25, v = y / 16 + 0.5 after the transform.
  EXPECT_EQ((sc.Pixel(2, 3) >> 16) & 0xFF, 6u);
  EXPECT_EQ((sc.Pixel(2, 3) >> 8) & 0xFF, 11u);
  // Camera-space position as coordinates, scaled and moved into 0..1 by the matrix.
  D3DMATRIX g{};
  g._11 = 0.5f; g._22 = -0.5f; g._33 = 1; g._44 = 1; g._41 = 0.5f; g._42 = 0.5f;
  d->SetTransform(D3DTRANSFORMSTATE_TEXTURE0, &g);
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEPOSITION);
  sc.Clear(0, 1, 0);
  ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_TEX1, tri, 3, 0), D3D_OK);
  // With identity transforms pixel (x, y) lies at x_cam = x / 8 - 1, y_cam = 1 - y / 8, so
  // u = x / 16 and v = y / 16.
  EXPECT_EQ((sc.Pixel(5, 9) >> 16) & 0xFF, 5u);
  EXPECT_EQ((sc.Pixel(5, 9) >> 8) & 0xFF, 9u);
  d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
  d->SetTexture(0, nullptr);
  t->Release();
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

TEST(D3DTexture, LinearMipFilterAndCylindricalWrap) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  // Level 0 red, level 1 green: halfway between them in level of detail gives half of each.
  IDirectDrawSurface7* mip = MakeSurface(sc.dd, 16, 16, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE, 2);
  FillTexture(MipLevel(mip, 0), [](int, int) { return 0xFFFF0000u; });
  FillTexture(MipLevel(mip, 1), [](int, int) { return 0xFF00FF00u; });
  d->SetTexture(0, mip);
  d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_LINEAR);
  const float size = 16.0f / std::sqrt(2.0f);  // one texel step of 2^0.5 per pixel
  sc.Rect(0, 0, size, size, 0.5f, 0xFFFFFFFFu);
  const uint32_t p = sc.Rgb(2, 2);
  EXPECT_NEAR(static_cast<int>(p >> 16), 128, 3);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 3);
  d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_NONE);
  // u from 0.875 to 0.125 over 8 pixels: with WRAP0 on u it runs forward through 1.0 (a quarter
  // turn), without it backwards over three quarters.
  IDirectDrawSurface7* t = CoordTexture(sc.dd, 16, 1);
  d->SetTexture(0, t);
  const int forward[8] = {14, 14, 15, 15, 0, 0, 1, 1}, backward[8] = {14, 12, 11, 9, 8, 6, 5, 3};
  for (int wrap = 0; wrap < 2; ++wrap) {
    d->SetRenderState(D3DRENDERSTATE_WRAP0, wrap ? D3DWRAP_U : 0);
    sc.Clear(0, 1, 0);
    sc.Rect(0, 0, 8, 1, 0.5f, 0xFFFFFFFFu, 0, 0.875f, 0.0f, 0.125f, 0.0f);
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(static_cast<int>((sc.Pixel(x, 0) >> 16) & 0xFF), wrap ? forward[x] : backward[x]) << wrap << " " << x;
  }
  d->SetRenderState(D3DRENDERSTATE_WRAP0, 0);
  d->SetTexture(0, nullptr);
  mip->Release();
  t->Release();
}

TEST(D3DLines, PointsLandOnTheNearestPixelCentre) {
  Scene sc(8, 8);
  sc.dev->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  TL pts[3] = {{3.4f, 5.6f, 0.5f, 1, 0xFFFF0000u, 0, 0, 0}, {0.0f, 0.0f, 0.5f, 1, 0xFF00FF00u, 0, 0, 0}, {7.49f, 7.49f, 0.5f, 1, 0xFF0000FFu, 0, 0, 0}};
  ASSERT_EQ(sc.dev->DrawPrimitive(D3DPT_POINTLIST, kTLFvf, pts, 3, 0), D3D_OK);
  EXPECT_EQ(sc.Rgb(3, 6), 0xFF0000u);
  EXPECT_EQ(sc.Rgb(0, 0), 0x00FF00u);
  EXPECT_EQ(sc.Rgb(7, 7), 0x0000FFu);
  int drawn = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) drawn += sc.Rgb(x, y) != 0;
  EXPECT_EQ(drawn, 3);
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

TEST(D3DTexture, SixteenBitTexturesFollowTheirContentFromSceneToScene) {
  Scene sc(8, 8);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  IDirectDrawSurface7* t = MakeSurface(sc.dd, 4, 4, PixelFormat::R5G6B5, DDSCAPS_TEXTURE);
  d->SetTexture(0, t);
  const uint32_t colours[5] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u};
  for (uint32_t c : colours) {
    FillTexture(t, [&](int, int) { return c; });
    ASSERT_EQ(d->BeginScene(), D3D_OK);
    sc.Rect(0, 0, 8, 8, 0.5f, 0xFFFFFFFFu);
    ASSERT_EQ(d->EndScene(), D3D_OK);
    EXPECT_EQ(sc.Pixel(3, 3), c);
  }
  EXPECT_EQ(d->EndScene(), D3DERR_SCENE_NOT_IN_SCENE);
  d->SetTexture(0, nullptr);
  t->Release();
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

TEST(D3DTexture, PaletteTexturesSampleThroughTheirPalette) {
  Scene sc(8, 8);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  IDirectDrawSurface7* t = MakeSurface(sc.dd, 2, 2, PixelFormat::P8, DDSCAPS_TEXTURE);
  PALETTEENTRY entries[256] = {};
  entries[7] = PALETTEENTRY{0x12, 0x34, 0x56, 0xFF};
  IDirectDrawPalette* pal = nullptr;
  ASSERT_EQ(sc.dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_ALPHA, entries, &pal, nullptr), DD_OK);
  ASSERT_EQ(t->SetPalette(pal), DD_OK);
  ddraw::SurfaceMemory m = Memory(t);
  for (uint32_t y = 0; y < m.height; ++y) std::memset(m.bits + y * m.pitch, 7, m.width);
  d->SetTexture(0, t);
  sc.Rect(0, 0, 8, 8, 0.5f, 0xFFFFFFFFu);
  EXPECT_EQ(sc.Rgb(4, 4), 0x123456u);
  d->SetTexture(0, nullptr);
  pal->Release();
  t->Release();
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

// The one-pass spans (taken for one modulating texture stage) and the chunked path (taken here
// by an alpha test that passes everything) must draw the same pixels and depths. (They may pick
// different mip levels near a level boundary, as they choose levels over different pixel groups;
// here the texture has one level.) Some texels are fully transparent, the target's width is not a
// multiple of four pixels, and a quad is screen-aligned.
TEST(D3DTexture, OnePassAndChunkedDrawingAgree) {
  for (PixelFormat target : {PixelFormat::X8R8G8B8, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5}) {
    for (int linear = 0; linear < 2; ++linear) {
      for (int blend = 0; blend < 2; ++blend) {
        std::vector<uint32_t> image[2], depth[2];
        for (int chunked = 0; chunked < 2; ++chunked) {
          Scene sc(47, 40, target);
          IDirect3DDevice7* d = sc.dev;
          sc.Clear(0xFF405060u, 0.8f, 0);
          IDirectDrawSurface7* t = MakeSurface(sc.dd, 16, 16, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
          FillTexture(t, [&](int x, int y) {
            const uint32_t a = (x + 2 * y) % 7 == 0 ? 0u : static_cast<uint32_t>(40 + 9 * x);
            return (a << 24) | (static_cast<uint32_t>(15 * x) << 16) | (static_cast<uint32_t>(15 * y) << 8) |
                   static_cast<uint32_t>(x * y);
          });
          d->SetTexture(0, t);
          d->SetTextureStageState(0, D3DTSS_MINFILTER, linear ? D3DTFN_LINEAR : D3DTFN_POINT);
          d->SetTextureStageState(0, D3DTSS_MAGFILTER, linear ? D3DTFG_LINEAR : D3DTFG_POINT);
          d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTFP_POINT);
          d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, blend);
          d->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
          d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
          d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, chunked);
          d->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS);
          TL v[4] = {{3.3f, 2.7f, 0.2f, 1.0f, 0xFFFF8040u, 0, 0, 0}, {45.1f, 6.2f, 0.9f, 0.3f, 0x80FFFFFFu, 0, 2.5f, 0},
                     {1.6f, 37.9f, 0.5f, 0.8f, 0xC02080FFu, 0, 0, 1.5f}, {40.2f, 38.4f, 0.7f, 0.25f, 0xFF00FF00u, 0, 3, 2}};
          ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, kTLFvf, v, 4, 0), D3D_OK);
          // A screen-aligned quad (its texel rows are the same along each of its rows).
          TL q[4] = {{6.3f, 20.6f, 0.3f, 0.5f, 0xFFC08040u, 0, -0.3f, 0.2f},
                     {30.8f, 20.6f, 0.3f, 0.5f, 0xFFC08040u, 0, 1.7f, 0.2f},
                     {6.3f, 35.2f, 0.3f, 0.5f, 0xFFC08040u, 0, -0.3f, 1.4f},
                     {30.8f, 35.2f, 0.3f, 0.5f, 0xFFC08040u, 0, 1.7f, 1.4f}};
          ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, kTLFvf, q, 4, 0), D3D_OK);
          for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 47; ++x) {
              image[chunked].push_back(sc.Pixel(x, y));
              depth[chunked].push_back(sc.RawZ(x, y));
            }
          d->SetTexture(0, nullptr);
          t->Release();
        }
        int differ = 0;
        for (size_t i = 0; i < image[0].size(); ++i) differ += image[0][i] != image[1][i] || depth[0][i] != depth[1][i];
        EXPECT_EQ(differ, 0) << "target " << static_cast<int>(target) << " linear " << linear << " blend " << blend;
      }
    }
  }
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

// The mip level the one-pass spans take without a logarithm is the one the level of detail
// gives, also next to the powers of two where the two ways could part.
TEST(D3DTexture, NearestMipLevelMatchesTheLevelOfDetail) {
  std::vector<float> values = {0.0f, -1.0f, INFINITY, NAN, 1e-40f, 1.0f};
  for (int e = -30; e <= 40; ++e)
    for (float m : {1.0f, 1.0f + 1.0f / 1024, 1.41421356f, 2.0f - 1.0f / 1024}) {
      const float start = std::ldexp(m, e);
      float up = start, down = start;
      for (int k = 0; k < 300; ++k, up = std::nextafter(up, INFINITY), down = std::nextafter(down, 0.0f))
        values.insert(values.end(), {up, down});
    }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> exponent(-20.0f, 40.0f);
  for (int k = 0; k < 20000; ++k) values.push_back(std::exp2(exponent(rng)));
  int differ = 0;
  for (float bias : {0.0f, 0.5f, -1.25f})
    for (int top : {0, 2})
      for (int levels : {3, 9, 14})
        for (float rho2 : values) {
          const float lod = d3dsw::LodOf(rho2, bias);
          // Clamped as a float first: the level of detail of the largest footprints is infinite.
          const int expect = lod > 0.0f ? static_cast<int>(std::clamp(lod + 0.5f, float(top), float(levels - 1))) : top;
          differ += d3dsw::PointMipLevel(rho2, bias, top, levels) != expect;
        }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

// Untextured primitives in the diffuse colour (lines, points, triangles) are drawn in one pass
// per pixel list, triangles in one pass per row, opaque or blended by source alpha; the chunked
// path (taken here by an alpha test that passes everything) must give the same pixels and
// depths, over targets, depth formats, depth tests, blendings and stage setups: the diffuse
// colour selected, the stage disabled, or a texture argument without a texture (white)
// modulating the diffuse or current colour.
TEST(D3DShading, OnePassAndChunkedDiffuseDrawingAgree) {
  const TL lines[] = {{1.2f, 2.6f, 0.3f, 1, 0xFF20C040u, 0, 0, 0},  {37.5f, 30.1f, 0.9f, 1, 0x80FF0010u, 0, 0, 0},
                      {30.3f, 1.7f, 0.4f, 1, 0xFF0000FFu, 0, 0, 0},  {2.8f, 27.2f, 0.7f, 1, 0x10FFFF00u, 0, 0, 0},
                      {18.9f, 0.4f, 0.55f, 1, 0xFFFFFFFFu, 0, 0, 0}, {19.4f, 29.6f, 0.65f, 1, 0xFF303030u, 0, 0, 0}};
  // A triangle inside the target, one across its sides (rows ending at the clip edge) behind and
  // in front of the first, and one of a single colour.
  const TL tris[9] = {{4.1f, 5.3f, 0.2f, 1, 0xFFFF8040u, 0, 0, 0},   {36.7f, 12.2f, 0.95f, 1, 0x40408020u, 0, 0, 0},
                      {9.6f, 28.8f, 0.5f, 1, 0xC02080FFu, 0, 0, 0},  {-6.3f, 17.1f, 0.1f, 1, 0xFF10E0A0u, 0, 0, 0},
                      {47.2f, -3.4f, 0.7f, 1, 0x20F0F0F0u, 0, 0, 0}, {33.9f, 40.6f, 0.45f, 1, 0x9060FF30u, 0, 0, 0},
                      {20.2f, 3.1f, 0.3f, 1, 0x80C04020u, 0, 0, 0},  {38.4f, 25.7f, 0.6f, 1, 0x80C04020u, 0, 0, 0},
                      {14.8f, 30.2f, 0.15f, 1, 0x80C04020u, 0, 0, 0}};
  // Small triangles as distant boxes give, one to nine pixels wide, of one colour and shaded, at
  // odd offsets: rows of whole groups of four pixels and of a last group of one to three.
  std::vector<TL> small;
  for (int k = 0; k < 8; ++k) {
    const float x = 1.3f + 4.7f * static_cast<float>(k), y = 2.2f + 3.4f * static_cast<float>(k % 4), w = 1.6f + static_cast<float>(k);
    const DWORD c = 0x90000000u | (static_cast<DWORD>(30 * k) << 16) | 0x8040u;
    const DWORD shade = k % 2 ? c : c ^ 0x00305010u;
    small.push_back({x, y, 0.35f, 1, c, 0, 0, 0});
    small.push_back({x + w, y + 0.6f, 0.25f + 0.05f * static_cast<float>(k), 1, shade, 0, 0, 0});
    small.push_back({x + 0.4f, y + 2.9f + 0.3f * static_cast<float>(k), 0.5f, 1, c, 0, 0, 0});
  }
  struct StageSetup {
    DWORD op, arg1, arg2;
  };
  const StageSetup stages[] = {{D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE},
                               {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
                               {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE},
                               {D3DTOP_MODULATE, D3DTA_CURRENT, D3DTA_TEXTURE}};
  int cases = 0;
  for (PixelFormat target : {PixelFormat::X8R8G8B8, PixelFormat::A8R8G8B8, PixelFormat::R5G6B5})
    for (PixelFormat depth : {PixelFormat::Z24S8, PixelFormat::Z16})
      for (DWORD func : {D3DCMP_LESSEQUAL, D3DCMP_LESS, D3DCMP_ALWAYS})
        for (int write = 0; write < 2; ++write)
          for (const StageSetup& stage : stages)
            for (int blend = 0; blend < 2; ++blend) {
            std::vector<uint32_t> image[2], z[2];
            for (int chunked = 0; chunked < 2; ++chunked) {
              Scene sc(39, 31, target, depth);
              IDirect3DDevice7* d = sc.dev;
              sc.Clear(0xFF405060u, 0.6f, 0);
              for (auto [op, a1, a2] : {std::array<D3DTEXTURESTAGESTATETYPE, 3>{D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2},
                                        std::array<D3DTEXTURESTAGESTATETYPE, 3>{D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2}}) {
                d->SetTextureStageState(0, op, stage.op);
                d->SetTextureStageState(0, a1, stage.arg1);
                d->SetTextureStageState(0, a2, stage.arg2);
              }
              d->SetRenderState(D3DRENDERSTATE_ZFUNC, func);
              d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, write);
              d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, blend);
              d->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
              d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
              d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, chunked);
              d->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_ALWAYS);
              ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, const_cast<TL*>(tris), 9, 0), D3D_OK);
              ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, small.data(), static_cast<DWORD>(small.size()), 0), D3D_OK);
              ASSERT_EQ(d->DrawPrimitive(D3DPT_LINELIST, kTLFvf, const_cast<TL*>(lines), 6, 0), D3D_OK);
              ASSERT_EQ(d->DrawPrimitive(D3DPT_POINTLIST, kTLFvf, const_cast<TL*>(lines), 6, 0), D3D_OK);
              for (int y = 0; y < 31; ++y)
                for (int x = 0; x < 39; ++x) {
                  image[chunked].push_back(sc.Pixel(x, y));
                  z[chunked].push_back(sc.RawZ(x, y));
                }
            }
            EXPECT_TRUE(image[0] == image[1] && z[0] == z[1])
                << "target " << static_cast<int>(target) << " depth " << static_cast<int>(depth) << " func " << func
                << " write " << write << " op " << stage.op << " args " << stage.arg1 << ", " << stage.arg2
                << " blend " << blend;
            ++cases;
          }
  EXPECT_EQ(cases, 288);
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

// A stage state set again to the value it has leaves the drawing as it is, and one set to a new
// value (ADDRESS standing for both directions) takes effect at the next draw.
TEST(D3DStages, StatesSetAgainOrChangedDrawAsTheirValuesSay) {
  Scene sc(8, 8, PixelFormat::X8R8G8B8);
  IDirect3DDevice7* d = sc.dev;
  IDirectDrawSurface7* t = MakeSurface(sc.dd, 4, 4, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
  FillTexture(t, [](int, int) { return 0xFF2040C0u; });
  d->SetTexture(0, t);
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  TL q[4] = {{0, 0, 0.5f, 1, 0xFF80FF10u, 0, 0, 0}, {8, 0, 0.5f, 1, 0xFF80FF10u, 0, 1, 0},
             {0, 8, 0.5f, 1, 0xFF80FF10u, 0, 0, 1}, {8, 8, 0.5f, 1, 0xFF80FF10u, 0, 1, 1}};
  struct Step {
    DWORD op;
    uint32_t colour;
  };
  for (const Step s : {Step{D3DTOP_SELECTARG1, 0x2040C0u}, Step{D3DTOP_SELECTARG2, 0x80FF10u},
                       Step{D3DTOP_SELECTARG2, 0x80FF10u}, Step{D3DTOP_SELECTARG1, 0x2040C0u},
                       Step{D3DTOP_SELECTARG1, 0x2040C0u}}) {
    d->SetTextureStageState(0, D3DTSS_COLOROP, s.op);
    sc.Clear(0xFF000000u, 1.0f, 0);
    ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, kTLFvf, q, 4, 0), D3D_OK);
    EXPECT_EQ(sc.Pixel(4, 4) & 0xFFFFFFu, s.colour) << s.op;
  }
  DWORD u = 0;
  d->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
  d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  d->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
  d->GetTextureStageState(0, D3DTSS_ADDRESSU, &u);
  EXPECT_EQ(u, static_cast<DWORD>(D3DTADDRESS_CLAMP));
  d->SetTexture(0, nullptr);
  t->Release();
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

std::vector<uint32_t> PeekRaw(IDirectDrawSurface7* s) {
  ddraw::SurfaceMemory m;
  std::vector<uint32_t> out;
  if (!ddraw::read_surface_memory(s, &m)) return out;
  for (uint32_t y = 0; y < m.height; ++y)
    for (uint32_t x = 0; x < m.width; ++x)
      out.push_back(ddraw::read_pixel(m.bits + y * m.pitch + x * m.format->bytes, m.format->bytes));
  return out;
}

}  // namespace

// A stored background copied into the target and its Z buffer every frame, as a location is
// drawn: the copy made again takes away whatever the device drew over it since, pre-transformed
// or clipped, by draws and clears, in colour and depth.
TEST(D3DWrites, TheBackgroundCopiedAgainTakesAwayEveryDraw) {
  Scene s(48, 32);
  IDirectDrawSurface7* colour = MakeSurface(s.dd, 48, 32, PixelFormat::X8R8G8B8, DDSCAPS_OFFSCREENPLAIN);
  IDirectDrawSurface7* depth = MakeSurface(s.dd, 48, 32, PixelFormat::Z24S8, DDSCAPS_ZBUFFER);
  FillTexture(colour, [](int x, int y) { return 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 7) << 8; });
  {
    ddraw::SurfaceMemory m = Memory(depth);
    for (uint32_t y = 0; y < m.height; ++y)
      for (uint32_t x = 0; x < m.width; ++x) ddraw::write_pixel(m.bits + y * m.pitch + x * 4, 4, 0xFFFFF000u + x);
  }
  auto restore = [&] {
    ASSERT_EQ(s.z->BltFast(0, 0, depth, nullptr, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(s.target->BltFast(0, 0, colour, nullptr, DDBLTFAST_WAIT), DD_OK);
  };
  struct Case {
    const char* what;
    void (*draw)(Scene& s);
  };
  const Case cases[] = {
      {"a small pre-transformed rectangle", [](Scene& s) { ASSERT_EQ(s.Rect(5, 4, 11, 9, 0.25f, 0xFFFF00FFu), D3D_OK); }},
      {"a rectangle partly past the target's edge",
       [](Scene& s) { ASSERT_EQ(s.Rect(40, 26, 70, 50, 0.5f, 0xFF00FFFFu), D3D_OK); }},
      {"a clear of a rectangle",
       [](Scene& s) {
         D3DRECT r{20, 3, 26, 8};
         ASSERT_EQ(s.dev->Clear(1, &r, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FFu, 0.1f, 0), D3D_OK);
       }},
      {"a triangle clipped at the near plane",
       [](Scene& s) {
         D3DMATRIX identity{};
         identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
         for (D3DTRANSFORMSTATETYPE t : {D3DTRANSFORMSTATE_WORLD, D3DTRANSFORMSTATE_VIEW, D3DTRANSFORMSTATE_PROJECTION})
           s.dev->SetTransform(t, &identity);
         struct V {
           float x, y, z;
           DWORD diffuse;
         } tri[3] = {{-0.5f, -0.5f, 0.5f, 0xFFFFFFFFu}, {0.6f, -0.4f, -1.0f, 0xFFFFFFFFu}, {0.0f, 0.7f, 0.5f, 0xFFFFFFFFu}};
         ASSERT_EQ(s.dev->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_DIFFUSE, tri, 3, D3DDP_WAIT), D3D_OK);
       }},
  };
  restore();
  const std::vector<uint32_t> wantColour = PeekRaw(colour), wantDepth = PeekRaw(depth);
  ASSERT_EQ(PeekRaw(s.target), wantColour);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.draw(s);
    ASSERT_NE(PeekRaw(s.target), wantColour);
    restore();
    EXPECT_EQ(PeekRaw(s.target), wantColour);
    EXPECT_EQ(PeekRaw(s.z), wantDepth);
  }
  depth->Release();
  colour->Release();
}

}  // namespace d3dtest

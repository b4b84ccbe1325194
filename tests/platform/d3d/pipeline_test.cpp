// Vertex processing: lighting against its formula, fog, clipping at the near plane, processed
// vertex buffers, large buffers, vertex layouts, and calls that must fail without harm.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "bench/d3d/scene.h"
#include "platform/d3d/d3d_fixture.h"
#include "platform/d3d/pipeline.h"

namespace d3dtest {
namespace {

struct NVertex {
  float x, y, z, nx, ny, nz;
  DWORD diffuse, specular;
};
constexpr DWORD kNFvf = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR;
struct Out {
  float x, y, z, rhw;
  DWORD diffuse, specular;
};
constexpr DWORD kOutFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR;

int Ch(uint32_t c, int k) { return static_cast<int>((c >> (8 * k)) & 0xFF); }
int ToByte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Runs ProcessVertices on the given vertices and returns the lit, transformed results.
class Processor {
 public:
  explicit Processor(Scene& sc) : sc_(sc) {}
  std::vector<Out> Run(const std::vector<NVertex>& in, DWORD op = D3DVOP_TRANSFORM | D3DVOP_LIGHT | D3DVOP_CLIP | D3DVOP_EXTENTS) {
    IDirect3DVertexBuffer7 *src = nullptr, *dst = nullptr;
    D3DVERTEXBUFFERDESC a{sizeof a, D3DVBCAPS_SYSTEMMEMORY, kNFvf, static_cast<DWORD>(in.size())};
    D3DVERTEXBUFFERDESC b{sizeof b, D3DVBCAPS_SYSTEMMEMORY, kOutFvf, static_cast<DWORD>(in.size())};
    EXPECT_EQ(sc_.d3d->CreateVertexBuffer(&a, &src, 0), D3D_OK);
    EXPECT_EQ(sc_.d3d->CreateVertexBuffer(&b, &dst, 0), D3D_OK);
    void* p = nullptr;
    src->Lock(DDLOCK_WAIT | DDLOCK_WRITEONLY, &p, nullptr);
    std::memcpy(p, in.data(), in.size() * sizeof(NVertex));
    src->Unlock();
    EXPECT_EQ(dst->ProcessVertices(op, 0, static_cast<DWORD>(in.size()), src, 0, sc_.dev, 0), D3D_OK);
    std::vector<Out> out(in.size());
    dst->Lock(DDLOCK_WAIT | DDLOCK_READONLY, &p, nullptr);
    std::memcpy(out.data(), p, out.size() * sizeof(Out));
    dst->Unlock();
    src->Release();
    dst->Release();
    return out;
  }

 private:
  Scene& sc_;
};

D3DMATERIAL7 Material(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient, D3DCOLORVALUE specular, D3DCOLORVALUE emissive, float power) {
  D3DMATERIAL7 m{};
  m.diffuse = diffuse;
  m.ambient = ambient;
  m.specular = specular;
  m.emissive = emissive;
  m.power = power;
  return m;
}

TEST(D3DLighting, DirectionalPointAndSpotLightsFollowTheFormula) {
  Scene sc(64, 64);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
  d->SetRenderState(D3DRENDERSTATE_AMBIENT, 0x00333333u);  // 0.2
  d->SetRenderState(D3DRENDERSTATE_COLORVERTEX, FALSE);  // colours from the material only
  D3DMATERIAL7 m = Material({1, 0.5f, 0.25f, 0.5f}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0.1f, 0, 0, 0}, 0);
  d->SetMaterial(&m);
  D3DLIGHT7 dir{};
  dir.dltType = D3DLIGHT_DIRECTIONAL;
  dir.dcvDiffuse = {1, 1, 1, 1};
  dir.dcvAmbient = {0.1f, 0.1f, 0.1f, 1};
  dir.dvDirection = {0.6f, 0, 0.8f};
  ASSERT_EQ(d->SetLight(0, &dir), D3D_OK);
  ASSERT_EQ(d->LightEnable(0, TRUE), D3D_OK);
  Processor pr(sc);
  // Facing the light's way (normal -z): N.L = 0.8. Facing away: only ambient and emissive.
  std::vector<Out> o = pr.Run({{0, 0, 0.5f, 0, 0, -1, 0, 0}, {0, 0, 0.5f, 0, 0, 1, 0, 0}});
  const double amb = 0.2 + 0.1;
  EXPECT_EQ(Ch(o[0].diffuse, 2), ToByte(0.1 + amb + 0.8));
  EXPECT_EQ(Ch(o[0].diffuse, 1), ToByte(amb + 0.5 * 0.8));
  EXPECT_EQ(Ch(o[0].diffuse, 0), ToByte(amb + 0.25 * 0.8));
  EXPECT_EQ(Ch(o[0].diffuse, 3), ToByte(0.5));  // alpha of the diffuse material
  EXPECT_EQ(Ch(o[1].diffuse, 1), ToByte(amb));
  EXPECT_EQ(Ch(o[1].diffuse, 0), ToByte(amb));
  // Identity transforms and a 64 x 64 viewport: x = (1 + x) * 32, y = (1 - y) * 32.
  EXPECT_FLOAT_EQ(o[0].x, 32.0f);
  EXPECT_FLOAT_EQ(o[0].y, 32.0f);
  EXPECT_FLOAT_EQ(o[0].z, 0.5f);
  EXPECT_FLOAT_EQ(o[0].rhw, 1.0f);
  d->LightEnable(0, FALSE);

  // Point light: attenuation 1 / (a0 + a1 d + a2 d^2), nothing beyond the range.
  D3DLIGHT7 pt{};
  pt.dltType = D3DLIGHT_POINT;
  pt.dcvDiffuse = {1, 1, 1, 1};
  pt.dvPosition = {0, 0, -2};
  pt.dvRange = 3.0f;
  pt.dvAttenuation0 = 0.5f;
  pt.dvAttenuation1 = 0.25f;
  pt.dvAttenuation2 = 0.125f;
  d->SetLight(1, &pt);
  d->LightEnable(1, TRUE);
  d->SetRenderState(D3DRENDERSTATE_AMBIENT, 0);
  m.emissive = {0, 0, 0, 0};
  d->SetMaterial(&m);
  o = pr.Run({{0, 0, 0.5f, 0, 0, -1, 0, 0}, {0, 0, 1.5f, 0, 0, -1, 0, 0}});
  const double d0 = 2.5;  // distance to the first vertex, facing the light head on
  EXPECT_NEAR(Ch(o[0].diffuse, 2), ToByte(1.0 / (0.5 + 0.25 * d0 + 0.125 * d0 * d0)), 1);
  EXPECT_EQ(Ch(o[1].diffuse, 2), 0);  // 3.5 away: beyond the range
  d->LightEnable(1, FALSE);

  // Spot light along +z with cones 0.4 (inner) and 0.8 (outer) radians, falloff 1.
  D3DLIGHT7 sp{};
  sp.dltType = D3DLIGHT_SPOT;
  sp.dcvDiffuse = {1, 1, 1, 1};
  sp.dvPosition = {0, 0, -1};
  sp.dvDirection = {0, 0, 1};
  sp.dvRange = 100;
  sp.dvAttenuation0 = 1;
  sp.dvFalloff = 1;
  sp.dvTheta = 0.4f;
  sp.dvPhi = 0.8f;
  d->SetLight(2, &sp);
  d->LightEnable(2, TRUE);
  auto at_angle = [](float a) {  // a vertex 1 away from the light at angle a, normal towards the light
    float x = std::sin(a), z = -1 + std::cos(a);
    return NVertex{x, 0, z, -std::sin(a), 0, -std::cos(a), 0, 0};
  };
  o = pr.Run({at_angle(0.1f), at_angle(0.3f), at_angle(0.5f)});
  EXPECT_EQ(Ch(o[0].diffuse, 2), 255);  // inside the inner cone
  const double rho = std::cos(0.3), ci = std::cos(0.2), co = std::cos(0.4);
  EXPECT_NEAR(Ch(o[1].diffuse, 2), ToByte((rho - co) / (ci - co)), 1);
  EXPECT_EQ(Ch(o[2].diffuse, 2), 0);  // outside the outer cone
  d->LightEnable(2, FALSE);
}

TEST(D3DLighting, MaterialSourcesSpecularAndLightingOff) {
  Scene sc(64, 64);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
  d->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, TRUE);
  d->SetRenderState(D3DRENDERSTATE_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
  D3DMATERIAL7 m = Material({1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 4);
  d->SetMaterial(&m);
  D3DLIGHT7 dir{};
  dir.dltType = D3DLIGHT_DIRECTIONAL;
  dir.dcvDiffuse = {0.5f, 0.5f, 0.5f, 1};
  dir.dcvSpecular = {1, 1, 1, 1};
  dir.dvDirection = {0, 0, 1};
  d->SetLight(0, &dir);
  d->LightEnable(0, TRUE);
  Processor pr(sc);
  // Diffuse from the vertex colour (COLOR1 by default): 0x80 red times 0.5.
  std::vector<Out> o = pr.Run({{0, 0, 0.5f, 0, 0, -1, 0xFF800000u, 0}});
  EXPECT_NEAR(Ch(o[0].diffuse, 2), ToByte(128 / 255.0 * 0.5), 1);
  EXPECT_EQ(Ch(o[0].diffuse, 1), 0);
  // Local viewer at the origin, vertex straight ahead: H = normal, specular = 1 * 1^4.
  EXPECT_EQ(Ch(o[0].specular, 0), 255);
  // The vertex colour is ignored when COLORVERTEX is off.
  d->SetRenderState(D3DRENDERSTATE_COLORVERTEX, FALSE);
  o = pr.Run({{0, 0, 0.5f, 0, 0, -1, 0xFF800000u, 0}});
  EXPECT_NEAR(Ch(o[0].diffuse, 1), 128, 1);
  // Specular off: no specular lighting.
  d->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, FALSE);
  o = pr.Run({{0, 0, 0.5f, 0, 0, -1, 0, 0}});
  EXPECT_EQ(o[0].specular & 0xFFFFFFu, 0u);
  // Lighting off: vertex colours pass through.
  d->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
  o = pr.Run({{0, 0, 0.5f, 0, 0, -1, 0x80123456u, 0x00654321u}});
  EXPECT_EQ(o[0].diffuse, 0x80123456u);
  EXPECT_EQ(o[0].specular & 0xFFFFFFu, 0x654321u);
}

TEST(D3DLighting, LitTriangleIsDrawnWithTheLitColour) {
  Scene sc(32, 32);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
  D3DMATERIAL7 m = Material({0.4f, 0.6f, 0.8f, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0);
  d->SetMaterial(&m);
  D3DLIGHT7 dir{};
  dir.dltType = D3DLIGHT_DIRECTIONAL;
  dir.dcvDiffuse = {1, 1, 1, 1};
  dir.dvDirection = {0, 0, 1};
  d->SetLight(0, &dir);
  d->LightEnable(0, TRUE);
  struct V { float x, y, z, nx, ny, nz; } tri[3] = {{-1, 1, 0.5f, 0, 0, -1}, {1, 1, 0.5f, 0, 0, -1}, {-1, -1, 0.5f, 0, 0, -1}};
  ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_NORMAL, tri, 3, 0), D3D_OK);
  EXPECT_EQ(sc.Rgb(4, 4), static_cast<uint32_t>((ToByte(0.4) << 16) | (ToByte(0.6) << 8) | ToByte(0.8)));
}

TEST(D3DFog, VertexFogBlendsTowardsTheFogColour) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  d->SetRenderState(D3DRENDERSTATE_FOGENABLE, TRUE);
  d->SetRenderState(D3DRENDERSTATE_FOGCOLOR, 0x000000FFu);
  // Pre-transformed: the fog factor is the specular alpha.
  sc.Rect(0, 0, 16, 16, 0.5f, 0xFFFFFFFFu, 0x40000000u);
  EXPECT_EQ(sc.Rgb(3, 3), 0x4040FFu);
  // Untransformed, identity transforms: the fog distance is z.
  struct Case { DWORD mode; float density; double factor; } cases[] = {
      {D3DFOG_LINEAR, 1, 0.75}, {D3DFOG_EXP, 2, std::exp(-0.5)}, {D3DFOG_EXP2, 2, std::exp(-0.25)}};
  d->SetRenderState(D3DRENDERSTATE_FOGSTART, Bits(0.0f));
  d->SetRenderState(D3DRENDERSTATE_FOGEND, Bits(1.0f));
  struct V { float x, y, z; DWORD c; } tri[3] = {{-1, 1, 0.25f, 0xFFFFFFFFu}, {3, 1, 0.25f, 0xFFFFFFFFu}, {-1, -3, 0.25f, 0xFFFFFFFFu}};
  for (const Case& c : cases) {
    d->SetRenderState(D3DRENDERSTATE_FOGVERTEXMODE, c.mode);
    d->SetRenderState(D3DRENDERSTATE_FOGDENSITY, Bits(c.density));
    sc.Clear(0, 1, 0);
    ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_DIFFUSE, tri, 3, 0), D3D_OK);
    EXPECT_NEAR(static_cast<int>(sc.Rgb(5, 5) >> 16), ToByte(c.factor), 1) << c.mode;
    EXPECT_EQ(sc.Rgb(5, 5) & 0xFF, 0xFFu) << c.mode;
  }
}

// Perspective with a 90 degree field of view, near 1, far 10.
D3DMATRIX Perspective() {
  D3DMATRIX p{};
  const float q = 10.0f / 9.0f;
  p._11 = 1; p._22 = 1; p._33 = q; p._34 = 1; p._43 = -q;
  return p;
}

TEST(D3DClipping, TriangleCrossingTheNearPlaneKeepsOnlyItsVisiblePart) {
  const int S = 64;
  Scene sc(S, S);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  D3DMATRIX p = Perspective();
  d->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &p);
  struct V { float x, y, z; DWORD c; } tri[3] = {{-1, -1, 2, 0xFFFFFFFFu}, {1, -1, 2, 0xFFFFFFFFu}, {0, 1, -1, 0xFFFFFFFFu}};
  // The visible part: clipped at z = 1, it projects to the trapezoid below (screen pixels).
  const float poly[4][2] = {{16, 48}, {48, 48}, {S * (1 + 2 / 3.0f) / 2, S * (1 + 1 / 3.0f) / 2}, {S * (1 - 2 / 3.0f) / 2, S * (1 + 1 / 3.0f) / 2}};
  auto inside_by = [&](float x, float y) {  // signed distance to the polygon's edges (positive inside)
    float dmin = 1e9f;
    for (int i = 0; i < 4; ++i) {
      const float* a = poly[i];
      const float* b = poly[(i + 1) % 4];
      float ex = b[0] - a[0], ey = b[1] - a[1], len = std::sqrt(ex * ex + ey * ey);
      dmin = std::min(dmin, ((x - a[0]) * ey - (y - a[1]) * ex) / len);
    }
    return dmin;
  };
  auto check = [&](const char* what) {
    int bad = 0, drawn = 0;
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        bool on = sc.Rgb(x, y) != 0;
        float in = inside_by(static_cast<float>(x), static_cast<float>(y));
        drawn += on;
        if ((on && in < -1.0f) || (!on && in > 1.0f)) ++bad;
      }
    EXPECT_EQ(bad, 0) << what;
    EXPECT_GT(drawn, 100) << what;
  };
  // The triangle is counter-clockwise as seen: drawn without culling and when clockwise faces are
  // culled, not at all when counter-clockwise faces are (the clipped part keeps the winding).
  for (DWORD cull : {D3DCULL_NONE, D3DCULL_CW}) {
    d->SetRenderState(D3DRENDERSTATE_CULLMODE, cull);
    sc.Clear(0, 1, 0);
    ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_DIFFUSE, tri, 3, 0), D3D_OK);
    check("direct");
  }
  d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
  sc.Clear(0, 1, 0);
  d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZ | D3DFVF_DIFFUSE, tri, 3, 0);
  EXPECT_EQ(sc.Rgb(32, 46), 0u);
  d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
  // The same through ProcessVertices: the processed buffer keeps what clipping needs.
  IDirect3DVertexBuffer7 *src = nullptr, *dst = nullptr;
  D3DVERTEXBUFFERDESC a{sizeof a, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, 3}, b{sizeof b, 0, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, 3};
  ASSERT_EQ(sc.d3d->CreateVertexBuffer(&a, &src, 0), D3D_OK);
  ASSERT_EQ(sc.d3d->CreateVertexBuffer(&b, &dst, 0), D3D_OK);
  void* mem = nullptr;
  src->Lock(DDLOCK_WAIT, &mem, nullptr);
  std::memcpy(mem, tri, sizeof tri);
  src->Unlock();
  ASSERT_EQ(dst->ProcessVertices(0x40D, 0, 3, src, 0, d, 0), D3D_OK);
  const WORD idx[3] = {0, 1, 2};
  sc.Clear(0, 1, 0);
  ASSERT_EQ(d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, dst, 0, 3, idx, 3, 0), D3D_OK);
  check("processed");
  src->Release();
  dst->Release();
}

TEST(D3DBuffers, LargeBuffersLayoutsAndIndices) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  // Layout sizes: blend weights, two colours and a three-float set before a two-float set.
  EXPECT_EQ(D3DFVFGetVertexSize(D3DFVF_XYZB2 | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(0)), 28u + 12u + 8u);
  EXPECT_EQ(D3DFVFGetVertexSize(D3DFVF_LVERTEX), 32u);
  EXPECT_EQ(D3DFVFGetVertexSize(D3DFVF_TLVERTEX), 32u);
  EXPECT_EQ(D3DFVFGetVertexSize(D3DFVF_XYZ | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE4(0) | D3DFVF_TEXCOORDSIZE1(1)), 0u);
  EXPECT_EQ(D3DFVFGetVertexSize(D3DFVF_XYZRHW | D3DFVF_NORMAL), 0u);
  // A buffer of 70,000 vertices drawn through 32-bit indices reaches the vertices past 65535.
  const DWORD n = 70000;
  IDirect3DVertexBuffer7* vb = nullptr;
  D3DVERTEXBUFFERDESC desc{sizeof desc, 0, kTLFvf, n};
  ASSERT_EQ(sc.d3d->CreateVertexBuffer(&desc, &vb, 0), D3D_OK);
  void* mem = nullptr;
  ASSERT_EQ(vb->Lock(DDLOCK_WAIT, &mem, nullptr), D3D_OK);
  TL* v = static_cast<TL*>(mem);
  for (DWORD i = 0; i < n; ++i) v[i] = TL{0, 0, 0.5f, 1, 0xFF0000FFu, 0, 0, 0};
  v[69000] = TL{0, 0, 0.5f, 1, 0xFFFF0000u, 0, 0, 0};
  v[69001] = TL{16, 0, 0.5f, 1, 0xFFFF0000u, 0, 0, 0};
  v[69002] = TL{0, 16, 0.5f, 1, 0xFFFF0000u, 0, 0, 0};
  // A locked buffer is not drawn.
  const DWORD idx32[3] = {69000, 69001, 69002};
  EXPECT_EQ(d->DrawIndexedPrimitiveVB32(D3DPT_TRIANGLELIST, vb, 0, n, idx32, 3, 0), D3DERR_VERTEXBUFFERLOCKED);
  vb->Unlock();
  ASSERT_EQ(d->DrawIndexedPrimitiveVB32(D3DPT_TRIANGLELIST, vb, 0, n, idx32, 3, 0), D3D_OK);
  EXPECT_EQ(sc.Rgb(2, 2), 0xFF0000u);
  // 16-bit indices relative to a start vertex above 65535.
  sc.Clear(0, 1, 0);
  const WORD idx16[3] = {0, 1, 2};
  ASSERT_EQ(d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 69000, 3, idx16, 3, 0), D3D_OK);
  EXPECT_EQ(sc.Rgb(2, 2), 0xFF0000u);
  // An index beyond the vertex count, or a range beyond the buffer, draws nothing.
  sc.Clear(0, 1, 0);
  const WORD bad16[3] = {0, 1, 3};
  EXPECT_EQ(d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 69000, 3, bad16, 3, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 69998, 3, idx16, 3, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->DrawPrimitiveVB(D3DPT_TRIANGLELIST, vb, n - 2, 3, 0), D3DERR_INVALIDCALL);
  const DWORD bad32[3] = {69000, 69001, n};
  EXPECT_EQ(d->DrawIndexedPrimitiveVB32(D3DPT_TRIANGLELIST, vb, 0, n, bad32, 3, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(sc.Rgb(2, 2), 0u);
  // Longer lists of 16-bit indices above 32767: the range they reach is drawn, and one index
  // beyond the vertex count anywhere in the list refuses the draw.
  ASSERT_EQ(vb->Lock(DDLOCK_WAIT, &mem, nullptr), D3D_OK);
  v = static_cast<TL*>(mem);
  v[40000] = TL{0, 0, 0.5f, 1, 0xFF00FF00u, 0, 0, 0};
  v[40001] = TL{16, 0, 0.5f, 1, 0xFF00FF00u, 0, 0, 0};
  v[40002] = TL{0, 16, 0.5f, 1, 0xFF00FF00u, 0, 0, 0};
  vb->Unlock();
  WORD many[21];
  for (int i = 0; i < 21; ++i) many[i] = static_cast<WORD>(40000 + i % 3);
  ASSERT_EQ(d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 40003, many, 21, 0), D3D_OK);
  EXPECT_EQ(sc.Rgb(2, 2), 0x00FF00u);
  sc.Clear(0, 1, 0);
  for (int at : {4, 19}) {
    const WORD kept = many[at];
    many[at] = 40003;
    EXPECT_EQ(d->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, vb, 0, 40003, many, 21, 0), D3DERR_INVALIDCALL) << at;
    many[at] = kept;
  }
  EXPECT_EQ(sc.Rgb(2, 2), 0u);
  vb->Release();
  // Blend weights are part of the layout but do not move the vertex.
  struct B2 { float x, y, z, w0, w1; DWORD c; } tri[3] = {{-1, 1, 0.5f, 0.3f, 0.7f, 0xFF00FF00u}, {3, 1, 0.5f, 0, 0, 0xFF00FF00u}, {-1, -3, 0.5f, 0, 0, 0xFF00FF00u}};
  ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZB2 | D3DFVF_DIFFUSE, tri, 3, 0), D3D_OK);
  EXPECT_EQ(sc.Rgb(2, 2), 0x00FF00u);
}

TEST(D3DBadCalls, AreRefusedWithoutDrawingOrWritingOutsideTheSurface) {
  Scene sc(16, 16);
  IDirect3DDevice7* d = sc.dev;
  IDirectDrawSurface7* tex = MakeSurface(sc.dd, 4, 4, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
  EXPECT_EQ(d->SetTexture(8, tex), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->SetTextureStageState(8, D3DTSS_COLOROP, D3DTOP_DISABLE), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->SetTextureStageState(0, static_cast<D3DTEXTURESTAGESTATETYPE>(7), 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->SetTextureStageState(0, D3DTSS_COLOROP, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->SetTextureStageState(0, D3DTSS_COLOROP, 24), D3DERR_INVALIDCALL);
  DWORD v = 0;
  EXPECT_EQ(d->GetTextureStageState(8, D3DTSS_COLOROP, &v), D3DERR_INVALIDCALL);
  for (DWORD s : {0u, 3u, 200u, 0xFFFFFFFFu})
    EXPECT_EQ(d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(s), 1), D3DERR_INVALIDCALL) << s;
  EXPECT_EQ(d->SetRenderState(D3DRENDERSTATE_CULLMODE, 7), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->GetRenderState(D3DRENDERSTATE_CULLMODE, &v), D3D_OK);
  EXPECT_EQ(v, static_cast<DWORD>(D3DCULL_NONE));  // unchanged
  D3DMATRIX any{};
  EXPECT_EQ(d->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(24), &any), D3DERR_INVALIDCALL);
  D3DVIEWPORT7 big{0, 0, 17, 16, 0, 1};
  EXPECT_EQ(d->SetViewport(&big), D3DERR_INVALIDCALL);
  D3DLIGHT7 l{};
  EXPECT_EQ(d->SetLight(0, &l), D3DERR_INVALIDCALL);  // no light type
  for (DWORD i = 0; i < 8; ++i) EXPECT_EQ(d->LightEnable(i, TRUE), D3D_OK);
  EXPECT_EQ(d->LightEnable(8, TRUE), D3DERR_INVALIDCALL);  // at most 8 lights at once
  // Draw calls with bad arguments.
  TL q[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {16, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {0, 16, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}};
  const WORD idx[3] = {0, 1, 3};
  EXPECT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kTLFvf, q, 3, idx, 3, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(7), kTLFvf, q, 3, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_RESERVED0 | D3DFVF_XYZ, q, 3, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, q, 3, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(sc.Rgb(1, 1), 0u);
  D3DVERTEXBUFFERDESC bad{sizeof bad, 0, D3DFVF_TEX8 + D3DFVF_TEX1, 10};
  IDirect3DVertexBuffer7* vb = nullptr;
  EXPECT_EQ(sc.d3d->CreateVertexBuffer(&bad, &vb, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(vb, nullptr);
  // Coordinates far outside, infinite or not a number: nothing is written beyond the rows.
  ddraw::SurfaceMemory m = Memory(sc.target);
  ASSERT_GT(static_cast<uint32_t>(m.pitch), m.width * 4);
  std::vector<uint8_t> pad_before;
  for (uint32_t y = 0; y < m.height; ++y) pad_before.insert(pad_before.end(), m.bits + y * m.pitch + m.width * 4, m.bits + (y + 1) * m.pitch);
  const float huge = 1e30f, nan = std::nanf("");
  TL wild[9] = {{-huge, -huge, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {huge, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {0, huge, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0},
                {nan, 0, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {8, nan, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {16, 16, nan, nan, 0xFFFFFFFFu, 0, nan, nan},
                {-3e5f, -5, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {3e5f, 8, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}, {8, 40, 0.5f, 1, 0xFFFFFFFFu, 0, 0, 0}};
  d->SetTexture(0, tex);
  EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, kTLFvf, wild, 9, 0), D3D_OK);
  EXPECT_EQ(d->DrawPrimitive(D3DPT_LINESTRIP, kTLFvf, wild, 9, 0), D3D_OK);
  EXPECT_EQ(d->DrawPrimitive(D3DPT_POINTLIST, kTLFvf, wild, 9, 0), D3D_OK);
  std::vector<uint8_t> pad_after;
  for (uint32_t y = 0; y < m.height; ++y) pad_after.insert(pad_after.end(), m.bits + y * m.pitch + m.width * 4, m.bits + (y + 1) * m.pitch);
  EXPECT_EQ(pad_before, pad_after);
  // Clear rectangles beyond the target are limited to it.
  D3DRECT r{-10, -10, 100, 100};
  EXPECT_EQ(d->Clear(1, &r, D3DCLEAR_TARGET, 0xFF123456u, 1, 0), D3D_OK);
  EXPECT_EQ(sc.Rgb(15, 15), 0x123456u);
  d->SetTexture(0, nullptr);
  tex->Release();
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

// Lit vertices are processed four at a time where they can be: each must come out as it does
// alone, byte for byte, also out of a light's range, on a light, with zero normals and behind
// the eye.
TEST(D3DLighting, VerticesProcessedFourAtATimeMatchOneAtATime) {
  struct MeshV {
    float x, y, z, nx, ny, nz, u, v;
  };
  d3dsw::FvfLayout layout;
  ASSERT_TRUE(d3dsw::DecodeFvf(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, &layout));
  std::vector<MeshV> mesh;
  uint32_t seed = 99;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
  };
  for (int i = 0; i < 61; ++i) mesh.push_back({4 * rnd(), 4 * rnd(), 6 + 6 * rnd(), rnd(), rnd(), rnd(), rnd(), rnd()});
  mesh[5] = {0, 1, 2, 0, 0, 0, 0, 0};       // no normal
  mesh[9] = {1, -1, 3, 0.3f, 0.2f, 0, 0, 0};  // on the point light
  mesh[14].z = -3;                           // behind the eye
  d3dsw::VertexState st;
  st.world = d3dsw::Identity();
  st.view = d3dsw::Identity();
  st.view._41 = 0.25f;
  const d3dbench::Matrix proj = d3dbench::Perspective(1.1f, 4.0f / 3.0f, 1.0f, 50.0f);
  std::memcpy(&st.projection, proj.m, sizeof st.projection);
  st.viewport = D3DVIEWPORT7{3, 2, 640, 480, 0.0f, 1.0f};
  st.material.diffuse = {0.9f, 0.7f, 1.0f, 0.8f};
  st.material.ambient = {0.5f, 1.0f, 0.25f, 1.0f};
  st.material.emissive = {0.05f, 0.0f, 0.1f, 0.0f};
  D3DLIGHT7 sun{}, lamp{}, lamp2{};
  sun.dltType = D3DLIGHT_DIRECTIONAL;
  sun.dcvDiffuse = {0.9f, 0.85f, 0.8f, 1};
  sun.dcvAmbient = {0.1f, 0.0f, 0.05f, 1};
  sun.dvDirection = {0.4f, -0.6f, 0.7f};
  lamp.dltType = D3DLIGHT_POINT;
  lamp.dcvDiffuse = {0.6f, 0.4f, 0.2f, 1};
  lamp.dcvAmbient = {0.0f, 0.2f, 0.1f, 1};
  lamp.dvPosition = {1.25f, -1, 3};  // mesh[9] in camera space
  lamp.dvRange = 6;
  lamp.dvAttenuation0 = 0.5f;
  lamp.dvAttenuation1 = 0.05f;
  lamp.dvAttenuation2 = 0.01f;
  lamp2 = lamp;
  lamp2.dvPosition = {-2, 2, 8};
  lamp2.dvRange = 100;
  lamp2.dvAttenuation0 = 0;
  lamp2.dvAttenuation1 = 0;
  lamp2.dvAttenuation2 = 0;
  st.lights = {sun, lamp, lamp2};
  st.ambient = 0x00302010u;
  st.stage_count = 1;
  st.fog = true;
  st.fog_mode = D3DFOG_LINEAR;
  st.fog_start = 4;
  st.fog_end = 14;
  for (bool normalize : {false, true}) {
    st.normalize = normalize;
    d3dsw::VertexProcessor vp;
    vp.Begin(st);
    const auto* data = reinterpret_cast<const uint8_t*>(mesh.data());
    std::vector<d3dsw::PVertex> together(mesh.size()), alone(mesh.size());
    std::memset(together.data(), 0, together.size() * sizeof(d3dsw::PVertex));
    std::memset(alone.data(), 0, alone.size() * sizeof(d3dsw::PVertex));
    vp.Process(layout, data, 0, mesh.size(), together.data());
    for (size_t i = 0; i < mesh.size(); ++i) vp.Process(layout, data, i, 1, &alone[i]);
    int differ = 0;
    for (size_t i = 0; i < mesh.size(); ++i)
      differ += std::memcmp(&together[i], &alone[i], sizeof(d3dsw::PVertex)) != 0;
    EXPECT_EQ(differ, 0) << "normalize " << normalize;
    EXPECT_NE(together[14].code, 0u);
    EXPECT_GT(together[0].s.diffuse[0], 0.0f);
  }
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

// Vertices without normals drawn with lighting off are processed four at a time too: each must
// come out as it does alone, byte for byte, for layouts with and without colours, with fog on
// and off, with coordinates made from the camera-space position or taken as they are (from a set
// the vertices have or not), also behind the eye and outside the guard band.
TEST(D3DLighting, UnlitVerticesProcessedFourAtATimeMatchOneAtATime) {
  struct Layout {
    DWORD fvf;
    int floats;  // per vertex: position, colours (one float's room each), coordinates
  };
  const Layout layouts[] = {{D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 6},
                            {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1, 7},
                            {D3DFVF_XYZ | D3DFVF_TEX1, 5},
                            {D3DFVF_XYZ, 3}};
  uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  auto rnd = [&] { return static_cast<float>(next() >> 8) / 16777216.0f * 2.0f - 1.0f; };
  d3dsw::VertexState st;
  st.world = d3dsw::Identity();
  st.world._42 = -0.5f;
  st.view = d3dsw::Identity();
  st.view._41 = 0.25f;
  const d3dbench::Matrix proj = d3dbench::Perspective(1.1f, 4.0f / 3.0f, 1.0f, 50.0f);
  std::memcpy(&st.projection, proj.m, sizeof st.projection);
  st.viewport = D3DVIEWPORT7{3, 2, 640, 480, 0.0f, 1.0f};
  st.lighting = false;
  st.stage_count = 2;
  st.tex_index[1] = D3DTSS_TCI_CAMERASPACEPOSITION;
  st.fog_mode = D3DFOG_LINEAR;
  st.fog_start = 4;
  st.fog_end = 14;
  int cases = 0;
  for (const Layout& l : layouts)
    for (bool fog : {false, true})
      for (DWORD second : {DWORD{D3DTSS_TCI_CAMERASPACEPOSITION}, DWORD{0}, DWORD{1}}) {
      st.tex_index[1] = second;
      seed = 7;
      d3dsw::FvfLayout layout;
      ASSERT_TRUE(d3dsw::DecodeFvf(l.fvf, &layout));
      ASSERT_EQ(layout.stride, 4 * l.floats);
      std::vector<uint32_t> words;
      const int count = 43;
      for (int i = 0; i < count; ++i)
        for (int k = 0; k < l.floats; ++k) {
          // Positions and coordinates as floats, colours as they are.
          const bool colour = k >= 3 && k < 3 + (l.floats - 3 - (l.fvf & D3DFVF_TEX1 ? 2 : 0));
          float f = k == 2 ? 6 + 6 * rnd() : 4 * rnd();
          if (i == 11 && k == 2) f = -3;   // behind the eye
          if (i == 17 && k == 0) f = 1e9f;  // beyond the guard band
          uint32_t w;
          std::memcpy(&w, &f, 4);
          words.push_back(colour ? next() : w);
        }
      st.fog = fog;
      d3dsw::VertexProcessor vp;
      vp.Begin(st);
      const auto* data = reinterpret_cast<const uint8_t*>(words.data());
      std::vector<d3dsw::PVertex> together(count), alone(count);
      std::memset(together.data(), 0, together.size() * sizeof(d3dsw::PVertex));
      std::memset(alone.data(), 0, alone.size() * sizeof(d3dsw::PVertex));
      vp.Process(layout, data, 0, count, together.data());
      for (int i = 0; i < count; ++i) vp.Process(layout, data, size_t(i), 1, &alone[size_t(i)]);
      int differ = 0;
      for (int i = 0; i < count; ++i) differ += std::memcmp(&together[size_t(i)], &alone[size_t(i)], sizeof(d3dsw::PVertex)) != 0;
      EXPECT_EQ(differ, 0) << "layout " << l.fvf << " fog " << fog << " second stage " << second;
      EXPECT_NE(together[11].code, 0u);
      EXPECT_NE(together[17].code, 0u);
      EXPECT_EQ(together[0].code, 0u);
      ++cases;
    }
  EXPECT_EQ(cases, 24);
}

}  // namespace
}  // namespace d3dtest

namespace d3dtest {
namespace {

// Texture coordinates taken as they are equal those through an identity texture transform, for
// sets of two to four coordinates and for a stage that names a set the vertices do not have; a
// single coordinate comes with a second of 0.
TEST(D3DTexture, UntransformedCoordinatesMatchAnIdentityTransform) {
  const float data[2][10] = {{0.5f, -1.25f, 3, 0.25f, 0.75f, 0.125f, 2.5f, 1, 2, 3},
                             {-2, 1, 4, 1.5f, -0.5f, 8, 0.375f, 4, 5, 6}};
  for (DWORD size : {D3DFVF_TEXCOORDSIZE1(0), D3DFVF_TEXCOORDSIZE2(0), D3DFVF_TEXCOORDSIZE3(0), D3DFVF_TEXCOORDSIZE4(0)})
    for (DWORD set : {0u, 1u}) {
      d3dsw::FvfLayout layout;
      ASSERT_TRUE(d3dsw::DecodeFvf(D3DFVF_XYZ | D3DFVF_TEX1 | size, &layout));
      d3dsw::VertexState st;
      st.world = st.view = st.projection = d3dsw::Identity();
      st.viewport = D3DVIEWPORT7{0, 0, 64, 64, 0.0f, 1.0f};
      st.lighting = false;
      st.stage_count = 1;
      st.tex_index[0] = set;
      st.texture[0] = d3dsw::Identity();
      d3dsw::PVertex out[2][2];
      for (int transformed = 0; transformed < 2; ++transformed) {
        st.tex_flags[0] = transformed ? D3DTTFF_COUNT2 : D3DTTFF_DISABLE;
        d3dsw::VertexProcessor vp;
        vp.Begin(st);
        std::memset(out[transformed], 0, sizeof out[transformed]);
        const int stride = layout.stride;
        std::vector<uint8_t> bytes(2 * static_cast<size_t>(stride));
        for (int v = 0; v < 2; ++v) std::memcpy(&bytes[static_cast<size_t>(v * stride)], data[v], static_cast<size_t>(stride));
        vp.Process(layout, bytes.data(), 0, 2, out[transformed]);
      }
      for (int v = 0; v < 2; ++v) {
        const float* tex = out[0][v].s.tex[0];
        if (size == D3DFVF_TEXCOORDSIZE1(0)) {  // a transform would see a second coordinate of 1
          EXPECT_EQ(tex[0], set == 0 ? data[v][3] : 0.0f);
          EXPECT_EQ(tex[1], 0.0f);
          EXPECT_EQ(tex[2], 1.0f);
        } else {
          EXPECT_EQ(std::memcmp(tex, out[1][v].s.tex[0], sizeof out[0][v].s.tex[0]), 0)
              << "size " << size << " set " << set << " vertex " << v;
        }
      }
      if (set == 1) {
        EXPECT_EQ(out[0][0].s.tex[0][0], 0.0f);
      }
    }
}

}  // namespace
}  // namespace d3dtest

// Samples of full-screen passes kept from frame to frame: frames drawn with the kept samples must
// be byte for byte those drawn without, and whatever changes what a pass samples (its texture's
// texels by any way of writing them, its coordinates, its filter and address modes, the depth
// test that cuts its runs) must show in the next frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/d3d_effects/passes.h"
#include "platform/d3d/d3d_fixture.h"
#include "platform/d3d/raster.h"
#include "platform/d3d/sample_cache.h"
#include "platform/gdi/gdi.h"

namespace d3dtest {
namespace {

using effectpass::Blending;
using effectpass::Pass;
using effectpass::PassScene;
using Reuse = Scoped<bool, d3dsw::SampleReuse, d3dsw::SetSampleReuse>;

constexpr int kWidth = 200, kHeight = 150;  // spans large enough to be kept
constexpr int kFrames = 6;
constexpr int kChangeAt = 3;  // after a frame that recorded and one that replayed

struct Frame {
  std::vector<uint8_t> color, depth;
};

// What comes before a frame's draw (after the background is put back).
using Change = std::function<void(PassScene&, Pass&, int frame)>;

// A light map over the whole target, in a grid of 3 x 3 vertices (cells of about 100 x 75).
Pass LightMap() {
  Pass p;
  p.blending = Blending::Add;
  p.tex_width = 256, p.tex_height = 256;
  p.dark_half = true;
  p.columns = p.rows = 3;
  return p;
}

struct Setting {
  int threads = 1;
  PixelFormat color = PixelFormat::X8R8G8B8, depth = PixelFormat::Z24S8;
  int width = kWidth, height = kHeight;
};

std::vector<Frame> DrawFrames(Pass pass, bool reuse, const Change& change, const Setting& s) {
  Reuse r(reuse);
  Threads t(s.threads);
  PassScene scene(s.width, s.height, s.color, s.depth);
  std::vector<Frame> frames;
  for (int f = 0; f < kFrames; ++f) {
    scene.Reset();
    if (change) change(scene, pass, f);
    scene.Prepare(pass, false);
    scene.Tint(static_cast<uint32_t>(f) * 7919u + 1u);
    scene.Draw();
    frames.push_back({scene.RawColor(), scene.RawDepth()});
  }
  return frames;
}

// The frames with kept samples are those without, and some spans were replayed.
void ExpectSameFrames(const Pass& pass, const Change& change, const std::string& what, const Setting& setting = {}) {
  const uint64_t replayed = d3dsw::SampleReuseSoFar().replayed;
  const std::vector<Frame> kept = DrawFrames(pass, true, change, setting);
  EXPECT_GT(d3dsw::SampleReuseSoFar().replayed, replayed) << what << ": nothing was replayed";
  const std::vector<Frame> computed = DrawFrames(pass, false, change, setting);
  for (int f = 0; f < kFrames; ++f) {
    const std::vector<uint8_t>& a = kept[static_cast<size_t>(f)].color;
    const std::vector<uint8_t>& b = computed[static_cast<size_t>(f)].color;
    size_t differ = 0, first = a.size();
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) ++differ, first = std::min(first, i);
    EXPECT_EQ(differ, 0u) << what << ", frame " << f << ": first differing byte " << first;
    EXPECT_TRUE(kept[static_cast<size_t>(f)].depth == computed[static_cast<size_t>(f)].depth) << what << ", frame " << f;
  }
}

// Background depths of their own in every frame, about the pass's depth (0.5): the depth test
// keeps other pixels of each run from frame to frame.
void ShuffleDepth(PassScene& scene, int frame) {
  ddraw::SurfaceMemory z = Memory(scene.depth());
  for (uint32_t y = 0; y < z.height; ++y)
    for (uint32_t x = 0; x < z.width; ++x) {
      const uint32_t h = effectpass::Mix((y * z.width + x) ^ (static_cast<uint32_t>(frame) * 0x9E3779B9u));
      const double d = 0.3 + 0.4 * static_cast<double>(h & 0xFF) / 255.0;
      ddraw::write_pixel(z.bits + y * z.pitch + x * z.format->bytes, z.format->bytes, ddraw::pack_depth(*z.format, d, 0));
    }
}

// Texels of another pattern, written into a locked texture.
void WriteTexels(const DDSURFACEDESC2& d, uint32_t seed) {
  for (DWORD y = 0; y < d.dwHeight; ++y)
    for (DWORD x = 0; x < d.dwWidth; ++x) {
      const uint32_t v = effectpass::Mix((y * d.dwWidth + x) ^ seed);
      std::memcpy(static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch + 4 * x, &v, 4);
    }
}

TEST(D3DSampleReuse, FramesWithKeptSamplesAreThoseComputed) {
  struct Case {
    const char* what;
    void (*change)(Pass&);
  };
  const Case cases[] = {
      {"the light map", [](Pass&) {}},
      {"aligned columns of a clamped map", [](Pass& p) { p.dark_half = false; }},
      {"slanted columns", [](Pass& p) { p.shear = 13.7f; }},
      {"perspective-correct coordinates", [](Pass& p) { p.perspective = true; }},
      {"coordinates beyond the texture, wrapped", [](Pass& p) { p.u0 = -0.6f, p.u1 = 1.7f, p.address = D3DTADDRESS_WRAP; }},
      {"point samples", [](Pass& p) { p.linear = false; }},
      {"the texture alone, opaque", [](Pass& p) { p.modulate = false, p.blending = Blending::Opaque; }},
      {"alpha blended", [](Pass& p) { p.blending = Blending::Alpha; }},
      {"premultiplied, depth-tested with writes", [](Pass& p) { p.blending = Blending::Premultiplied, p.zfunc = D3DCMP_LESS, p.z_write = true; }},
  };
  for (const Case& c : cases) {
    Pass p = LightMap();
    c.change(p);
    ExpectSameFrames(p, nullptr, c.what);
  }
  // A fog layer over a background whose depths change from frame to frame.
  Pass fog = LightMap();
  fog.blending = Blending::Premultiplied;
  fog.address = D3DTADDRESS_WRAP;
  fog.wrap_flags = true;
  fog.u1 = 3, fog.v1 = 2;
  fog.shear = -9.6f;
  fog.zfunc = D3DCMP_LESS;
  ExpectSameFrames(fog, [](PassScene& s, Pass&, int frame) { ShuffleDepth(s, frame); }, "a fog layer");
  // Black runs written opaque into a 16-bit target read their zero samples.
  Pass opaque = LightMap();
  opaque.blending = Blending::Opaque;
  Setting r565;
  r565.color = PixelFormat::R5G6B5, r565.depth = PixelFormat::Z16;
  ExpectSameFrames(opaque, nullptr, "opaque into R5G6B5", r565);
  // Grids small enough to be drawn on the calling thread, and large enough to be drawn in bands
  // of rows on several threads, each band keeping its own samples.
  Pass banded = LightMap();
  banded.columns = 9, banded.rows = 5;
  for (int threads : {1, 3, 8}) {
    Setting s;
    s.threads = threads;
    ExpectSameFrames(LightMap(), nullptr, "threads " + std::to_string(threads), s);
    s.width = 640, s.height = 240;
    ExpectSameFrames(banded, nullptr, "in bands, threads " + std::to_string(threads), s);
  }
}

TEST(D3DSampleReuse, WhatChangesTheSamplesShowsInTheNextFrame) {
  struct Case {
    const char* what;
    Change change;
  };
  auto at_change = [](std::function<void(PassScene&, Pass&)> f) -> Change {
    return [f](PassScene& s, Pass& p, int frame) {
      if (frame == kChangeAt) f(s, p);
    };
  };
  const auto locked = std::make_shared<DDSURFACEDESC2>();
  const Case cases[] = {
      {"texels locked and written", at_change([](PassScene& s, Pass&) {
         DDSURFACEDESC2 d{};
         d.dwSize = sizeof d;
         ASSERT_EQ(s.texture()->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
         WriteTexels(d, 0x1234u);
         ASSERT_EQ(s.texture()->Unlock(nullptr), DD_OK);
       })},
      {"texels written while locked, frame after frame", [locked](PassScene& s, Pass&, int frame) {
         // Locked once, never unlocked, written in each frame from then on.
         if (frame < kChangeAt) return;
         if (frame == kChangeAt) {
           *locked = DDSURFACEDESC2{};
           locked->dwSize = sizeof *locked;
           ASSERT_EQ(s.texture()->Lock(nullptr, locked.get(), DDLOCK_WAIT, nullptr), DD_OK);
         }
         WriteTexels(*locked, static_cast<uint32_t>(frame));
       }},
      {"texels written through the device's memory access", at_change([](PassScene& s, Pass&) {
         ddraw::SurfaceMemory m = Memory(s.texture());
         for (uint32_t y = 0; y < m.height; ++y) std::memset(m.bits + y * m.pitch, 0x5A, m.width * 4);
       })},
      {"a colour fill", at_change([](PassScene& s, Pass&) {
         DDBLTFX fx{};
         fx.dwSize = sizeof fx;
         fx.dwFillColor = 0xFF80C040u;
         RECT r{10, 20, 200, 180};
         ASSERT_EQ(s.texture()->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
       })},
      {"a copy from another surface", at_change([](PassScene& s, Pass&) {
         IDirectDrawSurface7* other = MakeSurface(s.directdraw(), 128, 128, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
         FillTexture(other, [](int x, int y) { return effectpass::Mix(static_cast<uint32_t>(x * 131 + y)); });
         RECT r{0, 0, 128, 128};
         ASSERT_EQ(s.texture()->BltFast(40, 30, other, &r, 0), DD_OK);
         other->Release();
       })},
      {"a device context's fill", at_change([](PassScene& s, Pass&) {
         HDC dc = nullptr;
         ASSERT_EQ(s.texture()->GetDC(&dc), DD_OK);
         SetBkColor(dc, RGB(250, 200, 90));
         RECT r{0, 0, 256, 100};
         ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
         ASSERT_EQ(s.texture()->ReleaseDC(dc), DD_OK);
       })},
      {"other texture coordinates", [](PassScene&, Pass& p, int frame) {
         if (frame == kChangeAt) p.u1 += 1.0f / 1024.0f;
       }},
      {"point samples instead of linear ones", [](PassScene&, Pass& p, int frame) {
         if (frame == kChangeAt) p.linear = false;
       }},
      {"wrapped instead of clamped", [](PassScene&, Pass& p, int frame) {
         if (frame == 0) p.u0 = -0.6f, p.u1 = 1.7f;
         if (frame == kChangeAt) p.address = D3DTADDRESS_WRAP;
       }},
      {"runs cut by the depth test in other places", [](PassScene& s, Pass& p, int frame) {
         p.zfunc = D3DCMP_LESS;
         ShuffleDepth(s, frame);
       }},
  };
  for (const Case& c : cases) ExpectSameFrames(LightMap(), c.change, c.what);
}

// A texture the device draws into: cleared, and covered in part by a triangle, between frames.
TEST(D3DSampleReuse, ATextureTheDeviceDrawsIntoShowsWhatWasDrawn) {
  auto change = [](PassScene& s, Pass&, int frame) {
    if (frame == 0) {
      IDirectDrawSurface7* t = MakeSurface(s.directdraw(), 256, 256, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE);
      FillTexture(t, [](int x, int y) { return effectpass::Mix(static_cast<uint32_t>(y * 256 + x)); });
      s.UseTexture(t);
      t->Release();
    }
    if (frame < kChangeAt) return;
    IDirect3DDevice7* d = s.device();
    ASSERT_EQ(d->SetRenderTarget(s.texture(), 0), D3D_OK);
    D3DRECT r{16, 16, 140, 120};
    ASSERT_EQ(d->Clear(1, &r, D3DCLEAR_TARGET, 0xFF000000u | static_cast<DWORD>(frame) * 0x00302010u, 1.0f, 0), D3D_OK);
    d->SetTexture(0, nullptr);
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
    struct V {
      float x, y, z, rhw;
      DWORD diffuse;
    };
    const float o = static_cast<float>(frame) * 9.0f;
    const V tri[3] = {{100 + o, 10, 0.5f, 1, 0xFFFF0000u}, {250, 200, 0.5f, 1, 0xFF00FF00u}, {30, 240 - o, 0.5f, 1, 0xFF0000FFu}};
    ASSERT_EQ(d->BeginScene(), D3D_OK);
    ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, tri, 3, 0), D3D_OK);
    ASSERT_EQ(d->EndScene(), D3D_OK);
    ASSERT_EQ(d->SetRenderTarget(s.target(), 0), D3D_OK);
  };
  Pass p = LightMap();
  p.dark_half = false;  // (the scene's own textures are of one pattern or the other)
  ExpectSameFrames(p, change, "drawn into");
}

// The cache's own bounds: entries unused for a few frames go, and a recording that would pass
// the budget keeps nothing.
TEST(D3DSampleReuse, TheCacheDropsUnusedEntriesAndKeepsWithinItsBudget) {
  using d3dsw::SampleCache;
  auto key = [](int y0) {
    d3dsw::SampleKey k;
    std::memset(&k, 0, sizeof k);
    k.generation = 1;
    k.y0 = y0, k.y1 = y0 + 100;
    return k;
  };
  const std::vector<uint32_t> samples(64, 0x01020304u);
  // Seen, then recorded with `runs` runs of 64 samples: true if kept.
  auto record = [&](SampleCache& c, int y0, size_t runs) {
    EXPECT_EQ(c.Open(key(y0)), SampleCache::Use::kNone);
    c.Close(SampleCache::kMinPixels);
    EXPECT_EQ(c.Open(key(y0)), SampleCache::Use::kRecord);
    c.RecordRow(0, 64);
    bool kept = true;
    for (size_t i = 0; i < runs && kept; ++i) kept = c.RecordRun(64, samples.data(), false);
    c.Close(SampleCache::kMinPixels);
    return kept;
  };
  SampleCache c;
  ASSERT_TRUE(record(c, 0, 10));
  EXPECT_EQ(c.Open(key(0)), SampleCache::Use::kReplay);
  ASSERT_TRUE(c.ReplayRow(0, 64));
  const uint32_t* back = c.ReplayRun(64);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::vector<uint32_t>(back, back + 64), samples);
  c.Close(0);
  // A span too small is not remembered.
  EXPECT_EQ(c.Open(key(500)), SampleCache::Use::kNone);
  c.Close(SampleCache::kMinPixels - 1);
  EXPECT_EQ(c.Open(key(500)), SampleCache::Use::kNone);
  c.Close(0);
  // However many spans come between two frames, the entries stay bounded.
  for (int i = 0; i < static_cast<int>(SampleCache::kMaxEntries) + 10; ++i) {
    c.Open(key(1000 + i));
    c.Close(SampleCache::kMinPixels);
  }
  EXPECT_EQ(c.entries(), SampleCache::kMaxEntries);
  c.NextFrame(), c.NextFrame(), c.NextFrame(), c.NextFrame();
  EXPECT_EQ(c.entries(), 0u);
  ASSERT_TRUE(record(c, 0, 10));
  // Other rows than those recorded: the entry goes.
  EXPECT_EQ(c.Open(key(0)), SampleCache::Use::kReplay);
  EXPECT_FALSE(c.ReplayRow(1, 64));
  c.Close(0);
  EXPECT_EQ(c.entries(), 0u);
  EXPECT_EQ(c.words(), 0u);

  ASSERT_TRUE(record(c, 0, 10));
  EXPECT_GT(c.words(), 640u);
  for (uint32_t f = 0; f < SampleCache::kKeepFrames; ++f) c.NextFrame();
  EXPECT_EQ(c.entries(), 1u);
  c.NextFrame();
  EXPECT_EQ(c.entries(), 0u);
  EXPECT_EQ(c.words(), 0u);

  // Past the budget nothing of the span is kept; what fits stays.
  const size_t runs = SampleCache::kBudgetWords / 65;
  ASSERT_TRUE(record(c, 0, runs / 2));
  EXPECT_FALSE(record(c, 200, runs));
  EXPECT_LE(c.words(), SampleCache::kBudgetWords);
  EXPECT_EQ(c.Open(key(200)), SampleCache::Use::kRecord);
  c.Close(0);
  EXPECT_EQ(c.Open(key(0)), SampleCache::Use::kReplay);
  c.Close(0);
}

}  // namespace
}  // namespace d3dtest

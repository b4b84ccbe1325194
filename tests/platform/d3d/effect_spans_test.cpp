// Full-screen textured passes like the effects' (additive light maps, premultiplied fog layers)
// drawn on the device's one-pass spans (with their loops of eight pixels and of four) must leave
// the same colour and depth bytes as the chunked per-pixel path, for every blending, address
// mode, texture size and target format those spans take, and on several drawing threads as on one.
#include <gtest/gtest.h>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include <string>
#include <vector>

#include "bench/d3d_effects/passes.h"
#include "platform/d3d/d3d_fixture.h"
#include "platform/d3d/raster.h"

namespace d3dtest {
namespace {

using effectpass::Blending;
using effectpass::Pass;
using ddraw::PixelFormat;

struct Target {
  PixelFormat color, depth;
};

std::string Describe(const Pass& p, const Target& t, int threads) {
  static const char* const kBlend[] = {"opaque", "alpha", "add", "premultiplied"};
  std::string s = std::string(kBlend[static_cast<int>(p.blending)]) + (p.address == D3DTADDRESS_CLAMP ? " clamp " : " wrap ") +
                  std::to_string(p.tex_width) + "x" + std::to_string(p.tex_height) + (p.linear ? " linear" : " point") +
                  (p.modulate ? "" : " texture alone") + (p.gouraud ? "" : " flat") + (p.perspective ? " perspective" : "") +
                  (p.wrap_flags ? " cylindrical" : "") + (p.dark_half ? " half black" : "") + (p.lit_spots ? " lit spots" : "") + " zfunc " + std::to_string(p.zfunc) + (p.z_write ? " z write" : "") +
                  " target " + std::to_string(static_cast<int>(t.color)) + "/" + std::to_string(static_cast<int>(t.depth)) +
                  " threads " + std::to_string(threads);
  return s;
}

// Draws the pass on the one-pass spans with their loops of eight pixels (where the processor has
// them) and of four, and on the chunked path, over the same background (of one depth when
// flat_depth is at least 0), and compares the bytes. (The chunked draw comes between the other
// two, so that each draw prepares its own state.)
void ExpectSamePictures(const Pass& pass, const Target& target, int threads = 1, int width = 61, int height = 45,
                        double flat_depth = -1) {
  Threads t(threads);
  effectpass::PassScene scene(width, height, target.color, target.depth);
  if (flat_depth >= 0) scene.FlatDepth(flat_depth);
  struct Way {
    bool chunked, wide;
    const char* name;
  };
  const Way ways[] = {{false, true, "eight at a time"}, {true, false, "chunked"}, {false, false, "four at a time"}};
  std::vector<uint8_t> color[3], depth[3];
  for (int w = 0; w < 3; ++w) {
    Wide wide(ways[w].wide);
    scene.Reset();
    scene.Prepare(pass, ways[w].chunked);
    scene.Draw();
    color[w] = scene.RawColor();
    depth[w] = scene.RawDepth();
  }
  // The pass changed the picture (a comparison of two untouched backgrounds would show nothing),
  // unless a background of one depth hides it.
  scene.Reset();
  if (flat_depth < 0) {
    EXPECT_NE(color[1], scene.RawColor()) << Describe(pass, target, threads);
  }
  for (int w : {0, 2}) {
    size_t differ = 0, first = color[1].size();
    for (size_t i = 0; i < color[1].size(); ++i)
      if (color[w][i] != color[1][i]) {
        ++differ;
        first = std::min(first, i);
      }
    EXPECT_EQ(differ, 0u) << Describe(pass, target, threads) << ", " << ways[w].name << ": first differing byte " << first;
    EXPECT_TRUE(depth[w] == depth[1]) << Describe(pass, target, threads) << ", " << ways[w].name;
  }
}

// The texture coordinates run beyond 0..1 and the grid beyond the target's sides, so that
// addressing and clipping both take part.
Pass Base(Blending b, DWORD address, int tw, int th, bool linear) {
  Pass p;
  p.blending = b;
  p.address = address;
  p.tex_width = tw, p.tex_height = th;
  p.linear = linear;
  p.u0 = -0.6f, p.v0 = -0.45f, p.u1 = 1.7f, p.v1 = 1.35f;
  p.margin = 3.5f;
  p.columns = 5, p.rows = 4;
  return p;
}

TEST(D3DEffectSpans, BlendingsAddressModesAndTextureSizesMatchTheChunkedPath) {
  const Target targets[] = {{PixelFormat::X8R8G8B8, PixelFormat::Z24S8},
                            {PixelFormat::A8R8G8B8, PixelFormat::Z24S8},
                            {PixelFormat::R5G6B5, PixelFormat::Z16},
                            {PixelFormat::X1R5G5B5, PixelFormat::Z32}};
  struct Size {
    int w, h;
  };
  // Sizes of neither power of two, of one texel, and of powers of two.
  const Size sizes[] = {{13, 7}, {1, 1}, {16, 16}, {100, 3}};
  for (const Target& t : targets)
    for (Blending b : {Blending::Opaque, Blending::Alpha, Blending::Add, Blending::Premultiplied})
      for (DWORD address : {DWORD{D3DTADDRESS_CLAMP}, DWORD{D3DTADDRESS_WRAP}})
        for (const Size& s : sizes)
          for (bool linear : {true, false}) ExpectSamePictures(Base(b, address, s.w, s.h, linear), t);
}

TEST(D3DEffectSpans, DepthTestsShadingAndCoordinatesMatchTheChunkedPath) {
  const Target target{PixelFormat::X8R8G8B8, PixelFormat::Z24S8};
  struct Case {
    const char* what;
    void (*change)(Pass&);
  };
  const Case cases[] = {
      {"depth test less, no writes", [](Pass& p) { p.zfunc = D3DCMP_LESS; }},
      {"depth test less-equal with writes", [](Pass& p) { p.zfunc = D3DCMP_LESSEQUAL, p.z_write = true; }},
      {"depth writes without a test", [](Pass& p) { p.zfunc = D3DCMP_ALWAYS, p.z_write = true; }},
      {"one diffuse colour", [](Pass& p) { p.gouraud = false; }},
      {"one white diffuse colour", [](Pass& p) { p.gouraud = false, p.flat_diffuse = 0xFFFFFFFFu; }},
      {"a diffuse of channels 0 and 255 at the vertices, steep between them", [](Pass& p) { p.extreme_diffuse = true; }},
      {"the texture alone", [](Pass& p) { p.modulate = false; }},
      {"perspective-correct coordinates", [](Pass& p) { p.perspective = true; }},
      // Groups of eight pixels within one texel quad (a fog texture stretched over a band).
      {"rows across the texture's rows", [](Pass& p) { p.twist = 0.7f; }},
      {"a magnified texture across its rows", [](Pass& p) { p.u0 = 0.1f, p.u1 = 0.3f, p.v0 = 0.2f, p.v1 = 0.5f, p.twist = 0.1f; }},
      {"a magnified texture in perspective", [](Pass& p) { p.perspective = true, p.u0 = 0.1f, p.u1 = 0.3f, p.v0 = 0.2f, p.v1 = 0.5f; }},
      {"cylindrical wrapping", [](Pass& p) { p.wrap_flags = true; }},
      {"slanted columns", [](Pass& p) { p.shear = 17.3f; }},
      {"the fog layer's set",
       [](Pass& p) { p.zfunc = D3DCMP_LESS, p.wrap_flags = true, p.columns = 6, p.rows = 5, p.shear = -9.6f; }},
  };
  for (const Case& c : cases)
    for (Blending b : {Blending::Add, Blending::Premultiplied, Blending::Alpha})
      for (DWORD address : {DWORD{D3DTADDRESS_CLAMP}, DWORD{D3DTADDRESS_WRAP}}) {
        SCOPED_TRACE(c.what);
        Pass p = Base(b, address, 13, 7, true);
        c.change(p);
        ExpectSamePictures(p, target);
        if (p.zfunc) ExpectSamePictures(p, {PixelFormat::R5G6B5, PixelFormat::Z16});
      }
}

// The shortcuts of rows whose v and q are constant: one texel row (or a lower row of no weight),
// one texel pair for four pixels (magnified textures), each pixel's pair read side by side, and
// black texels.
TEST(D3DEffectSpans, TexelRowsPairsAndBlackTexelsMatchTheChunkedPath) {
  struct Case {
    const char* what;
    void (*change)(Pass&);
  };
  const Case cases[] = {
      {"one texel row magnified along slanted columns (the fog effect's)",
       [](Pass& p) { p.tex_width = p.tex_height = 16, p.u0 = 0.2f, p.u1 = 0.6f, p.v0 = p.v1 = 0.01f, p.shear = 11.5f; }},
      {"one texel row, aligned", [](Pass& p) { p.tex_width = p.tex_height = 16, p.u0 = 0.2f, p.u1 = 0.6f, p.v0 = p.v1 = 0.5f; }},
      {"a texel for each pixel", [](Pass& p) { p.tex_width = 61, p.tex_height = 45; }},
      {"a map stretched over the target (the illumination's)", [](Pass& p) { p.tex_width = 80, p.tex_height = 60; }},
      {"a map shrunk more than twice", [](Pass& p) { p.tex_width = 160, p.tex_height = 128; }},
      {"half black", [](Pass& p) { p.tex_width = 80, p.tex_height = 60, p.dark_half = true; }},
      {"half black, magnified", [](Pass& p) { p.tex_width = 16, p.tex_height = 8, p.dark_half = true; }},
      {"half black, slanted", [](Pass& p) { p.tex_width = 80, p.tex_height = 60, p.dark_half = true, p.shear = -7.3f; }},
      {"black but for lit texels far apart, shrunk", [](Pass& p) { p.tex_width = 160, p.tex_height = 128, p.lit_spots = true; }},
      {"black but for lit texels far apart, slanted",
       [](Pass& p) { p.tex_width = 160, p.tex_height = 128, p.lit_spots = true, p.shear = 9.1f; }},
  };
  for (const Case& c : cases)
    for (Blending b : {Blending::Opaque, Blending::Alpha, Blending::Add, Blending::Premultiplied})
      for (DWORD address : {DWORD{D3DTADDRESS_CLAMP}, DWORD{D3DTADDRESS_WRAP}})
        for (bool gouraud : {true, false}) {
          SCOPED_TRACE(c.what);
          Pass p;
          p.blending = b;
          p.address = address;
          p.gouraud = gouraud;
          c.change(p);
          ExpectSamePictures(p, {PixelFormat::X8R8G8B8, PixelFormat::Z24S8});
          // Behind a depth test that keeps some of a run's pixels and drops others.
          if (b != Blending::Opaque) {
            p.zfunc = D3DCMP_LESS;
            ExpectSamePictures(p, {PixelFormat::X8R8G8B8, PixelFormat::Z24S8});
          }
          if (b == Blending::Premultiplied) ExpectSamePictures(p, {PixelFormat::A8R8G8B8, PixelFormat::Z24S8});
        }
}

// Depth tests without writes over backgrounds wholly behind the pass, wholly in front of it and
// at its very depth or next to it (0.5 is stored as 8388608 in 24 bits, 32768 in 16), the pass at
// one depth, at depths that vary a little, or at one depth on its left half and growing across its
// right half (rows whose nearest depth is that of the background's neighbour).
TEST(D3DEffectSpans, DepthTestsOverBackgroundsOfOneDepthMatchTheChunkedPath) {
  struct Depths {
    PixelFormat format;
    double steps;  // the largest stored depth
    int half;      // 0.5 stored
  };
  for (const Depths& d : {Depths{PixelFormat::Z24S8, 16777215.0, 8388608}, Depths{PixelFormat::S8Z24, 16777215.0, 8388608},
                          Depths{PixelFormat::Z16, 65535.0, 32768}})
    for (double background : {0.25, (d.half - 1) / d.steps, d.half / d.steps, (d.half + 1) / d.steps, 0.75, 1.0})
      for (DWORD zfunc : {DWORD{D3DCMP_LESS}, DWORD{D3DCMP_LESSEQUAL}})
        for (int shape = 0; shape < 3; ++shape) {
          Pass p;
          p.blending = Blending::Premultiplied;
          p.zfunc = zfunc;
          p.flat_z = shape == 0;
          p.z_ramp = shape == 2 ? 4e-7f : 0.0f;  // about three steps of 24-bit depth
          p.columns = shape == 2 ? 3 : p.columns;
          SCOPED_TRACE("background depth " + std::to_string(background));
          ExpectSamePictures(p, {PixelFormat::X8R8G8B8, d.format}, 1, 61, 45, background);
        }
}

// Quads of a few pixels (as particles are drawn: four vertices of their own, one 1/w, depths
// written without a test) and grids of them: runs of one to eight pixels, some against the clip
// rectangle's right side, over textures magnified and shrunk.
TEST(D3DEffectSpans, SmallQuadsMatchTheChunkedPath) {
  struct Depth {
    DWORD zfunc;
    bool write;
  };
  struct Cells {
    int columns, rows;
  };
  for (bool tiles : {true, false})
    for (const Cells cells : {Cells{17, 13}, Cells{9, 7}})
      for (const Depth depth : {Depth{D3DCMP_ALWAYS, true}, Depth{D3DCMP_LESSEQUAL, false}, Depth{D3DCMP_LESS, true}})
        for (Blending b : {Blending::Opaque, Blending::Alpha, Blending::Add, Blending::Premultiplied})
          for (DWORD address : {DWORD{D3DTADDRESS_CLAMP}, DWORD{D3DTADDRESS_WRAP}})
            for (bool shrunk : {false, true}) {
              Pass p = Base(b, address, shrunk ? 16 : 13, shrunk ? 16 : 7, true);
              p.tiles = tiles;
              p.columns = cells.columns, p.rows = cells.rows;
              p.margin = 1.5f;
              p.zfunc = depth.zfunc, p.z_write = depth.write;
              p.gouraud = shrunk == (b == Blending::Add);
              if (shrunk) p.u0 = -3.1f, p.u1 = 5.3f, p.v0 = 4.2f, p.v1 = -2.7f;
              ExpectSamePictures(p, {PixelFormat::X8R8G8B8, PixelFormat::Z24S8});
              if (b != Blending::Opaque) ExpectSamePictures(p, {PixelFormat::A8R8G8B8, PixelFormat::S8Z24});
              if (b == Blending::Alpha) ExpectSamePictures(p, {PixelFormat::R5G6B5, PixelFormat::Z16});
            }
}

// A light map and a fog layer over a whole target of 203 x 149 in grids large enough to be drawn
// in bands of rows on several threads.
TEST(D3DEffectSpans, FullScreenPassesOnSeveralThreadsMatchTheChunkedPath) {
  Pass light;
  light.blending = Blending::Add;
  light.tex_width = 211, light.tex_height = 157;
  light.columns = 9, light.rows = 7;
  Pass fog = light;
  fog.blending = Blending::Premultiplied;
  fog.tex_width = fog.tex_height = 16;
  fog.zfunc = D3DCMP_LESS;
  fog.wrap_flags = true;
  fog.u1 = 3, fog.v1 = 2;
  fog.shear = 23.5f;
  for (int threads : {1, 3, 8})
    for (const Pass& p : {light, fog}) ExpectSamePictures(p, {PixelFormat::X8R8G8B8, PixelFormat::Z24S8}, threads, 203, 149);
}

#if defined(__x86_64__) && defined(__GNUC__)
// The eight-pixel loops take a step of a bilinear blend, (p * (256 - w) + q * w + 128) >> 8, as
// p plus the rounded high half of (q - p) * (w << 7): the instruction's result for every p, q of
// a channel and weight w, sixteen q at a time. Returns the number of differing values.
__attribute__((target("avx2"))) int LerpStepsDiffering() {
  int differ = 0;
  for (int w = 0; w < 256; ++w)
    for (int p = 0; p < 256; ++p)
      for (int q0 = 0; q0 < 256; q0 += 16) {
        alignas(32) int16_t got[16];
        const __m256i vp = _mm256_set1_epi16(static_cast<int16_t>(p));
        const __m256i vq = _mm256_add_epi16(_mm256_set1_epi16(static_cast<int16_t>(q0)),
                                            _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15));
        const __m256i v = _mm256_add_epi16(vp, _mm256_mulhrs_epi16(_mm256_sub_epi16(vq, vp), _mm256_set1_epi16(static_cast<int16_t>(w << 7))));
        _mm256_store_si256(reinterpret_cast<__m256i*>(got), v);
        for (int i = 0; i < 16; ++i) differ += got[i] != (p * (256 - w) + (q0 + i) * w + 128) >> 8;
      }
  return differ;
}

TEST(D3DEffectSpans, RoundedHighHalfMultiplyGivesEveryBilinearStep) {
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  EXPECT_EQ(LerpStepsDiffering(), 0);
}
#endif

}  // namespace
}  // namespace d3dtest

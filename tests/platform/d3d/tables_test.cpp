// Blend factors, texture stage operations, compare functions and stencil operations, each checked
// against its formula on exact integer colours.
#include <algorithm>
#include <cmath>

#include "platform/d3d/d3d_fixture.h"

namespace d3dtest {
namespace {

// Draws flat quads into targets a few pixels wide and compares one pixel read back (colour, raw
// depth or stencil) with a value worked out on the CPU. The blend test computes its reference
// through Factor; the stage, compare and stencil tests walk tables whose rows pair a device
// constant with a formula or the expected results. Render and stage states stay set on the device
// from one draw to the next, so the order of state calls matters, and loops clear the target
// before a draw and put back states that would disturb a later one. Ch takes a packed colour apart
// for the reference sums.
int Ch(uint32_t c, int k) { return static_cast<int>((c >> (8 * k)) & 0xFF); }  // 0 blue .. 3 alpha

// Reference blend: per channel min(255, round((s * fs + d * fd) / 255)).
int Factor(D3DBLEND f, uint32_t s, uint32_t d, int k) {
  // Both alphas are taken whatever the channel, since the alpha factors scale colour channels too.
  // With the test's colours the source alpha is 96 and the target's 160, so SRCALPHASAT gives
  // min(96, 95) = 95 for colour and 255 for alpha.
  int as = Ch(s, 3), ad = Ch(d, 3);
  switch (f) {
    case D3DBLEND_ZERO: return 0;
    case D3DBLEND_ONE: return 255;
    case D3DBLEND_SRCCOLOR: return Ch(s, k);
    case D3DBLEND_INVSRCCOLOR: return 255 - Ch(s, k);
    case D3DBLEND_SRCALPHA: return as;
    case D3DBLEND_INVSRCALPHA: return 255 - as;
    case D3DBLEND_DESTALPHA: return ad;
    case D3DBLEND_INVDESTALPHA: return 255 - ad;
    case D3DBLEND_DESTCOLOR: return Ch(d, k);
    case D3DBLEND_INVDESTCOLOR: return 255 - Ch(d, k);
    case D3DBLEND_SRCALPHASAT: return k == 3 ? 255 : std::min(as, 255 - ad);
    // Not reached from the test's loops, which stop at SRCALPHASAT. A factor added to the loops
    // without a case here would give a negative weight and so a mismatch.
    default: return -1;
  }
}

TEST(D3DBlend, EveryFactorPairMatchesTheFormula) {
  // The target stores alpha, which the DESTALPHA factors read and the comparison of channel 3
  // needs.
  Scene sc(8, 8, PixelFormat::A8R8G8B8);
  const uint32_t src = 0x60C04020u, dst = 0xA0308050u;
  IDirect3DDevice7* dev = sc.dev;
  dev->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
  int failures = 0;
  for (DWORD s = D3DBLEND_ZERO; s <= D3DBLEND_SRCALPHASAT; ++s) {
    for (DWORD d = D3DBLEND_ZERO; d <= D3DBLEND_SRCALPHASAT; ++d) {
      // Each pair blends over the same target colour, so the result of the pair before must be
      // wiped first.
      sc.Clear(dst, 1.0f, 0);
      ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, s), D3D_OK);
      ASSERT_EQ(dev->SetRenderState(D3DRENDERSTATE_DESTBLEND, d), D3D_OK);
      ASSERT_EQ(sc.Rect(0, 0, 8, 8, 0.5f, src), D3D_OK);
      uint32_t want = 0;
      for (int k = 0; k < 4; ++k) {
        // Both products are summed before the one division and rounding; rounding each product by
        // itself could be off by one. SRCALPHA with INVSRCALPHA on blue: (32 * 96 + 80 * 159) /
        // 255 = 61.93, which becomes 62.
        double v = (Ch(src, k) * Factor(static_cast<D3DBLEND>(s), src, dst, k) +
                    Ch(dst, k) * Factor(static_cast<D3DBLEND>(d), src, dst, k)) / 255.0;
        // The clamp keeps a channel within its byte. ONE with ONE gives alpha 96 + 160 = 256,
        // which unclamped would be shifted out of the 32 bits and leave alpha 0. The literal is a
        // long because lround returns one and std::min needs equal types.
        want |= static_cast<uint32_t>(std::min(255L, std::lround(v))) << (8 * k);
      }
      uint32_t got = sc.Pixel(3, 3);
      // The count goes up on each mismatch, but only the first nine are printed, so a broken
      // blender does not flood the log; the check after the loops still sees the full count.
      if (got != want && ++failures < 10) ADD_FAILURE() << "src " << s << " dst " << d << std::hex << " got " << got << " want " << want;
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(D3DBlend, BothSrcAlphaAndBlendingOffAndSixteenBitTarget) {
  Scene sc(4, 4, PixelFormat::R5G6B5);
  IDirect3DDevice7* dev = sc.dev;
  dev->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  // Blending off writes the source whatever the factors; R5G6B5 keeps the top bits.
  dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ZERO);
  // Zero/one would leave the target as it was if the factors were applied, so the new colour below
  // shows that they are ignored.
  dev->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
  sc.Rect(0, 0, 4, 4, 0.5f, 0x80FF8000u);
  EXPECT_EQ(sc.Rgb(1, 1), 0xFF8200u);  // 0x80 -> 6 bits 0x20 -> widened 0x82
  // Zero/one with blending on keeps the target (colour write off).
  dev->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
  // There is no clear in between: the pixel of the draw before is the expected value, and any blue
  // would show that the source was written.
  sc.Rect(0, 0, 4, 4, 0.5f, 0xFF0000FFu);
  EXPECT_EQ(sc.Rgb(1, 1), 0xFF8200u);
  // BOTHSRCALPHA is source alpha / inverse source alpha whatever DESTBLEND says.
  sc.Clear(0xFF000000u, 1.0f, 0);
  dev->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_BOTHSRCALPHA);
  // White at alpha 128 over black gives 128 in each channel. Red and blue hold it as 16 in five
  // bits, widened to 0x84; green holds 32 in six bits, widened to 0x82.
  sc.Rect(0, 0, 4, 4, 0.5f, 0x80FFFFFFu);
  EXPECT_EQ(sc.Rgb(1, 1), 0x848284u);  // 128 in 5/6/5 bits, widened
}

// ---- texture stage operations ------------------------------------------------------------------
struct OpCase {
  const char* name;
  DWORD op;
  // Expected result for one channel: a and b are the first and second argument, 0 to 255, followed
  // by the alphas of texture, diffuse, texture factor and current. The rows use lambdas without
  // captures, which convert to this plain function pointer.
  int (*f)(int a, int b, int alpha_tex, int alpha_diff, int alpha_factor, int alpha_cur);
};

// Needed where a sum, difference or multiple can leave the byte range: red in subtract is 48 - 160
// = -112 and becomes 0.
int Sat(int v) { return std::clamp(v, 0, 255); }
// Rounds to nearest, where a plain cast would truncate.
int R(double v) { return static_cast<int>(std::lround(v)); }

// Where rounding happens is part of each formula. The modulate multiples round the product before
// scaling it: blue is 96 * 128 / 255 = 48.19, so 48, and 4x gives 192, where scaling first would
// give 193. The blends round once, after both products are summed; blendtexturepm adds its first
// argument unscaled, so it rounds only the second term and then clamps.
const OpCase kOps[] = {
    {"select1", D3DTOP_SELECTARG1, [](int a, int, int, int, int, int) { return a; }},
    {"select2", D3DTOP_SELECTARG2, [](int, int b, int, int, int, int) { return b; }},
    {"modulate", D3DTOP_MODULATE, [](int a, int b, int, int, int, int) { return R(a * b / 255.0); }},
    {"modulate2x", D3DTOP_MODULATE2X, [](int a, int b, int, int, int, int) { return Sat(2 * R(a * b / 255.0)); }},
    {"modulate4x", D3DTOP_MODULATE4X, [](int a, int b, int, int, int, int) { return Sat(4 * R(a * b / 255.0)); }},
    {"add", D3DTOP_ADD, [](int a, int b, int, int, int, int) { return Sat(a + b); }},
    {"addsigned", D3DTOP_ADDSIGNED, [](int a, int b, int, int, int, int) { return Sat(a + b - 128); }},
    {"addsigned2x", D3DTOP_ADDSIGNED2X, [](int a, int b, int, int, int, int) { return Sat(2 * (a + b - 128)); }},
    {"subtract", D3DTOP_SUBTRACT, [](int a, int b, int, int, int, int) { return Sat(a - b); }},
    {"blenddiffuse", D3DTOP_BLENDDIFFUSEALPHA,
     [](int a, int b, int, int ad, int, int) { return R((a * ad + b * (255 - ad)) / 255.0); }},
    {"blendtexture", D3DTOP_BLENDTEXTUREALPHA,
     [](int a, int b, int at, int, int, int) { return R((a * at + b * (255 - at)) / 255.0); }},
    {"blendfactor", D3DTOP_BLENDFACTORALPHA,
     [](int a, int b, int, int, int af, int) { return R((a * af + b * (255 - af)) / 255.0); }},
    {"blendtexturepm", D3DTOP_BLENDTEXTUREALPHAPM,
     [](int a, int b, int at, int, int, int) { return Sat(a + R(b * (255 - at) / 255.0)); }},
    {"blendcurrent", D3DTOP_BLENDCURRENTALPHA,
     [](int a, int b, int, int, int, int ac) { return R((a * ac + b * (255 - ac)) / 255.0); }},
};

// Shared set-up for the stage tests: a texture, a diffuse colour and a texture factor, each of one
// known colour. GoogleTest builds a new fixture for every test, so stage states set in one do not
// reach the next.
class StageOps : public ::testing::Test {
 protected:
  StageOps() : sc(4, 4, PixelFormat::A8R8G8B8) {
    tex = MakeSurface(sc.dd, 2, 2, PixelFormat::A8R8G8B8, DDSCAPS_TEXTURE);
    // All texels are alike, so neither filtering nor the quad's texture coordinates can affect the
    // sample.
    FillTexture(tex, [&](int, int) { return kTex; });
    IDirect3DDevice7* d = sc.dev;
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_TEXTUREFACTOR, kFactor);
    d->SetTexture(0, tex);
  }
  // This body runs before the member sc is destroyed, so the texture is released while the scene
  // it was made from still exists.
  ~StageOps() override { tex->Release(); }
  // Draws with whatever stage states the caller has set and returns the resulting pixel, alpha
  // included. It uses EXPECT because the ASSERT macros return without a value and so cannot stand
  // in a function that returns one.
  uint32_t Draw() {
    sc.Clear(0, 1.0f, 0);
    EXPECT_EQ(sc.Rect(0, 0, 4, 4, 0.5f, kDiffuse), D3D_OK);
    return sc.Pixel(1, 1);
  }
  // The alphas differ (156, 80 and 200), as do texture and diffuse in each channel, so a blend by
  // the wrong alpha gives another result.
  static constexpr uint32_t kTex = 0x9C30C060u, kDiffuse = 0x50A04080u, kFactor = 0xC8102030u;
  Scene sc;
  IDirectDrawSurface7* tex;
};

TEST_F(StageOps, ColorOperationsOnTextureAndDiffuse) {
  IDirect3DDevice7* d = sc.dev;
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  // Alpha is held at the texture factor's while the colour operation varies, so the check of
  // channel 3 shows that the colour operation does not leak into alpha.
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
  for (const OpCase& c : kOps) {
    ASSERT_EQ(d->SetTextureStageState(0, D3DTSS_COLOROP, c.op), D3D_OK) << c.name;
    uint32_t got = Draw();
    for (int k = 0; k < 3; ++k) {
      // The last argument is the current alpha, which in stage 0 is the diffuse alpha, as no stage
      // comes before it.
      int want = c.f(Ch(kTex, k), Ch(kDiffuse, k), Ch(kTex, 3), Ch(kDiffuse, 3), Ch(kFactor, 3), Ch(kDiffuse, 3));
      EXPECT_EQ(Ch(got, k), want) << c.name << " channel " << k;
    }
    EXPECT_EQ(Ch(got, 3), Ch(kFactor, 3)) << c.name;
  }
}

TEST_F(StageOps, AlphaOperationsAndArgumentModifiers) {
  IDirect3DDevice7* d = sc.dev;
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  for (const OpCase& c : kOps) {
    ASSERT_EQ(d->SetTextureStageState(0, D3DTSS_ALPHAOP, c.op), D3D_OK) << c.name;
    uint32_t got = Draw();
    // The same formulas with alphas as both arguments: blendcurrent gives (156 * 80 + 80 * 175) /
    // 255 = 103.84, so 104.
    int want = c.f(Ch(kTex, 3), Ch(kDiffuse, 3), Ch(kTex, 3), Ch(kDiffuse, 3), Ch(kFactor, 3), Ch(kDiffuse, 3));
    EXPECT_EQ(Ch(got, 3), want) << c.name;
    EXPECT_EQ(got & 0xFFFFFFu, kFactor & 0xFFFFFFu) << c.name;
  }
  // Complement and alpha replicate.
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT);
  // Each channel is 255 minus the texel's: 0x30C060 becomes 0xCF3F9F.
  EXPECT_EQ(Draw() & 0xFFFFFFu, ~kTex & 0xFFFFFFu);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE);
  // The diffuse alpha 0x50 stands in all three colour channels.
  EXPECT_EQ(Draw() & 0xFFFFFFu, 0x505050u);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT);
  EXPECT_EQ(Draw() >> 24, 255u - (kTex >> 24));
}

TEST_F(StageOps, SecondStageTakesTheFirstAsCurrentAndDisableEndsTheChain) {
  IDirect3DDevice7* d = sc.dev;
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  // Stage 1 adds the texture factor to what stage 0 selected: red 48 + 16 = 64, green 192 + 32 =
  // 224, blue 96 + 48 = 144.
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
  d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
  d->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  uint32_t got = Draw();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Ch(got, k), Sat(Ch(kTex, k) + Ch(kFactor, k)));
  EXPECT_EQ(Ch(got, 3), Ch(kTex, 3));  // alpha disabled on stage 1 keeps the current alpha
  // Stage 2 after a disabled stage 1 is not used.
  d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  // Were stage 2 still run, the colour would be the factor's 0x102030 and not the texel's.
  d->SetTextureStageState(2, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  d->SetTextureStageState(2, D3DTSS_COLORARG1, D3DTA_TFACTOR);
  EXPECT_EQ(Draw(), kTex);
  // No texture bound: the texture argument is opaque white.
  d->SetTexture(0, nullptr);
  // Colour argument 1 is still the texture from above, so modulating by white (255) must return
  // the diffuse colour unchanged.
  d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  EXPECT_EQ(Draw() & 0xFFFFFFu, kDiffuse & 0xFFFFFFu);
}

// ---- compare functions -------------------------------------------------------------------------
struct CmpCase {
  DWORD func;
  bool less, equal, greater;  // result for new < old, new == old, new > old
};
const CmpCase kCmp[] = {
    {D3DCMP_NEVER, false, false, false},  {D3DCMP_LESS, true, false, false},
    {D3DCMP_EQUAL, false, true, false},   {D3DCMP_LESSEQUAL, true, true, false},
    {D3DCMP_GREATER, false, false, true}, {D3DCMP_NOTEQUAL, true, false, true},
    {D3DCMP_GREATEREQUAL, false, true, true}, {D3DCMP_ALWAYS, true, true, true},
};

// For each function, white quads are drawn over black, so a nonzero pixel means the test passed.
// The depth, alpha and stencil parts share one device, and each part must neutralise its own test
// before the next begins.
TEST(D3DCompare, DepthAlphaAndStencilFunctions) {
  Scene sc(4, 4);
  IDirect3DDevice7* d = sc.dev;
  for (const CmpCase& c : kCmp) {
    const float depths[3] = {0.25f, 0.5f, 0.75f};
    // Indexed like the depths, alphas and references below: entry 0 is the smaller new value, 1
    // the equal one, 2 the greater.
    const bool want[3] = {c.less, c.equal, c.greater};
    // Depth: stored 0.5.
    d->SetRenderState(D3DRENDERSTATE_ZENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ZFUNC, c.func);
    for (int i = 0; i < 3; ++i) {
      sc.Clear(0xFF000000u, 0.5f, 0);
      sc.Rect(0, 0, 4, 4, depths[i], 0xFFFFFFFFu);
      EXPECT_EQ(sc.Rgb(2, 2) != 0, want[i]) << "depth func " << c.func << " case " << i;
    }
    // Without this the function just tested would go on rejecting quads in the alpha and stencil
    // parts; with NEVER nothing would be drawn.
    d->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_ALWAYS);
    // Alpha: pixel alpha against reference 0x80.
    d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_ALPHAREF, 0x80);
    d->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, c.func);
    const DWORD alphas[3] = {0x40, 0x80, 0xC0};
    for (int i = 0; i < 3; ++i) {
      sc.Clear(0xFF000000u, 1.0f, 0);
      sc.Rect(0, 0, 4, 4, 0.5f, (alphas[i] << 24) | 0xFFFFFFu);
      EXPECT_EQ(sc.Rgb(2, 2) != 0, want[i]) << "alpha func " << c.func << " case " << i;
    }
    // The stencil quads have alpha 0xFF, which a function such as LESS would reject against the
    // reference 0x80.
    d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, FALSE);
    // Stencil: reference against the stored value, (ref & mask) func (stencil & mask).
    d->SetRenderState(D3DRENDERSTATE_STENCILENABLE, TRUE);
    d->SetRenderState(D3DRENDERSTATE_STENCILFUNC, c.func);
    // The high bits differ on purpose of the mask: unmasked, 0xF3, 0x35 and 0x07 against 0x55
    // would compare greater, less, less instead of less, equal, greater.
    d->SetRenderState(D3DRENDERSTATE_STENCILMASK, 0x0F);
    const DWORD refs[3] = {0xF3, 0x35, 0x07};  // masked: 3, 5, 7 against stored 5
    for (int i = 0; i < 3; ++i) {
      sc.Clear(0xFF000000u, 1.0f, 0x55);
      d->SetRenderState(D3DRENDERSTATE_STENCILREF, refs[i]);
      sc.Rect(0, 0, 4, 4, 0.5f, 0xFFFFFFFFu);
      EXPECT_EQ(sc.Rgb(2, 2) != 0, want[i]) << "stencil func " << c.func << " case " << i;
    }
    // Otherwise the stencil test would also decide the next function's depth and alpha draws.
    d->SetRenderState(D3DRENDERSTATE_STENCILENABLE, FALSE);
    d->SetRenderState(D3DRENDERSTATE_STENCILMASK, 0xFFFFFFFFu);
  }
}

TEST(D3DCompare, DepthWriteOffKeepsTheBufferAndZDisabledIgnoresIt) {
  Scene sc(4, 4);
  IDirect3DDevice7* d = sc.dev;
  sc.Clear(0xFF000000u, 0.5f, 0);
  const uint32_t before = sc.RawZ(1, 1);
  d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, FALSE);
  // Nearer than the stored 0.5, so the quad passes the depth test and its colour is written; only
  // the depth write is held back.
  sc.Rect(0, 0, 4, 4, 0.25f, 0xFFFFFFFFu);
  EXPECT_EQ(sc.Rgb(1, 1), 0xFFFFFFu);
  EXPECT_EQ(sc.RawZ(1, 1), before);
  d->SetRenderState(D3DRENDERSTATE_ZENABLE, FALSE);
  // Depth writes are on again, so the unchanged buffer below is due to ZENABLE alone. The quad at
  // 0.75 lies behind the stored 0.5 and shows only because no test is made.
  d->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
  sc.Rect(0, 0, 4, 4, 0.75f, 0xFF00FF00u);
  EXPECT_EQ(sc.Rgb(1, 1), 0x00FF00u);
  EXPECT_EQ(sc.RawZ(1, 1), before);  // no depth test means no depth write
}

// ---- stencil operations ------------------------------------------------------------------------
struct StencilCase {
  DWORD op;
  uint32_t from, want;  // with reference 9
};
// The saturating operations stop at 0 and 255 while INCR and DECR wrap round, hence the rows
// starting at those ends. INVERT flips all eight bits: 5 becomes 250.
const StencilCase kStencilOps[] = {
    {D3DSTENCILOP_KEEP, 5, 5},      {D3DSTENCILOP_ZERO, 5, 0},      {D3DSTENCILOP_REPLACE, 5, 9},
    {D3DSTENCILOP_INCRSAT, 5, 6},   {D3DSTENCILOP_INCRSAT, 255, 255}, {D3DSTENCILOP_DECRSAT, 5, 4},
    {D3DSTENCILOP_DECRSAT, 0, 0},   {D3DSTENCILOP_INVERT, 5, 250},  {D3DSTENCILOP_INCR, 255, 0},
    {D3DSTENCILOP_INCR, 5, 6},      {D3DSTENCILOP_DECR, 0, 255},    {D3DSTENCILOP_DECR, 5, 4},
};

TEST(D3DStencil, OperationsOnPassDepthFailAndStencilFail) {
  Scene sc(4, 4);
  IDirect3DDevice7* d = sc.dev;
  d->SetRenderState(D3DRENDERSTATE_STENCILENABLE, TRUE);
  d->SetRenderState(D3DRENDERSTATE_STENCILREF, 9);
  for (const StencilCase& c : kStencilOps) {
    // Route 0: both tests pass; 1: depth fails; 2: stencil fails.
    for (int route = 0; route < 3; ++route) {
      // The operation under test sits only in the slot of its route and the other two keep, so a
      // result taken from the wrong slot leaves the starting value.
      d->SetRenderState(D3DRENDERSTATE_STENCILPASS, route == 0 ? c.op : D3DSTENCILOP_KEEP);
      d->SetRenderState(D3DRENDERSTATE_STENCILZFAIL, route == 1 ? c.op : D3DSTENCILOP_KEEP);
      d->SetRenderState(D3DRENDERSTATE_STENCILFAIL, route == 2 ? c.op : D3DSTENCILOP_KEEP);
      d->SetRenderState(D3DRENDERSTATE_STENCILFUNC, route == 2 ? D3DCMP_NEVER : D3DCMP_ALWAYS);
      sc.Clear(0xFF000000u, 0.5f, c.from);
      // The cleared depth is 0.5, so 0.75 fails the depth test on route 1 and 0.25 would pass on
      // the others. Colour must appear on route 0 only.
      sc.Rect(0, 0, 4, 4, route == 1 ? 0.75f : 0.25f, 0xFFFFFFFFu);
      EXPECT_EQ(sc.Stencil(1, 1), c.want) << "op " << c.op << " from " << c.from << " route " << route;
      EXPECT_EQ(sc.Rgb(1, 1) != 0, route == 0);
    }
  }
  // The write mask keeps the bits it does not name.
  d->SetRenderState(D3DRENDERSTATE_STENCILFUNC, D3DCMP_ALWAYS);
  d->SetRenderState(D3DRENDERSTATE_STENCILPASS, D3DSTENCILOP_REPLACE);
  d->SetRenderState(D3DRENDERSTATE_STENCILWRITEMASK, 0x0F);
  d->SetRenderState(D3DRENDERSTATE_STENCILREF, 0xAB);
  sc.Clear(0xFF000000u, 1.0f, 0x50);
  sc.Rect(0, 0, 4, 4, 0.25f, 0xFFFFFFFFu);
  // The high four bits stay from the stored 0x50 and the low four come from the reference 0xAB,
  // giving 0x5B.
  EXPECT_EQ(sc.Stencil(1, 1), 0x5Bu);
}

}  // namespace
}  // namespace d3dtest

// The rasteriser's internals, shared by the files it is split into: pixel formats, the
// prepared pipeline, and the span and chunk function templates chosen per draw.
#pragma once

#include "platform/d3d/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace d3dsw {
inline namespace raster_detail {

constexpr int kChunk = 64;
constexpr float kBigCoord = 1.0e9f;

// floor() of a float as an int, for values kept within +-2^30; NaN gives the lower bound.
inline int FloorToInt(float f) {
  f = f > -1073741824.0f ? f : -1073741824.0f;
  f = f < 1073741824.0f ? f : 1073741824.0f;
  int i = static_cast<int>(f);
  return i - (f < static_cast<float>(i));
}

constexpr uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
inline uint32_t Ch(uint32_t c, int k) { return (c >> (k * 8)) & 0xFF; }
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }
inline int ClampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
inline uint32_t ToByte(float f) {
  f = f > 0.0f ? f : 0.0f;
  f = f < 255.0f ? f : 255.0f;
  return static_cast<uint32_t>(f + 0.5f);
}

struct Plane {
  float a0 = 0, dx = 0, dy = 0;
  float At(float fx, float fy) const { return a0 + dx * fx + dy * fy; }
};

struct Chunk {
  int n = 0;
  int32_t x[kChunk], y[kChunk];
  float fx[kChunk], fy[kChunk];
  float w[kChunk];
  float u[kChunk], v[kChunk];
  uint32_t diff[kChunk], specular[kChunk], fog[kChunk];
  uint32_t tex[kMaxStages][kChunk];
  uint32_t buf[2][kChunk];
  uint32_t tmp[4][kChunk];
  uint32_t* cur = nullptr;
};

// ---- pixel formats -----------------------------------------------------------------------------
template <ColorFormat F> struct ColorIO;
template <> struct ColorIO<ColorFormat::X8R8G8B8> {
  static constexpr int kBytes = 4;
  static uint32_t Load(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v | 0xFF000000u; }
  static void Store(uint8_t* p, uint32_t c) { c |= 0xFF000000u; std::memcpy(p, &c, 4); }
};
template <> struct ColorIO<ColorFormat::A8R8G8B8> {
  static constexpr int kBytes = 4;
  static uint32_t Load(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
  static void Store(uint8_t* p, uint32_t c) { std::memcpy(p, &c, 4); }
};
inline uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }
template <> struct ColorIO<ColorFormat::R5G6B5> {
  static constexpr int kBytes = 2;
  static uint32_t Load(const uint8_t* p) {
    uint16_t v; std::memcpy(&v, p, 2);
    return Pack(255, Widen5(v >> 11), Widen6((v >> 5) & 63), Widen5(v & 31));
  }
  static void Store(uint8_t* p, uint32_t c) {
    uint16_t v = static_cast<uint16_t>(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
    std::memcpy(p, &v, 2);
  }
};
template <bool kAlpha> struct ColorIO1555 {
  static constexpr int kBytes = 2;
  static uint32_t Load(const uint8_t* p) {
    uint16_t v; std::memcpy(&v, p, 2);
    uint32_t a = kAlpha ? ((v & 0x8000) ? 255u : 0u) : 255u;
    return Pack(a, Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
  }
  static void Store(uint8_t* p, uint32_t c) {
    uint16_t v = static_cast<uint16_t>(((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x001F));
    v |= kAlpha ? static_cast<uint16_t>((c >> 16) & 0x8000) : static_cast<uint16_t>(0x8000);
    std::memcpy(p, &v, 2);
  }
};
template <> struct ColorIO<ColorFormat::X1R5G5B5> : ColorIO1555<false> {};
template <> struct ColorIO<ColorFormat::A1R5G5B5> : ColorIO1555<true> {};

template <DepthFormat F> struct DepthIO;
template <> struct DepthIO<DepthFormat::Z16> {
  static constexpr int kBytes = 2;
  static constexpr bool kStencil = false;
  static uint32_t Load(const uint8_t* p) { uint16_t v; std::memcpy(&v, p, 2); return v; }
  static void Store(uint8_t* p, uint32_t v) { uint16_t s = static_cast<uint16_t>(v); std::memcpy(p, &s, 2); }
  static uint32_t Z(uint32_t raw) { return raw; }
  static uint32_t WithZ(uint32_t, uint32_t z) { return z; }
  static uint32_t S(uint32_t) { return 0; }
  static uint32_t WithS(uint32_t raw, uint32_t) { return raw; }
  static uint32_t Quantize(float z) {
    z = z > 0.0f ? z : 0.0f; z = z < 1.0f ? z : 1.0f;
    return static_cast<uint32_t>(z * 65535.0f + 0.5f);
  }
};
struct DepthIO32Base {
  static constexpr int kBytes = 4;
  static uint32_t Load(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
  static void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
  static uint32_t Quantize24(float z) {
    z = z > 0.0f ? z : 0.0f; z = z < 1.0f ? z : 1.0f;
    return static_cast<uint32_t>(static_cast<double>(z) * 16777215.0 + 0.5);
  }
};
template <> struct DepthIO<DepthFormat::Z32> : DepthIO32Base {
  static constexpr bool kStencil = false;
  static uint32_t Z(uint32_t raw) { return raw; }
  static uint32_t WithZ(uint32_t, uint32_t z) { return z; }
  static uint32_t S(uint32_t) { return 0; }
  static uint32_t WithS(uint32_t raw, uint32_t) { return raw; }
  static uint32_t Quantize(float z) {
    z = z > 0.0f ? z : 0.0f; z = z < 1.0f ? z : 1.0f;
    return static_cast<uint32_t>(static_cast<double>(z) * 4294967295.0 + 0.5);
  }
};
template <> struct DepthIO<DepthFormat::Z24S8> : DepthIO32Base {
  static constexpr bool kStencil = true;
  static uint32_t Z(uint32_t raw) { return raw >> 8; }
  static uint32_t WithZ(uint32_t raw, uint32_t z) { return (raw & 0xFFu) | (z << 8); }
  static uint32_t S(uint32_t raw) { return raw & 0xFFu; }
  static uint32_t WithS(uint32_t raw, uint32_t s) { return (raw & ~0xFFu) | s; }
  static uint32_t Quantize(float z) { return Quantize24(z); }
};
template <> struct DepthIO<DepthFormat::S8Z24> : DepthIO32Base {
  static constexpr bool kStencil = true;
  static uint32_t Z(uint32_t raw) { return raw & 0xFFFFFFu; }
  static uint32_t WithZ(uint32_t raw, uint32_t z) { return (raw & 0xFF000000u) | z; }
  static uint32_t S(uint32_t raw) { return raw >> 24; }
  static uint32_t WithS(uint32_t raw, uint32_t s) { return (raw & 0xFFFFFFu) | (s << 24); }
  static uint32_t Quantize(float z) { return Quantize24(z); }
};

template <int F> inline bool Compare(uint32_t a, uint32_t b) {
  if constexpr (F == kNever) return false;
  else if constexpr (F == kLess) return a < b;
  else if constexpr (F == kEqual) return a == b;
  else if constexpr (F == kLessEqual) return a <= b;
  else if constexpr (F == kGreater) return a > b;
  else if constexpr (F == kNotEqual) return a != b;
  else if constexpr (F == kGreaterEqual) return a >= b;
  else return true;
}

// Edge walker: x = ceil of the edge's crossing of each pixel-centre row, exactly, in pixels.
struct Edge {
  int64_t q = 0, r = 0, step_q = 0, step_r = 0, den = 1;
  void Init(int64_t xa, int64_t ya, int64_t xb, int64_t yb, int row) {
    int64_t dy = yb - ya;
    den = 16 * dy;
    int64_t num = xa * dy + (16 * static_cast<int64_t>(row) - ya) * (xb - xa);
    q = FloorDiv(num + den - 1, den);
    r = q * den - num;
    int64_t dn = 16 * (xb - xa);
    step_q = FloorDiv(dn, den);
    step_r = dn - step_q * den;
  }
  void Step() {  // (without a branch: small triangles take it at random)
    q += step_q;
    r -= step_r;
    const int64_t under = r >> 63;  // all ones when r fell below 0
    q -= under;
    r += den & under;
  }
  static int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t d = a / b;
    return d - ((a % b) != 0 && a < 0);
  }
};
}  // namespace raster_detail

// ---- the prepared pipeline ---------------------------------------------------------------------
// Steps of the spans of raster_effects.cpp over one run of pixels, chosen with them.
struct EffectRun;
struct EffectSteps {
  using Step = void (*)(Pipeline&, EffectRun&);
  Step depth = nullptr, sample = nullptr, write = nullptr;
  bool modulate = false;  // the write steps modulate the samples by the diffuse colour
#if defined(__SSE2__)
  // The same steps for runs of at most four pixels whose v and q do not change along the row
  // (small quads facing the screen), handing on the mask of the pixels that pass the depth test
  // and their texels in registers; null where the draw has no such steps.
  int (*short_depth)(Pipeline&, const EffectRun&) = nullptr;
  __m128i (*short_sample)(const Pipeline&, const EffectRun&) = nullptr;
  void (*short_write)(Pipeline&, EffectRun&, __m128i texels, int mask) = nullptr;
#endif
};

// Level of detail for rho2, the square of the larger texel step per pixel.
inline float LodOf(float rho2, float bias) {
  const float lod = (rho2 > 0.0f ? 0.5f * std::log2(rho2) : -100.0f) + bias;
  return lod == lod ? lod : 0.0f;
}

// int(lod + 0.5) clamped to [top, levels), limited as a float first: an infinite footprint has an
// infinite level of detail, which no int holds.
inline int NearestMip(float lod, int top, int levels) {
  return std::clamp(static_cast<int>(std::min(lod + 0.5f, static_cast<float>(levels - 1))), top, levels - 1);
}

// The nearest mip level for rho2, as int(LodOf(rho2, bias) + 0.5) clamped to [top, levels)
// (top when the level of detail is not above 0). Without a bias and for rho2 not within 2^-10 of
// a power of two (relatively), that level is (e + 1) / 2 for rho2's binary exponent e: log2 in
// float is then far from the half levels where rounding could move it.
inline int PointMipLevel(float rho2, float bias, int top, int levels) {
  uint32_t bits;
  std::memcpy(&bits, &rho2, 4);
  const uint32_t mantissa = bits & 0x7FFFFFu;
  constexpr uint32_t kMargin = 1u << 13;
  if (bias == 0.0f && (bits >> 23) - 1u < 254u && mantissa > kMargin && mantissa < 0x800000u - kMargin) {
    const int e = static_cast<int>(bits >> 23) - 127;
    return e < 0 ? top : std::clamp((e + 1) >> 1, top, levels - 1);
  }
  const float lod = LodOf(rho2, bias);
  return lod > 0.0f ? NearestMip(lod, top, levels) : top;
}

class SampleCache;

struct Pipeline {
  using ChunkFn = void (*)(Pipeline&, Chunk&);
  using SampleFn = void (*)(const TexLevel&, const float*, const float*, int, uint32_t*);
  // Rows [y0, y1) of a triangle between two edges (the long edge and a short one).
  using SpanFn = void (*)(Pipeline&, Edge& lng, Edge& sh, bool mid_left, int y0, int y1);

  RasterState st;
  bool drawable = false;
  uint8_t* cbits = nullptr;
  int32_t cpitch = 0;
  uint8_t* zbits = nullptr;
  int32_t zpitch = 0;
  DepthFormat zformat = DepthFormat::None;

  ChunkFn depth_fn = nullptr;   // depth and stencil, with compaction
  bool early_depth = true;      // before shading (no alpha test)
  ChunkFn alpha_fn = nullptr;   // alpha test, with compaction
  ChunkFn write_fn = nullptr;   // blend and store
  ChunkFn diffuse_fn = nullptr;  // all of Flush in one pass, for opaque untextured diffuse colour
  SpanFn span_fn = nullptr;     // whole spans of triangles in one pass, for the common states
  int fast_level = 0, fast_group = -1;  // mip level of the triangle being drawn by span_fn, and its band
  bool need_w = false, need_diffuse = true, need_specular = false, need_fog = false;
  EffectSteps effect;  // of span_fn, when EffectSpanFor chose it
  // Samples kept across frames: the cache of the rasteriser's own pipeline (null in the copies
  // that draw bands on other threads), and whether EffectSpanFor chose to use it.
  SampleCache* samples = nullptr;
  bool reuse = false;

  struct StageFns {
    SampleFn min_fn = nullptr, mag_fn = nullptr;
    bool samples = false;  // a texture argument that samples a bound texture
    bool same_ops = false;
    ChunkFn color_fn = nullptr, alpha_fn = nullptr;
  } sfn[kMaxStages];

  uint8_t stencil_pass_tab[256];
  uint8_t stencil_new[3][256];  // by 0 stencil fail, 1 depth fail, 2 pass
  uint32_t tfactor[kChunk];
  uint32_t white[kChunk];

  // The primitive being drawn.
  float ox = 0, oy = 0;
  Plane z, q, col[4], spc[3], fog;
  Plane tu[kMaxStages], tv[kMaxStages], tq[kMaxStages];

  Chunk chunk;
  int stage_index = 0;  // stage whose op is running

  void Flush();
  void Append(int x, int y) {
    Chunk& c = chunk;
    // A list never holds pixels of two bands of 8 rows, so it is the same however the rows of
    // the frame are shared out.
    if (c.n && ((y ^ c.y[0]) & ~7)) Flush();
    c.x[c.n] = x;
    c.y[c.n] = y;
    c.fx[c.n] = static_cast<float>(x) - ox;
    c.fy[c.n] = static_cast<float>(y) - oy;
    if (++c.n == kChunk) Flush();
  }
  inline void SetupPlanes(const SVertex* v[3], const float px[3], const float py[3], const SVertex& flat,
                          bool gouraud);  // in raster.cpp, which alone draws triangles
  void SetupLinePlanes(const SVertex& a, const SVertex& b, bool xmajor);
  void SetupPointPlanes(const SVertex& a);
  float Rho2(int s, float fx, float fy) const;  // square of the larger texel step per pixel
  // Level of detail of stage s at a pixel: log2 of the larger texel step per pixel, plus the bias.
  float Lod(int s, float fx, float fy) const { return LodOf(Rho2(s, fx, fy), st.stage[s].lod_bias); }
  void Interpolate(Chunk& c);
  void Textures(Chunk& c);
  void Combine(Chunk& c);
  void SpecularFog(Chunk& c);
};

// Square of the larger texel step per pixel of stage s at a pixel.
inline float Pipeline::Rho2(int s, float fx, float fy) const {
  const RasterState::Stage& sg = st.stage[s];
  const Plane& Q = sg.projected ? tq[s] : q;
  const float iq = 1.0f / Q.At(fx, fy);
  const float uu = tu[s].At(fx, fy) * iq, vv = tv[s].At(fx, fy) * iq;
  const float W = static_cast<float>(sg.texture->level[0].width), H = static_cast<float>(sg.texture->level[0].height);
  const float dudx = (tu[s].dx - uu * Q.dx) * iq * W, dvdx = (tv[s].dx - vv * Q.dx) * iq * H;
  const float dudy = (tu[s].dy - uu * Q.dy) * iq * W, dvdy = (tv[s].dy - vv * Q.dy) * iq * H;
  return std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
}

// The one-pass span of raster_effects.cpp for the prepared state, with its steps set in p.effect,
// or null when it does not draw that state.
Pipeline::SpanFn EffectSpanFor(Pipeline& p, const Target& target);

// Primitives drawn with a prepared pipeline, within its clip rectangle.
void DrawTriangle(Pipeline& p, const SVertex& a, const SVertex& b, const SVertex& c, const SVertex& flat);
void DrawLine(Pipeline& p, const SVertex& a, const SVertex& b, bool last_pixel);
void DrawPoint(Pipeline& p, const SVertex& a);

inline namespace raster_detail {

// ---- depth and stencil -------------------------------------------------------------------------
// Moves pixel i of a chunk to place m (m <= i), with its colour when there is one.
inline void Keep(Chunk& c, uint32_t* cur, int m, int i) {
  c.x[m] = c.x[i]; c.y[m] = c.y[i]; c.fx[m] = c.fx[i]; c.fy[m] = c.fy[i];
  if (cur) cur[m] = cur[i];
}

template <DepthFormat F, int Func, bool Write>
void DepthTest(Pipeline& p, Chunk& c) {
  using IO = DepthIO<F>;
  int m = 0;
  uint32_t* cur = c.cur;
  for (int i = 0; i < c.n; ++i) {
    uint8_t* zp = p.zbits + static_cast<intptr_t>(c.y[i]) * p.zpitch + c.x[i] * IO::kBytes;
    uint32_t raw = IO::Load(zp);
    uint32_t nz = IO::Quantize(p.z.At(c.fx[i], c.fy[i]));
    bool pass = Compare<Func>(nz, IO::Z(raw));
    if (Write && pass) IO::Store(zp, IO::WithZ(raw, nz));
    Keep(c, cur, m, i);
    m += pass;
  }
  c.n = m;
}

template <DepthFormat F, int Func, bool ZEnable, bool Write>
void StencilDepthTest(Pipeline& p, Chunk& c) {
  using IO = DepthIO<F>;
  int m = 0;
  uint32_t* cur = c.cur;
  for (int i = 0; i < c.n; ++i) {
    uint8_t* zp = p.zbits + static_cast<intptr_t>(c.y[i]) * p.zpitch + c.x[i] * IO::kBytes;
    uint32_t raw = IO::Load(zp);
    uint32_t s = IO::S(raw);
    bool spass = p.stencil_pass_tab[s] != 0;
    uint32_t nz = ZEnable ? IO::Quantize(p.z.At(c.fx[i], c.fy[i])) : 0;
    bool zpass = !ZEnable || Compare<Func>(nz, IO::Z(raw));
    int which = static_cast<int>(spass) + static_cast<int>(spass && zpass);
    uint32_t nraw = IO::WithS(raw, p.stencil_new[which][s]);
    bool pass = spass && zpass;
    if (Write && pass) nraw = IO::WithZ(nraw, nz);
    if (nraw != raw) IO::Store(zp, nraw);
    Keep(c, cur, m, i);
    m += pass;
  }
  c.n = m;
}

template <DepthFormat F, bool Write, int... Fs>
Pipeline::ChunkFn PickDepth(int func, std::integer_sequence<int, Fs...>) {
  Pipeline::ChunkFn fns[] = {&DepthTest<F, Fs + 1, Write>...};
  return fns[func - 1];
}
template <DepthFormat F, bool ZEnable, bool Write, int... Fs>
Pipeline::ChunkFn PickStencil(int func, std::integer_sequence<int, Fs...>) {
  Pipeline::ChunkFn fns[] = {&StencilDepthTest<F, Fs + 1, ZEnable, Write>...};
  return fns[func - 1];
}

template <DepthFormat F>
Pipeline::ChunkFn DepthFor(int func, bool zenable, bool write, bool stencil) {
  using Seq = std::make_integer_sequence<int, 8>;
  if constexpr (DepthIO<F>::kStencil) {
    if (stencil) {
      if (!zenable) return PickStencil<F, false, false>(kAlways, Seq{});
      return write ? PickStencil<F, true, true>(func, Seq{}) : PickStencil<F, true, false>(func, Seq{});
    }
  }
  return write ? PickDepth<F, true>(func, Seq{}) : PickDepth<F, false>(func, Seq{});
}

// ---- texture sampling --------------------------------------------------------------------------
struct AddrWrapPow2 { static int At(int i, int size) { return i & (size - 1); } };
struct AddrWrapAny { static int At(int i, int size) { int r = i % size; return r + (r < 0 ? size : 0); } };
struct AddrMirrorPow2 {
  static int At(int i, int size) { int m = i & (2 * size - 1); return m ^ (-((m & size) != 0) & (2 * size - 1)); }
};
struct AddrMirrorAny {
  static int At(int i, int size) {
    int p = 2 * size;
    int m = i % p;
    m += m < 0 ? p : 0;
    return m < size ? m : p - 1 - m;
  }
};
struct AddrClamp { static int At(int i, int size) { return i < 0 ? 0 : (i >= size ? size - 1 : i); } };

inline uint32_t Lerp2(uint32_t a, uint32_t b, uint32_t f) {  // f 0..256
  uint32_t g = 256 - f;
  uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f + 0x00800080u) >> 8) & 0x00FF00FFu;
  uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f + 0x00800080u) & 0xFF00FF00u;
  return rb | ag;
}

struct SamplePoint {
template <typename AU, typename AV>
static void Run(const TexLevel& lv, const float* u, const float* v, int n, uint32_t* out) {
  const float W = static_cast<float>(lv.width), H = static_cast<float>(lv.height);
  for (int i = 0; i < n; ++i) {
    int x = AU::At(FloorToInt(u[i] * W), lv.width);
    int y = AV::At(FloorToInt(v[i] * H), lv.height);
    out[i] = lv.texels[static_cast<intptr_t>(y) * lv.pitch + x];
  }
}
};

#if defined(__SSE2__)
// Bilinear blend of four texels, left to right then top to bottom, rounding each step as Lerp2.
// The result is in 16-bit lanes 0..3 (blue, green, red, alpha).
inline __m128i Bilerp16(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fx, uint32_t fy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi32(128);
  // Left and right texel of each channel side by side, weighted by one multiply-add.
  const __m128i row0 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t00)),
                                                           _mm_cvtsi32_si128(static_cast<int>(t10))), zero);
  const __m128i row1 = _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t01)),
                                                           _mm_cvtsi32_si128(static_cast<int>(t11))), zero);
  const __m128i wx = _mm_set1_epi32(static_cast<int>((256 - fx) | (fx << 16)));
  const __m128i wy = _mm_set1_epi32(static_cast<int>((256 - fy) | (fy << 16)));
  const __m128i h0 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(row0, wx), half), 8);
  const __m128i h1 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(row1, wx), half), 8);
  const __m128i v = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_or_si128(h0, _mm_slli_epi32(h1, 16)), wy), half), 8);
  return _mm_packs_epi32(v, zero);
}
// A bilinear weight (0..255, one per 32-bit lane of four pixels) spread over the four 16-bit
// channels of each pixel: pixels 0 and 1 in lo, 2 and 3 in hi.
struct Spread {
  __m128i lo, hi;
  explicit Spread(__m128i w) {
    const __m128i w16 = _mm_packs_epi32(w, w);
    const __m128i pairs = _mm_unpacklo_epi16(w16, w16);
    lo = _mm_unpacklo_epi32(pairs, pairs);
    hi = _mm_unpackhi_epi32(pairs, pairs);
  }
};

// (p * (256 - w) + q * w + 128) >> 8 in 16-bit lanes, as Bilerp16 rounds each step.
inline __m128i Lerp16(__m128i p, __m128i q, __m128i w) {
  const __m128i full = _mm_set1_epi16(256), half = _mm_set1_epi16(128);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(p, _mm_sub_epi16(full, w)), _mm_mullo_epi16(q, w)), half), 8);
}

// Bilinear blends of four pixels' texels (a b on the upper row, c d on the lower, one pixel per
// 32-bit lane) with their spread weights, as Bilerp16 blends them: left to right, then top to
// bottom, each step rounded. Every sum stays within 16 bits.
inline __m128i BilerpSpread4(__m128i a, __m128i b, __m128i c, __m128i d, const Spread& wx, const Spread& wy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Lerp16(Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wx.lo),
                            Lerp16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero), wx.lo), wy.lo);
  const __m128i hi = Lerp16(Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wx.hi),
                            Lerp16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero), wx.hi), wy.hi);
  return _mm_packus_epi16(lo, hi);
}

// The same with weights fx, fy (0..255, one per 32-bit lane).
inline __m128i Bilerp4(__m128i a, __m128i b, __m128i c, __m128i d, __m128i fx, __m128i fy) {
  return BilerpSpread4(a, b, c, d, Spread(fx), Spread(fy));
}

// Four values in the low lanes of four registers, in one register.
inline __m128i Join4(const __m128i v[4]) {
  return _mm_unpacklo_epi64(_mm_unpacklo_epi32(v[0], v[1]), _mm_unpacklo_epi32(v[2], v[3]));
}

inline uint32_t Bilerp(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fx, uint32_t fy) {
  const __m128i v = Bilerp16(t00, t10, t01, t11, fx, fy);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}
#else
inline uint32_t Bilerp(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t fx, uint32_t fy) {
  return Lerp2(Lerp2(t00, t10, fx), Lerp2(t01, t11, fx), fy);
}
#endif

struct SampleLinear {
template <typename AU, typename AV>
static void Run(const TexLevel& lv, const float* u, const float* v, int n, uint32_t* out) {
  const float W = static_cast<float>(lv.width) * 256.0f, H = static_cast<float>(lv.height) * 256.0f;
  for (int i = 0; i < n; ++i) {
    int s = FloorToInt(u[i] * W - 128.0f);
    int t = FloorToInt(v[i] * H - 128.0f);
    int x0 = s >> 8, y0 = t >> 8;
    uint32_t fx = static_cast<uint32_t>(s & 255), fy = static_cast<uint32_t>(t & 255);
    int xa = AU::At(x0, lv.width), xb = AU::At(x0 + 1, lv.width);
    const uint32_t* r0 = lv.texels + static_cast<intptr_t>(AV::At(y0, lv.height)) * lv.pitch;
    const uint32_t* r1 = lv.texels + static_cast<intptr_t>(AV::At(y0 + 1, lv.height)) * lv.pitch;
    out[i] = Bilerp(r0[xa], r0[xb], r1[xa], r1[xb], fx, fy);
  }
}
};

template <typename S>
Pipeline::SampleFn PickSampler(Address au, Address av, bool pow2u, bool pow2v) {
  auto pick_v = [&](auto ua) -> Pipeline::SampleFn {
    using UA = decltype(ua);
    switch (av) {
      case Address::Wrap:
        return pow2v ? &S::template Run<UA, AddrWrapPow2> : &S::template Run<UA, AddrWrapAny>;
      case Address::Mirror:
        return pow2v ? &S::template Run<UA, AddrMirrorPow2> : &S::template Run<UA, AddrMirrorAny>;
      default: return &S::template Run<UA, AddrClamp>;
    }
  };
  switch (au) {
    case Address::Wrap: return pow2u ? pick_v(AddrWrapPow2{}) : pick_v(AddrWrapAny{});
    case Address::Mirror: return pow2u ? pick_v(AddrMirrorPow2{}) : pick_v(AddrMirrorAny{});
    default: return pick_v(AddrClamp{});
  }
}

inline bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

// ---- stage operations --------------------------------------------------------------------------
template <Op O>
inline uint32_t OpChannel(uint32_t a, uint32_t b, uint32_t al) {
  if constexpr (O == Op::SelectArg1) return a;
  else if constexpr (O == Op::SelectArg2) return b;
  else if constexpr (O == Op::Modulate) return Div255(a * b);
  else if constexpr (O == Op::Modulate2x) return std::min<uint32_t>(Div255(a * b) << 1, 255);
  else if constexpr (O == Op::Modulate4x) return std::min<uint32_t>(Div255(a * b) << 2, 255);
  else if constexpr (O == Op::Add) return std::min<uint32_t>(a + b, 255);
  else if constexpr (O == Op::AddSigned) return static_cast<uint32_t>(ClampByte(static_cast<int>(a + b) - 128));
  else if constexpr (O == Op::AddSigned2x) return static_cast<uint32_t>(ClampByte((static_cast<int>(a + b) - 128) * 2));
  else if constexpr (O == Op::Subtract) return a > b ? a - b : 0;
  else if constexpr (O == Op::BlendTextureAlphaPM) return std::min<uint32_t>(a + Div255(b * (255 - al)), 255);
  else return Div255(a * al + b * (255 - al));  // the blend-by-alpha operations
}

// Stage arguments after modifiers, resolved per chunk.
struct Args {
  const uint32_t* a1;
  const uint32_t* a2;
  const uint32_t* al;  // alpha source of the blend operations
};

template <Op O>
void RunOp(const Args& g, uint32_t* out, int n, uint32_t mask) {
  for (int i = 0; i < n; ++i) {
    uint32_t a = g.a1[i], b = g.a2[i], al = g.al[i] >> 24;
    uint32_t r = Pack(OpChannel<O>(a >> 24, b >> 24, al), OpChannel<O>(Ch(a, 2), Ch(b, 2), al),
                      OpChannel<O>(Ch(a, 1), Ch(b, 1), al), OpChannel<O>(a & 0xFF, b & 0xFF, al));
    out[i] = (out[i] & ~mask) | (r & mask);
  }
}

#if defined(__SSE2__)
// Modulate of four pixels at a time: round(a * b / 255) per channel.
template <>
inline void RunOp<Op::Modulate>(const Args& g, uint32_t* out, int n, uint32_t mask) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i m = _mm_set1_epi32(static_cast<int>(mask)), keep = _mm_set1_epi32(static_cast<int>(~mask));
  auto mul = [&](__m128i a, __m128i b) {
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, b), half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g.a1 + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g.a2 + i));
    __m128i lo = mul(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
    __m128i hi = mul(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
    __m128i r = _mm_packus_epi16(lo, hi);
    __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_and_si128(o, keep), _mm_and_si128(r, m)));
  }
  for (; i < n; ++i) {
    uint32_t a = g.a1[i], b = g.a2[i];
    uint32_t r = Pack(Div255((a >> 24) * (b >> 24)), Div255(Ch(a, 2) * Ch(b, 2)), Div255(Ch(a, 1) * Ch(b, 1)),
                      Div255((a & 0xFF) * (b & 0xFF)));
    out[i] = (out[i] & ~mask) | (r & mask);
  }
}
#endif

using OpFn = void (*)(const Args&, uint32_t*, int, uint32_t);
inline OpFn OpFor(Op o) {
  switch (o) {
    case Op::SelectArg1: return &RunOp<Op::SelectArg1>;
    case Op::SelectArg2: return &RunOp<Op::SelectArg2>;
    case Op::Modulate: return &RunOp<Op::Modulate>;
    case Op::Modulate2x: return &RunOp<Op::Modulate2x>;
    case Op::Modulate4x: return &RunOp<Op::Modulate4x>;
    case Op::Add: return &RunOp<Op::Add>;
    case Op::AddSigned: return &RunOp<Op::AddSigned>;
    case Op::AddSigned2x: return &RunOp<Op::AddSigned2x>;
    case Op::Subtract: return &RunOp<Op::Subtract>;
    case Op::BlendDiffuseAlpha: return &RunOp<Op::BlendDiffuseAlpha>;
    case Op::BlendTextureAlpha: return &RunOp<Op::BlendTextureAlpha>;
    case Op::BlendFactorAlpha: return &RunOp<Op::BlendFactorAlpha>;
    case Op::BlendTextureAlphaPM: return &RunOp<Op::BlendTextureAlphaPM>;
    case Op::BlendCurrentAlpha: return &RunOp<Op::BlendCurrentAlpha>;
    default: return &RunOp<Op::SelectArg1>;
  }
}

// ---- alpha test --------------------------------------------------------------------------------
template <int Func>
void AlphaTest(Pipeline& p, Chunk& c) {
  const uint32_t ref = p.st.alpha_ref;
  int m = 0;
  uint32_t* cur = c.cur;
  for (int i = 0; i < c.n; ++i) {
    bool pass = Compare<Func>(cur[i] >> 24, ref);
    Keep(c, cur, m, i);
    m += pass;
  }
  c.n = m;
}
template <int... Fs>
Pipeline::ChunkFn PickAlpha(int func, std::integer_sequence<int, Fs...>) {
  Pipeline::ChunkFn fns[] = {&AlphaTest<Fs + 1>...};
  return fns[func - 1];
}

// ---- blending and writing ----------------------------------------------------------------------
template <Blend B>
inline void Factor(uint32_t s, uint32_t d, uint32_t f[4]) {  // f[k] for channel k (0 = blue)
  const uint32_t as = s >> 24, ad = d >> 24;
  for (int k = 0; k < 4; ++k) {
    uint32_t v;
    if constexpr (B == Blend::Zero) v = 0;
    else if constexpr (B == Blend::One) v = 255;
    else if constexpr (B == Blend::SrcColor) v = Ch(s, k);
    else if constexpr (B == Blend::InvSrcColor) v = 255 - Ch(s, k);
    else if constexpr (B == Blend::SrcAlpha) v = as;
    else if constexpr (B == Blend::InvSrcAlpha) v = 255 - as;
    else if constexpr (B == Blend::DestAlpha) v = ad;
    else if constexpr (B == Blend::InvDestAlpha) v = 255 - ad;
    else if constexpr (B == Blend::DestColor) v = Ch(d, k);
    else if constexpr (B == Blend::InvDestColor) v = 255 - Ch(d, k);
    else v = k == 3 ? 255 : std::min(as, 255 - ad);  // SrcAlphaSat
    f[k] = v;
  }
}

template <ColorFormat F>
void WriteOpaque(Pipeline& p, Chunk& c) {
  using IO = ColorIO<F>;
  for (int i = 0; i < c.n; ++i)
    IO::Store(p.cbits + static_cast<intptr_t>(c.y[i]) * p.cpitch + c.x[i] * IO::kBytes, c.cur[i]);
}

template <ColorFormat F, Blend S, Blend D>
void WriteBlend(Pipeline& p, Chunk& c) {
  using IO = ColorIO<F>;
  for (int i = 0; i < c.n; ++i) {
    uint8_t* px = p.cbits + static_cast<intptr_t>(c.y[i]) * p.cpitch + c.x[i] * IO::kBytes;
    uint32_t s = c.cur[i], d = IO::Load(px);
    uint32_t fs[4], fd[4];
    Factor<S>(s, d, fs);
    Factor<D>(s, d, fd);
    uint32_t r = 0;
    for (int k = 0; k < 4; ++k) r |= std::min<uint32_t>(Div255(Ch(s, k) * fs[k] + Ch(d, k) * fd[k]), 255) << (8 * k);
    IO::Store(px, r);
  }
}

// Source alpha / inverse source alpha of one pixel, two channels per multiply.
inline uint32_t BlendSourceAlpha(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, ia = 255 - a;
  uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t ag = ((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ag;
}

template <ColorFormat F>
void WriteAlphaBlend(Pipeline& p, Chunk& c) {
  using IO = ColorIO<F>;
  for (int i = 0; i < c.n; ++i) {
    uint8_t* px = p.cbits + static_cast<intptr_t>(c.y[i]) * p.cpitch + c.x[i] * IO::kBytes;
    IO::Store(px, BlendSourceAlpha(c.cur[i], IO::Load(px)));
  }
}

inline void WriteNothing(Pipeline&, Chunk&) {}

template <ColorFormat F, int S, int... Ds>
Pipeline::ChunkFn PickBlendDst(int d, std::integer_sequence<int, Ds...>) {
  Pipeline::ChunkFn fns[] = {&WriteBlend<F, static_cast<Blend>(S), static_cast<Blend>(Ds + 1)>...};
  return fns[d - 1];
}
template <ColorFormat F, int... Ss>
Pipeline::ChunkFn PickBlend(int s, int d, std::integer_sequence<int, Ss...>) {
  using Seq = std::make_integer_sequence<int, 11>;
  Pipeline::ChunkFn fns[] = {PickBlendDst<F, Ss + 1>(d, Seq{})...};
  return fns[s - 1];
}

template <ColorFormat F>
Pipeline::ChunkFn WriterFor(bool blend, Blend s, Blend d) {
  if (!blend || (s == Blend::One && d == Blend::Zero)) return &WriteOpaque<F>;
  if (s == Blend::Zero && d == Blend::One) return &WriteNothing;
  if (s == Blend::SrcAlpha && d == Blend::InvSrcAlpha) return &WriteAlphaBlend<F>;
  return PickBlend<F>(static_cast<int>(s), static_cast<int>(d), std::make_integer_sequence<int, 11>{});
}

// The whole of Flush for the diffuse colour written opaque, without texture, fog, specular,
// alpha or stencil test (lines, points and untextured triangles): each pixel's depth test and
// colour as the separate steps compute them, in one pass. The memory of the list's pixels is
// fetched first, all at once: lines reach a new row at almost every pixel.
template <ColorFormat CF, DepthFormat DF, int ZF, bool ZW>
void DiffuseChunk(Pipeline& p, Chunk& c) {
  using CIO = ColorIO<CF>;
#if defined(__SSE2__)
  for (int i = 0; i < c.n; ++i) {
    _mm_prefetch(reinterpret_cast<const char*>(p.cbits + static_cast<intptr_t>(c.y[i]) * p.cpitch + c.x[i] * CIO::kBytes),
                 _MM_HINT_T0);
    if constexpr (DF != DepthFormat::None)
      _mm_prefetch(reinterpret_cast<const char*>(p.zbits + static_cast<intptr_t>(c.y[i]) * p.zpitch +
                                                 c.x[i] * DepthIO<DF>::kBytes),
                   _MM_HINT_T0);
  }
#endif
  for (int i = 0; i < c.n; ++i) {
    const float fx = c.fx[i], fy = c.fy[i];
    if constexpr (DF != DepthFormat::None) {
      using IO = DepthIO<DF>;
      uint8_t* zp = p.zbits + static_cast<intptr_t>(c.y[i]) * p.zpitch + c.x[i] * IO::kBytes;
      const uint32_t raw = IO::Load(zp);
      const uint32_t nz = IO::Quantize(p.z.At(fx, fy));
      if (!Compare<ZF>(nz, IO::Z(raw))) continue;
      if constexpr (ZW) IO::Store(zp, IO::WithZ(raw, nz));
    }
    CIO::Store(p.cbits + static_cast<intptr_t>(c.y[i]) * p.cpitch + c.x[i] * CIO::kBytes,
               Pack(ToByte(p.col[3].At(fx, fy)), ToByte(p.col[0].At(fx, fy)), ToByte(p.col[1].At(fx, fy)),
                    ToByte(p.col[2].At(fx, fy))));
  }
}

// The rows of a triangle as DiffuseChunk draws its pixels (AB false), or as the chunked path
// draws them blended by source alpha (AB true), four at a time (below).
template <ColorFormat CF, DepthFormat DF, int ZF, bool ZW, bool AB>
void DiffuseSpan(Pipeline& p, Edge& long_edge, Edge& short_edge, bool mid_left, int y_begin, int y_end);

// What draws the diffuse colour, by kind: DiffuseChunk, DiffuseSpan, DiffuseSpan blended.
enum DiffuseKind { kDiffuseChunk, kDiffuseSpan, kDiffuseBlendSpan };
template <ColorFormat CF, DepthFormat DF, int ZF, bool ZW, int Kind>
auto DiffuseFn() {
  if constexpr (Kind == kDiffuseChunk) return &DiffuseChunk<CF, DF, ZF, ZW>;
  else return &DiffuseSpan<CF, DF, ZF, ZW, Kind == kDiffuseBlendSpan>;
}
template <int Kind>
using DiffuseFnType = std::conditional_t<Kind == kDiffuseChunk, Pipeline::ChunkFn, Pipeline::SpanFn>;
template <ColorFormat CF, DepthFormat DF, int Span = kDiffuseChunk>
DiffuseFnType<Span> DiffuseChunkFor(int func, bool write) {
  if constexpr (DF == DepthFormat::None) {
    return DiffuseFn<CF, DF, kAlways, false, Span>();
  } else {
    switch (func) {
      case kLessEqual: return write ? DiffuseFn<CF, DF, kLessEqual, true, Span>() : DiffuseFn<CF, DF, kLessEqual, false, Span>();
      case kLess: return write ? DiffuseFn<CF, DF, kLess, true, Span>() : DiffuseFn<CF, DF, kLess, false, Span>();
      case kAlways: return write ? DiffuseFn<CF, DF, kAlways, true, Span>() : DiffuseFn<CF, DF, kAlways, false, Span>();
      default: return nullptr;
    }
  }
}
template <ColorFormat CF, int Span = kDiffuseChunk>
DiffuseFnType<Span> DiffuseChunkForTarget(bool depth, DepthFormat df, int func, bool write) {
  if (!depth) return DiffuseChunkFor<CF, DepthFormat::None, Span>(func, write);
  switch (df) {
    case DepthFormat::Z16: return DiffuseChunkFor<CF, DepthFormat::Z16, Span>(func, write);
    case DepthFormat::Z32: return DiffuseChunkFor<CF, DepthFormat::Z32, Span>(func, write);
    case DepthFormat::Z24S8: return DiffuseChunkFor<CF, DepthFormat::Z24S8, Span>(func, write);
    case DepthFormat::S8Z24: return DiffuseChunkFor<CF, DepthFormat::S8Z24, Span>(func, write);
    default: return nullptr;
  }
}



#if defined(__SSE2__)
// FloorToInt of four floats.
inline __m128i FloorToInt4(__m128 f) {
  f = _mm_max_ps(f, _mm_set1_ps(-1073741824.0f));  // NaN gives the lower bound, as FloorToInt
  f = _mm_min_ps(f, _mm_set1_ps(1073741824.0f));
  const __m128i i = _mm_cvttps_epi32(f);
  return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(f, _mm_cvtepi32_ps(i))));
}

// Depth test of n (1..4) pixels at zp with depths z: the mask of the pixels that pass (bit k for
// pixel k), with their new depths written. Lanes give the same values as one pixel alone. wide:
// four whole pixels of the row may be read and written back (those past n keep their values).
template <DepthFormat F, int Func, bool Write>
inline int DepthTest4(uint8_t* zp, int n, bool wide, __m128 z) {
  using IO = DepthIO<F>;
  if constexpr (F == DepthFormat::Z24S8 || F == DepthFormat::S8Z24) {
    z = _mm_min_ps(_mm_max_ps(z, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m128d scale = _mm_set1_pd(16777215.0), half = _mm_set1_pd(0.5);
    const __m128i lo = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(z), scale), half));
    const __m128i hi = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(z, z)), scale), half));
    const __m128i nz = _mm_unpacklo_epi64(lo, hi);
    __m128i raw;
    if (wide) {
      raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zp));
    } else {
      const int r1 = n > 1 ? static_cast<int>(IO::Load(zp + 4)) : 0, r2 = n > 2 ? static_cast<int>(IO::Load(zp + 8)) : 0;
      raw = _mm_setr_epi32(static_cast<int>(IO::Load(zp)), r1, r2, 0);
    }
    const __m128i zr = F == DepthFormat::Z24S8 ? _mm_srli_epi32(raw, 8) : _mm_and_si128(raw, _mm_set1_epi32(0xFFFFFF));
    __m128i pass;
    if constexpr (Func == kLessEqual) pass = _mm_xor_si128(_mm_cmpgt_epi32(nz, zr), _mm_set1_epi32(-1));
    else if constexpr (Func == kLess) pass = _mm_cmpgt_epi32(zr, nz);
    else pass = _mm_set1_epi32(-1);
    // Only the n pixels of the span take part.
    pass = _mm_and_si128(pass, _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3)));
    const int mask = _mm_movemask_ps(_mm_castsi128_ps(pass));
    if constexpr (Write) {
      if (mask) {
        const __m128i nraw = F == DepthFormat::Z24S8
                                 ? _mm_or_si128(_mm_and_si128(raw, _mm_set1_epi32(0xFF)), _mm_slli_epi32(nz, 8))
                                 : _mm_or_si128(_mm_and_si128(raw, _mm_set1_epi32(static_cast<int>(0xFF000000u))), nz);
        const __m128i out = _mm_or_si128(_mm_and_si128(pass, nraw), _mm_andnot_si128(pass, raw));
        if (wide) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(zp), out);
        } else {
          alignas(16) uint32_t o[4];
          _mm_store_si128(reinterpret_cast<__m128i*>(o), out);
          for (int k = 0; k < n; ++k) IO::Store(zp + 4 * k, o[k]);
        }
      }
    }
    return mask;
  } else {
    alignas(16) float zs[4];
    _mm_store_ps(zs, z);
    int mask = 0;
    for (int k = 0; k < n; ++k) {
      uint8_t* q = zp + k * IO::kBytes;
      const uint32_t raw = IO::Load(q);
      const uint32_t nz = IO::Quantize(zs[k]);
      if (!Compare<Func>(nz, IO::Z(raw))) continue;
      if constexpr (Write) IO::Store(q, IO::WithZ(raw, nz));
      mask |= 1 << k;
    }
    return mask;
  }
}
// round(a * b / 255) of 16-bit lanes holding 0..255, as Div255 rounds.
inline __m128i Mul255x16(__m128i a, __m128i b) {
  const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
// round((a * fa + b * fb) / 255) of 16-bit lanes, with fa + fb <= 255, as Div255 rounds.
inline __m128i Mul255Sum16(__m128i a, __m128i fa, __m128i b, __m128i fb) {
  const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, fa), _mm_mullo_epi16(b, fb)), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Lane mask (all ones or zero per 32-bit lane) of the bits 0..3 of mask.
inline __m128i LaneMask4(int mask) {
  const __m128i bits = _mm_setr_epi32(1, 2, 4, 8);
  return _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(mask), bits), bits);
}

// The n (1..4) target pixels at px as ColorIO::Load reads them, one per 32-bit lane (lanes past
// n are zero). wide: four whole pixels of the row may be read.
template <ColorFormat F>
inline __m128i Load4(const uint8_t* px, int n, bool wide) {
  using IO = ColorIO<F>;
  if constexpr (IO::kBytes == 4) {
    if (wide) {
      const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
      return F == ColorFormat::X8R8G8B8 ? _mm_or_si128(raw, _mm_set1_epi32(static_cast<int>(0xFF000000u))) : raw;
    }
  }
  alignas(16) uint32_t v[4] = {};
  for (int k = 0; k < n; ++k) v[k] = IO::Load(px + k * IO::kBytes);
  return _mm_load_si128(reinterpret_cast<const __m128i*>(v));
}

// Stores the lanes of c whose bit is set in mask (bits 0..n-1) as ColorIO::Store does; the other
// pixels keep their bytes. wide: four whole pixels of the row may be read and written back.
template <ColorFormat F>
inline void Store4(uint8_t* px, __m128i c, int mask, int n, bool wide) {
  using IO = ColorIO<F>;
  if constexpr (IO::kBytes == 4) {
    if (wide) {
      if constexpr (F == ColorFormat::X8R8G8B8) c = _mm_or_si128(c, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
      if (mask != 15) {
        const __m128i keep = LaneMask4(mask);
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
        c = _mm_or_si128(_mm_and_si128(keep, c), _mm_andnot_si128(keep, raw));
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px), c);
      return;
    }
  }
  alignas(16) uint32_t v[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(v), c);
  for (int k = 0; k < n; ++k)
    if (mask & (1 << k)) IO::Store(px + k * IO::kBytes, v[k]);
}
#endif

// ---- one-pass spans ----------------------------------------------------------------------------
// One texture stage modulating texture and diffuse (colour and alpha), wrapped power-of-two
// texture, point or no mip filter, opaque or source-alpha blending, 32-bit or R5G6B5 target. Each pixel is
// computed exactly as the chunked path computes it.
inline uint32_t Modulate4(uint32_t a, uint32_t b) {
  return Pack(Div255((a >> 24) * (b >> 24)), Div255(Ch(a, 2) * Ch(b, 2)), Div255(Ch(a, 1) * Ch(b, 1)),
              Div255((a & 0xFF) * (b & 0xFF)));
}

template <ColorFormat CF, DepthFormat DF, int ZF, bool ZW, bool AB, bool Linear>
void FastSpan(Pipeline& p, Edge& long_edge, Edge& short_edge, bool mid_left, int y_begin, int y_end) {
  using CIO = ColorIO<CF>;
  const RasterState::Stage& sg = p.st.stage[0];
  const TexView& tv = *sg.texture;
  // The loops over pixels read the planes through broadcast copies (stores into the buffers
  // could alias anything read through p); rows read the edges and planes in place.
  Edge& lng = long_edge;
  Edge& sh = short_edge;
  const Plane &pz = p.z, &pq = p.q, &pu = p.tu[0], &pv = p.tv[0];
  const Plane* const pc = p.col;
  const float ox = p.ox, oy = p.oy;
  uint8_t* const cbits = p.cbits;
  uint8_t* const zbits = p.zbits;
  const intptr_t cpitch = p.cpitch, zpitch = p.zpitch;
  const int cx0 = p.st.clip_x0, cx1 = p.st.clip_x1, cy1 = p.st.clip_y1;
  // Constant colour or 1/w across the primitive (screen-aligned quads) are computed once.
  bool const_diffuse = true;
  for (int k = 0; k < 4; ++k) const_diffuse = const_diffuse && pc[k].dx == 0.0f && pc[k].dy == 0.0f;
  const uint32_t d0 = const_diffuse ? Pack(ToByte(pc[3].a0), ToByte(pc[0].a0), ToByte(pc[1].a0), ToByte(pc[2].a0)) : 0;
  const bool const_q = pq.dx == 0.0f && pq.dy == 0.0f;
  // v and q the same along each row (screen-aligned primitives). Looked for in blended draws
  // only, those of sprites and particles: opaque meshes are seldom screen-aligned.
  const bool row_const = Linear && AB && pv.dx == 0.0f && pq.dx == 0.0f;
  const float w0 = 1.0f / pq.a0;
  // The texture level of the current band of 8 rows.
  int group = p.fast_group, level = p.fast_level;
  float W, H;
  int wm, hm;
  const uint32_t* texels;
  intptr_t tpitch;
  auto use_level = [&](int l) {
    const TexLevel& lv = tv.level[l];
    W = static_cast<float>(lv.width) * (Linear ? 256.0f : 1.0f);
    H = static_cast<float>(lv.height) * (Linear ? 256.0f : 1.0f);
    wm = lv.width - 1;
    hm = lv.height - 1;
    texels = lv.texels;
    tpitch = lv.pitch;
  };
  use_level(level);
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), v255i = _mm_set1_epi16(255);
  const __m128 v255 = _mm_set1_ps(255.0f), half_f = _mm_set1_ps(0.5f), c128 = _mm_set1_ps(128.0f);
  // 16-bit lanes in memory order of two pixels: blue, green, red, alpha.
  const __m128i d0v = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(d0)), zero);
  const __m128i tor4 = _mm_set1_epi32(static_cast<int>(tv.alpha_or)), b255 = _mm_set1_epi32(255);
  const __m128 z_a0 = _mm_set1_ps(pz.a0), z_dx = _mm_set1_ps(pz.dx), q_a0 = _mm_set1_ps(pq.a0), q_dx = _mm_set1_ps(pq.dx);
  const __m128 u_a0 = _mm_set1_ps(pu.a0), u_dx = _mm_set1_ps(pu.dx), v_a0 = _mm_set1_ps(pv.a0), v_dx = _mm_set1_ps(pv.dx);
  __m128 c_a0[4], c_dx[4];
  for (int c = 0; c < 4; ++c) c_a0[c] = _mm_set1_ps(pc[c].a0), c_dx[c] = _mm_set1_ps(pc[c].dx);
#else
  const uint32_t tor = tv.alpha_or;
#endif
  for (int y = y_begin; y < y_end; ++y, lng.Step(), sh.Step()) {
    const int x0 = static_cast<int>(std::max<int64_t>(mid_left ? sh.q : lng.q, cx0));
    const int x1 = static_cast<int>(std::min<int64_t>(mid_left ? lng.q : sh.q, cx1));
    if (x0 >= x1) continue;
    const float fy = static_cast<float>(y) - oy;
    // The mip level is chosen at the middle of the first span drawn in each band of 8 rows.
    if ((y >> 3) != group) {
      group = y >> 3;
      const int top = std::clamp(sg.max_mip_level, 0, tv.levels - 1);
      level = top;
      if (sg.mip == MipFilter::Point && tv.levels > 1)
        level = PointMipLevel(p.Rho2(0, static_cast<float>((x0 + x1 - 1) / 2) - ox, fy), sg.lod_bias, top, tv.levels);
      use_level(level);
    }
    uint8_t* crow = cbits + static_cast<intptr_t>(y) * cpitch;
    uint8_t* zrow = DF != DepthFormat::None ? zbits + static_cast<intptr_t>(y) * zpitch : nullptr;
#if defined(__SSE2__)
    // The next row of the triangle usually covers the same columns: fetch its memory early.
    if (y + 1 < cy1) {
      _mm_prefetch(reinterpret_cast<const char*>(crow + cpitch + x0 * CIO::kBytes), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(crow + cpitch + (x1 - 1) * CIO::kBytes), _MM_HINT_T0);
      if (zrow) {
        _mm_prefetch(reinterpret_cast<const char*>(zrow + zpitch + x0 * 4), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(zrow + zpitch + (x1 - 1) * 4), _MM_HINT_T0);
      }
    }
    // Four pixels at a time: depth, 1/w and texture coordinates for all four in one go, each lane
    // computed with the same operations, in the same order, as one pixel alone.
    const __m128 dyfy_z = _mm_set1_ps(pz.dy * fy), dyfy_q = _mm_set1_ps(pq.dy * fy);
    const __m128 dyfy_u = _mm_set1_ps(pu.dy * fy), dyfy_v = _mm_set1_ps(pv.dy * fy);
    __m128 dyfy_c[4];
    for (int c = 0; c < 4; ++c) dyfy_c[c] = _mm_set1_ps(pc[c].dy * fy);
    const __m128 Wv = _mm_set1_ps(W), Hv = _mm_set1_ps(H);
    // Where v and q do not change along the row, neither do the texel rows and the vertical
    // weight: they are found once. (From pixel to pixel only the sign of a zero term may differ,
    // which no later step sees, unless q itself is zero: such rows take the texel rows per pixel.)
    const uint32_t* row0 = nullptr;
    const uint32_t* row1 = nullptr;
    __m128i row_fy = zero;
    if (Linear && AB && row_const) {
      const float fx0 = static_cast<float>(x0) - ox;
      const float qr = (pq.a0 + pq.dx * fx0) + pq.dy * fy;
      if (const_q || qr != 0.0f) {
        const float vr = ((pv.a0 + pv.dx * fx0) + pv.dy * fy) * (const_q ? w0 : 1.0f / qr);
        const int tr = FloorToInt(vr * H - 128.0f);
        row0 = texels + static_cast<intptr_t>((tr >> 8) & hm) * tpitch;
        row1 = texels + static_cast<intptr_t>(((tr >> 8) + 1) & hm) * tpitch;
        row_fy = _mm_set1_epi32(tr & 255);
      }
    }
    __m128 fx4 = _mm_add_ps(_mm_set1_ps(static_cast<float>(x0) - ox), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
    for (int x = x0; x < x1; x += 4, fx4 = _mm_add_ps(fx4, _mm_set1_ps(4.0f))) {
      const int n = std::min(4, x1 - x);
      const bool wide = x + 4 <= cx1;
      int mask = (1 << n) - 1;
      if constexpr (DF != DepthFormat::None) {
        const __m128 z = _mm_add_ps(_mm_add_ps(z_a0, _mm_mul_ps(z_dx, fx4)), dyfy_z);
        mask &= DepthTest4<DF, ZF, ZW>(zrow + x * DepthIO<DF>::kBytes, n, wide, z);
        if (mask == 0) continue;
      }
      const __m128 w4 = const_q ? _mm_set1_ps(w0)
                                : _mm_div_ps(_mm_set1_ps(1.0f), _mm_add_ps(_mm_add_ps(q_a0, _mm_mul_ps(q_dx, fx4)), dyfy_q));
      const __m128 u4 = _mm_mul_ps(_mm_add_ps(_mm_add_ps(u_a0, _mm_mul_ps(u_dx, fx4)), dyfy_u), w4);
      const __m128i s4 = Linear ? FloorToInt4(_mm_sub_ps(_mm_mul_ps(u4, Wv), c128)) : FloorToInt4(_mm_mul_ps(u4, Wv));
      __m128i t4 = row_fy;
      if (!(Linear && AB) || !row0) {
        const __m128 v4 = _mm_mul_ps(_mm_add_ps(_mm_add_ps(v_a0, _mm_mul_ps(v_dx, fx4)), dyfy_v), w4);
        t4 = Linear ? FloorToInt4(_mm_sub_ps(_mm_mul_ps(v4, Hv), c128)) : FloorToInt4(_mm_mul_ps(v4, Hv));
      }
      alignas(16) int32_t sc[4], tc[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(sc), s4);
      _mm_store_si128(reinterpret_cast<__m128i*>(tc), t4);
      // The texels of the pixels that take part (the other lanes are left zero).
      __m128i tex;
      if constexpr (Linear) {
        __m128i ta[4], tb[4], tl[4], td[4];
        for (int k = 0; k < 4; ++k) {
          if (!(mask & (1 << k))) {
            ta[k] = tb[k] = tl[k] = td[k] = zero;
            continue;
          }
          const int xa = (sc[k] >> 8) & wm, xb = ((sc[k] >> 8) + 1) & wm;
          const bool rows = AB && row0;
          const uint32_t* r0 = rows ? row0 : texels + static_cast<intptr_t>((tc[k] >> 8) & hm) * tpitch;
          const uint32_t* r1 = rows ? row1 : texels + static_cast<intptr_t>(((tc[k] >> 8) + 1) & hm) * tpitch;
          ta[k] = _mm_cvtsi32_si128(static_cast<int>(r0[xa]));
          tb[k] = _mm_cvtsi32_si128(static_cast<int>(r0[xb]));
          tl[k] = _mm_cvtsi32_si128(static_cast<int>(r1[xa]));
          td[k] = _mm_cvtsi32_si128(static_cast<int>(r1[xb]));
        }
        tex = Bilerp4(Join4(ta), Join4(tb), Join4(tl), Join4(td), _mm_and_si128(s4, b255), _mm_and_si128(t4, b255));
      } else {
        __m128i tt[4];
        for (int k = 0; k < 4; ++k)
          tt[k] = _mm_cvtsi32_si128(static_cast<int>(texels[static_cast<intptr_t>(tc[k] & hm) * tpitch + (sc[k] & wm)]));
        tex = Join4(tt);
      }
      tex = _mm_or_si128(tex, tor4);
      // Gouraud diffuse of the four pixels, channel by channel, then as b, g, r, a words: pixels
      // 0 and 1 in dlo, 2 and 3 in dhi.
      __m128i dlo = d0v, dhi = d0v;
      if (!const_diffuse) {
        auto channel = [&](int c) {
          const __m128 v = _mm_add_ps(_mm_add_ps(c_a0[c], _mm_mul_ps(c_dx[c], fx4)), dyfy_c[c]);
          return _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), v255), half_f));
        };
        const __m128i bg = _mm_packs_epi32(channel(2), channel(1));  // b0..b3, g0..g3
        // Opaque stores into X8R8G8B8 set the alpha byte whatever it was: its diffuse is not needed.
        constexpr bool kAlpha = AB || CF != ColorFormat::X8R8G8B8;
        const __m128i ra = _mm_packs_epi32(channel(0), kAlpha ? channel(3) : zero);  // r0..r3, a0..a3
        const __m128i bgp = _mm_unpacklo_epi16(bg, _mm_unpackhi_epi64(bg, bg));  // b0 g0 b1 g1 ...
        const __m128i rap = _mm_unpacklo_epi16(ra, _mm_unpackhi_epi64(ra, ra));  // r0 a0 r1 a1 ...
        dlo = _mm_unpacklo_epi32(bgp, rap);
        dhi = _mm_unpackhi_epi32(bgp, rap);
      }
      // Modulate and blend in 16-bit lanes, rounding as the chunked path.
      const __m128i mlo = Mul255x16(_mm_unpacklo_epi8(tex, zero), dlo);
      const __m128i mhi = Mul255x16(_mm_unpackhi_epi8(tex, zero), dhi);
      uint8_t* px = crow + x * CIO::kBytes;
      __m128i out = _mm_packus_epi16(mlo, mhi);
      if constexpr (AB) {
        // Fully transparent pixels leave the target as it is.
        mask &= ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_srli_epi32(out, 24), zero)));
        if (mask == 0) continue;
        const __m128i dst = Load4<CF>(px, n, wide);
        auto blend = [&](__m128i m, __m128i d) {
          const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xFF), 0xFF);
          return Mul255Sum16(m, a, d, _mm_sub_epi16(v255i, a));
        };
        out = _mm_packus_epi16(blend(mlo, _mm_unpacklo_epi8(dst, zero)), blend(mhi, _mm_unpackhi_epi8(dst, zero)));
      }
      Store4<CF>(px, out, mask, n, wide);
    }
#else
    (void)cy1;
    float fx = static_cast<float>(x0) - ox;
    for (int x = x0; x < x1; ++x, fx += 1.0f) {
      if constexpr (DF != DepthFormat::None) {
        using IO = DepthIO<DF>;
        uint8_t* zp = zrow + x * IO::kBytes;
        const uint32_t raw = IO::Load(zp);
        const uint32_t nz = IO::Quantize(pz.At(fx, fy));
        if (!Compare<ZF>(nz, IO::Z(raw))) continue;
        if constexpr (ZW) IO::Store(zp, IO::WithZ(raw, nz));
      }
      const float w = const_q ? w0 : 1.0f / pq.At(fx, fy);
      const float u = pu.At(fx, fy) * w, v = pv.At(fx, fy) * w;
      uint32_t t;
      if constexpr (Linear) {
        const int si = FloorToInt(u * W - 128.0f), ti = FloorToInt(v * H - 128.0f);
        const int xa = (si >> 8) & wm, xb = ((si >> 8) + 1) & wm;
        const uint32_t* r0 = texels + static_cast<intptr_t>((ti >> 8) & hm) * tpitch;
        const uint32_t* r1 = texels + static_cast<intptr_t>(((ti >> 8) + 1) & hm) * tpitch;
        t = Bilerp(r0[xa], r0[xb], r1[xa], r1[xb], static_cast<uint32_t>(si & 255), static_cast<uint32_t>(ti & 255));
      } else {
        t = texels[static_cast<intptr_t>(FloorToInt(v * H) & hm) * tpitch + (FloorToInt(u * W) & wm)];
      }
      t |= tor;
      const uint32_t d = const_diffuse ? d0
                                       : Pack(ToByte(pc[3].At(fx, fy)), ToByte(pc[0].At(fx, fy)),
                                              ToByte(pc[1].At(fx, fy)), ToByte(pc[2].At(fx, fy)));
      const uint32_t c = Modulate4(t, d);
      uint8_t* px = crow + x * CIO::kBytes;
      if constexpr (AB) {
        CIO::Store(px, BlendSourceAlpha(c, CIO::Load(px)));
      } else {
        CIO::Store(px, c);
      }
    }
#endif
  }
  p.fast_group = group;
  p.fast_level = level;
}

// Rows of an untextured triangle in the diffuse colour, written opaque or blended by source alpha
// (AB): each pixel's depth test, colour and blend computed as DiffuseChunk or the chunked path
// (WriteAlphaBlend) computes them, four pixels at a time, without the pixel lists.
template <ColorFormat CF, DepthFormat DF, int ZF, bool ZW, bool AB>
void DiffuseSpan(Pipeline& p, Edge& long_edge, Edge& short_edge, bool mid_left, int y_begin, int y_end) {
  using CIO = ColorIO<CF>;
  // (Copies of what the loops read, the edges too, written back at the end: their stores may alias anything.)
  Edge lng = long_edge, sh = short_edge;
  const Plane pz = p.z;
  const Plane pc[4] = {p.col[0], p.col[1], p.col[2], p.col[3]};
  const float ox = p.ox, oy = p.oy;
  uint8_t* const cbits = p.cbits;
  uint8_t* const zbits = p.zbits;
  const intptr_t cpitch = p.cpitch, zpitch = p.zpitch;
  const int cx0 = p.st.clip_x0, cx1 = p.st.clip_x1;
  // Row y's pixels [x0, x1) within the clip, its fy and its colour and depth rows.
  struct Row {
    int x0, x1;
    float fy;
    uint8_t *crow, *zrow;
  };
  auto row_at = [&](int y) __attribute__((always_inline)) {
    Row rw;
    rw.x0 = static_cast<int>(std::max<int64_t>(mid_left ? sh.q : lng.q, cx0));
    rw.x1 = static_cast<int>(std::min<int64_t>(mid_left ? lng.q : sh.q, cx1));
    rw.fy = static_cast<float>(y) - oy;
    rw.crow = cbits + static_cast<intptr_t>(y) * cpitch;
    rw.zrow = DF != DepthFormat::None ? zbits + static_cast<intptr_t>(y) * zpitch : nullptr;
    return rw;
  };
#if defined(__SSE2__)
  const __m128 v255 = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
  const __m128 z_a0 = _mm_set1_ps(pz.a0), z_dx = _mm_set1_ps(pz.dx);
  // Opaque stores into X8R8G8B8 set the alpha byte whatever it was: its diffuse is not needed.
  constexpr bool kAlpha = AB || CF != ColorFormat::X8R8G8B8;
  const __m128i zero = _mm_setzero_si128(), v255i = _mm_set1_epi16(255);
  // One colour over the whole primitive (faces lit alike at their corners): a0 + 0 * fx + 0 * fy
  // is a0 at every pixel, packed once.
  bool flat = true;
  for (int k = 0; k < 4; ++k) flat = flat && pc[k].dx == 0.0f && pc[k].dy == 0.0f;
  // The rows, with the colour planes stepped only when the colour is not flat. Each row's whole
  // groups of four pixels take constant n and wide (they lie inside the row, so inside the clip),
  // its last group of one to three pixels the general n.
  auto rows = [&]<bool Flat>() __attribute__((always_inline)) {
    __m128i flat_colour = zero;
    __m128 c_a0[4], c_dx[4];
    if constexpr (Flat)
      flat_colour = _mm_set1_epi32(
          static_cast<int>(Pack(ToByte(pc[3].a0), ToByte(pc[0].a0), ToByte(pc[1].a0), ToByte(pc[2].a0))));
    else
      for (int c = 0; c < 4; ++c) c_a0[c] = _mm_set1_ps(pc[c].a0), c_dx[c] = _mm_set1_ps(pc[c].dx);
    for (int y = y_begin; y < y_end; ++y, lng.Step(), sh.Step()) {
      // Plain locals rather than structured bindings: the group lambda below captures them.
      const Row rw = row_at(y);
      const int x0 = rw.x0, x1 = rw.x1;
      const float fy = rw.fy;
      uint8_t* const crow = rw.crow;
      uint8_t* const zrow = rw.zrow;
      if (x0 >= x1) continue;
      const __m128 dyfy_z = _mm_set1_ps(pz.dy * fy);
      __m128 dyfy_c[4];
      if constexpr (!Flat)
        for (int c = 0; c < 4; ++c) dyfy_c[c] = _mm_set1_ps(pc[c].dy * fy);
      __m128 fx4 = _mm_add_ps(_mm_set1_ps(static_cast<float>(x0) - ox), _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f));
      auto group = [&](int x, int n, bool wide) __attribute__((always_inline)) {
        int mask = (1 << n) - 1;
        if constexpr (DF != DepthFormat::None) {
          const __m128 z = _mm_add_ps(_mm_add_ps(z_a0, _mm_mul_ps(z_dx, fx4)), dyfy_z);
          mask &= DepthTest4<DF, ZF, ZW>(zrow + x * DepthIO<DF>::kBytes, n, wide, z);
          if (mask == 0) return;
        }
        __m128i out = flat_colour;
        if constexpr (!Flat) {
          // ToByte of each channel's plane, then as b, g, r, a bytes per pixel.
          auto channel = [&](int c) {
            const __m128 v = _mm_add_ps(_mm_add_ps(c_a0[c], _mm_mul_ps(c_dx[c], fx4)), dyfy_c[c]);
            return _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), v255), half));
          };
          const __m128i bg = _mm_packs_epi32(channel(2), channel(1));                           // b0..b3, g0..g3
          const __m128i ra = _mm_packs_epi32(channel(0), kAlpha ? channel(3) : _mm_setzero_si128());  // r0..r3, a0..a3
          const __m128i lo = _mm_unpacklo_epi16(bg, ra);  // b0 r0 b1 r1 b2 r2 b3 r3
          const __m128i hi = _mm_unpackhi_epi16(bg, ra);  // g0 a0 g1 a1 ...
          out = _mm_packus_epi16(_mm_unpacklo_epi16(lo, hi), _mm_unpackhi_epi16(lo, hi));
        }
        uint8_t* px = crow + x * CIO::kBytes;
        if constexpr (AB) {
          // round((s * a + d * (255 - a)) / 255) per channel, alpha too, as WriteAlphaBlend.
          const __m128i dst = Load4<CF>(px, n, wide);
          auto blend = [&](__m128i s, __m128i d) {
            const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
            return Mul255Sum16(s, a, d, _mm_sub_epi16(v255i, a));
          };
          out = _mm_packus_epi16(blend(_mm_unpacklo_epi8(out, zero), _mm_unpacklo_epi8(dst, zero)),
                                 blend(_mm_unpackhi_epi8(out, zero), _mm_unpackhi_epi8(dst, zero)));
        }
        Store4<CF>(px, out, mask, n, wide);
      };
      int x = x0;
      for (; x + 4 <= x1; x += 4, fx4 = _mm_add_ps(fx4, _mm_set1_ps(4.0f))) group(x, 4, true);
      if (x < x1) {
        if (x + 4 <= cx1) group(x, x1 - x, true);  // (as is mostly the case: whole loads and stores)
        else group(x, x1 - x, false);
      }
    }
  };
  if (flat) rows.template operator()<true>();
  else rows.template operator()<false>();
#else
  for (int y = y_begin; y < y_end; ++y, lng.Step(), sh.Step()) {
    const Row rw = row_at(y);
    const int x0 = rw.x0, x1 = rw.x1;
    const float fy = rw.fy;
    uint8_t* const crow = rw.crow;
    uint8_t* const zrow = rw.zrow;
    if (x0 >= x1) continue;
    for (int x = x0; x < x1; ++x) {
      const float fx = static_cast<float>(x) - ox;
      if constexpr (DF != DepthFormat::None) {
        using IO = DepthIO<DF>;
        uint8_t* zp = zrow + x * IO::kBytes;
        const uint32_t raw = IO::Load(zp);
        const uint32_t nz = IO::Quantize(pz.At(fx, fy));
        if (!Compare<ZF>(nz, IO::Z(raw))) continue;
        if constexpr (ZW) IO::Store(zp, IO::WithZ(raw, nz));
      }
      const uint32_t c = Pack(ToByte(pc[3].At(fx, fy)), ToByte(pc[0].At(fx, fy)), ToByte(pc[1].At(fx, fy)), ToByte(pc[2].At(fx, fy)));
      uint8_t* px = crow + x * CIO::kBytes;
      if constexpr (AB) {
        CIO::Store(px, BlendSourceAlpha(c, CIO::Load(px)));
      } else {
        CIO::Store(px, c);
      }
    }
  }
#endif
  long_edge = lng;
  short_edge = sh;
}

template <ColorFormat CF, DepthFormat DF, int ZF, bool ZW>
Pipeline::SpanFn FastFor(bool ab, bool linear) {
  if (ab) return linear ? &FastSpan<CF, DF, ZF, ZW, true, true> : &FastSpan<CF, DF, ZF, ZW, true, false>;
  return linear ? &FastSpan<CF, DF, ZF, ZW, false, true> : &FastSpan<CF, DF, ZF, ZW, false, false>;
}
template <ColorFormat CF, DepthFormat DF>
Pipeline::SpanFn FastForDepth(int func, bool write, bool ab, bool linear) {
  switch (func) {
    case kLessEqual: return write ? FastFor<CF, DF, kLessEqual, true>(ab, linear) : FastFor<CF, DF, kLessEqual, false>(ab, linear);
    case kLess: return write ? FastFor<CF, DF, kLess, true>(ab, linear) : FastFor<CF, DF, kLess, false>(ab, linear);
    case kAlways: return write ? FastFor<CF, DF, kAlways, true>(ab, linear) : FastFor<CF, DF, kAlways, false>(ab, linear);
    default: return nullptr;
  }
}
template <ColorFormat CF>
Pipeline::SpanFn FastForTarget(bool depth, DepthFormat df, int func, bool write, bool ab, bool linear) {
  if (!depth) return FastFor<CF, DepthFormat::None, kAlways, false>(ab, linear);
  switch (df) {
    case DepthFormat::Z16: return FastForDepth<CF, DepthFormat::Z16>(func, write, ab, linear);
    case DepthFormat::Z32: return FastForDepth<CF, DepthFormat::Z32>(func, write, ab, linear);
    case DepthFormat::Z24S8: return FastForDepth<CF, DepthFormat::Z24S8>(func, write, ab, linear);
    case DepthFormat::S8Z24: return FastForDepth<CF, DepthFormat::S8Z24>(func, write, ab, linear);
    default: return nullptr;
  }
}

}  // namespace raster_detail

// The functions with the most instances of the templates above live in files of their own, so
// that no single file takes long to compile.
Pipeline::ChunkFn WriterFor32(ColorFormat format, bool blend, Blend s, Blend d);  // X8R8G8B8, A8R8G8B8
Pipeline::ChunkFn WriterFor16(ColorFormat format, bool blend, Blend s, Blend d);  // 565, 1555
// DiffuseChunk and DiffuseSpan for X8R8G8B8, A8R8G8B8 and R5G6B5 targets (null for other formats and functions).
Pipeline::ChunkFn DiffuseChunkFor(ColorFormat format, bool depth, DepthFormat df, int func, bool write);
Pipeline::SpanFn DiffuseSpanFor(ColorFormat format, bool depth, DepthFormat df, int func, bool write, bool alpha_blend);
Pipeline::SpanFn SpanForX8R8G8B8(bool depth, DepthFormat df, int func, bool write, bool ab, bool linear);
Pipeline::SpanFn SpanForA8R8G8B8(bool depth, DepthFormat df, int func, bool write, bool ab, bool linear);
Pipeline::SpanFn SpanFor565(bool depth, DepthFormat df, int func, bool write, bool ab, bool linear);

}  // namespace d3dsw

// Rasteriser: coverage into pixel lists of up to kChunk pixels, then a fixed sequence of span
// functions over each list (depth/stencil, interpolation, texture sampling, stage operations,
// fog, alpha test, blending). Which function runs at each step is chosen once per draw from the
// state, so the loops over pixels do not branch on state.
#pragma GCC optimize("O3")

#include "platform/d3d/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace d3dsw {
namespace {

constexpr int kChunk = 64;
constexpr float kBigCoord = 1.0e9f;

// floor() of a float as an int, for values kept within +-2^30; NaN gives the lower bound.
inline int FloorToInt(float f) {
  f = f > -1073741824.0f ? f : -1073741824.0f;
  f = f < 1073741824.0f ? f : 1073741824.0f;
  int i = static_cast<int>(f);
  return i - (f < static_cast<float>(i));
}

inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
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
  void Step() {
    q += step_q;
    r -= step_r;
    if (r < 0) { ++q; r += den; }
  }
  static int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t d = a / b;
    return d - ((a % b) != 0 && a < 0);
  }
};
}  // namespace

// ---- the prepared pipeline ---------------------------------------------------------------------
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
  SpanFn span_fn = nullptr;     // whole spans of triangles in one pass, for the common states
  int fast_level = -1, fast_row = 0;  // mip level of the triangle being drawn by span_fn
  bool need_w = false, need_diffuse = true, need_specular = false, need_fog = false;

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
    c.x[c.n] = x;
    c.y[c.n] = y;
    c.fx[c.n] = static_cast<float>(x) - ox;
    c.fy[c.n] = static_cast<float>(y) - oy;
    if (++c.n == kChunk) Flush();
  }
  void SetupPlanes(const SVertex* v[3], const float px[3], const float py[3], const SVertex& flat, bool gouraud);
  void SetupLinePlanes(const SVertex& a, const SVertex& b, bool xmajor);
  void SetupPointPlanes(const SVertex& a);
  float Lod(int s, float fx, float fy) const;
  void Interpolate(Chunk& c);
  void Textures(Chunk& c);
  void Combine(Chunk& c);
  void SpecularFog(Chunk& c);
};

namespace {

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

bool IsPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }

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
void RunOp<Op::Modulate>(const Args& g, uint32_t* out, int n, uint32_t mask) {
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
OpFn OpFor(Op o) {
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

// Source alpha / inverse source alpha, two channels per multiply.
template <ColorFormat F>
void WriteAlphaBlend(Pipeline& p, Chunk& c) {
  using IO = ColorIO<F>;
  for (int i = 0; i < c.n; ++i) {
    uint8_t* px = p.cbits + static_cast<intptr_t>(c.y[i]) * p.cpitch + c.x[i] * IO::kBytes;
    uint32_t s = c.cur[i], d = IO::Load(px);
    uint32_t a = s >> 24, ia = 255 - a;
    uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((s >> 8) & 0x00FF00FFu) * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    IO::Store(px, rb | ag);
  }
}

void WriteNothing(Pipeline&, Chunk&) {}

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


// ---- one-pass spans ----------------------------------------------------------------------------
// One texture stage modulating texture and diffuse (colour and alpha), wrapped power-of-two
// texture, point or no mip filter, opaque or source-alpha blending, 32-bit or R5G6B5 target. Each pixel is
// computed exactly as the chunked path computes it.
inline uint32_t Modulate4(uint32_t a, uint32_t b) {
  return Pack(Div255((a >> 24) * (b >> 24)), Div255(Ch(a, 2) * Ch(b, 2)), Div255(Ch(a, 1) * Ch(b, 1)),
              Div255((a & 0xFF) * (b & 0xFF)));
}

template <ColorFormat CF, DepthFormat DF, int ZF, bool ZW, bool AB, bool Linear>
void FastSpan(Pipeline& p, Edge& lng, Edge& sh, bool mid_left, int y_begin, int y_end) {
  const RasterState::Stage& sg = p.st.stage[0];
  const TexView& tv = *sg.texture;
  // Constant colour or 1/w across the primitive (screen-aligned quads) are computed once.
  bool const_diffuse = true;
  for (int k = 0; k < 4; ++k) const_diffuse = const_diffuse && p.col[k].dx == 0.0f && p.col[k].dy == 0.0f;
  const uint32_t d0 = Pack(ToByte(p.col[3].a0), ToByte(p.col[0].a0), ToByte(p.col[1].a0), ToByte(p.col[2].a0));
  const bool const_q = p.q.dx == 0.0f && p.q.dy == 0.0f;
  const float w0 = 1.0f / p.q.a0;
  // Local copies: stores into the buffers cannot alias them, so they stay in registers.
  const Plane pz = p.z, pq = p.q, pu = p.tu[0], pv = p.tv[0];
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half_i = _mm_set1_epi16(128), v255i = _mm_set1_epi16(255);
  const __m128 v255 = _mm_set1_ps(255.0f), half_f = _mm_set1_ps(0.5f);
  // Lanes in memory order of a pixel: blue, green, red, alpha.
  const __m128 ca0 = _mm_setr_ps(p.col[2].a0, p.col[1].a0, p.col[0].a0, p.col[3].a0);
  const __m128 cdx = _mm_setr_ps(p.col[2].dx, p.col[1].dx, p.col[0].dx, p.col[3].dx);
  const __m128 cdy = _mm_setr_ps(p.col[2].dy, p.col[1].dy, p.col[0].dy, p.col[3].dy);
  const __m128i d0v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d0)), zero);
  const __m128i tor16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(tv.alpha_or)), zero);
#endif
  const int cx0 = p.st.clip_x0, cx1 = p.st.clip_x1;
  for (int y = y_begin; y < y_end; ++y, lng.Step(), sh.Step()) {
    const int x0 = static_cast<int>(std::max<int64_t>(mid_left ? sh.q : lng.q, cx0));
    const int x1 = static_cast<int>(std::min<int64_t>(mid_left ? lng.q : sh.q, cx1));
    if (x0 >= x1) continue;
    const float fy = static_cast<float>(y) - p.oy;
    // The mip level is chosen at the middle of a span every eight rows.
    if (p.fast_level < 0 || ((y - p.fast_row) & 7) == 0) {
      const int top = std::clamp(sg.max_mip_level, 0, tv.levels - 1);
      int l = top;
      if (sg.mip == MipFilter::Point && tv.levels > 1) {
        const float lod = p.Lod(0, static_cast<float>((x0 + x1 - 1) / 2) - p.ox, fy);
        if (lod > 0.0f) l = std::clamp(static_cast<int>(lod + 0.5f), top, tv.levels - 1);
      }
      if (p.fast_level < 0) p.fast_row = y;
      p.fast_level = l;
    }
    const TexLevel& lv = tv.level[p.fast_level];
    const float W = static_cast<float>(lv.width) * (Linear ? 256.0f : 1.0f);
    const float H = static_cast<float>(lv.height) * (Linear ? 256.0f : 1.0f);
    const int wm = lv.width - 1, hm = lv.height - 1;
    using CIO = ColorIO<CF>;
#if !defined(__SSE2__)
    const uint32_t tor = tv.alpha_or;
#endif
    const uint32_t* const texels = lv.texels;
    const intptr_t tpitch = lv.pitch;
#if defined(__SSE2__)
    const __m128 cdyfy = _mm_mul_ps(cdy, _mm_set1_ps(fy));
#endif
    uint8_t* crow = p.cbits + static_cast<intptr_t>(y) * p.cpitch;
    uint8_t* zrow = DF != DepthFormat::None ? p.zbits + static_cast<intptr_t>(y) * p.zpitch : nullptr;
#if defined(__SSE2__)
    // The next row of the triangle usually covers the same columns: fetch its memory early.
    if (y + 1 < p.st.clip_y1) {
      _mm_prefetch(reinterpret_cast<const char*>(crow + p.cpitch + x0 * CIO::kBytes), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(crow + p.cpitch + (x1 - 1) * CIO::kBytes), _MM_HINT_T0);
      if (zrow) {
        _mm_prefetch(reinterpret_cast<const char*>(zrow + p.zpitch + x0 * 4), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(zrow + p.zpitch + (x1 - 1) * 4), _MM_HINT_T0);
      }
    }
#endif
    float fx = static_cast<float>(x0) - p.ox;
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
#if defined(__SSE2__)
      __m128i t16;
      if constexpr (Linear) {
        const int si = FloorToInt(u * W - 128.0f), ti = FloorToInt(v * H - 128.0f);
        const int xa = (si >> 8) & wm, xb = ((si >> 8) + 1) & wm;
        const uint32_t* r0 = texels + static_cast<intptr_t>((ti >> 8) & hm) * tpitch;
        const uint32_t* r1 = texels + static_cast<intptr_t>(((ti >> 8) + 1) & hm) * tpitch;
        t16 = Bilerp16(r0[xa], r0[xb], r1[xa], r1[xb], static_cast<uint32_t>(si & 255), static_cast<uint32_t>(ti & 255));
      } else {
        const uint32_t t = texels[static_cast<intptr_t>(FloorToInt(v * H) & hm) * tpitch + (FloorToInt(u * W) & wm)];
        t16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t)), zero);
      }
      t16 = _mm_or_si128(t16, tor16);
      // Diffuse, modulate and blend in 16-bit lanes (b, g, r, a), rounding as the chunked path.
      __m128i d16;
      if (const_diffuse) {
        d16 = d0v;
      } else {
        const __m128 fxv = _mm_set1_ps(fx);
        __m128 cv = _mm_add_ps(_mm_add_ps(ca0, _mm_mul_ps(cdx, fxv)), cdyfy);
        cv = _mm_add_ps(_mm_min_ps(_mm_max_ps(cv, _mm_setzero_ps()), v255), half_f);
        d16 = _mm_packs_epi32(_mm_cvttps_epi32(cv), zero);
      }
      __m128i m16 = _mm_add_epi16(_mm_mullo_epi16(t16, d16), half_i);
      m16 = _mm_srli_epi16(_mm_add_epi16(m16, _mm_srli_epi16(m16, 8)), 8);
      uint8_t* px = crow + x * CIO::kBytes;
      if constexpr (AB) {
        if (_mm_extract_epi16(m16, 3) == 0) continue;  // fully transparent: the target stays
        const uint32_t dst = CIO::Load(px);
        const __m128i d8 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
        const __m128i a = _mm_shufflelo_epi16(m16, 0xFF);
        const __m128i ia = _mm_sub_epi16(v255i, a);
        __m128i r16 = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(m16, a), _mm_mullo_epi16(d8, ia)), half_i);
        r16 = _mm_srli_epi16(_mm_add_epi16(r16, _mm_srli_epi16(r16, 8)), 8);
        CIO::Store(px, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r16, r16))));
      } else {
        CIO::Store(px, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(m16, m16))));
      }
#else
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
                                       : Pack(ToByte(p.col[3].At(fx, fy)), ToByte(p.col[0].At(fx, fy)),
                                              ToByte(p.col[1].At(fx, fy)), ToByte(p.col[2].At(fx, fy)));
      const uint32_t c = Modulate4(t, d);
      uint8_t* px = crow + x * CIO::kBytes;
      if constexpr (AB) {
        const uint32_t dst = CIO::Load(px);
        const uint32_t a = c >> 24, ia = 255 - a;
        uint32_t rb = (c & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * ia + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        uint32_t ag = ((c >> 8) & 0x00FF00FFu) * a + ((dst >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
        ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        CIO::Store(px, rb | ag);
      } else {
        CIO::Store(px, c);
      }
#endif
    }
  }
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

}  // namespace

// ---- per-chunk work ----------------------------------------------------------------------------
void Pipeline::Interpolate(Chunk& c) {
  const int n = c.n;
  if (need_w) {
    for (int i = 0; i < n; ++i) c.w[i] = 1.0f / q.At(c.fx[i], c.fy[i]);
  }
  if (need_diffuse) {
    for (int i = 0; i < n; ++i) {
      float fx = c.fx[i], fy = c.fy[i];
      c.diff[i] = Pack(ToByte(col[3].At(fx, fy)), ToByte(col[0].At(fx, fy)), ToByte(col[1].At(fx, fy)),
                       ToByte(col[2].At(fx, fy)));
    }
  }
  if (need_specular) {
    for (int i = 0; i < n; ++i) {
      float fx = c.fx[i], fy = c.fy[i];
      c.specular[i] = Pack(255, ToByte(spc[0].At(fx, fy)), ToByte(spc[1].At(fx, fy)), ToByte(spc[2].At(fx, fy)));
    }
  }
  if (need_fog) {
    for (int i = 0; i < n; ++i) c.fog[i] = ToByte(fog.At(c.fx[i], c.fy[i]));
  }
}

// Level of detail of stage s at a pixel: log2 of the larger texel step per pixel, plus the bias.
float Pipeline::Lod(int s, float fx, float fy) const {
  const RasterState::Stage& sg = st.stage[s];
  const Plane& Q = sg.projected ? tq[s] : q;
  const float iq = 1.0f / Q.At(fx, fy);
  const float uu = tu[s].At(fx, fy) * iq, vv = tv[s].At(fx, fy) * iq;
  const float W = static_cast<float>(sg.texture->level[0].width), H = static_cast<float>(sg.texture->level[0].height);
  const float dudx = (tu[s].dx - uu * Q.dx) * iq * W, dvdx = (tv[s].dx - vv * Q.dx) * iq * H;
  const float dudy = (tu[s].dy - uu * Q.dy) * iq * W, dvdy = (tv[s].dy - vv * Q.dy) * iq * H;
  const float rho2 = std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
  float lod = (rho2 > 0.0f ? 0.5f * std::log2(rho2) : -100.0f) + sg.lod_bias;
  return lod == lod ? lod : 0.0f;
}

void Pipeline::Textures(Chunk& c) {
  const int n = c.n;
  for (int s = 0; s < st.stage_count; ++s) {
    const StageFns& f = sfn[s];
    if (!f.samples) continue;
    const RasterState::Stage& sg = st.stage[s];
    const TexView& tv_ = *sg.texture;
    // Perspective-correct coordinates.
    const float* w = c.w;
    float wq[kChunk];
    if (sg.projected) {
      for (int i = 0; i < n; ++i) wq[i] = 1.0f / tq[s].At(c.fx[i], c.fy[i]);
      w = wq;
    }
    for (int i = 0; i < n; ++i) {
      c.u[i] = tu[s].At(c.fx[i], c.fy[i]) * w[i];
      c.v[i] = tv[s].At(c.fx[i], c.fy[i]) * w[i];
    }
    // Level of detail at the chunk's middle pixel.
    const float lod = Lod(s, c.fx[n / 2], c.fy[n / 2]);
    int top = std::clamp(sg.max_mip_level, 0, tv_.levels - 1);
    if (lod <= 0.0f || sg.mip == MipFilter::None || tv_.levels == 1) {
      const TexLevel& lv = tv_.level[lod <= 0.0f ? top : top];
      (lod <= 0.0f ? f.mag_fn : f.min_fn)(lv, c.u, c.v, n, c.tex[s]);
    } else if (sg.mip == MipFilter::Point) {
      int l = std::clamp(static_cast<int>(lod + 0.5f), top, tv_.levels - 1);
      f.min_fn(tv_.level[l], c.u, c.v, n, c.tex[s]);
    } else {
      float fl = std::floor(lod);
      int l0 = std::clamp(static_cast<int>(fl), top, tv_.levels - 1);
      int l1 = std::min(l0 + 1, tv_.levels - 1);
      uint32_t frac = static_cast<uint32_t>(std::clamp((lod - fl) * 256.0f, 0.0f, 256.0f));
      if (l0 == l1 || static_cast<int>(fl) < top) frac = 0;
      f.min_fn(tv_.level[l0], c.u, c.v, n, c.tex[s]);
      if (frac) {
        f.min_fn(tv_.level[l1], c.u, c.v, n, c.tmp[0]);
        for (int i = 0; i < n; ++i) c.tex[s][i] = Lerp2(c.tex[s][i], c.tmp[0][i], frac);
      }
    }
    if (tv_.alpha_or)
      for (int i = 0; i < n; ++i) c.tex[s][i] |= tv_.alpha_or;
  }
}

void Pipeline::Combine(Chunk& c) {
  const int n = c.n;
  c.cur = c.diff;
  int next = 0;
  for (int s = 0; s < st.stage_count; ++s) {
    const RasterState::Stage& sg = st.stage[s];
    const uint32_t* texarr = sfn[s].samples ? c.tex[s] : white;
    int tmp_used = 0;
    auto resolve = [&](uint8_t arg) -> const uint32_t* {
      const uint32_t* src;
      switch (arg & 0x0F) {
        case 0: src = c.diff; break;
        case 1: src = c.cur; break;
        case 2: src = texarr; break;
        case 3: src = tfactor; break;
        case 4: src = c.specular; break;
        default: src = c.cur; break;
      }
      if (!(arg & 0x30)) return src;
      uint32_t* t = c.tmp[tmp_used++ & 3];
      for (int i = 0; i < n; ++i) {
        uint32_t v = src[i];
        if (arg & 0x10) v = ~v;
        if (arg & 0x20) v = (v & 0xFF000000u) | ((v >> 24) * 0x010101u);
        t[i] = v;
      }
      return t;
    };
    auto alpha_source = [&](Op o) -> const uint32_t* {
      switch (o) {
        case Op::BlendDiffuseAlpha: return c.diff;
        case Op::BlendTextureAlpha:
        case Op::BlendTextureAlphaPM: return texarr;
        case Op::BlendFactorAlpha: return tfactor;
        default: return c.cur;
      }
    };
    uint32_t* out = c.buf[next];
    Args ca{resolve(sg.color_arg1), resolve(sg.color_arg2), alpha_source(sg.color_op)};
    if (sfn[s].same_ops) {
      OpFor(sg.color_op)(ca, out, n, 0xFFFFFFFFu);
    } else {
      OpFor(sg.color_op)(ca, out, n, 0xFFFFFFFFu);
      if (sg.alpha_op == Op::Disable) {
        for (int i = 0; i < n; ++i) out[i] = (out[i] & 0x00FFFFFFu) | (c.cur[i] & 0xFF000000u);
      } else {
        Args aa{resolve(sg.alpha_arg1), resolve(sg.alpha_arg2), alpha_source(sg.alpha_op)};
        OpFor(sg.alpha_op)(aa, out, n, 0xFF000000u);
      }
    }
    c.cur = out;
    next ^= 1;
  }
}

void Pipeline::SpecularFog(Chunk& c) {
  const int n = c.n;
  if (!need_specular && !need_fog) return;
  uint32_t* out = c.cur == c.buf[0] ? c.buf[1] : c.buf[0];
  for (int i = 0; i < n; ++i) out[i] = c.cur[i];
  if (st.specular_enable) {
    for (int i = 0; i < n; ++i) {
      uint32_t a = out[i], b = c.specular[i];
      out[i] = Pack(a >> 24, std::min<uint32_t>(Ch(a, 2) + Ch(b, 2), 255), std::min<uint32_t>(Ch(a, 1) + Ch(b, 1), 255),
                    std::min<uint32_t>(Ch(a, 0) + Ch(b, 0), 255));
    }
  }
  if (need_fog) {
    const uint32_t fc = st.fog_color;
    for (int i = 0; i < n; ++i) {
      uint32_t a = out[i], f = c.fog[i], g = 255 - f;
      out[i] = Pack(a >> 24, Div255(Ch(a, 2) * f + Ch(fc, 2) * g), Div255(Ch(a, 1) * f + Ch(fc, 1) * g),
                    Div255(Ch(a, 0) * f + Ch(fc, 0) * g));
    }
  }
  c.cur = out;
}

void Pipeline::Flush() {
  Chunk& c = chunk;
  if (c.n == 0) return;
  c.cur = nullptr;
  if (depth_fn && early_depth) {
    depth_fn(*this, c);
    if (c.n == 0) return;
  }
  Interpolate(c);
  Textures(c);
  Combine(c);
  SpecularFog(c);
  if (alpha_fn) {
    alpha_fn(*this, c);
    if (c.n && depth_fn && !early_depth) depth_fn(*this, c);
  }
  if (c.n) write_fn(*this, c);
  c.n = 0;
}

// ---- primitive setup ---------------------------------------------------------------------------
namespace {
inline void AdjustWrap(float& a, float& b, float& c) {
  // Cylindrical wrapping: each coordinate is moved by whole turns to lie within half a turn of a.
  auto fix = [&](float& t) {
    float d = t - a;
    t -= std::round(d);
  };
  fix(b);
  fix(c);
}
}  // namespace

void Pipeline::SetupPlanes(const SVertex* v[3], const float px[3], const float py[3], const SVertex& flat,
                           bool gouraud) {
  ox = px[0];
  oy = py[0];
  const float d1x = px[1] - ox, d1y = py[1] - oy, d2x = px[2] - ox, d2y = py[2] - oy;
  // In double: for long thin triangles the two products nearly cancel.
  const double det = static_cast<double>(d1x) * d2y - static_cast<double>(d2x) * d1y;
  const float inv = static_cast<float>(1.0 / det);
  auto plane = [&](float a0, float a1, float a2) {
    Plane p;
    p.a0 = a0;
    p.dx = ((a1 - a0) * d2y - (a2 - a0) * d1y) * inv;
    p.dy = ((a2 - a0) * d1x - (a1 - a0) * d2x) * inv;
    return p;
  };
  auto flatp = [](float a) { Plane p; p.a0 = a; return p; };
  z = plane(v[0]->z, v[1]->z, v[2]->z);
  if (need_w) q = plane(v[0]->rhw, v[1]->rhw, v[2]->rhw);
  if (need_diffuse)
    for (int k = 0; k < 4; ++k)
      col[k] = gouraud ? plane(v[0]->diffuse[k], v[1]->diffuse[k], v[2]->diffuse[k]) : flatp(flat.diffuse[k]);
  if (need_specular)
    for (int k = 0; k < 3; ++k)
      spc[k] = gouraud ? plane(v[0]->specular[k], v[1]->specular[k], v[2]->specular[k]) : flatp(flat.specular[k]);
  if (need_fog) fog = plane(v[0]->specular[3], v[1]->specular[3], v[2]->specular[3]);
  for (int s = 0; s < st.stage_count; ++s) {
    if (!sfn[s].samples) continue;
    float u0 = v[0]->tex[s][0], u1 = v[1]->tex[s][0], u2 = v[2]->tex[s][0];
    float w0 = v[0]->tex[s][1], w1 = v[1]->tex[s][1], w2 = v[2]->tex[s][1];
    if (st.stage[s].wrap & 1) AdjustWrap(u0, u1, u2);
    if (st.stage[s].wrap & 2) AdjustWrap(w0, w1, w2);
    float r0 = st.perspective ? v[0]->rhw : 1.0f, r1 = st.perspective ? v[1]->rhw : 1.0f,
          r2 = st.perspective ? v[2]->rhw : 1.0f;
    tu[s] = plane(u0 * r0, u1 * r1, u2 * r2);
    tv[s] = plane(w0 * r0, w1 * r1, w2 * r2);
    if (st.stage[s].projected) tq[s] = plane(v[0]->tex[s][2] * r0, v[1]->tex[s][2] * r1, v[2]->tex[s][2] * r2);
  }
  if (!st.perspective) q = Plane{1.0f, 0.0f, 0.0f};
}

void Pipeline::SetupLinePlanes(const SVertex& a, const SVertex& b, bool xmajor) {
  ox = a.x;
  oy = a.y;
  const float len = xmajor ? b.x - a.x : b.y - a.y;
  const float inv = len != 0.0f ? 1.0f / len : 0.0f;
  auto plane = [&](float a0, float a1) {
    Plane p;
    p.a0 = a0;
    float d = (a1 - a0) * inv;
    (xmajor ? p.dx : p.dy) = d;
    return p;
  };
  const bool g = st.gouraud;
  z = plane(a.z, b.z);
  q = st.perspective ? plane(a.rhw, b.rhw) : Plane{1.0f, 0.0f, 0.0f};
  for (int k = 0; k < 4; ++k) col[k] = plane(a.diffuse[k], g ? b.diffuse[k] : a.diffuse[k]);
  for (int k = 0; k < 3; ++k) spc[k] = plane(a.specular[k], g ? b.specular[k] : a.specular[k]);
  fog = plane(a.specular[3], b.specular[3]);
  for (int s = 0; s < st.stage_count; ++s) {
    if (!sfn[s].samples) continue;
    float ra = st.perspective ? a.rhw : 1.0f, rb = st.perspective ? b.rhw : 1.0f;
    tu[s] = plane(a.tex[s][0] * ra, b.tex[s][0] * rb);
    tv[s] = plane(a.tex[s][1] * ra, b.tex[s][1] * rb);
    tq[s] = plane(a.tex[s][2] * ra, b.tex[s][2] * rb);
  }
}

void Pipeline::SetupPointPlanes(const SVertex& a) {
  ox = a.x;
  oy = a.y;
  auto flatp = [](float v) { Plane p; p.a0 = v; return p; };
  z = flatp(a.z);
  q = flatp(st.perspective ? a.rhw : 1.0f);
  for (int k = 0; k < 4; ++k) col[k] = flatp(a.diffuse[k]);
  for (int k = 0; k < 3; ++k) spc[k] = flatp(a.specular[k]);
  fog = flatp(a.specular[3]);
  for (int s = 0; s < st.stage_count; ++s) {
    float r = st.perspective ? a.rhw : 1.0f;
    tu[s] = flatp(a.tex[s][0] * r);
    tv[s] = flatp(a.tex[s][1] * r);
    tq[s] = flatp(a.tex[s][2] * r);
  }
}

// ---- Rasterizer --------------------------------------------------------------------------------
Rasterizer::Rasterizer() : p_(new Pipeline) {
  for (int i = 0; i < kChunk; ++i) p_->white[i] = 0xFFFFFFFFu;
}
Rasterizer::~Rasterizer() { delete p_; }

namespace {
uint8_t StencilOp(uint8_t op, uint32_t s, uint32_t ref) {
  switch (op) {
    case 2: return 0;
    case 3: return static_cast<uint8_t>(ref);
    case 4: return static_cast<uint8_t>(s < 255 ? s + 1 : 255);
    case 5: return static_cast<uint8_t>(s > 0 ? s - 1 : 0);
    case 6: return static_cast<uint8_t>(~s);
    case 7: return static_cast<uint8_t>(s + 1);
    case 8: return static_cast<uint8_t>(s - 1);
    default: return static_cast<uint8_t>(s);
  }
}
bool CompareRuntime(int f, uint32_t a, uint32_t b) {
  switch (f) {
    case kNever: return false;
    case kLess: return a < b;
    case kEqual: return a == b;
    case kLessEqual: return a <= b;
    case kGreater: return a > b;
    case kNotEqual: return a != b;
    case kGreaterEqual: return a >= b;
    default: return true;
  }
}
}  // namespace

void Rasterizer::Prepare(const Target& target, const RasterState& state) {
  Pipeline& p = *p_;
  p.st = state;
  RasterState& st = p.st;
  p.drawable = false;
  if (!target.color.bits || target.color_format == ColorFormat::None) return;
  p.cbits = target.color.bits;
  p.cpitch = target.color.pitch;
  st.clip_x0 = std::max(st.clip_x0, 0);
  st.clip_y0 = std::max(st.clip_y0, 0);
  st.clip_x1 = std::min(st.clip_x1, target.color.width);
  st.clip_y1 = std::min(st.clip_y1, target.color.height);

  const bool has_depth = target.depth.bits && target.depth_format != DepthFormat::None;
  const bool has_stencil = has_depth && (target.depth_format == DepthFormat::Z24S8 || target.depth_format == DepthFormat::S8Z24);
  const bool zon = has_depth && st.z_enable;
  const bool son = has_stencil && st.stencil_enable;
  p.depth_fn = nullptr;
  p.zbits = nullptr;
  if (zon || son) {
    p.zbits = target.depth.bits;
    p.zpitch = target.depth.pitch;
    p.zformat = target.depth_format;
    st.clip_x1 = std::min(st.clip_x1, target.depth.width);
    st.clip_y1 = std::min(st.clip_y1, target.depth.height);
    int func = std::clamp<int>(st.z_func, kNever, kAlways);
    bool write = zon && st.z_write;
    if (son) {
      const uint32_t mask = st.stencil_mask & 0xFF, ref = st.stencil_ref & 0xFF, wm = st.stencil_write_mask & 0xFF;
      int sf = std::clamp<int>(st.stencil_func, kNever, kAlways);
      for (uint32_t s = 0; s < 256; ++s) {
        p.stencil_pass_tab[s] = CompareRuntime(sf, ref & mask, s & mask);
        const uint8_t ops[3] = {st.stencil_fail, st.stencil_zfail, st.stencil_pass};
        for (int k = 0; k < 3; ++k) p.stencil_new[k][s] = static_cast<uint8_t>((s & ~wm) | (StencilOp(ops[k], s, ref) & wm));
      }
    }
    if (!son && func == kAlways && !write) {
      p.depth_fn = nullptr;
    } else {
      switch (target.depth_format) {
        case DepthFormat::Z16: p.depth_fn = DepthFor<DepthFormat::Z16>(func, zon, write, false); break;
        case DepthFormat::Z32: p.depth_fn = DepthFor<DepthFormat::Z32>(func, zon, write, false); break;
        case DepthFormat::Z24S8: p.depth_fn = DepthFor<DepthFormat::Z24S8>(func, zon, write, son); break;
        case DepthFormat::S8Z24: p.depth_fn = DepthFor<DepthFormat::S8Z24>(func, zon, write, son); break;
        default: break;
      }
    }
  }

  // Stages.
  int count = 0;
  while (count < kMaxStages && st.stage[count].color_op != Op::Disable) ++count;
  st.stage_count = count;
  bool uses_diffuse = st.stage_count == 0, uses_specular = false;
  p.need_w = false;
  for (int s = 0; s < st.stage_count; ++s) {
    RasterState::Stage& sg = st.stage[s];
    Pipeline::StageFns& f = p.sfn[s];
    auto uses = [&](uint8_t arg) { return (arg & 0x0F); };
    bool color_two = sg.color_op != Op::SelectArg1;
    bool color_one = sg.color_op != Op::SelectArg2;
    bool alpha_dis = sg.alpha_op == Op::Disable;
    bool alpha_two = !alpha_dis && sg.alpha_op != Op::SelectArg1;
    bool alpha_one = !alpha_dis && sg.alpha_op != Op::SelectArg2;
    bool tex = false;
    auto note = [&](bool used, uint8_t arg) {
      if (!used) return;
      int a = uses(arg);
      if (a == 2) tex = true;
      if (a == 0 || (a == 1 && s == 0)) uses_diffuse = true;
      if (a == 4) uses_specular = true;
    };
    note(color_one, sg.color_arg1);
    note(color_two, sg.color_arg2);
    note(alpha_one, sg.alpha_arg1);
    note(alpha_two, sg.alpha_arg2);
    if ((alpha_dis && s == 0)) uses_diffuse = true;
    for (Op o : {sg.color_op, sg.alpha_op}) {
      if (o == Op::BlendTextureAlpha || o == Op::BlendTextureAlphaPM) tex = true;
      if (o == Op::BlendDiffuseAlpha || (o == Op::BlendCurrentAlpha && s == 0)) uses_diffuse = true;
    }
    f.samples = tex && sg.texture && sg.texture->levels > 0;
    f.same_ops = sg.color_op == sg.alpha_op && sg.color_arg1 == sg.alpha_arg1 && sg.color_arg2 == sg.alpha_arg2;
    if (f.samples) {
      const TexLevel& l0 = sg.texture->level[0];
      bool pu = IsPow2(l0.width), pv = IsPow2(l0.height);
      for (int l = 1; l < sg.texture->levels; ++l) {
        pu = pu && IsPow2(sg.texture->level[l].width);
        pv = pv && IsPow2(sg.texture->level[l].height);
      }
      auto pick = [&](Filter flt) {
        return flt == Filter::Linear ? PickSampler<SampleLinear>(sg.address_u, sg.address_v, pu, pv)
                                     : PickSampler<SamplePoint>(sg.address_u, sg.address_v, pu, pv);
      };
      f.min_fn = pick(sg.min);
      f.mag_fn = pick(sg.mag);
      p.need_w = true;
    }
  }
  p.need_diffuse = uses_diffuse;
  p.need_specular = st.specular_enable || uses_specular;
  p.need_fog = st.fog_enable;
  for (int i = 0; i < kChunk; ++i) p.tfactor[i] = st.texture_factor;
  if (!p.need_specular) std::fill(p.chunk.specular, p.chunk.specular + kChunk, 0xFF000000u);
  if (!p.need_diffuse) std::fill(p.chunk.diff, p.chunk.diff + kChunk, 0xFFFFFFFFu);

  p.alpha_fn = st.alpha_test ? PickAlpha(std::clamp<int>(st.alpha_func, kNever, kAlways), std::make_integer_sequence<int, 8>{})
                             : nullptr;
  p.early_depth = !st.alpha_test;

  switch (target.color_format) {
    case ColorFormat::X8R8G8B8: p.write_fn = WriterFor<ColorFormat::X8R8G8B8>(st.blend_enable, st.src_blend, st.dst_blend); break;
    case ColorFormat::A8R8G8B8: p.write_fn = WriterFor<ColorFormat::A8R8G8B8>(st.blend_enable, st.src_blend, st.dst_blend); break;
    case ColorFormat::R5G6B5: p.write_fn = WriterFor<ColorFormat::R5G6B5>(st.blend_enable, st.src_blend, st.dst_blend); break;
    case ColorFormat::X1R5G5B5: p.write_fn = WriterFor<ColorFormat::X1R5G5B5>(st.blend_enable, st.src_blend, st.dst_blend); break;
    case ColorFormat::A1R5G5B5: p.write_fn = WriterFor<ColorFormat::A1R5G5B5>(st.blend_enable, st.src_blend, st.dst_blend); break;
    default: return;
  }
  p.span_fn = nullptr;
  const RasterState::Stage& s0 = st.stage[0];
  auto tex_diffuse = [](uint8_t a, uint8_t b) { return (a == 2 && b == 0) || (a == 0 && b == 2); };
  bool pow2_wrap = false;
  if (st.stage_count >= 1 && p.sfn[0].samples && s0.address_u == Address::Wrap && s0.address_v == Address::Wrap) {
    pow2_wrap = true;
    for (int l = 0; l < s0.texture->levels; ++l)
      pow2_wrap = pow2_wrap && IsPow2(s0.texture->level[l].width) && IsPow2(s0.texture->level[l].height);
  }
  const bool opaque = !st.blend_enable || (st.src_blend == Blend::One && st.dst_blend == Blend::Zero);
  const bool alpha_blend = st.blend_enable && st.src_blend == Blend::SrcAlpha && st.dst_blend == Blend::InvSrcAlpha;
  if (st.stage_count == 1 && pow2_wrap && s0.color_op == Op::Modulate && s0.alpha_op == Op::Modulate &&
      tex_diffuse(s0.color_arg1, s0.color_arg2) && tex_diffuse(s0.alpha_arg1, s0.alpha_arg2) && !s0.projected &&
      s0.mip != MipFilter::Linear && s0.min == s0.mag && !st.alpha_test && !son && !st.fog_enable &&
      !p.need_specular && (opaque || alpha_blend) &&
      (target.color_format == ColorFormat::X8R8G8B8 || target.color_format == ColorFormat::A8R8G8B8 ||
       target.color_format == ColorFormat::R5G6B5)) {
    const bool lin = s0.min == Filter::Linear;
    const bool depth = p.depth_fn != nullptr;
    const int func = std::clamp<int>(st.z_func, kNever, kAlways);
    const DepthFormat df = target.depth_format;
    switch (target.color_format) {
      case ColorFormat::X8R8G8B8:
        p.span_fn = FastForTarget<ColorFormat::X8R8G8B8>(depth, df, func, st.z_write, alpha_blend, lin);
        break;
      case ColorFormat::A8R8G8B8:
        p.span_fn = FastForTarget<ColorFormat::A8R8G8B8>(depth, df, func, st.z_write, alpha_blend, lin);
        break;
      case ColorFormat::R5G6B5:
        p.span_fn = FastForTarget<ColorFormat::R5G6B5>(depth, df, func, st.z_write, alpha_blend, lin);
        break;
      default: break;
    }
  }
  p.drawable = st.clip_x0 < st.clip_x1 && st.clip_y0 < st.clip_y1;
}

namespace {
constexpr float kMaxScreen = 262144.0f;  // coordinates beyond +-2^18 pixels are not drawn
inline int64_t Snap(float v) { return static_cast<int64_t>(std::lrint(v * 16.0f)); }
inline bool Finite(const SVertex& v) {
  return std::fabs(v.x) <= kMaxScreen && std::fabs(v.y) <= kMaxScreen;  // false for NaN too
}
}  // namespace

void Rasterizer::TriangleFlat(const SVertex& a, const SVertex& b, const SVertex& c, const SVertex& flat) {
  Pipeline& p = *p_;
  if (!p.drawable || !Finite(a) || !Finite(b) || !Finite(c)) return;
  int64_t X[3] = {Snap(a.x), Snap(b.x), Snap(c.x)};
  int64_t Y[3] = {Snap(a.y), Snap(b.y), Snap(c.y)};
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
  if (area == 0) return;
  // Attribute planes from the snapped positions.
  float px[3], py[3];
  for (int i = 0; i < 3; ++i) {
    px[i] = static_cast<float>(X[i]) * (1.0f / 16.0f);
    py[i] = static_cast<float>(Y[i]) * (1.0f / 16.0f);
  }
  const SVertex* pv[3] = {&a, &b, &c};
  p.SetupPlanes(pv, px, py, flat, p.st.gouraud);

  int t = 0, m = 1, bo = 2;
  if (Y[m] < Y[t]) std::swap(m, t);
  if (Y[bo] < Y[t]) std::swap(bo, t);
  if (Y[bo] < Y[m]) std::swap(bo, m);
  int64_t cross = (X[m] - X[t]) * (Y[bo] - Y[t]) - (Y[m] - Y[t]) * (X[bo] - X[t]);
  if (cross == 0 || Y[bo] == Y[t]) return;
  const bool mid_left = cross < 0;

  auto ceil16 = [](int64_t v) { return static_cast<int>(Edge::FloorDiv(v + 15, 16)); };
  int y_top = std::max(ceil16(Y[t]), p.st.clip_y0);
  int y_mid = ceil16(Y[m]);
  int y_bot = std::min(ceil16(Y[bo]), p.st.clip_y1);
  if (y_top >= y_bot) return;
  Edge lng, sh;
  lng.Init(X[t], Y[t], X[bo], Y[bo], y_top);
  const int cx0 = p.st.clip_x0, cx1 = p.st.clip_x1;
  const Pipeline::SpanFn fast = p.span_fn;
  p.fast_level = -1;
  auto rows = [&](int y0, int y1, Edge& e_short) {
    if (fast) {
      fast(p, lng, e_short, mid_left, y0, y1);
      return;
    }
    for (int y = y0; y < y1; ++y) {
      int64_t xl = mid_left ? e_short.q : lng.q;
      int64_t xr = mid_left ? lng.q : e_short.q;
      int x0 = static_cast<int>(std::max<int64_t>(xl, cx0));
      int x1 = static_cast<int>(std::min<int64_t>(xr, cx1));
      for (int x = x0; x < x1; ++x) p.Append(x, y);
      lng.Step();
      e_short.Step();
    }
  };
  // Upper part: top to middle vertex.
  int y_split = std::clamp(y_mid, y_top, y_bot);
  if (y_top < y_split && Y[m] > Y[t]) {
    sh.Init(X[t], Y[t], X[m], Y[m], y_top);
    rows(y_top, y_split, sh);
  }
  if (y_split < y_bot && Y[bo] > Y[m]) {
    sh.Init(X[m], Y[m], X[bo], Y[bo], y_split);
    rows(y_split, y_bot, sh);
  }
  p.Flush();
}

void Rasterizer::Line(const SVertex& a, const SVertex& b, bool last_pixel) {
  Pipeline& p = *p_;
  if (!p.drawable || !Finite(a) || !Finite(b)) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const bool xmajor = std::fabs(dx) >= std::fabs(dy);
  p.SetupLinePlanes(a, b, xmajor);
  const float ma = xmajor ? a.x : a.y, mb = xmajor ? b.x : b.y;
  const float slope = xmajor ? (dx != 0.0f ? dy / dx : 0.0f) : (dy != 0.0f ? dx / dy : 0.0f);
  const float minor_a = xmajor ? a.y : a.x;
  int s = FloorToInt(ma + 0.5f), e = FloorToInt(mb + 0.5f);
  int step = e >= s ? 1 : -1;
  int count = std::abs(e - s) + (last_pixel ? 1 : 0);
  for (int k = 0; k < count; ++k) {
    int major = s + k * step;
    int minor = FloorToInt(minor_a + (static_cast<float>(major) - ma) * slope + 0.5f);
    int x = xmajor ? major : minor, y = xmajor ? minor : major;
    if (x < p.st.clip_x0 || x >= p.st.clip_x1 || y < p.st.clip_y0 || y >= p.st.clip_y1) continue;
    p.Append(x, y);
  }
  p.Flush();
}

void Rasterizer::Point(const SVertex& a) {
  Pipeline& p = *p_;
  if (!p.drawable || !Finite(a)) return;
  int x = FloorToInt(a.x + 0.5f), y = FloorToInt(a.y + 0.5f);
  if (x < p.st.clip_x0 || x >= p.st.clip_x1 || y < p.st.clip_y0 || y >= p.st.clip_y1) return;
  p.SetupPointPlanes(a);
  p.Append(x, y);
  p.Flush();
}

// ---- clears ------------------------------------------------------------------------------------
uint32_t QuantizeDepth(DepthFormat format, float z) {
  switch (format) {
    case DepthFormat::Z16: return DepthIO<DepthFormat::Z16>::Quantize(z);
    case DepthFormat::Z32: return DepthIO<DepthFormat::Z32>::Quantize(z);
    case DepthFormat::Z24S8: return DepthIO<DepthFormat::Z24S8>::Quantize(z);
    case DepthFormat::S8Z24: return DepthIO<DepthFormat::S8Z24>::Quantize(z);
    default: return 0;
  }
}

namespace {
template <typename IO>
void FillColor(const Buffer& b, int x0, int y0, int x1, int y1, uint32_t argb) {
  uint8_t tmp[4];
  IO::Store(tmp, argb);
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = b.bits + static_cast<intptr_t>(y) * b.pitch;
    for (int x = x0; x < x1; ++x) std::memcpy(row + x * IO::kBytes, tmp, IO::kBytes);
  }
}
template <DepthFormat F>
void FillDepth(const Buffer& b, int x0, int y0, int x1, int y1, bool depth, uint32_t zq, bool stencil, uint32_t s) {
  using IO = DepthIO<F>;
  for (int y = y0; y < y1; ++y) {
    uint8_t* row = b.bits + static_cast<intptr_t>(y) * b.pitch;
    for (int x = x0; x < x1; ++x) {
      uint8_t* px = row + x * IO::kBytes;
      uint32_t raw = IO::Load(px);
      if (depth) raw = IO::WithZ(raw, zq);
      if (stencil) raw = IO::WithS(raw, s & 0xFF);
      IO::Store(px, raw);
    }
  }
}
}  // namespace

void ClearRect(const Target& t, int x0, int y0, int x1, int y1, bool color, uint32_t argb, bool depth, float z,
               bool stencil, uint32_t stencil_value) {
  if (color && t.color.bits) {
    int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
    int cx1 = std::min(x1, t.color.width), cy1 = std::min(y1, t.color.height);
    if (cx0 < cx1 && cy0 < cy1) {
      switch (t.color_format) {
        case ColorFormat::X8R8G8B8: FillColor<ColorIO<ColorFormat::X8R8G8B8>>(t.color, cx0, cy0, cx1, cy1, argb); break;
        case ColorFormat::A8R8G8B8: FillColor<ColorIO<ColorFormat::A8R8G8B8>>(t.color, cx0, cy0, cx1, cy1, argb); break;
        case ColorFormat::R5G6B5: FillColor<ColorIO<ColorFormat::R5G6B5>>(t.color, cx0, cy0, cx1, cy1, argb); break;
        case ColorFormat::X1R5G5B5: FillColor<ColorIO<ColorFormat::X1R5G5B5>>(t.color, cx0, cy0, cx1, cy1, argb); break;
        case ColorFormat::A1R5G5B5: FillColor<ColorIO<ColorFormat::A1R5G5B5>>(t.color, cx0, cy0, cx1, cy1, argb); break;
        default: break;
      }
    }
  }
  if ((depth || stencil) && t.depth.bits) {
    int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
    int cx1 = std::min(x1, t.depth.width), cy1 = std::min(y1, t.depth.height);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    uint32_t zq = QuantizeDepth(t.depth_format, z);
    switch (t.depth_format) {
      case DepthFormat::Z16: FillDepth<DepthFormat::Z16>(t.depth, cx0, cy0, cx1, cy1, depth, zq, false, 0); break;
      case DepthFormat::Z32: FillDepth<DepthFormat::Z32>(t.depth, cx0, cy0, cx1, cy1, depth, zq, false, 0); break;
      case DepthFormat::Z24S8: FillDepth<DepthFormat::Z24S8>(t.depth, cx0, cy0, cx1, cy1, depth, zq, stencil, stencil_value); break;
      case DepthFormat::S8Z24: FillDepth<DepthFormat::S8Z24>(t.depth, cx0, cy0, cx1, cy1, depth, zq, stencil, stencil_value); break;
      default: break;
    }
  }
}

}  // namespace d3dsw

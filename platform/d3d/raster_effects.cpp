// One-pass spans for the full-screen passes of the effects (fog layers, light maps) and other
// draws of one texture stage that the spans of raster_internal.h do not take: a texture of any
// size, clamped or wrapped, sampled alone or modulated by the diffuse colour, written opaque or
// blended by source alpha, additively (one, one) or as premultiplied alpha (one, inverse source
// alpha).
//
// A span is drawn in runs of up to kRun pixels, each in three steps chosen once per draw: the
// depth test (a mask of the pixels that pass, their depths written), the texture samples of the
// run, and the colour, blend and store. Each pixel is computed with the same operations, in the
// same order, as the chunked path computes it, so both draw the same pixels and depths.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif
// The wide steps pass 256-bit vectors between functions of this file only, all compiled for the
// same target, so the note that such returns change the calling convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "platform/d3d/raster_internal.h"
#include "platform/d3d/sample_cache.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define D3D_WIDE_RASTER 1
// Functions of eight-pixel loops, called only where WideRaster() holds.
#define D3D_WIDE __attribute__((target("avx2")))
#else
#define D3D_WIDE_RASTER 0
#endif

namespace d3dsw {

namespace {
std::atomic<bool> wide_allowed{true};
}  // namespace

void SetWideRaster(bool on) { wide_allowed.store(on, std::memory_order_relaxed); }

bool WideRaster() {
#if D3D_WIDE_RASTER
  static const bool has = [] {
    if (const char* e = std::getenv("BW_D3D_WIDE"); e && std::strcmp(e, "0") == 0) return false;
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has && wide_allowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

#if defined(__SSE2__)

constexpr int kRun = 64;

// The thread's table of DiffuseColumns, and the primitive's terms that filled it (the two halves
// of a triangle, drawn one after the other, share it).
struct DiffuseTable {
  std::vector<float> t;
  float key[9] = {};  // a0 and dx of the four channels, and ox
  int base = 0, x0 = 0, x1 = 0;
};

struct EffectRun {
  // The primitive.
  Plane z, q, u, v;
  bool const_diffuse = true;
  bool row_const = false;  // v and q the same along each row
  bool aligned = false;    // row_const, and u the same down each column
  float row_iw = 0;        // when row_const, 1 / q at every pixel (q's a0: its other terms are zeros)
  // When aligned, the first texel column, the next one and the weight of every pixel column in
  // [col_x0, col_x1), filled as runs need them.
  std::vector<int32_t>* columns = nullptr;
  int col_x0 = 0, col_x1 = 0;
  // Where the diffuse varies, its terms a0 + dx * fx of the columns [dif_x0, dif_x1) of the clip
  // rectangle (and the groups of eight past it), filled as runs need them (DiffuseColumns).
  // (dif_at: the table's entries by column; dif_dy: the dy of each of the table's lanes.)
  DiffuseTable* dif_cols = nullptr;
  const float* dif_at = nullptr;
  int dif_x0 = 0, dif_x1 = 0;
  float dif_dy[8] = {};
  uint32_t d0 = 0;
  const TexLevel* level = nullptr;
  uint32_t alpha_or = 0;
  // The run: pixels [x, x + n) of row y, the ones whose bit is set in mask taking part.
  int x = 0, n = 0, y = 0;
  float fy = 0;
  uint64_t mask = 0;
  bool zero = false;  // every sample of the run is 0 (set by the sample step)
  uint32_t tex[kRun];  // the sample step's samples
  const uint32_t* samples = nullptr;  // those the write step reads: tex, or kept ones
};

namespace {

// The mask of every pixel of a run of n.
inline uint64_t RunBits(int n) { return n == kRun ? ~uint64_t{0} : (uint64_t{1} << n) - 1; }

// Runs of up to this many pixels (the particles' small quads) compute their texel columns
// directly: tables of columns pay only for rows long enough to reuse them.
constexpr int kShortRun = 8;
inline bool ColumnTables(const EffectRun& r) { return r.aligned && r.n > kShortRun; }

// The column tables of an aligned primitive, three per column of the clip rectangle, with room
// for the groups of 8 that pass its sides; found at its first run that needs them.
std::vector<int32_t>& ColumnsOf(const Pipeline& p, EffectRun& r) {
  if (!r.columns) {
    // The thread's vector is found through a plain pointer of the thread, read directly (a
    // thread-local object of a shared library costs a call per use).
    static thread_local std::vector<int32_t>* columns __attribute__((tls_model("initial-exec"))) = nullptr;
    if (!columns) {
      thread_local std::vector<int32_t> owned;
      columns = &owned;
    }
    const size_t size = 3 * static_cast<size_t>(p.st.clip_x1 - p.st.clip_x0 + 12);
    if (columns->size() != size) columns->resize(size);
    r.columns = columns;
  }
  return *r.columns;
}

// Offsets of the pixels of a run from the primitive's origin, four at a time, as float(x) - ox.
// (ox broadcast: loops keep a copy of it, their stores may alias the pipeline.)
inline __m128 Fx4(__m128 ox, int x) {
  return _mm_sub_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3))), ox);
}
inline __m128 Fx4(const Pipeline& p, int x) { return Fx4(_mm_set1_ps(p.ox), x); }

// a0 + dx * fx + dy * fy of four pixels, dyfy being dy * fy, in the order of Plane::At.
inline __m128 At4(const Plane& pl, __m128 fx, __m128 dyfy) {
  return _mm_add_ps(_mm_add_ps(_mm_set1_ps(pl.a0), _mm_mul_ps(_mm_set1_ps(pl.dx), fx)), dyfy);
}

// ---- depth -------------------------------------------------------------------------------------
// The stored 24-bit depths of four pixels at zp.
template <DepthFormat DF>
inline __m128i StoredZ4(const uint8_t* zp) {
  const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zp));
  return DF == DepthFormat::Z24S8 ? _mm_srli_epi32(raw, 8) : _mm_and_si128(raw, _mm_set1_epi32(0xFFFFFF));
}

// Whether the stored 24-bit depths of the count pixels from zp all lie above `above` (1), all
// below `below` (2), or neither (0). The depths of the pixels up to the next four are read.
template <DepthFormat DF>
int RunAgainstBounds(const uint8_t* zp, int count, __m128i above, __m128i below) {
  __m128i pass = _mm_set1_epi32(-1), fail = pass;
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    const __m128i z = StoredZ4<DF>(zp + 4 * k);
    pass = _mm_and_si128(pass, _mm_cmpgt_epi32(z, above));
    fail = _mm_and_si128(fail, _mm_cmpgt_epi32(below, z));
  }
  if (k < count) {
    const __m128i past = _mm_cmpgt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(count - k - 1));
    const __m128i z = StoredZ4<DF>(zp + 4 * k);
    pass = _mm_and_si128(pass, _mm_or_si128(_mm_cmpgt_epi32(z, above), past));
    fail = _mm_and_si128(fail, _mm_or_si128(_mm_cmpgt_epi32(below, z), past));
  }
  return _mm_movemask_epi8(pass) == 0xFFFF ? 1 : (_mm_movemask_epi8(fail) == 0xFFFF ? 2 : 0);
}

#if D3D_WIDE_RASTER
// The same eight pixels at a time, from the least and the greatest stored depth of the run: only
// the depths of the run are read (where it has eight, its last eight are read again, overlapping
// the others). The stored words of Z24S8 order as their depths do (the stencil lies below them),
// so they are compared unsigned before the depth is taken out.
template <DepthFormat DF>
D3D_WIDE inline int RunAgainstBounds8(const uint8_t* zp, int count, int above, int below) {
  auto stored = [](__m256i raw) D3D_WIDE { return DF == DepthFormat::Z24S8 ? raw : _mm256_and_si256(raw, _mm256_set1_epi32(0xFFFFFF)); };
  auto load = [](const uint8_t* at) D3D_WIDE { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); };
  __m256i lo, hi;
  if (count >= 8) {
    lo = hi = stored(load(zp));
    int k = 8;
    for (; k + 8 <= count; k += 8) {
      const __m256i z = stored(load(zp + 4 * k));
      lo = _mm256_min_epu32(lo, z), hi = _mm256_max_epu32(hi, z);
    }
    if (k < count) {
      const __m256i z = stored(load(zp + 4 * (count - 8)));
      lo = _mm256_min_epu32(lo, z), hi = _mm256_max_epu32(hi, z);
    }
  } else {
    // Lanes past the run read as 0: the greatest then, and all ones for the least.
    const __m256i in = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    hi = stored(_mm256_maskload_epi32(reinterpret_cast<const int*>(zp), in));
    lo = _mm256_or_si256(hi, _mm256_xor_si256(in, _mm256_set1_epi32(-1)));
  }
  if constexpr (DF == DepthFormat::Z24S8) lo = _mm256_srli_epi32(lo, 8), hi = _mm256_srli_epi32(hi, 8);
  if (_mm256_movemask_epi8(_mm256_cmpgt_epi32(lo, _mm256_set1_epi32(above))) == -1) return 1;
  return _mm256_movemask_epi8(_mm256_cmpgt_epi32(_mm256_set1_epi32(below), hi)) == -1 ? 2 : 0;
}
#endif

// A test without writes of 24-bit depths: the run's depths lie between those of its ends (the
// plane, its clamp and its rounding are monotonic along the row), so pixels whose stored depths
// all pass against the farthest of them (above), or all fail against the nearest (below), need
// no depth of their own (a fog layer in front of the background, or behind it). False when the
// plane is not finite.
template <DepthFormat DF, int ZF>
inline bool RunBounds(const Pipeline& p, const EffectRun& r, int* above, int* below) {
  const Plane& pz = r.z;
  if (!std::isfinite(pz.a0) || !std::isfinite(pz.dx) || !std::isfinite(pz.dy)) return false;
  using IO = DepthIO<DF>;
  const uint32_t za = IO::Quantize(pz.At(static_cast<float>(r.x) - p.ox, r.fy));
  const uint32_t zb = IO::Quantize(pz.At(static_cast<float>(r.x + r.n - 1) - p.ox, r.fy));
  const int lo = static_cast<int>(std::min(za, zb)), hi = static_cast<int>(std::max(za, zb));
  // kLess passes where the stored depth is above the new one, kLessEqual where it is not below.
  *above = ZF == kLess ? hi : hi - 1;
  *below = ZF == kLess ? lo + 1 : lo;
  return true;
}

// Checked: the caller has tested the run's stored depths against its bounds at once.
template <DepthFormat DF, int ZF, bool ZW, bool Checked = false>
void RunDepth(Pipeline& p, EffectRun& r) {
  uint8_t* zrow = p.zbits + static_cast<intptr_t>(r.y) * p.zpitch;
  // (Copies of what the loop reads: its stores may alias anything.)
  const __m128 dyfy = _mm_set1_ps(r.z.dy * r.fy), ox = _mm_set1_ps(p.ox);
  const Plane pz = r.z;
  const int x0 = r.x, count = r.n, clip_x1 = p.st.clip_x1;
  constexpr bool kBounds = !ZW && (DF == DepthFormat::Z24S8 || DF == DepthFormat::S8Z24) && (ZF == kLess || ZF == kLessEqual);
  __m128i pass_above = _mm_setzero_si128(), fail_below = _mm_setzero_si128();
  bool bounds = false;
  if constexpr (kBounds) {
    int above, below;
    if (RunBounds<DF, ZF>(p, r, &above, &below)) {
      pass_above = _mm_set1_epi32(above);
      fail_below = _mm_set1_epi32(below);
      bounds = true;
      // A layer's runs mostly lie wholly in front of what is drawn, or wholly behind it: all the
      // run's stored depths against the bounds at once (r.mask holds every pixel of the run).
      if (!Checked && x0 + ((count + 3) & ~3) <= clip_x1) {
        const int all = RunAgainstBounds<DF>(zrow + x0 * 4, count, pass_above, fail_below);
        if (all == 1) return;
        if (all == 2) {
          r.mask = 0;
          return;
        }
      }
    }
  }
  uint64_t mask = 0;
  for (int k = 0; k < count; k += 4) {
    const int x = x0 + k, n = std::min(4, count - k);
    uint8_t* const zp = zrow + x * DepthIO<DF>::kBytes;
    int m = -1;
    if constexpr (kBounds) {
      if (bounds && x + 4 <= clip_x1) {
        const __m128i zr = StoredZ4<DF>(zp);
        const int lanes = (1 << n) - 1;
        if ((_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(zr, pass_above))) & lanes) == lanes) m = lanes;
        else if ((_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(fail_below, zr))) & lanes) == lanes) m = 0;
      }
    }
    if (m < 0) m = DepthTest4<DF, ZF, ZW>(zp, n, x + 4 <= clip_x1, At4(pz, Fx4(ox, x), dyfy));
    mask |= static_cast<uint64_t>(m) << k;
  }
  r.mask = mask;
}

#if D3D_WIDE_RASTER
// RunBounds of 24-bit depths with both ends of the run computed at once, each as Plane::At and
// Quantize compute it.
template <int ZF>
D3D_WIDE inline bool RunBounds8(const Pipeline& p, const EffectRun& r, int* above, int* below) {
  const Plane& pz = r.z;
  // (x * 0 is not a number where x is not finite.)
  const __m128 zero = _mm_setzero_ps();
  if (_mm_movemask_ps(_mm_cmpunord_ps(_mm_mul_ps(_mm_setr_ps(pz.a0, pz.dx, pz.dy, 0.0f), zero), zero)) != 0) return false;
  const __m128 fx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(r.x, r.x + r.n - 1, 0, 0)), _mm_set1_ps(p.ox));
  __m128 z = _mm_add_ps(_mm_add_ps(_mm_set1_ps(pz.a0), _mm_mul_ps(_mm_set1_ps(pz.dx), fx)), _mm_set1_ps(pz.dy * r.fy));
  // As z > 0 ? z : 0, then z < 1 ? z : 1 (the second operand where they are equal or unordered).
  z = _mm_min_ps(_mm_max_ps(z, zero), _mm_set1_ps(1.0f));
  const __m128i q = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(z), _mm_set1_pd(16777215.0)), _mm_set1_pd(0.5)));
  const int za = _mm_cvtsi128_si32(q), zb = _mm_extract_epi32(q, 1);
  const int lo = std::min(za, zb), hi = std::max(za, zb);
  *above = ZF == kLess ? hi : hi - 1;
  *below = ZF == kLess ? lo + 1 : lo;
  return true;
}

// The per-pixel test of runs whose depths are neither all above nor all below their bounds (a
// call of its own, which keeps the test of the whole run light).
template <DepthFormat DF, int ZF>
[[gnu::noinline]] void RunDepthChecked(Pipeline& p, EffectRun& r) {
  RunDepth<DF, ZF, false, true>(p, r);
}

// RunDepth of a test without writes of 24-bit depths, the whole run tested eight pixels at a time.
template <DepthFormat DF, int ZF>
D3D_WIDE void RunDepth8(Pipeline& p, EffectRun& r) {
  int above, below;
  if (RunBounds8<ZF>(p, r, &above, &below)) {
    const int all = RunAgainstBounds8<DF>(p.zbits + static_cast<intptr_t>(r.y) * p.zpitch + r.x * 4, r.n, above, below);
    if (all == 1) return;
    if (all == 2) {
      r.mask = 0;
      return;
    }
  }
  RunDepthChecked<DF, ZF>(p, r);
}
#endif

template <DepthFormat DF>
EffectSteps::Step DepthStepFor(int func, bool write, bool wide) {
#if D3D_WIDE_RASTER
  if constexpr (DF == DepthFormat::Z24S8 || DF == DepthFormat::S8Z24) {
    if (wide && !write && func == kLess) return &RunDepth8<DF, kLess>;
    if (wide && !write && func == kLessEqual) return &RunDepth8<DF, kLessEqual>;
  }
#endif
  switch (func) {
    case kLessEqual: return write ? &RunDepth<DF, kLessEqual, true> : &RunDepth<DF, kLessEqual, false>;
    case kLess: return write ? &RunDepth<DF, kLess, true> : &RunDepth<DF, kLess, false>;
    case kAlways: return write ? &RunDepth<DF, kAlways, true> : &RunDepth<DF, kAlways, false>;
    default: return nullptr;
  }
}

// ---- texture samples ---------------------------------------------------------------------------
// The left-to-right step alone, for rows whose lower texels are the upper ones or weigh nothing
// (the step down is then exact: (p * 256 + 128) >> 8 is p).
inline __m128i Lerp4(__m128i a, __m128i b, const Spread& wx) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), wx.lo),
                          Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), wx.hi));
}

// AU::At of four texel coordinates.
template <typename AU>
struct Addr4 {
  static __m128i At(__m128i i, int size) {
    alignas(16) int32_t v[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(v), i);
    for (int& x : v) x = AU::At(x, size);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(v));
  }
};
template <>
struct Addr4<AddrWrapPow2> {
  static __m128i At(__m128i i, int size) { return _mm_and_si128(i, _mm_set1_epi32(size - 1)); }
};
template <>
struct Addr4<AddrClamp> {
  static __m128i At(__m128i i, int size) {
    i = _mm_andnot_si128(_mm_srai_epi32(i, 31), i);
    const __m128i top = _mm_set1_epi32(size - 1), over = _mm_cmpgt_epi32(i, top);
    return _mm_or_si128(_mm_and_si128(over, top), _mm_andnot_si128(over, i));
  }
};

// The texels of four pixels at columns xa (and xb, the next ones) of the rows r0 and r1.
struct Texels4 {
  __m128i a, b, c, d;
};
// Interior: every xb is xa + 1 (columns inside the texture, whatever its address mode).
// shared: set when one texel pair serves all four pixels (a magnified texture), looked for only
// where magnified is set.
template <bool TwoRows, bool Interior>
inline Texels4 Gather4(const uint32_t* r0, const uint32_t* r1, __m128i xa4, __m128i xb4, bool magnified, bool* shared) {
  Texels4 t;
  const __m128i a0 = _mm_shuffle_epi32(xa4, 0);
  const int xa0 = _mm_cvtsi128_si32(xa4);
  const __m128i same = Interior ? _mm_cmpeq_epi32(xa4, a0)
                                : _mm_and_si128(_mm_cmpeq_epi32(xa4, a0), _mm_cmpeq_epi32(xb4, _mm_shuffle_epi32(xb4, 0)));
  if (magnified && _mm_movemask_epi8(same) == 0xFFFF) {
    const int xb0 = Interior ? xa0 + 1 : _mm_cvtsi128_si32(xb4);
    *shared = true;
    t.a = _mm_set1_epi32(static_cast<int>(r0[xa0]));
    t.b = _mm_set1_epi32(static_cast<int>(r0[xb0]));
    if constexpr (TwoRows) {
      t.c = _mm_set1_epi32(static_cast<int>(r1[xa0]));
      t.d = _mm_set1_epi32(static_cast<int>(r1[xb0]));
    }
    return t;
  }
  *shared = false;
  alignas(16) int32_t xa[4], xb[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(xa), xa4);
  if (Interior || _mm_movemask_epi8(_mm_cmpeq_epi32(xb4, _mm_add_epi32(xa4, _mm_set1_epi32(1)))) == 0xFFFF) {
    // Each pixel's pair side by side: one load of two texels per pixel and row.
    auto pairs = [&](const uint32_t* row, __m128i* left, __m128i* right) {
      const __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa[0])),
                                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa[1]))));
      const __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa[2])),
                                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa[3]))));
      *left = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0)));
      *right = _mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1)));
    };
    pairs(r0, &t.a, &t.b);
    if constexpr (TwoRows) pairs(r1, &t.c, &t.d);
    return t;
  }
  _mm_store_si128(reinterpret_cast<__m128i*>(xb), xb4);
  // Texels gathered into registers directly (through memory, four narrow stores would stall the
  // wide load that reads them back).
  __m128i ta[4], tb[4], tc[4], td[4];
  for (int i = 0; i < 4; ++i) {
    ta[i] = _mm_cvtsi32_si128(static_cast<int>(r0[xa[i]]));
    tb[i] = _mm_cvtsi32_si128(static_cast<int>(r0[xb[i]]));
    if constexpr (TwoRows) {
      tc[i] = _mm_cvtsi32_si128(static_cast<int>(r1[xa[i]]));
      td[i] = _mm_cvtsi32_si128(static_cast<int>(r1[xb[i]]));
    }
  }
  t.a = Join4(ta);
  t.b = Join4(tb);
  if constexpr (TwoRows) {
    t.c = Join4(tc);
    t.d = Join4(td);
  }
  return t;
}

// The left-to-right step of four pixels sharing their texels a, b, in 16-bit channels (pixels 0
// and 1 in lo, 2 and 3 in hi): the texels are unpacked once, and each blend is written as
// p * 256 + (q - p) * w + 128, the same value as Lerp16's (below 2^16, so that its 16-bit
// wrap-around sum is exact).
struct Row16 {
  __m128i lo, hi;
};
inline Row16 SharedLerp(__m128i a, __m128i b, const Spread& wx) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i p = _mm_unpacklo_epi8(a, zero), q = _mm_unpacklo_epi8(b, zero);
  const __m128i base = _mm_add_epi16(_mm_slli_epi16(p, 8), _mm_set1_epi16(128)), step = _mm_sub_epi16(q, p);
  return {_mm_srli_epi16(_mm_add_epi16(base, _mm_mullo_epi16(step, wx.lo)), 8),
          _mm_srli_epi16(_mm_add_epi16(base, _mm_mullo_epi16(step, wx.hi)), 8)};
}

inline bool AllZero(__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF; }

// The texel rows of a linear run whose v and q do not change along the row, as RunSample finds
// them: the upper and lower row, the lower one's weight, and 1 / q.
template <typename AV>
struct TexelRows {
  const uint32_t *r0, *r1;
  int fy;
  float iw;
  TexelRows(const Pipeline& p, const EffectRun& r) {
    const TexLevel& lv = *r.level;
    const int h = lv.height;
    const float fx = static_cast<float>(r.x) - p.ox;
    iw = r.row_iw;
    const int row_t = FloorToInt(r.v.At(fx, r.fy) * iw * (static_cast<float>(h) * 256.0f) - 128.0f);
    r0 = lv.texels + static_cast<intptr_t>(AV::At(row_t >> 8, h)) * lv.pitch;
    r1 = lv.texels + static_cast<intptr_t>(AV::At((row_t >> 8) + 1, h)) * lv.pitch;
    fy = row_t & 255;
  }
  // The lower row differs from the upper one and weighs something.
  bool Two() const { return r0 != r1 && fy != 0; }
};

// The samples of a linear run of at most four pixels whose v and q do not change along the row,
// with the texture's alpha_or, as one group of RowSample (not interior, not magnified) computes
// them, without the bounds and tables that pay only for longer runs. The lanes past the run
// repeat its last pixel. Blend: the bilinear steps of the four pixels' texels (g, weights f and
// fy), as FourTexels gives them.
template <typename AU, typename AV, typename Blend>
[[gnu::always_inline]] inline __m128i ShortTexels4(const Pipeline& p, const EffectRun& r, Blend blend) {
  alignas(16) static constexpr int32_t kSteps[4][4] = {{0, 0, 0, 0}, {0, 1, 1, 1}, {0, 1, 2, 2}, {0, 1, 2, 3}};
  const TexelRows<AV> rows(p, r);
  const int w = r.level->width;
  const __m128 fx = _mm_sub_ps(
      _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(r.x), _mm_load_si128(reinterpret_cast<const __m128i*>(kSteps[r.n - 1])))),
      _mm_set1_ps(p.ox));
  const __m128 u = _mm_mul_ps(At4(r.u, fx, _mm_set1_ps(r.u.dy * r.fy)), _mm_set1_ps(rows.iw));
  const __m128i s = FloorToInt4(_mm_sub_ps(_mm_mul_ps(u, _mm_set1_ps(static_cast<float>(w) * 256.0f)), _mm_set1_ps(128.0f)));
  const __m128i xa = Addr4<AU>::At(_mm_srai_epi32(s, 8), w);
  const __m128i xb = Addr4<AU>::At(_mm_add_epi32(_mm_srai_epi32(s, 8), _mm_set1_epi32(1)), w);
  const __m128i f = _mm_and_si128(s, _mm_set1_epi32(255));
  bool shared;
  __m128i out;
  if (rows.Two()) out = blend(Gather4<true, false>(rows.r0, rows.r1, xa, xb, false, &shared), f, rows.fy, std::true_type{});
  else out = blend(Gather4<false, false>(rows.r0, rows.r1, xa, xb, false, &shared), f, 0, std::false_type{});
  return _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(r.alpha_or)));
}

// The bilinear steps of four pixels (both rows' texels when two), as BilerpSpread4 and Lerp4.
struct FourTexels {
  template <typename Two>
  __m128i operator()(const Texels4& t, __m128i f, int fy, Two) const {
    const Spread wx(f);
    if constexpr (Two::value) return BilerpSpread4(t.a, t.b, t.c, t.d, wx, Spread(_mm_set1_epi32(fy)));
    else return Lerp4(t.a, t.b, wx);
  }
};

// RunSample of such a run.
template <typename AU, typename AV>
void ShortRun4(Pipeline& p, EffectRun& r) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(r.tex), ShortTexels4<AU, AV>(p, r, FourTexels{}));
}

// True when the texels of the rows r0 (and r1) from column lo to hi are all 0.
template <bool TwoRows>
bool RowsBlack(const uint32_t* r0, const uint32_t* r1, int lo, int hi) {
  // Lit texels at the ends answer at once.
  if ((r0[lo] | r0[hi] | (TwoRows ? r1[lo] | r1[hi] : 0)) != 0) return false;
  __m128i any = _mm_setzero_si128();
  int c = lo;
  for (; c + 4 <= hi + 1; c += 4) {
    any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + c)));
    if constexpr (TwoRows) any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + c)));
    if ((c - lo) % 16 == 12 && !AllZero(any)) return false;
  }
  uint32_t rest = 0;
  for (; c <= hi; ++c) rest |= r0[c] | (TwoRows ? r1[c] : 0);
  return rest == 0 && AllZero(any);
}


#if D3D_WIDE_RASTER
// RowsBlack, sixteen texels of a row at a time.
template <bool TwoRows>
D3D_WIDE bool RowsBlack8(const uint32_t* r0, const uint32_t* r1, int lo, int hi) {
  if ((r0[lo] | r0[hi] | (TwoRows ? r1[lo] | r1[hi] : 0)) != 0) return false;
  auto load = [](const uint32_t* at) D3D_WIDE { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); };
  int c = lo;
  for (; c + 16 <= hi + 1; c += 16) {
    __m256i any = _mm256_or_si256(load(r0 + c), load(r0 + c + 8));
    if constexpr (TwoRows) any = _mm256_or_si256(any, _mm256_or_si256(load(r1 + c), load(r1 + c + 8)));
    if (!_mm256_testz_si256(any, any)) return false;
  }
  if (c + 8 <= hi + 1) {
    const __m256i any = TwoRows ? _mm256_or_si256(load(r0 + c), load(r1 + c)) : load(r0 + c);
    if (!_mm256_testz_si256(any, any)) return false;
    c += 8;
  }
  uint32_t rest = 0;
  for (; c <= hi; ++c) rest |= r0[c] | (TwoRows ? r1[c] : 0);
  return rest == 0;
}

// ---- eight samples at a time -------------------------------------------------------------------
// A step of a bilinear blend, (p * (256 - w) + q * w + 128) >> 8, is p * 256 + (q - p) * w + 128
// shifted, that is p + floor(((q - p) * w + 128) / 256); and a multiply with rounding of the high
// half, ((q - p) * (w << 7) + 2^14) >> 15, is that floor for |q - p| <= 255, 0 <= w <= 255 (w << 7
// fits a signed 16-bit lane): one multiply instead of two. (Checked for every
// difference and weight here, and for every p, q and w on the instruction by the tests.)
constexpr bool RoundedHighHalfLerps() {
  for (int d = -255; d <= 255; ++d)
    for (int w = 0; w <= 255; ++w) {
      // (Over a positive numerator the division is the floor.)
      const int high = (d * (w << 7) + (1 << 14)) >> 15, step = (d * w + 128 + 65536) / 256 - 256;
      if (high != step) return false;
    }
  return true;
}
static_assert(RoundedHighHalfLerps());

// Eight pixels' values in 16-bit lanes hold pixels 0, 1, 4, 5 in lo and 2, 3, 6, 7 in hi, as
// unpacking eight texels within the halves of a register leaves them. The weights (0..255, one
// per 32-bit lane) are held as w << 7, as Lerp16x8 takes them.
struct Spread8 {
  __m256i lo, hi;
  D3D_WIDE explicit Spread8(__m256i w) {
    // Each pixel's low word, four times, from its 32-bit lane within each half.
    const __m256i w7 = _mm256_slli_epi32(w, 7);
    lo = _mm256_shuffle_epi8(w7, _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                                  0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5));
    hi = _mm256_shuffle_epi8(w7, _mm256_setr_epi8(8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13,  //
                                                  8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13));
  }
};

// As Lerp16, w7 being the weight times 128.
D3D_WIDE inline __m256i Lerp16x8(__m256i p, __m256i q, __m256i w7) {
  return _mm256_add_epi16(p, _mm256_mulhrs_epi16(_mm256_sub_epi16(q, p), w7));
}

// The left-to-right step of eight pixels (texels a, b, a pair per 32-bit lane), and the step down
// to the lower row's (c, d) when TwoRows, packed to bytes.
template <bool TwoRows>
D3D_WIDE inline __m256i Bilerp8(__m256i a, __m256i b, __m256i c, __m256i d, const Spread8& wx, const Spread8& wy) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = Lerp16x8(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wx.lo);
  __m256i hi = Lerp16x8(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wx.hi);
  if constexpr (TwoRows) {
    lo = Lerp16x8(lo, Lerp16x8(_mm256_unpacklo_epi8(c, zero), _mm256_unpacklo_epi8(d, zero), wx.lo), wy.lo);
    hi = Lerp16x8(hi, Lerp16x8(_mm256_unpackhi_epi8(c, zero), _mm256_unpackhi_epi8(d, zero), wx.hi), wy.hi);
  }
  return _mm256_packus_epi16(lo, hi);
}

// FourTexels with the eight-pixel steps, the four pixels in the low half.
struct FourTexels8 {
  template <typename Two>
  D3D_WIDE __m128i operator()(const Texels4& t, __m128i f, int fy, Two) const {
    const __m256i a = _mm256_zextsi128_si256(t.a), b = _mm256_zextsi128_si256(t.b);
    const Spread8 wx(_mm256_zextsi128_si256(f));
    if constexpr (Two::value)
      return _mm256_castsi256_si128(Bilerp8<true>(a, b, _mm256_zextsi128_si256(t.c), _mm256_zextsi128_si256(t.d), wx, Spread8(_mm256_set1_epi32(fy))));
    else return _mm256_castsi256_si128(Bilerp8<false>(a, b, a, b, wx, wx));
  }
};

// Where one texel pair (l, r) serves all eight: p and q - p per channel, which At blends as
// Lerp16x8 does.
struct SharedRow8 {
  __m256i base, step;
  D3D_WIDE void Set(uint32_t l, uint32_t r) {
    const __m256i zero = _mm256_setzero_si256();
    base = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(l)), zero);
    step = _mm256_sub_epi16(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(r)), zero), base);
  }
  D3D_WIDE __m256i At(__m256i w7) const { return _mm256_add_epi16(base, _mm256_mulhrs_epi16(step, w7)); }
};

D3D_WIDE inline __m256i FloorToInt8(__m256 f) {  // as FloorToInt4
  f = _mm256_max_ps(f, _mm256_set1_ps(-1073741824.0f));
  f = _mm256_min_ps(f, _mm256_set1_ps(1073741824.0f));
  const __m256i i = _mm256_cvttps_epi32(f);
  return _mm256_add_epi32(i, _mm256_castps_si256(_mm256_cmp_ps(f, _mm256_cvtepi32_ps(i), _CMP_LT_OQ)));
}

// AU::At of eight texel coordinates.
template <typename AU>
D3D_WIDE inline __m256i Addr8(__m256i i, int size) {
  if constexpr (std::is_same_v<AU, AddrWrapPow2>) {
    return _mm256_and_si256(i, _mm256_set1_epi32(size - 1));
  } else if constexpr (std::is_same_v<AU, AddrClamp>) {
    return _mm256_min_epi32(_mm256_max_epi32(i, _mm256_setzero_si256()), _mm256_set1_epi32(size - 1));
  } else {
    alignas(32) int32_t v[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(v), i);
    for (int& x : v) x = AU::At(x, size);
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(v));
  }
}

// Stores eight texel indices for Pairs8, which then reads them from memory one by one (left to
// the compiler, each lane is moved into a register by two or three instructions instead of one
// load; the empty statement says the bytes may have changed, so they are read back).
D3D_WIDE inline void StoreIndices8(int32_t at[8], __m256i v) {
  _mm256_store_si256(reinterpret_cast<__m256i*>(at), v);
  asm("" : "+m"(*reinterpret_cast<int32_t(*)[8]>(at)));
}

// The texel pairs (left, right) of eight pixels at the columns xa on of one row, each pair read
// side by side.
D3D_WIDE inline void Pairs8(const uint32_t* row, const int32_t xa[8], __m256i* left, __m256i* right) {
  __m128i two[4];
  for (int i = 0; i < 4; ++i)
    two[i] = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa[2 * i])),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + xa[2 * i + 1])));
  // Pixels 0, 1 and 4, 5 in one register, 2, 3 and 6, 7 in the other.
  const __m256 p0145 = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two[0]), two[2], 1));
  const __m256 p2367 = _mm256_castsi256_ps(_mm256_inserti128_si256(_mm256_castsi128_si256(two[1]), two[3], 1));
  *left = _mm256_castps_si256(_mm256_shuffle_ps(p0145, p2367, _MM_SHUFFLE(2, 0, 2, 0)));
  *right = _mm256_castps_si256(_mm256_shuffle_ps(p0145, p2367, _MM_SHUFFLE(3, 1, 3, 1)));
}

// The groups of RowSample of a linear run, eight pixels at a time (the last eight may reach past
// the run, into r.tex's room). Aligned: the texel columns and weights come from the column tables
// cols (first columns, next ones, weights), from the run's first pixel on.
template <bool TwoRows, typename AU, bool Interior, bool Aligned = false>
D3D_WIDE inline void RowGroups8(Pipeline& p, EffectRun& r, const uint32_t* r0, const uint32_t* r1, int fy, float iw1, bool magnified,
                                const int32_t* const* cols = nullptr) {
  const int w = r.level->width, n = r.n, x0 = r.x;
  const uint64_t mask = r.mask;
  uint32_t* const tex = r.tex;
  const __m256 Wv = _mm256_set1_ps(static_cast<float>(w) * 256.0f), c128 = _mm256_set1_ps(128.0f);
  const __m256 iw = _mm256_set1_ps(iw1), ox = _mm256_set1_ps(p.ox);
  const __m256 a0 = _mm256_set1_ps(r.u.a0), dx = _mm256_set1_ps(r.u.dx), dyfy = _mm256_set1_ps(r.u.dy * r.fy);
  const __m256i tor = _mm256_set1_epi32(static_cast<int>(r.alpha_or)), one = _mm256_set1_epi32(1);
  const Spread8 wy(_mm256_set1_epi32(fy));
  // The texel pair of the last group that shared one (magnified runs keep it for many groups):
  // its columns, or where not aligned the unaddressed column they come from.
  int pair = -1, pair_b = -1;
  bool pair_black = false;
  SharedRow8 top{}, bottom{};
  // A group from pixel k of the run on, xs holding its pixels' x.
  auto group = [&](int k, __m256i xs) D3D_WIDE {
    __m256i xa, xb, f;
    // Whether one texel pair serves the eight pixels, and which.
    bool shared = false;
    int first = 0, second = 0;
    if constexpr (Aligned) {
      xa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols[0] + k));
      xb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols[1] + k));
      f = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols[2] + k));
      if (magnified) {
        const __m256i a_first = _mm256_permutevar8x32_epi32(xa, _mm256_setzero_si256());
        const __m256i b_first = _mm256_permutevar8x32_epi32(xb, _mm256_setzero_si256());
        shared = _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi32(xa, a_first), _mm256_cmpeq_epi32(xb, b_first))) == -1;
        first = _mm256_cvtsi256_si32(xa), second = _mm256_cvtsi256_si32(xb);
      }
    } else {
      const __m256 fx = _mm256_sub_ps(_mm256_cvtepi32_ps(xs), ox);
      const __m256 u = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(a0, _mm256_mul_ps(dx, fx)), dyfy), iw);
      const __m256 su = _mm256_sub_ps(_mm256_mul_ps(u, Wv), c128);
      // (Inside the texture the values are not negative, and floor is the truncation.)
      const __m256i s = Interior ? _mm256_cvttps_epi32(su) : FloorToInt8(su);
      const __m256i x = _mm256_srai_epi32(s, 8);
      xa = Interior ? x : Addr8<AU>(x, w);
      xb = Interior ? _mm256_add_epi32(x, one) : Addr8<AU>(_mm256_add_epi32(x, one), w);
      f = _mm256_and_si256(s, _mm256_set1_epi32(255));
      // u, and every step after it, is monotonic along the row: the columns of the first and last
      // pixels alike, all eight are (and so are their addressed pairs).
      if (magnified) {
        first = _mm256_cvtsi256_si32(x);
        shared = first == _mm256_extract_epi32(x, 7);
      }
    }
    const Spread8 wx(f);
    __m256i out;
    if (shared) {
      if (first != pair || (Aligned && second != pair_b)) {
        pair = first, pair_b = second;
        const int ia = Aligned || Interior ? first : AU::At(first, w);
        const int ib = Aligned ? second : (Interior ? first + 1 : AU::At(first + 1, w));
        const uint32_t ta = r0[ia], tb = r0[ib], tc = TwoRows ? r1[ia] : 0, td = TwoRows ? r1[ib] : 0;
        pair_black = (ta | tb | tc | td) == 0;
        top.Set(ta, tb);
        if constexpr (TwoRows) bottom.Set(tc, td);
      }
      if (pair_black) {
        out = _mm256_setzero_si256();
      } else {
        __m256i lo = top.At(wx.lo), hi = top.At(wx.hi);
        if constexpr (TwoRows) {
          lo = Lerp16x8(lo, bottom.At(wx.lo), wy.lo);
          hi = Lerp16x8(hi, bottom.At(wx.hi), wy.hi);
        }
        out = _mm256_packus_epi16(lo, hi);
      }
    } else {
      __m256i ta, tb, tc, td;
      if (Interior || _mm256_movemask_epi8(_mm256_cmpeq_epi32(xb, _mm256_add_epi32(xa, one))) == -1) {
        // Each pixel's pair side by side: eight loads a row instead of two gathers, which take
        // many cycles on some processors.
        // (Aligned: the columns are read from their table.)
        alignas(32) int32_t at[8];
        const int32_t* cs = at;
        if constexpr (Aligned) cs = cols[0] + k;
        else StoreIndices8(at, xa);
        Pairs8(r0, cs, &ta, &tb);
        if constexpr (TwoRows) Pairs8(r1, cs, &tc, &td);
        else tc = ta, td = tb;
      } else {
        const int* const t0 = reinterpret_cast<const int*>(r0);
        ta = _mm256_i32gather_epi32(t0, xa, 4), tb = _mm256_i32gather_epi32(t0, xb, 4);
        tc = ta, td = tb;
        if constexpr (TwoRows) {
          const int* const t1 = reinterpret_cast<const int*>(r1);
          tc = _mm256_i32gather_epi32(t1, xa, 4);
          td = _mm256_i32gather_epi32(t1, xb, 4);
        }
      }
      __m256i any = _mm256_or_si256(ta, tb);
      if constexpr (TwoRows) any = _mm256_or_si256(any, _mm256_or_si256(tc, td));
      // Blends of black texels are black (dark parts of light maps).
      out = _mm256_testz_si256(any, any) ? any : Bilerp8<TwoRows>(ta, tb, tc, td, wx, wy);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(tex + k), _mm256_or_si256(out, tor));
  };
  // (Runs whose pixels all take part, the common case, without a test of each group.)
  __m256i xs = _mm256_add_epi32(_mm256_set1_epi32(x0), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  if (mask == RunBits(n)) {
    for (int k = 0; k < n; k += 8, xs = _mm256_add_epi32(xs, _mm256_set1_epi32(8))) group(k, xs);
  } else {
    for (int k = 0; k < n; k += 8, xs = _mm256_add_epi32(xs, _mm256_set1_epi32(8)))
      if (((mask >> k) & 255) != 0) group(k, xs);
  }
}

// ShortRun4 of runs of at most eight pixels, as one group of RowGroups8 (not interior, not
// magnified) computes it.
template <typename AU, typename AV>
D3D_WIDE void ShortRun8(Pipeline& p, EffectRun& r) {
  const TexelRows<AV> rows(p, r);
  const int w = r.level->width;
  const __m256i steps = _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(r.n - 1));
  const __m256 fx = _mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(r.x), steps)), _mm256_set1_ps(p.ox));
  const __m256 u = _mm256_mul_ps(
      _mm256_add_ps(_mm256_add_ps(_mm256_set1_ps(r.u.a0), _mm256_mul_ps(_mm256_set1_ps(r.u.dx), fx)), _mm256_set1_ps(r.u.dy * r.fy)),
      _mm256_set1_ps(rows.iw));
  const __m256i s = FloorToInt8(_mm256_sub_ps(_mm256_mul_ps(u, _mm256_set1_ps(static_cast<float>(w) * 256.0f)), _mm256_set1_ps(128.0f)));
  const __m256i x = _mm256_srai_epi32(s, 8), one = _mm256_set1_epi32(1);
  const __m256i xa = Addr8<AU>(x, w), xb = Addr8<AU>(_mm256_add_epi32(x, one), w);
  const Spread8 wx(_mm256_and_si256(s, _mm256_set1_epi32(255)));
  const bool two = rows.Two();
  const uint32_t *const r0 = rows.r0, *const r1 = rows.r1;
  __m256i ta, tb, tc, td;
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(xb, _mm256_add_epi32(xa, one))) == -1) {
    alignas(32) int32_t at[8];
    StoreIndices8(at, xa);
    Pairs8(r0, at, &ta, &tb);
    if (two) Pairs8(r1, at, &tc, &td);
    else tc = ta, td = tb;
  } else {
    const int *const t0 = reinterpret_cast<const int*>(r0), *const t1 = reinterpret_cast<const int*>(r1);
    ta = _mm256_i32gather_epi32(t0, xa, 4), tb = _mm256_i32gather_epi32(t0, xb, 4);
    tc = ta, td = tb;
    if (two) tc = _mm256_i32gather_epi32(t1, xa, 4), td = _mm256_i32gather_epi32(t1, xb, 4);
  }
  const __m256i out = two ? Bilerp8<true>(ta, tb, tc, td, wx, Spread8(_mm256_set1_epi32(rows.fy))) : Bilerp8<false>(ta, tb, tc, td, wx, wx);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(r.tex), _mm256_or_si256(out, _mm256_set1_epi32(static_cast<int>(r.alpha_or))));
}

// RunSample of a linear run whose v and q do not change along the row, not aligned, in one
// step: the texel rows, the first and last columns (which bound the others, as RowSample finds
// them, for the eight-pixel groups) and the groups.
template <typename AU, typename AV>
D3D_WIDE __attribute__((flatten)) void RowRun8(Pipeline& p, EffectRun& r) {
  const TexLevel& lv = *r.level;
  const int w = lv.width, h = lv.height;
  const float W = static_cast<float>(w) * 256.0f, H = static_cast<float>(h) * 256.0f;
  const float fx = static_cast<float>(r.x) - p.ox;
  const float iw = 1.0f / r.q.At(fx, r.fy);
  const int last = r.x + ((r.n + 7) & ~7) - 1;
  // FloorToInt(u * iw * W - 128) at the run's first pixel and at the last of its groups, and
  // FloorToInt(v * iw * H - 128) at its first, each plane as Plane::At gives it, in one pass of
  // four lanes.
  const __m128 pu = _mm_setr_ps(r.u.a0, r.u.dx, r.u.dy, 0.0f), pv = _mm_setr_ps(r.v.a0, r.v.dx, r.v.dy, 0.0f);
  const __m128 fxs = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(r.x, last, r.x, r.x)), _mm_set1_ps(p.ox));
  const __m128 at = _mm_add_ps(_mm_add_ps(_mm_shuffle_ps(pu, pv, _MM_SHUFFLE(0, 0, 0, 0)), _mm_mul_ps(_mm_shuffle_ps(pu, pv, _MM_SHUFFLE(1, 1, 1, 1)), fxs)),
                               _mm_mul_ps(_mm_shuffle_ps(pu, pv, _MM_SHUFFLE(2, 2, 2, 2)), _mm_set1_ps(r.fy)));
  const __m128i ends = FloorToInt4(_mm_sub_ps(_mm_mul_ps(_mm_mul_ps(at, _mm_set1_ps(iw)), _mm_setr_ps(W, W, H, H)), _mm_set1_ps(128.0f)));
  const int s0 = _mm_cvtsi128_si32(ends), s1 = _mm_extract_epi32(ends, 1), row_t = _mm_extract_epi32(ends, 2);
  const uint32_t* const r0 = lv.texels + static_cast<intptr_t>(AV::At(row_t >> 8, h)) * lv.pitch;
  const uint32_t* const r1 = lv.texels + static_cast<intptr_t>(AV::At((row_t >> 8) + 1, h)) * lv.pitch;
  const int fy = row_t & 255;
  const bool two = r0 != r1 && fy != 0;
  const int lo = std::min(s0, s1), hi = std::max(s0, s1);
  const bool magnified = static_cast<int64_t>(hi) - lo < 32 * static_cast<int64_t>(r.n);
  const bool interior = lo >= 0 && hi < (w - 1) * 256;
  if (std::is_same_v<AU, AddrClamp> && r.alpha_or == 0) {
    const int c0 = AU::At(lo >> 8, w), c1 = AU::At((hi >> 8) + 1, w);
    // (Lit texels at the ends, the common answer, are looked at here.)
    if ((r0[c0] | r0[c1] | (two ? r1[c0] | r1[c1] : 0)) == 0 && (two ? RowsBlack8<true>(r0, r1, c0, c1) : RowsBlack8<false>(r0, r1, c0, c1))) {
      std::fill(r.tex, r.tex + r.n, 0u);
      r.zero = true;
      return;
    }
  }
  if (two) {
    if (interior) RowGroups8<true, AU, true>(p, r, r0, r1, fy, iw, magnified);
    else RowGroups8<true, AU, false>(p, r, r0, r1, fy, iw, magnified);
  } else {
    if (interior) RowGroups8<false, AU, true>(p, r, r0, r1, fy, iw, magnified);
    else RowGroups8<false, AU, false>(p, r, r0, r1, fy, iw, magnified);
  }
}

// RunSample of a linear run of any coordinates, eight pixels at a time (the last eight may reach
// past the run, into r.tex's room); the texels are gathered by their index from the level's
// first, which the caller has seen to fit in 31 bits.
template <typename AU, typename AV>
D3D_WIDE void LinearRun8(Pipeline& p, EffectRun& r) {
  const TexLevel& lv = *r.level;
  const int w = lv.width, h = lv.height;
  const __m256 Wv = _mm256_set1_ps(static_cast<float>(w) * 256.0f), Hv = _mm256_set1_ps(static_cast<float>(h) * 256.0f);
  const __m256 c128 = _mm256_set1_ps(128.0f), one = _mm256_set1_ps(1.0f), ox = _mm256_set1_ps(p.ox);
  const __m256 qa = _mm256_set1_ps(r.q.a0), qd = _mm256_set1_ps(r.q.dx), qy = _mm256_set1_ps(r.q.dy * r.fy);
  const __m256 ua = _mm256_set1_ps(r.u.a0), ud = _mm256_set1_ps(r.u.dx), uy = _mm256_set1_ps(r.u.dy * r.fy);
  const __m256 va = _mm256_set1_ps(r.v.a0), vd = _mm256_set1_ps(r.v.dx), vy = _mm256_set1_ps(r.v.dy * r.fy);
  const int* const texels = reinterpret_cast<const int*>(lv.texels);
  const __m256i pitch = _mm256_set1_epi32(static_cast<int>(lv.pitch)), ones = _mm256_set1_epi32(1), b255 = _mm256_set1_epi32(255);
  const __m256i tor = _mm256_set1_epi32(static_cast<int>(r.alpha_or)), steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const int n = r.n, x0 = r.x;
  const uint64_t mask = r.mask;
  uint32_t* const tex = r.tex;
  // q is the same at every pixel of the row where it does not change along it (a floor or a fog
  // band seen by a camera without roll): qa + 0 * fx is qa whatever fx, so 1 / q is found once.
  const bool q_flat = r.q.dx == 0 && r.q.a0 != 0;
  const __m256 iw_flat = q_flat ? _mm256_div_ps(one, _mm256_add_ps(qa, qy)) : one;
  // A magnified texture (under a quarter of a texel a pixel along the run, across and down) is
  // likely to give the eight pixels of a group one texel quad, which is then read once.
  bool magnified = false;
  {
    const float f0 = static_cast<float>(x0) - p.ox, f1 = static_cast<float>(x0 + n - 1) - p.ox;
    const float w0 = 1.0f / r.q.At(f0, r.fy), w1 = 1.0f / r.q.At(f1, r.fy);
    const float du = (r.u.At(f1, r.fy) * w1 - r.u.At(f0, r.fy) * w0) * static_cast<float>(w);
    const float dv = (r.v.At(f1, r.fy) * w1 - r.v.At(f0, r.fy) * w0) * static_cast<float>(h);
    const float reach = 0.25f * static_cast<float>(n);
    magnified = std::fabs(du) < reach && std::fabs(dv) < reach;
  }
  // The texel quad of the last group that fell in one, unpacked.
  bool have_quad = false, quad_black = false;
  int quad_a = 0, quad_c = 0, quad_d = 0;
  SharedRow8 top{}, bottom{};
  for (int k = 0; k < n; k += 8) {
    if (((mask >> k) & 255) == 0) continue;
    // As RunSample's groups of four: each plane as At4 gives it, times 1 / q.
    const __m256 fx = _mm256_sub_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0 + k), steps)), ox);
    const __m256 iw = q_flat ? iw_flat : _mm256_div_ps(one, _mm256_add_ps(_mm256_add_ps(qa, _mm256_mul_ps(qd, fx)), qy));
    const __m256 u = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(ua, _mm256_mul_ps(ud, fx)), uy), iw);
    const __m256 v = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(va, _mm256_mul_ps(vd, fx)), vy), iw);
    const __m256i s = FloorToInt8(_mm256_sub_ps(_mm256_mul_ps(u, Wv), c128));
    const __m256i t = FloorToInt8(_mm256_sub_ps(_mm256_mul_ps(v, Hv), c128));
    const __m256i xs = _mm256_srai_epi32(s, 8), ys = _mm256_srai_epi32(t, 8);
    const __m256i xa = Addr8<AU>(xs, w), xb = Addr8<AU>(_mm256_add_epi32(xs, ones), w);
    const __m256i ra = _mm256_mullo_epi32(Addr8<AV>(ys, h), pitch), rb = _mm256_mullo_epi32(Addr8<AV>(_mm256_add_epi32(ys, ones), h), pitch);
    const __m256i ia = _mm256_add_epi32(ra, xa), ic = _mm256_add_epi32(rb, xa);
    if (magnified) {
      const __m256i zero = _mm256_setzero_si256();
      const __m256i same = _mm256_and_si256(
          _mm256_and_si256(_mm256_cmpeq_epi32(ia, _mm256_permutevar8x32_epi32(ia, zero)), _mm256_cmpeq_epi32(ic, _mm256_permutevar8x32_epi32(ic, zero))),
          _mm256_cmpeq_epi32(xb, _mm256_permutevar8x32_epi32(xb, zero)));
      if (_mm256_movemask_epi8(same) == -1) {
        // One texel quad for the eight: each row's pair unpacked once, blended with each pixel's
        // weights as Bilerp8 blends them.
        const int i_a = _mm256_cvtsi256_si32(ia), i_c = _mm256_cvtsi256_si32(ic);
        const int d_b = _mm256_cvtsi256_si32(xb) - _mm256_cvtsi256_si32(xa);
        if (!have_quad || i_a != quad_a || i_c != quad_c || d_b != quad_d) {
          // (The next groups mostly fall in the same quad: it is kept unpacked.)
          have_quad = true, quad_a = i_a, quad_c = i_c, quad_d = d_b;
          const uint32_t a = lv.texels[i_a], b = lv.texels[i_a + d_b], c = lv.texels[i_c], d = lv.texels[i_c + d_b];
          quad_black = (a | b | c | d) == 0;
          top.Set(a, b);
          bottom.Set(c, d);
        }
        __m256i out = _mm256_setzero_si256();
        if (!quad_black) {
          const Spread8 wx(_mm256_and_si256(s, b255)), wy(_mm256_and_si256(t, b255));
          const __m256i lo = Lerp16x8(top.At(wx.lo), bottom.At(wx.lo), wy.lo);
          const __m256i hi = Lerp16x8(top.At(wx.hi), bottom.At(wx.hi), wy.hi);
          out = _mm256_packus_epi16(lo, hi);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(tex + k), _mm256_or_si256(out, tor));
        continue;
      }
    }
    __m256i ta, tb, tc, td;
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(xb, _mm256_add_epi32(xa, ones))) == -1) {
      // Each pixel's texel pairs side by side in their rows: eight loads a row instead of two
      // gathers, which take many cycles on some processors.
      alignas(32) int32_t at[8], below[8];
      StoreIndices8(at, ia);
      StoreIndices8(below, ic);
      Pairs8(lv.texels, at, &ta, &tb);
      Pairs8(lv.texels, below, &tc, &td);
    } else {
      ta = _mm256_i32gather_epi32(texels, ia, 4);
      tb = _mm256_i32gather_epi32(texels, _mm256_add_epi32(ra, xb), 4);
      tc = _mm256_i32gather_epi32(texels, ic, 4);
      td = _mm256_i32gather_epi32(texels, _mm256_add_epi32(rb, xb), 4);
    }
    const __m256i out = Bilerp8<true>(ta, tb, tc, td, Spread8(_mm256_and_si256(s, b255)), Spread8(_mm256_and_si256(t, b255)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(tex + k), _mm256_or_si256(out, tor));
  }
}
#endif

// The samples of a run whose v and q do not change along the row: its texel rows and weight are
// found once. When u is also the same down each column (aligned) and the run is not short, the
// texel columns and weight of a pixel column are computed once for the primitive. TwoRows: the
// lower texel row differs from the upper one and weighs something (else the step down is
// skipped, being exact).
// Wide: linear runs with column tables are sampled eight pixels at a time (RowRun8 takes the
// others).
template <bool Linear, bool TwoRows, typename AU, bool Wide = false>
void RowSample(Pipeline& p, EffectRun& r, const uint32_t* r0, const uint32_t* r1, int fy) {
  const bool tables = ColumnTables(r);
  const TexLevel& lv = *r.level;
  const int w = lv.width;
  const __m128 Wv = _mm_set1_ps(static_cast<float>(w) * (Linear ? 256.0f : 1.0f)), c128 = _mm_set1_ps(128.0f);
  const __m128 dyfy_u = _mm_set1_ps(r.u.dy * r.fy);
  // q is the same at every pixel: 1 / q once.
  const __m128 iw = _mm_div_ps(_mm_set1_ps(1.0f), At4(r.q, Fx4(p, r.x), _mm_set1_ps(r.q.dy * r.fy)));
  const __m128i tor = _mm_set1_epi32(static_cast<int>(r.alpha_or));
  // The horizontal coordinate of 4 pixels from x on, as floor(u * W - 128) or floor(u * W).
  auto columns_at = [&](int x, __m128 dyfy) {
    const __m128 u = _mm_mul_ps(At4(r.u, Fx4(p, x), dyfy), iw);
    return Linear ? FloorToInt4(_mm_sub_ps(_mm_mul_ps(u, Wv), c128)) : FloorToInt4(_mm_mul_ps(u, Wv));
  };
  int32_t *ca = nullptr, *cb = nullptr, *cf = nullptr;
  const int base = p.st.clip_x0 - 4;
  constexpr int kGroup = Wide && Linear ? 8 : 4;  // pixels sampled together
  if (tables) {
    std::vector<int32_t>& cols = ColumnsOf(p, r);
    const size_t stride = cols.size() / 3;
    ca = cols.data();
    cb = ca + stride;
    cf = cb + stride;
    const int need0 = r.x, need1 = r.x + ((r.n + kGroup - 1) & -kGroup);
    if (r.col_x0 == r.col_x1 || need1 < r.col_x0 || need0 > r.col_x1) r.col_x0 = r.col_x1 = need0;
    auto fill = [&](int from, int to) {
      for (int x = from; x < to; x += 4) {
        const __m128i c = columns_at(x, _mm_setzero_ps());
        const __m128i x0 = Linear ? _mm_srai_epi32(c, 8) : c;
        alignas(16) int32_t xa[4], xb[4], f[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xa), Addr4<AU>::At(x0, w));
        _mm_store_si128(reinterpret_cast<__m128i*>(xb), Addr4<AU>::At(_mm_add_epi32(_mm_srai_epi32(c, 8), _mm_set1_epi32(1)), w));
        _mm_store_si128(reinterpret_cast<__m128i*>(f), _mm_and_si128(c, _mm_set1_epi32(255)));
        for (int i = 0; i < 4 && x + i < to; ++i) {
          const size_t at = static_cast<size_t>(x + i - base);
          ca[at] = xa[i], cb[at] = xb[i], cf[at] = f[i];
        }
      }
    };
    if (need0 < r.col_x0) fill(need0, r.col_x0), r.col_x0 = need0;
    if (need1 > r.col_x1) fill(r.col_x1, need1), r.col_x1 = need1;
  }
  const Spread wy(_mm_set1_epi32(fy));
  // Linear runs over a clamped texture: the columns of the run's first and last four pixels bound
  // those of all its pixels (u, and every step after it, is monotonic along the row). Where they
  // lie inside the texture, no column needs its address mode; where their texels are all 0, so
  // is every sample.
  bool interior = false;
  bool magnified = true;  // four pixels likely to share their texels: under 1/8 texel a pixel
  if constexpr (Linear) {
    const int last = r.x + ((r.n + kGroup - 1) & -kGroup) - 1;
    int s0, s1;  // floor(u * W - 128) at the first pixel and at the last of its groups
    if (tables) {
      s0 = ca[r.x - base] * 256 + cf[r.x - base], s1 = ca[last - base] * 256 + cf[last - base];
    } else {
      s0 = _mm_cvtsi128_si32(columns_at(r.x, dyfy_u)), s1 = _mm_cvtsi128_si32(columns_at(last, dyfy_u));
    }
    const int lo = std::min(s0, s1), hi = std::max(s0, s1);
    magnified = static_cast<int64_t>(hi) - lo < 32 * static_cast<int64_t>(r.n);
    interior = !tables && lo >= 0 && hi < (w - 1) * 256;
    if (std::is_same_v<AU, AddrClamp> && r.alpha_or == 0) {
      const int c0 = AU::At(lo >> 8, w), c1 = AU::At((hi >> 8) + 1, w);
#if D3D_WIDE_RASTER
      const bool black = Wide ? RowsBlack8<TwoRows>(r0, r1, c0, c1) : RowsBlack<TwoRows>(r0, r1, c0, c1);
#else
      const bool black = RowsBlack<TwoRows>(r0, r1, c0, c1);
#endif
      if (black) {
        std::fill(r.tex, r.tex + ((r.n + 3) & ~3), 0u);
        r.zero = true;
        return;
      }
    }
  }
#if D3D_WIDE_RASTER
  if constexpr (Wide && Linear) {
    if (tables) {
      const size_t at = static_cast<size_t>(r.x - base);
      const int32_t* const cols[3] = {ca + at, cb + at, cf + at};
      RowGroups8<TwoRows, AU, false, true>(p, r, r0, r1, fy, _mm_cvtss_f32(iw), magnified, cols);
      return;
    }
  }
#endif
  auto groups = [&](auto inside) {
    constexpr bool Interior = decltype(inside)::value;
    // (Copies of what the loop reads: its stores may alias anything.)
    const int n = r.n, x0 = r.x;
    const uint64_t mask = r.mask;
    const bool aligned = tables;
    uint32_t* const tex = r.tex;
    const Plane pu = r.u;
    const __m128 ox = _mm_set1_ps(p.ox);
    auto columns4 = [&](int x) {  // columns_at, as it computes them
      const __m128 fx = Fx4(ox, x);
      const __m128 u = _mm_mul_ps(At4(pu, fx, dyfy_u), iw);
      return Interior ? _mm_cvttps_epi32(_mm_sub_ps(_mm_mul_ps(u, Wv), c128))
                      : (Linear ? FloorToInt4(_mm_sub_ps(_mm_mul_ps(u, Wv), c128)) : FloorToInt4(_mm_mul_ps(u, Wv)));
    };
    for (int k = 0; k < n; k += 4) {
      if (((mask >> k) & 15) == 0) continue;
      __m128i xa4, xb4, fx4;
      if (aligned) {
        const size_t at = static_cast<size_t>(x0 + k - base);
        xa4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ca + at));
        xb4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + at));
        fx4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cf + at));
      } else if constexpr (Interior) {
        // floor is the truncation of these non-negative values, and the columns need no address.
        const __m128i s4 = columns4(x0 + k);
        xa4 = _mm_srai_epi32(s4, 8);
        xb4 = _mm_add_epi32(xa4, _mm_set1_epi32(1));
        fx4 = _mm_and_si128(s4, _mm_set1_epi32(255));
      } else {
        const __m128i s4 = columns4(x0 + k);
        xa4 = Addr4<AU>::At(Linear ? _mm_srai_epi32(s4, 8) : s4, w);
        xb4 = Addr4<AU>::At(_mm_add_epi32(_mm_srai_epi32(s4, 8), _mm_set1_epi32(1)), w);
        fx4 = _mm_and_si128(s4, _mm_set1_epi32(255));
      }
      __m128i out;
      if constexpr (Linear) {
        bool shared;
        const Texels4 t = Gather4<TwoRows, Interior>(r0, r1, xa4, xb4, magnified, &shared);
        // Blends of black texels are black (dark parts of light maps).
        const __m128i any = TwoRows ? _mm_or_si128(_mm_or_si128(t.a, t.b), _mm_or_si128(t.c, t.d)) : _mm_or_si128(t.a, t.b);
        if (AllZero(any)) {
          out = any;
        } else if (shared) {
          const Spread wx(fx4);
          const Row16 top = SharedLerp(t.a, t.b, wx);
          if constexpr (TwoRows) {
            const Row16 bottom = SharedLerp(t.c, t.d, wx);
            out = _mm_packus_epi16(Lerp16(top.lo, bottom.lo, wy.lo), Lerp16(top.hi, bottom.hi, wy.hi));
          } else {
            out = _mm_packus_epi16(top.lo, top.hi);
          }
        } else if constexpr (TwoRows) {
          out = BilerpSpread4(t.a, t.b, t.c, t.d, Spread(fx4), wy);
        } else {
          out = Lerp4(t.a, t.b, Spread(fx4));
        }
      } else {
        alignas(16) int32_t xa[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(xa), xa4);
        __m128i tt[4];
        for (int i = 0; i < 4; ++i) tt[i] = _mm_cvtsi32_si128(static_cast<int>(r0[xa[i]]));
        out = Join4(tt);
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(tex + k), _mm_or_si128(out, tor));
    }
  };
  if (interior) groups(std::true_type{});
  else groups(std::false_type{});
}


// The texel of every pixel of the run, with the texture's alpha_or, as SamplePoint and
// SampleLinear give it for perspective-correct coordinates u * (1 / q), v * (1 / q). Where q is
// constant and v does not change along a row, nor u down a column (screen-aligned passes), each
// of those values is the same at every pixel of its row or column (only the sign of a zero term
// may differ, which no later step sees), so it is computed once.
template <bool Linear, typename AU, typename AV, bool Wide = false>
void RunSample(Pipeline& p, EffectRun& r) {
  if constexpr (Linear) {
    if (r.row_const && r.n <= 4) {
      ShortRun4<AU, AV>(p, r);
      return;
    }
  }
#if D3D_WIDE_RASTER
  if constexpr (Wide && Linear) {
    if (r.row_const && r.n <= kShortRun && r.n > 4) {
      ShortRun8<AU, AV>(p, r);
      return;
    }
    if (r.row_const && !ColumnTables(r)) {
      RowRun8<AU, AV>(p, r);
      return;
    }
  }
#endif
  const TexLevel& lv = *r.level;
  const float W = static_cast<float>(lv.width) * (Linear ? 256.0f : 1.0f);
  const float H = static_cast<float>(lv.height) * (Linear ? 256.0f : 1.0f);
  const __m128 Wv = _mm_set1_ps(W), Hv = _mm_set1_ps(H), c128 = _mm_set1_ps(128.0f), one = _mm_set1_ps(1.0f);
  const __m128 dyfy_q = _mm_set1_ps(r.q.dy * r.fy), dyfy_u = _mm_set1_ps(r.u.dy * r.fy), dyfy_v = _mm_set1_ps(r.v.dy * r.fy);
  const uint32_t* const texels = lv.texels;
  const intptr_t pitch = lv.pitch;
  const int w = lv.width, h = lv.height;
  const __m128i tor = _mm_set1_epi32(static_cast<int>(r.alpha_or));
  if (r.row_const) {
    const float fx = static_cast<float>(r.x) - p.ox;
    const float iw = 1.0f / r.q.At(fx, r.fy);
    const int row_t = Linear ? FloorToInt(r.v.At(fx, r.fy) * iw * H - 128.0f) : FloorToInt(r.v.At(fx, r.fy) * iw * H);
    const uint32_t* const r0 = texels + static_cast<intptr_t>(AV::At(Linear ? row_t >> 8 : row_t, h)) * pitch;
    const uint32_t* const r1 = texels + static_cast<intptr_t>(AV::At((row_t >> 8) + 1, h)) * pitch;
    const int fy = row_t & 255;
    if (Linear && r0 != r1 && fy != 0) RowSample<Linear, true, AU, Wide>(p, r, r0, r1, fy);
    else RowSample<Linear, false, AU, Wide>(p, r, r0, r1, fy);
    return;
  }
#if D3D_WIDE_RASTER
  if constexpr (Wide && Linear) {
    if (static_cast<int64_t>(h) * pitch < (int64_t{1} << 31)) {
      LinearRun8<AU, AV>(p, r);
      return;
    }
  }
#endif
  // The horizontal coordinate of 4 pixels from x on, as floor(u * W - 128) or floor(u * W).
  auto columns_at = [&](int x, __m128 dyfy) {
    const __m128 fx = Fx4(p, x);
    const __m128 u = _mm_mul_ps(At4(r.u, fx, dyfy), _mm_div_ps(one, At4(r.q, fx, dyfy_q)));
    return Linear ? FloorToInt4(_mm_sub_ps(_mm_mul_ps(u, Wv), c128)) : FloorToInt4(_mm_mul_ps(u, Wv));
  };
  for (int k = 0; k < r.n; k += 4) {
    if (((r.mask >> k) & 15) == 0) continue;
    const __m128 fx = Fx4(p, r.x + k);
    const __m128 iw = _mm_div_ps(one, At4(r.q, fx, dyfy_q));
    alignas(16) int32_t s[4], t[4];
    const __m128i s4 = columns_at(r.x + k, dyfy_u);
    const __m128 v = _mm_mul_ps(At4(r.v, fx, dyfy_v), iw);
    const __m128i t4 = Linear ? FloorToInt4(_mm_sub_ps(_mm_mul_ps(v, Hv), c128)) : FloorToInt4(_mm_mul_ps(v, Hv));
    _mm_store_si128(reinterpret_cast<__m128i*>(s), s4);
    _mm_store_si128(reinterpret_cast<__m128i*>(t), t4);
    __m128i out;
    if constexpr (Linear) {
      // Texels gathered into registers directly (through memory, four narrow stores would
      // stall the wide load that reads them back).
      __m128i ta[4], tb[4], tc[4], td[4];
      for (int i = 0; i < 4; ++i) {
        const int x0 = s[i] >> 8, y0 = t[i] >> 8;
        const int xa = AU::At(x0, w), xb = AU::At(x0 + 1, w);
        const uint32_t* r0 = texels + static_cast<intptr_t>(AV::At(y0, h)) * pitch;
        const uint32_t* r1 = texels + static_cast<intptr_t>(AV::At(y0 + 1, h)) * pitch;
        ta[i] = _mm_cvtsi32_si128(static_cast<int>(r0[xa]));
        tb[i] = _mm_cvtsi32_si128(static_cast<int>(r0[xb]));
        tc[i] = _mm_cvtsi32_si128(static_cast<int>(r1[xa]));
        td[i] = _mm_cvtsi32_si128(static_cast<int>(r1[xb]));
      }
      const __m128i b255 = _mm_set1_epi32(255);
      out = Bilerp4(Join4(ta), Join4(tb), Join4(tc), Join4(td), _mm_and_si128(s4, b255), _mm_and_si128(t4, b255));
    } else {
      __m128i tt[4];
      for (int i = 0; i < 4; ++i)
        tt[i] = _mm_cvtsi32_si128(static_cast<int>(texels[static_cast<intptr_t>(AV::At(t[i], h)) * pitch + AU::At(s[i], w)]));
      out = Join4(tt);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r.tex + k), _mm_or_si128(out, tor));
  }
}

enum class Addr { WrapPow2, WrapAny, Clamp };

template <bool Linear, typename AU, bool Wide = false>
EffectSteps::Step SampleStepForV(Addr v) {
  switch (v) {
    case Addr::WrapPow2: return &RunSample<Linear, AU, AddrWrapPow2, Wide>;
    case Addr::WrapAny: return &RunSample<Linear, AU, AddrWrapAny, Wide>;
    default: return &RunSample<Linear, AU, AddrClamp, Wide>;
  }
}
template <bool Linear, bool Wide = false>
EffectSteps::Step SampleStepFor(Addr u, Addr v) {
  switch (u) {
    case Addr::WrapPow2: return SampleStepForV<Linear, AddrWrapPow2, Wide>(v);
    case Addr::WrapAny: return SampleStepForV<Linear, AddrWrapAny, Wide>(v);
    default: return SampleStepForV<Linear, AddrClamp, Wide>(v);
  }
}

// ---- colour, blend and store -------------------------------------------------------------------
// Destination factors: what WriteOpaque, WriteAlphaBlend and WriteBlend compute for them.
enum class Mode { Opaque, Alpha, Add, Premultiplied };

// Div255 is round(x / 255) up to 65662 and at least 257 from 65663: so for the additive factors
// min(Div255(255 * (s + d)), 255) is the saturated sum s + d, and for the premultiplied ones
// min(Div255(255 * s + y), 255), y = d * (255 - a) <= 65025, is the saturated sum s + Div255(y).
constexpr bool Div255RoundsBelow65663() {
  for (uint32_t x = 0; x < 65663; ++x)
    if (Div255(x) != (2 * x + 255) / 510) return false;
  return Div255(65663) >= 257;
}
static_assert(Div255RoundsBelow65663());

// Diffuse of one pixel in 32-bit lanes (blue, green, red, alpha), as Interpolate and ToByte.
inline __m128i Diffuse1(__m128 ca0, __m128 cdx, __m128 cdyfy, float fx) {
  __m128 cv = _mm_add_ps(_mm_add_ps(ca0, _mm_mul_ps(cdx, _mm_set1_ps(fx))), cdyfy);
  cv = _mm_add_ps(_mm_min_ps(_mm_max_ps(cv, _mm_setzero_ps()), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
  return _mm_cvttps_epi32(cv);
}

// The diffuse of four pixels at fx channel by channel (planes a0, dx and dy * fy of red, green,
// blue, alpha), each as Diffuse1 computes it, then as blue, green, red, alpha words per pixel
// (pixels 0 and 1 in lo, 2 and 3 in hi).
inline void Diffuse4(const __m128 ca[4], const __m128 cx[4], const __m128 cy[4], __m128 fx, __m128i* lo, __m128i* hi) {
  auto channel = [&](int c) {
    __m128 v = _mm_add_ps(_mm_add_ps(ca[c], _mm_mul_ps(cx[c], fx)), cy[c]);
    v = _mm_add_ps(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f));
    return _mm_cvttps_epi32(v);
  };
  const __m128i bg = _mm_packs_epi32(channel(2), channel(1));  // b0..b3, g0..g3
  const __m128i ra = _mm_packs_epi32(channel(0), channel(3));  // r0..r3, a0..a3
  const __m128i x = _mm_unpacklo_epi16(bg, _mm_unpackhi_epi64(bg, bg));  // b0 g0 b1 g1 ...
  const __m128i y = _mm_unpacklo_epi16(ra, _mm_unpackhi_epi64(ra, ra));  // r0 a0 r1 a1 ...
  *lo = _mm_unpacklo_epi32(x, y);
  *hi = _mm_unpackhi_epi32(x, y);
}

// (x + (x >> 8)) >> 8, the rounding step of Div255, is (x * 257) >> 16 for every sum x of the
// blends (at most 255 * 255 + 128): one multiply for the high half instead of a shift, an add
// and a shift.
constexpr bool HighHalfRounds() {
  for (uint32_t x = 0; x <= 255 * 255 + 128; ++x)
    if (((x + (x >> 8)) >> 8) != ((x * 257) >> 16)) return false;
  return true;
}
static_assert(HighHalfRounds());

// round(a * b / 255) in 16-bit lanes.
inline __m128i Mul255(__m128i a, __m128i b) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Four pixels of a 32-bit target: colours (texel times diffuse, two pixels in each of lo and hi,
// 16-bit lanes) blended with the target at px.
// Pixels whose bit in keep (one per pixel) is clear keep their value.
template <ColorFormat CF, Mode M>
inline void Blend4(uint8_t* px, __m128i lo, __m128i hi, int keep) {
  const __m128i zero = _mm_setzero_si128(), v255 = _mm_set1_epi16(255);
  const __m128i opaque = CF == ColorFormat::X8R8G8B8 ? _mm_set1_epi32(static_cast<int>(0xFF000000u)) : zero;
  const __m128i c = _mm_packus_epi16(lo, hi);
  __m128i out;
  if constexpr (M == Mode::Opaque) {
    out = c;
  } else {
    const __m128i dst = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px)), opaque);
    if constexpr (M == Mode::Add) {
      out = _mm_adds_epu8(c, dst);
    } else {
      const __m128i dlo = _mm_unpacklo_epi8(dst, zero), dhi = _mm_unpackhi_epi8(dst, zero);
      const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
      const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
      const __m128i ialo = _mm_sub_epi16(v255, alo), iahi = _mm_sub_epi16(v255, ahi);
      if constexpr (M == Mode::Premultiplied) {
        out = _mm_adds_epu8(c, _mm_packus_epi16(Mul255(dlo, ialo), Mul255(dhi, iahi)));
      } else {
        // round((c * a + d * (255 - a)) / 255), the sum at most 65025.
        auto mix = [](__m128i s, __m128i a, __m128i d, __m128i ia) {
          const __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)), _mm_set1_epi16(128));
          return _mm_mulhi_epu16(x, _mm_set1_epi16(257));
        };
        out = _mm_packus_epi16(mix(lo, alo, dlo, ialo), mix(hi, ahi, dhi, iahi));
      }
    }
  }
  out = _mm_or_si128(out, opaque);
  if (keep != 15) {
    const __m128i sel = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(keep), _mm_setr_epi32(1, 2, 4, 8)), zero);
    out = _mm_or_si128(_mm_andnot_si128(sel, out), _mm_and_si128(sel, _mm_loadu_si128(reinterpret_cast<const __m128i*>(px))));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px), out);
}

template <ColorFormat CF, Mode M, bool Modulate>
void RunWrite(Pipeline& p, EffectRun& r) {
  using CIO = ColorIO<CF>;
  const __m128i zero = _mm_setzero_si128(), v255 = _mm_set1_epi16(255);
  const __m128i half32 = _mm_set1_epi32(128);
  // Diffuse lanes in memory order of a pixel: blue, green, red, alpha.
  const __m128 ca0 = _mm_setr_ps(p.col[2].a0, p.col[1].a0, p.col[0].a0, p.col[3].a0);
  const __m128 cdx = _mm_setr_ps(p.col[2].dx, p.col[1].dx, p.col[0].dx, p.col[3].dx);
  const __m128 cdyfy = _mm_setr_ps(p.col[2].dy * r.fy, p.col[1].dy * r.fy, p.col[0].dy * r.fy, p.col[3].dy * r.fy);
  const __m128i d0 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r.d0)), zero);
  const __m128i d00 = _mm_unpacklo_epi64(d0, d0);
  uint8_t* crow = p.cbits + static_cast<intptr_t>(r.y) * p.cpitch;
  // Black samples (times any diffuse, black again) blended over the target leave it as it is,
  // but for the opaque byte of X8R8G8B8 targets.
  constexpr bool kBlackKeeps = M != Mode::Opaque && CIO::kBytes == 4;
  auto keep_black = [&](uint8_t* px, int keep) {
    if constexpr (CF == ColorFormat::X8R8G8B8) {
      const __m128i sel = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(keep), _mm_setr_epi32(1, 2, 4, 8)), zero);
      const __m128i set = _mm_andnot_si128(sel, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px)), set));
    }
  };
  int i = 0;
  if constexpr (kBlackKeeps) {
    if (r.zero) {
      if constexpr (CF == ColorFormat::X8R8G8B8) {
        for (; i + 4 <= r.n; i += 4)
          if (const int keep = static_cast<int>((r.mask >> i) & 15)) keep_black(crow + (r.x + i) * 4, keep);
        for (; i < r.n; ++i)
          if ((r.mask >> i) & 1) crow[(r.x + i) * 4 + 3] = 0xFF;
      }
      return;
    }
  }
  if constexpr (CIO::kBytes == 4) {
    // Four pixels at a time: those that do not take part are written back unchanged.
    const uint64_t mask = r.mask;
    const int n = r.n, x0 = r.x;
    const uint32_t* const tex = r.samples;
    uint8_t* const px0 = crow + x0 * 4;
    // (The planes are copied: the stores below may alias anything.)
    __m128 ca[4], cx[4], cy[4];
    for (int c = 0; c < 4; ++c) {
      ca[c] = _mm_set1_ps(p.col[c].a0);
      cx[c] = _mm_set1_ps(p.col[c].dx);
      cy[c] = _mm_set1_ps(p.col[c].dy * r.fy);
    }
    const __m128 ox = _mm_set1_ps(p.ox);
    auto diffuse4 = [&](int at, __m128i* lo, __m128i* hi) { Diffuse4(ca, cx, cy, Fx4(ox, at), lo, hi); };
    // The last pixels of the run too, as a group of four whose pixels past the run keep their
    // bytes, where four pixels fit inside the clip rectangle (the sample step gave texels to
    // the whole group).
    const int groups_end = x0 + ((n + 3) & ~3) <= p.st.clip_x1 ? n : n & ~3;
    auto groups = [&](auto flat) {
      constexpr bool kFlat = decltype(flat)::value;
      for (; i < groups_end; i += 4) {
        const int keep = static_cast<int>((mask >> i) & 15);
        if (keep == 0) continue;
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tex + i));
        if constexpr (kBlackKeeps) {
          if (AllZero(t)) {
            keep_black(px0 + i * 4, keep);
            continue;
          }
        }
        __m128i lo = _mm_unpacklo_epi8(t, zero), hi = _mm_unpackhi_epi8(t, zero);
        if constexpr (Modulate) {
          __m128i dlo = d00, dhi = d00;
          if constexpr (!kFlat) diffuse4(x0 + i, &dlo, &dhi);
          lo = Mul255(lo, dlo);
          hi = Mul255(hi, dhi);
        }
        Blend4<CF, M>(px0 + i * 4, lo, hi, keep);
      }
    };
    if (!Modulate || r.const_diffuse) groups(std::true_type{});
    else groups(std::false_type{});
  }
  for (; i < r.n; ++i) {
    if (!((r.mask >> i) & 1)) continue;
    const int x = r.x + i;
    __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r.samples[i])), zero);
    if constexpr (Modulate) {
      const __m128i d = r.const_diffuse ? d0 : _mm_packs_epi32(Diffuse1(ca0, cdx, cdyfy, static_cast<float>(x) - p.ox), zero);
      c = Mul255(c, d);
    }
    uint8_t* px = crow + x * CIO::kBytes;
    if constexpr (M == Mode::Opaque) {
      CIO::Store(px, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c))));
    } else {
      const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(CIO::Load(px))), zero);
      const __m128i a = _mm_shufflelo_epi16(c, 0xFF);
      const __m128i fs = M == Mode::Alpha ? a : v255;
      const __m128i fd = M == Mode::Add ? v255 : _mm_sub_epi16(v255, a);
      // Source and target of each channel side by side, weighted by one multiply-add into 32
      // bits: round((s * fs + d * fd) / 255), at most 255.
      __m128i x32 = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(c, dst), _mm_unpacklo_epi16(fs, fd)), half32);
      x32 = _mm_srli_epi32(_mm_add_epi32(x32, _mm_srli_epi32(x32, 8)), 8);
      const __m128i r16 = _mm_packs_epi32(x32, zero);
      CIO::Store(px, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(r16, r16))));
    }
  }
}

#if D3D_WIDE_RASTER
// Eight pixels of 32-bit targets at a time, as Blend4 and RunWrite compute four: colours and
// target pixels in 16-bit lanes hold pixels 0, 1, 4, 5 in lo and 2, 3, 6, 7 in hi (the order of
// unpacking eight pixels within the halves of a register, which packing restores).
D3D_WIDE inline __m256i Mul255x8(__m256i a, __m256i b) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// All ones in the lanes of the pixels whose bit in keep (one per pixel) is clear.
D3D_WIDE inline __m256i ClearLanes8(int keep) {
  return _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_set1_epi32(keep), _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128)),
                            _mm256_setzero_si256());
}

// The colours are c, packed, and lo and hi, their words (which only the blend by alpha reads).
// Tail: the eight pixels reach past the run, and only those whose bit in keep is set are read
// and written.
template <ColorFormat CF, Mode M, bool Tail>
D3D_WIDE inline void Blend8(uint8_t* px, __m256i c, __m256i lo, __m256i hi, int keep) {
  const __m256i zero = _mm256_setzero_si256(), v255 = _mm256_set1_epi16(255);
  const __m256i opaque = CF == ColorFormat::X8R8G8B8 ? _mm256_set1_epi32(static_cast<int>(0xFF000000u)) : zero;
  __m256i out;
  if constexpr (M == Mode::Opaque) {
    out = c;
  } else {
    // (The target's alpha bytes only reach the alpha bytes of the result, which X8R8G8B8 sets.)
    const __m256i dst = Tail ? _mm256_maskload_epi32(reinterpret_cast<const int*>(px), ~ClearLanes8(keep))
                             : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px));
    if constexpr (M == Mode::Add) {
      out = _mm256_adds_epu8(c, dst);
    } else {
      const __m256i dlo = _mm256_unpacklo_epi8(dst, zero), dhi = _mm256_unpackhi_epi8(dst, zero);
      if constexpr (M == Mode::Premultiplied) {
        // 255 - alpha of each pixel in its four words, from the inverted bytes of c (pixels 0, 1,
        // 2, 3 in each half: those of lo first, then those of hi).
        const __m256i inv = _mm256_xor_si256(c, _mm256_set1_epi8(-1));
        const __m256i ialo = _mm256_shuffle_epi8(inv, _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,  //
                                                                       3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1));
        const __m256i iahi = _mm256_shuffle_epi8(inv, _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,  //
                                                                       11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1));
        out = _mm256_adds_epu8(c, _mm256_packus_epi16(Mul255x8(dlo, ialo), Mul255x8(dhi, iahi)));
      } else {
        // Each pixel's alpha word in its four.
        const __m256i alpha = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                               6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
        const __m256i alo = _mm256_shuffle_epi8(lo, alpha), ahi = _mm256_shuffle_epi8(hi, alpha);
        const __m256i ialo = _mm256_sub_epi16(v255, alo), iahi = _mm256_sub_epi16(v255, ahi);
        const __m256i half = _mm256_set1_epi16(128);
        const __m256i xlo = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, alo), _mm256_mullo_epi16(dlo, ialo)), half);
        const __m256i xhi = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, ahi), _mm256_mullo_epi16(dhi, iahi)), half);
        out = _mm256_packus_epi16(_mm256_mulhi_epu16(xlo, _mm256_set1_epi16(257)), _mm256_mulhi_epu16(xhi, _mm256_set1_epi16(257)));
      }
    }
  }
  out = _mm256_or_si256(out, opaque);
  if constexpr (Tail) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(px), ~ClearLanes8(keep), out);
    return;
  }
  if (keep != 255) {
    const __m256i sel = ClearLanes8(keep);
    out = _mm256_or_si256(_mm256_andnot_si256(sel, out), _mm256_and_si256(sel, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px))));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), out);
}

// The diffuse's terms of one row, a0 + dx * fx, as Plane::At adds them, eight floats for each
// column x from the clip rectangle's left side: those of x in the low half and of x + 4 in the high
// half, blue, green, red, alpha each (so that the four entries of a group of eight pixels convert
// and pack into the order of lo and hi). The table comes to cover [x0, x1), filled on first need:
// the terms are the same on every row.

[[gnu::noinline]] D3D_WIDE void DiffuseColumns(const Pipeline& p, EffectRun& r, int x0, int x1) {
  const int base = p.st.clip_x0;
  if (!r.dif_cols) {
    static thread_local DiffuseTable* table __attribute__((tls_model("initial-exec"))) = nullptr;
    if (!table) {
      thread_local DiffuseTable owned;
      table = &owned;
    }
    const float key[9] = {p.col[0].a0, p.col[1].a0, p.col[2].a0, p.col[3].a0, p.col[0].dx,
                          p.col[1].dx, p.col[2].dx, p.col[3].dx, p.ox};
    const size_t size = 8 * static_cast<size_t>(p.st.clip_x1 - base + 8);
    // (Bit for bit the same terms give the same entries.)
    if (std::memcmp(key, table->key, sizeof key) != 0 || table->base != base || table->t.size() < size ||
        table->x0 == table->x1) {
      if (table->t.size() < size) table->t.resize(size);
      std::memcpy(table->key, key, sizeof key);
      table->base = base;
      table->x0 = table->x1 = base + ((x0 - base) & ~63);
    }
    r.dif_cols = table;
    r.dif_at = table->t.data() - 8 * static_cast<intptr_t>(base);
    for (int k = 0; k < 8; k += 4)
      r.dif_dy[k] = p.col[2].dy, r.dif_dy[k + 1] = p.col[1].dy, r.dif_dy[k + 2] = p.col[0].dy, r.dif_dy[k + 3] = p.col[3].dy;
  }
  DiffuseTable& tb = *r.dif_cols;
  float* const t = tb.t.data();
  const __m256 ca = _mm256_setr_ps(p.col[2].a0, p.col[1].a0, p.col[0].a0, p.col[3].a0, p.col[2].a0, p.col[1].a0, p.col[0].a0, p.col[3].a0);
  const __m256 cx = _mm256_setr_ps(p.col[2].dx, p.col[1].dx, p.col[0].dx, p.col[3].dx, p.col[2].dx, p.col[1].dx, p.col[0].dx, p.col[3].dx);
  const __m256 ox = _mm256_set1_ps(p.ox);
  auto fill = [&](int a, int b) D3D_WIDE {
    // Columns x in the low lanes, x + 4 in the high ones, converted as float(x) - ox.
    __m256i xs = _mm256_add_epi32(_mm256_set1_epi32(a), _mm256_setr_epi32(0, 0, 0, 0, 4, 4, 4, 4));
    for (int x = a; x < b; ++x, xs = _mm256_add_epi32(xs, _mm256_set1_epi32(1))) {
      const __m256 fx = _mm256_sub_ps(_mm256_cvtepi32_ps(xs), ox);
      _mm256_storeu_ps(t + 8 * static_cast<size_t>(x - base), _mm256_add_ps(ca, _mm256_mul_ps(cx, fx)));
    }
  };
  // (In blocks of 64 columns, so that the edges' steps from row to row seldom come here.)
  const int lo = base + ((x0 - base) & ~63);
  const int hi = std::min(base + static_cast<int>(tb.t.size() / 8), base + ((x1 - base + 63) & ~63));
  if (lo < tb.x0) fill(lo, tb.x0), tb.x0 = lo;
  if (hi > tb.x1) fill(tb.x1, hi), tb.x1 = hi;
  r.dif_x0 = tb.x0, r.dif_x1 = tb.x1;
}

// The groups of eight of the run, the last of them reaching past it when it ends within one.
template <ColorFormat CF, Mode M, bool Modulate, bool Flat>
D3D_WIDE void WriteGroups8(Pipeline& p, EffectRun& r) {
  const __m256i zero = _mm256_setzero_si256();
  const uint64_t mask = r.mask;
  const int n = r.n, x0 = r.x;
  const uint32_t* const tex = r.samples;
  uint8_t* const px0 = p.cbits + static_cast<intptr_t>(r.y) * p.cpitch + x0 * 4;
  const __m256i d = _mm256_broadcastq_epi64(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r.d0)), _mm_setzero_si128()));
  // Where the diffuse varies: the terms of its columns (from the table, indexed by column) and the
  // row's, dy * fy, in the order of the table's channels.
  const float* cols = nullptr;
  __m256 cy = _mm256_setzero_ps();
  if constexpr (Modulate && !Flat) {
    if (const int x1 = x0 + ((n + 7) & ~7) - 4; x0 < r.dif_x0 || x1 > r.dif_x1) DiffuseColumns(p, r, x0, x1);
    cols = r.dif_at + 8 * static_cast<intptr_t>(x0);  // from the run's first column
    cy = _mm256_mul_ps(_mm256_loadu_ps(r.dif_dy), _mm256_set1_ps(r.fy));
  }
  auto group = [&](int i, int keep, auto tail) D3D_WIDE {
    constexpr bool kTail = decltype(tail)::value;
    uint8_t* const px = px0 + i * 4;
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tex + i));
    if constexpr (M != Mode::Opaque) {
      if (_mm256_testz_si256(t, t)) {  // black samples keep the target (but its opaque byte)
        if constexpr (CF == ColorFormat::X8R8G8B8) {
          const __m256i set = _mm256_andnot_si256(ClearLanes8(keep), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
          if constexpr (kTail)
            _mm256_maskstore_epi32(reinterpret_cast<int*>(px), ~ClearLanes8(keep),
                                   _mm256_or_si256(_mm256_maskload_epi32(reinterpret_cast<const int*>(px), ~ClearLanes8(keep)), set));
          else
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(px)), set));
        }
        return;
      }
    }
    __m256i lo = _mm256_unpacklo_epi8(t, zero), hi = _mm256_unpackhi_epi8(t, zero);
    if constexpr (Modulate) {
      __m256i dlo = d, dhi = d;
      if constexpr (!Flat) {
        // Each channel as ToByte: (a0 + dx * fx) + dy * fy, clamped to 0..255, rounded. The
        // upper clamp comes first (keeping a NaN), so that a NaN or a value below 0 converts to a
        // negative word or to 0, which the unsigned pack clamps to 0, as the lower clamp gives.
        const float* const e = cols + 8 * static_cast<uint32_t>(i);
        __m256i q[4];
        for (int k = 0; k < 4; ++k) {
          const __m256 v = _mm256_min_ps(_mm256_set1_ps(255.0f), _mm256_add_ps(_mm256_loadu_ps(e + 8 * k), cy));
          q[k] = _mm256_cvttps_epi32(_mm256_add_ps(v, _mm256_set1_ps(0.5f)));
        }
        dlo = _mm256_packus_epi32(q[0], q[1]);
        dhi = _mm256_packus_epi32(q[2], q[3]);
      }
      lo = Mul255x8(lo, dlo);
      hi = Mul255x8(hi, dhi);
    }
    Blend8<CF, M, kTail>(px, Modulate ? _mm256_packus_epi16(lo, hi) : t, lo, hi, keep);
  };
  int i = 0;
  if (mask == RunBits(n)) {
    // Every pixel of the run (a depth test that passed them all, or none).
    for (; i + 8 <= n; i += 8) group(i, 255, std::false_type{});
  } else {
    for (; i + 8 <= n; i += 8)
      if (const int keep = static_cast<int>((mask >> i) & 255)) group(i, keep, std::false_type{});
  }
  // (The mask holds no pixel past the run.)
  if (i < n)
    if (const int keep = static_cast<int>((mask >> i) & 255)) group(i, keep, std::true_type{});
}

// A run of black samples blended over an X8R8G8B8 target (the dark parts of a light map): its
// pixels keep their colour and take their opaque byte, as RunWrite gives them, eight at a time.
D3D_WIDE void OpaqueBytes8(Pipeline& p, const EffectRun& r) {
  uint8_t* const px0 = p.cbits + static_cast<intptr_t>(r.y) * p.cpitch + r.x * 4;
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const uint64_t mask = r.mask;
  const int n = r.n;
  int i = 0;
  if (mask == RunBits(n)) {
    for (; i + 8 <= n; i += 8) {
      __m256i* const px = reinterpret_cast<__m256i*>(px0 + i * 4);
      _mm256_storeu_si256(px, _mm256_or_si256(_mm256_loadu_si256(px), opaque));
    }
  } else {
    for (; i + 8 <= n; i += 8) {
      const int keep = static_cast<int>((mask >> i) & 255);
      if (keep == 0) continue;
      __m256i* const px = reinterpret_cast<__m256i*>(px0 + i * 4);
      const __m256i set = keep == 255 ? opaque : _mm256_andnot_si256(ClearLanes8(keep), opaque);
      _mm256_storeu_si256(px, _mm256_or_si256(_mm256_loadu_si256(px), set));
    }
  }
  if (i < n) {
    if (const int keep = static_cast<int>((mask >> i) & ((1u << (n - i)) - 1))) {
      int* const px = reinterpret_cast<int*>(px0 + i * 4);
      const __m256i in = ~ClearLanes8(keep);
      _mm256_maskstore_epi32(px, in, _mm256_or_si256(_mm256_maskload_epi32(px, in), opaque));
    }
  }
}

// RunWrite for 32-bit targets, eight pixels at a time.
template <ColorFormat CF, Mode M, bool Modulate>
void RunWriteWide(Pipeline& p, EffectRun& r) {
  static_assert(ColorIO<CF>::kBytes == 4);
  if (M != Mode::Opaque && r.zero) {
    if constexpr (CF == ColorFormat::X8R8G8B8) OpaqueBytes8(p, r);
    return;
  }
  // A diffuse of 255 in every channel leaves the samples as they are: round(t * 255 / 255) is t.
  if (!Modulate || (r.const_diffuse && r.d0 == 0xFFFFFFFFu)) WriteGroups8<CF, M, false, true>(p, r);
  else if (r.const_diffuse) WriteGroups8<CF, M, Modulate, true>(p, r);
  else WriteGroups8<CF, M, Modulate, false>(p, r);
}
#endif

// pick(mode) of m, the mode as a constant of its type.
template <typename Pick>
auto ByMode(Mode m, Pick pick) {
  switch (m) {
    case Mode::Opaque: return pick(std::integral_constant<Mode, Mode::Opaque>{});
    case Mode::Alpha: return pick(std::integral_constant<Mode, Mode::Alpha>{});
    case Mode::Add: return pick(std::integral_constant<Mode, Mode::Add>{});
    default: return pick(std::integral_constant<Mode, Mode::Premultiplied>{});
  }
}

template <ColorFormat CF, bool Modulate>
EffectSteps::Step WriteStepForMode(Mode m, bool wide) {
#if D3D_WIDE_RASTER
  if constexpr (ColorIO<CF>::kBytes == 4) {
    if (wide) return ByMode(m, [](auto mode) -> EffectSteps::Step { return &RunWriteWide<CF, decltype(mode)::value, Modulate>; });
  }
#endif
  return ByMode(m, [](auto mode) -> EffectSteps::Step { return &RunWrite<CF, decltype(mode)::value, Modulate>; });
}
template <ColorFormat CF>
EffectSteps::Step WriteStepFor(Mode m, bool modulate, bool wide) {
  return modulate ? WriteStepForMode<CF, true>(m, wide) : WriteStepForMode<CF, false>(m, wide);
}

// ---- short runs --------------------------------------------------------------------------------
// Each step of a run of at most four pixels computed as the steps above compute it: the depth
// test as RunDepth's groups, the samples as ShortRun4, and the colour, blend and store as
// RunWrite's groups of four (runs that end within four pixels of the clip rectangle's right side
// go to the draw's write step). Each comes in two builds, the second encoded for the processors
// of the eight-pixel loops (the same operations, with fewer instructions).
template <DepthFormat DF, int ZF, bool ZW>
[[gnu::always_inline]] inline int ShortDepthOf(Pipeline& p, const EffectRun& r) {
  uint8_t* const zp = p.zbits + static_cast<intptr_t>(r.y) * p.zpitch + r.x * DepthIO<DF>::kBytes;
  return DepthTest4<DF, ZF, ZW>(zp, r.n, r.x + 4 <= p.st.clip_x1, At4(r.z, Fx4(p, r.x), _mm_set1_ps(r.z.dy * r.fy)));
}

template <ColorFormat CF, Mode M, bool Modulate>
[[gnu::always_inline]] inline void ShortWriteOf(Pipeline& p, EffectRun& r, __m128i t, int mask) {
  if (r.x + 4 > p.st.clip_x1) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(r.tex), t);
    r.mask = static_cast<uint64_t>(mask);
    r.zero = false;
    r.samples = r.tex;
    p.effect.write(p, r);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = _mm_unpacklo_epi8(t, zero), hi = _mm_unpackhi_epi8(t, zero);
  if constexpr (Modulate) {
    __m128i dlo, dhi;
    if (r.const_diffuse) {
      dlo = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r.d0)), zero);
      dlo = dhi = _mm_unpacklo_epi64(dlo, dlo);
    } else {
      __m128 ca[4], cx[4], cy[4];
      for (int c = 0; c < 4; ++c) {
        ca[c] = _mm_set1_ps(p.col[c].a0);
        cx[c] = _mm_set1_ps(p.col[c].dx);
        cy[c] = _mm_set1_ps(p.col[c].dy * r.fy);
      }
      Diffuse4(ca, cx, cy, Fx4(p, r.x), &dlo, &dhi);
    }
    lo = Mul255(lo, dlo);
    hi = Mul255(hi, dhi);
  }
  Blend4<CF, M>(p.cbits + static_cast<intptr_t>(r.y) * p.cpitch + r.x * 4, lo, hi, mask);
}

template <DepthFormat DF, int ZF, bool ZW>
int ShortDepth(Pipeline& p, const EffectRun& r) { return ShortDepthOf<DF, ZF, ZW>(p, r); }
template <typename AU, typename AV>
__m128i ShortSample(const Pipeline& p, const EffectRun& r) { return ShortTexels4<AU, AV>(p, r, FourTexels{}); }
template <ColorFormat CF, Mode M, bool Modulate>
void ShortWrite(Pipeline& p, EffectRun& r, __m128i t, int mask) { ShortWriteOf<CF, M, Modulate>(p, r, t, mask); }
#if D3D_WIDE_RASTER
template <DepthFormat DF, int ZF, bool ZW>
D3D_WIDE int ShortDepthWide(Pipeline& p, const EffectRun& r) { return ShortDepthOf<DF, ZF, ZW>(p, r); }
template <typename AU, typename AV>
D3D_WIDE __m128i ShortSampleWide(const Pipeline& p, const EffectRun& r) { return ShortTexels4<AU, AV>(p, r, FourTexels8{}); }
template <ColorFormat CF, Mode M, bool Modulate>
D3D_WIDE void ShortWriteWide(Pipeline& p, EffectRun& r, __m128i t, int mask) { ShortWriteOf<CF, M, Modulate>(p, r, t, mask); }
#endif

// The short steps of the draw (a depth test of 24-bit depths or none, a linear filter, a 32-bit
// target), set in e beside its other steps.
template <DepthFormat DF, int ZF, bool ZW>
auto ShortDepthFor(bool wide) {
#if D3D_WIDE_RASTER
  if (wide) return &ShortDepthWide<DF, ZF, ZW>;
#endif
  (void)wide;
  return &ShortDepth<DF, ZF, ZW>;
}
template <typename AU, typename AV>
auto ShortSampleFor(bool wide) {
#if D3D_WIDE_RASTER
  if (wide) return &ShortSampleWide<AU, AV>;
#endif
  (void)wide;
  return &ShortSample<AU, AV>;
}
template <typename AU>
auto ShortSampleForV(Addr v, bool wide) {
  switch (v) {
    case Addr::WrapPow2: return ShortSampleFor<AU, AddrWrapPow2>(wide);
    case Addr::WrapAny: return ShortSampleFor<AU, AddrWrapAny>(wide);
    default: return ShortSampleFor<AU, AddrClamp>(wide);
  }
}
template <ColorFormat CF, bool Modulate>
auto ShortWriteFor(Mode m, bool wide) {
#if D3D_WIDE_RASTER
  if (wide) return ByMode(m, [](auto mode) { return &ShortWriteWide<CF, decltype(mode)::value, Modulate>; });
#endif
  return ByMode(m, [](auto mode) { return &ShortWrite<CF, decltype(mode)::value, Modulate>; });
}
template <DepthFormat DF>
auto ShortDepthForFunc(int func, bool write, bool wide) -> int (*)(Pipeline&, const EffectRun&) {
  switch (func) {
    case kLessEqual: return write ? ShortDepthFor<DF, kLessEqual, true>(wide) : ShortDepthFor<DF, kLessEqual, false>(wide);
    case kLess: return write ? ShortDepthFor<DF, kLess, true>(wide) : ShortDepthFor<DF, kLess, false>(wide);
    case kAlways: return write ? ShortDepthFor<DF, kAlways, true>(wide) : ShortDepthFor<DF, kAlways, false>(wide);
    default: return nullptr;
  }
}
void SetShortSteps(EffectSteps& e, const RasterState& st, DepthFormat df, bool depth, Addr au, Addr av, ColorFormat cf,
                   Mode m, bool modulate, bool wide) {
  if (depth) {
    const int func = std::clamp<int>(st.z_func, kNever, kAlways);
    if (df == DepthFormat::Z24S8) e.short_depth = ShortDepthForFunc<DepthFormat::Z24S8>(func, st.z_write, wide);
    else if (df == DepthFormat::S8Z24) e.short_depth = ShortDepthForFunc<DepthFormat::S8Z24>(func, st.z_write, wide);
    if (!e.short_depth) return;
  }
  if (cf == ColorFormat::X8R8G8B8)
    e.short_write = modulate ? ShortWriteFor<ColorFormat::X8R8G8B8, true>(m, wide) : ShortWriteFor<ColorFormat::X8R8G8B8, false>(m, wide);
  else if (cf == ColorFormat::A8R8G8B8)
    e.short_write = modulate ? ShortWriteFor<ColorFormat::A8R8G8B8, true>(m, wide) : ShortWriteFor<ColorFormat::A8R8G8B8, false>(m, wide);
  else
    return;
  switch (au) {
    case Addr::WrapPow2: e.short_sample = ShortSampleForV<AddrWrapPow2>(av, wide); break;
    case Addr::WrapAny: e.short_sample = ShortSampleForV<AddrWrapAny>(av, wide); break;
    default: e.short_sample = ShortSampleForV<AddrClamp>(av, wide); break;
  }
}

// ---- the span ----------------------------------------------------------------------------------
// The key of a span's samples in the cache; false where they may not be kept: a level whose
// generation is not followed, or that is locked, or texels inside the target being drawn.
bool SampleKeyOf(const Pipeline& p, const EffectRun& r, EffectSteps::Step sample, int y0, int y1, SampleKey* k) {
  const TexLevel& lv = *r.level;
  if (!lv.generation) return false;
  const uint64_t generation = lv.generation->load(std::memory_order_relaxed);
  if (generation == 0) return false;
  const uintptr_t t0 = reinterpret_cast<uintptr_t>(lv.texels), t1 = t0 + static_cast<uintptr_t>(lv.height) * lv.pitch * 4;
  const uintptr_t c0 = reinterpret_cast<uintptr_t>(p.cbits), c1 = c0 + static_cast<uintptr_t>(p.st.clip_y1) * p.cpitch;
  if (t0 < c1 && c0 < t1) return false;
  std::memset(k, 0, sizeof *k);
  k->sampler = reinterpret_cast<uintptr_t>(sample);
  k->texels = lv.texels;
  k->generation = generation;
  k->pitch = lv.pitch, k->width = lv.width, k->height = lv.height;
  k->alpha_or = r.alpha_or;
  const Plane* planes[3] = {&r.q, &r.u, &r.v};
  float* to[3] = {k->q, k->u, k->v};
  for (int i = 0; i < 3; ++i) to[i][0] = planes[i]->a0, to[i][1] = planes[i]->dx, to[i][2] = planes[i]->dy;
  k->ox = p.ox, k->oy = p.oy;
  k->y0 = y0, k->y1 = y1;
  return true;
}

// The words of r.tex that a run's samples fill: its groups of eight.
inline int RunWords(int n) { return std::min(kRun, (n + 7) & ~7); }
// The samples of a run replayed as all 0.
alignas(32) constexpr uint32_t kZeroSamples[kRun] = {};

void EffectSpan(Pipeline& p, Edge& lng, Edge& sh, bool mid_left, int y_begin, int y_end) {
  const RasterState::Stage& sg = p.st.stage[0];
  const TexView& tv = *sg.texture;
  EffectRun r;
  r.samples = r.tex;
  r.z = p.z;
  r.q = p.q;
  r.u = p.tu[0];
  r.v = p.tv[0];
  if (p.effect.modulate) {  // (the diffuse is read by modulating write steps alone)
    for (int k = 0; k < 4; ++k) r.const_diffuse = r.const_diffuse && p.col[k].dx == 0.0f && p.col[k].dy == 0.0f;
    r.d0 = Pack(ToByte(p.col[3].a0), ToByte(p.col[0].a0), ToByte(p.col[1].a0), ToByte(p.col[2].a0));
  }
  r.level = &tv.level[std::clamp(sg.max_mip_level, 0, tv.levels - 1)];
  r.alpha_or = tv.alpha_or;
  const bool q_const = r.q.dx == 0.0f && r.q.dy == 0.0f && std::isnormal(r.q.a0);
  r.row_const = q_const && r.v.dx == 0.0f;
  r.row_iw = 1.0f / r.q.a0;
  r.aligned = r.row_const && r.u.dy == 0.0f;
  const EffectSteps steps = p.effect;
  const bool short_runs = r.row_const && steps.short_sample;
  const int cx0 = p.st.clip_x0, cx1 = p.st.clip_x1;
  // Samples kept from an earlier frame (replayed), or to be kept (recorded: every pixel of each
  // run is sampled, whatever the depth test leaves).
  SampleCache* const cache = p.reuse ? p.samples : nullptr;
  using Use = SampleCache::Use;
  Use use = Use::kNone;
  bool keyed = false;
  if (cache && y_end - y_begin >= SampleCache::kMinRows) {
    SampleKey key;
    if ((keyed = SampleKeyOf(p, r, steps.sample, y_begin, y_end, &key))) use = cache->Open(key);
  }
  // The rows, with the cache's replays and records where the span is keyed (its own loop, so
  // that the runs of small primitives go without them).
  auto rows = [&](auto cached) {
    constexpr bool kCached = decltype(cached)::value;
    int64_t pixels = 0;
    for (int y = y_begin; y < y_end; ++y, lng.Step(), sh.Step()) {
      const int x0 = static_cast<int>(std::max<int64_t>(mid_left ? sh.q : lng.q, cx0));
      const int x1 = static_cast<int>(std::min<int64_t>(mid_left ? lng.q : sh.q, cx1));
      if constexpr (kCached) {
        if (use == Use::kReplay) {
          if (!cache->ReplayRow(x0, x1)) use = Use::kNone;
        } else if (use == Use::kRecord) {
          cache->RecordRow(x0, x1);
        }
      }
      r.y = y;
      r.fy = static_cast<float>(y) - p.oy;
      for (int x = x0; x < x1; x += kRun) {
        r.x = x;
        r.n = std::min(kRun, x1 - x);
        const uint64_t all = RunBits(r.n);
        if constexpr (kCached) {
          r.mask = all;
          pixels += r.n;
          if (use == Use::kReplay) {
            if (steps.depth) steps.depth(p, r);
            const uint32_t* const kept = cache->ReplayRun(RunWords(r.n));
            if (r.mask == 0) continue;
            r.zero = kept == nullptr;
            r.samples = kept ? kept : kZeroSamples;
            steps.write(p, r);
            continue;
          }
          if (use == Use::kRecord) {
            if (steps.depth) steps.depth(p, r);
            const uint64_t drawn = r.mask;
            r.mask = all;
            r.zero = false;
            steps.sample(p, r);
            if (!cache->RecordRun(RunWords(r.n), r.tex, r.zero)) use = Use::kNone;
            r.mask = drawn;
            r.samples = r.tex;
            if (drawn) steps.write(p, r);
            continue;
          }
        }
        if (short_runs && r.n <= 4) {
          int mask = (1 << r.n) - 1;
          if (steps.short_depth) {
            mask = steps.short_depth(p, r);
            if (mask == 0) continue;
          }
          steps.short_write(p, r, steps.short_sample(p, r), mask);
          continue;
        }
        r.mask = all;
        if (steps.depth) {
          steps.depth(p, r);
          if (r.mask == 0) continue;
        }
        r.zero = false;
        r.samples = r.tex;
        steps.sample(p, r);
        steps.write(p, r);
      }
    }
    if constexpr (kCached) cache->Close(pixels);
  };
  if (keyed) rows(std::true_type{});
  else rows(std::false_type{});
}

}  // namespace

Pipeline::SpanFn EffectSpanFor(Pipeline& p, const Target& target) {
  static_assert(kRun <= 64, "a run's pixels are bits of one mask");
  const RasterState& st = p.st;
  const RasterState::Stage& s0 = st.stage[0];
  p.effect = EffectSteps{};
  if (st.stage_count != 1 || !p.sfn[0].samples) return nullptr;
  // Texture times diffuse (the current colour of the first stage is the diffuse), or the texture
  // alone, for colour and alpha alike.
  auto diffuse = [](uint8_t a) { return a == 0 || a == 1; };
  auto tex_diffuse = [&](uint8_t a, uint8_t b) { return (a == 2 && diffuse(b)) || (diffuse(a) && b == 2); };
  bool modulate;
  if (s0.color_op == Op::Modulate && s0.alpha_op == Op::Modulate && tex_diffuse(s0.color_arg1, s0.color_arg2) &&
      tex_diffuse(s0.alpha_arg1, s0.alpha_arg2))
    modulate = true;
  else if (s0.color_op == Op::SelectArg1 && s0.alpha_op == Op::SelectArg1 && s0.color_arg1 == 2 && s0.alpha_arg1 == 2)
    modulate = false;
  else
    return nullptr;
  // One filter and one level whatever the level of detail.
  const TexView& tv = *s0.texture;
  if (s0.projected || s0.min != s0.mag || (s0.mip != MipFilter::None && tv.levels > 1)) return nullptr;
  if (st.alpha_test || st.stencil_enable || st.fog_enable || p.need_specular) return nullptr;

  Mode mode;
  if (!st.blend_enable || (st.src_blend == Blend::One && st.dst_blend == Blend::Zero)) mode = Mode::Opaque;
  else if (st.src_blend == Blend::SrcAlpha && st.dst_blend == Blend::InvSrcAlpha) mode = Mode::Alpha;
  else if (st.src_blend == Blend::One && st.dst_blend == Blend::One) mode = Mode::Add;
  else if (st.src_blend == Blend::One && st.dst_blend == Blend::InvSrcAlpha) mode = Mode::Premultiplied;
  else return nullptr;

  const TexLevel& lv = tv.level[std::clamp(s0.max_mip_level, 0, tv.levels - 1)];
  auto addr = [](Address a, int size) -> std::optional<Addr> {
    if (a == Address::Clamp) return Addr::Clamp;
    if (a == Address::Wrap) return IsPow2(size) ? Addr::WrapPow2 : Addr::WrapAny;
    return std::nullopt;
  };
  const std::optional<Addr> au = addr(s0.address_u, lv.width), av = addr(s0.address_v, lv.height);
  if (!au || !av) return nullptr;

  EffectSteps e;
  const bool wide = WideRaster();
  if (p.depth_fn) {
    const int func = std::clamp<int>(st.z_func, kNever, kAlways);
    switch (target.depth_format) {
      case DepthFormat::Z16: e.depth = DepthStepFor<DepthFormat::Z16>(func, st.z_write, wide); break;
      case DepthFormat::Z32: e.depth = DepthStepFor<DepthFormat::Z32>(func, st.z_write, wide); break;
      case DepthFormat::Z24S8: e.depth = DepthStepFor<DepthFormat::Z24S8>(func, st.z_write, wide); break;
      case DepthFormat::S8Z24: e.depth = DepthStepFor<DepthFormat::S8Z24>(func, st.z_write, wide); break;
      default: break;
    }
    if (!e.depth) return nullptr;
  }
  if (s0.min != Filter::Linear) e.sample = SampleStepFor<false>(*au, *av);
  else e.sample = wide ? SampleStepFor<true, true>(*au, *av) : SampleStepFor<true>(*au, *av);
  switch (target.color_format) {
    case ColorFormat::X8R8G8B8: e.write = WriteStepFor<ColorFormat::X8R8G8B8>(mode, modulate, wide); break;
    case ColorFormat::A8R8G8B8: e.write = WriteStepFor<ColorFormat::A8R8G8B8>(mode, modulate, wide); break;
    case ColorFormat::R5G6B5: e.write = WriteStepFor<ColorFormat::R5G6B5>(mode, modulate, wide); break;
    case ColorFormat::X1R5G5B5: e.write = WriteStepFor<ColorFormat::X1R5G5B5>(mode, modulate, wide); break;
    case ColorFormat::A1R5G5B5: e.write = WriteStepFor<ColorFormat::A1R5G5B5>(mode, modulate, wide); break;
    default: return nullptr;
  }
  if (s0.min == Filter::Linear) SetShortSteps(e, st, target.depth_format, p.depth_fn != nullptr, *au, *av, target.color_format, mode, modulate, wide);
  e.modulate = modulate;
  p.effect = e;
  p.reuse = p.samples && SampleReuse();
  return &EffectSpan;
}

#else

Pipeline::SpanFn EffectSpanFor(Pipeline& p, const Target&) {
  p.effect = EffectSteps{};
  return nullptr;
}

#endif

}  // namespace d3dsw

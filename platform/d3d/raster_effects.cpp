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
#pragma GCC optimize("O3")

#include "platform/d3d/raster_internal.h"

#include <optional>

namespace d3dsw {

#if defined(__SSE2__)

constexpr int kRun = 64;

struct EffectRun {
  // The primitive.
  Plane z, q, u, v;
  bool const_diffuse = true;
  uint32_t d0 = 0;
  const TexLevel* level = nullptr;
  uint32_t alpha_or = 0;
  // The run: pixels [x, x + n) of row y, the ones whose bit is set in mask taking part.
  int x = 0, n = 0, y = 0;
  float fy = 0;
  uint64_t mask = 0;
  uint32_t tex[kRun];
};

namespace {

// Offsets of the pixels of a run from the primitive's origin, four at a time, as float(x) - ox.
inline __m128 Fx4(const Pipeline& p, int x) {
  return _mm_sub_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3))), _mm_set1_ps(p.ox));
}

// a0 + dx * fx + dy * fy of four pixels, dyfy being dy * fy, in the order of Plane::At.
inline __m128 At4(const Plane& pl, __m128 fx, __m128 dyfy) {
  return _mm_add_ps(_mm_add_ps(_mm_set1_ps(pl.a0), _mm_mul_ps(_mm_set1_ps(pl.dx), fx)), dyfy);
}

// ---- depth -------------------------------------------------------------------------------------
template <DepthFormat DF, int ZF, bool ZW>
void RunDepth(Pipeline& p, EffectRun& r) {
  uint8_t* zrow = p.zbits + static_cast<intptr_t>(r.y) * p.zpitch;
  const __m128 dyfy = _mm_set1_ps(r.z.dy * r.fy);
  uint64_t mask = 0;
  for (int k = 0; k < r.n; k += 4) {
    const int x = r.x + k, n = std::min(4, r.n - k);
    const int m = DepthTest4<DF, ZF, ZW>(zrow + x * DepthIO<DF>::kBytes, n, x + 4 <= p.st.clip_x1, At4(r.z, Fx4(p, x), dyfy));
    mask |= static_cast<uint64_t>(m) << k;
  }
  r.mask = mask;
}

template <DepthFormat DF>
EffectSteps::Step DepthStepFor(int func, bool write) {
  switch (func) {
    case kLessEqual: return write ? &RunDepth<DF, kLessEqual, true> : &RunDepth<DF, kLessEqual, false>;
    case kLess: return write ? &RunDepth<DF, kLess, true> : &RunDepth<DF, kLess, false>;
    case kAlways: return write ? &RunDepth<DF, kAlways, true> : &RunDepth<DF, kAlways, false>;
    default: return nullptr;
  }
}

// ---- texture samples ---------------------------------------------------------------------------
// The texel of every pixel of the run, with the texture's alpha_or, as SamplePoint and
// SampleLinear give it for perspective-correct coordinates u * (1 / q), v * (1 / q).
template <bool Linear, typename AU, typename AV>
void RunSample(Pipeline& p, EffectRun& r) {
  const TexLevel& lv = *r.level;
  const float W = static_cast<float>(lv.width) * (Linear ? 256.0f : 1.0f);
  const float H = static_cast<float>(lv.height) * (Linear ? 256.0f : 1.0f);
  const __m128 Wv = _mm_set1_ps(W), Hv = _mm_set1_ps(H), c128 = _mm_set1_ps(128.0f), one = _mm_set1_ps(1.0f);
  const __m128 dyfy_q = _mm_set1_ps(r.q.dy * r.fy), dyfy_u = _mm_set1_ps(r.u.dy * r.fy), dyfy_v = _mm_set1_ps(r.v.dy * r.fy);
  const uint32_t* const texels = lv.texels;
  const intptr_t pitch = lv.pitch;
  const int w = lv.width, h = lv.height;
  const uint32_t tor = r.alpha_or;
  for (int k = 0; k < r.n; k += 4) {
    if (((r.mask >> k) & 15) == 0) continue;
    const __m128 fx = Fx4(p, r.x + k);
    const __m128 iw = _mm_div_ps(one, At4(r.q, fx, dyfy_q));
    const __m128 u = _mm_mul_ps(At4(r.u, fx, dyfy_u), iw), v = _mm_mul_ps(At4(r.v, fx, dyfy_v), iw);
    alignas(16) int32_t s[4], t[4];
    if constexpr (Linear) {
      _mm_store_si128(reinterpret_cast<__m128i*>(s), FloorToInt4(_mm_sub_ps(_mm_mul_ps(u, Wv), c128)));
      _mm_store_si128(reinterpret_cast<__m128i*>(t), FloorToInt4(_mm_sub_ps(_mm_mul_ps(v, Hv), c128)));
    } else {
      _mm_store_si128(reinterpret_cast<__m128i*>(s), FloorToInt4(_mm_mul_ps(u, Wv)));
      _mm_store_si128(reinterpret_cast<__m128i*>(t), FloorToInt4(_mm_mul_ps(v, Hv)));
    }
    const int n = std::min(4, r.n - k);
    uint32_t* out = r.tex + k;
    for (int i = 0; i < n; ++i) {
      if constexpr (Linear) {
        const int x0 = s[i] >> 8, y0 = t[i] >> 8;
        const int xa = AU::At(x0, w), xb = AU::At(x0 + 1, w);
        const uint32_t* r0 = texels + static_cast<intptr_t>(AV::At(y0, h)) * pitch;
        const uint32_t* r1 = texels + static_cast<intptr_t>(AV::At(y0 + 1, h)) * pitch;
        out[i] = Bilerp(r0[xa], r0[xb], r1[xa], r1[xb], static_cast<uint32_t>(s[i] & 255), static_cast<uint32_t>(t[i] & 255)) | tor;
      } else {
        out[i] = texels[static_cast<intptr_t>(AV::At(t[i], h)) * pitch + AU::At(s[i], w)] | tor;
      }
    }
  }
}

enum class Addr { WrapPow2, WrapAny, Clamp };

template <bool Linear, typename AU>
EffectSteps::Step SampleStepForV(Addr v) {
  switch (v) {
    case Addr::WrapPow2: return &RunSample<Linear, AU, AddrWrapPow2>;
    case Addr::WrapAny: return &RunSample<Linear, AU, AddrWrapAny>;
    default: return &RunSample<Linear, AU, AddrClamp>;
  }
}
template <bool Linear>
EffectSteps::Step SampleStepFor(Addr u, Addr v) {
  switch (u) {
    case Addr::WrapPow2: return SampleStepForV<Linear, AddrWrapPow2>(v);
    case Addr::WrapAny: return SampleStepForV<Linear, AddrWrapAny>(v);
    default: return SampleStepForV<Linear, AddrClamp>(v);
  }
}

// ---- colour, blend and store -------------------------------------------------------------------
// Destination factors: what WriteOpaque, WriteAlphaBlend and WriteBlend compute for them.
enum class Mode { Opaque, Alpha, Add, Premultiplied };

template <ColorFormat CF, Mode M, bool Modulate>
void RunWrite(Pipeline& p, EffectRun& r) {
  using CIO = ColorIO<CF>;
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128), v255 = _mm_set1_epi16(255);
  const __m128i half32 = _mm_set1_epi32(128);
  const __m128 v255f = _mm_set1_ps(255.0f), half_f = _mm_set1_ps(0.5f);
  // Diffuse lanes in memory order of a pixel: blue, green, red, alpha.
  const __m128 ca0 = _mm_setr_ps(p.col[2].a0, p.col[1].a0, p.col[0].a0, p.col[3].a0);
  const __m128 cdx = _mm_setr_ps(p.col[2].dx, p.col[1].dx, p.col[0].dx, p.col[3].dx);
  const __m128 cdyfy = _mm_setr_ps(p.col[2].dy * r.fy, p.col[1].dy * r.fy, p.col[0].dy * r.fy, p.col[3].dy * r.fy);
  const __m128i d0 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r.d0)), zero);
  uint8_t* crow = p.cbits + static_cast<intptr_t>(r.y) * p.cpitch;
  for (int i = 0; i < r.n; ++i) {
    if (!((r.mask >> i) & 1)) continue;
    const int x = r.x + i;
    __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(r.tex[i])), zero);
    if constexpr (Modulate) {
      __m128i d = d0;
      if (!r.const_diffuse) {
        const __m128 fx = _mm_set1_ps(static_cast<float>(x) - p.ox);
        __m128 cv = _mm_add_ps(_mm_add_ps(ca0, _mm_mul_ps(cdx, fx)), cdyfy);
        cv = _mm_add_ps(_mm_min_ps(_mm_max_ps(cv, _mm_setzero_ps()), v255f), half_f);
        d = _mm_packs_epi32(_mm_cvttps_epi32(cv), zero);
      }
      c = _mm_add_epi16(_mm_mullo_epi16(c, d), half);
      c = _mm_srli_epi16(_mm_add_epi16(c, _mm_srli_epi16(c, 8)), 8);  // round(c * d / 255)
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

template <ColorFormat CF, bool Modulate>
EffectSteps::Step WriteStepForMode(Mode m) {
  switch (m) {
    case Mode::Opaque: return &RunWrite<CF, Mode::Opaque, Modulate>;
    case Mode::Alpha: return &RunWrite<CF, Mode::Alpha, Modulate>;
    case Mode::Add: return &RunWrite<CF, Mode::Add, Modulate>;
    default: return &RunWrite<CF, Mode::Premultiplied, Modulate>;
  }
}
template <ColorFormat CF>
EffectSteps::Step WriteStepFor(Mode m, bool modulate) {
  return modulate ? WriteStepForMode<CF, true>(m) : WriteStepForMode<CF, false>(m);
}

// ---- the span ----------------------------------------------------------------------------------
void EffectSpan(Pipeline& p, Edge& lng, Edge& sh, bool mid_left, int y_begin, int y_end) {
  const RasterState::Stage& sg = p.st.stage[0];
  const TexView& tv = *sg.texture;
  EffectRun r;
  r.z = p.z;
  r.q = p.q;
  r.u = p.tu[0];
  r.v = p.tv[0];
  for (int k = 0; k < 4; ++k) r.const_diffuse = r.const_diffuse && p.col[k].dx == 0.0f && p.col[k].dy == 0.0f;
  r.d0 = Pack(ToByte(p.col[3].a0), ToByte(p.col[0].a0), ToByte(p.col[1].a0), ToByte(p.col[2].a0));
  r.level = &tv.level[std::clamp(sg.max_mip_level, 0, tv.levels - 1)];
  r.alpha_or = tv.alpha_or;
  const EffectSteps steps = p.effect;
  const int cx0 = p.st.clip_x0, cx1 = p.st.clip_x1;
  for (int y = y_begin; y < y_end; ++y, lng.Step(), sh.Step()) {
    const int x0 = static_cast<int>(std::max<int64_t>(mid_left ? sh.q : lng.q, cx0));
    const int x1 = static_cast<int>(std::min<int64_t>(mid_left ? lng.q : sh.q, cx1));
    r.y = y;
    r.fy = static_cast<float>(y) - p.oy;
    for (int x = x0; x < x1; x += kRun) {
      r.x = x;
      r.n = std::min(kRun, x1 - x);
      r.mask = r.n == 64 ? ~uint64_t{0} : (uint64_t{1} << r.n) - 1;
      if (steps.depth) {
        steps.depth(p, r);
        if (r.mask == 0) continue;
      }
      steps.sample(p, r);
      steps.write(p, r);
    }
  }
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
  if (p.depth_fn) {
    const int func = std::clamp<int>(st.z_func, kNever, kAlways);
    switch (target.depth_format) {
      case DepthFormat::Z16: e.depth = DepthStepFor<DepthFormat::Z16>(func, st.z_write); break;
      case DepthFormat::Z32: e.depth = DepthStepFor<DepthFormat::Z32>(func, st.z_write); break;
      case DepthFormat::Z24S8: e.depth = DepthStepFor<DepthFormat::Z24S8>(func, st.z_write); break;
      case DepthFormat::S8Z24: e.depth = DepthStepFor<DepthFormat::S8Z24>(func, st.z_write); break;
      default: break;
    }
    if (!e.depth) return nullptr;
  }
  e.sample = s0.min == Filter::Linear ? SampleStepFor<true>(*au, *av) : SampleStepFor<false>(*au, *av);
  switch (target.color_format) {
    case ColorFormat::X8R8G8B8: e.write = WriteStepFor<ColorFormat::X8R8G8B8>(mode, modulate); break;
    case ColorFormat::A8R8G8B8: e.write = WriteStepFor<ColorFormat::A8R8G8B8>(mode, modulate); break;
    case ColorFormat::R5G6B5: e.write = WriteStepFor<ColorFormat::R5G6B5>(mode, modulate); break;
    case ColorFormat::X1R5G5B5: e.write = WriteStepFor<ColorFormat::X1R5G5B5>(mode, modulate); break;
    case ColorFormat::A1R5G5B5: e.write = WriteStepFor<ColorFormat::A1R5G5B5>(mode, modulate); break;
    default: return nullptr;
  }
  p.effect = e;
  return &EffectSpan;
}

#else

Pipeline::SpanFn EffectSpanFor(Pipeline& p, const Target&) {
  p.effect = EffectSteps{};
  return nullptr;
}

#endif

}  // namespace d3dsw

// Rasteriser: coverage into pixel lists of up to kChunk pixels, then a fixed sequence of span
// functions over each list (depth/stencil, interpolation, texture sampling, stage operations,
// fog, alpha test, blending). Which function runs at each step is chosen once per draw from the
// state, so the loops over pixels do not branch on state.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "platform/d3d/raster_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace d3dsw {

// ---- per-chunk work ----------------------------------------------------------------------------
void Pipeline::Interpolate(Chunk& c) {
  // Fills only the arrays the draw's state needs. The arrays skipped here either keep the
  // constants Prepare filled in or are not read at all.
  const int n = c.n;
  // q is a plane of 1/w, which is linear across the screen while w itself is not, so the
  // reciprocal is taken at each pixel. Without perspective q is the constant 1 and w comes out as
  // 1.
  if (need_w) {
    for (int i = 0; i < n; ++i) c.w[i] = 1.0f / q.At(c.fx[i], c.fy[i]);
  }
  if (need_diffuse) {
    for (int i = 0; i < n; ++i) {
      // Colours are held as red, green, blue, alpha in col[0..3], while Pack takes alpha first.
      float fx = c.fx[i], fy = c.fy[i];
      c.diff[i] = Pack(ToByte(col[3].At(fx, fy)), ToByte(col[0].At(fx, fy)), ToByte(col[1].At(fx, fy)),
                       ToByte(col[2].At(fx, fy)));
    }
  }
  if (need_specular) {
    for (int i = 0; i < n; ++i) {
      float fx = c.fx[i], fy = c.fy[i];
      // The fourth specular component of a vertex is its fog factor, not an alpha, so the packed
      // alpha is a fixed 255 and the factor has its own plane.
      c.specular[i] = Pack(255, ToByte(spc[0].At(fx, fy)), ToByte(spc[1].At(fx, fy)), ToByte(spc[2].At(fx, fy)));
    }
  }
  if (need_fog) {
    for (int i = 0; i < n; ++i) c.fog[i] = ToByte(fog.At(c.fx[i], c.fy[i]));
  }
}

// Fills c.tex[s] for each stage that samples. It relies on c.w, so Interpolate must have run on
// the same pixel list. Stages that do not sample leave c.tex[s] untouched, and Combine reads white
// for them.
void Pipeline::Textures(Chunk& c) {
  const int n = c.n;
  for (int s = 0; s < st.stage_count; ++s) {
    const StageFns& f = sfn[s];
    if (!f.samples) continue;
    const RasterState::Stage& sg = st.stage[s];
    const TexView& tv_ = *sg.texture;
    // Perspective-correct coordinates.
    const float* w = c.w;
    // For projected coordinates the divisor is the plane of q * rhw instead of rhw. Since (u *
    // rhw) / (q * rhw) is u / q, one division does both the perspective and the projection.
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
    // The most detailed level this stage may use, kept inside the levels the texture has. It also
    // serves as the single level when there is no mipmapping.
    int top = std::clamp(sg.max_mip_level, 0, tv_.levels - 1);
    // One level is enough when magnifying, with mipmapping off, or with a single level. The sign
    // of the level of detail still chooses between the magnification and minification filters.
    if (lod <= 0.0f || sg.mip == MipFilter::None || tv_.levels == 1) {
      const TexLevel& lv = tv_.level[lod <= 0.0f ? top : top];
      (lod <= 0.0f ? f.mag_fn : f.min_fn)(lv, c.u, c.v, n, c.tex[s]);
    } else if (sg.mip == MipFilter::Point) {
      const int l = NearestMip(lod, top, tv_.levels);
      f.min_fn(tv_.level[l], c.u, c.v, n, c.tex[s]);
    } else {
      // Above the last level both levels are the last one (and never an infinite floor).
      const float fl = std::floor(std::min(lod, static_cast<float>(tv_.levels - 1)));
      // Blends two neighbouring levels by the fraction of the level of detail, in 256ths. With
      // five levels, top 0 and a level of detail of 2.25: fl is 2, l0 is 2, l1 is 3 and frac is
      // 64, a quarter of the way to level 3.
      int l0 = std::clamp(static_cast<int>(fl), top, tv_.levels - 1);
      int l1 = std::min(l0 + 1, tv_.levels - 1);
      uint32_t frac = static_cast<uint32_t>(std::clamp((lod - fl) * 256.0f, 0.0f, 256.0f));
      // When l0 was raised to top, the fraction belongs to a finer pair of levels. With top 2 and
      // a level of detail of 1.5, frac would be 128 and mix in level 3, although level 2 is
      // already coarser than asked for.
      if (l0 == l1 || static_cast<int>(fl) < top) frac = 0;
      f.min_fn(tv_.level[l0], c.u, c.v, n, c.tex[s]);
      if (frac) {
        // tmp[0] is free here because Combine, which uses the same scratch lists for its
        // arguments, starts only after all stages are sampled.
        f.min_fn(tv_.level[l1], c.u, c.v, n, c.tmp[0]);
        for (int i = 0; i < n; ++i) c.tex[s][i] = Lerp2(c.tex[s][i], c.tmp[0][i], frac);
      }
    }
    if (tv_.alpha_or)
      for (int i = 0; i < n; ++i) c.tex[s][i] |= tv_.alpha_or;
  }
}

// Runs the stages in order, each reading the result of the one before through c.cur. The results
// alternate between the two lists of c.buf, so a stage never writes over the current colour it is
// still reading. With no stages the result is the diffuse colour.
void Pipeline::Combine(Chunk& c) {
  const int n = c.n;
  c.cur = c.diff;
  int next = 0;
  for (int s = 0; s < st.stage_count; ++s) {
    const RasterState::Stage& sg = st.stage[s];
    // A stage without a usable texture reads white, so modulating by it leaves the other argument
    // unchanged.
    const uint32_t* texarr = sfn[s].samples ? c.tex[s] : white;
    int tmp_used = 0;
    // Turns an argument code into a list of n colours. The low four bits choose the source. A
    // plain source is returned as it is, without a copy, and only modified ones take a scratch
    // list.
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
      // A stage resolves at most four arguments, two for colour and two for alpha, so four scratch
      // lists are enough and none is reused while still needed.
      uint32_t* t = c.tmp[tmp_used++ & 3];
      for (int i = 0; i < n; ++i) {
        uint32_t v = src[i];
        // The complement comes before the alpha replication, so with both flags the inverted alpha
        // is spread over the channels: alpha 0x40 becomes 0xBF and the result is 0xBFBFBFBF.
        if (arg & 0x10) v = ~v;
        if (arg & 0x20) v = (v & 0xFF000000u) | ((v >> 24) * 0x010101u);
        t[i] = v;
      }
      return t;
    };
    // Gives the list whose alpha weights a blending operation. Operations that are not listed get
    // the current colour, which also covers blending by the current alpha.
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
      // The colour operation writes all four channels first, then the alpha is replaced, either by
      // the current alpha or by the alpha operation masked to the top byte. Reversing the two
      // would lose the alpha.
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

// Adds the specular colour and then blends towards the fog colour, so highlights are fogged too.
// Both steps keep the alpha of the stage result, which the alpha test and blending use next.
void Pipeline::SpecularFog(Chunk& c) {
  const int n = c.n;
  if (!need_specular && !need_fog) return;
  // Writes to the buffer that c.cur does not point at. After no stages c.cur is the diffuse list,
  // and buf[0] is used.
  uint32_t* out = c.cur == c.buf[0] ? c.buf[1] : c.buf[0];
  for (int i = 0; i < n; ++i) out[i] = c.cur[i];
  // need_specular can also be set because a stage reads the specular colour as an argument. In
  // that case nothing is added here.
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
      // A factor of 255 keeps the pixel's colour and 0 gives the pure fog colour. With f = 51, g
      // is 204, so a channel of 100 against a fog channel of 200 becomes (5100 + 40800) / 255 =
      // 180.
      uint32_t a = out[i], f = c.fog[i], g = 255 - f;
      out[i] = Pack(a >> 24, Div255(Ch(a, 2) * f + Ch(fc, 2) * g), Div255(Ch(a, 1) * f + Ch(fc, 1) * g),
                    Div255(Ch(a, 0) * f + Ch(fc, 0) * g));
    }
  }
  c.cur = out;
}

// Runs the collected pixels through the steps chosen by Prepare and empties the list. The planes
// must still be those of the primitive the pixels came from, so each draw function flushes before
// it returns.
void Pipeline::Flush() {
  Chunk& c = chunk;
  if (c.n == 0) return;
  // This function replaces the whole sequence, depth test included, for opaque pixels that are
  // just the diffuse colour.
  if (diffuse_fn) {
    diffuse_fn(*this, c);
    c.n = 0;
    return;
  }
  c.cur = nullptr;
  // Testing depth first spares rejected pixels all shading. The depth function can shorten the
  // list, so n has to be read again after it.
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
    // With an alpha test, depth and stencil wait until the test has removed pixels. Otherwise a
    // pixel discarded by its alpha would still have updated the depth buffer.
    if (c.n && depth_fn && !early_depth) depth_fn(*this, c);
  }
  if (c.n) write_fn(*this, c);
  c.n = 0;
}

// White times a colour channel is the channel: modulating by an unbound texture changes nothing.
constexpr bool WhiteModulatesExactly() {
  for (uint32_t d = 0; d < 256; ++d)
    if (Div255(255 * d) != d) return false;
  return true;
}
static_assert(WhiteModulatesExactly());

// ---- primitive setup ---------------------------------------------------------------------------
namespace {
inline void AdjustWrap(float& a, float& b, float& c) {
  // Cylindrical wrapping: each coordinate is moved by whole turns to lie within half a turn of a.
  auto fix = [&](float& t) {
    // With a at 0.9 and t at 0.1, d is -0.8 and rounds to -1, so t becomes 1.1. Interpolation then
    // crosses the seam over 0.2 of a turn instead of running back over 0.8.
    float d = t - a;
    t -= std::round(d);
  };
  fix(b);
  fix(c);
}
}  // namespace

void Pipeline::SetupPlanes(const SVertex* v[3], const float px[3], const float py[3], const SVertex& flat,
                           bool gouraud) {
  // Planes are anchored at the first vertex: a0 is the value there, and dx and dy are the changes
  // per pixel. The caller must have ruled out a zero area, since det is a divisor. DrawTriangle
  // does so on the same snapped positions.
  ox = px[0];
  oy = py[0];
  const float d1x = px[1] - ox, d1y = py[1] - oy, d2x = px[2] - ox, d2y = py[2] - oy;
  // In double: for long thin triangles the two products nearly cancel.
  const double det = static_cast<double>(d1x) * d2y - static_cast<double>(d2x) * d1y;
  const float inv = static_cast<float>(1.0 / det);
  auto plane = [&](float a0, float a1, float a2) {
    Plane p;
    p.a0 = a0;
    // Solves for the gradient that meets all three vertices. For positions (0,0), (4,0), (0,2)
    // with values 1, 3, 5, det is 8, dx is (2 * 2 - 4 * 0) / 8 = 0.5 and dy is (4 * 4 - 2 * 0) / 8
    // = 2.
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
  // Fog is interpolated even with flat shading; only the colours come from the flat vertex.
  if (need_fog) fog = plane(v[0]->specular[3], v[1]->specular[3], v[2]->specular[3]);
  for (int s = 0; s < st.stage_count; ++s) {
    if (!sfn[s].samples) continue;
    float u0 = v[0]->tex[s][0], u1 = v[1]->tex[s][0], u2 = v[2]->tex[s][0];
    float w0 = v[0]->tex[s][1], w1 = v[1]->tex[s][1], w2 = v[2]->tex[s][1];
    // Wrapping has to be resolved on the plain coordinates. Once they are multiplied by rhw, a
    // whole turn is no longer a whole number.
    if (st.stage[s].wrap & 1) AdjustWrap(u0, u1, u2);
    if (st.stage[s].wrap & 2) AdjustWrap(w0, w1, w2);
    // Coordinates times 1/w are linear on the screen, so they can be planes. Textures multiplies
    // by w again at each pixel.
    float r0 = st.perspective ? v[0]->rhw : 1.0f, r1 = st.perspective ? v[1]->rhw : 1.0f,
          r2 = st.perspective ? v[2]->rhw : 1.0f;
    tu[s] = plane(u0 * r0, u1 * r1, u2 * r2);
    tv[s] = plane(w0 * r0, w1 * r1, w2 * r2);
    if (st.stage[s].projected) tq[s] = plane(v[0]->tex[s][2] * r0, v[1]->tex[s][2] * r1, v[2]->tex[s][2] * r2);
  }
  // Overrides the rhw plane set above, so that Interpolate yields w = 1 to match coordinates that
  // were not multiplied by rhw.
  if (!st.perspective) q = Plane{1.0f, 0.0f, 0.0f};
}

// Attributes vary only along the major axis, the one DrawLine steps through pixel by pixel; the
// gradient along the other axis stays 0. A line of zero length gets zero gradients instead of a
// division by zero, and so has the attributes of a.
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
  // For flat shading both ends take the colour of a, which makes the gradient 0.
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

// All attributes are constant over the point. The coordinates still carry the factor rhw, because
// Textures multiplies by w whatever the primitive is.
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

namespace {
// Operations 4 and 5 stop at 255 and 0, while 7 and 8 wrap through the cast to eight bits: 255 + 1
// gives 0, and 0 - 1 gives 255. Other codes keep the stored value.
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

// Copies the state and derives from it everything the draws need. The copy is then adjusted, for
// example its clip rectangle, so the caller's state stays as it was. Drawable is set only at the
// very end, so an early return leaves a pipeline on which the draw functions do nothing.
void Rasterizer::Prepare(const Target& target, const RasterState& state) {
  Pipeline& p = *p_;
  ++prepared_;
  p.st = state;
  RasterState& st = p.st;
  p.drawable = false;
  if (!target.color.bits || target.color_format == ColorFormat::None) return;
  p.cbits = target.color.bits;
  p.cpitch = target.color.pitch;
  // The draw functions write without checking against the surface, so the clip rectangle must lie
  // inside the colour buffer and, when depth or stencil is in use, inside the depth buffer as
  // well.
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
      // A stencil value has just 256 cases, so the comparison and all three outcomes are worked
      // out in advance and each pixel needs only lookups. The reference is the left operand: kLess
      // passes when the masked reference is less than the masked stored value.
      for (uint32_t s = 0; s < 256; ++s) {
        p.stencil_pass_tab[s] = CompareRuntime(sf, ref & mask, s & mask);
        const uint8_t ops[3] = {st.stencil_fail, st.stencil_zfail, st.stencil_pass};
        // Row k is 0 for stencil fail, 1 for depth fail and 2 for pass. Bits outside the write
        // mask keep their stored value: with s 0x35, mask 0x0F and operation 3 with reference
        // 0x12, the new value is 0x30 | 0x02 = 0x32.
        for (int k = 0; k < 3; ++k) p.stencil_new[k][s] = static_cast<uint8_t>((s & ~wm) | (StencilOp(ops[k], s, ref) & wm));
      }
    }
    // A depth test that always passes and writes nothing has no effect, so the step is dropped.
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
  // The first stage with a disabled colour operation ends the chain, and stages after it are
  // ignored even if they are set up.
  st.stage_count = count;
  bool uses_diffuse = st.stage_count == 0, uses_specular = false;
  p.need_w = false;
  for (int s = 0; s < st.stage_count; ++s) {
    RasterState::Stage& sg = st.stage[s];
    Pipeline::StageFns& f = p.sfn[s];
    auto uses = [&](uint8_t arg) { return (arg & 0x0F); };
    // An operation that selects one argument does not read the other, so an unused argument must
    // not cause an interpolation or a texture lookup.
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
      // The current colour of stage 0 is the diffuse colour, so reading it there counts as using
      // diffuse. The same holds below for a disabled alpha operation in stage 0, which passes the
      // current alpha through.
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
    // With equal operations and arguments, one pass over all four channels does the work of the
    // separate colour and alpha passes.
    f.same_ops = sg.color_op == sg.alpha_op && sg.color_arg1 == sg.alpha_arg1 && sg.color_arg2 == sg.alpha_arg2;
    if (f.samples) {
      const TexLevel& l0 = sg.texture->level[0];
      // The sampler is chosen once and used for whichever level a chunk needs, so the power-of-two
      // variant is allowed only if every level has such a size, separately for width and height.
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
  // Constant sources are stored as full lists, so the stage operations can read every argument the
  // same way. The lists are filled once per draw, as Interpolate leaves the unneeded ones alone.
  for (int i = 0; i < kChunk; ++i) p.tfactor[i] = st.texture_factor;
  if (!p.need_specular) std::fill(p.chunk.specular, p.chunk.specular + kChunk, 0xFF000000u);
  if (!p.need_diffuse) std::fill(p.chunk.diff, p.chunk.diff + kChunk, 0xFFFFFFFFu);

  p.alpha_fn = st.alpha_test ? PickAlpha(std::clamp<int>(st.alpha_func, kNever, kAlways), std::make_integer_sequence<int, 8>{})
                             : nullptr;
  p.early_depth = !st.alpha_test;

  switch (target.color_format) {
    case ColorFormat::X8R8G8B8:
    case ColorFormat::A8R8G8B8: p.write_fn = WriterFor32(target.color_format, st.blend_enable, st.src_blend, st.dst_blend); break;
    case ColorFormat::R5G6B5:
    case ColorFormat::X1R5G5B5:
    case ColorFormat::A1R5G5B5: p.write_fn = WriterFor16(target.color_format, st.blend_enable, st.src_blend, st.dst_blend); break;
    default: return;
  }
  // A span function takes over whole runs of rows in DrawTriangle, bypassing the pixel list. Lines
  // and points do not use it.
  p.span_fn = nullptr;
  const RasterState::Stage& s0 = st.stage[0];
  auto tex_diffuse = [](uint8_t a, uint8_t b) { return (a == 2 && b == 0) || (a == 0 && b == 2); };
  bool pow2_wrap = false;
  if (st.stage_count >= 1 && p.sfn[0].samples && s0.address_u == Address::Wrap && s0.address_v == Address::Wrap) {
    pow2_wrap = true;
    for (int l = 0; l < s0.texture->levels; ++l)
      pow2_wrap = pow2_wrap && IsPow2(s0.texture->level[l].width) && IsPow2(s0.texture->level[l].height);
  }
  // Blending with factors One and Zero replaces the destination, so it counts as opaque and can
  // take the faster paths.
  const bool opaque = !st.blend_enable || (st.src_blend == Blend::One && st.dst_blend == Blend::Zero);
  const bool alpha_blend = st.blend_enable && st.src_blend == Blend::SrcAlpha && st.dst_blend == Blend::InvSrcAlpha;
  // The combined span covers one stage of texture times diffuse for colour and alpha, the
  // arguments in either order. The two filters must be equal because one flag, lin, stands for
  // both, and linear mipmapping is excluded.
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
      case ColorFormat::X8R8G8B8: p.span_fn = SpanForX8R8G8B8(depth, df, func, st.z_write, alpha_blend, lin); break;
      case ColorFormat::A8R8G8B8: p.span_fn = SpanForA8R8G8B8(depth, df, func, st.z_write, alpha_blend, lin); break;
      case ColorFormat::R5G6B5: p.span_fn = SpanFor565(depth, df, func, st.z_write, alpha_blend, lin); break;
      default: break;
    }
  }
  if (!p.span_fn) p.span_fn = EffectSpanFor(p, target);
  // The diffuse colour alone (colour and alpha), written opaque: one pass per pixel list.
  auto diffuse_only = [](Op op, uint8_t a1, uint8_t a2) {
    return (op == Op::SelectArg1 && a1 == 0) || (op == Op::SelectArg2 && a2 == 0);
  };
  // A texture argument without a texture reads white, and white times the diffuse colour is the
  // diffuse colour (Div255(255 * d) is d): untextured meshes drawn with the textured stage setup.
  auto white_times_diffuse = [&](Op op, uint8_t a1, uint8_t a2) {
    auto diffuse = [](uint8_t a) { return a == 0 || a == 1; };  // the current colour of stage 0 is the diffuse
    return op == Op::Modulate && !p.sfn[0].samples && ((a1 == 2 && diffuse(a2)) || (diffuse(a1) && a2 == 2));
  };
  auto diffuse_alone = [&](Op op, uint8_t a1, uint8_t a2) { return diffuse_only(op, a1, a2) || white_times_diffuse(op, a1, a2); };
  const bool plain = st.stage_count == 0 ||
                     (st.stage_count == 1 && diffuse_alone(s0.color_op, s0.color_arg1, s0.color_arg2) &&
                      (s0.alpha_op == Op::Disable || diffuse_alone(s0.alpha_op, s0.alpha_arg1, s0.alpha_arg2)));
  p.diffuse_fn = nullptr;
  if (plain && (opaque || alpha_blend) && !st.alpha_test && !son && !st.fog_enable && !p.need_specular) {
    const int func = std::clamp<int>(st.z_func, kNever, kAlways);
    // The list version is chosen for opaque drawing only. Alpha-blended diffuse triangles can
    // still get a span function below, while lines and points then go through the general
    // sequence.
    if (opaque)
      p.diffuse_fn = DiffuseChunkFor(target.color_format, p.depth_fn != nullptr, target.depth_format, func, st.z_write);
    if (!p.span_fn)
      p.span_fn = DiffuseSpanFor(target.color_format, p.depth_fn != nullptr, target.depth_format, func, st.z_write, alpha_blend);
  }
  p.drawable = st.clip_x0 < st.clip_x1 && st.clip_y0 < st.clip_y1;
}

namespace {
// The limit also bounds the arithmetic: snapped coordinates stay within 2^22, their differences
// within 2^23 and the products of two differences within 2^46, which fits 64 bits but not 32.
constexpr float kMaxScreen = 262144.0f;  // coordinates beyond +-2^18 pixels are not drawn
// To 1/16 pixel, rounding to nearest, ties to even (std::lrint without the library call).
inline int64_t Snap(float v) {
#if defined(__SSE2__)
  return _mm_cvtss_si64(_mm_set_ss(v * 16.0f));
#else
  return static_cast<int64_t>(std::lrint(v * 16.0f));
#endif
}
inline bool Finite(const SVertex& v) {
  return std::fabs(v.x) <= kMaxScreen && std::fabs(v.y) <= kMaxScreen;  // false for NaN too
}
}  // namespace

void DrawTriangle(Pipeline& p, const SVertex& a, const SVertex& b, const SVertex& c, const SVertex& flat) {
  if (!p.drawable || !Finite(a) || !Finite(b) || !Finite(c)) return;
  int64_t X[3] = {Snap(a.x), Snap(b.x), Snap(c.x)};
  int64_t Y[3] = {Snap(a.y), Snap(b.y), Snap(c.y)};
  // Twice the signed area, from the snapped positions. Triangles that collapse on the 1/16 pixel
  // grid are dropped here. Either sign is accepted, so this function draws both windings.
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
  if (area == 0) return;
  // Sorts the vertex indices by Y with three compares. For Y = 48, 16, 32 the first swap gives t =
  // 1, m = 0 and the last gives m = 2, bo = 0. The vertices themselves keep their order for the
  // attribute planes.
  int t = 0, m = 1, bo = 2;
  if (Y[m] < Y[t]) std::swap(m, t);
  if (Y[bo] < Y[t]) std::swap(bo, t);
  if (Y[bo] < Y[m]) std::swap(bo, m);
  int64_t cross = (X[m] - X[t]) * (Y[bo] - Y[t]) - (Y[m] - Y[t]) * (X[bo] - X[t]);
  if (cross == 0 || Y[bo] == Y[t]) return;
  // A negative cross product puts the middle vertex left of the long edge from top to bottom: with
  // top (0,0), bottom (0,32) and middle (-16,16) it is -512. The short edges then bound the left
  // side of both parts.
  const bool mid_left = cross < 0;

  // First pixel row at or below a snapped Y: 32 gives row 2 and 33 gives row 3. The division must
  // round down for negative values too, so -17 gives -1. Top rows are included and bottom rows
  // excluded, so triangles meeting at a row do not both draw it.
  auto ceil16 = [](int64_t v) { return static_cast<int>(Edge::FloorDiv(v + 15, 16)); };
  int y_top = std::max(ceil16(Y[t]), p.st.clip_y0);
  int y_mid = ceil16(Y[m]);
  int y_bot = std::min(ceil16(Y[bo]), p.st.clip_y1);
  if (y_top >= y_bot) return;
  // Attribute planes from the snapped positions.
  float px[3], py[3];
  for (int i = 0; i < 3; ++i) {
    px[i] = static_cast<float>(X[i]) * (1.0f / 16.0f);
    py[i] = static_cast<float>(Y[i]) * (1.0f / 16.0f);
  }
  const SVertex* pv[3] = {&a, &b, &c};
  p.SetupPlanes(pv, px, py, flat, p.st.gouraud);
  Edge lng, sh;
  // The long edge is set up once and runs through both parts. Whatever draws the upper rows must
  // therefore leave it stepped to the first row of the lower part.
  lng.Init(X[t], Y[t], X[bo], Y[bo], y_top);
  const int cx0 = p.st.clip_x0, cx1 = p.st.clip_x1;
  const Pipeline::SpanFn fast = p.span_fn;
  p.fast_group = -1;
  auto rows = [&](int y0, int y1, Edge& e_short) {
    if (fast) {
      fast(p, lng, e_short, mid_left, y0, y1);
      return;
    }
    for (int y = y0; y < y1; ++y) {
      int64_t xl = mid_left ? e_short.q : lng.q;
      int64_t xr = mid_left ? lng.q : e_short.q;
      // Spans are clipped to the rectangle row by row and exclude the right end, so two triangles
      // sharing an edge do not both draw its pixels. An empty span draws nothing, but the edges
      // still step.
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
  // The remaining pixels must go out now, because the next primitive replaces the planes they are
  // interpolated from.
  p.Flush();
}

void DrawLine(Pipeline& p, const SVertex& a, const SVertex& b, bool last_pixel) {
  if (!p.drawable || !Finite(a) || !Finite(b)) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  // Stepping along the longer axis gives one pixel per step and so a line without gaps. Equal
  // extents count as x-major.
  const bool xmajor = std::fabs(dx) >= std::fabs(dy);
  p.SetupLinePlanes(a, b, xmajor);
  const float ma = xmajor ? a.x : a.y, mb = xmajor ? b.x : b.y;
  const float slope = xmajor ? (dx != 0.0f ? dy / dx : 0.0f) : (dy != 0.0f ? dx / dy : 0.0f);
  const float minor_a = xmajor ? a.y : a.x;
  int s = FloorToInt(ma + 0.5f), e = FloorToInt(mb + 0.5f);
  int step = e >= s ? 1 : -1;
  // Without last_pixel the end is left out, so joined lines need not draw the shared pixel twice.
  // From 2.2 to 5.6, s is 2 and e is 6, giving pixels 2 to 5, and 6 only with last_pixel. A line
  // within one pixel then draws nothing.
  int count = std::abs(e - s) + (last_pixel ? 1 : 0);
  for (int k = 0; k < count; ++k) {
    int major = s + k * step;
    // The minor coordinate is computed afresh from the exact start, so no rounding error builds
    // up. With start (2.2, 1.0), slope 0.5 and major 4 it is floor(1.0 + 0.9 + 0.5) = 2.
    int minor = FloorToInt(minor_a + (static_cast<float>(major) - ma) * slope + 0.5f);
    int x = xmajor ? major : minor, y = xmajor ? minor : major;
    // Lines are clipped pixel by pixel, which keeps the pixels of a partly visible line the same
    // as those of the whole line.
    if (x < p.st.clip_x0 || x >= p.st.clip_x1 || y < p.st.clip_y0 || y >= p.st.clip_y1) continue;
    p.Append(x, y);
  }
  p.Flush();
}

void DrawPoint(Pipeline& p, const SVertex& a) {
  if (!p.drawable || !Finite(a)) return;
  // A point covers the single pixel nearest to it and is rejected before any planes are set up.
  int x = FloorToInt(a.x + 0.5f), y = FloorToInt(a.y + 0.5f);
  if (x < p.st.clip_x0 || x >= p.st.clip_x1 || y < p.st.clip_y0 || y >= p.st.clip_y1) return;
  p.SetupPointPlanes(a);
  p.Append(x, y);
  p.Flush();
}

// ---- clears ------------------------------------------------------------------------------------
uint32_t QuantizeDepth(DepthFormat format, float z) {
  // Uses the conversion of the depth format itself, and yields 0 for a format without depth.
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
  // The colour is converted to the surface format once, and the fill then just copies its bytes.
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
      // Depth and stencil can share one stored value, so it is read, changed in part and written
      // back. Clearing one of them keeps the other.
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
    // The rectangle is clamped to the surface only; the clip rectangle of the draw state plays no
    // part. Colour and depth are clamped separately, as the two surfaces can differ in size.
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
      // The formats without stencil bits ignore a stencil clear. If only stencil was asked for,
      // their values are written back unchanged.
      case DepthFormat::Z16: FillDepth<DepthFormat::Z16>(t.depth, cx0, cy0, cx1, cy1, depth, zq, false, 0); break;
      case DepthFormat::Z32: FillDepth<DepthFormat::Z32>(t.depth, cx0, cy0, cx1, cy1, depth, zq, false, 0); break;
      case DepthFormat::Z24S8: FillDepth<DepthFormat::Z24S8>(t.depth, cx0, cy0, cx1, cy1, depth, zq, stencil, stencil_value); break;
      case DepthFormat::S8Z24: FillDepth<DepthFormat::S8Z24>(t.depth, cx0, cy0, cx1, cy1, depth, zq, stencil, stencil_value); break;
      default: break;
    }
  }
}

}  // namespace d3dsw

// Vertex processing: transform, lighting, fog, texture coordinates, clipping.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "platform/d3d/pipeline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace d3dsw {

// Turns raw vertices of a flexible format into vertices ready for rasterizing, and clips polygons
// and lines that leave the guard band or depth range. DecodeFvf finds the byte offsets of a
// format, and VertexProcessor::Begin derives matrices, camera-space lights and shortcut flags from
// a VertexState; it must run before Process. Process gives each vertex a clip position, an
// outcode, colours, a fog factor and texture coordinates, four at a time with SSE2 where the
// format and state allow it. A vertex with outcode 0 is projected at once, while others get their
// screen position from ClipPolygon or ClipLine. The SSE2 paths repeat the arithmetic of the
// single-vertex path in the same order, so a change to one has to be made in the other.
D3DMATRIX Identity() {
  D3DMATRIX m;
  std::memset(&m, 0, sizeof m);
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// Vectors are rows here, so the product applies a first and b second. The result is built in a
// local, so the caller may assign it to either argument.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
  return r;
}

// Walks the components in their fixed memory order, adding up byte offsets. For XYZ, a normal and
// one 2D texture set, the normal lands at 12, the texture at 24 and the stride is 32. out is
// written only on success.
bool DecodeFvf(DWORD fvf, FvfLayout* out) {
  FvfLayout l;
  l.fvf = fvf;
  if (fvf & (D3DFVF_RESERVED0 | 0xF000u)) return false;
  const DWORD pos = fvf & D3DFVF_POSITION_MASK;
  int off = 0;
  switch (pos) {
    // Blend weights follow x, y, z, one float each, which is why XYZB1 ends at 16 bytes just as
    // XYZRHW does.
    case D3DFVF_XYZ: off = 12; break;
    case D3DFVF_XYZRHW: off = 16; l.rhw = true; break;
    case D3DFVF_XYZB1: off = 16; l.weights = 1; break;
    case D3DFVF_XYZB2: off = 20; l.weights = 2; break;
    case D3DFVF_XYZB3: off = 24; l.weights = 3; break;
    // A format with no position, or with more than three weights, is rejected.
    default: return false;
  }
  if (fvf & D3DFVF_NORMAL) {
    // Vertices that are already transformed skip lighting, so a normal with them is refused.
    if (l.rhw) return false;
    l.normal = off;
    off += 12;
  }
  // This component occupies four bytes but is never read; it only moves what follows.
  if (fvf & D3DFVF_RESERVED1) off += 4;
  // Users test offsets with >= 0. A real colour offset is at least 12, as the position comes
  // first.
  if (fvf & D3DFVF_DIFFUSE) { l.diffuse = off; off += 4; }
  if (fvf & D3DFVF_SPECULAR) { l.specular = off; off += 4; }
  l.tex_count = static_cast<int>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  // The count field could name more sets than the eight handled here, so this check must precede
  // the loop. With exactly eight sets the leftover-bits test below is skipped, since it would
  // shift a 32-bit value by 32.
  if (l.tex_count > 8) return false;
  for (int i = 0; i < l.tex_count; ++i) {
    // Indexed by the two size bits of a set: 0 means two floats, so a format that leaves these
    // bits clear gets 2D coordinates. Set 1 has its bits at 18 and 19.
    static constexpr int kSize[4] = {2, 3, 4, 1};
    l.tex_size[i] = kSize[(fvf >> (16 + 2 * i)) & 3];
    l.tex_offset[i] = off;
    off += 4 * l.tex_size[i];
  }
  // Size bits of sets that do not exist must be clear.
  if (l.tex_count < 8 && (fvf >> (16 + 2 * l.tex_count)) != 0) return false;
  l.stride = off;
  *out = l;
  return true;
}

namespace {
inline float Dot3(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline void Normalize3(float v[3]) {
  float l2 = Dot3(v, v);
  // A zero vector stays as it is instead of being divided by zero; a NaN length fails the test
  // too.
  if (l2 > 0.0f) {
    float inv = 1.0f / std::sqrt(l2);
    v[0] *= inv; v[1] *= inv; v[2] *= inv;
  }
}
inline void ColorToFloats(uint32_t c, float out[4]) {  // r, g, b, a in 0..1
  out[0] = static_cast<float>((c >> 16) & 0xFF) * (1.0f / 255.0f);
  out[1] = static_cast<float>((c >> 8) & 0xFF) * (1.0f / 255.0f);
  out[2] = static_cast<float>(c & 0xFF) * (1.0f / 255.0f);
  out[3] = static_cast<float>(c >> 24) * (1.0f / 255.0f);
}
inline void ColorTo255(uint32_t c, float out[4]) {
  out[0] = static_cast<float>((c >> 16) & 0xFF);
  out[1] = static_cast<float>((c >> 8) & 0xFF);
  out[2] = static_cast<float>(c & 0xFF);
  out[3] = static_cast<float>(c >> 24);
}
// NaN fails the first comparison and becomes 0.
inline float Sat(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }
// Copies bytes because vertex data need not be aligned, and reading it through a cast pointer
// would break the aliasing rules.
inline uint32_t ReadU32(const uint8_t* p) { uint32_t v; std::memcpy(&v, p, 4); return v; }
inline float ReadF(const uint8_t* p) { float v; std::memcpy(&v, p, 4); return v; }

// Inverts by cofactors over the determinant. On failure out is not touched, so the caller must
// have a fallback.
bool Invert3(const float m[3][3], float out[3][3]) {
  float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  // Rejects singular matrices as well as determinants that overflowed or became NaN.
  if (det == 0.0f || !std::isfinite(det)) return false;
  float id = 1.0f / det;
  out[0][0] = c00 * id;
  out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * id;
  out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * id;
  out[1][0] = c01 * id;
  out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * id;
  out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * id;
  out[2][0] = c02 * id;
  out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * id;
  out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * id;
  return true;
}
}  // namespace

namespace {
// Guard band in normalised device units: x0, x1 (left, right), y0, y1 (bottom, top).
void GuardBand(const VertexState& st, float* x0, float* x1, float* y0, float* y1) {
  // An empty viewport counts as one pixel wide to avoid dividing by zero. The visible range is 2
  // units across w pixels, so a guard of g pixels adds 2g/w: 320 pixels on a width of 640 put the
  // right edge at 2.0.
  const float w = st.viewport.dwWidth ? static_cast<float>(st.viewport.dwWidth) : 1.0f;
  const float h = st.viewport.dwHeight ? static_cast<float>(st.viewport.dwHeight) : 1.0f;
  *x1 = 1.0f + 2.0f * st.guard / w;
  *x0 = -*x1;
  *y1 = 1.0f + 2.0f * st.guard / h;
  *y0 = -*y1;
}
}  // namespace

void VertexProcessor::Begin(const VertexState& st) {
  // Only the address is kept, so st has to stay alive until the last Process, Project or clip call
  // that uses it.
  st_ = &st;
  wv_ = Multiply(st.world, st.view);
  wvp_ = Multiply(wv_, st.projection);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) {
      // Repeats each matrix element over four lanes, so Positions can load it directly instead of
      // broadcasting it for every batch.
      for (int j = 0; j < 4; ++j) wvp4_[i][j][k] = wvp_.m[i][j];
      for (int j = 0; j < 3; ++j) wv4_[i][j][k] = wv_.m[i][j];
    }
  // Normals go through the inverse transpose of the world-view matrix (row vectors: n * M^-T).
  float m3[3][3], inv[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m3[i][j] = wv_.m[i][j];
  // The transpose comes from swapping the indices of inv. With x scaled by 2, a normal's x is
  // multiplied by 0.5, which keeps it perpendicular to the stretched surface.
  if (Invert3(m3, inv)) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) nm_[i][j] = inv[j][i];
  } else {
    // A matrix that flattens space has no inverse, so normals fall back to the world-view matrix
    // itself.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) nm_[i][j] = m3[i][j];
  }
  lights_.clear();
  for (const D3DLIGHT7& l : st.lights) {
    CamLight c{};
    c.type = l.dltType;
    const D3DMATRIX& v = st.view;
    const D3DVECTOR& p = l.dvPosition;
    const D3DVECTOR& d = l.dvDirection;
    // Lights are moved by the view matrix alone, as they are given in world space. A position
    // takes the translation row; the direction below must not.
    c.pos[0] = p.x * v._11 + p.y * v._21 + p.z * v._31 + v._41;
    c.pos[1] = p.x * v._12 + p.y * v._22 + p.z * v._32 + v._42;
    c.pos[2] = p.x * v._13 + p.y * v._23 + p.z * v._33 + v._43;
    c.dir[0] = d.x * v._11 + d.y * v._21 + d.z * v._31;
    c.dir[1] = d.x * v._12 + d.y * v._22 + d.z * v._32;
    c.dir[2] = d.x * v._13 + d.y * v._23 + d.z * v._33;
    // The spot and diffuse terms take dot products with this as a cosine, which needs unit length.
    Normalize3(c.dir);
    c.diffuse[0] = l.dcvDiffuse.r; c.diffuse[1] = l.dcvDiffuse.g; c.diffuse[2] = l.dcvDiffuse.b;
    c.specular[0] = l.dcvSpecular.r; c.specular[1] = l.dcvSpecular.g; c.specular[2] = l.dcvSpecular.b;
    c.ambient[0] = l.dcvAmbient.r; c.ambient[1] = l.dcvAmbient.g; c.ambient[2] = l.dcvAmbient.b;
    c.range = l.dvRange;
    c.falloff = l.dvFalloff;
    c.att0 = l.dvAttenuation0;
    c.att1 = l.dvAttenuation1;
    c.att2 = l.dvAttenuation2;
    // The light gives full cone angles while the test measures from the axis, hence the half. A
    // phi of 90 degrees gives cos 45, about 0.707.
    c.cos_theta = std::cos(l.dvTheta * 0.5f);
    c.cos_phi = std::cos(l.dvPhi * 0.5f);
    lights_.push_back(c);
  }
  for (int t = 0; t < 8; ++t) {
    const DWORD n = st.tex_flags[t] & 0xFF;
    // Plain means that coordinates are copied from the vertex: no generated source in the upper
    // half of the index and no transform of 1 to 4 components. Masking drops the projected flag,
    // which has no effect without a transform.
    plain_tex_[t] = (st.tex_index[t] & 0xFFFF0000u) == 0 && !(n >= 1 && n <= 4);
  }
  // Lets ProcessFourUnlit skip Finish, and with it the camera-space positions, when there is no
  // fog and each active stage is plain.
  plain_finish_ = !(st.fog && st.fog_mode != D3DFOG_NONE);
  for (int t = 0; t < st.stage_count; ++t) plain_finish_ = plain_finish_ && plain_tex_[t];
  // ProcessFour has no specular or spot code, so either one turns it off. Lighting with an empty
  // light list still qualifies.
  lights_four_ = st.lighting && !st.specular;
  for (const CamLight& c : lights_)
    lights_four_ = lights_four_ && (c.type == D3DLIGHT_DIRECTIONAL || c.type == D3DLIGHT_POINT);
  float amb[4];
  ColorToFloats(st.ambient, amb);
  ambient_[0] = amb[0]; ambient_[1] = amb[1]; ambient_[2] = amb[2];
  GuardBand(st, &gx0_, &gx1_, &gy0_, &gy1_);
}

namespace {
// Clip outcode of c against the guard band x0, x1, y0, y1 (in normalised device units).
inline uint32_t OutcodeIn(float gx0, float gx1, float gy0, float gy1, const float c[4]) {
  // Comparing against multiples of w avoids a division and works before w is known to be positive.
  // With a right edge of 2 and w = 2, x = 5 exceeds 4 and sets bit 2. Bit n must stay paired with
  // plane n of PlaneEval, because ClipPolygon picks its planes by these bits.
  const float w = c[3];
  uint32_t code = 0;
  code |= (c[0] < gx0 * w) ? 1u : 0u;
  code |= (c[0] > gx1 * w) ? 2u : 0u;
  code |= (c[1] < gy0 * w) ? 4u : 0u;
  code |= (c[1] > gy1 * w) ? 8u : 0u;
  code |= (c[2] < 0.0f) ? 16u : 0u;
  code |= (c[2] > w) ? 32u : 0u;
  // Also catches points at or behind the eye, where dividing by w would give no usable screen
  // position.
  code |= (!(w > 1e-6f)) ? 64u : 0u;  // NaN counts as outside
  return code;
}
}  // namespace

uint32_t VertexProcessor::Outcode(const float c[4]) const { return OutcodeIn(gx0_, gx1_, gy0_, gy1_, c); }

void VertexProcessor::Project(PVertex& v) const {
  const D3DVIEWPORT7& vp = st_->viewport;
  // With w of 0 the point falls on the viewport centre instead of becoming infinite.
  const float rhw = v.clip[3] != 0.0f ? 1.0f / v.clip[3] : 0.0f;
  const float hw = static_cast<float>(vp.dwWidth) * 0.5f, hh = static_cast<float>(vp.dwHeight) * 0.5f;
  v.s.x = static_cast<float>(vp.dwX) + (1.0f + v.clip[0] * rhw) * hw;
  // Screen y grows downwards, hence the minus. In a 640 by 480 viewport at the origin, clip (1, 1,
  // 0, 2) has rhw 0.5 and lands at x = 480, y = 120.
  v.s.y = static_cast<float>(vp.dwY) + (1.0f - v.clip[1] * rhw) * hh;
  v.s.z = vp.dvMinZ + v.clip[2] * rhw * (vp.dvMaxZ - vp.dvMinZ);
  v.s.rhw = rhw;
}

// Computes lit colours in camera space by summing over the lights first and applying the material
// last. P and N must already be in camera space, and N is used at the length it has.
void VertexProcessor::Light(const float P[3], const float N[3], bool has_normal, const uint32_t* vdiff,
                            const uint32_t* vspecular, SVertex& out) const {
  const VertexState& st = *st_;
  const D3DMATERIAL7& m = st.material;
  float vd[4], vs[4];
  if (vdiff) ColorToFloats(*vdiff, vd);
  if (vspecular) ColorToFloats(*vspecular, vs);
  // Takes a vertex colour only if vertex colours are on, the source asks for it and the vertex has
  // it; otherwise the material's colour stands in.
  auto source = [&](DWORD src, const D3DCOLORVALUE& mat, float out4[4]) {
    if (st.color_vertex && src == D3DMCS_COLOR1 && vdiff) { std::memcpy(out4, vd, sizeof vd); return; }
    if (st.color_vertex && src == D3DMCS_COLOR2 && vspecular) { std::memcpy(out4, vs, sizeof vs); return; }
    out4[0] = mat.r; out4[1] = mat.g; out4[2] = mat.b; out4[3] = mat.a;
  };
  float cd[4], ca[4], cs[4], ce[4];
  source(st.diffuse_source, m.diffuse, cd);
  source(st.ambient_source, m.ambient, ca);
  source(st.specular_source, m.specular, cs);
  source(st.emissive_source, m.emissive, ce);

  float amb[3] = {ambient_[0], ambient_[1], ambient_[2]};
  float dif[3] = {0, 0, 0}, spe[3] = {0, 0, 0};
  for (const CamLight& l : lights_) {
    float L[3], atten = 1.0f, spot = 1.0f;
    if (l.type == D3DLIGHT_DIRECTIONAL) {
      // L points from the surface to the light, opposite to the way the light travels.
      L[0] = -l.dir[0]; L[1] = -l.dir[1]; L[2] = -l.dir[2];
    } else {
      L[0] = l.pos[0] - P[0]; L[1] = l.pos[1] - P[1]; L[2] = l.pos[2] - P[2];
      float d = std::sqrt(Dot3(L, L));
      // Written as a negation so that a NaN distance is skipped as well.
      if (!(d <= l.range)) continue;
      // A light exactly at the vertex leaves L zero, so it adds ambient light but no diffuse.
      if (d > 0.0f) { L[0] /= d; L[1] /= d; L[2] /= d; }
      float den = l.att0 + l.att1 * d + l.att2 * d * d;
      // Caps the attenuation when the denominator is tiny, zero or negative.
      atten = den > 1e-6f ? 1.0f / den : 1e6f;
      if (l.type == D3DLIGHT_SPOT) {
        // Cosine of the angle between the cone's axis and the ray from the light to the vertex;
        // larger means nearer the axis.
        float rho = -Dot3(L, l.dir);
        if (rho > l.cos_theta) spot = 1.0f;
        else if (rho <= l.cos_phi) spot = 0.0f;
        else if (l.cos_theta > l.cos_phi) {
          // Fades from 0 at the outer cone to 1 at the inner. With cosines of 0.9 inside and 0.7
          // outside, rho 0.8 gives 0.5, and a falloff of 2 turns that into 0.25.
          float t = (rho - l.cos_phi) / (l.cos_theta - l.cos_phi);
          spot = l.falloff == 1.0f ? t : std::pow(t, l.falloff);
        }
      }
    }
    const float k = atten * spot;
    if (k == 0.0f) continue;
    for (int c = 0; c < 3; ++c) amb[c] += k * l.ambient[c];
    // Without a normal only the ambient part of a light can count.
    if (!has_normal) continue;
    float ndl = Dot3(N, L);
    // Surfaces facing away get no diffuse and no specular light, though the ambient part is
    // already added.
    if (ndl <= 0.0f) continue;
    for (int c = 0; c < 3; ++c) dif[c] += k * ndl * l.diffuse[c];
    if (st.specular) {
      float V[3];
      if (st.local_viewer) {
        V[0] = -P[0]; V[1] = -P[1]; V[2] = -P[2];
        Normalize3(V);
      } else {
        // A distant viewer sits towards negative z, since the camera looks along positive z.
        V[0] = 0; V[1] = 0; V[2] = -1;
      }
      float H[3] = {L[0] + V[0], L[1] + V[1], L[2] + V[2]};
      Normalize3(H);
      float ndh = Dot3(N, H);
      if (ndh > 0.0f) {
        float s = k * std::pow(ndh, m.power);
        for (int c = 0; c < 3; ++c) spe[c] += s * l.specular[c];
      }
    }
  }
  for (int c = 0; c < 3; ++c) {
    // Saturates once, after the whole sum, so partial sums may exceed 1. Emissive 0.1, ambient 0.5
    // * 0.4 and diffuse 0.8 * 0.5 make 0.7, stored as 178.5.
    out.diffuse[c] = 255.0f * Sat(ce[c] + ca[c] * amb[c] + cd[c] * dif[c]);
    // Only three channels are written; the fourth carries the fog factor and is set by Finish.
    out.specular[c] = st.specular ? 255.0f * Sat(cs[c] * spe[c]) : 0.0f;
  }
  // Alpha comes from the diffuse source alone; lights do not change it.
  out.diffuse[3] = 255.0f * Sat(cd[3]);
}

void VertexProcessor::Process(const FvfLayout& lay, const uint8_t* data, size_t first, size_t count, PVertex* out,
                              const float (*clip_data)[4]) {
  const size_t stride = static_cast<size_t>(lay.stride);
  size_t k = 0;
#if defined(__SSE2__)
  // ProcessFour takes its colours from the material only, so a vertex with its own colours must go
  // one by one.
  const bool lit_four = lights_four_ && !lay.rhw && lay.normal >= 0 && lay.diffuse < 0 && lay.specular < 0;
  const bool unlit_four = !st_->lighting && !lay.rhw && lay.normal < 0;
  if (lit_four || unlit_four) {
    // Full groups of four only: for 10 vertices this handles 8 and leaves k at 8 for the loop
    // below. clip_data can be ignored here, as it matters only for transformed vertices, which
    // both conditions exclude.
    for (; k + 4 <= count; k += 4) {
      const uint8_t* const v[4] = {data + (first + k) * stride, data + (first + k + 1) * stride,
                                   data + (first + k + 2) * stride, data + (first + k + 3) * stride};
      PVertex* const o[4] = {&out[k], &out[k + 1], &out[k + 2], &out[k + 3]};
      if (lit_four) ProcessFour(lay, v, o);
      else ProcessFourUnlit(lay, v, o);
    }
  }
#endif
  // Handles the remainder, or all vertices if no batch path applies. clip_data is indexed like
  // data, by first + k.
  for (; k < count; ++k)
    ProcessOne(lay, data + (first + k) * stride, out[k], clip_data ? clip_data[first + k] : nullptr);
}

void VertexProcessor::ProcessOne(const FvfLayout& lay, const uint8_t* v, PVertex& o, const float* clip) const {
  const VertexState& st = *st_;
  const int stages = st.stage_count;
  SVertex& s = o.s;
  // A vertex without colours counts as opaque white with no specular.
  uint32_t dcol = 0xFFFFFFFFu, scol = 0;
  if (lay.diffuse >= 0) dcol = ReadU32(v + lay.diffuse);
  if (lay.specular >= 0) scol = ReadU32(v + lay.specular);
  // Transformed vertices already have screen positions, so they skip the matrices, lighting and
  // Finish.
  if (lay.rhw) {
    s.x = ReadF(v);
    s.y = ReadF(v + 4);
    s.z = ReadF(v + 8);
    s.rhw = ReadF(v + 12);
    // With stored clip positions the vertex can still be clipped; its outcode is worked out again
    // against the current guard band.
    if (clip) {
      std::memcpy(o.clip, clip, sizeof o.clip);
      o.code = OutcodeIn(gx0_, gx1_, gy0_, gy1_, o.clip);
    } else {
      // Without them the screen position fills the slot with w = 1, and the zero outcode marks the
      // vertex as needing no clipping.
      o.clip[0] = s.x; o.clip[1] = s.y; o.clip[2] = s.z; o.clip[3] = 1.0f;
      o.code = 0;
    }
    ColorTo255(dcol, s.diffuse);
    ColorTo255(scol, s.specular);
    // The specular alpha is the vertex's own fog factor. If there is no specular colour it must be
    // 255, no fog, rather than the 0 that the default colour gives.
    s.specular[3] = lay.specular >= 0 ? static_cast<float>(scol >> 24) : 255.0f;
    for (int t = 0; t < stages; ++t) {
      int set = static_cast<int>(st.tex_index[t] & 0xFFFF);
      float uu = 0, vv = 0;
      // A stage that names a set the vertex lacks gets 0, 0; a one-component set gets v = 0.
      if (set < lay.tex_count) {
        uu = ReadF(v + lay.tex_offset[set]);
        if (lay.tex_size[set] > 1) vv = ReadF(v + lay.tex_offset[set] + 4);
      }
      s.tex[t][0] = uu; s.tex[t][1] = vv; s.tex[t][2] = 1.0f;
    }
    return;
  }
  const float x = ReadF(v), y = ReadF(v + 4), z = ReadF(v + 8);
  const D3DMATRIX& a = wvp_;
  o.clip[0] = x * a._11 + y * a._21 + z * a._31 + a._41;
  o.clip[1] = x * a._12 + y * a._22 + z * a._32 + a._42;
  o.clip[2] = x * a._13 + y * a._23 + z * a._33 + a._43;
  o.clip[3] = x * a._14 + y * a._24 + z * a._34 + a._44;
  o.code = OutcodeIn(gx0_, gx1_, gy0_, gy1_, o.clip);
  // Only a vertex inside is divided by w here. The others are projected after clipping, when w is
  // known to be usable.
  if (o.code == 0) Project(o);
  else { s.x = s.y = s.z = s.rhw = 0.0f; }
  const D3DMATRIX& b = wv_;
  float P[3] = {x * b._11 + y * b._21 + z * b._31 + b._41, x * b._12 + y * b._22 + z * b._32 + b._42,
                x * b._13 + y * b._23 + z * b._33 + b._43};
  float N[3] = {0, 0, 0};
  const bool has_normal = lay.normal >= 0;
  if (has_normal) {
    float nx = ReadF(v + lay.normal), ny = ReadF(v + lay.normal + 4), nz = ReadF(v + lay.normal + 8);
    N[0] = nx * nm_[0][0] + ny * nm_[1][0] + nz * nm_[2][0];
    N[1] = nx * nm_[0][1] + ny * nm_[1][1] + nz * nm_[2][1];
    N[2] = nx * nm_[0][2] + ny * nm_[1][2] + nz * nm_[2][2];
    // Done only on request: a scaling world matrix otherwise changes the length of N and with it
    // the brightness.
    if (st.normalize) Normalize3(N);
  }
  if (st.lighting) {
    // Null tells Light that the vertex has no such colour, so the defaults above are not mistaken
    // for real ones.
    Light(P, N, has_normal, lay.diffuse >= 0 ? &dcol : nullptr, lay.specular >= 0 ? &scol : nullptr, s);
  } else {
    ColorTo255(dcol, s.diffuse);
    ColorTo255(scol, s.specular);
  }
  // Must come after the colours, because it overwrites the specular alpha with the fog factor.
  Finish(lay, v, P, N, s);
}

#if defined(__SSE2__)
namespace {
// The mask lanes must be all ones or all zeros, as the SSE comparisons produce them.
inline __m128 Blend4(__m128 mask, __m128 a, __m128 b) {  // a where mask, else b
  return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}
// 255 * Sat(v) of four values.
inline __m128 Sat255(__m128 v) {
  const __m128 one = _mm_set1_ps(1.0f);
  // The outer mask turns negative values and NaN into 0, matching Sat.
  const __m128 s = _mm_and_ps(_mm_cmpgt_ps(v, _mm_setzero_ps()), Blend4(_mm_cmplt_ps(v, one), v, one));
  return _mm_mul_ps(_mm_set1_ps(255.0f), s);
}
// a0 * m0 + a1 * m1 + a2 * m2 (+ m3), added in that order as the one-vertex path adds them.
inline __m128 Dot3x4(const __m128 a[3], float m0, float m1, float m2) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a[0], _mm_set1_ps(m0)), _mm_mul_ps(a[1], _mm_set1_ps(m1))),
                    _mm_mul_ps(a[2], _mm_set1_ps(m2)));
}
inline __m128 Dot3x4(const __m128 a[3], const __m128 b[3]) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a[0], b[0]), _mm_mul_ps(a[1], b[1])), _mm_mul_ps(a[2], b[2]));
}
}  // namespace

// Clip-space positions (rows 0..3), screen positions x, y, z, rhw as Project gives them (rows
// 4..7), camera-space positions (rows 8..10) and the clip outcodes (row 11, their bits) of four
// untransformed vertices, one per lane, each lane through the operations of ProcessOne and
// OutcodeIn in their order.
void VertexProcessor::Positions(const uint8_t* const v[4], float f[12][4], bool camera) const {
  // The first argument goes to the lowest lane, so lane i is vertex i in the stored rows.
  auto load = [&](int offset) {
    return _mm_setr_ps(ReadF(v[0] + offset), ReadF(v[1] + offset), ReadF(v[2] + offset), ReadF(v[3] + offset));
  };
  const __m128 pos[3] = {load(0), load(4), load(8)};
  // pos times column j of a matrix held as wvp4_ (rows 0..2, then row 3 added), as Dot3x4 adds.
  auto column = [&](const auto& m, int j) {
    const __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(pos[0], _mm_load_ps(m[0][j])), _mm_mul_ps(pos[1], _mm_load_ps(m[1][j]))),
                                _mm_mul_ps(pos[2], _mm_load_ps(m[2][j])));
    return _mm_add_ps(d, _mm_load_ps(m[3][j]));
  };
  __m128 clip[4];
  for (int j = 0; j < 4; ++j) clip[j] = column(wvp4_, j);
  // If camera is false, rows 8 to 10 stay unwritten and must not be read.
  if (camera)
    for (int j = 0; j < 3; ++j) _mm_store_ps(f[8 + j], column(wv4_, j));
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const D3DVIEWPORT7& vp = st_->viewport;
  // Lanes with w = 0 do divide by zero, but the blend discards that result and puts 0 in, as
  // Project does.
  const __m128 rhw = Blend4(_mm_cmpneq_ps(clip[3], zero), _mm_div_ps(one, clip[3]), zero);
  const __m128 hw = _mm_set1_ps(static_cast<float>(vp.dwWidth) * 0.5f),
               hh = _mm_set1_ps(static_cast<float>(vp.dwHeight) * 0.5f);
  // f must be aligned to 16 bytes, which these stores require; the callers declare it so.
  for (int j = 0; j < 4; ++j) _mm_store_ps(f[j], clip[j]);
  // Projects all four lanes whatever their outcode; Place drops the results of vertices that are
  // outside.
  _mm_store_ps(f[4], _mm_add_ps(_mm_set1_ps(static_cast<float>(vp.dwX)), _mm_mul_ps(_mm_add_ps(one, _mm_mul_ps(clip[0], rhw)), hw)));
  _mm_store_ps(f[5], _mm_add_ps(_mm_set1_ps(static_cast<float>(vp.dwY)), _mm_mul_ps(_mm_sub_ps(one, _mm_mul_ps(clip[1], rhw)), hh)));
  _mm_store_ps(f[6], _mm_add_ps(_mm_set1_ps(vp.dvMinZ), _mm_mul_ps(_mm_mul_ps(clip[2], rhw), _mm_set1_ps(vp.dvMaxZ - vp.dvMinZ))));
  _mm_store_ps(f[7], rhw);
  const __m128 w = clip[3];
  // A comparison gives all ones or zeros in a lane, so the AND leaves just the wanted bit.
  auto bit = [](__m128 test, int b) { return _mm_and_si128(_mm_castps_si128(test), _mm_set1_epi32(b)); };
  __m128i code = bit(_mm_cmplt_ps(clip[0], _mm_mul_ps(_mm_set1_ps(gx0_), w)), 1);
  code = _mm_or_si128(code, bit(_mm_cmpgt_ps(clip[0], _mm_mul_ps(_mm_set1_ps(gx1_), w)), 2));
  code = _mm_or_si128(code, bit(_mm_cmplt_ps(clip[1], _mm_mul_ps(_mm_set1_ps(gy0_), w)), 4));
  code = _mm_or_si128(code, bit(_mm_cmpgt_ps(clip[1], _mm_mul_ps(_mm_set1_ps(gy1_), w)), 8));
  code = _mm_or_si128(code, bit(_mm_cmplt_ps(clip[2], zero), 16));
  code = _mm_or_si128(code, bit(_mm_cmpgt_ps(clip[2], w), 32));
  code = _mm_or_si128(code, bit(_mm_cmpngt_ps(w, _mm_set1_ps(1e-6f)), 64));  // NaN counts as outside
  // The cast changes only the type, so the row holds integer bits and not float values.
  _mm_store_ps(f[11], _mm_castsi128_ps(code));
}

// The clip position, outcode and screen position of lane i of Positions.
inline void VertexProcessor::Place(const float f[12][4], int i, PVertex& o) const {
  SVertex& s = o.s;
  for (int j = 0; j < 4; ++j) o.clip[j] = f[j][i];
  // Copies the bits back into an integer; an ordinary conversion from float would give a wrong
  // code.
  std::memcpy(&o.code, &f[11][i], 4);
  if (o.code == 0) {
    s.x = f[4][i], s.y = f[5][i], s.z = f[6][i], s.rhw = f[7][i];
  } else {
    s.x = s.y = s.z = s.rhw = 0.0f;
  }
}

// Each lane goes through the operations of ProcessOne and Light, in their order, so the four
// vertices come out as they would one by one.
void VertexProcessor::ProcessFour(const FvfLayout& lay, const uint8_t* const v[4], PVertex* const out[4]) const {
  const VertexState& st = *st_;
  auto load = [&](int offset) {
    return _mm_setr_ps(ReadF(v[0] + offset), ReadF(v[1] + offset), ReadF(v[2] + offset), ReadF(v[3] + offset));
  };
  alignas(16) float f[15][4];  // Positions' rows, then N 0..2; one vertex per lane
  Positions(v, f);
  const __m128 nin[3] = {load(lay.normal), load(lay.normal + 4), load(lay.normal + 8)};
  __m128 P[3], N[3];
  for (int j = 0; j < 3; ++j) P[j] = _mm_load_ps(f[8 + j]);
  for (int j = 0; j < 3; ++j) N[j] = Dot3x4(nin, nm_[0][j], nm_[1][j], nm_[2][j]);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  if (st.normalize) {
    const __m128 l2 = Dot3x4(N, N);
    // A zero-length normal makes inv infinite; the blend keeps the original N in that lane.
    const __m128 inv = _mm_div_ps(one, _mm_sqrt_ps(l2)), pos_l2 = _mm_cmpgt_ps(l2, zero);
    for (int j = 0; j < 3; ++j) N[j] = Blend4(pos_l2, _mm_mul_ps(N[j], inv), N[j]);
  }
  // Lighting, as Light with the material's colours.
  __m128 amb[3], dif[3];
  for (int c = 0; c < 3; ++c) amb[c] = _mm_set1_ps(ambient_[c]), dif[c] = zero;
  for (const CamLight& l : lights_) {
    // on marks the lanes this light still reaches. It takes the place of the continue statements
    // in Light, since four vertices cannot leave the loop separately.
    __m128 L[3], k = one, on = _mm_castsi128_ps(_mm_set1_epi32(-1));
    if (l.type == D3DLIGHT_DIRECTIONAL) {
      for (int c = 0; c < 3; ++c) L[c] = _mm_set1_ps(-l.dir[c]);
    } else {
      for (int c = 0; c < 3; ++c) L[c] = _mm_sub_ps(_mm_set1_ps(l.pos[c]), P[c]);
      const __m128 d = _mm_sqrt_ps(Dot3x4(L, L));
      // False for a NaN distance, so such a lane is left out as in Light.
      on = _mm_cmple_ps(d, _mm_set1_ps(l.range));
      const __m128 pos_d = _mm_cmpgt_ps(d, zero);
      for (int c = 0; c < 3; ++c) L[c] = Blend4(pos_d, _mm_div_ps(L[c], d), L[c]);
      const __m128 den = _mm_add_ps(_mm_add_ps(_mm_set1_ps(l.att0), _mm_mul_ps(_mm_set1_ps(l.att1), d)),
                                    _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(l.att2), d), d));
      const __m128 atten = Blend4(_mm_cmpgt_ps(den, _mm_set1_ps(1e-6f)), _mm_div_ps(one, den), _mm_set1_ps(1e6f));
      k = _mm_mul_ps(atten, one);  // times the spot factor, 1
      on = _mm_and_ps(on, _mm_cmpneq_ps(k, zero));
    }
    for (int c = 0; c < 3; ++c)
      amb[c] = Blend4(on, _mm_add_ps(amb[c], _mm_mul_ps(k, _mm_set1_ps(l.ambient[c]))), amb[c]);
    const __m128 ndl = Dot3x4(N, L);
    // Not-less-or-equal rather than greater, so that NaN passes as it does through the test in
    // Light.
    const __m128 lit = _mm_and_ps(on, _mm_cmpnle_ps(ndl, zero));
    // k times ndl is formed before the light's colour comes in, the same grouping as in Light, so
    // rounding agrees.
    const __m128 kn = _mm_mul_ps(k, ndl);
    for (int c = 0; c < 3; ++c)
      dif[c] = Blend4(lit, _mm_add_ps(dif[c], _mm_mul_ps(kn, _mm_set1_ps(l.diffuse[c]))), dif[c]);
  }
  const D3DMATERIAL7& m = st.material;
  const float cd[4] = {m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a};
  const float ca[3] = {m.ambient.r, m.ambient.g, m.ambient.b}, ce[3] = {m.emissive.r, m.emissive.g, m.emissive.b};
  for (int j = 0; j < 3; ++j) _mm_store_ps(f[12 + j], N[j]);
  alignas(16) float dv[3][4];
  for (int c = 0; c < 3; ++c)
    _mm_store_ps(dv[c], Sat255(_mm_add_ps(_mm_add_ps(_mm_set1_ps(ce[c]), _mm_mul_ps(_mm_set1_ps(ca[c]), amb[c])),
                                          _mm_mul_ps(_mm_set1_ps(cd[c]), dif[c]))));
  alignas(16) float alpha[4];
  _mm_store_ps(alpha, Sat255(_mm_set1_ps(cd[3])));
  for (int i = 0; i < 4; ++i) {
    PVertex& o = *out[i];
    SVertex& s = o.s;
    Place(f, i, o);
    // Specular is plain zero, because lights_four_ is false whenever specular is on.
    for (int c = 0; c < 3; ++c) s.diffuse[c] = dv[c][i], s.specular[c] = 0.0f;
    s.diffuse[3] = alpha[i];
    // Gathers one vertex's column from the rows, as Finish works on single vertices.
    const float Pi[3] = {f[8][i], f[9][i], f[10][i]}, Ni[3] = {f[12][i], f[13][i], f[14][i]};
    Finish(lay, v[i], Pi, Ni, s);
  }
}

namespace {
// ColorTo255 of a colour, its four channels converted at once.
inline void ColorTo255x4(uint32_t c, float out[4]) {
  const __m128i zero = _mm_setzero_si128();
  // Widens the bytes to 32-bit lanes, lowest byte first: blue, green, red, alpha.
  const __m128i bgra = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c)), zero), zero);
  // Swaps red and blue to the order of ColorTo255: 0xFF804020 gives 128, 64, 32, 255. The store is
  // unaligned, so out may lie anywhere.
  _mm_storeu_ps(out, _mm_cvtepi32_ps(_mm_shuffle_epi32(bgra, _MM_SHUFFLE(3, 0, 1, 2))));
}
}  // namespace

// Four untransformed vertices without normals, lighting off: their colours as they are.
void VertexProcessor::ProcessFourUnlit(const FvfLayout& lay, const uint8_t* const v[4], PVertex* const out[4]) const {
  alignas(16) float f[12][4];
  // Camera-space positions are worked out only if Finish will run; the plain branch below never
  // reads them.
  Positions(v, f, !plain_finish_);
  // Finish expects a normal, and zero is what ProcessOne passes for a vertex without one.
  const float N[3] = {0, 0, 0};
  const int stages = st_->stage_count;
  for (int i = 0; i < 4; ++i) {
    PVertex& o = *out[i];
    SVertex& s = o.s;
    Place(f, i, o);
    ColorTo255x4(lay.diffuse >= 0 ? ReadU32(v[i] + lay.diffuse) : 0xFFFFFFFFu, s.diffuse);
    ColorTo255x4(lay.specular >= 0 ? ReadU32(v[i] + lay.specular) : 0u, s.specular);
    if (plain_finish_) {  // Finish without fog, every stage plain
      s.specular[3] = 255.0f;
      for (int t = 0; t < stages; ++t) PlainTex(lay, v[i], st_->tex_index[t], s.tex[t]);
      continue;
    }
    const float Pi[3] = {f[8][i], f[9][i], f[10][i]};
    Finish(lay, v[i], Pi, N, s);
  }
}
#endif

// Copies up to two coordinates of the set named in the low half of tci; a missing set or component
// reads as 0. The third output is a divisor of 1, so nothing is projected.
inline void VertexProcessor::PlainTex(const FvfLayout& lay, const uint8_t* v, DWORD tci, float out[3]) {
  const int set = static_cast<int>(tci & 0xFFFF);
  const bool has = set < lay.tex_count;
  out[0] = has ? ReadF(v + lay.tex_offset[set]) : 0.0f;
  out[1] = has && lay.tex_size[set] > 1 ? ReadF(v + lay.tex_offset[set] + 4) : 0.0f;
  out[2] = 1.0f;
}

void VertexProcessor::Finish(const FvfLayout& lay, const uint8_t* v, const float P[3], const float N[3],
                             SVertex& s) const {
  const VertexState& st = *st_;
  const int stages = st.stage_count;
  const bool fog = st.fog && st.fog_mode != D3DFOG_NONE;
  if (fog) {
    // Fog depends on depth along the camera's z axis, not on the distance to the eye.
    float d = P[2], f;
    if (st.fog_mode == D3DFOG_LINEAR) {
      float range = st.fog_end - st.fog_start;
      // With a start of 10 and an end of 50, depth 20 gives 30 / 40 = 0.75, stored as 191.25. If
      // both are equal, fog becomes a step at that depth instead of a division by zero.
      f = range != 0.0f ? (st.fog_end - d) / range : (d < st.fog_start ? 1.0f : 0.0f);
    } else if (st.fog_mode == D3DFOG_EXP) {
      f = std::exp(-st.fog_density * d);
    } else {
      float t = st.fog_density * d;
      f = std::exp(-t * t);
    }
    // 255 means no fog and 0 full fog. This replaces any alpha the vertex's specular colour had.
    s.specular[3] = 255.0f * Sat(f);
  } else {
    s.specular[3] = 255.0f;
  }
  for (int t = 0; t < stages; ++t) {
    const DWORD tci = st.tex_index[t];
    if (plain_tex_[t]) {  // the general way below gives the same for these
      PlainTex(lay, v, tci, s.tex[t]);
      continue;
    }
    // The upper half selects a generated source; the lower half is the number of a vertex set.
    const DWORD gen = tci & 0xFFFF0000u;
    float in[4] = {0, 0, 0, 0};
    int comps = 2;
    if (gen == D3DTSS_TCI_CAMERASPACENORMAL) {
      in[0] = N[0]; in[1] = N[1]; in[2] = N[2]; comps = 3;
    } else if (gen == D3DTSS_TCI_CAMERASPACEPOSITION) {
      in[0] = P[0]; in[1] = P[1]; in[2] = P[2]; comps = 3;
    } else if (gen == D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR) {
      float I[3] = {0, 0, 1};
      if (st.local_viewer) { I[0] = P[0]; I[1] = P[1]; I[2] = P[2]; Normalize3(I); }
      float nd = 2.0f * Dot3(N, I);
      in[0] = I[0] - nd * N[0]; in[1] = I[1] - nd * N[1]; in[2] = I[2] - nd * N[2]; comps = 3;
    } else {
      int set = static_cast<int>(tci & 0xFFFF);
      // in stays all zero when the vertex lacks the set, so the coordinates default to 0.
      if (set < lay.tex_count) {
        comps = lay.tex_size[set];
        for (int c = 0; c < comps; ++c) in[c] = ReadF(v + lay.tex_offset[set] + 4 * c);
      }
    }
    const DWORD flags = st.tex_flags[t];
    const DWORD n = flags & 0xFF;
    if (n >= 1 && n <= 4) {
      // Missing components: the first is 1, the others 0 (so 2D coordinates translate by row 3).
      if (comps < 4) in[comps] = 1.0f;
      const D3DMATRIX& m = st.texture[t];
      float r[4];
      for (int j = 0; j < 4; ++j) r[j] = in[0] * m.m[0][j] + in[1] * m.m[1][j] + in[2] * m.m[2][j] + in[3] * m.m[3][j];
      s.tex[t][0] = r[0];
      s.tex[t][1] = n >= 2 ? r[1] : 0.0f;
      // With projection the last of the n outputs is the divisor: r[2] for n = 3, r[3] for n = 4.
      s.tex[t][2] = (flags & D3DTTFF_PROJECTED) ? r[n - 1] : 1.0f;
    } else {
      s.tex[t][0] = in[0];
      s.tex[t][1] = in[1];
      s.tex[t][2] = 1.0f;
    }
  }
}

namespace {
// Interpolates in clip space, before the division by w, where attributes vary linearly along an
// edge. The screen position and outcode of o are left as they were, so the caller has to project
// it.
void Lerp(const PVertex& a, const PVertex& b, float t, int stages, PVertex& o) {
  for (int i = 0; i < 4; ++i) o.clip[i] = a.clip[i] + (b.clip[i] - a.clip[i]) * t;
  for (int i = 0; i < 4; ++i) {
    o.s.diffuse[i] = a.s.diffuse[i] + (b.s.diffuse[i] - a.s.diffuse[i]) * t;
    o.s.specular[i] = a.s.specular[i] + (b.s.specular[i] - a.s.specular[i]) * t;
  }
  for (int s = 0; s < stages; ++s)
    for (int i = 0; i < 3; ++i) o.s.tex[s][i] = a.s.tex[s][i] + (b.s.tex[s][i] - a.s.tex[s][i]) * t;
}

// Signed distance of a clip position to a plane, zero or more being inside. Plane numbers follow
// the bit order of OutcodeIn. For a right edge of 2 and w = 1, x = 3 gives -1, outside.
struct PlaneEval {
  float g[4];  // guard band factors: x0, x1, y0, y1
  float operator()(int plane, const float c[4]) const {
    switch (plane) {
      case 0: return c[0] - g[0] * c[3];
      case 1: return g[1] * c[3] - c[0];
      case 2: return c[1] - g[2] * c[3];
      case 3: return g[3] * c[3] - c[1];
      case 4: return c[2];
      case 5: return c[3] - c[2];
      default: return c[3] - 1e-6f;
    }
  }
};
PlaneEval Planes(const VertexState& st) {
  PlaneEval pe;
  // The same function fills the band that Begin uses for outcodes, so codes and cuts agree on the
  // edges.
  GuardBand(st, &pe.g[0], &pe.g[1], &pe.g[2], &pe.g[3]);
  return pe;
}
}  // namespace

// Cuts a convex polygon against one plane after another, feeding each result into the next.
// Returns the number of vertices written to out, or 0 if nothing is left; the inputs are not
// changed. A triangle can grow to 10 vertices, one per plane, and out needs room for them.
int ClipPolygon(const VertexProcessor& vp, const PVertex* const* in, int n, PVertex* out) {
  // Outcodes of the inputs decide which planes need work.
  uint32_t any = 0;
  for (int i = 0; i < n; ++i) any |= in[i]->code;
  PVertex bufa[16], bufb[16];
  PVertex* cur = bufa;
  PVertex* nxt = bufb;
  for (int i = 0; i < n; ++i) cur[i] = *in[i];
  const int stages = vp.state().stage_count;
  const PlaneEval pe = Planes(vp.state());
  for (int plane = 0; plane < 7; ++plane) {
    // If all inputs are inside a plane, points cut from their edges are inside too, so it can be
    // skipped.
    if (!(any & (1u << plane))) continue;
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const PVertex& a = cur[i];
      // The modulo joins the last vertex to the first and closes the polygon.
      const PVertex& b = cur[(i + 1) % n];
      float da = pe(plane, a.clip), db = pe(plane, b.clip);
      if (da >= 0.0f) nxt[m++] = a;
      // The edge crosses the plane, so the crossing point is added. The signs differ, so da - db
      // is not zero; da = 3 and db = -1 give t = 0.75.
      if ((da >= 0.0f) != (db >= 0.0f)) {
        float t = da / (da - db);
        Lerp(a, b, t, stages, nxt[m]);
        ++m;
      }
      // One pass of the loop adds at most two vertices, so stopping at 15 keeps m within the 16
      // slots.
      if (m >= 15) break;
    }
    std::swap(cur, nxt);
    n = m;
    // Fewer than three vertices enclose no area.
    if (n < 3) return 0;
  }
  for (int i = 0; i < n; ++i) {
    out[i] = cur[i];
    // Needed for each vertex: Lerp makes no screen position, and inputs that were outside never
    // had one.
    vp.Project(out[i]);
  }
  return n;
}

// Narrows the range t0 to t1 of the line that is inside all planes, then cuts each end once.
// Returns false if nothing remains. oa must not be a, because the second Lerp still reads a after
// *oa has changed.
bool ClipLine(const VertexProcessor& vp, const PVertex& a, const PVertex& b, PVertex* oa, PVertex* ob) {
  *oa = a;
  *ob = b;
  const int stages = vp.state().stage_count;
  const PlaneEval pe = Planes(vp.state());
  float t0 = 0.0f, t1 = 1.0f;
  for (int plane = 0; plane < 7; ++plane) {
    float da = pe(plane, a.clip), db = pe(plane, b.clip);
    if (da < 0.0f && db < 0.0f) return false;
    // The line enters through this plane, so the start moves forward: da = -1 and db = 3 give
    // 0.25. Leaving a plane lowers t1 in the same way.
    if (da < 0.0f) t0 = std::max(t0, da / (da - db));
    else if (db < 0.0f) t1 = std::min(t1, da / (da - db));
  }
  // The line leaves one plane before it enters another, so it misses the volume though no single
  // plane rejected it.
  if (t0 > t1) return false;
  // Both ends are computed from the original a and b, since t0 and t1 are measured on the uncut
  // line. An end that was inside keeps its exact values.
  if (t0 > 0.0f) Lerp(a, b, t0, stages, *oa);
  if (t1 < 1.0f) Lerp(a, b, t1, stages, *ob);
  vp.Project(*oa);
  vp.Project(*ob);
  return true;
}

}  // namespace d3dsw

// Vertex processing of the software 3D device: flexible vertex formats, transform, lighting,
// texture coordinate generation and transforms, vertex fog, clipping in homogeneous space, and
// assembly of primitives for the rasteriser.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d/d3d.h"
#include "platform/d3d/raster.h"

namespace d3dsw {

struct FvfLayout {
  DWORD fvf = 0;
  int stride = 0;
  bool rhw = false;  // pre-transformed positions
  int weights = 0;
  int normal = -1, diffuse = -1, specular = -1;  // byte offsets, -1 when absent
  int tex_count = 0;
  int tex_offset[8] = {};
  int tex_size[8] = {};
};
// False for formats that are not valid (no position, more than 8 sets, reserved bits).
bool DecodeFvf(DWORD fvf, FvfLayout* out);

// The state vertex processing reads, filled by the device before a draw.
struct VertexState {
  D3DMATRIX world, view, projection;
  D3DMATRIX texture[8];
  D3DVIEWPORT7 viewport;
  D3DMATERIAL7 material;
  std::vector<D3DLIGHT7> lights;  // enabled lights, world space
  bool lighting = true;
  uint32_t ambient = 0;
  bool color_vertex = true;
  DWORD diffuse_source = D3DMCS_COLOR1, specular_source = D3DMCS_COLOR2;
  DWORD ambient_source = D3DMCS_MATERIAL, emissive_source = D3DMCS_MATERIAL;
  bool normalize = false;
  bool local_viewer = true;
  bool specular = false;
  bool fog = false;
  DWORD fog_mode = D3DFOG_NONE;
  float fog_start = 0, fog_end = 1, fog_density = 1;
  int stage_count = 0;
  DWORD tex_index[8] = {};
  DWORD tex_flags[8] = {};
  float guard = 16384.0f;  // pixels beyond the viewport that may be drawn without clipping
};

// A processed vertex: clip-space position, clip outcode, and the rasteriser vertex.
struct PVertex {
  float clip[4];
  uint32_t code;
  SVertex s;
};

class VertexProcessor {
 public:
  // Precomputes matrices and lights for the draws that follow.
  void Begin(const VertexState& state);
  // Processes count vertices of a buffer, starting at vertex first, into out.
  // clip_data (optional): clip-space positions kept for pre-transformed vertices.
  void Process(const FvfLayout& layout, const uint8_t* data, size_t first, size_t count, PVertex* out,
               const float (*clip_data)[4] = nullptr);
  // Screen position from a clip-space position.
  void Project(PVertex& v) const;
  // Clip outcode of a clip-space position (0 inside).
  uint32_t Outcode(const float c[4]) const;

  const VertexState& state() const { return *st_; }

 private:
  void Light(const float p[3], const float n[3], bool has_normal, const uint32_t* vdiff, const uint32_t* vspecular,
             SVertex& out) const;
  void ProcessOne(const FvfLayout& layout, const uint8_t* v, PVertex& out, const float* clip) const;
  // Four untransformed vertices with normals and without colours, lit by lights_four_ lights.
  void ProcessFour(const FvfLayout& layout, const uint8_t* const v[4], PVertex* const out[4]) const;
  // Four untransformed vertices without normals, lighting off.
  void ProcessFourUnlit(const FvfLayout& layout, const uint8_t* const v[4], PVertex* const out[4]) const;
  // camera: the camera-space positions too (rows 8..10).
  void Positions(const uint8_t* const v[4], float f[12][4], bool camera = true) const;
  void Place(const float f[12][4], int i, PVertex& o) const;
  // Fog and texture coordinates of a vertex from its camera-space position and normal.
  inline void Finish(const FvfLayout& layout, const uint8_t* v, const float P[3], const float N[3],
                     SVertex& s) const;

  const VertexState* st_ = nullptr;
  D3DMATRIX wv_{}, wvp_{};
  // Each element of wvp_ and wv_ four times, as the four-vertex loops multiply by them.
  alignas(16) float wvp4_[4][4][4] = {}, wv4_[4][3][4] = {};
  float nm_[3][3] = {};  // normal matrix (inverse transpose of world-view)
  struct CamLight {
    DWORD type;
    float pos[3], dir[3];  // camera space; dir points from the light
    float diffuse[3], specular[3], ambient[3];
    float range, falloff, att0, att1, att2, cos_theta, cos_phi;
  };
  std::vector<CamLight> lights_;
  bool lights_four_ = false;  // lighting on, without specular, by directional and point lights only
  bool plain_tex_[8] = {};    // stage takes its coordinate set's u and v as they are
  bool plain_finish_ = false;  // no vertex fog, and every stage plain
  // The coordinates of a plain stage t: its set's u and v as they are, q 1.
  static void PlainTex(const FvfLayout& layout, const uint8_t* v, DWORD tci, float out[3]);
  float ambient_[3] = {};
  float gx0_ = -1, gx1_ = 1, gy0_ = -1, gy1_ = 1;  // guard band in normalised device units
};

// Clips a polygon (in clip space) against the frustum and guard band; returns the vertex count
// (0 when nothing is left). out must hold 16 vertices. New vertices are projected.
int ClipPolygon(const VertexProcessor& vp, const PVertex* const* in, int n, PVertex* out);
// Clips a line; false when nothing is left.
bool ClipLine(const VertexProcessor& vp, const PVertex& a, const PVertex& b, PVertex* oa, PVertex* ob);

D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b);
D3DMATRIX Identity();

}  // namespace d3dsw

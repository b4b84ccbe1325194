// The rasteriser of the software 3D device: screen-space triangles, lines and points drawn into
// plain memory (a colour buffer and an optional depth/stencil buffer), with the per-pixel state
// of a draw (depth and stencil tests, texture stages, fog, alpha test, blending) turned once per
// draw into a short list of span functions.
//
// Coverage: pixel centres lie at integer coordinates; a triangle covers the centres inside it,
// with the top-left rule for centres on an edge (left and top edges in, right and bottom edges
// out), computed exactly on vertices snapped to 1/16 pixel. Every attribute is evaluated per pixel
// as a + dadx * (x - x0) + dady * (y - y0) from the primitive's first vertex, for lines as for
// triangles, so equal depths give equal Z values whatever draws them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace d3dsw {

enum class ColorFormat : uint8_t { None, X8R8G8B8, A8R8G8B8, R5G6B5, X1R5G5B5, A1R5G5B5 };
enum class DepthFormat : uint8_t { None, Z16, Z32, Z24S8, S8Z24 };

// A buffer in memory; rows are pitch bytes apart.
struct Buffer {
  uint8_t* bits = nullptr;
  int32_t pitch = 0;
  int width = 0;
  int height = 0;
};

struct Target {
  Buffer color;
  ColorFormat color_format = ColorFormat::None;
  Buffer depth;
  DepthFormat depth_format = DepthFormat::None;
};

// One level of a texture, as 0xAARRGGBB texels.
struct TexLevel {
  const uint32_t* texels = nullptr;
  int pitch = 0;  // in texels
  int width = 0, height = 0;
  // The generation of the texels' surface (see ddraw::SurfaceMemory), read when they are used;
  // null where it is not followed (the samples of such a level are never reused).
  const std::atomic<uint64_t>* generation = nullptr;
};

inline constexpr int kMaxLevels = 14;
struct TexView {
  int levels = 0;
  TexLevel level[kMaxLevels];
  uint32_t alpha_or = 0;  // or-ed into every sample (0xFF000000 for formats without alpha)
};

inline constexpr int kMaxStages = 8;

// A vertex ready for rasterising: screen position, colours 0..255, texture coordinates per stage.
struct SVertex {
  float x, y, z, rhw;
  float diffuse[4];   // r, g, b, a
  float specular[4];  // r, g, b, fog factor (255 = no fog)
  float tex[kMaxStages][3];  // u, v, q per texture stage (q is 1 unless projected)
};

enum Cmp : uint8_t { kNever = 1, kLess, kEqual, kLessEqual, kGreater, kNotEqual, kGreaterEqual, kAlways };

enum class Op : uint8_t {
  Disable = 1, SelectArg1, SelectArg2, Modulate, Modulate2x, Modulate4x, Add, AddSigned,
  AddSigned2x, Subtract, BlendDiffuseAlpha = 12, BlendTextureAlpha, BlendFactorAlpha,
  BlendTextureAlphaPM, BlendCurrentAlpha,
};

enum class Blend : uint8_t {
  Zero = 1, One, SrcColor, InvSrcColor, SrcAlpha, InvSrcAlpha, DestAlpha, InvDestAlpha,
  DestColor, InvDestColor, SrcAlphaSat,
};

enum class Filter : uint8_t { Point, Linear };
enum class MipFilter : uint8_t { None, Point, Linear };
enum class Address : uint8_t { Wrap, Mirror, Clamp };

// Everything the rasteriser needs to know about the state, in plain values. The device fills it
// from its render and texture-stage states; Prepare() then picks the span functions.
struct RasterState {
  // Rectangle that may be written: [x0, x1) x [y0, y1), within the target.
  int clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;
  bool gouraud = true;
  bool last_pixel = true;
  bool perspective = true;

  bool z_enable = false;
  bool z_write = false;
  uint8_t z_func = kLessEqual;

  bool stencil_enable = false;
  uint8_t stencil_func = kAlways;
  uint8_t stencil_fail = 1, stencil_zfail = 1, stencil_pass = 1;  // D3DSTENCILOP values
  uint32_t stencil_ref = 0, stencil_mask = 0xFFFFFFFF, stencil_write_mask = 0xFFFFFFFF;

  bool alpha_test = false;
  uint8_t alpha_func = kAlways;
  uint32_t alpha_ref = 0;

  bool blend_enable = false;
  Blend src_blend = Blend::One, dst_blend = Blend::Zero;

  bool fog_enable = false;
  uint32_t fog_color = 0;
  bool specular_enable = false;
  uint32_t texture_factor = 0xFFFFFFFF;

  struct Stage {
    Op color_op = Op::Disable, alpha_op = Op::Disable;
    uint8_t color_arg1 = 2, color_arg2 = 1, alpha_arg1 = 2, alpha_arg2 = 1;  // D3DTA values
    const TexView* texture = nullptr;  // null: the texture argument is opaque white
    Filter mag = Filter::Point, min = Filter::Point;
    MipFilter mip = MipFilter::None;
    Address address_u = Address::Wrap, address_v = Address::Wrap;
    float lod_bias = 0;
    int max_mip_level = 0;
    bool projected = false;
    uint8_t wrap = 0;  // D3DWRAP_U | D3DWRAP_V of its coordinate set
  };
  int stage_count = 0;  // stages before the first disabled one
  Stage stage[kMaxStages];
};

struct Pipeline;
class BandPool;
class SampleCache;

// Threads that draw batches (see Rasterizer::BeginBatch), the calling thread included. The
// default is one per processor, at most 8; BW_D3D_THREADS in the environment sets it at start.
// Set to 1, every primitive is drawn on the calling thread.
void SetRasterThreads(int threads);
int RasterThreads();

// Loops of eight pixels at a time (AVX2) run where the processor has them, unless turned off
// here or by BW_D3D_WIDE=0 in the environment at start; the loops of four they stand for draw the
// same pixels, which is how the two are compared. Draws prepared after the call follow the setting.
void SetWideRaster(bool on);
bool WideRaster();  // the processor has them and they are not turned off

// Samples of full-screen passes that stay the same from frame to frame are kept and read back in
// later frames (see sample_cache.h) unless turned off here or by BW_D3D_REUSE=0 in the
// environment at start; the pixels are the same either way. Draws prepared after the call follow
// the setting.
void SetSampleReuse(bool on);
bool SampleReuse();

// A prepared draw: the state and the span functions it chose. Rebuilt when the state changes.
//
// A pixel's value depends only on the primitives that cover it and their order, never on how the
// frame is cut up: level-of-detail choices and pixel lists are made per band of 8 rows, counted
// from the top of the target. A batch is therefore drawn in bands of rows on several threads,
// each band taking its primitives in submission order, with the same pixels as one thread.
class Rasterizer {
 public:
  Rasterizer();
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // Binds a target and a state. Formats the rasteriser cannot draw leave it drawing nothing.
  void Prepare(const Target& target, const RasterState& state);

  // Flat shading colours come from `flat` (the first vertex of the primitive as submitted).
  void TriangleFlat(const SVertex& a, const SVertex& b, const SVertex& c, const SVertex& flat);
  void Line(const SVertex& a, const SVertex& b, bool last_pixel);
  void Point(const SVertex& a);

  // Between BeginBatch and EndBatch primitives are only recorded, by reference: their vertices
  // must stay in place until EndBatch, which draws them all (on RasterThreads() threads) and
  // returns when they are drawn. The state may not change within a batch.
  void BeginBatch();
  void EndBatch();
  bool batching() const { return batching_; }

  // Calls part(begin, end) over pieces of [0, count) that together cover it once, on the
  // drawing threads when there are several and count is large, else once on this thread.
  // Pieces may run at the same time: part must only write what its own indices own.
  void ForEachPart(size_t count, const std::function<void(size_t, size_t)>& part);

  // Ends a frame (the device's scene): samples kept for reuse that were not used lately go.
  void NextFrame();

 private:
  struct Prim {
    uint8_t kind;  // 0 triangle, 1 line, 2 point
    bool last_pixel;
    int y0, y1;  // rows it may touch, [y0, y1)
    const SVertex* v[4];
  };
  void DrawBatch();
  BandPool& Pool(int threads);

  Pipeline* p_;
  bool batching_ = false;
  std::vector<Prim> batch_;
  std::vector<uint32_t> bin_start_, bin_items_;  // primitives of each band, in order
  std::vector<Pipeline*> workers_;  // per thread copies of p_, with their own pixel lists
  BandPool* pool_ = nullptr;
  // Samples kept for reuse: by p_, and by each band of rows of batches drawn on several threads.
  std::atomic<size_t>* sample_budget_;  // the words they store
  std::vector<SampleCache*> band_samples_;
  int pool_threads_ = 0;
  uint64_t prepared_ = 0, copied_ = 0;  // Prepare() count, and the one the copies are of
};

// Fills a rectangle of a target (already clipped to it): colour (0xAARRGGBB, packed to the
// format), depth (0..1, quantised as the rasteriser does), stencil.
void ClearRect(const Target& target, int x0, int y0, int x1, int y1, bool color, uint32_t argb,
               bool depth, float z, bool stencil, uint32_t stencil_value);

// Raw Z buffer value of a depth, exactly as drawing writes it.
uint32_t QuantizeDepth(DepthFormat format, float z);

}  // namespace d3dsw

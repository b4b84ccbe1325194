// Frame time of the fixed 3D scene on our software device, and, when the off-screen GL library is
// present, of the same picture drawn by Mesa's llvmpipe through OpenGL 1.x fixed function (with its
// own default number of render threads, or LP_NUM_THREADS when that is set). Prints both, their
// ratio, and how far the two pictures agree (PSNR). Our device is measured on one thread and on
// its default number of drawing threads (BW_D3D_THREADS sets it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "bench/d3d/scene.h"
#include "platform/d3d/raster.h"

#ifdef BW_HAVE_OSMESA
#include <GL/gl.h>
#include <GL/osmesa.h>
#endif

namespace {

using namespace d3dbench;

const SceneData& Data() {
  static const SceneData s = MakeScene();
  return s;
}

#ifdef BW_HAVE_OSMESA
class GLScene {
 public:
  explicit GLScene(const SceneData& s) : s_(s), buffer_(static_cast<size_t>(kWidth) * kHeight) {
    ctx_ = OSMesaCreateContextExt(OSMESA_BGRA, 24, 8, 0, nullptr);
    if (!ctx_ || !OSMesaMakeCurrent(ctx_, buffer_.data(), GL_UNSIGNED_BYTE, kWidth, kHeight)) {
      ok_ = false;
      return;
    }
    OSMesaPixelStore(OSMESA_Y_UP, 0);
    glViewport(0, 0, kWidth, kHeight);
    // Stored backgrounds, bottom row first as GL reads them.
    bg_color_.resize(s.bg_color.size());
    bg_depth_.resize(s.bg_depth.size());
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        bg_color_[static_cast<size_t>(kHeight - 1 - y) * kWidth + x] = s.bg_color[static_cast<size_t>(y) * kWidth + x];
        bg_depth_[static_cast<size_t>(kHeight - 1 - y) * kWidth + x] = s.bg_depth[static_cast<size_t>(y) * kWidth + x];
      }
    glGenTextures(2, tex_);
    Upload(tex_[0], s.texture, kTexSize);
    Upload(tex_[1], s.particle, kParticleSize);
    glMatrixMode(GL_PROJECTION);
    // Same projection as the device, for GL's right-handed clip space: z flipped, depth 0..1 kept.
    // The device puts pixel centres on integer screen coordinates, GL on half-integers: the
    // picture is moved half a pixel right and down (x + 1/width, y - 1/height in device units).
    const float* p = s.projection.m;
    const float n = 1.0f, f = 100.0f;
    const float hx = 1.0f / kWidth, hy = -1.0f / kHeight;
    float gp[16] = {p[0], 0, 0, 0, 0, p[5], 0, 0, -hx, -hy, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
    glLoadMatrixf(gp);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_CULL_FACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    ok_ = true;
  }
  ~GLScene() {
    if (ctx_) OSMesaDestroyContext(ctx_);
  }
  bool ok() const { return ok_; }
  // The frame as 0x00RRGGBB pixels, top row first.
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> out(buffer_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = buffer_[i] & 0xFFFFFFu;
    return out;
  }

  void Frame() {
    // Scene z is flipped for GL's view space (the camera looks down -z).
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(-1.0f, -1.0f);
    glDrawPixels(kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, bg_color_.data());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDrawPixels(kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, bg_depth_.data());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(1, 1, -1);
    float amb[4] = {0.1882f, 0.1882f, 0.1882f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, amb);
    float sun_d[4] = {0.9f, 0.85f, 0.8f, 1}, sun_p[4] = {-0.4f, 0.6f, -0.7f, 0}, zero[4] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sun_d);
    glLightfv(GL_LIGHT0, GL_POSITION, sun_p);
    glLightfv(GL_LIGHT0, GL_AMBIENT, zero);
    float lamp_d[4] = {0.6f, 0.4f, 0.2f, 1}, lamp_p[4] = {0, 0, 6, 1};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, lamp_d);
    glLightfv(GL_LIGHT1, GL_POSITION, lamp_p);
    glLightfv(GL_LIGHT1, GL_AMBIENT, zero);
    glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, 0.5f);
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.05f);
    float white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tex_[0]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The device keeps faces that are clockwise on its screen (y down). The context draws with its
    // rows stored top first, which mirrors GL's window y as well: the same faces are clockwise there.
    glFrontFace(GL_CW);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const MeshVertex* v = s_.sphere.data();
    glVertexPointer(3, GL_FLOAT, sizeof(MeshVertex), &v->x);
    glNormalPointer(GL_FLOAT, sizeof(MeshVertex), &v->nx);
    glTexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), &v->u);
    for (int i = 0; i < kSpheres; ++i) {
      glPushMatrix();
      glMultMatrixf(s_.world[i].m);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s_.sphere_indices.size()), GL_UNSIGNED_SHORT,
                     s_.sphere_indices.data());
      glPopMatrix();
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, tex_[1]);
    glEnableClientState(GL_COLOR_ARRAY);
    const ColorVertex* q = s_.quads.data();
    glVertexPointer(3, GL_FLOAT, sizeof(ColorVertex), &q->x);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(ColorVertex), &q->color);
    glTexCoordPointer(2, GL_FLOAT, sizeof(ColorVertex), &q->u);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s_.quads.size()));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    const ColorVertex* l = s_.lines.data();
    glVertexPointer(3, GL_FLOAT, sizeof(ColorVertex), &l->x);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(ColorVertex), &l->color);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(s_.lines.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glFinish();
  }

 private:
  void Upload(GLuint t, const std::vector<std::vector<uint32_t>>& levels, int size) {
    glBindTexture(GL_TEXTURE_2D, t);
    for (size_t l = 0; l < levels.size(); ++l)
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), GL_RGBA8, size >> l, size >> l, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                   levels[l].data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }

  const SceneData& s_;
  std::vector<uint32_t> buffer_, bg_color_;
  std::vector<float> bg_depth_;
  OSMesaContext ctx_ = nullptr;
  GLuint tex_[2] = {};
  bool ok_ = false;
};
#endif

// Argument: drawing threads (0: the device's default).
void BM_SoftwareDevice(benchmark::State& state) {
  const int saved = d3dsw::RasterThreads();
  if (state.range(0) > 0) d3dsw::SetRasterThreads(static_cast<int>(state.range(0)));
  D3DScene scene(Data());
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  d3dsw::SetRasterThreads(saved);
}
BENCHMARK(BM_SoftwareDevice)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

#ifdef BW_HAVE_OSMESA
void BM_Llvmpipe(benchmark::State& state) {
  GLScene scene(Data());
  if (!scene.ok()) {
    state.SkipWithError("no off-screen GL context");
    return;
  }
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// llvmpipe draws on its own render threads: wall time is what counts.
BENCHMARK(BM_Llvmpipe)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
#endif

// Frame times of several ways of drawing, measured in turns: rounds of a batch of frames for
// each, so that all of them see the same load of a shared machine. Per way: the mean of its
// fastest batch (what it does when it is not held up) and the median batch mean, in ms.
struct Times {
  double best = 1e30, median = 0;
};
std::vector<Times> Interleaved(const std::vector<std::function<void()>>& frames, int rounds, int batch) {
  std::vector<std::vector<double>> means(frames.size());
  for (const auto& f : frames)
    for (int i = 0; i < 5; ++i) f();
  for (int r = 0; r < rounds; ++r)
    for (size_t k = 0; k < frames.size(); ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < batch; ++i) frames[k]();
      const auto t1 = std::chrono::steady_clock::now();
      means[k].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count() / batch);
    }
  std::vector<Times> out(frames.size());
  for (size_t k = 0; k < frames.size(); ++k) {
    std::sort(means[k].begin(), means[k].end());
    out[k].best = means[k].front();
    out[k].median = means[k][means[k].size() / 2];
  }
  return out;
}

#ifdef BW_HAVE_OSMESA
// Peak signal-to-noise ratio of two 0x00RRGGBB pictures over their colour channels, in dB
// (infinite when they are equal).
double Psnr(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      const double d = static_cast<double>((a[i] >> (8 * k)) & 0xFF) - static_cast<double>((b[i] >> (8 * k)) & 0xFF);
      sum += d * d;
    }
  const double mse = sum / (3.0 * static_cast<double>(a.size()));
  return mse > 0 ? 10.0 * std::log10(255.0 * 255.0 / mse) : INFINITY;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  // llvmpipe's render threads: its own default (one per processor) unless LP_NUM_THREADS is set
  // from outside; it is read once, when the first context is made.
  const char* lp_threads = std::getenv("LP_NUM_THREADS");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const int threads = d3dsw::RasterThreads();
  D3DScene one(Data()), ours(Data());
  std::vector<std::function<void()>> frames = {
      [&] {
        d3dsw::SetRasterThreads(1);
        one.Frame();
      },
      [&] {
        d3dsw::SetRasterThreads(threads);
        ours.Frame();
      }};
#ifdef BW_HAVE_OSMESA
  GLScene gl(Data());
  if (gl.ok()) frames.push_back([&] { gl.Frame(); });
#endif
  const std::vector<Times> t = Interleaved(frames, 15, 20);
  d3dsw::SetRasterThreads(threads);
  std::printf("\nScene: %dx%d X8R8G8B8+Z24S8, background copy, %d lit textured triangles, %d blended quads, %d lines\n",
              kWidth, kHeight, kSpheres * kSegments * kRings * 2, kQuads, kLines);
  std::printf("Frame times measured in turns, 15 rounds of 20 frames each; fastest round (median round). The\n"
              "machine may be shared: the fastest round is the least disturbed one.\n");
  auto line = [](const char* who, const Times& x, const char* note) {
    std::printf("%-16s: %7.3f ms/frame  %7.1f frames/s  (median %7.3f ms)  %s\n", who, x.best, 1000.0 / x.best,
                x.median, note);
  };
  char note[96];
  line("software device", t[0], "1 thread; target >= 200 frames/s");
  std::snprintf(note, sizeof note, "%d threads (BW_D3D_THREADS sets them)", threads);
  line("software device", t[1], note);
#ifdef BW_HAVE_OSMESA
  if (gl.ok()) {
    if (lp_threads)
      std::snprintf(note, sizeof note, "LP_NUM_THREADS=%s", lp_threads);
    else
      std::snprintf(note, sizeof note, "llvmpipe's default threads, %u processors", std::thread::hardware_concurrency());
    line("llvmpipe", t[2], note);
    std::printf("ratio llvmpipe/software device frame time (fastest rounds): %.2f with 1 thread, %.2f with %d "
                "(above 1: the software device is faster)\n",
                t[2].best / t[0].best, t[2].best / t[1].best, threads);
    ours.Frame();
    gl.Frame();
    std::printf("agreement of the two pictures: PSNR %.2f dB\n", Psnr(ours.Pixels(), gl.Pixels()));
  } else {
    std::printf("llvmpipe: no off-screen GL context\n");
  }
#else
  std::printf("llvmpipe: not built (off-screen GL library not found)\n");
#endif
  return 0;
}

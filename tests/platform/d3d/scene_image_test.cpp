// Draws the benchmark scene and writes it as a PPM image (into a temporary folder, removed at the
// end); checks that the parts of the scene reached the frame.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

#include "bench/d3d/scene.h"
#include "platform/d3d/d3d_fixture.h"

namespace d3dtest {
namespace {

TEST(D3DScene, BenchmarkSceneIsWrittenToAnImage) {
  d3dbench::SceneData data = d3dbench::MakeScene();
  d3dbench::D3DScene scene(data);
  scene.Frame();
  std::vector<uint32_t> px = scene.Pixels();
  namespace fs = std::filesystem;
  // A folder of the test's own, removed when the test ends however it ends.
  std::string tmpl = (fs::temp_directory_path() / "d3d_scene_testXXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  struct Removed {
    fs::path dir;
    ~Removed() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } folder{tmpl};
  fs::path file = folder.dir / "benchmark_scene.ppm";
  {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << d3dbench::kWidth << " " << d3dbench::kHeight << "\n255\n";
    for (uint32_t p : px) {
      char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
      out.write(rgb, 3);
    }
    ASSERT_TRUE(out.good());
  }
  std::printf("benchmark scene written to %s\n", file.string().c_str());
  // Spheres cover a good part of the frame; the painted pillar hides the spheres behind it.
  int changed = 0, pillar_changed = 0;
  for (int y = 0; y < d3dbench::kHeight; ++y)
    for (int x = 0; x < d3dbench::kWidth; ++x) {
      size_t i = static_cast<size_t>(y) * d3dbench::kWidth + x;
      bool differs = px[i] != (data.bg_color[i] & 0xFFFFFF);
      changed += differs;
      if (x > 340 && x < 410 && y > 150 && y < 450) pillar_changed += differs;
    }
  EXPECT_GT(changed, 60000);
  EXPECT_LT(pillar_changed, 3000);  // only particles and lines nearer than the pillar
  // The same frame again gives the same pixels (the stored backgrounds are copied each frame).
  scene.Frame();
  EXPECT_EQ(scene.Pixels(), px);
}

}  // namespace
}  // namespace d3dtest

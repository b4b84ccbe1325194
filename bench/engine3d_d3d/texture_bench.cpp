// The engine's texture path for a 256 x 256 image: decoding the TGA file (uncompressed and
// run-length encoded) beside reading the same file into memory, and restoring a 32-bit texture
// surface from its image beside copying the same pixel bytes. Each pair is timed in turns within
// one run; both references are floors (reading the file once, copying the pixels once). Bytes
// per second count the decoded pixels; "file_bytes" is what the file reading really read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/common/side_by_side.h"
#include "engine3d/win/dxdevice.h"
#include "engine3d/win/dxtexture.h"
#include "engine3d/win/image_files.h"
#include "platform/kernel/path.h"

namespace {

constexpr int kSide = 256;

struct Setup {
  Setup() {
    folder = std::filesystem::temp_directory_path() / ("morv-texture-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "data" / "textures");
    platform::SetGameFolder(folder.string());
    for (bool rle : {false, true}) Write(rle ? "rle.tga" : "raw.tga", rle);
    void* p = nullptr;
    DirectDrawCreateEx(nullptr, &p, IID_IDirectDraw7, nullptr);
    dd = static_cast<IDirectDraw7*>(p);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = d.dwHeight = 64;
    d.ddsCaps.dwCaps = DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY;
    dd->CreateSurface(&d, &target, nullptr);
    Direct3DCreateForDirectDraw(dd, &d3d);
    d3d->CreateDevice(IID_IDirect3DTnLHalDevice, target, &dev);
    TDxDevice* engine = DxDevice();
    engine->direct3D = &d3d, engine->active = 1, engine->device = &dev;
    engine->surface->SetSurface(target);
  }
  ~Setup() {
    DxDevice()->Release();
    dev->Release(), d3d->Release(), target->Release(), dd->Release();
    platform::SetGameFolder("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Rows of 16-pixel bands, so that run-length packets have runs to pack.
  void Write(const char* name, bool rle) {
    std::string s(18, '\0');
    s[2] = static_cast<char>(rle ? 10 : 2);
    s[12] = 0, s[13] = 1, s[14] = 0, s[15] = 1, s[16] = 32, s[17] = 0x20;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; x += 16) {
        const char px[4] = {char(x), char(y), char(x ^ y), char(0xFF)};
        if (rle) {
          s += static_cast<char>(0x80 | 15);
          s.append(px, 4);
        } else {
          for (int k = 0; k < 16; ++k) s.append(px, 4);
        }
      }
    std::ofstream((folder / "data" / "textures" / name).string(), std::ios::binary) << s;
  }
  std::string Path(const char* name) const { return (folder / "data" / "textures" / name).string(); }

  std::filesystem::path folder;
  IDirectDraw7* dd = nullptr;
  IDirectDrawSurface7* target = nullptr;
  IDirect3D7* d3d = nullptr;
  IDirect3DDevice7* dev = nullptr;
};

Setup& Scene() {
  static Setup s;
  return s;
}

void DecodeTga(benchmark::State& state) {
  const bool rle = state.range(0) != 0;
  const char* path = rle ? "data\\textures\\rle.tga" : "data\\textures\\raw.tga";
  const std::string host = Scene().Path(rle ? "rle.tga" : "raw.tga");
  std::vector<char> bytes(kSide * kSide * 4 + 4096);
  size_t read = 0;
  bench::SideBySide(
      state, "reading the file into memory", bench::Reference::kFloor,
      [&] {
        TImageData image;
        std::string error;
        benchmark::DoNotOptimize(ReadTgaImage(path, image, error));
      },
      [&] {
        FILE* f = std::fopen(host.c_str(), "rb");
        read = f ? std::fread(bytes.data(), 1, bytes.size(), f) : 0;
        if (f) std::fclose(f);
      });
  state.counters["file_bytes"] = static_cast<double>(read);
  state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

void RestoreTexture(benchmark::State& state) {
  Scene();
  auto* t = static_cast<TDxTexture*>(DxTextureMng()->CreateTexture("raw.tga", 0, 0));
  std::vector<uint32_t> from(kSide * kSide, 0x12345678u), to(kSide * kSide);
  bench::SideBySide(
      state, "copying the pixel bytes", bench::Reference::kFloor, [&] { benchmark::DoNotOptimize(t->Restore()); },
      [&] {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
      });
  state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
  pTextureMng->DestroyTexture("raw.tga");
}

}  // namespace

BENCHMARK(DecodeTga)->Arg(0)->Arg(1)->UseManualTime();
BENCHMARK(RestoreTexture)->UseManualTime();
BENCHMARK_MAIN();

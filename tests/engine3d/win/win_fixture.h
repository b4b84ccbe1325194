// A software 3D device in memory handed over to the engine's device object, as the game does,
// and writers of the image files the texture tests read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/win/dxdevice.h"
#include "tests/engine3d/engine_test_support.h"
#include "tests/platform/d3d/d3d_fixture.h"

namespace wintest {

// Builds a software scene and hangs its objects on the device object that DxDevice() returns, so
// that engine code draws into memory which State, Stage and LitPixels then inspect. That object is
// shared, so two fixtures must not be alive at once. The destructor detaches it again while the
// scene still exists. The file writers are independent of the device: Tga and Bmp build a whole
// file in a string through Put16 and Put32, low byte first.
class EngineDevice {
 public:
  EngineDevice(int w, int h, const GUID& deviceType = IID_IDirect3DTnLHalDevice,
               ddraw::PixelFormat colour = ddraw::PixelFormat::X8R8G8B8)
      : scene(w, h, colour) {
    guid_ = deviceType;
    const GUID* p = &guid_;
    // The record holds a pointer to the GUID at offset 40, not the GUID itself, so guid_ must live
    // as long as the record; with 8-byte pointers it ends exactly at byte 48.
    std::memcpy(record_ + 40, &p, sizeof p);
    TDxDevice* d = DxDevice();
    d->direct3D = &scene.d3d;
    d->active = 1;
    d->device = &scene.dev;
    d->surface->SetSurface(scene.target);
    d->deviceRecord = record_;
    d->UpdateViewport();
  }
  ~EngineDevice() {
    DxDevice()->Release();
    DxDevice()->active = 0;
    DxDevice()->deviceRecord = nullptr;
  }
  // A copy's record would still point at the first object's guid_, and both destructors would
  // release the shared device.
  EngineDevice(const EngineDevice&) = delete;
  EngineDevice& operator=(const EngineDevice&) = delete;

  DWORD State(D3DRENDERSTATETYPE s) {
    DWORD v = 0;
    EXPECT_EQ(scene.dev->GetRenderState(s, &v), D3D_OK);
    return v;
  }
  DWORD Stage(DWORD stage, D3DTEXTURESTAGESTATETYPE s) {
    DWORD v = 0;
    EXPECT_EQ(scene.dev->GetTextureStageState(stage, s, &v), D3D_OK);
    return v;
  }
  // Pixels of the target that are not black.
  int LitPixels() const {
    int n = 0;
    for (int y = 0; y < scene.height(); ++y)
      for (int x = 0; x < scene.width(); ++x) n += scene.Rgb(x, y) != 0;
    return n;
  }

  d3dtest::Scene scene;

 private:
  GUID guid_{};
  uint8_t record_[48] = {};
};

inline void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A TGA file of pixels given as 0xRRGGBBAA, rows from the top; rle packs runs of equal pixels.
inline std::string Tga(int w, int h, int bits, const std::vector<uint32_t>& px, bool rle, bool topDown) {
  std::string s;
  s += '\0';
  s += '\0';
  s += static_cast<char>(rle ? 10 : 2);
  s.append(5, '\0');
  Put16(s, 0), Put16(s, 0), Put16(s, static_cast<unsigned>(w)), Put16(s, static_cast<unsigned>(h));
  s += static_cast<char>(bits);
  s += static_cast<char>(topDown ? 0x20 : 0);
  auto pixel = [&](uint32_t p) {
    // Bytes go out blue, green, red, then alpha at 32 bits: 0x11223344 becomes 33 22 11 44.
    s += static_cast<char>((p >> 8) & 0xFF), s += static_cast<char>((p >> 16) & 0xFF), s += static_cast<char>(p >> 24);
    if (bits == 32) s += static_cast<char>(p & 0xFF);
  };
  // Pixels in file order; px must hold at least w * h of them. As the rows are joined, a packet
  // may run across a row's end.
  std::vector<uint32_t> order;
  for (int y = 0; y < h; ++y) {
    const int row = topDown ? y : h - 1 - y;
    for (int x = 0; x < w; ++x) order.push_back(px[static_cast<size_t>(row * w + x)]);
  }
  if (!rle) {
    for (uint32_t p : order) pixel(p);
    return s;
  }
  for (size_t i = 0; i < order.size();) {
    size_t run = 1;
    while (i + run < order.size() && run < 128 && order[i + run] == order[i]) ++run;
    if (run > 1) {
      // The low seven bits hold the length less one, hence the limit of 128: a run of 3 is 0x82
      // and one pixel.
      s += static_cast<char>(0x80 | (run - 1));
      pixel(order[i]);
      i += run;
    } else {
      // Stops before a pixel equal to its predecessor, so A B B gives a literal of A B, then one
      // of B.
      size_t lit = 1;
      while (i + lit < order.size() && lit < 128 && order[i + lit] != order[i + lit - 1]) ++lit;
      s += static_cast<char>(lit - 1);
      for (size_t k = 0; k < lit; ++k) pixel(order[i + k]);
      i += lit;
    }
  }
  return s;
}

// A bottom-up BMP file (8 bits: a grey ramp palette indexed by the red channel; else 24/32).
inline std::string Bmp(int w, int h, int bits, const std::vector<uint32_t>& px) {
  // Rows are padded to four bytes: 3 pixels at 24 bits take 9 bytes, stored as 12.
  const int rowBytes = ((w * bits + 31) / 32) * 4;
  const uint32_t palette = bits == 8 ? 256 * 4 : 0;
  std::string s = "BM";
  Put32(s, 54 + palette + static_cast<uint32_t>(rowBytes * h));
  Put32(s, 0);
  Put32(s, 54 + palette);
  Put32(s, 40), Put32(s, static_cast<uint32_t>(w)), Put32(s, static_cast<uint32_t>(h));
  Put16(s, 1), Put16(s, static_cast<unsigned>(bits));
  Put32(s, 0), Put32(s, static_cast<uint32_t>(rowBytes * h)), Put32(s, 0), Put32(s, 0);
  Put32(s, bits == 8 ? 256 : 0), Put32(s, 0);
  for (uint32_t i = 0; i < palette / 4; ++i) s += static_cast<char>(i), s += static_cast<char>(i), s += static_cast<char>(i), s += '\0';
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = px[static_cast<size_t>(y * w + x)];
      if (bits == 8) {
        row += static_cast<char>(p >> 24);
      } else {
        row += static_cast<char>((p >> 8) & 0xFF), row += static_cast<char>((p >> 16) & 0xFF),
            row += static_cast<char>(p >> 24);
        if (bits == 32) row += '\0';
      }
    }
    row.resize(static_cast<size_t>(rowBytes), '\0');
    s += row;
  }
  return s;
}

}  // namespace wintest

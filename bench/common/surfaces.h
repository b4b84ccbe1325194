// Surfaces of the software device's benchmarks: making one, and reading its pixels row by row
// without the pitch padding (for comparing pictures).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"
#include "platform/ddraw/surface_memory.h"

namespace bench {

// A w x h surface of the format and caps; with `mips` above 0 a mipmap chain of that many levels.
inline IDirectDrawSurface7* MakeSurface(IDirectDraw7* dd, int w, int h, ddraw::PixelFormat f, DWORD caps,
                                        DWORD mips = 0) {
  DDSURFACEDESC2 d = ddraw::surface_desc(static_cast<DWORD>(w), static_cast<DWORD>(h), f, caps, mips);
  IDirectDrawSurface7* s = nullptr;
  dd->CreateSurface(&d, &s, nullptr);
  return s;
}

inline std::vector<uint8_t> SurfaceBytes(IDirectDrawSurface7* s) {
  ddraw::SurfaceMemory m;
  ddraw::get_surface_memory(s, &m);
  const size_t row = static_cast<size_t>(m.width) * m.format->bytes;
  std::vector<uint8_t> out(row * m.height);
  for (uint32_t y = 0; y < m.height; ++y) std::memcpy(&out[y * row], m.bits + static_cast<size_t>(y) * m.pitch, row);
  return out;
}

}  // namespace bench

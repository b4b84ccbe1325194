// Small helpers for tests that work on DirectDraw surfaces.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"

namespace ddtest {

// Releases an interface at the end of a scope.
template <class T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  explicit Ref(T* q) : p(q) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  T** out() { return &p; }
  T* get() const { return p; }
};

inline IDirectDraw7* MakeDirectDraw() {
  void* dd = nullptr;
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &dd, IID_IDirectDraw7, nullptr), DD_OK);
  return static_cast<IDirectDraw7*>(dd);
}

inline DDSURFACEDESC2 Desc(DWORD w, DWORD h, ddraw::PixelFormat f, DWORD caps) {
  return ddraw::surface_desc(w, h, f, caps);
}

inline IDirectDrawSurface7* MakeSurface(IDirectDraw7* dd, DWORD w, DWORD h, ddraw::PixelFormat f,
                                        DWORD caps = DDSCAPS_OFFSCREENPLAIN) {
  DDSURFACEDESC2 d = Desc(w, h, f, caps);
  IDirectDrawSurface7* s = nullptr;
  EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DD_OK);
  return s;
}

// Raw pixel values of a surface, row by row, read through Lock (the pitch is honoured).
inline std::vector<uint32_t> ReadRaw(IDirectDrawSurface7* s) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof(d);
  std::vector<uint32_t> out;
  if (s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return out;
  const ddraw::FormatInfo& f = ddraw::format_info(ddraw::identify(d.ddpfPixelFormat));
  for (DWORD y = 0; y < d.dwHeight; ++y)
    for (DWORD x = 0; x < d.dwWidth; ++x)
      out.push_back(ddraw::read_pixel(static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch + x * f.bytes, f.bytes));
  s->Unlock(nullptr);
  return out;
}

// Writes raw pixel values (row by row) through Lock; value(x, y) gives each one.
template <class F>
inline void WriteRaw(IDirectDrawSurface7* s, F value) {
  DDSURFACEDESC2 d{};
  d.dwSize = sizeof(d);
  ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
  const ddraw::FormatInfo& f = ddraw::format_info(ddraw::identify(d.ddpfPixelFormat));
  for (DWORD y = 0; y < d.dwHeight; ++y)
    for (DWORD x = 0; x < d.dwWidth; ++x)
      ddraw::write_pixel(static_cast<uint8_t*>(d.lpSurface) + y * d.lPitch + x * f.bytes, f.bytes,
                         value(x, y));
  s->Unlock(nullptr);
}

}  // namespace ddtest

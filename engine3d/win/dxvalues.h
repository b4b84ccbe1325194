// Conversions of the engine's values into the Direct3D forms the device takes.
#pragma once

#include <cstring>

#include "engine3d/globals/math.h"
#include "platform/d3d/d3d.h"

inline D3DMATRIX ToD3D(const TMatrix& m) {
  D3DMATRIX out;
  std::memcpy(out.m, m.m, sizeof out.m);
  return out;
}

// Red, green, blue, alpha.
inline D3DCOLORVALUE ToD3DColour(const float c[4]) { return {c[0], c[1], c[2], c[3]}; }

// A colour channel of 0..1 as a byte: times 255, truncated.
inline DWORD ColourByte(float v) {
  const float s = v * 255.0f;
  return s <= 0.0f ? 0u : s >= 255.0f ? 255u : static_cast<DWORD>(s);
}

// A float state value as the device's DWORD.
inline DWORD FloatBits(float f) {
  DWORD d;
  std::memcpy(&d, &f, sizeof d);
  return d;
}

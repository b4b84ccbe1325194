// Direct access to the memory of this layer's surfaces, for the software 3D device
// (platform/d3d) which draws into render targets, depth buffers and textures without locking.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/ddraw/ddraw.h"
#include "platform/ddraw/pixel_format.h"

namespace ddraw {

struct SurfaceMemory {
  uint8_t* bits = nullptr;        // first pixel of the first row
  LONG pitch = 0;                 // bytes from one row to the next (wider than the row)
  uint32_t width = 0;
  uint32_t height = 0;
  const FormatInfo* format = nullptr;
  const uint32_t* palette = nullptr;  // P8 with a palette: 256 colours 0xAARRGGBB, else null
  // The surface's content generation: a value never given before, taken whenever its pixels may
  // change (writes through this memory, locks, blits, device contexts, flips, palettes, loss),
  // and 0 while it is locked or a device context is out (its pixels may change at any time).
  // Two reads of the same non-zero value saw the same pixels. Null for palette formats, whose
  // colours also hang on the entries of a palette that other surfaces may share.
  const std::atomic<uint64_t>* generation = nullptr;
};

// Fills out for a surface of this layer; false for null or for a lost surface (out is cleared).
// For writing: the surface takes a new generation (ask again before each later write).
bool get_surface_memory(IDirectDrawSurface7* surface, SurfaceMemory* out);
// The same, for reading only: the generation stays.
bool read_surface_memory(IDirectDrawSurface7* surface, SurfaceMemory* out);
// After writing through memory read so: the pixels written lie inside rect. The surface takes a
// new generation, and copies and presents of it take only what changed.
void surface_written(IDirectDrawSurface7* surface, const RECT& rect);

// The Z buffer attached to a surface, without adding a reference; null when none.
IDirectDrawSurface7* attached_z(IDirectDrawSurface7* surface);

// Mip level `level` of a texture (0 is the surface itself), without adding a reference; null past
// the last level.
IDirectDrawSurface7* mip_level(IDirectDrawSurface7* surface, uint32_t level);

// Called by GetDC on the surface before it gives out a device context, so that the 3D device
// drawing into it ends its open scene first. One hook per surface; a null hook removes it.
using DcHook = void (*)(void* owner, IDirectDrawSurface7* surface);
void set_dc_hook(IDirectDrawSurface7* surface, DcHook hook, void* owner);

}  // namespace ddraw

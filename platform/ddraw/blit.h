// Raw rectangle work on surface memory, shared by the surface calls and the GDI drawing.
#pragma once

#include <cstdint>

#include "platform/windef.h"

namespace ddraw {

// Intersects r with 0, 0, w, h; false when nothing is left.
bool clip_rect(RECT& r, LONG w, LONG h);

// Grows bounds to hold r as well; an empty r leaves it as it is, empty bounds become r.
void grow_bounds(RECT& bounds, const RECT& r);

// Sets every pixel of r (already inside the surface) to the raw value.
void fill_rect(uint8_t* bits, LONG pitch, uint32_t bytes_per_pixel, const RECT& r, uint32_t raw);

// Copies rows of row_bytes bytes; source and destination may overlap.
void copy_rows(uint8_t* dst, LONG dst_pitch, const uint8_t* src, LONG src_pitch, size_t row_bytes,
               uint32_t rows);

}  // namespace ddraw

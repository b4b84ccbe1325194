/*
 * Clips, merges, fills and copies rectangles directly in pixel memory, with no state of its own.
 * Rectangles exclude their right and bottom edges, and the fill and copy trust the caller to keep
 * them inside the surface.
 */
#include "platform/ddraw/blit.h"

#include <algorithm>
#include <cstring>

namespace ddraw {

bool clip_rect(RECT& r, LONG w, LONG h) {
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, w);
  r.bottom = std::min<LONG>(r.bottom, h);
  // When nothing is left the edges may be crossed: left 700 clipped to a width of 640 gives right
  // 640, so r is not to be used after false.
  return r.left < r.right && r.top < r.bottom;
}

void grow_bounds(RECT& bounds, const RECT& r) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (bounds.left >= bounds.right || bounds.top >= bounds.bottom) {
    bounds = r;
    return;
  }
  bounds.left = std::min(bounds.left, r.left), bounds.top = std::min(bounds.top, r.top);
  bounds.right = std::max(bounds.right, r.right), bounds.bottom = std::max(bounds.bottom, r.bottom);
}

void fill_rect(uint8_t* bits, LONG pitch, uint32_t bpp, const RECT& r, uint32_t raw) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  const auto n = static_cast<size_t>(r.right - r.left);
  uint8_t* first = bits + static_cast<ptrdiff_t>(r.top) * pitch + static_cast<ptrdiff_t>(r.left) * bpp;
  // One row pixel by pixel (doubling copies), then every other row copied from it.
  if (bpp == 1) {
    std::memset(first, static_cast<int>(raw & 0xFF), n);
  } else {
    // The lowest byte of raw goes first, so a 16-bit 0x1234 is stored as 34 12.
    for (uint32_t b = 0; b < bpp; ++b) first[b] = static_cast<uint8_t>(raw >> (8 * b));
    // The filled part never overlaps the part being written, as now is at most done. For n = 5 the
    // copies are 1, 2 and 1 pixels.
    for (size_t done = 1; done < n;) {
      size_t now = std::min(done, n - done);
      std::memcpy(first + done * bpp, first, now * bpp);
      done += now;
    }
  }
  for (LONG y = r.top + 1; y < r.bottom; ++y)
    std::memcpy(first + static_cast<ptrdiff_t>(y - r.top) * pitch, first, n * bpp);
}

void copy_rows(uint8_t* dst, LONG dst_pitch, const uint8_t* src, LONG src_pitch, size_t row_bytes, uint32_t rows) {
  if (rows == 0 || row_bytes == 0) return;
  // Walk upwards when the destination lies below an overlapping source (same surface, moving down).
  if (dst > src && dst_pitch == src_pitch) {
    // Going from the last row to the first reads each source row before a copy lands on it;
    // memmove covers overlap within a row.
    for (uint32_t i = rows; i-- > 0;)
      std::memmove(dst + static_cast<ptrdiff_t>(i) * dst_pitch, src + static_cast<ptrdiff_t>(i) * src_pitch,
                   row_bytes);
    return;
  }
  for (uint32_t i = 0; i < rows; ++i)
    std::memmove(dst + static_cast<ptrdiff_t>(i) * dst_pitch, src + static_cast<ptrdiff_t>(i) * src_pitch,
                 row_bytes);
}

}  // namespace ddraw

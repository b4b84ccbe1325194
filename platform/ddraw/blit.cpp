#include "platform/ddraw/blit.h"

#include <algorithm>
#include <cstring>

namespace ddraw {

bool clip_rect(RECT& r, LONG w, LONG h) {
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, w);
  r.bottom = std::min<LONG>(r.bottom, h);
  return r.left < r.right && r.top < r.bottom;
}

void fill_rect(uint8_t* bits, LONG pitch, uint32_t bpp, const RECT& r, uint32_t raw) {
  const auto n = static_cast<size_t>(r.right - r.left);
  for (LONG y = r.top; y < r.bottom; ++y) {
    uint8_t* row = bits + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(r.left) * bpp;
    switch (bpp) {
      case 1:
        std::memset(row, static_cast<int>(raw & 0xFF), n);
        break;
      case 2: {
        auto v = static_cast<uint16_t>(raw);
        for (size_t i = 0; i < n; ++i) std::memcpy(row + 2 * i, &v, 2);
        break;
      }
      case 4:
        for (size_t i = 0; i < n; ++i) std::memcpy(row + 4 * i, &raw, 4);
        break;
      default:
        for (size_t i = 0; i < n; ++i) {
          uint8_t* p = row + i * bpp;
          for (uint32_t b = 0; b < bpp; ++b) p[b] = static_cast<uint8_t>(raw >> (8 * b));
        }
    }
  }
}

void copy_rows(uint8_t* dst, LONG dst_pitch, const uint8_t* src, LONG src_pitch, size_t row_bytes, uint32_t rows) {
  if (rows == 0 || row_bytes == 0) return;
  // Walk upwards when the destination lies below an overlapping source (same surface, moving down).
  if (dst > src && dst_pitch == src_pitch) {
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

// Blending and storing of chunks for the 16-bit colour formats.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "platform/d3d/raster_internal.h"

namespace d3dsw {

Pipeline::ChunkFn WriterFor16(ColorFormat format, bool blend, Blend s, Blend d) {
  switch (format) {
    case ColorFormat::R5G6B5: return WriterFor<ColorFormat::R5G6B5>(blend, s, d);
    case ColorFormat::X1R5G5B5: return WriterFor<ColorFormat::X1R5G5B5>(blend, s, d);
    default: return WriterFor<ColorFormat::A1R5G5B5>(blend, s, d);
  }
}

}  // namespace d3dsw

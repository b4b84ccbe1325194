// Blending and storing of chunks for the 32-bit colour formats.
#pragma GCC optimize("O3")

#include "platform/d3d/raster_internal.h"

namespace d3dsw {

Pipeline::ChunkFn WriterFor32(ColorFormat format, bool blend, Blend s, Blend d) {
  return format == ColorFormat::A8R8G8B8 ? WriterFor<ColorFormat::A8R8G8B8>(blend, s, d)
                                         : WriterFor<ColorFormat::X8R8G8B8>(blend, s, d);
}

}  // namespace d3dsw

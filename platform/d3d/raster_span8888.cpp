// Whole-span drawing of the common textured triangles into A8R8G8B8 targets.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "platform/d3d/raster_internal.h"

namespace d3dsw {

Pipeline::SpanFn SpanForA8R8G8B8(bool depth, DepthFormat df, int func, bool write, bool ab, bool linear) {
  return FastForTarget<ColorFormat::A8R8G8B8>(depth, df, func, write, ab, linear);
}

}  // namespace d3dsw

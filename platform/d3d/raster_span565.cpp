// Whole-span drawing of the common textured triangles into 565 colour targets.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "platform/d3d/raster_internal.h"

namespace d3dsw {

Pipeline::SpanFn SpanFor565(bool depth, DepthFormat df, int func, bool write, bool ab, bool linear) {
  return FastForTarget<ColorFormat::R5G6B5>(depth, df, func, write, ab, linear);
}

}  // namespace d3dsw

// Blending and storing of chunks for the 32-bit colour formats, and the one-pass chunks and spans
// of the untextured diffuse colour.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif

#include "platform/d3d/raster_internal.h"

namespace d3dsw {

// There is no null result for an unsupported format here: anything other than A8R8G8B8, even
// R5G6B5, gets the X8R8G8B8 writer, so pass only 32-bit formats.
Pipeline::ChunkFn WriterFor32(ColorFormat format, bool blend, Blend s, Blend d) {
  return format == ColorFormat::A8R8G8B8 ? WriterFor<ColorFormat::A8R8G8B8>(blend, s, d)
                                         : WriterFor<ColorFormat::X8R8G8B8>(blend, s, d);
}

namespace {
// Span is fixed at compile time and sets both the kind of routine and, through DiffuseFnType, the
// pointer type returned. The switch turns the runtime format into a template argument.
template <int Span>
DiffuseFnType<Span> DiffuseFor(ColorFormat format, bool depth, DepthFormat df, int func, bool write) {
  switch (format) {
    case ColorFormat::X8R8G8B8: return DiffuseChunkForTarget<ColorFormat::X8R8G8B8, Span>(depth, df, func, write);
    case ColorFormat::A8R8G8B8: return DiffuseChunkForTarget<ColorFormat::A8R8G8B8, Span>(depth, df, func, write);
    case ColorFormat::R5G6B5: return DiffuseChunkForTarget<ColorFormat::R5G6B5, Span>(depth, df, func, write);
    // Other formats yield null, which both wrappers below pass on, so test the result before
    // calling it.
    default: return nullptr;
  }
}
}  // namespace

Pipeline::ChunkFn DiffuseChunkFor(ColorFormat format, bool depth, DepthFormat df, int func, bool write) {
  return DiffuseFor<kDiffuseChunk>(format, depth, df, func, write);
}
// Unlike the chunk lookup, blending is chosen here, by switching the Span constant.
Pipeline::SpanFn DiffuseSpanFor(ColorFormat format, bool depth, DepthFormat df, int func, bool write, bool alpha_blend) {
  return alpha_blend ? DiffuseFor<kDiffuseBlendSpan>(format, depth, df, func, write)
                     : DiffuseFor<kDiffuseSpan>(format, depth, df, func, write);
}

}  // namespace d3dsw

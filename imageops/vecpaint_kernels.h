// The image kernels behind the exported functions, in a portable scalar form (used on other
// processors and as the reference of the tests and benchmarks) and an SSE2 form for x86-64.
// The kernels assume the size checks of the exported functions have passed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imageops/vecPaint.h"

namespace vecpaint {

inline uint8_t* RowAt(CvecPaintContext c, int y) { return c.pixels + ptrdiff_t(y) * c.pitch; }

// The rows of one doubling step: source row y and the row below it (the last row stands in
// for its own lower neighbour), and the two destination rows it gives.
struct DoublingRows {
    // The row below the last source row is the caller's spare row, read like any other.
    DoublingRows(CvecPaintContext dst, CvecPaintContext src, int y)
        : s(RowAt(src, y)), below(RowAt(src, y + 1)), d0(RowAt(dst, 2 * y)),
          d1(RowAt(dst, 2 * y + 1)) {}
    const uint8_t* s;
    const uint8_t* below;
    uint8_t* d0;
    uint8_t* d1;
};

#define VECPAINT_KERNELS                                                                        \
    void Copy(CvecPaintContext dst, CvecPaintContext src, int width, int height);               \
    void CopyAdd(CvecPaintContext dst, CvecPaintContext src, int width, int height);            \
    void PreAlpha(CvecPaintContext image, int width, int height);                               \
    void CopyAlpha(CvecPaintContext dst, CvecPaintContext src, int width, int height);          \
    void CopyKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t key); \
    void CopyLit(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light); \
    void CopyLitKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light, \
                    uint32_t key);                                                              \
    void ScaleHalf(CvecPaintContext dst, CvecPaintContext src, int width, int height);          \
    void ScaleX2(CvecPaintContext dst, CvecPaintContext src, int width, int height, bool add);  \
    void BlurHeavy(CvecPaintContext dst, CvecPaintContext src, int width, int height);          \
    void BlurLight(CvecPaintContext dst, CvecPaintContext src, int width, int height);

namespace scalar {
VECPAINT_KERNELS
}

#if defined(__SSE2__)
namespace sse2 {
VECPAINT_KERNELS
}
#endif

#undef VECPAINT_KERNELS

}  // namespace vecpaint

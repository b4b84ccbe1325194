// The fifteen exported functions: argument checks, then the kernels of this processor.
#include <climits>
#include <cstdlib>

#include "imageops/vecpaint_kernels.h"

namespace {

#if defined(__SSE2__)
namespace k = vecpaint::sse2;
#else
namespace k = vecpaint::scalar;
#endif

}  // namespace

extern "C" {

// Only does the arithmetic: the caller allocates the returned number of bytes. Width 5 and height
// 3 become width 6, pitch 24 and result 72. A zero width or height also returns 0, but with *width
// and the pitch written, while a refusal leaves both alone.
int32_t vecPaint32Init(CvecPaintContext* ctx, int* width, int* height) {
    // Sizes whose pitch or buffer size would not fit 32 bits are refused with 0.
    if (!ctx || !width || !height || *width < 0 || *height < 0 || *width > INT32_MAX / 4 - 1) return 0;
    const int even = *width + (*width & 1);
    // Multiplied in 64 bits so that the limit is tested on the true size, and before anything is
    // written.
    const int64_t size = int64_t(even) * 4 * *height;
    if (size > INT32_MAX) return 0;
    *width = even;
    ctx->pitch = even * 4;
    return int32_t(size);
}

void vecPaint32Free(CvecPaintContext ctx) {
    if (ctx.pixels) std::free(ctx.pixels);
}

void vecPaint32Copy(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    // A negative width must stop here, because the SSE2 Copy turns the row length into size_t,
    // where it would become huge. Zero may pass: the pixel loops then run no step.
    if (height >= 1 && width >= 0) k::Copy(dst, src, width, height);
}

void vecPaint32CopyAdd(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    if (height >= 1 && width >= 0) k::CopyAdd(dst, src, width, height);
}

void vecPaint32PreAlpha(CvecPaintContext image, int width, int height) {
    if (height >= 1 && width >= 0) k::PreAlpha(image, width, height);
}

void vecPaint32CopyAlpha(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    // Expects a source that went through vecPaint32PreAlpha, since byte 3 is used as the weight of
    // the destination, not of the source.
    if (height >= 1 && width >= 0) k::CopyAlpha(dst, src, width, height);
}

void vecPaint32CopyKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t key) {
    if (height >= 1 && width >= 0) k::CopyKey(dst, src, width, height, key);
}

void vecPaint32CopyLit(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light) {
    if (height >= 1 && width >= 0) k::CopyLit(dst, src, width, height, light);
}

void vecPaint32CopyLitKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light,
                          uint32_t key) {
    if (height >= 1 && width >= 0) k::CopyLitKey(dst, src, width, height, light, key);
}

void vecPaint128ScaleXhalfSmooth(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    if (height >= 1 && width >= 1) k::ScaleHalf(dst, src, width, height);
}

void vecPaint32ScaleX2Smooth(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    // Below 2, the kernel's width / 2 or height / 2 would be 0. The last argument chooses between
    // storing and adding.
    if (height >= 2 && width >= 2) k::ScaleX2(dst, src, width, height, false);
}

void vecPaint32ScaleX2SmoothAdd(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    if (height >= 2 && width >= 2) k::ScaleX2(dst, src, width, height, true);
}

void vecPaint32BlurHeavy(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    // The last row and column serve only as neighbours, so 2 x 2 is the smallest size that yields
    // a pixel.
    if (height >= 2 && width >= 2) k::BlurHeavy(dst, src, width, height);
}

void vecPaint32BlurLight(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    if (height >= 2 && width >= 2) k::BlurLight(dst, src, width, height);
}

}  // extern "C"

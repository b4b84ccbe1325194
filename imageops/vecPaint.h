/* vecPaint: image operations on 32-bit pixel images in the caller's memory.
 *
 * An image is described by a CvecPaintContext: the address of the first byte of its top row
 * and the row pitch in bytes (signed; a negative pitch walks upwards). A pixel is four bytes,
 * treated as four independent unsigned 8-bit channels; the alpha operations take byte 3 as
 * alpha. Sums saturate at 255, averages and products round down.
 *
 * Every operation returns at once when the height is below 1 or the width below 0; the
 * filters also return below their minimum sizes (see each). The caller guarantees that every
 * row an operation touches lies within its buffer. Filters read only inside the source area
 * they are given.
 *
 * Buffers released by vecPaint32Free must come from malloc (or calloc/realloc).
 */
#ifndef VECPAINT_H
#define VECPAINT_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(VECPAINT_BUILD)
#define VECPAINT_API __attribute__((visibility("default")))
#else
#define VECPAINT_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CvecPaintContext {
    unsigned char* pixels; /* first byte of the top row */
    int32_t pitch;         /* bytes from one row to the next */
} CvecPaintContext;

/* Rounds an odd *width up to even, sets ctx->pitch = *width * 4 and returns pitch * *height,
 * the buffer size in bytes. Allocates nothing and leaves ctx->pixels alone. */
VECPAINT_API int32_t vecPaint32Init(CvecPaintContext* ctx, int* width, int* height);

/* free(ctx.pixels) when not null; the caller's copy of the pointer then dangles. */
VECPAINT_API void vecPaint32Free(CvecPaintContext ctx);

/* dst = src. */
VECPAINT_API void vecPaint32Copy(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* dst = min(255, dst + src), per byte. */
VECPAINT_API void vecPaint32CopyAdd(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* Prepares an image for vecPaint32CopyAlpha in place: with a = byte 3, bytes 0..2 become
 * (byte * a) >> 8 and byte 3 becomes 255 - a. */
VECPAINT_API void vecPaint32PreAlpha(CvecPaintContext image, int width, int height);

/* With k = (src byte 3) >> 2: dst = min(255, src + ((dst * k) >> 6)), per byte, byte 3 too. */
VECPAINT_API void vecPaint32CopyAlpha(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* dst = src where the 32-bit source pixel differs from key; dst kept where it equals key. */
VECPAINT_API void vecPaint32CopyKey(CvecPaintContext dst, CvecPaintContext src, int width, int height,
                                    uint32_t key);

/* dst = (src * L) >> 8, per byte, L the matching byte of light (byte 0 = light & 0xFF). */
VECPAINT_API void vecPaint32CopyLit(CvecPaintContext dst, CvecPaintContext src, int width, int height,
                                    uint32_t light);

/* As vecPaint32CopyLit, but dst is kept where the unlit source pixel equals key. */
VECPAINT_API void vecPaint32CopyLitKey(CvecPaintContext dst, CvecPaintContext src, int width, int height,
                                       uint32_t light, uint32_t key);

/* Halves an image: width counts steps of two destination pixels, so the destination is
 * 2 * width by height pixels and the source 4 * width by 2 * height.
 * D(X, Y) = (S(2X, 2Y) + S(2X+1, 2Y) + S(2X, 2Y+1) + S(2X+1, 2Y+1)) >> 2. Needs width, height >= 1. */
VECPAINT_API void vecPaint128ScaleXhalfSmooth(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* Doubles an image: width and height are the destination's size, the source area is
 * width / 2 by height / 2 pixels. With P = S(x, y), R its right, B its lower and Q its
 * lower-right neighbour: D(2x, 2y) = P, D(2x+1, 2y) = (P + R) >> 1, D(2x, 2y+1) = (P + B) >> 1,
 * D(2x+1, 2y+1) = (P + R + B + Q) >> 2. The neighbours of the last source column and row are
 * read from one spare column and row the caller provides, so the source read is
 * (width / 2 + 1) by (height / 2 + 1) pixels. An odd width or height leaves the last column or
 * row unwritten. Needs width, height >= 2. */
VECPAINT_API void vecPaint32ScaleX2Smooth(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* As vecPaint32ScaleX2Smooth, each value added to the destination with saturation. */
VECPAINT_API void vecPaint32ScaleX2SmoothAdd(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* For x < width - 1, y < height - 1:
 * D(x, y) = (S(x, y) + S(x+1, y) + S(x, y+1) + S(x+1, y+1)) >> 2. Needs width, height >= 2. */
VECPAINT_API void vecPaint32BlurHeavy(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* For x < width - 1, y < height - 1:
 * D(x, y) = (S(x, y) + ((S(x+1, y) + S(x, y+1) + 2 S(x+1, y+1)) >> 2)) >> 1. Needs width, height >= 2. */
VECPAINT_API void vecPaint32BlurLight(CvecPaintContext dst, CvecPaintContext src, int width, int height);

/* Loads a BMP colour picture (24 or 32 bits per pixel, uncompressed, bottom-up or top-down)
 * into ctx's buffer: the min(maxWidth, picture width) by min(maxHeight, picture height) area,
 * red, green and blue at the given byte offsets (0..3) and byte 3 from the alpha picture's
 * first byte per pixel (an 8-bit or deeper BMP; 255 when it cannot be read, or outside it), or
 * 0 when alphaFile is null. *width and *height receive the picture's full size.
 * Returns false, with the image and the out-parameters untouched, when the colour picture
 * cannot be loaded or an argument is unusable. */
VECPAINT_API bool vecPaint32Load(CvecPaintContext* ctx, const char* colourFile, const char* alphaFile,
                                 int redOffset, int greenOffset, int blueOffset, int maxWidth, int maxHeight,
                                 int* width, int* height);

#ifdef __cplusplus
}
#endif

#endif /* VECPAINT_H */

// Portable kernels: one pixel (four byte channels) at a time.
#include <cstring>

#include "imageops/vecpaint_kernels.h"

namespace vecpaint::scalar {

namespace {

// Takes the sum as unsigned, because a byte would already have wrapped: 200 + 100 arrives as 300
// and leaves as 255.
inline uint8_t Sat(unsigned v) { return uint8_t(v > 255 ? 255 : v); }

// Runs f(dstPixel, srcPixel) over width x height pixels.
template <class F>
void EachPixel(CvecPaintContext dst, CvecPaintContext src, int width, int height, F f) {
    // f sees one pixel pair at a time, so dst and src may be the same image, as PreAlpha relies
    // on.
    for (int y = 0; y < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s = RowAt(src, y);
        for (int x = 0; x < width; ++x, d += 4, s += 4) f(d, s);
    }
}

// memcpy allows a pixel at any address, with no alignment needed. The bytes keep the processor's
// own order, as in the key it is compared with.
inline uint32_t Load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Picks the byte by its place in memory, so channel i meets the light byte that a pixel of the
// same 32-bit value would hold there.
inline uint8_t LightByte(uint32_t light, int i) {
    uint8_t b[4];
    std::memcpy(b, &light, 4);
    return b[i];
}

// The four values that one source pixel gives when an image is doubled.
struct Quad {
    // Places in the 2 x 2 block: p upper left, h upper right, v lower left, c lower right.
    uint8_t p, h, v, c;
};
// P 10, R 21, B 30, Q 40 give 10, 15, 20 and 25. The sums are made in unsigned, so four bytes
// cannot overflow.
inline Quad Double(unsigned P, unsigned R, unsigned B, unsigned Q) {
    return {uint8_t(P), uint8_t((P + R) >> 1), uint8_t((P + B) >> 1), uint8_t((P + R + B + Q) >> 2)};
}

}  // namespace

void Copy(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    EachPixel(dst, src, width, height, [](uint8_t* d, const uint8_t* s) { std::memcpy(d, s, 4); });
}

void CopyAdd(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    EachPixel(dst, src, width, height, [](uint8_t* d, const uint8_t* s) {
        for (int i = 0; i < 4; ++i) d[i] = Sat(unsigned(d[i]) + s[i]);
    });
}

void PreAlpha(CvecPaintContext image, int width, int height) {
    EachPixel(image, image, width, height, [](uint8_t* d, const uint8_t*) {
        // Read before byte 3 is overwritten. Colour 200 with alpha 128 becomes 100, and byte 3
        // becomes 127. A second run would take that 127 as alpha and darken the colours again.
        const unsigned a = d[3];
        for (int i = 0; i < 3; ++i) d[i] = uint8_t((d[i] * a) >> 8);
        d[3] = uint8_t(255 - a);
    });
}

void CopyAlpha(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    EachPixel(dst, src, width, height, [](uint8_t* d, const uint8_t* s) {
        // k runs from 0 to 63. Continuing the PreAlpha example, source 100 with byte 3 at 127
        // gives k 31, so destination 80 adds 38 and the result is 138. Alpha 255 leaves byte 3 at
        // 0, and the destination drops out.
        const unsigned k = s[3] >> 2;
        for (int i = 0; i < 4; ++i) d[i] = Sat(s[i] + ((d[i] * k) >> 6));
    });
}

void CopyKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t key) {
    EachPixel(dst, src, width, height, [key](uint8_t* d, const uint8_t* s) {
        // Byte 3 takes part in the comparison: a pixel with the key's colours but another byte 3
        // is copied.
        if (Load32(s) != key) std::memcpy(d, s, 4);
    });
}

void CopyLit(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light) {
    EachPixel(dst, src, width, height, [light](uint8_t* d, const uint8_t* s) {
        // The shift divides by 256, so light 128 halves a value, while light 255 turns 255 into
        // 254.
        for (int i = 0; i < 4; ++i) d[i] = uint8_t((s[i] * unsigned(LightByte(light, i))) >> 8);
    });
}

void CopyLitKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light, uint32_t key) {
    EachPixel(dst, src, width, height, [light, key](uint8_t* d, const uint8_t* s) {
        if (Load32(s) == key) return;
        for (int i = 0; i < 4; ++i) d[i] = uint8_t((s[i] * unsigned(LightByte(light, i))) >> 8);
    });
}

void ScaleHalf(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    for (int y = 0; y < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s0 = RowAt(src, 2 * y);
        const uint8_t* s1 = RowAt(src, 2 * y + 1);
        // Two destination pixels per width step, to match the SSE2 kernel. Destination column 1
        // averages source columns 2 and 3 of both rows.
        for (int x = 0; x < 2 * width; ++x)
            for (int i = 0; i < 4; ++i)
                d[4 * x + i] = uint8_t((s0[8 * x + i] + s0[8 * x + 4 + i] + s1[8 * x + i] + s1[8 * x + 4 + i]) >> 2);
    }
}

void ScaleX2(CvecPaintContext dst, CvecPaintContext src, int width, int height, bool add) {
    // Rounded down: a width of 5 reads two source columns plus the spare one and writes four.
    const int sw = width / 2, sh = height / 2;
    for (int y = 0; y < sh; ++y) {
        const DoublingRows rows(dst, src, y);
        const uint8_t *s = rows.s, *below = rows.below;
        uint8_t *d0 = rows.d0, *d1 = rows.d1;
        for (int x = 0; x < sw; ++x) {
            const int r = x + 1;  // the last column's right neighbour is the caller's spare column
            for (int i = 0; i < 4; ++i) {
                const Quad q = Double(s[4 * x + i], s[4 * r + i], below[4 * x + i], below[4 * r + i]);
                // In the order of val below: source column 1 fills destination columns 2 and 3 on
                // both rows.
                uint8_t* out[4] = {&d0[8 * x + i], &d0[8 * x + 4 + i], &d1[8 * x + i], &d1[8 * x + 4 + i]};
                const uint8_t val[4] = {q.p, q.h, q.v, q.c};
                for (int k = 0; k < 4; ++k) *out[k] = add ? Sat(unsigned(*out[k]) + val[k]) : val[k];
            }
        }
    }
}

namespace {

// Runs f(P, R, B, Q) per byte over (width - 1) x (height - 1) destination pixels, P the source
// pixel and R, B, Q its right, lower and lower-right neighbours.
template <class F>
void Blur(CvecPaintContext dst, CvecPaintContext src, int width, int height, F f) {
    // Stops one row early so that s1 stays inside the source; the destination's last row and
    // column keep their old content. Each pixel is written after its last read, so dst may equal
    // src.
    for (int y = 0; y + 1 < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s0 = RowAt(src, y);
        const uint8_t* s1 = RowAt(src, y + 1);
        for (int x = 0; x + 1 < width; ++x)
            for (int i = 0; i < 4; ++i)
                d[4 * x + i] = uint8_t(f(s0[4 * x + i], s0[4 * x + 4 + i], s1[4 * x + i], s1[4 * x + 4 + i]));
    }
}

}  // namespace

void BlurHeavy(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    Blur(dst, src, width, height, [](unsigned P, unsigned R, unsigned B, unsigned Q) { return (P + R + B + Q) >> 2; });
}

void BlurLight(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    // The weights are 4, 1, 1 and 2 eighths for P, R, B and Q. With 10, 20, 30 and 41 the inner
    // part is 132 >> 2 = 33, and the result is 43 >> 1 = 21.
    Blur(dst, src, width, height,
         [](unsigned P, unsigned R, unsigned B, unsigned Q) { return (P + ((R + B + 2 * Q) >> 2)) >> 1; });
}

}  // namespace vecpaint::scalar

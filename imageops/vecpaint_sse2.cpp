// SSE2 kernels: four pixels per step where the rows allow it, the rest of a row (the odd last
// pixels) with the same arithmetic on one or two pixels. Bytes are widened to 16-bit words
// for sums and products and packed back with unsigned saturation; sums saturate per byte.
#if defined(__SSE2__)

#include <emmintrin.h>

#include <cstring>

#include "imageops/vecpaint_kernels.h"

namespace vecpaint::sse2 {

namespace {

inline __m128i Load4(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load1(const uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}
inline void Store1(uint8_t* p, __m128i v) {
    const int x = _mm_cvtsi128_si32(v);
    std::memcpy(p, &x, 4);
}
inline __m128i Lo16(__m128i v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
inline __m128i Hi16(__m128i v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }

// Runs a kernel over the rows: op4(d, s) on four pixels at a time, then op1(d, s) on each of
// the remaining pixels of the row.
template <class Op4, class Op1>
inline void Rows(CvecPaintContext dst, CvecPaintContext src, int width, int height, Op4 op4, Op1 op1) {
    for (int y = 0; y < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s = RowAt(src, y);
        int x = 0;
        for (; x + 8 <= width; x += 8) {  // two independent steps for the pipelines
            const __m128i a = op4(Load4(d + 4 * x), Load4(s + 4 * x));
            const __m128i b = op4(Load4(d + 4 * x + 16), Load4(s + 4 * x + 16));
            Store4(d + 4 * x, a);
            Store4(d + 4 * x + 16, b);
        }
        for (; x + 4 <= width; x += 4) Store4(d + 4 * x, op4(Load4(d + 4 * x), Load4(s + 4 * x)));
        for (; x < width; ++x) Store1(d + 4 * x, op1(Load1(d + 4 * x), Load1(s + 4 * x)));
    }
}

// The same operation serves four pixels and one: the unused lanes of a single pixel are zero.
template <class Op>
inline void Rows(CvecPaintContext dst, CvecPaintContext src, int width, int height, Op op) {
    Rows(dst, src, width, height, op, op);
}

// (v * m) >> shift on widened words, for both halves, packed back.
inline __m128i MulShift(__m128i v, __m128i mLo, __m128i mHi, int shift) {
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(Lo16(v), mLo), shift);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(Hi16(v), mHi), shift);
    return _mm_packus_epi16(lo, hi);
}

// Widened pixels (four words each) with every word replaced by its pixel's alpha word (word 3).
inline __m128i BroadcastAlpha(__m128i words) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(words, 0xFF), 0xFF); }

// dst kept where mask is all ones, value elsewhere.
inline __m128i Select(__m128i mask, __m128i dst, __m128i value) {
    return _mm_or_si128(_mm_and_si128(mask, dst), _mm_andnot_si128(mask, value));
}

}  // namespace

void Copy(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s = RowAt(src, y);
        size_t i = 0;
        for (; i + 64 <= rowBytes; i += 64) {
            const __m128i a = Load4(s + i), b = Load4(s + i + 16), c = Load4(s + i + 32), e = Load4(s + i + 48);
            Store4(d + i, a);
            Store4(d + i + 16, b);
            Store4(d + i + 32, c);
            Store4(d + i + 48, e);
        }
        for (; i + 16 <= rowBytes; i += 16) Store4(d + i, Load4(s + i));
        for (; i < rowBytes; i += 4) std::memcpy(d + i, s + i, 4);
    }
}

void CopyAdd(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    Rows(dst, src, width, height, [](__m128i d, __m128i s) { return _mm_adds_epu8(d, s); });
}

void PreAlpha(CvecPaintContext image, int width, int height) {
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i colourOnes = _mm_set1_epi32(0x00FFFFFF);
    auto times = [](__m128i words) { return _mm_srli_epi16(_mm_mullo_epi16(words, BroadcastAlpha(words)), 8); };
    Rows(image, image, width, height, [&](__m128i, __m128i p) {
        const __m128i colour = _mm_and_si128(_mm_packus_epi16(times(Lo16(p)), times(Hi16(p))), colourOnes);
        const __m128i complement = _mm_andnot_si128(p, alphaMask);  // 255 - a in byte 3
        return _mm_or_si128(colour, complement);
    });
}

void CopyAlpha(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    // (dst * k) >> 6 on widened words, k = (source byte 3) >> 2 spread over its pixel's words
    auto scaled = [](__m128i d, __m128i s) {
        const __m128i k = _mm_srli_epi16(BroadcastAlpha(s), 2);
        return _mm_srli_epi16(_mm_mullo_epi16(d, k), 6);
    };
    Rows(dst, src, width, height, [&](__m128i d, __m128i s) {
        return _mm_adds_epu8(s, _mm_packus_epi16(scaled(Lo16(d), Lo16(s)), scaled(Hi16(d), Hi16(s))));
    });
}

namespace {

// The colour-key copies: value(s) is written where the source pixel differs from the key.
// Sixteen pixels that are all key, or none, need no blend with the destination: runs of either
// (the usual shape of a keyed picture) skip the destination read or the whole step.
template <class Value>
inline void KeyRows(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t key, Value value) {
    const __m128i k = _mm_set1_epi32(int(key));
    for (int y = 0; y < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s = RowAt(src, y);
        int x = 0;
        for (; x + 16 <= width; x += 16) {
            uint8_t* o = d + 4 * x;
            const uint8_t* i = s + 4 * x;
            const __m128i p0 = Load4(i), p1 = Load4(i + 16), p2 = Load4(i + 32), p3 = Load4(i + 48);
            const __m128i m0 = _mm_cmpeq_epi32(p0, k), m1 = _mm_cmpeq_epi32(p1, k);
            const __m128i m2 = _mm_cmpeq_epi32(p2, k), m3 = _mm_cmpeq_epi32(p3, k);
            const int all = _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(m0, m1), _mm_and_si128(m2, m3)));
            if (all == 0xFFFF) continue;  // sixteen key pixels
            const int any = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3)));
            if (any == 0) {  // no key pixel
                Store4(o, value(p0)), Store4(o + 16, value(p1)), Store4(o + 32, value(p2)), Store4(o + 48, value(p3));
                continue;
            }
            Store4(o, Select(m0, Load4(o), value(p0)));
            Store4(o + 16, Select(m1, Load4(o + 16), value(p1)));
            Store4(o + 32, Select(m2, Load4(o + 32), value(p2)));
            Store4(o + 48, Select(m3, Load4(o + 48), value(p3)));
        }
        for (; x + 4 <= width; x += 4) {
            const __m128i p = Load4(s + 4 * x);
            const __m128i mask = _mm_cmpeq_epi32(p, k);
            Store4(d + 4 * x, Select(mask, Load4(d + 4 * x), value(p)));
        }
        for (; x < width; ++x) {
            const __m128i p = Load1(s + 4 * x);
            Store1(d + 4 * x, Select(_mm_cmpeq_epi32(p, k), Load1(d + 4 * x), value(p)));
        }
    }
}

}  // namespace

void CopyKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t key) {
    KeyRows(dst, src, width, height, key, [](__m128i p) { return p; });
}

namespace {
inline __m128i LightWords(uint32_t light) { return Lo16(_mm_set1_epi32(int(light))); }  // L0..L3 twice
}  // namespace

void CopyLit(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light) {
    const __m128i l = LightWords(light);
    Rows(dst, src, width, height, [l](__m128i, __m128i s) { return MulShift(s, l, l, 8); });
}

void CopyLitKey(CvecPaintContext dst, CvecPaintContext src, int width, int height, uint32_t light, uint32_t key) {
    const __m128i l = LightWords(light);
    KeyRows(dst, src, width, height, key, [l](__m128i p) { return MulShift(p, l, l, 8); });
}

void ScaleHalf(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    for (int y = 0; y < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s0 = RowAt(src, 2 * y);
        const uint8_t* s1 = RowAt(src, 2 * y + 1);
        for (int step = 0; step < width; ++step) {
            const __m128i a = Load4(s0 + 16 * step), b = Load4(s1 + 16 * step);
            const __m128i lo = _mm_add_epi16(Lo16(a), Lo16(b));  // columns 0, 1 of both rows
            const __m128i hi = _mm_add_epi16(Hi16(a), Hi16(b));  // columns 2, 3
            // Pair sums: column 0 + column 1 in the low words, column 2 + column 3 beside them.
            const __m128i pairs = _mm_add_epi16(_mm_unpacklo_epi64(lo, hi), _mm_unpackhi_epi64(lo, hi));
            const __m128i out = _mm_packus_epi16(_mm_srli_epi16(pairs, 2), _mm_setzero_si128());
            _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 8 * step), out);
        }
    }
}

namespace {

// The doubled pixels of widened source pixels P with their right, lower and lower-right
// neighbours R, B, Q: for two pixels P0 P1, top holds P0 h0 P1 h1 and bottom v0 c0 v1 c1
// (for one pixel, P h and v c in the low 8 bytes).
inline void DoubleValues(__m128i P, __m128i R, __m128i B, __m128i Q, __m128i& top, __m128i& bottom) {
    const __m128i PR = _mm_add_epi16(P, R), PB = _mm_add_epi16(P, B);
    const __m128i h = _mm_srli_epi16(PR, 1), v = _mm_srli_epi16(PB, 1);
    const __m128i c = _mm_srli_epi16(_mm_add_epi16(PR, _mm_add_epi16(B, Q)), 2);
    top = _mm_shuffle_epi32(_mm_packus_epi16(P, h), _MM_SHUFFLE(3, 1, 2, 0));
    bottom = _mm_shuffle_epi32(_mm_packus_epi16(v, c), _MM_SHUFFLE(3, 1, 2, 0));
}

// Two source pixels to four pixels on each of the destination rows t and u.
inline void DoublePair(__m128i P, __m128i R, __m128i B, __m128i Q, uint8_t* t, uint8_t* u, bool add) {
    __m128i top, bottom;
    DoubleValues(P, R, B, Q, top, bottom);
    if (add) {
        top = _mm_adds_epu8(top, Load4(t));
        bottom = _mm_adds_epu8(bottom, Load4(u));
    }
    Store4(t, top);
    Store4(u, bottom);
}

}  // namespace

void ScaleX2(CvecPaintContext dst, CvecPaintContext src, int width, int height, bool add) {
    const int sw = width / 2, sh = height / 2;
    for (int y = 0; y < sh; ++y) {
        const DoublingRows rows(dst, src, y);
        const uint8_t *s = rows.s, *below = rows.below;
        uint8_t *d0 = rows.d0, *d1 = rows.d1;
        int x = 0;
        // Four source pixels a step; their right neighbours are the next four, read one pixel
        // further on (the last one may be the caller's spare column).
        for (; x + 4 <= sw; x += 4) {
            const __m128i p = Load4(s + 4 * x), r = Load4(s + 4 * x + 4);
            const __m128i b = Load4(below + 4 * x), q = Load4(below + 4 * x + 4);
            DoublePair(Lo16(p), Lo16(r), Lo16(b), Lo16(q), d0 + 8 * x, d1 + 8 * x, add);
            DoublePair(Hi16(p), Hi16(r), Hi16(b), Hi16(q), d0 + 8 * x + 16, d1 + 8 * x + 16, add);
        }
        for (; x < sw; ++x) {
            const int rx = x + 1;  // the spare column after the last
            const __m128i P = Lo16(Load1(s + 4 * x)), R = Lo16(Load1(s + 4 * rx));
            const __m128i B = Lo16(Load1(below + 4 * x)), Q = Lo16(Load1(below + 4 * rx));
            __m128i top, bottom;
            DoubleValues(P, R, B, Q, top, bottom);
            uint8_t* t = d0 + 8 * x;
            uint8_t* u = d1 + 8 * x;
            if (add) {
                top = _mm_adds_epu8(top, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)));
                bottom = _mm_adds_epu8(bottom, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(u)));
            }
            _mm_storel_epi64(reinterpret_cast<__m128i*>(t), top);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(u), bottom);
        }
    }
}

namespace {

// Runs a 2 x 2 filter over (width - 1) x (height - 1) destination pixels: f(P, R, B, Q) on
// widened words, four pixels a step while the right neighbours stay inside the row, then one.
template <class F>
inline void Blur(CvecPaintContext dst, CvecPaintContext src, int width, int height, F f) {
    const int n = width - 1;
    for (int y = 0; y + 1 < height; ++y) {
        uint8_t* d = RowAt(dst, y);
        const uint8_t* s0 = RowAt(src, y);
        const uint8_t* s1 = RowAt(src, y + 1);
        int x = 0;
        for (; x + 4 <= n; x += 4) {
            const __m128i p = Load4(s0 + 4 * x), r = Load4(s0 + 4 * x + 4);
            const __m128i b = Load4(s1 + 4 * x), q = Load4(s1 + 4 * x + 4);
            const __m128i lo = f(Lo16(p), Lo16(r), Lo16(b), Lo16(q));
            const __m128i hi = f(Hi16(p), Hi16(r), Hi16(b), Hi16(q));
            Store4(d + 4 * x, _mm_packus_epi16(lo, hi));
        }
        for (; x < n; ++x) {
            const __m128i w = f(Lo16(Load1(s0 + 4 * x)), Lo16(Load1(s0 + 4 * x + 4)), Lo16(Load1(s1 + 4 * x)),
                                Lo16(Load1(s1 + 4 * x + 4)));
            Store1(d + 4 * x, _mm_packus_epi16(w, w));
        }
    }
}

}  // namespace

void BlurHeavy(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    Blur(dst, src, width, height, [](__m128i P, __m128i R, __m128i B, __m128i Q) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(P, R), _mm_add_epi16(B, Q)), 2);
    });
}

void BlurLight(CvecPaintContext dst, CvecPaintContext src, int width, int height) {
    Blur(dst, src, width, height, [](__m128i P, __m128i R, __m128i B, __m128i Q) {
        const __m128i inner = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(R, B), _mm_add_epi16(Q, Q)), 2);
        return _mm_srli_epi16(_mm_add_epi16(P, inner), 1);
    });
}

}  // namespace vecpaint::sse2

#endif  // __SSE2__

// Eight-float vectors for the hot loops of the decoder, used where the processor has them.
// Functions working on them carry MPX_WIDE_FN (compiled for AVX2 without fused multiply-add,
// so each lane rounds exactly as the four-wide code does) and are called only when
// MpegWideVectors() says the processor runs them.
#pragma once

#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#define MPX_HAVE_WIDE 1
#define MPX_WIDE_FN __attribute__((target("avx2")))

typedef float MpxV8 __attribute__((vector_size(32)));
typedef int MpxV8i __attribute__((vector_size(32)));

MPX_WIDE_FN inline MpxV8 MpxLoad8(const float* p) {
  MpxV8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
#else
#define MPX_HAVE_WIDE 0
#endif

// True when the wide loops may run on this processor (decided once) and are not turned off.
bool MpegWideVectors();
// Turns the wide loops off (false) or back on where the processor has them; the four-wide
// loops give the same samples, which is how the two are compared.
void MpegUseWideVectors(bool on);

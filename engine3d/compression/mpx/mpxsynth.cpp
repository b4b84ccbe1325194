// Subband synthesis: fast DCT of each time slot into the channel's ring, then the window that
// turns the 16 newest ring blocks into PCM, for every output rate, layout and sample format.
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine3d/compression/mpx/mpxdecoder.h"
#include "engine3d/compression/mpx/mpxwide.h"

namespace {

// First half of the synthesis window D, in units of 2^-16; the rest follows by symmetry.
const int32_t kWindowHalf[257] = {
    0, -1, -1, -1, -1, -1, -1, -2, -2, -2, -2, -3, -3, -4, -4, -5,
    -5, -6, -7, -7, -8, -9, -10, -11, -13, -14, -16, -17, -19, -21, -24, -26,
    -29, -31, -35, -38, -41, -45, -49, -53, -58, -63, -68, -73, -79, -85, -91, -97,
    -104, -111, -117, -125, -132, -139, -147, -154, -161, -169, -176, -183, -190, -196, -202, -208,
    213, 218, 222, 225, 227, 228, 228, 227, 224, 221, 215, 208, 200, 189, 177, 163,
    146, 127, 106, 83, 57, 29, -2, -36, -72, -111, -153, -197, -244, -294, -347, -401,
    -459, -519, -581, -645, -711, -779, -848, -919, -991, -1064, -1137, -1210, -1283, -1356, -1428, -1498,
    -1567, -1634, -1698, -1759, -1817, -1870, -1919, -1962, -2001, -2032, -2057, -2075, -2085, -2087, -2080, -2063,
    2037, 2000, 1952, 1893, 1822, 1739, 1644, 1535, 1414, 1280, 1131, 970, 794, 605, 402, 185,
    -45, -288, -545, -814, -1095, -1388, -1692, -2006, -2330, -2663, -3004, -3351, -3705, -4063, -4425, -4788,
    -5153, -5517, -5879, -6237, -6589, -6935, -7271, -7597, -7910, -8209, -8491, -8755, -8998, -9219, -9416, -9585,
    -9727, -9838, -9916, -9959, -9966, -9935, -9863, -9750, -9592, -9389, -9139, -8840, -8492, -8092, -7640, -7134,
    6574, 5959, 5288, 4561, 3776, 2935, 2037, 1082, 70, -998, -2122, -3300, -4533, -5818, -7154, -8540,
    -9975, -11455, -12980, -14548, -16155, -17799, -19478, -21189, -22929, -24694, -26482, -28289, -30112, -31947, -33791, -35640,
    -37489, -39336, -41176, -43006, -44821, -46617, -48390, -50137, -51853, -53534, -55178, -56778, -58333, -59838, -61289, -62684,
    -64019, -65290, -66494, -67629, -68692, -69679, -70590, -71420, -72169, -72835, -73415, -73908, -74313, -74630, -74856, -74992,
    75038};

// Rearranges the 512-tap window for the sums: row j holds the 16 taps of output sample j, for j
// from 0 to 15. Samples 17 to 31 use the same rows backwards, and sample 16 has its own eight taps
// at the end.
struct WindowTable {
  float w[264];
  WindowTable() {
    float d[512];
    for (int i = 0; i <= 256; ++i) d[i] = static_cast<float>(kWindowHalf[i]) / 65536.0f;
    // The second half mirrors the first with the sign flipped, except at multiples of 64, where
    // the sign stays: d[511] = -d[1], but d[448] = d[64].
    for (int i = 1; i < 256; ++i) d[512 - i] = (i % 64 == 0) ? d[i] : -d[i];
    for (int j = 0; j < 16; ++j)
      for (int k = 0; k < 16; ++k) w[16 * j + k] = -d[32 * k + j];
    // Sample 16 needs only the odd blocks: 64m + 48 is 32 (2m + 1) + 16. These eight taps keep the
    // sign of D, unlike the 256 before them.
    for (int m = 0; m < 8; ++m) w[256 + m] = d[64 * m + 48];
  }
};
// Filled during static initialisation and constant afterwards, so decoders share it without
// locking.
const WindowTable kTable;

// The window sums come out with the sign inverted against the standard's synthesis (W holds
// -D): the rounding below negates them, so that the PCM has the coded polarity.
inline int RoundClip(float v) {
  // Clipping comes first: the addition below yields an integer only while the sum stays between
  // 2^23 and 2^24, where neighbouring floats are exactly 1 apart.
  if (v > 32767.0f) v = 32767.0f;
  if (v < -32768.0f) v = -32768.0f;
  // Adding 1.5 x 2^23 leaves the value rounded to nearest (ties to even) in the low mantissa bits.
  float t = v + 12582912.0f;
  int32_t bits;
  std::memcpy(&bits, &t, 4);
  // 0x4B400000 is the bit pattern of 12582912.0f, so the difference of the patterns is the rounded
  // value. For -2.5 the sum rounds to 12582910, giving -2.
  return bits - 0x4B400000;
}

template <bool Byte>
inline void StoreInt(void* out, int slot, int s) {
  if constexpr (Byte) {
    // Keeps the high byte and flips its top bit, which turns signed into unsigned samples: 0
    // becomes 128, -1 becomes 127 and -32768 becomes 0.
    static_cast<uint8_t*>(out)[slot] = static_cast<uint8_t>(((s >> 8) & 0xFF) ^ 0x80);
  } else {
    static_cast<int16_t*>(out)[slot] = static_cast<int16_t>(s);
  }
}

// Window coefficients of one output rate, arranged per tap pair m so that each tap runs over
// all output samples at once: the first half (k < N/2) pairs c1 with block A_m (the block at
// b + 2Nm) and c2 with block B_m (at b + N + 2Nm) read backwards; the second half pairs c3 with
// A_m read backwards and c4 with B_m.
template <int N>
struct WindowTaps {
  static constexpr int H = N / 2;
  // Sample k = H has no partner in the mirrored halves, so its taps are kept apart in mid.
  float c1[8][H], c2[8][H], c3[8][H], c4[8][H], mid[8];
  WindowTaps() {
    // A reduced rate takes every s-th sample of the full window: N = 16 uses rows 0, 2, 4 and so
    // on, N = 8 rows 0, 4, 8 and 12.
    constexpr int s = 32 / N;
    const float* w = kTable.w;
    for (int m = 0; m < 8; ++m) {
      for (int k = 0; k < H; ++k) {
        // Even taps go with the A blocks and odd taps with the B blocks.
        c1[m][k] = w[16 * s * k + 2 * m];
        c2[m][k] = w[16 * s * k + 2 * m + 1];
      }
      for (int k = H + 1; k < N; ++k) {
        // Equals 16 (32 - s k) + 15, the last tap of the mirrored row, from which the taps run
        // downwards. For N = 32 and k = 17 this is 255, the end of row 15.
        const int c = 527 - 16 * s * k;
        c3[m][k - H - 1] = w[c - 2 * m];
        c4[m][k - H - 1] = w[c - 2 * m - 1];
      }
      c3[m][H - 1] = c4[m][H - 1] = 0.0f;  // padding: every tap loop runs over H samples
      mid[m] = w[256 + m];
    }
  }
};

template <int N>
const WindowTaps<N>& Taps() {
  // One table per output size, built at the first use from kTable, which must be filled by then.
  static const WindowTaps<N> t;
  return t;
}

// Four floats in one register (GCC vector extension); loads and stores go through memcpy so
// that no alignment is assumed.
typedef float V4 __attribute__((vector_size(16)));
typedef int32_t V4i __attribute__((vector_size(16)));

inline V4 Load(const float* p) {
  V4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline V4 Reversed(V4 v) { return __builtin_shufflevector(v, v, 3, 2, 1, 0); }

// Negated, rounded to nearest (ties to even) and clipped to 16 bits, four at a time.
inline V4i RoundClip4(V4 v) {
  // The sign inversion of the window table is taken back here; RoundClip expects its caller to
  // have done that already.
  V4 x = -v;
  const V4 hi = {32767.0f, 32767.0f, 32767.0f, 32767.0f};
  const V4 lo = {-32768.0f, -32768.0f, -32768.0f, -32768.0f};
  // A vector comparison selects lane by lane, so this clips four samples without a branch.
  x = x > hi ? hi : x;
  x = x < lo ? lo : x;
  const V4 magic = {12582912.0f, 12582912.0f, 12582912.0f, 12582912.0f};
  const V4 t = x + magic;
  V4i bits;
  std::memcpy(&bits, &t, sizeof bits);
  return bits - 0x4B400000;
}

template <int N, bool Byte>
inline void StorePcm(const int32_t* pcm, void* out, int step) {
  // A step of 2 leaves every second slot free for the other channel.
  for (int k = 0; k < N; ++k) StoreInt<Byte>(out, k * step, pcm[k]);
}

#if MPX_HAVE_WIDE
MPX_WIDE_FN inline MpxV8 Reversed8(MpxV8 v) { return __builtin_shufflevector(v, v, 7, 6, 5, 4, 3, 2, 1, 0); }

MPX_WIDE_FN inline MpxV8i RoundClip8(MpxV8 v) {
  MpxV8 x = -v;
  const MpxV8 hi = {32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f, 32767.0f};
  const MpxV8 lo = {-32768.0f, -32768.0f, -32768.0f, -32768.0f, -32768.0f, -32768.0f, -32768.0f, -32768.0f};
  x = x > hi ? hi : x;
  x = x < lo ? lo : x;
  const MpxV8 t = x + 12582912.0f;
  MpxV8i bits;
  std::memcpy(&bits, &t, sizeof bits);
  return bits - 0x4B400000;
}

// The window below eight samples at a time: each lane takes the same products and sums in
// the same order as the four-wide loop, so the PCM is the same to the bit. Leaves the N
// rounded samples in pcm.
template <int N>
MPX_WIDE_FN inline void WindowWideSums(const float* ring, int b, int32_t* pcm) {
  constexpr int H = N / 2;
  // Two vectors per half for N = 32 and one for N = 16. N = 8 would give none, which is why Window
  // calls this path only from 16 up.
  constexpr int V = H / 8;
  // The ring holds 16 blocks of N floats, a power of two in total, so the mask wraps the index. b
  // must be a multiple of N: only block starts are masked, and a block must not run across the
  // end.
  constexpr int mask = 16 * N - 1;
  const WindowTaps<N>& t = Taps<N>();
  MpxV8 lo[V], hi[V];
  for (int v = 0; v < V; ++v) lo[v] = hi[v] = MpxV8{};
  float middle = 0.0f;
  for (int m = 0; m < 8; ++m) {
    // The newest block is at b and older ones follow upwards. A blocks have even age, B blocks odd
    // age.
    const float* a = ring + ((b + 2 * N * m) & mask);
    const float* bb = ring + ((b + N + 2 * N * m) & mask);
    for (int v = 0; v < V; ++v) {
      // Sample k uses a[H + k] and bb[H - k]. The second block runs backwards, so its vector
      // starts 7 floats lower and is reversed after loading.
      lo[v] = lo[v] + MpxLoad8(t.c1[m] + 8 * v) * MpxLoad8(a + H + 8 * v) -
              MpxLoad8(t.c2[m] + 8 * v) * Reversed8(MpxLoad8(bb + H - 8 * v - 7));
      hi[v] = hi[v] + MpxLoad8(t.c3[m] + 8 * v) * Reversed8(MpxLoad8(a + 2 * H - 8 - 8 * v)) +
              MpxLoad8(t.c4[m] + 8 * v) * MpxLoad8(bb + 1 + 8 * v);
    }
    // The DCT value that the even blocks would add to the middle sample is zero, so only bb[0]
    // enters.
    middle += t.mid[m] * bb[0];
  }
  for (int v = 0; v < V; ++v) {
    const MpxV8i l = RoundClip8(lo[v]);
    const MpxV8i h = RoundClip8(hi[v]);
    std::memcpy(pcm + 8 * v, &l, sizeof l);
    // The second half starts at H + 1. Its last store reaches index N, one past the real samples,
    // so the caller's array must be longer than N.
    std::memcpy(pcm + H + 1 + 8 * v, &h, sizeof h);  // the last lane of hi is padding
  }
  // Index H lies between the two vector ranges, so neither of them touches it.
  pcm[H] = RoundClip(-middle);
}

typedef short MpxV8s __attribute__((vector_size(16)));

// Eight clipped samples as 16-bit values (they are in range, so narrowing keeps them).
MPX_WIDE_FN inline void Store8(int16_t* out, MpxV8i v) {
  const MpxV8s s = __builtin_convertvector(v, MpxV8s);
  std::memcpy(out, &s, sizeof s);
}

template <int N, bool Byte, bool Dual>
MPX_WIDE_FN void WindowWide(const float* ring, int b, void* out) {
  // Room for the padding lane that WindowWideSums writes past the N samples.
  int32_t pcm[N + 8];
  WindowWideSums<N>(ring, b, pcm);
  // Only consecutive 16-bit output can be stored as whole vectors; bytes and interleaved samples
  // go one by one through StorePcm.
  if constexpr (!Byte && !Dual) {
    for (int k = 0; k < N; k += 8) {
      MpxV8i v;
      std::memcpy(&v, pcm + k, sizeof v);
      Store8(static_cast<int16_t*>(out) + k, v);
    }
  } else {
    StorePcm<N, Byte>(pcm, out, Dual ? 2 : 1);
  }
}

// Both channels' windows, 16-bit samples interleaved left, right.
template <int N>
MPX_WIDE_FN void WindowWideStereo(const float* ring0, const float* ring1, int b, int16_t* out) {
  int32_t pcm0[N + 8], pcm1[N + 8];
  WindowWideSums<N>(ring0, b, pcm0);
  WindowWideSums<N>(ring1, b, pcm1);
  for (int k = 0; k < N; k += 8) {
    MpxV8i l, r;
    std::memcpy(&l, pcm0 + k, sizeof l);
    std::memcpy(&r, pcm1 + k, sizeof r);
    // Indices 0 to 7 name left samples and 8 to 15 right ones, so this stores L0 R0 to L3 R3, and
    // the next line L4 R4 to L7 R7.
    Store8(out + 2 * k, __builtin_shufflevector(l, r, 0, 8, 1, 9, 2, 10, 3, 11));
    Store8(out + 2 * k + 8, __builtin_shufflevector(l, r, 4, 12, 5, 13, 6, 14, 7, 15));
  }
}
#endif

// Turns the 16 blocks in the ring, the newest at b, into N samples. It must run after the slot's
// DCT has been written at b and before b moves on. With Dual, it writes every second slot and
// leaves the others to the other channel.
template <int N, bool Byte, bool Dual>
void Window(const float* ring, int b, void* out) {
#if MPX_HAVE_WIDE
  // Decided at compile time, because the eight-wide code cannot be built for N = 8, where H is
  // only 4.
  if constexpr (N >= 16) {
    if (MpegWideVectors()) {
      WindowWide<N, Byte, Dual>(ring, b, out);
      return;
    }
  }
#endif
  constexpr int H = N / 2;
  // Four vectors per half for N = 32, two for 16 and one for 8.
  constexpr int V = H / 4;
  constexpr int mask = 16 * N - 1;
  constexpr int step = Dual ? 2 : 1;
  const WindowTaps<N>& t = Taps<N>();
  // The sums are kept per output sample and the outer loop runs over the taps, so each step
  // handles neighbouring samples in one vector operation.
  V4 lo[V], hi[V];
  for (int v = 0; v < V; ++v) lo[v] = hi[v] = V4{0, 0, 0, 0};
  float middle = 0.0f;
#pragma GCC unroll 8
  for (int m = 0; m < 8; ++m) {
    const float* a = ring + ((b + 2 * N * m) & mask);
    const float* bb = ring + ((b + N + 2 * N * m) & mask);
#pragma GCC unroll 4
    for (int v = 0; v < V; ++v) {
      // first half, samples k = 4v..4v+3: a[H + k] and bb[H - k]
      lo[v] = lo[v] + Load(t.c1[m] + 4 * v) * Load(a + H + 4 * v) -
              Load(t.c2[m] + 4 * v) * Reversed(Load(bb + H - 4 * v - 3));
      // second half, samples H + 1 + k: a[2H - 1 - k] and bb[1 + k]
      hi[v] = hi[v] + Load(t.c3[m] + 4 * v) * Reversed(Load(a + 2 * H - 4 - 4 * v)) +
              Load(t.c4[m] + 4 * v) * Load(bb + 1 + 4 * v);
    }
    middle += t.mid[m] * bb[0];
  }
  // The last store of the second half also fills index N, which StorePcm ignores.
  int32_t pcm[N + 4];
  for (int v = 0; v < V; ++v) {
    const V4i l = RoundClip4(lo[v]);
    const V4i h = RoundClip4(hi[v]);
    std::memcpy(pcm + 4 * v, &l, sizeof l);
    std::memcpy(pcm + H + 1 + 4 * v, &h, sizeof h);  // the last lane of hi is padding
  }
  pcm[H] = RoundClip(-middle);
  StorePcm<N, Byte>(pcm, out, step);
}

// The windows of both channels of a slot, samples interleaved.
template <int N, bool Byte>
void WindowStereo(const MpegAudioContext* c, int b, uint8_t* out) {
#if MPX_HAVE_WIDE
  // The other sizes and byte output run the window once per channel instead; each run may still
  // choose its own wide path.
  if constexpr (N == 32 && !Byte) {
    if (MpegWideVectors()) {
      WindowWideStereo<N>(c->ring[0], c->ring[1], b, reinterpret_cast<int16_t*>(out));
      return;
    }
  }
#endif
  constexpr int bytes = Byte ? 1 : 2;
  // Both rings are read at the same b, so the two channels must have been written in step. The
  // second call starts one sample later, which interleaves them.
  Window<N, Byte, true>(c->ring[0], b, out);
  Window<N, Byte, true>(c->ring[1], b, out + bytes);
}

// Lee's DCT: even/odd split stages down to pairs, then the recombining stages. Each stage is
// a fixed loop nest so that the compiler unrolls and vectorises it.
template <int M, int Nn, typename E>
inline void Forward(const E* __restrict x, E* __restrict f, const float* __restrict t) {
  // M independent groups of Nn values. The sums of mirrored pairs lead to the even outputs, the
  // differences, scaled by 1 / (2 cos), to the odd ones. x and f must not overlap, hence the
  // alternating buffers in LeeDct.
  for (int i = 0; i < M; ++i) {
    const E* xi = x + i * Nn;
    E* fi = f + i * Nn;
    for (int j = 0; j < Nn / 2; ++j) {
      fi[j] = xi[j] + xi[Nn - 1 - j];
      fi[Nn / 2 + j] = (xi[j] - xi[Nn - 1 - j]) * t[j];
    }
  }
}

template <int M, int Nn, typename E>
inline void Back(const E* __restrict x, E* __restrict f) {
  // Undoes the split of Forward: even outputs come straight from the first half, odd ones are sums
  // of neighbours in the second. A group x0 to x3 becomes x0, x2 + x3, x1, x3.
  for (int i = 0; i < M; ++i) {
    const E* xi = x + i * Nn;
    E* fi = f + i * Nn;
    for (int j = 0; j < Nn / 2; ++j) fi[2 * j] = xi[j];
    for (int j = 0; j < Nn / 2 - 1; ++j) fi[2 * j + 1] = xi[Nn / 2 + j] + xi[Nn / 2 + j + 1];
    // The last value has no right neighbour, so it is taken alone.
    fi[Nn - 1] = xi[Nn - 1];
  }
}

// T_n (n = 16, 8, 4, 2, 1) starts at 32 - 2n in the cosine table. E is a float, or four
// floats holding four time slots at once.
template <int N, typename E = float>
void LeeDct(const float* t, const E* x, E* out) {
  E a[N], f[N];
  if constexpr (N == 32) {
    Forward<1, 32>(x, a, t + 0);
    Forward<2, 16>(a, f, t + 16);
    Forward<4, 8>(f, a, t + 24);
    Forward<8, 4>(a, f, t + 28);
    Forward<16, 2>(f, a, t + 30);
    // Recombining starts with groups of four: for pairs, Back would only copy both values.
    Back<8, 4>(a, f);
    Back<4, 8>(f, a);
    Back<2, 16>(a, f);
    Back<1, 32>(f, out);
  } else if constexpr (N == 16) {
    // The smaller transforms use the tail of the same cosine table, so one table serves the three
    // sizes.
    Forward<1, 16>(x, a, t + 16);
    Forward<2, 8>(a, f, t + 24);
    Forward<4, 4>(f, a, t + 28);
    Forward<8, 2>(a, f, t + 30);
    Back<4, 4>(f, a);
    Back<2, 8>(a, f);
    Back<1, 16>(f, out);
  } else {
    Forward<1, 8>(x, a, t + 24);
    Forward<2, 4>(a, f, t + 28);
    Forward<4, 2>(f, a, t + 30);
    Back<2, 4>(a, f);
    Back<1, 8>(f, out);
  }
}

// Input forms: 0 consecutive, 1 every second value, 2 mean of interleaved pairs.
template <int N, int Form>
void Dct(const MpegAudioContext* c, const float* in, float* out) {
  // Only the first N subbands are read. Dropping the upper ones limits the bandwidth to what the
  // reduced output rate can carry.
  float x[N];
  for (int n = 0; n < N; ++n) {
    if constexpr (Form == 0) x[n] = in[n];
    else if constexpr (Form == 1) x[n] = in[2 * n];
    else x[n] = 0.5f * (in[2 * n] + in[2 * n + 1]);
  }
  if constexpr (N == 16) x[15] = 0.0f;  // subband 15 is not part of the half-rate transform
  LeeDct<N>(c->cosTable, x, out);
}

// Declared here because Sbt calls it; the definition needs Transpose and LeeDct.
void Dct32Four(const float* cosTable, const float* samples, float (*dct)[32]);

// Runs slots through transform, ring and window. A slot takes 64 input floats whatever the form or
// output rate. Forms: 0 mono, 1 stereo, 2 mean of both channels, 3 left only, 4 right only.
template <int N, int Form, bool Byte>
void Sbt(MpegAudioContext* c, const float* samples, void* pcm, int slots) {
  constexpr int mask = 16 * N - 1;
  constexpr int bytes = Byte ? 1 : 2;
  uint8_t* out = static_cast<uint8_t*>(pcm);
  // One index serves both rings, because each stereo slot writes them together.
  int b = c->ringIndex[0];
  int t = 0;
  // Only the full rate in mono or stereo is batched; the other cases go through the single-slot
  // loop below.
  if constexpr (N == 32 && (Form == 0 || Form == 1)) {
    // Four slots' transforms at a time (the same arithmetic per slot as one at a time); each
    // enters the ring just before its window runs, since the window of a slot still reads the
    // blocks the next slots overwrite.
    constexpr int channels = Form == 1 ? 2 : 1;
    float gathered[channels][4 * 32];
    float dct[channels][4][32];
    for (; t + 4 <= slots; t += 4, samples += 4 * 64) {
      for (int ch = 0; ch < channels; ++ch) {
        // Takes the channels apart, since Dct32Four expects 32 consecutive floats for each slot.
        for (int k = 0; k < 4; ++k)
          for (int n = 0; n < 32; ++n) gathered[ch][32 * k + n] = samples[64 * k + (Form == 1 ? 2 * n + ch : n)];
        Dct32Four(c->cosTable, gathered[ch], dct[ch]);
      }
      for (int k = 0; k < 4; ++k) {
        for (int ch = 0; ch < channels; ++ch) std::memcpy(c->ring[ch] + b, dct[ch][k], sizeof dct[ch][k]);
        if constexpr (Form == 1) {
          WindowStereo<N, Byte>(c, b, out);
          out += 2 * N * bytes;
        } else {
          Window<N, Byte, false>(c->ring[0], b, out);
          out += N * bytes;
        }
        // Moving down by N makes the block just written the second newest, and the next slot
        // overwrites the oldest one. From 0 the index wraps to 15 N.
        b = (b - N) & mask;
      }
    }
  }
  // Takes the slots left over when the number is not a multiple of 4, or all of them when nothing
  // was batched.
  for (; t < slots; ++t, samples += 64) {
    if constexpr (Form == 1) {
      // The transform writes directly into the ring, so the block is in place when the window
      // reads it.
      Dct<N, 1>(c, samples, c->ring[0] + b);
      Dct<N, 1>(c, samples + 1, c->ring[1] + b);
      WindowStereo<N, Byte>(c, b, out);
      out += 2 * N * bytes;
    } else {
      if constexpr (Form == 0) Dct<N, 0>(c, samples, c->ring[0] + b);
      else if constexpr (Form == 2) Dct<N, 2>(c, samples, c->ring[0] + b);
      else if constexpr (Form == 3) Dct<N, 1>(c, samples, c->ring[0] + b);
      else Dct<N, 1>(c, samples + 1, c->ring[0] + b);
      Window<N, Byte, false>(c->ring[0], b, out);
      out += N * bytes;
    }
    b = (b - N) & mask;
  }
  c->ringIndex[0] = b;
}

// Transposes four rows of four floats (rows become columns).
inline void Transpose(const V4& r0, const V4& r1, const V4& r2, const V4& r3, V4* out) {
  // Pairs up the rows: t0 is a0 b0 a1 b1 and t2 is c0 d0 c1 d1. Joining their low halves gives the
  // first column, a0 b0 c0 d0.
  const V4 t0 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
  const V4 t1 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
  const V4 t2 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
  const V4 t3 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
  out[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
  out[1] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
  out[2] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
  out[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

// The 32-point transforms of four consecutive slots (32 floats each) at once, into dct[4][32].
void Dct32Four(const float* cosTable, const float* samples, float (*dct)[32]) {
  // After the first transposition x[n] holds input n of the four slots, one slot per lane. LeeDct
  // then runs once, and each lane carries a complete transform.
  V4 x[32], y[32];
  for (int n = 0; n < 32; n += 4)
    Transpose(Load(samples + n), Load(samples + 32 + n), Load(samples + 64 + n), Load(samples + 96 + n), x + n);
  LeeDct<32, V4>(cosTable, x, y);
  for (int k = 0; k < 32; k += 4) {
    V4 rows[4];
    Transpose(y[k], y[k + 1], y[k + 2], y[k + 3], rows);
    // Transposed back, row t holds outputs k to k + 3 of slot t.
    for (int t = 0; t < 4; ++t) std::memcpy(dct[t] + k, &rows[t], sizeof rows[t]);
  }
}

// One channel of a Layer III granule: 18 slots of 32 floats, as MpegLayer3Hybrid lays them out.
// With Dual, channel selects the ring and the place in the interleaved output; otherwise it is
// ignored and ring 0 is used.
template <int N, bool Dual, bool Byte>
void SbtL3(MpegAudioContext* c, const float* samples, void* pcm, int channel) {
  constexpr int mask = 16 * N - 1;
  constexpr int bytes = Byte ? 1 : 2;
  const int ch = Dual ? channel : 0;
  uint8_t* out = static_cast<uint8_t*>(pcm) + (Dual ? ch * bytes : 0);
  float* ring = c->ring[ch];
  // Each channel keeps its own index here, unlike in Sbt, because the channels come in separate
  // calls and each call moves its index by 18 blocks.
  int b = c->ringIndex[ch];
  int t = 0;
  if constexpr (N == 32) {
    // four slots' transforms at a time; each enters the ring just before its window runs,
    // since the window of a slot still reads the blocks the next slots overwrite
    float dct[4][32];
    // 16 of the 18 slots go in batches of four; the loop below does the last two at this size and
    // all 18 at the smaller ones.
    for (; t + 4 <= 16; t += 4, samples += 128) {
      Dct32Four(c->cosTable, samples, dct);
      for (int i = 0; i < 4; ++i) {
        std::memcpy(ring + b, dct[i], sizeof dct[i]);
        Window<N, Byte, Dual>(ring, b, out);
        // With two channels the step also skips the other channel's samples, which a separate call
        // fills in.
        out += (Dual ? 2 : 1) * N * bytes;
        b = (b - N) & mask;
      }
    }
  }
  for (; t < 18; ++t, samples += 32) {
    Dct<N, 0>(c, samples, ring + b);
    Window<N, Byte, Dual>(ring, b, out);
    out += (Dual ? 2 : 1) * N * bytes;
    b = (b - N) & mask;
  }
  // Kept for the next granule, whose first windows still read blocks written here.
  c->ringIndex[ch] = b;
}

}  // namespace

namespace {
// A process-wide switch, atomic because one thread may set it while others decode. Relaxed order
// is enough, as no other data depends on it.
std::atomic<bool> wideAllowed{true};
}  // namespace

bool MpegWideVectors() {
#if MPX_HAVE_WIDE
  // The processor is asked once, at the first call, while the switch is read each time, so
  // MpegUseWideVectors takes effect from the next check on.
  static const bool wide = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return wide && wideAllowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// Can only turn the wide path off or allow it again: without AVX2, MpegWideVectors stays false
// whatever is set here.
void MpegUseWideVectors(bool on) { wideAllowed.store(on, std::memory_order_relaxed); }

// 264 floats: 16 rows of 16 taps with inverted sign, then the 8 taps of the middle sample.
const float* MpegWindowCoefficients() { return kTable.w; }

// Prepares a context for a new stream. It must run before the first transform, since the DCTs read
// the cosine table that is built here.
void MpegSynthesisReset(MpegAudioContext* c) {
  // The table does not depend on the stream, so it is built once per context. The flag must be
  // nonzero on a context's first reset.
  if (c->cosFirstUse) {
    int o = 0;
    // Stores the factors for n = 16, 8, 4, 2 and 1 one after another, at offsets 0, 16, 24, 28 and
    // 30, 31 values in total. LeeDct relies on exactly these offsets.
    for (int n = 16; n >= 1; n /= 2) {
      for (int k = 0; k < n; ++k)
        c->cosTable[o + k] = static_cast<float>(1.0 / (2.0 * std::cos(M_PI * (2 * k + 1) / (4.0 * n))));
      o += n;
    }
    c->cosFirstUse = 0;
  }
  // Clears the history of both channels, so that the first windows do not mix in sound from an
  // earlier stream.
  std::memset(c->ring, 0, sizeof c->ring);
  c->ringIndex[0] = c->ringIndex[1] = 0;
}

// These functions give the template instances plain names. The Dual forms read every second float,
// so in + 1 selects the right channel; the DualMono forms average both.
void MpegDct32(const MpegAudioContext* c, const float* in, float* out) { Dct<32, 0>(c, in, out); }
void MpegDct32Dual(const MpegAudioContext* c, const float* in, float* out) { Dct<32, 1>(c, in, out); }
void MpegDct32DualMono(const MpegAudioContext* c, const float* in, float* out) { Dct<32, 2>(c, in, out); }
void MpegDct16(const MpegAudioContext* c, const float* in, float* out) { Dct<16, 0>(c, in, out); }
void MpegDct16Dual(const MpegAudioContext* c, const float* in, float* out) { Dct<16, 1>(c, in, out); }
void MpegDct16DualMono(const MpegAudioContext* c, const float* in, float* out) { Dct<16, 2>(c, in, out); }
void MpegDct8(const MpegAudioContext* c, const float* in, float* out) { Dct<8, 0>(c, in, out); }
void MpegDct8Dual(const MpegAudioContext* c, const float* in, float* out) { Dct<8, 1>(c, in, out); }
void MpegDct8DualMono(const MpegAudioContext* c, const float* in, float* out) { Dct<8, 2>(c, in, out); }

// r is a ring of 16 blocks of the size in the name, and b a multiple of that size. The Dual forms
// write every second sample, so a second call with o advanced by one sample fills in the other
// channel.
void MpegWindow32(const float* r, int b, void* o) { Window<32, false, false>(r, b, o); }
void MpegWindow32Dual(const float* r, int b, void* o) { Window<32, false, true>(r, b, o); }
void MpegWindow16(const float* r, int b, void* o) { Window<16, false, false>(r, b, o); }
void MpegWindow16Dual(const float* r, int b, void* o) { Window<16, false, true>(r, b, o); }
void MpegWindow8(const float* r, int b, void* o) { Window<8, false, false>(r, b, o); }
void MpegWindow8Dual(const float* r, int b, void* o) { Window<8, false, true>(r, b, o); }
void MpegWindow32Byte(const float* r, int b, void* o) { Window<32, true, false>(r, b, o); }
void MpegWindow32ByteDual(const float* r, int b, void* o) { Window<32, true, true>(r, b, o); }
void MpegWindow16Byte(const float* r, int b, void* o) { Window<16, true, false>(r, b, o); }
void MpegWindow16ByteDual(const float* r, int b, void* o) { Window<16, true, true>(r, b, o); }
void MpegWindow8Byte(const float* r, int b, void* o) { Window<8, true, false>(r, b, o); }
void MpegWindow8ByteDual(const float* r, int b, void* o) { Window<8, true, true>(r, b, o); }

// n is the number of slots. The mono forms still step 64 floats per slot and use the first 32 of
// them or fewer.
void MpegSbt32Mono(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 0, false>(c, s, pcm, n); }
void MpegSbt32Stereo(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 1, false>(c, s, pcm, n); }
void MpegSbt32Mix(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 2, false>(c, s, pcm, n); }
void MpegSbt32Left(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 3, false>(c, s, pcm, n); }
void MpegSbt32Right(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 4, false>(c, s, pcm, n); }
void MpegSbt16Mono(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 0, false>(c, s, pcm, n); }
void MpegSbt16Stereo(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 1, false>(c, s, pcm, n); }
void MpegSbt16Mix(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 2, false>(c, s, pcm, n); }
void MpegSbt16Left(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 3, false>(c, s, pcm, n); }
void MpegSbt16Right(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 4, false>(c, s, pcm, n); }
void MpegSbt8Mono(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 0, false>(c, s, pcm, n); }
void MpegSbt8Stereo(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 1, false>(c, s, pcm, n); }
void MpegSbt8Mix(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 2, false>(c, s, pcm, n); }
void MpegSbt8Left(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 3, false>(c, s, pcm, n); }
void MpegSbt8Right(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 4, false>(c, s, pcm, n); }
void MpegSbt32MonoByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 0, true>(c, s, pcm, n); }
void MpegSbt32StereoByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 1, true>(c, s, pcm, n); }
void MpegSbt32MixByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 2, true>(c, s, pcm, n); }
void MpegSbt32LeftByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 3, true>(c, s, pcm, n); }
void MpegSbt32RightByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<32, 4, true>(c, s, pcm, n); }
void MpegSbt16MonoByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 0, true>(c, s, pcm, n); }
void MpegSbt16StereoByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 1, true>(c, s, pcm, n); }
void MpegSbt16MixByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 2, true>(c, s, pcm, n); }
void MpegSbt16LeftByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 3, true>(c, s, pcm, n); }
void MpegSbt16RightByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<16, 4, true>(c, s, pcm, n); }
void MpegSbt8MonoByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 0, true>(c, s, pcm, n); }
void MpegSbt8StereoByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 1, true>(c, s, pcm, n); }
void MpegSbt8MixByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 2, true>(c, s, pcm, n); }
void MpegSbt8LeftByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 3, true>(c, s, pcm, n); }
void MpegSbt8RightByte(MpegAudioContext* c, const float* s, void* pcm, int n) { Sbt<8, 4, true>(c, s, pcm, n); }

// ch matters only in the Dual forms; the Mono ones write ring 0, which is how a single right
// channel can be played as mono.
void MpegSbtL332Mono(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<32, false, false>(c, s, pcm, ch); }
void MpegSbtL332Dual(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<32, true, false>(c, s, pcm, ch); }
void MpegSbtL316Mono(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<16, false, false>(c, s, pcm, ch); }
void MpegSbtL316Dual(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<16, true, false>(c, s, pcm, ch); }
void MpegSbtL38Mono(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<8, false, false>(c, s, pcm, ch); }
void MpegSbtL38Dual(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<8, true, false>(c, s, pcm, ch); }
void MpegSbtL332MonoByte(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<32, false, true>(c, s, pcm, ch); }
void MpegSbtL332DualByte(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<32, true, true>(c, s, pcm, ch); }
void MpegSbtL316MonoByte(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<16, false, true>(c, s, pcm, ch); }
void MpegSbtL316DualByte(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<16, true, true>(c, s, pcm, ch); }
void MpegSbtL38MonoByte(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<8, false, true>(c, s, pcm, ch); }
void MpegSbtL38DualByte(MpegAudioContext* c, const float* s, void* pcm, int ch) { SbtL3<8, true, true>(c, s, pcm, ch); }

MpegSbtRoutine MpegSbtSelect(int byteOutput, int reduction, int form) {
  // Ordered by sample format, then rate, then form, which the index below relies on.
  static const MpegSbtRoutine table[30] = {
      MpegSbt32Mono,     MpegSbt32Stereo,     MpegSbt32Mix,     MpegSbt32Left,     MpegSbt32Right,
      MpegSbt16Mono,     MpegSbt16Stereo,     MpegSbt16Mix,     MpegSbt16Left,     MpegSbt16Right,
      MpegSbt8Mono,      MpegSbt8Stereo,      MpegSbt8Mix,      MpegSbt8Left,      MpegSbt8Right,
      MpegSbt32MonoByte, MpegSbt32StereoByte, MpegSbt32MixByte, MpegSbt32LeftByte, MpegSbt32RightByte,
      MpegSbt16MonoByte, MpegSbt16StereoByte, MpegSbt16MixByte, MpegSbt16LeftByte, MpegSbt16RightByte,
      MpegSbt8MonoByte,  MpegSbt8StereoByte,  MpegSbt8MixByte,  MpegSbt8LeftByte,  MpegSbt8RightByte};
  // Values out of range fall back instead of reading outside the table: the reduction to the
  // nearest limit, the form to mono.
  if (reduction < 0) reduction = 0;
  if (reduction > 2) reduction = 2;
  if (form < 0 || form > 4) form = 0;
  // Bytes, half rate and form 2 give 15 + 5 + 2 = 22, MpegSbt16MixByte.
  return table[15 * (byteOutput ? 1 : 0) + 5 * reduction + form];
}

MpegL3SbtRoutine MpegSbtL3Select(int byteOutput, int reduction, int form) {
  static const MpegL3SbtRoutine table[12] = {
      MpegSbtL332Mono,     MpegSbtL332Dual,     MpegSbtL316Mono,     MpegSbtL316Dual,
      MpegSbtL38Mono,      MpegSbtL38Dual,      MpegSbtL332MonoByte, MpegSbtL332DualByte,
      MpegSbtL316MonoByte, MpegSbtL316DualByte, MpegSbtL38MonoByte,  MpegSbtL38DualByte};
  if (reduction < 0) reduction = 0;
  if (reduction > 2) reduction = 2;
  // The form varies fastest, then the rate, then the format: bytes at half rate in mono give 2 *
  // (1 + 3) = 8, MpegSbtL316MonoByte.
  return table[(form ? 1 : 0) + 2 * (reduction + 3 * (byteOutput ? 1 : 0))];
}

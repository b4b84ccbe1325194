// Layer I and Layer II frames: allocation, scale factors and samples into the sample area,
// then the subband synthesis of the context.
#include <cmath>
#include <cstring>

#include "engine3d/compression/mpx/mpxdecoder.h"

namespace {

// Read-only constants of both layers, computed once.
struct Layer12Tables {
  float stepL2[18];    // by class 1..17: 2 / levels
  float stepL1[16];    // by Layer I class 1..15: 2 / (2^(class + 1) - 1)
  float sfMul[64];     // 65536 x 2^(-i/3): scale factor in 16-bit sample units
  int8_t g3[32][3];    // grouped 3-level codes
  int8_t g5[128][3];   // grouped 5-level codes
  int8_t g9[1024][3];  // grouped 9-level codes
  Layer12Tables() {
    static const int levels[18] = {0,    3,    5,    7,    9,    15,    31,    63,    127,
                                   255,  511,  1023, 2047, 4095, 8191, 16383, 32767, 65535};
    stepL2[0] = 0.0f;
    for (int c = 1; c < 18; ++c) stepL2[c] = 2.0f / static_cast<float>(levels[c]);
    stepL1[0] = 0.0f;
    for (int c = 1; c < 16; ++c) stepL1[c] = 2.0f / static_cast<float>((1 << (c + 1)) - 1);
    for (int i = 0; i < 64; ++i) sfMul[i] = static_cast<float>(65536.0 * std::pow(2.0, -i / 3.0));
    for (int g = 0; g < 32; ++g) {
      g3[g][0] = static_cast<int8_t>(g % 3 - 1);
      g3[g][1] = static_cast<int8_t>(g / 3 % 3 - 1);
      g3[g][2] = static_cast<int8_t>(g / 9 % 3 - 1);
    }
    for (int g = 0; g < 128; ++g) {
      g5[g][0] = static_cast<int8_t>(g % 5 - 2);
      g5[g][1] = static_cast<int8_t>(g / 5 % 5 - 2);
      g5[g][2] = static_cast<int8_t>(g / 25 % 5 - 2);
    }
    for (int g = 0; g < 1024; ++g) {
      g9[g][0] = static_cast<int8_t>(g % 9 - 4);
      g9[g][1] = static_cast<int8_t>(g / 9 % 9 - 4);
      g9[g][2] = static_cast<int8_t>(g / 81 % 9 - 4);
    }
  }
};

const Layer12Tables& Tables() {
  static const Layer12Tables t;
  return t;
}

// Allocation tables: group sizes in subbands, then the classes of each group row by field value.
struct AllocTable {
  int groups[4];
  int8_t cls[4][16];
  int subbands;
};

#define ROW_A0 {0, 1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}
#define ROW_A1 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17}
#define ROW_A2 {0, 1, 2, 3, 4, 5, 6, 17}
#define ROW_A3 {0, 1, 2, 17}
#define ROW_C0 {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
#define ROW_C2 {0, 1, 2, 4, 5, 6, 7, 8}

const AllocTable kAlloc[5] = {
    {{3, 8, 12, 4}, {ROW_A0, ROW_A1, ROW_A2, ROW_A3}, 27},   // low rates, 44.1 / 48 kHz
    {{3, 8, 12, 7}, {ROW_A0, ROW_A1, ROW_A2, ROW_A3}, 30},   // high rates
    {{2, 0, 6, 0}, {ROW_C0, {0}, ROW_C2, {0}}, 8},          // very low rates
    {{2, 0, 10, 0}, {ROW_C0, {0}, ROW_C2, {0}}, 12},        // very low rates at 32 kHz
    {{4, 0, 7, 19},
     {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {0}, ROW_C2, {0, 1, 2, 4}},
     30},  // the low sample rates
};
const int kFieldBits[4] = {4, 4, 3, 2};

// Table by [single channel][sample-rate index][bit-rate index]; -1 refused.
const int8_t kChoice[2][3][16] = {
    {{1, -1, -1, -1, 2, -1, 2, 0, 0, 0, 1, 1, 1, 1, 1, -1},
     {0, -1, -1, -1, 2, -1, 2, 0, 0, 0, 0, 0, 0, 0, 0, -1},
     {1, -1, -1, -1, 3, -1, 3, 0, 0, 0, 1, 1, 1, 1, 1, -1}},
    {{1, 2, 2, 0, 0, 0, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1},
     {0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1},
     {1, 3, 3, 0, 0, 0, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1}},
};

// ---- bit reader: zeros past the end ----
inline void BitStart(MpegBitReader* r, const uint8_t* p, const uint8_t* end) {
  r->p = p;
  r->end = end;
  r->buf = 0;
  r->bits = 0;
}

inline uint32_t GetBits(MpegBitReader* r, int n) {
  if (n == 0) return 0;
  if (r->bits < n) {
    if (r->p < r->end && r->end - r->p >= 8) {
      // eight bytes at hand: as many whole bytes as fit, in one step
      const uint8_t* q = r->p;
      const uint64_t w = uint64_t(q[0]) << 56 | uint64_t(q[1]) << 48 | uint64_t(q[2]) << 40 |
                         uint64_t(q[3]) << 32 | uint64_t(q[4]) << 24 | uint64_t(q[5]) << 16 |
                         uint64_t(q[6]) << 8 | uint64_t(q[7]);
      const int take = (64 - r->bits) >> 3;  // 1 to 8 bytes
      const int shift = 8 * take;
      r->buf = ((r->buf << (shift - 1)) << 1) | (w >> (64 - shift));
      r->p += take;
      r->bits += shift;
    } else {
      while (r->bits < n) {
        const uint64_t byte = r->p < r->end ? *r->p : 0;
        ++r->p;
        r->buf = (r->buf << 8) | byte;
        r->bits += 8;
      }
    }
  }
  r->bits -= n;
  const uint32_t v = static_cast<uint32_t>(r->buf >> r->bits) & ((1u << n) - 1);
  return v;
}

struct FrameHead {
  int padding;
  int bound;  // joint-stereo bound in subbands
};

// Reads the header fields both layers use; false when the sync is wrong. The reader's end is
// the frame's end, or the end of the bytes held when they stop before it.
bool ReadHead(MpegAudioContext* c, const uint8_t* frame, size_t length, int padUnit, FrameHead* f) {
  MpegBitReader* r = &c->l12.br;
  const uint8_t* held = frame + length;
  auto bounded = [&](int64_t bytes) { return bytes < static_cast<int64_t>(length) ? frame + bytes : held; };
  // The end is set once the padding is known; until then the frame length covers the header.
  BitStart(r, frame, bounded(int64_t(c->frameLength) + padUnit));
  if (GetBits(r, 12) != 0xFFF) return false;
  GetBits(r, 3);
  const int protection = static_cast<int>(GetBits(r, 1));
  GetBits(r, 6);
  f->padding = static_cast<int>(GetBits(r, 1));
  r->end = bounded(int64_t(c->frameLength) + f->padding * padUnit);
  GetBits(r, 1);
  const int mode = static_cast<int>(GetBits(r, 2));
  const int ext = static_cast<int>(GetBits(r, 2));
  GetBits(r, protection ? 4 : 20);
  f->bound = mode == 1 ? (ext + 1) * 4 : 32;
  c->padBytes = f->padding * padUnit;
  c->jsBound = mode == 1 ? (ext + 1) * 8 : (mode == 3 ? 32 : 64);
  return true;
}

// Three sample codes of one subband, kept in registers (an array here went through memory).
struct Triple {
  int a, b, c;
};

inline Triple FromGroup(const int8_t* g) { return {g[0], g[1], g[2]}; }

inline Triple ReadTriple(MpegBitReader* r, int cls) {
  const Layer12Tables& t = Tables();
  switch (cls) {
    case 0: return {0, 0, 0};
    case 1: return FromGroup(t.g3[GetBits(r, 5)]);
    case 2: return FromGroup(t.g5[GetBits(r, 7)]);
    case 4: return FromGroup(t.g9[GetBits(r, 10)]);
    default: {
      const int b = cls == 3 ? 3 : cls - 1;
      const int half = (1 << (b - 1)) - 1;
      const int x = static_cast<int>(GetBits(r, b)) - half;
      const int y = static_cast<int>(GetBits(r, b)) - half;
      return {x, y, static_cast<int>(GetBits(r, b)) - half};
    }
  }
}

// The three samples of a triple scaled by m into time slots 64 floats apart.
inline void PutTriple(float* out, const Triple& v, float m) {
  out[0] = static_cast<float>(v.a) * m;
  out[64] = static_cast<float>(v.b) * m;
  out[128] = static_cast<float>(v.c) * m;
}

}  // namespace

int MpegLayer2ChooseTable(MpegAudioContext* c, const MpegFrameHeader* h) {
  int table;
  if (h->id == 0) {
    table = 4;
  } else {
    if (h->sampleRateIndex < 0 || h->sampleRateIndex > 2) return 0;
    table = kChoice[h->mode == 3 ? 1 : 0][h->sampleRateIndex][h->bitrateIndex & 15];
    if (table < 0) return 0;
  }
  const AllocTable& a = kAlloc[table];
  for (int g = 0; g < 4; ++g) {
    c->l12.groupSize[g] = a.groups[g];
    for (int i = 0; i < 16; ++i) c->l12.allocClass[g][i] = a.cls[g][i];
  }
  return a.subbands;
}

// Bytes a Layer I/II frame used: its length, or the bytes held when they end before it.
static uint32_t FrameUsed(const MpegAudioContext* c, size_t length) {
  const size_t total = static_cast<size_t>(c->frameLength + c->padBytes);
  return static_cast<uint32_t>(total < length ? total : length);
}

MpegDecodeResult MpegLayer2Frame(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm) {
  MpegLayer12State& s = c->l12;
  FrameHead f;
  if (!ReadHead(c, frame, length, 1, &f)) return {0, 0};
  MpegBitReader* r = &s.br;
  const Layer12Tables& t = Tables();
  const int nch = s.twoChannels ? 2 : 1;
  const int coded = s.maxSlots / nch;       // subbands carried by the allocation table
  const int decoded = s.slotLimit / nch;    // subbands reconstructed
  const int bound = nch == 2 ? (f.bound < coded ? f.bound : coded) : coded;
  int cls[2][32];
  // allocation
  int sb = 0;
  for (int g = 0; g < 4 && sb < coded; ++g) {
    for (int i = 0; i < s.groupSize[g] && sb < coded; ++i, ++sb) {
      if (sb < bound) {
        for (int ch = 0; ch < nch; ++ch) cls[ch][sb] = s.allocClass[g][GetBits(r, kFieldBits[g])];
      } else {
        cls[0][sb] = cls[1][sb] = s.allocClass[g][GetBits(r, kFieldBits[g])];
      }
    }
  }
  // scale-factor selection
  int scfsi[2][32];
  for (sb = 0; sb < coded; ++sb)
    for (int ch = 0; ch < nch; ++ch) scfsi[ch][sb] = cls[ch][sb] ? static_cast<int>(GetBits(r, 2)) : 4;
  // scale factors folded with the step factor
  for (sb = 0; sb < coded; ++sb) {
    for (int ch = 0; ch < nch; ++ch) {
      float* m = s.mult[2 * sb + ch];
      const float step = t.stepL2[cls[ch][sb]];
      int i0, i1, i2;
      switch (scfsi[ch][sb]) {
        case 0: i0 = static_cast<int>(GetBits(r, 6)); i1 = static_cast<int>(GetBits(r, 6)); i2 = static_cast<int>(GetBits(r, 6)); break;
        case 1: i0 = i1 = static_cast<int>(GetBits(r, 6)); i2 = static_cast<int>(GetBits(r, 6)); break;
        case 2: i0 = i1 = i2 = static_cast<int>(GetBits(r, 6)); break;
        case 3: i0 = static_cast<int>(GetBits(r, 6)); i1 = i2 = static_cast<int>(GetBits(r, 6)); break;
        default: m[0] = m[1] = m[2] = 0.0f; continue;
      }
      m[0] = t.sfMul[i0] * step;
      m[1] = t.sfMul[i1] * step;
      m[2] = t.sfMul[i2] * step;
    }
  }
  // samples: 3 thirds x 4 groups of 3 time slots
  for (int third = 0; third < 3; ++third) {
    for (int grp = 0; grp < 4; ++grp) {
      float* out = s.samples + (third * 12 + grp * 3) * 64;
      for (sb = 0; sb < coded; ++sb) {
        if (sb < bound) {
          for (int ch = 0; ch < nch; ++ch) {
            const Triple v = ReadTriple(r, cls[ch][sb]);
            if (sb < decoded) PutTriple(out + (nch == 2 ? 2 * sb + ch : sb), v, s.mult[2 * sb + ch][third]);
          }
        } else {
          const Triple v = ReadTriple(r, cls[0][sb]);
          if (sb < decoded) {
            for (int ch = 0; ch < 2; ++ch) PutTriple(out + 2 * sb + ch, v, s.mult[2 * sb + ch][third]);
          }
        }
      }
    }
  }
  c->sbt(c, s.samples, pcm, 36);
  return {FrameUsed(c, length), static_cast<uint32_t>(c->outBytesPerFrame)};
}

MpegDecodeResult MpegLayer1Frame(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm) {
  MpegLayer12State& s = c->l12;
  FrameHead f;
  if (!ReadHead(c, frame, length, 4, &f)) return {0, 0};
  MpegBitReader* r = &s.br;
  const Layer12Tables& t = Tables();
  const int nch = s.twoChannels ? 2 : 1;
  const int decoded = s.slotLimit / nch;
  const int bound = nch == 2 ? f.bound : 32;
  int cls[2][32];
  for (int sb = 0; sb < 32; ++sb) {
    if (sb < bound) {
      for (int ch = 0; ch < nch; ++ch) cls[ch][sb] = static_cast<int>(GetBits(r, 4));
    } else {
      cls[0][sb] = cls[1][sb] = static_cast<int>(GetBits(r, 4));
    }
  }
  for (int sb = 0; sb < 32; ++sb) {
    for (int ch = 0; ch < nch; ++ch) {
      float* m = s.mult[2 * sb + ch];
      m[0] = cls[ch][sb] ? t.sfMul[GetBits(r, 6)] * t.stepL1[cls[ch][sb]] : 0.0f;
    }
  }
  for (int slot = 0; slot < 12; ++slot) {
    float* out = s.samples + slot * 64;
    for (int sb = 0; sb < 32; ++sb) {
      if (sb < bound) {
        for (int ch = 0; ch < nch; ++ch) {
          const int k = cls[ch][sb];
          const int bits = k + 1;
          const int v = k ? static_cast<int>(GetBits(r, bits)) - ((1 << (bits - 1)) - 1) : 0;
          if (sb < decoded) out[nch == 2 ? 2 * sb + ch : sb] = static_cast<float>(v) * s.mult[2 * sb + ch][0];
        }
      } else {
        const int k = cls[0][sb];
        const int bits = k + 1;
        // 15 is not a valid allocation in the joint region: both slots are silent
        const int v = (k && k != 15) ? static_cast<int>(GetBits(r, bits)) - ((1 << (bits - 1)) - 1) : 0;
        if (sb < decoded) {
          out[2 * sb] = static_cast<float>(v) * s.mult[2 * sb][0];
          out[2 * sb + 1] = static_cast<float>(v) * s.mult[2 * sb + 1][0];
        }
      }
    }
  }
  c->sbt(c, s.samples, pcm, 12);
  return {FrameUsed(c, length), static_cast<uint32_t>(c->outBytesPerFrame)};
}

// Layer III reconstruction: initialisation, requantisation, stereo processing, alias
// reduction, the hybrid filter bank (inverse transforms, windows, overlap) and the output forms.
#include <cmath>
#include <cstring>

#include "engine3d/compression/mpx/mpxdecoder.h"
#include "engine3d/compression/mpx/mpxwide.h"

namespace {

// Scale-factor bands: 23 long band starts and 14 short band starts, rows MPEG-2 (22050, 24000,
// 16000 Hz), MPEG-1 (44100, 48000, 32000 Hz), MPEG-2.5 (11025, 12000, 8000 Hz).
struct BandRow {
  // Entry 22 closes the last of 22 bands, so band b runs from l[b] up to, not including, l[b + 1];
  // the closing entry is 576 in each row.
  int l[23];
  // Counted in lines of one window: 13 bands that close at 192, a third of 576. MpegLayer3Init
  // multiplies the starts by 3 to get positions in the spectrum, where the three windows lie
  // interleaved.
  int s[14];
};
// Used for rows 2, 6 and 7, that is 16000, 11025 and 12000 Hz.
#define ROW_16K                                                                                   \
  {{0, 6, 12, 18, 24, 30, 36, 44, 54, 66, 80, 96, 116, 140, 168, 200, 238, 284, 336, 396, 464, 522, \
    576},                                                                                         \
   {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 134, 174, 192}}
// MpegLayer3Init picks the row as 0, 3 or 6 for the MPEG version plus the sample rate index: 48000
// Hz is 3 + 1 = row 4. The order of rows must therefore stay as it is.
const BandRow kBands[9] = {
    {{0, 6, 12, 18, 24, 30, 36, 44, 54, 66, 80, 96, 116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576},
     {0, 4, 8, 12, 18, 24, 32, 42, 56, 74, 100, 132, 174, 192}},
    {{0, 6, 12, 18, 24, 30, 36, 44, 54, 66, 80, 96, 114, 136, 162, 194, 232, 278, 332, 394, 464, 540, 576},
     {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 136, 180, 192}},
    ROW_16K,
    {{0, 4, 8, 12, 16, 20, 24, 30, 36, 44, 52, 62, 74, 90, 110, 134, 162, 196, 238, 288, 342, 418, 576},
     {0, 4, 8, 12, 16, 22, 30, 40, 52, 66, 84, 106, 136, 192}},
    {{0, 4, 8, 12, 16, 20, 24, 30, 36, 42, 50, 60, 72, 88, 106, 128, 156, 190, 230, 276, 330, 384, 576},
     {0, 4, 8, 12, 16, 22, 28, 38, 50, 64, 80, 100, 126, 192}},
    {{0, 4, 8, 12, 16, 20, 24, 30, 36, 44, 54, 66, 82, 102, 126, 156, 194, 240, 296, 364, 448, 550, 576},
     {0, 4, 8, 12, 16, 22, 30, 42, 58, 78, 104, 138, 180, 192}},
    ROW_16K,
    ROW_16K,
    {{0, 12, 24, 36, 48, 60, 72, 88, 108, 132, 160, 192, 232, 280, 336, 400, 476, 566, 568, 570, 572, 574, 576},
     {0, 8, 16, 24, 36, 52, 72, 96, 124, 160, 162, 164, 166, 192}},
};

// Added to the scale factors of long bands when the granule's preflag is set. The largest entry,
// 3, fixes the size of the second dimension of Layer3Tables::scale.
const int kPretab[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};

constexpr double kPi = 3.14159265358979323846;

// Four floats in one register (GCC vector extension); memory goes through memcpy.
typedef float V4 __attribute__((vector_size(16)));
inline V4 Load(const float* p) {
  V4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Read-only tables shared by all decoders.
struct Layer3Tables {
  // Indexed by global gain + 6, which gives 2^((globalGain - 150) / 4). That is 2^15 times the
  // standard's 2^((globalGain - 210) / 4), so the spectrum is already in the range of 16-bit
  // samples.
  float gain[262];
  // [scalefacScale][pretab value][scale factor]: each step divides by sqrt(2) in the first half
  // and by 2 in the second.
  float scale[2][4][32];
  // Entry v + 32 holds sign(v) |v|^(4/3) for v from -32 to 31.
  float pow43[64];
  // Each step of a short window's own gain divides by 4.
  float subblock[8];
  // Rotation factors of the alias butterflies: cs^2 + ca^2 = 1, so a butterfly keeps the energy of
  // its pair.
  float cs[8], ca[8];
  float is1[2][8][2];          // [middle/side][position] (left, right)
  // Entries are grouped by the bit length n of the position: the group for n starts at 2^n - 1 and
  // has 2^n entries, so one flat index covers the lengths 0 to 5.
  float is2[2][2][64][2];      // [intensity_scale][middle/side][entry]
  // The padding to 24 lets DctIv18 load whole vectors, five of four floats or three of eight,
  // without leaving the row.
  float dct18[18][24];         // [k][j] cos(pi / 72 (2j + 1)(2k + 1)), rows padded with zeros
  float dct6[6][8];            // [k][j] cos(pi / 24 (2j + 1)(2k + 1)), rows padded with zeros
  // Indexed by block type. Row 2 repeats the long window; the short transform uses shortWin
  // instead.
  float win[4][36];
  float shortWin[12];
  Layer3Tables() {
    for (int i = 0; i < 262; ++i) gain[i] = static_cast<float>(std::pow(2.0, (i - 156) / 4.0));
    for (int s = 0; s < 2; ++s)
      for (int p = 0; p < 4; ++p)
        for (int f = 0; f < 32; ++f) scale[s][p][f] = static_cast<float>(std::pow(2.0, -(1 + s) * (p + f) / 2.0));
    for (int j = 0; j < 64; ++j) {
      const double v = j - 32;
      pow43[j] = static_cast<float>(v * std::cbrt(std::fabs(v)));
    }
    for (int j = 0; j < 8; ++j) subblock[j] = static_cast<float>(std::pow(2.0, -2.0 * j));
    static const double ci[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
    for (int i = 0; i < 8; ++i) {
      const double sq = std::sqrt(1.0 + ci[i] * ci[i]);
      cs[i] = static_cast<float>(1.0 / sq);
      ca[i] = static_cast<float>(ci[i] / sq);
    }
    for (int ms = 0; ms < 2; ++ms) {
      const double f = ms ? std::sqrt(2.0) : 1.0;
      for (int p = 0; p < 7; ++p) {
        // With the ratio tan(p pi / 12), left gets ratio / (1 + ratio) and right 1 / (1 + ratio).
        // Written with sine and cosine, p = 6 needs no infinite tangent and gives (1, 0); p = 3
        // gives (0.5, 0.5).
        const double sn = std::sin(p * kPi / 12), cn = std::cos(p * kPi / 12);
        is1[ms][p][0] = static_cast<float>(f * sn / (sn + cn));
        is1[ms][p][1] = static_cast<float>(f * cn / (sn + cn));
      }
      // Position 7 means that the band is not intensity coded. The left value stays, and the right
      // becomes 0, or with middle/side the same value, since L = R = M when the side is 0.
      is1[ms][7][0] = 1.0f;
      is1[ms][7][1] = ms ? 1.0f : 0.0f;
    }
    for (int isc = 0; isc < 2; ++isc) {
      const double k = std::pow(2.0, -(isc + 1) / 4.0);
      for (int ms = 0; ms < 2; ++ms) {
        const double f = ms ? std::sqrt(2.0) : 1.0;
        for (int n = 0; n < 6; ++n) {
          // For n = 3 the group takes entries 7 to 14, and entry 14, the largest position, is the
          // mark for a band without intensity coding.
          const int start = (1 << n) - 1;
          for (int p = 0; p < (1 << n); ++p) {
            double l, r;
            if (p == (1 << n) - 1) {
              l = 1.0;
              r = ms ? 1.0 : 0.0;
            } else {
              if (p == 0) {
                l = 1.0; r = 1.0;
              } else if (p & 1) {
                // Odd positions attenuate the left channel, even ones the right. With k = 1 /
                // sqrt(2), position 3 gives (1/2, 1) and position 4 gives (1, 1/2).
                l = std::pow(k, (p + 1) / 2); r = 1.0;
              } else {
                l = 1.0; r = std::pow(k, p / 2);
              }
              // MpegLayer3MidSide works without the standard's factor 1 / sqrt(2). The sqrt(2)
              // here keeps intensity bands at the same relative level as the middle/side bands
              // below them.
              l *= f;
              r *= f;
            }
            is2[isc][ms][start + p][0] = static_cast<float>(l);
            is2[isc][ms][start + p][1] = static_cast<float>(r);
          }
        }
      }
    }
    for (int k = 0; k < 18; ++k)
      for (int j = 0; j < 24; ++j)
        dct18[k][j] = j < 18 ? static_cast<float>(std::cos(kPi / 72 * (2 * j + 1) * (2 * k + 1))) : 0.0f;
    for (int k = 0; k < 6; ++k)
      for (int j = 0; j < 8; ++j)
        dct6[k][j] = j < 6 ? static_cast<float>(std::cos(kPi / 24 * (2 * j + 1) * (2 * k + 1))) : 0.0f;
    for (int i = 0; i < 36; ++i) {
      const double longW = std::sin(kPi / 36 * (i + 0.5));
      win[0][i] = win[2][i] = static_cast<float>(longW);
      // Start window: long sine rise, 6 ones, a short sine fall over 6 values, then 6 zeros. Its
      // second half thus overlaps correctly with the short windows of the next granule.
      win[1][i] = static_cast<float>(i < 18 ? longW : i < 24 ? 1.0 : i < 30 ? std::sin(kPi / 12 * (i - 18 + 0.5)) : 0.0);
      // Stop window, the mirror image of the start window: it follows short blocks and ends with
      // the long fall.
      win[3][i] = static_cast<float>(i < 6 ? 0.0 : i < 12 ? std::sin(kPi / 12 * (i - 6 + 0.5)) : i < 18 ? 1.0 : longW);
    }
    for (int i = 0; i < 12; ++i) shortWin[i] = static_cast<float>(std::sin(kPi / 12 * (i + 0.5)));
  }
};

// Built on the first call; the language makes the initialisation of a local static safe between
// threads. MpegLayer3Init calls it, so the cost does not fall into decoding.
const Layer3Tables& T() {
  static const Layer3Tables t;
  return t;
}

// sign(v) |v|^(4/3), from the table for small values; pow43 points at the entry of 0.
inline float Requant(const float* pow43, int v) {
  // One unsigned comparison tests both ends: -32 becomes 0 and 31 becomes 63, while -33 wraps to a
  // huge number and takes the slow path.
  if (static_cast<unsigned>(v + 32) < 64u) return pow43[v];
  return std::cbrt(static_cast<float>(v < 0 ? -v : v)) * static_cast<float>(v);
}

// One intensity-coded value: the left channel's value x becomes x kl on the left, x kr on the right.
inline void Split(MpegL3Cell* left, MpegL3Cell* right, int i, float kl, float kr) {
  // Read before the writes, because left[i] is overwritten too. What the right channel held at i
  // is dropped.
  const float x = left[i].f;
  right[i].f = x * kr;
  left[i].f = x * kl;
}

// Long bands from firstBand to 20 with the factor pair that `pair` gives for each band, up to the
// left channel's count.
template <typename Pair>
void IntensityLong(const MpegLayer3State& s, MpegL3Cell* left, MpegL3Cell* right, int firstBand, int leftCount,
                   Pair pair) {
  for (int b = firstBand; b <= 20; ++b) {
    // The pair functions return a pointer into the static tables, so it stays valid after the
    // call.
    const float* k = pair(b);
    for (int i = s.longStart[b]; i < s.longStart[b + 1]; ++i) {
      // Beyond the left count there is nothing to split, and the bands rise, so the whole function
      // can end.
      if (i >= leftCount) return;
      Split(left, right, i, k[0], k[1]);
    }
  }
}

// Intensity coding applies above the last band in which the right channel has a nonzero value.
// There the right channel's scale factors are not gains but positions into the is1 table.
void IntensityMpeg1(MpegAudioContext* c, MpegL3Cell* left, MpegL3Cell* right, const MpegL3ScaleFactors* rsf,
                    const MpegL3BandSummary* rs, int leftCount, int ms) {
  const MpegLayer3State& s = c->l3;
  const auto& tab = T().is1[ms ? 1 : 0];
  if (!rs->shortPresent) {
    IntensityLong(s, left, right, rs->lastBand + 1, leftCount, [&](int b) {
      const int pos = rsf->l[b];
      return tab[pos > 7 || pos < 0 ? 7 : pos];
    });
    return;
  }
  // One starting band serves the three windows: lastBand is the highest nonzero band over all of
  // them. IntensityMpeg2 instead starts each window after its own last band.
  for (int b = rs->lastBand + 1; b <= 11; ++b) {
    const int width = s.shortWidth[b];
    float kl[3], kr[3];
    for (int w = 0; w < 3; ++w) {
      int pos = rsf->s[w][b];
      if (pos > 7 || pos < 0) pos = 7;
      kl[w] = tab[pos][0];
      kr[w] = tab[pos][1];
    }
    for (int k = 0; k < width; ++k) {
      const int i = s.shortStart3[b] + 3 * k;
      if (i >= leftCount) return;
      for (int w = 0; w < 3; ++w) Split(left, right, i + w, kl[w], kr[w]);
    }
  }
}

// As IntensityMpeg1, but the range of positions depends on the bit length with which each band's
// scale factor was coded, so that length selects the group in the is2 table.
void IntensityMpeg2(MpegAudioContext* c, MpegL3Cell* left, MpegL3Cell* right, const MpegL3ScaleFactors* rsf,
                    const MpegL3BandSummary* ls, const MpegL3BandSummary* rs, int leftCount, int ms) {
  const MpegLayer3State& s = c->l3;
  const MpegL3Partition& part = s.partition;
  const auto& tab = T().is2[part.intensityScale & 1][ms ? 1 : 0];
  if (!rs->shortPresent) {
    IntensityLong(s, left, right, rs->lastBand + 1, leftCount, [&](int b) {
      // A length of 3 and position 5 give entry 7 + 5 = 12. The clamp below keeps the index within
      // the 64 entries.
      const int e = (1 << part.longSlen[b]) - 1 + rsf->l[b];
      return tab[e > 63 ? 63 : e];
    });
    return;
  }
  for (int w = 0; w < 3; ++w) {
    // Above the left channel's last nonzero band in this window both channels are zero, so the
    // split would change nothing.
    const int lastLeft = ls->lastShort[w] < 11 ? ls->lastShort[w] : 11;
    for (int b = rs->lastShort[w] + 1; b <= lastLeft; ++b) {
      const int n = part.shortSlen[b];
      int e = (1 << n) - 1 + rsf->s[w][b];
      if (e > 63) e = 63;
      const float kl = tab[e][0], kr = tab[e][1];
      for (int k = 0; k < s.shortWidth[b]; ++k) {
        Split(left, right, s.shortStart3[b] + 3 * k + w, kl, kr);
      }
    }
  }
}

// Counts handed to the filter bank for channel ch of slot g.
void TransformCounts(const MpegLayer3State& s, int g, int ch, int* longCount, int* count) {
  const MpegL3GranuleInfo& gi = s.gr[g][ch];
  const int nz = s.nonZero[g][ch];
  // Values below the long count take the long transform. A pure short block has none, and a mixed
  // block has those below its first short band: 36 values, or 72 at 8000 Hz.
  int lc = gi.blockType == 2 ? (gi.mixedBlock ? s.longStart[s.mixedLongBands] : 0) : nz;
  *longCount = lc < s.decodeLimit ? lc : s.decodeLimit;
  *count = nz < s.decodeLimit ? nz : s.decodeLimit;
}

// The two slots swap roles: after the transform, slot g holds the overlap for the next granule,
// and slot g ^ 1 supplies the one left by the granule before. This works only if successive
// granules alternate g.
void TransformChannel(MpegAudioContext* c, int g, int ch, int longCount, int count) {
  MpegLayer3State& s = c->l3;
  const int n = MpegLayer3Hybrid(s.spectrum[ch][g], s.spectrum[ch][g ^ 1], s.hybrid, s.gr[g][ch].blockType,
                                 longCount, count, s.nonZero[g ^ 1][ch], s.subbandCount);
  s.nonZero[g][ch] = n;
}

// s.hybrid is one work buffer for both channels, so a channel must go through synthesis before the
// next one is transformed.
void OutOne(MpegAudioContext* c, void* pcm, int g, int ch, int index) {
  MpegLayer3State& s = c->l3;
  int lc, n;
  TransformCounts(s, g, ch, &lc, &n);
  TransformChannel(c, g, ch, lc, n);
  MpegLayer3FreqInvert(s.hybrid, s.nonZero[g][ch]);
  s.sbt(c, s.hybrid, pcm, index);
}

}  // namespace

int MpegLayer3Init(MpegAudioContext* c, const MpegFrameHeader* h, int frameLength, int reduction, int /*transform*/,
                   int convert, int freqLimit) {
  MpegLayer3State& s = c->l3;
  // Also empties both spectrum slots and their counts, so the first granule overlaps with silence.
  // This happens before the header is checked, so a rejected header loses the old state as well.
  std::memset(&s, 0, sizeof s);
  s.fill = 0;
  s.start = 0;
  if (h->layer != 1 || h->sampleRateIndex < 0 || h->sampleRateIndex > 2) return 0;
  s.mixedLongBands = h->id ? 8 : 6;
  s.frameLength = frameLength;
  if (reduction < 0) reduction = 0;
  if (reduction > 2) reduction = 2;
  if (freqLimit < 1000) freqLimit = 1000;
  static const int rates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
  int r = rates[h->id ? 1 : 0][h->sampleRateIndex];
  if (h->syncKind == 2) r /= 2;
  // A subband is rate / 64 Hz wide; adding half the rate rounds to the nearest subband. A limit of
  // 16000 Hz at 44100 Hz gives (22050 + 1024000) / 44100 = 23. The minimum of 1000 Hz above leaves
  // at least one subband.
  int limit = (r / 2 + 64 * freqLimit) / r;
  int cap = 32 >> reduction;
  // The full and half rates keep at most 31 and 15 subbands; the quarter rate keeps its 8.
  if (cap > 8) cap -= 1;
  if (limit > cap) limit = cap;
  s.subbandLimit = limit;
  const int row = (h->syncKind == 2 ? 6 : h->id ? 3 : 0) + h->sampleRateIndex;
  const BandRow& band = kBands[row];
  for (int i = 0; i < 23; ++i) s.longStart[i] = band.l[i];
  for (int i = 0; i < 14; ++i) s.shortStart3[i] = 3 * band.s[i];
  for (int i = 0; i < 22; ++i) s.longWidth[i] = band.l[i + 1] - band.l[i];
  for (int i = 0; i < 13; ++i) s.shortWidth[i] = band.s[i + 1] - band.s[i];
  if (h->id == 1 && h->syncKind == 1) {
    s.longLimit = s.longStart[22];
    s.shortLimit = s.shortStart3[13];
  } else {
    // Here the limits stop before the last band: at 22050 Hz both are 522, from 3 * 174 for the
    // short bands.
    s.longLimit = s.longStart[21];
    s.shortLimit = s.shortStart3[12];
  }
  // Alias reduction carries values up to 8 lines past the last coded one, hence the + 8, unless
  // the subband limit cuts earlier.
  s.decodeLimit = s.longLimit + 8 < 18 * limit ? s.longLimit + 8 : 18 * limit;
  if (s.longLimit > s.decodeLimit) s.longLimit = s.decodeLimit;
  if (s.shortLimit > s.decodeLimit) s.shortLimit = s.decodeLimit;
  // Rounded up to whole subbands: a limit of 530 lines needs 30.
  s.subbandCount = (s.decodeLimit + 17) / 18;
  const int form = convert & 3;
  const bool twoChannels = h->mode != 3;
  // Form 1 adds the two channels. Four steps of global gain are a factor of 2, so -4 halves each
  // channel and turns the sum into a mean.
  s.gainAdjust = (twoChannels && form == 1) ? -4 : 0;
  const int samples = (h->id ? 1152 : 576) >> reduction;
  const int w = (!twoChannels || form != 0) ? 1 : 2;
  const bool byteOutput = (convert & 8) != 0;
  s.sbt = MpegSbtL3Select(byteOutput, reduction, w == 2 ? 1 : 0);
  // Routine 0 is for single-channel streams; with two channels, forms 0 to 3 select stereo, mix,
  // left only and right only.
  const int k = twoChannels ? form + 1 : 0;
  static const MpegL3OutRoutine routines[5] = {&MpegLayer3OutChannel0, &MpegLayer3OutStereo, &MpegLayer3OutMix,
                                               &MpegLayer3OutChannel0, &MpegLayer3OutChannel1};
  s.outRoutine = routines[k];
  s.outChannels = w;
  s.outValues = w * samples;
  s.outBytes = byteOutput ? s.outValues : 2 * s.outValues;
  s.halfBytes = s.outBytes / 2;
  // Silence is 128 in unsigned 8-bit samples and 0 in 16-bit ones.
  s.fillByte = byteOutput ? 128 : 0;
  s.syncKind = h->syncKind;
  c->info = {w, s.outValues, r >> reduction, byteOutput ? 8 : 16, frameLength, 0};
  c->outBytesPerFrame = s.outBytes;
  c->outValuesPerFrame = s.outValues;
  c->frameLength = frameLength;
  (void)T();
  MpegSynthesisReset(c);
  s.frameRoutine = h->id ? &MpegLayer3FrameMpeg1 : &MpegLayer3FrameMpeg2;
  return 1;
}

void MpegLayer3Requantize(MpegAudioContext* c, MpegL3Cell* values, int32_t* nonZero, const MpegL3ScaleFactors* sf,
                          const MpegL3GranuleInfo* gi, MpegL3BandSummary* summary, int mixedLongBands) {
  const MpegLayer3State& s = c->l3;
  const Layer3Tables& t = T();
  int L, F;
  // F = 12 doubles as the mark for "no short bands". In a mixed block the first short band is 3,
  // which starts on the same line where the long part ends.
  if (gi->blockType != 2) {
    L = 22; F = 12;
  } else if (!gi->mixedBlock) {
    L = 0; F = 0;
  } else {
    L = mixedLongBands; F = 3;
  }
  // The table reaches up to 261, the index for a global gain of 255.
  int gg = gi->globalGain + 6;
  if (gg < 0) gg = 0;
  if (gg > 261) gg = 261;
  const float g = t.gain[gg];
  const float* p43 = t.pow43 + 32;
  const int sfs = gi->scalefacScale & 1;
  const int nz = *nonZero;
  int i = 0;
  int lastLong = 0;
  bool longDone = true;
  for (int b = 0; b < L; ++b) {
    const int p = gi->preflag ? kPretab[b] : 0;
    const float m = g * t.scale[sfs][p][sf->l[b] & 31];
    const int end = s.longStart[b + 1];
    int any = 0;
    // a band whose values all lie in the small table takes the loop without the call
    unsigned big = 0;
    // The shift leaves zero only for values from -32 to 31, so one OR over the band shows whether
    // each value can be read directly from the table.
    for (int k = i; k < end; ++k) big |= static_cast<unsigned>(values[k].i + 32) >> 6;
    if (!big) {
      for (; i < end; ++i) {
        const int v = values[i].i;
        any |= v;
        values[i].f = p43[v] * m;
      }
    }
    for (; i < end; ++i) {
      const int v = values[i].i;
      any |= v;
      values[i].f = Requant(p43, v) * m;
    }
    if (any) lastLong = b;
    // The count is reached before the last long band, so the remaining long bands and the short
    // ones are skipped.
    if (i >= nz && b + 1 < L) {
      longDone = false;
      break;
    }
  }
  summary->firstShort = F;
  summary->longCount = L;
  summary->shortPresent = F < 12 ? 1 : 0;
  // Long blocks leave here: lastShort is not set and the count stays as it came in.
  if (F >= 12) {
    summary->lastBand = lastLong;
    return;
  }
  int last[3] = {F, F, F};
  int processedEnd = s.shortStart3[F];
  if (longDone) {
    int tmp[3 * 192];
    for (int b = F; b < 13; ++b) {
      const int width = s.shortWidth[b];
      const int base = s.shortStart3[b];
      for (int k = 0; k < 3 * width; ++k) tmp[k] = values[base + k].i;
      for (int w = 0; w < 3; ++w) {
        // Pretab row 0, because the preflag applies only to long bands.
        const float m = g * t.subblock[gi->subblockGain[w] & 7] * t.scale[sfs][0][sf->s[w][b] & 31];
        for (int k = 0; k < width; ++k) {
          const int v = tmp[w * width + k];
          if (v) last[w] = b;
          values[base + 3 * k + w].f = Requant(p43, v) * m;
        }
      }
      // Interleaving spreads values over the whole band, so the count must grow to the end of the
      // band.
      processedEnd = base + 3 * width;
      if (processedEnd >= nz) break;
    }
    *nonZero = processedEnd;
  } else {
    *nonZero = i;
  }
  summary->lastShort[0] = last[0];
  summary->lastShort[1] = last[1];
  summary->lastShort[2] = last[2];
  int mx = last[0] > last[1] ? last[0] : last[1];
  summary->lastBand = mx > last[2] ? mx : last[2];
}

void MpegLayer3MidSide(MpegL3Cell* left, MpegL3Cell* right, int count) {
  for (int i = 0; i < count; ++i) {
    const float l = left[i].f, r = right[i].f;
    left[i].f = l + r;
    right[i].f = l - r;
  }
}

void MpegLayer3Antialias(MpegL3Cell* x, int boundaries) {
  const Layer3Tables& t = T();
  for (int sb = 0; sb < boundaries; ++sb) {
    for (int i = 0; i < 8; ++i) {
      const float a = x[18 * sb + 17 - i].f, b = x[18 * (sb + 1) + i].f;
      x[18 * sb + 17 - i].f = a * t.cs[i] - b * t.ca[i];
      x[18 * (sb + 1) + i].f = b * t.cs[i] + a * t.ca[i];
    }
  }
}

namespace {

#if MPX_HAVE_WIDE
// The sums below eight columns at a time: each lane adds the same products in the same order.
MPX_WIDE_FN void DctIv18Wide(const float (*table)[24], const float* x, float* z) {
  MpxV8 acc[3] = {};
#pragma GCC unroll 18
  for (int k = 0; k < 18; ++k) {
    const MpxV8 xk = MpxV8{} + x[k];
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) acc[j] += xk * MpxLoad8(table[k] + 8 * j);
  }
  std::memcpy(z, acc, sizeof acc);
}
#endif

// z = DCT-IV of the 18 values x (z holds 24 floats, the last six padding).
void DctIv18(const float* x, float* z) {
  const Layer3Tables& t = T();
#if MPX_HAVE_WIDE
  if (MpegWideVectors()) {
    DctIv18Wide(t.dct18, x, z);
    return;
  }
#endif
  // five accumulators kept in registers over the 18 inputs
  V4 acc[5] = {};
#pragma GCC unroll 18
  for (int k = 0; k < 18; ++k) {
    const V4 xk = {x[k], x[k], x[k], x[k]};
#pragma GCC unroll 5
    for (int j = 0; j < 5; ++j) acc[j] += xk * Load(t.dct18[k] + 4 * j);
  }
  // Writes 20 floats, so z must be longer than the 18 results; z[20] to z[23] stay unset on this
  // path.
  std::memcpy(z, acc, sizeof acc);
}

}  // namespace

// The 36 outputs follow from 18 DCT-IV values by symmetry, so only half the sums are computed. The
// first 18 outputs belong to this granule, the last 18 are the overlap for the next.
void MpegLayer3Imdct36(const float* x, float* y, int blockType) {
  const Layer3Tables& t = T();
  float z[24];
  DctIv18(x, z);
  const float* w = t.win[blockType & 3];
  for (int i = 0; i < 9; ++i) y[i] = z[i + 9] * w[i];
  for (int i = 9; i < 27; ++i) y[i] = -z[26 - i] * w[i];
  for (int i = 27; i < 36; ++i) y[i] = -z[i - 27] * w[i];
}

// The three short transforms start at outputs 6, 12 and 18, each 12 long. Neighbours overlap by 6
// and are added, while the first and last 6 outputs stay zero.
void MpegLayer3Imdct12x3(const float* x, float* y) {
  const Layer3Tables& t = T();
  for (int i = 0; i < 36; ++i) y[i] = 0.0f;
  for (int w = 0; w < 3; ++w) {
    float z[8] = {};
    for (int k = 0; k < 6; ++k) {
      const float xk = x[3 * k + w];
      const float* __restrict row = t.dct6[k];
      for (int j = 0; j < 8; ++j) z[j] += xk * row[j];
    }
    float yy[12];
    for (int i = 0; i < 3; ++i) yy[i] = z[i + 3];
    for (int i = 3; i < 9; ++i) yy[i] = -z[8 - i];
    for (int i = 9; i < 12; ++i) yy[i] = -z[i - 9];
    for (int i = 0; i < 12; ++i) y[6 + 6 * w + i] += t.shortWin[i] * yy[i];
  }
}

namespace {

// The inverse transform of each subband up to the value count (at least the long count): the
// long transform below the long count, three short ones above it; `place` (subband, 36 values)
// puts each result where it belongs. Returns the number of subbands transformed.
template <typename Place>
int TransformSubbands(const MpegL3Cell* values, int blockType, int longCount, int count, Place place) {
  const int nl = (longCount + 17) / 18;
  int n = (count + 17) / 18;
  // A mixed block's long part is transformed even where the count ends inside it.
  if (n < nl) n = nl;
  if (n > 32) n = 32;
  float y[36];
  for (int sb = 0; sb < n; ++sb) {
    float x[18];
    for (int k = 0; k < 18; ++k) x[k] = values[18 * sb + k].f;
    if (sb < nl) {
      // The long subbands of a mixed block use the normal window, not one chosen by type 2.
      MpegLayer3Imdct36(x, y, blockType == 2 ? 0 : blockType);
    } else {
      MpegLayer3Imdct12x3(x, y);
    }
    place(sb, y);
  }
  return n;
}

}  // namespace

int MpegLayer3Hybrid(MpegL3Cell* values, MpegL3Cell* overlap, float* out, int blockType, int longCount, int count,
                     int prevCount, int subbandCount) {
  const int n = TransformSubbands(values, blockType, longCount, count, [&](int sb, const float* y) {
    // Output is ordered by time slot, 32 subbands each, as the synthesis reads it.
    for (int t = 0; t < 18; ++t) out[t * 32 + sb] = y[t] + overlap[18 * sb + t].f;
    // The second half replaces the spectrum in place. That is possible because TransformSubbands
    // works on a copy of the 18 inputs.
    for (int t = 0; t < 18; ++t) values[18 * sb + t].f = y[18 + t];
  });
  int np = (prevCount + 17) / 18;
  if (np > 32) np = 32;
  // Subbands with no new values still owe the tail of the previous granule.
  for (int sb = n; sb < np; ++sb)
    for (int t = 0; t < 18; ++t) out[t * 32 + sb] = overlap[18 * sb + t].f;
  for (int sb = n > np ? n : np; sb < subbandCount; ++sb)
    for (int t = 0; t < 18; ++t) out[t * 32 + sb] = 0.0f;
  return 18 * (n > np ? n : np);
}

// Must follow MpegLayer3Hybrid on the same buffers: it adds to the output and to the new overlap
// which that call has just written, not to the previous granule's overlap.
int MpegLayer3HybridAdd(MpegL3Cell* values, MpegL3Cell* overlap, float* out, int blockType, int longCount,
                        int count) {
  return 18 * TransformSubbands(values, blockType, longCount, count, [&](int sb, const float* y) {
           for (int t = 0; t < 18; ++t) out[t * 32 + sb] += y[t];
           for (int t = 0; t < 18; ++t) overlap[18 * sb + t].f += y[18 + t];
         });
}

void MpegLayer3FreqInvert(float* out, int count) {
  // Negates odd slots of odd subbands, which undoes the frequency inversion of the filter bank. A
  // count of 54, three subbands, gives m = 1 and touches subband 1 only; 72 gives m = 2 and
  // subbands 1 and 3.
  const int m = (count + 17) / 36;
  for (int t = 1; t < 18; t += 2)
    for (int sb = 1; sb <= 2 * m - 1 && sb < 32; sb += 2) out[t * 32 + sb] = -out[t * 32 + sb];
}

void MpegLayer3OutChannel0(MpegAudioContext* c, void* pcm, int g) { OutOne(c, pcm, g, 0, 0); }
// Output index 0 although the channel is 1: the right channel alone is written as mono.
void MpegLayer3OutChannel1(MpegAudioContext* c, void* pcm, int g) { OutOne(c, pcm, g, 1, 0); }

void MpegLayer3OutStereo(MpegAudioContext* c, void* pcm, int g) {
  OutOne(c, pcm, g, 0, 0);
  OutOne(c, pcm, g, 1, 1);
}

void MpegLayer3OutMix(MpegAudioContext* c, void* pcm, int g) {
  MpegLayer3State& s = c->l3;
  const MpegL3GranuleInfo& g0 = s.gr[g][0];
  const MpegL3GranuleInfo& g1 = s.gr[g][1];
  // The transforms are linear, so with equal windows the spectra can be added first and one
  // transform is enough.
  if (g0.blockType == g1.blockType && !g0.mixedBlock && !g1.mixedBlock) {
    int e = s.nonZero[g][0] > s.nonZero[g][1] ? s.nonZero[g][0] : s.nonZero[g][1];
    if (e > s.decodeLimit) e = s.decodeLimit;
    MpegL3Cell* a = s.spectrum[0][g];
    const MpegL3Cell* b = s.spectrum[1][g];
    for (int i = 0; i < e; ++i) a[i].f += b[i].f;
    TransformChannel(c, g, 0, g0.blockType == 2 ? 0 : e, e);
  } else {
    int lc0, n0;
    TransformCounts(s, g, 0, &lc0, &n0);
    TransformChannel(c, g, 0, lc0, n0);
    const int lc1 = g1.blockType == 2 ? (g1.mixedBlock ? s.longStart[s.mixedLongBands] : 0) : s.nonZero[g][1];
    // Different windows need two transforms. The second overlap is added into channel 0's
    // spectrum, so that slot carries the tail of the mix into the next granule.
    const int r1 = MpegLayer3HybridAdd(s.spectrum[1][g], s.spectrum[0][g], s.hybrid, g1.blockType, lc1,
                                       s.nonZero[g][1]);
    s.nonZero[g][1] = r1;
    if (r1 > s.nonZero[g][0]) s.nonZero[g][0] = r1;
  }
  MpegLayer3FreqInvert(s.hybrid, s.nonZero[g][0]);
  s.sbt(c, s.hybrid, pcm, 0);
}

void MpegLayer3StereoProcess(MpegAudioContext* c, int g) {
  MpegLayer3State& s = c->l3;
  for (int ch = 0; ch < s.channels; ++ch)
    MpegLayer3Requantize(c, s.spectrum[ch][g], &s.nonZero[g][ch], &s.sf[g][ch], &s.gr[g][ch], &s.band[g][ch],
                         s.mixedLongBands);
  if (s.channels == 2) {
    MpegL3Cell* left = s.spectrum[0][g];
    MpegL3Cell* right = s.spectrum[1][g];
    const MpegL3BandSummary& rs = s.band[g][1];
    if (s.msStereo) {
      int e;
      if (s.intensity) {
        // With both tools on, middle/side ends after the last nonzero right band; intensity coding
        // takes over from there.
        e = rs.shortPresent ? s.shortStart3[rs.lastBand + 1 < 13 ? rs.lastBand + 1 : 13]
                            : s.longStart[rs.lastBand + 1 < 22 ? rs.lastBand + 1 : 22];
      } else {
        e = s.nonZero[g][0] > s.nonZero[g][1] ? s.nonZero[g][0] : s.nonZero[g][1];
      }
      MpegLayer3MidSide(left, right, e);
    }
    if (s.intensity) {
      if (s.id == 1) {
        IntensityMpeg1(c, left, right, &s.sf[g][1], &rs, s.nonZero[g][0], s.msStereo);
      } else {
        IntensityMpeg2(c, left, right, &s.sf[g][1], &s.band[g][0], &rs, s.nonZero[g][0], s.msStereo);
      }
    }
    if (s.modeExtension) {
      // Both channels now hold content up to the larger count, so the later steps must cover it in
      // each.
      const int m = s.nonZero[g][0] > s.nonZero[g][1] ? s.nonZero[g][0] : s.nonZero[g][1];
      s.nonZero[g][0] = s.nonZero[g][1] = m;
    }
  }
}

// The order matters: stereo processing needs the band summaries from requantisation, and alias
// reduction must see the final left and right values before the transform.
void MpegLayer3Reconstruct(MpegAudioContext* c, void* pcm, int g) {
  MpegLayer3StereoProcess(c, g);
  MpegLayer3AliasReduce(c, g);
  c->l3.outRoutine(c, pcm, g);
}

void MpegLayer3AliasReduce(MpegAudioContext* c, int g) {
  MpegLayer3State& s = c->l3;
  for (int ch = 0; ch < s.channels; ++ch) {
    // Pure short blocks have no long bands and get no alias reduction.
    if (s.band[g][ch].longCount == 0) continue;
    int bnd = s.gr[g][ch].blockType == 2 && s.gr[g][ch].mixedBlock ? 1 : (s.nonZero[g][ch] + 7) / 18;
    if (bnd > 31) bnd = 31;
    MpegLayer3Antialias(s.spectrum[ch][g], bnd);
    // The last butterfly may have made 8 lines above its boundary nonzero.
    if (s.nonZero[g][ch] < 18 * bnd + 8) s.nonZero[g][ch] = 18 * bnd + 8;
  }
}

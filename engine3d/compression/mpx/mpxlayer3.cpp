// Layer III bitstream: side information, the main-data reservoir, scale factors and the
// Huffman-coded spectrum of each granule and channel.
#include <cstring>

#include "engine3d/compression/mpx/mpxdecoder.h"
#include "engine3d/compression/mpx/mpxhuffman.h"

namespace {

// Decodes a Layer III frame down to integer spectrum values and hands them on for reconstruction
// into PCM. A frame routine reads header and side information into the shared Layer III state;
// FrameBody then appends the frame's main data to the reservoir, because granules may start in
// bytes left by earlier frames. For each granule, every channel gets its scale factors, then its
// big-value pairs, then its count1 quadruples. Order matters: bitPos runs on from channel to
// channel and granule to granule, and reservoir and granuleSlot carry over between frames, so
// frames must come in stream order. A refused frame returns {0, 0}.
const int kSlen1[16] = {0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
// MPEG-1 scale factor widths in bits, both tables indexed by scalefacCompress. Index 14 gives 4
// and 2, so a long block without sharing reads bands 0-10 with 4 bits and 11-20 with 2: 44 + 20 =
// 64 bits.
const int kSlen2[16] = {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 3};

// Partition counts by [row][block kind: long, short, mixed][partition]; short and mixed counts
// are short bands per window, except the long bands that open a mixed block.
const int kPartitions[6][3][4] = {
    {{6, 5, 5, 5}, {3, 3, 3, 3}, {6, 3, 3, 3}},  {{6, 5, 7, 3}, {3, 3, 4, 2}, {6, 3, 4, 2}},
    {{11, 10, 0, 0}, {6, 6, 0, 0}, {6, 3, 6, 0}}, {{7, 7, 7, 0}, {4, 4, 4, 0}, {6, 5, 4, 0}},
    {{6, 6, 6, 3}, {4, 3, 3, 2}, {6, 4, 3, 2}},  {{8, 8, 5, 0}, {5, 4, 3, 0}, {6, 6, 3, 0}},
};


// Side-information reader over the staged frame (bounded; zeros past its end).
struct SideReader {
  const uint8_t* p;
  const uint8_t* end;
  uint32_t buf = 0;
  int bits = 0;
  // Reads n bits, most significant first. Up to 7 bits stay over from the previous call, so n must
  // not exceed 25 or the 32-bit buffer would lose its top bits; the largest request here is 20.
  uint32_t Get(int n) {
    if (n == 0) return 0;
    while (bits < n) {
      // The pointer moves on even past the end, so the reader keeps yielding zeros instead of
      // failing.
      buf = (buf << 8) | (p < end ? *p : 0u);
      ++p;
      bits += 8;
    }
    bits -= n;
    return (buf >> bits) & ((1u << n) - 1);
  }
};

// Reads the header from the version bit on; the caller has already taken the 12 bits before it.
// Returns the bit-rate index, not a rate.
int SideInfoCommon(MpegLayer3State& s, SideReader& r) {
  s.id = static_cast<int>(r.Get(1));
  r.Get(2);
  const int protection = static_cast<int>(r.Get(1));
  const int bitrate = static_cast<int>(r.Get(4));
  s.sampleRateIndex = static_cast<int>(r.Get(2));
  s.padding = static_cast<int>(r.Get(1));
  r.Get(1);
  s.mode = static_cast<int>(r.Get(2));
  s.modeExtension = static_cast<int>(r.Get(2));
  // The extension bits have a meaning in joint stereo only. Clearing them here keeps msStereo and
  // intensity at 0 in the other modes.
  if (s.mode != 1) s.modeExtension = 0;
  r.Get(protection ? 4 : 20);
  s.crcBytes = protection ? 0 : 2;
  s.msStereo = (s.modeExtension >> 1) & 1;
  s.intensity = s.modeExtension & 1;
  s.channels = s.mode == 3 ? 1 : 2;
  return bitrate;
}

// Reads one channel's granule fields: 59 bits for MPEG-1 and 63 for the low sample rates, in both
// window-switching branches. The frame routines rely on these fixed sizes for the side-information
// length.
void GranuleFields(MpegLayer3State& s, SideReader& r, MpegL3GranuleInfo& g, bool mpeg1) {
  g.part23Length = static_cast<int>(r.Get(12));
  g.bigValues = static_cast<int>(r.Get(9));
  // A gain step is a factor of 2^(1/4), so taking off 2 multiplies by 1/sqrt(2), the normalisation
  // that mid/side stereo needs.
  g.globalGain = static_cast<int>(r.Get(8)) + s.gainAdjust - (s.msStereo ? 2 : 0);
  g.scalefacCompress = static_cast<int>(r.Get(mpeg1 ? 4 : 9));
  g.windowSwitching = static_cast<int>(r.Get(1));
  if (g.windowSwitching) {
    g.blockType = static_cast<int>(r.Get(2));
    g.mixedBlock = static_cast<int>(r.Get(1));
    g.tableSelect[0] = static_cast<int>(r.Get(5));
    g.tableSelect[1] = static_cast<int>(r.Get(5));
    // Window switching sends only two table numbers and no region counts. Both pairs of counts
    // below add up to 20, so region 1 ends at band 22 (20 + 2) and the third region stays empty.
    g.tableSelect[2] = 0;
    for (int w = 0; w < 3; ++w) g.subblockGain[w] = static_cast<int>(r.Get(3));
    if (!mpeg1 && g.blockType == 2) {
      g.region0Count = 5;
      g.region1Count = 15;
    } else {
      g.region0Count = 7;
      g.region1Count = 13;
    }
  } else {
    g.blockType = 0;
    g.mixedBlock = 0;
    for (int i = 0; i < 3; ++i) g.tableSelect[i] = static_cast<int>(r.Get(5));
    for (int w = 0; w < 3; ++w) g.subblockGain[w] = 0;
    g.region0Count = static_cast<int>(r.Get(4));
    g.region1Count = static_cast<int>(r.Get(3));
  }
  // The low sample rates send no preflag bit; ScaleFactorsMpeg2 derives it later from
  // scalefacCompress.
  g.preflag = mpeg1 ? static_cast<int>(r.Get(1)) : 0;
  g.scalefacScale = static_cast<int>(r.Get(1));
  g.count1Table = static_cast<int>(r.Get(1));
}

// Fills both granules of the frame and returns the size of header plus side information without
// the checksum: 4 + 17 bytes for one channel, 4 + 32 for two. Returns -1 on a bad field, with the
// state already partly overwritten.
int SideInfoMpeg1(MpegAudioContext* c, SideReader& r, int* bitrate) {
  MpegLayer3State& s = c->l3;
  *bitrate = SideInfoCommon(s, r);
  s.mainDataBegin = static_cast<int>(r.Get(9));
  s.privateBits = static_cast<int>(r.Get(s.channels == 1 ? 5 : 3));
  for (int ch = 0; ch < s.channels; ++ch) s.scfsi[ch] = static_cast<int>(r.Get(4));
  for (int gr = 0; gr < 2; ++gr) {
    for (int ch = 0; ch < s.channels; ++ch) {
      GranuleFields(s, r, s.gr[gr][ch], true);
      // Big values come in pairs, so 288 of them fill the 576 lines of a granule.
      if (s.gr[gr][ch].bigValues > 288) return -1;
    }
  }
  return s.channels == 1 ? 21 : 36;
}

// A frame of the low sample rates holds one granule, stored in the given slot. The result is 4 + 9
// or 4 + 17 bytes, again without the checksum, or -1.
int SideInfoMpeg2(MpegAudioContext* c, SideReader& r, int slot, int* bitrate) {
  MpegLayer3State& s = c->l3;
  *bitrate = SideInfoCommon(s, r);
  s.mainDataBegin = static_cast<int>(r.Get(8));
  s.privateBits = static_cast<int>(r.Get(s.channels == 1 ? 1 : 2));
  for (int ch = 0; ch < s.channels; ++ch) {
    GranuleFields(s, r, s.gr[slot][ch], false);
    if (s.gr[slot][ch].bigValues > 288) return -1;
  }
  return s.channels == 1 ? 13 : 21;
}

// ---- main-data bit reader ----
inline void Refill(MpegL3BitReader* r) {
  if (r->bits <= 56 && r->limit - r->p >= 8) {
    // eight bytes at hand: as many whole bytes as fit, in one step
    const uint8_t* q = r->p;
    const uint64_t w = uint64_t(q[0]) << 56 | uint64_t(q[1]) << 48 | uint64_t(q[2]) << 40 | uint64_t(q[3]) << 32 |
                       uint64_t(q[4]) << 24 | uint64_t(q[5]) << 16 | uint64_t(q[6]) << 8 | uint64_t(q[7]);
    // With 50 bits held, take is 14 >> 3 = 1 byte. At least one byte always fits because bits is
    // at most 56 here.
    const int take = (64 - r->bits) >> 3;  // 1 to 8 bytes
    const int shift = 8 * take;
    // The shift is split in two because shift is 64 when the buffer is empty, and shifting a
    // 64-bit value by 64 is undefined.
    r->buf = ((r->buf << (shift - 1)) << 1) | (w >> (64 - shift));
    r->p += take;
    r->bits += shift;
    return;
  }
  while (r->bits <= 56) {
    uint32_t byte = 0;
    if (r->p < r->limit) {
      byte = *r->p++;
    } else {
      // Counts the zero bytes supplied past the limit, so that Used and PastEnd still see how far
      // decoding has run.
      ++r->over;
    }
    r->buf = (r->buf << 8) | byte;
    r->bits += 8;
  }
}

// Looks at the next n bits without consuming them. It does not refill, so the caller must make
// sure that at least n bits are held.
inline uint32_t Peek(MpegL3BitReader* r, int n) {
  return static_cast<uint32_t>(r->buf >> (r->bits - n)) & ((1u << n) - 1);
}
inline void Drop(MpegL3BitReader* r, int n) { r->bits -= n; }

inline uint32_t Get(MpegL3BitReader* r, int n) {
  if (n <= 0) return 0;
  if (r->bits < n) Refill(r);
  const uint32_t v = Peek(r, n);
  Drop(r, n);
  return v;
}

// Bits consumed since the start of the part: everything loaded, less what is still buffered, less
// the skipped lead-in. With 8 bytes loaded, 50 bits left and 3 skipped this is 64 - 50 - 3 = 11.
inline int Used(const MpegL3BitReader* r) {
  return static_cast<int>(((r->p - r->start) + r->over) * 8) - r->bits - r->skipped;
}

// Counts from the start byte, so unlike Used it includes the skipped bits; endBit must be set on
// the same basis.
inline bool PastEnd(const MpegL3BitReader* r) {
  return ((r->p - r->start) + r->over) * 8 - r->bits > r->endBit;
}

void ScaleFactorsMpeg1(MpegL3BitReader* r, MpegL3ScaleFactors* sf, const MpegL3GranuleInfo& g,
                       int scfsi, int granule, const MpegL3ScaleFactors* first) {
  const int s1 = kSlen1[g.scalefacCompress & 15];
  const int s2 = kSlen2[g.scalefacCompress & 15];
  if (g.blockType == 2) {
    int b = 0;
    if (g.mixedBlock) {
      // In a mixed block 8 long bands cover the low lines in place of short bands 0-2, so the
      // short bands go on from 3.
      for (b = 0; b < 8; ++b) sf->l[b] = static_cast<int>(Get(r, s1));
      b = 3;
    }
    for (; b < 6; ++b)
      for (int w = 0; w < 3; ++w) sf->s[w][b] = static_cast<int>(Get(r, s1));
    for (; b < 12; ++b)
      for (int w = 0; w < 3; ++w) sf->s[w][b] = static_cast<int>(Get(r, s2));
    // No scale factor is sent for the last band, short or long; it is set to zero so that no value
    // of an earlier granule remains.
    for (int w = 0; w < 3; ++w) sf->s[w][12] = 0;
    return;
  }
  static const int groupStart[5] = {0, 6, 11, 16, 21};
  for (int grp = 0; grp < 4; ++grp) {
    const int len = grp < 2 ? s1 : s2;
    // The scfsi bits run from bit 3 for the first group to bit 0 for the last. A shared group
    // takes no bits from the stream, so granule 0 must have been decoded before granule 1.
    const bool copy = granule == 1 && (scfsi & (8 >> grp));
    for (int b = groupStart[grp]; b < groupStart[grp + 1]; ++b)
      sf->l[b] = copy ? first->l[b] : static_cast<int>(Get(r, len));
  }
  sf->l[21] = 0;
}

// Unpacks four widths and a partition row from scalefacCompress, then reads the factors partition
// by partition. The right channel of intensity stereo uses a different split and also records its
// widths in part. Overwrites g.preflag.
void ScaleFactorsMpeg2(MpegL3BitReader* r, MpegL3ScaleFactors* sf, MpegL3GranuleInfo& g,
                       bool intensityRight, MpegL3Partition* part) {
  int slen[4] = {0, 0, 0, 0};
  int row;
  int sfc = g.scalefacCompress;
  if (!intensityRight) {
    if (sfc < 400) {
      // Mixed-radix unpacking: 200 gives 200 >> 4 = 12, hence 2 and 2, then (200 & 15) >> 2 = 2
      // and 200 & 3 = 0.
      slen[0] = (sfc >> 4) / 5; slen[1] = (sfc >> 4) % 5; slen[2] = (sfc & 15) >> 2; slen[3] = sfc & 3;
      row = 0;
    } else if (sfc < 500) {
      sfc -= 400;
      slen[0] = (sfc >> 2) / 5; slen[1] = (sfc >> 2) % 5; slen[2] = sfc & 3;
      row = 1;
    } else {
      sfc -= 500;
      slen[0] = sfc / 3; slen[1] = sfc % 3;
      row = 2;
    }
    g.preflag = row == 2 ? 1 : 0;
  } else {
    // The lowest bit is the intensity scale and the other eight carry the widths: 300 gives scale
    // 0 and 150, which unpacks to 4, 1, 0.
    part->intensityScale = sfc & 1;
    int isc = sfc >> 1;
    if (isc < 180) {
      slen[0] = isc / 36; slen[1] = (isc % 36) / 6; slen[2] = (isc % 36) % 6;
      row = 3;
    } else if (isc < 244) {
      isc -= 180;
      slen[0] = (isc % 64) >> 4; slen[1] = (isc % 16) >> 2; slen[2] = isc % 4;
      row = 4;
    } else {
      isc -= 244;
      slen[0] = isc / 3; slen[1] = isc % 3;
      row = 5;
    }
    g.preflag = 0;
  }
  const int kind = g.blockType != 2 ? 0 : (g.mixedBlock ? 2 : 1);
  int counts[4];
  for (int i = 0; i < 4; ++i) counts[i] = kPartitions[row][kind][i];
  int lens[4] = {slen[0], slen[1], slen[2], slen[3]};
  if (row == 2 && kind == 2) {
    // This row has two widths, but its first partition is split here into 6 long and 3 short
    // bands, so the first width is used twice and the second moves to the third partition.
    lens[0] = slen[0]; lens[1] = slen[0]; lens[2] = slen[1]; lens[3] = 0;
  }
  if (intensityRight) {
    for (int i = 0; i < 3; ++i) {
      part->count[i] = counts[i];
      part->slen[i] = lens[i];
    }
    for (int b = 0; b < 22; ++b) part->longSlen[b] = 0;
    for (int b = 0; b < 13; ++b) part->shortSlen[b] = 0;
  }
  if (kind == 0) {
    int b = 0;
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < counts[p] && b < 22; ++i, ++b) {
        // A width of 0 reads nothing and gives 0, so partitions without bits need no special case.
        sf->l[b] = static_cast<int>(Get(r, lens[p]));
        if (intensityRight) part->longSlen[b] = static_cast<int8_t>(lens[p]);
      }
    for (; b < 22; ++b) sf->l[b] = 0;
    return;
  }
  int b = 0;
  int p = 0;
  if (kind == 2) {
    for (b = 0; b < 6; ++b) {
      sf->l[b] = static_cast<int>(Get(r, lens[0]));
      if (intensityRight) part->longSlen[b] = static_cast<int8_t>(lens[0]);
    }
    for (int sb = 0; sb < 3; ++sb) if (intensityRight) part->shortSlen[sb] = static_cast<int8_t>(lens[0]);
    p = 1;
    // The 6 long bands took the place of short bands 0-2 and used up the first partition.
    b = 3;
  }
  for (; p < 4; ++p)
    for (int i = 0; i < counts[p] && b < 13; ++i, ++b) {
      for (int w = 0; w < 3; ++w) sf->s[w][b] = static_cast<int>(Get(r, lens[p]));
      if (intensityRight) part->shortSlen[b] = static_cast<int8_t>(lens[p]);
    }
  for (; b < 13; ++b)
    for (int w = 0; w < 3; ++w) sf->s[w][b] = 0;
}

// Decodes the channel's part of the granule into integer values; false on overrun.
bool DecodeChannel(MpegAudioContext* c, int slot, int ch) {
  MpegLayer3State& s = c->l3;
  MpegL3GranuleInfo& g = s.gr[slot][ch];
  MpegL3Cell* values = s.spectrum[ch][slot];
  MpegL3BitReader* r = &s.br;
  const int startBit = s.bitPos;
  // Advanced by the declared length before decoding, so the next channel starts at its proper
  // place however many bits this one really uses.
  s.bitPos += g.part23Length;
  bool overrun = startBit / 8 >= s.fill;
  if (!overrun) {
    MpegL3BitStart(r, s.reservoir + startBit / 8, s.reservoir + s.fill);
    // a part may be overrun by a few bits (a count1 code at its end): more than 32 is damage
    r->endBit = startBit % 8 + g.part23Length + 32;
    // Parts start at any bit, while the reader starts on a byte: the leading bits are dropped here
    // and noted in skipped, so that Used counts from the part's first bit.
    Get(r, startBit % 8);
    r->skipped = startBit % 8;
    // scale factors
    MpegL3ScaleFactors* sf = &s.sf[slot][ch];
    if (s.id == 1) {
      ScaleFactorsMpeg1(r, sf, g, s.scfsi[ch], slot, &s.sf[0][ch]);
    } else {
      ScaleFactorsMpeg2(r, sf, g, s.intensity && ch == 1, &s.partition);
    }
    // big values in three regions
    int big = 2 * g.bigValues;
    if (big > s.decodeLimit) big = s.decodeLimit;
    int i0 = g.region0Count + 1;
    int i1 = g.region0Count + g.region1Count + 2;
    // Region counts can reach 15 + 7 + 2 = 24, beyond the last band edge at index 22.
    if (i0 > 22) i0 = 22;
    if (i1 > 22) i1 = 22;
    // Region ends are band edges cut off at big, which keeps r0 <= r1 <= big; a region past the
    // big values becomes empty.
    int r0 = s.longStart[i0] < big ? s.longStart[i0] : big;
    int r1 = s.longStart[i1] < big ? s.longStart[i1] : big;
    MpegLayer3HuffmanPairs(r, values, r0, g.tableSelect[0]);
    MpegLayer3HuffmanPairs(r, values + r0, r1 - r0, g.tableSelect[1]);
    MpegLayer3HuffmanPairs(r, values + r1, big - r1, g.tableSelect[2]);
    // Count1 data has no length of its own: it fills what the part has left after scale factors
    // and big values. If nothing is left, no quadruple is read.
    const int bitsLeft = g.part23Length - Used(r);
    int nz = big + MpegLayer3HuffmanQuads(r, values + big, s.decodeLimit - big, bitsLeft, g.count1Table);
    const int lim = g.blockType == 2 ? s.shortLimit : s.longLimit;
    if (nz > lim) nz = lim;
    for (int i = nz; i < 576; ++i) values[i].i = 0;
    s.nonZero[slot][ch] = nz;
    overrun = MpegL3Overrun(r);
  }
  if (overrun) {
    for (int i = 0; i < 576; ++i) values[i].i = 0;
    s.nonZero[slot][ch] = 0;
    // For granule 0 this also means that a second granule sharing these factors copies zeros.
    std::memset(&s.sf[slot][ch], 0, sizeof s.sf[slot][ch]);
    return false;
  }
  return true;
}

// Appends the frame's main data and decodes its granules (silence when the reservoir lacks them).
// Main data past the bytes held count as zeros.
MpegDecodeResult FrameBody(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm, int side,
                           int granules) {
  MpegLayer3State& s = c->l3;
  s.frameTotal = s.frameLength + s.padding;
  // The main data starts mainDataBegin bytes before the end of what is held. A negative result
  // means that the reservoir does not reach back that far.
  s.start = s.fill - s.mainDataBegin;
  if (s.fill > 6692) {
    // Moves only the bytes this frame refers back to; whatever lies before them belongs to earlier
    // frames. mainDataBegin is at most 511, so it cannot exceed fill here.
    std::memmove(s.reservoir, s.reservoir + s.fill - s.mainDataBegin, static_cast<size_t>(s.mainDataBegin));
    s.start = 0;
    s.fill = s.mainDataBegin;
  }
  const int n = s.frameTotal - s.crcBytes - side;
  if (n < 0 || s.fill + n > kMpegReservoirSize) return {0, 0};
  const int64_t first = int64_t(side) + s.crcBytes;
  const int64_t held = static_cast<int64_t>(length) > first ? static_cast<int64_t>(length) - first : 0;
  const int copied = held < n ? static_cast<int>(held) : n;
  if (copied > 0) std::memcpy(s.reservoir + s.fill, frame + first, static_cast<size_t>(copied));
  std::memset(s.reservoir + s.fill + copied, 0, static_cast<size_t>(n - copied));
  // Grows by the full n even when fewer bytes were copied, so the back references of later frames
  // still count correctly.
  s.fill += n;
  const uint32_t used = static_cast<uint32_t>(static_cast<size_t>(s.frameTotal) < length ? s.frameTotal : length);
  // The main data was appended above, so a later frame can still use it though this one gives
  // silence. The slot is toggled as for a decoded frame.
  if (s.start < 0) {
    std::memset(pcm, s.fillByte, static_cast<size_t>(s.outBytes));
    if (granules == 1) s.granuleSlot ^= 1;
    return {used, static_cast<uint32_t>(s.outBytes)};
  }
  s.bitPos = 8 * s.start;
  if (granules == 2) {
    MpegLayer3Granule(c, pcm, 0);
    // The second granule goes to the second half of the output and continues at the bitPos the
    // first one left.
    MpegLayer3Granule(c, static_cast<uint8_t*>(pcm) + s.halfBytes, 1);
  } else {
    MpegLayer3Granule(c, pcm, s.granuleSlot);
    s.granuleSlot ^= 1;
  }
  return {used, static_cast<uint32_t>(s.outBytes)};
}

}  // namespace

void MpegL3BitStart(MpegL3BitReader* r, const uint8_t* p, const uint8_t* limit) {
  r->p = p;
  r->start = p;
  r->limit = limit;
  // Default end for callers that set none: all bytes up to the limit plus 32 bits of tolerance.
  // DecodeChannel replaces it with the end of its own part.
  r->endBit = static_cast<int32_t>((limit - p) * 8) + 32;
  r->over = 0;
  r->buf = 0;
  r->bits = 0;
  r->skipped = 0;
}

uint32_t MpegL3GetBits(MpegL3BitReader* r, int n) { return Get(r, n); }

int MpegL3BitsUsed(const MpegL3BitReader* r) { return Used(r); }

// Decodes count values, two per code word. A table without codes gives zeros and consumes no bits.
void MpegLayer3HuffmanPairs(MpegL3BitReader* r, MpegL3Cell* values, int count, int tableSelect) {
  const MpegHuffmanTable& t = MpegHuffmanTableFor(tableSelect);
  if (count <= 0) return;
  if (!t.lookup) {
    for (int i = 0; i < count; ++i) values[i].i = 0;
    return;
  }
  const int linbits = t.linbits;
  for (int i = 0; i < count; i += 2) {
    if (r->bits < 24) Refill(r);  // the longest code (19 bits) leaves at least the two sign bits
    uint32_t e = t.lookup[Peek(r, t.firstBits)];
    if (e & kMpegHuffLink) {
      Drop(r, t.firstBits);
      const int sub = static_cast<int>((e >> 16) & 31);
      // The first level's bits are already dropped, so the sub-table is indexed by the bits that
      // follow, and its leaf counts only those.
      e = t.lookup[(e & 0xFFFF) + Peek(r, sub)];
    }
    Drop(r, static_cast<int>((e >> 8) & 0xFF));
    int x = static_cast<int>((e >> 4) & 15);
    int y = static_cast<int>(e & 15);
    // In tables with linbits, 15 is an escape: extra bits are added to it. They come before that
    // value's sign, so x must be finished before y is read.
    if (linbits && (x == 15 || y == 15)) {
      if (x) {
        if (x == 15) x += static_cast<int>(Get(r, linbits));
        if (Get(r, 1)) x = -x;
      }
      if (y) {
        if (y == 15) y += static_cast<int>(Get(r, linbits));
        if (Get(r, 1)) y = -y;
      }
    } else {
      // a sign bit follows each value that is not zero, x's first: taken without branches
      const int nx = x != 0, ny = y != 0;
      const int two = static_cast<int>(Peek(r, 2));
      // When x is zero, the first sign bit belongs to y. With x = 3, y = 2 and bits 10, sx is 1
      // and sy is 0, giving -3 and 2; (x ^ -1) + 1 is -x.
      const int sx = nx & (two >> 1);
      const int sy = ny & (two >> (1 - nx));
      Drop(r, nx + ny);
      x = (x ^ -sx) + sx;
      y = (y ^ -sy) + sy;
    }
    values[i].i = x;
    if (i + 1 < count) values[i + 1].i = y;
    // Stops on a damaged part and clears the rest of the region, so no values from earlier
    // decoding remain in it.
    if (PastEnd(r)) {
      for (int k = i + 2; k < count; ++k) values[k].i = 0;
      return;
    }
  }
}

namespace {

// The four values of every count1 pattern (v w x y in bits 3 to 0) with every sign pattern
// (one bit per set value, in order, from bit 3 down), and the number of set values.
struct QuadTable {
  int32_t v[16][16][4];
  int setBits[16];
  QuadTable() {
    for (int q = 0; q < 16; ++q) {
      setBits[q] = ((q >> 3) & 1) + ((q >> 2) & 1) + ((q >> 1) & 1) + (q & 1);
      for (int sg = 0; sg < 16; ++sg) {
        int signs = sg;
        for (int k = 0; k < 4; ++k) {
          int x = 0;
          // Only set values use up a sign: pattern 1010 with signs 0100 gives 1, 0, -1, 0.
          if ((q >> (3 - k)) & 1) {
            x = (signs & 8) ? -1 : 1;
            signs <<= 1;
          }
          v[q][sg][k] = x;
        }
      }
    }
  }
};
const QuadTable kQuads;

}  // namespace

// Decodes quadruples of -1, 0 and 1 until the room or the bits run out. Returns the count of
// values up to the last pair that holds a nonzero one, or 0 if there is none.
int MpegLayer3HuffmanQuads(MpegL3BitReader* r, MpegL3Cell* values, int room, int bitsLeft, int table) {
  const MpegHuffmanTable& t = MpegHuffmanCount1(table);
  // The shortest code of the chosen table; with fewer bits left no quadruple can follow.
  const int need = table ? 4 : 1;
  int i = 0;
  int last = -1;
  int lastKind = 0;
  while (i + 4 <= room && bitsLeft >= need) {
    if (r->bits < 10) Refill(r);  // the longest code (6 bits) and its four signs
    const uint32_t e = t.lookup[Peek(r, t.firstBits)];
    const int len = static_cast<int>((e >> 8) & 0xFF);
    Drop(r, len);
    const int q = static_cast<int>((e >> 4) & 15);
    const int n = kQuads.setBits[q];
    // Moves the n signs up to bit 3: two signs 01 become 0100.
    const uint32_t signs = Peek(r, n) << (4 - n);  // sign bits in order, from bit 3 down
    Drop(r, n);
    std::memcpy(values + i, kQuads.v[q][signs], sizeof kQuads.v[q][signs]);
    bitsLeft -= len + n;
    // The quadruple reached beyond the part's declared length, so it is not real data and is
    // cleared.
    if (bitsLeft < 0) {
      for (int k = 0; k < 4; ++k) values[i + k].i = 0;
      break;
    }
    if (q) {
      last = i / 4;
      // A nonzero value in the second pair counts all four, otherwise two: pattern 1000 in the
      // third quadruple returns 4 x 2 + 2 = 10.
      lastKind = (q & 3) ? 4 : 2;
    }
    i += 4;
    if (PastEnd(r)) break;
  }
  return last < 0 ? 0 : 4 * last + lastKind;
}

MpegDecodeResult MpegLayer3Decode(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm) {
  return c->l3.frameRoutine(c, frame, length, pcm);
}

MpegDecodeResult MpegLayer3FrameMpeg1(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm) {
  MpegLayer3State& s = c->l3;
  // 40 bytes cover the longest case: header 4, checksum 2 and side information 32.
  SideReader r{frame, frame + (length < 40 ? length : 40)};
  if (r.Get(12) != 0xFFF) return {0, 0};
  int bitrate = 0;
  const int side = SideInfoMpeg1(c, r, &bitrate);
  if (side < 0) return {0, 0};
  if (s.id != 1 || s.sampleRateIndex > 2) return {0, 0};
  // Index 0 means free format and keeps the frameLength already set. With kbit/s and units of 50
  // Hz, 128 kbit/s at 44.1 kHz gives 2880 x 128 / 882 = 417 bytes; padding is added in FrameBody.
  if (bitrate > 0) s.frameLength = 2880 * MpegBitRate(1, 1, bitrate) / MpegRate50(1, s.sampleRateIndex);
  return FrameBody(c, frame, length, pcm, side, 2);
}

MpegDecodeResult MpegLayer3FrameMpeg2(MpegAudioContext* c, const uint8_t* frame, size_t length, void* pcm) {
  MpegLayer3State& s = c->l3;
  SideReader r{frame, frame + (length < 40 ? length : 40)};
  const uint32_t sync = r.Get(11);
  // The last sync bit tells the versions apart: it is 0 for MPEG-2.5.
  const uint32_t bit = r.Get(1);
  if (sync != 0x7FF) return {0, 0};
  s.mpeg25 = bit ? 0 : 1;
  int bitrate = 0;
  const int side = SideInfoMpeg2(c, r, s.granuleSlot, &bitrate);
  if (side < 0) return {0, 0};
  if (s.id != 0 || s.sampleRateIndex > 2) return {0, 0};
  if (bitrate > 0)
    s.frameLength = (s.mpeg25 ? 2880 : 1440) * MpegBitRate(1, 0, bitrate) / MpegRate50(0, s.sampleRateIndex);
  return FrameBody(c, frame, length, pcm, side, 1);
}

void MpegLayer3Granule(MpegAudioContext* c, void* pcm, int slot) {
  MpegLayer3State& s = c->l3;
  // All channels are decoded before reconstruction, in order, because each starts where bitPos was
  // left. A failed channel needs no handling here, as its values are already zero.
  for (int ch = 0; ch < s.channels; ++ch) DecodeChannel(c, slot, ch);
  MpegLayer3Reconstruct(c, pcm, slot);
}
